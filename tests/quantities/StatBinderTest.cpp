// Bill and quota lines added to the summaries of a real project from real bill and quota
// libraries: sharing of bill items, quota reuse, the add modes, sum codes, the automatic bill
// filling, the automatic binding by template and the reuse of project bill items.
#include "SummaryTreeTestSupport.h"
#include "BusiModel/bills/unCaAutoQDDEList.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/quantities/unCaGuidItem.h"
#include "BusiModel/quantities/unCaStatBinder.h"
#include "TestQDDELibs.h"
#include <QDomDocument>

using namespace summarytreetest;

namespace {

// The same two names create the libraries, go into the project's settings and lead to the database
// paths in SetUp. Changing one here keeps those places in step, while a literal in only one of
// them would point the binder at a library that was not made.
const QString BillLib = QStringLiteral("2013版建设工程工程量清单");
const QString QuotaLib = QStringLiteral("福建版安装2017定额库");

// Runs every test against a project from the base fixture, two small libraries and one binder B
// set up to read them. Tests drive B, then look at three kinds of traces: the lines of a summary
// (LineCodes), the bill items of the project (ListingsWithCode), and what B reported or read
// (Messages, Kinds, ListingReads, QuotaReads).
class StatBinderTest : public SummaryTreeTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the steps below already use FPrj.
        SummaryTreeTest::SetUp();
        // Two of the codes differ only in their last digit, so a test can add a neighbouring bill
        // item without it counting as a repeat of the first.
        FLibs.MakeListLib(BillLib, {U("insert into \"Listing\" values ('030411001001', '配管', 'm', '0304', 'PG')"),
                                    U("insert into \"Listing\" values ('030411001002', '配管二', 'm', '0304', 'PG')"),
                                    U("insert into \"Listing\" values ('030412001001', '普通灯具', '套', '0304', 'DJ')")});
        FLibs.MakeQuotaLib(QuotaLib, U("AZ17"),
                           {U("insert into \"Quota\" values ('2-3', '配管DN20', 'm', '2', 'PGDN', '02', 'W1')"),
                            U("insert into \"Quota\" values ('2-4', '穿线', 'm', '3', 'CX', '02', 'W1')"),
                            U("insert into \"Quota\" values ('T1-1', '挖土', 'm3', '4', 'WT', '01', 'W0')")});
        FPrj->SetListLib(BillLib);
        FPrj->SetResvLenLib(QuotaLib);
        // SysOptionList is global. The test gets an empty list of its own, so options set
        // elsewhere cannot change a result, and what a test adds to it is dropped in TearDown.
        FSavedOptions = std::move(SysOptionList);
        SysOptionList = std::make_unique<TOptionList>();
        B.Project = FPrj.get();
        B.ListDBPath = TCaQDDELibrary::ListDBPath(BillLib);
        B.QuotaLib = QuotaLib;
        B.QuotaDBPath = TCaQDDELibrary::QuotaDBPath(QuotaLib);
        B.DESpec = U("AZ17");
        // Text and kind are stored in the same call, so the last entry of Messages and the last
        // entry of Kinds belong to the same report.
        B.OnMessage = [this](const QString& AText, TCaBindMsgKind AKind) {
            Messages << AText;
            Kinds << AKind;
        };
        FFloor = AddFloor(U("1"));
    }
    void TearDown() override
    {
        // The saved options go back before the base class tears down. The move assignment also
        // destroys the list that the test filled.
        SysOptionList = std::move(FSavedOptions);
        SummaryTreeTest::TearDown();
    }
    // A summary of its own set, with one component of the quantity on floor 1.
    TCaCompSummary* NewSummary(const QString& AName, const QString& AQty = U("3"))
    {
        // AddSet is called for every summary, so two summaries made here stay apart even though
        // both components lie on FFloor. The null check only records a failure; the pointer is
        // returned either way.
        TCaComponent* comp = Comp(AddSet(AName), AQty, FFloor);
        TCaCompSummary* summary = SummaryOf(comp);
        EXPECT_NE(summary, nullptr);
        return summary;
    }
    // Gives the summary one named value. These conditions decide whether two summaries may share a
    // bill item, as with 管径 20 against 20 or 25.
    static void AddCond(TCaCompSummary* ASummary, const QString& AName, const QString& AValue)
    {
        auto cond = std::make_unique<TCaInputParamCond>();
        cond->SetCondName(AName);
        cond->SetValue(AValue);
        // The owner is set by hand before the list takes the object over, because the qualified
        // call runs the Add of IOwningList itself and no override of it.
        cond->SetOwner(ASummary->GetInputParamCondList());
        (void)ASummary->GetInputParamCondList()->IOwningList::Add(std::move(cond));
    }
    // Adds a quantity name that a sum code can refer to. A sum code from a guide item counts only
    // when the summary has a condition of that name.
    static void AddSumCond(TCaCompSummary* ASummary, const QString& AName)
    {
        auto cond = std::make_unique<TCaCompSumCond>();
        cond->SetOwner(ASummary->GetCompSumCondList());
        cond->SetName(AName);
        cond->SetUnits(U("m"));
        (void)ASummary->GetCompSumCondList()->IOwningList::Add(std::move(cond));
    }
    // Builds a guide item for a bill code and, if a quota sum code is given, one child below it.
    // The child carries no code, only the sum code that new quota lines under that bill take.
    static TCaGuidItem* AddGuide(TCaCompSummary* ASummary, const QString& AListCode, const QString& ASumCode,
                                 const QString& AQuotaSumCode = QString())
    {
        TCaGuidItemList* guides = ASummary->GetGuidItemList();
        auto guide = std::make_unique<TCaGuidItem>();
        // The plain pointer is taken before the move, since guide is empty afterwards while the
        // child and the caller still need the object.
        TCaGuidItem* raw = guide.get();
        guide->SetListCode(AListCode);
        guide->SetSumCode(ASumCode);
        guide->SetOwner(guides);
        (void)guides->IOwningList::Add(std::move(guide));
        if (!AQuotaSumCode.isEmpty()) {
            auto quota = std::make_unique<TCaGuidItem>();
            quota->SetSumCode(AQuotaSumCode);
            quota->SetOwner(raw);
            (void)raw->IOwningList::Add(std::move(quota));
        }
        return raw;
    }
    int ListingsWithCode(const QString& ACode) const
    {
        // Counts bill items of the project, not lines of summaries. Three lines with one code can
        // therefore give 1, 2 or 3, which is how the tests tell sharing from new items.
        int count = 0;
        for (int i = 0; i < Bills()->Count(); ++i)
            if (auto* item = dynamic_cast<TCaListing*>(Bills()->GetItem(i)); item && item->GetCode() == ACode)
                ++count;
        return count;
    }
    static QStringList LineCodes(TCaCompSummary* ASummary)
    {
        // Writes one string per bill line, with its quotas after slashes in line order: a bill
        // with two quotas reads "030411001001/2-3/2-4". One comparison thus checks codes, nesting
        // and order, but only these two levels.
        QStringList codes;
        TCaCompQtyStatList* lines = ASummary->GetCompQtyStatList();
        for (int i = 0; i < lines->Count(); ++i) {
            TCaCompQtyStat* line = lines->GetStat(i);
            QString text = line->GetCode();
            for (int j = 0; j < line->Count(); ++j)
                text += U("/") + line->GetSubStat(j)->GetCode();
            codes << text;
        }
        return codes;
    }
    // A template with one subclass node at the component's classification (or at the given
    // one) holding the configurations' XML.
    std::unique_ptr<TCaAutoQDDEList> Template(TCaCompSummary* ASummary, const QString& AConfigs,
                                              const QString& AOtherSpec = QString())
    {
        QString spec, category, subClass;
        // The classification comes from the summary's first component, so the summary must have
        // one; the cast result is used without a check.
        dynamic_cast<TCaComponent*>(ASummary->GetComp(0))->DefinedFindPath(spec, category, subClass);
        // Only the first level is exchanged. Category and subclass still match, so a template that
        // does not bind fails on the speciality alone.
        if (!AOtherSpec.isEmpty())
            spec = AOtherSpec;
        QDomDocument doc;
        // The four values go in through one arg call, so a percent sign with a digit inside the
        // configurations is not taken for another placeholder. They are inserted as they are, and
        // AConfigs must be well-formed XML.
        const QString text = U("<AutoQDDEList><Spec CODE=\"%1\"><Category CODE=\"%2\"><SubClass CODE=\"%3\">"
                               "<ConfigList>%4</ConfigList></SubClass></Category></Spec></AutoQDDEList>")
                                 .arg(spec, category, subClass, AConfigs);
        EXPECT_TRUE(bool(doc.setContent(text)));
        auto list = std::make_unique<TCaAutoQDDEList>();
        EXPECT_EQ(list->ReadFromXMLNode(doc.documentElement()), 0);
        return list;
    }

    // Declared before B and therefore destroyed after it.
    testsupport::TTestQDDELibs FLibs;
    std::unique_ptr<TOptionList> FSavedOptions;
    // Not owned here; NewSummary puts its components on this floor.
    TCaBluePrint* FFloor = nullptr;
    TCaStatBinder B;
    // Reports pile up over a whole test. Tests either compare the complete list, which also proves
    // that no other message came, or remove the last entry with takeLast before the next step.
    QStringList Messages;
    QList<TCaBindMsgKind> Kinds;
};

