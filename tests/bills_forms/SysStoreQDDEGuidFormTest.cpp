// The guidance window of a component library and its batch window, worked as a user works
// them on a real bill library: the program's own message dialogs are answered by the test.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/foundation/ui/unFoundationUi.h"
#include "BusiModel/foundation/ui/unMessageFormEx.h"
#include "BusiModel/quantities/unCaSysCompSummary.h"
#include "BusiModel/quantities/unCaSysStoreGuidance.h"
#include "BusiModel/quantities/unCaSysStoreQDDETreeView.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "CommForm/data/unCaPlCompDataView.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridInplaceEdit.h"
#include "Forms/bills/fmPatchGuild.h"
#include "Forms/bills/fmSysStoreQDDEGuid.h"
#include "Forms/bills/unFrameSearch.h"
#include "TestQDDELibs.h"
#include "TestSupport.h"
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Decodes UTF-8 bytes, which lets the Chinese texts travel as plain const char* through helper
// parameters, initializer lists and case tables and become a QString at the point of use.
QString U(const char* AText) { return QString::fromUtf8(AText); }

const QString ListLib = QStringLiteral("2008版建设工程工程量清单");

// Builds the insert statement for one bill. The values go into the SQL text as they are, so they
// must hold no single quote and no place marker such as %2, which a later arg() would fill.
QString Row(const char* ANo, const char* AName, const char* AUnit, const char* AType)
{
    return QStringLiteral("insert into \"Listing\" (\"No\", \"Name\", \"Unit\", \"LTCode\", \"Spell\") values ('%1', '%2', '%3', '%4', 'X')")
        .arg(U(ANo), U(AName), U(AUnit), U(AType));
}

QString Type(const char* ACode, const char* AName)
{
    return QStringLiteral("insert into \"ListType\" (\"Code\", \"Name\") values ('%1', '%2')").arg(U(ACode), U(AName));
}

// Gives the serialized form of an object, so that a test can compare a copy with its source in one
// step instead of field by field. A nonzero save result fails the test, but the bytes written so
// far are still returned.
QByteArray WriteXML(TObject* AItem)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_EQ(SaveToXMLStream(AItem, &buf), 0);
    return buf.data();
}

// Answers every message dialog that comes up while it lives: the next answer of the list, OK
// or Yes when the list is used up; the texts shown are kept in order.
class TDialogAnswers {
public:
    // A message dialog blocks its caller in a nested event loop, so nothing after the triggering
    // call can answer it. The timer keeps firing inside that loop and presses the button from
    // there. The object must therefore exist before the call that may raise a dialog. The
    // connection ends with FTimer, a member, so the captured this cannot outlive the object.
    explicit TDialogAnswers(std::vector<TMsgDlgBtn> AAnswers = {}) : FAnswers(std::move(AAnswers))
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            // Other modal windows, such as the batch window, fail this cast and are left alone.
            auto* form = qobject_cast<TMessageFormEx*>(QApplication::activeModalWidget());
            // The timer may fire again while the same dialog is still up; FLast keeps it from
            // being recorded twice and from using up a second answer. As a QPointer it turns null
            // when the dialog is deleted, so a later dialog at the same address still counts as
            // new.
            if (!form || form == FLast)
                return;
            FLast = form;
            auto* message = form->findChild<QLabel*>(QStringLiteral("Message"));
            Texts << (message ? message->text() : QString());
            // Answers are used up in order: with {mbNo} the first dialog gets No and a second one
            // gets OK.
            TMsgDlgBtn answer = FAnswers.empty() ? mbOK : FAnswers.front();
            if (!FAnswers.empty())
                FAnswers.erase(FAnswers.begin());
            auto* button = form->findChild<QPushButton*>(MsgDlgButtonName(answer));
            // A dialog that lacks the wanted button is answered with OK, or with Yes if it has no
            // OK either. This is how the default answer mbOK also gets through a Yes/No question.
            if (!button)
                button = form->findChild<QPushButton*>(MsgDlgButtonName(mbOK));
            if (!button)
                button = form->findChild<QPushButton*>(MsgDlgButtonName(mbYes));
            if (button)
                button->click();
        });
        FTimer.start(5);
    }
    QStringList Texts;

private:
    std::vector<TMsgDlgBtn> FAnswers;
    QTimer FTimer;
    QPointer<TMessageFormEx> FLast;
};

