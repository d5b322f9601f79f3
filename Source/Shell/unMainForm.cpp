/*
 * Builds the main window, binds its keys and ties it to process-wide services, then takes this
 * apart in a fixed order. The constructor starts the globals, makes the actions, and only then the
 * ribbon, docks and handlers; the panels and a project come later through other methods. Service
 * callbacks capture the window, so the destructor clears them before it frees anything.
 */
#include "Shell/unMainForm.h"
#include "View3D/unCa3DObjectRenderManager.h"
#include "App/unCaAppGlobals.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/expressions/unCaUserFunctions.h"
#include "BusiModel/foundation/unCaPanelProgress.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/quantities/unCaSubTotalTreeView.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "Drawing/view/fmImage.h"
#include "Shell/docking/unCaDockController.h"
#include "Shell/docking/unCaMainDocking.h"
#include "Drawing/cad/edit/unCaCADEditBinding.h"
#include "Shell/unCaActionManager.h"
#include "Shell/unCaRibbon.h"
#include "Shell/unCaShellImageView.h"
#include "Shell/unMainFormStartup.h"
#include "Platform/unShortCut.h"
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QVBoxLayout>

TfrmMain::TfrmMain()
{
    InitAppGlobals();

    setWindowTitle(QStringLiteral("安装算量"));
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    setFont(font);
    setDockOptions(QMainWindow::AllowTabbedDocks | QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
    setTabPosition(Qt::AllDockWidgetAreas, QTabWidget::South);
    resize(1024, 700);
    setWindowState(Qt::WindowMaximized);

    // Actions come first because AssignShortcuts looks them up by name and skips a name it does
    // not find, so an action made later would silently get no keys.
    CreateActions();
    AssignShortcuts();
    CreateRibbon();
    setMenuWidget(rbnMain);
    CreateDocks();
    CreateStatusBar();
    AddDrawingViewHandlers();
    AddCheckHandlers();
    Add3DViewHandlers();
    AddWindowHandlers();
    AddSystemHandlers();
    AddIdentityHandlers();
    AddSettingHandlers();
    AddNotesHandlers();
    AddPageToolHandlers();
    AddOptionHandlers();
    AddOneKeyHandlers();
    SelectRibbonSkin();
    AddProjectHandlers();
    InstallBackupAndMerge();

    FNeedSaveAfterUpgrade = false;
    FDockRibbon = std::make_unique<TCaShellDockRibbon>(rbnMain);
    FDockHost = std::make_unique<TCaMainDockHost>(this);
    FDockController = std::make_unique<TCaDockController>();
    FDockController->OnAfterFormDocked = [](QWidget* AForm) {
        // A docked form that is no observer gives a null cast and is left alone; an observer is
        // updated only if it asks for a refresh.
        if (auto* observer = dynamic_cast<ICaFrmObserver*>(AForm))
            if (observer->NeedRefresh())
                observer->UpdateFrm();
    };
    InstallServiceHooks();
}

TfrmMain::~TfrmMain()
{
    // These callbacks hold the window's address outside the window, so they are emptied before the
    // teardown can trigger them.
    SetDrawSettingMessageProc({});
    SetSubTotalProgressTarget(nullptr);
    ActionManager1->OnExecute = nullptr;
    ActionManager1->OnUpdate = nullptr;
    QCoreApplication::instance()->removeEventFilter(this);
    if (OnBeforeFormDestroy)
        OnBeforeFormDestroy();
    // The open project goes while its panels are still there to be detached.
    CloseProjectViews();
    FMainDocking.reset();
    FDockController.reset();
    if (FFormsCreated)
        if (auto* project = dynamic_cast<TCaProject*>(GetDocProject()))
            project->FreeObservers();
    FreeDockForms();
    // The panels go before the services they use.
    FImageView = nullptr;
    // The docks report their hiding while the window closes, after this part of it is gone.
    const auto docks = findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QDockWidget* dock : docks) {
        disconnect(dock, nullptr, this, nullptr);
        delete dock->widget();
    }
    // takeCentralWidget hands over ownership, so the widget must be deleted here; this way it goes
    // before FreeAppGlobals and not with the QMainWindow base, which is destroyed after it.
    delete takeCentralWidget();
    FreeAppGlobals();
}

void TfrmMain::AssignShortcuts()
{
    // The keys work wherever the focus is in the window or its floating docks; a modal window
    // blocks them, and an edit box keeps its own Ctrl+Z. The fit key is the drawing settings'.
    const TShortKey* keys = TCaDrawSetting::GetInstance().GetShortKey();
    // A code without a key sequence gives an empty list, not a list holding an empty sequence, so
    // the fixed keys joined to it move up: without a configured zoom-in key, actPicZoomIn gets
    // just Ctrl+= and Ctrl++.
    const auto configured = [](quint16 ACode) {
        const QKeySequence keys = platform::KeySequenceOf(ACode);
        return keys.isEmpty() ? QList<QKeySequence>() : QList<QKeySequence>{keys};
    };
    const struct {
        const char* Name;
        QList<QKeySequence> Keys;
    } rows[] = {
        {"actUndo", {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
        {"actRedo", {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
        {"actProjectSave", {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {"actPicZoomIn",
         configured(keys->GetZoomIn()) + QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)}},
        {"actPicZoomOut", configured(keys->GetZoomOut()) + QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Minus)}},
        {"actPicZoomtoFit", configured(keys->GetZoomToFit())},
    };
    for (const auto& row : rows)
        if (QAction* action = FindAction(QString::fromLatin1(row.Name))) {
            action->setShortcuts(row.Keys);
            action->setShortcutContext(Qt::ApplicationShortcut);
            // A shortcut works only while its action is attached to a widget, so the window itself
            // takes the action, whatever the ribbon shows.
            addAction(action);
        }
}

void TfrmMain::InstallServiceHooks()
{
    InstallCalcUserFunctions(*GlobalCalcObj());
    // True gives the active window, which is null while no window of the program is active; false
    // gives this window.
    SetSubTotalProgressTarget([this](bool AActiveWindow) -> QObject* {
        return AActiveWindow ? static_cast<QObject*>(QApplication::activeWindow()) : this;
    });
    SetDrawSettingMessageProc([this](quint32 Msg, qintptr WParam, qintptr) { DrawSettingMessage(Msg, WParam); });
}

void TfrmMain::SetProgressPanel(int AKind, QObject* APanel)
{
    // The array holds six slots and slot 0 stays unused, so kind 5 passes and 6 fails the test;
    // the slots are QPointers and turn null when a panel is deleted.
    if (AKind >= 1 && AKind < int(FProgressPanels.size()))
        FProgressPanels[AKind] = APanel;
}

// True from WndProc ends the event; anything else must still reach QMainWindow, or its own layout
// and window handling would stop.
bool TfrmMain::event(QEvent* AEvent) { return WndProc(AEvent) || QMainWindow::event(AEvent); }
