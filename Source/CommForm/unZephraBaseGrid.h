#pragma once
// The base grid: a rectangle of cells with fixed title rows and columns, per-column widths and
// per-row heights, a current cell with a selection, sizing and moving of columns and rows with
// the mouse, and one in-place editor. It holds no content: counts, extents, cell painting and
// edit texts come from overridable operations that the provider-bound grid answers.
//
// It is an item view: its table model answers the counts, extents and edit texts from those
// operations and is asked for a cell only when that cell is needed, and its item delegate paints
// each cell through DrawCell. The geometry, hit test, scrolling by whole cells and the frame
// painting are the grid's own, so that fixed rows and columns stay in place and every extent and
// line width counts exactly. A derived grid that installs a model of its own keeps the item
// view's behaviour instead.
#include "BusiModel/foundation/unCaExceptions.h"
#include <QBasicTimer>
#include <QColor>
#include <QTableView>
#include <functional>
#include <optional>
#include <vector>

class TZephraInplaceEdit;
class TZephraBaseGridModel;

struct TGridCoord {
    qint32 X = 0;
    qint32 Y = 0;
    bool operator==(const TGridCoord&) const = default;
};

// A block of cells, all bounds inclusive.
struct TGridRect {
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Right = 0;
    qint32 Bottom = 0;
    bool operator==(const TGridRect&) const = default;
    bool Contains(qint32 X, qint32 Y) const { return Left <= X && X <= Right && Top <= Y && Y <= Bottom; }
};
TGridRect GridRect(TGridCoord A, TGridCoord B);

enum TGridOption : quint16 {
    goFixedVertLine = 0x0001,
    goFixedHorzLine = 0x0002,
    goVertLine = 0x0004,
    goHorzLine = 0x0008,
    goRangeSelect = 0x0010,
    goDrawFocusSelected = 0x0020,
    goRowSizing = 0x0040,
    goColSizing = 0x0080,
    goRowMoving = 0x0100,
    goColMoving = 0x0200,
    goEditing = 0x0400,
    goTabs = 0x0800,
    goRowSelect = 0x1000,
    goAlwaysShowEditor = 0x2000,
    goThumbTracking = 0x4000,
};
using TGridOptions = quint16;

enum TGridState : quint8 { gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving };

enum TGridDrawStateFlag : quint8 { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = quint8;

enum TGridScrollDirectionFlag : quint8 { sdLeft = 1, sdRight = 2, sdUp = 4, sdDown = 8 };
using TGridScrollDirection = quint8;

enum TScrollStyle : quint8 { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TBorderStyle : quint8 { bsNone, bsSingle };

// Scroll-bar commands.
enum TScrollCode : quint8 {
    SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_THUMBPOSITION, SB_THUMBTRACK, SB_TOP, SB_BOTTOM, SB_ENDSCROLL
};
enum TScrollBarKind : quint8 { SB_HORZ, SB_VERT };

class EInvalidGridOperation : public ECaException { using ECaException::ECaException; };

class TZephraBaseGrid;

// The layout of one axis for the present client size (never stored).
struct TGridAxisDrawInfo {
    int EffectiveLineWidth = 0;
    int FixedBoundary = 0;
    int GridBoundary = 0;
    int GridExtent = 0;
    int LastFullVisibleCell = 0;
    int FullVisBoundary = 0;
    int FixedCellCount = 0;
    int FirstGridCell = 0;
    int GridCellCount = 0;
    const TZephraBaseGrid* Grid = nullptr;
    bool Rows = false;
    int GetExtent(int AIndex) const;
};

struct TGridDrawInfo {
    TGridAxisDrawInfo Horz;
    TGridAxisDrawInfo Vert;
};

using TColTitleClickEvent = std::function<void(TZephraBaseGrid* Sender, int ACol, bool& CanColMoving)>;
using TRowTitleClickEvent = std::function<void(TZephraBaseGrid* Sender, int ARow, bool& CanRowMoving)>;
using TSelectCellEvent = std::function<void(TZephraBaseGrid* Sender, int ACol, int ARow, bool& CanSelect)>;
using TDrawCellEvent = std::function<void(TZephraBaseGrid* Sender, int ACol, int ARow, const QRect& Rect, TGridDrawState State)>;
using TGridKeyEvent = std::function<void(TZephraBaseGrid* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
using TGridKeyPressEvent = std::function<void(TZephraBaseGrid* Sender, QChar& Key)>;
using TGridMouseEvent =
    std::function<void(TZephraBaseGrid* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;
using TGridMouseMoveEvent = std::function<void(TZephraBaseGrid* Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;
using TGridNotifyEvent = std::function<void(TZephraBaseGrid* Sender)>;

class TZephraBaseGrid : public QTableView {
    Q_OBJECT
public:
    explicit TZephraBaseGrid(QWidget* AParent = nullptr);
    ~TZephraBaseGrid() override;

    // --- properties ------------------------------------------------------------------------
    int Col() const { return FCurrent.X; }
    void SetCol(int Value);
    int Row() const { return FCurrent.Y; }
    void SetRow(int Value);
    int LeftCol() const { return FTopLeft.X; }
    void SetLeftCol(int Value);
    int TopRow() const { return FTopLeft.Y; }
    void SetTopRow(int Value);
    int ColCount() const { return GetColCount(); }
    int RowCount() const { return GetRowCount(); }
    int FixedCols() const { return GetFixedCols(); }
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int Value);
    int ColWidths(int Index) const { return GetColWidths(Index); }
    int RowHeights(int Index) const { return GetRowHeights(Index); }
    void SetRowHeights(int Index, int Value);
    bool TabStops(int Index) const;
    void SetTabStops(int Index, bool Value);
    int DefaultColWidth() const { return FDefaultColWidth; }
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int Value);
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int Value);
    QColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(const QColor& Value);
    // The window colour: background of the non-fixed cells and of the space beyond them.
    QColor Color() const { return FColor; }
    void SetColor(const QColor& Value);
    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool EditorMode() const { return FEditorMode; }
    void SetEditorMode(bool Value);
    // --- Checked grids: a typed value reaches the cell when the edit ends, not at every key ---
    bool GetTextReachesCellAtOnce() const { return FTextReachesCellAtOnce; }
    void SetTextReachesCellAtOnce(bool Value) { FTextReachesCellAtOnce = Value; }
    // --- end ---
    int VisibleColCount() const;
    int VisibleRowCount() const;
    TGridRect Selection() const { return GridRect(FCurrent, FAnchor); }
    TGridState GridState() const { return FGridState; }
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool Value) { FDefaultDrawing = Value; }
    bool VirtualView = false;
    bool SaveCellExtents() const { return FSaveCellExtents; }
    void SetSaveCellExtents(bool Value) { FSaveCellExtents = Value; }
    TZephraInplaceEdit* InplaceEditor() const { return FInplaceEdit.get(); }
    int InplaceCol() const { return FInplaceCol; }
    int InplaceRow() const { return FInplaceRow; }
    int ColOffset() const { return FColOffset; }

