// Ducts from two edge lines and a size text: the edge test, the pairing of every like pair of
// edges, where a size text lies, the centre line, and the whole pick on a real drawing.
#include "DuctDrawingSupport.h"
#include "IdentifyByLayerSupport.h"
#include "Drawing/recognition/unCaDuctSides.h"
#include <QScopeGuard>
#include <cmath>
#include <numbers>
#include <random>

using namespace viewtest;
using namespace duct_sides;

namespace {

// Checks how ducts are found from pairs of parallel edge lines, first on bare numbers and then on
// a drawing. The DuctEdgesTest cases need no view: they feed segments to the edge test, the pair
// index, the size text distance and the centre line, and hold the index against a plain walk over
// the edges. The DuctPickTest cases load the drawing in Ducts, set sides and size text on the
// view's operator, run DuctPick and read back components, sets, messages, pick state and undo
// history. A pick needs a current set and a system number, so most of these tests call HvacLoop
// and choose a set first.
TGLineSeg Seg(double X1, double Y1, double X2, double Y2) { return {{X1, Y1}, {X2, Y2}}; }

// The segment turned by ADegrees about its start.
TGLineSeg Turned(const TGLineSeg& S, double ADegrees)
{
    // The start stays where it is and the length is kept, so only the end moves: a 1000 long
    // horizontal segment turned by 3 degrees ends about 52.3 higher.
    const double a = ADegrees * std::numbers::pi / 180;
    const double dx = S.e.x - S.s.x, dy = S.e.y - S.s.y;
    return {S.s, {S.s.x + dx * std::cos(a) - dy * std::sin(a), S.s.y + dx * std::sin(a) + dy * std::cos(a)}};
}

TEST(DuctEdgesTest, TheEdgeTestByTable)
{
    // An expected -1 means that the two are no pair; otherwise the value is the spacing. The two
    // small turns bracket the angle limit: 0.0523 degrees still pairs, 0.06 does not. In the last
    // row one line leans a hair below the horizontal and the other a hair above, so their angles
    // folded into 0 to 180 lie at opposite ends although the lines are nearly parallel.
    const TGLineSeg base = Seg(0, 0, 1000, 0);
    const struct {
        const char* What;
        TGLineSeg S1, S2;
        bool SameLayer;
        double Expected;
    } cases[] = {
        {"parallel, overlapping", base, Seg(0, 500, 1000, 500), true, 500},
        {"reversed direction", base, Seg(1000, 500, 0, 500), true, 500},
        {"on two layers", base, Seg(0, 500, 1000, 500), false, -1},
        {"not overlapping", base, Seg(1100, 500, 2000, 500), true, -1},
        {"overlapping by the short one's end", base, Seg(900, 500, 3000, 500), true, 500},
        {"the long one holding the short one", Seg(-1000, 0, 3000, 0), Seg(400, 500, 600, 500), true, 500},
        {"touching end to start", base, Seg(1000, 500, 2000, 500), true, 500},
        {"vertical", Seg(0, 0, 0, 800), Seg(300, 800, 300, 0), true, 300},
        {"turned 0.06 degrees", base, Turned(Seg(0, 500, 1000, 500), 0.06), true, -1},
        {"turned 3 degrees", base, Turned(Seg(0, 500, 1000, 500), 3), true, -1},
        {"turned 0.0523 degrees", base, Turned(Seg(0, 500, 1000, 500), 0.0523), true, 500},
        {"folded across 180 degrees", Seg(0, 0, 1000, -0.0001), Seg(0, 500, 1000, 500.0001), true, 500},
    };
    // The tolerance of 1e-3 is needed for the slightly turned row: from the start of the base to
    // the turned line it is 500 * cos(0.0523 degrees), about 499.9998.
    for (const auto& c : cases)
        EXPECT_NEAR(CheckIsDuctSides(c.S1, c.S2, c.SameLayer), c.Expected, 1e-3) << c.What;
}

TEST(DuctEdgesTest, OfTwoEqualEdgesTheFirstIsTheShortOneAndMeasuresFromItsStart)
{
    // The short edge's feet decide the overlap: the second edge's feet fall on the first, the
    // first edge's do not fall on the second.
    const TGLineSeg a = Seg(0, 0, 1000, 0);
    // Starting 200 to the left makes the order matter: at x = 0 this line has already risen by
    // about 0.17, so the distance from a's start is about 500.17, while from b's own start to a it
    // is 500.
    const TGLineSeg b = Turned(Seg(-200, 500, 800, 500), 0.05);
    const double fromA = CheckIsDuctSides(a, b, true);
    const double fromB = CheckIsDuctSides(b, a, true);
    EXPECT_NEAR(fromA, PointToLineDistance(a.s, b, 0), 1e-12);
    EXPECT_NEAR(fromB, PointToLineDistance(b.s, a, 0), 1e-12);
    EXPECT_NE(fromA, fromB) << "each measured from the first edge's start";
    // Equal lengths with only the first's end reaching the second: the first is the short one.
    const TGLineSeg c = Seg(0, 0, 1000, 0), d = Seg(1000, 300, 2000, 300);
    // The two meet only at x = 1000, the end of c and the start of d. A foot exactly on an end
    // point counts as overlap, so both orders give 300.
    EXPECT_NEAR(CheckIsDuctSides(c, d, true), 300, 1e-9);
    EXPECT_NEAR(CheckIsDuctSides(d, c, true), 300, 1e-9);
}

TEST(DuctEdgesTest, ASpacingPairsWithinATenthOfTheWidth)
{
    const struct {
        double Spacing;
        bool Pairs;
    } cases[] = {{1000, true}, {1000.05, true}, {999.95, true}, {1000.09, true}, {1000.15, false}, {999.85, false}};
    for (const auto& c : cases) {
        // Both edges have a null layer and still pair, so two nulls count as the same layer. The
        // accepted spacing reaches 0.1 to either side of the width: 1000.09 pairs, 1000.15 does
        // not.
        const std::vector<TDuctEdge> edges = {{Seg(0, 0, 5000, 0), nullptr}, {Seg(0, c.Spacing, 5000, c.Spacing), nullptr}};
        const TDuctPairs pairs = TCaDuctEdgeIndex(edges).Pairs(1000);
        EXPECT_EQ(pairs.size(), c.Pairs ? 1u : 0u) << c.Spacing;
        // The plain walk is the reference for the index, so both must agree on the refused
        // spacings as well.
        EXPECT_EQ(PairDuctEdgesByWalk(edges, 1000), pairs) << c.Spacing;
    }
}

TEST(DuctEdgesTest, ASharedWallPairsOnceWithEachNeighbourInTheWalksOrder)
{
    // Only the address of this int is used, as the identity of a layer.
    int layer = 0;
    const std::vector<TDuctEdge> edges = {{Seg(0, 1000, 5000, 1000), &layer},
                                          {Seg(0, 0, 5000, 0), &layer},
                                          {Seg(0, 2000, 5000, 2000), &layer},
                                          {Seg(0, 3000, 5000, 3000), nullptr}};
    // Pairs hold positions in the edge list, not coordinates. Edge 0 at 1000 has a neighbour 1000
    // away on both sides and may serve in both pairs. Edge 3 is also 1000 from edge 2 and is left
    // out by its layer alone.
    const TDuctPairs expected = {{0, 1}, {0, 2}};
    EXPECT_EQ(TCaDuctEdgeIndex(edges).Pairs(1000), expected) << "the edge on no layer pairs with none";
}

// Edges of several widths at every angle (near 0 and 180 too), lines crossing them, edges of
// no length, colinear pieces and two layers: the index answers the walk's pairs in its order.
TEST(DuctEdgesTest, TheIndexAnswersExactlyAsTheWalk)
{
    // The fixed seed gives the same edges on each run of a build, so a failure can be repeated.
    std::mt19937 random(20261229);
    std::uniform_real_distribution<double> place(0, 60000), angle(0, 180), length(50, 8000), unit(0, 1);
    const double widths[] = {320, 500, 630, 800, 1000, 1250};
    // Again just two distinct addresses to tell layers apart; the values are not read here.
    int layers[2];
    std::vector<TDuctEdge> edges;
    // A duct adds two edges at once, so the list ends with 2000 or 2001.
    while (edges.size() < 2000) {
        const double x = place(random), y = place(random);
        double a = angle(random);
        // Angles within 0.01 degrees of 0 or of 180 are almost the same direction with far apart
        // values, which is where a lookup by angle could miss partners. The next step turns a
        // fifth of all edges vertical, these included.
        if (unit(random) < 0.3)
            a = unit(random) < 0.5 ? 0.01 * unit(random) : 180 - 0.01 * unit(random);
        if (unit(random) < 0.2)
            a = 90;
        const double len = length(random), rad = a * std::numbers::pi / 180;
        const TGPointF s{x, y}, e{x + len * std::cos(rad), y + len * std::sin(rad)};
        const void* layer = &layers[unit(random) < 0.8 ? 0 : 1];
        const double roll = unit(random);
        if (roll < 0.6) {
            // A duct: the other edge at a width (off by up to 0.2), shifted along and turned a hair.
            const double w = widths[size_t(unit(random) * 6)] + (unit(random) - 0.5) * 0.4;
            // The partner starts up to half a length before or after the edge and is 0.5 to 1.5
            // times as long. For a length of 1000 it may start at -500 but then reaches at least
            // 0, so the two still meet.
            const double shift = (unit(random) - 0.5) * len;
            // At most 0.06 degrees either way, which puts partners on both sides of the angle
            // limit.
            const double turn = (unit(random) - 0.5) * 0.12 * std::numbers::pi / 180;
            const double nx = -std::sin(rad), ny = std::cos(rad);
            const double ux = std::cos(rad + turn), uy = std::sin(rad + turn);
            // The shift runs along the turned direction, so it slides the partner on its own line:
            // the distance from s to that line stays w times the cosine of the turn, whatever the
            // shift.
            const TGPointF s2{s.x + nx * w + shift * ux, s.y + ny * w + shift * uy};
            const double len2 = len * (0.5 + unit(random));
            edges.push_back({{s, e}, layer});
            // One partner in ten is put on the second layer, which breaks the pair unless the
            // first edge is on that layer already.
            edges.push_back({{s2, {s2.x + len2 * ux, s2.y + len2 * uy}}, unit(random) < 0.9 ? layer : &layers[1]});
        } else if (roll < 0.65) {
            // Start and end coincide, so the edge has no direction; the index and the walk must
            // treat it alike.
            edges.push_back({{s, s}, layer});
        } else {
            edges.push_back({{s, e}, layer});
        }
    }
    // One index answers all widths below, so a query must not change what later ones return.
    const TCaDuctEdgeIndex index(edges);
    size_t found = 0;
    // The last two are far below the widths drawn. At 0.05 the tolerance of 0.1 is larger than the
    // width itself, so the accepted range reaches down to zero.
    for (double w : {320.0, 500.0, 630.0, 800.0, 1000.0, 1250.0, 0.05, 10.0}) {
        const TDuctPairs walk = PairDuctEdgesByWalk(edges, w);
        EXPECT_EQ(index.Pairs(w), walk) << w;
        found += walk.size();
    }
    // Without this the comparison would also pass if both sides found nothing at all.
    EXPECT_GT(found, 200u) << "the drawing holds pairs to find";
}

TEST(DuctEdgesTest, ASizeTextBetweenTheEdgesOrBesideThem)
{
    const TGLineSeg a = Seg(0, 0, 4000, 0), b = Seg(0, 1000, 4000, 1000);
    double d = 0;
    // True means that the text lies between the edges. Its distance is then a fixed quarter of the
    // spacing, 1000 / 4 = 250, although this text is 300 from the nearest edge.
    EXPECT_TRUE(SpecTextDistance({2000, 300}, a, b, d));
    EXPECT_DOUBLE_EQ(d, 250) << "a quarter of the spacing";
    // The distance is filled in on false too: 1200 - 1000 = 200 to the nearer edge.
    EXPECT_FALSE(SpecTextDistance({2000, 1200}, a, b, d));
    EXPECT_DOUBLE_EQ(d, 200);
    // At y = 500 the text is level with the gap but 300 past its end, so it counts as outside and
    // is measured to an end point, about 583.
    EXPECT_FALSE(SpecTextDistance({4300, 500}, a, b, d)) << "beyond the ends the ends are nearest";
    EXPECT_DOUBLE_EQ(d, std::hypot(300, 500));
}

TEST(DuctEdgesTest, TheCentreLineCoversTheOverlapFromLeftOrTop)
{
    // The line runs midway between the edges, over the stretch they share, and its direction does
    // not depend on how the edges were drawn: from smaller to larger x, or for vertical ones from
    // larger to smaller y. In the last row the edges share 500 to 3000, so it runs from (300,
    // 3000) to (300, 500).
    const struct {
        const char* What;
        TGLineSeg A, B;
        TGPointF Start, End;
    } cases[] = {
        {"both from the left", Seg(0, 0, 4000, 0), Seg(0, 1000, 4000, 1000), {0, 500}, {4000, 500}},
        {"drawn from the right", Seg(4000, 0, 0, 0), Seg(4000, 1000, 0, 1000), {0, 500}, {4000, 500}},
        {"the second shorter", Seg(0, 0, 4000, 0), Seg(1000, 1000, 3000, 1000), {1000, 500}, {3000, 500}},
        {"the first shorter", Seg(1000, 0, 3000, 0), Seg(4000, 1000, 0, 1000), {1000, 500}, {3000, 500}},
        {"vertical, from the top", Seg(0, 0, 0, 3000), Seg(600, 3000, 600, 500), {300, 3000}, {300, 500}},
    };
    for (const auto& c : cases) {
        TGPointF s, e;
        DuctCentreLine(c.A, c.B, s, e);
        EXPECT_NEAR(s.x, c.Start.x, 1e-9) << c.What;
        EXPECT_NEAR(s.y, c.Start.y, 1e-9) << c.What;
        EXPECT_NEAR(e.x, c.End.x, 1e-9) << c.What;
        EXPECT_NEAR(e.y, c.End.y, 1e-9) << c.What;
    }
}

// Ducts of 1000 spacing on "风管": A (0, 1000) labelled between its edges, B (3000, 4000)
// labelled above its top edge, C (4000, 5000) sharing B's top edge, D (7000, 8000) without a
// label; a round duct (10000, 10500) labelled "φ500"; a 1000 pair on "其它"; a three-point
// polyline edge; a two-line size text.
const QByteArray Ducts = R"json({
  "layers": [{"name": "风管", "color": 4}, {"name": "标注", "color": 2}, {"name": "其它", "color": 3}],
  "lines": [{"from": [0, 0], "to": [5000, 0], "layer": "风管"},
            {"from": [0, 1000], "to": [5000, 1000], "layer": "风管"},
            {"from": [0, 3000], "to": [5000, 3000], "layer": "风管"},
            {"from": [0, 4000], "to": [5000, 4000], "layer": "风管"},
            {"from": [0, 5000], "to": [5000, 5000], "layer": "风管"},
            {"from": [0, 7000], "to": [5000, 7000], "layer": "风管"},
            {"from": [0, 8000], "to": [5000, 8000], "layer": "风管"},
            {"from": [0, 10000], "to": [5000, 10000], "layer": "风管"},
            {"from": [0, 10500], "to": [5000, 10500], "layer": "风管"},
            {"from": [7000, 0], "to": [12000, 0], "layer": "其它"},
            {"from": [7000, 1000], "to": [12000, 1000], "layer": "其它"}],
  "polylines": [{"points": [[7000, 3000], [12000, 3000], [12000, 5000]], "layer": "风管"}],
  "texts": [{"text": "1000×400", "at": [2000, 450], "height": 100, "layer": "标注"},
            {"text": "1000×400", "at": [2000, 4150], "height": 100, "layer": "标注"},
            {"text": "φ500", "at": [2000, 10200], "height": 100, "layer": "标注"},
            {"text": "1000×400", "at": [2000, 12000], "height": 100, "layer": "风管"}],
  "mtexts": [{"text": "630×320\\P(保温)", "at": [14000, 0], "height": 100, "layer": "标注"}]
})json";

