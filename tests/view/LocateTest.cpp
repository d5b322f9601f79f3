// Locating components on the drawing view as the panels do it: the page opened, the shape
// selected and centred, the cross marks blinked over the picture and gone afterwards; and
// "转到其他图纸" for the pages of the selection's component set.
#include "CadPageSupport.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include <QAction>
#include <QMenu>
#include <QTimer>

using namespace viewtest;

namespace {

// Runs the view's locate and blink calls against a project of two picture pages. Each test places
// components, calls the view, then checks three things: the mediator's current page, shape and
// component, the selection flags, and where the target landed relative to the middle of the view.
// Blinking is checked through the frames recorded during the call, which are compared with the
// picture left afterwards. FPage is the current page when a test starts, so anything placed on
// FPage2 also exercises the page switch.
class LocateTest : public DrawingViewTest {
protected:
    void SetUp() override
    {
        DrawingViewTest::SetUp();
        FPage2 = AddPage(WritePng(QStringLiteral("page2.png"), 1000, 800), QStringLiteral("二层"));
        FPage2->SetHorizontalScale(1);
        FPage2->SetVerticalScale(1);
    }
    // A component of the set with one section drawn on APage through the points.
    TCaComponent* PlaceOn(TCaBluePrint* APage, TCaComponentSet* ASet, std::initializer_list<TGPointF> APoints,
                          TCaShapeGraphicClass AClass = TCaShapeLine::StaticClass())
    {
        // The section is drawn first, then the page's ID path is recorded on the component.
        // Locating depends on that path: a component without one is answered with false, as the
        // test of missing pieces shows.
        TCaComponent* comp = Place(ASet);
        DrawSection(APage, comp, AClass, APoints);
        comp->AddBluePrintIDPath(APage->GetIDPath());
        return comp;
    }
    TCaDigitizerShape* DrawSection(TCaBluePrint* APage, TCaComponent* AComp, TCaShapeGraphicClass AClass,
                                   std::initializer_list<TGPointF> APoints)
    {
        // Draw takes no page argument and works on FPage, so the member is pointed at APage for
        // this one call and then put back. Tests that go on using FPage rely on it being restored.
        TCaBluePrint* keep = FPage;
        FPage = APage;
        TCaDigitizerShape* shape = Draw(AComp, AClass, APoints);
        FPage = keep;
        return shape;
    }
    // Where the drawing point lies in the view now.
    QPoint OnScreen(double X, double Y) const { return FView->DrawingToScreen(X, Y); }
    QPoint ScreenCentre() const
    {
        // Whole-number division can drop half a pixel here, and OnScreen rounds to pixels too,
        // which is why the tests accept a difference of one pixel in each direction.
        return QPoint(Proxy().GetScreenWidth() / 2, Proxy().GetScreenHeight() / 2);
    }
    // The deep copy keeps the image fixed while later paints change the view's bitmap.
    QImage Picture() const { return FView->Image->Bitmap().Image().copy(); }
    QImage Repainted() const
    {
        // repaint() paints at once where update() would only queue it, so the bitmap is fresh when
        // it is copied.
        FView->Image->repaint();
        return Picture();
    }
    TCaBluePrint* FPage2 = nullptr;
};

} // namespace

