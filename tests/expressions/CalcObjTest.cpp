#include "CalcTestScript.h"
#include "BusiModel/expressions/unCalcObj.h"
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct TCalcCase {
    const char16_t* Expr;
    qint32 Code;
    double Value;
};

void PrintTo(const TCalcCase& c, std::ostream* os) { *os << QString::fromUtf16(c.Expr).toStdString(); }

// Environment of the table: A = 8, B = 2, 管径 = 25, parent object 父构件 with 管径 = 40.
class CalcTableTest : public ::testing::TestWithParam<TCalcCase> {
protected:
    void SetUp() override
    {
        Env.Values = {{"A", 8}, {"B", 2}, {QStringLiteral("管径"), 25}};
        Parent.Values = {{QStringLiteral("管径"), 40}};
        Env.Children = {{QStringLiteral("父构件"), &Parent}};
        Calc.SetObjectPropSeparator(QStringLiteral("!"));
    }

    TTestScript Env;
    TTestScript Parent;
    TCalcObj Calc;
    TMessageCatcher Messages;
};

TEST_P(CalcTableTest, GivesCodeAndValue)
{
    const TCalcCase& c = GetParam();
    double res = 12345;
    const qint32 code = Calc.Calc(&Env, QString::fromUtf16(c.Expr), res);
    EXPECT_EQ(code, c.Code);
    if (std::isnan(c.Value)) {
        EXPECT_TRUE(std::isnan(res)) << res;
    } else {
        EXPECT_DOUBLE_EQ(res, c.Value);
    }
    if (code != 0) {
        EXPECT_EQ(res, 0.0);
    }
    // A second evaluation of the same text gives the same, and so does an object that keeps
    // its converted text, converting and then reusing it.
    double again = 12345;
    EXPECT_EQ(Calc.Calc(&Env, QString::fromUtf16(c.Expr), again), code);
    if (!std::isnan(c.Value)) {
        EXPECT_EQ(again, res);
    }
    TCaCompiledExpr kept;
    const QString text = QString::fromUtf16(c.Expr);
    for (int round = 0; round < 2; ++round) {
        double fromKept = 12345;
        EXPECT_EQ(Calc.Calc(&Env, text, kept, fromKept), code) << "round " << round;
        if (!std::isnan(c.Value)) {
            EXPECT_EQ(fromKept, res) << "round " << round;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Operators, CalcTableTest, ::testing::Values(
    TCalcCase{u"", 0, 0}, TCalcCase{u"   ", 0, 0}, TCalcCase{u"{只有注释}", 0, 0},
    TCalcCase{u"1+2", 0, 3}, TCalcCase{u"1 2+3", 0, 15}, TCalcCase{u" 12 . 5 ", 0, 12.5},
    TCalcCase{u"2^3^2", 0, 64}, TCalcCase{u"2+3*4^2", 0, 50}, TCalcCase{u"1-2-3", 0, -4},
    TCalcCase{u"8/4/2", 0, 1}, TCalcCase{u"2*3+4*5", 0, 26}, TCalcCase{u"1/3", 0, 1.0 / 3},
    TCalcCase{u"-2^2", 0, -4}, TCalcCase{u" -2^2", 0, -4}, TCalcCase{u"{n} -2^2", 0, -4}, TCalcCase{u"1.+2", 0, 3},
    TCalcCase{u"-(2+3)", 0, -5}, TCalcCase{u"(-3)*2", 0, -6},
    TCalcCase{u"+3", 0, 3}, TCalcCase{u"2*(+3)", 0, 6}, TCalcCase{u"3*(0-2)", 0, -6},
    TCalcCase{u"((((1+2))*3))", 0, 9}, TCalcCase{u"2*(3+(4-1)*2)^2", 0, 162},
    TCalcCase{u"50%", 0, 0.5}, TCalcCase{u"-50%", 0, -0.5}, TCalcCase{u"12.5%*[A]", 0, 1},
    TCalcCase{u"0^5", 0, 0}, TCalcCase{u"7^0", 0, 1}, TCalcCase{u"2^(0-2)", 0, 0.25}, TCalcCase{u"4^0.5", 0, 2},
    TCalcCase{u"(0-8)^3", 0, -512}, TCalcCase{u"0^(0-1)", 0, Inf}, TCalcCase{u"10^308*10", 0, Inf})
);

// Whole numbers inside and beyond 32 bits, negative ones, fractions: a kept conversion gives
// the same double as the text.
INSTANTIATE_TEST_SUITE_P(Numbers, CalcTableTest, ::testing::Values(
    TCalcCase{u"2147483647+1", 0, 2147483648.0}, TCalcCase{u"2147483648*2", 0, 4294967296.0},
    TCalcCase{u"0-2147483648", 0, -2147483648.0}, TCalcCase{u"_MIN(-2147483648,1)", 0, -2147483648.0},
    TCalcCase{u"_MAX(-3,-7)", 0, -3}, TCalcCase{u"_MAX(-0,-1)", 0, 0}, TCalcCase{u"123456789012345*10", 0, 1234567890123450.0},
    TCalcCase{u"0.1+0.2", 0, 0.1 + 0.2}, TCalcCase{u"1000000*1000", 0, 1e9}, TCalcCase{u"200%+1", 0, 3})
);

INSTANTIATE_TEST_SUITE_P(NamesNotesEndMark, CalcTableTest, ::testing::Values(
    TCalcCase{u"[A]*2+[父构件!管径]/1000", 0, 16.04}, TCalcCase{u"[a]+[b]", 0, 10}, TCalcCase{u"[管径]", 0, 25},
    TCalcCase{u"[pi]", 0, 3.141592653589793}, TCalcCase{u"[PI]*2", 0, 2 * 3.141592653589793},
    TCalcCase{u"[A]+[无此名]", 0, 8}, TCalcCase{u"[无此对象!A]+1", 0, 1},
    TCalcCase{u"{note}1+1", 0, 2}, TCalcCase{u"1+{中间的注释}1", 0, 2}, TCalcCase{u"1+1}", -1, 0},
    TCalcCase{u"{1+1", -1, 0}, TCalcCase{u"{a{b}c}1", -1, 0},
    TCalcCase{u"1+2#5", 0, 3}, TCalcCase{u"#", 0, 0}, TCalcCase{u"#1+2", 0, 0}, TCalcCase{u"1+(2#)", -1, 0},
    TCalcCase{u"{a#b}1", -1, 0})
);

INSTANTIATE_TEST_SUITE_P(BuiltinFunctions, CalcTableTest, ::testing::Values(
    TCalcCase{u"_MAX(1,-2^2)", 0, 4}, TCalcCase{u"_MAX(3,4)", 0, 4}, TCalcCase{u"_max(4,3)", 0, 4},
    TCalcCase{u"_MIN(3,4)", 0, 3}, TCalcCase{u"_MIN(4,3)", 0, 3}, TCalcCase{u"_SIN(0)", 0, 0},
    TCalcCase{u"_COS(0)", 0, 1}, TCalcCase{u"_TAN(1)", 0, std::tan(1.0)}, TCalcCase{u"_COTAN(1)", 0, 1 / std::tan(1.0)},
    TCalcCase{u"_COTAN(0)", 0, Inf}, TCalcCase{u"_SQR(0-3)", 0, 9}, TCalcCase{u"_SQRT(9)", 0, 3},
    TCalcCase{u"√(9)", 0, 3}, TCalcCase{u"_CUBE(2)", 0, 8}, TCalcCase{u"_LN(1)", 0, 0},
    TCalcCase{u"_LN(0-1)", 0, NaN}, TCalcCase{u"_LOGN(2,8)", 0, 3}, TCalcCase{u"_EXP(0)", 0, 1},
    TCalcCase{u"_MAX(_MIN(1,2),_SQR(2))*[B]", 0, 8},
    TCalcCase{u"_MAX(1)", -1, 0}, TCalcCase{u"_SIN(1,2)", -1, 0}, TCalcCase{u"_SIN()", -1, 0},
    TCalcCase{u"_LOGN(8)", -1, 0}, TCalcCase{u"_FOO(1)", -1, 0}, TCalcCase{u"√9", -1, 0},
    TCalcCase{u"_SQRT(0-4)", -2, 0}, TCalcCase{u"_SQRT(0-4)+1", -2, 0})
);

INSTANTIATE_TEST_SUITE_P(Failures, CalcTableTest, ::testing::Values(
    TCalcCase{u"10/0", -2, 0}, TCalcCase{u"10/(1-1)", -2, 0}, TCalcCase{u"0/0", -2, 0}, TCalcCase{u"[A]/([B]-2)", -2, 0},
    TCalcCase{u"(1+2", -1, 0}, TCalcCase{u"1+2)", -1, 0}, TCalcCase{u"2(3)", -1, 0}, TCalcCase{u"()", -1, 0},
    TCalcCase{u"_MAX(1,-(2))", -1, 0}, TCalcCase{u"3*-2", -1, 0}, TCalcCase{u"1--2", -1, 0},
    TCalcCase{u"1.2.3", -1, 0}, TCalcCase{u"2×3", -1, 0}, TCalcCase{u"2＋3", -1, 0}, TCalcCase{u".5", -1, 0},
    TCalcCase{u"A+1", -1, 0}, TCalcCase{u"[A", -1, 0}, TCalcCase{u"(1,2)", -1, 0}, TCalcCase{u"1,2", -1, 0},
    TCalcCase{u"_(1)", -1, 0}, TCalcCase{u"1+", -1, 0}, TCalcCase{u"*2", -1, 0}, TCalcCase{u"[A][B]", -1, 0},
    TCalcCase{u"2[A]", -1, 0}, TCalcCase{u"1 2 . 3 . 4", -1, 0}, TCalcCase{u"50%%", -1, 0})
);

TEST(CalcFunctions, EveryBuiltinChecksItsArgumentCount)
{
    const QPair<const char*, int> builtins[] = {{"_MAX", 2}, {"_MIN", 2}, {"_LOGN", 2}, {"_SIN", 1},
                                                {"_COS", 1}, {"_TAN", 1}, {"_COTAN", 1}, {"_SQR", 1},
                                                {"_SQRT", 1}, {"_CUBE", 1}, {"_LN", 1},  {"_EXP", 1}};
    TCalcObj calc;
    for (const auto& b : builtins) {
        const QString name = QLatin1String(b.first);
        auto call = [&](int args) {
            QStringList list;
            for (int i = 0; i < args; ++i)
                list.append(QString::number(i + 2));
            return name + QLatin1Char('(') + list.join(QLatin1Char(',')) + QLatin1Char(')');
        };
        double res = 9;
        EXPECT_EQ(calc.Calc(nullptr, call(b.second), res), 0) << call(b.second).toStdString();
        EXPECT_EQ(calc.Calc(nullptr, call(b.second - 1), res), -1) << call(b.second - 1).toStdString();
        EXPECT_EQ(res, 0);
        EXPECT_EQ(calc.Calc(nullptr, call(b.second + 1), res), -1) << call(b.second + 1).toStdString();
        EXPECT_EQ(res, 0);
        // The name is not case-sensitive.
        EXPECT_EQ(calc.Calc(nullptr, call(b.second).toLower(), res), 0) << call(b.second).toStdString();
    }
}

TEST(CalcFunctions, ArgumentsPassThroughFifteenDigitTexts)
{
    TCalcObj calc;
    double res = 0;
    ASSERT_EQ(calc.Calc(nullptr, QStringLiteral("0.1+0.2"), res), 0);
    EXPECT_EQ(res, 0.1 + 0.2);
    EXPECT_NE(res, 0.3);
    ASSERT_EQ(calc.Calc(nullptr, QStringLiteral("_MAX(0.1+0.2,0)"), res), 0);
    EXPECT_EQ(res, 0.3);
    ASSERT_EQ(calc.Calc(nullptr, QStringLiteral("_MAX(10^308*10,0)"), res), 0);
    EXPECT_TRUE(std::isinf(res));
    ASSERT_EQ(calc.Calc(nullptr, QStringLiteral("_SQR(_LN(0-1))"), res), 0);
    EXPECT_TRUE(std::isnan(res));
}

// The conversion messages, as ToPostfix reports them.
TEST(CalcToPostfix, ReportsThePartMessages)
{
    struct TMsgCase {
        const char16_t* Expr;
        const char16_t* Message;
    };
    const TMsgCase cases[] = {
        {u"(1+2", u"输入表达式不正确"},
        {u"_MAX(1", u"输入表达式不正确"},
        {u"1+2)", u"表达式错误,括号不匹配"},
        {u"1,2", u"表达式错误,括号不匹配"},
        {u"2(3)", u"非法表达式"},
        {u"()", u"操作数数目不正确 "},
        {u"1%2", u"操作数数目不正确 "},
        {u"_MAX(1,-(2))", u"非法表达式"},
        {u"3*-2", u"非法表达式"},
        {u"+-3", u"表达式错，运算符不能连续 "},
        {u"1.2.3", u"数字中不能同时有多个小数点"},
        {u"2×3", u"不可识别的符号"},
        {u"_FOO(1)", u"无该函数名"},
        {u"_(1)", u"必须给出函数名"},
        {u"[A", u"缺少符号]"},
        {u"(1,2)", u"表达式错"},
        {u"_MAX(1)+2", u"可能给出的函数的参数个数少了，或表达式不正确"},
    };
    TCalcObj calc;
    for (const TMsgCase& c : cases) {
        QString postfix;
        EXPECT_EQ(calc.ToPostfix(nullptr, QString::fromUtf16(c.Expr), postfix, nullptr), -1)
            << QString::fromUtf16(c.Expr).toStdString();
        EXPECT_EQ(postfix, QStringLiteral("错误：") + QString::fromUtf16(c.Message))
            << QString::fromUtf16(c.Expr).toStdString();
    }
}

TEST(CalcToPostfix, WritesOperandsAndOperatorsInPostfixOrder)
{
    const QPair<QString, QString> cases[] = {
        {QStringLiteral("[A]*(2+_MAX(1,[B]))"), QStringLiteral("[A]<2><1>[B]_MAX_+*")},
        {QStringLiteral("1 2+3"), QStringLiteral("<12><3>+")},
        {QStringLiteral("-3"), QStringLiteral("<-3>")},
        {QStringLiteral("50%*_max(1,-2)"), QStringLiteral("<50%><1><-2>_max_*")},
        {QStringLiteral("2^3^2"), QStringLiteral("<2><3>^<2>^")},
        {QStringLiteral("1+2*3"), QStringLiteral("<1><2><3>*+")},
        {QStringLiteral("1+2#*3"), QStringLiteral("<1><2>+")},
        {QStringLiteral(""), QString()},
    };
    TCalcObj calc;
    for (const auto& c : cases) {
        QString postfix = QStringLiteral("stale");
        EXPECT_EQ(calc.ToPostfix(nullptr, c.first, postfix, nullptr), 0) << c.first.toStdString();
        EXPECT_EQ(postfix, c.second) << c.first.toStdString();
    }
}

TEST(CalcToPostfix, ListsEveryBracketedNameOnce)
{
    TCalcObj calc;
    QStringList names;
    QString postfix;
    ASSERT_EQ(calc.ToPostfix(nullptr, QStringLiteral("[长度]+[A]*[a]+[父构件!管径]+[长度]"), postfix, &names), 0);
    EXPECT_EQ(names, QStringList({QStringLiteral("长度"), QStringLiteral("A"), QStringLiteral("父构件!管径")}));
}

TEST(CalcNames, UnknownNameSetsHasErrFieldUnknownObjectDoesNot)
{
    TTestScript env;
    env.Values = {{"A", 8}};
    TCalcObj calc;
    calc.SetObjectPropSeparator(QStringLiteral("!"));
    double res = 0;
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("[A]+[B]"), res), 0);
    EXPECT_EQ(res, 8);
    EXPECT_TRUE(calc.GetHasErrField());
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("[X!A]"), res), 0);
    EXPECT_EQ(res, 0);
    EXPECT_FALSE(calc.GetHasErrField());
    // The next evaluation starts with the flag cleared.
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("[A]"), res), 0);
    EXPECT_FALSE(calc.GetHasErrField());
    // PI is never asked of the environment; names arrive upper-cased.
    env.Asked.clear();
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("[pi]+[a]"), res), 0);
    EXPECT_EQ(env.Asked, QStringList({QStringLiteral("A")}));
}

