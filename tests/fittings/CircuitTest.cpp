// Giving a changed system number to the rest of a drawn circuit.
#include "FittingsTestSupport.h"
#include "Drawing/fittings/unCaAutoChangeCircuitLoopCommand.h"

namespace {

// Components start with the system number OLD, so whatever reads NEW after Change was reached by
// the trace. Drawing order matters, because shapes are found in page order.
class CircuitTest : public FittingsTest {
protected:
    void SetUp() override
    {
        FittingsTest::SetUp();
        // Set on each SetUp, so a test that wants to refuse has to change Answer after calling it.
        Answer = mrYes;
        FWires = AddSet(U("配线"), U("电气"), U("导线"), U("配线"), {});
        FLamps = AddSet(U("吸顶灯"), U("电气"), U("灯具"), U("灯具"), {});
        FBoxes = AddSet(U("照明配电箱"), U("电气"), U("配电箱"), U("配电箱"), {});
    }
    TCaComponent* Wire(const std::vector<TGPointF>& APoints)
    {
        TCaComponent* comp = NewComp(FWires);
        comp->SetLoopIDPath(U("OLD"));
        Line(comp, APoints);
        return comp;
    }
    TCaComponent* Device(TCaComponentSet* ASet, TGPointF AAt)
    {
        TCaComponent* comp = NewComp(ASet);
        comp->SetLoopIDPath(U("OLD"));
        Point(comp, AAt);
        return comp;
    }
    // The component's system number changed to NEW in its dialog, then the change offered.
    void Change(TCaComponent* AComp)
    {
        AComp->SetLoopIDPath(U("NEW"));
        // The call is expected to finish before it returns: the command left in the mediator must
        // be in its finished state and hold no components.
        FGen.ChangeCircuitLoop(AComp);
        auto* command = dynamic_cast<TCaAutoChangeCircuitLoopCommand*>(TCaImageMediator::GetInstance().GetCommand());
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->GetCommandState(), cmsFinish);
        EXPECT_TRUE(command->CompList().empty());
    }
    static QString Loop(TCaComponent* AComp) { return AComp->GetLoopIDPath(); }

    TCaComponentSet* FWires = nullptr;
    TCaComponentSet* FLamps = nullptr;
    TCaComponentSet* FBoxes = nullptr;
};

TEST_F(CircuitTest, NothingConnectedOrABoxAsksNothing)
{
    TCaComponent* alone = Wire({{0, 0}, {100, 0}});
    // The gap of 400 in x and 500 in y leaves the first wire without a neighbour, so there is
    // nothing to ask about.
    TCaComponent* far = Wire({{500, 500}, {600, 500}});
    Change(alone);
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Loop(far), U("OLD"));

    // The box sits exactly on the end of the far wire, so this time a neighbour exists and only
    // the box itself keeps the trace from starting.
    TCaComponent* box = Device(FBoxes, {600, 500});
    Change(box);
    EXPECT_TRUE(Messages.isEmpty()) << "a box starts circuits";
    EXPECT_EQ(Loop(far), U("OLD"));
}

TEST_F(CircuitTest, TheTraceStopsAtBoxesAndALampContinuesItEveryWay)
{
    // From the lamp at (100,0) the trace must take both the upward and the downward wire, and go
    // on from the upward one to (200,-100). On the other side it reaches the box at (-100,0),
    // which keeps its number and shields the wire behind it.
    TCaComponent* first = Wire({{0, 0}, {100, 0}});
    TCaComponent* lamp = Device(FLamps, {100, 0});
    TCaComponent* up = Wire({{100, 0}, {100, -100}});
    TCaComponent* down = Wire({{100, 0}, {100, 100}});
    TCaComponent* beyondUp = Wire({{100, -100}, {200, -100}});
    TCaComponent* toBox = Wire({{0, 0}, {-100, 0}});
    TCaComponent* box = Device(FBoxes, {-100, 0});
    TCaComponent* pastBox = Wire({{-100, 0}, {-200, 0}});
    Change(first);
    // One question covers the whole circuit, although five other components change.
    EXPECT_EQ(Messages, QStringList{U("是否修改同一回路其它构件的系统编号？")});
    for (TCaComponent* reached : {lamp, up, down, beyondUp, toBox})
        EXPECT_EQ(Loop(reached), U("NEW"));
    EXPECT_EQ(Loop(box), U("OLD"));
    EXPECT_EQ(Loop(pastBox), U("OLD"));
}

