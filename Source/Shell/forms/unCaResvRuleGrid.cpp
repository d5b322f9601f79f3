/*
 * Sets up the rule grid on a display tree and steers what the user may edit in it. Rows travel
 * from FRuleRoot through FRuleDataView and zdpRule into zqgRule, and edits come back through the
 * provider, where ValidateValue can refuse them before they are stored. ShowRules fills the tree,
 * LeaveGridAndApply writes it back and DropRules empties it. The rows point into the rules, so the
 * rules must live until the tree is emptied or rebuilt.
 */
#include "Shell/forms/unCaResvRuleGrid.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "Shell/forms/unCaResvDispRule.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// The row class answers "COL" itself in GetProp, while "Value" and "Subtract" are the names of its
// properties, so these texts must match there.
const QString FieldCol = QStringLiteral("COL");
const QString FieldValue = QStringLiteral("Value");
const QString FieldSubtract = QStringLiteral("Subtract");
const QString AirSpec = QStringLiteral("通风空调");
const QString WireModelRow = QStringLiteral("需要计算的导线型号");
// Position of the "是否扣减" column in the order of the AddColumn calls: name 0, value 1, subtract 2.
// A column put in before it shifts this number.
constexpr int SubtractColumn = 2;

bool IsField(const QString& AField, const QString& AName) { return AField.compare(AName, Qt::CaseInsensitive) == 0; }

} // namespace

// An empty result means a freely typed value. The grid handlers and ValidateValue all ask here, so
// a new entry turns its row into a drop-down everywhere at once. The texts themselves are what
// gets stored as the value.
QStringList ResvRuleValueOptions(const QString& ADispName)
{
    static const QStringList sleeves{QStringLiteral("大于管道1个规格型号的管径"), QStringLiteral("大于管道2个规格型号的管径"),
                                     QStringLiteral("等于管道规格型号的管径")};
    static const QStringList rectDucts{QStringLiteral("按矩形风管宽高+100"), QStringLiteral("按矩形风管宽高+200"),
                                       QStringLiteral("按矩形风管宽高")};
    static const QStringList roundDucts{QStringLiteral("按圆形风管管径+100"), QStringLiteral("按圆形风管管径+200"),
                                        QStringLiteral("按圆形风管管径")};
    static const QStringList yesNo{QStringLiteral("是"), QStringLiteral("否")};
    if (ADispName == QStringLiteral("电管道穿墙套管规格型号设置") || ADispName == QStringLiteral("水管道穿墙套管规格型号设置"))
        return sleeves;
    if (ADispName == QStringLiteral("矩形风管穿墙套管规格型号设置"))
        return rectDucts;
    if (ADispName == QStringLiteral("圆形风管穿墙套管规格型号设置"))
        return roundDucts;
    if (ADispName == QStringLiteral("水平暗敷设管道是否计算超高") || ADispName == QStringLiteral("线缆是否计算超高"))
        return yesNo;
    return {};
}

