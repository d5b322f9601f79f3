// The new-project wizard as a user works it, over real folders: the first page's checks and
// work folders, the libraries and rules it offers, drawings and pictures turned into pages,
// the floors page, "完成" with its copies, cancelling, and the templates handed over.
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/ui/unFrmFloorSetting.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/systems/unCaLoop.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "Drawing/view/fmLinkImageError.h"
#include "Forms/library_forms/unFrmLibraryPanels.h"
#include "ShellFormsTestSupport.h"
#include "Shell/forms/fmNewProject.h"
#include "Shell/forms/fmNewProjectHistory.h"
#include "TestSupport.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Takes text known only at run time as well, such as the Message fields of a case table, which
// QStringLiteral cannot do.
QString U(const char* AText) { return QString::fromUtf8(AText); }

// Creates the missing parent folders first, so callers can name files in folders that do not exist
// yet.
void Write(const QString& APath, const QByteArray& ABytes)
{
    QDir().mkpath(QFileInfo(APath).path());
    testsupport::WriteFileBytes(APath, ABytes);
}


// Fixture with an application, a work and a source folder inside one temporary folder. The wizard
// is made only at the first call of Wizard(), so a test can change files or work folders
// beforehand. Resetting FWizard has the same effect midway: the next call builds a fresh wizard
// from the data as it is then.
class NewProjectTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, before its first test; the class registrations are not
    // repeated for each test.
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
        // The trailing delimiter is needed because paths are built by plain concatenation, as in
        // AppPath() + CaConsts::ListQuotaLibDir below.
        SetAppPath(IncludeTrailingPathDelimiter(FDir.path() + QStringLiteral("/app")));
        const QString shipped = testsupport::DataDir() + QLatin1Char('/') + CaConsts::SysDataDir;
        const QString sys = SysDataPath();
        // The shipped files are copied, not used in place, so that tests can delete the rule
        // choice or the manual and the wizard can write to History.xml without touching the test
        // data.
        for (const QString& name : {CaConsts::ResvLenRuleDir + CaConsts::DefaultResvLenRuleFile,
                                    CaConsts::ResvLenRuleDir + CaConsts::SelectRuleFile, QStringLiteral("History.xml"),
                                    CaConsts::HardwareManualDBFile})
            Write(sys + name, testsupport::ReadFileBytes(shipped + name));
        // A second rule that differs from the default only in its file name. That is enough to
        // give the rule box another entry and the match file below something to point to.
        Write(sys + CaConsts::ResvLenRuleDir + U("福建规则.rul"),
              testsupport::ReadFileBytes(shipped + CaConsts::ResvLenRuleDir + CaConsts::DefaultResvLenRuleFile));
        const QString libs = AppPath() + CaConsts::ListQuotaLibDir + CaConsts::QuotaLibDir;
        // Ini files are in code page 936.
        QStringEncoder gbk("GBK");
        Write(libs + QStringLiteral("A/Default.INI"), gbk(U("[Default]\r\nCODE=闽安装2002\r\n")));
        Write(libs + QStringLiteral("B/Default.INI"), "[Default]\r\nCODE=Other\r\n");
        // Differs from library B only in case, so three folders give two entries in the library
        // box.
        Write(libs + QStringLiteral("C/Default.INI"), "[Default]\r\nCODE=other\r\n");
        // Pairs the library Other with the second rule. Choosing that library is then expected to
        // switch the rule box.
        Write(sys + CaConsts::ResvLenMatchFile,
              gbk(U("[1]\r\nResvLenName=Other\r\nResvLenRuleName=福建规则\r\n")));
        FWork = IncludeTrailingPathDelimiter(FDir.path() + QStringLiteral("/work"));
        FSource = IncludeTrailingPathDelimiter(FDir.path() + QStringLiteral("/source"));
        // An existing folder in the work folder, which makes "old" a name already taken.
        QDir().mkpath(FWork + QStringLiteral("old"));
        QDir().mkpath(FSource);
        WorkDirReader = std::make_unique<TCaWorkDirReader>();
        WorkDirReader->WorkDirList() = QStringList({FWork});
        // With the default path off, the wizard opens with the custom path button checked and the
        // project goes below FWork.
        WorkDirReader->SetUseDefaultPath(false);
        FDoc = std::make_unique<TCaDocument>();
    }
    void TearDown() override
    {
        // The wizard was given a bare pointer to FDoc and works with WorkDirReader, so it goes
        // before both. The application path is restored last.
        FWizard.reset();
        WorkDirReader.reset();
        FDoc.reset();
        SetAppPath(FOldAppPath);
    }

    // Gives the current wizard, or builds, connects and shows a new one. The result should not be
    // kept across FWizard.reset(), which destroys the form behind it.
    TfrmNewProject& Wizard()
    {
        if (!FWizard) {
            FWizard = std::make_unique<TfrmNewProject>();
            FWizard->InitDoc(FDoc.get());
            // Replaces the modal run of the wizard's dialogs: the text of a drawing error box is
            // collected in FErrors, and each dialog counts as closed with OK. Without this a test
            // would block on the first box.
            FWizard->OnShowModal = [this](QDialog& ADialog) {
                if (auto* box = dynamic_cast<TFrmLinkImageError*>(&ADialog))
                    FErrors << box->Label1->text();
                return int(mrOk);
            };
            FWizard->show();
            FWizard->activateWindow();
            // Focus checks and typed keys depend on an active window. EXPECT is used because
            // ASSERT returns without a value and cannot stand in a function that returns a
            // reference.
            EXPECT_TRUE(QTest::qWaitForWindowActive(FWizard.get()));
        }
        return *FWizard;
    }
    void Click(QWizard::WizardButton AButton)
    {
        QAbstractButton* b = Wizard().button(AButton);
        // A click sent to a disabled button has no effect, and the test would fail later at a
        // place that says little. The number of the button is printed instead.
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << int(AButton);
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    void Next() { Click(QWizard::NextButton); }
    // Empties the field and types the name key by key, so that the wizard sees the same edits as
    // from a user.
    void TypeName(const QString& AName)
    {
        Wizard().JobName->clear();
        QTest::keyClicks(Wizard().JobName, AName);
    }
    void Shot(const char* AName) { testsupport::SaveWidgetScreenshot(Wizard(), QString::fromLatin1(AName)); }
    TCaProject* Prj() const { return FDoc->GetDataObj(); }
    TCaBluePrintList* Pages() const { return dynamic_cast<TCaBluePrintList*>(Prj()->GetBluePrintList()); }
    QStringList PageNames() const
    {
        QStringList names;
        for (int i = 0; i < Pages()->Count(); ++i)
            names << Pages()->GetBluePrint(i)->GetName();
        return names;
    }
    // The three drawings and a picture of the acceptance case, and a file the wizard ignores.
    void MakeSourceFiles()
    {
        // One drawing under two names that differ only in case. Both exist only on a
        // case-sensitive file system, and the tests count on both to check how equal page names
        // are numbered.
        const QByteArray dxf = testsupport::ReadFileBytes(testsupport::FixtureDir() + QStringLiteral("/cad/sample_r14.dxf"));
        Write(FSource + QStringLiteral("a.dxf"), dxf);
        Write(FSource + QStringLiteral("a.DXF"), dxf);
        // Has the extension of a drawing but no readable content, so it gets into the file list
        // and then fails to load.
        Write(FSource + QStringLiteral("a.dwg"), "AC1015 not really a drawing");
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(FSource + QStringLiteral("p.png")));
        Write(FSource + QStringLiteral("notes.txt"), "x");
    }
    // Page 1 passed with the name, to the drawing pages.
    void ToLoadFiles(const QString& AName)
    {
        TypeName(AName);
        Next();
        // The first page is the one with checks that can refuse, so the messages collected so far
        // are printed if the wizard has not moved on.
        ASSERT_EQ(Wizard().currentId(), TfrmNewProject::wpJobInfo + 1) << FMessages.Texts.join(QLatin1Char('|')).toStdString();
        Next();
        Next();
        ASSERT_EQ(Wizard().currentId(), TfrmNewProject::wpLoadFiles);
    }

    // Declared first and so destroyed last, after the document and the wizard that use files in
    // it.
    QTemporaryDir FDir;
    QString FOldAppPath;
    QString FWork;
    QString FSource;
    std::unique_ptr<TCaDocument> FDoc;
    std::unique_ptr<TfrmNewProject> FWizard;
    // Exists from the construction of the fixture, so messages that a wizard shows while it is
    // being opened are recorded too.
    TMessageRecorder FMessages;
    TProgressRecorder FProgress;
    QStringList FErrors;
};

