/*
 * Lists the layers of a CAD blueprint and lets the user switch, freeze and recolour them and set
 * their plotting. SetCADLayers must succeed first: it fills a working list from the blueprint, and
 * the tree rows store just an index into that list. Painting and mouse clicks both go through
 * RowItem to the working item, so a change needs a repaint but no new rows. OK writes the working
 * items to the drawing's layers and the blueprint's list, whereas sorting by name reorders the
 * blueprint's list at once.
 */
#include "Drawing/splitter/fmLayers.h"
#include "BusiModel/components/unCaLayersItem.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "Drawing/cad/unCaCadImage.h"
#include <QCheckBox>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The values are the tree's column numbers, so their order must match the header labels, and
// ColumnAt counts through them from first to last.
enum TColumn { colName, colOn, colFrozen, colColor, colPlot };
constexpr int ItemRole = Qt::UserRole + 1;

// The size the dialog opens with, one value for the run.
QRect& RememberedRect()
{
    static QRect rect(0, 0, 461, 359);
    return rect;
}

QPixmap LampPicture(const QColor& AColour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(AColour);
    p.drawEllipse(QRectF(3, 1, 10, 10));
    p.drawRect(QRectF(6, 11, 4, 3));
    return pixmap;
}

// Paints a cell from the layer item instead of the tree's own text, so a changed flag or colour
// shows at the next repaint.
class TLayerRowDelegate : public QStyledItemDelegate {
public:
    TLayerRowDelegate(TfmLayers* ADialog) : QStyledItemDelegate(ADialog), FDialog(ADialog) { }
    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        const QPalette& pal = AOption.palette;
        const bool selected = AOption.state & QStyle::State_Selected;
        APainter->fillRect(AOption.rect, selected ? pal.highlight() : pal.base());
        const TCaLayersItem* item = FDialog->RowItem(AIndex.row());
        if (!item)
            return;
        const QRect r = AOption.rect;
        const int side = r.height();
        const QRect square(r.left() + (r.width() - side) / 2, r.top(), side, side);
        switch (AIndex.column()) {
        case colName:
            APainter->setPen(selected ? pal.highlightedText().color() : pal.text().color());
            APainter->drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, item->GetName());
            break;
        case colOn:
            APainter->drawPixmap(square, FDialog->ImageList[item->GetFrozen() ? 2 : 0]);
            break;
        case colColor: {
            const QRect box = square.adjusted(1, 1, -1, -1);
            const TColor c = item->GetColor();
            APainter->setPen(pal.text().color());
            APainter->setBrush(c == clNone ? QColor(Qt::white) : QColor::fromRgba(Color32(c)));
            // One less in width and height, because a one pixel pen draws the right and bottom
            // edges just outside the given rectangle.
            APainter->drawRect(box.adjusted(0, 0, -1, -1));
            break;
        }
        default: break;
        }
    }

private:
    TfmLayers* FDialog;
};

} // namespace

TfmLayers::TfmLayers(QWidget* AParent)
    : QDialog(AParent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FLayersItemList(std::make_unique<TCaLayersItemList>())
{
    setObjectName(QStringLiteral("fmLayers"));
    setWindowTitle(QStringLiteral("图层特性管理器"));
    ImageList[0] = LampPicture(QColor(255, 220, 0));
    ImageList[1] = LampPicture(QColor(200, 200, 200));
    ImageList[2] = LampPicture(QColor(90, 140, 230));
    auto* layout = new QVBoxLayout(this);
    edSearch = new QLineEdit(QStringLiteral("Search for layer"), this);
    edSearch->hide();
    lvLayers = new QTreeWidget(this);
    lvLayers->setObjectName(QStringLiteral("lvLayers"));
    lvLayers->setColumnCount(5);
    lvLayers->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("开"), QStringLiteral("在所有视口冻结"),
                               QStringLiteral("颜色"), QStringLiteral("打印")});
    lvLayers->setRootIsDecorated(false);
    lvLayers->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvLayers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not take over a delegate; this one is freed by the dialog, its parent.
    lvLayers->setItemDelegate(new TLayerRowDelegate(this));
    QHeaderView* header = lvLayers->header();
    header->setStretchLastSection(false);
    // Lets the frozen and plot columns have the width 0 given below, which keeps them out of
    // sight.
    header->setMinimumSectionSize(0);
    header->setSectionsClickable(true);
    for (auto [column, width] : {std::pair{colName, 150}, {colOn, 50}, {colFrozen, 0}, {colColor, 50}, {colPlot, 0}})
        header->resizeSection(column, width);
    // Mouse events of an item view arrive at its viewport, so the filter sits there and not on the
    // tree.
    lvLayers->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionClicked, this, [this](int AColumn) {
        if (lvLayers->headerItem()->text(AColumn) == QStringLiteral("名称"))
            SortByName();
    });
    layout->addWidget(lvLayers, 1);
    auto* bottom = new QHBoxLayout;
    chkVisible = new QCheckBox(QStringLiteral("全开/全关"), this);
    chkVisible->setObjectName(QStringLiteral("chkVisible"));
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(chkVisible);
    bottom->addStretch();
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    layout->addLayout(bottom);
    // Qt sends clicked for the user's click but not for setChecked, so TickWhenAllOn does not
    // start chkVisibleClick.
    connect(chkVisible, &QCheckBox::clicked, this, &TfmLayers::chkVisibleClick);
    connect(btnOK, &QPushButton::clicked, this, &TfmLayers::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(RememberedRect().size());
}

