#pragma once
// The legend read off a drawing ("设置参照构件类"): its rows in a grid with a picture of each
// row's symbol, the columns' meanings, the replacement of a row's symbol by a block picked on the
// drawing and a second reading with a shortest ruled line the user sets. Not modal; the program
// has one, made with the drawing view.
#include "BusiModel/foundation/unShiftState.h"
#include "Drawing/view/fmLibrarySetLink.h"
#include "Drawing/view/fmPickCADTableDialog.h"
#include <QPointer>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidgetItem;
class QTimer;
class QMenu;
class QPushButton;
class QToolButton;
class TCaBaseImage;
class TCaCADMainEquipmentMsg;
class TCaComponentSet;
class TCaSysComponentSet;
class TCaTxt2Expr;
class TfrmCompSetProperties;
class TfrmSelCompSetView;
class TCaProject;
class TfrmImage;
class TfrmPickLineGranularitySet;
class TsgDXFEntity;
class TObject;

class TfrmPickCADMainEquipmentMsg : public TCaPickTableDialog {
    Q_OBJECT
public:
    explicit TfrmPickCADMainEquipmentMsg(QWidget* AParent = nullptr);
    ~TfrmPickCADMainEquipmentMsg() override;
    // The program's one dialog while it lives.
    static TfrmPickCADMainEquipmentMsg* Instance();
    // Stores the drawing view (a setter, by its name in the program).
    void GetImageForm(TfrmImage* imgForm) { FImageForm = imgForm; }
    bool InitData(TCaCADMainEquipmentMsg* APickMainEquipentMSGList, TCaProject* AProject, TObject* ASelItem,
                  TCaBaseImage* ABaseImage, bool IsShowCustom, double iX, double iY, double jX, double jY,
                  TShiftState Shift);
    void RefreshGrid();
    // The given block becomes the only one of the current data row, and its picture the row's.
    void ReplaceInsert(TsgDXFEntity* AEntity);
    // Empties and hides (the line length dialog too).
    void Clear();
    // The data row the grid stands on; -1 on the role row.
    int CurrentDataRow() const;
    TfrmPickLineGranularitySet* LineGranularityForm() const;
    // Reads the table again with the line length dialog's length (its close handler).
    void ReIdentifyClosed();

    QPushButton* btnExport = nullptr;
    QPushButton* btnAutoRelation = nullptr;
    QPushButton* btnCopyRow = nullptr;
    QCheckBox* chkAutoName = nullptr;
    TfrmCompSetProperties* frmTempCompSetProperties = nullptr;
    TfrmSelCompSetView* frmSelCompSetView = nullptr;
    QPushButton* btnReIdentify = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnApply = nullptr;
    QMenu* PopupMenu = nullptr;

    double FBPFirstX = 0, FBPFirstY = 0, FBPSecondX = 0, FBPSecondY = 0;
    TShiftState FShift = 0;
    int FLastRow = -1;

