// Which shapes meet at a point of a page, how two segments lie, and the junction boxes counted
// along conduits, on a real project.
#include "ControllerTestSupport.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"

using namespace controllertest;

namespace {

// Checks on a real project what the mediator finds at a point of a page: how segments relate,
// which line ends may merge, which lines and devices lie there, lines at another height, vertex
// heights and box counts. SetUp provides a page and a component set; the tests that need shapes
// build them with Pipe, Device or Draw and then ask about coordinates those shapes share. Within a
// test the shapes pile up on the same page, so each expectation depends on what was added or
// removed before it.
class PickAtPointTest : public ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        FPage = AddPage();
        FSet = AddSet();
    }
    // The value goes in as expression text, which is why the tests run Calc before they rely on
    // the number.
    static void AddParam(TCaComponent* AComp, const QString& ACode, const QString& AExpr)
    {
        AComp->GetParamList()->AddParam(ACode, ACode, AExpr, false, QStringLiteral("计算参数"), ptNumber, pitCommon,
                                        etEditBox);
    }
    // A horizontal run of the set at the height.
    TCaDigitizerShape* Pipe(std::initializer_list<TGPointF> APoints, double AHeight, TCaComponentSet* ASet = nullptr)
    {
        // Each call places a new component, but without ASet they all join FSet, so two plain
        // calls give two runs of one set, as a merge requires.
        TCaComponent* comp = Place(ASet ? ASet : FSet);
        AddParam(comp, QStringLiteral("安装高度"), QString::number(AHeight));
        (void)comp->Calc();
        return Draw(comp, TCaShapeLine::StaticClass(), APoints);
    }
    // Subclass and category are filled in before any component of the set is placed. An omitted
    // category stays as AddSet left it.
    TCaComponentSet* SetOf(const QString& AName, const QString& ASubClass, const QString& ACategory = QString())
    {
        TCaComponentSet* set = AddSet(AName);
        set->SetCompSubClass(ASubClass);
        if (!ACategory.isEmpty())
            set->SetCompCategory(ACategory);
        return set;
    }
    TCaDigitizerShape* Device(TCaComponentSet* ASet, TGPointF APoint)
    {
        return Draw(Place(ASet), TCaShapePoint::StaticClass(), {APoint});
    }

    TCaBluePrint* FPage = nullptr;
    TCaComponentSet* FSet = nullptr;
};

TEST_F(PickAtPointTest, SegmentRelations)
{
    struct TCase {
        TGPointF B1, B2;
        int Expected;
    };
    // Against (0,0)-(10,0), 0 means collinear but apart, 3 touching in one end point only, 4 a
    // partial overlap, 5 an overlap from a shared end and 6 the same segment, here reversed.
    // Parallel and crossing segments both give -1, so (5,-5)-(5,5) does too, although it cuts the
    // segment at (5,0).
    const TCase cases[] = {
        {{5, 0}, {20, 0}, 4},  {{10, 0}, {20, 0}, 3}, {{0, 0}, {20, 0}, 5}, {{10, 0}, {0, 0}, 6},
        {{0, 1}, {10, 1}, -1}, {{20, 0}, {30, 0}, 0}, {{5, -5}, {5, 5}, -1}, {{10, 0}, {10, 10}, 3},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TCaImageMediator::GetSegmentRelation({0, 0}, {10, 0}, c.B1, c.B2), c.Expected)
            << c.B1.x << "," << c.B1.y << " " << c.B2.x << "," << c.B2.y;
    // The segments swap places and one runs backwards, yet they still overlap from x = 5 to x =
    // 10.
    EXPECT_EQ(TCaImageMediator::GetSegmentRelation({20, 0}, {5, 0}, {0, 0}, {10, 0}), 4) << "either order";
    EXPECT_EQ(TCaImageMediator::GetSegmentRelation({1, 1}, {1, 1}, {2, 2}, {2, 2}), -1) << "two single points";
    // A cross product of 0.004 rounds to 0: collinear, sharing an end.
    EXPECT_EQ(TCaImageMediator::GetSegmentRelation({0, 0}, {1, 0}, {0, 0}, {2, 0.004}), 5);
    // The cross product is now 1 * 0.02 = 0.02, which does not round away, so the segments merely
    // share the point (0,0).
    EXPECT_EQ(TCaImageMediator::GetSegmentRelation({0, 0}, {1, 0}, {0, 0}, {2, 0.02}), 3);
}

