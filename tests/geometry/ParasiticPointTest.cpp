/*
 * Checks how points of a guest shape ride on the segments of a host shape and survive edits on
 * either side. Attach puts a point into the guest's list, registers it in the host's Parasitic()
 * list and gives it two neighbouring host points, from which its fraction along the segment
 * follows. The tests then move, insert, remove, drag, write, read or restore points and compare
 * positions, neighbours and list contents. The link crosses two shapes, so either side can lose
 * its partner, and the last two tests cover a point freed without a word to the other side.
 */
#include "DigitizerTestSupport.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// A host shape and a parasitic shape on one page of a project.
class ParasiticPointTest : public TDigitizerPageTest {
protected:
    // The base fixture comes first, since the page and project that the tests use belong to it.
    // GoogleTest builds a new fixture for each test, so both shapes start without points.
    void SetUp() override
    {
        TDigitizerPageTest::SetUp();
        FHost = NewShape();
        FGuest = NewShape();
    }
    // Appends to the points already there, so a second call lengthens the host: after two points,
    // Host({{20, 0}}) adds index 2.
    void Host(std::initializer_list<TGPointF> APoints)
    {
        for (const TGPointF& p : APoints)
            FHost->GetPointList()->AddPoint(p.x, p.y, nullptr);
    }
    // A parasitic point of the guest at (X, Y) on the host segment from index k to k + 1.
    TCaParasiticPoint* Attach(double X, double Y, int k)
    {
        // AddPoint returns the index of the new point, which GetPoint turns back into the object.
        // The host needs at least k + 2 points before this call.
        TCaPointList* list = FGuest->GetPointList();
        auto* point = dynamic_cast<TCaParasiticPoint*>(list->GetPoint(list->AddPoint(X, Y, TCaParasiticPoint::StaticClass())));
        // ASSERT_NE can't be used in a function that returns a value, so a wrong class is recorded
        // with EXPECT_NE.
        EXPECT_NE(point, nullptr);
        FHost->Parasitic().Add(point);
        point->SetFirstPoint(FHost->Point(k));
        point->SetSecondPoint(FHost->Point(k + 1));
        return point;
    }
    // Changes coordinates only; where attached points should follow, the test calls AfterHostMoved
    // itself.
    static void Place(TCaPoint* APoint, double X, double Y)
    {
        APoint->SetX(X);
        APoint->SetY(Y);
    }
    static void ExpectAt(const TCaPoint* APoint, double X, double Y)
    {
        EXPECT_NEAR(APoint->GetX(), X, 1e-9);
        EXPECT_NEAR(APoint->GetY(), Y, 1e-9);
    }

    TTestDigitizerShape* FHost = nullptr;
    TTestDigitizerShape* FGuest = nullptr;
};

TEST_F(ParasiticPointTest, KeepsItsFractionWhenTheHostMoves)
{
    Host({{0, 0}, {10, 0}});
    TCaParasiticPoint* p = Attach(3, 0, 0);
    // 3 of the 10 units from the first host point give 0.3. Later moves keep this number and
    // recompute the coordinates from it.
    EXPECT_NEAR(p->GetPointPosition(), 0.3, 1e-12);
    EXPECT_TRUE(p->GetPositionSetted());
    EXPECT_EQ(p->GetFirstPointIdPath(), FHost->Point(0)->GetIDPath());
    EXPECT_EQ(p->GetHostShape(), FHost);
    EXPECT_TRUE(FHost->Point(0)->GetIsHostPoint());
    EXPECT_EQ(FHost->DuctChanges, 1);

    // 0.3 of the new length 20 puts the point at x = 6. Once the segment turns to run from (0, 0)
    // to (0, 20), the same fraction gives (0, 6).
    FHost->Point(1)->SetX(20);   // the segment is 20 long now
    FHost->Parasitic().AfterHostPointMoved(FHost->Point(1));
    ExpectAt(p, 6, 0);
    Place(FHost->Point(1), 0, 20);
    FHost->Parasitic().AfterHostMoved();
    ExpectAt(p, 0, 6);
    EXPECT_NEAR(p->GetRotateAngle(), VectorAngle(1, 0, 0, 20), 1e-12);

    // On the second host point: 1; host points and point at one place: -1, applied onto the second.
    Host({});
    TCaParasiticPoint* end = Attach(0, 20, 0);
    EXPECT_EQ(end->GetPointPosition(), 1);
    // With both host points at (0, 0) the segment has no length to divide by, so no fraction
    // exists and -1 stands for that state.
    Place(FHost->Point(1), 0, 0);
    TCaParasiticPoint* same = Attach(0, 0, 0);
    EXPECT_EQ(same->GetPointPosition(), -1);
    Place(FHost->Point(1), 4, 4);
    Place(FHost->Point(0), 4, 4);
    FHost->Parasitic().AfterHostMoved();
    ExpectAt(same, 4, 4);
}