TEST(CalcNames, ObjectPathsFollowTheSeparator)
{
    TTestScript env, parent, grand;
    grand.Values = {{QStringLiteral("管径"), 100}};
    parent.Values = {{QStringLiteral("管径"), 40}};
    parent.Children = {{QStringLiteral("上级"), &grand}};
    env.Children = {{QStringLiteral("父构件"), &parent}};
    env.Values = {{QStringLiteral("父构件!管径"), 7}};
    TCalcObj calc;
    double res = 0;
    // With the default separator "." the whole text is one name.
    EXPECT_EQ(calc.GetObjectPropSeparator(), QStringLiteral("."));
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("[父构件!管径]"), res), 0);
    EXPECT_EQ(res, 7);
    calc.SetObjectPropSeparator(QStringLiteral("!"));
    EXPECT_EQ(calc.GetObjPropSepLen(), 1);
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("[父构件!管径]"), res), 0);
    EXPECT_EQ(res, 40);
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("[父构件!上级!管径]+[父构件!管径]"), res), 0);
    EXPECT_EQ(res, 140);
    calc.SetObjectPropSeparator(QStringLiteral("->"));
    EXPECT_EQ(calc.GetObjPropSepLen(), 2);
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("[父构件->管径]"), res), 0);
    EXPECT_EQ(res, 40);
    // An empty separator splits nothing.
    calc.SetObjectPropSeparator(QString());
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("[父构件!管径]"), res), 0);
    EXPECT_EQ(res, 7);
}

