#pragma once
// "楼层关系": the project's pages on the left, the floor of the selected page on the right, with
// "添加楼层" and "删除楼层". A page has at most one floor; the page's floor-name list and the
// floor's list of page ID paths change together, at once. OK recalculates the project when a
// floor was added or removed; closing the window keeps the bindings and recalculates nothing.
#include <QDialog>

class QAction;
class QListWidget;
class QPushButton;
class TCaBluePrint;
class TCaBluePrintList;
class TCaFloorList;

class TfrmBluePrintFloor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBluePrintFloor(QWidget* AParent = nullptr);

    void InitBluePrintList(TCaBluePrintList* ABluePrintList);
    void InitFloorList(TCaFloorList* AFloorList);
    bool Modified() const { return FModified; }

    QListWidget* lstBoxBluePrintList = nullptr;
    QListWidget* lstBoxFloorList = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnAddFloor = nullptr;
    QPushButton* BtnRemoveFloor = nullptr;
    QAction* acAddFloor = nullptr;
    QAction* acDeleteFloor = nullptr;
    // "清空楼层": offered by no control.
    QAction* acClear = nullptr;

    void lstBoxBluePrintListClick();
    void acAddFloorExecute();
    void acDeleteFloorExecute();
    void acClearExecute();
    void BtnOKClick();
    void BtnCancelClick() { reject(); }

private:
    TCaBluePrint* SelectedPage() const;
    QStringList FloorEntries() const;

    TCaBluePrintList* FBluePrintList = nullptr;
    TCaFloorList* FFloorList = nullptr;
    bool FModified = false;
};