class SysStoreQDDEGuidFormTest : public ::testing::Test {
protected:
    // googletest runs this once for each suite. The fixture derived below is a suite of its own
    // and inherits it, so the registrations can run twice in one process.
    static void SetUpTestSuite()
    {
        InstallFoundationUi();
        RegisterBillsClasses();
        RegisterComponentSetsClasses();
        RegisterQuantitiesClasses();
    }
    void SetUp() override
    {
        // The flag is read here, before the store and the form exist. A derived fixture has to set
        // it in its constructor, since SetUp runs right after construction.
        if (FWithListLib)
            FLibs.MakeListLib(ListLib, {Type("01", "建筑"), Type("0101", "土方"), Type("03", "安装"),
                                    Row("010101001", "平整场地", "m2", "010101"), Row("010101002", "挖土方", "m3", "010101"),
                                    Row("030411001", "配管", "m", "030411")});
        FStore = std::make_unique<TCaComponentStore>();
        // FList is a plain pointer into the store, which must stay alive as long as the tests use
        // it. The assertion stops SetUp before Add() would use a null list.
        FList = Supports<TCaSysCompSummaryList>(FStore->GetSysCompSummaryList());
        ASSERT_NE(FList, nullptr);
        // Three conditions, with 工程量 and 定额工程量 behind 长度: a new guide must pick its sum codes by
        // name, as taking the first condition would give 长度.
        FPipe = Add("配管", "电气", {"长度", "工程量", "定额工程量"});
        FWire = Add("配线", "电气", {"长度"}, true);
        FPvc = Add("PVC管", "给排水", {});
        FSteel = Add("钢管", "给排水", {"工程量"}, true);
        // 其它 is added before 其他专业 on purpose: the view is expected to show them the other way
        // round, so the order tested cannot come from the order of insertion.
        FMisc = Add("杂项", "其它", {});
        FOther = Add("支架", "其他专业", {});
    }
    void TearDown() override
    {
        // The form was initialised with a raw pointer to the store, so it has to go first.
        FForm.reset();
        FStore.reset();
    }

    // Adds one summary to FList and returns a plain pointer to it; the list owns the object. With
    // AGuided the summary also gets one guide item with one child, which the guide grid shows as
    // two rows.
    TCaSysCompSummary* Add(const char* AName, const char* ASpec, std::initializer_list<const char*> AConds, bool AGuided = false)
    {
        auto summary = std::make_unique<TCaSysCompSummary>();
        summary->SetName(U(AName));
        summary->SetCompSpec(U(ASpec));
        summary->SetOwner(FList);
        for (const char* name : AConds) {
            auto cond = std::make_unique<TCaCompSumCond>();
            cond->SetName(U(name));
            // The owner is set while the object is still held here, before the unique_ptr is moved
            // into the list and can no longer be used.
            cond->SetOwner(summary->GetCompSumCondList());
            summary->GetCompSumCondList()->IOwningList::Add(std::move(cond));
        }
        if (AGuided) {
            auto item = std::make_unique<TCaGuidItem>();
            item->SetOwner(summary->GuidItems());
            item->SetListCode(QStringLiteral("030411001"));
            item->SetName(U("配管"));
            auto child = std::make_unique<TCaGuidItem>();
            child->SetName(U("定额"));
            child->SetOwner(item.get());
            item->IOwningList::Add(std::move(child));
            summary->GuidItems()->IOwningList::Add(std::move(item));
        }
        // Taken before the move below, which leaves summary empty.
        TCaSysCompSummary* raw = summary.get();
        EXPECT_GE(FList->IOwningList::Add(std::move(summary)), 0);
        return raw;
    }

    // Creates and shows the form over FStore. Without AMessages, a dialog during InitData fails
    // the test; with it, the texts are handed to the caller, who checks them.
    TfrmSysStoreQDDEGuid& Open(QStringList* AMessages = nullptr)
    {
        FForm = std::make_unique<TfrmSysStoreQDDEGuid>();
        {
            // The inner block ends this watcher before the test goes on. Helpers such as
            // DoubleClickBill() create their own, and two living at once would both react to the
            // same dialog.
            TDialogAnswers answers;
            FForm->InitData(FStore.get());
            if (AMessages)
                *AMessages = answers.Texts;
            else
                EXPECT_TRUE(answers.Texts.isEmpty()) << answers.Texts.join(QLatin1Char('|')).toStdString();
        }
        FForm->show();
        // Lets the pending layout and paint events run, so that the cell rectangles used by later
        // clicks are those of the shown window.
        QApplication::processEvents();
        return *FForm;
    }

