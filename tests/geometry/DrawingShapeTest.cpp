#include "DigitizerTestSupport.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include <gtest/gtest.h>
#include <numbers>

namespace {

class DrawingShapeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterDigitizerTestClasses();
        FPage = FProject.AddNew(std::make_unique<TTestBluePrint>());
        FList = std::make_unique<TCaAssistantShapeList>();
        FList->SetOwner(FPage);
    }
    TCaAssistantShape* NewShape(std::initializer_list<TGPointF> APoints = {})
    {
        auto shape = std::make_unique<TCaAssistantShape>();
        shape->SetOwner(FList.get());
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        TCaAssistantShape* raw = shape.get();
        EXPECT_GE(FList->Add(std::move(shape)), 0);
        return raw;
    }

    TTestProject FProject;
    TTestBluePrint* FPage = nullptr;
    std::unique_ptr<TCaAssistantShapeList> FList;
};

TEST_F(DrawingShapeTest, NewShapeMeasuresNothingThroughTheEmptyGraphic)
{
    TCaAssistantShape* shape = NewShape();
    EXPECT_TRUE(shape->ShapeGraphic()->ClassNameIs(QStringLiteral("TCaShapeNone")));
    EXPECT_EQ(shape->GetPointCount(), 0);
    EXPECT_EQ(shape->GetSegmentCount(), 0);
    EXPECT_EQ(shape->GetLinearTotal(), 0);
    EXPECT_EQ(shape->GetArea(), 0);
    EXPECT_FALSE(shape->DeletedAfterEndDraw());
}

TEST_F(DrawingShapeTest, SameGraphicClassKeepsTheGraphicAnotherStartsAfresh)
{
    TCaAssistantShape* shape = NewShape({{1, 1}, {2, 2}});
    shape->SetGraphicClassType(TTestMeasureGraphic::StaticClass());
    TCaShapeGraphic* graphic = shape->ShapeGraphic();
    graphic->SetDigitizerColor32(0x11223344);
    shape->SetGraphicClassType(TTestMeasureGraphic::StaticClass());
    EXPECT_EQ(shape->ShapeGraphic(), graphic);
    EXPECT_EQ(shape->ShapeGraphic()->TCaShapeGraphic::GetDigitizerColor32(), 0x11223344u);

    shape->SetGraphicClassType(TCaShapeNote::StaticClass());
    EXPECT_TRUE(shape->ShapeGraphic()->ClassNameIs(QStringLiteral("TCaShapeNote")));
    EXPECT_EQ(shape->ShapeGraphic()->TCaShapeGraphic::GetDigitizerColor32(), 0xFF007F00u);
    EXPECT_EQ(shape->GetPointList()->Count(), 2);   // the points stay

    // No class at all (a name no registry knows) leaves the empty graphic.
    shape->SetGraphicClassType(nullptr);
    EXPECT_TRUE(shape->ShapeGraphic()->ClassNameIs(QStringLiteral("TCaShapeNone")));
}

TEST_F(DrawingShapeTest, ScaleTransFormKeepsRealSizesAboutTheOldCentre)
{
    TCaAssistantShape* shape = NewShape({{10, 10}, {11, 10}});
    double dx = 1, dy = 1;
    int calls = 0;
    shape->SetOnAfterScaleTranForm([&](TObject* AItem, double DX, double DY) {
        EXPECT_EQ(AItem, shape);
        dx = DX;
        dy = DY;
        ++calls;
    });
    shape->ScaleTransForm(0, 2, 10, 10);   // a zero scale changes nothing
    EXPECT_EQ(calls, 0);
    shape->ScaleTransForm(2, 2, 10, 10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dx, -10);
    EXPECT_EQ(dy, -10);
    EXPECT_DOUBLE_EQ(shape->GetPointList()->GetPoint(0)->GetX(), 10);
    EXPECT_DOUBLE_EQ(shape->GetPointList()->GetPoint(1)->GetX(), 12);
    EXPECT_DOUBLE_EQ(shape->GetPointList()->GetPoint(1)->GetY(), 10);

    // ScaleTrans: current over new scales, without the event.
    shape->ScaleTrans(2, 2, 10, 10);
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(shape->GetPointList()->GetPoint(1)->GetX(), 11);
}

