// The shape lists' spatial index against a plain walk over every shape: random pipes, ducts,
// segments, areas, devices and shapes without a graphic, random edits of every kind, and after
// each edit the picks, the shapes of a redraw and its pixels are those of the walk.
#include "ComponentGraphicsTestSupport.h"
#include "BusiModel/geometry/unCaDigitizerShapeData.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeSegment.h"
#include <algorithm>
#include <map>
#include <optional>
#include <random>

namespace {

class ShapeIndexTest : public TComponentGraphicsTest {
protected:
    void SetUp() override
    {
        TComponentGraphicsTest::SetUp();
        FList.SetOwner(FPage);
        FGComp->Icon = SolidBitmap(16, 16, 0xFF0000FF);
    }
    void TearDown() override
    {
        FSnapshots.clear();
        FList.Clear();
        TComponentGraphicsTest::TearDown();
    }

    double Coord() { return std::uniform_real_distribution<double>(-50, 450)(FRng); }
    int Pick(int ACount) { return std::uniform_int_distribution<int>(0, ACount - 1)(FRng); }

    TCaDigitizerShape* AddShape(TCaShapeGraphicClass AKind, std::initializer_list<TGPointF> APoints)
    {
        auto shape = std::make_unique<TCaDigitizerShape>();
        shape->SetOwner(&FList);
        shape->SetGraphicClassType(AKind);
        shape->SetSectionShapeIdPath(FSection->GetIDPath());
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        return static_cast<TCaDigitizerShape*>(FList.GetItem(FList.Add(std::move(shape))));
    }
    std::unique_ptr<TCaDigitizerShape> RandomShape()
    {
        static const TCaShapeGraphicClass kinds[] = {TCaShapeLine::StaticClass(), TCaShapeSegment::StaticClass(),
                                                     TCaShapeArea::StaticClass(), TCaShapePoint::StaticClass(),
                                                     TCaShapeNone::StaticClass()};
        const TCaShapeGraphicClass kind = kinds[Pick(5)];
        auto shape = std::make_unique<TCaDigitizerShape>();
        shape->SetOwner(&FList);
        shape->SetGraphicClassType(kind);
        // Pipes and ducts of the plain component, devices with an icon of the other.
        shape->SetSectionShapeIdPath((Pick(2) ? FSection : FGSection)->GetIDPath());
        int n = 1 + Pick(kind == TCaShapeSegment::StaticClass() ? 2 : 5);
        if (kind == TCaShapePoint::StaticClass())
            n = 1 + Pick(2);
        const double x = Coord(), y = Coord();
        for (int i = 0; i < n; ++i)
            shape->GetPointList()->AddPoint(x + Pick(120) - 60, y + Pick(120) - 60, nullptr);
        return shape;
    }
    TCaDigitizerShape* Shape(int AIndex) const { return static_cast<TCaDigitizerShape*>(FList.GetShape(AIndex)); }
    TCaPoint* RandomPoint()
    {
        TCaPointList* points = Shape(Pick(FList.Count()))->GetPointList();
        return points->Count() > 0 ? points->GetPoint(Pick(points->Count())) : nullptr;
    }

