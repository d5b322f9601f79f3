// The recognition helper on real pages of the drawing view: an installation drawing written by
// ezdxf, picked by clicks at entity centres; the overlays looked for pixel by pixel; the
// lookups of block references and point components; the ruler as the user clicks it.
#include "../view/CadPageSupport.h"
#include "InstallDrawing.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "Drawing/cad/unCaCADEntitiesManager.h"
#include "Drawing/recognition/unCaBaseCADCommand.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/recognition/unCaPickCADWordCommand.h"
#include "Drawing/recognition/unRecognitionRegistry.h"
#include <QClipboard>

using namespace viewtest;

namespace {

// Recognition commands as the tests see them: what happened to them, in order.
QStringList CommandLog;

// Entries are built from ClassName(), so a derived command logs under its own name without
// overriding anything. Each override writes its entry before handing on to the base class, and so
// the log keeps the order in which the calls came in, even if the base class then calls further
// methods.
class TCaTestCircuitCommand : public TCaBaseCADCommand {
    CA_CLASS(TCaTestCircuitCommand, TCaBaseCADCommand)
public:
    bool DoStart() override
    {
        EnsureSelection();
        CommandLog << ClassName() + QStringLiteral(" start");
        return TCaBaseCADCommand::DoStart();
    }
    bool DoStop() override
    {
        CommandLog << ClassName() + QStringLiteral(" stop");
        return TCaBaseCADCommand::DoStop();
    }
    // Only records the call and does not go on to the base class. The entry lets a test tell that
    // the tidying up comes after the stop.
    void ClearList() override { CommandLog << ClassName() + QStringLiteral(" clear"); }
};

// Adds nothing but a second class name, which is enough for the factory to find it as a separate
// command and for its log entries to be told apart from those of its parent.
class TCaTestCasingCommand : public TCaTestCircuitCommand {
    CA_CLASS(TCaTestCasingCommand, TCaTestCircuitCommand)
};

// Two lamps with a number attribute on "电气-照明", a wire with a gap, a polyline, a text; the
// corners keep the drawing 3000 x 2000.
const QByteArray LightingPlan = R"({
  "layers": [{"name": "电气-照明", "color": 1}, {"name": "电气-动力", "color": 3}],
  "blocks": [{"name": "灯", "size": 100, "attribs": ["编号"]}],
  "inserts": [{"block": "灯", "at": [500, 500], "layer": "电气-照明", "attribs": {"编号": "L1"}},
              {"block": "灯", "at": [1500, 500], "layer": "电气-照明", "attribs": {"编号": "L2"}}],
  "lines": [{"from": [0, 0], "to": [1, 0]}, {"from": [2999, 2000], "to": [3000, 2000]},
            {"from": [600, 1000], "to": [1200, 1000], "layer": "电气-照明"},
            {"from": [1300, 1000], "to": [2000, 1000], "layer": "电气-照明"}],
  "polylines": [{"points": [[600, 1500], [1200, 1500], [1200, 1800]], "layer": "电气-动力"}],
  "texts": [{"text": "WL1", "at": [700, 1050], "height": 50, "layer": "电气-照明"}]
})";

