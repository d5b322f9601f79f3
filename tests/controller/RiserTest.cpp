// Risers from a drawn run to its devices and to runs at another height, the pipes offered at a
// device, and the system numbers a run hands to the devices on it.
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "Drawing/controller/unCaAddPointUndoCommand.h"
#include "Drawing/controller/unCaControllerDialogsIntf.h"
#include "RiserTestSupport.h"

using namespace controllertest;

namespace {

// The rules for risers are looked up by speciality, so the speciality given to a set decides which
// rules its pipes and devices meet.
const QString kFire = QStringLiteral("消防");
// Fire rules that refuse every general test, so only the fire-fighting tests can pass.
const QString kStrictFire = QStringLiteral("严格消防");

// The fire-fighting tests are inherited unchanged. When a check passes under these rules, the pass
// can't have come from one of the three general tests.
class TStrictFireRules : public TCaFireControlVerticalPipe {
    CA_CLASS(TStrictFireRules, TCaFireControlVerticalPipe)
public:
    bool LineCanCreateVerticalPipe(TObject*, TObject*) override { return false; }
    bool DeviceCanCreateVerticalPipe(TObject*, TObject*) override { return false; }
    bool CanCreateVerticalPipe(TObject*, TObject*) override { return false; }
};


// The line-loop switch of the view.
class TLoopForm : public TDrawingForm {
public:
    using TDrawingForm::TDrawingForm;
    // Reads a plain flag, so a test can switch line loops on and off between two calls.
    bool GetIsUseLineLoop() override { return UseLineLoop; }
    bool UseLineLoop = true;
};

// Answers the connection dialog as the test says and records what it was shown.
struct TConnectionScript {
    // Counts the dialogs filled with data, so it also counts those that are then cancelled.
    int Calls = 0;
    size_t Shown = 0;
    bool Ok = true;
    int Pick = 0; // the index into the shown list; -1 ticks nothing
};

// The creator makes a new dialog for each request, so the answers and the record live in a script
// held by reference and can be read after the dialog is gone. InitData has to run before a shape
// is asked for, as it fills the list that Pick indexes.
class TScriptedConnection : public ICaSelectConnectionDialog {
public:
    explicit TScriptedConnection(TConnectionScript& AScript) : FScript(AScript) {}
    void InitData(TCaImageMediator*, const TCaShapeRefList& ADataList, TCaPoint*) override
    {
        FList = ADataList;
        ++FScript.Calls;
        FScript.Shown = ADataList.size();
    }
    bool Execute() override { return FScript.Ok; }
    TCaBaseShape* ReturnSelectedBashShape() override
    {
        // A negative Pick or one past the end of the list gives null, which stands for a dialog
        // confirmed with no row chosen.
        return FScript.Pick >= 0 && size_t(FScript.Pick) < FList.size() ? FList[size_t(FScript.Pick)] : nullptr;
    }

private:
    TConnectionScript& FScript;
    TCaShapeRefList FList;
};

class RiserTest : public RiserFixture {
protected:
    void SetUp() override
    {
        RiserFixture::SetUp();
        // The factory is a shared instance, so the rules registered here are taken out again in
        // TearDown.
        TCaVerticalPipeFactory::GetInstance().RegisterVerticalPipe<TStrictFireRules>(kStrictFire);
        RegisterLongFireRules();
        Mediator().SetImageForm(&FLoopForm);
        Mediator().SetStartPointIndex(0);
        // The lambda captures this fixture and sits in a static member that outlives it. TearDown
        // must reset it, or a later request would call into a destroyed fixture.
        TCaControllerDialogs::SelectConnectionCreator = [this] {
            return std::make_unique<TScriptedConnection>(FConnection);
        };
    }
    void TearDown() override
    {
        TCaControllerDialogs::SelectConnectionCreator = nullptr;
        TCaVerticalPipeFactory::GetInstance().UnregisterClass(kStrictFire);
        Mediator().SetStartPointIndex(0);
        RiserFixture::TearDown();
    }
    // AVertical decides whether the set has a vertical template besides the horizontal one. Name
    // and subclass stay the same, so two such sets differ in nothing else for the same speciality.
    TCaComponentSet* FirePipes(const QString& ASpec = kFire, bool AVertical = true)
    {
        return AVertical ? MakeSet(QStringLiteral("消防管"), ASpec, QStringLiteral("消防管"), tdtLines,
                                   {cdHorizontal, cdVertical})
                         : MakeSet(QStringLiteral("消防管"), ASpec, QStringLiteral("消防管"), tdtLines, {cdHorizontal});
    }
    // Passing another subclass gives a point device of the same set name and speciality that the
    // fire tests don't take for a hydrant.
    TCaComponentSet* Hydrants(const QString& ASpec = kFire, const QString& ASubClass = QStringLiteral("消火栓箱"))
    {
        return MakeSet(QStringLiteral("消火栓"), ASpec, ASubClass, tdtPoint, {cdHorizontal});
    }
    // A stand-in command in the history, to see it emptied.
    void RecordSomething()
    {
        auto command = std::make_unique<TCaAddShapeUndoCommand>();
        command->SetImageMediator(&Mediator());
        command->SetCanUndo(true);
        ASSERT_GE(History().AddCommand(std::move(command)), 0);
        ASSERT_EQ(History().Count(), 1);
    }
    // This is more than a query: when the device stands between two vertices of a pipe, the pick
    // inserts a vertex there and empties the history.
    TCaShapeRefList PipesAt(TCaDigitizerShape* ADevice)
    {
        return Mediator().PickAllPipeShape(ADevice, ADevice->GetPointList()->GetPoint(0));
    }

