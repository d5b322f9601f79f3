#include "Forms/reports/unCaLoopReportView.h"
#include "ReportTestSupport.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unPropUtils.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "Forms/reports/unDmPrint.h"
#include <functional>
#include <memory>

using namespace reporttest;
using namespace summarytreetest;

namespace {

class LoopReportViewTest : public ReportProjectTest {
protected:
    void SetUp() override
    {
        ReportProjectTest::SetUp();
        for (const char* spec : {"电气", "给排水", "其它"})
            Tree()->AddCompSpec(U(spec));
        FPrj->InitLoopList();
        FPage = AddFloor(U("1"));
    }

    TCaCompBusiType* Tree() const { return dynamic_cast<TCaCompBusiType*>(FPrj->GetCompTypeList()); }
    TCaCompSpecList* Specs() const { return Tree()->GetCompSpecListObj(); }

    TCaLoop* Loop(const QString& ASpec, const QString& ACode, TCaLoop* AParent = nullptr)
    {
        if (AParent) {
            EXPECT_GE(AParent->AddLoop(ACode), 0);
            return AParent->GetLoopByCode(ACode);
        }
        Tree()->AddCompSpec(ASpec);
        auto* loops = dynamic_cast<TCaLoopList*>(Specs()->GetItemByCode(ASpec)->Looplist());
        EXPECT_NE(loops, nullptr);
        if (!loops->GetLoopByCode(ACode)) {
            EXPECT_GE(loops->AddLoop(ACode), 0);
        }
        return loops->GetLoopByCode(ACode);
    }

    // Lamps of the speciality's set "灯具", each with one result 工程量 in 个, in the loop.
    void Lamps(TCaLoop* ALoop, std::initializer_list<const char*> AQtys, TCaBluePrint* APage = nullptr,
               const char* AName = "灯具")
    {
        TCaComponentSet* set = SetOf(U(AName), ALoop->GetSpec());
        for (const char* qty : AQtys)
            CompWith(set, {{"工程量", qty}}, APage ? APage : FPage, U("个"), ALoop);
    }

    TCaComponentSet* SetOf(const QString& AName, const QString& ASpec)
    {
        const QString key = ASpec + u'/' + AName;
        if (!FSets.contains(key))
            FSets.insert(key, AddSet(AName, ASpec));
        return FSets.value(key);
    }

    // "ItemIndex|Name|TotalQty" of every row.
    static QStringList Rows(const TBaseDataView& AView)
    {
        QStringList rows;
        for (int i = 0; i < AView.Count(); ++i) {
            auto* row = dynamic_cast<TCaLoopReportItem*>(AView.GetItem(i));
            rows << (row ? row->GetItemIndex() + u'|' + row->GetName() + u'|' + row->GetTotalQty() : U("?"));
        }
        return rows;
    }

    template <class TView> QStringList BindRows()
    {
        TView view;
        EXPECT_EQ(view.GetSumCode(), U("工程量"));
        EXPECT_EQ(view.SetDataObject(Specs()), 0);
        EXPECT_EQ(view.DataViewBind(), 0);
        return Rows(view);
    }

