// Ending drawings in their special cases, selecting by click, and the spec rules of parasitic
// valves placed on their hosts.
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/shapes/unCaNote.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "Drawing/controller/unCaAddPointUndoCommand.h"
#include "Drawing/controller/unCaShapeKinds.h"
#include "DrawingTestSupport.h"

using namespace controllertest;

namespace {

// The shape-locate command is the one command a tool operation leaves running.
class TCaLocateShapeCommand : public TCaBaseCommand {
    CA_CLASS(TCaLocateShapeCommand, TCaBaseCommand)
};

// Sets up operation states, selections and history records by hand, so that StopDrawing and the
// selection check can be called directly in cases that are awkward to reach with clicks alone.
class StopSelectTest : public DrawingFixture {
protected:
    void Redraw()
    {
        // The picture itself is thrown away. The tests that click on shapes call this first, so
        // the shapes have been through a drawing pass; 400 by 400 covers all the places they click
        // on.
        TBitmap32 buffer(400, 400);
        FPage->DrawToBuffer(TRect{0, 0, 400, 400}, buffer, 0, 0, 0, 0, 1.0, 1, 1, false);
    }
    TCaNote* AddNote(const TFloatRect& ALocation)
    {
        TCaNoteList* notes = FPage->GetNoteList();
        auto note = std::make_unique<TCaNote>();
        note->SetOwner(notes);
        // Without automatic sizing the given rectangle stays the area that a click has to hit.
        note->SetAutoSize(false);
        note->SetLocation(ALocation);
        // Taken before the move, which leaves the unique_ptr empty; from then on the list owns the
        // note and the caller only borrows it.
        TCaNote* raw = note.get();
        EXPECT_GE(notes->Add(std::move(note)), 0);
        return raw;
    }
    void Click(double X, double Y, TShiftState Shift = ssLeft)
    {
        // The same spot is passed twice, as a page point and as whole numbers with the fraction
        // cut off. No window stands in between.
        TGPointF point{X, Y};
        Mediator().CheckSelectMode(point, 1.0f, int(X), int(Y), Shift);
    }
    // The record holds no shape. It is only there to give the history something to count.
    void AddUndoableStep()
    {
        auto step = std::make_unique<TCaAddShapeUndoCommand>();
        step->SetCanUndo(true);
        ASSERT_GE(History().AddCommand(std::move(step)), 0);
    }
};

// A parasitic valve placed by a click on a host line: the spec parameter after placement.
class SpecRuleTest : public DrawingFixture {
protected:
    TCaComponentSet* TypedSet(const QString& AName, const QString& ACategory, TDigitizerType AType)
    {
        // The spec and category set here are what the valve's host list refers to later on.
        TCaComponentSet* set = CurrentSet(AType, AName);
        set->SetCompSpec(QStringLiteral("给排水"));
        set->SetCompCategory(ACategory);
        return set;
    }
    // Draws a host line from 0,0 to 100,0, places a valve on its middle and returns the spec
    // expression as it stands afterwards. The name hides the base class's Place, which is
    // therefore called with its class name.
    QString Place(const QString& AValveName, const QString& AValveSubClass, const QString& ASpecExpr,
                  const QString& AHostName, const QString& AHostCategory)
    {
        TCaComponent* host = ControllerFixture::Place(TypedSet(AHostName, AHostCategory, tdtLines));
        host->SetName(AHostName);
        Draw(host, TCaShapeLine::StaticClass(), {{0, 0}, {100, 0}});
        TCaComponent* valve = ControllerFixture::Place(TypedSet(AValveName, QStringLiteral("阀类"), tdtPoint));
        valve->SetName(AValveName);
        valve->SetCompSubClass(AValveSubClass);
        valve->SetIsParasitic(true);
        // The entry is built from the spec and category given to the host's set, for example
        // 给排水,管道,1, so that the line qualifies as a host.
        valve->ReadHostCategoryList(
            TCaSAXAttributes{{QStringLiteral("HSC"), QStringLiteral("给排水,") + AHostCategory + QStringLiteral(",1")}});
        TCaCompParamList* params = valve->GetParamList();
        TCaCompParam* spec = params->GetItemByCode(QStringLiteral("构件规格D_0"));
        // A parameter the component already has is used again, so the code does not occur twice.
        if (!spec)
            spec = params->AddParam(QStringLiteral("构件规格D_0"), QStringLiteral("构件规格"), QString(), false, QString(),
                                    ptText, pitCommon, etEditBox);
        EXPECT_NE(spec, nullptr);
        // Written before the click, because the rule changes the expression when the valve lands
        // on its host.
        spec->SetParamExpr(ASpecExpr);
        // The shape starts without points; its only point comes from the click below, which is the
        // call that looks for the host.
        TCaDigitizerShape* shape = Draw(valve, TCaShapePoint::StaticClass(), {});
        TGPointF point{50, 0};
        Mediator().AddPointToBaseShape(ssLeft, 50, 0, shape, point);
        // Without a host the expression would simply stay as it was, and the cases that expect no
        // change would pass for the wrong reason.
        EXPECT_EQ(valve->GetHostComponent(), host) << AValveName.toStdString();
        return spec->GetParamExpr();
    }
};

} // namespace

