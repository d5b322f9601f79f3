// Risers between a drawn run and the devices or runs it meets, and the system numbers the run
// hands to its devices.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/systems/unCaFireControlVerticalPipe.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaAddPointUndoCommand.h"
#include "Drawing/controller/unCaControllerDialogsIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"

namespace {

// Makes a new rules object for the component's specialty, owned by the caller. The result is null
// for a null component and may be null for a specialty without rules, so callers test it.
std::unique_ptr<TCaBaseVerticalPipe> RulesFor(const TCaComponent* AComp)
{
    return AComp ? TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(AComp->GetCompSpec())
                 : nullptr;
}

int PointCount(const TCaBaseShape* AShape)
{
    TCaPointList* points = AShape ? AShape->GetPointList() : nullptr;
    return points ? points->Count() : 0;
}

// Coordinates are compared with a tolerance, since positions that were computed rarely match
// exactly. A shape without a point list has no vertex anywhere, but AShape itself must not be
// null.
bool HasVertexAt(const TCaBaseShape* AShape, double X, double Y)
{
    TCaPointList* points = AShape->GetPointList();
    for (int i = 0; points && i < points->Count(); ++i) {
        TCaPoint* p = points->GetPoint(i);
        if (SameValueEps(p->GetX(), X) && SameValueEps(p->GetY(), Y))
            return true;
    }
    return false;
}

bool IsLineDirection(TCaCompDirection ADirect) { return ADirect == cdHorizontal || ADirect == cdSlant; }

// One vertical component of the set at (X, Y) between the two heights, recorded for undo.
void CreateRiser(TCaImageMediator& M, TCaComponent* ALine, TCaComponentSet* ASet, double X, double Y, double ALow,
                 double AHigh)
{
    TCaProject* prj = M.GetDataObj();
    TCaBluePrint* page = M.GetCurBluePrint();
    // Without a vertical template the set has nothing to build a riser from, and nothing is
    // created.
    if (!ASet || !prj || !page || !ASet->HasVerticalTemplate())
        return;
    // Ownership moves in steps: made holds the new item until the cast succeeds, owned holds it as
    // a component, and the project's list takes it over in Add. On an early return the holder at
    // that moment destroys it.
    std::unique_ptr<TCaBaseItem> made = ASet->CreateComponent(cdVertical, true);
    auto* comp = dynamic_cast<TCaComponent*>(made.get());
    if (!comp)
        return;
    (void)made.release();
    std::unique_ptr<TCaComponent> owned(comp);
    TCaComponentList* comps = prj->GetCaComponentList();
    comp->SetOwner(comps);
    TCaSectionShape* section = M.CreateSectionShape(comp);
    TCaDigitizerShape* shape = M.CreateDigitizerShape(page, comp->GetDigitizerType());
    M.SetRelationShapeWithSection(section, shape);
    comp->AddBluePrintIDPath(page->GetIDPath());
    // After a refused Add the component may be gone, so comp must not be used past this point.
    // After success it stays valid as a plain pointer to an object the list owns.
    if (comps->IOwningList::Add(std::move(owned)) < 0)
        return;
    if (shape)
        (void)shape->AddPoint(X, Y, TCaDigitizerPoint::StaticClass());
    comp->SetDigitizerType(tdtPoint);
    // The riser joins the loop of the run it was made for.
    comp->SetLoopIDPath(ALine->GetLoopIDPath());
    TCaCompParamList* params = comp->GetParamList();
    // The heights are stored as text expressions, start height first. The caller passes the lower
    // one as ALow.
    params->SetParamExpr(QStringLiteral("起点标高"), FloatToStr(ALow));
    params->SetParamExpr(QStringLiteral("终点标高"), FloatToStr(AHigh));
    // Comes last, when the component has its point, loop and heights.
    M.AddShapePointUndoCommand(comp);
}

} // namespace

