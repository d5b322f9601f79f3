// The work-method window "做法配置", its embedded bill/quota setting form and the template file
// dialog, worked through their widgets over a real project, real library databases and real
// template files in the template folder.
#include "../quantities/SummaryTreeTestSupport.h"
#include "BusiModel/bills/unCaAutoQDDEList.h"
#include "BusiModel/bills/unCaQDDEConfig.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Forms/bills/unFrameSearch.h"
#include "Forms/bills/unFrmQDDEFileOper.h"
#include "Forms/bills/unFrmSettingQDDE.h"
#include "Forms/bills/unFrmZFSetting.h"
#include "TestQDDELibs.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QGroupBox>
#include <QToolButton>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace summarytreetest;

namespace {

const QString BillLib = QStringLiteral("2013版建设工程工程量清单");
const QString QuotaLib = QStringLiteral("福建版安装2017定额库");

// The smallest tree the tests need: one speciality, one category and two subclasses with empty
// configuration lists. ConfigsOf() and ConfigsOnDisk() look up exactly the path 电气, 管线, so
// renaming a node here breaks them.
const char* const TreeXml = "<AutoQDDEList>"
                            "<Spec CODE=\"电气\"><Category CODE=\"管线\">"
                            "<SubClass CODE=\"配管\"><ConfigList/></SubClass>"
                            "<SubClass CODE=\"电缆\"><ConfigList/></SubClass>"
                            "</Category></Spec></AutoQDDEList>";

// Puts a template of its own into the global AutoQDDEList for each test, with a copy on disk as
// T1, and replaces the message dialogs by a hook. The tests thus compare three states: the
// widgets, the tree in memory and the file.
class ZFSettingTest : public SummaryTreeTest {
protected:
    void SetUp() override
    {
        SummaryTreeTest::SetUp();
        FLibs.MakeListLib(BillLib, {U("insert into \"Listing\" values ('030411001', '配管', 'm', '0104', 'PG')"),
                                    U("insert into \"Listing\" values ('030412001', '普通灯具', '套', '0104', 'DJ')")});
        FLibs.MakeQuotaLib(QuotaLib, U("AZ17"),
                           {U("insert into \"Quota\" values ('2-3', '配管DN20', 'm', '2', 'PGDN', '02', 'W1')"),
                            U("insert into \"Quota\" values ('2-4', '穿线', 'm', '3', 'CX', '02', 'W1')")});
        FPrj->SetListLib(BillLib);
        FPrj->SetResvLenLib(QuotaLib);
        // Each question is recorded in Asked and answered at once with the value that Answer has
        // at that moment, so a test sets Answer before the step that asks. The lambda holds this,
        // which is why TearDown has to remove it.
        SetMessageDlgHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
            Asked << AText;
            return Answer;
        });
        // The template in use is a global object; it is put aside here and moved back in TearDown,
        // so that a test does not change it for the next one.
        FSavedTemplate = std::move(AutoQDDEList);
        AutoQDDEList = std::make_unique<TCaAutoQDDEList>();
        QDomDocument doc;
        ASSERT_TRUE(bool(doc.setContent(QByteArray(TreeXml))));
        ASSERT_EQ(AutoQDDEList->ReadFromXMLNode(doc.documentElement()), 0);
        ASSERT_TRUE(QDir().mkpath(TCaAutoQDDEList::TemplatePath()));
        AutoQDDEList->SetFileName(U("T1"));
        // T1 is written while its configuration lists are empty. Tests that look for a write later
        // therefore start from 0 configurations on disk.
        ASSERT_EQ(AutoQDDEList->SaveToFile(TemplateFile(U("T1")), BillLib), 0);
        FPrj->SetAutoQDDEFileName(U("T1"));
    }
    void TearDown() override
    {
        // The window goes first, while the template it shows and the message hook are still in
        // place.
        window.reset();
        AutoQDDEList = std::move(FSavedTemplate);
        SetMessageDlgHook({});
        ClearCurLibNames();
        SummaryTreeTest::TearDown();
    }
    // The name is appended directly, so TemplatePath() has to end with a separator.
    static QString TemplateFile(const QString& AName) { return TCaAutoQDDEList::TemplatePath() + AName + U(".xml"); }
    TfrmZFSetting* Open()
    {
        window = std::make_unique<TfrmZFSetting>();
        window->show();
        // The clicks of the tests need a window that is really on screen; the wait comes before
        // the data is loaded.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->InitData(FPrj.get());
        return window.get();
    }
    // Belongs to the window, so it can be called only after Open() and not after the window is
    // reset.
    TfrmSettingQDDE* Form() const { return window->SettingForm(); }
    void ClickNode(const QString& AText)
    {
        QTreeWidget* tree = window->RzTVCompList;
        // A node under a folded parent has no rectangle to click on.
        tree->expandAll();
        const QList<QTreeWidgetItem*> found = tree->findItems(AText, Qt::MatchExactly | Qt::MatchRecursive);
        // The text has to be unique in the whole tree, otherwise the click could land on another
        // node. The assertion leaves this helper only; the calling test runs on.
        ASSERT_EQ(found.size(), 1) << AText.toStdString();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found[0]).center());
        ASSERT_EQ(tree->currentItem(), found[0]);
    }
    static void Click(QPushButton* AButton)
    {
        // A disabled button would swallow the click without a sign, and the test would fail later
        // at a less telling place.
        ASSERT_TRUE(AButton->isEnabled()) << AButton->text().toStdString();
        QTest::mouseClick(AButton, Qt::LeftButton);
    }
    // Enabled configuration buttons by caption, in bar order.
    QStringList EnabledConfigButtons() const
    {
        QStringList on;
        for (QPushButton* b : {window->RzbtnAdd, window->RzbtnCopy, window->RzbtnDelete, window->RzbtnMoveUp,
                               window->RzbtnMoveDown, window->RzBtnHideCondition})
            if (b->isEnabled())
                on << b->text();
        return on;
    }
    TCaQDDEConfigList* ConfigsOf(const QString& ASubClass) const
    {
        // The list of the live template, not a copy: what the window adds or deletes can be seen
        // through it. The result is null when the tree has no such subclass.
        return AutoQDDEList->FindConditionList(U("电气"), U("管线"), ASubClass);
    }
    void PickCharact(const QString& AText)
    {
        const QList<QListWidgetItem*> found = window->RzListBoxCharact->findItems(AText, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << AText.toStdString();
        window->RzListBoxCharact->setCurrentItem(found[0]);
    }
    static void DblClickRow(QTableView* AGrid, const QString& AColumn, const QString& AText)
    {
        auto* model = qobject_cast<QSqlQueryModel*>(AGrid->model());
        ASSERT_NE(model, nullptr);
        // Finds the row by field name and value in the model, then clicks its first cell. The
        // plain click before the double click makes the row current, as it would be for a user.
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->record(row).value(AColumn).toString() == AText) {
                AGrid->selectRow(row);
                const QRect rect = AGrid->visualRect(model->index(row, 0));
                QTest::mouseClick(AGrid->viewport(), Qt::LeftButton, {}, rect.center());
                QTest::mouseDClick(AGrid->viewport(), Qt::LeftButton, {}, rect.center());
                return;
            }
        FAIL() << "no row " << AText.toStdString();
    }
    // The setting form's grid: codes, quota rows indented by a space.
    QStringList GridCodes() const
    {
        QStringList codes;
        // The iterator visits a parent before its children, so each bill is followed by its own
        // quotas, for example "030411001", " 2-3", " 2-4".
        for (QTreeWidgetItemIterator it(Form()->zqgCalcQty); *it; ++it)
            codes << ((*it)->parent() ? U(" ") : QString()) + (*it)->text(TfrmSelQDDE::cqcDispCode);
        return codes;
    }
    // A configuration made current in the subclass "配管", shown in the setting form.
    TCaQDDEConfigItem* NewConfig()
    {
        // Opens the window itself, so a test calls either this or Open(). Bills and quotas can be
        // picked right afterwards.
        Open();
        ClickNode(U("配管"));
        QTest::mouseClick(window->RzbtnAdd, Qt::LeftButton);
        TCaQDDEConfigItem* config = window->GetCurConfig();
        EXPECT_NE(config, nullptr);
        EXPECT_EQ(Form()->GetCurConfig(), config);
        // Toggles the selection panel, which is hidden at first; its grids must be visible to take
        // the double clicks of PickBill() and PickQuota().
        Form()->actShowOrHideSelQDDEExecute();
        return config;
    }
    // A double click on the bill of "选择清单", on the quota of "选择定额".
    void PickBill(const QString& ACode)
    {
        // The bill grid lies on this page and can be clicked only while the page is in front.
        Form()->pgcSel->setCurrentWidget(Form()->tsSelQD);
        DblClickRow(Form()->dbgAllQuotaListing, U("No"), ACode);
    }
    void PickQuota(const QString& ACode)
    {
        Form()->pgcSel->setCurrentWidget(Form()->tsSelQuato);
        DblClickRow(Form()->dbgrd1, U("Qno"), ACode);
    }
    // The template file's configurations of a subclass, read again from disk.
    static int ConfigsOnDisk(const QString& AFile, const QString& ASubClass)
    {
        // Reads into a separate object, so the template in use is not touched. Both a failed load
        // and an absent subclass give -1, which keeps them apart from 0, an existing but empty
        // list.
        TCaAutoQDDEList again;
        if (again.LoadFromFile(AFile, BillLib) != 0)
            return -1;
        TCaQDDEConfigList* list = again.FindConditionList(U("电气"), U("管线"), ASubClass);
        return list ? list->Count() : -1;
    }

    testsupport::TTestQDDELibs FLibs;
    std::unique_ptr<TCaAutoQDDEList> FSavedTemplate;
    std::unique_ptr<TfrmZFSetting> window;
    QStringList Asked;
    // Read by the message hook at the time of each question; tests that need a Yes or No set it
    // before the step.
    qint32 Answer = mrOk;
};

