// One click on the shape being drawn: the point is adjusted and added, the step recorded for
// undo, the project recalculated, and the spec rules of parasitic valves applied.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaComplexPoint.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "BusiModel/shapes/unCaShapeSegment.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaAddPointUndoCommand.h"
#include "Drawing/controller/unCaBaseSelectAndCreateCommand.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaShapeKinds.h"
#include "Drawing/controller/unCaUndoCommand.h"

using namespace cashapekinds;

namespace {

const QString kSpecCode = QStringLiteral("构件规格D_0");
const QString kHostRef = QStringLiteral("宿主!");

TCaComponent* OwnerOf(TCaBaseShape* AShape)
{
    auto* shape = dynamic_cast<TCaDigitizerShape*>(AShape);
    return shape ? dynamic_cast<TCaComponent*>(shape->GetOwnerComponent()) : nullptr;
}

bool ContainsUpper(const QString& AText, const QString& APart)
{
    return AText.toUpper().contains(APart.toUpper());
}

// The owner components of the point shapes drawn in the last redraw whose first point lies
// exactly on (X, Y).
void DevicesAt(TCaBluePrint* APage, double X, double Y, std::vector<TObject*>& AList)
{
    TCaDigitizerShapeList* shapes = APage ? APage->GetDigitizerShapeList() : nullptr;
    if (!shapes)
        return;
    for (int i = 0; i < shapes->Count(); ++i) {
        TCaBaseShape* shape = shapes->GetShape(i);
        if (!shape || !IsPointShape(shape) || !shape->GetVisible() || !shape->GetInBufferRect())
            continue;
        TCaPointList* points = shape->GetPointList();
        TCaPoint* first = points && points->Count() > 0 ? points->GetPoint(0) : nullptr;
        if (first && first->GetX() == X && first->GetY() == Y)
            if (TCaComponent* comp = OwnerOf(shape))
                AList.push_back(comp);
    }
}

} // namespace

TCaPointClass TCaImageMediator::GetPointTypeByBaseShape(TCaBaseShape* ABaseShape) const
{
    if (dynamic_cast<TCaDigitizerShape*>(ABaseShape)) {
        TCaComponent* comp = OwnerOf(ABaseShape);
        return comp && comp->GetIsParasitic() ? TCaParasiticPoint::StaticClass() : TCaDigitizerPoint::StaticClass();
    }
    if (dynamic_cast<TCaRegionShape*>(ABaseShape))
        return TCaComplexPoint::StaticClass();
    return TCaPoint::StaticClass();
}

bool TCaImageMediator::CanExecuteDisposeSlantCompCommmand()
{
    if (IsDimension(GetCurBaseShape()))
        return false;
    TCaComponentSet* set = GetCurCaComponetSet();
    TCaTemplateComponent* temp = set ? set->GetCurrentTemplate() : nullptr;
    return temp && temp->GetParamList()->IndexOfCode(QStringLiteral("安装高度")) >= 0 &&
           set->GetDirection() == cdSlant && set->GetDigitizerType() == tdtLines;
}

