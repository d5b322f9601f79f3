#pragma once
// The two steps every wizard that takes drawings into a project shares: the files of a source
// folder (with the folder history "BluePrintSaveDir" of "History.xml") and, for the chosen
// files, the model space and layouts of each CAD drawing as a check tree.
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QDialog;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TCaBluePrintList;
class TFrmLinkImageError;

class TCaDrawingFilesPicker {
public:
    static const QString ModelRowText;

    // AForm owns the widgets made here and is brought to the front for an error box.
    explicit TCaDrawingFilesPicker(QWidget* AForm);

    // The contents of the step that lists the files, put into APage.
    void BuildLoadFilesTab(QWidget* APage, const QString& ABrowseTitle);
    // The contents of the step with the layout tree, put into APage.
    void BuildSelectFilesTab(QWidget* APage);

    void LoadHistory();
    // At most 5 entries are kept; written only when the file and its element exist.
    void SaveHistory();
    void FillFileTree(const QString& AFolder);
    // Puts the folder at the top of the list (once) and lists its files.
    void SetSourceFolder(const QString& AFolder);
    void SourceFolderTyped(const QString& AText);
    // The current source folder with its trailing delimiter.
    QString SourceFolder() const;
    // Rebuilds the layout tree when asked to (SetGenTree), under the progress window.
    void GenLayoutTree();
    void SetGenTree(bool Value) { FIsGenTree = Value; }
    bool IsGenTree() const { return FIsGenTree; }

    static void CheckAll(QTreeWidget* ATree, bool AChecked);
    // Only the "模型" rows (AModels) or only the layout rows without children stay checked.
    void CheckChildren(bool AModels);
    // Every row, depth first, in the order the rows are shown.
    static QList<QTreeWidgetItem*> AllRows(QTreeWidget* ATree);
    // The model space first, then the paper spaces in the drawing's order; raises when the
    // file cannot be read.
    static QStringList DrawingSpaces(const QString& AFile);

    // The project's blueprint folder (with trailing delimiter), and its pages (none: no
    // project yet). Files of that folder that a page uses are not listed.
    std::function<QString()> OnBluePrintDir;
    std::function<TCaBluePrintList*()> OnPages;
    // A folder asked of the user (empty: cancelled) and the modal error box; none asks Qt.
    std::function<QString(const QString& ATitle, const QString& AStart)> OnSelectDirectory;
    std::function<int(QDialog& ADialog)> OnShowModal;

    QComboBox* cbWorkList = nullptr;
    QPushButton* btnBrowse = nullptr;
    QTreeWidget* LoadFileTree = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnUnSelectAll = nullptr;
    QTreeWidget* RzCheckTree = nullptr;
    QPushButton* btnCheckAll = nullptr;
    QPushButton* btnUncheckAll = nullptr;
    QPushButton* btnSelModel = nullptr;
    QPushButton* btnSelLayout = nullptr;
    TFrmLinkImageError* FrmLinkImageError = nullptr;

private:
    bool IsUsedByPage(const QString& APath) const;
    // The error box for a drawing that could not be read, with the reader's reason.
    void ShowLoadFailure(const QString& AName, const QString& AReason);

    QWidget* FForm;
    bool FIsGenTree = false;
};
