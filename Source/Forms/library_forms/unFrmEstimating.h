#pragma once
// The docked component table "构件表": every component of the project in a tree grid, filed by
// the project's hierarchy levels, built on the panel's worker behind the wait panel. A click on
// a component row makes it the current component and selects its shapes on the drawing.
//
// The pass's flags are the panel's own (TfrmThreadedShow::Flags): a reload during a build posts
// a stop that the build takes at its next component; the aborted build posts no completion.
#include "BusiModel/foundation/unBaseDataView.h"
#include "CommForm/fmThreadedShow.h"
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;
class TCaBaseItem;
class TCaComponent;
class TCaEstimatingTreeView;
class TCaProject;
class TObject;
class TZephraDataProvider;
class TZephraGrid;
class TCaBaseLocator;
class TCaClipBoard;
class TfrmSearch;
struct IImageForm;

// The panel's layout file: "root" / "构件" / "zdgEstimating".
QByteArray WriteEstimatingGridState(const QString& AGridText);
bool ReadEstimatingGridStateFile(const QString& AFileName, QString& AGridText, QString* AError = nullptr);

class TfrmEstimating : public TfrmThreadedShow, public ICaFrmObserver {
    Q_OBJECT
public:
    explicit TfrmEstimating(QWidget* AParent = nullptr);
    ~TfrmEstimating() override;

    // Reloads for the project; true.
    bool InitData(TObject* AProject);
    void Clear();
    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }
    // Before every change that may free components: the rows let go of what was built, and the
    // table is built again once the change is done.
    void StopUpdate() override;
    void SetImageForm(IImageForm* AImageFormIntf) { FImageFormIntf = AImageFormIntf; }
    IImageForm* GetImageForm() const { return FImageFormIntf; }
    // Rebuilds on the main thread (after edits); NeedGetData builds the tree anew.
    void RefreshView(bool NeedGetData);
    TCaBaseItem* GetSelectedObj() const;
    TCaBaseItem* GetViewItem(int ARow) const;

    void LoadGridState();
    void SaveGridState() const;
    // "系统数据/窗体控件数据/frmEstimating.xml" of the program folder.
    static QString GridStateFileName();
    // "系统数据/HiberarchyShow.xml" of the program folder.
    static QString HiberarchyFileName();

    // --- the threaded refresh ----------------------------------------------------------------
    void StartDataBind() override;
    void ThreadDataBind() override;
    void AfterDataBind() override;
    void WaitDataBind() override;

    // --- commands --------------------------------------------------------------------------------
    void FillHiberarchyBox();
    void cbb1Change();
    void GridSelectCell(int ARow);
    void actExpandExecute();
    void actCollapseExecute();
    void actLocateExecute();
    void actExportExecute();
    void actlstUpdate();
    void actEditExecute();
    void actTypeEditExecute();
    void actFindExecute();
    void actFindNextExecute();
    void actUpExecute();
    void actDownExecute();
    void actDeleteExecute();
    void actCopyExecute();
    void pmEstimatingPopup();
    // The clipboard's after-paste step for a component pasted through the panel.
    void AfterPasteItemAssign(TObject* APasteItem);
    TCaClipBoard* ClipBoard() const { return FClipBoard.get(); }
    TfrmSearch* SearchForm() const { return frmSearch.get(); }

    TCaProject* Project() const { return FProject; }
    TCaEstimatingTreeView* View() const { return FBaseItemCompDataView.get(); }
    TCaComponent* SelectComp() const { return FSelectComp; }
    int SelectedRow() const { return FSelectedRow; }
    // The grid row of a component's row, -1 when it has none on view.
    int RowOfComponent(const TObject* AComponent) const;
    // The number of passes whose completion reached the main thread.
    int CompletedPasses() const { return FCompletedPasses; }

    QTabWidget* pgcEstimating;
    QWidget* Panel1;
    QToolBar* ToolBar1;
    QLabel* lblHiberarchy;
    QComboBox* cbb1;
    TZephraGrid* zdgEstimating;
    std::unique_ptr<TZephraDataProvider> zdpEstimating;
    QMenu* pmEstimating;
    QAction* actExpand;
    QAction* actCollapse;
    QAction* actLocate;
    QAction* actExport;
    QAction* actUp;
    QAction* actDown;
    QAction* actEdit;
    QAction* actTypeEdit;
    QAction* actFind;
    QAction* actAddComp;
    QAction* actAddSubComp;
    QAction* actDelete;
    QAction* actCopy;
    QAction* actPaste;

    // The hierarchy dialog; a test answers it itself. False: cancelled.
    std::function<bool(QStringList& ALevels)> OnExecHiberarchy;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void BuildControls();
    void BuildCommands();
    bool HandleKey(int AKey, Qt::KeyboardModifiers AModifiers);
    // The row objects carrying a selection mark.
    QList<TCaBaseItem*> MarkedItems() const;
    void ClearMarks();
    // The component row nodes from the root down to the node (the node included).
    QList<TCaBaseItem*> PathTo(const TCaBaseItem* AItem) const;
    int ComponentDepth(const TCaBaseItem* AItem) const;
    void MoveSelected(bool AUp);
    void Reload();
    void SelectCurrentRow();
    // Marks the rows of the pages panel's clicked set on the current page, then forgets the click.
    void MarkClickSetRows();
    bool CanReload() const;
    void ProviderText(int ARow, const QString& AField, QString& AValue);
    void RowLayer(int ARow, int& ALayer);
    // The drawing kind's mark and the component's drawing colour in its DigitizerType cell.
    void DrawKindCell(TZephraGrid* AGrid, int ACol, int ARow, const QRect& ARect);
    void CellParams(int ARow, const QString& AField, QColor& AFontColor, QColor& ABackground);
    TCaComponent* ComponentOfRow(int AProviderRow) const;

    TCaProject* FProject = nullptr;
    std::unique_ptr<TCaEstimatingTreeView> FBaseItemCompDataView;
    TCaComponent* FSelectComp = nullptr;
    IImageForm* FImageFormIntf = nullptr;
    int FSelectedRow = -1;
    bool FNeedRefresh = false;
    bool FReloadQueued = false;
    // One reload after ADelayMs, however often asked for meanwhile.
    void QueueReload(int ADelayMs);
    int FCompletedPasses = 0;
    // Set while the panel moves its own current row to the model's current component.
    bool FFollowingModel = false;
    std::unique_ptr<TCaClipBoard> FClipBoard;
    std::unique_ptr<TfrmSearch> frmSearch;
    std::unique_ptr<TCaBaseLocator> FLocator;
};
