// The main window as a user meets it: its keys, undo of what was drawn, its size and layout
// over a restart, the navigator's groups, and the wizards that must let the user go.
#include "RoadSupport.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include "Shell/docking/fmNavigator.h"
#include "Shell/forms/fmMergeProject.h"
#include "Shell/forms/fmNewProject.h"
#include "UnchangedFilesSupport.h"
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolBox>
#include <QWizard>

using namespace road;

namespace {

class RoadWindowTest : public TRoad {
protected:
    QListWidget* PageList() const { return Main()->findChild<QListWidget*>(QStringLiteral("lbList")); }
    TfrmImage* View() const { return Main()->FImageForm; }
    TCaProject* Project() const { return Main()->GetCurProject(); }
    int ComponentCount() const { return Project() ? Project()->GetCaComponentList()->Count() : -1; }
    QString MainFile() const { return Project()->GetLoadSavePath() + TCaDocument::MainFileName; }

    // A double click on the pages list's row of the first page.
    void OpenFirstPage()
    {
        QListWidget* pages = PageList();
        ASSERT_TRUE(pages && pages->count() > 0);
        const QRect row = pages->visualItemRect(pages->item(0));
        QTest::mouseClick(pages->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(pages->viewport(), Qt::LeftButton, {}, row.center());
        ASSERT_TRUE(WaitUntil([this] { return View()->IsLoadedBitmap(); }));
    }
    // The row of the line class in "工程构件" clicked, drawing started on the ribbon, three
    // clicks in the view and Esc to finish.
    void DrawThreePointRun()
    {
        auto* sets = Main()->findChild<QListWidget*>(QStringLiteral("lbCompSet"));
        ASSERT_TRUE(sets);
        const QList<QListWidgetItem*> rows = sets->findItems(U("JDG20"), Qt::MatchExactly);
        ASSERT_FALSE(rows.isEmpty());
        QTest::mouseClick(sets->viewport(), Qt::LeftButton, {}, sets->visualItemRect(rows.first()).center());
        ASSERT_TRUE(WaitUntil([this] { return Action("actStartDraw")->isEnabled(); }));
        ASSERT_TRUE(ClickRibbon("actStartDraw"));
        QWidget* image = View()->Image;
        const QPoint c = image->rect().center();
        for (const QPoint& at : {c + QPoint(-120, 60), c + QPoint(0, 60), c + QPoint(0, -60)}) {
            QTest::mouseMove(image, at);
            QTest::mouseClick(image, Qt::LeftButton, {}, at);
            QTest::qWait(30);
        }
        Shot(QStringLiteral("drawing"));
        image->setFocus();
        QTest::keyClick(image, Qt::Key_Escape);
        QTest::qWait(50);
    }
};

} // namespace

TEST_F(RoadWindowTest, StartsFillingItsScreenWithThePagesListShown)
{
    Shot(QStringLiteral("start"));
    const QRect screen = Main()->screen()->availableGeometry();
    EXPECT_EQ(Main()->frameGeometry().united(Main()->geometry()).size().width(), screen.width());
    EXPECT_GE(Main()->height(), screen.height() - 40);
    QListWidget* pages = PageList();
    ASSERT_TRUE(pages);
    EXPECT_TRUE(pages->isVisible());
    EXPECT_EQ(pages->count(), 2);
    EXPECT_GT(pages->visualItemRect(pages->item(0)).height(), 0);
}

TEST_F(RoadWindowTest, ARunDrawnIsUndoneAndRedoneByTheKeysAndCtrlSSavesWithoutAQuestion)
{
    OpenFirstPage();
    const int before = ComponentCount();
    DrawThreePointRun();
    ASSERT_EQ(ComponentCount(), before + 1);
    Shot(QStringLiteral("drawn"));
    ASSERT_TRUE(WaitUntil([this] { return Action("actUndo")->isEnabled(); }));

    // Ctrl+Z from the view, then from the component list: the window's key either way.
    // A run's points are undone one by one; the second point takes the first with it, so
    // three points go in two steps, and come back in two.
    View()->Image->setFocus();
    Key(Qt::Key_Z, Qt::ControlModifier);
    QTest::qWait(100);
    EXPECT_EQ(ComponentCount(), before + 1);
    Main()->findChild<QListWidget*>(QStringLiteral("lbCompSet"))->setFocus();
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return ComponentCount() == before; }));
    Shot(QStringLiteral("undone"));
    ASSERT_TRUE(WaitUntil([this] { return Action("actRedo")->isEnabled(); }));
    Key(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return ComponentCount() == before + 1; }));
    ASSERT_TRUE(WaitUntil([this] { return Action("actRedo")->isEnabled(); }));
    View()->Image->setFocus();
    Key(Qt::Key_Y, Qt::ControlModifier);
    QTest::qWait(150);
    EXPECT_EQ(ComponentCount(), before + 1);
    Shot(QStringLiteral("redone"));

    const QFileInfo file(MainFile());
    const QDateTime time = file.lastModified();
    QTest::qWait(1100);
    ASSERT_TRUE(WaitUntil([this] { return Action("actProjectSave")->isEnabled(); }));
    // Saving ends with its report, no question.
    Answers.Then([](QWidget* AWindow) {
        EXPECT_EQ(WindowText(AWindow), U("工程保存完毕!"));
        QTest::mouseClick(FindButton(AWindow, U("确定")) ? FindButton(AWindow, U("确定")) : FindButton(AWindow, U("OK")),
                          Qt::LeftButton);
    });
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo(MainFile()).lastModified() != time; }));
    EXPECT_FALSE(Project()->GetDirty());
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(QLatin1Char('|')).toStdString();
}

