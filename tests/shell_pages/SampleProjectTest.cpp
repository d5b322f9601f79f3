// The sample project as the build makes it: two runs of the maker write the same files, and
// the project opens from its main file with its pages listed and the first page drawn.
#include "App/unCaAppGlobals.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Shell/pages/fmPages.h"
#include "Shell/pages/unCaBluePrintPageView.h"
#include "Shell/pages/unCaCommandLineOpen.h"
#include "SampleProjectMaker.h"
#include "TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QHBoxLayout>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

// Keys are paths relative to AFolder, so two trees under different parents compare equal when
// their names and bytes agree. Empty folders leave no trace in the map, and a folder that does not
// exist gives an empty map.
std::map<QString, QByteArray> FilesOf(const QString& AFolder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(AFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(AFolder).relativeFilePath(path)] = testsupport::ReadFileBytes(path);
    }
    return files;
}

bool RunMaker(const QString& AFolder)
{
    return testsupport::RunSampleProjectMaker(QStringLiteral(CA_SAMPLE_MAKER), AFolder);
}

class SampleProjectTest : public ::testing::Test {
protected:
    // Static, so gtest runs it once before the first test of the suite. The registrations have to
    // be in place before a project is opened.
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        RegisterPictureFormats();
        TCaDrawSetting::GetInstance().GetImageLoadTctic()->InitHandleClass();
    }
    QTemporaryDir FDir;
};

TEST_F(SampleProjectTest, TwoRunsWriteTheSameFilesAndTheProjectOpensWithItsPagesShown)
{
    // Both targets end in the same folder name but have different parents, a and b. A file that
    // recorded its absolute path would therefore make the comparison fail.
    const QString first = FDir.filePath(QStringLiteral("a/示例工程"));
    const QString second = FDir.filePath(QStringLiteral("b/示例工程"));
    ASSERT_TRUE(RunMaker(first));
    ASSERT_TRUE(RunMaker(second));
    const auto files = FilesOf(first);
    EXPECT_TRUE(files == FilesOf(second)) << "two runs wrote different files";
    // Two empty maps are equal too, so this check also shows that the maker wrote something.
    ASSERT_EQ(files.count(QStringLiteral("Kelu安装工程主文件.caf")), 1u);

    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new TfrmImage(&window);
    auto* panel = new TfrmPages(&window);
    // The opener further down is handed the panel alone. The drawing reaches the view through this
    // link.
    panel->SetImageForm(view);
    layout->addWidget(panel);
    layout->addWidget(view, 1);
    panel->setFixedWidth(300);
    window.resize(1200, 700);
    window.show();
    QApplication::processEvents();

    {
        // The block ends the opener's life while the window still exists and before the mediator
        // is reset.
        TCaCommandLineOpen opener;
        QString message;
        ASSERT_TRUE(opener.Open(first + QStringLiteral("/Kelu安装工程主文件.caf"), panel, message))
            << message.toStdString();
        QApplication::processEvents();
        auto* pages = dynamic_cast<TCaBluePrintList*>(opener.Document()->GetDataObj()->GetBluePrintList());
        ASSERT_EQ(pages->Count(), 2);
        // The first page is current straight after the open, without a click.
        EXPECT_EQ(pages->GetCurrentID(), pages->GetBluePrint(0)->GetID());
        EXPECT_TRUE(view->CaImageProxy()->GetIsLoaded());
        EXPECT_FALSE(opener.Document()->GetDataObj()->GetDirty()) << "opening changed nothing";
        EXPECT_FALSE(view->CaImageProxy()->IsCAD());
        // The user unfolds every page.
        panel->actExpandAll->trigger();
        QStringList pageRows;
        int setRows = 0;
        // The unfolded view mixes two kinds of rows. The cast picks out the page rows, and every
        // other row is counted as a set.
        for (int i = 0; i < panel->BluePrintView()->Count(); ++i) {
            if (auto* row = dynamic_cast<TCaBluePrintPageViewItem*>(panel->BluePrintView()->GetItem(i)))
                pageRows << row->GetBluePrintName();
            else
                ++setRows;
        }
        EXPECT_EQ(pageRows, (QStringList{QStringLiteral("一层平面图"), QStringLiteral("二层平面图")}));
        // The count is taken over both pages together.
        EXPECT_GE(setRows, 4) << "each unfolded page lists the sets drawn on it";
        testsupport::SaveWidgetScreenshot(window, QStringLiteral("sample_project_picture_page.png"));

        // The CAD page, through a click on its row.
        int cadRow = -1;
        // The row is looked up by its text because set rows now share the list with the pages, so
        // a page's index does not give its row. The -1 survives when no row matches, and the
        // assertion below then stops the test before item(-1) is used.
        for (int i = 0; i < panel->lbList->count(); ++i)
            if (panel->lbList->item(i)->text() == QStringLiteral("二层平面图"))
                cadRow = i;
        ASSERT_GE(cadRow, 0);
        const QRect r = panel->lbList->visualItemRect(panel->lbList->item(cadRow));
        // visualItemRect answers in viewport coordinates, so the click goes to the viewport and
        // not to the list widget itself.
        QTest::mouseClick(panel->lbList->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left() + 60, r.center().y()));
        QApplication::processEvents();
        EXPECT_EQ(pages->GetCurrentID(), pages->GetBluePrint(1)->GetID());
        EXPECT_TRUE(view->CaImageProxy()->IsCAD());
        testsupport::SaveWidgetScreenshot(window, QStringLiteral("sample_project_cad_page.png"));
        view->Clear(false, true, true);
    }
    // The mediator is a singleton and outlives this test, while the view dies with the window at
    // the end of the function. Its pointers are cleared here so that a later test does not meet a
    // destroyed view.
    TCaImageMediator& m = TCaImageMediator::GetInstance();
    m.Clear();
    m.SetImageForm(nullptr);
    m.SetImageProxy(nullptr);
}

} // namespace

namespace {

// The program as "./build.sh run" starts it: the sample is seeded into the user's data folder at
// start-up and the main file named on the command line is opened (its folder's marker file is
// made and locked by the open).
TEST(SampleProgramTest, TheProgramOpensTheSeededSampleFromTheCommandLine)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString dataHome = home.filePath(QStringLiteral("share"));
    const QString folder = dataHome + QStringLiteral("/QRTE2010/示例工程/示例工程/");
    QProcess program;
    // The child starts from the caller's environment and then has single values replaced. HOME and
    // XDG_DATA_HOME lead into the temporary folder, so the data of the user running the tests
    // stays out of it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QRTE_QUIT_AFTER_SHOW"), QStringLiteral("1"));
    // AddressSanitizer's leak report at exit would turn the exit code non-zero, and the code is
    // checked below. Other memory errors are still reported.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    program.setProcessEnvironment(env);
    // The home folder is new, so this file does not exist yet when the process starts. The program
    // has to seed the sample before it handles its argument.
    program.start(QStringLiteral(CA_PROGRAM), {folder + QStringLiteral("Kelu安装工程主文件.caf")});
    // The limit is four minutes in milliseconds. The test does nothing to close the program, so it
    // depends on the program ending by itself. A program that could not be started fails here too.
    ASSERT_TRUE(program.waitForFinished(240000)) << "the program did not end (a message box left open?)";
    // The exit status comes first because the exit code means nothing after a crash.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("图纸/一层平面图.png"))) << "the sample was seeded";
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("TmpData/Kelu安装工程主文件.caf.mk"))) << "the sample was opened";
}

} // namespace
