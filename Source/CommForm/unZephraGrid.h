#pragma once
// The provider-bound grid: title rows over the rows of a data provider, columns bound to the
// provider's fields by name, every cell asked of the provider, the column and then the form,
// tree rows indented by layer with open/close boxes, check-box cells, a many-row selection kept
// in the provider's row objects, and an editor with pick list, calendar and ellipsis button.
#include "BusiModel/foundation/unBaseDataView.h"
#include "CommForm/unZephraBaseGrid.h"
#include <QColor>
#include <QFont>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

enum TZephraButtonStyle : quint8 { tgbsNone, tgbsAuto, tgbsCheckBox, tgbsEllipsis, tgbsDropDown, tgbsDateTime };
enum TEditorCursorState : quint8 { ecHead, ecTail, ecSelectAll, ecNone };
enum TGridViewState : quint8 { gvNormal, gvTreeGrid, gvExpandGrid };
enum TZqGridImeSrc : quint8 { zqCurrentIme, zqGridIme };
enum TZqImeMode : quint8 { zqimOpen, zqimClose, zqimDontCare };
enum TZqgIndentOption : quint8 { tgiShowVerLine = 1 };
using TZqgIndentOptions = quint8;
using TZqImeName = QString;

class TZephraGrid;
class TZephraColumn;
class TZephraGridColumns;
class TZephraGridInplaceEdit;

class TZephraColumnTitle {
public:
    explicit TZephraColumnTitle(TZephraColumn* AColumn);

    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment Value);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& Value);
    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& Value);

    Qt::Alignment DefaultAlignment() const { return Qt::AlignHCenter; }
    QString DefaultCaption() const;
    QColor DefaultColor() const;
    QFont DefaultFont() const;
    void Assign(const TZephraColumnTitle& Source);

private:
    TZephraColumn* FColumn;
    Qt::Alignment FAlignment = Qt::AlignHCenter;
    QString FCaption;
    QColor FColor;
    QFont FFont;
};

class TZephraColumn {
public:
    explicit TZephraColumn(TZephraGridColumns* ACollection);

