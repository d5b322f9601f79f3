/*
 * Draws shapes on a page and checks which of them the page then picks, snaps to, selects, shows or
 * removes. The usual path is to add shapes, link them to a small component where one is needed,
 * redraw into a bitmap and then ask at a position. The redraw must come again after a change to
 * the shapes, because picks and snaps work on what it found in view. The point search and the
 * drawing in bands are each compared with a plain, slower way of getting the same result.
 */
#include "BluePrintTestSupport.h"
#include "ComponentStandIn.h"
#include "BusiModel/shapes/unCaShapeDimension.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "BusiModel/shapes/unCaSnapDrawing.h"
#include <QDir>
#include <QTemporaryDir>
#include <limits>
#include <random>

namespace {

// A drawn component: parasitic or not, with a name; its section shapes in a list of its own.
class TPageComponent : public TTestItemList, public TComponentStandIn {
    // Q_GADGET classes declared in a source file need their moc output compiled with it, which is
    // why the .moc file is included at the very end.
    Q_GADGET
    CA_CLASS(TPageComponent, TTestItemList)
public:
    using TTestItemList::GetID;
    using TTestItemList::GetName;
    // The getters return plain fields, so a test can change what the page sees of a component
    // without building a real one.
    bool GetIsParasitic() const override { return Parasitic; }
    QString GetDigitizerName() const override { return Name; }
    QString GetLabelText() override { return QStringLiteral("WL1"); }
    bool GetVisible() const override { return Visible; }
    void SetVisible(bool Value) override { Visible = Value; }
    bool Parasitic = false;
    bool Visible = true;
    QString Name;
};

// The link between a drawn shape and its component. It keeps the shape's ID path, while the shape
// keeps the section's, so the page can go from either one to the other.
class TPageSection : public TCaBaseItem, public ICaSectionShape, public IMessage {
    Q_GADGET
    CA_CLASS(TPageSection, TCaBaseItem)
public:
    // Climbs two levels: the section's owner is the list, and the owner of that list is the
    // component. Gives null when the section has no owner that is an IBaseItem.
    TObject* GetOwnerComponent() override
    {
        auto* list = Supports<IBaseItem>(GetOwner());
        return list ? list->GetOwner() : nullptr;
    }
    QString GetDrawShapeIdPath() const override { return DrawPath; }
    void SetDrawShapeIdPath(const QString& Value) override { DrawPath = Value; }
    void Notify(TObject*, TMsgType) override { }
    QString DrawPath;
};

// Shift states as the view passes them.
constexpr TShiftState Left = ssLeft;
// TShiftState is a set of bits, so keys and buttons are joined with |. The tests tell "Ctrl and
// left" from "Ctrl alone", and those give different results.
constexpr TShiftState CtrlLeft = ssCtrl | ssLeft;
constexpr TShiftState AltLeft = ssAlt | ssLeft;
constexpr TShiftState Right = ssRight;

class BluePrintPickTest : public BluePrintTest {
protected:
    // The shape becomes a shape of a new component.
    TPageComponent* Link(TCaDigitizerShape* AShape, bool AParasitic = false, const QString& AName = QString())
    {
        // The project takes over the new component; the raw pointer stays usable for as long as
        // the project keeps it.
        auto* comp = FProject.AddNew(std::make_unique<TPageComponent>());
        comp->Parasitic = AParasitic;
        comp->Name = AName;
        // The list between component and section is needed: GetOwnerComponent goes up through it,
        // and a section put directly under the component would report the component's owner
        // instead.
        auto* sections = comp->AddNew(std::make_unique<TTestItemList>());
        auto* section = sections->AddNew(std::make_unique<TPageSection>());
        // Both directions are set, the shape's path in the section and the section's path in the
        // shape. The section already hangs under its list and component when its path is read.
        section->DrawPath = AShape->GetIDPath();
        AShape->SetSectionShapeIdPath(section->GetIDPath());
        return comp;
    }
    // Draws the page once at magnification 1 (the picks keep to what the last redraw found).
    TBitmap32 Redraw(int AWidth = 200, int AHeight = 200, TColor32 ABack = 0xFFFFFFFF)
    {
        // Buffer and view have the same size, with no offset and magnification 1, so page
        // coordinates are pixel positions: a run along y = 50 is found at row 50.
        TBitmap32 buffer(AWidth, AHeight);
        buffer.Clear(ABack);
        FPage->DrawToBuffer(TRect{0, 0, AWidth, AHeight}, buffer, 0, 0, 0, 0, 1.0, 1, 1, false);
        return buffer;
    }
    // Saves a picture for looking at when CA_KEEP_PICTURES names a folder. Otherwise it goes to a
    // temporary folder that is deleted on return, so just the saving is tested. A failed ASSERT
    // here ends this function, not the test that called it.
    static void Keep(const TBitmap32& AImage, const QString& AName)
    {
        const QByteArray keep = qgetenv("CA_KEEP_PICTURES");
        QTemporaryDir dir;
        const QString folder = keep.isEmpty() ? dir.path() : QString::fromLocal8Bit(keep);
        QDir().mkpath(folder);
        ASSERT_TRUE(AImage.Image().save(QDir(folder).filePath(AName)));
    }
};

TEST_F(BluePrintPickTest, NewShapesGoToTheirListsAndBecomeCurrent)
{
    // Making a digitised or a region shape makes it current. Making an exponent shape does not:
    // the region made before it is still current afterwards.
    TCaBaseShape* line = FPage->NewDigitizerShape(TCaShapeLine::StaticClass());
    EXPECT_EQ(FPage->GetCurBaseShape(), line);
    EXPECT_EQ(FPage->GetLastOperationShape(), nullptr);   // set directly
    EXPECT_EQ(static_cast<TCaDrawingShape*>(line)->GetGraphicClassType(), TCaShapeLine::StaticClass());
    TCaBaseShape* assistant = FPage->NewAssistantShape(TCaShapeLine::StaticClass());
    TCaBaseShape* region = FPage->NewRegionShape(TCaShapeDefineRegion::StaticClass());
    EXPECT_EQ(FPage->GetCurBaseShape(), region);
    TCaBaseShape* exponent = FPage->NewExponentShape(TCaShapeLine::StaticClass());
    EXPECT_EQ(FPage->GetCurBaseShape(), region);
    EXPECT_EQ(FPage->GetDigitizerShapeList()->IndexOf(line), 0);
    EXPECT_EQ(FPage->GetAssistantShapeList()->IndexOf(assistant), 0);
    EXPECT_EQ(FPage->GetRegionShapeList()->IndexOf(region), 0);
    EXPECT_EQ(FPage->GetExponentShapeList()->IndexOf(exponent), 0);

    // Through the property the previous shape is kept as the last operation shape.
    FPage->SetCurBaseShape(line);
    // The region was current until now, so it moves to the last operation shape. Removing it below
    // has to clear that place too, or the page would keep a pointer to a shape it no longer holds.
    EXPECT_EQ(FPage->GetLastOperationShape(), region);
    EXPECT_EQ(FPage->GetCurShape(), line);

    FPage->RemoveShape(region);
    FPage->RemoveShape(exponent);
    FPage->RemoveShape(assistant);
    EXPECT_EQ(FPage->GetRegionShapeList()->Count(), 0);
    EXPECT_EQ(FPage->GetExponentShapeList()->Count(), 0);
    EXPECT_EQ(FPage->GetAssistantShapeList()->Count(), 0);
    EXPECT_EQ(FPage->GetLastOperationShape(), nullptr);   // the page forgets a shape that goes

    // A line ended with one point is removed; the current shape becomes none.
    line->GetPointList()->AddPoint(1, 1, nullptr);
    // A snap mark left from drawing: ending the shape has to switch it off as well.
    FPage->SetSnapPoint(1, 1, QStringLiteral("TCaSnapDrawingRect"));
    FPage->EndDraw(line);
    EXPECT_FALSE(FPage->GetIsDrawSnapPoint());
    EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 0);
    EXPECT_EQ(FPage->GetCurBaseShape(), nullptr);
    // Ending without a shape is accepted.
    FPage->EndDraw(nullptr);

