/*
 * Finds overlapping components on the current page or on all pages, shows them in groups, and
 * deletes or prints them. CheckRepeatComp keeps one named, still empty view for each page with a
 * hit; RefreshRepeatCompView fills it when its page is shown. The grid reads FBluePrintView, which
 * points at one page's view or at FRepeatCompView, where the rows of several pages are only
 * borrowed. Refilling a page view frees its rows, so the grid and the combined view must let go of
 * them first. A deletion selects shapes on their page, records an undo command, removes them and
 * runs the check again.
 */
#include "Forms/checks/unFrmCheckRepeatCompSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "CommForm/data/unCaPlCompDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/cad/edit/frmRadio.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaDeleteComponentUndoCommand.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Forms/checks/unFrmRepeatCompPreview.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <limits>

namespace {

// Also the mark of the root node: GetSelectedRepeatCompView compares the node's text with this
// constant to tell "all pages" from a single page.
const QString AllBluePrints = QStringLiteral("所有图纸");
// The background of a group row: $A3D6FF, red 255, green 214, blue 163.
const QColor GroupRowColor(255, 214, 163);

// Gives nil for nil and for an object of another class, so callers need just one test.
TCaRepeatCompItem* RowItem(TObject* AObj) { return dynamic_cast<TCaRepeatCompItem*>(AObj); }

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

} // namespace

