// The library pages of the workbench: the bill and quota browsers, and the guidance of the
// current bill line (work contents, guide quotas and their specialities).
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/quantities/unCaGuidItem.h"
#include "BusiModel/quantities/unCaSysCompSummary.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaProject.h"
#include "Forms/bills/unFrameSearch.h"
#include "Forms/bills/unFrmSelQDDE.h"
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Does double duty: placeholder of the query field, and a text that FilterGuideQuotas treats as no
// filter at all.
const QString GuideHint = QStringLiteral("编号、名称或拼音首字母");

// The libraries whose bill database lists work contents for their quotas.
bool HasWorkContents(const QString& AQuotaLib)
{
    return AQuotaLib == QuotaLibFujian2017 || AQuotaLib == QuotaLibFujian2012 || AQuotaLib == QuotaLibFujian2002 ||
           AQuotaLib == QuotaLibHainan2017;
}

// Turns a name into an SQL identifier: inner quotes are doubled, then the whole is wrapped, so a"b
// becomes "a""b". Table names go through here because a bound parameter can stand for a value but
// not for a table.
QString Quoted(const QString& AName)
{
    QString name = AName;
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Runs the statement with its bound values into the model; false on a failure (the model is
// then empty).
bool RunQuery(QSqlQueryModel* AModel, const QSqlDatabase& AConn, const QString& ASQL, const QVariantList& AParams)
{
    // Cleared before anything can fail, so each early return below leaves an empty model and not
    // the rows of the previous statement.
    AModel->clear();
    if (!AConn.isOpen())
        return false;
    QSqlQuery query(AConn);
    if (!query.prepare(ASQL))
        return false;
    // Values are bound by position, so the list must follow the order of the question marks in the
    // statement.
    for (const QVariant& value : AParams)
        query.addBindValue(value);
    if (!query.exec())
        return false;
    AModel->setQuery(std::move(query));
    // The model reads large results in blocks when the driver cannot report their size. Fetching
    // to the end makes rowCount() the full count and lets a filter on top of the model see each
    // row.
    while (AModel->canFetchMore())
        AModel->fetchMore();
    return !AModel->lastError().isValid();
}

// Reads a cell by column name. A column the result lacks, a row below 0 or a row past the end
// gives an empty string, so callers may pass the -1 of a missing current index or a model that was
// just cleared. The name lookup ignores case.
QString FieldOf(const QSqlQueryModel* AModel, int ARow, const QString& AField)
{
    const int col = AModel->record().indexOf(AField);
    return col < 0 || ARow < 0 || ARow >= AModel->rowCount() ? QString() : AModel->index(ARow, col).data().toString();
}

// The browser's result walked to the first row whose field holds the value (its first row
// when none does); the grid shows it and takes the focus when it can.
void WalkResultTo(TframSearch* AFrame, QTableView* AGrid, const QString& AField, const QString& AValue)
{
    QSqlQueryModel* result = AFrame->dsSearch;
    int row = 0;
    for (int i = 0; i < result->rowCount(); ++i)
        if (FieldOf(result, i, AField) == AValue) {
            row = i;
            break;
        }
    // With no rows the frame is told -1, and index(0, 0) of the empty model is invalid, which
    // leaves the grid without a current cell.
    AFrame->SetCurrentRow(result->rowCount() > 0 ? row : -1);
    AGrid->setCurrentIndex(result->index(row, 0));
    if (AGrid->isVisible())
        AGrid->setFocus();
}

// Rows whose Qno, QName or Spell hold the text, as a like test with "%" on both sides.
class TGuideQuotaFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Keeps the text and has the proxy test its rows again; the loaded query result is not
    // touched, so a new filter costs no database access.
    void SetText(const QString& AText)
    {
        FText = AText;
        invalidateFilter();
    }

protected:
    // The row number counts in the source model, so the fields are read from there and not through
    // the proxy. The comparison is case-sensitive and finds the text anywhere in a field: "1-2"
    // keeps a row whose Qno is "A1-25".
    bool filterAcceptsRow(int ARow, const QModelIndex&) const override
    {
        if (FText.isEmpty())
            return true;
        // Fields are found by name through the query's record, which another kind of model does
        // not have; its rows then pass unfiltered.
        const auto* model = qobject_cast<const QSqlQueryModel*>(sourceModel());
        if (!model)
            return true;
        for (const char* field : {"Qno", "QName", "Spell"})
            if (FieldOf(model, ARow, QString::fromLatin1(field)).contains(FText))
                return true;
        return false;
    }

private:
    QString FText;
};

} // namespace

