#pragma once
// Data views of the grid subsystem: a flat view over a list and a tree view over the items of
// a data object.
#include "BusiModel/foundation/unBaseDataView.h"

// One row per item of the data object (an IList), in list order; the before-bind event may
// leave items out.
class TPlainDataView : public TBaseDataView {
    CA_CLASS(TPlainDataView, TBaseDataView)
public:
    QString GetDataViewName() const override { return ClassName(); }
    // -1 without a data object or when it is no list (and no rows).
    int DataViewBind() override;
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return 0; }
};

// The items of the data object depth first as tree rows (the data object itself is no row).
// Accepted items that are expanded are descended into; refused items only with ShowChildren.
class TCaPlCompDataView : public TBaseDataView {
    CA_CLASS(TCaPlCompDataView, TBaseDataView)
public:
    QString GetDataViewName() const override { return ClassName(); }
    // 0, or -1 without a data object.
    int DataViewBind() override;
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return 0; }

    bool GetShowChildren() const { return FShowChildren; }
    void SetShowChildren(bool Value) { FShowChildren = Value; }

private:
    bool FShowChildren = false;
};
