/*
 * Controls what the mouse does on the current page, either through a tool mode (FOpFunc with
 * FOperationState) or through a command object (FCommand). The two exclude each other: SetCommand
 * with a command resets the mode to opNone, and SetOpFunc clears the command, except a locate
 * command. Project, page, component and shape are looked up afresh on each query, and a missing
 * link gives null. Start methods end the running drawing, clear the selection where needed and set
 * the mode last; Stop methods return to opNone and, after a drag, complete the buffered undo step.
 */
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaImageMediatorCommandIntf.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/components/unCaSpreadCompView.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaNote.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "BusiModel/shapes/unCaShapeDimension.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "Drawing/cad/unCaCADEditBaseCommand.h"
#include "Drawing/cad/unCaCadDrawingIntf.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaBaseSelectAndCreateCommand.h"
#include "Drawing/controller/unCaDisposeSlantComponentCommand.h"
#include "Drawing/controller/unCaShapeKinds.h"
#include "Drawing/controller/unCaUndoCommand.h"

using namespace cashapekinds;

namespace {
// One key for the whole process, shared by all controllers; 0 means that no key is held.
quint16& HeldSnapKey()
{
    static quint16 key = 0;
    return key;
}

} // namespace

quint16 GetHeldSnapKey() { return HeldSnapKey(); }
void SetHeldSnapKey(quint16 AKey) { HeldSnapKey() = AKey; }

// The one instance built with true, so it alone answers the spread component hook; controllers
// made with the default constructor leave the hook untouched.
TCaImageMediator& TCaImageMediator::GetInstance()
{
    static TCaImageMediator instance(true);
    return instance;
}

TCaImageMediator::TCaImageMediator() : TCaImageMediator(false) {}

TCaImageMediator::TCaImageMediator(bool AProcessWide)
    : FInDrawingSet{opDraw, opNewSection, opSubtractSection, opDigitizer, opNewComponent, opDrawRegionShape, opNoteShape},
      FAnswersSpreadComp(AProcessWide)
{
    // Made first, the cache and the hook outlive this controller, whose end stops its command
    // and removes the hook.
    (void)TCaCommandList::GetInstance();
    if (FAnswersSpreadComp)
        // Components ask whether spread components are shown; the process's view answers.
        SetCanShowSpreadCompHook([this] { return FIImageForm && FIImageForm->GetCanShowSpreadComp(); });
}

TCaImageMediator::~TCaImageMediator()
{
    // The hook's lambda holds this, so it has to go before the object does. The command is stopped
    // next, while FIImageForm is still set, in case its Stop needs the window.
    if (FAnswersSpreadComp)
        SetCanShowSpreadCompHook(nullptr);
    SetCommand(nullptr);
    FIImageForm = nullptr;
}

// --- Access and queries ----------------------------------------------------------------------

TCaProject* TCaImageMediator::GetDataObj() const { return Supports<TCaProject>(GetDocProject()); }

// Null without a project, without a page list or without a current page. The page-based methods
// below treat that null as nothing to do.
TCaBluePrint* TCaImageMediator::GetCurBluePrint() const
{
    TCaProject* prj = GetDataObj();
    auto* pages = prj ? dynamic_cast<TCaBluePrintList*>(prj->GetBluePrintList()) : nullptr;
    return pages ? pages->GetCurrent() : nullptr;
}

TCaBluePrint* TCaImageMediator::GetLastBluePrint() const
{
    TCaProject* prj = GetDataObj();
    auto* pages = prj ? dynamic_cast<TCaBluePrintList*>(prj->GetBluePrintList()) : nullptr;
    return pages ? pages->GetLastView() : nullptr;
}

TCaBaseShape* TCaImageMediator::GetLastOperationShape() const
{
    TCaBluePrint* page = GetCurBluePrint();
    return page ? page->GetLastOperationShape() : nullptr;
}

TCaComponent* TCaImageMediator::GetCurCaComponet() const
{
    TCaProject* prj = GetDataObj();
    return prj && prj->GetCaComponentList() ? prj->GetCaComponentList()->GetCurrentCaComponent() : nullptr;
}

TCaComponentSet* TCaImageMediator::GetCurCaComponetSet() const
{
    TCaProject* prj = GetDataObj();
    auto* sets = prj ? dynamic_cast<TCaComponentSetList*>(prj->GetComponentSetList()) : nullptr;
    return sets ? sets->GetCurrentCompSet() : nullptr;
}

