#pragma once
// The legend read off a drawing ("设置参照构件类"): its rows in a grid with a picture of each
// row's symbol, the columns' meanings, the replacement of a row's symbol by a block picked on the
// drawing and a second reading with a shortest ruled line the user sets. Not modal; the program
// has one, made with the drawing view.
#include "BusiModel/foundation/unShiftState.h"
#include "Drawing/view/fmPickCADTableDialog.h"
#include <QPointer>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class TCaBaseImage;
class TCaCADMainEquipmentMsg;
class TCaProject;
class TfrmImage;
class TfrmPickLineGranularitySet;
class TsgDXFEntity;
class TObject;

class TfrmPickCADMainEquipmentMsg : public TCaPickTableDialog {
    Q_OBJECT
public:
    explicit TfrmPickCADMainEquipmentMsg(QWidget* AParent = nullptr);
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
    TfrmPickLineGranularitySet* LineGranularityForm() const { return FLineGranularity.data(); }
    // Reads the table again with the line length dialog's length (its close handler).
    void ReIdentifyClosed();

    QPushButton* btnExport = nullptr;
    QPushButton* btnAutoRelation = nullptr;
    QPushButton* btnCopyRow = nullptr;
    QCheckBox* chkAutoName = nullptr;
    QWidget* frmTempCompSetProperties = nullptr;
    QWidget* frmSelCompSetView = nullptr;
    QPushButton* btnReIdentify = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnApply = nullptr;
    QMenu* PopupMenu = nullptr;

    double FBPFirstX = 0, FBPFirstY = 0, FBPSecondX = 0, FBPSecondY = 0;
    TShiftState FShift = 0;
    int FLastRow = -1;

protected:
    bool RoleChanging(int AWorkCol, const QString& ARole) override;
    bool DataEdited(int ADataRow, int AWorkCol, const QString& AText) override;
    void FillLeadingCell(int ADataRow, int ALeadingCol) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void FillTable();
    void Regrid();
    void PictureClick(int ADataRow);
    void ReIdentifyClick();
    void DeleteRows();
    void CopyRow();
    TCaCADMainEquipmentMsg* FMsg = nullptr;
    TCaProject* FDataObj = nullptr;
    TCaBaseImage* FBaseImage = nullptr;
    TfrmImage* FImageForm = nullptr;
    QPointer<TfrmPickLineGranularitySet> FLineGranularity;
};
