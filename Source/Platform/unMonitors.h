#pragma once
// The monitors of the desktop, in the order the system lists them. The layout code asks
// here, never Qt directly, so that tests can stand in any arrangement of screens.
#include <QList>
#include <QRect>
#include <functional>

namespace platform {

struct TMonitorInfo {
    QRect BoundsRect; // in desktop pixels
    bool Primary = false;
};

// The monitors now: QGuiApplication::screens(), the primary one marked. Empty without a
// GUI application.
QList<TMonitorInfo> Monitors();
int MonitorCount();
// Size of the primary monitor in pixels; an empty size without a monitor.
QSize PrimaryScreenSize();

// Replaces the source of Monitors() (tests); an empty function restores the real one.
void SetMonitorSource(std::function<QList<TMonitorInfo>()> ASource);

}
