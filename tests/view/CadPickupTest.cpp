// Picking on a real DXF page as the user does it: a click on a sample symbol in the point pick
// places a component at every like symbol; duct size texts; regions; rectangle text picks.
#include "CadPickupSupport.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/recognition/forms/unsgDrawingNavigator.h"
#include <cmath>
#include <numbers>
using namespace viewtest;

namespace {

// One duct text and what reading it must give. Width and Height are compared only when Ok is true,
// so the zeros in the refused rows are fillers.
struct TDuctCase {
    QString Text;
    bool Ok;
    int Width;
    // A round duct has one size: the diameter goes to Width and Height becomes -1, as "φ200" gives
    // 200 and -1.
    int Height;
};

TEST(DuctSpecText, SizesOfRectangularAndRoundDucts)
{
    const TDuctCase cases[] = {
        {QStringLiteral("600x400(h=50)"), true, 600, 400},
        {QStringLiteral("风管 800×320"), true, 800, 320},
        {QStringLiteral("500X250"), true, 500, 250},
        {QStringLiteral("320*200"), true, 320, 200},
        {QStringLiteral("φ200"), true, 200, -1},
        {QStringLiteral("Φ160"), true, 160, -1},
        {QStringLiteral("\\U+2205200"), true, 200, -1},
        {QStringLiteral("\u2205125"), true, 125, -1},
        {QStringLiteral("D200"), true, 200, -1},
        {QStringLiteral("abc"), false, 0, 0},
        {QStringLiteral("axb"), false, 0, 0},
        {QString(), false, 0, 0},
    };
    for (const TDuctCase& c : cases) {
        // Reset for each case, so sizes left by the previous text cannot make the next one pass.
        int w = 0, h = 0;
        EXPECT_EQ(TfrmImage::ParseDuctSpecText(c.Text, w, h), c.Ok) << c.Text.toStdString();
        if (c.Ok) {
            EXPECT_EQ(w, c.Width) << c.Text.toStdString();
            EXPECT_EQ(h, c.Height) << c.Text.toStdString();
        }
    }
}

TEST(PickRegion, BorderIsInsideAndFewPointsHoldOnlyTheirEdges)
{
    // The region is a list of owned points in drawing order, and the first point isn't repeated at
    // the end. The four corners alone describe the 10 by 10 square.
    std::vector<std::unique_ptr<QPointF>> square;
    for (const QPointF p : {QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(0, 10)})
        square.push_back(std::make_unique<QPointF>(p));
    EXPECT_TRUE(TfrmImage::PointInRegion({5, 5}, square));
    EXPECT_TRUE(TfrmImage::PointInRegion({10, 5}, square)) << "on the border";
    EXPECT_TRUE(TfrmImage::PointInRegion({0, 0}, square)) << "a corner";
    // The border counts as inside, but with little slack: 0.01 beyond the edge at x = 10 is
    // already outside.
    EXPECT_FALSE(TfrmImage::PointInRegion({10.01, 5}, square));
    EXPECT_FALSE(TfrmImage::PointInRegion({5, -1}, square));
    EXPECT_FALSE(TfrmImage::PointInRegion({5, 5}, {}));
    // Two points enclose no area, so only the segment between them can hold a point. (5, 5) lies
    // on the line from (0, 0) to (10, 10), while (5, 4) is one unit off it.
    std::vector<std::unique_ptr<QPointF>> two;
    two.push_back(std::make_unique<QPointF>(0, 0));
    two.push_back(std::make_unique<QPointF>(10, 10));
    EXPECT_TRUE(TfrmImage::PointInRegion({5, 5}, two)) << "on its only edge";
    EXPECT_FALSE(TfrmImage::PointInRegion({5, 4}, two));
}

TEST(PickText, ReplaceFirstEveryAndIgnoringCase)
{
    // The search text here is one NUL character, so the string has to be handled by its length and
    // not as zero-terminated. "A", NUL, "B", NUL becomes "A B " with both NULs replaced.
    const QString nul(QChar(u'\0'));
    EXPECT_EQ(TfrmImage::ReplaceText(QStringLiteral("A") + nul + QStringLiteral("B") + nul, nul, QStringLiteral(" "), 1),
              QStringLiteral("A B "));
    // The last argument is a set of flags. With 0 only the first match is replaced and case
    // counts, with 1 every match is replaced, and 3 also ignores case. That is why "AxA" becomes
    // "bxb" with 3 but stays as it is with 1, where "a" doesn't match "A".
    EXPECT_EQ(TfrmImage::ReplaceText(QStringLiteral("aXa"), QStringLiteral("a"), QStringLiteral("b"), 0), QStringLiteral("bXa"));
    EXPECT_EQ(TfrmImage::ReplaceText(QStringLiteral("AxA"), QStringLiteral("a"), QStringLiteral("b"), 3), QStringLiteral("bxb"));
    EXPECT_EQ(TfrmImage::ReplaceText(QStringLiteral("AxA"), QStringLiteral("a"), QStringLiteral("b"), 1), QStringLiteral("AxA"));
}

TEST_F(CadPickupTest, LikeBlocksBecomeHostedComponentsAndThoseWithoutHostAreDroppedWithTheirShapes)
{
    ShowDrawing();
    Mediator().SetCurComponentSet(HostedLampsOnAWire());
    // Counted before the pick because the page may already hold shapes. Only the difference shows
    // whether the shapes of the two dropped components went with them: 10 found less 2 without a
    // host must add exactly 8.
    const int shapesBefore = FCadPage->GetDigitizerShapeList()->Count();
    Asked.clear();
    // The first argument of PickLamp selects what follows the sample: 0 places at once, 1 waits
    // for a region in pmDoing, and 2 goes to pmLastArea. The second is the overwrite option.
    PickLamp(0, false);
    // Must stop the test here, since last() needs a list that isn't empty.
    ASSERT_FALSE(Asked.isEmpty());
    EXPECT_EQ(Asked.last(), QStringLiteral("已被识别并成功布置的构件数为8个！\r\n其中，识别出的构件数为10个；"
                                           "因存在没有宿主的拾取位置，已自动忽略2个！"));
    EXPECT_EQ(PointComponents(), 8);
    EXPECT_EQ(FCadPage->GetDigitizerShapeList()->Count(), shapesBefore + 8) << "no shape stays at the two";
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
    // The selection keeps every like symbol that was found, including the two whose components
    // were dropped, so it is 10 and not 8.
    EXPECT_EQ(FView->SelectedEntities().size(), 10u);
    EXPECT_FALSE(FView->IsDrawingRect());
}

// The order of the three runs matters. The first gives 10 shapes, the overwriting one replaces
// them and stays at 10, and the last one adds a second set over the same blocks, which gives 20.
TEST_F(CadPickupTest, OverwriteKeepsOneComponentPerBlockOverTwoRuns)
{
    ShowDrawing();
    Mediator().SetCurComponentSet(PlainLamps());
    PickLamp(0, false);
    EXPECT_EQ(Asked.last(), QStringLiteral("已被识别并成功布置的构件数为10个！\r\n其中，识别出的构件数为10个。"));
    EXPECT_EQ(PointShapes(), 10);
    PickLamp(0, true);
    EXPECT_EQ(PointShapes(), 10) << "overwrite on";
    PickLamp(0, false);
    EXPECT_EQ(PointShapes(), 20) << "overwrite off";
}

TEST_F(CadPickupTest, ACircleSampleTakesOnlyTheExactRadiusAndAnEmptyRegionPlacesNothing)
{
    ShowDrawing();
    Mediator().SetCurComponentSet(PlainLamps());
    // The sample is now a circle and not a block. Circles are compared by radius without rounding,
    // so a difference of 0.0001 is enough to leave the sample as the only match.
    PickLamp(0, false, 600, 1000, false);
    EXPECT_EQ(FView->SelectedEntities().size(), 1u) << "radius 100.0001 is not like 100";
    EXPECT_EQ(PointShapes(), 1);

    // A region far from every lamp.
    PickLamp(1, false);
    ASSERT_EQ(Mediator().GetPickupMetafileState(), pmDoing);
    // While the region is being drawn the mediator says pmDoing, so the kind of pick that led here
    // is kept separately as the last pick state.
    EXPECT_EQ(FView->CaImageCADOper()->LastPickState(), int(pmPoint));
    // Each left click adds one corner. The lamps stand at x = 110 + 250 * i, the last at 2360, so
    // a region that starts at x = 2500 holds none of them.
    for (const QPointF p : {QPointF(2500, 1900), QPointF(2900, 1900), QPointF(2900, 1700)})
        Click(p.x(), p.y());
    EXPECT_EQ(FView->AreaPointList().size(), 3u);
    // The undo list is a single instance shared by the whole program, so its count is compared
    // with the value before the call and not with zero.
    const qsizetype undoBefore = TCaUndoCommandList::GetInstance().Count();
    // Called directly, without the right click that ends a region for the user. The message still
    // comes with zero counts, but no undo step may be added for a run that placed nothing.
    FView->RecognizePointCompsInRegion();
    EXPECT_EQ(Asked.last(), QStringLiteral("已被识别并成功布置的构件数为0个！\r\n其中，识别出的构件数为0个。"));
    // The one shape is the circle's from the first pick.
    EXPECT_EQ(PointShapes(), 1);
    EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), undoBefore) << "nothing placed keeps the history";
    EXPECT_EQ(FView->AreaPointList().size(), 3u) << "kept for the last region";
}