TfrmResvRuleBase::TfrmResvRuleBase(QWidget* AParent, const QString& AObjectName)
    : TModalResultDialog(AParent), tabSpec(new QTabBar(this)), zqgRule(new TZephraGrid(this)),
      chkAllSubtract(new QCheckBox(QStringLiteral("全扣/全不扣"), this)), pnlButtons(new QWidget(this)),
      zdpRule(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpRule"), AObjectName)),
      FRuleRoot(std::make_unique<TCaResvRuleRoot>()), FRuleDataView(std::make_unique<TCompDataView>()),
      FSpec(QStringLiteral("电气"))
{
    setObjectName(AObjectName);
    tabSpec->setObjectName(QStringLiteral("tabSpec"));
    for (const QString& spec : TCaSpecResvLenRuleList::SpecCodes())
        tabSpec->addTab(spec);
    zqgRule->setObjectName(QStringLiteral("zqgRule"));
    chkAllSubtract->setObjectName(QStringLiteral("chkAllSubtract"));
    chkAllSubtract->setVisible(false);

    zdpRule->AddField(FieldCol, FieldCol, zdpString);
    zdpRule->AddField(FieldValue, FieldValue, zdpNone);
    zdpRule->AddField(FieldSubtract, FieldSubtract, zdpBoolean);
    zqgRule->SetOptions(zqgRule->Options() | goEditing | goColSizing);
    // The checks judge the whole entry, never a text half typed.
    zqgRule->SetTextReachesCellAtOnce(false);
    zqgRule->SetGridViewState(gvTreeGrid);
    zqgRule->SetRootObjectLayer(1);
    zqgRule->SetDrawExpandCellCol(0);
    zqgRule->AddColumn(FieldCol, QStringLiteral("名称"), 230)->SetCanEdit(false);
    TZephraColumn* value = zqgRule->AddColumn(FieldValue, QStringLiteral("预留长度(m)"), 250);
    value->SetUserIme(true);
    value->SetImeMode(zqimOpen);
    // Starts hidden; ShowSubtractFor reveals it together with the box.
    zqgRule->AddColumn(FieldSubtract, QStringLiteral("是否扣减"), 80, tgbsCheckBox)->SetVisible(false);

    // The filter is set before the view gets its data object, so that the root is already held
    // back when rows are bound.
    FRuleDataView->OnBeforeDataItemBind = [this](TObject* AItem, bool& ACanBind) { ACanBind = AcceptRow(AItem); };
    LinkGridToView(zqgRule, zdpRule.get(), FRuleDataView.get());
    FRuleDataView->SetDataObject(FRuleRoot.get());

    // Grid handlers receive grid rows and go through RowNode to convert them. The provider
    // handlers further down receive provider rows and look the object up directly.
    const auto nodeOf = [this](TZephraGrid*, int ARow) { return RowNode(ARow); };
    zqgRule->OnGetCellButtonStyle = [nodeOf](TZephraGrid* S, int, int ARow, const QString& F, TZephraButtonStyle& AStyle) {
        TCaResvRuleNode* node = nodeOf(S, ARow);
        if (!node)
            return;
        // The order of the tests matters for values: a row with children or a rule row loses its
        // button before the drop-down options are looked at.
        if (IsField(F, FieldSubtract) && !node->IsSubtractLeaf())
            AStyle = tgbsNone;
        else if (IsField(F, FieldValue) && (node->Count() > 0 || node->IsRuleRow()))
            AStyle = tgbsNone;
        else if (IsField(F, FieldValue) && !ResvRuleValueOptions(node->GetDispName()).isEmpty())
            AStyle = tgbsDropDown;
    };
    // Follows the same conditions as the button style, so a cell shown without a control cannot be
    // edited either.
    zqgRule->OnGetCellCanEdit = [nodeOf](TZephraGrid* S, int, int ARow, const QString& F, bool& ACanEdit) {
        TCaResvRuleNode* node = nodeOf(S, ARow);
        if (!node)
            return;
        if (IsField(F, FieldSubtract) && !node->IsSubtractLeaf())
            ACanEdit = false;
        else if (IsField(F, FieldValue) && (node->Count() > 0 || node->IsRuleRow()))
            ACanEdit = false;
    };
    // Rows with options cannot be typed into; together with the refused keys below, this leaves
    // the pick list as the way to change them.
    zqgRule->OnGetCellIsReadOnly = [nodeOf](TZephraGrid* S, int, int ARow, const QString& F, bool& AReadOnly) {
        TCaResvRuleNode* node = nodeOf(S, ARow);
        if (node && IsField(F, FieldValue) && !ResvRuleValueOptions(node->GetDispName()).isEmpty())
            AReadOnly = true;
    };
    zqgRule->OnGetCanEditAcceptKey = [nodeOf](TZephraGrid* S, int, int ARow, const QString& F, QChar, bool& AAccept) {
        TCaResvRuleNode* node = nodeOf(S, ARow);
        if (node && IsField(F, FieldValue) && !ResvRuleValueOptions(node->GetDispName()).isEmpty())
            AAccept = false;
    };
    zqgRule->OnPickListGetOption = [nodeOf](TZephraGrid* S, int, int ARow, const QString& F, QStringList& AList, quint32&) {
        TCaResvRuleNode* node = nodeOf(S, ARow);
        if (!node || !IsField(F, FieldValue))
            return;
        AList.clear();
        AList << ResvRuleValueOptions(node->GetDispName());
    };
    zqgRule->OnGetCellParams = ApplyGridColorRules;
    zdpRule->OnGetProviderText = [this](TObject*, int ARow, const QString& F, QString& AValue, int& ACode) {
        auto* node = dynamic_cast<TCaResvRuleNode*>(zdpRule->GetRowDataObj(ARow));
        // The property would yield a false for rows that have no subtract flag to show; an empty
        // text keeps that from appearing as a real value.
        if (node && IsField(F, FieldSubtract) && !node->IsSubtractLeaf()) {
            AValue.clear();
            ACode = 0;
        }
    };
    zdpRule->OnBeforeSetProviderEidtText = [this](TObject*, int ARow, const QString& F, QVariant& AValue, int& AResult) {
        if (F == FieldValue)
            ValidateValue(ARow, AValue, AResult);
    };
    // Gives the derived dialog its notice that something changed, whichever column was edited.
    zdpRule->OnAfterSetProviderEidtText = [this](TObject*, int, const QString&, QVariant&, int&) { RuleEdited(); };

    // Connected only after the tabs were added: the first tab added to a QTabBar becomes current
    // and emits currentChanged, and SpecChanged has no implementation to call while this base
    // constructor runs. The index is -1 when no tab is left.
    connect(tabSpec, &QTabBar::currentChanged, this, [this](int AIndex) {
        if (AIndex >= 0)
            SpecChanged(tabSpec->tabText(AIndex));
    });
    ConnectSubtractBox();

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkAllSubtract);
    bottom->addStretch(1);
    bottom->addWidget(pnlButtons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabSpec);
    layout->addWidget(zqgRule, 1);
    layout->addLayout(bottom);
}

