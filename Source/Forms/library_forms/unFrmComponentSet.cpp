// The component-set panel: construction, binding, the rebuild of the list page, the search,
// the start of a drawing, the observer update and the assistant windows. Presses, double
// clicks and the hint are in unFrmComponentSetMouse.cpp, painting in unFrmComponentSetPaint.cpp.
#include "Forms/library_forms/unFrmComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unCaPanelProgress.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "CommForm/unCaCustomHint.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Forms/component_forms/unCaCompSetImageFormIntf.h"
#include "Forms/component_forms/unFrmCompInputParamEdit.h"
#include "Forms/component_forms/unFrmCurSysLoop.h"
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QAction>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

using namespace unCaCompSetPageView;

namespace {

// Sets and components of this name are left out of the tool messages: AfterNewComponent and
// UpdateFrm compare names with it before they send.
const QString VirtualPipeName = QStringLiteral("虚拟管道");
// The parameter code under which a template keeps its laying method; StartNewComponent looks it
// up, compares it and writes it.
const QString LayingCode = QStringLiteral("敷设方式");

// Keeps a list from repainting while it is refilled.
struct TListUpdate {
    explicit TListUpdate(QListWidget* AList) : List(AList) { List->setUpdatesEnabled(false); }
    ~TListUpdate()
    {
        // Runs on leaving the scope, so the list paints once with its final rows and never stays
        // frozen.
        List->setUpdatesEnabled(true);
        List->viewport()->update();
    }
    QListWidget* List;
};

// Gives the list exactly these row texts, keeping the items whose rows stay, with no current
// row and no selection.
void RefillList(QListWidget* AList, const QStringList& ATexts)
{
    // With 5 rows and 3 texts, rows 0 to 2 are kept and rows 3 and 4 removed; with 3 rows and 5
    // texts, mid(3) appends the last two.
    const int count = int(ATexts.size());
    const int kept = std::min(AList->count(), count);
    // A row whose text already matches is not touched, so it raises no change in the list's model.
    for (int i = 0; i < kept; ++i)
        if (QListWidgetItem* item = AList->item(i); item->text() != ATexts[i])
            item->setText(ATexts[i]);
    if (AList->count() > count)
        AList->model()->removeRows(count, AList->count() - count);
    else if (kept < count)
        AList->addItems(ATexts.mid(kept));
    // Kept items would carry their old selection into the new content; the caller selects a row
    // afterwards.
    AList->setCurrentRow(-1);
    AList->clearSelection();
}

} // namespace

TfrmComponentSet::TfrmComponentSet(QWidget* AParent)
    : QWidget(AParent),
      FComponentSetView(std::make_unique<TCaCompSetPageView>()),
      FResultsComponentSetView(std::make_unique<TCaCompSetPageView>()),
      FCustomHint(std::make_unique<TCaCustomHint>())
{
    setObjectName(QStringLiteral("TfrmComponentSet"));
    FResultsComponentSetView->OnBeforeDataItemBind = [](TObject*, bool&) { };
    // The list page asks through the same cached answer as the search, so both pages agree on
    // which sets are shown.
    FComponentSetView->OnAskSetShown = [this](TCaComponentSet* ASet) { return IsSetShown(ASet); };
    FCustomHint->SetDelay(1500);
    FCustomHint->SetHideAfter(5000);
    CreateActions();
    InitFastAdd();
    CreateMenus();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pgcCompSet = new QTabWidget(this);
    pgcCompSet->setObjectName(QStringLiteral("pgcCompSet"));
    pgcCompSet->setTabPosition(QTabWidget::South);
    layout->addWidget(pgcCompSet);

    tsCompSet = new QWidget;
    tsCompSet->setObjectName(QStringLiteral("tsCompSet"));
    auto* listLayout = new QVBoxLayout(tsCompSet);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(CreateToolBar());
    lbCompSet = new TCompSetListBox(this, false);
    lbCompSet->setObjectName(QStringLiteral("lbCompSet"));
    listLayout->addWidget(lbCompSet);
    pgcCompSet->addTab(tsCompSet, QStringLiteral("构件列表"));

    tsSearch = new QWidget;
    tsSearch->setObjectName(QStringLiteral("tsSearch"));
    auto* searchLayout = new QVBoxLayout(tsSearch);
    searchLayout->setContentsMargins(0, 2, 0, 0);
    searchLayout->setSpacing(2);
    auto* keyRow = new QHBoxLayout;
    keyRow->setContentsMargins(2, 0, 2, 0);
    edtKeyWord = new QLineEdit;
    edtKeyWord->setObjectName(QStringLiteral("edtKeyWord"));
    btnReset = new QPushButton(QStringLiteral("清空"));
    btnReset->setObjectName(QStringLiteral("btnReset"));
    keyRow->addWidget(edtKeyWord, 1);
    keyRow->addWidget(btnReset);
    searchLayout->addLayout(keyRow);
    lbSearch = new TCompSetListBox(this, true);
    lbSearch->setObjectName(QStringLiteral("lbSearch"));
    searchLayout->addWidget(lbSearch);
    pgcCompSet->addTab(tsSearch, QStringLiteral("搜索"));

    // Connected after both pages are added: the first addTab already emits currentChanged, and
    // PageChanged needs tsSearch and lbSearch to exist.
    connect(pgcCompSet, &QTabWidget::currentChanged, this, [this](int) { PageChanged(); });
    // textEdited fires for typing only, not for clear() or setText(); code that empties the key
    // word therefore calls Search itself.
    connect(edtKeyWord, &QLineEdit::textEdited, this, &TfrmComponentSet::KeyWordChanged);
    connect(btnReset, &QPushButton::clicked, this, &TfrmComponentSet::ResetClicked);
}

