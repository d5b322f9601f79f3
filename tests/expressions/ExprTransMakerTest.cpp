/*
 * Checks how an expression with bracketed names is turned into its readable math form. The
 * translator hands each name to an environment, puts the text it gets back in place of the token,
 * adds parentheses where that text is a sum, and writes × and ÷ for the operators. A path such as
 * [object!name] is first followed from object to object, and the last one reached translates the
 * name. The path separator is global state of the main evaluator, so tests that follow paths set
 * it through a guard that restores it. The stub environments log their calls, which shows who was
 * asked and with which expand flag; the last tests check where that flag comes from.
 */
#include "TestProject.h"
#include "TestSupport.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/expressions/unCaExprTransMaker.h"
#include <QHash>
#include <gtest/gtest.h>

namespace {

// A translation environment: names to their math forms, object names to other environments.
// Unknown names come back in brackets, as a parameter list gives them.
class TTransEnv : public TObject, public IScript, public ICaExprTransHandler {
public:
    QHash<QString, QString> Forms;
    // The environments are only pointed to, so they must outlive the one that lists them.
    QHash<QString, IScript*> Objects;
    struct TCall {
        QString Name;
        TCaExprType Type;
        bool ExpandAll;
        TObject* Sender;
    };
    // Calls in the order they were made; tests compare it by index.
    std::vector<TCall> Calls;

    TObject* GetObject() override { return this; }
    bool GetValueByName(const QString&, double&) override { return false; }
    IScript* GetObjectByName(const QString& Name) override { return Objects.value(Name, nullptr); }
    QString GetCaMathExpr(const QString& AOrgExpr, TCaExprType AExprType, bool AExpandAllExpr,
                          TObject* Sender) override
    {
        // Logged before the lookup, so names without a form are recorded too.
        Calls.push_back({AOrgExpr, AExprType, AExpandAllExpr, Sender});
        return Forms.value(AOrgExpr, QLatin1Char('[') + AOrgExpr + QLatin1Char(']'));
    }
};

// A name environment that translates nothing.
class TPlainScript : public TObject, public IScript {
public:
    TObject* GetObject() override { return this; }
    bool GetValueByName(const QString&, double&) override { return false; }
    IScript* GetObjectByName(const QString&) override { return nullptr; }
};

// A handler that is no name environment.
class THandlerOnly : public ICaExprTransHandler {
public:
    QString GetCaMathExpr(const QString& AOrgExpr, TCaExprType, bool, TObject*) override
    {
        // Angle brackets set a translated name apart from a token that was merely kept in its
        // square brackets.
        return QStringLiteral("<") + AOrgExpr + QStringLiteral(">");
    }
};

// The main evaluator's separator as start-up sets it, for the length of one test.
class TStartUpSeparator {
public:
    // The old separator is read in the initializer, before the body replaces it.
    TStartUpSeparator() : FOld(GlobalCalcObj()->GetObjectPropSeparator())
    {
        GlobalCalcObj()->SetObjectPropSeparator(QStringLiteral("!"));
    }
    ~TStartUpSeparator() { GlobalCalcObj()->SetObjectPropSeparator(FOld); }
    // Not copyable, since each copy would put the separator back once more when it ends, possibly
    // while another guard is still in use.
    TStartUpSeparator(const TStartUpSeparator&) = delete;
    TStartUpSeparator& operator=(const TStartUpSeparator&) = delete;

private:
    QString FOld;
};

// A project that also answers whether all expressions are to be expanded. The extended translator
// finds it through its owner.
class TTransProject : public TTestProject, public ICaExprTransControl {
    // A gadget declared in a .cpp file needs the .moc include at the end of this file.
    Q_GADGET
    CA_CLASS(TTransProject, TTestProject)
public:
    bool ExpandAll = false;
    bool GetExpandAllExpr() override { return ExpandAll; }
};

struct TTransCase {
    const char16_t* Expr;
    const char16_t* Math;
};

// GoogleTest finds this by argument lookup and prints the expression in place of the raw bytes of
// the two pointers.
void PrintTo(const TTransCase& c, std::ostream* os) { *os << QString::fromUtf16(c.Expr).toStdString(); }

class ExprTransTableTest : public ::testing::TestWithParam<TTransCase> {};

} // namespace