void TCaImageMediator::SetCurComponentSet(TCaComponentSet* ACaComponentSet)
{
    TCaProject* prj = GetDataObj();
    if (auto* sets = prj ? dynamic_cast<TCaComponentSetList*>(prj->GetComponentSetList()) : nullptr)
        sets->SetCurrentCompSet(ACaComponentSet);
}

// Makes the shape's component and that component's set current together. A null shape, or one
// without a component, clears the current component but leaves the current set as it was.
void TCaImageMediator::SetCurComponent(TCaBaseShape* ABaseShape)
{
    if (ABaseShape)
        ABaseShape->CleanPointSelected();
    TCaComponent* comp = ABaseShape ? GetCaComponent(ABaseShape) : nullptr;
    TCaProject* prj = GetDataObj();
    if (prj && prj->GetCaComponentList())
        prj->GetCaComponentList()->SetCurrentCaComponent(comp);
    if (comp)
        if (auto* set = dynamic_cast<TCaComponentSet*>(comp->GetComponentSet()))
            SetCurComponentSet(set);
}

// Unlike SetCurComponent this leaves the current component alone, and a shape without a set
// changes nothing.
void TCaImageMediator::SetCurBaseShapeCompSet()
{
    if (TCaComponentSet* set = GetComponentSet(GetCurBaseShape()))
        SetCurComponentSet(set);
}

TCaBaseShape* TCaImageMediator::GetCurBaseShape() const
{
    TCaBluePrint* page = GetCurBluePrint();
    return page ? page->GetCurBaseShape() : nullptr;
}

void TCaImageMediator::SetCurBaseShape(TCaBaseShape* Value)
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return;
    // A shape still being drawn is finished before the page forgets it as current; setting the
    // same shape again does not interrupt its drawing.
    TCaBaseShape* previous = page->GetCurBaseShape();
    if (previous && previous != Value && previous->GetShapeState() == csDrawing)
        previous->EndDraw();
    page->SetCurBaseShape(Value);
}

TCaNote* TCaImageMediator::GetCurrentNote() const
{
    TCaBluePrint* page = GetCurBluePrint();
    return page ? page->GetCurNote() : nullptr;
}

void TCaImageMediator::SetCurrentNote(TCaNote* Value)
{
    if (TCaBluePrint* page = GetCurBluePrint())
        page->SetCurNote(Value);
}

TObject* TCaImageMediator::GetFocusObj() const
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return nullptr;
    // Shapes and notes count together: one shape plus one note makes 2, so there is no single
    // focus object and the result is null.
    if (page->CurSelectedShapeList().size() + page->CurSelectedNoteList().size() >= 2)
        return nullptr;
    // A current note takes precedence over the current shape.
    if (TCaNote* note = page->GetCurNote())
        return note;
    return page->GetCurBaseShape();
}

// Not a pure query: with exactly one shape selected it also makes that shape current, which ends
// the drawing of another one. With none or several selected it returns null and changes nothing.
TCaBaseShape* TCaImageMediator::GetSelectBaseShape()
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return nullptr;
    const TCaShapeRefList& selected = page->CurSelectedShapeList();
    if (selected.size() != 1)
        return nullptr;
    TCaBaseShape* shape = selected.front();
    SetCurBaseShape(shape);
    return shape;
}

// A digitizer shape knows its owner directly, while a shadow shape holds only an id path that is
// looked up in the project. Other kinds of shape, and null, give null.
TCaComponent* TCaImageMediator::GetCaComponent(TCaBaseShape* ABaseShape) const
{
    if (auto* digitizer = dynamic_cast<TCaDigitizerShape*>(ABaseShape))
        return dynamic_cast<TCaComponent*>(digitizer->GetOwnerComponent());
    if (auto* shadow = dynamic_cast<TCaShadowShape*>(ABaseShape)) {
        TCaProject* prj = GetDataObj();
        return prj ? dynamic_cast<TCaComponent*>(prj->FindItemByIDPath(shadow->GetComponentIdPath())) : nullptr;
    }
    return nullptr;
}

TCaComponentSet* TCaImageMediator::GetComponentSet(TCaBaseShape* ABaseShape) const
{
    TCaComponent* comp = GetCaComponent(ABaseShape);
    return comp ? dynamic_cast<TCaComponentSet*>(comp->GetComponentSet()) : nullptr;
}