// Builds the page and wires its reload paths. A change of work content or of speciality tab
// queries the guide quotas again, while Return in the query field and the button only filter the
// rows already loaded. The models belong to the window, the widgets to their splitters and boxes.
void TfrmSelQDDE::BuildGuidePage()
{
    auto* page = new QVBoxLayout(tsListingGuild);
    page->setContentsMargins(2, 2, 2, 2);
    QSplitter* rows = NewSplitter(Qt::Vertical, tsListingGuild);
    page->addWidget(rows, 1);
    zqgCompList = new QTreeWidget(rows);
    zqgCompList->setObjectName(QStringLiteral("zqgCompList"));
    zqgCompList->setRootIsDecorated(false);
    zqgCompList->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("编码"), QStringLiteral("名称"),
                                  QStringLiteral("单位"), QStringLiteral("专业")});
    QSplitter* split = NewSplitter(Qt::Horizontal, rows);
    dbgrdWorkContent = new QTableView(split);
    dbgrdWorkContent->setObjectName(QStringLiteral("dbgrdWorkContent"));
    dbgrdWorkContent->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdWorkContent->setEditTriggers(QAbstractItemView::NoEditTriggers);
    adsWorkContent = new QSqlQueryModel(this);
    dbgrdWorkContent->setModel(adsWorkContent);
    // Connected after setModel, because setting a model gives the view a new selection model; a
    // connection made earlier would hang on the old one.
    connect(dbgrdWorkContent->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { adsWorkContentAfterScroll(); });

    auto* right = new QWidget(split);
    auto* rightBox = new QVBoxLayout(right);
    rightBox->setContentsMargins(0, 0, 0, 0);
    auto* filter = new QHBoxLayout;
    rightBox->addLayout(filter);
    edtQDDEQuery = new QLineEdit(right);
    edtQDDEQuery->setObjectName(QStringLiteral("edtQDDEQuery"));
    edtQDDEQuery->setPlaceholderText(GuideHint);
    btnQDDEQuery = new QPushButton(QStringLiteral("查询"), right);
    btnQDDEQuery->setObjectName(QStringLiteral("btnQDDEQuery"));
    filter->addWidget(edtQDDEQuery, 1);
    filter->addWidget(btnQDDEQuery);
    connect(edtQDDEQuery, &QLineEdit::returnPressed, this, [this] { FilterGuideQuotas(); });
    connect(btnQDDEQuery, &QPushButton::clicked, this, [this] { FilterGuideQuotas(); });
    tbcSpecCompList = new QTabBar(right);
    tbcSpecCompList->setObjectName(QStringLiteral("tbcSpecCompList"));
    rightBox->addWidget(tbcSpecCompList);
    // The tab serves as a trigger here: its text is not passed on. With the empty speciality
    // LoadGuideQuotas falls back to FDESpec and narrows by the current work content.
    connect(tbcSpecCompList, &QTabBar::currentChanged, this,
            [this] { LoadGuideQuotas(adsCompListQ, CurrentLineListNo(), QString(), true); });
    dbgrdCompListQ = new QTableView(right);
    dbgrdCompListQ->setObjectName(QStringLiteral("dbgrdCompListQ"));
    dbgrdCompListQ->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdCompListQ->setEditTriggers(QAbstractItemView::NoEditTriggers);
    adsCompListQ = new QSqlQueryModel(this);
    // The grid shows the proxy, not adsCompListQ itself, so a row number taken from the grid must
    // go through mapToSource before it is used on the query model, as LocateGuideQuota does.
    FGuideQuotaFilter = new TGuideQuotaFilter(this);
    FGuideQuotaFilter->setSourceModel(adsCompListQ);
    dbgrdCompListQ->setModel(FGuideQuotaFilter);
    rightBox->addWidget(dbgrdCompListQ, 1);
    adsAllListQ = new QSqlQueryModel(this);
    connect(pgcSel, &QTabWidget::currentChanged, this, [this] {
        if (pgcSel->currentWidget() == tsListingGuild)
            tsListingGuildEnter();
        else
            // Leaving the page puts the hint back.
            edtQDDEQuery->clear();
    });
}

