// Merging another project's pages into the open one, on real saved projects: the wizard's
// project list and its refusals, the pages it keeps, and what the merge copies.
#include "ShellTestSupport.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/zip/unZipper.h"
#include "BusiModel/project/unCaBookmarkList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaNote.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/controller/unCaBookmark.h"
#include "Platform/unFileLocker.h"
#include "Shell/forms/fmMergeProject.h"
#include "Shell/forms/fmUnZipJob.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

using shelltest::ShellTest;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// What a page of a test project holds.
struct TPageSpec {
    const char* Name;
    // Bare file name below the project's "图纸/" folder. Two specs may name the same file, as the
    // two layouts of a.dxf do; AddPage then writes it once.
    const char* File;
    // Layout name inside the drawing; an empty string stands for a page without one.
    const char* Layout;
};

// Fixture with two places below one temporary folder: "/D/" holds the destination project and Work
// the sources that the wizard lists. Projects are built in memory, saved, and read back by the
// code under test, so a test sees what survives the files. Texts of message dialogs gather in
// Messages, in order of appearance.
class MergeProjectTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Dialogs are answered at once, so no test waits on one: a confirmation gets yes, which
        // lets the unpacking of a package go on, and other kinds get OK.
        SetMessageDlgHook([this](const QString& text, TMsgDlgType type, TMsgDlgButtons) {
            Messages << text;
            return qint32(type == mtConfirmation ? mrYes : mrOk);
        });
        // The folder name is not ASCII, so paths with Chinese characters run through the listing,
        // opening and copying as well. The closing slash matters, because tests append "S/" or a
        // file name directly.
        Work = Dir.path() + QStringLiteral("/工作/");
        QDir().mkpath(Work);
        // Set before any wizard is built, since the wizard fills its folder box and project list
        // from this list when constructed.
        WorkDirReader->WorkDirList() = QStringList{Work};
        WorkDirReader->SetUseDefaultPath(false);
    }
    void TearDown() override
    {
        // The wizard goes first because InitData gave it plain pointers to both documents. Left to
        // the member order, Source, declared last, would be destroyed before it.
        Wizard.reset();
        Source.reset();
        Dst.reset();
        ShellTest::TearDown();
    }

    // Finds a loop by its codes joined with "/", such as "WX9/WX9-1". The result is null when what
    // is found is no TCaLoop.
    static TCaLoop* LoopByPath(TCaLoopList* AList, const QString& AFull)
    {
        return dynamic_cast<TCaLoop*>(AList->GetLoopByFullLoopCode(AFull));
    }
    // The loop of that full name, made with its parents when missing.
    static TCaLoop* EnsureLoop(TCaLoopList* AList, const QStringList& ACodes)
    {
        // Null stands for the top of the tree. For {"N1", "N1-1"} the first round searches AList
        // for N1 and the second searches N1 for N1-1, so a code is looked up only under its own
        // parent. An empty ACodes returns null.
        TCaLoop* loop = nullptr;
        for (const QString& code : ACodes) {
            TCaLoop* next = loop ? loop->GetLoopByCode(code) : AList->GetLoopByCode(code);
            if (!next) {
                // The add returns the position of the new loop, which is used at once to fetch it;
                // a negative one means the add failed.
                const int at = loop ? loop->AddLoop(code) : AList->AddLoop(code);
                EXPECT_GE(at, 0) << code.toStdString();
                next = loop ? loop->GetLoop(at) : AList->GetLoop(at);
            }
            loop = next;
        }
        return loop;
    }
    // The loop list of the one spec that SaveProject registers. It is null when the project has no
    // such list, which is why the caller that needs the destination's list asserts on it.
    static TCaLoopList* Loops(TCaProject& APrj)
    {
        return dynamic_cast<TCaLoopList*>(APrj.GetLoopList(QStringLiteral("电气")));
    }
    // Adds a component set with a single template of the same name, both drawn as lines. Tests
    // look sets up by this name together with the spec "电气".
    static TCaComponentSet* AddSet(TCaProject& APrj, const QString& AName)
    {
        auto* sets = dynamic_cast<TCaComponentSetList*>(APrj.GetComponentSetList());
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(QStringLiteral("电气"));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        temp->GetParamList()->InitCompParam();
        temp->SetCompDirect(cdHorizontal);
        // The type is set on the template as well as on the set. A test can later switch the
        // template alone to tdtNone to get a set that is not drawn.
        temp->SetDigitizerType(tdtLines);
        set->AddTemplateComponent(std::move(temp));
        set->SetDigitizerType(tdtLines);
        // Kept because release() below empties the smart pointer when the list takes the set over;
        // the returned pointer is a borrowed one.
        TCaComponentSet* raw = set.get();
        set->SetOwner(sets);
        EXPECT_GE(sets->Add(set.release()), 0);
        return raw;
    }
    // Makes a component from the set and puts it in the project's list, which owns it from then
    // on. A null ALoop leaves it without a system number.
    static TCaComponent* Place(TCaProject& APrj, TCaComponentSet* ASet, TCaLoop* ALoop)
    {
        std::unique_ptr<TCaBaseItem> item = ASet->CreateComponent(cdHorizontal, true);
        auto* comp = dynamic_cast<TCaComponent*>(item.get());
        EXPECT_NE(comp, nullptr);
        (void)item.release();
        comp->SetOwner(APrj.GetCaComponentList());
        // The component is released from its base-class pointer above and wrapped again here,
        // because this Add takes a unique_ptr of the derived type. Between the two steps nothing
        // owns it.
        EXPECT_GE(APrj.GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp)), 0);
        if (ALoop)
            comp->SetLoopIDPath(ALoop->GetIDPath());
        return comp;
    }
    // Draws the component on a page as a line from (AX, 0) to (AX + 100, 0), with a section of its
    // own. A second call adds a second section, so a component drawn on two pages has two sections
    // and two page paths. Different AX values keep the lines apart.
    static TCaDigitizerShape* Draw(TCaComponent* AComp, TCaBluePrint* APage, double AX)
    {
        TCaSectionShapeList* sections = AComp->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        TCaSectionShape* rawSection = section.get();
        EXPECT_GE(sections->IOwningList::Add(std::move(section)), 0);
        // The cast relies on the class asked for: a shape line is requested, so the page hands
        // back a digitizer shape.
        auto* shape = static_cast<TCaDigitizerShape*>(APage->NewDigitizerShape(TCaShapeLine::StaticClass()));
        shape->GetPointList()->AddPoint(AX, 0, nullptr);
        shape->GetPointList()->AddPoint(AX + 100, 0, nullptr);
        // Ties the section to its shape. The merge has to rebuild this link with the ID paths of
        // the copies, which the tests check from both ends.
        rawSection->SetRelation(shape);
        // The component also lists the pages it is drawn on, by ID path, apart from the section's
        // link.
        AComp->AddBluePrintIDPath(APage->GetIDPath());
        return shape;
    }
    // Appends a page to the project and makes sure its drawing file exists. AFolder must end with
    // a slash.
    static TCaBluePrint* AddPage(TCaProject& APrj, const QString& AFolder, const TPageSpec& ASpec)
    {
        auto* list = dynamic_cast<TCaBluePrintList*>(APrj.GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        // Taken before the page moves into the list, since the smart pointer is empty afterwards.
        TCaBluePrint* raw = page.get();
        page->SetOwner(list);
        EXPECT_GE(list->IOwningList::Add(std::move(page)), 0);
        raw->SetName(QString::fromUtf8(ASpec.Name));
        const QString file = AFolder + QStringLiteral("图纸/") + QString::fromUtf8(ASpec.File);
        // The smallest drawing that will do: one section without content and the end mark. A file
        // already there is kept, so two pages of one drawing share it.
        if (!QFileInfo::exists(file))
            WriteFileBytes(file, "0\nSECTION\n0\nENDSEC\n0\nEOF\n");
        // The page stores its drawing twice, as a full path here and as a bare name below. A
        // copied page needs both changed to the destination's file.
        raw->SetImageFile(file);
        raw->SetBluePrintFileName(QString::fromUtf8(ASpec.File));
        raw->SetLayout(QString::fromUtf8(ASpec.Layout));
        // Pages start with a floor, so that the empty floor list expected of a copied page shows
        // the merge dropped it.
        raw->AddFloor(QStringLiteral("首层"));
        return raw;
    }
    // A project saved into AFolder: the pages, then what AFill adds.
    static void SaveProject(const QString& AFolder, std::initializer_list<TPageSpec> APages,
                            const std::function<void(TCaProject&, const std::vector<TCaBluePrint*>&)>& AFill = {})
    {
        TCaDocument doc;
        TCaProject& prj = *doc.GetDataObj();
        // The spec is registered before the loop lists are set up, as Loops() later asks for the
        // list under this spec's name.
        prj.GetCompBusiType()->AddCompSpec(QStringLiteral("电气"));
        prj.InitLoopList();
        doc.SetSavePath(AFolder);
        std::vector<TCaBluePrint*> pages;
        for (const TPageSpec& spec : APages)
            pages.push_back(AddPage(prj, AFolder, spec));
        // Runs after all pages are in, so APages[0] is the first spec, APages[1] the second, and a
        // component can be drawn on several of them.
        if (AFill)
            AFill(prj, pages);
        // Starts at -1, so a Save that never sets the code fails the check for 0 too.
        int code = -1;
        doc.Save(code);
        EXPECT_EQ(code, 0);
    }
    // The destination, read back from its folder as the open project.
    void OpenDestination(const QString& AFolder)
    {
        // Dst is assigned before the read and stays assigned if the read fails. The ASSERT below
        // leaves only this helper, not the test that called it.
        Dst = std::make_unique<TCaDocument>();
        QString message;
        ASSERT_EQ(OpenProjectDocument(*Dst, AFolder + TCaDocument::MainFileName, QString(), {}, message), orOpened)
            << message.toStdString();
        // The save path is what NewWizard passes on as the destination folder, and copied drawings
        // are expected below it.
        Dst->SetSavePath(AFolder);
    }
    // A destination with the page "一层", open, and a source "S" with the page "二层" in the work folder.
    void OpenPlainPair()
    {
        SaveProject(Dir.path() + QStringLiteral("/D/"), {{"一层", "x.dxf", ""}});
        OpenDestination(Dir.path() + QStringLiteral("/D/"));
        SaveProject(Work + QStringLiteral("S/"), {{"二层", "b.dxf", ""}});
    }
    // The destination "一层" open, a source "S" with the pages that AFill draws on, merged
    // through the wizard with "二层" checked; the destination's component count before.
    using TFill = std::function<void(TCaProject&, const std::vector<TCaBluePrint*>&)>;
    // Copies are appended, so callers find the new components from the returned index on, and the
    // copied page at index 1, behind "一层". Pages of the source other than "二层" stay unchecked and
    // serve as pages left out.
    int MergeSecondFloor(std::initializer_list<TPageSpec> APages, const TFill& AFill)
    {
        SaveProject(Dir.path() + QStringLiteral("/D/"), {{"一层", "x.dxf", ""}});
        OpenDestination(Dir.path() + QStringLiteral("/D/"));
        SaveProject(Work + QStringLiteral("S/"), APages, AFill);
        const int before = Dst->GetDataObj()->GetCaComponentList()->Count();
        // A member and not a local, because the wizard keeps pointing at it after this helper
        // returns.
        Source = std::make_unique<TCaDocument>();
        Wizard = NewWizard(*Source);
        EXPECT_EQ(RunWizard(*Wizard, QStringLiteral("S"), {QStringLiteral("二层")}), int(mrOk));
        EXPECT_TRUE(Wizard->MergeProject(Dst.get(), Source.get()));
        return before;
    }
    // The wizard over the destination and an empty source, with the row of that name chosen.
    std::unique_ptr<TfrmMergeProject> NewWizard(TCaDocument& ASource)
    {
        auto wizard = std::make_unique<TfrmMergeProject>();
        // The wizard gets plain pointers, so both documents must outlive it. Tests with a local
        // source declare it before the wizard, which is then destroyed first. Dst must already be
        // open.
        wizard->InitData(&ASource, Dst.get(), Dst->GetSavePath());
        return wizard;
    }
    // Position of the first row with that name, or -1 when there is none. Rows can move when the
    // list is filled again, so tests ask for the position just before using it.
    static int RowOf(TfrmMergeProject& AWizard, const QString& AName)
    {
        for (int i = 0; i < AWizard.JobList->topLevelItemCount(); ++i)
            if (AWizard.JobList->topLevelItem(i)->text(0) == AName)
                return i;
        return -1;
    }
    // Flattens the list to "name|file|kind" strings so that one comparison covers content and
    // order. The kind is the number kept as user data on the first column: 0 for a project folder,
    // 2 for a single .caf file, 3 for a package.
    static QStringList Rows(TfrmMergeProject& AWizard)
    {
        QStringList rows;
        for (int i = 0; i < AWizard.JobList->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = AWizard.JobList->topLevelItem(i);
            rows << row->text(0) + QLatin1Char('|') + row->text(1) + QLatin1Char('|')
                    + QString::number(row->data(0, Qt::UserRole).toInt());
        }
        return rows;
    }
    // Opens the source of that row through the wizard's page 1, checks the named pages on
    // page 2 and finishes; the wizard's result.
    int RunWizard(TfrmMergeProject& AWizard, const QString& ARow, const QStringList& AChecked)
    {
        // QWizard enters its start page when it is first shown; before that there is no current
        // page for next() to leave.
        AWizard.show();
        const int row = RowOf(AWizard, ARow);
        EXPECT_GE(row, 0) << ARow.toStdString();
        AWizard.JobList->setCurrentItem(AWizard.JobList->topLevelItem(row));
        // Moving on is what opens the source. When that is refused, the wizard stays on page 1,
        // which the check below turns into -1.
        AWizard.next();
        if (AWizard.currentId() != TfrmMergeProject::wpSelectBluePrint)
            return -1;
        for (int i = 0; i < AWizard.tvBluePrint->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = AWizard.tvBluePrint->topLevelItem(i);
            // Matches by page name. A name that no page bears is passed over silently, so a typing
            // error shows up only in the later checks.
            if (AChecked.contains(item->text(0)))
                item->setCheckState(0, Qt::Checked);
        }
        AWizard.button(QWizard::FinishButton)->click();
        return AWizard.result();
    }
    // Asks the document each time, so it needs Dst open; after Dst.reset() it must not be called.
    TCaBluePrintList* DstPages() const { return dynamic_cast<TCaBluePrintList*>(Dst->GetDataObj()->GetBluePrintList()); }
    QStringList DstPageNames() const
    {
        QStringList names;
        for (int i = 0; i < DstPages()->Count(); ++i)
            names << DstPages()->GetBluePrint(i)->GetName();
        return names;
    }

    // Declared first, so that it is destroyed after the other members here; its destructor deletes
    // the folder with everything in it.
    QTemporaryDir Dir;
    // Work folder with a closing slash, the single entry of the reader's list after SetUp.
    QString Work;
    std::unique_ptr<TCaDocument> Dst;
    std::unique_ptr<TfrmMergeProject> Wizard;
    // Filled by MergeSecondFloor only. The other tests hold their source as a local variable, or
    // leave it to the main window's command.
    std::unique_ptr<TCaDocument> Source;
};

