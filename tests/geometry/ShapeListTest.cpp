/*
 * Tests an assistant shape list on its own, without real drawing. The fixture sets up a project, a
 * page in it and a list owned by that page, then fills the list with shapes whose graphic is a
 * plain box that the test can hide or declare out of the buffer. Hits and visibility are therefore
 * known beforehand, and what a test checks is how the list orders, filters, counts and hands over
 * its shapes. Drawing comes before the checks on in-rectangle results, as these reflect the last
 * draw.
 */
#include "DigitizerTestSupport.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include <gtest/gtest.h>
#include <algorithm>

namespace {

// Hits inside the bounding box of its points; hidden or outside the buffer as a test says.
class TTestBoxGraphic : public TCaShapeGraphic {
    // Q_GADGET needs moc output, and as the class lives in a source file, that output comes in
    // through the .moc include at the end.
    Q_GADGET
    CA_CLASS(TTestBoxGraphic, TCaShapeGraphic)
public:
    QString GetDigitizerName() const override { return QString(); }
    bool GetVisible() const override { return Visible; }
    void SetVisible(bool Value) override { Visible = Value; }
    void DrawToBuffer(const TRect&, TBitmap32&, double, double, double, double, double, double, double, bool) override
    {
        // The passed rectangle is ignored: the buffer state is whatever the test chose, and the
        // counter shows whether the list called this graphic at all.
        ++Drawn;
        SetInBufferRect(InBuffer);
    }
    TCaPointHitState PointHitTest(double X, double Y, double) override
    {
        // The edges count as inside, so a shape with a single point is still hit exactly at that
        // point. Visible plays no part here, so leaving out hidden shapes is up to the caller.
        const TFloatRect r = GetShapeRegion();
        return X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom ? phShape : phNone;
    }
    TCaPointHitState PointHit(double X, double Y, double M) override { return PointHitTest(X, Y, M); }
    TCaPointHitState PointHitShape(double X, double Y, double M) override { return PointHitTest(X, Y, M); }
    bool Visible = true;
    bool InBuffer = true;
    int Drawn = 0;
};

class ShapeListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before each test, so within one process the same classes are registered repeatedly.
        RegisterDigitizerTestClasses();
        (void)TCaShapeGraphicFactory::GetInstance().RegisterClass<TTestBoxGraphic>();
        FPage = FProject.AddNew(std::make_unique<TTestBluePrint>());
        FList = std::make_unique<TCaAssistantShapeList>();
        FList->SetOwner(FPage);
    }
    // The shape has the list as owner but is not in it yet; the caller holds it until it is added
    // or dropped.
    std::unique_ptr<TCaAssistantShape> MakeShape(std::initializer_list<TGPointF> APoints)
    {
        auto shape = std::make_unique<TCaAssistantShape>();
        shape->SetOwner(FList.get());
        shape->SetGraphicClassType(TTestBoxGraphic::StaticClass());
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        return shape;
    }
    TCaAssistantShape* NewShape(std::initializer_list<TGPointF> APoints)
    {
        auto shape = MakeShape(APoints);
        // Taken before the move, which leaves the unique_ptr empty.
        TCaAssistantShape* raw = shape.get();
        EXPECT_GE(FList->Add(std::move(shape)), 0);
        return raw;
    }
    // The cast is unchecked, so pass only shapes from MakeShape, which sets this graphic class; a
    // TTestShape must not come here.
    static TTestBoxGraphic* Box(TCaAssistantShape* AShape) { return static_cast<TTestBoxGraphic*>(AShape->ShapeGraphic()); }

    // Members are destroyed in reverse order, so the list goes before the project that holds its
    // page.
    TTestProject FProject;
    TTestBluePrint* FPage = nullptr;
    std::unique_ptr<TCaAssistantShapeList> FList;
};