TEST_F(CadPickupTest, WithoutASystemNumberNothingIsPlaced)
{
    ShowDrawing();
    Mediator().SetCurComponentSet(PlainLamps());
    auto* loops = dynamic_cast<TCaLoopList*>(FPrj->CurLoopList());
    // A component needs a current loop to belong to. With none set, the pick has to end before any
    // shape is made, which the zero count below proves.
    loops->SetCurLoop(nullptr);
    PickLamp(0, false);
    // The name used for a loop depends on the project's current speciality, so the test asks for
    // the same caption instead of fixing a word. arg() fills both %1 places of the message.
    const QString caption = TCaLoop::GetCaptionBySpec(FPrj->GetCurPrjSpec());
    EXPECT_EQ(Asked.last(), QStringLiteral("没有选择或设置%1，请先选择或设置%1！").arg(caption));
    EXPECT_EQ(PointShapes(), 0);
}

TEST_F(CadPickupTest, PickInsertTwiceUnpicksAndOtherKindsAreRefused)
{
    // A plain line beside the lamps, with (2200, 1000) at its middle, serves as the entity of the
    // wrong kind in both pick modes.
    ShowDrawing([](cadtest::TDrawingMaker& d, TsgDXFLayer* layer) { d.Line(layer, 2000, 1000, 2400, 1000); });
    Mediator().SetPickupMetafileState(pmPickInsert);
    Click(110, 310);
    ASSERT_EQ(FView->CaImageCADOper()->SelectedEntities().size(), 1u);
    // Picking works as a switch: a second click on the selected block takes it out again, and the
    // selection is empty before the line is tried.
    Click(110, 310);
    EXPECT_TRUE(FView->CaImageCADOper()->SelectedEntities().empty());
    Click(2200, 1000);
    EXPECT_EQ(Asked.last(), QStringLiteral("只能拾取块图形!"));

    Mediator().SetPickupMetafileState(pmPoint);
    // Cleared so that the comparison with a list of one entry also proves that a single message
    // was shown.
    Asked.clear();
    Click(2200, 1000);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("只能拾取块或圆圈图形!")});
    EXPECT_FALSE(FView->IsDrawingRect());
    Asked.clear();
    // A miss is not a refusal. Only an entity of the wrong kind brings up a message, so Asked has
    // to stay empty.
    Click(2600, 1800);
    EXPECT_TRUE(Asked.isEmpty()) << "a click on empty space changes nothing";
}

