// The window's project commands: new, open, save, save as, close, pack, unpack, compare and
// password, the question asked before the open project is replaced, and the hooks of the
// recent-project pane and the quick-access bar.
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/ui/unMsgForm.h"
#include "BusiModel/foundation/zip/unZipper.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unCaProjectMarkFile.h"
#include "Forms/reports/unReportForms.h"
#include "Shell/forms/fmNewProject.h"
#include "Shell/forms/fmOpenProject.h"
#include "Shell/forms/fmPrjFileExplorer.h"
#include "Shell/forms/fmSaveAs.h"
#include "Shell/forms/fmSetPassWord.h"
#include "Shell/unCaActionManager.h"
#include "Shell/unCaHistoryPrj.h"
#include "Shell/unCaRibbon.h"
#include "Shell/unMainForm.h"
#include "Shell/unShellForms.h"
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

const QString NotSavedQuestion = QStringLiteral("当前工程尚未保存，是否保存对工程的修改？");
const QString SavingText = QStringLiteral("正在保存工程，请稍候....");
const QString SavedText = QStringLiteral("工程保存完毕!");
const QString SaveErrorText = QStringLiteral("保存出错！");
const QString LastSaveFailedText = QStringLiteral("上次保存工程失败，无法继续操作。");
const QString BackupRunningText = QStringLiteral("正在自动备份工程中，请稍候再操作。");
const QString PackageExt = QStringLiteral(".VRQ");
const QString ProgramFileVersion = QStringLiteral("1.00.0022");

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }
void ShowError(const QString& AText) { MessageDlg(AText, mtError, MsgDlgButtons({mbOK})); }
bool AskYesNo(const QString& AText)
{
    return MessageDlg(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo})) == mrYes;
}

// Hides the progress window once, on whichever path the command leaves.
class TProgressShown {
public:
    explicit TProgressShown(const QString& AText) { ShowBusyProgress(AText, false, true); }
    ~TProgressShown() { Hide(); }
    void Hide()
    {
        if (FShown)
            HideBusyProgress(true);
        FShown = false;
    }

private:
    bool FShown = true;
};

// One save of the document under the progress window. A save that raises or answers a code
// other than 0 says "保存出错！"; 0 only for a save that wrote everything.
int SaveDocument(TCaDocument& ADoc, bool AShowDone)
{
    TProgressShown progress(SavingText);
    int code = 1;
    try {
        ADoc.Save(code);
    } catch (const std::exception&) {
        code = 1;
    }
    progress.Hide();
    if (code != 0) {
        ShowError(SaveErrorText);
        return 1;
    }
    if (AShowDone)
        Inform(SavedText);
    return 0;
}

// The files of AFrom, by path relative to it, that ATo lacks.
QStringList MissingFiles(const QString& AFrom, const QString& ATo)
{
    QStringList files;
    SearchFiles(files, AFrom, QStringLiteral(".*"), true, true);
    const QString from = IncludeTrailingPathDelimiter(QDir(AFrom).absolutePath());
    QStringList missing;
    for (const QString& file : files) {
        const QString relative = QDir(from).relativeFilePath(file);
        if (!QFileInfo::exists(IncludeTrailingPathDelimiter(ATo) + relative))
            missing << relative;
    }
    return missing;
}

// Copies what ATo lacks of AFrom; false when a copy is missing or short afterwards.
bool CopyMissingFilesChecked(const QString& AFrom, const QString& ATo)
{
    const QStringList missing = MissingFiles(AFrom, ATo);
    CopyFolderMissingFiles(AFrom, ATo);
    for (const QString& relative : missing) {
        const QFileInfo source(IncludeTrailingPathDelimiter(AFrom) + relative);
        const QFileInfo copy(IncludeTrailingPathDelimiter(ATo) + relative);
        if (!copy.isFile() || copy.size() != source.size())
            return false;
    }
    return true;
}

