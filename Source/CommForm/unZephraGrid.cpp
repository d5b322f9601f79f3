/*
 * Shows rows from a data provider in columns described by a collection of column objects, and
 * writes edits back through the same provider. Changes to a column or title go to the collection,
 * which refreshes one column or asks the grid for a full layout; nested locks on both sides merge
 * many changes into one layout. Cell queries start from column and provider and then let an event
 * handler adjust the answer, and painting, mouse, keyboard and editor code go through these
 * queries. Title rows lie above the provider's rows, so grid rows are converted before each
 * provider call that takes a row. A provider must have its data view before the grid is linked to
 * it.
 */
#include "CommForm/unZephraGrid.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGridInplaceEdit.h"
#include "Platform/unInputMethods.h"
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace {

const QColor NavyColor(0, 0, 128);
// A check box cell is stored as text. SYes is the one text drawn as checked; other texts, the
// empty one included, show as unchecked, and a click writes one of these two.
const QString SYes = QStringLiteral("是");
const QString SNo = QStringLiteral("否");

// Delphi-style edges of a cell: right and bottom exclusive.
struct TEdges {
    // For QRect(10, 5, 20, 8) the edges are 10, 5, 30 and 13, whereas QRect's own right() gives 29
    // and bottom() 12. Mixing the two conventions shifts things by one pixel.
    int L, T, R, B;
    explicit TEdges(const QRect& ARect)
        : L(ARect.left()), T(ARect.top()), R(ARect.left() + ARect.width()), B(ARect.top() + ARect.height()) { }
    QRect Rect() const { return QRect(L, T, R - L, B - T); }
};

// Takes the first entry of the installed list, or an empty name when nothing is installed.
QString ActiveInputMethodName()
{
    const QStringList methods = platform::InstalledInputMethods();
    return methods.isEmpty() ? QString() : methods.first();
}

} // namespace

// --- column title ------------------------------------------------------------------------------

TZephraColumnTitle::TZephraColumnTitle(TZephraColumn* AColumn) : FColumn(AColumn)
{
    FColor = DefaultColor();
    FFont = DefaultFont();
    // Bold is added on top of the default font here; DefaultFont returns it without bold, and a
    // font given to SetFont is taken as it is.
    FFont.setBold(true);
}

void TZephraColumnTitle::SetAlignment(Qt::Alignment Value)
{
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    // Naming the column limits the refresh to that column; passing nullptr, as SetFont does, asks
    // for a full layout.
    FColumn->Collection()->Changed(FColumn);
}

void TZephraColumnTitle::SetCaption(const QString& Value)
{
    if (FCaption == Value)
        return;
    FCaption = Value;
    FColumn->Collection()->Changed(FColumn);
}

void TZephraColumnTitle::SetColor(const QColor& Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    FColumn->Collection()->Changed(FColumn);
}

void TZephraColumnTitle::SetFont(const QFont& Value)
{
    // There is no comparison here, so setting an equal font still leads to a full layout.
    FFont = Value;
    FColumn->Collection()->Changed(nullptr);
}

// Derived on each call and not stored, so it follows a change of field name.
QString TZephraColumnTitle::DefaultCaption() const { return FColumn->FieldName(); }

QColor TZephraColumnTitle::DefaultColor() const
{
    if (TZephraGrid* grid = FColumn->Grid())
        return grid->FixedColor();
    return QApplication::palette().color(QPalette::Button);
}

QFont TZephraColumnTitle::DefaultFont() const
{
    if (TZephraGrid* grid = FColumn->Grid())
        return grid->font();
    return FColumn->Font();
}

// Copies the appearance but not FColumn: the title stays tied to its own column, and it is that
// column's collection that hears of the change.
void TZephraColumnTitle::Assign(const TZephraColumnTitle& Source)
{
    FCaption = Source.FCaption;
    FFont = Source.FFont;
    FColor = Source.FColor;
    FAlignment = Source.FAlignment;
    FColumn->Collection()->Changed(nullptr);
}

// --- column ----------------------------------------------------------------------------------

TZephraColumn::TZephraColumn(TZephraGridColumns* ACollection)
    : FCollection(ACollection), FFont(QApplication::font()), FTitle(this)
{
    // The palette colour serves a column without a grid; with one, RestoreDefaults below replaces
    // it, and the font as well, with the grid's own.
    FColor = QApplication::palette().color(QPalette::Base);
    if (TZephraGrid* grid = Grid())
        FDropDownRows = grid->DefaultDropDownRows();
    RestoreDefaults();
}

TZephraGrid* TZephraColumn::Grid() const { return FCollection ? FCollection->Grid() : nullptr; }

// Found by searching the collection, not stored, so it stays right after a move or a deletion. It
// is -1 for a column that is not in the list.
int TZephraColumn::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

TZqImeMode TZephraColumn::ImeMode() const
{
    TZephraGrid* grid = Grid();
    // For a stored version that sorts at or before "1.0.0" the mode comes from the yes/no flag
    // FUserIme, and FImeMode is ignored. The comparison goes by characters, so an empty version
    // counts as an early one.
    if (grid && grid->StoredVersion().compare(QStringLiteral("1.0.0"), Qt::CaseSensitive) <= 0)
        return FUserIme ? zqimOpen : zqimClose;
    return FImeMode;
}

void TZephraColumn::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    // Visibility changes the list of visible columns and the tab stops, which a full layout
    // rebuilds; refreshing one column would not be enough.
    FCollection->Changed(nullptr);
}

void TZephraColumn::SetWidth(int Value)
{
    // -1 leaves the width alone, but the change is still reported, so the grid is handed the
    // column's width again.
    if (Value != -1)
        FWidth = Value;
    FCollection->Changed(this);
}

void TZephraColumn::RestoreDefaults()
{
    if (TZephraGrid* grid = Grid()) {
        FFont = grid->font();
        FColor = grid->Color();
    }
}

// FCollection is not copied: the column takes over the source's settings but stays in its own
// collection.
void TZephraColumn::Assign(const TZephraColumn& Source)
{
    FAlignment = Source.FAlignment;
    FButtonStyle = Source.FButtonStyle;
    FColor = Source.FColor;
    FEditMask = Source.FEditMask;
    FWidth = Source.FWidth;
    FDropDownRows = Source.FDropDownRows;
    FFieldName = Source.FFieldName;
    FInplaceEditorCursor = Source.FInplaceEditorCursor;
    FUserIme = Source.FUserIme;
    FReadOnly = Source.FReadOnly;
    FCanEdit = Source.FCanEdit;
    FVisible = Source.FVisible;
    FImeMode = Source.FImeMode;
    // The title reports its own change, so a copy made outside an update bracket can bring two
    // layouts. The collection's Assign holds them back until all columns are in place.
    FTitle.Assign(Source.FTitle);
    FFont = Source.FFont;
    FCollection->Changed(nullptr);
}

