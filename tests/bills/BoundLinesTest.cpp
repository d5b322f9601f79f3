// Statistic items with bound quantity lines: the summed quantity, the total expression, unit
// changes, linking lines by their statistic paths and deleting an item with its lines. The
// lines here stand in for the summary side's quantity lines through the interface they offer.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/bills/unCaSZGCWJ.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "TestProject.h"
#include <QBuffer>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A summary whose component paths are set by the test. The space type and the over-height flag are
// declared as properties because the interface method here gives only the paths; they can be read
// by name.
class TStatSummary : public TCaBaseItem, public ICaStatCompSummary {
    Q_GADGET
    CA_CLASS(TStatSummary, TCaBaseItem)
    Q_PROPERTY(QString SpaceType MEMBER SpaceType)
    Q_PROPERTY(bool IsOverHeight MEMBER IsOverHeight)
public:
    QStringList GetCompIDPathList() override { return Paths; }
    QStringList Paths;
    QString SpaceType;
    bool IsOverHeight = false;
};

// A quantity line whose answers are plain fields set by the test, and which records what the items
// do to it: the units passed on, the item bound and the item linked. Its pointers are all
// borrowed.
class TStatLine : public TCaBaseItem, public ICaStatQtyLine {
    Q_GADGET
    CA_CLASS(TStatLine, TCaBaseItem)
public:
    double GetQty() override { return Qty; }
    // An empty speciality asks for the whole quantity; one that differs from the line's own gives
    // 0.
    double GetQtyBySpec(const QString& ASpec) override { return ASpec.isEmpty() || ASpec == Spec ? Qty : 0; }
    QString GetQtyExprWithCoefErr() override { return Expr; }
    QString GetQtyExpr() override { return Expr; }
    void UnitsChange(const QString& AUnits) override { UnitsSeen.append(AUnits); }
    // The binding is kept on both sides, so the old item must forget this line before Item is
    // overwritten. The quantity is handed over under the line's ID path, so the line has to be in
    // its list first. Passing null only unbinds.
    void SetStatItem(TObject* AItem) override
    {
        if (Item)
            Item->DeleCompStatQty(GetIDPath());
        Item = Supports<TCaStatItem>(AItem);
        if (Item)
            Item->SetCompStatQty(GetIDPath(), Qty);
    }
    bool IsExistSpec(const QString& ASpec) override { return ASpec == Spec; }
    QString GetPrjSpec() override { return Spec; }
    TObject* GetOwnerCompSummary() override { return Summary; }
    QString GetStatID() override { return StatPath; }
    // Only records the call, apart from SetStatItem, so a test can tell which of the two was used.
    void LinkStatItem(TObject* AItem) override { Linked = AItem; }
    int SubLineCount() override { return int(Subs.size()); }
    // QList::value gives null for an index outside the list instead of failing.
    TObject* GetSubLine(int AIndex) override { return Subs.value(AIndex); }

    double Qty = 0;
    QString Expr, Spec, StatPath;
    TCaStatItem* Item = nullptr;
    TObject* Linked = nullptr;
    TObject* Summary = nullptr;
    QList<TObject*> Subs;
    QStringList UnitsSeen;
};

// A component that can lead to a summary, or to none while Summary is null.
class TStatComponent : public TCaBaseItem, public ICaStatSummaryHolder {
    Q_GADGET
    CA_CLASS(TStatComponent, TCaBaseItem)
public:
    TObject* GetStatCompSummary() override { return Summary; }
    TObject* Summary = nullptr;
};

// One project holds the bill list, with listing "A" and one quota under it, and a second list for
// the lines, summaries and components. Both lists share the project, so objects can find each
// other by ID path.
class BoundLinesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterBillsClasses(); }

    void SetUp() override
    {
        List = Project.AddNew(std::make_unique<TCaQDDEItemList>());
        Lines = Project.AddNew(std::make_unique<TTestItemList>());
        auto listing = std::make_unique<TCaListing>();
        Listing = listing.get();
        Listing->SetOwner(List);
        Listing->SetCode(QStringLiteral("A"));
        // If an ASSERT fails in SetUp, gtest skips the test body, so no test runs with a
        // half-built tree. Listing stays valid after the move because List now owns the object.
        ASSERT_GE(List->IOwningList::Add(std::move(listing)), 0);
        auto quota = std::make_unique<TCaQuota>();
        Quota = quota.get();
        Quota->SetOwner(Listing);
        ASSERT_GE(Listing->IOwningList::Add(std::move(quota)), 0);
    }

    // The line is put into Lines, which owns it, but is bound to no item until SetStatItem is
    // called. The speciality is read as UTF-8 because the tests pass Chinese text.
    TStatLine* NewLine(double AQty, const char* AExpr, const char* ASpec = "")
    {
        auto line = std::make_unique<TStatLine>();
        line->Qty = AQty;
        line->Expr = QString::fromLatin1(AExpr);
        line->Spec = QString::fromUtf8(ASpec);
        return Lines->AddNew(std::move(line));
    }

    TTestProject Project;
    TCaQDDEItemList* List = nullptr;
    TTestItemList* Lines = nullptr;
    TCaListing* Listing = nullptr;
    TCaQuota* Quota = nullptr;
};

