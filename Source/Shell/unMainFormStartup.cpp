/*
 * Takes the main window through its life: creating the dockable forms, docking and connecting
 * them, the first show, and closing. DoAfterFormCreate runs once and calls CreateDockForms,
 * DockForms, ArrangeDocks and WireForms in that order, since each step uses pointers or positions
 * set up by the one before. The first show then restores the layout, registers the file types and
 * hands on the file named on the command line. FreeDockForms undoes the creation. The forms hold
 * plain pointers to one another, so its order of deletion matters as much as the order of
 * creation.
 */
#include "Shell/unMainFormStartup.h"
#include "App/unCaAppGlobals.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/forms/unFrmCompSubtotal.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/systems/ui/unFrmLoop.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/forms/unFrmOneKeyIdentify.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmOverview.h"
#include "Forms/checks/unFrmCheckForms.h"
#include "Forms/component_forms/unFrmCompInputParamEdit.h"
#include "Forms/component_forms/unFrmCurSysLoop.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include "Forms/library_forms/unFrmLibraryPanels.h"
#include "Forms/reports/unGradeContent.h"
#include "Forms/reports/unReportForms.h"
#include "Platform/unRegistry.h"
#include "Shell/docking/fmNavigator.h"
#include "Shell/docking/fmUpperAndLowerFrame.h"
#include "Shell/docking/unCaDockController.h"
#include "Shell/docking/unCaMainDocking.h"
#include "Shell/forms/fmResvLenSet.h"
#include "Shell/fmShellPanels.h"
#include "Shell/unCaActionManager.h"
#include "Shell/unCaRibbon.h"
#include "Shell/unCaShellImageView.h"
#include "Shell/unDesktopFileTypes.h"
#include "Shell/unMainForm.h"
#include "Shell/unShellForms.h"
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLayout>

// These globals are null until CreateDockForms fills them and become null again in FreeDockForms,
// so a command that uses one has to test it first, as the main equipment command does.
TfrmSelQDDE* frmSelQDDE = nullptr;
TfrmMainEquipment* frmMainEquipment = nullptr;
TfrmCheckRepeatCompSet* frmCheckRepeatCompSet = nullptr;
TfrmCheckPointComp* frmCheckPointComp = nullptr;
TfrmCheckNonVerticalPipe* frmCheckNonVerticalPipe = nullptr;
TfrmCheckCorePipe* frmCheckCorePipe = nullptr;
TfrmCheckUnDrawPointComp* frmCheckUnDrawPointComp = nullptr;
TfrmCheckIsolatedLine* frmCheckIsolatedLine = nullptr;
TfrmCompParamSetting* frmCompParamSetting = nullptr;
TfrmOneKeyIdentify* frmOneKeyIdentify = nullptr;
TfrmCheckCrash* frmCheckCrash = nullptr;
TfrmComparisonOutcome* frmComparisonOutcome = nullptr;

// --- What the docking code sees of the window --------------------------------------------------

void TCaShellDockRibbon::SetGroupsVisible(bool AVisible) { FRibbon->SetMinimized(!AVisible); }
// The groups count as visible exactly while the ribbon is not minimized, which mirrors the setter
// above.
bool TCaShellDockRibbon::GroupsVisible() const { return !FRibbon->IsMinimized(); }

// The host keeps no copies: each call reads the window's current field, so a panel that was freed
// is seen as null and not as a stale pointer.
QMainWindow* TCaMainDockHost::DockWindow() const { return FWindow; }
QAction* TCaMainDockHost::FindAction(const QString& AName) const { return FWindow->FindAction(AName); }
QDockWidget* TCaMainDockHost::FindDock(const QString& ACaption) const { return FWindow->FindDock(ACaption); }
QWidget* TCaMainDockHost::PagesPanel() const { return FWindow->FPagesFormObj; }
QWidget* TCaMainDockHost::LoopPanel() const { return FWindow->FLoopForm; }
QWidget* TCaMainDockHost::DrawingView() const { return FWindow->FImageForm; }

