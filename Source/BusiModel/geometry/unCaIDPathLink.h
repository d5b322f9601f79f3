#pragma once
// Links between items of different lists, by ID path, with the item found kept for the next
// call. A kept item is used only while the project's ID-path index still files it under the
// path: an item leaves the index when it is freed, so a link never follows a freed item; it
// looks the path up again instead (undo re-creates items under their old paths).
#include "BusiModel/foundation/unObject.h"
#include <QString>
#include <atomic>

// The root of the owner chain above AFrom (AFrom itself without owner), found without writing
// anything, so that drawing threads may ask at once.
TObject* ItemRootOf(const TObject* AFrom);

// The item at APath, looked up through the root of AFrom's owner chain (ICaIDItem) unless
// ACache holds it still. Without an index (no project) a kept item is trusted. An empty path
// or nothing found answers none and empties the cache. Drawing threads may call it at once:
// it writes nothing but the atomic cache.
TObject* ResolveIDPathLink(const TObject* AFrom, const QString& APath, std::atomic<TObject*>& ACache);

// The same, answering only items of class T (none, and an empty cache, for others).
template <class T> T* ResolveIDPathLinkAs(const TObject* AFrom, const QString& APath, std::atomic<TObject*>& ACache)
{
    auto* item = dynamic_cast<T*>(ResolveIDPathLink(AFrom, APath, ACache));
    if (!item)
        ACache.store(nullptr);
    return item;
}

// Whether the project above AFrom has an ID-path index that no longer files AItem under
// APath (AItem is never read).
bool IDPathLinkGone(const TObject* AFrom, const QString& APath, const TObject* AItem);
