#pragma once
// The parameters of one component, component set or template as a tree: a row per group
// ("描述", "计算结果", "计算参数", "图形信息", "其它"), followed by the group's parameters while
// the group is expanded. The property dialogs show it in a tree grid.
#include "CommForm/compviews/unCaCompParamGroupView.h"

class TCaCompParamTreeView : public TCaCompParamGroupView {
    CA_CLASS(TCaCompParamTreeView, TCaCompParamGroupView)
public:
    // The groups, created expanded; "图形信息" is the digitiser group, and region counts never
    // stay in it.
    TCaCompParamTreeView();

    QString GetDataViewName() const override { return ClassName(); }

protected:
    // "计算结果" and "计算参数" only when they hold a parameter; the others always.
    void BuildRows() override;
};