    TLoopForm FLoopForm{Mediator()};
    TConnectionScript FConnection;
};

} // namespace

// --- The pipes at a device ----------------------------------------------------------------------

TEST_F(RiserTest, ADeviceInTheMiddleOfAPipeBecomesItsVertexAndTheHistoryIsEmptied)
{
    // The hydrant at (40, 0) lies between the ends (0, 0) and (100, 0), so the pick puts a new
    // vertex at index 1 and the recorded step is gone.
    TCaDigitizerShape* pipe = Run(FirePipes(), 3.0, {{0, 0}, {100, 0}});
    TCaDigitizerShape* hydrant = Device(Hydrants(), {40, 0});
    RecordSomething();

    const TCaShapeRefList pipes = PipesAt(hydrant);
    ASSERT_EQ(pipes.size(), 1u);
    EXPECT_EQ(pipes.front(), pipe);
    EXPECT_EQ(PointsOf(CompOf(pipe)), (std::vector<TGPointF>{{0, 0}, {40, 0}, {100, 0}}));
    EXPECT_NE(dynamic_cast<TCaDigitizerPoint*>(pipe->GetPointList()->GetPoint(1)), nullptr);
    EXPECT_EQ(History().Count(), 0);

    // Through a vertex now: nothing more is inserted and the history stays.
    RecordSomething();
    EXPECT_EQ(PipesAt(hydrant).size(), 1u);
    EXPECT_EQ(pipe->GetPointList()->Count(), 3);
    EXPECT_EQ(History().Count(), 1);
}

TEST_F(RiserTest, OnlyPipesWhoseSetHasAVerticalTemplateAreOffered)
{
    // Both pipes pass through (40, 0), so the position can't tell them apart; only the vertical
    // template does.
    TCaDigitizerShape* without = Run(FirePipes(kFire, false), 3.0, {{0, 0}, {100, 0}});
    TCaDigitizerShape* with = Run(FirePipes(), 3.0, {{40, -50}, {40, 50}});
    TCaDigitizerShape* hydrant = Device(Hydrants(), {40, 0});
    const TCaShapeRefList pipes = PipesAt(hydrant);
    ASSERT_EQ(pipes.size(), 1u);
    EXPECT_EQ(pipes.front(), with);
    EXPECT_EQ(std::find(pipes.begin(), pipes.end(), without), pipes.end());
}