QString TZephraColumn::DisplayName() const
{
    return FFieldName.isEmpty() ? QStringLiteral("TZephraColumn") : FFieldName;
}

// --- column collection ---------------------------------------------------------------------------

TZephraGridColumns::TZephraGridColumns(TZephraGrid* AGrid) : FGrid(AGrid) { }

// An index out of range gives null instead of an error, so callers test the pointer and not the
// range.
TZephraColumn* TZephraGridColumns::GetColumn(int Index) const
{
    return Index >= 0 && Index < Count() ? FItems[size_t(Index)].get() : nullptr;
}

void TZephraGridColumns::SetColumn(int Index, const TZephraColumn& Value)
{
    if (TZephraColumn* column = GetColumn(Index))
        column->Assign(Value);
}

TZephraColumn* TZephraGridColumns::Add()
{
    // The grid lays itself out once the column exists.
    if (FGrid)
        FGrid->BeginLayout();
    TZephraColumn* column = nullptr;
    try {
        BeginUpdate();
        FItems.push_back(std::make_unique<TZephraColumn>(this));
        column = FItems.back().get();
        // With a grid, BeginLayout already holds the collection's update count, so this call does
        // not start a layout; EndLayout does, unless an outer bracket is still open.
        EndUpdate();
    } catch (...) {
        if (FGrid)
            FGrid->EndLayout();
        throw;
    }
    if (FGrid)
        FGrid->EndLayout();
    return column;
}

void TZephraGridColumns::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    // Erasing destroys the column, and pointers to it are no longer valid. The full layout asked
    // for next rebuilds FVisibleColumns, which holds plain pointers into this list.
    FItems.erase(FItems.begin() + Index);
    Changed(nullptr);
}

void TZephraGridColumns::Clear()
{
    BeginUpdate();
    FItems.clear();
    EndUpdate();
}

void TZephraGridColumns::Move(int FromIndex, int ToIndex)
{
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= Count() || ToIndex >= Count())
        return;
    // ToIndex is the final position, counted after the removal. With A B C D, moving 0 to 2 leaves
    // B C D and then inserts at 2, giving B C A D.
    auto item = std::move(FItems[size_t(FromIndex)]);
    FItems.erase(FItems.begin() + FromIndex);
    FItems.insert(FItems.begin() + ToIndex, std::move(item));
    Changed(nullptr);
}

void TZephraGridColumns::Assign(const TZephraGridColumns& Source)
{
    // Without this test an assignment to itself would empty the list before copying from it.
    if (&Source == this)
        return;
    BeginUpdate();
    FItems.clear();
    for (const auto& item : Source.FItems) {
        // Each copy is a new column that belongs to this collection; the two collections share no
        // column objects.
        FItems.push_back(std::make_unique<TZephraColumn>(this));
        FItems.back()->Assign(*item);
    }
    EndUpdate();
}

int TZephraGridColumns::IndexOf(const TZephraColumn* AColumn) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)].get() == AColumn)
            return i;
    return -1;
}

void TZephraGridColumns::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate does nothing. The outermost one reports a
    // general change, whether or not something was altered in between.
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        Changed(nullptr);
}

void TZephraGridColumns::Changed(TZephraColumn* AItem)
{
    // A change inside an update bracket is not remembered; the outermost EndUpdate makes up for it
    // with a full refresh.
    if (FUpdateCount == 0)
        Update(AItem);
}

void TZephraGridColumns::Update(TZephraColumn* AItem)
{
    if (!FGrid)
        return;
    if (AItem) {
        const int index = FGrid->DataToRawColumn(AItem->Index());
        // A column that has no place in the grid yet is passed over; the next layout sets its
        // width through ApplyColumnLayout.
        if (index >= 0 && index < FGrid->ColCount()) {
            FGrid->InvalidateCol(index);
            FGrid->SetColWidths(index, AItem->Width());
        }
    } else
        FGrid->LayoutChanged();
}

void TZephraGridColumns::RestoreDefaults()
{
    BeginUpdate();
    for (const auto& item : FItems)
        item->RestoreDefaults();
    EndUpdate();
}

// --- the grid: creation ------------------------------------------------------------------------

TZephraGrid::TZephraGrid(QWidget* AParent) : TZephraBaseGrid(AParent)
{
    FIndentLineColor = QColor(0xC0, 0xC0, 0xC0);
    FIndentBGColor = palette().color(QPalette::Base);
    FColumns = std::make_unique<TZephraGridColumns>(this);
    SetRowCount(2);
    SetColCount(2);
}

TZephraGrid::~TZephraGrid()
{
    // A provider that serves another view by now keeps that link.
    auto* provider = dynamic_cast<TZephraDataProvider*>(FProvider);
    // A provider of another type is released without asking, since this check can be made on a
    // TZephraDataProvider alone.
    if (FProvider && (!provider || provider->GetComponentView() == this))
        FProvider->SetIZephraComponentView(nullptr);
    // The visible list points at columns owned by FColumns, so it is emptied before they are
    // destroyed.
    FVisibleColumns.clear();
    FColumns.reset();
}

TZephraColumn* TZephraGrid::AddColumn(const QString& AFieldName, const QString& ATitle, int AWidth,
                                      TZephraButtonStyle AButtonStyle)
{
    // The setters below would each ask for a refresh; the bracket turns them into one layout. If
    // the caller holds a bracket of its own, even that one waits for the caller's EndLayout. The
    // returned column remains owned by the collection.
    BeginLayout();
    TZephraColumn* column = FColumns->Add();
    column->SetFieldName(AFieldName);
    column->Title()->SetCaption(ATitle);
    column->SetWidth(AWidth);
    column->SetButtonStyle(AButtonStyle);
    EndLayout();
    return column;
}

TZephraGridInplaceEdit* TZephraGrid::GetInplaceEditor() const
{
    // The unchecked cast relies on CreateEditor, which makes editors of exactly this type. A null
    // editor stays null, so callers must test the result.
    return static_cast<TZephraGridInplaceEdit*>(InplaceEditor());
}

std::unique_ptr<TZephraInplaceEdit> TZephraGrid::CreateEditor() { return std::make_unique<TZephraGridInplaceEdit>(); }

// --- properties --------------------------------------------------------------------------------

void TZephraGrid::SetIndentOptions(TZqgIndentOptions Value)
{
    if (FIndentOptions != Value) {
        FIndentOptions = Value;
        InvalidateGrid();
    }
}

void TZephraGrid::SetGridViewState(TGridViewState Value)
{
    FGridViewState = Value;
    InvalidateGrid();
}

void TZephraGrid::SetDrawExpandCellCol(int Value)
{
    FDrawExpandCellCol = Value;
    InvalidateGrid();
}

void TZephraGrid::SetTitleRows(int Value)
{
    // GetRowCount includes the title rows, so a new value changes the number of rows; model and
    // scroll range have to follow before the repaint.
    FTitleRows = Value;
    ResetModel();
    UpdateScrollRange();
    InvalidateGrid();
}