QString DefaultPackageDialog(QWidget* AParent, bool ASave, const QString& AFileName)
{
    QFileDialog dialog(AParent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters({QStringLiteral("Kelu工程压缩文件 (*.VRQ)"), QStringLiteral("所有文件 (*)")});
    dialog.setDefaultSuffix(QStringLiteral("VRQ"));
    if (ASave) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(AFileName);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // A missing file is the command's own message.
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

// --- Shared steps ----------------------------------------------------------------------------------

int TfrmMain::ShowProjectBusyMessage()
{
    TCaProject* prj = GetCurProject();
    if (!prj)
        return 0;
    QString text;
    switch (prj->GetPrjStatus()) {
    case psLoading: text = QStringLiteral("正在加载工程中，请稍候再操作。"); break;
    case psSaving: text = QStringLiteral("正在保存工程中，请稍候再操作。"); break;
    case psBackUp: text = BackupRunningText; break;
    case psBusy: text = QStringLiteral("正在进行其它操作，请稍候。"); break;
    default: return 0;
    }
    Inform(text);
    return -1;
}

bool TfrmMain::LockProjectMarker(const QString& AMainFile)
{
    if (!FCurDocument)
        return false;
    TCaProjectMarkFile& marker = TCaProjectMarkFile::GetInstance();
    marker.CreateMarkFile(AMainFile);
    if (FCurDocument->LockMarkFile(marker.MarkFileName()))
        return true;
    ShowError(QStringLiteral("该工程文件已被使用！"));
    return false;
}

int TfrmMain::SaveProject(bool ShowDoneMessage)
{
    TCaDocument* doc = GetCurDocument();
    if (!doc)
        return 1;
    if (doc->GetDataObj()->GetPrjStatus() == psError) {
        MessageDlg(LastSaveFailedText, mtWarning, MsgDlgButtons({mbOK}));
        return 1;
    }
    return SaveDocument(*doc, ShowDoneMessage);
}

bool TfrmMain::AskSaveBeforeReplace(bool ACheckBusy)
{
    TCaProject* prj = GetCurProject();
    if (!prj)
        return true;
    if (ACheckBusy && ShowProjectBusyMessage() != 0)
        return false;
    if (!prj->GetDirty())
        return true;
    switch (MessageDlg(NotSavedQuestion, mtConfirmation, MsgDlgButtons({mbYes, mbNo, mbCancel}))) {
    case mrYes: (void)SaveProject(false); return true;
    case mrNo: return true;
    default: return false;
    }
}

// --- New and open ----------------------------------------------------------------------------------

void TfrmMain::actProjectNewExecute()
{
    if (FIsAutoSaving) {
        Inform(BackupRunningText);
        return;
    }
    if (!AskSaveBeforeReplace(true))
        return;
    auto doc = std::make_unique<TCaDocument>();
    TfrmNewProject wizard(this);
    wizard.InitDoc(doc.get());
    if (wizard.exec() != QDialog::Accepted) {
        doc.reset();
        // The wizard gave the model its document while it ran; the open one takes it back.
        if (FCurDocument)
            FCurDocument->SetSavePath(FCurDocument->GetSavePath());
        return;
    }
    CloseProjectViews();
    FCurDocument = std::move(doc);
    FCurDocument->SetSavePath(FCurDocument->GetSavePath());
    const QString mainFile = IncludeTrailingPathDelimiter(FCurDocument->GetSavePath()) + TCaDocument::MainFileName;
    if (!LockProjectMarker(mainFile)) {
        FCurDocument.reset();
        return;
    }
    TCaProject* prj = GetCurProject();
    if (prj->GetSaveDirName().isEmpty())
        prj->SetSaveDirName(LastFolderName(FCurDocument->GetSavePath()));
    InitNewProject(prj);
    wizard.AddModelToProject(prj);
    if (SaveProject(false) != 0) {
        CloseProjectViews();
        return;
    }
    BindProject(prj);
    if (prj->Switches.HasImportCompSet) {
        auto* sets = dynamic_cast<TCaComponentSetList*>(prj->GetComponentSetList());
        QString version = sets ? sets->GetPrjVersion() : QString();
        if (version.isEmpty())
            version = QStringLiteral("1.00.0000");
        if (version < QStringLiteral("1.00.0014")) {
            if (sets)
                sets->UpgradeFor3_0_0();
            if (TCaComponentList* comps = prj->GetCaComponentList())
                for (int i = 0; i < comps->Count(); ++i)
                    if (auto* comp = dynamic_cast<TCaBasePrjComp*>(comps->GetComp(i)))
                        comp->UpgradeFor3_0_0();
        }
        if (version < ProgramFileVersion)
            prj->SetPrjVersion(ProgramFileVersion);
        actUpgradeCompExecute();
        prj->NotifyObservers(nullptr);
    }
    if (WorkDirReader)
        WorkDirReader->AddPrjPath(mainFile);
}

void TfrmMain::actProjectOpenExecute()
{
    QAction* open = FindAction(QStringLiteral("actProjectOpen"));
    const bool wasEnabled = open && open->isEnabled();
    const bool statesWere = ActionStateEnabled;
    if (open)
        open->setEnabled(false);
    ActionStateEnabled = false;
    auto restore = qScopeGuard([&] {
        ActionStateEnabled = statesWere;
        if (open)
            open->setEnabled(wasEnabled);
    });
    if (!AskSaveBeforeReplace(true))
        return;
    TfrmOpenProject dialog(this);
    TCaProject* old = GetCurProject();
    dialog.InitData(old ? IncludeTrailingPathDelimiter(old->GetLoadSavePath()) : QString(), nullptr);
    dialog.PrjFileExplorer->RefreshByDir(QString());
    if (dialog.exec() != mrOk)
        return;
    NewCurDocument();
    const QString mainFile = dialog.ProjectFileName();
    if (!LockProjectMarker(mainFile)) {
        CloseProjectViews();
        return;
    }
    HookProjectReadEvents(GetCurProject());
    if (!OpenProjectFile(dialog.ProjectName(), mainFile)) {
        CloseProjectViews();
        return;
    }
    AfterProjectOpened();
}

void TfrmMain::actProjectSaveExecute() { (void)SaveProject(true); }

// --- Save as ---------------------------------------------------------------------------------------

void TfrmMain::actProjectSaveAsExecute(bool AFromAction)
{
    TCaDocument* doc = GetCurDocument();
    if (!doc)
        return;
    TCaProject* prj = doc->GetDataObj();
    if (prj->GetPrjStatus() == psError) {
        MessageDlg(LastSaveFailedText, mtWarning, MsgDlgButtons({mbOK}));
        return;
    }
    if (ShowProjectBusyMessage() != 0)
        return;
    TfrmSaveAs dialog(this);
    dialog.edtNewPrjName->setText(prj->GetSaveDirName());
    dialog.edtNewPrjName->setCursorPosition(int(dialog.edtNewPrjName->text().size()));
    if (dialog.exec() != mrOk)
        return;
    QString target = IncludeTrailingPathDelimiter(dialog.NewPrjPath());
    if (!QDir(target).exists() && !QDir().mkpath(target)) {
        target = IncludeTrailingPathDelimiter(AppPath() + dialog.NewPrjPath());
        (void)QDir().mkpath(target);
    }
    const QString name = dialog.NewPrjName();
    const QString newFolder = target + name + QLatin1Char('/');
    const QString oldFolder = doc->GetSavePath();
    const TPrjStatus oldStatus = prj->GetPrjStatus();
    const bool wasDirty = prj->GetDirty();
    PrevProjectPath() = oldFolder;

    TProgressShown progress(QStringLiteral("正在另存为新工程，请稍候...."));
    // The copy is built beside its target and takes its name only when whole, so the open
    // project stays as it is until the new folder is complete.
    QTemporaryDir staging(target + QLatin1Char('.') + name + QStringLiteral("-XXXXXX"));
    bool done = false;
    if (staging.isValid()) {
        const QString stagingFolder = IncludeTrailingPathDelimiter(staging.path());
        int code = 1;
        try {
            doc->SetSavePath(stagingFolder);
            doc->Save(code);
        } catch (const std::exception&) {
            code = 1;
        }
        done = code == 0 && (oldFolder.isEmpty() || CopyMissingFilesChecked(oldFolder, stagingFolder));
        if (done) {
            // An empty folder of that name may be there already (the target's own folder).
            QDir().rmdir(newFolder);
            done = QDir().rename(staging.path(), QDir::cleanPath(newFolder));
        }
    }
    if (!done) {
        doc->SetSavePath(oldFolder);
        (void)doc->LockMarkFile(TCaDocument::MarkFileName(oldFolder));
        prj->SetPrjStatus(oldStatus);
        prj->SetDirty(wasDirty);
        progress.Hide();
        MessageDlg(QStringLiteral("目标磁盘空间不足，请选择有足够空间的磁盘！"), mtWarning, MsgDlgButtons({mbOK}));
        return;
    }
    CloseProjectViews();
    OpenProjectFolder(newFolder, name, false);
    progress.Hide();
    Inform(AFromAction ? QStringLiteral("工程另存为完毕！")
                       : QStringLiteral("工程另存为完毕，请视需要更换工程定额规则！"));
}

// --- Close -----------------------------------------------------------------------------------------

void TfrmMain::actProjectCloseExecute()
{
    if (FIsAutoSaving) {
        Inform(BackupRunningText);
        return;
    }
    TCaDocument* doc = GetCurDocument();
    if (!doc || ShowProjectBusyMessage() != 0)
        return;
    if (!doc->GetDataObj()->GetDirty()) {
        CloseProjectViews();
        return;
    }
    switch (MessageDlg(NotSavedQuestion, mtConfirmation, MsgDlgButtons({mbYes, mbNo, mbCancel}))) {
    case mrYes:
        // The project closes even when this save failed.
        (void)SaveDocument(*doc, true);
        CloseProjectViews();
        return;
    case mrNo: CloseProjectViews(); return;
    default: return;
    }
}

// --- Packages --------------------------------------------------------------------------------------

void TfrmMain::actZipJobExecute()
{
    for (;;) {
        TCaProject* prj = GetCurProject();
        if (!prj)
            return;
        if (prj->GetPrjStatus() == psSaving) {
            MessageDlg(QStringLiteral("工程正在保存中，请稍候！"), mtConfirmation, MsgDlgButtons({mbOK}));
            return;
        }
        if (prj->GetDirty() && AskYesNo(QStringLiteral("工程尚未保存，是否保存对工程的修改？")))
            (void)SaveProject(true);
        // The whole folder must be readable by the packer.
        FCurDocument->UnlockMarkFile();
        QString file = OnSelectPackageFile(true, prj->GetSaveDirName());
        if (file.isEmpty())
            return;
        if (ExtractFileExt(file) != PackageExt)
            file = ChangeFileExt(file, PackageExt);
        if (QFileInfo::exists(file) && !AskYesNo(QStringLiteral("已存在该文件，是否覆盖？")))
            continue;
        TProgressShown progress(QStringLiteral("正在压缩工程，请稍候...."));
        try {
            Zipper().SetProgressHandle(MsgForm());
            if (Zipper().ZipDir(file, GetDocSavePath()) != 1)
                throw EArchiveError(file);
            progress.Hide();
            Inform(QStringLiteral("完成压缩工程！"));
        } catch (const std::exception&) {
            progress.Hide();
            ShowError(QStringLiteral("压缩异常错误，终止压缩！"));
        }
        return;
    }
}

void TfrmMain::actUnZipJobExecute()
{
    QString file;
    for (;;) {
        file = OnSelectPackageFile(false, QString());
        if (file.isEmpty())
            return;
        if (!QFileInfo(file).isFile()) {
            ShowError(QStringLiteral("您进行解压的Kelu工程压缩文件不存在,请重新选择！"));
            continue;
        }
        if (ExtractFileExt(file) != PackageExt) {
            ShowError(QStringLiteral("请选择Kelu工程压缩文件进行解压！"));
            continue;
        }
        break;
    }
    TfrmSaveAs dialog(this);
    dialog.setWindowTitle(QStringLiteral("解压工程"));
    dialog.edtNewPrjName->setText(QFileInfo(file).fileName().section(QLatin1Char('.'), 0, 0));
    if (dialog.exec() != mrOk)
        return;
    const QString name = dialog.NewPrjName();
    const QString target = IncludeTrailingPathDelimiter(dialog.NewPrjPath()) + name + QLatin1Char('/');
    if (QFileInfo::exists(target) && !AskYesNo(name + QStringLiteral("已存在，是否要覆盖？")))
        return;
    {
        TProgressShown progress(QStringLiteral("正在解压文件，请稍候..."));
        try {
            Zipper().SetProgressHandle(MsgForm());
            if (Zipper().UnZipFile(file, target) != 0)
                throw EArchiveError(file);
        } catch (const std::exception&) {
            progress.Hide();
            (void)ShellDeleteFolder(target);
            ShowError(QStringLiteral("解压异常错误，终止解压！"));
            return;
        }
    }
    if (AskYesNo(name + QStringLiteral("已完成解压，是否打开该工程？")))
        OpenProjectFolder(target, name, true);
}

// --- Compare and password --------------------------------------------------------------------------

void TfrmMain::actCompareProjectExecute()
{
    TCaProject* prj = GetCurProject();
    if (!prj || !AskSaveBeforeReplace(false))
        return;
    TCaDocument second;
    TfrmOpenProject dialog(this);
    dialog.InitData(IncludeTrailingPathDelimiter(prj->GetLoadSavePath()), &second);
    dialog.SetCheckSameProject(true);
    dialog.actDelete->setVisible(false);
    dialog.btnDelete->hide();
    dialog.PrjFileExplorer->RefreshByDir(QString());
    if (dialog.exec() != mrOk || !frmComparisonOutcome)
        return;
    if (frmComparisonOutcome->InitData(&second, dialog.ProjectFileName()))
        frmComparisonOutcome->show();
}

void TfrmMain::actSetPassWordExecute()
{
    TCaProject* prj = GetCurProject();
    if (!prj)
        return;
    TfrmSetPassWord dialog(this);
    dialog.InitData(prj);
    dialog.exec();
}

// --- Registration ----------------------------------------------------------------------------------

void TfrmMain::AddProjectHandlers()
{
    const std::pair<const char*, void (TfrmMain::*)()> handlers[] = {
        {"actProjectNewExecute", &TfrmMain::actProjectNewExecute},
        {"actProjectOpenExecute", &TfrmMain::actProjectOpenExecute},
        {"actProjectSaveExecute", &TfrmMain::actProjectSaveExecute},
        {"actProjectCloseExecute", &TfrmMain::actProjectCloseExecute},
        {"actZipJobExecute", &TfrmMain::actZipJobExecute},
        {"actUnZipJobExecute", &TfrmMain::actUnZipJobExecute},
        {"actCompareProjectExecute", &TfrmMain::actCompareProjectExecute},
        {"actSetPassWordExecute", &TfrmMain::actSetPassWordExecute},
    };
    for (const auto& [name, handler] : handlers)
        ActionManager1->SetHandler(QString::fromLatin1(name), [this, run = handler] { (this->*run)(); });
    ActionManager1->SetHandler(QStringLiteral("actProjectSaveAsExecute"), [this] { actProjectSaveAsExecute(true); });
    ActionManager1->SetHandler(QStringLiteral("actProjectPrintExecute"), [] {});
    OnSelectPackageFile = [this](bool ASave, const QString& AFileName) {
        return DefaultPackageDialog(this, ASave, AFileName);
    };
    OnSaveProject = [this](bool AReport) { (void)SaveProject(AReport); };
    OnProjectSaveAs = [this] { actProjectSaveAsExecute(false); };

    OnSetRecentEnabled = [](bool AEnabled) {
        if (HistoryPrj)
            HistoryPrj->SetNeedShowPrjs(AEnabled);
    };
    OnAfterFormsCreated = [this] {
        HistoryPrj = std::make_unique<TCaHistoryPrj>();
        HistoryPrj->InitData(rbnMain->ApplicationMenu(), rbnMain->RecentPane(),
                             [this](const QString& AFolder, const QString& AName, bool AAskPassword) {
                                 OpenProjectFolder(AFolder, AName, AAskPassword);
                             });
        QuickBar = std::make_unique<TCaQuickBar>();
        QuickBar->InitData(ActionManager1, rbnMain->QuickAccessBar());
        QuickBar->Load();
    };
    // A window made after this one may have taken the instances over.
    OnBeforeFormDestroy = [this] {
        if (!QuickBar || QuickBar->GetQuickBar() != rbnMain->QuickAccessBar())
            return;
        QuickBar->Save();
        QuickBar.reset();
        HistoryPrj.reset();
    };
}
