#pragma once
// The docked panel "书签": the project's bookmarks of drawing views, one row each in list order,
// with the actions that make, rename, move, find, delete and go to them.
#include "BusiModel/foundation/unBaseDataView.h"
#include <QWidget>

class QAction;
class QDockWidget;
class QListWidget;
class QToolBar;
class TCaBookmark;
class TCaBookmarkList;
class TCaProject;
class TfrmImage;
class TObject;

class TfrmBookmark : public QWidget, public ICaFrmObserver {
    Q_OBJECT
public:
    explicit TfrmBookmark(QWidget* AParent = nullptr);
    ~TfrmBookmark() override;

    void SetImageForm(TfrmImage* AForm);
    TfrmImage* GetImageForm() const { return FImageForm; }
    void InitDockControl(QDockWidget* ADock) { FImageFormDockControl = ADock; }
    QDockWidget* GetImageDock() const { return FImageFormDockControl; }
    bool InitData(TObject* AProject);
    void Clear();
    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }

    // The folder of the project's bookmark files, with its trailing separator.
    static QString BookmarkFolder(const TCaProject* AProject);
    // The stored file and the snapshot of a bookmark.
    static QString BookmarkXmlFile(const TCaProject* AProject, const TCaBookmark* ABookmark);
    static QString BookmarkJpgFile(const TCaProject* AProject, const TCaBookmark* ABookmark);

    // Sets the enabled states of the actions.
    void ActionManagerUpdate();

    QToolBar* ToolBar = nullptr;
    QListWidget* BookmarkListBox = nullptr;
    QAction* actBookmarkNew = nullptr;
    QAction* actBookmarkDelete = nullptr;
    QAction* actBookmarkProperties = nullptr;
    QAction* actBookmarkFind = nullptr;
    QAction* actBookmarkDown = nullptr;
    QAction* actBookmarkUp = nullptr;
    QAction* actShot = nullptr;
    int GetShotRight() const { return FShotRight; }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;

private:
    friend class TBookmarkRowDelegate;
    TCaProject* Project() const { return FProject; }
    TCaBookmarkList* List() const;
    TCaBookmark* BookmarkAt(int AIndex) const;
    bool IsImageShowing() const;
    void RebuildList();
    void SelectRow(int ARow);
    void ActionManagerExecute();
    void actBookmarkNewExecute();
    void actBookmarkDeleteExecute();
    void actBookmarkPropertiesExecute();
    void actBookmarkFindExecute();
    void MoveSelected(int ADelta);
    void actShotExecute();
    void BookmarkListBoxDblClick();
    // Takes the bookmark of the row away with its files.
    void DeleteRow(int ARow);
    void MarkModified();

    TfrmImage* FImageForm = nullptr;
    QDockWidget* FImageFormDockControl = nullptr;
    TCaProject* FProject = nullptr;
    int FShotRight = 0;
    bool FNeedRefresh = false;
};
