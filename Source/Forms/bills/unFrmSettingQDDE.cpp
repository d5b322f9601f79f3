/*
 * Turns the inherited workbench into an editor for the bill and quota entries of one
 * configuration. The configuration owns the entries; the form keeps them as a flat list of plain
 * pointers, each bill followed by its quotas, and every grid row stores its index in that list. An
 * edit therefore changes the model first, then brings the list in step, then refills the grid and
 * selects a row. Selecting a row sets the current bill, which decides where new quotas go and
 * which guide is shown. Whoever frees a configuration must first call SetCurConfig with null, or
 * the list keeps dangling pointers.
 */
#include "Forms/bills/unFrmSettingQDDE.h"
#include "BusiModel/bills/unCaQDDEConfig.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/quantities/unCaSysCompSummary.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/bills/unFrameSearch.h"
#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Holds an index into FQDDEList, not a pointer, so grid rows are valid only until that list
// changes; BindEntries has to follow.
const int EntryRole = Qt::UserRole + 2;
// The button's caption doubles as the state of the library pane, see actShowOrHideSelQDDEExecute.
const QString ShowSel = QStringLiteral("选择清单定额");
const QString HideSel = QStringLiteral("隐藏清单定额");
const QString DefaultSumCode = QStringLiteral("工程量");

// A null model or a row out of range gives an empty string, so callers need no check of their own.
QString FieldAt(const QSqlQueryModel* AModel, int ARow, const QString& AField)
{
    return AModel && ARow >= 0 && ARow < AModel->rowCount() ? AModel->record(ARow).value(AField).toString() : QString();
}

// Falls back to the first row when the grid has no current cell; the row may still not exist in an
// empty model.
int CurrentRowOf(const QTableView* AGrid)
{
    const QModelIndex at = AGrid->currentIndex();
    return at.isValid() ? at.row() : 0;
}

void Tell(const QString& AText, TMsgDlgType AType) { (void)MessageDlg(AText, AType, MsgDlgButtons({mbOK})); }

} // namespace

TfrmSettingQDDE::TfrmSettingQDDE(QWidget* AParent) : TfrmSelQDDE(AParent)
{
    setObjectName(QStringLiteral("TfrmSettingQDDE"));
    // Shown only inside the work-method window, never as a window of its own.
    setWindowFlags(Qt::Widget);
    // Has to come first: it creates the delete action that actlst1Update switches.
    ArrangeLayout();
    actlst1Update();
}

TfrmSettingQDDE::~TfrmSettingQDDE() = default;

