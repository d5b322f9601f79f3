// New sections, resumed digitizing and the assistant shapes started on the current page.
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaExponentShape.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "BusiModel/shapes/unCaShapeDefineRegion.h"
#include "BusiModel/shapes/unCaShapeDimension.h"
#include "BusiModel/shapes/unCaShapeSegment.h"
#include "ControllerTestSupport.h"
#include "Drawing/controller/unCaUndoCommand.h"

using namespace controllertest;

namespace {

// The tests call the mediator directly and then look at three things: the current shape, the
// number of sections of the component, and the operation mode the mediator was left in.
class NewSectionTest : public ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        FPage = AddPage();
        FPage->SetHorizontalScale(1);
        Mediator().SetImageForm(&FForm);
        // New sections take this loop, and PicDigitizer compares it with the loop of an existing
        // section, so the tests choose WL1 or WL2 relative to it.
        Mediator().SetCurrentLoop(QStringLiteral("WL1"));
    }
    void TearDown() override
    {
        Mediator().SetCurrentLoop(QString());
        Mediator().SetShowWiringSituation(false);
        // The history is one shared instance. It is emptied before the base class takes the
        // project down, so no command stays behind for the next test.
        TCaUndoCommandList::GetInstance().Clear();
        ControllerFixture::TearDown();
    }
    // A component of a new set, current, drawn on the page as AClass with its section's loop.
    TCaComponent* CurrentComponent(TCaShapeGraphicClass AClass, std::initializer_list<TGPointF> APoints,
                                   const QString& ALoop, TCaDigitizerShape** AShape = nullptr)
    {
        TCaComponent* comp = Place(AddSet());
        TCaDigitizerShape* shape = Draw(comp, AClass, APoints);
        // Draw must already have given the shape a section, because the lookup result is used
        // without a check.
        Mediator().GetSectionShape(shape)->SetLoop(ALoop);
        FPrj->GetCaComponentList()->SetCurrentCaComponent(comp);
        // With no current shape left over, whatever GetCurBaseShape returns later was put there by
        // the call under test.
        FPage->SetCurBaseShape(nullptr);
        if (AShape)
            *AShape = shape;
        return comp;
    }
    int Sections(TCaComponent* AComp) const { return AComp->GetSectionShapeList()->Count(); }

    TCaBluePrint* FPage = nullptr;
    TTestImageForm FForm{Mediator()};
};

} // namespace

TEST_F(NewSectionTest, ASubtractedSectionAndItsShapeAreNotAdded)
{
    TCaComponent* comp = CurrentComponent(TCaShapeArea::StaticClass(), {{0, 0}, {10, 0}, {10, 10}}, {});
    // Both values run on the same component: one section from the setup and one from each round
    // give the 3 expected after the loop.
    for (bool add : {false, true}) {
        ASSERT_TRUE(Mediator().NewSection(add));
        auto* shape = dynamic_cast<TCaDigitizerShape*>(Mediator().GetCurBaseShape());
        ASSERT_NE(shape, nullptr);
        TCaSectionShape* section = Mediator().GetSectionShape(shape);
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->GetOwner(), comp->GetSectionShapeList());
        EXPECT_EQ(section->GetIsAdded(), add);
        EXPECT_EQ(shape->GetIsAdded(), add);
        // The section refers to its shape by ID path, so the two must agree in this path as well
        // as in the added flag.
        EXPECT_EQ(section->GetDrawShapeIdPath(), shape->GetIDPath());
    }
    EXPECT_EQ(Sections(comp), 3);
    // Three sections lie on the page, yet the page is listed once in the component.
    EXPECT_EQ(comp->GetBluePrintIDPathList(), QStringList{FPage->GetIDPath()});

    FPrj->GetCaComponentList()->SetCurrentCaComponent(nullptr);
    EXPECT_FALSE(Mediator().NewSection(true)) << "no current component";
    EXPECT_EQ(Sections(comp), 3);
}