TEST_F(StopSelectTest, StoppingANoteDrawingEmptiesTheHistoryAndDropsTheNote)
{
    CurrentSet(tdtNote, QStringLiteral("说明"));
    ASSERT_TRUE(Mediator().StartNewComponent());
    QString msg;
    ASSERT_TRUE(Mediator().NewComponent(msg)) << msg.toStdString();
    ASSERT_TRUE(dynamic_cast<TCaShapeNote*>(cashapekinds::GraphicOf(Mediator().GetCurBaseShape())));
    // Function and state are set by hand to a note drawing in progress, the case StopDrawing has
    // to recognise.
    Mediator().SetOpFunc(opNoteShape);
    Mediator().SetOperationState(opsDoing);
    // Two records, so that an emptied history can be told from one where only the last step was
    // taken back.
    AddUndoableStep();
    AddUndoableStep();
    int removed = 0;
    Mediator().OnAfterRemoveShapeEvent = [&removed] { ++removed; };
    Mediator().StopDrawing(false);
    EXPECT_EQ(History().Count(), 0);
    EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 0);
    EXPECT_EQ(Mediator().GetCurBaseShape(), nullptr);
    // The event belongs to the removed shape, so it fires once although two records go.
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(Mediator().GetOpFunc(), opNone);
    EXPECT_EQ(Mediator().GetOperationState(), opsNone);
}

TEST_F(StopSelectTest, StoppingOutsideDrawingLeavesTheLocateCommandAndTheOperationAlone)
{
    TCaImageMediator& m = Mediator();
    // The command lives on the stack, so the mediator must let go of it before the test ends;
    // SetCommand(nullptr) further down does that.
    TCaLocateShapeCommand locate;
    m.SetCommand(&locate);
    m.SetOpFunc(opPan);
    m.SetOperationState(opsPrepare);
    ASSERT_EQ(m.GetCommand(), &locate);
    EXPECT_FALSE(m.CurCommandCanBeCleared());
    bool stopped = false;
    m.OnAfterStopDrawingEvent = [&stopped](TOpFunc) { stopped = true; };
    // While the locate command is current the call changes nothing and does not even report a
    // stop. The same call after the command is gone resets function and state, which shows that
    // the command makes the difference.
    m.StopDrawing(false);
    EXPECT_EQ(m.GetOpFunc(), opPan);
    EXPECT_EQ(m.GetOperationState(), opsPrepare);
    EXPECT_EQ(m.GetCommand(), &locate);
    EXPECT_FALSE(stopped);

    m.SetCommand(nullptr);
    EXPECT_TRUE(m.CurCommandCanBeCleared()) << "no command";
    m.StopDrawing(false);
    EXPECT_EQ(m.GetOpFunc(), opNone);
    EXPECT_EQ(m.GetOperationState(), opsNone);
}

