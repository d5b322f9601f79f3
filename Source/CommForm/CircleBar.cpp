/*
 * Paints a progress disc with its percentage and two message lines into an image, which the paint
 * event then copies to the widget. The setters store a value and request a repaint; a new progress
 * value also runs the event loop so that it shows at once.
 */
#include "CommForm/CircleBar.h"
#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>

TCircleBar::TCircleBar(QWidget* AParent) : QWidget(AParent)
{
    // The picture covers the whole control, so Qt need not erase below it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(100, 140);
}

void TCircleBar::SetProgress(int AValue)
{
    // An unchanged value only schedules a repaint and processes no events.
    if (AValue == FProgress) {
        update();
        return;
    }
    FProgress = std::min(AValue, 100);
    update();
    // Lets the repaint happen while the caller is still busy. Other waiting events are handled
    // here too, so callers must expect their slots to run during this call.
    QCoreApplication::processEvents();
}

void TCircleBar::SetBackColor(const QColor& AValue) { FBackColor = AValue; update(); }
void TCircleBar::SetCircleColor(const QColor& AValue) { FCircleColor = AValue; update(); }
void TCircleBar::SetProgressTextColor(const QColor& AValue) { FProgressTextColor = AValue; update(); }
void TCircleBar::SetMsgTextColor(const QColor& AValue) { FMsgTextColor = AValue; update(); }
void TCircleBar::SetColor(const QColor& AValue) { FColor = AValue; update(); }
void TCircleBar::SetBottomMessage1(const QString& AValue) { SetMessage(FMsg1, AValue); }
void TCircleBar::SetBottomMessage2(const QString& AValue) { SetMessage(FMsg2, AValue); }

void TCircleBar::SetMessage(QString& AField, const QString& AValue)
{
    AField = AValue;
    // Must measure with the same font Render uses for the messages, or the widened control would
    // not fit the text.
    const int textWidth = QFontMetrics(TextFont(9, false)).horizontalAdvance(AValue);
    if (textWidth > width())
        resize(textWidth, height());
    update();
}

QFont TCircleBar::TextFont(int APointSize, bool ABold) const
{
    QFont result(font().family());
    result.setPointSize(APointSize);
    result.setBold(ABold);
    return result;
}

QImage TCircleBar::Render() const
{
    // A QImage with a zero side is null and cannot be painted on, hence at least one pixel each
    // way.
    QImage image(std::max(width(), 1), std::max(height(), 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(50, 50);
    painter.setPen(QPen(FBackColor, 3));
    painter.setBrush(FBackColor);
    painter.drawEllipse(centre, 45, 45);
    if (FProgress > 0) {
        painter.setPen(QPen(FCircleColor, 3));
        painter.setBrush(FCircleColor);
        // Qt counts sixteenths of a degree, anticlockwise from three o'clock.
        const int span = int(std::lround(FProgress * 3.6));
        // Starts at twelve o'clock, and the negative span runs clockwise: a progress of 25 gives
        // 90 degrees, a span of -1440. The pie's radius of 40 leaves a rim of the disc, whose
        // radius is 45.
        painter.drawPie(QRectF(10, 10, 80, 80), 90 * 16, -span * 16);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(FProgressTextColor);
    painter.setFont(TextFont(12, true));
    const QString percent = QString::number(FProgress) + QLatin1Char('%');
    const QFontMetrics bold(painter.font());
    const QRect box = bold.boundingRect(percent);
    // The y given to drawText is the baseline. With an ascent of 12 and a descent of 4 it lies 4
    // below the centre, at 54.
    painter.drawText(QPointF(centre.x() - box.width() / 2.0, centre.y() + (bold.ascent() - bold.descent()) / 2.0), percent);
    painter.setPen(FMsgTextColor);
    painter.setFont(TextFont(9, false));
    const int ascent = QFontMetrics(painter.font()).ascent();
    // Adding the ascent puts the tops of the two lines at 100 and 120.
    painter.drawText(QPoint(0, 100 + ascent), FMsg1);
    painter.drawText(QPoint(0, 120 + ascent), FMsg2);
    return image;
}

void TCircleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}
