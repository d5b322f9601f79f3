/*
 * Two undo commands for deletions, both recording before the deletion and finding objects again by
 * ID path, since a deleted component is freed and undo makes a new one. The first takes whole
 * components: their parameter lists move into the snapshot on recording and on redo, and back into
 * the component on undo, so a list sits on one side at a time. It also records devices and the
 * components whose parasitic points sit on a deleted line. The second mixes point and component
 * snapshots in one list and moves no parameter lists. Calls run AddBeforeDataObject, the deletion,
 * Undo, then Redo and Undo in turn.
 */
#include "Drawing/controller/unCaDeleteComponentUndoCommand.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaComponentMemenTo.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaPointUndoCommand.h"

namespace {

bool HasShadows(const TCaComponent* AComp)
{
    return AComp->GetShadowSectionShapeList() && AComp->GetShadowSectionShapeList()->Count() > 0;
}

QString SetPathOf(TCaComponent* AComp)
{
    auto* set = dynamic_cast<TCaBaseItem*>(AComp->GetComponentSet());
    return set ? set->GetIDPath() : QString();
}

// The drawn shape of the component's first section; none without one.
TCaDigitizerShape* FirstDrawnShape(TCaComponent* AComp)
{
    // Unlike componentundo::FirstSectionDigitizerShape, this looks at index 0 alone and does not
    // search on.
    TCaSectionShapeList* sections = AComp ? AComp->GetSectionShapeList() : nullptr;
    TCaSectionShape* section = sections && sections->Count() > 0 ? sections->GetSection(0) : nullptr;
    return section ? section->GetDigitizerShape() : nullptr;
}

std::unique_ptr<TCaComponentMemenTo> SnapshotOf(TCaComponent* AComp)
{
    auto snapshot = std::make_unique<TCaComponentMemenTo>();
    snapshot->MemenTo(AComp);
    return snapshot;
}

bool HasVerticalPipes(TCaComponent* AComp)
{
    return (AComp->GetCompDirect() == cdHorizontal || AComp->GetCompDirect() == cdSlant) &&
           !AComp->GetVerticalSubCompList().isEmpty();
}

// A new component of the set, owned by the project's component list but not yet in it.
std::unique_ptr<TCaComponent> NewComponentOf(TObject* ASet, TCaProject* AProject)
{
    auto* set = dynamic_cast<TCaComponentSet*>(ASet);
    if (!set || !AProject || !AProject->GetCaComponentList())
        return nullptr;
    std::unique_ptr<TCaBaseItem> made = set->CreateComponent(cdHorizontal, true);
    auto* comp = dynamic_cast<TCaComponent*>(made.get());
    if (!comp)
        return nullptr;
    (void)made.release();
    // The cast is tested before made lets go of the item, so an item that is no TCaComponent is
    // freed by made.
    std::unique_ptr<TCaComponent> owned(comp);
    owned->SetOwner(AProject->GetCaComponentList());
    return owned;
}

TCaComponent* AddToProject(std::unique_ptr<TCaComponent> AComp, TCaProject* AProject)
{
    // The raw pointer is read before the move, which leaves AComp empty. Callers get null when the
    // list refuses the component and must not use an earlier pointer to it then.
    TCaComponent* raw = AComp.get();
    return AProject->GetCaComponentList()->IOwningList::Add(std::move(AComp)) >= 0 ? raw : nullptr;
}

TCaRemarkShowType RemarkStatus(TCaImageMediator* AMediator)
{
    IImageForm* form = AMediator ? AMediator->GetImageForm() : nullptr;
    return form ? form->GetRemarkShowStatus() : rstNone;
}

// A restored line shows its hint and any other component its labels as the view shows them.
void ShowHints(TCaImageMediator* AMediator, TCaComponent* AComp, TCaBluePrint* APage)
{
    const TCaRemarkShowType status = RemarkStatus(AMediator);
    if (AComp->GetDigitizerType() == tdtLines) {
        // With rstPoint a line's hint is off and the labels of other components are on; rstLine
        // gives the reverse, and rstAll turns both on.
        AComp->SetShowLineHint(status == rstLine || status == rstAll);
        return;
    }
    if (!AMediator)
        return;
    TCaSectionShapeList* sections = AComp->GetSectionShapeList();
    for (int i = 0; sections && i < sections->Count(); ++i)
        AMediator->ShowLabel(APage, sections->GetSection(i)->GetDigitizerShape(),
                             status == rstPoint || status == rstAll);
}

} // namespace

