/*
 * Sets the reserved length of many components at once by editing rows that stand for them.
 * InitData splits the kind text, fills one row tree per part from the page's selected shapes and
 * shows a tree in the single grid that both tabs share. Apply and cell edits change the rows, a
 * cell edit borrowing the component's parameter to test its expression; btnOkClick finally writes
 * the changed expressions into the parameters. FWirePipeType ties this together: it picks the
 * current tree, the eligibility rule and the rule items, so it has to be set before FillRoot or
 * LoadItems runs.
 */
#include "Shell/forms/fmResvLenSet.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/expressions/unCaManualResvRule.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "Shell/forms/fmSysComputeRuleList.h"
#include "Shell/forms/unCaResvLenSetView.h"
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int WireTab = 0;
constexpr int PipeTab = 1;
// These texts are tab captions and mode keys at once: TabChanged copies the caption into
// FWirePipeType, which IsEligible and CurrentRoot compare with them. A caption that differed from
// its key would make no component eligible.
const QString WireType = QStringLiteral("导线");
const QString PipeType = QStringLiteral("导管");
const QString ParamResvLen = QStringLiteral("预留长度");
const QString ErrorResult = QStringLiteral("错误");

bool IsField(const QString& AField, const char* AName) { return AField.compare(QLatin1String(AName), Qt::CaseInsensitive) == 0; }

// Checks characters, not the number as a whole: "1.2.3" passes here and is stopped by
// TryStrToFloat in btnOkClick. Empty text passes too, which lets the events of an input method
// through while it has nothing to commit.
bool AcceptsValueText(const QString& AText)
{
    for (QChar c : AText)
        if (!c.isDigit() && c != QLatin1Char('.'))
            return false;
    return true;
}

// Every row below the root, depth first.
void ForEachRow(TResvLenItem* ARoot, const std::function<void(TResvLenItem*)>& AStep)
{
    for (int i = 0; i < ARoot->Count(); ++i)
        if (TResvLenItem* row = ARoot->Row(i)) {
            AStep(row);
            ForEachRow(row, AStep);
        }
}

// Asks the parameter's root for the precision of the value; -2 is the answer when the root has no
// IPrecisionCtrl. ApplyTo hands the result to RoundFloat.
int ParamValuePrecision(TCaCompParam* AParam)
{
    if (auto* ctrl = dynamic_cast<IPrecisionCtrl*>(AParam->GetRoot()))
        return ctrl->GetPrecision(AParam, TCaCompParam::ParamValuePropName());
    return -2;
}

} // namespace