// Finds the runs at a device or break point that may get a riser there. This is more than a query:
// a run that passes the point without a vertex can get one inserted, which recalculates the
// project and empties the undo history. The list is empty without a page, shape, point or device
// component.
TCaShapeRefList TCaImageMediator::PickAllPipeShape(TCaBaseShape* ABaseShape, TCaPoint* ABreakPoint)
{
    TCaShapeRefList list;
    TCaBluePrint* page = GetCurBluePrint();
    if (!page || !ABaseShape || !ABreakPoint)
        return list;
    // The tolerance is kept in single precision as the pick works in it.
    const float tolerance = float(page->GetHorizontalScale() / 100.0 * 12.0);
    list = page->PickAllShape(ABaseShape, float(ABreakPoint->GetX()), float(ABreakPoint->GetY()), tolerance);
    TCaComponent* device = GetCaComponent(ABaseShape);
    if (!device) {
        list.clear();
        return list;
    }
    // For a drawn shape its first vertex replaces the break point in the tests below, so the riser
    // stands on the device and not where the mouse was. The pick above still went by the break
    // point.
    double qx = ABreakPoint->GetX();
    double qy = ABreakPoint->GetY();
    if (dynamic_cast<TCaDigitizerShape*>(ABaseShape)) {
        if (PointCount(ABaseShape) == 0) {
            list.clear();
            return list;
        }
        TCaPoint* first = ABaseShape->GetPointList()->GetPoint(0);
        qx = first->GetX();
        qy = first->GetY();
    }
    // Runs backwards because entries are erased on the way: the indexes still to be visited do not
    // shift.
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        auto* pipeShape = dynamic_cast<TCaDigitizerShape*>(list[size_t(i)]);
        TCaComponent* pipe = pipeShape ? GetCaComponent(pipeShape) : nullptr;
        if (!pipe) {
            list.erase(list.begin() + i);
            continue;
        }
        bool through = HasVertexAt(pipeShape, qx, qy);
        // A vertex already at the point needs no insertion, which -1 expresses. When the search
        // itself finds no place, the run stays without a vertex here and is erased at the end of
        // the step.
        const int insertAt = through ? -1 : pipeShape->CheckInsertPoint(float(qx), float(qy), tolerance);
        std::unique_ptr<TCaBaseVerticalPipe> rules = RulesFor(pipe);
        bool kept = false;
        if (rules) {
            // The rules come from the run's specialty, and three answers are needed: the run may,
            // the device may, and the two fit together.
            bool allowed = rules->LineCanCreateVerticalPipe(pipe, pipeShape) &&
                           rules->DeviceCanCreateVerticalPipe(device, ABaseShape) &&
                           rules->CanCreateVerticalPipe(pipe, device);
            // Fire control rules have a second chance, for fire pipes meeting hydrants, with the
            // same three questions put to the static tests.
            if (!allowed && dynamic_cast<TCaFireControlVerticalPipe*>(rules.get()))
                allowed = TCaFireControlVerticalPipe::LineIsFirePipe(pipe, pipeShape) &&
                          TCaFireControlVerticalPipe::DeviceIsFireHydrant(device, ABaseShape) &&
                          TCaFireControlVerticalPipe::CanCreateFireVerticalPipe(pipe, device);
            if (allowed) {
                if (!through && insertAt >= 0) {
                    // The line graphic reports a hit between its vertices as phShape.
                    const TCaPointHitState hit = pipeShape->PointHitTest(qx, qy, tolerance);
                    if (hit == phLine || hit == phShape)
                        (void)pipeShape->InsertPoint(insertAt, qx, qy, GetPointTypeByBaseShape(pipeShape));
                    // The history cannot follow a vertex it did not record.
                    CalcProject();
                    TCaUndoCommandList::GetInstance().Clear();
                    through = true;
                }
                auto* set = dynamic_cast<TCaComponentSet*>(pipe->GetComponentSet());
                // CreateRiser asks for the same template, so a run kept here does not fail there
                // for want of one.
                kept = set && set->HasVerticalTemplate();
            }
        }
        if (!through || !kept)
            list.erase(list.begin() + i);
    }
    return list;
}

