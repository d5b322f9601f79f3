// The page's list of digitised shapes: picks with devices first, the groups of a pick kept to
// the last redraw, device finders, the order, clearing, group turns without parasitic shapes,
// and the "ShapeList" element.
#include "ComponentGraphicsTestSupport.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeSegment.h"
#include <numbers>

namespace {

// A shape the page will drop when it is drawn to the end: never saved.
class TAutoDeletedShape : public TCaDigitizerShape {
public:
    bool GetAutoDeleted() const override { return true; }
};

// FList is a member of the fixture and not part of the project; it takes FPage as owner so that
// its shapes can reach the page and, by ID path, the sections.
class DigitizerShapeListTest : public TComponentGraphicsTest {
protected:
    void SetUp() override
    {
        TComponentGraphicsTest::SetUp();
        FList.SetOwner(FPage);
    }
    void TearDown() override
    {
        // The shapes tell the page when they go, so they must be cleared while the base fixture
        // still has it. Left to the destructor of FList, that would happen after TearDown.
        FList.Clear();
        TComponentGraphicsTest::TearDown();
    }
    template <class TShape = TCaDigitizerShape>
    TCaDigitizerShape* Add(TCaShapeGraphicClass AClass, std::initializer_list<TGPointF> APoints,
                           TTestSection* ASection = nullptr)
    {
        // TShape lets a test add a derived shape, such as one that is not saved, while the caller
        // still gets the common type back.
        auto shape = std::make_unique<TShape>();
        shape->SetOwner(&FList);
        shape->SetGraphicClassType(AClass);
        // Without a section the shape goes to FGSection. Tests pass FSection when they want to
        // hide the shape through FComp.
        shape->SetSectionShapeIdPath((ASection ? ASection : FGSection)->GetIDPath());
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        return static_cast<TCaDigitizerShape*>(FList.GetItem(FList.Add(std::move(shape))));
    }
    TCaDigitizerShape* Pipe(TGPointF A, TGPointF B) { return Add(TCaShapeLine::StaticClass(), {A, B}); }
    TCaDigitizerShape* Device(TGPointF P) { return Add(TCaShapePoint::StaticClass(), {P}); }
    TCaDigitizerShape* Area() { return Add(TCaShapeArea::StaticClass(), {{50, 0}, {150, 0}, {150, 100}, {50, 100}}); }
    // Clears the flag that picks limited to the last redraw look at. Shapes made by Add pass that
    // check until this is called.
    static void OutOfLastRedraw(TCaDigitizerShape* AShape) { AShape->ShapeGraphic()->SetInBufferRect(false); }
    std::vector<TCaBaseShape*> Order() const
    {
        std::vector<TCaBaseShape*> result;
        for (int i = 0; i < FList.Count(); ++i)
            result.push_back(FList.GetShape(i));
        return result;
    }