void TCaMainDockHost::HidePrincipleTextSearch()
{
    if (FWindow->FPrincipleImageForm)
        FWindow->FPrincipleImageForm->HideTextSearch();
}

// Each table is tested by itself, so a missing one does not keep the others from loading their
// grid state.
void TCaMainDockHost::LoadGridStates()
{
    if (FWindow->FEstimatingForm)
        FWindow->FEstimatingForm->LoadGridState();
    if (FWindow->FCompSummaryListForm)
        FWindow->FCompSummaryListForm->LoadGridState();
    if (FWindow->FPrjQDDEForm)
        FWindow->FPrjQDDEForm->LoadGridState();
}

// --- Creating, docking and wiring the forms ----------------------------------------------------

template <class TForm>
TForm* TfrmMain::AddDockForm(const QString& AClassName, const QString& ACaption)
{
    // The main window is the parent from the start, so Qt would delete the form with it; docking
    // may give it another parent later. Since the body of this template stands in this source
    // file, the calls that instantiate it belong here too.
    auto* form = new TForm(this);
    // An empty ACaption keeps the title that the form's constructor gave it.
    if (!ACaption.isEmpty())
        form->setWindowTitle(ACaption);
    // A form may have named itself already. CreatedForm does not depend on that name, because it
    // searches by the class name stored below.
    if (form->objectName().isEmpty())
        form->setObjectName(AClassName);
    // Not shown before it is docked: a child left visible would sit over the window's corner.
    form->hide();
    FCreatedForms.push_back({AClassName, form});
    return form;
}

// Finds a form by the class name given to AddDockForm, with an exact, case-sensitive comparison.
// The result is null for an unknown name and also for a form that FreeDockForms has deleted,
// because the entry stays in the list with its pointer cleared.
QWidget* TfrmMain::CreatedForm(const QString& AClassName) const
{
    for (const TCreatedForm& f : FCreatedForms)
        if (f.ClassName == AClassName)
            return f.Form;
    return nullptr;
}

void TfrmMain::DoAfterFormCreate()
{
    // The flag is set before any work starts, so a nested or second call returns here and cannot
    // create the forms twice. showEvent and FreeDockForms read the same flag.
    if (FFormsCreated)
        return;
    FFormsCreated = true;
    // Installed on the application object, the filter sees the events of every object in the main
    // thread, not just those of this window.
    QCoreApplication::instance()->installEventFilter(this);
    // The upgrade command stays reachable through its action.
    const int system = rbnMain->TabIndexOf(QStringLiteral("系统维护"));
    // Captions are trimmed before the comparison because a group caption may carry a leading
    // blank, as one of the ribbon rows does.
    for (TCaRibbonGroup* group : rbnMain->Groups(system))
        if (SameText(group->Caption().trimmed(), QStringLiteral("升级")))
            group->hide();
    ActionStateEnabled = true;
    FIsAutoSaving = false;
    FNeedAutoSave = false;
    FInDoing = false;
    // The shared services were started when the window was made, before anything could ask
    // for them; the user functions were handed to the evaluator there too.
    CreateDockForms();
    rbnMain->SetActiveTab(rbnMain->TabIndexOf(QStringLiteral("首页")));
    // Docking has to come before ArrangeDocks, which moves some of the docked forms on into the
    // panels of the upper and lower frame.
    DockForms();
    ArrangeDocks();
    WireForms();
    // There is no project yet, so no observers to attach.
    setWindowTitle(QStringLiteral("安装算量"));
    rbnMain->SetDocumentName(QString());
    FromEstmatingToImageDock();
    // Either store may be missing and is then skipped.
    for (TCaComponentStore* store : {CurSysCompStore(), CurUserCompStore()})
        if (store)
            store->OnBeforeSysCompSummaryDeleteEvent = [](TObject* ASummary) {
                // The project is looked up when a summary is about to be deleted and not when the
                // hook is set: none is open yet at this point, and the current one can change
                // later.
                if (auto* project = dynamic_cast<TCaProject*>(GetDocProject()))
                    if (TCaCompSummaryList* list = project->GetCompSummaryListObj())
                        list->SysCompSummaryBeforeDelete(ASummary);
            };
    if (WorkDirReader)
        WorkDirReader->Load();
    // Called last, when the forms are docked and connected, so the hook may use them all.
    if (OnAfterFormsCreated)
        OnAfterFormsCreated();
}

