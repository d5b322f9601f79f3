/*
 * Searches one database table by type tree, quick text, pinyin index or field condition, each on a
 * tab of the frame. A caller gives the connection first, then the search table and its columns,
 * the type tree and the search fields. Every route builds a statement with bound values and passes
 * it to RunResult, which fills dsSearch and sets FResultOpen and FCurrentRow. That single result
 * is shared, so a search on one tab replaces the rows another tab produced. Failed queries leave
 * the tree and the default search as ECaException, while the index, quick and field searches catch
 * it and show a message.
 */
#include "Forms/bills/unFrameSearch.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "CommForm/unFrmErrorBox.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

// Item data under this role is the node's full type key. The next role, KeyRole + 1, is set once
// the node's children have been queried.
constexpr int KeyRole = Qt::UserRole;

// Makes an SQL identifier of a bare column name; a quote inside the name is doubled so that it
// can't end the identifier early.
QString Quoted(const QString& AName) { return QLatin1Char('"') + QString(AName).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

// Settings may hold names quoted for SQL, while the fields of a result record and the table
// comparisons go by the bare name. Only an outer pair of quotes is taken off; a name without one
// comes back unchanged.
QString Unquoted(const QString& AName)
{
    QString name = AName;
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2);
    return name;
}

// A LIKE operand matching the text literally.
QString LikeLiteral(const QString& AText)
{
    // The backslash goes first: done later, it would double the backslashes just put before % and
    // _. For example, 5%_a becomes 5\%\_a.
    QString s = AText;
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return s;
}

// The ESCAPE clause belongs to LikeLiteral: without it the backslashes set there would not be sure
// to act as escapes. The operand itself is left as a placeholder, so each use needs one bound
// value.
QString Like(const QString& AColumn) { return AColumn + QStringLiteral(" LIKE ? ESCAPE '\\'"); }

// Quota libraries whose quota table keeps the order of its sort column.
bool KeepsQuotaOrder(const QString& ALib)
{
    // Compared by the full library name, so a library under any other name gets its quota rows
    // without the sort column.
    static const QStringList libs{QStringLiteral("福建版安装2017定额库"), QStringLiteral("福建版安装2012定额库"),
                                  QStringLiteral("福建版安装2002定额库"), QStringLiteral("海南2017安装定额")};
    return libs.contains(ALib);
}

// AId is what checkedId() later returns for the button. The box needs its layout before the first
// call, since the button is added to it.
QRadioButton* AddRadio(QGroupBox* ABox, QButtonGroup* AGroup, const QString& ACaption, int AId)
{
    auto* button = new QRadioButton(ACaption, ABox);
    AGroup->addButton(button, AId);
    ABox->layout()->addWidget(button);
    return button;
}

} // namespace

QString TframSearch::FastQueryHint() { return QStringLiteral("编号、名称或拼音首字母"); }

// The kind decides which match group cmbFieldChange shows, which keys the filter edit takes and
// which condition BuildCondition writes. A code not listed here is fkNone, for which the search
// button is disabled.
TframSearch::TFieldKind TframSearch::KindOfFieldType(int AFieldType)
{
    switch (AFieldType) {
    case 1: case 16: case 24: return fkText;
    case 2: case 3: case 4: case 6: case 7: case 14: return fkNumber;
    case 5: return fkBool;
    default: return fkNone;
    }
}

TframSearch::TframSearch(QWidget* AParent) : QWidget(AParent), dsSearch(new QSqlQueryModel(this))
{
    BuildControls();
}

TframSearch::~TframSearch() = default;