// The files hold one letter each, which shows that the list goes by names and places and does not
// read a project to show it.
TEST_F(MergeProjectTest, TheWorkFolderListsFoldersMainFilesAndPackagesAndTheSearchFilters)
{
    WriteFileBytes(Work + QStringLiteral("X/") + TCaDocument::MainFileName, "x");
    WriteFileBytes(Work + QStringLiteral("Y.caf"), "y");
    // Neither a project nor a package, so it must not appear among the rows.
    WriteFileBytes(Work + QStringLiteral("notes.txt"), "n");
    WriteFileBytes(Work + QStringLiteral("Z.VRQ"), "z");
    // Built after the files are written: the constructor fills the list by itself, without
    // InitData.
    TfrmMergeProject wizard;
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("合并工程向导"));
    EXPECT_EQ(wizard.cbbWorkDir->currentText(), Work);
    // Rows show absolute paths. absolutePath() drops the closing slash, so it is put back before
    // names are appended.
    const QString folder = QDir(Work).absolutePath() + QLatin1Char('/');
    // The three kinds differ in what they show: a folder row points to the main file inside it, a
    // .caf row keeps its extension, and a package row loses the extension and has no path.
    EXPECT_EQ(Rows(wizard), (QStringList{QStringLiteral("X|") + folder + QStringLiteral("X/") + TCaDocument::MainFileName + QStringLiteral("|0"),
                                         QStringLiteral("Y.caf|") + folder + QStringLiteral("Y.caf|2"),
                                         QStringLiteral("Z||3")}));
    // A key click without Shift types a small "y", which still finds "Y.caf", so the search
    // ignores case. Real key events are used so that the edit's own signals start the filtering.
    QTest::keyClick(wizard.edtSearch, Qt::Key_Y);
    EXPECT_EQ(Rows(wizard), QStringList{QStringLiteral("Y.caf|") + folder + QStringLiteral("Y.caf|2")});
    QTest::keyClick(wizard.edtSearch, Qt::Key_Backspace);
    EXPECT_EQ(Rows(wizard).size(), 3);
    // A main file lying in the work folder itself shows the folder's name.
    WriteFileBytes(Work + TCaDocument::MainFileName, "m");
    // The list does not watch the disk; a file added later appears after it is filled again.
    wizard.FillProjectList();
    const int own = RowOf(wizard, QDir(Work).dirName());
    ASSERT_GE(own, 0);
    EXPECT_EQ(wizard.JobList->topLevelItem(own)->text(1), folder + TCaDocument::MainFileName);
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(wizard, QStringLiteral("merge_project_page1.png")).isEmpty());
}