TEST_F(RiserTest, FirePipesAndHydrantsPassTheFireTestsWhenTheGeneralOnesRefuse)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* pipe = Run(FirePipes(kStrictFire), 3.0, {{0, 0}, {100, 0}});
    TCaDigitizerShape* hydrant = Device(Hydrants(kStrictFire), {50, 0});
    // It stands on the pipe's end at (0, 0), so the empty list below comes from its subclass and
    // not from its place.
    TCaDigitizerShape* lamp = Device(Hydrants(kStrictFire, QStringLiteral("喷头")), {0, 0});
    EXPECT_TRUE(m.LineCanCreateVerticalPipe(CompOf(pipe), pipe));
    EXPECT_TRUE(m.DeviceCanCreateVerticalPipe(CompOf(hydrant), hydrant));
    EXPECT_FALSE(m.DeviceCanCreateVerticalPipe(CompOf(lamp), lamp));
    EXPECT_EQ(PipesAt(hydrant).size(), 1u);
    EXPECT_TRUE(PipesAt(lamp).empty());

    // A plain water line of the strict rules is no fire pipe.
    TCaDigitizerShape* water =
        Run(MakeSet(QStringLiteral("给水管"), kStrictFire, QStringLiteral("给水管"), tdtLines, {cdHorizontal, cdVertical}),
            3.0, {{0, 20}, {100, 20}});
    // This set has a vertical template and the same strict rules. It differs from the fire pipes
    // in name and subclass, and that is enough to be refused.
    EXPECT_FALSE(m.LineCanCreateVerticalPipe(CompOf(water), water));
}

TEST_F(RiserTest, ASpecialityWithoutRulesOffersAndMakesNothing)
{
    TCaImageMediator& m = Mediator();
    // No rules are registered under this speciality. The pipe and the hydrant lie as in the first
    // test, but no vertex is inserted here and the pipe keeps its 2 points.
    const QString none = QStringLiteral("无规则专业");
    TCaDigitizerShape* pipe = Run(FirePipes(none), 3.0, {{0, 0}, {100, 0}});
    TCaDigitizerShape* hydrant = Device(Hydrants(none), {40, 0});
    EXPECT_TRUE(PipesAt(hydrant).empty());
    EXPECT_EQ(pipe->GetPointList()->Count(), 2);
    EXPECT_FALSE(m.LineCanCreateVerticalPipe(CompOf(pipe), pipe));
    EXPECT_FALSE(m.DeviceCanCreateVerticalPipe(CompOf(hydrant), hydrant));
    m.CreateAllVerticalPipe(pipe, CompOf(pipe)->GetComponentSet());
    EXPECT_EQ(CompOf(hydrant)->Count(), 0);
    // A null component is answered with false.
    EXPECT_FALSE(m.LineCanCreateVerticalPipe(nullptr, pipe));
}

// --- System numbers along a run ---------------------------------------------------------------