void TframSearch::BuildControls()
{
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    pgcQuota = new QTabWidget(this);
    main->addWidget(pgcQuota);

    tbsType = new QWidget;
    auto* typeLay = new QVBoxLayout(tbsType);
    ptvSearch = new QTreeWidget(tbsType);
    ptvSearch->setHeaderHidden(true);
    ptvSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    typeLay->addWidget(ptvSearch);
    auto* fast = new QHBoxLayout;
    edtFastQuery = new QLineEdit(tbsType);
    edtFastQuery->setToolTip(FastQueryHint());
    btnFastQuery = new QPushButton(QStringLiteral("查询"), tbsType);
    fast->addWidget(edtFastQuery);
    fast->addWidget(btnFastQuery);
    typeLay->addLayout(fast);
    pgcQuota->addTab(tbsType, QStringLiteral("目录"));

    tbsIndex = new QWidget;
    auto* idxLay = new QVBoxLayout(tbsIndex);
    idxLay->addWidget(new QLabel(QStringLiteral("拼音索引:"), tbsIndex));
    edtIdx = new QLineEdit(tbsIndex);
    idxLay->addWidget(edtIdx);
    idxLay->addWidget(new QLabel(QStringLiteral("搜索结果:"), tbsIndex));
    lbIdx = new QListWidget(tbsIndex);
    idxLay->addWidget(lbIdx);
    pgcQuota->addTab(tbsIndex, QStringLiteral("索引"));

    tbsSearch = new QWidget;
    auto* sLay = new QVBoxLayout(tbsSearch);
    sLay->addWidget(new QLabel(QStringLiteral("查找范围:"), tbsSearch));
    cmbField = new QComboBox(tbsSearch);
    sLay->addWidget(cmbField);
    lblFilter = new QLabel(QStringLiteral("查找内容:"), tbsSearch);
    sLay->addWidget(lblFilter);
    edtFilter = new QLineEdit(tbsSearch);
    edtFilter->setToolTip(QStringLiteral("任意部分匹配时支持多关键字查找，请用空格隔开"));
    sLay->addWidget(edtFilter);
    // Sets the box and button group members by reference. The three boxes sit below each other in
    // the same layout, and cmbFieldChange leaves at most one of them visible.
    auto makeGroup = [&](QGroupBox*& ABox, QButtonGroup*& AButtons) {
        ABox = new QGroupBox(QStringLiteral("匹配条件"), tbsSearch);
        ABox->setLayout(new QVBoxLayout);
        AButtons = new QButtonGroup(ABox);
        sLay->addWidget(ABox);
    };
    makeGroup(grpStr, grpStrButtons);
    makeGroup(grpInt, grpIntButtons);
    makeGroup(grpBool, grpBoolButtons);
    // The ids count from 0 in caption order and carry meaning: TextCondition switches on those of
    // the text group, and BuildCondition uses those of the number group as an index into its
    // operators. Reordering the captions means reordering these too.
    int id = 0;
    for (const char* c : {"完全匹配", "开头匹配", "任意部分匹配"})
        AddRadio(grpStr, grpStrButtons, QString::fromUtf8(c), id++);
    id = 0;
    for (const char* c : {"等于", "不等于", "大于", "大于等于", "小于", "小于等于"})
        AddRadio(grpInt, grpIntButtons, QString::fromUtf8(c), id++);
    AddRadio(grpBool, grpBoolButtons, QStringLiteral("是 (True)"), 0);
    AddRadio(grpBool, grpBoolButtons, QStringLiteral("否 (False)"), 1);
    grpStrButtons->button(2)->setChecked(true);
    grpIntButtons->button(0)->setChecked(true);
    grpBoolButtons->button(0)->setChecked(true);
    chkSub = new QCheckBox(QStringLiteral("在上一次结果中搜索"), tbsSearch);
    chkSub->setEnabled(false);
    sLay->addWidget(chkSub);
    btnSearch = new QPushButton(QStringLiteral("搜索(&S)"), tbsSearch);
    sLay->addWidget(btnSearch);
    lblResult = new QLabel(tbsSearch);
    sLay->addWidget(lblResult);
    sLay->addStretch();
    pgcQuota->addTab(tbsSearch, QStringLiteral("搜索"));
    pgcQuota->setCurrentIndex(0);
    ShowHintText();

    // Connected only after the controls are filled, so that adding tabs and setting defaults
    // doesn't run the handlers.
    connect(ptvSearch, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* ACurrent, QTreeWidgetItem*) { ptvSearchChange(ACurrent); });
    connect(edtIdx, &QLineEdit::textChanged, this, &TframSearch::edtIdxChange);
    connect(lbIdx, &QListWidget::currentRowChanged, this, &TframSearch::lbIdxClick);
    connect(btnFastQuery, &QPushButton::clicked, this, &TframSearch::actFastQueryExecute);
    connect(cmbField, &QComboBox::currentIndexChanged, this, &TframSearch::cmbFieldChange);
    connect(btnSearch, &QPushButton::clicked, this, &TframSearch::btnSearchClick);
    // currentChanged reports only the new tab, so the lambda keeps the one being left in its own
    // variable. It starts at 0, the tab made current above. Leaving the type tab brings the hint
    // back; leaving the index tab empties its edit and list.
    connect(pgcQuota, &QTabWidget::currentChanged, this, [this, last = 0](int AIndex) mutable {
        if (last == pgcQuota->indexOf(tbsType) && AIndex != last)
            tbsTypeExit();
        if (last == pgcQuota->indexOf(tbsIndex) && AIndex != last)
            tbsIndexHide();
        last = AIndex;
    });
    edtFastQuery->installEventFilter(this);
    edtIdx->installEventFilter(this);
    edtFilter->installEventFilter(this);
}