TfmLayers::~TfmLayers() = default;

// Returns false without a blueprint, without a CAD image behind it or when it is not a CAD one;
// the working list is then left as it was.
bool TfmLayers::SetCADLayers(TCaBluePrint* ABluePrint, QWidget* AControl)
{
    if (!ABluePrint)
        return false;
    FBluePrint = ABluePrint;
    auto* cad = dynamic_cast<TCaCadImage*>(ABluePrint->GetCaBaseImage());
    TsgCADImage* image = cad && cad->CadGraphic() ? cad->CadGraphic()->GetCadImg() : nullptr;
    if (!ABluePrint->IsCAD() || !image)
        return false;
    FLayersItemList->Clear();
    if (const TCaLayersItemList* items = ABluePrint->GetLayersItemList())
        FLayersItemList->Assign(items);
    FControl = AControl;
    resize(RememberedRect().size());
    FImage = image;
    FillRows();
    RememberedRect() = QRect(pos(), size());
    TickWhenAllOn();
    return true;
}

// Null for a row number outside the tree. The stored index is good until the working list changes,
// so FillRows has to follow a refill.
TCaLayersItem* TfmLayers::RowItem(int ARow) const
{
    const QTreeWidgetItem* row = lvLayers->topLevelItem(ARow);
    return row ? FLayersItemList->GetLayersItem(row->data(colName, ItemRole).toInt()) : nullptr;
}

void TfmLayers::FillRows()
{
    lvLayers->clear();
    for (int i = 0; i < FLayersItemList->Count(); ++i) {
        auto* row = new QTreeWidgetItem(lvLayers);
        row->setData(colName, ItemRole, i);
        row->setText(colName, FLayersItemList->GetLayersItem(i)->GetName());
    }
}

void TfmLayers::TickWhenAllOn()
{
    for (int i = 0; i < FLayersItemList->Count(); ++i) {
        const TCaLayersItem* item = FLayersItemList->GetLayersItem(i);
        // One layer off or frozen is enough to leave the box as it is; a list without layers gets
        // the tick.
        if (!item->GetVisible() || item->GetFrozen())
            return;
    }
    // Ticked by the program, the click handler changes nothing: every item is on already.
    chkVisible->setChecked(true);
}

void TfmLayers::chkVisibleClick()
{
    const bool on = chkVisible->isChecked();
    for (int i = 0; i < lvLayers->topLevelItemCount(); ++i)
        if (TCaLayersItem* item = RowItem(i)) {
            item->SetVisible(on);
            item->SetFrozen(!on);
        }
    lvLayers->viewport()->update();
}

int TfmLayers::ColumnAt(int X) const
{
    // Starts left of zero by the amount the header is scrolled. With widths 150, 50, 0, 50, 0 and
    // no scrolling, 170 gives colOn and 210 gives colColor. The edges belong to no column, so 150
    // gives -1, and a column of width 0 cannot be hit.
    int left = -lvLayers->header()->offset();
    for (int column = colName; column <= colPlot; ++column) {
        const int width = lvLayers->header()->sectionSize(column);
        if (X > left && X < left + width)
            return column;
        left += width;
    }
    return -1;
}

