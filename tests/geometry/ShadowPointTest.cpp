/*
 * Checks a point list that rebuilds its points from a template list. CreatePointList takes each
 * template point through the restore matrix, which cancels what the template did to itself, and
 * then through the list's own transform matrix. Notices about the template's moves, turns and
 * mirrors go into the restore matrix, while Translate and the list's own turns go into the other.
 * A rebuild discards the present points, so a change lasts only if it is in the template or in one
 * of the matrices. The centre is kept apart from both.
 */
#include "DigitizerTestSupport.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/geometry/unCaShadowPoint.h"
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <functional>
#include <numbers>
#include <vector>

namespace {

struct TXYClass {
    double X, Y;
    QString Class;
    // Compares the doubles exactly, which suits moves and mirrors on these whole numbers; results
    // of turns go through ExpectNearPoints instead.
    bool operator==(const TXYClass&) const = default;
};

std::vector<TXYClass> PointsOf(const TCaPointList& AList)
{
    std::vector<TXYClass> result;
    for (int i = 0; i < AList.Count(); ++i)
        result.push_back({AList.GetPoint(i)->GetX(), AList.GetPoint(i)->GetY(), AList.GetPoint(i)->ClassName()});
    return result;
}

void ExpectNearPoints(const TCaPointList& A, const TCaPointList& B)
{
    ASSERT_EQ(A.Count(), B.Count());
    for (int i = 0; i < A.Count(); ++i) {
        EXPECT_NEAR(A.GetPoint(i)->GetX(), B.GetPoint(i)->GetX(), 1e-9) << "point " << i;
        EXPECT_NEAR(A.GetPoint(i)->GetY(), B.GetPoint(i)->GetY(), 1e-9) << "point " << i;
    }
}

// A template shape on a page with three vertices, one a host point, and a shadow list of it
// on the same page.
class ShadowPointTest : public TDigitizerPageTest {
protected:
    void SetUp() override
    {
        TDigitizerPageTest::SetUp();
        FShadow.SetOwner(FPage);
        FTemplate = NewShape<TTestTemplateShape>();
        Template()->AddPoint(0, 0, TCaDigitizerPoint::StaticClass());
        Template()->AddPoint(10, 0, TCaHostPoint::StaticClass());
        Template()->AddPoint(10, 20, TCaDigitizerPoint::StaticClass());
        FShadow.SetTempletePointList(Template());
        // Links the shadow after the template's points are in, so none of those additions is
        // relayed and FShadow starts each test empty.
        FTemplate->Shadows.push_back(&FShadow);
    }
    TCaDigitizerPointList* Template() const { return FTemplate->Points(); }
    // The shadow's points after a rebuild.
    std::vector<TXYClass> Rebuilt()
    {
        FShadow.CreatePointList();
        return PointsOf(FShadow);
    }
    static std::vector<TXYClass> Shifted(std::vector<TXYClass> APoints, double DX, double DY)
    {
        for (TXYClass& p : APoints) {
            p.X += DX;
            p.Y += DY;
        }
        return APoints;
    }

