#include "Forms/reports/unCaSummaryPlainView.h"
#include "ReportTestSupport.h"
#include "BusiModel/foundation/unPropUtils.h"
#include <QMetaProperty>
#include <functional>
#include <utility>
#include <vector>

using namespace reporttest;
using namespace summarytreetest;

namespace {

class SummaryPlainViewTest : public ReportProjectTest {
protected:
    // "Sno|Name|TotalQty" of every row; groups show their Name only.
    static QStringList Rows(TCaSummaryPlainView& AView)
    {
        QStringList rows;
        for (int i = 0; i < AView.Count(); ++i) {
            auto* row = dynamic_cast<TCaSummaryPlainViewItem*>(AView.GetItem(i));
            rows << row->GetSno() + u'|' + row->GetName() + u'|' + row->GetTotalQty();
        }
        return rows;
    }

    QStringList Bind(TCaSummaryPlainView& AView)
    {
        EXPECT_EQ(AView.SetDataObject(Summaries()), 0);
        EXPECT_EQ(AView.DataViewBind(), -1);
        return Rows(AView);
    }

    // The rows a plain build gives, placing rows one by one with Add and numbering them by
    // walking the tree: "Sno|Name|DisplayName|TotalQty|Units|CalcExpr|level". AShown, when
    // given, tells which summaries (by position) are bound.
    static QStringList PlainRows(TCaCompSummaryList* ASummaries, bool ABudget,
                                 const std::function<bool(int)>& AShown = nullptr)
    {
        TCaSummaryPlainViewItem root;
        QList<QStringList> records;
        for (int s = 0; s < ASummaries->Count(); ++s) {
            if (AShown && !AShown(s))
                continue;
            TCaCompSummary* summary = ASummaries->GetSummary(s);
            TCaCompSumCondList* conds = summary->GetCompSumCondList();
            TCaSummaryPlainViewItem* parent = nullptr;
            for (int c = 0; c < conds->Count(); ++c) {
                TCaCompSumCond* cond = conds->GetCond(c);
                const QString result = cond->GetCalResult();
                if (result.isEmpty() || result == U("0"))
                    continue;
                const bool first = !parent;
                if (first)
                    parent = ABudget ? root.GenSpaceTypeItem(summary->GetSpaceType()) : &root;
                if (!parent)
                    break;
                auto row = std::make_unique<TCaSummaryPlainViewItem>();
                row->SetDisplayName(summary->GetDisplayName());
                row->SetTag(int(records.size()) + 1);
                records.append({first ? summary->GetDisplayName() : QString(), summary->GetDisplayName(),
                                cond->GetName() + u':' + result, cond->GetUnits(), cond->GetQtyExpr()});
                parent->Add(row.release());
            }
        }
        QStringList rows;
        for (int i = 0; i < root.Count(); ++i) {
            const TCaSummaryPlainViewItem* node = root.GetNode(i);
            const QString sno = QString::number(i + 1);
            if (node->GetTag() > 0) {
                rows << (QStringList{sno} + records[node->GetTag() - 1] + QStringList{U("1")}).join(u'|');
                continue;
            }
            rows << QStringList{sno, node->GetName(), {}, {}, {}, {}, U("1")}.join(u'|');
            int named = 0;
            for (int k = 0; k < node->Count(); ++k) {
                const QStringList& record = records[node->GetNode(k)->GetTag() - 1];
                const QString rowSno = record[0].isEmpty() ? QString() : sno + u'.' + QString::number(++named);
                rows << (QStringList{rowSno} + record + QStringList{U("2")}).join(u'|');
            }
        }
        return rows;
    }
    // A new project of many summaries over floors of every space type, neighbours sharing a
    // floor or not, zero results, and two neighbours of a type that makes no group.
    void AddMixedSummaries(bool ABudget)
    {
        StartAgain(ABudget);
        // "1" and "2" give equal space types in different texts.
        TCaBluePrint* pages[] = {AddFloor(U("1")), AddFloor(U("2")), AddFloor(U("B1")), nullptr};
        const char* names[] = {"灯具", "插座", "开关", "灯具1", "a"};
        const char* specs[] = {"电气", "弱电", "消防"};
        std::vector<QByteArray> texts;
        for (int s = 0; s < 30; ++s) {
            texts.push_back(QByteArray::number(s % 4 == 0 ? 0 : s + 1));
            texts.push_back(s % 3 == 0 ? "2" : "0");
            CompWith(AddSet(U(names[s * 3 % 5]), U(specs[s % 3])),
                     {{"长度", texts[texts.size() - 2].constData()}, {"根数", texts.back().constData()}},
                     pages[(s / 2) % 4]);
        }
        if (Summaries()->Count() > 6) {
            Summaries()->GetSummary(5)->SetSpaceType(U("屋面工程"));
            Summaries()->GetSummary(6)->SetSpaceType(U("屋面工程"));
        }
    }
    static QStringList ViewRows(TCaSummaryPlainView& AView)
    {
        QStringList rows;
        for (int i = 0; i < AView.Count(); ++i) {
            auto* row = dynamic_cast<TCaSummaryPlainViewItem*>(AView.GetItem(i));
            const bool top = row->GetOwner() == AView.GetRootItem();
            rows << QStringList{row->GetSno(),      row->GetName(),  row->GetDisplayName(), row->GetTotalQty(),
                                row->GetUnits(),    row->GetCalcExpr(), top ? U("1") : U("2")}
                        .join(u'|');
        }
        return rows;
    }
};

} // namespace

