// The automatic binding by template of 2,000 summaries against the same number of bare bill and
// quota reads on the same real Firebird libraries in the same run. The template's 200
// configurations each give one of 200 bill numbers with two quota entries, chosen by a
// parameter of the component; every summary has conditions of its own, so every bill item and
// quota is read from the databases (ten project bill items share a number). CPU and wall time;
// the steal over the run is printed.
#include "BenchCpuSteal.h"
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaAutoQDDEList.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaStatBinder.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "QDDELibDb.h"
#include <QCoreApplication>
#include <QDomDocument>
#include <QTemporaryDir>
#include <clocale>

namespace {

// The read counts follow from this number: one bill item and two quotas per summary, so 2,000 and
// 4,000 reads in one pass.
constexpr int kSummaries = 2000;
// Shared by the library rows, the template's configurations and the components' parameter, which
// takes i modulo this number; so each parameter value has a configuration and each configuration a
// row.
constexpr int kBillNumbers = 200;

// Prefix 031 and the group padded to six digits: group 7 gives 031000007. The inserted rows, the
// template and the bare reads all build their numbers here, so they agree.
QString BillNo(int AGroup) { return QStringLiteral("031%1").arg(AGroup, 6, 10, QLatin1Char('0')); }
const QString BillLib = QStringLiteral("2013版建设工程工程量清单");
const QString QuotaLib = QStringLiteral("福建版安装2017定额库");
// The same two numbers stand as literals in the fixture's Quota rows and in the template's DE
// entries. A change here has to be made there too, as the expected quota reads are computed from
// this list's size.
const QStringList QuotaNos = {QStringLiteral("2-3"), QStringLiteral("2-4")};

// Built in a fixed order: libraries on disk, then the project that names them, then components
// with their summaries, and last the template, which needs a component's path. Rows borrows its
// pointers from the project's summary list, so it is usable only while those summaries exist.
struct TFixture {
    QTemporaryDir Dir;
    TCaProject Project;
    TCaAutoQDDEList Template;
    QList<TObject*> Rows;