TEST_F(RiserTest, ARunGivesItsSystemNumberToDevicesButNotToDistributionBoxes)
{
    const QString elec = QStringLiteral("电气");
    TCaDigitizerShape* cable =
        Run(MakeSet(QStringLiteral("电缆"), elec, QStringLiteral("电缆"), tdtLines, {cdHorizontal}), 3.0,
            {{0, 0}, {50, 0}, {100, 0}}, QStringLiteral("WL7"));
    // The box stands on the cable's first vertex, so it keeps AL1 because of what it is and not
    // because the run misses it.
    TCaDigitizerShape* box =
        Device(MakeSet(QStringLiteral("配电箱"), elec, QStringLiteral("配电箱"), tdtPoint, {cdHorizontal}), {0, 0},
               QStringLiteral("AL1"));
    TCaDigitizerShape* socket =
        Device(MakeSet(QStringLiteral("插座"), elec, QStringLiteral("插座"), tdtPoint, {cdHorizontal}), {50, 0},
               QStringLiteral("WL1"));
    // Shares x = 50 with the socket but lies 30 off the cable, so it must keep its own number.
    TCaDigitizerShape* offRun =
        Device(MakeSet(QStringLiteral("开关"), elec, QStringLiteral("开关"), tdtPoint, {cdHorizontal}), {50, 30},
               QStringLiteral("WL1"));
    TCaComponentSet* terminals =
        MakeSet(QStringLiteral("接线端子"), elec, QStringLiteral("接线端子"), tdtPoint, {cdHorizontal});
    auto* terminal = dynamic_cast<TCaComponent*>(terminals->CreateComponent(cdHorizontal, false).release());
    ASSERT_NE(terminal, nullptr);
    terminal->SetLoopIDPath(QStringLiteral("WL1"));
    // The terminal is a child of the socket's component and no shape is drawn for it, so a new
    // number can reach it only by way of its parent.
    terminal->SetOwner(CompOf(socket));
    CompOf(socket)->Add(terminal);

    FLoopForm.UseLineLoop = false;
    // With line loops off the call still returns true; the result does not tell whether a number
    // was changed.
    EXPECT_TRUE(Mediator().ModifyPointLoopByLine(cable, nullptr));
    EXPECT_EQ(CompOf(socket)->GetLoopIDPath(), QStringLiteral("WL1")) << "line loops off";

    FLoopForm.UseLineLoop = true;
    TCaAddShapeUndoCommand undo;
    // The command is optional, as the calls with null show. When given, it gets one before and one
    // after entry, for the socket. The terminal changes too but has no entry, and the box and the
    // switch off the run have none either.
    EXPECT_TRUE(Mediator().ModifyPointLoopByLine(cable, &undo));
    EXPECT_EQ(CompOf(box)->GetLoopIDPath(), QStringLiteral("AL1"));
    EXPECT_EQ(CompOf(socket)->GetLoopIDPath(), QStringLiteral("WL7"));
    EXPECT_EQ(terminal->GetLoopIDPath(), QStringLiteral("WL7"));
    EXPECT_EQ(CompOf(offRun)->GetLoopIDPath(), QStringLiteral("WL1"));
    ASSERT_EQ(undo.GetBeforeCompLoopList().size(), 1u);
    EXPECT_EQ(undo.GetBeforeCompLoopList()[0].CompId, CompOf(socket)->GetIDPath());
    EXPECT_EQ(undo.GetBeforeCompLoopList()[0].LoopIdPath, QStringLiteral("WL1"));
    ASSERT_EQ(undo.GetAfterCompLoopList().size(), 1u);
    EXPECT_EQ(undo.GetAfterCompLoopList()[0].LoopIdPath, QStringLiteral("WL7"));
    undo.RestoreBeforeCompLoop();
    EXPECT_EQ(CompOf(socket)->GetLoopIDPath(), QStringLiteral("WL1"));

    // Only the vertices from the start index on are new.
    Mediator().SetStartPointIndex(2);
    EXPECT_TRUE(Mediator().ModifyPointLoopByLine(cable, nullptr));
    EXPECT_EQ(CompOf(socket)->GetLoopIDPath(), QStringLiteral("WL1"));
}

TEST_F(RiserTest, DigitizingWithALoopSelectsTheComponentsShapeAndStartsASection)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* pipe = Run(FirePipes(), 3.0, {{0, 0}, {100, 0}});
    EXPECT_FALSE(m.DigitizerWithLoop(nullptr, QStringLiteral("X")));
    // Cleared first, so that the check for the current component below can't pass on a value left
    // from drawing the pipe.
    FPrj->GetCaComponentList()->SetCurrentCaComponent(nullptr);
    ASSERT_TRUE(m.DigitizerWithLoop(CompOf(pipe), QStringLiteral("JL-2")));
    EXPECT_EQ(FPrj->GetCaComponentList()->GetCurrentCaComponent(), CompOf(pipe));
    EXPECT_TRUE(pipe->GetSelected());
    EXPECT_EQ(m.GetCurrentLoop(), QStringLiteral("JL-2"));
    EXPECT_EQ(m.GetOpFunc(), opNewSection);
}

// --- Risers between runs ------------------------------------------------------------------------