// Three summaries take the same code: a and b with 管径 20, c with 25. That gives three lines on two
// bill items and two library reads, because only a new item is read.
TEST_F(StatBinderTest, EqualConditionsShareOneBillItemAndDifferentOnesGetTheirOwn)
{
    TCaCompSummary* a = NewSummary(U("管A"));
    TCaCompSummary* b = NewSummary(U("管B"));
    TCaCompSummary* c = NewSummary(U("管C"));
    AddCond(a, U("管径"), U("20"));
    AddCond(b, U("管径"), U("20"));
    AddCond(c, U("管径"), U("25"));
    TCaCompQtyStat* la = B.AddListingStat(U("030411001001"), a);
    TCaCompQtyStat* lb = B.AddListingStat(U("030411001001"), b);
    TCaCompQtyStat* lc = B.AddListingStat(U("030411001001"), c);
    ASSERT_TRUE(la && lb && lc);
    EXPECT_EQ(la->GetStatItem(), lb->GetStatItem());
    EXPECT_NE(la->GetStatItem(), lc->GetStatItem());
    EXPECT_EQ(ListingsWithCode(U("030411001001")), 2);
    EXPECT_EQ(B.ListingReads, 2) << "a shared bill item is not read again";
    auto* bill = dynamic_cast<TCaListing*>(la->GetStatItem());
    EXPECT_EQ(bill->GetName(), U("配管"));
    EXPECT_EQ(bill->GetUnits(), U("m"));
    EXPECT_EQ(bill->GetSpec(), U("清单"));
    // The item carries the conditions of the summary it was made for, and b is compared with these
    // when it looks for an item to share.
    EXPECT_TRUE(bill->GetInputParamCondList()->Equals(a->GetInputParamCondList()));
    // The two orders match the two lines la and lb on this item; the line of c belongs to the
    // other one.
    EXPECT_EQ(bill->GetQtyOrdersCount(), 2);

    // The same number twice on one summary is refused.
    EXPECT_EQ(B.AddListingStat(U("030411001001"), a), nullptr);
    // Comparing the whole list shows that the three successful additions before were silent.
    EXPECT_EQ(Messages, QStringList{U("该编码的清单已存在，请重新选择！")});
    EXPECT_EQ(a->GetCompQtyStatList()->Count(), 1);
    // An empty code and a missing summary both answer null instead of a line.
    EXPECT_EQ(B.AddListingStat(QString(), a), nullptr);
    EXPECT_EQ(B.AddListingStat(U("030411001001"), nullptr), nullptr);
}