TfrmResvRuleBase::~TfrmResvRuleBase()
{
    // The grid is a child widget and is deleted after the members, so it must let go of the
    // provider and view first. The view then goes before the tree it points to.
    UnlinkGridFromView(zqgRule, zdpRule.get(), FRuleDataView.get());
    FRuleDataView.reset();
    FRuleRoot.reset();
}

bool TfrmResvRuleBase::AcceptRow(TObject* AItem) const { return AItem != FRuleRoot.get(); }

TCaResvRuleNode* TfrmResvRuleBase::RowNode(int ARow) const
{
    const int row = zqgRule->RawToProviderRow(ARow);
    return row < 0 ? nullptr : dynamic_cast<TCaResvRuleNode*>(zdpRule->GetRowDataObj(row));
}

int TfrmResvRuleBase::GridRowOf(const QString& ADispName) const
{
    // Starts at 1 because row 0 is the title row.
    for (int row = 1; row < zqgRule->RowCount(); ++row)
        if (TCaResvRuleNode* node = RowNode(row); node && node->GetDispName() == ADispName)
            return row;
    return -1;
}

// Reports a refusal by setting AResult to -1 and may also replace AValue. An object that is not a
// rule row is left unjudged.
void TfrmResvRuleBase::ValidateValue(int ARow, QVariant& AValue, int& AResult)
{
    auto* node = dynamic_cast<TCaResvRuleNode*>(zdpRule->GetRowDataObj(ARow));
    if (!node)
        return;
    QString text = AValue.toString();
    // A row of options takes only one of them: its value is picked, never typed.
    const QStringList options = ResvRuleValueOptions(node->GetDispName());
    // Refused without a message, unlike the faults below. The comparison is exact, so even an
    // added space fails.
    if (!options.isEmpty() && !options.contains(text)) {
        AResult = -1;
        return;
    }
    if (text.contains(QLatin1Char('*'))) {
        MessageDlg(QStringLiteral("预留长度不能输入特殊符号*号!"), mtError, MsgDlgButtons({mbOK}));
        AResult = -1;
    }
    // The separator rules below concern only the list of wire models; other rows keep their text
    // untrimmed.
    if (node->GetDispName() != WireModelRow)
        return;
    text = text.trimmed();
    // The trimmed text replaces the entry, so " A,B " goes on as "A,B".
    AValue = text;
    QString fault;
    // The first fault found is the one shown. "A,,B" is caught as a double separator, ",A" as a
    // leading one and "A," as a trailing one; ",,A" counts as double because that test comes
    // first.
    if (text.isEmpty())
        fault = QStringLiteral("需要计算的导线型号不能为空！");
    else if (text.contains(QStringLiteral("，")))
        fault = QStringLiteral("需要计算的导线型号不能含有\"，\"！");
    else if (text.contains(QStringLiteral(",,")))
        fault = QStringLiteral("需要计算的导线型号不能连续输入两个分隔符\",\"！");
    else if (text.startsWith(QLatin1Char(',')))
        fault = QStringLiteral("需要计算的导线型号不能以分隔符\",\"开头！");
    else if (text.endsWith(QLatin1Char(',')))
        fault = QStringLiteral("需要计算的导线型号不能以分隔符\",\"结尾！");
    if (fault.isEmpty())
        return;
    MessageDlg(fault, mtInformation, MsgDlgButtons({mbOK}));
    AResult = -1;
}