// Shows the Ducts drawing for each test and gives short ways to set up a pick and to read the
// resulting ducts back in drawing units.
class DuctPickTest : public rectest::DuctFixture {
protected:
    void SetUp() override
    {
        DuctFixture::SetUp();
        ShowInstallDrawing(Ducts, QStringLiteral("风管"));
        // Emptied after the drawing is shown, so that no step from the set-up is left for a test
        // to undo or count.
        TCaUndoCommandList::GetInstance().Clear();
    }
    // The picks of the view: two sides and, when given, the size text with its numbers.
    void Pick(const char* ASide1, const char* ASide2, const char* AText = nullptr, int AWidth = 0, int AHeight = 0)
    {
        Mediator().SetPickupMetafileState(pmDuctPick);
        // A refused pick keeps its sides, so without this the next pick of the same test would
        // start from them.
        Oper().DuctSides().clear();
        // A null name is skipped, which allows a pick with only one side.
        for (const char* side : {ASide1, ASide2})
            if (side)
                Oper().UpdateDuctSides(Entity(side));
        if (AText) {
            Oper().ToggleSpecification(Entity(AText));
            // The numbers are given by the test, not read from the text; a round duct passes its
            // diameter as width and -1 as height. Reading them from the label is covered by the
            // test that clicks on the view.
            Oper().SetDuctSize(AWidth, AHeight);
        }
    }
    // The start and end of each component's line in drawing units, in list order.
    std::vector<std::pair<TGPointF, TGPointF>> Lines(const TCaComponentSet* ASet) const
    {
        std::vector<std::pair<TGPointF, TGPointF>> out;
        for (TCaComponent* c : Runs(ASet)) {
            TCaDigitizerShape* shape = ShapeOf(c);
            // A component whose shape is missing or has other than two points is left out, so it
            // shows up as a line too few in the counts.
            if (!shape || shape->GetPointList()->Count() != 2)
                continue;
            const TGPointF s = Drawing(shape->GetPointList()->GetPoint(0)->GetX(), shape->GetPointList()->GetPoint(0)->GetY());
            const TGPointF e = Drawing(shape->GetPointList()->GetPoint(1)->GetX(), shape->GetPointList()->GetPoint(1)->GetY());
            out.push_back({s, e});
        }
        return out;
    }
    // Turns canvas coordinates back into drawing units. The using line after it keeps the base
    // fixture's functions of the same name visible, which this one would otherwise hide.
    TGPointF Drawing(double X, double Y) const
    {
        const TFPoint p = FView->CaImageCADOper()->CanvasToCADCoords(X, Y);
        // Rounding to a thousandth takes off the noise of the conversion there and back, so the
        // tests can compare with exact numbers such as 3500.
        return {std::round(p.X * 1000) / 1000, std::round(p.Y * 1000) / 1000};
    }
    using LinePickFixture::Drawing;
    static std::vector<double> Ys(const std::vector<std::pair<TGPointF, TGPointF>>& ALines)
    {
        std::vector<double> out;
        // The start is enough, because the ducts of this drawing are horizontal.
        for (const auto& l : ALines)
            out.push_back(l.first.y);
        return out;
    }
};