TfrmCheckRepeatCompSet::TfrmCheckRepeatCompSet(QWidget* AParent)
    : TCaCheckForm(QStringLiteral("TfrmCheckRepeatCompSet"), QStringLiteral("构件重叠检查"), AParent),
      FBluePrintView(std::make_unique<TCaPlCompDataView>()), FRepeatCompView(std::make_unique<TCaRepeatCompView>(false)),
      FCheckRepeatCompSet(std::make_unique<TCaCheckRepeatCompSet>()),
      zdpRepeatComp(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpRepeatComp"), QStringLiteral("frmCheckRepeatCompSet")))
{
    resize(730, 412);
    setFont(QFont(QStringLiteral("宋体"), 9));

    actAllSelect = new QAction(QStringLiteral("全选/全不选"), this);
    actDelOne = new QAction(QStringLiteral("删除单个"), this);
    actDelOne->setToolTip(QStringLiteral("逐个清除重叠构件"));
    actDelAll = new QAction(QStringLiteral("删除整类"), this);
    actDelAll->setToolTip(QStringLiteral("清除某一类所有的重叠构件"));
    actKeepOne = new QAction(QStringLiteral("只保留一个"), this);
    actKeepOne->setToolTip(QStringLiteral("清除某类重叠构件，每个位置只保留一个"));
    actPrint = new QAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("打印"), this);
    actPrint->setToolTip(QStringLiteral("打印重叠构件列表"));
    actClose = new QAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("退出"), this);
    actClose->setToolTip(QStringLiteral("退出"));
    for (QAction* a : {actAllSelect, actDelOne, actDelAll, actKeepOne, actPrint, actClose})
        a->setObjectName(a == actAllSelect ? QStringLiteral("actAllSelect")
                         : a == actDelOne  ? QStringLiteral("actDelOne")
                         : a == actDelAll  ? QStringLiteral("actDelAll")
                         : a == actKeepOne ? QStringLiteral("actKeepOne")
                         : a == actPrint   ? QStringLiteral("actPrint")
                                           : QStringLiteral("actClose"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    spl1 = new QSplitter(Qt::Horizontal, this);
    spl1->setObjectName(QStringLiteral("spl1"));
    spl1->setHandleWidth(5);
    spl1->setChildrenCollapsible(false);
    layout->addWidget(spl1);

    auto* left = new QWidget(spl1);
    // The splitter itself lets the pane go narrow; SplitterMoved refuses what is too narrow.
    left->setMinimumWidth(1);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    lblBluePrints = new QLabel(QStringLiteral("图纸列表"), left);
    leftLayout->addWidget(lblBluePrints);
    tvBluePrintList = new QTreeWidget(left);
    tvBluePrintList->setObjectName(QStringLiteral("tvBluePrintList"));
    tvBluePrintList->setHeaderHidden(true);
    tvBluePrintList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvBluePrintList->setRootIsDecorated(false);
    // The selection stays visible when the tree loses the focus.
    QPalette pal = tvBluePrintList->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    tvBluePrintList->setPalette(pal);
    leftLayout->addWidget(tvBluePrintList);

    auto* right = new QWidget(spl1);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(right);
    cbbCheckCondi = new QComboBox(bar);
    cbbCheckCondi->setObjectName(QStringLiteral("cbbCheckCondi"));
    cbbCheckCondi->addItems({QStringLiteral("检查同一构件类"), QStringLiteral("检查全部")});
    cbbCheckCondi->setFixedWidth(110);
    bar->addWidget(cbbCheckCondi);
    chkAllSelect = new QCheckBox(actAllSelect->text(), bar);
    chkAllSelect->setObjectName(QStringLiteral("chkAllSelect"));
    bar->addWidget(chkAllSelect);
    const auto addButton = [bar](QAction* AAction, const char* AName, Qt::ToolButtonStyle AStyle) {
        auto* button = new QToolButton(bar);
        button->setObjectName(QString::fromLatin1(AName));
        button->setDefaultAction(AAction);
        button->setToolButtonStyle(AStyle);
        bar->addWidget(button);
        return button;
    };
    btnDelOne = addButton(actDelOne, "btnDelOne", Qt::ToolButtonTextOnly);
    btnDelAll = addButton(actDelAll, "btnDelAll", Qt::ToolButtonTextOnly);
    btnKeepOne = addButton(actKeepOne, "btnKeepOne", Qt::ToolButtonTextOnly);
    btnPrint = addButton(actPrint, "btnPrint", Qt::ToolButtonIconOnly);
    btnExit = addButton(actClose, "btnExit", Qt::ToolButtonIconOnly);
    rightLayout->addWidget(bar);
    zqgRepeatComp = new TZephraGrid(right);
    zqgRepeatComp->setObjectName(QStringLiteral("zqgRepeatComp"));
    rightLayout->addWidget(zqgRepeatComp, 1);
    spl1->addWidget(left);
    spl1->addWidget(right);
    spl1->setStretchFactor(1, 1);
    // The right pane gets the window's 730 less the left pane and the handle of 5.
    spl1->setSizes({FLeftWidth, 730 - FLeftWidth - 5});

    tmrClick = new QTimer(this);
    // Serves GridMouseDown as a busy flag: what counts is whether it is running, and no timeout is
    // connected here.
    tmrClick->setObjectName(QStringLiteral("tmrClick"));
    tmrActions = new QTimer(this);
    // The action states are read again every 100 ms, so they follow the grid's rows without each
    // change of the rows having to set them.
    tmrActions->setInterval(100);
    connect(tmrActions, &QTimer::timeout, this, [this] { UpdateActionStates(); });
    tmrActions->start();

    BuildGrid();

    connect(actAllSelect, &QAction::triggered, this, [this] { actAllSelectExecute(); });
    connect(chkAllSelect, &QCheckBox::toggled, this, [this](bool) { actAllSelectExecute(); });
    // The number is the kind DeleteSelectedComps works by: 1 takes one component of each selected
    // row, 0 takes all of them, and 2 takes all but the last.
    connect(actDelOne, &QAction::triggered, this, [this] { DeleteRepeatComp(1); });
    connect(actDelAll, &QAction::triggered, this, [this] { DeleteRepeatComp(0); });
    connect(actKeepOne, &QAction::triggered, this, [this] { DeleteRepeatComp(2); });
    connect(actPrint, &QAction::triggered, this, [this] { actPrintExecute(); });
    // The panel is hidden and keeps its data. While it is hidden, UpdateFrm does no check and just
    // notes in FNeedRefresh that one is due.
    connect(actClose, &QAction::triggered, this, [this] { hide(); });
    connect(cbbCheckCondi, &QComboBox::currentIndexChanged, this, [this](int AIndex) { cbbCheckCondiChange(AIndex); });
    // A press is reported even on the node that is already selected, so pressing it again
    // regenerates its rows.
    connect(tvBluePrintList, &QTreeWidget::itemPressed, this, [this] { ShowSelectedBluePrint(); });
    connect(spl1, &QSplitter::splitterMoved, this, [this] { SplitterMoved(); });
    UpdateActionStates();
}

TfrmCheckRepeatCompSet::~TfrmCheckRepeatCompSet()
{
    // The project outlives the panel at shutdown and must not notify it afterwards.
    if (auto* prj = dynamic_cast<TCaProject*>(GetDocProject()))
        prj->Detach(this);
    // The provider and the views are members and are destroyed before the child widgets, so the
    // grid must lose its links to them here.
    UnlinkGridFromView(zqgRepeatComp, zdpRepeatComp.get(), FBluePrintView.get());
    FBluePrintView->SetDataObject(nullptr);
    FRepeatCompView->Clear();
}

void TfrmCheckRepeatCompSet::BuildGrid()
{
    zdpRepeatComp->AddField(QStringLiteral("Selected"), QStringLiteral("Selected"), zdpBoolean);
    zdpRepeatComp->AddField(QStringLiteral("ItemIndex"), QStringLiteral("ItemIndex"), zdpString);
    zdpRepeatComp->AddField(QStringLiteral("BlueprintName"), QStringLiteral("BlueprintName"), zdpString);
    zdpRepeatComp->AddField(QStringLiteral("CompName"), QStringLiteral("CompName"), zdpString);
    zdpRepeatComp->AddField(QStringLiteral("RepeatCount"), QStringLiteral("RepeatCount"), zdpInteger);
    zqgRepeatComp->SetFixedCols(0);
    zqgRepeatComp->SetOptions(zqgRepeatComp->Options() | goEditing | goColSizing | goRangeSelect);
    zqgRepeatComp->SetGridViewState(gvTreeGrid);
    zqgRepeatComp->SetDrawExpandCellCol(2);
    zqgRepeatComp->SetRootObjectLayer(0);
    zqgRepeatComp->SetDefaultRowHeight(20);
    const QFont titleFont = [this] {
        QFont f = font();
        f.setBold(true);
        return f;
    }();
    struct TCol {
        const char* Field;
        const char* Title;
        int Width;
        Qt::Alignment Align;
    };
    for (const TCol& c : {TCol{"Selected", "选中", 30, Qt::AlignCenter}, TCol{"ItemIndex", "序号", 30, Qt::AlignLeft},
                          TCol{"BlueprintName", "图纸名称", 200, Qt::AlignLeft}, TCol{"CompName", "构件名称", 180, Qt::AlignLeft},
                          TCol{"RepeatCount", "数量", 38, Qt::AlignCenter}}) {
        // string_view compares the characters; == on two const char pointers would compare
        // addresses.
        const bool check = std::string_view(c.Field) == "Selected";
        // The titles hold Chinese text and need fromUtf8, while the field names are plain ASCII.
        TZephraColumn* column = zqgRepeatComp->AddColumn(QString::fromLatin1(c.Field), QString::fromUtf8(c.Title), c.Width,
                                                         check ? tgbsCheckBox : tgbsNone);
        column->SetAlignment(c.Align | Qt::AlignVCenter);
        column->Title()->SetAlignment(Qt::AlignCenter);
        column->Title()->SetFont(titleFont);
        if (!check) {
            column->SetCanEdit(false);
            column->SetReadOnly(true);
        }
    }
    LinkGridToView(zqgRepeatComp, zdpRepeatComp.get(), FBluePrintView.get());

    // An item with children is a group row. Its selection and count texts are blanked, so these
    // two columns speak for the single components below it.
    zdpRepeatComp->OnGetProviderText = [this](TObject*, int ARow, const QString& AField, QString& AValue, int& ACode) {
        if (AField != QStringLiteral("Selected") && AField != QStringLiteral("RepeatCount"))
            return;
        TCaRepeatCompItem* item = RowItem(zdpRepeatComp->GetRowDataObj(ARow));
        if (item && item->Count() > 0) {
            AValue.clear();
            ACode = 0;
        }
    };
    zqgRepeatComp->OnGetCellButtonStyle = [this](TZephraGrid* Sender, int, int ARow, const QString& AField,
                                                 TZephraButtonStyle& AStyle) {
        if (AField != QStringLiteral("Selected"))
            return;
        TCaRepeatCompItem* item = RowItem(zdpRepeatComp->GetRowDataObj(Sender->RawToProviderRow(ARow)));
        if (item && item->Count() > 0)
            AStyle = tgbsNone;
    };
    // A group row has no check box, so its cell refuses editing as well. Its selected state still
    // counts in HasSelectedItem and IsAllItemSelected.
    zqgRepeatComp->OnGetCellIsReadOnly = [this](TZephraGrid* Sender, int, int ARow, const QString& AField, bool& AReadOnly) {
        if (AField != QStringLiteral("Selected"))
            return;
        TCaRepeatCompItem* item = RowItem(zdpRepeatComp->GetRowDataObj(Sender->RawToProviderRow(ARow)));
        if (item && item->Count() > 0)
            AReadOnly = true;
    };
    zqgRepeatComp->OnGetCellParams = [this](TZephraGrid* Sender, int ACol, int ARow, const QString& AField, QFont& AFont,
                                            QColor& AFontColor, QColor& ABackground) {
        // Title rows leave before the row lookup and keep their own look.
        if (ARow < Sender->TitleRows())
            return;
        TCaRepeatCompItem* item = RowItem(zdpRepeatComp->GetRowDataObj(Sender->RawToProviderRow(ARow)));
        // The group colour replaces the general colour rules; ApplyGridColorRules is asked just
        // for the other rows.
        if (item && item->Count() > 0)
            ABackground = GroupRowColor;
        else
            ApplyGridColorRules(Sender, ACol, ARow, AField, AFont, AFontColor, ABackground);
    };
    zqgRepeatComp->OnMouseDown = [this](TZephraBaseGrid*, Qt::MouseButton AButton, Qt::KeyboardModifiers, int X, int Y) {
        if (AButton != Qt::LeftButton)
            return;
        const TGridCoord cell = zqgRepeatComp->MouseCoord(X, Y);
        // A press on the title does not move the row, and GridMouseDown then works with the row
        // selected before.
        if (cell.Y >= zqgRepeatComp->TitleRows())
            zqgRepeatComp->SetRow(cell.Y);
        GridMouseDown();
    };
    zqgRepeatComp->OnMouseUp = [this](TZephraBaseGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { GridMouseUp(); };
    zdpRepeatComp->DataBind();
}

// --- Data ------------------------------------------------------------------------------------

void TfrmCheckRepeatCompSet::InitData(TCaProject* ADataObj, bool AIsCurBP)
{
    if (!ADataObj)
        return;
    FDataObj = ADataObj;
    FIsClickGrid = false;
    EnableDeleteActions();
    {
        // Without the blocker, clearing the box would run actAllSelectExecute on the rows of the
        // previous check.
        const QSignalBlocker block(chkAllSelect);
        chkAllSelect->setChecked(false);
    }
    // Must be set before CheckRepeatComp, which reads it to choose between the current page and
    // all pages.
    FIsCheckCurBluePrint = AIsCurBP;
    CheckRepeatComp();
    FNeedRefresh = true;
}

void TfrmCheckRepeatCompSet::Clear()
{
    TCaCheckForm::Clear();
    // The grid is unbound and redrawn first; only then are the views that hold its rows emptied.
    FBluePrintView->SetDataObject(nullptr);
    zdpRepeatComp->DataBind();
    zqgRepeatComp->RefreshView();
    // The project goes away after this: no row may keep its components, and no later
    // notification may reach the project.
    FRepeatCompView->Clear();
    for (const auto& view : FBlueprintList)
        view->Clear();
    FDataObj = nullptr;
}

void TfrmCheckRepeatCompSet::UpdateFrm()
{
    // A hidden panel, or one without a project, does not check. The flag set in the other branch
    // records that a refresh is still due.
    if (FDataObj && isVisible()) {
        FNeedRefresh = false;
        if (chkAllSelect->isChecked()) {
            // Blocked so that clearing the box does not deselect rows that CheckRepeatComp is
            // about to drop anyway.
            const QSignalBlocker block(chkAllSelect);
            chkAllSelect->setChecked(false);
        }
        CheckRepeatComp();
    } else
        FNeedRefresh = true;
}

TCaBluePrint* TfrmCheckRepeatCompSet::CurrentPage() const
{
    auto* pages = FDataObj ? dynamic_cast<TCaBluePrintList*>(FDataObj->GetBluePrintList()) : nullptr;
    return pages ? pages->GetCurrent() : nullptr;
}

// Rebuilds the list of pages with overlaps, then the tree. Without a page list it returns before
// touching anything, so the earlier result stays on show.
void TfrmCheckRepeatCompSet::CheckRepeatComp()
{
    auto* pages = FDataObj ? dynamic_cast<TCaBluePrintList*>(FDataObj->GetBluePrintList()) : nullptr;
    if (!pages)
        return;
    // The grid and the combined view show rows of the views about to go.
    FBluePrintView->SetDataObject(nullptr);
    zdpRepeatComp->DataBind();
    FRepeatCompView->Clear();
    FBlueprintList.clear();
    // Pages without components are skipped before the costlier check. The view receives just the
    // page's name, and RefreshRepeatCompView uses that name later to find both the view and the
    // page.
    const auto check = [this](TCaBluePrint* APage) {
        if (APage && !APage->GetComponentList().empty() && CheckRepeatInBluePrint(*FCheckRepeatCompSet, APage)) {
            auto view = std::make_unique<TCaRepeatCompView>(true);
            view->SetName(APage->GetName());
            FBlueprintList.push_back(std::move(view));
        }
    };
    if (FIsCheckCurBluePrint)
        check(pages->GetCurrent());
    else
        for (int i = 0; i < pages->Count(); ++i) {
            check(dynamic_cast<TCaBluePrint*>(pages->GetItem(i)));
            // Progress moves one step for each page, with or without a hit.
            StepBusyProgressBy(1);
        }
    FillBluePrintTree();
}

void TfrmCheckRepeatCompSet::FillBluePrintTree()
{
    TCaBluePrint* current = CurrentPage();
    const QString curName = current ? current->GetName() : QString();
    // The selection has to be read before the tree is cleared. Level 1 is a page with its index
    // under the root; level 0 is the root, and also stands for no selection.
    int selIndex = -1, selLevel = 0;
    if (QTreeWidgetItem* sel = tvBluePrintList->currentItem(); sel && sel->isSelected()) {
        selLevel = sel->parent() ? 1 : 0;
        selIndex = sel->parent() ? sel->parent()->indexOfChild(sel) : tvBluePrintList->indexOfTopLevelItem(sel);
    }
    tvBluePrintList->setUpdatesEnabled(false);
    auto endUpdate = qScopeGuard([this] { tvBluePrintList->setUpdatesEnabled(true); });
    {
        const QSignalBlocker block(tvBluePrintList);
        tvBluePrintList->clear();
    }
    if (FBlueprintList.empty()) {
        // The guard would act only on leaving the method. Painting has to be on again before
        // ShowSelectedBluePrint fills the grid, so the guard is dismissed and its work done here.
        endUpdate.dismiss();
        tvBluePrintList->setUpdatesEnabled(true);
        ShowSelectedBluePrint();
        return;
    }
    auto* root = new QTreeWidgetItem(tvBluePrintList, {AllBluePrints});
    const auto select = [this](QTreeWidgetItem* AItem) {
        tvBluePrintList->setCurrentItem(AItem);
        AItem->setSelected(true);
    };
    // Stays -1 until a page is compared, becomes 0 while none matches, and holds the position of
    // the match. With pages A, B and C and B current, it goes 0, 2 and stays 2. A final 0 means
    // that the current page has no overlaps, and the first page is selected instead.
    int remembered = -1;
    for (int n = 1; n <= int(FBlueprintList.size()); ++n) {
        auto* node = new QTreeWidgetItem(root, {FBlueprintList[size_t(n - 1)]->GetName()});
        if (!FLoacteSelectedBluePrint) {
            if (SameText(node->text(0), curName)) {
                select(node);
                remembered = n;
            } else if (remembered < 0)
                remembered = 0;
        } else if (selLevel > 0 && n - 1 == selIndex)
            select(node);
    }
    tvBluePrintList->expandAll();
    // The root is selected again if it was before, or if nothing was selected.
    if (FLoacteSelectedBluePrint && selLevel == 0)
        select(root);
    else if (remembered == 0)
        select(root->child(0));
    endUpdate.dismiss();
    tvBluePrintList->setUpdatesEnabled(true);
    ShowSelectedBluePrint();
}

// Shows the rows of the selected node and returns true, or empties the grid and returns false when
// there is no selected node or no view for it.
bool TfrmCheckRepeatCompSet::ShowSelectedBluePrint()
{
    // Unbound before the view is fetched, because GetSelectedRepeatCompView frees and regenerates
    // the rows the grid still points at.
    FBluePrintView->SetDataObject(nullptr);
    zdpRepeatComp->DataBind();
    TCaRepeatCompView* view = GetSelectedRepeatCompView();
    if (view) {
        view->SortParentItemByFirstCompName();
        FBluePrintView->SetDataObject(view);
        zdpRepeatComp->DataBind();
        // The first row below the titles; with one title row this is row 1.
        zqgRepeatComp->SetRow(zqgRepeatComp->TitleRows());
        zqgRepeatComp->RefreshView();
        return true;
    }
    FBluePrintView->SetDataObject(nullptr);
    zdpRepeatComp->DataBind();
    zqgRepeatComp->RefreshView();
    return false;
}

TCaRepeatCompView* TfrmCheckRepeatCompSet::GetSelectedRepeatCompView()
{
    QTreeWidgetItem* node = tvBluePrintList->currentItem();
    // A current node that is not selected counts as no choice.
    if (!node || !node->isSelected())
        return nullptr;
    // Reset once per display and not in the loop below, so numbering starts again for a new
    // display and not for each page.
    FCheckRepeatCompSet->ResetItemIndex();
    if (node->text(0) == AllBluePrints) {
        // The combined view holds references to the group rows of the page views. They stay valid
        // until a page view is refilled or dropped, so the old references go before the first
        // refill.
        FRepeatCompView->Clear();
        for (int i = 0; i < node->childCount(); ++i)
            if (TCaRepeatCompView* view = RefreshRepeatCompView(node->child(i)->text(0)))
                for (int r = 0; r < view->Count(); ++r)
                    FRepeatCompView->AddRowRef(view->GetRow(r));
        return FRepeatCompView.get();
    }
    return RefreshRepeatCompView(node->text(0));
}

// Regenerates the rows of one page. Clear frees the old ones, so callers must have unbound the
// grid first. Returns nil when no view has the name; when the view exists but its page has gone,
// it returns the view empty.
TCaRepeatCompView* TfrmCheckRepeatCompSet::RefreshRepeatCompView(const QString& AName)
{
    auto it = std::find_if(FBlueprintList.begin(), FBlueprintList.end(), [&](const auto& v) { return v->GetName() == AName; });
    if (it == FBlueprintList.end())
        return nullptr;
    TCaRepeatCompView* view = it->get();
    view->Clear();
    auto* pages = FDataObj ? dynamic_cast<TCaBluePrintList*>(FDataObj->GetBluePrintList()) : nullptr;
    if (TCaBluePrint* page = pages ? pages->GetBluePrintByName(AName) : nullptr)
        GenRepeatCompListOfBluePrint(*FCheckRepeatCompSet, page, view);
    return view;
}

// --- The grid --------------------------------------------------------------------------------

void TfrmCheckRepeatCompSet::GridMouseDown()
{
    // Taken before StopDrawing and set again below, so the locate works with the pressed row even
    // if the current row moves in between.
    const int row = zqgRepeatComp->Row();
    if (TCaImageMediator::GetInstance().GetInDrawing())
        if (IImageForm* form = GetImageFormRef())
            form->StopDrawing(false);
    // A press that arrives while a locate is still running, for example with its message open, is
    // dropped.
    if (tmrClick->isActive())
        return;
    // The largest int is 2147483647 ms, nearly 25 days, so the timer does not run out during a
    // locate. The guard below stops it however the block is left.
    tmrClick->start(std::numeric_limits<int>::max());
    {
        auto busy = qScopeGuard([this] { tmrClick->stop(); });
        zqgRepeatComp->SetRow(row);
        LocateRepeatComp(row);
    }
    setFocus();
}

void TfrmCheckRepeatCompSet::GridMouseUp()
{
    // Must come before SyncAllSelectBox: if that switches the box off, actAllSelectExecute runs at
    // once and reads this flag.
    FIsClickGrid = true;
    SyncAllSelectBox();
}

void TfrmCheckRepeatCompSet::LocateRepeatComp(int ARow)
{
    if (ARow < 1)
        return;
    const int row = zqgRepeatComp->RawToProviderRow(ARow);
    if (row < 0)
        return;
    TCaRepeatCompItem* item = RowItem(FBluePrintView->GetItem(row));
    // A group row stands for several components, so there is no single one to locate.
    if (!item || item->Count() > 0)
        return;
    auto* comp = dynamic_cast<TCaComponent*>(item->GetDataObject());
    if (!comp)
        return;
    IImageForm* form = GetImageFormRef();
    if (!form || !form->LocateShapeBy(comp, true, false))
        Inform(QStringLiteral("该构件找不到对应的图形！"));
    // Runs even after the message that no shape was found.
    if (FDataObj)
        FDataObj->NotifyObservers(this);
}

// Keeps the rows that have children. Single components are reached through their group, whether or
// not the grid lists them as rows of their own.
std::vector<TCaRepeatCompItem*> TfrmCheckRepeatCompSet::GridGroupRows() const
{
    std::vector<TCaRepeatCompItem*> rows;
    for (int i = 0; i < FBluePrintView->Count(); ++i)
        if (TCaRepeatCompItem* item = RowItem(FBluePrintView->GetItem(i)); item && item->Count() > 0)
            rows.push_back(item);
    return rows;
}

// Page views gain their rows when they are shown or printed, so a page not yet displayed
// contributes a count of 0.
bool TfrmCheckRepeatCompSet::HasRepeatComp() const
{
    return std::any_of(FBlueprintList.begin(), FBlueprintList.end(), [](const auto& v) { return v->Count() > 0; });
}

bool TfrmCheckRepeatCompSet::HasSelectedItem() const
{
    for (int i = 0; i < FBluePrintView->Count(); ++i)
        if (TCaRepeatCompItem* item = RowItem(FBluePrintView->GetItem(i))) {
            if (item->GetSelected())
                return true;
            // The children are asked too, because a component can be selected while its group is
            // not.
            for (int k = 0; k < item->Count(); ++k)
                if (item->GetChild(k)->GetSelected())
                    return true;
        }
    return false;
}

bool TfrmCheckRepeatCompSet::IsAllItemSelected() const
{
    // An empty list counts as not all selected, which keeps the box clear when there is nothing to
    // select.
    if (FBluePrintView->Count() == 0)
        return false;
    for (int i = 0; i < FBluePrintView->Count(); ++i)
        if (TCaRepeatCompItem* item = RowItem(FBluePrintView->GetItem(i)); !item || !item->GetSelected())
            return false;
    return true;
}

// setChecked emits toggled only when the state changes. In that case actAllSelectExecute runs
// inside this call.
void TfrmCheckRepeatCompSet::SyncAllSelectBox() { chkAllSelect->setChecked(IsAllItemSelected()); }

void TfrmCheckRepeatCompSet::EnableDeleteActions()
{
    for (QAction* a : {actDelOne, actDelAll, actKeepOne})
        a->setEnabled(true);
}

void TfrmCheckRepeatCompSet::actAllSelectExecute()
{
    // GridMouseUp sets the flag before it syncs the box. When the box goes off because one row was
    // deselected, this return leaves the other rows selected.
    if (!chkAllSelect->isChecked() && FIsClickGrid) {
        FIsClickGrid = false;
        return;
    }
    const bool state = chkAllSelect->isChecked();
    // Items without a data object list are passed over and keep their state.
    for (int i = 0; i < FBluePrintView->Count(); ++i)
        if (TCaRepeatCompItem* item = RowItem(FBluePrintView->GetItem(i)); item && item->GetDataObjectList())
            item->SetSelected(state);
    FIsClickGrid = false;
    zqgRepeatComp->RefreshView();
}

void TfrmCheckRepeatCompSet::UpdateActionStates()
{
    // The timer keeps running while the panel is hidden, so the work is left out here.
    if (!isVisible())
        return;
    actPrint->setEnabled(tvBluePrintList->topLevelItemCount() > 0);
    const bool rows = zdpRepeatComp->GetRowCount() > 0;
    for (QAction* a : {actDelOne, actDelAll, actKeepOne, actAllSelect})
        a->setEnabled(rows);
    chkAllSelect->setEnabled(rows);
}

void TfrmCheckRepeatCompSet::SplitterMoved()
{
    // A left pane of 30 pixels or less is refused and the last accepted width restored. With
    // FLeftWidth at 200, a drag to 25 out of 700 gives 200 and 500. The blocker keeps this
    // correction from entering the method again.
    const int width = spl1->sizes().value(0);
    if (width <= 30) {
        const QSignalBlocker block(spl1);
        const int total = spl1->sizes().value(0) + spl1->sizes().value(1);
        spl1->setSizes({FLeftWidth, std::max(0, total - FLeftWidth)});
        return;
    }
    FLeftWidth = width;
    ShowSelectedBluePrint();
}

void TfrmCheckRepeatCompSet::cbbCheckCondiChange(int AIndex)
{
    // An index of -1, the combo's value for no selection, becomes 0. The scope has to reach
    // FCheckRepeatCompSet before UpdateFrm, which runs the check with it.
    FCheckScope = quint8(std::max(0, AIndex));
    FCheckRepeatCompSet->FCheckScope = FCheckScope;
    // Makes FillBluePrintTree keep the selected position instead of jumping to the current page.
    // The guard clears the flag however the method ends.
    FLoacteSelectedBluePrint = true;
    auto done = qScopeGuard([this] { FLoacteSelectedBluePrint = false; });
    UpdateFrm();
}

// --- Deletion --------------------------------------------------------------------------------

void TfrmCheckRepeatCompSet::DeleteRepeatComp(int AKind)
{
    // Both tests come before the question, so the user is never asked to confirm a deletion that
    // has nothing to work on.
    if (!HasSelectedItem()) {
        Inform(QStringLiteral("请选择要清除的记录！"));
        return;
    }
    if (!HasRepeatComp()) {
        Inform(QStringLiteral("没有重叠的构件，无需清除！"));
        return;
    }
    const QString question = AKind == 1   ? QStringLiteral("确定一种构件类删除一个构件？")
                             : AKind == 0 ? QStringLiteral("确定删除选中的所有构件？")
                                          : QStringLiteral("确定删除到一种构件类只保留一个构件？");
    if (MessageDlg(question, mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
        return;
    FLoacteSelectedBluePrint = true;
    auto done = qScopeGuard([this] { FLoacteSelectedBluePrint = false; });
    if (DeleteSelectedComps(AKind)) {
        // If the panel is visible, UpdateFrm clears the flag and checks again, which replaces the
        // rows just deleted from; otherwise the flag keeps the refresh pending.
        FNeedRefresh = true;
        UpdateFrm();
        if (FDataObj) {
            FDataObj->SetDirty(true);
            FDataObj->NotifyObservers(this);
        }
    }
}

bool TfrmCheckRepeatCompSet::DeleteSelectedComps(int AKind)
{
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    auto* pages = FDataObj ? dynamic_cast<TCaBluePrintList*>(FDataObj->GetBluePrintList()) : nullptr;
    bool deleted = false;
    if (pages) {
        // The rows' components are taken by their paths first: a component drawn twice on a page
        // may stand in two rows, and the first row's deletion frees it.
        struct TRowPick {
            QString Page;
            QStringList Paths;
        };
        std::vector<TRowPick> picks;
        for (TCaRepeatCompItem* group : GridGroupRows())
            for (int k = 0; k < group->Count(); ++k) {
                TCaRepeatCompItem* row = group->GetChild(k);
                TObjectList* comps = row->GetDataObjectList();
                // Just the selected component rows count here; the state of the group itself is
                // not read.
                if (!row->GetSelected() || !comps)
                    continue;
                const int n = comps->Count();
                // The range is [first, last). With n = 3, kind 1 takes index 0, kind 2 takes 0 and
                // 1 and leaves the last, and kind 0 takes all three. With n = 0 the loop does not
                // run for any kind.
                const int first = 0, last = AKind == 1 ? std::min(1, n) : AKind == 2 ? n - 1 : n;
                TRowPick pick{row->GetBlueprintName(), {}};
                for (int i = first; i < last; ++i)
                    if (auto* comp = dynamic_cast<TCaComponent*>(comps->Items(i)))
                        pick.Paths << comp->GetIDPath();
                picks.push_back(pick);
            }
        // Sent once, before the first page is changed, and not at all when no row was picked.
        if (!picks.empty())
            FDataObj->NotifyStopUpdateFrm();
        for (const TRowPick& pick : picks) {
            TCaBluePrint* page = pages->GetBluePrintByName(pick.Page);
            if (!page)
                continue;
            // What gets deleted is the page's selection, so shapes the user had selected earlier
            // would be removed along with the picked ones.
            page->ClearSelectState();
            int selected = 0;
            for (const QString& path : pick.Paths) {
                // Looked up again for each path. A component already deleted through an earlier
                // row is no longer found, and the chain of nil tests below skips it.
                auto* comp = dynamic_cast<TCaComponent*>(FDataObj->FindItemByIDPath(path));
                TCaSectionShapeList* sections = comp ? comp->GetSectionShapeList() : nullptr;
                auto* section = sections && sections->Count() > 0 ? dynamic_cast<TCaSectionShape*>(sections->GetItem(0)) : nullptr;
                TCaDigitizerShape* shape = section ? section->GetDigitizerShape() : nullptr;
                if (!shape)
                    continue;
                if (!shape->GetVisible())
                    shape->SetVisible(true);
                shape->SetSelected(true);
                ++selected;
            }
            // No shape was found for this row, so no undo command is recorded and nothing is
            // removed.
            if (selected == 0)
                continue;
            // Recorded before the removal, because the command takes its shapes and components
            // from the page's current selection.
            AddDeleteUndoCommand(page);
            DeleteSelectedShapes(page);
            deleted = true;
        }
    }
    // Runs once after all pages rather than after each deletion, and also when nothing was
    // deleted.
    mediator.CalcProject();
    return deleted;
}

void TfrmCheckRepeatCompSet::AddDeleteUndoCommand(TCaBluePrint* APage)
{
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    std::unique_ptr<TCaDeleteComponentUndoCommand> command;
    const TCaShapeRefList shapes = APage->CurAllSelectedShapeList();
    // Walks the selection from last to first, the same order in which DeleteSelectedShapes removes
    // it.
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(*it);
        if (!shape || !shape->AllowDeletePoint())
            continue;
        // Created with the first shape that may be deleted, so a selection without one leaves no
        // empty command in the history.
        if (!command) {
            command = std::make_unique<TCaDeleteComponentUndoCommand>();
            command->SetImageMediator(&mediator);
        }
        TCaComponent* comp = mediator.GetCaComponent(shape);
        const bool shadows = comp && comp->GetShadowSectionShapeList() && comp->GetShadowSectionShapeList()->Count() > 0;
        // A component with shadow sections, or a note shape, ends the recording: the whole history
        // is cleared, the half-filled command is dropped, and this deletion gets no undo step.
        if (shadows || mediator.IsNoteShape(shape)) {
            history.Clear();
            return;
        }
        command->SetBaseShape(shape);
        command->AddBeforeDataObject(comp);
    }
    if (command)
        history.AddCommand(std::move(command));
}

void TfrmCheckRepeatCompSet::DeleteSelectedShapes(TCaBluePrint* APage)
{
    TCaShapeRefList deleting = APage->CurSelectedShapeList();
    APage->BeforeDeleteSelectedDigitizerShape(deleting);
    // Read after BeforeDeleteSelectedDigitizerShape, so the loop works on the selection as that
    // call leaves it. The list is a local of its own, apart from the page's shapes that
    // RemoveShape changes.
    const TCaShapeRefList selected = APage->CurAllSelectedShapeList();
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        APage->RemoveShape(*it);
}

// --- Printing --------------------------------------------------------------------------------

void TfrmCheckRepeatCompSet::CollectPrintItems(TBaseDataView* ASource, TCaRepeatCompView* APrintView)
{
    // Takes the items just as the source lists them and adds references only, so the source's rows
    // must outlive the print view.
    if (!ASource || !APrintView)
        return;
    APrintView->Clear();
    for (int i = 0; i < ASource->Count(); ++i)
        if (TCaRepeatCompItem* item = RowItem(ASource->GetItem(i)))
            APrintView->AddRowRef(item);
}

void TfrmCheckRepeatCompSet::CollectPrintItems(const std::vector<std::unique_ptr<TCaRepeatCompView>>* ASource,
                                               TCaRepeatCompView* APrintView)
{
    if (!ASource || !APrintView)
        return;
    APrintView->Clear();
    auto* pages = FDataObj ? dynamic_cast<TCaBluePrintList*>(FDataObj->GetBluePrintList()) : nullptr;
    // Regenerates each page's rows, which frees the old ones; actPrintExecute has unbound the grid
    // and emptied the combined view by then. A view whose page has gone stays empty and adds
    // nothing.
    for (const auto& view : *ASource) {
        view->Clear();
        if (TCaBluePrint* page = pages ? pages->GetBluePrintByName(view->GetName()) : nullptr)
            GenRepeatCompListOfBluePrint(*FCheckRepeatCompSet, page, view.get());
        for (int r = 0; r < view->Count(); ++r) {
            TCaRepeatCompItem* group = view->GetRow(r);
            // The group comes first and its children follow as rows of their own, so a group of 3
            // components gives 4 rows.
            APrintView->AddRowRef(group);
            for (int k = 0; k < group->Count(); ++k)
                APrintView->AddRowRef(group->GetChild(k));
        }
    }
}

void TfrmCheckRepeatCompSet::actPrintExecute()
{
    // Declared first and therefore run last, after the preview and printList are gone. Showing the
    // page regenerates the rows that printList refers to. It also runs when the dialog is
    // cancelled.
    auto showAfter = qScopeGuard([this] { ShowSelectedBluePrint(); });
    TfrmRadio radio(this);
    radio.setWindowTitle(QStringLiteral("打印重叠构件报表"));
    radio.rgItems->setTitle(QStringLiteral("打印选项"));
    radio.rgItems->SetItems({QStringLiteral("打印当前图纸的重叠构件"), QStringLiteral("打印所有图纸的重叠构件")});
    radio.rgItems->SetItemIndex(0);
    // After a check of the current page alone, FBlueprintList holds at most that page, so printing
    // all pages is not offered.
    radio.rgItems->Item(1)->setEnabled(!FIsCheckCurBluePrint);
    connect(radio.btnYes, &QPushButton::clicked, &radio, [&radio] { radio.done(mrYes); });
    connect(radio.btnNo, &QPushButton::clicked, &radio, [&radio] { radio.done(mrNo); });
    if (radio.exec() != mrYes)
        return;
    // Made with false: it borrows the rows of the page views and does not own them.
    TCaRepeatCompView printList(false);
    // The regeneration below frees the rows the grid shows.
    FBluePrintView->SetDataObject(nullptr);
    zdpRepeatComp->DataBind();
    zqgRepeatComp->RefreshView();
    FRepeatCompView->Clear();
    // Numbering starts again for the report and then runs on over all its pages.
    FCheckRepeatCompSet->ResetItemIndex();
    if (radio.rgItems->ItemIndex() == 0) {
        TCaBluePrint* page = CurrentPage();
        // This is the project's current page, not the page selected in the tree. If it has no
        // overlaps there is no view for it, the list stays empty and the message below appears.
        TCaRepeatCompView* view = page ? RefreshRepeatCompView(page->GetName()) : nullptr;
        FBluePrintView->SetDataObject(view);
        zdpRepeatComp->DataBind();
        CollectPrintItems(FBluePrintView.get(), &printList);
    } else
        CollectPrintItems(&FBlueprintList, &printList);
    if (printList.Count() == 0) {
        Inform(QStringLiteral("无内容可打印预览！"));
        return;
    }
    TfrmRepeatCompPreview preview;
    preview.Initialize(&printList);
    preview.InitData();
    // Modal, so printList and the rows it refers to stay alive for as long as the preview is open.
    preview.exec();
}