    // --- Rows linked to library sets, and the project sets made of them ----------------------
    // The work row of a data row (its link, cells and composed set); none outside the table.
    TCaWorkRow* Row(int ADataRow) const { return FTable.DataRow(ADataRow); }
    // Linked: IsRelation, a SubClass and a library set. Linking composes the row's set, so a
    // linked row's set is its composed one; an unlinked row's stays empty.
    bool RowLinked(int ADataRow) const;
    // The library set the row is linked to; none when it is not linked.
    TCaSysComponentSet* RowLibrarySet(int ADataRow) const;
    // The set composed for a linked row; none for an unlinked one.
    TCaComponentSet* RowCompSet(int ADataRow) const;
    // The ticked rows (or the current data row) linked to the picked library set ("关联").
    void btnApplyClick();
    // Every row whose mapped name is a system-library set of the picker's speciality.
    void actRelationCompSetExecute();
    // Checks the rows and adds one project set a linked row; closes when done.
    void btnOKClick();
    // "删除列": the selected columns, with the names or models their roles gave the rows' sets.
    void DeleteColumns();
    // "复制单元格" and "粘贴单元格": a cell's text between "Prop" columns, pasted without checks.
    void CopyCell();
    void PasteCell();
    bool CanCopyCell() const;
    bool CanPasteCell() const;
    // The library set last picked (the picker's selection first).
    TCaSysComponentSet* PickedLibrarySet();
    TCaSysComponentSet* FNewCaSysComponentSet = nullptr;
    // --- The picker's link icons and sets dragged onto the grid --------------------------------
    // The link icon at the end of a picker list entry, in the list's viewport.
    QRect LinkIconRect(const QListWidgetItem* AItem) const;
    // The hint "关联" shown while the mouse rests on a link icon.
    QLabel* FHintWindow = nullptr;
    // A drag from the picker's list over a data row's "SubClass" cell (grid viewport position).
    bool AcceptsSetDrag(const QObject* ASource, const QPoint& APos) const;
    // The picked set dropped at the position links the one row there.
    void DropLibrarySet(const QPoint& APos);
    // False while a set is dragged over the grid: moving over cells leaves the picker alone.
    bool FIsCanSelectCell = true;

protected:
    bool RoleChanging(int AWorkCol, const QString& ARole) override;
    bool DataEdited(int ADataRow, int AWorkCol, const QString& AText) override;
    void FillLeadingCell(int ADataRow, int ALeadingCol) override;
    // "导出到excel": the grid into a workbook named after the project's main-equipment table.
    void ExportToExcel();
    // The start cell's text into every cell down (or up) to the end row, unless Ctrl alone.
    void DragFilled(int AStartRow, int AEndRow, int AWorkCol, Qt::KeyboardModifiers AKeys) override;
    // The parameter frame and the picker follow the ticked rows.
    void AfterLeftRelease() override;
    void closeEvent(QCloseEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void InstallPickerLinks();
    // The list's mouse: the hint over a link icon, a release there links the ticked rows.
    bool PickerListEvent(QEvent* AEvent);
    TCaPickerLinkHint* FLinkHint = nullptr;
    void FillTable();
    void Regrid();
    // A legend cell as the table holds it: the height rules applied, then a number when the text
    // evaluates to one.
    QString CellValue(const QString& AText);
    void PictureClick(int ADataRow);
    void ReIdentifyClick();
    void DeleteRows();
    void CopyRow();
    TCaCADMainEquipmentMsg* FMsg = nullptr;
    TCaProject* FDataObj = nullptr;
    TCaBaseImage* FBaseImage = nullptr;
    TfrmImage* FImageForm = nullptr;
    QPointer<TfrmPickLineGranularitySet> FLineGranularity;

    // Positions of the name, model and height columns (-1 when missing); false after the message
    // when a role is missing or doubled (no message and no failure for AQuiet).
    bool CheckRoles(int& AName, int& AModel, int& AHeight, bool AQuiet = false) const;
    void LinkRow(int ADataRow, TCaSysComponentSet* ALibrary);
    void ComposeRowSet(int ADataRow);
    static void ApplyHeight(TCaComponentSet& ASet, const QString& AHeight);
    // Every linked row's set takes the row's cells again (after a role changed).
    void UpdateLinkedRows();
    void ShowRowSet(int ADataRow);
    // The library set located and selected in the picker (its node, then its list entry).
    void ShowLibrarySet(TCaSysComponentSet* ASet);
    void ShowRowLinks();
    // --- The parameter frame and automatic naming ---------------------------------------------
    // Ticking chkAutoName: the frame's set named by the rule, the current row following it.
    void chkAutoNameClick();
    void ReleaseAutoNameHook();
    // While naming is on: the current row's set named again after its cells changed.
    void NamingPass(int ADataRow);
    // The frame's parameters, name and model into the current linked row and its cells.
    void TakeFrameIntoRow();
    // A name typed into the frame: false after the message when it is empty or taken.
    bool FrameNameAccepted(const QString& AName) const;
    TCaAutoNameHook FAutoNameHook;
    struct TMyCopyData {
        QString Text;
        QString FieldName;
    };
    std::unique_ptr<TMyCopyData> CopyData;

    std::unique_ptr<TCaTxt2Expr> FTxt2Expr;
};