TEST_F(BoundLinesTest, QuantityAndExpressionComeFromTheBoundLines)
{
    Project.FPrecisions.insert(QStringLiteral("Qty"), -2);
    NewLine(1.0000004, "L*1", "电气")->SetStatItem(Listing);
    NewLine(2, "L*2")->SetStatItem(Listing);
    TStatLine* c = NewLine(0.5, "L*3", "电气");
    c->SetStatItem(Listing);
    // Summed, then rounded to 6 decimals whatever the "Qty" precision says.
    EXPECT_DOUBLE_EQ(Listing->GetQty(), 3.500000);
    // Only the lines of that speciality count: 1.0000004 + 0.5, rounded to 1.5. The line without a
    // speciality is left out here, yet it is part of the full sum.
    EXPECT_DOUBLE_EQ(Listing->GetQtyBySpec(QStringLiteral("电气")), 1.5);
    EXPECT_EQ(Listing->GetTotalQtyExpr(), QStringLiteral("L*3+L*2+L*1"));
    EXPECT_EQ(Listing->GetPrjSpec(), QStringLiteral("电气"));
    EXPECT_TRUE(Listing->IsExistSpec(QStringLiteral("电气")));
    EXPECT_FALSE(Listing->IsExistSpec(QStringLiteral("给排水")));

    // A new unit reaches every line.
    Listing->SetUnits(QStringLiteral("km"));
    EXPECT_EQ(c->UnitsSeen.last(), QStringLiteral("km"));

    // The input order follows the bindings and can be rearranged.
    EXPECT_EQ(Listing->GetQtyLinkedItem(2), c);
    // Positions 0 and 2 name the first and last of three bindings, so c comes to the front.
    // Position 3 in the next call does not exist, and that call changes nothing.
    Listing->QtyExchange(0, 2);
    EXPECT_EQ(Listing->GetQtyLinkedItem(0), c);
    Listing->QtyExchange(0, 3);
    EXPECT_EQ(Listing->GetQtyLinkedItem(0), c);
    EXPECT_EQ(Listing->GetQtyLinkedItem(3), nullptr);

    // Facts of the summary behind a bound line, by value-set position.
    auto summary = std::make_unique<TStatSummary>();
    summary->SpaceType = QStringLiteral("地下室");
    summary->IsOverHeight = true;
    // The test keeps ownership of the summary; the line only borrows it.
    c->Summary = summary.get();
    // Position 2 still means c here, although c now stands at 0 in the input order: rearranging
    // that order does not move the value set.
    EXPECT_EQ(Listing->GetFloorTypes(2), QStringLiteral("地下室"));
    EXPECT_TRUE(Listing->GetIsOverHeight(2));
    // A bound line without a summary and positions outside the set, 3 and -1, all give an empty
    // text or false.
    EXPECT_EQ(Listing->GetFloorTypes(0), QString());
    EXPECT_FALSE(Listing->GetIsOverHeight(0));
    EXPECT_EQ(Listing->GetFloorTypes(3), QString());
    EXPECT_FALSE(Listing->GetIsOverHeight(-1));

    // Unbinding removes the line's entry from the item: three bindings become two, its path is no
    // longer found, and its term L*3 drops out of the expression.
    c->SetStatItem(nullptr);
    EXPECT_EQ(Listing->GetQtyOrdersCount(), 2);
    EXPECT_EQ(Listing->IndexOfQtyFlag(c->GetIDPath()), -1);
    EXPECT_EQ(Listing->GetTotalQtyExpr(), QStringLiteral("L*2+L*1"));
}

