#pragma once
// The system-number table read off a drawing ("系统回路识别表"): its records in a grid, the
// meaning of each column picked in the role row. Modal; the drawing view makes one per reading.
#include "BusiModel/foundation/unShiftState.h"
#include "Drawing/view/fmPickCADTableDialog.h"
#include <memory>
#include <vector>

class QMenu;
class QPushButton;
class QToolButton;
class TCaCADMainEquipmentMsg;
class TCaComponentSet;
class TCaLoop;
class TObject;
class TCaImageMediator;
class TCaProject;
class TfrmImage;

class TfrmPickCADLoopMsg : public TCaPickTableDialog {
    Q_OBJECT
public:
    explicit TfrmPickCADLoopMsg(QWidget* AParent = nullptr);
    ~TfrmPickCADLoopMsg() override;
    // Stores the drawing view.
    void GetImageForm(TfrmImage* imgForm) { FImageForm = imgForm; }
    // The table from the result, which is emptied; the project is the controller's.
    bool InitData(TCaCADMainEquipmentMsg* APickLoopMSGList, TCaImageMediator* AMediator, int iX, int iY,
                  TShiftState Shift);
    TCaProject* DataObj() const { return FDataObj; }
    // Ticks the rows whose loop name is empty (every row without a name column).
    void SelectEmptyNameRows();

    QToolButton* btnRelationCompSet = nullptr;
    QToolButton* btnNewCols = nullptr;
    QToolButton* btnEmptyNameRow = nullptr;
    QToolButton* btnDelRowCols = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // --- Main lines of the rows and the loops OK makes -----------------------------------------
    TCaComponentSet* RelatedCompSet(int ADataRow) const;
    // The row's main line (none removes it).
    void SetRelatedCompSet(int ADataRow, std::unique_ptr<TCaComponentSet> ASet);
    // The ellipsis of a row's main line: the set's parameters, or the choice of a line set.
    void EditRelatedCompSet(int ADataRow);
    // "自动关联构件类": every row's main line from the text of its main-line column.
    void actRelationCompSet();
    // Checks the rows and makes one loop a row; closes with Accepted when done.
    void btnOKClick();
    // The laying codes (name "=" description) of the two option lists.
    QStringList HorSlst, VerSlst;
    // The entries "CODE(description)" of a global option as "CODE=(description)".
    static QStringList LayCodeList(const QString& AOption);
    // --- Rows, columns and cells ---------------------------------------------------------------
    void actDeleteRow();
    void ActDelCols();
    void actNewCols();
    void actMergerCols();
    void actSplitCols();
    void actCopyCell();
    void actPasteCell();
    // What the combined delete button offers now: "删除列", "删除行" or neither.
    void UpdateDeleteButton();
    QMenu* PopupMenu = nullptr;
    // Closing otherwise than by OK asks first; the rows' main lines go with it.
    void reject() override;
    // Laying codes that are never line models.
    QStringList LayTypeSet;

    // --- Laying cells ---------------------------------------------------------------------------
    // A data cell as shown: in a laying column a listed code followed by its description.
    QString ShownText(int ADataRow, int AWorkCol) const;
    // HorSlst or VerSlst for a laying column; none for another.
    const QStringList* LayList(int AWorkCol) const;
    // The entries of a laying column's drop-down, "CODE(description)".
    QStringList LayEntries(int AWorkCol) const;

protected:
    bool RoleChanging(int AWorkCol, const QString& ARole) override;
    // A laying cell keeps only the code of a text chosen or typed.
    bool DataEdited(int ADataRow, int AWorkCol, const QString& AText) override;
    // The start cell's text down to the end row; with Ctrl its trailing number counted up.
    void DragFilled(int AStartRow, int AEndRow, int AWorkCol, Qt::KeyboardModifiers AKeys) override;

private:
    void InstallLayCells();
    // The name, horizontal, vertical and notes columns (-1 when missing); false after the message.
    bool CheckRoles(int& AName, int& AHor, int& AVer, int& ANotes) const;
    // Whether two rows' names collide, with the notes when the list shows them.
    bool SameLoopName(const QString& AName, const QString& ANotes, const QString& AOtherName,
                      const QString& AOtherNotes) const;
    // Where the loops go: a loop, or the project's current loop list.
    TObject* TargetContainer() const;
    bool CollidesWithExistingLoop(const QString& AName, const QString& ANotes) const;
    // A laying cell of a row with a main line: upper case, else the default code.
    void NormaliseLayCell(int ADataRow, int AWorkCol, bool AHorizontal);
    void ShowRelated(int ADataRow);
    void MarkRows(const QList<int>& ARows);
    TCaComponentSet* TakeOverRelatedSet(std::unique_ptr<TCaComponentSet> ASet);
    void Regrid();
    // The work column the grid stands on; -1 elsewhere.
    int CurrentWorkCol() const;
    bool IsLayCol(int AWorkCol) const;
    bool CanDeleteRows() const;
    bool CanDeleteCols() const;
    QList<int> RowsToDelete() const;
    struct TMyCopyData {
        QString Text;
        std::unique_ptr<TCaComponentSet> Obj;
        QString FieldName;
    };
    std::unique_ptr<TMyCopyData> CopyData;
    bool FShowingRelated = false;
    bool FAccepting = false;

    TCaProject* FDataObj = nullptr;
    TCaImageMediator* FCaImageMediator = nullptr;
    TfrmImage* FImageForm = nullptr;
};
