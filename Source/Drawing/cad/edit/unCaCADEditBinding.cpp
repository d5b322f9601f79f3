/*
 * Connects CAD edit commands to the view, controller, proxy and recognition object by setting
 * pointers and handlers on each command and on its edit operator. BindCADEditCommand does the work
 * for one command; BindCADEditCommands repeats it over the pages of a project, and
 * TCaCADEditHost::PrepareCommand applies it to a single command through the controller's current
 * proxy. The handlers capture plain pointers and own nothing, so the view, controller and proxy
 * must outlive their use, or the command must be bound again.
 */
#include "Drawing/cad/edit/unCaCADEditBinding.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/cad/unCaCADEditBaseCommand.h"
#include "Drawing/cad/unCaCADEntityEditOper.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaImageMediator.h"

void BindCADEditCommand(TCaCADEditBaseCommand* ACommand, IImageForm* AImageForm, TCaImageMediator* AMediator,
                        TCaImageProxy* AProxy, TCaImageCADOper* ACADOper)
{
    if (!ACommand)
        return;
    ACommand->SetIFrmImage(AImageForm);
    ACommand->SetImageMediator(AMediator);
    ACommand->SetImageProxy(AProxy);
    if (ACADOper)
        ACADOper->HookCommand(ACommand);
    TCaBluePrint* page = AMediator ? AMediator->GetCurBluePrint() : nullptr;
    // Without a current page both scales fall back to 1.0, which leaves lengths unscaled.
    ACommand->SetPageScales(page ? page->GetHorizontalScale() : 1.0, page ? page->GetVerticalScale() : 1.0);
    if (AProxy)
        ACommand->ResetImage(AProxy->GetCaBaseImage());
    ACommand->OnClearSnapPoint = [AMediator] {
        if (AMediator)
            AMediator->ClearSnapPoint();
    };
    // Without a view the origin is (0, 0).
    ACommand->OnGetImageOrigin = [AImageForm] {
        int left = 0, top = 0;
        if (AImageForm)
            AImageForm->GetImageOffset(left, top);
        return QPoint(left, top);
    };

    TCaCADEntityEditOper* oper = ACommand->CADEditOper();
    // The handlers below use AProxy without a check, so they are installed only when there is one.
    // The early return keeps a null proxy from being captured.
    if (!AProxy) {
        oper->OnGetProxyCadImage = nullptr;
        oper->OnUnLoadViewData = nullptr;
        oper->OnRepaintImage = nullptr;
        ACommand->OnGetProxyScale = nullptr;
        ACommand->OnSnapPoint = nullptr;
        return;
    }
    ACommand->OnGetProxyScale = [AProxy] { return AProxy->GetScale(); };
    ACommand->OnSnapPoint = [AProxy, AMediator](double X, double Y, double ARadius, double& NewX, double& NewY,
                                                QString& AKind) {
        // When the proxy finds no snap point, AKind is not replaced and the caller gets false.
        if (!AProxy->SnapPoint(X, Y, ARadius, NewX, NewY, AKind, true))
            return false;
        // The page snaps onto the drawing's own entities.
        TCaBluePrint* page = AMediator ? AMediator->GetCurBluePrint() : nullptr;
        // Only the kind is replaced here; NewX and NewY stay as the proxy set them.
        if (page && page->GetSpecialSnapPoint())
            AKind = QStringLiteral("TCaSnapDrawingCad");
        return true;
    };
    // Gives null when the proxy's image is not a CAD image, so users of this handler must allow
    // for that.
    oper->OnGetProxyCadImage = [AProxy] { return dynamic_cast<TCaCadImage*>(AProxy->GetCaBaseImage()); };
    oper->OnLoadCurBluePrint = [AProxy, AMediator] {
        if (AMediator && AMediator->GetCurBluePrint())
            AProxy->Load(AMediator->GetCurBluePrint());
    };
    // Coordinates are narrowed to float for the proxy and come back as view pixels in a QPoint.
    oper->OnBluePrintPointToMouse = [AProxy](double X, double Y) {
        return QPoint(AProxy->BluePrintPointToMouseX(float(X)), AProxy->BluePrintPointToMouseY(float(Y)));
    };
    // --- picking after a start ---
    // A started command picks from the next render: the view's kept rendering goes and the
    // view repaints, so that the drawing is rendered again with the selection on.
    oper->OnUnLoadViewData = [AProxy] {
        if (TCaBaseImageLoad* load = AProxy->GetCaBaseImageLoad())
            load->UnLoadViewData();
    };
    oper->OnRepaintImage = [AImageForm] {
        if (AImageForm)
            AImageForm->RefreshImage(false);
    };
    // --- end of picking after a start ---
}