// --- The work-method window -------------------------------------------------------------------

TEST_F(ZFSettingTest, CaptionTreeAndTheButtonsOfASubclassWithoutConfigurations)
{
    Open();
    EXPECT_EQ(window->windowTitle(), U("做法配置-[T1]"));
    EXPECT_EQ(window->RzTVCompList->topLevelItemCount(), 1);
    EXPECT_TRUE(EnabledConfigButtons().isEmpty()) << "no subclass is chosen";
    ClickNode(U("管线"));
    EXPECT_TRUE(EnabledConfigButtons().isEmpty()) << "a category is no subclass";
    ClickNode(U("配管"));
    EXPECT_EQ(EnabledConfigButtons(), QStringList{U("新增")});
    EXPECT_EQ(window->zqgCondition->topLevelItemCount(), 0);
    EXPECT_EQ(window->RzListBoxCharact->currentItem()->text(), U("明暗配")) << "the subclass's fixed characteristic";
    ClickNode(U("电缆"));
    // The characteristics offered depend on the subclass: 明暗配 is selected for 配管, while 电缆 has
    // 控制电缆芯数 as its one entry.
    ASSERT_EQ(window->RzListBoxCharact->count(), 1);
    EXPECT_EQ(window->RzListBoxCharact->currentItem()->text(), U("控制电缆芯数"));
    window->grab().save(U("/tmp/h191-zfsetting.png"));
}

