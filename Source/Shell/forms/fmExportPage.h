#pragma once
// "导出图纸": copies the drawing and picture files of chosen pages out of the project's
// blueprint folder into a folder the user picks; one row per distinct file. The last folder is
// kept in "History.xml" (element EXPORTPAGEPATH).
#include <QDialog>

class QFileDialog;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TCaProject;

class TfrmExportPage : public QDialog {
    Q_OBJECT
public:
    // Lists the current document's pages and reads the last folder.
    explicit TfrmExportPage(QWidget* AParent = nullptr);

    // SysDataPath() + "History.xml".
    static QString HistoryFile();

    QLineEdit* edtBrowseFolder = nullptr;
    QPushButton* btnBrowse = nullptr;
    QFileDialog* FolderDialog = nullptr;
    QTreeWidget* RzCheckTree = nullptr;
    QPushButton* btnCheckAll = nullptr;
    QPushButton* btnUncheckAll = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    void btnBrowseClick();
    void btnOkClick();

private:
    void InitPageTree();
    void ReadExportPath();
    void SaveExportPath();
    void SetAllItemState(bool AChecked);

    TCaProject* FProject = nullptr;
};

// "Export Digitizer Items": a form whose controls do nothing.
class TfrmExportDigitizer : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExportDigitizer(QWidget* AParent = nullptr);
};
