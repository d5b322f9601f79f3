#pragma once
// "信息提示": asks the update-check library whether the server offers a newer version. Making
// the form runs the whole check; the caller reads NeedShow, shows the form modally when it is
// above 0 and frees it in every case.
#include "Shell/forms/unModalResultDialog.h"
#include <memory>

class QLabel;
class QPushButton;
class TCaDllHolder_Bulletin;

class TfrmUpgradeInf : public TModalResultDialog {
    Q_OBJECT
public:
    // The library of the default place, checked against the program's own version.
    explicit TfrmUpgradeInf(QWidget* AParent = nullptr);
    TfrmUpgradeInf(const QString& ADllPath, const QString& AVersion, QWidget* AParent = nullptr);
    ~TfrmUpgradeInf() override;

    // -1 no answer (library missing), 0 no newer version, 1 a newer version exists.
    qint32 NeedShow() const { return FNeedShow; }

    QLabel* lbl1;
    QPushButton* btnUpgrade;
    QPushButton* btnCancel;

private:
    void CheckVersion(const QString& AVersion);
    std::unique_ptr<TCaDllHolder_Bulletin> FCaDllHolder_Bulletin;
    qint32 FNeedShow = -1;
};

// The main window's "在线升级": the notice when there is a newer version, else a message why not.
void ExecuteUpgradeCheck(TfrmUpgradeInf& AForm);