// Creates the forms in an order given by their dependencies: the drawing view comes before the
// check windows that receive it, and the navigator before the docking object that is built with
// it. Four forms are also registered through Set functions for use outside the window;
// FreeDockForms has to clear those registrations again.
void TfrmMain::CreateDockForms()
{
    FNavigatorForm = AddDockForm<TfrmNavigator>(QStringLiteral("TfrmNavigator"), QStringLiteral("导航栏"));
    FUpperAndLowerFrameForm = AddDockForm<TfrmUpperAndLowerFrame>(QStringLiteral("TfrmUpperAndLowerFrame"), QString());
    SetUpperAndLowerFrame(FUpperAndLowerFrameForm);
    FImageForm = AddDockForm<TfrmImage>(QStringLiteral("TfrmImage"), QString());
    // A note just drawn opens its dialog; Cancel takes the note away again.
    FImageForm->OnEditNewNote = [view = FImageForm](TCaNote* ANote) { return view->ShowNoteEditDialog(ANote, false); };
    // The view receives the dialog as a plain QDialog and owns it through the returned unique_ptr.
    // The dialog has no parent, so nothing else deletes it.
    FImageForm->ResvLenSetCreator = [](QObject* AImageForm, const QString& AKind, const QString& ARuleName,
                                       TCaBluePrint* APage) -> std::unique_ptr<QDialog> {
        auto dialog = std::make_unique<TfrmResvLenSet>();
        dialog->InitData(AImageForm, AKind, ARuleName, APage);
        return dialog;
    };
    FPagesFormObj = AddDockForm<TfrmPages>(QStringLiteral("TfrmPages"), QStringLiteral("图纸"));
    SetPageForm(FPagesFormObj);
    FBookmarkForm = AddDockForm<TfrmBookmark>(QStringLiteral("TfrmBookmark"), QStringLiteral("书签"));
    FOverviewForm = AddDockForm<TfrmOverview>(QStringLiteral("TfrmOverview"), QStringLiteral("缩略图"));
    FPrincipleImageForm = AddDockForm<TfrmPrincipleImage>(QStringLiteral("TfrmPrincipleImage"), QStringLiteral("原理图"));
    FCompSummaryListForm =
        AddDockForm<TfrmCompSummaryList>(QStringLiteral("TfrmCompSummaryList"), QStringLiteral("汇总构件"));
    FComponentSetFormObj = AddDockForm<TfrmComponentSet>(QStringLiteral("TfrmComponentSet"), QString());
    SetComponentSetForm(FComponentSetFormObj);
    FComponentSetPropFormObj =
        AddDockForm<TfrmCompSetPropShow>(QStringLiteral("TfrmCompSetPropShow"), QStringLiteral("构件输入参数"));
    SetComponentSetPropForm(FComponentSetPropFormObj);
    FCompInputParamForm =
        AddDockForm<TfrmCompInputParamEdit>(QStringLiteral("TfrmCompInputParamEdit"), QStringLiteral("构件布置参数"));
    FCurSysLoopForm = AddDockForm<TfrmCurSysLoop>(QStringLiteral("TfrmCurSysLoop"), QStringLiteral("当前系统编号"));
    FLoopForm = AddDockForm<TfrmLoop>(QStringLiteral("TfrmLoop"), QStringLiteral("系统编号"));
    // Drawing is stopped before the component list moves to the new specialty's item. Both fields
    // are tested because FreeDockForms clears FComponentSetFormObj before it deletes the loop form
    // that carries this hook.
    FLoopForm->OnAfterCurSpecChanged = [this](QObject*, const QString&) {
        if (FImageForm)
            FImageForm->StopDrawing(false);
        if (FComponentSetFormObj)
            FComponentSetFormObj->ShowCurSpecItem();
    };
    FPrjQDDEForm = AddDockForm<TfrmPrjQDDE>(QStringLiteral("TfrmPrjQDDE"), QStringLiteral("工程清单/定额"));
    FEstimatingForm = AddDockForm<TfrmEstimating>(QStringLiteral("TfrmEstimating"), QString());
    FComponentStoreForm = AddDockForm<TfrmComponentStore>(QStringLiteral("TfrmComponentStore"), QStringLiteral("构件库"));
    FCompSubtotalForm = AddDockForm<TfrmCompSubtotal>(QStringLiteral("TfrmCompSubtotal"), QStringLiteral("构件小计"));
    frmSelQDDE = AddDockForm<TfrmSelQDDE>(QStringLiteral("TfrmSelQDDE"), QStringLiteral("选择清单/定额"));
    frmMainEquipment = AddDockForm<TfrmMainEquipment>(QStringLiteral("TfrmMainEquipment"), QStringLiteral("主要设备选用表"));
    frmCheckRepeatCompSet =
        AddDockForm<TfrmCheckRepeatCompSet>(QStringLiteral("TfrmCheckRepeatCompSet"), QStringLiteral("构件重叠检查"));
    frmCheckPointComp =
        AddDockForm<TfrmCheckPointComp>(QStringLiteral("TfrmCheckPointComp"), QStringLiteral("孤立点构件检查"));
    // The view goes into this form already here, so FImageForm must have been created above; the
    // same holds for the other SetImageForm calls in this method.
    frmCheckPointComp->SetImageForm(FImageForm);
    frmCheckNonVerticalPipe = AddDockForm<TfrmCheckNonVerticalPipe>(QStringLiteral("TfrmCheckNonVerticalPipe"),
                                                                    QStringLiteral("未生成立管的点构件检查"));
    frmCheckCorePipe = AddDockForm<TfrmCheckCorePipe>(QStringLiteral("TfrmCheckCorePipe"), QStringLiteral("检查喷淋干管"));
    frmCheckCorePipe->SetImageForm(FImageForm);
    frmCheckUnDrawPointComp = AddDockForm<TfrmCheckUnDrawPointComp>(QStringLiteral("TfrmCheckUnDrawPointComp"),
                                                                    QStringLiteral("CAD块上是否布置点构件检查"));
    frmCheckUnDrawPointComp->SetImageForm(FImageForm);
    frmCheckIsolatedLine =
        AddDockForm<TfrmCheckIsolatedLine>(QStringLiteral("TfrmCheckIsolatedLine"), QStringLiteral("孤立线构件检查"));
    frmCheckIsolatedLine->SetImageForm(FImageForm);
    FLoopForm->SetImageForm(FImageForm);
    FLoopForm->SetCompSetForm(FComponentSetFormObj);
    frmCompParamSetting =
        AddDockForm<TfrmCompParamSetting>(QStringLiteral("TfrmCompParamSetting"), QStringLiteral("构件参数设置"));
    frmCompParamSetting->SetInputParamForm(FCompInputParamForm);
    frmCompParamSetting->SetCurSysLoop(FCurSysLoopForm);
    WireCompParamSetting();
    // Two variables that differ only in the case of the first letter point to the same form.
    // freeForm clears just the one it is given, so this one has to be set to null separately.
    FrmCompParamSetting = frmCompParamSetting;
    FDockController->InitData(FDockRibbon.get(), this, this, ImageDock);
    // Built after the controller has received its data, because it works through that controller.
    // It keeps the raw pointers of the host and the controller, while the window goes on owning
    // both.
    FMainDocking = std::make_unique<TCaMainDocking>(FDockHost.get(), FDockController.get(), FNavigatorForm);
    // ASide matters only for switching auto-hide on; switching it off goes by the dock alone.
    OnSetDockAutoHide = [this](QDockWidget* ADock, Qt::DockWidgetArea ASide, bool AAutoHide) {
        if (AAutoHide)
            FDockController->SetDockSite_AutoHide(ADock, ASide, true);
        else
            FDockController->ClearAutoHide(ADock);
    };
    frmOneKeyIdentify = AddDockForm<TfrmOneKeyIdentify>(QStringLiteral("TfrmOneKeyIdentify"), QStringLiteral("一键识别设备"));
    frmCheckCrash = AddDockForm<TfrmCheckCrash>(QStringLiteral("TfrmCheckCrash"), QStringLiteral("碰撞检查"));
    frmCheckCrash->SetImageForm(FImageForm);
    frmComparisonOutcome =
        AddDockForm<TfrmComparisonOutcome>(QStringLiteral("TfrmComparisonOutcome"), QStringLiteral("工程比对结果展示"));
    FAnswerSetAndExport =
        AddDockForm<TfrmAnswerSetAndExport>(QStringLiteral("TfrmAnswerSetAndExport"), QStringLiteral("标准答案设置与导出"));
    // A rebuild of the grading settings takes its ticks and scores from what this window loaded.
    SetGradeSettingsSource([this]() -> TCaLoadOrSavePrjResultData* {
        // The field is read at each call, so the source yields null when the window does not
        // exist.
        return FAnswerSetAndExport ? FAnswerSetAndExport->ResultData() : nullptr;
    });
}