TEST_F(LocateTest, AComponentOnTheOtherPageIsOpenedSelectedCentredAndBlinkedThePictureLeftAsItWas)
{
    TCaComponentSet* set = AddSet(QStringLiteral("电线"), tdtLines);
    TCaComponent* comp = PlaceOn(FPage2, set, {{300, 500}, {700, 500}});
    TCaDigitizerShape* shape = dynamic_cast<TCaDigitizerShape*>(FPage2->GetDigitizerShapeList()->GetShape(0));
    ASSERT_NE(shape, nullptr);
    int notified = 0;
    // Counts the project's notifications. It lives on the stack, so it is detached as soon as the
    // locate returns.
    struct TCount : ICaFrmObserver {
        int* N;
        explicit TCount(int* AN) : N(AN) { }
        void UpdateFrm() override { ++*N; }
        bool NeedRefresh() override { return true; }
    } observer(&notified);
    FPrj->Attach(&observer);

    // The recorder has to exist before the locate starts, because the marks are gone again when
    // the call returns.
    TFrameRecorder frames(FView->Image);
    EXPECT_TRUE(FView->LocateShapeBy(comp, false, true));
    FPrj->Detach(&observer);
    // Taken before anything else can repaint the view, so the later comparison with a forced
    // repaint would reveal a leftover mark.
    const QImage after = Picture();
    EXPECT_EQ(Mediator().GetCurBluePrint(), FPage2);
    EXPECT_EQ(Mediator().GetCurBaseShape(), shape);
    EXPECT_EQ(Mediator().GetCurCaComponet(), comp);
    EXPECT_TRUE(shape->GetSelected());
    EXPECT_FALSE(shape->GetSelectKindred());
    EXPECT_GE(notified, 1);
    // The middle of the section from (300, 500) to (700, 500).
    const QPoint c = OnScreen(500, 500);
    EXPECT_LE(std::abs(c.x() - ScreenCentre().x()), 1);
    EXPECT_LE(std::abs(c.y() - ScreenCentre().y()), 1);

    QRect marks;
    EXPECT_GE(frames.Differing(after, &marks), 1) << "the marks were shown";
    // A mark is expected at both ends of the section: each check uses a box of 24 by 24 pixels
    // centred on the end's screen position.
    EXPECT_TRUE(marks.intersects(QRect(OnScreen(300, 500) - QPoint(12, 12), QSize(24, 24))));
    EXPECT_TRUE(marks.intersects(QRect(OnScreen(700, 500) - QPoint(12, 12), QSize(24, 24))));
    EXPECT_EQ(after, Repainted()) << "six passes leave the picture as a repaint draws it";
    FView->Image->grab().save(QDir::temp().filePath(QStringLiteral("ca_locate_after.png")));
}

