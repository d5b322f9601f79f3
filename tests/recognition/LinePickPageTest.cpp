// Joining the picked runs of a real CAD page: the page's merge distance, the helper's merge
// switch and the page's blocks, which keep the pieces that meet at them apart.
#include "LinePickSupport.h"
#include "Forms/component_forms/unFrmCurSysLoop.h"
#include <QCheckBox>

using namespace viewtest;

namespace {

// Lamps at (1000, 500) and (2500, 500); a wire broken at the first lamp, a wire broken 0.3
// away from anything, and a wire from the first lamp to the second, broken 0.3 halfway.
const QByteArray BrokenWires = R"({
  "layers": [{"name": "电气-照明", "color": 1}],
  "blocks": [{"name": "灯", "size": 100}],
  "inserts": [{"block": "灯", "at": [1000, 500], "layer": "电气-照明"},
              {"block": "灯", "at": [2500, 500], "layer": "电气-照明"}],
  "lines": [{"from": [0, 0], "to": [1, 0]}, {"from": [2999, 2000], "to": [3000, 2000]},
            {"from": [600, 500], "to": [995, 500], "layer": "电气-照明"},
            {"from": [1005, 500], "to": [1400, 500], "layer": "电气-照明"},
            {"from": [600, 1000], "to": [1200, 1000], "layer": "电气-照明"},
            {"from": [1200.3, 1000], "to": [2000, 1000], "layer": "电气-照明"},
            {"from": [1005, 500], "to": [1700, 500], "layer": "电气-照明"},
            {"from": [1700.3, 500], "to": [2455, 500], "layer": "电气-照明"}]
})";

class LinePickPageTest : public rectest::LinePickFixture {
protected:
    void SetUp() override
    {
        // The base goes first because it clears the entities manager; run afterwards, it would
        // drop what showing the drawing had put there.
        LinePickFixture::SetUp();
        ShowInstallDrawing(BrokenWires, QStringLiteral("断线"));
    }
};

TEST_F(LinePickPageTest, RunsJoinOverThePagesDistanceButNotAtABlock)
{
    const auto make = [] {
        return Runs({{{600, 500}, {995, 500}}, {{1005, 500}, {1400, 500}}, {{600, 1000}, {1200, 1000}},
                     {{1200.3, 1000}, {2000, 1000}}});
    };
    // The gap at the first lamp is 10 (995 to 1005) and the other is 0.3, so a distance of 20
    // covers both. What keeps the first pair apart is therefore the block, not the distance.
    FCadPage->SetMaxMergeDistance(20);
    Oper().SetIsMerge(true);
    std::vector<std::unique_ptr<TCaEntityPointLists>> runs = make();
    Oper().MergeBrokenLines(runs);
    // Four runs less one join make three.
    ASSERT_EQ(runs.size(), 3u) << "the pieces at the lamp stay apart";
    EXPECT_EQ(runs[0]->Count(), 2);
    EXPECT_EQ(runs[1]->Count(), 2);
    // A join keeps the points of both pieces, so 2 + 2 give 4, with the two broken ends at 1200
    // and 1200.3 in the middle.
    ASSERT_EQ(runs[2]->Count(), 4);
    EXPECT_EQ(runs[2]->FPoints.back().x, 2000);

    // Without the switch nothing joins; a distance too small for the gap of 0.3 + 0.5 still joins it.
    Oper().SetIsMerge(false);
    runs = make();
    Oper().MergeBrokenLines(runs);
    EXPECT_EQ(runs.size(), 4u);
    Oper().SetIsMerge(true);
    FCadPage->SetMaxMergeDistance(0);
    runs = make();
    Oper().MergeBrokenLines(runs);
    EXPECT_EQ(runs.size(), 3u);
}

