// The formula library: tokens, substitution, the duplicated part, the list rules and the reading
// from a real formula database made by the test.
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "FormulaDb.h"
#include "Forms/component_forms/unFormula.h"
#include "TestSupport.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks how formulas turn into expressions, first on objects built in memory, then on formulas
// read from a database. MakeFormula fills the in-memory ones for the table-driven tests, which
// compare GetExpr with an expected text. FormulaDbTest creates a small database in a temporary
// folder and reads rows through ReadFromDB, with message boxes caught in Messages. The last test
// compares a copy of the shipped library with ShippedFormulas row by row.
QString U(const char* s) { return QString::fromUtf8(s); }

// One parameter of a test table. The order of the entries matters, since a duplicate formula looks
// at the code of the first one.
struct TParamDef {
    const char* Code;
    const char* Val;
};

// Builds either formula class with its parameters in the given order, each handed over to the
// formula. Just the values are set, not the defaults. A duplicate formula still needs its part and
// link operator from the caller before GetExpr.
template <class T> std::unique_ptr<T> MakeFormula(const char* AStr, std::initializer_list<TParamDef> AParams)
{
    auto formula = std::make_unique<T>();
    formula->SetFormulaStr(U(AStr));
    for (const TParamDef& p : AParams) {
        auto param = std::make_unique<TFormulaParam>();
        param->SetCode(U(p.Code));
        param->SetVal(U(p.Val));
        formula->Add(std::move(param));
    }
    return formula;
}

// The formula text is cut into tokens at the separators, and a token is replaced when the whole of
// it equals a parameter code, ignoring case. In "A + B" the tokens are "A " and " B", which equal
// neither code, so the text stays as it is.
TEST(Formula, OrdinaryFormulaReplacesWholeTokensOnly)
{
    struct Case {
        const char* Str;
        std::initializer_list<TParamDef> Params;
        const char* Expr;
    };
    const Case cases[] = {
        {"A*B", {{"A", "2"}, {"B", "3"}}, "2*3"},
        {"a+A*(2-a)", {{"A", "5"}}, "5+5*(2-5)"},           // twice, ignoring case
        {"D+DN", {{"D", "1"}}, "1+DN"},                     // DN is another token
        {"A + B", {{"A", "1"}, {"B", "2"}}, "A + B"},       // blanks belong to the tokens
        {"A+B", {{"A", ""}, {"B", "2"}}, "A+2"},            // an empty value leaves the code
        {"A*2", {{"A", "(1+2)"}}, "(1+2)*2"},               // values go in unchanged
        {"(A+B)*", {{"A", "1"}, {"B", "2"}}, "(1+2)*"},     // trailing separators stay
        {"%,[]^", {{"A", "1"}}, "%,[]^"},                   // all separators, no token
        {"", {{"A", "1"}}, ""},
        {"长度*宽度", {{"长度", "3"}, {"宽度", "4"}}, "3*4"},
        {"3.5*X", {{"X", "2"}}, "3.5*2"},
    };
    for (const Case& c : cases) {
        auto formula = MakeFormula<TFormula>(c.Str, c.Params);
        EXPECT_EQ(formula->GetExpr(), U(c.Expr)) << c.Str;
    }
}

// Positions count from 1 and include both ends. In "(AB+C" the bracket is 1, so AB covers 2 to 3.
TEST(Formula, TokensReportTheirPositions)
{
    TFormula formula;
    const TFormulaToken first = formula.NextToken(U("(AB+C"), 1);
    EXPECT_EQ(first.Text, U("AB"));
    EXPECT_EQ(first.First, 2);
    EXPECT_EQ(first.Last, 3);
    // From position 4 there is just the "+" left. Without a token the text is empty, First is one
    // past the end (5) and Last is the length (4), so First greater than Last marks an empty
    // range.
    const TFormulaToken none = formula.NextToken(U("(AB+"), 4);
    EXPECT_EQ(none.Text, QString());
    EXPECT_EQ(none.First, 5);
    EXPECT_EQ(none.Last, 4);
}