// Sets the bill browser up from scratch: the frame is finalized and its rows cleared before the
// type tree and the search are described, and the result is opened last. Without a project it
// returns false silently; an ECaException and a result that does not open both end in the same
// message and false.
bool TfrmSelQDDE::LoadListLibBrowser()
{
    if (!FProject)
        return false;
    try {
        frmsearchList->Finalize();
        frmsearchList->dsSearch->clear();
        frmsearchList->InitType(QStringLiteral("\"ListType\""), QStringLiteral("\"Code\""), QStringLiteral("\"Name\""), 2);
        // The bound pattern keeps bills whose type code begins with 01: "0103" is listed, "0203"
        // is not.
        frmsearchList->InitSearch(QStringLiteral("\"Listing\""), QStringLiteral("\"LTCode\""), QStringLiteral("\"No\""),
                                  QStringLiteral("\"Spell\""), QStringLiteral("\"Name\""),
                                  QStringLiteral("\"LTCode\" like ?"), {QStringLiteral("01%")}, QStringLiteral("\"No\""));
        // The first pair is written out because it gives the list its element type; the bare
        // braces after it are converted to that type. Captions need fromUtf8, as Latin-1 has no
        // Chinese characters.
        for (const auto& [name, caption] : {std::pair{"All", "所有字段"}, {"No", "编号"}, {"Name", "名称"}, {"Unit", "单位"}})
            frmsearchList->AddSearchField(QString::fromLatin1(name), QString::fromUtf8(caption), 1);
        frmsearchList->cmbField->setCurrentIndex(0);
        if (frmsearchList->ResultOpen())
            return true;
    } catch (const ECaException&) {
    }
    (void)MessageDlg(QStringLiteral("打开清单库失败！"), mtInformation, MsgDlgButtons({mbOK}));
    return false;
}

// Works like LoadListLibBrowser, but the table and its type column are taken from the project's
// library at the moment of the call, so a change of library shows up only after another call.
bool TfrmSelQDDE::LoadQuotaLibBrowser()
{
    if (!FProject)
        return false;
    const QString lib = FProject->GetResvLenLib();
    const QString table = TCaQDDELibrary::QuotaTableName(lib);
    // The old Fujian libraries type their quotas by work code.
    const QString typeColumn =
        table == QLatin1String("Quato") ? QStringLiteral("\"WorkCode\"") : QStringLiteral("\"SectionCode\"");
    try {
        frmsearchQuato->Finalize();
        frmsearchQuato->dsSearch->clear();
        frmsearchQuato->InitType(QStringLiteral("\"Section\""), QStringLiteral("\"SectionCode\""),
                                 QStringLiteral("\"SectionName\""), 2);
        // The table name varies with the library and is therefore quoted here. Unlike the bill
        // browser, no fixed condition is given, hence the empty string and the empty value list.
        frmsearchQuato->InitSearch(Quoted(table), typeColumn, QStringLiteral("\"SQno\""), QStringLiteral("\"Spell\""),
                                   QStringLiteral("\"QName\""), QString(), {}, QStringLiteral("\"SQno\""));
        for (const auto& [name, caption] : {std::pair{"All", "所有字段"}, {"QNo", "编号"}, {"QName", "名称"}, {"Unit", "单位"}})
            frmsearchQuato->AddSearchField(QString::fromLatin1(name), QString::fromUtf8(caption), 1);
        frmsearchQuato->cmbField->setCurrentIndex(0);
        if (frmsearchQuato->ResultOpen())
            return true;
    } catch (const ECaException&) {
    }
    (void)MessageDlg(QStringLiteral("打开定额库失败！"), mtInformation, MsgDlgButtons({mbOK}));
    return false;
}

