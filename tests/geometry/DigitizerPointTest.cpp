/*
 * Tests the points of a digitised shape: which changes their list reports to the shape, how
 * identifiers keep in step with the project's index, and how reading and undo rebuild the list.
 * The shape used here counts refreshes and records each reported point, so these notices are reset
 * before the change under test. Many checks compare pointers rather than values, because undo has
 * to keep the point objects that still exist. Some tests set the project's file version back, as
 * older projects also mark identifiers as used.
 */
#include "DigitizerTestSupport.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include <gtest/gtest.h>

namespace {

// project -> page -> shape list -> digitised shape -> shape data -> digitizer point list
class DigitizerPointTest : public TDigitizerPageTest {
protected:
    // NewShape and FProject come from the base class, whose SetUp therefore runs first.
    void SetUp() override
    {
        TDigitizerPageTest::SetUp();
        FShape = NewShape();
    }
    TCaDigitizerPointList* List() const { return FShape->Points(); }
    // Point i lies at (10 * i, i), so reported coordinates tell which point was meant: (20, 2) is
    // index 2. The reset at the end hides the notices of the filling itself.
    void Fill(int ACount)
    {
        List()->Clear();
        for (int i = 0; i < ACount; ++i)
            List()->AddPoint(10.0 * i, i, TCaDigitizerPoint::StaticClass());
        FShape->ResetNotices();
    }
    // The point has the list as owner but is not in it yet. The caller passes it on, either as a
    // unique_ptr to Add or released to Insert.
    std::unique_ptr<TCaDigitizerPoint> NewPoint(double X, double Y)
    {
        auto point = std::make_unique<TCaDigitizerPoint>();
        point->SetOwner(List());
        point->SetX(X);
        point->SetY(Y);
        return point;
    }
    // The notices since the last reset: every operation refreshes once; one point reported
    // when AReported.
    void ExpectNotices(bool AReported, double AX, double AY, TOperator AOperator)
    {
        EXPECT_EQ(FShape->Refreshes, 1);
        if (!AReported) {
            EXPECT_TRUE(FShape->Changes.empty());
        } else {
            // ASSERT_EQ leaves this function when the count is wrong, so Changes[0] is not read
            // from an empty vector.
            ASSERT_EQ(FShape->Changes.size(), 1u);
            EXPECT_EQ(FShape->Changes[0].X, AX);
            EXPECT_EQ(FShape->Changes[0].Y, AY);
            EXPECT_EQ(FShape->Changes[0].Operator, AOperator);
        }
        // Resetting here lets a test check several operations in a row, each from a count of zero.
        FShape->ResetNotices();
    }
    // With nothing reported, the coordinates and the operator are not looked at.
    void ExpectOnlyRefresh() { ExpectNotices(false, 0, 0, optAdd); }
    TCaItemIDPathHash& Index() { return FProject.Hash(); }