// The shape stores the section as an id path, so the project has to resolve it; null when the path
// leads nowhere or to something other than a section shape.
TCaSectionShape* TCaImageMediator::GetSectionShape(TCaDigitizerShape* ABaseShape) const
{
    TCaProject* prj = GetDataObj();
    if (!prj || !ABaseShape)
        return nullptr;
    return dynamic_cast<TCaSectionShape*>(prj->FindItemByIDPath(ABaseShape->GetSectionShapeIdPath()));
}

// Follows the order of the selection and skips shapes that are no digitizer shapes or have no
// component, so the result need not belong to the first selected shape.
TCaComponent* TCaImageMediator::GetFirstSelectedComponent() const
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return nullptr;
    for (TCaBaseShape* shape : page->CurSelectedShapeList())
        if (auto* digitizer = dynamic_cast<TCaDigitizerShape*>(shape))
            if (auto* comp = dynamic_cast<TCaComponent*>(digitizer->GetOwnerComponent()))
                return comp;
    return nullptr;
}

// Collects the other digitizer shapes whose graphic has exactly the same class as the given one; a
// derived graphic class does not match. The list is emptied first, so it is also empty when there
// is no page or no graphic.
void TCaImageMediator::GetSameDigitShapeList(TCaDigitizerShape* ADigitizerShape, TCaShapeRefList& AList,
                                             bool OnlyInRect) const
{
    AList.clear();
    TCaBluePrint* page = GetCurBluePrint();
    TCaShapeGraphic* graphic = GraphicOf(ADigitizerShape);
    if (!page || !graphic)
        return;
    TCaDigitizerShapeList* shapes = page->GetDigitizerShapeList();
    const auto consider = [&](TCaBaseShape* shape) {
        TCaShapeGraphic* other = GraphicOf(shape);
        if (shape != ADigitizerShape && dynamic_cast<TCaDigitizerShape*>(shape) && other &&
            other->ClassType() == graphic->ClassType())
            AList.push_back(shape);
    };
    // The rectangle variant walks the list's own in-rectangle selection; otherwise every shape of
    // the page is considered.
    if (OnlyInRect) {
        for (TCaBaseShape* shape : shapes->GetShapeListInRect())
            consider(shape);
    } else {
        for (int i = 0; i < shapes->Count(); ++i)
            consider(shapes->GetShape(i));
    }
}

void TCaImageMediator::GetLineShapeList(TCaShapeRefList& AList) const
{
    AList.clear();
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return;
    TCaDigitizerShapeList* shapes = page->GetDigitizerShapeList();
    for (int i = 0; i < shapes->Count(); ++i) {
        TCaBaseShape* shape = shapes->GetShape(i);
        if (dynamic_cast<TCaDigitizerShape*>(shape) && dynamic_cast<TCaShapeLine*>(GraphicOf(shape)))
            AList.push_back(shape);
    }
}

void TCaImageMediator::UpdateAllCompRegionShapeIDPathList() const
{
    TCaProject* prj = GetDataObj();
    TCaComponentList* comps = prj ? prj->GetCaComponentList() : nullptr;
    if (!comps)
        return;
    for (int i = 0; i < comps->Count(); ++i)
        if (auto* comp = dynamic_cast<TCaComponent*>(comps->GetItem(i)))
            comp->UpdateCompRegionShapeList();
}

TCaDrawSetting* TCaImageMediator::GetDrawSetting() const { return &TCaDrawSetting::GetInstance(); }

bool TCaImageMediator::GetVerifyPoint() const { return GetDrawSetting()->GetVerifyPoint(); }

QString TCaImageMediator::GetShearLineCompHint() const
{
    return QStringLiteral("请在线构件上指定断点，按左键确认，右键退出");
}

bool TCaImageMediator::AllowStop() { return FCommand && FCommand->CanStop(); }
bool TCaImageMediator::AllowPause() { return FCommand && FCommand->CanPause(); }
bool TCaImageMediator::AllowStart() { return FCommand && FCommand->CanStart(); }

// Decides by kind, and the order of the tests matters. Among assistant shapes only dimensions may
// move, and notes may always move once they get past that test. The rest must be neither in
// drawing, nor a dimension, nor locked.
bool TCaImageMediator::AllowMoveShape(TObject* ABaseShape) const
{
    auto* shape = dynamic_cast<TCaBaseShape*>(ABaseShape);
    if (!shape)
        return false;
    if (IsAssistantShape(shape))
        return IsDimension(shape);
    if (dynamic_cast<TCaNote*>(shape))
        return true;
    return !shape->IsDrawing() && shape->GetShapeState() != csDrawing && !IsDimension(shape) && !shape->GetLocked();
}