TEST_F(CadPickupTest, DuctSidesAndSizeTexts)
{
    // Three parallel edges 100 apart give one more than the two sides a duct has. The text starts
    // at (2000, 1700) with height 60, so the clicks at (2030, 1725) fall on its first letters.
    ShowDrawing([](cadtest::TDrawingMaker& d, TsgDXFLayer* layer) {
        d.Line(layer, 2000, 1000, 2800, 1000);
        d.Line(layer, 2000, 1100, 2800, 1100);
        d.Line(layer, 2000, 1200, 2800, 1200);
        auto text = std::make_unique<TsgDXFText>();
        text->Point = {2000, 1700, 0};
        text->Height = 60;
        text->Text = QStringLiteral("600x400(h=50)");
        d.Add(std::move(text), layer);
    });
    Mediator().SetPickupMetafileState(pmDuctPick);
    for (const double y : {1000, 1100, 1200})
        Click(2400, y);
    EXPECT_EQ(FView->CaImageCADOper()->DuctSides().size(), 2u) << "a third edge is not taken";
    Click(2030, 1725);
    // The oper holds the picked text entity and the sizes read from it as separate state, which
    // the second click on the text relies on.
    TCaImageCADOper* oper = FView->CaImageCADOper();
    ASSERT_NE(oper->Specification(), nullptr);
    EXPECT_EQ(oper->DuctWidth(), 600);
    EXPECT_EQ(oper->DuctHeight(), 400);
    // The second click drops the text entity but leaves the last sizes standing. Code that needs
    // to know whether a text is picked must look at Specification() and not at the width or
    // height.
    Click(2030, 1725);
    EXPECT_EQ(oper->Specification(), nullptr) << "the same text again clears the picked size";
    EXPECT_EQ(oper->DuctWidth(), 600);
    EXPECT_EQ(oper->DuctHeight(), 400);
}

} // namespace