    // The rows the views must give, built the plain way: every loop walked on its own, each
    // row collecting its components itself, nothing read ahead or shared. Rows as Rows() gives
    // them, with the count of collected components.
    QStringList ReferenceRows(const QString& AViewSpec)
    {
        static const QStringList named{U("电气"), U("给排水"), U("弱电"), U("消防"), U("通风空调")};
        const bool budget = FPrj->PrjIsBudget();
        TCaLoopReportItem root;
        const auto summaryOf = [this](TCaComponent* AComp) -> TCaCompSummary* {
            const QString path = AComp->GetCompSummaryIDPath();
            return path.isEmpty() ? nullptr : dynamic_cast<TCaCompSummary*>(FPrj->FindItemByIDPath(path));
        };
        const auto addLoops = [&](TCaBaseItemList* AList) {
            auto* loops = dynamic_cast<TCaLoopList*>(AList);
            if (!loops)
                return;
            const QString prefix = named.contains(loops->GetSpec()) ? QString() : loops->GetSpec() + u'\\';
            for (int i = 0; i < loops->Count(); ++i) {
                TCaLoop* loop = loops->GetLoop(i);
                const QString code = prefix + loop->GetCode();
                auto plainRow = std::make_unique<TCaLoopReportItem>();
                plainRow->SetName(code);
                plainRow->SetLoopObj(loop);
                const auto addRow = [&](TCaCompSummary* ASummary, TCaCompSummary* ASpaceOf) {
                    TCaLoopReportItem* target = plainRow.get();
                    if (budget) {
                        TCaLoopReportItem* group = root.GenSpaceTypeItem(ASpaceOf->GetSpaceType());
                        target = group ? group->GenLoopItem(code) : nullptr;
                        if (!target)
                            return;
                        target->SetLoopObj(loop);
                    }
                    if (target->FindItemByCompSum(ASummary))
                        return;
                    auto row = std::make_unique<TCaLoopReportItem>();
                    row->SetName(ASummary->GetDisplayName());
                    row->SetLoopObj(loop);
                    row->SetData(ASummary);
                    if (!row->GetTotalQty().isEmpty() && row->GetTotalQty() != U("0"))
                        (void)target->Add(row.release());
                };
                std::function<void(TCaLoop*)> walk = [&](TCaLoop* ALoop) {
                    for (int c = 0; c < ALoop->CompCount(); ++c) {
                        auto* comp = dynamic_cast<TCaComponent*>(ALoop->GetComp(c));
                        if (TCaCompSummary* summary = comp ? summaryOf(comp) : nullptr)
                            addRow(summary, summary);
                    }
                    for (int l = 0; l < ALoop->Count(); ++l)
                        walk(ALoop->GetLoop(l));
                };
                walk(loop);
                if (budget) {
                    for (int g = root.Count() - 1; g >= 0; --g) {
                        TCaLoopReportItem* group = root.GetRow(g);
                        if (TCaLoopReportItem* loopRow = group->GetItemByName(code); loopRow && loopRow->Count() == 0)
                            (void)group->Remove(loopRow);
                        if (group->Count() == 0)
                            (void)root.Remove(group);
                    }
                } else if (plainRow->Count() > 0) {
                    (void)root.Add(plainRow.release());
                }
            }
        };
        if (named.contains(AViewSpec)) {
            addLoops(Specs()->GetLoopListBySpecCode(AViewSpec));
        } else {
            for (int i = 0; i < Specs()->Count(); ++i)
                if (TCaCompSpec* spec = Specs()->GetSpec(i); !named.contains(spec->GetSpecCode()))
                    addLoops(spec->Looplist());
        }
        QStringList rows;
        std::function<void(TCaLoopReportItem*)> list = [&](TCaLoopReportItem* AItem) {
            for (int i = 0; i < AItem->Count(); ++i) {
                TCaLoopReportItem* row = AItem->GetRow(i);
                rows << RowWithCount(row);
                list(row);
            }
        };
        list(&root);
        return rows;
    }

    static QString RowWithCount(TCaLoopReportItem* ARow)
    {
        return ARow->GetItemIndex() + u'|' + ARow->GetName() + u'|' + ARow->GetTotalQty() + u'|'
               + QString::number(ARow->GetComponentList().size());
    }

    static QStringList RowsWithCounts(const TBaseDataView& AView)
    {
        QStringList rows;
        for (int i = 0; i < AView.Count(); ++i)
            if (auto* row = dynamic_cast<TCaLoopReportItem*>(AView.GetItem(i)))
                rows << RowWithCount(row);
        return rows;
    }

    // A fresh project, of the budget type when asked.
    void ResetProject(bool ABudget)
    {
        TearDown();
        SetUp();
        FSets.clear();
        if (ABudget)
            MakeBudget();
    }

