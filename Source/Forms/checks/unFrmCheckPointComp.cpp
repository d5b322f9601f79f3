/*
 * Shows pages with isolated point components in a tree and the components of the chosen page, or
 * of all listed pages, in a grid. InitData runs the check and builds the tree; RefreshPageTree
 * picks a node and passes its page to ShowPage, which refills FCompList and binds it through
 * BindCompList. Pressing a node takes the same path, and pressing a grid row locates its shape in
 * the drawing. FCompList is made with false because its rows belong to the project, so Clear has
 * to drop them before the project goes.
 */
#include "Forms/checks/unFrmCheckPointComp.h"
#include "Forms/checks/unCheckPanelSupport.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace checkpanels;

namespace {
const QString AllPagesCaption = QStringLiteral("所有图纸");
} // namespace

TfrmCheckPointComp::TfrmCheckPointComp(QWidget* AParent)
    : TCaCheckForm(QStringLiteral("TfrmCheckPointComp"), QStringLiteral("孤立点构件检查"), AParent),
      tvBluePrintList(new QTreeWidget(this)), spl1(new QSplitter(Qt::Horizontal, this)), zqgComp(new TZephraGrid(this)),
      jvbtbtnExit(new QPushButton(QStringLiteral("退出"), this)), FCompList(std::make_unique<TCaBaseItemList>(false)),
      zdpComp(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpComp"), QStringLiteral("frmCheckPointComp"))),
      FCompListView(std::make_unique<TPlainDataView>())
{
    resize(583, 412);
    auto* layout = new QVBoxLayout(this);
    tvBluePrintList->setHeaderHidden(true);
    tvBluePrintList->setRootIsDecorated(false);
    tvBluePrintList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QWidget* left = CaptionedPane(QStringLiteral("图纸列表"), tvBluePrintList, spl1);
    QWidget* right = CaptionedPane(QStringLiteral("孤立点构件列表"), zqgComp, spl1);
    // The splitter refuses a pane of 30 pixels or less.
    left->setMinimumWidth(31);
    right->setMinimumWidth(31);
    spl1->addWidget(left);
    spl1->addWidget(right);
    spl1->setHandleWidth(5);
    spl1->setChildrenCollapsible(false);
    // The right pane gets what the left pane and the handle leave: 583 - 177 - 5 = 401.
    spl1->setSizes({177, 583 - 177 - 5});
    layout->addWidget(spl1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(jvbtbtnExit);
    layout->addLayout(bottom);

    AddGridColumns(zqgComp, zdpComp.get(),
                   {{"Index", "序号", 30}, {"Name", "构件名称", 157}, {"BluePrintNameStr", "图纸名称", 174}});
    for (int i = 0; i < zqgComp->Columns()->Count(); ++i)
        zqgComp->Columns()->GetColumn(i)->SetCanEdit(false);
    zqgComp->SetFixedCols(0);
    zqgComp->SetDefaultRowHeight(20);
    ShowRowNumbers(zdpComp.get());
    zqgComp->OnGetCellParams = ApplyGridColorRules;
    zqgComp->OnMouseDown = [this](TZephraBaseGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        LocateCompByRow(zqgComp->Row());
    };
    LinkGridToView(zqgComp, zdpComp.get(), FCompListView.get());
    connect(tvBluePrintList, &QTreeWidget::itemPressed, this, [this] { tvBluePrintListMouseDown(); });
    connect(jvbtbtnExit, &QPushButton::clicked, this, &QWidget::close);
}

TfrmCheckPointComp::~TfrmCheckPointComp()
{
    SetImageForm(nullptr);
    // The provider and the view are members and die before the child widgets do, so the grid must
    // be unlinked from them while they still exist.
    UnlinkGridFromView(zqgComp, zdpComp.get(), FCompListView.get());
}

void TfrmCheckPointComp::InitData(TObject* ADataObj)
{
    auto* project = dynamic_cast<TCaProject*>(ADataObj);
    if (!project)
        return;
    // The check comes first because the tree asks each page HasIsolatedComp; FDataObj is set next
    // because RefreshPageTree takes its pages from it.
    RunCheck(project);
    FDataObj = project;
    RefreshPageTree();
}

void TfrmCheckPointComp::Clear()
{
    // The grid lets go of FCompList before the list is emptied, so it never shows a row that has
    // been removed.
    BindCompList(nullptr);
    // The rows are components of the project being closed.
    FCompList->Clear();
    tvBluePrintList->clear();
    FDataObj = nullptr;
    TCaCheckForm::Clear();
}

void TfrmCheckPointComp::UpdateFrm()
{
    // Outside opsNone the list stays as it is, so a refresh does not rebuild it in the middle of
    // an operation.
    if (ObserverTurn(this, FNeedRefresh, FDataObj) && TCaImageMediator::GetInstance().GetOperationState() == opsNone)
        RefreshForCurrentPage();
}

TCaBluePrint* TfrmCheckPointComp::PageOfNode(const QString& AName) const
{
    TCaBluePrintList* pages = PagesOf(FDataObj);
    return pages ? pages->GetBluePrintByName(AName) : nullptr;
}

void TfrmCheckPointComp::RefreshPageTree()
{
    TCaBluePrintList* pages = PagesOf(FDataObj);
    TCaBluePrint* current = pages ? pages->GetCurrent() : nullptr;
    const QString currentName = CurrentPageName(FDataObj);
    tvBluePrintList->setUpdatesEnabled(false);
    tvBluePrintList->clear();
    auto* root = new QTreeWidgetItem(tvBluePrintList, {AllPagesCaption});
    QTreeWidgetItem* selected =
        AddPageNodes(tvBluePrintList, root, pages, [](TCaBluePrint* APage) { return APage->HasIsolatedComp(); }, currentName);
    root->setExpanded(true);
    // With no node to select, the root goes too. The press and refresh handlers return early on an
    // empty tree, so "all pages" cannot be chosen when there is nothing to list.
    if (!selected)
        tvBluePrintList->clear();
    else {
        tvBluePrintList->setCurrentItem(selected);
        tvBluePrintList->setFocus();
    }
    tvBluePrintList->setUpdatesEnabled(true);
    if (!selected) {
        BindCompList(nullptr);
        return;
    }
    const QString text = selected->text(0);
    // A caption other than the current page's is looked up by name. The root's caption names no
    // page, and the nil that results makes ShowPage list all pages of the tree.
    ShowPage(text != currentName ? PageOfNode(text) : current);
}

void TfrmCheckPointComp::ShowPage(TCaBluePrint* APage)
{
    FCompList->Clear();
    BindCompList(nullptr);
    std::vector<TObject*> comps;
    // Nil means all pages. They are found again by their node names, so a page that has gone since
    // the tree was built is passed over.
    if (!APage) {
        if (QTreeWidgetItem* root = tvBluePrintList->topLevelItem(0))
            for (int i = 0; i < root->childCount(); ++i)
                if (TCaBluePrint* page = PageOfNode(root->child(i)->text(0)))
                    page->GetIsolatedPointList(comps);
    } else {
        APage->GetIsolatedPointList(comps);
    }
    for (TObject* comp : comps)
        FCompList->Add(comp);
    BindCompList(FCompList.get());
}

// Keeps the selected row across the unbinding that comes before each refill. With row 5 selected,
// the nil call stores 5 in FKeptRow; binding a new list of 3 then clamps 5 to 3 and selects the
// last row. The kept row is set back to 0 once it has been used.
void TfrmCheckPointComp::BindCompList(TCaBaseItemList* AList)
{
    if (!AList) {
        // The row survives an empty spell so that the next list can select it again.
        if (zqgComp->Row() > 0)
            FKeptRow = zqgComp->Row();
        BindGrid(FCompListView.get(), zdpComp.get(), zqgComp, nullptr);
        return;
    }
    const int row = std::max(zqgComp->Row(), FKeptRow);
    BindGrid(FCompListView.get(), zdpComp.get(), zqgComp, AList);
    // An empty list is left out because std::clamp is undefined when its upper bound, here 0, is
    // below its lower bound of 1.
    if (AList->Count() > 0)
        zqgComp->SetRow(std::clamp(row, 1, AList->Count()));
    zqgComp->RefreshView();
    FKeptRow = 0;
}

void TfrmCheckPointComp::RefreshForCurrentPage()
{
    QTreeWidgetItem* node = tvBluePrintList->currentItem();
    if (tvBluePrintList->topLevelItemCount() == 0 || !node)
        return;
    TCaBluePrintList* pages = PagesOf(FDataObj);
    TCaBluePrint* current = pages ? pages->GetCurrent() : nullptr;
    // While the current page's node is selected, only the grid is refilled. If the root or another
    // page is selected, the tree is rebuilt and the selection made anew.
    if (current && SameText(current->GetName(), node->text(0)))
        ShowPage(current);
    else
        RefreshPageTree();
}

void TfrmCheckPointComp::tvBluePrintListMouseDown()
{
    QTreeWidgetItem* node = tvBluePrintList->currentItem();
    if (tvBluePrintList->topLevelItemCount() == 0 || !node)
        return;
    // Only the root has no parent, so this is the node for all pages.
    if (!node->parent()) {
        ShowPage(nullptr);
        return;
    }
    // A node whose page no longer exists means that the tree is out of date, so it is built again.
    if (TCaBluePrint* page = PageOfNode(node->text(0)))
        ShowPage(page);
    else
        RefreshPageTree();
}

void TfrmCheckPointComp::LocateCompByRow(int ARow)
{
    // Row 0 is the title; a negative provider row below likewise has no component behind it.
    if (ARow <= 0)
        return;
    const int row = zqgComp->RawToProviderRow(ARow);
    if (row < 0)
        return;
    auto* comp = dynamic_cast<TCaComponent*>(zdpComp->GetRowDataObj(row));
    if (!comp)
        return;
    IImageForm* view = GetImageFormRef();
    if (!view || !view->LocateShapeBy(comp, true, false))
        MessageDlgOwned(QStringLiteral("该构件找不到对应的图形！"), mtInformation, MsgDlgButtons({mbOK}), this);
    // Observers are told even when no shape was found and the message was shown.
    if (FDataObj)
        FDataObj->NotifyObservers(this);
}