// In a budget project equal conditions are not enough for sharing. Floors "1" and "2" fall into
// one space type and "B1" into another, so l1 and l3 share an item while l2 gets its own.
TEST_F(StatBinderTest, BudgetProjectSharesOnlyWithinSpaceTypeAndOverHeight)
{
    FPrj->GetPrjSurvey()->SetPrjType(U("V2.7.0版本及以后"));
    ASSERT_TRUE(FPrj->PrjIsBudget());
    TCaCompSummary* above1 = NewSummary(U("管A"));
    TCaCompSummary* below = NewSummary(U("管B"));
    TCaCompSummary* above2 = NewSummary(U("管C"));
    above1->SetSpaceType(U("1"));
    below->SetSpaceType(U("B1"));
    above2->SetSpaceType(U("2"));
    // Checks the getter, because the floor texts are turned into space types: "1" and "2" are
    // different texts but must not separate the items.
    ASSERT_NE(above1->GetSpaceType(), below->GetSpaceType());
    TCaCompQtyStat* l1 = B.AddListingStat(U("030411001001"), above1);
    TCaCompQtyStat* l2 = B.AddListingStat(U("030411001001"), below);
    TCaCompQtyStat* l3 = B.AddListingStat(U("030411001001"), above2);
    ASSERT_TRUE(l1 && l2 && l3);
    EXPECT_NE(l1->GetStatItem(), l2->GetStatItem());
    EXPECT_EQ(l1->GetStatItem(), l3->GetStatItem());
    EXPECT_EQ(ListingsWithCode(U("030411001001")), 2);

    // A fourth summary below ground finds the second item behind the first.
    TCaCompSummary* below2 = NewSummary(U("管D"));
    // "B2" was not used before, yet it must lead to the item made for "B1". The search has to go
    // on past the first item with the code, whose space type does not fit.
    below2->SetSpaceType(U("B2"));
    TCaCompQtyStat* l4 = B.AddListingStat(U("030411001001"), below2);
    ASSERT_NE(l4, nullptr);
    EXPECT_EQ(l4->GetStatItem(), l2->GetStatItem());
}

TEST_F(StatBinderTest, DefaultManualListingBecomesManualWithExpressionOne)
{
    // The first AddItem answers the new group, and the bill code is added under it. Only codes
    // listed in this group change their statistic type.
    SysOptionList->AddItem(U("默认手填量清单"))->AddItem(U("030412001001"), U("030412001001"));
    TCaCompSummary* s = NewSummary(U("灯"));
    auto* manual = dynamic_cast<TCaListing*>(B.AddListingStat(U("030412001001"), s)->GetStatItem());
    auto* plain = dynamic_cast<TCaListing*>(B.AddListingStat(U("030411001001"), s)->GetStatItem());
    ASSERT_TRUE(manual && plain);
    // The listed code gets a fixed expression "1" in place of a summed quantity. The other code,
    // bound to the same summary, stays at cstSum, so the option works by code and not by summary.
    EXPECT_EQ(manual->GetCaStatType(), cstManual);
    EXPECT_EQ(manual->GetCalcExprText(), U("1"));
    EXPECT_EQ(plain->GetCaStatType(), cstSum);
}

