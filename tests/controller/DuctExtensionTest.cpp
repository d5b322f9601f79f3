// Duct extension on a real page: two ducts picked one after the other are lengthened until
// they meet; the automatic way joins the ends within the narrower duct's width.
#include "BusiModel/components/unCaCompParam.h"
#include "DrawingTestSupport.h"
#include "Drawing/controller/unCaMoveEndpointCommand.h"

using namespace controllertest;

namespace {

using TPoints = std::vector<TGPointF>;

// For failure messages only. Coordinates are cut to whole numbers, so 1500.4 prints as 1500 while
// the comparison itself is exact; two lists that print alike can still differ.
std::string Text(const TPoints& APoints)
{
    std::string s;
    for (const TGPointF& p : APoints)
        s += "(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")";
    return s;
}

// Builds ducts as components of one set with the duct category and plays the user's picks on them.
// A click goes to the controller by position, so the duct is found by where it lies on the page,
// not by its pointer. Results are read back as whole point lists, which shows both whether a duct
// grew and at which end.
class DuctExtensionTest : public DrawingFixture {
protected:
    void SetUp() override
    {
        DrawingFixture::SetUp();
        FDucts = AddSet(QStringLiteral("风管"));
        FDucts->SetCompCategory(QStringLiteral("矩形风管"));
    }
    void TearDown() override
    {
        // The handed-over end is a pointer to a point inside a duct, so the controller forgets it
        // before the base fixture clears up.
        Mediator().ClearDuctPoint();
        DrawingFixture::TearDown();
    }
    // The width is stored as a component parameter, because the automatic way compares widths. The
    // points go straight into the shape's list and leave no undo record, so a history count after
    // an extension contains only what the extension recorded.
    TCaDigitizerShape* Duct(const TPoints& APoints, double AWidth = 500)
    {
        TCaComponent* comp = Place(FDucts);
        comp->GetParamList()->AddTestParam(QStringLiteral("风管宽度"), FloatToStr(AWidth), QString(),
                                           QStringLiteral("属性"), ptNumber, pitInput, etEditBox);
        (void)comp->Calc();
        TCaDigitizerShape* shape = Draw(comp, TCaShapeLine::StaticClass(), {});
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        return shape;
    }
    static TPoints Points(TCaDigitizerShape* AShape)
    {
        TPoints result;
        for (int i = 0; i < AShape->GetPointList()->Count(); ++i)
            result.push_back({AShape->GetPointList()->GetPoint(i)->GetX(), AShape->GetPointList()->GetPoint(i)->GetY()});
        return result;
    }
    // A click a quarter along the duct's first segment (away from where ducts cross).
    static void Click(TCaDigitizerShape* AShape)
    {
        const TPoints p = Points(AShape);
        // Needs at least two points. For (0, 0) to (1000, 0) this gives (250, 0).
        TGPointF at{(3 * p[0].x + p[1].x) / 4, (3 * p[0].y + p[1].y) / 4};
        Mediator().DuctExtension(at);
    }
    TCaComponentSet* FDucts = nullptr;
};

// Old is picked first and New second. The After lists hold all points in order: an extension adds
// a point before the first or after the last one, and the existing points keep their places.
struct TPairCase {
    const char* Name;
    TPoints Old, New;
    TPoints OldAfter, NewAfter;
};

