#pragma once
// The main window. It starts the process-wide services when it is made and frees them as
// the last step of its destruction. Every user command is one action of ActionManager1;
// the ribbon, the application menu and the quick-access bar show them.
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/view/unCaImageMainFormIntf.h"
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QDockWidget;
class QLabel;
class TCaDockController;
class TCaMainDocking;
class TCaMainDockHost;
class TCaShellDockRibbon;
class TfrmNavigator;
struct TCaLocateSummaryServices;
class TfrmUpperAndLowerFrame;
class TfrmImage;
class TCa3DObjectRenderManager;
class TfrmPages;
class TfrmBookmark;
class QProcess;
class TfrmOverview;
class TfrmPrincipleImage;
class TfrmCompSummaryList;
class TfrmComponentSet;
class TfrmCompSetPropShow;
class TfrmCompInputParamEdit;
class TfrmCurSysLoop;
class TfrmLoop;
class TfrmPrjQDDE;
class TfrmEstimating;
class TfrmComponentStore;
class TfrmCompSubtotal;
class TfrmAnswerSetAndExport;
class TCaFrmImageView;
class QProgressBar;
class QTimer;
class QToolButton;
class TCaActionManager;
class TCaComponentSet;
class TCaDocument;
class TCaCADEditHost;
struct ICaFrmObserver;
class TCaProject;
class TCaRibbon;
class TCaRibbonGroup;
struct ICaShellImageView;

// While false the action states are not recomputed and keep what they have.
extern bool ActionStateEnabled;
// No project, or the project is running (not loading, saving or backing up).
bool IsProjectIdle();

class TfrmMain : public QMainWindow, public ICaImageMainForm {
    Q_OBJECT
public:
    TfrmMain();
    ~TfrmMain() override;

    // The threaded panel that shows the progress of kind AKind (1 to 5); other kinds are ignored.
    void SetProgressPanel(int AKind, QObject* APanel);

    // --- Actions (unMainFormActions.cpp) ------------------------------------------------------
    TCaActionManager* ActionManager1 = nullptr;
    // None when there is no action of that name.
    QAction* FindAction(const QString& AName) const;
    void ActionManager1Execute(QAction* AAction, bool& AHandled);
    void ActionManager1Update();
    void actUndoExecute();
    void actRedoExecute();

    // --- Ribbon (unMainFormRibbon.cpp) ----------------------------------------------------------
    TCaRibbon* rbnMain = nullptr;

    // --- Docks and status bar (unMainFormDocks.cpp) ---------------------------------------------
    QDockWidget* PagesDock = nullptr;
    QDockWidget* BookmarksDock = nullptr;
    QDockWidget* OverviewDock = nullptr;
    QDockWidget* ImageDock = nullptr;
    QDockWidget* PageSwitchDock = nullptr;
    QDockWidget* EstimatingDock = nullptr;
    QDockWidget* ShapePropertiesDock = nullptr;
    QDockWidget* ComponentStoreDock = nullptr;
    QDockWidget* LoopDock = nullptr;
    QDockWidget* CompSummaryListDock = nullptr;
    QDockWidget* ComponentSetDock = nullptr;
    QDockWidget* CompSetPropDock = nullptr;
    QDockWidget* PrjQDDEDock = nullptr;
    QDockWidget* CompSubTotalDock = nullptr;
    QDockWidget* PrincipleImageDock = nullptr;
    QDockWidget* NavigatorDock = nullptr;
    // The dock of that caption; none when none.
    QDockWidget* FindDock(const QString& ACaption) const;
    // The eleven panels of the status bar, left to right.
    std::array<QWidget*, 11> StatusPanels{};
    QLabel* ToolStatus = nullptr;
    QLabel* FileNameStatus = nullptr;
    QProgressBar* StatusProgressBar = nullptr;
    // Makes the drawing-board dock the active one.
    void FromEstmatingToImageDock();

    // Filled by the dock controller. AAutoHide true puts the dock into auto-hide on the side,
    // false takes it out and shows it. Without it the dock is hidden or shown.
    std::function<void(QDockWidget* ADock, Qt::DockWidgetArea ASide, bool AAutoHide)> OnSetDockAutoHide;
    // Replaces the showing of a result panel's dock (the tests of single commands).
    std::function<void(QDockWidget* AFormDock)> OnShowFormOnImageDock;
    // Shows the form on the drawing board, its navigator entry marked; a window without its
    // docking shows the board's dock only.
    void ShowFormOnImageDock(QWidget* AForm);

