// Painting the rows of the component-set panel: the row images, the marks of set, component,
// category and subclass rows, and the column edges that hit tests and the hint read.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "CommForm/unCaRowGlyphs.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include <QAbstractScrollArea>
#include <QMap>
#include <QPainter>
#include <QPainterPath>

using namespace unCaCompSetPageView;

namespace {

// An arrow along the direction: horizontal, vertical or slanted.
void DrawDirection(QPainter& p, QPointF AFrom, QPointF ATo)
{
    // The two points must differ, because the direction is divided by their distance. The arrow
    // head is built from the unit vector d and its normal n: from (2,8) to (12,8), d is (1,0) and
    // n is (0,1), which gives the tip (13.5,8) and the rear corners (8.5,11) and (8.5,5).
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color(0x10, 0x70, 0x30);
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(AFrom, ATo);
    const QPointF d = (ATo - AFrom) / std::hypot(ATo.x() - AFrom.x(), ATo.y() - AFrom.y());
    const QPointF n(-d.y(), d.x());
    QPolygonF head{ATo + d * 1.5, ATo - d * 3.5 + n * 3, ATo - d * 3.5 - n * 3};
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(head);
}

QPixmap Paint(int AIndex)
{
    // Each glyph is a 16 by 16 pixmap with a transparent ground, so the row colour shows through.
    // An index without a case yields a null pixmap.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    switch (AIndex) {
    case cgExpanded: DrawExpandBoxGlyph(p, true); break;
    case cgCollapsed: DrawExpandBoxGlyph(p, false); break;
    case cgVisible: DrawEyeGlyph(p, QColor(0x20, 0x60, 0xB0), true); break;
    case cgHidden: DrawEyeGlyph(p, QColor(0x80, 0x80, 0x80), false); break;
    case cgHorizontal: DrawDirection(p, {2, 8}, {12, 8}); break;
    // Qt's y axis grows downwards, so going from y 14 to y 4 makes this arrow point up.
    case cgVertical: DrawDirection(p, {8, 14}, {8, 4}); break;
    case cgSlant: DrawDirection(p, {3, 13}, {11, 5}); break;
    default: return QPixmap();
    }
    return pixmap;
}

int DirectionGlyph(TCaCompDirection ADirect)
{
    switch (ADirect) {
    case cdVertical: return cgVertical;
    case cdSlant: return cgSlant;
    default: return cgHorizontal;
    }
}

// The system's active-caption colour.
const QColor ActiveCaption(0x99, 0xB4, 0xD1);

} // namespace

const QPixmap& CompSetGlyph(int AIndex)
{
    // The glyphs are painted once, on the first call, because a QPixmap needs the running GUI
    // application. The map never changes afterwards, so the returned references stay valid; an
    // index missing from it gets the shared null pixmap.
    static const QMap<int, QPixmap> glyphs = [] {
        QMap<int, QPixmap> map;
        for (int i : {cgHorizontal, cgVertical, cgExpanded, cgCollapsed, cgVisible, cgHidden, cgSlant})
            map.insert(i, Paint(i));
        return map;
    }();
    static const QPixmap none;
    const auto it = glyphs.constFind(AIndex);
    return it == glyphs.constEnd() ? none : *it;
}

TCompSetRowDelegate::TCompSetRowDelegate(TfrmComponentSet* APanel, bool ASearch)
    : QStyledItemDelegate(APanel), FPanel(APanel), FSearch(ASearch)
{
}

namespace {

// A row spans the list's client width, whatever width the view gives the item.
QRect RowRect(const QStyleOptionViewItem& AOption)
{
    // Without a scroll area the width falls back to the item's right end. QRect::right() is the
    // last pixel inside, hence the +1: an item at x 20 with width 100 gives a row from 0 to 120.
    const auto* list = qobject_cast<const QAbstractScrollArea*>(AOption.widget);
    const int width = list ? list->viewport()->width() : AOption.rect.right() + 1;
    return {0, AOption.rect.top(), width, AOption.rect.height()};
}

} // namespace

QSize TCompSetRowDelegate::sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex&) const
{
    return {RowRect(AOption).width(), TCompSetListBox::RowHeight};
}

