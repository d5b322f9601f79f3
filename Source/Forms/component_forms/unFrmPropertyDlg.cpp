/*
 * Lets the user edit one parameter definition and writes the result back on OK. The constructor
 * builds an input and a matching panel for each field and fills the choice lists. InitData must
 * run next: it stores the parameter and its mode and loads the inputs. btnOKClick then has the
 * name taken first and the other fields after it, while reject leaves the parameter as it was.
 */
#include "Forms/component_forms/unFrmPropertyDlg.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel* AddLabel(QWidget* AParent, const QString& AText, int AX, int AY)
{
    auto* label = new QLabel(AText, AParent);
    label->setGeometry(AX, AY, 70, 21);
    return label;
}

QComboBox* AddCombo(QWidget* AParent, int AX, int AY, bool AEditable)
{
    auto* combo = new QComboBox(AParent);
    combo->setEditable(AEditable);
    combo->setGeometry(AX, AY, 120, 21);
    return combo;
}

} // namespace

TfrmPropertyDlg::TfrmPropertyDlg(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("编辑属性"));
    setFixedSize(219, 216);
    const int x = 80;
    AddLabel(this, QStringLiteral("属性名："), 12, 16);
    edtName = new QLineEdit(this);
    edtName->setGeometry(x, 16, 120, 21);
    lblStar1 = NewParamStar(this, 204, 16);
    AddLabel(this, QStringLiteral("数据类型："), 12, 52);
    cbbDataType = AddCombo(this, x, 52, false);
    AddLabel(this, QStringLiteral("分组类型："), 12, 88);
    cbbGroup = AddCombo(this, x, 88, false);
    lblStar2 = NewParamStar(this, 204, 88);
    AddLabel(this, QStringLiteral("单  位："), 12, 124);
    cbbUnits = AddCombo(this, x, 124, true);
    pnlParamName = NewParamInputPanel(edtName);
    pnlDataType = NewParamInputPanel(cbbDataType);
    pnlGroupType = NewParamInputPanel(cbbGroup);
    pnlUnit = NewParamInputPanel(cbbUnits);
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setGeometry(30, 172, 75, 25);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setGeometry(116, 172, 75, 25);

    // A combo that is not editable can only show a text it has as an item, so the lists are filled
    // here, before InitData loads a parameter.
    cbbDataType->addItems(TCaCompParam::ChsParamTypeList());
    cbbGroup->addItems(TCaCompParam::ChsParamGroupList());
    if (SysOptionList)
        if (TOption* units = SysOptionList->GetItemByName(QStringLiteral("单位列表"))) {
            // The unit combo is editable, so a unit can still be typed when the option is missing
            // and the list stays empty.
            QStringList codes;
            units->GetCodeList(codes);
            cbbUnits->addItems(codes);
        }
    connect(btnOK, &QPushButton::clicked, this, &TfrmPropertyDlg::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmPropertyDlg::reject);
}

bool TfrmPropertyDlg::InitData(TCaCompParam* ACompParam, TfmPropType APropType)
{
    FCaCompParam = ACompParam;
    FPropType = APropType;
    // The parameter is dereferenced at once and must not be null. The inputs are loaded before the
    // panels, which are handed the texts the inputs hold at that moment.
    InitParamDefinitionInputs(*this, *ACompParam, APropType, {edtName, cbbDataType, cbbGroup, cbbUnits, lblStar1, lblStar2});
    edtName->setEnabled(ACompParam->GetCanChangeCode());
    ShowParamInputOrPanel(edtName, pnlParamName, edtName->text());
    ShowParamInputOrPanel(cbbDataType, pnlDataType, cbbDataType->currentText());
    ShowParamInputOrPanel(cbbGroup, pnlGroupType, cbbGroup->currentText());
    ShowParamInputOrPanel(cbbUnits, pnlUnit, cbbUnits->currentText());
    return true;
}

void TfrmPropertyDlg::btnOKClick()
{
    if (!FCaCompParam)
        return;
    // A refused name leaves the dialog open, with type, group and unit not yet written.
    if (!TakeParamName(this, *FCaCompParam, FPropType, FCaCompParam->GetName(), edtName, cbbGroup))
        return;
    // Each setter runs only on a difference: if just the unit was changed, SetUnits is called and
    // the other two are not.
    if (cbbDataType->currentText() != FCaCompParam->GetChsParamType())
        FCaCompParam->SetChsParamType(cbbDataType->currentText());
    if (cbbGroup->currentText() != FCaCompParam->GetGroup())
        FCaCompParam->SetGroup(cbbGroup->currentText());
    if (cbbUnits->currentText() != FCaCompParam->GetUnits())
        FCaCompParam->SetUnits(cbbUnits->currentText());
    accept();
}

void TfrmPropertyDlg::reject() { done(mrCancel); }
