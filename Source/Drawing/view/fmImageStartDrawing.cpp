// Starting drawing operations: a new component of the current set, a new digitizer through
// the wizard, pausing a drawing, a shape begun on another page, and the enabling predicates.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unCaImageMainFormIntf.h"
#include "Forms/component_forms/unFrmDrawingDialogs.h"
#include <QCoreApplication>

namespace {

// The page that holds the shape through its shape list; none for a loose shape.
TCaBluePrint* PageOf(TCaBaseShape* AShape)
{
    // The way up has two steps, from the shape to its list and from the list to the page. A null
    // at any step ends in null, because dynamic_cast passes null through.
    TObject* list = AShape ? AShape->GetOwner() : nullptr;
    auto* item = dynamic_cast<TCaBaseItem*>(list);
    return item ? dynamic_cast<TCaBluePrint*>(item->GetOwner()) : nullptr;
}

// Message 1128 with both parameters 0.
class TComponentSetChangedEvent : public QEvent {
public:
    // The message number serves directly as the event type; 1128 lies in the range Qt leaves to
    // applications, which starts at 1000.
    TComponentSetChangedEvent() : QEvent(QEvent::Type(WM_ImageBluePrintLoaded)) { }
    qintptr WParam = 0;
    qintptr LParam = 0;
};

// A null shape, or one that is not a digitizer shape, counts as not slanted.
bool IsSlantShape(TCaBaseShape* AShape)
{
    auto* digitizer = dynamic_cast<TCaDigitizerShape*>(AShape);
    ICaComponent* comp = digitizer ? digitizer->GetOwnerComponentIntf() : nullptr;
    return comp && comp->GetIsSlantComp();
}

} // namespace

bool TfrmImage::CreateNewComponent(bool ReInit)
{
    TCaImageMediator& m = CaImageMediator();
    // The flag is true only while this method runs. The guard below clears it on every way out,
    // including the early return for a missing parameter.
    FShowAssistFrm = true;
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{FShowAssistFrm};
    if (m.GetOperationState() == opsDoing)
        StopDrawing(false);
    FCaImageCADOper->StopPicking();
    // A slanted set needs the installation height in its template, so this is checked before
    // anything new is started. Without it the user gets a message and the method returns false.
    if (TCaComponentSet* set = m.GetCurCaComponetSet(); set && set->GetDirection() == cdSlant) {
        auto* temp = dynamic_cast<TCaTemplateComponent*>(set->GetTemplateComponentByDirect(cdSlant));
        if (temp && temp->GetParamList()->IndexOfCode(QStringLiteral("安装高度")) < 0) {
            MessageDlg(QStringLiteral("模板缺少[安装高度]，不能画倾斜构件！"), mtInformation, MsgDlgButtons({mbOK}));
            StopDrawing(false);
            return false;
        }
    }
    const bool started = m.StartNewComponent();
    if (started) {
        if (OnAfterStartNewComponent)
            OnAfterStartNewComponent();
        // ReInit affects only this notification. PauseDrawing passes false because it goes on with
        // the same set.
        if (ReInit)
            m.NotifyAssitantFrm(true);
        SetCurrentActiveForm(this);
        FocusImage();
    }
    return started;
}

void TfrmImage::PauseDrawing()
{
    TCaImageMediator& m = CaImageMediator();
    // The flag covers both the stop and the restart, so code called in between can tell a pause
    // from a final stop.
    FPauseDrawing = true;
    StopDrawing(false);
    // The current shape is read after StopDrawing, because stopping may change it.
    TCaBaseShape* shape = m.GetCurBaseShape();
    if (m.IsShapeDimensionRuler(shape)) {
        // A ruler with only its first point placed loses that point, so the next click begins it
        // afresh. The states are then set by hand, as no component has to be started for a ruler.
        if (auto* drawing = dynamic_cast<TCaDrawingShape*>(shape); drawing && drawing->GetPointList()->Count() == 1)
            drawing->DeletePoint(0);
        m.SetOpFunc(opDraw);
        m.SetOperationState(opsPrepare);
    } else {
        // For other shapes a pause means ending the current one and getting ready for a new
        // component of the same set.
        CreateNewComponent(false);
    }
    FPauseDrawing = false;
    RefreshView();
}