TfrmResvLenSet::TfrmResvLenSet(QWidget* AParent)
    : TModalResultDialog(AParent), zqgResvLen(new TZephraGrid(this)), cmbItems(new QComboBox(this)),
      rbCover(new QRadioButton(QStringLiteral("覆盖预留长度"), this)),
      rbAppend(new QRadioButton(QStringLiteral("追加预留长度"), this)), edtValue(new QLineEdit(this)),
      btnApply(new QPushButton(QStringLiteral("应用"), this)), FTabs(new QTabWidget(this)),
      FButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)),
      FRootWireItem(std::make_unique<TResvLenItem>()), FRootPipeItem(std::make_unique<TResvLenItem>()),
      zdpResvLen(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpResvLen"), QStringLiteral("frmResvLenSet"))),
      FBaseItemCompDataView(std::make_unique<TCompDataView>())
{
    setObjectName(QStringLiteral("frmResvLenSet"));
    setWindowTitle(QStringLiteral("预留长度设置"));
    resize(900, 560);
    // The pages must be added in the order of WireTab (0) and PipeTab (1), which serve as tab
    // indexes later. Each page holds only an empty layout, because the one grid is moved into the
    // page being shown.
    for (const QString& type : {WireType, PipeType}) {
        auto* page = new QWidget;
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        FTabs->addTab(page, type);
    }
    FTabs->widget(WireTab)->layout()->addWidget(zqgResvLen);
    zqgResvLen->setObjectName(QStringLiteral("zqgResvLen"));
    cmbItems->setObjectName(QStringLiteral("cmbItems"));
    edtValue->setObjectName(QStringLiteral("edtValue"));
    btnApply->setObjectName(QStringLiteral("btnApply"));
    // Push buttons in a QDialog are auto-default, so without this Enter could trigger Apply when
    // the button has the focus or is the default.
    btnApply->setAutoDefault(false);
    rbAppend->setChecked(true);
    FButtons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    FButtons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));

    auto* itemGroup = new QGroupBox(QStringLiteral("选择预留长度项目"), this);
    auto* itemRow = new QHBoxLayout(itemGroup);
    itemRow->addWidget(new QLabel(QStringLiteral("预留长度项目："), itemGroup));
    itemRow->addWidget(cmbItems, 1);
    auto* modeGroup = new QGroupBox(QStringLiteral("预留长度设置方式"), this);
    auto* modeRow = new QHBoxLayout(modeGroup);
    modeRow->addWidget(rbCover);
    modeRow->addWidget(rbAppend);
    modeRow->addWidget(edtValue);
    modeRow->addWidget(btnApply);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FTabs, 1);
    auto* groups = new QHBoxLayout;
    groups->addWidget(itemGroup, 1);
    groups->addWidget(modeGroup, 1);
    layout->addLayout(groups);
    layout->addWidget(FButtons);

    zdpResvLen->AddField(QStringLiteral("SNO"), QStringLiteral("SNo"), zdpNone);
    zdpResvLen->AddField(QStringLiteral("Name"), QStringLiteral("Name"), zdpString);
    zdpResvLen->AddField(QStringLiteral("ResvLenDisp"), QStringLiteral("ResvLenDisp"), zdpString);
    zdpResvLen->AddField(QStringLiteral("ResvLen"), QStringLiteral("ResvLen"), zdpString);
    zdpResvLen->AddField(QStringLiteral("Curvature"), QStringLiteral("Curvature"), zdpString);
    zdpResvLen->AddField(QStringLiteral("Check"), QStringLiteral("Check"), zdpBoolean);
    zqgResvLen->SetFixedCols(1);
    zqgResvLen->SetOptions(zqgResvLen->Options() | goEditing | goColSizing | goRangeSelect);
    zqgResvLen->SetGridViewState(gvTreeGrid);
    zqgResvLen->SetRootObjectLayer(1);
    zqgResvLen->SetDrawExpandCellCol(1);
    zqgResvLen->AddColumn(QStringLiteral("SNO"), QStringLiteral("序号"), 60)->SetCanEdit(false);
    zqgResvLen->AddColumn(QStringLiteral("Name"), QStringLiteral("名称"), 171)->SetCanEdit(false);
    zqgResvLen->AddColumn(QStringLiteral("ResvLenDisp"), QStringLiteral("总预留长度(m)"), 100)->SetCanEdit(false);
    zqgResvLen->AddColumn(QStringLiteral("ResvLen"), QStringLiteral("预留长度详情"), 365);
    zqgResvLen->AddColumn(QStringLiteral("Curvature"), QStringLiteral("附加系数(%)"), 100)->SetVisible(false);
    zqgResvLen->AddColumn(QStringLiteral("Check"), QStringLiteral("设置"), 50, tgbsCheckBox);
    // Items without an owner are kept from being bound as grid rows.
    FBaseItemCompDataView->OnBeforeDataItemBind = [](TObject* AItem, bool& ACanBind) {
        auto* item = dynamic_cast<TResvLenItem*>(AItem);
        ACanBind = item && item->GetOwner();
    };
    LinkGridToView(zqgResvLen, zdpResvLen.get(), FBaseItemCompDataView.get());

    // Reads FWirePipeType at each call rather than capturing its value, so the same grid callbacks
    // follow the tab. Rows without an item, such as the title row, count as not eligible.
    const auto eligible = [this](int ARow) {
        TResvLenItem* item = RowItem(ARow);
        return item && IsEligible(item->RelateComp(), FWirePipeType);
    };
    zqgResvLen->OnGetCellCanEdit = [eligible](TZephraGrid*, int, int ARow, const QString& F, bool& ACanEdit) {
        if (IsField(F, "Name") || IsField(F, "ResvLenDisp"))
            ACanEdit = false;
        else if ((IsField(F, "ResvLen") || IsField(F, "Curvature") || IsField(F, "Check")) && !eligible(ARow))
            ACanEdit = false;
    };
    // A row that can't be set shows no check box at all, in line with the edit lock above.
    zqgResvLen->OnGetCellButtonStyle = [eligible](TZephraGrid*, int, int ARow, const QString& F, TZephraButtonStyle& AStyle) {
        if (IsField(F, "Check") && !eligible(ARow))
            AStyle = tgbsNone;
    };
    // The general colour rules go first, since the colours for locked cells must win over them.
    // The test for ARow > 0 keeps the title row out, which would otherwise count as not eligible
    // and be painted as locked.
    zqgResvLen->OnGetCellParams = [eligible](TZephraGrid* S, int ACol, int ARow, const QString& F, QFont& AFont,
                                             QColor& AFontColor, QColor& ABackground) {
        ApplyGridColorRules(S, ACol, ARow, F, AFont, AFontColor, ABackground);
        if (ARow > 0 && (IsField(F, "ResvLen") || IsField(F, "Curvature") || IsField(F, "Check")) && !eligible(ARow)) {
            ABackground = QApplication::palette().color(QPalette::ToolTipBase);
            AFontColor = QApplication::palette().color(QPalette::WindowText);
        }
    };
    // An unchecked row shows an empty cell instead of a text for false. Provider callbacks receive
    // a provider row and ask the provider directly, while grid callbacks receive a grid row and
    // have to go through RowItem.
    zdpResvLen->OnGetProviderText = [this](TObject*, int ARow, const QString& F, QString& AValue, int& ACode) {
        auto* item = dynamic_cast<TResvLenItem*>(zdpResvLen->GetRowDataObj(ARow));
        if (item && IsField(F, "Check") && !item->GetCheck()) {
            AValue.clear();
            ACode = 0;
        }
    };
    // An edit of the expression runs in two steps: ValidateResvLen tries the text out before it is
    // stored, then AfterResvLenEdit computes the row's total and restores the parameter.
    zdpResvLen->OnBeforeSetProviderEidtText = [this](TObject*, int ARow, const QString& F, QVariant& AValue, int& AResult) {
        if (IsField(F, "ResvLen"))
            ValidateResvLen(ARow, AValue, AResult);
    };
    zdpResvLen->OnAfterSetProviderEidtText = [this](TObject*, int ARow, const QString& F, QVariant&, int&) {
        if (IsField(F, "ResvLen"))
            AfterResvLenEdit(ARow);
    };
    // Selecting a name cell locates the row's component in the drawing. Nothing happens when the
    // form given to InitData is no IImageForm or the row has no TCaComponent.
    zqgResvLen->OnAfterSelectCell = [this](TZephraGrid* S, int, int, int ANewCol, int ANewRow) {
        TZephraColumn* column = S->GetColumn(ANewCol);
        TResvLenItem* item = RowItem(ANewRow);
        auto* view = dynamic_cast<IImageForm*>(FImageForm);
        auto* comp = item ? dynamic_cast<TCaComponent*>(item->RelateComp()) : nullptr;
        if (column && column->FieldName() == QLatin1String("Name") && view && comp)
            view->LocateShapeBy(comp, true, true);
    };

    connect(FTabs, &QTabWidget::currentChanged, this, [this](int AIndex) { TabChanged(AIndex); });
    // activated fires only on a choice by the user, so LoadItems has to fill the value box itself.
    // The combo index is also the index in FRuleItemList, hence both must keep the same order.
    connect(cmbItems, qOverload<int>(&QComboBox::activated), this, [this](int AIndex) {
        if (AIndex >= 0 && AIndex < FRuleItemList.size())
            edtValue->setText(FRuleItemList[AIndex].section(QLatin1Char('='), 1));
        btnApply->setEnabled(true);
    });
    connect(cmbItems, &QComboBox::currentTextChanged, this, [this](const QString& AText) { cmbItems->setToolTip(AText); });
    connect(edtValue, &QLineEdit::textChanged, this, [this] { btnApply->setEnabled(true); });
    connect(rbCover, &QRadioButton::clicked, this, [this] { btnApply->setEnabled(true); });
    connect(rbAppend, &QRadioButton::clicked, this, [this] { btnApply->setEnabled(true); });
    connect(btnApply, &QPushButton::clicked, this, &TfrmResvLenSet::btnApplyClick);
    connect(FButtons, &QDialogButtonBox::accepted, this, &TfrmResvLenSet::btnOkClick);
    connect(FButtons, &QDialogButtonBox::rejected, this, [this] { done(mrCancel); });
    edtValue->installEventFilter(this);
    cmbItems->installEventFilter(this);
}