// The list starts with Work and six more folders are chosen, seven in all. With the newest on top
// and five kept, w5 to w1 stay, while w0 and Work drop out.
TEST_F(MergeProjectTest, ChosenWorkFoldersGoToTheTopAndKeepFive)
{
    TfrmMergeProject wizard;
    QStringList folders;
    for (int i = 0; i < 6; ++i) {
        folders << Dir.path() + QStringLiteral("/w%1/").arg(i);
        QDir().mkpath(folders.last());
    }
    QString answer;
    // Takes the place of the directory dialog. The answer is captured by reference, so changing
    // the variable changes what the next click returns.
    wizard.OnSelectDirectory = [&answer](const QString& ATitle) {
        EXPECT_EQ(ATitle, QStringLiteral("请选择目录"));
        return answer;
    };
    for (const QString& folder : folders) {
        answer = folder;
        wizard.btnSelect->click();
    }
    EXPECT_EQ(WorkDirReader->WorkDirList().size(), 5);
    EXPECT_EQ(wizard.cbbWorkDir->currentText(), folders.last());
    // w3 is already in the list. Choosing it again brings it to the front, and the count stays at
    // five.
    answer = folders[3];
    wizard.btnSelect->click();
    EXPECT_EQ(WorkDirReader->WorkDirList().first(), folders[3]);
    EXPECT_EQ(WorkDirReader->WorkDirList().size(), 5);
    // An empty answer is what a cancelled dialog gives; the list must stay as it was, with w3
    // first.
    answer.clear();
    wizard.btnSelect->click();
    EXPECT_EQ(WorkDirReader->WorkDirList().first(), folders[3]);
}

TEST_F(MergeProjectTest, ASourceOfAnotherVersionIsRefusedAndLeftEmpty)
{
    SaveProject(Dir.path() + QStringLiteral("/D/"), {{"一层", "a.dxf", ""}});
    OpenDestination(Dir.path() + QStringLiteral("/D/"));
    SaveProject(Work + QStringLiteral("S/"), {{"二层", "b.dxf", ""}});
    const QString main = Work + QStringLiteral("S/") + TCaDocument::MainFileName;
    QByteArray bytes = ReadFileBytes(main);
    // Guards the replacement below: if the saved text no longer held this version, replace() would
    // change nothing and the source would open normally. A new file version has to be entered here
    // as well.
    ASSERT_TRUE(bytes.contains("FILEVER=\"1.00.0022\""));
    bytes.replace("FILEVER=\"1.00.0022\"", "FILEVER=\"1.00.0021\"");
    WriteFileBytes(main, bytes);

    TCaDocument source;
    auto wizard = NewWizard(source);
    // No pages are named because page 2 is never reached; -1 tells that the wizard stayed on page
    // 1.
    EXPECT_EQ(RunWizard(*wizard, QStringLiteral("S"), {}), -1);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("该工程和当前工程版本不一致，无法进行导入！")});
    EXPECT_EQ(wizard->currentId(), TfrmMergeProject::wpSelectProject);
    EXPECT_EQ(dynamic_cast<TCaBluePrintList*>(source.GetDataObj()->GetBluePrintList())->Count(), 0);
    // The open project is still the model's open one.
    EXPECT_EQ(GetDocProject(), Dst->GetDataObj());
}

