// The circuit recognition on pages drawn to scale, with the by-layer setting, and started from
// the component-set panel.
#include "IdentifyByLayerSupport.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CircuitRecognitionSupport.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include "TestSupport.h"
#include <QAction>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <random>

using namespace circuittest;

namespace {

// Checks the recognition against results worked out from drawing coordinates instead of read from
// a stored sample. The tests fill the project and the page through the inherited helpers, start
// the command, pick wires by clicks and then read either the traced tree or the placed runs. The
// loops and the page have to exist before the devices, because Device reads FWL1 and draws on
// FCadPage. The lattice test holds a second, exhaustive version of the walk, and its nodes must
// match the command's tree in number, order, parent and start end.
class CircuitRecognitionMoreTest : public CircuitRecognitionTest {
protected:
    // Gives -1 when the first item is not a section shape; no expected length is negative, so the
    // comparison fails instead of the test dereferencing null.
    static double Length(TCaComponent* AComp)
    {
        auto* section = dynamic_cast<TCaSectionShape*>(AComp->GetSectionShapeList()->GetItem(0));
        return section ? section->GetDigitizerValue() : -1;
    }
    // Takes the direct sons only, in the order the tree holds them, so comparing two results
    // checks the visiting order too.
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
        // In placing order: box to lamp A, A to switch, A to B, on from B, then the joined wires.
        // Only the run to the switch is vertical and takes V. At 0.5 the gap of 3500 is 1750 real,
        // less than the 2500 that joins at scale 1, so wires 4 and 5 both follow, each placed 4000
        // long with its gap.
        std::vector<double> Lengths;
    } cases[] = { { 2, 3, { 2000 * 2.0, 2000 * 3.0, 2000 * 2.0, 1000 * 2.0 } },
        { 0.5, 3, { 2000 * 0.5, 2000 * 3.0, 2000 * 0.5, 1000 * 0.5, 4000 * 0.5, 4000 * 0.5 } } };
    Loops();
    ShowPlan(Lighting);
    Devices();
    WireSet();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.H);
        // ShowPlan has set both scales to 1, so they are changed after it and before the command
        // starts.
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
        // Has to be fatal, since the loop below indexes c.Lengths by the number of runs found.
        ASSERT_EQ(lengths.size(), c.Lengths.size());
        for (size_t i = 0; i < lengths.size(); ++i)
            EXPECT_NEAR(lengths[i], c.Lengths[i], 0.01) << i;
        QString error;
        // Takes this pass's runs away again; left on the page they would be counted among those of
        // the second scale.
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
    // The right click must miss the wires. They reach no further than x 2000, so this spot is
    // empty.
    FEmptyX = 6000;
    FEmptyY = 3000;
    ShowPlan(TwoLayers);
    // The lamp covers the end of wire 0 and the starts of wires 1 and 2, so both can join there.
    Device(AddSet(U("吸顶灯"), tdtPoint, {}, U("灯具")), 1000, 0);
    WireSet();
    using TSons = std::vector<std::vector<const TsgDXFEntity*>>;
    // The sons of each traced root, in pick order.
    const auto trace = [&](std::initializer_list<std::pair<double, double>> APicks) -> TSons {
        // Drops the command of the previous trace, so that each call starts from no picks and no
        // tree.
        Mediator().SetCommand(nullptr);
        TCaIdentifyCircuitCommand* command = Start();
        // An ASSERT would not compile here, because it returns no value from a lambda that must
        // return TSons; hence the EXPECT and the early empty result.
        EXPECT_NE(command, nullptr);
        if (!command)
            return {};
        for (const auto& p : APicks)
            Click(p.first, p.second);
        EXPECT_EQ(command->OriginalLineList().size(), APicks.size());
        // Only the settings are answered. No second right click follows, so nothing is placed and
        // the page is unchanged for the next trace.
        Trace(U("WL1"), 2);
        TSons out;
        for (const auto& root : command->LineList())
            out.push_back(SonEntities(root.get()));
        return out;
    };
    const auto e = [&](const char* AKey) -> const TsgDXFEntity* { return ByHandle(AKey); };
    EXPECT_EQ(trace({ { 500, 0 } }), (TSons { { e("line 2"), e("line 1") } }))
        << "without the setting any layer joins";
    // The second pick is wire 3, which becomes a root of its own and meets wire 4 at (1000, 5000).
    EXPECT_EQ(
        trace({ { 500, 0 }, { 500, 5000 } }), (TSons { { e("line 2"), e("line 1") }, { e("line 4") } }));

    QTemporaryDir dir;
    const QString old = AppPath();
    // Runs on an early return from the ASSERT below as well. Being declared after dir, it is
    // destroyed first, so the old path is back before the temporary directory is removed.
    const auto restore = qScopeGuard([old] { SetAppPath(old); });
    // A fatal failure inside a helper leaves only the helper; this wrapper makes it end the test
    // too.
    ASSERT_NO_FATAL_FAILURE(rectest::UseIdentifyByLayer(dir));
    EXPECT_EQ(trace({ { 500, 0 } }), (TSons { { e("line 2") } })) << "only the lighting layer";
    // Wire 1 lies on the power layer, which the second pick brings in, yet it still does not join
    // wire 0, which lies on the lighting layer.
    EXPECT_EQ(trace({ { 500, 0 }, { 500, 5000 } }), (TSons { { e("line 2") }, { e("line 4") } }))
        << "with the power layer picked its lines are candidates, but only for lines of that layer";
}

