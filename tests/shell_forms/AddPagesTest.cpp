// The add-pages wizard as a user works it over a real project folder: a DXF with its model
// space and two layouts and a PNG from another folder, the blueprint folder itself, name
// clashes, the floor filter, the folder history and the blank page.
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "Drawing/view/fmLinkImageError.h"
#include "ShellFormsTestSupport.h"
#include "Shell/forms/fmAddPage.h"
#include "Shell/forms/fmNewProjectHistory.h"
#include "TestSupport.h"
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Decodes as UTF-8, so Chinese captions can sit in plain const char* tables and still compare
// equal to the window's texts.
QString U(const char* AText) { return QString::fromUtf8(AText); }


// Walks the whole tree, parents before their children. A partially checked row does not count, so
// a drawing with some of its layouts checked is left out while those layouts are listed.
QStringList CheckedTexts(QTreeWidget* ATree)
{
    QStringList texts;
    for (QTreeWidgetItemIterator it(ATree); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            texts << (*it)->text(0);
    return texts;
}


// Gives each test its own temporary tree with an application, a project and a source folder, and
// publishes a fresh project through the global document settings. The wizard is built on first
// use, with its folder chooser and modal dialogs answered by the fixture.
class AddPagesTest : public ::testing::Test {
protected:
    // Runs once for the suite, ahead of the first SetUp, so the classes are registered before any
    // TCaProject is created.
    static void SetUpTestSuite()
    {
        RegisterGeometryClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterProjectClasses();
        RegisterSystemsClasses();
    }
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FOldAppPath = AppPath();
        // The application path is switched before the data folder and the history file are asked
        // for, so that those paths are taken with the temporary location in force.
        SetAppPath(IncludeTrailingPathDelimiter(FDir.path() + QStringLiteral("/app")));
        QDir().mkpath(SysDataPath());
        // The history starts with an empty folder list, so the first wizard has no remembered
        // folder to open.
        testsupport::WriteFileBytes(TCaWorkDirReader::FileName(),
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<History><Lib/><BluePrintSaveDir/></History>\n");
        FProjectDir = IncludeTrailingPathDelimiter(FDir.path() + QStringLiteral("/prj"));
        FSource = IncludeTrailingPathDelimiter(FDir.path() + QStringLiteral("/source"));
        QDir().mkpath(FProjectDir);
        QDir().mkpath(FSource);
        FPrj = std::make_unique<TCaProject>();
        // The global receives a bare pointer while FPrj keeps ownership, so it has to be cleared
        // before the project is destroyed.
        SetDocProject(FPrj.get());
        SetDocSavePath(FProjectDir);
    }
    void TearDown() override
    {
        // The wizard goes first: freeing it writes the folder history, which needs the temporary
        // application path, and it works on the project that is released further down.
        FWizard.reset();
        SetDocProject(nullptr);
        SetDocSavePath(QString());
        FPrj.reset();
        SetAppPath(FOldAppPath);
    }
    // Ends with a delimiter, since callers append file names directly. SetUp does not create this
    // folder; a test that needs files in it beforehand makes it.
    QString BluePrintDir() const { return FProjectDir + CaConsts::BluePrintDir; }
    // The project hands out a more general type, so the list is cast. The pointer belongs to the
    // project and must not outlive FPrj.
    TCaBluePrintList* Pages() const { return dynamic_cast<TCaBluePrintList*>(FPrj->GetBluePrintList()); }
    QStringList PageNames() const
    {
        QStringList names;
        for (int i = 0; i < Pages()->Count(); ++i)
            names << Pages()->GetBluePrint(i)->GetName();
        return names;
    }
    // Adds a page without going through the wizard. The image path is just text here and need not
    // name a file that exists.
    TCaBluePrint* ExistingPage(const QString& AName, const QString& AImage)
    {
        auto page = std::make_unique<TCaBluePrint>();
        // Taken before the move, because page is null afterwards; the list then owns the object
        // and the returned pointer lasts as long as the page stays in it.
        TCaBluePrint* raw = page.get();
        raw->SetName(AName);
        raw->SetImageFile(AImage);
        raw->SetOwner(Pages());
        EXPECT_GE(Pages()->Add(std::move(page)), 0);
        return raw;
    }
    void WritePng(const QString& APath)
    {
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(APath));
    }
    // The drawing with a model space and two layouts, a picture and a file the wizard ignores.
    void MakeSourceFiles()
    {
        testsupport::WriteFileBytes(FSource + QStringLiteral("plan.dxf"),
                                    testsupport::ReadFileBytes(testsupport::FixtureDir() + QStringLiteral("/cad/entities-2d.dxf")));
        WritePng(FSource + QStringLiteral("a.png"));
        testsupport::WriteFileBytes(FSource + QStringLiteral("notes.txt"), "x");
    }
    // Builds and shows the wizard on the first call and returns the same one until FWizard is
    // reset. FFloorStr is read at that moment, so a test must set it earlier. Freeing the wizard
    // and calling this again imitates opening it a second time.
    TfrmAddPages& Wizard()
    {
        if (!FWizard) {
            FWizard = std::make_unique<TfrmAddPages>();
            FWizard->setFloorStr(FFloorStr);
            // Answers with the value FBrowseTo has at the time of the click, so a test can change
            // the folder between two clicks on one wizard.
            FWizard->OnSelectDirectory = [this](const QString& ATitle, const QString&) {
                FBrowseTitles << ATitle;
                return FBrowseTo;
            };
            // Modal dialogs are accepted without being shown. The texts of image-error boxes are
            // kept in FErrors, so a test can tell that a drawing was loaded without complaint.
            FWizard->OnShowModal = [this](QDialog& ADialog) {
                if (auto* box = dynamic_cast<TFrmLinkImageError*>(&ADialog))
                    FErrors << box->Label1->text();
                return int(mrOk);
            };
            FWizard->show();
            FWizard->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(FWizard.get()));
        }
        return *FWizard;
    }
    // A user cannot press a hidden or disabled button, so that is checked before the click. The
    // assertion returns from this helper only, and events are processed afterwards so that the
    // page change has happened when the caller looks.
    void Click(QWizard::WizardButton AButton)
    {
        QAbstractButton* b = Wizard().button(AButton);
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << int(AButton);
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    void Next() { Click(QWizard::NextButton); }
    // On the indicator: a radio button takes clicks on its circle and caption only.
    static void ClickRadio(QRadioButton* AButton)
    {
        QTest::mouseClick(AButton, Qt::LeftButton, Qt::NoModifier, QPoint(6, AButton->height() / 2));
        EXPECT_TRUE(AButton->isChecked());
    }
    void Shot(const char* AName) { testsupport::SaveWidgetScreenshot(Wizard(), QString::fromLatin1(AName)); }
    // From the first step to the file list of AFolder.
    void BrowseTo(const QString& AFolder)
    {
        // Expects the wizard on its first step with the from-files choice set; with the blank-page
        // choice, Next would lead elsewhere and the assertion below would fail.
        Next();
        ASSERT_EQ(Wizard().currentId(), TfrmAddPages::wpLoadFiles);
        // Must be set before the click, because the chooser hook returns it at once.
        FBrowseTo = AFolder;
        QTest::mouseClick(Wizard().btnBrowse, Qt::LeftButton);
    }

    // Declared first and therefore destroyed last, so the folder is still there while the other
    // members are released.
    QTemporaryDir FDir;
    QString FOldAppPath;
    // This and FSource end with a delimiter, which lets tests append a file name without adding
    // one.
    QString FProjectDir;
    QString FSource;
    QString FBrowseTo;
    // The default means all drawings and binds new pages to no floor.
    QString FFloorStr = QStringLiteral("所有图纸");
    QStringList FBrowseTitles;
    std::unique_ptr<TCaProject> FPrj;
    std::unique_ptr<TfrmAddPages> FWizard;
    TMessageRecorder FMessages;
    TProgressRecorder FProgress;
    QStringList FErrors;
};