    TCaDigitizerShapeList FList;
};

TEST_F(DigitizerShapeListTest, ADeviceOnAPipeDrawnLaterWinsAndRecordsItsHit)
{
    // Added first, so the pipe lies on top of it; the device wins for being a device, not for its
    // place.
    TCaDigitizerShape* device = Device({100, 50});
    TCaDigitizerShape* pipe = Pipe({0, 50}, {200, 50});
    // Proves that the pipe is really hit at this spot, as otherwise the device would win without a
    // rival.
    ASSERT_NE(pipe->PointHitTest(100, 50, 1), phNone);
    EXPECT_EQ(device->GetPointHitState(), phNone);
    for (bool inRegion : {false, true}) {
        EXPECT_EQ(FList.PickShape(100, 50, 1, inRegion), device) << inRegion;
        EXPECT_EQ(FList.PickNonSelectedShape(100, 50, 1, inRegion), device) << inRegion;
    }
    EXPECT_NE(device->GetPointHitState(), phNone);
    // Off the device, on the pipe: the pipe, without its hit state touched.
    EXPECT_EQ(FList.PickShape(20, 50, 1, false), pipe);
    // Neither the direct hit test above nor the pick leaves a state on the pipe, whereas the
    // picked device keeps its own.
    EXPECT_EQ(pipe->GetPointHitState(), phNone);
    EXPECT_EQ(FList.PickShape(100, 90, 1, false), nullptr);
    EXPECT_EQ(FList.PickNonSelectedShape(100, 90, 1, true), nullptr);
}

TEST_F(DigitizerShapeListTest, OfTwoPipesTheLastAndNeverOneOutsideTheLastRedraw)
{
    TCaDigitizerShape* a = Pipe({0, 50}, {200, 50});
    TCaDigitizerShape* b = Pipe({100, 0}, {100, 100});
    // The pipes cross at (100,50), and b was added later, so it is on top.
    EXPECT_EQ(FList.PickShape(100, 50, 1, false), b);
    EXPECT_EQ(FList.PickNonSelectedShape(100, 50, 1, false), b);
    OutOfLastRedraw(b);
    EXPECT_EQ(FList.PickShape(100, 50, 1, true), a);
    EXPECT_EQ(FList.PickNonSelectedShape(100, 50, 1, true), a);
    // Without the limit to the last redraw the cleared flag has no say, and b is found again.
    EXPECT_EQ(FList.PickShape(100, 50, 1, false), b);
    OutOfLastRedraw(a);
    EXPECT_EQ(FList.PickShape(100, 50, 1, true), nullptr);
    EXPECT_EQ(FList.PickNonSelectedShape(100, 50, 1, true), nullptr);
    // Hidden shapes (their component hidden) are never picked.
    TCaDigitizerShape* hidden = Add(TCaShapeLine::StaticClass(), {{0, 40}, {200, 60}}, FSection);
    FComp->Visible = false;
    EXPECT_EQ(FList.PickShape(100, 50, 1, false), b);
    FComp->Visible = true;
    // The hidden line runs from (0,40) to (200,60), so it passes (100,50) as well. Being added
    // last, it wins as soon as its component is shown.
    EXPECT_EQ(FList.PickShape(100, 50, 1, false), hidden);
}

// The area spans X 50 to 150 and Y 0 to 100, so it covers the spot on the pipe. It gives way just
// in PickNonSelectedShape with the limit to the last redraw; the other two picks go by drawing
// order.
TEST_F(DigitizerShapeListTest, InTheLastRedrawAPipeWinsOverAnAreaDrawnOnTopOfIt)
{
    TCaDigitizerShape* pipe = Pipe({0, 50}, {200, 50});
    TCaDigitizerShape* area = Area();
    ASSERT_NE(area->PointHitTest(100, 50, 1), phNone);
    EXPECT_EQ(FList.PickNonSelectedShape(100, 50, 1, true), pipe);
    EXPECT_EQ(FList.PickNonSelectedShape(100, 50, 1, false), area);
    EXPECT_EQ(FList.PickShape(100, 50, 1, true), area);
    // Inside the area, off the pipe.
    EXPECT_EQ(FList.PickNonSelectedShape(100, 80, 1, true), area);
}

TEST_F(DigitizerShapeListTest, ASelectedDeviceIsSkippedForThePipeBelow)
{
    TCaDigitizerShape* pipe = Pipe({0, 50}, {200, 50});
    TCaDigitizerShape* device = Device({100, 50});
    device->SetSelected(true);
    EXPECT_EQ(FList.PickNonSelectedShape(100, 50, 1, true), pipe);
    EXPECT_EQ(FList.PickNonSelectedShape(100, 50, 1, false), pipe);
    // PickShape does not care about the selection. It also records a hit on the device, which
    // gives ClearSelectState something to reset below.
    EXPECT_EQ(FList.PickShape(100, 50, 1, false), device);
    FList.ClearSelectState();
    EXPECT_FALSE(device->GetSelected());
    EXPECT_EQ(device->GetPointHitState(), phNone);
    EXPECT_FALSE(device->IsPointSelected());
    EXPECT_EQ(FList.PickNonSelectedShape(100, 50, 1, false), device);
}

TEST_F(DigitizerShapeListTest, FindersOfRunsAndDevices)
{
    TCaDigitizerShape* a = Pipe({0, 50}, {200, 50});
    TCaDigitizerShape* seg = Add(TCaShapeSegment::StaticClass(), {{100, 0}, {100, 100}});
    // The two offsets from X 100, 4e-7 here and 2e-6 for the next device, lie on either side of
    // the tolerance for matching a device by its point.
    TCaDigitizerShape* near = Device({100.0000004, 50});
    TCaDigitizerShape* far = Device({100.000002, 50});
    TCaDigitizerShape* off = Device({100, 90});
    Area();
    TCaDigitizerShape* hidden = Add(TCaShapeLine::StaticClass(), {{50, 0}, {150, 100}}, FSection);
    FComp->Visible = false;

    // Runs only, hidden ones too, topmost first, never the source.
    EXPECT_EQ(FList.PickAllShape(a, 100, 50, 1), (TCaShapeRefList{hidden, seg}));
    TCaShapeRefList hit;
    FList.PickShapes(100, 50, 1, hit);
    // The vertical run, both close devices and the area join the pipe here. The pipe was added
    // first, so it comes last.
    ASSERT_GE(hit.size(), 4u);
    EXPECT_EQ(std::count(hit.begin(), hit.end(), hidden), 0);
    EXPECT_EQ(hit.back(), a);

    // Filled beforehand to show that the finders replace the content of the list and do not append
    // to it.
    TCaShapeRefList devices{a};
    FList.PickDeviceShapeByPoint(100, 50, 1, &devices);
    EXPECT_EQ(devices, (TCaShapeRefList{near}));
    FList.PickAllDeviceShape(a, &devices, 1);
    // Both devices lie on the run, where the 2e-6 no longer matters; the one at (100,90) is 40
    // away from it. The later shape comes first.
    EXPECT_EQ(devices, (TCaShapeRefList{far, near}));
    FList.GetPointShapeList(&devices);
    EXPECT_EQ(devices, (TCaShapeRefList{off, far, near}));
    // A run must be given.
    EXPECT_THROW(FList.PickAllDeviceShape(nullptr, &devices, 1), ECaException);
    // No list: nothing happens.
    FList.PickDeviceShapeByPoint(100, 50, 1, nullptr);
    FList.PickAllDeviceShape(a, nullptr, 1);
    FList.GetPointShapeList(nullptr);
}

TEST_F(DigitizerShapeListTest, MoveToListLastKeepsTheProjectUntouched)
{
    TCaDigitizerShape* a = Pipe({0, 0}, {1, 1});
    TCaDigitizerShape* b = Pipe({0, 0}, {2, 2});
    TCaDigitizerShape* c = Pipe({0, 0}, {3, 3});
    // Adding shapes may have marked the project, so the mark is taken off to see what reordering
    // does.
    FProject.SetDirty(false);
    FList.MoveToListLast(a);
    EXPECT_EQ(Order(), (std::vector<TCaBaseShape*>{b, c, a}));
    // Not in the list, so moving it must change nothing, just like null.
    TCaDigitizerShape stranger;
    FList.MoveToListLast(&stranger);
    FList.MoveToListLast(nullptr);
    EXPECT_EQ(Order(), (std::vector<TCaBaseShape*>{b, c, a}));
    EXPECT_FALSE(FProject.Dirty());
    // The shape's own operation reaches the list it stands in.
    b->MoveToListLast();
    // Starting from b, c, a. The shape finds the list through the owner that Add gave it.
    EXPECT_EQ(Order(), (std::vector<TCaBaseShape*>{c, a, b}));
}

TEST_F(DigitizerShapeListTest, ClearTellsEachShapeFromTheFirst)
{
    TCaDigitizerShape* a = Pipe({0, 0}, {1, 1});
    TCaDigitizerShape* b = Device({5, 5});
    FPage->BeforeDelete.clear();
    FList.Clear();
    // The shapes are already deleted here; the recorded pointers may be compared but not followed.
    EXPECT_EQ(FPage->BeforeDelete, (std::vector<TObject*>{a, b}));
    EXPECT_EQ(FList.Count(), 0);
    EXPECT_EQ(FList.VisibledCountInBufferRect(), 0);
}

TEST_F(DigitizerShapeListTest, GroupTurnsLeaveParasiticShapesOut)
{
    auto* valveComp = FProject.AddNew(std::make_unique<TTestComponent>());
    valveComp->Parasitic = true;
    // A shape is parasitic through its component, so the valve needs the full chain of component,
    // section list and section.
    auto* valveSection = valveComp->AddNew(std::make_unique<TTestItemList>())->AddNew(std::make_unique<TTestSection>());
    TCaDigitizerShape* pipe = Pipe({10, 0}, {20, 0});
    TCaDigitizerShape* valve = Add(TCaShapePoint::StaticClass(), {{15, 0}}, valveSection);
    ASSERT_TRUE(valve->GetIsParasitic());
    // Rounds to six decimals, because a turn by pi/2 leaves tiny remainders where 0 is expected. A
    // result of -0.0 still compares equal to 0.0.
    auto at = [](TCaDigitizerShape* s, int i) {
        TCaPoint* p = s->GetPointList()->GetPoint(i);
        return std::make_pair(std::round(p->GetX() * 1e6) / 1e6, std::round(p->GetY() * 1e6) / 1e6);
    };

    FList.RotateByPoint(0, 0, std::numbers::pi / 2, 0, 0);
    // A quarter turn about the origin takes (10,0) to (0,10), and the mirror at Y 0 below makes
    // that (0,-10).
    EXPECT_EQ(at(pipe, 0), std::make_pair(0.0, 10.0));
    EXPECT_EQ(at(valve, 0), std::make_pair(15.0, 0.0));
    FList.RotateVertically(0);
    EXPECT_EQ(at(pipe, 0), std::make_pair(0.0, -10.0));
    EXPECT_EQ(at(valve, 0), std::make_pair(15.0, 0.0));

    pipe->SetSelected(true);
    valve->SetSelected(true);
    // A centre of exactly (0,0) counts as no centre, so even a half turn leaves the selected pipe
    // where it is.
    FList.RotateSelectedShape(TFloatPoint{0, 0}, std::numbers::pi);   // the centre (0, 0): nothing
    EXPECT_EQ(at(pipe, 0), std::make_pair(0.0, -10.0));
    FList.RotateSelectedShapeFlipHorz(1);
    // Mirrored at X 1, the point at X 0 lands on 2 * 1 - 0 = 2, and Y is untouched.
    EXPECT_EQ(at(pipe, 0), std::make_pair(2.0, -10.0));
    FList.RotateSelectedShapeFlipVert(0);
    EXPECT_EQ(at(pipe, 0), std::make_pair(2.0, 10.0));
    // The half turn about (2,0) takes (2,10) to (2,-10). The valve is selected too and still
    // stays.
    FList.RotateSelectedShape(TFloatPoint{2, 0}, std::numbers::pi);
    EXPECT_EQ(at(pipe, 0), std::make_pair(2.0, -10.0));
    EXPECT_EQ(at(valve, 0), std::make_pair(15.0, 0.0));
}

TEST_F(DigitizerShapeListTest, ShapeListRoundTripsWithoutAutoDeletedShapes)
{
    FList.SetName(QStringLiteral("页<1>"));
    TCaDigitizerShape* pipe = Pipe({1.25, 2}, {3, 4});
    pipe->SetName(QStringLiteral("管道"));
    Add<TAutoDeletedShape>(TCaShapeLine::StaticClass(), {{0, 0}, {1, 1}});
    Device({7, 8})->SetName(QStringLiteral("灯"));
    const QString text = WrittenText(&FList);
    EXPECT_TRUE(text.startsWith(QStringLiteral("<ShapeList ID=\"%1\" NM=\"页&lt;1&gt;\"><Shape ").arg(FList.GetID())))
        << qPrintable(text);
    // Three shapes were added, and the auto-deleted one between the others is left out. The space
    // after the name keeps the enclosing ShapeList from being counted.
    EXPECT_EQ(text.count(QStringLiteral("<Shape ")), 2);

    TCaDigitizerShapeList copy;
    copy.SetOwner(FPage);
    ReadInto(&copy, QStringLiteral("ShapeList"), text);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetID(), FList.GetID());
    EXPECT_EQ(copy.GetShape(0)->GetPointList()->Count(), 2);
    EXPECT_TRUE(TCaDigitizerShapeList::IsPointComponent(copy.GetShape(1)));
    EXPECT_EQ(copy.GetShape(0)->GetOwner(), &copy);
    // Reading takes over the ID of the list but not its name, so the name is set by hand before
    // the two texts can match.
    copy.SetName(FList.GetName());
    EXPECT_EQ(WrittenText(&copy), text);
    copy.Clear();
}

