#include "CommForm/fmThreadedShow.h"
#include <QDockWidget>

bool TfrmThreadedShow::CanBeSeen() const
{
    if (!isVisible())
        return false;
    // A docked form may sit in a host widget of its dock.
    QDockWidget* dock = nullptr;
    for (QWidget* up = parentWidget(); up && !dock; up = up->parentWidget())
        dock = qobject_cast<QDockWidget*>(up);
    return !dock || (dock->isVisible() && !dock->visibleRegion().isEmpty());
}