// Cuts the inherited window down by hiding its controls instead of deleting them, since the base
// class still holds pointers to them. Then adds the form's own buttons and actions.
void TfrmSettingQDDE::ArrangeLayout()
{
    // The summary side and the workbench's own controls have no part in a template.
    if (!Splitters.isEmpty())
        if (QWidget* summaryPane = Splitters.first()->widget(0))
            summaryPane->hide();
    for (QWidget* w : {static_cast<QWidget*>(btnAppend), static_cast<QWidget*>(btnInsert),
                       static_cast<QWidget*>(btnReplace), static_cast<QWidget*>(btnClose),
                       static_cast<QWidget*>(btnAdjustDE), static_cast<QWidget*>(btnPreComp),
                       static_cast<QWidget*>(btnNextComp), static_cast<QWidget*>(rzchckbx1)})
        w->hide();
    // The header of a summary's bill line: a template entry has none.
    zqgHeadCharactor->hide();
    // A layout cannot be hidden itself, so the row that contains lblListCode is searched for and
    // its widgets are hidden one by one.
    if (auto* box = qobject_cast<QBoxLayout*>(tbsListing->layout()))
        for (int i = 0; i < box->count(); ++i)
            if (QLayout* row = box->itemAt(i)->layout(); row && row->indexOf(lblListCode) >= 0)
                for (int j = 0; j < row->count(); ++j)
                    if (QWidget* w = row->itemAt(j)->widget())
                        w->hide();
    pgcComp->setTabVisible(pgcComp->indexOf(tsCompSumProperty), false);
    pgcComp->tabBar()->hide();
    pgcSel->setTabVisible(pgcSel->indexOf(tsListingCharater), false);
    pgcSel->setCurrentWidget(tsListingGuild);
    frmsearchList->pgcQuota->setCurrentIndex(0);
    frmsearchQuato->pgcQuota->setCurrentIndex(0);
    // Starts hidden, which matches the initial caption ShowSel; the two have to agree because the
    // toggle reads the caption.
    pgcSel->hide();

    auto* bar = new QHBoxLayout;
    btnDeleteQDDE = new QPushButton(QStringLiteral("删除"), tbsListing);
    btnDeleteQDDE->setObjectName(QStringLiteral("btnDeleteQDDE"));
    RzBtnpgcSel = new QPushButton(ShowSel, tbsListing);
    RzBtnpgcSel->setObjectName(QStringLiteral("RzBtnpgcSel"));
    bar->addWidget(RzBtnpgcSel);
    bar->addWidget(btnDeleteQDDE);
    bar->addStretch();
    if (auto* box = qobject_cast<QBoxLayout*>(tbsListing->layout()))
        box->insertLayout(0, bar);
    actDeleteQDDE = new QAction(QStringLiteral("删除"), this);
    actDeleteQDDE->setObjectName(QStringLiteral("actDeleteQDDE"));
    connect(actDeleteQDDE, &QAction::triggered, this, [this] { actDeleteQDDEExecute(); });
    // actlst1Update only switches the action; this connection carries the enabled state over to
    // the button.
    connect(actDeleteQDDE, &QAction::changed, this, [this] { btnDeleteQDDE->setEnabled(actDeleteQDDE->isEnabled()); });
    connect(btnDeleteQDDE, &QPushButton::clicked, actDeleteQDDE, &QAction::trigger);
    actShowOrHideSelQDDE = new QAction(ShowSel, this);
    actShowOrHideSelQDDE->setObjectName(QStringLiteral("actShowOrHideSelQDDE"));
    connect(actShowOrHideSelQDDE, &QAction::triggered, this, [this] { actShowOrHideSelQDDEExecute(); });
    connect(RzBtnpgcSel, &QPushButton::clicked, actShowOrHideSelQDDE, &QAction::trigger);

    // Only the template's own columns.
    for (int c = 0; c < cqcColumnCount; ++c)
        zqgCalcQty->setColumnHidden(c, !(c == cqcIndex || c == cqcDispCode || c == cqcAdjCoefExpr || c == cqcName ||
                                         c == cqcUnits || c == cqcSumCode));
    // The user cannot fold a bill, so the quotas stay visible after the expandAll in BindEntries.
    zqgCalcQty->setItemsExpandable(false);
    zqgCalcQty->setSelectionMode(QAbstractItemView::SingleSelection);
}

void TfrmSettingQDDE::actShowOrHideSelQDDEExecute()
{
    // Any caption other than ShowSel means the pane is open and this click closes it.
    const bool hide = RzBtnpgcSel->text() != ShowSel;
    RzBtnpgcSel->setText(hide ? ShowSel : HideSel);
    actShowOrHideSelQDDE->setText(RzBtnpgcSel->text());
    pgcSel->setVisible(!hide);
}

void TfrmSettingQDDE::InitProjectData(TCaProject* AProject)
{
    FSetProject = AProject;
    InitDBConnect(AProject);
    InitData(nullptr, AProject);
    // The workbench loads its browsers only when the library changes from the one in use,
    // and the main workbench may have opened the same one already.
    (void)LoadListLibBrowser();
    (void)LoadQuotaLibBrowser();
    // Remembers the project's own library as the open one, so cbbQuatoChange ignores a change back
    // to the same name.
    FCurQDDEDef = AProject ? AProject->GetResvLenLib() : QString();
}

