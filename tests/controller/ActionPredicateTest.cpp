// The questions the drawing view asks the controller before it offers an action, on a real
// project with drawn components.
#include "ControllerTestSupport.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/shapes/unCaLabel.h"
#include "BusiModel/shapes/unCaNote.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "BusiModel/shapes/unCaShapeDimension.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "BusiModel/shapes/unCaShapeSegment.h"

using namespace controllertest;

namespace {

// Builds small drawings on a real project and asks the mediator whether an action may be offered,
// checking the answer as the operation, select mode, lock, selection and picked index change. Each
// test starts from one page and one component set made in SetUp; Line and Draw place new
// components there, and AddNote puts notes on the page. The shape or list is passed as an
// argument, while the rest is state held by the one mediator that a test uses throughout. A value
// set there stays until it is set again, so the order of the setter calls decides what a later
// expectation sees.
class ActionPredicateTest : public ControllerFixture {
protected:
    // The base fixture comes first, because the page and the set are added to what it has set up.
    void SetUp() override
    {
        ControllerFixture::SetUp();
        FPage = AddPage();
        FSet = AddSet();
    }
    // Places a new component for each call, so two calls give two components with one line each.
    // Without ASet the component goes into FSet.
    TCaDigitizerShape* Line(std::initializer_list<TGPointF> APoints, TCaComponentSet* ASet = nullptr)
    {
        return Draw(Place(ASet ? ASet : FSet), TCaShapeLine::StaticClass(), APoints);
    }
    // Line and Draw return the shape, so a test that changes its component's name, parameters or
    // line hint gets the component here.
    TCaComponent* CompOf(TCaBaseShape* AShape) { return Mediator().GetCaComponent(AShape); }
    // A note of the page, selected or not.
    TCaNote* AddNote(bool ASelected, bool ALabel = false)
    {
        // ALabel picks the derived class, but the pointer stays typed as TCaNote; a caller that
        // needs label methods has to cast it back.
        std::unique_ptr<TCaNote> note = ALabel ? std::make_unique<TCaLabel>() : std::make_unique<TCaNote>();
        note->SetOwner(FPage->GetNoteList());
        // Taken before the move, which leaves the unique_ptr empty. The note list owns the note
        // from then on, and the caller must not delete it.
        TCaNote* raw = note.get();
        (void)FPage->GetNoteList()->IOwningList::Add(std::move(note));
        raw->SetSelected(ASelected);
        return raw;
    }

    // Plain pointers that the fixture does not delete. GoogleTest builds a new fixture for each
    // test, and SetUp fills them again.
    TCaBluePrint* FPage = nullptr;
    TCaComponentSet* FSet = nullptr;
};

// The four drawn shapes have the same C++ type here and differ in the graphic class given to Draw,
// so the answers have to come from the graphic.
TEST_F(ActionPredicateTest, ShapeKindsFollowClassAndGraphic)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* line = Line({{0, 0}, {10, 0}});
    TCaDigitizerShape* point = Draw(Place(FSet), TCaShapePoint::StaticClass(), {{5, 5}});
    TCaDigitizerShape* note = Draw(Place(FSet), TCaShapeNote::StaticClass(), {{1, 1}, {2, 2}});
    TCaDigitizerShape* segment = Draw(Place(FSet), TCaShapeSegment::StaticClass(), {{1, 1}, {2, 2}});
    TCaBaseShape* ruler = FPage->NewAssistantShape(TCaShapeDimension::StaticClass());
    // A null object gets the answer false and is not an error. The cast gives the list the element
    // type TObject*, which a bare nullptr would not.
    for (TObject* none : {static_cast<TObject*>(nullptr)}) {
        EXPECT_FALSE(m.IsDigitizerShape(none));
        EXPECT_FALSE(m.IsShapeArea(none));
        EXPECT_FALSE(m.IsShapeDimensionRuler(none));
    }
    EXPECT_TRUE(m.IsShapeLine(line));
    EXPECT_FALSE(m.IsShapePoint(line));
    EXPECT_TRUE(m.IsShapePoint(point));
    EXPECT_TRUE(m.IsShapeNote(note));
    EXPECT_TRUE(m.IsNoteShape(note));
    EXPECT_TRUE(m.IsShapeSegment(segment));
    // A segment does not count as a line, so code that accepts both has to ask both questions.
    EXPECT_FALSE(m.IsShapeLine(segment));
    EXPECT_TRUE(m.IsAssistantShape(ruler));
    EXPECT_TRUE(m.IsShapeDimension(ruler));
    EXPECT_TRUE(m.IsShapeDimensionRuler(ruler)) << "no quota length: a ruler";
    EXPECT_FALSE(m.IsDigitizerShape(ruler));
}

