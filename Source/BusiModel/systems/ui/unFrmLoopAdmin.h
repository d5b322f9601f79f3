#pragma once
// "系统编号管理": the system-number trees of every speciality in one modeless window, with
// adding, renaming, deleting, moving, copying and pasting, grid editing, cell copy and paste,
// drag fill, search, notes in names and filling from texts picked in the drawing.
#include "BusiModel/foundation/unBaseDataView.h"
#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TCaLoop;
class TCaLoopList;
class TCaProject;
class TfrmLoop;
struct IImageForm;

// The cell clipboard: the copied text, its column's field and, for the main pipeline, the row.
struct TMyCopyData {
    QString Text;
    TCaLoop* Obj = nullptr;
    QString FieldName;
};

class TfrmLoopAdmin : public QDialog, public ICaFrmObserver {
    Q_OBJECT
public:
    // The grid's columns, in order.
    enum TAdminColumn : int { colSno, colCode, colMainMaterial, colHorLayType, colVerLayType, colNotes, colCount };

    explicit TfrmLoopAdmin(QWidget* AParent = nullptr);
    ~TfrmLoopAdmin() override;

    void InitData(TObject* APrj, const QString& ACurSpec);
    void SetImageForm(IImageForm* AForm) { FImageForm = AForm; }
    void SetLoopForm(TfrmLoop* AForm) { FLoopFrm = AForm; }
    // Fills the current column from texts picked in the drawing.
    void SetData(const QStringList& Data);
    void Clear();
    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }
    void DoAfterLoopChanged() { reQuery = true; }
    static void collapseAll(TCaLoop* ALoop, bool ExpType);

    // The naming rules of "增加" and "粘贴".
    static QString NextLoopName(TObject* AContainer, const QString& AName);
    static QString PasteLoopName(TObject* AContainer, const QString& AName);
    static QString FieldOfColumn(int ACol);

    // The grid: rows from 1, the system number of a row (none outside), the current cell.
    int RowCount() const { return int(FRows.size()) + 1; }
    TCaLoop* RowLoop(int ARow) const;
    int RowOfLoop(const TCaLoop* ALoop) const;
    int CurrentRow() const;
    int CurrentCol() const;
    void SetCurrentCell(int ARow, int ACol);
    TCaLoop* CurrentLoop() const { return RowLoop(CurrentRow()); }
    QString CellText(int ARow, int ACol) const;
    // Stores a value typed into a cell; false (having said why) when it is refused.
    bool SetCellValue(TCaLoop* ALoop, const QString& AField, const QString& AValue);
    // Drag fill from the start row to the end row in the current column.
    void DragFill(int AStartRow, int AEndRow, bool ACtrl = false);
    bool IsDragHighlighted(int ARow) const;

    QString CurSpec() const { return FSpec; }
    TCaLoopList* LoopList() const { return FLoopList; }
    TCaLoop* PasteLoop() const { return FPasteLoop.get(); }
    void SelectSpec(const QString& ASpec, bool AReselect);

    // Shows a modal dialog and answers its result; tests answer in its place.
    std::function<int(QDialog& ADialog)> OnShowModal;
    std::function<void(QObject* Sender, const QString& ACurSpec)> OnAfterCurSpecChanged;

    void actAcNewLoopExecute();
    void actAcNewChildLoopExecute();
    void actAcDeleteExecute();
    void actAcPropertiesExecute();
    void actMoveUpExecute();
    void actMoveDownExecute();
    void actMoveLeftExecute();
    void actMoveRightExecute();
    void actCopyExecute();
    void actPasteExecute();
    void actSubPasteExecute();
    // Binds the main pipeline of the current row: edits a copy of its set, or chooses one.
    void actBindMaterialExecute();
    void actCellCopyExecute();
    void actCellPasteExecute();
    void actExpandAllExecute();
    void actCollapseAllExecute();
    void actQueryLoopExecute();
    void chkAddNotesClick();
    void UpdateActions();

    QListWidget* lstBoxSpecList;
    QTreeWidget* zqgLoop;
    QToolBar* LoopToolbar;
    QLineEdit* queryLoopText;
    QCheckBox* chkAddNotes;
    QAction* actAcNewLoop;
    QAction* actAcNewChildLoop;
    QAction* actAcDelete;
    QAction* actAcProperties;
    QAction* actMoveUp;
    QAction* actMoveDown;
    QAction* actMoveLeft;
    QAction* actMoveRight;
    QAction* actCopy;
    QAction* actPaste;
    QAction* actSubPaste;
    QAction* actBindMaterial;
    QAction* actCellCopy;
    QAction* actCellPaste;
    QAction* actExpandAll;
    QAction* actCollapseAll;
    QAction* actQueryLoop;
    QAction* actClose;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void CreateActions();
    void EndEdit();
    void Rebind(TCaLoop* ASel = nullptr);
    void FillItem(QTreeWidgetItem* AItem, TCaLoop* ALoop);
    void RefreshTexts();
    void ItemChanged(QTreeWidgetItem* AItem, int ACol);
    void Notify();
    QString Word() const;
    void Tell(const QString& AText);
    void Warn(const QString& AText);
    int Ask(const QString& AText);
    bool RunModal(QDialog& ADialog);
    TObject* ContainerOf(TCaLoop* ALoop) const;
    TCaLoop* AskNewLoop(TObject* AContainer, const QString& ACaption, const QString& ADefault, const QString& APath,
                        const QString& AHint);
    void MoveWithin(int ADelta);
    void MoveLevel(bool AUp);
    void AfterMove();
    TCaLoop* NewPasted(TObject* AContainer);
    void ShowMatch(TCaLoop* AMatch);
    void PaintDrag();
    void SpecChanged(bool AReselect);

    TCaProject* FProject = nullptr;
    TCaLoopList* FLoopList = nullptr;
    QString FSpec;
    TfrmLoop* FLoopFrm = nullptr;
    IImageForm* FImageForm = nullptr;
    std::unique_ptr<TCaLoop> FPasteLoop;
    std::unique_ptr<TMyCopyData> CopyData;
    QString CompName;
    bool reQuery = true;
    std::vector<TCaLoop*> queryRequest;
    int showIndex = -1;
    std::vector<TCaLoop*> FRows;
    std::vector<QTreeWidgetItem*> FItems;
    int FStartRow = 0;
    int FStartCol = 0;
    int FEndRow = 0;
    bool FMoveSelected = false;
    bool FDragOn = false;
    bool FNeedRefresh = false;
    bool FFilling = false;
};
