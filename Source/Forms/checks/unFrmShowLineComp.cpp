/*
 * Shows a carrier and the components on it as grid rows and acts on presses in them. InitData
 * keeps the components in FObjList and UpdateData binds that list to the grid through
 * FCompListView and zdpComp. In the view, SetDataObject builds the tree of one group with its
 * leaves, and DataViewBind flattens the expanded part into FObjectViewList. A press runs the other
 * way, from grid row to provider row to tree node to component, and then locates the component in
 * the image form or opens its properties.
 */
#include "Forms/checks/unFrmShowLineComp.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Forms/checks/unCheckPanelSupport.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "Forms/component_forms/unFrmZudProperties.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

// --- The tree ----------------------------------------------------------------------------------

TCaShowLineCompTreeViewItem* TCaShowLineCompTreeViewItem::GetItemByName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (auto* node = dynamic_cast<TCaShowLineCompTreeViewItem*>(GetItem(i)); node && node->GetName() == AName)
            return node;
    return nullptr;
}

TCaShowLineCompTreeView::TCaShowLineCompTreeView() : FRootItem(std::make_unique<TCaShowLineCompTreeViewItem>()) { }

int TCaShowLineCompTreeView::SetDataObject(TObject* ADataObject)
{
    // The row list holds plain pointers to tree nodes, so it is emptied before the nodes are
    // cleared.
    FObjectViewList.clear();
    FRootItem->Clear();
    const int result = TBaseDataView::SetDataObject(ADataObject);
    auto* list = dynamic_cast<IList*>(ADataObject);
    for (int i = 0; list && i < list->Count(); ++i) {
        auto* comp = dynamic_cast<TCaComponent*>(list->GetItem(i));
        if (!comp)
            continue;
        // The first component makes the group and, further down, also leaf 0. A list of tray,
        // wire1, wire2 gives the group tray with the leaves tray, wire1, wire2. Entries that are
        // no components are skipped, so the group need not come from item 0.
        if (FRootItem->Count() == 0) {
            auto group = std::make_unique<TCaShowLineCompTreeViewItem>();
            group->SetName(comp->GetName());
            group->SetDataObj(comp);
            group->SetOwner(FRootItem.get());
            FRootItem->Add(group.release());
        }
        auto* group = static_cast<TCaShowLineCompTreeViewItem*>(FRootItem->GetItem(0));
        auto leaf = std::make_unique<TCaShowLineCompTreeViewItem>();
        leaf->SetName(comp->GetName());
        leaf->SetDataObj(comp);
        leaf->SetOwner(group);
        group->Add(leaf.release());
    }
    return result;
}

int TCaShowLineCompTreeView::DataViewBind()
{
    FObjectViewList.clear();
    // Opens the root alone; the group keeps its own expanded or collapsed state across a rebind.
    FRootItem->Expand(false);
    const auto accept = [this](TObject* ANode) {
        bool canBind = true;
        if (OnBeforeDataItemBind)
            OnBeforeDataItemBind(ANode, canBind);
        if (canBind)
            FObjectViewList.append(ANode);
    };
    if (FRootItem->Count() == 0 || !FRootItem->GetExpanded())
        return 0;
    for (int g = 0; g < FRootItem->Count(); ++g) {
        auto* group = static_cast<TCaShowLineCompTreeViewItem*>(FRootItem->GetItem(g));
        accept(group);
        // Starts at 1 because leaf 0 is the component the group row already shows.
        if (group->GetExpanded())
            for (int i = 1; i < group->Count(); ++i)
                accept(group->GetItem(i));
    }
    return 0;
}

