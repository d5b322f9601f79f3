// Opening a project folder into a new current document, recovering an unfinished or damaged
// save, and binding the project to the window and its panels. The document's
// OpenProjectDocument does the reading; what the user is asked and told is decided here.
#include "Shell/fmBookmark.h"
#include "Shell/unMainForm.h"
#include "View3D/unCa3DObjectRenderManager.h"
#include "Drawing/view/fmPrincipleImage.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/crypto/unCaPrjPassword.h"
#include "BusiModel/foundation/zip/unZipper.h"
#include "BusiModel/project/unCaBackupSet.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "Drawing/cad/edit/unCaCADEditBinding.h"
#include "Drawing/cad/unCaCADEditBaseCommand.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Forms/library_forms/unCaComponentUpgrade.h"
#include "Drawing/view/fmImage.h"
#include "BusiModel/expressions/unCaPrecisionList.h"
#include "Shell/forms/fmUpgradeTooltip.h"
#include "Shell/unCaRibbon.h"
#include "Shell/unCaShellImageView.h"
#include "Forms/bills/unFrmSelQDDE.h"
#include "Shell/unShellForms.h"
#include "Shell/pages/fmPages.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/systems/ui/unFrmLoop.h"
#include "Forms/checks/unFrmCheckForms.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include "Forms/library_forms/unFrmLibraryPanels.h"
#include "Forms/reports/unReportForms.h"
#include <QLabel>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QXmlStreamReader>

namespace {

const QString OpeningText = QStringLiteral("正在打开工程，请稍候....");
const QString DamagedText = QStringLiteral("工程文件已损坏，打开失败！");
const QString NoBackupText = QStringLiteral("未能找到最后一次保存结果，无法继续！");
// Versions are compared as plain strings, which orders them properly only while the fields keep
// their fixed width: "1.00.0009" sorts before "1.00.0010", but "1.00.9" would sort after it.
const QString ProgramFileVersion = QStringLiteral("1.00.0022");
// Projects of this version or later open without the upgrade question.
const QString UpgradeThreshold = QStringLiteral("1.00.0021");
// Milliseconds between two passes of the event loop while a project is read.
constexpr qint64 ReadEventsInterval = 10;
const QStringList DefaultHiberarchy = {QStringLiteral("楼层"), QStringLiteral("专业"), QStringLiteral("构件大类"),
                                       QStringLiteral("构件小类")};

// The bill library of the open project, for the code that has no project at hand.
QString& BillLibraryName()
{
    // Closing a project does not clear this, so the name of the last bound project stays until
    // another one is bound.
    static QString name;
    return name;
}

void ShowError(const QString& AText) { MessageDlg(AText, mtError, MsgDlgButtons({mbOK})); }

bool AskYesNo(const QString& AText)
{
    return MessageDlg(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo})) == mrYes;
}

QString FolderOf(const QString& AFile) { return IncludeTrailingPathDelimiter(QFileInfo(AFile).absolutePath()); }

// The main file of a project folder: the current name, else the older one; empty when neither exists.
QString FindMainFile(const QString& AFolder)
{
    for (const QString& name : {TCaDocument::MainFileName, TCaDocument::OldMainFileName}) {
        const QString file = IncludeTrailingPathDelimiter(AFolder) + name;
        if (QFileInfo(file).isFile())
            return file;
    }
    return QString();
}

void AddRecentProject(const QString& AMainFile)
{
    if (WorkDirReader)
        WorkDirReader->AddPrjPath(AMainFile);
}

// Puts the last good save back: the complete backup set as a whole, else the main file's own
// copy. False, with the message shown, when there is no copy.
bool RestoreLastSave(const QString& AFolder, const QString& AMainFile)
{
    const QString backup = AMainFile + QStringLiteral(".bak");
    // Without the main file's own copy nothing is restored, not even from the backup set.
    if (!QFileInfo(backup).isFile()) {
        ShowError(NoBackupText);
        return false;
    }
    // This project serves only to run the restore in that folder; the open document is not
    // involved.
    TCaProject temporary;
    temporary.SetLoadSavePath(IncludeTrailingPathDelimiter(AFolder));
    QString reason;
    if (temporary.RestoreAllFile(QFileInfo(AMainFile).fileName(), reason))
        return true;
    // When the set cannot be restored, its reason is dropped and the main file alone is replaced
    // by its copy.
    QFile copy(backup);
    QString error;
    if (!copy.open(QIODevice::ReadOnly) || !AtomicWriteFile(AMainFile, copy.readAll(), &error)) {
        ShowError(NoBackupText + QStringLiteral("\r\n") + error);
        return false;
    }
    return true;
}

} // namespace