TEST_F(MergeProjectTest, AMissingOrDamagedSourceIsRefused)
{
    SaveProject(Dir.path() + QStringLiteral("/D/"), {{"一层", "a.dxf", ""}});
    OpenDestination(Dir.path() + QStringLiteral("/D/"));
    // The text breaks off inside a tag, so the main file exists and is listed but cannot be
    // parsed. The ID file beside it holds nothing but zero bytes.
    WriteFileBytes(Work + QStringLiteral("坏/") + TCaDocument::MainFileName, "<CALCEXPRDOC><TCAPROJECT");
    WriteFileBytes(Work + QStringLiteral("坏/GeneratorIDSet.bs"), QByteArray(16, '\0'));
    TCaDocument source;
    auto wizard = NewWizard(source);
    const int row = RowOf(*wizard, QStringLiteral("坏"));
    ASSERT_GE(row, 0);
    EXPECT_FALSE(wizard->OpenSourceProject(row));
    // Row numbers outside the list are refused as well; -1 is also what RowOf gives for an unknown
    // name.
    EXPECT_FALSE(wizard->OpenSourceProject(-1));
    EXPECT_FALSE(wizard->OpenSourceProject(99));
    // The list is not filled again, so the row still stands for a file that has gone since. The
    // check must therefore be made on opening, not only on listing.
    QFile::remove(Work + QStringLiteral("坏/") + TCaDocument::MainFileName);
    EXPECT_FALSE(wizard->OpenSourceProject(row));
    // Only the last message is compared, because the damaged file tried before may have left
    // messages of its own.
    EXPECT_TRUE(Messages.endsWith(QStringLiteral("该文件不存在！"))) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dynamic_cast<TCaBluePrintList*>(source.GetDataObj()->GetBluePrintList())->Count(), 0);
}

TEST_F(MergeProjectTest, CheckedPagesComeWithTheirDrawingsComponentsSystemNumbersAndBookmarks)
{
    const QString dstFolder = Dir.path() + QStringLiteral("/D/");
    // The name the import would give to "一层" is taken already. The suffix has to be added twice:
    // "一层" and "一层(导入)" both exist, so the copy becomes "一层(导入)(导入)".
    SaveProject(dstFolder, {{"一层", "x.dxf", ""}, {"一层(导入)", "y.dxf", ""}});
    OpenDestination(dstFolder);
    TCaLoopList* dstLoops = Loops(*Dst->GetDataObj());
    ASSERT_NE(dstLoops, nullptr);
    // N1 exists in the destination without sub-numbers, while the source has N1/N1-1. The merge
    // must find N1 and add only the part below it.
    EnsureLoop(dstLoops, {QStringLiteral("N1")});
    const QString existingN1 = LoopByPath(dstLoops, QStringLiteral("N1"))->GetIDPath();
    // Counted after N1 is in, so the later check for one more top loop speaks of WX9 alone.
    const int topLoops = dstLoops->Count();

    const QString srcFolder = Work + QStringLiteral("S/");
    // The first two pages are layouts of the same a.dxf, and "三层" is left unchecked later on.
    SaveProject(srcFolder, {{"一层", "a.dxf", "布局1"}, {"二层", "a.dxf", "布局2"}, {"三层", "c.dxf", ""}},
                [](TCaProject& APrj, const std::vector<TCaBluePrint*>& APages) {
                    TCaLoopList* loops = Loops(APrj);
                    TCaComponentSet* set = AddSet(APrj, QStringLiteral("照明线"));
                    // One component drawn on two pages, one on the first page only.
                    TCaComponent* both = Place(APrj, set, EnsureLoop(loops, {QStringLiteral("N1"), QStringLiteral("N1-1")}));
                    Draw(both, APages[0], 0);
                    Draw(both, APages[1], 0);
                    TCaComponent* one = Place(APrj, set, EnsureLoop(loops, {QStringLiteral("WX9"), QStringLiteral("WX9-1")}));
                    Draw(one, APages[0], 500);
                    // A bookmark on the first page whose picture is gone.
                    TCaBookmarkList* marks = APrj.GetBookmarkList();
                    std::unique_ptr<TCaPersistentBaseItem> made = marks->NewBookmark();
                    auto* mark = dynamic_cast<TCaBookmark*>(made.get());
                    ASSERT_NE(mark, nullptr);
                    mark->SetOwner(marks);
                    ASSERT_GE(marks->Add(made.release()), 0);
                    mark->SetName(QStringLiteral("入口"));
                    // The bookmark knows its page by number, and that number belongs to the
                    // source. The copy must carry the number of the copied page.
                    mark->BluePrintID = APages[0]->GetID().toInt();
                    mark->Zoom = 2.5;
                    mark->HasSnap = true;
                    // The flag claims a picture while the file does not exist, so the merge has
                    // nothing to copy and is expected to clear the flag.
                    mark->ImageFile = QStringLiteral("/nowhere/书签/gone.jpg");
                });
    const int dstComps = Dst->GetDataObj()->GetCaComponentList()->Count();

    TCaDocument source;
    auto wizard = NewWizard(source);
    ASSERT_EQ(RunWizard(*wizard, QStringLiteral("S"), {QStringLiteral("一层"), QStringLiteral("二层")}), int(mrOk));
    // Only the checked pages are left in the source.
    EXPECT_EQ(dynamic_cast<TCaBluePrintList*>(source.GetDataObj()->GetBluePrintList())->Count(), 2);
    // Read from the source's page list because it becomes part of the copied file's name: a.dxf
    // turns into "a(", the GUID and ").dxf". This keeps drawings of the same name from different
    // projects apart.
    const QString guid = dynamic_cast<TCaBluePrintList*>(source.GetDataObj()->GetBluePrintList())->GetGUID();
    Messages.clear();
    ASSERT_TRUE(wizard->MergeProject(Dst.get(), &source));

    EXPECT_EQ(Messages, QStringList{QStringLiteral("合并完成，请根据需要对导入的图纸进行楼层设置。")});
    EXPECT_EQ(DstPageNames(), (QStringList{QStringLiteral("一层"), QStringLiteral("一层(导入)"),
                                           QStringLiteral("一层(导入)(导入)"), QStringLiteral("二层")}));
    // Two layouts of one drawing share one copied file.
    const QString copied = QStringLiteral("a(") + guid + QStringLiteral(").dxf");
    // The pattern would also catch a plain a.dxf or a second copy, so the comparison proves there
    // is exactly one file for both pages.
    EXPECT_EQ(QDir(dstFolder + QStringLiteral("图纸")).entryList({QStringLiteral("a*")}, QDir::Files), QStringList{copied});
    // Copied pages go behind the destination's own two, in the order of the source, so they stand
    // at 2 and 3.
    TCaBluePrint* first = DstPages()->GetBluePrint(2);
    TCaBluePrint* second = DstPages()->GetBluePrint(3);
    for (TCaBluePrint* page : {first, second}) {
        EXPECT_EQ(page->GetBluePrintFileName(), copied);
        EXPECT_EQ(page->GetImageFile(), dstFolder + QStringLiteral("图纸/") + copied);
        // Floors belong to the source project and are not taken over; the closing message asks the
        // user to set them.
        EXPECT_TRUE(page->GetFloorList().isEmpty());
    }
    EXPECT_EQ(first->GetLayout(), QStringLiteral("布局1"));
    EXPECT_EQ(second->GetLayout(), QStringLiteral("布局2"));

    // One new component per drawn shape: the one on two pages became two.
    TCaComponentList* comps = Dst->GetDataObj()->GetCaComponentList();
    // The component on two pages gives two copies and the one on a single page gives one, so 2 + 1
    // = 3.
    ASSERT_EQ(comps->Count(), dstComps + 3);
    QStringList pagesOfCopies;
    QStringList loopsOfCopies;
    for (int i = dstComps; i < comps->Count(); ++i) {
        auto* comp = dynamic_cast<TCaComponent*>(comps->GetItem(i));
        ASSERT_NE(comp, nullptr);
        EXPECT_EQ(comp->GetName(), QStringLiteral("照明线"));
        ASSERT_EQ(comp->GetBluePrintIDPathList().size(), 1);
        pagesOfCopies << comp->GetBluePrintIDPathList().first();
        auto* loop = dynamic_cast<TCaLoop*>(comp->GetLoopObj());
        ASSERT_NE(loop, nullptr);
        loopsOfCopies << loop->FullLoopName();
        // Its section is drawn on the copied page, linked both ways.
        ASSERT_EQ(comp->GetSectionShapeList()->Count(), 1);
        auto* section = dynamic_cast<TCaSectionShape*>(comp->GetSectionShapeList()->GetItem(0));
        // Looked up in the destination by ID path, so a path still pointing into the source would
        // find no shape or the wrong one.
        auto* shape = dynamic_cast<TCaDigitizerShape*>(Dst->GetDataObj()->FindItemByIDPath(section->GetDrawShapeIdPath()));
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetSectionShapeIdPath(), section->GetIDPath());
    }
    // The first page holds a copy of each component, the second page only the other copy of the
    // component drawn twice.
    EXPECT_EQ(pagesOfCopies.count(first->GetIDPath()), 2);
    EXPECT_EQ(pagesOfCopies.count(second->GetIDPath()), 1);
    // Sorted because the order of the copies is not part of what is promised.
    loopsOfCopies.sort();
    EXPECT_EQ(loopsOfCopies, (QStringList{QStringLiteral("N1/N1-1"), QStringLiteral("N1/N1-1"), QStringLiteral("WX9/WX9-1")}));
    // N1 was there and is reused; WX9 came with its sub-number.
    EXPECT_EQ(LoopByPath(dstLoops, QStringLiteral("N1"))->GetIDPath(), existingN1);
    // Only WX9 is new at the top. N1-1 went below the existing N1 and does not count here.
    EXPECT_EQ(dstLoops->Count(), topLoops + 1);
    ASSERT_NE(LoopByPath(dstLoops, QStringLiteral("WX9/WX9-1")), nullptr);

    // The bookmark of the first page, without its lost picture.
    TCaBookmarkList* marks = Dst->GetDataObj()->GetBookmarkList();
    ASSERT_EQ(marks->Count(), 1);
    auto* mark = dynamic_cast<TCaBookmark*>(marks->GetBookmark(0));
    EXPECT_EQ(mark->GetName(), QStringLiteral("入口"));
    // The bookmark holds its page as a number and the page gives its ID as text, so one side is
    // converted.
    EXPECT_EQ(QString::number(mark->BluePrintID), first->GetID());
    EXPECT_EQ(mark->Zoom, 2.5);
    EXPECT_FALSE(mark->HasSnap);
    EXPECT_EQ(Dst->GetDataObj()->GetPrjStatus(), psRunning);

    // The merged project saves and reads back with what came in.
    int code = -1;
    Dst->Save(code);
    ASSERT_EQ(code, 0);
    // Destroyed before its folder is opened again, so the counts below come from the saved files
    // and not from the document in memory.
    Dst.reset();
    TCaDocument again;
    QString message;
    ASSERT_EQ(OpenProjectDocument(again, dstFolder + TCaDocument::MainFileName, QString(), {}, message), orOpened)
        << message.toStdString();
    EXPECT_EQ(dynamic_cast<TCaBluePrintList*>(again.GetDataObj()->GetBluePrintList())->Count(), 4);
    EXPECT_EQ(again.GetDataObj()->GetCaComponentList()->Count(), dstComps + 3);
}