TEST_F(StopSelectTest, ADoubleClickAfterAnotherShapesRecordKeepsThatRecord)
{
    CurrentSet(tdtLines);
    ASSERT_TRUE(Mediator().StartNewComponent());
    // The double click repeats the spot 100,0, so the line has three points, the last two in one
    // place.
    Press(0, 0);
    Press(100, 0);
    Press(100, 0, ssLeft | ssDouble);
    TCaDigitizerShape* shape = ShapeOf(Component());
    // A step of another line lies at the cursor when the double click ends the drawing.
    TCaComponent* other = Place(AddSet(QStringLiteral("电缆")));
    TCaDigitizerShape* otherShape = Draw(other, TCaShapeLine::StaticClass(), {{0, 50}, {100, 50}});
    auto step = std::make_unique<TCaAddPointUndoCommand>();
    // The record refers to a point of the other line, so the newest record in the history does not
    // belong to the line being ended.
    step->AddAfterDataObject(otherShape->GetPointList()->GetPoint(1));
    ASSERT_GE(History().AddCommand(std::move(step)), 0);
    // Makes the first line the one that StopDrawing ends, while the newest record still speaks of
    // the other.
    FPage->SetCurBaseShape(shape);
    Mediator().StopDrawing(true);
    // The step added by hand is included. A record taken back at the double click would leave
    // three, and the repeated point would be gone from the line.
    EXPECT_EQ(History().Count(), 4) << "the other line's record stays";
    EXPECT_EQ(PointsOf(Component()).size(), 3u) << "and so does the point";
}

TEST_F(StopSelectTest, CtrlLeftOnASelectedPointDeselectsThatPointOnly)
{
    TCaDigitizerShape* line = Draw(Place(AddSet()), TCaShapeLine::StaticClass(), {{10, 10}, {200, 10}, {200, 200}});
    Redraw();
    line->SetSelected(true);
    TCaPointList* points = line->GetPointList();
    // Points 1 and 2 are both selected, so that deselecting one can be told from clearing the
    // whole selection. Point 1 is the corner at 200,10, where the click goes.
    points->GetPoint(1)->SetSelected(true);
    points->GetPoint(2)->SetSelected(true);
    int events = 0;
    Mediator().OnAfterSelectShape = [&events](TCaBaseShape*, TSelectMode) { ++events; };
    Click(200, 10, ssCtrl | ssLeft);
    EXPECT_FALSE(points->GetPoint(1)->GetSelected());
    EXPECT_TRUE(points->GetPoint(2)->GetSelected());
    EXPECT_TRUE(line->GetSelected());
    EXPECT_EQ(Mediator().GetSelectMode(), smPoint);
    EXPECT_EQ(events, 0) << "handled against the selection";
    EXPECT_EQ(Mediator().GetOpFunc(), opNone) << "a deselected point is not dragged";
}

TEST_F(StopSelectTest, AClickSelectsALineAndItsComponentAndAClickOnANoteFiresNothing)
{
    TCaComponent* comp = Place(AddSet());
    TCaDigitizerShape* line = Draw(comp, TCaShapeLine::StaticClass(), {{10, 10}, {200, 10}});
    TCaNote* note = AddNote({50, 100, 150, 150});
    Redraw();
    QList<TSelectMode> modes;
    TCaBaseShape* selected = nullptr;
    Mediator().OnAfterSelectShape = [&](TCaBaseShape* AShape, TSelectMode AMode) {
        selected = AShape;
        modes << AMode;
    };
    // 100,10 is halfway between the two points, so the line is hit and not one of its ends. The
    // last point index of 1 is the place a new point would take between indices 0 and 1.
    Click(100, 10);
    EXPECT_EQ(selected, line);
    EXPECT_EQ(modes, QList<TSelectMode>{smLineShape});
    EXPECT_TRUE(line->GetSelected());
    EXPECT_EQ(Mediator().GetCurCaComponet(), comp);
    EXPECT_EQ(Mediator().GetLastPointIndex(), 1) << "a point would go between the two";
    EXPECT_EQ(Mediator().GetOpFunc(), opDragObject);

    // Inside the note's rectangle, which runs from 50,100 to 150,150, and away from the line.
    Click(100, 120);
    EXPECT_EQ(modes.size(), 1) << "no event for a note";
    EXPECT_EQ(Mediator().GetSelectMode(), smLabel);
    EXPECT_TRUE(note->GetSelected());
    EXPECT_FALSE(line->GetSelected()) << "a plain click replaces the selection";
    EXPECT_EQ(Mediator().GetCurCaComponet(), nullptr);

    // Nothing lies here. Unlike the note, an empty spot does fire the event, with a null shape and
    // smNone, so a handler has to cope with null.
    Click(300, 300);
    EXPECT_EQ(modes.size(), 2);
    EXPECT_EQ(selected, nullptr);
    EXPECT_EQ(modes.last(), smNone);
}