TEST_F(NewSectionTest, PicDigitizerResumesOnlyASectionOfTheCurrentLoop)
{
    TCaDigitizerShape* line = nullptr;
    TCaComponent* comp = CurrentComponent(TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}}, QStringLiteral("WL1"), &line);
    // The section has loop WL1, the same as the mediator's, and its line can still take points, so
    // no second section appears.
    ASSERT_TRUE(Mediator().PicDigitizer());
    EXPECT_EQ(Sections(comp), 1) << "resumed";
    EXPECT_EQ(Mediator().GetCurBaseShape(), line);

    comp = CurrentComponent(TCaShapeLine::StaticClass(), {{0, 5}, {10, 5}}, QStringLiteral("WL2"));
    ASSERT_TRUE(Mediator().PicDigitizer());
    EXPECT_EQ(Sections(comp), 2) << "another system number: a new section";
    auto* fresh = dynamic_cast<TCaDigitizerShape*>(Mediator().GetCurBaseShape());
    ASSERT_NE(fresh, nullptr);
    // The new section gets the mediator's loop, not the WL2 of the section drawn before it.
    EXPECT_EQ(Mediator().GetSectionShape(fresh)->GetLoop(), QStringLiteral("WL1"));
    EXPECT_EQ(Mediator().GetCaComponent(fresh), comp);

    // The loop matches this time, so the shape class alone decides: a segment already has its two
    // points and cannot be continued.
    comp = CurrentComponent(TCaShapeSegment::StaticClass(), {{0, 9}, {10, 9}}, QStringLiteral("WL1"));
    ASSERT_TRUE(Mediator().PicDigitizer());
    EXPECT_EQ(Sections(comp), 2) << "a finished segment is not resumed";
}

TEST_F(NewSectionTest, TheLastShapeDrawnTakesPrecedenceWhileItIsOnThePage)
{
    TCaDigitizerShape* first = nullptr;
    TCaComponent* comp = CurrentComponent(TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}}, QStringLiteral("WL1"), &first);
    TCaDigitizerShape* second = Draw(comp, TCaShapeLine::StaticClass(), {{0, 5}, {10, 5}});
    // The component now has two lines that could be continued. Naming the second one as the last
    // drawn settles which is picked up, and the section count stays at 2 because nothing new is
    // made.
    Mediator().SetLastBaseShape(second);
    ASSERT_TRUE(Mediator().PicDigitizer());
    EXPECT_EQ(Mediator().GetCurBaseShape(), second);
    EXPECT_EQ(Sections(comp), 2);
}

TEST_F(NewSectionTest, ANewDigitizerComponentOfTheProjectDrawsANewSectionOfIt)
{
    TCaComponent* comp = CurrentComponent(TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}}, {});
    comp->SetDigitizerType(tdtLines);
    ASSERT_EQ(comp->GetDigitizerType(), tdtLines);
    // Read before the other components are made; the later counts are relative to it.
    const int comps = FPrj->GetCaComponentList()->Count();
    ASSERT_TRUE(Mediator().NewDigitizerComponent(FPrj.get(), FPage, comp));
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), comps) << "no copy made";
    EXPECT_EQ(Sections(comp), 2);
    EXPECT_EQ(Mediator().GetCurCaComponet(), comp);
    EXPECT_EQ(Mediator().GetOpFunc(), opDraw);
    EXPECT_EQ(Mediator().GetCaComponent(Mediator().GetCurBaseShape()), comp);

    TCaComponent* nothing = Place(AddSet());
    // A component with no digitizer type gives no shape to draw. The call must fail before it adds
    // a section, hence the count of 0 below.
    nothing->SetDigitizerType(tdtNone);
    ASSERT_EQ(nothing->GetDigitizerType(), tdtNone);
    EXPECT_FALSE(Mediator().NewDigitizerComponent(FPrj.get(), FPage, nothing)) << "drawn as nothing";
    EXPECT_EQ(Sections(nothing), 0);
    EXPECT_FALSE(Mediator().NewDigitizerComponent(FPrj.get(), FPage, nullptr));

    // This overload builds the component from plain values instead of taking an existing one, so
    // the project grows here, unlike in the first call.
    ASSERT_TRUE(Mediator().NewDigitizerComponent(FPrj.get(), FPage, QStringLiteral("桥架"), 255, {}, QStringLiteral("电气"),
                                                 QStringLiteral("桥架"), QStringLiteral("桥架"), tdtLines));
    // One of the two is the component placed above for the refused case, the other is the one just
    // made from values.
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), comps + 2);
    TCaComponent* made = Mediator().GetCurCaComponet();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Sections(made), 1);
    EXPECT_EQ(Mediator().GetCaComponent(Mediator().GetCurBaseShape()), made);
}