// Finishing without a checked page is no error: the merge reports success and recalculates, but
// adds no page.
TEST_F(MergeProjectTest, WithNothingCheckedTheDestinationIsStillRecalculatedAndTold)
{
    const QString dstFolder = Dir.path() + QStringLiteral("/D/");
    SaveProject(dstFolder, {{"一层", "x.dxf", ""}});
    OpenDestination(dstFolder);
    SaveProject(Work + QStringLiteral("S/"), {{"一层", "a.dxf", ""}, {"二层", "b.dxf", ""}});
    TCaDocument source;
    auto wizard = NewWizard(source);
    wizard->show();
    wizard->JobList->setCurrentItem(wizard->JobList->topLevelItem(RowOf(*wizard, QStringLiteral("S"))));
    wizard->next();
    ASSERT_EQ(wizard->currentId(), TfrmMergeProject::wpSelectBluePrint);
    ASSERT_EQ(wizard->tvBluePrint->topLevelItemCount(), 2);
    // Checks all and then none, so both buttons are exercised and the wizard ends with nothing
    // chosen.
    wizard->btnSelectAll->click();
    EXPECT_EQ(wizard->tvBluePrint->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*wizard, QStringLiteral("merge_project_page2.png")).isEmpty());
    wizard->btnSelectNone->click();
    wizard->button(QWizard::FinishButton)->click();
    ASSERT_EQ(wizard->result(), int(mrOk));
    // Finishing removes the unchecked pages from the source document, here both of them.
    EXPECT_EQ(dynamic_cast<TCaBluePrintList*>(source.GetDataObj()->GetBluePrintList())->Count(), 0);
    // Cleared by hand, so that finding it set afterwards can only come from a calculation during
    // the merge.
    Dst->GetDataObj()->SetCalced(false);
    Messages.clear();
    EXPECT_TRUE(wizard->MergeProject(Dst.get(), &source));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("合并完成，请根据需要对导入的图纸进行楼层设置。")});
    EXPECT_TRUE(Dst->GetDataObj()->Calced());
    EXPECT_EQ(DstPageNames(), QStringList{QStringLiteral("一层")});
}

TEST_F(MergeProjectTest, GoingBackEmptiesTheSourceAndCancelEndsWithoutMerging)
{
    OpenPlainPair();
    TCaDocument source;
    auto wizard = NewWizard(source);
    wizard->show();
    // The rectangle of the row is needed for real mouse events, so the window has to be on screen
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard.get()));
    QTreeWidgetItem* row = wizard->JobList->topLevelItem(RowOf(*wizard, QStringLiteral("S")));
    // The rectangle is in coordinates of the viewport, which is why the clicks go there and not to
    // the tree itself.
    const QRect rect = wizard->JobList->visualItemRect(row);
    QTest::mouseClick(wizard->JobList->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    // A double click on a row opens it and moves on, as next() does.
    QTest::mouseDClick(wizard->JobList->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    ASSERT_EQ(wizard->currentId(), TfrmMergeProject::wpSelectBluePrint) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dynamic_cast<TCaBluePrintList*>(source.GetDataObj()->GetBluePrintList())->Count(), 1);
    // Stepping back empties the source document again, so the next project chosen does not add its
    // pages to the old ones.
    wizard->back();
    EXPECT_EQ(wizard->currentId(), TfrmMergeProject::wpSelectProject);
    EXPECT_EQ(dynamic_cast<TCaBluePrintList*>(source.GetDataObj()->GetBluePrintList())->Count(), 0);
    wizard->button(QWizard::CancelButton)->click();
    EXPECT_EQ(wizard->result(), int(mrCancel));
}