TfrmComponentSet::~TfrmComponentSet()
{
    Clear();
    // The handler captures this panel, so a view that outlives it must not keep the handler.
    if (FImageFormEx)
        FImageFormEx->SetAfterNewComponentHandler(nullptr);
}

// --- Binding -----------------------------------------------------------------------------------

void TfrmComponentSet::SetProject(TCaProject* AProject)
{
    // A null project also empties the list pointer; a project whose list is of another type leaves
    // it null as well, and Sets() then reports no sets.
    FProject = AProject;
    FComponentSetList = AProject ? dynamic_cast<TCaComponentSetList*>(AProject->GetComponentSetList()) : nullptr;
    UpdateActions();
}

TCaComponentSetList* TfrmComponentSet::Sets() const { return FProject ? FComponentSetList : nullptr; }

bool TfrmComponentSet::InitData(TCaProject* AProject)
{
    // A null project leaves the panel as it was; Clear is the way to empty it.
    if (!AProject)
        return false;
    SetProject(AProject);
    // The answers are keyed by set address and belong to the earlier project, so they go before
    // anything is listed.
    FShownSets.clear();
    FShowComponent = false;
    UpdateStateImages();
    RefreshCompSetList(true, nullptr);
    edtKeyWord->clear();
    Search(QString());
    {
        // Without the blocker the switch would run PageChanged, which stops the view's drawing and
        // may start a new component.
        const QSignalBlocker block(pgcCompSet);
        pgcCompSet->setCurrentWidget(tsCompSet);
    }
    UpdateActions();
    return true;
}

void TfrmComponentSet::Clear()
{
    lbCompSet->clear();
    lbSearch->clear();
    FSearchSets.clear();
    FShownSets.clear();
    FComponentSetView->SetDataObject(nullptr);
    FComponentSetView->DataViewBind();
    {
        // Blocked for the same reason as in InitData: emptying the panel must not start a drawing
        // through PageChanged.
        const QSignalBlocker block(pgcCompSet);
        pgcCompSet->setCurrentWidget(tsCompSet);
    }
    if (FCompInputParamEdit) {
        FCompInputParamEdit->Clear();
        FCompInputParamEdit->hide();
    }
    if (FCurSysLoop) {
        FCurSysLoop->InitData(nullptr);
        FCurSysLoop->hide();
    }
    if (OnClearFastAdd)
        OnClearFastAdd();
    FCustomHint->HideHint();
    FCurrIndex = -1;
    SetProject(nullptr);
    // Without a project GetCurCompSet answers with this field, so it must not keep a set of the
    // project just released.
    FCurCompSet = nullptr;
}