    // One edit of a random kind; its name for the trace.
    std::string Edit()
    {
        const int count = FList.Count();
        switch (Pick(17)) {
        case 0:
            if (TCaPoint* p = RandomPoint())
                p->SetX(Coord());
            return "SetX";
        case 1:
            if (TCaPoint* p = RandomPoint())
                p->SetY(Coord());
            return "SetY";
        case 2:
            if (TCaPoint* p = RandomPoint())
                p->MovePoint(Pick(80) - 40, Pick(80) - 40);
            return "point MovePoint";
        case 3:
            (void)Shape(Pick(count))->MoveShape(Pick(200) - 100, Pick(200) - 100);
            return "MoveShape";
        case 4:
            Shape(Pick(count))->RotateByPoint(200, 200, 0.3 * Pick(10), 0, 0);
            return "RotateByPoint";
        case 5: {
            // A shape takes another one's graphic and points.
            TCaDigitizerShape* to = Shape(Pick(count));
            to->Assign(Shape(Pick(count)));
            return "Assign";
        }
        case 6: {
            TCaDigitizerShape* shape = Shape(Pick(count));
            auto& snapshot = FSnapshots[shape];
            if (!snapshot) {
                snapshot = std::make_unique<TCaDigitizerShapeDataMemenTo>();
                snapshot->MemenTo(shape->GetShapeData());
                (void)shape->MoveShape(300, -200);
                return "snapshot and move";
            }
            snapshot->RestoreTo(shape->GetShapeData());
            FSnapshots.erase(shape);
            return "undo restore";
        }
        case 7: {
            // The whole page written and read back.
            const QString text = WrittenText(&FList);
            FSnapshots.clear();
            FList.Clear();
            ReadInto(&FList, QStringLiteral("ShapeList"), text);
            return "read";
        }
        case 8:
            if (count > 5) {
                FSnapshots.clear();
                FList.Delete(Pick(count));
            }
            return "Delete";
        case 9:
            FList.Move(Pick(count), Pick(count));
            return "Move";
        case 10:
            FList.MoveToListLast(FList.GetShape(Pick(count)));
            return "MoveToListLast";
        case 11:
            (void)FList.Add(RandomShape());
            return "Add";
        case 12:
            Shape(Pick(count))->SetSelected(Pick(2) == 0);
            return "SetSelected";
        case 13: {
            TCaPointList* points = Shape(Pick(count))->GetPointList();
            if (points->Count() >= 3)
                if (auto* p = dynamic_cast<TCaComplexPoint*>(points->GetPoint(1 + Pick(points->Count() - 2))))
                    p->SetIsArcPoint(!p->GetIsArcPoint());
            return "SetIsArcPoint";
        }
        case 14:
            // What a component does when it becomes a duct or changes its width.
            FComp->Wide = Pick(2) == 0;
            FComp->Width = 10 + Pick(60);
            BumpGeometryGeneration();
            return "duct";
        case 15:
            FComp->Visible = Pick(3) != 0;
            return "visibility";
        default:
            Graphics().SetLineWidth(quint8(1 + Pick(6)));
            TCaDrawSetting::GetInstance().SetZoom(Pick(2) == 0);
            return "settings";
        }
    }

    // Every shape hit at (X, Y), topmost first, by asking each one.
    TCaShapeRefList WalkHits(float X, float Y, float AMagnification, bool AVisibleOnly) const
    {
        TCaShapeRefList hits;
        for (int i = FList.Count() - 1; i >= 0; --i) {
            TCaBaseShape* shape = FList.GetShape(i);
            if ((!AVisibleOnly || shape->GetVisible()) && shape->PointHitTest(X, Y, AMagnification) != phNone)
                hits.push_back(shape);
        }
        return hits;
    }

    void ExpectPicksAsTheWalk(float X, float Y, float AMagnification)
    {
        SCOPED_TRACE(testing::Message() << "pick at " << X << ", " << Y << " x" << AMagnification);
        TCaShapeRefList hits;
        FList.PickShapes(X, Y, AMagnification, hits);
        const TCaShapeRefList walk = WalkHits(X, Y, AMagnification, true);
        EXPECT_EQ(hits, walk);
        TCaBaseShape* expected = walk.empty() ? nullptr : walk.front();
        for (TCaBaseShape* shape : walk)
            if (TCaDigitizerShapeList::IsPointComponent(shape)) {
                expected = shape;
                break;
            }
        EXPECT_EQ(FList.PickShape(X, Y, AMagnification, false), expected);
        TCaShapeRefList runs;
        for (TCaBaseShape* shape : WalkHits(X, Y, AMagnification, false)) {
            const auto* drawing = static_cast<TCaDrawingShape*>(shape);
            if (drawing->GetGraphicClassType() == TCaShapeLine::StaticClass() ||
                drawing->GetGraphicClassType() == TCaShapeSegment::StaticClass())
                runs.push_back(shape);
        }
        EXPECT_EQ(FList.PickAllShape(nullptr, X, Y, AMagnification), runs);
    }

