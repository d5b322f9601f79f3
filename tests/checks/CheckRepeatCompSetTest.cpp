// The overlap search on real pages of a real project: the records taken from the drawn shapes,
// the matching rules, the grouping into group and name rows, the numbering and sorting, and
// the indexed search against the reference scan on random pages.
#include "CheckRepeatSupport.h"
#include "BusiModel/shapes/unCaShapeSegment.h"
#include <random>

using namespace checkstest;

namespace {

// A group row as (name, count) of each of its name rows.
using TGroup = std::vector<std::pair<QString, int>>;

std::vector<TGroup> GroupsOf(const TCaRepeatCompView& AView)
{
    std::vector<TGroup> groups;
    for (int i = 0; i < AView.Count(); ++i) {
        TGroup g;
        for (int k = 0; k < AView.GetRow(i)->Count(); ++k)
            g.emplace_back(AView.GetRow(i)->GetChild(k)->GetCompName(), AView.GetRow(i)->GetChild(k)->GetRepeatCount());
        groups.push_back(g);
    }
    return groups;
}

std::string Describe(const std::vector<TGroup>& AGroups)
{
    std::string text;
    for (const TGroup& g : AGroups) {
        text += "[";
        for (const auto& [name, count] : g)
            text += name.toStdString() + ":" + std::to_string(count) + " ";
        text += "]";
    }
    return text;
}

class CheckRepeatTest : public RepeatFixture {
public:
    void SetUp() override
    {
        RepeatFixture::SetUp();
        FPage = AddPage();
        FLamp = AddSet(QStringLiteral("灯具"));
        FSocket = AddSet(QStringLiteral("插座"));
        FOtherLamp = AddSet(QStringLiteral("灯具"));
        FPipe = AddSet(QStringLiteral("给水管"), QStringLiteral("给排水"));
    }
    // The page's groups after a fresh numbering, and whether the quick test agrees.
    std::vector<TGroup> Groups(quint8 AScope)
    {
        TCaCheckRepeatCompSet checker;
        checker.FCheckScope = AScope;
        TCaRepeatCompView view;
        view.SetName(FPage->GetName());
        GenRepeatCompListOfBluePrint(checker, FPage, &view);
        EXPECT_EQ(CheckRepeatInBluePrint(checker, FPage), view.Count() > 0);
        return GroupsOf(view);
    }
    TCaComponent* Line(const std::vector<TGPointF>& APoints, TCaComponentSet* ASet = nullptr,
                       TCaCompDirection ADirect = cdHorizontal)
    {
        return Draw(FPage, ASet ? ASet : FPipe, TCaShapeLine::StaticClass(), APoints, ADirect);
    }
    TCaComponent* Area(const std::vector<TGPointF>& APoints)
    {
        return Draw(FPage, FPipe, TCaShapeArea::StaticClass(), APoints);
    }