TEST_F(ShapeListTest, AddAndInsertTakeShapesOnlyAndAppendOutsideTheList)
{
    // A null and an item that is no shape are both refused with -1, and the count of 3 below shows
    // that neither left an entry.
    EXPECT_EQ(FList->Add(static_cast<TObject*>(nullptr)), -1);
    EXPECT_EQ(FList->Add(std::make_unique<TTestItem>()), -1);
    TCaAssistantShape* a = NewShape({{0, 0}});
    auto b = MakeShape({{1, 1}});
    auto c = MakeShape({{2, 2}});
    TCaAssistantShape* rb = b.get();
    TCaAssistantShape* rc = c.get();
    // Both positions lie outside the list and mean append: -1 puts b at 1, then 2 + 5 = 7 puts c
    // at 2.
    FList->Insert(-1, std::move(b));
    FList->Insert(FList->Count() + 5, std::move(c));
    ASSERT_EQ(FList->Count(), 3);
    EXPECT_EQ(FList->GetItem(0), a);
    EXPECT_EQ(FList->GetItem(1), rb);
    EXPECT_EQ(FList->GetItem(2), rc);
    EXPECT_EQ(FList->GetItem(3), nullptr);
    EXPECT_EQ(FList->GetItemById(rb->GetID()), rb);
    EXPECT_TRUE(FProject.Dirty());
}

TEST_F(ShapeListTest, PickingPrefersTheTopmostVisibleShape)
{
    TCaAssistantShape* lower = NewShape({{0, 0}, {10, 10}});
    TCaAssistantShape* upper = NewShape({{5, 5}, {15, 15}});
    // The point (7, 7) lies in both boxes, 0 to 10 and 5 to 15, so the order decides and the shape
    // added last wins.
    EXPECT_EQ(FList->PickShape(7, 7, 1, false), upper);
    EXPECT_EQ(FList->PickShapeTest(7, 7, 1, false), upper);
    Box(upper)->Visible = false;
    EXPECT_EQ(FList->PickShape(7, 7, 1, false), lower);
    // Only the upper box covers (12, 12), and it is hidden by now.
    EXPECT_EQ(FList->PickShapeTest(12, 12, 1, false), nullptr);
    // Hidden shapes are found by PickAllShape, the source shape never.
    EXPECT_EQ(FList->PickAllShape(nullptr, 7, 7, 1), (TCaShapeRefList{upper, lower}));
    EXPECT_EQ(FList->PickAllShape(upper, 7, 7, 1), (TCaShapeRefList{lower}));
}

TEST_F(ShapeListTest, DrawCountsSelectedAndVisibleShapesInTheBuffer)
{
    TCaAssistantShape* drawn = NewShape({{0, 0}});
    TCaAssistantShape* selected = NewShape({{1, 1}});
    TCaAssistantShape* outside = NewShape({{2, 2}});
    TCaAssistantShape* hidden = NewShape({{3, 3}});
    selected->SetSelected(true);
    Box(outside)->InBuffer = false;
    Box(hidden)->Visible = false;
    TBitmap32 buffer;
    buffer.SetSize(8, 8);
    TCaShapeRefList sel;
    // The selected shape is handed over in sel and its graphic is not called, yet it counts as
    // visible in the buffer. With the outside and the hidden one left out, that gives 2.
    FList->DrawToBuffer(TRect{0, 0, 8, 8}, buffer, 0, 0, 0, 0, 1, 1, 1, &sel, false);
    EXPECT_EQ(sel, (TCaShapeRefList{selected}));
    EXPECT_EQ(Box(selected)->Drawn, 0);
    EXPECT_EQ(Box(drawn)->Drawn, 1);
    EXPECT_EQ(FList->VisibledCountInBufferRect(), 2);
    EXPECT_EQ(FList->GetShapeListInRect(), (TCaShapeRefList{drawn, selected}));
    EXPECT_EQ(FList->PickShapeTest(1, 1, 1, true), selected);
    // The point hits the box of the outside shape, but with true as last argument a shape out of
    // the buffer is not picked.
    EXPECT_EQ(FList->PickShapeTest(2, 2, 1, true), nullptr);
    EXPECT_EQ(FList->GetFirstSelectedShape(), selected);
    FList->ClearSelectState();
    EXPECT_EQ(FList->GetFirstSelectedShape(), nullptr);
    // Leaving the list takes a shape out of the in-rectangle list too.
    EXPECT_EQ(FList->Remove(drawn), 0);
    // The selected shape is still listed: clearing the selection did not touch the in-rectangle
    // list.
    EXPECT_EQ(FList->GetShapeListInRect(), (TCaShapeRefList{selected}));
    FList->Clear();
    EXPECT_EQ(FList->VisibledCountInBufferRect(), 0);
    EXPECT_TRUE(FList->GetShapeListInRect().empty());
}