void TZephraGrid::SetFixedCols(int Value)
{
    // Both checks come before the base is called, so a rejected value leaves the grid as it was. A
    // value equal to ColCount is accepted.
    if (Value < 0)
        throw EInvalidGridOperation(QStringLiteral("控件") + objectName() + QStringLiteral("属性出错,FidxedCols小于0"));
    if (Value > ColCount())
        throw EInvalidGridOperation(QStringLiteral("控件") + objectName() + QStringLiteral("属性出错,FidxedCols大于ColCount"));
    TZephraBaseGrid::SetFixedCols(Value);
}

// --- layout ------------------------------------------------------------------------------------

void TZephraGrid::EndUpdate()
{
    // Lowers the lock and no more: reaching zero does not start a layout, unlike the collection's
    // EndUpdate.
    if (FUpdateLock > 0)
        --FUpdateLock;
}

// Raises the general update lock and the layout lock together; the first level also holds back the
// column collection. Each call needs one EndLayout, or later layout requests are dropped.
void TZephraGrid::BeginLayout()
{
    BeginUpdate();
    if (FLayoutLock == 0)
        FColumns->BeginUpdate();
    ++FLayoutLock;
}

void TZephraGrid::EndLayout()
{
    if (FLayoutLock == 0)
        return;
    auto finish = [this] {
        --FLayoutLock;
        EndUpdate();
    };
    // The outermost level does the layout while the locks are still held. FColumns->EndUpdate then
    // reports a change that arrives at LayoutChanged, where AcquireLayoutLock fails because
    // FLayoutLock is still 1. Calling finish earlier would let that request start another layout
    // from here, and so on without end.
    if (FLayoutLock == 1) {
        try {
            InternalLayout();
        } catch (...) {
            // A failed layout releases the same locks before the exception travels on, so that the
            // grid can lay itself out again later.
            FColumns->EndUpdate();
            finish();
            throw;
        }
        FColumns->EndUpdate();
    }
    finish();
}

// Succeeds when neither lock is held. True means that a layout bracket has been opened, which the
// caller must close with EndLayout; false means there is nothing to close.
bool TZephraGrid::AcquireLayoutLock()
{
    const bool result = FUpdateLock == 0 && FLayoutLock == 0;
    if (result)
        BeginLayout();
    return result;
}

// Opening and closing the bracket is what runs InternalLayout. While a lock is held the request is
// dropped, not queued; inside a layout bracket the outermost EndLayout does the work anyway.
void TZephraGrid::LayoutChanged()
{
    if (AcquireLayoutLock())
        EndLayout();
}

void TZephraGrid::InternalLayout()
{
    FVisibleColumns.clear();
    for (int i = 0; i < FColumns->Count(); ++i)
        if (FColumns->GetColumn(i)->Visible())
            FVisibleColumns.push_back(FColumns->GetColumn(i));
    // Hidden columns are counted too, so a column has the same index in the collection and in the
    // grid, which ApplyColumnLayout relies on.
    SetColCount(FColumns->Count());
    ApplyColumnLayout();
}

void TZephraGrid::ApplyColumnLayout()
{
    for (int i = 0; i < FColumns->Count() && i < ColCount(); ++i) {
        TZephraColumn* column = FColumns->GetColumn(i);
        // Tab stops at columns that are both visible and editable.
        SetTabStops(i, column->Visible() && column->CanEdit());
        SetColWidths(i, column->Width());
    }
}

void TZephraGrid::ColWidthsChanged()
{
    TZephraBaseGrid::ColWidthsChanged();
    // Carries widths changed in the grid back to the column objects. FColumns is null before the
    // constructor has made it. When a lock is held, as during ApplyColumnLayout, the widths are
    // coming from the columns and must not be copied back halfway through.
    if (!FColumns || !AcquireLayoutLock())
        return;
    try {
        // The bracket just opened keeps each SetWidth from refreshing the grid, which would set
        // the width again while this loop is still reading the others.
        for (int i = 0; i < FColumns->Count() && i < ColCount(); ++i)
            FColumns->GetColumn(i)->SetWidth(ColWidths(i));
    } catch (...) {
        EndLayout();
        throw;
    }
    EndLayout();
}

void TZephraGrid::ColumnMoved(int FromIndex, int ToIndex) { FColumns->Move(FromIndex, ToIndex); }

// --- rows --------------------------------------------------------------------------------------

int TZephraGrid::GetRowCount() const
{
    if (FProvider) {
        const int count = FProvider->GetRowCount();
        if (count > 0)
            return count + FTitleRows;
    }
    // Without a provider, or with an empty one, two blank rows stand below the titles. With one
    // title row, five provider rows give 6 and none give 3. A grid row may thus have no provider
    // row behind it, which is why other methods test against the provider's own count.
    return FTitleRows + 2;
}

int TZephraGrid::GetRowHeights(int Index) const
{
    // Title rows can have heights of their own; all rows below share the default height unless the
    // handler sets another.
    int height = Index < FTitleRows ? TZephraBaseGrid::GetRowHeights(Index) : DefaultRowHeight();
    if (OnGetRowHeights)
        OnGetRowHeights(const_cast<TZephraGrid*>(this), Index, height);
    return height;
}

// --- cell queries ------------------------------------------------------------------------------

QString TZephraGrid::FieldNameOf(int ACol) const
{
    const TZephraColumn* column = GetColumn(ACol);
    return column ? column->FieldName() : QString();
}

QString TZephraGrid::GetTitleText(int ACol, int ARow) const
{
    const TZephraColumn* column = GetColumn(ACol);
    // Data rows get an empty text here and title rows get one in GetCellText, in both cases
    // without calling the handler.
    if (ARow >= FTitleRows || !column)
        return QString();
    QString text = column->Title()->Caption();
    if (OnDrawTitleText)
        OnDrawTitleText(const_cast<TZephraGrid*>(this), ACol, ARow, column->FieldName(), text);
    return text;
}

QString TZephraGrid::GetCellText(int ACol, int ARow) const
{
    const TZephraColumn* column = GetColumn(ACol);
    if (ARow < FTitleRows || !column)
        return QString();
    QString text;
    if (FProvider)
        FProvider->GetText(RawToProviderRow(ARow), column->FieldName(), text);
    // The handler comes after the provider and sees its text; without a provider it starts from an
    // empty one and can supply the text itself.
    if (OnDrawCellText)
        OnDrawCellText(const_cast<TZephraGrid*>(this), ACol, ARow, column->FieldName(), text);
    return text;
}

QString TZephraGrid::GetEditText(int ACol, int ARow) const
{
    QString value;
    const TZephraColumn* column = GetColumn(ACol);
    if (FProvider && column)
        FProvider->GetEditText(RawToProviderRow(ARow), column->FieldName(), value);
    if (OnGetEditText)
        OnGetEditText(const_cast<TZephraGrid*>(this), ACol, ARow, FieldNameOf(ACol), value);
    return value;
}