// --- TCaDeleteComponentUndoCommand -------------------------------------------------------------

const QString TCaDeleteComponentUndoCommand::SetGoneMessage =
    QStringLiteral("该构件对应的构件类已经不存在，不能撤消！");
// Used by Redo of both commands when the ID path of a snapshot no longer leads to a usable object.
const QString TCaDeleteComponentUndoCommand::RedoGoneMessage = QStringLiteral("还原的点已经不存在，不能重做！");

TCaDeleteComponentUndoCommand::TCaDeleteComponentUndoCommand() = default;

// Snapshots still holding parameter lists free them with themselves.
TCaDeleteComponentUndoCommand::~TCaDeleteComponentUndoCommand() = default;

// Walks the component and the memento in step and pairs sub-components by index, so the memento
// must already hold a snapshot of this same component. With 3 sub-components and 2 memento
// entries, the third keeps its list.
void TCaDeleteComponentUndoCommand::MoveParamListToMemento(TCaComponent* AComponent, TCaComponentMemenTo* AMemento)
{
    if (!AComponent || !AMemento)
        return;
    if (AComponent->GetParamList()) {
        std::unique_ptr<TCaCompParamList> list = AComponent->DisconParamList();
        // Kept apart, the parameters leave the project's index and their component, which
        // the deletion frees.
        for (int i = 0; i < list->Count(); ++i)
            list->GetParam(i)->RemoveFromIDPathHash();
        // The owner is cleared before the memento takes the list, so that the list does not point
        // back at a component about to be freed.
        list->SetOwner(nullptr);
        AMemento->SetParamList(list.release());
    }
    for (int i = 0; i < AComponent->Count() && i < AMemento->Count(); ++i)
        MoveParamListToMemento(dynamic_cast<TCaComponent*>(AComponent->GetSubComp(i)), AMemento->GetItem(i));
}

void TCaDeleteComponentUndoCommand::MoveParamListToComponent(TCaComponentMemenTo* AMemento, TCaComponent* AComponent)
{
    if (!AComponent || !AMemento)
        return;
    if (TCaCompParamList* list = AMemento->GetParamList()) {
        // The memento gives up its pointer before the component takes ownership, so that the list
        // does not have two holders. The local pointer stays usable below because the component
        // now owns the list.
        AMemento->SetParamList(nullptr);
        AComponent->SetParamList(std::unique_ptr<TCaCompParamList>(list));
        // Puts back the index entries that MoveParamListToMemento removed, without which the
        // parameters would stay out of the project's index.
        for (int i = 0; i < list->Count(); ++i)
            list->GetParam(i)->AddToIDPathHash();
        AComponent->CompSummaryParamChanged();
    }
    for (int i = 0; i < AComponent->Count() && i < AMemento->Count(); ++i)
        MoveParamListToComponent(AMemento->GetItem(i), dynamic_cast<TCaComponent*>(AComponent->GetSubComp(i)));
}

