// The entity edits of the CAD edit commands on real drawings: finding by handle, the
// selections, moving by kind, copying, adding lines, extending, trimming, layers, highlight.
#include "TestSupport.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include "Drawing/cad/unCaCADEntityEditOper.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include "Drawing/cad/unCaCadImage.h"
#include <gtest/gtest.h>

namespace {

QString FixtureDxf() { return testsupport::FixtureDir() + QStringLiteral("/cad/entities-2d.dxf"); }

// An operator bound to a CAD image as the proxy would hand it over.
struct TEditBench {
    // Declared before Oper, so it is destroyed after the operator that works on it.
    TCaCadImage Image;
    TCaCADEntityEditOper Oper;
    int Loads = 0;

    TEditBench()
    {
        // The callbacks capture this, so a bench must stay where it was built: a copy's operator
        // would still reach the first bench's image.
        Oper.OnGetProxyCadImage = [this] { return &Image; };
        Oper.OnLoadCurBluePrint = [this] { ++Loads; };
    }
    void LoadFixture()
    {
        auto drawing = std::make_unique<TsgCADdxfImage>();
        drawing->LoadFromFile(FixtureDxf());
        // Ownership passes to Image here; tests reach the drawing again through Conv().
        Image.LoadFromCadImage(std::move(drawing));
        Oper.InitData(&Image);
    }
    // A drawing of the entities the test makes, with a frame line so that the extents are fixed.
    TsgDXFConverter* LoadMade()
    {
        auto image = std::make_unique<TsgCADImage>();
        TsgDXFConverter* c = image->Converter();
        auto frame = std::make_unique<TsgDXFLine>();
        frame->Point = {-100, -100, 0};
        frame->Point1 = {100, 100, 0};
        frame->SetLayer(c->LayerByName(QStringLiteral("0")));
        // The frame line becomes entity 0 of the drawing, so entities a test adds start at index
        // 1.
        c->AddEntity(std::move(frame));
        c->LoadsAll();
        Image.LoadFromCadImage(std::move(image));
        Oper.InitData(&Image);
        return Conv();
    }
    // Needs a drawing already loaded by LoadFixture or LoadMade, as no step of the chain is
    // checked for null.
    TsgDXFConverter* Conv() { return Image.CadGraphic()->GetCadImg()->Converter(); }
    // The converter owns the entity and the returned pointer only borrows it. It joins the drawing
    // with default fields, so a test that sets points afterwards must call Loads or LoadsAll
    // before relying on values worked out from them, such as the box.
    template <typename T>
    T* Add(const QString& ALayer = QStringLiteral("0"))
    {
        auto e = std::make_unique<T>();
        e->SetLayer(Conv()->LayerByName(ALayer));
        return static_cast<T*>(Conv()->AddEntity(std::move(e)));
    }
    // The edit commands take canvas positions. Converting here lets tests state their points in
    // drawing units.
    TCommandPoint At(double X, double Y)
    {
        TCommandPoint p;
        Image.CADToCanvasCoords(X, Y, p.BitmapX, p.BitmapY);
        return p;
    }
};

TsgDXFLine* AddLine(TEditBench& B, TFPoint P, TFPoint P1)
{
    auto* l = B.Add<TsgDXFLine>();
    l->Point = P;
    l->Point1 = P1;
    // Loading comes after both ends are set, so that what the load derives belongs to the final
    // line.
    B.Conv()->Loads(l);
    return l;
}

void ExpectNear(const TFPoint& A, const TFPoint& B)
{
    // X and Y have been to canvas coordinates and back, which costs some rounding. A command point
    // carries no Z, hence its tighter limit.
    EXPECT_NEAR(A.X, B.X, 1e-6);
    EXPECT_NEAR(A.Y, B.Y, 1e-6);
    EXPECT_NEAR(A.Z, B.Z, 1e-9);
}

TEST(CADEntityEditOper, FindsTopLevelEntitiesByTheirExactDecimalHandleAsAScanWould)
{
    TEditBench b;
    b.LoadFixture();
    TsgDXFConverter* c = b.Conv();
    // Keeps the loop from passing on an empty section and guarantees the entities 0 and 1 used
    // below.
    ASSERT_GT(c->GetCount(csEntities), 10);
    for (int i = 0; i < c->GetCount(csEntities); ++i) {
        TsgDXFEntity* e = c->GetEntity(csEntities, i);
        EXPECT_EQ(b.Oper.FindEntityByHandle(QString::number(e->Handle())), e) << i;
    }
    const QString first = QString::number(c->GetEntity(csEntities, 0)->Handle());
    // The first three texts would name the right number to a lenient parser: for handle 16 they
    // are "016", "16 " and "+16". The finder must compare the exact decimal text, and also answer
    // null for an unused number, an empty text and a non-number.
    for (const QString& text : {QStringLiteral("0") + first, first + QStringLiteral(" "), QStringLiteral("+") + first,
                                QString::number(c->MaxHandle() + 1000), QString(), QStringLiteral("x")})
        EXPECT_EQ(b.Oper.FindEntityByHandle(text), nullptr) << text.toStdString();

    // Deleted entities are gone from the index; copies are found under their new handles.
    TsgDXFEntity* victim = c->GetEntity(csEntities, 1);
    // Taken before the delete, since victim must not be read afterwards.
    const QString victimHandle = QString::number(victim->Handle());
    b.Oper.SelectSingleEntity(victim);
    b.Oper.DeleteSelectedEntities();
    EXPECT_TRUE(b.Oper.SelectedCADEntityList().empty());
    EXPECT_EQ(b.Oper.FindEntityByHandle(victimHandle), nullptr);
    b.Oper.SelectSingleEntity(c->GetEntity(csEntities, 0));
    const TCommandPoint from = b.At(0, 0), to = b.At(1, 1);
    b.Oper.PasteSelectedEntities(&from, &to);
    // Copies are appended, so the newest one is last in the section.
    TsgDXFEntity* copy = c->GetEntity(csEntities, c->GetCount(csEntities) - 1);
    EXPECT_EQ(copy->Handle(), c->MaxHandle());
    EXPECT_EQ(b.Oper.FindEntityByHandle(QString::number(copy->Handle())), copy);
    EXPECT_EQ(b.Oper.SelectedCADEntityList().size(), 1u) << "the copies are not selected";
}

TEST(CADEntityEditOper, MovingShiftsEachKindsDefiningPointsOnly)
{
    TEditBench b;
    b.LoadMade();
    auto* circle = b.Add<TsgDXFCircle>();
    circle->Point = {1, 2, 7};
    circle->Radius = 3;
    auto* dim = b.Add<TsgDXFDimension>();
    dim->Point = {4, 5, 0};
    auto* hatch = b.Add<TsgCADHatch>();
    hatch->Boundaries = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}};
    hatch->PolyPoints = hatch->Boundaries.front();
    auto* text = b.Add<TsgDXFText>();
    text->Point = {10, 10, 2};
    text->Point1 = {20, 10, 2};
    // Alignment starts non-zero so that its reset to 0 by the move can be seen.
    text->HAlign = 2;
    text->VAlign = 3;
    text->HasPoint1 = true;
    auto* solid = b.Add<TsgDXFSolid>();
    solid->Point3 = {1, 1, 5};
    auto* poly = b.Add<TsgDXFLWPolyline>();
    poly->PolyPoints = {{0, 0, 1}, {2, 0, 1}};
    // Needed because the fields were set after Add. It also gives the circle a box from before the
    // move, with its left edge at 1 - 3 = -2.
    b.Conv()->LoadsAll();
    // Copied after the load, so a difference later can only come from the move.
    const QList<TFPoint> hatchBefore(hatch->PolyPoints);

    for (TsgDXFEntity* e : std::initializer_list<TsgDXFEntity*>{circle, dim, hatch, text, solid, poly})
        b.Oper.SelectSingleEntity(e);
    b.Oper.SelectSingleEntity(circle);
    ASSERT_EQ(b.Oper.SelectedCADEntityList().size(), 6u) << "never selected twice";
    // The shift is to minus from, (10, -5): the circle's centre goes from (1, 2) to (11, -3) and
    // keeps its Z of 7.
    const TCommandPoint from = b.At(0, 0), to = b.At(10, -5);
    b.Oper.MoveSelectedEntities(&from, &to);

    ExpectNear(circle->Point, {11, -3, 7});
    EXPECT_EQ(circle->Radius, 3);
    // The new centre less the radius, 11 - 3 = 8; a box not worked out again would still say -2.
    EXPECT_NEAR(circle->FBoxRect().Left, 8, 1e-6) << "reloaded";
    ExpectNear(dim->Point, {14, 0, 0});
    EXPECT_EQ(hatch->PolyPoints, hatchBefore) << "a hatch stays";
    ExpectNear(text->Point, {20, 5, 2});
    EXPECT_EQ(text->HAlign, 0);
    EXPECT_EQ(text->VAlign, 0);
    ExpectNear(solid->Point3, {11, -4, 5});
    ExpectNear(poly->PolyPoints[1], {12, -5, 1});
}

