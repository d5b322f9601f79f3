// What a page does when the shapes of real components change their points, and which regions
// hold a component's points.
#include "RealProjectSupport.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "BusiModel/shapes/unCaShapePoint.h"

namespace {

// GoogleTest builds a new fixture for each test, so every test below starts with its own project
// holding one page. Components, shapes and labels made in one test cannot show up in another.
class BluePrintListenerTest : public RealProjectTest {
protected:
    void SetUp() override { FPage = AddPage(FPrj, QStringLiteral("一层平面图")); }

    TCaProject FPrj;
    TCaBluePrint* FPage = nullptr;
};

TEST_F(BluePrintListenerTest, MovingAHorizontalDeviceMarksTheShapesAtItsPointForANewLocation)
{
    TCaComponent* lamp = AddComp(FPrj, QStringLiteral("灯"), QStringLiteral("点"));
    TCaComponent* pipe = AddComp(FPrj, QStringLiteral("配管"), QStringLiteral("线"));
    TCaDigitizerShape* device = Draw(lamp, FPage, TCaShapePoint::StaticClass(), {{100, 100}});
    TCaDigitizerShape* ending = Draw(pipe, FPage, TCaShapeLine::StaticClass(), {{100, 100}, {300, 100}});
    TCaDigitizerShape* far = Draw(pipe, FPage, TCaShapeLine::StaticClass(), {{500, 500}, {600, 500}});
    // The cases rest on these kinds: the lamp must be a point device and the pipe a line
    // component, or the expected marks below would be about something else.
    ASSERT_EQ(device->GetOwnerComponent(), lamp);
    ASSERT_EQ(lamp->GetDigitizerType(), tdtPoint);
    ASSERT_EQ(pipe->GetDigitizerType(), tdtLines);
    // Run after the direction is set and right before the move. Drawing the shapes, setting the
    // direction and the move back at the end of a round may leave marks, and a leftover one would
    // be taken for an effect of the move under test.
    const auto reset = [&] {
        for (TCaDigitizerShape* shape : {device, ending, far})
            shape->SetLocationHasChanged(false);
    };
    const auto marked = [&] {
        return std::vector<bool>{device->GetLocationHasChanged(), ending->GetLocationHasChanged(),
                                 far->GetLocationHasChanged()};
    };

    struct TCase {
        const char* Name;
        TCaComponent* Comp;
        TCaCompDirection Direct;
        TCaDigitizerShape* Moved;
        std::vector<bool> Marked;   // device, the pipe ending at it, a pipe elsewhere
    };
    // The device and the first point of the near pipe share (100, 100); the far pipe starts at
    // (500, 500). The mark spreads from the device to that pipe with cdHorizontal, stays on the
    // device with cdVertical, and does not spread from the pipe to the device.
    const TCase cases[] = {
        {"a horizontal device and the pipe at its point", lamp, cdHorizontal, device, {true, true, false}},
        {"a vertical device alone", lamp, cdVertical, device, {true, false, false}},
        {"a pipe alone", pipe, cdHorizontal, ending, {false, true, false}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Comp->SetCompDirect(c.Direct);
        reset();
        // Told before the move: the shapes at the old place lose the device.
        ASSERT_TRUE(c.Moved->MoveShape(0, 50));
        EXPECT_EQ(marked(), c.Marked);
        // Puts the shape back at its old point, so that the next case again finds device and pipe
        // together at (100, 100).
        ASSERT_TRUE(c.Moved->MoveShape(0, -50));
    }
    // Back to the direction in which the device's mark spreads, so the checks that follow do not
    // pass merely because the lamp was left vertical.
    lamp->SetCompDirect(cdHorizontal);

    // A shape without component: only itself; anything else is no shape of the page's.
    TCaDigitizerShape* loose = static_cast<TCaDigitizerShape*>(FPage->NewDigitizerShape(TCaShapePoint::StaticClass()));
    // Same point as the device and the near pipe: if position alone spread the mark, those two
    // would be marked as well.
    loose->GetPointList()->AddPoint(100, 100, nullptr);
    reset();
    loose->SetLocationHasChanged(false);
    FPage->BaseShapeAfterPointChange(loose);
    EXPECT_TRUE(loose->GetLocationHasChanged());
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, false}));
    FPage->BaseShapeAfterPointChange(nullptr);
    // Null and a component are both accepted and leave the marks as they were.
    FPage->BaseShapeAfterPointChange(lamp);
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, false}));
}