// The expected point is where the lines through the facing ends meet. In the first pair y = 0 and
// x = 1500 meet at (1500, 0), which is appended to the old duct and put in front of the new one.
// Ducts in line have no single crossing, so the middle of the gap is used: (1000 + 2000) / 2 =
// 1500. A duct that already reaches the crossing gets no point.
const TPairCase kPairs[] = {
    {"perpendicular, both short: both reach the crossing", {{0, 0}, {1000, 0}}, {{1500, 500}, {1500, 2000}},
     {{0, 0}, {1000, 0}, {1500, 0}}, {{1500, 0}, {1500, 500}, {1500, 2000}}},
    {"the old duct reaches past: only the new one grows", {{0, 0}, {2000, 0}}, {{1500, 500}, {1500, 2000}},
     {{0, 0}, {2000, 0}}, {{1500, 0}, {1500, 500}, {1500, 2000}}},
    {"the new duct reaches past: only the old one grows", {{1500, 500}, {1500, 2000}}, {{0, 0}, {2000, 0}},
     {{1500, 0}, {1500, 500}, {1500, 2000}}, {{0, 0}, {2000, 0}}},
    {"in line with a gap: both end at the gap's middle", {{0, 0}, {1000, 0}}, {{2000, 0}, {3000, 0}},
     {{0, 0}, {1000, 0}, {1500, 0}}, {{1500, 0}, {2000, 0}, {3000, 0}}},
    {"side by side, overlapping: unchanged", {{0, 0}, {1000, 0}}, {{500, 300}, {1500, 300}},
     {{0, 0}, {1000, 0}}, {{500, 300}, {1500, 300}}},
    {"already crossing: unchanged", {{-1000, 0}, {1000, 0}}, {{500, -2000}, {500, 2000}},
     {{-1000, 0}, {1000, 0}}, {{500, -2000}, {500, 2000}}},
    // The new duct's first end points away from the old one's line, its last end runs beside
    // it away from both of the old one's ends.
    {"diverging ends: unchanged", {{0, 0}, {1000, 0}}, {{1200, 300}, {1300, 100}, {2300, 100}},
     {{0, 0}, {1000, 0}}, {{1200, 300}, {1300, 100}, {2300, 100}}},
    {"a bent duct uses its end segment", {{0, 1000}, {0, 0}, {1000, 0}}, {{1500, 500}, {1500, 2000}},
     {{0, 1000}, {0, 0}, {1000, 0}, {1500, 0}}, {{1500, 0}, {1500, 500}, {1500, 2000}}},
    // Its chord runs from (0, 0) to (1000, 10): the crossing with x = 1500 lies at y = 15.
    {"a straight duct of several points uses its chord", {{0, 0}, {500, 5}, {1000, 10}}, {{1500, 500}, {1500, 2000}},
     {{0, 0}, {500, 5}, {1000, 10}, {1500, 15}}, {{1500, 15}, {1500, 500}, {1500, 2000}}},
    // The end segment of the bent duct runs from (1000, 0) to (1000, 1000): the crossing with
    // y = 1500 is at (1000, 1500), not on the chord's line.
    {"a bent duct of three points turning", {{0, 0}, {1000, 0}, {1000, 1000}}, {{500, 1500}, {-500, 1500}},
     {{0, 0}, {1000, 0}, {1000, 1000}, {1000, 1500}}, {{1000, 1500}, {500, 1500}, {-500, 1500}}},
};

TEST_F(DuctExtensionTest, TwoPicksExtendTheDuctsAndTheModeStaysOn)
{
    TCaImageMediator& m = Mediator();
    for (const TPairCase& c : kPairs) {
        SCOPED_TRACE(c.Name);
        // Each pair gets its own page and an empty history. Many pairs share coordinates, so ducts
        // left from an earlier round could be hit by the clicks of the next. The last round is
        // taken down by the test framework, which keeps the calls paired.
        TearDown();
        SetUp();
        TCaDigitizerShape* old = Duct(c.Old);
        TCaDigitizerShape* fresh = Duct(c.New);
        m.SetPickupMetafileState(pmExtension);
        EXPECT_EQ(m.GetExtensionHint(), QStringLiteral("请选择需要延长的第一条风管！右键或ESC退出"));
        Click(old);
        ASSERT_EQ(m.GetDuctCompCount(), 1);
        EXPECT_TRUE(old->GetSelected());
        EXPECT_EQ(m.GetExtensionHint(), QStringLiteral("请选择需要延长的第二条风管！右键或ESC退出"));
        // Picking the first duct twice must not count as a pair, or a duct would be extended
        // towards itself.
        Click(old);
        EXPECT_EQ(m.GetDuctCompCount(), 1) << "the same duct again keeps the state";
        Click(fresh);
        // The second pick completes the pair and empties the list, while the mode stays on. The
        // next click therefore starts a new pair, as the hint below confirms.
        EXPECT_EQ(m.GetDuctCompCount(), 0);
        EXPECT_EQ(m.GetPickupMetafileState(), pmExtension);
        EXPECT_FALSE(old->GetSelected());
        EXPECT_TRUE(Points(old) == c.OldAfter) << Text(Points(old));
        EXPECT_TRUE(Points(fresh) == c.NewAfter) << Text(Points(fresh));
        // One command for each added point: 1 + 1 = 2 for the first pair, 0 for the unchanged
        // ones. The sizes are unsigned, which works because no After list is shorter than its
        // original.
        const size_t added = c.OldAfter.size() - c.Old.size() + c.NewAfter.size() - c.New.size();
        EXPECT_EQ(size_t(History().Count()), added);
        EXPECT_EQ(m.GetExtensionHint(), QStringLiteral("请选择需要延长的第一条风管！右键或ESC退出"));
    }
}