bool TCaImageMediator::CanDigitizer() const
{
    TCaComponent* comp = GetCurCaComponet();
    return comp && comp->GetDigitizerType() != tdtNone;
}

// Without a proxy the scale is 1.0, which also keeps the division in SnapPoint defined.
double TCaImageMediator::GetImageScale() const { return FImageProxy ? FImageProxy->GetScale() : 1.0; }

// Scale and magnifier multiply: at scale 2 with a magnifier zoom of 3 the result is 6. Without a
// window or a magnifier it is the plain scale.
double TCaImageMediator::GetPickMagnification() const
{
    const double scale = GetImageScale();
    return FIImageForm && FIImageForm->HasMagGlass() ? scale * FIImageForm->GetMagGlassZoom() : scale;
}

// --- State ---------------------------------------------------------------------------------

void TCaImageMediator::SetOperationState(TOperationState Value)
{
    // Stored before the callbacks run, so a handler that asks for the state sees the new one.
    FOperationState = Value;
    switch (Value) {
    case opsPrepare:
        if (OnAfterPrepareDrawingEvent)
            OnAfterPrepareDrawingEvent(FOpFunc);
        break;
    case opsDoing:
        // The current mode decides whether the shape starts drawing, so FOpFunc must be set before
        // this state is entered; StartMode keeps that order.
        if (FOpFunc == opDraw || FOpFunc == opDrawRegionShape)
            if (TCaBaseShape* shape = GetCurBaseShape())
                shape->BeginDraw();
        if (OnAfterEnterDrawingEvent)
            OnAfterEnterDrawingEvent(FOpFunc);
        break;
    case opsNone:
        // Ends the drawing whatever the mode is, because StopMode has already set opNone by the
        // time it gets here.
        if (TCaBaseShape* shape = GetCurBaseShape())
            shape->EndDraw();
        break;
    }
}

void TCaImageMediator::SetOpFunc(TOpFunc Value)
{
    // The handler runs while FOpFunc still holds the old mode and receives both values. Setting
    // the same mode again raises no event but still clears the command and renews the snapping
    // below.
    if (Value != FOpFunc) {
        if (OnOpFuncChange)
            OnOpFuncChange(FOpFunc, Value);
        FOpFunc = Value;
    }
    // The command goes first because SetCADSnapPoint looks at FCommand and at the pickup state,
    // and clearing a command can change both.
    ClearCurCommand();
    SetCADSnapPoint(Value);
}

namespace {

// On a CAD page the perpendicular's foot and the parallels start from the last point of the
// shape being drawn.
void SetCadSnapBase(TCaImageProxy* AProxy, const TCaBaseShape* AShape)
{
    auto* image = dynamic_cast<TCaCadImage*>(AProxy->GetCaBaseImage());
    if (!image)
        return;
    // Without a shape or without points the old base is cleared, so that snapping does not start
    // from a point of an earlier shape.
    const TCaPointList* points = AShape ? AShape->GetPointList() : nullptr;
    if (points && points->Count() > 0) {
        const TCaPoint* last = points->GetPoint(points->Count() - 1);
        image->CadGraphic()->SetSnapBase(last->GetX(), last->GetY());
    } else {
        image->CadGraphic()->ClearSnapBase();
    }
}

} // namespace

// Gives the page a special snap function when the mode, an active ruler or a CAD edit command
// calls for one, and removes it otherwise. Any one of the three is enough, but an image proxy is
// required.
void TCaImageMediator::SetCADSnapPoint(TOpFunc Value)
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return;
    static const std::set<TOpFunc> snapping{opDraw,     opDragPoint,       opNewComponent, opPatchCopy, opRegionShape,
                                            opDrawRegionShape, opCopy, opPrePaste, opPreMove, opMoveShape};
    const bool ruler = FPickupMetafileState == pmRuler || FPickupMetafileState == pmColorRuler ||
                       FPickupMetafileState == pmMinLineRuler;
    const bool cadEdit = dynamic_cast<TCaCADEditBaseCommand*>(FCommand) != nullptr;
    if ((snapping.count(Value) || ruler || cadEdit) && FImageProxy) {
        TCaImageProxy* proxy = FImageProxy;
        // The base is set again on each snap, since the shape being drawn gains points between
        // calls. The function keeps this controller and the proxy of this moment, so both must
        // outlive its use by the page.
        page->SetSpecialSnapPoint([this, proxy](double OrgX, double OrgY, double& ARadius) {
            SetCadSnapBase(proxy, GetCurBaseShape());
            return proxy->SnapPoint(OrgX, OrgY, ARadius);
        });
    } else {
        page->SetSpecialSnapPoint(nullptr);
    }
}

