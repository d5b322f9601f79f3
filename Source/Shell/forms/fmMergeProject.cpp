/*
 * Runs a two-page wizard that loads a second project into a source document and strips from it the
 * pages the user leaves unchecked. Work folders feed a list of entries, a search text filters that
 * list into the tree, and leaving the first page resolves the chosen row to a main file, unpacking
 * a package if need be, and reads it. InitData must supply both documents before that step. The
 * work folder list belongs to the reader and is edited in place, its first entry being the current
 * folder. The merge itself is a separate call, made with the documents handed to it.
 */
#include "Shell/forms/fmMergeProject.h"
#include "BusiModel/foundation/crypto/unCaPrjPassword.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/zip/unZipper.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unCaProjectMarkFile.h"
#include "Shell/forms/fmUnZipJob.h"
#include "Shell/forms/unCaProjectMerge.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWizardPage>

namespace {

const QString PackageExt = QStringLiteral(".VRQ");

void ShowInfo(const QString& AText) { (void)MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }
void ShowError(const QString& AText) { (void)MessageDlg(AText, mtError, MsgDlgButtons({mbOK})); }

// The image of a row by the kind of its entry: 0 folder, 2 main file, 3 package.
int ImageOf(TCaFileType AType) { return AType == ftDir ? 0 : AType == ftFile ? 2 : 3; }

// 0 gives the folder icon and 2 the file icon; whatever else comes in, in practice the 3 that
// ImageOf gives packages, gets the drive icon.
QIcon IconOf(int AImage)
{
    const QStyle::StandardPixmap pixmap = AImage == 0 ? QStyle::SP_DirIcon
        : AImage == 2                                 ? QStyle::SP_FileIcon
                                                      : QStyle::SP_DriveHDIcon;
    return QApplication::style()->standardIcon(pixmap);
}

// Looks at the text after the last dot without regard to case, so "Plan.CAF" and "a.b.caf" both
// count as main files.
bool IsMainFileExt(const QFileInfo& AInfo) { return AInfo.suffix().compare(QStringLiteral("caf"), Qt::CaseInsensitive) == 0; }

// Reading a project makes its document the model's open one; the destination stays the open
// project while the wizard runs.
void ReenterDocument(TCaDocument* ADoc)
{
    // The load path is read before SetSavePath and written back after it, so the project ends with
    // the load path it had, whatever SetSavePath does to it.
    TCaProject* prj = ADoc->GetDataObj();
    const QString path = prj->GetLoadSavePath();
    ADoc->SetSavePath(ADoc->GetSavePath());
    prj->SetLoadSavePath(path);
}

} // namespace

