/*
 * Supplies the rules that the different kinds of parameters share, as free functions that work on
 * the texts, expressions and objects passed in. For a numeric parameter the path runs through
 * CalcParamExpr: the script goes up the owner chain, its result code is checked, and then the
 * expression is evaluated. Names that no parameter list knows are answered from the project, the
 * component or the owner's translator. The defaults for floor laying are the one state kept
 * between calls, and they are shared by the whole process.
 */
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unBaseItem.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/geometry/unCaShapeComponentIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/expressions/unCaExprTransMaker.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include <QRegularExpression>
#include <QVariant>
#include <cmath>

namespace {

// An empty text is part of every text, but an empty code is no ceiling code.
bool IsCeilingLayCode(const QString& ALayType) { return !ALayType.isEmpty() && LayCeilingCodes.contains(ALayType); }

// The floor laying defaults: a height typed for "FC" or "FE" becomes the default until the
// program ends.
double FloorLayDefaultFC = -50;
double FloorLayDefaultFE = 0;

} // namespace

double GetLayTypeDefaultInstallHeight(const QString& ALayType, bool ANoCeilingDefault)
{
    if (ALayType == LayCodeFC)
        return FloorLayDefaultFC;
    if (ALayType == LayCodeFE)
        return FloorLayDefaultFE;
    // The test is a case-sensitive substring search: "CE" matches, and so does a fragment such as
    // "C", while "cc" does not and gets 0.
    if (IsCeilingLayCode(ALayType) && !ANoCeilingDefault)
        return 2800;
    return 0;
}

void SetLayTypeDefaultInstallHeight(const QString& ALayType, double AHeight)
{
    if (ALayType == LayCodeFC)
        FloorLayDefaultFC = AHeight;
    else if (ALayType == LayCodeFE)
        FloorLayDefaultFE = AHeight;
}

qint32 CheckLayTypeMatchInstallHeight(const QString& ALayType, double AInstallHeight, double AFloorHeight, bool AAsk,
                                      QObject* AOwner)
{
    bool mismatch = false;
    // With a floor height of 3000 the ceiling limit is 1500: "CC" at 1499 is a mismatch, at 1500
    // it is not. "FC" passes at 0 or -50 and fails at 1. Any other code, the empty one included,
    // agrees with every height.
    if (ALayType == LayCodeFC || ALayType == LayCodeFE)
        mismatch = AInstallHeight > 0;
    else if (IsCeilingLayCode(ALayType))
        mismatch = AInstallHeight < AFloorHeight / 2;
    if (!mismatch)
        return 0;
    if (!AAsk)
        return 1;
    const QString text = QStringLiteral("敷设方式与安装高度不匹配，是否保留您所做的修改？");
    const TMsgDlgButtons buttons = MsgDlgButtons({mbYes, mbNo});
    const qint32 answer = AOwner ? MessageDlgOwned(text, mtConfirmation, buttons, AOwner)
                                 : MessageDlg(text, mtConfirmation, buttons);
    // Any answer but Yes counts as declined, also when the dialog ends without a choice.
    return answer == mrYes ? -1 : -2;
}

bool IsLoopParamCode(const QString& ACode) { return ACode == ParamCodeLoop || ACode == ParamCodeSysNumber; }

double AdjTagValue(const QString& AAdjTag)
{
    const QString tag = Trim(AAdjTag);
    double v = 0;
    return !tag.isEmpty() && TryStrToFloat(tag, v) ? v : 0;
}

QString RemoveBrackets(QString AText)
{
    AText.remove(QLatin1Char('['));
    AText.remove(QLatin1Char(']'));
    return AText;
}

bool IsParamSelfName(const QString& AName)
{
    return SameText(AName, QStringLiteral("cs")) || AName == QStringLiteral("参数");
}

QStringList ScriptLines(const QString& AText)
{
    // "\r\n" has to stand first in the pattern, or a Windows line break would split twice and
    // leave an empty line between the two. A break at the very end yields a last, empty line.
    return AText.isEmpty() ? QStringList() : AText.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
}

bool ReplaceScriptLines(QStringList& ALines, const QString& AText)
{
    if (SameText(AText, ALines.join(QLatin1Char('\n'))))
        return false;
    ALines = ScriptLines(AText);
    return true;
}

TCaCalcError RunScriptUpOwners(TObject* AParam, const QString& AScript, qint32& AResult)
{
    // Stays ceCorrect when nobody on the chain can run scripts; AResult then keeps the value the
    // caller passed in.
    TCaCalcError err = ceCorrect;
    for (TObject* obj = AParam; obj;) {
        if (auto* exe = Supports<ICaScriptExe>(obj)) {
            AResult = exe->ScriptExecute(AParam, AScript);
            if (AResult == 0)
                return ceCorrect;
            err = ceScriptCantRun;
        }
        // The climb ends at the first object that is no IBaseItem or has no owner.
        auto* node = Supports<IBaseItem>(obj);
        obj = node ? node->GetOwner() : nullptr;
    }
    return err;
}

