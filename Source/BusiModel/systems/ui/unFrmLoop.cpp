/*
 * Shows a project's loop trees on six tabs and turns clicks on their rows into changes of the
 * model. The list of the current speciality feeds FDataView, FillItems copies its items into a
 * list box as raw pointers, and painting and clicks get them back through RowObject. After a
 * change RefreshLoopList or RefreshOtherSpecList rebuilds or repaints the rows, and both end in
 * FinishRefresh. The current speciality must be set before CurList is asked, as it decides which
 * list comes back. Painting leaves the eye column's position in FLastEyePos for the click
 * handlers.
 */
#include "BusiModel/systems/ui/unFrmLoop.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/component_sets/unTreeViewItem.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/ui/unFrmCheckCompInSelectLoop.h"
#include "BusiModel/systems/ui/unFrmLoopAdmin.h"
#include "BusiModel/systems/ui/unLoopGlyphs.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/unCaCustomHint.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Forms/component_forms/unFrmCurSysLoop.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Side of a square glyph and also the indent per tree layer. Painting, editor placement and click
// zones all count in this unit, so they have to change together.
constexpr int Glyph = 16;

// Tells whether a loop below ALoop has members; ALoop's own members do not count. AAnyVisible is
// only ever raised to true, so the caller must start it at false.
bool AnyMembersBelow(const TCaLoop* ALoop, bool& AAnyVisible)
{
    bool any = false;
    for (int i = 0; i < ALoop->Count(); ++i) {
        const TCaLoop* sub = ALoop->GetLoop(i);
        if (sub->CompCount() > 0) {
            any = true;
            if (sub->GetVisible())
                AAnyVisible = true;
        }
        // The recursion runs even when any is already true, because a deeper loop may still be the
        // one that sets AAnyVisible.
        if (AnyMembersBelow(sub, AAnyVisible))
            any = true;
    }
    return any;
}

// Depth-first search that stops at the first visible loop. Unlike AnyMembersBelow it looks at the
// flag alone, so a visible loop without members counts too.
bool AnyVisibleIn(const TCaBaseItemList& AHolder)
{
    for (int i = 0; i < AHolder.Count(); ++i)
        if (auto* loop = dynamic_cast<TCaLoop*>(AHolder.GetItem(i)))
            if (loop->GetVisible() || AnyVisibleIn(*loop))
                return true;
    return false;
}

} // namespace

// --- The list boxes ----------------------------------------------------------------------------

class TLoopItemDelegate : public QStyledItemDelegate {
public:
    TLoopItemDelegate(TfrmLoop* APanel, TLoopListBox* ABox) : QStyledItemDelegate(ABox), FPanel(APanel), FBox(ABox) { }
    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        // A row that merely has the focus is painted like a selected one.
        const bool selected = AOption.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        FPanel->PaintRow(APainter, AOption.rect, FBox, AIndex.row(), selected);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(100, FBox->RowHeight()); }

private:
    TfrmLoop* FPanel;
    TLoopListBox* FBox;
};