TEST_F(LinePickPageTest, PickedWiresBecomeRunsOfTheCurrentSetEndingOnTheLampsInOneUndoStep)
{
    // The pick needs a current system number; without one it makes nothing, as the next test
    // shows.
    CurrentLoop();
    TCaComponentSet* lamps = AddSet(QStringLiteral("灯具"), tdtPoint);
    // The lamps have to be on the page before the pick, because the ends of the new runs are drawn
    // to devices already there.
    TCaDigitizerShape* first = PlaceLamp(lamps, 1000, 500);
    TCaDigitizerShape* second = PlaceLamp(lamps, 2500, 500);
    TCaComponentSet* wires = AddSet(QStringLiteral("照明配线"), tdtLines);
    // The pick takes no set as an argument: its runs go into whichever set is current.
    Sets()->SetCurrentCompSet(wires);
    // Counted after the lamps are placed, so the difference later is made up of runs alone.
    const int before = FPrj->GetCaComponentList()->Count();
    FCadPage->SetMaxMergeDistance(0);
    Oper().SetIsMerge(true);
    for (const char* key : {"line 4", "line 5", "line 6", "line 7"})
        Oper().LineEntities().push_back(Entity(FHandles.value(QString::fromUtf8(key))));
    ASSERT_EQ(Oper().LineEntities().size(), 4u);
    Mediator().SetPickupMetafileState(pmLinePick);
    // Drops messages recorded earlier, so the comparison below sees just what this pick says.
    Asked.clear();
    Oper().LinePickSelect();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("识别成功！")});
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
    EXPECT_TRUE(Oper().List().empty()) << "the runs are freed";
    EXPECT_TRUE(Oper().LineEntities().empty());

    const std::vector<TCaComponent*> runs = Runs(wires);
    // The size is asserted because runs[0] and runs[1] are read next.
    ASSERT_EQ(runs.size(), 2u) << "each pair of pieces broken 0.3 apart joins";
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), before + 2);
    // The first run runs from (600, 1000) to (2000, 1000), on no lamp.
    TCaDigitizerShape* plain = ShapeOf(runs[0]);
    ASSERT_NE(plain, nullptr);
    ASSERT_EQ(plain->GetPointList()->Count(), 4);
    // Shapes store canvas coordinates, so drawing points have to go through Canvas before they are
    // compared.
    const TGPointF start = Canvas(600, 1000), end = Canvas(2000, 1000);
    EXPECT_DOUBLE_EQ(plain->GetPointList()->GetPoint(0)->GetX(), start.x);
    EXPECT_DOUBLE_EQ(plain->GetPointList()->GetPoint(3)->GetX(), end.x);
    // The run between the lamps ends exactly on their points.
    TCaDigitizerShape* between = ShapeOf(runs[1]);
    ASSERT_NE(between, nullptr);
    ASSERT_EQ(between->GetPointList()->Count(), 4);
    // The wire was drawn from 1005 to 2455, inside the lamps' blocks. Its ends move by 5 and 45 to
    // the lamps' own points at 1000 and 2500, so the lamp shapes serve as the expected values.
    EXPECT_DOUBLE_EQ(between->GetPointList()->GetPoint(0)->GetX(), first->GetPointList()->GetPoint(0)->GetX());
    EXPECT_DOUBLE_EQ(between->GetPointList()->GetPoint(0)->GetY(), first->GetPointList()->GetPoint(0)->GetY());
    EXPECT_DOUBLE_EQ(between->GetPointList()->GetPoint(3)->GetX(), second->GetPointList()->GetPoint(0)->GetX());
    EXPECT_DOUBLE_EQ(between->GetPointList()->GetPoint(3)->GetY(), second->GetPointList()->GetPoint(0)->GetY());
    // Point 1 is the end of the first piece, at 1700. Only the outer ends are moved to a device.
    EXPECT_DOUBLE_EQ(between->GetPointList()->GetPoint(1)->GetX(), Canvas(1700, 500).x) << "inner points as drawn";

    // One undo takes both away.
    QString error;
    // A single Undo has to remove both runs, which shows that they were recorded as one step.
    ASSERT_TRUE(TCaUndoCommandList::GetInstance().Undo(error)) << error.toStdString();
    EXPECT_TRUE(Runs(wires).empty());
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), before);
}

