// The circuit recognition on pages drawn to scale, with the by-layer setting, and started from
// the component-set panel.
#include "CircuitRecognitionSupport.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include "TestSupport.h"
#include <QAction>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>

using namespace circuittest;

namespace {

class CircuitRecognitionMoreTest : public CircuitRecognitionTest {
protected:
    static double Length(TCaComponent* AComp)
    {
        auto* section = dynamic_cast<TCaSectionShape*>(AComp->GetSectionShapeList()->GetItem(0));
        return section ? section->GetDigitizerValue() : -1;
    }
    // The settings table of a private data folder with "IdentifyByLayer" "是".
    static void IdentifyByLayer(QTemporaryDir& ADir)
    {
        SetAppPath(ADir.path() + QLatin1Char('/'));
        QDir().mkpath(SysDataPath());
        const QString table = SysDataPath() + CaConsts::SysStbFileName;
        ASSERT_TRUE(QFile::copy(testsupport::DataDir() + U("/系统数据/KOVAST2009.stb"), table));
        QByteArray bytes = testsupport::ReadFileBytes(table);
        QStringEncoder gbk("GBK");
        const QByteArray no = gbk.encode(U("PropName=\"IdentifyByLayer\" Caption=\"按图层识别\" Value=\"否\""));
        ASSERT_TRUE(bytes.contains(no));
        const QByteArray yes = gbk.encode(U("PropName=\"IdentifyByLayer\" Caption=\"按图层识别\" Value=\"是\""));
        bytes.replace(no, yes);
        testsupport::WriteFileBytes(table, bytes);
        ASSERT_TRUE(TCaImageCADOper::IsIdentifyByLayer());
    }
    std::vector<const TsgDXFEntity*> SonEntities(TCaElectricLine* ALine)
    {
        std::vector<const TsgDXFEntity*> out;
        for (int i = 0; i < ALine->SonCount(); ++i)
            out.push_back(ALine->Son(i)->LineEntity());
        return out;
    }
};

TEST_F(CircuitRecognitionMoreTest, LengthsOfThePlacedRunsAndTheMergeGapFollowThePageScale)
{
    // Across 2 the gap of 2500 is 5000 real and no longer joins; across 0.5 both gaps join.
    const struct {
        double H, V;
        std::vector<double> Lengths;
    } cases[] = {{2, 3, {2000 * 2.0, 2000 * 3.0, 2000 * 2.0, 1000 * 2.0}},
                 {0.5, 3, {2000 * 0.5, 2000 * 3.0, 2000 * 0.5, 1000 * 0.5, 4000 * 0.5, 4000 * 0.5}}};
    Loops();
    ShowPlan(Lighting);
    Devices();
    WireSet();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.H);
        FCadPage->SetHorizontalScale(c.H);
        FCadPage->SetVerticalScale(c.V);
        TCaIdentifyCircuitCommand* command = Start();
        ASSERT_NE(command, nullptr);
        Click(1000, 0);
        Trace(U("WL2"), 5);
        ASSERT_EQ(command->LineList().size(), 1u);
        RightClick();
        const std::vector<TCaComponent*> runs = Runs();
        std::vector<double> lengths;
        for (TCaComponent* run : runs)
            lengths.push_back(Length(run));
        ASSERT_EQ(lengths.size(), c.Lengths.size());
        for (size_t i = 0; i < lengths.size(); ++i)
            EXPECT_NEAR(lengths[i], c.Lengths[i], 0.01) << i;
        QString error;
        ASSERT_TRUE(TCaUndoCommandList::GetInstance().Undo(error)) << error.toStdString();
        ASSERT_TRUE(Runs().empty());
        Mediator().SetCommand(nullptr);
    }
}