TEST(CADEntityEditOper, LayerSelectionsSkipInvisibleEntitiesAndNeverRepeatOne)
{
    TEditBench b;
    b.LoadMade();
    auto* a = b.Add<TsgDXFLine>(QStringLiteral("W"));
    auto* hidden = b.Add<TsgDXFLine>(QStringLiteral("W"));
    hidden->SetVisible(false);
    auto* red = b.Add<TsgDXFLine>(QStringLiteral("W"));
    red->SetColor(TsgColorCAD::Index(1));
    b.Add<TsgDXFLine>(QStringLiteral("Other"));
    auto* c = b.Add<TsgDXFCircle>(QStringLiteral("W"));

    b.Oper.SelectSingleEntity(c);
    b.Oper.SelectSameLayerEntities(a);
    // The circle was selected beforehand and keeps its first place; the others follow in drawing
    // order. The hidden line and the one on the other layer stay out.
    EXPECT_EQ(b.Oper.SelectedCADEntityList(), (std::vector<TsgDXFEntity*>{c, a, red}));
    b.Oper.SelectedCADEntityList().clear();
    b.Oper.SelectSameLayerSameColorEntities(a);
    // Neither a nor c was given a colour of its own, so they match each other, while red has index
    // 1 and drops out.
    EXPECT_EQ(b.Oper.SelectedCADEntityList(), (std::vector<TsgDXFEntity*>{a, c})) << "by layer matches by layer";
    b.Oper.SelectedCADEntityList().clear();
    b.Oper.SelectSameLayerEntities(nullptr);
    b.Oper.SelectSingleEntity(nullptr);
    EXPECT_TRUE(b.Oper.SelectedCADEntityList().empty());

    // Change layer: the set-aside entities go onto the first selected one's layer, or a new one.
    b.Oper.SelectSingleEntity(red);
    b.Oper.MoveSelectedEntiyToTempBackupEntityList();
    EXPECT_TRUE(b.Oper.SelectedCADEntityList().empty());
    // With nothing selected there is no layer to take over, so the new one is used.
    b.Oper.ChangeSelectedEntitiesLayer();
    ASSERT_NE(b.Conv()->FindLayer(QStringLiteral("NewCustomEntity")), nullptr);
    EXPECT_EQ(red->Layer(), b.Conv()->FindLayer(QStringLiteral("NewCustomEntity")));
    b.Oper.SelectSingleEntity(c);
    // The set-aside list survives the first change: red is moved again without being set aside
    // again, this time to the layer of the selected circle.
    b.Oper.ChangeSelectedEntitiesLayer();
    EXPECT_EQ(red->Layer()->Name, QStringLiteral("W"));
}

