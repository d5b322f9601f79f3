/*
 * Gathers the relations between a pipe and vertical sub-components, sorts them by process mode and
 * carries out the deletions. CreateItem fills a relation from the components; the caller then sets
 * the horizontal flags, and this has to happen before ClearToDel or ClearNoProcess runs, since
 * both go by GetProcessMode. The list owns its relations, while a relation holds its component by
 * plain pointer, which ClearToDel nulls in the remaining relations when that component goes.
 */
#include "BusiModel/systems/unCaVerPipeRelationList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unBaseItem.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/geometry/unCaShapeComponentIntf.h"

QString TCaVerPipeRelation::DispName() const { return FName + QLatin1Char('(') + FDeviceName + QLatin1Char(')'); }

TCaVerPipeProcessMode TCaVerPipeRelation::GetProcessMode() const
{
    // Worked out from the flags on each call, so changing a flag later moves the relation to
    // another group. With FIsHorRelated set, FIsOtherRelated has no say: on the line and of the
    // same set gives ppmDel, anything else ppmList.
    if (FIsHorRelated)
        return FIsOnHorLine && FIsSameCompSet ? ppmDel : ppmList;
    if (FIsOnHorLine)
        return FIsOtherRelated ? ppmNone : ppmList;
    return ppmNone;
}

TCaVerPipeRelationList::TCaVerPipeRelationList() = default;
TCaVerPipeRelationList::~TCaVerPipeRelationList() = default;

void TCaVerPipeRelationList::AddItem(std::unique_ptr<TCaVerPipeRelation> AVerPipeRelation)
{
    if (AVerPipeRelation)
        FItems.push_back(std::move(AVerPipeRelation));
}

TCaVerPipeRelation* TCaVerPipeRelationList::GetItem(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FItems[size_t(AIndex)].get() : nullptr;
}

void TCaVerPipeRelationList::Delete(int AIndex)
{
    if (AIndex >= 0 && AIndex < Count())
        FItems.erase(FItems.begin() + AIndex);
}

TCaVerPipeRelation* TCaVerPipeRelationList::FindItemByIDPath(const QString& AIDPath) const
{
    for (const auto& item : FItems)
        if (item->GetIDPath() == AIDPath)
            return item.get();
    return nullptr;
}

void TCaVerPipeRelationList::DeleteItemByIDPath(const QString& AIDPath)
{
    // With paths A, B, A this removes index 2, whereas FindItemByIDPath returns index 0.
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[size_t(i)]->GetIDPath() == AIDPath) {
            Delete(i);
            return;
        }
}

TCaVerPipeRelation* TCaVerPipeRelationList::CreateItem(TObject* ADeviceComp, TObject* AVerSubComp, TObject* APipeComp)
{
    auto relation = std::make_unique<TCaVerPipeRelation>();
    auto* sub = dynamic_cast<TCaBaseItem*>(AVerSubComp);
    auto* pipe = dynamic_cast<TCaBaseItem*>(APipeComp);
    relation->SetCompObj(AVerSubComp);
    if (sub) {
        relation->SetName(sub->GetName());
        relation->SetIDPath(sub->GetIDPath());
    }
    if (auto* device = dynamic_cast<TCaBaseItem*>(ADeviceComp))
        relation->SetDeviceName(device->GetName());
    // Equal component names count as the same set; if either component is missing the flag is
    // false, which rules out ppmDel.
    relation->SetIsSameCompSet(sub && pipe && sub->GetName() == pipe->GetName());
    if (auto* comp = dynamic_cast<TCaComponent*>(AVerSubComp)) {
        const QString pipePath = comp->GetPipeCompIDPath();
        // An empty path means no pipe is recorded. A recorded one counts as another pipe's if it
        // differs from this pipe's path, or if no pipe was given.
        relation->SetIsOtherRelated(!pipePath.isEmpty() && (!pipe || pipePath != pipe->GetIDPath()));
    }
    TCaVerPipeRelation* raw = relation.get();
    AddItem(std::move(relation));
    return raw;
}

void TCaVerPipeRelationList::ChangeSameVerSubCompSelectedState(const TCaVerPipeRelation* AVerPipeRelation)
{
    if (!AVerPipeRelation)
        return;
    const bool selected = AVerPipeRelation->GetIsSelected();
    TObject* comp = AVerPipeRelation->GetCompObj();
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[size_t(i)]->GetCompObj() == comp)
            FItems[size_t(i)]->SetIsSelected(selected);
}

void TCaVerPipeRelationList::ClearToDel()
{
    // Runs backwards because Delete shifts later items down, and a forward loop would skip one.
    for (int i = Count() - 1; i >= 0; --i) {
        TCaVerPipeRelation* relation = FItems[size_t(i)].get();
        if (relation->GetProcessMode() != ppmDel)
            continue;
        TObject* compObj = relation->GetCompObj();
        // Other relations of the same component must not keep a pointer to the freed one.
        for (auto& other : FItems)
            if (other.get() != relation && other->GetCompObj() == compObj)
                other->SetCompObj(nullptr);
        // A pointer nulled in an earlier round fails this cast, so the component is not removed
        // twice and only the relation goes. Terminals are notified before Remove, while the
        // component still exists.
        if (auto* comp = dynamic_cast<TCaBaseItem*>(compObj)) {
            if (auto* terminals = dynamic_cast<ICaComponent*>(comp))
                terminals->NotifyTerminalsDel();
            if (auto* owner = Supports<IList>(comp->GetOwner()))
                owner->Remove(comp);
        }
        Delete(i);
    }
}

void TCaVerPipeRelationList::ClearNoProcess()
{
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[size_t(i)]->GetProcessMode() == ppmNone)
            Delete(i);
}
