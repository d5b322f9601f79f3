/*
 * Takes a drawn component away and makes it again from snapshots, for undo commands that share
 * these steps. Pages and the component list are reached through the project GetDocProject returns,
 * so nothing here keeps state between calls. A caller snapshots a component before
 * RemoveFirstSectionShape, since that call may free it, and hands the snapshots to
 * RecreateComponent later.
 */
#include "Drawing/controller/unCaComponentUndoSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaComponentMemenTo.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"

namespace componentundo {

std::unique_ptr<TCaComponentMemenTo> SnapshotComponent(TCaComponent* AComp)
{
    auto snapshot = std::make_unique<TCaComponentMemenTo>();
    snapshot->MemenTo(AComp);
    return snapshot;
}

TCaDigitizerShape* FirstSectionDigitizerShape(TCaComponent* AComp)
{
    TCaSectionShapeList* sections = AComp ? AComp->GetSectionShapeList() : nullptr;
    if (!sections)
        return nullptr;
    // Entries that are no TCaSectionShape are skipped; the first that is one decides, even when it
    // has no drawn shape.
    for (int i = 0; i < sections->Count(); ++i)
        if (auto* section = dynamic_cast<TCaSectionShape*>(sections->GetItem(i)))
            return section->GetDigitizerShape();
    return nullptr;
}

TCaBluePrint* PageOf(TCaComponent* AComp, TCaDigitizerShape* AShape)
{
    auto* prj = dynamic_cast<TCaProject*>(GetDocProject());
    auto* pages = prj ? dynamic_cast<TCaBluePrintList*>(prj->GetBluePrintList()) : nullptr;
    if (pages && AComp)
        if (TCaBluePrint* page = pages->GetBluePrintByName(AComp->GetBluePrintNameStr()))
            return page;
    return AShape ? dynamic_cast<TCaBluePrint*>(AShape->GetBluePrint()) : nullptr;
}

void RemoveFirstSectionShape(TCaComponent* AComp)
{
    TCaDigitizerShape* shape = FirstSectionDigitizerShape(AComp);
    if (TCaBluePrint* page = shape ? PageOf(AComp, shape) : nullptr) {
        // The page lets go of the shape as its current one first, so that it is not left pointing
        // at a shape it has removed.
        if (page->GetCurBaseShape() == shape)
            page->SetCurBaseShape(nullptr);
        page->RemoveShape(shape);
    }
}

bool NeedsExponentShape(TCaComponent* AComp)
{
    const QString subClass = AComp->GetCompSubClass();
    return AComp->GetName() == QStringLiteral("虚拟管道") || subClass.contains(QStringLiteral("电缆桥架")) ||
           subClass.contains(QStringLiteral("线槽"));
}

TCaComponent* RecreateComponent(TCaComponentSet& ASet, std::initializer_list<TCaComponentMemenTo*> ASnapshots,
                                IImageForm* AForm)
{
    auto* prj = dynamic_cast<TCaProject*>(GetDocProject());
    TCaComponentList* comps = prj ? prj->GetCaComponentList() : nullptr;
    if (!comps)
        return nullptr;
    std::unique_ptr<TCaBaseItem> made = ASet.CreateComponent();
    auto* comp = dynamic_cast<TCaComponent*>(made.get());
    if (!comp)
        return nullptr;
    (void)made.release();
    // The cast was checked before made let go, so an item of another type is still freed there;
    // from here owned holds the component until the list takes it.
    std::unique_ptr<TCaComponent> owned(comp);
    comp->SetOwner(comps);
    // Later snapshots are applied over earlier ones, and null entries are passed over.
    for (TCaComponentMemenTo* snapshot : ASnapshots)
        if (snapshot)
            snapshot->RestoreTo(comp);
    // comp stays usable after the move because the list now owns the object.
    if (comps->IOwningList::Add(std::move(owned)) < 0)
        return nullptr;
    comp->Notify(comp, upMsg);
    comp->ReGenHorRelationTerminals();
    if (AForm && comp->GetDigitizerType() == tdtLines) {
        const TCaRemarkShowType mode = AForm->GetRemarkShowStatus();
        comp->SetShowLineHint(mode == rstLine || mode == rstAll);
    }
    return comp;
}

} // namespace componentundo