    TTestTemplateShape* FTemplate = nullptr;
    TCaShadowPointList FShadow;
};

TEST_F(ShadowPointTest, ARebuildCopiesTheTemplateThroughBothTransforms)
{
    const std::vector<TXYClass> outline = PointsOf(*Template());
    ASSERT_EQ(outline[1].Class, QStringLiteral("TCaHostPoint"));
    // With both matrices at identity the copy is exact and keeps the class of each template point,
    // unlike AddPoint on the shadow itself.
    EXPECT_EQ(Rebuilt(), outline);
    for (int i = 0; i < FShadow.Count(); ++i)
        EXPECT_EQ(FShadow.GetPoint(i)->GetOwner(), &FShadow);

    FShadow.Translate(10, 0);
    EXPECT_EQ(PointsOf(FShadow), outline);   // the caller moves the points
    EXPECT_EQ(Rebuilt(), Shifted(outline, 10, 0));

    // A second rebuild replaces the points rather than adding to them.
    EXPECT_EQ(Rebuilt(), Shifted(outline, 10, 0));
}

TEST_F(ShadowPointTest, TheTemplatesOwnMovesTurnsAndMirrorsAreCancelled)
{
    // Notice tells the shadow of a change and TemplateChange makes the same change in the
    // template; the pair must cancel out.
    struct TCase {
        const char* Name;
        std::function<void(TCaShadowPointList&)> Notice;
        std::function<void(TCaPointList&)> TemplateChange;
    };
    const TCase cases[] = {
        {"move", [](TCaShadowPointList& s) { s.NotifyShadowShapeMasterShapeMove(5, 5); },
         [](TCaPointList& t) { t.MovePoints(5, 5); }},
        {"turn", [](TCaShadowPointList& s) { s.NotifyShadowShapeRotateSelf(3, -4, 0.7); },
         [](TCaPointList& t) { t.RotateByPoint(3, -4, 0.7, 0, 0); }},
        {"mirror about y = 6", [](TCaShadowPointList& s) { s.NotifyShadowShapeMasterShapeRotateVer(6); },
         [](TCaPointList& t) { t.RotateVertically(6); }},
        {"mirror about x = -2", [](TCaShadowPointList& s) { s.NotifyShadowShapeMasterShapeRotateHor(-2); },
         [](TCaPointList& t) { t.RotateHorizontally(-2); }},
    };
    FShadow.Translate(30, 40);
    const std::vector<TXYClass> before = Rebuilt();
    TCaShadowPointList expected;
    expected.Assign(&FShadow);
    // The template is not reset between cases, so the restore matrix has to undo a growing chain,
    // latest change first. In the first case (10, 20) moves to (15, 25), is brought back to (10,
    // 20) and is then shifted to (40, 60).
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Notice(FShadow);
        EXPECT_EQ(PointsOf(FShadow), before);   // no rebuild of its own
        c.TemplateChange(*Template());
        FShadow.CreatePointList();
        ExpectNearPoints(FShadow, expected);
    }
}

TEST_F(ShadowPointTest, OwnTurnsAndMirrorsAreRecordedSelfMirrorsAreNot)
{
    const std::vector<TXYClass> outline = Rebuilt();

    FShadow.RotateSelfVertically();   // about y = 10, the middle of the extent
    // The extent runs from y = 0 to 20, so y becomes 20 - y: (0, 0) goes to (0, 20) and (10, 20)
    // to (10, 0).
    EXPECT_EQ(PointsOf(FShadow), (std::vector<TXYClass>{{0, 20, "TCaDigitizerPoint"}, {10, 20, "TCaHostPoint"}, {10, 0, "TCaDigitizerPoint"}}));
    // The matrix stays at identity, so the next rebuild knows nothing of this mirror.
    EXPECT_EQ(FShadow.GetTransforms().Matrix, IdentityMatrix());
    FShadow.RotateSelfHorizontally();
    EXPECT_EQ(FShadow.GetPoint(0)->GetX(), 10);
    EXPECT_EQ(Rebuilt(), outline);   // the rebuild brings the template's outline back

    FShadow.RotateVertically(10);
    const std::vector<TXYClass> mirrored = PointsOf(FShadow);
    EXPECT_EQ(mirrored[0].Y, 20);
    EXPECT_EQ(Rebuilt(), mirrored);   // recorded: survives the rebuild
    FShadow.RotateHorizontally(5);
    const std::vector<TXYClass> both = PointsOf(FShadow);
    EXPECT_EQ(Rebuilt(), both);

    // RotateSelf goes through RotateByPoint, so the turn is recorded too.
    FShadow.RotateSelf(std::numbers::pi / 3);
    // Holds the points as turned in place, to set against those the rebuild derives from the
    // matrix; the sines involved call for the near comparison.
    TCaShadowPointList turned;
    turned.Assign(&FShadow);
    FShadow.CreatePointList();
    ExpectNearPoints(FShadow, turned);
}

TEST_F(ShadowPointTest, ATurnOfZeroChangesNothing)
{
    FShadow.NotifyShadowShapeRotateSelf(3, 4, 0);
    EXPECT_EQ(FShadow.GetRestoreTransforms().Matrix, IdentityMatrix());
    FShadow.NotifyShadowShapeRotateSelf(3, 4, 0.25);
    EXPECT_NE(FShadow.GetRestoreTransforms().Matrix, IdentityMatrix());
}