    TCaBluePrint* FPage = nullptr;
    TCaComponentSet* FLamp = nullptr;
    TCaComponentSet* FSocket = nullptr;
    TCaComponentSet* FOtherLamp = nullptr;
    TCaComponentSet* FPipe = nullptr;
};

const TGroup TwoLamps{{QStringLiteral("灯具"), 2}};
const TGroup TwoPipes{{QStringLiteral("给水管"), 2}};

struct TPageCase {
    const char* Name;
    quint8 Scope;
    std::function<void(CheckRepeatTest&)> Build;
    std::vector<TGroup> Expected;
};

TEST_F(CheckRepeatTest, TableOfPlaces)
{
    const TGPointF A{0, 0}, B{1000, 0}, C{1000, 500}, D{0, 500};
    const std::vector<TPageCase> cases = {
        {"points 5e-7 apart", 0, [](CheckRepeatTest& T) {
             T.DrawPoint(T.FPage, T.FLamp, 100, 200);
             T.DrawPoint(T.FPage, T.FLamp, 100.0000005, 200);
         }, {TwoLamps}},
        {"points 2e-6 apart", 0, [](CheckRepeatTest& T) {
             T.DrawPoint(T.FPage, T.FLamp, 100, 200);
             T.DrawPoint(T.FPage, T.FLamp, 100.000002, 200);
         }, {}},
        {"points 2e-6 apart in y", 0, [](CheckRepeatTest& T) {
             T.DrawPoint(T.FPage, T.FLamp, 100, 200);
             T.DrawPoint(T.FPage, T.FLamp, 100, 200.000002);
         }, {}},
        {"scope 0, two sets", 0, [](CheckRepeatTest& T) {
             T.DrawPoint(T.FPage, T.FLamp, 100, 200);
             T.DrawPoint(T.FPage, T.FOtherLamp, 100, 200);
         }, {}},
        {"scope 1, one speciality", 1, [](CheckRepeatTest& T) {
             T.DrawPoint(T.FPage, T.FLamp, 100, 200);
             T.DrawPoint(T.FPage, T.FOtherLamp, 100, 200);
         }, {TwoLamps}},
        {"scope 1, another speciality", 1, [](CheckRepeatTest& T) {
             T.DrawPoint(T.FPage, T.FLamp, 100, 200);
             T.DrawPoint(T.FPage, T.FPipe, 100, 200);
         }, {}},
        {"scope 7 acts as 1", 7, [](CheckRepeatTest& T) {
             T.DrawPoint(T.FPage, T.FLamp, 100, 200);
             T.DrawPoint(T.FPage, T.FSocket, 100, 200);
         }, {{{QStringLiteral("灯具"), 1}, {QStringLiteral("插座"), 1}}}},
        {"A to B and B to A", 0, [=](CheckRepeatTest& T) {
             T.Line({A, B});
             T.Line({B, A});
         }, {TwoPipes}},
        {"A to M to B, M 0.5 off, and A to B", 0, [=](CheckRepeatTest& T) {
             T.Line({A, {500, 0.5}, B});
             T.Line({A, B});
         }, {TwoPipes}},
        {"A to M to B, M 0.6 off, and A to B", 0, [=](CheckRepeatTest& T) {
             T.Line({A, {500, 0.6}, B});
             T.Line({A, B});
         }, {}},
        {"vertices 5e-10 apart", 0, [=](CheckRepeatTest& T) {
             T.Line({A, B});
             T.Line({{5e-10, 0}, {1000, -5e-10}});
         }, {TwoPipes}},
        {"vertices 2e-9 apart", 0, [=](CheckRepeatTest& T) {
             T.Line({A, B});
             T.Line({{2e-9, 0}, B});
         }, {}},
        {"closed area and the same from B", 0, [=](CheckRepeatTest& T) {
             T.Area({A, B, C, D, A});
             T.Area({B, C, D, A});
         }, {}},
        {"closed area and its outline", 0, [=](CheckRepeatTest& T) {
             T.Area({A, B, C, D, A});
             T.Area({A, B, C, D});
         }, {TwoPipes}},
        {"closed area backwards", 0, [=](CheckRepeatTest& T) {
             T.Area({A, B, C, D, A});
             T.Area({D, C, B, A});
         }, {TwoPipes}},
        {"a line and an area of one outline", 0, [=](CheckRepeatTest& T) {
             T.Line({A, B, C});
             T.Area({A, B, C});
         }, {}},
        {"vertical, slant and direction-less lines", 0, [=](CheckRepeatTest& T) {
             for (TCaCompDirection d : {cdVertical, cdSlant, cdNone}) {
                 T.Line({A, B}, T.FPipe, d);
                 T.Line({A, B}, T.FPipe, d);
             }
         }, {}},
        {"points in every direction", 0, [](CheckRepeatTest& T) {
             T.DrawPoint(T.FPage, T.FLamp, 5, 5, cdVertical);
             T.DrawPoint(T.FPage, T.FLamp, 5, 5, cdNone);
         }, {TwoLamps}},
        {"lines without points", 0, [](CheckRepeatTest& T) {
             T.Line({});
             T.Line({});
         }, {}},
        {"a point shape without a point", 0, [](CheckRepeatTest& T) {
             T.Draw(T.FPage, T.FLamp, TCaShapePoint::StaticClass(), {});
             T.DrawPoint(T.FPage, T.FLamp, 0, 0);
         }, {}},
        {"segments are no components", 0, [=](CheckRepeatTest& T) {
             T.Draw(T.FPage, T.FPipe, TCaShapeSegment::StaticClass(), {A, B});
             T.Draw(T.FPage, T.FPipe, TCaShapeSegment::StaticClass(), {A, B});
         }, {}},
        {"two lamps and a socket on one point", 1, [](CheckRepeatTest& T) {
             T.DrawPoint(T.FPage, T.FLamp, 10, 10);
             T.DrawPoint(T.FPage, T.FOtherLamp, 10, 10);
             T.DrawPoint(T.FPage, T.FSocket, 10, 10);
         }, {{{QStringLiteral("灯具"), 2}, {QStringLiteral("插座"), 1}}}},
        {"x 0, 8e-7, 1.6e-6", 0, [](CheckRepeatTest& T) {
             for (double x : {0.0, 0.0000008, 0.0000016})
                 T.DrawPoint(T.FPage, T.FLamp, x, 0);
         }, {TwoLamps}},
        {"x 0, 1.6e-6, 8e-7", 0, [](CheckRepeatTest& T) {
             for (double x : {0.0, 0.0000016, 0.0000008})
                 T.DrawPoint(T.FPage, T.FLamp, x, 0);
         }, {{{QStringLiteral("灯具"), 3}}}},
        {"points, lines and areas", 0, [=](CheckRepeatTest& T) {
             T.Area({A, B, C});
             T.Line({A, B});
             T.DrawPoint(T.FPage, T.FLamp, 1, 1);
             T.Area({A, B, C});
             T.Line({A, B});
             T.DrawPoint(T.FPage, T.FLamp, 1, 1);
         }, {TwoLamps, TwoPipes, TwoPipes}},
        {"one record", 0, [](CheckRepeatTest& T) { T.DrawPoint(T.FPage, T.FLamp, 1, 1); }, {}},
    };
    for (const TPageCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FPage = AddPage(QString::fromUtf8(c.Name));
        c.Build(*this);
        const std::vector<TGroup> groups = Groups(c.Scope);
        EXPECT_EQ(groups, c.Expected) << Describe(groups);
    }
}

TEST_F(CheckRepeatTest, RowsOfAPlace)
{
    TCaComponent* lamp1 = DrawPoint(FPage, FLamp, 10, 10);
    TCaComponent* lamp2 = DrawPoint(FPage, FOtherLamp, 10, 10);
    TCaComponent* socket = DrawPoint(FPage, FSocket, 10, 10);
    TCaCheckRepeatCompSet checker;
    checker.FCheckScope = 1;
    checker.FItemIndex = 4;
    TCaRepeatCompView view;
    view.SetName(FPage->GetName());
    GenRepeatCompListOfBluePrint(checker, FPage, &view);
    ASSERT_EQ(view.Count(), 1);
    const TCaRepeatCompItem* group = view.GetRow(0);
    EXPECT_EQ(checker.FItemIndex, 5);
    EXPECT_EQ(group->GetItemIndex(), QStringLiteral("5"));
    EXPECT_EQ(group->GetBlueprintName(), QStringLiteral("重叠构件数量：3"));
    EXPECT_EQ(group->GetCompName(), QString());
    EXPECT_EQ(group->GetRepeatCount(), 0);
    EXPECT_EQ(group->GetDataObject(), nullptr);
    EXPECT_EQ(group->GetDataObjectList(), nullptr);
    ASSERT_EQ(group->Count(), 2);
    const TCaRepeatCompItem* lamps = group->GetChild(0);
    EXPECT_EQ(lamps->GetItemIndex(), QStringLiteral("5.1"));
    EXPECT_EQ(lamps->GetBlueprintName(), FPage->GetName());
    EXPECT_EQ(lamps->GetCompName(), QStringLiteral("灯具"));
    EXPECT_EQ(lamps->GetRepeatCount(), 2);
    // The backward scan meets the second lamp first.
    EXPECT_EQ(lamps->GetDataObject(), lamp2);
    ASSERT_EQ(lamps->GetDataObjectList()->Count(), 2);
    EXPECT_EQ(lamps->GetDataObjectList()->Items(0), lamp2);
    EXPECT_EQ(lamps->GetDataObjectList()->Items(1), lamp1);
    EXPECT_FALSE(lamps->GetDataObjectList()->OwnsObjects());
    EXPECT_EQ(lamps->Count(), 0);
    const TCaRepeatCompItem* sockets = group->GetChild(1);
    EXPECT_EQ(sockets->GetItemIndex(), QStringLiteral("5.2"));
    EXPECT_EQ(sockets->GetDataObject(), socket);
    EXPECT_EQ(sockets->GetRepeatCount(), 1);
    for (const TCaRepeatCompItem* row : {group, lamps, sockets}) {
        EXPECT_TRUE(row->GetExpanded());
        EXPECT_FALSE(row->GetSelected());
    }

    checker.ResetItemIndex();
    GenRepeatCompListOfBluePrint(checker, FPage, &view);
    ASSERT_EQ(view.Count(), 1);
    EXPECT_EQ(view.GetRow(0)->GetItemIndex(), QStringLiteral("1"));
    EXPECT_EQ(view.GetRow(0)->GetChild(0)->GetItemIndex(), QStringLiteral("1.1"));
    EXPECT_EQ(view.GetRow(0)->GetChild(1)->GetItemIndex(), QStringLiteral("1.2"));
}

// A name group takes names that differ in the case of ASCII letters only; R's component goes
// last in its group.
TEST_F(CheckRepeatTest, NameGroupsIgnoreAsciiCase)
{
    TCaComponentSet* upper = AddSet(QStringLiteral("LAMP"));
    TCaComponentSet* lower = AddSet(QStringLiteral("lamp"));
    TCaComponent* a = DrawPoint(FPage, lower, 3, 3);
    TCaComponent* b = DrawPoint(FPage, FSocket, 3, 3);
    TCaComponent* r = DrawPoint(FPage, upper, 3, 3);
    TCaCheckRepeatCompSet checker;
    checker.FCheckScope = 1;
    TCaRepeatCompView view;
    GenRepeatCompListOfBluePrint(checker, FPage, &view);
    ASSERT_EQ(view.Count(), 1);
    const TCaRepeatCompItem* group = view.GetRow(0);
    ASSERT_EQ(group->Count(), 2);
    EXPECT_EQ(group->GetChild(0)->GetCompName(), QStringLiteral("插座"));
    EXPECT_EQ(group->GetChild(0)->GetDataObject(), b);
    const TCaRepeatCompItem* lamps = group->GetChild(1);
    EXPECT_EQ(lamps->GetCompName(), QStringLiteral("lamp"));
    ASSERT_EQ(lamps->GetDataObjectList()->Count(), 2);
    EXPECT_EQ(lamps->GetDataObjectList()->Items(0), a);
    EXPECT_EQ(lamps->GetDataObjectList()->Items(1), r);
}

TEST_F(CheckRepeatTest, ListsAreConsumedToOneRecord)
{
    for (double x : {0.0, 0.0000008, 0.0000016})
        DrawPoint(FPage, FLamp, x, 0);
    TCaLineShapeItemList areas, lines;
    TCaPointShapeItemList points;
    GetShapeItemsOfBluePrint(FPage, &areas, &lines, &points);
    ASSERT_EQ(points.size(), 3u);
    TCaCheckRepeatCompSet checker;
    EXPECT_TRUE(checker.CheckRepeatInPointShapeList(points));
    EXPECT_EQ(points.size(), 3u) << "the quick test leaves the list";
    TCaRepeatCompView view;
    checker.GenRepeatCompListInPointShapeList(points, &view);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0]->FX, 0.0);

    // One record, or records matching nothing, leave the view as it was.
    const QStringList before = ViewText(view);
    checker.GenRepeatCompListInPointShapeList(points, &view);
    EXPECT_EQ(points.size(), 1u);
    EXPECT_FALSE(checker.CheckRepeatInPointShapeList(points));
    points.push_back(std::make_unique<TCaPointShapeItem>());
    points.back()->FX = 50;
    points.back()->FComponetSet = points[0]->FComponetSet;
    checker.GenRepeatCompListInPointShapeList(points, &view);
    EXPECT_EQ(ViewText(view), before);
    EXPECT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0]->FX, 0.0);
    EXPECT_EQ(checker.FItemIndex, 1);
    TCaPointShapeItemList none;
    EXPECT_FALSE(checker.CheckRepeatInPointShapeList(none));
    checker.GenRepeatCompListInPointShapeList(none, &view);
    EXPECT_EQ(ViewText(view), before);
}