void TfrmMain::DockForms()
{
    DockFormInto(FBookmarkForm, BookmarksDock, alClient, true);
    DockFormInto(FPagesFormObj, PagesDock, alClient, true);
    DockFormInto(FOverviewForm, OverviewDock, alClient, true);
    DockFormInto(FPrincipleImageForm, PrincipleImageDock, alClient, true);
    // The drawing view replaces the board's "no project" placeholder.
    delete ImageDock->widget();
    DockFormInto(FImageForm, ImageDock, alClient, true);
    // The adapter is owned by the window, and FImageView is only a pointer to it. FreeDockForms
    // therefore clears FImageView before it destroys the adapter.
    FImageViewAdapter = std::make_unique<TCaFrmImageView>(FImageForm);
    FImageView = FImageViewAdapter.get();
    // The pages panel ends up in the page-switch dock.
    DockFormInto(FPagesFormObj, PageSwitchDock, alClient, true);
    DockFormInto(FComponentStoreForm, ComponentStoreDock, alClient, true);
    DockFormInto(FUpperAndLowerFrameForm, ComponentSetDock, alClient, false);
    FUpperAndLowerFrameForm->show();
    // This dock is only a first station: ArrangeDocks moves the form into the lower panel of the
    // upper and lower frame.
    DockFormInto(FComponentSetPropFormObj, CompSetPropDock, alClient, true);
    DockFormInto(FLoopForm, LoopDock, alClient, true);
    DockFormInto(FEstimatingForm, EstimatingDock, alClient, true);
    DockFormInto(FNavigatorForm, NavigatorDock, alClient, true);
}