TEST_F(PickAtPointTest, AMergeNeedsOnePairOfOneSetMeetingEndToStart)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* e = Pipe({{0, 0}, {50, 0}}, 3);
    TCaDigitizerShape* s = Pipe({{50, 0}, {100, 0}}, 3);
    TCaShapeRefList first, last;
    // Lines that start at the point go to first and lines that end there go to last, so the
    // drawing direction of s and e decides which list each one lands in.
    EXPECT_TRUE(m.PickShapeLineByFirstLastPoint(50, 0, 1, first, last));
    EXPECT_EQ(first, TCaShapeRefList{s});
    EXPECT_EQ(last, TCaShapeRefList{e});
    // (51,1) is about 1.41 away from the node, more than the tolerance of 1, but it is off by just
    // 1 on each axis.
    EXPECT_TRUE(m.AllowMergeShape(51, 1, 1)) << "inside the node square";
    EXPECT_FALSE(m.AllowMergeShape(70, 0, 1));

    TCaDigitizerShape* third = Pipe({{50, 0}, {50, 80}}, 3);
    first.clear();
    last.clear();
    // The call returns false but still fills the lists, so filled lists alone do not mean that a
    // merge is possible.
    EXPECT_FALSE(m.PickShapeLineByFirstLastPoint(50, 0, 1, first, last)) << "three lines";
    EXPECT_EQ(first.size() + last.size(), 3u);
    // This restores the mergeable pair at (50,0), so the last check of the test fails because of
    // the drawing mode alone.
    FPage->RemoveShape(third);

    TCaComponentSet* other = AddSet(QStringLiteral("other"));
    Pipe({{0, 100}, {50, 100}}, 3, other);
    Pipe({{50, 100}, {100, 100}}, 3);
    EXPECT_FALSE(m.AllowMergeShape(50, 100, 1)) << "two sets";
    m.SetOpFunc(opDraw);
    EXPECT_FALSE(m.AllowMergeShape(50, 0, 1)) << "drawing";
}

TEST_F(PickAtPointTest, LinesAndDevicesAreHitWithAtLeastUnitTolerance)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* pipe = Pipe({{0, 0}, {100, 0}}, 3);
    TCaDigitizerShape* other = Pipe({{50, -50}, {50, 50}}, 3);
    TCaDigitizerShape* device = Device(FSet, {50, 0});
    TCaShapeRefList list{device};
    // (50,0) is the middle of the other line, so a line is hit along its length and not just at a
    // vertex.
    EXPECT_TRUE(m.PickShapeLineByPoint(pipe, 50, 0, 0.01, list, FPage));
    EXPECT_EQ(list, TCaShapeRefList{other}) << "the source left out, the list cleared first";
    EXPECT_TRUE(m.PickShapePointByPoint(50, 0, 0.5, list, FPage));
    EXPECT_EQ(list, TCaShapeRefList{device});
    EXPECT_FALSE(m.PickShapePointByPoint(300, 300, 1, list, FPage));
    EXPECT_TRUE(list.empty());
}

TEST_F(PickAtPointTest, VerticalPipeLinesAtAnotherHeightAndTraysWin)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* src = Pipe({{0, 0}, {50, 0}}, 3);
    TCaShapeRefList list;
    EXPECT_FALSE(m.PickDifHeightLineByPoint(src, 50, 0, 1, 3, list, FPage)) << "nothing there";
    Pipe({{50, 0}, {50, 40}}, 3);
    EXPECT_FALSE(m.PickDifHeightLineByPoint(src, 50, 0, 1, 3, list, FPage)) << "the same height";
    // Its height of 5 differs from the 3 passed in, so it is listed while the run at 3 drawn
    // before it stays out.
    TCaDigitizerShape* high = Pipe({{50, 0}, {90, 0}}, 5);
    EXPECT_TRUE(m.PickDifHeightLineByPoint(src, 50, 0, 1, 3, list, FPage));
    EXPECT_EQ(list, TCaShapeRefList{high});
    // Pipes at 5 and 6 now both qualify, and without a single partner the answer is false.
    TCaDigitizerShape* higher = Pipe({{50, 0}, {50, -40}}, 6);
    EXPECT_FALSE(m.PickDifHeightLineByPoint(src, 50, 0, 1, 3, list, FPage)) << "two plain pipes";

    TCaComponentSet* trays = SetOf(QStringLiteral("桥架"), QStringLiteral("电缆桥架"));
    // One tray starts at the point and the other ends there; both count, and the two pipes no
    // longer make the call fail.
    TCaDigitizerShape* trayA = Pipe({{50, 0}, {80, 30}}, 4, trays);
    TCaDigitizerShape* trayB = Pipe({{20, 30}, {50, 0}}, 4, trays);
    EXPECT_TRUE(m.PickDifHeightLineByPoint(src, 50, 0, 1, 3, list, FPage));
    EXPECT_EQ(list, (TCaShapeRefList{trayA, trayB})) << "only the trays";

    // With these gone the pipe at 5 is again the one candidate, which succeeded above, so the
    // device alone causes the next refusal.
    FPage->RemoveShape(higher);
    FPage->RemoveShape(trayA);
    FPage->RemoveShape(trayB);
    Device(FSet, {50, 0});
    EXPECT_FALSE(m.PickDifHeightLineByPoint(src, 50, 0, 1, 3, list, FPage)) << "a device on the vertex";
    Pipe({{50, 0}, {10, 40}}, 4, trays);
    EXPECT_TRUE(m.PickDifHeightLineByPoint(src, 50, 0, 1, 3, list, FPage)) << "a tray overrides the device";
    // Without a page the result is true but the list is empty, so true does not guarantee an
    // entry.
    EXPECT_TRUE(m.PickDifHeightLineByPoint(src, 50, 0, 1, 3, list, nullptr));
    EXPECT_TRUE(list.empty());
    (void)high;
}