    // A redraw through the list against every shape drawn by itself in order: the same shapes
    // in the buffer, the same marks and the same pixels.
    void ExpectRedrawAsTheWalk(const TRect& AView, double AOffsetX, double AOffsetY, double AMagnification)
    {
        SCOPED_TRACE(testing::Message() << "redraw at " << AOffsetX << ", " << AOffsetY << " x" << AMagnification);
        TBitmap32 indexed(200, 150), walked(200, 150);
        indexed.Clear(0xFFFFFFFF);
        walked.Clear(0xFFFFFFFF);
        TCaShapeRefList selected;
        FList.DrawToBuffer(AView, indexed, 0, 0, AOffsetX, AOffsetY, AMagnification, 1, 1, &selected, false);
        const TCaShapeRefList inRect = FList.GetShapeListInRect();
        std::vector<bool> marks;
        for (int i = 0; i < FList.Count(); ++i)
            marks.push_back(FList.GetShape(i)->GetInBufferRect());

        TCaShapeRefList walkSelected, walkInRect;
        for (int i = 0; i < FList.Count(); ++i) {
            TCaBaseShape* shape = FList.GetShape(i);
            if (shape->GetSelected()) {
                walkSelected.push_back(shape);
                walkInRect.push_back(shape);
                continue;
            }
            shape->DrawToBuffer(AView, walked, 0, 0, AOffsetX, AOffsetY, AMagnification, 1, 1, false);
            if (shape->GetInBufferRect() && shape->GetVisible())
                walkInRect.push_back(shape);
        }
        EXPECT_EQ(selected, walkSelected);
        EXPECT_EQ(inRect, walkInRect);
        EXPECT_EQ(FList.VisibledCountInBufferRect(), int(walkInRect.size()));
        for (int i = 0; i < FList.Count(); ++i) {
            if (FList.GetShape(i)->GetVisible()) {
                EXPECT_EQ(marks[size_t(i)], FList.GetShape(i)->GetInBufferRect()) << "shape " << i;
            }
        }
        EXPECT_TRUE(indexed.Image() == walked.Image());
    }

    // The list's snaps against asking every shape of the walk in order, one radius handed from
    // shape to shape and the nearest snap kept: among the shapes of the last redraw, and among
    // the visible ones marked in the buffer.
    void ExpectSnapsAsTheWalk(double X, double Y, double ARadius)
    {
        SCOPED_TRACE(testing::Message() << "snap at " << X << ", " << Y << " within " << ARadius);
        auto walk = [&](const TCaShapeRefList& AShapes, double& NewX, double& NewY, QString& AKind) {
            double radius = ARadius, best = 0;
            bool found = false;
            for (TCaBaseShape* shape : AShapes) {
                double x = NewX, y = NewY;
                QString kind = AKind;
                if (!shape->GetVisible() || !shape->SnapPoint(X, Y, radius, x, y, kind))
                    continue;
                const double d = std::hypot(x - X, y - Y);
                if (!found || d < best) {
                    found = true;
                    best = d;
                    NewX = x;
                    NewY = y;
                    AKind = kind;
                }
            }
            return found;
        };
        TCaShapeRefList marked;
        for (int i = 0; i < FList.Count(); ++i)
            if (FList.GetShape(i)->GetInBufferRect())
                marked.push_back(FList.GetShape(i));
        for (const bool inRegion : {true, false}) {
            double x = -1, y = -1, wx = -1, wy = -1;
            QString kind, walkKind;
            const bool snapped = FList.SnapPoint(X, Y, ARadius, x, y, kind, inRegion);
            EXPECT_EQ(snapped, walk(inRegion ? FList.GetShapeListInRect() : marked, wx, wy, walkKind)) << inRegion;
            EXPECT_EQ(x, wx) << inRegion;
            EXPECT_EQ(y, wy) << inRegion;
            EXPECT_EQ(kind, walkKind) << inRegion;
        }
    }