// --- The entries ----------------------------------------------------------------------------

void TfrmSettingQDDE::SetCurConfig(TCaQDDEConfigItem* AConfig)
{
    // Null is allowed and empties list and grid. The window calls it that way before it deletes or
    // replaces configurations.
    FCurConfig = AConfig;
    // The bill items of another configuration may be gone.
    FCurListing = nullptr;
    FLastListing = nullptr;
    // The list must be rebuilt before the grid, which takes its rows and indexes from it.
    RebuildEntryList();
    BindEntries(FQDDEList.isEmpty() ? nullptr : FQDDEList.first());
}

// Keeps one step of history for RefreshGuideForListing. A second call with the same bill makes
// both fields equal, which reads as no change.
void TfrmSettingQDDE::SetCurListing(TCaQDDEListing* AListing)
{
    FLastListing = FCurListing;
    FCurListing = AListing;
}

// Flattens bills and quotas in grid order: bill A with two quotas, then bill B, gives A, a1, a2,
// B. ListingOfEntry depends on this order. The pointers are borrowed from the configuration, so
// each add or remove must be followed here.
void TfrmSettingQDDE::RebuildEntryList()
{
    FQDDEList.clear();
    if (!FCurConfig)
        return;
    for (const auto& listing : FCurConfig->Items()) {
        FQDDEList << listing.get();
        for (const auto& quota : listing->Items())
            FQDDEList << quota.get();
    }
}

// Null for a null row, a row without a stored index, and an index beyond the list.
TCaQDDEEntry* TfrmSettingQDDE::EntryOfItem(QTreeWidgetItem* AItem) const
{
    if (!AItem)
        return nullptr;
    bool ok = false;
    const int at = AItem->data(0, EntryRole).toInt(&ok);
    return ok ? FQDDEList.value(at) : nullptr;
}

// Walks back from the entry to the nearest bill: in A, a1, a2, B, b1 the entry b1 at index 4 finds
// B at index 3. A bill finds itself; an unknown or null entry has index -1 and gives null.
TCaQDDEListing* TfrmSettingQDDE::ListingOfEntry(TCaQDDEEntry* AEntry) const
{
    for (qsizetype i = FQDDEList.indexOf(AEntry); i >= 0; --i)
        if (auto* listing = dynamic_cast<TCaQDDEListing*>(FQDDEList[i]))
            return listing;
    return nullptr;
}

void TfrmSettingQDDE::FillRowTexts(QTreeWidgetItem* AItem, TCaQDDEEntry* AEntry, int ARowNo)
{
    AItem->setText(cqcIndex, QString::number(ARowNo));
    AItem->setText(cqcDispCode, AEntry->GetDispCode());
    AItem->setText(cqcAdjCoefExpr, AEntry->GetAdjCoefExpr());
    AItem->setText(cqcName, AEntry->GetName());
    AItem->setText(cqcUnits, AEntry->GetUnits());
    AItem->setText(cqcSumCode, AEntry->GetSumCode());
}

void TfrmSettingQDDE::BindEntries(TCaQDDEEntry* ACurrent)
{
    // Makes the edit and selection handlers return at once while rows are cleared and written, so
    // half-filled rows are never taken for user input.
    FBinding = true;
    {
        const QSignalBlocker block(zqgCalcQty);
        zqgCalcQty->clear();
        QTreeWidgetItem* bill = nullptr;
        for (int i = 0; i < FQDDEList.size(); ++i) {
            TCaQDDEEntry* entry = FQDDEList[i];
            const bool isBill = dynamic_cast<TCaQDDEListing*>(entry) != nullptr;
            // A quota with no bill before it becomes a top row instead of being lost.
            QTreeWidgetItem* item = isBill || !bill ? new QTreeWidgetItem(zqgCalcQty) : new QTreeWidgetItem(bill);
            if (isBill)
                bill = item;
            item->setData(0, EntryRole, i);
            // Set for the whole row; zqgCalcQtyGetCellCanEdit names the fields that may be edited.
            item->setFlags(item->flags() | Qt::ItemIsEditable);
            FillRowTexts(item, entry, i + 1);
        }
        zqgCalcQty->expandAll();
    }
    // Cleared before SelectEntry, because that selection has to reach zqgCalcQtyAfterSelectCell
    // and set the current bill.
    FBinding = false;
    SelectEntry(ACurrent);
    zqgCalcQty->viewport()->update();
    actlst1Update();
}