TfrmResvLenSet::~TfrmResvLenSet()
{
    // The grid is a child widget and is deleted by the base class destructor, after the provider
    // and view members are gone. It has to be unlinked first, and the view is dropped while the
    // row trees it shows still exist.
    UnlinkGridFromView(zqgResvLen, zdpResvLen.get(), FBaseItemCompDataView.get());
    FBaseItemCompDataView.reset();
}

bool TfrmResvLenSet::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == edtValue && AEvent->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(AEvent);
        // Characters below 32, such as Backspace (8) and Enter (13), pass so that editing keys
        // work. Keys without text, such as the arrows, pass as well; a typed letter or minus sign
        // is swallowed.
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).unicode() >= 32 && !AcceptsValueText(text))
            return true;
    } else if (AWatched == edtValue && AEvent->type() == QEvent::InputMethod) {
        if (!AcceptsValueText(static_cast<QInputMethodEvent*>(AEvent)->commitString()))
            return true;
    } else if (AWatched == cmbItems && AEvent->type() == QEvent::MouseButtonPress) {
        // The list opens wide enough for its longest item.
        int widest = 0;
        for (int i = 0; i < cmbItems->count(); ++i)
            widest = std::max(widest, cmbItems->fontMetrics().horizontalAdvance(cmbItems->itemText(i)));
        cmbItems->view()->setMinimumWidth(std::max(cmbItems->width(), widest + 30));
    }
    return TModalResultDialog::eventFilter(AWatched, AEvent);
}

