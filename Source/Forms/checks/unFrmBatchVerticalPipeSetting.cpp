/*
 * Runs a dialog that adds, deletes, replaces and edits the vertical pipes of many point devices at
 * once. InitData filters the given shapes down to devices with a suitable line at their first
 * point, and RebuildTree shows them with their vertical pipes as child nodes. The current node
 * decides whether the right side shows the pipe grid or the parameter frame. Tree changes run
 * inside RunGuarded, which restores snapshots when the work throws, while parameter edits keep the
 * old expressions instead. Nodes hold raw component pointers, so grid and frame are unbound before
 * components go, and UpdateFrm rebuilds the tree afterwards.
 */
#include "Forms/checks/unFrmBatchVerticalPipeSetting.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaComponentMemenTo.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/systems/ui/unCaVerticalPipeView.h"
#include "BusiModel/systems/unCaFireControlVerticalPipe.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Forms/checks/unCheckPanelSupport.h"
#include "Forms/checks/unFrmQueryWithOperMode.h"
#include "Forms/checks/unFrmSelectComponentSet.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "Forms/component_forms/unFrmCompInputParam.h"
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kAll = QStringLiteral("全部");
// The shared beginning of the remark in every scope query; each caller appends its own ending
// after the comma.
const QString kRemarkTail = QStringLiteral("备注：选择<已勾选设备>或<所有设备>时，");

// A null or an object of another class gives null, so callers can chain lookups and test once at
// the end.
TCaComponent* AsComp(TObject* AObj) { return dynamic_cast<TCaComponent*>(AObj); }

TCaComponentSetList* SetsOf(TCaProject* AProject)
{
    return AProject ? dynamic_cast<TCaComponentSetList*>(AProject->GetComponentSetList()) : nullptr;
}

// The first point of the component's first drawn shape; false without one.
bool FirstPointOf(TCaComponent* AComp, TCaDigitizerShape*& AShape, double& X, double& Y)
{
    AShape = TCaBaseVerticalPipe::FirstShapeOf(AComp);
    TCaPointList* points = AShape ? AShape->GetPointList() : nullptr;
    if (!points || points->Count() == 0)
        return false;
    X = points->GetPoint(0)->GetX();
    Y = points->GetPoint(0)->GetY();
    return true;
}

// Two components count as alike when name and specialty text are both equal; the identity of the
// object plays no part. Null is never like anything, which lets callers pass failed lookups
// straight in.
bool IsLike(const TCaBaseComponent* AComp, const QString& AName, const QString& ASpec)
{
    return AComp && AComp->GetName() == AName && AComp->GetCompSpec() == ASpec;
}

} // namespace