void TfrmSettingQDDE::SelectEntry(TCaQDDEEntry* AEntry)
{
    for (QTreeWidgetItemIterator it(zqgCalcQty); *it; ++it)
        if (AEntry && EntryOfItem(*it) == AEntry) {
            zqgCalcQty->setCurrentItem(*it);
            return;
        }
    zqgCalcQty->setCurrentItem(nullptr);
    // Called by hand: after a refill no row is current, so setting null changes nothing and Qt
    // emits no signal.
    zqgCalcQtyAfterSelectCell();
}

// --- The grid's events --------------------------------------------------------------------

void TfrmSettingQDDE::zqgCalcQtyAfterSelectCell()
{
    if (FBinding)
        return;
    // Moves the former bill to FLastListing first; the guide refresh below compares the two.
    SetCurListing(ListingOfEntry(EntryOfItem(zqgCalcQty->currentItem())));
    RefreshGuideForListing();
    actlst1Update();
}

// Reloads only when the bill's code differs, so moving between quotas of one bill leaves the guide
// alone. Losing the bill clears it with an empty code.
void TfrmSettingQDDE::RefreshGuideForListing()
{
    if (!FLastListing && FCurListing)
        ShowListingGuide(FCurListing->GetDispCode(), false);
    else if (FLastListing && !FCurListing)
        ShowListingGuide(QString(), false);
    else if (FLastListing && FCurListing && FLastListing->GetDispCode() != FCurListing->GetDispCode())
        ShowListingGuide(FCurListing->GetDispCode(), false);
}

void TfrmSettingQDDE::adsWorkContentAfterScroll() { ReloadGuideOfCurrentRow(); }

// Unlike RefreshGuideForListing it loads without comparing with the last bill; a row without a
// bill changes nothing.
void TfrmSettingQDDE::ReloadGuideOfCurrentRow()
{
    if (TCaQDDEListing* listing = ListingOfEntry(EntryOfItem(zqgCalcQty->currentItem())))
        LoadGuideQuotas(adsCompListQ, listing->GetDispCode(), QString(), false);
}

void TfrmSettingQDDE::actlst1Update()
{
    // The action exists only once ArrangeLayout has run.
    if (actDeleteQDDE)
        actDeleteQDDE->setEnabled(EntryOfItem(zqgCalcQty->currentItem()) != nullptr);
}

TObject* TfrmSettingQDDE::CalcQtyRowObject(QTreeWidgetItem* AItem) const { return EntryOfItem(AItem); }

// Name and units are left out because they come from the library row that CheckCodeEdit finds for
// a code.
bool TfrmSettingQDDE::zqgCalcQtyGetCellCanEdit(TObject* ARow, const QString& AField, bool& AEllipsis) const
{
    AEllipsis = false;
    return dynamic_cast<TCaQDDEEntry*>(ARow) && (AField == QLatin1String("DispCode") ||
                                                 AField == QLatin1String("AdjCoefExpr") || AField == QLatin1String("SumCode"));
}