// A component without a parameter list is never eligible. For wires it needs "预留长度" plus one of
// five model or specification parameters, or "预留长度" plus the subclass "滑触线"; for conduits "预留长度"
// plus one of two material parameters. A wire with "预留长度" and "电缆型号" therefore passes on the wire
// tab and fails on the conduit tab unless it also has a material parameter.
bool TfrmResvLenSet::IsEligible(const TObject* AComp, const QString& AWirePipeType)
{
    auto* comp = dynamic_cast<const TCaBaseComponent*>(AComp);
    TCaCompParamList* params = comp ? comp->GetParamList() : nullptr;
    if (!params)
        return false;
    const auto has = [params](const char* ACode) { return params->GetItemByCode(QString::fromUtf8(ACode)) != nullptr; };
    if (AWirePipeType == WireType) {
        auto* prj = dynamic_cast<const TCaBasePrjComp*>(comp);
        return has("预留长度") && (has("导线型号") || has("配线型号") || has("电缆型号") || has("母线规格") || has("母线型号") ||
                                   (prj && prj->GetCompSubClass() == QStringLiteral("滑触线")));
    }
    if (AWirePipeType == PipeType)
        return has("预留长度") && (has("导管材质") || has("配管材质"));
    return false;
}

TResvLenItem* TfrmResvLenSet::RowItem(int ARow) const
{
    // The provider is asked only for rows that map to one; a negative result stands for a grid row
    // without data.
    const int row = zqgResvLen->RawToProviderRow(ARow);
    return row < 0 ? nullptr : dynamic_cast<TResvLenItem*>(zdpResvLen->GetRowDataObj(row));
}