bool TfmLayers::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // A double click comes as release, double click, release, so a flag is switched three times
    // and ends as after one click.
    if (AWatched == lvLayers->viewport() &&
        (AEvent->type() == QEvent::MouseButtonRelease || AEvent->type() == QEvent::MouseButtonDblClick)) {
        auto* mouse = static_cast<QMouseEvent*>(AEvent);
        if (mouse->button() == Qt::LeftButton)
            ListClicked(mouse->position().toPoint());
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

void TfmLayers::ListClicked(const QPoint& APos)
{
    QTreeWidgetItem* row = lvLayers->itemAt(APos);
    if (!row || lvLayers->selectedItems().isEmpty())
        return;
    TCaLayersItem* item = RowItem(lvLayers->indexOfTopLevelItem(row));
    if (!item)
        return;
    switch (ColumnAt(APos.x())) {
    case colOn:
        // The new frozen state is set first, because Visible is then made its opposite: a visible,
        // unfrozen layer becomes frozen and hidden, and the next click brings it back.
        item->SetFrozen(!item->GetFrozen());
        item->SetVisible(!item->GetFrozen());
        break;
    case colFrozen: item->SetFrozen(!item->GetFrozen()); break;
    case colColor: {
        const TColor c = item->GetColor();
        // A layer with clNone opens the dialog at white. A cancelled dialog gives an invalid
        // colour, and the layer keeps its own.
        const QColor chosen =
            QColorDialog::getColor(c == clNone ? QColor(Qt::white) : QColor::fromRgba(Color32(c)), this);
        if (chosen.isValid())
            item->SetColor(WinColor(chosen.rgba()));
        break;
    }
    case colPlot: item->SetIsPlotting(!item->GetIsPlotting()); break;
    default: return;
    }
    lvLayers->viewport()->update();
}

void TfmLayers::SortByName()
{
    FSortType = FSortType == QLatin1String("asc") ? QStringLiteral("desc") : QStringLiteral("asc");
    TCaLayersItemList* own = FBluePrint ? FBluePrint->GetLayersItemList() : nullptr;
    if (!own)
        return;
    const bool asc = FSortType == QLatin1String("asc");
    const int n = own->Count();
    TCaLayersItem spare;
    for (int i = 0; i < n - 1; ++i)
        for (int j = 0; j < n - 1 - i; ++j) {
            TCaLayersItem* a = own->GetLayersItem(j);
            TCaLayersItem* b = own->GetLayersItem(j + 1);
            const int order = QString::compare(b->GetName(), a->GetName(), Qt::CaseSensitive);
            // Strict comparison, so equal names keep their order. Capitals come before small
            // letters: "b", "a", "C" sorts to "C", "a", "b".
            if (asc ? order < 0 : order > 0) {
                // Swaps the contents and not the list entries, so a pointer to an item shows
                // another layer afterwards.
                spare.Assign(a);
                a->Assign(b);
                b->Assign(&spare);
            }
        }
    FLayersItemList->Clear();
    FLayersItemList->Assign(own);
    FillRows();
    TickWhenAllOn();
}

void TfmLayers::btnOKClick()
{
    TCaLayersItemList* own = FBluePrint ? FBluePrint->GetLayersItemList() : nullptr;
    TsgDXFConverter* conv = FImage ? FImage->Converter() : nullptr;
    // Without a drawing converter nothing is written, and the dialog still accepts.
    for (int r = 0; r < lvLayers->topLevelItemCount() && conv; ++r) {
        const TCaLayersItem* item = RowItem(r);
        TsgDXFLayer* layer = nullptr;
        for (int i = 0; i < conv->LayersCount() && !layer; ++i)
            if (conv->Layers(i)->Name == item->GetName())
                layer = conv->Layers(i);
        // A working item with no drawing layer of exactly its name is passed over, for the
        // blueprint's list too.
        if (!layer)
            continue;
        // With clNone there is no colour to hand on, and the drawing's layer keeps its own.
        if (item->GetColor() != clNone)
            layer->LayerColor = TsgColorCAD::RGB(Color32(item->GetColor()));
        layer->Frozen = item->GetFrozen();
        layer->IsOff = !item->GetVisible();
        if (own)
            own->ChangeLayersItemByItem(item);
    }
    accept();
}