    // The names of the summary grid's rows; summaries indented by one blank.
    QStringList SummaryRows() const
    {
        QStringList rows;
        TCaSysCompSummaryView* view = FForm->SummaryView();
        for (int i = 0; i < view->Count(); ++i) {
            auto* node = static_cast<TCaSysSummaryViewItem*>(view->GetItem(i));
            // A speciality heading has no data object, a summary has one; the blank in front of
            // the name is what tells the two apart in the expected lists.
            rows << (node->GetDataObj() ? QStringLiteral(" ") : QString()) + node->GetName();
        }
        return rows;
    }
    // Looks for the row by its bare name, without the blank that SummaryRows() adds, and
    // translates the view index into a grid row. With a filter or a folded tree the row may be
    // absent: the test then fails and gets -1.
    int GridRowOf(const char* AName) const
    {
        TCaSysCompSummaryView* view = FForm->SummaryView();
        for (int i = 0; i < view->Count(); ++i)
            if (static_cast<TCaSysSummaryViewItem*>(view->GetItem(i))->GetName() == U(AName))
                return FForm->zqgSysCompSummary->ProviderToRawRow(i);
        ADD_FAILURE() << "no row " << AName;
        return -1;
    }
    // The provider's text of the "已指引" check box of a summary-grid row.
    QString Guided(int ARow) const
    {
        QString text;
        // The provider counts its own rows, without the grid's title, so the grid row is converted
        // back before the text is asked for.
        FForm->zqgSysCompSummary->DataProvider()->GetText(FForm->zqgSysCompSummary->RawToProviderRow(ARow),
                                                          QStringLiteral("HaveGuidItem"), text);
        return text;
    }
    static void ClickCell(TZephraGrid* AGrid, int ACol, int ARow)
    {
        // The delay before the click exceeds the double-click interval, so two ClickCell() calls
        // in a row are not taken for one double click. With an interval of 400 ms the click comes
        // after 450 ms.
        QTest::mouseClick(AGrid->viewport(), Qt::LeftButton, {}, AGrid->CellRect(ACol, ARow).center(),
                          QApplication::doubleClickInterval() + 50);
        QApplication::processEvents();
    }
    // Makes the summary's row current, as a click on its name does.
    void ChooseSummary(const char* AName) { ClickCell(FForm->zqgSysCompSummary, 2, GridRowOf(AName)); }
    void TickSummary(const char* AName) { ClickCell(FForm->zqgSysCompSummary, 1, GridRowOf(AName)); }
    // A double click on the result row of the bill number; the messages it brought up.
    QStringList DoubleClickBill(const char* ANo)
    {
        QTableView* grid = FForm->dbgrddbgAllQuotaListing;
        QSqlQueryModel* model = FForm->framSearch->dsSearch;
        // The column is found by its database field name, because the header shows a translated
        // caption instead.
        const int col = model->record().indexOf(QStringLiteral("No"));
        int row = -1;
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, col).data().toString() == QString::fromLatin1(ANo))
                row = r;
        // A non-fatal check, since the ASSERT macros need a function that returns void.
        EXPECT_GE(row, 0) << ANo;
        const QPoint at = grid->visualRect(model->index(row, col)).center();
        // Must stand before the clicks: a message raised by the double click blocks inside
        // mouseDClick until it is answered.
        TDialogAnswers answers;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        return answers.Texts;
    }
    QStringList GuideCodes(const TCaSysCompSummary* ASummary) const
    {
        QStringList codes;
        for (int i = 0; i < ASummary->GuidItems()->Count(); ++i)
            codes << ASummary->GuidItems()->GetGuidItem(i)->GetListCode();
        return codes;
    }
    // Triggers the action from the popup menu as a user chooses it there.
    static QStringList Choose(QMenu* AMenu, const char* ACaption, std::vector<TMsgDlgBtn> AAnswers = {})
    {
        QAction* found = nullptr;
        for (QAction* action : AMenu->actions())
            if (action->text() == U(ACaption))
                found = action;
        EXPECT_NE(found, nullptr) << ACaption;
        // The answers are in place before trigger(), which returns only after a dialog it raised
        // has been closed.
        TDialogAnswers answers(std::move(AAnswers));
        // The action is triggered without opening the menu, so handlers of the menu's aboutToShow
        // do not run. A disabled action would do nothing here.
        if (found)
            found->trigger();
        QApplication::processEvents();
        return answers.Texts;
    }

    testsupport::TTestQDDELibs FLibs;
    bool FWithListLib = true;
    std::unique_ptr<TCaComponentStore> FStore;
    TCaSysCompSummaryList* FList = nullptr;
    TCaSysCompSummary *FPipe = nullptr, *FWire = nullptr, *FPvc = nullptr, *FSteel = nullptr, *FMisc = nullptr,
                      *FOther = nullptr;
    // Declared after FStore, so that it is also destroyed first when the members go in reverse
    // order.
    std::unique_ptr<TfrmSysStoreQDDEGuid> FForm;
};

} // namespace

