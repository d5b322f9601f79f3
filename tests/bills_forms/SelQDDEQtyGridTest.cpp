// The workbench's quantity grid worked as a user works it: numbers typed into the creator rows,
// the other columns edited with their pick lists and buttons, lines deleted by key and menu, and
// quota lines marked as main material; the lines and items are checked after each step, the
// message boxes and dialogs answered by the test.
#include "SelQDDEWindowTest.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/expressions/unCaColorList.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/quantities/unCaCompQtyStat.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/bills/unCaAdjust.h"
#include "Forms/bills/unFrmQuotaAdjust.h"
#include "Forms/bills/unFrmSelCompSummary.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace summarytreetest;

namespace {

using Col = TfrmSelQDDE::TCalcQtyColumn;

// Base for the grid tests. It puts a small option list in place of the global one, supplies the
// bill and quota rows of the databases, and wraps clicking, typing and dialog answering so that a
// test reads as a run of user steps. A derived fixture changes the database through WithAdjustData
// and keeps the rest.
class SelQDDEQtyGridTest : public SelQDDEWindowTest {
protected:
    // SysOptionList is global, so it is moved aside here and handed back in TearDown. The new list
    // holds three units in a fixed order, and EachCellOpensTheEditorTheLineAllows compares the
    // units pick list with exactly these entries.
    void SetUp() override
    {
        SelQDDEWindowTest::SetUp();
        FSavedOptions = std::move(SysOptionList);
        SysOptionList = std::make_unique<TOptionList>();
        TOption* units = SysOptionList->AddItem(U("单位列表"));
        ASSERT_NE(units, nullptr);
        for (const QString& unit : {U("m"), U("个"), U("套")})
            ASSERT_GE(units->AddItem(unit, unit), 0);
    }
    // The base takes its window and project down first, while the test's option list is still in
    // place; the saved list returns after that. GoogleTest runs TearDown even after a failed
    // ASSERT in SetUp or the test, so the global is put back then too.
    void TearDown() override
    {
        SelQDDEWindowTest::TearDown();
        SysOptionList = std::move(FSavedOptions);
    }
    // OpenWithBill binds "030411001". "030412001" is on no summary, so a test can type it into the
    // last creator row as a new bill.
    QStringList ListRows() const override
    {
        return {U("insert into \"Listing\" values ('030411001', '配管', 'm', '0104', 'PG')"),
                U("insert into \"Listing\" values ('030412001', '普通灯具', '套', '0104', 'DJ')")};
    }
    QStringList QuotaRows() const override
    {
        // Bind gives the bill the quotas "1-1" and "1-2"; "1-3" and "1-4" exist in the quota
        // database alone, so typing their numbers has to read them from there.
        QStringList rows = {U("insert into \"Quota\" values ('1-3', '配管DN25', 'm', '2', 'PGDN', '02', 'W1')"),
                            U("insert into \"Quota\" values ('1-4', '穿线', 'm', '3', 'CX', '02', 'W1')")};
        // A quota database has adjustment data when its automatic adjustments have a row.
        if (WithAdjustData())
            rows << U("insert into \"AutoAdjust\" values ('1-3', '1-4', '导线截面', 2.5, 1.5, 'mm2', '靠上取整', "
                      "'2.5', '{d}', 0)");
        return rows;
    }
    // Decides both whether QuotaRows adds the "AutoAdjust" row and which flag OpenWithBill expects
    // from the window, so the two cannot drift apart in a derived fixture.
    virtual bool WithAdjustData() const { return true; }
    // "电线管" bound to the bill "030411001" with the quotas "1-1" and "1-2", and shown.
    TCaCompSummary* OpenWithBill()
    {
        // The one component has the quantity "3". Later figures rest on it: with a coefficient of
        // 2 a quota line shows 6.
        TCaCompSummary* pipe = SummaryOf(Comp(AddSet(U("电线管")), U("3")));
        FBill = Bind(pipe, U("030411001"), {U("配管一"), U("配管二")});
        Open();
        // Shown again over the project, the window checks the quota database's adjustment data.
        form->hide();
        form->show();
        // A function that returns a value cannot use the ASSERT macros, so a failure in here is
        // recorded and the calling test still goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_EQ(form->GetHasAdjustData(), WithAdjustData());
        ClickSummary(U("电线管"));
        EXPECT_EQ(form->GetCurSummary(), pipe);
        return pipe;
    }
    QTreeWidget* Grid() const { return form->zqgCalcQty; }
    // With ASub left at -1 the top-level row itself is returned; a missing row gives nullptr,
    // which ClickCellOf asserts on. Positions shift as lines come and go: under a bill with two
    // quotas Row(0, 2) is the creator row, but once a quota is added that place holds the new line
    // and the creator row is Row(0, 3).
    QTreeWidgetItem* Row(int ATop, int ASub = -1) const
    {
        QTreeWidgetItem* top = Grid()->topLevelItem(ATop);
        return top && ASub >= 0 ? top->child(ASub) : top;
    }
    // A click on the row's cell.
    void ClickCellOf(QTreeWidgetItem* ARow, int AColumn, Qt::KeyboardModifiers AKeys = {})
    {
        ASSERT_NE(ARow, nullptr);
        // The cell's rectangle is in viewport coordinates and moves with scrolling, so it is read
        // after the scroll. Without the scroll a cell out of view would have its centre outside
        // the viewport and the click would miss it.
        Grid()->scrollTo(Grid()->indexFromItem(ARow, AColumn));
        const QRect cell = Grid()->visualRect(Grid()->indexFromItem(ARow, AColumn));
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, AKeys, cell.center());
        ASSERT_EQ(Grid()->currentItem(), ARow);
    }
    // F2 on the cell: its editor, none when the cell takes no typing.
    QWidget* OpenEditor(QTreeWidgetItem* ARow, int AColumn)
    {
        ClickCellOf(ARow, AColumn);
        QTest::keyClick(Grid(), Qt::Key_F2);
        // indexWidget returns the editor open on that cell, or nullptr when F2 opened none. Tests
        // use that nullptr as the sign of a cell that takes no typing.
        return Grid()->indexWidget(Grid()->indexFromItem(ARow, AColumn));
    }
    static QToolButton* EllipsisOf(QWidget* AEditor)
    {
        // A null editor gives nullptr, so the result of OpenEditor can be passed straight in. The
        // search stays with direct children, so a button deeper inside the editor does not count.
        return AEditor ? AEditor->findChild<QToolButton*>(U("btnEllipsis"), Qt::FindDirectChildrenOnly) : nullptr;
    }
    // The text box of an editor.
    static QLineEdit* EditOf(QWidget* AEditor)
    {
        // Editors come in three shapes: a combo box with its own line edit, a bare line edit, or a
        // widget holding a line edit, such as one beside an ellipsis button. The casts accept
        // null, so no editor gives no text box.
        if (auto* box = qobject_cast<QComboBox*>(AEditor))
            return box->lineEdit();
        if (auto* edit = qobject_cast<QLineEdit*>(AEditor))
            return edit;
        return AEditor ? AEditor->findChild<QLineEdit*>() : nullptr;
    }
    // Types the text over the cell, as a user does: F2, the text, Enter.
    void TypeInto(QTreeWidgetItem* ARow, int AColumn, const QString& AText)
    {
        QLineEdit* edit = EditOf(OpenEditor(ARow, AColumn));
        ASSERT_NE(edit, nullptr) << "the cell opens a text editor";
        // The old content is selected so that the first character typed replaces it.
        edit->selectAll();
        // keyClicks works with plain ASCII characters, so other text is sent whole in one key
        // event. The first character alone decides, so a text must not begin in ASCII and go on in
        // Chinese. It must also not be empty, since front() needs a character; that is why a test
        // types blanks to stand for no number.
        if (AText.front().unicode() < 0x80)
            QTest::keyClicks(edit, AText);
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, AText, Qt::NoModifier);
        QTest::keyClick(edit, Qt::Key_Return);
        // Storing the text can queue calls that leave more work behind, so the event loop runs
        // twice before the caller checks anything. A dialog opened by the typed number is answered
        // by WhenModal within this call and is closed by the time it returns.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    static QStringList Codes(TCaCompQtyStat* ALine)
    {
        // Read from the lines themselves and not from the grid, so a test can check the model and
        // the display (GridRows) separately.
        QStringList codes;
        for (int i = 0; i < ALine->Count(); ++i)
            codes << ALine->GetSubStat(i)->GetCode();
        return codes;
    }
    // The grid's rows: the creator rows as "+", sub-rows indented.
    QString GridRows() const
    {
        // The iterator goes depth first, a parent before its children, so one string shows order
        // and nesting together. In "030411001001| 1-1| 1-2| +|+" the indented "+" takes a new
        // quota and the last one a new bill.
        QStringList rows;
        for (QTreeWidgetItemIterator it(Grid()); *it; ++it)
            rows << ((*it)->parent() ? U(" ") : QString()) +
                        (TfrmSelQDDE::IsCalcQtyCreatorRow(*it) ? U("+") : (*it)->text(Col::cqcDispCode));
        return rows.join(U("|"));
    }
    // Answers the next modal dialog of the workbench with AAnswer once it shows.
    static void WhenModal(std::function<void(QWidget*)> AAnswer)
    {
        // Has to be called before the step that opens the dialog: a modal dialog blocks that step
        // in its own event loop, and the timer fires inside that loop. Locals the answer captures
        // by reference must still be alive when it runs.
        QTimer::singleShot(0, [AAnswer = std::move(AAnswer)] { PollModal(AAnswer, 200); });
    }
    static void PollModal(const std::function<void(QWidget*)>& AAnswer, int ATries)
    {
        // The answer gets whatever modal widget is active, so answers cast it to the dialog they
        // expect before using it.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            AAnswer(modal);
            return;
        }
        // Looks again every 10 ms, up to 200 more times, so about two seconds. After that it gives
        // up without a failure of its own; the test notices because the values the answer should
        // have recorded are missing. The lambda captures the function by value, since the one
        // referred to belongs to the timer call now ending.
        if (ATries > 0)
            QTimer::singleShot(10, [AAnswer, ATries] { PollModal(AAnswer, ATries - 1); });
    }
    // Holds the option list that was global before the test, from SetUp until TearDown.
    std::unique_ptr<TOptionList> FSavedOptions;
    // The bill item bound by OpenWithBill; stays null in a test that does not call it. Tests count
    // its quotas to see whether deleting a line also removed the quota behind it.
    TCaListing* FBill = nullptr;
};