    // The six views bound twice each over one shared read, every bind checked against the
    // plain build; the count of rows they list.
    int BindSixAsPlain()
    {
        const auto read = std::make_shared<TCaLoopReportRead>();
        int listed = 0;
        for (TdmPrintMadeView made : {pmvElectric, pmvWeakElectric, pmvWater, pmvFire, pmvAir, pmvOther}) {
            const std::unique_ptr<TBaseDataView> madeView = MakeReportRowView(made);
            auto* view = dynamic_cast<TCaBaseLoopReportView*>(madeView.get());
            EXPECT_NE(view, nullptr);
            if (!view)
                continue;
            SCOPED_TRACE(view->GetSpec().toStdString());
            EXPECT_EQ(view->SetDataObject(Specs()), 0);
            view->SetSharedRead(read);
            const QStringList expected = ReferenceRows(view->GetSpec());
            // A second bind over the same read lists the same rows.
            for (int pass = 0; pass < 2; ++pass) {
                EXPECT_EQ(view->DataViewBind(), 0);
                EXPECT_EQ(RowsWithCounts(*view), expected);
            }
            listed += view->Count();
        }
        return listed;
    }

    // Summaries in loops of several specialities, sub-loops, a loop code that starts with
    // another, a component listed in one loop while its Loop names another, zero totals, and
    // a second floor below ground.
    void SpreadProject()
    {
        TCaBluePrint* below = AddFloor(U("B1"));
        TCaLoop* wl1 = Loop(U("电气"), U("WL1"));
        TCaLoop* wl11 = Loop(U("电气"), U("WL1-1"), wl1);
        TCaLoop* wl10 = Loop(U("电气"), U("WL10"));
        TCaLoop* wl2 = Loop(U("电气"), U("WL2"));
        TCaLoop* jl1 = Loop(U("给排水"), U("JL1"));
        TCaLoop* n1 = Loop(U("采暖"), U("N1"));
        TCaLoop* q1 = Loop(U("其它"), U("Q1"));
        TCaComponentSet* lamps = SetOf(U("灯具"), U("电气"));
        TCaComponentSet* sockets = SetOf(U("插座"), U("电气"));
        TCaComponentSet* pipes = SetOf(U("管道"), U("给排水"));
        CompWith(lamps, {{"工程量", "2.5"}, {"长度", "4"}}, FPage, U("个"), wl1);
        CompWith(lamps, {{"工程量", "1.234"}, {"长度", "1"}}, below, U("个"), wl11);
        CompWith(lamps, {{"工程量", "2"}, {"长度", "0"}}, FPage, U("个"), wl10);
        CompWith(lamps, {{"工程量", "3"}, {"长度", "2"}}, FPage, U("个"), n1);
        CompWith(lamps, {{"工程量", "0"}, {"长度", "0"}}, FPage, U("个"), wl2);
        CompWith(sockets, {{"工程量", "1"}}, below, U("个"), wl2);
        CompWith(sockets, {{"工程量", "4"}}, FPage, U("个"), q1);
        CompWith(pipes, {{"工程量", "7"}}, FPage, U("m"), jl1);
        CompWith(pipes, {{"工程量", "0"}}, below, U("m"), jl1);
        // Listed in WL2 while its Loop names WL1-1: counted where its Loop text says.
        TCaComponent* moved = CompWith(lamps, {{"工程量", "5"}, {"长度", "1"}}, below, U("个"), wl11);
        wl2->AddComp(moved);
    }

    TCaBluePrint* FPage = nullptr;
    QHash<QString, TCaComponentSet*> FSets;
};

} // namespace

TEST_F(LoopReportViewTest, ALoopListsTheSummariesOfItsComponents)
{
    TCaLoop* wl1 = Loop(U("电气"), U("WL1"));
    Lamps(wl1, {"2.5", "2.5", "1"});
    TCaElecticLoopView view;
    ASSERT_EQ(view.SetDataObject(Specs()), 0);
    ASSERT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(Rows(view), (QStringList{U("1|WL1|"), U("1.1|灯具|工程量:6个")}));
    auto* loopRow = dynamic_cast<TCaLoopReportItem*>(view.GetItem(0));
    auto* row = dynamic_cast<TCaLoopReportItem*>(view.GetItem(1));
    ASSERT_TRUE(loopRow && row);
    EXPECT_EQ(loopRow->GetLoopObj(), wl1);
    EXPECT_EQ(loopRow->GetItemType(), itComp);
    EXPECT_TRUE(loopRow->GetUnits().isEmpty());
    EXPECT_EQ(row->GetLoopObj(), wl1);
    EXPECT_EQ(row->GetComponentList().size(), 3u);
    EXPECT_EQ(view.GetRootItem()->GetItemIndex(), U("0"));
    // Templates read the rows by property name.
    for (const auto& [prop, text] : {std::pair{"ItemIndex", "1.1"}, std::pair{"TotalQty", "工程量:6个"},
                                     std::pair{"Units", "个"}, std::pair{"CalcExpr", ""}, std::pair{"Related", ""},
                                     std::pair{"Name", "灯具"}}) {
        QVariant value;
        EXPECT_EQ(GetPropValue(row, QString::fromLatin1(prop), value), 0) << prop;
        EXPECT_EQ(value.toString(), U(text)) << prop;
    }
    row->SetCalcExpr(U("1+1"));
    EXPECT_TRUE(row->GetCalcExpr().isEmpty());
}

