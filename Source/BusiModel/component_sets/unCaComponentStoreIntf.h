#pragma once
// The component library as its sets and components see it, and the current system and user
// libraries. The library class (unCaComponentStore.h) implements it and makes a pair current.
#include "BusiModel/foundation/unObject.h"

enum TCompStoreStatus : quint8 { ssRunning, ssLoading, ssSaving };

class TCaComponentStore;

struct ICaComponentStore {
    virtual ~ICaComponentStore() = default;
    virtual TCompStoreStatus GetStoreStatus() const = 0;
    // The library's system summaries (an ICaSysCompSummaryList); none when it has none.
    virtual TObject* GetSysCompSummaryListObj() const = 0;
};

// The current libraries; none before start-up made them.
TCaComponentStore* CurSysCompStore();
TCaComponentStore* CurUserCompStore();
void SetCurSysCompStore(TCaComponentStore* AStore);
void SetCurUserCompStore(TCaComponentStore* AStore);