// Gathers the guide items matching the current summary, from the store of CurSysCompStore first
// and then that of CurUserCompStore. For a list code found in both, the item met first stays and
// the later one is dropped. The list holds plain pointers it does not own, so it must be collected
// again once those stores change.
void TfrmSelQDDE::CollectGuidItems()
{
    FGuidItems.clear();
    if (!FCurSummary)
        return;
    for (TCaComponentStore* store : {CurSysCompStore(), CurUserCompStore()}) {
        // A missing store, summary list or match each carries a null down this chain, and the loop
        // below then does nothing for that store.
        auto* summaries = store ? dynamic_cast<TCaSysCompSummaryList*>(store->GetSysCompSummaryListObj()) : nullptr;
        TCaSysCompSummary* matched = summaries ? summaries->FetchMatchedSysSummary(FCurSummary) : nullptr;
        auto* guides = matched ? dynamic_cast<TCaGuidItemList*>(matched->GetGuidItemList()) : nullptr;
        for (int i = 0; guides && i < guides->Count(); ++i) {
            TCaGuidItem* item = guides->GetGuidItem(i);
            if (item && std::none_of(FGuidItems.cbegin(), FGuidItems.cend(), [item](const TCaGuidItem* AHave) {
                    return AHave->GetListCode() == item->GetListCode();
                }))
                FGuidItems.append(item);
        }
    }
}

// Refills the tree in the order of FGuidItems, numbered from 1. The list code has to stay in
// column 1, since zqgCalcQtyAfterSelectCell compares that column with the current bill number.
void TfrmSelQDDE::BindGuidItems()
{
    CollectGuidItems();
    zqgCompList->clear();
    for (int i = 0; i < FGuidItems.size(); ++i) {
        const TCaGuidItem* item = FGuidItems[i];
        (void)new QTreeWidgetItem(zqgCompList, {QString::number(i + 1), item->GetListCode(), item->GetName(),
                                                item->GetUnits(), item->GetSpec()});
    }
    if (zqgCompList->topLevelItemCount() > 0)
        zqgCompList->setCurrentItem(zqgCompList->topLevelItem(0), 1);
}

// Climbs from the current row to its top-level ancestor and returns the code that FillCalcQtyItem
// stored there, so a row two levels down answers with the number of the bill above it. No current
// row gives an empty string, and so does a top-level creator row, which carries no code.
QString TfrmSelQDDE::CurrentLineListNo() const
{
    QTreeWidgetItem* item = zqgCalcQty->currentItem();
    if (!item)
        return QString();
    while (item->parent())
        item = item->parent();
    return item->data(0, Qt::UserRole).toString();
}

void TfrmSelQDDE::zqgCalcQtyAfterSelectCell()
{
    if (!FCurSummary)
        return;
    const QString listNo = CurrentLineListNo();
    // The guide item of the line's bill, else the first.
    QTreeWidgetItem* guide = zqgCompList->topLevelItem(0);
    for (int i = 0; i < zqgCompList->topLevelItemCount(); ++i)
        if (zqgCompList->topLevelItem(i)->text(1) == listNo) {
            guide = zqgCompList->topLevelItem(i);
            break;
        }
    // An empty tree has no first item either, so the guide can still be null at this point.
    if (guide)
        zqgCompList->setCurrentItem(guide, 1);
    // Moving between rows of one bill costs no query; the guidance is reloaded when the number
    // differs from the last one shown. An empty number counts as a change too, and its load
    // empties the page.
    if (listNo != FLastListingNo) {
        ShowListingGuide(listNo, true);
        FLastListingNo = listNo;
    }
}