TEST_P(ExprTransTableTest, GivesTheMathForm)
{
    TStartUpSeparator sep;
    TTransEnv env;
    // The forms differ in what parentheses they need: a plain number, a sum, a product whose sum
    // is already enclosed, a signed number, and a number with a note. E starts and ends with a
    // parenthesis but is not enclosed as a whole, so squaring it must give ((1+2)-(3))^2.
    env.Forms = {{QStringLiteral("A"), QStringLiteral("3")},
                 {QStringLiteral("S"), QStringLiteral("1+2")},
                 {QStringLiteral("P"), QStringLiteral("(1+2)*3")},
                 {QStringLiteral("N"), QStringLiteral("-3")},
                 {QStringLiteral("E"), QStringLiteral("(1+2)-(3)")},
                 {QStringLiteral("R"), QStringLiteral("500{总预留长度}")}};
    TCaExprTransMaker maker;
    const TTransCase& c = GetParam();
    EXPECT_EQ(maker.TransToMathExpr(&env, QString::fromUtf16(c.Expr)), QString::fromUtf16(c.Math));
}

// A sum gets parentheses unless it is the whole expression or already stands alone between
// parentheses: [S] gives 1+2, _ABS([S]) gives _ABS(1+2), but (1+[S]) gives (1+(1+2)). Even a
// trailing blank counts as company, so "[S] " is wrapped. A leading minus makes a sum as well,
// hence (-3)×2. Operators are rewritten only in the expression itself: 2-[P] keeps the * that came
// with P. One unreadable part leaves the entire text as it was, so [A]*2e3 keeps both its name and
// its *.
INSTANTIATE_TEST_SUITE_P(Translation, ExprTransTableTest, ::testing::Values(
    // names, operators and parentheses around sums
    TTransCase{u"[A]*2", u"3×2"}, TTransCase{u"[S]*2", u"(1+2)×2"}, TTransCase{u"([S])*2", u"(1+2)×2"},
    TTransCase{u"[S]", u"1+2"}, TTransCase{u"2-[P]", u"2-(1+2)*3"}, TTransCase{u"[A]/[S]", u"3÷(1+2)"},
    TTransCase{u"[N]*2", u"(-3)×2"}, TTransCase{u"2*[N]", u"2×(-3)"}, TTransCase{u"[S]-[S]", u"(1+2)-(1+2)"},
    TTransCase{u"[E]", u"(1+2)-(3)"}, TTransCase{u"[E]^2", u"((1+2)-(3))^2"}, TTransCase{u"(([S]))", u"((1+2))"},
    TTransCase{u"([S]+1)", u"((1+2)+1)"}, TTransCase{u"(1+[S])", u"(1+(1+2))"}, TTransCase{u"[S] ", u"(1+2) "},
    TTransCase{u"(3000+[A])*2", u"(3000+3)×2"}, TTransCase{u"[P]", u"(1+2)*3"},
    TTransCase{u"[A]*(2", u"3×(2"},
    // functions, commas, signed numbers, percentages, notes and blanks
    TTransCase{u"_MAX([A],-1)", u"_MAX(3,-1)"}, TTransCase{u"_MAX([S],-1)", u"_MAX((1+2),-1)"},
    TTransCase{u"_ABS([S])", u"_ABS(1+2)"}, TTransCase{u"-1+[A]", u"-1+3"}, TTransCase{u"+2.5*[A]", u"+2.5×3"},
    TTransCase{u"(-1.5)/[A]", u"(-1.5)÷3"}, TTransCase{u"1-2", u"1-2"}, TTransCase{u"50%*[A]", u"50%×3"},
    TTransCase{u"2^[A]", u"2^3"}, TTransCase{u"[R]+[A]", u"500{总预留长度}+3"},
    TTransCase{u"[A]{备注 +1}*2", u"3{备注 +1}×2"}, TTransCase{u"{a{b}c}+1", u"{a{b}c}+1"},
    TTransCase{u" [A] * 2 ", u" 3 × 2 "}, TTransCase{u"_PI", u"_PI"}, TTransCase{u"", u""},
    // names the environment does not know come back as it gives them
    TTransCase{u"[Q]*2", u"[Q]×2"}, TTransCase{u"[A[1]]+1", u"[A[1]]+1"},
    // texts that cannot be read come back unchanged
    TTransCase{u".5*[A]", u".5*[A]"}, TTransCase{u"2×[A]", u"2×[A]"}, TTransCase{u"1.2.3+[A]", u"1.2.3+[A]"},
    TTransCase{u"[A", u"[A"}, TTransCase{u"[A]+{note", u"[A]+{note"},
    TTransCase{u"[A]*2e3", u"[A]*2e3"}, TTransCase{u"-.5+[A]", u"-.5+[A]"}, TTransCase{u"[A]\t*2", u"[A]\t*2"},
    TTransCase{u"-1.2.3*[A]", u"-1.2.3*[A]"})
);

