/*
 * Tests shadows, which are copies of a template shape placed elsewhere on a page and paired with a
 * section object held by the template's component. Most tests place shadows with CreateShadowShape
 * into the page list FShadows, then change, delete, copy, save or draw one side and check what
 * became of the other. The partners refer to each other by ID path, so several tests set or empty
 * those paths by hand to build or break a pair. The last test renders templates and shadows into a
 * bitmap and checks single pixels and ink counts.
 */
#include "ShadowTestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include <gtest/gtest.h>
#include <functional>
#include <set>

namespace {

using ShadowShapeTest = TShadowTest;

// The outline spans x 100 to 300 and y 100 to 200, so its centre is (200, 150). A shadow placed at
// (1000, 2000) is therefore the template shifted by (800, 1850), the offset that the outline
// checks use.
const std::initializer_list<TGPointF> kRun = {{100, 100}, {300, 100}, {300, 200}};

// The size check guards the indexing below, but a failed ASSERT leaves just this helper and the
// calling test carries on. The tolerance absorbs the rounding of turns.
void ExpectSamePoints(const std::vector<QPointF>& A, const std::vector<QPointF>& B)
{
    ASSERT_EQ(A.size(), B.size());
    for (size_t i = 0; i < A.size(); ++i) {
        EXPECT_NEAR(A[i].x(), B[i].x(), 1e-6) << i;
        EXPECT_NEAR(A[i].y(), B[i].y(), 1e-6) << i;
    }
}

TEST_F(ShadowShapeTest, APlacedShadowIsCentredOnThePointWithTheTemplatesOutline)
{
    auto [comp, templete] = AddTemplate(TCaShapeLine::StaticClass(), kRun);
    TCaShadowShape* shadow = CreateShadowShape(templete, FShadows, 1000, 2000);
    ASSERT_NE(shadow, nullptr);

    EXPECT_EQ(FShadows->GetShape(0), shadow);
    EXPECT_EQ(CenterOf(shadow), QPointF(1000, 2000));
    ExpectMovedOutline(templete, 800, 1850, shadow);
    EXPECT_EQ(shadow->GetGraphicClassType(), TCaShapeLine::StaticClass());
    // The two partners find each other, the component counts the shadow and follows the template.
    TCaShadowSectionShape* section = shadow->GetShadowSectionShape();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetShadowShape(), shadow);
    EXPECT_EQ(section->GetOwnerComponent(), static_cast<TObject*>(comp));
    // The count is that of the sections the component holds, one for each shadow placed from its
    // template.
    EXPECT_EQ(comp->GetShadowCount(), 1);
    EXPECT_EQ(comp->GetShadowShapeTemplet(), static_cast<TObject*>(templete));
    EXPECT_EQ(shadow->GetShadowShapeTemplet(), templete);
    // The graphic knows it draws a shadow of the component.
    EXPECT_EQ(shadow->GetComponentIdPath(), comp->GetIDPath());
    EXPECT_EQ(shadow->GetSectionShapeIdPath(), templete->GetSectionShapeIdPath());
    EXPECT_TRUE(shadow->ShapeGraphic()->IsShadowShape());
    EXPECT_EQ(shadow->GetDigitizerColor(), templete->GetDigitizerColor());

    // A shape of no component has nothing to copy for.
    TCaDigitizerShape* loose = NewShapeOf(nullptr, TCaShapeLine::StaticClass(), kRun);
    // Without an owner component there is nowhere to keep a section, so the result is null and the
    // page list stays at one shadow.
    EXPECT_EQ(CreateShadowShape(loose, FShadows, 0, 0), nullptr);
    EXPECT_EQ(FShadows->Count(), 1);
}

