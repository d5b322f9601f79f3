/*
 * Sizes the list from the item texts and font as they are now, so later changes need another call.
 */
#include "Forms/component_forms/unCaDropDownComboBox.h"
#include <QAbstractItemView>
#include <QFontMetrics>

void TCaDropDownComboBox::FitListToItems()
{
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    view()->setMinimumWidth(std::max(widest + 30, width()));
}
