#pragma once
// The flat data view: one row per item of the data object (an IList), in list order.
#include "BusiModel/foundation/unBaseDataView.h"

class TPlainDataView : public TBaseDataView {
    CA_CLASS(TPlainDataView, TBaseDataView)
public:
    QString GetDataViewName() const override { return ClassName(); }
    // The items the filter accepts, then (with ShowCreator) the data object's creator. -1 and no
    // rows without a data object, over one that is no list, or when reading the items raises.
    int DataViewBind() override;
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return 0; }

    bool GetShowCreator() const { return FShowCreator; }
    void SetShowCreator(bool Value) { FShowCreator = Value; }

private:
    bool FShowCreator = false;
};

// Asks the view's OnBeforeDataItemBind whether a candidate becomes a row; the flag starts true
// for an object and false for an empty entry, and an empty entry never becomes one.
bool AcceptDataItem(const TBaseDataView& AView, TObject* AItem);