// The search uses a fixed magnification of 1, not the current image scale. Without a page the list
// is left as it came.
void TCaImageMediator::PickAllDeviceShape(TCaBaseShape* APipeShape, TCaShapeRefList* ADeviceList)
{
    if (TCaBluePrint* page = GetCurBluePrint())
        page->PickAllDeviceShape(APipeShape, ADeviceList, 1.0f);
}

// Judges the run alone, by the rules of its own specialty; the device has its own test below. The
// fire pipe test is tried only when the general one says no.
bool TCaImageMediator::LineCanCreateVerticalPipe(TCaComponent* APipeComp, TCaBaseShape* ALineShape)
{
    std::unique_ptr<TCaBaseVerticalPipe> rules = RulesFor(APipeComp);
    if (!rules)
        return false;
    if (rules->LineCanCreateVerticalPipe(APipeComp, ALineShape))
        return true;
    return dynamic_cast<TCaFireControlVerticalPipe*>(rules.get()) &&
           TCaFireControlVerticalPipe::LineIsFirePipe(APipeComp, ALineShape);
}

// The counterpart for the device, with the rules taken from the device's specialty.
// PickAllPipeShape and CreateAllVerticalPipe use the rules of the run instead, so the answers can
// differ when the specialties do.
bool TCaImageMediator::DeviceCanCreateVerticalPipe(TCaComponent* ADeviceComp, TCaBaseShape* ADeviceShape)
{
    std::unique_ptr<TCaBaseVerticalPipe> rules = RulesFor(ADeviceComp);
    if (!rules)
        return false;
    if (rules->DeviceCanCreateVerticalPipe(ADeviceComp, ADeviceShape))
        return true;
    return dynamic_cast<TCaFireControlVerticalPipe*>(rules.get()) &&
           TCaFireControlVerticalPipe::DeviceIsFireHydrant(ADeviceComp, ADeviceShape);
}

// Hands the loop of a horizontal or slanted run to the single-point devices at its vertices, if
// the form has that option on. The result is true on every path, including those where nothing
// changed.
bool TCaImageMediator::ModifyPointLoopByLine(TCaBaseShape* ABaseShape, TObject* AUndoCommand)
{
    if (!FIImageForm || !FIImageForm->GetIsUseLineLoop() || !dynamic_cast<TCaDigitizerShape*>(ABaseShape))
        return true;
    TCaComponent* line = GetCaComponent(ABaseShape);
    if (!line || line->GetDigitizerType() != tdtLines || !IsLineDirection(line->GetCompDirect()))
        return true;
    auto* undo = dynamic_cast<TCaLoopChageUndoCommand*>(AUndoCommand);
    const QString loop = line->GetLoopIDPath();
    TCaPointList* points = ABaseShape->GetPointList();
    // Starts at the point where the present drawing began, so vertices from earlier are not
    // handled again. An index of -1 is raised to 0; with an index of 3 and 6 points, vertices 3, 4
    // and 5 are visited.
    for (int i = std::max(FStartPointIndex, 0); points && i < points->Count(); ++i) {
        TCaPoint* p = points->GetPoint(i);
        TCaShapeRefList devices;
        PickShapePointByPoint(p->GetX(), p->GetY(), GetImageScale(), devices, GetCurBluePrint());
        for (TCaBaseShape* shape : devices) {
            TCaComponent* device = GetCaComponent(shape);
            // Left out are shapes with more or fewer than one point, hidden devices and vertical
            // components such as risers.
            if (PointCount(shape) != 1 || !device || !device->GetVisible() || device->GetCompDirect() == cdVertical)
                continue;
            const QString subClass = device->GetCompSubClass();
            // Distribution boxes and low-voltage switch cabinets keep their own loop, whatever run
            // reaches them.
            if (subClass == QStringLiteral("配电箱") || subClass == QStringLiteral("低压开关柜"))
                continue;
            // The states before and after have to enclose all loop changes of the device,
            // including those of its sub-components, or undo and redo would restore the wrong
            // loops.
            if (undo)
                undo->AddBeforeCompLoopList(device);
            device->SetLoopIDPath(loop);
            for (int k = 0; k < device->Count(); ++k) {
                auto* sub = dynamic_cast<TCaBaseComponent*>(device->GetItem(k));
                // Of the sub-components only the wiring terminals follow the device to the new
                // loop.
                if (sub && TCaBaseVerticalPipe::SubClassOf(sub) == QStringLiteral("接线端子"))
                    sub->SetLoopIDPath(loop);
            }
            if (undo)
                undo->AddAfterCompLoopList(device);
        }
    }
    return true;
}

