/*
 * Shows one formula in a dialog, with four read-only texts above a grid in which only the value
 * column can be edited. InitFormula reads the formula from the data set, and BindFormula hands
 * that one object to two views, each paired with a provider that feeds its widgets. A value
 * accepted in the grid makes the upper form bind again, so its texts follow the parameters. For a
 * duplicate formula the grid also offers a creator row, and a value typed there ends in
 * AddDuplicateValue as a further parameter.
 */
#include "Forms/component_forms/unFrmFormula.h"
#include "BusiModel/bills/unCaItemCreator.h"
#include "BusiModel/foundation/db/unDBDataSet.h"
#include "CommForm/ZephraForm.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephdFormDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFormula.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// AField serves both as the bound field and as the end of the object name, so "Code" gives
// "edtCode". It has to be one of the fields added to FFormProvider. The caption is decoded as
// UTF-8 because it holds Chinese text in a narrow literal.
TZephdProviderEdit* NewFormEdit(QWidget* AParent, QFormLayout* ALayout, const char* ACaption, const char* AField)
{
    auto* edit = new TZephdProviderEdit(AParent);
    edit->setObjectName(QStringLiteral("edt") + QString::fromLatin1(AField));
    edit->SetFieldName(QString::fromLatin1(AField));
    edit->setReadOnly(true);
    ALayout->addRow(QString::fromUtf8(ACaption), edit);
    return edit;
}

} // namespace

