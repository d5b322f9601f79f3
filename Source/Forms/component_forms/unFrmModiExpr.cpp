#include "Forms/component_forms/unFrmModiExpr.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "CommForm/compviews/unCaCompParamListView.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFrmFormula.h"
#include "Forms/component_forms/unFrmOtherPartSelect.h"
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

const QString SysParamTableCaption = QStringLiteral("系统构件参数");
const QString SysNameField = QStringLiteral("名称");
const QString SysExprField = QStringLiteral("表达式");
const QString HostRefPrefix = QStringLiteral("宿主!");
const QString FormulaDBFile = QStringLiteral("Formula.FDB");

// The rows of a statement run on the connection, as a data set of our own; nullptr on failure.
std::unique_ptr<TDBDataSet> RunQuery(const QSqlDatabase& AConn, const QString& ASql, const QVariantList& AParams = {})
{
    QSqlQuery query(AConn);
    query.setForwardOnly(true);
    if (!query.prepare(ASql))
        return nullptr;
    for (const QVariant& value : AParams)
        query.addBindValue(value);
    if (!query.exec())
        return nullptr;
    const QSqlRecord record = query.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < record.count(); ++i)
            row << query.value(i);
        rows << row;
    }
    return std::make_unique<TDBDataSet>(names, rows);
}

// A LIKE pattern that finds AText anywhere, literally: the wildcards and the escape character
// itself are escaped with "\".
QString ContainsPattern(const QString& AText)
{
    QString escaped;
    for (QChar c : AText) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return QStringLiteral("%") + escaped + QStringLiteral("%");
}

QToolButton* NewSignButton(QWidget* AParent, QHBoxLayout* ARow, const char* AName, const QString& ASign, const char* AHint)
{
    auto* button = new QToolButton(AParent);
    button->setObjectName(QString::fromLatin1(AName));
    button->setText(ASign);
    button->setToolTip(QString::fromUtf8(AHint));
    button->setFocusPolicy(Qt::NoFocus);
    ARow->addWidget(button);
    return button;
}

QToolButton* NewActionButton(QWidget* AParent, QHBoxLayout* ARow, const char* AName, QAction* AAction)
{
    auto* button = new QToolButton(AParent);
    button->setObjectName(QString::fromLatin1(AName));
    button->setDefaultAction(AAction);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::NoFocus);
    ARow->addWidget(button);
    return button;
}

QWidget* NewGridPage(QTabWidget* ATabs, const char* AName, const char* ACaption, TZephraGrid*& AGrid)
{
    auto* page = new QWidget(ATabs);
    page->setObjectName(QString::fromLatin1(AName));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    AGrid = new TZephraGrid(page);
    AGrid->SetFixedCols(0);
    layout->addWidget(AGrid);
    ATabs->addTab(page, QString::fromUtf8(ACaption));
    return page;
}

// The columns of a parameter grid: 序号, 参数代号, 值 and the hidden 参数名称.
void SetUpParamGrid(TZephraGrid* AGrid, TZephraDataProvider* AProvider, TCaCompParamListView* AView)
{
    AProvider->AddField(QStringLiteral("Index"));
    AProvider->AddField(QStringLiteral("Code"));
    AProvider->AddField(QStringLiteral("ParamResult"));
    AProvider->AddField(QStringLiteral("Name"));
    AGrid->AddColumn(QStringLiteral("Index"), QStringLiteral("序号"), 40)->SetCanEdit(false);
    AGrid->AddColumn(QStringLiteral("Code"), QStringLiteral("参数代号"), 110)->SetCanEdit(false);
    AGrid->AddColumn(QStringLiteral("ParamResult"), QStringLiteral("值"), 90)->SetCanEdit(false);
    TZephraColumn* name = AGrid->AddColumn(QStringLiteral("Name"), QStringLiteral("参数名称"), 100);
    name->SetCanEdit(false);
    name->SetVisible(false);
    LinkGridToView(AGrid, AProvider, AView);
}

