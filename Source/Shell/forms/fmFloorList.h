#pragma once
// "楼层列表": the floor a page is bound to, picked by its code from the project's floors.
#include <QDialog>

class QComboBox;
class QPushButton;
class TCaFloorList;

class TfrmFloorList : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFloorList(QWidget* AParent = nullptr);

    // The entries become the code of every floor, in list order.
    void InitFloorList(TCaFloorList* AFloorList);
    // The entry chosen with "确定"; empty when none was selected.
    QString FloorName() const { return FFloorName; }

    QComboBox* comboxFloorList = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

    void BtnOKClick();

private:
    QString FFloorName;
    TCaFloorList* FFloorList = nullptr;
};