    TTestDigitizerShape* FShape = nullptr;
};

TEST_F(DigitizerPointTest, AddingReportsTheFormerLastPointOnceARunHasThreePoints)
{
    List()->AddPoint(0, 0, nullptr);
    ExpectOnlyRefresh();
    List()->AddPoint(5, 1, nullptr);
    ExpectOnlyRefresh();
    EXPECT_EQ(List()->AddPoint(9, 2, nullptr), 2);
    ExpectNotices(true, 5, 1, optAdd);   // the second point
    EXPECT_EQ(List()->GetPoint(2)->ClassName(), "TCaDigitizerPoint");

    // Add starts to report one point later than AddPoint does, so the two ways of appending are
    // not interchangeable where notices matter.
    Fill(2);
    EXPECT_EQ(List()->Add(NewPoint(20, 2)), 2);
    ExpectOnlyRefresh();   // the third Add: only the refresh
    EXPECT_EQ(List()->Add(NewPoint(30, 3)), 3);
    ExpectNotices(true, 20, 2, optAdd);   // the fourth Add reports the third point
    TNotifySpy notAPoint;
    // An object of another class is refused with -1, but the shape is refreshed all the same.
    EXPECT_EQ(List()->Add(&notAPoint), -1);
    ExpectOnlyRefresh();
}

TEST_F(DigitizerPointTest, InsertingAndDeletingReportTheNewEnds)
{
    // Points is the number of points filled in before Change runs. X, Y and Operator count only
    // when Reported is true.
    struct TCase {
        const char* Name;
        int Points;
        std::function<void(TCaDigitizerPointList*)> Change;
        bool Reported;
        double X, Y;
        TOperator Operator;
    };
    // A new first point is reported itself, as (-5, 7). Inserting at the end of three reports the
    // former last point, (20, 2). Deleting either end of three reports (10, 1), the point that has
    // become an end. Changes in the middle report nothing, nor does a deletion that leaves a
    // single point. InsertPoint with index -1 appends and, as the third point, is as silent as
    // Add.
    const std::vector<TCase> cases = {
        {"insert at 0 into two", 2, [this](TCaDigitizerPointList* l) { l->Insert(0, NewPoint(-5, 7).release()); }, true, -5, 7, optAdd},
        {"insert in the middle", 3, [this](TCaDigitizerPointList* l) { l->Insert(1, NewPoint(-5, 7).release()); }, false, 0, 0, optAdd},
        {"insert as last but one", 3, [this](TCaDigitizerPointList* l) { l->Insert(2, NewPoint(-5, 7).release()); }, false, 0, 0, optAdd},
        {"insert at the end", 3, [this](TCaDigitizerPointList* l) { l->Insert(3, NewPoint(-5, 7).release()); }, true, 20, 2, optAdd},
        {"insert a point at 0", 2, [](TCaDigitizerPointList* l) { l->InsertPoint(0, -5, 7, nullptr); }, true, -5, 7, optAdd},
        {"append with InsertPoint", 2, [](TCaDigitizerPointList* l) { l->InsertPoint(-1, -5, 7, nullptr); }, false, 0, 0, optAdd},
        {"delete the first of three", 3, [](TCaDigitizerPointList* l) { l->Delete(0); }, true, 10, 1, optDel},
        {"delete the last of three", 3, [](TCaDigitizerPointList* l) { l->Delete(2); }, true, 10, 1, optDel},
        {"delete the middle of three", 3, [](TCaDigitizerPointList* l) { l->Delete(1); }, false, 0, 0, optDel},
        {"delete the first of two", 2, [](TCaDigitizerPointList* l) { l->Delete(0); }, false, 0, 0, optDel},
        {"remove the first of three", 3, [](TCaDigitizerPointList* l) { EXPECT_EQ(l->Remove(l->GetPoint(0)), 0); }, true, 10, 1, optDel},
        {"remove the last of three", 3, [](TCaDigitizerPointList* l) { EXPECT_EQ(l->Remove(l->GetPoint(2)), 0); }, true, 10, 1, optDel},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Refilling before every case makes the cases independent of each other and of their
        // order.
        Fill(c.Points);
        c.Change(List());
        ExpectNotices(c.Reported, c.X, c.Y, c.Operator);
    }

    Fill(3);
    TCaDigitizerPoint stranger;
    // The result is 0 as it is for a point that was found, so only the count shows that nothing
    // was removed.
    EXPECT_EQ(List()->Remove(&stranger), 0);
    ExpectOnlyRefresh();
    EXPECT_EQ(List()->Count(), 3);
}

TEST_F(DigitizerPointTest, PointsOutsideADigitisedShapeTellNoShape)
{
    TCaDigitizerPointList loose;
    loose.AddPoint(0, 0, nullptr);
    loose.AddPoint(1, 0, nullptr);
    loose.AddPoint(2, 1, nullptr);
    // The third AddPoint above is the one that reports a point when there is a shape. Here nobody
    // is there to be told, and adding must still work.
    auto* point = dynamic_cast<TCaDigitizerPoint*>(loose.GetPoint(1));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetDigitizerShape(), nullptr);
    EXPECT_EQ(point->GetRotateAngle(), 0);
    EXPECT_FALSE(point->GetIsHostPoint());
    EXPECT_EQ(point->GetShapeIDPath(), "");