TEST_F(CheckRepeatTest, NothingWithoutPageOrView)
{
    DrawPoint(FPage, FLamp, 0, 0);
    DrawPoint(FPage, FLamp, 0, 0);
    TCaCheckRepeatCompSet checker;
    TCaRepeatCompView view;
    GenRepeatCompListOfBluePrint(checker, nullptr, &view);
    GenRepeatCompListOfBluePrint(checker, FPage, nullptr);
    EXPECT_EQ(view.Count(), 0);
    EXPECT_EQ(checker.FItemIndex, 0);
    EXPECT_FALSE(CheckRepeatInBluePrint(checker, nullptr));
    TCaLineShapeItemList areas, lines;
    TCaPointShapeItemList points;
    points.push_back(std::make_unique<TCaPointShapeItem>());
    GetShapeItemsOfBluePrint(FPage, nullptr, &lines, &points);
    EXPECT_EQ(points.size(), 1u) << "nothing happens when a list is missing";
}

// --- Records and outlines ----------------------------------------------------------------

TEST(CheckRepeatRecordsTest, LineRecordEdges)
{
    TCaLineShapeItem item;
    item.AddPoint(nullptr);
    EXPECT_EQ(item.Count(), 0);
    item.AddPoint(std::make_unique<TPurePoint>(1, 2));
    item.AddPoint(std::make_unique<TPurePoint>(3, 4));
    EXPECT_EQ(item.GetPoint(-1), nullptr);
    EXPECT_EQ(item.GetPoint(2), nullptr);
    EXPECT_EQ(item.GetPoint(1)->X, 3);
    item.Delete(2);
    item.Delete(-1);
    EXPECT_EQ(item.Count(), 2);
    item.Delete(0);
    ASSERT_EQ(item.Count(), 1);
    EXPECT_EQ(item.GetPoint(0)->Y, 4);
    item.Clear();
    EXPECT_EQ(item.Count(), 0);
}