TEST_F(DuctPickTest, SegmentsSpecTextsAndCandidatesOfTheDrawing)
{
    const TGLineSeg poly = TCaImageCADOper::ConverToLineSeg(Entity("polyline 0"));
    EXPECT_EQ(poly.s.x, 7000);
    EXPECT_EQ(poly.e.x, 12000);
    EXPECT_EQ(poly.e.y, 3000) << "the first two points only";
    // An entity that is no line gives a segment of zeros instead of an error.
    const TGLineSeg none = TCaImageCADOper::ConverToLineSeg(Entity("text 0"));
    EXPECT_EQ(none.s.x + none.s.y + none.e.x + none.e.y, 0);

    EXPECT_DOUBLE_EQ(TCaImageCADOper::CheckIsDuctSides(Entity("line 0"), Entity("line 1")), 1000);
    EXPECT_EQ(TCaImageCADOper::CheckIsDuctSides(Entity("line 0"), Entity("line 10")), -1) << "two layers";
    EXPECT_EQ(TCaImageCADOper::GetDuctSpecText(Entity("text 0")), QStringLiteral("1000×400"));
    EXPECT_EQ(TCaImageCADOper::GetDuctSpecText(Entity("mtext 0")), QStringLiteral("630×320")) << "its first line";
    EXPECT_EQ(TCaImageCADOper::GetDuctSpecText(Entity("line 0")), QString());

    TCaImageCADOper::TEntityList lines;
    Oper().GetDuctLines({Entity("line 0"), Entity("line 1")}, lines);
    EXPECT_EQ(lines.size(), 11u) << "every layer; the three-point polyline is none";
    QTemporaryDir dir;
    const QString old = AppPath();
    // Set before the call that may fail and end the test, so the path is put back on every way
    // out. It also runs before dir is destroyed, as locals go in reverse order.
    const auto restore = qScopeGuard([old] { SetAppPath(old); });
    ASSERT_NO_FATAL_FAILURE(rectest::UseIdentifyByLayer(dir));
    // Emptied so that the second count does not hinge on whether the call appends.
    lines.clear();
    Oper().GetDuctLines({Entity("line 0"), Entity("line 1")}, lines);
    // The 11 lines less the two on "其它".
    EXPECT_EQ(lines.size(), 9u) << "the sides' layer only";
}