// Records one component and must run before the deletion, as it reads the live drawing. Afterwards
// the component is left without its parameters, so the deletion has to follow.
void TCaDeleteComponentUndoCommand::AddBeforeDataObject(TObject* Value)
{
    auto* comp = dynamic_cast<TCaComponent*>(Value);
    if (!comp) {
        FCanUndo = false;
        return;
    }
    FCanUndo = !HasShadows(comp);
    if (!FCanUndo)
        return;
    // The kind is read from the parameters, which the snapshot takes away.
    const bool line = comp->GetDigitizerType() == tdtLines;
    FCompIdPathList << comp->GetIDPath();
    FCompSetIdPathList << SetPathOf(comp);
    auto snapshot = std::make_unique<TCaComponentMemenTo>();
    snapshot->MemenToWithParamList(comp, false);
    // The lists are moved, not copied, so undo gives back the same parameter objects.
    MoveParamListToMemento(comp, snapshot.get());
    FBeforeDataObjList.push_back(std::move(snapshot));
    if (!line || !FBaseShape)
        return;
    if (HasVerticalPipes(comp))
        for (const QString& path : comp->GetVerticalSubCompList()) {
            auto* vertical = dynamic_cast<TCaComponent*>(GetItemByIDPath(path));
            if (!vertical || !vertical->GetParamList())
                continue;
            // The device is the parent in the pipe's ID path: for "1\5\7" it is "1\5". Several
            // pipes of one device record it once, and path and snapshot are added together, which
            // keeps FDeviceCompIdPathList and FAfterDeviceDataList equal in length and order.
            const QString devicePath = path.left(path.lastIndexOf(QLatin1Char('\\')));
            auto* device = dynamic_cast<TCaComponent*>(GetItemByIDPath(devicePath));
            if (!device || FDeviceCompIdPathList.contains(devicePath))
                continue;
            FDeviceCompIdPathList << devicePath;
            FAfterDeviceDataList.push_back(SnapshotOf(device));
        }
    TCaDigitizerShape* shape = FirstDrawnShape(comp);
    // The parasitic points on the line belong to other shapes; the way to their component goes
    // from the point's ID path to its shape and on to that shape's owner.
    TCaParasiticPointList* parasitic = shape ? shape->FindParasiticPointList() : nullptr;
    for (int i = 0; parasitic && i < parasitic->Count(); ++i) {
        auto* point = dynamic_cast<TCaDigitizerPoint*>(GetItemByIDPath(parasitic->GetPointIdPath(i)));
        auto* pointShape = point ? dynamic_cast<TCaDigitizerShape*>(point->GetDigitizerShape()) : nullptr;
        auto* owner = pointShape ? dynamic_cast<TCaComponent*>(pointShape->GetOwnerComponent()) : nullptr;
        if (!owner || !owner->GetParamList())
            continue;
        // These three lists are filled together and read by the same index in RestoreParasitic, so
        // an entry must go into all of them.
        FParasticCompIdPathList << owner->GetIDPath();
        FParasticCompSetIdPathList << SetPathOf(owner);
        FParasticCompDataList.push_back(SnapshotOf(owner));
    }
}

TCaComponent* TCaDeleteComponentUndoCommand::RestoreDeleted(TCaComponentMemenTo& ASnapshot, TObject* ASet)
{
    TCaProject* project = FImageMediator ? FImageMediator->GetDataObj() : nullptr;
    std::unique_ptr<TCaComponent> made = NewComponentOf(ASet, project);
    if (!made)
        return nullptr;
    // The component gets its content and parameters before it joins the project. ShowRestored
    // comes last because it reads the restored sections and the digitizer type, which depends on
    // the parameters.
    ASnapshot.RestoreToWithParamList(made.get(), false);
    MoveParamListToComponent(&ASnapshot, made.get());
    TCaComponent* comp = AddToProject(std::move(made), project);
    if (!comp)
        return nullptr;
    comp->ReBuildHostShapeRelation();
    ShowRestored(comp);
    return comp;
}

