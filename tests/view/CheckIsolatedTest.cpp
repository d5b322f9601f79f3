// The isolated point rule of a page, the isolated line check and its panel, the isolated point
// panel and the main-pipe panel, over a shown page of the drawing view.
#include "ViewDrawingSupport.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/recognition/unCaCorePipeItem.h"
#include "Forms/checks/unFrmCheckForms.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cmath>
#include <random>

using namespace viewtest;

namespace {

// --- The reference rules: every point or end against everything of the page ----------------

std::vector<TObject*> IsolatedPointsAllPairs(TCaBluePrint* APage)
{
    // Points and line vertices are gathered first and compared afterwards, because a point may
    // stand in the list before the line that it touches.
    std::vector<TCaBaseShape*> pointShapes;
    std::vector<TGPointF> vertices;
    TCaDigitizerShapeList* list = APage->GetDigitizerShapeList();
    for (int i = 0; i < list->Count(); ++i) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(list->GetShape(i));
        if (!shape)
            continue;
        // Only line shapes give vertices. A shape of another class neither touches a point nor
        // gets reported.
        if (shape->GetGraphicClassType() == TCaShapePoint::StaticClass())
            pointShapes.push_back(shape);
        else if (shape->GetGraphicClassType() == TCaShapeLine::StaticClass())
            for (int p = 0; p < shape->GetPointList()->Count(); ++p)
                vertices.push_back({shape->GetPointList()->GetPoint(p)->GetX(), shape->GetPointList()->GetPoint(p)->GetY()});
    }
    std::vector<TObject*> result;
    for (TCaBaseShape* shape : pointShapes) {
        // A point shape without coordinates has no place to compare, so it is passed over and not
        // counted as isolated.
        if (shape->GetPointList()->Count() == 0)
            continue;
        const TGPointF p{shape->GetPointList()->GetPoint(0)->GetX(), shape->GetPointList()->GetPoint(0)->GetY()};
        // The limit is strict and taken on each axis by itself, so the reach is a square and not a
        // circle. A point at (100.9, 100.9) touches the vertex (100, 100), though it is about 1.27
        // away, while (101, 100) does not. Segments are not looked at, only their vertices.
        if (std::any_of(vertices.begin(), vertices.end(),
                        [&](const TGPointF& q) { return std::fabs(p.x - q.x) < 1 && std::fabs(p.y - q.y) < 1; }))
            continue;
        // The static cast holds because only shapes that passed the dynamic cast above went into
        // pointShapes. Vertical and parasitic components are dropped even when nothing is near
        // them.
        auto* comp = dynamic_cast<TCaComponent*>(static_cast<TCaDigitizerShape*>(shape)->GetOwnerComponent());
        if (comp && comp->GetCompDirect() == cdHorizontal && !comp->GetIsParasitic())
            result.push_back(comp);
    }
    // The result keeps the order of the shape list. The tests compare whole vectors, so the code
    // under test has to report in the same order.
    return result;
}

// A row copied by value, so that rows from the check and rows built by the reference can be
// compared by content. The defaulted comparison is what lets EXPECT_EQ work on vectors of rows.
struct TLineRow {
    QString IDPath;
    QString Start;
    QString End;
    bool operator==(const TLineRow&) const = default;
};

// Copies the list in its own order, so a comparison of two results also covers the order of the
// rows. The static cast relies on the list taking nothing but TCaIsolatedLineItem, which
// ItemsAndListsKeepTheirRules tests.
std::vector<TLineRow> Rows(const TCaIsoLatedLineList& AList)
{
    std::vector<TLineRow> rows;
    for (int i = 0; i < AList.Count(); ++i) {
        auto* item = static_cast<TCaIsolatedLineItem*>(AList.GetItem(i));
        rows.push_back({item->GetShapeIDPath(), item->GetPointStart(), item->GetPointEnd()});
    }
    return rows;
}