TEST_F(CadPickupTest, ALegendOfFourRowLinesAndThreeColumnLinesGivesThreeRowsAndTwoColumns)
{
    // Four horizontal lines bound three rows and three vertical ones bound two columns. The added
    // block at (200, 940) lies in the highest row, which ties a block to a known row of the
    // result.
    ShowDrawing([&](cadtest::TDrawingMaker& d, TsgDXFLayer* layer) {
        Legend(d, layer, true);
        auto insert = std::make_unique<TsgDXFInsert>();
        // The block is looked up by name in the drawing being made, so the insert refers to a
        // definition that is already there instead of bringing its own.
        insert->SetBlock(d.Conv().BlockByName(QStringLiteral("灯")));
        insert->BlockName = QStringLiteral("灯");
        insert->Point = {200, 940, 0};
        d.Add(std::move(insert), layer);
    });
    Mediator().SetPickupMetafileState(pmPicking);
    Asked.clear();
    // The reading alone: the legend dialog a drag opens afterwards works on the result.
    const QPointF a = DrawingOf(50, 1050), b = DrawingOf(750, 650);
    EXPECT_TRUE(FView->ReadLegendInRect(a.x(), a.y(), b.x(), b.y()));
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(u'|').toStdString();
    TCaCADMainEquipmentMsg* msg = FView->CADMainEquipmentMsg();
    ASSERT_EQ(msg->RowCount(), 3);
    ASSERT_EQ(msg->ColCount(), 2);
    EXPECT_EQ(msg->GetItemByIndex(0, 0), QStringLiteral("A1")) << "the highest row first";
    // A cell may hold several texts. They are joined into one string from the bottom up with two
    // spaces between them, so "下" comes before "名称".
    EXPECT_EQ(msg->GetItemByIndex(0, 1), QStringLiteral("下  名称")) << "two texts of a cell, lower first";
    EXPECT_EQ(msg->GetItemByIndex(2, 0), QStringLiteral("C1"));
    // An empty row is still a row of the raw result. It is left out later, when the dialog takes
    // the rows over.
    EXPECT_EQ(msg->GetItemByIndex(1, 1), QString());
    // The block lists run parallel to the text rows, one list per row and empty where a row has no
    // block. The indexes of both must stay in step.
    ASSERT_EQ(msg->InsertRowList().size(), 3);
    ASSERT_EQ(msg->InsertRowList()[0].size(), 1) << "the first block list is the highest row's";
    auto* lamp = dynamic_cast<TsgDXFInsert*>(msg->InsertRowList()[0].front());
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->Point, (TFPoint{200, 940, 0}));
    EXPECT_TRUE(msg->InsertRowList()[2].isEmpty());
    // A successful read ends the pick. The failing legend in the next test keeps pmPicking.
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
}

