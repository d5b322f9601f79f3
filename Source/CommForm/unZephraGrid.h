#pragma once
// The provider-bound grid: one title row (the header) over the provider's rows, columns bound
// to the provider's fields by name, tree rows indented by their layer with a box that opens or
// closes the row, and a multiple row selection kept in the rows' selected flags.
#include "BusiModel/foundation/unBaseDataView.h"
#include "CommForm/unZephraBaseGrid.h"
#include <QColor>
#include <QFont>
#include <QPointer>
#include <functional>

class TZephraGridModel;

// How a cell is edited; a check-box column shows and toggles the row object's selected flag.
enum TZephraGridButtonStyle : quint8 { tgbsNone, tgbsAuto, tgbsCheckBox, tgbsEllipsis, tgbsDropDown, tgbsDate };

struct TZephraColumn {
    QString FieldName;
    QString Title;
    int Width = 120;
    TZephraGridButtonStyle ButtonStyle = tgbsAuto;
    // Cells of a read-only column are never edited.
    bool ReadOnly = true;
};

class TZephraGrid : public TZephraBaseGrid, public IZephraComponentView, public IZephraGrid {
    Q_OBJECT
public:
    explicit TZephraGrid(QWidget* AParent = nullptr);
    ~TZephraGrid() override;

    void AddColumn(const QString& AFieldName, const QString& ATitle, int AWidth = 120,
                   TZephraGridButtonStyle AButtonStyle = tgbsAuto);
    const TZephraColumn& GetColumn(int AIndex) const;
    int ColumnCount() const;

    // --- IZephraComponentView ------------------------------------------------------------------
    // Links both ways; nullptr unlinks.
    int SetProvider(IZephraDataProvider* ItfDataProv) override;
    IZephraDataProvider* GetProvider() const override { return FProvider; }
    // Reloads every row from the provider (rows and selection follow the row objects).
    void RefreshData() override;
    void RefreshView() override;

    // --- IZephraGrid -----------------------------------------------------------------------------
    int RawToProviderRow(int ARow) const override { return ARow - FixedRows; }
    // The column's setting (never in check-box columns or title rows), then OnGetCellCanEdit.
    bool GetCellCanEdit(int ACol, int ARow) const override;
    int Col() const override;
    // The current grid row; the title rows count, so the first provider row is row 1.
    int Row() const override;
    void SetRow(int ARow);
    int GetRowCount() const override;

    // Opens or closes the tree row at the grid row through its row object.
    void ToggleExpanded(int ARow);
    // Where the open/close box of a grid row is drawn (viewport coordinates); empty for a row
    // without children.
    QRect ExpandBoxRect(int ARow) const;

    // The column and grid row under a viewport point; each -1 outside the cells.
    QPoint MouseCoord(int X, int Y) const;
    // The shown text of a cell (grid coordinates); empty outside the rows.
    QString GetCellText(int ACol, int ARow) const;
    void SetColumnReadOnly(int AIndex, bool AReadOnly);
    // Whether the in-place editor is open; false commits its text and closes it, true opens it
    // on the current cell when that may be edited.
    bool GetEditorMode() const { return FEditor; }
    void SetEditorMode(bool Value);
    QWidget* GetInplaceEditor() const { return FEditor; }

    // May refuse (or allow) editing a cell (grid coordinates).
    std::function<void(int ACol, int ARow, bool& ACanEdit)> OnGetCellCanEdit;
    // Fills the pick list of a cell of the field; a non-empty list gives a drop-down editor.
    std::function<void(const QString& AFieldName, QStringList& APickList)> OnPickListGetOption;
    // The font and colours of a cell (grid coordinates); invalid colours keep the style's.
    std::function<void(int ACol, int ARow, QFont& AFont, QColor& ABackground, QColor& AText)> OnGetCellParams;
    // The ellipsis button of a tgbsEllipsis column: the handler may replace the value.
    std::function<void(const QString& AFieldName, QString& AValue)> OnEditButtonClick;

    // Off: a click no longer writes the rows' selected flags (grids whose ticks are a check-box
    // column).
    void SetRowSelectFlags(bool Value);

    static constexpr int FixedRows = 1;
    static constexpr int IndentWidth = 18;

signals:
    // The current cell moved to ACol, ARow (grid coordinates).
    void SelectCell(int ACol, int ARow);
    // Mouse events on the cells, at viewport coordinates.
    void MouseDown(Qt::MouseButton AButton, const QPoint& APos);
    void MouseUp(Qt::MouseButton AButton, const QPoint& APos);
    void DblClick(const QPoint& APos);

protected:
    // Until the grid draws through the base grid's frame, its item view paints the cells.
    void DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;

private:
    void PressCell(QMouseEvent* AEvent);
    void SelectionToRows();
    void RowsToSelection();

    TZephraGridModel* FModel;
    IZephraDataProvider* FProvider = nullptr;
    bool FSyncing = false;
    bool FRowSelectFlags = true;
    QPointer<QWidget> FEditor;
    friend class TGridEditDelegate;
};

class TZephraDataProvider;
class TBaseDataView;
// Links a view, a provider and a grid both ways (as a form does when it is made), and unlinks
// them (before the form frees the view and the provider).
void LinkGridToView(TZephraGrid* AGrid, TZephraDataProvider* AProvider, TBaseDataView* AView);
void UnlinkGridFromView(TZephraGrid* AGrid, TZephraDataProvider* AProvider, TBaseDataView* AView);