    TCaNote* note = AddNote({0, 0, 10, 10});
    // The page holds the current note apart from the note list, so removing the note must clear
    // both.
    FPage->SetCurNote(note);
    FPage->RemoveNote(note);
    EXPECT_EQ(FPage->GetCurNote(), nullptr);
    EXPECT_EQ(FPage->GetNoteList()->Count(), 0);
}

TEST_F(BluePrintPickTest, SelectionListsKeepTheirOrders)
{
    // Drawn first but expected last: parasitic shapes come after the others in the selection,
    // whatever their place in the digitiser list.
    TCaDigitizerShape* parasitic = AddLine({{0, 0}, {10, 0}});
    Link(parasitic, true);
    TCaDigitizerShape* a = AddLine({{0, 10}, {10, 10}});
    TCaDigitizerShape* b = AddLine({{0, 20}, {10, 20}});
    TCaDigitizerShape* c = AddLine({{0, 30}, {10, 30}});
    TCaDigitizerShape* hidden = AddLine({{0, 40}, {10, 40}});
    Link(hidden);
    for (TCaDigitizerShape* s : {parasitic, a, b, c, hidden})
        s->SetSelected(true);
    // Hidden after it was selected, so it is missing from the lists below because it cannot be
    // seen, not because it was never selected.
    hidden->SetVisible(false);
    TCaRegionShape* region = AddRegion({{0, 0}, {5, 0}, {5, 5}});
    region->SetSelected(true);
    TCaNote* note = AddNote({50, 50, 60, 60});
    note->SetSelected(true);

    EXPECT_EQ(FPage->CurSelectedShapeList(), (TCaShapeRefList{a, b, c, parasitic}));
    // The two lists run in opposite directions. The plain selection follows the drawing order a,
    // b, c; this one has the latest shape first. Parasitic shapes follow in both, and here regions
    // and notes come after them.
    EXPECT_EQ(FPage->CurAllSelectedShapeList(), (TCaShapeRefList{c, b, a, parasitic, region, note}));
    EXPECT_EQ(FPage->CurSelectedRegionShapeList(), (TCaShapeRefList{region}));
    EXPECT_EQ(FPage->CurSelectedNoteList(), (TCaShapeRefList{note}));
    // Refilled on each call.
    const TCaShapeRefList& kept = FPage->CurSelectedShapeList();
    // The returned reference points at the page's own list, so a later call changes what the
    // caller holds. Code that needs the earlier selection must copy it.
    b->SetSelected(false);
    FPage->CurSelectedShapeList();
    EXPECT_EQ(kept, (TCaShapeRefList{a, c, parasitic}));

    // A label goes with its selected shape.
    auto* label = AddNote<TCaLabel>({0, 0, 5, 5});
    // While its shape is selected the label is left out of the note list, though it is selected
    // itself. Once the shape is deselected, the label is listed on its own.
    label->SetOwnerShape(a);
    label->SetSelected(true);
    EXPECT_EQ(FPage->CurSelectedNoteList(), (TCaShapeRefList{note}));
    a->SetSelected(false);
    EXPECT_EQ(FPage->CurSelectedNoteList(), (TCaShapeRefList{note, label}));

    FPage->SetShapeSelectedType(sstComponentSet);
    FPage->SetCurBaseShape(c);
    // Clears more than the selected marks: the kind of selection goes back to sstUnKnown, and the
    // current shape loses its kindred mark.
    FPage->ClearSelectState();
    EXPECT_TRUE(FPage->CurAllSelectedShapeList().empty());
    EXPECT_EQ(FPage->GetShapeSelectedType(), sstUnKnown);
    EXPECT_FALSE(c->GetSelectKindred());
}

TEST_F(BluePrintPickTest, SelectionInTheBufferLeavesOutShapesOutOfView)
{
    TCaDigitizerShape* inView = AddLine({{10, 10}, {50, 10}});
    TCaDigitizerShape* outOfView = AddLine({{500, 500}, {600, 500}});
    TCaNote* note = AddNote({100, 100, 120, 120});
    // This redraw decides what is in view. The view is 200 by 200, so the line at (500, 500) lies
    // outside it and is left out of the buffer's selection, although it is selected.
    Redraw(200, 200);
    for (TCaBaseShape* s : std::initializer_list<TCaBaseShape*>{inView, outOfView, note})
        s->SetSelected(true);
    TCaShapeRefList inBuffer{note};   // emptied first
    EXPECT_TRUE(FPage->GetSelectShapeListInBufferRect(inBuffer));
    EXPECT_EQ(inBuffer, (TCaShapeRefList{inView, note}));
    // The full selection takes no account of the view. The shape out of view comes first because
    // it was drawn later.
    EXPECT_EQ(FPage->CurAllSelectedShapeList(), (TCaShapeRefList{outOfView, inView, note}));
}

