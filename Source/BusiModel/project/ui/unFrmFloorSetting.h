#pragma once
// The floor-setting frame: the project's floors in a grid, edited in place with a backup that
// can be put back, floor-information files, the two site elevations, and the panel that
// relates blueprint pages to floors.
#include "BusiModel/component_sets/ui/unPrjSetting.h"
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class TCaBluePrint;
class TCaBluePrintList;
class TCaCustomHint;
class TCaFloor;
class TCaFloorList;
class TCaProject;

class TfrmFloorSetting : public QWidget, public ICaFloorSettingFrame {
    Q_OBJECT
public:
    // The grid's columns, in order.
    enum TFloorColumn : int {
        fcIndex, fcFloor, fcFloorName, fcHeight, fcFloorType, fcBotElevation, fcNum, fcBluePrintNameStr, fcRemark, fcCount
    };

    explicit TfrmFloorSetting(QWidget* AParent = nullptr);
    ~TfrmFloorSetting() override;

    bool InitFrame() override;
    void FreeFrame() override;
    bool InitFrameData(TObject* APrj) override;
    bool ApplySetting() override;
    void RestoreFloorInfo() override;
    bool GetHaveModify() const override { return FHaveModify; }
    bool DataRefresh(bool ARecompute);

    TCaFloorList* CaFloorList() const { return FFloorList; }
    static QString FieldOfColumn(int ACol);
    // Rows from 1; the floor of a row (none outside).
    TCaFloor* RowFloor(int ARow) const;
    int RowOfFloor(const TCaFloor* AFloor) const;
    int CurrentRow() const;
    int CurrentCol() const;
    void SetCurrentCell(int ARow, int ACol);
    TCaFloor* CurrentFloor() const { return RowFloor(CurrentRow()); }
    QString CellText(int ARow, int ACol) const;
    bool CellEditable(int ARow, int ACol) const;
    // Stores a value typed into a cell; false (having said why) when it is refused.
    bool SetCellValue(TCaFloor* AFloor, const QString& AField, const QString& AValue);

    // The floor actions.
    void AddNewFloor();
    void InsertNewFloor();
    void AcDelFloorExecute();
    void actImportFloorInfoExecute();
    void actExportFloorInfoExecute();

    // The blueprint panel.
    void RefreshBluePrintList();
    void ShowAllBluePrints();
    void ShowUnrelatedBluePrints();
    bool RelateBluePrints(const QStringList& ANames, TCaFloor* AFloor);
    void DetachBluePrints(const QStringList& ANames, TCaFloor* AFloor);
    void actSetBluePrintExecute();
    void CancelBluePrintRelation();
    // A page name dropped on a grid cell (rows from 1); false when the drop is not accepted.
    bool CanDropAt(int ARow, int ACol) const;
    void DropBluePrint(const QString& AName);
    void ShowBluePrintHint(const QPoint& APos);
    TCaCustomHint* CustomHint() const { return FCustomHint; }

    // File names asked of the user (empty: cancelled); modal dialogs; tests answer in their place.
    std::function<QString(const QString& ATitle)> OnOpenFileName;
    std::function<QString(const QString& AProposal)> OnSaveFileName;
    std::function<int(QDialog& ADialog)> OnShowModal;

    QTableWidget* zqgFloors = nullptr;
    QLineEdit* edt1;
    QLineEdit* edt2;
    QAction* AcAddFloor;
    QAction* AcInsFloor;
    QAction* AcDelFloor;
    QAction* AcOK;
    QAction* AcCancel;
    QPushButton* btnImportFloorInfo;
    QPushButton* btnExportFloorInfo;
    QListWidget* chklstBPrintLst = nullptr;
    QRadioButton* rbAll;
    QRadioButton* rbUnrelated;
    QPushButton* btnSetBluePrint;
    QPushButton* btnCancelRelation;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    // Stops and joins the background builds of the project's panels before the floors change.
    void StopProjectViews();
    void Rebind();
    void FillRow(int ARow);
    void ItemChanged(QTableWidgetItem* AItem);
    void AfterStored(TCaFloor* AFloor, const QString& AField);
    void Tell(const QString& AText);
    int Ask(const QString& AText);
    void SetModified() { FHaveModify = true; }
    void AppendFloor(qint32 ANumber);
    void AfterFloorAdded(TCaFloor* AFloor);
    void RestoreBluePrintFloors();
    void ElevationExit(QLineEdit* AEdit);
    bool CheckFloorsComplete();
    TCaBluePrintList* Pages() const;
    QStringList PageNamesOf(const TCaFloor* AFloor) const;
    void EndEdit();

    TCaProject* FProject = nullptr;
    TCaFloorList* FFloorList = nullptr;
    std::unique_ptr<TCaFloorList> FBackup;
    TCaCustomHint* FCustomHint = nullptr;
    int FHintIndex = -1;
    int FSelRow = -1;
    bool FHaveModify = false;
    bool FFilling = false;
    bool FCheckingEdit = false;
};

// Makes the floor dialog host this frame.
void InstallFloorSettingFrame();