void BindCADEditCommands(TCaProject* AProject, IImageForm* AImageForm, TCaImageMediator* AMediator,
                         TCaImageProxy* AProxy, TCaImageCADOper* ACADOper)
{
    auto* pages = AProject ? dynamic_cast<TCaBluePrintList*>(AProject->GetBluePrintList()) : nullptr;
    if (!pages)
        return;
    // A page that fails the cast, or has no command list, is passed over and the loop goes on to
    // the next one.
    for (int i = 0; i < pages->Count(); ++i) {
        auto* page = dynamic_cast<TCaBluePrint*>(pages->GetItem(i));
        TCaCADCommandList* list = page ? page->GetBackupCADCommandList() : nullptr;
        for (int j = 0; list && j < list->Count(); ++j)
            BindCADEditCommand(list->Command(j), AImageForm, AMediator, AProxy, ACADOper);
    }
}

bool TCaCADEditHost::IsProxyLoaded()
{
    TCaImageProxy* proxy = FMediator ? FMediator->GetImageProxy() : nullptr;
    return proxy && proxy->GetIsLoaded();
}

// The pickup state is reset for whatever command is passed, but only a CAD edit command is bound.
// Without a controller neither happens.
void TCaCADEditHost::PrepareCommand(TCaBaseCommand* ACommand)
{
    if (!FMediator)
        return;
    FMediator->SetPickupMetafileState(pmNone);
    if (auto* edit = dynamic_cast<TCaCADEditBaseCommand*>(ACommand))
        BindCADEditCommand(edit, FImageForm, FMediator, FMediator->GetImageProxy(), FCADOper);
}

TCaBaseCommand* TCaCADEditHost::AddToCurrentBluePrint(std::unique_ptr<TCaBaseCommand> ACommand)
{
    // Ownership is taken in either case. If there is no page or the command is not a CAD edit, it
    // is destroyed on return and the caller gets null, so a raw pointer kept from before the call
    // must not be used.
    TCaBluePrint* page = FMediator ? FMediator->GetCurBluePrint() : nullptr;
    if (!page || !dynamic_cast<TCaCADEditBaseCommand*>(ACommand.get()))
        return nullptr;
    // The raw pointer is taken before release() empties ACommand. The page's list becomes the
    // owner; the result is only a borrowed pointer. The type check above makes the static_cast
    // valid.
    TCaBaseCommand* raw = ACommand.get();
    page->GetBackupCADCommandList()->Add(std::unique_ptr<TCaCADEditBaseCommand>(static_cast<TCaCADEditBaseCommand*>(ACommand.release())));
    return raw;
}

void TCaCADEditHost::SetCommand(TCaBaseCommand* ACommand)
{
    if (FMediator)
        FMediator->SetCommand(ACommand);
}

// False without a controller, as well as when the controller's own start returns false.
bool TCaCADEditHost::StartCommand() { return FMediator && FMediator->StartCommand(); }

void TCaCADEditHost::SetCADSnapOperationNone()
{
    if (FMediator)
        FMediator->SetCADSnapPoint(opNone);
}
