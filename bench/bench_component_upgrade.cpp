// The component upgrade's interpreter: ten statements, each run on 100,000 components of five
// chained parameters (every statement notifies and recalculates its component), beside a bare
// loop that makes the same changes through the parameter list and recalculates each component
// after each change, in the same run. The ten statements leave the components as they found
// them, so every iteration starts alike. CPU and wall time; the steal over the run is printed.
#include "BenchCpuSteal.h"
#include "BusiModel/components/unCaBaseComponentList.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "Forms/library_forms/unCaComponentUpgrade.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <functional>

namespace {

// Both benchmarks go through Run(), which applies a change function to each shared component, one
// statement number after the other. One function hands the statement text to TCaUpgrade, the other
// is BareChange(), whose case numbers follow the order of Statements(). The components live in one
// static fixture, so the second benchmark starts with whatever the first left behind. Run()
// therefore compares a text of the last component before and after its loop.
constexpr int kComponents = 100000;

const QStringList& Statements()
{
    // The order matters. Entry 3 undoes 2, 5 renames back what 4 renamed, 7 deletes the K that 6
    // added, and the last entry restores the expression and units of P1 that entries 0 and 1
    // changed. A new entry needs a matching case in BareChange() and something that undoes it.
    static const QStringList statements = {
        QStringLiteral("Update;P1;[P0]*2;m"),
        QStringLiteral("Update;P1;不修改;mm"),
        QStringLiteral("Replace;P2;*1.01;*1.02"),
        QStringLiteral("Replace;P2;*1.02;*1.01"),
        QStringLiteral("Alter;P3;Q3"),
        QStringLiteral("Alter;Q3;P3"),
        QStringLiteral("Add;K;1;False;计算参数;1;1;0;kg;0"),
        QStringLiteral("Delete;K"),
        QStringLiteral("Update;P4;[P3]+1"),
        QStringLiteral("Update;P1;[P0]*1.01+2;m"),
    };
    return statements;
}

// The same ten changes, made directly.
void BareChange(TCaComponent* AComp, int AStatement)
{
    TCaCompParamList* params = AComp->GetParamList();
    switch (AStatement) {
    case 0:
        params->GetItemByCode(QStringLiteral("P1"))->SetParamExpr(QStringLiteral("[P0]*2"));
        params->GetItemByCode(QStringLiteral("P1"))->SetUnits(QStringLiteral("m"));
        break;
    case 1:
        // Only the units change here, so P1 keeps the [P0]*2 from case 0 until the default case
        // restores it.
        params->GetItemByCode(QStringLiteral("P1"))->SetUnits(QStringLiteral("mm"));
        break;
    case 2:
    case 3: {
        TCaCompParam* p = params->GetItemByCode(QStringLiteral("P2"));
        // The text is edited in a local copy and set without a notification of its own; the
        // Notify() after the switch covers it. Case 2 turns [P1]*1.01 into [P1]*1.02, and case 3
        // turns it back.
        QString expr = p->GetRealParamExpr();
        p->SetParamExprWithOutNotify(AStatement == 2 ? expr.replace(QStringLiteral("*1.01"), QStringLiteral("*1.02"))
                                                     : expr.replace(QStringLiteral("*1.02"), QStringLiteral("*1.01")));
        break;
    }
    case 4:
    case 5: {
        // The code to look up depends on the case before: after case 4 the parameter is found only
        // as Q3, so case 5 must search for Q3 to give it the code P3 again.
        const QString to = AStatement == 4 ? QStringLiteral("Q3") : QStringLiteral("P3");
        TCaCompParam* p = params->GetItemByCode(AStatement == 4 ? QStringLiteral("P3") : QStringLiteral("Q3"));
        p->SetName(to);
        p->SetCode(to);
        break;
    }
    case 6:
        params->AddParam(QStringLiteral("K"), QStringLiteral("K"), QStringLiteral("1"), false, QStringLiteral("计算参数"), ptNumber,
                         pitInput, etEditBox)
            ->SetUnits(QStringLiteral("kg"));
        break;
    case 7:
        // Needs the K added by case 6, so the two cases must run as a pair and in that order.
        params->Remove(params->GetItemByCode(QStringLiteral("K")));
        break;
    case 8:
        params->GetItemByCode(QStringLiteral("P4"))->SetParamExpr(QStringLiteral("[P3]+1"));
        break;
    default:
        params->GetItemByCode(QStringLiteral("P1"))->SetParamExpr(QStringLiteral("[P0]*1.01+2"));
        params->GetItemByCode(QStringLiteral("P1"))->SetUnits(QStringLiteral("m"));
        break;
    }
    // Runs after every case, so each single change costs one upward notification and one
    // calculation, even where a setter has already notified.
    AComp->Notify(AComp, upMsg);
    (void)AComp->Calc();
}

struct TFixture {
    TCaBaseComponentList List;
    TFixture()
    {
        // Each expression uses the parameter before it, so a change to P1 reaches P2, P3 and P4.
        // By plain arithmetic P1 is 1.5*1.01+2 = 3.515, P2 is 3.55015, P3 is 4.55015 and P4 is
        // 5.55015.
        const QStringList exprs = {QStringLiteral("1.5"), QStringLiteral("[P0]*1.01+2"), QStringLiteral("[P1]*1.01"),
                                   QStringLiteral("[P2]+1"), QStringLiteral("[P3]+1")};
        for (int c = 0; c < kComponents; ++c) {
            auto comp = std::make_unique<TCaComponent>();
            for (int i = 0; i < exprs.size(); ++i)
                comp->GetParamList()->AddParam(QStringLiteral("P%1").arg(i), QStringLiteral("P%1").arg(i), exprs[i], false,
                                               QStringLiteral("计算参数"), ptNumber, pitInput, etEditBox);
            comp->GetParamList()->GetItemByCode(QStringLiteral("P1"))->SetUnits(QStringLiteral("m"));
            comp->SetOwner(&List);
            (void)List.IOwningList::Add(std::move(comp));
        }
        (void)List.Calc();
    }
    // The static cast relies on the constructor putting nothing but TCaComponent objects in the
    // list.
    TCaComponent* Comp(int AIndex) const { return static_cast<TCaComponent*>(List.GetItem(AIndex)); }
    // What the last component holds: every parameter's code, expression, units and value.
    QString Last() const
    {
        // P1 adds a piece such as "P1=[P0]*1.01+2 m 3.515;". QString::number keeps six significant
        // digits here, so a smaller drift in a value goes unseen.
        QString text;
        TCaCompParamList* params = Comp(kComponents - 1)->GetParamList();
        for (int i = 0; i < params->Count(); ++i)
            text += params->GetParam(i)->GetCode() + u'=' + params->GetParam(i)->GetRealParamExpr() + u' '
                    + params->GetParam(i)->GetUnits() + u' ' + QString::number(params->GetParam(i)->GetExprValue()) + u';';
        return text;
    }
};

TFixture& Fixture()
{
    // Built on the first call, which Run() makes before its timed loop, so filling the list is not
    // measured.
    static TFixture fixture;
    return fixture;
}

void Run(benchmark::State& state, const std::function<void(TCaComponent*, int)>& AChange)
{
    TFixture& f = Fixture();
    const QString before = f.Last();
    for (auto _ : state)
        for (int s = 0; s < Statements().size(); ++s)
            for (int c = 0; c < kComponents; ++c)
                AChange(f.Comp(c), s);
    // One component stands for the rest, because they are built alike and get the same changes. A
    // parameter left renamed, added or reordered shows up in the text just as a changed value
    // does.
    if (f.Last() != before)
        state.SkipWithError("the ten statements did not leave the components as they were");
    state.SetItemsProcessed(state.iterations() * kComponents * Statements().size());
}

void BM_UpgradeStatements(benchmark::State& state)
{
    TCaUpgrade upgrade;
    Run(state, [&upgrade](TCaComponent* AComp, int AStatement) {
        // A statement that returns anything but 0 ends the program, so no time is reported for
        // work that was not done.
        if (upgrade.Execute(AComp, Statements()[AStatement]) != 0)
            std::abort();
    });
}
// The iteration count is fixed because one iteration is already 1,000,000 statements. The CPU time
// covers the whole process, and rates are based on wall time.
BENCHMARK(BM_UpgradeStatements)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(2);

void BM_BareSameChanges(benchmark::State& state)
{
    Run(state, BareChange);
}
BENCHMARK(BM_BareSameChanges)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Registration comes before the benchmarks run, since the first of them builds the fixture and
    // with it the first components.
    RegisterGeometryClasses();
    RegisterComponentClasses();
    benchmark::Initialize(&argc, argv);
    return benchsteal::RunAndPrintSteal();
}
