// The panel's tool-bar images, drawn once each: the program ships no image set.
#include "Forms/bills/unFrmPrjQDDE.h"
#include <QHash>
#include <QPainter>
#include <QPolygonF>

namespace {

QPixmap MakeImage(int AIndex)
{
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen dark(QColor(60, 60, 60), 1);
    switch (AIndex) {
    case 24:   // move up
    case 25: { // move down
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 110, 200));
        const bool up = AIndex == 24;
        p.drawPolygon(QPolygonF({QPointF(8, up ? 2 : 14), QPointF(2, up ? 9 : 7), QPointF(14, up ? 9 : 7)}));
        p.drawRect(up ? QRectF(5.5, 9, 5, 5) : QRectF(5.5, 2, 5, 5));
        break;
    }
    case 26: { // locate the summary
        p.setPen(QPen(QColor(20, 40, 140), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(6.5, 6.5), 4, 4);
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
        break;
    }
    case 40:   // expand all
    case 41: { // collapse all
        p.setPen(dark);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 3.5, 9, 9));
        p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
        if (AIndex == 40)
            p.drawLine(QPointF(8, 5.5), QPointF(8, 10.5));
        break;
    }
    case 42: { // bill file
        p.setPen(dark);
        p.setBrush(QColor(255, 250, 220));
        p.drawRect(QRectF(2.5, 1.5, 10, 13));
        p.setPen(QPen(QColor(200, 120, 0), 1));
        for (int y = 5; y <= 11; y += 3)
            p.drawLine(QPointF(4.5, y), QPointF(10.5, y));
        break;
    }
    case 43: { // workbook
        p.setPen(dark);
        p.setBrush(QColor(225, 245, 225));
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.setPen(QPen(QColor(0, 120, 40), 1));
        p.drawLine(QPointF(1.5, 6.5), QPointF(14.5, 6.5));
        p.drawLine(QPointF(1.5, 10), QPointF(14.5, 10));
        p.drawLine(QPointF(6, 2.5), QPointF(6, 13.5));
        break;
    }
    case 44: { // exchange file
        p.setPen(dark);
        p.setBrush(QColor(220, 235, 255));
        p.drawRect(QRectF(2.5, 1.5, 10, 13));
        p.setPen(QPen(QColor(30, 80, 200), 1.2));
        p.drawLine(QPointF(4.5, 6), QPointF(10.5, 6));
        p.drawLine(QPointF(8.5, 4), QPointF(10.5, 6));
        p.drawLine(QPointF(10.5, 10), QPointF(4.5, 10));
        p.drawLine(QPointF(6.5, 12), QPointF(4.5, 10));
        break;
    }
    default:
        return QPixmap();
    }
    return pix;
}

} // namespace

QPixmap TfrmPrjQDDE::ToolBarImage(int AIndex)
{
    static QHash<int, QPixmap> images;
    auto it = images.find(AIndex);
    if (it == images.end())
        it = images.insert(AIndex, MakeImage(AIndex));
    return *it;
}