TEST(CalcNames, WithoutEnvironmentEveryNameButPIIsZero)
{
    TCalcObj calc;
    double res = 1;
    ASSERT_EQ(calc.Calc(nullptr, QStringLiteral("[A]+[B!C]+1"), res), 0);
    EXPECT_EQ(res, 1);
    EXPECT_FALSE(calc.GetHasErrField());
    ASSERT_EQ(calc.Calc(nullptr, QStringLiteral("[PI]"), res), 0);
    EXPECT_DOUBLE_EQ(res, 3.141592653589793);
}

TEST(CalcNames, RecordsEachResolvedNameOnce)
{
    TTestScript env, parent;
    env.Values = {{"A", 3}, {"C", -1.5}};
    parent.Values = {{QStringLiteral("管径"), 25}};
    env.Children = {{QStringLiteral("父构件"), &parent}};
    TCalcObj calc;
    calc.SetObjectPropSeparator(QStringLiteral("!"));
    EXPECT_EQ(calc.GetNameValueList(), nullptr);
    calc.SetHasNameValueList(true);
    ASSERT_NE(calc.GetNameValueList(), nullptr);
    double res = 0;
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("[a]+[A]+[父构件!管径]+[C]+[B]+[X!Y]+[PI]"), res), 0);
    EXPECT_EQ(*calc.GetNameValueList(),
              QStringList({QStringLiteral("A=3"), QStringLiteral("父构件!管径=25"), QStringLiteral("C=-1.5"),
                           QStringLiteral("B=0")}));
    // Each evaluation starts a new list.
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("[C]"), res), 0);
    EXPECT_EQ(*calc.GetNameValueList(), QStringList({QStringLiteral("C=-1.5")}));
    calc.SetHasNameValueList(false);
    EXPECT_EQ(calc.GetNameValueList(), nullptr);
    calc.SetHasNameValueList(true);
    EXPECT_TRUE(calc.GetNameValueList()->isEmpty());
}