TEST_F(DigitizerShapeListTest, AllAutoDeletedWriteAnEmptyListAndEveryShapeReadsAsDigitised)
{
    Add<TAutoDeletedShape>(TCaShapeLine::StaticClass(), {{0, 0}, {1, 1}});
    // With nothing to save the element is still written, with its ID, an empty name and a closing
    // tag.
    EXPECT_EQ(WrittenText(&FList), QStringLiteral("<ShapeList ID=\"%1\" NM=\"\"></ShapeList>").arg(FList.GetID()));
    EXPECT_EQ(WrittenText(&FList, QStringLiteral("Page")).left(5), QStringLiteral("<Page"));

    TCaDigitizerShapeList copy;
    copy.SetOwner(FPage);
    // Elements other than Shape are passed over, and the ShapeType given does not choose the
    // class: the shape read is a digitizer shape regardless.
    ReadInto(&copy, QStringLiteral("ShapeList"),
             QStringLiteral("<ShapeList ID=\"40\" NM=\"ignored\"><Other/>"
                            "<Shape ID=\"41\" ShapeType=\"TCaAssistantShape\" Name=\"a\"/></ShapeList>"));
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.GetID(), QStringLiteral("40"));
    EXPECT_EQ(copy.GetName(), QString());
    EXPECT_EQ(copy.GetShape(0)->ClassType(), TCaDigitizerShape::StaticClass());
    // A shape with the ID "x" must fail the read with an exception and not be skipped like the
    // foreign element above.
    EXPECT_THROW(ReadInto(&copy, QStringLiteral("ShapeList"), QStringLiteral("<ShapeList ID=\"40\"><Shape ID=\"x\"/></ShapeList>")),
                 ECaException);
    copy.Clear();
}

} // namespace