// Every test begins on the raster page of the base fixture and moves to a CAD page only by calling
// ShowPlan. Positions are then given in the units of the CAD drawing and turned into canvas or
// screen points by the helpers here, so the tests do not depend on the size or zoom of the view.
class RecognitionPageTest : public CadPageTest {
protected:
    void SetUp() override
    {
        CadPageTest::SetUp();
        // The entities manager is a single instance shared by the whole process, so what one test
        // leaves in it would be seen by the next. It is emptied at both ends of a test.
        TCaCADEntitiesManager::GetInstance().Clear();
    }
    void TearDown() override
    {
        // The mediator is shared by the process too: a pick mode left on would still hold in the
        // next test. It is reset while the view of the base fixture still exists.
        CaImageMediator().SetPickupMetafileState(pmNone);
        TCaCADEntitiesManager::GetInstance().Clear();
        CadPageTest::TearDown();
    }
    TCaImageMediator& CaImageMediator() { return TCaImageMediator::GetInstance(); }
    TCaImageCADOper& Oper() { return *FView->CaImageCADOper(); }
    // Writes the drawing, opens it as a new page and shows its model layout. It returns void
    // because the ASSERT macros need that; when one fails, it leaves this function and not the
    // test that called it.
    void ShowPlan(const QByteArray& AJson)
    {
        QString error;
        const QString file = FDir.filePath(QStringLiteral("照明平面.dxf"));
        Handles = rectest::WriteInstallDrawing(AJson, file, error);
        ASSERT_FALSE(Handles.isEmpty()) << error.toStdString();
        FCadPage = AddPage(file, QStringLiteral("照明平面"));
        FCadPage->SetLayout(QStringLiteral("模型"));
        ASSERT_TRUE(Show(FCadPage));
        ASSERT_TRUE(Proxy().IsCAD());
        // With both scales at 1, a measured distance equals the distance in drawing units, which
        // the ruler test relies on when it expects 600 between x = 600 and x = 1200.
        FCadPage->SetHorizontalScale(1);
        FCadPage->SetVerticalScale(1);
        Repaint();
    }
    void Repaint()
    {
        // repaint() paints at once instead of queueing the request, and processEvents() then
        // handles what the painting has posted. Tests that wait for a list to be emptied by the
        // next paint depend on this.
        FView->Image->repaint();
        QApplication::processEvents();
    }
    // Goes in two steps, from CAD units to the canvas and from there to pixels. The result holds
    // for the present zoom and scroll position, so it is worked out afresh for each use.
    QPoint ScreenOf(double X, double Y)
    {
        const TGPointF p = Canvas(X, Y);
        return FView->DrawingToScreen(p.x, p.y);
    }
    void Click(double X, double Y)
    {
        // Painting first lets the view take in a mode or command that was just set, before the
        // click reaches it.
        Repaint();
        QTest::mouseClick(FView->Image, Qt::LeftButton, Qt::NoModifier, ScreenOf(X, Y));
        QApplication::processEvents();
    }
    // Pixels of the colour in the view's buffer within the box of screen points.
    int CountColour(QRgb AColour, const QRect& ABox)
    {
        // Counting paints the view first, so it also sets off whatever the paint does, such as
        // dropping the picks of a mode that was left. The reference to the buffer is taken only
        // after that.
        Repaint();
        const QImage& image = FView->Image->Bitmap().Image();
        int n = 0;
        // The box is cut to the image, so parts of it outside the view add nothing and a box
        // wholly outside gives 0. Both ends are included, as QRect::bottom() is the last row
        // itself. The mask in the comparison leaves out alpha.
        for (int y = std::max(0, ABox.top()); y <= std::min(image.height() - 1, ABox.bottom()); ++y)
            for (int x = std::max(0, ABox.left()); x <= std::min(image.width() - 1, ABox.right()); ++x)
                n += (image.pixel(x, y) & 0xFFFFFFu) == (AColour & 0xFFFFFFu);
        return n;
    }
    QRect AroundCad(double X1, double Y1, double X2, double Y2, int AMargin = 4)
    {
        // The corners may come in any order, since normalized() sorts them out even when the y
        // axis is turned over on the screen. The margin is in pixels, not CAD units: for a
        // horizontal line with a margin of 2 the box is five rows high.
        return QRect(ScreenOf(X1, Y1), ScreenOf(X2, Y2)).normalized().adjusted(-AMargin, -AMargin, AMargin, AMargin);
    }
    TsgDXFEntity* ByHandle(const char* AKey) { return Entity(Handles.value(QString::fromUtf8(AKey))); }

    // Filled by ShowPlan from what the writer of the drawing returns; empty until then.
    QMap<QString, quint64> Handles;
    // The CAD page opened by ShowPlan, null before it. FPage of the base fixture is another page,
    // used by the tests that draw shapes.
    TCaBluePrint* FCadPage = nullptr;
};