void TfrmResvLenSet::InitData(QObject* AImageForm, const QString& AKind, const QString& ALocation, TObject* ABluePrint)
{
    FImageForm = AImageForm;
    FBluePrint = ABluePrint;
    // The first slash splits the kind: "A/B" gives wire "A" and conduit "B", while "A" alone gives
    // a wire kind and hides the conduit tab.
    const qsizetype slash = AKind.indexOf(QLatin1Char('/'));
    FLeftHite = slash < 0 ? AKind : AKind.left(slash);
    FRightHite = slash < 0 ? QString() : AKind.mid(slash + 1);
    // Changing tabs below would otherwise run TabChanged, which reads rules and shows trees before
    // the location and the rows are in place.
    const QSignalBlocker block(FTabs);
    // The conduit tab first, so that with both parts the dialog opens on the wire tab.
    FTabs->setTabVisible(PipeTab, !FRightHite.isEmpty());
    if (!FRightHite.isEmpty()) {
        FTabs->setCurrentIndex(PipeTab);
        FWirePipeType = PipeType;
        FillRoot(FRootPipeItem.get());
    }
    FTabs->setTabVisible(WireTab, !FLeftHite.isEmpty());
    if (!FLeftHite.isEmpty()) {
        FTabs->setCurrentIndex(WireTab);
        FWirePipeType = WireType;
        FillRoot(FRootWireItem.get());
    }
    // With signals blocked, TabChanged doesn't move the grid, so it is placed here in the page
    // that ended up current. FLocation must be set before LoadItems, which looks the rules up by
    // it.
    FTabs->currentWidget()->layout()->addWidget(zqgResvLen);
    FLocation = ALocation;
    LoadItems();
}

// Builds the tree anew from the current selection. Shapes that are no TCaDigitizerShape or have no
// TCaBaseComponent as owner are passed over, and without a blueprint the tree stays empty. The
// checks come last because ComputeChecks visits only the rows already present.
void TfrmResvLenSet::FillRoot(TResvLenItem* ARoot)
{
    ARoot->Clear();
    if (auto* page = dynamic_cast<TCaBluePrint*>(FBluePrint))
        for (TCaBaseShape* shape : page->CurSelectedShapeList())
            if (auto* drawn = dynamic_cast<TCaDigitizerShape*>(shape))
                if (auto* comp = dynamic_cast<TCaBaseComponent*>(drawn->GetOwnerComponent()))
                    ARoot->AddRow(comp);
    ARoot->Expand(false);
    ComputeChecks(ARoot, FWirePipeType);
    ShowRoot(ARoot);
}

// The view needs its new root before the provider binds, and the grid is refreshed once the rows
// are bound.
void TfrmResvLenSet::ShowRoot(TResvLenItem* ARoot)
{
    FBaseItemCompDataView->SetDataObject(ARoot);
    zdpResvLen->DataBind();
    zqgResvLen->RefreshView();
}

// Overwrites whatever the user ticked: each row, at any depth, ends up checked exactly when it is
// eligible for the given type.
void TfrmResvLenSet::ComputeChecks(TResvLenItem* ARoot, const QString& AWirePipeType)
{
    ForEachRow(ARoot, [&AWirePipeType](TResvLenItem* ARow) { ARow->SetCheck(IsEligible(ARow->RelateComp(), AWirePipeType)); });
}

TResvLenItem* TfrmResvLenSet::CurrentRoot() const
{
    return FWirePipeType == WireType ? FRootWireItem.get() : FRootPipeItem.get();
}

QString TfrmResvLenSet::SelectedItemName() const { return cmbItems->currentText(); }

