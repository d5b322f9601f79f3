/*
 * Turns custom events sent to the main window into changes of its panels, ribbon and drawing page.
 * WndProc sorts the events: progress goes on to a registered panel, the others to a handler method
 * with the two numbers carried by the event. UpdateComponentTools mirrors actions of the
 * component-set panel as ribbon buttons and keeps the last set's id in FLastCompSet, so it can
 * tell a new set from a repeated message. The actions reach it through callbacks set in
 * WireComponentTools; until they are set, the action list is empty and the tools tab is hidden.
 */
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Shell/unCaActionManager.h"
#include "Shell/unCaRibbon.h"
#include "Shell/unCaShellImageView.h"
#include "Shell/unCaWindowMessages.h"
#include "Shell/unMainForm.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include "Forms/library_forms/unFrmLibraryPanels.h"
#include <QAction>

// True means the event was dealt with here; false leaves it to the caller.
bool TfrmMain::WndProc(QEvent* AEvent)
{
    const QEvent::Type type = AEvent->type();
    if (type == PanelProgressEventType)
        return RelayPanelProgress(AEvent, [this](int AKind) -> QObject* {
            // Kind 0 and kinds beyond the table give a null target. With a table of 4 entries,
            // kinds 1 to 3 find a panel.
            return AKind >= 1 && AKind < int(FProgressPanels.size()) ? FProgressPanels[AKind].data() : nullptr;
        });
    if (type != WM_ShowCompParamSetting && type != WM_HideCompParamSetting && type != WM_UpdateCompTools &&
        type != WM_HideCompTools && type != WM_DrawSetting)
        return false;
    // An event of a listed type but another class still counts as handled, with both numbers 0.
    // For WM_UpdateCompTools that 0 is the activating value.
    auto* message = dynamic_cast<TCaWindowMessageEvent*>(AEvent);
    const int wParam = message ? message->WParam : 0;
    const int lParam = message ? message->LParam : 0;
    if (type == WM_ShowCompParamSetting)
        WMShowCompParamSetting(wParam, lParam);
    else if (type == WM_HideCompParamSetting) {
        if (FrmCompParamSetting)
            FrmCompParamSetting->hide();
    } else if (type == WM_UpdateCompTools) {
        // The panel's actions are brought up to date first, because UpdateComponentTools copies
        // their visibility.
        if (OnUpdateComponentSetActions)
            OnUpdateComponentSetActions();
        UpdateComponentTools(lParam);
    } else if (type == WM_HideCompTools)
        rbnMain->SetTabVisible(CompToolsTab(), false);
    else
        DrawSettingMessage(quint32(WM_DrawSetting), wParam);
    return true;
}

void TfrmMain::WMShowCompParamSetting(int WParam, int LParam)
{
    QWidget* form = FrmCompParamSetting;
    if (!form)
        return;
    auto* panel = dynamic_cast<TfrmCompParamSetting*>(form);
    const auto initData = [this, LParam] {
        if (OnInitCompParamData)
            OnInitCompParamData(LParam);
    };
    // A panel parked at a screen edge comes out for the new component.
    const auto comeOut = [panel] {
        panel->tmrAnimate.stop();
        panel->ShowFromScreenEdge();
    };
    if (form->isVisible()) {
        // WParam matters only while the window is visible: 1 brings it forward and reloads it,
        // other values leave it alone. A hidden window is shown whatever the value.
        if (WParam != 1)
            return;
        if (panel && panel->tmrAnimate.isActive())
            comeOut();
        else
            form->raise();
        initData();
        return;
    }
    initData();
    if (FCompParamShown) {
        if (panel)
            comeOut();
    } else {
        // Its top-left corner at the client's top right, in screen coordinates.
        const QRect client = centralWidget() ? centralWidget()->geometry() : rect();
        const int formClient = panel ? panel->ClientWidth() : form->width();
        // Done for the first showing only; later ones keep the window's place. A client 1200 wide
        // and a form 300 wide give x = 900 before mapping to the screen.
        form->move(mapToGlobal(QPoint(client.width() - formClient, 0)));
    }
    form->show();
    form->raise();
    FCompParamShown = true;
}

void TfrmMain::DrawSettingMessage(quint32 Msg, qintptr WParam)
{
    if (Msg != quint32(WM_DrawSetting) || !FImageView)
        return;
    TCaImageProxy* proxy = FImageView->GetCaImageProxy();
    TCaDrawSetting* settings = TCaImageMediator::GetInstance().GetDrawSetting();
    if (!proxy || !settings || !settings->GetGraphicsSetting())
        return;
    if (WParam == dsmBlackWhiteMode)
        proxy->SetBlackWhiteMode(settings->GetGraphicsSetting()->GetBlackWhiteMode());
    else if (WParam == dsmWhiteBackground)
        proxy->SetWhiteBackground(settings->GetGraphicsSetting()->GetWhiteBackground());
}