void TframSearch::SetConnection(const QSqlDatabase& AConn)
{
    FConn = AConn;
    if (!FConn.isOpen())
        FConn.open();
    // The type query is made anew because a QSqlQuery stays tied to the connection it was created
    // with.
    adodType = QSqlQuery(FConn);
}

// --- Type tree -----------------------------------------------------------------------------

void TframSearch::ResetTypeSettings()
{
    ptvSearch->clear();
    adodType.finish();
}

// Adds one level of the tree: the keys exactly FTypeStep characters longer than the prefix. With
// prefix 01 and step 2 the pattern is 01__, which finds 0103 but neither 01 nor 010305. The prefix
// is escaped and the added underscores are not, as they have to act as wildcards. A null AParent
// means the root level.
void TframSearch::LoadTypeLevel(QTreeWidgetItem* AParent, const QString& AKeyPrefix)
{
    QString sql = QStringLiteral("select * from ") + FTypeTable + QStringLiteral(" where ") + Like(FTypeKey);
    QVariantList params{LikeLiteral(AKeyPrefix) + QString(FTypeStep, QLatin1Char('_'))};
    // Only the roots are filtered by speciality; deeper levels follow from the key of a root
    // already chosen. The value is appended after the pattern, in the order of the placeholders.
    if (!AParent && !FSpecType.isEmpty()) {
        sql += QStringLiteral(" and \"Spec\" = ?");
        params << FSpecType;
    }
    sql += QStringLiteral(" order by ") + FTypeKey;
    adodType = QSqlQuery(FConn);
    ++FTypeQueryCount;
    if (!adodType.prepare(sql))
        throw ECaException(adodType.lastError().text());
    for (const QVariant& v : params)
        adodType.addBindValue(v);
    if (!adodType.exec())
        throw ECaException(adodType.lastError().text());
    const QString keyName = Unquoted(FTypeKey), nameName = Unquoted(FTypeName);
    while (adodType.next()) {
        const QString name = adodType.value(nameName).toString();
        // Empty names are skipped below the root level only.
        if (AParent && name.isEmpty())
            continue;
        auto* node = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(ptvSearch);
        node->setText(0, name);
        node->setData(0, KeyRole, adodType.value(keyName).toString());
    }
    adodType.finish();
}

// The members are set before LoadTypeLevel, which reads them, and signals are held back so that
// filling the tree starts no search. Only the root level is read here; ptvSearchChange loads the
// others on demand.
void TframSearch::InitType(const QString& ATypeTable, const QString& ATypeKey, const QString& ATypeName,
                           const QString& ASpecType, int ATypeStep)
{
    FTypeTable = ATypeTable;
    FTypeKey = ATypeKey;
    FTypeName = ATypeName;
    FSpecType = ASpecType;
    FTypeStep = ATypeStep;
    ResetTypeSettings();
    const QSignalBlocker block(ptvSearch);
    LoadTypeLevel(nullptr, QString());
}

void TframSearch::InitType(const QString& ATypeTable, const QString& ATypeKey, const QString& ATypeName,
                           int ATypeStep)
{
    InitType(ATypeTable, ATypeKey, ATypeName, QString(), ATypeStep);
}

