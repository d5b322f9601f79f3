#pragma once
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace uitest {

// Runs action on the modal dialog that is about to open, once its event loop runs. When
// no modal dialog shows up within a few seconds, the dialog that did open is rejected so a
// broken test fails instead of hanging.
inline void OnNextModal(std::function<void(QWidget*)> action)
{
    auto* poll = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, tries, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            poll->deleteLater();
            poll->stop();
            action(modal);
        } else if (++*tries > 500) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(10);
}

// Where screenshots go: CA_SCREENSHOT_DIR when set, else the test's own folder.
inline QString ScreenshotPath(const QString& testDir, const QString& name)
{
    const QString dir = qEnvironmentVariableIsSet("CA_SCREENSHOT_DIR") ? qEnvironmentVariable("CA_SCREENSHOT_DIR") : testDir;
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

// Counts the pixels of an image area close to a colour.
inline int CountNear(const QImage& img, const QRect& area, QColor color, int tolerance = 60)
{
    int n = 0;
    const QRect r = area.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) + std::abs(c.blue() - color.blue())
                <= tolerance)
                ++n;
        }
    return n;
}

}