TEST_F(RecognitionPageTest, PickupAtABlockCentreGivesItsInsertAndClicksToggleItsRedFrame)
{
    ShowPlan(LightingPlan);
    TsgDXFEntity* lamp = ByHandle("insert 0");
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(Oper().GetCADImage(), nullptr);
    CaImageMediator().SetPickupMetafileState(pmMultiPoint);
    Repaint();
    // PickupEntity takes canvas coordinates, whereas Click takes CAD units and converts them
    // itself.
    const TGPointF centre = Canvas(500, 500);
    EXPECT_EQ(Oper().PickupEntity(centre.x, centre.y), lamp);
    // Lies within the 3000 x 2000 drawing but away from everything in it, so the null result comes
    // from finding nothing and not from being outside the page.
    const TGPointF empty = Canvas(2500, 1700);
    EXPECT_EQ(Oper().PickupEntity(empty.x, empty.y), nullptr);

    const QRect frame = AroundCad(440, 440, 560, 560, 8);
    // The lamp's own layer has colour 1, which is red in DXF, so the box may hold red pixels
    // before anything is picked. The frame is therefore shown by the increase, and its removal by
    // a return to this exact count.
    const int before = CountColour(0xFF0000, frame);
    Click(500, 500);
    ASSERT_EQ(Oper().SelectedEntities().size(), 1u);
    EXPECT_EQ(Oper().SelectedEntities().front(), lamp);
    const int framed = CountColour(0xFF0000, frame);
    EXPECT_GT(framed, before + 20) << "the red frame around the lamp";
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*FView, QStringLiteral("recognition_multipoint_pick.png")).isEmpty());
    Click(500, 500);
    EXPECT_TRUE(Oper().SelectedEntities().empty()) << "a second click unpicks it";
    EXPECT_EQ(CountColour(0xFF0000, frame), before);
}

TEST_F(RecognitionPageTest, LeavingTheMultiplePickEmptiesItAtTheNextPaintButDrawingAnAreaKeepsIt)
{
    ShowPlan(LightingPlan);
    // Pairs the mode that follows the multiple pick with whether the picked entity should outlast
    // the next paint.
    struct TCase {
        TPickupMetafile Next;
        bool Kept;
    };
    const TCase cases[] = {{pmDoing, true}, {pmLastArea, true}, {pmPickInsert, true}, {pmLinePick, false}, {pmNone, false}};
    for (const TCase& c : cases) {
        CaImageMediator().SetPickupMetafileState(pmMultiPoint);
        // A click toggles, so a pick kept by the previous case must go first. Without this, the
        // click in the pmLastArea case would unpick the lamp kept by pmDoing, and the size would
        // be 0 instead of 1.
        Oper().SelectedEntities().clear();
        Click(500, 500);
        ASSERT_EQ(Oper().SelectedEntities().size(), 1u);
        CaImageMediator().SetPickupMetafileState(c.Next);
        // Changing the mode alone is not enough for the check: the list is emptied during
        // painting.
        Repaint();
        EXPECT_EQ(Oper().SelectedEntities().size(), c.Kept ? 1u : 0u) << int(c.Next);
    }
}

TEST_F(RecognitionPageTest, PickedLinesShowBlueDashesAndLeavingTheLinePickEmptiesThem)
{
    ShowPlan(LightingPlan);
    CaImageMediator().SetPickupMetafileState(pmLinePick);
    // The stretch from 650 to 1150 stays inside the wire, which runs from 600 to 1200, so its ends
    // do not affect the count.
    const QRect along = AroundCad(650, 1000, 1150, 1000, 2);
    const int before = CountColour(0x0000FF, along);
    // The entities are put in the list directly, without clicks, so this test depends on the
    // drawing of the overlay and not on hitting a thin line with the mouse.
    Oper().UpdateLineEntities(ByHandle("line 2"));
    Oper().UpdateLineEntities(ByHandle("polyline 0"));
    // Four pixels on, four off: about half of the segment's pixels are blue.
    const int wirePixels = ScreenOf(1150, 1000).x() - ScreenOf(650, 1000).x();
    // Keeps the thresholds below meaningful: on a very short stretch, a single dash more or less
    // would decide the result.
    ASSERT_GT(wirePixels, 40);
    const int dashed = CountColour(0x0000FF, along);
    // The limit is two fifths, a little under the expected half, to leave room for where the
    // dashes begin. For a wire of 200 pixels, more than 80 additional blue pixels are needed,
    // where an even pattern gives about 100 in one row.
    EXPECT_GT(dashed, before + wirePixels * 2 / 5) << "blue dashes along the wire";
    EXPECT_GT(CountColour(0xFFFFFF, along), wirePixels / 4) << "on white between the dashes";
    // This segment is vertical, so its length is the difference in y. Its sign depends on the
    // direction of the screen's y axis, hence the std::abs below.
    const int legPixels = ScreenOf(1200, 1550).y() - ScreenOf(1200, 1750).y();
    EXPECT_GT(CountColour(0x0000FF, AroundCad(1200, 1550, 1200, 1750, 2)), std::abs(legPixels) * 2 / 5)
        << "the polyline's second segment";
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*FView, QStringLiteral("recognition_line_pick.png")).isEmpty());
    CaImageMediator().SetPickupMetafileState(pmNone);
    Repaint();
    EXPECT_TRUE(Oper().LineEntities().empty());
}