    TCaDigitizerShapeList FList;
    std::mt19937 FRng{20261218};
    std::map<TObject*, std::unique_ptr<TCaDigitizerShapeDataMemenTo>> FSnapshots;
};

TEST_F(ShapeIndexTest, PicksAndRedrawsAreThoseOfAWalkOverEveryShapeThroughEveryKindOfEdit)
{
    for (int i = 0; i < 40; ++i)
        (void)FList.Add(RandomShape());
    for (int step = 0; step < 250; ++step) {
        const std::string edit = Edit();
        SCOPED_TRACE(testing::Message() << "step " << step << ": " << edit);
        const float magnification = std::array<float, 3>{0.5f, 1, 3}[size_t(Pick(3))];
        for (int probe = 0; probe < 6; ++probe) {
            // Half of the probes on or next to a vertex, where the node squares and icons are.
            float x = float(Coord()), y = float(Coord());
            TCaPoint* p = probe % 2 == 0 ? RandomPoint() : nullptr;
            if (p) {
                x = float(p->GetX() + Pick(30) - 15);
                y = float(p->GetY() + Pick(30) - 15);
            }
            ExpectPicksAsTheWalk(x, y, magnification);
        }
        // Snaps before the redraw (the list's shapes may have moved since the last one) and after.
        const double radius = std::array<double, 4>{2, 8, 25, -8}[size_t(Pick(4))];
        for (int probe = 0; probe < 4; ++probe) {
            TCaPoint* p = probe % 2 == 0 ? RandomPoint() : nullptr;
            if (probe == 2)
                ExpectRedrawAsTheWalk(TRect{0, 0, 200, 150}, Pick(300) - 100, Pick(300) - 100, magnification);
            if (p)
                ExpectSnapsAsTheWalk(p->GetX() + Pick(20) - 10, p->GetY() + Pick(20) - 10, radius);
            else
                ExpectSnapsAsTheWalk(Coord(), Coord(), radius);
        }
        // Kept to the last redraw: the walk's picks among the shapes marked in the buffer.
        for (int probe = 0; probe < 3; ++probe) {
            const float x = float(Coord()), y = float(Coord());
            TCaBaseShape* expected = nullptr;
            for (TCaBaseShape* shape : WalkHits(x, y, magnification, true))
                if (shape->GetInBufferRect()) {
                    if (!expected)
                        expected = shape;
                    if (TCaDigitizerShapeList::IsPointComponent(shape)) {
                        expected = shape;
                        break;
                    }
                }
            EXPECT_EQ(FList.PickShape(x, y, magnification, true), expected);
        }
        if (HasFailure())
            break;
    }
}

TEST_F(ShapeIndexTest, AShapeFarOutsideIsNeitherDrawnNorPickedUntilAPointSetterBringsItBack)
{
    TCaDigitizerShape* pipe = AddShape(TCaShapeLine::StaticClass(), {{10, 10}, {100, 10}});
    TCaDigitizerShape* far = AddShape(TCaShapeLine::StaticClass(), {{100000, 100000}, {100100, 100000}});
    TBitmap32 b(200, 150);
    FList.DrawToBuffer(TRect{0, 0, 200, 150}, b, 0, 0, 0, 0, 1, 1, 1, nullptr, false);
    EXPECT_EQ(FList.GetShapeListInRect(), (TCaShapeRefList{pipe}));
    EXPECT_FALSE(far->GetInBufferRect());
    EXPECT_EQ(FList.PickShape(50, 10, 1, false), pipe);
    // Brought over the pipe by a point's own setters: the topmost at the next pick and redraw.
    far->GetPointList()->GetPoint(0)->SetX(50);
    far->GetPointList()->GetPoint(0)->SetY(0);
    far->GetPointList()->GetPoint(1)->SetX(50);
    far->GetPointList()->GetPoint(1)->SetY(100);
    EXPECT_EQ(FList.PickShape(50, 10, 1, false), far);
    FList.DrawToBuffer(TRect{0, 0, 200, 150}, b, 0, 0, 0, 0, 1, 1, 1, nullptr, false);
    EXPECT_EQ(FList.GetShapeListInRect(), (TCaShapeRefList{pipe, far}));
    // Moved away again: out of the buffer after the next redraw, as its own drawing would say.
    (void)far->MoveShape(-100000, 0);
    FList.DrawToBuffer(TRect{0, 0, 200, 150}, b, 0, 0, 0, 0, 1, 1, 1, nullptr, false);
    EXPECT_FALSE(far->GetInBufferRect());
    EXPECT_EQ(FList.GetShapeListInRect(), (TCaShapeRefList{pipe}));
}

TEST_F(ShapeIndexTest, ALargePageHasItsExtentsTakenOnSeveralThreadsWithTheSameAnswers)
{
    // Enough shapes for the extents to be shared out between two threads.
    for (int i = 0; i < 16400; ++i) {
        const double x = (i % 200) * 5.0, y = (i / 200) * 5.0;
        if (i % 3 == 0)
            AddShape(TCaShapePoint::StaticClass(), {{x, y}});
        else
            AddShape(TCaShapeLine::StaticClass(), {{x, y}, {x + 4, y + 3}});
    }
    for (const TGPointF& p : {TGPointF{2, 1.5}, TGPointF{500, 250}, TGPointF{997, 407}})
        ExpectPicksAsTheWalk(float(p.x), float(p.y), 1);
    ExpectRedrawAsTheWalk(TRect{0, 0, 200, 150}, 300, 200, 1);
}

// Long runs among many short shapes are filed in the coarser levels of the index (a diagonal
// across the page, runs of every length between): picks, snaps and a redraw still give the
// walk's answers, on the runs and beside them.
TEST_F(ShapeIndexTest, LongRunsAmongManyShortShapesGiveTheWalksAnswers)
{
    for (int i = 0; i < 1500; ++i) {
        const double x = (i % 40) * 24.0, y = (i / 40) * 24.0;
        if (i % 4 == 0)
            AddShape(TCaShapePoint::StaticClass(), {{x, y}});
        else
            AddShape(TCaShapeLine::StaticClass(), {{x, y}, {x + 9, y + 5}});
    }
    std::vector<std::pair<TGPointF, TGPointF>> runs = {{{0, 0}, {960, 800}}, {{960, 0}, {0, 800}}, {{-20, 400}, {980, 400}}};
    for (int i = 0; i < 30; ++i) {
        const double x = Coord() * 2, y = Coord() * 2, length = 40.0 * (1 + i % 20);
        runs.push_back({{x, y}, {x + length, y + length * 0.7}});
    }
    for (const auto& [a, b] : runs)
        AddShape(TCaShapeLine::StaticClass(), {a, b});
    std::vector<TGPointF> at;
    for (const auto& [a, b] : runs)
        for (const double t : {0.31, 1.0})
            at.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t + (t == 0.31 ? 2.0 : 0.0)});
    for (int i = 0; i < 20; ++i)
        at.push_back({Coord() * 2, Coord() * 2});
    for (const float magnification : {1.0f, 0.25f})
        for (const TGPointF& p : at)
            ExpectPicksAsTheWalk(float(p.x), float(p.y), magnification);
    ExpectRedrawAsTheWalk(TRect{0, 0, 200, 150}, 300, 200, 1);
    for (size_t i = 0; i < at.size(); i += 2)
        ExpectSnapsAsTheWalk(at[i].x + 1, at[i].y - 1, 6);
    ExpectRedrawAsTheWalk(TRect{0, 0, 200, 150}, 0, 0, 0.2);
    for (size_t i = 1; i < at.size(); i += 4)
        ExpectSnapsAsTheWalk(at[i].x, at[i].y + 3, 10);
}

