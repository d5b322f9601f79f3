#pragma once
// "孤立点构件检查": the pages holding point components that no line reaches, and the isolated
// components of the chosen page or of all of them; a press locates one.
#include "BusiModel/foundation/unBaseDataView.h"
#include "Forms/checks/unFrmCheckForms.h"
#include <memory>

class QPushButton;
class QSplitter;
class QTreeWidget;
class TCaBaseItemList;
class TCaBluePrint;
class TCaProject;
class TPlainDataView;
class TZephraDataProvider;
class TZephraGrid;

class TfrmCheckPointComp : public TCaCheckForm, public ICaFrmObserver {
    Q_OBJECT
public:
    explicit TfrmCheckPointComp(QWidget* AParent = nullptr);
    ~TfrmCheckPointComp() override;

    // Stores the project and lists its pages; nil does nothing.
    void InitData(TObject* ADataObj);
    void Clear() override;
    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }
    void RefreshPageTree();
    // None lists every page of the tree, in tree order.
    void ShowPage(TCaBluePrint* APage);
    void RefreshForCurrentPage();
    // Rows from 1.
    void LocateCompByRow(int ARow);
    // The splitter takes no size of 30 or less.
    static bool spl1CanResize(int ANewSize) { return ANewSize > 30; }

    TZephraGrid* Grid() const { return zqgComp; }
    TCaBaseItemList* CompList() const { return FCompList.get(); }

    QTreeWidget* tvBluePrintList;
    QSplitter* spl1;
    TZephraGrid* zqgComp;
    QPushButton* jvbtbtnExit;

private:
    void BindCompList(TCaBaseItemList* AList);
    void tvBluePrintListMouseDown();
    // The page a node names; none for the root or a page gone since the tree was made.
    TCaBluePrint* PageOfNode(const QString& AName) const;

    TCaProject* FDataObj = nullptr;
    std::unique_ptr<TCaBaseItemList> FCompList;
    std::unique_ptr<TZephraDataProvider> zdpComp;
    std::unique_ptr<TPlainDataView> FCompListView;
    bool FNeedRefresh = false;
    // The grid row to select again once a list is bound after the grid was emptied.
    int FKeptRow = 0;
};