TEST_F(LinePickPageTest, WithoutASystemNumberOrALineSetNothingIsMadeAndNothingClaimsSuccess)
{
    // CurrentLoop is left out on purpose here, so the set is fine and only the system number is
    // missing.
    TCaComponentSet* wires = AddSet(QStringLiteral("照明配线"), tdtLines);
    Sets()->SetCurrentCompSet(wires);
    std::vector<QString> boxes;
    // Collects the message texts in place of the installed procedure. The lambda refers to boxes,
    // so the old procedure must be back before that vector goes out of scope.
    const TMessageBoxProc old = SetMessageBoxProc([&boxes](const QString& AText, const QString&, TMsgBoxIcon) {
        boxes.push_back(AText);
    });
    const int before = FPrj->GetCaComponentList()->Count();
    // An earlier undo leaves a redo tail, which any new step drops.
    TCaUndoCommandList::GetInstance().Clear();
    // Taken after Clear, so the later comparison shows whether the refused pick left a step
    // behind.
    const int steps = TCaUndoCommandList::GetInstance().Count();
    Oper().LineEntities().push_back(Entity(FHandles.value(QStringLiteral("line 2"))));
    Asked.clear();
    Oper().LinePickSelect();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("没有选择或设置"))) << boxes[0].toStdString();
    EXPECT_TRUE(Asked.isEmpty()) << "no success after the missing system number";
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), before);
    EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), steps) << "no empty undo step";

    // Now a system number exists, which leaves the type of the current set as the one thing that
    // can stop the pick.
    CurrentLoop();
    TCaComponentSet* lamps = AddSet(QStringLiteral("灯具"), tdtPoint);
    Sets()->SetCurrentCompSet(lamps);
    Oper().LineEntities().push_back(Entity(FHandles.value(QStringLiteral("line 2"))));
    Oper().LinePickSelect();
    EXPECT_TRUE(Asked.isEmpty()) << "a point set makes no runs";
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), before);
    SetMessageBoxProc(old);
}

TEST_F(LinePickPageTest, ACableTrayRunGetsOneWiringSituationShape)
{
    CurrentLoop();
    FCadPage->SetHorizontalScale(1);
    FCadPage->SetVerticalScale(1);
    TCaComponentSet* trays = AddSet(QStringLiteral("桥架"), tdtLines, {}, QStringLiteral("强电桥架"));
    Sets()->SetCurrentCompSet(trays);
    // One picked wire, so one run is expected and there is a single shape to examine.
    Oper().LineEntities().push_back(Entity(FHandles.value(QStringLiteral("line 4"))));
    Oper().LinePickSelect();
    const std::vector<TCaComponent*> runs = Runs(trays);
    ASSERT_EQ(runs.size(), 1u);
    TCaDigitizerShape* shape = ShapeOf(runs[0]);
    ASSERT_NE(shape, nullptr);
    // The wiring situation hangs on the run's digitizer shape as its exponent shape; it is not a
    // further section of the component.
    TCaBaseShape* situation = shape->GetExponentShape();
    ASSERT_NE(situation, nullptr);
    EXPECT_EQ(situation->GetName(), QStringLiteral("配线状况"));
}