    // --- operations ------------------------------------------------------------------------
    // The cell under a client point; both parts -1 when the point lies outside the cells.
    TGridCoord MouseCoord(int X, int Y) const;
    QRect CellRect(int ACol, int ARow) const { return BoxRect(ACol, ARow, ACol, ARow); }
    QRect BoxRect(int ALeft, int ATop, int ARight, int ABottom) const;
    void InvalidateRect(const TGridRect& ARect);
    void InvalidateCell(int ACol, int ARow) { InvalidateRect({ACol, ARow, ACol, ARow}); }
    void InvalidateCol(int ACol);
    void InvalidateGrid();
    void MoveColumn(int FromIndex, int ToIndex);
    void MoveRow(int FromIndex, int ToIndex);
    void FocusCell(int ACol, int ARow, bool AMoveAnchor);
    void MoveAnchor(const TGridCoord& NewAnchor);
    void MoveTopLeft(int ALeft, int ATop);
    // A scroll-bar command (Pos counts for the thumb commands).
    void ModifyScrollBar(TScrollBarKind ScrollBar, TScrollCode ScrollCode, int Pos);
    void UpdateScrollRange();
    void UpdateScrollPos();
    bool Sizing(int X, int Y) const;
    // Ends any mouse state (sizing, moving, selecting).
    void CancelMode();
    // Whether the grid is its form's active control (the editor's focus counts as the grid's).
    bool IsActiveControl() const;

    // The stored form: one height per row of the stored row count; only when the heights differ
    // from the ancestor's (without an ancestor: whenever rows have heights of their own).
    bool ShouldStoreRowHeights(const TZephraBaseGrid* AAncestor) const;
    QList<qint32> StoredRowHeights() const;
    void LoadRowHeights(const QList<qint32>& AHeights);

    TGridDrawInfo CalcDrawInfo() const;
    TGridDrawInfo CalcDrawInfoXY(int UseWidth, int UseHeight) const;
    TGridCoord CalcMaxTopLeft(const TGridCoord& Coord, const TGridDrawInfo& DrawInfo) const;
    // The painter of the cell being drawn; valid only inside DrawCell.
    QPainter* Canvas() const { return FCanvas; }