    Fill(3);
    FShape->Data()->SetRotateAngle(0.5);
    // The point answers with the angle of the shape's data, which was set after the point was
    // made.
    EXPECT_EQ(FShape->Point(1)->GetRotateAngle(), 0.5);
    EXPECT_EQ(FShape->Point(1)->GetShapeIDPath(), FShape->GetIDPath());
}

TEST_F(DigitizerPointTest, ArcSwitchRefreshesAndNotifiesAlsoWhenRefused)
{
    Fill(3);
    FShape->Point(0)->SetIsArcPoint(true);
    FShape->Point(2)->SetIsArcPoint(true);
    // Guards the starting state: unless the neighbours really are arcs, a refusal of the middle
    // point would prove nothing.
    ASSERT_TRUE(FShape->Point(0)->GetIsArcPoint());
    FShape->ResetNotices();
    FShape->Sources.clear();
    FShape->Point(1)->SetIsArcPoint(true);   // both neighbours are arcs: refused
    EXPECT_FALSE(FShape->Point(1)->GetIsArcPoint());
    // The notices were reset after the two accepted switches, so this single refresh belongs to
    // the refused one.
    EXPECT_EQ(FShape->Refreshes, 1);
    EXPECT_EQ(FShape->Sources.size(), 1u);
}

TEST_F(DigitizerPointTest, PointsTakeIdentifiersAndTheIndexKeepsThem)
{
    Fill(2);
    TCaDigitizerPoint* point = FShape->Point(1);
    // Kept as a string because the point is deleted further down; after that only the path may be
    // used, not the pointer.
    const QString path = point->GetIDPath();
    EXPECT_NE(point->GetIDValue(), 0u);
    EXPECT_EQ(Index().ValueOf(path), point);
    EXPECT_EQ(FProject.FindItemByIDPath(path), point);
    EXPECT_EQ(List()->FindItemByIDValue(point->GetIDValue()), point);
    // The identifier drawn first is not left in the index.
    const int entries = Index().Count();
    List()->AddPoint(1, 1, nullptr);
    EXPECT_EQ(Index().Count(), entries + 1);
    List()->Delete(1);
    EXPECT_EQ(Index().ValueOf(path), nullptr);   // left in the destructor
    // One point was added and one deleted since the count was taken, so the index is back at the
    // same size.
    EXPECT_EQ(Index().Count(), entries);

    // Projects of files before "1.00.0022" mark every identifier used.
    FProject.FFileVer = QStringLiteral("1.00.0021");
    // The version is set back before this point is added, so the check concerns an identifier
    // given out under the old version.
    TCaDigitizerPoint* marked = FShape->Point(List()->AddPoint(3, 3, nullptr));
    ASSERT_NE(marked, nullptr);
    EXPECT_TRUE(FProject.IDUsed(marked->GetIDValue()));
}

TEST_F(DigitizerPointTest, ASnapshotRecordsBothPathsAndEntersThePointIntoTheIndex)
{
    Fill(3);
    TCaDigitizerPoint* point = FShape->Point(2);
    const QString path = point->GetIDPath();
    // The entry is removed by hand, so that finding the point again afterwards can only be the
    // work of MemenTo.
    Index().Remove(path);
    ASSERT_EQ(Index().ValueOf(path), nullptr);
    TCaDigitizerPointMemenTo snapshot;
    snapshot.MemenTo(point);
    EXPECT_EQ(snapshot.IDValue(), point->GetIDValue());
    EXPECT_EQ(snapshot.IDPath(), path);
    EXPECT_EQ(snapshot.ShapeIDPath(), FShape->GetIDPath());
    // The point's path continues the shape's path after a backslash.
    EXPECT_TRUE(path.startsWith(snapshot.ShapeIDPath() + u'\\'));
    EXPECT_EQ(Index().ValueOf(path), point) << "entered again";
    EXPECT_EQ(snapshot.X(), 20);
    EXPECT_EQ(snapshot.PointIndex(), 2);

    // Projects of files before "1.00.0022" mark the identifier used.
    FProject.FFileVer = QStringLiteral("1.00.0021");
    TCaDigitizerPoint* old = FShape->Point(0);
    TCaDigitizerPointMemenTo again;
    // This point was added before the version was set back, so the check is about marking by the
    // snapshot, not by AddPoint.
    again.MemenTo(old);
    EXPECT_TRUE(FProject.IDUsed(old->GetIDValue()));
    EXPECT_EQ(again.ShapeIDPath(), FShape->GetIDPath());

    // Without a shape above it, a point records its own path and no shape's.
    TCaDigitizerPointList loose;
    loose.AddPoint(4, 5, nullptr);
    TCaDigitizerPointMemenTo alone;
    alone.MemenTo(loose.GetPoint(0));
    EXPECT_EQ(alone.IDPath(), dynamic_cast<TCaDigitizerPoint*>(loose.GetPoint(0))->GetIDPath());
    EXPECT_EQ(alone.ShapeIDPath(), "");
}

