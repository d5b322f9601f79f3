#pragma once
// The hierarchy dialog "层次设置": which levels group the component trees, in which order.
// "专业" always stands above "构件大类", and "构件大类" above "构件小类"; "楼层" may stand anywhere.
#include <QDialog>
#include <QStringList>

class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

class TfrmSetHiberarchy : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSetHiberarchy(QWidget* AParent = nullptr);

    // Appends the given levels to the chosen ones.
    void InitData(const QStringList& HibList);
    // The chosen levels in priority order.
    QStringList GetHiberarchyList() const;

    void AcAddSeclectExecute();
    void AcAddAllExecute();
    void AcDeleteExecute();
    void AcUpExecute();
    void AcDownExecute();
    void AcClearExecute();
    void AcOKExecute();
    void AcCancelExecute();
    void AcRestoreExecute();

    QLabel* Label1;
    QListWidget* ListBox1;
    QLabel* Label2;
    QListWidget* ListBox2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QPushButton* btnRestore;
    QAction* AcAddSeclect;
    QAction* AcAddAll;
    QAction* AcDelete;
    QAction* AcUp;
    QAction* AcDown;
    QAction* AcClear;
    QAction* AcOK;
    QAction* AcCancel;
    QAction* AcRestore;

private:
    QStringList Chosen() const;
    int ChosenIndex(const QString& ALevel) const;
    // Whether the level at AUpper may stand directly above the one at ALower after a swap.
    static bool MayStandAbove(const QString& AUpper, const QString& ALower);
    void Swap(int AIndex, int AOther);
};
