#pragma once
// "打开工程": the user picks a project folder, a main file or a package; a package is unpacked
// into the first work folder first. With the caption "工程备份管理" the dialog lists the
// automatic-backup folders instead. mrOk leaves the main file and the project's name.
#include "Shell/forms/unModalResultDialog.h"

class QAction;
class QLineEdit;
class QPushButton;
class TObject;
class TfrmPrjFileExplorer;

class TfrmOpenProject : public TModalResultDialog {
    Q_OBJECT
public:
    explicit TfrmOpenProject(QWidget* AParent = nullptr);

    // AOldPrjPath: the open project's folder with its trailing separator, or empty.
    void InitData(const QString& AOldPrjPath, TObject* ANewDoc = nullptr);
    QString ProjectName() const { return FProjectName; }
    QString ProjectFileName() const { return FProjectFileName; }
    void SetCheckSameProject(bool Value) { FCheckSameProject = Value; }

    void actOpenExecute();
    void actDeleteExecute();
    // The action states: both need a chosen entry.
    void UpdateActions();

    TfrmPrjFileExplorer* PrjFileExplorer;
    QLineEdit* edtSearch;
    QAction* actDelete;
    QAction* actOpen;
    QAction* actCancel;
    QPushButton* btnDelete;
    QPushButton* btnOpen;
    QPushButton* btnCancel;

private:
    bool OpenSelectedProject(const QString& APath);
    bool UnZipProjectPackage();
    void DeleteProject(const QString& APath);
    // The project folder of a chosen entry, as the open project's folder is kept.
    QString ProjectFolderOf(const QString& APath) const;
    QString FOldPrjPath;
    QString FProjectFileName;
    QString FProjectName;
    bool FCheckSameProject = false;
};