    TZephraGridColumns* Collection() const { return FCollection; }
    TZephraGrid* Grid() const;
    int Index() const;

    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment Value) { FAlignment = Value; }
    TZephraButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TZephraButtonStyle Value) { FButtonStyle = Value; }
    bool CanEdit() const { return FCanEdit; }
    void SetCanEdit(bool Value) { FCanEdit = Value; }
    QColor Color() const { return FColor; }
    void SetColor(const QColor& Value) { FColor = Value; }
    QString EditMask() const { return FEditMask; }
    void SetEditMask(const QString& Value) { FEditMask = Value; }
    quint32 DropDownRows() const { return FDropDownRows; }
    void SetDropDownRows(quint32 Value) { FDropDownRows = Value; }
    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& Value) { FFont = Value; }
    QString FieldName() const { return FFieldName; }
    void SetFieldName(const QString& Value) { FFieldName = Value; }
    TEditorCursorState InplaceEditorCursor() const { return FInplaceEditorCursor; }
    void SetInplaceEditorCursor(TEditorCursorState Value) { FInplaceEditorCursor = Value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    TZephraColumnTitle* Title() { return &FTitle; }
    const TZephraColumnTitle* Title() const { return &FTitle; }
    void SetTitle(const TZephraColumnTitle& Value) { FTitle.Assign(Value); }
    bool UserIme() const { return FUserIme; }
    void SetUserIme(bool Value) { FUserIme = Value; }
    // Read from UserIme while the grid's layout version is "1.0.0" or older.
    TZqImeMode ImeMode() const;
    void SetImeMode(TZqImeMode Value) { FImeMode = Value; }
    TZqImeName ImeName() const { return FImeName; }
    void SetImeName(const TZqImeName& Value) { FImeName = Value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    // -1 while the column is hidden; writing -1 keeps the width.
    int Width() const { return FVisible ? FWidth : -1; }
    void SetWidth(int Value);

    void RestoreDefaults();
    void Assign(const TZephraColumn& Source);
    QString DisplayName() const;

private:
    TZephraGridColumns* FCollection;
    Qt::Alignment FAlignment = Qt::AlignLeft;
    TZephraButtonStyle FButtonStyle = tgbsAuto;
    bool FCanEdit = true;
    QColor FColor;
    QString FEditMask;
    quint32 FDropDownRows = 5;
    QFont FFont;
    QString FFieldName;
    TEditorCursorState FInplaceEditorCursor = ecNone;
    bool FReadOnly = false;
    TZephraColumnTitle FTitle;
    bool FUserIme = false;
    TZqImeMode FImeMode = zqimDontCare;
    TZqImeName FImeName;
    bool FVisible = true;
    int FWidth = 100;
};

class TZephraGridColumns {
public:
    explicit TZephraGridColumns(TZephraGrid* AGrid);

    TZephraGrid* Grid() const { return FGrid; }
    int Count() const { return int(FItems.size()); }
    // nullptr outside 0..Count-1.
    TZephraColumn* GetColumn(int Index) const;
    // Assigns into the existing column; an index out of range is ignored.
    void SetColumn(int Index, const TZephraColumn& Value);
    TZephraColumn* Add();
    void Delete(int Index);
    void Clear();
    void Move(int FromIndex, int ToIndex);
    void Assign(const TZephraGridColumns& Source);
    int IndexOf(const TZephraColumn* AColumn) const;

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    // A change of one column (AItem) or of the whole collection (nullptr).
    void Changed(TZephraColumn* AItem);
    void Update(TZephraColumn* AItem);
    void RestoreDefaults();
    void RebuildColumns() { }

private:
    TZephraGrid* FGrid;
    std::vector<std::unique_ptr<TZephraColumn>> FItems;
    int FUpdateCount = 0;
};

class TZephraGrid : public TZephraBaseGrid, public IZephraComponentView, public IZephraGrid {
    Q_OBJECT
public:
    explicit TZephraGrid(QWidget* AParent = nullptr);
    ~TZephraGrid() override;

    // --- columns ---------------------------------------------------------------------------
    TZephraGridColumns* Columns() const { return FColumns.get(); }
    void SetColumns(const TZephraGridColumns& Value) { FColumns->Assign(Value); }
    // A new column bound to AFieldName with its title caption, width and button style.
    TZephraColumn* AddColumn(const QString& AFieldName, const QString& ATitle, int AWidth = 100,
                             TZephraButtonStyle AButtonStyle = tgbsAuto);
    // The column of a grid column, nullptr out of range.
    TZephraColumn* GetColumn(int ACol) const { return FColumns->GetColumn(RawToDataColumn(ACol)); }
    const std::vector<TZephraColumn*>& VisibleColumns() const { return FVisibleColumns; }

    // --- properties ------------------------------------------------------------------------
    QString Version() const { return QStringLiteral("1.0.1"); }
    void SetVersion(const QString& Value) { FVersion = Value; }
    // The version text last read from a layout.
    QString StoredVersion() const { return FVersion; }
    quint16 CellMargin() const { return FCellMargin; }
    void SetCellMargin(quint16 Value) { FCellMargin = Value == 0 ? 2 : Value; }
    qint16 Space() const { return FSpace; }
    void SetSpace(qint16 Value) { FSpace = Value == 0 ? 2 : Value; }
    bool CellAutoShowHint() const { return FCellAutoShowHint; }
    void SetCellAutoShowHint(bool Value) { FCellAutoShowHint = Value; }
    bool MouseDownEnterEditorMode() const { return FMouseDownEnterEditorMode; }
    void SetMouseDownEnterEditorMode(bool Value) { FMouseDownEnterEditorMode = Value; }
    quint32 DefaultDropDownRows() const { return FDefaultDropDownRows; }
    void SetDefaultDropDownRows(quint32 Value) { FDefaultDropDownRows = Value; }
    TZqGridImeSrc ImeSrc() const { return FImeSrc; }
    void SetImeSrc(TZqGridImeSrc Value) { FImeSrc = Value; }
    TZqImeName ImeName() const { return FImeName; }
    void SetImeName(const TZqImeName& Value) { FImeName = Value; }
    TZqImeMode GridImeMode() const { return FGridImeMode; }
    TZqgIndentOptions IndentOptions() const { return FIndentOptions; }
    void SetIndentOptions(TZqgIndentOptions Value);
    TGridViewState GridViewState() const { return FGridViewState; }
    void SetGridViewState(TGridViewState Value);
    int DrawExpandCellCol() const { return FDrawExpandCellCol; }
    void SetDrawExpandCellCol(int Value);
    QColor IndentLineColor() const { return FIndentLineColor; }
    void SetIndentLineColor(const QColor& Value) { FIndentLineColor = Value; }
    QColor IndentBGColor() const { return FIndentBGColor; }
    void SetIndentBGColor(const QColor& Value) { FIndentBGColor = Value; }
    int IndentBoxLength() const { return FIndentBoxLength; }
    void SetIndentBoxLength(int Value) { FIndentBoxLength = Value; }
    int IndentBoxMargin() const { return FIndentBoxMargin; }
    void SetIndentBoxMargin(int Value) { FIndentBoxMargin = Value; }
    int RootObjectLayer() const { return FRootObjectLayer; }
    void SetRootObjectLayer(int Value) { FRootObjectLayer = Value; }
    TEditorCursorState InplaceEditorCursor() const { return FInplaceEditorCursor; }
    void SetInplaceEditorCursor(TEditorCursorState Value) { FInplaceEditorCursor = Value; }
    int TitleRows() const { return FTitleRows; }
    void SetTitleRows(int Value);
    IZephraDataProvider* DataProvider() const { return FProvider; }
    void SetDataProvider(IZephraDataProvider* Value) { FProvider = Value; }
    // The editor of the grid (created when first shown).
    TZephraGridInplaceEdit* GetInplaceEditor() const;

    // --- rows and columns --------------------------------------------------------------------
    int RawToProviderRow(int ARow) const override { return ARow - FTitleRows; }
    int ProviderToRawRow(int ARow) const { return ARow + FTitleRows; }
    int RawToDataColumn(int ACol) const { return ACol; }
    int DataToRawColumn(int ACol) const { return ACol; }
    int Col() const override { return TZephraBaseGrid::Col(); }
    int Row() const override { return TZephraBaseGrid::Row(); }

    // --- layout ----------------------------------------------------------------------------------
    void BeginUpdate() { ++FUpdateLock; }
    void EndUpdate();
    void BeginLayout();
    void EndLayout();
    bool AcquireLayoutLock();
    virtual void LayoutChanged();
    virtual void ApplyColumnLayout();

    // --- layout as component text (unZephraGridLayout.cpp) -----------------------------------------
    // The text of the grid's layout; empty when it cannot be written.
    virtual QString GridDataToString() const;
    // 0 applied, -1 a bad text (nothing changed), -2 the layout of another class.
    int StringToGridData(const QString& S);
    // The text in code page 936 without byte-order mark; 0, or -1 (no file for an empty text).
    int SaveGridDataToFile(const QString& FileName) const;
    // StringToGridData of the file's text; a file that cannot be opened raises EFOpenError.
    int LoadGridDataFromFile(const QString& FileName);
    // -1 no object line, -2 another class; a layout of another grid's name is renamed to ours.
    int CheckGridDataHeader(QString& S) const;

    // --- cell queries (grid coordinates) ---------------------------------------------------------
    virtual QString GetTitleText(int ACol, int ARow) const;
    virtual QString GetCellText(int ACol, int ARow) const;
    virtual int GetGridRowLayer(int ARow) const;
    virtual bool GetGridRowSelected(int ARow) const;
    virtual int GetGridRowExpanded(int ARow) const;
    TEditorCursorState GetInplaceEditorCursor(int ACol, int ARow) const;
    virtual TZephraButtonStyle GetCellButtonStyle(int ACol, int ARow) const;
    virtual void GetCellUserIme(int ACol, int ARow, TZqImeMode& NewImeMode, TZqImeName& NewImeName) const;
    // The font, its colour and the background of a cell; starts from what the painter holds.
    virtual void GetCellParams(int ACol, int ARow, QFont& AFont, QColor& AFontColor, QColor& Background) const;
    virtual bool GetCellIsReadOnly(int ACol, int ARow) const;
    bool GetCellCanEdit(int ACol, int ARow) const override;
    QString GetEditText(int ACol, int ARow) const override;
    void SetEditText(int ACol, int ARow, const QString& Value) override;
    QString GetEditMask(int ACol, int ARow) const override;
    bool CanEditAcceptKey(QChar Key) const override;
    bool CanGridAcceptKey(int Key, Qt::KeyboardModifiers Shift) const override;
    virtual void EditButtonClick();
    virtual void FindNextEditableCell(int ACol, int ARow, int& NextCol, int& NextRow) const;
    virtual void DoChange();
    void SelectNextCell();

    // --- tree geometry -----------------------------------------------------------------------------
    int GetIndentWidth() const { return 2 * FIndentBoxMargin + FIndentBoxLength; }
    int IndentLeft(int X, int Layer) const;
    bool CanDrawExpandCell(int ACol, int ARow) const;
    // 0 with the box of the row's cell in ABox, -1 when the cell has none.
    int GetExpandBoxRect(int ACol, int ARow, QRect& ABox) const;
    // Opens or closes a tree row through its row object, as a click in its box does.
    void ToggleExpanded(int ARow);

    // --- IZephraComponentView ---------------------------------------------------------------------
    int SetProvider(IZephraDataProvider* ItfDataProv) override;
    IZephraDataProvider* GetProvider() const override { return FProvider; }
    void RefreshData() override;
    void RefreshView() override;

    // --- base-grid operations --------------------------------------------------------------------
    int GetRowCount() const override;
    int GetRowHeights(int Index) const override;
    void SetFixedCols(int Value) override;
    void MoveColRow(int ACol, int ARow, bool AMoveAnchor, bool AShow) override;
    void UpdateEdit() override;
    bool CanEditShow() const override;
    std::unique_ptr<TZephraInplaceEdit> CreateEditor() override;
    bool SelectCell(int ACol, int ARow) const override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void ColWidthsChanged() override;
    void KeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void KeyPress(QChar& Key) override;
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y, bool ADouble = false) override;
    void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;
    // Opens or closes the input method of the editor by the cell's setting.
    void ApplyCellIme(int ACol, int ARow);

    // --- events (ACol, ARow grid coordinates; FieldName empty without a column) -------------------
    std::function<void(TZephraGrid* Sender, int ACol, int ARow, const QRect& Rect, TGridDrawState State)> OnDrawCell;
    std::function<void(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, QString& Text)> OnDrawTitleText;
    std::function<void(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, QString& Text)> OnDrawCellText;
    std::function<void(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, QString& Value)> OnGetEditText;
    std::function<void(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, QString& Value)> OnSetEditText;
    std::function<void(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, TEditorCursorState& ACursorState)>
        OnGetInplaceEditorCursor;
    std::function<void(TZephraGrid* Sender)> OnChange;
    std::function<void(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, const QString& OldValue,
                       QString& NewValue, bool& CanChange)>
        OnBeforeChanged;
    std::function<void(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, const QString& OldValue,
                       const QString& NewValue)>
        OnAfterChanged;
    std::function<void(TZephraGrid* Sender, int ACurCol, int ACurRow, int& ANextCol, int& ANextRow)> OnSelectNextCell;
    std::function<void(TZephraGrid* Sender, int ACol, int ARow, bool& CanSelect)> OnSelectCell;
    std::function<void(TZephraGrid* Sender, int AOldCol, int AOldRow, int ANewCol, int ANewRow)> OnAfterSelectCell;
    std::function<void(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, QStringList& APickList,
                       quint32& ADropDownRow)>
        OnPickListGetOption;
    std::function<void(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, TZephraButtonStyle& NewButtonStyle)>
        OnGetCellButtonStyle;
    std::function<void(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, TZqImeMode& NewImeMode,
                       TZqImeName& NewImeName)>
        OnGetCellUserIme;
    std::function<void(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, QFont& AFont, QColor& AFontColor,
                       QColor& Background)>
        OnGetCellParams;
    std::function<void(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, bool& NewReadOnly)> OnGetCellIsReadOnly;
    std::function<void(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, bool& NewCanEdit)> OnGetCellCanEdit;
    std::function<void(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, QString& NewEditMask)> OnGetCellEditMask;
    std::function<void(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, QString& Value, bool& SetDataChanged)>
        OnEditButtonClick;
    std::function<void(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, QChar Key, bool& CanAccept)>
        OnGetCanEditAcceptKey;
    std::function<void(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName, int Key, Qt::KeyboardModifiers Shift,
                       bool& CanAccept)>
        OnGetCanGridAcceptKey;
    std::function<void(TZephraGrid* Sender, int ARow, int& ALayer)> OnGetGridRowLayer;
    std::function<void(TZephraGrid* Sender, int ARow, bool& ASelected)> OnGetGridRowSelected;
    std::function<void(TZephraGrid* Sender, int ARow, int& AExpanded)> OnGetGridRowExpanded;
    std::function<void(TZephraGrid* Sender, int ARow, int& ARowHeight)> OnGetRowHeights;
    std::function<void(TZephraGrid* Sender, int ACol, int ARow, bool& CanDrawExpandBox)> OnCanDrawExpandCell;

protected:
    void DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState) override;
    // 0 with the indentation's rectangle in AIndentRect; -1 (nothing painted) for a cell without
    // the tree part.
    int DrawExpandCell(QPainter& ACanvas, int ACol, int ARow, QRect& AIndentRect);
    void focusInEvent(QFocusEvent* AEvent) override;