QString TfrmMain::GetListLibName() { return BillLibraryName(); }

TCaProject* TfrmMain::GetCurProject() const { return FCurDocument ? FCurDocument->GetDataObj() : nullptr; }

void TfrmMain::NewCurDocument()
{
    // The old project has to leave the window first, since closing the views also drops
    // FCurDocument.
    CloseProjectViews();
    FCurDocument = std::make_unique<TCaDocument>();
}

void TfrmMain::CloseProjectViews()
{
    // A call without a document ends here, so callers may close repeatedly. Otherwise the views
    // give up the project first and the document is destroyed near the end, while nothing shown
    // here still displays it.
    if (!FCurDocument)
        return;
    F3DManager.reset();
    CloseNotesEditor();
    if (rbnMain)
        rbnMain->SetDocumentName(QString());
    if (FFormsCreated) {
        if (FImageForm)
            FImageForm->Clear(true, true, true);
        if (FPagesFormObj)
            FPagesFormObj->Clear();
        if (FBookmarkForm)
            FBookmarkForm->Clear();
        if (FPrincipleImageForm)
            FPrincipleImageForm->Clear();
        if (FComponentSetFormObj)
            FComponentSetFormObj->Clear();
        if (FLoopForm)
            FLoopForm->Clear();
        if (frmSelQDDE)
            frmSelQDDE->Clear();
        if (frmMainEquipment) {
            frmMainEquipment->Clear();
            frmMainEquipment->hide();
        }
        if (FEstimatingForm)
            FEstimatingForm->Clear();
        BindCompSubtotal(nullptr);
        // A null project makes this method clear the bill panel and the summary list instead of
        // filling them.
        BindPrjQDDE(nullptr);
        for (TCaCheckForm* check : std::initializer_list<TCaCheckForm*>{
                 frmCheckUnDrawPointComp, frmCheckIsolatedLine, frmCheckPointComp, frmCheckRepeatCompSet,
                 frmCheckCorePipe, frmCheckCrash})
            if (check) {
                check->Clear();
                check->hide();
            }
        if (frmCheckNonVerticalPipe) {
            frmCheckNonVerticalPipe->Clear();
            frmCheckNonVerticalPipe->hide();
        }
        if (frmComparisonOutcome) {
            frmComparisonOutcome->Clear();
            frmComparisonOutcome->hide();
        }
    }
    TCaImageMediator::GetInstance().Clear();
    TCaDrawSetting& drawing = TCaDrawSetting::GetInstance();
    // The remark display is switched off and stored with the drawing settings. A failure to store
    // it does not hold up the closing.
    drawing.SetShowRemark(false);
    (void)drawing.SaveToStbFile();
    if (rbnMain)
        rbnMain->SetTabVisible(CompToolsTab(), false);
    if (FileNameStatus)
        FileNameStatus->clear();
    // Panels were attached to the project by AttachObservers; the links are cut before the project
    // is destroyed.
    if (TCaProject* prj = FCurDocument->GetDataObj())
        prj->FreeObservers();
    FCurDocument.reset();
    TCaUndoCommandList::GetInstance().Clear();
    // Without a project the schematic panel's actions are off.
    if (FFormsCreated && FPrincipleImageForm)
        FPrincipleImageForm->InitPrincipleImage();
}

// --- Reading -------------------------------------------------------------------------------------

bool TfrmMain::MainFileHasHeader(const QString& MainFile)
{
    // Tells whether the first child element of the root carries an ENCRYPT attribute, whatever its
    // value. The root raises the depth to 1 and its first child to 2, where the search ends. A
    // file that cannot be opened, breaks off earlier or has no child element gives false.
    QFile file(MainFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth == 2)
                return xml.attributes().hasAttribute(QStringLiteral("ENCRYPT"));
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return false;
}