TEST(CADEntityEditOper, ExtendingMovesTheNearerEndOntoTheEndlessBoundary)
{
    struct Case {
        const char* Name;
        TFPoint P, P1;   // the target line (A = P1, B = P)
        TFPoint WantP, WantP1;
    };
    // The boundary runs from (10, -1) to (10, 1): only its endless line counts.
    const Case cases[] = {
        {"B nearer", {8, 5, 0}, {2, 5, 0}, {10, 5, 0}, {2, 5, 0}},
        {"A nearer", {2, 0, 3}, {8, 0, 3}, {2, 0, 3}, {10, 0, 0}},
        {"crossing", {2, 0, 0}, {12, 0, 0}, {2, 0, 0}, {12, 0, 0}},
        {"parallel", {2, 0, 0}, {2, 5, 0}, {2, 0, 0}, {2, 5, 0}},
    };
    // In "B nearer" Point is 2 units from x = 10 and Point1 is 8, so Point moves to (10, 5),
    // although the boundary itself ends at y = 1. In "A nearer" the moved end also drops from Z 3
    // to 0 while the other keeps its 3. A target that already spans the boundary, or runs parallel
    // to it, keeps both ends.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        TEditBench b;
        b.LoadMade();
        TsgDXFLine* boundary = AddLine(b, {10, -1, 0}, {10, 1, 0});
        TsgDXFLine* target = AddLine(b, k.P, k.P1);
        // Order matters: the first selected line is the boundary and the one after it is changed.
        b.Oper.SelectSingleEntity(boundary);
        b.Oper.SelectSingleEntity(target);
        // The same pick serves all cases, since distance to the boundary decides which end moves.
        const TCommandPoint pick = b.At(0, 0);
        b.Oper.ExtendSelectedLineEntities(&pick);
        ExpectNear(target->Point, k.WantP);
        ExpectNear(target->Point1, k.WantP1);
        // The target leaves the selection even when it was not changed, and the boundary stays
        // ready for the next line.
        EXPECT_EQ(b.Oper.SelectedCADEntityList(), std::vector<TsgDXFEntity*>{boundary});
    }
}

