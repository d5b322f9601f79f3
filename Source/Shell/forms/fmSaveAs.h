#pragma once
// "另存为" (also "解压工程"): a new project name and the work folder to put it in.
#include "Shell/forms/unModalResultDialog.h"
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class TCaWorkDirReader;

class TfrmSaveAs : public TModalResultDialog {
    Q_OBJECT
public:
    // The shared reader (not owned); without one the box lists the documents folder alone and
    // nothing is saved.
    explicit TfrmSaveAs(TCaWorkDirReader* AReader, QWidget* AParent = nullptr);
    // Over the program's shared work-directory reader.
    explicit TfrmSaveAs(QWidget* AParent = nullptr);

    // The trimmed name, after OK.
    QString NewPrjName() const { return FNewPrjName; }
    // The chosen work folder with its trailing separator, after OK.
    QString NewPrjPath() const { return FNewPrjPath; }

    QLineEdit* edtNewPrjName;
    QComboBox* cbWorkDirList;
    QPushButton* BtnSearch;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    // The folder dialog: title and start folder in, the chosen folder out (empty: cancelled).
    std::function<QString(const QString& ATitle, const QString& AStartDir)> FolderDialog;

private:
    void FillWorkDirList();
    void BtnSearchClick();
    void BtnOkClick();

    TCaWorkDirReader* FReader;
    QStringList* FWorDirList = nullptr;
    QString FNewPrjName;
    QString FNewPrjPath;
};
