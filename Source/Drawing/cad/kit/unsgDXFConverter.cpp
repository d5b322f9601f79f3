/*
 * Keeps a drawing's layers, blocks and layouts in three owned groups, with model space as the
 * first layout, and hands out plain pointers into them. Those pointers are why the removing
 * methods call NotifyFreeing before they take anything out. Handles come from one counter that
 * also follows the handles entities bring along. Boxes depend on a stamp, and LoadsAll renews it,
 * works out the blocks and then loads the layouts, on several threads when they are large.
 */
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <algorithm>
#include <atomic>
#include <thread>

namespace {
// Shared by all converters, so an id never matches a listener of another converter; atomic so that
// converters on different threads can draw ids.
std::atomic<int> NextListenerId{1};
}

TsgDXFConverter::TsgDXFConverter()
    : FLayers(std::make_unique<TsgDXFGroup>()), FBlocks(std::make_unique<TsgDXFGroup>()),
      FLayouts(std::make_unique<TsgDXFGroup>())
{
    auto model = std::make_unique<TsgDXFLayout>();
    model->Name = QStringLiteral("Model");
    model->BlockName = QStringLiteral("*Model_Space");
    model->SetIsModel(true);
    // FModel only points to the layout; FLayouts owns it.
    FModel = static_cast<TsgDXFLayout*>(FLayouts->AddEntity(std::move(model)));
}

// The body runs before the members are destroyed, so listeners still find the entities alive.
TsgDXFConverter::~TsgDXFConverter() { NotifyFreeing(); }

TsgDXFGroup* TsgDXFConverter::GetSection(TConvSection ASection) const
{
    switch (ASection) {
    case csLayers: return FLayers.get();
    case csBlocks: return FBlocks.get();
    case csLayouts: return FLayouts.get();
    case csEntities: break;
    }
    return FModel;
}

TsgDXFEntity* TsgDXFConverter::AddEntity(std::unique_ptr<TsgDXFEntity> AEntity, TsgDXFGroup* AGroup)
{
    if (!AEntity)
        return nullptr;
    // With the highest handle at 100, an entity bringing 250 raises it to 250, and the next one
    // without a handle gets 251.
    if (AEntity->Handle() == 0)
        AEntity->SetHandle(NewHandle());
    else
        NoteHandle(AEntity->Handle());
    return (AGroup ? AGroup : FModel)->AddEntity(std::move(AEntity));
}

std::unique_ptr<TsgDXFEntity> TsgDXFConverter::RemoveEntity(TsgDXFEntity* AEntity, bool ADoFree)
{
    if (!AEntity)
        return nullptr;
    // Only layouts are searched, so an entity inside a block is not found and stays where it is.
    // The result is null both then and after freeing.
    for (int i = 0; i < FLayouts->Count(); ++i) {
        auto* layout = static_cast<TsgDXFLayout*>(FLayouts->Entities(i));
        if (layout->IndexOfEntity(AEntity) < 0)
            continue;
        // Told only once the entity is found, because telling the listeners also drops them.
        NotifyFreeing();
        std::unique_ptr<TsgDXFEntity> out = layout->Extract(AEntity);
        if (ADoFree)
            out.reset();
        return out;
    }
    return nullptr;
}

std::vector<std::unique_ptr<TsgDXFEntity>> TsgDXFConverter::ExtractEntities(const std::vector<char>& ATake,
                                                                            TsgDXFGroup* AGroup)
{
    TsgDXFGroup* group = AGroup ? AGroup : GetSection(csEntities);
    // Listeners are used up by being told, so they are called only if something is marked and the
    // marks match the group's length.
    if (std::find(ATake.begin(), ATake.end(), char(1)) != ATake.end() && int(ATake.size()) == group->Count())
        NotifyFreeing();
    return group->ExtractEntities(ATake);
}

bool TsgDXFConverter::RemoveLayout(TsgDXFLayout* ALayout)
{
    // The index test also refuses layouts that belong to another converter.
    if (!ALayout || ALayout == FModel || FLayouts->IndexOfEntity(ALayout) < 0)
        return false;
    NotifyFreeing();
    FLayouts->Extract(ALayout).reset();
    return true;
}

// Puts the entity in no group; a later AddEntity keeps the handle given here.
void TsgDXFConverter::DoCreate(TsgDXFEntity* AEntity)
{
    if (!AEntity)
        return;
    if (AEntity->Handle() == 0)
        AEntity->SetHandle(NewHandle());
    if (OnCreate)
        OnCreate(AEntity);
}

void TsgDXFConverter::Loads(TsgDXFEntity* AEntity)
{
    if (AEntity)
        AEntity->Loads(this);
}