TEST(CADEntityEditOper, TrimmingCutsTheSideThatWasPicked)
{
    struct Case {
        const char* Name;
        TFPoint P, P1;   // A = P1, B = P
        TFPoint Pick;
        TFPoint WantP, WantP1;
    };
    // The boundary segment runs from (10, -10) to (10, 10).
    const Case cases[] = {
        {"pick between A and the boundary", {20, 0, 0}, {0, 0, 0}, {5, 0, 0}, {20, 0, 0}, {10, 0, 0}},
        {"pick beyond the boundary", {20, 0, 0}, {0, 0, 0}, {15, 0, 0}, {10, 0, 0}, {0, 0, 0}},
        {"no crossing", {20, 20, 0}, {0, 20, 0}, {5, 20, 0}, {20, 20, 0}, {0, 20, 0}},
        {"A on the boundary", {20, 0, 0}, {10, 0, 0}, {15, 0, 0}, {10, 0, 0}, {10, 0, 0}},
    };
    // The crossing is at (10, 0). A pick at x = 5 lies between A and the crossing, so A is cut
    // back to it; a pick at 15 cuts B back from 20 instead. Unlike extending, only the boundary
    // segment counts: a target at y = 20 passes above its end and is left alone. When A already
    // sits on the crossing, B joins it and the line shrinks to zero length.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        TEditBench b;
        b.LoadMade();
        TsgDXFLine* boundary = AddLine(b, {10, -10, 0}, {10, 10, 0});
        TsgDXFLine* target = AddLine(b, k.P, k.P1);
        b.Oper.SelectSingleEntity(boundary);
        b.Oper.SelectSingleEntity(target);
        const TCommandPoint pick = b.At(k.Pick.X, k.Pick.Y);
        b.Oper.PruneSelectedLineEntities(&pick);
        ExpectNear(target->Point, k.WantP);
        ExpectNear(target->Point1, k.WantP1);
        EXPECT_EQ(b.Oper.SelectedCADEntityList(), std::vector<TsgDXFEntity*>{boundary});
    }
}