TEST_F(CadPickupTest, ALegendWithOneColumnFailsAtEveryLengthAndSaysSoOnce)
{
    ShowDrawing([](cadtest::TDrawingMaker& d, TsgDXFLayer* layer) { Legend(d, layer, false); });
    Mediator().SetPickupMetafileState(pmPicking);
    Asked.clear();
    // Dragged with the mouse because the failure is handled around the reading: several line
    // lengths are tried, and the user must see one message for the whole attempt and not one for
    // each length.
    DragOn(FView->Image, ScreenOf(50, 1050), ScreenOf(750, 650));
    EXPECT_EQ(Asked, QStringList{QStringLiteral("无法识别您框选的区域！")});
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmPicking) << "another rectangle may be dragged";
}

TEST_F(CadPickupTest, LoopTablesNeedTwoRowsAndTwoColumnsOfTexts)
{
    // Four texts form a table of two by two, and three more at y = 1500 form a single row well
    // above it. No ruled lines are drawn, so rows and columns follow from the positions of the
    // texts alone.
    ShowDrawing([](cadtest::TDrawingMaker& d, TsgDXFLayer* layer) {
        AddText(d, layer, 100, 500, QStringLiteral("WL1"), 50);
        AddText(d, layer, 100, 400, QStringLiteral("照明"), 50);
        AddText(d, layer, 400, 500, QStringLiteral("WL2"), 50);
        AddText(d, layer, 400, 400, QStringLiteral("插座"), 50);
        for (const double x : {100, 400, 700})
            AddText(d, layer, x, 1500, QStringLiteral("N"), 50);
    });
    Mediator().SetPickupMetafileState(pmLoopPicking);
    const QPointF a = DrawingOf(50, 600), b = DrawingOf(700, 350);
    ASSERT_TRUE(FView->PickLoopMessage(a.x(), a.y(), b.x(), b.y()));
    TCaCADMainEquipmentMsg* msg = FView->CADMainEquipmentMsg();
    // The result is turned against the sheet. The column at x = 100 holds WL1 above 照明 and becomes
    // record 0 with these two fields, and the column at x = 400 becomes record 1.
    ASSERT_EQ(msg->RowCount(), 2) << "a column of the sheet is a record";
    ASSERT_EQ(msg->ColCount(), 2);
    EXPECT_EQ(msg->GetItemByIndex(0, 0), QStringLiteral("WL1"));
    EXPECT_EQ(msg->GetItemByIndex(0, 1), QStringLiteral("照明"));
    EXPECT_EQ(msg->GetItemByIndex(1, 1), QStringLiteral("插座"));

    const QPointF c = DrawingOf(50, 1600), e = DrawingOf(900, 1450);
    EXPECT_FALSE(FView->PickLoopMessage(c.x(), c.y(), e.x(), e.y())) << "all texts in one row";
    // Neither the successful read above nor the refused one changes the state, so after a refusal
    // the user can drag again at once.
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmLoopPicking);
    EXPECT_FALSE(FView->PickLoopMessage(0, 0, 1, 1)) << "an empty rectangle";
}