TEST_F(LocateTest, ASubComponentIsLocatedThroughItsRootAllSectionsSelectedTheLastCentred)
{
    TCaComponentSet* set = AddSet(QStringLiteral("电线"), tdtLines);
    TCaComponent* root = PlaceOn(FPage2, set, {{100, 100}, {200, 100}});
    TCaDigitizerShape* last = DrawSection(FPage2, root, TCaShapeLine::StaticClass(), {{600, 400}, {800, 400}});
    auto sub = std::make_unique<TCaComponent>();
    sub->SetOwner(root);
    // The plain pointer is taken before the move, which leaves the unique_ptr empty. The
    // sub-component gets no page path and no section of its own, so only its root can lead to a
    // shape.
    TCaComponent* rawSub = sub.get();
    ASSERT_GE(root->IOwningList::Add(std::move(sub)), 0);

    EXPECT_TRUE(FView->LocateShapeBy(rawSub, true, false));
    auto* first = dynamic_cast<TCaDigitizerShape*>(FPage2->GetDigitizerShapeList()->GetShape(0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetSelected());
    EXPECT_TRUE(last->GetSelected());
    EXPECT_EQ(Mediator().GetCurBaseShape(), last);
    // The middle of the last section, (600, 400) to (800, 400). Centring on both sections together
    // would give (450, 250) instead, so this tells the two apart.
    const QPoint c = OnScreen(700, 400);
    EXPECT_LE(std::abs(c.x() - ScreenCentre().x()), 1);
    EXPECT_LE(std::abs(c.y() - ScreenCentre().y()), 1);
}

// False does not always mean that nothing happened. With no component, no page path or a path that
// matches no page, the current page stays; with a valid page but no shape, the answer is still
// false although the page has been switched.
TEST_F(LocateTest, MissingPiecesAnswerFalseAndAShapelessComponentStillOpensItsPage)
{
    TCaComponentSet* set = AddSet(QStringLiteral("电线"), tdtLines);
    EXPECT_FALSE(FView->LocateShapeBy(nullptr, false, false));
    TCaComponent* pageless = Place(set);
    EXPECT_FALSE(FView->LocateShapeBy(pageless, false, false));
    pageless->AddBluePrintIDPath(QStringLiteral("no\\such"));
    EXPECT_FALSE(FView->LocateShapeBy(pageless, false, false));
    EXPECT_EQ(Mediator().GetCurBluePrint(), FPage);

    TCaComponent* shapeless = Place(set);
    shapeless->AddBluePrintIDPath(FPage2->GetIDPath());
    EXPECT_FALSE(FView->LocateShapeBy(shapeless, false, false));
    EXPECT_EQ(Mediator().GetCurBluePrint(), FPage2) << "the page is opened all the same";
    EXPECT_FALSE(FView->GlitterShapeBy(nullptr));
    // By now this component carries the unmatched path, so the blink is tried with a path that
    // leads nowhere.
    EXPECT_FALSE(FView->GlitterShapeBy(pageless));
}

TEST_F(LocateTest, PressesDuringALocateChangeNothing)
{
    TCaComponentSet* set = AddSet(QStringLiteral("电线"), tdtLines);
    TCaComponent* comp = PlaceOn(FPage, set, {{300, 300}, {500, 300}});
    auto* shape = dynamic_cast<TCaDigitizerShape*>(FPage->GetDigitizerShapeList()->GetShape(0));
    int presses = 0;
    QTimer clicker;
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        // A click on empty paper would clear the selection.
        QTest::mouseClick(FView->Image, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        ++presses;
    });
    // The timer can fire only while LocateShapeBy lets events through, so these clicks land in the
    // middle of the locate.
    clicker.start(50);
    EXPECT_TRUE(FView->LocateShapeBy(comp, false, false));
    clicker.stop();
    // Without this count the test would also pass if no click had arrived during the call.
    EXPECT_GE(presses, 3);
    EXPECT_TRUE(shape->GetSelected());
    EXPECT_EQ(Mediator().GetCurBaseShape(), shape);

    // Afterwards the view takes presses again.
    QTest::mouseClick(FView->Image, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QApplication::processEvents();
    // The same click at the same point now clears the selection, which shows that the earlier ones
    // were ignored and did not merely miss.
    EXPECT_FALSE(shape->GetSelected());
}

TEST_F(LocateTest, GlitterBlinksWithoutSelecting)
{
    TCaComponentSet* set = AddSet(QStringLiteral("电线"), tdtLines);
    TCaComponent* comp = PlaceOn(FPage2, set, {{400, 300}, {600, 300}});
    auto* shape = dynamic_cast<TCaDigitizerShape*>(FPage2->GetDigitizerShapeList()->GetShape(0));
    TFrameRecorder frames(FView->Image);
    EXPECT_TRUE(FView->GlitterShapeBy(comp));
    EXPECT_EQ(Mediator().GetCurBluePrint(), FPage2);
    EXPECT_FALSE(shape->GetSelected());
    const QImage after = Picture();
    QRect box;
    EXPECT_GE(frames.Differing(after, &box), 1);
    // Picture page: arms in drawing units, at scale s 10 up and down and 11 left, 9 right.
    const double s = Proxy().GetScale();
    // Both ends lie at y = 300, so the height of the changed area is that of a single mark: 10 up
    // plus 10 down, times the scale, plus one for the pixel row in the middle. At scale 1 that is
    // 21, give or take 2.
    EXPECT_NEAR(box.height(), 20 * s + 1, 2) << box.height();
    EXPECT_EQ(after, Repainted());
}

TEST_F(LocateTest, TheMagnifierKeepsTheZoomOfShowClearOtherwiseItGoesToActualSize)
{
    TCaComponentSet* set = AddSet(QStringLiteral("电线"), tdtLines);
    TCaComponent* comp = PlaceOn(FPage, set, {{300, 300}, {500, 300}});
    Proxy().SetScale(0.5);
    FView->ShowMagGlass();
    ASSERT_TRUE(FView->HasMagGlass());
    EXPECT_TRUE(FView->LocateShapeAndShowClear(comp, true, true));
    EXPECT_DOUBLE_EQ(Proxy().GetScale(), 0.5);
    FView->HideMagGlass();
    // Read before the second call, which changes the scale. Both expectations below hold together
    // only if this is 0.5, since 0.5 / 0.5 = 1.
    const double shown = Proxy().GetDispScale();
    EXPECT_TRUE(FView->LocateShapeAndShowClear(comp, true, true));
    EXPECT_DOUBLE_EQ(Proxy().GetScale(), 0.5 / shown);
    EXPECT_DOUBLE_EQ(Proxy().GetScale(), 1) << "actual size of a picture";
}

TEST_F(LocateTest, OneSelectedComponentOffersTheOtherPagesOfItsSetAndChoosingOneSelectsTheSetThere)
{
    TCaComponentSet* lamps = AddSet(QStringLiteral("灯"), tdtPoint);
    TCaComponentSet* boxes = AddSet(QStringLiteral("配电箱"), tdtPoint);
    TCaComponent* here = PlaceOn(FPage, lamps, {{200, 200}}, TCaShapePoint::StaticClass());
    TCaComponent* there1 = PlaceOn(FPage2, lamps, {{300, 300}}, TCaShapePoint::StaticClass());
    TCaComponent* there2 = PlaceOn(FPage2, lamps, {{400, 300}}, TCaShapePoint::StaticClass());
    TCaComponent* other = PlaceOn(FPage2, boxes, {{500, 300}}, TCaShapePoint::StaticClass());
    TCaComponent* box = PlaceOn(FPage, boxes, {{600, 200}}, TCaShapePoint::StaticClass());
    // The page lists its shapes in the order they were placed: the lamp at 0, the box at 1.
    auto* lampShape = dynamic_cast<TCaDigitizerShape*>(FPage->GetDigitizerShapeList()->GetShape(0));
    auto* boxShape = dynamic_cast<TCaDigitizerShape*>(FPage->GetDigitizerShapeList()->GetShape(1));
    ASSERT_NE(lampShape, nullptr);
    Q_UNUSED(here);
    Q_UNUSED(box);

    EXPECT_TRUE(FView->CanGoToOtherPage({lampShape}));
    EXPECT_FALSE(FView->CanGoToOtherPage({lampShape, boxShape})) << "components of two sets";
    EXPECT_FALSE(FView->CanGoToOtherPage({}));
    FView->FillOtherPageList({lampShape});
    // Two lamps stand on the second page, yet it is listed once.
    ASSERT_EQ(FView->FBluePrintList.size(), 1u);
    EXPECT_EQ(FView->FBluePrintList.front(), FPage2) << "the current page is not offered";
    // The menu is built from the list filled just before, so the order of the two calls matters.
    FView->BuildOtherPageMenu();
    QMenu* menu = FView->OtherPageMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("二层"));

    menu->actions().front()->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Mediator().GetCurBluePrint(), FPage2);
    for (TCaComponent* c : {there1, there2}) {
        auto* s = dynamic_cast<TCaDigitizerShape*>(c->GetFirstSectionDigitizerShape());
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->GetSelected());
    }
    auto* otherShape = dynamic_cast<TCaDigitizerShape*>(other->GetFirstSectionDigitizerShape());
    EXPECT_FALSE(otherShape->GetSelected()) << "another set stays unselected";
    // Both lamps there are selected, but the first one placed becomes the current component.
    EXPECT_EQ(Mediator().GetCurCaComponet(), there1);
    // Choosing a page also empties the list.
    EXPECT_TRUE(FView->FBluePrintList.empty());
}

