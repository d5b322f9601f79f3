/*
 * Turns an ID path into the item it names by climbing the owner chain to the root and asking that
 * root, and keeps the answer in an atomic cache belonging to the link. A later call compares the
 * kept pointer with what the project's index files under the path and searches again only on a
 * mismatch. The overload with TCaIDPathLinkCache first tries a cheaper test on path hash and index
 * generation, which spares the climb as well.
 */
#include "BusiModel/geometry/unCaIDPathLink.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include <cstring>

TObject* ItemRootOf(const TObject* AFrom)
{
    const TObject* cur = AFrom;
    while (auto* node = Supports<const IBaseItem>(cur)) {
        const TObject* owner = node->GetOwner();
        if (!owner)
            break;
        cur = owner;
    }
    return const_cast<TObject*>(cur);
}

namespace {

const TCaItemIDPathHash* IDPathIndex(TObject* ARoot)
{
    auto* prj = Supports<ICaProject>(ARoot);
    return prj ? Supports<TCaItemIDPathHash>(prj->GetHashObject()) : nullptr;
}

} // namespace

TObject* ResolveIDPathLink(const TObject* AFrom, const QString& APath, std::atomic<TObject*>& ACache)
{
    if (APath.isEmpty()) {
        ACache.store(nullptr);
        return nullptr;
    }
    TObject* root = ItemRootOf(AFrom);
    const TCaItemIDPathHash* index = IDPathIndex(root);
    // The kept pointer is only compared, never dereferenced, so the test is sound even for an item
    // already freed.
    if (TObject* kept = ACache.load(); kept && (!index || index->ValueOf(APath) == kept))
        return kept;
    TObject* found = nullptr;
    if (auto* rootItem = Supports<ICaIDItem>(root))
        found = rootItem->FindItemByIDPath(APath);
    ACache.store(found);
    return found;
}

namespace {

// Cheap and order-sensitive; it only has to tell a link's path from the one it had.
quint64 PathHash(const QString& APath)
{
    // Seeding with the length separates paths that differ only in the zero padding of the last
    // word. A path of 5 characters has 10 bytes: one full word in the loop, then 2 bytes in the
    // tail.
    quint64 h = 0x9E3779B97F4A7C15ull ^ quint64(APath.size());
    const auto* p = reinterpret_cast<const char*>(APath.constData());
    const qsizetype bytes = APath.size() * qsizetype(sizeof(QChar));
    qsizetype i = 0;
    for (; i + 8 <= bytes; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x100000001B3ull;
        h ^= h >> 29;
    }
    if (i < bytes) {
        quint64 w = 0;
        std::memcpy(&w, p + i, size_t(bytes - i));
        h = (h ^ w) * 0x100000001B3ull;
        h ^= h >> 29;
    }
    return h;
}

} // namespace

TObject* ResolveIDPathLink(const TObject* AFrom, const QString& APath, TCaIDPathLinkCache& ACache)
{
    if (APath.isEmpty()) {
        ACache.store(nullptr);
        return nullptr;
    }
    TObject* kept = ACache.load();
    const quint64 hash = PathHash(APath);
    // Taken before the lookups: if the number moves during them, the vouch carries the old one and
    // the next call checks again.
    const quint64 generation = TCaHashTable::IDPathGeneration();
    // The acquire load pairs with the release store in vouch, which comes last there, so a thread
    // that sees the generation also sees the item and hash stored before it.
    if (kept && ACache.FGeneration.load(std::memory_order_acquire) == generation &&
        ACache.FVouched.load(std::memory_order_relaxed) == kept &&
        ACache.FPathHash.load(std::memory_order_relaxed) == hash)
        return kept;
    TObject* root = ItemRootOf(AFrom);
    const TCaItemIDPathHash* index = IDPathIndex(root);
    if (kept && !index)
        return kept;
    // Several drawing threads may vouch at once, always with the same values: the model does
    // not change under them.
    const auto vouch = [&](TObject* AItem) {
        ACache.FVouched.store(AItem, std::memory_order_relaxed);
        ACache.FPathHash.store(hash, std::memory_order_relaxed);
        ACache.FGeneration.store(generation, std::memory_order_release);
    };
    if (kept && index->ValueOf(APath) == kept) {
        vouch(kept);
        return kept;
    }
    TObject* found = nullptr;
    if (auto* rootItem = Supports<ICaIDItem>(root))
        found = rootItem->FindItemByIDPath(APath);
    ACache.store(found);
    // Only an item that an index files under the path leaves it when freed, so only that one
    // may be vouched for.
    if (found && index && index->ValueOf(APath) == found)
        vouch(found);
    return found;
}

bool IDPathLinkGone(const TObject* AFrom, const QString& APath, const TObject* AItem)
{
    // Without an index the answer is false, in line with the resolvers, which go on using a kept
    // item then.
    const TCaItemIDPathHash* index = IDPathIndex(ItemRootOf(AFrom));
    return index && index->ValueOf(APath) != AItem;
}