// Boxes from a hundredth of the page to all of it (the index answers small ones from its cells
// and large ones by a walk over its boxes): every shape whose extent lies across the box is
// named, each once and in the list's order, and no shape is named whose extent, with its pixel
// reach, stays clear of the box.
TEST_F(ShapeIndexTest, BoxesOfEverySizeNameTheShapesWhoseExtentsMeetThemInOrder)
{
    for (int i = 0; i < 3000; ++i)
        FList.Add(RandomShape());
    const struct {
        double Left, Top, Side;
    } boxes[] = {{100, 100, 5}, {0, 0, 25}, {200, 40, 60}, {-50, -50, 125}, {150, 150, 140}, {10, 300, 250},
                 {-50, -50, 500}, {-100, -100, 700}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(testing::Message() << "box " << b.Left << ", " << b.Top << " side " << b.Side);
        const double l = b.Left, t = b.Top, r = b.Left + b.Side, bottom = b.Top + b.Side;
        const std::vector<TCaShapeIndex::TCandidate> found = FList.CandidatesInRect(l, t, r, bottom);
        std::vector<int> named;
        for (const TCaShapeIndex::TCandidate& c : found)
            named.push_back(c.Position);
        EXPECT_TRUE(std::is_sorted(named.begin(), named.end()));
        EXPECT_EQ(std::adjacent_find(named.begin(), named.end()), named.end()) << "a shape named twice";
        for (int i = 0; i < FList.Count(); ++i) {
            TCaShapeExtent e;
            const bool bounded = FList.GetShape(i)->GetExtent(1, e);
            const bool listed = std::binary_search(named.begin(), named.end(), i);
            if (!bounded) {
                EXPECT_TRUE(listed) << "shape " << i << " without an extent";
                continue;
            }
            const bool across = e.Left < r && l < e.Right && e.Top < bottom && t < e.Bottom;
            const double g = e.Pixels + 1;
            const bool clear = e.Left - g > r || l > e.Right + g || e.Top - g > bottom || t > e.Bottom + g;
            if (across) {
                EXPECT_TRUE(listed) << "shape " << i;
            }
            if (clear) {
                EXPECT_FALSE(listed) << "shape " << i;
            }
        }
    }
}

} // namespace