// The part is copied once for each parameter with a value, that parameter's code is replaced in
// its copy, and the copies joined by the link operator take the place of the part. For "(B^2)/4"
// with 3 and 4 the copies 3^2 and 4^2 give "(3^2+4^2)/4".
TEST(Formula, DuplicateFormulaRepeatsItsPart)
{
    struct Case {
        const char* Str;
        const char* Dupe;
        const char* Link;
        std::initializer_list<TParamDef> Params;
        const char* Expr;
    };
    // Inside the part a code is replaced as plain text, so D=5 turns DN+1 into 5N+1, while DN
    // outside the part is left alone. For X*K each copy replaces just its own code: X=1 gives 1*K
    // and K=2 gives X*2. If no value is filled in, or the first code does not occur in the part,
    // the text is left unchanged.
    const Case cases[] = {
        {"(B^2)/4", "B^2", "+", {{"B", "3"}, {"B", "4"}}, "(3^2+4^2)/4"},
        {"(b^2)/4", "B^2", "+", {{"B", "3"}}, "(3^2)/4"},                  // the part ignoring case
        {"DN*(D^2)", "D^2", "+", {{"D", "1"}, {"D", "2"}}, "DN*(1^2+2^2)"}, // outside the part: whole tokens
        {"(DN+1)", "DN+1", ",", {{"D", "5"}, {"D", "6"}}, "(5N+1,6N+1)"},  // inside: plain text
        {"(L)", "L", "+", {{"L", ""}, {"L", "2"}, {"L", ""}}, "(2)"},      // empty values give no copy
        {"(L)", "L", "+", {{"L", ""}}, "(L)"},                             // no value at all
        {"(X^2)", "X^2", "+", {{"Y", "1"}, {"Y", "2"}}, "(X^2)"},          // first code not in the part
        {"(X*K)", "X*K", "+", {{"X", "1"}, {"K", "2"}}, "(1*K+X*2)"},      // a copy per valued parameter
        {"(X)", "X", "+", {}, "(X)"},                                      // no parameters
        {"(B^2)/4", "", "+", {{"B", "3"}}, "(3^2)/4"},                     // no part: an ordinary formula
    };
    for (const Case& c : cases) {
        auto formula = MakeFormula<TDuplicateFormula>(c.Str, c.Params);
        formula->SetDupePart(U(c.Dupe));
        formula->SetLinkOperator(U(c.Link));
        EXPECT_EQ(formula->GetExpr(), U(c.Expr)) << c.Str << " / " << c.Dupe;
    }
}

// Follows one list through its changes, so each index depends on the steps before. Positions
// outside the list are ignored or answered with null, not reported as errors.
TEST(Formula, ListOperationsKeepTheirIndexRules)
{
    auto formula = MakeFormula<TFormula>("A", {{"A", "1"}, {"B", "2"}});
    EXPECT_EQ(formula->Add(std::make_unique<TFormulaParam>()), 2);
    // The cast selects the overload taking a plain object pointer. Null is refused with -1 and the
    // count stays 3.
    EXPECT_EQ(formula->Add(static_cast<TObject*>(nullptr)), -1);
    auto extra = std::make_unique<TFormulaParam>();
    extra->SetCode(U("X"));
    formula->Insert(3, std::move(extra)); // Count: no append
    EXPECT_EQ(formula->Count(), 3);
    auto first = std::make_unique<TFormulaParam>();
    first->SetCode(U("Z"));
    // The list is now Z, A, B and the blank parameter. Inserting also makes the formula the owner
    // of the parameter.
    formula->Insert(0, std::move(first));
    EXPECT_EQ(formula->GetParam(0)->GetCode(), U("Z"));
    EXPECT_EQ(formula->GetParam(0)->GetOwner(), formula.get());
    formula->Delete(9);
    formula->Move(0, 9);
    formula->Move(-1, 0);
    EXPECT_EQ(formula->Count(), 4);
    EXPECT_EQ(formula->GetItem(4), nullptr);
    EXPECT_EQ(formula->GetItem(-1), nullptr);
    // Moves Z behind B, giving A, B, Z, blank. That is why the lookup of "b", which ignores case,
    // must return index 1.
    formula->Move(0, 2);
    EXPECT_EQ(formula->GetParam(2)->GetCode(), U("Z"));
    EXPECT_EQ(formula->GetParaByCode(U("b")), formula->GetParam(1));
    EXPECT_EQ(formula->GetParaByCode(U("Q")), nullptr);
    // Extract takes the parameter out without destroying it, so the caller has to own it from here
    // on.
    std::unique_ptr<TObject> taken(formula->Extract(formula->GetParam(2)));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(formula->Count(), 3);
    // Remove returns the index the parameter had, here 0 for A.
    EXPECT_EQ(formula->Remove(formula->GetParam(0)), 0);
    formula->Clear();
    EXPECT_EQ(formula->Count(), 0);
}

