#pragma once
// Stand-in of the one-key identification dialog "一键识别设备", to be completed in place.
#include <QDialog>

class TfrmOneKeyIdentify : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOneKeyIdentify(QWidget* AParent = nullptr);
};