TEST_F(NewProjectTest, OpensWithItsLabelsListsAndButtons)
{
    TfrmNewProject& w = Wizard();
    EXPECT_EQ(w.windowTitle(), U("新建工程向导"));
    EXPECT_EQ(w.lblInvalidFileNameChar->text(), U("工程名称：(不能包含以下字符 \\,/,:,*,?,\",<,>,|)"));
    EXPECT_EQ(w.lblDefaultPath->text(), IncludeTrailingPathDelimiter(TCaWorkDirReader::GetMyDocumentDir()));
    // No name has been typed yet, so the label shows either the bare work folder or nothing.
    EXPECT_TRUE(w.lblProjectPath->text() == FWork || w.lblProjectPath->text().isEmpty());
    EXPECT_TRUE(w.rbCustomPath->isChecked());
    EXPECT_EQ(w.cbbList->currentText(), U("2013版建设工程工程量清单"));
    // One entry per library name, case ignored; the library of the history or "闽安装2002".
    EXPECT_EQ(w.cbbResvLenLib->count(), 2);
    EXPECT_EQ(w.cbbResvLenLib->currentText(), U("闽安装2002"));
    EXPECT_EQ(w.ccbResvLenRule->currentText(), U("默认计算规则"));
    // The entry that clears the list is the last one of the box, so it is found by position from
    // the end.
    EXPECT_EQ(w.cbWorkDirList->itemText(w.cbWorkDirList->count() - 1), TfrmNewProject::ClearWorkDirItem);
    EXPECT_TRUE(FMessages.Texts.isEmpty()) << FMessages.Texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.button(QWizard::NextButton)->text(), U("下一步>"));
    EXPECT_EQ(w.button(QWizard::CancelButton)->text(), U("取消"));
    // The library paired with a rule switches the rule box.
    w.cbbResvLenLib->setCurrentIndex(w.cbbResvLenLib->findText(QStringLiteral("Other")));
    EXPECT_EQ(w.ccbResvLenRule->currentText(), U("福建规则"));
    Shot("new-project-1-name.png");
}