TEST(CheckRepeatRecordsTest, NewRowIsEmptyExpandedUnselected)
{
    TCaRepeatCompItem row;
    EXPECT_EQ(row.GetBlueprintName(), QString());
    EXPECT_EQ(row.GetCompName(), QString());
    EXPECT_EQ(row.GetRepeatCount(), 0);
    EXPECT_EQ(row.GetItemIndex(), QString());
    EXPECT_EQ(row.GetDataObject(), nullptr);
    EXPECT_EQ(row.GetDataObjectList(), nullptr);
    EXPECT_TRUE(row.GetExpanded());
    EXPECT_FALSE(row.GetSelected());
    EXPECT_TRUE(row.OwnsObjects());
    // The grid reads the fields by name.
    QVariant v;
    row.SetItemIndex(QStringLiteral("2.1"));
    row.SetRepeatCount(3);
    ASSERT_EQ(row.GetProp(QStringLiteral("ItemIndex"), v), 0);
    EXPECT_EQ(v.toString(), QStringLiteral("2.1"));
    ASSERT_EQ(row.GetProp(QStringLiteral("RepeatCount"), v), 0);
    EXPECT_EQ(v.toInt(), 3);
}

struct TOutlineCase {
    const char* Name;
    std::vector<TGPointF> Shape;
    std::vector<TGPointF> Outline;
};