TEST_F(DuctPickTest, ALabelledPickMakesEveryLabelledPairADuctOfItsSizeInOneUndoStep)
{
    HvacLoop();
    TCaComponentSet* model = RectSet();
    Sets()->SetCurrentCompSet(model);
    const int setsBefore = Sets()->Count();
    const int before = FPrj->GetCaComponentList()->Count();
    // One pair is picked, but it only gives the width, the layer and the size; the search then
    // covers the whole drawing.
    Pick("line 0", "line 1", "text 0", 1000, 400);
    Asked.clear();
    Oper().DuctPick();

    TCaComponentSet* size = Sets()->GetCurrentCompSet();
    ASSERT_NE(size, nullptr);
    ASSERT_NE(size, model);
    // No set of 1000×400 exists yet, so one is made from the model and becomes the current one.
    EXPECT_EQ(Sets()->Count(), setsBefore + 1);
    EXPECT_EQ(size->GetCompCategory(), QStringLiteral("矩形风管"));
    TCaTemplateComponent* temp = size->GetCurrentTemplate();
    EXPECT_EQ(temp->GetParamList()->GetItemByKeyWord(QStringLiteral("宽度"))->GetParamExpr(), QStringLiteral("1000"));
    EXPECT_EQ(temp->GetParamList()->GetItemByKeyWord(QStringLiteral("高度"))->GetParamExpr(), QStringLiteral("400"));
    EXPECT_EQ(model->GetCurrentTemplate()->GetParamList()->GetItemByKeyWord(QStringLiteral("宽度"))->GetParamExpr(),
              QStringLiteral("500")) << "the model keeps its size";
    // A (label between), B (label above), C (B's top edge shared, B's label between); D has none.
    const auto lines = Lines(size);
    ASSERT_EQ(lines.size(), 3u);
    // Each value is midway between two edges: 0 and 1000, 3000 and 4000, 4000 and 5000. D would
    // show as 7500.
    EXPECT_EQ(Ys(lines), (std::vector<double>{500, 3500, 4500})) << "in the walk's order";
    for (const auto& l : lines) {
        EXPECT_EQ(l.first.x, 0);
        EXPECT_EQ(l.second.x, 5000);
        EXPECT_EQ(l.first.y, l.second.y);
    }
    EXPECT_EQ(Asked, QStringList{QStringLiteral("成功识别1000×400规格的风管3个！")});
    // A completed pick leaves the pick mode and forgets its sides and size text.
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
    EXPECT_TRUE(Oper().DuctSides().empty());
    EXPECT_EQ(Oper().Specification(), nullptr);

    QString error;
    // One undo removes all three ducts but keeps the new set, which the second pick below finds
    // and uses again.
    ASSERT_TRUE(TCaUndoCommandList::GetInstance().Undo(error)) << error.toStdString();
    EXPECT_TRUE(Runs(size).empty());
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), before);

    // The set of the size is found again, and switched to horizontal when it is vertical.
    size->SetDirection(cdVertical);
    Sets()->SetCurrentCompSet(model);
    // Another labelled pair of the same size this time; the result is the same three ducts.
    Pick("line 2", "line 3", "text 1", 1000, 400);
    Oper().DuctPick();
    EXPECT_EQ(Sets()->GetCurrentCompSet(), size);
    EXPECT_EQ(Sets()->Count(), setsBefore + 1);
    EXPECT_EQ(size->GetDirection(), cdHorizontal);
    EXPECT_EQ(Lines(size).size(), 3u);
}