// Builds the widgets, then the grid columns, then the hooks and signals, and last sets the actions
// for the still empty tree. The tree, toolbar and parameter frame are first created on the dialog
// and later moved to the splitter's panels, since the panels do not exist yet in the initializer
// list.
TfrmBatchVerticalPipeSetting::TfrmBatchVerticalPipeSetting(QWidget* AParent)
    : QDialog(AParent), lblFilter(new QLabel(QStringLiteral("显示点设备"), this)), cbbFilter(new QComboBox(this)),
      tlbActions(new QToolBar(this)), TVCompList(new QTreeWidget(this)), cbbCompSet(nullptr),
      frmCompInputParam(new TfrmCompInputParam(this)), zqgComponent(new TZephraGrid(this)),
      actAdd(new QAction(QStringLiteral("增加垂直管线"), this)), actDelete(new QAction(QStringLiteral("删除垂直管线"), this)),
      actEdit(new QAction(QStringLiteral("修改当前点设备"), this)),
      actReplace(new QAction(QStringLiteral("替换垂直管线"), this)), actLocate(new QAction(QStringLiteral("反查图元"), this)),
      FDataView(std::make_unique<TCaVerticalPipeView>()),
      zdpComponent(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpComponent"),
                                                         QStringLiteral("frmBatchVerticalPipeSetting")))
{
    setObjectName(QStringLiteral("TfrmBatchVerticalPipeSetting"));
    setWindowTitle(QStringLiteral("批量设置垂直管线"));
    resize(900, 500);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* pnlLeft = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(pnlLeft);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    tlbActions->setParent(pnlLeft);
    lblFilter->setParent(pnlLeft);
    cbbFilter->setParent(pnlLeft);
    cbbFilter->setObjectName(QStringLiteral("cbbFilter"));
    // The filter on a row of its own, so that the five buttons fit the panel's width.
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(lblFilter);
    filterRow->addWidget(cbbFilter, 1);
    leftLayout->addLayout(filterRow);
    for (QAction* action : {actAdd, actDelete, actEdit, actReplace, actLocate}) {
        action->setToolTip(action->text());
        tlbActions->addAction(action);
    }
    actAdd->setObjectName(QStringLiteral("actAdd"));
    actDelete->setObjectName(QStringLiteral("actDelete"));
    actEdit->setObjectName(QStringLiteral("actEdit"));
    actReplace->setObjectName(QStringLiteral("actReplace"));
    actLocate->setObjectName(QStringLiteral("actLocate"));
    leftLayout->addWidget(tlbActions);
    TVCompList->setParent(pnlLeft);
    TVCompList->setObjectName(QStringLiteral("TVCompList"));
    TVCompList->setHeaderHidden(true);
    TVCompList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TVCompList->setSortingEnabled(true);
    TVCompList->sortByColumn(0, Qt::AscendingOrder);
    // With this policy Qt builds the context menu from the actions added to the widget, so the
    // menu and the toolbar share the same QAction objects and enabled states.
    TVCompList->setContextMenuPolicy(Qt::ActionsContextMenu);
    TVCompList->addActions({actAdd, actDelete, actEdit, actReplace, actLocate});
    leftLayout->addWidget(TVCompList, 1);
    // Belongs to the panel but to no layout: PlaceReplaceList lays it over the tree row being
    // replaced.
    cbbCompSet = new QComboBox(pnlLeft);
    cbbCompSet->setObjectName(QStringLiteral("cbbCompSet"));
    cbbCompSet->hide();

    auto* pnlRight = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(pnlRight);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    frmCompInputParam->setParent(pnlRight);
    zqgComponent->setParent(pnlRight);
    zqgComponent->setObjectName(QStringLiteral("zqgComponent"));
    rightLayout->addWidget(frmCompInputParam, 1);
    rightLayout->addWidget(zqgComponent, 1);
    // Grid and frame share the right side in turn. The frame starts hidden, and ShowPipeGrid and
    // ShowParamFrame swap the two.
    frmCompInputParam->hide();
    splitter->addWidget(pnlLeft);
    splitter->addWidget(pnlRight);
    splitter->setSizes({440, 460});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    struct TColumn {
        const char* Field;
        const char* Title;
        int Width;
        bool Visible;
    };
    const TColumn columns[] = {{"Index", "序号", 40, true},       {"CompName", "构件名称", 160, true},
                               {"ParamExpr", "表达式", 100, false}, {"AdjTag", "调整值", 60, false},
                               {"ParamResult", "结果", 70, true},   {"Units", "单位", 50, true},
                               {"Loop", "系统编号", 90, true}};
    // Grid column and provider field share one name, which ties them together. The columns are
    // read-only because values are edited in the parameter frame.
    for (const TColumn& c : columns) {
        const QString field = QString::fromLatin1(c.Field);
        zdpComponent->AddField(field, field);
        TZephraColumn* column = zqgComponent->AddColumn(field, QString::fromUtf8(c.Title), c.Width);
        column->SetCanEdit(false);
        column->SetReadOnly(true);
        column->SetVisible(c.Visible);
    }
    zqgComponent->SetFixedCols(0);
    zqgComponent->OnGetCellParams = ApplyGridColorRules;
    checkpanels::ShowRowNumbers(zdpComponent.get());
    LinkGridToView(zqgComponent, zdpComponent.get(), FDataView.get());

    // The frame's default filter runs first and this one only narrows its result, apart from 是否超高,
    // whose answer is set anew. Shown are pitDispose parameters without the two elevations 起点标高
    // and 终点标高, and 是否超高 only in a budget project.
    frmCompInputParam->SetBeforeItemBind([this](TObject* AItem, bool& CanBind) {
        frmCompInputParam->DefaultBeforeDataItemBind(AItem, CanBind);
        auto* param = dynamic_cast<TCaCompParam*>(AItem);
        if (!CanBind || !param)
            return;
        const QString name = param->GetName();
        if (param->GetParamInputType() != pitDispose || name == QStringLiteral("起点标高")
            || name == QStringLiteral("终点标高"))
            CanBind = false;
        else if (SameText(name, QStringLiteral("是否超高")))
            CanBind = FProject && FProject->PrjIsBudget();
    });
    frmCompInputParam->Provider()->OnBeforeSetProviderEidtText
        = [this](TObject* S, int R, const QString& F, QVariant& V, int& H) { BeforeParamEdit(S, R, F, V, H); };
    frmCompInputParam->Provider()->OnAfterSetProviderEidtText
        = [this](TObject* S, int R, const QString& F, QVariant& V, int& H) { AfterParamEdit(S, R, F, V, H); };
    // The default handler fills the list first, then 是否超高 has it replaced by the two answers 是 and
    // 否. The grid row is converted to a provider row before the parameter is looked up.
    frmCompInputParam->Grid()->OnPickListGetOption
        = [this](TZephraGrid* S, int C, int R, const QString& F, QStringList& L, quint32& N) {
              frmCompInputParam->zqgParamExprPickListGetOption(S, C, R, F, L, N);
              TCaCompParam* param = frmCompInputParam->GetCompParam(S->RawToProviderRow(R));
              if (param && SameText(param->GetName(), QStringLiteral("是否超高")))
                  L = QStringList{QStringLiteral("是"), QStringLiteral("否")};
          };

    connect(actAdd, &QAction::triggered, this, [this] {
        actlst1Execute(actAdd);
        actAddExecute();
    });
    connect(actDelete, &QAction::triggered, this, [this] {
        actlst1Execute(actDelete);
        actDeleteExecute();
    });
    connect(actEdit, &QAction::triggered, this, [this] {
        actlst1Execute(actEdit);
        actEditExecute();
    });
    connect(actReplace, &QAction::triggered, this, [this] {
        actlst1Execute(actReplace);
        actReplaceExecute();
    });
    connect(actLocate, &QAction::triggered, this, [this] {
        actlst1Execute(actLocate);
        actLocateExecute();
    });
    // Clearing and filling the tree also moves the current item. FRebuilding keeps those signals
    // from reaching TVCompListChange while nodes are half built.
    connect(TVCompList, &QTreeWidget::currentItemChanged, this, [this] {
        if (!FRebuilding)
            TVCompListChange();
    });
    connect(TVCompList, &QTreeWidget::itemDoubleClicked, this, [this] { TVCompListDblClick(); });
    // The activated signal comes only from the user's choice, so setting the index in code starts
    // no refresh.
    connect(cbbFilter, &QComboBox::activated, this, [this] { UpdateFrm(); });
    connect(cbbCompSet, &QComboBox::activated, this, [this] { cbbCompSetChange(); });
    actlst1Update();
}

// The grid is a child widget and is deleted by the base class destructor, after the unique_ptr
// members are gone. It is therefore unlinked here, while the view and the provider still exist.
TfrmBatchVerticalPipeSetting::~TfrmBatchVerticalPipeSetting()
{
    UnlinkGridFromView(zqgComponent, zdpComponent.get(), FDataView.get());
    FDataView->SetDataObject(nullptr);
}

// Has to come before InitData, which returns false without a mediator. An object of another class
// is stored as null.
void TfrmBatchVerticalPipeSetting::SetImageMediator(TObject* AMediator)
{
    FImageMediator = dynamic_cast<TCaImageMediator*>(AMediator);
}

QString TfrmBatchVerticalPipeSetting::EmptyMessage() const
{
    return QStringLiteral("当前选中的构件都不能设置垂直管线！");
}

// Returns true only when at least one device was found. Without a project or a mediator it returns
// false silently, and without a suitable device it first shows EmptyMessage.
bool TfrmBatchVerticalPipeSetting::InitData(TObject* AProject, const QList<TObject*>& AShapes)
{
    auto* project = dynamic_cast<TCaProject*>(AProject);
    if (!project || !FImageMediator)
        return false;
    FProject = project;
    // Each start begins with the scope over all listed devices; CollectLikePipes reads 0 as the
    // own device, 1 as the ticked ones and 2 as all.
    FOperMode = 2;
    CollectPipeDevices(AShapes);
    if (FShapeList.empty()) {
        MessageDlg(EmptyMessage(), mtInformation, MsgDlgButtons({mbOK}));
        return false;
    }
    cbbCompSet->hide();
    FillDeviceFilter();
    RebuildTree();
    if (TVCompList->topLevelItemCount() > 0) {
        TVCompList->setCurrentItem(TVCompList->topLevelItem(0));
        // setCurrentItem emits nothing when the item is already current, so the handler is called
        // directly as well. It also moves FCurComp from the first shape's device to the first one
        // in sorted order.
        TVCompListChange();
    }
    if (FCurComp)
        ShowPipeGrid();
    else
        ShowParamFrame(nullptr);
    // Reached only on success, so both early returns leave the undo list as it was.
    TCaUndoCommandList::GetInstance().Clear();
    return true;
}

// Looks the component up by its path at each call instead of keeping a pointer. The result is null
// without a project, for a shape of another class, or when the lookup yields no TCaComponent.
TCaComponent* TfrmBatchVerticalPipeSetting::ComponentOfShape(TObject* AShape) const
{
    auto* shape = dynamic_cast<TCaDigitizerShape*>(AShape);
    return shape && FProject ? AsComp(FProject->FindItemByIDPath(shape->GetComponentIdPath())) : nullptr;
}

