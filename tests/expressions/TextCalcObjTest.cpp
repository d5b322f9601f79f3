/*
 * Tests a calculator that replaces bracketed names in a text with values from a script object. A
 * plain name is asked of the script itself, while a name with a separator goes first to a child
 * script and then to the property there. The double answers from hash tables and can be told to
 * throw, which covers the failure path.
 */
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/expressions/unCaTextCalcObj.h"
#include <QHash>
#include <gtest/gtest.h>

namespace {

class TTestTextScript : public TObject, public ICaTextScript {
public:
    QHash<QString, QString> Texts;
    // The children are not owned, so they must outlive the calculation.
    QHash<QString, TTestTextScript*> Children;
    bool Throw = false;
    TObject* GetObject() override { return this; }
    bool GetTextByName(const QString& Name, QString& Text) override
    {
        if (Throw)
            throw EConvertError(QStringLiteral("broken"));
        const auto it = Texts.constFind(Name);
        // Text stays untouched when the name is unknown; the return value alone reports it.
        if (it == Texts.constEnd())
            return false;
        Text = it.value();
        return true;
    }
    ICaTextScript* GetTextScriptIntfByName(const QString& Name) override { return Children.value(Name, nullptr); }
};

TEST(TextCalc, FillsNamesAndLeavesGaps)
{
    TTestTextScript env, parent;
    env.Texts = {{QStringLiteral("管径"), QStringLiteral("25")}, {QStringLiteral("材质"), QStringLiteral("PPR")}};
    parent.Texts = {{QStringLiteral("管径"), QStringLiteral("40")}};
    env.Children = {{QStringLiteral("父构件"), &parent}};
    TCaTextCalcObj calc;
    EXPECT_EQ(calc.GetObjectPropSeparator(), QStringLiteral("!"));
    EXPECT_EQ(calc.GetObjPropSepLen(), 1);

    struct TCase {
        const char16_t* Expr;
        qint32 Code;
        const char16_t* Text;
        bool ErrField;
    };
    // An unknown object leaves a gap silently, while an unknown name also sets the error flag. A
    // "#" ends the expression: after the bracket the rest is dropped, but inside it the bracket
    // stays unclosed and the result is -1.
    const TCase cases[] = {
        {u"DN[管径]", 0, u"DN25", false},
        {u"  [材质]-DN[管径] ", 0, u"PPR-DN25", false},
        {u"DN[父构件!管径]/[管径]", 0, u"DN40/25", false},
        {u"DN[无此对象!管径]", 0, u"DN", false},
        {u"DN[无此名]", 0, u"DN", true},
        {u"DN[管径", -1, u"", false},
        {u"DN[管径#]", -1, u"", false},
        {u"DN[管径]#[材质]", 0, u"DN25", false},
        {u"", 0, u"", false},
        {u"纯文本 1+2", 0, u"纯文本 1+2", false},
    };
    for (const TCase& c : cases) {
        // A new calculator per case is needed because Calc never resets the flag, so one unknown
        // name would spoil the later cases.
        TCaTextCalcObj fresh;
        // The old content shows that a failed calculation empties the text and doesn't just leave
        // it alone.
        QString text = QStringLiteral("stale");
        EXPECT_EQ(fresh.Calc(&env, QString::fromUtf16(c.Expr), text), c.Code) << QString::fromUtf16(c.Expr).toStdString();
        EXPECT_EQ(text, QString::fromUtf16(c.Text)) << QString::fromUtf16(c.Expr).toStdString();
        EXPECT_EQ(fresh.GetHasErrField(), c.ErrField) << QString::fromUtf16(c.Expr).toStdString();
    }
}

TEST(TextCalc, FlagStaysUntilAnotherCalculatorAndErrorsFail)
{
    TTestTextScript env;
    env.Texts = {{"A", "x"}};
    TCaTextCalcObj calc;
    QString text;
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("[B]"), text), 0);
    EXPECT_TRUE(calc.GetHasErrField());
    ASSERT_EQ(calc.Calc(&env, QStringLiteral("[A]"), text), 0);
    EXPECT_EQ(text, QStringLiteral("x"));
    // The second calculation found its name, yet the flag from "[B]" remains.
    EXPECT_TRUE(calc.GetHasErrField());

    env.Throw = true;
    // The exception is turned into -1, and the "a" before the bracket is not returned.
    EXPECT_EQ(calc.Calc(&env, QStringLiteral("a[A]b"), text), -1);
    EXPECT_TRUE(text.isEmpty());
    // Without a script, an expression fails if it has a name to resolve; plain text still passes.
    EXPECT_EQ(calc.Calc(nullptr, QStringLiteral("a[A]b"), text), -1);
    ASSERT_EQ(calc.Calc(nullptr, QStringLiteral("ab"), text), 0);
    EXPECT_EQ(text, QStringLiteral("ab"));

    calc.SetObjectPropSeparator(QStringLiteral("::"));
    EXPECT_EQ(calc.GetObjPropSepLen(), 2);
}

} // namespace