TEST_F(RiserTest, RunsMeetingAtTwoHeightsGiveOneRiserWhicheverWasDrawnFirst)
{
    TCaComponentSet* pipes = FirePipes();
    for (bool secondFirst : {false, true}) {
        SCOPED_TRACE(secondFirst);
        // The runs are laid in the same order in both rounds; what changes is which one is handed
        // over as the run just drawn. They share the point (100, 0) at heights 3 and 1.2.
        TCaDigitizerShape* high = Run(pipes, 3.0, {{0, 0}, {100, 0}}, QStringLiteral("JL-1"));
        TCaDigitizerShape* low = Run(pipes, 1.2, {{100, 0}, {100, 100}}, QStringLiteral("JL-2"));
        // Drops whatever laying the runs may have recorded, so the list of classes below holds the
        // riser's command alone.
        History().Clear();
        TCaDigitizerShape* drawn = secondFirst ? high : low;
        Mediator().CreateAllLineVerticalPipe(drawn, pipes);
        const std::vector<TCaComponent*> risers = Risers();
        ASSERT_EQ(risers.size(), 1u);
        TCaComponent* riser = risers.front();
        // The riser goes from the lower height to the higher one whichever run was drawn, but its
        // loop number is that of the drawn run: JL-2 when the low run is drawn, JL-1 when the high
        // one is.
        EXPECT_EQ(Expr(riser, QStringLiteral("起点标高")), QStringLiteral("1.2"));
        EXPECT_EQ(Expr(riser, QStringLiteral("终点标高")), QStringLiteral("3"));
        EXPECT_EQ(riser->GetLoopIDPath(), CompOf(drawn)->GetLoopIDPath());
        EXPECT_EQ(riser->GetDigitizerType(), tdtPoint);
        EXPECT_EQ(PointsOf(riser), (std::vector<TGPointF>{{100, 0}}));
        EXPECT_NE(dynamic_cast<TCaDigitizerPoint*>(ShapeOf(riser)->GetPointList()->GetPoint(0)), nullptr);
        EXPECT_EQ(HistoryClasses(), QStringList{QStringLiteral("TCaAddShapeUndoCommand")});

        // Undone, the riser goes; the runs stay.
        const int before = Components();
        ASSERT_TRUE(Undo());
        EXPECT_EQ(Components(), before - 1);
        EXPECT_TRUE(Risers().empty());
        // Takes the two runs away, so that the next round does not meet them at the same point.
        FPrj->GetCaComponentList()->Clear();
    }
}