    TFixture()
    {
        // Comes ahead of all library paths asked for below. Dir is a member, so the folder lasts
        // as long as the fixture.
        SetAppPath(Dir.path());
        QStringList bills;
        for (int g = 0; g < kBillNumbers; ++g)
            bills << QStringLiteral("insert into \"Listing\" values ('%1', '配管%2', 'm', '0104', 'PG')").arg(BillNo(g)).arg(g);
        const QString listError = MakeListLibFolder(TCaQDDELibrary::ListLibsPath(), BillLib, bills);
        const QString quotaError = MakeQuotaLibFolder(
            TCaQDDELibrary::QuotaLibsPath(), QuotaLib, QStringLiteral("AZ17"),
            {QStringLiteral("insert into \"Quota\" values ('2-3', '配管DN20', 'm', '2', 'PGDN', '02', 'W1')"),
             QStringLiteral("insert into \"Quota\" values ('2-4', '穿线', 'm', '3', 'CX', '02', 'W1')")});
        // An empty text means success. Going on without the libraries would time failed reads, so
        // the process stops here.
        if (!listError.isEmpty() || !quotaError.isEmpty())
            qFatal("libraries: %s %s", qPrintable(listError), qPrintable(quotaError));
        Project.SetListLib(BillLib);
        Project.SetResvLenLib(QuotaLib);
        SetDocProject(&Project);
        TCaComponentList* list = Project.GetCaComponentList();
        TCaCompSummaryList* summaries = Project.GetCompSummaryListObj();
        for (int i = 0; i < kSummaries; ++i) {
            auto comp = std::make_unique<TCaComponent>();
            comp->SetOwner(list);
            comp->SetCompSpec(QStringLiteral("电气"));
            comp->SetCompCategory(QStringLiteral("配管"));
            comp->SetCompSubClass(QStringLiteral("电线管"));
            TCaCompParamList* params = comp->GetParamList();
            // Quantities cycle through 1 to 7. AddTestParam returns the position of the new
            // parameter, which GetParam then takes to set the name.
            const int at = params->AddTestParam(ParamCodeQuantity, QString::number(1 + i % 7), QStringLiteral("m"),
                                                ParamGroupCalcResult, ptNumber, pitCommon, etEditBox);
            params->GetParam(at)->SetName(ParamCodeQuantity);
            params->GetParam(at)->SetIsChecked(true);
            // This value picks the configuration: component 205 gets 5, which meets the condition
            // 规格 = 5 and leads to bill number 031000005. The condition names the parameter by 规格,
            // the name set below, and not by the code GG.
            const int kind = params->AddTestParam(QStringLiteral("GG"), QString::number(i % kBillNumbers), QString(),
                                                  ParamGroupCalcResult, ptNumber, pitCommon, etEditBox);
            params->GetParam(kind)->SetName(QStringLiteral("规格"));
            comp->SetName(QStringLiteral("配管%1").arg(i, 4, 10, QLatin1Char('0')));
            (void)comp->Calc();
            // Taken before the move, which leaves comp null; the summary update needs the
            // component after the list has received it.
            TCaComponent* raw = comp.get();
            (void)list->IOwningList::Add(std::move(comp));
            summaries->UpdateData(raw, false);
        }
        for (int i = 0; i < summaries->Count(); ++i) {
            TCaCompSummary* summary = summaries->GetSummary(i);
            // Conditions of its own: no bill item is shared.
            auto cond = std::make_unique<TCaInputParamCond>();
            cond->SetCondName(QStringLiteral("编号"));
            // The row's index makes the condition differ from row to row, even between the ten
            // rows that share a bill number.
            cond->SetValue(QString::number(i));
            cond->SetOwner(summary->GetInputParamCondList());
            (void)summary->GetInputParamCondList()->IOwningList::Add(std::move(cond));
            Rows << summary;
        }
        // The path is read back from a component and not typed again, so the template's three CODE
        // attributes carry what the component itself reports.
        QString spec, category, subClass;
        dynamic_cast<TCaComponent*>(summaries->GetSummary(0)->GetComp(0))->DefinedFindPath(spec, category, subClass);
        QString configs;
        // For g = 7 the entry reads: if 规格 equals 7, give bill 031000007 with quotas 2-3 and 2-4.
        for (int g = 0; g < kBillNumbers; ++g)
            configs += QStringLiteral("<Config><ConditionList><Condition CharactType=\"规格\" EqualOper=\"=\" EqualValue=\"%1\"/>"
                                      "</ConditionList><QD QDCode=\"%2\" SumCode=\"工程量\"><DE DECode=\"2-3\"/>"
                                      "<DE DECode=\"2-4\"/></QD></Config>")
                           .arg(g)
                           .arg(BillNo(g));
        // The four-string arg() below fills %1 to %4 in a single pass, so nothing within the
        // inserted configurations can be taken for a place marker.
        QDomDocument doc;
        (void)doc.setContent(QStringLiteral("<AutoQDDEList><Spec CODE=\"%1\"><Category CODE=\"%2\"><SubClass CODE=\"%3\">"
                                            "<ConfigList>%4</ConfigList></SubClass></Category></Spec></AutoQDDEList>")
                                 .arg(spec, category, subClass, configs));
        (void)Template.ReadFromXMLNode(doc.documentElement());
    }