TEST_F(LocateTest, TheContextMenuShowsTheOtherPagesItemForAQualifyingSelection)
{
    TCaComponentSet* lamps = AddSet(QStringLiteral("灯"), tdtPoint);
    PlaceOn(FPage, lamps, {{200, 200}}, TCaShapePoint::StaticClass());
    PlaceOn(FPage2, lamps, {{300, 300}}, TCaShapePoint::StaticClass());
    auto* lampShape = dynamic_cast<TCaDigitizerShape*>(FPage->GetDigitizerShapeList()->GetShape(0));
    lampShape->SetSelected(true);
    // The popup handler fills the submenu by itself; nothing here fills the page list beforehand.
    // Visibility is a property of the action, so the menu need not be on screen.
    FView->popMenuImagePopup();
    QAction* item = FView->MenuItem(QStringLiteral("CutPicture"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    ASSERT_NE(item->menu(), nullptr);
    EXPECT_EQ(item->menu()->actions().size(), 1);
}

TEST_F(LocateTest, AnIsolatedLineEndIsCentredSelectedAndBlinkedAndABadIndexDoesNothing)
{
    TCaComponentSet* set = AddSet(QStringLiteral("电线"), tdtLines);
    PlaceOn(FPage, set, {{300, 300}, {650, 420}});
    auto* shape = dynamic_cast<TCaDigitizerShape*>(FPage->GetDigitizerShapeList()->GetShape(0));
    const double h0 = Proxy().GetOffsetHorz();
    // The line has points 0 and 1, so these are the nearest indices outside the range on either
    // side.
    for (int bad : {-1, 2}) {
        FView->LocateIsolatedLine(shape, bad, false);
        EXPECT_EQ(Proxy().GetOffsetHorz(), h0) << bad;
        EXPECT_FALSE(shape->GetSelected()) << bad;
    }
    FView->LocateIsolatedLine(nullptr, 0, false);
    // Set to something other than pmNone so that the reset done by the locate can be seen.
    Mediator().SetPickupMetafileState(pmHideEntity);
    TFrameRecorder frames(FView->Image);
    FView->LocateIsolatedLine(shape, 1, false);
    EXPECT_TRUE(shape->GetSelected());
    EXPECT_TRUE(shape->GetPointList()->GetPoint(1)->GetSelected());
    EXPECT_FALSE(shape->GetPointList()->GetPoint(0)->GetSelected());
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
    // The chosen end itself is centred, not the middle of the line, which would be (475, 360).
    const QPoint c = OnScreen(650, 420);
    EXPECT_LE(std::abs(c.x() - ScreenCentre().x()), 1);
    EXPECT_LE(std::abs(c.y() - ScreenCentre().y()), 1);
    const QImage after = Picture();
    QRect box;
    EXPECT_GE(frames.Differing(after, &box), 1);
    EXPECT_TRUE(box.contains(ScreenCentre()));
    EXPECT_EQ(after, Repainted());
}

TEST_F(LocateTest, ANoteIsCentredOnTheMiddleOfItsBox)
{
    TCaComponentSet* set = AddSet(QStringLiteral("说明"), tdtNote);
    TCaComponent* comp = Place(set);
    TCaDigitizerShape* note = DrawSection(FPage2, comp, TCaShapeNote::StaticClass(), {});
    comp->AddBluePrintIDPath(FPage2->GetIDPath());
    auto* graphic = dynamic_cast<TCaShapeNote*>(note->ShapeGraphic());
    ASSERT_NE(graphic, nullptr);
    // The note is drawn without points, so its place comes from this box alone: x from 500 to 700
    // and y from 350 to 450 give the middle (600, 400).
    graphic->SetLocation(TFloatRect{500, 350, 700, 450});
    EXPECT_TRUE(FView->LocateShapeBy(comp, false, false));
    EXPECT_EQ(Mediator().GetCurBaseShape(), note);
    const QPoint at = OnScreen(600, 400);
    EXPECT_LE(std::abs(at.x() - ScreenCentre().x()), 1) << at.x();
    EXPECT_LE(std::abs(at.y() - ScreenCentre().y()), 1) << at.y();
}