// Sorts twice: by name first, then by rank. The second sort is stable, so names of equal rank keep
// their alphabetical order: B, 其它, a, 电气 becomes 电气, a, B, 其它.
void TCaShowLineCompTreeView::SortData(TCaShowLineCompTreeViewItem* AData)
{
    if (!AData)
        return;
    std::vector<TCaShowLineCompTreeViewItem*> nodes;
    for (int i = 0; i < AData->Count(); ++i)
        nodes.push_back(static_cast<TCaShowLineCompTreeViewItem*>(AData->GetItem(i)));
    std::stable_sort(nodes.begin(), nodes.end(), [](const TCaShowLineCompTreeViewItem* a, const TCaShowLineCompTreeViewItem* b) {
        return CompareText(a->GetName(), b->GetName()) < 0;
    });
    const auto rank = [](const QString& AName) {
        if (AName == QStringLiteral("电气"))
            return 0;
        // Must be tested before the contains check below, which this name would also meet and so
        // get rank 2.
        if (AName == QStringLiteral("其它"))
            return 3;
        if (AName.contains(QStringLiteral("其他")) || AName.contains(QStringLiteral("其它")))
            return 2;
        return 1;
    };
    std::stable_sort(nodes.begin(), nodes.end(), [&rank](const TCaShowLineCompTreeViewItem* a, const TCaShowLineCompTreeViewItem* b) {
        return rank(a->GetName()) < rank(b->GetName());
    });
    // All nodes are taken out before the first goes back, so that adding them yields the sorted
    // order.
    for (TCaShowLineCompTreeViewItem* node : nodes)
        AData->Extract(node);
    for (TCaShowLineCompTreeViewItem* node : nodes) {
        AData->Add(node);
        if (node->Count() > 0)
            SortData(node);
    }
}

// --- The dialog --------------------------------------------------------------------------------