// A generated lattice page: a few hundred wires between neighbouring points, their ends
// shifted a little (they still meet) or drawn back from the point (a gap that does not join),
// lamps on some points. The traced tree must be the one a plain walk over every device and
// every wire gives, in the orders the recognition visits them.
struct TLatticeWire {
    double X0, Y0, X1, Y1;
};
struct TWalkNode {
    // Line and Parent are indexes into the wires, with Parent -1 for the root. StartIndex is the
    // end, 0 or 1, that touches the parent, and -1 for the root. The defaulted comparison covers
    // all three.
    int Line, Parent, StartIndex;
    bool operator==(const TWalkNode&) const = default;
};

TEST_F(CircuitRecognitionMoreTest, TheGridSearchesChooseAsAPlainWalkOverEveryLineAndDevice)
{
    constexpr int N = 16;
    constexpr double Step = 1000;
    // The fixed seed repeats the same page on each run. The order of the draws below is part of
    // the page: one more draw anywhere changes everything after it.
    std::mt19937 random(127);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<std::pair<int, int>> devices;
    std::vector<std::vector<bool>> isDevice(N, std::vector<bool>(N, false));
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j)
            if (unit(random) < 0.35) {
                devices.push_back({ i, j });
                isDevice[size_t(i)][size_t(j)] = true;
            }
    // The end of a wire at lattice point (i, j), seen from the other end's direction (dx, dy).
    const auto end = [&](int i, int j, int dx, int dy, double& X, double& Y) {
        X = i * Step;
        Y = j * Step;
        // Draws the end back towards the other one: a wire from 0 to 1000 then ends at 700. A
        // distance of 300 is outside both the lamp's box and the reach of 20, so the wire is cut
        // off there.
        if (unit(random) < 0.06) {
            X -= dx * 300;
            Y -= dy * 300;
        } else if (!isDevice[size_t(i)][size_t(j)]) {
            // Each axis moves by at most 6, so two ends at one point are at most 12 apart per
            // axis, about 17 in all, and still within 20. Ends on a lamp are not shifted.
            X += (unit(random) - 0.5) * 12;
            Y += (unit(random) - 0.5) * 12;
        }
    };
    std::vector<TLatticeWire> wires;
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j)
            for (const auto& [dx, dy] : { std::pair { 1, 0 }, std::pair { 0, 1 } }) {
                // The bounds are tested first, so no random number is drawn for a neighbour off
                // the lattice.
                if (i + dx >= N || j + dy >= N || unit(random) > 0.75)
                    continue;
                TLatticeWire w {};
                // The direction is negated for the first end, because it is seen from the second
                // one.
                end(i, j, -dx, -dy, w.X0, w.Y0);
                end(i + dx, j + dy, dx, dy, w.X1, w.Y1);
                // Half of the wires are turned round, so that both ends occur as the start of a
                // son.
                if (unit(random) < 0.5) {
                    std::swap(w.X0, w.X1);
                    std::swap(w.Y0, w.Y1);
                }
                wires.push_back(w);
            }
    // There are 2 * 16 * 15 = 480 neighbouring pairs and three quarters are kept on average, about
    // 360 wires.
    ASSERT_GT(wires.size(), 200u);
    QString json = U(
        R"({"layers": [{"name": "电气-照明", "color": 1}], "blocks": [{"name": "灯", "size": 200}], "inserts": [)");
    for (size_t d = 0; d < devices.size(); ++d)
        json += QStringLiteral(R"(%1{"block": "灯", "at": [%2, %3], "layer": "电气-照明"})")
                    .arg(d ? U(", ") : QString())
                    .arg(devices[d].first * Step)
                    .arg(devices[d].second * Step);
    json += U(R"(], "lines": [)");
    for (size_t k = 0; k < wires.size(); ++k)
        json += QStringLiteral(R"(%1{"from": [%2, %3], "to": [%4, %5], "layer": "电气-照明"})")
                    .arg(k ? U(", ") : QString())
                    .arg(wires[k].X0, 0, 'f', 6)
                    .arg(wires[k].Y0, 0, 'f', 6)
                    .arg(wires[k].X1, 0, 'f', 6)
                    .arg(wires[k].Y1, 0, 'f', 6);
    json += U("]}");

    Loops();
    // The middle of the first lattice cell, about 500 from the nearest wire and clear of the
    // lamps.
    FEmptyX = 500;
    FEmptyY = 500;
    ShowPlan(json.toUtf8());
    TCaComponentSet* lamps = AddSet(U("吸顶灯"), tdtPoint, {}, U("灯具"));
    // Placed in the order of the devices vector, as the plain walk relies on it when it goes from
    // last to first.
    for (const auto& [i, j] : devices)
        Device(lamps, i * Step, j * Step);
    WireSet();

    // The plain walk: devices from last to first (the first whose widened box holds the end
    // takes every wire with an end in it), else the last wire with an end within 20.
    const auto inBox = [](double X, double Y, double CX, double CY) {
        // The lamp is 200 wide, so its half of 100 is widened to 106 on each axis, border
        // included.
        return std::abs(X - CX) <= 100 * 1.06 && std::abs(Y - CY) <= 100 * 1.06;
    };
    const auto walk = [&](int ARoot) {
        // A wire is taken once, by whichever line reaches it first. This also ends the walk on the
        // closed loops of the lattice.
        std::vector<char> alive(wires.size(), 1);
        alive[size_t(ARoot)] = 0;
        std::vector<TWalkNode> expected;
        std::vector<TWalkNode> stack { { ARoot, -1, -1 } };
        while (!stack.empty()) {
            // A copy, because pop_back would leave a reference dangling.
            const TWalkNode L = stack.back();
            stack.pop_back();
            expected.push_back(L);
            const TLatticeWire& w = wires[size_t(L.Line)];
            std::vector<TWalkNode> sons;
            const auto search = [&](double PX, double PY) {
                for (auto d = devices.rbegin(); d != devices.rend(); ++d) {
                    const double cx = d->first * Step, cy = d->second * Step;
                    if (!inBox(PX, PY, cx, cy))
                        continue;
                    for (int c = int(wires.size()) - 1; c >= 0; --c) {
                        const TLatticeWire& k = wires[size_t(c)];
                        if (!alive[size_t(c)])
                            continue;
                        const int index = inBox(k.X0, k.Y0, cx, cy) ? 0 : inBox(k.X1, k.Y1, cx, cy) ? 1 : -1;
                        if (index >= 0) {
                            sons.push_back({ c, L.Line, index });
                            alive[size_t(c)] = 0;
                        }
                    }
                    // The first device found settles the end, even when it yields no wire; the
                    // search for a near end is then skipped.
                    return;
                }
                for (int c = int(wires.size()) - 1; c >= 0; --c) {
                    const TLatticeWire& k = wires[size_t(c)];
                    if (!alive[size_t(c)])
                        continue;
                    const int index = std::hypot(PX - k.X0, PY - k.Y0) <= 20 ? 0
                        : std::hypot(PX - k.X1, PY - k.Y1) <= 20             ? 1
                                                                             : -1;
                    if (index >= 0) {
                        sons.push_back({ c, L.Line, index });
                        alive[size_t(c)] = 0;
                        return;
                    }
                }
            };
            // The end joined to the parent is not searched again. The root has -1 and searches
            // both, point 0 first.
            if (L.StartIndex != 0)
                search(w.X0, w.Y0);
            if (L.StartIndex != 1)
                search(w.X1, w.Y1);
            // Pushed backwards so that the first son is popped first and its whole branch comes
            // before the second son, the same order as the recursive visit below. All sons are
            // claimed before any of them is followed.
            for (auto s = sons.rbegin(); s != sons.rend(); ++s)
                stack.push_back(*s);
        }
        return expected;
    };
    // The root: the wire with the longest circuit.
    int root = 0;
    std::vector<TWalkNode> expected;
    for (int k = 0; k < int(wires.size()); ++k)
        if (std::vector<TWalkNode> e = walk(k); e.size() > expected.size()) {
            expected = std::move(e);
            root = k;
        }
    ASSERT_GT(expected.size(), 200u) << "the page should hold a long circuit";

    TCaIdentifyCircuitCommand* command = Start();
    ASSERT_NE(command, nullptr);
    const TLatticeWire& picked = wires[size_t(root)];
    Click((picked.X0 + picked.X1) / 2, (picked.Y0 + picked.Y1) / 2);
    ASSERT_EQ(command->OriginalLineList().size(), 1u);
    ASSERT_EQ(
        command->OriginalLineList()[0], ByHandle(QStringLiteral("line %1").arg(root).toUtf8().constData()));
    // Merging is off, since the plain walk has no rule for joining across the gaps of 300.
    Trace(U("WL1"), 2, false, true, false);
    ASSERT_EQ(command->LineList().size(), 1u);
    std::map<const TsgDXFEntity*, int> lineOf;
    for (size_t k = 0; k < wires.size(); ++k)
        lineOf[ByHandle(QStringLiteral("line %1").arg(k).toUtf8().constData())] = int(k);
    std::vector<TWalkNode> traced;
    const std::function<void(TCaElectricLine*, int)> visit = [&](TCaElectricLine* L, int AParent) {
        const auto it = lineOf.find(L->LineEntity());
        // An entity that is none of the wires gives -2, which no expected node holds, so it shows
        // up as a mismatch.
        const int line = it == lineOf.end() ? -2 : it->second;
        traced.push_back({ line, AParent, L->StartIndex() });
        for (int i = 0; i < L->SonCount(); ++i)
            visit(L->Son(i), line);
    };
    visit(command->LineList()[0].get(), -1);
    ASSERT_EQ(traced.size(), expected.size());
    for (size_t i = 0; i < traced.size(); ++i)
        EXPECT_EQ(traced[i], expected[i]) << i << ": line " << traced[i].Line << " of " << traced[i].Parent
                                          << " vs " << expected[i].Line << " of " << expected[i].Parent;
}

TEST_F(CircuitRecognitionMoreTest, ThePanelsActionStartsTheCircuitCommand)
{
    Loops();
    ShowPlan(Lighting);
    TfrmComponentSet panel;
    ASSERT_NE(panel.actIdentifyCircuit, nullptr);
    EXPECT_EQ(panel.actIdentifyCircuit->text(), U("电气回路识别"));
    EXPECT_TRUE(panel.actions().contains(panel.actIdentifyCircuit));
    // With no command set, the one found after the trigger can only come from the action.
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