TEST_F(ZFSettingTest, NewCopyMoveAndDeleteConfigurationsPickTheRows)
{
    Open();
    ClickNode(U("配管"));
    TCaQDDEConfigList* list = ConfigsOf(U("配管"));
    ASSERT_NE(list, nullptr);
    Click(window->RzbtnAdd);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(window->GetCurConfig(), list->Item(0));
    EXPECT_EQ(EnabledConfigButtons(), (QStringList{U("新增"), U("复制"), U("删除"), U("隐藏编辑")}))
        << "a single configuration moves neither way";
    // The first configuration gets a condition, so copies can be told apart.
    window->pnlRuleBottom->show();
    PickCharact(U("明暗配"));
    window->cbbValue->setEditText(U("暗配"));
    Click(window->btnAdd);
    Click(window->RzbtnCopy);
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(window->GetCurConfig(), list->Item(1)) << "the copy is current";
    EXPECT_EQ(list->Item(1)->GetConditionStr(), list->Item(0)->GetConditionStr());
    Click(window->RzbtnAdd);
    ASSERT_EQ(list->Count(), 3);
    // The third of three configurations is current, so it can move up but not down, and 下移 is
    // absent.
    EXPECT_EQ(EnabledConfigButtons(), (QStringList{U("新增"), U("复制"), U("删除"), U("上移"), U("隐藏编辑")}));
    TCaQDDEConfigItem* third = list->Item(2);
    Click(window->RzbtnMoveUp);
    EXPECT_EQ(list->IndexOf(third), 1);
    EXPECT_EQ(window->zqgCondition->indexOfTopLevelItem(window->zqgCondition->currentItem()), 1);
    Click(window->RzbtnMoveDown);
    EXPECT_EQ(list->IndexOf(third), 2);
    EXPECT_EQ(window->GetCurConfig(), third);

    // Deleting the last picks the new last; deleting a middle one the one that followed; the
    // first, the new first; the only one leaves none.
    struct TCase {
        // The grid row to delete, counted from 1; the list index is one less.
        int Row;
        int CountAfter;
        // The list index expected to be current afterwards, counted from 0, or -1 for none.
        int CurrentAfter;
    };
    // Each case starts from what the one before left. Of three, row 3 goes and index 1 is current;
    // of the two left, row 1 goes and index 0 is current; then the last one goes and nothing is
    // current.
    const TCase cases[] = {{3, 2, 1}, {1, 1, 0}, {1, 0, -1}};
    for (const TCase& c : cases) {
        window->SelectConfigRow(c.Row);
        ASSERT_EQ(window->GetCurConfig(), list->Item(c.Row - 1));
        Click(window->RzbtnDelete);
        EXPECT_EQ(list->Count(), c.CountAfter) << c.Row;
        // With no current configuration IndexOf() is asked for a null pointer and has to answer
        // -1.
        EXPECT_EQ(list->IndexOf(window->GetCurConfig()), c.CurrentAfter) << c.Row;
        EXPECT_EQ(window->zqgCondition->topLevelItemCount(), c.CountAfter);
    }
    EXPECT_EQ(window->GetCurConfig(), nullptr);
    EXPECT_EQ(Form()->GetCurConfig(), nullptr) << "the setting form shows nothing";
    EXPECT_EQ(EnabledConfigButtons(), QStringList{U("新增")});
}

TEST_F(ZFSettingTest, MiddleConfigurationDeletedPicksTheOneThatFollowed)
{
    Open();
    ClickNode(U("配管"));
    TCaQDDEConfigList* list = ConfigsOf(U("配管"));
    for (int i = 0; i < 3; ++i)
        Click(window->RzbtnAdd);
    // Kept as a pointer, because the index of this configuration changes from 2 to 1 when the
    // middle one is deleted.
    TCaQDDEConfigItem* third = list->Item(2);
    window->SelectConfigRow(2);
    Click(window->RzbtnDelete);
    EXPECT_EQ(window->GetCurConfig(), third);
}