TEST_F(RecognitionPageTest, ARasterPageHasNoCADImageAndDrawsNoPick)
{
    // The fixture starts on a PNG page.
    ASSERT_FALSE(Proxy().IsCAD());
    EXPECT_EQ(Oper().GetCADImage(), nullptr);
    EXPECT_EQ(Oper().PickupEntity(100, 100), nullptr);
    EXPECT_EQ(Oper().FindInsertAtPoint({100, 100, 0}), nullptr);
    // Turns on a mode that does draw an overlay on a CAD page, so that the unchanged buffer below
    // is due to the page being a raster one.
    CaImageMediator().SetPickupMetafileState(pmMultiPoint);
    TBitmap32 buffer(200, 200);
    buffer.Clear(0xFFFFFFFFu);
    // copy() makes a deep copy. A plain QImage copy would share its pixels with the buffer, and
    // the comparison after DrawToBuffer needs pixels of its own.
    const QImage before = buffer.Image().copy();
    Oper().DrawToBuffer(buffer);
    EXPECT_EQ(buffer.Image(), before);
    EXPECT_FALSE(Oper().HasMultiplePickPointHint()) << "not a CAD page";
}

// Each mode turns on its own hint only. The texts come from static methods, so they can be read
// whatever the mode, while the Has... methods decide whether one is to be shown.
TEST_F(RecognitionPageTest, TheHintsOfTheMultipleAndLinePicks)
{
    ShowPlan(LightingPlan);
    CaImageMediator().SetPickupMetafileState(pmMultiPoint);
    EXPECT_TRUE(Oper().HasMultiplePickPointHint());
    EXPECT_FALSE(Oper().HasLinePickHint());
    EXPECT_EQ(TCaImageCADOper::GetMultiplePickHint(), QStringLiteral("请点选要识别的块图形，右击开始识别，ESC取消"));
    CaImageMediator().SetPickupMetafileState(pmLinePick);
    EXPECT_TRUE(Oper().HasLinePickHint());
    EXPECT_EQ(TCaImageCADOper::GetLinePickHint(), QStringLiteral("左键选择或框选要识别的管线，右键确认，ESC取消"));
}