TEST_F(NewSectionTest, ContinueWithAComponentDrawsANewSectionOfIt)
{
    TCaComponent* comp = CurrentComponent(TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}}, {});
    // The call returns nothing, so its success is read from the section count (one drawn, one
    // new), the draw mode and the owner of the current shape.
    Mediator().ContinueWithComponent(comp);
    EXPECT_EQ(Sections(comp), 2);
    EXPECT_EQ(Mediator().GetOpFunc(), opDraw);
    EXPECT_EQ(Mediator().GetCaComponent(Mediator().GetCurBaseShape()), comp);
    EXPECT_EQ(comp->GetBluePrintIDPathList(), QStringList{FPage->GetIDPath()});
}

TEST_F(NewSectionTest, ARulerDeclinedOnAnUnscaledPageLeavesNothingBehind)
{
    TCaImageMediator& m = Mediator();
    // The first ruler has to start normally so that there is an unfinished one to clean up when
    // the next is declined.
    ASSERT_TRUE(m.NewDimension(FPage, 0, FPage->GetLengthUnits(), false, false));
    TCaBaseShape* ruler = m.GetCurBaseShape();
    ASSERT_NE(ruler, nullptr);
    EXPECT_EQ(m.GetOpFunc(), opDraw);
    // With one point the ruler is begun but not measurable, which is the state that must not
    // survive the refusal.
    ruler->GetPointList()->AddPoint(5, 5, nullptr);
    FPage->ClearScaleSetted();
    // Stands in for the user answering no to the question about the unset page scale, which makes
    // the next NewDimension return false.
    m.OnQueryBluePrintScaleSetted = [] { return false; };
    EXPECT_FALSE(m.NewDimension(FPage));
    TCaAssistantShapeList* assistants = FPage->GetAssistantShapeList();
    // The loop accepts an empty list and rulers without points; it rules out just the ruler left
    // with the single point (5, 5).
    for (int i = 0; i < assistants->Count(); ++i) {
        TCaBaseShape* shape = assistants->GetShape(i);
        EXPECT_NE(shape->GetPointList()->Count(), 1) << "no one-point ruler";
    }
    EXPECT_EQ(m.GetOperationState(), opsPrepare);
    EXPECT_EQ(m.GetOpFunc(), opNone);
}

TEST_F(NewSectionTest, AFinishedRulerStartsTheNextWithItsSettings)
{
    TCaImageMediator& m = Mediator();
    ASSERT_TRUE(m.NewDimension(FPage, 0, QStringLiteral("mm"), true, true));
    // Called with the page alone, so units and the all-pages flag have to come from the ruler
    // before it.
    ASSERT_TRUE(m.NewDimension(FPage));
    EXPECT_EQ(FPage->GetAssistantShapeList()->Count(), 2);
    auto* next = dynamic_cast<TCaShapeDimension*>(dynamic_cast<TCaDrawingShape*>(m.GetCurBaseShape())->ShapeGraphic());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetScaleUnits(), QStringLiteral("mm"));
    EXPECT_TRUE(next->GetApplyAllPages());

    // A scale value of 1000 instead of 0 makes this a scale dimension, which is not followed by
    // another.
    ASSERT_TRUE(m.NewDimension(FPage, 1000, QStringLiteral("mm"), false, false));
    const int count = FPage->GetAssistantShapeList()->Count();
    // True here does not mean that a shape was created: the call succeeds and the list keeps its
    // length.
    EXPECT_TRUE(m.NewDimension(FPage)) << "a scale dimension ends there";
    EXPECT_EQ(FPage->GetAssistantShapeList()->Count(), count);
}

TEST_F(NewSectionTest, ANewRegionEmptiesTheUndoHistory)
{
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    auto undo = std::make_unique<TCaAddShapeUndoCommand>();
    undo->SetCanUndo(true);
    // An accepted command gives an index of 0 or more. Without this check the empty history at the
    // end could be empty from the start.
    ASSERT_GE(history.AddCommand(std::move(undo)), 0);
    ASSERT_TRUE(Mediator().NewRegionShape());
    EXPECT_EQ(history.Count(), 0);
    auto* region = dynamic_cast<TCaRegionShape*>(Mediator().GetCurBaseShape());
    ASSERT_NE(region, nullptr);
    EXPECT_TRUE(dynamic_cast<TCaShapeDefineRegion*>(region->ShapeGraphic()));
}