TEST_F(SysStoreQDDEGuidFormTest, OpensOnTheLibraryWithItsTreeAndTheBillSearch)
{
    TfrmSysStoreQDDEGuid& form = Open();
    EXPECT_EQ(form.windowTitle(), U("清单/定额指引"));
    EXPECT_EQ(form.btnExpand->text(), U("汇总构件全部展开"));
    EXPECT_EQ(form.btnCollopse->text(), U("汇总构件全部折叠"));
    EXPECT_TRUE(form.rgGuid.All->isChecked());
    EXPECT_EQ(form.rgGuid.NoGuid->text(), U("未指引"));
    EXPECT_EQ(form.lblSpec->text(), U("当前专业:"));
    EXPECT_EQ(form.lblSearch->text(), U("搜索："));
    EXPECT_EQ(form.btnExit->text(), U("退出"));
    QStringList titles;
    // Both grids go into one list: four visible titles of the summary grid, then five of the guide
    // grid. Hidden columns are skipped, so a column that becomes visible shows up as a difference.
    for (TZephraGrid* grid : {form.zqgSysCompSummary, form.zqgGuidItem})
        for (int c = 0; c < grid->ColCount(); ++c)
            if (grid->GetColumn(c)->Visible())
                titles << grid->GetTitleText(c, 0);
    EXPECT_EQ(titles, (QStringList{U("序号"), U("选中"), U("名称"), U("已指引"), U("序号"), U("选中"), U("编码"), U("名称"),
                                   U("合计项")}));
    QStringList menus;
    for (QMenu* menu : {form.pmSysCompSummary, form.pmGuidItem})
        for (QAction* action : menu->actions())
            menus << action->text();
    EXPECT_EQ(menus, (QStringList{U("取消选中"), U("清除指引"), U("刷新"), U("删除指引")}));

    // Specialities: 电气 first, 其他专业 behind the others, exactly 其它 at the very end.
    EXPECT_EQ(SummaryRows(), (QStringList{U("电气"), U(" 配管"), U(" 配线"), U("给排水"), U(" PVC管"), U(" 钢管"), U("其他专业"),
                                          U(" 支架"), U("其它"), U(" 杂项")}));
    // Column 0 numbers the rows straight through, headings included: row 1 is 电气, so its first
    // summary 配管 carries 2.
    EXPECT_EQ(form.zqgSysCompSummary->GetCellText(0, 2), QStringLiteral("2"));
    EXPECT_EQ(Guided(GridRowOf("配线")), U("是"));
    EXPECT_EQ(Guided(GridRowOf("配管")), U("否"));
    EXPECT_EQ(form.zqgSysCompSummary->Row(), 1);
    EXPECT_EQ(form.zqgSysCompSummary->Col(), 2);
    // Row 1 is a speciality: no guide items are shown.
    EXPECT_EQ(form.GuidItemView()->Count(), 0);

    EXPECT_EQ(form.cmbSpec->count(), 1);
    EXPECT_EQ(form.cmbSpec->currentText(), ListLib);
    EXPECT_EQ(form.cmbSpec->toolTip(), ListLib);
    EXPECT_TRUE(form.framSearch->ResultOpen());
    // The library holds three bills, but the search opens with two. Other tests find 010101001 and
    // 010101002 in this first result, so 030411001 is the one left out.
    EXPECT_EQ(form.framSearch->dsSearch->rowCount(), 2);
    EXPECT_EQ(form.framSearch->cmbField->currentText(), U("所有字段"));
    QStringList shown;
    QHeaderView* header = form.dbgrddbgAllQuotaListing->horizontalHeader();
    // Walks the sections in visual order and translates each to its logical column, so that the
    // list matches what the user reads from left to right.
    for (int v = 0; v < header->count(); ++v)
        if (const int c = header->logicalIndex(v); !header->isSectionHidden(c))
            shown << form.framSearch->dsSearch->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(shown, (QStringList{U("编码"), U("名称"), U("单位")}));
    EXPECT_TRUE(form.edtSearch->text().isEmpty());

    ChooseSummary("配线");
    ASSERT_EQ(form.GuidItemView()->Count(), 2); // the guide item and its quota row
    EXPECT_EQ(form.zqgGuidItem->GetCellText(2, 1), QStringLiteral("030411001"));
    EXPECT_EQ(form.zqgGuidItem->Row(), 1);
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(form, QStringLiteral("sys_store_qdde_guid.png")).isEmpty());
}