TEST_F(ActionPredicateTest, ModeQuestionsAndTheOnesThatStayOff)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* line = Line({{0, 0}, {10, 0}});
    EXPECT_FALSE(m.AllowStopDrawing(nullptr));
    m.SetOpFunc(opDraw);
    EXPECT_TRUE(m.AllowStopDrawing(nullptr));
    EXPECT_FALSE(m.AllowPasteShape(nullptr)) << "drawing";
    m.SetOpFunc(opNone);
    EXPECT_TRUE(m.AllowPasteShape(nullptr));
    // The operation is opNone at this point, so the refusal comes from the master shape alone. It
    // is cleared again below so that it cannot affect the later questions.
    m.SetMasterShape(line);
    EXPECT_FALSE(m.AllowPasteShape(nullptr)) << "a shadow master is set";
    m.SetMasterShape(nullptr);

    // These five operations can be ended through the general question. The flip copy after the
    // loop cannot; it has its own question, AllowStopFlipCopy.
    for (TOpFunc op : {opCropIcon, opCopy, opPrePaste, opPreMove, opMoveShape}) {
        m.SetOpFunc(op);
        EXPECT_TRUE(m.AllowStopFuncState()) << int(op);
    }
    m.SetOpFunc(opFlipCopy);
    EXPECT_FALSE(m.AllowStopFuncState());
    EXPECT_TRUE(m.AllowStopFlipCopy());
    m.SetOpFunc(opNone);

    TBitmap32 buffer(200, 200);
    FPage->DrawToBuffer(TRect{0, 0, 200, 200}, buffer, 0, 0, 0, 0, 1.0, 1, 1, false);
    // The point (5, 0) lies on the line from (0, 0) to (10, 0), so multiple selection is refused
    // there, while (500, 500) is far from it and allowed.
    EXPECT_FALSE(m.AllowMutiSelect(5, 0, 1, 0)) << "a line lies under the point";
    EXPECT_TRUE(m.AllowMutiSelect(500, 500, 1, 0));
    EXPECT_TRUE(m.AllowSelComponents());
    m.SetOpFunc(opRegionShape);
    EXPECT_FALSE(m.AllowSelComponents());
    m.SetOpFunc(opNone);
    EXPECT_FALSE(m.AllowShowMove()) << "nothing selected";
    line->SetSelected(true);
    EXPECT_TRUE(m.AllowShowMove());

    QString spec;
    // These four stay off although the line is selected and no operation runs. Segment editing can
    // be allowed, as the next test shows, but it needs a picked side first.
    EXPECT_FALSE(m.AllowContinueWith(line));
    EXPECT_FALSE(m.AllowIsAllLineShape(spec));
    EXPECT_FALSE(m.AllowShowLegend(line));
    EXPECT_FALSE(m.AllowSegmentEdit(line));
}