TEST_F(StatBinderTest, QuotaLinesReadOnceReuseAndRefuse)
{
    TCaCompSummary* a = NewSummary(U("管A"));
    TCaCompSummary* b = NewSummary(U("管B"));
    // AddQuotaStat has no parameter for a summary, so the test names the current one on the
    // binder.
    B.CurSummary = a;
    // No bill line to go under.
    EXPECT_EQ(B.AddQuotaStat(U("2-3"), U("AZ17"), nullptr, QString()), nullptr);
    EXPECT_EQ(Messages.takeLast(), U("请先在当前构件统计项中添加清单"));

    TCaCompQtyStat* billA = B.AddListingStat(U("030411001001"), a);
    TCaCompQtyStat* qa = B.AddQuotaStat(U("2-3"), U("AZ17"), billA, U("02"));
    ASSERT_NE(qa, nullptr);
    // Lines and items form two parallel trees. The quota line hangs under the bill line, and the
    // quota item under the bill item, as the check of the quota's owner below shows.
    EXPECT_EQ(qa->GetOwner(), billA);
    auto* quota = dynamic_cast<TCaQuota*>(qa->GetStatItem());
    ASSERT_NE(quota, nullptr);
    EXPECT_EQ(quota->GetName(), U("配管DN20"));
    EXPECT_EQ(quota->GetSpec(), U("AZ17"));
    EXPECT_EQ(quota->GetOwner(), billA->GetStatItem());
    EXPECT_EQ(B.QuotaReads, 1);

    // The same number under the same bill line is refused with a warning.
    EXPECT_EQ(B.AddQuotaStat(U("2-3"), U("AZ17"), billA, U("02")), nullptr);
    EXPECT_EQ(Messages.takeLast(), U("已经存在相同编号定额,无法添加!"));
    EXPECT_EQ(Kinds.takeLast(), bmkWarning);

    // Another summary sharing the bill item reuses its quota without reading.
    B.CurSummary = b;
    TCaCompQtyStat* billB = B.AddListingStat(U("030411001001"), b);
    // Quota reuse depends on this: the quota is looked for under the bill item, so b finds it only
    // if both bill lines lead to the same item.
    ASSERT_EQ(billB->GetStatItem(), billA->GetStatItem());
    TCaCompQtyStat* qb = B.AddQuotaStat(U("2-3"), U("AZ17"), billB, U("02"));
    ASSERT_NE(qb, nullptr);
    EXPECT_EQ(qb->GetStatItem(), quota);
    // Two lines now show the quota, but it was read once and exists once below the bill item.
    EXPECT_EQ(B.QuotaReads, 1);
    EXPECT_EQ(dynamic_cast<TCaListing*>(billA->GetStatItem())->QuotaCount(), 1);

    // A number beginning with "T" takes the old civil speciality whatever the library.
    TCaCompQtyStat* civil = B.AddQuotaStat(U("T1-1"), U("AZ17"), billB, QString());
    ASSERT_NE(civil, nullptr);
    // The call passed AZ17 and the row lies in the AZ17 library; the leading "T" of the number
    // overrides both.
    EXPECT_EQ(dynamic_cast<TCaQuota*>(civil->GetStatItem())->GetSpec(), U("闽土建2002"));
    // A number the library does not hold still gives a quota.
    TCaCompQtyStat* missing = B.AddQuotaStat(U("9-9"), U("AZ17"), billB, QString());
    ASSERT_NE(missing, nullptr);
    // An unknown number is no error. The quota is created under a fixed name, so the caller gets a
    // line and not null.
    EXPECT_EQ(dynamic_cast<TCaQuota*>(missing->GetStatItem())->GetName(), U("补充定额"));
}

// Walks one bill line through append, insert and replace. The steps build on each other, so the
// expected line codes only hold in this order.
TEST_F(StatBinderTest, AddModesPlaceTheQuotaLine)
{
    TCaCompSummary* s = NewSummary(U("管A"));
    B.CurSummary = s;
    TCaCompQtyStat* bill = B.AddListingStat(U("030411001001"), s);
    TCaCompQtyStat* first = B.AddQuotaStat(U("2-3"), U("AZ17"), bill, QString());
    ASSERT_NE(first, nullptr);
    // In the bill pattern a quota goes under a bill line only.
    EXPECT_EQ(B.AddQuotaStat(U("2-4"), U("AZ17"), first, QString()), nullptr);
    EXPECT_EQ(Messages.takeLast(), U("请先在当前构件统计项中添加清单"));

    // Appending on a quota line goes to the end of its bill line.
    B.CostPattern = U("定额");
    // The target is a quota line and not the bill line. In the pattern "定额" the binder climbs to
    // the parent of the target, so 2-4 lands behind 2-3.
    TCaCompQtyStat* second = B.AddQuotaStat(U("2-4"), U("AZ17"), first, QString());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(LineCodes(s), QStringList{U("030411001001/2-3/2-4")});

    // Insert goes in before the target line.
    B.AddMode = samInsert;
    TCaCompQtyStat* inserted = B.AddQuotaStat(U("T1-1"), U("AZ17"), second, QString());
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(LineCodes(s), QStringList{U("030411001001/2-3/T1-1/2-4")});

    // Replace: a top-level line is refused; a quota line takes the item in place, no line.
    B.AddMode = samReplace;
    // Taken before the refused call, so that an item created early and then left over would show
    // up as a higher count.
    const int itemsBefore = Bills()->Count();
    EXPECT_EQ(B.AddQuotaStat(U("9-1"), U("AZ17"), bill, QString()), nullptr);
    EXPECT_EQ(Messages.takeLast(), U("此对象不能替换"));
    EXPECT_EQ(Bills()->Count(), itemsBefore) << "a refused replacement leaves no quota item behind";
    // Set beforehand so the check below can show that a replacement changes the item of the line
    // and leaves its sum code alone.
    first->SetSumCode(U("工程量"));
    // In replace mode null also stands for success, because no new line is made. A caller cannot
    // tell refusal from success by the result; here the line codes show that 2-3 became 9-1.
    EXPECT_EQ(B.AddQuotaStat(U("9-1"), U("AZ17"), first, QString()), nullptr);
    EXPECT_EQ(LineCodes(s), QStringList{U("030411001001/9-1/T1-1/2-4")});
    EXPECT_EQ(first->GetStoredSumCode(), U("工程量"));
    // The line object is the same one at the same place, so pointers to it stay valid through a
    // replacement.
    EXPECT_EQ(bill->IndexOf(first), 0);
}