TEST_F(SelQDDEQtyGridTest, TheGridShowsThePartsColumnsAndCreatorRowsWhereTheyBelong)
{
    TCaCompSummary* pipe = OpenWithBill();
    QHeaderView* header = Grid()->header();
    QStringList shown;
    // Walks the sections from left to right as they are displayed. A moved section keeps its
    // logical number, so the title is looked up through logicalIndex.
    for (int visual = 0; visual < header->count(); ++visual)
        if (const int logical = header->logicalIndex(visual); !header->isSectionHidden(logical))
            shown << Grid()->headerItem()->text(logical);
    EXPECT_EQ(shown, (QStringList{U("序号"), U("编码"), U("系数"), U("清单/定额名称"), U("单位"), U("合计项名"),
                                  U("工程量"), U("换算"), U("主材设备")}));

    // A bill line ends with a creator row for a new quota; the line list with one for a new bill.
    EXPECT_EQ(GridRows().toStdString(), "030411001001| 1-1| 1-2| +|+");
    // The numbering runs through the whole tree, sub-rows and creator rows included, so the five
    // rows count from 1 to 5.
    QStringList numbers;
    for (QTreeWidgetItemIterator it(Grid()); *it; ++it)
        numbers << (*it)->text(Col::cqcIndex);
    EXPECT_EQ(numbers, (QStringList{U("1"), U("2"), U("3"), U("4"), U("5")}));
    TCaCompQtyStat* bill = pipe->GetCompQtyStatList()->GetStat(0);
    // Set on the line directly, past the grid, so the refresh is what brings it to the row. The
    // expression "1+1" is displayed as its result.
    bill->SetAdjCoefExpr(U("1+1"));
    form->RefreshAfterStatChange();
    EXPECT_EQ(Row(0)->text(Col::cqcAdjCoefExpr), U("2")) << "the coefficient's value";
    EXPECT_EQ(Row(0)->text(Col::cqcQtyExpr), bill->GetQtyExprWithCoef());

    // The creator rows' objects name where the new line goes.
    auto* newQuota = dynamic_cast<TCaItemCreator*>(form->CalcQtyRowObject(Row(0, 2)));
    ASSERT_NE(newQuota, nullptr);
    EXPECT_EQ(newQuota->GetOwner(), bill);
    auto* newBill = dynamic_cast<TCaItemCreator*>(form->CalcQtyRowObject(Row(1)));
    ASSERT_NE(newBill, nullptr);
    EXPECT_EQ(newBill->GetOwner(), pipe->GetCompQtyStatList());
    // No grid row has been clicked in this test so far; the bill line is already current by
    // itself.
    EXPECT_EQ(form->CurrentRowStat(), bill);
    ClickCellOf(Row(0, 2), Col::cqcDispCode);
    EXPECT_EQ(form->CurrentRowStat(), nullptr) << "a creator row is no line";
    EXPECT_EQ(form->CurrentLineListNo(), bill->GetCode()) << "but belongs to the bill above it";

    // In pattern "定额" the line list has no creator row.
    FPrj->SetCostPattern(U("定额"));
    // The project's pattern and the window's are switched by separate calls. The "+" that remains
    // below is the bill's own, for a quota.
    form->SwitchCostPattern(U("定额"));
    EXPECT_EQ(GridRows().toStdString(), "030411001001| 1-1| 1-2| +");
    testsupport::SaveWidgetScreenshot(*form, U("selqdde-qtygrid.png"));
}