void TfrmResvLenSet::LoadItems()
{
    cmbItems->clear();
    const QString file = ResvRuleFolder() + ManualRuleFile;
    TCaManualRuleFile rules;
    QString error;
    TCaManualRuleItems items;
    // The lookup goes by location, the fixed rule name, the tab's type and the kind for that tab.
    // FRuleItemList is replaced only when it succeeds; otherwise the list from the previous load
    // fills the combo again, or nothing at the first load.
    if (QFileInfo::exists(file) && rules.LoadFromFile(file, error) &&
        rules.FindItems(FLocation, QStringLiteral("默认计算规则"), FWirePipeType,
                        FWirePipeType == WireType ? FLeftHite : FRightHite, items)) {
        FRuleItemList.clear();
        for (const auto& [name, value] : items)
            FRuleItemList << name + QLatin1Char('=') + value;
    }
    // Each entry is "name=value", cut at the first "=": "A=1.5" gives the item "A" and the value
    // "1.5". A value may contain further "=" signs, a name may not.
    for (const QString& pair : FRuleItemList)
        cmbItems->addItem(pair.section(QLatin1Char('='), 0, 0));
    if (cmbItems->count() > 0) {
        cmbItems->setCurrentIndex(0);
        edtValue->setText(FRuleItemList.first().section(QLatin1Char('='), 1));
    }
    if (TZephraColumn* column = zqgResvLen->GetColumn(4))
        column->SetVisible(false);
    rbCover->setText(QStringLiteral("覆盖预留长度"));
    rbAppend->setText(QStringLiteral("追加预留长度"));
}

void TfrmResvLenSet::TabChanged(int AIndex)
{
    // QTabWidget reports -1 when no tab is current.
    if (AIndex < 0)
        return;
    FWirePipeType = FTabs->tabText(AIndex);
    // Adding the grid to this page's layout also moves it out of the other page, as a widget has
    // one parent only.
    FTabs->widget(AIndex)->layout()->addWidget(zqgResvLen);
    ShowRoot(CurrentRoot());
    LoadItems();
}

// Writes one item into a row's expression as a number followed by the item name in braces, such as
// "2{B}". The row must have a reserved length parameter, which btnApplyClick checks before
// calling.
void TfrmResvLenSet::ApplyTo(TResvLenItem* ARow, double AMetres)
{
    TCaCompParam* param = ARow->ResvLenParam();
    // The box holds metres, the expression the parameter's own units: with a conversion rate of
    // 1000, 0.5 becomes 500 before rounding.
    const double v = RoundFloat(AMetres * UnitConvertRate(QStringLiteral("m"), param->GetUnits()),
                                qint8(ParamValuePrecision(param)));
    const QString tag = QLatin1Char('{') + SelectedItemName() + QLatin1Char('}');
    const QString term = FloatToStr(v) + tag;
    const QString old = ARow->GetResvLen();
    // Covering drops all earlier terms, whatever their item. An empty or "0" expression is
    // replaced in append mode too, so no leading "0+" builds up.
    if (rbCover->isChecked() || old.isEmpty() || old == QStringLiteral("0")) {
        ARow->SetResvLen(term);
        ARow->SetResvLenDisp(FloatToStr(v));
        return;
    }
    ARow->SetResvLenDisp(FloatToStr(StrToFloatDef(ARow->GetResvLenDisp(), 0) + v));
    // Without a term for this item a new one goes to the end: "1{A}" plus 2 for B becomes
    // "1{A}+2{B}".
    const qsizetype at = old.indexOf(tag);
    if (at < 0) {
        ARow->SetResvLen(old + QLatin1Char('+') + term);
        return;
    }
    // The item is there already, so the number joins its term and the name stays single. For
    // "1{A}+2{B}" and 3 more for B, the tag is at 6, the plus before it at 4 and the old number
    // "2" at 5, which gives "1{A}+3+2{B}". The displayed total has risen from 3 to 6 above.
    const qsizetype plus = old.lastIndexOf(QLatin1Char('+'), at - 1);
    const qsizetype start = plus < 0 ? 0 : plus + 1;
    const QString number = old.mid(start, at - start);
    ARow->SetResvLen(old.left(start) + FloatToStr(v) + QLatin1Char('+') + number + old.mid(at));
}

