// The rows of the pages list, drawn by the panel: the icon positions are fixed from the row's
// edges, and the icon edges hit by clicks are recorded while drawing.
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "Shell/pages/fmPages.h"
#include "Shell/pages/unCaBluePrintPageView.h"
#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

namespace {

// The panel's own small pictures; only their roles are fixed.
QPixmap MakeImage(int AIndex)
{
    // A new QPixmap has undefined contents, so it is filled with transparency before painting. The
    // row's background then shows through around the picture.
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen dark(QColor(60, 60, 60), 1);
    // States that belong together share one branch, which draws the common shape and then adds or
    // recolours a part. An index without a case leaves a fully transparent picture instead of
    // failing.
    switch (AIndex) {
    case 26:   // unfolded
    case 27: { // folded
        p.setPen(dark);
        p.setBrush(Qt::white);
        p.drawRect(3, 3, 9, 9);
        p.drawLine(5, 8, 10, 8);
        // The horizontal stroke alone reads as a minus; this second stroke turns it into a plus
        // for the folded state.
        if (AIndex == 27)
            p.drawLine(8, 5, 8, 10);
        break;
    }
    case 18:   // raster page
    case 38: { // CAD page
        p.setPen(dark);
        p.setBrush(AIndex == 38 ? QColor(220, 235, 255) : QColor(255, 250, 220));
        p.drawRect(2, 1, 11, 14);
        p.setPen(QPen(AIndex == 38 ? QColor(30, 80, 200) : QColor(200, 120, 0), 1));
        if (AIndex == 38) {
            p.drawLine(4, 12, 11, 4);
            p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
        } else {
            p.drawLine(4, 11, 7, 7);
            p.drawLine(7, 7, 11, 11);
        }
        break;
    }
    case 24:   // shapes shown
    case 25: { // shapes hidden
        p.setPen(QPen(AIndex == 24 ? QColor(0, 120, 0) : QColor(150, 150, 150), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(2, 12), QPointF(7, 4), QPointF(13, 11)}));
        if (AIndex == 25)
            p.drawLine(2, 2, 14, 14);
        break;
    }
    case 33:   // notes shown
    case 34: { // notes hidden
        p.setPen(dark);
        p.setBrush(AIndex == 33 ? QColor(255, 240, 150) : QColor(220, 220, 220));
        p.drawRect(2, 3, 11, 9);
        if (AIndex == 34)
            p.drawLine(2, 2, 14, 14);
        break;
    }
    case 30:
    case 31:
    case 32: { // scales: horizontal, vertical, both
        p.setPen(QPen(QColor(180, 0, 0), 1.5));
        // Written as "not the other one" so that 32 passes both tests: 30 gets the horizontal
        // line, 31 the vertical line and 32 both.
        if (AIndex != 31)
            p.drawLine(2, 8, 14, 8);
        if (AIndex != 30)
            p.drawLine(8, 2, 8, 14);
        break;
    }
    case 36: { // combined component
        p.setPen(dark);
        p.setBrush(QColor(200, 220, 255));
        p.drawRect(2, 2, 7, 7);
        p.drawRect(7, 7, 7, 7);
        break;
    }
    case 28:   // set visible
    case 29: { // set hidden
        p.setPen(dark);
        p.setBrush(AIndex == 28 ? QColor(0, 170, 0) : Qt::white);
        p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
        break;
    }
    default:
        break;
    }
    return pix;
}

void DrawImage(QPainter& APainter, int AIndex, const QRect& ARect)
{
    // Only the rectangle's top left corner is used. The picture keeps its own 16 x 16 size, so a
    // rectangle of 14 x 15 or 18 x 16 neither scales nor clips it.
    APainter.drawPixmap(ARect.topLeft(), TfrmPages::ToolBarImage(AIndex));
}

void DrawText(QPainter& APainter, const QRect& ARect, const QString& AText, quint32 AAlign)
{
    // The text is shortened with an ellipsis first, so that it fits the width before it is
    // aligned.
    const QString shown = APainter.fontMetrics().elidedText(AText, Qt::ElideRight, ARect.width());
    // QRect::right() is left + width - 1, while TRect takes exclusive edges. For left 36 and width
    // 100, right() is 135 and the 1 added gives 136.
    TRect rect{ARect.left(), ARect.top(), ARect.right() + 1, ARect.bottom() + 1};
    QString text = shown;
    CanvasTextRect(APainter, rect, text, AAlign | DT_SINGLELINE | DT_VCENTER);
}

} // namespace

QPixmap TfrmPages::ToolBarImage(int AIndex)
{
    // Each picture is painted once and then kept for the life of the program, since rows are
    // redrawn often. Returning by value is cheap because QPixmap shares its data.
    static QHash<int, QPixmap> images;
    auto it = images.find(AIndex);
    if (it == images.end())
        it = images.insert(AIndex, MakeImage(AIndex));
    return *it;
}

// Paints both kinds of row and, although paint() is const, writes the clickable edges into the
// panel through FForm. The edges are distances from the row's left side and are overwritten by
// each row drawn, which works because all rows share the same right edge layout.
class TPagesRowDelegate : public QStyledItemDelegate {
public:
    // The panel becomes the QObject parent. That matters because setItemDelegate does not take
    // ownership; the panel deletes the delegate.
    explicit TPagesRowDelegate(TfrmPages* AForm) : QStyledItemDelegate(AForm), FForm(AForm) { }