TEST_F(DigitizerPointTest, PointElementRoundTripsWithTheIdentifierFirst)
{
    // The same text serves as input and as expected output, so attribute order, number format and
    // the three trailing values must all survive.
    const QString text = QStringLiteral(
        "<Point ID=\"7\" PointType=\"TCaDigitizerPoint\" X=\"12.5\" Y=\"-3\" ARC=\"F\" DPP=\"5\" SN=\"50\" PAS=\"0\"></Point>");
    Fill(0);
    ReadInto(List(), QStringLiteral("PointList"), QStringLiteral("<PointList ID=\"40\">") + text + QStringLiteral("</PointList>"));
    ASSERT_EQ(List()->Count(), 1);
    TCaDigitizerPoint* point = FShape->Point(0);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetIDValue(), 7u);
    // The identifiers 7 and 40 come from the text and replace those drawn when the objects were
    // made. The index must follow, or the new path would find nothing.
    EXPECT_EQ(Index().ValueOf(point->GetIDPath()), point);
    EXPECT_EQ(WrittenText(point, QStringLiteral("Point")), text);
    EXPECT_EQ(List()->GetIDValue(), 40u);
    const QString listText = WrittenText(List(), QStringLiteral("PointList"));
    EXPECT_EQ(listText, QStringLiteral("<PointList ID=\"40\">") + text + QStringLiteral("</PointList>"));
    // Reading what was written writes the same bytes again.
    auto other = NewShape();
    // The second shape takes the same identifiers, 40 and 7, while the first still holds them.
    ReadInto(other->Points(), QStringLiteral("PointList"), listText);
    EXPECT_EQ(WrittenText(other->Points(), QStringLiteral("PointList")), listText);
}

