/*
 * Puts the data object itself into the freshly cleared row list.
 */
#include "CommForm/data/unZephdFormDataView.h"

int TZephdFormDataView::DataViewBind()
{
    FObjectViewList.clear();
    if (!FDataObject)
        return -1;
    FObjectViewList.append(FDataObject);
    return 0;
}
