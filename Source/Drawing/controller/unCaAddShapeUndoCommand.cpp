// The undo of components created with their shapes (TCaAddShapeUndoCommand).
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaComponentMemenTo.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaComponentUndoSupport.h"
#include "Drawing/controller/unCaDeleteComponentUndoCommand.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaShapeKinds.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include <cmath>

using namespace componentundo;

const QString TCaAddShapeUndoCommand::CompGoneMessage = QStringLiteral("该构件已经不存在，不能撤消！");
const QString TCaAddShapeUndoCommand::RedoGoneMessage = QStringLiteral("还原的构件已经不存在，不能重做！");

namespace {

// The list keeps ownership. An index past the end and an entry that is not a component snapshot
// both give nullptr, so callers need a single check.
TCaComponentMemenTo* SnapshotAt(const std::vector<std::unique_ptr<TObject>>& AList, size_t AIndex)
{
    return AIndex < AList.size() ? dynamic_cast<TCaComponentMemenTo*>(AList[AIndex].get()) : nullptr;
}

// Writes device snapshots back into the devices still there.
void RestoreDevices(const std::vector<std::unique_ptr<TCaMemenTo>>& ASnapshots, const TCaBaseUndoCommand& ACommand)
{
    for (const std::unique_ptr<TCaMemenTo>& item : ASnapshots) {
        auto* snapshot = dynamic_cast<TCaComponentMemenTo*>(item.get());
        // Devices are found again by ID path, not through a kept pointer, because the object may
        // have been replaced since the snapshot. One that is no longer found is skipped without a
        // message.
        auto* device = snapshot ? dynamic_cast<TCaComponent*>(ACommand.GetItemByIDPath(snapshot->IDPath())) : nullptr;
        if (!device)
            continue;
        snapshot->RestoreTo(device);
        device->Notify(device, upMsg);
    }
}

// A created component recorded by its ID path only, until its snapshot is taken.
class TDeferredComponentMemenTo : public TCaComponentMemenTo {
public:
    // The ID path is enough for the lookups by IDPath(). The type itself is the mark: a successful
    // dynamic_cast to it means that the entry holds no state to restore from.
    explicit TDeferredComponentMemenTo(const QString& AIDPath) { FIDPath = AIDPath; }
};

} // namespace

// Swaps a placeholder for a full snapshot of AComp and returns the entry at AIndex. Full snapshots
// are left alone, and with a null AComp the placeholder itself comes back. The swap destroys the
// placeholder, so a pointer fetched from this entry earlier must be replaced by the returned one.
TCaComponentMemenTo* TCaAddShapeUndoCommand::TakeDeferredSnapshot(size_t AIndex, TCaComponent* AComp)
{
    if (AIndex >= FBeforeDataObjList.size())
        return nullptr;
    if (AComp && dynamic_cast<TDeferredComponentMemenTo*>(FBeforeDataObjList[AIndex].get()))
        FBeforeDataObjList[AIndex] = SnapshotComponent(AComp);
    return SnapshotAt(FBeforeDataObjList, AIndex);
}

TCaAddShapeUndoCommand::TCaAddShapeUndoCommand() = default;
TCaAddShapeUndoCommand::~TCaAddShapeUndoCommand() = default;

// Rebuilds FDeviceObjList with the owners of the point shapes on the current page that a vertex of
// the line touches. An owner appears twice when two vertices touch it; AddBeforeDataObject filters
// repeats through FMemedDeviceList.
void TCaAddShapeUndoCommand::CollectDevicesUnder(TCaComponent* ALine)
{
    FDeviceObjList.clear();
    TCaDigitizerShape* line = FirstSectionDigitizerShape(ALine);
    TCaBluePrint* page = FImageMediator ? FImageMediator->GetCurBluePrint() : nullptr;
    TCaDigitizerShapeList* shapes = page ? page->GetDigitizerShapeList() : nullptr;
    if (!line || !shapes)
        return;
    const double scale = FImageMediator->GetImageScale();
    const double magnification = scale > 1 ? scale : 1;
    TCaPointList* points = line->GetPointList();
    for (int i = 0; i < points->Count(); ++i) {
        const TCaPoint* p = points->GetPoint(i);
        // Every point of the line meets every shape of the page: the remembered casts.
        for (int k = 0; k < shapes->Count(); ++k) {
            auto* device = Supports<TCaDigitizerShape>(shapes->GetShape(k));
            auto* graphic = device ? Supports<TCaShapePoint>(device->ShapeGraphic()) : nullptr;
            TCaPoint* first = graphic && device->GetPointList()->Count() > 0 ? device->GetPointList()->GetPoint(0) : nullptr;
            if (!first)
                continue;
            const double side = graphic->GetSideLength(magnification);
            // A strict test against a square around the device's first point. With a side of 10
            // and a device at (100, 100), a vertex at (109, 95) hits it and one at (110, 100) does
            // not.
            if (std::abs(first->GetX() - p->GetX()) < side && std::abs(first->GetY() - p->GetY()) < side) {
                if (TCaBaseItem* owner = device->GetOwnerComponent())
                    FDeviceObjList.push_back(owner);
                // The first shape that fits ends the search for this vertex, even when it has no
                // owner. Of several devices lying on one another, the vertex collects only the
                // first in page order.
                break;
            }
        }
    }
}

