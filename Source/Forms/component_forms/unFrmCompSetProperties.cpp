/*
 * Shows a component set's name rows and input parameters in a grid whose value column can be
 * edited. Data runs from the set into an owned TCaTemplateParamList, then through the view and the
 * provider to the grid; RefreshData rebuilds that chain. Typed values come back through the
 * provider's before-set handler, which translates or refuses them. The parameter code decides
 * which button a cell has, what its list offers and which picker opens, and one pick can fill
 * several related parameters.
 */
#include "Forms/component_forms/unFrmCompSetProperties.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/expressions/unCaCompSysInputView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaLoopIntf.h"
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/expressions/unCalcObj.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "Forms/component_forms/unFrmSelDuctMaterial.h"
#include "Forms/component_forms/unFrmSelPipeMaterial.h"
#include "Forms/component_forms/unFrmSysCompSetProperties.h"
#include <QListWidget>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
// Serves both as the group to search for and as the caption of the check list's header row.
const QString CalcResultGroup = QStringLiteral("计算结果");
const QString ExprField = QStringLiteral("ParamExpr");

// Codes whose value must be a number above 0.
bool IsPositiveNumberCode(const QString& ACode)
{
    static const QStringList codes = {QStringLiteral("公称管径D_0"), QStringLiteral("管道壁厚H"), QStringLiteral("保温厚度"),
                                      QStringLiteral("内径"), QStringLiteral("外径"), QStringLiteral("根数")};
    // The match is exact, so a code with an extra prefix or suffix escapes the number check.
    return codes.contains(ACode);
}

// Compares object identity and not codes, and looks at the list's own parameters without
// descending into child lists.
bool ListHolds(TCaTemplateParamList* AList, TCaCompSysInputParam* AParam)
{
    for (int i = 0; i < AList->ParamCount(); ++i)
        if (AList->GetInputParam(i) == AParam)
            return true;
    return false;
}

// The first match wins when a code occurs twice; null means the list has no such parameter, so
// callers have to test the result.
TCaCompSysInputParam* FirstOfCode(TCaTemplateParamList* AList, const QString& ACode)
{
    for (int i = 0; i < AList->ParamCount(); ++i)
        if (AList->GetInputParam(i)->GetParamCode() == ACode)
            return AList->GetInputParam(i);
    return nullptr;
}
} // namespace