TEST_F(CadPickupTest, LineNamesAreTheTextsWhollyInsideTheRectangle)
{
    ShowDrawing([](cadtest::TDrawingMaker& d, TsgDXFLayer* layer) {
        AddText(d, layer, 100, 1700, QStringLiteral("WL2"));
        AddText(d, layer, 100, 1800, QStringLiteral("WL1"));
        // The text starts at 580 and the rectangle ends at x = 600, so it is cut by the edge and
        // must not be among the names.
        AddText(d, layer, 580, 1800, QStringLiteral("切断的文字"));
        auto mtext = std::make_unique<TsgDXFMText>();
        mtext->Point = {300, 1850, 0};
        mtext->Height = 40;
        mtext->Text = QStringLiteral("BV-3x2.5");
        d.Add(std::move(mtext), layer);
    });
    QStringList names;
    // Registered before the drag because the dialog is modal and the drag doesn't return until it
    // closes. The names are copied while it is open, and accept() then lets the drag go on.
    WhenModal<TfrmDistinguishLineName>([&](TfrmDistinguishLineName* dlg) {
        names = dlg->Names();
        dlg->accept();
    });
    Mediator().SetPickupMetafileState(pmLine);
    DragOn(FView->Image, ScreenOf(50, 1950), ScreenOf(600, 1650));
    // The names come in the order the texts were added to the drawing and not by position: WL2 is
    // first although WL1 stands higher. Both single-line and multi-line texts are taken.
    EXPECT_EQ(names, (QStringList{QStringLiteral("WL2"), QStringLiteral("WL1"), QStringLiteral("BV-3x2.5")}));
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);

    // The pick before ended with pmNone, so the state has to be set again for the second drag.
    Mediator().SetPickupMetafileState(pmLine);
    Asked.clear();
    DragOn(FView->Image, ScreenOf(2500, 1950), ScreenOf(2900, 1650));
    EXPECT_EQ(Asked, QStringList{QStringLiteral("没有选中图元!")});
}

TEST_F(CadPickupTest, TheCheckPickMarksTheSymbolUnderTheCursor)
{
    ShowDrawing();
    Mediator().SetPickupMetafileState(pmCheckUnDrawPoint);
    // The lamp with index 2 stands at 110 + 2 * 250 = 610.
    Click(610, 310);
    EXPECT_FALSE(FView->IsDrawingRect()) << "the check that follows the mark switches it off";
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
    const TRect r = FView->MarkedRect();
    // The mark is the symbol's box, 20 by 20 units around (610, 310). The sheet's y axis points up
    // and the screen's down, so the upper y of 320 gives the top edge. One pixel is allowed for
    // rounding.
    const QPoint topLeft = ScreenOf(600, 320), bottomRight = ScreenOf(620, 300);
    EXPECT_NEAR(r.Left, topLeft.x(), 1);
    EXPECT_NEAR(r.Top, topLeft.y(), 1);
    EXPECT_NEAR(r.Right, bottomRight.x(), 1);
    EXPECT_NEAR(r.Bottom, bottomRight.y(), 1);
    EXPECT_EQ(FView->SelectedEntities().size(), 1u);
}

