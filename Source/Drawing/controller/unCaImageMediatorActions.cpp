// Which edits the drawing view offers: one question per action over the controller's state, the
// current page's selection and the shape under the cursor.
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaComplexPoint.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaLabel.h"
#include "BusiModel/shapes/unCaNote.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "BusiModel/shapes/unCaShapeDimension.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "BusiModel/shapes/unCaShapeOrthogonalAxis.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/shapes/unCaShapeSegment.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaShapeKinds.h"

namespace {

template <class TGraphic> bool HasGraphic(const TObject* AShape)
{
    return Supports<TGraphic>(cashapekinds::GraphicOf(Supports<const TCaBaseShape>(AShape))) != nullptr;
}

TCaBaseShape* ShapeOf(TObject* AObj) { return Supports<TCaBaseShape>(AObj); }

int PointCountOf(TObject* AObj)
{
    TCaBaseShape* shape = ShapeOf(AObj);
    TCaPointList* points = shape ? shape->GetPointList() : nullptr;
    return points ? points->Count() : 0;
}

bool IsArc(const TCaPoint* APoint)
{
    auto* complex = dynamic_cast<const TCaComplexPoint*>(APoint);
    return complex && complex->GetIsArcPoint();
}

bool IsLocked(TObject* AObj)
{
    TCaBaseShape* shape = ShapeOf(AObj);
    return shape && shape->GetLocked();
}

} // namespace

// --- Shape kinds -------------------------------------------------------------------------------

bool TCaImageMediator::IsDigitizerShape(const TObject* ABaseShape) const
{
    return Supports<const TCaDigitizerShape>(ABaseShape) != nullptr;
}

bool TCaImageMediator::IsShadowShape(const TObject* ABaseShape) const
{
    return Supports<const TCaShadowShape>(ABaseShape) != nullptr;
}

bool TCaImageMediator::IsAssistantShape(const TObject* ABaseShape) const
{
    return dynamic_cast<const TCaAssistantShape*>(ABaseShape) != nullptr;
}

bool TCaImageMediator::IsRegionShape(const TObject* ABaseShape) const
{
    return dynamic_cast<const TCaRegionShape*>(ABaseShape) != nullptr;
}

bool TCaImageMediator::IsShapePoint(const TObject* ABaseShape) const
{
    return IsDigitizerShape(ABaseShape) && HasGraphic<TCaShapePoint>(ABaseShape);
}

bool TCaImageMediator::IsShapeLine(const TObject* ABaseShape) const
{
    return IsDigitizerShape(ABaseShape) && HasGraphic<TCaShapeLine>(ABaseShape);
}

bool TCaImageMediator::IsShapeSegment(const TObject* ABaseShape) const
{
    return IsDigitizerShape(ABaseShape) && HasGraphic<TCaShapeSegment>(ABaseShape);
}

bool TCaImageMediator::IsShapeNote(const TObject* ABaseShape) const
{
    return IsDigitizerShape(ABaseShape) && HasGraphic<TCaShapeNote>(ABaseShape);
}

void TCaImageMediator::GetNoteCenter(const TObject* ABaseShape, double& cx, double& cy) const
{
    if (!IsShapeNote(ABaseShape))
        return;
    const auto* note = dynamic_cast<const TCaShapeNote*>(cashapekinds::GraphicOf(Supports<const TCaBaseShape>(ABaseShape)));
    const TFloatRect r = note->GetLocation();
    cx = (double(r.Left) + r.Right) / 2;
    cy = (double(r.Top) + r.Bottom) / 2;
}

bool TCaImageMediator::IsShapeArea(const TObject* ABaseShape) const
{
    return (IsDigitizerShape(ABaseShape) && HasGraphic<TCaShapeArea>(ABaseShape)) || IsRegionShape(ABaseShape);
}

bool TCaImageMediator::IsShapeDimension(const TObject* ABaseShape) const
{
    return IsAssistantShape(ABaseShape) && HasGraphic<TCaShapeDimension>(ABaseShape);
}