QString TZephraGrid::GetEditMask(int ACol, int ARow) const
{
    QString mask = TZephraBaseGrid::GetEditMask(ACol, ARow);
    const TZephraColumn* column = GetColumn(ACol);
    // A nonzero result counts as failure, as elsewhere with the provider, and then the column's
    // mask applies. Without a provider the base grid's mask stands until the handler is asked.
    if (FProvider && column && FProvider->GetEditMask(RawToProviderRow(ARow), column->FieldName(), mask) != 0)
        mask = column->EditMask();
    if (OnGetCellEditMask)
        OnGetCellEditMask(const_cast<TZephraGrid*>(this), ACol, ARow, FieldNameOf(ACol), mask);
    return mask;
}

int TZephraGrid::GetGridRowLayer(int ARow) const
{
    int layer = FProvider ? FProvider->GetRowDataObjLayer(RawToProviderRow(ARow)) : 0;
    if (OnGetGridRowLayer)
        OnGetGridRowLayer(const_cast<TZephraGrid*>(this), ARow, layer);
    return layer;
}

bool TZephraGrid::GetGridRowSelected(int ARow) const
{
    bool selected = FProvider && FProvider->GetSelected(RawToProviderRow(ARow));
    if (OnGetGridRowSelected)
        OnGetGridRowSelected(const_cast<TZephraGrid*>(this), ARow, selected);
    return selected;
}

// The sign carries the meaning: DrawExpandCell shows a minus for a positive value, a plus for a
// negative one and no box for 0, which is also the answer without a provider.
int TZephraGrid::GetGridRowExpanded(int ARow) const
{
    int expanded = FProvider ? FProvider->GetExpanded(RawToProviderRow(ARow)) : 0;
    if (OnGetGridRowExpanded)
        OnGetGridRowExpanded(const_cast<TZephraGrid*>(this), ARow, expanded);
    return expanded;
}

TEditorCursorState TZephraGrid::GetInplaceEditorCursor(int ACol, int ARow) const
{
    const TZephraColumn* column = GetColumn(ACol);
    TEditorCursorState state = column ? column->InplaceEditorCursor() : FInplaceEditorCursor;
    if (OnGetInplaceEditorCursor)
        OnGetInplaceEditorCursor(const_cast<TZephraGrid*>(this), ACol, ARow, FieldNameOf(ACol), state);
    return state;
}

TZephraButtonStyle TZephraGrid::GetCellButtonStyle(int ACol, int ARow) const
{
    const TZephraColumn* column = GetColumn(ACol);
    TZephraButtonStyle style = column ? column->ButtonStyle() : tgbsNone;
    if (OnGetCellButtonStyle)
        OnGetCellButtonStyle(const_cast<TZephraGrid*>(this), ACol, ARow, FieldNameOf(ACol), style);
    return style;
}

void TZephraGrid::GetCellUserIme(int ACol, int ARow, TZqImeMode& NewImeMode, TZqImeName& NewImeName) const
{
    // The grid's own name applies if the source is set to the grid, otherwise the first installed
    // method; an empty grid name falls back to that method too.
    NewImeName = FImeSrc == zqGridIme ? FImeName : ActiveInputMethodName();
    if (NewImeName.isEmpty())
        NewImeName = ActiveInputMethodName();
    NewImeMode = zqimDontCare;
    // A column overrides both mode and name, even if its name is empty. The handler below has the
    // last word.
    if (const TZephraColumn* column = GetColumn(ACol)) {
        NewImeMode = column->ImeMode();
        NewImeName = column->ImeName();
    }
    if (OnGetCellUserIme)
        OnGetCellUserIme(const_cast<TZephraGrid*>(this), ACol, ARow, FieldNameOf(ACol), NewImeMode, NewImeName);
}

void TZephraGrid::GetCellParams(int ACol, int ARow, QFont& AFont, QColor& AFontColor, QColor& Background) const
{
    if (const TZephraColumn* column = GetColumn(ACol)) {
        // The first branch that fits decides: title row, fixed cell, current cell, then the row's
        // selection in the provider. What a branch does not set keeps the value handed in, so
        // without a provider an ordinary data cell keeps the caller's font and colours.
        if (ARow < FTitleRows) {
            AFont = column->Title()->Font();
            Background = column->Title()->Color();
        } else if (ARow < FixedRows() || ACol < FixedCols()) {
            AFont = column->Font();
            Background = FixedColor();
        } else if (ACol == Col() && ARow == Row()) {
            Background = NavyColor;
            AFontColor = Qt::white;
        } else if (FProvider) {
            if (FProvider->GetSelected(RawToProviderRow(ARow))) {
                Background = NavyColor;
                AFontColor = Qt::white;
            } else {
                // The column's own colours: the pen handed in may be the selection's text colour.
                AFont = column->Font();
                Background = column->Color();
                AFontColor = palette().color(QPalette::Text);
            }
        }
    }
    if (OnGetCellParams)
        OnGetCellParams(const_cast<TZephraGrid*>(this), ACol, ARow, FieldNameOf(ACol), AFont, AFontColor, Background);
}

bool TZephraGrid::GetCellIsReadOnly(int ACol, int ARow) const
{
    const TZephraColumn* column = GetColumn(ACol);
    bool readOnly = column && column->ReadOnly();
    if (OnGetCellIsReadOnly)
        OnGetCellIsReadOnly(const_cast<TZephraGrid*>(this), ACol, ARow, FieldNameOf(ACol), readOnly);
    return readOnly;
}

bool TZephraGrid::GetCellCanEdit(int ACol, int ARow) const
{
    const TZephraColumn* column = GetColumn(ACol);
    bool canEdit = column ? column->CanEdit() : true;
    // Fixed cells and titles are refused whatever the column says, while a data cell without a
    // column counts as editable. The handler runs afterwards and can overturn either answer.
    if (ACol < FixedCols() || ARow < FixedRows() || ARow < FTitleRows)
        canEdit = false;
    if (OnGetCellCanEdit)
        OnGetCellCanEdit(const_cast<TZephraGrid*>(this), ACol, ARow, FieldNameOf(ACol), canEdit);
    return canEdit;
}

bool TZephraGrid::CanEditAcceptKey(QChar Key) const
{
    bool accept = true;
    if (OnGetCanEditAcceptKey)
        OnGetCanEditAcceptKey(const_cast<TZephraGrid*>(this), Col(), Row(), FieldNameOf(Col()), Key, accept);
    return accept;
}

bool TZephraGrid::CanGridAcceptKey(int Key, Qt::KeyboardModifiers Shift) const
{
    bool accept = true;
    if (OnGetCanGridAcceptKey)
        OnGetCanGridAcceptKey(const_cast<TZephraGrid*>(this), Col(), Row(), FieldNameOf(Col()), Key, Shift, accept);
    return accept;
}