TEST_F(PickAtPointTest, PointHeightsOfHorizontalAndSlantedComponents)
{
    TCaImageMediator& m = Mediator();
    TCaComponent* comp = Place(FSet);
    double h = 0;
    EXPECT_FALSE(m.GetPointHeight(comp, 0, 2, h)) << "no install height";
    AddParam(comp, QStringLiteral("安装高度"), QStringLiteral("2.5"));
    AddParam(comp, QStringLiteral("终点标高"), QStringLiteral("4"));
    (void)comp->Calc();
    // The numbers are the vertex index and the vertex count. Here an inner vertex still gets the
    // install height.
    EXPECT_TRUE(m.GetPointHeight(comp, 1, 3, h));
    EXPECT_EQ(h, 2.5);
    comp->SetCompDirect(cdSlant);
    // Index 2 of 3 is the last vertex, where a slanted component takes its end elevation, 4,
    // instead of the install height, 2.5.
    EXPECT_TRUE(m.GetPointHeight(comp, 2, 3, h));
    EXPECT_EQ(h, 4);
    EXPECT_FALSE(m.GetPointHeight(comp, 1, 3, h)) << "inner vertex";
    comp->SetCompDirect(cdVertical);
    EXPECT_FALSE(m.GetPointHeight(comp, 0, 3, h));
}

TEST_F(PickAtPointTest, BoxesAreCountedOncePerRunAndMissingParametersSkipped)
{
    TCaImageMediator& m = Mediator();
    TCaComponent* conduit = Place(FSet);
    // The conduit gets parameters for switch and lamp boxes but none for socket boxes, so the
    // socket at (50,0) has nowhere to be written.
    AddParam(conduit, QStringLiteral("开关盒"), QStringLiteral("0"));
    AddParam(conduit, QStringLiteral("灯头盒"), QStringLiteral("0"));
    TCaDigitizerShape* run = Draw(conduit, TCaShapeLine::StaticClass(), {{0, 0}, {50, 0}, {100, 0}});
    Device(SetOf(QStringLiteral("开关"), QStringLiteral("开关")), {0, 0});
    Device(SetOf(QStringLiteral("插座"), QStringLiteral("插座")), {50, 0});
    Device(SetOf(QStringLiteral("灯"), QStringLiteral("吸顶灯"), QStringLiteral("照明器具")), {100, 0});
    // The counters are kept by the mediator, so the test compares differences and not absolute
    // numbers.
    const int switches = m.GetSwitchBoxCount();
    const int sockets = m.GetConnectionBoxCount();
    const int lamps = m.GetLampBoxCount();
    std::vector<TObject*> calced;
    EXPECT_FALSE(m.AutoGenerateCalcResult(FPage, run, nullptr, calced));
    ASSERT_TRUE(m.AutoGenerateCalcResult(FPage, run, conduit, calced));
    EXPECT_EQ(calced.size(), 3u);
    TCaCompParamList* params = conduit->GetParamList();
    EXPECT_EQ(params->GetItemByCode(QStringLiteral("开关盒"))->GetDefExpr(), QStringLiteral("1"));
    EXPECT_EQ(params->GetItemByCode(QStringLiteral("灯头盒"))->GetParamExpr(), QStringLiteral("1"));
    (void)conduit->Calc();
    EXPECT_EQ(params->GetParamValueByCode(QStringLiteral("灯头盒")), 1);
    EXPECT_EQ(params->GetItemByCode(QStringLiteral("插座盒")), nullptr);
    EXPECT_EQ(m.GetSwitchBoxCount(), switches + 1);
    // The socket raises its counter even though no parameter was created for it.
    EXPECT_EQ(m.GetConnectionBoxCount(), sockets + 1);
    EXPECT_EQ(m.GetLampBoxCount(), lamps + 1);

    // A second conduit meeting the lamp counts it no more.
    TCaComponent* next = Place(FSet);
    // Starting from 7 proves that the run writes 0 over the old expression. The same calced list
    // is passed in again, still holding the three entries of the first run.
    AddParam(next, QStringLiteral("灯头盒"), QStringLiteral("7"));
    TCaDigitizerShape* nextRun = Draw(next, TCaShapeLine::StaticClass(), {{100, 0}, {100, 80}});
    ASSERT_TRUE(m.AutoGenerateCalcResult(FPage, nextRun, next, calced));
    (void)next->Calc();
    EXPECT_EQ(next->GetParamList()->GetParamValueByCode(QStringLiteral("灯头盒")), 0);
    EXPECT_EQ(m.GetLampBoxCount(), lamps + 1);
}

} // namespace
