#pragma once
// The bill and quota items as the component model sees them when it merges a component's bill
// and quota lines. The bill library sits above the components and implements these; the
// components make its items by class name ("TCaListing", "TCaQuota") through the item factory.
#include "BusiModel/foundation/unObject.h"
#include <QString>

// A quota item.
struct ICaQuota {
    virtual ~ICaQuota() = default;
};

// A bill item with its quotas as children.
struct ICaListing {
    virtual ~ICaListing() = default;
    // Takes a quota (its owner set to the bill item unless it is the bill item already, so that
    // a quota made for it keeps the ID it got); the index, -1 for anything but a quota, which
    // the caller then still owns.
    virtual int AddQuota(TObject* AQuota) = 0;
    virtual int QuotaCount() const = 0;
    // None outside the list.
    virtual TObject* GetQuota(int AIndex) const = 0;
    // The quota with the code, ASCII case ignored; -1 when none.
    virtual int IndexOfQuotaCode(const QString& ACode) const = 0;
};

// The project's bill/quota list.
struct ICaQDDEItemList {
    virtual ~ICaQDDEItemList() = default;
    // Takes a bill item (its owner set to the list unless it is the list already, so that an
    // item made for the list keeps the ID it got); the index, -1 for anything but a bill item,
    // which the caller then still owns.
    virtual int AddListing(TObject* AListing) = 0;
};
