/*
 * Exercises shape data whose points can be arcs, from creation through copying to an XML file and
 * back, and then the small extension record with its factory and snapshot class. The fixture
 * builds a project with a blueprint and hands each test one shape; the accessors lead from it to
 * its data and its point list. Expected XML is compared as exact text, so attribute order and
 * number format count as well. The last test needs no project and registers the classes itself.
 */
#include "ShapeTestSupport.h"
#include "TestSupport.h"
#include "BusiModel/geometry/unCaComplexShapeData.h"
#include "BusiModel/geometry/unCaShapeFactory.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// project -> blueprint -> shape list -> shape -> arc-capable shape data
class ComplexShapeDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterShapeTestClasses();
        FBluePrint = FProject.AddNew(std::make_unique<TTestBluePrint>());
        FShape = NewShape();
    }
    TTestShape* NewShape()
    {
        auto shape = std::make_unique<TTestShape>(std::make_unique<TCaComplexShapeData>());
        shape->SetOwner(&FBluePrint->Shapes());
        // The raw pointer is taken before release(), which leaves the unique_ptr empty. From there
        // on no smart pointer here deletes the shape.
        TTestShape* raw = shape.get();
        FBluePrint->Shapes().Add(shape.release());
        return raw;
    }
    TCaShapeData* Data() const { return FShape->Data(); }
    TCaPointList* Points() const { return FShape->GetPointList(); }

    // Only the project is held by value. The two pointers below look into objects that were added
    // to it and are not deleted here.
    TTestProject FProject;
    TTestBluePrint* FBluePrint = nullptr;
    TTestShape* FShape = nullptr;
};

TEST_F(ComplexShapeDataTest, HoldsArcCapablePoints)
{
    EXPECT_EQ(Data()->ClassName(), "TCaComplexShapeData");
    ASSERT_NE(dynamic_cast<TCaComplexPointList*>(Points()), nullptr);
    EXPECT_EQ(Points()->GetOwner(), Data());
    EXPECT_EQ(Data()->CreateCaPointList()->ClassName(), "TCaComplexPointList");
    // AddPoint returns the index of the new point. With a null class the list chooses, and this
    // one makes a TCaComplexPoint.
    EXPECT_EQ(Points()->GetPoint(Points()->AddPoint(1, 2, nullptr))->ClassName(), "TCaComplexPoint");
}

TEST_F(ComplexShapeDataTest, AssignCopiesPointsAndLockOnly)
{
    TCaComplexShapeData src;
    src.SetCode(QStringLiteral("A"));
    src.SetLocked(true);
    src.SetRotateAngle(1.0);
    src.GetPointList()->AddPoint(1, 2, TCaComplexPoint::StaticClass());
    src.GetPointList()->AddPoint(3, 4, TCaComplexPoint::StaticClass());
    src.GetPointList()->AddPoint(5, 2, TCaComplexPoint::StaticClass());
    // One point differs from its neighbours in more than its coordinates, so the copy must carry
    // the flag point by point.
    dynamic_cast<TCaComplexPoint*>(src.GetPointList()->GetPoint(1))->SetIsArcPoint(true);

    Data()->SetCode(QStringLiteral("B"));
    Data()->SetRotateAngle(0.5);
    // This point has to disappear: a count of 3 after Assign, not 4, shows that the list is
    // replaced rather than appended to.
    Points()->AddPoint(9, 9, nullptr);
    Data()->Assign(&src);
    EXPECT_EQ(Data()->GetCode(), "B");
    EXPECT_EQ(Data()->GetRotateAngle(), 0.5);
    EXPECT_TRUE(Data()->GetLocked());
    ASSERT_EQ(Points()->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Points()->GetPoint(i)->Equals(src.GetPointList()->GetPoint(i))) << i;
        // The copies belong to the target's list. Had they kept the source's list as owner, they
        // would point to an object that dies with this test.
        EXPECT_EQ(Points()->GetPoint(i)->GetOwner(), Points());
    }
    EXPECT_TRUE(dynamic_cast<TCaComplexPoint*>(Points()->GetPoint(1))->GetIsArcPoint());

    // Plain shape data are no source.
    TCaShapeData plain;
    // The plain source is unlocked and has one point, so an Assign that took effect would turn the
    // lock to false and the count to 1.
    plain.SetLocked(false);
    plain.GetPointList()->AddPoint(0, 0, nullptr);
    Data()->Assign(&plain);
    EXPECT_TRUE(Data()->GetLocked());
    EXPECT_EQ(Points()->Count(), 3);
}