// Shows a single type as the root. The key has to match exactly one row; with none or several the
// tree stays empty and no error is raised.
void TframSearch::InitOneRootNode(const QString& ANodeCode, const QString& ATypeTable, const QString& ATypeKey,
                                  const QString& ATypeName, int ATypeStep)
{
    FTypeTable = ATypeTable;
    FTypeKey = ATypeKey;
    FTypeName = ATypeName;
    FSpecType.clear();
    FTypeStep = ATypeStep;
    ResetTypeSettings();
    QSqlQuery q(FConn);
    ++FTypeQueryCount;
    if (!q.prepare(QStringLiteral("select * from ") + FTypeTable + QStringLiteral(" where ") + FTypeKey +
                   QStringLiteral(" = ?")))
        throw ECaException(q.lastError().text());
    q.addBindValue(ANodeCode);
    if (!q.exec())
        throw ECaException(q.lastError().text());
    QList<std::pair<QString, QString>> rows;
    while (q.next())
        rows.append({q.value(Unquoted(FTypeKey)).toString(), q.value(Unquoted(FTypeName)).toString()});
    if (rows.size() != 1)
        return;
    auto* node = new QTreeWidgetItem(ptvSearch);
    node->setText(0, rows[0].second);
    node->setData(0, KeyRole, rows[0].first);
    // Signals are not blocked here, so this runs ptvSearchChange, which loads the children and
    // lists the node's rows, provided a result is already open.
    ptvSearch->setCurrentItem(node);
}

// Reacts to a newly selected type: loads its children on the first visit, then replaces the result
// with the rows of that type. Nothing happens before a first result is open, nor for a null node
// or one without a key.
void TframSearch::ptvSearchChange(QTreeWidgetItem* ANode)
{
    if (!ANode || !FResultOpen)
        return;
    const QString key = ANode->data(0, KeyRole).toString();
    if (key.isEmpty())
        return;
    // The flag matters for leaves: they have no children after loading either, and would otherwise
    // be queried at each selection. It is set only after a successful load, so a failed one is
    // tried again next time.
    if (ANode->childCount() == 0 && ANode->data(0, KeyRole + 1).toBool() == false) {
        // The tree takes no input while the level loads. The catch enables it again before passing
        // the exception on, or it would stay locked after a failed query.
        ptvSearch->setEnabled(false);
        const QSignalBlocker block(ptvSearch);
        try {
            LoadTypeLevel(ANode, key);
        } catch (...) {
            ptvSearch->setEnabled(true);
            throw;
        }
        ptvSearch->setEnabled(true);
        ANode->setData(0, KeyRole + 1, true);
    }
    // The pattern is the key followed by %, so a node lists its own rows and those of all types
    // below it: 01 covers 01, 0103 and 010305.
    QString sql = FromSearchTable() + QStringLiteral(" where ") + Like(FSearchType);
    bool ordered = !FSearchOrder.isEmpty();
    // For the Quota table the sort column is used only when the project's library is one of those
    // in KeepsQuotaOrder. If the document project is no ICaProject, the order stays as set.
    if (ordered && Unquoted(FSearchTable) == QStringLiteral("Quota"))
        if (auto* prj = dynamic_cast<ICaProject*>(GetDocProject()))
            ordered = KeepsQuotaOrder(prj->GetResvLenLib());
    if (ordered)
        sql += QStringLiteral(" order by ") + FSearchOrder;
    RunResult(sql, {LikeLiteral(key) + QLatin1Char('%')});
}

// Searches the nodes loaded so far; a code on a level not yet opened isn't found, and the
// selection then stays as it is.
void TframSearch::LocateListItemByListCode(const QString& ACode)
{
    for (QTreeWidgetItemIterator it(ptvSearch); *it; ++it)
        if ((*it)->data(0, KeyRole).toString() == ACode) {
            // With the signal blocked, the handler is called directly. It thus runs exactly once,
            // also when the node was already current and no change would be signalled.
            const QSignalBlocker block(ptvSearch);
            ptvSearch->setCurrentItem(*it);
            ptvSearchChange(*it);
            return;
        }
}

// --- Search settings and the result ------------------------------------------------------------

QString TframSearch::FromSearchTable() const { return QStringLiteral("select * from ") + FSearchTable; }