    // Takes back what a binding pass added: the quantity lines of each summary and the project's
    // bill items. Without it the second iteration would start from a project that is already
    // bound. Components, summaries and their conditions stay.
    void Reset()
    {
        TCaCompSummaryList* summaries = Project.GetCompSummaryListObj();
        for (int i = 0; i < summaries->Count(); ++i)
            summaries->GetSummary(i)->GetCompQtyStatList()->Clear();
        dynamic_cast<TCaQDDEItemList*>(Project.GetQDDEItemList())->Clear();
    }
};

TFixture& Fixture()
{
    // Built on the first call and never deleted, so no destructor of the project runs after main
    // has freed the database factory and the application object is gone.
    static TFixture* fixture = new TFixture;
    return *fixture;
}

void BM_AutoBindSummaries(benchmark::State& AState)
{
    TFixture& f = Fixture();
    int bills = 0;
    for (auto _ : AState) {
        // Clearing the earlier results and setting up the binder stay outside the measured time.
        AState.PauseTiming();
        f.Reset();
        // A new binder for each iteration, so that its read counters cover one pass and can be
        // compared with the exact totals below.
        TCaStatBinder binder;
        binder.Project = &f.Project;
        binder.ListDBPath = TCaQDDELibrary::ListDBPath(BillLib);
        binder.QuotaLib = QuotaLib;
        binder.QuotaDBPath = TCaQDDELibrary::QuotaDBPath(QuotaLib);
        binder.DESpec = QStringLiteral("AZ17");
        AState.ResumeTiming();
        benchmark::DoNotOptimize(binder.AutoBind(f.Rows, &f.Template));
        bills = binder.ListingReads;
        // Guards the comparison with the bare reads: if items were shared or not found, the pass
        // would do less database work and its time would mean nothing.
        if (binder.ListingReads != kSummaries || binder.QuotaReads != kSummaries * int(QuotaNos.size()))
            AState.SkipWithError("the binding did not read every item");
    }
    AState.counters["bill_reads"] = bills;
}

// The same reads of the same rows, without summaries, lines or template.
void BM_BareLookups(benchmark::State& AState)
{
    (void)Fixture();
    // Paths and table name are worked out once, before timing, and after the call above has made
    // sure that the libraries exist.
    const QString listDB = TCaQDDELibrary::ListDBPath(BillLib);
    const QString quotaDB = TCaQDDELibrary::QuotaDBPath(QuotaLib);
    const QString quotaTable = TCaQDDELibrary::QuotaTableName(QuotaLib);
    for (auto _ : AState)
        for (int i = 0; i < kSummaries; ++i) {
            // Fresh objects for each read, so nothing carries over from the row before. One
            // iteration makes 2,000 listing and 4,000 quota reads.
            TCaListing listing;
            benchmark::DoNotOptimize(
                listing.ReadDataFromDB(listDB, QStringLiteral("Listing"), BillNo(i % kBillNumbers), QStringLiteral("清单"), QString()));
            for (const QString& no : QuotaNos) {
                TCaQuota quota;
                benchmark::DoNotOptimize(quota.ReadDataFromDB(quotaDB, quotaTable, no, QStringLiteral("AZ17"), QString()));
            }
        }
}

// The bare reads are registered first and so run first; the fixture is built in that call before
// its timed loop starts. Two fixed iterations replace the library's own search for a count.
BENCHMARK(BM_BareLookups)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(2);
BENCHMARK(BM_AutoBindSummaries)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    // Keeps the environment's locale only if its name contains the exact text UTF-8: zh_CN.UTF-8
    // stays, while C, a failed call or a name ending in utf8 is replaced by C.UTF-8. Done before
    // the application object is created.
    if (const char* codeset = std::setlocale(LC_CTYPE, ""); !codeset || !QByteArray(codeset).contains("UTF-8"))
        std::setlocale(LC_CTYPE, "C.UTF-8");
    QCoreApplication app(argc, argv);
    // All classes are registered before the benchmarks run, since the fixture creates its project
    // and components inside the first of them.
    RegisterGeometryClasses();
    RegisterShapeClasses();
    RegisterComponentClasses();
    RegisterComponentSetsClasses();
    RegisterSystemsClasses();
    RegisterBillsClasses();
    RegisterQuantitiesClasses();
    RegisterProjectClasses();
    benchmark::Initialize(&argc, argv);
    // The result is held so that the database factory can be freed after the last benchmark and
    // while the application object still exists.
    const int result = benchsteal::RunAndPrintSteal();
    TUniDACFactory::FreeInstance();
    return result;
}