TEST_F(BluePrintListenerTest, RegionsHoldAComponentWhenNoPointLiesOutside)
{
    auto* region = static_cast<TCaRegionShape*>(FPage->NewRegionShape(TCaShapeArea::StaticClass()));
    for (const TGPointF& p : {TGPointF{0, 0}, TGPointF{100, 0}, TGPointF{100, 100}, TGPointF{0, 100}})
        region->GetPointList()->AddPoint(p.x, p.y, nullptr);
    // The same square as the region's own points, because the static check takes a bare array
    // while the page looks at its region shapes. Both must give the same answer for each case.
    const TArrayGPointF square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    struct TCase {
        std::vector<TGPointF> Points;
        bool Inside;
    };
    const TCase cases[] = {
        {{{50, 50}, {10, 90}}, true},
        {{{100, 50}}, true},             // on an edge
        {{{0, 0}, {100, 100}}, true},    // on corners
        {{{50, 50}, {100.01, 50}}, false},
        {{{-0.01, 50}}, false},
        {{}, true},                      // no point lies outside
    };
    for (const TCase& c : cases) {
        TCaPointList points;
        for (const TGPointF& p : c.Points)
            points.AddPoint(p.x, p.y, nullptr);
        EXPECT_EQ(TCaBluePrint::IsCompInRegionArea(points, square), c.Inside) << c.Points.size();
        // A leftover entry shows that the list is emptied first: where no region holds the points
        // the result is an empty list, not "stale".
        QStringList paths{QStringLiteral("stale")};
        EXPECT_EQ(FPage->GetCompRegionShapeList(&points, paths), c.Inside);
        EXPECT_EQ(paths, c.Inside ? QStringList{region->GetIDPath()} : QStringList());
    }
}

} // namespace

namespace {

// Both shapes end up with the same label path, and the one on the earlier page is found although
// it got its label last. The order of the pages decides, not the order of labelling.
TEST_F(BluePrintListenerTest, TheProjectFindsALabelledShapeOnThePagesInOrder)
{
    TCaBluePrint* second = AddPage(FPrj, QStringLiteral("二层平面图"));
    TCaComponent* pipe = AddComp(FPrj, QStringLiteral("配管"), QStringLiteral("线"));
    TCaDigitizerShape* onFirst = Draw(pipe, FPage, TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}});
    TCaDigitizerShape* onSecond = Draw(pipe, second, TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}});
    onSecond->SetLabelIdPath(QStringLiteral("1\\2\\3"));
    EXPECT_EQ(FPrj.GetBaseShapeByLabelIdPath(QStringLiteral("1\\2\\3")), onSecond);
    onFirst->SetLabelIdPath(QStringLiteral("1\\2\\3"));
    EXPECT_EQ(FPrj.GetBaseShapeByLabelIdPath(QStringLiteral("1\\2\\3")), onFirst);
    EXPECT_EQ(FPrj.GetBaseShapeByLabelIdPath(QStringLiteral("9")), nullptr);
}

// Reading a header with FILEVER 1.00.0008 resizes the note to 100 by 100 from its top left corner:
// (10, 20) gives right 110 and bottom 120. With 1.00.0009 the box keeps its 40 and 35.
TEST_F(BluePrintListenerTest, OlderFilesGiveTheirNotesTheDefaultBox)
{
    TCaComponent* note = AddComp(FPrj, QStringLiteral("便签"), QStringLiteral("便签"));
    ASSERT_EQ(note->GetDigitizerType(), tdtNote);
    TCaDigitizerShape* shape = Draw(note, FPage, TCaShapeNote::StaticClass(), {{10, 20}});
    auto* graphic = dynamic_cast<TCaShapeNote*>(shape->ShapeGraphic());
    ASSERT_NE(graphic, nullptr);
    struct TCase {
        const char* Version;
        float Right, Bottom;
    };
    for (const TCase& c : {TCase{"1.00.0009", 40, 35}, TCase{"1.00.0008", 110, 120}}) {
        SCOPED_TRACE(c.Version);
        // Set again in each round, since the read may replace the box and the second round must
        // not start from the result of the first.
        graphic->SetLocation(TFloatRect{10, 20, 40, 35});
        // A header alone is enough here. It carries the project's own ID, and the project itself
        // handles the elements as they are read.
        const QByteArray text = QByteArray("<CALCEXPRDOC><HEADER ENCRYPT=\"F\" COMPRESS=\"F\"><TCAPROJECT ID=\"") +
                                FPrj.GetID().toLatin1() + "\" NM=\"p\" BS=\"F\" BF=\"T\" BT=\"F\" BST=\"T\" MX=\"40\" FILEVER=\"" +
                                c.Version + "\"></TCAPROJECT></HEADER></CALCEXPRDOC>";
        SAXReadBytes(text, &FPrj);
        const TFloatRect box = graphic->GetLocation();
        EXPECT_EQ(box.Left, 10);
        EXPECT_EQ(box.Top, 20);
        EXPECT_EQ(box.Right, c.Right);
        EXPECT_EQ(box.Bottom, c.Bottom);
    }
}

} // namespace