// A single line is enough, as it has an extent to mirror. A lone point device or a lone note is
// not, but two such things together are, since they can change places: two notes, or a point and a
// note.
TEST_F(BluePrintPickTest, FlipNeedsAShapeThatCanBeMirrored)
{
    struct TCase {
        const char* Name;
        int Points, Lines, Notes;
        bool Want;
    };
    const TCase cases[] = {
        {"nothing", 0, 0, 0, false}, {"one point component", 1, 0, 0, false}, {"one line", 0, 1, 0, true},
        {"one note", 0, 0, 1, false}, {"two notes", 0, 0, 2, true},           {"point and note", 1, 0, 1, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new page for each case, so that shapes selected in an earlier case do not count in
        // this one.
        TCaBluePrint* page = NewPage();
        for (int i = 0; i < c.Points; ++i)
            AddShape(TCaShapePoint::StaticClass(), {{10, 10}}, page)->SetSelected(true);
        for (int i = 0; i < c.Lines; ++i)
            AddLine({{0, 0}, {10, 0}}, page)->SetSelected(true);
        for (int i = 0; i < c.Notes; ++i)
            AddNote({0, 0, 10, 10}, page)->SetSelected(true);
        EXPECT_EQ(page->HasFlipShape(), c.Want);
    }
}

TEST_F(BluePrintPickTest, PickShapeFollowsTheShiftRules)
{
    // A run along y = 50, a region around (150, 150), a note at (20..60, 100..120), and an
    // assistant line along x = 180.
    TCaDigitizerShape* run = AddLine({{10, 50}, {190, 50}});
    TCaRegionShape* region = AddRegion({{120, 120}, {180, 120}, {180, 180}, {120, 180}});
    TCaNote* note = AddNote({20, 100, 60, 120});
    // It stands at x = 185 from y = 60 to 110, which is 5 to the right of the region and 10 below
    // the run, so that at (185, 80) no other shape is in the way.
    TCaBaseShape* assistant = FPage->NewAssistantShape(TCaShapeLine::StaticClass());
    assistant->GetPointList()->AddPoint(185, 60, nullptr);
    assistant->GetPointList()->AddPoint(185, 110, nullptr);
    // Making shapes changes the current shape; the cases have to start without one.
    FPage->SetCurBaseShape(nullptr);
    Redraw();

    struct TCase {
        const char* Name;
        float X, Y;
        TShiftState Shift;
        TCaBaseShape* Want;
        TCaBaseShape* CurrentAfter;
    };
    // The cases share the page and their order matters. The assistant picked in the fourth is what
    // the right button keeps in the fifth and the left button clears in the sixth.
    const TCase cases[] = {
        {"run", 100, 50, Left, run, run},
        {"note", 40, 110, Left, note, nullptr},
        {"region", 150, 150, Left, region, region},
        {"assistant", 185, 80, Left, assistant, assistant},
        {"empty with the right button keeps", 5, 190, Right, nullptr, assistant},
        {"empty with the left button clears", 5, 190, Left, nullptr, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCaBaseShape* picked = FPage->PickShape(c.X, c.Y, 1.0f, c.Shift);
        EXPECT_EQ(picked, c.Want);
        // A picked note becomes the current note, which is kept apart from the current shape, so
        // it is checked there and the comparison below is passed over.
        if (c.Want == note) {
            EXPECT_EQ(FPage->GetCurNote(), note);
            continue;
        }
        EXPECT_EQ(FPage->GetCurBaseShape(), c.CurrentAfter);
    }
    // The test pick takes no shift state. It finds the run and the assistant line as the left
    // button does, and gives null on empty ground.
    EXPECT_EQ(FPage->PickShapeTest(100, 50, 1.0f), run);
    EXPECT_EQ(FPage->PickShapeTest(185, 80, 1.0f), assistant);
    EXPECT_EQ(FPage->PickShapeTest(5, 190, 1.0f), nullptr);
}

TEST_F(BluePrintPickTest, ShadowsAreReachedOnlyWithAltAndLeft)
{
    auto shadow = std::make_unique<TCaShadowShape>();
    // The list is made the owner before the shape is handed to it.
    shadow->SetOwner(FPage->GetShadowShapeList());
    shadow->SetGraphicClassType(TCaShapeLine::StaticClass());
    shadow->GetPointList()->AddPoint(10, 50, nullptr);
    shadow->GetPointList()->AddPoint(190, 50, nullptr);
    // Kept because the unique_ptr is empty after the move below, while the cases still need the
    // shape to compare with.
    TCaShadowShape* raw = shadow.get();
    ASSERT_GE(FPage->GetShadowShapeList()->Add(std::move(shadow)), 0);
    Redraw();
    struct TCase {
        const char* Name;
        TShiftState Shift;
        bool Picked;
    };
    // Alt and left must come without Shift: adding it to the two turns the pick off. Alt without
    // the left button, alone or with the right one, does not reach the shadow either.
    const TCase cases[] = {{"left", Left, false},
                           {"alt and left", AltLeft, true},
                           {"alt alone", ssAlt, false},
                           {"alt, shift and left", TShiftState(ssAlt | ssShift | ssLeft), false},
                           {"alt and right", TShiftState(ssAlt | ssRight), false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FPage->PickShape(100, 50, 1.0f, c.Shift), c.Picked ? raw : nullptr);
    }
    // A digitised run at the same place is taken first, also with Alt.
    TCaDigitizerShape* run = AddLine({{10, 50}, {190, 50}});
    // The new run must be drawn before it can be picked, even though it lies exactly on the
    // shadow.
    Redraw();
    EXPECT_EQ(FPage->PickShape(100, 50, 1.0f, AltLeft), run);
    // The test pick reaches shadows without Alt, after the assistant shapes.
    FPage->RemoveShape(run);
    Redraw();
    EXPECT_EQ(FPage->PickShapeTest(100, 50, 1.0f), raw);
    FPage->RemoveShape(raw);
    EXPECT_EQ(FPage->GetShadowShapeList()->Count(), 0);
}

TEST_F(BluePrintPickTest, SelectedShapesKeepTheirPointsOnlyWithCtrl)
{
    TCaDigitizerShape* run = AddLine({{10, 50}, {190, 50}});
    Redraw();
    run->SetSelected(true);
    struct TCase {
        const char* Name;
        TShiftState Shift;
        bool Kept;
    };
    // Ctrl has to come with the left button. Ctrl alone clears the selected points just as a plain
    // click does.
    const TCase cases[] = {{"ctrl and left", CtrlLeft, true}, {"left", Left, false}, {"alt and left", AltLeft, false},
                           {"ctrl alone", ssCtrl, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Selected again in each round, because the three cases without Ctrl and left together
        // clear it.
        run->GetPointList()->GetPoint(0)->SetSelected(true);
        // Away from the first point: the hit does not select it again.
        EXPECT_EQ(FPage->PickShape(100, 50, 1.0f, c.Shift), run);
        EXPECT_EQ(run->GetPointList()->GetPoint(0)->GetSelected(), c.Kept);
        EXPECT_EQ(FPage->GetCurBaseShape(), run);
    }
}

// Both runs lie on the same points and both are selected, so distance cannot decide between them.
// The pick gives the one that stands first in the selection, and that is the host.
TEST_F(BluePrintPickTest, NonParasiticSelectedShapeIsTriedFirst)
{
    TCaDigitizerShape* parasitic = AddLine({{10, 50}, {190, 50}});
    Link(parasitic, true);
    TCaDigitizerShape* host = AddLine({{10, 50}, {190, 50}});
    Redraw();
    parasitic->SetSelected(true);
    host->SetSelected(true);
    EXPECT_EQ(FPage->CurSelectedShapeList(), (TCaShapeRefList{host, parasitic}));
    EXPECT_EQ(FPage->PickShape(100, 50, 1.0f, Left), host);
}

TEST_F(BluePrintPickTest, SelectedNoteWinsAndLabelsKeepTheCurrentShape)
{
    TCaDigitizerShape* run = AddLine({{10, 150}, {190, 150}});
    Link(run);
    // The two notes overlap. The point (80, 80) is the lower right corner of the first and lies
    // inside the second, so the answer shows whether a handle or the note on top was taken.
    TCaNote* under = AddNote({20, 20, 80, 80});
    TCaNote* over = AddNote({40, 40, 100, 100});
    auto* label = AddNote<TCaLabel>({120, 20, 160, 40});
    label->SetOwnerShape(run);
    under->SetSelected(true);
    Redraw();
    // A handle of the selected note is taken before the note on top.
    EXPECT_EQ(FPage->PickNote(80, 80, 1.0f, Left, true), under);
    EXPECT_EQ(FPage->GetCurNote(), under);
    under->SetSelected(false);
    // Made current again so that the next pick has something to clear: picking an ordinary note
    // leaves no current shape, while picking a label keeps the one there was.
    FPage->SetCurBaseShape(run);
    EXPECT_EQ(FPage->PickNote(80, 80, 1.0f, Left, true), over);
    EXPECT_EQ(FPage->GetCurBaseShape(), nullptr);
    FPage->SetCurBaseShape(run);
    // The position is asked for instead of using the numbers given above, as a label with an owner
    // shape may stand elsewhere. One unit in from the corner is inside its box.
    const TFloatRect at = label->GetLocation();
    EXPECT_EQ(FPage->PickNote(at.Left + 1, at.Top + 1, 1.0f, Left, true), label);
    EXPECT_EQ(FPage->GetCurBaseShape(), run);
    EXPECT_EQ(FPage->PickNote(5, 190, 1.0f, Left, true), nullptr);
    EXPECT_EQ(FPage->GetCurNote(), nullptr);
}

TEST_F(BluePrintPickTest, AllShapesAtAPointAndTheWaterPipeBeside)
{
    TCaDigitizerShape* first = AddLine({{10, 50}, {190, 50}});
    TCaDigitizerShape* second = AddLine({{100, 10}, {100, 190}});
    Redraw();
    // Copied, so the picks that follow cannot change what is compared. The runs cross at (100,
    // 50), hence two shapes.
    const TCaShapeRefList all = FPage->PickAllShape(nullptr, 100, 50, 1.0f);
    ASSERT_EQ(all.size(), 2u);
    // Given one of the two crossing shapes, the page returns the other. Asked both ways round, so
    // the check does not depend on which of them comes first.
    EXPECT_EQ(FPage->PickWaterPipeShape(all.back(), 100, 50, 1.0f), all.front());
    EXPECT_EQ(FPage->PickWaterPipeShape(all.front(), 100, 50, 1.0f), all.back());
    EXPECT_EQ(FPage->PickWaterPipeShape(nullptr, 100, 50, 1.0f), nullptr);
    // At (30, 50) there is the first run alone, so nothing lies beside it.
    EXPECT_EQ(FPage->PickWaterPipeShape(first, 30, 50, 1.0f), nullptr);
    // The line pick takes the first of the shapes at the point and also makes it current.
    EXPECT_EQ(FPage->PickLineShape(100, 50, 1.0f), all.front());
    EXPECT_EQ(FPage->GetCurBaseShape(), all.front());
    EXPECT_EQ(FPage->PickLineShape(5, 5, 1.0f), nullptr);
    (void)second;
}

TEST_F(BluePrintPickTest, LocationAndComponentName)
{
    AddRegion({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, QStringLiteral("客厅"));
    TCaDigitizerShape* lamp = AddShape(TCaShapePoint::StaticClass(), {{50, 50}});
    Link(lamp, false, QStringLiteral("吸顶灯"));
    TCaDigitizerShape* outside = AddShape(TCaShapePoint::StaticClass(), {{150, 150}});
    Link(outside, false, QStringLiteral("插座"));
    Redraw();
    struct TCase {
        const char* Name;
        double X, Y;
        const char* Want;
    };
    // The text is the component's name with the region in brackets, and "-" stands in for a region
    // that is missing. Without a component the region's name stands alone, and with neither the
    // whole text is "-".
    const TCase cases[] = {
        {"component in a region", 50, 50, "吸顶灯(客厅)"},
        {"component outside every region", 150, 150, "插座(-)"},
        {"region only", 20, 20, "客厅"},
        {"nothing", 180, 20, "-"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FPage->GetLocationAndCompName(c.X, c.Y), QString::fromUtf8(c.Want));
    }
    TCaPoint at;
    at.SetX(50);
    at.SetY(50);
    EXPECT_EQ(FPage->FindPointShape(&at, 1.0), lamp);
    // The argument may be any object. One that is not a point gives null here, and null gives an
    // empty location below.
    EXPECT_EQ(FPage->FindPointShape(FPage, 1.0), nullptr);
    EXPECT_EQ(FPage->GetPointLocation(&at, 1.0), QStringLiteral("客厅"));
    EXPECT_EQ(FPage->GetPointLocation(nullptr, 1.0), QString());
}

// The walk over the whole digitizer list from its end, which the page's point index stands in for.
TCaBaseShape* PointShapeByWalk(TCaBluePrint& APage, double X, double Y, double AMagnification)
{
    TCaDigitizerShapeList* list = APage.GetDigitizerShapeList();
    // Runs from the end because later shapes lie on top: where several squares cover the position,
    // the last one drawn must win.
    for (int i = list->Count() - 1; i >= 0; --i) {
        auto* shape = dynamic_cast<TCaDrawingShape*>(list->GetShape(i));
        if (!shape || !dynamic_cast<TCaShapePoint*>(shape->ShapeGraphic()))
            continue;
        // A point device is found by its first point. The count is checked before it, as the list
        // may hold a device without points.
        TCaPointList* points = shape->GetPointList();
        if (points->Count() > 0 && points->GetPoint(0)->PointInSquare(X, Y, float(AMagnification)))
            return shape;
    }
    return nullptr;
}

TEST_F(BluePrintPickTest, PointShapesFoundAsTheWalkFromTheEndFindsThem)
{
    // A fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> lattice(0, 30);
    std::vector<TCaDigitizerShape*> devices;
    // Devices on a coarse lattice (many share a square), runs through them, a device without
    // points, one far out and one at infinity.
    for (int i = 0; i < 400; ++i) {
        const double x = lattice(random) * 2.0, y = lattice(random) * 2.0;
        // Every fifth shape is a run, which leaves 320 devices and 80 runs. The runs take up
        // places in the list but must not be returned as point shapes.
        if (i % 5 == 4)
            AddLine({{x, y}, {x + 9, y}});
        else
            devices.push_back(AddShape(TCaShapePoint::StaticClass(), {{x, y}}));
    }
    devices.push_back(AddShape(TCaShapePoint::StaticClass(), {}));
    devices.push_back(AddShape(TCaShapePoint::StaticClass(), {{1e18, 3}}));
    devices.push_back(AddShape(TCaShapePoint::StaticClass(), {{std::numeric_limits<double>::infinity(), 3}}));
    std::uniform_real_distribution<double> anywhere(-6, 66);
    auto compare = [&](const char* AStage) {
        SCOPED_TRACE(AStage);
        // Positions where arithmetic on cell numbers could go wrong: far beyond the range of an
        // integer cell, infinite, and not a number. Near 1e18 doubles are 128 apart, so 1e18 + 1e3
        // is still a position of its own.
        std::vector<std::pair<double, double>> at = {{1e18, 3}, {1e18 + 1e3, 3},
                                                     {std::numeric_limits<double>::infinity(), 3},
                                                     {std::numeric_limits<double>::quiet_NaN(), 3}};
        for (int i = 0; i < 300; ++i)
            at.emplace_back(anywhere(random), anywhere(random));
        // The edges of the squares: on them, and a hair outside.
        const double half = double(TCaPoint::GetNodeSize());
        for (int i = 0; i < 100; ++i) {
            const double x = lattice(random) * 2.0, y = lattice(random) * 2.0;
            at.emplace_back(x + half, y - half);
            at.emplace_back(std::nextafter(x + half, 1e9), y);
            at.emplace_back(x, std::nextafter(y - half, -1e9));
        }
        int found = 0;
        // A smaller magnification makes the squares larger on the page. At 1e-30 they are so wide
        // that the lattice devices reach even the position at 1e18.
        for (const double magnification : {1.0, 0.5, 2.0, 4.0, 0.37, 1e-30}) {
            for (const auto& [x, y] : at) {
                TCaPoint point;
                point.SetOutsideGeometry();
                point.SetX(x);
                point.SetY(y);
                TCaBaseShape* want = PointShapeByWalk(*FPage, x, y, magnification);
                ASSERT_EQ(FPage->FindPointShape(&point, magnification), want) << x << "," << y << " at " << magnification;
                // Counts real hits. Two searches that both return null would agree as well, so the
                // stage needs more than 500 hits among its 3624 questions to mean anything.
                found += want != nullptr;
            }
        }
        EXPECT_GT(found, 500);
    };
    compare("as drawn");
    // Moves, removals, another graphic class and a new device on top all reach the index.
    devices[3]->GetPointList()->GetPoint(0)->SetX(61);
    devices[3]->GetPointList()->GetPoint(0)->SetY(61);
    // The vector still holds this pointer afterwards, so it must not be used again.
    FPage->RemoveShape(devices[10]);
    // As a line it is no point shape any more, and a device below it may now be the right answer.
    devices[20]->SetGraphicClassType(TCaShapeLine::StaticClass());
    // Placed exactly on an existing device but later in the list, so it has to be found in its
    // place.
    AddShape(TCaShapePoint::StaticClass(), {{devices[30]->GetPointList()->GetPoint(0)->GetX(),
                                             devices[30]->GetPointList()->GetPoint(0)->GetY()}});
    compare("after edits");
    // Asking for a location leaves the geometry as it was, so the index serves the next one.
    const quint64 generation = GeometryGeneration();
    (void)FPage->GetLocationAndCompName(10, 10);
    // The count stands for the state of the geometry. Had the question changed it, the index would
    // have to be built again for the next one.
    EXPECT_EQ(GeometryGeneration(), generation);
}

// Devices on and a hair off the lines the point index files them between, near the origin and
// far from it, where the cells give way to the walk over the loose ones: asked on and a hair
// outside the edges of their squares, as the walk finds them.
TEST_F(BluePrintPickTest, PointShapesBesideCellLinesFoundAsTheWalkFindsThem)
{
    struct TAsk {
        double X, Y, Magnification;
    };
    std::vector<TAsk> asks;
    std::mt19937 random(11);
    for (const double far : {1.0, 1e3, 1e6, 1e11, 1e12, 3e12, 1e14, 3e15})
        for (const double m : {1.0, 2.0, 0.5, 0.37, 3.0}) {
            // The half side the page uses: the magnification comes as a float.
            const double h = double(TCaPoint::GetNodeSize()) / double(float(m));
            for (int k = 0; k < 3; ++k) {
                // A line every node square, so that a cell of any whole number of squares has
                // one here.
                const double line = std::round(far * (1 + std::uniform_real_distribution<double>(0, 1)(random))) * 2 * h;
                // One double below the line, on it, and one above, so that rounding decides which
                // cell the device is filed in.
                for (const double x : {std::nextafter(line, -1e300), line, std::nextafter(line, 1e300)}) {
                    // The y is taken from the same line on the negative side, one double nearer to
                    // zero, so cells below the origin are tried too.
                    const double y = std::nextafter(-line, 1e300);
                    AddShape(TCaShapePoint::StaticClass(), {{x, y}});
                    // Both sides of the square, with a double to either side of each: 18 questions
                    // per device, and 6480 over the 360 devices.
                    for (const double q : {x - h, x + h})
                        for (const double qx : {std::nextafter(q, -1e300), q, std::nextafter(q, 1e300)})
                            for (const double qy : {y - h, y, y + h})
                                asks.push_back({qx, qy, m});
                }
            }
        }
    int found = 0;
    for (const TAsk& a : asks) {
        TCaPoint point;
        point.SetOutsideGeometry();
        point.SetX(a.X);
        point.SetY(a.Y);
        TCaBaseShape* want = PointShapeByWalk(*FPage, a.X, a.Y, a.Magnification);
        ASSERT_EQ(FPage->FindPointShape(&point, a.Magnification), want) << a.X << "," << a.Y << " at " << a.Magnification;
        found += want != nullptr;
    }
    // Guards against agreement on nothing: more than half of the questions must find a device.
    EXPECT_GT(found, int(asks.size()) / 2);
}

TEST_F(BluePrintPickTest, SnapAsksTheListsInOrderThenTheDrawing)
{
    TCaRegionShape* region = AddRegion({{100, 100}, {150, 100}, {150, 150}});
    (void)region;
    Redraw();
    double x = 0, y = 0;
    // Only the region offers a point.
    ASSERT_TRUE(FPage->SnapPoint(102, 101, 10, x, y));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
    EXPECT_TRUE(FPage->GetIsDrawSnapPoint());
    const QString regionType = FPage->GetSnapPointType();
    EXPECT_FALSE(regionType.isEmpty());

    // A digitised shape in the buffer wins over the region at the same place.
    AddLine({{103, 103}, {190, 103}});
    Redraw();
    // Both corners are equally far from (102, 101), 2 and 1 against 1 and 2, so it is the order of
    // the lists that decides and not the distance.
    ASSERT_TRUE(FPage->SnapPoint(102, 101, 10, x, y));
    EXPECT_EQ(x, 103);
    EXPECT_EQ(y, 103);

    // Nothing near: the mark goes off, and the drawing is asked only with a loaded image.
    int asked = 0;
    TCaPoint drawingPoint;
    drawingPoint.SetX(7);
    drawingPoint.SetY(8);
    // Counts its calls, which shows whether the drawing was asked at all and not just whether it
    // gave a point.
    FPage->SetSpecialSnapPoint([&](double, double, double&) -> TCaPoint* {
        ++asked;
        return &drawingPoint;
    });
    EXPECT_FALSE(FPage->SnapPoint(5, 5, 3, x, y));
    EXPECT_EQ(asked, 0);
    double sx = 0, sy = 0;
    // A failed snap takes the earlier mark away too, so there is no snap point left to read.
    EXPECT_FALSE(FPage->GetSnapPoint(sx, sy));
    auto image = std::unique_ptr<TCaBaseImage>();
    FPage->SetCaBaseImage(reinterpret_cast<TCaBaseImage*>(&drawingPoint));   // any non-null image stands for "loaded"
    ASSERT_TRUE(FPage->SnapPoint(5, 5, 3, x, y));
    FPage->SetCaBaseImage(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    // The type tells where the point came from; here it is the one for the drawing, not for a
    // shape.
    EXPECT_EQ(FPage->GetSnapPointType(), QStringLiteral("TCaSnapDrawingCad"));
    EXPECT_TRUE(FPage->GetSnapPoint(sx, sy));
    EXPECT_EQ(sx, 7);
    FPage->ClearSnapPoint();
    EXPECT_FALSE(FPage->GetSnapPoint(sx, sy));
}

TEST_F(BluePrintPickTest, SnapOrderOverTheFourLists)
{
    // Every list offers a point near (100, 100), each at its own place, so the winner shows
    // which list was asked first.
    auto shadow = std::make_unique<TCaShadowShape>();
    shadow->SetOwner(FPage->GetShadowShapeList());
    shadow->SetGraphicClassType(TCaShapeLine::StaticClass());
    shadow->GetPointList()->AddPoint(102, 100, nullptr);
    shadow->GetPointList()->AddPoint(150, 150, nullptr);
    TCaShadowShape* shadowShape = shadow.get();
    ASSERT_GE(FPage->GetShadowShapeList()->Add(std::move(shadow)), 0);
    // The second points of the shapes here lie far from (100.5, 100.5), well beyond the range of
    // 5, so each list offers one point with an x of its own.
    TCaBaseShape* assistant = FPage->NewAssistantShape(TCaShapeDimension::StaticClass());
    assistant->GetPointList()->AddPoint(103, 100, nullptr);
    assistant->GetPointList()->AddPoint(160, 190, nullptr);
    TCaRegionShape* region = AddRegion({{101, 100}, {150, 60}, {180, 100}});
    TCaDigitizerShape* run = AddLine({{100, 100}, {20, 20}});
    Redraw();
    struct TStep {
        const char* Name;
        double WantX;
        TCaBaseShape* ThenRemove;
    };
    // The winner's x names its list: 100 digitised, 101 region, 102 shadow, 103 assistant. Taking
    // away each winner brings out the next list.
    const TStep steps[] = {{"digitised", 100, run},
                           {"region", 101, region},
                           {"shadow", 102, shadowShape},
                           {"assistant", 103, assistant}};
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        double x = 0, y = 0;
        ASSERT_TRUE(FPage->SnapPoint(100.5, 100.5, 5, x, y));
        EXPECT_EQ(x, step.WantX);
        EXPECT_EQ(y, 100);
        FPage->RemoveShape(step.ThenRemove);
        // The list in view has to be found anew after the removal, before the next snap asks it.
        Redraw();
    }
    double x = 0, y = 0;
    // With the four shapes gone there is nothing to snap to, and the mark from the last step has
    // to go off.
    EXPECT_FALSE(FPage->SnapPoint(100.5, 100.5, 5, x, y));
    EXPECT_FALSE(FPage->GetIsDrawSnapPoint());
}

TEST_F(BluePrintPickTest, SnapMarkAndSelectedShapesAreDrawnOnTop)
{
    // An unselected run under a selected one: the selected one is drawn last, over it.
    TCaDigitizerShape* top = AddLine({{20, 100}, {180, 100}});
    // Drawn after the first run and so over it, until the first one is selected.
    TCaDigitizerShape* below = AddLine({{100, 20}, {100, 180}});
    const TBitmap32 plain = Redraw();
    // Both runs are drawn; where they cross, the translucent runs mix.
    ASSERT_NE(plain.Pixel(60, 100), 0xFFFFFFFFu);
    ASSERT_NE(plain.Pixel(100, 60), 0xFFFFFFFFu);
    EXPECT_NE(plain.Pixel(100, 100), plain.Pixel(100, 60));
    top->SetSelected(true);
    const TBitmap32 selected = Redraw();
    Keep(selected, QStringLiteral("page-selected-on-top.png"));
    // Selected, the first run is drawn last: the crossing looks as the run does alone.
    FPage->RemoveShape(below);
    // The picture to compare with: the selected run without the other one. If the crossing looks
    // the same in both, nothing of the other run lies over it.
    const TBitmap32 alone = Redraw();
    EXPECT_EQ(selected.Pixel(100, 100), alone.Pixel(100, 100));
    EXPECT_NE(selected.Pixel(100, 100), plain.Pixel(100, 100));
    // Looks at 21 pixels along the run, not just at the crossing, since the other run is wider
    // than one pixel.
    int differing = 0;
    for (int x = 90; x <= 110; ++x)
        differing += selected.Pixel(x, 100) != alone.Pixel(x, 100);
    EXPECT_EQ(differing, 0);

    // The snap mark is drawn in opaque red at the snapped point.
    top->SetSelected(false);
    FPage->SetSnapPoint(40, 40, QStringLiteral("TCaSnapDrawingRect"));
    const TBitmap32 marked = Redraw();
    Keep(marked, QStringLiteral("page-snap-mark.png"));
    int red = 0;
    for (int y = 30; y <= 50; ++y)
        for (int x = 30; x <= 50; ++x)
            red += marked.Pixel(x, y) == 0xFFFF0000u;
    EXPECT_GT(red, 4);
    // A corner away from the mark and the run, to show that the red belongs to the mark and is not
    // spread over the page.
    int redElsewhere = 0;
    for (int y = 150; y < 200; ++y)
        for (int x = 0; x < 50; ++x)
            redElsewhere += marked.Pixel(x, y) == 0xFFFF0000u;
    EXPECT_EQ(redElsewhere, 0);
    // Without the mark nothing red remains there.
    FPage->ClearSnapPoint();
    const TBitmap32 unmarked = Redraw();
    int redAfter = 0;
    for (int y = 30; y <= 50; ++y)
        for (int x = 30; x <= 50; ++x)
            redAfter += unmarked.Pixel(x, y) == 0xFFFF0000u;
    EXPECT_EQ(redAfter, 0);
}

// The page draws its lists in bands at once: the pixels, every shape's in-view mark, the
// shapes of the redraw and the picks kept to them are those of drawing each list whole in turn,
// for runs that cross the bands' edges, reach out of view, are selected or hidden, and regions.
TEST_F(BluePrintPickTest, BandsDrawAndMarkAsTheListsDrawnWholeInTurn)
{
    std::mt19937 rng(35);
    // Positions reach 60 beyond the view on each side in x, and with the factor 0.75 the y values
    // reach 45 beyond it, so some runs are cut by the view's edge and some miss it.
    std::uniform_real_distribution<double> at(-60, 460), step(-120, 120);
    std::vector<TCaDigitizerShape*> runs;
    for (int i = 0; i < 400; ++i) {
        const double x = at(rng), y = at(rng) * 0.75;
        runs.push_back(AddLine({{x, y}, {x + step(rng), y + step(rng)}, {x + step(rng), y + step(rng)}}));
        if (i % 37 == 0)
            runs.back()->SetSelected(true);
        if (i % 53 == 0)
            runs.back()->SetVisible(false);
    }
    AddRegion({{10, 10}, {150, 20}, {120, 200}});
    AddRegion({{300, 250}, {480, 280}, {350, 400}});
    const TRect view{0, 0, 400, 300};
    // The second offset is not a whole number, so the shapes fall between pixels and meet the band
    // edges at other places.
    for (const double offset : {0.0, 37.5}) {
        SCOPED_TRACE(offset);
        TBitmap32 banded(400, 300), whole(400, 300);
        banded.Clear(0xFFFFFFFF);
        whole.Clear(0xFFFFFFFF);
        FPage->DrawToBuffer(view, banded, 0, 0, offset, offset, 1.0, 1, 1, false);
        // Taken now because drawing the lists below writes the marks anew. The shapes in view and
        // the picks are kept beforehand for the same reason.
        std::vector<bool> marks;
        for (TCaDigitizerShape* run : runs)
            marks.push_back(run->GetInBufferRect());
        const TCaShapeRefList inRect = FPage->GetDigitizerShapeList()->GetShapeListInRect();
        std::vector<QPointF> probes;
        std::vector<TCaBaseShape*> picks;
        for (int probe = 0; probe < 200; ++probe) {
            probes.emplace_back(at(rng), at(rng) * 0.75);
            picks.push_back(FPage->PickShapeTest(float(probes.back().x()), float(probes.back().y()), 1.0f));
        }

        // Collects the shapes that the lists hold back while drawing. They are drawn after the
        // last list, which puts selected shapes over the others.
        TCaShapeRefList onTop;
        // The order is the stacking: exponent shapes at the bottom, digitised ones on top.
        // Changing it changes the pixels where shapes overlap.
        const std::initializer_list<TCaShapeList*> lists = {
            FPage->GetExponentShapeList(), FPage->GetRegionShapeList(), FPage->GetShadowShapeList(),
            FPage->GetAssistantShapeList(), FPage->GetDigitizerShapeList()};
        for (TCaShapeList* list : lists)
            list->DrawToBuffer(view, whole, 0, 0, offset, offset, 1.0, 1, 1, &onTop, false);
        for (TCaBaseShape* shape : onTop)
            shape->DrawToBuffer(view, whole, 0, 0, offset, offset, 1.0, 1, 1, false);
        EXPECT_TRUE(banded.Image() == whole.Image());
        EXPECT_EQ(FPage->GetDigitizerShapeList()->GetShapeListInRect(), inRect);
        for (size_t i = 0; i < probes.size(); ++i)
            EXPECT_EQ(FPage->PickShapeTest(float(probes[i].x()), float(probes[i].y()), 1.0f), picks[i]) << i;
        // The probes must both hit and miss, or equal picks would prove little: at least one of
        // the 200 finds nothing, and more than 50 find a shape.
        EXPECT_GT(std::count(picks.begin(), picks.end(), nullptr), 0);
        EXPECT_LT(std::count(picks.begin(), picks.end(), nullptr), 150);
        int marked = 0;
        for (size_t i = 0; i < runs.size(); ++i)
            if (runs[i]->GetVisible()) {
                EXPECT_EQ(marks[i], runs[i]->GetInBufferRect()) << "run " << i;
                marked += marks[i];
            }
        // More than 100 runs in view and fewer than 380 of the 400, so the comparison has seen
        // both values of the mark.
        EXPECT_GT(marked, 100);
        EXPECT_LT(marked, int(runs.size()) - 20);
        if (offset == 0)
            Keep(banded, QStringLiteral("page-bands.png"));
    }
}

// A buffer without rows to draw in: the shapes still find whether they lie in view, as the
// lists drawn whole would mark them.
TEST_F(BluePrintPickTest, ARedrawWithoutRowsStillMarksTheShapesInView)
{
    TCaDigitizerShape* inside = AddLine({{20, 20}, {120, 80}});
    TCaDigitizerShape* outside = AddLine({{500, 500}, {600, 520}});
    // No pixels at all, while the view asked for is still 200 by 200. Marking has to go by the
    // view and not by the buffer's size.
    TBitmap32 none(0, 0);
    FPage->DrawToBuffer(TRect{0, 0, 200, 200}, none, 0, 0, 0, 0, 1.0, 1, 1, false);
    // Read before the list is drawn directly, as that sets the marks again.
    const bool insideMark = inside->GetInBufferRect(), outsideMark = outside->GetInBufferRect();
    TCaShapeRefList onTop;
    FPage->GetDigitizerShapeList()->DrawToBuffer(TRect{0, 0, 200, 200}, none, 0, 0, 0, 0, 1.0, 1, 1, &onTop, false);
    EXPECT_EQ(insideMark, inside->GetInBufferRect());
    EXPECT_EQ(outsideMark, outside->GetInBufferRect());
    // Equal marks alone could both be wrong, so the two values are fixed as well.
    EXPECT_TRUE(insideMark);
    EXPECT_FALSE(outsideMark);
}

TEST_F(BluePrintPickTest, ShowingShapesAndLabels)
{
    TCaDigitizerShape* run = AddLine({{0, 0}, {10, 0}});
    Link(run);
    TCaNote* note = AddNote({0, 0, 10, 10});
    auto* label = AddNote<TCaLabel>({20, 20, 30, 30});
    label->SetOwnerShape(run);
    // Switching labels off hides the free note but not the label with an owner shape; that one
    // goes when its shape is hidden below.
    FPage->SetShowLabel(false);
    EXPECT_FALSE(note->GetVisible());
    EXPECT_TRUE(label->GetVisible());   // labels follow their shapes
    EXPECT_FALSE(FPage->GetShowLabel());
    FPage->SetShowLabel(true);
    EXPECT_TRUE(FPage->GetShowLabel());
    EXPECT_TRUE(FPage->GetShowShape());
    FPage->SetShowShape(false);
    EXPECT_FALSE(run->GetVisible());
    EXPECT_FALSE(label->GetVisible());
    EXPECT_FALSE(FPage->GetShowShape());
    TCaRegionShape* region = AddRegion({{0, 0}, {5, 0}, {5, 5}});
    // Regions have a switch of their own, apart from the one for shapes.
    FPage->SetRegionShapeVisible(false);
    EXPECT_FALSE(region->GetVisible());
    FPage->SetRegionShapeVisible(true);
    EXPECT_TRUE(region->GetVisible());
}

TEST_F(BluePrintPickTest, ShapeLeftWithoutPointsLeavesThePage)
{
    TCaDigitizerShape* run = AddLine({{0, 0}, {10, 0}});
    TCaDigitizerShape* other = AddLine({{0, 5}, {10, 5}});
    // Makes the other run the last operation shape once the run becomes current, so both places
    // are filled before the removal.
    FPage->SetCurBaseShape(other);
    FPage->SetCurBaseShape(run);
    FPage->BaseShapeAfterDeletePoint(run);   // points left: it stays
    EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 2);
    // Emptying the list alone does not take the shape off the page; that happens in the call that
    // follows.
    run->GetPointList()->Clear();
    FPage->BaseShapeAfterDeletePoint(run);
    EXPECT_EQ(FPage->GetDigitizerShapeList()->IndexOf(other), 0);
    EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 1);
    EXPECT_EQ(FPage->GetCurBaseShape(), nullptr);
    // The other run is still on the page, yet it is no longer the last operation shape: removing
    // the current shape clears both places.
    EXPECT_EQ(FPage->GetLastOperationShape(), nullptr);
    // Null and an object that is no shape are accepted without effect.
    FPage->BaseShapeAfterDeletePoint(nullptr);
    FPage->BaseShapeAfterDeletePoint(FPage);
}

TEST_F(BluePrintPickTest, ComponentSetSelectionMarksTheKind)
{
    FPage->SelectAllComponentShapeInCompSet(nullptr);
    EXPECT_EQ(FPage->GetShapeSelectedType(), sstUnKnown);
    // Even a set without components switches the kind of selection, while null leaves it as it
    // was.
    TTestItemList emptySet;
    FPage->SelectAllComponentShapeInCompSet(&emptySet);
    EXPECT_EQ(FPage->GetShapeSelectedType(), sstComponentSet);
}

TEST_F(BluePrintPickTest, RegionFirstPointAndExponentPicks)
{
    TCaRegionShape* region = AddRegion({{40, 40}, {180, 40}, {180, 130}});
    EXPECT_EQ(FPage->PickRegionFirstPointHit(40, 40, 1.0f), nullptr);   // a shown region: never
    // With the regions hidden, the first point can be hit: (41, 41) is close enough to (40, 40),
    // while (100, 100) is not.
    FPage->SetRegionShapeVisible(false);
    Redraw();
    EXPECT_EQ(FPage->PickRegionFirstPointHit(100, 100, 1.0f), nullptr);
    EXPECT_EQ(FPage->PickRegionFirstPointHit(41, 41, 1.0f), region);
    // The page has no exponent shapes here, so the pick gives null.
    EXPECT_EQ(FPage->PickExponentShape(20, 20, 1.0f), nullptr);
}

TEST_F(BluePrintPickTest, ShapesByLabelPathAndRegionsHoldingPoints)
{
    TCaDigitizerShape* a = AddLine({{10, 10}, {20, 10}});
    TCaDigitizerShape* b = AddLine({{10, 20}, {20, 20}});
    b->SetLabelIdPath(QStringLiteral("1\\2\\3"));
    EXPECT_EQ(FPage->GetBaseShapeByLabelIdPath(QStringLiteral("1\\2\\3")), b);
    EXPECT_EQ(FPage->GetBaseShapeByLabelIdPath(QStringLiteral("9")), nullptr);
    TCaRegionShape* big = AddRegion({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    // Holds the line's start at (10, 10) but not its end at (20, 10), as it ends at x = 15. One
    // point outside is enough to leave the region out.
    AddRegion({{0, 0}, {15, 0}, {15, 15}, {0, 15}});
    QStringList paths;
    EXPECT_TRUE(FPage->GetCompRegionShapeList(a->GetPointList(), paths));
    EXPECT_EQ(paths, QStringList{big->GetIDPath()});
    // Without points the answer is false, and the path from the call before is cleared from the
    // list.
    EXPECT_FALSE(FPage->GetCompRegionShapeList(nullptr, paths));
    EXPECT_TRUE(paths.isEmpty());
}

} // namespace
#include "BluePrintPickTest.moc"
