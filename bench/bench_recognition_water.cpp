// Tracing a water pipe run on a CAD page shown in the drawing view: 200 basins in a row, each
// followed by five pipe pieces with gaps of 5 (1,000 traced lines), 500 "DN" marks along the run,
// among 98,500 short lines elsewhere on the page (100,000 lines in all). The recognition
// (collecting the page, tracing, cutting and sizing) is measured against a bare pass that builds
// a grid of every line's ends and queries it once per traced end, in the same run. The ratio and
// the CPU steal are printed at the end.
#include "BenchCpuSteal.h"
#include "BenchViewSupport.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaIdentifyWaterCircuitCommand.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/recognition/unRecognitionRegistry.h"
#include "Drawing/view/fmImage.h"
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <unordered_map>

namespace {

constexpr int kDevices = 200;
constexpr int kPiecesPerDevice = 5;
constexpr int kMarks = 500;
// 1,000 pipe pieces, 500 marks and 98,500 noise lines add up to 100,000 entities; the 200 basins
// come on top.
constexpr int kNoise = 100000 - kDevices * kPiecesPerDevice - kMarks;
constexpr double kPitch = 2000;

// Loads is called once the ends and the layer are in place, and before the converter takes the
// line over.
void AddLine(TsgDXFConverter& AConv, TsgDXFLayer* ALayer, double X0, double Y0, double X1, double Y1)
{
    auto line = std::make_unique<TsgDXFLine>();
    line->Point = {X0, Y0, 0};
    line->Point1 = {X1, Y1, 0};
    line->SetLayer(ALayer);
    line->Loads(&AConv);
    AConv.AddEntity(std::move(line));
}

std::unique_ptr<TsgCADImage> MakeDrawing()
{
    auto image = std::make_unique<TsgCADImage>();
    TsgDXFConverter& conv = *image->Converter();
    TsgDXFLayer* layer = conv.LayerByName(QStringLiteral("给排水-给水"));
    auto block = std::make_unique<TsgDXFBlock>();
    block->Name = QStringLiteral("洗脸盆");
    TsgDXFBlock* b = conv.AddBlock(std::move(block));
    auto side = std::make_unique<TsgDXFLine>();
    // The diagonal gives a basin's box a reach of 100 to each side of its insertion point, which
    // is why the pipe pieces below start and stop 100 away from it.
    side->Point = {-100, -100, 0};
    side->Point1 = {100, 100, 0};
    side->SetLayer(layer);
    side->Loads(&conv);
    conv.AddEntity(std::move(side), b);
    for (int i = 0; i < kDevices; ++i) {
        const double x0 = kPitch * i;
        auto insert = std::make_unique<TsgDXFInsert>();
        insert->SetBlock(b);
        insert->BlockName = b->Name;
        insert->Point = {x0, 0, 0};
        insert->SetLayer(layer);
        insert->Loads(&conv);
        conv.AddEntity(std::move(insert));
        // From the lamp's edge to the next lamp's edge in five pieces, 5 apart.
        for (int k = 0; k < kPiecesPerDevice; ++k) {
            // For the first basin the pieces are 100-455, 460-815, 820-1175, 1180-1535 and
            // 1540-1900. The last is stretched to the next basin's edge at 2000 - 100, so it is
            // 360 long where the others are 355. After the last basin the run simply ends at
            // 399,900.
            const double s = x0 + 100 + k * 360;
            AddLine(conv, layer, s, 0, k == kPiecesPerDevice - 1 ? x0 + kPitch - 100 : s + 355, 0);
        }
    }
    for (int i = 0; i < kMarks; ++i) {
        auto text = std::make_unique<TsgDXFText>();
        // This comes to 800 * i + 500, from 500 to 399,700. kPitch is a double and stands first,
        // so the division by kMarks loses no fraction.
        text->Point = {kPitch * kDevices * i / kMarks + 500, 30, 0};
        text->Height = 100;
        text->Text = i % 2 ? QStringLiteral("DN25") : QStringLiteral("De32");
        text->SetLayer(layer);
        text->Loads(&conv);
        conv.AddEntity(std::move(text));
    }
    // The seed is fixed, so one build draws the same page each time. Noise starts at y = 2000 or
    // above and is 300 long, so it stays above 1,700, well away from the run at y = 0.
    std::mt19937 random(127);
    std::uniform_real_distribution<double> x(-5000, kPitch * kDevices + 5000), y(2000, 400000), angle(0, 6.283185307179586);
    for (int i = 0; i < kNoise; ++i) {
        const double px = x(random), py = y(random), a = angle(random);
        AddLine(conv, layer, px, py, px + 300 * std::cos(a), py + 300 * std::sin(a));
    }
    return image;
}

// The raw pointers own nothing: the page belongs to the project's list, and First to the drawing
// that was loaded for the page.
struct TScene {
    QTemporaryDir Dir;
    std::unique_ptr<TCaProject> Project;
    std::unique_ptr<TfrmImage> View;
    TCaBluePrint* Page = nullptr;
    TsgDXFEntity* First = nullptr;
    TCaIdentifyWaterCircuitCommand* Command = nullptr;