private:
    void InternalLayout();
    QString FieldNameOf(int ACol) const;
    void HideEditorIfEditing();

    QString FVersion;
    quint16 FCellMargin = 2;
    qint16 FSpace = 2;
    bool FCellAutoShowHint = true;
    bool FMouseDownEnterEditorMode = false;
    quint32 FDefaultDropDownRows = 5;
    TZqGridImeSrc FImeSrc = zqCurrentIme;
    TZqgIndentOptions FIndentOptions = tgiShowVerLine;
    TGridViewState FGridViewState = gvNormal;
    int FDrawExpandCellCol = 0;
    QColor FIndentLineColor;
    QColor FIndentBGColor;
    int FIndentBoxLength = 8;
    int FIndentBoxMargin = 3;
    int FRootObjectLayer = 0;
    TEditorCursorState FInplaceEditorCursor = ecNone;
    int FTitleRows = 1;
    quint8 FLayoutLock = 0;
    quint8 FUpdateLock = 0;
    std::unique_ptr<TZephraGridColumns> FColumns;
    std::vector<TZephraColumn*> FVisibleColumns;
    TZqImeName FImeName;
    TZqImeMode FGridImeMode = zqimDontCare;
    IZephraDataProvider* FProvider = nullptr;
    // The last answer of SelectCell.
    mutable bool FCellSelected = false;
};

class TZephraDataProvider;
class TBaseDataView;
// Links a view, a provider and a grid both ways (as a form does when it is made), and unlinks
// them (before the form frees the view and the provider).
void LinkGridToView(TZephraGrid* AGrid, TZephraDataProvider* AProvider, TBaseDataView* AView);
void UnlinkGridFromView(TZephraGrid* AGrid, TZephraDataProvider* AProvider, TBaseDataView* AView);

// One column a form gives its grid: the provider's field (Latin-1), its title (UTF-8), its width.
struct TGridColumnDef {
    const char* Field;
    const char* Title;
    int Width;
};
// Adds each column to the grid and its field to the provider, in order.
void AddGridColumns(TZephraGrid* AGrid, TZephraDataProvider* AProvider, std::initializer_list<TGridColumnDef> AColumns);
// The grid's column of that field (letter case ignored); none when none.
TZephraColumn* FindGridColumn(const TZephraGrid* AGrid, const QString& AField);
