#pragma once
// "图纸管理": the project's pages in a grid, renamed, reordered and marked for deletion at once.
// The dialog changes only its edit items; after OK the pages panel applies them.
#include <QDialog>
#include <QList>
#include <functional>
#include <memory>

class QAction;
class QPushButton;
class QToolBar;
class TCaPagesListView;
class TCaPagesListViewItem;
class TCaProject;
class TObject;
class TZephraDataProvider;
class TZephraGrid;

class TfrmPagesAdmin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPagesAdmin(QWidget* AParent = nullptr);
    ~TfrmPagesAdmin() override;

    void InitData(TCaProject* AProject);
    // Every item in its final order, deleted ones last.
    void GetAllObjectList(QList<TObject*>& AList) const;
    // Something was moved, deleted or renamed since InitData.
    bool IsModified() const { return FIsModified; }
    TCaPagesListView* PagesListView() const { return FPagesListView.get(); }

    // The main window's switch to the drawing dock, run before pages are marked deleted.
    std::function<void()> OnToImageDock;

    QToolBar* ToolBar = nullptr;
    QAction* actPageDelete = nullptr;
    QAction* actMoveUp = nullptr;
    QAction* actMoveDown = nullptr;
    TZephraGrid* zqgPages = nullptr;
    QPushButton* btnSelAll = nullptr;
    QPushButton* btnSelNone = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnOk = nullptr;

    void ActionManagerUpdate();
    void actMoveUpExecute();
    void actMoveDownExecute();
    void actPageDeleteExecute();
    void btnSelAllClick() { SetAllSelected(true); }
    void btnSelNoneClick() { SetAllSelected(false); }

private:
    // The checked rows in grid order, else the focused row (AFromFocus then true).
    QList<TCaPagesListViewItem*> GetSelectedItems(bool& AFromFocus) const;
    void Move(bool AUp);
    void SetAllSelected(bool AValue);
    void Rebind();
    void FilterDeletedItem(TObject* AItem, bool& CanBind) const;
    void BeforeSetName(int ARow, const QString& AFieldName, QVariant& AValue);

    std::unique_ptr<TZephraDataProvider> zdpPages;
    std::unique_ptr<TCaPagesListView> FPagesListView;
    bool FIsModified = false;
};