void TfrmMain::UpdateComponentTools(int AValue)
{
    // 0, 1 and -1 refresh the buttons even for the same set; other values do so only when the set
    // has changed. Switching to the tab needs both 0 and a changed set.
    const bool activate = AValue == 0;
    const bool always = AValue == -1 || AValue == 0 || AValue == 1;
    const int toolsTab = CompToolsTab();
    const auto hideTools = [this, toolsTab] {
        // Leave the tab before hiding it, so the ribbon does not stay on a page that is gone.
        if (rbnMain->ActiveTab() == toolsTab)
            rbnMain->SetActiveTab(rbnMain->TabIndexOf(QStringLiteral("首页")));
        rbnMain->SetTabVisible(toolsTab, false);
    };
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    TCaComponentSet* set = dynamic_cast<TCaProject*>(GetDocProject()) ? mediator.GetCurCaComponetSet() : nullptr;
    TCaBluePrint* page = set ? mediator.GetCurBluePrint() : nullptr;
    if (!page || page->GetLayout() != QStringLiteral("模型")) {
        hideTools();
        return;
    }
    const QString setId = set->GetIDPath();
    const bool changed = setId != FLastCompSet;
    if (!changed && !always)
        return;
    FLastCompSet = setId;

    bool anyTool = false;
    bool ductMarker = false;
    const QList<QAction*> sources = OnGetComponentSetActions ? OnGetComponentSetActions() : QList<QAction*>();
    for (QAction* source : sources) {
        // An action without data converts to 0 and is passed over.
        if (source->data().toInt() != 999)
            continue;
        // The caption is the key between source and mirror: a button found by it is reused,
        // otherwise a new one is added.
        QToolButton* mirror = FCompToolBarItem->FindItemByCaption(source->text());
        auto* mirrorButton = qobject_cast<TCaRibbonButton*>(mirror);
        if (!source->isVisible()) {
            if (mirrorButton)
                mirrorButton->Action()->setVisible(false);
            continue;
        }
        rbnMain->SetTabVisible(toolsTab, true);
        if (mirrorButton)
            mirrorButton->Action()->setVisible(true);
        else {
            const QString handlerName = source->objectName() + QStringLiteral("Execute");
            QAction* action = ActionManager1->AddAction(source->objectName(), source->text(), QString(), handlerName);
            action->setIcon(source->icon());
            // The handler stays registered with the action manager, so it holds a guarded pointer:
            // once the source action is destroyed, a click does nothing.
            QPointer<QAction> target = source;
            ActionManager1->SetHandler(handlerName, [target] {
                if (target)
                    target->trigger();
            });
            FCompToolBarItem->AddItem(action);
        }
        anyTool = true;
        // The doubled ampersand is how an action's text writes a literal one, so the raw text is
        // compared with both.
        if (source->text() == QStringLiteral("风管&&标识识别"))
            ductMarker = true;
    }

    QAction* pipeYC = FindAction(QStringLiteral("actPipeYC"));
    QAction* lineYC = FindAction(QStringLiteral("actLineYC"));
    pipeYC->setVisible(ductMarker);
    lineYC->setVisible(!ductMarker && set->GetDigitizerType() == tdtLines);
    TCaRibbonGroup* operations = rbnMain->FindGroup(QStringLiteral(" 构件操作"), toolsTab);
    operations->setVisible(pipeYC->isVisible() || lineYC->isVisible());

    if (!anyTool) {
        hideTools();
        return;
    }
    if (changed) {
        FCompToolBarItem->show();
        // isHidden reports an explicit hide, while isVisible would also be false for widgets on a
        // tab that is not showing.
        rbnMain->SetTabVisible(toolsTab, !FCompToolBarItem->isHidden() || !operations->isHidden());
        if (activate)
            rbnMain->SetActiveTab(toolsTab);
    }
}

void TfrmMain::WireComponentTools()
{
    // The panel pointer is taken once, here, so the panel has to exist before this call. If it is
    // destroyed later, the callbacks give an empty list or do nothing.
    QPointer<TfrmComponentSet> panel = FComponentSetFormObj;
    OnGetComponentSetActions = [panel] { return panel ? panel->actions() : QList<QAction*>(); };
    OnUpdateComponentSetActions = [panel] {
        if (panel)
            panel->UpdateActions();
    };
}
