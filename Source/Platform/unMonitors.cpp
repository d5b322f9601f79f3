#include "Platform/unMonitors.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {
namespace {
std::function<QList<TMonitorInfo>()>& Source()
{
    static std::function<QList<TMonitorInfo>()> source;
    return source;
}
}

QList<TMonitorInfo> Monitors()
{
    if (Source())
        return Source()();
    QList<TMonitorInfo> result;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return result;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens())
        result.append({screen->geometry(), screen == primary});
    return result;
}

int MonitorCount() { return int(Monitors().size()); }

QSize PrimaryScreenSize()
{
    const QList<TMonitorInfo> all = Monitors();
    for (const TMonitorInfo& m : all)
        if (m.Primary)
            return m.BoundsRect.size();
    return all.isEmpty() ? QSize() : all.first().BoundsRect.size();
}

void SetMonitorSource(std::function<QList<TMonitorInfo>()> ASource) { Source() = std::move(ASource); }

}