TEST_F(NewSectionTest, TheWiringSituationShapeIsLinkedToItsLine)
{
    TCaDigitizerShape* line = nullptr;
    CurrentComponent(TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}}, {}, &line);
    // Each round adds another shape for the same line, and the line's link then names the newest
    // one. Visibility is taken from the mediator's flag when the shape is made, so the first is
    // hidden and the second shown.
    for (bool visible : {false, true}) {
        Mediator().SetShowWiringSituation(visible);
        ASSERT_TRUE(Mediator().NewExponentShape(line));
        auto* exponent = dynamic_cast<TCaExponentShape*>(Mediator().GetCurBaseShape());
        ASSERT_NE(exponent, nullptr);
        EXPECT_EQ(exponent->GetName(), QStringLiteral("配线状况"));
        EXPECT_EQ(exponent->GetVisible(), visible);
        EXPECT_EQ(exponent->GetMasterShapeIDPath(), line->GetIDPath());
        EXPECT_EQ(line->GetExponentShapeIDPath(), exponent->GetIDPath());
    }
    Mediator().SetShowWiringSituation(false);
    // Applies the flag to shapes that already exist. The second one was created visible, so it is
    // the one that shows the effect.
    Mediator().DoSetWiringSituationVisible();
    TCaShapeList* exponents = FPage->GetExponentShapeList();
    ASSERT_EQ(exponents->Count(), 2);
    for (int i = 0; i < exponents->Count(); ++i)
        EXPECT_FALSE(exponents->GetShape(i)->GetVisible());
}

TEST_F(NewSectionTest, ATrayLineGetsOneWiringSituationShape)
{
    TCaDigitizerShape* tray = nullptr;
    TCaComponent* comp = CurrentComponent(TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}}, {}, &tray);
    comp->SetDigitizerType(tdtLines);
    // The subclass is set on the component set and read back through the component, and that is
    // what marks its line as a tray.
    dynamic_cast<TCaComponentSet*>(comp->GetComponentSet())->SetCompSubClass(QStringLiteral("电缆桥架"));
    ASSERT_EQ(comp->GetCompSubClass(), QStringLiteral("电缆桥架"));
    Mediator().EnsureTrayExponentShape(tray, nullptr);
    // The repeated call finds the shape from the first one and adds none, so callers may run it on
    // the same tray again.
    Mediator().EnsureTrayExponentShape(tray, nullptr);
    EXPECT_EQ(FPage->GetExponentShapeList()->Count(), 1);

    TCaDigitizerShape* wire = nullptr;
    CurrentComponent(TCaShapeLine::StaticClass(), {{0, 5}, {10, 5}}, {}, &wire);
    // The wire is the same kind of line, but its set has no tray subclass, so the count stays at
    // the tray's 1.
    Mediator().EnsureTrayExponentShape(wire, nullptr);
    EXPECT_EQ(FPage->GetExponentShapeList()->Count(), 1) << "not a tray";
}

TEST_F(NewSectionTest, TheRubberAreaBelongsToTheController)
{
    ASSERT_TRUE(Mediator().NewDisposeArea());
    TCaShadowShape* first = Mediator().GetDisposeAreaShape();
    ASSERT_NE(first, nullptr);
    // No shape list owns the area although it is the page's current shape, so its lifetime depends
    // on the controller alone.
    EXPECT_EQ(first->GetOwner(), nullptr);
    EXPECT_TRUE(dynamic_cast<TCaShapeArea*>(first->ShapeGraphic()));
    EXPECT_EQ(Mediator().GetCurBaseShape(), first);
    // The second frees the first, which the page must no longer hold.
    ASSERT_TRUE(Mediator().NewDisposeArea());
    // Compared with a fresh lookup, since the pointer taken earlier no longer refers to a live
    // shape.
    EXPECT_EQ(Mediator().GetCurBaseShape(), Mediator().GetDisposeAreaShape());
    // The page does not own the area, so the reference is dropped before the fixture is taken
    // down.
    Mediator().SetCurBaseShape(nullptr);
}

TEST_F(NewSectionTest, ANewSetFromValuesStartsTheNewComponentMode)
{
    ASSERT_TRUE(Mediator().NewDigitizerComponentSet(FPrj.get(), FPage, QStringLiteral("开关"), 255, {},
                                                    QStringLiteral("电气"), QStringLiteral("设备"),
                                                    QStringLiteral("开关"), tdtPoint));
    // This call ends with a current set and the new-component mode, whereas the component calls
    // above end with a current component and opDraw.
    ASSERT_NE(Mediator().GetCurCaComponetSet(), nullptr);
    EXPECT_EQ(Mediator().GetCurCaComponetSet()->GetName(), QStringLiteral("开关"));
    EXPECT_EQ(Mediator().GetOpFunc(), opNewComponent);
}