TfrmMergeProject::TfrmMergeProject(QWidget* AParent) : QWizard(AParent)
{
    setWindowTitle(QStringLiteral("合并工程向导"));
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage, false);
    setButtonText(QWizard::BackButton, QStringLiteral("<上一步"));
    setButtonText(QWizard::NextButton, QStringLiteral("下一步>"));
    setButtonText(QWizard::FinishButton, QStringLiteral("完成"));
    setButtonText(QWizard::CancelButton, QStringLiteral("取消"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    resize(600, 480);
    FProjectNameList = std::make_unique<TCaProjectFileItemList>();
    // FReader is a borrowed pointer: it points to the shared reader when there is one, otherwise
    // to a private reader that FOwnReader keeps alive as long as the wizard.
    FReader = WorkDirReader.get();
    if (!FReader) {
        FOwnReader = std::make_unique<TCaWorkDirReader>();
        FReader = FOwnReader.get();
    }
    // Points into the reader's own list, so moves and inserts made here change the reader
    // directly. SaveReader therefore has just the default-path flag to hand over before saving.
    FWorkDirList = &FReader->WorkDirList();
    FUseDefaultPath = FReader->UseDefaultPath();

    BuildSelectProjectPage();
    BuildSelectBluePrintPage();
    connect(this, &QWizard::currentIdChanged, this, &TfrmMergeProject::PageChanged);
    // The pages must exist before the restart. It enters page 1 and so calls PageChanged, which
    // merely records the page here because FLastPage still has its initial value and no document
    // is set.
    restart();
    // Comes before FillProjectList because it can move the standard folder to the front of the
    // list, and FillProjectList scans whichever folder is first.
    RefreshWorkDirCombo();
    FillProjectList();
    JobList->setFocus();
}

TfrmMergeProject::~TfrmMergeProject() = default;

void TfrmMergeProject::BuildSelectProjectPage()
{
    auto* page = new QWizardPage;
    page->setTitle(QStringLiteral("选择工程"));
    page->setSubTitle(QStringLiteral("选择需要导入的工程"));
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("工程文件路径："), page));
    cbbWorkDir = new QComboBox(page);
    cbbWorkDir->setObjectName(QStringLiteral("cbbWorkDir"));
    // Not editable, so the text shown is an entry of the work folder list. ResolveProjectEntry
    // relies on that when it builds a package path from this text.
    cbbWorkDir->setEditable(false);
    top->addWidget(cbbWorkDir, 1);
    btnSelect = new QPushButton(QStringLiteral("选择"), page);
    // A push button in a dialog takes Enter by default; with that off, Enter stays with the
    // wizard's own buttons.
    btnSelect->setAutoDefault(false);
    top->addWidget(btnSelect);
    layout->addLayout(top);

    JobList = new QTreeWidget(page);
    JobList->setObjectName(QStringLiteral("JobList"));
    JobList->setColumnCount(2);
    JobList->setHeaderLabels({QStringLiteral("工程名称"), QStringLiteral("路径")});
    JobList->setRootIsDecorated(false);
    JobList->setSelectionBehavior(QAbstractItemView::SelectRows);
    JobList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    JobList->header()->resizeSection(0, 180);
    layout->addWidget(JobList, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("搜索:"), page));
    edtSearch = new QLineEdit(page);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    bottom->addWidget(edtSearch, 1);
    layout->addLayout(bottom);
    // The page is registered under its enum value. QWizard starts at the lowest id and goes on to
    // the next higher one, so the enum order is also the page order.
    setPage(wpSelectProject, page);

    connect(cbbWorkDir, &QComboBox::activated, this, &TfrmMergeProject::WorkDirPicked);
    connect(btnSelect, &QPushButton::clicked, this, &TfrmMergeProject::SelectWorkDir);
    connect(edtSearch, &QLineEdit::textChanged, this, [this](const QString& AText) { FilterProjectList(AText.trimmed()); });
    // A click reports a row even when it is already the current one, while currentItemChanged
    // below also follows the keyboard. Both are needed to keep FSelectedIndex in step with the
    // tree.
    connect(JobList, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* AItem) { FSelectedIndex = JobList->indexOfTopLevelItem(AItem); });
    connect(JobList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* AItem) {
        if (AItem)
            FSelectedIndex = JobList->indexOfTopLevelItem(AItem);
    });
    // A double click stands for choosing the row and pressing Next. The index is stored first
    // because next() runs validateCurrentPage, which opens the project at FSelectedIndex.
    connect(JobList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* AItem) {
        FSelectedIndex = JobList->indexOfTopLevelItem(AItem);
        if (currentId() == wpSelectProject)
            next();
    });
}

