/*
 * Shows the pages that hold picked pipes in a left tree and the pipes of the chosen page in a
 * right grid. InitData stores the project and fills the tree; a press on a page binds that page's
 * pipe list to the grid, and a press on a grid row asks the image form to locate the pipe. Tree
 * nodes carry just the page name, so the page is looked up in the project again at each press.
 * ShowPagePipes is the one place that changes what the grid is bound to, and a null page empties
 * it.
 */
#include "Forms/checks/unFrmCheckCorePipe.h"
#include "Forms/checks/unCheckPanelSupport.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/base/unCaCheckImageFormIntf.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/recognition/unCaCorePipeItem.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace checkpanels;

namespace {
// Needs a page that is not null; a page without a pipe list counts as having no pipes. It also
// serves as the filter that decides which pages get a node.
bool HasCorePipes(const TCaBluePrint* APage) { return APage->GetSelCorePipeList() && APage->GetSelCorePipeList()->Count() > 0; }
} // namespace

TfrmCheckCorePipe::TfrmCheckCorePipe(QWidget* AParent)
    : TCaCheckForm(QStringLiteral("TfrmCheckCorePipe"), QStringLiteral("检查喷淋干管"), AParent),
      tvBluePrintList(new QTreeWidget(this)), spl1(new QSplitter(Qt::Horizontal, this)),
      zqgCorePipe(new TZephraGrid(this)), jvbtbtnExit(new QPushButton(QStringLiteral("退出"), this)),
      zdpCorePipe(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpCorePipe"), QStringLiteral("frmCheckCorePipe"))),
      FCorePipeListView(std::make_unique<TPlainDataView>())
{
    resize(221, 439);
    auto* layout = new QVBoxLayout(this);
    tvBluePrintList->setHeaderHidden(true);
    tvBluePrintList->setRootIsDecorated(false);
    tvBluePrintList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    spl1->addWidget(CaptionedPane(QStringLiteral("图纸列表"), tvBluePrintList, spl1));
    spl1->addWidget(CaptionedPane(QStringLiteral("喷淋干管列表"), zqgCorePipe, spl1));
    spl1->setHandleWidth(5);
    // The two panes and the handle add up to the form's width: 89 + 127 + 5 = 221.
    spl1->setSizes({89, 221 - 89 - 5});
    layout->addWidget(spl1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(jvbtbtnExit);
    layout->addLayout(bottom);

    zdpCorePipe->AddField(QStringLiteral("Name"), QStringLiteral("Name"));
    zdpCorePipe->AddField(QStringLiteral("Selected"), QStringLiteral("Selected"), zdpBoolean);
    zqgCorePipe->AddColumn(QStringLiteral("Name"), QStringLiteral("干管名称"), 78)->SetCanEdit(false);
    zqgCorePipe->AddColumn(QStringLiteral("Selected"), QStringLiteral("标记"), 39, tgbsCheckBox);
    zqgCorePipe->SetFixedCols(0);
    zqgCorePipe->SetDefaultRowHeight(20);
    ShowNumberedNames(zdpCorePipe.get(), QStringLiteral("喷淋干管"));
    zqgCorePipe->OnGetCellParams = ApplyGridColorRules;
    zqgCorePipe->OnMouseDown = [this](TZephraBaseGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        // A press can arrive during a locate only if the locate lets events through; it is then
        // dropped rather than nested.
        if (tmrClick)
            return;
        tmrClick = true;
        // The local object resets the flag on every way out, a raise included. If the flag stayed
        // set, the grid would ignore all later presses.
        struct TClearBusy {
            bool& Flag;
            ~TClearBusy() { Flag = false; }
        } clearBusy{tmrClick};
        LocatePipeByRow(zqgCorePipe->Row());
    };
    LinkGridToView(zqgCorePipe, zdpCorePipe.get(), FCorePipeListView.get());
    zdpCorePipe->DataBind();
    connect(tvBluePrintList, &QTreeWidget::itemPressed, this, [this] { tvBluePrintListMouseDown(); });
    connect(jvbtbtnExit, &QPushButton::clicked, this, &QWidget::close);
}

TfrmCheckCorePipe::~TfrmCheckCorePipe()
{
    // The form and the links are let go while the grid, provider and view all still exist. The
    // provider and view are freed right after this body, the grid later, as a child widget.
    SetImageForm(nullptr);
    UnlinkGridFromView(zqgCorePipe, zdpCorePipe.get(), FCorePipeListView.get());
}

void TfrmCheckCorePipe::InitData(TObject* ADataObj)
{
    auto* project = dynamic_cast<TCaProject*>(ADataObj);
    // An object that is no project leaves the earlier project and its lists as they are.
    if (!project)
        return;
    RunCheck(project);
    FDataObj = project;
    RefreshCorePipePages();
}

void TfrmCheckCorePipe::Clear()
{
    // The grid is emptied before the project pointer is dropped, so no row of the old project
    // stays on show.
    ShowPagePipes(nullptr);
    tvBluePrintList->clear();
    FDataObj = nullptr;
    TCaCheckForm::Clear();
}

TCaBluePrint* TfrmCheckCorePipe::PageOfNode(const QString& AName) const
{
    TCaBluePrintList* pages = PagesOf(FDataObj);
    return pages ? pages->GetBluePrintByName(AName) : nullptr;
}

void TfrmCheckCorePipe::RefreshCorePipePages()
{
    TCaBluePrintList* pages = PagesOf(FDataObj);
    TCaBluePrint* current = pages ? pages->GetCurrent() : nullptr;
    const QString currentName = CurrentPageName(FDataObj);
    // Painting is off while the tree is rebuilt; it has to be switched on again before the early
    // return below.
    tvBluePrintList->setUpdatesEnabled(false);
    tvBluePrintList->clear();
    QTreeWidgetItem* selected = AddPageNodes(tvBluePrintList, nullptr, pages, HasCorePipes, currentName);
    // The hint of a node is its full text; off the nodes there is none.
    for (int i = 0; i < tvBluePrintList->topLevelItemCount(); ++i)
        tvBluePrintList->topLevelItem(i)->setToolTip(0, tvBluePrintList->topLevelItem(i)->text(0));
    if (selected) {
        tvBluePrintList->setCurrentItem(selected);
        tvBluePrintList->setFocus();
    }
    tvBluePrintList->setUpdatesEnabled(true);
    // With no node to select the grid is emptied, or it would go on showing pipes of an earlier
    // page.
    if (!selected) {
        ShowPagePipes(nullptr);
        return;
    }
    const QString text = selected->text(0);
    // The current page is already at hand, so the lookup by name is needed only when another node
    // was selected.
    ShowPagePipes(text != currentName ? PageOfNode(text) : current);
}

void TfrmCheckCorePipe::ShowPagePipes(TCaBluePrint* APage)
{
    BindGrid(FCorePipeListView.get(), zdpCorePipe.get(), zqgCorePipe,
             APage && HasCorePipes(APage) ? APage->GetSelCorePipeList() : nullptr);
}

void TfrmCheckCorePipe::tvBluePrintListMouseDown()
{
    if (QTreeWidgetItem* node = tvBluePrintList->currentItem(); node && tvBluePrintList->topLevelItemCount() > 0)
        ShowPagePipes(PageOfNode(node->text(0)));
}

void TfrmCheckCorePipe::LocatePipeByRow(int ARow)
{
    // Row 0 is the heading, which has no pipe behind it.
    if (ARow < 1)
        return;
    // The grid row is turned into a provider row first, as the records are addressed by provider
    // row; a negative result means no record.
    const int row = zqgCorePipe->RawToProviderRow(ARow);
    if (row < 0)
        return;
    auto* item = dynamic_cast<TCaCorePipeItem*>(zdpCorePipe->GetRowDataObj(row));
    if (!item)
        return;
    // The cast gives null both for no image form and for one without the check interface; the
    // press then does nothing.
    if (auto* view = dynamic_cast<ICaCheckImageForm*>(GetImageFormRef()))
        view->LocateCorePipe(item);
}

void TfrmCheckCorePipe::closeEvent(QCloseEvent* AEvent)
{
    if (auto* view = dynamic_cast<ICaCheckImageForm*>(GetImageFormRef())) {
        // The pipe is cleared before the update, so that the view is refreshed without it.
        view->ClearCurCorePipe();
        view->UpdateFrm();
    }
    TCaCheckForm::closeEvent(AEvent);
}
