// The view's answers to the controller's events: what keeps the quantities right while the
// user draws (stop rules, duplicates, vertical pipes, wiring-situation marks, forced placement
// of hosted components, resuming after the page scale was set) and the panes kept current.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "Drawing/controller/unCaForceDisposeParasitCompCommand.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaShapeKinds.h"
#include "Drawing/view/fmImage.h"
#include <set>

// Each event holds one handler, so hooking replaces what was set before. The handlers capture this
// form, which makes UnhookMediator necessary before the form goes away.
void TfrmImage::HookMediator()
{
    TCaImageMediator& m = CaImageMediator();
    m.OnOpFuncChange = [this](TOpFunc AOld, TOpFunc ANew) { OpFuncChange(AOld, ANew); };
    m.OnAfterEnterDrawingEvent = [this](TOpFunc AFunc) { AfterEnterDrawing(AFunc); };
    m.OnAfterStopDrawingEvent = [this](TOpFunc AFunc) { AfterStopDrawing(AFunc); };
    m.OnShapeChange = [this](TObject*) { UpdateAllRelativeForm(); };
    // The verdict of VerifyEntryPoint goes back to the mediator through the reference bCanAdded.
    m.OnBeforeAddPoint = [this](TCaBaseShape* AShape, double P1X, double P1Y, int X, int Y, TGPointF& AMousePoint,
                                bool& bCanAdded) { bCanAdded = VerifyEntryPoint(AShape, P1X, P1Y, X, Y, AMousePoint); };
    m.OnAfterAddPoint = [this](TObject* Sender, bool bAdd) { AfterAddPoint(Sender, bAdd); };
    // A selection event with mode smNone leaves the panes as they are.
    m.OnAfterSelectShape = [this](TCaBaseShape*, TSelectMode AMode) {
        if (AMode != smNone)
            UpdateAllRelativeForm();
    };
    m.OnAfterRemoveShapeEvent = [this] { AfterRemoveShape(); };
    m.OnQueryBluePrintScaleSetted = [this] { return QueryBluePrintScale(); };
    m.OnAfterBluePrintScaleSetted = [this] { AfterBluePrintScaleSetted(); };
}

// Must clear every event set in HookMediator; one left behind would call into a destroyed form.
void TfrmImage::UnhookMediator()
{
    TCaImageMediator& m = CaImageMediator();
    m.OnOpFuncChange = {};
    m.OnAfterEnterDrawingEvent = {};
    m.OnAfterStopDrawingEvent = {};
    m.OnShapeChange = {};
    m.OnBeforeAddPoint = {};
    m.OnAfterAddPoint = {};
    m.OnAfterSelectShape = {};
    m.OnAfterRemoveShapeEvent = {};
    m.OnQueryBluePrintScaleSetted = {};
    m.OnAfterBluePrintScaleSetted = {};
}

void TfrmImage::OpFuncChange(TOpFunc AOldFunc, TOpFunc ANewFunc)
{
    if (AOldFunc == ANewFunc)
        return;
    // Stopping changes the operation once more; that inner change must not stop again.
    if (!FInOpFuncChange) {
        FInOpFuncChange = true;
        // The flag has to be cleared on an exception too. If it stayed set, no later change of
        // operation would stop the drawing it leaves.
        try {
            switch (AOldFunc) {
            case opDraw: StopDrawing(false); break;
            case opNewComponent:
                // Going on from opNewComponent to opDraw or opNoteShape continues the component
                // just begun, so it must not be stopped; any other change abandons it.
                if (ANewFunc != opDraw && ANewFunc != opNoteShape)
                    StopDrawing(false);
                break;
            case opShadowShape:
            case opDisposeAreaNum: CaImageMediator().ClearShadowMasterShape(); break;
            default: break;
            }
        } catch (...) {
            FInOpFuncChange = false;
            throw;
        }
        FInOpFuncChange = false;
    }
    static const std::set<TOpFunc> crossHair{opNone,       opDraw,      opDragPoint, opDragObject, opMouseZoom,
                                             opLevel,      opCrop,      opNewSection, opSubtractSection,
                                             opDigitizer,  opNote,      opNewComponent, opDisposeAreaNum,
                                             opNoteShape};
    // Only the listed operations set the cross hairs; for the others the cursor is left as it is.
    if (crossHair.count(ANewFunc))
        SetImageCursor(crCrossHairs);
}

// Notes how many points the shape has when drawing begins: 0 for a new one, 4 when a shape with
// four points is continued, so the first added point has index 4. AfterStopDrawing sets the value
// back to 0.
void TfrmImage::AfterEnterDrawing(TOpFunc)
{
    TCaImageMediator& m = CaImageMediator();
    auto* shape = dynamic_cast<TCaDigitizerShape*>(m.GetCurBaseShape());
    m.SetStartPointIndex(shape && shape->GetPointList() ? shape->GetPointList()->Count() : 0);
}