TEST_F(ShapeListTest, GroupTurnsAboutTheOriginTurnNothingTheListsOwnTurnDoes)
{
    TCaAssistantShape* shape = NewShape({{10, 0}});
    shape->SetSelected(true);
    FList->RotateSelectedShape(TFloatPoint{0, 0}, std::numbers::pi);
    // Compared exactly, since the point must not have moved at all; the later checks allow for
    // rounding in the half turn.
    EXPECT_EQ(shape->GetPointList()->GetPoint(0)->GetX(), 10);
    FList->RotateByPoint(0, 0, std::numbers::pi, 0, 0);
    EXPECT_NEAR(shape->GetPointList()->GetPoint(0)->GetX(), -10, 1e-9);
    FList->RotateSelectedShape(TFloatPoint{5, 0}, std::numbers::pi);
    // A half turn about x = 5 takes -10 to 2 * 5 + 10 = 20.
    EXPECT_NEAR(shape->GetPointList()->GetPoint(0)->GetX(), 20, 1e-9);
}

TEST_F(ShapeListTest, RemoveAndExtractRefuseWhatIsNoItem)
{
    TCaAssistantShape* shape = NewShape({{0, 0}});
    TObject plain;
    // Unlike Add, which answers -1, Remove and Extract throw on a null or on an object of the
    // wrong class.
    for (TObject* bad : {static_cast<TObject*>(nullptr), &plain}) {
        try {
            (void)FList->Remove(bad);
            ADD_FAILURE() << "no error";
        } catch (const ECaException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("TCaShapeList的子项必须是TCaBaseItem或其派生类!"));
        }
        EXPECT_THROW(FList->Extract(bad), ECaException);
    }
    // Extract gives the shape up to the caller, so the unique_ptr has to free it.
    std::unique_ptr<TObject> taken(FList->Extract(shape));
    EXPECT_EQ(taken.get(), shape);
    EXPECT_EQ(FList->Count(), 0);
    // The page gets its before-delete notice on Extract too, although the shape lives on.
    EXPECT_EQ(FPage->BeforeDelete, (std::vector<TObject*>{shape}));
}

TEST_F(ShapeListTest, SnapTakesTheNearestSnapOfAllShapes)
{
    NewShape({{0, 0}, {9, 0}});
    NewShape({{3, 0}});
    double x = 0, y = 0;
    QString kind;
    // From (4, 0) the points of the first shape are 4 and 5 away, that of the second only 1. All
    // are within 10, so stopping at the first shape that snaps would give the wrong x.
    EXPECT_TRUE(FList->SnapPoint(4, 0, 10, x, y, kind, false));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(kind, QStringLiteral("TCaSnapDrawingRect"));
    EXPECT_FALSE(FList->SnapPoint(50, 50, 1, x, y, kind, false));
    // A failed snap leaves the result of the earlier call in place.
    EXPECT_EQ(x, 3);
}

TEST_F(ShapeListTest, ListElementRoundTripsAndClosesOnShapeList)
{
    FList->SetName(QStringLiteral("辅助"));
    TCaAssistantShape* shape = NewShape({{1.5, 2}, {3, 4}});
    shape->SetName(QStringLiteral("轴网&1"));
    Box(shape)->SetDigitizerColor32(0xFF112233);
    const QString text = WrittenText(FList.get());
    // Only the start is compared, so the attributes of ShapeData are left open. The & in the name
    // must come out escaped.
    EXPECT_TRUE(text.startsWith(QStringLiteral("<AssShapeList ID=\"%1\" NM=\"辅助\"><Shape ID=\"%2\" "
                                               "ShapeType=\"TCaAssistantShape\" Name=\"轴网&amp;1\"><ShapeData")
                                    .arg(FList->GetID(), shape->GetID())))
        << qPrintable(text);

    TCaAssistantShapeList copy;
    copy.SetOwner(FPage);
    copy.SetName(QStringLiteral("原名"));
    // Under the end tag "ShapeList" the list closes as well: the shape after it is not its.
    QString read = text;
    // Renames both the start and the end tag.
    read.replace(QStringLiteral("AssShapeList"), QStringLiteral("ShapeList"));
    ReadInto(&copy, QStringLiteral("ShapeList"),
             QStringLiteral("<Page>") + read + QStringLiteral("<Shape ID=\"99\" Name=\"x\"/></Page>"));
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.GetName(), QStringLiteral("原名"));   // "NM" is not read back
    copy.SetName(FList->GetName());
    auto* back = dynamic_cast<TCaAssistantShape*>(copy.GetItem(0));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->ShapeGraphic()->ClassNameIs(QStringLiteral("TTestBoxGraphic")));
    // Equal text covers all that is written, including the IDs of list and shape; the name matches
    // only because it was set by hand above.
    EXPECT_EQ(WrittenText(&copy), text);
}