TEST_F(ShadowPointTest, TheTemplatesOutlineEditsShiftTheCentreAndRebuild)
{
    FShadow.SetCenterPoint(100, 200);
    FShadow.Translate(100, 200);
    Template()->AddPoint(0, 20, TCaDigitizerPoint::StaticClass());   // relayed: a rebuild
    // The shadow was empty until here, so four points show that the relayed notice rebuilt the
    // whole list. The new (0, 20) appears shifted by (100, 200).
    ASSERT_EQ(FShadow.Count(), 4);
    EXPECT_EQ(PointsOf(FShadow).back(), (TXYClass{100, 220, "TCaDigitizerPoint"}));

    FShadow.NotifyShadowShapeCenterOffSet(-1.5, 2);
    EXPECT_EQ(FShadow.GetCenterX(), 98.5);
    EXPECT_EQ(FShadow.GetCenterY(), 202);
    FShadow.MoveCenterPoint(1.5, -2);
    EXPECT_EQ(FShadow.GetCenterX(), 100);

    // Without a template, or with one that is no digitizer point list, nothing at all.
    TCaPointList plain;
    plain.AddPoint(1, 1, nullptr);
    // The cast gives both entries of the list one type. SetTempletePointList takes either value,
    // but the notices then leave centre and points as they were.
    for (TCaPointList* other : {static_cast<TCaPointList*>(nullptr), &plain}) {
        FShadow.SetTempletePointList(other);
        FShadow.NotifyShadowShapeCenterOffSet(5, 5);
        FShadow.NotifyShadowShapeRefreshPointList();
        EXPECT_EQ(FShadow.GetCenterX(), 100);
        EXPECT_EQ(FShadow.Count(), 4);
    }
}

TEST_F(ShadowPointTest, AFreedTemplateIsNeverFollowed)
{
    FShadow.CreatePointList();
    ASSERT_EQ(FShadow.GetTempletePointList(), Template());
    // With the link cleared, the template cannot tell the shadow of its end; the getter has to
    // find out by itself and answer null.
    FTemplate->Shadows.clear();
    TTestShapeList& shapes = FPage->Shapes();
    shapes.Delete(shapes.IndexOf(FTemplate));
    FTemplate = nullptr;
    EXPECT_EQ(FShadow.GetTempletePointList(), nullptr);
    FShadow.NotifyShadowShapeRefreshPointList();
    FShadow.NotifyShadowShapeCenterOffSet(1, 1);
    EXPECT_EQ(FShadow.Count(), 3);
    EXPECT_EQ(FShadow.GetCenterX(), 0);
}

TEST_F(ShadowPointTest, NewPointsAreShadowPoints)
{
    FShadow.AddPoint(1, 2, TCaDigitizerPoint::StaticClass());
    FShadow.InsertPoint(0, 3, 4, TCaHostPoint::StaticClass());
    // The class argument gives way to TCaShadowPoint, and InsertPoint at 0 puts the later point
    // first.
    EXPECT_EQ(PointsOf(FShadow), (std::vector<TXYClass>{{3, 4, "TCaShadowPoint"}, {1, 2, "TCaShadowPoint"}}));
    for (int i = 0; i < FShadow.Count(); ++i)
        EXPECT_EQ(FShadow.GetPoint(i)->GetOwner(), &FShadow);

    TCaPointFactory& factory = TCaPointFactory::GetInstance();
    EXPECT_EQ(factory.CreateCaPointByName(QStringLiteral("TCaShadowPoint"))->ClassName(), QStringLiteral("TCaShadowPoint"));
    EXPECT_EQ(factory.CreateCaPointMemenToByName(QStringLiteral("TCaShadowPoint"))->ClassName(),
              QStringLiteral("TCaShadowPointMemenTo"));
}

TEST_F(ShadowPointTest, AssignCopiesPointsAndMatricesNotTheCentre)
{
    FShadow.Translate(3, 4);
    FShadow.NotifyShadowShapeMasterShapeMove(1, 2);
    FShadow.SetCenterPoint(7, 8);
    FShadow.CreatePointList();

    TCaShadowPointList copy;
    copy.Assign(&FShadow);
    EXPECT_EQ(PointsOf(copy), PointsOf(FShadow));
    EXPECT_EQ(copy.GetTransforms().Matrix, FShadow.GetTransforms().Matrix);
    EXPECT_EQ(copy.GetRestoreTransforms().Matrix, FShadow.GetRestoreTransforms().Matrix);
    // A copy starts with no template and with its centre at zero, so it needs SetTempletePointList
    // before it can be rebuilt from one.
    EXPECT_EQ(copy.GetCenterX(), 0);
    EXPECT_EQ(copy.GetTempletePointList(), nullptr);

    // From a plain list: the points only.
    TCaShadowPointList other;
    other.Translate(9, 9);
    other.Assign(Template());
    EXPECT_EQ(other.Count(), 3);
    // A plain list has no matrices to give, so the receiver keeps the ones it had.
    EXPECT_EQ(other.GetTransforms().Matrix, TranslationMatrix(9, 9));
}

