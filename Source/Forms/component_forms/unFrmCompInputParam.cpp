/*
 * Shows the layout parameters of one component in an editable grid and writes the user's values
 * back after checking them. InitData is the entry: it reads the current floor, sets default
 * heights, binds the parameter list and loads the height history. The grid gets its rows through
 * zdpParam and FDataView; an edit passes the handler before setting, which may refuse or rewrite
 * the value, and then the handler after setting, which recalculates and updates dependent
 * parameters. FComponent, the floor state and the history records are shared by these steps, so
 * InitData must run again for another component.
 */
#include "Forms/component_forms/unFrmCompInputParam.h"
#include "Forms/component_forms/unSysOptionCodes.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaHashTableString.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unCaUnitExchanger.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaInputStringHistory.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include <QVBoxLayout>

namespace {

const QString FieldIndex = QStringLiteral("Index");
const QString FieldCode = QStringLiteral("Code");
const QString FieldParamExpr = QStringLiteral("ParamExpr");
const QString CodeVertChannel = QStringLiteral("是否竖直通道");
const QString CodeHasTrap = QStringLiteral("是否带存水弯");
const QString CodeTrapLength = QStringLiteral("存水弯长度");
const QString Yes = QStringLiteral("是");
const QString No = QStringLiteral("否");
const QString OtherFloorName = QStringLiteral("其它层");
// The longest list that RememberRecent keeps.
constexpr int HistoryLimit = 8;

bool IsFloorLayCode(const QString& ACode) { return ACode == LayCodeFC || ACode == LayCodeFE; }

// These parameters offer the two answers yes and no in their pick list.
bool IsYesNoCode(const QString& ACode)
{
    return ACode == ParamCodeCalcSupport || ACode == ParamCodeCalcClamp || ACode == CodeVertChannel ||
           ACode == ParamCodeOverHeight || ACode == CodeHasTrap;
}

// The laying code of a text shown with its description: the part before the first "(".
QString LayingCodeOf(const QString& AText)
{
    // "AB(text)" gives "AB", and a text without a bracket is already the code. This undoes the
    // description that zdpParamGetProviderText appends for display.
    const qsizetype open = AText.indexOf(QLatin1Char('('));
    return open < 0 ? AText : AText.left(open);
}

} // namespace