bool TCaImageMediator::CanExecuteBridgeCommand(TShiftState, int, int, TGPointF& AMousePoint, int& AKind)
{
    TCaComponentSet* set = GetCurCaComponetSet();
    TCaBluePrint* page = GetCurBluePrint();
    if (!set || !page || set->GetDirection() != cdHorizontal || set->GetDigitizerType() != tdtLines ||
        set->GetCompSubClass().contains(QStringLiteral("线槽")) || set->GetCompSubClass().contains(QStringLiteral("桥架")) ||
        set->GetName() == QStringLiteral("虚拟管道"))
        return false;
    const double magnification = GetPickMagnification();
    const TCaShapeRefList picked =
        page->PickAllShape(nullptr, float(AMousePoint.x), float(AMousePoint.y), float(magnification));
    AKind = GetTrayKind(picked, AMousePoint, magnification);
    const TCaDrawSetting& settings = TCaDrawSetting::GetInstance();
    const auto decide = [&](const QString& AWord) {
        return settings.GetPromptAutoDispose() ? AskAutoDispose(AWord) : settings.GetAutoDispose();
    };
    const QString spec = set->GetCompSpec();
    const QString oriSpec = set->GetOriCompSpec();
    const bool movedSpec = !oriSpec.isEmpty() && oriSpec != spec;
    const QString water = QStringLiteral("给排水");
    const QString air = QStringLiteral("通风空调");
    bool answer = false;
    switch (AKind) {
    case 1:
        answer = ((spec != water && spec != air) || movedSpec) && decide(QStringLiteral("桥架"));
        break;
    case 2:
        answer = spec != water && (spec != air || movedSpec) && decide(QStringLiteral("线槽"));
        break;
    case 3: answer = true; break;
    case 4: answer = decide(QStringLiteral("虚拟管道")); break;
    default: break;
    }
    if (answer)
        BreakBridges(picked);
    return answer;
}

void TCaImageMediator::AddPointToBaseShape(TShiftState Shift, int X, int Y, TCaBaseShape* ABaseShape,
                                           TGPointF& AMousePoint)
{
    auto* drawing = dynamic_cast<TCaDrawingShape*>(ABaseShape);
    if (!drawing)
        return;
    auto* digitizer = dynamic_cast<TCaDigitizerShape*>(ABaseShape);
    TCaComponent* comp = OwnerOf(ABaseShape);
    if (!drawing->GetVisible()) {
        if (digitizer && comp)
            comp->SetVisible(true);
        else
            drawing->SetVisible(true);
    }
    bool canAdd = true;
    TCaPointList* points = drawing->GetPointList();
    const bool hasPoints = points && points->Count() > 0;
    if (hasPoints) {
        TCaPoint* last = points->GetPoint(points->Count() - 1);
        const double p1x = last->GetX();
        const double p1y = last->GetY();
        AMousePoint = AdjustBluePrintPoint(drawing, p1x, p1y, AMousePoint.x, AMousePoint.y, Shift);
        if (digitizer && GetVerifyPoint() && OnBeforeAddPoint)
            OnBeforeAddPoint(drawing, p1x, p1y, X, Y, AMousePoint, canAdd);
    } else {
        double x = AMousePoint.x;
        double y = AMousePoint.y;
        if (SnapPoint(AMousePoint.x, AMousePoint.y, x, y))
            AMousePoint = {x, y};
    }

    int kind = -1;
    bool switchCommand = false;
    if (CanExecuteDisposeSlantCompCommmand()) {
        switchCommand = true;
        kind = 0;
    } else if (CanExecuteBridgeCommand(Shift, X, Y, AMousePoint, kind)) {
        switchCommand = true;
    }
    // The first click of a special command belongs to that command only.
    if (switchCommand && !hasPoints)
        canAdd = false;

    bool added = false;
    if (canAdd) {
        const TCaPointClass pointClass = GetPointTypeByBaseShape(drawing);
        int index = -1;
        if (pointClass == TCaParasiticPoint::StaticClass()) {
            added = AddParasiticPoint(drawing, AMousePoint.x, AMousePoint.y, pointClass, GetImageScale()) != -1;
        } else {
            index = drawing->AddPoint(AMousePoint.x, AMousePoint.y, pointClass);
            added = index != -1;
        }
        if (added && digitizer && comp && comp->GetDigitizerType() != tdtPoint && comp->GetDigitizerType() != tdtNote) {
            auto command = std::make_unique<TCaAddPointUndoCommand>();
            command->SetImageMediator(this);
            DevicesAt(GetCurBluePrint(), AMousePoint.x, AMousePoint.y, command->DeviceObjList());
            command->AddAfterDataObject(index >= 0 ? drawing->GetPointList()->GetPoint(index) : nullptr);
            if (index >= 0)
                (void)TCaUndoCommandList::GetInstance().AddCommand(std::move(command));
        }
    }

    if (added) {
        if (DimensionFinished())
            NotifyProjectObservers();
        if (TCaProject* prj = GetDataObj())
            (void)prj->Calc();
    }
    // A segment ends itself after its second point; the next section opens at once.
    if (dynamic_cast<TCaShapeSegment*>(GraphicOf(drawing)) && drawing->GetShapeState() == csNone) {
        if (NewSection(true))
            SetOperationState(opsDoing);
        else
            StopDrawing(false);
    }
    DoSpecialDeal(drawing);
    if (TCaBaseShape* current = GetCurBaseShape())
        if (TCaPoint* mouse = current->GetMousePoint()) {
            mouse->SetX(AMousePoint.x);
            mouse->SetY(AMousePoint.y);
        }
    try {
        if (OnAfterAddPoint)
            OnAfterAddPoint(drawing, added);
        if (digitizer)
            AddShapePointUndoCommand(comp);
    } catch (...) {
        // A failing listener or record must not keep the special command from its click.
    }

    if (!switchCommand)
        return;
    StopDrawing(false);
    if (FIImageForm)
        (void)FIImageForm->CreateNewComponent(true);
    switch (kind) {
    case 0: SetDisposeSlantCompCommand(Shift, X, Y, AMousePoint); break;
    case 3: SetStartPointBridgeCommand(Shift, X, Y, AMousePoint); break;
    case 1:
    case 2:
    case 4: SetBridgeCommand(Shift, X, Y, AMousePoint); break;
    default: break;
    }
}