void TfrmComponentSet::SetImageForm(IImageForm* AForm)
{
    // The old view is detached first, otherwise its drawing starts would still reach this panel.
    if (FImageFormEx)
        FImageFormEx->SetAfterNewComponentHandler(nullptr);
    // If the old connection stayed, the later end of the old view would reset the pointers of the
    // new one.
    disconnect(FImageFormGone);
    FImageForm = AForm;
    // This wider interface is optional. Without it the view can still start components, but
    // MainTarget is null and SendToMain does nothing.
    FImageFormEx = dynamic_cast<ICaCompSetImageForm*>(AForm);
    if (FImageFormEx)
        FImageFormEx->SetAfterNewComponentHandler([this] { AfterNewComponent(); });
    // A view freed before the panel is forgotten, not called.
    if (auto* view = dynamic_cast<QObject*>(AForm))
        FImageFormGone = connect(view, &QObject::destroyed, this, [this] {
            // Both pointers refer to the same view, so they are dropped together.
            FImageForm = nullptr;
            FImageFormEx = nullptr;
        });
}

void TfrmComponentSet::SetCompInputParamForm(TfrmCompInputParamEdit* AForm)
{
    FCompInputParamEdit = AForm;
    PlaceAssistants();
}

void TfrmComponentSet::SetCurSysLoopForm(TfrmCurSysLoop* AForm)
{
    FCurSysLoop = AForm;
    PlaceAssistants();
}

TObject* TfrmComponentSet::GetCurCompSet() const
{
    // With a project the model's list decides; the field counts only when there is no list to ask.
    if (TCaComponentSetList* sets = Sets())
        return sets->GetCurrentCompSet();
    return FCurCompSet;
}

void TfrmComponentSet::SetCurCompSet(TObject* Value)
{
    // Remembered even without a project. With one, a value that is not a component set casts to
    // null and leaves the list with no current set.
    FCurCompSet = Value;
    if (TCaComponentSetList* sets = Sets())
        sets->SetCurrentCompSet(dynamic_cast<TCaComponentSet*>(Value));
}

bool TfrmComponentSet::IsSearchPage() const { return pgcCompSet->currentWidget() == tsSearch; }

QObject* TfrmComponentSet::MainTarget() const { return FImageFormEx ? FImageFormEx->GetMainMessageTarget() : nullptr; }

void TfrmComponentSet::SendToMain(QEvent::Type AType, int AWParam, int ALParam, bool APost)
{
    QObject* target = MainTarget();
    if (!target)
        return;
    if (APost) {
        // The event queue takes ownership of a posted event, so it must be on the heap. The call
        // returns before the target handles it.
        QCoreApplication::postEvent(target, new TCaPanelProgressEvent(AType, AWParam, ALParam));
    } else {
        // sendEvent finishes handling before it returns, so a local object is enough here.
        TCaPanelProgressEvent message(AType, AWParam, ALParam);
        QCoreApplication::sendEvent(target, &message);
    }
}

// --- The list page -----------------------------------------------------------------------------

TCaBasePageViewItem* TfrmComponentSet::ListRow(int ARow) const
{
    // The view lists only its own rows.
    return static_cast<TCaBasePageViewItem*>(FComponentSetView->GetItem(ARow));
}

QString TfrmComponentSet::SetRowText(const TCaComponentSet* ASet)
{
    const QString prefix = ASet->GetBeforeName();
    return prefix.isEmpty() ? ASet->GetName() : QStringLiteral("[") + prefix + QStringLiteral("]") + ASet->GetName();
}