TEST_F(MergeProjectTest, DifferentBillLibrariesStopTheMergeBeforeAnythingChanges)
{
    OpenPlainPair();
    TCaDocument source;
    auto wizard = NewWizard(source);
    ASSERT_EQ(RunWizard(*wizard, QStringLiteral("S"), {QStringLiteral("二层")}), int(mrOk));
    // Changed after the wizard has finished, so it is MergeProject itself that must compare the
    // libraries. The destination keeps its default one.
    source.GetDataObj()->SetListLib(QStringLiteral("2013版建设工程工程量清单"));
    Messages.clear();
    EXPECT_FALSE(wizard->MergeProject(Dst.get(), &source));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("基于08清单的工程和基于13清单的工程不能合并！")});
    // The check comes before any copying: the page list is untouched, and the status below is the
    // normal running one.
    EXPECT_EQ(DstPageNames(), QStringList{QStringLiteral("一层")});
    EXPECT_EQ(Dst->GetDataObj()->GetPrjStatus(), psRunning);
}

} // namespace

namespace {

TEST_F(MergeProjectTest, ASourceHeldByAnotherProgramIsRefused)
{
    OpenPlainPair();
    TCaFileLocker holder;
    // LockedFile answers whether the file was already held, so false means that this locker has
    // now got it. The holder plays the other program by locking the source's marker file.
    ASSERT_FALSE(holder.LockedFile(TCaDocument::MarkFileName(Work + QStringLiteral("S/"))));
    TCaDocument source;
    auto wizard = NewWizard(source);
    EXPECT_FALSE(wizard->OpenSourceProject(RowOf(*wizard, QStringLiteral("S"))));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("该工程文件已被使用！")});
    ASSERT_TRUE(holder.UnLockFile());
    // Once free, the source is read, and its marker is not kept held by the wizard.
    EXPECT_TRUE(wizard->OpenSourceProject(RowOf(*wizard, QStringLiteral("S"))));
    // The project takes its name from its folder.
    EXPECT_EQ(source.GetDataObj()->GetName(), QStringLiteral("S"));
    TCaFileLocker other;
    EXPECT_FALSE(other.LockedFile(TCaDocument::MarkFileName(Work + QStringLiteral("S/"))));
    EXPECT_EQ(GetDocProject(), Dst->GetDataObj());
}

// The source exists as a package only. Opening its row asks for consent, then for a name, unpacks
// into a folder of that name and reads the project from there.
TEST_F(MergeProjectTest, APackageIsUnpackedUnderTheNameTypedAndThenRead)
{
    OpenPlainPair();
    ASSERT_EQ(Zipper().ZipDir(Work + QStringLiteral("Z.VRQ"), Work + QStringLiteral("S")), 1);
    // The folder is removed after packing, so the pages found at the end must come out of the
    // package.
    ASSERT_TRUE(QDir(Work + QStringLiteral("S")).removeRecursively());
    TCaDocument source;
    auto wizard = NewWizard(source);
    wizard->FillProjectList();
    bool named = false;
    auto* timer = new QTimer(wizard.get());
    // OpenSourceProject blocks while its name prompt is open, but the prompt's own event loop
    // keeps timers running. This one looks every 5 ms until the prompt is the active modal window,
    // then plays the user. Capturing by reference is fine because the call returns before the
    // locals go.
    QObject::connect(timer, &QTimer::timeout, timer, [&] {
        if (auto* prompt = qobject_cast<TfrmUnZipJob*>(QApplication::activeModalWidget())) {
            // The suggested name is the package's name without its extension. It is noted here and
            // checked after the call.
            named = prompt->JobNameEdt->text() == QStringLiteral("Z");
            prompt->JobNameEdt->setText(QStringLiteral("解压后"));
            // Given up as soon as the prompt is found, so the answer is not entered a second time.
            timer->deleteLater();
            prompt->btn1->click();
        }
    });
    timer->start(5);
    EXPECT_TRUE(wizard->OpenSourceProject(RowOf(*wizard, QStringLiteral("Z"))));
    EXPECT_TRUE(named);
    // The consent question comes first and is answered with yes by the hook from SetUp. value(0)
    // gives an empty text instead of failing hard when no message came.
    EXPECT_EQ(Messages.value(0), QStringLiteral("您选择的是工程压缩文件，需要解压，是否继续？"));
    EXPECT_TRUE(QFileInfo::exists(Work + QStringLiteral("解压后/") + TCaDocument::MainFileName));
    EXPECT_EQ(source.GetDataObj()->GetName(), QStringLiteral("解压后"));
    EXPECT_EQ(dynamic_cast<TCaBluePrintList*>(source.GetDataObj()->GetBluePrintList())->Count(), 1);
}

// Runs the whole path from the menu action, with the main window holding the destination. Dst
// stays null here, so the helpers that read it are of no use and the pages are taken from the
// window's project.
TEST_F(MergeProjectTest, TheMergeCommandImportsThroughTheWizardAndMarksTheProjectModified)
{
    SaveProject(Dir.path() + QStringLiteral("/D/"), {{"一层", "x.dxf", ""}});
    SaveProject(Work + QStringLiteral("S/"), {{"二层", "b.dxf", ""}, {"三层", "c.dxf", ""}});
    Win->OpenProjectFolder(Dir.path() + QStringLiteral("/D/"), QStringLiteral("D"), false);
    ASSERT_NE(Win->GetCurProject(), nullptr) << Messages.join(QLatin1Char('|')).toStdString();
    Messages.clear();
    bool shown = false;
    // trigger() returns only after the wizard closes, so the timer has to work the wizard from
    // within its event loop.
    auto* timer = new QTimer(Win.get());
    QObject::connect(timer, &QTimer::timeout, timer, [&] {
        auto* wizard = qobject_cast<TfrmMergeProject*>(QApplication::activeModalWidget());
        if (!wizard)
            return;
        // Tells afterwards that the wizard really appeared; without it, a command that did nothing
        // would show up only as a wrong page count.
        shown = true;
        timer->deleteLater();
        wizard->JobList->setCurrentItem(wizard->JobList->topLevelItem(RowOf(*wizard, QStringLiteral("S"))));
        wizard->next();
        // Row 1 is "三层", so the result also shows that the checked page is taken and not simply
        // the first.
        if (wizard->currentId() == TfrmMergeProject::wpSelectBluePrint)
            wizard->tvBluePrint->topLevelItem(1)->setCheckState(0, Qt::Checked);
        wizard->button(QWizard::FinishButton)->click();
    });
    timer->start(5);
    Win->FindAction(QStringLiteral("actMergeProject"))->trigger();
    ASSERT_TRUE(shown);
    TCaProject* prj = Win->GetCurProject();
    auto* pages = dynamic_cast<TCaBluePrintList*>(prj->GetBluePrintList());
    ASSERT_EQ(pages->Count(), 2);
    EXPECT_EQ(pages->GetBluePrint(1)->GetName(), QStringLiteral("三层"));
    // The merge itself does not save; the flag is what marks the new pages as unsaved changes.
    EXPECT_TRUE(prj->GetDirty());
    EXPECT_EQ(prj->GetPrjStatus(), psRunning);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("合并完成，请根据需要对导入的图纸进行楼层设置。")});
    EXPECT_EQ(GetDocProject(), prj);
    Win->CloseProjectViews();
}

} // namespace