TEST_F(ParasiticPointTest, InsertedHostPointTakesTheNearerHalf)
{
    Host({{0, 0}, {10, 0}});
    TCaParasiticPoint* tie = Attach(5, 0, 0);
    TCaParasiticPoint* right = Attach(8, 0, 0);
    // The new point takes index 1 and the old end moves to index 2. The attached points are sorted
    // onto the two halves by the AfterHostPointInsert call.
    FHost->GetPointList()->InsertPoint(1, 5, 5, nullptr);
    TCaDigitizerPoint* m = FHost->Point(1);
    FHost->Parasitic().AfterHostPointInsert(m);
    EXPECT_EQ(tie->GetFirstPoint(), FHost->Point(0));   // a tie goes to the first half
    EXPECT_EQ(tie->GetSecondPoint(), m);
    // (5, 0) is equally far from both halves, and its foot on the half from (0, 0) to (5, 5) is
    // (2.5, 2.5). For (8, 0) the second half is nearer, about 1.41 against 5.66, with the foot at
    // (9, 1).
    ExpectAt(tie, 2.5, 2.5);
    EXPECT_EQ(right->GetFirstPoint(), m);
    EXPECT_EQ(right->GetSecondPoint(), FHost->Point(2));
    ExpectAt(right, 9, 1);
}

TEST_F(ParasiticPointTest, RemovingHostPointsMovesOrDeletesTheAttachedPoints)
{
    Host({{0, 0}, {10, 0}, {20, 10}});
    TCaParasiticPoint* inner = Attach(15, 5, 1);
    // Kept as pointers because the removal shifts the indexes: c is index 2 now and index 1
    // afterwards.
    TCaDigitizerPoint* a = FHost->Point(0);
    TCaDigitizerPoint* c = FHost->Point(2);
    FHost->RemovePoint(FHost->Point(1));
    EXPECT_EQ(inner->GetFirstPoint(), a);
    EXPECT_EQ(inner->GetSecondPoint(), c);
    // On the merged segment from (0, 0) to (20, 10) the fraction is (15 * 20 + 5 * 10) / 500 =
    // 0.7, hence (14, 7).
    ExpectAt(inner, 14, 7);   // its nearest point on the merged segment

    // Removing the host's first point deletes the point on the end segment from its shape,
    // and the page hears of the shape left without points.
    FHost->RemovePoint(a);
    EXPECT_EQ(FGuest->GetPointList()->Count(), 0);
    EXPECT_EQ(FHost->Parasitic().Count(), 0);
    ASSERT_EQ(FPage->AfterDeletePoint.size(), 1u);
    EXPECT_EQ(FPage->AfterDeletePoint[0], FGuest);
    EXPECT_EQ(FHost->GetPointList()->Count(), 1);
}

TEST_F(ParasiticPointTest, DraggingPassesOntoTheNextSegmentOrStopsAtTheEnd)
{
    Host({{0, 0}, {10, 0}, {20, 0}});
    TCaParasiticPoint* p = Attach(5, 0, 0);
    // The arguments are an offset. The target (15, 3) lies past the segment's end, so the point
    // halts at (10, 0) and is handed to the next segment at fraction 0; the rest of the drag is
    // dropped.
    p->MovePoint(10, 3);
    ExpectAt(p, 10, 0);
    EXPECT_EQ(p->GetFirstPoint(), FHost->Point(1));
    EXPECT_EQ(p->GetSecondPoint(), FHost->Point(2));
    EXPECT_EQ(p->GetPointPosition(), 0);
    p->MovePoint(4, 0);
    ExpectAt(p, 14, 0);
    p->MovePoint(30, 0);   // the last host point: it stays on the segment
    ExpectAt(p, 20, 0);
    EXPECT_EQ(p->GetSecondPoint(), FHost->Point(2));
    EXPECT_EQ(p->GetPointPosition(), 1);
    // 20 - 25 would be -5, but one call passes at most onto the neighbouring segment: the point
    // halts at (10, 0), which is fraction 1 of the first segment.
    p->MovePoint(-25, 0);   // back past the first host point of the segment
    EXPECT_EQ(p->GetFirstPoint(), FHost->Point(0));
    EXPECT_EQ(p->GetSecondPoint(), FHost->Point(1));
    EXPECT_EQ(p->GetPointPosition(), 1);

    // Unattached, it moves freely.
    auto* loose = dynamic_cast<TCaParasiticPoint*>(FGuest->GetPointList()->GetPoint(
        FGuest->GetPointList()->AddPoint(1, 1, TCaParasiticPoint::StaticClass())));
    loose->MovePoint(2, 3);
    ExpectAt(loose, 3, 4);
}

