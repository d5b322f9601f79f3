/*
 * Checks the shape data behind a digitised shape: its XML form, lookup by ID path, copying with
 * Assign, and the snapshot that restores it. The fixture puts one new shape on a page of a test
 * project, and Data() gives that shape's data. Tests read XML text in and compare what is written
 * out, or fill a second shape and copy from it. Much turns on the extended data object held by the
 * shape data, whose class is chosen at run time.
 */
#include "DigitizerTestSupport.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <gtest/gtest.h>

namespace {

class DigitizerShapeDataTest : public TDigitizerPageTest {
protected:
    void SetUp() override
    {
        // The base runs first: it registers the classes and makes the page that NewShape() adds
        // to.
        TDigitizerPageTest::SetUp();
        FShape = NewShape();
    }
    TCaDigitizerShapeData* Data() const { return FShape->DigitizerData(); }

    // Not owned: NewShape() released it into the shape list of the page.
    TTestDigitizerShape* FShape = nullptr;
};

TEST_F(DigitizerShapeDataTest, ShapeDataElementRoundTrips)
{
    // The attributes stand in the order the writer gives them, because the same text is compared
    // with the output below.
    const QString text = QStringLiteral(
        "<ShapeData ID=\"31\" Locked=\"F\" RA=\"0\"><PointList ID=\"32\">"
        "<Point ID=\"33\" PointType=\"TCaDigitizerPoint\" X=\"1\" Y=\"2\" ARC=\"F\" DPP=\"5\" SN=\"50\" PAS=\"0\"></Point>"
        "<Point ID=\"34\" PointType=\"TCaHostPoint\" X=\"3\" Y=\"4\" ARC=\"F\" DPP=\"5\" SN=\"50\" PAS=\"0\"></Point>"
        "</PointList><ExShapeData ExtendType=\"TCaExtendShapeData\"></ExShapeData></ShapeData>");
    ReadInto(Data(), QStringLiteral("ShapeData"), text);
    EXPECT_EQ(Data()->GetIDValue(), 31u);
    ASSERT_EQ(Data()->GetPointList()->Count(), 2);
    EXPECT_EQ(WrittenText(Data(), QStringLiteral("ShapeData")), text);
    // Found by ID path: the data itself and a point below it; another prefix finds nothing.
    TCaPoint* point = Data()->GetPointList()->GetPoint(1);
    EXPECT_EQ(FProject.FindItemByIDPath(point->GetIDPath()), point);
    EXPECT_EQ(Data()->FindItemByIDPath(QStringLiteral("31")), Data());
    EXPECT_EQ(Data()->FindItemByIDPath(QStringLiteral("31\\32\\34")), point);
    EXPECT_EQ(Data()->FindItemByIDPath(QStringLiteral("30\\32\\34")), nullptr);
    // The plain search does not reach point 34, which lies inside the point list; the deep search
    // does.
    EXPECT_EQ(Data()->FindItemByID(QStringLiteral("34")), nullptr);
    EXPECT_EQ(Data()->DeepFindItemByID(QStringLiteral("32")), Data()->GetPointList());
    EXPECT_EQ(Data()->DeepFindItemByID(QStringLiteral("34")), point);

    // Another kind of extended data is read by its class name; an unknown one as plain data.
    ReadInto(Data(), QStringLiteral("ShapeData"),
             QStringLiteral("<ShapeData Locked=\"T\"><ExShapeData ExtendType=\"TTestNoteData\"></ExShapeData></ShapeData>"));
    EXPECT_EQ(Data()->GetExtendShapeData()->ClassName(), "TTestNoteData");
    EXPECT_EQ(Data()->GetIDValue(), 31u);   // no "ID": the identifier stays
    EXPECT_TRUE(Data()->GetLocked());
    EXPECT_EQ(Data()->GetRotateAngle(), 0);
    ReadInto(Data(), QStringLiteral("ShapeData"),
             QStringLiteral("<ShapeData Locked=\"F\" RA=\"1.5\"><ExShapeData ExtendType=\"TNoSuchData\"><X/></ExShapeData></ShapeData>"));
    // The unknown kind replaces the note data of the read before, and its child element X does not
    // stop the read.
    EXPECT_EQ(Data()->GetExtendShapeData()->ClassName(), "TCaExtendShapeData");
    EXPECT_EQ(Data()->GetRotateAngle(), 1.5);
}

TEST_F(DigitizerShapeDataTest, ReadWithoutLockedFails)
{
    // ID, RA and PointList may be missing, as the round trip test shows; Locked may not.
    EXPECT_THROW(ReadInto(Data(), QStringLiteral("ShapeData"), QStringLiteral("<ShapeData ID=\"5\" RA=\"0\"></ShapeData>")),
                 EXMLError);
}

TEST_F(DigitizerShapeDataTest, AssignKeepsIdentifierAndAngleAndCopiesTheExtendedKind)
{
    TTestDigitizerShape* source = NewShape();
    TCaDigitizerShapeData* src = source->DigitizerData();
    src->GetPointList()->AddPoint(1, 2, nullptr);
    src->GetPointList()->AddPoint(3, 4, TCaHostPoint::StaticClass());
    src->SetLocked(true);
    src->SetRotateAngle(2);
    auto note = std::make_unique<TTestNoteData>();
    note->Text = QStringLiteral("甲");
    src->SetExtendShapeData(std::move(note));

    // Differs from the source's angle 2, so the check below can tell a kept angle from a copied
    // one.
    Data()->SetRotateAngle(0.25);
    const quint32 id = Data()->GetIDValue();
    Data()->Assign(src);
    EXPECT_EQ(Data()->GetIDValue(), id);
    EXPECT_EQ(Data()->GetRotateAngle(), 0.25);
    EXPECT_TRUE(Data()->GetLocked());
    ASSERT_EQ(Data()->GetPointList()->Count(), 2);
    EXPECT_EQ(Data()->GetPointList()->GetPoint(1)->ClassName(), "TCaHostPoint");
    auto* copied = dynamic_cast<TTestNoteData*>(Data()->GetExtendShapeData());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Text, "甲");