TEST_F(SysStoreQDDEGuidFormTest, FilterAndSearchBoxNarrowTheSummaries)
{
    TfrmSysStoreQDDEGuid& form = Open();
    // A speciality stays while it still has an unguided summary: 给排水 loses 钢管 but keeps PVC管, and
    // 电气 loses 配线 but keeps 配管.
    QTest::mouseClick(form.rgGuid.NoGuid, Qt::LeftButton);
    EXPECT_EQ(SummaryRows(), (QStringList{U("电气"), U(" 配管"), U("给排水"), U(" PVC管"), U("其他专业"), U(" 支架"), U("其它"),
                                          U(" 杂项")}));
    // Guiding the last unguided summary of 电气 takes the speciality out.
    ChooseSummary("配管");
    EXPECT_TRUE(DoubleClickBill("010101002").isEmpty());
    // The button is clicked again before the rows are compared, so the filter is applied to the
    // state in which 配管 is guided too.
    QTest::mouseClick(form.rgGuid.NoGuid, Qt::LeftButton);
    EXPECT_EQ(SummaryRows().first(), U("给排水"));
    QTest::mouseClick(form.rgGuid.All, Qt::LeftButton);
    // Four specialities and six summaries.
    EXPECT_EQ(SummaryRows().size(), 10);

    // The blanks around the text are cut off and the case does not matter: " pvc " finds PVC管, and
    // its speciality stays above it.
    QTest::keyClicks(form.edtSearch, QStringLiteral(" pvc "));
    EXPECT_EQ(form.SearchStr(), QStringLiteral("pvc"));
    EXPECT_EQ(SummaryRows(), (QStringList{U("给排水"), U(" PVC管")}));
    EXPECT_EQ(form.zqgSysCompSummary->Row(), 1);
    form.edtSearch->clear();
    EXPECT_EQ(SummaryRows().size(), 10);
}

TEST_F(SysStoreQDDEGuidFormTest, DoubleClickGuidesTheTickedSummariesOnce)
{
    // The steps build on each other: the ticks and the guides made by one double click are still
    // there for the next, so the order cannot be changed.
    TfrmSysStoreQDDEGuid& form = Open();
    // The current row is a speciality and nothing is ticked.
    EXPECT_EQ(DoubleClickBill("010101002"), QStringList{U("请选择一个构件后，进行操作！")});

    ChooseSummary("PVC管");
    TickSummary("配管");
    TickSummary("PVC管");
    EXPECT_TRUE(FPipe->GetSelected() == false); // the tick is the row's, not the summary's
    EXPECT_TRUE(DoubleClickBill("010101002").isEmpty());
    for (TCaSysCompSummary* summary : {FPipe, FPvc}) {
        ASSERT_EQ(GuideCodes(summary), QStringList{QStringLiteral("010101002")});
        TCaGuidItem* item = summary->GuidItems()->GetGuidItem(0);
        EXPECT_EQ(item->GetName(), U("挖土方"));
        EXPECT_EQ(item->GetUnits(), QStringLiteral("m3"));
        EXPECT_EQ(item->GetSpec(), U("清单"));
        ASSERT_EQ(item->Count(), 1);
        EXPECT_EQ(item->GetGuidItem(0)->GetName(), U("定额"));
    }
    // Of the conditions 长度, 工程量 and 定额工程量, the bill takes 工程量 and its quota row 定额工程量.
    EXPECT_EQ(FPipe->GuidItems()->GetGuidItem(0)->GetSumCode(), U("工程量"));
    EXPECT_EQ(FPipe->GuidItems()->GetGuidItem(0)->GetGuidItem(0)->GetSumCode(), U("定额工程量"));
    // Without sum conditions both codes stay empty.
    EXPECT_EQ(FPvc->GuidItems()->GetGuidItem(0)->GetSumCode(), QString());
    EXPECT_EQ(FPvc->GuidItems()->GetGuidItem(0)->GetGuidItem(0)->GetSumCode(), QString());
    // The guide grid shows the current summary's new rows, the summary grid its new tick.
    EXPECT_EQ(form.GuidItemView()->Count(), 2);
    EXPECT_EQ(Guided(GridRowOf("PVC管")), U("是"));

    // Every ticked summary has the bill now.
    EXPECT_EQ(DoubleClickBill("010101002"), QStringList{U("汇总构件中已存在该清单指引，无法添加！")});
    EXPECT_EQ(GuideCodes(FPipe).size(), 1);
    EXPECT_EQ(GuideCodes(FPvc).size(), 1);
    // One ticked summary lacks the other bill: only it receives it.
    TickSummary("钢管");
    // Three summaries are ticked by now and none holds 010101001, so 配管 receives it too, behind
    // its 010101002. This also shows that the ticks outlast a double click.
    EXPECT_TRUE(DoubleClickBill("010101001").isEmpty());
    EXPECT_EQ(GuideCodes(FSteel), (QStringList{QStringLiteral("030411001"), QStringLiteral("010101001")}));
    EXPECT_EQ(GuideCodes(FPipe), (QStringList{QStringLiteral("010101002"), QStringLiteral("010101001")}));

    // The drop-down of the sum code lists the current summary's conditions.
    ChooseSummary("配管");
    QStringList pick;
    quint32 rows = 0;
    // Calls the grid's pick-list handler directly for column 4 of row 1, which gives the offered
    // texts without opening the drop-down.
    form.zqgGuidItem->OnPickListGetOption(form.zqgGuidItem, 4, 1, QStringLiteral("SumCode"), pick, rows);
    EXPECT_EQ(pick, (QStringList{U("长度"), U("工程量"), U("定额工程量")}));

    // The sum code is typed into its cell as a user does: click, F2, new text, Enter.
    TZephraGrid* guide = form.zqgGuidItem;
    ClickCell(guide, 4, 1);
    ASSERT_EQ(guide->Row(), 1);
    ASSERT_EQ(guide->Col(), 4);
    // On a loaded machine the window may not be active yet: the key then goes to the grid the click focused.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : guide, Qt::Key_F2);
    QApplication::processEvents();
    TZephraGridInplaceEdit* editor = guide->GetInplaceEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(guide->EditorMode());
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    // Chinese characters have no key code of their own, so each is sent as an unknown key that
    // carries its text.
    for (QChar c : U("长度"))
        QTest::sendKeyEvent(QTest::KeyAction::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    // If typing opened the drop-down, it is closed first, so that the Return below goes to the
    // editor and commits the text typed.
    if (editor->ListVisible())
        QTest::keyClick(editor, Qt::Key_Escape);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(FPipe->GuidItems()->GetGuidItem(0)->GetSumCode(), U("长度"));
    // The bill's number and name are not editable.
    EXPECT_FALSE(guide->GetCellCanEdit(2, 1));
    EXPECT_FALSE(guide->GetCellCanEdit(3, 1));

    // A right click on the guide grid offers its menu.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, guide->CellRect(3, 1).center(),
                                guide->viewport()->mapToGlobal(guide->CellRect(3, 1).center()));
    QApplication::sendEvent(guide->viewport(), &menuEvent);
    EXPECT_TRUE(form.pmGuidItem->isVisible());
    // The menu would otherwise stay open as a popup beyond the end of the test.
    form.pmGuidItem->close();
}