// True means that opening may go on, not that the last save was complete. False comes only when
// the user agreed to go back and the restore failed.
bool TfrmMain::CheckLastSave(const QString& Folder, const QString& MainFile)
{
    QFile status(IncludeTrailingPathDelimiter(Folder) + QStringLiteral("TmpData/PrjStatus.mf"));
    if (!status.open(QIODevice::ReadOnly))
        return true;
    bool ok = false;
    const int value = QString::fromLatin1(status.readLine()).trimmed().toInt(&ok);
    // The question needs both signs: a first line of 2 in the status file and a main file without
    // its header. A missing, empty or non-numeric status line lets the opening go on.
    if (!ok || value != 2 || MainFileHasHeader(MainFile))
        return true;
    // Answering no opens the files as they stand.
    if (!AskYesNo(RecoverQuestion))
        return true;
    return RestoreLastSave(Folder, MainFile);
}

// False covers both a refusal and a restore that failed. After either answer the window is
// repainted where the question box had covered it, except when the restore failed.
bool TfrmMain::AskRestoreFromBackup(const QString& Folder, const QString& MainFile)
{
    if (!AskYesNo(QStringLiteral("工程文件已损坏！\r\n\r\n是否恢复到最后一次正确保存的结果？"))) {
        ProcessPaintMessages();
        return false;
    }
    if (!RestoreLastSave(Folder, MainFile))
        return false;
    ProcessPaintMessages();
    return true;
}

namespace {

// One read of the main file into the document, under the progress window. The open
// answers orFailed for a read that raised; AMessage then says why.
// A save cut off after its main file was asked about (a main file without header) or whose
// copies of the save before are no whole set (nothing to go back to) is not offered again.
bool CanOfferRecovery(const QString& AMainFile)
{
    QStringList files;
    QString reason;
    return TfrmMain::MainFileHasHeader(AMainFile) && TCaBackupSet(FolderOf(AMainFile)).Verify(files, reason);
}

// AOfferRecovery: a save that was cut off (the status file says so) is offered to be undone.
unCaDocument::TOpenResult ReadMainFile(TCaDocument& ADoc, const QString& AMainFile, QString& AMessage,
                                       bool AOfferRecovery = false)
{
    // The progress window is hidden again only if this call showed it, so a caller's own window
    // stays up.
    const bool shown = !IsBusyProgressVisible();
    if (shown)
        ShowBusyProgress(OpeningText, false, true);
    // Left empty when recovery is not offered, so the open is given no way to ask.
    std::function<bool(const QString&)> ask;
    if (AOfferRecovery)
        ask = [](const QString& AQuestion) { return AskYesNo(AQuestion); };
    const unCaDocument::TOpenResult result = OpenProjectDocument(ADoc, AMainFile, QString(), ask, AMessage);
    if (shown)
        HideBusyProgress(true);
    return result;
}

} // namespace

// The second and last attempt, after the backup was put back. It offers no further recovery, and
// the general damage message replaces the detailed one.
bool TfrmMain::OpenRestoredProject(const QString& MainFile, const QString& Name)
{
    if (!FCurDocument)
        return false;
    QString message;
    if (ReadMainFile(*FCurDocument, MainFile, message) != orOpened) {
        ShowError(DamagedText);
        return false;
    }
    FCurDocument->GetDataObj()->SetSaveDirName(Name);
    return true;
}