// Position changes of the template as a whole must not reach its shadows, in contrast to edits of
// single points, which the next test covers. The cases use a fresh template and shadow each, so no
// steps pile up between them.
TEST_F(ShadowShapeTest, TheTemplatesMovesTurnsAndMirrorsLeaveTheShadowWhereItIs)
{
    const struct {
        const char* Name;
        std::function<void(TCaDigitizerShape*)> Change;
    } cases[] = {
        {"move", [](TCaDigitizerShape* s) { (void)s->MoveShape(50, -70); }},
        {"turn about its centre", [](TCaDigitizerShape* s) { s->RotateSelf(0.5); }},
        {"turn about a point", [](TCaDigitizerShape* s) { s->RotateByPoint(10, 20, 1.2, 0, 0); }},
        {"mirror about its middle, vertically", [](TCaDigitizerShape* s) { s->RotateSelfVertically(); }},
        {"mirror about its middle, horizontally", [](TCaDigitizerShape* s) { s->RotateSelfHorizontally(); }},
        {"mirror about a horizontal line", [](TCaDigitizerShape* s) { s->RotateVertically(500); }},
        {"mirror about a vertical line", [](TCaDigitizerShape* s) { s->RotateHorizontally(-40); }},
        {"all of them", [](TCaDigitizerShape* s) {
             (void)s->MoveShape(5, 7);
             // Turns and mirrors do not commute, so this mixed case also depends on the order in
             // which the steps are cancelled, which the single steps above cannot show.
             s->RotateSelf(0.3);
             s->RotateVertically(80);
             s->RotateByPoint(0, 0, -0.7, 0, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TCaDigitizerShape* templete = AddTemplate(TCaShapeLine::StaticClass(), kRun).second;
        TCaShadowShape* shadow = CreateShadowShape(templete, FShadows, 1000, 2000);
        ASSERT_NE(shadow, nullptr);
        // Taken after placing and before the change, so it holds the position that both
        // comparisons below expect.
        const std::vector<QPointF> before = PointsOf(shadow);
        c.Change(templete);
        // Compared before the rebuild, because CreatePointList could otherwise hide an error in
        // how the shadow follows the live change.
        ExpectSamePoints(PointsOf(shadow), before);
        // The template's steps are cancelled on every rebuild too.
        shadow->CreatePointList();
        ExpectSamePoints(PointsOf(shadow), before);
    }
}

// The two shadows have different offsets from the template, (800, 1850) and (-700, 550), so an
// edit has to be carried over as a change and not as an absolute position.
TEST_F(ShadowShapeTest, OutlineEditsOfTheTemplateReachEveryShadow)
{
    TCaDigitizerShape* templete = AddTemplate(TCaShapeLine::StaticClass(), kRun).second;
    TCaShadowShape* near = CreateShadowShape(templete, FShadows, 1000, 2000);
    TCaShadowShape* far = CreateShadowShape(templete, FShadows, -500, 700);
    const std::vector<QPointF> nearBefore = PointsOf(near), farBefore = PointsOf(far);

    // One point moved by (dx, dy) moves the same point of each shadow by (dx, dy).
    ASSERT_TRUE(templete->MovePoint(1, 15, -25));
    // The template's corner goes from (300, 100) to (315, 75). In the near shadow (1100, 1950)
    // becomes (1115, 1925), and in the far one (-400, 650) becomes (-385, 625).
    for (auto [shadow, before] : {std::pair{near, nearBefore}, std::pair{far, farBefore}}) {
        const std::vector<QPointF> now = PointsOf(shadow);
        ASSERT_EQ(now.size(), 3u);
        EXPECT_NEAR(now[1].x(), before[1].x() + 15, 1e-6);
        EXPECT_NEAR(now[1].y(), before[1].y() - 25, 1e-6);
        // The other points stay, although the edit moves the centre of the template's outline from
        // (200, 150) to (207.5, 137.5). A shadow centred afresh on its place would shift them by
        // (-7.5, 12.5).
        for (int i : {0, 2}) {
            EXPECT_NEAR(now[size_t(i)].x(), before[size_t(i)].x(), 1e-6);
            EXPECT_NEAR(now[size_t(i)].y(), before[size_t(i)].y(), 1e-6);
        }
    }
    // Added and deleted points follow as well.
    (void)templete->AddPoint(400, 400, nullptr);
    // One shadow is checked after the addition, 3 + 1 = 4 points, and the other after the
    // deletion, 4 - 1 = 3.
    EXPECT_EQ(near->GetPointList()->Count(), 4);
    templete->DeletePoint(0);
    EXPECT_EQ(far->GetPointList()->Count(), 3);
    // Still the template's outline, moved as placed.
    ExpectMovedOutline(templete, 800, 1850, near);
    // A corner turned into an arc is rebuilt into every shadow.
    dynamic_cast<TCaDigitizerPoint*>(templete->GetPointList()->GetPoint(1))->SetIsArcPoint(true);
    for (TCaShadowShape* shadow : {near, far})
        EXPECT_TRUE(dynamic_cast<TCaDigitizerPoint*>(shadow->GetPointList()->GetPoint(1))->GetIsArcPoint());
}

// With a single point, moving the point is the same as moving the shadow, so it is allowed. With
// several points it would bend the outline away from the template, so MovePoint returns false and
// changes nothing.
TEST_F(ShadowShapeTest, OnlyAOnePointShadowMovesByItsPoint)
{
    TCaDigitizerShape* device = AddTemplate(TCaShapePoint::StaticClass(), {{500, 500}}).second;
    TCaShadowShape* single = CreateShadowShape(device, FShadows, 900, 900);
    EXPECT_TRUE(single->MovePoint(0, 10, 20));
    EXPECT_EQ(PointsOf(single), std::vector<QPointF>{QPointF(910, 920)});
    // The rebuild takes the points from the template again, so a shift kept just in the point
    // itself would be lost here.
    single->CreatePointList();
    EXPECT_EQ(PointsOf(single), std::vector<QPointF>{QPointF(910, 920)});
    // The template moving along leaves it there.
    (void)device->MoveShape(100, 100);
    // The device now stands at (600, 600), yet the rebuilt shadow has to stay at (910, 920): the
    // template's own move is cancelled and the shadow's is kept.
    single->CreatePointList();
    EXPECT_EQ(PointsOf(single), std::vector<QPointF>{QPointF(910, 920)});

    TCaDigitizerShape* run = AddTemplate(TCaShapeLine::StaticClass(), kRun).second;
    TCaShadowShape* several = CreateShadowShape(run, FShadows, 0, 0);
    const std::vector<QPointF> before = PointsOf(several);
    EXPECT_FALSE(several->MovePoint(0, 10, 20));
    EXPECT_EQ(PointsOf(several), before);
}

// Lays shadows out on a grid over an area and checks the number placed, the component's count and
// the exact centres.
TEST_F(ShadowShapeTest, AnAreasEvenlySpacedPointsEachGetAShadow)
{
    auto [comp, device] = AddTemplate(TCaShapePoint::StaticClass(), {{5000, 5000}});
    auto [areaComp, square] = AddTemplate(TCaShapeArea::StaticClass(), {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    // The edges of the square belong to the grid: 0 to 100 in steps of 10 gives 11 values each
    // way, so 11 * 11 = 121 points.
    std::set<std::pair<double, double>> lattice;
    for (int x = 0; x <= 100; x += 10)
        for (int y = 0; y <= 100; y += 10)
            lattice.insert({x, y});

    // Copies of a device, and of the area itself, laid out over the area.
    for (auto [master, owner] : {std::pair{device, comp}, std::pair{square, areaComp}}) {
        // Empties the page list so that the counts below belong to this round alone. In the second
        // round the square is both the template and the area that gives the points.
        FShadows->Clear();
        EXPECT_EQ(DisposeShadowShapeDistance(master, square, FShadows, 10, 10), 121);
        EXPECT_EQ(FShadows->Count(), 121);
        EXPECT_EQ(owner->GetShadowCount(), 121);
        // A set drops duplicates, so two shadows on one point would leave it short of the 121 grid
        // points even though the count is right.
        std::set<std::pair<double, double>> centres;
        for (int i = 0; i < FShadows->Count(); ++i) {
            const QPointF c = CenterOf(FShadows->GetShadowShape(i));
            centres.insert({c.x(), c.y()});
        }
        EXPECT_EQ(centres, lattice);
    }

    // Steps the area refuses, or a shape that is no area, place nothing.
    EXPECT_EQ(DisposeShadowShapeDistance(device, square, FShadows, 0, 10), -1);
    EXPECT_EQ(DisposeShadowShapeDistance(device, device, FShadows, 10, 10), -1);
    // The 121 shadows are those of the second round: a refused call returns -1 and neither adds to
    // the list nor clears it.
    EXPECT_EQ(FShadows->Count(), 121);
}

// Takes pairs apart from three sides in turn: the page list, the component's section list and the
// template itself. The number left goes from 4 to 3, then to 2, then to 0.
TEST_F(ShadowShapeTest, DeletingEitherPartnerDeletesTheOther)
{
    auto [comp, templete] = AddTemplate(TCaShapeLine::StaticClass(), kRun);
    std::vector<TCaShadowShape*> shadows;
    for (int i = 0; i < 4; ++i)
        shadows.push_back(CreateShadowShape(templete, FShadows, 1000.0 * i, 0));
    ASSERT_EQ(comp->GetShadowCount(), 4);

    // The shadow from the page: its section leaves the component.
    const QString first = shadows[0]->GetShadowSectionShape()->GetID();
    // The section's ID was read beforehand, since the removal deletes both the shadow and the
    // section it would be read from.
    EXPECT_EQ(FShadows->Remove(shadows[0]), 0);
    EXPECT_EQ(comp->GetShadowCount(), 3);
    EXPECT_FALSE(IDsOf(*comp->Shadows).contains(first));
    // The section from the component: its shadow leaves the page.
    EXPECT_EQ(comp->Shadows->Remove(shadows[1]->GetShadowSectionShape()), 0);
    EXPECT_EQ(FShadows->Count(), 2);
    EXPECT_EQ(FShadows->IndexOf(shadows[1]), -1);
    // The template deleted: its component clears its shadows, and they leave the page.
    EXPECT_EQ(FShadowPage->Shapes().Remove(templete), 0);
    EXPECT_EQ(FShadows->Count(), 0);
    EXPECT_EQ(comp->GetShadowCount(), 0);
    EXPECT_EQ(comp->GetShadowShapeTemplet(), nullptr);
    // Deleting one partner must not make the other report a missing partner on its way out, so no
    // message may have been raised.
    EXPECT_TRUE(Messages.isEmpty());
}

// Clears first the component's list and then the page's, and expects the opposite list to end up
// empty both times.
TEST_F(ShadowShapeTest, ClearingEitherListDeletesAllPartners)
{
    auto [comp, templete] = AddTemplate(TCaShapeLine::StaticClass(), kRun);
    for (int i = 0; i < 3; ++i)
        (void)CreateShadowShape(templete, FShadows, 1000.0 * i, 0);
    comp->Shadows->Clear();
    EXPECT_EQ(FShadows->Count(), 0);

    // The template outlives the clearing of its shadows, so the same shape can serve for a second
    // set.
    for (int i = 0; i < 3; ++i)
        (void)CreateShadowShape(templete, FShadows, 1000.0 * i, 0);
    FShadows->Clear();
    EXPECT_EQ(comp->GetShadowCount(), 0);
    EXPECT_TRUE(Messages.isEmpty());
}

// An empty section path means there is no partner and passes silently, while a path that leads to
// nothing is reported. In both cases the shadow still leaves the list.
TEST_F(ShadowShapeTest, AShadowWhoseSectionIsNotFoundIsDeletedAllTheSame)
{
    const QString notFound = QStringLiteral("没找到对应的SectionShape,删除出错");
    const struct {
        const char* Path;
        bool Reported;
    } cases[] = {{"", false}, {"1\\99999\\5", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        Messages.clear();
        auto owned = std::make_unique<TCaShadowShape>();
        owned->SetOwner(FShadows);
        owned->SetShadowSectionShapeIdPath(QString::fromLatin1(c.Path));
        // The raw pointer is taken before the move, because the unique_ptr is null once the list
        // has taken the shadow over.
        TCaShadowShape* shadow = owned.get();
        (void)FShadows->Add(std::move(owned));
        EXPECT_EQ(FShadows->Remove(shadow), 0);
        EXPECT_EQ(FShadows->Count(), 0);
        EXPECT_EQ(Messages, c.Reported ? QStringList{notFound} : QStringList{});
    }
    // A list being cleared goes on past such a shadow.
    Messages.clear();
    // Two such shadows are needed: the second message shows that clearing did not stop at the
    // first.
    for (int i = 0; i < 2; ++i) {
        auto owned = std::make_unique<TCaShadowShape>();
        owned->SetOwner(FShadows);
        owned->SetShadowSectionShapeIdPath(QStringLiteral("7\\7"));
        (void)FShadows->Add(std::move(owned));
    }
    FShadows->Clear();
    EXPECT_EQ(FShadows->Count(), 0);
    EXPECT_EQ(Messages, (QStringList{notFound, notFound}));
}

TEST_F(ShadowShapeTest, TheSectionListRemovesOnlyItems)
{
    auto [comp, templete] = AddTemplate(TCaShapeLine::StaticClass(), kRun);
    (void)CreateShadowShape(templete, FShadows, 0, 0);
    // Serves as an object that is a TObject but not a TCaBaseItem, which is what the list must
    // refuse.
    TCaXMLElementSkipper other;
    try {
        (void)comp->Shadows->Remove(&other);
        ADD_FAILURE() << "no error";
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TCaShadowSectionShapeList的子项必须是TCaBaseItem或其派生类!"));
    }
    // The refusal comes before any change, so the existing pair is still complete on both sides.
    EXPECT_EQ(comp->GetShadowCount(), 1);
    EXPECT_EQ(FShadows->Count(), 1);
}

// Writing null as the template does not erase the stored ID path, so the next read resolves that
// path and finds the same shape again.
TEST_F(ShadowShapeTest, NoTemplateWrittenKeepsThePathForTheNextRead)
{
    auto [comp, templete] = AddTemplate(TCaShapeLine::StaticClass(), kRun);
    TCaShadowSectionShapeList* list = comp->Shadows;
    list->SetShadowShapeTemplet(templete);
    const QString path = list->GetShadowShapeTempletIdPath();
    EXPECT_EQ(path, templete->GetIDPath());
    list->SetShadowShapeTemplet(nullptr);
    EXPECT_EQ(list->GetShadowShapeTempletIdPath(), path);
    EXPECT_EQ(list->GetShadowShapeTemplet(), templete);

    // A shadow without a template of its own finds it through its section.
    auto* section = static_cast<TCaShadowSectionShape*>(comp->CreateShadowSectionShape());
    // Built by hand instead of with CreateShadowShape, so no template is given to the shadow. It
    // can be reached just by way of the section and the component's list.
    auto owned = std::make_unique<TCaShadowShape>();
    owned->SetOwner(FShadows);
    TCaShadowShape* shadow = owned.get();
    (void)FShadows->Add(std::move(owned));
    // Both directions are set, because each partner stores its own path to the other and setting
    // one does not fill in the other here.
    shadow->SetShadowSectionShapeIdPath(section->GetIDPath());
    section->SetShadowShapeIdPath(shadow->GetIDPath());
    EXPECT_EQ(shadow->GetShadowShapeTemplet(), templete);
    EXPECT_EQ(section->GetShadowShapeTemplet(), templete);
    // An empty path finds no section.
    shadow->SetShadowSectionShapeIdPath(QString());
    // With the section out of reach, the template and the component path are lost too, since both
    // are looked up through it.
    EXPECT_EQ(shadow->GetShadowSectionShape(), nullptr);
    EXPECT_EQ(shadow->GetShadowShapeTemplet(), nullptr);
    EXPECT_EQ(shadow->GetComponentIdPath(), QString());
    // Links the pair again, so that the partners can find each other when the fixture is torn
    // down.
    shadow->SetShadowSectionShapeIdPath(section->GetIDPath());
}

// Follows a copy into another project: refused, taken, already marked, then the walk between
// relatives and finally the linking of a pasted pair from either side.
TEST_F(ShadowShapeTest, CopiesGoWhereTheDestinationTakesThemAndLinkAgain)
{
    auto [comp, templete] = AddTemplate(TCaShapeLine::StaticClass(), kRun);
    TCaShadowShape* shadow = CreateShadowShape(templete, FShadows, 1000, 2000);
    TCaShadowSectionShape* section = shadow->GetShadowSectionShape();
    const std::vector<QPointF> points = PointsOf(shadow);
    const QString sectionPath = shadow->GetShadowSectionShapeIdPath();

    // Refused: nothing changes.
    TTestProject dst;
    // FShadows has no Target yet, so the destination takes nothing. The result is null, and the
    // source pair must keep its points and links.
    EXPECT_EQ(shadow->AddToProject(&dst, nullptr, nullptr), nullptr);
    EXPECT_EQ(section->AddToProject(&dst, nullptr, nullptr), nullptr);
    EXPECT_EQ(FShadows->Count(), 1);
    EXPECT_EQ(comp->GetShadowCount(), 1);
    EXPECT_EQ(PointsOf(shadow), points);
    EXPECT_EQ(shadow->GetShadowSectionShapeIdPath(), sectionPath);
    EXPECT_EQ(section->GetShadowShape(), shadow);

    // Taken: a copy of the points and graphic, once per destination.
    TCaShadowShapeList target;
    FShadows->Target = &target;
    auto* copy = dynamic_cast<TCaShadowShape*>(shadow->AddToProject(&dst, nullptr, nullptr));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(target.GetItem(0), copy);
    EXPECT_EQ(PointsOf(copy), points);
    EXPECT_EQ(copy->GetGraphicClassType(), TCaShapeLine::StaticClass());
    // A second request for the same destination returns the first copy instead of adding another
    // one.
    EXPECT_EQ(shadow->AddToProject(&dst, nullptr, nullptr), copy);
    EXPECT_EQ(FShadows->Count(), 1);
    // The target is a local of this test, so the list must not keep a pointer to it.
    FShadows->Target = nullptr;
    TTestItem marked;
    // Enters another item as the section's result by hand. AddToProject then returns that mark,
    // although no destination list would take the section.
    dst.AddMark(section, &marked);
    EXPECT_EQ(section->AddToProject(&dst, nullptr, nullptr), &marked);

    // What the paste walks along: shape -> section -> shape -> component.
    EXPECT_EQ(shadow->QueryRelativeObject(shadow), section);
    EXPECT_EQ(shadow->QueryRelativeObject(section), nullptr);
    EXPECT_EQ(section->QueryRelativeObject(section), shadow);
    EXPECT_EQ(section->QueryRelativeObject(shadow), static_cast<TObject*>(comp));
    EXPECT_EQ(section->QueryRelativeObject(comp), nullptr);

    // A pasted pair links both ways; the component takes its drawn shape as template again and
    // learns of the page.
    comp->ClearShadowShapeList();
    auto* pastedSection = static_cast<TCaShadowSectionShape*>(comp->CreateShadowSectionShape());
    auto owned = std::make_unique<TCaShadowShape>();
    owned->SetOwner(FShadows);
    TCaShadowShape* pasted = owned.get();
    (void)FShadows->Add(std::move(owned));
    // One call on the shadow's side has to fill in the paths of both partners.
    pasted->SetRelation(pastedSection);
    EXPECT_EQ(pasted->GetShadowSectionShape(), pastedSection);
    EXPECT_EQ(pastedSection->GetShadowShape(), pasted);
    EXPECT_EQ(comp->GetShadowShapeTemplet(), static_cast<TObject*>(templete));
    EXPECT_EQ(comp->BluePrints, QStringList{FShadowPage->GetIDPath()});
    // Both paths are emptied so that the call from the section's side has to restore them alone; a
    // paste may link the pair from either end.
    pasted->SetShadowSectionShapeIdPath(QString());
    pastedSection->SetShadowShapeIdPath(QString());
    pastedSection->SetRelation(pasted);
    EXPECT_EQ(pasted->GetShadowSectionShape(), pastedSection);
    EXPECT_EQ(pastedSection->GetShadowShape(), pasted);
    // Linking again reports the page a second time, and this component records both reports
    // without merging them.
    EXPECT_EQ(comp->BluePrints.size(), 2);
    // Other relatives are passed over.
    pasted->SetRelation(templete);
    pastedSection->SetRelation(templete);
    EXPECT_EQ(pastedSection->GetShadowShape(), pasted);
}

// Compares the written text exactly, reads it into a new list and writes that again, then tries
// elements with unknown or damaged content.
TEST_F(ShadowShapeTest, TheSectionListElementRoundTrips)
{
    auto [comp, templete] = AddTemplate(TCaShapeLine::StaticClass(), kRun);
    TCaShadowShape* a = CreateShadowShape(templete, FShadows, 0, 0);
    TCaShadowShape* b = CreateShadowShape(templete, FShadows, 500, 0);
    TCaShadowSectionShapeList* list = comp->Shadows;
    // The name passed in is not used: the list writes itself as ShadowSList whatever it is asked
    // for.
    const QString text = WrittenText(list, QStringLiteral("AnyName"));
    const auto sectionText = [](TCaShadowShape* s) {
        return QStringLiteral("<ShadowSectionShape ID=\"%1\" SSIDP=\"%2\"></ShadowSectionShape>")
            .arg(s->GetShadowSectionShape()->GetID(), s->GetIDPath());
    };
    EXPECT_EQ(text, QStringLiteral("<ShadowSList ID=\"%1\" SSTempletIDP=\"%2\">").arg(list->GetID(), templete->GetIDPath()) +
                        sectionText(a) + sectionText(b) + QStringLiteral("</ShadowSList>"));

    TCaShadowSectionShapeList again;
    ReadInto(&again, QStringLiteral("ShadowSList"), text);
    // The new list has no owner and its paths are not resolved, so equal text shows that IDs and
    // paths are kept just as they were read.
    EXPECT_EQ(WrittenText(&again), text);
    EXPECT_EQ(again.GetShadowShapeTempletIdPath(), templete->GetIDPath());
    ASSERT_EQ(again.Count(), 2);
    EXPECT_EQ(again.GetSection(1)->GetShadowShapeIdPath(), b->GetIDPath());

    // Elements it does not know are passed over.
    TCaShadowSectionShapeList lenient;
    ReadInto(&lenient, QStringLiteral("ShadowSList"),
             QStringLiteral("<R><ShadowSList ID=\"3\"><Other/><ShadowSectionShape ID=\"4\"><Other/></ShadowSectionShape>"
                            "<ShadowSectionShape ID=\"5\" SSIDP=\"1\\2\"/></ShadowSList></R>"));
    ASSERT_EQ(lenient.Count(), 2);
    // The path attribute may be missing and reads as empty, unlike the ID, which the cases below
    // show to be required.
    EXPECT_EQ(lenient.GetSection(0)->GetShadowShapeIdPath(), QString());
    EXPECT_EQ(lenient.GetSection(1)->GetShadowShapeIdPath(), QStringLiteral("1\\2"));

    // For both the list and the section the ID must be present and a whole number: none, x and 1.5
    // are refused.
    for (const char* bad : {"<ShadowSList/>", "<ShadowSList ID=\"x\"/>", "<ShadowSList ID=\"1\"><ShadowSectionShape/></ShadowSList>",
                            "<ShadowSList ID=\"1\"><ShadowSectionShape ID=\"1.5\"/></ShadowSList>"}) {
        TCaShadowSectionShapeList damaged;
        EXPECT_THROW(ReadInto(&damaged, QStringLiteral("ShadowSList"), QString::fromLatin1(bad)), ECaException) << bad;
    }
}

// Saves shadows of an area and of a device, reads them on a second page with one graphic class
// name spoilt, and expects the rebuild to restore the points and the graphic from the templates.
TEST_F(ShadowShapeTest, AReloadedPageShowsItsShadowsAfterTheRebuild)
{
    TCaDigitizerShape* area = AddTemplate(TCaShapeArea::StaticClass(), {{0, 0}, {300, 0}, {300, 200}}).second;
    TCaDigitizerShape* device = AddTemplate(TCaShapePoint::StaticClass(), {{50, 50}}).second;
    TCaShadowShape* areaShadow = CreateShadowShape(area, FShadows, 1000, 1000);
    // The angle brackets in the name check escaping: they are written as entities and must come
    // back as the same characters.
    areaShadow->SetName(QStringLiteral("影子<1>"));
    (void)CreateShadowShape(device, FShadows, 2000, 500);
    (void)areaShadow->MoveShape(5, 5);
    const QString text = WrittenText(FShadows, QStringLiteral("ShadowShapeList"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("<ShadowShapeList ID=\"%1\"><ShadowShape ID=\"%2\" ShapeType=\"TCaShadowShape\" "
                                               "Name=\"影子&lt;1&gt;\" ShadowSectionIdPath=\"%3\"><ShapeData ")
                                    .arg(FShadows->GetID(), areaShadow->GetID(), areaShadow->GetShadowSectionShapeIdPath())))
        << qPrintable(text);
    // The area's shadow was placed at (1000, 1000) and then moved by (5, 5), yet CX and CY still
    // hold 1000: the placing and the later move are stored apart.
    for (const char* piece : {"<PointList ", " CX=\"1000\" CY=\"1000\" MX=\"", "\" RX=\"", "<ShapeGraphic GraphicType=\"TCaShapeArea\"",
                              "<ShapeGraphic GraphicType=\"TCaShapePoint\"", "</ShadowShape></ShadowShapeList>"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(piece))) << piece;

    // Read on another page: no points until the templates are resolved; a graphic class no
    // registry knows is an empty graphic until then, and the template's is taken afresh.
    auto* page = FProject.AddNew(std::make_unique<TShadowPage>());
    page->Shadows.SetOwner(page);
    QString damaged = text;
    // Just the area's class name is spoilt; the device's graphic is left readable.
    damaged.replace(QStringLiteral("GraphicType=\"TCaShapeArea\""), QStringLiteral("GraphicType=\"TCaNoSuchGraphic\""));
    ReadInto(&page->Shadows, QStringLiteral("ShadowShapeList"), damaged);
    ASSERT_EQ(page->Shadows.Count(), 2);
    TCaShadowShape* read = page->Shadows.GetShadowShape(0);
    EXPECT_EQ(read->GetName(), QStringLiteral("影子<1>"));
    EXPECT_EQ(read->GetPointList()->Count(), 0);
    EXPECT_EQ(read->GetGraphicClassType(), TCaShapeNone::StaticClass());
    page->Shadows.CreateShadowPointList();
    EXPECT_EQ(read->GetGraphicClassType(), TCaShapeArea::StaticClass());
    EXPECT_EQ(PointsOf(read), PointsOf(areaShadow));
    EXPECT_EQ(PointsOf(page->Shadows.GetShadowShape(1)), PointsOf(FShadows->GetShadowShape(1)));
    // Compared with the text from before the damage, so the rebuilt graphic class must be written
    // under its proper name again.
    EXPECT_EQ(WrittenText(&page->Shadows, QStringLiteral("ShadowShapeList")).toStdString(), text.toStdString());
    // Both pages' shadows hang on the same sections: the copies leave without them.
    for (int i = page->Shadows.Count() - 1; i >= 0; --i)
        page->Shadows.GetShadowShape(i)->SetShadowSectionShapeIdPath(QString());

    // The refused cases are a list without an ID, a list ID that is no number, a shadow without an
    // ID and a graphic without its type.
    for (const char* bad : {"<ShadowShapeList/>", "<ShadowShapeList ID=\"a\"/>",
                            "<ShadowShapeList ID=\"1\"><ShadowShape Name=\"n\"/></ShadowShapeList>",
                            "<ShadowShapeList ID=\"1\"><ShadowShape ID=\"2\"><ShapeGraphic/></ShadowShape></ShadowShapeList>"}) {
        TCaShadowShapeList list;
        EXPECT_THROW(ReadInto(&list, QStringLiteral("ShadowShapeList"), QString::fromLatin1(bad)), ECaException) << bad;
    }
}

} // namespace

namespace {

// An opaque purple with no green in it, so icon pixels can be matched exactly and are not mistaken
// for the area's fill.
constexpr TColor32 kIconBody = 0xFF8000C0;
constexpr double kMagnification = 0.1;

// Pixels of R that differ from white.
int InkIn(const TBitmap32& B, const QRect& R)
{
    // The right and bottom of a QRect are its last column and row, so the loops include them; a
    // rectangle from 420 to 580 is 161 pixels wide.
    int n = 0;
    for (int y = R.top(); y <= R.bottom(); ++y)
        for (int x = R.left(); x <= R.right(); ++x)
            n += B.Pixel(x, y) != drawtest::kWhite ? 1 : 0;
    return n;
}

// Green must lead both other channels by more than 40, so a pale green over white still passes
// while white and grey fail.
bool IsGreenish(TColor32 c) { return GreenComponent(c) > RedComponent(c) + 40 && GreenComponent(c) > BlueComponent(c) + 40; }

// A page at magnification 0.1 (a pixel is ten drawing units): an area and a device with an
// icon, each with shadows placed by the page's shadow list, one row of device shadows laid
// out by the evenly spaced points of a strip.
TEST_F(ShadowShapeTest, APageDrawsTheShadowsOfAnAreaAndOfADevice)
{
    // At ten units a pixel this square covers pixels 50 to 250 both ways. Its shadow, centred on
    // (5000, 1500), covers 400 to 600 across and 50 to 250 down.
    auto [areaComp, area] = AddTemplate(TCaShapeArea::StaticClass(), {{500, 500}, {2500, 500}, {2500, 2500}, {500, 2500}});
    areaComp->Color = 0x00B000;
    auto [deviceComp, device] = AddTemplate(TCaShapePoint::StaticClass(), {{1500, 4500}});
    deviceComp->Icon = SolidBitmap(24, 12, kIconBody);
    ASSERT_NE(CreateShadowShape(area, FShadows, 5000, 1500), nullptr);
    TCaDigitizerShape* strip = NewGraphicShape(TCaShapeArea::StaticClass(), {{4000, 4500}, {7000, 4500}, {7000, 4600}, {4000, 4600}});
    // The strip is 3000 wide and 100 high, so steps of 1000 give x at 4000, 5000, 6000 and 7000 in
    // a single row at y 4500. On the bitmap these are pixels 400, 500, 600 and 700 at height 450.
    EXPECT_EQ(DisposeShadowShapeDistance(device, strip, FShadows, 1000, 1000), 4);
    strip->SetVisible(false);

    // Shadows are filled with an alpha of their own, by default 0 (nothing drawn).
    Graphics().SetShadowShapeTransparency(60);
    TBitmap32 b = drawtest::WhiteBuffer(800, 600);
    // The two templates are drawn one by one through their graphics, and the shadows afterwards by
    // their list, with nothing selected.
    for (TCaDigitizerShape* t : {area, device})
        t->ShapeGraphic()->DrawToBuffer(b.BoundsRect(), b, 0, 0, 0, 0, kMagnification, 1, 1, false);
    TCaShapeRefList selected;
    FShadows->DrawToBuffer(b.BoundsRect(), b, 0, 0, 0, 0, kMagnification, 1, 1, &selected, false);
    KeepPicture(b, QStringLiteral("page-shadows.png"));

    // The area's shadow: filled like the template but paler, at its own place, nothing between.
    EXPECT_TRUE(IsGreenish(b.Pixel(150, 150)));
    EXPECT_TRUE(IsGreenish(b.Pixel(500, 150)));
    // The fill colour has no red, so the red in a pixel measures how much of the white ground
    // shows through; the shadow must let clearly more through.
    EXPECT_GT(RedComponent(b.Pixel(500, 150)), RedComponent(b.Pixel(150, 150)) + 40);
    EXPECT_NE(InkIn(b, QRect(QPoint(400, 50), QPoint(400, 250))), 0);   // its outline
    // The rectangle lies 20 pixels inside the shadow's outline, so a fill without gaps inks all
    // 161 * 161 pixels.
    EXPECT_EQ(InkIn(b, QRect(QPoint(420, 70), QPoint(580, 230))), 161 * 161);
    // This gap lies between the template's right edge at 250 and the shadow's left edge at 400.
    EXPECT_EQ(InkIn(b, QRect(QPoint(270, 50), QPoint(380, 250))), 0);
    // The device's icon at the template and at each of the four shadows, at the same size.
    for (int x : {150, 400, 500, 600, 700}) {
        // Starts as a null rectangle and grows by each icon pixel found in a 40 by 40 window,
        // ending as the icon's bounding box.
        QRect box;
        for (int y = 430; y < 470; ++y)
            for (int px = x - 20; px < x + 20; ++px)
                if (b.Pixel(px, y) == kIconBody)
                    box |= QRect(px, y, 1, 1);
        // The icon keeps its 24 by 12 pixels at magnification 0.1, so it is not scaled with the
        // drawing.
        EXPECT_EQ(box.size(), QSize(24, 12)) << x;
        // An even width or height has no middle pixel, so the rounded centre may be off by one.
        EXPECT_LE(std::abs(box.center().x() - x), 1) << x;
        EXPECT_LE(std::abs(box.center().y() - 450), 1) << x;
    }
    // Checks the stretch between the template's icon around 150 and the first shadow's around 400,
    // where nothing may be drawn.
    EXPECT_EQ(InkIn(b, QRect(QPoint(200, 430), QPoint(370, 470))), 0);
}

} // namespace
