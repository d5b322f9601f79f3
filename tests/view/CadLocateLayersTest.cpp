// CAD entities located and blinked on a real DXF page, and its layers and entities hidden,
// shown and restored through the view's actions and the layer picks, as the user works them.
#include "CadPageSupport.h"
#include "BusiModel/components/unCaLayersItem.h"
#include "Drawing/recognition/unCaCorePipeItem.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <QAction>
#include <functional>

using namespace viewtest;

namespace {

// Entities are looked up by these handles because the drawing is written to a DXF file and loaded
// again, so pointers from the maker would not lead to the loaded entities.
constexpr quint64 WallA = 0x101, WallB = 0x102, DoorA = 0x201, Pipe = 0x301, EmptyPoly = 0x302, Note = 0x401;

// ShowPlan has to run first in a test that uses FCad, Entity or Layer. PickAndConfirm then feeds
// entities straight to Oper, so it does not depend on where they lie on screen.
class CadLocateLayersTest : public CadPageTest {
protected:
    void ShowPlan()
    {
        FCad = ShowDrawing(QStringLiteral("plan.dxf"), [](cadtest::TDrawingMaker& d) {
            TsgDXFLayer* wall = d.Layer(QStringLiteral("墙"), 0xFF0000);
            TsgDXFLayer* door = d.Layer(QStringLiteral("门"), 0x00FF00);
            TsgDXFLayer* pipe = d.Layer(QStringLiteral("管"), 0x0000FF);
            // This layer starts switched off and gets no entity, so the tests can tell a layer
            // that was off from the start from one hidden by an action.
            d.Layer(QStringLiteral("关闭"), 0xFFFF00, false, true);
            d.Line(wall, 0, 0, 1000, 0, WallA);
            d.Line(wall, 0, 0, 0, 600, WallB);
            d.Line(door, 200, 0, 200, 300, DoorA);
            d.Line(pipe, 400, 300, 800, 300, Pipe);
            // A polyline with a handle but no vertices: it can be found, yet has no point to
            // centre on.
            d.Add(std::make_unique<TsgDXFLWPolyline>(), pipe, EmptyPoly);
            auto text = std::make_unique<TsgDXFText>();
            text->Point = {500, 500, 0};
            text->Height = 20;
            text->Text = QStringLiteral("配电箱");
            d.Add(std::move(text), door, Note);
            d.Line(wall, 1000, 0, 1000, 600);
        });
        ASSERT_NE(Drawing(), nullptr);
    }
    TCaImageCADOper& Oper() const { return *FView->CaImageCADOper(); }
    // The name must be one the view knows, since the callers trigger the result without checking
    // it.
    QAction* Act(const char* AName) const { return FView->Action(QString::fromLatin1(AName)); }
    void RightClick()
    {
        // The position is a fixed widget pixel, not a CAD point: the click only confirms, so what
        // lies under it does not matter here.
        QTest::mouseClick(FView->Image, Qt::RightButton, Qt::NoModifier, QPoint(400, 300));
        QApplication::processEvents();
    }
    // Starts the pick, picks the entities and confirms with the right button.
    void PickAndConfirm(const char* AAction, std::initializer_list<quint64> AHandles)
    {
        // The trigger comes first because it enters the pick mode that the right click later
        // confirms. With an empty handle list the click would confirm an empty selection.
        Act(AAction)->trigger();
        for (quint64 h : AHandles)
            Oper().UpdateLayerSelEntities(Entity(h));
        RightClick();
    }
    // Null until ShowPlan has run.
    TCaBluePrint* FCad = nullptr;
};

} // namespace

