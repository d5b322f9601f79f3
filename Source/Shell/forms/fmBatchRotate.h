#pragma once
// "批量旋转图纸": turns the pictures of many pages at once, in the order of the pages panel's
// rows, from the first page or from the current one; CAD drawings are left as they are. The
// project is saved afterwards.
#include <QDialog>
#include <QList>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TBaseDataView;
class TCaBluePrint;
class TCaBluePrintList;

class TfrmBatchRotate : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBatchRotate(QWidget* AParent = nullptr);

    // Takes the pages panel's view; false unless its data object is a page list.
    bool InitData(TBaseDataView* ABluePrintPageView);
    int Step() const { return FStep; }
    // The pages of the last run, in view order.
    const QList<TCaBluePrint*>& RotateItemList() const { return FRotateItemList; }

    // The main window's save of the project (0 saved, it says a failure itself); without one
    // the open document is saved and a failure said here.
    std::function<int()> OnSaveProject;

    QRadioButton* rbFromFirst = nullptr;
    QRadioButton* rbFromCurrent = nullptr;
    QRadioButton* rbLeft = nullptr;
    QRadioButton* rbRight = nullptr;
    QRadioButton* rb180 = nullptr;
    QLabel* lblPage = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* btnStart = nullptr;
    QPushButton* btnCancel = nullptr;

    void btnStartClick();

private:
    void Announce(const QString& AText);
    void RotatePage(TCaBluePrint* APage);
    bool SaveProject();

    TBaseDataView* FBluePrintPageView = nullptr;
    TCaBluePrintList* FBluePrintList = nullptr;
    QList<TCaBluePrint*> FRotateItemList;
    int FStep = 0;
};