TEST_F(RoadWindowTest, TheZoomKeysChangeTheScaleOfTheView)
{
    OpenFirstPage();
    View()->Image->setFocus();
    Key(Qt::Key_F7);
    QTest::qWait(50);
    const double fit = View()->GetScale();
    Key(Qt::Key_Equal, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return View()->GetScale() > fit; }));
    Shot(QStringLiteral("zoomed-in"));
    // From elsewhere in the window too.
    PageList()->setFocus();
    Key(Qt::Key_Minus, Qt::ControlModifier);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return View()->GetScale() < fit; }));
    Key(Qt::Key_F7);
    ASSERT_TRUE(WaitUntil([&] { return qAbs(View()->GetScale() - fit) < fit * 1e-6; }));
    Shot(QStringLiteral("fit"));
}

TEST_F(RoadWindowTest, TheSizeAndDocksTheUserLeavesComeBackAfterARestart)
{
    QDockWidget* sets = Main()->ComponentSetDock;
    ASSERT_TRUE(sets);
    Main()->showNormal();
    Main()->setGeometry(40, 30, 1000, 720);
    QTest::qWait(50);
    sets->setFloating(true);
    sets->setGeometry(300, 200, 260, 400);
    QTest::qWait(50);
    Shot(QStringLiteral("left"));
    const QSize size = Main()->size();
    Restart();
    Shot(QStringLiteral("restarted"));
    EXPECT_EQ(Main()->size(), size);
    ASSERT_TRUE(Main()->ComponentSetDock);
    EXPECT_TRUE(Main()->ComponentSetDock->isFloating());
    EXPECT_EQ(Main()->ComponentSetDock->size(), QSize(260, 400));
    // Back to the docked layout for the tests after this one.
    Main()->ComponentSetDock->setFloating(false);
    Main()->showMaximized();
}

TEST_F(RoadWindowTest, TheResultsGroupLeavesTheRibbonAndTheComponentDockWithinReach)
{
    TfrmNavigator* navigator = Main()->FNavigatorForm;
    QToolBox* groups = navigator->RzGroupBar1;
    const auto openGroup = [&](int AIndex) {
        // The group's header button in the tool box.
        const QList<QAbstractButton*> headers = groups->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
        QAbstractButton* header = nullptr;
        for (QAbstractButton* button : headers)
            if (button->text() == groups->itemText(AIndex))
                header = button;
        ASSERT_TRUE(header);
        QTest::mouseClick(header, Qt::LeftButton);

        ASSERT_EQ(groups->currentIndex(), AIndex);
    };
    auto* ribbonPages = Main()->rbnMain->findChild<QStackedWidget*>();
    ASSERT_TRUE(ribbonPages);
    openGroup(3);
    Shot(QStringLiteral("results"));
    EXPECT_FALSE(ribbonPages->isVisible());
    // A click on a tab brings the commands back.
    QTabBar* tabs = Main()->rbnMain->findChild<QTabBar*>();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    EXPECT_TRUE(ribbonPages->isVisible());
    openGroup(3);
    openGroup(2);
    EXPECT_TRUE(ribbonPages->isVisible());
    EXPECT_TRUE(Main()->ComponentSetDock->isVisible());
    openGroup(3);
    openGroup(0);
    Shot(QStringLiteral("pages-again"));
    // Hidden by the groups, the component dock still comes back at the next start.
    Restart();
    EXPECT_TRUE(Main()->ComponentSetDock->isVisible());
    EXPECT_TRUE(Main()->rbnMain->findChild<QStackedWidget*>()->isVisible());
}