// Records the component's paths and a snapshot or placeholder of it. A value that is not a
// component records nothing and clears FCanUndo.
void TCaAddShapeUndoCommand::AddBeforeDataObject(TObject* Value)
{
    auto* comp = dynamic_cast<TCaComponent*>(Value);
    if (!comp) {
        FCanUndo = false;
        return;
    }
    if (!FCompIdPathSet.contains(comp->GetIDPath())) {
        auto* set = dynamic_cast<TCaBaseItem*>(comp->GetComponentSet());
        FCompIdPathSet.insert(comp->GetIDPath());
        FCompIdPathList << comp->GetIDPath();
        // Grows in step with FCompIdPathList, so a component without a set still gets an entry, an
        // empty one. Redo reads this list by position.
        FCompSetIdPathList << (set ? set->GetIDPath() : QString());
    }
    // The size before the push is the position the new entry will take. An existing key is kept,
    // so the map points at the first snapshot of a component.
    if (FFirstSnapshotAtValid && !FFirstSnapshotAt.contains(comp->GetIDPath()))
        FFirstSnapshotAt.insert(comp->GetIDPath(), FBeforeDataObjList.size());
    // Lines are never deferred, because their snapshot also carries the devices beneath them as
    // they stand now, and Undo writes that state back.
    if (FDeferSnapshots && comp->GetDigitizerType() != tdtLines) {
        FBeforeDataObjList.push_back(std::make_unique<TDeferredComponentMemenTo>(comp->GetIDPath()));
        FCanUndo = true;
        return;
    }
    std::unique_ptr<TCaComponentMemenTo> snapshot = SnapshotComponent(comp);
    if (comp->GetDigitizerType() == tdtLines) {
        CollectDevicesUnder(comp);
        for (TObject* obj : FDeviceObjList) {
            auto* device = dynamic_cast<TCaComponent*>(obj);
            // A device is recorded once per command, under the first line that touches it. A
            // snapshot for a second line could already contain what the first line changed.
            if (!device || device->GetCompDirect() != cdHorizontal || FMemedDeviceList.contains(device->GetIDPath()))
                continue;
            snapshot->DeviceObjectListBefore().push_back(SnapshotComponent(device));
            FMemedDeviceList << device->GetIDPath();
        }
    }
    FBeforeDataObjList.push_back(std::move(snapshot));
    FCanUndo = true;
}

// Completes the first snapshot of a component with its pipe, its vertical sub-components and the
// state of the devices owning these, which Redo writes back. A component without an entry from
// AddBeforeDataObject is ignored.
void TCaAddShapeUndoCommand::AddFinishDataObject(TObject* Value)
{
    auto* comp = dynamic_cast<TCaComponent*>(Value);
    if (!comp)
        return;
    // ForgetAdded erases entries and so shifts positions: with A, B and C recorded, forgetting A
    // moves C from 2 to 1. The map is therefore rebuilt here when it is needed.
    if (!FFirstSnapshotAtValid) {
        FFirstSnapshotAt.clear();
        for (size_t i = 0; i < FBeforeDataObjList.size(); ++i)
            if (TCaComponentMemenTo* snapshot = SnapshotAt(FBeforeDataObjList, i); snapshot && !FFirstSnapshotAt.contains(snapshot->IDPath()))
                FFirstSnapshotAt.insert(snapshot->IDPath(), i);
        FFirstSnapshotAtValid = true;
    }
    const auto at = FFirstSnapshotAt.constFind(comp->GetIDPath());
    if (at == FFirstSnapshotAt.cend())
        return;
    TCaComponentMemenTo* snapshot = TakeDeferredSnapshot(*at, comp);
    if (!snapshot)
        return;
    snapshot->SetPipeCompIDPath(comp->GetPipeCompIDPath());
    for (const QString& path : comp->GetVerticalSubCompList()) {
        snapshot->VerticalSubCompList().append(path);
        auto* sub = dynamic_cast<TCaComponent*>(GetItemByIDPath(path));
        if (auto* device = sub ? dynamic_cast<TCaComponent*>(sub->GetOwner()) : nullptr)
            snapshot->DeviceObjectListAfter().push_back(SnapshotComponent(device));
    }
}