// The new-value row of the formula dialog depends on such a copy, so value and default must come
// along with code and name.
TEST(Formula, ParameterCopyTakesValueAndDefault)
{
    TFormulaParam src;
    src.SetCode(U("B"));
    src.SetName(U("边长"));
    src.SetVal(U("3"));
    src.SetDefVal(U("1"));
    TFormulaParam copy;
    copy.Assign(&src);
    EXPECT_EQ(copy.GetCode(), U("B"));
    EXPECT_EQ(copy.GetName(), U("边长"));
    EXPECT_EQ(copy.GetVal(), U("3"));
    EXPECT_EQ(copy.GetDefVal(), U("1"));
}

TEST(Formula, DuplicateFormulaRefusesAnotherCreator)
{
    QStringList shown;
    // Answers the message box at once, so the test does not wait for a user, and records its text.
    SetMessageDlgHook([&shown](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
        shown << AText;
        return qint32(mrOk);
    });
    TDuplicateFormula formula;
    ASSERT_NE(formula.GetCreatorInstance(), nullptr);
    EXPECT_EQ(formula.GetCreator()->GetSimuClass(), TFormulaParam::StaticClass());
    // A refused creator shows the message and then raises EAbort, so a caller does not carry on as
    // if the creator had been replaced.
    EXPECT_THROW(formula.SetCreator(nullptr), EAbort);
    // The hook captures the local list by reference and must be removed before that list goes out
    // of scope.
    SetMessageDlgHook({});
    EXPECT_EQ(shown, QStringList{U("不支持设置Creator")});
}

class FormulaDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        SetMessageDlgHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
            Messages << AText;
            return qint32(mrOk);
        });
    }
    // The hook holds a pointer to this fixture, so it must not outlive the test.
    void TearDown() override { SetMessageDlgHook({}); }
    // The file name is fixed, so a test makes one database in its own temporary folder. An empty
    // text from CreateFormulaDatabase means success. Callers check the returned pointer before
    // use.
    TBaseDB* Make(const std::vector<TFormulaRow>& ARows)
    {
        const QString path = FDir.filePath(U("Formula.FDB"));
        EXPECT_EQ(CreateFormulaDatabase(path, ARows), QString());
        return TUniDACFactory::GetInstance()->OpenDB(path);
    }
    // ADB must be an open TUniDACDB, since the cast result is used without a check.
    static QSqlDatabase Conn(TBaseDB* ADB) { return dynamic_cast<TUniDACDB*>(ADB)->GetUniDACConn(); }

    QTemporaryDir FDir;
    QStringList Messages;
};

TEST_F(FormulaDbTest, ReadsOrdinaryAndDuplicateFormulas)
{
    // Three cases: an ordinary formula whose B has no default, a duplicate formula with one part,
    // and a duplicate formula with two part rows. The IDs fix the order in which the data set
    // delivers them.
    TBaseDB* db = Make({{7, U("S"), U("面积"), U("A*B"), 1, {{U("A"), U("长"), U("2")}, {U("B"), U("宽"), U("")}}, {}},
                        {8, U("Q"), U("平方和"), U("(B^2)/4"), 2, {{U("B"), U("边"), U("3")}}, {{U("B^2"), U("+")}}},
                        {9, U("T"), U("两行"), U("(B^2)"), 2, {{U("B"), U("边"), U("3")}}, {{U("B^2"), U("+")}, {U("B"), U("*")}}}});
    ASSERT_NE(db, nullptr);
    auto ds = db->Query(U("SELECT * FROM \"Formula\" ORDER BY \"FormulaID\""));
    ASSERT_NE(ds, nullptr);

    TFormula plain;
    plain.ReadFromDB(*ds, Conn(db));
    EXPECT_EQ(plain.GetCode(), U("S"));
    EXPECT_EQ(plain.GetName(), U("面积"));
    EXPECT_EQ(plain.GetFormulaStr(), U("A*B"));
    ASSERT_EQ(plain.Count(), 2);
    EXPECT_EQ(plain.GetParam(0)->GetName(), U("长"));
    EXPECT_EQ(plain.GetParam(0)->GetDefVal(), U("2"));
    // Reading also fills the values from the defaults: A becomes 2, while B with its empty default
    // keeps its code.
    EXPECT_EQ(plain.GetExpr(), U("2*B"));
    // ReadFromDB does not move the data set, so this reads the same row again. The count must be
    // 2, not 4, and each move to the next formula needs an explicit Next.
    plain.ReadFromDB(*ds, Conn(db)); // a second read replaces the parameters
    EXPECT_EQ(plain.Count(), 2);

    ds->Next();
    TDuplicateFormula dupe;
    dupe.ReadFromDB(*ds, Conn(db));
    EXPECT_EQ(dupe.GetDupePart(), U("B^2"));
    EXPECT_EQ(dupe.GetLinkOperator(), U("+"));
    auto second = std::make_unique<TFormulaParam>();
    // Assign brings the code B along, so only the value has to change for a second copy of the
    // part.
    second->Assign(dupe.GetParam(0));
    second->SetVal(U("4"));
    dupe.Add(std::move(second));
    EXPECT_EQ(dupe.GetExpr(), U("(3^2+4^2)/4"));

    ds->Next();
    TDuplicateFormula twoRows;
    twoRows.ReadFromDB(*ds, Conn(db));
    EXPECT_EQ(twoRows.GetDupePart(), QString()) << "two DupeFormula rows: no duplicated part";
    // Without a single clear part the formula behaves like an ordinary one, and B is replaced by
    // its default 3.
    EXPECT_EQ(twoRows.GetExpr(), U("(3^2)"));

    // The data set is now past its last row. ReadFromDB must leave the object as it was, so the
    // code set beforehand survives.
    ds->Next();
    TFormula atEnd;
    atEnd.SetCode(U("keep"));
    atEnd.ReadFromDB(*ds, Conn(db));
    EXPECT_EQ(atEnd.GetCode(), U("keep"));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(U("; ")).toStdString();
}