TEST(CheckRepeatRecordsTest, SimplifiedOutlines)
{
    const std::vector<TOutlineCase> cases = {
        {"empty", {}, {}},
        {"one point", {{1, 1}}, {{1, 1}}},
        {"closed square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"closing within 1e-6", {{0, 0}, {10, 0}, {10, 10}, {0.0000009, 0}}, {{0, 0}, {10, 0}, {10, 10}}},
        {"a return to an earlier vertex", {{0, 0}, {10, 0}, {10, 10}, {10, 0}, {20, 0}},
         {{0, 0}, {10, 0}, {10, 10}, {20, 0}}},
        {"straight run with steps", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{0, 0}, {3, 0}}},
        {"a bend 0.5 off", {{0, 0}, {50, 0.5}, {100, 0}}, {{0, 0}, {100, 0}}},
        {"a bend 0.6 off", {{0, 0}, {50, 0.6}, {100, 0}}, {{0, 0}, {50, 0.6}, {100, 0}}},
        {"only the last vertex is tested", {{0, 0}, {10, 0.4}, {20, 0.8}, {30, 1.2}},
         {{0, 0}, {30, 1.2}}},
        {"two points far apart", {{0, 0}, {0.000002, 0}}, {{0, 0}, {0.000002, 0}}},
    };
    for (const TOutlineCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCaPointList points;
        for (const TGPointF& p : c.Shape)
            points.AddPoint(p.x, p.y, nullptr);
        TCaLineShapeItem item;
        item.AddPoint(std::make_unique<TPurePoint>(99, 99));
        FillLineShapeItem(&points, &item);
        ASSERT_EQ(item.Count(), int(c.Outline.size()));
        for (int i = 0; i < item.Count(); ++i) {
            EXPECT_EQ(item.GetPoint(i)->X, c.Outline[size_t(i)].x) << i;
            EXPECT_EQ(item.GetPoint(i)->Y, c.Outline[size_t(i)].y) << i;
        }
    }
}