    // The height leaves 2 pixels below the 16 pixel pictures. The zero width asks for no
    // horizontal room, as painting follows the rectangle the view supplies.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(0, 18); }

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        // While the flag is off nothing is painted and no page item is looked up, so a list being
        // rebuilt is not read.
        if (!FForm->FCanRefresh)
            return;
        QPainter& p = *APainter;
        p.save();
        const QRect r = AOption.rect;
        const bool hot = AOption.state & (QStyle::State_Selected | QStyle::State_MouseOver);
        const QPalette& pal = AOption.palette;
        p.fillRect(r, hot ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
        p.setPen(hot ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
        // R is exclusive, one past the last pixel, so a row from 0 to 199 gives R = 200. The
        // offsets below rely on that.
        const int L = r.left(), R = r.right() + 1, T = r.top();
        TCaPageViewItem* item = FForm->FBluePrintView->GetPageItem(AIndex.row());
        if (auto* page = dynamic_cast<TCaBluePrintPageViewItem*>(item)) {
            const bool hasShape = page->GetHasShape();
            const bool hasNote = page->GetHasNote();
            if (hasShape)
                DrawImage(p, page->GetExpanded() ? 26 : 27, QRect(L, T, 16, 16));
            DrawImage(p, SupportFormatsList().IsCADFile(page->GetImageFile()) ? 38 : 18, QRect(L + 18, T, 16, 16));
            // The name gives up room on the right for the icons. With L = 0 and R = 200 it spans
            // 36 to 144 if the page has shapes or notes, and 36 to 180 if it has neither.
            const QRect name(L + 36, T, ((hasShape || hasNote) ? R - 56 : R - 20) - (L + 36), r.height());
            TCaBluePrint* bp = page->BluePrint();
            if (bp && bp->GetBluePrintState() == bpsError) {
                const QPen saved = p.pen();
                // A page in the error state has its name in red, also on a highlighted row. The
                // earlier pen is put back afterwards.
                p.setPen(ToQColor(Color32(clRed)));
                DrawText(p, name, page->GetBluePrintName(), DT_LEFT);
                p.setPen(saved);
            } else {
                DrawText(p, name, page->GetBluePrintName(), DT_LEFT);
            }
            if (hasNote) {
                DrawImage(p, page->GetShowLabel() ? 33 : 34, QRect(R - 54, T, 14, 15));
                // With L = 0 and R = 200 the note icon starts at 146 and its edge is recorded as
                // 160; the shape icon below starts at 164 and records 180. Moving an icon means
                // changing its recorded edge too, or clicks will miss it.
                FForm->FLabelRight = R - 40 - L;
            }
            if (hasShape) {
                DrawImage(p, page->GetShowShape() ? 24 : 25, QRect(R - 36, T, 16, 15));
                FForm->FShapeRight = R - 20 - L;
            }
            switch (page->GetScaleMode()) {
            case mdHorz: DrawImage(p, 30, QRect(R - 18, T, 18, 16)); break;
            case mdVert: DrawImage(p, 31, QRect(R - 18, T, 18, 16)); break;
            case mdAll: DrawImage(p, 32, QRect(R - 18, T, 18, 16)); break;
            default: break;
            }
        } else if (auto* set = dynamic_cast<TCaComponentSetPageViewItem*>(item)) {
            if (set->GetIsCombin())
                DrawImage(p, 36, QRect(L + 18, T, 16, 16));
            TCaComponentSet* cs = set->GetComponentSet();
            // The specification always gets its brackets, so a row without a component set ends in
            // "[]".
            const QString name = set->GetDigitizerName() + QLatin1Char('[') + (cs ? cs->GetCompSpec() : QString()) +
                                 QLatin1Char(']');
            DrawText(p, QRect(L + 36, T, R - 80 - (L + 36), r.height()), name, DT_LEFT);
            // The value is right-aligned up to R - 40, while the name before it stops at R - 80.
            // That keeps 40 pixels clear for the value ahead of the colour box.
            DrawText(p, QRect(L + 36, T, R - 40 - (L + 36), r.height()), FormatFloatGrouped(set->GetDigitizerValue(), 1),
                     DT_RIGHT);
            const QRect box(R - 36, T + 2, 16, 12);
            p.fillRect(box, ToQColor(Color32(set->GetDigitizerColor())));
            p.setPen(QColor(Qt::black));
            // drawRect with a one pixel pen covers one pixel more than the rectangle in each
            // direction, so it is shrunk to keep the frame on the filled box.
            p.drawRect(box.adjusted(0, 0, -1, -1));
            FForm->FColorRight = R - 20 - L;
            DrawImage(p, set->GetVisible() ? 28 : 29, QRect(R - 18, T, 18, 16));
            FForm->FHideRight = R - L;
        }
        p.restore();
    }

private:
    TfrmPages* FForm;
};

// Made by the panel's constructor through this one door.
void InstallPagesRowDelegate(TfrmPages* AForm, QListWidget* AList) { AList->setItemDelegate(new TPagesRowDelegate(AForm)); }
