// The value checks of the library component dialog, the names in use, the expression and
// colour editing behind the cell button, and what follows a stored value.
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaDigitizerParam.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraInplaceEdit.h"
#include "Forms/component_forms/unFrmModiExpr.h"
#include "Forms/component_forms/unFrmSysCompProperties.h"
#include <QColorDialog>
#include <QComboBox>

namespace {

const QString FieldParamExpr = QStringLiteral("ParamExpr");
const QString FieldNotes = QStringLiteral("Notes");

bool IsPositiveNumber(const QString& AText)
{
    double number = 0;
    return TryStrToFloat(AText, number) && number > 0;
}

bool IsCount(const QString& AText)
{
    qint32 count = 0;
    return TryStrToInt(AText, count) && count >= 1;
}

} // namespace

bool TfrmSysCompProperties::Refuse(const QString& AMessage)
{
    (void)MessageDlgOwned(AMessage, mtInformation, MsgDlgButtons({mbOK}), this);
    return false;
}

bool TfrmSysCompProperties::ExistsCompSetName(const QString& AName) const
{
    if (!FCaComponent)
        return false;
    if (auto* owner = dynamic_cast<TCaSysComponent*>(FCaComponent->GetOwner())) {
        for (int i = 0; i < owner->Count(); ++i)
            if (auto* sub = dynamic_cast<TCaSysComponent*>(owner->GetItem(i));
                sub && sub->GetGUID() != FCaComponent->GetGUID() && sub->GetName() == AName)
                return true;
        return false;
    }
    TCaSysComponentSet* own = FCaComponent->GetOwnerSet();
    auto* store = own ? dynamic_cast<TCaComponentStore*>(own->GetOwner()) : nullptr;
    if (!store)
        return false;
    QString spec = Trim(cbbSpec->currentText());
    if (spec.isEmpty())
        spec = QStringLiteral("其它");
    for (int i = 0; i < store->Count(); ++i)
        if (TCaSysComponentSet* set = store->GetSet(i);
            set && set->GetGUID() != own->GetGUID() && set->GetCompSpec() == spec && set->GetName() == AName)
            return true;
    return false;
}

void TfrmSysCompProperties::zdpPropertiesBeforeSetProviderEidtText(int ARow, const QString& FieldName, QVariant& Value,
                                                                   int& HRValue)
{
    const QString text = Trim(Value.toString());
    Value = text;
    TCaCompParam* param = FFrame ? ParamOfRow(zqgProperties->ProviderToRawRow(ARow)) : nullptr;
    if (FieldName != FieldParamExpr || !param)
        return;
    const QString code = param->GetCode();
    double number = 0;
    auto refuse = [&](const QString& AMessage) {
        (void)Refuse(AMessage);
        HRValue = -1;
    };
    if (code == ParamCodeCompName) {
        if (text.isEmpty())
            refuse(QStringLiteral("构件名称不能为空！"));
        else if (ExistsCompSetName(text))
            refuse(QStringLiteral("构件类别名称已经存在！"));
    } else if (code == ParamCodeSpacing) {
        if (!TryStrToFloat(text, number))
            refuse(QStringLiteral("间距要是数字!"));
        else if (number <= 0)
            refuse(QStringLiteral("间距要是大于零的数!"));
        else
            Value = FloatToStr(number);
    } else if (code == ParamCodeWireCount) {
        if (!IsCount(text))
            refuse(QStringLiteral("根数要是整数且大于0!"));
        else
            Value = QString::number(StrToIntDef(text, 1));
    } else if (QStringList{ParamCodeNominalDia, QStringLiteral("管道壁厚H"), QStringLiteral("保温厚度"), ParamCodeInnerDia,
                           ParamCodeOuterDia}
                   .contains(code)) {
        if (!IsPositiveNumber(text))
            refuse(code + QStringLiteral("要是数字且大于0!"));
        else if (TryStrToFloat(text, number))
            Value = FloatToStr(number);
    } else if (code == ParamCodeHorAngle) {
        if (!TryStrToFloat(text, number)) {
            refuse(QStringLiteral("水平夹角请输入-90至90之间的数字!"));
        } else {
            number = RoundTo(number, -2);
            if (number >= 90 || number <= -90)
                refuse(QStringLiteral("水平夹角请输入-90至90之间的数字！"));
            else
                Value = FloatToStr(number);
        }
    } else if (code == ParamCodeEndHeight) {
        if (!TryStrToFloat(text, number))
            refuse(QStringLiteral("终点标高请输入数字!"));
        else
            Value = FloatToStr(number);
    }
}