TEST_F(StatBinderTest, QuotaNameFromSummaryOnlyWhenAppendingUnderTheBillLine)
{
    TCaCompSummary* s = NewSummary(U("管A"));
    B.CurSummary = s;
    B.QuotaNameFromSummary = true;
    TCaCompQtyStat* bill = B.AddListingStat(U("030411001001"), s);
    // With the switch on, an appended line takes the display name of the summary, although the
    // library has a name for 2-3.
    TCaCompQtyStat* q = B.AddQuotaStat(U("2-3"), U("AZ17"), bill, QString());
    EXPECT_EQ(q->GetName(), s->GetDisplayName());
    // The switch stays on and the target stays the bill line; only the mode differs, and the name
    // now comes from the library.
    B.AddMode = samInsert;
    TCaCompQtyStat* bare = B.AddQuotaStat(U("2-4"), U("AZ17"), bill, QString());
    EXPECT_EQ(bare->GetName(), U("穿线"));
}

// Follows the choice of a sum code through its fallbacks. A guide names 长度, which exists as a
// condition; another names 不存在, which does not and so falls back to 工程量, just like a bill without
// a guide.
TEST_F(StatBinderTest, SumCodesOfNewLines)
{
    TCaCompSummary* s = NewSummary(U("管A"));
    B.CurSummary = s;
    AddSumCond(s, U("长度"));
    AddGuide(s, U("030411001001"), U("长度"), U("长度"));
    AddGuide(s, U("030412001001"), U("不存在"));
    // The guide's code, else "工程量", else the first condition.
    EXPECT_EQ(TCaStatBinder::DefaultListingSumCode(s, U("030411001001")), U("长度"));
    EXPECT_EQ(TCaStatBinder::DefaultListingSumCode(s, U("030412001001")), U("工程量"));
    EXPECT_EQ(TCaStatBinder::DefaultListingSumCode(s, U("030411001002")), U("工程量"));
    TCaCompQtyStat* bill = B.AddListingStat(U("030411001001"), s);
    EXPECT_EQ(bill->GetStoredSumCode(), U("长度"));
    // The quota's code comes from the child of the guide item, not from the bill line above it.
    EXPECT_EQ(B.AddQuotaStat(U("2-3"), U("AZ17"), bill, QString())->GetStoredSumCode(), U("长度"));

    // With "定额工程量" every new quota line takes it.
    AddSumCond(s, U("定额工程量"));
    // The guide for this bill still says 长度 for quotas, so this shows that 定额工程量 wins over a guide
    // as soon as the summary has that condition.
    EXPECT_EQ(B.AddQuotaStat(U("2-4"), U("AZ17"), bill, QString())->GetStoredSumCode(), U("定额工程量"));
    TCaCompQtyStat* other = B.AddListingStat(U("030411001002"), s);
    // The bill 030411001002 has no guide at all and gives the same result.
    EXPECT_EQ(B.AddQuotaStat(U("T1-1"), U("AZ17"), other, QString())->GetStoredSumCode(), U("定额工程量"));
}

// Uses one summary of each sort: a has a guide and no line, none has no guide, has already owns a
// line. Only a is filled.
TEST_F(StatBinderTest, AutoFillTakesTheFirstGuideBillOnce)
{
    TCaCompSummary* a = NewSummary(U("管A"));
    TCaCompSummary* none = NewSummary(U("管B"));
    TCaCompSummary* has = NewSummary(U("管C"));
    AddGuide(a, U("030411001001"), U("工程量"));
    AddGuide(has, U("030411001002"), U("工程量"));
    ASSERT_NE(B.AddListingStat(U("030411001002"), has), nullptr);
    QList<TCaCompSummary*> current;
    // The lambda refers to a local list while B is a member and lives longer, so it may be called
    // only within this test body.
    B.OnCurrentSummary = [&](TCaCompSummary* ASummary) { current << ASummary; };
    // The result counts filled summaries, here 1. The callback still runs for all three, in list
    // order, including those that are passed over.
    EXPECT_EQ(B.AutoFillQD({a, none, has}), 1);
    EXPECT_EQ(current, (QList<TCaCompSummary*>{a, none, has}));
    EXPECT_EQ(LineCodes(a), QStringList{U("030411001001")});
    EXPECT_TRUE(LineCodes(none).isEmpty());
    EXPECT_EQ(LineCodes(has), QStringList{U("030411001002")});
    EXPECT_EQ(a->GetCompQtyStatList()->GetStat(0)->GetStoredSumCode(), U("工程量"));
}