void TfrmMergeProject::BuildSelectBluePrintPage()
{
    auto* page = new QWizardPage;
    page->setTitle(QStringLiteral("选择图纸"));
    page->setSubTitle(QStringLiteral("选择工程中需要导入的图纸"));
    auto* layout = new QVBoxLayout(page);
    auto* tabs = new QTabWidget(page);
    auto* tab = new QWidget(tabs);
    auto* tabLayout = new QVBoxLayout(tab);
    tvBluePrint = new QTreeWidget(tab);
    tvBluePrint->setObjectName(QStringLiteral("tvBluePrint"));
    tvBluePrint->setHeaderHidden(true);
    tvBluePrint->setRootIsDecorated(false);
    tabLayout->addWidget(tvBluePrint, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnSelectAll = new QPushButton(QStringLiteral("全选"), tab);
    btnSelectNone = new QPushButton(QStringLiteral("全不选"), tab);
    btnSelectAll->setAutoDefault(false);
    btnSelectNone->setAutoDefault(false);
    buttons->addWidget(btnSelectAll);
    buttons->addWidget(btnSelectNone);
    tabLayout->addLayout(buttons);
    tabs->addTab(tab, QStringLiteral("图纸文件"));
    layout->addWidget(tabs);
    setPage(wpSelectBluePrint, page);
    connect(btnSelectAll, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(btnSelectNone, &QPushButton::clicked, this, [this] { CheckAll(false); });
}

// Both documents are borrowed, not owned. Until both are set, OpenSourceProject returns false and
// the wizard cannot leave page 1.
void TfrmMergeProject::InitData(TCaDocument* ANewDoc, TCaDocument* AOldDoc, const QString& AOldPrjPath)
{
    (void)AOldPrjPath;
    FDoc = ANewDoc;
    FDstDoc = AOldDoc;
}

// The current folder is by convention the first in the list; an empty list gives an empty string,
// for which FillProjectList shows no entries.
QString TfrmMergeProject::CurrentWorkDir() const { return FWorkDirList->isEmpty() ? QString() : FWorkDirList->first(); }

void TfrmMergeProject::RefreshWorkDirCombo()
{
    // WorkDirPicked does nothing while this flag is set, so refilling the box cannot be taken for
    // a choice by the user.
    FFillingCombo = true;
    cbbWorkDir->clear();
    if (FUseDefaultPath) {
        const QString standard = TCaWorkDirReader::GetMyDocumentDir();
        const int at = int(FWorkDirList->indexOf(standard));
        if (at >= 0)
            FWorkDirList->move(at, 0);
        else
            FWorkDirList->append(standard);
    }
    cbbWorkDir->addItems(*FWorkDirList);
    if (cbbWorkDir->count() > 0)
        cbbWorkDir->setCurrentIndex(0);
    FFillingCombo = false;
}

void TfrmMergeProject::FillProjectList()
{
    // Collects entries in three passes: main files one level down in subfolders, main files
    // directly in the folder, then packages. The scan goes no deeper than one level. A subfolder
    // with two main files yields two entries with the same shown name, told apart by their paths.
    FProjectNameList->Clear();
    const QString work = CurrentWorkDir();
    if (!work.isEmpty()) {
        const QDir dir(work);
        for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort)) {
            if (sub.isHidden())
                continue;
            for (const QFileInfo& file : QDir(sub.absoluteFilePath()).entryInfoList(QDir::Files, QDir::Name))
                if (IsMainFileExt(file))
                    FProjectNameList->AddItem(sub.fileName(), file.absoluteFilePath(), ftDir);
        }
        for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name)) {
            if (!IsMainFileExt(file))
                continue;
            // A main file directly in the work folder shows the folder's own name.
            QString path = file.absoluteFilePath().replace(QLatin1Char('/'), QLatin1Char('\\'));
            for (const QString& main : {TCaDocument::MainFileName, TCaDocument::OldMainFileName}) {
                const int at = int(path.indexOf(QLatin1Char('\\') + main));
                if (at >= 0)
                    path.remove(at, main.size() + 1);
            }
            const QString shown = path.section(QLatin1Char('\\'), -1);
            FProjectNameList->AddItem(shown, file.absoluteFilePath(), ftFile);
        }
        // suffix() comes without the dot, hence mid(1), which turns ".VRQ" into "VRQ".
        // completeBaseName drops just the last suffix: "A.B.VRQ" is shown as "A.B", and
        // ResolveProjectEntry can add the extension again to find the file.
        for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name))
            if (file.suffix().compare(PackageExt.mid(1), Qt::CaseInsensitive) == 0)
                FProjectNameList->AddItem(file.completeBaseName(), file.absoluteFilePath(), ftCompressFile);
    }
    FilterProjectList(QString());
}

