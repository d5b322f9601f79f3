/*
 * Keeps the page list, the floor filter and the drawing view in step with the project's current
 * page. The rows are rebuilt from FBluePrintView, with FilterPageItem as its bind hook; list row i
 * stands for view item i, so clicks and hints find their item by row number. A click changes the
 * current page or set in the project first, then loads the drawing through ShowBluePrint, then
 * refreshes. A refresh that reaches UpdateFrm during a click is put off through FNeedRecreate
 * until the click handler is done with its row.
 */
#include "Shell/pages/fmPages.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/ui/unMsgForm.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/unCaCustomHint.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unCaImageMainFormIntf.h"
#include "Drawing/view/fmRenamePage.h"
#include "Shell/pages/unCaCopyBluePrint.h"
#include "Shell/pages/unCaBluePrintPageView.h"
#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QDockWidget>
#include <QMenu>
#include <QAbstractItemView>
#include <QMouseEvent>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Both texts also serve as values of FFloor and fill the first two places of the filter box, so
// floors start at index 2.
const QString AllPages = QStringLiteral("所有图纸");
const QString OtherPages = QStringLiteral("其它图纸");
constexpr int RowHeight = 18;

// The busy flag of the main window for the length of a scope, cleared also when it raises.
class TBusyScope {
public:
    // The setter runs at once and again in the destructor, so whatever it captures has to outlive
    // the scope.
    explicit TBusyScope(std::function<void(bool)> ASet) : FSet(std::move(ASet)) { FSet(true); }
    ~TBusyScope() { FSet(false); }
    // A copy would clear the flag when it dies, while the first scope is still running.
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

private:
    std::function<void(bool)> FSet;
};

// The floor filter refills itself each time it drops down, and its list is as wide as its
// widest entry plus 40 pixels, never narrower than the box.
class TFloorComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> OnDropDown;
    void showPopup() override
    {
        // The refill comes before the measuring, which reads the entries about to be shown.
        if (OnDropDown)
            OnDropDown();
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)));
        // With the box at 100 pixels, a widest text of 50 gives 90 and so stays at 100, while one
        // of 90 gives 130.
        view()->setMinimumWidth(std::max(widest + 40, width()));
        QComboBox::showPopup();
    }
};

} // namespace