namespace {

TEST_F(MergeProjectTest, LinksBetweenCopiedComponentsAreRebuiltAndLinksToPagesLeftOutDropped)
{
    // Of the three components only the two drawn on "二层" are copied. "别处" lies on "三层", which is
    // not checked.
    const int before = MergeSecondFloor({{"二层", "a.dxf", ""}, {"三层", "b.dxf", ""}},
                [](TCaProject& APrj, const std::vector<TCaBluePrint*>& APages) {
                    TCaComponentSet* set = AddSet(APrj, QStringLiteral("管线"));
                    TCaComponent* pipe = Place(APrj, set, nullptr);
                    pipe->SetName(QStringLiteral("主管"));
                    Draw(pipe, APages[0], 0);
                    TCaComponent* riser = Place(APrj, set, nullptr);
                    riser->SetName(QStringLiteral("立管"));
                    Draw(riser, APages[0], 300);
                    TCaComponent* away = Place(APrj, set, nullptr);
                    away->SetName(QStringLiteral("别处"));
                    Draw(away, APages[1], 0);
                    // Both kinds of link get one target that is copied and one that is not, so
                    // each list must shrink from two entries to one.
                    pipe->AddVerticalSubComp(riser->GetIDPath());
                    pipe->AddVerticalSubComp(away->GetIDPath());
                    pipe->AddRelationTerminal(riser->GetIDPath());
                    pipe->AddRelationTerminal(away->GetIDPath());
                });
    TCaComponentList* comps = Dst->GetDataObj()->GetCaComponentList();
    ASSERT_EQ(comps->Count(), before + 2);
    TCaComponent* pipe = nullptr;
    TCaComponent* riser = nullptr;
    for (int i = before; i < comps->Count(); ++i) {
        auto* comp = dynamic_cast<TCaComponent*>(comps->GetItem(i));
        (comp->GetName() == QStringLiteral("主管") ? pipe : riser) = comp;
    }
    ASSERT_NE(pipe, nullptr);
    ASSERT_NE(riser, nullptr);
    // The expected path is that of the copied riser, so a link carried over unchanged from the
    // source would fail.
    EXPECT_EQ(pipe->GetVerticalSubCompList(), QStringList{riser->GetIDPath()});
    // The riser knows its pipe too, and this way back has to name the copied pipe.
    EXPECT_EQ(riser->GetPipeCompIDPath(), pipe->GetIDPath());
    EXPECT_EQ(pipe->GetRelationTerminalsLst(), QStringList{riser->GetIDPath()});
}

} // namespace

namespace {

// A point sitting on another shape's line refers to the two end points of that line. After the
// merge these references must lead to the copied line.
TEST_F(MergeProjectTest, APointDrawnOnARunHangsOnTheCopiedRun)
{
    (void)MergeSecondFloor({{"二层", "a.dxf", ""}},
                [](TCaProject& APrj, const std::vector<TCaBluePrint*>& APages) {
                    TCaComponentSet* set = AddSet(APrj, QStringLiteral("管线"));
                    TCaComponent* run = Place(APrj, set, nullptr);
                    run->SetName(QStringLiteral("干管"));
                    TCaDigitizerShape* host = Draw(run, APages[0], 0);
                    TCaComponent* device = Place(APrj, set, nullptr);
                    device->SetName(QStringLiteral("阀门"));
                    TCaSectionShapeList* sections = device->GetSectionShapeList();
                    // Built by hand instead of with Draw, because the guest shape must hold a
                    // single point and not a line of two.
                    auto section = std::make_unique<TCaSectionShape>();
                    section->SetOwner(sections);
                    TCaSectionShape* rawSection = section.get();
                    ASSERT_GE(sections->IOwningList::Add(std::move(section)), 0);
                    auto* guest = static_cast<TCaDigitizerShape*>(APages[0]->NewDigitizerShape(TCaShapeLine::StaticClass()));
                    rawSection->SetRelation(guest);
                    device->AddBluePrintIDPath(APages[0]->GetIDPath());
                    // The run goes from x = 0 to x = 100, so a point at 40 lies on it between its
                    // two ends.
                    const int i = guest->AddPoint(40, 0, TCaParasiticPoint::StaticClass());
                    auto* point = dynamic_cast<TCaParasiticPoint*>(guest->GetPointList()->GetPoint(i));
                    ASSERT_NE(point, nullptr);
                    (void)host->GetParasiticPointList()->Add(point);
                    // The host was told of the point just above; here the point is told which two
                    // points of the host it lies between.
                    point->SetFirstPoint(dynamic_cast<TCaDigitizerPoint*>(host->GetPointList()->GetPoint(0)));
                    point->SetSecondPoint(dynamic_cast<TCaDigitizerPoint*>(host->GetPointList()->GetPoint(1)));
                });
    TCaBluePrint* page = DstPages()->GetBluePrint(1);
    TCaDigitizerShape* host = nullptr;
    TCaParasiticPoint* point = nullptr;
    for (int i = 0; i < page->GetDigitizerShapeList()->Count(); ++i) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(page->GetDigitizerShapeList()->GetItem(i));
        // The copies are told apart by their number of points: the guest has one, the run has two.
        if (shape->GetPointList()->Count() == 1)
            point = dynamic_cast<TCaParasiticPoint*>(shape->GetPointList()->GetPoint(0));
        else
            host = shape;
    }
    ASSERT_NE(host, nullptr);
    ASSERT_NE(point, nullptr);
    // Checks the resolved object first; the ID paths compared below could be right even if nothing
    // had been looked up.
    ASSERT_NE(point->GetFirstPoint(), nullptr);
    EXPECT_EQ(point->GetFirstPointIdPath(), dynamic_cast<TCaBaseItem*>(host->GetPointList()->GetPoint(0))->GetIDPath());
    EXPECT_EQ(point->GetSecondPointIdPath(), dynamic_cast<TCaBaseItem*>(host->GetPointList()->GetPoint(1))->GetIDPath());
    // Closes the circle: the copied run recognises the point referred to as one of its own.
    EXPECT_TRUE(host->IsHostPoint(point->GetFirstPoint()));
}

} // namespace