TEST_F(NewProjectTest, AnUnreadableDefaultRuleIsReportedAndTheFirstRuleTaken)
{
    // Removed before the first call of Wizard(), because the default rule is read while the wizard
    // opens.
    QFile::remove(SysDataPath() + CaConsts::ResvLenRuleDir + CaConsts::SelectRuleFile);
    Wizard();
    EXPECT_EQ(FMessages.Texts, QStringList({U("读取默认计算规则文件出错！")}));
    EXPECT_EQ(Wizard().ccbResvLenRule->currentIndex(), 0);
}

TEST_F(NewProjectTest, TheFirstPageRefusesBadNamesInOrderAndHandsTheChoicesOver)
{
    struct {
        const char* Name;
        const char* Message;
    } const cases[] = {
        {"   ", "工程名称不能为空！"},
        {"a|b", "工程名称中不能包含非法字符！"},
        {"...", "工程名称中不能包含非法字符！"},
        {"old", "该名称的工程已经存在！"},
    };
    for (const auto& c : cases) {
        FMessages.Texts.clear();
        TypeName(QString::fromLatin1(c.Name));
        Next();
        EXPECT_EQ(FMessages.Texts, QStringList({U(c.Message)})) << c.Name;
        EXPECT_EQ(Wizard().currentId(), TfrmNewProject::wpJobInfo) << c.Name;
        EXPECT_TRUE(Wizard().JobName->hasFocus()) << c.Name;
        // A refused name does not reach the project, so a second attempt starts from an unchanged
        // document.
        EXPECT_TRUE(Prj()->GetName().isEmpty()) << c.Name;
    }
    EXPECT_FALSE(QFileInfo::exists(FWork + QStringLiteral("a|b")));

    // No work folder at all.
    FMessages.Texts.clear();
    WorkDirReader->WorkDirList().clear();
    // The new wizard is built while the list of work folders is empty. "p1" itself is a valid
    // name, so the missing folder is what stops the page.
    FWizard.reset();
    TypeName(QStringLiteral("p1"));
    Next();
    EXPECT_EQ(FMessages.Texts, QStringList({U("请选择工程文件目录！")}));
    EXPECT_TRUE(Wizard().cbWorkDirList->hasFocus());

    // Passing: the project takes the choices, nothing is made on disk, the history keeps the library.
    WorkDirReader->WorkDirList() = QStringList({FWork});
    FWizard.reset();
    FMessages.Texts.clear();
    // Typed with blanks around it; the path label, the project name and the folder name all use
    // the trimmed "p1".
    TypeName(QStringLiteral(" p1 "));
    EXPECT_EQ(Wizard().lblProjectPath->text(), FWork + QStringLiteral("p1"));
    Next();
    EXPECT_TRUE(FMessages.Texts.isEmpty()) << FMessages.Texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Wizard().currentId(), TfrmNewProject::wpPrjSurvey);
    EXPECT_EQ(Prj()->GetName(), QStringLiteral("p1"));
    EXPECT_EQ(Prj()->GetSaveDirName(), QStringLiteral("p1"));
    EXPECT_EQ(FDoc->GetSavePath(), FWork + QStringLiteral("p1/"));
    EXPECT_EQ(Prj()->GetQuatoLib(), U("闽安装2002"));
    EXPECT_EQ(Prj()->GetResvLenRuleName(), U("默认计算规则"));
    EXPECT_EQ(Prj()->GetListLib(), U("2013版建设工程工程量清单"));
    // Passing the first page only records the choices. The project folder is made by the finish
    // button.
    EXPECT_FALSE(QFileInfo::exists(FWork + QStringLiteral("p1")));
    // The chosen library is stored in the history, where a later wizard can find it for its
    // initial choice.
    EXPECT_EQ(ReadHistoryLibValue(TCaWorkDirReader::FileName(), QStringLiteral("ResvLenDELib")), U("闽安装2002"));
    Shot("new-project-2-survey.png");
}

