// The automatic backup of the open project: its settings, the timer with its question that
// answers itself, the dated backup folders and their rotation, and the backup administration
// command that lists them for reopening.
#include "BusiModel/foundation/ui/unMsgForm.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Forms/reports/unReportUtils.h"
#include "Shell/forms/fmOpenProject.h"
#include "Shell/forms/fmPrjFileExplorer.h"
#include "Shell/unCaActionManager.h"
#include "Shell/unCaShellImageView.h"
#include "Shell/unMainForm.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTimer>
#include <QVariant>

// How many dated folders a project may keep. The value is static and is not reset when the
// settings are read again, so a missing entry leaves the last number in force.
int TfrmMain::AutoBackUpCount = 0;

namespace {

// The default folder as the settings hold it, relative and with a backslash;
// ReadAutoBackUpSettings compares against it.
const QString DefaultBackUpDirText = QStringLiteral("工程备份\\");

QString DefaultBackUpDirectory() { return AppPath() + QStringLiteral("工程备份/"); }

void ShowInfo(const QString& AText) { (void)MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

// The save folder name of the project; when it has none, the last folder of its load/save
// path, which it keeps from then on.
QString SaveFolderNameOf(TCaProject* AProject, const QString& APath)
{
    QString name = AProject->GetSaveDirName();
    if (name.isEmpty()) {
        name = LastFolderName(APath);
        AProject->SetSaveDirName(name);
    }
    return name;
}

QStringList BackupFoldersIn(const QString& AFolder)
{
    QStringList list;
    ListSubFolderPaths(AFolder, list);
    return list;
}

} // namespace

// The one-second interval only lasts until ReadAutoBackUpSettings stops the timer and sets the
// real one. A tick does nothing as long as FAutoBackUpInterval is 0.
void TfrmMain::InstallBackupAndMerge()
{
    tmrAutoBackUp = new QTimer(this);
    tmrAutoBackUp->setObjectName(QStringLiteral("tmrAutoBackUp"));
    tmrAutoBackUp->setInterval(1000);
    connect(tmrAutoBackUp, &QTimer::timeout, this, &TfrmMain::tmrAutoBackUpTimer);
    tmrAutoBackUp->start();
    FAutoBackUpDirectory = DefaultBackUpDirectory();
    ActionManager1->SetHandler(QStringLiteral("actBackupAdminExecute"), [this] { actBackupAdminExecute(); });
    ActionManager1->SetHandler(QStringLiteral("actMergeProjectExecute"), [this] { actMergeProjectExecute(); });
    // The settings are read again whenever a project is bound, after what was hooked before.
    OnReadBindSettings = [this, before = OnReadBindSettings](TCaProject* AProject) {
        // The earlier handler was copied into this lambda. Reading OnReadBindSettings here instead
        // would find the lambda itself and call it without end.
        if (before)
            before(AProject);
        ReadAutoBackUpSettings();
    };
}

QString TfrmMain::ProjectBackupFolder(const QString& AName) const
{
    return IncludeTrailingPathDelimiter(FAutoBackUpDirectory) + AName;
}

// Begins by switching the backup off and then turns it on entry by entry, so a return before the
// interval is read leaves the timer stopped and the default folder set. The folder has to be read
// before the count, because lowering the count rotates inside that folder.
void TfrmMain::ReadAutoBackUpSettings()
{
    tmrAutoBackUp->stop();
    FAutoBackUpInterval = 0;
    FAutoBackUpDirectory = DefaultBackUpDirectory();

    TCaStbFile stb;
    if (stb.ReadFromXMLFile(SysDataPath() + CaConsts::SysStbFileName) != 0)
        return;
    const TCaStbRecordSet* table = stb.TableByName(CaConsts::SysDefCode);
    if (!table)
        return;
    const auto read = [table](const char* AName, QString& AValue) {
        QVariant value;
        // A negative result counts as a missing entry and leaves AValue untouched.
        if (table->GetProp(QString::fromLatin1(AName), value) < 0)
            return false;
        AValue = value.toString();
        return true;
    };
    QString value;
    // Only the exact text 是 (yes) switches the backup on.
    if (!read("AutoBackUp", value) || value != QStringLiteral("是"))
        return;
    if (!read("AutoBackUpInterval", value))
        return;
    // Empty, negative or non-numeric text gives 0, which leaves the timer stopped while the folder
    // and count are still read. 10 minutes become 600000 ms; from 35792 minutes on the product
    // passes INT_MAX and is capped. It is formed in 64 bits, as a 32-bit product could wrap round
    // and slip under the cap.
    FAutoBackUpInterval = value.trimmed().toUInt();
    if (FAutoBackUpInterval > 0) {
        // Minutes beyond what the timer can hold wait as long as it can.
        tmrAutoBackUp->setInterval(int(std::min<quint64>(quint64(FAutoBackUpInterval) * 60000, INT_MAX)));
        tmrAutoBackUp->start();
    }
    if (read("AutoBackUpDirectory", value)) {
        // The stored default, with either slash, stands for the folder under AppPath(). Taken
        // literally it would depend on the current directory.
        if (value == DefaultBackUpDirText || value == QStringLiteral("工程备份/"))
            FAutoBackUpDirectory = DefaultBackUpDirectory();
        else
            FAutoBackUpDirectory = QDir::fromNativeSeparators(value);
    }
    if (!read("AutoBackUpCount", value))
        return;
    const int count = value.trimmed().toInt();
    if (count == AutoBackUpCount)
        return;
    // Compared before the old count is overwritten. Only a lowered limit needs work now, and only
    // for the open project: going from 5 to 3 with five folders removes the first two in sort
    // order. Other projects are trimmed at their next backup.
    const bool lowered = count < AutoBackUpCount;
    AutoBackUpCount = count;
    TCaProject* prj = GetCurProject();
    if (!lowered || !prj)
        return;
    const QString name = SaveFolderNameOf(prj, prj->GetLoadSavePath());
    const QString folder = ProjectBackupFolder(name);
    QStringList list = BackupFoldersIn(folder);
    RotateBackups(name, folder, list, false);
}

// Deletes from the front of the sorted list, so the oldest folder goes first only as long as the
// stamp in the names sorts by time. With AAddNew a place is freed and a new folder made; without
// it the list is only trimmed. With a count of 3 and folders A, B, C, D, the loop removes A, the
// step for the new folder removes B, and C, D and the new one remain.
void TfrmMain::RotateBackups(const QString& AName, const QString& AFolder, QStringList& AList, bool AAddNew)
{
    AList.sort();
    // The lower bound of 0 ends the loop at an empty list even when the count is negative.
    while (AList.size() > std::max(AutoBackUpCount, 0)) {
        (void)RemoveFolderTree(AList.first());
        AList.removeFirst();
    }
    if (!AAddNew)
        return;
    if (!AList.isEmpty() && AList.size() == AutoBackUpCount) {
        (void)RemoveFolderTree(AList.first());
        AList.removeFirst();
    }
    const QString folder = IncludeTrailingPathDelimiter(AFolder) + AName + QLatin1Char('_') + NowStampText()
        + QStringLiteral("_备份");
    // The result is not looked at here; BackupProject tests whether the folder exists before it
    // saves into it.
    QDir().mkpath(folder);
    // The new folder must stay last in the list, since BackupProject takes its target from there.
    AList.append(folder);
}

// Makes the backup with the normal save: the document is pointed at a new dated folder for one
// Save, then the files of the project's own folder are added. The result is false when the folder
// cannot be made or the save reports anything but 0.
bool TfrmMain::BackupProject(TCaDocument* Doc)
{
    TCaProject* prj = Doc->GetDataObj();
    ShowBusyProgress(QStringLiteral("正在备份工程，请稍候...."), false, true);
    // Status and dirty mark are read before psBackUp is set, so that the guard has the real values
    // to put back.
    const TPrjStatus status = prj->GetPrjStatus();
    const bool dirty = prj->GetDirty();
    prj->SetPrjStatus(psBackUp);
    SetBusyProgressMax(6);
    StepBusyProgressBy(1);

    const QString path = prj->GetLoadSavePath();
    const QString docPath = Doc->GetSavePath();
    const QString docFile = Doc->GetFileName();
    PrevProjectPath() = path;
    // Whatever happens below, the open project is left where and as it was, and its folder
    // stays locked by this document (a save elsewhere moves the lock to that folder).
    auto restore = qScopeGuard([&] {
        Doc->SetSavePath(docPath);
        Doc->SetFileName(docFile);
        prj->SetLoadSavePath(path);
        if (!docPath.isEmpty())
            (void)Doc->LockMarkFile(TCaDocument::MarkFileName(docPath));
        prj->SetPrjStatus(status);
        prj->SetDirty(dirty);
        HideBusyProgress(true);
    });

    const QString name = SaveFolderNameOf(prj, path);
    const QString folder = ProjectBackupFolder(name);
    StepBusyProgressBy(1);
    if (!QFileInfo(FAutoBackUpDirectory).isDir())
        QDir().mkpath(FAutoBackUpDirectory);
    // Tested again after the attempt to create it. As this comes before the rotation, a backup
    // root that cannot be reached costs no older backup.
    if (!QFileInfo(FAutoBackUpDirectory).isDir()) {
        StepBusyProgressBy(1);
        return false;
    }
    QStringList list = BackupFoldersIn(folder);
    RotateBackups(name, folder, list, true);
    const QString target = IncludeTrailingPathDelimiter(list.last());
    if (!QFileInfo(target).isDir())
        return false;

    Doc->SetSavePath(target);
    // Starts as a failure, so a Save that never sets the code does not count as a success.
    int code = 1;
    Doc->Save(code);
    ProcessPaintMessages();
    StepBusyProgressBy(1);
    // A backup that could not be written is no backup.
    if (code != 0)
        return false;
    CopyFolderMissingFiles(path, target);
    StepBusyProgressBy(2);
    return true;
}

// Checks whether the moment suits, asks the user, and then runs BackupProject. The local flags
// tell the guard how far it got, and the guard does the closing steps from them.
void TfrmMain::tmrAutoBackUpTimer()
{
    // This and the next two refusals leave the timer running, so the backup is tried again one
    // interval later.
    if (FAutoBackUpInterval == 0 || IsBusyProgressVisible())
        return;
    if (!TCaImageMediator::GetInstance().CheckCanAutoBackUp())
        return;
    if (FImageForm && !FImageForm->GetCanOperComp())
        return;

    // Stopped before the question opens, because further ticks could arrive while it waits and ask
    // a second time.
    tmrAutoBackUp->stop();
    EnableAllForms(false);
    bool formsEnabled = false;
    bool backupStarted = false;
    bool succeeded = false;
    bool dirty = false;
    TCaProject* prj = nullptr;
    // The end steps run on every path, also when something below raises.
    auto finish = qScopeGuard([&] {
        if (!formsEnabled)
            EnableAllForms(true);
        if (backupStarted) {
            FIsAutoSaving = false;
            HideBusyProgress(true);
            ShowInfo(succeeded ? QStringLiteral("工程备份完毕!")
                               : QStringLiteral("无法进行备份，请检查备份路径是否可写入!"));
            // The project may have been replaced in the meantime, so the pointer is compared with
            // the current project before it is used.
            if (prj && GetCurProject() == prj)
                prj->SetDirty(dirty);
            tmrAutoBackUp->start();
        } else if (!FNeedAutoSave) {
            tmrAutoBackUp->start();
        }
    });

    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    const int answer = MessageDlgCountdown(QStringLiteral("系统将要执行自动备份，本次操作是否自动备份？"),
                                           FAutoBackUpAskSeconds, this);
    // Any result other than yes or no keeps the choice made the last time.
    if (answer == mrYes)
        FNeedAutoSave = true;
    else if (answer == mrNo)
        FNeedAutoSave = false;
    if (!FNeedAutoSave)
        tmrAutoBackUp->start();
    EnableAllForms(true);
    formsEnabled = true;
    if (FImageView && FImageView->GetWidget() && FImageView->GetWidget()->isVisible())
        FImageView->GetWidget()->setFocus();

    if (!FNeedAutoSave || AutoBackUpCount == 0 || FIsAutoSaving)
        return;
    backupStarted = true;
    // Stays set until the guard clears it, since ProcessAppMessages below can deliver other events
    // before the backup has begun.
    FIsAutoSaving = true;
    prj = GetCurProject();
    dirty = prj && prj->GetDirty();
    TCaDocument* doc = GetCurDocument();
    // A project without a folder, or one that is being loaded or saved, is left alone and
    // succeeded stays false.
    if (doc && prj && !prj->GetLoadSavePath().isEmpty() && prj->GetPrjStatus() != psLoading
        && prj->GetPrjStatus() != psSaving) {
        HideBusyProgress(true);
        ProcessAppMessages();
        succeeded = BackupProject(doc);
    }
}

// Offers to save the open project, lists the backups in the project dialog and opens the chosen
// one as the current project. The command is disabled for as long as it runs.
void TfrmMain::actBackupAdminExecute()
{
    QAction* own = FindAction(QStringLiteral("actBackupAdmin"));
    const bool wasEnabled = own && own->isEnabled();
    const bool statesWere = ActionStateEnabled;
    if (own)
        own->setEnabled(false);
    ActionStateEnabled = false;
    auto restore = qScopeGuard([&] {
        ActionStateEnabled = statesWere;
        if (own)
            own->setEnabled(wasEnabled);
    });
    if (!AskSaveBeforeReplace(true))
        return;
    // The backup folder as the automatic backup reads it, whatever was read before.
    ReadAutoBackUpSettings();
    const QString root = IncludeTrailingPathDelimiter(FAutoBackUpDirectory);
    TCaProject* prj = GetCurProject();
    QString folder = root;
    // With a project open only its own backups are listed; without one the list starts at the root
    // of all projects.
    if (prj)
        folder = root + SaveFolderNameOf(prj, prj->GetLoadSavePath()) + QLatin1Char('/');
    QDir().mkpath(folder);

    // The dialog switches the shared work folders to the backup list; the other project
    // dialogs find their own list again afterwards.
    auto workFolders = qScopeGuard([] {
        // The guard is declared before the dialog and therefore runs after the dialog is
        // destroyed, on cancel as well as after opening.
        if (WorkDirReader) {
            WorkDirReader->SetNodeItem(QStringLiteral("WORKDIR"));
            WorkDirReader->Load();
        }
    });
    TfrmOpenProject dialog(this);
    dialog.setWindowTitle(QStringLiteral("工程备份管理"));
    dialog.InitData(prj ? IncludeTrailingPathDelimiter(prj->GetLoadSavePath()) : QString());
    dialog.PrjFileExplorer->RefreshByDir(folder);
    if (dialog.exec() != mrOk)
        return;
    QString mainFile = dialog.ProjectFileName();
    // A relative name is completed from AppPath(), not from the current directory.
    if (QFileInfo(mainFile).isRelative())
        mainFile = AppPath() + mainFile;
    NewCurDocument();
    // The marker is locked and the read events are hooked before OpenProjectFile reads anything.
    // The new document is already current here, so a failed lock or a failed open ends with
    // CloseProjectViews.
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