TLoopListBox::TLoopListBox(TfrmLoop* APanel, int ARowHeight, bool AOther)
    : QListWidget(APanel), FPanel(APanel), FRowHeight(ARowHeight), FOther(AOther)
{
    setItemDelegate(new TLoopItemDelegate(APanel, this));
    setUniformItemSizes(true);
    // Without tracking, move events would arrive only while a button is held, and the hint could
    // not follow a hovering mouse.
    setMouseTracking(true);
    // Makes the scroll bar count in rows instead of pixels; ScrollToSelected sets a row number as
    // its value and depends on this.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Renaming goes through the panel's own Edit1, so the built-in item editor stays off.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

// Gives nullptr for a row that does not exist, including the -1 of a click on empty space. The
// pointer is not owned and holds only as long as the object does, so rows must be refilled when
// objects go away.
TObject* TLoopListBox::RowObject(int ARow) const
{
    QListWidgetItem* it = item(ARow);
    return it ? reinterpret_cast<TObject*>(it->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

void TLoopListBox::mousePressEvent(QMouseEvent* AEvent)
{
    // The base class goes first so that the current row is already the clicked one when the panel
    // reacts: SelectedLoop reads it, and the handler may rebuild the rows.
    QListWidget::mousePressEvent(AEvent);
    if (FOther)
        FPanel->OtherMouseDown(this, AEvent->button(), AEvent->position().toPoint());
    else
        FPanel->ListMouseDown(this, AEvent->button(), AEvent->position().toPoint());
}

void TLoopListBox::mouseMoveEvent(QMouseEvent* AEvent)
{
    QListWidget::mouseMoveEvent(AEvent);
    FPanel->ListMouseMove(this, AEvent->position().toPoint());
}

void TLoopListBox::leaveEvent(QEvent* AEvent)
{
    QListWidget::leaveEvent(AEvent);
    FPanel->HideHint();
}

// --- The panel ---------------------------------------------------------------------------------

TfrmLoop::TfrmLoop(QWidget* AParent)
    : QWidget(AParent), FDataView(std::make_unique<TCompDataView>()),
      FOtherSpecList(std::make_unique<TCaBaseItemList>()),
      frmCheckCompInSelectLoop(std::make_unique<TfrmCheckCompInSelectLoop>()), FCustomHint(new TCaCustomHint(this))
{
    setWindowTitle(QStringLiteral("系统编号"));
    // Only loops and tree nodes may become rows; the rest of the panel casts row objects to just
    // these two types.
    FDataView->OnBeforeDataItemBind = [](TObject* AItem, bool& CanBind) {
        CanBind = dynamic_cast<TCaLoop*>(AItem) || dynamic_cast<TTreeViewItem*>(AItem);
    };
    FCustomHint->SetShowDelay(1500);
    FCustomHint->SetHideAfter(5000);
    OnShowModal = [](QDialog& ADialog) { return ADialog.exec(); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateActions();
    CreateToolBars(this);
    layout->addWidget(LoopToolbar);
    layout->addWidget(FSecondRow);
    pgcSystemCode = new QTabWidget(this);
    static const char* const captions[] = {"电气", "弱电", "消防", "给排水", "通风空调", "其它"};
    // The tab number doubles as the index into FLists and into the tables here and in SpecOfTab,
    // so all of them must keep the same order as the tbs constants.
    for (int tab = 0; tab < 6; ++tab) {
        auto* box = new TLoopListBox(this, tab == tbsElectric ? 18 : 16, tab == tbsOther);
        // The boxes share the same action objects, so one pass of UpdateActions sets the state of
        // all the context menus.
        box->addActions({AcNewLoop, AcNewChildLoop, AcDelete, actCheckComponent, AcProperties, actMoveUp, actMoveDown,
                         actMoveLeft, actMoveRight, actBindMaterial, actCopy, actPaste, actSubPaste});
        FLists[size_t(tab)] = box;
        pgcSystemCode->addTab(box, QString::fromUtf8(captions[tab]));
    }
    layout->addWidget(pgcSystemCode, 1);
    // One editor serves all tabs. It is a child of a viewport, so row rectangles can be used as
    // its geometry directly; ClickAgain and TabChanged move it to the box in use.
    Edit1 = new QLineEdit(FLists[0]->viewport());
    Edit1->hide();
    Edit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { Edit1Exit(); });
    // Connected only now, since adding the first tab already changes the current index and would
    // call TabChanged before the panel is complete.
    connect(pgcSystemCode, &QTabWidget::currentChanged, this, [this](int AIndex) { TabChanged(AIndex); });
    // The action states follow the model while the user works, as an idle update would.
    auto* idle = new QTimer(this);
    idle->setInterval(300);
    connect(idle, &QTimer::timeout, this, [this] {
        if (isVisible())
            UpdateActions();
    });
    idle->start();
    UpdateActions();
}

TfrmLoop::~TfrmLoop()
{
    if (FDataObj)
        FDataObj->Detach(this);
    // The view may be bound to FOtherSpecList, which the panel owns, so it lets go before the
    // members are destroyed.
    FDataView->SetDataObject(nullptr);
    FImageForm = nullptr;
    FComponentSetForm = nullptr;
    FCurSysLoopForm = nullptr;
}

// An object that is not a project leaves the panel as it was; the result is 1 in either case. A
// former project is detached first, so that it no longer notifies this panel.
int TfrmLoop::InitData(TObject* AProject)
{
    auto* project = dynamic_cast<TCaProject*>(AProject);
    if (!project)
        return 1;
    if (FDataObj && FDataObj != project)
        FDataObj->Detach(this);
    FDataObj = project;
    FDataObj->Attach(this);
    Rebind();
    ShowTabOfSpec(FDataObj->GetCurPrjSpec());
    Rebind();
    UpdateActions();
    return 1;
}

// Tab and rows are brought up to date in both cases. A hidden panel differs in that it leaves the
// member window alone and raises FNeedRefresh.
void TfrmLoop::UpdateFrm()
{
    bool showing = isVisible();
    if (auto* dock = qobject_cast<QDockWidget*>(parentWidget()))
        showing = showing && dock->isVisible();
    if (showing) {
        FNeedRefresh = false;
        if (FDataObj)
            ShowTabOfSpec(FDataObj->GetCurPrjSpec());
        Rebind();
        frmCheckCompInSelectLoop->UpdateFrm();
    } else {
        FNeedRefresh = true;
        if (FDataObj)
            ShowTabOfSpec(FDataObj->GetCurPrjSpec());
        Rebind();
    }
    UpdateActions();
}

void TfrmLoop::Clear()
{
    if (FDataObj)
        FDataObj->Detach(this);
    // From here on CurList returns nullptr, which makes the click and refresh methods leave early.
    FDataObj = nullptr;
    for (TLoopListBox* box : FLists)
        box->clear();
    // The view is unbound before FOtherSpecList is emptied, as it may still be reading from that
    // list.
    FDataView->SetDataObject(nullptr);
    FDataView->Clear();
    FOtherSpecList->Clear();
    // Otherwise the remembered pointer could match a loop of the next project, and its first click
    // would open the editor.
    FlstLoop = nullptr;
    reQuery = true;
    queryRequest.clear();
    showIndex = -1;
    HideEditor();
    if (auto* admin = findChild<TfrmLoopAdmin*>(QStringLiteral("frmLoopAdmin"), Qt::FindDirectChildrenOnly))
        admin->Clear();
    UpdateActions();
}

void TfrmLoop::SetCurSysLoopForm(TfrmCurSysLoop* AForm)
{
    FCurSysLoopForm = AForm;
    if (!AForm)
        return;
    AForm->OnUpdateSysLoopForm = [this] { UpdateFrm(); };
    AForm->OnSetSysLoop = [this](const QString& AFullName) { SetCurSysLoop(AFullName); };
}

// An unknown code leaves the current loop unchanged. The rows are not refreshed here.
void TfrmLoop::SetCurSysLoop(const QString& s)
{
    TCaLoopList* list = CurList();
    if (!list)
        return;
    if (TObject* loop = list->GetLoopByFullLoopCode(s))
        list->SetCurLoop(loop);
}

void TfrmLoop::DoAfterLoopChanged()
{
    reQuery = true;
    if (auto* admin = findChild<TfrmLoopAdmin*>(QStringLiteral("frmLoopAdmin"), Qt::FindDirectChildrenOnly))
        admin->DoAfterLoopChanged();
}

// Returns nullptr without a project or when the current speciality has no loop list, so callers
// have to test the result.
TCaLoopList* TfrmLoop::CurList() const
{
    return FDataObj ? dynamic_cast<TCaLoopList*>(FDataObj->GetLoopList(FDataObj->GetCurPrjSpec())) : nullptr;
}

TLoopListBox* TfrmLoop::CurrentListBox() const { return FLists[size_t(qMax(0, pgcSystemCode->currentIndex()))]; }

// Also nullptr when the current row is a speciality node of the last tab, since such a node is no
// loop.
TCaLoop* TfrmLoop::SelectedLoop() const
{
    TLoopListBox* box = CurrentListBox();
    return dynamic_cast<TCaLoop*>(box->RowObject(box->currentRow()));
}

// True for every code outside the five with a tab of their own, an empty one included.
bool TfrmLoop::IsOtherSpec(const QString& ACode)
{
    for (const char* spec : {"电气", "给排水", "消防", "通风空调", "弱电"})
        if (CompareText(ACode, QString::fromUtf8(spec)) == 0)
            return false;
    return true;
}

// Reverses SpecOfTab for the first five tabs only. All remaining specialities share the last tab,
// so that tab alone does not tell which one is current.
int TfrmLoop::TabOfSpec(const QString& ACode)
{
    static const std::pair<const char*, int> tabs[] = {
        {"电气", tbsElectric}, {"给排水", tbsWater}, {"通风空调", tbsAirCondition}, {"消防", tbsFireControl}, {"弱电", tbsWeakElectric}};
    for (const auto& [spec, tab] : tabs)
        if (ACode == QString::fromUtf8(spec))
            return tab;
    return tbsOther;
}

QString TfrmLoop::SpecOfTab(int ATab)
{
    static const char* const specs[] = {"电气", "弱电", "消防", "给排水", "通风空调", "其它"};
    return ATab >= 0 && ATab < 6 ? QString::fromUtf8(specs[ATab]) : QString();
}

void TfrmLoop::ShowTabOfSpec(const QString& ACode)
{
    // Without the blocker TabChanged would run and write the tab's own name back as the
    // speciality: a project on some other speciality would be switched to 其它 just by showing its
    // tab.
    const QSignalBlocker blocker(pgcSystemCode);
    pgcSystemCode->setCurrentIndex(TabOfSpec(ACode));
}

void TfrmLoop::Rebind()
{
    TCaLoopList* list = CurList();
    if (!list)
        return;
    // The last tab shows several specialities under one node each, so its rows come from a list
    // built for the purpose and not from the current loop list.
    if (IsOtherSpec(FDataObj->GetCurPrjSpec())) {
        RefreshOtherSpecList(false, true, list->GetCurLoop());
        return;
    }
    FDataView->SetDataObject(list);
    FDataView->DataViewBind();
    RefreshLoopList(false, true, list->GetCurLoop());
}

// Row i of the box is item i of FDataView. The refresh methods use view indices as row numbers, so
// every item gets a row, even one without text.
void TfrmLoop::FillItems(TLoopListBox* ABox)
{
    const QSignalBlocker blocker(ABox);
    ABox->clear();
    for (int i = 0; i < FDataView->Count(); ++i) {
        TObject* obj = FDataView->GetItem(i);
        QString text;
        if (auto* loop = dynamic_cast<TCaLoop*>(obj))
            text = loop->GetCode();
        else if (auto* node = dynamic_cast<TTreeViewItem*>(obj))
            text = node->GetName();
        auto* item = new QListWidgetItem(text, ABox);
        // The address is taken from a TObject pointer and turned back into the same type in
        // RowObject; storing it from a derived pointer could give a different address.
        item->setData(Qt::UserRole, QVariant::fromValue(quintptr(obj)));
    }
}

void TfrmLoop::ScrollToSelected(TLoopListBox* ABox, int AIndex)
{
    const QSignalBlocker blocker(ABox);
    ABox->setCurrentRow(AIndex);
    // Keeps up to three rows visible above the selected one: index 10 scrolls to row 7, index 1 to
    // row 0. An index of -1 clears the current row and scrolls to the top.
    ABox->verticalScrollBar()->setValue(qMax(0, AIndex - 3));
}

// ARebuild refills the rows and selects ASel; without it the rows are only repainted, which is
// enough when no row appears or disappears. ANotify tells the project's observers as well.
void TfrmLoop::RefreshLoopList(bool ANotify, bool ARebuild, TObject* ASel)
{
    TCaLoopList* list = CurList();
    if (!list)
        return;
    TLoopListBox* box = FLists[size_t(TabOfSpec(FDataObj->GetCurPrjSpec()))];
    int index = -1;
    if (ARebuild) {
        FDataView->DataViewBind();
        FillItems(box);
        index = FDataView->IndexOf(ASel);
        // With nothing to select, the first row becomes the current loop in the model too, so that
        // list and display agree.
        if (!ASel && FDataView->Count() > 0) {
            list->SetCurLoop(FDataView->GetItem(0));
            index = 0;
        }
    }
    FinishRefresh(box, ANotify, ARebuild, index);
}

// Builds one root node for each speciality without a tab of its own that has a loop list, and
// hangs that list below it. The nodes are made anew on each rebuild, so node pointers from before
// the call must not be used afterwards.
void TfrmLoop::RefreshOtherSpecList(bool ANotify, bool ARebuild, TObject* ASel)
{
    if (!FDataObj)
        return;
    TLoopListBox* box = FLists[tbsOther];
    int index = -1;
    if (ARebuild) {
        box->clear();
        // Box and view drop their pointers before Clear destroys the nodes they refer to.
        FDataView->SetDataObject(nullptr);
        FOtherSpecList->Clear();
        TCaCompSpecList* specs = FDataObj->GetCompBusiType()->GetCompSpecListObj();
        for (int i = 0; i < specs->Count(); ++i) {
            TCaCompSpec* spec = specs->GetSpec(i);
            if (!IsOtherSpec(spec->GetCode()) || !spec->Looplist())
                continue;
            auto node = std::make_unique<TTreeViewItem>(false);
            node->SetName(spec->GetCode());
            node->SetCode(spec->GetCode());
            node->SetSpec(spec->GetCode());
            node->SetNodeType(ntSpec);
            node->SetDataObject(spec);
            node->Add(spec->Looplist());
            (void)FOtherSpecList->Add(std::move(node));
        }
        FDataView->SetDataObject(FOtherSpecList.get());
        FDataView->DataViewBind();
        FillItems(box);
        auto* selLoop = dynamic_cast<TCaLoop*>(ASel);
        for (int i = 0; i < FDataView->Count() && index < 0; ++i) {
            TObject* obj = FDataView->GetItem(i);
            if (auto* node = dynamic_cast<TTreeViewItem*>(obj)) {
                // Nodes are matched by the speciality they stand for, because the node that was
                // clicked no longer exists after the rebuild.
                if (ASel && node->GetDataObject() == ASel)
                    index = i;
            } else if (auto* loop = dynamic_cast<TCaLoop*>(obj)) {
                // Loops are matched by full code together with speciality, as different
                // specialities may use the same code.
                if (selLoop && loop->FullLoopCode() == selLoop->FullLoopCode() && loop->GetSpec() == selLoop->GetSpec())
                    index = i;
            }
        }
        // When nothing matched, the last loop row is taken and made current. With the rows node,
        // loop, loop, node that is row 2. With two nodes and no loops row 1 is selected, and with
        // a single node no row is.
        if (index < 0) {
            if (FDataView->Count() > 1)
                index = 1;
            int last = -1;
            for (int i = 0; i < FDataView->Count(); ++i)
                if (dynamic_cast<TCaLoop*>(FDataView->GetItem(i)))
                    last = i;
            if (last >= 0) {
                if (TCaLoopList* list = CurList())
                    list->SetCurLoop(FDataView->GetItem(last));
                // The current loop was changed here and not by the user, so the other form has to
                // load it again.
                if (FCurSysLoopForm)
                    FCurSysLoopForm->InitData(FDataObj);
                index = last;
            }
        }
    }
    FinishRefresh(box, ANotify, ARebuild, index);
}

void TfrmLoop::FinishRefresh(TLoopListBox* ABox, bool ANotify, bool ARebuild, int AIndex)
{
    if (ARebuild) {
        ScrollToSelected(ABox, AIndex);
        // An open editor moves along with its row. This has to follow the scrolling, because the
        // row's rectangle depends on the scroll position.
        if (Edit1->isVisible())
            PlaceEditor(ABox, AIndex);
    } else {
        ABox->viewport()->update();
    }
    if (ANotify)
        FDataObj->NotifyObservers(this);
    UpdateActions();
}

// --- Drawing -----------------------------------------------------------------------------------

int TfrmLoop::TextLeft(const TCaLoop* ALoop)
{
    // Must agree with the columns PaintRow draws. A loop of layer 1 in 电气 has its expand glyph at
    // 16 and its material glyph at 32, so the text starts at 50; a layer 0 loop in 给排水 without
    // material starts at 18.
    int x = ALoop->GetLayer() * Glyph + Glyph;
    const QString spec = ALoop->GetSpec();
    if (ALoop->GetMainMaterialCompSet() || spec == QStringLiteral("电气") || spec == QStringLiteral("弱电"))
        x += Glyph;
    return x + 2;
}

// Paints a row from the model object and not from the item's text, so a changed flag shows after a
// plain repaint. From the left come expand glyph, material glyph and code, with the eyes at the
// right edge.
void TfrmLoop::PaintRow(QPainter* APainter, const QRect& ARect, TLoopListBox* ABox, int ARow, bool ASelected)
{
    const QPalette& palette = ABox->palette();
    APainter->fillRect(ARect, ASelected ? palette.color(QPalette::Active, QPalette::Highlight) : palette.color(QPalette::Base));
    APainter->setPen(ASelected ? palette.color(QPalette::Active, QPalette::HighlightedText) : palette.color(QPalette::Text));
    TObject* obj = ABox->RowObject(ARow);
    auto* loop = dynamic_cast<TCaLoop*>(obj);
    const int top = ARect.top() + (ARect.height() - Glyph) / 2;
    const auto draw = [&](int AX, int AGlyph) { APainter->drawPixmap(ARect.left() + AX, top, LoopGlyph(AGlyph)); };
    const auto eye = [&] {
        if (loop && loop->CompCount() > 0) {
            // Stores the eye's right edge for the click handlers. In a row 200 wide it is 198 and
            // the eye covers 182 to 198. Rows without members draw no eye and leave the value as
            // it was.
            FLastEyePos = ARect.width() - 2;
            draw(FLastEyePos - Glyph, loop->GetVisible() ? lgVisible : lgHidden);
        }
    };
    if (ABox->IsOther()) {
        auto* node = dynamic_cast<TTreeViewItem*>(obj);
        // Loops sit one step deeper on this tab because their speciality node takes the first
        // column: a layer 0 loop is indented by 16.
        const int indent = loop ? (loop->GetLayer() + 1) * Glyph : 0;
        const bool hasItems = node ? true : loop && loop->Count() > 0;
        const bool open = node ? node->GetExpanded() : loop && loop->GetExpanded();
        if (hasItems)
            draw(indent, open ? lgExpanded : lgCollapsed);
        const QString text = loop ? loop->GetCode() : node ? node->GetCode() : QString();
        // The width ends the text 18 before the right edge, exactly where the eye begins.
        APainter->drawText(QRect(ARect.left() + indent + Glyph + 2, ARect.top(), ARect.width() - indent - Glyph - 20, ARect.height()),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        eye();
        return;
    }
    if (!loop)
        return;
    const int x = loop->GetLayer() * Glyph;
    if (loop->Count() > 0)
        draw(x, loop->GetExpanded() ? lgExpanded : lgCollapsed);
    const QString spec = loop->GetSpec();
    if (loop->GetMainMaterialCompSet())
        draw(x + Glyph, lgMaterial);
    else if (spec == QStringLiteral("电气") || spec == QStringLiteral("弱电"))
        draw(x + Glyph, lgNoMaterial);
    const int textLeft = TextLeft(loop);
    APainter->drawText(QRect(ARect.left() + textLeft, ARect.top(), ARect.width() - textLeft - 18, ARect.height()),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, loop->GetCode());
    eye();
    // The second eye stands for the loops below this one. It appears only if one of them has
    // members, and is open as soon as one of those with members is visible.
    if (loop->Count() > 0) {
        bool anyVisible = false;
        if (AnyMembersBelow(loop, anyVisible))
            draw(ARect.width() - 20 - Glyph, anyVisible ? lgSubVisible : lgSubHidden);
    }
}

// --- Clicks ------------------------------------------------------------------------------------

void TfrmLoop::StopDrawing()
{
    if (FImageForm)
        FImageForm->StopDrawing(false);
}

void TfrmLoop::HideEditor()
{
    FEditing = false;
    Edit1->hide();
}

void TfrmLoop::PlaceEditor(TLoopListBox* ABox, int ARow)
{
    QListWidgetItem* item = ABox->item(ARow);
    auto* loop = dynamic_cast<TCaLoop*>(ABox->RowObject(ARow));
    if (!item || !loop)
        return;
    const QRect rect = ABox->visualItemRect(item);
    // Puts the editor over the painted code. On the last tab a layer 0 loop gives 34, which is its
    // indent of 16 plus glyph and gap.
    const int left = ABox->IsOther() ? (loop->GetLayer() + 2) * Glyph + 2 : TextLeft(loop);
    Edit1->setGeometry(left, rect.top(), qMax(40, rect.width() - left - 18), rect.height() + 2);
}

void TfrmLoop::ClickAgain(TLoopListBox* ABox, TCaLoop* ALoop, int ARow, int AButton)
{
    if (AButton != Qt::LeftButton)
        return;
    // The first left click on a loop only remembers it; the next one on the same loop opens the
    // editor, however much later it comes. Clicking A, B and A again opens nothing, since each
    // click replaces the remembered loop.
    if (ALoop != FlstLoop) {
        FlstLoop = ALoop;
        return;
    }
    // Qt hides a widget that gets a new parent, so this has to come before the show below.
    if (Edit1->parentWidget() != ABox->viewport())
        Edit1->setParent(ABox->viewport());
    PlaceEditor(ABox, ARow);
    Edit1->setText(ALoop->GetCode());
    FEditing = true;
    Edit1->show();
    Edit1->setFocus();
    Edit1->selectAll();
}

void TfrmLoop::ClickMaterial(TCaLoop* ALoop)
{
    if (!FComponentSetForm)
        return;
    if (TObject* set = ALoop->GetMainMaterialCompSet()) {
        if (FComponentSetForm->GetCurCompSet() != set)
            FComponentSetForm->SetCurCompSet(set);
        FComponentSetForm->ShowCompSet(set);
        FComponentSetForm->StartNewComponent(set);
    } else {
        // A loop without main material starts a component with no set given.
        FComponentSetForm->StartNewComponent(nullptr);
    }
    FComponentSetForm->UpdateFrm();
}

// The horizontal position decides what a click does. The zones are tested in order, so where they
// overlap in a narrow box or a deep layer the earlier one wins.
void TfrmLoop::ListMouseDown(TLoopListBox* ABox, Qt::MouseButton AButton, const QPoint& APos)
{
    HideEditor();
    const int row = ABox->indexAt(APos).row();
    auto* loop = dynamic_cast<TCaLoop*>(ABox->RowObject(row));
    TCaLoopList* list = CurList();
    if (!loop || !list)
        return;
    list->SetCurLoop(loop);
    if (FImageForm) {
        FImageForm->StopDrawing(false);
        FImageForm->StopCreateNewComponent();
    }
    const int X = APos.x();
    const int layer = loop->GetLayer();
    // The bounds are exclusive: for layer 1 the expand glyph reacts from 17 to 31, and the
    // material glyph further down from 33 to 47.
    if (layer * Glyph < X && X < layer * Glyph + Glyph) {
        if (loop->GetExpanded())
            loop->Collapse(false);
        else
            loop->Expand(false);
        RefreshLoopList(false, true, loop);
    } else if (FLastEyePos - Glyph < X && X < FLastEyePos) {
        FDataObj->SetCurPrjSepc(loop->GetSpec());
        loop->SetVisible(!loop->GetVisible());
        // The rows stay the same, so a repaint will do, but the observers are notified because
        // visibility concerns more than this panel.
        RefreshLoopList(true, false, loop);
    } else if (FLastEyePos - 2 * Glyph < X && X < FLastEyePos - Glyph) {
        loop->SetSubVisible(!loop->GetShowSubVisible());
        RefreshLoopList(true, false, loop);
    } else if (AButton == Qt::LeftButton && 16 < X && X < 116) {
        if (layer * Glyph + Glyph < X && X < layer * Glyph + 2 * Glyph)
            ClickMaterial(loop);
        else
            ClickAgain(ABox, loop, row, AButton);
        RefreshLoopList(false, false, loop);
    }
}

void TfrmLoop::OtherMouseDown(TLoopListBox* ABox, Qt::MouseButton AButton, const QPoint& APos)
{
    HideEditor();
    const int row = ABox->indexAt(APos).row();
    TObject* obj = ABox->RowObject(row);
    auto* node = dynamic_cast<TTreeViewItem*>(obj);
    auto* loop = dynamic_cast<TCaLoop*>(obj);
    if (!node && !loop)
        return;
    const int X = APos.x();
    const int layer = loop ? loop->GetLayer() : 0;
    // A node's glyph lies in the first column, a loop's one step beyond its layer: for layer 0
    // that is 17 to 31.
    const bool expandZone = node ? (1 <= X && X <= 15) : ((layer + 1) * Glyph < X && X < layer * Glyph + 2 * Glyph);
    if (expandZone) {
        TObject* sel = nullptr;
        if (node) {
            // Set before CurList is called, which would otherwise return the list of the
            // speciality that was current before the click.
            FDataObj->SetCurPrjSepc(node->GetSpec());
            if (TCaLoopList* list = CurList())
                list->SetCurLoop(nullptr);
            // The data object is passed on in place of the node, since the rebuild below destroys
            // the node but not the speciality.
            sel = node->GetDataObject();
            if (node->GetExpanded())
                node->Collapse(false);
            else
                node->Expand(false);
        } else {
            FDataObj->SetCurPrjSepc(loop->GetSpec());
            if (TCaLoopList* list = CurList())
                list->SetCurLoop(loop);
            sel = loop;
            if (loop->GetExpanded())
                loop->Collapse(false);
            else
                loop->Expand(false);
        }
        RefreshOtherSpecList(false, true, sel);
        return;
    }
    if (loop && FLastEyePos - Glyph < X && X < FLastEyePos) {
        FDataObj->SetCurPrjSepc(loop->GetSpec());
        loop->SetVisible(!loop->GetVisible());
        RefreshOtherSpecList(true, false, loop);
        return;
    }
    QString spec;
    TObject* sel = nullptr;
    if (loop) {
        spec = loop->GetSpec();
        FDataObj->SetCurPrjSepc(spec);
        // A click elsewhere in the row still switches the speciality and selects the row, but does
        // not make the loop current in its list.
        if (16 < X && X < 116)
            if (TCaLoopList* list = CurList())
                list->SetCurLoop(loop);
        sel = loop;
    } else {
        spec = node->GetCode();
        FDataObj->SetCurPrjSepc(spec);
        sel = node->GetDataObject();
    }
    if (OnAfterCurSpecChanged)
        OnAfterCurSpecChanged(this, spec);
    // Comes before the refresh, which then moves the opened editor to the place its row has after
    // the rebuild.
    if (loop)
        ClickAgain(ABox, loop, row, AButton);
    RefreshOtherSpecList(false, true, sel);
}

// Runs when the user changes the tab; ShowTabOfSpec blocks the signal, so switching the tab from
// the model does not end up here.
void TfrmLoop::TabChanged(int AIndex)
{
    HideHint();
    if (!CurList())
        return;
    reQuery = true;
    HideEditor();
    Edit1->setParent(FLists[size_t(AIndex)]->viewport());
    Edit1->hide();
    const QString spec = SpecOfTab(AIndex);
    // Model, rows and running drawing command are touched only if the speciality really differs.
    if (spec != FDataObj->GetCurPrjSpec()) {
        FDataObj->SetCurPrjSepc(spec);
        if (OnAfterCurSpecChanged)
            OnAfterCurSpecChanged(this, spec);
        Rebind();
        StopDrawing();
    }
    UpdateActions();
}

// --- Hint --------------------------------------------------------------------------------------

void TfrmLoop::ListMouseMove(TLoopListBox* ABox, const QPoint& APos)
{
    if (ABox != CurrentListBox())
        return;
    const int row = ABox->indexAt(APos).row();
    TObject* obj = ABox->RowObject(row);
    auto* loop = dynamic_cast<TCaLoop*>(obj);
    if (!loop) {
        HideHint();
        return;
    }
    // Moving within one row does not start the hint again, so its delay can run out.
    if (row == FCurrIndex)
        return;
    FCurrIndex = row;
    FCaStrs = QStringList({QStringLiteral("回路：") + loop->GetCode(), QStringLiteral("主要管线：") + loop->GetMainMaterial(),
                           QStringLiteral("备注：") + loop->GetNotes()});
    // Filling all three places in one call keeps a percent sign with a digit inside a code or note
    // from being taken for a further placeholder.
    const QString title = QStringLiteral("回路：%1\r\n主要管线：%2\r\n备注：%3").arg(loop->GetCode(), loop->GetMainMaterial(), loop->GetNotes());
    const QRect rect = ABox->visualItemRect(ABox->item(row));
    FCustomHint->ShowHint(QRect(ABox->viewport()->mapToGlobal(rect.topLeft()), rect.size()), FCaStrs, title);
}

void TfrmLoop::HideHint()
{
    FCustomHint->HideHint();
    // Forgetting the row lets the hint appear again when the mouse returns to it.
    FCurrIndex = -1;
}

// --- Action states -----------------------------------------------------------------------------

bool TfrmLoop::AnyVisible() const
{
    if (!FDataObj)
        return false;
    // Looks through all specialities of the project, not just the one on the current tab.
    TCaCompSpecList* specs = FDataObj->GetCompBusiType()->GetCompSpecListObj();
    for (int i = 0; i < specs->Count(); ++i)
        if (TCaBaseItemList* loops = specs->GetSpec(i)->Looplist())
            if (AnyVisibleIn(*loops))
                return true;
    return false;
}

// Runs after each refresh and several times a second while the panel is visible, so it should stay
// cheap and must not alter the model.
void TfrmLoop::UpdateActions()
{
    TCaLoopList* list = CurList();
    const bool selected = list && SelectedLoop();
    const bool hasLoops = list && list->Count() > 0;
    actEdit->setEnabled(list);
    AcNewLoop->setEnabled(list);
    actExImport->setEnabled(list);
    AcNewChildLoop->setEnabled(selected);
    AcDelete->setEnabled(selected);
    actExpandAll->setEnabled(hasLoops);
    actCollapseAll->setEnabled(hasLoops);
    actQueryLoop->setEnabled(hasLoops);
    auto* comps = FDataObj ? dynamic_cast<IList*>(FDataObj->GetComponentList()) : nullptr;
    const bool hasComps = comps && comps->Count() > 0;
    // The button disappears altogether while the project has no components; its icon and
    // FShowAllVisible then keep their last state.
    btnShowOrHide->setVisible(hasComps);
    if (hasComps) {
        actShowOrHide->setEnabled(hasLoops);
        FShowAllVisible = AnyVisible();
        actShowOrHide->setIcon(QIcon(LoopGlyph(FShowAllVisible ? lgVisible : lgHidden)));
    }
    TCaLoop* loop = SelectedLoop();
    // Hidden and not just disabled, so the context menu offers the member check only for a loop
    // that has members.
    actCheckComponent->setVisible(loop && loop->CompCount() > 0);
}