// The row to select is sought in this order: the given object; without one, the current component
// or its set; without those, the current set. When nothing matches, the old row number stays. Only
// the chosen branch is tried: a given object that is not listed does not fall back to the current
// component.
void TfrmComponentSet::RefreshCompSetList(bool ARecreate, TObject* ASelectedObj)
{
    if (!ARecreate) {
        lbCompSet->viewport()->update();
        return;
    }
    FComponentSetView->SetDataObject(FProject);
    FComponentSetView->SetShowComponent(FShowComponent);
    FComponentSetView->SetFilterMainEquipment(FFilterMainEquipment);
    // Read before RefillList, which leaves the list without a current row.
    const int oldIndex = lbCompSet->currentRow();
    TCaComponentSetList* sets = Sets();
    TCaComponentSet* curSet = sets ? sets->GetCurrentCompSet() : nullptr;
    auto* curComp = FProject ? dynamic_cast<TCaComponent*>(FProject->GetCurrentComponent()) : nullptr;
    auto* curCompSet = curComp ? dynamic_cast<TCaComponentSet*>(curComp->GetComponentSet()) : nullptr;
    TListUpdate update(lbCompSet);
    // Nothing paints or asks the rows until the list holds the new ones.
    FComponentSetView->DataViewBind();

    int chosen = oldIndex;
    bool found = false;
    const int count = FComponentSetView->Count();
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        TCaBasePageViewItem* row = ListRow(i);
        names << row->GetName();
        // Once the row is settled the loop goes on only to collect the remaining names.
        if (found)
            continue;
        TObject* data = row->GetDataObj();
        if (ASelectedObj) {
            if (data == ASelectedObj) {
                chosen = i;
                found = true;
            }
        } else if (curComp && curCompSet) {
            // The deepest row of the component's class so far; its own row or its set's ends it.
            if (row->GetSpec() != curCompSet->GetCompSpec())
                continue;
            // Each deeper match overwrites the one before. If the category is at row 2, the
            // subclass at 3 and the set at 5, the result is 5; if the set's row is not listed, it
            // stays 3.
            if (row->GetLevel() == 0 && row->GetCategory() == curCompSet->GetCompCategory())
                chosen = i;
            else if (row->GetLevel() == 1 && row->GetCategory() == curCompSet->GetCompCategory()
                     && row->GetSubClass() == curCompSet->GetCompSubClass())
                chosen = i;
            else if (data == curComp) {
                chosen = i;
                found = true;
            } else if (data == curSet || data == curCompSet) {
                chosen = i;
                // Its component rows follow it; the component's own row wins when listed.
                int j = i + 1;
                // The scan ends at the first row that is not deeper than the set. For a set at row
                // 4 with component rows 5 to 7, row 8 stops it; a component found at 6 is chosen,
                // otherwise row 4 stays.
                for (; j < count && ListRow(j)->GetLevel() > row->GetLevel(); ++j)
                    if (ListRow(j)->GetDataObj() == curComp) {
                        chosen = j;
                        break;
                    }
                found = true;
            }
        } else if (curSet && data == curSet) {
            chosen = i;
            found = true;
        }
    }
    RefillList(lbCompSet, names);
    // An old row 9 in a list that shrank to 6 rows becomes 5; an empty list gives -1 and selects
    // nothing.
    if (chosen >= count)
        chosen = count - 1;
    if (chosen >= 0) {
        lbCompSet->setCurrentRow(chosen);
        // Leaves up to three rows visible above the selected one: row 10 brings row 7 to the top,
        // while rows 0 to 2 bring row 0.
        if (QListWidgetItem* top = lbCompSet->item(std::max(0, chosen - 3)))
            lbCompSet->scrollToItem(top, QAbstractItemView::PositionAtTop);
    } else {
        lbCompSet->scrollToTop();
    }
}

void TfrmComponentSet::SelectedCurSpecItem()
{
    if (!FProject)
        return;
    const QString spec = FProject->GetCurPrjSpec();
    for (int i = 0; i < FComponentSetView->Count(); ++i)
        if (TCaBasePageViewItem* row = ListRow(i); row->GetLevel() == 0 && row->GetName() == spec) {
            lbCompSet->setCurrentRow(i);
            return;
        }
    // No category row carries the speciality's name, so the selection is removed instead of left
    // on an unrelated row.
    lbCompSet->setCurrentRow(-1);
}

void TfrmComponentSet::ShowCurSpecItem()
{
    if (IsSearchPage()) {
        Search(Trim(edtKeyWord->text()));
        lbSearch->setCurrentRow(lbSearch->count() > 0 ? 0 : -1);
    } else {
        RefreshCompSetList(true, nullptr);
        // Replaces the row that the rebuild chose: this call goes to the first row whatever is
        // current.
        lbCompSet->setCurrentRow(lbCompSet->count() > 0 ? 0 : -1);
    }
}