// Every end against every other line's segment and every point shape, as the walk of the page.
void IsolatedLinesAllPairs(TCaBluePrint* APage, std::vector<TLineRow>& ASingle, std::vector<TLineRow>& ADouble)
{
    // Segments of the whole page in one flat vector. Those of one line stand together and in
    // order, which is why a range of indexes is enough below to name a line.
    std::vector<TCaIsolatedLineSeg> segs;
    std::vector<TGPointF> points;
    TCaDigitizerShapeList* list = APage->GetDigitizerShapeList();
    for (int i = 0; i < list->Count(); ++i) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(list->GetShape(i));
        TCaPointList* pts = shape->GetPointList();
        if (shape->GetGraphicClassType() == TCaShapeLine::StaticClass()) {
            // A line with fewer than two points gives no segment and so never gets a row. Three
            // points give k = 0, marked as the start, and k = 1, marked as the end.
            for (int k = 0; k + 1 < pts->Count(); ++k) {
                TCaIsolatedLineSeg seg;
                seg.FLineSeg = {{pts->GetPoint(k)->GetX(), pts->GetPoint(k)->GetY()},
                                {pts->GetPoint(k + 1)->GetX(), pts->GetPoint(k + 1)->GetY()}};
                seg.FAngle = LineSegAngleDegree(seg.FLineSeg);
                seg.FBelongLine = shape;
                // In a line of one segment both flags are set on the same entry, so that it opens
                // and closes its line at once.
                seg.FIsLineStart = k == 0;
                seg.FIsLineEnd = k + 2 == pts->Count();
                segs.push_back(seg);
            }
        } else if (shape->GetGraphicClassType() == TCaShapePoint::StaticClass() && pts->Count() > 0) {
            points.push_back({pts->GetPoint(0)->GetX(), pts->GetPoint(0)->GetY()});
        }
    }
    // Index of the first segment of the line being walked. A line is judged once, when its last
    // segment is reached, and by then first..i covers exactly that line. The first entry of segs
    // is always a line start, so first is set before it is used as an index.
    int first = -1;
    for (int i = 0; i < int(segs.size()); ++i) {
        if (segs[size_t(i)].FIsLineStart)
            first = i;
        if (!segs[size_t(i)].FIsLineEnd)
            continue;
        const TGPointF s = segs[size_t(first)].FLineSeg.s;
        const TGPointF e = segs[size_t(i)].FLineSeg.e;
        bool startIsolated = true;
        bool endIsolated = true;
        for (int j = 0; j < int(segs.size()); ++j) {
            // A line cannot connect to itself. A closed run whose last point equals its first
            // therefore still counts as isolated at both ends when it is alone.
            if (j >= first && j <= i)
                continue;
            // The end's own segment goes along with the point, and the start and the end each
            // bring a different one: the first segment of the line for s, the last for e.
            if (startIsolated && IsEndOnSegment(s, segs[size_t(first)], segs[size_t(j)]))
                startIsolated = false;
            if (endIsolated && IsEndOnSegment(e, segs[size_t(i)], segs[size_t(j)]))
                endIsolated = false;
        }
        // Points connect by near equality here, not by the one-unit reach of the isolated point
        // rule: a point 0.5 from an end leaves that end isolated.
        for (const TGPointF& p : points) {
            if (startIsolated && SameValueEps(p.x, s.x) && SameValueEps(p.y, s.y))
                startIsolated = false;
            if (endIsolated && SameValueEps(p.x, e.x) && SameValueEps(p.y, e.y))
                endIsolated = false;
        }
        // A line connected at both ends gets no row in either list.
        if (!startIsolated && !endIsolated)
            continue;
        // "√" stands for an isolated end and "×" for a connected one. Both isolated goes to
        // ADouble, exactly one to ASingle.
        const TLineRow row{segs[size_t(i)].FBelongLine->GetIDPath(), startIsolated ? QStringLiteral("√") : QStringLiteral("×"),
                           endIsolated ? QStringLiteral("√") : QStringLiteral("×")};
        (startIsolated && endIsolated ? ADouble : ASingle).push_back(row);
    }
}

// Fixture for all the checks: three component sets to draw from, helpers that put lamps and pipes
// on a chosen page, and two lists that Check fills and MarksOf reads.
class CheckIsolatedTest : public DrawingViewTest {
protected:
    void SetUp() override
    {
        DrawingViewTest::SetUp();
        FLamp = AddSet(QStringLiteral("灯"), tdtPoint);
        FRiser = AddSet(QStringLiteral("立管"), tdtPoint, {}, QString(), cdVertical);
        FPipe = AddSet(QStringLiteral("管"), tdtLines);
    }