TEST_F(NewProjectTest, TheLibraryNoneIsRefusedAndNoLibraryAtAllPasses)
{
    const QString libs = AppPath() + CaConsts::ListQuotaLibDir + CaConsts::QuotaLibDir;
    QStringEncoder gbk("GBK");
    // Written before the wizard exists, since the library box is filled when the wizard opens. The
    // entry means "none" and is listed like the others but refused on Next.
    Write(libs + QStringLiteral("D/Default.INI"), gbk(U("[Default]\r\nCODE=无\r\n")));
    TypeName(QStringLiteral("p8"));
    Wizard().cbbResvLenLib->setCurrentIndex(Wizard().cbbResvLenLib->findText(U("无")));
    Next();
    EXPECT_EQ(FMessages.Texts, QStringList({U("定额库不可为\"无\"！")}));
    EXPECT_EQ(Wizard().currentId(), TfrmNewProject::wpJobInfo);
    // The box is focused and dropped down.
    EXPECT_TRUE(Wizard().cbbResvLenLib->view()->isVisible());
    // The open list is closed first, because it holds the focus while it is shown; only then can
    // the box itself be checked for it.
    Wizard().cbbResvLenLib->hidePopup();
    EXPECT_TRUE(Wizard().cbbResvLenLib->hasFocus());

    FWizard.reset();
    FMessages.Texts.clear();
    // With no library folder the box stays empty, and an empty choice passes where the entry "无"
    // does not. A machine without libraries can therefore still create projects.
    ASSERT_TRUE(QDir(libs).removeRecursively());
    TypeName(QStringLiteral("p8"));
    EXPECT_EQ(Wizard().cbbResvLenLib->count(), 0);
    Next();
    EXPECT_TRUE(FMessages.Texts.isEmpty()) << FMessages.Texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Wizard().currentId(), TfrmNewProject::wpPrjSurvey);
}

TEST_F(NewProjectTest, WorkFoldersKeepFiveAndTheClearEntryKeepsCurrentAndDefault)
{
    QStringList five;
    for (int i = 0; i < 5; ++i) {
        five << IncludeTrailingPathDelimiter(FDir.path() + QStringLiteral("/w%1").arg(i));
        QDir().mkpath(five.last());
    }
    WorkDirReader->WorkDirList() = five;
    const QString browsed = FDir.path() + QStringLiteral("/new");
    QDir().mkpath(browsed);
    // Takes the place of the folder picker. The answer has no trailing slash, so the test also
    // shows that the wizard adds one before it stores the folder.
    Wizard().OnSelectDirectory = [&](const QString& ATitle, const QString&) {
        EXPECT_EQ(ATitle, U("请选择目录"));
        return browsed;
    };
    QTest::mouseClick(Wizard().btnBrowseWorkDir, Qt::LeftButton);
    // The list holds five folders. The browsed one goes to the top, w0 to w3 move down, and w4
    // drops out.
    QStringList expected = five.mid(0, 4);
    expected.prepend(browsed + QLatin1Char('/'));
    EXPECT_EQ(WorkDirReader->WorkDirList(), expected);
    // Five folders and the clear entry.
    EXPECT_EQ(Wizard().cbWorkDirList->count(), 6);
    // Picking another entry moves it to the top.
    QComboBox* box = Wizard().cbWorkDirList;
    // textActivated is the signal of a user's choice. Changing the current index from code does
    // not send it, so it is emitted by hand.
    emit box->textActivated(five[2]);
    EXPECT_EQ(WorkDirReader->WorkDirList().first(), five[2]);
    // The clear entry.
    emit box->textActivated(TfrmNewProject::ClearWorkDirItem);
    // Only two entries remain: w2, which the step before made the current folder, and the default
    // documents folder.
    EXPECT_EQ(WorkDirReader->WorkDirList(),
              QStringList({five[2], IncludeTrailingPathDelimiter(TCaWorkDirReader::GetMyDocumentDir())}));
}