void TCaDeleteComponentUndoCommand::ShowRestored(TCaComponent* AComp)
{
    TCaSectionShapeList* sections = AComp->GetSectionShapeList();
    if (AComp->GetDigitizerType() == tdtLines) {
        const TCaRemarkShowType status = RemarkStatus(FImageMediator);
        AComp->SetShowLineHint(status == rstLine || status == rstAll);
        IImageForm* form = FImageMediator ? FImageMediator->GetImageForm() : nullptr;
        if (AComp->GetHasSpreadComp() && form && form->GetCanShowSpreadComp())
            AComp->SetShowLingXingRemark(true);
    } else if (FImageMediator) {
        const TCaRemarkShowType status = RemarkStatus(FImageMediator);
        for (int i = 0; sections && i < sections->Count(); ++i) {
            TCaDigitizerShape* shape = sections->GetSection(i)->GetDigitizerShape();
            auto* page = shape ? dynamic_cast<TCaBluePrint*>(shape->GetBluePrint()) : nullptr;
            FImageMediator->ShowLabel(page, shape, status == rstPoint || status == rstAll);
        }
    }
    const QString subClass = AComp->GetCompSubClass();
    // These are the same kinds that componentundo::NeedsExponentShape tests; a new kind has to be
    // added in both places.
    if (FImageMediator && (AComp->GetName() == QStringLiteral("虚拟管道") ||
                           subClass.contains(QStringLiteral("电缆桥架")) || subClass.contains(QStringLiteral("线槽"))))
        if (TCaDigitizerShape* shape = FirstDrawnShape(AComp))
            FImageMediator->NewExponentShape(shape);
}

// FAfterDeviceDataList holds the states taken at recording, which undo restores;
// FBeforeDeviceDataList holds the states found at the first undo, which redo restores. Both are
// indexed like FDeviceCompIdPathList: with devices D0 and D1, the states of D1 are at index 1 in
// each.
void TCaDeleteComponentUndoCommand::RestoreDevices(bool AUndo)
{
    // Sized up front, so that a device that cannot be found leaves a null entry at its index
    // instead of shifting the later ones.
    if (AUndo && !FUndoneOnce)
        FBeforeDeviceDataList.resize(FDeviceCompIdPathList.size());
    for (int k = 0; k < FDeviceCompIdPathList.size(); ++k) {
        auto* device = dynamic_cast<TCaComponent*>(GetItemByIDPath(FDeviceCompIdPathList[k]));
        if (!device)
            continue;
        // This has to come before RestoreTo below, which overwrites the state being kept for redo.
        if (AUndo && !FUndoneOnce)
            FBeforeDeviceDataList[size_t(k)] = SnapshotOf(device);
        const auto& from = AUndo ? FAfterDeviceDataList : FBeforeDeviceDataList;
        if (size_t(k) >= from.size() || !from[size_t(k)])
            continue;
        from[size_t(k)]->RestoreTo(device);
        if (AUndo)
            device->UpdateCompRegionShapeList();
        device->Notify(device, upMsg);
    }
}

void TCaDeleteComponentUndoCommand::RestoreParasitic(TCaComponent* ALine)
{
    // The valves' points went with them, so the restored run lists none until they are back:
    // what was recorded decides.
    if (FParasticCompDataList.empty() || !FirstDrawnShape(ALine))
        return;
    TCaProject* project = FImageMediator ? FImageMediator->GetDataObj() : nullptr;
    for (size_t k = 0; k < FParasticCompDataList.size(); ++k) {
        TCaComponentMemenTo& snapshot = *FParasticCompDataList[k];
        auto* comp = dynamic_cast<TCaComponent*>(GetItemByIDPath(FParasticCompIdPathList.value(int(k))));
        if (comp) {
            snapshot.RestoreTo(comp);
        } else {
            std::unique_ptr<TCaComponent> made =
                NewComponentOf(GetItemByIDPath(FParasticCompSetIdPathList.value(int(k))), project);
            if (!made)
                continue;
            // raw is used again only once the list has accepted the component; on refusal the
            // entry is skipped and the next one is tried.
            TCaComponent* raw = made.get();
            if (!AddToProject(std::move(made), project))
                continue;
            snapshot.RestoreTo(raw);
            comp = raw;
        }
        comp->UpdateCompRegionShapeList();
        comp->Notify(comp, upMsg);
    }
}

