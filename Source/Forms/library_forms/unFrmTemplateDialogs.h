#pragma once
// The small dialogs of the template windows: renaming a template and choosing what to do with
// names that clash.
#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

class TfrmRenameTemp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRenameTemp(QWidget* AParent = nullptr);
    // The edit shows AName trimmed; the names the new one must not take are ANameList without AName.
    void InitData(const QString& AName, const QStringList& ANameList);
    // OK when the trimmed name is not empty, a valid file name and not taken; else a message.
    void CheckAndAccept();

    QLineEdit* edtPageName;
    QStringList NameList;
};

// The choice of the last OK: 0 overwrite, 1 the other choice (rename or append).
int SameNameChoice();

class TfrmSameNameProcess : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSameNameProcess(QWidget* AParent = nullptr);
    // Stores the chosen index as the same-name choice and closes with OK.
    void Confirm();
    int ItemIndex() const;
    void SetItemIndex(int AIndex);

    QGroupBox* rgRename;
    QRadioButton* rbOverwrite;
    QRadioButton* rbRename;
};