TEST_F(DuctExtensionTest, AHandExtensionUndoesPointByPoint)
{
    TCaDigitizerShape* old = Duct({{0, 0}, {1000, 0}});
    TCaDigitizerShape* fresh = Duct({{1500, 500}, {1500, 2000}});
    Mediator().SetPickupMetafileState(pmExtension);
    Click(old);
    Click(fresh);
    ASSERT_EQ(History().Count(), 2);
    EXPECT_EQ(HistoryClasses(), QStringList({"TCaAddPointUndoCommand", "TCaAddPointUndoCommand"}));
    // The two ends are separate steps, the old duct's recorded first. Undo runs backwards, so the
    // new duct shrinks first and the old one keeps its third point until the next undo.
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(Points(fresh) == TPoints({{1500, 500}, {1500, 2000}})) << Text(Points(fresh));
    EXPECT_EQ(Points(old).size(), 3u);
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(Points(old) == TPoints({{0, 0}, {1000, 0}})) << Text(Points(old));
    // Redo starts again with the old duct's point; a single call does not restore the pair.
    ASSERT_TRUE(Redo());
    EXPECT_TRUE(Points(old) == TPoints({{0, 0}, {1000, 0}, {1500, 0}})) << Text(Points(old));
}

TEST_F(DuctExtensionTest, AHandedOverDuctEndWaitsForTheSecondDuctOnce)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* old = Duct({{0, 0}, {1000, 0}});
    TCaDigitizerShape* fresh = Duct({{1000, 500}, {1000, 2000}});
    TCaPoint* end = old->GetPointList()->GetPoint(1);
    // For a duct this counts as the first pick and switches to the one-time mode instead of
    // creating a command, so a single click on the other duct is enough.
    m.PrepareToMoveIsolatedLine(end, old);
    EXPECT_EQ(m.GetPickupMetafileState(), pmProvisionalExtension);
    EXPECT_EQ(m.GetDuctPoint(), end);
    EXPECT_EQ(m.GetDuctCompCount(), 1);
    EXPECT_EQ(m.GetCommand(), nullptr);
    Click(fresh);
    EXPECT_EQ(m.GetPickupMetafileState(), pmNone) << "ends after one pair";
    EXPECT_EQ(m.GetDuctPoint(), nullptr);
    // The lines y = 0 and x = 1000 meet at (1000, 0), exactly the old duct's end. Only the new
    // duct is lengthened.
    EXPECT_TRUE(Points(fresh) == TPoints({{1000, 0}, {1000, 500}, {1000, 2000}})) << Text(Points(fresh));
    EXPECT_TRUE(Points(old) == TPoints({{0, 0}, {1000, 0}})) << "it already reached the crossing";
}

// The same call on a shape that is no duct takes the other branch: it sets a
// TCaMoveEndpointCommand as the current command and leaves the pickup mode alone.
TEST_F(DuctExtensionTest, AnotherLineStartsTheLineEndCommandOnItsEnd)
{
    TCaImageMediator& m = Mediator();
    TCaComponentSet* wires = AddSet(QStringLiteral("导线"));
    TCaDigitizerShape* wire = Draw(Place(wires), TCaShapeLine::StaticClass(), {{0, 0}, {1000, 0}});
    TCaPoint* end = wire->GetPointList()->GetPoint(1);
    m.PrepareToMoveIsolatedLine(end, wire);
    auto* command = dynamic_cast<TCaMoveEndpointCommand*>(m.GetCommand());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetMovePoint(), end);
    EXPECT_EQ(command->GetMoveshape(), wire);
    EXPECT_EQ(m.GetPickupMetafileState(), pmNone);
    ASSERT_TRUE(bool(command->OnAfterCommandExecuteEvent));
    // Calls the handler directly instead of moving the end with the mouse. The controller must
    // have installed it, since it is what clears the current command.
    command->OnAfterCommandExecuteEvent(command);
    EXPECT_EQ(m.GetCommand(), nullptr) << "the command is cleared once the end moved";

    m.SetPickupMetafileState(pmExtension);
    // The middle of the wire, so the click does hit a line; it is refused for its kind, not for
    // missing.
    TGPointF at{500, 0};
    m.DuctExtension(at);
    EXPECT_EQ(m.GetDuctCompCount(), 0) << "a wire is no duct";
}