// Wire 0 (picked) ends in a lamp where wire 1 on the power layer and wire 2 on the lighting
// layer start; wire 3 on the power layer far away ends where wire 4 on the same layer starts.
const QByteArray TwoLayers = R"({
  "layers": [{"name": "电气-照明", "color": 1}, {"name": "电气-动力", "color": 3}],
  "blocks": [{"name": "灯", "size": 200}],
  "inserts": [{"block": "灯", "at": [1000, 0], "layer": "电气-照明"}],
  "lines": [{"from": [0, 0], "to": [1000, 0], "layer": "电气-照明"},
            {"from": [1000, 0], "to": [1000, 1000], "layer": "电气-动力"},
            {"from": [1000, 0], "to": [2000, 0], "layer": "电气-照明"},
            {"from": [0, 5000], "to": [1000, 5000], "layer": "电气-动力"},
            {"from": [1000, 5000], "to": [1000, 6000], "layer": "电气-动力"}]
})";

TEST_F(CircuitRecognitionMoreTest, ByLayerTheCandidatesLieOnlyOnThePickedLayersAndOnTheLinesOwn)
{
    Loops();
    FEmptyX = 6000;
    FEmptyY = 3000;
    ShowPlan(TwoLayers);
    Device(AddSet(U("吸顶灯"), tdtPoint, {}, U("灯具")), 1000, 0);
    WireSet();
    using TSons = std::vector<std::vector<const TsgDXFEntity*>>;
    // The sons of each traced root, in pick order.
    const auto trace = [&](std::initializer_list<std::pair<double, double>> APicks) -> TSons {
        Mediator().SetCommand(nullptr);
        TCaIdentifyCircuitCommand* command = Start();
        EXPECT_NE(command, nullptr);
        if (!command)
            return {};
        for (const auto& p : APicks)
            Click(p.first, p.second);
        EXPECT_EQ(command->OriginalLineList().size(), APicks.size());
        Trace(U("WL1"), 2);
        TSons out;
        for (const auto& root : command->LineList())
            out.push_back(SonEntities(root.get()));
        return out;
    };
    const auto e = [&](const char* AKey) -> const TsgDXFEntity* { return ByHandle(AKey); };
    EXPECT_EQ(trace({{500, 0}}), (TSons{{e("line 2"), e("line 1")}})) << "without the setting any layer joins";
    EXPECT_EQ(trace({{500, 0}, {500, 5000}}), (TSons{{e("line 2"), e("line 1")}, {e("line 4")}}));

    QTemporaryDir dir;
    const QString old = AppPath();
    const auto restore = qScopeGuard([old] { SetAppPath(old); });
    ASSERT_NO_FATAL_FAILURE(IdentifyByLayer(dir));
    EXPECT_EQ(trace({{500, 0}}), (TSons{{e("line 2")}})) << "only the lighting layer";
    EXPECT_EQ(trace({{500, 0}, {500, 5000}}), (TSons{{e("line 2")}, {e("line 4")}}))
        << "with the power layer picked its lines are candidates, but only for lines of that layer";
}

TEST_F(CircuitRecognitionMoreTest, ThePanelsActionStartsTheCircuitCommand)
{
    Loops();
    ShowPlan(Lighting);
    TfrmComponentSet panel;
    ASSERT_NE(panel.actIdentifyCircuit, nullptr);
    EXPECT_EQ(panel.actIdentifyCircuit->text(), U("电气回路识别"));
    EXPECT_TRUE(panel.actions().contains(panel.actIdentifyCircuit));
    Mediator().SetCommand(nullptr);
    panel.actIdentifyCircuit->trigger();
    auto* command = dynamic_cast<TCaIdentifyCircuitCommand*>(Mediator().GetCommand());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetDrawingHint(), U("请在要识别的回路中点选一根管线，右键开始识别，ESC取消！"));
    // The command works the page: a click picks the wire under it.
    Click(1000, 0);
    ASSERT_EQ(command->OriginalLineList().size(), 1u);
    EXPECT_EQ(command->OriginalLineList()[0], ByHandle("line 0"));
}

} // namespace
