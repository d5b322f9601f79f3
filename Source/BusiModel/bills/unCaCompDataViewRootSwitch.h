#pragma once
// The tree view of an item tree that may leave out its root object and the creator rows.
#include "BusiModel/foundation/unBaseDataView.h"

class TCaCompDataViewRootSwitch : public TCompDataView {
    CA_CLASS(TCaCompDataViewRootSwitch, TCompDataView)
public:
    // -1 without a data object (and no rows).
    int DataViewBind() override;

    bool ShowRoot = true;
    bool ShowCreator = true;
    // Whether the children of an object left out of the rows are walked all the same (the
    // root's always are).
    bool ShowChildWhenInvisble = false;
};