// The against-wall point: picked on the sample in the navigator, where only that insert is
// left, it moves every component by the same distance in the block's direction; leaving the
// dialog by its cancel places on the centres.
TEST_F(CadPickupTest, TheAgainstWallPointMovesEveryComponentAndCancelLeavesTheCentres)
{
    ShowDrawing();
    Mediator().SetCurComponentSet(PlainLamps());
    struct TCase {
        QPointF Offset;  // from the block's box centre, in drawing units
        bool Accept;
        double Angle;    // degrees
    };
    // The first two cases move by 5 units to the right and 5 units up. The third clicks nothing in
    // the navigator and leaves by the exit button, so its offset isn't used.
    for (const TCase& c : {TCase{{5, 0}, true, 0}, TCase{{0, 5}, true, 90}, TCase{{5, 0}, false, 0}}) {
        SCOPED_TRACE(c.Angle);
        // Two dialogs follow one another from a single click on the drawing: the options with the
        // against-wall box ticked, then the point dialog. Both handlers must be waiting before
        // that click.
        WhenModal<TfrmDistinguishOption>([&](TfrmDistinguishOption* d) {
            ASSERT_TRUE(d->RzCheckBox1->isVisibleTo(d));
            d->RzCheckBox1->setChecked(true);
            QTest::mouseClick(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        // The checks inside the handler count only if it runs. Without this flag the test would
        // pass even if the point dialog never opened.
        bool asked = false;
        WhenModal<TfrmPullInPoint>([&](TfrmPullInPoint* d) {
            asked = true;
            EXPECT_EQ(d->windowTitle(), QStringLiteral("指定靠墙点"));
            TsgCADImage* shown = d->FNewDNavigator->Picture();
            ASSERT_NE(shown, nullptr) << "the page's drawing is read";
            ASSERT_EQ(shown->Converter()->GetCount(csEntities), 1) << "only the sample's insert is left";
            // The sample is the lamp centred on x = 110, whose box starts 10 units to the left.
            // The value 100 shows that the right insert was kept.
            EXPECT_EQ(shown->Converter()->GetEntity(csEntities, 0)->FBoxRect().Left, 100);
            d->grab().save(QStringLiteral("cad_pull_in_point.png"));
            if (!c.Accept) {
                QTest::mouseClick(d->btnExit, Qt::LeftButton);
                return;
            }
            const QPointF at = d->FNewDNavigator->DrawingToClient(QPointF(110, 310) + c.Offset);
            QTest::mouseClick(d->FNewDNavigator, Qt::LeftButton, Qt::NoModifier, at.toPoint());
        });
        Mediator().SetPickupMetafileState(pmPoint);
        Click(110, 310);
        ASSERT_TRUE(asked);
        TCaImageCADOper* oper = FView->CaImageCADOper();
        EXPECT_EQ(oper->IsPullIn(), c.Accept);
        const std::vector<QPointF> at = FView->PointCompPositions(false);
        ASSERT_EQ(at.size(), 10u);
        // Cancelling drops the offset but not the placing: there are still ten positions, and the
        // first is the block's centre. Angle and length have no meaning then, so the loop goes on.
        if (!c.Accept) {
            EXPECT_NEAR(at.front().x(), DrawingOf(110, 310).x(), 1e-6);
            EXPECT_NEAR(at.front().y(), DrawingOf(110, 310).y(), 1e-6);
            continue;
        }
        const double distance = std::hypot(c.Offset.x(), c.Offset.y());
        const double a = qDegreesToRadians(c.Angle);
        // The angle is taken in [0, 2π): a click a pixel below the axis is just under 2π.
        EXPECT_NEAR(std::remainder(oper->Angle() - a, 2 * std::numbers::pi), 0, 0.05) << oper->Angle();
        EXPECT_NEAR(oper->Length(), distance, 0.1);
        // The first and the last lamp stand for all ten. Lamps 0 to 7 are in the row at y = 310
        // and the others at y = 1510, so lamp 9 is centred on (2360, 1510) and moves to (2360,
        // 1515) in the 90 degree case. The tolerance is needed because the click is rounded to a
        // whole pixel.
        for (int i : {0, 9}) {
            const double y = i < 8 ? 310 : 1510;
            const QPointF want = DrawingOf(110 + 250 * i + distance * std::cos(a), y + distance * std::sin(a));
            EXPECT_NEAR(at[size_t(i)].x(), want.x(), 0.2) << i;
            EXPECT_NEAR(at[size_t(i)].y(), want.y(), 0.2) << i;
        }
    }
}

// The right button ends a region: with a point sample picked before, the lamps inside it are placed.
TEST_F(CadPickupTest, TheRightButtonInARegionPlacesTheLampsInside)
{
    ShowDrawing();
    Mediator().SetCurComponentSet(PlainLamps());
    PickLamp(1, false);
    ASSERT_EQ(Mediator().GetPickupMetafileState(), pmDoing);
    // The region spans x from 50 to 700 in the lower row, so it holds the lamps at 110, 360 and
    // 610 and leaves out the next one at 860.
    for (const QPointF p : {QPointF(50, 250), QPointF(700, 250), QPointF(700, 400), QPointF(50, 400)})
        Click(p.x(), p.y());
    ASSERT_EQ(FView->AreaPointList().size(), 4u);
    // The right click lies outside the region on purpose. It closes the region without adding its
    // own position as a corner.
    QTest::mouseClick(FView->Image, Qt::RightButton, Qt::NoModifier, ScreenOf(1500, 1800));
    QApplication::processEvents();
    EXPECT_EQ(Asked.last(), QStringLiteral("已被识别并成功布置的构件数为3个！\r\n其中，识别出的构件数为3个。"));
    EXPECT_EQ(PointShapes(), 3);
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);

    // The same region again, from the right button in the last-region mode.
    PickLamp(2, false);
    ASSERT_EQ(Mediator().GetPickupMetafileState(), pmLastArea);
    QTest::mouseClick(FView->Image, Qt::RightButton, Qt::NoModifier, ScreenOf(1500, 1800));
    QApplication::processEvents();
    EXPECT_EQ(PointShapes(), 6);
}

// Picked lines are confirmed with the right button: the merge distance of the page is shown,
// can be measured on the drawing, and OK stores it and goes back to the line pick.
TEST_F(CadPickupTest, TheMergeQuestionShowsMeasuresAndStoresThePageDistance)
{
    ShowDrawing([](cadtest::TDrawingMaker& d, TsgDXFLayer* layer) { d.Line(layer, 2000, 1000, 2400, 1000); });
    // A known value, so that the text shown by the dialog can be checked against the page.
    FCadPage->SetMaxMergeDistance(1000);
    Mediator().SetPickupMetafileState(pmLinePick);
    Click(2200, 1000);
    ASSERT_EQ(FView->CaImageCADOper()->LineEntities().size(), 1u);
    QTest::mouseClick(FView->Image, Qt::RightButton, Qt::NoModifier, ScreenOf(1500, 1800));
    QApplication::processEvents();
    TfrmMergeDistance* dialog = FView->MergeDistanceForm();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("选择识别设置"));
    EXPECT_EQ(dialog->RzEditMergeDt->text(), QStringLiteral("1000"));
    // Measuring changes the pick state to pmRuler, so the dialog remembers the one it was opened
    // from. Without it the line pick could not be resumed after the second point.
    EXPECT_EQ(dialog->OldPMState, pmLinePick);

    QTest::mouseClick(dialog->RzButton1, Qt::LeftButton);
    ASSERT_EQ(Mediator().GetPickupMetafileState(), pmRuler);
    EXPECT_FALSE(dialog->isVisible()) << "hidden while the user measures";
    Click(500, 500);
    Click(500, 800);
    // The distance is measured in drawing coordinates, so the 300 sheet units between the clicks
    // are converted before comparing. The tolerance of 1.0 covers the rounding of the clicks to
    // pixels.
    const QPointF a = DrawingOf(500, 500), b = DrawingOf(500, 800);
    EXPECT_NEAR(dialog->RzEditMergeDt->text().toDouble(), std::hypot(a.x() - b.x(), a.y() - b.y()), 1.0);
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmLinePick) << "measuring ends with the distance";
    EXPECT_TRUE(dialog->isVisible()) << "shown again with it";
    dialog->grab().save(QStringLiteral("cad_merge_distance.png"));

    // Typed over the measured distance. OK takes what the edit holds at that moment, and the page
    // has the new value only after it.
    dialog->RzEditMergeDt->setText(QStringLiteral("250"));
    QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_DOUBLE_EQ(FCadPage->GetMaxMergeDistance(), 250);
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone) << "the picked lines went to the line recognition";

    // With a marker pick the same dialog asks under its other caption.
    Mediator().SetPickupMetafileState(pmLinePickWithMarker);
    // Asked for directly, without picking lines and markers. The same window is used again, so its
    // caption and distance must be set anew each time it opens: it shows the 250 stored just
    // before.
    FView->EnquireNeedMerge();
    EXPECT_EQ(FView->MergeDistanceForm(), dialog) << "made once";
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("管线&标识识别设置"));
    EXPECT_EQ(dialog->RzEditMergeDt->text(), QStringLiteral("250"));
    QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
}