TEST_F(RiserTest, WhereARiserIsMadeAlongTheRunAndWhereNot)
{
    // The other run ends at (50, 0), which is vertex 1 of the drawn run. The start index is
    // inclusive: 1 still covers that vertex, 2 skips it. Risers is the expected number both of new
    // components and of history steps, as a riser makes one of each.
    struct TCase {
        const char* Name;
        double Other;
        int StartIndex;
        bool Slanted;
        bool VerticalTemplate;
        int Risers;
    } cases[] = {
        {"the other run ends at the inner vertex", 1.2, 0, false, true, 1},
        {"start index at that vertex", 1.2, 1, false, true, 1},
        {"equal heights", 3.0, 0, false, true, 0},
        {"start index past the meeting vertex", 1.2, 2, false, true, 0},
        {"slanted run stops at its inner vertex", 1.2, 0, true, true, 0},
        {"set without vertical template", 1.2, 0, false, false, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCaComponentSet* pipes = FirePipes(kFire, c.VerticalTemplate);
        // Made in each case but used for the drawn run in the slanted one alone, where the other
        // run still belongs to the pipes set.
        TCaComponentSet* slanted =
            MakeSet(QStringLiteral("斜管"), kFire, QStringLiteral("消防管"), tdtLines, {cdSlant, cdVertical});
        Run(pipes, c.Other, {{50, -50}, {50, 0}});
        TCaDigitizerShape* drawn =
            c.Slanted ? Run(slanted, 3.0, {{0, 0}, {50, 0}, {100, 0}}, QStringLiteral("L1"), cdSlant, 2.0)
                      : Run(pipes, 3.0, {{0, 0}, {50, 0}, {100, 0}});
        // Counted after both runs are laid, so the difference is down to the risers.
        const int before = Components();
        Mediator().SetStartPointIndex(c.StartIndex);
        Mediator().CreateAllLineVerticalPipe(drawn, pipes);
        EXPECT_EQ(Components(), before + c.Risers);
        EXPECT_EQ(History().Count(), c.Risers);
        History().Clear();
        // The next case lays its runs at the same coordinates, so these must be gone by then.
        FPrj->GetCaComponentList()->Clear();
    }
}

TEST_F(RiserTest, SeveralTraysAtAVertexAreOfferedInTheConnectionDialog)
{
    const QString elec = QStringLiteral("电气");
    TCaComponentSet* trays = MakeSet(QStringLiteral("桥架"), elec, QStringLiteral("桥架"), tdtLines,
                                     {cdHorizontal, cdVertical});
    // Two trays meet the drawn one at (100, 0), at heights 2.5 and 4, both different from its own
    // 3. With two candidates the choice is left to the dialog.
    Run(trays, 2.5, {{100, -50}, {100, 0}});
    Run(trays, 4.0, {{100, 0}, {200, 0}});
    TCaDigitizerShape* drawn = Run(trays, 3.0, {{0, 0}, {100, 0}});

    // Cancelling and confirming without a choice both leave the vertex without a riser, so the
    // later count starts from none.
    FConnection.Ok = false;
    Mediator().CreateAllLineVerticalPipe(drawn, trays);
    EXPECT_EQ(FConnection.Calls, 1);
    EXPECT_EQ(FConnection.Shown, 2u);
    EXPECT_TRUE(Risers().empty()) << "cancelled";

    FConnection.Ok = true;
    FConnection.Pick = -1;
    Mediator().CreateAllLineVerticalPipe(drawn, trays);
    EXPECT_TRUE(Risers().empty()) << "no row ticked";

    // Index 1 is the tray at height 4, so the riser goes from 3 to 4. The tray at 2.5 would have
    // put the lower end at 2.5.
    FConnection.Pick = 1;
    Mediator().CreateAllLineVerticalPipe(drawn, trays);
    const std::vector<TCaComponent*> risers = Risers();
    ASSERT_EQ(risers.size(), 1u);
    EXPECT_EQ(Expr(risers.front(), QStringLiteral("起点标高")), QStringLiteral("3"));
    EXPECT_EQ(Expr(risers.front(), QStringLiteral("终点标高")), QStringLiteral("4"));

    // Without a dialog installed the vertex is skipped.
    TCaControllerDialogs::SelectConnectionCreator = nullptr;
    Mediator().CreateAllLineVerticalPipe(drawn, trays);
    // The one riser is that of the pick before; this call added none.
    EXPECT_EQ(Risers().size(), 1u);
}

// --- Risers to the devices on a run -------------------------------------------------------------

TEST_F(RiserTest, ADrawnFirePipeGivesItsHydrantARiserThatUndoingTheRunTakesAway)
{
    TCaComponentSet* pipes = FirePipes(kLongFire);
    // One hydrant stands on the second vertex of the run to be drawn and the other on its first,
    // so the start index decides which of them is served.
    TCaDigitizerShape* hydrant = Device(Hydrants(kLongFire), {30, 0});
    TCaDigitizerShape* early = Device(Hydrants(kLongFire), {0, 0});
    TCaComponent* device = CompOf(hydrant);
    Sets()->SetCurrentCompSet(pipes);
    ASSERT_TRUE(Mediator().StartNewComponent());
    // The run is drawn by presses, as a user would, so its own steps end up in the history and can
    // be undone below.
    Press(0, 0);
    Press(30, 0);
    Press(90, 0);
    // The first vertex was drawn before: its hydrant gets nothing.
    Mediator().SetStartPointIndex(1);
    TCaBaseShape* run = Mediator().GetCurBaseShape();
    ASSERT_EQ(run->GetPointList()->Count(), 3);
    ASSERT_TRUE(Mediator().LineCanCreateVerticalPipe(CompOf(run), run));

    Mediator().CreateAllVerticalPipe(run, pipes);
    // The riser is added as a child of the hydrant's component, so the test counts the device's
    // children and not the components on the page.
    ASSERT_EQ(device->Count(), 1);
    auto* vertical = dynamic_cast<TCaBaseComponent*>(device->GetItem(0));
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(vertical->GetCompDirect(), cdVertical);
    EXPECT_EQ(CompOf(early)->Count(), 0);

    Mediator().StopDrawing(false);
    // Undoes whatever number of steps the drawing left. A failed undo leaves the test through the
    // ASSERT, so the loop can't run on forever.
    while (History().CanUndo())
        ASSERT_TRUE(Undo());
    EXPECT_EQ(device->Count(), 0);
}