// The formula row itself is still readable and its text arrives, but the queries for parameters
// and part fail. The object ends up without them, and neither a message nor an exception reaches
// the caller.
TEST_F(FormulaDbTest, AFailingParameterQueryEndsTheReadQuietly)
{
    TBaseDB* db = Make({{1, U("S"), U("面积"), U("A*B"), 2, {{U("A"), U("长"), U("2")}}, {{U("A"), U("+")}}}});
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(db->ExecSql(U("DROP TABLE \"FormulaParam\"")));
    ASSERT_TRUE(db->ExecSql(U("DROP TABLE \"DupeFormula\"")));
    auto ds = db->Query(U("SELECT * FROM \"Formula\""));
    ASSERT_NE(ds, nullptr);
    TDuplicateFormula formula;
    formula.ReadFromDB(*ds, Conn(db));
    EXPECT_EQ(formula.GetFormulaStr(), U("A*B"));
    EXPECT_EQ(formula.Count(), 0);
    EXPECT_EQ(formula.GetDupePart(), QString());
    EXPECT_TRUE(Messages.isEmpty());
}

TEST(FormulaDb, ShippedLibraryHoldsExactlyTheShippedFormulas)
{
    const QString path = testsupport::DataDir() + U("/系统数据/Formula.FDB");
    ASSERT_TRUE(QFileInfo::exists(path)) << "run mkformuladb data/系统数据";
    // A copy, so that this test's connection never holds the shipped file.
    QTemporaryDir dir;
    const QString copy = dir.filePath(U("Formula.FDB"));
    ASSERT_TRUE(QFile::copy(path, copy));
    // QFile::copy carries the permissions over, so a read-only library would give a read-only
    // copy. Write access is granted before the database is opened.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(copy);
    ASSERT_NE(db, nullptr);
    auto ds = db->Query(U("SELECT * FROM \"Formula\" ORDER BY \"FormulaID\""));
    ASSERT_NE(ds, nullptr);
    const auto& rows = ShippedFormulas();
    // The equal count is asserted first, so the loop below has a record for each expected row.
    ASSERT_EQ(ds->GetRecordCount(), int(rows.size()));
    bool hasDuplicate = false;
    // The data set is ordered by FormulaID and advances once per pass, so ShippedFormulas has to
    // list its rows in the same ID order.
    for (const TFormulaRow& row : rows) {
        EXPECT_EQ(ds->FieldByName(U("Code")).toString(), row.Code);
        EXPECT_EQ(ds->FieldByName(U("FormulaStr")).toString(), row.FormulaStr);
        // Type 2 marks a duplicate formula. The class has to be chosen before reading, as the
        // object reads itself from the row.
        std::unique_ptr<TFormula> formula =
            row.FormulaType == 2 ? std::make_unique<TDuplicateFormula>() : std::make_unique<TFormula>();
        formula->ReadFromDB(*ds, dynamic_cast<TUniDACDB*>(db)->GetUniDACConn());
        EXPECT_EQ(formula->Count(), int(row.Params.size())) << row.Code.toStdString();
        if (auto* dupe = dynamic_cast<TDuplicateFormula*>(formula.get())) {
            hasDuplicate = true;
            // at(0) throws if a type 2 row lists no part, so such an entry fails the test.
            EXPECT_EQ(dupe->GetDupePart(), row.Dupes.at(0).DupePart);
        }
        ds->Next();
    }
    // Makes sure the check of the part ran at least once and was not skipped for lack of a
    // duplicate formula.
    EXPECT_TRUE(hasDuplicate);
}

} // namespace