TEST_F(ParasiticPointTest, PointElementRoundTripsAndEveryAttributeIsRequired)
{
    Host({{0, 0}, {10, 0}});
    Attach(3, 0, 0);
    // FP and SP hold the ID paths of the host points, so the text refers to the host without
    // containing its points.
    const QString text = WrittenText(FGuest->Points(), QStringLiteral("PointList"));
    EXPECT_TRUE(text.contains(QStringLiteral("PointType=\"TCaParasiticPoint\" X=\"3\" Y=\"0\" ARC=\"F\" DPP=\"5\" SN=\"50\" PAS=\"0\" FP=\"") +
                              FHost->Point(0)->GetIDPath() + QStringLiteral("\" SP=\"") + FHost->Point(1)->GetIDPath() +
                              QStringLiteral("\" PPO=\"0.3\" POS=\"T\"></Point>")))
        << qPrintable(text);
    TTestDigitizerShape* copy = NewShape();
    ReadInto(copy->Points(), QStringLiteral("PointList"), text);
    EXPECT_EQ(WrittenText(copy->Points(), QStringLiteral("PointList")), text);
    // The cast succeeds only if the reader created the class named in PointType.
    auto* read = dynamic_cast<TCaParasiticPoint*>(copy->Point(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetSecondPoint(), FHost->Point(1));   // resolved by path on first use

    // Each attribute is removed alone from the good text. The leading space and the equals sign in
    // the pattern make it match the whole name, and a fresh shape keeps one failed read from
    // affecting the next.
    const char* names[] = {"ID", "X", "Y", "ARC", "DPP", "SN", "PAS", "FP", "SP", "PPO", "POS"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        QString damaged = text;
        damaged.remove(QRegularExpression(QStringLiteral(" %1=\"[^\"]*\"").arg(QLatin1String(name))));
        TTestDigitizerShape* target = NewShape();
        EXPECT_THROW(ReadInto(target->Points(), QStringLiteral("PointList"), damaged), EXMLError);
    }
    // Here the attribute is present but its value x1 is no number, which must fail just like a
    // missing one.
    for (const char* name : {"ID", "X", "SN", "PPO"}) {
        SCOPED_TRACE(name);
        QString damaged = text;
        damaged.replace(QRegularExpression(QStringLiteral(" %1=\"[^\"]*\"").arg(QLatin1String(name))),
                        QStringLiteral(" %1=\"x1\"").arg(QLatin1String(name)));
        TTestDigitizerShape* target = NewShape();
        EXPECT_THROW(ReadInto(target->Points(), QStringLiteral("PointList"), damaged), EXMLError);
    }
}

TEST_F(ParasiticPointTest, ListHoldsEachPointOnceAndPathsUntilFirstUse)
{
    Host({{0, 0}, {10, 0}});
    TCaParasiticPoint* p = Attach(3, 0, 0);
    // A repeated Add changes neither the count nor DuctChanges, so the host isn't told twice about
    // one point.
    EXPECT_EQ(FHost->Parasitic().Add(p), 0);
    EXPECT_EQ(FHost->Parasitic().Count(), 1);
    EXPECT_EQ(FHost->DuctChanges, 1);

    TCaParasiticPointList copy;
    copy.SetOwner(FHost);
    EXPECT_EQ(copy.GetIDValue(), 0u);   // the list takes no identifier
    copy.Assign(&FHost->Parasitic());
    // Assign takes over paths rather than pointers; GetItem below looks the point up and thereby
    // empties the pending list.
    EXPECT_EQ(copy.PendingPaths(), QStringList{p->GetIDPath()});
    copy.AddPointIdPath(p->GetIDPath());
    EXPECT_EQ(copy.Count(), 1);   // the pending path counts
    EXPECT_EQ(copy.GetItem(0), p);
    EXPECT_TRUE(copy.PendingPaths().isEmpty());

    // A snapshot keeps paths, and a restore leaves them pending.
    TCaParasiticPointListMemenTo snapshot;
    snapshot.MemenTo(&FHost->Parasitic());
    FHost->Parasitic().ClearParasiticRelation(p);
    EXPECT_EQ(FHost->Parasitic().Count(), 0);
    snapshot.RestoreTo(&FHost->Parasitic());
    // Checked before the calls that need the actual point, because GetItem resolves pending paths.
    EXPECT_EQ(FHost->Parasitic().PendingPaths().size(), 1);
    EXPECT_TRUE(FHost->Parasitic().IsHostPoint(FHost->Point(1)));
    EXPECT_EQ(FHost->Parasitic().GetItem(0), p);
}

TEST_F(ParasiticPointTest, HostUndoNeverLeavesAPointFollowingAFreedHostPoint)
{
    Host({{0, 0}, {10, 0}});
    TCaDigitizerShapeDataMemenTo twoPoints;
    // Taken while the host has two points, so restoring it later drops the third one added below.
    twoPoints.MemenTo(FHost->Data());
    Host({{20, 0}});
    TCaParasiticPoint* p = Attach(15, 0, 1);

    twoPoints.RestoreTo(FHost->Data());   // frees the third host point without telling p
    ASSERT_EQ(FHost->GetPointList()->Count(), 2);
    // The move makes the list revisit p, whose second host point is gone. p must report null
    // instead of a stale pointer and keep its coordinates.
    FHost->MoveHost(5, 5);
    EXPECT_EQ(p->GetSecondPoint(), nullptr);
    ExpectAt(p, 15, 0);   // no host segment any more: it stays
    EXPECT_EQ(p->GetRotateAngle(), 0);

    // An undo that brings the host point back under its old path lets p follow it again.
    Host({{20, 0}});
    TCaDigitizerShapeDataMemenTo threePoints;
    threePoints.MemenTo(FHost->Data());
    // Copied as a string, because the point object doesn't outlive the Delete below.
    const QString thirdPath = FHost->Point(2)->GetIDPath();
    p->SetSecondPoint(FHost->Point(2));
    p->SetFirstPoint(FHost->Point(1));
    FHost->GetPointList()->Delete(2);
    threePoints.RestoreTo(FHost->Data());
    EXPECT_EQ(p->GetSecondPointIdPath(), thirdPath);
    EXPECT_EQ(p->GetSecondPoint(), FHost->Point(2));
    FHost->MoveHost(0, 10);
    // Looked up after the restore, as the list contents were rebuilt. The expected place is
    // computed from the fraction p reports now.
    const TCaPoint* b = FHost->Point(1);
    const TCaPoint* c = FHost->Point(2);
    const double f = p->GetPointPosition();
    ExpectAt(p, b->GetX() + f * (c->GetX() - b->GetX()), b->GetY() + f * (c->GetY() - b->GetY()));
}

TEST_F(ParasiticPointTest, HostListDropsAPointFreedByItsOwnShapesUndo)
{
    Host({{0, 0}, {10, 0}});
    TCaDigitizerShapeDataMemenTo empty;
    empty.MemenTo(FGuest->Data());
    TCaParasiticPoint* p = Attach(3, 0, 0);
    // Saved now because p dangles after the restore; from there on only the path may be used.
    const QString path = p->GetIDPath();
    ASSERT_EQ(FHost->Parasitic().Count(), 1);
    empty.RestoreTo(FGuest->Data());   // frees p without telling the host
    FHost->MoveHost(1, 1);
    EXPECT_EQ(FHost->Parasitic().Count(), 0);
    EXPECT_FALSE(FHost->Parasitic().IsHostPoint(FHost->Point(0)));
    EXPECT_EQ(FProject.FindItemByIDPath(path), nullptr);
}

} // namespace
