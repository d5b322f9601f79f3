#pragma once
// Asks for the separator at which a column of the system-number table is split ("分隔符设置").
#include <QDialog>

class QLineEdit;

class TfrmSplitDelimiter : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSplitDelimiter(QWidget* AParent = nullptr);
    QString Delimiter() const;
    QLineEdit* edtDelimiter;

private:
    void OkClick();
};