// Loads the work contents before the quotas, because the code of the current content narrows the
// quota query. When there are no contents, the quotas are asked for with an empty bill number,
// which just clears them. The unique-bill box follows the number in both cases.
void TfrmSelQDDE::ShowListingGuide(const QString& AListNo, bool ANeedSummary)
{
    if (LoadWorkContents(adsWorkContent, AListNo, ANeedSummary)) {
        // Making the first row current also fires currentRowChanged, whose handler loads quotas
        // for the grid's current line; the next call loads them for AListNo.
        dbgrdWorkContent->setCurrentIndex(adsWorkContent->index(0, 0));
        LoadGuideQuotas(adsCompListQ, AListNo, QString(), ANeedSummary);
    } else
        LoadGuideQuotas(adsCompListQ, QString(), QString(), ANeedSummary);
    UpdateUniqueListCheck(AListNo);
}

// True means the query ran and gave at least one row; any other outcome returns false with nothing
// in the model. ANeedSummary makes a current summary a precondition.
bool TfrmSelQDDE::LoadWorkContents(QSqlQueryModel* AQuery, const QString& AListNo, bool ANeedSummary)
{
    AQuery->clear();
    if (AListNo.isEmpty() || (ANeedSummary && !FCurSummary) || !FProject)
        return false;
    if (!HasWorkContents(FProject->GetResvLenLib()))
        return false;
    // Counted after the checks, so calls turned away above leave the counter alone, while a query
    // that then fails is still counted.
    ++FWorkContentLoads;
    const bool ran = RunQuery(AQuery, FQDCon,
                              QStringLiteral("select w.\"SNO\", c.\"Code\", c.\"Name\" from \"ListWork\" w "
                                             "join \"WorkContent\" c on c.\"Code\" = w.\"Code\" where w.\"No\" = ? "
                                             "order by w.\"SNO\""),
                              {AListNo});
    return ran && AQuery->rowCount() > 0;
}

// Fills the model with the quotas linked to a bill number. Given a speciality, it lists all quotas
// of the bill and labels them with it; without one, it labels them with FDESpec and keeps those of
// the current work content. In both cases an empty work code ends the call with a cleared model.
void TfrmSelQDDE::LoadGuideQuotas(QSqlQueryModel* AQuery, const QString& AListNo, const QString& ASpec,
                                  bool ANeedSummary)
{
    AQuery->clear();
    // Only adsCompListQ sits behind the filter proxy, so a load into another model must leave the
    // filter text alone.
    if (AQuery == adsCompListQ)
        static_cast<TGuideQuotaFilter*>(FGuideQuotaFilter)->SetText(QString());
    if (AListNo.isEmpty() || (ANeedSummary && !FCurSummary) || !FProject)
        return;
    // Row -1 means no content is current, and the first one stands in. If there are no contents at
    // all, FieldOf returns an empty code and the method stops below.
    const int workRow = dbgrdWorkContent->currentIndex().row();
    const QString workCode = FieldOf(adsWorkContent, workRow < 0 ? 0 : workRow, QStringLiteral("Code"));
    if (workCode.isEmpty())
        return;
    const QString quotaLib = FProject->GetResvLenLib();
    const QString link = Quoted(TCaQDDELibrary::ListQuotaTableName(FProject->GetListLib(), quotaLib));
    const QString quota = Quoted(TCaQDDELibrary::QuotaTableName(quotaLib));
    // The label is a bound value returned as a column, and the cast gives the bare question mark a
    // type. It is the first mark in the statement, so its value must come first in both lists
    // below.
    const QString columns = QStringLiteral("q.\"Qno\", cast(? as varchar(60)) as \"Spec\", q.\"Unit\", q.\"QName\", "
                                           "q.\"SQno\", q.\"Spell\"");
    // The left join keeps links whose quota is not in the quota table; their q columns are null
    // and read as empty strings, a case LocateGuideQuota checks for.
    const QString from = QStringLiteral(" from ") + link + QStringLiteral(" l left join ") + quota +
                         QStringLiteral(" q on q.\"Qno\" = l.\"Qno\" where l.\"LNo\" = ?");
    // Speciality "A" with bill "0101" binds two values, A and 0101. Without a speciality the
    // statement has a third mark, for the work code, so it binds FDESpec, the bill number and that
    // code.
    if (!ASpec.isEmpty())
        (void)RunQuery(AQuery, FDECon, QStringLiteral("select ") + columns + from, {ASpec, AListNo});
    else
        (void)RunQuery(AQuery, FDECon, QStringLiteral("select ") + columns + from + QStringLiteral(" and l.\"WNo\" = ?"),
                       {FDESpec, AListNo, workCode});
    // The filter was dropped before the load, so the text still in the query field is applied
    // again to the new rows.
    if (AQuery == adsCompListQ)
        FilterGuideQuotas();
}