bool TCaImageMediator::IsShapeDimensionRuler(const TObject* ABaseShape) const
{
    if (!IsShapeDimension(ABaseShape))
        return false;
    auto* dimension = dynamic_cast<TCaShapeDimension*>(cashapekinds::GraphicOf(static_cast<const TCaBaseShape*>(ABaseShape)));
    return dimension->GetQuotaLength() == 0;
}

bool TCaImageMediator::IsShapeOrthogonalAxis(const TObject* ABaseShape) const
{
    return IsAssistantShape(ABaseShape) && HasGraphic<TCaShapeOrthogonalAxis>(ABaseShape);
}

// --- Mode questions ----------------------------------------------------------------------------

bool TCaImageMediator::AllowStopDrawing(TObject*) const { return GetInDrawing(); }

bool TCaImageMediator::AllowStopFuncState() const
{
    return FOpFunc == opCropIcon || FOpFunc == opCopy || FOpFunc == opPrePaste || FOpFunc == opPreMove ||
           FOpFunc == opMoveShape;
}

bool TCaImageMediator::AllowNewComponent() const { return GetCurCaComponetSet() && GetCurBluePrint(); }

bool TCaImageMediator::AllowNewSection(TObject*) const { return GetCurCaComponet() && FSelectMode != smLabel; }

bool TCaImageMediator::AllowPicDigitizer(TObject*) const { return GetCurCaComponet() && !GetInDrawing(); }

bool TCaImageMediator::AllowPasteShape(TObject*) const { return !GetInDrawing() && !FMasterShape; }

bool TCaImageMediator::AllowMutiSelect(float APointX, float APointY, float AMagnification, TShiftState) const
{
    TCaBluePrint* page = GetCurBluePrint();
    return !page || !page->PickShapeTest(APointX, APointY, AMagnification);
}

bool TCaImageMediator::AllowSelComponents() const
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!page || GetInDrawing() || FOpFunc == opRegionShape || FOpFunc == opDrawRegionShape)
        return false;
    return page->GetDigitizerShapeList()->Count() > 0 || page->GetRegionShapeList()->Count() > 0 ||
           page->GetNoteList()->Count() > 0 || page->GetShadowShapeList()->Count() > 0;
}

bool TCaImageMediator::AllowShowMove() const
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!page || GetInDrawing() || (FOpFunc != opNone && FOpFunc != opDragPoint && FOpFunc != opDragObject))
        return false;
    return !page->CurAllSelectedShapeList().empty();
}

bool TCaImageMediator::AllowChangeToDigitizer(TObject*) const
{
    TCaBluePrint* page = GetCurBluePrint();
    return page && !page->CurSelectedShadowShapeList().empty();
}

// --- Shape questions ---------------------------------------------------------------------------

bool TCaImageMediator::AllowShowShapeProperty(TObject* ABaseShape) const
{
    return ABaseShape && !IsShapeOrthogonalAxis(ABaseShape) && !dynamic_cast<TCaNote*>(ABaseShape) &&
           FSelectMode != smLabel && !GetInDrawing() && FOpFunc != opPatchCopy && FOpFunc != opCopy;
}

bool TCaImageMediator::AllowShowRegionShapeProperty(TObject* ABaseShape) const
{
    return IsRegionShape(ABaseShape) && FSelectMode != smLabel && FOpFunc != opDrawRegionShape;
}

bool TCaImageMediator::AllowShowShadowMemu(TObject* ABaseShape) const
{
    if (!IsDigitizerShape(ABaseShape) || IsAssistantShape(ABaseShape) || IsShapeNote(ABaseShape))
        return false;
    TCaComponent* comp = GetCaComponent(ShapeOf(ABaseShape));
    return !comp || comp->GetAllowShowShadowMemu();
}

bool TCaImageMediator::AllowHideShape(TObject* ABaseShape) const
{
    return ABaseShape && FSelectMode != smLabel && !GetInDrawing() && !IsShapeDimension(ABaseShape);
}

bool TCaImageMediator::AllowLockShape(TObject* ABaseShape) const
{
    return ABaseShape && HasSelectShape() && !GetInDrawing() && !IsShapeDimension(ABaseShape);
}