TEST_F(LoopReportViewTest, TotalsOfTheMarkedResults)
{
    struct Case {
        const char* what;
        std::vector<TResults> comps;
        QStringList unmarked;
        QStringList rows;
    };
    const Case cases[] = {
        {"rounded to two decimals", {{{"工程量", "1.234"}}, {{"工程量", "2"}}}, {}, {U("1|WL1|"), U("1.1|灯具|工程量:3.23个")}},
        {"the sum code first, then the other marked results",
         {{{"长度", "4"}, {"工程量", "1"}}, {{"长度", "1"}, {"工程量", "2"}}}, {}, {U("1|WL1|"), U("1.1|灯具|工程量:3个  /  长度:5个")}},
        {"unmarked results are left out", {{{"工程量", "1"}, {"长度", "4"}}}, {U("长度")}, {U("1|WL1|"), U("1.1|灯具|工程量:1个")}},
        {"a sum of 0 gives no part", {{{"工程量", "2"}, {"长度", "0"}}}, {}, {U("1|WL1|"), U("1.1|灯具|工程量:2个")}},
        {"a zero total gives no row and no loop", {{{"工程量", "0"}}, {{"工程量", "0"}}}, {}, {}},
        {"a wrong result", {{{"工程量", "1"}}, {{"工程量", "1+"}}}, {}, {U("1|WL1|"), U("1.1|灯具|错误")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TearDown();
        SetUp();
        FSets.clear();
        TCaLoop* wl1 = Loop(U("电气"), U("WL1"));
        TCaComponentSet* set = SetOf(U("灯具"), U("电气"));
        for (const TResults& results : k.comps)
            CompWith(set, results, FPage, U("个"), wl1, k.unmarked);
        EXPECT_EQ(BindRows<TCaElecticLoopView>(), k.rows);
    }
}

TEST_F(LoopReportViewTest, LoopsAndSubLoopsInOrder)
{
    TCaLoop* wl2 = Loop(U("电气"), U("WL2"));
    TCaLoop* wl1 = Loop(U("电气"), U("WL1"));
    TCaLoop* wl10 = Loop(U("电气"), U("WL10"));
    Loop(U("电气"), U("WL3")); // no members: not listed
    Lamps(wl2, {"1"});
    Lamps(wl1, {"2"}, nullptr, "插座");
    Lamps(wl1, {"3"});
    // A sub-loop's members stand under its loop, with the loop's own.
    Lamps(Loop(U("电气"), U("WL1-1"), wl1), {"4"});
    // A loop whose code starts with another's is a loop of its own.
    Lamps(wl10, {"5"});
    Lamps(Loop(U("给排水"), U("JL1")), {"9"});
    EXPECT_EQ(BindRows<TCaElecticLoopView>(),
              (QStringList{U("1|WL1|"), U("1.1|插座|工程量:2个"), U("1.2|灯具|工程量:7个"), U("2|WL10|"),
                           U("2.1|灯具|工程量:5个"), U("3|WL2|"), U("3.1|灯具|工程量:1个")}));
    EXPECT_EQ(BindRows<TCaWaterView>(), (QStringList{U("1|JL1|"), U("1.1|灯具|工程量:9个")}));
}

TEST_F(LoopReportViewTest, OtherSpecialitiesAreReportedUnderOther)
{
    Lamps(Loop(U("采暖"), U("N1")), {"2"});
    Lamps(Loop(U("其它"), U("Q1")), {"3"});
    Lamps(Loop(U("电气"), U("WL1")), {"4"});
    EXPECT_EQ(BindRows<TCaOtherSpecView>(),
              (QStringList{U("1|其它\\Q1|"), U("1.1|灯具|工程量:3个"), U("2|采暖\\N1|"), U("2.1|灯具|工程量:2个")}));
    // Without loops of its own a named speciality falls back to those of "其它".
    EXPECT_EQ(BindRows<TCaFireProtectionView>(), (QStringList{U("1|其它\\Q1|"), U("1.1|灯具|工程量:3个")}));
}

TEST_F(LoopReportViewTest, BudgetProjectsGroupLoopsBySpaceType)
{
    MakeBudget();
    TCaBluePrint* below = AddFloor(U("B1"));
    TCaLoop* wl1 = Loop(U("电气"), U("WL1"));
    TCaLoop* wl2 = Loop(U("电气"), U("WL2"));
    Lamps(wl2, {"1"});
    Lamps(wl1, {"2"});
    Lamps(wl1, {"3"}, below);
    Lamps(Loop(U("电气"), U("WL3")), {"0"});
    EXPECT_EQ(BindRows<TCaElecticLoopView>(),
              (QStringList{U("1|地下工程|"), U("1.1|WL1|"), U("1.1.1|灯具|工程量:3个"), U("2|地上工程|"), U("2.1|WL1|"),
                           U("2.1.1|灯具|工程量:2个"), U("2.2|WL2|"), U("2.2.1|灯具|工程量:1个")}));
    TCaElecticLoopView view;
    ASSERT_EQ(view.SetDataObject(Specs()), 0);
    ASSERT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(view.GetRootItem()->GetRow(0)->GetItemType(), itGround);
    EXPECT_EQ(view.GetRootItem()->GetRow(0)->GetRow(0)->GetItemType(), itLoop);
    EXPECT_EQ(view.GetRootItem()->GetRow(0)->GetRow(0)->GetLoopObj(), wl1);
}

TEST_F(LoopReportViewTest, OnlyASpecialityListIsTaken)
{
    Lamps(Loop(U("电气"), U("WL1")), {"1"});
    TCaElecticLoopView view;
    EXPECT_EQ(view.DataViewBind(), -1);
    EXPECT_EQ(view.SetDataObject(Summaries()), -1);
    EXPECT_EQ(view.GetDataObject(), nullptr);
    ASSERT_EQ(view.SetDataObject(Specs()), 0);
    EXPECT_EQ(view.SetDataObject(Bills()), -1);
    EXPECT_EQ(view.GetDataObject(), Specs());
    ASSERT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(view.Count(), 2);
}

TEST_F(LoopReportViewTest, NoLoopListForTheSpecialityGivesNoRows)
{
    Lamps(Loop(U("给排水"), U("JL1")), {"1"});
    Lamps(Loop(U("其它"), U("Q1")), {"1"});
    Specs()->DelItem(U("电气"));
    EXPECT_EQ(BindRows<TCaElecticLoopView>(), (QStringList{U("1|其它\\Q1|"), U("1.1|灯具|工程量:1个")}));
    // Neither the speciality nor "其它": nothing to report.
    ASSERT_GE(Specs()->Remove(Specs()->GetItemByCode(U("其它"))), 0);
    ASSERT_EQ(Specs()->GetItemByCode(U("其它")), nullptr);
    EXPECT_EQ(BindRows<TCaElecticLoopView>(), QStringList());
    EXPECT_EQ(BindRows<TCaWaterView>().size(), 2);
}

TEST_F(LoopReportViewTest, RowsKeepTheirNameOrder)
{
    TCaLoopReportItem root;
    for (const char* name : {"灯具", "插座", "灯具", "其它工程", "地上工程"}) {
        auto row = std::make_unique<TCaLoopReportItem>();
        row->SetName(U(name));
        row->SetItemIndex(U(name));
        ASSERT_GE(root.AddObjectWithSort(row.release()), 0);
    }
    QStringList names;
    for (int i = 0; i < root.Count(); ++i)
        names << root.GetRow(i)->GetName() + u'=' + root.GetRow(i)->GetItemIndex();
    EXPECT_EQ(names, (QStringList{U("插座=1"), U("灯具=2"), U("灯具=3"), U("其它工程=4"), U("地上工程=5")}));
    EXPECT_EQ(root.GenLoopItem(QString()), nullptr);
    EXPECT_EQ(root.GenSpaceTypeItem(U("地面")), nullptr);
    EXPECT_EQ(root.GenLoopItem(U("插座")), root.GetRow(0));

    TCaLoopReportItem groups;
    for (const char* name : {"其它工程", "地上工程", "地下工程", "地上工程"})
        ASSERT_TRUE(groups.GenSpaceTypeItem(U(name)));
    names.clear();
    for (int i = 0; i < groups.Count(); ++i)
        names << groups.GetRow(i)->GetName();
    EXPECT_EQ(names, (QStringList{U("地下工程"), U("地上工程"), U("其它工程")}));
}

TEST_F(LoopReportViewTest, SixViewsSharingOneReadGiveTheRowsOfAPlainBuild)
{
    for (const bool budget : {false, true}) {
        SCOPED_TRACE(budget ? "budget" : "plain");
        ResetProject(budget);
        SpreadProject();
        EXPECT_GT(BindSixAsPlain(), 10);
    }
    // The plain project's electrical rows, spelled out.
    ResetProject(false);
    SpreadProject();
    TCaElecticLoopView view;
    ASSERT_EQ(view.SetDataObject(Specs()), 0);
    ASSERT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(RowsWithCounts(view),
              (QStringList{U("1|WL1||0"), U("1.1|灯具|工程量:8.73个  /  长度:6个|3"), U("2|WL10||0"),
                           U("2.1|灯具|工程量:2个|1"), U("3|WL2||0"), U("3.1|插座|工程量:1个|1")}));
}

namespace {

// A project that only finds the summaries it is given, by path.
struct TPathProject : ICaIDItem {
    QHash<QString, TObject*> Items;
    void SetID(quint32) override {}
    QString GetID() const override { return QString(); }
    QString GetIDPath() const override { return QString(); }
    void GenerateID() override {}
    TObject* FindItemByIDPath(const QString& vIDPath) override { return Items.value(vIDPath); }
    TObject* FindItemByID(const QString&) override { return nullptr; }
    TObject* DeepFindItemByID(const QString&) override { return nullptr; }
};

} // namespace

// Paths are told apart by their whole text, short or long, wherever their texts lie.
TEST(LoopReportRead, FindsEachSummaryByItsWholePath)
{
    const QString shortPath = U("1/2");
    const QString longPath = U("1/20/300/4000/50000/600000");
    const QString longSibling = U("1/20/300/4000/50000/600001");
    TCaCompSummary shortSummary, longSummary, siblingSummary;
    TPathProject prj;
    prj.Items.insert(shortPath, &shortSummary);
    prj.Items.insert(longPath, &longSummary);
    prj.Items.insert(longSibling, &siblingSummary);
    const auto compOf = [](const QString& APath) {
        auto comp = std::make_unique<TCaComponent>();
        // A text of its own, as each component read from a file has.
        comp->SetCompSummaryIDPath(QString(APath.constData(), APath.size()));
        return comp;
    };
    TCaLoopReportRead read;
    struct Case {
        QString path;
        TCaCompSummary* summary;
    };
    const Case cases[] = {{shortPath, &shortSummary}, {longPath, &longSummary}, {longSibling, &siblingSummary},
                          {U("1/3"), nullptr},        {QString(), nullptr},     {longPath, &longSummary},
                          {shortPath, &shortSummary}};
    QHash<TCaCompSummary*, TCaLoopReportRead::TSummary*> held;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path.toStdString());
        auto comp = compOf(k.path);
        TCaLoopReportRead::TSummary* found = read.SummaryOf(comp.get(), &prj);
        if (!k.summary) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Summary, k.summary);
        // One summary is held once, however many components name its path.
        if (held.contains(k.summary)) {
            EXPECT_EQ(held.value(k.summary), found);
        }
        held.insert(k.summary, found);
    }
    EXPECT_EQ(held.size(), 3);
}