// The cast relies on BuildGuidePage having created the proxy as a TGuideQuotaFilter. An empty
// field, or one holding the hint text itself, shows all loaded quotas.
void TfrmSelQDDE::FilterGuideQuotas()
{
    const QString text = edtQDDEQuery->text();
    static_cast<TGuideQuotaFilter*>(FGuideQuotaFilter)->SetText(text == GuideHint ? QString() : text);
}

// The bill number comes from the quantity grid; LoadGuideQuotas picks up the new work content
// itself from the grid's current row.
void TfrmSelQDDE::adsWorkContentAfterScroll()
{
    LoadGuideQuotas(adsCompListQ, CurrentLineListNo(), QString(), true);
}

// Reloads only if the current line's number is not the one last shown, so coming back to the page
// on the same bill keeps the rows in place. FLastListingNo is left as it is;
// zqgCalcQtyAfterSelectCell sets it.
void TfrmSelQDDE::tsListingGuildEnter()
{
    const QString listNo = CurrentLineListNo();
    if (listNo != FLastListingNo)
        LoadGuideQuotas(adsCompListQ, listNo, QString(), true);
}

// Rebuilds the speciality tabs for a bill number. Answers are kept in FUsedListGuildSpecs as
// "number=tab,tab", so "0101=A,B" gives the tabs A and B without a query. An entry with nothing
// after the sign is an answer as well: the bill has no tabs.
void TfrmSelQDDE::FillGuideSpecTabs(QTabBar* ATabs, const QString& AListNo)
{
    // Read before the tabs are removed, so that the same speciality can be chosen again at the
    // end.
    const QString remembered = ATabs->currentIndex() >= 0 ? ATabs->tabText(ATabs->currentIndex()) : QString();
    // Removing and adding tabs would emit currentChanged and start a quota load each time. The
    // blocker lasts until the method returns, so the final choice is silent as well and the caller
    // has to load the quotas.
    const QSignalBlocker block(ATabs);
    while (ATabs->count() > 0)
        ATabs->removeTab(0);
    if (AListNo.isEmpty())
        return;
    // The equals sign closes the number: without it "0101" would also match the entry of "010101".
    const QString key = AListNo + QLatin1Char('=');
    QStringList tabs;
    const auto cached = std::find_if(FUsedListGuildSpecs.cbegin(), FUsedListGuildSpecs.cend(),
                                     [&](const QString& AEntry) { return AEntry.startsWith(key); });
    // Empty parts are skipped because splitting an empty remainder would otherwise yield one tab
    // without text.
    if (cached != FUsedListGuildSpecs.cend())
        tabs = cached->mid(key.size()).split(QLatin1Char(','), Qt::SkipEmptyParts);
    else {
        ++FGuideSpecQueries;
        QStringList specs;
        QSqlQuery query(FQDCon);
        if (FQDCon.isOpen() && query.prepare(QStringLiteral("select distinct \"Spec\" from \"ListGuide\" where \"LNo\" = ?"))) {
            query.addBindValue(AListNo);
            if (query.exec())
                while (query.next())
                    specs << query.value(0).toString();
        }
        // Starts at 1, leaving out the first entry of the box. The tabs take the order of cmbSpec,
        // and specialities not in the box are dropped: entries (first), A, B, C with a query
        // result of C, A give the tabs A, C.
        for (int i = 1; i < cmbSpec->count(); ++i)
            if (specs.contains(cmbSpec->itemText(i)))
                tabs << cmbSpec->itemText(i);
        FUsedListGuildSpecs << key + tabs.join(QLatin1Char(','));
        FUsedListGuildSpecs.sort();
    }
    for (const QString& tab : tabs)
        ATabs->addTab(tab);
    const QString quotaLib = FProject ? FProject->GetResvLenLib() : QString();
    // A tab named like the project's quota library wins, then the one that was current before;
    // with neither, the bar stays on the first tab, which it made current when that was added.
    int at = tabs.indexOf(quotaLib);
    if (at < 0)
        at = tabs.indexOf(remembered);
    if (at >= 0)
        ATabs->setCurrentIndex(at);
}