TfrmCompInputParam::TfrmCompInputParam(QWidget* AParent)
    : QWidget(AParent),
      zdpParam(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpParam"), QStringLiteral("frmCompInputParam"))),
      FDataView(std::make_unique<TPlainDataView>()), zqgParamExpr(new TZephraGrid(this)),
      FModifiedCompList(std::make_unique<TCaHashTableString>(512))
{
    setObjectName(QStringLiteral("frmCompInputParam"));
    zqgParamExpr->setObjectName(QStringLiteral("zqgParamExpr"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(zqgParamExpr);
    // The provider's field names must equal those of the grid columns added below, because the
    // handlers tell the cells apart by these names.
    for (const QString& field : {FieldIndex, FieldCode, FieldParamExpr})
        zdpParam->AddField(field);
    zqgParamExpr->SetTitleRows(1);
    zqgParamExpr->SetDefaultRowHeight(18);
    zqgParamExpr->SetOptions(TGridOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect |
                                          goColSizing | goEditing));
    TZephraColumn* index = zqgParamExpr->AddColumn(FieldIndex, QStringLiteral("序号"), 30);
    index->SetAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    index->SetCanEdit(false);
    TZephraColumn* code = zqgParamExpr->AddColumn(FieldCode, QStringLiteral("参数名称"), 140);
    code->SetReadOnly(true);
    code->SetCanEdit(false);
    zqgParamExpr->AddColumn(FieldParamExpr, QStringLiteral("参数值"), 180);
    zqgParamExpr->SetFixedCols(1);
    // Every value is checked, and a check of each key would refuse "-" on the way to "-80".
    zqgParamExpr->SetTextReachesCellAtOnce(false);
    LinkGridToView(zqgParamExpr, zdpParam.get(), FDataView.get());
    // The view asks this handler about each item before it becomes a row; SetBeforeItemBind
    // replaces it, and with it the default choice of rows.
    FDataView->OnBeforeDataItemBind = [this](TObject* AItem, bool& CanBind) { DefaultBeforeDataItemBind(AItem, CanBind); };

    zdpParam->OnGetProviderText = [this](TObject* S, int R, const QString& F, QString& V, int& H) {
        zdpParamGetProviderText(S, R, F, V, H);
    };
    zdpParam->OnBeforeSetProviderEidtText = [this](TObject* S, int R, const QString& F, QVariant& V, int& H) {
        zdpParamBeforeSetProviderEidtText(S, R, F, V, H);
    };
    zdpParam->OnAfterSetProviderEidtText = [this](TObject* S, int R, const QString& F, QVariant& V, int& H) {
        zdpParamAfterSetProviderEidtText(S, R, F, V, H);
    };
    zqgParamExpr->OnGetCellButtonStyle = [this](TZephraGrid* S, int C, int R, const QString& F, TZephraButtonStyle& B) {
        zqgParamExprGetCellButtonStyle(S, C, R, F, B);
    };
    zqgParamExpr->OnGetCellIsReadOnly = [this](TZephraGrid* S, int C, int R, const QString& F, bool& B) {
        zqgParamExprGetCellIsReadOnly(S, C, R, F, B);
    };
    zqgParamExpr->OnGetCellCanEdit = [this](TZephraGrid* S, int C, int R, const QString& F, bool& B) {
        zqgParamExprGetCellCanEdit(S, C, R, F, B);
    };
    zqgParamExpr->OnPickListGetOption = [this](TZephraGrid* S, int C, int R, const QString& F, QStringList& L,
                                               quint32& N) { zqgParamExprPickListGetOption(S, C, R, F, L, N); };
    zqgParamExpr->OnChange = [this](TZephraGrid* S) { zqgParamExprChange(S); };
}

// The grid is a child widget and is destroyed by the QWidget base, after the provider and the view
// held by this class. It is therefore unlinked first, and the view lets go of the component's
// parameters.
TfrmCompInputParam::~TfrmCompInputParam()
{
    UnlinkGridFromView(zqgParamExpr, zdpParam.get(), FDataView.get());
    FDataView->SetDataObject(nullptr);
}

// --- Binding -------------------------------------------------------------------------------

TCaComponentSet* TfrmCompInputParam::GetComponentSet() const
{
    // A missing project, or a list of another class, gives nullptr, so callers must test the
    // result.
    TCaProject* project = GetDataObj();
    auto* sets = project ? dynamic_cast<TCaComponentSetList*>(project->GetComponentSetList()) : nullptr;
    return sets ? sets->GetCurrentCompSet() : nullptr;
}

TCaProject* TfrmCompInputParam::GetDataObj() const { return dynamic_cast<TCaProject*>(GetDocProject()); }

TBeforeDataItemBindEvent TfrmCompInputParam::GetOnBeforeDataItemBind() const { return FDataView->OnBeforeDataItemBind; }

void TfrmCompInputParam::SetBeforeItemBind(TBeforeDataItemBindEvent AEvent) { FDataView->OnBeforeDataItemBind = std::move(AEvent); }

// Only remembers the setting; the grid follows at the next BindParamGrid.
void TfrmCompInputParam::SetReadOnly(bool Value) { FReadOnly = Value; }

void TfrmCompInputParam::DefaultBeforeDataItemBind(TObject* ADataItem, bool& CanBind)
{
    auto* param = dynamic_cast<TCaCompParam*>(ADataItem);
    // Only parameters of input type pitDispose become rows. Two of them are still left out: the
    // over-height parameter, and the vertical channel question for a horizontal component.
    CanBind = param && param->GetParamInputType() == pitDispose;
    if (!CanBind)
        return;
    if (SameText(param->GetCode(), ParamCodeOverHeight))
        CanBind = false;
    else if (SameText(param->GetCode(), CodeVertChannel) && FComponent && FComponent->GetCompDirect() == cdHorizontal)
        CanBind = false;
}

// Stores the height of the current drawing page's floor and tells whether the component's height
// may follow that floor. Without a page the stored height stays as it was; a page without a floor
// clears it. The floor named by OtherFloorName keeps its height but gives false.
bool TfrmCompInputParam::RefreshCurFloor()
{
    TCaProject* project = GetDataObj();
    auto* pages = project ? Supports<ICaBluePrintList>(project->GetBluePrintList()) : nullptr;
    auto* page = pages ? Supports<ICaBluePrint>(pages->GetCurBluePrint()) : nullptr;
    if (!page)
        return false;
    ICaFloor* floor = page->GetFloor();
    FCurFloorHeight.reset();
    if (floor)
        FCurFloorHeight = floor->GetHeight();
    return floor && floor->GetFloorName() != OtherFloorName;
}

bool TfrmCompInputParam::InitData(TObject* AComp)
{
    // The floor comes first, since the default height set in the loop below depends on both the
    // flag and the stored height.
    FHasRelationShip = RefreshCurFloor();
    bool result = false;
    if (auto* comp = dynamic_cast<TCaBasePrjComp*>(AComp)) {
        FComponent = comp;
        LoadLoopList(comp->GetCompSpec());
        TCaCompParamList* params = comp->GetParamList();
        for (int i = 0; i < params->Count(); ++i) {
            auto* param = dynamic_cast<TCaCompParam*>(params->GetItem(i));
            // The over-height parameter does not count, in line with the row filter, so a
            // component that has no other layout parameter gives false.
            if (!param || param->GetCode() == ParamCodeOverHeight || param->GetParamInputType() != pitDispose)
                continue;
            result = true;
            // Once the user has typed a height for the current laying mode, the default must not
            // overwrite it.
            if (!IsHeightModified(ParamCodeLayMode))
                ApplyDefaultInstallHeight();
            // The component is told of its installation position once per position: the mark set
            // below stops a second notice when the same component is selected again with the same
            // position.
            if (param->GetCode() == ParamCodeInstallPos && !IsHeightModified(ParamCodeInstallPos)) {
                const QString expr = param->GetParamExpr();
                comp->NotifyUpdateInstallPosHeight(expr);
                zqgParamExpr->InvalidateGrid();
                MarkHeightModified(expr, ParamCodeInstallPos);
            }
            BindParamGrid();
        }
    }
    if (!dynamic_cast<TCaBasePrjComp*>(AComp))
        FComponent = nullptr;
    // A component without layout parameters must not leave the last one's rows in the grid.
    if (!result)
        BindParamGrid();
    FHasCompInputParam = result;
    FNeedEdit = false;
    LoadLayingModeList();
    if (FComponent) {
        // The record of the previous component is dropped, because LoadHeightHistory does not set
        // a new one for a component without an installation height.
        FRecord = nullptr;
        LoadHeightHistory();
    }
    return result;
}

// Rebuilds the rows from the current component; without one the view gets no data object. The
// order matters: the view takes the new list before the provider binds, and the grid refreshes
// last.
void TfrmCompInputParam::BindParamGrid()
{
    TGridOptions options = zqgParamExpr->Options();
    zqgParamExpr->SetOptions(TGridOptions(FReadOnly ? options & ~goEditing : options | goEditing));
    // An open editor belongs to a row of the old list, so it is closed before the list is
    // exchanged.
    if (zqgParamExpr->EditorMode())
        zqgParamExpr->SetEditorMode(false);
    FDataView->SetDataObject(FComponent ? FComponent->GetParamList() : nullptr);
    zdpParam->DataBind();
    zqgParamExpr->RefreshView();
    // Row 0 is the title and column 0 is fixed, so the cursor goes to cell 1, 1, and only when
    // such a cell exists.
    if (zqgParamExpr->RowCount() > 1 && zqgParamExpr->ColCount() > 1)
        zqgParamExpr->MoveColRow(1, 1, true, true);
}

// Codes and ID paths are parallel lists: the code at an index belongs to the path at the same
// index, which the setting handler relies on. Both are emptied first, so without a loop list
// nothing of the last system remains.
void TfrmCompInputParam::LoadLoopList(const QString& ASpec)
{
    FLoopCodeList.clear();
    FLoopIDPathList.clear();
    TCaProject* project = GetDataObj();
    if (auto* loops = project ? dynamic_cast<TCaLoopList*>(project->GetLoopList(ASpec)) : nullptr)
        loops->GetRecordList(FLoopCodeList, FLoopIDPathList);
}

void TfrmCompInputParam::LoadLayingModeList()
{
    if (!SysOptionList)
        return;
    TOption* horizontal = SysOptionList->GetItemByName(DropDownHorLayMode);
    TOption* vertical = SysOptionList->GetItemByName(DropDownVerLayMode);
    // When either option is missing, the descriptions loaded earlier stay in use.
    if (!horizontal || !vertical)
        return;
    QStringList codes;
    horizontal->GetCodeList(codes);
    vertical->GetCodeList(codes);
    Slst.clear();
    for (const QString& text : codes) {
        const qsizetype open = text.indexOf(QLatin1Char('('));
        // Entries have the form code, "=", description: "AB(text)" becomes "AB=(text)" and "AB"
        // becomes "AB=". The bracket stays with the description, so that code and description
        // joined give the listed text again.
        Slst << (open < 0 ? text + QLatin1Char('=') : text.left(open) + QLatin1Char('=') + text.mid(open));
    }
}

// The first entry of that code wins; an unknown code gives an empty text, so the cell then shows
// the bare code.
QString TfrmCompInputParam::LayingDescription(const QString& ACode) const
{
    for (const QString& entry : Slst) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        if (entry.left(eq) == ACode)
            return entry.mid(eq + 1);
    }
    return QString();
}

// --- Heights -------------------------------------------------------------------------------

QString TfrmCompInputParam::ParamExprOf(const QString& ACode) const
{
    return FComponent ? FComponent->GetParamList()->GetParamExprByCode(ACode) : QString();
}

QString TfrmCompInputParam::ParamResultOf(const QString& ACode) const
{
    return FComponent ? FComponent->GetParamList()->GetParamResultByCode(ACode) : QString();
}

// The factor from metres to the unit of the installation height. Without a component or such a
// parameter the unit is empty, and the same two lookups are made with it.
double TfrmCompInputParam::MetreFactor() const
{
    TCaCompParam* height = FComponent ? FComponent->GetParamList()->GetItemByCode(ParamCodeInstallHeight) : nullptr;
    const QString units = height ? height->GetUnits() : QString();
    const QString metre = QStringLiteral("m");
    // The unit table may not know the unit; the length table of the expressions does.
    if (UnitExchanger && UnitExchanger->MatchUnits(metre, units))
        return UnitExchanger->UnitsExchange(metre, units);
    return UnitConvertRate(metre, units);
}

// A floor height of 3 with a factor of 1000 gives 3000; an unknown floor height counts as 0.
double TfrmCompInputParam::FloorHeightInParamUnit() const { return FCurFloorHeight.value_or(0) * MetreFactor(); }

// Gives a line component the height that suits its laying mode. It needs both the height and the
// laying mode parameter; other components are left alone.
void TfrmCompInputParam::ApplyDefaultInstallHeight()
{
    if (!FComponent || FComponent->GetDigitizerType() != tdtLines)
        return;
    TCaCompParamList* params = FComponent->GetParamList();
    TCaCompParam* height = params->GetItemByCode(ParamCodeInstallHeight);
    TCaCompParam* laying = params->GetItemByCode(ParamCodeLayMode);
    if (!height || !laying)
        return;
    const QString mode = laying->GetParamResult();
    // The floor's height applies only when the component is tied to a floor and the mode is not
    // one of the two floor laying codes; in the other cases the default kept for that mode is
    // used.
    const double value = FHasRelationShip && !IsFloorLayCode(mode) ? FloorHeightInParamUnit()
                                                                   : GetLayTypeDefaultInstallHeight(mode, FHasRelationShip);
    const QString text = FloatToStr(value);
    height->SetParamExpr(text);
    height->Calc();
    TCaInputStringHistory* history = CaInputStringHistory();
    TCaInputStringHistoryItem* item = history ? history->FindItemByIDPath(FComponent->GetIDPath()) : nullptr;
    // The default also goes to the front of an existing history record as height, "=", mode, for
    // example "3=AB", so that LoadHeightHistory, which runs later, can find it for this mode. No
    // record is created here.
    if (THistoryRecord* record = item ? item->GetRecordByName(ParamCodeInstallHeight) : nullptr)
        record->InsertValue(0, text + QLatin1Char('=') + mode);
}

// Makes sure the named record exists and holds a value for the mode, then fills AList with its
// values for that mode. Without an item neither AList nor ARecord changes, so the caller keeps
// what it had.
void TfrmCompInputParam::FillHistoryList(QStringList& AList, const QString& AMode, TCaInputStringHistoryItem* AItem,
                                         const QString& AName, const QString& AValue, THistoryRecord*& ARecord)
{
    if (!AItem)
        return;
    THistoryRecord* record = AItem->GetRecordByName(AName);
    if (record) {
        // An existing record is extended only when a mode is given, and neither the mode nor the
        // exact value is in it yet. With an empty mode it stays as it is.
        if (!AMode.isEmpty()) {
            bool listed = false;
            for (int i = 0; i < record->Count() && !listed; ++i)
                listed = record->GetStringValueByIndex(i) == AMode;
            if (!listed && record->IndexOf(AValue) < 0)
                record->InsertValue(0, AValue);
        }
    } else {
        // A new record starts with the present value, so the user has something to pick at the
        // first use.
        record = AItem->AddRecord(AName);
        if (record)
            record->AddValue(AValue);
    }
    ARecord = record;
    AList.clear();
    if (record)
        record->GetValueListByCode(&AList, AMode);
}

// FComponent must be set, as InitData sees to. A component with an installation height uses only
// that history; otherwise start and end height are loaded, each on its own.
void TfrmCompInputParam::LoadHeightHistory()
{
    TCaInputStringHistory* history = EnsureCaInputStringHistory();
    const QString path = FComponent->GetIDPath();
    TCaInputStringHistoryItem* item = history->FindItemByIDPath(path);
    // The history is kept per component, by its ID path; a component seen for the first time gets
    // an empty item.
    if (!item)
        item = history->AddItem(path);
    TCaCompParamList* params = FComponent->GetParamList();
    if (TCaCompParam* height = params->GetItemByCode(ParamCodeInstallHeight)) {
        QString value = height->GetParamResult();
        if (FComponent->GetDigitizerType() == tdtLines) {
            TCaCompParam* laying = params->GetItemByCode(ParamCodeLayMode);
            const QString mode = laying ? laying->GetParamResult() : QString();
            // A line's heights are remembered together with the laying mode, so that each mode
            // offers its own values.
            if (laying)
                value += QLatin1Char('=') + mode;
            FillHistoryList(FHistoryList, mode, item, ParamCodeInstallHeight, value, FRecord);
            if (!FHistoryList.isEmpty()) {
                // The first remembered height for the mode replaces the present one, and the
                // result is recalculated before the grid is bound again to show it.
                params->SetParamExpr(ParamCodeInstallHeight, FHistoryList.first());
                height->Calc();
            }
            BindParamGrid();
        } else {
            FillHistoryList(FHistoryList, QString(), item, ParamCodeInstallHeight, value, FRecord);
        }
        return;
    }
    if (TCaCompParam* start = params->GetItemByCode(ParamCodeStartHeight))
        FillHistoryList(FSHeightList, QString(), item, ParamCodeStartHeight, start->GetParamResult(), FSHeightRecord);
    if (TCaCompParam* end = params->GetItemByCode(ParamCodeEndHeight))
        FillHistoryList(FEHeightList, QString(), item, ParamCodeEndHeight, end->GetParamResult(), FEHeightRecord);
}

// Marks are kept per component and parameter result, not per code: when the laying mode changes, a
// mode that has no mark yet counts as unmodified and its default height may be set again.
bool TfrmCompInputParam::IsHeightModified(const QString& ACode) const
{
    if (!FComponent)
        return false;
    QString stored;
    return FModifiedCompList->ValueOf(FComponent->GetIDPath(), stored) && stored.contains(ParamResultOf(ACode));
}

// Adds the present result of ACode to the marks of the component, joined by commas, such as "X"
// and then "X,Y". A result already contained is not added twice.
void TfrmCompInputParam::MarkHeightModified(const QString& AValue, const QString& ACode)
{
    if (!FComponent)
        return;
    const QString path = FComponent->GetIDPath();
    // The result is read from the parameter, so the parameter must be calculated before this call.
    const QString result = ParamResultOf(ACode);
    QString stored;
    if (!FModifiedCompList->ValueOf(path, stored))
        FModifiedCompList->Add(path, result);
    else if (!stored.contains(result))
        FModifiedCompList->Modify(path, stored + QLatin1Char(',') + result);
    double value = 0;
    if (!TryStrToFloat(Trim(AValue), value))
        return;
    // For the two floor laying codes a typed height also becomes the default of that code, so it
    // reaches other components whose default is set later. A text that is not a number only leaves
    // the mark.
    if (SameText(result, LayCodeFC))
        SetLayTypeDefaultInstallHeight(LayCodeFC, value);
    else if (SameText(result, LayCodeFE))
        SetLayTypeDefaultInstallHeight(LayCodeFE, value);
}

// Drops the marks of all components, so the next InitData sets default heights again, even over
// typed ones.
void TfrmCompInputParam::ReSetIsHeightFromFloor() { FModifiedCompList->Clear(); }

// --- Grid and provider handlers ----------------------------------------------------------------

TCaCompParam* TfrmCompInputParam::GetCompParam(int ARow) const
{
    if (ARow < 0 || ARow >= zdpParam->GetRowCount())
        return nullptr;
    return dynamic_cast<TCaCompParam*>(zdpParam->GetRowDataObj(ARow));
}

void TfrmCompInputParam::zdpParamGetProviderText(TObject*, int ARow, const QString& FieldName, QString& Value, int&)
{
    TCaCompParam* param = GetCompParam(ARow);
    if (!param)
        return;
    if (FieldName == FieldIndex) {
        // Rows count from 0 but are shown from 1.
        Value = QString::number(ARow + 1);
    } else if (FieldName == FieldCode) {
        Value = param->GetCode();
        if (!param->GetUnits().isEmpty())
            Value += QLatin1Char('(') + param->GetUnits() + QLatin1Char(')');
    } else if (FieldName == FieldParamExpr && !zqgParamExpr->EditorMode()) {
        // This applies while no cell is being edited. The description is added for display only
        // and is not part of the stored expression.
        Value = param->GetParamExpr();
        if (param->GetCode() == ParamCodeLayMode)
            Value += LayingDescription(Value);
    }
}

void TfrmCompInputParam::zqgParamExprGetCellButtonStyle(TZephraGrid* Sender, int, int ARow, const QString& FieldName,
                                                        TZephraButtonStyle& NewButtonStyle)
{
    if (FieldName != FieldParamExpr)
        return;
    TCaCompParam* param = GetCompParam(Sender->RawToProviderRow(ARow));
    if (!param)
        return;
    const QString code = param->GetCode();
    // These codes get a drop-down whatever their edit type says, because the pick list handler has
    // its own list for them. For the rest the edit type decides.
    if (IsLoopParamCode(code) || IsYesNoCode(code) || code == ParamCodeWiringForm || code == ParamCodeInstallHeight ||
        code == ParamCodeInstallPos || code == ParamCodeStartHeight || code == ParamCodeEndHeight ||
        code == ParamCodeCraft || code == ParamCodeLayMode) {
        NewButtonStyle = tgbsDropDown;
        return;
    }
    switch (param->GetParamEditType()) {
    case etEditBox: NewButtonStyle = tgbsNone; break;
    case etCanEditItem:
    case etReadOnlyItem: NewButtonStyle = tgbsDropDown; break;
    case etPopuWindow: NewButtonStyle = tgbsEllipsis; break;
    }
}

void TfrmCompInputParam::zqgParamExprGetCellIsReadOnly(TZephraGrid* Sender, int, int ARow, const QString& FieldName,
                                                       bool& NewReadOnly)
{
    TCaCompParam* param = GetCompParam(Sender->RawToProviderRow(ARow));
    if (FieldName != FieldParamExpr || !param) {
        // Cells outside the value column, and rows without a parameter, are read-only.
        NewReadOnly = true;
        return;
    }
    const QString code = param->GetCode();
    // Values that must come from the list cannot be typed. For other parameters the flag keeps
    // what the grid passed in.
    if (param->GetParamEditType() == etReadOnlyItem || code == ParamCodeWiringForm || code == ParamCodeCalcSupport ||
        code == ParamCodeCalcClamp || code == ParamCodeOverHeight || code == CodeVertChannel || code == CodeHasTrap ||
        code == ParamCodeInstallPos)
        NewReadOnly = true;
}

void TfrmCompInputParam::zqgParamExprGetCellCanEdit(TZephraGrid* Sender, int, int ARow, const QString& FieldName,
                                                    bool& NewCanEdit)
{
    if (zdpParam->GetRowCount() == 0)
        return;
    if (FieldName != FieldParamExpr) {
        NewCanEdit = false;
        return;
    }
    TCaCompParam* param = GetCompParam(Sender->RawToProviderRow(ARow));
    const QString code = param ? param->GetCode() : QString();
    // The spacing is of use only with both calculations on, so a "no" in either one locks it. In
    // the same way the trap's type and length are locked when there is no trap.
    if (code == ParamCodeSpacing && (ParamExprOf(ParamCodeCalcSupport) == No || ParamExprOf(ParamCodeCalcClamp) == No))
        NewCanEdit = false;
    else if ((code == ParamCodeTrapType || code == CodeTrapLength) && ParamExprOf(CodeHasTrap) == No)
        NewCanEdit = false;
}

void TfrmCompInputParam::zqgParamExprPickListGetOption(TZephraGrid* Sender, int, int ARow, const QString& FieldName,
                                                       QStringList& APickList, quint32& ADropDownRow)
{
    if (FieldName != FieldParamExpr)
        return;
    TCaCompParam* param = GetCompParam(Sender->RawToProviderRow(ARow));
    if (!param)
        return;
    const QString code = param->GetCode();
    // The fixed codes are tested before the edit type, so their own lists win over the option list
    // of the parameter.
    if (IsLoopParamCode(code))
        APickList = FLoopCodeList;
    else if (IsYesNoCode(code))
        APickList = QStringList{Yes, No};
    else if (code == ParamCodeWiringForm)
        APickList = QStringList{QStringLiteral("管内穿线"), QStringLiteral("线槽配线"), QStringLiteral("其它")};
    else if (code == ParamCodeCraft)
        APickList = QStringList{QStringLiteral("焊铜"), QStringLiteral("压铜"), QStringLiteral("压铝")};
    else if (code == ParamCodeInstallHeight)
        APickList = FHistoryList;
    else if (code == ParamCodeInstallPos)
        APickList = QStringList{QStringLiteral("吸顶"), QStringLiteral("吊顶"), QStringLiteral("其它")};
    else if (code == ParamCodeStartHeight)
        APickList = FSHeightList;
    else if (code == ParamCodeEndHeight)
        APickList = FEHeightList;
    else if (param->GetParamEditType() == etCanEditItem || param->GetParamEditType() == etReadOnlyItem) {
        APickList = SysOptionCodes(param->GetDropDownItem());
        // Option lists open with one line per entry; the lists above leave the number of lines to
        // the grid.
        ADropDownRow = quint32(APickList.size());
    }
}

bool TfrmCompInputParam::Rejected(const QString& AMessage, int& HRValue) const
{
    // An empty message refuses the value without a dialog here.
    if (!AMessage.isEmpty())
        MessageDlgOwned(AMessage, mtInformation, MsgDlgButtons({mbOK}), zqgParamExpr);
    // The result goes out through HRValue, where -1 marks the refusal; the return value is true in
    // each case.
    HRValue = -1;
    return true;
}

// Checks the typed text and rewrites Value to the form in which the parameter stores it. A refusal
// goes through Rejected; codes not listed here pass unchanged.
void TfrmCompInputParam::zdpParamBeforeSetProviderEidtText(TObject*, int ARow, const QString& FieldName, QVariant& Value,
                                                           int& HRValue)
{
    if (FieldName != FieldParamExpr)
        return;
    TCaCompParam* param = GetCompParam(ARow);
    if (!param)
        return;
    const QString code = param->GetCode();
    const QString text = Value.toString();
    if (IsLoopParamCode(code)) {
        const qsizetype at = FLoopCodeList.indexOf(text);
        if (at < 0) {
            Rejected(code + QStringLiteral("要从列表中选择!"), HRValue);
            return;
        }
        // The user picks a loop by its code, but the parameter stores the ID path found at the
        // same index.
        Value = FLoopIDPathList.value(at);
    } else if (code == ParamCodeInstallHeight) {
        double value = 0;
        if (!TryStrToFloat(Trim(text), value)) {
            Rejected(QStringLiteral("安装高度要是数字!"), HRValue);
            return;
        }
        // The number is written back in standard form, so that blanks around it do not get into
        // the expression.
        Value = FloatToStr(value);
        FNeedEdit = true;
        // Only a line with a laying mode has its height compared; for the rest any number will do.
        if (!FComponent || FComponent->GetDigitizerType() != tdtLines ||
            !FComponent->GetParamList()->GetItemByCode(ParamCodeLayMode))
            return;
        const QString mode = ParamResultOf(ParamCodeLayMode);
        // The floor's height, brought to the parameter's unit, is the measure when it is known;
        // otherwise the default height of the mode is.
        const double compare =
            FCurFloorHeight ? FloorHeightInParamUnit() : GetLayTypeDefaultInstallHeight(mode, false);
        // The comparison is made when the component is tied to a floor or the mode is a floor
        // laying code. Of its answers only -2 refuses the height; then FNeedEdit is taken back,
        // and no further message is shown.
        if ((FHasRelationShip || IsFloorLayCode(mode)) &&
            CheckLayTypeMatchInstallHeight(mode, value, compare, true, zqgParamExpr) == -2) {
            FNeedEdit = false;
            Rejected(QString(), HRValue);
        }
    } else if (code == ParamCodeSpacing) {
        double value = 0;
        if (!TryStrToFloat(Trim(text), value))
            Rejected(QStringLiteral("间距要是数字!"), HRValue);
        else if (value <= 0)
            Rejected(QStringLiteral("间距要是大于零的数!"), HRValue);
        else
            Value = FloatToStr(value);
    } else if (code == ParamCodeWireCount) {
        qint32 value = 0;
        // The count must be a whole number: "2" passes, while "0" and "abc" are refused.
        if (!TryStrToInt(Trim(text), value) || value < 1)
            Rejected(QStringLiteral("根数要是整数且大于0!"), HRValue);
        else
            Value = QString::number(value);
    } else if (code == ParamCodeLayMode) {
        // Picked entries carry their description, and only the code may reach the parameter, since
        // laying modes are compared by code.
        Value = LayingCodeOf(text);
    } else if (code == ParamCodeStartHeight || code == ParamCodeEndHeight) {
        double value = 0;
        if (!TryStrToFloat(Trim(text), value))
            Rejected(code + QStringLiteral("要是数字!"), HRValue);
        else
            Value = FloatToStr(value);
    }
}

// Puts the value in front, without a duplicate, and cuts the list to its limit. With the list 5,
// 4, 3 a new 4 gives 4, 5, 3; a ninth different value pushes out the oldest. ARecord must not be
// null.
void TfrmCompInputParam::RememberRecent(QStringList& AList, THistoryRecord* ARecord, const QString& AValue)
{
    AList.removeAll(AValue);
    AList.prepend(AValue);
    while (AList.size() > HistoryLimit)
        AList.removeLast();
    // The record is rewritten as a whole, so that it holds the same values in the same order as
    // the list.
    ARecord->Clear();
    for (const QString& value : AList)
        ARecord->AddValue(value);
}

void TfrmCompInputParam::zdpParamAfterSetProviderEidtText(TObject*, int ARow, const QString& FieldName, QVariant& Value,
                                                          int&)
{
    if (FieldName != FieldParamExpr)
        return;
    TCaCompParam* param = GetCompParam(ARow);
    if (!param || !FComponent)
        return;
    // Calculated first, because the marks and the laying mode below are read from parameter
    // results.
    param->Calc();
    const QString code = param->GetCode();
    const QString typed = Value.toString();
    const bool line = FComponent->GetDigitizerType() == tdtLines;
    TCaCompParamList* params = FComponent->GetParamList();
    if (code == ParamCodeLayMode) {
        // This applies to every component type; the new default height that follows is for lines
        // only.
        FComponent->NotifyResetTrenchesExpr();
        if (!line)
            return;
        const QString mode = param->GetParamExpr();
        double height = GetLayTypeDefaultInstallHeight(mode, FHasRelationShip);
        // The floor is read again, since the current page may have changed since InitData. Its
        // height replaces the mode's default unless the mode is a floor laying code.
        if (RefreshCurFloor() && !IsFloorLayCode(mode))
            height = FloorHeightInParamUnit();
        TCaCompParam* install = params->GetItemByCode(ParamCodeInstallHeight);
        if (!install)
            return;
        const QString entry = FloatToStr(height) + QLatin1Char('=') + mode;
        // The entry, such as "3=AB", is added only once, so switching back and forth between modes
        // does not fill the record with copies.
        if (FRecord && FRecord->IndexOf(entry) < 0)
            FRecord->InsertValue(0, entry);
        FHistoryList.clear();
        if (FRecord)
            FRecord->GetValueListByCode(&FHistoryList, mode);
        // A height remembered for the new mode wins; when the record gives none, the height worked
        // out above is used.
        install->SetParamExpr(FHistoryList.value(0, FloatToStr(height)));
        install->Calc();
        // The height stands in another row than the edited one, so the provider is bound again to
        // show it.
        zdpParam->DataBind();
        zqgParamExpr->RefreshView();
    } else if (code == ParamCodeInstallHeight && line) {
        // The mark goes to the laying mode, not to the height: InitData asks for the laying mode's
        // mark before it sets a default, and so keeps the typed height.
        MarkHeightModified(typed, ParamCodeLayMode);
        if (FRecord && FRecord->GetName() == ParamCodeInstallHeight) {
            const QString mode = ParamExprOf(ParamCodeLayMode);
            // The height is stored with its mode, and the list is then read again for that mode,
            // so that the pick list offers the new value.
            FRecord->InsertValue(0, typed + QLatin1Char('=') + mode);
            FHistoryList.clear();
            FRecord->GetValueListByCode(&FHistoryList, mode);
        }
    } else if (code == ParamCodeInstallHeight) {
        // Components that are not lines have no laying mode in their history, so the plain list of
        // recent values serves them.
        if (FRecord)
            RememberRecent(FHistoryList, FRecord, typed);
    } else if (code == ParamCodeStartHeight) {
        if (FSHeightRecord)
            RememberRecent(FSHeightList, FSHeightRecord, typed);
    } else if (code == ParamCodeEndHeight) {
        if (FEHeightRecord)
            RememberRecent(FEHeightList, FEHeightRecord, typed);
    } else if (code == ParamCodeInstallPos) {
        zqgParamExpr->InvalidateGrid();
    }
}