TfrmCompSetProperties::TfrmCompSetProperties(QWidget* AParent)
    : QWidget(AParent), zqgParamExpr(new TZephraGrid(this)), chklst_QDDE(new QListWidget(this)),
      zdpParam(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpParam"), QStringLiteral("frmCompSetProperties"))),
      FView(std::make_unique<TCaCompSysInputView>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(zqgParamExpr, 1);
    layout->addWidget(chklst_QDDE);
    chklst_QDDE->setObjectName(QStringLiteral("chklst_QDDE"));
    chklst_QDDE->setFixedHeight(142);
    chklst_QDDE->hide();
    resize(587, 542);
    zdpParam->AddField(QStringLiteral("Code"));
    zdpParam->AddField(QStringLiteral("ParamExpr"));
    zqgParamExpr->SetFixedCols(0);
    zqgParamExpr->SetDefaultRowHeight(18);
    zqgParamExpr->SetDefaultDropDownRows(5);
    zqgParamExpr->SetOptions(zqgParamExpr->Options() | goEditing);
    zqgParamExpr->AddColumn(QStringLiteral("Code"), QStringLiteral("参数名称"), 253)->SetCanEdit(false);
    // Both columns start locked; RefreshData opens this one according to the read-only flag.
    zqgParamExpr->AddColumn(QStringLiteral("ParamExpr"), QStringLiteral("参数值"), 307)->SetCanEdit(false);
    LinkGridToView(zqgParamExpr, zdpParam.get(), FView.get());
    zdpParam->OnBeforeSetProviderEidtText = [this](TObject* ASender, int ARow, const QString& AField, QVariant& AValue,
                                                   int& AResult) {
        zdpParamBeforeSetProviderEidtText(ASender, ARow, AField, AValue, AResult);
    };
    zdpParam->OnGetProviderEditText = [this](TObject*, int, const QString&, QString& AValue, int&) { OldValue = AValue; };
    zqgParamExpr->OnGetCellButtonStyle = [this](TZephraGrid* AGrid, int, int ARow, const QString& AField,
                                                TZephraButtonStyle& AStyle) {
        if (AField != ExprField)
            return;
        TCaBasePageViewItem* row = ProviderRowItem(AGrid->RawToProviderRow(ARow));
        // Names are typed directly, so their rows get no button.
        if (!row || row->NameRowList()) {
            AStyle = tgbsNone;
            return;
        }
        TCaCompParam* param = RowCompParam(row);
        if (!param)
            return;
        const QString code = param->GetCode();
        // Codes with a special editor take precedence over the parameter's own edit type, which
        // counts only in the last branch. 风管壁厚H drops down only while FDuctBHLst has entries,
        // which come from the duct material picker or SetDuctBHLst.
        if (IsLoopParamCode(code))
            AStyle = tgbsDropDown;
        else if (code == QStringLiteral("风管材质"))
            AStyle = tgbsEllipsis;
        else if (code == QStringLiteral("风管壁厚H"))
            AStyle = FDuctBHLst.isEmpty() ? tgbsNone : tgbsDropDown;
        else if (code == QStringLiteral("公称管径D_0") || code == QStringLiteral("管道材质"))
            AStyle = tgbsEllipsis;
        else
            AStyle = EditTypeButtonStyle(param->GetParamEditType());
    };
    zqgParamExpr->OnPickListGetOption = [this](TZephraGrid* AGrid, int, int ARow, const QString& AField, QStringList& AList,
                                               quint32& ARows) {
        if (AField != ExprField)
            return;
        TCaCompParam* param = RowCompParam(ProviderRowItem(AGrid->RawToProviderRow(ARow)));
        if (param) {
            const QString code = param->GetCode();
            if (IsLoopParamCode(code))
                AList = FLoopCodeList;
            else if (code == QStringLiteral("风管壁厚H"))
                AList = FDuctBHLst;
        }
        // Sized from whatever AList now holds: a parameter matching neither code above keeps the
        // list that was passed in.
        ARows = quint32(AList.size());
    };
    zqgParamExpr->OnGetCellCanEdit = [this](TZephraGrid* AGrid, int ACol, int ARow, const QString& AField, bool& ACanEdit) {
        zqgParamExprGetCellCanEdit(AGrid, ACol, ARow, AField, ACanEdit);
    };
    zqgParamExpr->OnEditButtonClick = [this](TZephraGrid* AGrid, int, int ARow, const QString& AField, QString&, bool&) {
        // The click handler expects a provider row, so the grid row is converted here.
        if (AField == ExprField)
            zqgParamExprEditButtonClick(AGrid->RawToProviderRow(ARow));
    };
}

TfrmCompSetProperties::~TfrmCompSetProperties()
{
    // The provider and the view are members and go before the base class deletes the child grid,
    // so the links are cut while all three still exist.
    UnlinkGridFromView(zqgParamExpr, zdpParam.get(), FView.get());
    FView->SetDataObject(nullptr);
}

bool TfrmCompSetProperties::InitData(TCaComponentSet* ASet)
{
    FCompSet = ASet;
    if (FCompSet) {
        // Sorted before RefreshData reads the template into the parameter list.
        if (TCaTemplateComponent* current = FCompSet->GetCurrentTemplate())
            current->SortSubItem();
        // SetProject has to come before InitData for these lists to be loaded; without a project
        // they keep what they held. They run in parallel: entry i of the codes belongs to entry i
        // of the ID paths.
        if (FProject)
            if (auto* loops = Supports<ICaLoopList>(FProject->GetLoopList(FCompSet->GetCompSpec())))
                loops->GetRecordList(FLoopCodeList, FLoopIDPathList);
    }
    RebuildCheckList();
    RefreshData();
    return true;
}

// Merges the result parameters of all templates into one list with each code once. If the first
// template has A and B and the second B and C, the list shows the header, A, B and C, and B takes
// its tick from the first template.
void TfrmCompSetProperties::RebuildCheckList()
{
    chklst_QDDE->setUpdatesEnabled(false);
    chklst_QDDE->clear();
    QStringList texts;
    for (int t = 0; FCompSet && t < FCompSet->GetTemplateCount(); ++t) {
        TCaCompParamList* params = FCompSet->GetTemplateComponent(t)->GetParamList();
        QList<TObject*> found;
        // A non-zero return or an empty result means that this template contributes nothing.
        if (!params || params->GetParamlistByGroup(CalcResultGroup, &found, false) != 0 || found.isEmpty())
            continue;
        // The header is added with the first template that has results, so without any the list
        // stays empty and is hidden below.
        if (!texts.contains(CalcResultGroup)) {
            texts.append(CalcResultGroup);
            auto* header = new QListWidgetItem(CalcResultGroup, chklst_QDDE);
            header->setBackground(QColor(0xC0, 0xC0, 0xC0));
            header->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            header->setCheckState(Qt::Unchecked);
        }
        for (TObject* obj : found) {
            auto* param = dynamic_cast<TCaCompParam*>(obj);
            if (!param || texts.contains(param->GetCode()))
                continue;
            texts.append(param->GetCode());
            auto* item = new QListWidgetItem(param->GetCode(), chklst_QDDE);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(param->GetIsChecked() ? Qt::Checked : Qt::Unchecked);
        }
    }
    chklst_QDDE->setUpdatesEnabled(true);
    chklst_QDDE->setVisible(chklst_QDDE->count() > 0);
}

// Lighter than InitData: it does not sort the template, reload the system numbers or rebuild the
// check list.
void TfrmCompSetProperties::UpdateFrm(TCaComponentSet* ASet)
{
    FCompSet = ASet;
    RefreshData();
}

void TfrmCompSetProperties::Clear()
{
    FCompSet = nullptr;
    RefreshData();
}

// Replaces the parameter list object, so a pointer taken earlier from TemplateParamList is no
// longer valid after this call.
void TfrmCompSetProperties::RefreshData()
{
    zqgParamExpr->Columns()->GetColumn(1)->SetCanEdit(!FReadOnly);
    zqgParamExpr->SetOptions(FReadOnly ? zqgParamExpr->Options() & ~goEditing : zqgParamExpr->Options() | goEditing);
    // The view points into the list, so it is detached before the reset destroys that list.
    FView->SetDataObject(nullptr);
    FTemplateParamList.reset();
    if (FCompSet) {
        FTemplateParamList = std::make_unique<TCaTemplateParamList>();
        // An index outside the templates falls back to the first one: with three templates, -1 and
        // 3 both become 0.
        const int index = FCompSet->GetTemplateIndex() >= 0 && FCompSet->GetTemplateIndex() < FCompSet->GetTemplateCount()
                              ? FCompSet->GetTemplateIndex()
                              : 0;
        FTemplateParamList->AddCompSysInputParam(FCompSet->GetTemplateComponent(index));
        // A list without a name expression takes the set's name, so the name row starts with it.
        if (FTemplateParamList->GetParamExpr().isEmpty())
            FTemplateParamList->SetParamExpr(FCompSet->GetName());
        // The chosen template is already in the list, so only the others are added here: with
        // index 1 of three, these are 0 and 2.
        for (int t = 0; t < FCompSet->GetTemplateCount(); ++t)
            if (t != index)
                FTemplateParamList->AddCompID(FCompSet->GetTemplateComponent(t));
    }
    // The order follows the data: the view gets the list, the provider rebinds to the view, and
    // the grid redraws from the provider.
    FView->SetDataObject(FTemplateParamList.get());
    zdpParam->DataBind();
    zqgParamExpr->RefreshView();
}

// Only stores the flag. The column and the grid options follow at the next RefreshData, so it is
// best set before InitData, as TfrmCompSetPropEdit does.
void TfrmCompSetProperties::SetReadOnly(bool AFlag) { FReadOnly = AFlag; }

QString TfrmCompSetProperties::GetCompName() const
{
    return FTemplateParamList ? FTemplateParamList->GetParamExpr() : QString();
}

void TfrmCompSetProperties::SetCompNameManual(const QString& AName)
{
    FView->SetCompNameManual(AName);
    zqgParamExpr->RefreshView();
}

void TfrmCompSetProperties::UpdateParamResultData()
{
    for (int t = 0; FCompSet && t < FCompSet->GetTemplateCount(); ++t) {
        TCaCompParamList* params = FCompSet->GetTemplateComponent(t)->GetParamList();
        if (!params)
            continue;
        for (int i = 0; i < chklst_QDDE->count(); ++i) {
            // The header row is looked up like the others and skipped when no parameter has its
            // text as code.
            TCaCompParam* param = params->GetItemByCode(chklst_QDDE->item(i)->text());
            if (!param)
                continue;
            param->SetIsChecked(chklst_QDDE->item(i)->checkState() == Qt::Checked);
            auto copy = std::make_unique<TCaCompParam>();
            copy->Assign(param);
            // FParamList owns the copy and FParamListView shows the same object as a raw pointer,
            // so both have to grow together. Two templates holding the same code give two copies,
            // and a second call appends again.
            FParamListView.append(copy.get());
            FParamList.push_back(std::move(copy));
        }
    }
}

// A negative row gives null, so callers have to test the result before using it.
TCaBasePageViewItem* TfrmCompSetProperties::ProviderRowItem(int AProviderRow) const
{
    return AProviderRow >= 0 ? FView->Row(AProviderRow) : nullptr;
}

// Goes from the view row to its input parameter and from there to the component parameter; a
// failed cast at either step gives null.
TCaCompParam* TfrmCompSetProperties::RowCompParam(TCaBasePageViewItem* ARow)
{
    auto* input = ARow ? dynamic_cast<TCaCompSysInputParam*>(ARow->GetDataObj()) : nullptr;
    return input ? dynamic_cast<TCaCompParam*>(input->GetDataObject()) : nullptr;
}

// Value is both input and output: a handler may replace it before it is stored. HRValue is written
// only to refuse and otherwise keeps the caller's value.
void TfrmCompSetProperties::zdpParamBeforeSetProviderEidtText(TObject*, int ARow, const QString& FieldName, QVariant& Value,
                                                              int& HRValue)
{
    if (FieldName != ExprField)
        return;
    TCaBasePageViewItem* row = ProviderRowItem(ARow);
    if (!row)
        return;
    if (TCaCompParam* param = RowCompParam(row)) {
        const QString code = param->GetCode();
        if (IsLoopParamCode(code)) {
            // The pick list shows codes; the parameter stores the ID path of the code. A text
            // that is no listed code is refused so that no path is lost.
            const int index = int(FLoopCodeList.indexOf(Value.toString()));
            // With the codes A1, A2 and the paths p1, p2, the text "A2" is stored as p2 and "A9"
            // is refused. The second test covers a path list shorter than the code list.
            if (index < 0 || index >= FLoopIDPathList.size()) {
                HRValue = -1;
                return;
            }
            Value = FLoopIDPathList.at(index);
        } else if (IsPositiveNumberCode(code)) {
            double number = 0;
            // "0.5" passes, while "0", "-3" and text that does not parse are refused. Writing the
            // test as a negated comparison also rejects a NaN.
            if (!TryStrToFloat(Value.toString(), number) || !(number > 0)) {
                MessageDlgOwned(code + QStringLiteral("要是数字且大于0！"), mtInformation, MsgDlgButtons({mbOK}), zqgParamExpr);
                HRValue = -1;
            }
        }
    } else if (row->NameRowList() && Value.toString().trimmed().isEmpty()) {
        // Only blank names are stopped while editing; equal names among siblings are found by
        // TfrmCompSetPropEdit when OK is pressed.
        MessageDlgOwned(QStringLiteral("构件名称不能为空或者全为空格！"), mtWarning, MsgDlgButtons({mbOK}), zqgParamExpr);
        HRValue = -1;
    }
}

void TfrmCompSetProperties::zqgParamExprGetCellCanEdit(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName,
                                                       bool& NewCanEdit)
{
    Q_UNUSED(ACol);
    NewCanEdit = FieldName == ExprField && !FReadOnly;
    // Without a grid the row cannot be converted, so the answer from the column and the read-only
    // flag stands.
    if (!NewCanEdit || !Sender)
        return;
    // The row can only narrow the permission: parameters of a read-only edit type and rows that
    // are neither parameter nor name are closed, and name rows stay open.
    TCaBasePageViewItem* row = ProviderRowItem(Sender->RawToProviderRow(ARow));
    if (!row)
        NewCanEdit = false;
    else if (TCaCompParam* param = RowCompParam(row))
        NewCanEdit = param->GetParamEditType() != etReadOnlyItem;
    else if (!row->NameRowList())
        NewCanEdit = false;
}

void TfrmCompSetProperties::FrameResize() { FitLastGridColumn(zqgParamExpr, width()); }

void TfrmCompSetProperties::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    FrameResize();
}