    // --- The panels the window talks to --------------------------------------------------------
    // The drawing view (not owned; its widget goes into the drawing-board dock).
    void SetImageView(ICaShellImageView* AView);
    ICaShellImageView* GetImageView() const { return FImageView; }
    QWidget* GetComponentSetForm() const { return FComponentSetForm; }
    QWidget* GetComponentSetPropForm() const { return FComponentSetPropForm; }
    QWidget* GetPageForm() const { return FPagesForm; }
    QWidget* GetUpperAndLowerFrame() const { return FUpperAndLowerFrame; }
    void SetComponentSetForm(QWidget* Value) { FComponentSetForm = Value; }
    void SetComponentSetPropForm(QWidget* Value) { FComponentSetPropForm = Value; }
    void SetPageForm(QWidget* Value) { FPagesForm = Value; }
    void SetUpperAndLowerFrame(QWidget* Value) { FUpperAndLowerFrame = Value; }
    // The pages panel stops (false) or resumes refreshing.
    std::function<void(bool AEnabled)> OnSetPagesRefresh;
    // The recent-project list's enabled flag.
    std::function<void(bool AEnabled)> OnSetRecentEnabled;
    // The component-set panel's tool actions (those of tag 999 among them are mirrored) and the
    // update of its actions; the floating parameter window and its data rebuild.
    std::function<QList<QAction*>()> OnGetComponentSetActions;
    std::function<void()> OnUpdateComponentSetActions;
    QWidget* FrmCompParamSetting = nullptr;
    std::function<void(int AIndex)> OnInitCompParamData;
    // The help manual; "帮助文档.chm" beside it is the standards document.
    QString HelpFileName() const;

    // --- Action states (unMainFormStates.cpp) -------------------------------------------------
    void UpdateActionStates();
    void SetActionsEnable(bool Value);
    // What follows the caption in the hint of a command that is not available yet.
    static QString PendingHint();

    // --- ICaImageMainForm ---------------------------------------------------------------------
    bool GetInDoing() override { return FInDoing; }
    void SetInDoing(bool Value) override;
    void SetFileNameStatusText(const QString& AText) override;
    void SetStatusPanelText(int AIndex, const QString& AText) override;
    QObject* GetMessageTarget() override { return this; }

    // --- Window messages (unMainFormMessages.cpp) ----------------------------------------------
    // The component tools for message 1128 with AValue.
    void UpdateComponentTools(int AValue);
    // The ID path of the set the tools were last built for; empty when none.
    QString GetLastCompSet() const { return FLastCompSet; }
    int CompToolsTab() const;
    // The component-set panel's recognition actions as the component tools' source.
    void WireComponentTools();
    TCaRibbonGroup* FCompToolBarItem = nullptr;