TEST(CalcNames, NestedEvaluationOnTheSameEvaluatorKeepsTheOuterEnvironment)
{
    TTestScript env;
    env.Values = {{"A", 5}};
    TCalcObj calc;
    // C is a parameter whose value is itself an expression.
    env.OnValue = [&](const QString& name, double& v) {
        if (name == QLatin1String("C"))
            return calc.Calc(&env, QStringLiteral("[A]*2"), v) == 0;
        return false;
    };
    double res = 0;
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("[C]+[A]"), res), 0);
    EXPECT_EQ(res, 15);
    // The nested evaluation clears the flag: it tells only of names resolved after it.
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("[B]+[C]"), res), 0);
    EXPECT_FALSE(calc.GetHasErrField());
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("[C]+[B]"), res), 0);
    EXPECT_TRUE(calc.GetHasErrField());
}

TEST(CalcNames, AnErrorOfTheEnvironmentFailsTheEvaluation)
{
    TTestScript env;
    env.Values = {{"A", 5}};
    env.OnValue = [](const QString& name, double&) -> bool {
        if (name == QLatin1String("BAD"))
            throw EConvertError(QStringLiteral("broken"));
        return false;
    };
    TCalcObj calc;
    double res = 1;
    EXPECT_EQ(calc.Calc(&env, QStringLiteral("[A]+[BAD]"), res), -1);
    EXPECT_EQ(res, 0);
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("[A]+1"), res), 0);
    EXPECT_EQ(res, 6);
}