TEST_F(LinePickPageTest, TheRectanglePickTakesWhatLiesInsideAsPressedAndReleased)
{
    TCaCadImage* cad = FView->ShownCadImage();
    // The page may show no CAD image, or one without a graphic, so each link is tested before the
    // next is followed.
    TsgCADImage* image = cad && cad->CadGraphic() ? cad->CadGraphic()->GetCadImg() : nullptr;
    ASSERT_NE(image, nullptr);
    // The rectangle pick works in buffer pixels, so a drawing point is first turned into a canvas
    // point and then into a pixel.
    const auto pixel = [this](double X, double Y) {
        const TGPointF p = Canvas(X, Y);
        return QPoint(Oper().CanvasToBufferX(p.x), Oper().CanvasToBufferY(p.y));
    };
    // Around the two wires at y 1000 (600 to 2000), not the lamp wires at y 500.
    const QRect box = QRect(pixel(550, 1050), pixel(2050, 950)).normalized();
    Oper().LineEntities().clear();
    // The corners are handed over reversed, so Left is greater than Right and no point can lie
    // between them. The method must not sort them itself.
    Oper().PickUpLineEntityWithRect(image, box.right(), box.bottom(), box.left(), box.top());
    EXPECT_TRUE(Oper().LineEntities().empty()) << "from lower right to upper left nothing is inside";
    // QRect's right() and bottom() are the last pixels inside, while the pick leaves its right and
    // bottom bounds out, hence the + 1.
    Oper().PickUpLineEntityWithRect(image, box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    ASSERT_EQ(Oper().LineEntities().size(), 2u);
    EXPECT_EQ(Oper().LineEntities()[0], Entity(FHandles.value(QStringLiteral("line 4"))));
    EXPECT_EQ(Oper().LineEntities()[1], Entity(FHandles.value(QStringLiteral("line 5"))));
    // The same rectangle again takes them out; a rectangle ending at a line's end pixel misses it.
    Oper().PickUpLineEntityWithRect(image, box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    EXPECT_TRUE(Oper().LineEntities().empty());
    const QPoint end = pixel(2000, 1000);
    Oper().PickUpLineEntityWithRect(image, box.left(), box.top(), end.x(), box.bottom() + 1);
    ASSERT_EQ(Oper().LineEntities().size(), 1u) << "Right is not inside";
    EXPECT_EQ(Oper().LineEntities()[0], Entity(FHandles.value(QStringLiteral("line 4"))));
}

TEST_F(LinePickPageTest, ADragOnTheViewPicksTheLinesInsideOnlyFromUpperLeftToLowerRight)
{
    // The drag needs screen positions, not buffer pixels, so the canvas point goes through the
    // view's own conversion.
    const auto screen = [this](double X, double Y) {
        const TGPointF p = Canvas(X, Y);
        return FView->DrawingToScreen(p.x, p.y);
    };
    // Painting now and handling the waiting events keeps leftovers from showing the page out of
    // the drag that follows.
    FView->Image->repaint();
    QApplication::processEvents();
    Mediator().SetPickupMetafileState(pmLinePick);
    Oper().LineEntities().clear();
    DragOn(FView->Image, screen(2050, 950), screen(550, 1050));
    EXPECT_TRUE(Oper().LineEntities().empty()) << "lower right to upper left";
    DragOn(FView->Image, screen(550, 1050), screen(2050, 950));
    ASSERT_EQ(Oper().LineEntities().size(), 2u);
    EXPECT_EQ(Oper().LineEntities()[0], Entity(FHandles.value(QStringLiteral("line 4"))));
    // The mediator outlives the test, so the pick state is put back by hand.
    Mediator().SetPickupMetafileState(pmNone);
}

TEST_F(LinePickPageTest, TheSprinklerTwinMakesEveryRunAndLeavesTheDevicesSystemNumbers)
{
    CurrentLoop();
    TCaComponentSet* lamps = AddSet(QStringLiteral("灯具"), tdtPoint);
    TCaDigitizerShape* lampShape = PlaceLamp(lamps, 1000, 500);
    TCaComponent* lamp = Mediator().GetCaComponent(lampShape);
    ASSERT_NE(lamp, nullptr);
    // A number of its own makes a later change on the lamp visible.
    lamp->SetLoopIDPath(QStringLiteral("别的回路"));
    // Runs hand their system number on only with the window's switch on.
    TfrmCurSysLoop loopWindow;
    loopWindow.chkIsUseLineLoop->setChecked(true);
    // The view now points to a window on this test's stack, so the last line of the test has to
    // detach it again.
    FView->SetCurLoopForm(&loopWindow);
    TCaComponentSet* wires = AddSet(QStringLiteral("喷淋管"), tdtLines);
    Sets()->SetCurrentCompSet(wires);
    TCaAddShapeUndoCommand undo;
    undo.SetImageMediator(&Mediator());

    // The first run starts on the lamp, the second touches no device. These are plain point lists
    // without a show flag, so both are made.
    std::vector<std::vector<TGPointF>> plain{{{1000, 500}, {1700, 500}, {2400, 500}}, {{600, 1000}, {2000, 1000}}};
    EXPECT_EQ(Oper().GenSplashLineComps(false, plain, &undo, nullptr, nullptr), 2);
    std::vector<TCaComponent*> made = Runs(wires);
    ASSERT_EQ(made.size(), 2u);
    const TCaPoint* start = ShapeOf(made[0])->GetPointList()->GetPoint(0);
    EXPECT_DOUBLE_EQ(start->GetX(), lampShape->GetPointList()->GetPoint(0)->GetX()) << "the end on the lamp";
    EXPECT_EQ(lamp->GetLoopIDPath(), QStringLiteral("别的回路")) << "no system number handed on";

    // The line twin skips a hidden run and hands the run's number to the lamp.
    std::vector<std::unique_ptr<TCaEntityPointLists>> shown = Runs({{{1000, 500}, {1700, 500}}, {{600, 1000}, {900, 1000}}});
    shown[1]->FIsNeedShow = false;
    EXPECT_EQ(Oper().GenLineComps(false, shown, &undo, nullptr, nullptr), 1);
    made = Runs(wires);
    // Two runs from the sprinkler call plus one from here. The components come in list order, so
    // made[2] is the new run.
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(lamp->GetLoopIDPath(), made[2]->GetLoopIDPath());
    EXPECT_NE(lamp->GetLoopIDPath(), QStringLiteral("别的回路"));
    FView->SetCurLoopForm(nullptr);
}

TEST_F(LinePickPageTest, TheColourPicksPreviewJoinsBrokenPiecesAsTheLinePickDoes)
{
    FCadPage->SetMaxMergeDistance(0);
    Oper().SetIsMerge(true);
    std::vector<std::unique_ptr<TCaEntityPointLists>> alone =
        Runs({{{600, 500}, {995, 500}}, {{1005, 500}, {1400, 500}}, {{600, 1000}, {1200, 1000}},
              {{1200.3, 1000}, {2000, 1000}}, {{1005, 500}, {1700, 500}}, {{1700.3, 500}, {2455, 500}}});
    Oper().MergeBrokenLines(alone);
    // If nothing had joined, the comparison would hold without testing the joining, so at least
    // one join is required first.
    ASSERT_LT(alone.size(), 6u);
    // The return value counts the 6 wires found before joining; the two short corner lines are not
    // among them. List() holds the runs after joining, so its size is smaller.
    ASSERT_EQ(Oper().LinePickWithColor(Entity("line 2"), true, false), 6);
    ASSERT_EQ(Oper().List().size(), alone.size());
    for (size_t i = 0; i < alone.size(); ++i) {
        const std::vector<TGPointF>& got = Oper().List()[i]->FPoints;
        const std::vector<TGPointF>& want = alone[i]->FPoints;
        ASSERT_EQ(got.size(), want.size()) << i;
        for (size_t k = 0; k < got.size(); ++k) {
            // Exact equality is intended: both sides start from the same coordinates and go
            // through the same joining.
            EXPECT_EQ(got[k].x, want[k].x) << i << " " << k;
            EXPECT_EQ(got[k].y, want[k].y) << i << " " << k;
        }
    }
    Oper().StopPicking();
    Mediator().SetPickupMetafileState(pmNone);
}

} // namespace