TfrmPages::TfrmPages(QWidget* AParent) : QWidget(AParent), FBluePrintView(std::make_unique<TCaBluePrintPageView>())
{
    setObjectName(QStringLiteral("TfrmPages"));
    setWindowTitle(QStringLiteral("图纸"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PagesToolbar = new QToolBar(this);
    PagesToolbar->setObjectName(QStringLiteral("PagesToolbar"));
    PagesToolbar->setIconSize(QSize(16, 16));
    layout->addWidget(PagesToolbar);
    lbList = new QListWidget(this);
    lbList->setObjectName(QStringLiteral("lbList"));
    lbList->setFrameShape(QFrame::NoFrame);
    lbList->setUniformItemSizes(true);
    // Without tracking, move events arrive only while a button is held, and the hover hint would
    // not follow the mouse.
    lbList->setMouseTracking(true);
    lbList->setSelectionMode(QAbstractItemView::SingleSelection);
    lbList->setContextMenuPolicy(Qt::CustomContextMenu);
    // An item view gets its mouse events on the viewport, so a filter on the list itself would
    // miss the clicks.
    lbList->viewport()->installEventFilter(this);
    layout->addWidget(lbList);
    dlgColor = new QColorDialog(this);
    dlgColor->setObjectName(QStringLiteral("dlgColor"));

    CreateActions();
    CreatePopup();
    connect(lbList, &QWidget::customContextMenuRequested, this, [this](const QPoint& APos) {
        PageListPopupPopup();
        // For a scroll area the requested position is in viewport coordinates, hence the mapping
        // through the viewport.
        PageListPopup->popup(lbList->viewport()->mapToGlobal(APos));
    });

    auto* floorBox = new TFloorComboBox(this);
    floorBox->OnDropDown = [this] { GetDropDownList(); };
    ComboBox1 = floorBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setFixedWidth(100);
    ComboBox1->setEditable(false);
    PagesToolbar->addWidget(ComboBox1);
    // The activated signal comes only from a choice by the user; code that moves the index has to
    // call ApplyFloorFilter itself when the filter should follow.
    connect(ComboBox1, QOverload<int>::of(&QComboBox::activated), this, [this](int) { ComboBox1Change(); });

    // The box is filled and put on its first entry, and FFloor takes the same value, so both agree
    // before a filter has ever been applied.
    GetDropDownList();
    ComboBox1->setCurrentIndex(0);
    FFloor = AllPages;
    OnShowFloorRelation = [this] { return ShowFloorRelation(); };
    OnShowPageExport = [this] { ShowPageExport(); };
    FCustomHint = std::make_unique<TCaCustomHint>();
    FCustomHint->SetDelay(1500);
    FCustomHint->SetHideAfter(5000);
    FCustomHint->HideHint();
    FCurrIndex = -1;
}

TfrmPages::~TfrmPages()
{
    // Detached first, while the panel is still whole, so that the project does not keep a
    // destroyed observer.
    if (TCaProject* prj = Project())
        prj->Detach(this);
    FBluePrintView.reset();
    FImageForm = nullptr;
    FEstimatingForm = nullptr;
}

// Asked anew on each call instead of being stored, so the answer follows the open document; it is
// null when there is no project of this type.
TCaProject* TfrmPages::Project() const { return dynamic_cast<TCaProject*>(GetDocProject()); }

TCaBluePrintList* TfrmPages::Pages() const
{
    TCaProject* prj = Project();
    return prj ? dynamic_cast<TCaBluePrintList*>(prj->GetBluePrintList()) : nullptr;
}

bool TfrmPages::InDoing() const { return FMainForm && FMainForm->GetInDoing(); }

void TfrmPages::SetInDoing(bool Value)
{
    if (FMainForm)
        FMainForm->SetInDoing(Value);
}

void TfrmPages::SetCanRefresh(bool Value)
{
    FCanRefresh = Value;
    lbList->viewport()->update();
}

QString TfrmPages::GetCurFloor() const { return ComboBox1->currentText(); }

// An unknown name leaves the choice as it is. Only the box moves here: FFloor and the rows keep
// their state until ApplyFloorFilter runs.
void TfrmPages::SetCurFloor(const QString& Value)
{
    const int index = ComboBox1->findText(Value);
    if (index >= 0)
        ComboBox1->setCurrentIndex(index);
}

void TfrmPages::SetFloorSettingAction(QAction* AAction)
{
    // The previous action leaves the menu first, so repeated calls do not pile up entries.
    if (miFloor)
        PageListPopup->removeAction(miFloor);
    miFloor = AAction;
    // The action becomes the second entry. With fewer than two entries there is nothing at index 1
    // to insert before, and the action is only remembered.
    if (AAction && PageListPopup->actions().size() > 1)
        PageListPopup->insertAction(PageListPopup->actions().at(1), AAction);
}

// --- Showing, refreshing -----------------------------------------------------------------------

bool TfrmPages::IsPanelShowing() const
{
    if (!isVisible())
        return false;
    // The nearest enclosing dock decides, together with the widget that holds it; outside a dock
    // the panel's own visibility is enough.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* dock = qobject_cast<QDockWidget*>(w))
            return dock->isVisible() && (!dock->parentWidget() || dock->parentWidget()->isVisible());
    return true;
}

void TfrmPages::RefreshAndNotify()
{
    UpdateFrm();
    if (TCaProject* prj = Project())
        prj->NotifyObservers(this);
}

void TfrmPages::UpdateFrm()
{
    // A hidden panel only notes that it is stale. NeedRefresh then answers true until a later
    // UpdateFrm gets past both tests.
    if (!IsPanelShowing()) {
        FNeedRefresh = true;
        return;
    }
    // During a click the rebuild is left to TEndClick in lbListMouseDown, which looks at this flag
    // when the handler ends.
    if (FMouseDown) {
        FNeedRecreate = true;
        return;
    }
    FNeedRefresh = false;
    CreateListItem(true);
    // Only a filter on a single floor follows the current page: with floor A chosen and a current
    // page on floor B, the box moves to B. The two general entries stay as the user chose them.
    const QString text = ComboBox1->currentText();
    if (text.isEmpty() || SameText(text, AllPages) || SameText(text, OtherPages))
        return;
    TCaBluePrintList* pages = Pages();
    TCaBluePrint* current = pages ? pages->GetCurrent() : nullptr;
    ICaFloor* floor = current ? current->GetFloor() : nullptr;
    if (!floor)
        return;
    if (ComboBox1->count() == 0)
        GetDropDownList();
    const int index = ComboBox1->findText(floor->GetFloorName());
    if (index >= 0)
        ComboBox1->setCurrentIndex(index);
    // Runs even when the name was not found, and rebuilds the rows again, now with the FFloor
    // taken from the box.
    ApplyFloorFilter();
}

void TfrmPages::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    // UpdateFrm skips the rebuild while the panel is hidden, so the rows are brought up to date on
    // each showing.
    CreateListItem(true);
}

void TfrmPages::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    if (isVisible())
        CreateListItem(true);
}