TfrmFormula::TfrmFormula(QWidget* AParent)
    : QDialog(AParent), pnlFormula(new TZephraForm(this)), zqgParams(nullptr),
      FFormProvider(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpFormula"), QStringLiteral("frmFormula"))),
      FFormView(std::make_unique<TZephdFormDataView>()),
      FParamProvider(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpParams"), QStringLiteral("frmFormula"))),
      FParamView(std::make_unique<TPlainDataView>())
{
    setObjectName(QStringLiteral("frmFormula"));
    setWindowTitle(QStringLiteral("公式输入"));
    resize(460, 420);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout(pnlFormula);
    edtCode = NewFormEdit(pnlFormula, form, "公式代号", "Code");
    edtName = NewFormEdit(pnlFormula, form, "公式说明", "Name");
    edtFormulaStr = NewFormEdit(pnlFormula, form, "公式", "FormulaStr");
    edtExpr = NewFormEdit(pnlFormula, form, "生成表达式", "Expr");
    layout->addWidget(pnlFormula);
    auto* group = new QGroupBox(QStringLiteral("输入参数"), this);
    auto* groupLayout = new QVBoxLayout(group);
    zqgParams = new TZephraGrid(group);
    zqgParams->setObjectName(QStringLiteral("zqgParams"));
    groupLayout->addWidget(zqgParams);
    layout->addWidget(group, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    for (const char* field : {"Code", "Name", "FormulaStr", "Expr"})
        FFormProvider->AddField(QString::fromLatin1(field));
    FFormView->SetProvider(FFormProvider.get());
    FFormProvider->SetDataView(FFormView.get());
    pnlFormula->SetProvider(FFormProvider.get());

    FParamProvider->AddField(QStringLiteral("Index"));
    FParamProvider->AddField(QStringLiteral("Code"));
    FParamProvider->AddField(QStringLiteral("Name"));
    FParamProvider->AddField(QStringLiteral("Val"));
    // Fills only what the row object can't give by itself: the running number, where row 0 shows
    // 1, and the cells of the creator row. For other fields of ordinary rows AValue and ACode are
    // left as they came.
    FParamProvider->OnGetProviderText = [this](TObject*, int ARow, const QString& AField, QString& AValue, int& ACode) {
        TObject* row = FParamProvider->GetRowDataObj(ARow);
        if (AField == QStringLiteral("Index")) {
            AValue = row ? QString::number(ARow + 1) : QString();
            ACode = 0;
        } else if (dynamic_cast<TCaItemCreator*>(row) && FFormula) {
            // The new-value row names the parameter it repeats.
            const TFormulaParam* first = FFormula->GetParam(0);
            AValue = !first || AField == QStringLiteral("Val") ? QString()
                     : AField == QStringLiteral("Code")       ? first->GetCode()
                                                              : first->GetName();
            ACode = 0;
        }
    };
    // Editing starts from the same text as display, so the value cell of the creator row opens
    // empty.
    FParamProvider->OnGetProviderEditText = FParamProvider->OnGetProviderText;
    FParamProvider->OnBeforeSetProviderEidtText = [this](TObject*, int ARow, const QString&, QVariant& AValue, int& ACode) {
        if (!dynamic_cast<TCaItemCreator*>(FParamProvider->GetRowDataObj(ARow)))
            return;
        // The creator row holds no value of its own; a new parameter takes it.
        ACode = -1;
        const QString value = AValue.toString();
        // Adding a parameter rebinds and refreshes the grid, so it waits for the event loop, when
        // the running edit has returned. The text is captured by value because AValue is only a
        // reference, and having this as context drops the call if the dialog is gone.
        QTimer::singleShot(0, this, [this, value] { AddDuplicateValue(value); });
    };
    // An accepted value can change the generated expression, so the upper form is bound again.
    // Other codes, such as the -1 set for the creator row, leave it alone.
    FParamProvider->OnAfterSetProviderEidtText = [this](TObject*, int, const QString&, QVariant&, int ACode) {
        if (ACode == 0)
            FFormProvider->DataBind();
    };
    zqgParams->SetFixedCols(0);
    zqgParams->SetOptions(zqgParams->Options() | goEditing);
    // A value reaches the parameter when its edit ends, so the new-value row adds one only.
    zqgParams->SetTextReachesCellAtOnce(false);
    zqgParams->AddColumn(QStringLiteral("Index"), QStringLiteral("序号"), 40)->SetCanEdit(false);
    zqgParams->AddColumn(QStringLiteral("Code"), QStringLiteral("参数"), 80)->SetCanEdit(false);
    zqgParams->AddColumn(QStringLiteral("Name"), QStringLiteral("说明"), 160)->SetCanEdit(false);
    zqgParams->AddColumn(QStringLiteral("Val"), QStringLiteral("值"), 120);
    LinkGridToView(zqgParams, FParamProvider.get(), FParamView.get());
}

// The widgets are children freed by the base class destructor, after the providers and views held
// by unique_ptr are gone. The links are cut here while both sides still exist.
TfrmFormula::~TfrmFormula()
{
    UnlinkGridFromView(zqgParams, FParamProvider.get(), FParamView.get());
    pnlFormula->SetProvider(nullptr);
    FFormView->SetProvider(nullptr);
    FFormProvider->SetDataView(nullptr);
}

void TfrmFormula::InitFormula(const TDBDataSet& aDS, const QSqlDatabase& AConn)
{
    // An empty data set leaves a formula loaded earlier in place, still bound.
    if (aDS.IsEmpty() || aDS.Eof())
        return;
    // The views let go of the old formula first, since assigning FFormula below destroys it.
    FFormView->SetDataObject(nullptr);
    FParamView->SetDataObject(nullptr);
    FParamProvider->DataBind();
    FFormProvider->DataBind();
    if (aDS.FieldByName(QStringLiteral("FormulaType")).toInt() == 2)
        FFormula = std::make_unique<TDuplicateFormula>();
    else
        FFormula = std::make_unique<TFormula>();
    FFormula->ReadFromDB(aDS, AConn);
    FParamView->SetShowCreator(dynamic_cast<TDuplicateFormula*>(FFormula.get()) != nullptr);
    BindFormula();
    // With no fixed columns, column 3 is "Val", the one the user fills in.
    zqgParams->FocusCell(3, 1, true);
}

QString TfrmFormula::GetExpr() const { return FFormula ? FFormula->GetExpr() : QString(); }

// Also called after a parameter is added, so that the grid shows the new row and the form the new
// expression.
void TfrmFormula::BindFormula()
{
    FFormView->SetDataObject(FFormula.get());
    FParamView->SetDataObject(FFormula.get());
    FFormProvider->DataBind();
    FParamProvider->DataBind();
    zqgParams->RefreshView();
}

// The new parameter is copied from parameter 0, hence the refusal when there is none; an empty
// text adds nothing. If the first parameter holds 10 and the user types 12, a second one with the
// same code and the value 12 follows.
void TfrmFormula::AddDuplicateValue(const QString& AValue)
{
    if (!FFormula || AValue.isEmpty() || FFormula->Count() == 0)
        return;
    auto param = std::make_unique<TFormulaParam>();
    param->Assign(FFormula->GetParam(0));
    // Set after Assign, so that the typed value replaces the copied one.
    param->SetVal(AValue);
    FFormula->Add(std::move(param));
    BindFormula();
}