TEST_F(ZFSettingTest, ConditionsReplaceEachOtherAndRangesAreChecked)
{
    TCaQDDEConfigItem* config = NewConfig();
    ASSERT_NE(config, nullptr);
    window->pnlRuleBottom->show();
    PickCharact(U("明暗配"));
    TCaQDDEConditionList* conditions = config->GetConditionList();

    window->pgcCondition->setCurrentWidget(window->tsEqual);
    window->cbbValue->setEditText(QString());
    Click(window->btnAdd);
    EXPECT_EQ(conditions->Count(), 0) << "an empty value adds nothing";
    window->cbbValue->setEditText(U("暗配"));
    Click(window->btnAdd);
    ASSERT_EQ(conditions->Count(), 1);
    // The same characteristic again with another operator and value: the condition 暗配 is replaced,
    // not joined by a second one.
    window->cbbCode->setCurrentText(U("≠"));
    window->cbbValue->setEditText(U("明配"));
    Click(window->btnAdd);
    ASSERT_EQ(conditions->Count(), 1) << "one condition per characteristic";
    EXPECT_EQ(conditions->Item(0)->GetEqualOper(), U("≠"));
    EXPECT_EQ(conditions->Item(0)->GetEqualValue(), U("明配"));
    EXPECT_EQ(window->RzListBoxValueStr->count(), 1);

    // The range page: accepted inputs replace the condition, refused ones leave it as it was.
    window->pgcCondition->setCurrentWidget(window->tsRange);
    // The first three fields are typed into the range page, the Want fields are what the condition
    // must hold afterwards, whether the input was accepted or refused.
    struct TCase {
        const char* Down;
        const char* Up;
        const char* OperUp;
        const char* WantDown;
        const char* WantOperUp;
        const char* WantUp;
    };
    // The order matters: the first case sets "≤ 100", the three refused ones must leave just that,
    // and the last replaces it by 5 and "< 20".
    const TCase cases[] = {
        {"", "100", "≤", "", "≤", "100"},  // an upper bound alone
        {"50", "20", "<", "", "≤", "100"}, // lower above upper: refused
        {"x", "", "<", "", "≤", "100"},    // no number: refused
        {"", "", "<", "", "≤", "100"},     // nothing typed
        {"5", "20", "<", "5", "<", "20"},
    };
    for (const TCase& c : cases) {
        window->cbbRangeDownValue->setEditText(U(c.Down));
        window->cbbRangeUpValue->setEditText(U(c.Up));
        window->cbbRangeUp->setCurrentText(U(c.OperUp));
        Click(window->btnAdd);
        ASSERT_EQ(conditions->Count(), 1);
        TCaQDDECondition* condition = conditions->Item(0);
        // The condition still held "≠ 明配" before the first case. A range and an equality exclude
        // each other, so the accepted range has to empty both equality fields.
        EXPECT_EQ(condition->GetEqualOper(), QString()) << "the range cleared the equality";
        EXPECT_EQ(condition->GetEqualValue(), QString());
        EXPECT_EQ(condition->GetRangeDown(), U(c.WantDown)) << c.Down << "/" << c.Up;
        EXPECT_EQ(condition->GetRangeOperUp(), U(c.WantOperUp)) << c.Down << "/" << c.Up;
        EXPECT_EQ(condition->GetRangeUp(), U(c.WantUp)) << c.Down << "/" << c.Up;
    }
    EXPECT_TRUE(Asked.isEmpty()) << "refusals say nothing";
    EXPECT_EQ(window->zqgCondition->topLevelItem(0)->text(1), config->GetConditionStr());

    // The condition chosen in the list is removed.
    window->RzListBoxValueStr->setCurrentRow(0);
    ASSERT_EQ(window->GetCurCondition(), conditions->Item(0));
    Click(window->btnDelete);
    EXPECT_EQ(conditions->Count(), 0);
    EXPECT_EQ(window->RzListBoxValueStr->count(), 0);
}

TEST_F(ZFSettingTest, DoubleClickOnlyOnARowShowsTheConditionPanel)
{
    Open();
    ClickNode(U("配管"));
    Click(window->RzbtnAdd);
    QTreeWidget* grid = window->zqgCondition;
    // A point in the middle of the grid, 5 pixels above its lower edge. With a single row it lies
    // on empty ground, which the assertion makes sure of.
    const QPoint below(grid->viewport()->width() / 2, grid->viewport()->height() - 5);
    ASSERT_EQ(grid->itemAt(below), nullptr);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, below);
    EXPECT_FALSE(window->pnlRuleBottom->isVisible());
    const QPoint onRow = grid->visualItemRect(grid->topLevelItem(0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, onRow);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, onRow);
    EXPECT_TRUE(window->pnlRuleBottom->isVisible());
    Click(window->RzBtnHideCondition);
    EXPECT_FALSE(window->pnlRuleBottom->isVisible());
}