void TfrmResvLenSet::btnApplyClick()
{
    // Text that is no number counts as 0 here; only btnOkClick reports it.
    const double metres = StrToFloatDef(edtValue->text(), 0);
    // Goes through the whole tree of the current tab, not just selected rows, and changes those
    // that are checked and have the parameter. The other tab's tree is left alone.
    ForEachRow(CurrentRoot(), [this, metres](TResvLenItem* ARow) {
        if (ARow->ResvLenParam() && ARow->GetCheck())
            ApplyTo(ARow, metres);
    });
    zdpResvLen->DataBind();
    zqgResvLen->RefreshView();
    // Guards against appending the same value twice by a second click. A new item, value or mode,
    // or an edited expression, enables the button again.
    btnApply->setEnabled(false);
}

// Uses the component's own parameter as a calculator: the typed expression is set, computed and
// judged by its result text. If it is good, the trial expression stays in the parameter until
// AfterResvLenEdit takes it out again.
void TfrmResvLenSet::ValidateResvLen(int ARow, QVariant& AValue, int& AResult)
{
    auto* item = dynamic_cast<TResvLenItem*>(zdpResvLen->GetRowDataObj(ARow));
    TCaCompParam* param = item ? item->ResvLenParam() : nullptr;
    if (!param)
        return;
    param->SetParamExpr(AValue.toString());
    param->Calc();
    if (param->GetParamResult() != ErrorResult)
        return;
    MessageDlg(QStringLiteral("存在错误的公式！"), mtInformation, MsgDlgButtons({mbOK}));
    // A failed expression is taken out at once and the parameter recomputed, so the component is
    // as before; -1 reports the refusal to the provider.
    param->SetParamExpr(item->OriResvLenExpr());
    param->Calc();
    AResult = -1;
}

void TfrmResvLenSet::AfterResvLenEdit(int ARow)
{
    btnApply->setEnabled(true);
    auto* item = dynamic_cast<TResvLenItem*>(zdpResvLen->GetRowDataObj(ARow));
    TCaCompParam* param = item ? item->ResvLenParam() : nullptr;
    if (!param)
        return;
    // Computes the row's stored expression to get the total for display.
    param->SetParamExpr(item->GetResvLen());
    param->Calc();
    item->SetResvLenDisp(param->GetParamResult());
    // The component must keep its original expression until OK, otherwise Cancel would leave the
    // edit behind.
    param->SetParamExpr(item->OriResvLenExpr());
    param->Calc();
    zqgResvLen->RefreshView();
}

// The value box must hold a number even though the rows are written from their own expressions; a
// value that was typed but not applied does not reach the components.
void TfrmResvLenSet::btnOkClick()
{
    const QString text = edtValue->text();
    double value = 0;
    if (text.trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("输入值不能为空"), mtInformation, MsgDlgButtons({mbOK}));
        edtValue->setFocus();
        return;
    }
    if (!TryStrToFloat(text, value)) {
        MessageDlg(QStringLiteral("输入值必须为数值"), mtInformation, MsgDlgButtons({mbOK}));
        edtValue->setFocus();
        return;
    }
    for (const auto& [root, type] : {std::pair{FRootWireItem.get(), WireType}, std::pair{FRootPipeItem.get(), PipeType}}) {
        // Eligibility is set afresh for both trees, so unticking a row keeps it out of Apply but
        // does not hold back an expression already changed. A hidden tab's tree takes part as
        // well.
        ComputeChecks(root, type);
        // A wire in a conduit is a row of both tabs: the tab where it was left as it was
        // must not write its old expression over the other tab's.
        ForEachRow(root, [](TResvLenItem* ARow) {
            if (ARow->ResvLenParam() && ARow->GetCheck() && ARow->GetResvLen() != ARow->OriResvLenExpr())
                ARow->ResvLenParam()->SetParamExpr(ARow->GetResvLen());
        });
    }
    done(mrOk);
}