TEST_F(BoundLinesTest, ItemsDeriveTheirQuantityAlikeWhenTheirLinesMatch)
{
    // Two items without any bound lines count as alike; a missing partner does not.
    EXPECT_TRUE(Listing->IsCalcExprEquals(Quota));
    EXPECT_FALSE(Listing->IsCalcExprEquals(nullptr));
    NewLine(1, "L*2")->SetStatItem(Listing);
    EXPECT_FALSE(Listing->IsCalcExprEquals(Quota));
    // The quantities are 1 and 7 but the expressions are the same, so the items match: the
    // expressions decide, not the amounts.
    NewLine(7, "L*2")->SetStatItem(Quota);
    EXPECT_TRUE(Listing->IsCalcExprEquals(Quota));
    // Now both items have two lines, but the second ones read L*3 and L*4, so an equal number of
    // lines is not enough.
    NewLine(7, "L*3")->SetStatItem(Quota);
    NewLine(7, "L*4")->SetStatItem(Listing);
    EXPECT_FALSE(Listing->IsCalcExprEquals(Quota));

    // Hand-entered items compare their expressions; a summed one never equals a hand-entered one.
    TCaQuota a, b;
    a.SetCalcExpr(QStringLiteral("2*3"));
    EXPECT_FALSE(a.IsCalcExprEquals(&b));
    b.SetCalcExpr(QStringLiteral("2*3"));
    EXPECT_TRUE(a.IsCalcExprEquals(&b));
}

TEST_F(BoundLinesTest, LinesAreLinkedByTheirStatisticPaths)
{
    TStatLine* line = NewLine(2, "L");
    TStatLine* sub = NewLine(3, "S");
    TStatLine* lost = NewLine(4, "X");
    line->Subs = {sub, lost};
    line->StatPath = Listing->GetStatID();
    sub->StatPath = Quota->GetStatID();
    // The list ID is right, but no item in it has the ID 999.
    lost->StatPath = List->GetID() + QStringLiteral("\\999");

    // Works through the line and its sub-lines, each by its own path. Where the path leads to an
    // item, the line is both bound and linked to it; the lost one is left untouched and does not
    // stop the others.
    List->LinkQtyStatToQDDEItem(line);
    EXPECT_EQ(line->Item, Listing);
    EXPECT_EQ(line->Linked, Listing);
    EXPECT_EQ(sub->Item, Quota);
    EXPECT_EQ(lost->Item, nullptr);
    EXPECT_EQ(lost->Linked, nullptr);
    EXPECT_DOUBLE_EQ(Quota->GetQty(), 3);

    TStatLine* other = NewLine(1, "O");
    other->StatPath = Quota->GetStatID();
    // This variant only binds the line, so Linked stays null. The quota's quantity grows from 3 to
    // 4.
    List->LinkQtyStatToQDDEItemWithQty(other);
    EXPECT_EQ(other->Item, Quota);
    EXPECT_EQ(other->Linked, nullptr);
    EXPECT_DOUBLE_EQ(Quota->GetQty(), 4);
}

TEST_F(BoundLinesTest, RemovingAnItemDeletesItsLinesAndCompanion)
{
    NewLine(1, "a")->SetStatItem(Listing);
    NewLine(2, "b")->SetStatItem(Quota);
    NewLine(5, "kept");
    auto companion = std::make_unique<TTestItem>();
    TTestItem* raw = Lines->AddNew(std::move(companion));
    // The companion is tied to the listing by nothing but its ID path; no line is involved.
    Listing->SetJZItemWBS(raw->GetIDPath());
    ASSERT_EQ(Lines->Count(), 4);

    // Removing the listing also deletes its own line, the line bound to its quota and the
    // companion, so the four entries in Lines shrink to the one that was never bound.
    EXPECT_EQ(List->Remove(Listing), 0);
    EXPECT_EQ(List->Count(), 0);
    ASSERT_EQ(Lines->Count(), 1);
    EXPECT_EQ(static_cast<TStatLine*>(Lines->GetItem(0))->Expr, QStringLiteral("kept"));
}