TEST_F(RecognitionPageTest, FindInsertAtPointTakesTheSmallerNestedOneWithinTenUnitsAndNoneTooLarge)
{
    // A lamp (100) inside a panel (300) around one centre; a large hall (1100 x 1100) alone.
    ShowPlan(R"({
      "blocks": [{"name": "灯", "size": 100}],
      "inserts": [{"block": "灯", "at": [500, 500], "scale": 3}, {"block": "灯", "at": [500, 500]},
                  {"block": "灯", "at": [2000, 1200], "scale": 11}],
      "lines": [{"from": [0, 0], "to": [1, 0]}, {"from": [2999, 2000], "to": [3000, 2000]}]
    })");
    // The panel comes first in the drawing, so a search that stopped at its first hit would return
    // it at the shared centre instead of the lamp.
    TsgDXFEntity* panel = ByHandle("insert 0");
    TsgDXFEntity* lamp = ByHandle("insert 1");
    ASSERT_TRUE(panel && lamp);
    // The edges are read from the entities so that the cases test the tolerance itself. With the
    // lamp's right edge at 550, x = 560 still finds it, while 560.5 finds only the panel, which
    // reaches to 650.
    const QRectF box = lamp->Box();
    const QRectF panelBox = panel->Box();
    struct TCase {
        double X, Y;
        TsgDXFEntity* Expected;
        const char* Why;
    };
    // The last case is the block at scale 11: 1100 x 1100 is 1,210,000, above the limit, so even
    // its very centre gives nothing.
    const TCase cases[] = {
        {500, 500, lamp, "the smaller of two nested"},
        {box.right() + 10, 500, lamp, "10 units outside the lamp"},
        {box.right() + 10.5, 500, panel, "10.5 outside the lamp, inside the panel"},
        {panelBox.right() + 10, 500, panel, "10 outside the panel"},
        {panelBox.right() + 10.5, 500, nullptr, "10.5 outside both"},
        {2000, 1200, nullptr, "an area above 1,000,000 never"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Oper().FindInsertAtPoint({c.X, c.Y, 0}), c.Expected) << c.Why;
}

TEST_F(RecognitionPageTest, FindPointShapeAtExactOrWithinTheSymbolAndNewPickShapeInTheBox)
{
    TCaComponentSet* lamps = AddSet(QStringLiteral("灯具"), tdtPoint);
    TCaComponent* lamp = Place(lamps);
    // The first two points are 5e-7 apart, closer than the exact tolerance of 1e-6, so both match
    // at (100, 100) and the list order decides.
    TCaDigitizerShape* a = Draw(lamp, TCaShapePoint::StaticClass(), {{100, 100}});
    TCaDigitizerShape* b = Draw(lamp, TCaShapePoint::StaticClass(), {{100.0000005, 100}});
    TCaDigitizerShape* c = Draw(lamp, TCaShapePoint::StaticClass(), {{300, 300}});
    auto* graphic = dynamic_cast<TCaShapePoint*>(c->ShapeGraphic());
    ASSERT_NE(graphic, nullptr);
    const double side = graphic->GetSideLength(1);
    ASSERT_GT(side, 0);
    // The view reports a zoom of 0.5, yet the cases for the symbol below are measured with the
    // side length taken for zoom 1.
    Oper().ImageZoomEvent = [] { return 0.5; };
    struct TCase {
        double X, Y;
        bool Exact;
        TCaBaseShape* Expected;
        const char* Why;
    };
    // At x = 100.0000014 the first point is 1.4e-6 away and the second 9e-7, so only the second is
    // within 1e-6. At 100.000002 the distances are 2e-6 and 1.5e-6, and neither matches. The cases
    // with 0.9 and 1.1 of the side lie just inside and just outside the reach of the symbol.
    const TCase cases[] = {
        {100, 100, true, a, "exact: the first in list order"},
        {100.0000014, 100, true, b, "exact: within 1e-6 of the second only"},
        {100.000002, 100, true, nullptr, "exact: 2e-6 off"},
        {300 + side * 0.9, 300, false, c, "within the symbol at zoom 1"},
        {300 + side * 1.1, 300, false, nullptr, "beyond it"},
        {300, 300 - side * 0.9, false, c, "within it in y"},
    };
    for (const TCase& t : cases)
        EXPECT_EQ(Oper().FindPointShapeAt(t.X, t.Y, FPage, t.Exact), t.Expected) << t.Why;
    // Moving a point is seen at once.
    c->GetPointList()->GetPoint(0)->SetX(500);
    // Both the old and the new place are looked up: a search working from remembered positions
    // would still find the point at 300.
    EXPECT_EQ(Oper().FindPointShapeAt(300, 300, FPage, true), nullptr);
    EXPECT_EQ(Oper().FindPointShapeAt(500, 300, FPage, true), c);

    // The box holds both of the close points, and the first drawn is returned.
    EXPECT_EQ(TCaImageCADOper::NewPickShape({90, 90}, {110, 110}, FPage), a);
    // A box without any extent still finds a point lying exactly on it.
    EXPECT_EQ(TCaImageCADOper::NewPickShape({500, 300}, {500, 300}, FPage), c) << "bounds included";
    EXPECT_EQ(TCaImageCADOper::NewPickShape({0, 0}, {50, 50}, FPage), nullptr);
}