TEST_F(ZFSettingTest, PastingOverConfigurationsAsksFirst)
{
    Open();
    ClickNode(U("配管"));
    Click(window->RzbtnAdd);
    Click(window->RzbtnAdd);
    // Called directly, as it decides which menu entries are visible; the menu itself need not
    // open.
    window->PopupMenu1Popup();
    EXPECT_TRUE(window->N1Copy->isVisible());
    EXPECT_FALSE(window->N2Paste->isVisible()) << "nothing copied yet";
    window->N1Copy->trigger();
    ASSERT_EQ(window->GetBackupConfigList()->Count(), 2);

    ClickNode(U("电缆"));
    TCaQDDEConfigList* cable = ConfigsOf(U("电缆"));
    window->PopupMenu1Popup();
    EXPECT_TRUE(window->N2Paste->isVisible());
    window->N2Paste->trigger();
    EXPECT_TRUE(Asked.isEmpty()) << "an empty list takes the copies at once";
    EXPECT_EQ(cable->Count(), 2);

    // Leaves one configuration against two in the buffer. The count then tells a paste (2) from a
    // refusal (1).
    Click(window->RzbtnDelete);
    ASSERT_EQ(cable->Count(), 1);
    Answer = mrNo;
    window->N2Paste->trigger();
    EXPECT_EQ(Asked, QStringList{U("将会覆盖，是否粘贴？")});
    EXPECT_EQ(cable->Count(), 1) << "No keeps them";
    Answer = mrYes;
    window->N2Paste->trigger();
    // Two and not three: a confirmed paste replaces the configuration that was there instead of
    // adding to it.
    EXPECT_EQ(cable->Count(), 2);
    EXPECT_EQ(window->GetBackupConfigList()->Count(), 2) << "the buffer keeps its content";
}

TEST_F(ZFSettingTest, ClosingWritesTheTemplateInUseBack)
{
    NewConfig();
    // The new configuration exists in memory so far; the file changes only when the window is
    // closed.
    EXPECT_EQ(ConfigsOnDisk(TemplateFile(U("T1")), U("配管")), 0);
    window->close();
    EXPECT_EQ(ConfigsOnDisk(TemplateFile(U("T1")), U("配管")), 1);
}

// --- The setting form -----------------------------------------------------------------------

TEST_F(ZFSettingTest, BillsAndQuotasAddedOnceEachByDoubleClicks)
{
    TCaQDDEConfigItem* config = NewConfig();
    TfrmSettingQDDE* form = Form();
    EXPECT_TRUE(form->pgcSel->isVisible());
    EXPECT_EQ(form->RzBtnpgcSel->text(), U("隐藏清单定额"));
    PickBill(U("030411001"));
    ASSERT_EQ(config->Count(), 1);
    TCaQDDEListing* bill = config->Item(0);
    EXPECT_EQ(bill->GetDispCode(), U("030411001"));
    EXPECT_EQ(bill->GetName(), U("配管"));
    EXPECT_EQ(bill->GetUnits(), U("m"));
    EXPECT_EQ(bill->GetAdjCoefExpr(), U("1"));
    EXPECT_EQ(bill->GetSumCode(), U("工程量"));
    EXPECT_EQ(form->GetCurListing(), bill);
    // The same bill a second time brings one message and leaves the configuration with its single
    // entry.
    PickBill(U("030411001"));
    EXPECT_EQ(Asked, QStringList{U("存在重复的清单")});
    EXPECT_EQ(config->Count(), 1);

    // Emptied so that the next comparison sees just the message of the quota, not that of the bill
    // before it.
    Asked.clear();
    PickQuota(U("2-3"));
    PickQuota(U("2-4"));
    PickQuota(U("2-4"));
    EXPECT_EQ(Asked, QStringList{U("存在重复的定额")});
    EXPECT_EQ(GridCodes(), (QStringList{U("030411001"), U(" 2-3"), U(" 2-4")}));
    EXPECT_EQ(bill->Item(1)->GetName(), U("穿线"));
    EXPECT_EQ(form->zqgCalcQty->currentItem()->text(TfrmSelQDDE::cqcDispCode), U("2-4"));
    form->grab().save(U("/tmp/h191-settingqdde.png"));
    // The second call hides the panel again. The button's caption names what the next click would
    // do, so it changes with the panel.
    form->actShowOrHideSelQDDEExecute();
    EXPECT_FALSE(form->pgcSel->isVisible());
    EXPECT_EQ(form->RzBtnpgcSel->text(), U("选择清单定额"));
}

TEST_F(ZFSettingTest, DeletingEntriesFollowsTheRowsAndTheLastBillLeavesNone)
{
    TCaQDDEConfigItem* config = NewConfig();
    TfrmSettingQDDE* form = Form();
    PickBill(U("030411001"));
    PickQuota(U("2-3"));
    PickBill(U("030412001"));
    ASSERT_EQ(GridCodes(), (QStringList{U("030411001"), U(" 2-3"), U("030412001")}));

    // The quota row: the row above becomes current.
    form->SelectEntry(config->Item(0)->Item(0));
    EXPECT_TRUE(form->btnDeleteQDDE->isEnabled());
    QTest::mouseClick(form->btnDeleteQDDE, Qt::LeftButton);
    EXPECT_EQ(GridCodes(), (QStringList{U("030411001"), U("030412001")}));
    EXPECT_EQ(config->Item(0)->Count(), 0);
    EXPECT_EQ(form->GetCurListing(), config->Item(0));
    // The second bill: the first stays current.
    form->SelectEntry(config->Item(1));
    QTest::mouseClick(form->btnDeleteQDDE, Qt::LeftButton);
    EXPECT_EQ(GridCodes(), QStringList{U("030411001")});
    EXPECT_EQ(form->GetCurListing(), config->Item(0));
    // The last bill: nothing is current, and a quota has no bill to go to.
    QTest::mouseClick(form->btnDeleteQDDE, Qt::LeftButton);
    // The first bill was already current after the deletion before, so the button acted on it
    // without a new selection.
    EXPECT_EQ(config->Count(), 0);
    EXPECT_TRUE(GridCodes().isEmpty());
    EXPECT_EQ(form->GetCurListing(), nullptr);
    EXPECT_EQ(form->GetLastListing(), nullptr) << "a deleted bill is not remembered";
    EXPECT_FALSE(form->btnDeleteQDDE->isEnabled());
    // A quota needs a bill to hang on; with none current or remembered, the double click adds
    // nothing.
    PickQuota(U("2-3"));
    EXPECT_EQ(config->Count(), 0);
    EXPECT_TRUE(GridCodes().isEmpty());
}