// Reads into the document that already exists, so NewCurDocument has to come first. It does not
// bind the project to the window; the caller has that left to do after true.
bool TfrmMain::OpenProjectFile(const QString& Name, const QString& MainFile)
{
    if (!QFileInfo(MainFile).isFile()) {
        ShowError(QStringLiteral("该工程文件不存在！"));
        return false;
    }
    if (!FCurDocument)
        return false;
    AddRecentProject(MainFile);
    const QString folder = FolderOf(MainFile);
    // The mark file is locked before the status is checked, because a recovery may rewrite files
    // of the folder that somebody else has open.
    if (!FCurDocument->LockMarkFile(TCaDocument::MarkFileName(folder, QFileInfo(MainFile).fileName()))) {
        ShowError(QStringLiteral("该工程文件已被使用！"));
        return false;
    }
    // Worked out before CheckLastSave, which may replace the main file. A main file without header
    // gives false here, so a user who has just answered that question is not asked again during
    // the read.
    const bool offerRecovery = CanOfferRecovery(MainFile);
    if (!CheckLastSave(folder, MainFile))
        return false;
    QString message;
    switch (ReadMainFile(*FCurDocument, MainFile, message, offerRecovery)) {
    case orOpened:
        FCurDocument->GetDataObj()->SetSaveDirName(Name);
        // An opened project can still come with a message; it is shown as a warning and does not
        // change the result.
        if (!message.isEmpty())
            MessageDlg(message, mtWarning, MsgDlgButtons({mbOK}));
        return true;
    case orInUse:
        ShowError(message);
        return false;
    default:
        break;
    }
    // Close ends the failed read. The mark file is then locked anew, before the restore writes
    // into the folder.
    FCurDocument->Close();
    if (!FCurDocument->LockMarkFile(TCaDocument::MarkFileName(folder, QFileInfo(MainFile).fileName())))
        return false;
    if (AskRestoreFromBackup(folder, MainFile))
        return OpenRestoredProject(MainFile, Name);
    ShowError(DamagedText);
    return false;
}

// Replaces the open project by the one in Folder: close, lock, recover if needed, check the
// password, read, bind. The old project is closed before the new one is examined, so a failure on
// the way leaves the window without a project.
void TfrmMain::OpenProjectFolder(const QString& Folder, const QString& Name, bool AskPassword)
{
    if (TCaProject* prj = GetCurProject()) {
        if (prj->GetDirty() && AskYesNo(QStringLiteral("工程尚未保存，是否保存对工程的修改？")))
            (void)DocSaveProject();
    }
    CloseProjectViews();
    const QString mainFile = FindMainFile(Folder);
    if (mainFile.isEmpty()) {
        ShowError(DamagedText);
        return;
    }
    // The document made here is not yet bound to the views, so most failures below simply drop it.
    NewCurDocument();
    // Nothing of the folder is touched before the project is ours.
    if (!FCurDocument->LockMarkFile(TCaDocument::MarkFileName(Folder, QFileInfo(mainFile).fileName()))) {
        FCurDocument.reset();
        ShowError(QStringLiteral("该工程文件已被使用！"));
        return;
    }
    const bool offerRecovery = CanOfferRecovery(mainFile);
    // A recovery may put back another main file, so it comes before the password check and the
    // read, which both use that file.
    if (!CheckLastSave(Folder, mainFile)) {
        FCurDocument.reset();
        return;
    }
    if (AskPassword && !CheckProjectPassword(mainFile)) {
        CloseProjectViews();
        return;
    }
    TCaProject* prj = FCurDocument->GetDataObj();
    prj->SetWorkStart(QDateTime::currentDateTime());
    prj->SetSaveDirName(Name);
    // Hooked before the read, as the step display and the repainting belong to the reading itself.
    HookProjectReadEvents(prj);
    QString message;
    const unCaDocument::TOpenResult result = ReadMainFile(*FCurDocument, mainFile, message, offerRecovery);
    // These two results end the opening with the message from the read; the restore from backup is
    // not offered for them.
    if (result == orInUse || result == orNotRecovered) {
        FCurDocument.reset();
        ShowError(message);
        return;
    }
    if (result != orOpened) {
        FCurDocument->Close();
        // The lock is tried first: without it the restore question is not asked and the folder is
        // left alone.
        if (!FCurDocument->LockMarkFile(TCaDocument::MarkFileName(Folder, QFileInfo(mainFile).fileName()))
            || !AskRestoreFromBackup(Folder, mainFile)) {
            if (FCurDocument->GetDataObj())
                ShowError(DamagedText);
            FCurDocument.reset();
            return;
        }
        // The failed attempt has already shown its message, so the document is just dropped.
        if (!OpenRestoredProject(mainFile, Name)) {
            FCurDocument.reset();
            return;
        }
    } else if (!message.isEmpty()) {
        MessageDlg(message, mtWarning, MsgDlgButtons({mbOK}));
    }
    // Set once more after the read, so that whatever the read left there gives way to the name
    // passed in.
    FCurDocument->GetDataObj()->SetSaveDirName(Name);
    FCurDocument->GetDataObj()->SetPrjName(Name);
    // The version check at the end of this call may close the project again, so nothing after it
    // could rely on FCurDocument.
    AfterProjectOpened();
}

