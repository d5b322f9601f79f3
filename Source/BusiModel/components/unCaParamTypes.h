#pragma once
// The vocabulary of parameters (value type, input kind, editor, display of references, edit
// state) and the laying-method checks of install heights.
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include <QString>
#include <QStringList>
#include <memory>

class QObject;

// The texts of a parameter that most parameters leave empty (scripts, adjust tags, error
// properties), held apart so that they cost one null pointer there. T is a struct of
// QString/QStringList fields, all empty by default.
template <class T> class TCaRareTexts {
public:
    const T& Get() const
    {
        static const T none;
        return FTexts ? *FTexts : none;
    }
    T& ForWrite()
    {
        if (!FTexts)
            FTexts = std::make_unique<T>();
        return *FTexts;
    }
    // An empty value makes no block.
    template <class F> void Set(F T::*AField, const F& AValue)
    {
        if (FTexts || !AValue.isEmpty())
            ForWrite().*AField = AValue;
    }
    void CopyFrom(const TCaRareTexts& ASource)
    {
        FTexts = ASource.FTexts ? std::make_unique<T>(*ASource.FTexts) : nullptr;
    }

private:
    std::unique_ptr<T> FTexts;
};

// Written to files as their ordinal numbers.
enum TCaParamType : quint8 { ptNone, ptNumber, ptText, ptScriptText };
enum TCaParamInputType : quint8 { pitCommon, pitInput, pitDispose };
enum TCaParamEditType : quint8 { etEditBox, etCanEditItem, etReadOnlyItem, etPopuWindow };
enum TCaDispExprType : quint8 { deDefDisp, deNotDisp, deDisp };
enum TStateType : quint8 { stNone, stDel, stAdd, stEdit };
enum TModifyType : quint8 { mtModifyCompAngle, mtModifyCompEndHeight, mtModifyStdHeight, mtNone };

// The default install height in millimetres of a laying-method code: "FC" -50, "FE" 0 (until
// set below), a ceiling code 2800 unless ANoCeilingDefault, anything else 0.
double GetLayTypeDefaultInstallHeight(const QString& ALayType, bool ANoCeilingDefault);
// A new default of "FC" or "FE" for the rest of the process; other codes are ignored.
void SetLayTypeDefaultInstallHeight(const QString& ALayType, double AHeight);

// 0 when the code and the install height agree; 1 when they do not and AAsk is false; when
// they do not and AAsk is set, the user is asked (owned by AOwner when given): -1 keep the
// change, -2 declined.
qint32 CheckLayTypeMatchInstallHeight(const QString& ALayType, double AInstallHeight, double AFloorHeight, bool AAsk,
                                      QObject* AOwner);

// True for "回路" and "系统编号" (exact).
bool IsLoopParamCode(const QString& ACode);

// --- What every kind of parameter shares ------------------------------------------------------

// The number of an adjust tag without surrounding blanks; 0 when empty or not a number.
double AdjTagValue(const QString& AAdjTag);
// The text without "[" and "]".
QString RemoveBrackets(QString AText);
// The names by which expressions and scripts name the parameter itself ("cs", "参数").
bool IsParamSelfName(const QString& AName);
// Script lines of a text (any line break); none for an empty text.
QStringList ScriptLines(const QString& AText);
// Replaces the script lines by those of AText unless it is the same script ignoring case;
// true when they changed.
bool ReplaceScriptLines(QStringList& ALines, const QString& AText);
// Asks AParam and then each owner up the chain that runs scripts to run AScript with AParam
// as its object, until one answers 0. ceCorrect when one ran it or none could be asked,
// else ceScriptCantRun; AResult is the last answer.
TCaCalcError RunScriptUpOwners(TObject* AParam, const QString& AScript, qint32& AResult);
// The calculation of a numeric expression that every parameter kind shares: the script, its
// result code, then the expression in AEnv. Sets AErr and AErrProp; AExpr's value is 0 after
// a failure. ACalced becomes true when the expression was evaluated. The evaluator's status
// is the result.
qint32 CalcParamExpr(TObject* AParam, const QStringList& AScript, const qint32& AScriptResult, TCaExpr& AExpr,
                     IScript* AEnv, bool& ACalced, TCaCalcError& AErr, QString& AErrProp);

struct ICaProject;
struct ICaComponent;
// Whether the name is one a parameter answers itself (below); asked first, since finding the
// project and the component for every other name would be wasted.
bool IsParamOwnName(const QString& AName);
// The names a parameter answers itself: "单位换算系数" the factor from AUnits into the
// project's length unit (1 without project when AUnitRateWithoutProject, else unresolved) and
// "层高" the floor height of AComp (unresolved without one). False for any other name.
bool ParamOwnValue(const QString& AName, const QString& AUnits, ICaProject* APrj, bool AUnitRateWithoutProject,
                   ICaComponent* AComp, double& AValue);
// Evaluates a throw-away expression in AEnv: the evaluator's status, -1 when it knew a name
// not (no value is written then); after a failed evaluation the value is 0.
qint32 CalcThrowAwayExpr(const QString& AExpr, IScript* AEnv, double& AValue);
// The math form of a name no parameter of AList has: asked of the owner's translator when
// the owner has one and did not ask itself, else the name in brackets.
QString UnknownParamMathExpr(TObject* AList, TObject* AOwner, TObject* Sender, const QString& AName,
                             bool AExpandAllExpr);

// What the digitizer parameters of components and of section shapes share: the colour and
// the drawing type show their bare text and take no adjust tag.
bool IsDigitizerBareResultCode(const QString& ACode);
// "个" for the counts, none for the bare codes; from the project's length unit "平方" + unit
// for "面积", the unit for "总线长", none for other codes or without a unit.
QString DigitizerParamUnits(const QString& ACode, const QString& APrjLengthUnit);
// The number of the measured text (0 when none) plus the adjust tag, except for the bare codes.
double DigitizerParamValue(const QString& ACode, const QString& AMeasured, const QString& AAdjTag);
// A measured property as text: floats with 15 significant digits.
QString MeasuredPropText(const QVariant& AValue);

// Sets a flag for the scope, clearing it again on every exit, also by an exception.
class TFlagGuard {
public:
    explicit TFlagGuard(bool& AFlag) : FFlag(AFlag) { FFlag = true; }
    ~TFlagGuard() { FFlag = false; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
    bool& FFlag;
};