bool TCaDeleteComponentUndoCommand::Undo(QString& ErrMsg)
{
    if (FBeforeDataObjList.empty())
        return false;
    bool result = false;
    // Runs from the last recorded component to the first. With 3 entries the body sees i as 2, 1
    // and 0; the test comes before the decrement, so the body does not see the unsigned index
    // wrap.
    for (size_t i = FBeforeDataObjList.size(); i-- > 0;) {
        TCaUndoCommandList::ProcessPendingEvents();
        auto* snapshot = dynamic_cast<TCaComponentMemenTo*>(FBeforeDataObjList[i].get());
        // A snapshot without a parameter list has nothing to hand back, as after an undo that
        // already moved it into the component.
        if (!snapshot || !snapshot->GetParamList())
            continue;
        TObject* set = GetItemByIDPath(FCompSetIdPathList.value(int(i)));
        // Checked before the component is looked up, so a missing set stops even a component that
        // could be restored in place; the other entries are still tried.
        if (!dynamic_cast<TCaComponentSet*>(set)) {
            ErrMsg = SetGoneMessage;
            result = false;
            continue;
        }
        auto* comp = dynamic_cast<TCaComponent*>(GetItemByIDPath(FCompIdPathList.value(int(i))));
        if (comp) {
            snapshot->RestoreToWithParamList(comp, false);
            MoveParamListToComponent(snapshot, comp);
        } else {
            comp = RestoreDeleted(*snapshot, set);
        }
        if (!comp) {
            result = false;
            continue;
        }
        comp->UpdateCompRegionShapeList();
        comp->Notify(comp, upMsg);
        if (HasVerticalPipes(comp))
            RestoreDevices(true);
        if (comp->GetDigitizerType() == tdtLines)
            RestoreParasitic(comp);
        result = true;
    }
    // From the next undo on, RestoreDevices leaves the states kept for redo as they are.
    FUndoneOnce = true;
    return result;
}

bool TCaDeleteComponentUndoCommand::Redo(QString& ErrMsg)
{
    if (FBeforeDataObjList.empty())
        return false;
    TCaProject* project = FImageMediator ? FImageMediator->GetDataObj() : nullptr;
    auto* pages = project ? dynamic_cast<TCaBluePrintList*>(project->GetBluePrintList()) : nullptr;
    bool result = false;
    QString lastName;
    TCaBluePrint* page = nullptr;
    for (size_t i = 0; i < FBeforeDataObjList.size(); ++i) {
        TCaUndoCommandList::ProcessPendingEvents();
        auto* snapshot = dynamic_cast<TCaComponentMemenTo*>(FBeforeDataObjList[i].get());
        auto* comp = snapshot ? dynamic_cast<TCaComponent*>(GetItemByIDPath(snapshot->IDPath())) : nullptr;
        if (!comp) {
            ErrMsg = RedoGoneMessage;
            result = false;
            continue;
        }
        // Asked now, because comp may be gone once its shapes are removed below.
        const bool withDevices = HasVerticalPipes(comp);
        // Puts the parameters back into the snapshot, where the next Undo expects them; it skips a
        // snapshot without them.
        MoveParamListToMemento(comp, snapshot);
        const QString name = comp->GetBluePrintNameStr();
        // The page is looked up again when the name changes or when the last search found none, so
        // a run of components on one page costs one search.
        if (!page || !SameText(name, lastName)) {
            page = pages ? pages->GetBluePrintByName(name) : nullptr;
            lastName = name;
        }
        // The last drawn shape takes the component with it.
        std::vector<TCaBaseShape*> shapes;
        // Collected before the first removal, so that the removal loop reads neither comp nor its
        // sections.
        TCaSectionShapeList* sections = comp->GetSectionShapeList();
        for (int s = 0; sections && s < sections->Count(); ++s)
            if (TCaDigitizerShape* shape = sections->GetSection(s)->GetDigitizerShape())
                shapes.push_back(shape);
        for (TCaBaseShape* shape : shapes)
            if (page)
                page->RemoveShape(shape);
        // Runs after the removal, so that whatever the removal changes in the devices is replaced
        // by their recorded state.
        if (withDevices)
            RestoreDevices(false);
        result = true;
    }
    return result;
}

