#include "Forms/component_forms/unFrmCompSetProperties.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/expressions/unCaCompSysInputView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include <QListWidget>
#include <QVBoxLayout>

TfrmCompSetProperties::TfrmCompSetProperties(QWidget* AParent)
    : QWidget(AParent), zqgParamExpr(new TZephraGrid(this)), chklst_QDDE(new QListWidget(this)),
      zdpParam(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpParam"), QStringLiteral("frmCompSetProperties"))),
      FView(std::make_unique<TCaCompSysInputView>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(zqgParamExpr, 1);
    layout->addWidget(chklst_QDDE);
    chklst_QDDE->hide();
    zdpParam->AddField(QStringLiteral("Code"));
    zdpParam->AddField(QStringLiteral("ParamExpr"));
    zqgParamExpr->SetFixedCols(0);
    zqgParamExpr->SetOptions(zqgParamExpr->Options() | goEditing);
    zqgParamExpr->AddColumn(QStringLiteral("Code"), QStringLiteral("参数名称"), 140)->SetCanEdit(false);
    zqgParamExpr->AddColumn(QStringLiteral("ParamExpr"), QStringLiteral("参数值"), 180)->SetCanEdit(false);
    LinkGridToView(zqgParamExpr, zdpParam.get(), FView.get());
}

TfrmCompSetProperties::~TfrmCompSetProperties()
{
    UnlinkGridFromView(zqgParamExpr, zdpParam.get(), FView.get());
    FView->SetDataObject(nullptr);
}

void TfrmCompSetProperties::InitData(TCaComponentSet* ASet)
{
    FCompSet = ASet;
    chklst_QDDE->setVisible(chklst_QDDE->count() > 0);
    RefreshData();
}

void TfrmCompSetProperties::RefreshData()
{
    zqgParamExpr->Columns()->GetColumn(1)->SetCanEdit(!FReadOnly);
    FView->SetDataObject(nullptr);
    FTemplateParamList = std::make_unique<TCaTemplateParamList>();
    if (FCompSet) {
        const int index = FCompSet->GetTemplateIndex() >= 0 && FCompSet->GetTemplateIndex() < FCompSet->GetTemplateCount()
                              ? FCompSet->GetTemplateIndex()
                              : 0;
        FTemplateParamList->AddCompSysInputParam(FCompSet->GetTemplateComponent(index));
        if (FTemplateParamList->GetParamExpr().isEmpty())
            FTemplateParamList->SetParamExpr(FCompSet->GetName());
    }
    FView->SetDataObject(FTemplateParamList.get());
    zdpParam->DataBind();
    zqgParamExpr->RefreshView();
}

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

void TfrmCompSetProperties::UpdateParamResultData() { }