TEST_F(RecognitionPageTest, TheRulerMeasuresTwoClicksAndTheSnappedPoints)
{
    ShowPlan(LightingPlan);
    std::vector<std::pair<int, double>> measured;
    // Collects the mode and distance of each report, so the test can also tell that the first
    // click reports nothing.
    Oper().MeasuredDistanceEvent = [&](int AMode, double ADistance) { measured.emplace_back(AMode, ADistance); };
    CaImageMediator().SetPickupMetafileState(pmRuler);
    Oper().SetHasPaintedMergeDtc(true);
    EXPECT_TRUE(Oper().HasMeasureDistanceHint());
    EXPECT_EQ(Oper().GetMeasureDistanceHint(QString()), QStringLiteral("请选择量取的起点"));
    Click(800, 800);
    EXPECT_EQ(Oper().GetMeasureDistanceHint(QString()), QStringLiteral("请选择量取的终点"));
    EXPECT_TRUE(measured.empty());
    // The second click completes the measurement even at the same place. A distance of 0 is a
    // valid result and is reported like any other.
    Click(800, 800);
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_EQ(measured[0].first, int(pmRuler));
    EXPECT_NEAR(measured[0].second, 0, 1e-9) << "one point twice";
    EXPECT_FALSE(Oper().HasMeasureDistanceHint());

    // With a snap point shown, it is measured instead of the mouse point.
    const TGPointF s1 = Canvas(600, 1000), s2 = Canvas(1200, 1000);
    FCadPage->SetSnapPoint(s1.x, s1.y, QStringLiteral("端点"));
    FCadPage->SetIsDrawSnapPoint(true);
    const TGPointF off = Canvas(610, 1007);
    // The first point only sets the start, and -1 says that there is no distance yet. The mouse is
    // placed 10 and 7 units off the snap point on purpose.
    EXPECT_EQ(Oper().MeasureDistance({off.x, off.y}), -1);
    FCadPage->SetSnapPoint(s2.x, s2.y, QStringLiteral("端点"));
    FCadPage->SetIsDrawSnapPoint(true);
    const TGPointF off2 = Canvas(1190, 993);
    // Shows that the snap points were used: between the two mouse points the distance would be
    // about 580.2 (580 across and 14 down), well away from 600.
    EXPECT_NEAR(Oper().MeasureDistance({off2.x, off2.y}), 600, 1e-6);
    FCadPage->ClearSnapPoint();
}