TEST(CADEntityEditOper, AnAddedLineLandsOnItsOwnLayerInBlue)
{
    TEditBench b;
    b.LoadMade();
    // Includes the frame line; the two new lines land at before and before + 1.
    const int before = b.Conv()->GetCount(csEntities);
    std::vector<quint64> created;
    b.Conv()->OnCreate = [&](TsgDXFEntity* e) { created.push_back(e->Handle()); };
    const TCommandPoint p1 = b.At(1, 2), p2 = b.At(30, 40);
    b.Oper.AddCADLineEntity(&p1, &p2);
    b.Oper.AddCADLineEntity(&p2, &p1);
    ASSERT_EQ(b.Conv()->GetCount(csEntities), before + 2);
    auto* line = dynamic_cast<TsgDXFLine*>(b.Conv()->GetEntity(csEntities, before));
    ASSERT_NE(line, nullptr);
    ExpectNear(line->Point, {1, 2, 0});
    ExpectNear(line->Point1, {30, 40, 0});
    EXPECT_EQ(line->Color(), TsgColorCAD::RGB(0x0000FF));
    // The stored colour has no alpha, while the resolved one comes back opaque.
    EXPECT_EQ(line->GetColor(), 0xFF0000FFu);
    ASSERT_NE(line->Layer(), nullptr);
    EXPECT_EQ(line->Layer()->Name, QStringLiteral("NewCustomLine"));
    EXPECT_EQ(b.Conv()->GetEntity(csEntities, before + 1)->Layer(), line->Layer()) << "created once";
    // One call per line; making the new layer adds none.
    EXPECT_EQ(created.size(), 2u);
    EXPECT_EQ(b.Oper.FindEntityByHandle(QString::number(line->Handle())), line);
}

TEST(CADEntityEditOper, WithoutADrawingNothingHappensAndFindersAnswerNone)
{
    // No callbacks are set on this operator, so each call below must cope with having no image to
    // ask for.
    TCaCADEntityEditOper oper;
    EXPECT_FALSE(oper.InitData(nullptr));
    EXPECT_EQ(oper.GetDrawImage(), nullptr);
    EXPECT_EQ(oper.FindEntityByHandle(QStringLiteral("1")), nullptr);
    EXPECT_EQ(oper.FindEntity({0, 0, 0}), nullptr);
    TsgDXFLine stray;
    oper.SelectSingleEntity(&stray);
    const TCommandPoint p;
    oper.MoveSelectedEntities(&p, &p);
    oper.DeleteSelectedEntities();
    oper.AddCADLineEntity(&p, &p);
    // Selecting works without a drawing, and the delete neither touches the stray entity nor drops
    // it from the list.
    EXPECT_EQ(oper.SelectedCADEntityList().size(), 1u);

    // A CAD image whose drawing is not loaded: the current blueprint is asked to load first.
    TEditBench b;
    EXPECT_EQ(b.Oper.GetDrawImage(), nullptr);
    // The bench's callback only counts, so the drawing is still absent after the request and the
    // answer stays null.
    EXPECT_EQ(b.Loads, 1);
}

TEST(CADEntityEditOper, TheHighlightDashesLinesAndFramesOtherKinds)
{
    TEditBench b;
    b.LoadMade();
    b.Oper.OnBluePrintPointToMouse = [](double X, double Y) { return QPoint(qRound(X), qRound(Y)); };
    TsgDXFLine* line = AddLine(b, {-50, 0, 0}, {50, 0, 0});
    // Despite its name this is a point entity, standing for the kinds that get a frame instead of
    // dashes.
    auto* text = b.Add<TsgDXFPoint>();
    text->Point = {0, 50, 0};
    b.Conv()->Loads(text);
    b.Oper.SelectSingleEntity(line);
    b.Oper.SelectSingleEntity(text);
    TBitmap32 buffer(int(b.Image.Width()) + 1, int(b.Image.Height()) + 1);
    // Opaque black everywhere, so blue, white or red pixels can only come from the highlight.
    buffer.Clear(0xFF000000u);
    b.Oper.DrawToBuffer(buffer);
    double x, y;
    b.Image.CADToCanvasCoords(0, 0, x, y);
    int blue = 0, white = 0;
    // Samples 40 pixels of the horizontal line's row around the origin. More than 10 of each
    // colour shows that the two alternate, which a solid line would fail.
    for (int i = int(x) - 20; i < int(x) + 20; ++i) {
        blue += buffer.Pixel(i, qRound(y)) == 0xFF0000FFu;
        white += buffer.Pixel(i, qRound(y)) == 0xFFFFFFFFu;
    }
    EXPECT_GT(blue, 10);
    EXPECT_GT(white, 10);
    b.Image.CADToCanvasCoords(0, 50, x, y);
    EXPECT_EQ(buffer.Pixel(qRound(x) - 5, qRound(y)), 0xFFFF0000u) << "the frame 5 pixels out";
}

} // namespace
