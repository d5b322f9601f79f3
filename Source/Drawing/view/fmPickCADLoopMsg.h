#pragma once
// The system-number table read off a drawing ("系统回路识别表"): its records in a grid, the
// meaning of each column picked in the role row. Modal; the drawing view makes one per reading.
#include "BusiModel/foundation/unShiftState.h"
#include "Drawing/view/fmPickCADTableDialog.h"

class QPushButton;
class QToolButton;
class TCaCADMainEquipmentMsg;
class TCaImageMediator;
class TCaProject;
class TfrmImage;

class TfrmPickCADLoopMsg : public TCaPickTableDialog {
    Q_OBJECT
public:
    explicit TfrmPickCADLoopMsg(QWidget* AParent = nullptr);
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

private:
    TCaProject* FDataObj = nullptr;
    TCaImageMediator* FCaImageMediator = nullptr;
    TfrmImage* FImageForm = nullptr;
};
