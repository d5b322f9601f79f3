#pragma once
// The name-entry dialog "增加新项": one new name for a level of the classification, with
// suggestions to pick from and the names that already exist at that level refused.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QPushButton;

class TfrmAddItem : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAddItem(QWidget* AParent = nullptr);

    // The form caption, the group-box caption (the level), the suggestions and, when given,
    // the names that exist already.
    void InitData(const QStringList& Alist, const QString& ACaption, const QString& AFrmCaption,
                  const QStringList* APrjTypeLst);
    // The entered name, trimmed.
    QString GetItemName() const;

    // Closes with OK unless the name is empty or exists already (in other letter case too);
    // then a message says why and the dialog stays open.
    void btnOkClick();
    void btnCancelClick();

    QGroupBox* GroupBox1;
    QComboBox* cbbName;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    QStringList FPrjTypeLst;
};
