// The component-set panel over 5,000 sets of one speciality. Timed: each keystroke of a 1- to
// 4-character key word on the search page (the search, the refill of the list and its
// repaint), beside a bare pass that filters the same 5,000 trimmed names with
// QString::contains ignoring case into a plain QListWidget and repaints it; a rebuild of the
// list page with its repaint, and the same rebuild as the observer update after a model change.
#include "BenchCpuSteal.h"
#include "App/unCaAppGlobals.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <benchmark/benchmark.h>

namespace {

// The project and the panel are each built once, on first use, and shared by the benchmarks. The
// keystroke benchmark and the bare filter take the same key word lengths over the same names, so
// their "rows" counters can be compared. The two list page benchmarks bring the other page to the
// front, and put the search page back when they finish. Painting is forced inside each timed loop,
// so it counts towards the result.
constexpr int kSets = 5000;
// Each prefix narrows the match or keeps it. In the bare filter "b" finds BV, BVR and KBG, 2144
// names; "bv" finds 1430; "bvr" and "bvr-" find 715 each.
const QString KeyWord = QStringLiteral("bvr-");

TCaProject& Project()
{
    // Held by a static pointer and never deleted, so the project stays valid for the panel until
    // the process ends.
    static TCaProject* prj = [] {
        RegisterAllClasses();
        auto* p = new TCaProject;
        SetDocProject(p);
        // The same speciality text is given to every set below, so all 5,000 belong to the current
        // one.
        p->SetCurPrjSepc(QStringLiteral("电气"));
        p->Switches.IsSorting = false;
        auto* sets = dynamic_cast<TCaComponentSetList*>(p->GetComponentSetList());
        const QStringList kinds = {QStringLiteral("BV"), QStringLiteral("BVR"), QStringLiteral("YJV"), QStringLiteral("SC"),
                                   QStringLiteral("KBG"), QStringLiteral("JDG"), QStringLiteral("灯")};
        for (int i = 0; i < kSets; ++i) {
            auto set = std::make_unique<TCaComponentSet>();
            // The blanks around the name are deliberate: they give the trimming something to do.
            // With seven kinds in turn, set 0 is " BV-0 " and set 8 is " BVR-8 ".
            set->SetName(QStringLiteral(" %1-%2 ").arg(kinds[i % kinds.size()]).arg(i));
            set->SetCompSpec(QStringLiteral("电气"));
            set->SetCompCategory(QStringLiteral("类%1").arg(i % 5));
            // As 20 is a multiple of 5, each subclass stays within one category: sets 7 and 27
            // both have subclass 7 and category 2.
            set->SetCompSubClass(QStringLiteral("小类%1").arg(i % 20));
            auto temp = std::make_unique<TCaTemplateComponent>();
            temp->SetName(set->GetName());
            temp->GetParamList()->AddParam(ParamCodeDigitizerType, ParamCodeDigitizerType,
                                           TCaCompParam::ChsDigitizerTypeList().value(int(tdtLines)), false,
                                           QStringLiteral("属性"), ptText, pitInput, etEditBox);
            temp->Calc();
            set->AddTemplateComponent(std::move(temp));
            set->SetOwner(sets);
            // The list is given a plain pointer, so the set is released from its unique_ptr, after
            // its template and owner have been set.
            sets->Add(set.release());
        }
        return p;
    }();
    return *prj;
}

TfrmComponentSet& Panel()
{
    static TfrmComponentSet* panel = [] {
        auto* p = new TfrmComponentSet;
        p->resize(260, 800);
        // The panel gets its data before it is shown. The events are then processed, so that the
        // first layout and painting are over before a benchmark starts its timer.
        p->InitData(&Project());
        p->show();
        p->pgcCompSet->setCurrentWidget(p->tsSearch);
        QApplication::processEvents();
        return p;
    }();
    return *panel;
}

void SendKey(QWidget* AWidget, QChar AChar)
{
    // The key code is unknown, so the line edit takes the character from the event text.
    // sendEvent() delivers at once and does not take ownership, which is why the events can live
    // on the stack.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(AChar));
    QApplication::sendEvent(AWidget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(AChar));
    QApplication::sendEvent(AWidget, &release);
}

// The keystroke that makes the key word AState.range(0) characters long.
void BM_PanelKeystroke(benchmark::State& AState)
{
    TfrmComponentSet& panel = Panel();
    const int length = int(AState.range(0));
    // For length 3 this is "bv" and the timed key is "r". For length 1 it is empty, so the search
    // starts from an empty key word.
    const QString before = KeyWord.left(length - 1);
    int rows = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        // setText() leaves the cursor at the end, so the typed character is appended. Field and
        // list are both put back to the shorter word while the timer is paused.
        panel.edtKeyWord->setText(before);
        panel.Search(before);
        AState.ResumeTiming();
        SendKey(panel.edtKeyWord, KeyWord.at(length - 1));
        // repaint() paints before it returns, whereas update() would leave the painting to a later
        // event outside the timing.
        panel.lbSearch->viewport()->repaint();
        rows = panel.lbSearch->count();
    }
    AState.counters["rows"] = rows;
}
// The range must not go past the four characters of KeyWord, because the benchmark reads the
// character at length - 1.
BENCHMARK(BM_PanelKeystroke)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same filter over names trimmed once, into a plain list.
void BM_BareFilterIntoListWidget(benchmark::State& AState)
{
    static QListWidget* list = [] {
        auto* l = new QListWidget;
        l->resize(260, 760);
        // Equal row heights spare the list from measuring each item.
        l->setUniformItemSizes(true);
        l->show();
        QApplication::processEvents();
        return l;
    }();
    QStringList names;
    auto* sets = dynamic_cast<TCaComponentSetList*>(Project().GetComponentSetList());
    // The names are trimmed before the timed loop, so the bare pass pays only for the filter, the
    // fill and the repaint.
    for (int i = 0; i < sets->Count(); ++i)
        names << Trim(sets->GetSet(i)->GetName());
    const QString word = KeyWord.left(int(AState.range(0)));
    for (auto _ : AState) {
        // Updates stay off while the list is emptied and refilled, so each iteration paints just
        // once, at the repaint below.
        list->setUpdatesEnabled(false);
        list->clear();
        QStringList found;
        for (const QString& name : names)
            if (name.contains(word, Qt::CaseInsensitive))
                found << name;
        list->addItems(found);
        // Row -1 means no current row, for a word that finds nothing.
        list->setCurrentRow(list->count() > 0 ? 0 : -1);
        list->setUpdatesEnabled(true);
        list->viewport()->repaint();
    }
    AState.counters["rows"] = list->count();
}
BENCHMARK(BM_BareFilterIntoListWidget)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ListPageRebuild(benchmark::State& AState)
{
    TfrmComponentSet& panel = Panel();
    panel.pgcCompSet->setCurrentWidget(panel.tsCompSet);
    // Lets the work caused by the page change finish before the timing begins.
    QApplication::processEvents();
    for (auto _ : AState) {
        panel.RefreshCompSetList(true, nullptr);
        panel.lbCompSet->viewport()->repaint();
    }
    AState.counters["rows"] = panel.lbCompSet->count();
    panel.pgcCompSet->setCurrentWidget(panel.tsSearch);
}
BENCHMARK(BM_ListPageRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();

// The rebuild of the observer update after a model change: every set is asked again whether
// it is shown.
void BM_ListPageUpdateAfterModelChange(benchmark::State& AState)
{
    TfrmComponentSet& panel = Panel();
    panel.pgcCompSet->setCurrentWidget(panel.tsCompSet);
    QApplication::processEvents();
    for (auto _ : AState) {
        panel.UpdateFrm();
        panel.lbCompSet->viewport()->repaint();
    }
    AState.counters["rows"] = panel.lbCompSet->count();
    // The panel is shared, so the search page goes back to the front for any benchmark that types
    // into it afterwards.
    panel.pgcCompSet->setCurrentWidget(panel.tsSearch);
}
BENCHMARK(BM_ListPageUpdateAfterModelChange)->Unit(benchmark::kMillisecond)->UseRealTime();


} // namespace

int main(int argc, char** argv)
{
    // The platform is chosen when QApplication is constructed, so the variable must be set before
    // that. A value that is already set is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return benchsteal::RunAndPrintSteal();
}