TEST_F(NewProjectTest, DrawingsAndPicturesBecomePagesCopiedOnceOnFinish)
{
    MakeSourceFiles();
    Wizard().OnSelectDirectory = [this](const QString&, const QString&) { return FSource; };
    ToLoadFiles(QStringLiteral("p2"));
    QTest::mouseClick(Wizard().btnBrowseSource, Qt::LeftButton);
    // Capital letters sort before small ones, so a.DXF comes first and a.dxf after a.dwg.
    // notes.txt is not listed.
    EXPECT_EQ(TreeRowTexts(Wizard().LoadFileTree),
              QStringList({QStringLiteral("a.DXF"), QStringLiteral("a.dwg"), QStringLiteral("a.dxf"), QStringLiteral("p.png")}));
    Shot("new-project-4-files.png");
    Next();
    ASSERT_EQ(Wizard().currentId(), TfrmNewProject::wpSelectFiles);
    // The DWG converter is not installed: that drawing is reported and left out.
    ASSERT_EQ(FErrors.size(), 1);
    EXPECT_TRUE(FErrors[0].startsWith(U("无法加载图纸《a.dwg》！"))) << FErrors[0].toStdString();
    EXPECT_FALSE(FErrors[0].contains(U("请重启软件"))) << "the converter's reason instead";
    QTreeWidget* tree = Wizard().RzCheckTree;
    ASSERT_TRUE(TreeRowOf(tree, U("模型"), QStringLiteral("a.dxf")));
    ASSERT_TRUE(TreeRowOf(tree, QStringLiteral("p.png")));
    Shot("new-project-5-layouts.png");
    // Only the model spaces and the picture.
    QTest::mouseClick(Wizard().btnAllModels, Qt::LeftButton);
    TreeRowOf(tree, QStringLiteral("p.png"))->setCheckState(0, Qt::Checked);
    Next();
    ASSERT_EQ(Wizard().currentId(), TfrmNewProject::wpFloorSeting1);
    // A drawing's page is named after the file without its extension and the layout. Both a.DXF
    // and a.dxf give "a_模型", so the second gets "[1]". A picture has no layout and is named "p"
    // alone.
    EXPECT_EQ(PageNames(), QStringList({U("a_模型"), U("a_模型[1]"), QStringLiteral("p")}));
    EXPECT_EQ(Pages()->GetBluePrint(0)->GetLayout(), U("模型"));
    EXPECT_EQ(Pages()->GetBluePrint(2)->GetLayout(), QString());
    // The page already points to the copy in the project folder, although the file is copied only
    // at the finish; the folder does not exist yet at this point.
    EXPECT_EQ(Pages()->GetBluePrint(2)->GetImageFile(), FWork + QStringLiteral("p2/图纸/p.png"));
    // The page added last is the current one.
    EXPECT_EQ(Pages()->GetCurrentID(), Pages()->GetBluePrint(2)->GetID());
    // The floors page widens the form to 777; going back brings it to 581, as a later test checks.
    EXPECT_EQ(Wizard().width(), 777);
    Shot("new-project-6-floors.png");

    // Letters in the lower field: the upper value is taken, then the message.
    Wizard().FrmFloorSetting->edt1->setText(QStringLiteral("1.5"));
    Wizard().FrmFloorSetting->edt2->setText(QStringLiteral("abc"));
    FMessages.Texts.clear();
    Click(QWizard::FinishButton);
    EXPECT_EQ(FMessages.Texts, QStringList({U("请输入数字！")}));
    // The fields are taken one after the other, so 1.5 is already in the project when "abc" is
    // refused.
    EXPECT_DOUBLE_EQ(Prj()->GetDesignElevation(), 1.5);
    // The input is checked before anything is written, so a refused finish leaves no half-made
    // folder.
    EXPECT_FALSE(QFileInfo::exists(FWork + QStringLiteral("p2")));
    EXPECT_TRUE(Wizard().isVisible());

    Wizard().FrmFloorSetting->edt2->setText(QStringLiteral("-0.3"));
    Click(QWizard::FinishButton);
    EXPECT_EQ(Wizard().result(), int(mrOk));
    EXPECT_DOUBLE_EQ(Prj()->GetNaturalElevation(), -0.3);
    const QString folder = FWork + QStringLiteral("p2/");
    // a.dwg produced no page and is not copied, even though it was checked in the file list.
    EXPECT_EQ(QDir(folder + U("图纸")).entryList(QDir::Files, QDir::Name),
              QStringList({QStringLiteral("a.DXF"), QStringLiteral("a.dxf"), QStringLiteral("p.png")}));
    EXPECT_EQ(testsupport::ReadFileBytes(folder + U("图纸/p.png")), testsupport::ReadFileBytes(FSource + QStringLiteral("p.png")));
    // The rule file is stored twice, as the project's rule and as a backup of it.
    EXPECT_TRUE(QFileInfo::exists(folder + U("预留长度规则/工程预留长度规则.rul")));
    EXPECT_TRUE(QFileInfo::exists(folder + U("预留长度规则/工程预留长度规则备份.rul")));
    EXPECT_TRUE(QFileInfo::exists(folder + U("五金手册/五金手册.FDB")));
    EXPECT_TRUE(FProgress.Steps.contains(U("show 正在读取预留长度计算规则列表......")));
}