// --- writing -----------------------------------------------------------------------------------

void TZephraGrid::SetEditText(int ACol, int ARow, const QString& Value)
{
    const TZephraColumn* column = GetColumn(ACol);
    const QString field = column ? column->FieldName() : QString();
    // Without a provider or a column the text goes to OnSetEditText alone; the change events are
    // not raised.
    if (!FProvider || !column) {
        QString value = Value;
        if (OnSetEditText)
            OnSetEditText(this, ACol, ARow, field, value);
        return;
    }
    const int row = RawToProviderRow(ARow);
    QString oldValue;
    FProvider->GetEditText(row, field, oldValue);
    QString newValue = Value;
    // Setting the text that is already there ends here, before a handler is called, so closing an
    // unchanged editor does not count as a change.
    if (newValue == oldValue)
        return;
    // The order is OnBeforeChanged, which can refuse, then OnSetEditText, the provider's write,
    // OnChange and OnAfterChanged. The last two follow a successful write, so a handler that needs
    // stored data belongs there.
    bool canChange = true;
    if (OnBeforeChanged)
        OnBeforeChanged(this, ACol, ARow, field, oldValue, newValue, canChange);
    if (!canChange)
        return;
    if (OnSetEditText)
        OnSetEditText(this, ACol, ARow, field, newValue);
    if (FProvider->SetEditText(row, field, newValue) != 0) {
        // The provider refused the value: the editor gets the old text back, so that it does not
        // go on showing something that was not stored.
        if (TZephraInplaceEdit* editor = InplaceEditor())
            editor->setText(oldValue);
        UpdateEdit();
        return;
    }
    DoChange();
    if (OnAfterChanged)
        OnAfterChanged(this, ACol, ARow, field, oldValue, newValue);
}

void TZephraGrid::DoChange()
{
    if (OnChange)
        OnChange(this);
}

void TZephraGrid::EditButtonClick()
{
    if (!OnEditButtonClick)
        return;
    TZephraInplaceEdit* editor = InplaceEditor();
    QString value = editor ? editor->text() : QString();
    bool setDataChanged = false;
    OnEditButtonClick(this, Col(), Row(), FieldNameOf(Col()), value, setDataChanged);
    // The handler's text goes into the editor and is not written to the provider here. The
    // comparison leaves caret and selection alone when the text is the same.
    if (editor && editor->text() != value)
        editor->setText(value);
    // The flag is the handler's way of saying that it changed data itself, so the change is
    // announced and the cells are repainted.
    if (setDataChanged) {
        DoChange();
        InvalidateGrid();
    }
}

// --- provider link -----------------------------------------------------------------------------

int TZephraGrid::SetProvider(IZephraDataProvider* ItfDataProv)
{
    // The old provider is released before the new one is linked, so it does not keep pointing at
    // this grid. Setting the same provider again skips the release. The grid does not own
    // providers and deletes neither.
    if (FProvider && FProvider != ItfDataProv)
        FProvider->SetIZephraComponentView(nullptr);
    FProvider = ItfDataProv;
    if (FProvider) {
        FProvider->SetIZephraComponentView(this);
        // The layer of the first row becomes the zero point for indentation, or 0 if that row has
        // no object. RefreshView does not read it again, so data with another root layer needs a
        // new SetProvider call.
        FRootObjectLayer = FProvider->GetRowDataObj(0) ? FProvider->GetRowDataObjLayer(0) : 0;
    }
    RefreshView();
    return 0;
}

void TZephraGrid::RefreshData()
{
    DoChange();
    RefreshView();
}

void TZephraGrid::RefreshView()
{
    ResetModel();
    // A current row beyond the rows that remain moves to the last row.
    if (Row() >= GetRowCount())
        MoveColRow(Col(), GetRowCount() - 1, true, true);
    UpdateScrollRange();
    InvalidateGrid();
}

// --- tree rows ---------------------------------------------------------------------------------

int TZephraGrid::IndentLeft(int X, int Layer) const
{
    if (FGridViewState != gvTreeGrid)
        return X;
    // Layers are counted from the root layer. With X 10, root 1, layer 3 and an indent width of 16
    // the result is 10 + 2 * 16 = 42; a layer above the root gives X itself.
    return X + qMax(Layer - FRootObjectLayer, 0) * GetIndentWidth();
}

bool TZephraGrid::CanDrawExpandCell(int ACol, int ARow) const
{
    bool result = (FGridViewState == gvTreeGrid || FGridViewState == gvExpandGrid) && ACol == FDrawExpandCellCol && ACol >= 0
                  && ACol < ColCount();
    if (OnCanDrawExpandCell)
        OnCanDrawExpandCell(const_cast<TZephraGrid*>(this), ACol, ARow, result);
    return result;
}

// Returns 0 with ABox filled, or -1 with ABox untouched. Painting and the hit test in MouseDown
// both take the box from here, so a click lands where the box is drawn.
int TZephraGrid::GetExpandBoxRect(int ACol, int ARow, QRect& ABox) const
{
    if (!CanDrawExpandCell(ACol, ARow) || !FProvider)
        return -1;
    const TEdges cell(CellRect(ACol, ARow));
    const int layer = FProvider->GetRowDataObjLayer(RawToProviderRow(ARow));
    const int indent = IndentLeft(cell.L, layer);
    const int left = indent + FIndentBoxMargin;
    const int right = qMin(cell.R, indent + FIndentBoxMargin + FIndentBoxLength);
    const int top = cell.T + FCellMargin;
    const int bottom = cell.T + FCellMargin + FIndentBoxLength;
    ABox = QRect(left, top, right - left, bottom - top);
    return 0;
}

void TZephraGrid::ToggleExpanded(int ARow)
{
    const int row = RawToProviderRow(ARow);
    // Title rows and the blank rows of an empty grid have no provider row to toggle.
    if (!FProvider || row < 0 || row >= FProvider->GetRowCount())
        return;
    // The editor is closed before rows appear or vanish, as it would otherwise stay over a cell
    // that now shows another row.
    HideEditorIfEditing();
    FProvider->SetExpanded(row, 0);
    UpdateScrollRange();
    // Collapsing can leave fewer rows than the current row's number, so the current cell then
    // moves to the last one.
    if (Row() >= GetRowCount())
        MoveColRow(Col(), GetRowCount() - 1, true, true);
    InvalidateGrid();
}

// --- painting ----------------------------------------------------------------------------------