// Finds the list whose parameters belong together, so that a pick for one sub-component does not
// overwrite another's values. It searches the top list and its direct children, no deeper.
TCaTemplateParamList* TfrmCompSetProperties::HoldingList(TCaCompSysInputParam* AParam) const
{
    if (!FTemplateParamList)
        return nullptr;
    if (ListHolds(FTemplateParamList.get(), AParam))
        return FTemplateParamList.get();
    for (int i = 0; i < FTemplateParamList->ChildCount(); ++i)
        if (TCaTemplateParamList* child = FTemplateParamList->GetChildList(i); child && ListHolds(child, AParam))
            return child;
    return nullptr;
}

void TfrmCompSetProperties::zqgParamExprEditButtonClick(int ARow)
{
    TCaBasePageViewItem* row = ProviderRowItem(ARow);
    auto* input = row ? dynamic_cast<TCaCompSysInputParam*>(row->GetDataObj()) : nullptr;
    if (!input)
        return;
    const QString code = input->GetParamCode();
    TCaTemplateParamList* list = HoldingList(input);
    if (!list)
        return;
    QString value;
    if (code == QStringLiteral("风管材质")) {
        TfrmSelDuctMaterial picker;
        // Cancelling leaves before anything is written, so the old values stay.
        if (picker.exec() != mrOk)
            return;
        input->SetParamExpr(picker.SelDuctMaterial());
        // The thickness has to suit the chosen material, so it is set along with it, and the new
        // list becomes what its drop-down offers.
        if (TCaCompSysInputParam* bh = FirstOfCode(list, QStringLiteral("风管壁厚H")))
            bh->SetParamExpr(picker.SelDuctBH());
        FDuctBHLst = picker.DuctBHLst();
    } else if (code == QStringLiteral("管道材质") || code == QStringLiteral("公称管径D_0")) {
        TCaCompSysInputParam* material = FirstOfCode(list, QStringLiteral("管道材质"));
        TCaCompSysInputParam* diameterParam = FirstOfCode(list, QStringLiteral("公称管径D_0"));
        double diameter = 0;
        // The diameter may be an expression, so it is calculated to preselect the picker's
        // position. A non-zero result code means failure, and the picker then starts from 0, as it
        // does when the parameter is absent.
        if (diameterParam && GlobalCalcObj()->Calc(nullptr, diameterParam->GetParamExpr(), diameter) != 0)
            diameter = 0;
        TfrmSelPipeMaterial picker;
        picker.InitPos(material ? material->GetParamExpr() : QString(), diameter);
        if (picker.exec() != mrOk)
            return;
        input->SetParamExpr(code == QStringLiteral("管道材质") ? picker.SelPipeMaterial() : picker.SelPipeDiameter());
        // All parameters with these five codes follow the pick, duplicates included, so that
        // material, diameters and wall thickness describe the same pipe.
        for (int i = 0; i < list->ParamCount(); ++i) {
            TCaCompSysInputParam* p = list->GetInputParam(i);
            const QString c = p->GetParamCode();
            if (c == QStringLiteral("管道材质"))
                p->SetParamExpr(picker.SelPipeMaterial());
            else if (c == QStringLiteral("公称管径D_0"))
                p->SetParamExpr(picker.SelPipeDiameter());
            else if (c == QStringLiteral("管道壁厚H"))
                p->SetParamExpr(picker.SelPipeBH());
            else if (c == QStringLiteral("外径"))
                p->SetParamExpr(picker.SelPipeWJ());
            else if (c == QStringLiteral("内径"))
                p->SetParamExpr(picker.SelPipeNJ());
        }
        zdpParam->DataBind();
        // The writes above bypass the provider, so the hook is called directly; with automatic
        // naming on, it regenerates the names. The slot may be empty, hence the test.
        if (CompSysInputChangeNotify)
            CompSysInputChangeNotify();
    } else {
        // Other codes have no picker, so nothing is changed or rebound.
        return;
    }
    value = input->GetParamExpr();
    zdpParam->DataBind();
    zqgParamExpr->RefreshView();
    // The edit goes through the provider, so the value check and the embedding form's
    // after-set handler run as for a typed value.
    const int at = FView->Count();
    // The row is found by its parameter object, so the match does not depend on ARow still being
    // right after the rebinding.
    for (int i = 0; i < at; ++i)
        if (FView->Row(i) && FView->Row(i)->GetDataObj() == input) {
            (void)zdpParam->SetEditText(i, ExprField, value);
            break;
        }
}
