/*
 * Adds functions to an evaluator through two callbacks: one tells how many arguments a name takes,
 * the other computes its value. The evaluator asks for the count while converting a text and again
 * before each call, then passes the arguments without the leading "_". The two name tables must
 * therefore stay in step.
 */
#include "BusiModel/expressions/unCaUserFunctions.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include <cmath>
#include <limits>

namespace {
constexpr double UserPI = 3.141592653589793;

// Whole numbers outside the result type have no value to give: they count as a failed
// computation.
double CheckedWhole(double whole, double lo, double hi)
{
    // Written as a negated range test so that NaN, for which both comparisons are false, fails
    // too.
    if (!(whole >= lo && whole <= hi))
        throw EInvalidOp();
    return whole;
}
constexpr double Int32Lo = -2147483648.0;
constexpr double Int32Hi = 2147483647.0;
constexpr double Int64Lo = -9223372036854775808.0;
// The largest double below 2^63.
constexpr double Int64Hi = 9223372036854774784.0;
} // namespace

void ChkUserFunction(TObject*, const QString& FuncName, qint32& AParamCnt, bool& AHasFound)
{
    // The count decides how many values the evaluator takes off its stack, so it must match the
    // arguments CalcUserFunction reads.
    static const QHash<QString, qint32> counts = {
        {QStringLiteral("_INT"), 1},   {QStringLiteral("_ABS"), 1},     {QStringLiteral("_DTOR"), 1},
        {QStringLiteral("_ARCTAN"), 1}, {QStringLiteral("_RTOD"), 1},   {QStringLiteral("_IIF"), 3},
        {QStringLiteral("_ROUNDTO"), 1}, {QStringLiteral("_TRUNC"), 1}, {QStringLiteral("_CEIL"), 1},
    };
    const auto it = counts.constFind(FuncName);
    AHasFound = it != counts.constEnd();
    if (AHasFound)
        AParamCnt = it.value();
}

// The count parameter stays unnamed: the evaluator passes 1 for every function, having compared
// the real number of arguments beforehand.
void CalcUserFunction(TObject*, const QString& FuncName, TCalcParamList AParamList, qint32, double& ACalcRes,
                      bool& AHasCalc, qint32& AResult)
{
    enum TUserFunc : quint8 { ufInt, ufAbs, ufDtoR, ufRtoD, ufArcTan, ufIif, ufRoundTo, ufTrunc, ufCeil };
    static const QHash<QString, TUserFunc> funcs = {
        {QStringLiteral("INT"), ufInt},         {QStringLiteral("ABS"), ufAbs},
        {QStringLiteral("DTOR"), ufDtoR},       {QStringLiteral("RTOD"), ufRtoD},
        {QStringLiteral("ARCTAN"), ufArcTan},   {QStringLiteral("IIF"), ufIif},
        {QStringLiteral("ROUNDTO"), ufRoundTo}, {QStringLiteral("TRUNC"), ufTrunc},
        {QStringLiteral("CEIL"), ufCeil},
    };
    const auto it = funcs.constFind(FuncName);
    if (it == funcs.constEnd()) {
        // Not an error: the evaluator then tries its built-in functions, such as MAX.
        AHasCalc = false;
        return;
    }
    AHasCalc = true;
    const double x = AParamList[0];
    try {
        switch (it.value()) {
        // Rounds down, so -2.5 gives -3, where TRUNC gives -2.
        case ufInt: ACalcRes = CheckedWhole(std::floor(x), Int32Lo, Int32Hi); break;
        case ufAbs: ACalcRes = std::fabs(x); break;
        case ufDtoR: ACalcRes = x / 180 * UserPI; break;
        case ufRtoD: ACalcRes = x / UserPI * 180; break;
        case ufArcTan: ACalcRes = std::atan(x); break;
        // Zero counts as true: (0, 5, 7) gives 5 and (-1, 5, 7) gives 7. Both branches were
        // evaluated before the call, so a division by zero in the unused one still fails the
        // expression.
        case ufIif: ACalcRes = x >= 0 ? AParamList[1] : AParamList[2]; break;
        case ufRoundTo: ACalcRes = RoundFloat(x, 0); break;
        case ufTrunc: ACalcRes = CheckedWhole(std::trunc(x), Int64Lo, Int64Hi); break;
        case ufCeil: ACalcRes = CheckedWhole(std::ceil(x), Int32Lo, Int32Hi); break;
        }
    } catch (const std::exception&) {
        ACalcRes = 0;
        AResult = -2;
    }
}

// Setting the check callback drops the evaluator's kept conversions, since they depend on which
// function names it knows.
void InstallCalcUserFunctions(TCbCalcObjBase& Calc)
{
    Calc.SetOnChkUserFunction(
        [](TObject* Sender, const QString& FuncName, qint32& AParamCnt, bool& AHasFound) {
            ChkUserFunction(Sender, FuncName, AParamCnt, AHasFound);
        });
    Calc.SetOnCalcUserFunction([](TObject* Sender, const QString& FuncName, TCalcParamList AParamList,
                                  qint32 AParamCnt, double& ACalcRes, bool& AHasCalc, qint32& AResult) {
        CalcUserFunction(Sender, FuncName, AParamList, AParamCnt, ACalcRes, AHasCalc, AResult);
    });
}