bool TCaImageMediator::AllowBringtoFront(TObject* ABaseShape) const
{
    return ABaseShape && !IsLocked(ABaseShape) && !IsAssistantShape(ABaseShape) && FSelectMode != smLabel &&
           !GetInDrawing();
}

bool TCaImageMediator::AllowAddMorePoint(TObject* ABaseShape) const
{
    return ABaseShape && !IsAssistantShape(ABaseShape) && !IsShapeSegment(ABaseShape) && FSelectMode != smPoint &&
           FSelectMode != smLabel && !GetInDrawing() && PointCountOf(ABaseShape) > 1 && !IsShapeNote(ABaseShape);
}

bool TCaImageMediator::AllowAddPoint(TObject* ABaseShape) const
{
    return ABaseShape && !IsAssistantShape(ABaseShape) && !IsShapeSegment(ABaseShape) && !IsLocked(ABaseShape) &&
           FSelectMode == smShape && !GetInDrawing() && PointCountOf(ABaseShape) > 1 && !IsShapeNote(ABaseShape) &&
           FLastPointIndex >= 0;
}

bool TCaImageMediator::AllowArcPoint(TObject* ABaseShape) const
{
    TCaBaseShape* shape = ShapeOf(ABaseShape);
    if (!shape || shape->GetPointHitState() != phPoint)
        return false;
    TCaPointList* points = shape->GetPointList();
    TCaPoint* picked = shape->GetLastPickPoint();
    const int count = points ? points->Count() : 0;
    const int at = picked && points ? points->IndexOf(picked) : -1;
    if (at < 0 || count < 3)
        return false;
    if (IsDigitizerShape(shape)) {
        if (GetInDrawing() || at == 0 || at == count - 1)
            return false;
        return !IsArc(points->GetPoint(at - 1)) && !IsArc(points->GetPoint(at + 1));
    }
    if (IsRegionShape(shape)) {
        if (FOpFunc == opDrawRegionShape)
            return false;
        return !IsArc(points->GetPoint((at + count - 1) % count)) && !IsArc(points->GetPoint((at + 1) % count));
    }
    return false;
}

bool TCaImageMediator::AllowArcProperties(TObject* ABaseShape) const
{
    return AllowArcPoint(ABaseShape) && IsArc(ShapeOf(ABaseShape)->GetLastPickPoint());
}

bool TCaImageMediator::AllowSegmentEdit(TObject* ABaseShape) const
{
    auto* shape = dynamic_cast<TCaDigitizerShape*>(ShapeOf(ABaseShape));
    // A side hit on a selected shape leaves smShape, on an unselected one smLineShape.
    if (!shape || IsLocked(shape) || IsShapeNote(shape) || GetInDrawing() ||
        (FSelectMode != smShape && FSelectMode != smLineShape))
        return false;
    const TCaPoint* first = GetSegmentFirstPoint(shape);
    const TCaPoint* second = GetSegmentSecondPoint(shape);
    return first && second && first != second;
}

bool TCaImageMediator::AllowBreakShape(TObject* ABaseShape) const
{
    return !GetInDrawing() && IsShapeLine(ABaseShape) && FSelectMode == smPoint &&
           ShapeOf(ABaseShape)->GetLastPickPoint() && PointCountOf(ABaseShape) > 2;
}

bool TCaImageMediator::AllowShearShape(TObject* ABaseShape) const
{
    if (ABaseShape || GetInDrawing() || FOpFunc == opShadowShape || FOpFunc == opRegionShape ||
        FOpFunc == opDrawRegionShape)
        return false;
    TCaShapeRefList lines;
    GetLineShapeList(lines);
    return !lines.empty();
}

bool TCaImageMediator::AllowMergeShape(float APointX, float APointY, float AMagnification)
{
    if (GetInDrawing())
        return false;
    TCaShapeRefList first;
    TCaShapeRefList last;
    return PickShapeLineByFirstLastPoint(APointX, APointY, AMagnification, first, last);
}