// Stores the settings and closes the old result without a query. Until some search opens a result,
// selecting a type has no effect.
void TframSearch::InitSearch(const QString& ASearchTable, const QString& ASearchType, const QString& ASearchOrder,
                             const QString& ASearchIdx, const QString& ASearchName)
{
    FSearchTable = ASearchTable;
    FSearchType = ASearchType;
    FSearchOrder = ASearchOrder;
    FSearchIdx = ASearchIdx;
    FSearchName = ASearchName;
    CloseResult();
}

// Also runs a first query, which opens the result that ptvSearchChange waits for. ADefaultWhere
// and ADefaultOrder go into the statement as SQL text; values belong in ADefaultParams, one for
// each placeholder, in order.
void TframSearch::InitSearch(const QString& ASearchTable, const QString& ASearchType, const QString& ASearchOrder,
                             const QString& ASearchIdx, const QString& ASearchName, const QString& ADefaultWhere,
                             const QVariantList& ADefaultParams, const QString& ADefaultOrder)
{
    InitSearch(ASearchTable, ASearchType, ASearchOrder, ASearchIdx, ASearchName);
    QString sql = FromSearchTable();
    if (!ADefaultWhere.isEmpty())
        sql += QStringLiteral(" where ") + ADefaultWhere;
    if (!ADefaultOrder.isEmpty())
        sql += QStringLiteral(" order by ") + ADefaultOrder;
    RunResult(sql, ADefaultParams);
}

void TframSearch::AddSearchField(const QString& AFieldName, const QString& ACaption, int AFieldType)
{
    // The field is stored before the combo gets its entry: the first addItem makes index 0 current
    // and fires cmbFieldChange, which looks up that index. Combo index and list index must stay
    // equal. btnSearchClick treats the first field as the one for all text fields.
    FFieldInfo.push_back({AFieldName, ACaption, AFieldType});
    cmbField->addItem(ACaption);
}

void TframSearch::Finalize()
{
    {
        // Keeps the handlers from running while the controls and the settings they read are only
        // half cleared.
        const QSignalBlocker b1(ptvSearch), b2(edtIdx), b3(cmbField);
        ptvSearch->clear();
        edtIdx->clear();
        lbIdx->clear();
        edtFilter->clear();
        cmbField->clear();
    }
    chkSub->setChecked(false);
    chkSub->setEnabled(false);
    FTypeTable.clear();
    FTypeKey.clear();
    FTypeName.clear();
    FSpecType.clear();
    FSearchTable.clear();
    FSearchType.clear();
    FSearchOrder.clear();
    FSearchIdx.clear();
    FSearchName.clear();
    FFieldInfo.clear();
    FSubSQL.clear();
    FSubParams.clear();
    adodType.finish();
    CloseResult();
}

// FCurrentRow of -1 means that no row is current; the tree and the index list ignore selections
// while FResultOpen is false.
void TframSearch::CloseResult()
{
    dsSearch->clear();
    FResultOpen = false;
    FCurrentRow = -1;
}

// The one place where a result is opened. AParams are bound by position, so their order must be
// that of the placeholders. On failure the previous result is closed as well, so that no rows of
// an older search stay behind, and the driver's text is thrown.
void TframSearch::RunResult(const QString& ASql, const QVariantList& AParams)
{
    FLastStatement = ASql;
    QSqlQuery q(FConn);
    bool ok = q.prepare(ASql);
    if (ok) {
        for (const QVariant& v : AParams)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok) {
        const QString error = q.lastError().text();
        CloseResult();
        throw ECaException(error);
    }
    // The model takes the executed query over. The row count is read after this, as ResultRowCount
    // works on the model.
    dsSearch->setQuery(std::move(q));
    FResultOpen = true;
    FCurrentRow = ResultRowCount() > 0 ? 0 : -1;
}

// QSqlQueryModel may load rows in portions when the driver can't report the size, and rowCount()
// then gives only those loaded. Fetching to the end makes the count complete; RunResult calls
// this, so later loops over rowCount() see all rows.
int TframSearch::ResultRowCount()
{
    while (dsSearch->canFetchMore())
        dsSearch->fetchMore();
    return dsSearch->rowCount();
}

// --- Pinyin index --------------------------------------------------------------------------

