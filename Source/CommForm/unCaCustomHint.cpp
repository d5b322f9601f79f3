/*
 * Shows a text window near a given rectangle and takes it through a delay, a fade-in, a shown time
 * and a fade-out. ShowHint builds the window and enters the first phase; after that FPhaseTimer
 * drives PhaseEnded from one phase to the next. FCaShow holds whether the hint is still wanted, so
 * a HideHint during the delay or fade-in takes effect when that phase ends.
 */
#include "CommForm/unCaCustomHint.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace {

// The window fades in in ten steps and out in eleven, 20 ms apart; it is up all the while.
constexpr int FadeInMs = 10 * 20;
constexpr int FadeOutMs = 11 * 20;

} // namespace

TCaHintWindow::TCaHintWindow(TCaCustomHint* AHintParent)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), FHintParent(AHintParent)
{
    setObjectName(QStringLiteral("CaHintWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
}

void TCaHintWindow::SetTitle(const QString& Value)
{
    FTitle = Value;
    setWindowTitle(Value);
    update();
}

void TCaHintWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(rect().adjusted(2, 2, -1, -1), Qt::AlignLeft | Qt::AlignTop, LineFeedBreaks(FTitle));
}

TCaCustomHint::TCaCustomHint(QObject* AOwner) : QObject(AOwner)
{
    FPhaseTimer.setSingleShot(true);
    FHideAfterTimer.setSingleShot(true);
    connect(&FPhaseTimer, &QTimer::timeout, this, [this] { PhaseEnded(); });
    connect(&FHideAfterTimer, &QTimer::timeout, this, [this] { HideHint(); });
}

TCaCustomHint::~TCaCustomHint()
{
    // HideHint may start the fade-out timer, so the timers are stopped after it and the window is
    // freed without waiting for the fade.
    HideHint();
    FPhaseTimer.stop();
    FHideAfterTimer.stop();
    FreeCurrent();
}

void TCaCustomHint::ShowHint(const QRect& ARect, const QStringList& ALines)
{
    FCaShow = true;
    auto window = std::make_unique<TCaHintWindow>(this);
    window->SetTitle(FTitle);
    FLines = ALines;

    const int left = ARect.left();
    const int top = ARect.top() + 25;
    window->move(left, top);
    const QFontMetrics fm = window->fontMetrics();
    int right = left;
    int bottom = top;
    QSize size;
    if (!ALines.isEmpty()) {
        for (const QString& line : ALines) {
            const int w = fm.horizontalAdvance(line);
            right = std::max(right, left + w + 5);
            size.rheight() += fm.height();
            size.rwidth() = std::max(size.width(), w);
        }
        bottom = size.height() + top + 30;
    } else {
        size = fm.size(0, LineFeedBreaks(FTitle));
        right = left + size.width() + 5;
        bottom = ARect.top() + size.height() + 30;
    }
    window->resize(size.width() + 5, size.height() + 5);
    FCaRect = QRect(QPoint(left, top), QPoint(right, bottom));

    // The older window goes at once, shown or not.
    FCaHintWindow = std::move(window);
    // Only an idle hint waits for the delay. During the delay just the window is exchanged; in the
    // later phases the new one appears at once and the fade-in starts over.
    switch (FPhase) {
    case phIdle:
        FPhase = phDelay;
        FPhaseTimer.start(std::max(0, FDelay));
        break;
    case phDelay:
        break; // the delay that is running stays
    case phFadeIn:
    case phShown:
    case phFadeOut:
        ShowCurrent();
        break;
    }
}

void TCaCustomHint::HideHint()
{
    FCaShow = false;
    if (FPhase == phShown)
        StartFadeOut();
}

void TCaCustomHint::ShowCurrent()
{
    // The countdown of the window just replaced must not hide this one. Restarting FPhaseTimer
    // below likewise cancels a fade-out whose end would free it.
    FHideAfterTimer.stop();
    FCaHintWindow->update();
    FCaHintWindow->show();
    FPhase = phFadeIn;
    FPhaseTimer.start(FadeInMs);
}

void TCaCustomHint::StartFadeOut()
{
    FHideAfterTimer.stop();
    FPhase = phFadeOut;
    FPhaseTimer.start(FadeOutMs);
}

void TCaCustomHint::PhaseEnded()
{
    switch (FPhase) {
    case phDelay:
        if (FCaShow && FCaHintWindow)
            ShowCurrent();
        else
            FreeCurrent();
        break;
    case phFadeIn:
        if (!FCaShow) {
            StartFadeOut();
            break;
        }
        FPhase = phShown;
        // -1 sets no time limit; any other negative value counts as 0, so the fade-out starts
        // almost at once.
        if (FHideAfter != -1)
            FHideAfterTimer.start(std::max(0, FHideAfter));
        break;
    case phFadeOut:
        FreeCurrent();
        break;
    case phIdle:
    case phShown:
        break;
    }
}

void TCaCustomHint::FreeCurrent()
{
    FCaHintWindow.reset();
    FPhase = phIdle;
}