// The pick radius grows with the page's horizontal scale: a scale of 100 gives 12, a scale of 50
// gives 6. Without a current page it is 0.
double TfrmBatchVerticalPipeSetting::PickTolerance() const
{
    TCaBluePrint* page = FImageMediator ? FImageMediator->GetCurBluePrint() : nullptr;
    return page ? page->GetHorizontalScale() / 100.0 * 12.0 : 0.0;
}

// Fills FShapeList with the shapes whose component may carry a vertical pipe. A shape passes when
// its component is not filtered out, its specialty has rules, the rules accept the device, and a
// fitting line lies at its first point. Shapes failing any test are left out silently.
void TfrmBatchVerticalPipeSetting::CollectPipeDevices(const QList<TObject*>& AShapes)
{
    FShapeList.clear();
    TCaBluePrint* page = FImageMediator ? FImageMediator->GetCurBluePrint() : nullptr;
    if (!page)
        return;
    TCaShapeRefList lines;
    FImageMediator->GetLineShapeList(lines);
    // A set, because each hit of each device is looked up in it.
    const QSet<TCaBaseShape*> lineSet(lines.begin(), lines.end());
    const float tolerance = float(PickTolerance());
    for (TObject* object : AShapes) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(object);
        TCaComponent* comp = shape ? AsComp(shape->GetOwnerComponent()) : nullptr;
        if (!comp)
            continue;
        if (FOnFilterComponent) {
            bool skip = false;
            FOnFilterComponent(comp, skip);
            if (skip)
                continue;
        }
        std::unique_ptr<TCaBaseVerticalPipe> rules
            = TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(comp->GetCompSpec());
        if (!rules)
            continue;
        // The device test chooses the line test that goes with it. A fire hydrant refused by the
        // general rule gets a second chance with the fire pipe test, and other refused devices are
        // skipped.
        std::function<bool(TCaComponent*, TCaBaseShape*)> lineTest;
        if (rules->DeviceCanCreateVerticalPipe(comp, shape))
            lineTest = [&rules](TCaComponent* ALine, TCaBaseShape* AShape) {
                return rules->LineCanCreateVerticalPipe(ALine, AShape);
            };
        else if (dynamic_cast<TCaFireControlVerticalPipe*>(rules.get())
                 && TCaFireControlVerticalPipe::DeviceIsFireHydrant(comp, shape))
            lineTest = [](TCaComponent* ALine, TCaBaseShape* AShape) {
                return TCaFireControlVerticalPipe::LineIsFirePipe(ALine, AShape);
            };
        else
            continue;
        TCaPointList* points = shape->GetPointList();
        if (!points || points->Count() == 0)
            continue;
        const TCaPoint* p = points->GetPoint(0);
        // The page's own index answers the lines hit there, last first.
        const TCaShapeRefList hits = page->PickAllShape(shape, float(p->GetX()), float(p->GetY()), tolerance);
        for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
            if (!lineSet.contains(*it))
                continue;
            auto* lineShape = dynamic_cast<TCaDigitizerShape*>(*it);
            TCaComponent* line = lineShape ? AsComp(lineShape->GetOwnerComponent()) : nullptr;
            auto* set = line ? dynamic_cast<TCaComponentSet*>(line->GetComponentSet()) : nullptr;
            // The line must share the device's specialty, and its component set must have a
            // vertical template, before the specialty's own test is asked.
            if (set && line->GetCompSpec() == comp->GetCompSpec() && set->HasVerticalTemplate()
                && lineTest(line, lineShape)) {
                FShapeList.push_back(shape);
                // One fitting line is enough. Without the break a shape lying on three such lines
                // would be listed three times.
                break;
            }
        }
    }
}

// Rebuilds the filter from the component sets of the collected devices, one entry per displayed
// text. The earlier choice is found again by its text, and if that entry is gone the filter falls
// back to 全部 at index 0.
void TfrmBatchVerticalPipeSetting::FillDeviceFilter()
{
    const QString remembered = cbbFilter->currentText();
    const QSignalBlocker blocker(cbbFilter);
    cbbFilter->clear();
    cbbFilter->addItem(kAll, QVariant::fromValue<quintptr>(0));
    QSet<QString> seen;
    for (TCaBaseShape* shape : FShapeList) {
        TCaComponent* comp = ComponentOfShape(shape);
        auto* set = comp ? dynamic_cast<TCaComponentSet*>(comp->GetComponentSet()) : nullptr;
        if (!set)
            continue;
        // A set named A with specialty B is shown as A（B）, so sets of the same name in different
        // specialties stay apart.
        const QString text = set->GetName() + QStringLiteral("（") + set->GetCompSpec() + QStringLiteral("）");
        if (seen.contains(text))
            continue;
        seen.insert(text);
        cbbFilter->addItem(text, QVariant::fromValue(quintptr(set)));
    }
    const int at = cbbFilter->findText(remembered, Qt::MatchExactly);
    cbbFilter->setCurrentIndex(at >= 0 ? at : 0);
}

// An index of 0 is the entry for all, and -1 means nothing is selected; both let every component
// through. Otherwise the set's address is compared with the one kept in the entry.
bool TfrmBatchVerticalPipeSetting::MatchesFilter(TCaComponent* AComp) const
{
    if (cbbFilter->currentIndex() <= 0)
        return true;
    return quintptr(AComp->GetComponentSet()) == cbbFilter->currentData().value<quintptr>();
}

