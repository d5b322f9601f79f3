// The recogniser's small rules over real drawing entities: which entities a pick accepts,
// like symbols of a sample, the toggled lists and the line-pick checks.
#include "../support/CadDrawingStandIn.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <QtMath>
#include <gtest/gtest.h>

namespace {

// Runs the recogniser's pick rules on entities built in memory, with no view or project behind
// them. Each test makes its own drawing maker, adds shapes to it and asks either the static rules
// or a TCaImageCADOper built on two null pointers. The helpers take the size as an argument, so a
// test can sit right on a limit. Where a refusal is expected, TMessages swaps the global message
// box hook for a list of texts and puts the old one back when it goes out of scope.
struct TMessages {
    QStringList Texts;
    TMessageBoxProc Old;
    TMessages()
    {
        // The lambda keeps this, so the object must not be copied or moved while the hook is set.
        Old = SetMessageBoxProc([this](const QString& t, const QString&, TMsgBoxIcon) { Texts << t; });
    }
    ~TMessages() { SetMessageBoxProc(Old); }
};

// Gives a block with one diagonal line, whose box is ASize by ASize because its first point stays
// at the default. The converter takes ownership; the returned pointer lives as long as the
// drawing.
TsgDXFBlock* MakeBlock(cadtest::TDrawingMaker& d, const QString& AName, double ASize, TsgDXFLayer* ALayer)
{
    auto block = std::make_unique<TsgDXFBlock>();
    block->Name = AName;
    TsgDXFBlock* b = d.Conv().AddBlock(std::move(block));
    auto inner = std::make_unique<TsgDXFLine>();
    inner->Point1 = {ASize, ASize, 0};
    inner->SetLayer(ALayer);
    inner->Loads(&d.Conv());
    d.Conv().AddEntity(std::move(inner), b);
    return b;
}

// Sets the block pointer and BlockName together, as like symbols are found by name. The position
// shifts the box but does not change its size.
TsgDXFInsert* Insert(cadtest::TDrawingMaker& d, TsgDXFBlock* b, double X, double Y, TsgDXFLayer* ALayer)
{
    auto insert = std::make_unique<TsgDXFInsert>();
    insert->SetBlock(b);
    insert->BlockName = b->Name;
    insert->Point = {X, Y, 0};
    return d.Add(std::move(insert), ALayer);
}

// Puts the points on a circle round the origin. With an even count two points lie opposite each
// other, so 50 points of radius 10 give a diameter of 20. One zero bulge per point keeps the edges
// straight.
TsgDXFPolyline* Polygon(cadtest::TDrawingMaker& d, TsgDXFLayer* ALayer, int ACount, double ARadius, bool AClosed = true)
{
    auto poly = std::make_unique<TsgDXFLWPolyline>();
    for (int i = 0; i < ACount; ++i) {
        const double a = 2 * M_PI * i / ACount;
        poly->PolyPoints.append({ARadius * std::cos(a), ARadius * std::sin(a), 0});
        poly->Bulges.append(0);
    }
    poly->Flags = AClosed ? 1 : 0;
    return d.Add(std::move(poly), ALayer);
}

TEST(PickRules, EntityKindsAndSizes)
{
    cadtest::TDrawingMaker d;
    TsgDXFLayer* layer = d.Layer(QStringLiteral("0"));
    TsgDXFBlock* small = MakeBlock(d, QStringLiteral("小"), 4.9, layer);
    TsgDXFBlock* edge = MakeBlock(d, QStringLiteral("边"), 5, layer);
    TsgDXFBlock* big = MakeBlock(d, QStringLiteral("大"), 1500.01, layer);
    TsgDXFInsert* a = Insert(d, small, 0, 0, layer);
    TsgDXFInsert* b = Insert(d, edge, 0, 0, layer);
    TsgDXFInsert* c = Insert(d, big, 0, 0, layer);
    EXPECT_FALSE(TCaImageCADOper::IsFitInsertEntity(a));
    EXPECT_TRUE(TCaImageCADOper::IsFitInsertEntity(b)) << "5 is included";
    EXPECT_FALSE(TCaImageCADOper::IsFitInsertEntity(c));

    // The same insert failed IsFitInsertEntity because of its 4.9 size; JudgeEntity accepts it, so
    // the two rules are separate.
    EXPECT_TRUE(TCaImageCADOper::JudgeEntity(a));
    EXPECT_TRUE(TCaImageCADOper::JudgeEntity(d.Circle(layer, 0, 0, 10)));
    EXPECT_TRUE(TCaImageCADOper::JudgeEntity(Polygon(d, layer, 49, 10)));
    EXPECT_FALSE(TCaImageCADOper::JudgeEntity(Polygon(d, layer, 48, 10))) << "48 points are not enough";
    EXPECT_FALSE(TCaImageCADOper::JudgeEntity(Polygon(d, layer, 60, 10, false))) << "open";
    EXPECT_FALSE(TCaImageCADOper::JudgeEntity(d.Line(layer, 0, 0, 5, 5)));
    EXPECT_FALSE(TCaImageCADOper::JudgeEntity(nullptr));

    TCaImageCADOper oper(nullptr, nullptr);
    oper.SetEntitySize(b);
    EXPECT_DOUBLE_EQ(oper.EntitySize(), 5);
    // With the event set, the 5 x 5 box becomes 10 x 15 and the larger side, 15, is kept. Without
    // it the size stays in CAD units.
    oper.CADToDrawingEvent = [](double X, double Y) { return QPointF(X * 2, Y * 3); };
    oper.SetEntitySize(b);
    EXPECT_DOUBLE_EQ(oper.EntitySize(), 15) << "the larger side in drawing units";
    oper.SetEntitySize(nullptr);
    EXPECT_EQ(oper.EntitySize(), 0);
}

TEST(PickRules, LikeEntitiesOfASample)
{
    cadtest::TDrawingMaker d;
    TsgDXFLayer* layer = d.Layer(QStringLiteral("0"));
    TsgDXFLayer* other = d.Layer(QStringLiteral("其他"));
    TsgDXFBlock* lamp = MakeBlock(d, QStringLiteral("灯"), 20, layer);
    TsgDXFBlock* lamp2 = MakeBlock(d, QStringLiteral("灯2"), 20, layer);
    TsgDXFInsert* first = Insert(d, lamp, 0, 0, layer);
    Insert(d, lamp2, 100, 0, layer);
    TsgDXFInsert* hidden = Insert(d, lamp, 200, 0, layer);
    hidden->SetVisible(false);
    // The layer differs on purpose: inserts match by block name across layers, while the polylines
    // below must share one.
    TsgDXFInsert* third = Insert(d, lamp, 300, 0, other);
    EXPECT_EQ(TCaImageCADOper::SelectLikeEntities(d.Conv(), first), (std::vector<TsgDXFEntity*>{first, third}))
        << "exact block name, visible only, in drawing order";

    TsgDXFCircle* c1 = d.Circle(layer, 0, 0, 100);
    d.Circle(layer, 0, 0, 100.0001);
    TsgDXFCircle* c3 = d.Circle(other, 50, 0, 100);
    EXPECT_EQ(TCaImageCADOper::SelectLikeEntities(d.Conv(), c1), (std::vector<TsgDXFEntity*>{c1, c3}));

    TsgDXFPolyline* p1 = Polygon(d, layer, 50, 10);
    // Radius 10.0004 gives diameter 20.0008, which is 0.0008 off and accepted; 10.01 gives 20.02
    // and is not. The polygons after that each differ from the sample in one more property: layer,
    // count or closing.
    TsgDXFPolyline* p2 = Polygon(d, layer, 50, 10.0004);
    Polygon(d, layer, 50, 10.01);
    Polygon(d, other, 50, 10);
    Polygon(d, layer, 52, 10);
    Polygon(d, layer, 50, 10, false);
    EXPECT_EQ(TCaImageCADOper::SelectLikeEntities(d.Conv(), p1), (std::vector<TsgDXFEntity*>{p1, p2}))
        << "closed, same layer, same count, diameter within 0.001";

    // A line has no like entities, so the result is empty and does not even hold the sample.
    EXPECT_TRUE(TCaImageCADOper::SelectLikeEntities(d.Conv(), d.Line(layer, 0, 0, 1, 1)).empty());
    EXPECT_DOUBLE_EQ(TCaImageCADOper::GetPolyLineDiameter(p1), 20);
}

TEST(PickRules, TogglesAndDuctSides)
{
    cadtest::TDrawingMaker d;
    TsgDXFLayer* layer = d.Layer(QStringLiteral("0"));
    TsgDXFLine* l1 = d.Line(layer, 0, 0, 10, 0);
    TsgDXFLine* l2 = d.Line(layer, 0, 5, 10, 5);
    TsgDXFLine* l3 = d.Line(layer, 0, 9, 10, 9);
    TCaImageCADOper oper(nullptr, nullptr);
    oper.UpdateSelectedEntities(l1);
    oper.UpdateSelectedEntities(l2);
    // Picking l1 a second time takes it out again and leaves l2.
    oper.UpdateSelectedEntities(l1);
    EXPECT_EQ(oper.SelectedEntities(), (std::vector<TObject*>{l2}));
    oper.UpdateLayerSelEntities(nullptr);
    EXPECT_TRUE(oper.LayerEntityList().empty());

    oper.UpdateDuctSides(l1);
    oper.UpdateDuctSides(l2);
    oper.UpdateDuctSides(l3);
    EXPECT_EQ(oper.DuctSides(), (std::vector<TObject*>{l1, l2})) << "a third edge is not taken";
    // Dropping l1 frees a place, so l3, ignored while two sides were held, now goes in behind l2.
    oper.UpdateDuctSides(l1);
    oper.UpdateDuctSides(l3);
    EXPECT_EQ(oper.DuctSides(), (std::vector<TObject*>{l2, l3}));

    oper.ToggleSpecification(l1);
    oper.SetDuctSize(600, 400);
    oper.StopPicking();
    EXPECT_TRUE(oper.DuctSides().empty());
    EXPECT_TRUE(oper.SelectedEntities().empty());
    EXPECT_EQ(oper.Specification(), nullptr);
}

TEST(PickRules, LinePickChecksSayWhatIsMissing)
{
    TMessages box;
    cadtest::TDrawingMaker d;
    TsgDXFLayer* layer = d.Layer(QStringLiteral("0"));
    TCaImageCADOper oper(nullptr, nullptr);
    EXPECT_FALSE(oper.IsCanLinePick());
    EXPECT_EQ(box.Texts, QStringList{QStringLiteral("请选择要识别的CAD线！")});
    TsgDXFLine* line = d.Line(layer, 0, 0, 10, 0);
    oper.UpdateLineEntities(line);
    EXPECT_TRUE(oper.IsCanLinePick());
    // The refusal also empties the list, so the picks that follow start from nothing.
    EXPECT_FALSE(oper.IsCanLinePickWithMarker()) << "no marker";
    EXPECT_TRUE(oper.LineEntities().empty()) << "a refused pick is dropped";
    // The marker picked first: the line is put first.
    auto text = std::make_unique<TsgDXFText>();
    text->Text = QStringLiteral("WL1");
    TsgDXFEntity* marker = d.Add(std::move(text), layer);
    oper.UpdateLineEntities(marker);
    oper.UpdateLineEntities(line);
    EXPECT_TRUE(oper.IsCanLinePickWithMarker());
    EXPECT_EQ(oper.LineEntities(), (std::vector<TObject*>{line, marker}));
    // The list now holds a marker and two lines. This refusal shows the same text as the missing
    // marker did, hence the count of 2 below.
    oper.UpdateLineEntities(d.Line(layer, 0, 5, 10, 5));
    EXPECT_FALSE(oper.IsCanLinePickWithMarker()) << "two lines";
    EXPECT_TRUE(oper.LineEntities().empty());
    EXPECT_EQ(box.Texts.count(QStringLiteral("仅允许选择一个标识和一条CAD线，请确认!")), 2);
}

TEST(PickRules, PullInAndMeasuring)
{
    cadtest::TDrawingMaker d;
    TsgDXFLayer* layer = d.Layer(QStringLiteral("0"));
    TsgDXFInsert* ins = Insert(d, MakeBlock(d, QStringLiteral("灯"), 20, layer), 0, 0, layer);
    // The insert's angle is in degrees and is added to the pull-in angle: 60 + 30 = 90, so a
    // length of 5 moves (10, 10) straight up to (10, 15).
    ins->Angle = 60;
    TCaImageCADOper oper(nullptr, nullptr);
    EXPECT_EQ(oper.AdjustPosition(ins, {10, 10}), QPointF(10, 10)) << "without pull-in the point stays";
    oper.SetIsPullIn(true);
    oper.SetAngle(qDegreesToRadians(30.0)); // radians, as the pull-in dialog gives it
    oper.SetLength(5);
    const QPointF p = oper.AdjustPosition(ins, {10, 10});
    EXPECT_NEAR(p.x(), 10, 1e-9);
    EXPECT_NEAR(p.y(), 15, 1e-9);

    // The first point of a pair gives -1, the second the distance (3, 4, 5), and then the pair is
    // forgotten, so the third call starts a new one.
    EXPECT_EQ(oper.MeasureDistance({0, 0}), -1);
    EXPECT_DOUBLE_EQ(oper.MeasureDistance({3, 4}), 5);
    EXPECT_EQ(oper.MeasureDistance({1, 1}), -1) << "a new pair";
}

} // namespace