void TfrmComponentSet::ShowCompSet(TObject* ACompSet)
{
    // Recorded before the checks, so GetShownCompSet reports the request even when nothing can be
    // shown.
    FShownCompSet = ACompSet;
    auto* set = dynamic_cast<TCaComponentSet*>(ACompSet);
    if (!FProject || !set)
        return;
    {
        // With the signal blocked, showing a set does not start drawing it as a page change by the
        // user would.
        const QSignalBlocker block(pgcCompSet);
        pgcCompSet->setCurrentWidget(tsCompSet);
    }
    // Expanded before the rebuild, because RefreshCompSetList can select the set only if its row
    // is among the bound rows.
    ExpandSpecRow(set->GetCompSpec());
    RefreshCompSetList(true, set);
}

void TfrmComponentSet::ExpandSpecRow(const QString& ASpec)
{
    if (TCaBasePageViewItem* row = FComponentSetView->GetSpecItem(ASpec))
        row->Expand(true);
}

// --- The search page ---------------------------------------------------------------------------

void TfrmComponentSet::Search(const QString& AKeyWord)
{
    TCaComponentSetList* sets = Sets();
    if (!sets) {
        lbSearch->clear();
        FSearchSets.clear();
        return;
    }
    TListUpdate update(lbSearch);
    lbSearch->clear();
    // Emptied and filled together with the rows: entry i must be the set behind row i, which
    // SearchRowObject relies on.
    FSearchSets.clear();
    const QString spec = FProject->GetCurPrjSpec();
    QStringList names;
    for (int i = 0; i < sets->Count(); ++i) {
        TCaComponentSet* set = sets->GetSet(i);
        if (!set || set->GetCompSpec() != spec)
            continue;
        // The trimmed name is only a view into this string, so the string has to live as long as
        // the view is used.
        const QString fullName = set->GetName();
        const QStringView name = TrimView(fullName);
        if (!AKeyWord.isEmpty() && !name.contains(AKeyWord, Qt::CaseInsensitive))
            continue;
        // Asked last: the speciality and name tests are cheaper than a first question to the set
        // itself.
        if (!IsSetShown(set))
            continue;
        names << name.toString();
        FSearchSets.push_back(set);
    }
    lbSearch->addItems(names);
    lbSearch->setCurrentRow(lbSearch->count() > 0 ? 0 : -1);
}

bool TfrmComponentSet::IsSetShown(const TCaComponentSet* ASet)
{
    // A set is asked once and its answer kept until FShownSets is cleared, which PageChanged and
    // UpdateFrm do because the model may have changed.
    auto shown = FShownSets.constFind(ASet);
    if (shown == FShownSets.constEnd())
        shown = FShownSets.insert(ASet, ASet->IsCompSetShow());
    return *shown;
}

TCaComponentSet* TfrmComponentSet::SearchRowObject(int ARow) const
{
    return ARow >= 0 && ARow < int(FSearchSets.size()) ? FSearchSets[size_t(ARow)] : nullptr;
}

TCaComponentSet* TfrmComponentSet::SearchRowSet(int ARow) const
{
    TCaComponentSetList* sets = Sets();
    if (!sets || ARow < 0 || ARow >= lbSearch->count())
        return nullptr;
    const QString text = lbSearch->item(ARow)->text();
    const TCaComponentSet* rowSet = SearchRowObject(ARow);
    const QString spec = rowSet ? rowSet->GetCompSpec() : QString();
    // The row is resolved by trimmed name and speciality, not by pointer. When several sets match,
    // the first in list order is returned, which need not be the one SearchRowObject gives.
    for (int i = 0; i < sets->Count(); ++i) {
        TCaComponentSet* set = sets->GetSet(i);
        if (!set)
            continue;
        const QString name = set->GetName();
        if (TrimView(name) == text && SameText(set->GetCompSpec(), spec))
            return set;
    }
    return nullptr;
}

void TfrmComponentSet::RepeatSearch(TObject* ASelectSet, int AOldIndex)
{
    // Search selects row 0, and the last line here replaces that: the given set if it was found,
    // else the old row if it still exists, else none. An old row 4 with three results ends as -1.
    Search(Trim(edtKeyWord->text()));
    int row = -1;
    for (int i = 0; ASelectSet && i < int(FSearchSets.size()); ++i)
        if (FSearchSets[size_t(i)] == ASelectSet) {
            row = i;
            break;
        }
    if (row < 0 && AOldIndex >= 0 && AOldIndex < lbSearch->count())
        row = AOldIndex;
    lbSearch->setCurrentRow(row);
}