void TfrmImage::AfterStopDrawing(TOpFunc ACurFunc)
{
    TCaImageMediator& m = CaImageMediator();
    if (!FPauseDrawing && !FShowAssistFrm)
        m.NotifyAssitantFrm(false);
    // Works on the current shape, so it has to run before the duplicate question, which may delete
    // that shape.
    if (ACurFunc == opDraw)
        CreateVerticalPipesOfRun(m.GetCurBaseShape());
    bool stayed = true;
    // The user is asked only when the operation was a drawing one and the shape is a duplicate.
    // Any answer but yes deletes the shape.
    if (m.IsOpFuncInDrawing(ACurFunc) && IsCurrentShapeDuplicate() &&
        MessageDlg(QStringLiteral("该处已存在相同构件，是否重复绘制？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) !=
            mrYes) {
        m.DeleteInDrawingBaseShape();
        stayed = false;
    }
    if (ACurFunc == opDraw) {
        // A deleted shape has no loops left to adjust.
        if (stayed)
            m.ModifyPointLoopByLine(m.GetCurBaseShape(), nullptr);
        CreateLineVerticalPipes();
    }
    m.SetStartPointIndex(0);
}

void TfrmImage::CreateVerticalPipesOfRun(TCaBaseShape* AShape)
{
    TCaImageMediator& m = CaImageMediator();
    TCaComponent* comp = m.GetCaComponent(AShape);
    // Needs both a suitable line and the user's setting for automatic vertical pipes.
    if (m.LineCanCreateVerticalPipe(comp, AShape) && AutoCreateVerticalPipe()) {
        m.CreateAllVerticalPipe(AShape, GetDefaultPipe());
        UpdateAllRelativeForm();
    }
    if (!comp || comp->GetDigitizerType() != tdtLines)
        return;
    const QString subClass = comp->GetCompSubClass();
    // The sub class is searched for a part of its name, so every kind of 线槽 or 桥架 matches.
    const bool wired = comp->GetName() == QStringLiteral("虚拟管道") || subClass.contains(QStringLiteral("线槽")) ||
                       subClass.contains(QStringLiteral("桥架"));
    auto* shape = dynamic_cast<TCaDigitizerShape*>(AShape);
    // The excluded 低压封闭式插接母线槽 also contains 线槽 and would otherwise match. The test for an existing
    // exponent shape prevents a second one when the run is continued.
    if (wired && shape && !shape->GetExponentShape() && subClass != QStringLiteral("低压封闭式插接母线槽"))
        m.NewExponentShape(shape);
}

void TfrmImage::CreateLineVerticalPipes()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBaseShape* shape = m.GetCurBaseShape();
    // The current shape may be the wiring mark instead of the line itself; the page's last
    // operated shape is then used.
    if (shape && shape->GetName() == QStringLiteral("配线状况"))
        shape = m.GetCurBluePrint() ? m.GetCurBluePrint()->GetLastOperationShape() : nullptr;
    TCaComponent* comp = m.GetCaComponent(shape);
    if (m.LineCanCreateLineVerticalPipe(comp, shape)) {
        m.CreateAllLineVerticalPipe(shape, m.GetComponentSet(shape));
        UpdateAllRelativeForm();
    }
}

void TfrmImage::AfterAddPoint(TObject* Sender, bool bAdd)
{
    TCaImageMediator& m = CaImageMediator();
    // Pausing ends the shape, which may take it and its component away: judge it first.
    const bool region = dynamic_cast<TCaRegionShape*>(Sender) != nullptr;
    if (auto* shape = dynamic_cast<TCaDigitizerShape*>(Sender)) {
        ICaComponent* comp = shape->GetOwnerComponentIntf();
        QString question;
        // A parasitic component needs a host. When no point was added, none was found under the
        // mouse, and the user is asked whether to place it anyway.
        if (comp && comp->GetIsParasitic() && !bAdd) {
            // The name is copied into the question now, before pausing can remove the shape.
            const QString name = shape->GetDigitizerName();
            question = QStringLiteral("当前鼠标位置找不到【") + name + QStringLiteral("】的宿主，") +
                       QStringLiteral("\n\r") + QStringLiteral("强制布置后，【") + name +
                       QStringLiteral("】的规格将无法自动获取宿主的规格。") + QStringLiteral("\n\r") +
                       QStringLiteral("是否强制布置？");
        }
        if (!question.isEmpty() || cashapekinds::IsPointShape(shape)) {
            TCaBluePrint* page = m.GetCurBluePrint();
            PauseDrawing();
            // After the pause the shape pointer is only compared with the page's list, not
            // followed. If it is no longer there, its component is taken as gone too.
            if (!page || page->GetDigitizerShapeList()->IndexOf(shape) < 0)
                comp = nullptr;
        }
        if (question.isEmpty()) {
            if (comp)
                comp->UpdateCompRegionShapeList();
        } else if (MessageDlg(question, mtConfirmation, MsgDlgButtons({mbYes, mbNo})) == mrYes) {
            // Forced placement ends the normal drawing first, then gives the force command the
            // current component set and replays the last left click, so the component lands where
            // the user had clicked.
            StopDrawing(false);
            TCaComponentSet* set = m.GetCurCaComponetSet();
            m.SetForceDisposeParasiticCompCommand();
            if (auto* command = dynamic_cast<TCaForceDisposeParasitCompCommand*>(m.GetCommand())) {
                command->SetComponentSet(set);
                command->MouseDown(mbLeft, 0, 0, 0, FLMouseDownPoint);
            }
        }
    }
    // Uses the answer taken at the start, since Sender may no longer exist here.
    if (region)
        m.UpdateAllCompRegionShapeIDPathList();
    if (bAdd)
        UpdateAllRelativeForm();
}

void TfrmImage::AfterBluePrintScaleSetted()
{
    TCaImageMediator& m = CaImageMediator();
    if (m.GetOpFunc() != opDraw)
        return;
    // Resumes what setting the scale had interrupted: the last component type if there is one,
    // otherwise an axis, unless the current shape is a dimension ruler.
    if (m.GetLastComponentType() != tdtNone)
        CreateDigitizerComponent(m.GetLastComponentType());
    else if (!m.IsShapeDimensionRuler(m.GetCurBaseShape()))
        CreateAxis();
}

void TfrmImage::AfterRemoveShape()
{
    // While updates are held back, a removal does not refresh the panes.
    if (FRetardUpdate)
        return;
    for (ICaFrmObserver* pane : {FPageForm, FComponentSetForm})
        if (pane)
            pane->UpdateFrm();
}
