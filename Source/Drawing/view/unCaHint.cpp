/*
 * Holds the current hint in a guarded pointer: showing one destroys the previous one first, and a
 * hint deleted together with its owner reads as none instead of leaving a dangling pointer.
 */
#include "Drawing/view/unCaHint.h"
#include <QCursor>
#include <QFontMetrics>
#include <QPointer>
#include <algorithm>

namespace {
QPointer<TMyHint> GMyHint;
}

TMyHint::TMyHint(QWidget* AOwner) : QLabel(AOwner, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("MyHint"));
    // The hint appears without taking activation, so typing goes on in the window the user works
    // in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
    setPalette(pal);
    setMargin(0);
}

void ShowMyHint(QWidget* AOwner, const QStringList& ALines, int DX, int DY)
{
    HideMyHint();
    auto* hint = new TMyHint(AOwner);
    GMyHint = hint;
    const QFontMetrics fm(hint->font());
    int width = 0;
    int height = 0;
    for (const QString& line : ALines) {
        width = std::max(width, fm.horizontalAdvance(line));
        height += fm.height();
    }
    const QPoint at = QCursor::pos();
    hint->setText(ALines.join(QLatin1Char('\n')));
    // Sized by hand from the font: widest line plus 5 pixels, line height times line count. Three
    // lines of 16 pixels give 48.
    hint->setGeometry(at.x() + DX, at.y() + DY, width + 5, height);
    hint->show();
}

void HideMyHint()
{
    // Deleted at once: the owner may go before the event loop runs again.
    delete GMyHint.data();
    GMyHint = nullptr;
}

TMyHint* CurrentMyHint() { return GMyHint.data(); }