TEST_F(CircuitTest, AnEndTouchingTwoWiresFollowsTheLastAndInnerVerticesReachDevices)
{
    TCaComponent* first = Wire({{0, 0}, {100, 0}});
    // Both wires start at (100,0), the end of the first. Without a device there, only one is
    // followed, and b is drawn after a.
    TCaComponent* a = Wire({{100, 0}, {200, 0}});
    TCaComponent* b = Wire({{100, 0}, {100, 100}});
    TCaComponent* bent = Wire({{0, 0}, {0, -100}, {-100, -100}});
    // The lamp lies on the middle vertex of the bent wire, and the wire past it starts there, so
    // that wire is reached through the lamp.
    TCaComponent* lamp = Device(FLamps, {0, -100});
    TCaComponent* pastLamp = Wire({{0, -100}, {50, -150}});
    Change(first);
    EXPECT_EQ(Loop(a), U("OLD"));
    EXPECT_EQ(Loop(b), U("NEW")) << "the last wire in page order";
    EXPECT_EQ(Loop(bent), U("NEW"));
    EXPECT_EQ(Loop(lamp), U("NEW")) << "on an inner vertex of the wire";
    EXPECT_EQ(Loop(pastLamp), U("NEW"));
}

TEST_F(CircuitTest, FiveUnitsConnectAndAnswerNoChangesNothing)
{
    // The limit of 5 applies to each axis separately: (5,5) still connects although the distance
    // is about 7.07, while 5.01 along a single axis does not.
    const struct {
        double Dx, Dy;
        bool Reached;
    } cases[] = {{5, 5, true}, {5.01, 0, false}, {0, -5.01, false}, {-5, 0, true}};
    for (const auto& c : cases) {
        // Each case needs an empty page, or the wires of the case before would also lie within
        // reach.
        SetUp();
        TCaComponent* first = Wire({{0, 0}, {100, 0}});
        TCaComponent* next = Wire({{100 + c.Dx, c.Dy}, {200, 0}});
        Change(first);
        EXPECT_EQ(Loop(next), c.Reached ? U("NEW") : U("OLD"))
            << c.Dx << "," << c.Dy;
        TearDown();
    }
    // Has no TearDown of its own; the framework's call after the test body closes it.
    SetUp();
    Answer = mrNo;
    TCaComponent* first = Wire({{0, 0}, {100, 0}});
    TCaComponent* next = Wire({{100, 0}, {200, 0}});
    Change(first);
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_EQ(Loop(next), U("OLD"));
}

TEST_F(CircuitTest, VerticalSubComponentsOfTheSameTrimmedNameFollow)
{
    TCaComponent* first = Wire({{0, 0}, {100, 0}});
    TCaComponent* lamp = Device(FLamps, {100, 0});
    // Neither sub-component is drawn, so they can only be reached through the lamp's list. The
    // blanks around the first name are ignored, while the second merely begins with the lamp's
    // name and must not match.
    TCaComponent* same = NewComp(AddSet(U(" 吸顶灯 "), U("电气"), U("灯具"), U("灯具"), {}));
    TCaComponent* other = NewComp(AddSet(U("吸顶灯线"), U("电气"), U("灯具"), U("灯具"), {}));
    same->SetLoopIDPath(U("OLD"));
    other->SetLoopIDPath(U("OLD"));
    lamp->AddVerticalSubComp(same->GetIDPath());
    lamp->AddVerticalSubComp(other->GetIDPath());
    Change(first);
    EXPECT_EQ(Loop(lamp), U("NEW"));
    EXPECT_EQ(Loop(same), U("NEW"));
    EXPECT_EQ(Loop(other), U("OLD"));
}

TEST_F(CircuitTest, ALongCircuitTracesWithoutExhaustingTheStack)
{
    // One wire drawn in 20,000 connected pieces, the last pieces first on the page, with a
    // lamp at the far end.
    constexpr int pieces = 20000;
    TCaComponent* wire = NewComp(FWires);
    wire->SetLoopIDPath(U("OLD"));
    Line(wire, {{0, 0}, {10, 0}});
    // Adds the piece from 199990 to 200000 first and the one from 10 to 20 last. The lamp at
    // 200000 touches only that first added piece, at the opposite end from the piece that starts
    // at 0.
    for (int i = pieces - 1; i >= 1; --i)
        Line(wire, {{10.0 * i, 0}, {10.0 * i + 10, 0}});
    TCaComponent* lamp = Device(FLamps, {10.0 * pieces, 0});
    Change(wire);
    EXPECT_EQ(Loop(lamp), U("NEW"));
}

} // namespace