TEST_F(DuctExtensionTest, AutomaticallyOnlyEndsWithinTheNarrowerWidthJoinAndNothingIsRecorded)
{
    // The limit is the smaller of the two widths. In the first case each end is 300 from the
    // crossing (1300, 0), within 500; in the second the same 300 exceeds 200. In line, a gap of
    // 400 fits and is split at 1200, while 1200 does not fit. In the offset case the ends are only
    // about 283 apart, yet they stay apart because the gap does not run along the ducts.
    const struct {
        const char* Name;
        TPoints A, B;
        double WidthA, WidthB;
        TPoints AAfter, BAfter;
    } cases[] = {
        {"perpendicular within the width", {{0, 0}, {1000, 0}}, {{1300, 300}, {1300, 2000}}, 500, 800,
         {{0, 0}, {1000, 0}, {1300, 0}}, {{1300, 0}, {1300, 300}, {1300, 2000}}},
        {"perpendicular beyond the narrower width", {{0, 0}, {1000, 0}}, {{1300, 300}, {1300, 2000}}, 200, 800,
         {{0, 0}, {1000, 0}}, {{1300, 300}, {1300, 2000}}},
        {"in line within the width", {{0, 0}, {1000, 0}}, {{1400, 0}, {3000, 0}}, 500, 500,
         {{0, 0}, {1000, 0}, {1200, 0}}, {{1200, 0}, {1400, 0}, {3000, 0}}},
        {"in line, too far apart", {{0, 0}, {1000, 0}}, {{2200, 0}, {3000, 0}}, 500, 500,
         {{0, 0}, {1000, 0}}, {{2200, 0}, {3000, 0}}},
        {"parallel but offset: the gap runs across", {{0, 0}, {1000, 0}}, {{1200, 200}, {3000, 200}}, 500, 500,
         {{0, 0}, {1000, 0}}, {{1200, 200}, {3000, 200}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        TCaDigitizerShape* a = Duct(c.A, c.WidthA);
        TCaDigitizerShape* b = Duct(c.B, c.WidthB);
        // A plain object between the two components: the list may hold other things, and they must
        // neither stop the joining nor come between the pair.
        TObject stranger;
        Mediator().AutoDuctExtension({Mediator().GetCaComponent(a), &stranger, Mediator().GetCaComponent(b)});
        EXPECT_TRUE(Points(a) == c.AAfter) << Text(Points(a));
        EXPECT_TRUE(Points(b) == c.BAfter) << Text(Points(b));
        // Unlike the extension by hand, joined ends cannot be taken back through the history.
        EXPECT_EQ(History().Count(), 0);
    }
}

TEST_F(DuctExtensionTest, ClearingForgetsThePickedDuctAndTheHandedOverEnd)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* old = Duct({{0, 0}, {1000, 0}});
    m.SetPickupMetafileState(pmExtension);
    Click(old);
    ASSERT_TRUE(old->GetSelected());
    // In an extension mode this drops the picked duct and the selection that marked it.
    m.ClearDuctCompList();
    EXPECT_EQ(m.GetDuctCompCount(), 0);
    EXPECT_FALSE(old->GetSelected()) << "the page's selection goes in an extension mode";

    m.PrepareToMoveIsolatedLine(old->GetPointList()->GetPoint(0), old);
    ASSERT_NE(m.GetDuctPoint(), nullptr);
    // With the mode off, the selection belongs to the user's other work, so the same call has to
    // leave it in place.
    m.SetPickupMetafileState(pmNone);
    old->SetSelected(true);
    m.ClearDuctCompList();
    EXPECT_TRUE(old->GetSelected()) << "outside the extension modes the selection stays";
    // The handed-over end has a clearing call of its own; the test makes both before it expects
    // nothing to be left.
    m.ClearDuctPoint();
    EXPECT_EQ(m.GetDuctPoint(), nullptr);
    EXPECT_EQ(m.GetDuctCompCount(), 0);
}

} // namespace
