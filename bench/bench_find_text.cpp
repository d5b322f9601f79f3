// The CAD text search of the drawing view over a page of 200,000 single-line texts (every
// tenth a multi-line text of two pieces), against a bare loop in the same run that lower-cases
// the same texts and searches them. The ratio and the CPU steal of the run are printed at the end.
#include "BenchCpuSteal.h"
#include "BenchViewSupport.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/view/fmImage.h"
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The texts stand on a grid of 500 columns, so 200,000 of them fill 400 rows.
constexpr int kTexts = 200000;
// Written in mixed case while the drawing holds "ROOM", so a match needs case folding. Among the
// generated texts it fits number 1234, 12340 to 12348 and the 90 numbers from 123400 to 123499
// that do not end in 9, 100 in all; numbers ending in 9 are multi-line texts without the word.
const QString kWanted = QStringLiteral("Room 1234");

struct TView {
    // Held as a member because destroying a QTemporaryDir removes its folder, and the page refers
    // to the file inside it.
    QTemporaryDir Dir;
    std::unique_ptr<TCaProject> Project;
    std::unique_ptr<TfrmImage> View;

    TView()
    {
        const QString file = Dir.filePath(QStringLiteral("texts.dxf"));
        {
            // The drawing lives in its own block: it is freed once saved, and the page is then
            // given the written file instead of these objects.
            auto image = std::make_unique<TCaDXFDraw>();
            TsgDXFConverter* conv = image->Converter();
            TsgDXFLayer* layer = conv->LayerByName(QStringLiteral("文字"));
            for (int i = 0; i < kTexts; ++i) {
                // Text 1234 falls in column 234 and row 2, at x = 4680 and y = 28.
                const double x = (i % 500) * 20.0;
                const double y = (i / 500) * 14.0;
                std::unique_ptr<TsgDXFEntity> e;
                if (i % 10 == 9) {
                    auto m = std::make_unique<TsgDXFMText>();
                    m->Point = {x, y, 0};
                    m->Height = 2.5;
                    // \P is the paragraph break of DXF multi-line text and splits the string into
                    // its two pieces. Number 9 gives "配电箱AL9" and "回路 WL9".
                    m->Text = QStringLiteral("配电箱AL%1\\P回路 WL%2").arg(i).arg(i % 37);
                    e = std::move(m);
                } else {
                    auto t = std::make_unique<TsgDXFText>();
                    t->Point = {x, y, 0};
                    t->Height = 2.5;
                    t->Text = QStringLiteral("ROOM %1 照明").arg(i);
                    e = std::move(t);
                }
                e->SetLayer(layer);
                // Layer and loading come before AddEntity, since the move leaves e null.
                e->Loads(conv);
                conv->AddEntity(std::move(e));
            }
            TsgCADtoDXF(image.get()).SaveToFile(file);
        }
        Project = std::make_unique<TCaProject>();
        SetDocProject(Project.get());
        View = benchview::MakeView(1280, 800);
        auto* pages = dynamic_cast<TCaBluePrintList*>(Project->GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        // Keeps the page reachable after its unique_ptr is moved into the list.
        TCaBluePrint* raw = page.get();
        raw->SetName(QStringLiteral("一层"));
        raw->SetImageFile(file);
        raw->SetLayout(QStringLiteral("模型"));
        raw->SetOwner(pages);
        pages->IOwningList::Add(std::move(page));
        pages->SetCurrentID(raw->GetID());
        View->LoadBluePrint(raw);
        QApplication::processEvents();
    }
    // Gives null when a link from the view to the converter is missing; both benchmarks test for
    // that and skip with an error.
    TsgDXFConverter* Drawing() const
    {
        TCaCadImage* cad = View->ShownCadImage();
        TsgCADImage* img = cad && cad->CadGraphic() ? cad->CadGraphic()->GetCadImg() : nullptr;
        return img ? img->Converter() : nullptr;
    }
};

TView& Shared()
{
    // Built on the first call, ahead of the timed loops, and shared by both benchmarks. It is
    // never deleted, so no widget destructor runs after the QApplication in main has gone.
    static TView* view = new TView;
    return *view;
}

void BM_FindText(benchmark::State& state)
{
    TView& v = Shared();
    if (!v.Drawing()) {
        state.SkipWithError("the page did not load");
        return;
    }
    qsizetype hits = 0;
    for (auto _ : state) {
        // A new list for each pass, so hits is the count of one search and not a running sum.
        QList<TsgDXFEntity*> list;
        v.View->FindText(kWanted, list, true);
        hits = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["hits"] = double(hits);
}

// The floor: each text entity's text lower-cased and searched, nothing else.
void BM_BareLowerAndSearch(benchmark::State& state)
{
    TView& v = Shared();
    TsgDXFConverter* conv = v.Drawing();
    if (!conv) {
        state.SkipWithError("the page did not load");
        return;
    }
    // Lower-cased once outside the loop, so a pass pays just for folding the entity texts.
    const QString wanted = kWanted.toLower();
    qsizetype hits = 0;
    for (auto _ : state) {
        hits = 0;
        const int n = conv->GetCount(csEntities);
        for (int i = 0; i < n; ++i) {
            TsgDXFEntity* e = conv->GetEntity(csEntities, i);
            // An entity of neither text class leaves this empty and adds no hit, as the wanted
            // string is not empty.
            QString text;
            if (auto* m = dynamic_cast<TsgDXFMText*>(e))
                text = m->GetText();
            else if (auto* t = dynamic_cast<TsgDXFText*>(e))
                text = t->Text;
            hits += text.toLower().contains(wanted);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
}

} // namespace

// The process CPU time covers all threads, so work a search hands to other threads is counted too.
BENCHMARK(BM_BareLowerAndSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_FindText)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    // Qt picks its platform while QApplication is constructed, so this has to be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchview::RegisterViewClasses([] { RegisterCadDrawClasses(); });
    benchmark::Initialize(&argc, argv);
    // The benchmarks are named here by plain strings; the compiler will not notice if a function
    // is renamed.
    benchview::TRatioReporter reporter("BM_FindText", "FindText", "BM_BareLowerAndSearch", "the bare loop");
    return benchsteal::RunAndPrintSteal(&reporter);
}