// AllowSegmentEdit gets just the shape as an argument and takes the select mode, the picked index
// and the operation from the mediator. The table varies these four inputs and names each case for
// the failure message.
TEST_F(ActionPredicateTest, SegmentEditNeedsAPickedSideOfAnUnlockedDigitisedShape)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* line = Line({{0, 0}, {10, 0}, {10, 10}});
    // The area has the same three points as the line, so index 3 tells them apart: for the area it
    // is the side from the last point back to the first, for the line it is past the end.
    TCaDigitizerShape* area = Draw(Place(FSet), TCaShapeArea::StaticClass(), {{0, 0}, {10, 0}, {10, 10}});
    TCaDigitizerShape* point = Draw(Place(FSet), TCaShapePoint::StaticClass(), {{5, 5}});
    TCaDigitizerShape* locked = Line({{0, 0}, {10, 0}});
    locked->SetLocked(true);
    TCaBaseShape* ruler = FPage->NewAssistantShape(TCaShapeDimension::StaticClass());
    const struct {
        const char* Case;
        // Typed as TObject so that the ruler and the null pointer fit in the same table as the
        // drawn shapes.
        TObject* Shape;
        TSelectMode Mode;
        // Counted from 1 by the point that ends the side: side 2 joins the points at index 1 and
        // 2. A run of three points therefore has the sides 1 and 2, and 0 names none.
        int Side;
        TOpFunc Op;
        bool Allowed;
    } cases[] = {
        {"the second side of a run", line, smLineShape, 2, opNone, true},
        {"the closing side of an area", area, smLineShape, 3, opNone, true},
        {"a point picked, not a side", line, smPoint, 1, opNone, false},
        {"a side of the selected run", line, smShape, 1, opNone, true},
        {"the run picked off its sides", line, smShape, -1, opNone, false},
        {"a label picked", line, smLabel, 1, opNone, false},
        {"before the first point", line, smLineShape, 0, opNone, false},
        {"beyond the last point", line, smLineShape, 3, opNone, false},
        {"a point component", point, smLineShape, 1, opNone, false},
        {"a locked run", locked, smLineShape, 1, opNone, false},
        {"while drawing", line, smLineShape, 1, opDraw, false},
        {"a ruler", ruler, smLineShape, 1, opNone, false},
        {"no shape", nullptr, smLineShape, 1, opNone, false},
    };
    for (const auto& c : cases) {
        // All three values are set for every row, so no row inherits the state of the one before.
        m.SetSelectMode(c.Mode);
        m.SetLastPointIndex(c.Side);
        m.SetOpFunc(c.Op);
        EXPECT_EQ(m.AllowSegmentEdit(c.Shape), c.Allowed) << c.Case;
    }
    m.SetOpFunc(opNone);
    m.SetLastPointIndex(-1);
}

// The centre comes back through the two reference arguments. For a line or a null shape they keep
// what the caller put in, so a caller has to give them a sensible value first.
TEST_F(ActionPredicateTest, ANoteCentresOnTheMiddleOfItsBoxOtherShapesLeaveTheValues)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* note = Draw(Place(FSet), TCaShapeNote::StaticClass(), {});
    auto* graphic = dynamic_cast<TCaShapeNote*>(note->ShapeGraphic());
    ASSERT_NE(graphic, nullptr);
    // The box runs from 100 to 300 across and from 40 to 140 down, so its middle is (100 + 300) /
    // 2 = 200 and (40 + 140) / 2 = 90.
    graphic->SetLocation(TFloatRect{100, 40, 300, 140});
    double x = -1, y = -1;
    m.GetNoteCenter(note, x, y);
    EXPECT_DOUBLE_EQ(x, 200);
    EXPECT_DOUBLE_EQ(y, 90);
    TCaDigitizerShape* line = Line({{0, 0}, {10, 0}});
    // Without this reset the variables would still hold 200 and 90 from the note, and -1 could not
    // show that they were left alone.
    x = y = -1;
    m.GetNoteCenter(line, x, y);
    m.GetNoteCenter(nullptr, x, y);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

// A null pointer and an empty list are different answers here: the first is refused, the second
// accepted even during opDraw. A list with a line is refused while drawing and also in label mode.
TEST_F(ActionPredicateTest, ShowLabelTakesAnEmptyListEvenWhileDrawingButNoList)
{
    TCaImageMediator& m = Mediator();
    const std::vector<TObject*> empty;
    EXPECT_FALSE(m.AllowShowLabel(nullptr));
    m.SetOpFunc(opDraw);
    EXPECT_TRUE(m.AllowShowLabel(&empty));
    const std::vector<TObject*> lines{Line({{0, 0}, {10, 0}})};
    EXPECT_FALSE(m.AllowShowLabel(&lines)) << "drawing";
    m.SetOpFunc(opNone);
    EXPECT_TRUE(m.AllowShowLabel(&lines));
    m.SetSelectMode(smLabel);
    EXPECT_FALSE(m.AllowShowLabel(&lines));
}