// The summary each component keeps a link to, and the Loop texts a read keeps per loop, follow
// the model: a renamed loop, a component filed into another summary or taken out of one, and a
// freed summary with members all give the rows of a plain build.
TEST_F(LoopReportViewTest, KeptLinksFollowRenamesMovesAndDeletions)
{
    TCaLoop* wl1 = Loop(U("电气"), U("WL1"));
    TCaComponentSet* lamps = SetOf(U("灯具"), U("电气"));
    TCaComponent* a = CompWith(lamps, {{"工程量", "2"}}, FPage, U("个"), wl1);
    TCaComponent* b = CompWith(lamps, {{"工程量", "3"}}, FPage, U("个"), wl1);
    TCaCompSummary* lampSummary = Summaries()->SummaryOf(a);
    ASSERT_NE(lampSummary, nullptr);
    EXPECT_EQ(a->KeptSummaryLink(), lampSummary);
    EXPECT_EQ(b->KeptSummaryLink(), lampSummary);
    const auto bindAsPlain = [this](const QStringList& AExpected) {
        TCaElecticLoopView view;
        EXPECT_EQ(view.SetDataObject(Specs()), 0);
        // As the report data module does: one read for each set of data.
        view.SetSharedRead(std::make_shared<TCaLoopReportRead>());
        EXPECT_EQ(view.DataViewBind(), 0);
        EXPECT_EQ(RowsWithCounts(view), ReferenceRows(U("电气")));
        EXPECT_EQ(Rows(view), AExpected);
    };
    bindAsPlain({U("1|WL1|"), U("1.1|灯具|工程量:5个")});

    wl1->SetCode(U("WL9"));
    EXPECT_EQ(a->GetLoop(), U("电气/WL9"));
    bindAsPlain({U("1|WL9|"), U("1.1|灯具|工程量:5个")});

    // Renamed to another set's name, the component moves to that set and its summary.
    (void)SetOf(U("筒灯"), U("电气"));
    b->SetName(U("筒灯"));
    ASSERT_EQ(b->GetName(), U("筒灯"));
    // The new set's parameters: the result again.
    TCaCompParamList* params = b->GetParamList();
    if (!params->GetItemByCode(U("工程量"))) {
        const int at = params->AddTestParam(U("工程量"), U("3"), U("个"), ParamGroupCalcResult, ptNumber, pitCommon, etEditBox);
        ASSERT_GE(at, 0);
        params->GetParam(at)->SetName(U("工程量"));
    }
    params->GetItemByCode(U("工程量"))->SetIsChecked(true);
    params->SetParamExpr(U("工程量"), U("3"));
    (void)b->Calc();
    Summaries()->UpdateData(b, true);
    TCaCompSummary* otherSummary = Summaries()->SummaryOf(b);
    ASSERT_NE(otherSummary, nullptr);
    ASSERT_NE(otherSummary, lampSummary);
    EXPECT_EQ(b->KeptSummaryLink(), otherSummary);
    EXPECT_EQ(a->KeptSummaryLink(), lampSummary);
    bindAsPlain({U("1|WL9|"), U("1.1|灯具|工程量:2个"), U("1.2|筒灯|工程量:3个")});

    // Taken out while its path still names the summary: no link, and no row of its own.
    lampSummary->RemoveRelatedComp(a);
    EXPECT_EQ(a->KeptSummaryLink(), nullptr);
    EXPECT_EQ(a->GetCompSummaryIDPath(), lampSummary->GetIDPath());
    bindAsPlain({U("1|WL9|"), U("1.1|筒灯|工程量:3个")});

    // A freed summary with a member: no link survives, none points at the freed one.
    // (Filing may free the emptied summary and make a new one.)
    TCaComponent* c = CompWith(lamps, {{"工程量", "4"}}, FPage, U("个"), wl1);
    TCaCompSummary* freed = Summaries()->SummaryOf(c);
    ASSERT_NE(freed, nullptr);
    EXPECT_EQ(c->KeptSummaryLink(), freed);
    bindAsPlain({U("1|WL9|"), U("1.1|灯具|工程量:4个"), U("1.2|筒灯|工程量:3个")});
    ASSERT_GE(Summaries()->Remove(freed), 0);
    EXPECT_EQ(c->KeptSummaryLink(), nullptr);
    EXPECT_EQ(b->KeptSummaryLink(), nullptr);
    bindAsPlain({U("1|WL9|"), U("1.1|筒灯|工程量:3个")});

    // Filed again, the link is kept again.
    Summaries()->UpdateData(c, true);
    ASSERT_NE(Summaries()->SummaryOf(c), nullptr);
    EXPECT_EQ(c->KeptSummaryLink(), Summaries()->SummaryOf(c));
    bindAsPlain({U("1|WL9|"), U("1.1|灯具|工程量:4个"), U("1.2|筒灯|工程量:3个")});
}