    TScene()
    {
        const QString file = Dir.filePath(QStringLiteral("给水回路.dxf"));
        // The page loads its drawing from a file, so the made one is written out first and the
        // benchmarks work on what is read back. The temporary image lives until the end of this
        // statement, long enough for the saving.
        TsgCADtoDXF(MakeDrawing().get()).SaveToFile(file);
        Project = std::make_unique<TCaProject>();
        SetDocProject(Project.get());
        View = benchview::MakeView(1280, 800);
        auto* pages = dynamic_cast<TCaBluePrintList*>(Project->GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        // The pointer is kept before the page is moved into the project's list below.
        Page = page.get();
        Page->SetName(QStringLiteral("给水回路"));
        Page->SetImageFile(file);
        Page->SetOwner(pages);
        pages->IOwningList::Add(std::move(page));
        Page->SetLayout(QStringLiteral("模型"));
        pages->SetCurrentID(Page->GetID());
        View->LoadBluePrint(Page);
        QApplication::processEvents();
        // Set after the page has been loaded and pending events handled, so that a scale set on
        // the way is replaced by 1.
        Page->SetHorizontalScale(1);
        Page->SetVerticalScale(1);

        Project->GetCompBusiType()->AddCompSubClass(QStringLiteral("给排水"), QStringLiteral("卫生器具"), QStringLiteral("洗脸盆"));
        Project->SetCurPrjSepc(QStringLiteral("给排水"));
        auto* loops = dynamic_cast<TCaLoopList*>(Project->CurLoopList());
        // AddLoop's result is used to fetch the new loop, which is then made the current one
        // before the command is started.
        loops->SetCurLoop(loops->GetLoop(loops->AddLoop(QStringLiteral("JL1"))));
        // Answers messages with OK at once, as nobody is there to close a dialog during a run.
        SetMessageDlgHook([](const QString&, TMsgDlgType, TMsgDlgButtons) { return qint32(mrOk); });
        // The components need the loaded page, since their places are converted through the view's
        // CAD coordinates.
        PlaceLamps(AddLampSet());

        TsgDXFConverter* conv = Oper().GetCADImage() ? Oper().GetCADImage()->Converter() : nullptr;
        // The search stops at the first line entity. MakeDrawing adds the pipe pieces before the
        // noise, so this is the piece from 100 to 455, at the start of the run.
        for (int i = 0; conv && i < conv->GetCount(csEntities) && !First; ++i)
            if (dynamic_cast<TsgDXFLine*>(conv->GetEntity(csEntities, i)))
                First = conv->GetEntity(csEntities, i);
        // Stands in for the settings dialog: it fills in a pipe diameter of 20 and returns true.
        // It is installed before the command is started.
        Oper().OpenIdentifyWaterCircuitSettingEvent = [](TObject*, TCaImageCADOper::TWaterCircuitSettings& ASettings) {
            ASettings.PipeDiameter = 20;
            return true;
        };
        Command = dynamic_cast<TCaIdentifyWaterCircuitCommand*>(
            TCaCommandList::GetInstance().GetCommand(QStringLiteral("TCaIdentifyWaterCircuitCommand")));
        // If no command of this type is found the pointer is null and nothing is started;
        // BM_TraceWaterCircuit then reports an error instead of tracing.
        if (Command)
            Oper().StartCADCommand(Command);
    }
    TCaComponentSet* AddLampSet()
    {
        auto* sets = dynamic_cast<TCaComponentSetList*>(Project->GetComponentSetList());
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(QStringLiteral("洗脸盆"));
        set->SetCompSpec(QStringLiteral("给排水"));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(QStringLiteral("洗脸盆"));
        temp->GetParamList()->AddParam(ParamCodeDigitizerType, ParamCodeDigitizerType,
                                       TCaCompParam::ChsDigitizerTypeList().value(int(tdtPoint)), false,
                                       QStringLiteral("属性"), ptText, pitInput, etEditBox);
        temp->Calc();
        set->AddTemplateComponent(std::move(temp));
        // Taken before release() hands the set to the project's list, so that the caller can
        // create components from it.
        TCaComponentSet* raw = set.get();
        set->SetOwner(sets);
        sets->Add(set.release());
        return raw;
    }
    void PlaceLamps(TCaComponentSet* ASet)
    {
        for (int i = 0; i < kDevices; ++i) {
            std::unique_ptr<TCaBaseItem> item = ASet->CreateComponent(cdHorizontal, true);
            // CreateComponent returns the base type, so ownership is released, the pointer cast,
            // and the component wrapped again as a TCaComponent for the list.
            auto* comp = dynamic_cast<TCaComponent*>(item.release());
            comp->SetOwner(Project->GetCaComponentList());
            Project->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
            auto section = std::make_unique<TCaSectionShape>();
            section->SetOwner(comp->GetSectionShapeList());
            TCaSectionShape* raw = section.get();
            comp->GetSectionShapeList()->IOwningList::Add(std::move(section));
            auto* shape = static_cast<TCaDigitizerShape*>(Page->NewDigitizerShape(TCaShapePoint::StaticClass()));
            // The same x as the basin's insertion point in MakeDrawing, turned into canvas
            // coordinates, so component i lies on basin i.
            const QPointF p = Oper().CADToCanvasCoords(kPitch * i, 0);
            shape->GetPointList()->AddPoint(p.x(), p.y(), nullptr);
            // Ties the page's shape to the component's section; up to here the two were made
            // separately.
            raw->SetRelation(shape);
        }
    }
    TCaImageCADOper& Oper() { return *View->CaImageCADOper(); }
    // Every traced line of the trees.
    int Traced() const
    {
        int n = 0;
        // The trees are walked with a stack of their own instead of recursion, so a run that forms
        // one chain of 1,000 lines does not nest 1,000 calls. Command must not be null here; the
        // benchmark checks that first.
        std::vector<const TCaWaterLine*> stack;
        for (const auto& root : Command->LineList())
            stack.push_back(root.get());
        while (!stack.empty()) {
            const TCaWaterLine* l = stack.back();
            stack.pop_back();
            ++n;
            for (int i = 0; i < l->SonCount(); ++i)
                stack.push_back(l->Son(i));
        }
        return n;
    }
};

TScene& Scene()
{
    // One scene is built on first use and then shared, outside the timed loops. It is never
    // deleted, so its view does not outlive the QApplication into a late destructor.
    static TScene* scene = new TScene;
    return *scene;
}

// The floor: a grid of every line's ends, then one query (cells within 20 around the end) per
// traced end, reading the ends of what the cells hold.
void BM_BareGridQueryPerTracedEnd(benchmark::State& state)
{
    TScene& s = Scene();
    TsgDXFConverter* conv = s.Oper().GetCADImage()->Converter();
    const double cell = 2000;
    // Column in the upper half, row in the lower: x = -5000 falls in column -3 and y = 4500 in row
    // 2. Masking the row keeps a negative one out of the column's bits.
    const auto key = [cell](double X, double Y) {
        return (qint64(std::floor(X / cell)) << 32) ^ (qint64(std::floor(Y / cell)) & 0xffffffffLL);
    };
    for (auto _ : state) {
        std::unordered_map<qint64, std::vector<int>> grid;
        std::vector<TsgDXFEntity*> lines;
        const int n = conv->GetCount(csEntities);
        for (int i = 0; i < n; ++i) {
            TsgDXFEntity* e = conv->GetEntity(csEntities, i);
            TFPoint a{}, b{};
            // Entities with fewer than two line ends, such as the basins and the marks, are passed
            // over and get no index.
            if (TCaBaseCADCommand::GetLineEndPoints(e, a, b) < 2)
                continue;
            grid[key(a.X, a.Y)].push_back(int(lines.size()));
            grid[key(b.X, b.Y)].push_back(int(lines.size()));
            lines.push_back(e);
        }
        double sum = 0;
        for (int d = 0; d < kDevices; ++d)
            for (int k = 0; k < kPiecesPerDevice; ++k)
                for (int end = 0; end < 2; ++end) {
                    // The ends lie between 100 and 1,895 from their basin. With 20 to either side
                    // that is 80 to 1,915, so both probes fall in the same cell of 2,000 and its
                    // lines are read twice for each end.
                    const double x = kPitch * d + 100 + k * 360 + end * 355;
                    for (double gx : {x - 20, x + 20})
                        if (const auto it = grid.find(key(gx, 0)); it != grid.end())
                            for (int i : it->second) {
                                TFPoint a{}, b{};
                                // The ends are worked out again from the entity for each
                                // candidate. The result need not be checked, as only entities with
                                // two ends were put into lines.
                                TCaBaseCADCommand::GetLineEndPoints(lines[size_t(i)], a, b);
                                sum += a.X + b.X;
                            }
                }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_TraceWaterCircuit(benchmark::State& state)
{
    TScene& s = Scene();
    if (!s.Command || !s.First) {
        state.SkipWithError("no command or no first line");
        return;
    }
    int traced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The trees of the previous iteration are dropped and the first piece picked anew with the
        // clock stopped, so each timed call starts from the same state.
        s.Command->ClearList();
        s.Command->PickEntity(s.First);
        state.ResumeTiming();
        s.Command->IdentifyWaterCircuit();
        state.PauseTiming();
        traced = s.Traced();
        state.ResumeTiming();
    }
    // 200 * 5 = 1,000 lines are reached only if the tracing crosses both the gaps of 5 between
    // pieces and the 200 wide basins. The count is that of the last iteration.
    if (traced != kDevices * kPiecesPerDevice)
        state.SkipWithError("the run was not traced whole");
    state.counters["traced"] = double(traced);
}

} // namespace

// Wall-clock time sets the number of iterations, while the CPU figure takes in all threads of the
// process.
BENCHMARK(BM_BareGridQueryPerTracedEnd)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_TraceWaterCircuit)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    // Has to precede the QApplication, which picks its platform on construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The classes are registered before any benchmark runs, because the scene asks for its command
    // by class name when it is built.
    benchview::RegisterViewClasses([] {
        RegisterCadDrawClasses();
        RegisterRecognitionClasses();
    });
    benchmark::Initialize(&argc, argv);
    // These texts have to match the names of the two registered functions.
    benchview::TRatioReporter reporter("BM_TraceWaterCircuit", "tracing the pipe run", "BM_BareGridQueryPerTracedEnd",
                                       "the bare pass");
    return benchsteal::RunAndPrintSteal(&reporter);
}