// --- Numbering, sorting, lookup ------------------------------------------------------------

std::unique_ptr<TCaRepeatCompItem> GroupRow(const QString& ACount, std::initializer_list<const char16_t*> ANames)
{
    auto row = std::make_unique<TCaRepeatCompItem>();
    row->SetBlueprintName(ACount);
    for (const char16_t* name : ANames) {
        auto child = std::make_unique<TCaRepeatCompItem>();
        child->SetCompName(QString::fromUtf16(name));
        row->AddChild(std::move(child));
    }
    return row;
}

TEST(CheckRepeatViewTest, SortsByFirstNameAndRenumbers)
{
    TCaRepeatCompView view;
    view.AddRow(GroupRow(QStringLiteral("b"), {u"b", u"A"}));
    view.AddRow(GroupRow(QStringLiteral("灯"), {u"灯具"}));
    view.AddRow(GroupRow(QStringLiteral("A"), {u"A", u"z"}));
    view.AddRow(GroupRow(QStringLiteral("插"), {u"插座"}));
    view.AddRow(GroupRow(QStringLiteral("_"), {u"_x"}));
    view.AddRow(GroupRow(QStringLiteral("a"), {u"a"}));
    view.SortParentItemByFirstCompName();
    QStringList order, numbers;
    for (int i = 0; i < view.Count(); ++i) {
        order << view.GetRow(i)->GetBlueprintName();
        numbers << view.GetRow(i)->GetItemIndex();
        for (int k = 0; k < view.GetRow(i)->Count(); ++k)
            numbers << view.GetRow(i)->GetChild(k)->GetItemIndex();
    }
    // Only a-z fold: "a" equals "A" and stays after it; "_" (0x5F) follows the folded letters.
    EXPECT_EQ(order, (QStringList{"A", "a", "b", "_", "插", "灯"}));
    EXPECT_EQ(numbers, (QStringList{"1", "1.1", "1.2", "2", "2.1", "3", "3.1", "3.2", "4", "4.1", "5", "5.1", "6", "6.1"}));

    EXPECT_EQ(view.FindItemByBlueprintName(QStringLiteral("b")), view.GetRow(2));
    EXPECT_EQ(view.FindItemByBlueprintName(QStringLiteral("B")), nullptr);
}