void TfrmComponentSet::KeyWordChanged(const QString& AText)
{
    // The running drawing is stopped before the list under it changes; the first hit then starts a
    // new one.
    if (FImageForm)
        FImageForm->StopCreateNewComponent();
    Search(Trim(AText));
    if (lbSearch->currentRow() < 0)
        return;
    if (FProject)
        StartNewComponent(SearchRowSet(lbSearch->currentRow()));
    // Focus returns to the key word whatever the start of the drawing did to it, so that typing
    // can go on.
    if (IsSearchPage())
        edtKeyWord->setFocus();
}

void TfrmComponentSet::ResetClicked()
{
    edtKeyWord->clear();
    Search(QString());
    lbSearch->setCurrentRow(lbSearch->count() > 0 ? 0 : -1);
    if (FProject && lbSearch->count() > 0)
        StartNewComponent(SearchRowSet(0));
}

void TfrmComponentSet::PageChanged()
{
    // Taken before the drawing is stopped, so the page is restored from the set that was current
    // when the user switched; the list branch sets it again if it has changed meanwhile.
    TCaComponentSetList* sets = Sets();
    TCaComponentSet* current = sets ? sets->GetCurrentCompSet() : nullptr;
    if (FImageForm)
        FImageForm->StopCreateNewComponent();
    // UpdateFrm clears the answers too, but only at the end, and RepeatSearch needs fresh ones
    // now.
    FShownSets.clear();
    if (IsSearchPage()) {
        RepeatSearch(current, lbSearch->currentRow());
        if (lbSearch->currentRow() >= 0 && FProject) {
            StartNewComponent(SearchRowSet(lbSearch->currentRow()));
            edtKeyWord->setFocus();
        }
    } else if (current) {
        if (TCaBasePageViewItem* row = FComponentSetView->GetSpecItem(current->GetCompSpec())) {
            row->Expand(true);
            if (sets->GetCurrentCompSet() != current)
                sets->SetCurrentCompSet(current);
            StartNewComponent(current);
        } else {
            // The set's speciality has no row in the view, so the first row is selected and no
            // drawing starts.
            lbCompSet->setCurrentRow(lbCompSet->count() > 0 ? 0 : -1);
        }
    }
    UpdateFrm();
}

// --- Drawing -----------------------------------------------------------------------------------

bool TfrmComponentSet::StartNewComponent(TObject* ACompSet)
{
    // Kept even when the start fails below, so GetStartedCompSet gives the last set asked for, not
    // the last one drawn.
    FStartedCompSet = ACompSet ? ACompSet : GetCurCompSet();
    auto* set = dynamic_cast<TCaComponentSet*>(FStartedCompSet);
    TCaComponentSetList* sets = Sets();
    if (!sets)
        return false;
    auto* loops = dynamic_cast<TCaLoopList*>(FProject->CurLoopList());
    auto* loop = loops ? dynamic_cast<TCaLoop*>(loops->GetCurLoop()) : nullptr;
    // Only the main material of the current loop takes over the loop's laying method; other sets
    // keep their own.
    if (set && loop && loop->GetMainMaterialCompSet() == set)
        if (TCaTemplateComponent* temp = set->GetCurrentTemplate()) {
            TCaCompParamList* params = temp->GetParamList();
            if (params->GetItemByCode(LayingCode)) {
                QString laying;
                bool fit = true;
                // Vertical templates take the loop's vertical method, horizontal and slanted ones
                // the horizontal method; for other directions the parameter is left alone.
                switch (temp->GetCompDirect()) {
                case cdVertical: laying = loop->GetVerLayType(); break;
                case cdHorizontal:
                case cdSlant: laying = loop->GetHorLayType(); break;
                default: fit = false; break;
                }
                // An equal result skips the recalculation. Otherwise the expression is set first,
                // since Calc works from it.
                if (fit && params->GetParamResultByCode(LayingCode) != laying) {
                    params->SetParamExpr(LayingCode, laying);
                    params->Calc();
                }
            }
        }
    // Through none first, so that choosing the current component's own set is reported.
    auto* curComp = dynamic_cast<TCaComponent*>(FProject->GetCurrentComponent());
    if (set && curComp && curComp->GetComponentSet() == set)
        sets->SetCurrentCompSet(nullptr);
    sets->SetCurrentCompSet(set);
    // A refusal undoes nothing: the set stays current and a changed laying method stays in the
    // template.
    if (!FImageForm || !FImageForm->CreateNewComponent(true))
        return false;
    auto* pages = dynamic_cast<TCaBluePrintList*>(FProject->GetBluePrintList());
    // Marked only after a successful start; a project without a current page still counts as
    // success.
    if (TCaBluePrint* page = pages ? pages->GetCurrent() : nullptr)
        page->SetFromPrjCompSet(true);
    return true;
}