TEST_F(AddPagesTest, DrawingAndPictureFromAnotherFolderBecomePagesThroughEachStep)
{
    MakeSourceFiles();
    // The existing page shares just its name with the incoming a.png; its own image is a jpg
    // elsewhere. That is enough for the new page to become a[1].
    ExistingPage(QStringLiteral("a"), QStringLiteral("/elsewhere/a.jpg"));
    TfrmAddPages& w = Wizard();
    EXPECT_EQ(w.windowTitle(), U("添加图纸"));
    EXPECT_EQ(w.currentId(), TfrmAddPages::wpStart);
    EXPECT_EQ(w.currentPage()->title(), U("添加图纸"));
    EXPECT_EQ(w.currentPage()->subTitle(), U("选择图纸来源"));
    EXPECT_TRUE(w.rbFromFiles->isChecked());
    EXPECT_EQ(w.buttonText(QWizard::BackButton), U("< 上一步"));
    EXPECT_EQ(w.buttonText(QWizard::NextButton), U("下一步>"));
    EXPECT_EQ(w.buttonText(QWizard::CancelButton), U("取消"));
    EXPECT_FALSE(w.HaveAddImage());
    Shot("add-pages-1-start.png");

    BrowseTo(FSource);
    EXPECT_EQ(FBrowseTitles, QStringList({U("请选择目录")}));
    EXPECT_EQ(w.currentPage()->title(), U("导入图纸"));
    EXPECT_EQ(w.currentPage()->subTitle(), U("选择要添加到工程中的图纸"));
    EXPECT_EQ(w.cbWorkDirList->currentText(), FSource);
    // notes.txt is in the folder too, but it is neither a picture nor a drawing, so two rows
    // remain.
    EXPECT_EQ(TreeRowTexts(w.LoadFileTree), QStringList({QStringLiteral("a.png"), QStringLiteral("plan.dxf")}));
    EXPECT_EQ(CheckedTexts(w.LoadFileTree).size(), 2);
    Shot("add-pages-3-files.png");

    Next();
    ASSERT_EQ(w.currentId(), TfrmAddPages::wpSelectFiles);
    EXPECT_EQ(w.currentPage()->title(), U("导入布局"));
    EXPECT_TRUE(FErrors.isEmpty()) << FErrors.join(QLatin1Char('|')).toStdString();
    // TreeRowTexts shows the nesting by two leading spaces. The picture has no children, while the
    // drawing has its model space and two layouts beneath it.
    EXPECT_EQ(TreeRowTexts(w.RzCheckTree), QStringList({QStringLiteral("a.png"), QStringLiteral("plan.dxf"), U("  模型"),
                                                    QStringLiteral("  Layout1"), QStringLiteral("  Layout2")}));
    EXPECT_TRUE(FProgress.Steps.contains(U("show 正在生成文件列表，请稍候....")));
    Shot("add-pages-4-layouts.png");
    // The selection buttons, then everything again.
    QTest::mouseClick(w.btnSelLayout, Qt::LeftButton);
    // Choosing the layouts also drops a.png, which has neither a layout nor a model space. The
    // drawing's own row is not reported as fully checked, because its model space is off.
    EXPECT_EQ(CheckedTexts(w.RzCheckTree), QStringList({QStringLiteral("Layout1"), QStringLiteral("Layout2")}));
    QTest::mouseClick(w.btnSelModel, Qt::LeftButton);
    EXPECT_EQ(CheckedTexts(w.RzCheckTree), QStringList({U("模型")}));
    // The two buttons before this narrowed the selection, so all rows are checked again; otherwise
    // the next step would add fewer pages.
    QTest::mouseClick(w.btnCheckAll, Qt::LeftButton);

    Next();
    ASSERT_EQ(w.currentId(), TfrmAddPages::wpReady);
    EXPECT_EQ(w.currentPage()->title(), U("准备添加图纸"));
    const QString title = QApplication::applicationDisplayName();
    EXPECT_EQ(w.currentPage()->subTitle(), title + U("已经准备好添加图纸到工程中， 按“完成”继续。"));
    EXPECT_TRUE(w.lblReady->text().startsWith(title + U("现在准备添加所选择的图片到工程中。")));
    // A leftover <> would mean that the placeholder in the ready text had not been filled in.
    EXPECT_FALSE(w.lblReady->text().contains(QStringLiteral("<>")));
    EXPECT_EQ(w.buttonText(QWizard::FinishButton), U("完成"));
    Shot("add-pages-5-ready.png");
    Click(QWizard::FinishButton);
    EXPECT_EQ(w.result(), int(mrOk));
    EXPECT_TRUE(w.HaveAddImage());
    // One existing page plus four new ones. A picture takes its file's base name, and a drawing
    // gives one page per checked space, named file_space.
    EXPECT_EQ(PageNames(), QStringList({QStringLiteral("a"), QStringLiteral("a[1]"), U("plan_模型"),
                                        QStringLiteral("plan_Layout1"), QStringLiteral("plan_Layout2")}));
    // The copy is renamed together with the page, so a[1] refers to a[1].png and not to a.png.
    EXPECT_EQ(Pages()->GetBluePrint(1)->GetImageFile(), BluePrintDir() + QStringLiteral("a[1].png"));
    EXPECT_EQ(Pages()->GetBluePrint(1)->GetBluePrintFileName(), QStringLiteral("a[1].png"));
    EXPECT_EQ(Pages()->GetBluePrint(1)->GetLayout(), QString());
    // Pages 2 to 4 share a single copied plan.dxf and differ in their layout alone.
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(Pages()->GetBluePrint(i)->GetImageFile(), BluePrintDir() + QStringLiteral("plan.dxf"));
        EXPECT_EQ(Pages()->GetBluePrint(i)->GetBluePrintFileName(), QStringLiteral("plan.dxf"));
        EXPECT_TRUE(Pages()->GetBluePrint(i)->GetFloorList().isEmpty()) << "所有图纸 binds no floor";
    }
    EXPECT_EQ(Pages()->GetBluePrint(2)->GetLayout(), U("模型"));
    EXPECT_EQ(Pages()->GetBluePrint(4)->GetLayout(), QStringLiteral("Layout2"));
    // Four new pages leave two files: the drawing is copied once, not once per layout.
    EXPECT_EQ(QDir(BluePrintDir()).entryList(QDir::Files, QDir::Name),
              QStringList({QStringLiteral("a[1].png"), QStringLiteral("plan.dxf")}));
    EXPECT_EQ(testsupport::ReadFileBytes(BluePrintDir() + QStringLiteral("plan.dxf")),
              testsupport::ReadFileBytes(FSource + QStringLiteral("plan.dxf")));

    // The folder went into the history when the wizard was freed.
    FWizard.reset();
    QStringList items;
    bool found = false;
    ASSERT_TRUE(ReadHistoryItems(TCaWorkDirReader::FileName(), QStringLiteral("BluePrintSaveDir"), items, found));
    EXPECT_EQ(items, QStringList({FSource}));
}