TfrmShowLineComp::TfrmShowLineComp(QWidget* AParent)
    : QDialog(AParent), zqgComp(new TZephraGrid(this)), btnOK(new QPushButton(QStringLiteral("确定"), this)),
      btnCancel(new QPushButton(QStringLiteral("退出"), this)),
      zdpComp(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpComp"), QStringLiteral("frmShowLineComp"))),
      FObjList(std::make_unique<TCaClassList<TCaComponent>>(false)),
      FCompListView(std::make_unique<TCaShowLineCompTreeView>())
{
    setObjectName(QStringLiteral("TfrmShowLineComp"));
    setWindowTitle(QStringLiteral("配线状况"));
    resize(450, 264);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("线构件列表"), this));
    layout->addWidget(zqgComp, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    layout->addLayout(bottom);
    btnOK->hide();
    // Keeps this button from becoming the dialog's default, so Enter pressed elsewhere does not
    // close the window.
    btnCancel->setAutoDefault(false);

    AddGridColumns(zqgComp, zdpComp.get(),
                   {{"Index", "序号", 30}, {"Name", "构件名称", 346}, {"ShowProperties", "属性", 40}});
    for (int i = 0; i < zqgComp->Columns()->Count(); ++i)
        zqgComp->Columns()->GetColumn(i)->SetCanEdit(false);
    // The fixed column is the row number; zqgCompMouseUp ignores presses left of FixedCols.
    zqgComp->SetFixedCols(1);
    zqgComp->SetDefaultRowHeight(20);
    checkpanels::ShowRowNumbers(zdpComp.get());
    zqgComp->OnGetCellParams = ApplyGridColorRules;
    zqgComp->OnDrawCell = [this](TZephraGrid* AGrid, int ACol, int ARow, const QRect& ARect, TGridDrawState) {
        TZephraColumn* column = AGrid->GetColumn(ACol);
        // Only property cells of rows that have a data object get the icon.
        if (!column || column->FieldName() != QStringLiteral("ShowProperties") ||
            !zdpComp->GetRowDataObj(AGrid->RawToProviderRow(ARow)))
            return;
        QPainter painter(AGrid->viewport());
        painter.fillRect(ARect, AGrid->palette().base());
        const QIcon icon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
        // At most 16 pixels, less in a small cell: 40 by 20 gives min(16, 38, 18) = 16, while a
        // height of 12 gives 10.
        const int side = std::min({16, ARect.width() - 2, ARect.height() - 2});
        icon.paint(&painter, QRect(ARect.center() - QPoint(side / 2, side / 2), QSize(side, side)));
    };
    FCompListView->OnBeforeDataItemBind = [](TObject*, bool& ACanBind) { ACanBind = true; };
    zqgComp->OnMouseUp = [this](TZephraBaseGrid*, Qt::MouseButton AButton, Qt::KeyboardModifiers, int X, int Y) {
        zqgCompMouseUp(AButton, X, Y);
    };
    LinkGridToView(zqgComp, zdpComp.get(), FCompListView.get());
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmShowLineComp::~TfrmShowLineComp()
{
    FPrjData = nullptr;
    FImageFrm = nullptr;
    FComponent = nullptr;
    // The grid is a child widget, deleted by the base class after zdpComp and FCompListView are
    // gone, so the link is cut while all three still exist.
    UnlinkGridFromView(zqgComp, zdpComp.get(), FCompListView.get());
}

bool TfrmShowLineComp::InitData(const QList<TObject*>& AComponents, IImageForm* AForm)
{
    if (!AForm)
        return false;
    FImageFrm = AForm;
    FPrjData = TCaImageMediator::GetInstance().GetDataObj();
    // Failing here leaves the earlier component list and rows as they were, though the form and
    // project are already replaced.
    if (!FPrjData || AComponents.isEmpty())
        return false;
    FObjList->Clear();
    for (TObject* comp : AComponents)
        FObjList->Add(comp);
    UpdateData();
    return FObjList->Count() > 0;
}

void TfrmShowLineComp::UpdateData() { checkpanels::BindGrid(FCompListView.get(), zdpComp.get(), zqgComp, FObjList.get()); }

// FObjList stays filled, so a later UpdateData binds the same components again.
void TfrmShowLineComp::Clear() { checkpanels::BindGrid(FCompListView.get(), zdpComp.get(), zqgComp, nullptr); }

TCaComponent* TfrmShowLineComp::GetLineCompByRow()
{
    // Row 0 is the heading, so a record starts at row 1.
    if (zqgComp->Row() <= 0) {
        MessageDlgOwned(QStringLiteral("请选择要定位的记录！"), mtInformation, MsgDlgButtons({mbOK}), this);
        return nullptr;
    }
    auto* node = dynamic_cast<TCaShowLineCompTreeViewItem*>(zdpComp->GetRowDataObj(zqgComp->RawToProviderRow(zqgComp->Row())));
    return node ? dynamic_cast<TCaComponent*>(node->GetDataObj()) : nullptr;
}

void TfrmShowLineComp::ShowCompProperties(TCaComponent* AComp)
{
    if (!AComp)
        return;
    TfrmZudProperties properties(this);
    // Observers are told only after the dialog was accepted; cancelling leaves them alone.
    if (properties.InitData(AComp) && properties.exec() == QDialog::Accepted && FPrjData)
        FPrjData->NotifyObservers(nullptr);
}

void TfrmShowLineComp::zqgCompMouseUp(Qt::MouseButton AButton, int X, int Y)
{
    // The dialogs opened below run their own event loop, in which another press can arrive; the
    // flag turns it away.
    if (AButton != Qt::LeftButton || tmrClick)
        return;
    const TGridCoord cell = zqgComp->MouseCoord(X, Y);
    if (cell.X < zqgComp->FixedCols() || !zdpComp->GetRowDataObj(zqgComp->RawToProviderRow(cell.Y)))
        return;
    TZephraColumn* column = zqgComp->GetColumn(cell.X);
    if (!column)
        return;
    tmrClick = true;
    // Clears the flag on every way out of the method, exceptions included.
    struct TClearBusy {
        bool& Flag;
        ~TClearBusy() { Flag = false; }
    } clearBusy{tmrClick};
    // Reads the grid's current row, not cell.Y, so it counts on the press having made that row
    // current.
    TCaComponent* comp = GetLineCompByRow();
    FComponent = comp;
    if (column->FieldName() == QStringLiteral("Name")) {
        if (comp && FImageFrm)
            FImageFrm->LocateShapeBy(comp, true, true);
    } else if (column->FieldName() == QStringLiteral("ShowProperties")) {
        ShowCompProperties(comp);
        // The nodes carry names taken when the tree was built, so the list is bound again to show
        // an edited one.
        UpdateData();
    }
}