void TfrmMain::ArrangeDocks()
{
    // Moves a form into a panel. The layout is made only when the panel has none, since a widget
    // can hold just one, and addWidget makes the panel the form's new parent, which takes the form
    // out of the dock it was in.
    auto fill = [](QWidget* AForm, QFrame* APanel) {
        if (!APanel->layout()) {
            auto* layout = new QVBoxLayout(APanel);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        APanel->layout()->addWidget(AForm);
        AForm->show();
    };
    // From here on the frame is the parent of both component forms and would delete them with
    // itself. FreeDockForms deletes them before the frame, so that its own pointers are not left
    // pointing at deleted forms.
    fill(FComponentSetFormObj, FUpperAndLowerFrameForm->pnlUpper);
    fill(FComponentSetPropFormObj, FUpperAndLowerFrameForm->pnlLower);
    for (QDockWidget* dock : {BookmarksDock, PrincipleImageDock, OverviewDock, PageSwitchDock})
        FDockController->SetDockSite_AutoHide(dock, Qt::RightDockWidgetArea, true);
    FMainDocking->InstallDockEvents();
}

// Hands the forms the pointers they need of each other. The setters run without null tests, so
// CreateDockForms must have made all these forms first.
void TfrmMain::WireForms()
{
    FBookmarkForm->SetImageForm(FImageForm);
    FBookmarkForm->InitDockControl(ImageDock);
    FComponentSetFormObj->SetImageForm(FImageForm);
    FComponentSetFormObj->SetComponentSetPropForm(FComponentSetPropFormObj);
    FComponentSetFormObj->SetCompInputParamForm(FCompInputParamForm);
    FComponentSetFormObj->SetCurSysLoopForm(FCurSysLoopForm);
    // The view takes the window for its status texts; the estimating table, the input-parameter
    // editor, the schematic panel and the current-system-number window go to it once it asks.
    FImageForm->SetMainForm(this);
    FImageForm->SetOverviewForm(FOverviewForm);
    FImageForm->SetPageForm(FPagesFormObj);
    FImageForm->SetComponentSetForm(FComponentSetFormObj);
    // The line recognitions ask the layout-parameter panel about automatic vertical pipes.
    if (TCaImageCADOper* oper = FImageForm->CaImageCADOper())
        oper->SetCompInputParamForm(FCompInputParamForm);
    // The mediator is a shared instance that does not belong to the window. The form has to be
    // removed from it again before it is deleted, which FreeDockForms does as its first step.
    TCaImageMediator::GetInstance().AddAssistantObj(frmCompParamSetting);
    FLoopForm->SetCurSysLoopForm(FCurSysLoopForm);
    FPagesFormObj->SetImageForm(FImageForm);
    FPagesFormObj->SetEstimatingForm(FEstimatingForm);
    FPagesFormObj->SetPrincipleImageForm(FPrincipleImageForm);
    FImageForm->SetPrincipleImageForm(FPrincipleImageForm);
    // This callback and the next use FPrincipleImageForm without a test. That holds because
    // FreeDockForms deletes the pages panel, which carries them, before it clears the schematic
    // panel.
    FPagesFormObj->OnPrincipleRefresh = [this] { FPrincipleImageForm->CreateComboBox(); };
    FPagesFormObj->OnPrincipleReload = [this] { FPrincipleImageForm->ReLoadBlueprint(); };
    WirePagesPanel();
    WireComponentTools();
    // --- The pages panel's busy flag and status bar, and the file named on the command line.
    FPagesFormObj->SetMainForm(this);
    // A hook that was set earlier is kept; the default is filled in only when there is none.
    if (!OnOpenCommandLineFile)
        OnOpenCommandLineFile = [this](const QString& AFile) { OpenCommandLineFile(AFile); };
    // ---
    FCompSummaryListForm->SetImageForm(FImageForm);
    FCompSummaryListForm->SetPrjQDDEForm(FPrjQDDEForm);
    WirePrjQDDE();
    FEstimatingForm->SetImageForm(FImageForm);
    FImageForm->SetEstimatingForm(FEstimatingForm);
    WireCompSubtotal();
    FComponentSetPropFormObj->SetImageForm(FImageForm);
    frmComparisonOutcome->SetImageForm(FImageForm);
    WireComparison();
    // Last, because the navigator works with the docking object and through it with the forms
    // connected above.
    FNavigatorForm->InitData(FMainDocking.get());
}

// --- Showing -------------------------------------------------------------------------------------

void TfrmMain::showEvent(QShowEvent* AEvent)
{
    QMainWindow::showEvent(AEvent);
    // Qt sends a show event each time the window appears again, for instance after it was hidden.
    // FShown lets FormShow run for the first one only. A show event that arrives before the forms
    // exist does not count, and FormShow then waits for the next.
    if (!FShown && FFormsCreated) {
        FShown = true;
        FormShow();
    }
}

void TfrmMain::FormShow()
{
    // The layout is restored before the command-line file is opened, so a project opens into the
    // final arrangement of the docks.
    FMainDocking->RestoreLayoutAtShow();
    // The drawing board's tab shows neither caption nor icon.
    if (!ImageDock->titleBarWidget())
        ImageDock->setTitleBarWidget(new QWidget(ImageDock));
    // The path goes into registry values, which expect the platform's own separators.
    const QString program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    // The number after the comma picks an icon inside the program file; each of the two file types
    // has its own.
    RegisterFileType(QStringLiteral(".VRQ"), QStringLiteral("VRQFILE"), QStringLiteral("Kelu安装工程压缩文件"),
                     program + QStringLiteral(",2"), program);
    RegisterFileType(QStringLiteral(".caf"), QStringLiteral("QRTEFILE"), QStringLiteral("Kelu安装工程主文件"),
                     program + QStringLiteral(",1"), program);
    // The hook is called even when no file was named; it then receives an empty string and has to
    // cope with it.
    if (OnOpenCommandLineFile)
        OnOpenCommandLineFile(GetCommandLineFile());
}

void TfrmMain::RegisterFileType(QString AExt, QString AType, const QString& ADescription, const QString& AIconPath,
                                const QString& AProgram)
{
    // The dot is removed first and put back below, so "caf" and ".caf" lead to the same key. In
    // between, the bare extension serves to build a type name. Every dot is removed, not only a
    // leading one.
    AExt.remove(QLatin1Char('.'));
    if (AExt.isEmpty() || AProgram.isEmpty())
        return;
    // Example: ".caf" without a type gives "caf_auto_file". This has to happen while the extension
    // is without its dot.
    if (AType.isEmpty())
        AType = AExt + QStringLiteral("_auto_file");
    AExt.prepend(QLatin1Char('.'));
    platform::TRegistry reg(platform::HKEY_CLASSES_ROOT);
    if (reg.OpenKey(AExt, true))
        reg.WriteString(QString(), AType);
    // The extension's key names the type, and the type's own keys hold the description, the icon
    // and the open command. Each value is written only when its key could be opened, so one
    // failure does not stop the rest.
    if (reg.OpenKey(AType, true))
        reg.WriteString(QString(), ADescription);
    if (!AIconPath.isEmpty() && reg.OpenKey(AType + QStringLiteral("\\DefaultIcon"), true))
        reg.WriteString(QString(), AIconPath);
    if (reg.OpenKey(AType + QStringLiteral("\\shell\\open\\command"), true))
        reg.WriteString(QString(), QLatin1Char('"') + AProgram + QStringLiteral("\" %1"));
    reg.CloseKey();
    // The desktop's file manager reads its own associations, not these keys.
    RegisterDesktopFileType(AExt, AType, ADescription, AProgram);
}

QString TfrmMain::GetCommandLineFile() { return GetCommandLineFile(QCoreApplication::arguments()); }

QString TfrmMain::GetCommandLineFile(const QStringList& args)
{
    // The first argument is the program itself, so a file can only be the second one; further
    // arguments are not read.
    if (args.size() < 2)
        return QString();
    const QString file = args.at(1).trimmed();
    // Example: started in /work with " a.caf ", the result is "/work/a.caf". An argument of blanks
    // only is caught here, because an empty path has no defined absolute form in Qt.
    return file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
}

// --- Closing ---------------------------------------------------------------------------------------

bool TfrmMain::FormCloseQuery()
{
    auto* project = dynamic_cast<TCaProject*>(GetDocProject());
    // Without a project, or with one that has no unsaved changes, the window closes without a
    // question.
    if (!project || !project->GetDirty())
        return true;
    switch (MessageDlg(QStringLiteral("工程尚未保存，是否保存对工程的修改？"), mtConfirmation,
                       MsgDlgButtons({mbYes, mbNo, mbCancel}))) {
    case mrYes:
        // The window closes even when saving failed.
        if (OnSaveProject)
            OnSaveProject(true);
        else if (DocSaveProject() == 0)
            MessageDlg(QStringLiteral("工程保存完毕!"), mtInformation, MsgDlgButtons({mbOK}));
        // Reached whatever the save returned. With OnSaveProject set, that hook does the saving
        // and no success message appears here; otherwise the message comes only when
        // DocSaveProject returns 0.
        return true;
    case mrNo: return true;
    // Cancel and any other result keep the window open.
    default: return false;
    }
}

void TfrmMain::closeEvent(QCloseEvent* AEvent)
{
    // The question comes before the layout is saved, so a cancelled close leaves the stored layout
    // alone.
    if (!FormCloseQuery()) {
        AEvent->ignore();
        return;
    }
    // A window that was never shown has not restored its layout either, so there is no arrangement
    // of the user's to keep.
    if (FShown && FMainDocking)
        FMainDocking->SaveLayoutAtClose();
    AEvent->accept();
}

void TfrmMain::keyPressEvent(QKeyEvent* AEvent)
{
    // Ctrl+F1 is accepted and dropped here, so neither the base class nor a parent handles it.
    // Only the Ctrl bit is tested, so the combination with Shift is caught as well.
    if (AEvent->key() == Qt::Key_F1 && (AEvent->modifiers() & Qt::ControlModifier)) {
        AEvent->accept();
        return;
    }
    QMainWindow::keyPressEvent(AEvent);
}

// Deletes the forms one by one instead of leaving them to their parents, so that each field,
// global and list entry is cleared along with its form. Every registration outside the window is
// withdrawn before the form behind it goes.
void TfrmMain::FreeDockForms()
{
    if (!FFormsCreated)
        return;
    TCaImageMediator::GetInstance().RemoveAssistantObj(frmCompParamSetting);
    auto freeForm = [this](auto*& AField) {
        QWidget* form = AField;
        // The field and the list entry are cleared before the deletion, so code that runs during
        // the destructor finds null and not a half-destroyed form. An empty field does no harm,
        // since deleting null does nothing.
        AField = nullptr;
        for (TCreatedForm& f : FCreatedForms)
            if (f.Form == form)
                f.Form = nullptr;
        delete form;
    };
    SetPageForm(nullptr);
    freeForm(FPagesFormObj);
    freeForm(FBookmarkForm);
    freeForm(FOverviewForm);
    freeForm(FPrincipleImageForm);
    freeForm(FEstimatingForm);
    freeForm(FComponentStoreForm);
    SetComponentSetForm(nullptr);
    // This form and the property form sit in the panels of the upper and lower frame, so both must
    // go before the frame, which would otherwise delete them as its children.
    freeForm(FComponentSetFormObj);
    freeForm(FCompSummaryListForm);
    SetComponentSetPropForm(nullptr);
    freeForm(FComponentSetPropFormObj);
    freeForm(FCompInputParamForm);
    freeForm(FCurSysLoopForm);
    // The second pointer to this form is cleared by hand, because freeForm on the next line does
    // not know of it.
    FrmCompParamSetting = nullptr;
    freeForm(frmCompParamSetting);
    freeForm(FLoopForm);
    freeForm(FCompSubtotalForm);
    SetUpperAndLowerFrame(nullptr);
    freeForm(FUpperAndLowerFrameForm);
    freeForm(FNavigatorForm);
    freeForm(frmOneKeyIdentify);
    freeForm(frmComparisonOutcome);
    freeForm(frmSelQDDE);
    freeForm(frmMainEquipment);
    freeForm(frmCheckRepeatCompSet);
    freeForm(frmCheckPointComp);
    freeForm(frmCheckNonVerticalPipe);
    freeForm(frmCheckCorePipe);
    freeForm(frmCheckUnDrawPointComp);
    freeForm(frmCheckIsolatedLine);
    freeForm(frmCheckCrash);
    // The source reads the answer window, so it is taken back before that window is deleted.
    SetGradeSettingsSource({});
    freeForm(FAnswerSetAndExport);
    FImageView = nullptr;
    // The view is the last form to go, because many of the others were given a pointer to it and
    // may still use it while they are being destroyed.
    freeForm(FImageForm);
    FImageViewAdapter.reset();
}
