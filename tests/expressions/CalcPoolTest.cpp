/*
 * Exercises two pools of calculable items, above all the one whose Calc settles cells that depend
 * on each other. A sheet owns the cells and is also the name environment the real evaluator reads,
 * so a cell succeeds only once its inputs have current values. The pool holds plain pointers,
 * scans them from last to first, drops each cell that reports itself calculated, and repeats while
 * a pass removes something. The tests read the outcome from the return value (0 for an emptied
 * pool, -1 for leftovers), the names left over and the sheet's log of attempts. The typed tests at
 * the end check the list operations on both pools.
 */
#include "BusiModel/expressions/unCaCalcPool.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/expressions/unCalcObj.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

class TPoolSheet;

// A calculable item: an expression over other cells of its sheet, evaluated by the real
// evaluator. It is calculated once every name it reads had a current value.
class TPoolCell : public TObject, public ICaSummary {
public:
    TPoolCell(TPoolSheet* sheet, QString name, QString expr)
        : Name(std::move(name)), Expr(std::move(expr)), FSheet(sheet)
    {
    }
    CA_CLASS(TPoolCell, TObject)
    int Calc() override;
    bool Calced() const override { return FCalced; }

    QString Name;
    QString Expr;
    // Meaningful only while Calced is true; a failed evaluation leaves the earlier number here.
    double Value = 0;
    // Counts attempts, failed ones included, so for a cell that stays pooled it equals the number
    // of passes.
    int CalcCount = 0;
    // Runs after the evaluation, before the pool asks Calced.
    std::function<void()> OnCalc;

private:
    // Not owned. The sheet owns the cell, so this pointer is good for the cell's whole life there.
    TPoolSheet* FSheet;
    // Rewritten by every Calc, so a cell that fails after an earlier success stops answering.
    bool FCalced = false;
};

// The cells and their name environment: a cell answers only while it is calculated.
class TPoolSheet : public TObject, public IScript {
public:
    // The returned pointer stays valid as more cells are added, because the vector moves the
    // unique_ptr and not the cell. Pools rely on this.
    TPoolCell* Add(const QString& name, const QString& expr)
    {
        Cells.push_back(std::make_unique<TPoolCell>(this, name, expr));
        return Cells.back().get();
    }
    // The first match wins; an unknown name gives null.
    TPoolCell* Cell(const QString& name) const
    {
        for (const auto& c : Cells)
            if (c->Name == name)
                return c.get();
        return nullptr;
    }
    TObject* GetObject() override { return this; }
    // An unknown name and a cell not yet calculated get the same refusal. That is why [MISSING]
    // can never settle, and why X and Y, each waiting for the other, stay pooled.
    bool GetValueByName(const QString& Name, double& Value) override
    {
        const TPoolCell* c = Cell(Name);
        if (!c || !c->Calced())
            return false;
        Value = c->Value;
        return true;
    }
    IScript* GetObjectByName(const QString&) override { return nullptr; }

    std::vector<std::unique_ptr<TPoolCell>> Cells;
    // Shared by all cells of the sheet, so its state after a Calc belongs to the last expression
    // evaluated.
    TCalcObj Evaluator;
    // One entry per attempt, in the order the cells were calculated; the tests read the pool's
    // scan order from it.
    QStringList Log;
};

// Evaluates first and runs the handler last, so a handler that throws or changes the pool finds
// this cell's flag and value already settled.
int TPoolCell::Calc()
{
    ++CalcCount;
    FSheet->Log.append(Name);
    double res = 0;
    const qint32 code = FSheet->Evaluator.Calc(FSheet, Expr, res);
    // Both conditions must hold; a zero code alone is not enough. The error flag has to be read
    // before OnCalc, since a handler may run the pool again and reuse the same evaluator.
    FCalced = code == 0 && !FSheet->Evaluator.GetHasErrField();
    if (FCalced)
        Value = res;
    if (OnCalc) {
        // A copy: the handler may replace itself.
        const auto handler = OnCalc;
        handler();
    }
    return code;
}

// The pooled objects' names in list order ("-" for an object that is not a cell).
QString PoolNames(const IList& pool)
{
    QStringList names;
    for (int i = 0; i < pool.Count(); ++i) {
        // dynamic_cast gives null for a null entry as well as for a foreign object, so both show
        // as "-".
        const auto* c = dynamic_cast<const TPoolCell*>(pool.GetItem(i));
        names.append(c ? c->Name : QStringLiteral("-"));
    }
    return names.join(QLatin1Char(' '));
}