void TfrmPages::Clear()
{
    lbList->clear();
    ComboBox1->clear();
    ComboBox1->addItems({AllPages, OtherPages});
    ComboBox1->setCurrentIndex(0);
    FFloor = AllPages;
    FBluePrintView->Clear();
}

void TfrmPages::SetFileNameStatus(TCaBluePrint* ACurrent)
{
    if (FMainForm)
        FMainForm->SetFileNameStatusText(ACurrent ? ACurrent->GetImageFileInfo() : QString());
}

// The second argument is ignored; the row to select is worked out from the project's current page.
void TfrmPages::CreateListItem(bool NeedRecreate, TObject*)
{
    if (!NeedRecreate) {
        lbList->viewport()->update();
        return;
    }
    // Without a project the old rows stay; emptying them is the task of Clear.
    TCaBluePrintList* pages = Pages();
    if (!pages)
        return;
    ++FRecreateCount;
    TCaBluePrint* current = pages->GetCurrent();
    // The pages and the filter hook are handed over before the bind, and the count is read only
    // after it.
    FBluePrintView->SetDataObject(pages);
    FBluePrintView->OnBeforeDataItemBind = [this](TObject* AItem, bool& CanBind) { FilterPageItem(AItem, CanBind); };
    (void)FBluePrintView->DataViewBind();

    lbList->setUpdatesEnabled(false);
    const QSignalBlocker block(lbList);
    // Rows are reused and only the difference is added or removed: 3 rows for 5 items gain two, 3
    // rows for 2 items lose the last.
    while (lbList->count() < FBluePrintView->Count()) {
        auto* row = new QListWidgetItem(lbList);
        row->setSizeHint(QSize(0, RowHeight));
    }
    // takeItem gives up the list's ownership of the row, so it has to be deleted here.
    while (lbList->count() > FBluePrintView->Count())
        delete lbList->takeItem(lbList->count() - 1);
    // The last match wins: a selected set on the current page takes the selection from the page's
    // own row above it.
    int selected = -1;
    for (int i = 0; i < FBluePrintView->Count(); ++i) {
        TCaPageViewItem* item = FBluePrintView->GetPageItem(i);
        if (auto* page = dynamic_cast<TCaBluePrintPageViewItem*>(item)) {
            lbList->item(i)->setText(page->GetBluePrintName());
            if (current && page->BluePrint() == current)
                selected = i;
        } else if (auto* set = dynamic_cast<TCaComponentSetPageViewItem*>(item)) {
            // The text of a set row is its quantity; the name is read from the view item, as
            // UpdateItemHint does.
            lbList->item(i)->setText(FloatToStr(set->GetDigitizerValue()));
            if (set->GetSelected() && current && set->GetBluePrint() == current)
                selected = i;
        }
    }
    // With no match, for instance when the filter hides the current page, the list's current row
    // is left alone.
    if (selected >= 0)
        lbList->setCurrentRow(selected);
    lbList->setUpdatesEnabled(true);
    SetFileNameStatus(current);
    // The row change above was not signalled.
    UpdateActionStates();
}

