#pragma once
#include "BusiModel/foundation/unObject.h"
// The component set as the classification trees see it; TCaComponentSet implements it.
#include <QString>

struct ICaComponentSetClass {
    virtual ~ICaComponentSetClass() = default;
    virtual QString GetCompSpec() const = 0;
    virtual QString GetCompCategory() const = 0;
    virtual QString GetCompSubClass() const = 0;
};

// What the project asks of its component-set list (made by the class name
// "TCaComponentSetList").
struct ICaComponentSetListProject {
    virtual ~ICaComponentSetListProject() = default;
    // The list's set equal to ACompSet; none when none.
    virtual TObject* GetSameCompSet(TObject* ACompSet) const = 0;
    // A set is about to be deleted: it stops being the current and the current clicked set,
    // and its ID leaves the expand states.
    virtual void ComponentSetLeaves(TObject* ACompSet) = 0;
};
