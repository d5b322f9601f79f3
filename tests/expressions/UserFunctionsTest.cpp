/*
 * Exercises the calculator's user functions at three levels: whole expressions on the shared
 * evaluator, direct calls of the name check and the calculation hook, and a fresh evaluator before
 * and after installation. The levels differ in what they accept, so a name refused by the hook can
 * still evaluate in an expression. Out arguments start with marker values, which shows whether a
 * call wrote to them or left them alone.
 */
#include "CalcTestScript.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/expressions/unCaUserFunctions.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr double PI = 3.141592653589793;

// Code is what Calc returns and Value what it leaves in the result. Failing rows expect 0, so a
// failed calculation has to overwrite the result as well.
struct TUserCase {
    const char16_t* Expr;
    qint32 Code;
    double Value;
};

// GoogleTest finds this by argument-dependent lookup and names a failing row by its expression
// instead of by raw bytes.
void PrintTo(const TUserCase& c, std::ostream* os) { *os << QString::fromUtf16(c.Expr).toStdString(); }

class UserFunctionTableTest : public ::testing::TestWithParam<TUserCase> {};

// Evaluated on the main evaluator, with the functions installed the way start-up does it.
TEST_P(UserFunctionTableTest, OnTheMainEvaluator)
{
    // Runs again for each row on the same shared evaluator, so installing has to be repeatable.
    InstallCalcUserFunctions(*GlobalCalcObj());
    TTestScript env;
    env.Values = {{QStringLiteral("长度"), 1500}, {QStringLiteral("数量"), 5}};
    const TUserCase& c = GetParam();
    double res = 12345;
    EXPECT_EQ(GlobalCalcObj()->Calc(&env, QString::fromUtf16(c.Expr), res), c.Code);
    EXPECT_DOUBLE_EQ(res, c.Value);
}

// _IIF takes its second argument when the first is zero or more: [长度]-1000 is 500, giving 1500,
// while -0.001 gives the third. _ROUNDTO rounds halves away from zero and lets 2.49999996 count as
// a half, but not 2.4999999. 10^10 exceeds a 32-bit result and 10^19 a 64-bit one, so _TRUNC still
// manages 10^18.
INSTANTIATE_TEST_SUITE_P(BuiltIn, UserFunctionTableTest, ::testing::Values(
    TUserCase{u"_INT(2.7)", 0, 2}, TUserCase{u"_INT(-2.3)", 0, -3}, TUserCase{u"_int(2.5)", 0, 2},
    TUserCase{u"_CEIL(-2.3)", 0, -2}, TUserCase{u"_CEIL(2.1)", 0, 3}, TUserCase{u"_TRUNC(-2.7)", 0, -2},
    TUserCase{u"_TRUNC(2.7)", 0, 2}, TUserCase{u"_ABS(-3.5)", 0, 3.5}, TUserCase{u"_ABS(3.5)", 0, 3.5},
    TUserCase{u"_ROUNDTO(2.5)", 0, 3}, TUserCase{u"_ROUNDTO(-2.5)", 0, -3},
    TUserCase{u"_ROUNDTO(2.4999999)", 0, 2}, TUserCase{u"_ROUNDTO(2.49999996)", 0, 3},
    TUserCase{u"_IIF(0,1,2)", 0, 1}, TUserCase{u"_IIF(-0.001,1,2)", 0, 2}, TUserCase{u"_IIF(_LN(-1),1,2)", 0, 2},
    TUserCase{u"_IIF([长度]-1000,[长度],1000)", 0, 1500}, TUserCase{u"_ROUNDTO([数量]/2)", 0, 3},
    TUserCase{u"_DTOR(180)", 0, PI}, TUserCase{u"_RTOD(_ARCTAN(1))", 0, 45}, TUserCase{u"_ARCTAN(0)", 0, 0},
    TUserCase{u"_MAX(_INT(2.7),_CEIL(2.1))", 0, 3},
    // Wrong argument counts and whole numbers beyond the result type.
    TUserCase{u"_IIF(1,2)", -1, 0}, TUserCase{u"_INT(1,2)", -1, 0}, TUserCase{u"_INT(1E10)", -1, 0},
    TUserCase{u"_INT(10^10)", -2, 0}, TUserCase{u"_CEIL(0-10^10)", -2, 0}, TUserCase{u"_TRUNC(10^19)", -2, 0},
    TUserCase{u"_TRUNC(10^18)", 0, 1e18}, TUserCase{u"_INT(_LN(0-1))", -2, 0})
);