qint32 CalcParamExpr(TObject* AParam, const QStringList& AScript, const qint32& AScriptResult, TCaExpr& AExpr,
                     IScript* AEnv, bool& ACalced, TCaCalcError& AErr, QString& AErrProp)
{
    qint32 r = 0;
    if (!AScript.isEmpty())
        AErr = RunScriptUpOwners(AParam, AScript.join(QLatin1Char('\n')), r);
    // AErr is not reset here. With an empty script, an error the caller passes in also ends the
    // calculation, so it has to be ceCorrect at the call.
    if (AErr != ceCorrect) {
        AErrProp = QStringLiteral("CalcScript");
        return r;
    }
    // Read through the reference after the script has run, since the script may have set the very
    // field it refers to. A copy taken at the call would miss that.
    if (AScriptResult != 0) {
        AErr = ceScriptError;
        AErrProp = QStringLiteral("CalcScript");
        return r;
    }
    r = AExpr.Calc(AEnv);
    if (r != 0 || AExpr.GetHasErrField()) {
        AErr = ceCantCalced;
    } else {
        // Set even for an infinite or NaN result: the expression was evaluated, so it counts as
        // calculated, while ceNAN reports the value and 0 replaces it below.
        ACalced = true;
        if (!std::isfinite(AExpr.GetValue()))
            AErr = ceNAN;
    }
    if (AErr != ceCorrect) {
        AErrProp = QStringLiteral("ParamExpr");
        AExpr.SetValue(0);
    }
    return r;
}

bool IsDigitizerBareResultCode(const QString& ACode)
{
    return ACode == QStringLiteral("图形颜色") || ACode == QStringLiteral("数字化类型");
}

QString DigitizerParamUnits(const QString& ACode, const QString& APrjLengthUnit)
{
    if (ACode == QStringLiteral("顶点数") || ACode == QStringLiteral("区域个数") || ACode == QStringLiteral("线段数"))
        return QStringLiteral("个");
    if (IsDigitizerBareResultCode(ACode) || APrjLengthUnit.isEmpty())
        return QString();
    if (ACode == QStringLiteral("面积"))
        return SquareUnitName(APrjLengthUnit);
    return ACode == QStringLiteral("总线长") ? APrjLengthUnit : QString();
}

double DigitizerParamValue(const QString& ACode, const QString& AMeasured, const QString& AAdjTag)
{
    // A measured "12.5" with the tag "-2" gives 10.5 for an area; a bare code ignores the tag and
    // gives 12.5.
    const double v = StrToFloatDef(AMeasured, 0);
    return IsDigitizerBareResultCode(ACode) ? v : v + AdjTagValue(AAdjTag);
}

QString MeasuredPropText(const QVariant& AValue)
{
    return AValue.typeId() == QMetaType::Double ? FloatToStr(AValue.toDouble()) : AValue.toString();
}

qint32 CalcThrowAwayExpr(const QString& AExpr, IScript* AEnv, double& AValue)
{
    TCaExpr expr;
    expr.SetExpr(AExpr);
    const qint32 r = expr.Calc(AEnv);
    // Calc can return 0 although a name was not found, hence the second test.
    if (r == 0 && expr.GetHasErrField())
        return -1;
    AValue = expr.GetValue();
    return r;
}

QString UnknownParamMathExpr(TObject* AList, TObject* AOwner, TObject* Sender, const QString& AName,
                             bool AExpandAllExpr)
{
    // When the owner itself is asking, asking its translator again could pass the question round
    // without end.
    if (AOwner && AOwner != Sender)
        if (auto* handler = Supports<ICaExprTransHandler>(AOwner))
            return handler->GetCaMathExpr(AName, etParamName, AExpandAllExpr, AList);
    return QLatin1Char('[') + AName + QLatin1Char(']');
}

bool IsParamOwnName(const QString& AName)
{
    return SameText(AName, ParamCodeUnitRate) || SameText(AName, ParamCodeFloorHeight);
}

bool ParamOwnValue(const QString& AName, const QString& AUnits, ICaProject* APrj, bool AUnitRateWithoutProject,
                   ICaComponent* AComp, double& AValue)
{
    if (SameText(AName, ParamCodeUnitRate)) {
        if (!APrj && !AUnitRateWithoutProject)
            return false;
        AValue = APrj ? UnitConvertRate(AUnits, APrj->GetPrjUnits()) : 1;
        return true;
    }
    // Without a component the name falls through to false, and the caller has to resolve it in
    // another way.
    if (SameText(AName, ParamCodeFloorHeight) && AComp) {
        AValue = AComp->GetFloorHeight();
        return true;
    }
    return false;
}