TEST(CalcPower, NegativeBaseWithFractionalExponentRaises)
{
    TTestScript env;
    env.Values = {{"A", 2}};
    TCalcObj calc;
    double res = 0;
    EXPECT_THROW(calc.Calc(&env, QStringLiteral("(0-8)^0.5"), res), EInvalidOp);
    EXPECT_THROW(calc.Calc(&env, QStringLiteral("(0-8)^(1/3)"), res), EInvalidOp);
    // The evaluator stays usable, with its environment cleared.
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("[A]^10"), res), 0);
    EXPECT_EQ(res, 1024);
}

TEST(CalcFunctions, CallbacksGetNamesArgumentsAndCodes)
{
    TCalcObj calc;
    QStringList checked;
    TObject* sender = nullptr;
    TCalcParamList seen{};
    calc.SetOnChkUserFunction([&](TObject* s, const QString& name, qint32& cnt, bool& found) {
        checked.append(name);
        sender = s;
        found = name == QLatin1String("_FOO") || name == QLatin1String("_FAIL") || name == QLatin1String("_MAX");
        if (name == QLatin1String("_FOO"))
            cnt = 3;
        else if (found)
            cnt = name == QLatin1String("_MAX") ? 2 : 1;
    });
    calc.SetOnCalcUserFunction([&](TObject*, const QString& name, TCalcParamList args, qint32 cnt, double& res,
                                   bool& has, qint32& result) {
        EXPECT_EQ(cnt, 1);
        EXPECT_EQ(result, 0);
        if (name == QLatin1String("FOO")) {
            seen = args;
            res = args[0] * 100 + args[1] * 10 + args[2];
            has = true;
        } else if (name == QLatin1String("FAIL")) {
            res = 99;
            result = -7;
            has = true;
        }
    });
    TMessageCatcher messages;
    double res = 0;
    ASSERT_EQ(calc.Calc(nullptr, QStringLiteral("_foo(1,2,3)"), res), 0);
    EXPECT_EQ(res, 123);
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[2], 3);
    EXPECT_EQ(seen[3], 0);
    EXPECT_EQ(sender, &calc);
    EXPECT_TRUE(checked.contains(QStringLiteral("_FOO")));
    // A code of the handler is the result of Calc.
    EXPECT_EQ(calc.Calc(nullptr, QStringLiteral("1+_FAIL(1)"), res), -7);
    EXPECT_EQ(res, 0);
    // Built-ins still work when the handler passes on them.
    ASSERT_EQ(calc.Calc(nullptr, QStringLiteral("_MAX(2,5)+_SQR(2)"), res), 0);
    EXPECT_EQ(res, 9);
    EXPECT_TRUE(messages.Texts.isEmpty());
}

TEST(CalcFunctions, KnownButNotEvaluatedNameShowsAMessage)
{
    TCalcObj calc;
    calc.SetOnChkUserFunction([](TObject*, const QString& name, qint32& cnt, bool& found) {
        found = name == QLatin1String("_ONLYCHECKED");
        cnt = 1;
    });
    TMessageCatcher messages;
    double res = 5;
    EXPECT_EQ(calc.Calc(nullptr, QStringLiteral("_OnlyChecked(1)"), res), -1);
    EXPECT_EQ(res, 0);
    EXPECT_EQ(messages.Texts, QStringList({QStringLiteral("无效的函数名:ONLYCHECKED")}));
}

TEST(CalcFunctions, ArgumentCountChangedAfterConversionShowsAMessage)
{
    // A check callback that answers differently once the text has been converted: the
    // evaluation finds fewer values than the count it is told.
    TCalcObj calc;
    int calls = 0;
    calc.SetOnChkUserFunction([&](TObject*, const QString& name, qint32& cnt, bool& found) {
        found = name == QLatin1String("_GROW");
        cnt = ++calls == 1 ? 2 : 3;
    });
    calc.SetOnCalcUserFunction([](TObject*, const QString&, TCalcParamList, qint32, double& res, bool& has, qint32&) {
        res = 1;
        has = true;
    });
    TMessageCatcher messages;
    double res = 5;
    EXPECT_EQ(calc.Calc(nullptr, QStringLiteral("_GROW(1,2)"), res), -1);
    EXPECT_EQ(res, 0);
    EXPECT_EQ(messages.Texts, QStringList({QStringLiteral("参数个数应为3")}));
}