// Offers the sum codes of the system summaries whose specification equals FCurSpec, each code once
// and in the order found. Other fields get an empty list.
QStringList TfrmSettingQDDE::zqgCalcQtyPickListGetOption(TObject*, const QString& AField) const
{
    QStringList names;
    if (AField != QLatin1String("SumCode"))
        return names;
    TCaComponentStore* store = CurSysCompStore();
    auto* summaries = store ? dynamic_cast<TCaSysCompSummaryList*>(store->GetSysCompSummaryListObj()) : nullptr;
    for (int i = 0; summaries && i < summaries->Count(); ++i) {
        TCaSysCompSummary* summary = summaries->GetSysSummary(i);
        if (!summary || summary->GetCompSpec() != FCurSpec || !summary->GetCompSumCondList())
            continue;
        QStringList codes;
        summary->GetCompSumCondList()->AssignSumCodeList(codes);
        for (const QString& code : codes)
            if (!names.contains(code))
                names << code;
    }
    return names;
}

// Takes the new text at once but applies it from a zero timer, because the refill deletes the row
// being edited.
void TfrmSettingQDDE::CalcQtyCellEdited(QTreeWidgetItem* AItem, int AColumn)
{
    if (FBinding || !AItem)
        return;
    TCaQDDEEntry* entry = EntryOfItem(AItem);
    const QString field = CalcQtyField(AColumn);
    if (!entry || field.isEmpty())
        return;
    const int at = int(FQDDEList.indexOf(entry));
    const QString value = AItem->text(AColumn);
    // The grid changes after the editor has let go of the row.
    QTimer::singleShot(0, this, [this, at, entry, field, value] {
        // The list may have changed before the timer fired. Comparing the pointer at the
        // remembered index avoids touching an entry that has gone.
        if (FQDDEList.value(at) != entry)
            return;
        // An unchanged code is skipped, as the duplicate test would find the entry itself. A
        // changed one must exist in the library, unlike the other two fields.
        if (field.compare(QLatin1String("DispCode"), Qt::CaseInsensitive) == 0) {
            const QString code = value.trimmed();
            if (code != entry->GetDispCode())
                (void)CheckCodeEdit(entry, code);
        } else
            (void)zdpCalcQtyAfterSetProviderEidtText(entry, field, value);
        // Runs after a refusal too, so the typed text gives way to the stored value.
        BindEntries(entry);
    });
}

// Returns 0 when the value was stored, -1 for a foreign row or another field.
int TfrmSettingQDDE::zdpCalcQtyAfterSetProviderEidtText(TObject* ARow, const QString& AField, const QString& AValue)
{
    auto* entry = dynamic_cast<TCaQDDEEntry*>(ARow);
    if (!entry)
        return -1;
    if (AField == QLatin1String("AdjCoefExpr")) {
        entry->SetAdjCoefExpr(AValue);
        // A bill's coefficient overwrites that of each of its quotas; a quota's own edit goes no
        // further.
        if (auto* listing = dynamic_cast<TCaQDDEListing*>(entry))
            for (const auto& quota : listing->Items())
                quota->SetAdjCoefExpr(AValue);
    } else if (AField == QLatin1String("SumCode"))
        entry->SetSumCode(AValue);
    else
        return -1;
    return 0;
}