TEST_F(NewProjectTest, ALayoutAloneGivesOnePageAndGoingBackRebuildsTheTree)
{
    MakeSourceFiles();
    Wizard().OnSelectDirectory = [this](const QString&, const QString&) { return FSource; };
    ToLoadFiles(QStringLiteral("p7"));
    QTest::mouseClick(Wizard().btnBrowseSource, Qt::LeftButton);
    Next();
    // The tree widget stays the same when its contents are rebuilt, so this pointer can be kept.
    // The rows are looked up again each time, because a rebuild can replace them.
    QTreeWidget* tree = Wizard().RzCheckTree;
    QTest::mouseClick(Wizard().btnLayoutsNone, Qt::LeftButton);
    TreeRowOf(tree, QStringLiteral("Layout1"), QStringLiteral("a.dxf"))->setCheckState(0, Qt::Checked);
    // Only one of the drawing's layouts is checked, so its row shows the partial state.
    EXPECT_EQ(TreeRowOf(tree, QStringLiteral("a.dxf"))->checkState(0), Qt::PartiallyChecked);
    Next();
    EXPECT_EQ(PageNames(), QStringList({QStringLiteral("a_Layout1")}));
    EXPECT_EQ(Pages()->GetBluePrint(0)->GetLayout(), QStringLiteral("Layout1"));
    EXPECT_EQ(Pages()->GetBluePrint(0)->GetBluePrintFileName(), QStringLiteral("a.dxf"));

    // Back to page 5: the checks stay and the pages are made again from them.
    Click(QWizard::BackButton);
    EXPECT_EQ(TreeRowOf(tree, QStringLiteral("a.dxf"))->checkState(0), Qt::PartiallyChecked);
    QTest::mouseClick(Wizard().btnAllLayouts, Qt::LeftButton);
    EXPECT_EQ(TreeRowOf(tree, U("模型"), QStringLiteral("a.dxf"))->checkState(0), Qt::Unchecked);
    EXPECT_EQ(TreeRowOf(tree, QStringLiteral("p.png"))->checkState(0), Qt::Unchecked);
    Next();
    // The pages are replaced, not added to. Had the earlier a_Layout1 stayed in the list, there
    // would be three pages here. The suffix comes from the two files that share the base name.
    EXPECT_EQ(PageNames(), QStringList({QStringLiteral("a_Layout1"), QStringLiteral("a_Layout1[1]")}));

    // Back to page 4: one file unchecked, the tree rebuilt with every row checked.
    Click(QWizard::BackButton);
    Click(QWizard::BackButton);
    TreeRowOf(Wizard().LoadFileTree, QStringLiteral("a.DXF"))->setCheckState(0, Qt::Unchecked);
    Next();
    EXPECT_EQ(FErrors.size(), 2) << "the DWG is reported again";
    EXPECT_FALSE(TreeRowOf(tree, QStringLiteral("a.DXF")));
    // Unchecked a moment ago by the button for all layouts. Rebuilding the tree from the file list
    // does not carry earlier checks over.
    EXPECT_EQ(TreeRowOf(tree, U("模型"), QStringLiteral("a.dxf"))->checkState(0), Qt::Checked);
    Next();
    // With a.DXF gone no two pages share a name, so no suffix is needed.
    EXPECT_EQ(PageNames(), QStringList({U("a_模型"), QStringLiteral("a_Layout1"), QStringLiteral("p")}));

    // A partly checked file is copied once.
    Click(QWizard::BackButton);
    QTest::mouseClick(Wizard().btnLayoutsNone, Qt::LeftButton);
    TreeRowOf(tree, QStringLiteral("Layout1"), QStringLiteral("a.dxf"))->setCheckState(0, Qt::Checked);
    Next();
    Click(QWizard::FinishButton);
    EXPECT_EQ(Wizard().result(), int(mrOk)) << FMessages.Texts.join(QLatin1Char('|')).toStdString();
    // Only the file with a checked layout is copied. p.png is missing because the button for no
    // layouts clears pictures as well.
    EXPECT_EQ(QDir(FWork + U("p7/图纸")).entryList(QDir::Files), QStringList({QStringLiteral("a.dxf")}));
}

