// The view's tool bar layout: "ToolSetting.tsf" read at creation and written at destruction,
// the options moved between the bag and the tool bar area through "其它设置", the option
// dialog "选择设置项" and "从工具栏移除该选项", and the tool bar slid away and back.
#include "ViewDrawingSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "Drawing/view/fmGroupBox.h"
#include "Drawing/view/unToolSetting.h"
#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QToolButton>

using namespace viewtest;

namespace {

// An unreadable file gives "<missing>" and not an empty array, because an empty file is a valid
// layout and the tests must tell the two apart.
QByteArray FileBytes(const QString& AFile)
{
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failed ASSERT leaves only this helper, not the calling test. The file is closed when f goes
// out of scope, so the bytes are on disk before a view reads them.
void WriteBytes(const QString& AFile, const QByteArray& ABytes)
{
    QFile f(AFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(ABytes);
}

QStringList Names(const QList<QWidget*>& AList)
{
    QStringList names;
    for (const QWidget* w : AList)
        names << w->objectName();
    return names;
}

// The fixture controls the layout through the file, since a view reads it when made and writes it
// when destroyed. Tests then compare the object names in the tool bar area and in the bag, in
// their order.
class ToolSettingTest : public ViewTest {
protected:
    void SetUp() override
    {
        // Must come before the base SetUp, which makes the view: a file left by another test would
        // otherwise be read into it.
        QFile::remove(ToolSettingFile());
        ViewTest::SetUp();
    }
    void TearDown() override
    {
        ViewTest::TearDown();
        // Must come after the base TearDown, because closing the view writes the file once more.
        QFile::remove(ToolSettingFile());
    }
    // The view closed (it writes its layout) and made again (it reads it).
    void Reopen(const QByteArray* AFileBytes = nullptr)
    {
        // The old view has to go first. Its destructor writes the file, so bytes written earlier
        // would be overwritten. Assigning a new view directly would also build it before the old
        // one had saved its layout.
        FView.reset();
        if (AFileBytes)
            WriteBytes(ToolSettingFile(), *AFileBytes);
        FView = std::make_unique<TfrmImage>();
        FView->rzStatusRoolbar->show();
        FView->resize(800, 640);
        FView->show();
        QApplication::processEvents();
    }
    QStringList Tools() const { return Names(ToolSettingChildren(FView->pnlFTools)); }
    QStringList Bag() const { return Names(ToolSettingChildren(FView->pnlbag)); }
    // Asks for the bag's own hidden flag. isVisible would also be false whenever a parent is
    // hidden.
    bool BagShown() const { return !FView->pnlbag->isHidden(); }
};

} // namespace

TEST_F(ToolSettingTest, TheFileMovesTheNamedOptionsAndOnlyItsLastLineOpensTheBag)
{
    // Only a pnlbag on the last line opens the bag; as the first line it does nothing. Names match
    // without regard to case, the last line needs no line end, and \r\n, \n and \r all separate
    // lines. Unknown names, repeated names and controls that are not options, such as chkShowHint,
    // are passed over.
    const struct {
        QByteArray Bytes;
        QStringList Tools;
        bool BagShown;
    } cases[] = {
        {QByteArrayLiteral("pnlHint\r\npnlbag\r\n"), {"pnlHint"}, true},
        {QByteArrayLiteral("pnlbag\r\npnlHint\r\n"), {"pnlHint"}, false},
        {QByteArrayLiteral("pnlShow\r\nPanel2\r\nPNLBAG"), {"pnlShow", "Panel2"}, true},
        {QByteArrayLiteral("PNLHINT\nnone\rpnlIcon\n"), {"pnlHint", "pnlIcon"}, false},
        {QByteArrayLiteral("pnlHint\r\npnlHint\r\nchkShowHint\r\nrzStatusRoolbar\r\n"), {"pnlHint"}, false},
        {QByteArrayLiteral(""), {}, false},
        {QByteArrayLiteral("\xff\xfe\x00pnlHint\r\n\r\n"), {}, false},
    };
    for (const auto& c : cases) {
        const QByteArray& bytes = c.Bytes;
        Reopen(&bytes);
        EXPECT_EQ(Tools(), c.Tools) << c.Bytes.toStdString();
        EXPECT_EQ(BagShown(), c.BagShown) << c.Bytes.toStdString();
        // The tool bar area is hidden exactly when it holds no option.
        EXPECT_EQ(FView->pnlFTools->isHidden(), c.Tools.isEmpty()) << c.Bytes.toStdString();
        EXPECT_EQ(Bag().size() + Tools().size(), 5) << "no option is lost or made: " << c.Bytes.toStdString();
    }
}

TEST_F(ToolSettingTest, TheLayoutIsWrittenOnCloseReadOnOpenAndWrittenAgainWithTheSameBytes)
{
    FView->ApplyToolSetting({QStringLiteral("Panel2"), QStringLiteral("pnlHint"), QStringLiteral("pnlbag")});
    // Kept to check that the view made from the file arrives at the same width as the one set up
    // by hand: both options' widths plus one pixel.
    const int width = FView->pnlFTools->minimumWidth();
    EXPECT_EQ(width, ToolSettingWidth(FView->findChild<QWidget*>(QStringLiteral("Panel2")))
                         + ToolSettingWidth(FView->findChild<QWidget*>(QStringLiteral("pnlHint"))) + 1);
    Reopen();
    // These bytes come from the view just closed; the new one has read them but not yet written.
    const QByteArray first = FileBytes(ToolSettingFile());
    EXPECT_EQ(first, QByteArray("Panel2\r\npnlHint\r\npnlbag\r\n"));
    EXPECT_EQ(Tools(), QStringList({"Panel2", "pnlHint"}));
    EXPECT_TRUE(BagShown());
    EXPECT_EQ(FView->pnlFTools->minimumWidth(), width);
    // A second close and open without any change must give the same bytes, so the layout does not
    // drift from one session to the next.
    Reopen();
    EXPECT_EQ(FileBytes(ToolSettingFile()), first);

    // The default layout is written as an empty file.
    FView->actDefaultToolSettingExecute();
    // The tools were Panel2 and pnlHint. They are taken out from the end and appended to the bag,
    // so pnlHint lands before Panel2.
    EXPECT_EQ(Bag(), QStringList({"pnlColor", "pnlIcon", "pnlShow", "pnlHint", "Panel2"})) << "last tool first";
    EXPECT_TRUE(FView->pnlFTools->isHidden());
    EXPECT_FALSE(BagShown());
    Reopen();
    // The file exists and is empty; a file that was not written would read as "<missing>".
    EXPECT_EQ(FileBytes(ToolSettingFile()), QByteArray());
}

TEST_F(ToolSettingTest, ADamagedFileKeepsTheDefaultLayout)
{
    QByteArray big(ToolSettingMaxBytes + 1, 'a');
    // "pnlHint\r\n" is 9 bytes and replaces 9, so the size stays one byte over the limit. The file
    // starts with a valid option, which would show up among the tools if the beginning were used
    // before the size was checked.
    big.replace(0, 9, "pnlHint\r\n");
    Reopen(&big);
    EXPECT_TRUE(Tools().isEmpty());
    QStringList lines;
    QString error;
    EXPECT_FALSE(ReadToolSettingLines(ToolSettingFile(), lines, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("损坏"))) << error.toStdString();
    // A file that does not exist is also reported as a failed read.
    EXPECT_FALSE(ReadToolSettingLines(FDir.filePath(QStringLiteral("none.tsf")), lines, &error));
}

TEST_F(ToolSettingTest, TheOptionDialogLaysOutColumnsOfFourAndMovesTheCheckedOptions)
{
    bool seen = false;
    // The handler is set before the action runs, because the action does not return until the
    // modal dialog is closed.
    OnModal<TfrmGroupBox>(FView.get(), [&](TfrmGroupBox* ADialog) {
        seen = true;
        EXPECT_EQ(ADialog->windowTitle(), QStringLiteral("选择设置项"));
        EXPECT_EQ(ADialog->GroupBoxCaption(), QStringLiteral("图板设置功能"));
        // Two columns: the second starts at 10 + 125 + 10 = 145 and ends at 145 + 125 + 10 = 280.
        EXPECT_EQ(ADialog->JvGroupBox1->width(), 280);
        EXPECT_EQ(ADialog->width(), 2 * ADialog->JvGroupBox1->x() + 280);
        const QList<QCheckBox*> items = ADialog->JvGroupBox1->findChildren<QCheckBox*>();
        ASSERT_EQ(items.size(), 5);
        // Four boxes fill a column from top 24 in steps of 24, so the fifth starts the second
        // column back at 24.
        const int lefts[] = {10, 10, 10, 10, 145};
        const int tops[] = {24, 48, 72, 96, 24};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(items[i]->x(), lefts[i]) << i;
            EXPECT_EQ(items[i]->y(), tops[i]) << i;
            EXPECT_EQ(items[i]->width(), 125) << i;
        }
        EXPECT_EQ(items[0]->objectName(), QStringLiteral("pnlHint"));
        EXPECT_EQ(items[0]->text(), QStringLiteral("构件信息提示"));
        EXPECT_EQ(items[4]->text(), QStringLiteral("显示配线状况"));
        // The buttons a third of the form apart.
        const int a = ADialog->width() / 3;
        // The OK button is centred on one third of the form's width, and Cancel is shifted right
        // by another third.
        EXPECT_EQ(ADialog->btnOK->x(), a - ADialog->btnOK->width() / 2);
        EXPECT_EQ(ADialog->btnCancel->x(), ADialog->btnOK->x() + a);
        // The click goes close to the left edge, where the check mark is, and not to the middle of
        // the wide box.
        QTest::mouseClick(items[4], Qt::LeftButton, {}, QPoint(5, items[4]->height() / 2));
        QTest::mouseClick(items[1], Qt::LeftButton, {}, QPoint(5, items[1]->height() / 2));
        QTest::mouseClick(ADialog->btnOK, Qt::LeftButton);
    });
    FView->actAddToToolBarExecute();
    EXPECT_TRUE(seen);
    EXPECT_EQ(Tools(), QStringList({"pnlColor", "pnlShow"}));
    EXPECT_FALSE(FView->pnlFTools->isHidden());

    // Cancel moves nothing.
    OnModal<TfrmGroupBox>(FView.get(), [](TfrmGroupBox* ADialog) {
        // Two of the five options are in the tool bar now, so three are offered. One column needs
        // only 10 + 125 + 10 = 145 pixels, less than the group's 160, so the group is not made
        // narrower.
        EXPECT_EQ(ADialog->JvGroupBox1->findChildren<QCheckBox*>().size(), 3);
        EXPECT_EQ(ADialog->JvGroupBox1->width(), 160) << "one column keeps the group's width";
        ADialog->JvGroupBox1->findChildren<QCheckBox*>().front()->setChecked(true);
        QTest::mouseClick(ADialog->btnCancel, Qt::LeftButton);
    });
    FView->actAddToToolBarExecute();
    EXPECT_EQ(Tools(), QStringList({"pnlColor", "pnlShow"}));
}

TEST_F(ToolSettingTest, AnEmptyBagSaysSoAndOpensNoDialog)
{
    // Naming every option in the bag moves them all to the tool bar.
    FView->ApplyToolSetting(Bag());
    ASSERT_TRUE(Bag().isEmpty());
    bool opened = false;
    // Should a dialog open after all, the handler notes it and closes it, so the test fails
    // instead of hanging.
    OnModal<TfrmGroupBox>(FView.get(), [&](TfrmGroupBox* ADialog) {
        opened = true;
        ADialog->reject();
    });
    FView->actAddToToolBarExecute();
    // Leaves the handler time to run before its flag is read.
    QTest::qWait(50);
    EXPECT_FALSE(opened);
    EXPECT_EQ(FMessages.Texts, QStringList({QStringLiteral("所有选项已添加到工具栏中！")}));
}

TEST_F(ToolSettingTest, TheDialogWithoutAnItemClassRaises)
{
    TfrmGroupBox dialog;
    try {
        // No item class has been set, so no item can be made and the call must raise. FAIL is
        // reached only if it returns.
        dialog.InitItems({QStringLiteral("a=A")});
        FAIL() << "no exception";
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("请设置元类！"));
    }
    // Narrow forms put the buttons 20 pixels in from the edges.
    TfrmGroupBox narrow;
    narrow.SetItemClass(TfrmGroupBox::CheckBoxClass());
    // The group is made narrow before InitItems, which lays out the form and its buttons.
    narrow.JvGroupBox1->resize(100, narrow.JvGroupBox1->height());
    narrow.InitItems({QStringLiteral("a=A")});
    // Makes sure the narrow case is really met: a third of the form is less than a button's width,
    // so placing the buttons by thirds would crowd them.
    ASSERT_LT(narrow.width() / 3, narrow.btnOK->width());
    EXPECT_EQ(narrow.btnOK->x(), 20);
    EXPECT_EQ(narrow.btnCancel->x(), narrow.width() - narrow.btnCancel->width() - 20);
}