// Pairs with DoAfterUndo, which puts both values back, so the mediator's mode survives whatever
// the undo does to it.
void TCaAddShapeUndoCommand::DoBeforeUndo()
{
    if (!FImageMediator)
        return;
    FTempFunc = FImageMediator->GetOpFunc();
    FTempOperation = FImageMediator->GetOperationState();
}

void TCaAddShapeUndoCommand::DoAfterUndo()
{
    if (!FImageMediator)
        return;
    FImageMediator->SetOpFunc(FTempFunc);
    FImageMediator->SetOperationState(FTempOperation);
}

// Takes the created components off their pages in the order of recording, then undoes the embedded
// deletion. A component that is gone sets the message but does not stop the loop, so the others
// are still removed.
bool TCaAddShapeUndoCommand::Undo(QString& ErrMsg)
{
    bool result = false;
    QString pageName;
    TCaBluePrint* page = nullptr;
    for (size_t i = 0; i < FBeforeDataObjList.size(); ++i) {
        TCaUndoCommandList::ProcessPendingEvents();
        TCaComponentMemenTo* snapshot = SnapshotAt(FBeforeDataObjList, i);
        auto* comp = snapshot ? dynamic_cast<TCaComponent*>(GetItemByIDPath(snapshot->IDPath())) : nullptr;
        if (!comp) {
            ErrMsg = CompGoneMessage;
            result = false;
            continue;
        }
        // This is the last moment at which a placeholder can be filled: once the shapes are gone,
        // Redo would have nothing to rebuild from. The pointer is assigned anew because the old
        // one may refer to the destroyed placeholder.
        snapshot = TakeDeferredSnapshot(i, comp);
        RestoreDevices(snapshot->DeviceObjectListBefore(), *this);
        // Consecutive components of one batch mostly lie on the same page.
        const QString name = comp->GetBluePrintNameStr();
        if (!page || !SameText(name, pageName)) {
            pageName = name;
            page = PageOf(comp, FirstSectionDigitizerShape(comp));
        }
        // Collected before any removal, so the loop below does not walk a section list that
        // disappears with its component.
        std::vector<TCaDigitizerShape*> shapes;
        TCaSectionShapeList* sections = comp->GetSectionShapeList();
        for (int s = 0; sections && s < sections->Count(); ++s)
            if (auto* section = dynamic_cast<TCaSectionShape*>(sections->GetItem(s)))
                if (TCaDigitizerShape* shape = section->GetDigitizerShape())
                    shapes.push_back(shape);
        // The component leaves the project with its last shape: nothing of it is touched after.
        for (TCaDigitizerShape* shape : shapes)
            if (page) {
                // Otherwise the page would keep a removed shape as its current one.
                if (page->GetCurBaseShape() == shape)
                    page->SetCurBaseShape(nullptr);
                page->RemoveShape(shape);
            }
        result = true;
    }
    RestoreBeforeCompLoop();
    // What the new components overwrote comes back once they have left its place.
    if (!UndoRemoved(ErrMsg))
        result = false;
    return result;
}

// Links a parasitic component to its host again after it was rebuilt. The result tells only that
// the component is parasitic: it is true even when the host or a shape is missing and no link was
// made.
bool TCaAddShapeUndoCommand::HandleParasiticComp(TCaComponent* AComp)
{
    if (!AComp || !AComp->GetIsParasitic())
        return false;
    auto* host = dynamic_cast<TCaComponent*>(AComp->GetHostComponent());
    TCaDigitizerShape* parasiticShape = FirstSectionDigitizerShape(AComp);
    TCaDigitizerShape* hostShape = host ? FirstSectionDigitizerShape(host) : nullptr;
    if (parasiticShape && hostShape && FImageMediator)
        FImageMediator->SetParasiticAndHostRelation(parasiticShape, hostShape);
    return true;
}