    // --- Opening and binding a project (unMainFormProject.cpp) ---------------------------------
    // The open document; none from start-up until a project is opened and after it is closed.
    TCaDocument* GetCurDocument() const { return FCurDocument.get(); }
    TCaProject* GetCurProject() const;
    // The 3D view's manager, made by the first "三维展示" of a project; none before.
    TCa3DObjectRenderManager* Get3DManager() const { return F3DManager.get(); }
    // A new empty document becomes the current one; the one before is freed.
    void NewCurDocument();
    // Detaches the panels and frees the current document, leaving none.
    void CloseProjectViews();
    // Opens the project in Folder as the current one, or leaves no project open.
    void OpenProjectFolder(const QString& Folder, const QString& Name, bool AskPassword);
    // Reads MainFile into the current document, which the caller made current.
    bool OpenProjectFile(const QString& Name, const QString& MainFile);
    // False only when a wanted restore of an unfinished save was impossible.
    bool CheckLastSave(const QString& Folder, const QString& MainFile);
    // Reads no further than the first element inside the document element.
    static bool MainFileHasHeader(const QString& MainFile);
    bool AskRestoreFromBackup(const QString& Folder, const QString& MainFile);
    bool OpenRestoredProject(const QString& MainFile, const QString& Name);
    void HookProjectReadEvents(TCaProject* Project);
    void AfterProjectOpened();
    void BindProject(TCaProject* Project);
    void InitNewProject(TCaProject* Project);
    void AttachObservers();
    void BindCadEditCommands(TCaProject* Project);
    void LoadFirstPage();
    void CheckProjectVersion(TCaProject* Project);
    void actUpgradeCompExecute();
    // Opens the project file or package named on the command line (empty: nothing).
    void OpenCommandLineFile(const QString& AFile);
    // The observer panels, attached to a bound project in this order.
    enum TObserverSlot : quint8 {
        osImage, osPages, osBookmarks, osComponentTable, osComponentSet, osLoop, osCompSummaryList, osPrjQDDE,
        osSelQDDE, osMainEquipment, osSubTotal, osOverlapCheck, osCurLoop, osPrincipleImage, osIsolatedPointCheck,
        osCadBlockCheck, osIsolatedLineCheck, osNonVerticalPipeCheck, osCollisionCheck, osObserverCount
    };
    void SetObserverForm(TObserverSlot ASlot, ICaFrmObserver* AForm) { FObserverForms[ASlot] = AForm; }
    // The slot's form: the one set, else the panel of that class made at start-up.
    ICaFrmObserver* ObserverForm(TObserverSlot ASlot) const;
    // Save-as after an upgrade (the project commands fill it).
    std::function<void()> OnProjectSaveAs;
    // The backup and CAD settings read when a project is bound.
    std::function<void(TCaProject* AProject)> OnReadBindSettings;
    // The bill library of the project opened last.
    static QString GetListLibName();
    // --- Start-up and shutdown (unMainFormStartup.cpp) -----------------------------------------
    // Creates the panels, docks and wires them; the program calls it right after making the
    // window. A window made without it (the tests of single commands) keeps its bare docks.
    void DoAfterFormCreate();
    // The forms in the order they were made, by class name.
    struct TCreatedForm {
        QString ClassName;
        QPointer<QWidget> Form;
    };
    const std::vector<TCreatedForm>& CreatedForms() const { return FCreatedForms; }
    QWidget* CreatedForm(const QString& AClassName) const;
    TCaDockController* GetDockController() const { return FDockController.get(); }
    TCaMainDocking* GetMainDocking() const { return FMainDocking.get(); }
    // The question whether to save a changed project; false keeps the window open.
    bool FormCloseQuery();
    // Registers one file type for the program (see unRegistry.h for where it is kept).
    static void RegisterFileType(QString AExt, QString AType, const QString& ADescription,
                                 const QString& AIconPath, const QString& AProgram);
    // The file named first on the command line, trimmed and made absolute; empty when none.
    static QString GetCommandLineFile();
    static QString GetCommandLineFile(const QStringList& AArguments);

    TfrmNavigator* FNavigatorForm = nullptr;
    TfrmUpperAndLowerFrame* FUpperAndLowerFrameForm = nullptr;
    TfrmImage* FImageForm = nullptr;
    TfrmPages* FPagesFormObj = nullptr;
    TfrmBookmark* FBookmarkForm = nullptr;
    // The compilation notes' editor: its program (empty for the desktop's own text editor), the
    // process id last started and the process.
    QString NotesEditorProgram;
    qint64 FNotesEditorPid = 0;
    QProcess* FNotesEditor = nullptr;
    TfrmOverview* FOverviewForm = nullptr;
    TfrmPrincipleImage* FPrincipleImageForm = nullptr;
    TfrmCompSummaryList* FCompSummaryListForm = nullptr;
    TfrmComponentSet* FComponentSetFormObj = nullptr;
    TfrmCompSetPropShow* FComponentSetPropFormObj = nullptr;
    TfrmCompInputParamEdit* FCompInputParamForm = nullptr;
    TfrmCurSysLoop* FCurSysLoopForm = nullptr;
    TfrmLoop* FLoopForm = nullptr;
    TfrmPrjQDDE* FPrjQDDEForm = nullptr;
    TfrmEstimating* FEstimatingForm = nullptr;
    TfrmComponentStore* FComponentStoreForm = nullptr;
    TfrmCompSubtotal* FCompSubtotalForm = nullptr;
    TfrmAnswerSetAndExport* FAnswerSetAndExport = nullptr;
    bool FNeedSaveAfterUpgrade = false;
    bool FIsAutoSaving = false;
    bool FNeedAutoSave = false;
    // Filled by the project commands: the recent list and quick bar set up after the forms,
    // the opening of the command line's file at the first showing, saving at the close
    // question (AReport: say "工程保存完毕!"), the quick bar saved at destruction.
    std::function<void()> OnAfterFormsCreated;
    std::function<void(const QString& AFileName)> OnOpenCommandLineFile;
    std::function<void(bool AReport)> OnSaveProject;
    std::function<void()> OnBeforeFormDestroy;

    // --- The panels' project (unMainFormPanels.cpp) ----------------------------------------------
    // The project to the bookmarks, component table, summary list, project bill/quota, component-set,
    // system-number, subtotal, main-equipment, bill/quota selection and principle-image panels.
    void HandProjectToPanels(TCaProject* Project);
    // The pages panel's hooks: the drawing board shown, floor settings, the window's save.
    void WirePagesPanel();
    // Message 1125's data: the floating component parameter window shows the current set.
    void WireCompParamSetting();
    void ResetCompParamSetting(TCaProject* Project);