TEST_F(ZFSettingTest, CoefficientOfABillReachesItsQuotasNotTheReverse)
{
    TCaQDDEConfigItem* config = NewConfig();
    TfrmSettingQDDE* form = Form();
    PickBill(U("030411001"));
    PickQuota(U("2-3"));
    PickQuota(U("2-4"));
    TCaQDDEListing* bill = config->Item(0);
    QTreeWidget* grid = form->zqgCalcQty;

    // Changing the text of the tree item stands for an edit in the cell. The form may react only
    // once the event loop runs, so the test waits, and it waits for the last quota, which shows
    // that the value reached all entries.
    grid->topLevelItem(0)->setText(TfrmSelQDDE::cqcAdjCoefExpr, U("1.2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bill->Item(1)->GetAdjCoefExpr() == U("1.2"); }));
    EXPECT_EQ(bill->GetAdjCoefExpr(), U("1.2"));
    EXPECT_EQ(bill->Item(0)->GetAdjCoefExpr(), U("1.2"));
    EXPECT_EQ(grid->topLevelItem(0)->child(1)->text(TfrmSelQDDE::cqcAdjCoefExpr), U("1.2"));

    grid->topLevelItem(0)->child(0)->setText(TfrmSelQDDE::cqcAdjCoefExpr, U("2"));
    // The other direction: the first quota becomes 2, while the bill and the second quota keep
    // 1.2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bill->Item(0)->GetAdjCoefExpr() == U("2"); }));
    EXPECT_EQ(bill->GetAdjCoefExpr(), U("1.2"));
    EXPECT_EQ(bill->Item(1)->GetAdjCoefExpr(), U("1.2"));

    grid->topLevelItem(0)->child(1)->setText(TfrmSelQDDE::cqcSumCode, U("长度"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bill->Item(1)->GetSumCode() == U("长度"); }));
}

TEST_F(ZFSettingTest, CodeEditsAreCheckedAgainstTheConfigurationAndTheLibrary)
{
    TCaQDDEConfigItem* config = NewConfig();
    TfrmSettingQDDE* form = Form();
    PickBill(U("030411001"));
    PickQuota(U("2-3"));
    TCaQDDEListing* bill = config->Item(0);
    QTreeWidget* grid = form->zqgCalcQty;

    struct TCase {
        const char* Code;
        // Null when the edit must pass without a message.
        const char* Message;
        // The code the bill must hold after the step: the old one after a refusal, the new one
        // after an accepted edit.
        const char* WantCode;
        const char* WantName;
    };
    // The cases run on the same bill. The unknown code leaves 030411001; the next one, with its
    // blanks cut off, changes code and name together; the third finds its own code and must not be
    // reported as a duplicate.
    const TCase bills[] = {
        {"030499999", "修改的清单编号不存在当前定位章节,请重试!", "030411001", "配管"},
        {" 030412001 ", nullptr, "030412001", "普通灯具"},
        {"030412001", nullptr, "030412001", "普通灯具"}, // its own code again: no change
    };
    for (const TCase& c : bills) {
        Asked.clear();
        grid->topLevelItem(0)->setText(TfrmSelQDDE::cqcDispCode, U(c.Code));
        // A fixed wait instead of a condition, since a refused edit ends with the old code and
        // gives nothing to wait for.
        QTest::qWait(20);
        EXPECT_EQ(Asked, c.Message ? QStringList{U(c.Message)} : QStringList()) << c.Code;
        EXPECT_EQ(bill->GetDispCode(), U(c.WantCode)) << c.Code;
        EXPECT_EQ(bill->GetName(), U(c.WantName)) << c.Code;
        EXPECT_EQ(grid->topLevelItem(0)->text(TfrmSelQDDE::cqcDispCode), U(c.WantCode)) << "the grid shows the item";
    }
    // A second bill cannot take the first's code.
    PickBill(U("030411001"));
    // 030411001 can be added again because the first bill now carries 030412001.
    ASSERT_EQ(config->Count(), 2);
    Asked.clear();
    // CheckCodeEdit() is called directly here: -1 means refused, 0 accepted. The first bill holds
    // 030412001, so the second may not take it.
    EXPECT_EQ(form->CheckCodeEdit(config->Item(1), U("030412001")), -1);
    EXPECT_EQ(Asked, QStringList{U("已经存在相同编号清单,无法修改!")});

    // Quotas: the same checks against the bill's quotas and the quota search.
    Asked.clear();
    TCaQDDEQuota* quota = bill->Item(0);
    EXPECT_EQ(form->CheckCodeEdit(quota, U("9-99")), -1);
    EXPECT_EQ(Asked, QStringList{U("修改的定额编号不存在当前定位章节,请重试!")});
    // Accepted, as 2-4 is in the quota library and the bill has no such quota yet; the name
    // follows the code.
    EXPECT_EQ(form->CheckCodeEdit(quota, U("2-4")), 0);
    EXPECT_EQ(quota->GetName(), U("穿线"));
    Asked.clear();
    form->pgcSel->setCurrentWidget(form->tsSelQuato);
    // The bill added last is current, so the first one is selected again; the next quota would
    // otherwise go to the second bill.
    form->SelectEntry(bill);
    PickQuota(U("2-3"));
    ASSERT_EQ(bill->Count(), 2);
    // The first quota was changed to 2-4 above, so the newly added 2-3 cannot take that code.
    EXPECT_EQ(form->CheckCodeEdit(bill->Item(1), U("2-4")), -1);
    EXPECT_EQ(Asked, QStringList{U("已经存在相同编号定额,无法修改!")});
}

// --- The template file dialog ---------------------------------------------------------------

class QDDEFileOperTest : public ZFSettingTest {
protected:
    // Runs the dialog in the mode with the typed name; answers whether it closed with OK.
    bool Run(const QString& AMode, const QString& AName, TfrmQDDEFileOper** AShown = nullptr)
    {
        // Each run gets a new dialog, which replaces the one before. The last one stays in
        // FDialog, so a test can still ask it for the used name or its visibility.
        FDialog = std::make_unique<TfrmQDDEFileOper>();
        FDialog->InitData(AMode, BillLib);
        // Shown without its own event loop, so the click below returns here and the result can be
        // read at once.
        FDialog->show();
        if (AShown)
            *AShown = FDialog.get();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(FDialog.get()));
        FDialog->edtName->setText(AName);
        QTest::mouseClick(FDialog->btnAction, Qt::LeftButton);
        // A refused name leaves the dialog open with its initial result, so both parts have to
        // agree for a true answer.
        return FDialog->result() == QDialog::Accepted && !FDialog->isVisible();
    }
    std::unique_ptr<TfrmQDDEFileOper> FDialog;
};

