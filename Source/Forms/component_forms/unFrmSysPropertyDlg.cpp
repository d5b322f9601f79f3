#include "Forms/component_forms/unFrmSysPropertyDlg.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaDigitizerParam.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int InputLeft = 96;
constexpr int InputWidth = 110;

QLabel* AddLabel(QWidget* AParent, const QString& AText, int AY)
{
    auto* label = new QLabel(AText, AParent);
    label->setGeometry(10, AY, 86, 21);
    return label;
}

QComboBox* AddCombo(QWidget* AParent, int AY, bool AEditable, const QStringList& AItems)
{
    auto* combo = new QComboBox(AParent);
    combo->setEditable(AEditable);
    combo->setGeometry(InputLeft, AY, InputWidth, 21);
    combo->addItems(AItems);
    return combo;
}

} // namespace

TfrmSysPropertyDlg::TfrmSysPropertyDlg(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("编辑属性"));
    setFixedSize(225, 286);
    AddLabel(this, QStringLiteral("属性名："), 14);
    edtName = new QLineEdit(this);
    edtName->setGeometry(InputLeft, 14, InputWidth, 21);
    lblStar1 = NewParamStar(this, InputLeft + InputWidth + 3, 14);
    AddLabel(this, QStringLiteral("数据类型："), 46);
    cbbDataType = AddCombo(this, 46, false, TCaCompParam::ChsParamTypeList());
    AddLabel(this, QStringLiteral("分组类型："), 78);
    cbbGroup = AddCombo(this, 78, false, TCaCompParam::ChsParamGroupList());
    lblStar2 = NewParamStar(this, InputLeft + InputWidth + 3, 78);
    AddLabel(this, QStringLiteral("参数类型："), 110);
    cbbInputType = AddCombo(this, 110, false, TCaCompParam::ChsParamInputTypeList());
    AddLabel(this, QStringLiteral("汇总特征参数："), 146);
    rgSumCharacter = new QGroupBox(this);
    rgSumCharacter->setGeometry(InputLeft, 138, InputWidth, 36);
    auto* sumLayout = new QHBoxLayout(rgSumCharacter);
    sumLayout->setContentsMargins(6, 2, 6, 2);
    rbSumYes = new QRadioButton(QStringLiteral("是"), rgSumCharacter);
    rbSumNo = new QRadioButton(QStringLiteral("否"), rgSumCharacter);
    sumLayout->addWidget(rbSumYes);
    sumLayout->addWidget(rbSumNo);
    auto* sumGroup = new QButtonGroup(rgSumCharacter);
    sumGroup->addButton(rbSumYes);
    sumGroup->addButton(rbSumNo);
    rbSumNo->setChecked(true);
    AddLabel(this, QStringLiteral("单  位："), 186);
    QStringList units;
    if (SysOptionList)
        if (TOption* option = SysOptionList->GetItemByName(QStringLiteral("单位列表")))
            option->GetCodeList(units);
    cbbUnits = AddCombo(this, 186, true, units);
    // Kept below the visible area: the definition carries them, the user does not see them.
    lblEditType = AddLabel(this, QStringLiteral("编辑类型："), 300);
    lblEditType->hide();
    cbbEditType = AddCombo(this, 300, false, TCaCompParam::ChsParamEditTypeList());
    cbbEditType->hide();
    lblDropList = AddLabel(this, QStringLiteral("下拉列表项："), 330);
    lblDropList->hide();
    QStringList options;
    if (SysOptionList)
        for (int i = 0; i < SysOptionList->Count(); ++i)
            options << SysOptionList->GetItem(i)->GetName();
    cbbDropList = AddCombo(this, 330, false, options);
    cbbDropList->hide();
    pnlParamName = NewParamInputPanel(edtName);
    pnlDataType = NewParamInputPanel(cbbDataType);
    pnlGroupType = NewParamInputPanel(cbbGroup);
    pnlInputType = NewParamInputPanel(cbbInputType);
    pnlSumCharacter = NewParamInputPanel(rgSumCharacter);
    pnlUnit = NewParamInputPanel(cbbUnits);
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setGeometry(30, 240, 75, 25);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setGeometry(120, 240, 75, 25);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSysPropertyDlg::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSysPropertyDlg::reject);
}