TEST_F(ToolSettingTest, TheRightButtonOnAToolOffersItsRemovalAndTheLastOneHidesTheArea)
{
    FView->rzStatusRoolbar->show();
    FView->ApplyToolSetting({QStringLiteral("pnlHint")});
    QApplication::processEvents();
    // In the bag the right button offers nothing.
    QCheckBox* icon = FView->cbxIconZoom;
    // The bag is opened so that the press reaches a visible option and the missing menu is due to
    // its place in the bag.
    FView->pnlbag->show();
    QApplication::processEvents();
    QTest::mousePress(icon, Qt::RightButton, {}, QPoint(4, 4));
    EXPECT_FALSE(FView->pmRemove->isVisible());
    QTest::mouseRelease(icon, Qt::RightButton, {}, QPoint(4, 4));

    // The press is on the check box, but what gets removed is the whole option pnlHint that holds
    // it.
    QTest::mousePress(FView->chkShowHint, Qt::RightButton, {}, QPoint(4, 4));
    // The menu may appear only after the press has returned, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return FView->pmRemove->isVisible(); }));
    EXPECT_EQ(FView->miRemoveToolObj->text(), QStringLiteral("从工具栏移除该选项"));
    FView->pmRemove->hide();
    QTest::mouseRelease(FView->chkShowHint, Qt::RightButton, {}, QPoint(4, 4));
    // Triggered after the menu was hidden: the option remembered by the press must outlast the
    // menu's closing.
    FView->miRemoveToolObj->trigger();
    EXPECT_TRUE(Tools().isEmpty());
    EXPECT_TRUE(FView->pnlFTools->isHidden());
    EXPECT_EQ(Bag().first(), QStringLiteral("pnlColor")) << "back at the end of the bag";
    EXPECT_EQ(Bag().last(), QStringLiteral("pnlHint"));
    EXPECT_EQ(FView->pnlbag->minimumWidth(), GetVisibleChildWidth(FView->pnlbag));
    // The remembered option is cleared after use, so the second call below finds nothing to remove
    // and the bag keeps its five options.
    EXPECT_EQ(FView->ToolObjToBeRemoved, nullptr);
    FView->miRemoveToolObjClick();
    EXPECT_EQ(Bag().size(), 5);
}