void TfrmMain::HookProjectReadEvents(TCaProject* Project)
{
    if (!Project)
        return;
    // A repeated call just replaces the handlers, so this may run both before a read and after it.
    Project->OnStepSysBar = [](TObject*, const QString& Caption, qint32 iStep) { StepBusyProgress(Caption, iStep); };
    // A pass of the event loop costs about as much as taking one read component: the events of
    // a large list let messages run once every few milliseconds, as responsive and far cheaper.
    const auto keepResponsive = [last = std::make_shared<QElapsedTimer>()](TObject*, qint32) {
        // The timer is shared by the copies of this handler, so the interval runs across sets,
        // components and summaries together. The first event finds it not yet started and runs a
        // pass; after that, events at 3 and 6 ms are skipped and one at 11 ms runs the next.
        if (last->isValid() && !last->hasExpired(ReadEventsInterval))
            return;
        ProcessPaintMessages();
        // Started after the pass, so the time spent handling messages does not count towards the
        // interval.
        last->start();
    };
    if (auto* sets = dynamic_cast<TCaComponentSetList*>(Project->GetComponentSetList())) {
        sets->OnBeforeReadComponentSet = keepResponsive;
        sets->OnAfterReadComponentSet = keepResponsive;
    }
    if (TCaComponentList* comps = Project->GetCaComponentList()) {
        comps->OnBeforeReadComponent = keepResponsive;
        comps->OnAfterReadComponent = keepResponsive;
    }
    if (TCaCompSummaryList* sums = Project->GetCompSummaryListObj()) {
        sums->OnBeforeReadCompSummary = keepResponsive;
        sums->OnAfterReadCompSummary = keepResponsive;
    }
}

// --- Binding -------------------------------------------------------------------------------------

void TfrmMain::AfterProjectOpened()
{
    TCaProject* prj = GetCurProject();
    if (!prj)
        return;
    HookProjectReadEvents(prj);
    BindCadEditCommands(prj);
    prj->SetLinkStatToQDDEItem();
    prj->HandleBluePrintAndFloorRelation();
    prj->HandleLoopAndPrjCompRelation();
    if (TCaComponentStore* store = CurSysCompStore())
        if (TCaCompBusiType* types = prj->GetCompBusiType())
            types->MergeProperties(store->GetCompTypeList());
    // A project keeps its own hierarchy; the default fills in only where the list is empty.
    // InitNewProject sets it without this test.
    if (TCaCompBusiType* types = prj->GetCompBusiType())
        if (types->GetHiberarchyList().isEmpty())
            types->SetHiberarchyList(DefaultHiberarchy);
    BindProject(prj);
    // Binding runs callbacks and may show message boxes, so the project is looked up again before
    // the rest relies on it.
    if (!GetCurProject())
        return;
    ResetCompParamSetting(prj);
    BillLibraryName() = prj->GetListLib();
    TCaImageMediator::GetInstance().Clear();
    // The merging and linking above are not edits of the user. The flag is cleared before the
    // version check, so that changes made by an upgrade are not wiped out with it.
    prj->SetDirty(false);
    AddRecentProject(prj->GetLoadSavePath() + TCaDocument::MainFileName);
    CheckProjectVersion(prj);
}

