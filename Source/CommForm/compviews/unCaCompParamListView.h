#pragma once
// The parameters of one component, component set or template as a flat list, group after
// group ("项目", "结果", "数字化项", "其它") without group rows. The part-selection dialogs
// and the expression dialog show it.
#include "CommForm/compviews/unCaCompParamGroupView.h"

class TCaCompParamListView : public TCaCompParamGroupView {
    CA_CLASS(TCaCompParamListView, TCaCompParamGroupView)
public:
    // The groups, created expanded; "数字化项" is the digitiser group.
    TCaCompParamListView();

    QString GetDataViewName() const override { return ClassName(); }

protected:
    // The parameters of every expanded group.
    void BuildRows() override;
};