// Every grid's 序号 is the provider row + 1; the empty rows of an empty grid stay empty.
void ShowRowNumbers(TZephraDataProvider* AProvider)
{
    AProvider->OnGetProviderText = [AProvider](TObject*, int ARow, const QString& AField, QString& AValue, int& ACode) {
        if (AField == QStringLiteral("Index")) {
            AValue = AProvider->GetRowDataObj(ARow) ? QString::number(ARow + 1) : QString();
            ACode = 0;
        }
    };
}

QString StbValue(const TCaStbRecord* ARec, const QString& AField)
{
    QVariant value;
    return ARec->GetProp(AField, value) == 0 ? value.toString() : QString();
}

} // namespace

TfrmModiExpr::TfrmModiExpr(QWidget* AParent)
    : QDialog(AParent), FStbFile(std::make_unique<TCaStbFile>()), FpdvParamExpr(std::make_unique<TCaCompParamListView>()),
      FpdvHostParamExpr(std::make_unique<TCaCompParamListView>()), FpdvSysParamExpr(std::make_unique<TPlainDataView>()),
      FParamProvider(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpParamExpr"), QStringLiteral("frmModiExpr"))),
      FHostProvider(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpHostParamExpr"), QStringLiteral("frmModiExpr"))),
      FSysProvider(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpSysParamExpr"), QStringLiteral("frmModiExpr")))
{
    setObjectName(QStringLiteral("frmModiExpr"));
    setWindowTitle(QStringLiteral("编辑表达式"));
    resize(720, 520);
    auto* layout = new QVBoxLayout(this);

    splExpr = new QSplitter(Qt::Vertical, this);
    memExpr = new QPlainTextEdit(splExpr);
    memExpr->setObjectName(QStringLiteral("memExpr"));
    memExprCh = new QPlainTextEdit(splExpr);
    memExprCh->setObjectName(QStringLiteral("memExprCh"));
    memExprCh->setReadOnly(true);
    splExpr->addWidget(memExpr);
    splExpr->addWidget(memExprCh);
    layout->addWidget(splExpr, 2);

    AcClearMemo = new QAction(QStringLiteral("清除"), this);
    AcClearMemo->setToolTip(QStringLiteral("清除基数表达式"));
    AcUndoBaseExpr = new QAction(QStringLiteral("恢复"), this);
    AcUndoBaseExpr->setToolTip(QStringLiteral("恢复原基数表达式"));
    AcSaveAndExit = new QAction(QStringLiteral("确定"), this);
    AcSaveAndExit->setToolTip(QStringLiteral("保存后退出"));
    AcExitWithoutSave = new QAction(QStringLiteral("取消"), this);
    AcExitWithoutSave->setToolTip(QStringLiteral("不保存退出"));
    actUseCurFormula = new QAction(QStringLiteral("选择当前公式"), this);

    auto* signs = new QHBoxLayout;
    btnAdd = NewSignButton(this, signs, "btnAdd", QStringLiteral("+"), "加");
    btnSub = NewSignButton(this, signs, "btnSub", QStringLiteral("-"), "减");
    btnMul = NewSignButton(this, signs, "btnMul", QStringLiteral("*"), "乘");
    btnDiv = NewSignButton(this, signs, "btnDiv", QStringLiteral("/"), "除");
    btnRightBracket = NewSignButton(this, signs, "btnRightBracket", QStringLiteral(")"), "右括号");
    btnLeftBracket = NewSignButton(this, signs, "btnLeftBracket", QStringLiteral("("), "左括号");
    btnPower = NewSignButton(this, signs, "btnPower", QStringLiteral("^"), "乘方");
    btnClear = NewActionButton(this, signs, "btnClear", AcClearMemo);
    btnUndo = NewActionButton(this, signs, "btnUndo", AcUndoBaseExpr);
    btnRefer = NewSignButton(this, signs, "btnRefer", QStringLiteral("引用"), "引用其他构件参数");
    signs->addStretch(1);
    layout->addLayout(signs);
    for (QToolButton* button : {btnAdd, btnSub, btnMul, btnDiv, btnRightBracket, btnLeftBracket, btnPower})
        connect(button, &QToolButton::clicked, this, [this, button] { TypeOperator(button->text().at(0)); });
    connect(btnRefer, &QToolButton::clicked, this, &TfrmModiExpr::SelectOtherPart);
    connect(AcClearMemo, &QAction::triggered, this, &TfrmModiExpr::ClearMemo);
    connect(AcUndoBaseExpr, &QAction::triggered, this, &TfrmModiExpr::UndoBaseExpr);

    splLists = new QSplitter(Qt::Horizontal, this);
    splLists->setChildrenCollapsible(false);
    pgcParams = new QTabWidget(splLists);
    pgcParams->setObjectName(QStringLiteral("pgcParams"));
    pgcParams->setMinimumWidth(35);
    tbsParamExpr = NewGridPage(pgcParams, "tbsParamExpr", "构件参数", zqgParamExpr);
    tbsSysParam = NewGridPage(pgcParams, "tbsSysParam", "系统参数", zqgSysParam);
    tbsHostParamExpr = NewGridPage(pgcParams, "tbsHostParamExpr", "宿主", zqgHostParamExpr);
    zqgParamExpr->setObjectName(QStringLiteral("zqgParamExpr"));
    zqgSysParam->setObjectName(QStringLiteral("zqgSysParam"));
    zqgHostParamExpr->setObjectName(QStringLiteral("zqgHostParamExpr"));

    pgcFormula = new QTabWidget(splLists);
    pgcFormula->setObjectName(QStringLiteral("pgcFormula"));
    pgcFormula->setMinimumWidth(35);
    tsFormula = new QWidget(pgcFormula);
    tsFormula->setObjectName(QStringLiteral("tsFormula"));
    auto* formulaLayout = new QVBoxLayout(tsFormula);
    formulaLayout->setContentsMargins(2, 2, 2, 2);
    auto* searchRow = new QHBoxLayout;
    lblSearch = new QLabel(QStringLiteral("查找公式或说明："), tsFormula);
    edtSearch = new QLineEdit(tsFormula);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setToolTip(QStringLiteral("输入查询条件后按回车或右侧打勾按钮查询"));
    btnFilter = new QToolButton(tsFormula);
    btnFilter->setObjectName(QStringLiteral("btnFilter"));
    btnFilter->setText(QStringLiteral("✓"));
    btnFilter->setToolTip(QStringLiteral("过滤"));
    btnShowAll = new QToolButton(tsFormula);
    btnShowAll->setObjectName(QStringLiteral("btnShowAll"));
    btnShowAll->setText(QStringLiteral("✕"));
    btnShowAll->setToolTip(QStringLiteral("显示全部"));
    btnUseCurFormula = new QPushButton(tsFormula);
    btnUseCurFormula->setObjectName(QStringLiteral("btnUseCurFormula"));
    btnUseCurFormula->setText(actUseCurFormula->text());
    searchRow->addWidget(lblSearch);
    searchRow->addWidget(edtSearch, 1);
    searchRow->addWidget(btnFilter);
    searchRow->addWidget(btnShowAll);
    searchRow->addWidget(btnUseCurFormula);
    formulaLayout->addLayout(searchRow);
    grdFormula = new QTableWidget(0, 3, tsFormula);
    grdFormula->setObjectName(QStringLiteral("grdFormula"));
    grdFormula->setHorizontalHeaderLabels({QStringLiteral("公式代号"), QStringLiteral("公式说明"), QStringLiteral("公式")});
    grdFormula->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFormula->setSelectionMode(QAbstractItemView::SingleSelection);
    grdFormula->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFormula->verticalHeader()->setDefaultSectionSize(20);
    grdFormula->horizontalHeader()->setStretchLastSection(true);
    formulaLayout->addWidget(grdFormula, 1);
    pgcFormula->addTab(tsFormula, QStringLiteral("常用公式"));
    splLists->addWidget(pgcParams);
    splLists->addWidget(pgcFormula);
    splLists->setSizes({300, 400});
    layout->addWidget(splLists, 3);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    btnCancel = new QPushButton(AcExitWithoutSave->text(), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(AcExitWithoutSave->toolTip());
    btnOK = new QPushButton(AcSaveAndExit->text(), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setToolTip(AcSaveAndExit->toolTip());
    btnOK->setDefault(true);
    bottom->addWidget(btnCancel);
    bottom->addWidget(btnOK);
    layout->addLayout(bottom);
    connect(btnOK, &QPushButton::clicked, AcSaveAndExit, &QAction::trigger);
    connect(btnCancel, &QPushButton::clicked, AcExitWithoutSave, &QAction::trigger);
    connect(AcSaveAndExit, &QAction::triggered, this, &TfrmModiExpr::Confirm);
    connect(AcExitWithoutSave, &QAction::triggered, this, &QDialog::reject);

    connect(edtSearch, &QLineEdit::returnPressed, btnFilter, &QToolButton::click);
    connect(btnFilter, &QToolButton::clicked, this, [this] {
        edtSearch->setText(edtSearch->text().trimmed());
        FilterFormulas(edtSearch->text());
    });
    connect(btnShowAll, &QToolButton::clicked, this, [this] {
        edtSearch->clear();
        FilterFormulas(QString());
    });
    connect(btnUseCurFormula, &QPushButton::clicked, actUseCurFormula, &QAction::trigger);
    connect(actUseCurFormula, &QAction::triggered, this, &TfrmModiExpr::UseCurFormula);
    connect(grdFormula, &QTableWidget::cellDoubleClicked, this, [this](int, int) { UseCurFormula(); });
    connect(memExpr, &QPlainTextEdit::textChanged, this, &TfrmModiExpr::RefreshReadable);
    memExpr->installEventFilter(this);
    grdFormula->installEventFilter(this);
    grdFormula->viewport()->installEventFilter(this);

    SetUpParamGrid(zqgParamExpr, FParamProvider.get(), FpdvParamExpr.get());
    SetUpParamGrid(zqgHostParamExpr, FHostProvider.get(), FpdvHostParamExpr.get());
    ShowRowNumbers(FParamProvider.get());
    ShowRowNumbers(FHostProvider.get());
    FSysProvider->AddField(QStringLiteral("Index"));
    FSysProvider->AddField(SysNameField);
    FSysProvider->AddField(SysExprField);
    ShowRowNumbers(FSysProvider.get());
    zqgSysParam->AddColumn(QStringLiteral("Index"), QStringLiteral("序号"), 40)->SetCanEdit(false);
    zqgSysParam->AddColumn(SysNameField, SysNameField, 120)->SetCanEdit(false);
    zqgSysParam->AddColumn(SysExprField, SysExprField, 120)->SetCanEdit(false);
    LinkGridToView(zqgSysParam, FSysProvider.get(), FpdvSysParamExpr.get());

    zqgParamExpr->OnDblClick = [this](TZephraBaseGrid*) {
        if (auto* param = dynamic_cast<TCaCompParam*>(FParamProvider->GetRowDataObj(zqgParamExpr->RawToProviderRow(zqgParamExpr->Row()))))
            InsertAtCaret(QStringLiteral("[") + param->GetCode() + QStringLiteral("]"));
    };
    zqgHostParamExpr->OnDblClick = [this](TZephraBaseGrid*) {
        if (auto* param = dynamic_cast<TCaCompParam*>(FHostProvider->GetRowDataObj(zqgHostParamExpr->RawToProviderRow(zqgHostParamExpr->Row()))))
            InsertAtCaret(QStringLiteral("[") + HostRefPrefix + param->GetCode() + QStringLiteral("]"));
    };
    zqgSysParam->OnDblClick = [this](TZephraBaseGrid*) {
        auto* rec = dynamic_cast<TCaStbRecord*>(FSysProvider->GetRowDataObj(zqgSysParam->RawToProviderRow(zqgSysParam->Row())));
        if (!rec || !FSysParamStbRecSet)
            return;
        const QString expr = FSysParamStbRecSet->IndexOfField(SysExprField) < 0 ? QString() : StbValue(rec, SysExprField);
        InsertAtCaret(QStringLiteral("[") + expr + QStringLiteral("]"));
    };

    pgcParams->setCurrentWidget(tbsParamExpr);
    LoadSysParams();
    OpenFormulaTable();
}

TfrmModiExpr::~TfrmModiExpr()
{
    FFormulaTable.reset();
    UnlinkGridFromView(zqgParamExpr, FParamProvider.get(), FpdvParamExpr.get());
    UnlinkGridFromView(zqgHostParamExpr, FHostProvider.get(), FpdvHostParamExpr.get());
    UnlinkGridFromView(zqgSysParam, FSysProvider.get(), FpdvSysParamExpr.get());
}

bool TfrmModiExpr::InitData(TObject* ABaseComp, const QString& AExpr, bool AFromCompStore)
{
    FIsCompStore = AFromCompStore;
    FComponent = dynamic_cast<TCaBaseComponent*>(ABaseComp);
    FExpr = AExpr;
    FHostComponent = nullptr;
    if (auto* prjComp = dynamic_cast<TCaBasePrjComp*>(FComponent))
        FHostComponent = dynamic_cast<TCaBaseComponent*>(prjComp->GetHostComponent());

    memExpr->setPlainText(AExpr);
    memExpr->moveCursor(QTextCursor::End);

    TCaCompParamList* params = FComponent ? FComponent->GetParamList() : nullptr;
    FpdvParamExpr->SetDataObject(params);
    FParamProvider->DataBind();
    zqgParamExpr->RefreshView();
    if (!params || params->Count() == 0)
        HideParamTabs();
    else
        SetTabShown(tbsParamExpr, true);

    FpdvHostParamExpr->SetDataObject(FHostComponent ? FHostComponent->GetParamList() : nullptr);
    FHostProvider->DataBind();
    zqgHostParamExpr->RefreshView();
    SetTabShown(tbsHostParamExpr, FHostComponent != nullptr);
    RefreshReadable();
    return FComponent != nullptr;
}

void TfrmModiExpr::HideParamTabs()
{
    SetTabShown(tbsParamExpr, false);
    pgcParams->setCurrentWidget(tbsSysParam);
}

void TfrmModiExpr::SetTabShown(QWidget* ATab, bool AShown) { pgcParams->setTabVisible(pgcParams->indexOf(ATab), AShown); }

void TfrmModiExpr::Confirm()
{
    FExpr = memExpr->toPlainText().trimmed();
    accept();
}

void TfrmModiExpr::InsertAtCaret(const QString& AText)
{
    const QString text = memExpr->toPlainText();
    const int caret = memExpr->textCursor().position();
    memExpr->setPlainText(text.left(caret) + AText + text.mid(caret));
    QTextCursor cursor = memExpr->textCursor();
    cursor.setPosition(caret + int(AText.size()));
    memExpr->setTextCursor(cursor);
}

void TfrmModiExpr::TypeOperator(QChar ASign)
{
    int key = 0;
    Qt::KeyboardModifiers modifiers = Qt::KeypadModifier;
    switch (ASign.unicode()) {
    case u'+': key = Qt::Key_Plus; break;
    case u'-': key = Qt::Key_Minus; break;
    case u'*': key = Qt::Key_Asterisk; break;
    case u'/': key = Qt::Key_Slash; break;
    case u'(': key = Qt::Key_ParenLeft; break;
    case u')': key = Qt::Key_ParenRight; break;
    case u'^': key = Qt::Key_AsciiCircum; break;
    default: return;
    }
    if (key == Qt::Key_ParenLeft || key == Qt::Key_ParenRight || key == Qt::Key_AsciiCircum) {
        memExpr->setFocus();
        modifiers = Qt::NoModifier;
    }
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(ASign));
    QCoreApplication::sendEvent(memExpr, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(ASign));
    QCoreApplication::sendEvent(memExpr, &release);
}

void TfrmModiExpr::ClearMemo()
{
    memExpr->clear();
    RefreshReadable();
}

void TfrmModiExpr::UndoBaseExpr()
{
    memExpr->setPlainText(FExpr);
    memExpr->moveCursor(QTextCursor::End);
}

void TfrmModiExpr::SelectOtherPart()
{
    std::unique_ptr<TfrmPartSelectBase> picker;
    if (FIsCompStore)
        picker = std::make_unique<TfrmCompStoreOtherPartSelect>(this);
    else if (dynamic_cast<TCaTemplateComponent*>(FComponent))
        picker = std::make_unique<TfrmTempCompPartSelect>(this);
    else
        picker = std::make_unique<TfrmOtherPartSelect>(this);
    if (!picker->InitData(FComponent))
        return;
    if (ShowNested(*picker) == QDialog::Accepted)
        InsertAtCaret(picker->SelectedValue());
}

int TfrmModiExpr::ShowNested(QDialog& ADialog) { return OnShowModal ? OnShowModal(ADialog) : ADialog.exec(); }

QString TfrmModiExpr::TranslateExpr(const QString& AExpr) const
{
    QString text = AExpr;
    auto replaceRefs = [&text](const TCaCompParamList* AParams, const QString& APrefix) {
        for (int i = 0; AParams && i < AParams->Count(); ++i)
            if (const TCaCompParam* param = AParams->GetParam(i); param && !param->GetCode().isEmpty())
                text.replace(QStringLiteral("[") + APrefix + param->GetCode() + QStringLiteral("]"), APrefix + param->GetCode(),
                             Qt::CaseInsensitive);
    };
    replaceRefs(FComponent ? FComponent->GetParamList() : nullptr, QString());
    if (dynamic_cast<TCaComponent*>(FComponent) && FHostComponent)
        replaceRefs(FHostComponent->GetParamList(), HostRefPrefix);
    for (int i = 0; FSysParamStbRecSet && i < FSysParamStbRecSet->Count(); ++i)
        if (const TCaStbRecord* rec = FSysParamStbRecSet->GetRec(i))
            text.replace(QStringLiteral("[") + StbValue(rec, SysExprField) + QStringLiteral("]"), StbValue(rec, SysNameField),
                         Qt::CaseInsensitive);
    text.remove(QLatin1Char('['));
    text.remove(QLatin1Char(']'));
    return ToFullWidthOperators(text);
}

void TfrmModiExpr::RefreshReadable() { memExprCh->setPlainText(TranslateExpr(memExpr->toPlainText())); }

void TfrmModiExpr::LoadSysParams()
{
    const QString path = SysDataPath() + QStringLiteral("SysData.stb");
    if (!QFileInfo::exists(path)) {
        MessageDlgOwned(QStringLiteral("找不到") + path + QStringLiteral("文件!"), mtError, MsgDlgButtons({mbOK}), this);
        return;
    }
    if (FStbFile->ReadFromXMLFile(path) != 0)
        return;
    FSysParamStbRecSet = FStbFile->TableByCaption(SysParamTableCaption);
    FpdvSysParamExpr->SetDataObject(FSysParamStbRecSet);
    FSysProvider->DataBind();
    zqgSysParam->RefreshView();
}

void TfrmModiExpr::OpenFormulaTable()
{
    FFormulaTable.reset();
    const QString path = SysDataPath() + FormulaDBFile;
    FFormulaDB = QFileInfo::exists(path) ? TUniDACFactory::GetInstance()->OpenDB(path) : nullptr;
    if (!FFormulaDB) {
        MessageDlgOwned(QStringLiteral("打开Formula.FDB出错"), mtInformation, MsgDlgButtons({mbOK}), this);
        return;
    }
    FilterFormulas(QString());
    if (!FFormulaTable)
        MessageDlgOwned(QStringLiteral("无法打开表达式数据库") + SysDataFolderName + FormulaDBFile, mtInformation,
                        MsgDlgButtons({mbOK}), this);
}

void TfrmModiExpr::FilterFormulas(const QString& AText)
{
    auto* db = dynamic_cast<TUniDACDB*>(FFormulaDB);
    if (!db)
        return;
    QSqlDatabase conn = db->GetUniDACConn();
    if (!conn.isOpen() && !conn.open())
        return;
    const QString all = QStringLiteral("SELECT * FROM \"Formula\"");
    const QString order = QStringLiteral(" ORDER BY \"FormulaID\"");
    std::unique_ptr<TDBDataSet> rows;
    if (AText.isEmpty()) {
        rows = RunQuery(conn, all + order);
    } else {
        // The pattern is bound, never written into the statement.
        const QString pattern = ContainsPattern(AText);
        rows = RunQuery(conn,
                        all + QStringLiteral(" WHERE \"Code\" LIKE CAST(? AS VARCHAR(8000)) ESCAPE '\\' OR \"FormulaName\" "
                                             "LIKE CAST(? AS VARCHAR(8000)) ESCAPE '\\'") + order,
                        {pattern, pattern});
    }
    if (!rows)
        return;
    FFormulaTable = std::move(rows);
    ShowFormulaRows();
}

void TfrmModiExpr::ShowFormulaRows()
{
    grdFormula->setRowCount(FFormulaTable->GetRecordCount());
    int r = 0;
    for (FFormulaTable->First(); !FFormulaTable->Eof(); FFormulaTable->Next(), ++r) {
        const char* fields[] = {"Code", "FormulaName", "FormulaStr"};
        for (int c = 0; c < 3; ++c)
            grdFormula->setItem(r, c, new QTableWidgetItem(FFormulaTable->FieldByName(QString::fromLatin1(fields[c])).toString()));
    }
    FFormulaTable->First();
    if (r > 0)
        grdFormula->setCurrentCell(0, 0);
}

int TfrmModiExpr::FormulaRowCount() const { return FFormulaTable ? FFormulaTable->GetRecordCount() : 0; }

void TfrmModiExpr::UseCurFormula()
{
    auto* db = dynamic_cast<TUniDACDB*>(FFormulaDB);
    if (!db || !FFormulaTable || FFormulaTable->IsEmpty())
        return;
    const int row = std::clamp(grdFormula->currentRow(), 0, FFormulaTable->GetRecordCount() - 1);
    FFormulaTable->First();
    for (int i = 0; i < row; ++i)
        FFormulaTable->Next();
    TfrmFormula dialog(this);
    dialog.InitFormula(*FFormulaTable, db->GetUniDACConn());
    if (ShowNested(dialog) != QDialog::Accepted)
        return;
    memExpr->moveCursor(QTextCursor::End);
    memExpr->insertPlainText(dialog.GetExpr());
    memExpr->moveCursor(QTextCursor::End);
}

bool TfrmModiExpr::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == memExpr && AEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(AEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnOK->click();
            return true;
        }
    }
    if ((AWatched == grdFormula || AWatched == grdFormula->viewport()) && AEvent->type() == QEvent::Wheel
        && focusWidget() == grdFormula) {
        const int delta = static_cast<QWheelEvent*>(AEvent)->angleDelta().y();
        const int row = grdFormula->currentRow() + (delta > 0 ? -1 : 1);
        if (delta != 0 && row >= 0 && row < grdFormula->rowCount())
            grdFormula->setCurrentCell(row, std::max(grdFormula->currentColumn(), 0));
        return true;
    }
    return QDialog::eventFilter(AWatched, AEvent);
}
