#pragma once
// "询问": the confirmation of a batch vertical-pipe operation with its two scopes, the devices
// it applies to and, where it matters, all like vertical pipes of a device or only one.
#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TfrmQueryWithOperMode : public QDialog {
    Q_OBJECT
public:
    explicit TfrmQueryWithOperMode(QWidget* AParent = nullptr);

    // Device scope: 0 current device, 1 ticked devices, 2 all devices; vertical-pipe scope: 0 all
    // like vertical pipes, 1 only one. Both are read back whatever the answer; 1 OK, 2 Cancel.
    static int ExecuteQuery(const QString& AMsg, const QString& ARemark, bool AHasTicked, bool AShowVertical,
                            int& AOperMode, int& ASubMode, QWidget* AParent = nullptr);

    int OperMode() const;
    int SubMode() const;

    QLabel* img1;
    QLabel* lblMsg;
    QGroupBox* RGOper;
    QWidget* pnlVertical;
    QGroupBox* RGVerticalPipe;
    QLabel* lblRemark;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    QButtonGroup* FOperGroup;
    QButtonGroup* FVerticalGroup;
};