    // Draw takes no page argument, so FPage is swapped for the length of that call and put back at
    // once. The shape is drawn empty and gets its points afterwards. Passing FPage itself is fine,
    // as the swap then changes nothing.
    TCaDigitizerShape* DrawOn(TCaBluePrint* APage, TCaComponent* AComp, TCaShapeGraphicClass AClass,
                              const std::vector<TGPointF>& APoints)
    {
        TCaBluePrint* shown = std::exchange(FPage, APage);
        TCaDigitizerShape* shape = Draw(AComp, AClass, {});
        FPage = shown;
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        return shape;
    }
    // A null page means the current FPage. The direction also picks the set, so a vertical lamp is
    // placed from FRiser, which was made as vertical.
    TCaComponent* Lamp(TGPointF AAt, TCaBluePrint* APage = nullptr, TCaCompDirection ADirect = cdHorizontal)
    {
        TCaComponent* comp = Place(ADirect == cdVertical ? FRiser : FLamp, ADirect);
        DrawOn(APage ? APage : FPage, comp, TCaShapePoint::StaticClass(), {AAt});
        return comp;
    }
    // Returns the shape and not the component, since the tests look at its points and its
    // selection. With an empty name the component keeps the one it was placed with.
    TCaDigitizerShape* Pipe(const std::vector<TGPointF>& APoints, const QString& AName = QString(),
                            TCaBluePrint* APage = nullptr)
    {
        TCaComponent* comp = Place(FPipe);
        if (!AName.isEmpty())
            comp->SetName(AName);
        return DrawOn(APage ? APage : FPage, comp, TCaShapeLine::StaticClass(), APoints);
    }
    TCaBluePrint* NewPage(const QString& AName) { return AddPage(QString(), AName); }
    // The same two lists serve round after round, and their rows are compared with freshly built
    // ones, so the check has to replace what an earlier call left in them.
    void Check(TCaBluePrint* APage)
    {
        CheckIsolatedLinesOf(APage->GetDigitizerShapeList(), FSingle, FDouble);
    }
    // The marks of the line in either list; empty when it is in neither.
    QString MarksOf(const TCaBaseShape* ALine) const
    {
        // The result reads start mark, end mark, then the list: "√×S" is a line in the single list
        // whose start is isolated, "√√D" one in the double list.
        for (const TCaIsoLatedLineList* list : {&FSingle, &FDouble})
            for (int i = 0; i < list->Count(); ++i) {
                auto* item = static_cast<TCaIsolatedLineItem*>(list->GetItem(i));
                if (item->GetDataObject() == ALine)
                    return item->GetPointStart() + item->GetPointEnd() + (list == &FDouble ? QStringLiteral("D") : QStringLiteral("S"));
            }
        return QString();
    }
    // ARow counts rows of the data provider. The grid's own row numbers differ, and ClickCell
    // converts them.
    static QString CellText(TZephraGrid* AGrid, int ARow, const QString& AField)
    {
        QString text;
        dynamic_cast<TZephraDataProvider*>(AGrid->DataProvider())->GetText(ARow, AField, text);
        return text;
    }
    static int RowCount(TZephraGrid* AGrid) { return dynamic_cast<TZephraDataProvider*>(AGrid->DataProvider())->GetRowCount(); }
    static int ColumnOf(TZephraGrid* AGrid, const QString& AField)
    {
        for (int c = 0; c < AGrid->Columns()->Count(); ++c)
            if (AGrid->GetColumn(c) && AGrid->GetColumn(c)->FieldName() == AField)
                return c;
        // No column shows this field.
        return -1;
    }
    // Sends a real mouse click to the viewport, as CellRect is used in its coordinates, and then
    // lets pending events run so that the caller sees their effect.
    static void ClickCell(TZephraGrid* AGrid, const QString& AField, int ARow)
    {
        const QRect cell = AGrid->CellRect(ColumnOf(AGrid, AField), AGrid->ProviderToRawRow(ARow));
        QTest::mouseClick(AGrid->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }
    // The folder is relative to the working directory. The result of the save is not checked, so a
    // picture that can't be written does not fail a test.
    void Screenshot(QWidget* AWidget, const QString& AName)
    {
        QDir().mkpath(QStringLiteral("screenshots"));
        AWidget->grab().save(QStringLiteral("screenshots/") + AName);
    }

    TCaComponentSet* FLamp = nullptr;
    TCaComponentSet* FRiser = nullptr;
    TCaComponentSet* FPipe = nullptr;
    // Both lists own their rows, unlike the list a panel or test may fill for showing only.
    TCaIsoLatedLineList FSingle{true};
    TCaIsoLatedLineList FDouble{true};
};

// --- Isolated points ---------------------------------------------------------------------------

TEST_F(CheckIsolatedTest, PointsReachOnlyLineVerticesCloserThanOneUnit)
{
    Pipe({{100, 100}, {200, 100}, {200, 300}});
    struct TCase {
        const char* Name;
        TGPointF At;
        TCaCompDirection Direct;
        bool Parasitic;
        bool Isolated;
    };
    // Distances are to the vertices (100, 100), (200, 100) and (200, 300). For x = 101.0 the
    // difference is exactly 1, which is not below 1, so that lamp is isolated. The one at (150,
    // 100) lies on the segment but 50 from the nearest vertex, so it is isolated too.
    const TCase cases[] = {
        {"0.9 from a vertex", {100.9, 100.9}, cdHorizontal, false, false},
        {"1.0 from a vertex", {101.0, 100}, cdHorizontal, false, true},
        {"0.9 left of a vertex", {199.1, 300}, cdHorizontal, false, false},
        {"mid-segment", {150, 100}, cdHorizontal, false, true},
        {"far away vertical", {500, 500}, cdVertical, false, false},
        {"far away parasitic", {500, 600}, cdHorizontal, true, false},
        {"far away", {600, 600}, cdHorizontal, false, true},
    };
    // Filled in drawing order, which is the order the page has to report in.
    std::vector<TObject*> expected;
    for (const TCase& c : cases) {
        TCaComponent* comp = Lamp(c.At, nullptr, c.Direct);
        comp->SetIsParasitic(c.Parasitic);
        if (c.Isolated)
            expected.push_back(comp);
    }
    std::vector<TObject*> found;
    EXPECT_TRUE(FPage->GetIsolatedPointList(found));
    EXPECT_EQ(found, expected);
    // Comparing with the reference as well ties it to the hand-written cases before the random
    // test relies on it.
    EXPECT_EQ(found, IsolatedPointsAllPairs(FPage));
    EXPECT_TRUE(FPage->HasIsolatedComp());
}

TEST_F(CheckIsolatedTest, HasIsolatedCompIsFalseWithoutAnIsolatedHorizontalComponent)
{
    Pipe({{0, 0}, {10, 0}});
    // This lamp is 0.5 from the vertex (0, 0) on both axes, so it touches the pipe.
    Lamp({0.5, -0.5});
    Lamp({300, 300}, nullptr, cdVertical);
    EXPECT_FALSE(FPage->HasIsolatedComp());
    Lamp({-0.99, 0.99})->SetIsParasitic(true);
    EXPECT_FALSE(FPage->HasIsolatedComp());
    // Exactly one unit from (0, 0) on the x axis and hence out of reach. This single lamp turns
    // the answer.
    Lamp({-1, 0});
    EXPECT_TRUE(FPage->HasIsolatedComp());
}

// Small random pages with coordinates around cell borders, negative ones and far-out ones.
TEST_F(CheckIsolatedTest, GridAnswersAsEveryPointAgainstEveryVertexOnRandomPages)
{
    // The fixed seed makes a failing round repeatable with the same build. The distributions are
    // not fixed by the C++ standard, so another standard library may draw other pages, and the
    // totals at the end are checked only against wide bounds.
    std::mt19937 random(180);
    // The values 0.999999 and 1.0 lie on the two sides of the strict limit. The negative ones take
    // coordinates down to -5, where rounding toward zero and rounding down give different cells.
    const double offsets[] = {0, 0.3, 0.9, 0.999999, 1.0, -0.5, -1.0, 2.0};
    std::uniform_int_distribution<int> lattice(-4, 4);
    std::uniform_int_distribution<int> offset(0, 7);
    std::uniform_int_distribution<int> count(0, 6);
    const auto coord = [&] {
        const double v = lattice(random) + offsets[offset(random)];
        // About one coordinate in 40 moves out by 2e9, just below the largest 32-bit int,
        // 2147483647. A double still has steps of about 2.4e-7 there, so 0.999999 and 1.0 stay
        // apart.
        return random() % 40 == 0 ? v + 2e9 : v;
    };
    int isolatedSeen = 0;
    for (int round = 0; round < 500; ++round) {
        SCOPED_TRACE(round);
        TCaBluePrint* page = NewPage(QStringLiteral("随机%1").arg(round));
        // Zero is a possible count for both, so pages without points, without lines or without
        // either come up as well.
        const int points = count(random);
        const int lines = count(random);
        for (int i = 0; i < lines; ++i) {
            std::vector<TGPointF> pts;
            for (int k = 0, n = 2 + int(random() % 3); k < n; ++k)
                pts.push_back({coord(), coord()});
            Pipe(pts, QString(), page);
        }
        for (int i = 0; i < points; ++i) {
            TCaComponent* comp = Lamp({coord(), coord()}, page, random() % 8 == 0 ? cdVertical : cdHorizontal);
            comp->SetIsParasitic(random() % 8 == 0);
        }
        std::vector<TObject*> found;
        page->GetIsolatedPointList(found);
        const std::vector<TObject*> expected = IsolatedPointsAllPairs(page);
        // A mismatch ends the test at its first failing round, and the trace gives that round's
        // number.
        ASSERT_EQ(found, expected);
        EXPECT_EQ(page->HasIsolatedComp(), !expected.empty());
        isolatedSeen += int(!expected.empty());
    }
    // Guards the test itself: out of 500 pages enough must have an isolated point and enough must
    // have none, or the comparison would prove little.
    EXPECT_GT(isolatedSeen, 50);
    EXPECT_LT(isolatedSeen, 480);
}

// --- Isolated lines ----------------------------------------------------------------------------

TEST_F(CheckIsolatedTest, LineEndsConnectAsTheCasesSay)
{
    struct TCase {
        const char* Name;
        std::vector<std::vector<TGPointF>> Lines;
        std::vector<TGPointF> Points;
        // The first line's marks and list; empty when it is not listed.
        QString Marks;
    };
    // Only the first line of a case is judged here. In the tee its end (5, 0) lies inside the
    // segment from 0 to 10, which gives "×". The two overlap cases are the same figure with x and
    // y exchanged, yet the level one stays isolated at (10, 0) while the upright one connects at
    // (0, 10). That difference is part of the rule.
    const TCase cases[] = {
        {"a lone one-segment line", {{{0, 0}, {10, 0}}}, {}, QStringLiteral("√√D")},
        {"a tee end on a segment's middle", {{{5, 5}, {5, 0}}, {{0, 0}, {10, 0}}}, {}, QStringLiteral("√×S")},
        {"collinear runs end to end", {{{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}}, {}, QStringLiteral("√×S")},
        {"collinear runs overlapping", {{{0, 0}, {10, 0}}, {{5, 0}, {20, 0}}}, {}, QStringLiteral("√√D")},
        {"upright runs overlapping", {{{0, 0}, {0, 10}}, {{0, 5}, {0, 20}}}, {}, QStringLiteral("√×S")},
        {"a closed run alone", {{{0, 0}, {10, 0}, {10, 10}, {0, 0}}}, {}, QStringLiteral("√√D")},
        {"an end on a point's insertion point", {{{0, 0}, {10, 0}}}, {{10, 0}}, QStringLiteral("√×S")},
        {"an end 0.5 from a point", {{{0, 0}, {10, 0}}}, {{10.5, 0}}, QStringLiteral("√√D")},
        {"both ends on other lines", {{{0, 0}, {10, 0}}, {{0, -5}, {0, 5}}, {{10, -5}, {10, 5}}}, {}, QString()},
        {"an end within 1e-7 of another end", {{{0, 0}, {10, 0}}, {{10.0000001, 0}, {10, 10}}}, {}, QStringLiteral("√×S")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case has a page of its own, so lines of earlier cases can't touch its ends.
        TCaBluePrint* page = NewPage(QString::fromUtf8(c.Name));
        std::vector<TCaDigitizerShape*> lines;
        for (const auto& pts : c.Lines)
            lines.push_back(Pipe(pts, QString(), page));
        for (const TGPointF& p : c.Points)
            Lamp(p, page);
        Check(page);
        EXPECT_EQ(MarksOf(lines.front()), c.Marks);
        std::vector<TLineRow> single;
        std::vector<TLineRow> twice;
        IsolatedLinesAllPairs(page, single, twice);
        // Unlike the marks above, this compares the rows of all the lines on the page, neighbours
        // included.
        EXPECT_EQ(Rows(FSingle), single);
        EXPECT_EQ(Rows(FDouble), twice);
    }
}

TEST_F(CheckIsolatedTest, IndexedCheckEqualsTheWalkOverEverySegmentOnRandomPages)
{
    std::mt19937 random(1806);
    // Three zeros out of eight make exact contacts frequent. The small offsets give near misses:
    // 1e-7 is a gap that still connects in the cases above, and 1e-3 and 0.0011 are close
    // neighbours in size.
    const double offsets[] = {0, 0, 0, 0.5, 1e-7, -1e-7, 1e-3, 0.0011};
    std::uniform_int_distribution<int> lattice(-3, 3);
    std::uniform_int_distribution<int> offset(0, 7);
    const auto coord = [&] { return lattice(random) + offsets[offset(random)]; };
    int listed = 0;
    for (int round = 0; round < 500; ++round) {
        SCOPED_TRACE(round);
        TCaBluePrint* page = NewPage(QStringLiteral("线%1").arg(round));
        for (int i = 0, n = int(random() % 7); i < n; ++i) {
            std::vector<TGPointF> pts;
            // One to four points. A run of a single point has no segment, and neither the check
            // nor the reference may list it.
            for (int k = 0, m = 1 + int(random() % 4); k < m; ++k)
                pts.push_back({coord(), coord()});
            // Some runs far out, so that the grid spans a wide page.
            if (random() % 10 == 0)
                for (TGPointF& p : pts)
                    p.x += 1e6;
            Pipe(pts, QString(), page);
        }
        for (int i = 0, n = int(random() % 4); i < n; ++i)
            Lamp({coord(), coord()}, page);
        Check(page);
        std::vector<TLineRow> single;
        std::vector<TLineRow> twice;
        IsolatedLinesAllPairs(page, single, twice);
        ASSERT_EQ(Rows(FSingle), single);
        ASSERT_EQ(Rows(FDouble), twice);
        listed += int(single.size() + twice.size());
    }
    // Makes sure the rounds compared real rows and not mostly empty lists.
    EXPECT_GT(listed, 200);
}

TEST_F(CheckIsolatedTest, ItemsAndListsKeepTheirRules)
{
    TCaIsolatedLineItem item;
    // A new item counts as connected at both ends until the check says otherwise.
    EXPECT_EQ(item.GetPointStart(), QStringLiteral("×"));
    item.SetPointStart(QStringLiteral("√"));
    EXPECT_EQ(item.GetPointStart(), QStringLiteral("√"));
    // A text other than the two marks is ignored and the earlier value stays.
    item.SetPointStart(QStringLiteral("yes"));
    EXPECT_EQ(item.GetPointStart(), QStringLiteral("√"));
    item.SetPointStart(QStringLiteral("×"));
    EXPECT_FALSE(item.FPointStart);
    // Setting by property name has to reach the same field as the setter.
    EXPECT_TRUE(SetStrPropByName(&item, QStringLiteral("PointEnd"), QStringLiteral("√")));
    EXPECT_TRUE(item.FPointEnd);

    TCaIsoLatedLineList owning(true);
    TCaIsoLatedLineList shown(false);
    TCaBaseItem other;
    // Null and items of a foreign type are refused with -1. The object "other" lives on the stack,
    // so an owning list that took it would later delete something it must not.
    EXPECT_EQ(owning.Add(nullptr), -1);
    EXPECT_EQ(owning.Add(&other), -1);
    const QStringList names = {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("A")};
    std::vector<TCaIsolatedLineItem*> items;
    // The index 99 is past the end, so Insert appends and the rows stay in the order b, a, b, A.
    // The raw pointers are kept to identify rows after sorting, as two of them share a name.
    for (const QString& name : names) {
        auto row = std::make_unique<TCaIsolatedLineItem>();
        row->SetName(name);
        items.push_back(row.get());
        owning.Insert(99, row.release());
    }
    ASSERT_EQ(owning.Count(), 4);
    owning.Insert(-1, &other);
    EXPECT_EQ(owning.Count(), 4);
    // Assigning twice with laOr forms a union: rows already present are not added again, so the
    // count is 4 and not 8.
    shown.Assign(owning, laOr);
    shown.Assign(owning, laOr);
    EXPECT_EQ(shown.Count(), 4);
    // The flag 0 sorts upwards and 1 downwards. Case matters: "A" comes before "a", though "a" was
    // inserted first.
    shown.Sort({QStringLiteral("Name")}, {0});
    EXPECT_EQ(shown.GetItem(0), items[3]);
    EXPECT_EQ(shown.GetItem(1), items[1]);
    // Equal names keep the shape order.
    EXPECT_EQ(shown.GetItem(2), items[0]);
    EXPECT_EQ(shown.GetItem(3), items[2]);
    shown.Sort({QStringLiteral("Name")}, {1});
    // Equal names are not turned round by the downward sort: of the two "b" rows the one inserted
    // first still leads.
    EXPECT_EQ(shown.GetItem(0), items[0]);
    EXPECT_EQ(shown.GetItem(3), items[3]);
    EXPECT_EQ(shown.GetItem(-1), nullptr);
    EXPECT_EQ(shown.GetItem(4), nullptr);
    // Clearing the list that only shows the rows must leave them alive in the owning one.
    shown.Clear();
    EXPECT_EQ(owning.Count(), 4);
}

// --- The isolated line panel -------------------------------------------------------------------

TEST_F(CheckIsolatedTest, LinePanelListsFiltersLocatesAndFollowsTheProject)
{
    // Drawn in the order B, A, C so that sorting shows. The end of A, (300, 200), lies inside C,
    // which runs from x = 250 to 350, so A is isolated only at its start. The ends of C touch
    // nothing, so C is isolated at both.
    TCaDigitizerShape* lone = Pipe({{100, 100}, {200, 100}}, QStringLiteral("B管"));
    TCaDigitizerShape* tee = Pipe({{300, 100}, {300, 200}}, QStringLiteral("A管"));
    Pipe({{250, 200}, {350, 200}}, QStringLiteral("C管"));
    TfrmCheckIsolatedLine panel;
    panel.SetImageForm(&View());
    FPrj->Attach(&panel);
    EXPECT_FALSE(panel.chkRTRefresh->isChecked());
    EXPECT_TRUE(panel.cbExtension->isChecked());
    panel.show();
    panel.InitData(FPrj.get());
    QApplication::processEvents();
    TZephraGrid* grid = panel.Grid();
    // "全部": the single ends first, then the double ones, by name: A (single), B, C (both double).
    ASSERT_EQ(RowCount(grid), 3);
    EXPECT_EQ(CellText(grid, 0, QStringLiteral("Index")), QStringLiteral("1"));
    EXPECT_EQ(CellText(grid, 0, QStringLiteral("Name")), QStringLiteral("A管"));
    EXPECT_EQ(CellText(grid, 0, QStringLiteral("PointStart")), QStringLiteral("√"));
    EXPECT_EQ(CellText(grid, 0, QStringLiteral("PointEnd")), QStringLiteral("×"));
    EXPECT_EQ(CellText(grid, 1, QStringLiteral("Name")), QStringLiteral("B管"));
    EXPECT_EQ(CellText(grid, 2, QStringLiteral("Name")), QStringLiteral("C管"));
    Screenshot(&panel, QStringLiteral("check_isolated_line.png"));

    panel.ComboBox1->setCurrentText(QStringLiteral("两个端点孤立"));
    EXPECT_EQ(RowCount(grid), 2);
    // A text that the box does not offer leaves the filter as it was, so the two rows stay.
    panel.ComboBox1->setCurrentText(QStringLiteral("无此项"));
    EXPECT_EQ(RowCount(grid), 2);
    panel.ComboBox1->setCurrentText(QStringLiteral("单个端点孤立"));
    ASSERT_EQ(RowCount(grid), 1);
    panel.ComboBox1->setCurrentText(QStringLiteral("全部"));

    // A "×" cell, the index and the name do nothing; a "√" end is located and its move starts.
    FPage->ClearSelectState();
    ClickCell(grid, QStringLiteral("PointEnd"), 0);
    ClickCell(grid, QStringLiteral("Name"), 0);
    ClickCell(grid, QStringLiteral("Index"), 1);
    EXPECT_FALSE(tee->GetSelected());
    EXPECT_FALSE(lone->GetSelected());
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    // Row 1 is the B pipe, isolated at both ends. Its end is point 1 of the two, and that point
    // has to be selected along with the shape.
    ClickCell(grid, QStringLiteral("PointEnd"), 1);
    EXPECT_TRUE(lone->GetSelected());
    EXPECT_TRUE(lone->GetPointList()->GetPoint(1)->GetSelected());
    ASSERT_NE(Mediator().GetCommand(), nullptr);
    EXPECT_EQ(Mediator().GetCommand()->ClassName(), QStringLiteral("TCaMoveEndpointCommand"));
    // Without the extension the command ends.
    panel.cbExtension->setChecked(false);
    ClickCell(grid, QStringLiteral("PointStart"), 0);
    EXPECT_TRUE(tee->GetPointList()->GetPoint(0)->GetSelected());
    EXPECT_EQ(Mediator().GetCommand(), nullptr);

    // Real-time refresh: the button is off and a modified project re-runs the check.
    QTest::mouseClick(panel.chkRTRefresh, Qt::LeftButton);
    EXPECT_FALSE(panel.btnRefresh->isEnabled());
    Pipe({{500, 500}, {600, 500}}, QStringLiteral("D管"));
    FPrj->SetDirty(true);
    FPrj->NotifyObservers(nullptr);
    EXPECT_EQ(RowCount(grid), 4);
    // Hidden, it only marks itself.
    panel.hide();
    Pipe({{700, 500}, {800, 500}}, QStringLiteral("E管"));
    FPrj->NotifyObservers(nullptr);
    EXPECT_TRUE(panel.NeedRefresh());
    // The list still has the four rows from before hiding. The fifth line appears only after the
    // refresh further down.
    EXPECT_EQ(panel.ShownList()->Count(), 4);
    panel.show();
    QTest::mouseClick(panel.chkRTRefresh, Qt::LeftButton);
    EXPECT_TRUE(panel.btnRefresh->isEnabled());
    QTest::mouseClick(panel.btnRefresh, Qt::LeftButton);
    EXPECT_EQ(RowCount(grid), 5);

    // A line deleted since the check: the user is told, nothing is located.
    TCaDigitizerShapeList* shapes = FPage->GetDigitizerShapeList();
    const int rows = RowCount(grid);
    int row = -1;
    // The row is looked up by name, as its place depends on the sorting. The -1 remains if the
    // pipe is missing and stops the test before it is used as an index.
    for (int r = 0; r < rows; ++r)
        if (CellText(grid, r, QStringLiteral("Name")) == QStringLiteral("E管"))
            row = r;
    ASSERT_GE(row, 0);
    // The shape is fetched through the row before it is removed, because the row is what the later
    // click goes through.
    auto* item = static_cast<TCaIsolatedLineItem*>(panel.ShownList()->GetItem(row));
    auto* doomed = dynamic_cast<TCaBaseShape*>(item->GetDataObject());
    FPrj->NotifyStopUpdateFrm();
    shapes->Remove(doomed);
    // Emptied first, as the comparison below demands exactly one message from this click.
    Asked.clear();
    ClickCell(grid, QStringLiteral("PointStart"), row);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("该构件已经不存在，请重新刷新!")});

    panel.Clear();
    EXPECT_EQ(RowCount(grid), 0);
    // Cleared as at a page load: a refresh lists the page again and its ends still locate.
    QTest::mouseClick(panel.btnRefresh, Qt::LeftButton);
    ASSERT_GT(RowCount(grid), 0);
    ASSERT_EQ(CellText(grid, 0, QStringLiteral("Name")), QStringLiteral("A管"));
    FPage->ClearSelectState();
    ClickCell(grid, QStringLiteral("PointStart"), 0);
    EXPECT_TRUE(tee->GetPointList()->GetPoint(0)->GetSelected());
    // Pairs with the Attach above and runs while the panel still exists.
    FPrj->Detach(&panel);
}

// --- The isolated point panel ------------------------------------------------------------------

TEST_F(CheckIsolatedTest, PointPanelListsPagesWithIsolatedPointsAndFollowsWhileIdle)
{
    // Three pages: the first has two isolated lamps, the second one lamp and no line at all, the
    // third nothing. The lamp at (100.5, 0.5) is within one unit of the pipe's vertex (100, 0) and
    // must not be listed.
    TCaBluePrint* second = NewPage(QStringLiteral("二层"));
    NewPage(QStringLiteral("三层"));
    Lamp({10, 10}, second);
    Pipe({{0, 0}, {100, 0}});
    TCaComponent* lamp1 = Lamp({300, 300});
    TCaComponent* lamp2 = Lamp({400, 300});
    Lamp({100.5, 0.5});
    TfrmCheckPointComp panel;
    panel.SetImageForm(&View());
    FPrj->Attach(&panel);
    panel.show();
    panel.InitData(FPrj.get());
    QApplication::processEvents();
    QTreeWidget* tree = panel.tvBluePrintList;
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("所有图纸"));
    // The third page has no isolated point and therefore no node. The node of the shown page is
    // the current one, so the grid starts with its two lamps.
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("一层"));
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("二层"));
    EXPECT_EQ(tree->currentItem(), root->child(0));
    TZephraGrid* grid = panel.Grid();
    ASSERT_EQ(RowCount(grid), 2);
    EXPECT_EQ(CellText(grid, 1, QStringLiteral("Index")), QStringLiteral("2"));
    EXPECT_EQ(CellText(grid, 0, QStringLiteral("BluePrintNameStr")), QStringLiteral("一层"));
    // The splitter accepts a size only above 30.
    EXPECT_FALSE(panel.spl1CanResize(30));
    EXPECT_TRUE(panel.spl1CanResize(31));
    Screenshot(&panel, QStringLiteral("check_point_comp.png"));

    // The root lists every listed page, in tree order.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(root).center());
    // Two lamps of the first page and one of the second.
    EXPECT_EQ(RowCount(grid), 3);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(root->child(0)).center());
    ASSERT_EQ(RowCount(grid), 2);

    // A press locates with the kindred shapes.
    FPage->ClearSelectState();
    // Row 1 holds lamp2, drawn second on its page.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, grid->ProviderToRawRow(1)).center());
    QApplication::processEvents();
    EXPECT_EQ(grid->Row(), grid->ProviderToRawRow(1));
    auto* located = dynamic_cast<TCaDigitizerShape*>(Mediator().GetCurBaseShape());
    ASSERT_NE(located, nullptr);
    EXPECT_EQ(located->GetOwnerComponent(), static_cast<TCaBaseItem*>(lamp2));

    // While drawing no update refreshes the panel; the next idle one does, keeping the row or
    // taking the last.
    Pipe({{400, 300}, {500, 300}});
    FPrj->SetDirty(true);
    Mediator().SetOperationState(opsDoing);
    FPrj->NotifyObservers(nullptr);
    EXPECT_EQ(RowCount(grid), 2);
    Mediator().SetOperationState(opsNone);
    FPrj->NotifyObservers(nullptr);
    ASSERT_EQ(RowCount(grid), 1);
    // Row 1 was current before. With one row left, the selection falls back to row 0.
    EXPECT_EQ(grid->Row(), grid->ProviderToRawRow(0));
    EXPECT_EQ(panel.CompList()->GetItem(0), static_cast<TObject*>(lamp1));

    panel.Clear();
    EXPECT_EQ(RowCount(grid), 0);
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    FPrj->Detach(&panel);
}

