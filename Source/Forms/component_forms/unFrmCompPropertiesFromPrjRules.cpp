// The parameter rules of the class properties frame: value checks before a store and what
// follows one, the pickers and the expression editor, and the hardware handbook lists.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaDigitizerParam.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/expressions/unCalcObj.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/compviews/unCaCompParamTreeView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridInplaceEdit.h"
#include "Forms/component_forms/unCaCompViewItem.h"
#include "Forms/component_forms/unFrmCompPropertiesFromPrj.h"
#include "Forms/component_forms/unFrmModiExpr.h"
#include "Forms/component_forms/unFrmSelDuctMaterial.h"
#include "Forms/component_forms/unFrmSelPipeMaterial.h"
#include <QColorDialog>
#include <QFileInfo>

namespace {

// Field name of the expression column, the one column the checks and the ellipsis button below act
// on.
const QString FieldParamExpr = QStringLiteral("ParamExpr");
// This and the next two are compared with GetCode and passed to the parameter list as keys, so
// they must equal the template's codes character by character.
const QString CodeDuctMaterial = QStringLiteral("风管材质");
const QString CodeDuctThickness = QStringLiteral("风管壁厚H");
const QString CodePipeThickness = QStringLiteral("管道壁厚H");

// Tells by the object's class, not by its code; a null parameter gives false.
bool IsDigitizer(const TCaCompParam* AParam) { return dynamic_cast<const TCaDigitizerParam*>(AParam) != nullptr; }

} // namespace

void TfrmCompPropertiesFromPrj::OpenHardwareHandbook()
{
    // The file is looked for first, so OpenDB is not called on a path with nothing there. A
    // missing file and a failed opening end in the same message.
    const QString path = SysDataPath() + CaConsts::HardwareManualDBFile;
    TBaseDB* db = QFileInfo::exists(path) ? TUniDACFactory::GetInstance()->OpenDB(path) : nullptr;
    if (!db) {
        MessageDlgOwned(QStringLiteral("打开五金手册出错"), mtError, MsgDlgButtons({mbOK}), this);
        return;
    }
    // Set on success alone: a null FWJCon is how LoadDuctThicknessList knows that there is no
    // handbook to query.
    FWJCon = db;
}

// Fills FDuctBHLst with the distinct sheet sizes the handbook lists for the template's current
// duct material.
void TfrmCompPropertiesFromPrj::LoadDuctThicknessList()
{
    TCaCompParam* material = ParamOf(CodeDuctMaterial);
    const QString code = material ? material->GetParamExpr() : QString();
    // Without a material, or without the handbook, the list of the last one read stays.
    if (code.isEmpty() || !FWJCon)
        return;
    // The material code is bound to the placeholder, not pasted into the SQL, so a quote in the
    // expression cannot break the statement.
    std::unique_ptr<TDBDataSet> rows = FWJCon->Query(
        QStringLiteral("SELECT DISTINCT \"StandSize\" FROM \"TEquMtWindPipe\" WHERE \"MaterCode\" = ? ORDER BY \"StandSize\""),
        {code});
    if (!rows)
        return;
    // Cleared only once the query has given a result set: a failed query keeps the old sizes,
    // while a material with no rows leaves the list empty.
    FDuctBHLst.clear();
    for (; !rows->Eof(); rows->Next())
        FDuctBHLst << FloatToStr(RoundFloat(rows->Field(0).toDouble(), -3));
}

// The result is always false, so a check can show its message and fail in a single return
// statement.
bool TfrmCompPropertiesFromPrj::Refuse(const QString& AMessage)
{
    MessageDlgOwned(AMessage, mtInformation, MsgDlgButtons({mbOK}), this);
    return false;
}