// Both configurations have an empty condition list and so both hold. Only the first is applied:
// its bill 030411001001 appears, and 030411001002 of the second does not.
TEST_F(StatBinderTest, AutoBindAppliesTheFirstHoldingConfiguration)
{
    TCaCompSummary* s = NewSummary(U("管A"));
    // A line added by hand beforehand, which a holding configuration has to remove.
    ASSERT_NE(B.AddListingStat(U("030412001001"), s), nullptr);
    const QString configs =
        U("<Config><ConditionList/>"
          "<QD QDCode=\"030411001001\" Name=\"配管模板\" Units=\"m\" SumCode=\"工程量\" Coef=\"2\">"
          "<DE DECode=\"2-3\" Units=\"m\" SumCode=\"工程量\" Coef=\"3\"/><DE DECode=\"2-4\"/></QD>"
          "<QD QDCode=\"030411001001\"><DE DECode=\"T1-1\"/></QD>"
          "</Config>"
          "<Config><ConditionList/><QD QDCode=\"030411001002\"/></Config>");
    auto tmpl = Template(s, configs);
    // A list entry that is not a summary. It stands first, so the binding of s proves that such an
    // entry is passed over without ending the run.
    TCaGuidItem group;
    // The result is not the number of bound summaries: in the test with two summaries below both
    // are bound and 0 is expected.
    EXPECT_EQ(B.AutoBind({&group, s}, tmpl.get()), 1);
    EXPECT_EQ(LineCodes(s), QStringList{U("030411001001/2-3/2-4")}) << "manual lines go, the repeated entry is skipped";
    EXPECT_EQ(Messages, QStringList{U("该编码的清单已存在，请重新选择！")});
    TCaCompQtyStat* bill = s->GetCompQtyStatList()->GetStat(0);
    // Name and coefficient of the bill line come from the template entry; the library's own name
    // for this code is 配管.
    EXPECT_EQ(bill->GetName(), U("配管模板"));
    EXPECT_EQ(bill->GetAdjCoefExpr(), U("2"));
    EXPECT_EQ(bill->GetSubStat(0)->GetAdjCoefExpr(), U("3"));
    EXPECT_EQ(bill->GetSubStat(0)->GetName(), U("配管DN20")) << "the quota entry's name is not copied";
    EXPECT_TRUE(s->GetCompQtyStatList()->Calced());
}

TEST_F(StatBinderTest, AutoBindEdgeCases)
{
    struct TCase {
        const char* Name;
        const char* Configs;
        bool OtherTree;
        TCaStatAddMode Mode;
        QStringList Expected;
    };
    // The cases separate "nothing applies", where the manual line survives, from "an empty
    // configuration applies", where it is removed with no replacement. In the last one replace
    // mode reaches the quota entry 2-3, which adds no line, so the bill stands alone.
    const TCase cases[] = {
        {"no configuration holds: manual lines stay",
         "<Config><ConditionList><Condition CharactType=\"没有的参数\" EqualOper=\"=\" EqualValue=\"1\"/></ConditionList>"
         "<QD QDCode=\"030411001001\"/></Config>",
         false, samAppend, {U("030412001001")}},
        {"a configuration without bill entries empties the lines", "<Config><ConditionList/></Config>", false, samAppend, {}},
        {"another classification tree binds nothing", "<Config><ConditionList/><QD QDCode=\"030411001001\"/></Config>", true,
         samAppend, {U("030412001001")}},
        {"replace mode makes bills without quotas",
         "<Config><ConditionList/><QD QDCode=\"030411001001\"><DE DECode=\"2-3\"/></QD></Config>", false, samReplace,
         {U("030411001001")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The case name doubles as the summary name, which gives every case a set of its own and
        // no lines from the case before.
        TCaCompSummary* s = NewSummary(U(c.Name));
        ASSERT_NE(B.AddListingStat(U("030412001001"), s), nullptr);
        auto tmpl = Template(s, U(c.Configs), c.OtherTree ? U("给排水") : QString());
        B.AddMode = c.Mode;
        (void)B.AutoBind({s}, tmpl.get());
        EXPECT_EQ(LineCodes(s), c.Expected);
        // B is shared by the cases, and the manual line at the start of the next one has to be
        // added in append mode.
        B.AddMode = samAppend;
    }
}

TEST_F(StatBinderTest, AutoBindRecalculatesSummariesWithoutComponents)
{
    TCaCompSummary* s = NewSummary(U("管A"));
    // The template is built from s because the other summary has no component to take a
    // classification from.
    auto tmpl = Template(s, U("<Config><ConditionList/><QD QDCode=\"030411001001\"/></Config>"));
    auto empty = std::make_unique<TCaCompSummary>();
    empty->SetName(U("空"));
    // Marks the list as not calculated, so that the binding meets a summary with open work; the
    // assertion confirms that the message had this effect.
    empty->GetCompQtyStatList()->Notify(nullptr, downMsg);
    ASSERT_FALSE(empty->GetCompQtyStatList()->Calced());
    // The summary without components comes first, so the line on s also shows that the run
    // continues after it.
    EXPECT_EQ(B.AutoBind({empty.get(), s}, tmpl.get()), 0);
    EXPECT_TRUE(LineCodes(empty.get()).isEmpty());
    EXPECT_EQ(LineCodes(s), QStringList{U("030411001001")});
}

TEST_F(StatBinderTest, ShortListCodeDropsTheLastThreeCharacters)
{
    // A text of three characters or fewer gives an empty result, not an error: "001" and "01" both
    // become "", while "0304" keeps its "0".
    const std::pair<const char*, const char*> cases[] = {
        {"030411001001", "030411001"}, {"0304", "0"}, {"001", ""}, {"01", ""}, {"", ""}};
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(TCaStatBinder::ShortListCode(U(code)), U(expected)) << code;
}

// Reuses bill items the project already has. The flag decides whether their quotas come along: b
// gets "030411001001/2-3", c the bill alone.
TEST_F(StatBinderTest, PrjListingLinesWithAndWithoutQuotas)
{
    TCaCompSummary* a = NewSummary(U("管A"));
    TCaCompSummary* b = NewSummary(U("管B"));
    TCaCompSummary* c = NewSummary(U("管C"));
    B.CurSummary = a;
    TCaCompQtyStat* source = B.AddListingStat(U("030411001001"), a);
    (void)B.AddQuotaStat(U("2-3"), U("AZ17"), source, QString());
    auto* bill = dynamic_cast<TCaListing*>(source->GetStatItem());

    TCaCompQtyStat* withQuotas = B.AppendPrjListing(b, bill, nullptr, true);
    ASSERT_NE(withQuotas, nullptr);
    EXPECT_EQ(LineCodes(b), QStringList{U("030411001001/2-3")});
    // The new line does not take the code from a line elsewhere, since no source line was given;
    // without a guide it gets 工程量.
    EXPECT_EQ(withQuotas->GetStoredSumCode(), U("工程量"));
    EXPECT_TRUE(withQuotas->GetSubStat(0)->GetStoredSumCode().isEmpty()) << "no guide item: no quota sum code";
    EXPECT_NE(B.AppendPrjListing(c, bill, nullptr, false), nullptr);
    EXPECT_EQ(LineCodes(c), QStringList{U("030411001001")});

    // A copy of another summary's line is linked to the same items.
    TCaCompSummary* d = NewSummary(U("管D"));
    // Here the line of a is handed over as the source, and the copy points to the same bill item
    // instead of a duplicate.
    TCaCompQtyStat* copy = B.AppendPrjListing(d, bill, source, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetStatItem(), bill);
    EXPECT_EQ(LineCodes(d), QStringList{U("030411001001/2-3")});

    // A new bill item from the database for a summary.
    TCaCompQtyStat* made = B.CreateListingForSummary(U("030411001002"), d);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), U("配管二"));
    EXPECT_EQ(ListingsWithCode(U("030411001002")), 1);

    // Replacing a line's bill item.
    B.ReplaceWithPrjListing(made, bill, nullptr);
    // The replacement brings the item's quotas along. It also leaves two lines with one code on d,
    // which AddListingStat would have refused.
    EXPECT_EQ(LineCodes(d), (QStringList{U("030411001001/2-3"), U("030411001001/2-3")}));
}

} // namespace