TEST_F(ToolSettingTest, OtherSettingsOpensAndClosesTheBag)
{
    FView->rzStatusRoolbar->show();
    EXPECT_EQ(FView->btnShowMore->text(), QStringLiteral("其它设置"));
    // The same button opens the bag and, on the next click, closes it. Opening also sets the bag's
    // minimum width from its visible children.
    QTest::mouseClick(FView->btnShowMore, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(BagShown());
    EXPECT_EQ(FView->pnlbag->minimumWidth(), GetVisibleChildWidth(FView->pnlbag));
    QTest::mouseClick(FView->btnShowMore, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(BagShown());
    const QStringList items = [this] {
        QStringList texts;
        for (QAction* a : FView->pmToolSetting->actions())
            texts << a->text();
        return texts;
    }();
    EXPECT_EQ(items, QStringList({"添加常用选项至工具栏", "默认工具栏布局"}));
    // An empty bag stays closed.
    FView->ApplyToolSetting(Bag());
    // With every option in the tool bar, the click has nothing to show.
    FView->btnShowMoreClick();
    EXPECT_FALSE(BagShown());
}

TEST_F(ToolSettingTest, HidingTheToolBarPutsItsButtonOnThePictureAndShowingItPutsItBackFirst)
{
    FView->rzStatusRoolbar->show();
    QApplication::processEvents();
    QAction* action = FView->Action(QStringLiteral("actToobarSetting"));
    QTest::mouseClick(FView->btnShow, Qt::LeftButton);
    EXPECT_TRUE(FView->rzStatusRoolbar->isHidden());
    EXPECT_TRUE(FView->GetToolbarHidden());
    // The action's picture follows the state: 26 while the tool bar is hidden, 27 while it is
    // shown.
    EXPECT_EQ(action->property("ImageIndex").toInt(), 26);
    // A child of the hidden tool bar would be hidden with it, so the button moves to the picture;
    // otherwise nothing would be left there to bring the bar back.
    EXPECT_EQ(FView->btnShow->parentWidget(), FView->Image);
    EXPECT_EQ(FView->btnShow->toolTip(), QStringLiteral("显示工具栏"));
    EXPECT_EQ(FView->btnShow->x(), 0);
    // The button sits in the lower left corner of the picture, its bottom edge on the picture's.
    EXPECT_EQ(FView->btnShow->y() + FView->btnShow->height(), FView->Image->height());
    // Qt hides a widget when its parent changes, so it has to be shown again after the move.
    EXPECT_FALSE(FView->btnShow->isHidden());

    QTest::mouseClick(FView->btnShow, Qt::LeftButton);
    EXPECT_FALSE(FView->rzStatusRoolbar->isHidden());
    EXPECT_FALSE(FView->GetToolbarHidden());
    EXPECT_EQ(action->property("ImageIndex").toInt(), 27);
    EXPECT_EQ(FView->btnShow->parentWidget(), FView->rzStatusRoolbar);
    EXPECT_EQ(FView->btnShow->toolTip(), QStringLiteral("隐藏工具栏"));
    // It must return to index 0 of the layout; simply adding it again would put it at the end.
    EXPECT_EQ(FView->rzStatusRoolbar->layout()->itemAt(0)->widget(), FView->btnShow);
    // QWIDGETSIZE_MAX is Qt's value for no limit, so no width cap may remain on the bar once it is
    // back.
    EXPECT_EQ(FView->rzStatusRoolbar->maximumWidth(), QWIDGETSIZE_MAX);
}

TEST_F(ToolSettingTest, AToolBarSlidAwayStaysAwayWhenAnotherPageLoads)
{
    TCaBluePrint* first = AddPage(WritePng(QStringLiteral("a.png"), 400, 300), QStringLiteral("一层"));
    TCaBluePrint* second = AddPage(WritePng(QStringLiteral("b.png"), 300, 200), QStringLiteral("二层"));
    ASSERT_TRUE(Show(first));
    ASSERT_FALSE(FView->rzStatusRoolbar->isHidden());
    // The bag is opened before the bar goes away, so the page load meets a bag that is open inside
    // a hidden bar.
    FView->pnlbag->show();
    FView->Action(QStringLiteral("actToobarSetting"))->trigger();
    ASSERT_TRUE(FView->rzStatusRoolbar->isHidden());
    // Loading a page must not bring the bar back, and the button must stay on the picture. The
    // open bag still gets its width worked out again.
    ASSERT_TRUE(Show(second));
    EXPECT_TRUE(FView->rzStatusRoolbar->isHidden());
    EXPECT_FALSE(FView->btnShow->isHidden());
    EXPECT_EQ(FView->btnShow->parentWidget(), FView->Image);
    EXPECT_EQ(FView->pnlbag->minimumWidth(), GetVisibleChildWidth(FView->pnlbag)) << "a visible bag is re-sized";
}