// An empty name is refused for any component. Beyond that, a nested template is compared with its
// owner's sub-templates, a top-level one with the project's sets, and a component that is no
// template passes.
bool TfrmCompPropertiesFromPrj::CheckCompName(const QString& AName)
{
    if (AName.isEmpty())
        return Refuse(QStringLiteral("构件名称不能为空！"));
    auto* temp = dynamic_cast<TCaTemplateComponent*>(FCaComponent);
    if (!temp)
        return true;
    if (auto* parent = dynamic_cast<TCaTemplateComponent*>(temp->GetOwner())) {
        // Sub-templates in state stDel do not count, so the name of a deleted one can be used
        // again. SameText ignores case: "Duct" and "DUCT" collide.
        for (int i = 0; i < parent->Count(); ++i)
            if (TCaTemplateComponent* sibling = parent->GetSubTemplate(i);
                sibling && sibling->GetState() != stDel && SameText(sibling->GetName(), AName))
                return Refuse(QStringLiteral("在同级模板构件中已存在相同的构件名称，请重新命名！"));
        return true;
    }
    auto* sets = FCaProject ? dynamic_cast<TCaComponentSetList*>(FCaProject->GetComponentSetList()) : nullptr;
    const QString oldName = FCaCompViewItem ? FCaCompViewItem->GetOldName() : QString();
    // The name kept in the view item as the old one is exempt, so typing it back is accepted.
    // Other names are looked up within the component's own speciality only; without a project
    // there is no lookup.
    if (sets && !SameText(AName, oldName) && sets->HasCompName(AName, temp->GetCompSpec()))
        return Refuse(QStringLiteral("在工程构件的相同专业中已存在相同的构件名称，请重新命名！"));
    return true;
}

// Runs before the store. A failed check sets HRValue to -1; a passed one may rewrite Value, so
// what is stored can differ from what was typed.
void TfrmCompPropertiesFromPrj::zdpPropertiesBeforeSetProviderEidtText(int ARow, const QString& FieldName, QVariant& Value,
                                                                       int& HRValue)
{
    // Trimming comes before the field test and so applies to every column, not just to the
    // expression.
    QString text = Trim(Value.toString());
    Value = text;
    TCaCompParam* param = GetCompParam(ARow);
    if (FieldName != FieldParamExpr || !param)
        return;
    const QString code = param->GetCode();
    double number = 0;
    qint32 count = 0;
    if (code == ParamCodeCompName) {
        if (!CheckCompName(text))
            HRValue = -1;
    } else if (code == ParamCodeWireCount) {
        // Only a whole number from 1 up passes, not a formula. It is written back from the parsed
        // count, so "007" becomes "7".
        if (!TryStrToInt(text, count) || count < 1) {
            HRValue = -1;
            Refuse(QStringLiteral("根数要是整数且大于0!"));
        } else {
            Value = QString::number(count);
        }
    } else if (IsLoopParamCode(code)) {
        // The cell offers the listed codes only; anything else would store a path to nothing.
        const qsizetype at = FLoopCodeList.indexOf(text);
        // The position in FLoopCodeList picks the entry of FLoopIDPathList, so both lists must
        // keep the same order and length. The user sees the code, the parameter receives the path.
        if (at < 0)
            HRValue = -1;
        else
            Value = FLoopIDPathList.value(at);
    } else if (QStringList{ParamCodeNominalDia, CodePipeThickness, QStringLiteral("保温厚度"), ParamCodeInnerDia,
                           ParamCodeOuterDia}
                   .contains(code)) {
        // These sizes must be plain numbers above zero; 0, a negative value or an expression such
        // as "50*2" is refused.
        if (!TryStrToFloat(text, number) || number <= 0) {
            HRValue = -1;
            Refuse(code + QStringLiteral("要是数字且大于0!"));
        } else {
            Value = FloatToStr(number);
        }
    } else if (code == ParamCodeLayMode) {
        // The text is cut at the first ASCII bracket, so that the code is stored without its
        // description: "AB(text)" becomes "AB".
        if (text.contains(QLatin1Char('(')))
            Value = text.left(text.indexOf(QLatin1Char('(')));
    } else if (code == ParamCodeHorAngle) {
        if (!TryStrToFloat(text, number)) {
            HRValue = -1;
            Refuse(QStringLiteral("水平夹角请输入-90至90之间的数字!"));
            return;
        }
        // Rounded to two decimals before the range test, so the stored value is the one tested:
        // 89.994 passes as 89.99, while 89.996 becomes 90 and is refused. Both limits are
        // excluded.
        number = RoundTo(number, -2);
        if (number >= 90 || number <= -90) {
            HRValue = -1;
            Refuse(QStringLiteral("水平夹角请输入-90至90之间的数字！"));
        } else {
            Value = FloatToStr(number);
        }
    } else if (code == ParamCodeEndHeight) {
        // Any number will do here, zero and negative heights included.
        if (!TryStrToFloat(text, number)) {
            HRValue = -1;
            Refuse(QStringLiteral("终点标高请输入数字!"));
        } else {
            Value = FloatToStr(number);
        }
    }
}