namespace {

// Draws a plus for a positive sign, a minus for a negative one and nothing for 0. The outline runs
// on R and B themselves, one pixel beyond the exclusive rectangle, and MouseDown therefore counts
// those edges as part of the box.
void DrawExpandBox(QPainter& ACanvas, const QRect& ABox, int ASign, int AInset = 1)
{
    if (ASign == 0)
        return;
    const TEdges b(ABox);
    ACanvas.drawLine(b.L, b.T, b.R, b.T);
    ACanvas.drawLine(b.R, b.T, b.R, b.B);
    ACanvas.drawLine(b.R, b.B, b.L, b.B);
    ACanvas.drawLine(b.L, b.B, b.L, b.T);
    const int mid = (b.T + b.B) / 2;
    // End-exclusive lines: the last pixel is one short.
    ACanvas.drawLine(b.L + AInset + 1, mid, b.R - AInset - 1, mid);
    if (ASign > 0) {
        const int cx = (b.L + b.R) / 2;
        ACanvas.drawLine(cx, b.T + AInset + 1, cx, b.B - AInset - 1);
    }
}

void WriteText(QPainter& ACanvas, const QRect& ARect, const QString& AText, Qt::Alignment AAlignment)
{
    const TEdges r(ARect);
    const int width = ACanvas.fontMetrics().horizontalAdvance(AText);
    // The start is worked out by hand and the text then drawn left-aligned from there. In a cell
    // from 0 to 100 a text 40 wide starts at 57 when right-aligned (100 - 40 - 3) and at 30 when
    // centred (50 - 20).
    int x = r.L;
    if (AAlignment & Qt::AlignRight)
        x = r.R - width - 3;
    else if (AAlignment & Qt::AlignHCenter)
        x = r.L + (r.R - r.L) / 2 - width / 2;
    ACanvas.save();
    ACanvas.setClipRect(ARect, Qt::IntersectClip);
    // The rectangle is at least as wide as the text, so a long text is cut by the clip at the
    // cell's edge.
    ACanvas.drawText(QRect(x, r.T, qMax(width, r.R - x) + 1, qMax(0, r.B - r.T)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     AText);
    ACanvas.restore();
}

} // namespace

// Returns 0 and hands back the indent strip, which DrawCell then takes off the cell's left side.
// On -1 nothing is drawn and AIndentRect is not set.
int TZephraGrid::DrawExpandCell(QPainter& ACanvas, int ACol, int ARow, QRect& AIndentRect)
{
    if (!CanDrawExpandCell(ACol, ARow))
        return -1;
    const TEdges cell(CellRect(ACol, ARow));
    const int p = RawToProviderRow(ARow);
    const int expanded = GetGridRowExpanded(ARow);
    const int layer = GetGridRowLayer(ARow);
    const int root = FRootObjectLayer;
    // The strip reaches one indent width past the row's own layer, which makes room for the box,
    // but stops at the cell's right edge.
    const int indentRight = qMin(cell.R, IndentLeft(cell.L, layer) + GetIndentWidth());
    // The fill reaches one pixel into the gap above and below, so the tree column shows no break
    // between rows. The first provider row does not reach up, nor the last row down.
    const int top = p <= 0 ? cell.T : cell.T - 1;
    const int bottom = ARow != GetRowCount() - 1 ? cell.B + 1 : cell.B;
    ACanvas.fillRect(QRect(cell.L, top, indentRight - cell.L, bottom - top), FIndentBGColor);
    const QPen oldPen = ACanvas.pen();
    ACanvas.setPen(FIndentLineColor);
    QRect box;
    if (GetExpandBoxRect(ACol, ARow, box) == 0)
        DrawExpandBox(ACanvas, box, expanded > 0 ? -1 : expanded < 0 ? 1 : 0);
    const TEdges indent(QRect(cell.L, cell.T, indentRight + 1 - cell.L, cell.B - cell.T));
    AIndentRect = indent.Rect();
    if ((FIndentOptions & tgiShowVerLine) && layer > root)
        for (int i = 0; i < layer - root; ++i) {
            const int x = IndentLeft(indent.L, root + i + 1);
            if (indent.R >= x)
                ACanvas.drawLine(x, cell.T - 1, x, cell.B);
        }
    ACanvas.setPen(oldPen);
    // The line that closes the strip uses the pen colour found on entry and does not depend on
    // tgiShowVerLine. In the example of layer 3 it stands three indent widths in.
    const int x = IndentLeft(indent.L, layer + 1);
    if (indent.R >= x) {
        ACanvas.save();
        ACanvas.setPen(oldPen.color());
        ACanvas.drawLine(x, cell.T - 1, x, cell.B);
        ACanvas.restore();
    }
    return 0;
}

void TZephraGrid::DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState)
{
    QPainter* canvas = Canvas();
    const TZephraColumn* column = GetColumn(ACol);
    // Without a painter there is nothing to draw on, and a hidden or missing column leaves the
    // cell untouched; OnDrawCell is not raised then either.
    if (!canvas || !column || !column->Visible())
        return;
    // Painter and state supply the starting values, and GetCellParams replaces those that the cell
    // determines itself.
    QFont font = canvas->font();
    QColor fontColor = canvas->pen().color();
    QColor background = (AState & gdFixed) ? FixedColor() : Color();
    if ((AState & gdSelected) && !(AState & gdFocused))
        background = palette().color(QPalette::Highlight);
    GetCellParams(ACol, ARow, font, fontColor, background);
    canvas->setFont(font);
    canvas->fillRect(ARect, background);
    canvas->setPen(fontColor);
    QRect rect = ARect;
    if (ARow < FTitleRows) {
        const TEdges r(rect);
        WriteText(*canvas, QRect(r.L + FSpace, r.T + FCellMargin, r.R - r.L - FSpace, r.B - r.T - 2 * FCellMargin),
                  GetTitleText(ACol, ARow), column->Title()->Alignment());
    } else {
        QRect indent;
        // Moving the left edge keeps the right one in place, so text, check box and the OnDrawCell
        // rectangle all begin after the indent strip.
        if (DrawExpandCell(*canvas, ACol, ARow, indent) == 0)
            rect.setLeft(indent.left() + indent.width());
        const TEdges r(rect);
        const QString text = GetCellText(ACol, ARow);
        if (GetCellButtonStyle(ACol, ARow) == tgbsCheckBox) {
            QRect box = rect.adjusted(FCellMargin, FCellMargin, -FCellMargin, -FCellMargin);
            // The box is a square with the shorter side, centred in the cell. A cell of 60 by 20
            // with a margin of 2 leaves 56 by 16 and gives a square of 16.
            const int side = qMin(box.width(), box.height());
            box = QRect(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
            QStyleOptionButton option;
            option.initFrom(this);
            option.rect = box;
            option.state = (text == SYes ? QStyle::State_On : QStyle::State_Off);
            if (isEnabled())
                option.state |= QStyle::State_Enabled;
            style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, canvas, this);
        } else
            WriteText(*canvas, QRect(r.L + FSpace, r.T + FCellMargin, r.R - r.L - FSpace, r.B - r.T - 2 * FCellMargin), text,
                      column->Alignment());
    }
    // Comes last, so a handler paints over the finished cell.
    if (OnDrawCell)
        OnDrawCell(this, ACol, ARow, rect, AState);
}