// List order is the order of names, and the pool visits it from the back. A name the sheet lacks
// would be added as a null entry.
void Fill(TCaCompCalcPool& pool, const TPoolSheet& sheet, const QStringList& names)
{
    for (const QString& n : names)
        pool.Add(sheet.Cell(n));
}

} // namespace

TEST(CalcPool, SettlesChainAndDiamondAndStopsOnCycle)
{
    TPoolSheet sheet;
    // Chain A -> B -> C, diamond D -> (E, F) -> G, cycle X <-> Y with Z hanging on it.
    sheet.Add("A", "1");
    sheet.Add("B", "[A]+1");
    sheet.Add("C", "[B]*2");
    sheet.Add("D", "2");
    sheet.Add("E", "[D]+1");
    sheet.Add("F", "[D]*3");
    sheet.Add("G", "[E]+[F]");
    sheet.Add("X", "[Y]+1");
    sheet.Add("Y", "[X]+1");
    sheet.Add("Z", "[X]+1");

    TCaCompCalcPool pool;
    // Dependencies first: the backward scan meets every item before its inputs.
    Fill(pool, sheet, {"A", "X", "D", "B", "E", "Y", "F", "C", "Z", "G"});

    EXPECT_EQ(pool.Calc(), -1);
    // What is left keeps its relative order from the original list.
    EXPECT_EQ(PoolNames(pool), "X Y Z");
    for (const char* n : {"A", "B", "C", "D", "E", "F", "G"})
        EXPECT_TRUE(sheet.Cell(n)->Calced()) << n;
    EXPECT_DOUBLE_EQ(sheet.Cell("C")->Value, 4);
    // D = 2 gives E = 3 and F = 6, so G = 9.
    EXPECT_DOUBLE_EQ(sheet.Cell("G")->Value, 9);
    // Passes: {A, D}, {B, E, F}, {C, G}, then one that removes nothing.
    EXPECT_EQ(sheet.Cell("X")->CalcCount, 4);
    EXPECT_EQ(sheet.Cell("A")->CalcCount, 1);
    // C comes before B in the backward scan, so it fails in pass 1, fails again in pass 2 just
    // before B settles, and succeeds in pass 3.
    EXPECT_EQ(sheet.Cell("C")->CalcCount, 3);

    // The caller mends the cycle and settles the rest.
    sheet.Cell("X")->Expr = "5";
    // The scan runs Z, Y, X: the first pass settles only X = 5, the second gives Z and Y, each 5 +
    // 1 = 6.
    EXPECT_EQ(pool.Calc(), 0);
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_DOUBLE_EQ(sheet.Cell("Y")->Value, 6);
    EXPECT_DOUBLE_EQ(sheet.Cell("Z")->Value, 6);
}

TEST(CalcPool, ChainAndDiamondWithoutCycleEndEmpty)
{
    TPoolSheet sheet;
    sheet.Add("A", "1");
    sheet.Add("B", "[A]+1");
    sheet.Add("C", "[B]*2");
    sheet.Add("D", "[A]+[C]");
    sheet.Add("E", "[A]*10");
    sheet.Add("F", "[D]+[E]");
    TCaCompCalcPool pool;
    Fill(pool, sheet, {"A", "B", "C", "D", "E", "F"});
    EXPECT_EQ(pool.Calc(), 0);
    EXPECT_EQ(pool.Count(), 0);
    // A = 1, B = 2, C = 4, D = 5 and E = 10, hence 5 + 10.
    EXPECT_DOUBLE_EQ(sheet.Cell("F")->Value, 15);
    // Already in a good order for the backward scan: one pass.
    TPoolSheet sorted;
    sorted.Add("A", "1");
    sorted.Add("B", "[A]+1");
    sorted.Add("C", "[B]+1");
    // The emptied pool is used again, now with inputs at the back, so each cell finds its input
    // ready.
    Fill(pool, sorted, {"C", "B", "A"});
    EXPECT_EQ(pool.Calc(), 0);
    EXPECT_EQ(sorted.Log.join(' '), "A B C");
}