void TfrmCompPropertiesFromPrj::zdpPropertiesAfterSetProviderEidtText(int ARow, const QString& FieldName,
                                                                      const QVariant& Value)
{
    if (!FCaComponent)
        return;
    TCaCompParam* row = GetCompParam(ARow);
    // The parameter renames a drawn component itself, a template not.
    if (row && FieldName == FieldParamExpr && row->GetCode() == ParamCodeCompName)
        FCaComponent->SetName(Value.toString());
    // Recalculation comes before the colour is read and the rows are bound again, so both show the
    // state after the edit.
    Recalculate();
    FGridColor = FCaComponent->GetDigitizerColor();
    MarkEditedRow(ARow, stEdit);
    MarkTemplate(stEdit);
    // What follows depends on the selected parameter, not on ARow. Parameters other than the angle
    // and the end height leave FModifyType as it was.
    if (TCaCompParam* selected = FCaCompParam) {
        const QString name = selected->GetName();
        if (name == ParamCodeCompName && FCaCompViewItem)
            FCaCompViewItem->SetName(FCaComponent->GetName());
        else if (name == ParamCodeHorAngle)
            FModifyType = mtModifyCompAngle;
        else if (name == ParamCodeEndHeight)
            FModifyType = mtModifyCompEndHeight;
    }
    // Called while the cell editor closes: the editor is left be.
    RefreshRows();
}

void TfrmCompPropertiesFromPrj::zqgPropertiesEditButtonClick(const QString& AField, QString& AValue)
{
    TCaCompParam* param = FCaCompParam;
    if (AField != FieldParamExpr || !param || !FCaComponent)
        return;
    const QString code = param->GetCode();
    if (IsDigitizer(param) && code == ParamCodeDigitizerColor) {
        // The number holds red in the lowest byte, then green, then blue: 255 is pure red,
        // 16711680 pure blue. The unsigned cast keeps the shifts free of a sign.
        const quint32 bgr = quint32(FGridColor);
        dlgColor->setCurrentColor(QColor(int(bgr & 0xFF), int(bgr >> 8 & 0xFF), int(bgr >> 16 & 0xFF)));
        if (dlgColor->exec() != QDialog::Accepted)
            return;
        const QColor chosen = dlgColor->selectedColor().isValid() ? dlgColor->selectedColor() : dlgColor->currentColor();
        // The colour's number, which reads back as the same colour.
        FGridColor = qint32(quint32(chosen.red()) | quint32(chosen.green()) << 8 | quint32(chosen.blue()) << 16);
        AValue = QString::number(FGridColor);
        // The open editor gets the new number before it is left, since closing it with the old
        // text would bring the previous colour back into play.
        if (TZephraGridInplaceEdit* editor = zqgProperties->GetInplaceEditor())
            editor->setText(AValue);
        zqgProperties->SetEditorMode(false);
        FCaComponent->SetDigitizerColor(FGridColor);
        zqgProperties->InvalidateGrid();
        return;
    }
    bool done = false;
    // Material and nominal diameter of a pipe share one picker, because a pick sets both; every
    // code without a picker goes to the expression editor.
    if (code == CodeDuctMaterial)
        done = PickDuctMaterial(param);
    else if (code == ParamCodeRunPipeMaterial || code == ParamCodeNominalDia)
        done = PickPipeMaterial(param);
    else
        done = EditParamExpr();
    // Read back after the change, so the cell receives the text ExprText would show for it. A
    // cancelled dialog leaves AValue untouched.
    if (done && FCaCompParam)
        AValue = ExprText(FCaCompParam);
}

// Common end of both material pickers, called after all their values are stored. It uses
// RefreshRows because the pickers are started from a cell whose editor may still be open.
void TfrmCompPropertiesFromPrj::AfterPick(TCaCompParam* AParam)
{
    Recalculate();
    FGridColor = FCaComponent->GetDigitizerColor();
    MarkAll(AParam);
    RefreshRows();
}

bool TfrmCompPropertiesFromPrj::PickDuctMaterial(TCaCompParam* AParam)
{
    TfrmSelDuctMaterial picker;
    if (picker.exec() != mrOk)
        return false;
    AParam->SetParamExpr(picker.SelDuctMaterial());
    // The thickness is stored along with the material, and the picker's size list replaces
    // FDuctBHLst, so the sizes offered belong to the new material without another query.
    ParamList()->SetParamExpr(CodeDuctThickness, picker.SelDuctBH());
    FDuctBHLst = picker.DuctBHLst();
    AfterPick(AParam);
    return true;
}