TsgDXFLayer* TsgDXFConverter::Layers(int AIndex) const { return static_cast<TsgDXFLayer*>(FLayers->Entities(AIndex)); }

TsgDXFLayer* TsgDXFConverter::FindLayer(const QString& AName) const
{
    // An exact match anywhere in the list wins over one that differs in case, whatever their
    // order.
    for (int i = 0; i < FLayers->Count(); ++i)
        if (auto* layer = Layers(i); layer->Name == AName)
            return layer;
    for (int i = 0; i < FLayers->Count(); ++i)
        if (auto* layer = Layers(i); SameText(layer->Name, AName))
            return layer;
    return nullptr;
}

TsgDXFLayer* TsgDXFConverter::LayerByName(const QString& AName)
{
    if (TsgDXFLayer* layer = FindLayer(AName))
        return layer;
    auto layer = std::make_unique<TsgDXFLayer>();
    layer->Name = AName;
    return static_cast<TsgDXFLayer*>(FLayers->AddEntity(std::move(layer)));
}

TsgDXFBlock* TsgDXFConverter::BlockByName(const QString& AName) const
{
    if (TsgDXFBlock* block = FBlockIndex.value(AName))
        return block;
    // The index knows exact spellings only; other spellings need this walk, where the first match
    // wins.
    for (int i = 0; i < FBlocks->Count(); ++i)
        if (auto* block = static_cast<TsgDXFBlock*>(FBlocks->Entities(i)); SameText(block->Name, AName))
            return block;
    return nullptr;
}

TsgDXFBlock* TsgDXFConverter::AddBlock(std::unique_ptr<TsgDXFBlock> ABlock)
{
    auto* block = static_cast<TsgDXFBlock*>(FBlocks->AddEntity(std::move(ABlock)));
    // The index takes the name as it is now, so it must be set before the call. Of several blocks
    // with one name, the first stays the one found.
    if (block && !FBlockIndex.contains(block->Name))
        FBlockIndex.insert(block->Name, block);
    NewBoxStamp();
    return block;
}

TsgDXFLayout* TsgDXFConverter::Layouts(int AIndex) const
{
    return static_cast<TsgDXFLayout*>(FLayouts->Entities(AIndex));
}

TsgDXFLayout* TsgDXFConverter::AddLayout(std::unique_ptr<TsgDXFLayout> ALayout)
{
    return static_cast<TsgDXFLayout*>(FLayouts->AddEntity(std::move(ALayout)));
}

int TsgDXFConverter::AddFreeingListener(std::function<void()> AListener)
{
    const int id = NextListenerId++;
    FListeners.emplace(id, std::move(AListener));
    return id;
}

void TsgDXFConverter::RemoveFreeingListener(int AId) { FListeners.erase(AId); }

void TsgDXFConverter::NotifyFreeing()
{
    // Each listener is told once and dropped; it may add or remove listeners meanwhile.
    std::map<int, std::function<void()>> listeners;
    // The loop runs over a local map, so changes to FListeners cannot disturb it; a listener added
    // meanwhile waits for the next notice.
    listeners.swap(FListeners);
    for (auto& [id, listener] : listeners)
        if (listener)
            listener();
}

void TsgDXFConverter::LoadsAll()
{
    // The new stamp makes box results from earlier runs out of date.
    NewBoxStamp();
    FInsertDepth = 0;
    for (int i = 0; i < FBlocks->Count(); ++i)
        static_cast<TsgDXFBlock*>(FBlocks->Entities(i))->ContentsBox(this);
    // With every block's box known, the entities of a layout are loaded side by side: each
    // computes only what is its own.
    for (int i = 0; i < FLayouts->Count(); ++i) {
        TsgDXFLayout* layout = Layouts(i);
        const int count = layout->Count();
        // hardware_concurrency may return 0, which the clamp turns into 1.
        const int threads = count < 20000 ? 1 : int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
        std::vector<std::thread> workers;
        for (int t = 1; t < threads; ++t)
            workers.emplace_back([this, layout, t, threads, count] {
                // Neighbouring pieces share their bounds, so nothing is left out or done twice:
                // 20001 entities on 8 threads give 0 to 2500, 2500 to 5000 and so on, the last
                // being 17500 to 20001. The product is taken in 64 bits so that it cannot
                // overflow.
                layout->LoadsRange(this, int(qint64(count) * t / threads), int(qint64(count) * (t + 1) / threads));
            });
        // The calling thread does the first piece itself, or everything when there is one thread.
        layout->LoadsRange(this, 0, count / threads);
        for (std::thread& w : workers)
            w.join();
        // Must follow the joins, since the layout's box rests on entities the workers were still
        // loading.
        layout->UpdateBox();
    }
}