TEST_F(ActionPredicateTest, TheFirstLineWithAComponentDecidesTheLabelCheck)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* line = Line({{0, 0}, {10, 0}});
    CompOf(line)->SetShowLineHint(false);
    TCaDigitizerShape* other = Line({{0, 10}, {10, 10}});
    CompOf(other)->SetShowLineHint(true);
    // Both lists hold the same two lines, so the order alone explains the different answers: the
    // hidden hint first gives false, the shown one first gives true.
    const std::vector<TObject*> hidden{line, other};
    EXPECT_FALSE(m.AllowCheckedLabel(&hidden));
    const std::vector<TObject*> shown{other, line};
    EXPECT_TRUE(m.AllowCheckedLabel(&shown));
    EXPECT_FALSE(m.AllowCheckedLabel(nullptr));
    const std::vector<TObject*> none;
    // With no line to ask, an empty list counts as checked, unlike the null pointer above.
    EXPECT_TRUE(m.AllowCheckedLabel(&none));
}

TEST_F(ActionPredicateTest, DeletePointAsksTheLastSelectedShape)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* first = Line({{0, 0}, {10, 0}, {20, 0}});
    TCaDigitizerShape* second = Line({{0, 10}, {10, 10}});
    first->SetSelected(true);
    second->SetSelected(true);
    // Only the first shape has a selected point. The second was drawn and selected last, so it is
    // the one asked and hides this point until it is deselected.
    first->GetPointList()->GetPoint(1)->SetSelected(true);
    EXPECT_FALSE(m.AllowDeletePoint()) << "the second shape has no selected point";
    second->SetSelected(false);
    EXPECT_TRUE(m.AllowDeletePoint());
    first->SetLocked(true);
    EXPECT_FALSE(m.AllowDeletePoint()) << "a locked shape keeps its points";
}

// Shapes and notes are not added together. One of each still gives false, and the answer changes
// once the notes alone reach two.
TEST_F(ActionPredicateTest, OneShapeAndOneNoteAreNoMultipleSelection)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* line = Line({{0, 0}, {10, 0}});
    line->SetSelected(true);
    AddNote(true);
    EXPECT_FALSE(m.IsMutiSelected());
    AddNote(true);
    EXPECT_TRUE(m.IsMutiSelected()) << "two notes";
}

// A null shape turns the question to the page, where a line has to exist. The same line that makes
// that answer true gives false when it is passed itself.
TEST_F(ActionPredicateTest, ShearIsOffWheneverAShapeIsGiven)
{
    TCaImageMediator& m = Mediator();
    EXPECT_FALSE(m.AllowShearShape(nullptr)) << "no line on the page";
    TCaDigitizerShape* line = Line({{0, 0}, {10, 0}});
    EXPECT_TRUE(m.AllowShearShape(nullptr));
    EXPECT_FALSE(m.AllowShearShape(line));
    m.SetOpFunc(opShadowShape);
    EXPECT_FALSE(m.AllowShearShape(nullptr));
}

TEST_F(ActionPredicateTest, AddPointNeedsShapeModeAnUnlockedLineAndAPickedPoint)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* line = Line({{0, 0}, {10, 0}});
    m.SetLastPointIndex(1);
    struct TCase {
        TSelectMode Mode;
        bool Locked;
        int Picked;
        bool Expected;
    };
    // The second row meets all three conditions, and each other row breaks exactly one: the mode,
    // the lock or the picked index, where -1 means that nothing is picked.
    const TCase cases[] = {
        {smPoint, false, 1, false}, {smShape, false, 1, true}, {smShape, true, 1, false}, {smShape, false, -1, false},
        {smLineShape, false, 1, false},
    };
    for (const TCase& c : cases) {
        m.SetSelectMode(c.Mode);
        // One line serves all rows, so its lock has to be set each time or the locked row would
        // spoil the ones after it.
        line->SetLocked(c.Locked);
        m.SetLastPointIndex(c.Picked);
        EXPECT_EQ(m.AllowAddPoint(line), c.Expected) << int(c.Mode) << c.Locked << c.Picked;
    }
    m.SetLastPointIndex(-1);
}

TEST_F(ActionPredicateTest, ALockedNoteMovesALockedLineDoesNot)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* line = Line({{0, 0}, {10, 0}});
    TCaNote* note = AddNote(false);
    note->SetLocked(true);
    line->SetLocked(true);
    EXPECT_TRUE(m.AllowMoveShape(note));
    EXPECT_FALSE(m.AllowMoveShape(line));
    // Unlocking the line and asking again shows that the lock alone caused the refusal, while the
    // note was allowed to move in spite of its lock.
    line->SetLocked(false);
    EXPECT_TRUE(m.AllowMoveShape(line));
}