// Works on the history functions alone, with files of its own, so it needs neither the fixture nor
// a wizard.
TEST(NewProjectHistoryTest, SourceFoldersWriteReadWriteEqualAndDamageIsRefused)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("History.xml"));
    testsupport::WriteFileBytes(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<History><WORKDIR DEFAULT=\"T\"/>"
                                      "<BluePrintSaveDir/></History>\n");
    // The entries hold characters outside ASCII as well as "&", "<" and ">", which have to be
    // escaped in XML and come back unchanged.
    const QStringList items({U("/图纸/a/"), QStringLiteral("/b & <c>/")});
    ASSERT_TRUE(WriteHistoryItems(file, QStringLiteral("BluePrintSaveDir"), items));
    ASSERT_TRUE(WriteHistoryLibValue(file, QStringLiteral("ResvLenDELib"), U("闽安装2002")));
    const QByteArray first = testsupport::ReadFileBytes(file);
    QStringList read;
    bool found = false;
    ASSERT_TRUE(ReadHistoryItems(file, QStringLiteral("BluePrintSaveDir"), read, found));
    EXPECT_TRUE(found);
    EXPECT_EQ(read, items);
    EXPECT_EQ(ReadHistoryLibValue(file, QStringLiteral("ResvLenDELib")), U("闽安装2002"));
    ASSERT_TRUE(WriteHistoryItems(file, QStringLiteral("BluePrintSaveDir"), read));
    ASSERT_TRUE(WriteHistoryLibValue(file, QStringLiteral("ResvLenDELib"), U("闽安装2002")));
    // Writing back what was read must give the same bytes; otherwise the file would change with
    // every use even when no entry did.
    EXPECT_EQ(testsupport::ReadFileBytes(file), first);
    EXPECT_TRUE(first.contains("<WORKDIR DEFAULT=\"T\"/>")) << "other elements are kept";

    // A file in another declared encoding is written in it.
    const QString latin = dir.filePath(QStringLiteral("latin.xml"));
    // ISO-8859-1 has no Chinese characters, so they survive only if they are written as character
    // references. Reading the same items back proves that.
    testsupport::WriteFileBytes(latin, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<History><BluePrintSaveDir/></History>\n");
    ASSERT_TRUE(WriteHistoryItems(latin, QStringLiteral("BluePrintSaveDir"), items));
    ASSERT_TRUE(ReadHistoryItems(latin, QStringLiteral("BluePrintSaveDir"), read, found));
    EXPECT_EQ(read, items);
    const QByteArray latinOnce = testsupport::ReadFileBytes(latin);
    ASSERT_TRUE(WriteHistoryItems(latin, QStringLiteral("BluePrintSaveDir"), read));
    EXPECT_EQ(testsupport::ReadFileBytes(latin), latinOnce);

    // Without the element nothing is written; damaged or too deep files read as unreadable.
    const QString bare = dir.filePath(QStringLiteral("bare.xml"));
    testsupport::WriteFileBytes(bare, "<History/>");
    EXPECT_FALSE(WriteHistoryItems(bare, QStringLiteral("BluePrintSaveDir"), items));
    EXPECT_EQ(testsupport::ReadFileBytes(bare), QByteArray("<History/>"));
    // One file that breaks off inside an element, and one with 5000 nested elements that are never
    // closed. Both must be refused without being rewritten, so that whatever the user's file still
    // holds is not lost.
    for (const QByteArray& damaged : {QByteArray("<History><BluePrintSaveDir>"), QByteArray("<a>").repeated(5000)}) {
        testsupport::WriteFileBytes(bare, damaged);
        EXPECT_FALSE(ReadHistoryItems(bare, QStringLiteral("BluePrintSaveDir"), read, found));
        EXPECT_FALSE(WriteHistoryLibValue(bare, QStringLiteral("ResvLenDELib"), QStringLiteral("x")));
        EXPECT_EQ(testsupport::ReadFileBytes(bare), damaged);
    }
}

TEST_F(NewProjectTest, NothingCheckedStillMakesTheFolderRulesAndManual)
{
    // No source folder is browsed, so the file list stays empty and both drawing pages pass with
    // nothing to do.
    ToLoadFiles(QStringLiteral("p3"));
    Next();
    Next();
    ASSERT_EQ(Wizard().currentId(), TfrmNewProject::wpFloorSeting1);
    EXPECT_TRUE(PageNames().isEmpty());
    // Back narrows the form again.
    Click(QWizard::BackButton);
    EXPECT_EQ(Wizard().width(), 581);
    Next();
    Click(QWizard::FinishButton);
    EXPECT_EQ(Wizard().result(), int(mrOk)) << FMessages.Texts.join(QLatin1Char('|')).toStdString();
    const QString folder = FWork + QStringLiteral("p3/");
    // The drawings folder is made even when there is nothing to put into it.
    EXPECT_TRUE(QFileInfo(folder + U("图纸")).isDir());
    EXPECT_TRUE(QFileInfo::exists(folder + U("预留长度规则/工程预留长度规则.rul")));
    EXPECT_TRUE(QFileInfo::exists(folder + U("五金手册/五金手册.FDB")));
}

TEST_F(NewProjectTest, ACopyThatFailsRemovesTheFolderAndStays)
{
    // A manual already in place makes its copy fail.
    ToLoadFiles(QStringLiteral("p4"));
    Next();
    Next();
    // The manual is removed only now, with the wizard on its last page, so the copy made by the
    // finish button finds no source file.
    QFile::remove(SysDataPath() + CaConsts::HardwareManualDBFile);
    FMessages.Texts.clear();
    Click(QWizard::FinishButton);
    EXPECT_EQ(FMessages.Texts, QStringList({U("磁盘空间不足！")}));
    // The folder made by this attempt is taken away again. If it stayed, the next attempt would
    // meet the name as already taken.
    EXPECT_FALSE(QFileInfo::exists(FWork + QStringLiteral("p4")));
    EXPECT_TRUE(Wizard().isVisible());
}