TEST_F(SysStoreQDDEGuidFormTest, DeletingChoosesWholeGuideItems)
{
    TfrmSysStoreQDDEGuid& form = Open();
    ChooseSummary("配管");
    EXPECT_EQ(Choose(form.pmGuidItem, "删除指引"), QStringList{U("请选择需要删除的指引项！")});
    EXPECT_TRUE(DoubleClickBill("010101001").isEmpty());
    EXPECT_TRUE(DoubleClickBill("010101002").isEmpty());
    // Two guide items with one quota row each: rows 1 and 2 belong to 010101001, rows 3 and 4 to
    // 010101002.
    ASSERT_EQ(form.GuidItemView()->Count(), 4);

    // Ticking only the quota row of the second item chooses that item; No keeps it.
    ClickCell(form.zqgGuidItem, 1, 4);
    EXPECT_TRUE(FPipe->GuidItems()->GetGuidItem(1)->GetGuidItem(0)->GetSelected());
    EXPECT_EQ(Choose(form.pmGuidItem, "删除指引", {mbNo}), QStringList{U("是否确定要删除选中的指引？")});
    EXPECT_EQ(GuideCodes(FPipe).size(), 2);
    EXPECT_EQ(Choose(form.pmGuidItem, "删除指引", {mbYes}), QStringList{U("是否确定要删除选中的指引？")});
    EXPECT_EQ(GuideCodes(FPipe), QStringList{QStringLiteral("010101001")});
    EXPECT_EQ(form.GuidItemView()->Count(), 2);

    // Nothing ticked: the current row's item, also from its quota row.
    ClickCell(form.zqgGuidItem, 3, 2);
    // Row 2 is the quota row of the one item left, so the deletion below has to go from the child
    // to its parent.
    EXPECT_EQ(form.zqgGuidItem->Row(), 2);
    EXPECT_EQ(Choose(form.pmGuidItem, "删除指引", {mbYes}).size(), 1);
    EXPECT_TRUE(GuideCodes(FPipe).isEmpty());
    EXPECT_EQ(Guided(GridRowOf("配管")), U("否"));
}