// Bills and quotas share one path; the first part picks search frame, field names and messages. An
// object that is no longer in the current configuration, or in its bill, returns 0 unchanged.
int TfrmSettingQDDE::CheckCodeEdit(TObject* AObj, const QString& ACode)
{
    TframSearch* frame = nullptr;
    QString codeField, sameText, missingText;
    bool taken = false;
    if (auto* listing = dynamic_cast<TCaQDDEListing*>(AObj); listing && FCurConfig && FCurConfig->IndexOf(listing) >= 0) {
        frame = frmsearchList;
        codeField = QStringLiteral("No");
        taken = FCurConfig->HasExistListing(ACode);
        sameText = QStringLiteral("已经存在相同编号清单,无法修改!");
        missingText = QStringLiteral("修改的清单编号不存在当前定位章节,请重试!");
    } else if (auto* quota = dynamic_cast<TCaQDDEQuota*>(AObj)) {
        TCaQDDEListing* owner = ListingOfEntry(quota);
        if (!owner || owner->IndexOf(quota) < 0)
            return 0;
        frame = frmsearchQuato;
        codeField = QStringLiteral("QNo");
        taken = owner->HasExistQuota(ACode);
        sameText = QStringLiteral("已经存在相同编号定额,无法修改!");
        missingText = QStringLiteral("修改的定额编号不存在当前定位章节,请重试!");
    } else
        return 0;
    auto* entry = static_cast<TCaQDDEEntry*>(dynamic_cast<TCaQDDEEntry*>(AObj));
    // Tested before the search, so a duplicate leaves the library page where it was.
    if (taken) {
        Tell(sameText, mtWarning);
        return -1;
    }
    frame->LocateListItemByListCode(ACode);
    QSqlQueryModel* rows = frame->dsSearch;
    const bool isBill = frame == frmsearchList;
    // After locating, the code must equal a row exactly; a near hit does not count. Code, name and
    // units are then taken together from that row.
    for (int r = 0; r < rows->rowCount(); ++r)
        if (FieldAt(rows, r, codeField) == ACode) {
            entry->SetDispCode(ACode);
            entry->SetName(FieldAt(rows, r, isBill ? QStringLiteral("Name") : QStringLiteral("QName")));
            entry->SetUnits(FieldAt(rows, r, QStringLiteral("Unit")));
            return 0;
        }
    Tell(missingText, mtWarning);
    return -1;
}

// --- Adding and deleting --------------------------------------------------------------------

void TfrmSettingQDDE::ListGridDblClick()
{
    QSqlQueryModel* rows = frmsearchList->dsSearch;
    if (!FCurConfig || rows->rowCount() == 0)
        return;
    const int row = CurrentRowOf(dbgAllQuotaListing);
    const QString code = FieldAt(rows, row, QStringLiteral("No"));
    // Codes are unique within a configuration; CheckCodeEdit keeps the same rule for edits.
    if (FCurConfig->HasExistListing(code)) {
        Tell(QStringLiteral("存在重复的清单"), mtInformation);
        return;
    }
    auto* listing = new TCaQDDEListing;
    listing->SetDispCode(code);
    listing->SetAdjCoefExpr(QStringLiteral("1"));
    listing->SetName(FieldAt(rows, row, QStringLiteral("Name")));
    listing->SetUnits(FieldAt(rows, row, QStringLiteral("Unit")));
    listing->SetSumCode(DefaultSumCode);
    listing->SetOwner(FCurConfig);
    (void)FCurConfig->Add(listing);
    // The configuration holds the new bill now; the flat list must know it before BindEntries can
    // select its row.
    RebuildEntryList();
    BindEntries(listing);
    zqgCalcQty->setFocus();
}

// Shared by the quota library and the guide page. The current bill must still belong to the
// configuration, and a quota code may occur once per bill, though again under another bill.
void TfrmSettingQDDE::AddQuota(QSqlQueryModel* ARows, int ARow)
{
    if (!FCurConfig || !FCurListing || FCurConfig->IndexOf(FCurListing) < 0 || !ARows || ARows->rowCount() == 0)
        return;
    const QString code = FieldAt(ARows, ARow, QStringLiteral("QNo"));
    if (FCurListing->HasExistQuota(code)) {
        Tell(QStringLiteral("存在重复的定额"), mtInformation);
        return;
    }
    auto* quota = new TCaQDDEQuota;
    quota->SetDispCode(code);
    quota->SetAdjCoefExpr(QStringLiteral("1"));
    quota->SetName(FieldAt(ARows, ARow, QStringLiteral("QName")));
    quota->SetUnits(FieldAt(ARows, ARow, QStringLiteral("Unit")));
    quota->SetSumCode(DefaultSumCode);
    quota->SetOwner(FCurListing);
    (void)FCurListing->Add(quota);
    RebuildEntryList();
    BindEntries(quota);
    zqgCalcQty->setFocus();
}