// Rebuilds the tree from the collected entries without touching the disk. An empty text keeps all
// entries; otherwise the shown name must contain the text, in either case of letters.
void TfrmMergeProject::FilterProjectList(const QString& AText)
{
    JobList->clear();
    // Row numbers change with the filter, so an index from the former tree would point at another
    // project. -1 makes ResolveProjectEntry refuse until a row is chosen again.
    FSelectedIndex = -1;
    for (int i = 0; i < FProjectNameList->Count(); ++i) {
        TCaProjectFileItem* item = FProjectNameList->GetFileItem(i);
        const QString shown = item->GetCode();
        if (!AText.isEmpty() && !shown.contains(AText, Qt::CaseInsensitive))
            continue;
        const int image = ImageOf(item->FileType());
        auto* row = new QTreeWidgetItem(JobList, {shown, image == 3 ? QString() : item->GetName()});
        row->setIcon(0, IconOf(image));
        // The kind travels with the row because a filtered row number does not match the position
        // in FProjectNameList. ResolveProjectEntry reads name, path and kind from the row alone.
        row->setData(0, Qt::UserRole, image);
    }
}

void TfrmMergeProject::WorkDirPicked(int AIndex)
{
    if (FFillingCombo || AIndex < 0 || AIndex >= FWorkDirList->size())
        return;
    FWorkDirList->move(AIndex, 0);
    FillProjectList();
    FilterProjectList(edtSearch->text().trimmed());
    RefreshWorkDirCombo();
    SaveReader();
}

void TfrmMergeProject::SelectWorkDir()
{
    QString folder = OnSelectDirectory ? OnSelectDirectory(QStringLiteral("请选择目录"))
                                       : QFileDialog::getExistingDirectory(this, QStringLiteral("请选择目录"));
    if (folder.isEmpty())
        return;
    // Brings the folder to forward slashes with a trailing delimiter before it is compared and
    // stored, so that the same folder picked twice is found again and a file name can be appended
    // directly.
    folder = IncludeTrailingPathDelimiter(QDir::fromNativeSeparators(folder));
    FUseDefaultPath = folder == TCaWorkDirReader::GetMyDocumentDir();
    qsizetype at = -1;
    for (qsizetype i = 0; i < FWorkDirList->size(); ++i)
        if (FWorkDirList->at(i).compare(folder, Qt::CaseInsensitive) == 0)
            at = i;
    if (at >= 0) {
        FWorkDirList->move(at, 0);
    } else {
        // Keeps at most five folders: with five present the oldest goes before the new one is put
        // in front. A folder already in the list is just moved and pushes none out.
        if (FWorkDirList->size() > 4)
            FWorkDirList->removeLast();
        FWorkDirList->prepend(folder);
    }
    // Refreshes the box first, since that step may reorder the list whose first entry
    // FillProjectList reads.
    RefreshWorkDirCombo();
    FillProjectList();
}

void TfrmMergeProject::SaveReader()
{
    FReader->SetUseDefaultPath(FUseDefaultPath);
    (void)FReader->Save();
}

bool TfrmMergeProject::ResolveProjectEntry(int AIndex, QString& AName, QString& APath)
{
    // AIndex counts tree rows, not collected entries. The -1 left by a filter run or by no choice
    // ends here.
    if (AIndex < 0 || AIndex >= JobList->topLevelItemCount() || AIndex >= FProjectNameList->Count())
        return false;
    QTreeWidgetItem* row = JobList->topLevelItem(AIndex);
    AName = row->text(0);
    if (row->data(0, Qt::UserRole).toInt() == 3) {
        // A package row has an empty path column, so the path is put together again from folder,
        // shown name and extension: "D:/Jobs/" and "Site1" give "D:/Jobs/Site1.VRQ".
        const QString package = IncludeTrailingPathDelimiter(cbbWorkDir->currentText()) + AName + PackageExt;
        if (MessageDlg(QStringLiteral("您选择的是工程压缩文件，需要解压，是否继续？"), mtConfirmation,
                       MsgDlgButtons({mbYes, mbNo}))
            != mrYes)
            return false;
        if (!UnzipPackage(AName, package, APath))
            return false;
    } else {
        APath = row->text(1);
    }
    // Rows of all three kinds pass the password check, an unpacked package included, before the
    // caller sees success.
    return CheckProjectPassword(APath);
}