TEST(UserFunctions, CheckAnswersOnlyTheListedNames)
{
    const QPair<const char*, qint32> listed[] = {{"_INT", 1},     {"_ABS", 1},   {"_DTOR", 1},
                                                 {"_ARCTAN", 1},  {"_RTOD", 1},  {"_IIF", 3},
                                                 {"_ROUNDTO", 1}, {"_TRUNC", 1}, {"_CEIL", 1}};
    for (const auto& l : listed) {
        qint32 cnt = -5;
        bool found = false;
        ChkUserFunction(nullptr, QLatin1String(l.first), cnt, found);
        EXPECT_TRUE(found) << l.first;
        EXPECT_EQ(cnt, l.second) << l.first;
    }
    // The check is case-sensitive and covers just its own functions: _int and _MAX are refused
    // here although the table above evaluates both. A refusal must leave the count untouched.
    for (const char* other : {"_MAX", "INT", "_int", "_FLOOR", ""}) {
        qint32 cnt = -5;
        bool found = true;
        ChkUserFunction(nullptr, QLatin1String(other), cnt, found);
        EXPECT_FALSE(found) << other;
        EXPECT_EQ(cnt, -5) << other;
    }
}

TEST(UserFunctions, CalcLeavesUnknownNamesAlone)
{
    double res = 7;
    bool has = true;
    qint32 result = 3;
    CalcUserFunction(nullptr, QStringLiteral("MAX"), TCalcParamList{1, 2}, 1, res, has, result);
    EXPECT_FALSE(has);
    EXPECT_EQ(res, 7);
    EXPECT_EQ(result, 3);
}

TEST(UserFunctions, UnknownUntilInstalled)
{
    // A private evaluator is needed, since the shared one may already have the functions installed
    // by another test.
    TCalcObj calc;
    double res = 0;
    QString postfix;
    EXPECT_EQ(calc.ToPostfix(nullptr, QStringLiteral("_INT(2.5)"), postfix, nullptr), -1);
    // On failure the postfix argument carries the error text instead of an expression.
    EXPECT_EQ(postfix, QStringLiteral("错误：无该函数名"));
    EXPECT_EQ(calc.Calc(nullptr, QStringLiteral("_INT(2.5)"), res), -1);
    InstallCalcUserFunctions(calc);
    ASSERT_EQ(calc.Calc(nullptr, QStringLiteral("_INT(2.5)"), res), 0);
    EXPECT_EQ(res, 2);
    EXPECT_EQ(calc.ToPostfix(nullptr, QStringLiteral("_IIF(1,2)"), postfix, nullptr), -1);
    EXPECT_EQ(postfix, QStringLiteral("错误：可能给出的函数的参数个数少了，或表达式不正确"));
}

TEST(UserFunctions, SharedEvaluators)
{
    ASSERT_NE(GlobalCalcObj(), nullptr);
    // Both calls must give the same object, otherwise functions installed through one would be
    // unknown to the other.
    EXPECT_EQ(GlobalCalcObj(), GlobalCalcObj());
    EXPECT_EQ(GlobalCalcObj()->GetObjectPropSeparator(), QStringLiteral("."));
    EXPECT_FALSE(GlobalCalcObj()->GetHasNameValueList());
}

} // namespace