// --- input -------------------------------------------------------------------------------------

void TZephraGrid::HideEditorIfEditing()
{
    if (EditorMode())
        HideEditor();
}

// A left click is tried in turn as check box, expand box, Ctrl and Shift selection. Each of these
// returns before the base is reached, so the current cell stays where it is; other clicks go to
// the base, which does its usual work.
void TZephraGrid::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y, bool ADouble)
{
    if (!FProvider) {
        TZephraBaseGrid::MouseDown(Button, Shift, X, Y, ADouble);
        return;
    }
    const TGridCoord cell = MouseCoord(X, Y);
    const int p = RawToProviderRow(cell.Y);
    if (Button == Qt::LeftButton && cell.X >= 0) {
        if (GetCellButtonStyle(cell.X, cell.Y) == tgbsCheckBox && GetCellCanEdit(cell.X, cell.Y)) {
            QString text;
            if (FProvider->GetText(p, FieldNameOf(cell.X), text) == 0) {
                HideEditorIfEditing();
                // Going through SetEditText gives a click the same events and the same chance of
                // refusal as typed text. A text other than SYes, even an empty one, becomes SYes.
                SetEditText(cell.X, cell.Y, text != SYes ? SYes : SNo);
                UpdateScrollRange();
            }
            InvalidateGrid();
            return;
        }
        QRect box;
        if (CanDrawExpandCell(cell.X, cell.Y) && p >= 0 && p < FProvider->GetRowCount()
            && GetExpandBoxRect(cell.X, cell.Y, box) == 0) {
            const TEdges b(box);
            // The box with all four edges.
            if (X >= b.L && X <= b.R && Y >= b.T && Y <= b.B) {
                ToggleExpanded(cell.Y);
                return;
            }
            // A click in the indentation left of the box, at the box's height, is swallowed and
            // selects nothing.
            if (X < b.L && Y >= b.T && Y <= b.B)
                return;
        }
        if ((Shift & Qt::ControlModifier) && p >= 0) {
            FProvider->SetSelected(p, !FProvider->GetSelected(p));
            HideEditorIfEditing();
            InvalidateGrid();
            return;
        }
        if (Shift & Qt::ShiftModifier) {
            // The range runs from the current row to the clicked one, in provider rows. With one
            // title row, current row 3 and a click on row 6 it is 2 to 5. The current row does not
            // move, so the next Shift click starts from it again.
            const int first = qMin(cell.Y, Row()) - FTitleRows;
            const int last = qMax(cell.Y, Row()) - FTitleRows;
            // If at least one row in the range is unselected, the whole range becomes selected; if
            // all were selected, it is cleared. Rows outside are deselected either way, and the
            // clicked row ends up selected.
            bool flag = false;
            for (int i = first; i <= last; ++i)
                if (!FProvider->GetSelected(i))
                    flag = true;
            const int count = FProvider->GetRowCount();
            for (int i = 0; i < count; ++i)
                FProvider->SetSelected(i, i >= first && i <= last ? flag : false);
            FProvider->SetSelected(p, true);
            HideEditorIfEditing();
            InvalidateGrid();
            return;
        }
    }
    TZephraBaseGrid::MouseDown(Button, Shift, X, Y, ADouble);
    // The base has handled the click by now, so the editor opens afterwards, if clicking is set to
    // start editing and the clicked cell allows it.
    if (Button == Qt::LeftButton && FMouseDownEnterEditorMode && cell.X >= 0 && GetCellCanEdit(cell.X, cell.Y))
        ShowEditor();
}

void TZephraGrid::MouseMove(Qt::KeyboardModifiers Shift, int X, int Y)
{
    QString hint;
    if (FCellAutoShowHint && FProvider) {
        const TGridCoord cell = MouseCoord(X, Y);
        QString text;
        if (cell.X >= 0 && FProvider->GetText(RawToProviderRow(cell.Y), FieldNameOf(cell.X), text) == 0)
            hint = text;
    }
    // Set on each move, even to an empty text, so the hint of the last cell goes away once the
    // mouse is over nothing readable.
    setToolTip(hint);
    TZephraBaseGrid::MouseMove(Shift, X, Y);
}

void TZephraGrid::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    if ((Shift & Qt::ControlModifier) && FProvider) {
        const int count = FProvider->GetRowCount();
        if (Key == Qt::Key_A || Key == Qt::Key_Z) {
            for (int i = 0; i < count; ++i)
                FProvider->SetSelected(i, Key == Qt::Key_A);
            HideEditorIfEditing();
            InvalidateGrid();
        } else if (Key == Qt::Key_I) {
            const int p = RawToProviderRow(Row());
            if (FProvider->SetSelected(p, !FProvider->GetSelected(p)) == 0) {
                HideEditorIfEditing();
                InvalidateGrid();
            }
        }
    }
    TZephraBaseGrid::KeyDown(Key, Shift);
}

void TZephraGrid::KeyPress(QChar& Key)
{
    if (Key == QChar(13)) {
        if (!GetCellCanEdit(Col(), Row())) {
            Key = QChar();
            // Return on a cell that cannot be edited acts as Tab. The event is posted, so it is
            // handled after this key press is finished; Qt takes ownership of it, which is why it
            // is made with new. Clearing Key tells the caller that Return is used up.
            QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
            return;
        }
        if (EditorMode())
            SelectNextCell();
    }
    TZephraBaseGrid::KeyPress(Key);
}

// Searches to the right and then row by row, beginning after the given cell. With four columns,
// one of them fixed, the cell after column 3 of row 2 is column 1 of row 3. If nothing is found
// down to the last row, the starting cell comes back, which SelectNextCell reads as "stay".
void TZephraGrid::FindNextEditableCell(int ACol, int ARow, int& NextCol, int& NextRow) const
{
    NextCol = ACol;
    NextRow = ARow;
    while (NextRow < GetRowCount()) {
        ++NextCol;
        if (NextCol >= ColCount()) {
            NextCol = FixedCols();
            ++NextRow;
            if (NextRow >= GetRowCount()) {
                NextCol = ACol;
                NextRow = ARow;
                return;
            }
        }
        const TZephraColumn* column = GetColumn(NextCol);
        if (GetCellCanEdit(NextCol, NextRow) && (!column || column->Visible()))
            return;
    }
}