ICaFrmObserver* TfrmMain::ObserverForm(TObserverSlot ASlot) const
{
    // Search order: a slot already filled, then a created form by class name, then the drawing
    // view's widget for the image slot. Null means that no such form exists.
    if (ICaFrmObserver* form = FObserverForms[ASlot])
        return form;
    // The panels made at start-up, by class name, for the slots no one filled.
    static const char* const formClasses[osObserverCount] = {
        "TfrmImage", "TfrmPages", "TfrmBookmark", "TfrmEstimating", "TfrmComponentSet", "TfrmLoop",
        "TfrmCompSummaryList", "TfrmPrjQDDE", "TfrmSelQDDE", "TfrmMainEquipment", "TfrmCompSubtotal",
        "TfrmCheckRepeatCompSet", "TfrmCurSysLoop", "TfrmPrincipleImage", "TfrmCheckPointComp",
        "TfrmCheckUnDrawPointComp", "TfrmCheckIsolatedLine", "TfrmCheckNonVerticalPipe", "TfrmCheckCrash"};
    // The names are indexed by slot, so their order has to match TObserverSlot. A new slot needs
    // its name at the same position.
    if (auto* form = dynamic_cast<ICaFrmObserver*>(CreatedForm(QString::fromLatin1(formClasses[ASlot]))))
        return form;
    if (ASlot == osImage && FImageView)
        return dynamic_cast<ICaFrmObserver*>(FImageView->GetWidget());
    return nullptr;
}

void TfrmMain::AttachObservers()
{
    TCaProject* prj = GetCurProject();
    if (!prj)
        return;
    // A filled slot is answered from the table next time, while an empty one is searched for again
    // on the next call.
    for (int slot = 0; slot < osObserverCount; ++slot) {
        // Kept, so that the first page's load refreshes the pages list it shows.
        FObserverForms[slot] = ObserverForm(TObserverSlot(slot));
        if (ICaFrmObserver* form = FObserverForms[slot])
            prj->Attach(form);
    }
}

void TfrmMain::BindCadEditCommands(TCaProject* Project)
{
    auto* pages = Project ? dynamic_cast<TCaBluePrintList*>(Project->GetBluePrintList()) : nullptr;
    if (!pages)
        return;
    IImageForm* form = FImageView ? dynamic_cast<IImageForm*>(FImageView->GetWidget()) : nullptr;
    if (auto* view = dynamic_cast<TfrmImage*>(form)) {
        TCaImageMediator* mediator = &TCaImageMediator::GetInstance();
        // The window owns the host and the page operator gets a plain pointer to it. A rebind
        // destroys the previous host, so the operator must be given the new one at once.
        FCADEditHost = std::make_unique<TCaCADEditHost>(mediator, view->CaImageCADOper(), view);
        if (view->CaImageCADOper())
            view->CaImageCADOper()->SetCADEditHost(FCADEditHost.get());
        BindCADEditCommands(Project, view, mediator, view->CaImageProxy(), view->CaImageCADOper());
        return;
    }
    // Reached when the view is not a TfrmImage. The stored edit commands of the pages then get
    // just the form interface, which may be null.
    for (int i = 0; i < pages->Count(); ++i) {
        TCaCADCommandList* commands = pages->GetBluePrint(i)->GetBackupCADCommandList();
        for (int c = 0; commands && c < commands->Count(); ++c)
            if (TCaCADEditBaseCommand* command = commands->Command(c))
                command->SetIFrmImage(form);
    }
}

void TfrmMain::LoadFirstPage()
{
    TCaProject* prj = GetCurProject();
    auto* pages = prj ? dynamic_cast<TCaBluePrintList*>(prj->GetBluePrintList()) : nullptr;
    if (!pages || pages->Count() == 0)
        return;
    TCaBluePrint* first = pages->GetBluePrint(0);
    // The current id and the selection are set before the view loads the page, and the panels
    // refresh last, so they show a page that is already current.
    pages->SetCurrentID(first->GetID());
    pages->ClearSelectState();
    first->SetSelected(true);
    if (FImageView)
        FImageView->LoadBluePrint(first);
    for (ICaFrmObserver* form : {ObserverForm(osPages), ObserverForm(osPrincipleImage)})
        if (form)
            form->UpdateFrm();
}

