#pragma once
// The speciality and category dialog "专业类别设置": the project's classification as a tree
// grid, with actions that add specialities, categories and subclasses (suggesting the names
// of the current library's classification) and delete the selected ones.
#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPushButton;
class TCaBaseViewItem;
class TCaCompBusiType;
class TCaTypeTreeView;
class TObject;
class TZephraDataProvider;
class TZephraGrid;
class TfrmAddItem;

class TfrmTypeSetting : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTypeSetting(QWidget* AParent = nullptr);
    ~TfrmTypeSetting() override;

    // False without a project; otherwise the view and the provider are linked and the rows built.
    bool InitData(TObject* APrjObj);
    // The classification of the current component library, whose names are suggested; none
    // suggests nothing.
    void SetLibraryTypeTree(TCaCompBusiType* ATree) { FLibraryTypeTree = ATree; }
    // True once a deletion ran: the caller refreshes its component table then.
    bool GetHasDeleted() const { return FHasDeleted; }
    TCaTypeTreeView* GetTypeView() const { return FTypeView.get(); }
    // The row of the grid row selected last; none before a selection.
    TCaBaseViewItem* GetSelectRowObj() const;

    // Shows the name-entry dialog modally; true on OK. A test answers in its place.
    std::function<bool(TfrmAddItem& ADialog)> OnShowAddItem;

    void zphrgrd1SelectCell(int ACol, int ARow);
    void actlst1Update();
    void actAddExecute();
    void actInsertSubItemExecute();
    void actDeleteExecute();

    QPushButton* btnAdd;
    QPushButton* btnInsertSubItem;
    QPushButton* btnDelete;
    QPushButton* btnEdit;
    TZephraGrid* zphrgrd1;
    std::unique_ptr<TZephraDataProvider> zdpTypeSeting1;
    QAction* actAdd;
    QAction* actInsertSubItem;
    QAction* actDelete;
    QAction* actEdit;
    QMenu* pm1;

private:
    TCaCompBusiType* PrjTypeTree() const;
    // Asks for a name of ALevel under AParent; empty when cancelled.
    QString AskName(const QString& ALevel, const QString& AParent, const QString& AFrmCaption);
    void AfterChange();

    TObject* FPrjObj = nullptr;
    std::unique_ptr<TCaTypeTreeView> FTypeView;
    int FSelectRow = -1;
    bool FHasDeleted = false;
    TCaCompBusiType* FLibraryTypeTree = nullptr;
};
