#pragma once
// Links between items of different lists, by ID path, with the item found kept for the next
// call. A kept item is used only while the project's ID-path index still files it under the
// path: an item leaves the index when it is freed, so a link never follows a freed item; it
// looks the path up again instead (undo re-creates items under their old paths).
#include "BusiModel/foundation/unObject.h"
#include <QString>
#include <atomic>

// A link's kept item, with what last vouched for it: the item an ID-path index filed under the
// path, a hash of the path, and the indexes' generation at that time. While all three still
// hold, the item is alive and still the one at the path, so it is used without walking to the
// project and probing its index (which was most of the cost of a point move). Storing another
// item through the atomic leaves it unvouched.
struct TCaIDPathLinkCache : std::atomic<TObject*> {
    using std::atomic<TObject*>::atomic;
    using std::atomic<TObject*>::operator=;
    std::atomic<TObject*> FVouched{nullptr};
    std::atomic<quint64> FPathHash{0};
    std::atomic<quint64> FGeneration{0};
};

// The root of the owner chain above AFrom (AFrom itself without owner), found without writing
// anything, so that drawing threads may ask at once.
TObject* ItemRootOf(const TObject* AFrom);

// The item at APath, looked up through the root of AFrom's owner chain (ICaIDItem) unless
// ACache holds it still. Without an index (no project) a kept item is trusted. An empty path
// or nothing found answers none and empties the cache. Drawing threads may call it at once:
// it writes nothing but the atomic cache.
TObject* ResolveIDPathLink(const TObject* AFrom, const QString& APath, std::atomic<TObject*>& ACache);

TObject* ResolveIDPathLink(const TObject* AFrom, const QString& APath, TCaIDPathLinkCache& ACache);

// The same, answering only items of class T (none, and an empty cache, for others).
template <class T, class TCache> T* ResolveIDPathLinkAs(const TObject* AFrom, const QString& APath, TCache& ACache)
{
    auto* item = Supports<T>(ResolveIDPathLink(AFrom, APath, ACache));
    if (!item)
        ACache.store(nullptr);
    return item;
}

// Whether the project above AFrom has an ID-path index that no longer files AItem under
// APath (AItem is never read).
bool IDPathLinkGone(const TObject* AFrom, const QString& APath, const TObject* AItem);
