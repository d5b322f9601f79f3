// Numbers typed into the "编号" column of the workbench's quantity grid, worked with keys on the
// real window over a real project and its libraries; the lines and items are checked after each
// edit, the message boxes answered by the test.
#include "SelQDDEWindowTest.h"
#include "BusiModel/bills/unCaItemCreator.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/quantities/unCaCompQtyStat.h"
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

using namespace summarytreetest;

namespace {

// Fixture for numbers typed into the quantity grid. The base SetUp reads the two row lists below
// into the libraries, OpenWithBill then builds one summary with one bill line and shows the
// window. A test either types through the real editor with TypeCode or hands the number straight
// to the form, then compares the lines (Codes), the bill item's own quotas (BillQuotas) and the
// messages gathered in Asked.
class SelQDDETypedCodeTest : public SelQDDEWindowTest {
protected:
    // "030411001" is also the bill OpenWithBill binds, so typing it meets an existing bill;
    // "030412001" is in the library alone, so typing it has to read the library.
    QStringList ListRows() const override
    {
        return {U("insert into \"Listing\" values ('030411001', '配管', 'm', '0104', 'PG')"),
                U("insert into \"Listing\" values ('030412001', '普通灯具', '套', '0104', 'DJ')")};
    }
    // "1-3" and "1-4" are not among the quotas OpenWithBill binds, so their first use has to come
    // from the quota library.
    QStringList QuotaRows() const override
    {
        return {U("insert into \"Quota\" values ('1-3', '配管DN25', 'm', '2', 'PGDN', '02', 'W1')"),
                U("insert into \"Quota\" values ('1-4', '穿线', 'm', '3', 'CX', '02', 'W1')")};
    }
    // "电线管" bound to the bill "030411001" with the quotas "1-1" and "1-2", and shown.
    TCaCompSummary* OpenWithBill()
    {
        TCaCompSummary* pipe = SummaryOf(Comp(AddSet(U("电线管")), U("3")));
        FBill = Bind(pipe, U("030411001"), {U("配管一"), U("配管二")});
        Open();
        // The click makes the summary current, and the grid rows used by Row() are those of the
        // current summary.
        ClickSummary(U("电线管"));
        EXPECT_EQ(form->GetCurSummary(), pipe);
        return pipe;
    }
    // Types the text over the number of the grid row, as a user does: F2, the text, Enter.
    void TypeCode(QTreeWidgetItem* ARow, const QString& AText)
    {
        // F2 edits the current cell, so the click has to come first.
        ClickNumber(ARow);
        QTest::keyClick(form->zqgCalcQty, Qt::Key_F2);
        // The editor is a child of the grid only while a cell is being edited. A failed ASSERT
        // leaves this helper but not the calling test.
        auto* editor = form->zqgCalcQty->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << "the number column opens an editor";
        // With the old number selected the keys replace it; otherwise they could be added to it.
        editor->selectAll();
        QTest::keyClicks(editor, AText);
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets events queued by the commit, and those queued in turn while handling them, run
        // before the caller reads the lines and the grid.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // A click on the row's "编号" cell.
    void ClickNumber(QTreeWidgetItem* ARow, int AColumn = 0)
    {
        ASSERT_NE(ARow, nullptr);
        QTreeWidget* grid = form->zqgCalcQty;
        // The rectangle is in viewport coordinates, which is why the click goes to the viewport
        // and not to the grid. The checks below catch a click that missed the cell.
        const QRect cell = grid->visualRect(grid->indexFromItem(ARow, AColumn));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_EQ(grid->currentItem(), ARow);
        ASSERT_EQ(grid->currentColumn(), AColumn);
    }
    // Row(0) is the first top line and Row(0, 1) its second sub-row; a row that does not exist
    // gives null. Fetch the row anew after an edit, since a refresh may rebuild the items.
    QTreeWidgetItem* Row(int ATop, int ASub = -1) const
    {
        QTreeWidgetItem* top = form->zqgCalcQty->topLevelItem(ATop);
        return top && ASub >= 0 ? top->child(ASub) : top;
    }
    // Numbers of the direct sub-lines in line order, so a comparison checks their places too.
    static QStringList Codes(TCaCompQtyStat* ALine)
    {
        QStringList codes;
        for (int i = 0; i < ALine->Count(); ++i)
            codes << ALine->GetSubStat(i)->GetCode();
        return codes;
    }
    // Quotas held by the bill item itself. Lines of several summaries can link them, so this list
    // may differ from Codes() of one line.
    QStringList BillQuotas() const
    {
        QStringList codes;
        for (int i = 0; i < FBill->QuotaCount(); ++i)
            codes << dynamic_cast<TCaQuota*>(FBill->GetQuota(i))->GetCode();
        return codes;
    }
    // Null until OpenWithBill has run; BillQuotas() needs it set.
    TCaListing* FBill = nullptr;
};

TEST_F(SelQDDETypedCodeTest, TypingOnAQuotaLineReplacesItInPlace)
{
    TCaCompSummary* pipe = OpenWithBill();
    TCaCompQtyStat* bill = pipe->GetCompQtyStatList()->GetStat(0);
    // A coefficient other than the default makes it visible below that the replacing line takes
    // the bill line's value.
    bill->SetAdjCoefExpr(U("2"));
    form->RefreshAfterStatChange();
    ASSERT_EQ(Row(0)->childCount(), 3) << "two quota lines and the creator row";

    // The quantity takes no typing.
    ClickNumber(Row(0, 0), TfrmSelQDDE::cqcQty);
    QTest::keyClick(form->zqgCalcQty, Qt::Key_F2);
    EXPECT_EQ(form->zqgCalcQty->findChild<QLineEdit*>(), nullptr);

    // The blanks around the number are dropped: " 1-3 " replaces "1-1" and is stored as "1-3".
    TypeCode(Row(0, 0), U(" 1-3 "));
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(U("|")).toStdString();
    EXPECT_EQ(Codes(bill), (QStringList{U("1-3"), U("1-2")})) << "the new line keeps the old one's place";
    TCaCompQtyStat* line = bill->GetSubStat(0);
    auto* quota = dynamic_cast<TCaQuota*>(line->GetStatItem());
    ASSERT_NE(quota, nullptr);
    EXPECT_EQ(quota->GetName(), U("配管DN25")) << "read from the quota database";
    EXPECT_EQ(quota->GetOrigName(), U("配管DN25"));
    EXPECT_EQ(quota->GetSpec(), form->GetDESpec());
    EXPECT_EQ(line->GetAdjCoefExpr(), U("2")) << "the bill line's coefficient";
    // No line links "1-1" any more, so {1-1, 1-2} becomes {1-3, 1-2} in the bill item as well.
    EXPECT_EQ(BillQuotas(), (QStringList{U("1-3"), U("1-2")})) << "the unused quota left the bill item";
    EXPECT_EQ(Row(0, 0)->text(0), U("1-3"));
    EXPECT_TRUE(FPrj->GetDirty());
    testsupport::SaveWidgetScreenshot(*form, U("selqdde-typedcode.png"));

    // A number a sibling already has is refused and the grid shows the old number again.
    TypeCode(Row(0, 0), U("1-2"));
    EXPECT_EQ(Asked, QStringList{U("已经存在相同编号定额,无法修改!")});
    EXPECT_EQ(Codes(bill), (QStringList{U("1-3"), U("1-2")}));
    EXPECT_EQ(Row(0, 0)->text(0), U("1-3"));
}

TEST_F(SelQDDETypedCodeTest, AReplacedQuotaStaysWithTheBillWhileAnotherSummaryUsesIt)
{
    TCaCompSummary* pipe = OpenWithBill();
    TCaCompSummary* cable = SummaryOf(Comp(AddSet(U("电缆")), U("4")));
    // Gives the cable lines over the same bill item, so its quotas "1-1" and "1-2" are each linked
    // from two summaries.
    BindAgain(cable, FBill);
    ClickSummary(U("电线管"));
    ASSERT_EQ(form->GetCurSummary(), pipe);

    TypeCode(Row(0, 1), U("1-4"));
    EXPECT_EQ(Codes(pipe->GetCompQtyStatList()->GetStat(0)), (QStringList{U("1-1"), U("1-4")}));
    // The new quota takes the place of "1-2" and the old one moves behind it, because it may leave
    // the bill item only when no line links it.
    EXPECT_EQ(BillQuotas(), (QStringList{U("1-1"), U("1-4"), U("1-2")})) << "the cable's line still links 1-2";
    EXPECT_EQ(Codes(cable->GetCompQtyStatList()->GetStat(0)), (QStringList{U("1-1"), U("1-2")}));
}

TEST_F(SelQDDETypedCodeTest, ANewQuotaBelowABillLineIsReadOnceAndReusedByTheBillsOtherLines)
{
    TCaCompSummary* pipe = OpenWithBill();
    TCaCompQtyStat* bill = pipe->GetCompQtyStatList()->GetStat(0);
    // Stands for the grid's creator row; its owner tells the form below which line the new one
    // belongs.
    TCaItemCreator belowBill;
    belowBill.SetOwner(bill);
    // Reads are compared with this start value, as opening the window may already have counted
    // some.
    const int reads = form->GetBinder().QuotaReads;

    EXPECT_EQ(form->ApplyTypedCode(&belowBill, U("1-4"), form->GetDESpec()), 0);
    EXPECT_EQ(Codes(bill), (QStringList{U("1-1"), U("1-2"), U("1-4")}));
    EXPECT_EQ(form->GetBinder().QuotaReads, reads + 1);
    EXPECT_EQ(bill->GetSubStat(2)->GetName(), U("穿线"));

    EXPECT_EQ(form->ApplyTypedCode(&belowBill, U("1-4"), form->GetDESpec()), -1);
    EXPECT_EQ(Asked, QStringList{U("已经存在相同编号定额,无法添加!")});
    EXPECT_EQ(Codes(bill).size(), 3);

    // Another summary's line of the same bill item takes the item's quota without a read.
    TCaCompSummary* cable = SummaryOf(Comp(AddSet(U("电缆")), U("4")));
    auto* other = cable->GetCompQtyStatList()->CreateNewCompQtyStatByListing(FBill);
    ASSERT_NE(other, nullptr);
    // Drops whatever sub-lines came with the new line, so the count of 1 below can only be the
    // typed quota.
    other->Clear();
    TCaItemCreator belowOther;
    belowOther.SetOwner(other);
    EXPECT_EQ(form->ApplyTypedCode(&belowOther, U("1-4"), form->GetDESpec()), 0);
    ASSERT_EQ(other->Count(), 1);
    // Same object, not an equal copy: both lines link the one quota of the bill item.
    EXPECT_EQ(other->GetSubStat(0)->GetStatItem(), bill->GetSubStat(2)->GetStatItem());
    // Still one read in total, so neither the refused duplicate nor the reuse went to the library.
    EXPECT_EQ(form->GetBinder().QuotaReads, reads + 1);
    EXPECT_EQ(BillQuotas().count(U("1-4")), 1);
}

TEST_F(SelQDDETypedCodeTest, NewBillNumbersOnTheLineList)
{
    TCaCompSummary* pipe = OpenWithBill();
    TCaCompQtyStatList* lines = pipe->GetCompQtyStatList();

    // Passing the list itself means a new bill at the top level. The duplicate is refused yet the
    // result is 0, so the result alone does not tell that a line was added; the count does.
    EXPECT_EQ(form->ApplyTypedCode(lines, U("030411001"), form->GetDESpec()), 0);
    EXPECT_EQ(Asked, QStringList{U("该清单编码的清单已经存在，不能添加")}) << "compared ignoring case";
    EXPECT_EQ(lines->Count(), 1);

    // No project bill item of the number: the dialog binds a new one without showing.
    Asked.clear();
    EXPECT_EQ(form->ApplyTypedCode(lines, U("030412001"), form->GetDESpec()), 0);
    ASSERT_EQ(lines->Count(), 2);
    EXPECT_EQ(lines->GetStat(1)->GetCode(), U("030412001"));
    EXPECT_EQ(lines->GetStat(1)->GetName(), U("普通灯具"));
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(U("|")).toStdString();
}

TEST_F(SelQDDETypedCodeTest, TypingOnABillLineReplacesItsBillExceptInTheQuotaPattern)
{
    TCaCompSummary* pipe = OpenWithBill();
    TCaCompQtyStatList* lines = pipe->GetCompQtyStatList();

    // No project bill item of the number: the line takes the bill read from the library.
    TypeCode(Row(0), U("030412001"));
    ASSERT_EQ(lines->Count(), 1);
    EXPECT_EQ(lines->GetStat(0)->GetCode(), U("030412001"));
    // The grid shows the display number, which need not equal GetCode().
    EXPECT_EQ(Row(0)->text(0), lines->GetStat(0)->GetDispCode());
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(U("|")).toStdString();

    form->SwitchCostPattern(U("定额"));
    // The typed number differs from the line's present one, so a change wrongly let through would
    // show in the next check.
    EXPECT_EQ(form->ApplyTypedCode(lines->GetStat(0), U("030411001"), form->GetDESpec()), -1);
    EXPECT_EQ(lines->GetStat(0)->GetCode(), U("030412001"));
}

TEST_F(SelQDDETypedCodeTest, AnEmptySubLineAsksBeforeItsSubLinesGo)
{
    TCaCompSummary* pipe = OpenWithBill();
    TCaCompQtyStat* bill = pipe->GetCompQtyStatList()->GetStat(0);
    // An empty sub-line holding a line of its own.
    auto empty = std::make_unique<TCaCompQtyStat>();
    // Taken before the move, since the unique_ptr is null once the list owns the line. Owner link
    // and list membership are set separately, and both are needed.
    TCaCompQtyStat* group = empty.get();
    group->SetOwner(bill);
    (void)bill->IOwningList::Add(std::move(empty));
    auto inner = std::make_unique<TCaCompQtyStat>();
    inner->SetOwner(group);
    (void)group->IOwningList::Add(std::move(inner));
    form->RefreshAfterStatChange();

    // Refusing must leave everything as it was: result -1, the inner line kept and still no item
    // on the group.
    Answer = mrNo;
    EXPECT_EQ(form->ApplyTypedCode(group, U("1-3"), form->GetDESpec()), -1);
    EXPECT_EQ(Asked, QStringList{U("修改本统计项将清空其子项，是否继续？")});
    EXPECT_EQ(group->Count(), 1);
    EXPECT_EQ(group->GetStatItem(), nullptr);

    // After consent the inner line goes first and the group itself becomes the "1-3" line; no new
    // line is put beside it.
    Answer = mrYes;
    EXPECT_EQ(form->ApplyTypedCode(group, U("1-3"), form->GetDESpec()), 0);
    EXPECT_EQ(group->Count(), 0);
    ASSERT_NE(group->GetStatItem(), nullptr);
    EXPECT_EQ(group->GetCode(), U("1-3"));
    EXPECT_EQ(BillQuotas().count(U("1-3")), 1);

    // Without a bill line above, a quota number only warns.
    Asked.clear();
    TCaCompSummary* cable = SummaryOf(Comp(AddSet(U("电缆")), U("4")));
    // A top line without a bill item, so there is nothing a quota could be added to.
    auto loose = std::make_unique<TCaCompQtyStat>();
    TCaCompQtyStat* top = loose.get();
    top->SetOwner(cable->GetCompQtyStatList());
    (void)cable->GetCompQtyStatList()->IOwningList::Add(std::move(loose));
    TCaItemCreator below;
    below.SetOwner(top);
    // The result is 0 here too, although only the warning appeared and no line was added.
    EXPECT_EQ(form->ApplyTypedCode(&below, U("1-3"), form->GetDESpec()), 0);
    EXPECT_EQ(Asked, QStringList{U("请先添加本定额统计项所属的清单统计项。")});
    EXPECT_EQ(top->Count(), 0);
}

TEST_F(SelQDDETypedCodeTest, WithoutAUsableSummaryTheTypedNumberIsNotApplied)
{
    TCaCompSummary* pipe = OpenWithBill();
    // Leaves the window without a current summary, while the project still holds the pipe and its
    // lines for the check below.
    form->GetData(nullptr, FPrj.get());
    EXPECT_EQ(form->CalcQtyDispCodeEdited(pipe->GetCompQtyStatList()->GetStat(0), U("030412001")), 0);
    EXPECT_EQ(Asked, QStringList{U("请选择构件！")});
    EXPECT_EQ(pipe->GetCompQtyStatList()->GetStat(0)->GetCode(), U("030411001"));
}

} // namespace
