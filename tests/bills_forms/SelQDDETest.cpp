// The bill/quota selection workbench on real libraries and a real project, worked as a user
// works it: boxes chosen by keys, questions answered by the test, the model checked after.
#include "../quantities/SummaryTreeTestSupport.h"
#include "BusiModel/bills/unCaAutoQDDEList.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/quantities/unCaGuidItem.h"
#include "BusiModel/quantities/unCaSysCompSummary.h"
#include "BusiModel/foundation/unCaPrjSetting.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaDocument.h"
#include "Forms/bills/unFrmSelQDDE.h"
#include "Forms/bills/unFrameSearch.h"
#include "TestQDDELibs.h"
#include "TestSupport.h"
#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStandardItemModel>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

using namespace summarytreetest;

namespace {

// SetUp makes libraries under these three names, and the window's boxes list them by the same
// text. Some case tables spell the names out as literals, for example in
// BrokenLibrariesAreReportedAndTheOldConnectionKept, so a changed constant has to be changed there
// too.
const QString QuotaA = QStringLiteral("福建版安装2017定额库");
const QString QuotaB = QStringLiteral("海南2017安装定额");
const QString BillLib = QStringLiteral("2013版建设工程工程量清单");

// A subclass instance, as the template window is one.
class TTemplateSelQDDE : public TfrmSelQDDE {
public:
    using TfrmSelQDDE::TfrmSelQDDE;
};

// Bill 030411001001 with one work content, two guide specialities and, in the quota
// library, two guide quotas under that work content and one under another.
QStringList GuideBillRows()
{
    // W1 ties the rows together: ListWork gives it to the bill, WorkContent names it, and the
    // quota rows of GuideQuotaRows carry it in their last column. The two ListGuide rows go in as
    // 安装, then 土建, the reverse of the box order that GuideSpecialitiesAreAskedOncePerBill expects
    // of the tabs.
    return {QStringLiteral("insert into \"ListType\" values ('03', '安装')"),
            QStringLiteral("insert into \"Listing\" values ('030411001001', '配管', 'm', '0304', 'PG')"),
            QStringLiteral("insert into \"ListWork\" values ('030411001001', 'W1', 1)"),
            QStringLiteral("insert into \"WorkContent\" values ('W1', '配管敷设')"),
            QStringLiteral("insert into \"ListGuide\" values ('030411001001', '安装')"),
            QStringLiteral("insert into \"ListGuide\" values ('030411001001', '土建')")};
}
// Returns insert statements only; MakeQuotaLib is given them to fill a library. The quota table
// and the table linking bills to quotas are parameters, while "Section" is fixed.
QStringList GuideQuotaRows(const QString& ATable, const QString& ALink)
{
    QStringList rows;
    // Tests rely on single values here: CX is found as the spelling of 2-4, 02 is the chapter
    // shared by 2-3 and 2-4, and 12-1 contains the text "2-" although it belongs to another work
    // content. Changing a row or adding one alters the counts expected in the guide and browser
    // tests.
    for (const char* row : {"'1-1', '挖沟', 'm3', '1', 'WG', '01', 'W0'", "'2-3', '配管DN20', 'm', '2', 'PGDN', '02', 'W1'",
                            "'2-4', '穿线', 'm', '3', 'CX', '02', 'W1'", "'12-1', '灯具', '套', '4', 'DJ', '12', 'W2'"})
        rows << QStringLiteral("insert into \"%1\" values (%2)").arg(ATable, QString::fromUtf8(row));
    for (const char* row : {"'02', '配管'", "'01', '土方'", "'12', '照明'"})
        rows << QStringLiteral("insert into \"Section\" values (%1)").arg(QString::fromUtf8(row));
    // Three quotas are linked to the bill but only two through W1, so a guide list that ignored
    // the work content would show three rows instead of two.
    for (const char* row : {"'030411001001', '2-3', 'W1'", "'030411001001', '2-4', 'W1'", "'030411001001', '12-1', 'W2'"})
        rows << QStringLiteral("insert into \"%1\" values (%2)").arg(ALink, QString::fromUtf8(row));
    return rows;
}

// Fixture for the workbench tests. SetUp builds the libraries on disk and points the project at
// two of them, Open makes the window, and messages raised on the way land in Asked and are
// answered with Answer. A test therefore sets the project up first, calls Open, and then compares
// the widgets, the model and Asked.
class SelQDDETest : public SummaryTreeTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because FPrj, used further down, comes from it.
        SummaryTreeTest::SetUp();
        FLibs.MakeListLib(BillLib, GuideBillRows());
        // The one "AutoAdjust" row is what makes this library count as having adjustment data in
        // ShowingChecksTheAdjustmentRowsOfTheLibrary. QuotaB gets no rows at all and serves as the
        // opposite case.
        FLibs.MakeQuotaLib(QuotaA, QStringLiteral("AZ17"), GuideQuotaRows(QStringLiteral("Quota"), QStringLiteral("List13Quota")) +
                                                          QStringList{QStringLiteral("insert into \"AutoAdjust\" (\"QNO\") values ('2-3')")});
        FLibs.MakeQuotaLib(QuotaB, QStringLiteral("HN17"));
        // The last argument, false, keeps this library and the next one out of the quota box,
        // which lists just QuotaA and QuotaB. Both can still be opened when the project names
        // them.
        FLibs.MakeQuotaLib(QStringLiteral("福建版安装2002定额库"), QStringLiteral("FJ02"),
                           {QStringLiteral("insert into \"AutoConver\" (\"QuatoDef\") values ('1-1')")}, false);
        FLibs.MakeQuotaLib(QStringLiteral("没有配置的库"), QStringLiteral("X"), {}, false);
        FPrj->SetListLib(BillLib);
        FPrj->SetResvLenLib(QuotaA);
        // Messages are answered here instead of by a person, so a test can run through a question.
        // The hook reads Answer at the moment of the question, so a test may change it between two
        // steps. It captures this and must be removed before the fixture goes.
        SetMessageDlgHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
            Asked << AText;
            return Answer;
        });
    }
    void TearDown() override
    {
        // The window goes first, while the message hook, the current library names and the project
        // it was bound to are all still in place.
        form.reset();
        SetMessageDlgHook({});
        // The current library names are globals that outlive the window, so they are emptied here
        // to keep one test's libraries from reaching the next.
        ClearCurLibNames();
        SummaryTreeTest::TearDown();
    }
    // The window made, connected and bound as the main window does on opening a project.
    TfrmSelQDDE* Open(bool AShow = true)
    {
        // Calling Open again replaces the window: the new one is constructed first and then the
        // old one is destroyed by the assignment. Pointers to widgets or rows of the earlier
        // window are dead after that. The returned pointer does not pass on ownership.
        form = std::make_unique<TfrmSelQDDE>();
        form->resize(1000, 640);
        // Showing comes before binding, so a plain Open returns with the summaries loaded. With
        // false the window is bound while hidden and loads nothing until it is shown, which
        // HiddenWindowLoadsSummariesOnlyOnceShown depends on.
        if (AShow) {
            form->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        }
        form->InitDBConnect(FPrj.get());
        form->InitData(nullptr, FPrj.get());
        return form.get();
    }
    QStringList BoxItems(QComboBox* ABox) const
    {
        QStringList items;
        for (int i = 0; i < ABox->count(); ++i)
            items << ABox->itemText(i);
        return items;
    }
    // The names of the summary rows of the tree, in order.
    QStringList LeafNames() const
    {
        // A summary row is recognised by having no children, and the iterator walks the tree depth
        // first, so the names come in display order. A group row without children would be taken
        // for a summary.
        QStringList rows;
        for (QTreeWidgetItemIterator it(form->zqgCompSummary); *it; ++it)
            if ((*it)->childCount() == 0)
                rows << (*it)->text(0);
        return rows;
    }
    // Finds the first row whose first column equals the name exactly, group rows included. The
    // result is nullptr when there is none, so check it before asking the tree for its rectangle.
    QTreeWidgetItem* TreeRow(const QString& AName) const
    {
        for (QTreeWidgetItemIterator it(form->zqgCompSummary); *it; ++it)
            if ((*it)->text(0) == AName)
                return *it;
        return nullptr;
    }
    // The project gets its settings file.
    void WithSettings()
    {
        // The empty file is written before the project is asked for its settings, and the last
        // line checks that they are there. That ASSERT leaves only this helper when it fails; the
        // calling test runs on.
        testsupport::WriteFileBytes(FDir.path() + U("/工程设置.ini"), QByteArray());
        FPrj->SetSaveDirName(U("备份"));
        ASSERT_NE(FPrj->GetPrjSetting(), nullptr);
    }
    QStringList TreeTexts() const
    {
        QStringList rows;
        for (QTreeWidgetItemIterator it(form->zqgCompSummary); *it; ++it)
            rows << (*it)->text(0) + U("|") + (*it)->text(1);
        return rows;
    }
    // Counts through three levels: the summaries, the line lists of each summary, and the quota
    // lines in each list. With one bill of two quotas and another of one, the result is 2 + 1 = 3.
    // Summaries that are not current in the window are counted too.
    int QuotaLines() const
    {
        int count = 0;
        for (int i = 0; i < Summaries()->Count(); ++i) {
            TCaCompQtyStatList* lines = Summaries()->GetSummary(i)->GetCompQtyStatList();
            for (int j = 0; j < lines->Count(); ++j)
                count += lines->GetStat(j)->Count();
        }
        return count;
    }
    // Chooses the next item of a library box by key, as a user does.
    static void ChooseNext(QComboBox* ABox)
    {
        // A key press on the closed box counts as a choice by the user and so emits activated,
        // which setCurrentIndex would not do. It goes down, or up from the last item: with two
        // items, index 0 moves to 1 and index 1 back to 0. A box with a single item stays where it
        // is.
        ABox->setFocus();
        QTest::keyClick(ABox, ABox->currentIndex() + 1 < ABox->count() ? Qt::Key_Down : Qt::Key_Up);
    }
    // The window is rendered and the image checked on each run, but a file is written only if
    // CA_SCREENSHOT_DIR is set. The folder must exist, or the save fails the test.
    void Save(const QString& AName)
    {
        const QString dir = QString::fromLocal8Bit(qgetenv("CA_SCREENSHOT_DIR"));
        const QImage shot = form->grab().toImage();
        EXPECT_FALSE(shot.isNull());
        if (!dir.isEmpty()) {
            EXPECT_TRUE(shot.save(dir + QLatin1Char('/') + AName));
        }
    }

    testsupport::TTestQDDELibs FLibs;
    std::unique_ptr<TfrmSelQDDE> form;
    // Texts of the messages raised so far, in order. They pile up over the whole test, so clear
    // the list before a step whose messages are to be compared exactly.
    QStringList Asked;
    // The button reported for the next messages. It stays in force until a test changes it, so a
    // test that has set mrCancel must set mrOk again before it wants a question accepted.
    qint32 Answer = mrOk;
};