bool TfrmComponentSet::DrawNewComponentSet(TObject* ACompSet)
{
    if (!FProject || !ACompSet)
        return false;
    // The windows below are refreshed even when this is false, because the current set may have
    // changed before the view refused.
    const bool result = StartNewComponent(ACompSet);
    if (FCompInputParamEdit && FCompInputParamEdit->isVisible())
        FCompInputParamEdit->RefreshPipeName();
    if (FCurSysLoop && FCurSysLoop->isVisible())
        FCurSysLoop->InitData(FProject);
    return result;
}

int TfrmComponentSet::ActiveRowIndex() const { return IsSearchPage() ? lbSearch->currentRow() : lbCompSet->currentRow(); }

void TfrmComponentSet::AfterNewComponent()
{
    const int index = ActiveRowIndex();
    TCaComponentSetList* sets = Sets();
    TCaComponentSet* current = sets ? sets->GetCurrentCompSet() : nullptr;
    // Sent at once rather than posted, with the selected row of whichever page is open, or -1 when
    // none is selected.
    if (FImageFormEx && !FImageFormEx->GetIsPauseDrawing() && current && current->GetName() != VirtualPipeName)
        SendToMain(WM_CompSetShowParamSetting, 1, index, false);
}

// --- Observer update ---------------------------------------------------------------------------

void TfrmComponentSet::SortSets()
{
    // The caller must have checked that the project has sets; the pointer is used without a test.
    TCaComponentSetList* sets = Sets();
    const int n = sets->Count();
    std::vector<TObject*> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        order[size_t(i)] = sets->GetItem(i);
    const auto nameOf = [](TObject* AObj) { return static_cast<TCaComponentSet*>(AObj)->GetName(); };
    const auto less = [&](TObject* A, TObject* B) { return CompareText(nameOf(A), nameOf(B)) < 0; };
    // A list already in order is left alone, so the model sees no moves.
    if (std::is_sorted(order.begin(), order.end(), less))
        return;
    std::stable_sort(order.begin(), order.end(), less);
    for (int i = 0; i < n; ++i) {
        // Places 0 to i-1 are final by now, so the set is found at i or later. C, A, B: A moves
        // from 1 to 0, giving A, C, B; then B moves from 2 to 1, giving A, B, C.
        const int at = sets->IndexOf(order[size_t(i)]);
        if (at != i)
            sets->Move(at, i);
    }
}