TEST_F(NewProjectTest, CancelLeavesNoFolderAndSixSourceFoldersAreCutToFive)
{
    // These folders are never created on disk; the history keeps them as plain text.
    QStringList six;
    for (int i = 0; i < 6; ++i)
        six << FDir.path() + QStringLiteral("/s%1/").arg(i);
    ASSERT_TRUE(WriteHistoryItems(TCaWorkDirReader::FileName(), QStringLiteral("BluePrintSaveDir"), six));
    ToLoadFiles(QStringLiteral("p5"));
    // All six are offered while the wizard is open. The list is cut when it is saved, which also
    // happens on cancel, and s5 at the end is the one that goes.
    EXPECT_EQ(Wizard().cbWorkList->count(), 6);
    Click(QWizard::CancelButton);
    EXPECT_EQ(Wizard().result(), int(mrCancel));
    EXPECT_FALSE(QFileInfo::exists(FWork + QStringLiteral("p5")));
    FWizard.reset();
    QStringList kept;
    bool found = false;
    ASSERT_TRUE(ReadHistoryItems(TCaWorkDirReader::FileName(), QStringLiteral("BluePrintSaveDir"), kept, found));
    EXPECT_EQ(kept, six.mid(0, 5));
}

TEST_F(NewProjectTest, TheTemplatesGoIntoTheProject)
{
    // A system-number template of "电气" in the default folder, saved as the program saves a
    // loop list, under the template root.
    {
        TCaLoopList template_;
        template_.SetLoopSpecCode(U("电气"));
        template_.AddLoop(QStringLiteral("WL1"));
        template_.AddLoop(QStringLiteral("N1"));
        const QString file = AppPath() + U("系统编号模板/照明编号.xml");
        QDir().mkpath(QFileInfo(file).path());
        ASSERT_EQ(template_.SaveToFile(file), 0);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // SaveToFile writes the element as LoopList, while the template is expected under
        // LOOPLIST, so the text is changed between saving and loading.
        const QString text = QString::fromUtf8(f.readAll()).replace(QStringLiteral("LoopList"), QStringLiteral("LOOPLIST"));
        f.close();
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
    // Goes one page too far and then back, which reuses the checks of the helper to arrive at the
    // template page.
    ToLoadFiles(QStringLiteral("p6"));
    Click(QWizard::BackButton);
    ASSERT_EQ(Wizard().currentId(), TfrmNewProject::wpImportModel);
    ASSERT_TRUE(Wizard().FrmImportLoopModel && Wizard().FrmImportCompSetModel);
    EXPECT_EQ(Wizard().FrmImportCompSetModel->FListLib, U("2013版建设工程工程量清单"));
    QComboBox* model = Wizard().FrmImportLoopModel->FrmImportModelframe1->cbbModel;
    const int chosen = model->findText(U("照明编号"));
    // findText gives -1 for a missing entry. Index 0 is excluded as well, so the choice below is a
    // real change from the first entry.
    ASSERT_GT(chosen, 0);
    model->setCurrentIndex(chosen);
    // setCurrentIndex does not send activated, which Qt keeps for a user's choice, so the signal
    // is emitted by hand to load the template.
    emit model->activated(chosen);
    Shot("new-project-3-templates.png");
    TCaComponentSetList* templateSets = Wizard().FrmImportCompSetModel->GetComponentSetList();
    auto set = std::make_unique<TCaComponentSet>();
    set->SetName(U("灯具"));
    set->SetCompSpec(U("电气"));
    set->SetOwner(templateSets);
    // release() gives up the pointer, so from here on the set belongs to the list and not to this
    // test.
    templateSets->Add(set.release());
    // The expected number is taken from the frame instead of being written as 2, so the comparison
    // below is between what was loaded and what reached the project.
    const int loops = Wizard().FrmImportLoopModel->GetLoopList()->Count();
    ASSERT_GT(loops, 0);

    // A new project has the specialities of the system library's classification.
    auto* specs = dynamic_cast<TCaCompBusiType*>(Prj()->GetCompTypeList())->GetCompSpecListObj();
    // The speciality has to exist before the templates are handed over, because the loops are
    // looked up under its code afterwards.
    ASSERT_TRUE(specs->AddItem(U("电气")));
    // Called directly instead of through the finish button, so only the handing over is tested,
    // without floors or file copies.
    Wizard().AddModelToProject(Prj());
    TCaBaseItemList* projectLoops = specs->GetLoopListBySpecCode(U("电气"));
    ASSERT_TRUE(projectLoops);
    EXPECT_EQ(projectLoops->Count(), loops);
    auto* sets = dynamic_cast<TCaComponentSetList*>(Prj()->GetComponentSetList());
    ASSERT_EQ(sets->Count(), 1);
    EXPECT_EQ(sets->GetSet(0)->GetName(), U("灯具"));
    EXPECT_TRUE(Prj()->Switches.HasImportCompSet);
    EXPECT_EQ(Prj()->GetCurPrjSpec(), U("电气"));
}

} // namespace