// --- TCaDeleteLineAndCompPointUndoCommand ----------------------------------------------------

void TCaDeleteLineAndCompPointUndoCommand::AddBeforeDataObject(TObject* Value)
{
    // Takes a point or a component; the two kinds of snapshot share FBeforeDataObjList and are
    // told apart by casts in Undo and Redo.
    if (auto* point = dynamic_cast<TCaDigitizerPoint*>(Value)) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(point->GetDigitizerShape());
        if (!shape) {
            FCanUndo = false;
            return;
        }
        // A shape with a single point is refused, as is a host point; of 2 points one may still
        // go.
        FCanUndo = shape->GetPointList()->Count() >= 2 && !point->GetIsHostPoint();
        if (!FCanUndo)
            return;
        // Several points of one shape list it once; Undo checks this list before it touches
        // anything.
        if (!FShapeIdPathList.contains(shape->GetIDPath()))
            FShapeIdPathList << shape->GetIDPath();
        auto snapshot = std::make_unique<TCaDigitizerPointMemenTo>();
        snapshot->MemenTo(point);
        FBeforeDataObjList.push_back(std::move(snapshot));
        return;
    }
    if (auto* comp = dynamic_cast<TCaComponent*>(Value)) {
        FCanUndo = !HasShadows(comp);
        if (!FCanUndo)
            return;
        if (!FCompIdPathList.contains(comp->GetIDPath())) {
            FCompIdPathList << comp->GetIDPath();
            FCompSetIdPathList << SetPathOf(comp);
        }
        // A plain snapshot: the component keeps its parameter list here, while
        // TCaDeleteComponentUndoCommand moves it out.
        FBeforeDataObjList.push_back(SnapshotOf(comp));
        return;
    }
    FCanUndo = false;
}

void TCaDeleteLineAndCompPointUndoCommand::CalcProject()
{
    if (FImageMediator)
        FImageMediator->CalcProject();
}

// Restores in place if the component's path still resolves, otherwise as a new component on the
// current page. AIndex counts components, not entries of FBeforeDataObjList.
bool TCaDeleteLineAndCompPointUndoCommand::UndoComponent(TCaComponentMemenTo& ASnapshot, int AIndex, QString& ErrMsg)
{
    TObject* set = GetItemByIDPath(FCompSetIdPathList.value(AIndex));
    if (!dynamic_cast<TCaComponentSet*>(set)) {
        ErrMsg = TCaDeleteComponentUndoCommand::SetGoneMessage;
        return false;
    }
    TCaProject* project = FImageMediator ? FImageMediator->GetDataObj() : nullptr;
    if (auto* comp = dynamic_cast<TCaComponent*>(GetItemByIDPath(FCompIdPathList.value(AIndex)))) {
        ASnapshot.RestoreTo(comp);
        CalcProject();
        return true;
    }
    TCaBluePrint* page = FImageMediator ? FImageMediator->GetCurBluePrint() : nullptr;
    std::unique_ptr<TCaComponent> made = NewComponentOf(set, project);
    // Without a current page the undo fails here, before anything has joined the project, and made
    // frees the new component.
    if (!made || !page)
        return false;
    TCaComponent* comp = made.get();
    ASnapshot.RestoreTo(comp);
    // A snapshot restores its section shapes with their drawn shapes; a component that comes
    // back without one gets a new section and shape on the current page.
    if (!FirstDrawnShape(comp)) {
        TCaSectionShape* section = FImageMediator->CreateSectionShape(comp);
        TCaDigitizerShape* shape = FImageMediator->CreateDigitizerShape(page, comp->GetDigitizerType());
        FImageMediator->SetRelationShapeWithSection(section, shape);
    }
    comp->AddBluePrintIDPath(page->GetIDPath());
    if (!AddToProject(std::move(made), project))
        return false;
    ShowHints(FImageMediator, comp, page);
    CalcProject();
    return true;
}