void TfrmComponentSet::UpdateFrm()
{
    if (!Sets())
        return;
    // The model may have changed: the search and the list page ask every set again.
    FShownSets.clear();
    // Sorting comes before the rebuild so that the rows appear in the new order.
    if (FProject->Switches.IsSorting)
        SortSets();
    if (FComponentSetPropForm)
        FComponentSetPropForm->UpdateFrm();
    FNeedRefresh = false;
    TCaComponentSetList* sets = Sets();
    // Only the open page is brought up to date; the other one is refreshed by PageChanged when it
    // is opened.
    if (!IsSearchPage()) {
        RefreshCompSetList(FNeedRecreate, FSelectedObj);
    } else if (FNeedRecreate) {
        RepeatSearch(sets->GetCurrentCompSet(), lbSearch->currentRow());
    } else {
        lbSearch->viewport()->update();
    }

    TCaComponentSet* current = sets->GetCurrentCompSet();
    auto* curComp = dynamic_cast<TCaComponent*>(FProject->GetCurrentComponent());
    // The tool messages are posted, so the main window handles them after this update has
    // returned.
    switch (TCaImageMediator::GetInstance().GetOpFunc()) {
    case opNewComponent:
        if (current && current->GetDigitizerType() != tdtNote && current->GetName() != VirtualPipeName)
            SendToMain(WM_CompSetUpdateCompTools, 0, 0, true);
        break;
    case opNone:
        // With drawn components listed and one current, the tools are hidden. Otherwise they are
        // rebuilt when a component is current that is neither a note nor a virtual pipe, or when
        // neither a set nor a component is current. A current set without a component sends
        // nothing.
        if (FShowComponent && curComp)
            SendToMain(WM_CompSetHideCompTools, 0, 0, true);
        else if ((!current || curComp)
                 && !(curComp && (curComp->GetDigitizerType() == tdtNote || curComp->GetName() == VirtualPipeName)))
            SendToMain(WM_CompSetUpdateCompTools, 0, -1, true);
        break;
    default: break;
    }
    UpdateActions();
}

void TfrmComponentSet::RefreshAndNotify(bool ARecreate, TObject* ASelectedObj)
{
    // UpdateFrm takes no arguments, so these two fields carry them.
    FNeedRecreate = ARecreate;
    FSelectedObj = ASelectedObj;
    UpdateFrm();
    if (FProject)
        FProject->NotifyObservers(this);
    // Reset only after the observers have run, so that an update reaching this panel through them
    // uses the same choice. Later updates rebuild fully and hold no selected object.
    FNeedRecreate = true;
    FSelectedObj = nullptr;
}

bool TfrmComponentSet::event(QEvent* AEvent)
{
    if (AEvent->type() == WM_CompSetAfterFastAdd) {
        if (TCaComponentSetList* sets = Sets()) {
            if (TCaComponentSet* current = sets->GetCurrentCompSet()) {
                // The drawing starts and the category is expanded before UpdateFrm, whose rebuild
                // then selects rows by the new state.
                StartNewComponent(current);
                ExpandSpecRow(current->GetCompSpec());
            }
            UpdateFrm();
        }
        return true;
    }
    return QWidget::event(AEvent);
}

// --- Assistant windows -------------------------------------------------------------------------

void TfrmComponentSet::PlaceAssistants()
{
    // Without a view both windows go to 0, 0.
    int left = 0, top = 0;
    if (FImageForm)
        FImageForm->GetImageOffset(left, top);
    if (FCompInputParamEdit)
        FCompInputParamEdit->move(left, top);
    if (FCurSysLoop) {
        // The loop window stands to the right of the visible parameter window: at x 100 and width
        // 300 it goes to 400. If that window is hidden, it takes its place at the left.
        const bool beside = FCompInputParamEdit && FCompInputParamEdit->isVisible();
        FCurSysLoop->move(beside ? FCompInputParamEdit->x() + FCompInputParamEdit->width() : left, top);
    }
}

void TfrmComponentSet::ShowForm()
{
    if (FCompInputParamEdit) {
        // Shown before the loop window is placed, because PlaceAssistants tests whether this one
        // is visible.
        FCompInputParamEdit->show();
        FCompInputParamEdit->RefreshPipeName();
        PlaceAssistants();
    }
    if (FCurSysLoop) {
        FCurSysLoop->InitData(FProject);
        // Placed before it is shown, so it does not appear first at an old position.
        PlaceAssistants();
        if (!FCurSysLoop->isVisible())
            FCurSysLoop->show();
    }
}

void TfrmComponentSet::HideForm()
{
    // Without a project the windows are left as they are; Clear hides them itself when the project
    // is released.
    if (!FProject)
        return;
    HideAssistants();
}

void TfrmComponentSet::HideAssistants()
{
    if (FCompInputParamEdit && FCompInputParamEdit->isVisible())
        FCompInputParamEdit->hide();
    if (FCurSysLoop && FCurSysLoop->isVisible())
        FCurSysLoop->hide();
}

void TfrmComponentSet::EndParamEdit()
{
    if (FCompInputParamEdit)
        FCompInputParamEdit->EndEdit();
}