TEST_F(ShadowPointTest, TheElementKeepsCentreAndMatricesButNoPoints)
{
    FShadow.SetCenterPoint(12.5, -3);
    FShadow.Translate(10, 0);
    FShadow.NotifyShadowShapeMasterShapeRotateVer(2);
    FShadow.CreatePointList();
    const QString text = WrittenText(&FShadow);
    // The matrices are written row by row with the shift in the last row: MX moves x by 10. RX
    // turns y into 4 - y, the mirror about y = 2. Point identifiers vary, so only the text up to
    // the first one is compared.
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "<PointList CX=\"12.5\" CY=\"-3\" MX=\"1;0;0;0;1;0;10;0;1\" RX=\"1;0;0;0;-1;0;0;4;1\"><Point ID=")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("</Point></PointList>"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("<Point ")), 3);

    TCaShadowPointList back;
    // One point of its own shows whether reading adds to the list or clears it; neither may
    // happen.
    back.AddPoint(1, 1, nullptr);
    ReadInto(&back, QStringLiteral("PointList"), text);
    EXPECT_EQ(back.Count(), 1);   // the stored points are not read
    EXPECT_EQ(back.GetCenterX(), 12.5);
    EXPECT_EQ(back.GetCenterY(), -3);
    EXPECT_EQ(back.GetTransforms().Matrix, FShadow.GetTransforms().Matrix);
    EXPECT_EQ(back.GetRestoreTransforms().Matrix, FShadow.GetRestoreTransforms().Matrix);

    // Loaded, then rebuilt from the template: the same element again.
    TCaShadowPointList loaded;
    ReadInto(&loaded, QStringLiteral("PointList"), text);
    loaded.SetTempletePointList(Template());
    loaded.CreatePointList();
    EXPECT_EQ(PointsOf(loaded), PointsOf(FShadow));
    // A rebuild makes new points with new identifiers, so these are cut from both texts.
    EXPECT_EQ(WrittenText(&loaded).remove(QRegularExpression(QStringLiteral(" ID=\"\\d+\""))),
              QString(text).remove(QRegularExpression(QStringLiteral(" ID=\"\\d+\""))));
    TCaShadowPointList empty;
    ReadInto(&empty, QStringLiteral("PointList"), WrittenText(&back));
    // The text read into empty held one point, which reading skips, so back drops that point
    // before the two are compared.
    back.Clear();
    EXPECT_EQ(WrittenText(&empty), WrittenText(&back));
}

TEST_F(ShadowPointTest, MissingOrDamagedAttributesReadWithoutError)
{
    struct TCase {
        const char* Text;
        double CX, CY;
        TCaMatrix MX, RX;
    };
    const TCaMatrix I = IdentityMatrix();
    // An unreadable CX becomes 0 and leaves CY alone. A matrix needs nine fields: six give
    // identity, while nine with one bad field keep the others and put 0 in its place. Element
    // names match in either letter case.
    const TCase cases[] = {
        {"<PointList/>", 0, 0, I, I},
        {"<PointList CX=\"x\" CY=\"4\" RX=\"2;0;0;0;2;0;0;0;1\"/>", 0, 4, I, {2, 0, 0, 0, 2, 0, 0, 0, 1}},
        {"<PointList MX=\"1;0;0;0;1;0\"/>", 0, 0, I, I},
        {"<PointList MX=\"5;6;bad;0;1;0;0;0;1\" RX=\"1;0;0;0;1;0;3;3;1\"/>", 0, 0, {5, 6, 0, 0, 1, 0, 0, 0, 1}, TranslationMatrix(3, 3)},
        {"<pointlist CX=\"1\"><Point PointType=\"TCaPoint\"/><Other/></pointlist>", 1, 0, I, I},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TCaShadowPointList list;
        // A shift set beforehand shows that a missing MX resets the matrix instead of keeping the
        // old one.
        list.Translate(7, 7);
        ReadInto(&list, QStringLiteral("PointList"), QString::fromLatin1(c.Text));
        EXPECT_EQ(list.GetCenterX(), c.CX);
        EXPECT_EQ(list.GetCenterY(), c.CY);
        EXPECT_EQ(list.GetTransforms().Matrix, c.MX);
        EXPECT_EQ(list.GetRestoreTransforms().Matrix, c.RX);
        EXPECT_EQ(list.Count(), 0);
    }
}

} // namespace