TEST_F(SelQDDETest, LibraryBoxesListConfiguredFoldersAndConnectBothDatabases)
{
    Open();
    EXPECT_EQ(BoxItems(form->cmbSpec), QStringList{BillLib});
    QStringList quotas = BoxItems(form->cbbQuato);
    // Both lists are sorted because the test does not fix the order in which the box lists the
    // folders.
    quotas.sort();
    QStringList expected{QuotaA, QuotaB};
    expected.sort();
    EXPECT_EQ(quotas, expected) << "a folder without Default.INI is no library";
    EXPECT_EQ(form->cbbQuato->currentText(), QuotaA);
    EXPECT_EQ(form->cbbQuato->toolTip(), QuotaA);
    // The speciality is the code given to MakeQuotaLib together with the library, not a part of
    // the folder name.
    EXPECT_EQ(form->GetDESpec(), QStringLiteral("AZ17"));
    EXPECT_TRUE(form->GetQDCon().isOpen());
    EXPECT_TRUE(form->GetDECon().isOpen());
    EXPECT_EQ(CurListLibName, BillLib);
    EXPECT_EQ(CurQuotaLibBoxText, QuotaA);
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(U("; ")).toStdString();
}

TEST_F(SelQDDETest, ProjectLibraryOutsideTheBoxStillOpens)
{
    FPrj->SetResvLenLib(U("没有配置的库"));
    Open();
    // The name is missing from the box, so no item is selected, yet the database opens: the
    // connection follows the name stored in the project and not the box's selection.
    EXPECT_EQ(form->cbbQuato->currentIndex(), -1);
    EXPECT_TRUE(form->GetDECon().isOpen());
    EXPECT_TRUE(form->GetDECon().databaseName().contains(U("没有配置的库")));
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(U("; ")).toStdString();
}