bool TframSearch::edtIdxKeyPress(QKeyEvent* AKey)
{
    // True means the key is consumed and the edit never sees it. Backspace and Enter pass through.
    const int key = AKey->key();
    if (key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter)
        return false;
    const QString text = AKey->text();
    if (text.size() == 1 && text[0].unicode() < 128 && text[0].isLetterOrNumber()) {
        // A lower-case letter is inserted in upper case by hand and its event consumed, or it
        // would be typed twice: a gives A. Digits and capitals pass as they are.
        if (text[0].isLower()) {
            edtIdx->insert(text.toUpper());
            return true;
        }
        return false;
    }
    // Other keys that produce text are dropped, while those without text, such as the arrows,
    // still reach the edit.
    return !text.isEmpty();
}

// Searches while typing, from two characters on; a shorter text leaves list and result untouched.
// The text may stand anywhere in the index column: AB is searched as %AB%.
void TframSearch::edtIdxChange(const QString& AText)
{
    if (AText.size() < 2)
        return;
    lbIdx->clear();
    try {
        RunResult(FromSearchTable() + QStringLiteral(" where ") + Like(FSearchIdx),
                  {QLatin1Char('%') + LikeLiteral(AText) + QLatin1Char('%')});
    } catch (const ECaException&) {
        ShowErrorMessage(QStringLiteral("ErrSysExcept"), QStringLiteral("在数据表") + Unquoted(FSearchTable) +
                                                             QStringLiteral("中找不到") + Unquoted(FSearchIdx) +
                                                             QStringLiteral("字段！"));
        return;
    }
    // Filling the list must not be taken for a selection. The entries are added in row order of
    // the result.
    const QSignalBlocker block(lbIdx);
    const int nameCol = dsSearch->record().indexOf(Unquoted(FSearchName));
    for (int row = 0; row < dsSearch->rowCount(); ++row)
        lbIdx->addItem(dsSearch->index(row, nameCol).data().toString());
}

// Makes the result row of the chosen entry current. It is found by its name, without regard to
// case, and not by the list position, as another search may have replaced the result since. The
// first match wins; without one the current row stays.
void TframSearch::lbIdxClick(int ARow)
{
    if (ARow < 0 || !FResultOpen)
        return;
    const QString entry = lbIdx->item(ARow)->text();
    const int nameCol = dsSearch->record().indexOf(Unquoted(FSearchName));
    for (int row = 0; row < dsSearch->rowCount(); ++row)
        if (dsSearch->index(row, nameCol).data().toString().compare(entry, Qt::CaseInsensitive) == 0) {
            FCurrentRow = row;
            return;
        }
}

void TframSearch::tbsIndexHide()
{
    const QSignalBlocker block(edtIdx);
    edtIdx->clear();
    lbIdx->clear();
}

// --- Quick search --------------------------------------------------------------------------

void TframSearch::ShowHintText()
{
    // The hint is real text in the edit, not a placeholder, so the code that reads the edit has to
    // compare with FastQueryHint() to tell it from input.
    edtFastQuery->setText(FastQueryHint());
    QPalette pal = edtFastQuery->palette();
    pal.setColor(QPalette::Text, Qt::gray);
    edtFastQuery->setPalette(pal);
}

void TframSearch::tbsTypeExit() { ShowHintText(); }

void TframSearch::actEdtFastQueryEnterExecute()
{
    if (edtFastQuery->text() == FastQueryHint())
        edtFastQuery->clear();
    // An empty palette drops the gray set for the hint, so typed text has the inherited colour
    // again.
    edtFastQuery->setPalette(QPalette());
}

void TframSearch::actEdtFastQueryExitExecute()
{
    if (edtFastQuery->text().isEmpty())
        ShowHintText();
}