void TfrmSysCompProperties::zdpPropertiesAfterSetProviderEidtText(int, const QString& FieldName)
{
    if (!FCaComponent)
        return;
    if (FieldName != FieldNotes) {
        FCaComponent->Notify(nullptr, downMsg);
        (void)FCaComponent->Calc();
        if (TCaComponentStore* store = GetComponentStore())
            for (int i = 0; i < store->Count(); ++i)
                if (TCaSysComponentSet* set = store->GetSet(i)) {
                    set->Notify(nullptr, downMsg);
                    (void)set->Calc();
                }
    }
    RebindAfterStore();
    UpdateParasiticState();
}

bool TfrmSysCompProperties::EditParamExpr(TCaCompParam* AParam)
{
    if (!AParam || !FCaComponent)
        return false;
    TZephraInplaceEdit* inplace = zqgProperties->InplaceEditor();
    const QString start = zqgProperties->EditorMode() && inplace ? inplace->text() : AParam->GetParamExpr();
    TfrmModiExpr editor(this);
    editor.InitData(FCaComponent, start, true);
    if (editor.exec() != QDialog::Accepted)
        return false;
    TCaCompParam* selected = FCaCompParam;
    if (!selected)
        return false;
    const QString code = selected->GetCode();
    const QString expr = editor.GetExpr();
    const QString trimmed = Trim(expr);
    if (code == ParamCodeCompName) {
        if (expr != AParam->GetParamExpr()) {
            if (ExistsCompSetName(expr))
                (void)Refuse(QStringLiteral("构件类别名称已经存在！"));
            else
                AParam->SetParamExpr(expr);
        }
    } else if (code == ParamCodeWireCount) {
        if (!IsCount(trimmed))
            (void)Refuse(QStringLiteral("根数要是整数且大于0!"));
        else
            AParam->SetParamExpr(trimmed);
    } else if (code == ParamCodeInnerDia || code == ParamCodeOuterDia) {
        if (!IsPositiveNumber(trimmed))
            (void)Refuse(code + QStringLiteral("要是数字且大于0!"));
        else
            AParam->SetParamExpr(trimmed);
    } else {
        AParam->SetParamExpr(expr);
    }
    RecalcComponent();
    Rebind();
    return true;
}

void TfrmSysCompProperties::zqgPropertiesEditButtonClick()
{
    TCaCompParam* param = FCaCompParam;
    if (!param || !FCaComponent || IsReadOnly)
        return;
    if (param->GetCode() != ParamCodeDigitizerColor || !dynamic_cast<TCaDigitizerParam*>(param)) {
        (void)EditParamExpr(param);
        return;
    }
    dlgColor->setCurrentColor(QColor(int(quint32(FGridColor) & 0xFF), int(quint32(FGridColor) >> 8 & 0xFF),
                                     int(quint32(FGridColor) >> 16 & 0xFF)));
    if (dlgColor->exec() != QDialog::Accepted)
        return;
    const QColor chosen = dlgColor->selectedColor().isValid() ? dlgColor->selectedColor() : dlgColor->currentColor();
    // The colour's number, which reads back as the same colour.
    FGridColor = qint32(quint32(chosen.red()) | quint32(chosen.green()) << 8 | quint32(chosen.blue()) << 16);
    zqgProperties->SetEditorMode(false);
    FCaComponent->SetDigitizerColor(FGridColor);
    (void)FCaComponent->Calc();
    Rebind();
}