void TfrmMain::BindProject(TCaProject* Project)
{
    if (!Project)
        return;
    if (rbnMain)
        rbnMain->SetDocumentName(Project->GetSaveDirName());
    FromEstmatingToImageDock();
    AttachObservers();
    // Cleared before the first page loads and once more at the end, because the steps between may
    // mark the project as changed.
    Project->SetDirty(false);
    LoadFirstPage();
    // The libraries are chosen before the version steps and the panels, so both work with the
    // stores of this project.
    UseComponentStoresFor(Project->GetListLib(), Project->GetResvLenLib(),
                          [](const QString& AText) { MessageDlg(AText, mtWarning, MsgDlgButtons({mbOK})); });
    BillLibraryName() = Project->GetListLib();
    const QString version = Project->GetFileVersion();
    // Each step covers the versions before its own limit, and they add up: "1.00.0007" goes
    // through three, "1.00.0010" through the last two, "1.00.0011" through none. An empty version
    // sorts first and gets them all. The order matters, as the final rebuild works on what the
    // earlier steps left.
    if (version < QStringLiteral("1.00.0008"))
        Project->RebuildSpecialSummaryRelation();
    if (version <= QStringLiteral("1.00.0010"))
        Project->RemoveNonCodeSummary();
    if (version < QStringLiteral("1.00.0011")) {
        Project->ModifiedSumCharacter(QStringLiteral("敷设方式"), true);
        Project->RebuildCompSummary();
    }
    // The panels receive the project after the version steps, so they are filled from the adjusted
    // summaries.
    HandProjectToPanels(Project);
    if (OnReadBindSettings)
        OnReadBindSettings(Project);
    Project->SetPrjStatus(psRunning);
    // Steps recorded while binding are dropped, so the user cannot undo part of the opening.
    TCaUndoCommandList::GetInstance().Clear();
    Project->SetDirty(false);
}

void TfrmMain::InitNewProject(TCaProject* Project)
{
    if (!Project)
        return;
    // A rules file that cannot be read brings a warning, and the project is set up without it.
    if (TCaPrecisionList* rules = Project->GetPrecList())
        if (!rules->LoadPreRuleFromFile(AppPath() + QStringLiteral("系统数据/Precision.prs")))
            MessageDlg(QStringLiteral("无法读取精度规则文件！"), mtWarning, MsgDlgButtons({mbOK}));
    if (TCaCompBusiType* types = Project->GetCompBusiType()) {
        if (TCaComponentStore* store = CurSysCompStore())
            types->MergeProperties(store->GetCompTypeList());
        types->SetHiberarchyList(DefaultHiberarchy);
    }
    Project->InitLoopList();
    HookProjectReadEvents(Project);
    ResetCompParamSetting(Project);
}

// --- Versions ------------------------------------------------------------------------------------

void TfrmMain::CheckProjectVersion(TCaProject* Project)
{
    if (!Project)
        return;
    const QString version = Project->GetFileVersion();
    // Three outcomes: "1.00.0023" is refused and closed, "1.00.0021" and "1.00.0022" pass in
    // silence, and "1.00.0020" leads to the upgrade question.
    if (version > ProgramFileVersion) {
        ShowError(QStringLiteral("当前打开的工程版本高于软件版本，\r\n可能会影响软件使用或工程数据出错，\r\n请用更高版本的软件打开！"));
        CloseProjectViews();
        return;
    }
    if (version >= UpgradeThreshold)
        return;
    Project->NotifyStopUpdateFrm();
    FNeedSaveAfterUpgrade = false;
    TfrmUpgradeTooltip tooltip(this);
    // An old project is not kept open without its upgrade: any answer but yes closes it.
    if (tooltip.exec() != mrYes) {
        CloseProjectViews();
        return;
    }
    // Set before the upgrade runs, since actUpgradeCompExecute reads it to hold back its closing
    // message when a save follows.
    FNeedSaveAfterUpgrade = tooltip.UpgradeAndSave();
    actUpgradeCompExecute();
    if (FNeedSaveAfterUpgrade && OnProjectSaveAs)
        OnProjectSaveAs();
}