void TCaImageMediator::AddPointToDisposeAreaShape(TShiftState, int, int, TCaBaseShape* ABaseShape,
                                                  TGPointF& AMousePoint)
{
    auto* drawing = dynamic_cast<TCaDrawingShape*>(ABaseShape);
    if (!drawing)
        return;
    double x = AMousePoint.x;
    double y = AMousePoint.y;
    if (SnapPoint(AMousePoint.x, AMousePoint.y, x, y))
        AMousePoint = {x, y};
    (void)drawing->AddPoint(AMousePoint.x, AMousePoint.y, TCaPoint::StaticClass());
}

void TCaImageMediator::AddShapePointUndoCommand(TCaComponent* AComponent)
{
    if (!AComponent || AComponent->GetDigitizerType() != tdtPoint)
        return;
    auto command = std::make_unique<TCaAddShapeUndoCommand>();
    command->SetImageMediator(this);
    command->AddBeforeDataObject(AComponent);
    (void)TCaUndoCommandList::GetInstance().AddCommand(std::move(command));
}

bool TCaImageMediator::DimensionFinished()
{
    TCaBaseShape* shape = GetCurBaseShape();
    if (IsAssistantShape(shape) && shape->GetShapeState() == csNone) {
        auto* dimension = dynamic_cast<TCaShapeDimension*>(GraphicOf(shape));
        if (dimension && dimension->GetQuotaLength() == 0)
            SetOperationState(opsPrepare);
        else
            SetOpFunc(opNone);
    }
    auto* dimension = dynamic_cast<TCaShapeDimension*>(GraphicOf(shape));
    if (!dimension || shape->GetPointList()->Count() <= 1 || dimension->GetQuotaLength() <= 0)
        return false;
    if (FInSettingScale) {
        SetCurBaseShape(FLastBaseShape);
        SetOpFunc(FLastOpFunc);
        FInSettingScale = false;
        if (OnAfterBluePrintScaleSetted)
            OnAfterBluePrintScaleSetted();
    }
    return true;
}