TEST_F(RecognitionPageTest, RecognitionCommandsStartByNameOneInstanceEachAndStopTheOneBefore)
{
    // Commands are looked up by class name, so both classes must be registered before the first
    // SetBaseCADCommand.
    TCaCommandFactory::GetInstance().RegisterOwnClasses<TCaTestCircuitCommand, TCaTestCasingCommand>();
    // Refused on the raster page, with the prompt; nothing starts.
    EXPECT_FALSE(Oper().SetBaseCADCommand(QStringLiteral("TCaTestCircuitCommand")));
    EXPECT_EQ(Asked, QStringList{QStringLiteral("此操作只针对CAD图纸!")});
    EXPECT_EQ(CaImageMediator().GetCommand(), nullptr);

    ShowPlan(LightingPlan);
    CommandLog.clear();
    // On a CAD page a name that was not registered is refused as well, and no command becomes
    // current.
    EXPECT_FALSE(Oper().SetBaseCADCommand(QStringLiteral("TCaNoSuchCommand")));
    EXPECT_EQ(CaImageMediator().GetCommand(), nullptr);

    ASSERT_TRUE(Oper().SetBaseCADCommand(QStringLiteral("TCaTestCircuitCommand")));
    // Kept for the rest of the test, also after another command has taken over. That works because
    // the instance is cached: the checks further down read its state and compare it with the
    // command started later.
    TCaBaseCommand* circuit = CaImageMediator().GetCommand();
    ASSERT_NE(circuit, nullptr);
    EXPECT_EQ(circuit->ClassName(), QStringLiteral("TCaTestCircuitCommand"));
    EXPECT_EQ(circuit->GetCommandState(), cmsPrepare);
    TsgCADImage* image = Oper().GetCADImage();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->SelectionMatrixMode) << "picking by point works while it runs";

    // Another one: it starts first, then the one before stops (and is tidied up).
    ASSERT_TRUE(Oper().SetBaseCADCommand(QStringLiteral("TCaTestCasingCommand")));
    // The casing command appears with its own name although its DoStart is inherited. Its start
    // comes before the stop of the circuit command, so for a moment both have been started.
    EXPECT_EQ(CommandLog, (QStringList{"TCaTestCircuitCommand start", "TCaTestCasingCommand start",
                                       "TCaTestCircuitCommand stop", "TCaTestCircuitCommand clear"}));
    EXPECT_EQ(circuit->GetCommandState(), cmsFinish);

    // The same class again: the one cached instance, reset and started anew.
    CommandLog.clear();
    ASSERT_TRUE(Oper().SetBaseCADCommand(QStringLiteral("TCaTestCircuitCommand")));
    EXPECT_EQ(CaImageMediator().GetCommand(), circuit);
    EXPECT_EQ(circuit->GetCommandState(), cmsPrepare);
    // Only the first entry is compared, because replacing the casing command can add its own stop
    // and clear after this one.
    EXPECT_EQ(CommandLog.first(), QStringLiteral("TCaTestCircuitCommand start"));

    // Esc ends it: the selection matrix goes, then its lists.
    CommandLog.clear();
    CaImageMediator().SetCommand(nullptr);
    EXPECT_EQ(CommandLog, (QStringList{"TCaTestCircuitCommand stop", "TCaTestCircuitCommand clear"}));
    EXPECT_FALSE(image->SelectionMatrixMode);
}

// Texts to pick: one of blanks, a two-line multi-line text, a plain one.
const QByteArray TextPlan = R"({
  "lines": [{"from": [0, 0], "to": [1, 0]}, {"from": [2999, 2000], "to": [3000, 2000]}],
  "texts": [{"text": "   ", "at": [500, 500], "height": 100}, {"text": " WL1 ", "at": [500, 1500], "height": 100}],
  "mtexts": [{"text": "AB\\PCD", "at": [1500, 1000], "height": 100}]
})";