TEST_F(SelQDDEQtyGridTest, NumbersTypedIntoTheCreatorRowsMakeNewLines)
{
    TCaCompSummary* pipe = OpenWithBill();
    TCaCompQtyStatList* lines = pipe->GetCompQtyStatList();
    // Taken before typing, so the later check can show that one typed number costs exactly one
    // read of the quota database.
    const int reads = form->GetBinder().QuotaReads;

    // A new quota line below the bill line, read from the quota database; its adjustment opens
    // and is cancelled.
    QString adjusted;
    // Arranged ahead of the typing because the adjustment dialog opens while TypeInto is still
    // running.
    WhenModal([&adjusted](QWidget* AModal) {
        adjusted = AModal->windowTitle();
        if (auto* dialog = qobject_cast<QDialog*>(AModal))
            dialog->reject();
    });
    TypeInto(Row(0, 2), Col::cqcDispCode, U(" 1-4 "));
    EXPECT_EQ(adjusted, U("定额设置"));
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(U("|")).toStdString();
    // The number was typed with blanks around it, yet the line's code is the bare "1-4".
    EXPECT_EQ(Codes(lines->GetStat(0)), (QStringList{U("1-1"), U("1-2"), U("1-4")}));
    EXPECT_EQ(lines->GetStat(0)->GetSubStat(2)->GetName(), U("穿线"));
    EXPECT_EQ(form->GetBinder().QuotaReads, reads + 1);
    EXPECT_EQ(GridRows().toStdString(), "030411001001| 1-1| 1-2| 1-4| +|+");
    EXPECT_TRUE(FPrj->GetDirty());

    // The same number again is refused.
    TypeInto(Row(0, 3), Col::cqcDispCode, U("1-4"));
    EXPECT_EQ(Asked, QStringList{U("已经存在相同编号定额,无法添加!")});
    // The refused number leaves three quotas: the two bound ones and the "1-4" added before. It
    // was typed into Row(0, 3) because the new line had pushed the creator row down.
    EXPECT_EQ(Codes(lines->GetStat(0)).size(), 3);

    // A new bill line from the last row; a bill already on the summary is refused.
    Asked.clear();
    // Row(1) is the top-level creator row here. Once the second bill is added, that place is the
    // new bill's and the creator row becomes Row(2), which the last typing uses.
    TypeInto(Row(1), Col::cqcDispCode, U("030411001"));
    EXPECT_EQ(Asked, QStringList{U("该清单编码的清单已经存在，不能添加")});
    EXPECT_EQ(lines->Count(), 1);
    Asked.clear();
    TypeInto(Row(1), Col::cqcDispCode, U("030412001"));
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(U("|")).toStdString();
    ASSERT_EQ(lines->Count(), 2);
    EXPECT_EQ(lines->GetStat(1)->GetCode(), U("030412001"));
    EXPECT_EQ(GridRows().toStdString(),
              U("030411001001| 1-1| 1-2| 1-4| +|%1| +|+").arg(lines->GetStat(1)->GetDispCode()).toStdString());

    // Leaving a creator row's editor empty adds nothing.
    TypeInto(Row(2), Col::cqcDispCode, U("  "));
    EXPECT_EQ(lines->Count(), 2);
    EXPECT_TRUE(Asked.isEmpty());
}