TEST(CalcPool, PassesScanBackwardsAndRepeatWhileTheyRemove)
{
    {   // Empty: nothing to do.
        TCaCompCalcPool pool;
        EXPECT_EQ(pool.Calc(), 0);
    }
    {   // Item 3 needs item 1: the first pass removes 1 and 2, the second 3.
        TPoolSheet sheet;
        sheet.Add("I1", "1");
        sheet.Add("I2", "2");
        sheet.Add("I3", "[I1]+1");
        TCaCompCalcPool pool;
        Fill(pool, sheet, {"I1", "I2", "I3"});
        EXPECT_EQ(pool.Calc(), 0);
        EXPECT_EQ(sheet.Log.join(' '), "I3 I2 I1 I3");
        EXPECT_EQ(pool.Count(), 0);
    }
    {   // An item that never becomes calculated: the second pass removes nothing.
        TPoolSheet sheet;
        sheet.Add("N", "[MISSING]+1");
        sheet.Add("OK", "3");
        TCaCompCalcPool pool;
        Fill(pool, sheet, {"N", "OK"});
        EXPECT_EQ(pool.Calc(), -1);
        // Pass 1 removes OK, which earns N a second try; that pass removes nothing and ends the
        // run.
        EXPECT_EQ(sheet.Log.join(' '), "OK N N");
        EXPECT_EQ(PoolNames(pool), "N");
    }
    {   // A lone item that fails: one pass.
        TPoolSheet sheet;
        sheet.Add("N", "1/0");
        TCaCompCalcPool pool;
        Fill(pool, sheet, {"N"});
        EXPECT_EQ(pool.Calc(), -1);
        EXPECT_EQ(sheet.Cell("N")->CalcCount, 1);
    }
    {   // Objects that are not calculable items stay; the others still settle.
        TPoolSheet sheet;
        sheet.Add("A", "1");
        TObject plain;
        TCaCompCalcPool pool;
        pool.Add(&plain);
        pool.Add(sheet.Cell("A"));
        pool.Add(nullptr);
        EXPECT_EQ(pool.Calc(), -1);
        // The foreign object and the null entry are skipped without an error, but they still count
        // as leftovers and cause the -1.
        EXPECT_EQ(pool.Count(), 2);
        EXPECT_EQ(pool.GetItem(0), &plain);
        EXPECT_EQ(pool.GetItem(1), nullptr);
        EXPECT_TRUE(sheet.Cell("A")->Calced());
    }
}

TEST(CalcPool, ItemsSeeThePlainListWhileAPassRuns)
{
    TPoolSheet sheet;
    sheet.Add("P0", "1");
    sheet.Add("P1", "[P0]+1");
    sheet.Add("P2", "7");
    sheet.Add("P3", "[MISSING]");
    TCaCompCalcPool pool;
    Fill(pool, sheet, {"P0", "P1", "P2", "P3"});
    QStringList seen;
    // Each handler records name@index:list. It runs before the pool asks Calced, so a cell about
    // to be dropped is still listed, as P2 is at index 2, and is gone by the next record.
    for (const auto& c : sheet.Cells) {
        TPoolCell* cell = c.get();
        cell->OnCalc = [&, cell] {
            seen.append(QStringLiteral("%1@%2:%3").arg(cell->Name).arg(pool.IndexOf(cell)).arg(PoolNames(pool)));
        };
    }
    EXPECT_EQ(pool.Calc(), -1);
    EXPECT_EQ(seen, QStringList({"P3@3:P0 P1 P2 P3", "P2@2:P0 P1 P2 P3", "P1@1:P0 P1 P3", "P0@0:P0 P1 P3",
                                 "P3@1:P1 P3", "P1@0:P1 P3", "P3@0:P3"}));
    EXPECT_EQ(PoolNames(pool), "P3");
}