// Looks for the text anywhere in number, name or spelling. The column names depend on the table,
// and both spellings, Quato and Quota, are accepted. An empty edit or the hint starts nothing.
void TframSearch::actFastQueryExecute()
{
    const QString text = edtFastQuery->text();
    if (text.isEmpty() || text == FastQueryHint())
        return;
    const QString table = Unquoted(FSearchTable);
    QStringList columns;
    if (table == QStringLiteral("Listing"))
        columns = {QStringLiteral("No"), QStringLiteral("Name"), QStringLiteral("Spell")};
    else if (table == QStringLiteral("Quato") || table == QStringLiteral("Quota"))
        columns = {QStringLiteral("Qno"), QStringLiteral("QName"), QStringLiteral("Spell")};
    try {
        // A table without known columns is thrown into the catch below, so the user gets the same
        // message as for a failed query, and the old result is closed in both cases.
        if (columns.isEmpty()) {
            CloseResult();
            throw ECaException(QStringLiteral("no quick search in ") + table);
        }
        QStringList conds;
        QVariantList params;
        // Each column needs its own copy of the bound text: three columns joined by or have three
        // placeholders.
        for (const QString& c : columns) {
            conds << Like(Quoted(c));
            params << QLatin1Char('%') + LikeLiteral(text) + QLatin1Char('%');
        }
        RunResult(FromSearchTable() + QStringLiteral(" where ") + conds.join(QStringLiteral(" or ")), params);
    } catch (const ECaException&) {
        ShowErrorMessage(QStringLiteral("ErrQuery"),
                         QStringLiteral("在查询数据库数据表") + table + QStringLiteral("时出现错误！"));
    }
}

// --- Field search --------------------------------------------------------------------------

void TframSearch::cmbFieldChange(int AIndex)
{
    // Starts from a neutral state, with all groups hidden and the edit shown and emptied, and then
    // applies what the field's kind needs. Index -1, as for an empty combo, keeps that state.
    grpStr->hide();
    grpInt->hide();
    grpBool->hide();
    edtFilter->show();
    lblFilter->show();
    edtFilter->clear();
    btnSearch->setEnabled(true);
    if (AIndex < 0 || AIndex >= int(FFieldInfo.size()))
        return;
    switch (KindOfFieldType(FFieldInfo[size_t(AIndex)].DataType)) {
    case fkText: grpStr->show(); break;
    case fkNumber: grpInt->show(); break;
    case fkBool:
        // Yes or no is chosen by the radio buttons alone, so the edit goes; btnSearchClick relies
        // on it being hidden to accept an empty text.
        grpBool->show();
        edtFilter->hide();
        lblFilter->hide();
        break;
    case fkNone:
        edtFilter->hide();
        lblFilter->hide();
        btnSearch->setEnabled(false);
        break;
    }
}