TEST_F(SelQDDEQtyGridTest, EachCellOpensTheEditorTheLineAllows)
{
    OpenWithBill();
    // A Sub of -1 stands for the top-level row itself, as in Row.
    struct TCase {
        int Top, Sub, Column;
        const char* Editor; // "" none, "text", "list", "button"
    };
    // The rows are those OpenWithBill leaves: 0 is the bill line, 0/0 a quota line, 0/2 the
    // creator row for a quota and 1 the creator row for a bill. The same column can differ by row:
    // a bill's number comes with a button and a quota's is plain text, while for the name it is
    // the other way round.
    const TCase cases[] = {
        {0, -1, Col::cqcDispCode, "button"},   {0, 0, Col::cqcDispCode, "text"},
        {0, 2, Col::cqcDispCode, "text"},      {1, -1, Col::cqcDispCode, "button"},
        {0, -1, Col::cqcName, "text"},         {0, 0, Col::cqcName, "button"},
        {0, 2, Col::cqcName, ""},              {0, -1, Col::cqcUnits, "list"},
        {0, 0, Col::cqcSumCode, "list"},       {0, 0, Col::cqcAdjCoefExpr, "text"},
        {0, 0, Col::cqcQty, ""},               {0, 0, Col::cqcIndex, ""},
        {0, 0, Col::cqcAdjustInfo, "button"},  {0, -1, Col::cqcAdjustInfo, ""},
        {0, 0, Col::cqcMainEquipInfo, "button"}, {1, -1, Col::cqcUnits, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.Top << "/" << c.Sub << " column "
                                        << TfrmSelQDDE::CalcQtyField(c.Column).toStdString());
        QWidget* editor = OpenEditor(Row(c.Top, c.Sub), c.Column);
        QString kind;
        // The button is looked for first, because an editor with a button would otherwise end in
        // the last branch and count as plain text.
        if (EllipsisOf(editor))
            kind = U("button");
        else if (qobject_cast<QComboBox*>(editor))
            kind = U("list");
        else if (editor)
            kind = U("text");
        EXPECT_EQ(kind, QString::fromLatin1(c.Editor));
        // The editor is cancelled and not entered, so that no case changes the rows which later
        // cases name by position.
        if (QLineEdit* edit = EditOf(editor))
            QTest::keyClick(edit, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(Grid()->indexWidget(Grid()->indexFromItem(Row(c.Top, c.Sub), c.Column)), nullptr) << "Escape closes it";
    }

    // The pick lists: the units of the option list, the summary's sum conditions.
    auto* units = qobject_cast<QComboBox*>(OpenEditor(Row(0), Col::cqcUnits));
    ASSERT_NE(units, nullptr);
    QStringList items;
    for (int i = 0; i < units->count(); ++i)
        items << units->itemText(i);
    EXPECT_EQ(items, (QStringList{U("m"), U("个"), U("套")}));
    QTest::keyClick(units->lineEdit(), Qt::Key_Escape);
    QStringList expected;
    form->GetCurSummary()->GetCompSumCondList()->AssignSumCodeList(expected);
    // An empty expectation would let a pick list that offers nothing pass the comparison below.
    ASSERT_FALSE(expected.isEmpty());
    // Asks the form's pick list handler directly, by row object and field name, without opening an
    // editor. A field with no pick list, such as "QtyExpr", gives an empty list.
    EXPECT_EQ(form->zqgCalcQtyPickListGetOption(form->CalcQtyRowObject(Row(0, 0)), U("SumCode")), expected);
    EXPECT_TRUE(form->zqgCalcQtyPickListGetOption(form->CalcQtyRowObject(Row(0, 0)), U("QtyExpr")).isEmpty());
}

TEST_F(SelQDDEQtyGridTest, EditedCellsReachTheLinesAndTheirQuotas)
{
    TCaCompSummary* pipe = OpenWithBill();
    TCaCompQtyStat* bill = pipe->GetCompQtyStatList()->GetStat(0);

    // A bill line's coefficient goes to every line below it.
    TypeInto(Row(0), Col::cqcAdjCoefExpr, U("2"));
    EXPECT_EQ(bill->GetAdjCoefExpr(), U("2"));
    EXPECT_EQ(bill->GetSubStat(0)->GetAdjCoefExpr(), U("2"));
    EXPECT_EQ(bill->GetSubStat(1)->GetAdjCoefExpr(), U("2"));
    EXPECT_EQ(Row(0, 1)->text(Col::cqcAdjCoefExpr), U("2"));
    // The component's quantity 3 times the coefficient 2 that came down from the bill line.
    EXPECT_DOUBLE_EQ(bill->GetSubStat(0)->GetQty(), 6.0);

    // A quota line's name becomes the quota's base name; an adjusted quota is then named by hand.
    auto* quota = dynamic_cast<TCaQuota*>(bill->GetSubStat(0)->GetStatItem());
    ASSERT_NE(quota, nullptr);
    // Marks the quota as adjusted without going through the dialog; the rename that follows then
    // has to set the flag for a changed name.
    quota->SetHasDoAdjust(true);
    TypeInto(Row(0, 0), Col::cqcName, U("暗配管"));
    EXPECT_EQ(bill->GetSubStat(0)->GetName(), U("暗配管"));
    EXPECT_EQ(quota->GetOrigName(), U("暗配管"));
    EXPECT_TRUE(quota->GetHasModifyName());
    EXPECT_EQ(Row(0, 0)->text(Col::cqcName), U("暗配管"));

    // Units from the pick list.
    TypeInto(Row(0), Col::cqcUnits, U("个"));
    EXPECT_EQ(bill->GetUnits(), U("个"));
    EXPECT_EQ(Row(0)->text(Col::cqcUnits), U("个"));
    EXPECT_TRUE(FPrj->GetDirty());
}

TEST_F(SelQDDEQtyGridTest, DeletingLinesAsksAndTakesUnusedItemsAway)
{
    TCaCompSummary* pipe = OpenWithBill();
    TCaCompQtyStatList* lines = pipe->GetCompQtyStatList();
    // Lists the quotas of the bill item, as opposed to the lines on the summary. Removing a line
    // and removing the unused quota behind it are separate effects, and both are checked.
    auto quotaCodes = [this] {
        QStringList codes;
        for (int i = 0; i < FBill->QuotaCount(); ++i)
            codes << dynamic_cast<TCaQuota*>(FBill->GetQuota(i))->GetCode();
        return codes;
    };

    // The Delete key on a quota line: No keeps it, Yes removes it and its unused quota.
    ClickCellOf(Row(0, 1), Col::cqcName);
    Answer = mrNo;
    QTest::keyClick(Grid(), Qt::Key_Delete);
    EXPECT_EQ(Asked, QStringList{U("确定删除当前统计项吗？")});
    EXPECT_EQ(Codes(lines->GetStat(0)).size(), 2);
    Answer = mrYes;
    // Cleared so that the check after the deletion shows the deletion itself marked the project as
    // changed.
    FPrj->SetDirty(false);
    QTest::keyClick(Grid(), Qt::Key_Delete);
    EXPECT_EQ(Codes(lines->GetStat(0)), QStringList{U("1-1")});
    EXPECT_EQ(quotaCodes(), QStringList{U("1-1")});
    EXPECT_TRUE(FPrj->GetDirty());

    // On a creator row there is nothing to delete.
    Asked.clear();
    ClickCellOf(Row(0, 1), Col::cqcName);
    // With "1-2" gone the creator row has moved up into its place. This is asserted first, since
    // pressing Delete on a real line would ask and spoil the check that follows.
    ASSERT_TRUE(TfrmSelQDDE::IsCalcQtyCreatorRow(Row(0, 1)));
    QTest::keyClick(Grid(), Qt::Key_Delete);
    EXPECT_TRUE(Asked.isEmpty());

    // Deleting the last line of the bill item takes the item out of the project's list.
    TCaCompSummary* cable = SummaryOf(Comp(AddSet(U("电缆")), U("4")));
    ASSERT_NE(cable, nullptr);
    const int bills = Bills()->Count();
    ClickCellOf(Row(0), Col::cqcName);
    // Answer is still mrYes from before. The bill line goes together with the quota line "1-1"
    // below it, which leaves just the creator row for a bill.
    QTest::keyClick(Grid(), Qt::Key_Delete);
    EXPECT_EQ(lines->Count(), 0);
    EXPECT_EQ(Bills()->Count(), bills - 1);
    EXPECT_EQ(GridRows().toStdString(), "+");
}

TEST_F(SelQDDEQtyGridTest, SelectedLinesAreDeletedAndMarkedThroughTheMenu)
{
    TCaCompSummary* pipe = OpenWithBill();
    TCaCompQtyStat* bill = pipe->GetCompQtyStatList()->GetStat(0);
    // Looks the quota up through its line on each call, so after a dialog the checks read the
    // quota the line has at that moment.
    auto quotaOf = [bill](int AIndex) { return dynamic_cast<TCaQuota*>(bill->GetSubStat(AIndex)->GetStatItem()); };

    // The menu of a plain current bill row offers deleting only.
    ClickCellOf(Row(0), Col::cqcName);
    // Emits the signal that a right click leads to, with the point in viewport coordinates, so the
    // selection made by the earlier clicks is not touched by another mouse press.
    auto openMenu = [this](QTreeWidgetItem* ARow) {
        const QRect cell = Grid()->visualRect(Grid()->indexFromItem(ARow, Col::cqcName));
        emit Grid()->customContextMenuRequested(cell.center());
        QCoreApplication::processEvents();
    };
    openMenu(Row(0));
    EXPECT_TRUE(form->pmCalcQty->isVisible());
    EXPECT_TRUE(form->actDelCompQty->isVisible());
    EXPECT_FALSE(form->actModifyMainEquip->isVisible());
    form->pmCalcQty->close();
    EXPECT_FALSE(form->actAdjustDE->isEnabled()) << "a bill line has no quota to adjust";
    ClickCellOf(Row(0, 0), Col::cqcName);
    EXPECT_TRUE(form->actAdjustDE->isEnabled());
    EXPECT_TRUE(form->btnAdjustDE->isEnabled());

    // Two quota lines picked with Ctrl: the menu marks them as equipment through the dialog.
    ClickCellOf(Row(0, 1), Col::cqcName, Qt::ControlModifier);
    // The Ctrl click adds the second quota line to the first. Adjusting works on one current quota
    // line, so the action that was enabled a moment ago is now off.
    ASSERT_EQ(form->SelectedCalcQtyLines().size(), 2);
    EXPECT_FALSE(form->actAdjustDE->isEnabled()) << "not while lines are selected";
    openMenu(Row(0, 1));
    EXPECT_TRUE(form->actModifyMainEquip->isVisible());
    form->pmCalcQty->close();
    QString caption;
    WhenModal([&caption](QWidget* AModal) {
        auto* dialog = qobject_cast<TFrmBatchModifyMainEquip*>(AModal);
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        EXPECT_EQ(dialog->ItemIndex(), 0) << "main material at start";
        // Button 1 stands for equipment: the quotas then carry the code "SB" and the grid shows
        // "设备". Button 0, preselected, is main material.
        dialog->RzRgMainEquip->button(1)->click();
        dialog->btnOk->click();
    });
    form->actModifyMainEquip->trigger();
    EXPECT_EQ(caption, U("批量标记主材设备"));
    EXPECT_EQ(quotaOf(0)->GetMainEquipCode(), U("SB"));
    EXPECT_EQ(quotaOf(1)->GetMainEquipCode(), U("SB"));
    EXPECT_TRUE(form->SelectedCalcQtyLines().isEmpty()) << "every row is deselected";
    EXPECT_EQ(Row(0, 0)->text(Col::cqcMainEquipInfo), U("设备"));

    // Cancel changes nothing.
    ClickCellOf(Row(0, 0), Col::cqcName);
    // Both lines are picked again because applying the marks deselected every row.
    ClickCellOf(Row(0, 1), Col::cqcName, Qt::ControlModifier);
    WhenModal([](QWidget* AModal) {
        auto* dialog = qobject_cast<TFrmBatchModifyMainEquip*>(AModal);
        ASSERT_NE(dialog, nullptr);
        dialog->RzRgMainEquip->button(2)->click();
        dialog->btnCancel->click();
    });
    form->actModifyMainEquip->trigger();
    // Button 2 was chosen before Cancel, so a choice that was stored after all would show here as
    // a code other than "SB".
    EXPECT_EQ(quotaOf(0)->GetMainEquipCode(), U("SB"));

    // Deleting the selected lines asks once for all of them.
    ClickCellOf(Row(0, 0), Col::cqcName);
    ClickCellOf(Row(0, 1), Col::cqcName, Qt::ControlModifier);
    openMenu(Row(0, 1));
    form->pmCalcQty->close();
    Answer = mrYes;
    form->actDelCompQty->trigger();
    // Asked is not cleared anywhere in this test, so the single entry also shows that marking and
    // cancelling raised no message.
    EXPECT_EQ(Asked, QStringList{U("确定删除所有选中统计项吗？")});
    EXPECT_EQ(bill->Count(), 0);
    // The two quotas leave the bill item along with their lines, while the bill line stays and
    // keeps its creator row.
    EXPECT_EQ(FBill->QuotaCount(), 0);
    EXPECT_EQ(GridRows().toStdString(), "030411001001| +|+");
}

TEST_F(SelQDDEQtyGridTest, TheNameButtonOfAQuotaLinePicksTheSummaryItsQuantityComesFrom)
{
    TCaCompSummary* pipe = OpenWithBill();
    TCaCompSummary* cable = SummaryOf(Comp(AddSet(U("电缆")), U("4")));
    ASSERT_NE(cable, nullptr);
    // The cable's summary was made after the window opened, so the project is loaded into the
    // window again. The pipe's summary is then clicked anew to make it current.
    form->InitData(nullptr, FPrj.get());
    ClickSummary(U("电线管"));
    ASSERT_EQ(form->GetCurSummary(), pipe);
    TCaCompQtyStat* line = pipe->GetCompQtyStatList()->GetStat(0)->GetSubStat(0);
    auto* quota = dynamic_cast<TCaQuota*>(line->GetStatItem());
    ASSERT_NE(quota, nullptr);

    // OK on a group row says so and stays; the cable's row then closes the picker.
    QStringList offered;
    // The whole exchange happens inside the picker's own event loop: OK on the group row brings
    // the message and leaves the picker open, and the second OK, on the cable's row, ends it. The
    // check of Asked has to sit here, between the two.
    WhenModal([this, &offered](QWidget* AModal) {
        auto* picker = qobject_cast<TfrmSelCompSummary*>(AModal);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->windowTitle(), U("选择工程构件汇总"));
        for (QTreeWidgetItemIterator it(picker->zqgCompSummary); *it; ++it)
            offered << (*it)->text(0);
        picker->zqgCompSummary->setCurrentItem(picker->zqgCompSummary->topLevelItem(0));
        picker->btnOk->click();
        EXPECT_EQ(Asked, QStringList{U("请选择定额要引用的汇总构件！")});
        EXPECT_TRUE(picker->isVisible());
        for (QTreeWidgetItemIterator it(picker->zqgCompSummary); *it; ++it)
            if ((*it)->text(0) == U("电缆"))
                picker->zqgCompSummary->setCurrentItem(*it);
        picker->btnOk->click();
    });
    QToolButton* button = EllipsisOf(OpenEditor(Row(0, 0), Col::cqcName));
    ASSERT_NE(button, nullptr);
    button->click();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    EXPECT_TRUE(offered.contains(U("电缆"))) << offered.join(U("|")).toStdString();
    EXPECT_FALSE(offered.contains(U("电线管"))) << "the summary being edited is not offered";
    EXPECT_EQ(quota->GetCompSummaryIDPath(), cable->GetIDPath());
    // Fetched again from the summary, so the checks hold whether or not the pick put a new line
    // object in its place.
    line = pipe->GetCompQtyStatList()->GetStat(0)->GetSubStat(0);
    EXPECT_EQ(line->GetName(), cable->GetDisplayName());
    EXPECT_EQ(line->GetStoredSumCode(), U("工程量"));
    EXPECT_TRUE(line->GetDisplaySumName());
    // The link is kept at both ends: the quota holds the path of the cable's summary, and the
    // cable's summary lists the pipe's as one related to it.
    EXPECT_TRUE(cable->RelatedCompSummaryIdPathList().contains(pipe->GetIDPath()));
    EXPECT_TRUE(FPrj->GetDirty());
    testsupport::SaveWidgetScreenshot(*form, U("selqdde-qtygrid-cite.png"));
}