bool TCaDeleteLineAndCompPointUndoCommand::Undo(QString& ErrMsg)
{
    if (FBeforeDataObjList.empty())
        return false;
    // The shapes are checked first, so a missing one ends the undo before anything has been
    // changed.
    for (const QString& path : FShapeIdPathList)
        if (!dynamic_cast<TCaDigitizerShape*>(GetItemByIDPath(path)))
            return false;
    // The path lists hold components alone, while FBeforeDataObjList holds points as well, so
    // components need their own index. With point P, component A, point Q and component B
    // recorded, the count is 2; going backwards, B gets index 1 and A gets 0.
    int compIndex = 0;
    for (const auto& item : FBeforeDataObjList)
        if (dynamic_cast<TCaComponentMemenTo*>(item.get()))
            ++compIndex;
    bool result = false;
    for (size_t i = FBeforeDataObjList.size(); i-- > 0;) {
        if (auto* comp = dynamic_cast<TCaComponentMemenTo*>(FBeforeDataObjList[i].get())) {
            result = UndoComponent(*comp, --compIndex, ErrMsg);
            continue;
        }
        auto* snapshot = dynamic_cast<TCaDigitizerPointMemenTo*>(FBeforeDataObjList[i].get());
        result = snapshot && RestoreDeletedPoint(*this, *snapshot, ErrMsg);
        auto* shape = result ? dynamic_cast<TCaDigitizerShape*>(GetItemByIDPath(snapshot->ShapeIDPath())) : nullptr;
        if (ICaComponent* owner = shape ? shape->GetOwnerComponentIntf() : nullptr)
            owner->UpdateCompRegionShapeList();
    }
    return result;
}

bool TCaDeleteLineAndCompPointUndoCommand::Redo(QString& ErrMsg)
{
    bool result = false;
    for (const auto& item : FBeforeDataObjList) {
        if (auto* snapshot = dynamic_cast<TCaComponentMemenTo*>(item.get())) {
            auto* comp = dynamic_cast<TCaComponent*>(GetItemByIDPath(snapshot->IDPath()));
            TCaBluePrint* page = FImageMediator ? FImageMediator->GetCurBluePrint() : nullptr;
            result = comp && page;
            if (!result) {
                ErrMsg = TCaDeleteComponentUndoCommand::RedoGoneMessage;
                continue;
            }
            std::vector<TCaBaseShape*> shapes;
            TCaSectionShapeList* sections = comp->GetSectionShapeList();
            // Gathered up front, as in TCaDeleteComponentUndoCommand::Redo, because comp may no
            // longer exist after the last removal.
            for (int s = 0; sections && s < sections->Count(); ++s)
                if (TCaDigitizerShape* shape = sections->GetSection(s)->GetDigitizerShape())
                    shapes.push_back(shape);
            // The last shape may take the component with it, so its region list goes first.
            comp->UpdateCompRegionShapeList();
            for (TCaBaseShape* shape : shapes)
                page->RemoveShape(shape);
            CalcProject();
            continue;
        }
        auto* snapshot = dynamic_cast<TCaDigitizerPointMemenTo*>(item.get());
        auto* point = snapshot ? dynamic_cast<TCaDigitizerPoint*>(GetItemByIDPath(snapshot->IDPath())) : nullptr;
        auto* shape = point ? dynamic_cast<TCaDigitizerShape*>(point->GetDigitizerShape()) : nullptr;
        result = shape != nullptr;
        if (!result) {
            ErrMsg = TCaDeleteComponentUndoCommand::RedoGoneMessage;
            continue;
        }
        // The shape was read from the point above, so the point is not needed after this call.
        shape->RemovePoint(point);
        if (ICaComponent* owner = shape->GetOwnerComponentIntf())
            owner->UpdateCompRegionShapeList();
        shape->Notify(shape, upMsg);
    }
    return result;
}