TEST(ExprTrans, AsksTheEnvironmentForEachNameOnce)
{
    TTransEnv env;
    env.Forms = {{QStringLiteral("长度"), QStringLiteral("3000")}};
    TCaExprTransMaker maker;
    EXPECT_EQ(maker.TransToMathExpr(&env, QStringLiteral("[长度]*[b]+[长度]")), QStringLiteral("3000×[b]+3000"));
    // Three calls for two different names: a repeated name is asked for again at each place, and
    // no result is reused.
    ASSERT_EQ(env.Calls.size(), 3u);
    const QString names[] = {QStringLiteral("长度"), QStringLiteral("b"), QStringLiteral("长度")};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(env.Calls[i].Name, names[i]);
        EXPECT_EQ(env.Calls[i].Type, etParamName);
        EXPECT_FALSE(env.Calls[i].ExpandAll);
        EXPECT_EQ(env.Calls[i].Sender, nullptr);
    }
    // Without an environment nothing is rewritten, not even the operator.
    EXPECT_EQ(maker.TransToMathExpr(nullptr, QStringLiteral("[长度]*2")), QStringLiteral("[长度]*2"));
}

TEST(ExprTrans, ObjectPathsAreTranslatedByTheObjectReached)
{
    TStartUpSeparator sep;
    TTransEnv grand;
    grand.Forms = {{QStringLiteral("长度"), QStringLiteral("10+5")}};
    TTransEnv parent;
    parent.Forms = {{QStringLiteral("长度"), QStringLiteral("3000")}};
    parent.Objects = {{QStringLiteral("父构件"), &grand}};
    TPlainScript plain;
    TTransEnv env;
    env.Objects = {{QStringLiteral("父构件"), &parent}, {QStringLiteral("脚本"), &plain}};
    TCaExprTransMaker maker;

    // The parent is asked for the last part alone, without the path that led to it.
    EXPECT_EQ(maker.TransToMathExpr(&env, QStringLiteral("[父构件!长度]+1")), QStringLiteral("3000+1"));
    ASSERT_EQ(parent.Calls.size(), 1u);
    EXPECT_EQ(parent.Calls[0].Name, QStringLiteral("长度"));
    EXPECT_EQ(parent.Calls[0].Type, etParamName);
    EXPECT_EQ(parent.Calls[0].Sender, nullptr);
    // Two steps, env to parent to grand, whose form 10+5 is a sum and is therefore wrapped before
    // the multiplication.
    EXPECT_EQ(maker.TransToMathExpr(&env, QStringLiteral("[父构件!父构件!长度]*2")), QStringLiteral("(10+5)×2"));
    // The starting environment only supplies objects here; it is never asked to translate.
    EXPECT_TRUE(env.Calls.empty());

    // no such object, an object that translates nothing: the token stays as written
    EXPECT_EQ(maker.TransToMathExpr(&env, QStringLiteral("[其他!长度]+1")), QStringLiteral("[其他!长度]+1"));
    // An unresolved path keeps its token but does not stop the translation, so the operator still
    // becomes ×.
    EXPECT_EQ(maker.TransToMathExpr(&env, QStringLiteral("[父构件!其他!长度]*2")),
              QStringLiteral("[父构件!其他!长度]×2"));
    EXPECT_EQ(maker.TransToMathExpr(&env, QStringLiteral("[脚本!长度]*2")), QStringLiteral("[脚本!长度]×2"));
    TTransEnv orphan;
    EXPECT_EQ(maker.TransToMathExpr(&orphan, QStringLiteral("[父构件!长度]+1")), QStringLiteral("[父构件!长度]+1"));
    // a kept token that reads as a sum is put in parentheses like any other
    EXPECT_EQ(maker.TransToMathExpr(&orphan, QStringLiteral("2*[父构件!a-b]")), QStringLiteral("2×([父构件!a-b])"));

    // a handler that is no name environment reaches no object, but translates plain names
    THandlerOnly handler;
    EXPECT_EQ(maker.TransToMathExpr(&handler, QStringLiteral("[父构件!长度]/[L]")),
              QStringLiteral("[父构件!长度]÷<L>"));
}

TEST(ExprTrans, OtherSeparatorsLeaveThePathToTheEnvironment)
{
    // Relies on the default separator being in force, which is why the guard must restore it after
    // every test that changes it.
    ASSERT_EQ(GlobalCalcObj()->GetObjectPropSeparator(), QStringLiteral("."));
    TTransEnv parent;
    TTransEnv env;
    // The parent is reachable under this name, so its empty call log below proves that the path
    // was not split.
    env.Objects = {{QStringLiteral("父构件"), &parent}};
    TCaExprTransMaker maker;
    EXPECT_EQ(maker.TransToMathExpr(&env, QStringLiteral("[父构件!长度]")), QStringLiteral("[父构件!长度]"));
    ASSERT_EQ(env.Calls.size(), 1u);
    // The result alone could also come from a kept token; the logged name shows that env received
    // the whole text, separator included.
    EXPECT_EQ(env.Calls[0].Name, QStringLiteral("父构件!长度"));
    EXPECT_TRUE(parent.Calls.empty());
}