TEST_F(SelQDDEQtyGridTest, ALineOfNoSummaryLeavesItsBillAtTheNextBind)
{
    TCaCompSummary* pipe = OpenWithBill();
    TCaCompQtyStat* bill = pipe->GetCompQtyStatList()->GetStat(0);
    // The quota cites a summary that is not there (any more).
    auto* quota = dynamic_cast<TCaQuota*>(bill->GetSubStat(1)->GetStatItem());
    ASSERT_NE(quota, nullptr);
    quota->SetCompSummaryIDPath(U("1.2.999999"));
    // Makes sure the path really leads nowhere; otherwise the line would have a summary and no
    // reason to go.
    ASSERT_EQ(bill->GetSubStat(1)->OwnerCompSummary(), nullptr);
    form->RefreshAfterStatChange();
    // The refresh takes the line out of the bill itself and not just out of the display. "1-1",
    // whose quota was left alone, stays.
    EXPECT_EQ(Codes(bill), QStringList{U("1-1")});
    EXPECT_EQ(GridRows().toStdString(), "030411001001| 1-1| +|+");
}

TEST_F(SelQDDEQtyGridTest, TheGridTakesTheColourRulesAndDrawsFailedQuantitiesInRed)
{
    std::unique_ptr<TCaColorList> saved = std::move(ColorRuleList);
    ColorRuleList = std::make_unique<TCaColorList>();
    ASSERT_TRUE(ColorRuleList->LoadPreRuleFromFile(testsupport::DataDir() + U("/系统数据/ColorDefine.xml")));
    // A failing ASSERT further down returns from the test at once, and this destructor still puts
    // the global rules back. The guard is declared after the list it refers to, so it is destroyed
    // first, while that list still exists.
    struct TRestore {
        std::unique_ptr<TCaColorList>& Saved;
        ~TRestore() { ColorRuleList = std::move(Saved); }
    } restore{saved};

    // A summary whose quantity the calculation cannot give.
    TCaCompSummary* trunk = SummaryOf(Comp(AddSet(U("线槽")), U("1/")));
    ASSERT_NE(trunk, nullptr);
    Bind(trunk, U("030411001"), {U("线槽一")});
    Open();
    ClickSummary(trunk->GetName());
    ASSERT_EQ(form->GetCurSummary(), trunk);
    QTreeWidgetItem* bill = Row(0);
    // The quantity "1/" lacks its second operand, so the displayed quantity carries "错误". Asserted
    // first because the red checks below depend on it.
    ASSERT_TRUE(bill->text(Col::cqcDisPlayQty).contains(U("错误"))) << bill->text(Col::cqcDisPlayQty).toStdString();
    // Calls the colouring function directly, starting from the grid's font, the palette's text
    // colour and white, which it may overwrite. A cell no rule touches comes back unchanged. The
    // pair is text colour, then background, as names that read well in a failure message.
    auto look = [this](QTreeWidgetItem* ARow, int AColumn) {
        QFont font = Grid()->font();
        QColor text = Grid()->palette().color(QPalette::Text);
        QColor back(Qt::white);
        ViewCellColorParams(Grid(), Grid()->indexFromItem(ARow, AColumn), font, text, back);
        return std::make_pair(text.name().toStdString(), back.name().toStdString());
    };
    const std::string red = QColor(Qt::red).name().toStdString();
    EXPECT_EQ(look(bill, Col::cqcDisPlayQty).first, red);
    EXPECT_EQ(look(bill, Col::cqcDisPlayMathExpr).first, red);
    EXPECT_NE(look(bill, Col::cqcName).first, red);
    // The rules colour the current cell, and the others stay plain.
    ClickCellOf(bill, Col::cqcName);
    // The background belongs to the current cell alone: the units cell of the same row stays
    // white, and so does the creator row.
    EXPECT_EQ(look(bill, Col::cqcName).second, QColor(192, 224, 255).name().toStdString());
    EXPECT_EQ(look(bill, Col::cqcUnits).second, QColor(Qt::white).name().toStdString());
    EXPECT_EQ(look(Row(1), Col::cqcName).second, QColor(Qt::white).name().toStdString()) << "the creator row";
}

