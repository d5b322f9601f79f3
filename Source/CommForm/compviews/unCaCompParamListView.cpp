/*
 * Lists the parameters of four groups in title order; index 2 is "数字化项".
 */
#include "CommForm/compviews/unCaCompParamListView.h"

TCaCompParamListView::TCaCompParamListView()
    : TCaCompParamGroupView({u"项目", u"结果", u"数字化项", u"其它"}, 2, false)
{
}

void TCaCompParamListView::BuildRows()
{
    for (int i = 0; i < GroupCount(); ++i)
        AppendGroup(*GetGroup(i), false);
}