// The pointer is stored as an integer in UserRole and nothing checks that the component still
// exists. Use the result only while the tree matches the model, that is, before components are
// removed or after a rebuild.
TCaComponent* TfrmBatchVerticalPipeSetting::NodeComponent(const QTreeWidgetItem* ANode)
{
    return ANode ? reinterpret_cast<TCaComponent*>(ANode->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

// Lists each device followed by its children, in display order. RebuildAtFocusRow counts rows in
// this list: with two pipes under the first device, the second device is at index 3.
QList<QTreeWidgetItem*> TfrmBatchVerticalPipeSetting::AllNodes() const
{
    QList<QTreeWidgetItem*> nodes;
    for (int i = 0; i < TVCompList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* device = TVCompList->topLevelItem(i);
        nodes << device;
        for (int k = 0; k < device->childCount(); ++k)
            nodes << device->child(k);
    }
    return nodes;
}

// Starts afresh from the nodes now in the tree, so a device that the filter left out comes back
// unticked. Must run before the tree is cleared.
void TfrmBatchVerticalPipeSetting::SaveTickedDevices()
{
    FTreeNodeCheckedList.clear();
    for (int i = 0; i < TVCompList->topLevelItemCount(); ++i)
        // By the path the node keeps: its component may be gone by now.
        if (QTreeWidgetItem* node = TVCompList->topLevelItem(i); node->checkState(0) == Qt::Checked)
            FTreeNodeCheckedList << node->data(0, Qt::UserRole + 1).toString();
}

// Returns a node that belongs to no tree yet; RebuildTree hands it over with addTopLevelItems. The
// path in UserRole + 1 is set for device nodes only, because ticks exist only there.
QTreeWidgetItem* TfrmBatchVerticalPipeSetting::AddDeviceNode(TCaComponent* AComp, const QSet<QString>& ATicked)
{
    auto* node = new QTreeWidgetItem(QStringList{AComp->GetName()});
    node->setData(0, Qt::UserRole, QVariant::fromValue(quintptr(AComp)));
    node->setData(0, Qt::UserRole + 1, AComp->GetIDPath());
    node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
    node->setCheckState(0, ATicked.contains(AComp->GetIDPath()) ? Qt::Checked : Qt::Unchecked);
    for (int i = 0; i < AComp->Count(); ++i) {
        TCaComponent* sub = AsComp(AComp->GetSubComp(i));
        auto* temp = sub ? dynamic_cast<TCaBaseComponent*>(sub->GetTempComp()) : nullptr;
        // Only direct children that are vertical and whose template component is a root become
        // pipe nodes; the device's other parts stay out of the tree.
        if (!sub || sub->GetCompDirect() != cdVertical || !temp || !temp->IsRootComp())
            continue;
        auto* child = new QTreeWidgetItem(node, QStringList{sub->GetName()});
        child->setData(0, Qt::UserRole, QVariant::fromValue(quintptr(sub)));
    }
    return node;
}

void TfrmBatchVerticalPipeSetting::HideChildCheckBoxes()
{
    for (int i = 0; i < TVCompList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* device = TVCompList->topLevelItem(i);
        for (int k = 0; k < device->childCount(); ++k) {
            device->child(k)->setFlags(device->child(k)->flags() & ~Qt::ItemIsUserCheckable);
            // Qt draws a check box wherever CheckStateRole holds a value, whatever the flags say,
            // so the role is emptied as well.
            device->child(k)->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
}

// Replaces all nodes from FShapeList and the filter while keeping the ticks. The current item is
// left for the caller to set, and FCurComp is only provisional until TVCompListChange has run.
void TfrmBatchVerticalPipeSetting::RebuildTree()
{
    TVCompList->setUpdatesEnabled(false);
    FRebuilding = true;
    FCurComp = nullptr;
    // Reads the check boxes of the old nodes, so it has to stand before clear, which deletes them.
    SaveTickedDevices();
    TVCompList->clear();
    // Sorted once when all nodes are in, not at every insertion.
    TVCompList->setSortingEnabled(false);
    const QSet<QString> ticked(FTreeNodeCheckedList.begin(), FTreeNodeCheckedList.end());
    QList<QTreeWidgetItem*> nodes;
    for (TCaBaseShape* shape : FShapeList) {
        TCaComponent* comp = ComponentOfShape(shape);
        if (!comp || !MatchesFilter(comp))
            continue;
        nodes << AddDeviceNode(comp, ticked);
        // The first device in shape order, which need not be the top node once the tree is sorted.
        if (!FCurComp)
            FCurComp = comp;
    }
    TVCompList->addTopLevelItems(nodes);
    // An item can be expanded only once it belongs to a tree, hence after addTopLevelItems.
    for (QTreeWidgetItem* node : nodes)
        node->setExpanded(true);
    // Switching sorting on again sorts the tree at once by the column and order of its header.
    TVCompList->setSortingEnabled(true);
    FRebuilding = false;
    HideChildCheckBoxes();
    TVCompList->setUpdatesEnabled(true);
}

bool TfrmBatchVerticalPipeSetting::AnyDeviceTicked() const
{
    for (int i = 0; i < TVCompList->topLevelItemCount(); ++i)
        if (TVCompList->topLevelItem(i)->checkState(0) == Qt::Checked)
            return true;
    return false;
}

// Brings FCurComp, the right side and the actions in line with the current node. FCurComp is
// always the device, even when a pipe node is selected, so code that needs the selected pipe takes
// it from the node.
void TfrmBatchVerticalPipeSetting::TVCompListChange()
{
    QTreeWidgetItem* node = TVCompList->currentItem();
    TCaComponent* comp = NodeComponent(node);
    if (!comp) {
        actlst1Update();
        return;
    }
    FCurComp = comp->IsRootComp() ? comp : AsComp(comp->GetRootComp());
    cbbCompSet->hide();
    // A node without a parent is a device and shows the grid of its pipes; a child is a vertical
    // pipe and shows its parameters.
    if (!node->parent()) {
        actAdd->setStatusTip(QStringLiteral("选中点设备时，操作只对当前节点有效！"));
        ShowPipeGrid();
    } else {
        ShowParamFrame(comp);
        actAdd->setStatusTip(QString());
    }
    actlst1Update();
}

// Chooses which parameter the grid's view reads as the pipe length. Fire devices of subclass 室内消火栓
// or 消火栓箱 use 管长, and all others take the name their specialty's rules give. Without a device or
// rules the earlier name stays.
void TfrmBatchVerticalPipeSetting::SetPipeLengthField()
{
    if (!FCurComp)
        return;
    std::unique_ptr<TCaBaseVerticalPipe> rules
        = TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(FCurComp->GetCompSpec());
    if (!rules)
        return;
    const QString subClass = FCurComp->GetCompSubClass();
    if (dynamic_cast<TCaFireControlVerticalPipe*>(rules.get())
        && (subClass == QStringLiteral("室内消火栓") || subClass == QStringLiteral("消火栓箱")))
        FDataView->SetPipeLengthFieldName(QStringLiteral("管长"));
    else
        FDataView->SetPipeLengthFieldName(rules->GetPipeLengthFieldName());
}

void TfrmBatchVerticalPipeSetting::ShowPipeGrid()
{
    // isVisibleTo tells whether the frame would show once the dialog does. InitData can run before
    // the dialog is on screen, when plain isVisible would be false for both widgets and the swap
    // would be missed.
    if (frmCompInputParam->isVisibleTo(this)) {
        frmCompInputParam->hide();
        zqgComponent->show();
    }
    ClearParamFrame();
    // Set before binding, so that the right field name is in place when the grid takes the device.
    SetPipeLengthField();
    checkpanels::BindGrid(FDataView.get(), zdpComponent.get(), zqgComponent, FCurComp);
}

void TfrmBatchVerticalPipeSetting::ShowParamFrame(TObject* AComp)
{
    if (!frmCompInputParam->isVisibleTo(this)) {
        zqgComponent->hide();
        frmCompInputParam->show();
    }
    // A null component is allowed here: it empties the frame while leaving it on display.
    frmCompInputParam->InitData(AComp);
}

void TfrmBatchVerticalPipeSetting::ClearParamFrame() { frmCompInputParam->InitData(nullptr); }

void TfrmBatchVerticalPipeSetting::NotifyProject()
{
    if (FProject)
        FProject->NotifyObservers(this);
}

// The common refresh after each operation. While the dialog is hidden it does no work and only
// sets FNeedRefresh.
void TfrmBatchVerticalPipeSetting::UpdateFrm()
{
    if (!isVisible()) {
        FNeedRefresh = true;
        return;
    }
    FNeedRefresh = false;
    RefreshShapes();
    RebuildAtFocusRow();
}

// Keeps the selection by position, not by component, because the component at that row may just
// have been deleted. The row is read before the rebuild and applied after it.
void TfrmBatchVerticalPipeSetting::RebuildAtFocusRow()
{
    const QList<QTreeWidgetItem*> before = AllNodes();
    // indexOf gives -1 when nothing is current, and max turns that into the first row.
    FFocusRow = std::max<int>(0, int(before.indexOf(TVCompList->currentItem())));
    // Nothing may stay bound to components the rebuild no longer shows.
    ClearParamFrame();
    checkpanels::BindGrid(FDataView.get(), zdpComponent.get(), zqgComponent, nullptr);
    RebuildTree();
    const QList<QTreeWidgetItem*> nodes = AllNodes();
    if (nodes.isEmpty()) {
        FCurComp = nullptr;
        actlst1Update();
        return;
    }
    // When the tree has shrunk the last row is taken: row 5 with four nodes left becomes row 3.
    // The empty list has already returned above.
    FFocusRow = std::min<int>(FFocusRow, int(nodes.size()) - 1);
    TVCompList->setCurrentItem(nodes[FFocusRow]);
    // Called directly too, because setCurrentItem emits no signal if the node is already current.
    TVCompListChange();
}

// Delete and replace need a pipe node and edit needs a device node, while add and locate work on
// either because they go by FCurComp.
void TfrmBatchVerticalPipeSetting::actlst1Update()
{
    QTreeWidgetItem* node = TVCompList->currentItem();
    const bool pipeNode = node && node->parent();
    actDelete->setEnabled(pipeNode);
    actReplace->setEnabled(pipeNode);
    actAdd->setEnabled(node != nullptr);
    actLocate->setEnabled(node != nullptr);
    actEdit->setEnabled(node && !node->parent());
}

// --- Snapshots ------------------------------------------------------------------------------

bool TfrmBatchVerticalPipeSetting::RunGuarded(const QList<TCaComponent*>& AComps, const std::function<void()>& AWork)
{
    struct TSnapshot {
        TCaComponent* Comp;
        std::unique_ptr<TCaComponentMemenTo> Memo;
        QStringList VerticalSubComps;
    };
    std::vector<TSnapshot> snapshots;
    QSet<TCaComponent*> taken;
    if (FProject)
        FProject->NotifyStopUpdateFrm();
    for (TCaComponent* comp : AComps) {
        // Callers may pass nulls and repeats, such as one pipe serving several devices. Both are
        // skipped, so each component has exactly one snapshot from before the work.
        if (!comp || taken.contains(comp))
            continue;
        taken.insert(comp);
        auto memo = std::make_unique<TCaComponentMemenTo>();
        memo->MemenTo(comp);
        // The list of vertical pipes joined to a component is recorded beside its memento and
        // written back separately below.
        snapshots.push_back({comp, std::move(memo), comp->GetVerticalSubCompList()});
    }
    QString error;
    try {
        AWork();
        return true;
    } catch (const ECaException& e) {
        error = e.Message();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // Grid and frame let go first, since restoring may replace the very parts they are showing.
    ClearParamFrame();
    checkpanels::BindGrid(FDataView.get(), zdpComponent.get(), zqgComponent, nullptr);
    if (FProject)
        FProject->NotifyStopUpdateFrm();
    for (auto it = snapshots.rbegin(); it != snapshots.rend(); ++it) {
        it->Memo->RestoreTo(it->Comp);
        // Walks a copy, so that taking paths out of the component cannot disturb the loop. The
        // list is emptied completely and then refilled in its recorded order.
        for (const QString& path : QStringList(it->Comp->GetVerticalSubCompList()))
            it->Comp->RemoveVerticalSubComp(path);
        for (const QString& path : it->VerticalSubComps)
            it->Comp->AddVerticalSubComp(path);
    }
    if (FProject)
        FProject->Calc();
    // Rebuilds before the message box opens, because its event loop would otherwise serve nodes
    // whose pointers date from before the restore.
    RebuildAtFocusRow();
    MessageDlg(error, mtError, MsgDlgButtons({mbOK}));
    return false;
}

// --- Like vertical pipes and the devices of a scope -------------------------------------------

TCaComponent* TfrmBatchVerticalPipeSetting::PipeOfVertical(TCaComponent* AVertical) const
{
    return AVertical && FProject ? AsComp(FProject->FindItemByIDPath(AVertical->GetPipeCompIDPath())) : nullptr;
}

// Gathers the vertical pipes a parameter edit spreads to. AMode picks the devices: 2 takes all in
// the tree, 1 the ticked ones, 0 only the device owning AVertical. Devices hidden by the filter
// have no node and are never reached.
QList<TCaComponent*> TfrmBatchVerticalPipeSetting::CollectLikePipes(int AMode, TCaComponent* AVertical)
{
    QList<TCaComponent*> result;
    if (!AVertical)
        return result;
    TCaBaseComponent* ownDevice = AVertical->GetRootComp();
    for (int i = 0; i < TVCompList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = TVCompList->topLevelItem(i);
        TCaComponent* device = NodeComponent(node);
        if (!device)
            continue;
        const bool inScope = AMode == 2 || (AMode == 1 && node->checkState(0) == Qt::Checked)
                             || (AMode == 0 && device == ownDevice);
        if (!inScope)
            continue;
        // With FSubMode 1 each device gives at most one pipe: the selected one on the current
        // device, the first match by name and specialty on the others.
        if (FSubMode == 1) {
            if (device == FCurComp)
                result << AVertical;
            else if (TCaComponent* like = device->GetItemByNameAndSpec(AVertical->GetName(), AVertical->GetCompSpec()))
                result << like;
            continue;
        }
        for (int k = device->Count() - 1; k >= 0; --k) {
            TCaComponent* sub = AsComp(device->GetSubComp(k));
            // Otherwise every like pipe counts, except the selected one itself, which is the pipe
            // being edited in the frame.
            if (sub && sub != AVertical && IsLike(sub, AVertical->GetName(), AVertical->GetCompSpec()))
                result << sub;
        }
    }
    return result;
}

// Pairs each other device in scope with the pipe that a vertical pipe on it joins or would join,
// as pipe first and device second. The current device is left out because callers treat it
// themselves. With AMode 0 the result stays empty.
bool TfrmBatchVerticalPipeSetting::CollectOtherDevices(const QString& AName, const QString& ASpec,
                                                       const QString& ASubClass, int AMode,
                                                       std::vector<std::pair<TCaComponent*, TCaComponent*>>& APairs)
{
    APairs.clear();
    TCaBluePrint* page = FImageMediator ? FImageMediator->GetCurBluePrint() : nullptr;
    const float tolerance = float(PickTolerance());
    for (int i = 0; i < TVCompList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = TVCompList->topLevelItem(i);
        TCaComponent* device = NodeComponent(node);
        if (!device || device->GetRootComp() == FCurComp)
            continue;
        TCaComponent* pipe = nullptr;
        // A device that already has a like vertical pipe uses the pipe this one joins, and is
        // skipped if that cannot be found. Only a device without one is searched on the page.
        if (TCaComponent* like = device->GetItemByNameAndSpec(AName, ASpec)) {
            pipe = PipeOfVertical(like);
            if (!pipe)
                continue;
        } else {
            TCaDigitizerShape* shape = nullptr;
            double x = 0, y = 0;
            if (!page || !FirstPointOf(device, shape, x, y))
                continue;
            const TCaShapeRefList picked = page->PickAllShape(shape, float(x), float(y), tolerance);
            for (TCaBaseShape* hit : picked)
                if (TCaComponent* comp = ComponentOfShape(hit); IsLike(comp, AName, ASpec))
                    pipe = comp;
            // Runs after the search by name and overrules it: a hit of the wanted subclass and
            // specialty wins, and among several the last one. If P1 matches by name and P2 by
            // subclass, P2 is taken.
            for (TCaBaseShape* hit : picked)
                if (TCaComponent* comp = ComponentOfShape(hit);
                    comp && comp->GetCompSubClass() == ASubClass && comp->GetCompSpec() == ASpec)
                    pipe = comp;
            if (!pipe)
                continue;
        }
        if (AMode == 2 || (AMode == 1 && node->checkState(0) == Qt::Checked))
            APairs.emplace_back(pipe, device);
    }
    return !APairs.empty();
}

// --- Parameters -----------------------------------------------------------------------------

bool TfrmBatchVerticalPipeSetting::ApplyParamToLikePipes(const QString& ACode, const QString& AValue)
{
    TCaComponent* vertical = NodeComponent(TVCompList->currentItem());
    const int answer = TfrmQueryWithOperMode::ExecuteQuery(QStringLiteral("确定按当前选择范围修改？"),
        kRemarkTail + QStringLiteral("如果点设备的垂直管线不同专业，则不能应用！"), AnyDeviceTicked(), true, FOperMode,
        FSubMode, this);
    if (answer != mrOk)
        return false;
    // Gathered after the query, so that it works with the scope in force once the user has
    // confirmed.
    const QList<TCaComponent*> likes = CollectLikePipes(FOperMode, vertical);
    // Only expressions change here: the old ones are kept and written back, so the components
    // the frame and the tree show stay where they are.
    std::vector<std::pair<TCaComponent*, QString>> old;
    // All old expressions are read before the first write, so a failure at the third pipe can
    // still undo the first two.
    for (TCaComponent* like : likes)
        old.emplace_back(like, like->GetParamList()->GetParamExprByCode(ACode));
    try {
        for (TCaComponent* like : likes) {
            if (OnBeforeDeviceWrite)
                OnBeforeDeviceWrite(AsComp(like->GetRootComp()));
            like->GetParamList()->SetParamExpr(ACode, AValue);
            // Each write is followed by a notification downwards and a calculation, and the undo
            // below repeats the same three steps so that derived values return as well.
            like->Notify(like, downMsg);
            like->Calc();
        }
    } catch (const std::exception& e) {
        const QString error
            = dynamic_cast<const ECaException*>(&e) ? static_cast<const ECaException&>(e).Message() : QString::fromUtf8(e.what());
        for (auto it = old.rbegin(); it != old.rend(); ++it) {
            it->first->GetParamList()->SetParamExpr(ACode, it->second);
            it->first->Notify(it->first, downMsg);
            it->first->Calc();
        }
        MessageDlg(error, mtError, MsgDlgButtons({mbOK}));
        return false;
    }
    return true;
}

// Runs before the frame stores the typed value. The frame's own check comes first and may change
// the value or refuse it with -1; only an accepted value goes to the like pipes, and their refusal
// is passed on as -1 too.
void TfrmBatchVerticalPipeSetting::BeforeParamEdit(TObject* ASender, int ARow, const QString& AField, QVariant& AValue,
                                                   int& AHRValue)
{
    frmCompInputParam->zdpParamBeforeSetProviderEidtText(ASender, ARow, AField, AValue, AHRValue);
    if (AHRValue == -1)
        return;
    TCaCompParam* param = frmCompInputParam->GetCompParam(ARow);
    if (param && !ApplyParamToLikePipes(param->GetCode(), AValue.toString()))
        AHRValue = -1;
}

// The project is calculated before observers are told and the grid is redrawn, so that both find
// the new results.
void TfrmBatchVerticalPipeSetting::AfterParamEdit(TObject* ASender, int ARow, const QString& AField, QVariant& AValue,
                                                  int& AHRValue)
{
    frmCompInputParam->zdpParamAfterSetProviderEidtText(ASender, ARow, AField, AValue, AHRValue);
    if (FProject)
        FProject->Calc();
    NotifyProject();
    frmCompInputParam->Grid()->RefreshView();
}

// --- Delete, replace, add -------------------------------------------------------------------

void TfrmBatchVerticalPipeSetting::DropPipe(TCaComponent* ADevice, TCaComponent* AVertical, TCaComponent* APipe,
                                            TCaComponentSet* ANewSet)
{
    AVertical->NotifyTerminalsDel();
    const QString path = AVertical->GetIDPath();
    if (APipe)
        APipe->RemoveVerticalSubComp(path);
    // A like vertical pipe may join another pipe than the selected one's: that one forgets it too.
    if (TCaComponent* own = PipeOfVertical(AVertical); own && own != APipe)
        own->RemoveVerticalSubComp(path);
    ADevice->Remove(AVertical);
    // The replacement joins APipe. If that is null, AddVerticalPipeTo adds nothing.
    if (ANewSet)
        AddVerticalPipeTo(APipe, ADevice, ANewSet);
}

void TfrmBatchVerticalPipeSetting::DropLikePipes(TCaComponent* ADevice, TCaComponent* ALike, TCaComponent* APipe,
                                                 TCaComponentSet* ANewSet, bool AOnlyFirst)
{
    // Copied because ALike may itself be among the pipes dropped below.
    const QString name = ALike->GetName();
    const QString spec = ALike->GetCompSpec();
    if (AOnlyFirst) {
        if (TCaComponent* first = ADevice->GetItemByNameAndSpec(name, spec))
            DropPipe(ADevice, first, APipe, ANewSet);
        return;
    }
    // Goes backwards so that a removal does not shift the children still to be visited. Count is
    // checked again because a drop may change it by more than one: if two of four children go at k
    // = 3, k = 2 is out of range and is passed over.
    for (int k = ADevice->Count() - 1; k >= 0; --k)
        if (k < ADevice->Count())
            if (TCaComponent* sub = AsComp(ADevice->GetSubComp(k)); IsLike(sub, name, spec))
                DropPipe(ADevice, sub, APipe, ANewSet);
}

// Deletes like vertical pipes in the chosen scope, or replaces them when ANewSet is given. It
// collects everything it needs from the model first and then makes all changes in one RunGuarded
// call, so a failure on one device undoes the others too.
void TfrmBatchVerticalPipeSetting::DeleteOrReplacePipe(TCaComponentSet* ANewSet)
{
    TCaComponent* vertical = NodeComponent(TVCompList->currentItem());
    TCaComponent* device = FCurComp;
    if (!vertical || !device || vertical == device)
        return;
    // Name, specialty and subclass are copied up front, because they are still needed after the
    // selected pipe is gone.
    const QString name = vertical->GetName();
    const QString spec = vertical->GetCompSpec();
    const QString subClass = vertical->GetCompSubClass();
    TCaComponent* pipe = PipeOfVertical(vertical);
    // Grid and frame are emptied before any removal, so that neither stays bound to a deleted
    // component.
    ClearParamFrame();
    checkpanels::BindGrid(FDataView.get(), zdpComponent.get(), zqgComponent, nullptr);
    // Without a joined pipe only the selected vertical pipe is removed, and the chosen scope is
    // not consulted.
    if (!pipe) {
        RunGuarded({device}, [&] {
            vertical->NotifyTerminalsDel();
            device->Remove(vertical);
        });
        UpdateFrm();
        NotifyProject();
        return;
    }
    std::vector<std::pair<TCaComponent*, TCaComponent*>> pairs;
    if (FOperMode == 1 || FOperMode == 2)
        CollectOtherDevices(name, spec, subClass, FOperMode, pairs);
    QList<TCaComponent*> touched{device, pipe};
    for (const auto& [otherPipe, otherDevice] : pairs)
        touched << otherDevice << otherPipe;
    // DropPipe also changes the pipe that each like vertical pipe joins, so those pipes need a
    // snapshot as well. The outer loop walks a copy because touched grows inside it. A null from
    // PipeOfVertical is dropped in RunGuarded.
    for (TCaComponent* owner : QList<TCaComponent*>(touched))
        for (int k = 0; k < owner->Count(); ++k)
            if (TCaComponent* sub = AsComp(owner->GetSubComp(k)); IsLike(sub, name, spec))
                touched << PipeOfVertical(sub);
    RunGuarded(touched, [&] {
        if (OnBeforeDeviceWrite)
            OnBeforeDeviceWrite(device);
        if (FSubMode == 1) {
            DropPipe(device, vertical, pipe, ANewSet);
        } else {
            // The like pipes are found by the selected one's name, which may go first.
            for (int k = device->Count() - 1; k >= 0; --k)
                if (k < device->Count())
                    if (TCaComponent* sub = AsComp(device->GetSubComp(k)); IsLike(sub, name, spec))
                        DropPipe(device, sub, pipe, ANewSet);
        }
        for (const auto& [otherPipe, otherDevice] : pairs) {
            if (OnBeforeDeviceWrite)
                OnBeforeDeviceWrite(otherDevice);
            // A device paired only through a page hit has no like vertical pipe, so there is
            // nothing to delete or replace on it.
            if (TCaComponent* like = otherDevice->GetItemByNameAndSpec(name, spec))
                DropLikePipes(otherDevice, like, otherPipe, ANewSet, FSubMode == 1);
        }
    });
    // Runs after a failure as well as after success.
    UpdateFrm();
    NotifyProject();
}

// Leaves the creation to the rules of the pipe's specialty, which need the pipe's first drawn
// shape. Without a pipe, a shape or rules nothing is added.
bool TfrmBatchVerticalPipeSetting::AddVerticalPipeTo(TCaComponent* APipe, TCaComponent* ADevice, TCaComponentSet* ASet)
{
    if (!APipe)
        return true;
    TCaDigitizerShape* line = TCaBaseVerticalPipe::FirstShapeOf(APipe);
    std::unique_ptr<TCaBaseVerticalPipe> rules
        = TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(APipe->GetCompSpec());
    if (rules && line)
        rules->AddVerticalSubCompToDeviceComp(ASet, ADevice, line, false);
    return true;
}

// Lets the user pick a component set, asks for the scope, then adds a vertical pipe to the current
// device and to the paired ones. Cancelling the picker ends here without a refresh, while
// declining the scope query still refreshes the dialog.
void TfrmBatchVerticalPipeSetting::AddVerticalPipe()
{
    if (!FCurComp)
        return;
    QTreeWidgetItem* node = TVCompList->currentItem();
    const QString text = node ? node->text(0) : QString();
    TfrmSelectComponentSet picker(this, FImageMediator);
    picker.InitData(FProject, FCurComp, text);
    TCaComponentSet* set = picker.exec() == QDialog::Accepted ? picker.GetChosenSet() : nullptr;
    if (!set)
        return;
    const int answer = TfrmQueryWithOperMode::ExecuteQuery(
        QStringLiteral("确定按当前选择范围增加垂直管线“") + set->GetName() + QStringLiteral("”？"),
        kRemarkTail + QStringLiteral("当添加的垂直管线与连接点设备的水平管线不属于同一构件小类，将无法应用到该点设备上！"),
        AnyDeviceTicked(), false, FOperMode, FSubMode, this);
    if (answer == mrOk) {
        TCaComponent* device = FCurComp;
        TCaComponent* pipe = picker.GetConnectingPipe();
        std::vector<std::pair<TCaComponent*, TCaComponent*>> pairs;
        // The current node's text serves as the name to look for, together with the specialty and
        // subclass of the chosen set.
        if (FOperMode == 1 || FOperMode == 2)
            CollectOtherDevices(text, set->GetCompSpec(), set->GetCompSubClass(), FOperMode, pairs);
        QList<TCaComponent*> touched{device, pipe};
        for (const auto& [otherPipe, otherDevice] : pairs)
            touched << otherDevice << otherPipe;
        ClearParamFrame();
        checkpanels::BindGrid(FDataView.get(), zdpComponent.get(), zqgComponent, nullptr);
        RunGuarded(touched, [&] {
            // Without a connecting pipe the current device gets nothing, but the other devices in
            // scope are still served.
            if (pipe) {
                if (OnBeforeDeviceWrite)
                    OnBeforeDeviceWrite(device);
                AddVerticalPipeTo(pipe, device, set);
            }
            for (const auto& [otherPipe, otherDevice] : pairs) {
                if (OnBeforeDeviceWrite)
                    OnBeforeDeviceWrite(otherDevice);
                AddVerticalPipeTo(otherPipe, otherDevice, set);
            }
        });
    }
    UpdateFrm();
    NotifyProject();
}

// Opens the list of replacement sets over a pipe node; device nodes are ignored. FReplaceNode is
// set before PlaceReplaceList, which reads it for the position.
void TfrmBatchVerticalPipeSetting::ShowReplaceList(QTreeWidgetItem* ANode)
{
    if (!ANode || !ANode->parent())
        return;
    FReplaceNode = ANode;
    FillReplaceList(ANode);
    PlaceReplaceList();
    cbbCompSet->show();
    cbbCompSet->raise();
}

// Names and FReplaceSets are filled by the same call and share their indexes, which
// cbbCompSetChange relies on. Do not sort or filter the one without the other.
void TfrmBatchVerticalPipeSetting::FillReplaceList(QTreeWidgetItem* ANode)
{
    const QSignalBlocker blocker(cbbCompSet);
    cbbCompSet->clear();
    FReplaceSets.clear();
    TCaComponent* vertical = NodeComponent(ANode);
    TCaComponentSetList* sets = SetsOf(FProject);
    TCaComponentSet* set = vertical && sets ? sets->FindItemByNameAndSpec(vertical->GetName(), vertical->GetCompSpec()) : nullptr;
    if (set) {
        QStringList names;
        sets->GetOption(names, FReplaceSets, set, cdHorizontal);
        cbbCompSet->addItems(names);
    }
    // Preselects the pipe's present name. If it is not among the options findText gives -1, and
    // the box starts with no selection.
    cbbCompSet->setCurrentIndex(cbbCompSet->findText(ANode->text(0), Qt::MatchExactly));
}

void TfrmBatchVerticalPipeSetting::PlaceReplaceList()
{
    if (!FReplaceNode)
        return;
    const QRect rect = TVCompList->visualItemRect(FReplaceNode);
    // The row's rectangle is in viewport coordinates, while the box is placed within its parent
    // panel, so the corner has to be mapped.
    const QPoint at = TVCompList->viewport()->mapTo(cbbCompSet->parentWidget(), rect.topLeft());
    // Stretches from the row's indent to the width of the tree, but never below 40: a tree 440
    // wide and a row starting at 20 give 420. The height follows the row unless the box itself
    // needs more.
    cbbCompSet->setGeometry(at.x(), at.y(), std::max(40, TVCompList->width() - rect.left()),
                            std::max(rect.height(), cbbCompSet->sizeHint().height()));
}

// Acts only if the node is still the current one and a different name was chosen. Whatever the
// outcome, the box is hidden and FReplaceNode cleared at the end.
void TfrmBatchVerticalPipeSetting::cbbCompSetChange()
{
    QTreeWidgetItem* node = FReplaceNode;
    const QString chosen = cbbCompSet->currentText();
    const int at = cbbCompSet->currentIndex();
    if (node && node == TVCompList->currentItem() && !chosen.isEmpty() && chosen != node->text(0)) {
        const int answer = TfrmQueryWithOperMode::ExecuteQuery(QStringLiteral("确定按当前选择范围将垂直管线“")
                + node->text(0) + QStringLiteral("”替换为“") + chosen + QStringLiteral("”？"),
            kRemarkTail + QStringLiteral("如果点设备的垂直管线不同专业，则不能替换！"), AnyDeviceTicked(), true,
            FOperMode, FSubMode, this);
        // The index is checked against FReplaceSets before use. The node must not be touched after
        // this call, since its refresh can delete the tree items.
        if (answer == mrOk && at >= 0 && at < FReplaceSets.size())
            DeleteOrReplacePipe(FReplaceSets[at]);
    }
    cbbCompSet->hide();
    FReplaceNode = nullptr;
}

void TfrmBatchVerticalPipeSetting::actAddExecute() { AddVerticalPipe(); }

void TfrmBatchVerticalPipeSetting::actDeleteExecute()
{
    QTreeWidgetItem* node = TVCompList->currentItem();
    if (!node || !node->parent())
        return;
    const int answer = TfrmQueryWithOperMode::ExecuteQuery(
        QStringLiteral("确定按当前选择范围删除垂直管线“") + node->text(0) + QStringLiteral("”？"),
        kRemarkTail + QStringLiteral("如果点设备的垂直管线不同专业，则不能删除！"), AnyDeviceTicked(), true, FOperMode,
        FSubMode, this);
    if (answer == mrOk)
        DeleteOrReplacePipe(nullptr);
}

void TfrmBatchVerticalPipeSetting::actReplaceExecute() { ShowReplaceList(TVCompList->currentItem()); }

void TfrmBatchVerticalPipeSetting::actEditExecute() { EditCurrentDevice(); }

void TfrmBatchVerticalPipeSetting::actLocateExecute() { LocateCurrentDevice(); }

// Opens the pipe view on the device's first shape, provided the image form implements
// ICaVerticalPipeImageForm. The grid is released beforehand because the device may be changed
// there, and UpdateFrm then binds it again.
void TfrmBatchVerticalPipeSetting::EditCurrentDevice()
{
    if (!FCurComp)
        return;
    TObjectList shapes(false);
    FCurComp->GetShapeList(&shapes);
    auto* view = dynamic_cast<ICaVerticalPipeImageForm*>(FImageForm);
    if (shapes.Count() > 0 && view) {
        checkpanels::BindGrid(FDataView.get(), zdpComponent.get(), zqgComponent, nullptr);
        view->ShowVerticalPipe(dynamic_cast<TCaBaseShape*>(shapes.Items(0)));
    }
    UpdateFrm();
    NotifyProject();
}

// Always goes to the device, even when one of its vertical pipes is the current node, because
// FCurComp holds the root component.
void TfrmBatchVerticalPipeSetting::LocateCurrentDevice()
{
    if (FCurComp && FImageForm)
        FImageForm->LocateShapeBy(FCurComp, true, true);
}

// A double click on a device shows its pipes and locates it in the drawing; on a vertical pipe it
// opens the replacement list.
void TfrmBatchVerticalPipeSetting::TVCompListDblClick()
{
    QTreeWidgetItem* node = TVCompList->currentItem();
    if (!node)
        return;
    if (!node->parent()) {
        ShowPipeGrid();
        LocateCurrentDevice();
    } else {
        ShowReplaceList(node);
    }
}

void TfrmBatchVerticalPipeSetting::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    TVCompList->setFocus();
}

void TfrmBatchVerticalPipeSetting::resizeEvent(QResizeEvent* AEvent)
{
    QDialog::resizeEvent(AEvent);
    // The box is in no layout, so it has to be moved by hand when the tree beneath it changes
    // size.
    if (cbbCompSet->isVisible())
        PlaceReplaceList();
}