bool TfrmPages::ShowBluePrint(TCaBluePrint* ABluePrint)
{
    // A call made while busy answers true without loading, so true does not prove that ABluePrint
    // is the page on display.
    if (InDoing())
        return true;
    // The states taken while busy are taken again once the load is over, however it ends.
    TBusyScope busy([this](bool AValue) {
        SetInDoing(AValue);
        UpdateActionStates();
    });
    return FImageForm ? FImageForm->LoadBluePrint(ABluePrint) : false;
}

// --- Floor filter ------------------------------------------------------------------------------

namespace {

// Null stands for no project, no type object or no list alike; the callers then make do with the
// general entries.
TCaBaseItemList* FloorListOf(TCaProject* APrj)
{
    TCaCompBusiType* types = APrj ? APrj->GetCompBusiType() : nullptr;
    return types ? types->GetFloorList() : nullptr;
}

} // namespace

// Gives the floor codes that FFloor is compared with, whereas GetDropDownList fills the box with
// floor names. Entries are appended, so the caller passes an empty list if it wants only these.
void TfrmPages::GetDropDownLst(QStringList& AList) const
{
    AList << AllPages << OtherPages;
    if (TCaBaseItemList* floors = FloorListOf(Project()))
        for (int i = 0; i < floors->Count(); ++i)
            if (auto* floor = dynamic_cast<TCaFloor*>(floors->GetItem(i)))
                AList << floor->GetFloor();
}