TEST_F(DigitizerPointTest, ReadingMakesDigitizerPointsOfEveryElement)
{
    Fill(0);
    ReadInto(List(), QStringLiteral("PointList"),
             QStringLiteral("<PointList ID=\"41\">"
                            "<Point ID=\"11\" PointType=\"TCaComplexPoint\" X=\"1\" Y=\"1\" ARC=\"F\" DPP=\"5\" SN=\"50\" PAS=\"0\"></Point>"
                            "<Point ID=\"12\" PointType=\"TCaHostPoint\" X=\"2\" Y=\"2\" ARC=\"F\" DPP=\"5\" SN=\"50\" PAS=\"0\"></Point>"
                            "<Point ID=\"13\" PointType=\"TNoSuchPoint\" X=\"3\" Y=\"3\"></Point>"
                            "<Point ID=\"14\" X=\"4\" Y=\"4\" ARC=\"F\" DPP=\"5\" SN=\"50\" PAS=\"0\"></Point>"
                            "<Point X=\"5\" Y=\"5\"></Point>"
                            "</PointList>"));
    ASSERT_EQ(List()->Count(), 5);
    // Of the classes named in the text only TCaHostPoint is kept. TCaComplexPoint, an unknown name
    // and a missing PointType all give a TCaDigitizerPoint.
    const char* classes[] = {"TCaDigitizerPoint", "TCaHostPoint", "TCaDigitizerPoint", "TCaDigitizerPoint", "TCaDigitizerPoint"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(List()->GetPoint(i)->ClassName(), classes[i]) << i;
    // A point stops reading at the first attribute it cannot read: without "ID" it reads nothing.
    EXPECT_EQ(FShape->Point(2)->GetX(), 3);
    EXPECT_EQ(FShape->Point(4)->GetX(), 0);
    // Reading appends with Add, so the shape heard of the run's ends.
    EXPECT_EQ(FShape->Refreshes, 5);
    // Five points mean five refreshes. Add reports from the fourth point on, so only the fourth
    // and fifth leave a change, which makes two.
    EXPECT_EQ(FShape->Changes.size(), 2u);
}

TEST_F(DigitizerPointTest, UndoRestoresOntoThePointsThatStillExist)
{
    Fill(0);
    List()->AddPoint(0, 0, nullptr);
    // The middle point has a class of its own, so restoring it must bring back the class as well
    // as the values.
    List()->AddPoint(10, 0, TCaHostPoint::StaticClass());
    List()->AddPoint(20, 5, nullptr);
    TCaDigitizerPoint* first = FShape->Point(0);
    TCaDigitizerPoint* last = FShape->Point(2);
    // Identifier and path are copied as values, since this point is about to be deleted. The other
    // two are remembered by address because they must survive.
    const quint32 middleID = FShape->Point(1)->GetIDValue();
    const QString middlePath = FShape->Point(1)->GetIDPath();
    ASSERT_EQ(FShape->Point(1)->ClassName(), "TCaHostPoint");

    TCaDigitizerShapeDataMemenTo snapshot;
    snapshot.MemenTo(FShape->Data());
    // Two kinds of change are undone together: a moved point that still exists and a point that is
    // gone.
    first->SetX(-1);
    List()->Delete(1);
    ASSERT_EQ(List()->Count(), 2);

    snapshot.RestoreTo(FShape->Data());
    ASSERT_EQ(List()->Count(), 3);
    // The surviving points must be the same objects, not equal copies, so that pointers to them
    // stay good.
    EXPECT_EQ(FShape->Point(0), first);
    EXPECT_EQ(FShape->Point(2), last);
    EXPECT_EQ(first->GetX(), 0);
    TCaDigitizerPoint* middle = FShape->Point(1);
    EXPECT_EQ(middle->ClassName(), "TCaHostPoint");
    EXPECT_EQ(middle->GetIDValue(), middleID);
    EXPECT_EQ(middle->GetX(), 10);
    // The middle point is a new object under its old identifier, and so the old path leads to it.
    EXPECT_EQ(Index().ValueOf(middlePath), middle);

    // After an addition the surplus point goes, with the notices of a deletion.
    List()->AddPoint(30, 9, nullptr);
    // Read before the restore, which destroys this point.
    const QString surplus = FShape->Point(3)->GetIDPath();
    FShape->ResetNotices();
    snapshot.RestoreTo(FShape->Data());
    EXPECT_EQ(List()->Count(), 3);
    EXPECT_EQ(FShape->Point(0), first);
    EXPECT_EQ(FShape->Point(1), middle);
    EXPECT_EQ(FShape->Point(2), last);
    EXPECT_EQ(Index().ValueOf(surplus), nullptr);
    ASSERT_FALSE(FShape->Changes.empty());
    // Only the last notice is checked, so the test does not fix what else the restore reports
    // before it.
    EXPECT_EQ(FShape->Changes.back().Operator, optDel);
}

TEST_F(DigitizerPointTest, UndoPutsReorderedPointsBackInTheirOrder)
{
    Fill(3);
    // Holds addresses, since all three points survive and the order of the objects themselves is
    // compared.
    std::vector<TCaPoint*> before{List()->GetPoint(0), List()->GetPoint(1), List()->GetPoint(2)};
    TCaDigitizerPointListMemenTo snapshot;
    snapshot.MemenTo(List());
    // From points 0, 1, 2 the move gives 1, 2, 0 and the insertion 1, new, 2, 0. The restore must
    // drop the new point and sort the others back to 0, 1, 2.
    List()->Move(0, 2);
    List()->InsertPoint(1, 7, 7, nullptr);
    snapshot.RestoreTo(List());
    ASSERT_EQ(List()->Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(List()->GetPoint(i), before[size_t(i)]) << i;
}

} // namespace