void TfrmSettingQDDE::QuotaGridDblClick() { AddQuota(frmsearchQuato->dsSearch, CurrentRowOf(dbgrd1)); }

void TfrmSettingQDDE::GuideQuotaGridDblClick()
{
    const QModelIndex at = dbgrdCompListQ->currentIndex();
    // The guide is shown through a filter, so its row number must be mapped back to the source
    // model; without a current row the first source row is used.
    AddQuota(adsCompListQ, at.isValid() ? FGuideQuotaFilter->mapToSource(at).row() : 0);
}

void TfrmSettingQDDE::actDeleteQDDEExecute()
{
    QTreeWidgetItem* current = zqgCalcQty->currentItem();
    TCaQDDEEntry* entry = EntryOfItem(current);
    if (!entry || !FCurConfig)
        return;
    // The 1-based grid row, taken before the list shrinks.
    const int row = int(FQDDEList.indexOf(entry)) + 1;
    int n = -1;
    TCaQDDEListing* goneBill = nullptr;
    if (auto* listing = dynamic_cast<TCaQDDEListing*>(entry)) {
        // The quotas leave the list first. They stand behind their bill, so the bill's own index
        // is not shifted.
        for (const auto& quota : listing->Items())
            FQDDEList.removeOne(quota.get());
        n = int(FQDDEList.indexOf(listing));
        FQDDEList.removeAt(n);
        goneBill = listing;
    } else if (auto* quota = dynamic_cast<TCaQDDEQuota*>(entry)) {
        // Has to be looked up while the quota is still in the list, since ListingOfEntry searches
        // from its position.
        TCaQDDEListing* owner = ListingOfEntry(quota);
        n = int(FQDDEList.indexOf(quota));
        FQDDEList.removeAt(n);
        if (owner)
            (void)owner->Remove(quota);
    }
    // Makes the nearest bill above the gap current. With A, a1, B left after removing index 2, the
    // search starts at index 1 and finds A. At index 0 the entry that moved up is tried.
    if (!FQDDEList.isEmpty()) {
        TCaQDDEListing* next = nullptr;
        if (n > 0) {
            for (int i = qMin(n, int(FQDDEList.size())) - 1; i >= 0 && !next; --i)
                next = dynamic_cast<TCaQDDEListing*>(FQDDEList[i]);
        } else
            next = dynamic_cast<TCaQDDEListing*>(FQDDEList.first());
        SetCurListing(next);
    } else
        SetCurListing(nullptr);
    // SetCurListing has just moved the old bill into FLastListing, so both fields are cleared of
    // it before the configuration lets it go.
    if (goneBill) {
        if (FLastListing == goneBill)
            FLastListing = nullptr;
        if (FCurListing == goneBill)
            FCurListing = nullptr;
        (void)FCurConfig->Remove(goneBill);
    }
    // Selects the row above: deleting row 4 selects row 3, deleting row 1 selects the entry that
    // moved up. An empty list yields null and no current row. No rebuild is needed, as the list
    // was shortened by hand.
    const int newRow = row > 1 ? row - 1 : row;
    BindEntries(FQDDEList.value(newRow - 1));
}

void TfrmSettingQDDE::cbbQuatoChange()
{
    // A template names quotas of any library: changing the box opens that library only for
    // browsing, the project keeps its own.
    const QString chosen = cbbQuato->currentText().trimmed();
    // Also ends the call when the name is the library already open.
    if (!FSetProject || chosen == FCurQDDEDef)
        return;
    FCurQDDEDef = chosen;
    // The library has to be opened before its browser is loaded from it.
    OpenQuotaDBByName(chosen);
    (void)LoadQuotaLibBrowser();
    cbbQuato->setToolTip(cbbQuato->currentText());
}