    // --- The subtotal page "构件小计" (unMainFormSubtotal.cpp) -------------------------------------
    // Its drawing view, what it asks of the view through the window, and its progress relay.
    void WireCompSubtotal();
    // Binds the page to the opened project; none clears it.
    void BindCompSubtotal(TCaProject* AProject);

    // --- The comparison window and the reverse lookup (unMainFormComparison.cpp) ---------------------
    // The lookup's services of the drawing view and the window; the comparison's document hook.
    void WireComparison();

    // --- The project bill/quota panel "工程清单/定额" (unMainFormPrjQDDE.cpp) ---------------------------
    // Its progress relay and the summary list panel it locates summaries through.
    void WirePrjQDDE();
    // Binds the panel to the opened project; none clears it.
    void BindPrjQDDE(TCaProject* AProject);

    // --- Project commands (unMainFormProjectCommands.cpp) ---------------------------------------
    // -1, with the status shown, while the open project loads, saves, backs up or is busy; else 0.
    int ShowProjectBusyMessage();
    // Makes the main file's marker and holds it through the current document; false, with
    // "该工程文件已被使用！" shown, when another program or document holds it.
    bool LockProjectMarker(const QString& AMainFile);
    // 0 saved, 1 not saved (no document, an earlier failed save, or this save failed).
    int SaveProject(bool ShowDoneMessage);
    // Asked before the open project is replaced: false stops the command (busy, or Cancel).
    bool AskSaveBeforeReplace(bool ACheckBusy);
    void actProjectNewExecute();
    void actProjectOpenExecute();
    void actProjectSaveExecute();
    // AFromAction false: started by the component upgrade, which ends with its own advice.
    void actProjectSaveAsExecute(bool AFromAction = true);
    void actProjectCloseExecute();
    void actZipJobExecute();
    void actUnZipJobExecute();
    void actCompareProjectExecute();
    void actSetPassWordExecute();
    // A package file chosen in the open (ASave false) or the save dialog; empty when cancelled.
    std::function<QString(bool ASave, const QString& AFileName)> OnSelectPackageFile;
    // The recent list's and the quick bar's hooks; called from the constructor.
    void AddProjectHandlers();