// Without adjustment data the adjustment columns take no typing and the quota actions stay off.
TEST_F(SelQDDEQtyGridTest, AQuotaReadForATypedNumberIsAdjustedThroughTheDialog)
{
    TCaCompSummary* pipe = OpenWithBill();
    TCaCompQtyStatList* lines = pipe->GetCompQtyStatList();
    QStringList shown;
    WhenModal([&shown](QWidget* AModal) {
        auto* dialog = qobject_cast<TFrmQuotaAdjust*>(AModal);
        ASSERT_NE(dialog, nullptr) << AModal->windowTitle().toStdString();
        // The database holds one automatic adjustment for "1-3", hence one input box.
        ASSERT_EQ(dialog->AutoEdits.size(), 1u);
        dialog->AutoEdits[0]->selectAll();
        QTest::keyClicks(dialog->AutoEdits[0], U("4"));
        QTest::mouseClick(dialog->btnAdd, Qt::LeftButton);
        // The entries are read while the dialog is open, as its list is out of reach once OK has
        // closed it.
        for (int i = 0; i < dialog->RzListBox1->count(); ++i)
            shown << dialog->RzListBox1->item(i)->text();
        dialog->MainEquipItems[0]->click();
        (void)testsupport::SaveWidgetScreenshot(*dialog, U("quota-adjust-applied.png"));
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    TypeInto(Row(0, 2), Col::cqcDispCode, U("1-3"));
    // Entering 4 gives a single entry, which adds the quota "1-4" once.
    EXPECT_EQ(shown, QStringList{U("自动换算：+1-4*1")});
    ASSERT_EQ(Codes(lines->GetStat(0)).size(), 3);
    auto* quota = dynamic_cast<TCaQuota*>(lines->GetStat(0)->GetSubStat(2)->GetStatItem());
    ASSERT_NE(quota, nullptr);
    EXPECT_TRUE(quota->GetHasDoAdjust());
    ASSERT_EQ(quota->AdjustList()->Count(), 1);
    EXPECT_EQ(quota->AdjustList()->Item(0)->GetInput(), U("4"));
    EXPECT_EQ(quota->GetMainEquipCode(), U("ZC"));
    EXPECT_FALSE(quota->GetAdjustInfo().isEmpty());
    EXPECT_EQ(Row(0, 2)->text(Col::cqcAdjustInfo), quota->GetAdjustInfo());
    EXPECT_EQ(Row(0, 2)->text(Col::cqcMainEquipInfo), U("主材"));

    // "定额换算" on the line again, cancelled: nothing changes.
    WhenModal([](QWidget* AModal) {
        if (auto* dialog = qobject_cast<QDialog*>(AModal))
            dialog->reject();
    });
    ClickCellOf(Row(0, 2), Col::cqcName);
    // The action works on the current line, which is why the quota line is clicked just before. If
    // it were disabled, trigger() would do nothing and the unchanged values below would prove
    // nothing.
    ASSERT_TRUE(form->actAdjustDE->isEnabled());
    form->actAdjustDE->trigger();
    EXPECT_EQ(quota->AdjustList()->Count(), 1);
    EXPECT_EQ(quota->GetMainEquipCode(), U("ZC"));
}

// Runs the same window over a quota database without the "AutoAdjust" row. OpenWithBill then
// expects the window to report that there is no adjustment data.
class SelQDDEQtyGridNoAdjustTest : public SelQDDEQtyGridTest {
protected:
    bool WithAdjustData() const override { return false; }
};

TEST_F(SelQDDEQtyGridNoAdjustTest, TheAdjustmentColumnsAndActionsNeedAdjustmentData)
{
    OpenWithBill();
    // With adjustment data these same two cells open an editor with a button; here F2 opens
    // nothing.
    for (int column : {int(Col::cqcAdjustInfo), int(Col::cqcMainEquipInfo)})
        EXPECT_EQ(OpenEditor(Row(0, 0), column), nullptr) << TfrmSelQDDE::CalcQtyField(column).toStdString();
    ClickCellOf(Row(0, 0), Col::cqcName);
    EXPECT_FALSE(form->actAdjustDE->isEnabled());
    ClickCellOf(Row(0, 1), Col::cqcName, Qt::ControlModifier);
    // Two selected quota lines are what brings up the marking entry when there is adjustment data,
    // so its absence below comes from the database and not from the selection. Deleting is still
    // offered.
    ASSERT_EQ(form->SelectedCalcQtyLines().size(), 2);
    const QRect cell = Grid()->visualRect(Grid()->indexFromItem(Row(0, 1), Col::cqcName));
    emit Grid()->customContextMenuRequested(cell.center());
    EXPECT_TRUE(form->actDelCompQty->isVisible());
    EXPECT_FALSE(form->actModifyMainEquip->isVisible());
    form->pmCalcQty->close();
}

} // namespace
