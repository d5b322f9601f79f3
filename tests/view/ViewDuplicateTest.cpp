// Whether the component just drawn lies on a like one: points by name, template height and
// first point; runs by their corners forward or backward; rings by orientation.
#include "ViewDrawingSupport.h"
#include "BusiModel/shapes/unCaExponentShape.h"

using namespace viewtest;

namespace {

// Code of the height parameter, used both to build the templates and to change the height of
// single components.
const QString KHeight = QStringLiteral("安装高度");

// Each test draws an old shape and a new one over it, then asks the view whether they coincide.
// IsDuplicate takes the whole way, through the page's drawn shapes and its current shape. Tests
// that call IsDuplicatePointOf or IsDuplicateLineOf compare two given shapes directly and need
// neither a redraw nor a current shape.
class DuplicateTest : public DrawingViewTest {
protected:
    // The new shape is the controller's current shape; the page has been drawn.
    bool IsDuplicate(TCaBaseShape* ANew)
    {
        // Drawn again on each call, because tests move points and change components between two
        // calls.
        Redraw();
        FPage->SetCurBaseShape(ANew);
        return FView->IsCurrentShapeDuplicate();
    }
};

} // namespace

TEST_F(DuplicateTest, APointOnOneOfTheSameNameAndTemplateHeightIsADuplicate)
{
    TCaComponentSet* lamps = AddSet(QStringLiteral("灯具"), tdtPoint, {{KHeight, QStringLiteral("3")}});
    TCaComponent* old = Place(lamps);
    Draw(old, TCaShapePoint::StaticClass(), {{100, 100}});
    TCaComponent* fresh = Place(lamps);
    TCaDigitizerShape* shape = Draw(fresh, TCaShapePoint::StaticClass(), {{100, 100}});
    EXPECT_TRUE(IsDuplicate(shape));

    // The two offsets enclose the tolerance for points: 1e-5 apart is a different place, 1e-7
    // apart is still the same one.
    shape->GetPointList()->GetPoint(0)->SetX(100 + 1e-5);
    EXPECT_FALSE(IsDuplicate(shape));
    shape->GetPointList()->GetPoint(0)->SetX(100 + 1e-7);
    EXPECT_TRUE(IsDuplicate(shape));

    // The height compared is the template's, against the old component's own.
    SetParam(old, KHeight, QStringLiteral("2.5"));
    EXPECT_FALSE(IsDuplicate(shape));
    // Both components now have the height 2.5, yet the answer stays no, because the new one is
    // judged by its template, which still says 3.
    SetParam(fresh, KHeight, QStringLiteral("2.5"));
    EXPECT_FALSE(IsDuplicate(shape));
}

// The socket shares the height and the spot and differs in name only. The two lamp shapes share
// everything but belong to one component, and neither that pair nor a shape with itself counts.
TEST_F(DuplicateTest, PointsOfAnotherNameOrOfTheSameComponentAreNot)
{
    TCaComponentSet* lamps = AddSet(QStringLiteral("灯具"), tdtPoint, {{KHeight, QStringLiteral("3")}});
    TCaComponentSet* sockets = AddSet(QStringLiteral("插座"), tdtPoint, {{KHeight, QStringLiteral("3")}});
    Draw(Place(sockets), TCaShapePoint::StaticClass(), {{100, 100}});
    TCaComponent* fresh = Place(lamps);
    TCaDigitizerShape* first = Draw(fresh, TCaShapePoint::StaticClass(), {{100, 100}});
    TCaDigitizerShape* second = Draw(fresh, TCaShapePoint::StaticClass(), {{100, 100}});
    EXPECT_FALSE(IsDuplicate(second));
    EXPECT_FALSE(FView->IsDuplicatePointOf(second, first));
    EXPECT_FALSE(FView->IsDuplicatePointOf(second, second));
}

