#pragma once
// The depth-first data view: the items of the data object's tree as tree rows, honouring each
// item's expanded flag (the data object itself is no row).
#include "BusiModel/foundation/unBaseDataView.h"

class TCaPlCompDataView : public TBaseDataView {
    CA_CLASS(TCaPlCompDataView, TBaseDataView)
public:
    QString GetDataViewName() const override { return ClassName(); }
    // An accepted item is descended into when it is expanded, a rejected one only with
    // ShowChild; with ShowCreator a list's creator follows the rows of its items. 0, or -1
    // without a data object.
    int DataViewBind() override;
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return 0; }

    bool GetShowCreator() const { return FShowCreator; }
    void SetShowCreator(bool Value) { FShowCreator = Value; }
    bool GetShowChild() const { return FShowChild; }
    void SetShowChild(bool Value) { FShowChild = Value; }

private:
    bool FShowCreator = false;
    bool FShowChild = false;
};