void TfrmMain::actUpgradeCompExecute()
{
    TCaProject* prj = GetCurProject();
    if (!prj)
        return;
    if (prj->GetFileVersion() > ProgramFileVersion) {
        MessageDlg(QStringLiteral("当前工程版本已经是最新版本！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    // Taken before the upgrade, so the messages below go by the version the project came with.
    const bool veryOld = prj->GetFileVersion() < QStringLiteral("1.00.0016");
    const QString closing = veryOld ? QStringLiteral("工程构件升级完毕！")
                                    : QStringLiteral("工程构件升级完毕，请视需要更换工程定额规则！");
    const int count = prj->GetCaComponentList() ? prj->GetCaComponentList()->Count() : 0;
    // 1000 components still count as small, 1001 as large.
    const bool large = count > 1000;
    TCaComponentUpgrade upgrade;
    try {
        // A negative result ends the command without a closing message.
        if (UpgradeAndRecalc(upgrade, prj, large) < 0)
            return;
    } catch (const ECaException& e) {
        ShowError(e.Message());
        return;
    }
    bool shown = false;
    // At most one closing box appears. A very old project with 500 components and imported sets
    // fails this test and gets the short message below; with 1500 components and no save pending
    // it gets the long one, and the short one is skipped.
    if (!FNeedSaveAfterUpgrade && (large || !prj->Switches.HasImportCompSet)) {
        MessageDlg(closing, mtInformation, MsgDlgButtons({mbOK}));
        shown = true;
    }
    if (veryOld && !shown)
        MessageDlg(QStringLiteral("升级完毕！"), mtInformation, MsgDlgButtons({mbOK}));
}

// --- The command line ----------------------------------------------------------------------------

void TfrmMain::OpenCommandLineFile(const QString& AFile)
{
    const QString file = AFile.trimmed();
    // The extension is compared with its case, so ".caf" and ".VRQ" must match exactly. Without a
    // dot the text taken here is meaningless, and the next test discards it.
    const QString ext = file.mid(file.lastIndexOf(QLatin1Char('.')));
    if (file.isEmpty() || file.lastIndexOf(QLatin1Char('.')) < 0)
        return;
    if (ext == QStringLiteral(".caf")) {
        const QFileInfo info(file);
        const QDir folder = info.absoluteDir();
        // A main file in a folder without subfolders is taken for one opened straight from inside
        // an archive, and the user is told to unpack it first.
        if (folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty()) {
            ShowError(QStringLiteral("不能直接打开压缩文件中的工程文件，请先解压！"));
            return;
        }
        if (!info.isFile())
            return;
        OpenProjectFolder(IncludeTrailingPathDelimiter(folder.absolutePath()), folder.dirName(), true);
        return;
    }
    if (ext != QStringLiteral(".VRQ") || !QFileInfo(file).isFile())
        return;
    const QFileInfo info(file);
    // The name ends at the first dot: "a.b.VRQ" unpacks into the folder "a" beside the archive.
    const QString name = info.fileName().section(QLatin1Char('.'), 0, 0);
    const QString target = IncludeTrailingPathDelimiter(info.absolutePath()) + name + QLatin1Char('/');
    // An existing folder is left as it is, so unpacking cannot overwrite a project already there.
    if (QFileInfo::exists(target)) {
        ShowError(QStringLiteral("工程已存在，不能解压！"));
        return;
    }
    try {
        ShowBusyProgress(QStringLiteral("正在解压工程，请稍候...."), false, true);
        if (Zipper().UnZipFile(file, target) != 0)
            throw EInOutError(file);
        HideBusyProgress(true);
    } catch (const ECaException&) {
        // The progress window goes before the error box opens, so the two are not on screen
        // together.
        HideBusyProgress(true);
        ShowError(DamagedText);
        return;
    }
    // Checked before OpenProjectFolder, which closes the open project first: an archive without a
    // main file therefore leaves the present project open.
    if (FindMainFile(target).isEmpty()) {
        ShowError(QStringLiteral("工程主文件已丢失，打开失败！"));
        return;
    }
    OpenProjectFolder(target, name, true);
}

// --- The drawing view ----------------------------------------------------------------------------

bool TCaFrmImageView::LoadBluePrint(TCaBluePrint* ABluePrint) { return FView && FView->LoadBluePrint(ABluePrint); }