bool TfrmCompPropertiesFromPrj::PickPipeMaterial(TCaCompParam* AParam)
{
    TCaCompParamList* list = ParamList();
    double diameter = 0;
    // The nominal diameter may be an expression, so it is calculated to preset the picker. A
    // result other than 0 means failure, and the picker then starts from 0.
    if (GlobalCalcObj()->Calc(nullptr, list->GetParamExprByCode(ParamCodeNominalDia), diameter) != 0)
        diameter = 0;
    TfrmSelPipeMaterial picker;
    picker.InitPos(list->GetParamExprByCode(ParamCodeRunPipeMaterial), diameter);
    if (picker.exec() != mrOk)
        return false;
    // Either branch stores the same two values; only the one under edit is written through AParam,
    // its counterpart by code.
    if (AParam->GetCode() == ParamCodeRunPipeMaterial) {
        AParam->SetParamExpr(picker.SelPipeMaterial());
        list->SetParamExpr(ParamCodeNominalDia, picker.SelPipeDiameter());
    } else {
        AParam->SetParamExpr(picker.SelPipeDiameter());
        list->SetParamExpr(ParamCodeRunPipeMaterial, picker.SelPipeMaterial());
    }
    // Wall thickness and both diameters follow from the chosen pipe and overwrite what the
    // template held.
    list->SetParamExpr(CodePipeThickness, picker.SelPipeBH());
    list->SetParamExpr(ParamCodeOuterDia, picker.SelPipeWJ());
    list->SetParamExpr(ParamCodeInnerDia, picker.SelPipeNJ());
    AfterPick(AParam);
    return true;
}

// The result is dropped because, unlike the ellipsis button, this button has no cell text to hand
// back.
void TfrmCompPropertiesFromPrj::btnEditFormulaClick()
{
    if (FSelectRow >= 0 && FCaCompParam)
        (void)EditParamExpr();
}

bool TfrmCompPropertiesFromPrj::EditParamExpr()
{
    TCaCompParam* param = FCaCompParam;
    if (!param || !FCaComponent)
        return false;
    // Without a cell editor open on the row, the parameter's own expression is the start.
    TZephraGridInplaceEdit* editor = zqgProperties->EditorMode() ? zqgProperties->GetInplaceEditor() : nullptr;
    const QString start = editor ? editor->text() : ExprText(param);
    TfrmModiExpr dialog(this);
    dialog.InitData(FCaComponent, start, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString result = Trim(dialog.GetExpr());
    const QString code = param->GetCode();
    double number = 0;
    qint32 count = 0;
    // The number rules of the cell are repeated here, since this path writes to the parameter
    // directly instead of through the cell's check.
    if (code == ParamCodeWireCount) {
        if (!TryStrToInt(result, count) || count < 1)
            Refuse(QStringLiteral("根数要是整数且大于0!"));
        else
            param->SetParamExpr(result);
    } else if (code == ParamCodeInnerDia || code == ParamCodeOuterDia) {
        if (!TryStrToFloat(result, number) || number <= 0)
            Refuse(code + QStringLiteral("要是数字且大于0!"));
        else
            param->SetParamExpr(result);
    } else if (code == ParamCodeCompName) {
        // The name is only checked here, not written to the parameter; it gets there through the
        // cell, by the open editor or by SetEditText below.
        if (!CheckCompName(result))
            return false;
    } else {
        param->SetParamExpr(result);
    }
    // The parameter is calculated first, then the component is notified and calculated as a whole,
    // so parameters that depend on this one see its new value.
    param->Calc();
    MarkAll(param);
    if (param->GetName() == ParamCodeCompName && FCaCompViewItem)
        FCaCompViewItem->SetName(result);
    FCaComponent->Notify(nullptr, upMsg);
    FCaComponent->Calc();
    if (editor && zqgProperties->EditorMode()) {
        editor->setText(result);
    } else if (code == ParamCodeCompName) {
        // No editor to carry the name to the cell: it is stored as the cell would store it.
        for (int row = 0; row < zdpProperties->GetRowCount(); ++row)
            if (GetCompParam(row) == param)
                (void)zdpProperties->SetEditText(row, FieldParamExpr, result);
    }
    // The provider binds its rows before the grid is redrawn; the other way round the grid would
    // paint the old ones.
    zdpProperties->DataBind();
    zqgProperties->RefreshView();
    return true;
}
