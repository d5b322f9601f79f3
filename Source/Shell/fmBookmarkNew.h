#pragma once
// "新建书签": the name of a new bookmark, unique among the listed ones ignoring case, and whether
// a snapshot of the view goes with it.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TfrmBookmarkNew : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBookmarkNew(const QStringList& ANames, QWidget* AParent = nullptr);
    QString GetName() const;
    bool GetCreateSnap() const;

    QLineEdit* edtName = nullptr;
    QCheckBox* chkSnap = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void btnOkClick();
    QStringList FNames;
};