TEST_F(RoadWindowTest, TheMergeWizardIsLeftByCancelAndByEsc)
{
    for (const bool byEsc : {false, true}) {
        bool closed = false;
        Answers.Then([&](QWidget* AWindow) {
            ASSERT_TRUE(qobject_cast<TfrmMergeProject*>(AWindow)) << WindowText(AWindow).toStdString();
            Shot(byEsc ? QStringLiteral("merge-esc") : QStringLiteral("merge-cancel"), AWindow);
            if (byEsc)
                QTest::keyClick(AWindow, Qt::Key_Escape);
            else
                QTest::mouseClick(FindButton(AWindow, U("取消")), Qt::LeftButton);
            closed = !AWindow->isVisible();
        });
        ASSERT_TRUE(ClickRibbon("actMergeProject"));
        ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0; }));
        EXPECT_TRUE(closed) << (byEsc ? "Esc" : "取消");
        EXPECT_FALSE(QApplication::activeModalWidget());
    }
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(QLatin1Char('|')).toStdString();
}

TEST_F(RoadWindowTest, ANewProjectGoesIntoATypedFolder)
{
    QTemporaryDir folder;
    const QString name = QStringLiteral("RoadNew");
    Answers.Then([&](QWidget* AWindow) {
        auto* wizard = qobject_cast<TfrmNewProject*>(AWindow);
        ASSERT_TRUE(wizard) << WindowText(AWindow).toStdString();
        QRadioButton* custom = wizard->rbCustomPath;
        QTest::mouseClick(custom, Qt::LeftButton);
        QComboBox* dir = wizard->cbWorkDirList;
        ASSERT_TRUE(dir->isEnabled());
        dir->lineEdit()->selectAll();
        QTest::keyClicks(dir->lineEdit(), folder.path());
        QLineEdit* job = wizard->JobName;
        job->setFocus();
        QTest::keyClicks(job, name);
        Shot(QStringLiteral("new-typed"), wizard);
        // Through the pages to the end; any question on the way is written down.
        for (int page = 0; page < 8 && wizard->isVisible(); ++page) {
            QAbstractButton* next = wizard->button(QWizard::NextButton);
            QAbstractButton* finish = wizard->button(QWizard::FinishButton);
            QAbstractButton* button = finish && finish->isVisible() && finish->isEnabled() ? finish : next;
            const int id = wizard->currentId();
            QTest::mouseClick(button, Qt::LeftButton);
            QTest::qWait(50);
            if (wizard->isVisible() && wizard->currentId() == id && button == next)
                break;
        }
    });
    ASSERT_TRUE(ClickRibbon("actProjectNew") || (Action("actProjectNew")->trigger(), true));
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }, 60000));
    EXPECT_TRUE(QFileInfo(QDir(folder.path()).filePath(name + QLatin1Char('/') + TCaDocument::MainFileName)).isFile())
        << Answers.Seen.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(Answers.Seen.contains(U("请选择工程文件目录！")));
}

TEST_F(RoadWindowTest, TheUntouchedSampleClosesWithoutTheSaveQuestion)
{
    ASSERT_TRUE(Project());
    QTest::qWait(1500);
    Shot(QStringLiteral("untouched"));
    EXPECT_FALSE(Project()->GetDirty());
    Main()->close();
    QTest::qWait(100);
    EXPECT_TRUE(Answers.Seen.isEmpty()) << Answers.Seen.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Answers.Unexpected.isEmpty());
}

// The first open of the sample completes it as every open does (the classification merged from
// the component library, the default levels, the current loop, the panels' expand states), and
// its first save keeps that. From then on a save without a change writes every file as it was,
// and hands out no identifier (an empty loop list took a new one at every read).
TEST_F(RoadWindowTest, CtrlSOnTheUntouchedSampleWritesEveryFileAsItWas)
{
    // Ctrl+S, answered as a user answers "工程保存完毕!".
    const auto save = [this] {
        Answers.Then([](QWidget* AWindow) {
            EXPECT_EQ(WindowText(AWindow), U("工程保存完毕!"));
            QTest::mouseClick(FindButton(AWindow, U("确定")) ? FindButton(AWindow, U("确定")) : FindButton(AWindow, U("OK")),
                              Qt::LeftButton);
        });
        Key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
        EXPECT_TRUE(Answers.Seen.contains(U("工程保存完毕!"))) << Answers.Seen.join(QLatin1Char('|')).toStdString();
    };
    ASSERT_TRUE(Project());
    const QString folder = Project()->GetLoadSavePath();
    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_FALSE(Project()->GetDirty());
    // The backup copies of the second save are those of the first, which kept the first open's
    // work; from the third on every file stays.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Restart();
        ASSERT_TRUE(Project());
        ASSERT_EQ(Project()->GetLoadSavePath(), folder);
        const testsupport::TFiles before = testsupport::ProjectFilesOf(folder);
        ASSERT_EQ(before.count(TCaDocument::MainFileName), 1u);
        ASSERT_NO_FATAL_FAILURE(save());
        EXPECT_FALSE(Project()->GetDirty());
        if (round > 0) {
            EXPECT_EQ(testsupport::Differences(before, testsupport::ProjectFilesOf(folder)).join(u'\n').toStdString(), "");
        }
    }
}