    // --- overridable operations, in the grid's order -----------------------------------------
    virtual void MoveColRow(int ACol, int ARow, bool AMoveAnchor, bool AShow);
    virtual void UpdateEdit();
    virtual int GetRowHeights(int Index) const;
    virtual int GetColCount() const { return FColCount; }
    virtual void SetColCount(int Value);
    virtual int GetFixedCols() const { return FFixedCols; }
    virtual void SetFixedCols(int Value);
    virtual int GetRowCount() const { return FRowCount; }
    virtual void SetRowCount(int Value);
    virtual int GetColWidths(int Index) const;
    virtual void SetColWidths(int Index, int Value);
    virtual void SetDefaultColWidth(int Value);
    virtual void CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs) const;
    virtual std::unique_ptr<TZephraInplaceEdit> CreateEditor();
    virtual bool CanEditShow() const;
    virtual void UpdateText();
    virtual void HideEdit();
    virtual void HideEditor();
    virtual void ShowEditor();
    virtual void DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState) = 0;
    // Whether the cell may be selected; a query, so it answers for a const grid too.
    virtual bool SelectCell(int ACol, int ARow) const;
    virtual void DeleteColumn(int ACol);
    virtual void DeleteRow(int ARow);
    virtual bool GetCellCanEdit(int ACol, int ARow) const = 0;

    // --- hooks -----------------------------------------------------------------------------
    virtual bool CanEditAcceptKey(QChar Key) const;
    virtual bool CanGridAcceptKey(int Key, Qt::KeyboardModifiers Shift) const;
    virtual bool CanEditModify() const { return FCanEditModify; }
    virtual QString GetEditText(int ACol, int ARow) const;
    virtual void SetEditText(int ACol, int ARow, const QString& Value);
    virtual int GetEditLimit() const { return 0; }
    virtual QString GetEditMask(int ACol, int ARow) const;
    virtual int GetEditStyle(int ACol, int ARow) const;
    virtual void ColumnMoved(int FromIndex, int ToIndex);
    virtual void RowMoved(int FromIndex, int ToIndex);
    virtual void SizeChanged(int OldColCount, int OldRowCount);
    virtual void TopLeftChanged();
    virtual void TimedScroll(TGridScrollDirection Direction);
    virtual void ColWidthsChanged();
    virtual void RowHeightsChanged();
    virtual bool BeginColumnDrag(int& Origin, int& Destination, const QPoint& MousePt);
    virtual bool BeginRowDrag(int& Origin, int& Destination, const QPoint& MousePt);
    virtual bool CheckColumnDrag(int& Origin, int& Destination, const QPoint& MousePt);
    virtual bool CheckRowDrag(int& Origin, int& Destination, const QPoint& MousePt);
    virtual bool EndColumnDrag(int& Origin, int& Destination, const QPoint& MousePt);
    virtual bool EndRowDrag(int& Origin, int& Destination, const QPoint& MousePt);

    // --- the control's input, as the editor and the window events deliver it -------------------
    virtual void KeyDown(int& Key, Qt::KeyboardModifiers Shift);
    virtual void KeyUp(int& Key, Qt::KeyboardModifiers Shift);
    virtual void KeyPress(QChar& Key);
    virtual void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y, bool ADouble = false);
    virtual void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual bool DoMouseWheel(int ADelta);
    virtual void DblClick();
    virtual void Click();
    // The OnKeyDown event alone (the editor passes keys it keeps to it).
    void DoKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void ShowEditorChar(QChar Ch);

    // --- events --------------------------------------------------------------------------------
    TColTitleClickEvent OnColTitleClick;
    TRowTitleClickEvent OnRowTitleClick;
    TGridNotifyEvent OnClick;
    TGridNotifyEvent OnDblClick;
    TGridKeyEvent OnKeyDown;
    TGridKeyEvent OnKeyUp;
    TGridKeyPressEvent OnKeyPress;
    TGridMouseEvent OnMouseDown;
    TGridMouseEvent OnMouseUp;
    TGridMouseMoveEvent OnMouseMove;

    // The item view's model of the grid (the derived grid may install its own).
    QAbstractItemModel* GridModel() const;
    void setModel(QAbstractItemModel* AModel) override;
    QModelIndex indexAt(const QPoint& APoint) const override;
    QRect visualRect(const QModelIndex& AIndex) const override;

    // True while the grid's own geometry, input and painting are in effect (false once a derived
    // grid installed a model of its own).
    bool OwnLayout() const { return FOwnLayout; }