TEST_F(SysStoreQDDEGuidFormTest, ClearingUntickingRefreshingAndFolding)
{
    TfrmSysStoreQDDEGuid& form = Open();
    TickSummary("配线");
    TickSummary("钢管");
    EXPECT_EQ(Choose(form.pmSysCompSummary, "清除指引", {mbNo}), QStringList{U("是否确定要清除选中构件的指引？")});
    EXPECT_TRUE(FWire->GetHaveGuidItem());
    // One question covers both ticked summaries; 配线 and 钢管 are cleared by the same answer.
    EXPECT_EQ(Choose(form.pmSysCompSummary, "清除指引", {mbYes}).size(), 1);
    EXPECT_FALSE(FWire->GetHaveGuidItem());
    EXPECT_FALSE(FSteel->GetHaveGuidItem());
    EXPECT_EQ(Guided(GridRowOf("钢管")), U("否"));

    EXPECT_TRUE(Choose(form.pmSysCompSummary, "取消选中").isEmpty());
    for (int i = 0; i < form.SummaryView()->Count(); ++i)
        EXPECT_FALSE(static_cast<TCaSysSummaryViewItem*>(form.SummaryView()->GetItem(i))->GetSelected());
    // Nothing ticked and the current row a speciality: no target.
    EXPECT_EQ(Choose(form.pmSysCompSummary, "清除指引"), QStringList{U("请选择需要清除指引的构件！")});

    ChooseSummary("钢管");
    EXPECT_TRUE(Choose(form.pmSysCompSummary, "刷新").isEmpty());
    // The refresh puts the current row back on the first speciality, although 钢管 was chosen just
    // before.
    EXPECT_EQ(form.zqgSysCompSummary->Row(), 1);

    QTest::mouseClick(form.btnCollopse, Qt::LeftButton);
    EXPECT_EQ(SummaryRows(), (QStringList{U("电气"), U("给排水"), U("其他专业"), U("其它")}));
    EXPECT_EQ(form.zqgSysCompSummary->Row(), 1);
    QTest::mouseClick(form.btnExpand, Qt::LeftButton);
    EXPECT_EQ(SummaryRows().size(), 10);
}

TEST_F(SysStoreQDDEGuidFormTest, BatchGuidanceCopiesOneItemToTheTargets)
{
    TfrmSysStoreQDDEGuid& form = Open();
    bool answered = false;
    // The click on btnPatchGuid further down does not return while the batch window is up. This
    // callback is queued beforehand and runs inside the window's modal loop, where it does all the
    // work and then closes it.
    QTimer::singleShot(0, [&] {
        auto* batch = qobject_cast<TfrmPatchGuild*>(QApplication::activeModalWidget());
        ASSERT_NE(batch, nullptr);
        // An ASSERT in this lambda leaves the lambda, not the test. The flag lets the test notice
        // afterwards whether the window was found at all.
        answered = true;
        EXPECT_EQ(batch->windowTitle(), QStringLiteral("frmPatchGuild"));
        EXPECT_EQ(batch->grpGuidItem->title(), U("已指引的所有清单"));
        EXPECT_EQ(batch->grpSumGuidItem->title(), U("汇总构件的指引清单"));
        EXPECT_EQ(batch->zqgSysCompSummary->GetTitleText(3, 0), U("是否有指引"));
        EXPECT_EQ(batch->zqgGuidItem->GetTitleText(1, 0), U("清单编号"));
        EXPECT_EQ(batch->zqg1->GetTitleText(3, 0), U("合计项"));
        // The guide items of 配线 and 钢管, each once, in summary order.
        ASSERT_EQ(batch->AllGuidItems().Count(), 2);
        EXPECT_EQ(batch->AllGuidItems().GetItem(0), FWire->GuidItems()->GetItem(0));
        EXPECT_EQ(batch->zqgGuidItem->GetCellText(0, 2), QStringLiteral("2"));

        // Row 0 is the title, so the search starts at 1; -1 means that no row shows the summary.
        auto rowOf = [batch](const TCaSysCompSummary* ASummary) {
            for (int r = 1; r < batch->zqgSysCompSummary->RowCount(); ++r)
                if (batch->SummaryOfRow(r) == ASummary)
                    return r;
            return -1;
        };
        // Choosing a summary row shows its guide items in the third grid.
        ClickCell(batch->zqgSysCompSummary, 2, rowOf(FSteel));
        EXPECT_EQ(batch->zqg1->GetCellText(1, 1), QStringLiteral("030411001"));
        ClickCell(batch->zqgSysCompSummary, 2, rowOf(FPvc));
        EXPECT_EQ(batch->zqg1->GetCellText(1, 1), QString());

        // Target: the ticked 配管 and the current PVC管, twice.
        ClickCell(batch->zqgSysCompSummary, 1, rowOf(FPipe));
        // Row 2 is the second guide item, the one of 钢管, which is why the copies are compared with
        // that summary at the end.
        ClickCell(batch->zqgGuidItem, 2, 2);
        QWidget* button = batch->tbPatch->widgetForAction(batch->actPatchGuid);
        ASSERT_NE(button, nullptr);
        // Unlike the double click in the guidance window, the batch action does not refuse a bill
        // that is already there: two passes leave two equal items in each target. The first pass
        // unticks 配管, so it is ticked again for the second.
        for (int pass = 0; pass < 2; ++pass) {
            TDialogAnswers answers;
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_TRUE(answers.Texts.isEmpty());
            if (pass == 0) {
                EXPECT_FALSE(FPipe->GetSelected()) << "the target is unticked";
                ClickCell(batch->zqgSysCompSummary, 1, rowOf(FPipe));
            }
        }
        EXPECT_EQ(batch->zqg1->GetCellText(1, 2), QStringLiteral("030411001"));
        EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*batch, QStringLiteral("patch_guild.png")).isEmpty());
        // Ends the modal loop; without it the click that opened the window would not return.
        batch->accept();
    });
    {
        TDialogAnswers none;
        QTest::mouseClick(form.btnPatchGuid, Qt::LeftButton);
        EXPECT_TRUE(none.Texts.isEmpty());
    }
    ASSERT_TRUE(answered);
    for (TCaSysCompSummary* summary : {FPipe, FPvc}) {
        ASSERT_EQ(summary->GuidItems()->Count(), 2);
        const QByteArray first = WriteXML(summary->GuidItems()->GetGuidItem(0));
        // Equal bytes show that the two copies agree with each other, and the next check that they
        // agree with the source in 钢管.
        EXPECT_EQ(first, WriteXML(summary->GuidItems()->GetGuidItem(1)));
        EXPECT_EQ(first, WriteXML(FSteel->GuidItems()->GetGuidItem(0)));
        EXPECT_EQ(summary->GuidItems()->GetGuidItem(0)->Count(), 1);
    }
}