TEST_F(BoundLinesTest, QuotaFindsItsSummaryAgainThroughItsComponents)
{
    TStatSummary* summary = Lines->AddNew(std::make_unique<TStatSummary>());
    TStatComponent* gone = Lines->AddNew(std::make_unique<TStatComponent>());
    TStatComponent* comp = Lines->AddNew(std::make_unique<TStatComponent>());
    // The first component has no summary to offer, so the search further down has to go on to the
    // second.
    summary->Paths = {gone->GetIDPath(), comp->GetIDPath()};
    // Setting the path also takes over the summary's component paths. The quota keeps them itself,
    // which is what lets it search on after the summary has been removed.
    Quota->SetCompSummaryIDPath(summary->GetIDPath());
    EXPECT_EQ(Quota->GetCompIDPathList(), summary->Paths);

    // The summary is rebuilt under a new ID: a component that still has one leads to it.
    TStatSummary* rebuilt = Lines->AddNew(std::make_unique<TStatSummary>());
    rebuilt->Paths = {comp->GetIDPath()};
    comp->Summary = rebuilt;
    EXPECT_EQ(Lines->Remove(summary), 0);
    // The stored path now leads nowhere, so the components are tried. The search also updates the
    // quota: the two checks below read the new summary path and its shorter component list.
    EXPECT_EQ(Quota->GetRelativeCompSummary(&Project), rebuilt);
    EXPECT_EQ(Quota->GetCompSummaryIDPath(), rebuilt->GetIDPath());
    EXPECT_EQ(Quota->GetCompIDPathList(), rebuilt->Paths);

    // A path that leads nowhere, with components that lead nowhere, keeps the paths.
    comp->Summary = nullptr;
    Quota->SetCompSummaryIDPath(QStringLiteral("1\\999"));
    EXPECT_EQ(Quota->GetCompSummaryIDPath(), QStringLiteral("1\\999"));
    EXPECT_EQ(Quota->GetCompIDPathList(), rebuilt->Paths);
    // Without a project there is nothing to resolve the paths in, and the result is null.
    EXPECT_EQ(Quota->GetRelativeCompSummary(nullptr), nullptr);
}

// The valuation writer looks ahead through each item's quantity set and does not ask for the
// project while a set is empty: every bill item and quota still writes the sum of its own
// bound lines (or its expression), also when it was first asked while it had none.
TEST_F(BoundLinesTest, ValuationTreeWritesEachItemsBoundQuantity)
{
    TCaSZPrjocet exporter;
    TCaFXGC* section = exporter.DXGC()->DWGC()->FBFX()->CreateNewFXGC(QStringLiteral("0304"), QStringLiteral("分部"));
    // Thirty pairs of listing and quota in all: the fixture's own at k = 0 and the 29 made here.
    std::vector<std::pair<TCaListing*, TCaQuota*>> items{{Listing, Quota}};
    for (int k = 1; k < 30; ++k) {
        auto listing = std::make_unique<TCaListing>();
        TCaListing* raw = listing.get();
        raw->SetOwner(List);
        raw->SetCode(QStringLiteral("0304%1").arg(k));
        auto quota = std::make_unique<TCaQuota>();
        TCaQuota* rawQuota = quota.get();
        quota->SetOwner(raw);
        ASSERT_GE(raw->IOwningList::Add(std::move(quota)), 0);
        ASSERT_GE(List->IOwningList::Add(std::move(listing)), 0);
        items.emplace_back(raw, rawQuota);
    }
    QStringList expected;
    for (int k = 0; k < int(items.size()); ++k) {
        auto [listing, quota] = items[k];
        // The listing stays in List, which owns it; the section is given only a pointer. The
        // quantities are asked straight afterwards, before any line is bound, so a 0 remembered
        // from here would show up in the output.
        section->AddListing(listing);
        EXPECT_EQ(listing->GetQty(), 0);
        EXPECT_EQ(quota->GetQty(), 0);
        double sum = 0;
        // Listings at k = 5, 11, 17 and so on get an expression, the others k % 3 lines. So k = 3
        // has none and sums to 0, k = 4 has one of 4, and k = 2 has two, 2 + 2.25 = 4.25.
        if (k % 6 == 5) {
            listing->SetCalcExpr(QStringLiteral("3*4"));
            sum = 12;
        } else {
            for (int l = 0; l < k % 3; ++l) {
                NewLine(k + 0.25 * l, "L")->SetStatItem(listing);
                sum += k + 0.25 * l;
            }
        }
        expected << FloatToXMLStr(sum);
        // Quotas at odd k get one line, such as 101.5 at k = 1; at even k they have none and must
        // still write a 0. The listing's value goes in before the quota's, as the order of the
        // written attributes is compared too.
        const double quotaQty = k % 2 ? 100.5 + k : 0;
        if (k % 2)
            NewLine(quotaQty, "Q")->SetStatItem(quota);
        expected << FloatToXMLStr(quotaQty);
    }
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    section->ExportToValuation(&buf);
    QStringList written;
    // The leading space makes sure the attribute is called exactly qty and is not the end of a
    // longer name.
    static const QRegularExpression qty(QStringLiteral(" qty=\"([^\"]*)\""));
    for (const auto& match : qty.globalMatch(QString::fromUtf8(buf.data())))
        written << match.captured(1);
    EXPECT_EQ(written, expected);
    // Makes sure the expected values really cover both kinds: 12 comes from the expression 3*4,
    // and 4.25 from the two lines at k = 2.
    EXPECT_TRUE(expected.contains(QStringLiteral("12")));
    EXPECT_TRUE(expected.contains(QStringLiteral("4.25")));
}

} // namespace

#include "BoundLinesTest.moc"
