#pragma once
// The overlap check panel "构件重叠检查": the pages with overlaps in a tree, the overlap groups of
// the chosen page (or of all pages) in a tree grid, locating a row's component, deleting the
// surplus components of the selected rows with undo, and printing the list.
#include "BusiModel/foundation/unBaseDataView.h"
#include "Forms/checks/unCaCheckRepeatCompSet.h"
#include "Forms/checks/unFrmCheckForms.h"
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QSplitter;
class QTimer;
class QToolButton;
class QTreeWidget;
class TCaBluePrint;
class TBaseDataView;
class TCaPlCompDataView;
class TCaProject;
class TZephraDataProvider;
class TZephraGrid;

class TfrmCheckRepeatCompSet : public TCaCheckForm, public ICaFrmObserver {
    Q_OBJECT
public:
    explicit TfrmCheckRepeatCompSet(QWidget* AParent = nullptr);
    ~TfrmCheckRepeatCompSet() override;

    // Nothing without a project; otherwise checks the current page only (AIsCurBP) or every page.
    void InitData(TCaProject* ADataObj, bool AIsCurBP);
    // Stores the drawing view.
    void GetImageForm(IImageForm* imgForm) { SetImageForm(imgForm); }
    bool GetCurPageOnly() const { return FIsCheckCurBluePrint; }
    // Empties the grid; the tree and the result list stay, but no row keeps a component of the
    // project, which is closing.
    void Clear() override;

    // ICaFrmObserver
    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }

    void CheckRepeatComp();
    void FillBluePrintTree();
    bool ShowSelectedBluePrint();
    TCaRepeatCompView* GetSelectedRepeatCompView();
    TCaRepeatCompView* RefreshRepeatCompView(const QString& AName);
    void LocateRepeatComp(int ARow);
    bool HasRepeatComp() const;
    bool HasSelectedItem() const;
    bool IsAllItemSelected() const;
    void SyncAllSelectBox();
    void EnableDeleteActions();
    // Kind 0: every component of a row; 1: its first; 2: all but its last.
    void DeleteRepeatComp(int AKind);
    bool DeleteSelectedComps(int AKind);
    void AddDeleteUndoCommand(TCaBluePrint* APage);
    void DeleteSelectedShapes(TCaBluePrint* APage);
    // The print list from a data view (its rows in order) or from the result list (each view
    // regenerated, each group row followed by its name rows); nothing when either is missing.
    void CollectPrintItems(TBaseDataView* ASource, TCaRepeatCompView* APrintView);
    void CollectPrintItems(const std::vector<std::unique_ptr<TCaRepeatCompView>>* ASource, TCaRepeatCompView* APrintView);
    // The enabled states of the actions, as the idle update sets them.
    void UpdateActionStates();

    TCaCheckRepeatCompSet* GetChecker() const { return FCheckRepeatCompSet.get(); }
    const std::vector<std::unique_ptr<TCaRepeatCompView>>& GetBlueprintList() const { return FBlueprintList; }
    TCaPlCompDataView* GetBluePrintView() const { return FBluePrintView.get(); }
    TZephraDataProvider* GetProvider() const { return zdpRepeatComp.get(); }

    QLabel* lblBluePrints;
    QTreeWidget* tvBluePrintList;
    QSplitter* spl1;
    QComboBox* cbbCheckCondi;
    QCheckBox* chkAllSelect;
    QToolButton* btnDelOne;
    QToolButton* btnDelAll;
    QToolButton* btnKeepOne;
    QToolButton* btnPrint;
    QToolButton* btnExit;
    TZephraGrid* zqgRepeatComp;
    QTimer* tmrClick;
    QTimer* tmrActions;
    QAction* actAllSelect;
    QAction* actDelOne;
    QAction* actDelAll;
    QAction* actKeepOne;
    QAction* actPrint;
    QAction* actClose;

private:
    void BuildGrid();
    void actAllSelectExecute();
    void actPrintExecute();
    void cbbCheckCondiChange(int AIndex);
    void GridMouseDown();
    void GridMouseUp();
    void SplitterMoved();
    TCaBluePrint* CurrentPage() const;
    // The group rows the grid shows, each with its name rows.
    std::vector<TCaRepeatCompItem*> GridGroupRows() const;

    quint8 FCheckScope = 0;
    bool FNeedRefresh = false;
    TCaProject* FDataObj = nullptr;
    std::unique_ptr<TCaPlCompDataView> FBluePrintView;
    std::vector<std::unique_ptr<TCaRepeatCompView>> FBlueprintList;
    std::unique_ptr<TCaRepeatCompView> FRepeatCompView;
    bool FIsClickGrid = false;
    bool FIsCheckCurBluePrint = false;
    bool FLoacteSelectedBluePrint = false;
    std::unique_ptr<TCaCheckRepeatCompSet> FCheckRepeatCompSet;
    std::unique_ptr<TZephraDataProvider> zdpRepeatComp;
    int FLeftWidth = 193;
};
