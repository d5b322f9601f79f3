/*
 * Tests the dock's visible region too, since a dock tabbed behind another can stay isVisible().
 */
#include "CommForm/fmThreadedShow.h"
#include <QDockWidget>

bool TfrmThreadedShow::CanBeSeen() const
{
    if (!isVisible())
        return false;
    auto* dock = qobject_cast<QDockWidget*>(parentWidget());
    return !dock || (dock->isVisible() && !dock->visibleRegion().isEmpty());
}