TEST_F(DuctPickTest, WithoutASizeTextEveryPairAtTheWidthTakesTheCurrentSet)
{
    HvacLoop();
    TCaComponentSet* model = RectSet();
    Sets()->SetCurrentCompSet(model);
    const int setsBefore = Sets()->Count();
    // The sides are given in reverse order, which must not matter.
    Pick("line 1", "line 0");
    Asked.clear();
    Oper().DuctPick();
    EXPECT_EQ(Sets()->Count(), setsBefore);
    EXPECT_EQ(Sets()->GetCurrentCompSet(), model);
    // The pair on "其它" too: candidates come from every layer unless identifying by layer.
    EXPECT_EQ(Ys(Lines(model)), (std::vector<double>{500, 3500, 4500, 7500, 500})) << "the walk's order";
    // The size in the report comes from the current set, 500×320, not from the spacing of 1000
    // that was searched for.
    EXPECT_EQ(Asked, QStringList{QStringLiteral("成功识别500×320规格的风管5个！")});

    // The round duct by its diameter; the report gives "φ" and the set's diameter.
    TCaComponentSet* round = RoundSet();
    Sets()->SetCurrentCompSet(round);
    Pick("line 7", "line 8", "text 2", 500, -1);
    Asked.clear();
    Oper().DuctPick();
    // RoundSet has a diameter of 300, so a label of 500 leads to another set, as with the
    // rectangular size.
    ASSERT_NE(Sets()->GetCurrentCompSet(), round);
    EXPECT_EQ(Ys(Lines(Sets()->GetCurrentCompSet())), (std::vector<double>{10250}));
    EXPECT_EQ(Asked, QStringList{QStringLiteral("成功识别φ500规格的风管1个！")});
}

