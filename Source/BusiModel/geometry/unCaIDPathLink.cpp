#include "BusiModel/geometry/unCaIDPathLink.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/foundation/unCaHashTable.h"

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
    if (TObject* kept = ACache.load(); kept && (!index || index->ValueOf(APath) == kept))
        return kept;
    TObject* found = nullptr;
    if (auto* rootItem = Supports<ICaIDItem>(root))
        found = rootItem->FindItemByIDPath(APath);
    ACache.store(found);
    return found;
}

bool IDPathLinkGone(const TObject* AFrom, const QString& APath, const TObject* AItem)
{
    const TCaItemIDPathHash* index = IDPathIndex(ItemRootOf(AFrom));
    return index && index->ValueOf(APath) != AItem;
}