TEST_F(QDDEFileOperTest, ListsOnlyTemplateFiles)
{
    QFile junk(TemplateFile(U("junk")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a template");
    junk.close();
    // The file is called T2.v1.xml but is listed as T2: the shown name ends at the first dot. The
    // junk file has the right extension and is still left out, so the content is checked too.
    ASSERT_EQ(AutoQDDEList->SaveToFile(TemplateFile(U("T2.v1")), BillLib), 0);
    TfrmQDDEFileOper dialog;
    dialog.InitData(U("调用"), BillLib);
    EXPECT_EQ(dialog.FileNames(), (QStringList{U("T1"), U("T2")}));
    EXPECT_EQ(dialog.windowTitle(), U("调用"));
    EXPECT_EQ(dialog.btnAction->text(), U("调用"));
    dialog.lstFileName->setCurrentRow(1);
    EXPECT_EQ(dialog.edtName->text(), U("T2"));
    dialog.grab().save(U("/tmp/h191-fileoper.png"));
}

TEST_F(QDDEFileOperTest, NewOverAnExistingNameAsksAndKeepsTheTreeWithoutConfigurations)
{
    (void)ConfigsOf(U("配管"))->Add(new TCaQDDEConfigItem);
    // T2 gets one configuration on disk, so that the count tells an untouched file (1) from one
    // written anew (0).
    ASSERT_EQ(AutoQDDEList->SaveToFile(TemplateFile(U("T2")), BillLib), 0);
    Answer = mrNo;
    EXPECT_FALSE(Run(U("新建"), U("t2")));
    EXPECT_EQ(Asked, QStringList{U("文件名已存在，是否覆盖？")}) << "names compare without case";
    EXPECT_EQ(ConfigsOnDisk(TemplateFile(U("T2")), U("配管")), 1) << "No leaves the file";
    EXPECT_EQ(FDialog->GetUsedName(), QString());

    Asked.clear();
    Answer = mrYes;
    // The blanks around the name are cut off, so this meets the existing T2 and the question is
    // answered with Yes.
    EXPECT_TRUE(Run(U("新建"), U(" T2 ")));
    EXPECT_EQ(ConfigsOnDisk(TemplateFile(U("T2")), U("配管")), 0) << "the same tree, no configurations";
    EXPECT_EQ(ConfigsOnDisk(TemplateFile(U("T2")), U("电缆")), 0);
    EXPECT_EQ(FDialog->GetUsedName(), U("T2"));
    // A new template becomes the one in use at once, unlike a copy made with 另存为.
    EXPECT_EQ(AutoQDDEList->GetFileName(), U("T2"));

    Asked.clear();
    EXPECT_TRUE(Run(U("新建"), U("T3")));
    EXPECT_TRUE(Asked.isEmpty()) << "a new name is not asked about";
    EXPECT_TRUE(QFile::exists(TemplateFile(U("T3"))));
}

TEST_F(QDDEFileOperTest, OpenOfAnotherLibrarysFileChangesNothing)
{
    TCaAutoQDDEList other;
    QDomDocument doc;
    ASSERT_TRUE(bool(doc.setContent(U("<AutoQDDEList><Spec CODE=\"给排水\"/></AutoQDDEList>"))));
    ASSERT_EQ(other.ReadFromXMLNode(doc.documentElement()), 0);
    // Saved under another library's name, which is the reason for the refusal; the same tree is
    // saved below under BillLib and opens.
    ASSERT_EQ(other.SaveToFile(TemplateFile(U("Other")), U("2008版清单")), 0);
    EXPECT_FALSE(Run(U("调用"), U("Other")));
    EXPECT_EQ(Asked.size(), 1) << "the template tells of the other library";
    EXPECT_EQ(AutoQDDEList->GetFileName(), U("T1"));
    EXPECT_NE(ConfigsOf(U("配管")), nullptr) << "the tree in use stays";
    EXPECT_TRUE(FDialog->isVisible());

    ASSERT_EQ(other.SaveToFile(TemplateFile(U("Mine")), BillLib), 0);
    EXPECT_TRUE(Run(U("调用"), U("Mine")));
    EXPECT_EQ(AutoQDDEList->GetFileName(), U("Mine"));
    // The loaded tree has the speciality 给排水 alone, so the old path finds nothing: the template in
    // use was really exchanged.
    EXPECT_EQ(ConfigsOf(U("配管")), nullptr);
}

TEST_F(QDDEFileOperTest, NamesThatAreNoPlainFileNameAreRefused)
{
    // The place where "../x" would end up if the name were simply appended to the template folder.
    // The last checks make sure that no file appears there.
    const QString outside = QFileInfo(TCaAutoQDDEList::TemplatePath() + U("../x.xml")).absoluteFilePath();
    for (const QString& mode : {U("新建"), U("另存为"), U("调用")}) {
        for (const QString& name : {U("../x"), U("a/b"), U("..")}) {
            Asked.clear();
            EXPECT_FALSE(Run(mode, name)) << mode.toStdString() << " " << name.toStdString();
            EXPECT_EQ(Asked.size(), 1) << "the user is told";
        }
        Asked.clear();
        // A name of blanks is treated as empty: the dialog stays open and, in contrast to the
        // names above, shows no message.
        EXPECT_FALSE(Run(mode, U("   ")));
        EXPECT_TRUE(Asked.isEmpty()) << "an empty name does nothing";
    }
    EXPECT_FALSE(QFile::exists(outside));
    EXPECT_EQ(AutoQDDEList->GetFileName(), U("T1"));
}

TEST_F(QDDEFileOperTest, SaveAsWritesACopyAndKeepsTheNameInUse)
{
    (void)ConfigsOf(U("配管"))->Add(new TCaQDDEConfigItem);
    EXPECT_TRUE(Run(U("另存为"), U("Copy")));
    EXPECT_EQ(ConfigsOnDisk(TemplateFile(U("Copy")), U("配管")), 1);
    // The copy is written, but the window goes on working on T1.
    EXPECT_EQ(AutoQDDEList->GetFileName(), U("T1"));
    Answer = mrNo;
    // COPY meets the file Copy, since existing names are compared without regard to case here as
    // well.
    EXPECT_FALSE(Run(U("另存为"), U("COPY")));
    EXPECT_EQ(Asked, QStringList{U("文件名已存在，是否覆盖？")});
}

TEST_F(ZFSettingTest, NewTemplateFromTheWindowRenamesTheProjectsTemplate)
{
    // Leaves a configuration in T1 that is not on disk yet; the check near the end relies on it.
    NewConfig();
    // Cleared so that the dirty flag found afterwards can come only from the new template name.
    FPrj->SetDirty(false);
    // The file dialog, once it is up, gets a name and its action button.
    QString title;
    QTimer answer;
    // The button click below blocks while the file dialog is open, so a timer started beforehand
    // looks for it every 20 ms and fills it in from inside its event loop.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<TfrmQDDEFileOper*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the dialog is worked, so that the timer cannot enter this code a second
        // time.
        answer.stop();
        title = dialog->windowTitle();
        dialog->edtName->setText(U("Fresh"));
        QTest::mouseClick(dialog->btnAction, Qt::LeftButton);
        // If the name was refused, the dialog would stay open and the test would hang; closing it
        // lets the checks below report the failure.
        if (dialog->isVisible())
            dialog->reject();
    });
    answer.start(20);
    QTest::mouseClick(window->rzbtnNew, Qt::LeftButton);
    EXPECT_EQ(title, U("新建"));
    EXPECT_EQ(FPrj->GetAutoQDDEFileName(), U("Fresh"));
    EXPECT_TRUE(FPrj->GetDirty());
    EXPECT_EQ(window->windowTitle(), U("做法配置-[Fresh]"));
    EXPECT_EQ(ConfigsOnDisk(TemplateFile(U("T1")), U("配管")), 1) << "the old template was saved first";
    EXPECT_EQ(ConfigsOnDisk(TemplateFile(U("Fresh")), U("配管")), 0);
    // The tree was shown anew for Fresh, so neither a configuration row nor a current
    // configuration of T1 may be left.
    EXPECT_EQ(window->zqgCondition->topLevelItemCount(), 0);
    EXPECT_EQ(window->GetCurConfig(), nullptr);
}

} // namespace