bool TfrmImage::CreateDigitizerComponent(TDigitizerType AComponentType)
{
    TCaImageMediator& m = CaImageMediator();
    TCaBluePrint* page = m.GetCurBluePrint();
    // The scale is checked before the wizard opens, so a page that fails the check costs the user
    // no input.
    if (!m.GetDataObj() || !page || !m.BluePrintIsScaleSetted(page, opDraw, nullptr, AComponentType))
        return false;
    StopDrawing(false);
    auto wizard = std::make_unique<TfrmNewDigitizerWizard>(this);
    wizard->InitData(AComponentType);
    // The earlier drawing has already been stopped at this point, and cancelling the wizard does
    // not resume it.
    if (wizard->exec() != QDialog::Accepted || !wizard->GetComponentSet())
        return false;
    if (!m.NewDigitizerComponentSet(m.GetDataObj(), page, wizard->GetComponentSet(), AComponentType))
        return false;
    // The panels are refreshed and the message is sent even if starting fails, because the new set
    // has been registered by then.
    const bool started = CreateNewComponent(true);
    ActivateAndRefreshPanes();
    // Both parameters 0: the component-set panel's actions follow the new current set.
    if (FMainForm && FMainForm->GetMessageTarget()) {
        // sendEvent delivers before it returns and does not take ownership, so the event can live
        // on the stack.
        TComponentSetChangedEvent changed;
        QCoreApplication::sendEvent(FMainForm->GetMessageTarget(), &changed);
    }
    return started;
}

// True means that the caller can go on drawing on the current page: there is no shape, the shape
// is loose or already here, or a replacement was started. False means that there is no page, its
// scale is not set, or the replacement could not be started.
bool TfrmImage::MoveShapeToCurrentPage(TCaBaseShape* AShape)
{
    TCaImageMediator& m = CaImageMediator();
    if (!AShape)
        return true;
    TCaBluePrint* current = m.GetCurBluePrint();
    if (!current)
        return false;
    TCaBluePrint* home = PageOf(AShape);
    if (!home || home == current)
        return true;
    // The shape is taken off its old page and the current shape is cleared, so the controller does
    // not keep pointing to a removed shape.
    if (!m.BluePrintIsScaleSetted(current, opNone, nullptr, tdtNone)) {
        home->RemoveShape(AShape);
        m.SetCurBaseShape(nullptr);
        return false;
    }
    if (m.IsAssistantShape(AShape)) {
        // A ruler begun elsewhere starts again on this page.
        home->RemoveShape(AShape);
        m.SetCurBaseShape(nullptr);
        return m.NewDimension(current);
    }
    // The added or subtracted nature of the section is carried over. The old shape is removed only
    // after NewSection succeeds, so a failure leaves it on its page.
    const bool added = AShape->GetIsAdded();
    if (!m.NewSection(added))
        return false;
    home->RemoveShape(AShape);
    return true;
}

// --- Enabling predicates ---------------------------------------------------------------------

bool TfrmImage::CanStartDraw()
{
    // Starting needs an idle controller: no drawing, no operation and no metafile pickup. Sets of
    // note type and crossing pipes are excluded.
    TCaImageMediator& m = CaImageMediator();
    TCaComponentSet* set = m.GetCurCaComponetSet();
    return m.GetDataObj() && set && set->GetDigitizerType() != tdtNote && !m.GetInDrawing() &&
           m.GetOperationState() == opsNone && m.GetPickupMetafileState() == pmNone && !set->GetIsCrossingPipe();
}

bool TfrmImage::CanPauseDraw()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBaseShape* shape = m.GetCurBaseShape();
    // Only an operation in progress can be paused, not one merely prepared. Dimensions and slanted
    // shapes are excluded here, although PauseDrawing itself has a branch for rulers.
    return m.GetDataObj() && m.GetCurCaComponetSet() && m.GetInDrawing() && m.GetOperationState() == opsDoing &&
           !m.InDrawingDisposeArea() && !m.IsShapeDimension(shape) && !IsSlantShape(shape);
}

bool TfrmImage::CanPauseRegionShape()
{
    TCaImageMediator& m = CaImageMediator();
    // This asks for neither a current set nor the in-drawing state; the region operation itself is
    // the condition.
    return m.GetDataObj() && m.GetOperationState() == opsDoing && !m.InDrawingDisposeArea() &&
           m.GetOpFunc() == opDrawRegionShape;
}

bool TfrmImage::CanContinueDraw()
{
    TCaImageMediator& m = CaImageMediator();
    TCaComponentSet* set = m.GetCurCaComponetSet();
    TCaBaseShape* shape = m.GetCurBaseShape();
    // Continuing is the counterpart of pausing: it needs a current shape while nothing is being
    // drawn. Points, notes, shadows, dimensions and slanted shapes do not qualify.
    return m.GetDataObj() && set && !m.GetInDrawing() && shape && m.GetOperationState() == opsNone &&
           !m.IsShapeDimension(shape) && !m.IsShapeNote(shape) && !m.IsShadowShape(shape) &&
           m.AllowPicDigitizer(shape) && !set->GetIsCrossingPipe() && !m.IsShapePoint(shape) && !IsSlantShape(shape);
}

bool TfrmImage::CanStopDraw()
{
    TCaImageMediator& m = CaImageMediator();
    // Unlike a pause, a stop is also possible in the prepared state, and for a new component in
    // whatever state it is.
    const TOperationState st = m.GetOperationState();
    return m.GetDataObj() && m.GetCurCaComponetSet() && m.GetInDrawing() &&
           (st == opsPrepare || st == opsDoing || m.GetOpFunc() == opNewComponent) &&
           !m.IsShapeDimension(m.GetCurBaseShape());
}
