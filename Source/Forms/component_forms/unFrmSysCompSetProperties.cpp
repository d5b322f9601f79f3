#include "Forms/component_forms/unFrmSysCompSetProperties.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaLoopIntf.h"
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/expressions/unCaCompSysInputView.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unSysOptionCodes.h"
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
const QString FieldIndex = QStringLiteral("Index");
const QString FieldCode = QStringLiteral("Code");
const QString FieldParamExpr = QStringLiteral("ParamExpr");
} // namespace

TfrmSysCompSetProperties::TfrmSysCompSetProperties(QWidget* AParent)
    : QWidget(AParent), zqgParamExpr(new TZephraGrid(this)), FDataView(std::make_unique<TCaCompSysInputView>()),
      zdpParam(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpParam"), QStringLiteral("frmSysCompSetProperties")))
{
    setObjectName(QStringLiteral("SysCmpProp"));
    zqgParamExpr->setObjectName(QStringLiteral("zqgParamExpr"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(zqgParamExpr, 1);
    resize(308, 311);
    for (const QString& field : {FieldIndex, FieldCode, FieldParamExpr})
        zdpParam->AddField(field);
    zqgParamExpr->SetTitleRows(1);
    zqgParamExpr->SetFixedCols(1);
    zqgParamExpr->SetDefaultRowHeight(18);
    zqgParamExpr->SetDefaultDropDownRows(5);
    zqgParamExpr->SetOptions(TGridOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect |
                                          goColSizing));
    zqgParamExpr->AddColumn(FieldIndex, QStringLiteral("序号"), 30)->SetCanEdit(false);
    TZephraColumn* code = zqgParamExpr->AddColumn(FieldCode, QStringLiteral("参数名称"), 112);
    code->SetReadOnly(true);
    code->SetCanEdit(false);
    zqgParamExpr->AddColumn(FieldParamExpr, QStringLiteral("参数值"), 128);
    zqgParamExpr->SetGridViewState(gvTreeGrid);
    zqgParamExpr->SetDrawExpandCellCol(1);
    zqgParamExpr->SetRootObjectLayer(0);
    LinkGridToView(zqgParamExpr, zdpParam.get(), FDataView.get());

    zdpParam->OnGetProviderText = [](TObject*, int ARow, const QString& AField, QString& AValue, int& AResult) {
        if (AField != FieldIndex)
            return;
        AValue = QString::number(ARow + 1);
        AResult = 0;
    };
    zdpParam->OnGetProviderRowDataObjLayer = [this](TObject*, int ARow, int& ALayer) {
        if (TCaBasePageViewItem* row = ProviderRowItem(ARow))
            ALayer = row->GetLevel();
    };
    zdpParam->OnBeforeSetProviderEidtText = [this](TObject* ASender, int ARow, const QString& AField, QVariant& AValue,
                                                   int& AResult) {
        zdpParamBeforeSetProviderEidtText(ASender, ARow, AField, AValue, AResult);
    };
    // The set's own name row opens no subtree of its own.
    zqgParamExpr->OnCanDrawExpandCell = [](TZephraGrid* AGrid, int, int ARow, bool& ACanDraw) {
        if (ARow == 1 && AGrid->GridViewState() == gvTreeGrid)
            ACanDraw = false;
    };
    zqgParamExpr->OnGetCellCanEdit = [this](TZephraGrid* AGrid, int ACol, int ARow, const QString& AField, bool& ACanEdit) {
        zqgParamExprGetCellCanEdit(AGrid, ACol, ARow, AField, ACanEdit);
    };
    zqgParamExpr->OnGetCellIsReadOnly = [this](TZephraGrid* AGrid, int, int ARow, const QString& AField, bool& AReadOnly) {
        if (AField != FieldParamExpr) {
            AReadOnly = true;
            return;
        }
        TCaBasePageViewItem* row = ProviderRowItem(AGrid->RawToProviderRow(ARow));
        if (TCaCompParam* param = RowCompParam(row))
            AReadOnly = FReadOnly || param->GetParamEditType() == etReadOnlyItem;
        else if (auto* list = row ? dynamic_cast<TCaTemplateParamList*>(row->GetDataObj()) : nullptr)
            AReadOnly = FReadOnly || !list->GetCanEditCompName();
        else
            AReadOnly = true;
    };
    zqgParamExpr->OnGetCellButtonStyle = [this](TZephraGrid* AGrid, int, int ARow, const QString& AField,
                                                TZephraButtonStyle& AStyle) {
        if (AField != FieldParamExpr)
            return;
        TCaBasePageViewItem* row = ProviderRowItem(AGrid->RawToProviderRow(ARow));
        if (row && row->NameRowList()) {
            AStyle = tgbsNone;
            return;
        }
        TCaCompParam* param = RowCompParam(row);
        if (!param)
            return;
        AStyle = IsLoopParamCode(param->GetCode()) ? tgbsDropDown : EditTypeButtonStyle(param->GetParamEditType());
    };
    zqgParamExpr->OnPickListGetOption = [this](TZephraGrid* AGrid, int, int ARow, const QString& AField, QStringList& AList,
                                               quint32&) {
        if (AField != FieldParamExpr)
            return;
        TCaCompParam* param = RowCompParam(ProviderRowItem(AGrid->RawToProviderRow(ARow)));
        if (!param)
            return;
        if (IsLoopParamCode(param->GetCode()))
            AList = FLoopCodeList;
        else if (param->GetParamEditType() == etCanEditItem || param->GetParamEditType() == etReadOnlyItem)
            AList = SysOptionCodes(param->GetDropDownItem());
    };
}

TfrmSysCompSetProperties::~TfrmSysCompSetProperties()
{
    UnlinkGridFromView(zqgParamExpr, zdpParam.get(), FDataView.get());
    FDataView->SetDataObject(nullptr);
}

TCaProject* TfrmSysCompSetProperties::GetDataObj() const { return dynamic_cast<TCaProject*>(GetDocProject()); }

bool TfrmSysCompSetProperties::InitData(TCaSysComponentSet* AComponentSet)
{
    FComponentSet = AComponentSet;
    if (FComponentSet)
        if (TCaProject* project = GetDataObj())
            if (auto* loops = Supports<ICaLoopList>(project->GetLoopList(FComponentSet->GetCompSpec())))
                loops->GetRecordList(FLoopCodeList, FLoopIDPathList);
    return true;
}

void TfrmSysCompSetProperties::Clear()
{
    FComponentSet = nullptr;
    RefreshData();
}

void TfrmSysCompSetProperties::RefreshData()
{
    zqgParamExpr->SetOptions(FReadOnly ? zqgParamExpr->Options() & ~goEditing : zqgParamExpr->Options() | goEditing);
    // The rows refer to the old list: the grid lets go of them before the list goes.
    FDataView->SetDataObject(nullptr);
    zdpParam->DataBind();
    FTemplateParamList.reset();
    if (FComponentSet) {
        FTemplateParamList = std::make_unique<TCaTemplateParamList>();
        for (int i = 0; i < FComponentSet->Count(); ++i) {
            TCaSysComponent* library = FComponentSet->GetSysComp(i);
            if (!library)
                continue;
            // The list keeps copies of the parameters, so the template goes at once.
            TCaTemplateComponent temp;
            temp.AssignSysComponent(library);
            FTemplateParamList->AddCompSysInputParam(&temp);
        }
    }
    FDataView->SetDataObject(FTemplateParamList.get());
    zdpParam->DataBind();
}

QString TfrmSysCompSetProperties::GetCompName() const
{
    return FTemplateParamList ? FTemplateParamList->GetParamExpr() : QString();
}

TCaBasePageViewItem* TfrmSysCompSetProperties::ProviderRowItem(int AProviderRow) const
{
    return AProviderRow >= 0 ? FDataView->Row(AProviderRow) : nullptr;
}

TCaCompParam* TfrmSysCompSetProperties::RowCompParam(TCaBasePageViewItem* ARow)
{
    auto* input = ARow ? dynamic_cast<TCaCompSysInputParam*>(ARow->GetDataObj()) : nullptr;
    return input ? dynamic_cast<TCaCompParam*>(input->GetDataObject()) : nullptr;
}

void TfrmSysCompSetProperties::zdpParamBeforeSetProviderEidtText(TObject*, int ARow, const QString& FieldName,
                                                                 QVariant& Value, int&)
{
    if (FieldName != FieldParamExpr)
        return;
    TCaCompParam* param = RowCompParam(ProviderRowItem(ARow));
    if (!param || !IsLoopParamCode(param->GetCode()))
        return;
    // A text that is no listed code has no ID path at its position; it is stored as typed.
    const qsizetype index = FLoopCodeList.indexOf(Value.toString());
    if (index >= 0 && index < FLoopIDPathList.size())
        Value = FLoopIDPathList.at(index);
}

void TfrmSysCompSetProperties::zqgParamExprGetCellCanEdit(TZephraGrid*, int, int, const QString& FieldName,
                                                          bool& NewCanEdit)
{
    NewCanEdit = FieldName == FieldParamExpr && !FReadOnly;
}

TZephraButtonStyle EditTypeButtonStyle(TCaParamEditType AEditType)
{
    switch (AEditType) {
    case etEditBox: return tgbsNone;
    case etPopuWindow: return tgbsEllipsis;
    default: return tgbsDropDown;
    }
}

void FitLastGridColumn(TZephraGrid* AGrid, int AWidth)
{
    TZephraGridColumns* columns = AGrid->Columns();
    if (!columns || columns->Count() == 0)
        return;
    int sum = 0;
    for (int c = 0; c + 1 < columns->Count(); ++c)
        sum += std::max(0, columns->GetColumn(c)->Width());
    if (sum < AWidth - 25)
        columns->GetColumn(columns->Count() - 1)->SetWidth(std::max(120, AWidth - sum - 25));
}

void TfrmSysCompSetProperties::FrameResize() { FitLastGridColumn(zqgParamExpr, width()); }

void TfrmSysCompSetProperties::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    FrameResize();
}
