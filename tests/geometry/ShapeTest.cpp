#include "ShapeTestSupport.h"
#include "TestSupport.h"
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using std::numbers::pi;

// project -> blueprint -> shape list -> shape -> shape data -> point list -> points
class ShapeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterShapeTestClasses();
        FBluePrint = FProject.AddNew(std::make_unique<TTestBluePrint>());
        FShape = NewShape(&FBluePrint->Shapes(), QStringLiteral("S1"));
    }
    static TTestShape* NewShape(TTestShapeList* list, const QString& name)
    {
        auto shape = std::make_unique<TTestShape>();
        shape->SetName(name);
        shape->SetOwner(list);
        TTestShape* raw = shape.get();
        list->Add(std::move(shape));
        return raw;
    }
    TCaShapeData* Data() const { return FShape->Data(); }
    TCaPointList* Points() const { return FShape->GetPointList(); }
    int Heard() const { return int(FShape->Sources.size()); }

    TTestProject FProject;
    TTestBluePrint* FBluePrint = nullptr;
    TTestShape* FShape = nullptr;
};

TEST_F(ShapeTest, PointChangesReachTheShapeThroughItsShapeData)
{
    Points()->AddPoint(1, 2, nullptr);
    Points()->AddPoint(0, 0, nullptr);
    ASSERT_EQ(Heard(), 2);
    for (TObject* src : FShape->Sources)
        EXPECT_EQ(src, Data());
    EXPECT_EQ(FBluePrint->PointListChanged.size(), 2u);

    struct Case {
        const char* Name;
        std::function<void()> Op;
        int Messages;
    };
    auto* p0 = Points()->GetPoint(0);
    const Case cases[] = {
        {"same x", [&] { p0->SetX(1); }, 0},
        {"new x", [&] { p0->SetX(1.5); }, 1},
        {"move a node", [&] { EXPECT_TRUE(FShape->MovePoint(0, 1, 1)); }, 2},
        {"move by nothing", [&] { FShape->MoveShape(0, 0); }, 0},
        {"move the shape", [&] { FShape->MoveShape(1, 0); }, 2},
        {"reorder", [&] { Points()->Move(0, 1); }, 1},
        {"reorder in place", [&] { Points()->Move(1, 1); }, 0},
        {"turn the shape", [&] { FShape->RotateByPoint(0, 0, pi, 0, 0); }, 4},
        {"mirror", [&] { FShape->RotateHorizontally(0); }, 2},
        {"lock", [&] { Data()->SetLocked(true); }, 0},
        {"angle", [&] { Data()->SetRotateAngle(1); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FShape->Sources.clear();
        c.Op();
        EXPECT_EQ(Heard(), c.Messages);
    }
    EXPECT_DOUBLE_EQ(Data()->GetRotateAngle(), 1);
}

TEST_F(ShapeTest, MembershipChangesAreHeardButClearAssignReadAndRestoreAreNot)
{
    Points()->AddPoint(1, 1, nullptr);
    Points()->AddPoint(2, 2, nullptr);
    TCaShapeDataMemenTo snap;
    snap.MemenTo(Data());
    TCaShapeData other;
    other.GetPointList()->AddPoint(5, 5, nullptr);
    const QString text = WrittenText(Data());

    struct Case {
        const char* Name;
        std::function<void()> Op;
        int Messages;
    };
    const Case cases[] = {
        {"delete", [&] { Points()->Delete(0); }, 1},
        {"extract", [&] { delete Points()->Extract(Points()->GetPoint(0)); }, 1},
        {"insert", [&] {
             auto p = std::make_unique<TCaPoint>();
             p->SetOwner(Points());
             Points()->Insert(0, std::move(p));
         }, 1},
        {"add", [&] {
             auto p = std::make_unique<TCaPoint>();
             p->SetOwner(Points());
             Points()->Add(std::move(p));
         }, 0},
        {"clear", [&] { Points()->Clear(); }, 0},
        {"assign", [&] { Data()->Assign(&other); }, 0},
        {"restore", [&] { snap.RestoreTo(Data()); }, 0},
        {"read", [&] { ReadInto(Data(), QStringLiteral("ShapeData"), text); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FShape->Sources.clear();
        c.Op();
        EXPECT_EQ(Heard(), c.Messages);
    }
    EXPECT_EQ(Points()->Count(), 2);
    EXPECT_EQ(Points()->GetPoint(1)->GetX(), 2);
}

TEST_F(ShapeTest, ShapeDataWithoutOwnerStopsMessagesAtItsList)
{
    TCaShapeData data;
    EXPECT_EQ(data.GetPointList()->GetOwner(), nullptr);
    data.GetPointList()->AddPoint(3, 4, nullptr);
    data.GetPointList()->Delete(0);
    TNotifySpy spy;
    data.SetOwner(&spy);
    EXPECT_EQ(data.GetPointList()->GetOwner(), &data);
    data.GetPointList()->AddPoint(3, 0, nullptr);
    ASSERT_EQ(spy.Count(), 1);
    EXPECT_EQ(spy.Sources[0], &data);
    data.Notify(&spy, downMsg);
    EXPECT_EQ(spy.Count(), 1);
    data.SetOwner(nullptr);
}

TEST_F(ShapeTest, OwnerSetLeavesTheListIndexedUnderItsPath)
{
    Points()->AddPoint(1, 1, nullptr);
    EXPECT_NE(Data()->GetIDValue(), 0u);
    EXPECT_NE(Points()->GetIDValue(), 0u);
    EXPECT_EQ(FProject.Hash().ValueOf(Data()->GetIDPath()), Data());
    EXPECT_EQ(FProject.Hash().ValueOf(Points()->GetIDPath()), Points());
    EXPECT_TRUE(Points()->GetIDPath().startsWith(Data()->GetIDPath() + QLatin1Char('\\')));
}

TEST(ShapeData, RotationAngleIsReducedOnceAboveAFullTurn)
{
    struct Case {
        double Set, Stored;
    };
    const Case cases[] = {
        {7.0, 7.0 - 2 * pi}, {13.0, 13.0 - 2 * pi}, {-1.0, -1.0}, {2 * pi, 2 * pi}, {0.5, 0.5}, {-20, -20},
    };
    for (const Case& c : cases) {
        TCaShapeData data;
        data.SetRotateAngle(c.Set);
        EXPECT_DOUBLE_EQ(data.GetRotateAngle(), c.Stored) << c.Set;
    }
    // A value equal to the stored one changes nothing.
    TCaShapeData data;
    data.SetRotateAngle(7.0);
    data.SetRotateAngle(7.0 - 2 * pi);
    EXPECT_DOUBLE_EQ(data.GetRotateAngle(), 7.0 - 2 * pi);
    QVariant v;
    EXPECT_EQ(data.SetProp(QStringLiteral("RotateAngle"), 10.0), 0);
    EXPECT_EQ(data.GetProp(QStringLiteral("RotateAngle"), v), 0);
    EXPECT_DOUBLE_EQ(v.toDouble(), 10.0 - 2 * pi);
}

TEST_F(ShapeTest, ShapeDataWritesItsElementInOneText)
{
    Points()->AddPoint(120.5, 88, nullptr);
    Points()->AddPoint(0, -3.25, nullptr);
    EXPECT_EQ(WrittenText(Data()), QStringLiteral("<ShapeData Locked=\"F\" RA=\"0\"><PointList>"
                                                  "<Point PointType=\"TCaPoint\" X=\"120.5\" Y=\"88\"></Point>"
                                                  "<Point PointType=\"TCaPoint\" X=\"0\" Y=\"-3.25\"></Point>"
                                                  "</PointList></ShapeData>"));
    Data()->SetLocked(true);
    Data()->SetRotateAngle(1.5);
    Points()->Clear();
    EXPECT_EQ(WrittenText(Data(), QStringLiteral("Geometry")),
              QStringLiteral("<Geometry Locked=\"T\" RA=\"1.5\"><PointList></PointList></Geometry>"));
}

TEST_F(ShapeTest, ShapeDataReadsBackFromAFile)
{
    Points()->AddPoint(120.5, 88, nullptr);
    Points()->AddPoint(-7, 1e-5, nullptr);
    auto weighted = std::make_unique<TTestWeightPoint>();
    weighted->SetOwner(Points());
    weighted->SetX(4);
    weighted->Weight = 3;
    Points()->Add(std::move(weighted));
    Data()->SetLocked(true);
    Data()->SetRotateAngle(1.5);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("shape.xml"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(SaveToXMLStream(Data(), &file), 0);
    }

    TTestShape* copy = NewShape(&FBluePrint->Shapes(), QStringLiteral("S2"));
    copy->GetPointList()->AddPoint(99, 99, nullptr);
    copy->Sources.clear();
    TTestReadHost host(copy->Data(), QStringLiteral("ShapeData"));
    SAXReadFile(path, &host);
    EXPECT_EQ(copy->Sources.size(), 0u);
    EXPECT_TRUE(copy->Data()->GetLocked());
    EXPECT_EQ(copy->Data()->GetRotateAngle(), 1.5);
    ASSERT_EQ(copy->GetPointList()->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(copy->GetPointList()->GetPoint(i)->Equals(Points()->GetPoint(i))) << i;
        EXPECT_EQ(copy->GetPointList()->GetPoint(i)->ClassName(), Points()->GetPoint(i)->ClassName());
    }
    EXPECT_EQ(dynamic_cast<TTestWeightPoint*>(copy->GetPointList()->GetPoint(2))->Weight, 3);
    EXPECT_EQ(WrittenText(copy->Data()), WrittenText(Data()));
}

TEST_F(ShapeTest, ShapeDataAttributesOfOlderOrDamagedFiles)
{
    ExpectShapeDataReads(FShape, {
        {"<ShapeData Locked=\"T\"><PointList><Point X=\"1\" Y=\"2\"/></PointList></ShapeData>", true, 0, 1},
        {"<ShapeData Locked=\"F\" RA=\"abc\"></ShapeData>", false, 0, 0},
        {"<ShapeData Locked=\"true\" RA=\"\"></ShapeData>", true, 0, 0},
        {"<ShapeData Locked=\"F\" RA=\"7.5\"></ShapeData>", false, 7.5, 0},
        {"<ShapeData Locked=\"F\" RA=\"-0.25\"><Label Text=\"x\"/><pointlist><Point X=\"1\" Y=\"2\"/>"
         "<Point X=\"3\" Y=\"4\"/></pointlist></ShapeData>", false, -0.25, 2},
    });
    EXPECT_THROW(ReadInto(Data(), QStringLiteral("ShapeData"), QStringLiteral("<ShapeData RA=\"1\"></ShapeData>")),
                 ECaException);
}

TEST_F(ShapeTest, ShapeDataSnapshotRestoresLockAndPointsButNotTheAngle)
{
    Points()->AddPoint(1, 2, nullptr);
    Points()->AddPoint(3, 4, nullptr);
    Data()->SetRotateAngle(0.5);
    const quint32 id = Data()->GetIDValue();
    const QString before = WrittenText(Points());

    TCaShapeDataMemenTo snap;
    snap.MemenTo(Data());
    EXPECT_EQ(snap.IDValue(), id);
    EXPECT_FALSE(snap.Locked());
    EXPECT_EQ(snap.PointListMemenTo()->Count(), 2);
    EXPECT_FALSE(snap.EqualsDataItem(Data()));

    Data()->SetLocked(true);
    Points()->GetPoint(1)->SetY(-40);
    Points()->Delete(0);
    Data()->SetRotateAngle(2);
    Data()->SetID(999);
    FShape->Sources.clear();
    snap.RestoreTo(Data());
    EXPECT_EQ(Heard(), 0);
    EXPECT_FALSE(Data()->GetLocked());
    EXPECT_EQ(WrittenText(Points()), before);
    EXPECT_EQ(Data()->GetRotateAngle(), 2);
    EXPECT_EQ(Data()->GetIDValue(), id);
    EXPECT_EQ(Points()->GetOwner(), Data());

    // Other objects are left alone.
    TCaShapeDataMemenTo empty;
    empty.MemenTo(Points());
    EXPECT_EQ(empty.PointListMemenTo()->Count(), 0);
    snap.RestoreTo(Points());
    EXPECT_EQ(WrittenText(Points()), before);
}

TEST_F(ShapeTest, ShapeDataAssignCopiesPointsAndLockButNotTheAngle)
{
    TCaShapeData src;
    src.SetName(QStringLiteral("几何"));
    src.SetLocked(true);
    src.SetRotateAngle(1.25);
    src.GetPointList()->AddPoint(6, 7, nullptr);
    auto weighted = std::make_unique<TTestWeightPoint>();
    weighted->SetOwner(src.GetPointList());
    weighted->Weight = 2;
    src.GetPointList()->Add(std::move(weighted));

    Points()->AddPoint(1, 1, nullptr);
    Data()->Assign(&src);
    EXPECT_EQ(Data()->GetName(), QStringLiteral("几何"));
    EXPECT_TRUE(Data()->GetLocked());
    EXPECT_EQ(Data()->GetRotateAngle(), 0);
    EXPECT_EQ(WrittenText(Points()), WrittenText(src.GetPointList()));
    EXPECT_NE(dynamic_cast<TTestWeightPoint*>(Points()->GetPoint(1)), nullptr);
    EXPECT_EQ(Points()->GetPoint(0)->GetOwner(), Points());

    // Onto itself nothing is lost.
    Data()->Assign(Data());
    EXPECT_EQ(Points()->Count(), 2);
}

TEST_F(ShapeTest, BaseShapeScalesComeFromTheBluePrintItKeeps)
{
    FBluePrint->HScale = 0.02;
    FBluePrint->VScale = 0.03;
    EXPECT_EQ(FShape->GetBluePrint(), static_cast<ICaBluePrint*>(FBluePrint));
    EXPECT_EQ(FShape->GetHorizontalScale(), 0.02);
    EXPECT_EQ(FShape->GetVerticalScale(), 0.03);
    // The values are read on every call.
    FBluePrint->HScale = 0.5;
    QVariant v;
    EXPECT_EQ(FShape->GetProp(QStringLiteral("HorizontalScale"), v), 0);
    EXPECT_EQ(v.toDouble(), 0.5);

    // Once found, the blueprint stays, even when the shape is elsewhere.
    TTestShapeList looseList;
    TCaBaseShape* moved = dynamic_cast<TCaBaseShape*>(FBluePrint->Shapes().Extract(FShape));
    ASSERT_EQ(moved, FShape);
    FShape->SetOwner(&looseList);
    looseList.Add(FShape);
    EXPECT_EQ(FShape->GetHorizontalScale(), 0.5);

    // Without a blueprint above: scales of 1, and the search is made again next time.
    TTestShapeList list;
    TTestShape* lone = NewShape(&list, QStringLiteral("lone"));
    EXPECT_EQ(lone->GetBluePrint(), nullptr);
    EXPECT_EQ(lone->GetHorizontalScale(), 1);
    EXPECT_EQ(lone->GetVerticalScale(), 1);
    TTestShape unowned;
    EXPECT_EQ(unowned.GetBluePrint(), nullptr);
    unowned.SetOwner(&FBluePrint->Shapes());
    EXPECT_EQ(unowned.GetVerticalScale(), 0.03);
    unowned.SetOwner(nullptr);
}

TEST_F(ShapeTest, ListenerHearsOfEveryDeletionBeforeTheShapeIsFreed)
{
    TTestShape* second = NewShape(&FBluePrint->Shapes(), QStringLiteral("S2"));
    TTestShape* third = NewShape(&FBluePrint->Shapes(), QStringLiteral("S3"));
    FBluePrint->Shapes().Delete(0);
    ASSERT_EQ(FBluePrint->BeforeDelete.size(), 1u);
    EXPECT_EQ(FBluePrint->BeforeDelete[0], static_cast<TObject*>(FShape));
    EXPECT_EQ(FBluePrint->BeforeDeleteNames[0], QStringLiteral("S1"));

    std::unique_ptr<TObject> taken(FBluePrint->Shapes().Extract(third));
    ASSERT_EQ(FBluePrint->BeforeDelete.size(), 2u);
    EXPECT_EQ(FBluePrint->BeforeDelete[1], static_cast<TObject*>(third));
    dynamic_cast<TTestShape*>(taken.get())->SetOwner(nullptr);

    // A shape does not insist that its deleter is its owner.
    EXPECT_NO_THROW(second->BeforeDele(&FProject));
    EXPECT_EQ(FBluePrint->BeforeDelete.size(), 3u);
    FBluePrint->Shapes().Clear();
    EXPECT_EQ(FBluePrint->BeforeDeleteNames, (std::vector<QString>{QStringLiteral("S1"), QStringLiteral("S3"), QStringLiteral("S2"),
                                                                 QStringLiteral("S2")}));

    // Without a listener the shape goes quietly.
    TTestShapeList loose;
    NewShape(&loose, QStringLiteral("S4"));
    EXPECT_NO_THROW(loose.Delete(0));
    EXPECT_EQ(FBluePrint->BeforeDelete.size(), 4u);
}

TEST(BaseShape, DefaultsAndAssign)
{
    TTestShape shape;
    EXPECT_TRUE(shape.GetIsAdded());
    EXPECT_TRUE(shape.GetSelectKindred());
    EXPECT_FALSE(shape.GetAutoDeleted());
    EXPECT_FALSE(shape.GetIsNeedScale());
    EXPECT_FALSE(shape.AllowDeletePoint());
    EXPECT_FALSE(shape.IsPointSelected());
    EXPECT_FALSE(shape.IsDrawing());
    EXPECT_TRUE(shape.GetDrawingHint().isEmpty());
    EXPECT_TRUE(shape.GetDrawingDigitalHint().isEmpty());
    EXPECT_EQ(shape.PtInPoint(0, 0, 1), nullptr);
    EXPECT_FALSE(shape.TCaBaseShape::GetLocked());
    shape.TCaBaseShape::SetLocked(true);
    EXPECT_FALSE(shape.TCaBaseShape::GetLocked());
    EXPECT_FALSE(shape.Data()->GetLocked());
    EXPECT_EQ(shape.GetPointDistance(1, 1, 4, 5), 5);

    std::array<TFloatPoint, 4> corners{};
    shape.GetPointSquare(10, 20, corners);
    const float expected[4][2] = {{5.5f, 24.5f}, {14.5f, 24.5f}, {14.5f, 15.5f}, {5.5f, 15.5f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(corners[size_t(i)].X, expected[i][0]) << i;
        EXPECT_EQ(corners[size_t(i)].Y, expected[i][1]) << i;
    }

    EXPECT_EQ(shape.SetProp(QStringLiteral("IsAdded"), false), 0);
    EXPECT_FALSE(shape.GetIsAdded());
    EXPECT_EQ(shape.SetProp(QStringLiteral("Locked"), true), 0);
    EXPECT_TRUE(shape.Data()->GetLocked());
    shape.SetCode(QStringLiteral("C1"));
    shape.SetName(QStringLiteral("区域"));
    shape.SetSelected(true);

    // From something that is not a shape nothing is taken.
    TTestShape target;
    TNotifySpy notAShape;
    notAShape.SetCode(QStringLiteral("X"));
    notAShape.SetName(QStringLiteral("Y"));
    target.SetCode(QStringLiteral("keep"));
    target.Assign(&notAShape);
    EXPECT_EQ(target.GetCode(), QStringLiteral("keep"));
    EXPECT_TRUE(target.GetName().isEmpty());
    EXPECT_TRUE(target.GetIsAdded());

    target.Assign(&shape);
    EXPECT_EQ(target.GetCode(), QStringLiteral("C1"));
    EXPECT_EQ(target.GetName(), QStringLiteral("区域"));
    EXPECT_TRUE(target.GetSelected());
    EXPECT_FALSE(target.GetIsAdded());
    EXPECT_FALSE(target.Data()->GetLocked());   // the geometry is the concrete shape's business
}

} // namespace