protected:
    // The window exists (the grid was shown once).
    bool HandleAllocated() const;
    virtual void Paint(QPainter& APainter, const QRegion& AClip);
    // Marks the sizing or move line as drawn or erased (drawn over the grid when painting).
    void DrawSizingLine();
    void DrawMove();
    TGridCoord CalcCoordFromPoint(int X, int Y, const TGridDrawInfo& DrawInfo) const;
    QRect GridRectToScreenRect(const TGridRect& ARect, bool IncludeLine) const;
    void ClampInView(const TGridCoord& Coord);
    void TopLeftMoved(const TGridCoord& OldTopLeft);
    void Initialize();
    void ChangeSize(int NewColCount, int NewRowCount);
    // Tells the item view that the counts changed (the derived grid's rows come and go).
    void ResetModel();
    // The current cell moves without the anchor, the editor or any repaint.
    // An editing grid selects no range: the anchor follows the current cell, or the cell left
    // behind stays in the selection and is painted in the selection's text colour.
    void SetCurrentCell(int ACol, int ARow)
    {
        FCurrent = {ACol, ARow};
        if ((FOptions & goEditing) || !(FOptions & goRangeSelect))
            FAnchor = FCurrent;
    }

    void paintEvent(QPaintEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void keyReleaseEvent(QKeyEvent* AEvent) override;
    void inputMethodEvent(QInputMethodEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;
    void focusInEvent(QFocusEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void timerEvent(QTimerEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    bool focusNextPrevChild(bool ANext) override;
    void scrollContentsBy(int DX, int DY) override;
    void updateGeometries() override;

private:
    friend class TZephraInplaceEdit;
    friend class TZephraBaseGridDelegate;
    friend struct TGridAxisDrawInfo;
    using TExtents = std::optional<std::vector<qint32>>;
    void CalcFixedInfo(TGridDrawInfo& DrawInfo) const;
    void CalcDrawInfoAxis(TGridAxisDrawInfo& Axis, int UseExtent) const;
    int CalcCoordAxis(int N, const TGridAxisDrawInfo& Axis) const;
    void SelectionMoved(const TGridRect& OldSel);
    void InvalidateClient(const QRect& ARect);
    void HandleChar(QChar Ch);
    void GridLeft(QWidget* ANewFocus, Qt::FocusReason AReason);
    void MoveAndScroll(int Mouse, int CellHit, const TGridAxisDrawInfo& Axis, TScrollBarKind ScrollBar, const QPoint& MousePt);
    void ScrollBarAction(TScrollBarKind ABar, int AAction);
    void ColumnPixelScroll(TScrollCode ScrollCode, int Pos);
    int ScrollPosFor(TScrollBarKind ABar) const;
    void DoTimer();
    void PaintLines(QPainter& APainter, const TGridDrawInfo& DrawInfo);
    void PaintCells(QPainter& APainter, const QRegion& AClip, const TGridDrawInfo& DrawInfo);
    // Runs an input step at the window's boundary: a grid error is shown, never lost.
    void Guarded(const std::function<void()>& AStep);

    static void UpdateExtents(TExtents& AExtents, int NewSize, int Default);
    static void MoveExtent(TExtents& AExtents, int FromIndex, int ToIndex);
    static void MoveAdjust(int& CellPos, int FromIndex, int ToIndex);

    TBorderStyle FBorderStyle = bsSingle;
    bool FCanEditModify = true;
    int FColCount = 5;
    TExtents FColWidths;
    TExtents FTabStops;
    int FDefaultColWidth = 64;
    int FDefaultRowHeight = 18;
    int FGridLineWidth = 1;
    TGridOptions FOptions = 0x001F;
    int FRowCount = 5;
    TScrollStyle FScrollBars = ssBoth;
    TGridCoord FTopLeft{1, 1};
    int FSizingIndex = 0;
    int FSizingPos = 0;
    int FSizingOfs = 0;
    int FMoveIndex = 0;
    int FMovePos = 0;
    QPoint FHitTest;
    bool FDefaultDrawing = true;
    TGridCoord FAnchor{1, 1};
    TExtents FRowHeights;
    int FFixedCols = 1;
    int FFixedRows = 1;
    QColor FFixedColor;
    QColor FColor;
    TGridCoord FCurrent{1, 1};
    bool FEditorMode = false;
    bool FTextReachesCellAtOnce = true;
    int FColOffset = 0;
    std::unique_ptr<TZephraInplaceEdit> FInplaceEdit;
    int FInplaceCol = 0;
    int FInplaceRow = 0;
    TGridState FGridState = gsNormal;
    bool FSaveCellExtents = true;

    TZephraBaseGridModel* FModel = nullptr;
    bool FOwnLayout = true;
    QBasicTimer FTimer;
    // Timestamp of the last left-button press on the grid; 0 once consumed.
    quint64 FClickTime = 0;
    QPoint FLastMouse;
    bool FSizingLineShown = false;
    bool FMoveLineShown = false;
    bool FUpdatingScrollRange = false;
    bool FFocusFromEditor = false;
    QPainter* FCanvas = nullptr;
};