// --- The main-pipe panel -----------------------------------------------------------------------

TEST_F(CheckIsolatedTest, CorePipePanelListsThePickedPipesOfThePages)
{
    // This page gets a real image file, unlike those made by NewPage, as the test later opens it
    // in the view.
    TCaBluePrint* second = AddPage(WritePng(QStringLiteral("second.png"), 600, 400), QStringLiteral("二层"));
    // The owner is set before the move, since the pointer is empty once the list has taken the
    // item.
    const auto pick = [](TCaBluePrint* APage, quint64 AHandle) {
        auto item = std::make_unique<TCaCorePipeItem>(AHandle, APage->GetID());
        item->SetBlueprintNameStr(APage->GetName());
        item->SetOwner(APage->GetSelCorePipeList());
        APage->GetSelCorePipeList()->IOwningList::Add(std::move(item));
    };
    pick(second, 0x2A);
    pick(second, 0x2B);
    pick(second, 0x2C);
    TfrmCheckCorePipe panel;
    panel.SetImageForm(&View());
    panel.show();
    panel.InitData(FPrj.get());
    QApplication::processEvents();
    QTreeWidget* tree = panel.tvBluePrintList;
    // Only the page with picked pipes is listed, and it stands at the top level, without the
    // common root that the point panel has.
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("二层"));
    EXPECT_EQ(tree->topLevelItem(0)->toolTip(0), QStringLiteral("二层"));
    TZephraGrid* grid = panel.Grid();
    ASSERT_EQ(RowCount(grid), 3);
    // The names are numbered by position from 1, independent of the handles given above.
    EXPECT_EQ(CellText(grid, 0, QStringLiteral("Name")), QStringLiteral("喷淋干管1"));
    EXPECT_EQ(CellText(grid, 2, QStringLiteral("Name")), QStringLiteral("喷淋干管3"));
    Screenshot(&panel, QStringLiteral("check_core_pipe.png"));

    // A pipe of another page opens that page.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(0, grid->ProviderToRawRow(1)).center());
    QApplication::processEvents();
    // Before the click the view showed another page, so the change shows that the row led to its
    // own page.
    EXPECT_EQ(Mediator().GetCurBluePrint(), second);

    panel.Clear();
    EXPECT_EQ(RowCount(grid), 0);
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

} // namespace
