/*
 * Changes layout parameters of many selected components together and writes them to the project
 * only on "确定". InitData, which must run first, turns shapes into components and builds the tree;
 * picking a node makes RefreshSameParams list the parameters its components share, by direction.
 * An edit is checked and recorded per component by BeforeSetSameParam in FModifyTable, then per
 * tree node by AfterSetSameParam in FTreeNodeModifyTable. Both tables lie over the project's
 * values as pending changes. ApplyChanges writes the component table and puts the project back if
 * a write fails.
 */
#include "Forms/checks/unFrmBatchModifyParam.h"
#include "Forms/checks/unCaBatchModifyTable.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaComponentMemenTo.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/expressions/unCaColorList.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unCaUnitExchanger.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "Forms/component_forms/unSysOptionCodes.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>
#include <set>

namespace {

const QString FieldExpr = QStringLiteral("Expr");
const QString FieldName = QStringLiteral("Name");
const QString Yes = QStringLiteral("是");
const QString No = QStringLiteral("否");
// Shown when the components of a node disagree on a value. Once a comparison has reached it, later
// components no longer change it.
const QString Differ = QStringLiteral("?");
const QString CodeHasTrap = QStringLiteral("是否带存水弯");
const QString CodeTrapLength = QStringLiteral("存水弯长度");
const QString CodeVertChannel = QStringLiteral("是否竖直通道");
const QString OverHeightRuleVersion = QStringLiteral("V2.7.0版本及以后");

TCaComponent* CompAt(const TObjectList* AList, int AIndex) { return dynamic_cast<TCaComponent*>(AList->Items(AIndex)); }

// Parameters that are picked, never typed, whatever their edit type says: CellButtonStyle,
// CellIsReadOnly and PickListOption all ask here. A code added to this list offers "是" and "否"
// unless PickListOption handles it earlier.
bool IsChoiceCode(const QString& ACode)
{
    for (const QString& code : {ParamCodeCalcSupport, ParamCodeCalcClamp, CodeVertChannel, ParamCodeOverHeight, CodeHasTrap,
                                ParamCodeWiringForm, ParamCodeInstallPos})
        if (ACode == code)
            return true;
    return false;
}

// The text before the first "(": a pick from the list carries its description.
QString CutDescription(const QString& AText)
{
    // Text without a bracket passes whole and "AB(text)" becomes "AB". Only the ASCII bracket
    // counts; a full-width one stays in the text.
    const qsizetype open = AText.indexOf(QLatin1Char('('));
    return open < 0 ? AText : AText.left(open);
}

QWidget* CaptionedGrid(const QString& ACaption, TZephraGrid* AGrid, QWidget* AParent)
{
    auto* pane = new QWidget(AParent);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* caption = new QLabel(ACaption, pane);
    caption->setFrameShape(QFrame::StyledPanel);
    caption->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(caption);
    layout->addWidget(AGrid, 1);
    return pane;
}

} // namespace