TEST_F(StopSelectTest, TheSelectedComponentsSystemNumberBecomesCurrent)
{
    auto* loops = dynamic_cast<TCaLoopList*>(FPrj->CurLoopList());
    TCaLoop* wl2 = loops->GetLoop(loops->AddLoop(QStringLiteral("WL2")));
    TCaComponent* comp = Place(AddSet());
    comp->SetLoopIDPath(wl2->GetIDPath());
    TCaDigitizerShape* line = Draw(comp, TCaShapeLine::StaticClass(), {{10, 10}, {200, 10}});
    // If WL2 were current already, the check at the end would pass without ReCheckPrjLoop doing
    // anything.
    ASSERT_NE(loops->GetCurLoop(), wl2);
    line->SetSelected(true);
    // Another spec is set first, so the one found afterwards must have come from the call.
    FPrj->SetCurPrjSepc(QStringLiteral("给排水"));
    Mediator().ReCheckPrjLoop();
    EXPECT_EQ(FPrj->GetCurPrjSpec(), QStringLiteral("电气"));
    EXPECT_EQ(loops->GetCurLoop(), wl2);
}

TEST_F(SpecRuleTest, AValveOrDamperFollowsItsHost)
{
    // The first three rows are about hoses. A host with 软管 in its name turns the diameter
    // reference into the hose spec, whether the valve is known by its sub-class 阀门 or, as in the
    // second row, by its name alone. On the ordinary pipe of the third row the expression stays.
    struct TCase {
        const char16_t *Name, *SubClass, *Before, *HostName, *HostCategory, *After;
    } cases[] = {
        {u"闸阀", u"阀门", u"[宿主!管径]", u"消防软管", u"管道", u"[宿主!软管规格]"},
        {u"止回阀门", u"其它", u"[宿主!管径]", u"软管", u"管道", u"[宿主!软管规格]"},
        {u"闸阀", u"阀门", u"[宿主!管径]", u"给水管", u"管道", u"[宿主!管径]"},
        {u"防火阀", u"风阀", u"[宿主!管径]", u"送风管", u"圆形风管", u"φ[宿主!风管直径]"},
        {u"防火阀", u"风阀", u"[宿主!管径]", u"送风管", u"矩形风管", u"[宿主!风管宽度]X[宿主!风管高度]"},
        {u"防火阀", u"风阀", u"320", u"送风管", u"圆形风管", u"φ320"},
        {u"防火阀", u"风阀", u" φ320", u"送风管", u"圆形风管", u" φ320"},
        {u"防火阀", u"风阀", u"320", u"送风管", u"矩形风管", u"320"},
    };
    // The other rows are dampers on ducts. The diameter reference becomes φ with the duct's
    // diameter on a round duct and width X height on a rectangular one. A typed 320 becomes φ320
    // on the round duct, a text that already has φ is left alone even with a blank before it, and
    // on the rectangular duct 320 stays 320.
    for (const TCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.After).toStdString());
        // The rows share one fixture with no reset in between; the host check in Place makes sure
        // that each valve took the line of its own row.
        EXPECT_EQ(Place(QString::fromUtf16(c.Name), QString::fromUtf16(c.SubClass), QString::fromUtf16(c.Before),
                        QString::fromUtf16(c.HostName), QString::fromUtf16(c.HostCategory)),
                  QString::fromUtf16(c.After));
    }
}