TEST_F(ShapeListTest, AssignCopiesRegisteredShapesOnly)
{
    NewShape({{1, 2}});
    auto stray = std::make_unique<TTestShape>();
    stray->SetOwner(FList.get());
    // Makes sure the source holds two shapes, otherwise a copy with one would prove nothing.
    ASSERT_GE(FList->Add(std::move(stray)), 0);
    TCaAssistantShapeList copy;
    copy.SetOwner(FPage);
    copy.Assign(FList.get());
    ASSERT_EQ(copy.Count(), 1);
    auto* shape = dynamic_cast<TCaAssistantShape*>(copy.GetItem(0));
    ASSERT_NE(shape, nullptr);
    // The copied shape belongs to the new list, not to the source.
    EXPECT_EQ(shape->GetOwner(), &copy);
    EXPECT_EQ(shape->GetPointList()->GetPoint(0)->GetY(), 2);
    EXPECT_TRUE(shape->ShapeGraphic()->ClassNameIs(QStringLiteral("TTestBoxGraphic")));
}

} // namespace


// IndexOf remembers where it found a shape last; whatever the order of removals and lookups,
// every answer must be the shape's true position.
TEST_F(ShapeListTest, IndexOfAnswersTruePositionsWhateverTheOrderOfRemovals)
{
    struct TCase {
        const char* Name;
        std::vector<int> RemoveOrder;   // indexes into the shapes as first added
    };
    const std::vector<TCase> cases = {
        {"front to back", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"back to front", {7, 6, 5, 4, 3, 2, 1, 0}},
        {"every other, then the rest", {0, 2, 4, 6, 1, 3, 5, 7}},
        {"from the middle outwards", {3, 4, 2, 5, 1, 6, 0, 7}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // All cases share one fixture list, so each starts by emptying it.
        FList->Clear();
        std::vector<TCaAssistantShape*> shapes;
        for (int i = 0; i < 8; ++i)
            shapes.push_back(NewShape({{double(i), double(i)}}));
        // Mirrors the list through every removal and supplies the expected positions.
        std::vector<TCaAssistantShape*> kept = shapes;
        // Has the list as owner but is never added, so ownership alone must not make IndexOf find
        // it.
        const std::unique_ptr<TCaAssistantShape> stranger = MakeShape({{9, 9}});
        for (int r : c.RemoveOrder) {
            TCaAssistantShape* gone = shapes[size_t(r)];
            // The place shifts with earlier removals: in "every other", shape 4 goes third, when
            // 1, 3, 4, 5, 6, 7 are left, so it is at 2.
            const int at = int(std::find(kept.begin(), kept.end(), gone) - kept.begin());
            // Looking the shape up just before removing it makes the remembered place the very one
            // that disappears.
            EXPECT_EQ(FList->IndexOf(gone), at);
            EXPECT_EQ(FList->Remove(gone), at);
            kept.erase(kept.begin() + at);
            // Looked up last to first and first to last, so the remembered place moves both ways.
            for (int k = int(kept.size()) - 1; k >= 0; --k)
                EXPECT_EQ(FList->IndexOf(kept[size_t(k)]), k);
            for (size_t k = 0; k < kept.size(); ++k)
                EXPECT_EQ(FList->IndexOf(kept[k]), int(k));
            // Also asked in the last round, when the list is empty.
            EXPECT_EQ(FList->IndexOf(stranger.get()), -1);
        }
        EXPECT_EQ(FList->Count(), 0);
    }
}

#include "ShapeListTest.moc"