    // Same kind again: the held object copies.
    static_cast<TTestNoteData*>(src->GetExtendShapeData())->Text = QStringLiteral("乙");
    Data()->Assign(src);
    // The same pointer comes back, so copied stays usable after an Assign between equal kinds.
    EXPECT_EQ(Data()->GetExtendShapeData(), copied);
    EXPECT_EQ(copied->Text, "乙");

    // A source without extended data leaves none; one is made on first use.
    src->SetExtendShapeData(nullptr);
    Data()->Assign(src);
    // This has to be asked before the getter, which makes a plain object when none is held.
    EXPECT_FALSE(Data()->HasExtendShapeData());
    EXPECT_EQ(Data()->GetExtendShapeData()->ClassName(), "TCaExtendShapeData");
}

TEST_F(DigitizerShapeDataTest, HandingOverTheHeldExtendedDataKeepsIt)
{
    TCaExtendShapeData* held = Data()->GetExtendShapeData();
    // The data already own held, so for a moment there are two owners. The setter must recognise
    // its own object and not free it, or held would dangle in the checks below.
    Data()->SetExtendShapeData(std::unique_ptr<TCaExtendShapeData>(held));
    EXPECT_EQ(Data()->GetExtendShapeData(), held);
    EXPECT_EQ(WrittenText(held, QStringLiteral("ExShapeData")),
              QStringLiteral("<ExShapeData ExtendType=\"TCaExtendShapeData\"></ExShapeData>"));
}

TEST_F(DigitizerShapeDataTest, SnapshotRestoresTheExtendedDataInItsOwnClass)
{
    auto note = std::make_unique<TTestNoteData>();
    note->Text = QStringLiteral("before");
    // Taken before the move, so the test can still change and read the note once the data own it.
    TTestNoteData* raw = note.get();
    Data()->SetExtendShapeData(std::move(note));
    Data()->SetLocked(true);
    TCaDigitizerShapeDataMemenTo snapshot;
    snapshot.MemenTo(Data());
    raw->Text = QStringLiteral("after");
    Data()->SetLocked(false);
    Data()->SetRotateAngle(1);
    snapshot.RestoreTo(Data());
    // The old text is back in the very object that raw points to.
    EXPECT_EQ(raw->Text, "before");
    EXPECT_TRUE(Data()->GetLocked());
    EXPECT_EQ(Data()->GetRotateAngle(), 1);   // the angle is in no snapshot
}

} // namespace