void TZephraGrid::SelectNextCell()
{
    int nextCol = Col();
    int nextRow = Row();
    FindNextEditableCell(Col(), Row(), nextCol, nextRow);
    // The handler gets the cell that was found before it is tested, so it can send the move
    // elsewhere or, by naming the current cell, cancel it.
    if (OnSelectNextCell)
        OnSelectNextCell(this, Col(), Row(), nextCol, nextRow);
    if ((nextCol == Col() && nextRow == Row()) || !SelectCell(nextCol, nextRow))
        return;
    const int oldCol = Col();
    const int oldRow = Row();
    // SelectCell has just agreed, so the cell is set directly and not through MoveColRow.
    // Scrolling into view, repainting both cells and raising the event are therefore done here.
    SetCurrentCell(nextCol, nextRow);
    ClampInView({nextCol, nextRow});
    InvalidateCell(oldCol, oldRow);
    InvalidateCell(nextCol, nextRow);
    if (OnAfterSelectCell)
        OnAfterSelectCell(this, oldCol, oldRow, nextCol, nextRow);
}

bool TZephraGrid::SelectCell(int ACol, int ARow) const
{
    bool canSelect = TZephraBaseGrid::SelectCell(ACol, ARow);
    if (OnSelectCell)
        OnSelectCell(const_cast<TZephraGrid*>(this), ACol, ARow, canSelect);
    // Kept for MoveColRow, which cannot see the answer otherwise because the base makes the call.
    FCellSelected = canSelect;
    // The input method follows the cell while the grid has the focus; without it, focusInEvent
    // catches up later.
    if (hasFocus())
        const_cast<TZephraGrid*>(this)->ApplyCellIme(ACol, ARow);
    return canSelect;
}

void TZephraGrid::MoveColRow(int ACol, int ARow, bool AMoveAnchor, bool AShow)
{
    const int oldCol = Col();
    const int oldRow = Row();
    // The base asks SelectCell once; its answer tells whether the cell moved.
    FCellSelected = false;
    TZephraBaseGrid::MoveColRow(ACol, ARow, AMoveAnchor, AShow);
    // The flag is still false if the base dropped the move without asking, and then no event is
    // raised.
    if (FCellSelected && OnAfterSelectCell)
        OnAfterSelectCell(this, oldCol, oldRow, ACol, ARow);
}

bool TZephraGrid::CanEditShow() const { return TZephraBaseGrid::CanEditShow() && GetCellCanEdit(Col(), Row()); }

void TZephraGrid::UpdateEdit()
{
    TZephraGridInplaceEdit* editor = GetInplaceEditor();
    // Taken before the base call, which may create, show or move the editor and so hide whether it
    // was already open on this cell.
    const bool wasShown = editor && editor->Visible() && InplaceCol() == Col() && InplaceRow() == Row();
    TZephraBaseGrid::UpdateEdit();
    editor = GetInplaceEditor();
    if (!CanEditShow() || !editor)
        return;
    QRect rect = CellRect(Col(), Row());
    const int p = RawToProviderRow(Row());
    if (CanDrawExpandCell(Col(), Row()) && FProvider && p >= 0 && p < FProvider->GetRowCount()) {
        // The editor begins one pixel to the right of the indent strip, so box and lines stay
        // visible. The limit keeps it at least one pixel wide in a narrow column.
        const int left = IndentLeft(rect.left(), FProvider->GetRowDataObjLayer(p)) + GetIndentWidth() + 1;
        rect.setLeft(qMin(left, rect.right()));
    }
    if (!editor->Visible() || !editor->PosEqual(rect))
        editor->Move(rect);
    // Caret, selection and drop-down are set up when the editor comes to a cell. Doing so on later
    // updates would move the caret while the user is typing.
    if (wasShown)
        return;
    switch (GetInplaceEditorCursor(Col(), Row())) {
    case ecHead:
        editor->setCursorPosition(0);
        break;
    case ecTail:
        editor->Deselect();
        break;
    case ecSelectAll:
        editor->selectAll();
        break;
    case ecNone:
        if (!editor->GetCursorChange()) {
            editor->setCursorPosition(editor->text().length());
            editor->selectAll();
        }
        break;
    }
    if (FMouseDownEnterEditorMode && (editor->EditStyle() == esPickList || editor->EditStyle() == esCalendar))
        editor->DropDown();
}

// Turns the cell's wish into editor settings. With zqimDontCare neither branch applies and the
// state of the previous cell stays. The editor may not exist yet, in which case just the grid's
// own fields are set.
void TZephraGrid::ApplyCellIme(int ACol, int ARow)
{
    TZqImeMode mode = zqimDontCare;
    TZqImeName name;
    GetCellUserIme(ACol, ARow, mode, name);
    TZephraGridInplaceEdit* editor = GetInplaceEditor();
    if (mode == zqimOpen) {
        FGridImeMode = zqimOpen;
        // The name becomes the grid's own, so GetCellUserIme returns it for cells without a column
        // when the source is the grid.
        FImeName = name;
        if (editor) {
            editor->setAttribute(Qt::WA_InputMethodEnabled, true);
            editor->SetImeName(name);
        }
    } else if (mode == zqimClose) {
        FGridImeMode = zqimClose;
        if (editor) {
            editor->setAttribute(Qt::WA_InputMethodEnabled, false);
            editor->SetImeName(QString());
        }
    }
}

void TZephraGrid::focusInEvent(QFocusEvent* AEvent)
{
    ApplyCellIme(Col(), Row());
    TZephraBaseGrid::focusInEvent(AEvent);
}

// The grid comes last because its SetProvider reads rows at once, and by then the provider must
// have its data view.
void LinkGridToView(TZephraGrid* AGrid, TZephraDataProvider* AProvider, TBaseDataView* AView)
{
    AView->SetProvider(AProvider);
    AProvider->SetDataView(AView);
    AGrid->SetProvider(AProvider);
}

void UnlinkGridFromView(TZephraGrid* AGrid, TZephraDataProvider* AProvider, TBaseDataView* AView)
{
    // The reverse concern: the grid lets go first, so that its refresh does not ask a provider
    // that has already lost its data view.
    AGrid->SetProvider(nullptr);
    AView->SetProvider(nullptr);
    AProvider->SetDataView(nullptr);
}

// The field is made known to the provider before the column that shows it appears. Field names are
// read as Latin-1 and titles as UTF-8. Each AddColumn lays the grid out unless the caller wraps
// the call in BeginLayout and EndLayout.
void AddGridColumns(TZephraGrid* AGrid, TZephraDataProvider* AProvider, std::initializer_list<TGridColumnDef> AColumns)
{
    for (const TGridColumnDef& c : AColumns) {
        AProvider->AddField(QString::fromLatin1(c.Field));
        AGrid->AddColumn(QString::fromLatin1(c.Field), QString::fromUtf8(c.Title), c.Width);
    }
}

// Compares without regard to case and returns the first match, so of two columns with the same
// field the earlier one is found. The result is null if no column fits.
TZephraColumn* FindGridColumn(const TZephraGrid* AGrid, const QString& AField)
{
    for (int i = 0; i < AGrid->Columns()->Count(); ++i)
        if (TZephraColumn* column = AGrid->Columns()->GetColumn(i);
            column && column->FieldName().compare(AField, Qt::CaseInsensitive) == 0)
            return column;
    return nullptr;
}