// The new riser has height 3 and elevations 1 to 4. Vertical, it matches the old one of height 9
// with elevations 1 to 4 and not the one ending at 5. Horizontal, the answers swap, since 3
// differs from 9 and equals 3.
TEST_F(DuplicateTest, AVerticalPointIsComparedByItsElevations)
{
    // Old risers of the same name from sets of their own: one differs in height only, one in
    // its end elevation.
    const auto risers = [this](const char* AHeight, const char* AEnd) {
        return AddSet(QStringLiteral("立管"), tdtPoint,
                      {{KHeight, QString::fromLatin1(AHeight)},
                       {QStringLiteral("起点标高"), QStringLiteral("1")},
                       {QStringLiteral("终点标高"), QString::fromLatin1(AEnd)}});
    };
    TCaComponentSet* mine = risers("3", "4");
    TCaDigitizerShape* otherHeight = Draw(Place(risers("9", "4")), TCaShapePoint::StaticClass(), {{50, 60}});
    TCaComponent* fresh = Place(mine);
    // Only the new component is turned. The old ones stay horizontal as Place made them, so it is
    // the new one's direction that picks what is compared.
    fresh->SetCompDirect(cdVertical);
    TCaDigitizerShape* shape = Draw(fresh, TCaShapePoint::StaticClass(), {{50, 60}});
    EXPECT_TRUE(FView->IsDuplicatePointOf(shape, otherHeight));
    TCaDigitizerShape* otherEnd = Draw(Place(risers("3", "5")), TCaShapePoint::StaticClass(), {{50, 60}});
    EXPECT_FALSE(FView->IsDuplicatePointOf(shape, otherEnd));
    // Laid horizontally the height decides.
    fresh->SetCompDirect(cdHorizontal);
    EXPECT_FALSE(FView->IsDuplicatePointOf(shape, otherHeight));
    EXPECT_TRUE(FView->IsDuplicatePointOf(shape, otherEnd));
}

// Points that add nothing to a straight run are dropped before the corners are compared. A point
// 0.4 beside the run disappears and the line matches; one 0.6 beside it stays as a corner and
// breaks the match. What remains must agree from end to end, forward or backward.
TEST_F(DuplicateTest, ALineDrawnBackwardsOverALineIsADuplicateAlsoWithAPointOnAStraightRun)
{
    TCaComponentSet* wires = AddSet(QStringLiteral("电线"), tdtLines, {{KHeight, QStringLiteral("3")}});
    Draw(Place(wires), TCaShapeLine::StaticClass(), {{0, 0}, {100, 0}, {100, 100}});
    struct TCase {
        const char* Name;
        std::initializer_list<TGPointF> Points;
        bool Duplicate;
    };
    const TCase cases[] = {
        {"same way", {{0, 0}, {100, 0}, {100, 100}}, true},
        {"backwards", {{100, 100}, {100, 0}, {0, 0}}, true},
        {"extra point 0.4 off the run", {{100, 100}, {100.4, 50}, {100, 0}, {0, 0}}, true},
        {"repeated point", {{0, 0}, {100, 0}, {100, 0}, {100, 100}}, true},
        {"extra point 0.6 off the run", {{100, 100}, {100.6, 50}, {100, 0}, {0, 0}}, false},
        {"shorter", {{100, 100}, {100, 0}, {10, 0}}, false},
        {"other corner", {{0, 0}, {0, 100}, {100, 100}}, false},
    };
    for (const TCase& c : cases) {
        TCaDigitizerShape* shape = Draw(Place(wires), TCaShapeLine::StaticClass(), c.Points);
        EXPECT_EQ(IsDuplicate(shape), c.Duplicate) << c.Name;
        // The page lets go of the shape as its current one before it is removed. Without the
        // removal the next case would also be compared with this one and not just with the first
        // line.
        FPage->SetCurBaseShape(nullptr);
        FPage->RemoveShape(shape);
    }
}