// Gives the chapter part of a quota number as the browser's type code, padding a one-digit
// chapter: "1-25" becomes "01", while "12-3" becomes "12". Numbers shorter than two characters
// come back unchanged.
QString TfrmSelQDDE::QuotaChapterCode(const QString& AQuotaNo)
{
    if (AQuotaNo.size() >= 2 && AQuotaNo.at(1) == QLatin1Char('-'))
        return QLatin1Char('0') + AQuotaNo.left(1);
    return AQuotaNo.left(2);
}

// Takes the bill browser to a bill: the first two characters of the code pick the type, so
// "010101001" goes to "01", and the full code is then looked up among the rows. With no speciality
// chosen the result is cleared instead.
void TfrmSelQDDE::LocateGuideListing(const QString& AListCode)
{
    if (cmbSpec->currentText().isEmpty()) {
        frmsearchList->dsSearch->clear();
        return;
    }
    if (AListCode.isEmpty())
        return;
    // Has to come before the walk, which searches whatever rows dsSearch holds at that time.
    frmsearchList->LocateListItemByListCode(AListCode.left(2));
    WalkResultTo(frmsearchList, dbgAllQuotaListing, QStringLiteral("No"), AListCode);
}

// Counterpart of LocateGuideListing for the quota selected on the guide page. An empty library box
// clears the browser; no current quota leaves it as it is.
void TfrmSelQDDE::LocateGuideQuota()
{
    if (cbbQuato->currentText().isEmpty()) {
        frmsearchQuato->dsSearch->clear();
        return;
    }
    const QModelIndex current = dbgrdCompListQ->currentIndex();
    if (!current.isValid())
        return;
    // With a filter in force the grid's rows are renumbered: if source row 7 is the first to pass,
    // the grid calls it row 0.
    const QModelIndex source = FGuideQuotaFilter->mapToSource(current);
    const QString quotaNo = FieldOf(adsCompListQ, source.row(), QStringLiteral("Qno"));
    if (quotaNo.isEmpty())
        return;
    frmsearchQuato->LocateListItemByListCode(QuotaChapterCode(quotaNo));
    WalkResultTo(frmsearchQuato, dbgrd1, QStringLiteral("Qno"), quotaNo);
}