void TfrmPages::GetDropDownList()
{
    // The choice is kept by position, not by text: index 3 is restored when the new list has at
    // least four entries, whatever floor stands there now.
    const int index = ComboBox1->currentIndex();
    const QSignalBlocker block(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItems({AllPages, OtherPages});
    if (TCaBaseItemList* floors = FloorListOf(Project()))
        for (int i = 0; i < floors->Count(); ++i)
            if (auto* floor = dynamic_cast<TCaFloor*>(floors->GetItem(i)))
                ComboBox1->addItem(floor->GetFloorName());
    if (index >= 0 && index < ComboBox1->count())
        ComboBox1->setCurrentIndex(index);
}

void TfrmPages::ComboBox1Change() { ApplyFloorFilter(); }

// Reads FFloor, so ApplyFloorFilter has to set it before the call. The result keeps the order of
// the project's list, and its first page is the one the filter switches to.
void TfrmPages::GetFloorBluePrints(QList<TCaBluePrint*>& AList) const
{
    TCaBluePrintList* pages = Pages();
    if (!pages)
        return;
    for (int i = 0; i < pages->Count(); ++i) {
        auto* page = dynamic_cast<TCaBluePrint*>(pages->GetItem(i));
        if (!page)
            continue;
        ICaFloor* floor = page->GetFloor();
        if (SameText(FFloor, AllPages) || (SameText(FFloor, OtherPages) && !floor) ||
            (floor && SameText(floor->GetFloor(), FFloor)))
            AList << page;
    }
}

// Turns the box's choice into FFloor, then makes sure that the current page is one the filter lets
// through, and rebuilds the rows last.
void TfrmPages::ApplyFloorFilter()
{
    TCaProject* prj = Project();
    TCaBluePrintList* pages = Pages();
    if (!prj || !pages || !FBluePrintView)
        return;
    const int index = ComboBox1->currentIndex();
    // Nothing chosen counts as all pages.
    if (index < 2) {
        FFloor = index < 0 ? AllPages : ComboBox1->itemText(index);
    } else {
        // The two general entries come first, so box index 2 is floor 0 and index 5 is floor 3. A
        // floor that is not found falls back to all pages.
        TCaBaseItemList* floors = FloorListOf(prj);
        auto* floor = floors ? dynamic_cast<TCaFloor*>(floors->GetItem(index - 2)) : nullptr;
        FFloor = floor ? floor->GetFloor() : AllPages;
    }
    QList<TCaBluePrint*> collected;
    GetFloorBluePrints(collected);
    TCaBluePrint* current = pages->GetCurrent();
    // A current page that passes the filter is not loaded again. With page 1 on floor A and page 3
    // on floor B, going from A to B makes page 3 current and loads it, while going from A to all
    // pages keeps page 1.
    if (current) {
        if (!collected.contains(current) && !collected.isEmpty()) {
            pages->SetCurrentID(collected.first()->GetID());
            if (FImageForm)
                FImageForm->Clear(false, false, false);
            ShowBluePrint(collected.first());
        } else if (collected.isEmpty()) {
            // No page fits: the empty ID takes the current page away, and the drawing view is
            // cleared with no load to follow.
            pages->SetCurrentID(QString());
            if (FImageForm)
                FImageForm->Clear(false, true, false);
        }
    } else if (collected.isEmpty()) {
        if (FImageForm)
            FImageForm->Clear(false, true, false);
    } else {
        if (FImageForm)
            FImageForm->Clear(false, false, false);
        pages->SetCurrentID(collected.first()->GetID());
        ShowBluePrint(collected.first());
    }
    // Comes after the current page is settled, because CreateListItem selects that page's row.
    CreateListItem(true);
}

void TfrmPages::FilterPageItem(TObject* AItem, bool& CanBind) const
{
    auto* row = dynamic_cast<TCaBluePrintPageViewItem*>(AItem);
    TCaBluePrint* page = row ? row->BluePrint() : nullptr;
    // Returning here leaves CanBind as the view set it. Set rows take this way too, as they are no
    // page items, so the floor is judged only on page rows.
    if (!page || FFloor.isEmpty() || SameText(FFloor, AllPages))
        return;
    const QStringList& floors = page->GetFloorList();
    if (SameText(FFloor, OtherPages)) {
        CanBind = floors.isEmpty();
        return;
    }
    // The page stores floor names while the filter holds a floor code: either one matching
    // keeps the row, so that the rows agree with the pages the filter switches to.
    ICaFloor* floor = page->GetFloor();
    CanBind = (floor && SameText(floor->GetFloor(), FFloor)) ||
              std::any_of(floors.begin(), floors.end(), [this](const QString& AFloor) { return SameText(AFloor, FFloor); });
}

// --- Clicks ------------------------------------------------------------------------------------

bool TfrmPages::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == lbList->viewport()) {
        switch (AEvent->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(AEvent);
            const QPoint pos = mouse->position().toPoint();
            if (mouse->button() == Qt::LeftButton) {
                // The row under the mouse becomes current first, because lbListMouseDown asks the
                // list for its current row and uses the point only to find the icon.
                if (QListWidgetItem* row = lbList->itemAt(pos))
                    lbList->setCurrentItem(row);
                lbListMouseDown(pos);
                // The press ends here; otherwise the list would run its own selection on rows the
                // handler may just have rebuilt.
                return true;
            }
            // A right press also moves the current row, so the popup opens on the row that was
            // clicked; the event then goes on to the list.
            if (mouse->button() == Qt::RightButton)
                if (QListWidgetItem* row = lbList->itemAt(pos))
                    lbList->setCurrentItem(row);
            break;
        }
        case QEvent::MouseMove:
            UpdateItemHint(static_cast<QMouseEvent*>(AEvent)->position().toPoint());
            break;
        case QEvent::Leave:
            FCustomHint->HideHint();
            // With -1 here, coming back to the same row counts as a new row, and its hint can show
            // again.
            FCurrIndex = -1;
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

// APrj must not be null; the click handler has tested it. The refresh comes last, so observers
// find the current set dropped and the project marked as modified.
void TfrmPages::AfterVisibilityToggle(TCaProject* APrj)
{
    if (auto* sets = dynamic_cast<TCaComponentSetList*>(APrj->GetComponentSetList()))
        sets->SetCurrentCompSet(nullptr);
    APrj->SetDirty(true);
    RefreshAndNotify();
}

// A page row is loaded when it is not current and then tested for the fold, shape and label icons;
// a set row becomes the current set and is tested for the visibility and colour icons. The x
// tested is relative to the row's left edge, like the right edges recorded while drawing.
void TfrmPages::lbListMouseDown(const QPoint& APos)
{
    if (InDoing())
        return;
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    if (mediator.GetPickupMetafileState() == pmMultiPoint)
        mediator.SetPickupMetafileState(pmNone);
    FMouseDown = true;
    // Every return below and every exception passes through this destructor, so FMouseDown cannot
    // stay set, and the postponed rebuild runs once however many refreshes asked for it.
    struct TEndClick {
        TfrmPages* Form;
        ~TEndClick()
        {
            Form->FMouseDown = false;
            if (Form->FNeedRecreate) {
                Form->FNeedRecreate = false;
                Form->CreateListItem(true);
            }
        }
    } endClick{this};

    const int index = lbList->currentRow();
    TCaPageViewItem* item = FBluePrintView->GetPageItem(index);
    TCaProject* prj = Project();
    TCaBluePrintList* pages = Pages();
    if (!item || !prj || !pages)
        return;
    const QRect rowRect = lbList->visualItemRect(lbList->item(index));
    const int x = APos.x() - rowRect.left();

    if (auto* pageRow = dynamic_cast<TCaBluePrintPageViewItem*>(item)) {
        TCaBluePrint* page = pageRow->BluePrint();
        if (!page)
            return;
        // A click on the page that is already current skips the load and goes straight to the
        // icons.
        if (page->GetID() != pages->GetCurrentID()) {
            if (FImageForm)
                FImageForm->ClearCurCorePipe();
            // The forms are disabled for the length of the switch. Both ways out enable them
            // again; without the catch, a load that raises would leave them disabled.
            EnableAllForms(false);
            try {
                pages->SetCurrentID(page->GetID());
                pages->ClearSelectState();
                page->SetSelected(true);
                ShowBluePrint(page);
            } catch (...) {
                EnableAllForms(true);
                throw;
            }
            EnableAllForms(true);
        }
        // Read again after the load, so the icons act on the page that is current now.
        TCaBluePrint* current = pages->GetCurrent();
        if (!current)
            return;
        if (x >= 1 && x <= 15) {
            if (current->GetExpanded())
                current->Collapse(false);
            else
                current->Expand(false);
            // Folding changes the number of rows, so the rebuild is left to the end of the click.
            FNeedRecreate = true;
        } else if (x >= FShapeRight - 16 && x <= FShapeRight) {
            // The zone is 17 pixels wide with both edges included: a right edge at 200 takes x
            // from 184 to 200. The label zone is tested only when this one misses.
            current->SetShowShape(!current->GetShowShape());
            AfterVisibilityToggle(prj);
        } else if (x >= FLabelRight - 16 && x <= FLabelRight) {
            current->SetShowLabel(!current->GetShowLabel());
            AfterVisibilityToggle(prj);
        }
        return;
    }

    auto* setRow = dynamic_cast<TCaComponentSetPageViewItem*>(item);
    TCaComponentSet* set = setRow ? setRow->GetComponentSet() : nullptr;
    TCaBluePrint* page = setRow ? setRow->GetBluePrint() : nullptr;
    auto* sets = dynamic_cast<TCaComponentSetList*>(prj->GetComponentSetList());
    if (!set || !page || !sets)
        return;
    if (sets->GetCurrentCompSet() != set) {
        // Drawing stops while the old set is still current; the switch follows.
        if (FImageForm)
            FImageForm->StopDrawing(false);
        sets->SetCurrentCompSet(set);
    }
    sets->SetCurrentClickCompSet(set);
    // The old selection is cleared on the page and in the whole list before the new one is made;
    // the other way round, the new one would be lost.
    page->ClearSelectState();
    pages->ClearSelectState();
    page->SetSelected(true);
    page->SelectAllComponentShapeInCompSet(set);
    page->SetCurBaseShape(setRow->GetBaseShape());
    prj->GetCaComponentList()->SetCurrentCaComponent(dynamic_cast<TCaComponent*>(setRow->GetComponent()));
    setRow->SetSelected(true);
    // The selection is in place before the load, so it is already there when the page is shown.
    if (pages->GetCurrent() != page) {
        pages->SetCurrentID(page->GetID());
        ShowBluePrint(page);
    }
    // Still the row that was clicked, since refreshes through UpdateFrm are held back while
    // FMouseDown is set.
    QListWidgetItem* listRow = lbList->item(index);
    // The visibility zone includes its left edge and the colour zone does not: a right edge at 280
    // takes 264 to 280 here, but 265 to 280 for the colour. Where the two meet, visibility wins
    // because it is tested first.
    if (x >= FHideRight - 16 && x <= FHideRight) {
        setRow->SetVisible(!setRow->GetVisible());
        prj->SetDirty(true);
        // This text lasts only until the rebuild at the end of the click, when CreateListItem
        // writes the quantity again.
        listRow->setText(listRow->text() + QStringLiteral(" 1"));
        RefreshAndNotify();
    } else if (x > FColorRight - 16 && x <= FColorRight) {
        // The colour is converted for the dialog and back again. After a cancel nothing is stored,
        // the project is not marked as modified and no refresh is sent.
        dlgColor->setCurrentColor(ToQColor(Color32(setRow->GetDigitizerColor())));
        if (dlgColor->exec() == QDialog::Accepted) {
            setRow->SetDigitizerColor(WinColor(dlgColor->selectedColor().rgba()));
            prj->SetDirty(true);
            listRow->setText(listRow->text() + QStringLiteral(" 1"));
            RefreshAndNotify();
        }
    } else {
        // A plain click changes the current set and the selection too, so the observers are told
        // even though the project is not marked as modified.
        RefreshAndNotify();
    }
}

// --- Hints -------------------------------------------------------------------------------------

void TfrmPages::UpdateItemHint(const QPoint& APos)
{
    QListWidgetItem* row = lbList->itemAt(APos);
    const int index = row ? lbList->row(row) : -1;
    TCaPageViewItem* item = FBluePrintView->GetPageItem(index);
    if (!item) {
        FCustomHint->HideHint();
        FCurrIndex = -1;
        return;
    }
    // Further moves within the same row end here, so the hint is not placed anew with each of
    // them.
    if (index == FCurrIndex)
        return;
    FCurrIndex = index;
    const QRect rect = lbList->visualItemRect(row);
    QString title;
    int width = 0;
    if (auto* page = dynamic_cast<TCaBluePrintPageViewItem*>(item)) {
        title = page->GetBluePrintName();
        // The icons' share is taken off the row: at 200 pixels, a page with shapes or notes leaves
        // 108 for its name, one without leaves 144, and a set row 85. A title of 120 pixels
        // therefore needs a hint in the first case but not in the second.
        width = rect.width() - ((page->GetHasShape() || page->GetHasNote()) ? 92 : 56);
    } else if (auto* set = dynamic_cast<TCaComponentSetPageViewItem*>(item)) {
        title = set->GetDigitizerName();
        width = rect.width() - 115;
    }
    FCustomHint->SetTitle(title);
    // A title exactly as wide as its space counts as cut off. A row too narrow to leave any space
    // gets no hint.
    if (width > 0 && lbList->fontMetrics().horizontalAdvance(title) >= width) {
        QRect screen(lbList->viewport()->mapToGlobal(rect.topLeft()), rect.size());
        // Shifted by the mouse's x, the rectangle starts below the mouse's column and not at the
        // row's left edge, while its height on the screen stays that of the row.
        screen.translate(APos.x(), 0);
        FCustomHint->ShowHint(screen);
    } else {
        FCustomHint->HideHint();
    }
}