TEST_F(ComplexShapeDataTest, ShapeDataRoundTripsThroughAFile)
{
    Points()->AddPoint(0, 0, nullptr);
    Points()->AddPoint(1, 1, nullptr);
    // 0.125, like the angle 0.75 below, is exact in binary, so its text is short and reads back to
    // the same value.
    Points()->AddPoint(2, 0.125, nullptr);
    auto* arc = dynamic_cast<TCaComplexPoint*>(Points()->GetPoint(1));
    // A segment number of 4 beside the 50 of the other two points shows that SN is written for
    // each point.
    arc->SetSegmentNumber(4);
    arc->SetIsArcPoint(true);
    Data()->SetRotateAngle(0.75);

    const QString written = WrittenText(Data());
    const QString listID = Points()->GetID();
    EXPECT_EQ(written,
              QStringLiteral("<ShapeData Locked=\"F\" RA=\"0.75\"><PointList ID=\"%1\">"
                             "<Point PointType=\"TCaComplexPoint\" X=\"0\" Y=\"0\" ARC=\"F\" DPP=\"5\" SN=\"50\" PAS=\"0\"></Point>"
                             "<Point PointType=\"TCaComplexPoint\" X=\"1\" Y=\"1\" ARC=\"T\" DPP=\"5\" SN=\"4\" PAS=\"0\"></Point>"
                             "<Point PointType=\"TCaComplexPoint\" X=\"2\" Y=\"0.125\" ARC=\"F\" DPP=\"5\" SN=\"50\" PAS=\"0\"></Point>"
                             "</PointList></ShapeData>")
                  .arg(listID));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("shape.xml"));
    {
        // The inner block ends the QFile's life, which closes it and puts the bytes on disk before
        // the path is opened again.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(SaveToXMLStream(Data(), &file), 0);
    }
    TTestShape* copy = NewShape();
    // The text comparison at the end also proves that reading removes this point.
    copy->GetPointList()->AddPoint(99, 99, nullptr);
    // Cleared after AddPoint, so that whatever is recorded later comes from reading. Reading is
    // expected to record nothing.
    copy->Sources.clear();
    TTestReadHost host(copy->Data(), QStringLiteral("ShapeData"));
    SAXReadFile(path, &host);
    EXPECT_TRUE(copy->Sources.empty());
    EXPECT_EQ(copy->GetPointList()->GetID(), listID);
    // Both lists now have the same identifier within one project. The index goes by the full path,
    // and so still finds the copy's own list.
    EXPECT_EQ(FProject.Hash().ValueOf(copy->GetPointList()->GetIDPath()), copy->GetPointList());
    EXPECT_EQ(WrittenText(copy->Data()), written);
}

TEST_F(ComplexShapeDataTest, ShapeDataAttributesAsStored)
{
    // Each row gives the text, then the expected lock, angle and point count. "t" and "TRUE" lock
    // while "Yes" does not, and "1,5" with its comma ends as 0, just like a missing RA.
    ExpectShapeDataReads(FShape, {
        {"<ShapeData Locked=\"t\" RA=\"0.5\"></ShapeData>", true, 0.5, 0},
        {"<ShapeData Locked=\"Yes\" RA=\"0.5\"></ShapeData>", false, 0.5, 0},
        {"<ShapeData Locked=\"TRUE\"></ShapeData>", true, 0, 0},
        {"<ShapeData Locked=\"F\" RA=\"1,5\"></ShapeData>", false, 0, 0},
        {"<ShapeData Locked=\"F\" RA=\"2\"><Mark/><PointList ID=\"5\"><Point X=\"1\" Y=\"2\"/>"
         "<Point PointType=\"TCaPoint\" X=\"3\" Y=\"4\"/></PointList></ShapeData>", false, 2, 2},
    });
    // Looks at what the last row left: a point without PointType and one that names TCaPoint both
    // became complex points.
    for (int i = 0; i < Points()->Count(); ++i)
        EXPECT_EQ(Points()->GetPoint(i)->ClassName(), "TCaComplexPoint") << i;
    EXPECT_EQ(Points()->GetIDValue(), 5u);
}

TEST(ExtendShapeData, WritesItsClassAndReadsNothing)
{
    RegisterShapeTestClasses();
    TCaExtendShapeData data;
    const QString expected = QStringLiteral("<ExShapeData ExtendType=\"TCaExtendShapeData\"></ExShapeData>");
    EXPECT_EQ(WrittenText(&data), expected);
    // A name passed in replaces the tag alone; the attribute stays.
    EXPECT_EQ(WrittenText(&data, QStringLiteral("Extra")),
              QStringLiteral("<Extra ExtendType=\"TCaExtendShapeData\"></Extra>"));

    // Made by the name it writes, read back (its content skipped) and written the same.
    std::unique_ptr<TCaExtendShapeData> back =
        TCaExtendShapeDataFactory::GetInstance().CreateExtendShapeDataInstanceByName("TCaExtendShapeData");
    ASSERT_NE(back, nullptr);
    // The lower-case tag still matches the name ExShapeData.
    ReadInto(back.get(), QStringLiteral("ExShapeData"),
             QStringLiteral("<exshapedata ExtendType=\"TCaExtendShapeData\" Size=\"3\"><Note Text=\"x\"/></exshapedata>"));
    EXPECT_EQ(WrittenText(back.get()), expected);
    // EndElement returns 0 in both cases, so pop alone tells whether the record's own element was
    // closed. The upper-case tag sets it to 1.
    int pop = 0;
    EXPECT_EQ(back->EndElement(QStringLiteral("Note"), pop), 0);
    EXPECT_EQ(pop, 0);
    EXPECT_EQ(back->EndElement(QStringLiteral("EXSHAPEDATA"), pop), 0);
    EXPECT_EQ(pop, 1);

    data.SetCode(QStringLiteral("X"));
    back->Assign(&data);
    EXPECT_EQ(back->GetCode(), QString());

    // The snapshot class of the kind is made through its class reference and records nothing.
    const TClassRef* snapshotClass = data.GetExtendShapeDataType();
    ASSERT_EQ(snapshotClass, TCaExtendShapeDataMemenTo::StaticClass());
    std::unique_ptr<TCaMemenTo> snapshot = NewInstanceAs<TCaMemenTo>(snapshotClass);
    ASSERT_NE(snapshot, nullptr);
    snapshot->MemenTo(&data);
    snapshot->RestoreTo(&data);
    // With nothing recorded, the comparison is false even for the object the snapshot was just
    // taken from.
    EXPECT_FALSE(snapshot->EqualsDataItem(&data));
    EXPECT_EQ(data.GetCode(), "X");
}

} // namespace