TEST(CalcPool, SurvivesItemsThatChangeThePoolWhileItRuns)
{
    struct TCase {
        const char* Title;
        QStringList Pool;
        // Installs the change on the sheet's cells; gets the pool.
        std::function<void(TPoolSheet&, TCaCompCalcPool&)> Arrange;
        qint32 Result;
        const char* Log;
        const char* Left;
    };
    // Arms a handler for a single run. It clears OnCalc before calling f, so a nested or later
    // Calc of the same cell does not repeat the change.
    const auto once = [](TPoolCell* cell, std::function<void()> f) {
        cell->OnCalc = [cell, f] {
            cell->OnCalc = nullptr;
            f();
        };
    };
    // Three logs need tracing. Inserting C at 0 turns A N B into C A N B; B has left the visited
    // position, so it stays pooled and is calculated again in pass 2. Move(0, 2) turns A B N into
    // B N A; the pass goes on to B without repeating N, and A waits for the next pass. In the
    // nested run the outer pass logs D, the inner Calc logs D N A D N N and leaves N, then the
    // outer pass tries N once more, removes nothing and stops.
    const std::vector<TCase> cases = {
        {"adds an item: visited in the next pass", {"A"},
         [&](TPoolSheet& s, TCaCompCalcPool& p) { once(s.Cell("A"), [&] { p.Add(s.Cell("B")); }); }, 0, "A B", ""},
        {"removes an item still to visit", {"A", "B", "C"},
         [&](TPoolSheet& s, TCaCompCalcPool& p) { once(s.Cell("C"), [&] { p.Remove(s.Cell("A")); }); }, 0, "C B",
         ""},
        {"removes an item already visited and kept", {"A", "B", "N"},
         [&](TPoolSheet& s, TCaCompCalcPool& p) { once(s.Cell("B"), [&] { p.Remove(s.Cell("N")); }); }, 0, "N B A",
         ""},
        {"inserts before itself", {"A", "N", "B"},
         [&](TPoolSheet& s, TCaCompCalcPool& p) { once(s.Cell("B"), [&] { p.Insert(0, s.Cell("C")); }); }, -1,
         "B A C B N N", "N"},
        {"extracts itself", {"A", "B", "C"},
         [&](TPoolSheet& s, TCaCompCalcPool& p) { once(s.Cell("B"), [&] { p.Extract(s.Cell("B")); }); }, 0, "C B A",
         ""},
        {"moves the items", {"A", "B", "N", "C"},
         [&](TPoolSheet& s, TCaCompCalcPool& p) { once(s.Cell("N"), [&] { p.Move(0, 2); }); }, -1,
         "C N B A N N", "N"},
        {"clears the pool", {"A", "B", "C"},
         [&](TPoolSheet& s, TCaCompCalcPool& p) { once(s.Cell("C"), [&] { p.Clear(); }); }, 0, "C", ""},
        {"settles the pool itself", {"A", "N", "D"},
         [&](TPoolSheet& s, TCaCompCalcPool& p) { once(s.Cell("D"), [&] { EXPECT_EQ(p.Calc(), -1); }); }, -1,
         "D D N A D N N N", "N"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Title);
        // A fresh sheet for each case keeps the log and the calculated flags apart. N can never
        // settle, and D needs A first.
        TPoolSheet sheet;
        sheet.Add("A", "1");
        sheet.Add("B", "2");
        sheet.Add("C", "3");
        sheet.Add("D", "[A]+1");
        sheet.Add("N", "[MISSING]");
        TCaCompCalcPool pool;
        Fill(pool, sheet, c.Pool);
        c.Arrange(sheet, pool);
        EXPECT_EQ(pool.Calc(), c.Result);
        EXPECT_EQ(sheet.Log.join(' '), c.Log);
        EXPECT_EQ(PoolNames(pool), c.Left);
    }
}

TEST(CalcPool, AnItemThatRaisesLeavesThePoolInOrder)
{
    TPoolSheet sheet;
    sheet.Add("A", "1");
    sheet.Add("T", "[A]");
    sheet.Add("B", "2");
    sheet.Cell("T")->OnCalc = [] { throw EInvalidOperation(QStringLiteral("boom")); };
    TCaCompCalcPool pool;
    Fill(pool, sheet, {"A", "T", "B"});
    EXPECT_THROW(pool.Calc(), EInvalidOperation);
    // B was settled and dropped before T raised, and that removal stands. T itself stays, and A
    // was not reached.
    EXPECT_EQ(PoolNames(pool), "A T");
    sheet.Cell("T")->OnCalc = nullptr;
    // T is tried before A and fails, A settles, and a second pass gives T the value 1.
    EXPECT_EQ(pool.Calc(), 0);
    EXPECT_DOUBLE_EQ(sheet.Cell("T")->Value, 1);
}