// A file whose name is already taken in the blueprint folder is refused with a message and
// unchecked, and its three spaces add no pages. The picture beside it is still imported.
TEST_F(AddPagesTest, AClashingFileIsSkippedWithItsLayoutsAndTheOthersGoOn)
{
    MakeSourceFiles();
    QDir().mkpath(BluePrintDir());
    // The content differs from the source drawing on purpose, so an overwrite would show up in the
    // byte comparison at the end.
    testsupport::WriteFileBytes(BluePrintDir() + QStringLiteral("plan.dxf"), "0\nEOF\n");
    BrowseTo(FSource);
    Next();
    Next();
    Click(QWizard::FinishButton);
    EXPECT_EQ(FMessages.Texts, QStringList({U("plan.dxf图纸已存在，请改名后重新导入！")}));
    EXPECT_EQ(PageNames(), QStringList({QStringLiteral("a")}));
    // Row 1 is plan.dxf, as a.png sorts before it.
    EXPECT_EQ(Wizard().RzCheckTree->topLevelItem(1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(testsupport::ReadFileBytes(BluePrintDir() + QStringLiteral("plan.dxf")), QByteArray("0\nEOF\n"));
}

TEST_F(AddPagesTest, TheBluePrintFolderListsOnlyUnusedFilesAndCopiesNothing)
{
    QDir().mkpath(BluePrintDir());
    WritePng(BluePrintDir() + QStringLiteral("used.png"));
    WritePng(BluePrintDir() + QStringLiteral("free.png"));
    // The page refers to USED.png while the file is used.png. The file still counts as used, so
    // the match has to ignore case.
    ExistingPage(QStringLiteral("used"), BluePrintDir() + QStringLiteral("USED.png"));
    BrowseTo(BluePrintDir());
    EXPECT_EQ(TreeRowTexts(Wizard().LoadFileTree), QStringList({QStringLiteral("free.png")}));
    Next();
    Next();
    Click(QWizard::FinishButton);
    EXPECT_EQ(PageNames(), QStringList({QStringLiteral("used"), QStringLiteral("free")}));
    EXPECT_EQ(QDir(BluePrintDir()).entryList(QDir::Files, QDir::Name),
              QStringList({QStringLiteral("free.png"), QStringLiteral("used.png")}));
    // The same space under the same name is no second page.
    FWizard.reset();
    // Freeing the wizard has just stored this folder in the history. Clearing it lets the second
    // round start without a remembered folder, as the first did.
    testsupport::WriteFileBytes(TCaWorkDirReader::FileName(), "<History><BluePrintSaveDir/></History>");
    // Pointing the page elsewhere makes free.png look unused for as long as the file list is being
    // filled, so it gets listed again.
    Pages()->GetBluePrint(1)->SetImageFile(QStringLiteral("/moved/free.png"));
    BrowseTo(BluePrintDir());
    // Restored before the later steps run. Finishing now meets a page with the same name, file and
    // space, and must not add it twice, although HaveAddImage still answers true.
    Pages()->GetBluePrint(1)->SetImageFile(BluePrintDir() + QStringLiteral("free.png"));
    Next();
    Next();
    Click(QWizard::FinishButton);
    EXPECT_TRUE(Wizard().HaveAddImage());
    EXPECT_EQ(PageNames(), QStringList({QStringLiteral("used"), QStringLiteral("free")}));
}

// An empty list does not block the wizard: all steps can be walked to the end, and HaveAddImage
// tells the caller that nothing came of it.
TEST_F(AddPagesTest, AnEmptyFolderAddsNothing)
{
    BrowseTo(FSource);
    EXPECT_EQ(Wizard().LoadFileTree->topLevelItemCount(), 0);
    Next();
    Next();
    Click(QWizard::FinishButton);
    EXPECT_FALSE(Wizard().HaveAddImage());
    EXPECT_EQ(Pages()->Count(), 0);
}

TEST_F(AddPagesTest, TheFloorFilterBindsPagesOnlyToAFloor)
{
    auto* floors = FPrj->GetCompBusiType()->GetFloorList();
    auto floor = std::make_unique<TCaFloor>();
    floor->SetFloor(QStringLiteral("1"));
    floor->SetFloorName(U("一层"));
    floor->SetOwner(floors);
    // Kept because release() below hands the floor to the list; f1 stays usable through the loop,
    // as the list is not changed again.
    TCaFloor* f1 = floor.get();
    floors->Add(floor.release());
    // Floor 1 exists, so the page lists it and the floor lists the page. Floor 9 does not: the
    // page still records 9, but no floor is bound. The caption for other drawings and the empty
    // filter leave the page's floor list empty.
    const struct {
        const char* Filter;
        bool InList;
        bool Bound;
    } cases[] = {{"1", true, true}, {"9", true, false}, {"其它图纸", false, false}, {"", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Filter);
        // The filter is passed when a wizard is built, so the old one has to go before FFloorStr
        // changes. Pages and the floor's own list are emptied as well, or an earlier row could
        // satisfy this one.
        FWizard.reset();
        Pages()->Clear();
        f1->SetBluePrintList(QStringList());
        FFloorStr = U(c.Filter);
        // Calls the page step directly. x.png is never created, so this covers the floor binding
        // and not the reading of files.
        Wizard().AddPage(FSource + QStringLiteral("x.png"), QStringLiteral("x"), QString());
        ASSERT_EQ(Pages()->Count(), 1);
        EXPECT_EQ(Pages()->GetBluePrint(0)->GetFloorList(), c.InList ? QStringList({U(c.Filter)}) : QStringList());
        EXPECT_EQ(f1->GetBluePrintIDpathList().contains(Pages()->GetBluePrint(0)->GetIDPath()), c.Bound);
    }
}

// The limit of five applies when the history is saved, not to the open wizard's list, which holds
// all seven folders.
TEST_F(AddPagesTest, TheFolderHistoryKeepsFiveAndMovesAChosenFolderUp)
{
    QStringList folders;
    for (int i = 0; i < 7; ++i) {
        folders << IncludeTrailingPathDelimiter(FDir.path() + QStringLiteral("/f%1").arg(i));
        QDir().mkpath(folders.last());
    }
    TfrmAddPages& w = Wizard();
    Next();
    for (const QString& f : folders) {
        // Each new folder goes to the top, so after seven clicks the order is 6, 5, 4, 3, 2, 1, 0.
        FBrowseTo = f;
        QTest::mouseClick(w.btnBrowse, Qt::LeftButton);
    }
    FBrowseTo = folders[2].toUpper();
    EXPECT_EQ(w.cbWorkDirList->count(), 7);
    // Emitted by hand, as setting the text from code would not send it. Folder 2 moves up without
    // a duplicate, giving 2, 6, 5, 4, 3, 1, 0, of which the first five are saved.
    emit w.cbWorkDirList->textActivated(folders[2]);
    EXPECT_EQ(w.cbWorkDirList->count(), 7);
    EXPECT_EQ(w.cbWorkDirList->itemText(0), folders[2]);
    // A typed folder that does not exist empties the file list.
    WritePng(folders[2] + QStringLiteral("p.png"));
    // Activating the same folder again rereads it, which is how the newly written p.png gets into
    // the list.
    emit w.cbWorkDirList->textActivated(folders[2]);
    EXPECT_EQ(w.LoadFileTree->topLevelItemCount(), 1);
    // The missing folder clears the file list and does not enter the history either, as the saved
    // items below show.
    emit w.cbWorkDirList->textActivated(FDir.path() + QStringLiteral("/none"));
    EXPECT_EQ(w.LoadFileTree->topLevelItemCount(), 0);
    FWizard.reset();
    QStringList items;
    bool found = false;
    ASSERT_TRUE(ReadHistoryItems(TCaWorkDirReader::FileName(), QStringLiteral("BluePrintSaveDir"), items, found));
    EXPECT_EQ(items, QStringList({folders[2], folders[6], folders[5], folders[4], folders[3]}));
    // The next wizard starts at the newest folder and lists its files.
    EXPECT_EQ(Wizard().cbWorkDirList->currentText(), folders[2]);
    EXPECT_EQ(TreeRowTexts(Wizard().LoadFileTree), QStringList({QStringLiteral("p.png")}));
}

TEST_F(AddPagesTest, ABlankPageWithTheDefaultsIsAWhiteJpeg)
{
    TfrmAddPages& w = Wizard();
    ClickRadio(w.rbBlankPage);
    Next();
    ASSERT_EQ(w.currentId(), TfrmAddPages::wpBlankPage);
    EXPECT_EQ(w.currentPage()->title(), U("新空白图纸"));
    EXPECT_EQ(w.currentPage()->subTitle(), U("输入空白图纸的信息"));
    EXPECT_EQ(w.edtName->text(), U("新图纸"));
    EXPECT_EQ(w.seWidth->value(), 72);
    EXPECT_EQ(w.seHeight->value(), 48);
    EXPECT_EQ(w.seDPI->value(), 50);
    Shot("add-pages-2-blank.png");
    Click(QWizard::FinishButton);
    EXPECT_TRUE(FMessages.Texts.isEmpty()) << FMessages.Texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.result(), int(mrOk));
    EXPECT_TRUE(w.HaveAddImage());
    ASSERT_EQ(PageNames(), QStringList({U("新图纸")}));
    const QString file = BluePrintDir() + U("新图纸.jpg");
    EXPECT_EQ(Pages()->GetBluePrint(0)->GetImageFile(), file);
    EXPECT_EQ(Pages()->GetBluePrint(0)->GetBluePrintFileName(), U("新图纸.jpg"));
    QImage image(file);
    ASSERT_FALSE(image.isNull());
    // The sizes are centimetres: 72 / 2.54 * 50 = 1417.3 and 48 / 2.54 * 50 = 944.9. Both are cut
    // down to whole pixels, not rounded, hence 944.
    EXPECT_EQ(image.size(), QSize(1417, 944));
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::white));
    // The far corner, at width - 1 and height - 1, shows that the fill reaches the edges.
    EXPECT_EQ(QColor(image.pixel(1416, 943)), QColor(Qt::white));
    // No picture of that name may be left behind in the temporary folder once the page has been
    // added.
    EXPECT_FALSE(QFileInfo::exists(IncludeTrailingPathDelimiter(TempPath()) + U("新图纸.jpg")));
}