TEST_F(SummaryPlainViewTest, OneRowPerNonZeroResult)
{
    struct Case {
        const char* what;
        TResults results;
        QStringList rows;
    };
    const Case cases[] = {
        {"a zero result gives no row", {{"长度", "12"}, {"根数", "0"}}, {U("1|灯具|长度:12")}},
        {"two results, the second without a name", {{"长度", "12"}, {"根数", "3"}}, {U("1|灯具|长度:12"), U("2||根数:3")}},
        {"only zeros", {{"长度", "0"}}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TearDown();
        SetUp();
        TCaBluePrint* page = AddFloor(U("1"));
        CompWith(AddSet(U("灯具")), k.results, page);
        TCaSummaryPlainView view;
        EXPECT_FALSE(view.GetIsBudget());
        EXPECT_EQ(Bind(view), k.rows);
    }
}

TEST_F(SummaryPlainViewTest, RowsCarryTheConditionsTexts)
{
    TCaBluePrint* page = AddFloor(U("1"));
    CompWith(AddSet(U("灯具")), {{"长度", "12"}}, page);
    TCaSummaryPlainView view;
    Bind(view);
    ASSERT_EQ(view.Count(), 1);
    auto* row = dynamic_cast<TCaSummaryPlainViewItem*>(view.GetItem(0));
    TCaCompSumCond* cond = Summaries()->GetSummary(0)->GetCompSumCondList()->FindItemByName(U("长度"));
    ASSERT_TRUE(cond);
    EXPECT_EQ(row->GetCalcExpr(), cond->GetQtyExpr());
    EXPECT_EQ(row->GetDisplayName(), U("灯具"));
    EXPECT_EQ(row->GetUnits(), U("m"));
    // Templates read the rows by property name.
    for (const auto& [prop, text] : {std::pair{"TotalQty", "长度:12"}, std::pair{"Sno", "1"}, std::pair{"Name", "灯具"}}) {
        QVariant value;
        EXPECT_EQ(GetPropValue(row, QString::fromLatin1(prop), value), 0) << prop;
        EXPECT_EQ(value.toString(), U(text)) << prop;
    }
    EXPECT_EQ(view.GetDataViewName(), U("TCaSummaryPlainView"));
}

TEST_F(SummaryPlainViewTest, OrderedByDisplayNameInArrivalOrderForEqualNames)
{
    TCaBluePrint* page = AddFloor(U("1"));
    CompWith(AddSet(U("灯具")), {{"长度", "1"}}, page);
    CompWith(AddSet(U("插座")), {{"长度", "2"}, {"根数", "5"}}, page);
    TCaSummaryPlainView view;
    EXPECT_EQ(Bind(view), (QStringList{U("1|插座|长度:2"), U("2||根数:5"), U("3|灯具|长度:1")}));

    // Summaries of equal display names keep their order of arrival, their rows together.
    CompWith(AddSet(U("灯具"), U("弱电")), {{"长度", "7"}, {"根数", "8"}}, page);
    CompWith(AddSet(U("灯具"), U("消防")), {{"长度", "9"}}, page);
    EXPECT_EQ(Bind(view), (QStringList{U("1|插座|长度:2"), U("2||根数:5"), U("3|灯具|长度:1"), U("4|灯具|长度:7"),
                                       U("5||根数:8"), U("6|灯具|长度:9")}));
}

TEST_F(SummaryPlainViewTest, BudgetProjectsGroupBySpaceType)
{
    struct Case {
        const char* what;
        std::vector<const char*> floors;
        QStringList rows;
    };
    const Case cases[] = {
        {"above ground first to arrive", {"1", "B1"},
         {U("1|地下工程|"), U("1.1|插座|长度:2"), U("2|地上工程|"), U("2.1|灯具|长度:1")}},
        {"above ground and other", {"1", nullptr},
         {U("1|地上工程|"), U("1.1|灯具|长度:1"), U("2|其它工程|"), U("2.1|插座|长度:2")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TearDown();
        SetUp();
        MakeBudget();
        TCaBluePrint* first = AddFloor(U(k.floors[0]));
        // A component on no page lies on no floor: "其它工程".
        TCaBluePrint* second = k.floors[1] ? AddFloor(U(k.floors[1])) : nullptr;
        CompWith(AddSet(U("灯具")), {{"长度", "1"}}, first);
        CompWith(AddSet(U("插座")), {{"长度", "2"}}, second);
        TCaSummaryPlainView view;
        EXPECT_EQ(Bind(view), k.rows);
        EXPECT_TRUE(view.GetIsBudget());
    }
}

TEST_F(SummaryPlainViewTest, GroupsArePlacedByTheirKind)
{
    TCaSummaryPlainViewItem root;
    EXPECT_EQ(root.GenSpaceTypeItem(U("其它工程"))->GetName(), U("其它工程"));
    EXPECT_EQ(root.GenSpaceTypeItem(U("地上工程"))->GetName(), U("地上工程"));
    EXPECT_EQ(root.GenSpaceTypeItem(U("地下工程"))->GetName(), U("地下工程"));
    EXPECT_EQ(root.GenSpaceTypeItem(U("地上工程")), root.GetNode(1));
    EXPECT_EQ(root.GenSpaceTypeItem(U("屋面工程")), nullptr);
    EXPECT_EQ(root.GenSpaceTypeItem(QString()), nullptr);
    QStringList order;
    for (int i = 0; i < root.Count(); ++i)
        order << root.GetNode(i)->GetName();
    EXPECT_EQ(order, (QStringList{U("地下工程"), U("地上工程"), U("其它工程")}));
}

TEST_F(SummaryPlainViewTest, TheSpecialityFilterLeavesOtherSummariesOut)
{
    TCaBluePrint* page = AddFloor(U("1"));
    CompWith(AddSet(U("灯具")), {{"长度", "1"}}, page);
    CompWith(AddSet(U("水管"), U("给排水")), {{"长度", "2"}}, page);
    TCaSummaryPlainView view;
    view.OnBeforeDataItemBind = &TCaSummaryTreeView::FilterSummaryBySpec;
    EXPECT_EQ(Bind(view).size(), 2);
    ReportSpec = U("电气");
    EXPECT_EQ(Bind(view), (QStringList{U("1|灯具|长度:1")}));
}

TEST_F(SummaryPlainViewTest, AFailedBuildLeavesNoRows)
{
    TCaBluePrint* page = AddFloor(U("1"));
    CompWith(AddSet(U("灯具")), {{"长度", "1"}}, page);
    CompWith(AddSet(U("插座")), {{"长度", "2"}}, page);
    TCaSummaryPlainView view;
    int seen = 0;
    view.OnBeforeDataItemBind = [&seen](TObject*, bool&) {
        if (++seen == 2)
            throw ECaException(QStringLiteral("broken"));
    };
    EXPECT_EQ(Bind(view), QStringList());
    EXPECT_EQ(view.GetRootItem()->Count(), 0);

    TCaSummaryPlainView empty;
    EXPECT_EQ(empty.DataViewBind(), -1);
    EXPECT_EQ(empty.Count(), 0);
}

TEST_F(SummaryPlainViewTest, ARebindReplacesRowsAndGroups)
{
    MakeBudget();
    CompWith(AddSet(U("灯具")), {{"长度", "1"}}, AddFloor(U("1")));
    CompWith(AddSet(U("插座")), {{"长度", "2"}, {"根数", "3"}}, AddFloor(U("B1")));
    const QStringList all{U("1|地下工程|"), U("1.1|插座|长度:2"), U("||根数:3"), U("2|地上工程|"),
                          U("2.1|灯具|长度:1")};
    TCaSummaryPlainView view;
    EXPECT_EQ(Bind(view), all);
    // The second bind leaves the underground summary out: its group goes with its rows, and
    // the remaining group is numbered afresh.
    view.OnBeforeDataItemBind = [](TObject* AItem, bool& AAccept) {
        auto* summary = dynamic_cast<TCaCompSummary*>(AItem);
        AAccept = summary && summary->GetDisplayName() != U("插座");
    };
    EXPECT_EQ(Bind(view), (QStringList{U("1|地上工程|"), U("1.1|灯具|长度:1")}));
    EXPECT_EQ(view.GetRootItem()->Count(), 1);
    view.OnBeforeDataItemBind = nullptr;
    EXPECT_EQ(Bind(view), all);
}

// Rows a bind hands out may be changed by whoever holds them; the next bind's rows are as a
// new view's, whether there are more rows than before or fewer.
TEST_F(SummaryPlainViewTest, ARebindGivesTheRowsOfANewView)
{
    const auto dump = [](TCaSummaryPlainView& AView) {
        QStringList rows;
        for (int i = 0; i < AView.Count(); ++i) {
            auto* row = dynamic_cast<TCaSummaryPlainViewItem*>(AView.GetItem(i));
            rows << QStringList{row->GetSno(), row->GetName(), row->GetDisplayName(), row->GetTotalQty(),
                                row->GetUnits(), row->GetCalcExpr(), row->GetCode(),
                                row->GetSelected() ? U("selected") : QString(), QString::number(row->GetTag()),
                                QString::number(row->Count())}
                        .join(u'|');
        }
        return rows;
    };
    const auto fresh = [&](const std::function<void(TObject*, bool&)>& AFilter) {
        TCaSummaryPlainView view;
        view.OnBeforeDataItemBind = AFilter;
        (void)Bind(view);
        return dump(view);
    };
    TCaBluePrint* page = AddFloor(U("1"));
    CompWith(AddSet(U("灯具")), {{"长度", "1"}, {"根数", "2"}}, page);
    CompWith(AddSet(U("插座")), {{"长度", "3"}}, page);
    TCaSummaryPlainView view;
    (void)Bind(view);
    const auto scribble = [&] {
        for (int i = 0; i < view.Count(); ++i) {
            auto* row = dynamic_cast<TCaSummaryPlainViewItem*>(view.GetItem(i));
            row->SetCode(U("X"));
            row->SetSelected(true);
            row->SetTag(7);
            row->SetDisplayName(U("zz"));
            row->SetSno(U("99"));
            row->SetName(U("名"));
        }
    };
    scribble();
    // More rows than the last bind.
    CompWith(AddSet(U("开关")), {{"长度", "4"}, {"根数", "5"}}, page);
    (void)Bind(view);
    EXPECT_EQ(view.Count(), 5);
    EXPECT_EQ(dump(view), fresh(nullptr));
    scribble();
    // Fewer rows than the last bind.
    const auto noLamps = [](TObject* AItem, bool& AAccept) {
        auto* summary = dynamic_cast<TCaCompSummary*>(AItem);
        AAccept = summary && summary->GetDisplayName() != U("灯具");
    };
    view.OnBeforeDataItemBind = noLamps;
    (void)Bind(view);
    EXPECT_EQ(view.Count(), 3);
    EXPECT_EQ(dump(view), fresh(noLamps));
    scribble();
    view.OnBeforeDataItemBind = nullptr;
    (void)Bind(view);
    EXPECT_EQ(dump(view), fresh(nullptr));
}

// A rebind makes its rows in the places of the last build's: each is a new row in every
// published property, its base classes' included (so a property added to them later is
// checked too), and in what is not published (owner, children, ID, index state).
TEST_F(SummaryPlainViewTest, AReusedRowEqualsANewRowInEveryProperty)
{
    const auto dump = [](TCaSummaryPlainView& AView) {
        QStringList rows;
        for (int i = 0; i < AView.Count(); ++i) {
            auto* row = dynamic_cast<TCaSummaryPlainViewItem*>(AView.GetItem(i));
            const QMetaObject* meta = row->GetMetaObject();
            QStringList fields;
            for (int p = 0; p < meta->propertyCount(); ++p) {
                const QVariant value = meta->property(p).readOnGadget(row);
                fields << QString::fromLatin1(meta->property(p).name()) + u'=' + value.toString() +
                              (value.isNull() ? U("(null)") : QString());
            }
            fields << (row->GetOwner() == AView.GetRootItem() ? U("top") : U("grouped"))
                   << QString::number(row->Count()) << (row->IDPathHashDeferred() ? U("deferred") : U("indexed"))
                   << (row->OwnsObjects() ? U("owns") : U("lists"));
            rows << fields.join(u'|');
        }
        return rows;
    };
    // Every writable property gets a value a new row does not have.
    const auto scribble = [](TCaSummaryPlainView& AView) {
        for (int i = 0; i < AView.Count(); ++i) {
            auto* row = dynamic_cast<TCaSummaryPlainViewItem*>(AView.GetItem(i));
            const QMetaObject* meta = row->GetMetaObject();
            for (int p = 0; p < meta->propertyCount(); ++p) {
                const QMetaProperty prop = meta->property(p);
                if (!prop.isWritable())
                    continue;
                const QVariant old = prop.readOnGadget(row);
                QVariant value;
                if (old.typeId() == QMetaType::QString)
                    value = old.toString() + U("x");
                else if (old.typeId() == QMetaType::Bool)
                    value = !old.toBool();
                else
                    value = old.toLongLong() + 7;
                ASSERT_TRUE(value.convert(prop.metaType())) << prop.name();
                ASSERT_TRUE(prop.writeOnGadget(row, value)) << prop.name();
                ASSERT_NE(prop.readOnGadget(row), old) << prop.name();
            }
            row->SetID(quint32(i + 5));
            row->Collapse(false);
            row->SetSno(U("99"));
            row->SetDisplayName(U("zz"));
        }
        // A child of a row, which goes with the row's reuse.
        for (int i = 0; i < AView.Count(); ++i)
            if (auto* row = dynamic_cast<TCaSummaryPlainViewItem*>(AView.GetItem(i)); !row->GetTotalQty().isEmpty()) {
                row->Add(new TCaSummaryPlainViewItem);
                break;
            }
    };
    for (const bool budget : {false, true}) {
        SCOPED_TRACE(budget ? "budget" : "plain");
        AddMixedSummaries(budget);
        TCaSummaryPlainView fresh;
        (void)Bind(fresh);
        const QStringList expected = dump(fresh);
        ASSERT_GE(expected.size(), 12);
        TCaSummaryPlainView view;
        (void)Bind(view);
        scribble(view);
        ASSERT_NE(dump(view), expected);
        (void)view.DataViewBind();
        EXPECT_EQ(dump(view), expected);
        // Twice, the second time over rows that a rebind made.
        scribble(view);
        (void)view.DataViewBind();
        EXPECT_EQ(dump(view), expected);
    }
}

// Two summaries of one name, held as the same text: rows of both arrive in the same places
// by the same name as in the last bind, but the first row of the second summary is another
// row, so the rows are numbered afresh.
TEST_F(SummaryPlainViewTest, ARebindNumbersAfreshWhereAnotherRowIsASummarysFirst)
{
    MakeBudget();
    TCaBluePrint* page = AddFloor(U("1"));
    CompWith(AddSet(U("灯具"), U("电气")), {{"长度", "1"}, {"根数", "2"}}, page);
    CompWith(AddSet(U("灯具"), U("弱电")), {{"长度", "3"}, {"根数", "4"}}, page);
    ASSERT_EQ(Summaries()->Count(), 2);
    TCaCompSummary* first = Summaries()->GetSummary(0);
    TCaCompSummary* second = Summaries()->GetSummary(1);
    // Renamed away and back, the second summary holds the first one's text.
    second->SetName(U("x"));
    second->SetName(first->GetName());
    ASSERT_EQ(second->DisplayNameText().constData(), first->DisplayNameText().constData());
    const auto cond = [](TCaCompSummary* ASummary, const char* AName) {
        return ASummary->GetCompSumCondList()->FindItemByName(U(AName));
    };
    // An unknown name gives no result, so no row.
    cond(second, "根数")->SetName(U("体积"));
    TCaSummaryPlainView view;
    (void)Bind(view);
    EXPECT_EQ(ViewRows(view), PlainRows(Summaries(), true));
    EXPECT_EQ(view.Count(), 4);
    cond(first, "根数")->SetName(U("体积"));
    cond(second, "体积")->SetName(U("根数"));
    (void)view.DataViewBind();
    EXPECT_EQ(ViewRows(view), PlainRows(Summaries(), true));
    EXPECT_EQ(view.Count(), 4);
}

// Many summaries over floors of every space type, neighbours sharing a floor or not, one
// summary of a type that makes no group, and enough rows for numbers of two digits: every
// listed row of the view is what a plain build gives, placing rows one by one with Add.
TEST_F(SummaryPlainViewTest, RowsEqualAPlainOneByOneBuild)
{
    for (const bool budget : {false, true}) {
        SCOPED_TRACE(budget ? "budget" : "plain");
        AddMixedSummaries(budget);
        ASSERT_GE(Summaries()->Count(), 12);
        TCaSummaryPlainView view;
        const QStringList rows = Bind(view);
        const QStringList expected = PlainRows(Summaries(), budget);
        ASSERT_GE(expected.size(), 12);
        EXPECT_EQ(ViewRows(view), expected);
        EXPECT_EQ(rows.size(), expected.size());
        (void)view.DataViewBind();
        EXPECT_EQ(ViewRows(view), expected) << "a rebind over the same summaries";
    }
}

// A rebind reuses the rows of the last build and keeps their texts where they are the same:
// after each change of the summaries every listed row is still what a plain build gives.
TEST_F(SummaryPlainViewTest, ARebindAfterChangesEqualsAPlainOneByOneBuild)
{
    for (const bool budget : {false, true}) {
        SCOPED_TRACE(budget ? "budget" : "plain");
        AddMixedSummaries(budget);
        TCaSummaryPlainView view;
        const qsizetype firstCount = Bind(view).size();
        ASSERT_GE(firstCount, 12);
        const auto condOf = [this](int ASummary, int ACond) {
            return Summaries()->GetSummary(ASummary)->GetCompSumCondList()->GetCond(ACond);
        };
        bool skipSome = false;
        const std::function<void()> changes[] = {
            // The summaries' first rows move to other places of the store and their numbers
            // change: texts and numbers of the last build must not stay.
            [&] { condOf(1, 0)->SetName(U("体积")); },
            [&] { condOf(3, condOf(3, 0)->GetCalResult() == U("0") ? 1 : 0)->SetUnits(U("km")); },
            // The same texts made again.
            [&] { condOf(4, 0)->NotifyClearCalcResultTable(); },
            // As many rows as before, but not the same ones in the same places: a row of an
            // early summary goes, a late summary shows its 长度 twice.
            [&] {
                const auto result = [&](int AAt, const char* ACode) {
                    TCaCompSumCond* cond = Summaries()->GetSummary(AAt)->GetCompSumCondList()->FindItemByName(U(ACode));
                    return cond ? cond->GetCalResult() : QString();
                };
                int early = 0;
                while (early < Summaries()->Count() && (result(early, "长度").isEmpty() || result(early, "长度") == U("0")))
                    ++early;
                int late = Summaries()->Count() - 1;
                while (late > early && (result(late, "根数") != U("0") || result(late, "长度") == U("0")))
                    --late;
                ASSERT_GT(late, early);
                Summaries()->GetSummary(early)->GetCompSumCondList()->FindItemByName(U("长度"))->SetName(U("体积"));
                Summaries()->GetSummary(late)->GetCompSumCondList()->FindItemByName(U("根数"))->SetName(U("长度"));
            },
            // The same rows, one summary's under another group (the groups come first where
            // they did).
            [&] {
                for (int k = Summaries()->Count() - 1; k >= 0; --k)
                    if (TCaCompSummary* summary = Summaries()->GetSummary(k); summary->GetSpaceType() == U("地上工程")) {
                        summary->SetSpaceType(U("B1"));
                        return;
                    }
                FAIL() << "no summary above ground";
            },
            // Fewer rows than the store holds, then more than it holds.
            [&] { skipSome = true; },
            [&] {
                skipSome = false;
                for (int k = 0; k < 6; ++k)
                    CompWith(AddSet(U(k % 2 ? "插座" : "风口")), {{"长度", "3"}, {"根数", "1"}});
            },
            [&] {},
        };
        view.OnBeforeDataItemBind = [&](TObject* AItem, bool& AAccept) {
            AAccept = !skipSome || Summaries()->IndexOf(AItem) % 3 != 0;
        };
        int step = 0;
        qsizetype lastCount = firstCount;
        for (const auto& change : changes) {
            SCOPED_TRACE(step);
            change();
            (void)view.DataViewBind();
            const QStringList rows = ViewRows(view);
            if (step == 3 || step == 4) {
                EXPECT_EQ(rows.size(), lastCount) << "the step must keep the number of rows";
            }
            ++step;
            lastCount = rows.size();
            EXPECT_EQ(rows, PlainRows(Summaries(), budget, [&](int s) { return !skipSome || s % 3 != 0; }));
        }
        EXPECT_NE(ViewRows(view).size(), firstCount);
    }
}