// --- The list side, the same for both pools -----------------------------------------

template <class TPool> class CalcPoolList : public ::testing::Test {};
using PoolTypes = ::testing::Types<TCaCompCalcPool, TCaCompCalcedPool>;
// Runs each typed test once per pool class, with TypeParam naming the class.
TYPED_TEST_SUITE(CalcPoolList, PoolTypes);

TYPED_TEST(CalcPoolList, ActsAsAPlainListThatOwnsNothing)
{
    TPoolSheet sheet;
    for (const char* n : {"A", "B", "C", "D", "E"})
        sheet.Add(n, "1");
    const auto cell = [&](const char* n) { return sheet.Cell(n); };

    TypeParam owner;
    // The list is reached through the object's base class, so everything below goes through the
    // IList interface alone.
    IList* pool = Supports<IList>(static_cast<TObject*>(&owner));
    ASSERT_NE(pool, nullptr);
    const char* className = std::is_same_v<TypeParam, TCaCompCalcPool> ? "TCaCompCalcPool" : "TCaCompCalcedPool";
    EXPECT_EQ(owner.ClassName(), className);

    EXPECT_EQ(pool->Add(cell("A")), 0);
    EXPECT_EQ(pool->Add(cell("B")), 1);
    pool->Insert(0, cell("C"));
    // An index equal to Count is allowed and appends.
    pool->Insert(3, cell("D"));
    EXPECT_EQ(PoolNames(*pool), "C A B D");
    EXPECT_EQ(pool->IndexOf(cell("B")), 2);
    EXPECT_EQ(pool->IndexOf(cell("E")), -1);
    EXPECT_EQ(pool->GetItem(1), cell("A"));
    // Reading outside the range gives null, whereas Insert, Delete and Move raise.
    EXPECT_EQ(pool->GetItem(-1), nullptr);
    EXPECT_EQ(pool->GetItem(pool->Count()), nullptr);

    // The target is the index after the item has been taken out: C A B D becomes A B D C.
    pool->Move(0, 3);
    EXPECT_EQ(PoolNames(*pool), "A B D C");
    pool->Move(2, 0);
    EXPECT_EQ(PoolNames(*pool), "D A B C");
    // Sorting by name would give A B C D; the pools accept the call and keep their order.
    pool->Sort({QStringLiteral("Name")}, {0});
    EXPECT_EQ(PoolNames(*pool), "D A B C");

    // Remove returns the index the item had, or -1, while Extract returns the item itself, or
    // null.
    EXPECT_EQ(pool->Remove(cell("B")), 2);
    EXPECT_EQ(pool->Remove(cell("E")), -1);
    EXPECT_EQ(pool->Extract(cell("D")), cell("D"));
    EXPECT_EQ(pool->Extract(cell("D")), nullptr);
    EXPECT_EQ(PoolNames(*pool), "A C");
    pool->Delete(1);
    EXPECT_EQ(PoolNames(*pool), "A");

    // With one item left, 1 is the highest index Insert accepts, and 0 the only one for Delete and
    // Move.
    EXPECT_THROW(pool->Insert(2, cell("E")), EListError);
    EXPECT_THROW(pool->Insert(-1, cell("E")), EListError);
    EXPECT_THROW(pool->Delete(1), EListError);
    EXPECT_THROW(pool->Move(0, 1), EListError);
    EXPECT_THROW(pool->Move(-1, 0), EListError);
    // The refused calls changed nothing.
    EXPECT_EQ(PoolNames(*pool), "A");

    // Pooled twice, removed one at a time; clearing frees nothing (the sheet still owns them).
    pool->Add(cell("A"));
    EXPECT_EQ(pool->Remove(cell("A")), 0);
    EXPECT_EQ(pool->Count(), 1);
    pool->Add(cell("B"));
    pool->Clear();
    EXPECT_EQ(pool->Count(), 0);
    EXPECT_EQ(pool->GetItem(0), nullptr);
    EXPECT_EQ(cell("B")->Name, "B");
}

TEST(CalcPoolList, CalcedPoolAdjustsNothing)
{
    TCaCompCalcedPool pool;
    EXPECT_EQ(pool.TransAdjust(), 0);
}