TEST_F(ShapeIndexTest, ShapesTakenOutInABatchLeaveTheInViewListAsTheyDoOneByOne)
{
    for (const bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "batched" : "one by one");
        FList.Clear();
        std::vector<TCaDigitizerShape*> shapes;
        for (int i = 0; i < 8; ++i)
            shapes.push_back(AddShape(TCaShapeLine::StaticClass(), {{10.0 + 20 * i, 10}, {10.0 + 20 * i, 100}}));
        TBitmap32 b(200, 150);
        const auto redraw = [&] { FList.DrawToBuffer(TRect{0, 0, 200, 150}, b, 0, 0, 0, 0, 1, 1, 1, nullptr, false); };
        redraw();
        ASSERT_EQ(FList.GetShapeListInRect().size(), 8u);
        std::unique_ptr<TObject> extracted;
        TCaDigitizerShape* added = nullptr;
        {
            std::optional<TCaShapeList::TForgetBatch> batch;
            if (batched)
                batch.emplace(&FList);
            std::optional<TCaShapeList::TForgetBatch> inner;
            if (batched)
                inner.emplace(&FList);
            FList.Remove(shapes[1]);
            FList.Delete(FList.IndexOf(shapes[3]));
            extracted.reset(FList.Extract(shapes[5]));
            inner.reset();
            // Read within the batch: the taken shapes are gone, and picks in view never meet them.
            EXPECT_EQ(FList.GetShapeListInRect(), (TCaShapeRefList{shapes[0], shapes[2], shapes[4], shapes[6], shapes[7]}));
            EXPECT_EQ(FList.PickShapeTest(30, 50, 1, true), nullptr);
            EXPECT_EQ(FList.PickShapeTest(50, 50, 1, true), shapes[2]);
            // A new shape (perhaps where a freed one was) and a redraw within the batch, then one more out.
            added = AddShape(TCaShapeLine::StaticClass(), {{30, 10}, {30, 100}});
            redraw();
            FList.Remove(shapes[0]);
            FList.Remove(shapes[7]);
            EXPECT_EQ(FList.PickShapeTest(30, 50, 1, true), added);
        }
        EXPECT_EQ(FList.GetShapeListInRect(), (TCaShapeRefList{shapes[2], shapes[4], shapes[6], added}));
        double x = 0, y = 0;
        QString type;
        EXPECT_FALSE(FList.SnapPoint(170, 100, 3, x, y, type, true)) << "the last one taken out snaps no more";
        EXPECT_TRUE(FList.SnapPoint(130, 100, 3, x, y, type, true));
    }
}