TEST_F(DuctPickTest, WrongPicksAndSetsChangeNothing)
{
    HvacLoop();
    TCaComponentSet* round = RoundSet();
    Sets()->SetCurrentCompSet(round);
    const int before = FPrj->GetCaComponentList()->Count();
    const int setsBefore = Sets()->Count();
    // What a refused pick must leave alone: components, sets, the pick mode and the sides, so the
    // user can correct the pick and go on. It compares with the counts taken above, so it fits
    // only until the test adds another set.
    const auto unchanged = [&](const char* AWhat, size_t ASides) {
        EXPECT_EQ(FPrj->GetCaComponentList()->Count(), before) << AWhat;
        EXPECT_EQ(Sets()->Count(), setsBefore) << AWhat;
        EXPECT_EQ(Mediator().GetPickupMetafileState(), pmDuctPick) << AWhat;
        EXPECT_EQ(Oper().DuctSides().size(), ASides) << AWhat;
    };

    Pick("line 0", nullptr);
    Asked.clear();
    Oper().DuctPick();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("请选择风管的两条边！")});
    unchanged("one side", 1);

    Pick("line 0", "line 10");
    Asked.clear();
    Oper().DuctPick();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("请正确选择风管的两条边！")});
    unchanged("two layers", 2);

    Pick("line 0", "line 1", "text 0", 1000, 400);
    Asked.clear();
    // This answer stays in force for the rest of the test, so the opposite question further down
    // is declined as well.
    Answer = mrNo;
    Oper().DuctPick();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("您在用圆形风管的构件类识别矩形风管，是否继续？")});
    unchanged("round set, rectangular size: No", 2);
    // The size text survives the No, just as the sides do.
    EXPECT_EQ(Oper().Specification(), Entity("text 0"));

    // RectSet adds a set, so setsBefore no longer holds from here on and the counts are checked
    // directly.
    Sets()->SetCurrentCompSet(RectSet());
    Pick("line 7", "line 8", "text 2", 500, -1);
    Asked.clear();
    Oper().DuctPick();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("您在用矩形风管的构件类识别圆形风管，是否继续？")});
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), before);

    // This set has a width but no height, so the 400 of the label has nowhere to go and the pick
    // must stop before making a set or a duct.
    TCaComponentSet* plain = DuctSet(QStringLiteral("矩形风管"), {{QStringLiteral("风管宽度"), QStringLiteral("500")}}, QStringLiteral("无尺寸风管"));
    Sets()->SetCurrentCompSet(plain);
    const int withPlain = Sets()->Count();
    Pick("line 0", "line 1", "text 0", 1000, 400);
    Asked.clear();
    Oper().DuctPick();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("构件类“无尺寸风管”缺少参数“高度”，无法识别风管！")});
    EXPECT_EQ(Sets()->Count(), withPlain);
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), before);

    // The sides of the previous refused pick are still there, so only the missing set can be the
    // reason for the message.
    Sets()->SetCurrentCompSet(nullptr);
    Asked.clear();
    Oper().DuctPick();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("请先选择风管的构件类！")});
    EXPECT_EQ(Oper().DuctSides().size(), 2u);
}