QString TfrmSysPropertyDlg::SumCharacterText() const
{
    return rbSumYes->isChecked() ? rbSumYes->text() : rbSumNo->isChecked() ? rbSumNo->text() : QString();
}

bool TfrmSysPropertyDlg::InitData(TCaCompParam* ACompParam, TfmPropType APropType)
{
    FCaCompParam = ACompParam;
    FPropType = APropType;
    cbbInputType->setEnabled(true);
    rgSumCharacter->setEnabled(true);
    InitParamDefinitionInputs(*this, *ACompParam, APropType, {edtName, cbbDataType, cbbGroup, cbbUnits, lblStar1, lblStar2});
    SelectComboText(cbbEditType, ACompParam->GetChsParamEditType());
    SelectComboText(cbbInputType, ACompParam->GetChsParamInputType());
    SelectComboText(cbbDropList, ACompParam->GetDropDownItem());
    (ACompParam->GetIsSumCharacter() ? rbSumYes : rbSumNo)->setChecked(true);
    ShowParamInputOrPanel(cbbDataType, pnlDataType, cbbDataType->currentText());
    ShowParamInputOrPanel(cbbGroup, pnlGroupType, cbbGroup->currentText());
    ShowParamInputOrPanel(cbbUnits, pnlUnit, cbbUnits->currentText());
    ShowParamInputOrPanel(edtName, pnlParamName, edtName->text());
    ShowParamInputOrPanel(cbbInputType, pnlInputType, cbbInputType->currentText());
    ShowParamInputOrPanel(rgSumCharacter, pnlSumCharacter, SumCharacterText());
    return true;
}

void TfrmSysPropertyDlg::InitEditState()
{
    if (!FCaCompParam)
        return;
    const QString code = FCaCompParam->GetCode();
    edtName->setEnabled(!dynamic_cast<TCaDigitizerParam*>(FCaCompParam) && !SameText(code, ParamCodeCompName) &&
                        !SameText(code, ParamCodeLocation) && !IsLoopParamCode(code));
    cbbInputType->setEnabled(FCaCompParam->GetParamInputType() != pitInput);
    rgSumCharacter->setEnabled(false);
    ShowParamInputOrPanel(edtName, pnlParamName, edtName->text());
    ShowParamInputOrPanel(cbbInputType, pnlInputType, cbbInputType->currentText());
    ShowParamInputOrPanel(rgSumCharacter, pnlSumCharacter, SumCharacterText());
}

void TfrmSysPropertyDlg::btnOKClick()
{
    if (!FCaCompParam)
        return;
    if (!TakeParamName(this, *FCaCompParam, FPropType, FCaCompParam->GetCode(), edtName, cbbGroup))
        return;
    TCaCompParam& p = *FCaCompParam;
    if (cbbDataType->currentText() != p.GetChsParamType())
        p.SetChsParamType(cbbDataType->currentText());
    if (cbbInputType->currentText() != p.GetChsParamInputType())
        p.SetChsParamInputType(cbbInputType->currentText());
    if (cbbEditType->currentText() != p.GetChsParamEditType())
        p.SetChsParamEditType(cbbEditType->currentText());
    if (cbbGroup->currentText() != p.GetGroup())
        p.SetGroup(cbbGroup->currentText());
    if (cbbDropList->currentText() != p.GetDropDownItem())
        p.SetDropDownItem(cbbDropList->currentText());
    if (cbbUnits->currentText() != p.GetUnits())
        p.SetUnits(cbbUnits->currentText());
    p.SetIsSumCharacter(rbSumYes->isChecked());
    accept();
}

void TfrmSysPropertyDlg::reject() { done(mrCancel); }