namespace {

// Puts an existing project quota into a bill line in the three modes. The parameters are the
// quota, the current line, the current bill line and whether there is a current row.
TEST_F(StatBinderTest, ProjectQuotasInTheQuotaPattern)
{
    TCaCompSummary* s = NewSummary(U("管A"));
    B.CurSummary = s;
    TCaCompQtyStat* bill = B.AddListingStat(U("030411001001"), s);
    TCaCompQtyStat* first = B.AddQuotaStat(U("2-3"), U("AZ17"), bill, QString());
    auto* quota = dynamic_cast<TCaQuota*>(B.AddQuotaStat(U("2-4"), U("AZ17"), bill, QString())->GetStatItem());
    ASSERT_TRUE(first && quota);
    ASSERT_EQ(LineCodes(s), QStringList{U("030411001001/2-3/2-4")});

    EXPECT_EQ(B.AddPrjQuotaStat(quota, first, bill, true), nullptr) << "the bill pattern takes no project quota";
    B.CostPattern = U("定额");
    EXPECT_EQ(B.AddPrjQuotaStat(nullptr, first, bill, true), nullptr);

    // Append goes under the current bill line.
    ASSERT_NE(B.AddPrjQuotaStat(quota, first, bill, true), nullptr);
    // The same quota item may stand on several lines of a bill; there is no refusal of repeats as
    // in AddQuotaStat.
    EXPECT_EQ(LineCodes(s), QStringList{U("030411001001/2-3/2-4/2-4")});
    // Insert goes before the current line, and needs a parent line.
    B.AddMode = samInsert;
    ASSERT_NE(B.AddPrjQuotaStat(quota, first, bill, true), nullptr);
    EXPECT_EQ(LineCodes(s), QStringList{U("030411001001/2-4/2-3/2-4/2-4")});
    // The bill line itself is at the top and has no parent line to insert into, so the answer is
    // null.
    EXPECT_EQ(B.AddPrjQuotaStat(quota, bill, bill, true), nullptr);
    // Replace changes the current line, which it answers.
    B.AddMode = samReplace;
    // Unlike AddQuotaStat in replace mode, success is visible here: the changed line is returned.
    EXPECT_EQ(B.AddPrjQuotaStat(quota, first, bill, true), first);
    EXPECT_EQ(first->GetStatItem(), quota);
    // With the row flag set, a missing current line is an error and gives null. With the flag off,
    // the next call appends although the mode is still replace.
    EXPECT_EQ(B.AddPrjQuotaStat(quota, nullptr, bill, true), nullptr);
    // Without a current row insert and replace append.
    ASSERT_NE(B.AddPrjQuotaStat(quota, nullptr, bill, false), nullptr);
    // Two lines at the start, one appended, one inserted, none from the replacement and one from
    // the last append make 5.
    EXPECT_EQ(bill->Count(), 5);
}

// The library's next transaction number; each statement outside a transaction takes one.
qint64 NextTransaction(TBaseDB* ADB)
{
    // Reading the number is itself a statement and uses up a transaction, which the tests have to
    // count.
    auto ds = ADB ? ADB->Query(U("select MON$NEXT_TRANSACTION from MON$DATABASE")) : nullptr;
    // A failed reading gives -1. If both readings fail the difference is 0 and not the expected 2,
    // so a broken query cannot pass for a good result.
    return ds ? ds->Field(0).toLongLong() : -1;
}

TEST_F(StatBinderTest, TheStatementsOfOneBindingRunInOneTransaction)
{
    TCaCompSummary* s = NewSummary(U("管A"));
    TBaseDB* bills = TUniDACFactory::GetInstance()->OpenDB(B.ListDBPath);
    TBaseDB* quotas = TUniDACFactory::GetInstance()->OpenDB(B.QuotaDBPath);
    // The numbers are read right before the binding, since statements in between would raise the
    // difference.
    const qint64 billsBefore = NextTransaction(bills), quotasBefore = NextTransaction(quotas);
    TCaCompQtyStat* bill = B.AddListingStat(U("030411001001"), s);
    ASSERT_NE(bill, nullptr);
    ASSERT_NE(B.AddQuotaStat(U("2-3"), U("AZ17"), bill, U("02")), nullptr);
    // One for the binding's reads, one for the reading of the number after them.
    EXPECT_EQ(NextTransaction(bills) - billsBefore, 2);
    EXPECT_EQ(NextTransaction(quotas) - quotasBefore, 2);

    // The automatic binding of several summaries is one binding.
    TCaCompSummary* t = NewSummary(U("管B"));
    // The extra condition keeps t from sharing the bill item of s, so the automatic binding has to
    // read the bill twice.
    AddCond(t, U("规格"), U("DN20"));
    auto tmpl = Template(s, U("<Config><ConditionList/><QD QDCode=\"030411001002\"><DE DECode=\"2-3\"/>"
                              "<DE DECode=\"2-4\"/></QD></Config>"));
    const qint64 billsBeforeAuto = NextTransaction(bills), quotasBeforeAuto = NextTransaction(quotas);
    EXPECT_EQ(B.AutoBind({s, t}, tmpl.get()), 0);
    // One read from the manual line and two from the automatic binding. The difference stays 2 all
    // the same; a transaction for every summary would make it 3.
    EXPECT_EQ(B.ListingReads, 3);
    EXPECT_EQ(NextTransaction(bills) - billsBeforeAuto, 2);
    EXPECT_EQ(NextTransaction(quotas) - quotasBeforeAuto, 2);
}

TEST_F(StatBinderTest, ABindingsTransactionIsRolledBackWhenOneOfItsStatementsFails)
{
    QStringList boxes;
    // The handler refers to the local list boxes, so the previous one is kept and put back at the
    // end of the test.
    const TMessageBoxProc previous =
        SetMessageBoxProc([&boxes](const QString& AText, const QString&, TMsgBoxIcon) { boxes << AText; });
    auto* db = dynamic_cast<TUniDACDB*>(TUniDACFactory::GetInstance()->OpenDB(B.ListDBPath));
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(db->ExecSql(U("create table \"Scratch\" (\"N\" integer)")));
    // Answers -1 when the query itself fails, which keeps a failure apart from an empty table.
    auto rows = [db] {
        auto ds = db->Query(U("select count(*) from \"Scratch\""));
        return ds ? ds->Field(0).toInt() : -1;
    };
    {
        // The block sets the life of the transaction: it begins with the object and ends in the
        // destructor, so the checks on the result stand behind the closing brace.
        const TCaBindTransaction binding(B.ListDBPath);
        EXPECT_TRUE(binding.Active());
        ASSERT_TRUE(db->ExecSql(U("insert into \"Scratch\" values (1)")));
        // A binding inside another leaves the transaction to the outer one.
        const TCaBindTransaction inner(B.ListDBPath);
        // The inner object is destroyed first. As it is not active it ends nothing, and the outer
        // one commits the row.
        EXPECT_FALSE(inner.Active());
    }
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(rows(), 1) << "committed";
    {
        const TCaBindTransaction binding(B.ListDBPath);
        // This insert succeeds, but the query after it fails, and that decides for the whole
        // binding: the row with 2 is gone and the count stays at 1.
        ASSERT_TRUE(db->ExecSql(U("insert into \"Scratch\" values (2)")));
        EXPECT_EQ(db->Query(U("select * from \"NoSuchTable\"")), nullptr);
    }
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(rows(), 1) << "rolled back";
    // The failed query shows one box; rolling back adds none.
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_FALSE(TCaBindTransaction(FLibs.Folder() + U("没有的库.FDB")).Active());

    // A bill item whose work content cannot be read is still bound; the next binding runs as before.
    ASSERT_TRUE(db->ExecSql(U("drop table \"ListWork\"")));
    boxes.clear();
    // The bill item and its line live in the project and not in the library, so they stay although
    // a read of the binding failed.
    EXPECT_NE(B.AddListingStat(U("030411001001"), NewSummary(U("管A"))), nullptr);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_NE(B.AddListingStat(U("030412001001"), NewSummary(U("灯A"))), nullptr);
    // The second binding meets the missing table again and adds its own box. That it runs at all
    // shows that the failure before left no transaction open.
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_FALSE(db->InTransaction());
    SetMessageBoxProc(previous);
}

} // namespace