// Prepares drawing on with the given component in the given loop: makes it current, selects its
// shape on the page, starts a new section and sets the loop. False is returned only for a null
// component; a missing project or page just skips the selection.
bool TCaImageMediator::DigitizerWithLoop(TCaComponent* ACaComponent, const QString& ALoop)
{
    if (!ACaComponent)
        return false;
    if (TCaProject* prj = GetDataObj()) {
        if (TCaComponentList* comps = prj->GetCaComponentList())
            comps->SetCurrentCaComponent(ACaComponent);
        if (TCaBluePrint* page = GetCurBluePrint()) {
            page->ClearSelectState();
            TCaSectionShapeList* sections = ACaComponent->GetSectionShapeList();
            for (int i = 0; sections && i < sections->Count(); ++i) {
                auto* section = dynamic_cast<TCaSectionShape*>(sections->GetItem(i));
                TCaDigitizerShape* shape = section ? section->GetDigitizerShape() : nullptr;
                // A component can have sections on several pages. The first one whose shape lies
                // on the current page is selected, and the search ends there.
                if (shape && page->GetDigitizerShapeList()->IndexOf(shape) >= 0) {
                    shape->SetSelected(true);
                    break;
                }
            }
        }
    }
    StartNewSection();
    SetCurrentLoop(ALoop);
    return true;
}

// Gives the devices at the vertices of a run their vertical pipe as a sub-component. A null or
// unsuitable line shape leaves line null, RulesFor then gives no rules, and the method ends before
// ALineShape is used.
void TCaImageMediator::CreateAllVerticalPipe(TCaBaseShape* ALineShape, TObject* ADefaultPipe)
{
    TCaComponent* line = dynamic_cast<TCaDigitizerShape*>(ALineShape) ? GetCaComponent(ALineShape) : nullptr;
    std::unique_ptr<TCaBaseVerticalPipe> rules = RulesFor(line);
    if (!rules)
        return;
    const bool fire = dynamic_cast<TCaFireControlVerticalPipe*>(rules.get()) != nullptr;
    TCaPointList* points = ALineShape->GetPointList();
    for (int i = std::max(FStartPointIndex, 0); points && i < points->Count(); ++i) {
        TCaPoint* p = points->GetPoint(i);
        TCaShapeRefList shapes;
        PickShapePointByPoint(p->GetX(), p->GetY(), GetImageScale(), shapes, GetCurBluePrint());
        for (TCaBaseShape* shape : shapes) {
            // Devices are drawn with one point, so other shapes at the vertex, the run itself
            // included once it has two points, are passed over.
            TCaComponent* device = PointCount(shape) == 1 ? GetCaComponent(shape) : nullptr;
            if (!device)
                continue;
            const bool general =
                rules->DeviceCanCreateVerticalPipe(device, shape) && rules->LineCanCreateVerticalPipe(line, ALineShape);
            // The fire tests apply only under fire control rules, and both the run and the device
            // have to meet them.
            if (general || (fire && TCaFireControlVerticalPipe::LineIsFirePipe(line, ALineShape) &&
                            TCaFireControlVerticalPipe::DeviceIsFireHydrant(device, shape))) {
                (void)rules->AddVerticalSubCompToDeviceComp(ADefaultPipe, device, ALineShape, true);
                // Told after the sub-component was added, so that those who listen see the device
                // with it.
                device->Notify(device, downMsg);
            }
        }
    }
    rules.reset();
    // The drawing's records take the risers along, so undoing the run removes them too.
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    // Goes through the whole history, not just the record at the cursor, because a run has a
    // record for each recorded point or shape.
    for (int i = 0; i < history.Count(); ++i) {
        TCaBaseUndoCommand* command = history.GetCommandByIndex(i);
        if (auto* addPoint = dynamic_cast<TCaAddPointUndoCommand*>(command))
            addPoint->AddFinishDataObject(line);
        else if (auto* addShape = dynamic_cast<TCaAddShapeUndoCommand*>(command))
            addShape->AddFinishDataObject(line);
    }
}