void TCaImageMediator::DoSpecialDeal(TObject* ABaseShape)
{
    TCaComponent* comp = OwnerOf(dynamic_cast<TCaBaseShape*>(ABaseShape));
    if (!comp || !comp->GetIsParasitic() || comp->GetDigitizerType() != tdtPoint)
        return;
    auto* host = dynamic_cast<TCaComponent*>(comp->GetHostComponent());
    TCaCompParamList* params = comp->GetParamList();
    TCaCompParam* spec = params ? params->GetItemByCode(kSpecCode) : nullptr;
    if (host && spec) {
        const QString expr = spec->GetParamExpr();
        const bool refersToHost = ContainsUpper(expr, kHostRef);
        const bool airValve = SameText(comp->GetCompSubClass(), QStringLiteral("风阀"));
        const QString category = host->GetCompCategory();
        if (refersToHost && (ContainsUpper(comp->GetName(), QStringLiteral("阀门")) ||
                             ContainsUpper(comp->GetCompSubClass(), QStringLiteral("阀门"))) &&
            ContainsUpper(host->GetName(), QStringLiteral("软管"))) {
            spec->SetParamExpr(QStringLiteral("[宿主!软管规格]"));
        } else if (airValve && refersToHost && category == QStringLiteral("圆形风管")) {
            spec->SetParamExpr(QStringLiteral("φ[宿主!风管直径]"));
        } else if (airValve && refersToHost && category == QStringLiteral("矩形风管")) {
            spec->SetParamExpr(QStringLiteral("[宿主!风管宽度]X[宿主!风管高度]"));
        } else if (airValve && !refersToHost && category == QStringLiteral("圆形风管") &&
                   !Trim(expr).startsWith(QStringLiteral("φ"))) {
            spec->SetParamExprSilent(QStringLiteral("φ") + expr);
        }
    }
    if (host)
        comp->UpdateCompSummary(true, true);
}

void TCaImageMediator::SetStartPointBridgeCommand(TShiftState Shift, int X, int Y, TGPointF& AMousePoint)
{
    auto* command =
        dynamic_cast<TCaBaseSelectAndCreateCommand*>(PrepareCachedCommand(QStringLiteral("TCaAutoDisposeLineByStartPoint")));
    if (!command)
        return;
    (void)command->Reset();
    (void)command->Start();
    command->OnAfterCommandExecuteEvent = [this](TObject* Sender) { AfterExecuteBridgeCommand(Sender); };
    SetCommand(command);
    command->MouseDown(mbLeft, Shift, X, Y, AMousePoint);
    SetCommand(nullptr);
}

bool TCaImageMediator::PickRegionFirstPointHit(TGPointF& AMousePoint, float Magnification, int, int, TShiftState)
{
    TCaBluePrint* page = GetCurBluePrint();
    return page && page->PickRegionFirstPointHit(float(AMousePoint.x), float(AMousePoint.y), Magnification);
}

TCaPoint* TCaImageMediator::GetSegmentFirstPoint(TCaDigitizerShape* ADigitizerShape) const
{
    TCaPointList* points = ADigitizerShape ? ADigitizerShape->GetPointList() : nullptr;
    return points ? points->GetPoint(FLastPointIndex - 1) : nullptr;
}

TCaPoint* TCaImageMediator::GetSegmentSecondPoint(TCaDigitizerShape* ADigitizerShape) const
{
    TCaPointList* points = ADigitizerShape ? ADigitizerShape->GetPointList() : nullptr;
    if (!points)
        return nullptr;
    // The closing side of an area runs from its last point back to the first.
    if (dynamic_cast<TCaShapeArea*>(GraphicOf(ADigitizerShape)) && FLastPointIndex > points->Count() - 2)
        return points->GetPoint(0);
    return points->GetPoint(FLastPointIndex);
}

bool TCaImageMediator::CanChangeLastMousePos() const
{
    if (FOperationState != opsDoing)
        return true;
    switch (FOpFunc) {
    case opMouseZoom:
    case opLevel:
    case opCrop:
    case opNote:
    case opFlipCopy:
    case opDisposeAreaNum:
    case opPatchCopy:
    case opNoteShape: return false;
    default: return true;
    }
}