// Rebuilds each component in its set from its snapshot, then what hangs on its shape: labels,
// exponent shape, host link and vertical pipes. A component that cannot be rebuilt sets the
// message and the loop goes on.
bool TCaAddShapeUndoCommand::Redo(QString& ErrMsg)
{
    // The overwritten components leave their places before the new ones come back.
    const bool removed = RedoRemoved(ErrMsg);
    bool result = false;
    QString setPath;
    TCaComponentSet* set = nullptr;
    IImageForm* form = FImageMediator ? FImageMediator->GetImageForm() : nullptr;
    for (size_t i = 0; i < FBeforeDataObjList.size(); ++i) {
        TCaUndoCommandList::ProcessPendingEvents();
        TCaComponentMemenTo* snapshot = SnapshotAt(FBeforeDataObjList, i);
        // Gone before its snapshot was taken: there is nothing to make it again from.
        if (dynamic_cast<TDeferredComponentMemenTo*>(snapshot))
            snapshot = nullptr;
        const QString path = qsizetype(i) < FCompSetIdPathList.size() ? FCompSetIdPathList[qsizetype(i)] : QString();
        if (!set || path != setPath) {
            setPath = path;
            set = dynamic_cast<TCaComponentSet*>(GetItemByIDPath(path));
        }
        TCaComponent* comp = set && snapshot ? RecreateComponent(*set, {snapshot}, form) : nullptr;
        if (!comp) {
            ErrMsg = RedoGoneMessage;
            result = false;
            continue;
        }
        TCaDigitizerShape* shape = FirstSectionDigitizerShape(comp);
        if (comp->GetDigitizerType() == tdtLines) {
            if (form && comp->GetHasSpreadComp() && form->GetCanShowSpreadComp())
                comp->SetShowLingXingRemark(true);
        } else if (form && FImageMediator) {
            const TCaRemarkShowType mode = form->GetRemarkShowStatus();
            TCaBluePrint* page = PageOf(comp, shape);
            TCaSectionShapeList* sections = comp->GetSectionShapeList();
            for (int s = 0; page && sections && s < sections->Count(); ++s)
                if (auto* section = dynamic_cast<TCaSectionShape*>(sections->GetItem(s)))
                    if (TCaDigitizerShape* own = section->GetDigitizerShape())
                        FImageMediator->ShowLabel(page, own, mode == rstPoint || mode == rstAll);
        }
        // At least two points are required, and a shape that already has an exponent shape gets no
        // second one.
        if (shape && FImageMediator && shape->GetPointList()->Count() > 1 && !shape->GetExponentShape() &&
            NeedsExponentShape(comp))
            (void)FImageMediator->NewExponentShape(shape);
        (void)HandleParasiticComp(comp);
        const bool lineWithPipes = comp->GetDigitizerType() == tdtLines &&
                                   (comp->GetCompDirect() == cdHorizontal || comp->GetCompDirect() == cdSlant);
        if (lineWithPipes && !snapshot->DeviceObjectListAfter().empty()) {
            for (const std::unique_ptr<TCaMemenTo>& item : snapshot->DeviceObjectListAfter()) {
                auto* deviceSnapshot = dynamic_cast<TCaComponentMemenTo*>(item.get());
                auto* device =
                    deviceSnapshot ? dynamic_cast<TCaComponent*>(GetItemByIDPath(deviceSnapshot->IDPath())) : nullptr;
                if (!device)
                    continue;
                std::unique_ptr<TCaBaseVerticalPipe> pipes =
                    TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(comp->GetCompSpec());
                if (!pipes)
                    continue;
                (void)pipes->AddVerticalSubCompToDeviceComp(comp->GetComponentSet(), device, shape, true);
                // Written after the pipe has been added, so the recorded state has the last word
                // over whatever adding it changed in the device.
                deviceSnapshot->RestoreTo(device);
                device->Notify(device, upMsg);
            }
        }
        comp->UpdateCompRegionShapeList();
        comp->Notify(comp, upMsg);
        result = true;
    }
    RestoreAfterCompLoop();
    return result && removed;
}