TEST_F(SelQDDETest, BrokenLibrariesAreReportedAndTheOldConnectionKept)
{
    struct TCase {
        const char* ListLib;
        const char* QuotaLib;
        const char* Message;
    };
    // Each case breaks one of the two libraries and leaves the other valid, so exactly one message
    // is expected, and its text tells which side failed.
    const TCase cases[] = {{"无此清单库", "福建版安装2017定额库", "不是有效的清单库"},
                           {"2013版建设工程工程量清单", "不存在的定额库", "打开定额库出错"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        // The project is shared by both rounds and still holds the bad names of the round before.
        // Both are set back so that the window starts each round with good connections.
        FPrj->SetListLib(BillLib);
        FPrj->SetResvLenLib(QuotaA);
        Open();
        const QString oldList = form->GetQDCon().databaseName();
        Asked.clear();
        FPrj->SetListLib(U(c.ListLib));
        FPrj->SetResvLenLib(U(c.QuotaLib));
        // Connects the same window a second time. The name of the bill database must be the one
        // from before: in the first case because the bad library was refused, in the second
        // because the bill library did not change.
        form->InitDBConnect(FPrj.get());
        EXPECT_EQ(Asked, QStringList{U(c.Message)});
        EXPECT_EQ(form->GetQDCon().databaseName(), oldList);
    }
}

TEST_F(SelQDDETest, HiddenWindowLoadsSummariesOnlyOnceShown)
{
    AddPipesAndCables();
    Open(false);
    EXPECT_EQ(form->GetDataLoadCount(), 0);
    EXPECT_EQ(form->zqgCompSummary->topLevelItemCount(), 0);
    // Updating a hidden window must only leave the refresh pending. The load count stays 0, and
    // the request is still there when the window is shown.
    form->UpdateFrm();
    EXPECT_TRUE(form->NeedRefresh());
    EXPECT_EQ(form->GetDataLoadCount(), 0);

    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->UpdateFrm();
    EXPECT_FALSE(form->NeedRefresh());
    // Showing the window and updating it afterwards make one load together, not one each.
    EXPECT_EQ(form->GetDataLoadCount(), 1);
    EXPECT_EQ(LeafNames(), (QStringList{U("电线管"), U("电缆")}));
    // Without a summary the tree's first row, a group, is current.
    EXPECT_EQ(form->GetCurSummary(), nullptr);
}

TEST_F(SelQDDETest, TemplateLoadsOnlyForTheWorkbenchItself)
{
    // AutoQDDEList is a global, so the existing list is moved aside and put back at the end. The
    // checks in between are EXPECTs, which let a failing round go on to that last line.
    auto saved = std::move(AutoQDDEList);
    AutoQDDEList = std::make_unique<TCaAutoQDDEList>();
    FPrj->SetAutoQDDEFileName(U("工程模板"));
    for (bool sub : {true, false}) {
        SCOPED_TRACE(sub);
        AutoQDDEList->SetFileName(U("旧模板"));
        // The subclass adds nothing of its own, so the class of the window is the only difference
        // between the rounds. The file name is reset before each round; otherwise a name loaded in
        // one could pass for the result of the other.
        std::unique_ptr<TfrmSelQDDE> made = sub ? std::make_unique<TTemplateSelQDDE>() : std::make_unique<TfrmSelQDDE>();
        made->InitData(nullptr, FPrj.get());
        EXPECT_EQ(AutoQDDEList->GetFileName(), sub ? U("旧模板") : U("工程模板"));
    }
    AutoQDDEList = std::move(saved);
}

TEST_F(SelQDDETest, SwitchingQuotaLibraryAsksAndClearsEveryQuotaLine)
{
    TCaComponentSet* pipe = AddSet(U("电线管"));
    TCaComponentSet* cable = AddSet(U("电缆"));
    // Two quotas under one bill and one under the other make the three lines asserted below. They
    // sit on two summaries so that the switch has to reach beyond the one shown in the grid.
    TCaListing* pipeBill = Bind(SummaryOf(Comp(pipe, U("3"))), U("030411001001"), {U("配管一"), U("配管二")});
    TCaListing* cableBill = Bind(SummaryOf(Comp(cable, U("4"))), U("030408001001"), {U("电缆一")});
    ASSERT_EQ(QuotaLines(), 3);
    Open();
    QTreeWidgetItem* pipeRow = TreeRow(U("电线管"));
    ASSERT_NE(pipeRow, nullptr);
    // visualItemRect gives coordinates of the viewport, so the click is sent to the viewport and
    // not to the tree widget itself.
    QTest::mouseClick(form->zqgCompSummary->viewport(), Qt::LeftButton, {},
                      form->zqgCompSummary->visualItemRect(pipeRow).center());
    // Each line list ends with its creator row.
    ASSERT_EQ(form->zqgCalcQty->topLevelItemCount(), 2);
    EXPECT_EQ(form->zqgCalcQty->topLevelItem(0)->childCount(), 3);
    Save(QStringLiteral("selqdde-lines.png"));
    // Reset here so that the dirty flag found at the end comes from the steps below and not from
    // building the data.
    FPrj->SetDirty(false);

    // Cancel: the box shows the project's library again and nothing changes.
    Answer = mrCancel;
    ChooseNext(form->cbbQuato);
    ASSERT_EQ(Asked, QStringList{U("确定要套其他定额库的定额？选择确定系统将会清空已经套的定额！")});
    EXPECT_EQ(form->cbbQuato->currentText(), QuotaA);
    EXPECT_EQ(FPrj->GetResvLenLib(), QuotaA);
    EXPECT_EQ(QuotaLines(), 3);
    EXPECT_EQ(pipeBill->Count() + cableBill->Count(), 3);

    // OK: the new library is the project's, and every quota line of every summary is gone.
    Asked.clear();
    Answer = mrOk;
    ChooseNext(form->cbbQuato);
    ASSERT_EQ(Asked.size(), 1);
    // The new name is read from the box instead of being written out, since the order of the two
    // libraries is not fixed and ChooseNext may go either way.
    const QString chosen = form->cbbQuato->currentText();
    EXPECT_NE(chosen, QuotaA);
    EXPECT_EQ(FPrj->GetResvLenLib(), chosen);
    EXPECT_EQ(CurQuotaLibName, chosen);
    EXPECT_EQ(form->GetDESpec(), TCaQDDELibrary::QuotaLibCode(chosen));
    EXPECT_TRUE(form->GetDECon().databaseName().contains(chosen));
    // Only the summary of the pipe is current in the window, but the line of the cable must be
    // gone as well, because its quota belongs to the library that was left.
    EXPECT_EQ(QuotaLines(), 0);
    EXPECT_EQ(pipeBill->Count() + cableBill->Count(), 0) << "quotas left without lines leave their bill";
    EXPECT_EQ(Bills()->Count(), 2) << "the bill lines stay";
    EXPECT_TRUE(FPrj->GetDirty());
    // The grid of the current summary shows its bill line alone.
    ASSERT_EQ(form->zqgCalcQty->topLevelItemCount(), 2);
    EXPECT_EQ(form->zqgCalcQty->topLevelItem(0)->childCount(), 1) << "the creator row of a new quota line";
}

TEST_F(SelQDDETest, ZeroTotalsVanishWhileTheSettingIsOff)
{
    TCaComponentSet* pipe = AddSet(U("电线管"));
    TCaComponentSet* empty = AddSet(U("空管"));
    Comp(pipe, U("3"));
    Comp(empty, U("0"));
    WithSettings();
    // Written before Open, so the first load already sees the setting. The doubled backslash is a
    // single one in the section name.
    FPrj->GetPrjSetting()->WriteValue(U("构件小计\\构件汇总界面展示"), U("显示计算结果为0的项目"), false);
    Open();
    EXPECT_FALSE(form->GetShowValue());
    EXPECT_EQ(LeafNames(), QStringList{U("电线管")});

    FPrj->GetPrjSetting()->WriteValue(U("构件小计\\构件汇总界面展示"), U("显示计算结果为0的项目"), true);
    // No new window is made: a refresh is enough to take up the changed setting, and the row with
    // the zero total comes back.
    form->UpdateFrm();
    EXPECT_TRUE(form->GetShowValue());
    EXPECT_EQ(LeafNames(), (QStringList{U("电线管"), U("空管")}));
}

TEST_F(SelQDDETest, SearchStepsThroughMatchesAndOffersToStartAgain)
{
    AddPipesAndCables();
    Comp(AddSet(U("电线")), U("1"));
    Open();
    auto current = [&] { return form->zqgCompSummary->currentItem()->text(0); };

    // Empty text.
    form->btnQuerySummary->click();
    EXPECT_EQ(Asked, QStringList{U("查询信息为空,请确认后操作!")});
    Asked.clear();

    // No match.
    QTest::keyClicks(form->querySummaryText, QStringLiteral("xyz"));
    form->btnQuerySummary->click();
    EXPECT_EQ(Asked, QStringList{U("该列表中查无匹配汇总构件!")});
    Asked.clear();

    // "电" matches the group row too; each click steps on; after the last it asks.
    form->querySummaryText->clear();
    // keyClicks sends its characters as Latin-1, which has no Chinese ones, so the text travels in
    // the key event itself. The assertion after it makes sure that the text has reached the box
    // before the search is judged.
    QTest::sendKeyEvent(QTest::KeyAction::Click, form->querySummaryText, Qt::Key_unknown, U("电"), Qt::NoModifier);
    ASSERT_EQ(form->querySummaryText->text(), U("电"));
    QStringList seen;
    // Four rows contain the text: the group 电气 and three summaries. The first Return stops at the
    // first match instead of stepping past it, so four presses visit all four without a question,
    // and the fifth finds none left.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(form->querySummaryText, Qt::Key_Return);
        seen << current();
    }
    EXPECT_EQ(seen, (QStringList{U("电气"), U("电线管"), U("电缆"), U("电线")}));
    EXPECT_TRUE(Asked.isEmpty());
    // The same question is answered both ways. With no, the current row stays on the last match
    // 电线; with yes, the search wraps round to the group row 电气.
    Answer = mrNo;
    QTest::keyClick(form->querySummaryText, Qt::Key_Return);
    EXPECT_EQ(Asked, QStringList{U("在该列表中已是最后一个匹配的汇总构件，是否重新查找？")});
    EXPECT_EQ(current(), U("电线"));
    Answer = mrYes;
    QTest::keyClick(form->querySummaryText, Qt::Key_Return);
    EXPECT_EQ(current(), U("电气"));

    // Case is ignored, and a new text starts at its first match.
    Asked.clear();
    form->querySummaryText->clear();
    QTest::sendKeyEvent(QTest::KeyAction::Click, form->querySummaryText, Qt::Key_unknown, U("缆"), Qt::NoModifier);
    QTest::keyClick(form->querySummaryText, Qt::Key_Return);
    EXPECT_EQ(current(), U("电缆"));
    EXPECT_TRUE(Asked.isEmpty());
}