TEST(CheckRepeatViewTest, NonOwningViewGathersRows)
{
    TCaRepeatCompView owner;
    owner.AddRow(GroupRow(QStringLiteral("x"), {u"a"}));
    owner.AddRow(GroupRow(QStringLiteral("y"), {u"b"}));
    {
        TCaRepeatCompView all(false);
        all.AddRowRef(owner.GetRow(1));
        all.AddRowRef(owner.GetRow(0));
        all.ResetItemIndex();
        EXPECT_EQ(owner.GetRow(1)->GetItemIndex(), QStringLiteral("1"));
        all.Clear();
    }
    ASSERT_EQ(owner.Count(), 2);
    EXPECT_EQ(owner.GetRow(0)->GetChild(0)->GetCompName(), QStringLiteral("a"));
}

// --- The indexed search equals the reference scan ---------------------------------------------

class CheckRepeatRandomTest : public RepeatFixture {
protected:
    void SetUp() override
    {
        RepeatFixture::SetUp();
        FSets = {AddSet(QStringLiteral("灯具")), AddSet(QStringLiteral("灯具")), AddSet(QStringLiteral("插座")),
                 AddSet(QStringLiteral("LAMP")), AddSet(QStringLiteral("lamp")),
                 AddSet(QStringLiteral("给水管"), QStringLiteral("给排水"))};
    }
    std::vector<TCaComponentSet*> FSets;
};

TGPointF Near(std::mt19937& R, TGPointF P, const std::vector<double>& AOffsets)
{
    std::uniform_int_distribution<size_t> pick(0, AOffsets.size() - 1);
    return {P.x + AOffsets[pick(R)], P.y + AOffsets[pick(R)]};
}