TEST(CalcFunctions, CountsBeyondEightArgumentsAreRefused)
{
    TCalcObj calc;
    calc.SetOnChkUserFunction([](TObject*, const QString& name, qint32& cnt, bool& found) {
        found = name == QLatin1String("_WIDE");
        cnt = 9;
    });
    double res = 0;
    QString postfix;
    EXPECT_EQ(calc.ToPostfix(nullptr, QStringLiteral("_WIDE(1,2,3,4,5,6,7,8,9)"), postfix, nullptr), -1);
    EXPECT_EQ(postfix, QStringLiteral("错误：无该函数名"));
    EXPECT_EQ(calc.Calc(nullptr, QStringLiteral("_WIDE(1,2,3,4,5,6,7,8,9)"), res), -1);
}

// Converted texts are reused; a change of configuration must not leave stale conversions.
TEST(CalcConfiguration, ChangesTakeEffectOnTextsAlreadyEvaluated)
{
    TTestScript env, parent;
    parent.Values = {{"A", 4}};
    env.Children = {{"X", &parent}};
    env.Values = {{"X!A", 1}};
    TCalcObj calc;
    double res = 0;
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("[X!A]"), res), 0);
    EXPECT_EQ(res, 1);
    calc.SetObjectPropSeparator(QStringLiteral("!"));
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("[X!A]"), res), 0);
    EXPECT_EQ(res, 4);

    EXPECT_TRUE(calc.GetAutoRemoveNotation());
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("{n}1"), res), 0);
    EXPECT_EQ(res, 1);
    calc.SetAutoRemoveNotation(false);
    EXPECT_EQ(calc.Calc(&env, QStringLiteral("{n}1"), res), -1);

    EXPECT_EQ(calc.Calc(&env, QStringLiteral("_TWICE(2)"), res), -1);
    calc.SetOnChkUserFunction([](TObject*, const QString& name, qint32& cnt, bool& found) {
        found = name == QLatin1String("_TWICE");
        cnt = 1;
    });
    calc.SetOnCalcUserFunction([](TObject*, const QString&, TCalcParamList a, qint32, double& r, bool& has, qint32&) {
        r = a[0] * 2;
        has = true;
    });
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("_TWICE(2)"), res), 0);
    EXPECT_EQ(res, 4);
}

// A kept conversion is reused only for the same text on the same evaluator with the same
// settings. The check callback counts: a conversion asks for "_F" once and each evaluation once.
TEST(CalcKeptConversion, IsReusedOnlyWhileTextAndSettingsStay)
{
    int asked = 0;
    auto counting = [&asked](TObject*, const QString& name, qint32& cnt, bool& found) {
        ++asked;
        found = name == QLatin1String("_F");
        cnt = 1;
    };
    auto identity = [](TObject*, const QString&, TCalcParamList a, qint32, double& r, bool& has, qint32&) {
        r = a[0];
        has = true;
    };
    TTestScript env, parent;
    parent.Values = {{"A", 4}};
    env.Children = {{"X", &parent}};
    env.Values = {{"X!A", 1}};
    auto calc = std::make_unique<TCalcObj>();
    calc->SetOnChkUserFunction(counting);
    calc->SetOnCalcUserFunction(identity);
    TCaCompiledExpr kept;
    double res = 0;
    auto run = [&](TCalcObj& on, const QString& text, double expected, int conversions) {
        const int before = asked;
        ASSERT_EQ(on.Calc(&env, text, kept, res), 0) << text.toStdString();
        EXPECT_EQ(res, expected) << text.toStdString();
        EXPECT_EQ(asked - before, conversions + 1) << text.toStdString();
    };
    const QString text = QStringLiteral("_F([X!A])");
    run(*calc, text, 1, 1);
    run(*calc, text, 1, 0);
    // An equal text in another string is the same text.
    run(*calc, QString::fromUtf16(u"_F([X!A])"), 1, 0);
    run(*calc, QStringLiteral("_F([X!A]+1)"), 2, 1);
    run(*calc, text, 1, 1);

    calc->SetObjectPropSeparator(QStringLiteral("!"));
    run(*calc, text, 4, 1);
    calc->SetObjectPropSeparator(QStringLiteral("!"));
    run(*calc, text, 4, 0);
    calc->SetAutoRemoveNotation(false);
    run(*calc, text, 4, 1);
    calc->SetOnCalcUserFunction(identity);
    run(*calc, text, 4, 0);
    calc->SetOnChkUserFunction(counting);
    run(*calc, text, 4, 1);

    // Another evaluator, or a new one in the place of a freed one, converts again.
    TCalcObj other;
    other.SetOnChkUserFunction(counting);
    other.SetOnCalcUserFunction(identity);
    run(other, text, 1, 1);
    calc = std::make_unique<TCalcObj>();
    calc->SetOnChkUserFunction(counting);
    calc->SetOnCalcUserFunction(identity);
    run(*calc, text, 1, 1);

    // A failed conversion is kept too; Clear drops it.
    const int before = asked;
    EXPECT_EQ(calc->Calc(&env, QStringLiteral("_F("), kept, res), -1);
    EXPECT_EQ(calc->Calc(&env, QStringLiteral("_F("), kept, res), -1);
    EXPECT_EQ(asked, before);
    kept.Clear();
    run(*calc, text, 1, 1);
}

