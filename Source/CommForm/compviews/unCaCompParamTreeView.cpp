/*
 * Lays five parameter groups out under a row for each group.
 */
#include "CommForm/compviews/unCaCompParamTreeView.h"

TCaCompParamTreeView::TCaCompParamTreeView()
    : TCaCompParamGroupView({u"描述", u"计算结果", u"计算参数", u"图形信息", u"其它"}, 3, true)
{
}

void TCaCompParamTreeView::BuildRows()
{
    for (int i = 0; i < GroupCount(); ++i) {
        const TCaBaseItemList& group = *GetGroup(i);
        // Positions in the constructor's title order: "计算结果" and "计算参数".
        const bool onlyWhenFilled = i == 1 || i == 2;
        if (!onlyWhenFilled || group.Count() > 0)
            AppendGroup(group, true);
    }
}
