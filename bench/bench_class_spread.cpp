// The spread of a class edit over 10,000 drawn components of one template. Timed: the spread
// after OK with one input parameter changed (every drawn component takes it, its crossing pipes
// and summary entry are brought in line, it is notified, the window may repaint, the project is
// recalculated), beside a bare loop over the same components that assigns the parameter,
// notifies and recalculates each.
#include "BenchCpuSteal.h"
#include "App/unCaAppGlobals.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "Forms/component_forms/unCaCompViewItem.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kComps = 10000;
const QString Spec = QStringLiteral("规格");

// Raw pointers into one object graph. Nothing here frees them: the project and the panel live
// until the process ends.
struct TScene {
    TCaProject* Project = nullptr;
    TCaComponentSet* Set = nullptr;
    TCaTemplateComponent* Template = nullptr;
    std::vector<TCaComponent*> Comps;
    TfrmComponentSet* Panel = nullptr;
};

// Built once, on the first call from a benchmark, and by then main has created the application
// object that the form needs. Both benchmarks share it, so the values one leaves behind are the
// starting point of the other.
TScene& Scene()
{
    static TScene scene = [] {
        RegisterAllClasses();
        TScene s;
        s.Project = new TCaProject;
        SetDocProject(s.Project);
        s.Project->SetCurPrjSepc(QStringLiteral("电气"));
        auto* sets = dynamic_cast<TCaComponentSetList*>(s.Project->GetComponentSetList());
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(QStringLiteral("BV2.5"));
        set->SetCompSpec(QStringLiteral("电气"));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(set->GetName());
        TCaCompParamList* params = temp->GetParamList();
        // The value is the list's text at the index of tdtLines; value() would give an empty text
        // if the index were out of range.
        params->AddParam(ParamCodeDigitizerType, ParamCodeDigitizerType, TCaCompParam::ChsDigitizerTypeList().value(int(tdtLines)),
                         false, QStringLiteral("属性"), ptText, pitInput, etEditBox);
        // The one parameter of kind pitInput among the calculation parameters, and the one both
        // benchmarks change.
        params->AddParam(Spec, Spec, QStringLiteral("2.5"), false, ParamGroupCalcParam, ptNumber, pitInput, etEditBox);
        params->AddParam(QStringLiteral("长度系数"), QStringLiteral("长度系数"), QStringLiteral("1.1"), false, ParamGroupCalcParam,
                         ptNumber, pitCommon, etEditBox);
        // Depends on the two parameters above, so a changed input has a result to recalculate: 2.5
        // * 1.1 = 2.75 at first, and 4 * 1.1 = 4.4 once the input is 4.
        params->AddParam(QStringLiteral("工程量"), QStringLiteral("工程量"), QStringLiteral("[规格]*[长度系数]"), false,
                         ParamGroupCalcResult, ptNumber, pitCommon, etEditBox);
        temp->Calc();
        // The plain pointer is taken before the unique_ptr is moved into the set; the same is done
        // for the set before its release.
        s.Template = temp.get();
        set->AddTemplateComponent(std::move(temp));
        s.Set = set.get();
        set->SetOwner(sets);
        sets->Add(set.release());
        TCaComponentList* comps = s.Project->GetCaComponentList();
        for (int i = 0; i < kComps; ++i) {
            // The component has no owning pointer between release() and the Add below, which wraps
            // it again. That qualified call runs the IOwningList version of Add even if the list's
            // class has its own.
            auto* comp = dynamic_cast<TCaComponent*>(s.Set->CreateComponent(cdHorizontal, true).release());
            comp->SetOwner(comps);
            (void)comps->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
            // Calculated after joining the list, so the timed loops start from components that
            // already have results.
            comp->Calc();
            s.Comps.push_back(comp);
        }
        s.Panel = new TfrmComponentSet;
        s.Panel->InitData(s.Project);
        return s;
    }();
    return scene;
}

// The edit the editor records for a changed value of "规格".
std::unique_ptr<unCaCompViewItem::TCaCompViewItem> EditSpec(TScene& AScene, const QString& AValue)
{
    // The tree is built before the value changes, and its item is then found by the address of the
    // same parameter object. The parameter must therefore come from this template and not from a
    // copy.
    std::unique_ptr<unCaCompViewItem::TCaCompViewItem> tree = unCaCompViewItem::BuildCompViewTree(AScene.Template);
    TCaCompParam* param = AScene.Template->GetParamList()->GetItemByCode(Spec);
    param->SetParamExpr(AValue);
    // The edit is marked in three places: the parameter, its item in the tree and the template
    // itself.
    param->SetState(stEdit);
    tree->GetParamViewItemList()->FindByDataObject(param)->SetState(stEdit);
    AScene.Template->SetState(stEdit);
    return tree;
}

// Building the tree and editing the template happen with the timer stopped, so the measured part
// is the spread, plus freeing the tree at the end of each iteration.
void BM_ClassSpread(benchmark::State& AState)
{
    TScene& s = Scene();
    int round = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        // Cycles through 4, 5, 6, 7, 3, so within a run each iteration brings a value different
        // from the one before and the spread has a real change to carry.
        std::unique_ptr<unCaCompViewItem::TCaCompViewItem> tree = EditSpec(s, QString::number(3 + (++round % 5)));
        AState.ResumeTiming();
        s.Panel->SpreadClassEdit(s.Set, s.Template, tree.get(), false, mtNone);
    }
    AState.counters["comps"] = kComps;
    // Read from the last component to show that the edit reached the end of the list: after 3
    // iterations it should be 6.
    AState.counters["value"] = s.Comps.back()->GetParamList()->GetParamValueByCode(Spec);
}
BENCHMARK(BM_ClassSpread)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline changes the template's parameter alone, with no tree and no edit marks, and then
// handles each component by itself. Finding the parameter by its code in every component is part
// of the measured time.
void BM_BareAssignNotifyCalc(benchmark::State& AState)
{
    TScene& s = Scene();
    int round = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        TCaCompParam* source = s.Template->GetParamList()->GetItemByCode(Spec);
        source->SetParamExpr(QString::number(3 + (++round % 5)));
        AState.ResumeTiming();
        for (TCaComponent* comp : s.Comps) {
            // The order matters: the value is assigned first, so that whatever the notification
            // reaches, and the calculation after it, work with the new value.
            comp->GetParamList()->GetItemByCode(Spec)->Assign(source);
            comp->Notify(comp, downMsg);
            comp->Calc();
        }
    }
    AState.counters["comps"] = kComps;
    AState.counters["value"] = s.Comps.back()->GetParamList()->GetParamValueByCode(Spec);
}
BENCHMARK(BM_BareAssignNotifyCalc)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // A platform given in the environment is kept, so the run can also use a real display;
    // otherwise no display is needed. It must be settled before the application object is
    // constructed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return benchsteal::RunAndPrintSteal();
}