// The list is refused when it is empty, mixes specs, or holds a virtual pipe or a note. The specs
// of a and b, Elec and eLEC, count as one.
TEST_F(ActionPredicateTest, ComponentPropertiesNeedOneSpecAndNoVirtualOrCrossingPipe)
{
    TCaImageMediator& m = Mediator();
    TCaComponentSet* upper = AddSet(QStringLiteral("电缆"));
    upper->SetCompSpec(QStringLiteral("Elec"));
    TCaComponentSet* lower = AddSet(QStringLiteral("电线"));
    lower->SetCompSpec(QStringLiteral("eLEC"));
    TCaComponentSet* water = AddSet(QStringLiteral("给水"));
    water->SetCompSpec(QStringLiteral("水"));
    TCaDigitizerShape* a = Line({{0, 0}, {10, 0}}, upper);
    TCaDigitizerShape* b = Line({{0, 10}, {10, 10}}, lower);
    TCaDigitizerShape* c = Line({{0, 20}, {10, 20}}, water);
    TCaDigitizerShape* virtualPipe = Line({{0, 30}, {10, 30}}, lower);
    // This pipe shares its set with b, so its spec would match; the component's name alone makes
    // the list with it fail.
    CompOf(virtualPipe)->SetName(QStringLiteral("虚拟管道"));
    EXPECT_FALSE(m.AllowShowCompsProperty({}));
    EXPECT_TRUE(m.AllowShowCompsProperty({a, b})) << "specs differ only in letter case";
    EXPECT_FALSE(m.AllowShowCompsProperty({a, c}));
    EXPECT_FALSE(m.AllowShowCompsProperty({a, virtualPipe}));
    EXPECT_FALSE(m.AllowShowCompsProperty({a, AddNote(false)}));
}

// These questions take no argument and work on the note given to SetCurrentNote, so with none set
// the first answer is false. Some also look at the select mode or the number of selected notes.
TEST_F(ActionPredicateTest, NoteQuestionsReadTheCurrentNote)
{
    TCaImageMediator& m = Mediator();
    EXPECT_FALSE(m.AllowMoveNote());
    TCaNote* note = AddNote(true);
    m.SetCurrentNote(note);
    EXPECT_TRUE(m.AllowMoveNote());
    EXPECT_TRUE(m.AllowEditNote());
    EXPECT_FALSE(m.AllowShowLabelProperty());
    EXPECT_FALSE(m.AllowShowNoteProperty()) << "not in label mode";
    m.SetSelectMode(smLabel);
    EXPECT_TRUE(m.AllowShowNoteProperty());
    AddNote(true);
    EXPECT_FALSE(m.AllowDeleteNote()) << "two notes selected";
    // The cast holds because AddNote builds a TCaLabel when its second argument is true.
    auto* label = static_cast<TCaLabel*>(AddNote(false, true));
    label->SetOwnerShape(Line({{0, 0}, {10, 0}}));
    // With a label as the current note the pair of edit questions swaps: the label may be edited
    // as a label, but no longer as a note.
    m.SetCurrentNote(label);
    EXPECT_TRUE(m.AllowEditLabel());
    EXPECT_FALSE(m.AllowEditNote());
    label->SetVisible(false);
    EXPECT_FALSE(m.AllowHideLabel());
}

TEST_F(ActionPredicateTest, RemoveSummaryQtyFollowsTheLastSelectedComponent)
{
    TCaImageMediator& m = Mediator();
    EXPECT_FALSE(m.IsRemoveSummaryQtyChecked());
    TCaDigitizerShape* line = Line({{0, 0}, {10, 0}});
    line->SetSelected(true);
    TCaCompParamList* params = CompOf(line)->GetParamList();
    // The answer is the reverse of having this parameter. Whether a new component brings it along
    // is read here first, so the test holds in both cases.
    const bool had = params->IndexOfCode(QStringLiteral("工程量")) >= 0;
    EXPECT_EQ(m.IsRemoveSummaryQtyChecked(), !had);
    // Added only when missing, so from here on the parameter exists in either case and the last
    // answer has to be false.
    if (!had)
        params->AddParam(QStringLiteral("工程量"), QStringLiteral("工程量"), QStringLiteral("1"), false,
                         QStringLiteral("计算结果"), ptNumber, pitCommon, etEditBox);
    EXPECT_FALSE(m.IsRemoveSummaryQtyChecked());
}

} // namespace