// A refused Finish must show exactly one message, keep the wizard open and add nothing, so the
// user can correct the entry and try again.
TEST_F(AddPagesTest, TheBlankPageRefusesBadNamesAndSizes)
{
    ExistingPage(QStringLiteral("Taken"), QStringLiteral("/x/t.png"));
    TfrmAddPages& w = Wizard();
    ClickRadio(w.rbBlankPage);
    Next();
    // Each row spoils one value and the height stays at its default. The name taken clashes with
    // Taken, so names are compared without regard to case. A width of 0.04 gives 0.04 / 2.54 * 50,
    // about 0.8 of a pixel, and is refused like 0.
    const struct {
        const char* Name;
        double Width;
        double Dpi;
        const char* Message;
    } cases[] = {
        {"  ", 72, 50, "图纸名称不能为空，请补充！"},
        {"a/b", 72, 50, "图纸名称中含有非法字符！"},
        {"taken", 72, 50, "图纸名称与现有图纸名称重复,请修改！"},
        {"p", 72, 0, "无效的DPI参数，DPI必须大于零！"},
        {"p", 0, 50, "图纸的高度、宽度或DPI值太小，无法创建图纸， 请重新调整数值！"},
        {"p", 0.04, 50, "图纸的高度、宽度或DPI值太小，无法创建图纸， 请重新调整数值！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        // Emptied for each row, so the comparison sees the message of this attempt alone.
        FMessages.Texts.clear();
        w.edtName->setText(U(c.Name));
        w.seWidth->setValue(c.Width);
        w.seDPI->setValue(c.Dpi);
        Click(QWizard::FinishButton);
        EXPECT_EQ(FMessages.Texts, QStringList({U(c.Message)}));
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.HaveAddImage());
    }
    // The one page is the one added at the start of the test.
    EXPECT_EQ(Pages()->Count(), 1);
    // Back to the first step and on to the files: the blank step is left out again.
    Click(QWizard::BackButton);
    ClickRadio(w.rbFromFiles);
    Next();
    EXPECT_EQ(w.currentId(), TfrmAddPages::wpLoadFiles);
    // Cancel closes with the cancel result.
    Click(QWizard::CancelButton);
    EXPECT_EQ(w.result(), int(mrCancel));
}

} // namespace
