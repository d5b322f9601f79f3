#pragma once
// The data view of a form panel: the one edited object is the provider's only row.
#include "BusiModel/foundation/unBaseDataView.h"

class TZephdFormDataView : public TBaseDataView {
    CA_CLASS(TZephdFormDataView, TBaseDataView)
public:
    QString GetDataViewName() const override { return ClassName(); }
    // The data object as the single row (0); no rows and -1 without one.
    int DataViewBind() override;
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return 0; }
};