void TCompSetRowDelegate::paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const
{
    const QRect r = RowRect(AOption);
    // Edges are exclusive right ends, as the hit tests take them.
    const int right = r.left() + r.width();
    const bool hot = AOption.state & (QStyle::State_Selected | QStyle::State_MouseOver);
    APainter->save();
    APainter->setClipRect(r);
    APainter->fillRect(r, hot ? ActiveCaption : AOption.palette.color(QPalette::Base));
    const int top = r.top() + (r.height() - 16) / 2;
    // Takes the exclusive right edge of a 16 pixel mark. Its parameter hides the model index of
    // the same name.
    const auto glyph = [&](int ARightEdge, int AIndex) { APainter->drawPixmap(ARightEdge - 16, top, CompSetGlyph(AIndex)); };
    // Lays the marks of a set row from right to left, 18 pixels apart, and stores their edges in
    // the panel. In a row 200 wide the eye ends at 198, the colour box at 180 and the direction
    // arrow at 162.
    const auto setMarks = [&](TCaComponentSet* ASet) {
        FPanel->FVisibleEdge = right - 2;
        FPanel->FColorEdge = FPanel->FVisibleEdge - 18;
        const bool canSwitch = ASet->CanSwitchDirect();
        // Without an arrow the edge falls back to the colour box, so the text gains those 18
        // pixels.
        FPanel->FSetDirectEdge = canSwitch ? FPanel->FColorEdge - 18 : FPanel->FColorEdge;
        glyph(FPanel->FVisibleEdge, ASet->GetVisible() ? cgVisible : cgHidden);
        const QRect color(FPanel->FColorEdge - 16, r.top() + 2, 16, 12);
        APainter->fillRect(color, ToQColor(Color32(TColor(ASet->GetCompColor()))));
        APainter->setPen(Qt::black);
        APainter->setBrush(Qt::NoBrush);
        // A one pixel pen draws the outline one pixel beyond the rectangle's width and height, so
        // the rectangle is shrunk to keep it on the box.
        APainter->drawRect(color.adjusted(0, 0, -1, -1));
        if (canSwitch)
            glyph(FPanel->FSetDirectEdge, DirectionGlyph(ASet->GetDirection()));
    };
    int textLeft = r.left() + 2;
    int textRight = right - 2;
    QString text = AIndex.data(Qt::DisplayRole).toString();
    // Search rows are flat: a set gets its marks but keeps the model's text, with no indent and no
    // expand box.
    if (FSearch) {
        if (TCaComponentSet* set = FPanel->SearchRowObject(AIndex.row())) {
            setMarks(set);
            textRight = FPanel->FSetDirectEdge - 18;
        }
    } else if (TCaBasePageViewItem* row = FPanel->ListRow(AIndex.row())) {
        // Each level indents by 8 pixels and the box place is kept even without children, so
        // siblings line up: at level 2 the box starts at 16 and the text at 32.
        const int box = r.left() + row->GetLevel() * 8;
        if (row->Count() > 0)
            APainter->drawPixmap(box, top, CompSetGlyph(row->GetExpanded() ? cgExpanded : cgCollapsed));
        textLeft = box + 16;
        TObject* data = row->GetDataObj();
        // Both the row's kind and its data object must fit; otherwise the row falls through to the
        // next kind.
        if (auto* set = dynamic_cast<TCaComponentSetPageViewItem*>(row) ? dynamic_cast<TCaComponentSet*>(data) : nullptr) {
            setMarks(set);
            textRight = FPanel->FSetDirectEdge - 18;
            text = TfrmComponentSet::SetRowText(set);
        } else if (auto* comp = dynamic_cast<TCaComponentPageViewItem*>(row) ? dynamic_cast<TCaComponent*>(data) : nullptr) {
            // The edge is stored even when no arrow is drawn, as the owning set decides whether
            // directions can switch.
            FPanel->FCompDirectEdge = right - 2;
            auto* owner = dynamic_cast<TCaComponentSet*>(comp->GetComponentSet());
            if (owner && owner->CanSwitchDirect())
                glyph(FPanel->FCompDirectEdge, DirectionGlyph(comp->GetCompDirect()));
            textRight = right - 20;
        } else if (dynamic_cast<TCaTypePageViewItem*>(row)) {
            FPanel->FTypeVisibleEdge = right - 2;
            glyph(FPanel->FTypeVisibleEdge, row->GetVisible() ? cgVisible : cgHidden);
            textRight = FPanel->FTypeVisibleEdge - 18;
        }
    }
    APainter->setPen(AOption.palette.color(QPalette::Text));
    APainter->setFont(AOption.font);
    // In a very narrow panel the marks can reach past the text start, so the width is held at 0.
    const QRect textRect(textLeft, r.top(), std::max(0, textRight - textLeft), r.height());
    // This replaces the row's clip, so long text is cut off before the marks.
    APainter->setClipRect(textRect);
    APainter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    APainter->restore();
}
