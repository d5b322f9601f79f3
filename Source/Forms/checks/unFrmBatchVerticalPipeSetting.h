#pragma once
// "批量设置垂直管线": the point devices that can take a vertical pipe, with their vertical pipes;
// vertical pipes are added, deleted, replaced and their layout parameters changed for one
// device, the ticked ones or all listed at once. Nothing is undone afterwards, and nothing is
// left half done: every device and pipe a change touches is put back when it fails.
#include "BusiModel/foundation/unBaseDataView.h"
#include "Forms/checks/unCaVerticalPipeImageFormIntf.h"
#include <QDialog>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QVariant;
class TCaBaseShape;
class TCaBluePrint;
class TCaComponent;
class TCaComponentSet;
class TCaImageMediator;
class TCaProject;
class TCaVerticalPipeView;
class TfrmCompInputParam;
class TObject;
class TZephraDataProvider;
class TZephraGrid;
struct IImageForm;

class TfrmBatchVerticalPipeSetting : public QDialog, public ICaFrmObserver {
    Q_OBJECT
public:
    explicit TfrmBatchVerticalPipeSetting(QWidget* AParent = nullptr);
    ~TfrmBatchVerticalPipeSetting() override;
    void SetImageMediator(TObject* AMediator);
    void SetImageForm(IImageForm* AForm) { FImageForm = AForm; }
    // False without project or list, and with a message when no device can take a pipe.
    bool InitData(TObject* AProject, const QList<TObject*>& AShapes);

    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }
    // Before every rebuild of the visible window; nothing here.
    virtual void RefreshShapes() { }
    // Runs before the handler of every action.
    virtual void actlst1Execute(QAction*) { }
    // Shown when no device of the list qualifies.
    virtual QString EmptyMessage() const;

    // The devices among the shapes that can take a vertical pipe, into FShapeList.
    void CollectPipeDevices(const QList<TObject*>& AShapes);
    void FillDeviceFilter();
    void RebuildTree();
    bool AnyDeviceTicked() const;
    void ShowPipeGrid();
    void ShowParamFrame(TObject* AComp);
    void ClearParamFrame();
    void AddVerticalPipe();
    bool AddVerticalPipeTo(TCaComponent* APipe, TCaComponent* ADevice, TCaComponentSet* ASet);
    void DeleteOrReplacePipe(TCaComponentSet* ANewSet);
    // Pairs (pipe, device) of the other listed devices in scope.
    bool CollectOtherDevices(const QString& AName, const QString& ASpec, const QString& ASubClass, int AMode,
                             std::vector<std::pair<TCaComponent*, TCaComponent*>>& APairs);
    void ShowReplaceList(QTreeWidgetItem* ANode);
    void FillReplaceList(QTreeWidgetItem* ANode);
    // The scope question, then the value on the like vertical pipes; false unless OK.
    bool ApplyParamToLikePipes(const QString& ACode, const QString& AValue);
    QList<TCaComponent*> CollectLikePipes(int AMode, TCaComponent* AVertical);
    void EditCurrentDevice();
    void LocateCurrentDevice();
    TCaComponent* ComponentOfShape(TObject* AShape) const;

    void actAddExecute();
    void actDeleteExecute();
    void actReplaceExecute();
    void actEditExecute();
    void actLocateExecute();
    void actlst1Update();
    void cbbCompSetChange();
    void TVCompListChange();
    void TVCompListDblClick();

    // The component of a node; none for none.
    static TCaComponent* NodeComponent(const QTreeWidgetItem* ANode);
    // The tree's nodes in display order.
    QList<QTreeWidgetItem*> AllNodes() const;
    TCaComponent* CurComp() const { return FCurComp; }
    const std::vector<TCaBaseShape*>& ShapeList() const { return FShapeList; }
    int OperMode() const { return FOperMode; }
    int SubMode() const { return FSubMode; }

    // Skips a component of the list (set by the check of devices without vertical pipes).
    std::function<void(TCaComponent* AComp, bool& ASkip)> FOnFilterComponent;
    // Called before each device is written in a batch; raising undoes the batch (tests).
    std::function<void(TCaComponent* ADevice)> OnBeforeDeviceWrite;

    QLabel* lblFilter;
    QComboBox* cbbFilter;
    QToolBar* tlbActions;
    QTreeWidget* TVCompList;
    QComboBox* cbbCompSet;
    TfrmCompInputParam* frmCompInputParam;
    TZephraGrid* zqgComponent;
    QAction* actAdd;
    QAction* actDelete;
    QAction* actEdit;
    QAction* actReplace;
    QAction* actLocate;

protected:
    void showEvent(QShowEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    TCaImageMediator* Mediator() const { return FImageMediator; }
    TCaProject* Project() const { return FProject; }
    void SetProject(TCaProject* AProject) { FProject = AProject; }
    std::vector<TCaBaseShape*>& MutableShapeList() { return FShapeList; }
    void ResetCurComp() { FCurComp = nullptr; }
    // The batch's work between the snapshot of AComps and the refresh; false after a failure
    // that put every component back and was shown.
    bool RunGuarded(const QList<TCaComponent*>& AComps, const std::function<void()>& AWork);

    // The tree anew with the same row selected (or the last one).
    void RebuildAtFocusRow();

private:
    bool MatchesFilter(TCaComponent* AComp) const;
    // A device node with its riser nodes, not yet in the tree.
    QTreeWidgetItem* AddDeviceNode(TCaComponent* AComp, const QSet<QString>& ATicked);
    void SaveTickedDevices();
    void HideChildCheckBoxes();
    void SetPipeLengthField();
    void PlaceReplaceList();
    // A vertical pipe leaves its device (and its pipe's list); a new one from ANewSet joins APipe.
    void DropPipe(TCaComponent* ADevice, TCaComponent* AVertical, TCaComponent* APipe, TCaComponentSet* ANewSet);
    void DropLikePipes(TCaComponent* ADevice, TCaComponent* ALike, TCaComponent* APipe, TCaComponentSet* ANewSet,
                       bool AOnlyFirst);
    TCaComponent* PipeOfVertical(TCaComponent* AVertical) const;
    double PickTolerance() const;
    void BeforeParamEdit(TObject* ASender, int ARow, const QString& AField, QVariant& AValue, int& AHRValue);
    void AfterParamEdit(TObject* ASender, int ARow, const QString& AField, QVariant& AValue, int& AHRValue);
    void NotifyProject();

    TCaProject* FProject = nullptr;
    TCaImageMediator* FImageMediator = nullptr;
    IImageForm* FImageForm = nullptr;
    std::vector<TCaBaseShape*> FShapeList;
    TCaComponent* FCurComp = nullptr;
    std::unique_ptr<TCaVerticalPipeView> FDataView;
    std::unique_ptr<TZephraDataProvider> zdpComponent;
    QStringList FTreeNodeCheckedList;
    int FOperMode = 2;
    int FSubMode = 0;
    int FFocusRow = 0;
    bool FNeedRefresh = false;
    bool FRebuilding = false;
    QTreeWidgetItem* FReplaceNode = nullptr;
    QList<TCaComponentSet*> FReplaceSets;
};