// The read files each summary's members under numbered loop keys and each summary keeps the
// rows it was placed under; its rows stay those of the plain build: two summaries interleaved
// in the same loops and groups, a member without a loop, a loop code holding "/" (its Loop text
// reads like a sub-loop's), and renamed loops.
TEST_F(LoopReportViewTest, NumberedLoopKeysGiveThePlainRows)
{
    for (const bool budget : {false, true}) {
        SCOPED_TRACE(budget ? "budget" : "plain");
        ResetProject(budget);
        // Listed in this order: WL1 (with its sub-loop A), WL1/A, WL10.
        TCaLoop* wl1 = Loop(U("电气"), U("WL1"));
        TCaLoop* slashed = Loop(U("电气"), U("WL1/A"));
        ASSERT_TRUE(wl1 && slashed);
        EXPECT_EQ(slashed->GetCode(), U("WL1/A"));
        TCaLoop* sub = Loop(U("电气"), U("A"), wl1);
        TCaLoop* wl10 = Loop(U("电气"), U("WL10"));
        TCaLoop* n1 = Loop(U("采暖"), U("N1"));
        ASSERT_TRUE(sub && wl10 && n1);
        TCaBluePrint* below = AddFloor(U("B1"));
        TCaComponentSet* lamps = SetOf(U("灯具"), U("电气"));
        TCaComponentSet* sockets = SetOf(U("插座"), U("电气"));
        // Lamps and sockets alternate in WL1 and WL10, on both floors.
        for (int i = 0; i < 3; ++i)
            for (TCaLoop* loop : {wl1, wl10, wl1}) {
                CompWith(lamps, {{"工程量", "1.5"}, {"长度", "2"}}, i == 1 ? below : FPage, U("个"), loop);
                CompWith(sockets, {{"工程量", "2"}}, i == 2 ? below : FPage, U("个"), loop);
            }
        CompWith(lamps, {{"工程量", "4"}}, FPage, U("个"), sub);
        CompWith(sockets, {{"工程量", "8"}}, below, U("个"), slashed);
        CompWith(lamps, {{"工程量", "16"}}, FPage, U("个"), n1);
        // Without a loop: in no loop's rows, whatever summary it shares.
        TCaComponent* loose = CompWith(lamps, {{"工程量", "32"}}, FPage, U("个"));
        EXPECT_EQ(loose->GetLoop(), QString());

        EXPECT_GT(BindSixAsPlain(), 6);
        // Spelled out once: WL1 takes its sub-loop's lamp (a summary of its own: it has no 长度)
        // and the loop "WL1/A"'s socket too, as their Loop texts both read "电气/WL1/A".
        if (!budget) {
            TCaElecticLoopView view;
            ASSERT_EQ(view.SetDataObject(Specs()), 0);
            ASSERT_EQ(view.DataViewBind(), 0);
            EXPECT_EQ(RowsWithCounts(view),
                      (QStringList{U("1|WL1||0"), U("1.1|插座|工程量:20个|7"), U("1.2|灯具|工程量:9个  /  长度:12个|6"),
                                   U("1.3|灯具|工程量:4个|1"), U("2|WL1/A||0"), U("2.1|插座|工程量:8个|1"), U("3|WL10||0"),
                                   U("3.1|插座|工程量:6个|3"), U("3.2|灯具|工程量:4.5个  /  长度:6个|3")}));
        }
        // Renamed: WL10 takes the code WL1 had, WL1 another; then a code that starts like another.
        wl1->SetCode(U("WL2"));
        wl10->SetCode(U("WL1"));
        EXPECT_GT(BindSixAsPlain(), 6);
        slashed->SetCode(U("WL2/A/B"));
        sub->SetCode(U("WL"));
        EXPECT_GT(BindSixAsPlain(), 6);
    }
}