void TCaImageMediator::SetPickupMetafileState(TPickupMetafile Value)
{
    if (Value == FPickupMetafileState)
        return;
    // Stored before the work below, because SetCADSnapPoint reads the field rather than a
    // parameter.
    FPickupMetafileState = Value;
    if (FImageProxy && FImageProxy->GetCaBaseImage() &&
        FImageProxy->GetCaBaseImage()->InheritsFromName(QStringLiteral("TCaCadImage"))) {
        ICaCadDrawing* drawing = CadDrawingOf(FImageProxy->GetCaBaseImage());
        // Any pickup state starts a selection on the CAD drawing. The loaded view data is dropped
        // before the window refreshes, so the refresh cannot use the old data.
        if (Value != pmNone) {
            drawing->StartSelection();
            if (TCaBaseImageLoad* loader = FImageProxy->GetCaBaseImageLoad())
                loader->UnLoadViewData();
            if (FIImageForm)
                FIImageForm->RefreshImage(true);
        } else {
            drawing->StopSelection();
        }
    }
    // The ruler test in SetCADSnapPoint switches snapping on here, although opNone itself is not
    // one of the snapping modes.
    if (Value == pmRuler || Value == pmColorRuler || Value == pmMinLineRuler)
        SetCADSnapPoint(opNone);
}

void TCaImageMediator::SetCommand(TCaBaseCommand* Value)
{
    if (Value == FCommand)
        return;
    // Only a real command resets the mode. A null leaves it alone, which SetOpFunc relies on: it
    // stores its mode first and clears the command afterwards. OnOpFuncChange is not raised for
    // this reset.
    if (Value)
        FOpFunc = opNone;
    // Scaling is the one pickup state that survives a change of command.
    if (FPickupMetafileState != pmScaling)
        SetPickupMetafileState(pmNone);
    // The new command is in place before the old one stops. If that Stop calls back into the
    // controller, GetCommand already gives the new value and setting it again returns at once.
    TCaBaseCommand* previous = FCommand;
    FCommand = Value;
    if (previous)
        (void)previous->Stop();
}

// A locate command stays active through mode changes; other commands are dropped by them. An
// explicit SetCommand still replaces it.
bool TCaImageMediator::CurCommandCanBeCleared() const
{
    return !FCommand || !FCommand->ClassNameIs(QStringLiteral("TCaLocateShapeCommand"));
}

void TCaImageMediator::ClearCurCommand()
{
    if (CurCommandCanBeCleared())
        SetCommand(nullptr);
}

// Returns true even when there is no command or it may not start, so the result does not tell
// whether something was started. StopCommand and PauseCommand do the same.
bool TCaImageMediator::StartCommand()
{
    if (AllowStart())
        (void)FCommand->Start();
    return true;
}

bool TCaImageMediator::StopCommand()
{
    if (AllowStop()) {
        (void)FCommand->Stop();
        SetCommand(nullptr);
    }
    return true;
}

bool TCaImageMediator::PauseCommand()
{
    if (AllowPause())
        (void)FCommand->Pause();
    return true;
}

void TCaImageMediator::Clear()
{
    SetOpFunc(opNone);
    SetCurBaseShape(nullptr);
    SetCurrentNote(nullptr);
    // SetOpFunc above spares a locate command, so it is taken down explicitly here.
    if (FCommand)
        SetCommand(nullptr);
    if (TCaBluePrint* page = GetCurBluePrint())
        page->ClearSelectState();
}

// --- Assistant forms -------------------------------------------------------------------------

void TCaImageMediator::AddAssistantObj(QObject* AObj)
{
    if (!AObj)
        return;
    // A form is registered once only; a second entry would show or hide it twice in
    // NotifyAssitantFrm.
    for (const QPointer<QObject>& entry : AssistFrmList)
        if (entry == AObj)
            return;
    AssistFrmList.emplace_back(AObj);
}