// Joins a run to other runs that meet it at a different height, with one riser per such vertex.
// Vertices are handled in order from FStartPointIndex, and risers made before an early return
// stay.
void TCaImageMediator::CreateAllLineVerticalPipe(TCaBaseShape* ALineShape, TCaComponentSet* AComponentSet)
{
    TCaComponent* line = dynamic_cast<TCaDigitizerShape*>(ALineShape) ? GetCaComponent(ALineShape) : nullptr;
    if (!line)
        return;
    TCaBluePrint* page = GetCurBluePrint();
    TCaPointList* points = ALineShape->GetPointList();
    const int count = points ? points->Count() : 0;
    for (int i = std::max(FStartPointIndex, 0); i < count; ++i) {
        TCaPoint* p = points->GetPoint(i);
        double h1 = 0;
        // A vertex whose height cannot be told ends the whole method, while a vertex without a run
        // at another height is merely skipped.
        if (!GetPointHeight(line, i, count, h1))
            return;
        TCaShapeRefList found;
        if (!PickDifHeightLineByPoint(ALineShape, p->GetX(), p->GetY(), GetImageScale(), h1, found, page))
            continue;
        TCaBaseShape* target = nullptr;
        // A single candidate is taken without asking. With several the user chooses in the dialog.
        if (found.size() == 1) {
            target = found.front();
        } else if (found.size() > 1) {
            std::unique_ptr<ICaSelectConnectionDialog> dialog =
                TCaControllerDialogs::SelectConnectionCreator ? TCaControllerDialogs::SelectConnectionCreator() : nullptr;
            // Without a registered dialog no choice can be made, so the vertex gets no riser and
            // the loop goes on. Cancelling the dialog has the same effect.
            if (!dialog)
                continue;
            dialog->InitData(this, found, p);
            if (!dialog->Execute())
                continue;
            target = dynamic_cast<TCaDigitizerShape*>(dialog->ReturnSelectedBashShape());
            if (!target)
                continue;
        }
        if (!target)
            return;
        TCaComponent* other = GetCaComponent(target);
        TCaPointList* targetPoints = target->GetPointList();
        const int targetCount = targetPoints ? targetPoints->Count() : 0;
        for (int k = 0; k < targetCount; ++k) {
            // The height is needed at the target's own vertex on this spot, so the vertices are
            // searched for the one equal to p.
            if (!targetPoints->GetPoint(k)->Equals(p))
                continue;
            double h2 = 0;
            if (!GetPointHeight(other, k, targetCount, h2))
                return;
            // Equal heights need no riser. With h1 at 3.5 and h2 at 0.5 the riser runs from 0.5 to
            // 3.5; min and max keep the lower end first whichever run is higher.
            if (h1 != h2)
                CreateRiser(*this, line, AComponentSet, p->GetX(), p->GetY(), std::min(h1, h2), std::max(h1, h2));
        }
    }
}