TEST_F(SysStoreQDDEGuidFormTest, BatchWindowRefusesWithoutItemOrList)
{
    TfrmPatchGuild batch;
    EXPECT_FALSE(batch.InitData(nullptr));
    // A library without guide items: nothing to copy.
    FWire->ClearGuidItems();
    FSteel->ClearGuidItems();
    // A list without guide items is accepted, in contrast to a null list; the refusal comes only
    // when the action is triggered.
    ASSERT_TRUE(batch.InitData(FList));
    batch.show();
    QApplication::processEvents();
    TDialogAnswers answers;
    batch.actPatchGuid->trigger();
    EXPECT_EQ(answers.Texts, QStringList{U("请选择要指引的清单！")});
    // The radio group filters as in the guidance window.
    ASSERT_EQ(AddListingGuid({FPvc}, QStringLiteral("010101001"), ListLib), agAdded);
    EXPECT_TRUE(batch.InitData(FList));
    // The batch grid has no speciality rows: one title and six summaries make seven.
    EXPECT_EQ(batch.zqgSysCompSummary->RowCount(), 1 + FList->Count());
    QTest::mouseClick(batch.rgGuid.NoGuid, Qt::LeftButton);
    // The title plus the five unguided summaries, 1 + 6 - 1. The equality with Count() holds
    // because exactly one summary is guided.
    EXPECT_EQ(batch.zqgSysCompSummary->RowCount(), FList->Count());
    for (int r = 1; r < batch.zqgSysCompSummary->RowCount(); ++r)
        EXPECT_NE(batch.SummaryOfRow(r), FPvc);
}

// The same library of summaries, without the bill library.
class SysStoreQDDEGuidNoListLibTest : public SysStoreQDDEGuidFormTest {
protected:
    // Set in the constructor, which runs before the inherited SetUp() reads the flag.
    SysStoreQDDEGuidNoListLibTest() { FWithListLib = false; }
};

TEST_F(SysStoreQDDEGuidNoListLibTest, AMissingBillLibraryLeavesTheSearchEmpty)
{
    QStringList messages;
    TfrmSysStoreQDDEGuid& form = Open(&messages);
    ASSERT_FALSE(messages.isEmpty());
    // Compares the last message alone, so others may come before it.
    EXPECT_EQ(messages.last(), U("打开清单库出错"));
    EXPECT_FALSE(form.framSearch->ResultOpen());
    EXPECT_EQ(SummaryRows().size(), 10);
    // The window stays usable; a double click on an empty result does nothing.
    TDialogAnswers answers;
    // With no result row to click on, the action behind the double click is triggered directly.
    form.actDBClickQDGrid->trigger();
    EXPECT_TRUE(answers.Texts.isEmpty());
}
