#pragma once
// The project browser inside the open-project dialog: a folder tree, a list that shows only
// project folders and project files, an address field and the user's work folders. The work
// folders are the shared work-directory reader's own list, so every change stays after the
// dialog closes.
#include <QString>
#include <QWidget>

class QAction;
class QActionGroup;
class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListView;
class QMenu;
class QModelIndex;
class QStackedWidget;
class QToolButton;
class QTreeView;
class TCaPrjFileFilter;

class TfrmPrjFileExplorer : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPrjFileExplorer(QWidget* AParent = nullptr);

    // Takes the work folders and the default-folder flag from the shared reader.
    void InitSetting();
    // ADir (when given) becomes the first work folder; then the work-folder box is filled.
    void RefreshByDir(const QString& ADir);
    // False points the tree and list at the chosen work folder (else the local
    // application-data folder); true leaves them where they are.
    void RefreshPrjFileList(bool useAddressBarPath);
    void FillWorkDirList();
    // At most five work folders, the newest first.
    void AddWorkDir(const QString& APath);

    // The chosen main file or package; a chosen folder gives its "Kelu安装工程主文件.caf".
    QString SelectedFileName() const;
    // The caption of the chosen entry.
    QString SelectedCaption() const;
    QString CurrentWorkDir() const;
    QString SearchKeyword() const { return FSearchKeyword; }
    void SetSearchKeyword(const QString& Value);
    // The folder the list shows.
    QString ListFolder() const { return FListFolder; }
    // Shows AFolder in the list and the address field, and makes it the tree's root.
    void BrowseTo(const QString& AFolder);

    // True when an entry directly inside AFolder has the extension AExt (".*": any entry).
    static bool FolderHasFileExt(const QString& AFolder, const QString& AExt);
    static const QString ClearWorkDirText;

    QTreeView* tvFolders;
    QListView* lvFiles;
    QTreeView* lvDetails;
    QLineEdit* bceAddressBar;
    QAction* actSetWorkDir;
    QAction* acBrowseParent;
    QComboBox* cbbWorkDir;
    QToolButton* sbView;
    QMenu* pmView;

signals:
    // An entry of the list was double-clicked.
    void FileActivated();

private:
    void WorkDirChange(int AIndex);
    void ApplyView(int ATag);
    QModelIndex SelectedIndex() const;
    QStackedWidget* FViews;
    QActionGroup* FViewGroup;
    QFileSystemModel* FTreeModel;
    QFileSystemModel* FListModel;
    TCaPrjFileFilter* FFilter;
    QString FListFolder;
    QString FSearchKeyword;
    bool FUseDefaultPath = false;
    bool FFilling = false;
};