void TCaImageMediator::RemoveAssistantObj(QObject* AObj)
{
    // A form freed meanwhile goes too.
    std::erase_if(AssistFrmList, [AObj](const QPointer<QObject>& entry) { return !entry || entry == AObj; });
}

void TCaImageMediator::NotifyAssitantFrm(bool ShowForm)
{
    // A form may close while another is shown; walk a copy.
    const std::vector<QPointer<QObject>> entries = AssistFrmList;
    for (const QPointer<QObject>& entry : entries) {
        // The list holds weak pointers: a form freed during the walk gives null here and is
        // skipped, as is an object without the form interface.
        auto* form = dynamic_cast<ICaAssitantFrm*>(entry.data());
        if (!form)
            continue;
        if (ShowForm)
            form->ShowForm();
        else
            form->HideForm();
    }
    // The current command's own form follows the assistant forms, so FCommand must already be the
    // intended one when this is called.
    if (FCommand)
        if (ICaCommandForm* form = FCommand->CommandForm())
            form->ShowForm(ShowForm);
}

// --- Snapping --------------------------------------------------------------------------------

bool TCaImageMediator::SnapPoint(double OrgX, double OrgY, double& NewX, double& NewY)
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return false;
    TCaDrawSetting* settings = GetDrawSetting();
    // No key held (0) never counts as holding an unset snap key (also 0).
    const bool held = GetHeldSnapKey() != 0 && GetHeldSnapKey() == settings->GetShortKey()->GetLongPressDigitizerSnap();
    // The held key inverts the setting: with snapping on it turns it off, with snapping off it
    // turns it on, and without the key the setting applies.
    bool on = held != settings->GetSnapPoint();
    if (FIImageForm && page->IsCAD() && !FIImageForm->GetIsRealBluePrint())
        on = false;
    // The distance is divided by the scale because the search runs in page coordinates: at scale 3
    // it is 5, at scale 0.5 it is 30.
    if (on)
        return page->SnapPoint(OrgX, OrgY, 15 / GetImageScale(), NewX, NewY);
    // Also takes away the mark of an earlier snap, which would otherwise stay on the page while
    // snapping is off.
    page->SetIsDrawSnapPoint(false);
    return false;
}

void TCaImageMediator::SetSnapPoint(double ASnapX, double ASnapY, const QString& APointType)
{
    if (TCaBluePrint* page = GetCurBluePrint())
        page->SetSnapPoint(ASnapX, ASnapY, APointType);
}

void TCaImageMediator::ClearSnapPoint()
{
    if (TCaBluePrint* page = GetCurBluePrint())
        page->ClearSnapPoint();
}

// --- Cached commands -------------------------------------------------------------------------

TCaBaseCommand* TCaImageMediator::PrepareCachedCommand(const QString& AClassName)
{
    if (!GetCurBluePrint())
        return nullptr;
    TCaBaseCommand* command = TCaCommandList::GetInstance().GetCommand(AClassName);
    if (!command)
        return nullptr;
    if (auto* twoPoint = dynamic_cast<TCaBaseSelectAndCreateCommand*>(command)) {
        twoPoint->SetImageMediator(this);
        twoPoint->SetImageProxy(FImageProxy);
    } else if (auto* bound = dynamic_cast<ICaImageMediatorCommand*>(command)) {
        bound->SetImageMediator(this);
        bound->SetImageProxy(FImageProxy);
    }
    command->SetIFrmImage(FIImageForm);
    return command;
}

// Reset and Start run before SetCommand because the cached object may still hold points of its
// last use. If it is already the current command, SetCommand returns early, and these two calls
// alone restart it.
void TCaImageMediator::SetForceDisposeParasiticCompCommand()
{
    if (TCaBaseCommand* command = PrepareCachedCommand(QStringLiteral("TCaForceDisposeParasitCompCommand"))) {
        (void)command->Reset();
        (void)command->Start();
        SetCommand(command);
    }
}

void TCaImageMediator::SetPipeCrossingCommand()
{
    if (TCaBaseCommand* command = PrepareCachedCommand(QStringLiteral("TCaPipeCrossingCommand"))) {
        (void)command->Reset();
        (void)command->Start();
        SetCommand(command);
    }
}

void TCaImageMediator::AfterExecuteBridgeCommand(TObject*) {}