TEST(ExprTrans, ExpandAllIsPassedToEveryCall)
{
    TStartUpSeparator sep;
    TTransEnv parent;
    TTransEnv env;
    env.Objects = {{QStringLiteral("P"), &parent}};
    TCaExprTransMaker maker;
    EXPECT_FALSE(maker.GetExpandAllExpr());
    EXPECT_EQ(maker.GetOwner(), nullptr);
    maker.SetExpandAllExpr(true);
    // Covers both routes, names translated by env directly and a name reached through another
    // object.
    maker.TransToMathExpr(&env, QStringLiteral("[A]+[B]*[P!C]"));
    ASSERT_EQ(env.Calls.size(), 2u);
    ASSERT_EQ(parent.Calls.size(), 1u);
    EXPECT_TRUE(env.Calls[0].ExpandAll);
    EXPECT_TRUE(env.Calls[1].ExpandAll);
    EXPECT_TRUE(parent.Calls[0].ExpandAll);
}

TEST(ExprTrans, ExtendedTranslatorFollowsTheProjectOfItsOwner)
{
    TTransProject prj;
    // The project owns the new item; line is a plain pointer that is valid while the item lives.
    auto* line = prj.AddNew(std::make_unique<TTestItem>());
    TCaExprTransMakerEx maker;
    EXPECT_FALSE(maker.GetExpandAllExpr());   // no owner yet
    maker.SetOwner(line);
    EXPECT_EQ(maker.GetOwner(), line);
    EXPECT_FALSE(maker.GetExpandAllExpr());
    // Changed after the owner was set: the translator asks the project at each query and keeps no
    // copy.
    prj.ExpandAll = true;
    EXPECT_TRUE(maker.GetExpandAllExpr());
    TTransEnv env;
    maker.TransToMathExpr(&env, QStringLiteral("[A]"));
    ASSERT_EQ(env.Calls.size(), 1u);
    EXPECT_TRUE(env.Calls[0].ExpandAll);
    maker.SetExpandAllExpr(false);   // the project decides
    EXPECT_TRUE(maker.GetExpandAllExpr());

    // the project itself as owner
    TCaExprTransMakerEx own;
    // Here no item lies between the translator and the control.
    own.SetOwner(&prj);
    EXPECT_TRUE(own.GetExpandAllExpr());
}

TEST(ExprTrans, ExtendedTranslatorOutsideAProjectUsesItsOwnFlag)
{
    TTestItem loose;
    TTestProject plainProject;   // a root that offers no control
    auto* inPlain = plainProject.AddNew(std::make_unique<TTestItem>());
    TPlainScript notAnItem;
    // Three ways of having no control: an item without a project, an item in a project that does
    // not offer it, and an object that is no item. The casts give the list one element type.
    for (TObject* owner : {static_cast<TObject*>(&loose), static_cast<TObject*>(inPlain),
                           static_cast<TObject*>(&notAnItem)}) {
        TCaExprTransMakerEx maker;
        maker.SetOwner(owner);
        EXPECT_FALSE(maker.GetExpandAllExpr());
        maker.SetExpandAllExpr(true);
        EXPECT_TRUE(maker.GetExpandAllExpr());
    }

    // moved out of its project, it no longer asks that project
    auto prj = std::make_unique<TTransProject>();
    prj->ExpandAll = true;
    auto* line = prj->AddNew(std::make_unique<TTestItem>());
    TCaExprTransMakerEx maker;
    maker.SetOwner(line);
    ASSERT_TRUE(maker.GetExpandAllExpr());
    // Extract hands the item back without destroying it, so the test takes over ownership and the
    // translator's owner stays alive.
    std::unique_ptr<TTestItem> taken(static_cast<TTestItem*>(prj->Extract(line)));
    ASSERT_EQ(taken.get(), line);
    // The link to the project is cut before the project is destroyed, so the query below cannot
    // follow it to a dead object.
    taken->SetOwner(nullptr);
    prj.reset();
    // The translator's own flag was never set, so the answer falls from the project's true to
    // false.
    EXPECT_FALSE(maker.GetExpandAllExpr());
}

#include "ExprTransMakerTest.moc"