// Holders that have no conversion yet take the one their text has on the evaluator: the same
// value, no conversion made again; new settings, or a holder that had another text, convert.
TEST(CalcKeptConversion, FreshHoldersOfOneTextShareItsConversion)
{
    int asked = 0;
    TCalcObj calc;
    // "_F" is a user function giving its argument; the check of its name counts.
    calc.SetOnChkUserFunction([&asked](TObject*, const QString& AName, qint32& ACount, bool& AFound) {
        ++asked;
        AFound = AName == QLatin1String("_F");
        ACount = 1;
    });
    calc.SetOnCalcUserFunction([](TObject*, const QString&, TCalcParamList AArgs, qint32, double& AResult,
                                  bool& AHas, qint32&) {
        AResult = AArgs[0];
        AHas = true;
    });
    // "[X!A]" is 1 as one name, 4 as A of the object X once "!" separates.
    TTestScript env, owner;
    owner.Values = {{"A", 4}};
    env.Values = {{"X!A", 1}};
    env.Children = {{"X", &owner}};
    // Each evaluation asks for "_F" once, each conversion once more.
    auto run = [&](TCaCompiledExpr& AKept, const QString& AText, double AExpected, int AConversions) {
        const int before = asked;
        double res = 0;
        ASSERT_EQ(calc.Calc(&env, AText, AKept, res), 0) << AText.toStdString();
        EXPECT_EQ(res, AExpected) << AText.toStdString();
        EXPECT_EQ(asked - before, AConversions + 1) << AText.toStdString();
    };
    const QString text = QStringLiteral("_F([X!A])");
    std::vector<TCaCompiledExpr> holders(4);
    run(holders[0], text, 1, 1);
    run(holders[1], text, 1, 0);
    run(holders[2], QString::fromUtf16(u"_F([X!A])"), 1, 0);
    run(holders[1], text, 1, 0);
    // A text first evaluated without a holder is shared as well.
    double res = 0;
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("_F([X!A])*3"), res), 0);
    run(holders[3], QStringLiteral("_F([X!A])*3"), 3, 0);
    // A holder that had a conversion converts its new text, as it always did.
    run(holders[0], QStringLiteral("_F([X!A])*3"), 3, 1);
    run(holders[0], text, 1, 1);

    calc.SetObjectPropSeparator(QStringLiteral("!"));
    TCaCompiledExpr fresh, second;
    run(fresh, text, 4, 1);
    run(second, text, 4, 0);
    run(holders[1], text, 4, 1);

    // A text that does not convert fails alike for every holder.
    TCaCompiledExpr broken1, broken2;
    EXPECT_EQ(calc.Calc(&env, QStringLiteral("_F("), broken1, res), -1);
    EXPECT_EQ(calc.Calc(&env, QStringLiteral("_F("), broken2, res), -1);
    EXPECT_EQ(res, 0);
}

// Thousands of distinct names: the evaluator starts new operand sets on the way, and the
// conversions kept before stay valid and are not made again.
TEST(CalcKeptConversion, ManyDistinctNamesStayKept)
{
    int asked = 0;
    TCalcObj calc;
    calc.SetOnChkUserFunction([&asked](TObject*, const QString& name, qint32& cnt, bool& found) {
        ++asked;
        found = name == QLatin1String("_F");
        cnt = 1;
    });
    calc.SetOnCalcUserFunction([](TObject*, const QString&, TCalcParamList a, qint32, double& r, bool& has, qint32&) {
        r = a[0];
        has = true;
    });
    constexpr int Count = 6000;
    TTestScript env;
    std::vector<QString> texts;
    for (int i = 0; i < Count; ++i) {
        env.Values.insert(QStringLiteral("N%1").arg(i), i);
        const QString sign = i % 3 == 0 ? QStringLiteral("-") : QStringLiteral("+");
        texts.push_back(QStringLiteral("_F([n%1])*2%2%3").arg(i).arg(sign).arg(i));
    }
    std::vector<TCaCompiledExpr> kept(Count);
    for (int round = 0; round < 2; ++round) {
        const int before = asked;
        for (int i = 0; i < Count; ++i) {
            double res = 0;
            ASSERT_EQ(calc.Calc(&env, texts[size_t(i)], kept[size_t(i)], res), 0) << i;
            ASSERT_EQ(res, 2.0 * i + (i % 3 == 0 ? -i : i)) << i;
        }
        // One question per evaluation, and one more per conversion in the first round only.
        EXPECT_EQ(asked - before, round == 0 ? 2 * Count : Count);
    }
}