void TCaImageMediator::SetBridgeCommand(TShiftState Shift, int X, int Y, TGPointF& AMousePoint)
{
    TCaBaseCommand* command = PrepareCachedCommand(QStringLiteral("TCaAutoDisposeLineForBridgeCommand"));
    if (!command)
        return;
    (void)command->Reset();
    (void)command->Start();
    // Assigned on every start, since the cached command may still carry the handler of another
    // controller.
    command->OnAfterCommandExecuteEvent = [this](TObject* Sender) { AfterExecuteBridgeCommand(Sender); };
    SetCommand(command);
    // The click that chose the command is also its first point, so it is passed on once the
    // command is current.
    command->MouseDown(mbLeft, Shift, X, Y, AMousePoint);
}

// Without a current component set nothing happens. Otherwise the command takes the set and the
// window's settings before it is reset and started, and the triggering click is handed to it last.
void TCaImageMediator::SetDisposeSlantCompCommand(TShiftState Shift, int X, int Y, TGPointF& AMousePoint)
{
    if (!GetCurCaComponetSet())
        return;
    TCaBaseCommand* command = PrepareCachedCommand(QStringLiteral("TCaDisposeSlantComponentCommand"));
    if (!command)
        return;
    if (auto* slant = dynamic_cast<TCaDisposeSlantComponentCommand*>(command))
        slant->TakeDrawingSettings(GetCurCaComponetSet(), FIImageForm);
    (void)command->Reset();
    (void)command->Start();
    SetCommand(command);
    // Comes after SetCommand so that the new command's form is hidden along with the assistant
    // forms.
    NotifyAssitantFrm(false);
    command->MouseDown(mbLeft, Shift, X, Y, AMousePoint);
}

// --- Tool modes ------------------------------------------------------------------------------

void TCaImageMediator::StartMode(TOpFunc AOpFunc, TOperationState AState)
{
    SetOpFunc(AOpFunc);
    SetOperationState(AState);
}

void TCaImageMediator::StopMode()
{
    SetOpFunc(opNone);
    SetOperationState(opsNone);
}

void TCaImageMediator::NotifyProjectObservers() const
{
    if (TCaProject* prj = GetDataObj())
        prj->NotifyObservers(nullptr);
}

// Leaves the mode first, so observers notified by ClearShadowMasterShape find neither the mode nor
// the master shape still set.
void TCaImageMediator::StopShadowShape()
{
    StopMode();
    ClearShadowMasterShape();
}

void TCaImageMediator::ClearShadowMasterShape()
{
    FMasterShape = nullptr;
    NotifyProjectObservers();
}

// Takes away set, selection, pickup and current shape before the mode starts, so the new region is
// not tied to an earlier component. Losing its place as current shape also ends a drawing in
// progress.
void TCaImageMediator::StartRegionShape()
{
    SetCurComponentSet(nullptr);
    if (TCaBluePrint* page = GetCurBluePrint())
        page->ClearSelectState();
    SetPickupMetafileState(pmNone);
    SetCurBaseShape(nullptr);
    StartMode(opRegionShape, opsPrepare);
}

// Returns false and changes nothing without a current set or page. Otherwise the old drawing,
// component, selection and pickup are cleared before the mode is set; the set itself stays, since
// it says what is to be created.
bool TCaImageMediator::StartNewComponent()
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!GetCurCaComponetSet() || !page)
        return false;
    TCaBaseShape* shape = page->GetCurBaseShape();
    if (shape && !IsAssistantShape(shape))
        shape->EndDraw();
    if (TCaProject* prj = GetDataObj(); prj && prj->GetCaComponentList())
        prj->GetCaComponentList()->SetCurrentCaComponent(nullptr);
    page->ClearSelectState();
    SetPickupMetafileState(pmNone);
    SetCurBaseShape(nullptr);
    SetOpFunc(opNewComponent);
    return true;
}

void TCaImageMediator::StopNewComponent()
{
    // Guarded so that a late call does not end some other mode that has started meanwhile.
    if (FOpFunc == opNewComponent)
        StopMode();
}

// Needs a current component, because the section is added to it, and does not apply while labels
// are being selected. The mode is entered without an operation state.
void TCaImageMediator::StartNewSection()
{
    if (!GetCurCaComponet() || FSelectMode == smLabel)
        return;
    TCaBaseShape* shape = GetCurBaseShape();
    if (shape && !IsAssistantShape(shape))
        shape->EndDraw();
    SetOpFunc(opNewSection);
}