bool TfrmMergeProject::UnzipPackage(QString& AName, const QString& APackage, QString& APath)
{
    // Asks for a project name, unpacks into a folder of that name under the default work folder,
    // and returns the new name and main file through AName and APath. They are written after the
    // unpacking has succeeded, so a refusal or failure leaves both as they came in.
    TfrmUnZipJob prompt(this);
    prompt.JobNameEdt->setText(AName);
    if (prompt.exec() != mrOk)
        return false;
    const QString name = prompt.AText();
    const QString target = IncludeTrailingPathDelimiter(FReader->DefaultWorkDir()) + name + QLatin1Char('/');
    if (QFileInfo::exists(target)
        && MessageDlg(name + QStringLiteral("已存在，是否要覆盖？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
        return false;
    try {
        ShowBusyProgress(QStringLiteral("正在解压文件，请稍候..."), false, true);
        if (Zipper().UnZipFile(APackage, target) != 0)
            throw EInOutError(APackage);
        HideBusyProgress(true);
    } catch (const ECaException&) {
        HideBusyProgress(true);
        (void)ShellDeleteFolder(target);
        ShowError(QStringLiteral("解压异常错误，终止解压！"));
        return false;
    }
    AName = name;
    // Falls back to the older main file name when the current one is missing. The result is not
    // checked here; OpenSourceProject reports a file that does not exist.
    APath = target + TCaDocument::MainFileName;
    if (!QFileInfo::exists(APath))
        APath = target + TCaDocument::OldMainFileName;
    return true;
}

bool TfrmMergeProject::OpenSourceProject(int AIndex)
{
    if (!FDoc || !FDstDoc)
        return false;
    QString name;
    QString path;
    if (!ResolveProjectEntry(AIndex, name, path))
        return false;
    // A path that names a file relative to the program folder is made absolute; when the joined
    // path is no file, the path is used as it came.
    if (QFileInfo(AppPath() + path).isFile())
        path = AppPath() + path;
    if (!QFileInfo(path).isFile()) {
        ShowInfo(QStringLiteral("该文件不存在！"));
        return false;
    }
    // Has to run before MarkFileName() is asked for, because the same instance then names the mark
    // file for this path. The lock on it is a probe for another user of the project and is given
    // up again straight after the test.
    TCaProjectMarkFile::GetInstance().CreateMarkFile(path);
    TCaFileLocker* locker = FDoc->GetDataObjFileLocker();
    if (locker->LockedFile(TCaProjectMarkFile::GetInstance().MarkFileName())) {
        ShowInfo(QStringLiteral("该工程文件已被使用！"));
        return false;
    }
    (void)locker->UnLockFile();
    QString copy;
    // From here on the source project is read, so every way out of the function, errors included,
    // must make the destination the open project again. The guard does this without a call at each
    // return.
    auto reenter = qScopeGuard([this] { ReenterDocument(FDstDoc); });
    try {
        ProcessAppMessages();
        ShowBusyProgress(QStringLiteral("正在打开工程，请稍候...."), false, true);
        SetBusyProgressMax(4);
        TCaProject* src = FDoc->GetDataObj();
        const QString folder = IncludeTrailingPathDelimiter(QFileInfo(path).absolutePath());
        src->SetLoadSavePath(folder);
        if (!src->GetIDs().OpenBitSetFromFile(folder)) {
            HideBusyProgress(true);
            return false;
        }
        // MakeSAXFile may leave copy empty, in which case the original file is read. Otherwise
        // copy is a temporary file, which both the normal path and the catch block remove.
        FDoc->MakeSAXFile(path, copy);
        StepBusyProgressBy(2);
        int code = -1;
        FDoc->ReadFromSAXXMLFile(copy.isEmpty() ? path : copy, code, folder);
        StepBusyProgressBy(1);
        if (!copy.isEmpty())
            QFile::remove(copy);
        HideBusyProgress(true);
        TCaProject* dst = FDstDoc->GetDataObj();
        // The comparison has to wait until the source has been read. On a mismatch the source is
        // closed, so the next attempt starts from an empty document.
        if (dst->GetFileVersion() != src->GetFileVersion()) {
            ShowInfo(QStringLiteral("该工程和当前工程版本不一致，无法进行导入！"));
            FDoc->Close();
            return false;
        }
        if (dst->GetResvLenLib() != src->GetResvLenLib()) {
            ShowInfo(QStringLiteral("该工程和当前工程定额库不一致，无法进行导入！"));
            FDoc->Close();
            return false;
        }
        // The source takes the name shown in the list, or for a package the name entered when it
        // was unpacked.
        src->SetName(name);
        return true;
    } catch (const ECaException&) {
        if (!copy.isEmpty())
            QFile::remove(copy);
        HideBusyProgress(true);
        FDoc->Close();
        ShowError(QStringLiteral("工程文件已损坏，打开失败！"));
        return false;
    }
}

void TfrmMergeProject::FillBluePrintTree()
{
    // Runs on each entry to the second page and starts with all boxes unchecked, so ticks from an
    // earlier visit are not kept. Without a page list the tree stays empty.
    tvBluePrint->clear();
    auto* pages = FDoc ? dynamic_cast<TCaBluePrintList*>(FDoc->GetDataObj()->GetBluePrintList()) : nullptr;
    if (!pages)
        return;
    for (int i = 0; i < pages->Count(); ++i) {
        auto* row = new QTreeWidgetItem(tvBluePrint, {pages->GetBluePrint(i)->GetName()});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
    }
}

void TfrmMergeProject::CheckAll(bool AChecked)
{
    for (int i = 0; i < tvBluePrint->topLevelItemCount(); ++i)
        tvBluePrint->topLevelItem(i)->setCheckState(0, AChecked ? Qt::Checked : Qt::Unchecked);
}

void TfrmMergeProject::RemoveUncheckedPages()
{
    auto* pages = dynamic_cast<TCaBluePrintList*>(FDoc->GetDataObj()->GetBluePrintList());
    // Pages are looked up by the name in the row, since each removal shifts the positions behind
    // it. If there was no page list, the tree has no rows and the loop body is not reached.
    for (int i = 0; i < tvBluePrint->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = tvBluePrint->topLevelItem(i);
        if (row->checkState(0) == Qt::Checked)
            continue;
        if (TCaBluePrint* page = pages->GetBluePrintByName(row->text(0)))
            pages->Remove(page);
    }
}

bool TfrmMergeProject::validateCurrentPage()
{
    // QWizard calls this for Next and again from QWizard::done for Finish. Returning false keeps
    // the page, so a project that cannot be opened leaves the user on page 1.
    if (currentId() == wpSelectProject)
        return OpenSourceProject(FSelectedIndex);
    if (currentId() == wpSelectBluePrint)
        RemoveUncheckedPages();
    return true;
}

void TfrmMergeProject::PageChanged(int AId)
{
    // Going back from page 2 closes the source document, because the next choice on page 1 is read
    // into that same document. FLastPage tells this case from the first showing of page 1.
    if (AId == wpSelectBluePrint)
        FillBluePrintTree();
    else if (AId == wpSelectProject && FLastPage == wpSelectBluePrint && FDoc)
        FDoc->Close();
    FLastPage = AId;
}

void TfrmMergeProject::done(int AResult)
{
    // The folder history is saved on cancel as well as on finish, and before page validation.
    SaveReader();
    // QWizard::done validates the page for every result but Rejected: a cancel must not.
    if (AResult == QDialog::Accepted)
        QWizard::done(int(mrOk));
    else
        QDialog::done(int(mrCancel));
}

bool TfrmMergeProject::MergeProject(TCaDocument* ADstDoc, TCaDocument* ASrcDoc)
{
    // Works on its two arguments, not on FDoc and FDstDoc. It expects the accepted wizard to have
    // removed the unchecked pages already, as the merge is given the whole source document.
    TCaProjectMerge merge(ADstDoc, ASrcDoc, FImageMediator);
    return merge.Execute();
}