void TfrmResvRuleBase::ShowRules(TCaResvLenRuleList* AList)
{
    FRuleRoot->InitData(AList);
    FRuleDataView->SetDataObject(FRuleRoot.get());
    zdpRule->DataBind();
    zqgRule->RefreshView();
}

void TfrmResvRuleBase::DropRules()
{
    // Edit mode ends while the rows still exist, so no open editor is left on a row that is being
    // removed.
    zqgRule->SetEditorMode(false);
    FRuleRoot->Clear();
    zdpRule->DataBind();
    zqgRule->RefreshView();
}

void TfrmResvRuleBase::LeaveGridAndApply()
{
    // Must come before ApplyData, which reads the rows and not the editor, and typed text does not
    // reach the cell at once.
    zqgRule->SetEditorMode(false);
    FRuleRoot->ApplyData();
}

void TfrmResvRuleBase::ShowSubtractFor(const QString& ASpec)
{
    const bool air = ASpec == AirSpec;
    chkAllSubtract->setVisible(air);
    if (TZephraColumn* column = zqgRule->GetColumn(SubtractColumn))
        column->SetVisible(air);
    zqgRule->RefreshView();
}

void TfrmResvRuleBase::ConnectSubtractBox()
{
    // The handle is kept so that SyncSubtractCheck can cut exactly this connection. Connecting
    // again without cutting it would run the click twice.
    FSubtractClick = connect(chkAllSubtract, &QCheckBox::toggled, this, [this](bool AChecked) { SetAllSubtract(AChecked); });
}

void TfrmResvRuleBase::SetAllSubtract(bool AValue)
{
    FRuleRoot->SetAllSubtract(AValue);
    zqgRule->RefreshView();
}

void TfrmResvRuleBase::SyncSubtractCheck()
{
    // Without this, changing the box from code would run SetAllSubtract. With one leaf subtracting
    // and one not, a checked box would turn unchecked and clear the first leaf as well.
    disconnect(FSubtractClick);
    // Reconnects in its destructor, after setChecked has run and also if an exception leaves the
    // method, so the box cannot stay disconnected.
    struct TReattach {
        TfrmResvRuleBase* Form;
        ~TReattach() { Form->ConnectSubtractBox(); }
    } reattach{this};
    chkAllSubtract->setChecked(FRuleRoot->AllLeavesSubtracted());
}