TfrmBatchModifyParam::TfrmBatchModifyParam(QWidget* AParent)
    : QDialog(AParent), FSelectedCompList(std::make_unique<TObjectList>(false)),
      FTreeView(std::make_unique<TCaComponentTreeView>()), FCompDataView(std::make_unique<TCompDataView>()),
      zdpCompTree(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpCompTree"), QStringLiteral("frmBatchModifyParam"))),
      FHorFetchCompList(std::make_unique<TObjectList>(false)), FVerFetchCompList(std::make_unique<TObjectList>(false)),
      FHorSameList(std::make_unique<TCaSameParamViewItemList>()), FVerSameList(std::make_unique<TCaSameParamViewItemList>()),
      FHorDataView(std::make_unique<TPlainDataView>()), FVerDataView(std::make_unique<TPlainDataView>()),
      zdpHorSameParam(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpHorSameParam"), QStringLiteral("frmBatchModifyParam"))),
      zdpVerSameParam(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpVerSameParam"), QStringLiteral("frmBatchModifyParam"))),
      FModifyTable(std::make_unique<TCaBatchModifyTable>()), FTreeNodeModifyTable(std::make_unique<TCaTreeNodeModifyTable>())
{
    setObjectName(QStringLiteral("TfrmBatchModifyParam"));
    setWindowTitle(QStringLiteral("批量修改布置参数"));
    resize(551, 432);

    // The grids are made without a parent; adding each to a layout below hands it to its pane,
    // which then deletes it.
    zqgCompTree = new TZephraGrid;
    zqgHorSameParam = new TZephraGrid;
    zqgVerSameParam = new TZephraGrid;
    zqgCompTree->setObjectName(QStringLiteral("zqgCompTree"));
    zqgHorSameParam->setObjectName(QStringLiteral("zqgHorSameParam"));
    zqgVerSameParam->setObjectName(QStringLiteral("zqgVerSameParam"));

    auto* layout = new QVBoxLayout(this);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    // A pane is never dragged to 40 pixels or less.
    Splitter1->setChildrenCollapsible(false);
    pnlLeft = new QWidget(Splitter1);
    auto* leftLayout = new QVBoxLayout(pnlLeft);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(zqgCompTree);
    pnlLeft->setMinimumWidth(41);
    pnlRight = new QWidget(Splitter1);
    pnlRight->setMinimumWidth(41);
    auto* rightLayout = new QVBoxLayout(pnlRight);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    pnlHor = CaptionedGrid(QStringLiteral("水平走向布置参数"), zqgHorSameParam, pnlRight);
    pnlVer = CaptionedGrid(QStringLiteral("垂直走向布置参数"), zqgVerSameParam, pnlRight);
    pnlHor->setObjectName(QStringLiteral("pnlHor"));
    pnlVer->setObjectName(QStringLiteral("pnlVer"));
    rightLayout->addWidget(pnlHor, 1);
    rightLayout->addWidget(pnlVer, 1);
    Splitter1->addWidget(pnlLeft);
    Splitter1->addWidget(pnlRight);
    // 193 + 358 = 551, the starting width of the dialog; the splitter scales the two sizes to the
    // room it really gets.
    Splitter1->setSizes({193, 358});
    layout->addWidget(Splitter1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter pressed while
    // working in a grid could then trigger one of them.
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    layout->addLayout(bottom);
    connect(btnOK, &QPushButton::clicked, this, &TfrmBatchModifyParam::actOKExecute);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The tree.
    zdpCompTree->AddField(QStringLiteral("Sno"), QStringLiteral("Sno"), zdpString);
    zdpCompTree->AddField(FieldName, FieldName, zdpString);
    zqgCompTree->SetFixedCols(1);
    zqgCompTree->SetGridViewState(gvTreeGrid);
    // Column 0 is the hidden number and column 1 the name, so the tree is drawn in the name
    // column, the one showEvent moves to as well.
    zqgCompTree->SetDrawExpandCellCol(1);
    zqgCompTree->SetRootObjectLayer(1);
    zqgCompTree->AddColumn(QStringLiteral("Sno"), QStringLiteral("序号"), 30)->SetVisible(false);
    TZephraColumn* name = zqgCompTree->AddColumn(FieldName, QStringLiteral("名称"), 180);
    name->SetCanEdit(false);
    name->SetReadOnly(true);
    // Only the number is answered here, with code 0 to say so; for the name the code is left as it
    // came, and the text comes from the bound node.
    zdpCompTree->OnGetProviderText = [](TObject*, int ARow, const QString& AField, QString& AValue, int& ACode) {
        if (AField == QLatin1String("Sno")) {
            AValue = QString::number(ARow + 1);
            ACode = 0;
        }
    };
    zqgCompTree->OnSelectCell = [this](TZephraGrid*, int, int ARow, bool& ACanSelect) {
        if (ACanSelect)
            SelectTreeRow(ARow);
    };
    zqgCompTree->OnGetCellParams = [this](TZephraGrid* S, int C, int R, const QString& F, QFont& Fn, QColor& Fc, QColor& B) {
        TreeCellParams(S, C, R, F, Fn, Fc, B);
    };
    LinkGridToView(zqgCompTree, zdpCompTree.get(), FCompDataView.get());

    SetUpSameParamGrid(zqgHorSameParam, zdpHorSameParam.get(), FHorDataView.get(), true);
    SetUpSameParamGrid(zqgVerSameParam, zdpVerSameParam.get(), FVerDataView.get(), false);
    // The two row lists stay the same objects for the life of the dialog. RefreshSameParams
    // refills them and binds the providers again, so the views never need another data object.
    FHorDataView->SetDataObject(FHorSameList.get());
    FVerDataView->SetDataObject(FVerSameList.get());
}

TfrmBatchModifyParam::~TfrmBatchModifyParam()
{
    // The grids are child widgets and are deleted by the base class destructor, after the
    // providers and views held as members are gone. Unlinking here keeps a grid from reaching a
    // provider that no longer exists.
    UnlinkGridFromView(zqgCompTree, zdpCompTree.get(), FCompDataView.get());
    UnlinkGridFromView(zqgHorSameParam, zdpHorSameParam.get(), FHorDataView.get());
    UnlinkGridFromView(zqgVerSameParam, zdpVerSameParam.get(), FVerDataView.get());
}

// Sets up one of the two parameter grids. Display handlers find their row through the provider or
// grid that calls them, while the edit handlers also need AHorizontal, since it decides which row
// list, component list and rules apply.
void TfrmBatchModifyParam::SetUpSameParamGrid(TZephraGrid* AGrid, TZephraDataProvider* AProvider, TPlainDataView* AView,
                                              bool AHorizontal)
{
    for (const char* field : {"Sno", "Code", "Expr"})
        AProvider->AddField(QString::fromLatin1(field), QString::fromLatin1(field), zdpString);
    AGrid->SetFixedCols(1);
    AGrid->SetOptions(AGrid->Options() | goEditing);
    // The checks would refuse a number half typed.
    AGrid->SetTextReachesCellAtOnce(false);
    TZephraColumn* sno = AGrid->AddColumn(QStringLiteral("Sno"), QStringLiteral("序号"), 40);
    sno->SetAlignment(Qt::AlignCenter);
    sno->SetCanEdit(false);
    AGrid->AddColumn(QStringLiteral("Code"), QStringLiteral("参数名称"), 150)->SetCanEdit(false);
    AGrid->AddColumn(FieldExpr, QStringLiteral("参数值"), 150);
    AView->OnBeforeDataItemBind = [this](TObject* AItem, bool& ACanBind) { BeforeSameParamBind(AItem, ACanBind); };
    AProvider->OnGetProviderText = [this](TObject* S, int R, const QString& F, QString& V, int& C) {
        GetSameParamText(static_cast<TZephraDataProvider*>(S), R, F, V);
        // A null text means GetSameParamText had nothing to say, and the code then stays as it
        // came in.
        if (!V.isNull())
            C = 0;
    };
    // The editor starts from the bare expression. The cell itself may show more, because
    // GetSameParamText appends the description to a laying method, and that text must not become
    // part of the value.
    AProvider->OnGetProviderEditText = [this](TObject* S, int R, const QString& F, QString& V, int& C) {
        if (TCaSameParamViewItem* row = RowOf(static_cast<TZephraDataProvider*>(S), R); row && F == FieldExpr) {
            V = row->GetExpr();
            C = 0;
        }
    };
    // This step may refuse with code -1 or rewrite V in place, for example cutting a description;
    // the step after it then works with the accepted value.
    AProvider->OnBeforeSetProviderEidtText = [this, AHorizontal](TObject*, int R, const QString& F, QVariant& V, int& C) {
        BeforeSetSameParam(AHorizontal, R, F, V, C);
    };
    AProvider->OnAfterSetProviderEidtText = [this, AHorizontal](TObject*, int R, const QString& F, QVariant& V, int&) {
        AfterSetSameParam(AHorizontal, R, F, V);
    };
    AGrid->OnGetCellButtonStyle = [this](TZephraGrid* S, int, int R, const QString& F, TZephraButtonStyle& B) {
        CellButtonStyle(S, R, F, B);
    };
    AGrid->OnGetCellIsReadOnly = [this](TZephraGrid* S, int, int R, const QString& F, bool& RO) { CellIsReadOnly(S, R, F, RO); };
    AGrid->OnPickListGetOption = [this](TZephraGrid* S, int, int R, const QString& F, QStringList& L, quint32& N) {
        PickListOption(S, R, F, L, N);
    };
    AGrid->OnGetCellCanEdit = [this, AHorizontal](TZephraGrid* S, int, int R, const QString& F, bool& E) {
        CellCanEdit(S, AHorizontal, R, F, E);
    };
    AGrid->OnGetCellParams = [this](TZephraGrid* S, int C, int R, const QString& F, QFont& Fn, QColor& Fc, QColor& B) {
        CellParams(S, C, R, F, Fn, Fc, B);
    };
    LinkGridToView(AGrid, AProvider, AView);
}

// --- Data --------------------------------------------------------------------------------------

bool TfrmBatchModifyParam::InitData(TObject* AProject, const QList<TObject*>& AShapes)
{
    // Anything but a TCaProject is refused before a field changes, so the earlier contents stay.
    // An empty selection is still accepted and answers true.
    auto* project = dynamic_cast<TCaProject*>(AProject);
    if (!project)
        return false;
    FProject = project;
    FSelectedCompList->Clear();
    // Shapes that are not digitizer shapes, or whose path does not lead to a component, are passed
    // over silently. The list therefore holds components only, which CompAt and its callers count
    // on.
    for (TObject* shape : AShapes) {
        auto* digitizer = dynamic_cast<TCaDigitizerShape*>(shape);
        auto* comp = digitizer ? dynamic_cast<TCaComponent*>(FProject->FindItemByIDPath(digitizer->GetComponentIdPath())) : nullptr;
        if (comp)
            FSelectedCompList->Add(comp);
    }
    // The selected node belongs to the tree that is about to be rebuilt, so the pointer is dropped
    // first. A null selection also tells showEvent to pick the first row.
    FSelectedTreeNodeItem = nullptr;
    FSelectedRow = -1;
    FTreeView->InitComponentList(FSelectedCompList.get());
    FCompDataView->SetDataObject(FTreeView->GetRootNode());
    zdpCompTree->DataBind();
    LoadLayingMethodTexts();
    // Pending changes refer to components and nodes of the previous selection, so both tables
    // start empty along with the new tree.
    FModifyTable->Clear();
    FTreeNodeModifyTable->Clear();
    FHasModifiedParam = false;
    return true;
}

void TfrmBatchModifyParam::LoadLayingMethodTexts()
{
    TOption* horizontal = SysOptionList ? SysOptionList->GetItemByName(DropDownHorLayMode) : nullptr;
    TOption* vertical = SysOptionList ? SysOptionList->GetItemByName(DropDownVerLayMode) : nullptr;
    // Both option lists are needed; if either is missing, Slst keeps what it held and is not half
    // filled.
    if (!horizontal || !vertical)
        return;
    QStringList codes;
    horizontal->GetCodeList(codes);
    vertical->GetCodeList(codes);
    Slst.clear();
    for (const QString& text : codes) {
        const qsizetype open = text.indexOf(QLatin1Char('('));
        // "AB(text)" is stored as "AB=(text)", split so that the code can be looked up and the
        // bracket stays with the description. A text without a bracket, "AB", becomes "=AB" and is
        // not found under AB.
        Slst << (open < 0 ? QLatin1Char('=') + text : text.left(open) + QLatin1Char('=') + text.mid(open));
    }
}

// Gives the part from the bracket on, so that code and description join to the full text again:
// "AB" plus "(text)" shows as "AB(text)". The first matching entry wins, and an unknown code adds
// nothing.
QString TfrmBatchModifyParam::LayingDescription(const QString& ACode) const
{
    for (const QString& entry : Slst) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        if (entry.left(eq) == ACode)
            return entry.mid(eq + 1);
    }
    return QString();
}

void TfrmBatchModifyParam::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    // Spontaneous shows come from the window system, such as restoring a minimised window. They
    // must not rebuild the rows or move the selection.
    if (AEvent->spontaneous())
        return;
    if (FCompDataView->Count() > 0 && !FSelectedTreeNodeItem) {
        // TitleRows is also the index of the first data row. The explicit SelectTreeRow sets the
        // selection whether or not the move raises OnSelectCell.
        zqgCompTree->MoveColRow(1, zqgCompTree->TitleRows(), true, true);
        SelectTreeRow(zqgCompTree->TitleRows());
    } else {
        RefreshSameParams();
    }
}

void TfrmBatchModifyParam::SelectTreeRow(int AGridRow)
{
    FSelectedRow = AGridRow;
    // Grid rows count the titles and provider rows do not, hence the conversion. A row without a
    // node gives null, and RefreshSameParams then leaves both parameter lists empty.
    FSelectedTreeNodeItem = dynamic_cast<TCaComponentTreeViewItem*>(zdpCompTree->GetRowDataObj(zqgCompTree->RawToProviderRow(AGridRow)));
    RefreshSameParams();
}

TCaComponentNodeType TfrmBatchModifyParam::CurLevel() const
{
    return FSelectedTreeNodeItem ? FSelectedTreeNodeItem->GetNodeType() : ntNone;
}

// Rebuilds both parameter lists for the selected node: fetch its components by direction, build
// the rows, bind them, then decide which panes to show. It reads the pending tables but never
// changes them, so it can run at any time after InitData.
void TfrmBatchModifyParam::RefreshSameParams()
{
    const TCaComponentNodeType level = CurLevel();
    FHorFetchCompList->Clear();
    FVerFetchCompList->Clear();
    if (FSelectedTreeNodeItem)
        FSelectedTreeNodeItem->FetchComponentList(FHorFetchCompList.get(), FVerFetchCompList.get());
    BuildSameParamList(cdHorizontal, FHorFetchCompList.get(), level, FHorSameList.get());
    BuildSameParamList(cdVertical, FVerFetchCompList.get(), level, FVerSameList.get());
    zdpHorSameParam->DataBind();
    zdpVerSameParam->DataBind();
    // Counted after binding, because BeforeSameParamBind can keep a row out: a list whose only row
    // is left out counts as empty.
    const bool hasHor = FHorDataView->Count() > 0;
    const bool hasVer = FVerDataView->Count() > 0;
    // A pane is hidden only when it is empty and the other is not. With rows in one direction that
    // pane stands alone; with rows in both or in neither, both show.
    pnlHor->setVisible(hasHor || !hasVer);
    pnlVer->setVisible(!(hasHor && !hasVer));
    RefreshGrids();
}

void TfrmBatchModifyParam::RefreshGrids()
{
    zqgCompTree->RefreshView();
    zqgHorSameParam->RefreshView();
    zqgVerSameParam->RefreshView();
}

void TfrmBatchModifyParam::BuildSameParamList(TCaCompDirection ADirection, TObjectList* AComps, TCaComponentNodeType ALevel,
                                              TCaSameParamViewItemList* AList)
{
    AList->Clear();
    if (!FSelectedTreeNodeItem || !AComps || AComps->Count() == 0)
        return;
    TCaComponent* first = CompAt(AComps, 0);
    TCaCompParamList* params = first->GetParamList();
    // A pending change comes before the project's own value, so an edit made at one node also
    // shows at other nodes that contain the same component.
    const auto valueOf = [this](TCaComponent* AComp, const QString& ACode, const QString& AOwn) {
        const TCaBatchModifyItem* change = FModifyTable->FindItem(AComp, ACode);
        return change ? change->FNewExpr : AOwn;
    };
    // Taking candidates from the first component alone misses nothing, since a row is offered only
    // if every component has the parameter. The rows also keep that component's order, names and
    // units.
    for (int i = 0; i < params->Count(); ++i) {
        TCaCompParam* param = params->GetParam(i);
        if (!param || param->GetParamInputType() != pitDispose)
            continue;
        const QString code = param->GetCode();
        QString value = valueOf(first, code, param->GetParamExpr());
        bool offered = true;
        // Values 2500, 2500, 3000 end as "?". The loop goes on after a difference, because a later
        // component may lack the parameter and so withdraw the whole row.
        for (int k = 1; k < AComps->Count() && offered; ++k) {
            TCaComponent* comp = CompAt(AComps, k);
            QString own;
            if (!comp->HasDisposeParam(code, own)) {
                offered = false;
                break;
            }
            if (value != Differ && valueOf(comp, code, own) != value)
                value = Differ;
        }
        if (!offered)
            continue;
        // A row is locked only if every component has a pending change that this level may not
        // alter. A single component without a change, or with one that CanModify allows, keeps the
        // row open.
        bool locked = true;
        for (int k = 0; k < AComps->Count() && locked; ++k) {
            const TCaBatchModifyItem* change = FModifyTable->FindItem(CompAt(AComps, k), code);
            locked = change && !TCaBatchModifyTable::CanModify(change->FModifyLevel, ALevel);
        }
        auto row = std::make_unique<TCaSameParamViewItem>();
        row->SetCode(code);
        row->SetName(param->GetName());
        row->SetParamType(param->GetParamType());
        row->SetParamEditType(param->GetParamEditType());
        row->SetDropDownItem(param->GetDropDownItem());
        row->SetUnits(param->GetUnits());
        row->SetDirection(ADirection);
        row->SetModifyLevel(ALevel);
        row->SetExpr(value);
        row->SetLocked(locked);
        // What was entered at this very node wins over the value worked out from its components.
        // The entry is found by node name, code, direction and node type together.
        if (const TCaTreeNodeModifyItem* entry = FTreeNodeModifyTable->FindItem(
                FSelectedTreeNodeItem->GetName(), code, ADirection, FSelectedTreeNodeItem->GetNodeType()))
            row->SetExpr(entry->FExpr);
        AList->AddRow(std::move(row));
    }
}

void TfrmBatchModifyParam::BeforeSameParamBind(TObject* AItem, bool& ACanBind) const
{
    auto* row = dynamic_cast<TCaSameParamViewItem*>(AItem);
    // Only the over-height row depends on the project type; for every other row ACanBind stays as
    // the caller set it. A missing project or survey keeps the over-height row out.
    if (row && SameText(row->GetCode(), ParamCodeOverHeight))
        ACanBind = FProject && FProject->GetPrjSurvey() && FProject->GetPrjSurvey()->GetPrjType() == OverHeightRuleVersion;
}

TCaSameParamViewItem* TfrmBatchModifyParam::RowOf(TZephraDataProvider* AProvider, int AProviderRow) const
{
    return dynamic_cast<TCaSameParamViewItem*>(AProvider->GetRowDataObj(AProviderRow));
}

void TfrmBatchModifyParam::GetSameParamText(TZephraDataProvider* AProvider, int ARow, const QString& AField, QString& AValue)
{
    TCaSameParamViewItem* row = RowOf(AProvider, ARow);
    if (AField == QLatin1String("Sno")) {
        AValue = QString::number(ARow + 1);
    } else if (!row) {
        return;
    } else if (AField == QLatin1String("Code")) {
        // With units "mm" the code "ABC" reads "ABC(mm)". This is for display only; lookups go by
        // the row's bare code.
        AValue = row->GetUnits().isEmpty() ? row->GetCode() : row->GetCode() + QLatin1Char('(') + row->GetUnits() + QLatin1Char(')');
    } else if (AField == FieldExpr) {
        AValue = row->GetExpr();
        if (row->GetCode() == ParamCodeLayMode)
            AValue += LayingDescription(row->GetExpr());
    }
}

// --- Checking and recording a typed value -----------------------------------------------------

bool TfrmBatchModifyParam::CheckEditValue(const QString& ACode, QVariant& AValue)
{
    const QString text = AValue.toString();
    if (ACode == ParamCodeWireCount && text == QLatin1String("0")) {
        MessageDlgOwned(QStringLiteral("根数要是整数且大于0!"), mtInformation, MsgDlgButtons({mbOK}), this);
        return false;
    }
    if (ACode == ParamCodeSpacing) {
        double value = 0;
        if (!TryStrToFloat(Trim(text), value)) {
            MessageDlgOwned(QStringLiteral("间距要是数字!"), mtInformation, MsgDlgButtons({mbOK}), this);
            return false;
        }
        if (value <= 0) {
            MessageDlgOwned(QStringLiteral("间距要是大于零的数!"), mtInformation, MsgDlgButtons({mbOK}), this);
            return false;
        }
        // The parsed number is written back into the caller's value, so blanks around it and other
        // spellings are not recorded: " 5.0 " is stored as "5".
        AValue = FloatToStr(value);
    }
    return true;
}

// Gives the component's floor height in the unit of its install height, so that the two can be
// compared or one stored as the other. The floor height is taken in metres: 3 with the unit mm
// gives 3000. Without a component the result is 0.
double TfrmBatchModifyParam::FloorHeightInHeightUnit(TCaComponent* AComp) const
{
    if (!AComp)
        return 0;
    const QString units = AComp->GetParamList()->GetParamUnitByCode(ParamCodeInstallHeight);
    const QString metre = QStringLiteral("m");
    // The unit table may not know the unit; the length table of the expressions does.
    const double factor = UnitExchanger && UnitExchanger->MatchUnits(metre, units) ? UnitExchanger->UnitsExchange(metre, units)
                                                                                   : UnitConvertRate(metre, units);
    return AComp->GetFloorHeight() * factor;
}

// Checks an entry and records it for each component of the direction. A refusal sets AHRValue to
// -1 and returns before anything is recorded, so new checks belong ahead of the recording calls.
void TfrmBatchModifyParam::BeforeSetSameParam(bool AHorizontal, int ARow, const QString& AField, QVariant& AValue,
                                              int& AHRValue)
{
    if (AField != FieldExpr)
        return;
    TCaSameParamViewItem* row = RowOf(AHorizontal ? zdpHorSameParam.get() : zdpVerSameParam.get(), ARow);
    if (!row) {
        AHRValue = -1;
        return;
    }
    const QString code = row->GetCode();
    if (AHorizontal) {
        double number = 0;
        // Only number parameters must parse; a text parameter goes on to CheckEditValue as typed.
        if (row->GetParamType() == ptNumber && !TryStrToFloat(AValue.toString(), number)) {
            MessageDlgOwned(QStringLiteral("格式输入错误，请重新输入！"), mtInformation, MsgDlgButtons({mbOK}), this);
            AHRValue = -1;
            return;
        }
        if (!CheckEditValue(code, AValue)) {
            AHRValue = -1;
            return;
        }
        if (code == ParamCodeInstallHeight) {
            TCaComponent* ref = FSelectedTreeNodeItem ? FSelectedTreeNodeItem->GetCompObj() : nullptr;
            // The height is checked against the laying method only when the node's component is of
            // the line type. Of the check's answers just -2 refuses the entry; any other lets it
            // through.
            if (ref && ref->GetDigitizerType() == tdtLines) {
                double height = 0;
                (void)TryStrToFloat(AValue.toString(), height);
                if (CheckLayTypeMatchInstallHeight(FHorSameList->GetItemExprByCode(ParamCodeLayMode), height,
                                                   FloorHeightInHeightUnit(ref), true, this) == -2) {
                    AHRValue = -1;
                    return;
                }
            }
            // The over-height flags follow the height. The new text is passed as an argument
            // because neither the row nor the tables hold it yet.
            UpdateOverHeight(FHorSameList.get(), AValue.toString());
        } else if (code == ParamCodeLayMode) {
            // The description is cut before anything is recorded, so that tables and rows hold the
            // bare code, which LayingDescription and the comparisons in ApplyLayingMethodHeight
            // need.
            AValue = CutDescription(AValue.toString());
            ApplyLayingMethodHeight(FHorSameList.get(), AValue.toString());
        }
        RecordChangeForComps(FHorFetchCompList.get(), code, AValue.toString());
        return;
    }
    if (!CheckEditValue(code, AValue)) {
        AHRValue = -1;
        return;
    }
    if (code == ParamCodeLayMode)
        AValue = CutDescription(AValue.toString());
    RecordChangeForComps(FVerFetchCompList.get(), code, AValue.toString());
}

// Completes an entry that BeforeSetSameParam has already recorded per component. The node entry
// made here turns the node's name red and brings the value back when the node is picked again; the
// flag is what makes actOKExecute apply anything.
void TfrmBatchModifyParam::AfterSetSameParam(bool AHorizontal, int ARow, const QString& AField, const QVariant& AValue)
{
    if (AField != FieldExpr)
        return;
    TCaSameParamViewItem* row = RowOf(AHorizontal ? zdpHorSameParam.get() : zdpVerSameParam.get(), ARow);
    if (FSelectedTreeNodeItem && row) {
        FTreeNodeModifyTable->ApplyMofify(FSelectedTreeNodeItem->GetName(), row->GetCode(), AValue.toString(),
                                          AHorizontal ? cdHorizontal : cdVertical, FSelectedTreeNodeItem->GetNodeType());
        // Runs after the position itself is recorded for the node, and only for horizontal rows,
        // since the height it derives is recorded for horizontal components.
        if (AHorizontal && row->GetCode() == ParamCodeInstallPos)
            ApplyInstallPosHeight(AValue.toString());
    }
    FHasModifiedParam = true;
    RefreshGrids();
}

void TfrmBatchModifyParam::RecordChangeForComps(TObjectList* AComps, const QString& ACode, const QString& AValue)
{
    if (!FSelectedTreeNodeItem || !AComps)
        return;
    for (int i = 0; i < AComps->Count(); ++i) {
        TCaComponent* comp = CompAt(AComps, i);
        // The project's own expression goes in as the old value, not an earlier pending one, so
        // ApplyChanges can tell a real change from one that leads back to the start. Components
        // without the parameter are skipped.
        if (TCaCompParam* param = comp ? comp->GetParamList()->GetItemByCode(ACode) : nullptr)
            (void)FModifyTable->ApplyMofify(ACode, param->GetParamExpr(), AValue, CurLevel(), comp);
    }
}

// Derives the install height from a newly picked laying method and enters it as if it had been
// typed. The node's own component stands for all of them: its floor decides the height recorded
// for each horizontal component.
void TfrmBatchModifyParam::ApplyLayingMethodHeight(TCaSameParamViewItemList* AList, const QString& ACode)
{
    if (!FSelectedTreeNodeItem)
        return;
    TCaComponent* ref = FSelectedTreeNodeItem->GetCompObj();
    ICaFloor* floor = ref ? ref->GetCompFloor() : nullptr;
    // "其它层" counts as no real floor, just like a missing floor, so the method's default height
    // stays in use there.
    const bool realFloor = floor && floor->GetFloorName() != QStringLiteral("其它层");
    double height = GetLayTypeDefaultInstallHeight(ACode, realFloor);
    // LayCodeFC and LayCodeFE keep their default height. Any other method on a real floor takes
    // the full floor height: a 3 m floor with the unit mm gives 3000.
    if (ACode != LayCodeFC && ACode != LayCodeFE && realFloor)
        height = FloorHeightInHeightUnit(ref);
    const QString text = FloatToStr(height);
    FTreeNodeModifyTable->ApplyMofify(FSelectedTreeNodeItem->GetName(), ParamCodeInstallHeight, text, cdHorizontal,
                                      FSelectedTreeNodeItem->GetNodeType());
    RecordChangeForComps(FHorFetchCompList.get(), ParamCodeInstallHeight, text);
    // The visible row is set by hand because the lists are not rebuilt after an edit; the grid
    // would otherwise show the old height until the next node is picked.
    if (TCaSameParamViewItem* row = AList->GetItemByCode(ParamCodeInstallHeight))
        row->SetExpr(text);
    if (FProject && FProject->PrjIsBudget())
        UpdateOverHeight(AList, text);
}

// Works out the over-height flag of the horizontal components for a new install height and records
// it for them, for the node and in the row. Without an over-height row, a selected node or a
// project it does nothing.
void TfrmBatchModifyParam::UpdateOverHeight(TCaSameParamViewItemList* AList, const QString& AHeight)
{
    TCaSameParamViewItem* overRow = AList->GetItemByCode(ParamCodeOverHeight);
    if (!FSelectedTreeNodeItem || !overRow || !FProject)
        return;
    double height = 0;
    (void)TryStrToFloat(AHeight, height);
    const TCaComponentNodeType level = CurLevel();
    QString shown = overRow->GetExpr();
    for (int i = 0; i < FHorFetchCompList->Count(); ++i) {
        TCaComponent* comp = CompAt(FHorFetchCompList.get(), i);
        const QString subClass = comp->GetCompSubClass();
        // These lamp kinds, the factory lamps whose type contains one of the words below, and
        // slanted components are passed over, so their flag stays as it is.
        if (subClass == QStringLiteral("一般路灯") || subClass == QStringLiteral("广场灯") || subClass == QStringLiteral("桥栏杆灯")
            || subClass == QStringLiteral("高杆灯"))
            continue;
        if (subClass == QStringLiteral("工厂灯")) {
            TCaCompParam* type = comp->GetParamList()->GetItemByCode(ParamCodeCompType);
            const QString kind = type ? type->GetParamResult() : QString();
            bool skip = false;
            for (const char* word : {"投光", "碘钨", "氙气", "烟囱", "水塔"})
                skip = skip || kind.contains(QString::fromUtf8(word));
            if (skip)
                continue;
        }
        if (comp->GetCompDirect() == cdSlant)
            continue;
        const double standard = FProject->GetRuleGenOverHeightStandard(comp);
        // -1 is the answer for "no standard for this component", not a height to compare with.
        if (standard == -1)
            continue;
        // The height is in millimetres and the standard in metres. With a standard of 5, a height
        // of 5000 gives "否", since 5 < 5 is false, and 5001 gives "是".
        const QString flag = standard < height / 1000 ? Yes : No;
        // The first component sets the shown flag and a later one that differs turns it into "?",
        // which then stays: "是", "否", "是" shows "?".
        if (i == 0)
            shown = flag;
        else if (shown != Differ && shown != flag)
            shown = Differ;
        TCaCompParam* param = comp->GetParamList()->GetItemByCode(ParamCodeOverHeight);
        if (!param)
            continue;
        // A pending flag is updated in place, and only if this level may change it. Without one,
        // an entry is added only where the flag differs from the project's value, which keeps
        // needless writes out of ApplyChanges.
        if (TCaBatchModifyItem* change = FModifyTable->FindItem(comp, ParamCodeOverHeight)) {
            if (change->FNewExpr != flag && TCaBatchModifyTable::CanModify(change->FModifyLevel, level)) {
                change->FNewExpr = flag;
                change->FModifyLevel = level;
            }
        } else if (param->GetParamExpr() != flag) {
            FModifyTable->AddItem(ParamCodeOverHeight, param->GetParamExpr(), flag, level, comp);
        }
    }
    FTreeNodeModifyTable->ApplyMofify(FSelectedTreeNodeItem->GetName(), ParamCodeOverHeight, shown, cdHorizontal,
                                      FSelectedTreeNodeItem->GetNodeType());
    overRow->SetExpr(shown);
}

// The install position gives the height under the ceiling: it is recorded for the horizontal
// components as a laying method's height is, and "其它" passes the height the row shows on.
void TfrmBatchModifyParam::ApplyInstallPosHeight(const QString& APosition)
{
    TCaSameParamViewItem* heightRow = FHorSameList->GetItemByCode(ParamCodeInstallHeight);
    auto* pages = FProject ? dynamic_cast<TCaBluePrintList*>(FProject->GetBluePrintList()) : nullptr;
    TCaBluePrint* page = pages ? pages->GetCurrent() : nullptr;
    // The height comes from the current page's floor, not from the component's; a page with floor
    // height 0 gives no ceiling, and nothing is changed.
    if (!FSelectedTreeNodeItem || !heightRow || !page || page->GetFloorHeight() == 0)
        return;
    const double ceiling = page->GetFloorHeight() * 1000;
    QString height = heightRow->GetExpr();
    if (APosition == QStringLiteral("吸顶") || APosition == QStringLiteral("吊顶")) {
        // On a 3 m floor the ceiling is 3000: "吸顶" gives 3000 and "吊顶" 500 less, 2500. Row, node
        // entry and component entries are all set, so they agree.
        height = FloatToStr(APosition == QStringLiteral("吸顶") ? ceiling : ceiling - 500);
        heightRow->SetExpr(height);
        FTreeNodeModifyTable->ApplyMofify(FSelectedTreeNodeItem->GetName(), ParamCodeInstallHeight, height, cdHorizontal,
                                          FSelectedTreeNodeItem->GetNodeType());
        RecordChangeForComps(FHorFetchCompList.get(), ParamCodeInstallHeight, height);
    }
    UpdateOverHeight(FHorSameList.get(), height);
}

// --- Cells ---------------------------------------------------------------------------------------

void TfrmBatchModifyParam::CellButtonStyle(TZephraGrid* AGrid, int ARow, const QString& AField, TZephraButtonStyle& AStyle) const
{
    TCaSameParamViewItem* row = AField == FieldExpr ? RowOf(static_cast<TZephraDataProvider*>(AGrid->GetProvider()),
                                                            AGrid->RawToProviderRow(ARow))
                                                    : nullptr;
    if (!row)
        return;
    // The code is tested before the edit type, so a choice parameter gets its list even if its
    // edit type is a plain box.
    if (IsChoiceCode(row->GetCode()))
        AStyle = tgbsDropDown;
    else if (row->GetParamEditType() == etEditBox)
        AStyle = tgbsNone;
    else if (row->GetParamEditType() == etCanEditItem || row->GetParamEditType() == etReadOnlyItem)
        AStyle = tgbsDropDown;
}

void TfrmBatchModifyParam::CellIsReadOnly(TZephraGrid* AGrid, int ARow, const QString& AField, bool& AReadOnly) const
{
    TCaSameParamViewItem* row = AField == FieldExpr ? RowOf(static_cast<TZephraDataProvider*>(AGrid->GetProvider()),
                                                            AGrid->RawToProviderRow(ARow))
                                                    : nullptr;
    // The flag is only ever raised here, never cleared. An etCanEditItem parameter keeps both its
    // list and free typing.
    if (row && (IsChoiceCode(row->GetCode()) || row->GetParamEditType() == etReadOnlyItem))
        AReadOnly = true;
}

void TfrmBatchModifyParam::PickListOption(TZephraGrid* AGrid, int ARow, const QString& AField, QStringList& AList,
                                          quint32& ARows) const
{
    TCaSameParamViewItem* row = AField == FieldExpr ? RowOf(static_cast<TZephraDataProvider*>(AGrid->GetProvider()),
                                                            AGrid->RawToProviderRow(ARow))
                                                    : nullptr;
    if (!row)
        return;
    const QString code = row->GetCode();
    // Both of these codes are also choice codes, so they must be tested before IsChoiceCode;
    // otherwise they would offer "是" and "否".
    if (code == ParamCodeWiringForm)
        AList = QStringList{QStringLiteral("管内穿线"), QStringLiteral("线槽配线"), QStringLiteral("其它")};
    else if (code == ParamCodeInstallPos)
        AList = QStringList{QStringLiteral("吸顶"), QStringLiteral("吊顶"), QStringLiteral("其它")};
    else if (IsChoiceCode(code))
        AList = QStringList{Yes, No};
    else if (row->GetParamEditType() == etCanEditItem || row->GetParamEditType() == etReadOnlyItem) {
        AList = SysOptionCodes(row->GetDropDownItem());
        ARows = quint32(AList.size());
    }
}

void TfrmBatchModifyParam::CellCanEdit(TZephraGrid* AGrid, bool AHorizontal, int ARow, const QString& AField,
                                       bool& ACanEdit) const
{
    auto* provider = static_cast<TZephraDataProvider*>(AGrid->GetProvider());
    TCaSameParamViewItem* row = RowOf(provider, AGrid->RawToProviderRow(ARow));
    // Closes every column but the value, rows without data and locked rows, whose pending changes
    // this level may not alter.
    if (AField != FieldExpr || !row || row->GetLocked()) {
        ACanEdit = false;
        return;
    }
    TCaSameParamViewItemList* list = AHorizontal ? FHorSameList.get() : FVerSameList.get();
    const QString code = row->GetCode();
    // These rows depend on what other rows of the same list show now, pending edits included, so a
    // cell opens or closes as soon as the governing row changes. A governing row that is absent
    // gives an empty text, which is not "否" and blocks nothing.
    if (AHorizontal && (code == ParamCodeTrapType || code == CodeTrapLength) && list->GetItemExprByCode(CodeHasTrap) == No)
        ACanEdit = false;
    else if (code == ParamCodeSpacing
             && (list->GetItemExprByCode(ParamCodeCalcSupport) == No || list->GetItemExprByCode(ParamCodeCalcClamp) == No))
        ACanEdit = false;
}

void TfrmBatchModifyParam::CellParams(TZephraGrid* AGrid, int ACol, int ARow, const QString& AField, QFont& AFont,
                                      QColor& AFontColor, QColor& ABackground) const
{
    // The "NoEdit" colour rule is added for the name cells after the general rules. Nothing is
    // added when the rule list, the rule or its conclusion is missing.
    ApplyGridColorRulesThen(AGrid, ACol, ARow, AField, AFont, AFontColor, ABackground,
                            [AGrid, ARow, &AField](TCaCellFont& font, qint32& background) {
                                if (AField != QLatin1String("Code") || ARow < AGrid->TitleRows() || !ColorRuleList)
                                    return;
                                if (TCaColorItem* item = ColorRuleList->GetItem(QStringLiteral("NoEdit"))) {
                                    const TCondSet conds(QStringLiteral("Color"), QStringLiteral("颜色"));
                                    QString definition;
                                    if (item->GetConclusion(&conds, definition))
                                        TCaColorList::ApplyDefinition(definition, font, background);
                                }
                            });
    // Set last, so the muted text of a value that cannot be edited wins over any colour from the
    // rules. It asks the grid, so CellCanEdit stays the one place that decides.
    if (AField == FieldExpr && ARow >= AGrid->TitleRows() && !AGrid->GetCellCanEdit(ACol, ARow))
        AFontColor = palette().color(QPalette::Active, QPalette::Mid);
}

void TfrmBatchModifyParam::TreeCellParams(TZephraGrid* AGrid, int ACol, int ARow, const QString& AField, QFont& AFont,
                                          QColor& AFontColor, QColor& ABackground) const
{
    auto* node = ARow >= AGrid->TitleRows()
                     ? dynamic_cast<TCaComponentTreeViewItem*>(zdpCompTree->GetRowDataObj(AGrid->RawToProviderRow(ARow)))
                     : nullptr;
    if (AField == FieldName && node) {
        // Any entry recorded under this node's name and type is enough for red, whatever its
        // parameter or direction. Name cells then return early and take no colour from the general
        // rules.
        if (FTreeNodeModifyTable->FindItem(node->GetName(), node->GetNodeType()))
            AFontColor = Qt::red;
        return;
    }
    ApplyGridColorRules(AGrid, ACol, ARow, AField, AFont, AFontColor, ABackground);
}

// --- Applying -------------------------------------------------------------------------------------

bool TfrmBatchModifyParam::ApplyChanges()
{
    // Editing a laying method records the height it implies before the method itself, so the
    // table's own order would write the height first. The move puts the method ahead.
    FModifyTable->MoveItemToFirst(ParamCodeLayMode);
    // Every changed component with its risers is kept first, so that a refusal or a raise
    // leaves the project as it was.
    struct TSnapshot {
        TCaComponent* Comp;
        std::unique_ptr<TCaComponentMemenTo> Memo;
    };
    std::vector<TSnapshot> snapshots;
    std::set<TCaComponent*> taken;
    const auto keep = [&](TCaComponent* AComp) {
        // A component with several changes is kept once. The set also stops a second snapshot when
        // it is both changed itself and the riser of another.
        if (!AComp || !taken.insert(AComp).second)
            return;
        auto memo = std::make_unique<TCaComponentMemenTo>();
        memo->MemenTo(AComp);
        snapshots.push_back({AComp, std::move(memo)});
    };
    const auto risersOf = [this](TCaComponent* AComp) {
        QList<TCaComponent*> risers;
        // Only vertical sub-components with the same name, blanks at the ends aside, count as
        // risers; paths that lead to no component are ignored.
        for (const QString& path : AComp->GetVerticalSubCompList())
            if (auto* riser = dynamic_cast<TCaComponent*>(FProject->FindItemByIDPath(path));
                riser && Trim(riser->GetName()) == Trim(AComp->GetName()))
                risers << riser;
        return risers;
    };
    FProject->NotifyStopUpdateFrm();
    // Snapshots are taken in a pass of their own, ahead of all writes. A riser altered with one
    // component may have its own change further down the table, and by then it would no longer be
    // in its first state.
    for (int i = 0; i < FModifyTable->Count(); ++i) {
        TCaBatchModifyItem* change = FModifyTable->GetItem(i);
        if (change->FOldExpr == change->FNewExpr)
            continue;
        keep(change->FComp);
        for (TCaComponent* riser : risersOf(change->FComp))
            keep(riser);
    }
    QString error;
    try {
        for (int i = 0; i < FModifyTable->Count(); ++i) {
            TCaBatchModifyItem* change = FModifyTable->GetItem(i);
            TCaComponent* comp = change->FComp;
            TCaCompParam* param = comp->GetParamList()->GetItemByCode(change->FParamCode);
            if (change->FOldExpr == change->FNewExpr || !param)
                continue;
            // The hook is optional and runs per change, not per component: one with three changed
            // parameters is announced three times.
            if (OnBeforeCompWrite)
                OnBeforeCompWrite(comp);
            if (change->FParamCode == ParamCodeInstallHeight) {
                // The height is stored without the usual notice, because the notices are sent by
                // hand below: downward only if there are vertical sub-components, then upward as
                // for every parameter.
                param->SetParamExprSilent(change->FNewExpr);
            } else {
                param->SetParamExpr(change->FNewExpr);
                // A setter may turn a value down without raising, so the value is read back. A
                // mismatch is raised as an error, which ends the loop and leads to the restore
                // below.
                if (param->GetParamExpr() != change->FNewExpr)
                    throw ECaException(comp->GetName() + QStringLiteral("的") + change->FParamCode + QStringLiteral("不能设为")
                                       + change->FNewExpr + QStringLiteral("，修改未执行。"));
            }
            if (change->FParamCode == ParamCodeLayMode)
                comp->NotifyResetTrenchesExpr();
            TCaCompParamList* params = comp->GetParamList();
            // The wire count is passed on after any change to the component, not just a change of
            // the count. The risers are among the snapshots, so this write can be undone as well.
            if (params->GetItemByCode(ParamCodeWireCount) && params->GetParamInputTypeByCode(ParamCodeWireCount) != pitCommon)
                for (TCaComponent* riser : risersOf(comp))
                    riser->GetParamList()->SetParamExpr(ParamCodeWireCount, params->GetParamExprByCode(ParamCodeWireCount));
            if (change->FParamCode == ParamCodeInstallHeight && !comp->GetVerticalSubCompList().isEmpty()) {
                param->Notify(param, downMsg);
                param->Calc();
            }
            param->Notify(param, upMsg);
        }
        // One calculation after all writes. It stands inside the try, so an exception raised while
        // calculating undoes the changes too.
        FProject->Calc();
        return true;
    } catch (const ECaException& e) {
        error = e.Message();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    FProject->NotifyStopUpdateFrm();
    // Restored last to first, then calculated again, before the message appears, so the project is
    // already back in order while the box is open.
    for (auto it = snapshots.rbegin(); it != snapshots.rend(); ++it)
        it->Memo->RestoreTo(it->Comp);
    FProject->Calc();
    MessageDlgOwned(error, mtError, MsgDlgButtons({mbOK}), this);
    // The tables keep the pending changes, so the user can correct the refused value in the open
    // dialog and press "确定" again.
    RefreshSameParams();
    return false;
}

void TfrmBatchModifyParam::actOKExecute()
{
    // Typed text reaches the cell only when the editor closes. Both editors are closed first so
    // that a last entry is still checked and recorded before FHasModifiedParam is read.
    if (zqgHorSameParam->EditorMode())
        zqgHorSameParam->SetEditorMode(false);
    if (zqgVerSameParam->EditorMode())
        zqgVerSameParam->SetEditorMode(false);
    // If applying fails, the dialog stays open. With nothing modified it closes as accepted
    // without touching the project.
    if (FHasModifiedParam && FProject && !ApplyChanges())
        return;
    accept();
}