TEST_F(CheckRepeatRandomTest, IndexedEqualsReference)
{
    std::mt19937 rnd(20261230);
    // Places near cell borders, far out (filed apart) and ordinary ones; offsets around the
    // tolerances of points (1e-6) and of vertices (1e-9).
    const std::vector<TGPointF> places = {{0, 0}, {100, 0}, {0.001, 0.002}, {0.0009995, 0.001}, {-0.001, 5},
                                          {1e13, 1e13}, {2500, 1800}};
    const std::vector<double> pointOffsets = {0, 0, 5e-7, 8e-7, 1e-6, 1.6e-6, -9e-7, 3e-6, 1e-3};
    const std::vector<double> vertexOffsets = {0, 0, 0, 5e-10, -5e-10, 9e-10, 2e-9, -1e-8};
    int pagesWithGroups = 0, groups = 0;
    for (int p = 0; p < 500; ++p) {
        TCaBluePrint* page = AddPage(QStringLiteral("图%1").arg(p));
        const int count = std::uniform_int_distribution<int>(0, 24)(rnd);
        std::vector<std::vector<TGPointF>> runs;
        for (int s = 0; s < count; ++s) {
            TCaComponentSet* set = FSets[std::uniform_int_distribution<size_t>(0, FSets.size() - 1)(rnd)];
            const int kind = std::uniform_int_distribution<int>(0, 9)(rnd);
            const TGPointF base = places[std::uniform_int_distribution<size_t>(0, places.size() - 1)(rnd)];
            if (kind < 5) {
                const TGPointF at = Near(rnd, base, pointOffsets);
                DrawPoint(page, set, at.x, at.y, kind == 0 ? cdVertical : cdHorizontal);
                continue;
            }
            std::vector<TGPointF> run;
            const int reuse = std::uniform_int_distribution<int>(0, 3)(rnd);
            if (!runs.empty() && reuse > 0) {
                run = runs[std::uniform_int_distribution<size_t>(0, runs.size() - 1)(rnd)];
                if (reuse == 1)
                    std::reverse(run.begin(), run.end());
                else if (reuse == 2 && !run.empty())
                    std::rotate(run.begin(), run.begin() + 1, run.end());
                for (TGPointF& v : run)
                    v = Near(rnd, v, vertexOffsets);
                if (run.size() >= 2 && std::uniform_int_distribution<int>(0, 2)(rnd) == 0) {
                    const TGPointF a = run[0], b = run[1];
                    const double off = std::uniform_int_distribution<int>(0, 1)(rnd) ? 0.4 : 0.7;
                    run.insert(run.begin() + 1, {(a.x + b.x) / 2, (a.y + b.y) / 2 + off});
                }
            } else {
                const int n = std::uniform_int_distribution<int>(0, 4)(rnd);
                for (int v = 0; v < n; ++v)
                    run.push_back({base.x + 1000.0 * std::uniform_int_distribution<int>(0, 2)(rnd),
                                   base.y + 500.0 * std::uniform_int_distribution<int>(0, 2)(rnd)});
                if (n >= 3 && std::uniform_int_distribution<int>(0, 1)(rnd))
                    run.push_back(run.front());
            }
            runs.push_back(run);
            const TCaCompDirection dir = std::uniform_int_distribution<int>(0, 5)(rnd) == 0 ? cdSlant : cdHorizontal;
            Draw(page, set, kind < 8 ? TCaShapeLine::StaticClass() : TCaShapeArea::StaticClass(), run, dir);
        }
        for (quint8 scope : {quint8(0), quint8(1)}) {
            SCOPED_TRACE(QStringLiteral("page %1 scope %2").arg(p).arg(scope).toStdString());
            TCaCheckRepeatCompSet indexed, reference;
            indexed.FCheckScope = reference.FCheckScope = scope;
            indexed.FItemIndex = reference.FItemIndex = p % 7;
            EXPECT_EQ(CheckRepeatInBluePrint(indexed, page), ReferenceCheckBluePrint(reference, page));
            TCaRepeatCompView a, b;
            a.SetName(page->GetName());
            b.SetName(page->GetName());
            GenRepeatCompListOfBluePrint(indexed, page, &a);
            ReferenceGenBluePrint(reference, page, &b);
            ASSERT_EQ(ViewText(a).join(QLatin1Char('\n')).toStdString(), ViewText(b).join(QLatin1Char('\n')).toStdString());
            EXPECT_EQ(indexed.FItemIndex, reference.FItemIndex);
            pagesWithGroups += a.Count() > 0;
            groups += a.Count();

            // The same records are consumed.
            TCaLineShapeItemList areas1, lines1, areas2, lines2;
            TCaPointShapeItemList points1, points2;
            GetShapeItemsOfBluePrint(page, &areas1, &lines1, &points1);
            GetShapeItemsOfBluePrint(page, &areas2, &lines2, &points2);
            const auto pm = [&](const TCaPointShapeItem& X, const TCaPointShapeItem& Y) { return reference.PointItemsMatch(X, Y); };
            const auto lm = [&](const TCaLineShapeItem& X, const TCaLineShapeItem& Y) { return reference.LineItemsMatch(X, Y); };
            EXPECT_EQ(indexed.CheckRepeatInLineShapeList(lines1), ReferenceAnyMatch(lines2, lm));
            EXPECT_EQ(indexed.CheckRepeatInAreaShapeList(areas1), ReferenceAnyMatch(areas2, lm));
            EXPECT_EQ(indexed.CheckRepeatInPointShapeList(points1), ReferenceAnyMatch(points2, pm));
            TCaRepeatCompView c, d;
            indexed.GenRepeatCompListInPointShapeList(points1, &c);
            indexed.GenRepeatCompListInLineShapeList(lines1, &c);
            indexed.GenRepeatCompListInAreaShapeList(areas1, &c);
            ReferenceGroup(reference, points2, pm, &d);
            ReferenceGroup(reference, lines2, lm, &d);
            ReferenceGroup(reference, areas2, lm, &d);
            const auto left = [](const auto& AList) {
                QStringList paths;
                for (const auto& r : AList)
                    paths << r->FComponent->GetIDPath();
                return paths;
            };
            EXPECT_EQ(left(points1), left(points2));
            EXPECT_EQ(left(lines1), left(lines2));
            EXPECT_EQ(left(areas1), left(areas2));
        }
    }
    // The pages must exercise the grouping, not only the empty case.
    EXPECT_GT(pagesWithGroups, 200);
    EXPECT_GT(groups, 500);
}

} // namespace
