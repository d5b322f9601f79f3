/*
 * Groups a drawing's entities by type name in one shared registry, which holds plain pointers into
 * that drawing. The drawing's freeing listener empties the registry before those pointers go
 * stale, and the generation number tells users of the groups to rebuild.
 */
#include "Drawing/cad/unCaCADEntitiesManager.h"

void TCaCADEntityType::AddItem(ICaCadEntity* aEntity)
{
    if (aEntity)
        FItems.push_back(std::make_unique<TCaCADEntityElement>(aEntity));
}

TCaCADEntitiesManager& TCaCADEntitiesManager::GetInstance()
{
    static TCaCADEntitiesManager manager;
    return manager;
}

TCaCADEntitiesManager::~TCaCADEntitiesManager() { Clear(); }

void TCaCADEntitiesManager::UpdateEntity(ICaCadDrawing* ACadDrawing)
{
    if (!ACadDrawing || !FItems.empty())
        return;
    for (int i = 0; i < ACadDrawing->EntityCount(); ++i)
        AddCADEntity(ACadDrawing->Entity(i));
    // A drawing that gave no entities leaves no source or listener behind, so a later call can
    // still fill the registry.
    if (FItems.empty())
        return;
    FSource = ACadDrawing;
    // Told once, before the drawing frees entities: the elements would point into them.
    FListener = ACadDrawing->AddFreeingListener([this] {
        // Both are reset first so that Clear does not unregister the listener while it is being
        // called.
        FSource = nullptr;
        FListener = 0;
        Clear();
    });
}

void TCaCADEntitiesManager::Clear()
{
    if (FSource && FListener)
        FSource->RemoveFreeingListener(FListener);
    FSource = nullptr;
    FListener = 0;
    // Clearing an empty registry leaves the generation alone, so nothing built from it is rebuilt
    // needlessly.
    if (!FItems.empty())
        ++FGeneration;
    FItems.clear();
}

void TCaCADEntitiesManager::AddCADEntity(ICaCadEntity* aEntity)
{
    if (!aEntity)
        return;
    TCaCADEntityType* group = FindTypeItemByTypeName(aEntity->TypeName());
    if (!group) {
        FItems.push_back(std::make_unique<TCaCADEntityType>());
        group = FItems.back().get();
        group->InitData(aEntity->TypeName());
    }
    group->AddItem(aEntity);
    ++FGeneration;
}

TCaCADEntityType* TCaCADEntitiesManager::FindTypeItemByTypeName(const QString& typeName) const
{
    for (const auto& group : FItems)
        if (group->TypeName() == typeName)
            return group.get();
    return nullptr;
}
