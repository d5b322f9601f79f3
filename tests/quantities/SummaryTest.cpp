// The least summaries: lines of like components, quantity lines, guide items and the
// library's system summaries with their file.
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "TestProject.h"
#include "TestSupport.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the summary lists by hand on a project made anew for each test. Components go into the
// project first and are then filed with `UpdateData`, which groups them by name and summary key.
// Quantity lines are built and nested directly, without a project. The class registration in
// `SetUp` comes before any of this, because owned lists such as a component's quantity lines are
// made by class name.
class SummaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterQuantitiesClasses();
    }
    // `AResult` ticks the "工程量" parameter, and that tick decides whether `UpdateData` gives the
    // component a line. `InitCompParam` has to run first, since the parameter is looked up and
    // used without a null check. The project takes ownership; the returned pointer is only
    // borrowed.
    TCaComponent* NewComp(const QString& AName, const QString& AKey = QString(), bool AResult = true)
    {
        auto comp = std::make_unique<TCaComponent>();
        comp->GetParamList()->InitCompParam();
        comp->GetParamList()->GetItemByCode(QStringLiteral("工程量"))->SetIsChecked(AResult);
        comp->SetName(AName);
        comp->SetSummaryUniqueKey(AKey);
        return FPrj.AddNew(std::move(comp));
    }
    static QByteArray Write(TCaPersistentBaseItem* AItem)
    {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        EXPECT_EQ(SaveToXMLStream(AItem, &buf), 0);
        return buf.data();
    }

    TTestProject FPrj;
};

} // namespace

TEST_F(SummaryTest, AComponentsQuantityLinesAreMadeByClassName)
{
    TCaComponent* comp = NewComp(QStringLiteral("灯"));
    ASSERT_NE(comp->GetCompQtyStatList(), nullptr);
    EXPECT_EQ(comp->GetCompQtyStatList()->ClassName(), "TCaCompQtyStatList");
    EXPECT_EQ(comp->GetCompQtyStatList()->GetOwner(), comp);
}

TEST_F(SummaryTest, ALineTakesComponentsOfEqualNameAndKey)
{
    TCaCompSummaryList& lines = *FPrj.AddNew(std::make_unique<TCaCompSummaryList>());
    TCaComponent* a = NewComp(QStringLiteral("灯"), QStringLiteral("k1"));
    TCaComponent* b = NewComp(QStringLiteral("灯"), QStringLiteral("k1"));
    TCaComponent* c = NewComp(QStringLiteral("灯"), QStringLiteral("k2"));
    TCaComponent* none = NewComp(QStringLiteral("线"), QString(), false);
    for (TCaComponent* comp : {a, b, c, none})
        lines.UpdateData(comp, true);
    ASSERT_EQ(lines.Count(), 2) << "no line for a component without a ticked result";
    EXPECT_EQ(lines.GetSummary(0)->CompCount(), 2);
    EXPECT_EQ(lines.GetSummary(0)->IndexOfComp(b), 1);
    EXPECT_EQ(lines.SummaryOf(c), lines.GetSummary(1));
    EXPECT_EQ(lines.SummaryOf(none), nullptr);

    c->SetSummaryUniqueKey(QStringLiteral("k1"));
    lines.UpdateData(c, false);
    EXPECT_EQ(lines.Count(), 2) << "an emptied line stays when removal is not allowed";
    EXPECT_EQ(lines.GetSummary(0)->CompCount(), 3);
    c->SetSummaryUniqueKey(QStringLiteral("k3"));
    lines.UpdateData(c, true);
    lines.UpdateData(b, true);
    // Here a is taken out of its line by hand, so the next `UpdateData` files a component that is
    // in no line and must find the k3 line c is already in.
    lines.GetSummary(0)->RemoveRelatedComp(a);
    a->SetSummaryUniqueKey(QStringLiteral("k3"));
    lines.UpdateData(a, true);
    EXPECT_EQ(lines.SummaryOf(a), lines.SummaryOf(c));
}

TEST_F(SummaryTest, QuantityLinesFindTheirItemsAndSubLines)
{
    // Quantity lines point to these items without owning them, so both are declared before the
    // summary and outlive it.
    TCaListing bill;
    TCaQuota quota;
    bill.SetCode(QStringLiteral("030411001001"));
    quota.SetCode(QStringLiteral("2-1100"));
    TCaCompSummary summary;
    TCaCompQtyStatList* lines = summary.GetCompQtyStatList();
    auto line = std::make_unique<TCaCompQtyStat>();
    line->SetOwner(lines);
    line->SetStatItem(&bill);
    line->SetQtyExpr(QStringLiteral("3"));
    // An empty sum code drops the expression set just before: 3 becomes 1.
    line->AssignSumCode(QString());
    EXPECT_EQ(line->GetQtyExprText(), QStringLiteral("1"));
    line->AssignSumCode(QStringLiteral("工程量"));
    EXPECT_EQ(line->GetSumCode(), "工程量");
    auto sub = std::make_unique<TCaCompQtyStat>();
    sub->SetOwner(line.get());
    sub->SetStatItem(&quota);
    // The raw pointers are taken now because both unique_ptrs are null after the moves below.
    TCaCompQtyStat* rawLine = line.get();
    TCaCompQtyStat* rawSub = sub.get();
    // The sub-line goes in first, while `line` still owns its object.
    line->IOwningList::Add(std::move(sub));
    lines->IOwningList::Add(std::move(line));
    EXPECT_TRUE(rawLine->IsFirstLayerStat());
    EXPECT_FALSE(rawSub->IsFirstLayerStat());
    QList<TObject*> all;
    rawLine->GetAllQtyStatItems(all);
    EXPECT_EQ(all, QList<TObject*>({rawLine, rawSub}));
    // Only first-layer lines are searched, so the bill is found at 0 while the quota, held by a
    // sub-line, gives -1.
    EXPECT_EQ(lines->IndexOfSameListNo(QStringLiteral("030411001001")), 0);
    EXPECT_EQ(lines->IndexOfSameListNo(QStringLiteral("2-1100")), -1);
    QList<TObject*> items;
    summary.GenQDEList(items);
    EXPECT_EQ(items, QList<TObject*>({&bill, &quota}));
    EXPECT_EQ(lines->Calc(), 0);
    EXPECT_TRUE(lines->Calced());
    // A down message clears the calculated state that `Calc` has just set.
    lines->Notify(nullptr, downMsg);
    EXPECT_FALSE(lines->Calced());
}

TEST_F(SummaryTest, GuideItemsNestedBeyondTheDepthLimitFailTheRead)
{
    QByteArray text = "<GILST>";
    const int depth = MaxXMLElementDepth + 10;
    for (int i = 0; i < depth; ++i)
        text += "<GI LCODE=\"1\" NM=\"\" Units=\"\" SCODE=\"\" DBV=\"\" Spec=\"\">";
    // Closing every element keeps the text well formed, leaving the depth as the reason for
    // failure.
    for (int i = 0; i < depth; ++i)
        text += "</GI>";
    text += "</GILST>";
    TCaGuidItemList list;
    try {
        SAXReadBytes(text, &list);
        FAIL() << "read past the depth limit";
    } catch (const ECaException& e) {
        // The message is checked too, as the exception type alone would not tell which error
        // stopped the read.
        EXPECT_TRUE(e.Message().contains(XMLTooDeepMessage())) << e.Message().toStdString();
    }
}