TEST_F(DuctPickTest, WithoutASystemNumberThePickEndsAndNothingIsMade)
{
    // HvacLoop is left out on purpose here: without it the project has no system number to give
    // the ducts.
    TCaComponentSet* model = RectSet();
    Sets()->SetCurrentCompSet(model);
    std::vector<QString> boxes;
    // This message goes through the message box procedure and not into Asked, so it is caught
    // here. The guard puts the old procedure back before boxes, which the lambda refers to, is
    // destroyed.
    const TMessageBoxProc old = SetMessageBoxProc([&boxes](const QString& AText, const QString&, TMsgBoxIcon) {
        boxes.push_back(AText);
    });
    const auto restore = qScopeGuard([old] { SetMessageBoxProc(old); });
    // Counted after the set is made, so that only steps of the pick itself would show.
    const int steps = TCaUndoCommandList::GetInstance().Count();
    Pick("line 0", "line 1");
    Asked.clear();
    Oper().DuctPick();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("没有选择或设置"))) << boxes[0].toStdString();
    EXPECT_TRUE(Asked.isEmpty()) << "no report";
    EXPECT_TRUE(Runs(model).empty());
    EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), steps);
    // Unlike the refusals over sides or sets, this one ends the pick mode.
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
}

TEST_F(DuctPickTest, ThePickOnTheViewFromTheClicksToTheDucts)
{
    HvacLoop();
    TCaComponentSet* model = RectSet();
    Sets()->SetCurrentCompSet(model);
    Mediator().SetPickupMetafileState(pmDuctPick);
    // Takes a point in drawing units and clicks there with real mouse events. Painting and pending
    // events come first, so the position is worked out from the view as it then stands; the events
    // after the click let its effects finish before the test goes on.
    const auto click = [this](double X, double Y, Qt::MouseButton AButton = Qt::LeftButton) {
        FView->Image->repaint();
        QApplication::processEvents();
        const TGPointF p = Canvas(X, Y);
        QTest::mouseClick(FView->Image, AButton, Qt::NoModifier, FView->DrawingToScreen(p.x, p.y));
        QApplication::processEvents();
    };
    click(1500, 3000);
    click(1500, 4000);
    const TFRect& b = Entity("text 1")->FBoxRect();
    // The middle of the text's box is clicked, because its insertion point lies at the edge of the
    // letters.
    click((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
    ASSERT_EQ(Oper().DuctSides().size(), 2u);
    EXPECT_EQ(Oper().Specification(), Entity("text 1"));
    // Nothing in this test sets these numbers: they come from the label "1000×400" that was
    // clicked.
    EXPECT_EQ(Oper().DuctWidth(), 1000);
    EXPECT_EQ(Oper().DuctHeight(), 400);
    EXPECT_TRUE(Oper().HasDuctPickHint());
    FView->Image->repaint();
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*FView, QStringLiteral("duct_pick_marked.png")).isEmpty());
    Asked.clear();
    // The right button finishes the pick. The point lies in the empty space between the lines at
    // 5000 and 7000.
    click(4000, 6000, Qt::RightButton);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("成功识别1000×400规格的风管3个！")});
    EXPECT_EQ(Lines(Sets()->GetCurrentCompSet()).size(), 3u);
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
}

} // namespace