TEST_F(CadLocateLayersTest, LocateEntityCentresOnItsBoxRemembersThePageAndTheLastEntityActionReturnsToIt)
{
    ShowPlan();
    // A text: its box has an area, so the four corner marks do not cancel out.
    TsgDXFEntity* pipe = Entity(Note);
    ASSERT_NE(pipe, nullptr);
    const TFRect cadBox = pipe->FBoxRect();
    // The larger scale leaves room to scroll, so that the box can really reach the middle of the
    // screen, as checked below.
    Proxy().SetScale(Proxy().GetScale() * 4);
    // Started before the locate, as its timer can only copy frames while LocateEntity processes
    // events.
    TFrameRecorder frames(FView->Image);
    const TCaEntityRect box = FView->LocateEntity(pipe);
    // The returned box is in drawing points, so the corners of the CAD box are converted before
    // they are compared.
    const TGPointF a = Canvas(cadBox.Left, cadBox.Top);
    const TGPointF b = Canvas(cadBox.Right, cadBox.Bottom);
    EXPECT_NEAR(box.Left, a.x, 1e-6);
    EXPECT_NEAR(box.Right, b.x, 1e-6);
    EXPECT_NEAR(box.Top, a.y, 1e-6);
    EXPECT_NEAR(box.Bottom, b.y, 1e-6);
    // CAD y grows upwards and drawing y downwards, so the converted box must still have its top at
    // the smaller value.
    EXPECT_LT(box.Top, box.Bottom);
    const QPoint c = FView->DrawingToScreen((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
    // One pixel of tolerance covers the rounding to whole screen pixels.
    EXPECT_LE(std::abs(c.x() - Proxy().GetScreenWidth() / 2), 1);
    EXPECT_LE(std::abs(c.y() - Proxy().GetScreenHeight() / 2), 1);
    EXPECT_EQ(FView->LastEntity(), pipe);
    EXPECT_EQ(FView->LastBluePrintID(), FCad->GetID());
    const QImage after = FView->Image->Bitmap().Image().copy();
    // At least one recorded frame must differ from the final picture, which proves that something
    // was drawn in between and taken away again.
    EXPECT_GE(frames.Differing(after), 1);
    FView->Image->repaint();
    EXPECT_EQ(after, FView->Image->Bitmap().Image()) << "four passes leave the picture as it was";

    // Scrolled away, the action brings the entity back only in progressive mode.
    Proxy().ScrollTo(0, 0);
    // The offset after the scroll is the baseline: outside progressive mode the action must leave
    // it alone, and inside it the same call must change it.
    const double h0 = Proxy().GetOffsetHorz();
    FView->actGoogleLastEntityExecuteExecute(nullptr);
    EXPECT_EQ(Proxy().GetOffsetHorz(), h0);
    FView->SetImageGoogleMode(true);
    FView->actGoogleLastEntityExecuteExecute(nullptr);
    EXPECT_NE(Proxy().GetOffsetHorz(), h0);
    EXPECT_TRUE(Act("actGoogleLastEntityExecute")->isEnabled());
    FView->SetImageGoogleMode(false);

    // A page load forgets the entity.
    ASSERT_TRUE(Show(FPage));
    // Both the entity and the page ID must go together, as an entity pointer is of no use once its
    // drawing has been replaced.
    EXPECT_EQ(FView->LastEntity(), nullptr);
    EXPECT_TRUE(FView->LastBluePrintID().isEmpty());
}

TEST_F(CadLocateLayersTest, LocateEntityWithoutACurrentPageLeavesThePageEmptyAndTheActionDoesNothing)
{
    Pages()->SetCurrentID(QString());
    ASSERT_EQ(Mediator().GetCurBluePrint(), nullptr);
    // This text belongs to no drawing. The view keeps its address, which is what LastEntity is
    // compared with below.
    TsgDXFText text;
    FView->LocateEntity(&text);
    EXPECT_EQ(FView->LastEntity(), &text);
    EXPECT_TRUE(FView->LastBluePrintID().isEmpty());
    FView->SetImageGoogleMode(true);
    // The offsets are read back after the scroll instead of being assumed to be 37 and 41, so the
    // check holds even where the scroll limits change them.
    Proxy().ScrollTo(-37, -41);
    const double h0 = Proxy().GetOffsetHorz();
    const double v0 = Proxy().GetOffsetVert();
    FView->actGoogleLastEntityExecuteExecute(nullptr);
    EXPECT_EQ(Proxy().GetOffsetHorz(), h0);
    EXPECT_EQ(Proxy().GetOffsetVert(), v0);
    FView->SetImageGoogleMode(false);
    // A null entity is accepted and gives a default-constructed rectangle.
    EXPECT_EQ(FView->LocateEntity(nullptr), TCaEntityRect{});
}

TEST_F(CadLocateLayersTest, CorePipesByHandleALineBlinksAnEmptyPolylineCentresOnMinusOne)
{
    ShowPlan();
    Proxy().SetScale(Proxy().GetScale() * 4);
    // The item holds only a handle and a page ID; LocateCorePipe has to find the entity from them.
    TCaCorePipeItem line{Pipe, FCad->GetID()};
    TFrameRecorder frames(FView->Image);
    FView->LocateCorePipe(&line);
    EXPECT_EQ(FView->CurCorePipe(), Entity(Pipe));
    // A line is centred on its first point, not its middle: Pipe runs from x = 400 to 800, so 400
    // is expected and not 600. Only the horizontal position is checked.
    const TGPointF start = Canvas(400, 300);
    const QPoint c = FView->DrawingToScreen(start.x, start.y);
    EXPECT_LE(std::abs(c.x() - Proxy().GetScreenWidth() / 2), 1);
    const QImage afterLine = FView->Image->Bitmap().Image().copy();
    EXPECT_GE(frames.Differing(afterLine), 1);

    TCaCorePipeItem empty{EmptyPoly, FCad->GetID()};
    // A second recorder is needed because the first already holds the frames of the line's blink.
    TFrameRecorder quiet(FView->Image);
    FView->LocateCorePipe(&empty);
    EXPECT_EQ(FView->CurCorePipe(), Entity(EmptyPoly));
    // Centred on (-1, -1) as far as the scroll limits let it.
    const double h = Proxy().GetOffsetHorz(), v = Proxy().GetOffsetVert();
    // The view is moved away first, so that the equal offsets afterwards come from centring on
    // (-1, -1) and not from a view that never moved.
    FView->CentreOn(500, 300);
    EXPECT_NE(Proxy().GetOffsetHorz(), h);
    FView->CentreOn(-1, -1);
    EXPECT_EQ(Proxy().GetOffsetHorz(), h);
    EXPECT_EQ(Proxy().GetOffsetVert(), v);
    const QImage afterEmpty = FView->Image->Bitmap().Image().copy();
    EXPECT_EQ(quiet.Differing(afterEmpty), 0) << "no blink";

    // No entity has this handle. The current pipe must become null instead of staying on the
    // polyline located before.
    TCaCorePipeItem gone{0x999, FCad->GetID()};
    FView->LocateCorePipe(&gone);
    EXPECT_EQ(FView->CurCorePipe(), nullptr);
}

TEST_F(CadLocateLayersTest, GlitterMarksOnACadPageKeepTheirScreenSizeAtEveryZoom)
{
    ShowPlan();
    TCaComponentSet* set = AddSet(QStringLiteral("灯"), tdtPoint);
    TCaComponent* comp = Place(set);
    TCaBluePrint* keep = FPage;
    // FPage stands for the CAD page only while the shape is drawn and is put back right after, so
    // that later code finds the fixture's own page.
    FPage = FCad;
    const TGPointF at = Canvas(500, 300);
    Draw(comp, TCaShapePoint::StaticClass(), {at});
    FPage = keep;
    comp->AddBluePrintIDPath(FCad->GetIDPath());
    std::vector<QSize> sizes;
    // Each factor multiplies the current scale, so the first pass runs at the starting scale and
    // the second at three times that.
    for (double zoom : {1.0, 3.0}) {
        Proxy().SetScale(Proxy().GetScale() * zoom);
        TFrameRecorder frames(FView->Image);
        EXPECT_TRUE(FView->GlitterShapeBy(comp));
        QRect box;
        // The box joins the differing pixels of all recorded frames, so its size is that of the
        // whole mark on screen.
        EXPECT_GE(frames.Differing(FView->Image->Bitmap().Image().copy(), &box), 1);
        sizes.push_back(box.size());
    }
    ASSERT_EQ(sizes.size(), 2u);
    // A mark that scaled with the drawing would be about three times as large in the second pass.
    // The size itself may be 20 to 22 pixels each way.
    EXPECT_EQ(sizes[0], sizes[1]);
    EXPECT_NEAR(sizes[0].height(), 21, 1);
    EXPECT_NEAR(sizes[0].width(), 21, 1);
}

TEST_F(CadLocateLayersTest, TwoHiddenLayerGroupsComeBackMostRecentFirstAndAllLayersOnEmptiesTheHistory)
{
    ShowPlan();
    testsupport::SaveWidgetScreenshot(*FView, QStringLiteral("cad_layers_before.png"));
    const QImage before = Screen();
    PickAndConfirm("actHideSelectedLayer", {WallA, WallB});
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
    EXPECT_FALSE(Shown(Layer(QStringLiteral("墙"))));
    ASSERT_EQ(Oper().PerdueLayerList().size(), 1u) << "two entities of one layer: one group";
    // The layer exists twice, in the loaded drawing and as an item of the page. Hiding must change
    // both, so both are checked.
    TCaLayersItem* wallItem = FCad->GetLayersItemList()->GetLayersItemByName(QStringLiteral("墙"));
    ASSERT_NE(wallItem, nullptr);
    EXPECT_FALSE(wallItem->GetVisible());
    PickAndConfirm("actHideSelectedLayer", {DoorA});
    EXPECT_FALSE(Shown(Layer(QStringLiteral("门"))));
    // Each confirmed pick adds one group to the history, so the list now holds the wall group and,
    // after it, the door group.
    EXPECT_EQ(Oper().PerdueLayerList().size(), 2u);
    const QImage hidden = Screen();
    testsupport::SaveWidgetScreenshot(*FView, QStringLiteral("cad_layers_two_hidden.png"));
    EXPECT_NE(before, hidden);

    // The history works as a stack: the first restore brings back the door and leaves the wall
    // hidden, the second brings back the wall.
    Act("actRestoreLastLayer")->trigger();
    EXPECT_TRUE(Shown(Layer(QStringLiteral("门"))));
    EXPECT_FALSE(Shown(Layer(QStringLiteral("墙"))));
    Act("actRestoreLastLayer")->trigger();
    EXPECT_TRUE(Shown(Layer(QStringLiteral("墙"))));
    EXPECT_TRUE(wallItem->GetVisible());
    EXPECT_TRUE(Oper().PerdueLayerList().empty());
    // Comparing whole screen pictures also catches a layer whose flags are right again but which
    // is not redrawn.
    EXPECT_EQ(Screen(), before) << "everything shows again";

    PickAndConfirm("actHideSelectedLayer", {DoorA});
    Act("actDisplayAllLayer")->trigger();
    EXPECT_TRUE(Shown(Layer(QStringLiteral("门"))));
    EXPECT_TRUE(Oper().PerdueLayerList().empty());
    EXPECT_FALSE(Shown(Layer(QStringLiteral("关闭")))) << "a layer without item is left as it is";
    // Hiding all layers leaves no group in the history, so the restore below finds nothing to
    // bring back.
    Act("actHideAllLayer")->trigger();
    EXPECT_FALSE(Shown(Layer(QStringLiteral("墙"))));
    EXPECT_FALSE(Shown(Layer(QStringLiteral("关闭"))));
    testsupport::SaveWidgetScreenshot(*FView, QStringLiteral("cad_layers_all_off.png"));
    Act("actRestoreLastLayer")->trigger();
    EXPECT_FALSE(Shown(Layer(QStringLiteral("墙")))) << "nothing to restore";
    Act("actDisplayAllLayer")->trigger();
    // The two negatives together require IsOff to be true: even after all layers were hidden and
    // shown, this one stays off.
    EXPECT_FALSE(Layer(QStringLiteral("关闭"))->IsOff == false);
}

TEST_F(CadLocateLayersTest, OnlyShowingPickedLayersHidesTheOthersAndEmptiesTheHistory)
{
    ShowPlan();
    // The door is hidden first so that the history holds one group, which the next action has to
    // drop.
    PickAndConfirm("actHideSelectedLayer", {DoorA});
    PickAndConfirm("actDisplaySelectedLayer", {Pipe});
    EXPECT_TRUE(Shown(Layer(QStringLiteral("管"))));
    EXPECT_FALSE(Shown(Layer(QStringLiteral("墙"))));
    EXPECT_FALSE(Shown(Layer(QStringLiteral("门"))));
    EXPECT_TRUE(Oper().PerdueLayerList().empty());
    EXPECT_FALSE(FCad->GetLayersItemList()->GetLayersItemByName(QStringLiteral("墙"))->GetVisible());
    EXPECT_TRUE(FCad->GetLayersItemList()->GetLayersItemByName(QStringLiteral("管"))->GetVisible());
    EXPECT_TRUE(FCad->GetEntitiesItemList().isEmpty()) << "layers, not entities";
}

TEST_F(CadLocateLayersTest, HiddenEntitiesAreKeptByHandleRestoredAndAllShownAgainAfterAReload)
{
    ShowPlan();
    PickAndConfirm("actHideCADEntity", {Pipe, Note});
    EXPECT_FALSE(Entity(Pipe)->Visible());
    EXPECT_FALSE(Entity(Note)->Visible());
    // Handles are kept as decimal strings in the order they were picked: Pipe, 0x301, becomes 769
    // and Note, 0x401, becomes 1025.
    EXPECT_EQ(FCad->GetEntitiesItemList(), QStringList({QString::number(Pipe), QString::number(Note)}));
    // Pipe is already hidden and is picked again. The list then holds Pipe, Note and WallA, three
    // entries and not four.
    PickAndConfirm("actHideCADEntity", {WallA, Pipe});
    EXPECT_EQ(FCad->GetEntitiesItemList().size(), 3) << "no handle twice";

    Act("actRestoreLastEntity")->trigger();
    EXPECT_TRUE(Entity(WallA)->Visible());
    // The last group was WallA and Pipe, so both leave the list, although Pipe had also been
    // hidden by the first group. Note, from the first group only, stays.
    EXPECT_EQ(FCad->GetEntitiesItemList(), QStringList({QString::number(Note)}));

    // The page keeps what is hidden for its next load.
    ASSERT_TRUE(Show(FPage));
    ASSERT_TRUE(Show(FCad));
    // The entity is looked up again by its handle, since the page was loaded anew in between.
    EXPECT_FALSE(Entity(Note)->Visible());
    EXPECT_TRUE(Entity(WallA)->Visible());

    Act("actDisplayAllCADEntity")->trigger();
    EXPECT_TRUE(Entity(Note)->Visible());
    EXPECT_TRUE(FCad->GetEntitiesItemList().isEmpty());
    // Showing everything empties the page's list of handles and also the history, so a later
    // restore has no group left.
    EXPECT_TRUE(Oper().PerdueEntityList().empty());
    ASSERT_TRUE(Show(FPage));
    ASSERT_TRUE(Show(FCad));
    EXPECT_TRUE(Entity(Note)->Visible()) << "a reload shows every entity";
    EXPECT_TRUE(Entity(Pipe)->Visible());
}

TEST_F(CadLocateLayersTest, ConfirmingWithNothingPickedSaysSoAndKeepsTheMode)
{
    ShowPlan();
    // Each case pairs an action with the mode it starts and the message expected when nothing is
    // picked; both layer actions share one message.
    const struct {
        const char* Action;
        TPickupMetafile Mode;
        const char* Message;
    } cases[] = {
        {"actHideCADEntity", pmHideEntity, "请选择要隐藏的图元!"},
        {"actHideSelectedLayer", pmHideLayer, "请选择要进行操作的图层!"},
        {"actDisplaySelectedLayer", pmOnlyShowLayer, "请选择要进行操作的图层!"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the comparison below proves exactly one message came from
        // this right click.
        Asked.clear();
        Act(c.Action)->trigger();
        EXPECT_EQ(Mediator().GetPickupMetafileState(), c.Mode);
        RightClick();
        EXPECT_EQ(Asked, QStringList({QString::fromUtf8(c.Message)})) << c.Action;
        // The mode must survive the message, so that the user can go on picking; the rest of the
        // loop does just that.
        EXPECT_EQ(Mediator().GetPickupMetafileState(), c.Mode);
        Oper().UpdateLayerSelEntities(Entity(DoorA));
        RightClick();
        EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone) << "picked and confirmed";
        // Undoes what the case hid, so that the next one starts with DoorA visible.
        Act("actDisplayAllLayer")->trigger();
        Act("actDisplayAllCADEntity")->trigger();
    }
}

TEST_F(CadLocateLayersTest, ClickingAnEntityInThePickModeTogglesIt)
{
    ShowPlan();
    Act("actHideCADEntity")->trigger();
    FView->Image->repaint();
    testsupport::SaveWidgetScreenshot(*FView, QStringLiteral("cad_hide_entity_pick.png"));
    // The middle of Pipe, which runs from x = 400 to 800 at y = 300, well away from its ends.
    const TGPointF p = Canvas(600, 300);
    const QPoint at = FView->DrawingToScreen(p.x, p.y);
    QTest::mouseClick(FView->Image, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    ASSERT_EQ(Oper().LayerEntityList().size(), 1u);
    EXPECT_EQ(Oper().LayerEntityList().front(), Entity(Pipe));
    FView->Image->repaint();
    // The same pixel is clicked again, so the second click hits the same entity and must take it
    // out of the selection.
    QTest::mouseClick(FView->Image, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    EXPECT_TRUE(Oper().LayerEntityList().empty());
}

TEST_F(CadLocateLayersTest, DrawingTheCadPageAnewSwitchesTheEntityMarkingOff)
{
    ShowPlan();
    // Red pixels along the top side of the marking rectangle on screen.
    const auto framed = [this](const TRect& ARect) {
        const QImage screen = Screen();
        int red = 0;
        // Left is counted and Right is not, so at most Right - Left pixels are found; zero means
        // that no marking shows.
        for (int x = ARect.Left; x < ARect.Right; ++x)
            red += screen.pixel(x, ARect.Top) == qRgb(255, 0, 0) ? 1 : 0;
        return red;
    };
    const struct {
        const char* Case;
        std::function<void()> Redraw;
    } cases[] = {
        {"an entity hidden", [this] { PickAndConfirm("actHideCADEntity", {Pipe}); }},
        {"all layers off", [this] { Act("actHideAllLayer")->trigger(); }},
        {"the last layer group back", [this] {
             PickAndConfirm("actHideSelectedLayer", {DoorA});
             // Hiding the door has already redrawn the page and switched the marking off, so it is
             // set again. Otherwise the restore would have nothing to switch off.
             FView->MarkEntityRect(Entity(Note));
             ASSERT_TRUE(FView->IsDrawingRect());
             Act("actRestoreLastLayer")->trigger();
         }},
    };
    for (const auto& c : cases) {
        Act("actHideCADEntity")->trigger();
        FView->MarkEntityRect(Entity(Note));
        ASSERT_TRUE(FView->IsDrawingRect()) << c.Case;
        // Taken while the marking is on, so that the same place can be examined after the redraw.
        const TRect rect = FView->MarkedRect();
        EXPECT_GT(framed(rect), 0) << c.Case << ": the marking shows in the pick mode";
        c.Redraw();
        EXPECT_FALSE(FView->IsDrawingRect()) << c.Case;
        // The marking shows in a pick mode, so another pick is started: an old rectangle that was
        // merely out of sight would appear again here.
        Act("actHideSelectedLayer")->trigger();
        EXPECT_EQ(framed(rect), 0) << c.Case << ": no marking left for the next pick";
        // Ends the pick and shows everything again, so that the next case starts from the same
        // state.
        QTest::keyClick(FView->Image, Qt::Key_Escape);
        Mediator().SetPickupMetafileState(pmNone);
        Act("actDisplayAllLayer")->trigger();
        Act("actDisplayAllCADEntity")->trigger();
    }
}

TEST_F(CadLocateLayersTest, WithoutACadPageTheLayerOperationsChangeNothing)
{
    // ShowPlan is left out on purpose, so no CAD page is shown. Both calls must report with false
    // that nothing was changed.
    EXPECT_FALSE(FView->SetListedLayersHidden(true));
    EXPECT_FALSE(FView->SetAllEntitiesVisible(true));
    Act("actHideCADEntity")->trigger();
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
    // A missing list counts as one without the layer.
    EXPECT_FALSE(TfrmImage::HasLayersItem(nullptr, QStringLiteral("0")));
    TCaLayersItemList items;
    auto item = std::make_unique<TCaLayersItem>();
    item->SetName(QStringLiteral("Wall"));
    // The list takes over the item, so the pointer must not be used after this line.
    items.IOwningList::Add(std::move(item));
    EXPECT_TRUE(TfrmImage::HasLayersItem(&items, QStringLiteral("Wall")));
    EXPECT_FALSE(TfrmImage::HasLayersItem(&items, QStringLiteral("wall"))) << "names match exactly";
    EXPECT_FALSE(TfrmImage::HasLayersItem(&items, QString()));
}