bool TframSearch::edtFilterKeyPress(QKeyEvent* AKey)
{
    const int key = AKey->key();
    // Enter starts the search and is consumed. For text fields other keys pass; for number fields,
    // of the keys that produce text, only digits, the dot and Backspace do.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        btnSearchClick();
        return true;
    }
    const int at = cmbField->currentIndex();
    const TFieldKind kind = at >= 0 && at < int(FFieldInfo.size()) ? KindOfFieldType(FFieldInfo[size_t(at)].DataType) : fkNone;
    if (kind == fkText)
        return false;
    const QString text = AKey->text();
    if (text.isEmpty())
        return false; // movement keys stay usable
    if (kind == fkNumber && (key == Qt::Key_Backspace || text == QStringLiteral(".") ||
                             (text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9'))))
        return false;
    return true;
}

// Appends exactly one value for the placeholder it returns. For ab, the choices give = ab, LIKE
// ab% and LIKE %ab%; the last is also the fallback when no button is checked. AColumn must already
// be quoted.
QString TframSearch::TextCondition(const QString& AColumn, const QString& AText, QVariantList& AParams) const
{
    switch (grpStrButtons->checkedId()) {
    case 0: AParams << AText; return AColumn + QStringLiteral(" = ?");
    case 1: AParams << LikeLiteral(AText) + QLatin1Char('%'); return Like(AColumn);
    default: AParams << QLatin1Char('%') + LikeLiteral(AText) + QLatin1Char('%'); return Like(AColumn);
    }
}

// Returns an empty string when no condition can be made, for instance for 1.2.3 in a number field.
// Nothing is then added to AParams, so text and values stay in step.
QString TframSearch::BuildCondition(const TFieldInfo& AField, const QString& AText, QVariantList& AParams) const
{
    const QString column = Quoted(AField.Name);
    switch (KindOfFieldType(AField.DataType)) {
    case fkText: return TextCondition(column, AText, AParams);
    case fkNumber: {
        bool ok = false;
        const double value = AText.toDouble(&ok);
        if (!ok)
            return QString();
        // In the order of the number buttons: id 3 gives >=. With no button checked, checkedId()
        // is -1 and equality is used.
        static const char* ops[] = {" = ?", " <> ?", " > ?", " >= ?", " < ?", " <= ?"};
        const int id = grpIntButtons->checkedId();
        AParams << value;
        return column + QString::fromLatin1(ops[id < 0 ? 0 : id]);
    }
    case fkBool: AParams << (grpBoolButtons->checkedId() == 0); return column + QStringLiteral(" = ?");
    case fkNone: break;
    }
    return QString();
}

void TframSearch::btnSearchClick()
{
    const int at = cmbField->currentIndex();
    // An empty text stops the search only if the edit is shown, since a boolean field has no text
    // to enter.
    if ((edtFilter->isVisibleTo(this) && edtFilter->text().isEmpty()) || at < 0 || at >= int(FFieldInfo.size()))
        return;
    QString text = edtFilter->text();
    // Removes these characters from the search text: a_b% is searched as ab.
    for (QChar c : {QLatin1Char('['), QLatin1Char(']'), QLatin1Char('%'), QLatin1Char('_'), QLatin1Char('\''),
                    QLatin1Char('"')})
        text.remove(c);
    QVariantList params;
    QString cond;
    // The first field stands for all the others of kind text, so the loop begins at 1. The
    // parentheses keep the or terms together when a refinement later adds and: (a or b) and c.
    if (at == 0) {
        QStringList parts;
        for (size_t i = 1; i < FFieldInfo.size(); ++i)
            if (KindOfFieldType(FFieldInfo[i].DataType) == fkText)
                parts << TextCondition(Quoted(FFieldInfo[i].Name), text, params);
        if (!parts.isEmpty())
            cond = QLatin1Char('(') + parts.join(QStringLiteral(" or ")) + QLatin1Char(')');
    } else {
        cond = BuildCondition(FFieldInfo[size_t(at)], text, params);
    }
    if (cond.isEmpty()) {
        (void)MessageDlg(QStringLiteral("查找错误：请重新设定匹配条件"), mtError, MsgDlgButtons({mbOK}));
        return;
    }
    // A refinement extends the stored condition and appends its values behind the earlier ones,
    // matching the new placeholders at the end. Otherwise the condition starts afresh.
    if (chkSub->isEnabled() && chkSub->isChecked() && !FSubSQL.isEmpty()) {
        FSubSQL += QStringLiteral(" and ") + cond;
        FSubParams += params;
    } else {
        FSubSQL = cond;
        FSubParams = params;
    }
    QString sql = FromSearchTable() + QStringLiteral(" where ") + FSubSQL;
    // Rewrites the column spelling in the whole statement; the searched values are bound
    // separately and aren't touched.
    sql.replace(QStringLiteral("QNo"), QStringLiteral("Qno"));
    try {
        RunResult(sql, FSubParams);
    } catch (const ECaException&) {
        ShowErrorMessage(QStringLiteral("ErrSysExcept"), QStringLiteral("查询数据库出现错误！\nSQL语句为 ") + sql +
                                                             QStringLiteral("\n错误信息："));
        return;
    }
    const int rows = ResultRowCount();
    // Searching within the last result is offered only if it has rows. A disabled box is ignored
    // above even when it is still ticked.
    chkSub->setEnabled(rows > 0);
    lblResult->setText(QStringLiteral("本次查询共查询到") + QString::number(rows) + QStringLiteral("条记录。"));
}

// Focus changes only switch the hint and go on to the edit. For key presses the result of the
// handler decides: true keeps the key from the edit.
bool TframSearch::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == edtFastQuery) {
        if (AEvent->type() == QEvent::FocusIn)
            actEdtFastQueryEnterExecute();
        else if (AEvent->type() == QEvent::FocusOut)
            actEdtFastQueryExitExecute();
        else if (AEvent->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(AEvent)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                actFastQueryExecute();
                return true;
            }
        }
    } else if (AEvent->type() == QEvent::KeyPress) {
        if (AWatched == edtIdx)
            return edtIdxKeyPress(static_cast<QKeyEvent*>(AEvent));
        if (AWatched == edtFilter)
            return edtFilterKeyPress(static_cast<QKeyEvent*>(AEvent));
    }
    return QWidget::eventFilter(AWatched, AEvent);
}