TEST_F(SelQDDETest, GroupRowEmptiesTheSummaryGrids)
{
    TCaComponentSet* pipe = AddSet(U("电线管"));
    Bind(SummaryOf(Comp(pipe, U("3"))), U("030411001001"), {U("配管一")});
    Open();
    // The lambda returns nothing so that ASSERT_NE can be used in it. A missing row ends the click
    // before its rectangle is asked for, but the test itself continues.
    auto click = [&](QTreeWidgetItem* ARow) {
        ASSERT_NE(ARow, nullptr);
        QTest::mouseClick(form->zqgCompSummary->viewport(), Qt::LeftButton, {},
                          form->zqgCompSummary->visualItemRect(ARow).center());
        EXPECT_EQ(form->zqgCompSummary->currentItem(), ARow);
    };
    click(TreeRow(U("电线管")));
    ASSERT_NE(form->GetCurSummary(), nullptr);
    EXPECT_EQ(form->GetCurSummary()->GetName(), U("电线管"));
    // Each line list ends with its creator row.
    ASSERT_EQ(form->zqgCalcQty->topLevelItemCount(), 2);
    // One quota line and the creator row below it.
    EXPECT_EQ(form->zqgCalcQty->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(form->lblListCode->text(), U("030411001001"));

    // The group row stands for no summary, so the window must let go of the last one: a null
    // current summary, an empty line grid and no bill code left in the label.
    click(form->zqgCompSummary->topLevelItem(0));
    EXPECT_EQ(form->GetCurSummary(), nullptr);
    EXPECT_EQ(form->zqgCalcQty->topLevelItemCount(), 0);
    EXPECT_TRUE(form->lblListCode->text().isEmpty());
}

TEST_F(SelQDDETest, LayoutStartsAsDesignedAndSplittersStopAt35)
{
    AddPipesAndCables();
    Open();
    for (QWidget* hidden : std::initializer_list<QWidget*>{form->btnAutoFillQD, form->chkAutoLocate, form->chkUniqueList,
                                                           form->rgQuoFilter, form->btnPreComp, form->btnNextComp,
                                                           form->cbbSpec, form->cbbCategory, form->cbbSubClass,
                                                           form->pgcListGuide})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_TRUE(form->btnAppend->isChecked());
    EXPECT_FALSE(form->btnInsert->isChecked());
    EXPECT_FALSE(form->rzchckbx1->isChecked());
    for (QWidget* page : {form->tsCharGuild, form->tsPrjQD, form->tsAllQuato})
        EXPECT_FALSE(form->pgcSel->isTabVisible(form->pgcSel->indexOf(page)));
    EXPECT_FALSE(form->pgcComp->isTabVisible(form->pgcComp->indexOf(form->tbsPropertites)));
    EXPECT_EQ(form->pgcComp->currentWidget(), form->tbsListing);
    EXPECT_EQ(form->pgcSel->currentWidget(), form->tsSelQuato);
    QTest::mouseClick(form->btnReplace, Qt::LeftButton);
    EXPECT_TRUE(form->btnReplace->isChecked());
    EXPECT_FALSE(form->btnAppend->isChecked());

    ASSERT_FALSE(form->Splitters.isEmpty());
    QSplitter* main = form->Splitters.first();
    QSplitterHandle* handle = main->handle(1);
    const QPoint from = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    // The move is built by hand because a splitter handle follows the mouse only while the event
    // reports the left button as held. Going 2000 pixels to the left is more than the window's
    // width of 1000, so the pane is stopped by its limit and not by the end of the drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(from.x() - 2000, from.y()), handle->mapToGlobal(QPointF(from.x() - 2000, from.y())),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(from.x() - 2000, from.y()));
    EXPECT_EQ(main->sizes().first(), 35);
    for (QSplitter* splitter : form->Splitters) {
        // A splitter on a page not shown yet has no size to share.
        if (!splitter->isVisible()) {
            // Without a layout there are no sizes to test, so the limit is read from the panes
            // themselves: minimum width for a horizontal splitter, minimum height for a vertical
            // one.
            for (int i = 0; i < splitter->count(); ++i)
                EXPECT_EQ(splitter->orientation() == Qt::Horizontal ? splitter->widget(i)->minimumWidth()
                                                                     : splitter->widget(i)->minimumHeight(),
                          35);
            continue;
        }
        const int total = splitter->orientation() == Qt::Horizontal ? splitter->width() : splitter->height();
        // Asks for a first pane of 1 pixel and expects the splitter to raise it. The check is "at
        // least 35", so a pane whose content needs more passes too.
        splitter->setSizes({1, total});
        EXPECT_GE(splitter->sizes().first(), 35) << splitter->parentWidget()->objectName().toStdString();
    }
    Save(QStringLiteral("selqdde-squeezed.png"));
}

TEST_F(SelQDDETest, LibraryBoxDropsDownAsWideAsItsWidestItem)
{
    Open();
    TCaLibComboBox* box = form->cbbQuato;
    box->resize(60, box->height());
    // The widths are measured with the font of the drop-down list, not that of the box. Both
    // library names are measured, since the font decides which one is wider.
    const int widest = QFontMetrics(box->view()->font()).horizontalAdvance(QuotaA) + 8;
    EXPECT_EQ(box->PopupWidth(), qMax(60, qMax(widest, QFontMetrics(box->view()->font()).horizontalAdvance(QuotaB) + 8)));
    // A box wider than its items decides the width itself: the larger of box width and widest item
    // wins, here 2000.
    box->resize(2000, box->height());
    EXPECT_EQ(box->PopupWidth(), 2000);
}

TEST_F(SelQDDETest, GuideQuotaWheelMovesTheFocusedGridOneRow)
{
    Open();
    // The page control is hidden by default, and a grid inside it could not take the focus.
    form->pgcListGuide->show();
    // Three rows with the middle one current leave room for one step in either direction. The
    // model is a local, so the grid is detached from it on the last line before it goes out of
    // scope.
    QStandardItemModel model(3, 1);
    form->dbgGuideQuota->setModel(&model);
    form->dbgGuideQuota->setFocus();
    form->dbgGuideQuota->setCurrentIndex(model.index(1, 0));
    // QApplication reports a focus widget only for the active window, so the window is made active
    // before the focus is checked.
    QApplication::setActiveWindow(form.get());
    ASSERT_EQ(QApplication::focusWidget(), form->dbgGuideQuota);
    auto wheel = [&](int ADelta) {
        const QPointF at(5, 5);
        // An angle delta of 120 is one notch of an ordinary wheel, and a positive value turns away
        // from the user, which means up. The rows run 1, 0, 1, 2 and then stay at 2.
        QWheelEvent event(at, form->dbgGuideQuota->viewport()->mapToGlobal(at), QPoint(), QPoint(0, ADelta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->dbgGuideQuota->viewport(), &event);
    };
    wheel(120);
    EXPECT_EQ(form->dbgGuideQuota->currentIndex().row(), 0);
    wheel(-120);
    wheel(-120);
    EXPECT_EQ(form->dbgGuideQuota->currentIndex().row(), 2);
    wheel(-120);
    EXPECT_EQ(form->dbgGuideQuota->currentIndex().row(), 2) << "no down key on the last record";
    form->dbgGuideQuota->setModel(nullptr);
}

TEST_F(SelQDDETest, ClearUnbindsEverything)
{
    AddPipesAndCables();
    Open();
    // Makes sure that the tree was filled, so that the zero after Clear says something.
    ASSERT_GT(form->zqgCompSummary->topLevelItemCount(), 0);
    form->Clear();
    EXPECT_EQ(form->GetProject(), nullptr);
    EXPECT_EQ(form->GetCurSummary(), nullptr);
    EXPECT_EQ(form->GetCompSummaryList(), nullptr);
    EXPECT_EQ(form->zqgCompSummary->topLevelItemCount(), 0);
    EXPECT_EQ(form->zqgCalcQty->topLevelItemCount(), 0);
    // Clear also leaves the window marked for a new query and with no shown index, besides
    // dropping the project, the summaries and the rows.
    EXPECT_TRUE(form->NeedRequery);
    EXPECT_EQ(form->ShowIndex, -1);
}

TEST_F(SelQDDETest, BrowsersTakeTheTablesOfTheirLibraries)
{
    FLibs.MakeQuotaLib(U("福建版安装2012定额库"), U("FJ12"));
    struct TCase {
        const char* Lib;
        const char* Table;
    };
    // The name of the quota table differs between the two libraries, "Quato" in 2012 and "Quota"
    // in 2017, and the browser must pick the right one. The expected text includes the double
    // quotes, as the name goes into the SQL quoted. The 2017 case has to stay last: the row count
    // after the loop is taken from the window it leaves open.
    for (const TCase& c : {TCase{"福建版安装2012定额库", "\"Quato\""}, TCase{"福建版安装2017定额库", "\"Quota\""}}) {
        SCOPED_TRACE(c.Lib);
        FPrj->SetResvLenLib(U(c.Lib));
        Open();
        EXPECT_EQ(form->frmsearchQuato->GetSearchTable(), U(c.Table));
        EXPECT_TRUE(form->frmsearchQuato->ResultOpen());
        EXPECT_EQ(form->frmsearchList->GetSearchTable(), U("\"Listing\""));
        EXPECT_EQ(form->frmsearchQuato->cmbField->currentText(), U("所有字段"));
        EXPECT_EQ(form->frmsearchQuato->cmbField->count(), 4);
        EXPECT_TRUE(Asked.isEmpty()) << Asked.join(U("; ")).toStdString();
    }
    // The 2017 library's default query lists every quota by its sort number.
    EXPECT_EQ(form->dbgrd1->model()->rowCount(), 4);
}

TEST_F(SelQDDETest, BrokenBrowsersAreReported)
{
    // Both databases exist and can be opened, but the table their browser reads has been dropped,
    // so the failure appears in the query and not in the connection.
    FLibs.MakeListLib(U("坏清单库"), {QStringLiteral("drop table \"Listing\"")});
    FLibs.MakeQuotaLib(U("坏定额库"), U("BAD"), {QStringLiteral("drop table \"Quota\"")});
    FPrj->SetListLib(U("坏清单库"));
    FPrj->SetResvLenLib(U("坏定额库"));
    Open();
    // Contains is used instead of an exact comparison because both libraries are broken at once
    // and further messages are allowed.
    EXPECT_TRUE(Asked.contains(U("打开清单库失败！"))) << Asked.join(U("; ")).toStdString();
    EXPECT_TRUE(Asked.contains(U("打开定额库失败！"))) << Asked.join(U("; ")).toStdString();
}

TEST_F(SelQDDETest, GuideFollowsTheBillOfTheCurrentLine)
{
    TCaComponentSet* pipe = AddSet(U("电线管"));
    Bind(SummaryOf(Comp(pipe, U("3"))), U("030411001001"), {U("配管一"), U("配管二")});
    Open();
    QTreeWidgetItem* row = TreeRow(U("电线管"));
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(form->zqgCompSummary->viewport(), Qt::LeftButton, {}, form->zqgCompSummary->visualItemRect(row).center());
    EXPECT_EQ(form->GetLastListingNo(), U("030411001001"));
    // The counter tells a real load from reuse. It is compared again after the clicks on the quota
    // lines, where the rows alone would look the same either way.
    EXPECT_EQ(form->GetWorkContentLoadCount(), 1);
    ASSERT_EQ(form->dbgrdWorkContent->model()->rowCount(), 1);
    // The guide quotas of the bill under its work content, with the library's speciality.
    QAbstractItemModel* quotas = form->dbgrdCompListQ->model();
    ASSERT_EQ(quotas->rowCount(), 2);
    EXPECT_EQ(quotas->index(0, 0).data().toString(), U("2-3"));
    EXPECT_EQ(quotas->index(0, 1).data().toString(), U("AZ17"));

    // Moving to the quota lines of the same bill loads nothing again.
    QTreeWidgetItem* bill = form->zqgCalcQty->topLevelItem(0);
    // The rows visited are the two quota lines and the creator row; for each of them the bill is
    // that of the parent row. Scrolling comes first because a row outside the viewport could not
    // be hit by the click.
    for (int i = 0; i < bill->childCount(); ++i) {
        form->zqgCalcQty->scrollToItem(bill->child(i));
        QTest::mouseClick(form->zqgCalcQty->viewport(), Qt::LeftButton, {},
                          form->zqgCalcQty->visualItemRect(bill->child(i)).center());
        EXPECT_EQ(form->zqgCalcQty->currentItem(), bill->child(i));
        EXPECT_EQ(form->CurrentLineListNo(), U("030411001001"));
    }
    EXPECT_EQ(form->GetWorkContentLoadCount(), 1);

    // The filter keeps rows holding the text in Qno, QName or Spell; an empty box shows all.
    struct TCase {
        const char* Text;
        int Rows;
    };
    // CX is found in the spelling of 2-4 and 配管 in the name of 2-3. "2-" also occurs in 12-1, but
    // that quota belongs to W2: the result of 2 shows that the filter narrows the guide list and
    // does not replace its conditions.
    for (const TCase& c : {TCase{"CX", 1}, TCase{"配管", 1}, TCase{"2-", 2}, TCase{"zz", 0}, TCase{"", 2}}) {
        SCOPED_TRACE(c.Text);
        form->edtQDDEQuery->setText(U(c.Text));
        QTest::keyClick(form->edtQDDEQuery, Qt::Key_Return);
        EXPECT_EQ(quotas->rowCount(), c.Rows);
    }
    // The hint is put in as real text. Taken as a filter it would match nothing, so the two rows
    // show that it is treated like an empty box.
    form->edtQDDEQuery->setText(U("编号、名称或拼音首字母"));
    form->btnQDDEQuery->click();
    EXPECT_EQ(quotas->rowCount(), 2) << "the hint is no filter";

    // Locating the guide quota on the quota page: chapter "02" for "2-3".
    form->edtQDDEQuery->clear();
    form->FilterGuideQuotas();
    form->dbgrdCompListQ->setCurrentIndex(quotas->index(0, 0));
    form->LocateGuideQuota();
    const int at = form->frmsearchQuato->CurrentRow();
    QSqlQueryModel* result = form->frmsearchQuato->dsSearch;
    ASSERT_GE(at, 0);
    EXPECT_EQ(result->index(at, result->record().indexOf(U("Qno"))).data().toString(), U("2-3"));
    // Not just the current row is checked: the browser must hold the chapter alone, here 2-3 and
    // 2-4, without 1-1 and 12-1.
    for (int i = 0; i < result->rowCount(); ++i)
        EXPECT_EQ(result->index(i, result->record().indexOf(U("SectionCode"))).data().toString(), U("02"));

    // Locating the bill on the bill page: chapter "03", then its row.
    form->LocateGuideListing(U("030411001001"));
    QSqlQueryModel* bills = form->frmsearchList->dsSearch;
    const int billAt = form->frmsearchList->CurrentRow();
    ASSERT_GE(billAt, 0);
    EXPECT_EQ(bills->index(billAt, bills->record().indexOf(U("No"))).data().toString(), U("030411001001"));
    Save(QStringLiteral("selqdde-guide.png"));
}

TEST_F(SelQDDETest, QuotaChapterOfAOneDigitChapter)
{
    // The cases agree with taking the first two characters, and where the second one is a hyphen,
    // putting a zero before the first: "2-3" gives "2-" and so "02", while "C10-2" gives "C1". A
    // lone "7" has no hyphen and is not padded, and empty input stays empty.
    const std::pair<const char*, const char*> cases[] = {{"2-3", "02"}, {"12-1", "12"}, {"C10-2", "C1"}, {"7", "7"}, {"", ""}};
    for (const auto& [no, chapter] : cases)
        EXPECT_EQ(TfrmSelQDDE::QuotaChapterCode(U(no)), U(chapter)) << no;
}

TEST_F(SelQDDETest, OtherQuotaLibrariesHaveNoWorkContents)
{
    FLibs.MakeQuotaLib(U("测试定额库"), U("T"));
    FPrj->SetResvLenLib(U("测试定额库"));
    TCaComponentSet* pipe = AddSet(U("电线管"));
    Bind(SummaryOf(Comp(pipe, U("3"))), U("030411001001"), {U("配管一")});
    Open();
    QTreeWidgetItem* row = TreeRow(U("电线管"));
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(form->zqgCompSummary->viewport(), Qt::LeftButton, {}, form->zqgCompSummary->visualItemRect(row).center());
    // The bill is still noted as the last one followed; what is left out is the loading, as the
    // counter of 0 and the two empty grids show.
    EXPECT_EQ(form->GetLastListingNo(), U("030411001001"));
    EXPECT_EQ(form->GetWorkContentLoadCount(), 0);
    EXPECT_EQ(form->dbgrdWorkContent->model()->rowCount(), 0);
    EXPECT_EQ(form->dbgrdCompListQ->model()->rowCount(), 0);
}

TEST_F(SelQDDETest, GuideSpecialitiesAreAskedOncePerBill)
{
    Open();
    for (const char* item : {"清单", "土建", "电气", "安装"})
        form->cmbSpec->addItem(U(item));
    // The second round with the same bill must give the same two tabs, so they are refilled and
    // not appended, and the query count of 1 shows that the answer was kept. 电气 is in the box but
    // not in the guide rows and gets no tab.
    for (int round = 0; round < 2; ++round) {
        form->FillGuideSpecTabs(form->tbcAllistSpec, U("030411001001"));
        ASSERT_EQ(form->tbcAllistSpec->count(), 2);
        // In box order, the box's first item never a tab.
        EXPECT_EQ(form->tbcAllistSpec->tabText(0), U("土建"));
        EXPECT_EQ(form->tbcAllistSpec->tabText(1), U("安装"));
    }
    EXPECT_EQ(form->GetGuideSpecQueryCount(), 1);
    // An unknown bill costs one query and leaves no tabs, removing those of the bill before. An
    // empty number is not worth a query, so the count stays at 2.
    form->FillGuideSpecTabs(form->tbcAllistSpec, U("999"));
    EXPECT_EQ(form->tbcAllistSpec->count(), 0);
    EXPECT_EQ(form->GetGuideSpecQueryCount(), 2);
    form->FillGuideSpecTabs(form->tbcAllistSpec, QString());
    EXPECT_EQ(form->GetGuideSpecQueryCount(), 2);
}

TEST_F(SelQDDETest, GuideItemsComeFromTheSystemLibraryThenTheUserLibrary)
{
    TCaComponentSet* pipe = AddSet(U("电线管"));
    TCaCompSummary* summary = SummaryOf(Comp(pipe, U("3")));
    Bind(summary, U("030408001001"), {});
    // The GUID of the summary's template is the link: the library summaries made below carry it in
    // SCGUIDLT, and this is how the window finds their guide items for this summary.
    const QStringList guids = summary->FetchAllTempCompGUIDList();
    ASSERT_FALSE(guids.isEmpty());
    // A library summary of the summary's template with guide items of the codes.
    auto library = [&](TCaComponentStore& AStore, const QStringList& ACodes) {
        auto* list = dynamic_cast<TCaSysCompSummaryList*>(AStore.GetSysCompSummaryList());
        ASSERT_NE(list, nullptr);
        auto made = std::make_unique<TCaSysCompSummary>();
        // The owner is set before the XML is read into the summary, and the list takes the object
        // over only when it is complete.
        made->SetOwner(list);
        QByteArray xml = "<SYSCOMPSUMMARY ID=\"1\" NM=\"管\" SCGUIDLT=\"" + guids.first().toUtf8() + "\"><GILST>";
        for (const QString& code : ACodes)
            xml += "<GI LCODE=\"" + code.toUtf8() + "\" NM=\"" + code.toUtf8() + "\" Units=\"m\" SCODE=\"\" DBV=\"\" Spec=\"\"></GI>";
        SAXReadBytes(xml + "</GILST></SYSCOMPSUMMARY>", made.get());
        list->IOwningList::Add(std::move(made));
    };
    // The stores are locals, and the global pointers as well as the window's guide items refer
    // into them. This is why the test destroys the window and resets both pointers at its end
    // instead of leaving that to TearDown.
    TCaComponentStore sys, user;
    library(sys, {U("030411001001"), U("030408001001")});
    library(user, {U("030411001001"), U("030412001001")});
    SetCurSysCompStore(&sys);
    SetCurUserCompStore(&user);
    Open();
    QTest::mouseClick(form->zqgCompSummary->viewport(), Qt::LeftButton, {},
                      form->zqgCompSummary->visualItemRect(TreeRow(U("电线管"))).center());
    QStringList codes;
    for (const TCaGuidItem* item : form->GetGuidItems())
        codes << item->GetListCode();
    // 030411001001 is in both libraries but appears once. The system library's two items keep
    // their order, and the user library adds only the code that is not there yet.
    EXPECT_EQ(codes, (QStringList{U("030411001001"), U("030408001001"), U("030412001001")}));
    auto* sysGuides = dynamic_cast<TCaGuidItemList*>(
        dynamic_cast<TCaSysCompSummaryList*>(sys.GetSysCompSummaryList())->GetSysSummary(0)->GetGuidItemList());
    EXPECT_EQ(form->GetGuidItems().first(), sysGuides->GetGuidItem(0)) << "the system library's item comes first";
    ASSERT_EQ(form->zqgCompList->topLevelItemCount(), 3);
    EXPECT_EQ(form->zqgCompList->topLevelItem(2)->text(0), U("3"));
    // The guide item of the current line's bill is current.
    EXPECT_EQ(form->zqgCompList->currentItem(), form->zqgCompList->topLevelItem(1));
    form.reset();
    SetCurSysCompStore(nullptr);
    SetCurUserCompStore(nullptr);
}

TEST_F(SelQDDETest, ShowingChecksTheAdjustmentRowsOfTheLibrary)
{
    struct TCase {
        const char* Lib;
        bool HasData;
    };
    // The 2017 library keeps rows in "AutoAdjust", the 2002 one in "AutoConver"; the Hainan
    // library's "AutoAdjust" is empty.
    for (const TCase& c : {TCase{"福建版安装2017定额库", true}, TCase{"福建版安装2002定额库", true}, TCase{"海南2017安装定额", false}}) {
        SCOPED_TRACE(c.Lib);
        FPrj->SetResvLenLib(U(c.Lib));
        // The window is bound while hidden and shown afterwards, so the library is already
        // connected when showing it triggers the check for adjustment rows.
        Open(false);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_EQ(form->GetHasAdjustData(), c.HasData);
    }
    const QString db = TCaQDDELibrary::QuotaDBPath(QuotaA);
    // The answer is true only for an existing file with a table of exactly this name and at least
    // one row in it. The calls below each break one of these conditions.
    EXPECT_TRUE(form->CheckFileAndTable(db, U("AutoAdjust")));
    EXPECT_FALSE(form->CheckFileAndTable(db, U("autoadjust"))) << "the table name is matched as written";
    EXPECT_FALSE(form->CheckFileAndTable(db, U("AutoConver"))) << "no rows";
    EXPECT_FALSE(form->CheckFileAndTable(db, U("NoSuchTable")));
    EXPECT_FALSE(form->CheckFileAndTable(FDir.path() + U("/none.FDB"), U("AutoAdjust")));
}

TEST_F(SelQDDETest, PricingPatternSwitchesPagesAndRefillsTheBillLibraryBox)
{
    auto saved = std::move(SysOptionList);
    SysOptionList = std::make_unique<TOptionList>();
    TOption* specs = SysOptionList->AddItem(U("定额专业"));
    ASSERT_NE(specs, nullptr);
    // The values are written in different case on purpose of the check: TRUE and true both switch
    // a speciality on, false leaves 安装 out, so the box ends up with 土建 and 市政.
    specs->AddItem(U("土建"), U("TRUE"));
    specs->AddItem(U("安装"), U("false"));
    specs->AddItem(U("市政"), U("true"));
    Open();
    // The window starts on the quota page, so the bill page is chosen first to see that switching
    // the pattern does not move the user away from it.
    form->pgcSel->setCurrentWidget(form->tsSelQD);

    form->SwitchCostPattern(U("定额"));
    EXPECT_EQ(form->GetCostPattern(), U("定额"));
    EXPECT_FALSE(form->pgcSel->isTabVisible(form->pgcSel->indexOf(form->tsListingGuild)));
    EXPECT_EQ(form->pgcSel->currentWidget(), form->tsSelQD) << "the page chosen stays";
    EXPECT_EQ(BoxItems(form->cmbSpec), (QStringList{U("土建"), U("市政")}));
    EXPECT_EQ(form->cmbSpec->currentText(), U("土建")) << "the library shown before is gone";

    EXPECT_EQ(CurListLibName, BillLib) << "a speciality is no bill library";

    form->SwitchCostPattern(U("清单"));
    EXPECT_TRUE(form->pgcSel->isTabVisible(form->pgcSel->indexOf(form->tsListingGuild)));
    // Going back shows the guide page again, but the pages that are hidden from the start must not
    // appear along with it.
    for (QWidget* page : {form->tsCharGuild, form->tsPrjQD, form->tsAllQuato})
        EXPECT_FALSE(form->pgcSel->isTabVisible(form->pgcSel->indexOf(page)));
    // The bill library heads the box where the bare word "清单" named no library.
    EXPECT_EQ(BoxItems(form->cmbSpec), (QStringList{BillLib, U("土建"), U("市政")}));
    EXPECT_EQ(form->cmbSpec->currentText(), BillLib) << "the project's bill library again";
    EXPECT_EQ(CurListLibName, BillLib);
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(U("; ")).toStdString();
    SysOptionList = std::move(saved);
}

// Switching to quota pricing and back, saving and opening the project again: the workbench,
// the project and the libraries are as before, and no open of the workbench complains.
TEST_F(SelQDDETest, PricingPatternSwitchedAndBackLeavesTheProjectAndItsLibraries)
{
    const QString libs = FLibs.Folder() + U("清单定额库");
    // The libraries' folders and files, with the bytes of their settings files.
    const auto libraryState = [&] {
        // Database files are listed by name only; their contents are not compared. Files ending in
        // .INI contribute their bytes in hex, so a rewritten setting shows up as a difference.
        QStringList state;
        QDirIterator it(libs, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            state << QDir(libs).relativeFilePath(path) +
                         (path.endsWith(U(".INI")) ? U("=") + QString::fromLatin1(testsupport::ReadFileBytes(path).toHex())
                                                   : QString());
        }
        // QDirIterator promises no order, so the list is sorted before two states are compared.
        state.sort();
        return state;
    };
    const auto projectState = [](TCaProject& APrj) {
        return QStringList{APrj.GetListLib(), APrj.GetResvLenLib(), APrj.GetCostPattern(), APrj.GetAutoQDDEFileName()};
    };
    auto saved = std::move(SysOptionList);
    // The switch is tried with and without specialities in the options, because they decide what
    // the bill library box holds under quota pricing.
    for (const bool withSpecs : {false, true}) {
        SCOPED_TRACE(withSpecs ? "quota specialities listed" : "no quota specialities");
        SysOptionList = std::make_unique<TOptionList>();
        if (withSpecs)
            SysOptionList->AddItem(U("定额专业"))->AddItem(U("安装"), U("true"));
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        // A document of its own is used instead of FPrj, since the project has to be saved and
        // opened again as a file.
        TCaDocument doc;
        TCaProject& prj = *doc.GetDataObj();
        prj.SetListLib(BillLib);
        prj.SetResvLenLib(QuotaA);
        // Taken before the window sees the project, so that changes made by binding it would be
        // noticed as well.
        const QStringList before = projectState(prj);
        const QStringList libsBefore = libraryState();
        form = std::make_unique<TfrmSelQDDE>();
        form->resize(1000, 640);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->InitDBConnect(&prj);
        form->InitData(nullptr, &prj);
        const QString listDb = form->GetQDCon().databaseName();
        ASSERT_TRUE(listDb.contains(BillLib));
        // From here on no message is expected, up to and including the binding of the reopened
        // project.
        Asked.clear();

        form->SwitchCostPattern(U("定额"));
        form->SwitchCostPattern(U("清单"));
        EXPECT_EQ(form->cmbSpec->currentText(), BillLib);
        EXPECT_EQ(CurListLibName, BillLib);
        EXPECT_EQ(form->GetQDCon().databaseName(), listDb);
        // The next open of the workbench reads the box again.
        form->GetData(nullptr, &prj);
        EXPECT_EQ(CurListLibName, BillLib);
        EXPECT_EQ(projectState(prj), before);

        // Starts at -1 so that the 0 checked below can only have been set by Save.
        int code = -1;
        doc.SetSavePath(folder.path());
        doc.Save(code);
        ASSERT_EQ(code, 0);
        // The saved document still holds the lock on its file, and it is released so that the
        // second document can open the same file.
        doc.GetDataObjFileLocker()->UnLockFile();
        TCaDocument reopened;
        QString message;
        ASSERT_EQ(OpenProjectDocument(reopened, folder.path() + U("/") + TCaDocument::MainFileName, QString(), nullptr,
                                      message),
                  orOpened)
            << message.toStdString();
        TCaProject& again = *reopened.GetDataObj();
        EXPECT_EQ(projectState(again), before);
        // The same window moves on to the reopened project while the first document is still
        // alive, so nothing it held from before is dangling during the change.
        form->InitDBConnect(&again);
        form->InitData(nullptr, &again);
        form->GetData(nullptr, &again);
        EXPECT_EQ(form->cmbSpec->currentText(), BillLib);
        EXPECT_EQ(CurListLibName, BillLib);
        EXPECT_EQ(form->GetQDCon().databaseName(), listDb);
        EXPECT_TRUE(Asked.isEmpty()) << Asked.join(U("; ")).toStdString();
        // Both documents end with this round, so the window bound to the second one is destroyed
        // before them.
        form.reset();
        reopened.GetDataObjFileLocker()->UnLockFile();
        EXPECT_EQ(libraryState(), libsBefore);
    }
    SysOptionList = std::move(saved);
}

TEST_F(SelQDDETest, InputConditionsShowUnitsAndHideLayingAndOverHeightOutsideBudgetProjects)
{
    TCaComponentSet* pipe = AddSet(U("电线管"));
    TCaCompSummary* summary = SummaryOf(Comp(pipe, U("3")));
    // The summary has its over-height condition from its component already.
    TCaInputParamCondList* conds = summary->GetInputParamCondList();
    ASSERT_NE(conds->FindItemByName(U("是否超高")), nullptr);
    // Only one of the two has units, so that the grid can be seen to append them in brackets: 管径
    // with mm becomes 管径(mm).
    for (const auto& [name, value, units] : {std::tuple{"管径", "20", "mm"}, {"敷设方式", "暗敷", ""}}) {
        auto cond = std::make_unique<TCaInputParamCond>();
        cond->SetCondName(U(name));
        cond->SetValue(U(value));
        cond->SetUnits(U(units));
        cond->SetOwner(conds);
        conds->IOwningList::Add(std::move(cond));
    }
    auto* survey = dynamic_cast<TCaPrjSurvey*>(FPrj->GetCaPrjSurvey());
    ASSERT_NE(survey, nullptr);
    // The window is looked up at each call, so the lambda also serves the one made by the next
    // Open. A row is joined from its number, name and value.
    auto shown = [&] {
        QStringList rows;
        for (int i = 0; i < form->zqgInputParamCondList->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = form->zqgInputParamCondList->topLevelItem(i);
            rows << row->text(0) + U("|") + row->text(1) + U("|") + row->text(2);
        }
        return rows;
    };
    for (bool budget : {true, false}) {
        SCOPED_TRACE(budget);
        survey->SetPrjType(budget ? PrjTypeFrom270 : QString());
        Open();
        QTest::mouseClick(form->zqgCompSummary->viewport(), Qt::LeftButton, {},
                          form->zqgCompSummary->visualItemRect(TreeRow(U("电线管"))).center());
        const QStringList expected =
            budget ? QStringList{U("1|是否超高|否"), U("2|管径(mm)|20")} : QStringList{U("1|管径(mm)|20")};
        EXPECT_EQ(shown(), expected) << shown().join(U(";")).toStdString();
    }
    // A group row empties the grid.
    QTest::mouseClick(form->zqgCompSummary->viewport(), Qt::LeftButton, {},
                      form->zqgCompSummary->visualItemRect(form->zqgCompSummary->topLevelItem(0)).center());
    EXPECT_TRUE(shown().isEmpty());

    // The property page lists the summary's sum conditions.
    QTest::mouseClick(form->zqgCompSummary->viewport(), Qt::LeftButton, {},
                      form->zqgCompSummary->visualItemRect(TreeRow(U("电线管"))).center());
    form->pgcComp->setCurrentWidget(form->tsCompSumProperty);
    // Without this check the comparison of the two counts would also hold for an empty page and an
    // empty list.
    ASSERT_GT(form->zqgCompSumProperty->topLevelItemCount(), 0);
    EXPECT_EQ(form->zqgCompSumProperty->topLevelItemCount(), summary->GetCompSumCondList()->Count());
    EXPECT_TRUE(form->zqgCompSumProperty->isColumnHidden(2));
    Save(QStringLiteral("selqdde-property.png"));
}

} // namespace