    // --- Automatic backup, backup administration and project merge (unMainFormBackup.cpp,
    // unMainFormMerge.cpp) -------------------------------------------------------------------
    // Makes the backup timer and sets the handlers of the two commands; the constructor calls it.
    void InstallBackupAndMerge();
    // The "SYSDEF" settings "AutoBackUp", "AutoBackUpInterval", "AutoBackUpDirectory" and
    // "AutoBackUpCount"; a lowered count deletes the surplus backups of the open project at once.
    void ReadAutoBackUpSettings();
    void tmrAutoBackUpTimer();
    // One backup of the document's project into a new dated folder; the project stays as it was.
    bool BackupProject(TCaDocument* Doc);
    // Deletes the oldest of AList down to the backup count; AAddNew makes room for one more,
    // creates the new folder in AFolder and appends it.
    static void RotateBackups(const QString& AName, const QString& AFolder, QStringList& AList, bool AAddNew);
    // The folder of the backups of a project whose save folder name is AName.
    QString ProjectBackupFolder(const QString& AName) const;
    void actBackupAdminExecute();
    void actMergeProjectExecute();
    QTimer* tmrAutoBackUp = nullptr;
    quint32 FAutoBackUpInterval = 0;
    QString FAutoBackUpDirectory;
    // The seconds the backup question waits before it answers Yes by itself.
    int FAutoBackUpAskSeconds = 30;
    // How many backups are kept per project, for the whole process; 0 until the settings are read.
    static int AutoBackUpCount;
    // ----------------------------------------------------------------------------------------

protected:
    bool event(QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    // Hooks of the window into the process-wide services.
    void InstallServiceHooks();
    void CreateDockForms();
    void DockForms();
    void ArrangeDocks();
    void WireForms();
    void FormShow();
    void FreeDockForms();
    template <class TForm>
    TForm* AddDockForm(const QString& AClassName, const QString& ACaption);
    void CreateActions();
    // The keys of undo, redo, save and the zoom commands.
    void AssignShortcuts();
    void CreateRibbon();
    void CreateDocks();
    void CreateStatusBar();
    void AddDrawingViewHandlers();
    // The check panels' ribbon commands (unMainFormChecks.cpp).
    void AddCheckHandlers();
    // "三维展示" (unMainForm3D.cpp).
    void Add3DViewHandlers();
    void actShow3DModelExecute();
    void AddWindowHandlers();
    void AddSystemHandlers();
    // --- The about box, the online upgrade and the layout dialogs (unMainFormIdentity.cpp).
    void AddIdentityHandlers();
    // --- The project's settings, reports and page tools (unMainFormSettings.cpp).
    void AddSettingHandlers();
    // "批量旋转" and "批重命名" of the ribbon's page tools.
    void AddPageToolHandlers();
    // --- The options dialog and the settings it applies (unMainFormOptions.cpp).
    void AddOptionHandlers();
    void actSettingExecute();
    // "IsGoogleDrawCAD" of the settings table switches the drawing view's progressive drawing
    // and its buttons; a missing key changes nothing.
    void ApplyProgressiveDrawSetting();
    // "IsBufferChangeCAD" goes to the drawing view's image proxy; a missing key changes nothing.
    void ApplyCadBufferSetting();
    void actStairToolsExecute();
    // --- The compilation notes "编制说明" (unMainFormNotes.cpp): one text editor at a time on
    // the project's notes file, ended when the project closes.
    void AddNotesHandlers();
    void actCompileExPlainExecute();
    void CloseNotesEditor();
    // The ribbon drawn in the program's skin.
    void SelectRibbonSkin();
    void ToggleAutoHide(QDockWidget* ADock, Qt::DockWidgetArea ASide);
    // A result panel shown on the drawing board; without the panel its own dock is shown.
    void ShowResultPanel(QWidget* AForm, QDockWidget* AFormDock);
    // The report preview, the result display settings (unMainFormReports.cpp).
    void AddReportHandlers();
    void actSummaryReportExecute();
    void actPrjSettingExecute();
    void actAnswerSetAndExportExecute();
    // The engineering indicators: the comparison and the editing (unMainFormNorms.cpp).
    void AddNormHandlers();
    void actNormContrastExecute();
    void actNormEditExecute();
    // The one-key identification of devices (unMainFormOneKey.cpp).
    void AddOneKeyHandlers();
    void actOneKeyPickExecute();
    void DockVisibilityChanged(QDockWidget* ADock, bool AVisible);
    void RunUndoStep(bool ARedo);
    bool WndProc(QEvent* AEvent);
    void WMShowCompParamSetting(int WParam, int LParam);
    void DrawSettingMessage(quint32 Msg, qintptr WParam);
    void OpenHelpDocument(const QString& AFileName, const QString& AMissingPrefix);

    // The targets of the action states: an action, or a ribbon menu by its caption.
    struct TStateTarget {
        QAction* Action = nullptr;
        QToolButton* Menu = nullptr;
        quint32 Needs = 0;
        // A command whose window is not built yet: never enabled.
        bool Pending = false;
        void SetEnabled(bool Value) const;
    };
    TStateTarget ResolveStateTarget(const QString& AName) const;
    void ResolveStateTargets();
    std::vector<TStateTarget> FStateTargets;
    std::vector<TStateTarget> FEnableFirst;
    std::vector<TStateTarget> FEnableAfter;

    std::array<QPointer<QObject>, 6> FProgressPanels;
    std::unique_ptr<ICaNoteImageForm> FSubtotalImageBridge;
    std::shared_ptr<TCaLocateSummaryServices> FLocateServices;
    ICaShellImageView* FImageView = nullptr;
    QPointer<QWidget> FComponentSetForm;
    QPointer<QWidget> FComponentSetPropForm;
    QPointer<QWidget> FPagesForm;
    QPointer<QWidget> FUpperAndLowerFrame;
    QString FLastCompSet;
    bool FCompParamShown = false;
    bool FInDoing = false;
    // The open project (unMainFormProject.cpp).
    std::unique_ptr<TCaDocument> FCurDocument;
    std::unique_ptr<TCa3DObjectRenderManager> F3DManager;
    std::array<ICaFrmObserver*, osObserverCount> FObserverForms{};
    // Starts the CAD edit commands of the view's recognition object through the controller.
    std::unique_ptr<TCaCADEditHost> FCADEditHost;

    std::vector<TCreatedForm> FCreatedForms;
    std::unique_ptr<TCaDockController> FDockController;
    std::unique_ptr<TCaShellDockRibbon> FDockRibbon;
    std::unique_ptr<TCaMainDockHost> FDockHost;
    std::unique_ptr<TCaMainDocking> FMainDocking;
    std::unique_ptr<TCaFrmImageView> FImageViewAdapter;
    bool FFormsCreated = false;
    bool FShown = false;
};