// Needs an area to cut from, either a region shape or a shape whose graphic is an area, in a shape
// selection mode and with no drawing under way. The shape's own component becomes current before
// the mode starts.
void TCaImageMediator::StartSubstractSection()
{
    TCaBaseShape* shape = GetCurBaseShape();
    const bool area = dynamic_cast<TCaRegionShape*>(shape) || dynamic_cast<TCaShapeArea*>(GraphicOf(shape));
    if (!shape || !area || !(FSelectMode == smShape || FSelectMode == smLineShape) || GetInDrawing())
        return;
    shape->EndDraw();
    if (TCaComponent* comp = GetCaComponent(shape)) {
        if (TCaProject* prj = GetDataObj(); prj && prj->GetCaComponentList())
            prj->GetCaComponentList()->SetCurrentCaComponent(comp);
        SetOpFunc(opSubtractSection);
    }
}

void TCaImageMediator::StartPicDigitizer()
{
    TCaComponent* comp = GetCurCaComponet();
    if (!comp || GetInDrawing())
        return;
    StartMode(opDraw, opsDoing);
    TCaBaseShape* shape = GetCurBaseShape();
    // Only a shape of the current component is remembered and continued. A shape of another
    // component is just deselected, and FLastBaseShape stays null.
    if (shape && GetCaComponent(shape) == comp) {
        FLastBaseShape = shape;
        shape->BeginDraw();
        shape->SetSelected(false);
    } else {
        FLastBaseShape = nullptr;
        if (shape)
            shape->SetSelected(false);
    }
}

// Finishes a move by recording the moved shapes as the after state of the undo step still in the
// buffer. Only shapes that pass AllowMoveShape are recorded, so locked ones stay out.
void TCaImageMediator::StopDragObjects()
{
    SetOpFunc(opNone);
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    TCaBluePrint* page = GetCurBluePrint();
    if (TCaBaseUndoCommand* undo = history.GetCurBufferCommand(); undo && page)
        for (TCaBaseShape* shape : page->CurAllSelectedShapeList())
            if (AllowMoveShape(shape))
                undo->AddAfterDataObject(shape);
    // Reached without a page or an open undo step too; the after states must be added before it,
    // while the step is still the buffer's current one.
    history.PopBufferCommand(true);
}

// Works like StopDragObjects but per point: only selected points of unlocked digitizer shapes are
// recorded. The snap mark is cleared first because the drag that showed it is over.
void TCaImageMediator::StopDragPoint()
{
    SetOpFunc(opNone);
    TCaBluePrint* page = GetCurBluePrint();
    if (page)
        page->ClearSnapPoint();
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    if (TCaBaseUndoCommand* undo = history.GetCurBufferCommand(); undo && page)
        for (TCaBaseShape* shape : page->CurSelectedShapeList()) {
            auto* digitizer = Supports<TCaDigitizerShape>(shape);
            if (!digitizer || digitizer->GetLocked())
                continue;
            TCaPointList* points = digitizer->GetPointList();
            for (int i = 0; points && i < points->Count(); ++i) {
                auto* point = Supports<TCaDigitizerPoint>(points->GetPoint(i));
                if (point && point->GetSelected())
                    undo->AddAfterDataObject(point);
            }
        }
    history.PopBufferCommand(true);
}

void TCaImageMediator::StopMutiSelect()
{
    StopMode();
    SetPickupMetafileState(pmNone);
}

// Toggles panning; the result tells whether panning is on after the call.
bool TCaImageMediator::PanImage()
{
    if (FOpFunc == opPan) {
        StopPanImage();
        return false;
    }
    StartPanImage();
    return true;
}

// Tells whether the page has its scale and, if not, asks through the callback. When the callback
// reports that scaling has begun, the requested function, shape and type are kept so that the
// operation can be taken up later.
bool TCaImageMediator::BluePrintIsScaleSetted(TCaBluePrint* ABluePrint, TOpFunc AOpFunc, TCaBaseShape* ABaseShape,
                                              TDigitizerType AComponentType)
{
    const bool result = ABluePrint && ABluePrint->IsScaleSetted();
    if (!result && OnQueryBluePrintScaleSetted) {
        FInSettingScale = OnQueryBluePrintScaleSetted();
        if (FInSettingScale) {
            FLastOpFunc = AOpFunc;
            FLastBaseShape = ABaseShape;
            FLastComponentType = AComponentType;
        }
    }
    // The answer from before the question: a scale that gets set during the callback does not turn
    // this call into true.
    return result;
}
