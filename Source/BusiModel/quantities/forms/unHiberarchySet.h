#pragma once
// "层次设置": the user picks the levels of a new subtotal hierarchy and orders them, top level
// first.
#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

class TfrmHiberarchySet : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHiberarchySet(QWidget* AParent = nullptr);

    // The offered levels in order, the levels that must be chosen, and whether adding keeps
    // the component level last.
    void DoInit(const QStringList& ANeedAry, const QStringList& ASelNeedAry, bool WithoutComp);
    // The chosen levels after "确定", top level first.
    const QStringList& ResultList() const { return FResultList; }

    void AcAddSeclect();
    void AcAddAll();
    void AcDelete();
    void AcClear();
    void AcUp();
    void AcDown();
    // Closes with the OK result when the choice is complete; otherwise tells the user why and
    // stays open.
    void AcOK();

    QListWidget* lsbSrc;
    QListWidget* lsbDest;
    QPushButton* btnAdd;
    QPushButton* btnAddAll;
    QPushButton* btnUp;
    QPushButton* btnDown;
    QPushButton* btnClear;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    QStringList DestItems() const;
    void MoveCompLast();

    QStringList FNeedAry;
    QStringList FSelNeedAry;
    bool FSortWithOutComp = false;
    QStringList FResultList;
};