bool TCaImageMediator::AllowSetStartPoint(TObject* ABaseShape) const
{
    return ABaseShape && !IsAssistantShape(ABaseShape) && !IsShapeSegment(ABaseShape) && !IsLocked(ABaseShape) &&
           (FSelectMode == smPoint || FSelectMode == smShape) && !GetInDrawing() && PointCountOf(ABaseShape) > 1 &&
           !IsShapeNote(ABaseShape);
}

bool TCaImageMediator::AllowSetVerticalLength(TObject* ABaseShape) const
{
    if (GetInDrawing() || !IsShapePoint(ABaseShape) || (FSelectMode != smPoint && PointCountOf(ABaseShape) != 1))
        return false;
    TCaComponent* comp = GetCaComponent(ShapeOf(ABaseShape));
    if (!comp)
        return false;
    // The vertical-pipe rules of the device's speciality decide.
    std::unique_ptr<TCaBaseVerticalPipe> rules =
        TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(comp->GetCompSpec());
    return rules && rules->DeviceCanCreateVerticalPipe(comp, ABaseShape);
}

bool TCaImageMediator::AllowSubstractSection(TObject* ABaseShape) const
{
    return IsShapeArea(ABaseShape) && HasSelectShape() && !GetInDrawing();
}

bool TCaImageMediator::AllowDeleteSection(TObject* ABaseShape) const
{
    return ABaseShape && FSelectMode != smNone && FSelectMode != smLabel && !GetInDrawing();
}

bool TCaImageMediator::AllowGoToEstimating(TObject* ABaseShape) const
{
    return IsDigitizerShape(ABaseShape) && FSelectMode != smNone && FSelectMode != smLabel && !GetInDrawing();
}

bool TCaImageMediator::AllowCopyShape(TObject* ABaseShape) const
{
    TCaBluePrint* page = GetCurBluePrint();
    if (GetInDrawing() || !page)
        return false;
    const bool anySelected = !page->CurSelectedShapeList().empty() || !page->CurSelectedRegionShapeList().empty() ||
                             (ABaseShape && !IsAssistantShape(ABaseShape) && !IsShadowShape(ABaseShape));
    if (!anySelected)
        return false;
    for (TCaBaseShape* shape : page->CurAllSelectedShapeList())
        if (dynamic_cast<TCaLabel*>(shape) || IsShapeNote(shape))
            return false;
    return true;
}

bool TCaImageMediator::AllowDeleteSelectedObject(TObject* ABaseShape) const
{
    TCaBluePrint* page = GetCurBluePrint();
    if (GetInDrawing())
        return false;
    if (ABaseShape)
        return true;
    return page && (!page->CurSelectedShapeList().empty() || !page->CurSelectedShadowShapeList().empty() ||
                    !page->CurSelectedRegionShapeList().empty());
}

bool TCaImageMediator::AllowDeleteSelectedNote(TObject* ABaseShape) const
{
    if (GetInDrawing())
        return false;
    TCaBluePrint* page = GetCurBluePrint();
    return ABaseShape || (page && !page->CurSelectedNoteList().empty());
}

// --- Selection questions -----------------------------------------------------------------------

bool TCaImageMediator::IsMutiSelected() const
{
    TCaBluePrint* page = GetCurBluePrint();
    return page && (page->CurSelectedShapeList().size() > 1 || page->CurSelectedShadowShapeList().size() > 1 ||
                    page->CurSelectedNoteList().size() > 1);
}

bool TCaImageMediator::IsAllowHideSelectedShape() const
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return false;
    const TCaShapeRefList selected = page->CurAllSelectedShapeList();
    if (selected.empty())
        return false;
    for (TCaBaseShape* shape : selected)
        if (!AllowHideShape(shape))
            return false;
    return true;
}

bool TCaImageMediator::AllowDeletePoint() const
{
    TCaBluePrint* page = GetCurBluePrint();
    if (GetInDrawing() || !page)
        return false;
    const TCaShapeRefList& selected = page->CurSelectedShapeList();
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        TCaBaseShape* shape = *it;
        if (dynamic_cast<TCaLabel*>(shape) || IsShapeNote(shape))
            continue;
        return shape->AllowDeletePoint() && shape->IsPointSelected();
    }
    return false;
}