TEST_F(DrawingShapeTest, TurnsAddUpTheAngleAndCentreIsTheBoundingBoxMiddle)
{
    TCaAssistantShape* shape = NewShape({{-5, -5}, {-1, -3}});
    double cx = 9, cy = 9;
    shape->GetCenter(cx, cy);
    EXPECT_EQ(cx, -3);
    EXPECT_EQ(cy, -4);
    shape->RotateByPoint(0, 0, 3.5, 0, 0);
    shape->RotateByPoint(0, 0, 3.5, 0, 0);
    EXPECT_DOUBLE_EQ(shape->GetShapeData()->GetRotateAngle(), 7.0 - 2 * std::numbers::pi);
    NewShape()->GetCenter(cx, cy);
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 0);
}

TEST_F(DrawingShapeTest, PickPointTakesTheNearestInTheSquareButNotTheMovingOrLastPickedPoint)
{
    TCaAssistantShape* shape = NewShape({{0, 0}, {3, 3}, {1, 0}});
    TCaPointList* list = shape->GetPointList();
    // A point exactly R away on both axes qualifies; the nearer one wins.
    EXPECT_EQ(shape->PickPoint(2, 2, -1), list->GetPoint(1));
    EXPECT_EQ(shape->PickPoint(0.6, 0, 1), list->GetPoint(2));
    // While drawing the last point follows the mouse.
    shape->BeginDraw();
    EXPECT_EQ(shape->PickPoint(0.6, 0, 1), list->GetPoint(0));
    shape->EndDraw();
    // Otherwise the last picked point is left out.
    ASSERT_EQ(list->PickPoint(1, 0, 100), list->GetPoint(2));
    EXPECT_EQ(shape->PickPoint(0.6, 0, 1), list->GetPoint(0));
    // PtInPoint answers a node only when it is selected.
    list->GetPoint(1)->SetSelected(false);
    EXPECT_EQ(shape->PtInPoint(3, 3, 100), nullptr);
    list->GetPoint(1)->SetSelected(true);
    EXPECT_EQ(shape->PtInPoint(3, 3, 100), list->GetPoint(1));
    EXPECT_TRUE(shape->IsPointSelected());
    shape->CleanPointSelected();
    EXPECT_FALSE(shape->IsPointSelected());
}

TEST_F(DrawingShapeTest, ModifyPointCoordRefusesIndexesOutsideTheList)
{
    TCaAssistantShape* shape = NewShape({{0, 0}});
    EXPECT_FALSE(shape->ModifyPointCoord(-1, 5, 5));
    EXPECT_FALSE(shape->ModifyPointCoord(1, 5, 5));
    EXPECT_TRUE(shape->ModifyPointCoord(0, 5, 6));
    EXPECT_EQ(shape->GetPointList()->GetPoint(0)->GetY(), 6);
}

TEST_F(DrawingShapeTest, SnapshotKeepsTheFirstPointAndRestoresTheItemDataOnly)
{
    TCaDrawingShapeMemoTo empty;
    empty.MemenTo(NewShape());
    EXPECT_EQ(empty.X(), 0);
    EXPECT_EQ(empty.Y(), 0);

    TCaAssistantShape* shape = NewShape({{4, 5}, {6, 7}});
    shape->SetName(QStringLiteral("尺"));
    TCaDrawingShapeMemoTo memo;
    memo.MemenTo(shape);
    EXPECT_EQ(memo.X(), 4);
    EXPECT_EQ(memo.Y(), 5);
    shape->SetName(QStringLiteral("x"));
    shape->MoveShape(1, 1);
    memo.RestoreTo(shape);
    EXPECT_EQ(shape->GetName(), QStringLiteral("尺"));
    EXPECT_EQ(shape->GetPointList()->GetPoint(0)->GetX(), 5);
}

TEST_F(DrawingShapeTest, UnknownGraphicTypeLeavesTheEmptyGraphicAndSkipsTheElement)
{
    TCaAssistantShape* shape = NewShape();
    shape->SetGraphicClassType(TTestMeasureGraphic::StaticClass());
    ReadInto(shape, QStringLiteral("Shape"),
             QStringLiteral("<Shape ID=\"7\" Name=\"a\"><ShapeGraphic GraphicType=\"TNoSuchGraphic\" DGC=\"1\">"
                            "<ShapeData Locked=\"T\" RA=\"0\"/></ShapeGraphic></Shape>"));
    EXPECT_TRUE(shape->ShapeGraphic()->ClassNameIs(QStringLiteral("TCaShapeNone")));
    EXPECT_FALSE(shape->GetLocked());
    EXPECT_EQ(shape->GetName(), QStringLiteral("a"));
    // "GraphicType" is required.
    EXPECT_THROW(ReadInto(shape, QStringLiteral("Shape"),
                          QStringLiteral("<Shape ID=\"7\" Name=\"a\"><ShapeGraphic DGC=\"1\"/></Shape>")),
                 ECaException);
}

} // namespace