namespace {

// Neither sub-component has a shape on the page. What decides is the drawing type of the template:
// wires are of a drawn kind and come along, while "端子" is set to none and stays behind.
TEST_F(MergeProjectTest, SubComponentsOfDrawnSetsComeAlongAndUndrawnOnesStayBehind)
{
    const int before = MergeSecondFloor({{"二层", "a.dxf", ""}},
                [](TCaProject& APrj, const std::vector<TCaBluePrint*>& APages) {
                    TCaComponentSet* boxes = AddSet(APrj, QStringLiteral("配电箱"));
                    TCaComponentSet* wires = AddSet(APrj, QStringLiteral("导线"));
                    TCaComponentSet* hidden = AddSet(APrj, QStringLiteral("端子"));
                    hidden->GetTemplateComponent(0)->SetDigitizerType(tdtNone);
                    TCaComponent* box = Place(APrj, boxes, nullptr);
                    Draw(box, APages[0], 0);
                    for (TCaComponentSet* set : {wires, hidden}) {
                        std::unique_ptr<TCaBaseItem> made = set->CreateComponent(cdHorizontal, false);
                        auto* sub = dynamic_cast<TCaComponent*>(made.get());
                        ASSERT_NE(sub, nullptr);
                        sub->SetOwner(box);
                        // Ownership is given up only after the add has succeeded; if the ASSERT
                        // leaves the lambda, the smart pointer still deletes the sub-component.
                        ASSERT_GE(box->Add(sub), 0);
                        (void)made.release();
                    }
                });
    TCaComponentList* comps = Dst->GetDataObj()->GetCaComponentList();
    // Only the box counts in the project's list; its sub-component is held by the box itself.
    ASSERT_EQ(comps->Count(), before + 1);
    auto* box = dynamic_cast<TCaComponent*>(comps->GetItem(before));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->Count(), 1);
    EXPECT_EQ(box->GetSubComp(0)->GetName(), QStringLiteral("导线"));
    auto* sets = dynamic_cast<TCaComponentSetList*>(Dst->GetDataObj()->GetComponentSetList());
    // The set of a copied sub-component has to come with it, and the set of one left behind must
    // not appear in the destination.
    EXPECT_NE(sets->FindItemByNameAndSpec(QStringLiteral("导线"), QStringLiteral("电气")), nullptr);
    EXPECT_EQ(sets->FindItemByNameAndSpec(QStringLiteral("端子"), QStringLiteral("电气")), nullptr);
}

} // namespace

namespace {

TEST_F(MergeProjectTest, NotesAndRegionsOfAPageComeWithIt)
{
    (void)MergeSecondFloor({{"二层", "a.dxf", ""}}, [](TCaProject&, const std::vector<TCaBluePrint*>& APages) {
        // A triangle, so that the copy can be checked by its three points and not just by its
        // presence.
        TCaRegionShape* region = NewRegionShape(*APages[0]->GetRegionShapeList());
        for (const TGPointF& p : {TGPointF{0, 0}, TGPointF{100, 0}, TGPointF{100, 100}})
            region->GetPointList()->AddPoint(p.x, p.y, nullptr);
        auto note = std::make_unique<TCaNote>();
        TCaNoteList* notes = APages[0]->GetNoteList();
        note->SetOwner(notes);
        ASSERT_GE(notes->IOwningList::Add(std::move(note)), 0);
    });
    TCaBluePrint* page = DstPages()->GetBluePrint(1);
    ASSERT_EQ(page->GetRegionShapeList()->Count(), 1);
    EXPECT_EQ(dynamic_cast<TCaBaseShape*>(page->GetRegionShapeList()->GetItem(0))->GetPointList()->Count(), 3);
    EXPECT_EQ(page->GetNoteList()->Count(), 1);
}

} // namespace

namespace {

// A shadow links a section of the component with a shape on the page, each naming the other by ID
// path. Both paths must be renewed together when the two ends are copied.
TEST_F(MergeProjectTest, TheShadowsOfAShadowMasterAreCopiedOntoTheCopiedPage)
{
    const int before = MergeSecondFloor({{"二层", "a.dxf", ""}}, [](TCaProject& APrj, const std::vector<TCaBluePrint*>& APages) {
        TCaComponentSet* set = AddSet(APrj, QStringLiteral("灯具"));
        TCaComponent* lamp = Place(APrj, set, nullptr);
        Draw(lamp, APages[0], 0);
        auto* section = dynamic_cast<TCaShadowSectionShape*>(lamp->CreateShadowSectionShape());
        ASSERT_NE(section, nullptr);
        TCaShadowShapeList* shadows = APages[0]->GetShadowShapeList();
        auto shadow = std::make_unique<TCaShadowShape>();
        TCaShadowShape* raw = shadow.get();
        shadow->SetOwner(shadows);
        ASSERT_GE(shadows->IOwningList::Add(std::move(shadow)), 0);
        // The link is set from both sides by hand; one call does not stand for the other here.
        section->SetShadowShapeIdPath(raw->GetIDPath());
        raw->SetShadowSectionShapeIdPath(section->GetIDPath());
    });
    TCaComponentList* comps = Dst->GetDataObj()->GetCaComponentList();
    ASSERT_EQ(comps->Count(), before + 1);
    auto* lamp = dynamic_cast<TCaComponent*>(comps->GetItem(before));
    ASSERT_NE(lamp, nullptr);
    EXPECT_TRUE(lamp->GetIsShadowMasterComp());
    ASSERT_EQ(lamp->GetShadowSectionShapeList()->Count(), 1);
    auto* section = dynamic_cast<TCaShadowSectionShape*>(lamp->GetShadowSectionShapeList()->GetItem(0));
    TCaShadowShapeList* shadows = DstPages()->GetBluePrint(1)->GetShadowShapeList();
    ASSERT_EQ(shadows->Count(), 1);
    auto* shadow = dynamic_cast<TCaShadowShape*>(shadows->GetItem(0));
    // Both ends must name each other's new paths; a path left over from the source on either side
    // fails one of these checks.
    EXPECT_EQ(section->GetShadowShapeIdPath(), shadow->GetIDPath());
    EXPECT_EQ(shadow->GetShadowSectionShapeIdPath(), section->GetIDPath());
    EXPECT_NE(lamp->GetShadowSectionShapeList()->GetShadowShapeTemplet(), nullptr);
}

} // namespace

namespace {

TEST_F(MergeProjectTest, ADamagedPackageIsReportedAndLeavesNoFolder)
{
    OpenPlainPair();
    // Starts with the signature of a zip entry and goes on as plain text, so the file looks like a
    // package at first and fails while being unpacked.
    WriteFileBytes(Work + QStringLiteral("坏包.VRQ"), "PK\x03\x04 not a zip at all");
    TCaDocument source;
    auto wizard = NewWizard(source);
    wizard->FillProjectList();
    auto* timer = new QTimer(wizard.get());
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (auto* prompt = qobject_cast<TfrmUnZipJob*>(QApplication::activeModalWidget())) {
            timer->deleteLater();
            // Takes the suggested name as it stands, so the folder that must not remain is "坏包".
            prompt->btn1->click();
        }
    });
    timer->start(5);
    EXPECT_FALSE(wizard->OpenSourceProject(RowOf(*wizard, QStringLiteral("坏包"))));
    // Searched for among all messages, because the consent question has been recorded as well.
    EXPECT_TRUE(Messages.contains(QStringLiteral("解压异常错误，终止解压！"))) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(Work + QStringLiteral("坏包")));
    EXPECT_EQ(dynamic_cast<TCaBluePrintList*>(source.GetDataObj()->GetBluePrintList())->Count(), 0);
}

} // namespace