bool TCaImageMediator::AllowMoveObjects(const std::vector<TObject*>& ASelectList) const
{
    bool anyShape = false;
    for (TObject* item : ASelectList) {
        TCaBaseShape* shape = ShapeOf(item);
        if (!shape)
            continue;
        anyShape = true;
        if ((FSelectMode != smPoint && FSelectMode != smShape && FSelectMode != smLineShape) || GetInDrawing() ||
            IsShapeDimension(shape))
            return false;
    }
    return anyShape;
}

bool TCaImageMediator::AllowShowCompsProperty(const std::vector<TObject*>& Alist) const
{
    if (Alist.empty())
        return false;
    QString firstSpec;
    for (size_t i = 0; i < Alist.size(); ++i) {
        TObject* item = Alist[i];
        if (!IsDigitizerShape(item) || IsShapeNote(item))
            return false;
        TCaComponent* comp = GetCaComponent(ShapeOf(item));
        if (!comp) {
            // Only the first may lack its component; its spec is then empty.
            if (i == 0)
                continue;
            return false;
        }
        if (comp->GetIsCrossingPipe() || comp->GetName() == QStringLiteral("虚拟管道"))
            return false;
        if (i == 0)
            firstSpec = comp->GetCompSpec();
        else if (!SameText(comp->GetCompSpec(), firstSpec))
            return false;
    }
    return true;
}

bool TCaImageMediator::AllowShowLabel(const std::vector<TObject*>* ALLSelShapeList) const
{
    if (!ALLSelShapeList)
        return false;
    if (ALLSelShapeList->empty())
        return true;
    if (FSelectMode == smLabel || GetInDrawing())
        return false;
    for (TObject* item : *ALLSelShapeList)
        if (IsAssistantShape(item) || (!IsDigitizerShape(item) && !dynamic_cast<TCaLabel*>(item)))
            return false;
    return true;
}

bool TCaImageMediator::AllowCheckedLabel(const std::vector<TObject*>* ALLSelShapeList) const
{
    if (!ALLSelShapeList)
        return false;
    for (TObject* item : *ALLSelShapeList) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(item);
        if (!shape)
            continue;
        if (IsShapeLine(shape))
            if (TCaComponent* comp = GetCaComponent(shape))
                return comp->GetShowLineHint();
        if (!shape->IsLabelShown())
            return false;
    }
    return true;
}

bool TCaImageMediator::IsRemoveSummaryQtyChecked() const
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return false;
    bool answer = false;
    for (TCaBaseShape* shape : page->CurAllSelectedShapeList()) {
        TCaComponent* comp = nullptr;
        if (auto* digitizer = dynamic_cast<TCaDigitizerShape*>(shape)) {
            TCaSectionShape* section = GetSectionShape(digitizer);
            if (!section)
                break;
            comp = dynamic_cast<TCaComponent*>(section->GetOwnerComponent());
        } else if (IsShadowShape(shape)) {
            comp = GetCaComponent(shape);
        } else {
            continue;
        }
        if (!comp)
            break;
        answer = !comp->GetParamList() || comp->GetParamList()->IndexOfCode(QStringLiteral("工程量")) < 0;
    }
    return answer;
}

// --- Notes and labels --------------------------------------------------------------------------

bool TCaImageMediator::AllowShowNoteProperty(TObject*) const
{
    TCaNote* note = GetCurrentNote();
    return note && note->GetVisible() && FSelectMode == smLabel && !GetInDrawing();
}

bool TCaImageMediator::AllowShowLabelProperty(TObject*) const
{
    TCaNote* note = GetCurrentNote();
    return dynamic_cast<TCaLabel*>(note) && note->GetVisible() && !GetInDrawing();
}

bool TCaImageMediator::AllowEditNote() const
{
    TCaNote* note = GetCurrentNote();
    TCaBluePrint* page = GetCurBluePrint();
    return !GetInDrawing() && note && !dynamic_cast<TCaLabel*>(note) && page &&
           page->CurSelectedNoteList().size() <= 1;
}