// A ring's list ends with its first point again. Reversing it gives the same corners from the same
// start, so it matches; starting at (100, 0) shifts every corner, so it does not, although the
// outline is the same. The open run has the four corners but not the closing point.
TEST_F(DuplicateTest, RingsMatchByOrientationNotFromAnotherCorner)
{
    TCaComponentSet* rooms = AddSet(QStringLiteral("房间"), tdtArea, {{KHeight, QStringLiteral("0")}});
    Draw(Place(rooms), TCaShapeArea::StaticClass(), {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    struct TCase {
        const char* Name;
        std::initializer_list<TGPointF> Points;
        bool Duplicate;
    };
    const TCase cases[] = {
        {"same ring", {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, true},
        {"other way round", {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}}, true},
        {"starting at another corner", {{100, 0}, {100, 100}, {0, 100}, {0, 0}, {100, 0}}, false},
        {"open run over the ring", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, false},
    };
    for (const TCase& c : cases) {
        TCaDigitizerShape* shape = Draw(Place(rooms), TCaShapeArea::StaticClass(), c.Points);
        EXPECT_EQ(IsDuplicate(shape), c.Duplicate) << c.Name;
        FPage->SetCurBaseShape(nullptr);
        FPage->RemoveShape(shape);
    }
}

TEST_F(DuplicateTest, SlantedAndNoteComponentsNeverCount)
{
    TCaComponentSet* wires = AddSet(QStringLiteral("电线"), tdtLines, {{KHeight, QStringLiteral("3")}});
    TCaComponent* old = Place(wires);
    Draw(old, TCaShapeLine::StaticClass(), {{0, 0}, {100, 0}});
    TCaComponent* fresh = Place(wires);
    TCaDigitizerShape* shape = Draw(fresh, TCaShapeLine::StaticClass(), {{0, 0}, {100, 0}});
    // Shows that the pair matches before anything is changed. Each change below is undone before
    // the next, so every no has a single cause.
    ASSERT_TRUE(IsDuplicate(shape));

    fresh->SetCompDirect(cdSlant);
    EXPECT_FALSE(IsDuplicate(shape));
    fresh->SetCompDirect(cdHorizontal);
    old->SetCompDirect(cdSlant);
    EXPECT_FALSE(IsDuplicate(shape));
    old->SetCompDirect(cdHorizontal);
    old->SetDigitizerType(tdtNote);
    EXPECT_FALSE(IsDuplicate(shape));
    EXPECT_FALSE(FView->IsDuplicateLineOf(shape, shape));
}

// The mark is the current shape, but its run is what gets compared: it lies backwards over the
// first tray and so matches.
TEST_F(DuplicateTest, AWiringSituationMarkStandsForItsRun)
{
    TCaComponentSet* trays = AddSet(QStringLiteral("桥架"), tdtLines, {{KHeight, QStringLiteral("3")}});
    Draw(Place(trays), TCaShapeLine::StaticClass(), {{0, 0}, {200, 0}});
    TCaDigitizerShape* run = Draw(Place(trays), TCaShapeLine::StaticClass(), {{200, 0}, {0, 0}});
    FPage->SetCurBaseShape(run);
    // This leaves the new mark as the page's current shape, in place of the run.
    ASSERT_TRUE(Mediator().NewExponentShape(run));
    auto* mark = dynamic_cast<TCaExponentShape*>(FPage->GetCurBaseShape());
    ASSERT_NE(mark, nullptr);
    Redraw();
    EXPECT_TRUE(FView->IsCurrentShapeDuplicate());
    // Point 1 is the run's end at (0, 0). At x = 10 the run is shorter than the old one and no
    // longer covers it.
    run->GetPointList()->GetPoint(1)->SetX(10);
    Redraw();
    EXPECT_FALSE(FView->IsCurrentShapeDuplicate());
    // A mark whose run is gone answers no.
    mark->SetMasterShapeIDPath(QStringLiteral("nowhere"));
    EXPECT_FALSE(FView->IsCurrentShapeDuplicate());
}

// Of the five points, (50, 0.5) goes because it is no more than 0.5 off the straight run, and
// (100, 1e-7) because it repeats its neighbour. That leaves (0, 0), (100, 0) and (100, 50).
TEST_F(DuplicateTest, TheHelpersFollowTheirTolerances)
{
    TCaPointList list;
    for (const TGPointF& p : std::initializer_list<TGPointF>{{0, 0}, {50, 0.5}, {100, 0}, {100, 1e-7}, {100, 50}})
        list.AddPoint(p.x, p.y, nullptr);
    TArrayGPointF simple;
    TfrmImage::SimplifyPointList(&list, simple);
    // An ASSERT, because the lines below index into the result.
    ASSERT_EQ(simple.size(), 3);
    EXPECT_DOUBLE_EQ(simple[1].x, 100);
    EXPECT_DOUBLE_EQ(simple[2].y, 50);
    EXPECT_FALSE(TfrmImage::IsClosedPointList(&list));
    // The last point now lies 1e-10 from the first, which is close enough to close the list.
    list.AddPoint(1e-10, 0, nullptr);
    EXPECT_TRUE(TfrmImage::IsClosedPointList(&list));

    // Equal first and last points are not enough: a list of two points does not count as closed.
    TCaPointList two;
    two.AddPoint(0, 0, nullptr);
    two.AddPoint(0, 0, nullptr);
    EXPECT_FALSE(TfrmImage::IsClosedPointList(&two));
    // Two missing components are not taken as having equal values.
    EXPECT_FALSE(TfrmImage::SameParamValue(nullptr, nullptr, KHeight));
}