// A name resolved while a kept conversion runs may change the text that owns it.
TEST(CalcKeptConversion, SurvivesItsTextChangingDuringTheEvaluation)
{
    TCalcObj calc;
    TCaCompiledExpr kept;
    QString text = QStringLiteral("[A]+[B]*2");
    TTestScript env;
    env.Values = {{"B", 3}};
    env.OnValue = [&](const QString& name, double& v) {
        if (name != QLatin1String("A"))
            return false;
        text = QStringLiteral("[B]");
        double inner = 0;
        EXPECT_EQ(calc.Calc(&env, text, kept, inner), 0);
        EXPECT_EQ(inner, 3);
        v = 1;
        return true;
    };
    double res = 0;
    const QString first = text;
    ASSERT_EQ(calc.Calc(&env, first, kept, res), 0);
    EXPECT_EQ(res, 7);
    env.OnValue = nullptr;
    ASSERT_EQ(calc.Calc(&env, text, kept, res), 0);
    EXPECT_EQ(res, 3);
}

TEST(CalcBase, BaseEvaluatorConvertsNothing)
{
    TCbCalcObjBase base;
    double res = 7;
    EXPECT_EQ(base.Calc(nullptr, QStringLiteral("1+2"), res), 0);
    EXPECT_EQ(res, 0);
    TCaCompiledExpr kept;
    res = 7;
    EXPECT_EQ(base.Calc(nullptr, QStringLiteral("1+2"), kept, res), 0);
    EXPECT_EQ(res, 0);
    EXPECT_EQ(base.ClassName(), QStringLiteral("TCbCalcObjBase"));
    EXPECT_EQ(TCalcObj().ClassName(), QStringLiteral("TCalcObj"));
}

// No text may crash or hang the evaluator: each gives a code.
TEST(CalcRobustness, HostileTextsGiveErrorCodes)
{
    TTestScript env;
    env.Values = {{"A", 1}};
    TCalcObj calc;
    const QString deepOpen = QString(10000, QLatin1Char('('));
    const QString deepClose = QString(10000, QLatin1Char(')'));
    const QList<QPair<QString, qint32>> cases = {
        {QStringLiteral("((("), -1},
        {QStringLiteral(")))"), -1},
        {QStringLiteral("[[["), -1},
        {QStringLiteral("]]]"), -1},
        {QStringLiteral("{{{"), -1},
        {QStringLiteral("}}}"), -1},
        {QStringLiteral("__"), -1},
        {QStringLiteral("<1>"), -1},
        {deepOpen + QStringLiteral("1") + deepClose, -1},
        {deepOpen, -1},
        {deepClose, -1},
        {QStringLiteral("_MAX(") + QStringLiteral("1,").repeated(1000) + QStringLiteral("1)"), -1},
        {QStringLiteral("1+") + QString(QChar(0xD800)) + QStringLiteral("2"), -1},
        {QString::fromUtf8("\xF0\x9F\x98\x80+1"), -1},
        {QString(QChar(0)), 0},
        {QStringLiteral("1") + QString(QChar(0)) + QStringLiteral("+1"), -1},
        {QStringLiteral("1\t+1"), -1},
        {QStringLiteral("[") + QString(QChar(0xDFFF)) + QStringLiteral("]"), 0},
        {QString(QChar(0x3000)), -1},
    };
    for (const auto& c : cases) {
        double res = 9;
        EXPECT_EQ(calc.Calc(&env, c.first, res), c.second) << c.first.left(40).toStdString();
        EXPECT_EQ(res, 0);
    }
    // Up to the stack limit deep nesting still evaluates.
    double res = 0;
    ASSERT_EQ(calc.Calc(&env, QString(500, QLatin1Char('(')) + QStringLiteral("[A]+1") + QString(500, QLatin1Char(')')), res), 0);
    EXPECT_EQ(res, 2);
}

TEST(CalcRobustness, OneMegabyteTexts)
{
    TTestScript env;
    TCalcObj calc;
    double res = 0;
    // 1+1+...+1: a long chain evaluates in linear time.
    const qsizetype terms = 512 * 1024;
    QString sum = QStringLiteral("1+").repeated(terms - 1) + QStringLiteral("1");
    ASSERT_EQ(calc.Calc(&env, sum, res), 0);
    EXPECT_EQ(res, double(terms));
    // A number of a million digits overflows to infinity.
    ASSERT_EQ(calc.Calc(&env, QString(1 << 20, QLatin1Char('9')), res), 0);
    EXPECT_TRUE(std::isinf(res));
    // A name of a million characters is an unknown name.
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("[") + QString(1 << 20, QChar(0x957F)) + QStringLiteral("]"), res), 0);
    EXPECT_TRUE(calc.GetHasErrField());
    res = 1;
    EXPECT_EQ(calc.Calc(&env, QString(1 << 20, QChar(0x00FF)), res), -1);
    EXPECT_EQ(calc.Calc(&env, QStringLiteral("(1+").repeated(1 << 18), res), -1);
    EXPECT_EQ(calc.Calc(&env, QStringLiteral("{").repeated(1 << 20), res), -1);
    EXPECT_EQ(res, 0);
}

} // namespace