// Uses the real commands instead of the logging ones, and judges them by the clipboard, the hint
// and whether the command is still current.
class PickCADWordTest : public RecognitionPageTest {
protected:
    void SetUp() override
    {
        RecognitionPageTest::SetUp();
        RegisterRecognitionClasses();
        // The clipboard outlives a single test. A known text in it makes it possible to see that a
        // failed pick has left it alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }
    // Gives null both when no command is current and when the current one is of another class, so
    // it serves to check that the command is running and that it has ended.
    TCaPickCADWordCommand* Current() { return dynamic_cast<TCaPickCADWordCommand*>(CaImageMediator().GetCommand()); }
    // A screen point inside the entity's box where the view's pick finds it.
    QPoint CentreOf(const char* AKey)
    {
        // The middle of a text's box may fall between its strokes, so the box is searched on a
        // grid of 19 x 19 inner points, from 5% to 95% of each side. The first point at which the
        // pick returns this very entity is used, which need not be near the centre. The tests call
        // this once the command is running.
        TsgDXFEntity* e = ByHandle(AKey);
        const QRectF b = e->Box();
        for (int j = 1; j < 20; ++j)
            for (int i = 1; i < 20; ++i) {
                const TGPointF c = Canvas(b.left() + b.width() * i / 20, b.top() + b.height() * j / 20);
                if (Oper().PickupEntity(c.x, c.y) == e)
                    return FView->DrawingToScreen(c.x, c.y);
            }
        // Reached when no grid point hits the entity. The centre is returned all the same, and the
        // expectations of the calling test then show the failure.
        return ScreenOf(b.center().x(), b.center().y());
    }
};

TEST_F(PickCADWordTest, FromTheMenuAClickCopiesTheTrimmedTextAndAMoveOnBothAxesEndsIt)
{
    ShowPlan(TextPlan);
    ASSERT_TRUE(Oper().CanPickCadWord());
    // The argument tells whether the command comes from the shortcut; false stands for the menu.
    // The two differ in what arms the end: here the release of the left button, with the shortcut
    // the release of C.
    ASSERT_TRUE(Oper().SetPickCADWordCommand(false));
    TCaPickCADWordCommand* command = Current();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetDrawingHint(), QStringLiteral("请左键点击要提取的cad文字"));
    Repaint();
    // Blanks only: no text, the clipboard as it was.
    const QPoint blanks = CentreOf("text 0");
    QTest::mouseClick(FView->Image, Qt::LeftButton, Qt::NoModifier, blanks);
    // The hint follows the result of the last pick: it asks for a click before any, then reports
    // failure or success. A failure does not end the command, so another text can be tried.
    EXPECT_EQ(command->PickResult(), prFail);
    EXPECT_EQ(command->GetDrawingHint(), QStringLiteral("没有可提取的cad文字"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    ASSERT_EQ(Current(), command) << "still running";
    // The two lines of the multi-line text, joined.
    const QPoint mtext = CentreOf("mtext 0");
    QTest::mouseClick(FView->Image, Qt::LeftButton, Qt::NoModifier, mtext);
    EXPECT_EQ(command->PickResult(), prSuccess);
    // The text is written as AB\PCD, where \P is the line break of multi-line texts. It is dropped
    // without a space or newline in its place.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ABCD"));
    EXPECT_EQ(command->GetDrawingHint(), QStringLiteral("提取cad文字成功！"));
    EXPECT_TRUE(command->PrepareToFinish()) << "a left release from the menu arms the end";
    // Along one axis only it goes on; on both it ends.
    QTest::mouseMove(FView->Image, mtext + QPoint(20, 0));
    EXPECT_EQ(Current(), command);
    QTest::mouseMove(FView->Image, mtext + QPoint(20, 20));
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(command->GetCommandState(), cmsFinish);
}

TEST_F(PickCADWordTest, FromCtrlCAReleaseOfTheMouseDoesNotArmItReleasingCDoes)
{
    ShowPlan(TextPlan);
    ASSERT_TRUE(Oper().SetPickCADWordCommand(true));
    TCaPickCADWordCommand* command = Current();
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->FromShortCut());
    Repaint();
    const QPoint text = CentreOf("text 1");
    // The Control modifier is sent along because the user still holds Ctrl+C during this click.
    QTest::mouseClick(FView->Image, Qt::LeftButton, Qt::ControlModifier, text);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("WL1"));
    EXPECT_FALSE(command->PrepareToFinish());
    // The move is on both axes and would end an armed command, so that it stays current shows that
    // the click alone has not armed it.
    QTest::mouseMove(FView->Image, text + QPoint(30, 30));
    EXPECT_EQ(Current(), command) << "not armed: more texts can be clicked";
    // While one command is current a second start is refused, so a repeated shortcut does not
    // replace the running one.
    EXPECT_FALSE(Oper().SetPickCADWordCommand(true)) << "a command is current";
    QTest::keyRelease(FView->Image, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(command->PrepareToFinish());
}

TEST_F(PickCADWordTest, NothingStartsOnAPaperLayoutOrInAPickMode)
{
    ShowPlan(TextPlan);
    CaImageMediator().SetPickupMetafileState(pmMultiPoint);
    EXPECT_FALSE(Oper().CanPickCadWord());
    EXPECT_FALSE(Oper().SetPickCADWordCommand(false));
    // The mode is put back first, so that the paper layout alone is the reason for the refusals
    // that follow.
    CaImageMediator().SetPickupMetafileState(pmNone);
    FCadPage->SetLayout(QStringLiteral("布局1"));
    EXPECT_FALSE(Oper().CanPickCadWord());
    EXPECT_FALSE(Oper().SetPickCADWordCommand(true));
    EXPECT_EQ(CaImageMediator().GetCommand(), nullptr);
}

} // namespace
