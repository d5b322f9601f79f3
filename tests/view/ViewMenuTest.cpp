// The context menu of the drawing view: which items the popup shows for the selection and the
// operation at hand, and the menu as the user opens it with the right button.
#include "ViewCommandDoubles.h"
#include "ViewDrawingSupport.h"
#include "BusiModel/shapes/unCaLabel.h"
#include "BusiModel/shapes/unCaNote.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSet>

using namespace viewtest;

namespace {

// Sets up a selection, an operation or a page, runs the popup handler of the drawing view and
// compares the names of the actions left visible with what the case expects. The fixture supplies
// the shared steps: selected notes, drawn runs and the set of shown names, which usually goes on
// to ExpectShown. Names in neither of its two lists are not checked. The final test opens the menu
// with a mouse click instead. Selection, clipboard, command and operation carry over from one
// check to the next within a test, so the steps depend on their order.
class MenuTest : public DrawingViewTest {
protected:
    void TearDown() override
    {
        // The mediator holds the bare address of FCommand, which dies with the fixture. Letting go
        // here also covers a test that ended early at a failed ASSERT.
        Mediator().SetCommand(nullptr);
        // The copy list may hold the address of FCopied, so it is emptied while that member still
        // exists.
        FView->CaClipBoard()->CopyItemList().Clear();
        DrawingViewTest::TearDown();
    }
    // The page's note list takes the note over, so the bare pointer is fetched before the move
    // leaves the unique_ptr empty. It is valid for as long as the list keeps the note.
    TCaNote* AddNote(bool ASelected)
    {
        auto note = std::make_unique<TCaNote>();
        note->SetOwner(FPage->GetNoteList());
        TCaNote* raw = note.get();
        (void)FPage->GetNoteList()->IOwningList::Add(std::move(note));
        raw->SetSelected(ASelected);
        return raw;
    }
    // Draws a run with one bend: (10, 10) to (200, 10) to (200, 100). Other tests rely on these
    // numbers: vertex 1 is the middle vertex that gets hit, and (100, 10) on the first segment is
    // where the right click lands.
    TCaDigitizerShape* Run(TCaComponentSet* ASet, TCaCompDirection ADirect = cdHorizontal)
    {
        return Draw(Place(ASet, ADirect), TCaShapeLine::StaticClass(), {{10, 10}, {200, 10}, {200, 100}});
    }
    // The actions the popup leaves shown, by name.
    QSet<QString> Shown()
    {
        // The handler updates the visibility, so it has to run before the actions are read;
        // otherwise the set would describe the previous state.
        FView->popMenuImagePopup();
        QSet<QString> names;
        for (QAction* action : FView->ActionList())
            if (action->isVisible())
                names << action->objectName();
        return names;
    }
    // Reads the item as the last popup left it and does not run the handler, so Shown must be
    // called first.
    bool ItemShown(const char* AName) const { return FView->MenuItem(QString::fromLatin1(AName))->isVisible(); }
    std::unique_ptr<TCountingCommand> FCommand;
    // Exists only to make the copy list non-empty; it is never handed over to an owner.
    TObject FCopied;
};

// Works with EXPECT, so one call reports every wrong name and the test goes on. ACase tells apart
// the several calls of one test in the failure text.
void ExpectShown(const QSet<QString>& AShown, std::initializer_list<const char*> AYes,
                 std::initializer_list<const char*> ANo, const char* ACase)
{
    for (const char* name : AYes)
        EXPECT_TRUE(AShown.contains(QString::fromLatin1(name))) << ACase << ": " << name << " hidden";
    for (const char* name : ANo)
        EXPECT_FALSE(AShown.contains(QString::fromLatin1(name))) << ACase << ": " << name << " shown";
}

} // namespace

TEST_F(MenuTest, TheMenuCarriesTheItemsAndCaptionsOfTheActions)
{
    TfrmImage& view = *FView;
    // Adding or removing an action fails here until the number is changed with it.
    EXPECT_EQ(view.ActionList().size(), 87u);
    const struct {
        const char* Item;
        const char* Text;
    } items[] = {{"miStopRecording", "停止(Esc)"},   {"miShowSectionLabel", "显示标注"}, {"miDelete", "删除图形(Delete)"},
                 {"N16", "连续复制"},               {"StopPaste", "停止粘贴"},         {"miShear", "剪断"},
                 {"PickCADWord", "提取CAD文字(Ctrl+C+点选)"}, {"miContinue", "继续画更多点"}, {"N9", "按间距布置"}};
    for (const auto& item : items)
        EXPECT_EQ(view.MenuItem(QString::fromLatin1(item.Item))->text(), QString::fromUtf8(item.Text)) << item.Item;
    // The action's text ends in a line break, while the item miShear above has the same words
    // without one. Both are compared exactly.
    EXPECT_EQ(view.Action(QStringLiteral("actShear"))->text(), QStringLiteral("剪断\r\n"));
    EXPECT_EQ(view.Action(QStringLiteral("actShowLabel"))->property("Category").toString(), QStringLiteral("Label"));
    // The submenus hold their items.
    const auto* order = view.popMenuImage->findChild<QMenu*>(QStringLiteral("miOrder"));
    ASSERT_NE(order, nullptr);
    // Asserted and not just expected, because the first entry is read by index next.
    ASSERT_EQ(order->actions().size(), 2);
    EXPECT_EQ(order->actions()[0]->objectName(), QStringLiteral("miBringToFront"));
    // Hiding the action hides its item; an item triggers its action.
    QAction* lock = view.Action(QStringLiteral("actLock"));
    lock->setVisible(false);
    EXPECT_FALSE(view.MenuItem(QStringLiteral("miLock"))->isVisible());
    // The CAD menu's stop ends the pick mode.
    TCaImageMediator::GetInstance().SetPickupMetafileState(pmLookupText);
    // The stop entry is taken by position, so it has to stay first in the CAD menu.
    view.CADPopMenu->actions().front()->trigger();
    EXPECT_EQ(TCaImageMediator::GetInstance().GetPickupMetafileState(), pmNone);
}

TEST_F(MenuTest, AOneNoteSelectionShowsTheNoteItemsAndBecomesTheCurrentNote)
{
    TCaNote* note = AddNote(true);
    // AddNote only selects the note; it is the popup handler that makes it the current one, hence
    // the check after this call.
    const QSet<QString> shown = Shown();
    EXPECT_EQ(Mediator().GetCurrentNote(), note);
    ExpectShown(shown, {"actEditNote", "actHideNote", "actDeleteNote"}, {"actDeleteObjects", "actCopy", "actProperty"},
                "one note");
    // A second note: no single note, no note items.
    AddNote(true);
    ExpectShown(Shown(), {}, {"actEditNote", "actHideNote", "actDeleteNote"}, "two notes");
}

// One selected run goes through plain selection, batch copy and mirror copy. The clipboard is
// empty for the first batch check, filled for the next two and emptied again before the mirror
// copy.
TEST_F(MenuTest, BatchAndMirrorCopyShowTheirPasteItems)
{
    TCaComponentSet* set = AddSet(QStringLiteral("电线"), tdtLines);
    Run(set)->SetSelected(true);
    ExpectShown(Shown(), {"actCopy", "actPatchCopy", "actFlipCopyObjects", "actDeleteObjects", "actProperty"},
                {"actPaste", "actStopPaste", "actStop"}, "plain selection");

    Mediator().SetOpFunc(opPatchCopy);
    ExpectShown(Shown(), {}, {"actStopPaste", "actStop", "actPatchCopy", "actProperty", "actDeleteObjects", "actPaste"},
                "batch copy, empty clipboard");
    FView->CaClipBoard()->CopyItemList().Add(&FCopied); // the view's clipboard owns nothing
    ExpectShown(Shown(), {"actStopPaste"}, {"actStop", "actPaste"}, "batch copy, filled clipboard");
    // A command that survives the batch copy shows the stop item.
    FCommand = std::make_unique<TCountingCommand>(CommandClassNamed(QStringLiteral("TCaLocateShapeCommand")));
    // The command is set while no operation runs, and batch copy is then started on top of it. The
    // assert makes sure that it is still there, since the check for actStop would otherwise prove
    // nothing.
    Mediator().SetOpFunc(opNone);
    Mediator().SetCommand(FCommand.get());
    Mediator().SetOpFunc(opPatchCopy);
    ASSERT_EQ(Mediator().GetCommand(), FCommand.get());
    ExpectShown(Shown(), {"actStop", "actStopPaste"}, {}, "batch copy with a command");
    Mediator().SetCommand(nullptr);

    FView->CaClipBoard()->CopyItemList().Clear();
    Mediator().SetOpFunc(opFlipCopy);
    // The clipboard is as empty as in the first batch check, yet actStopPaste now shows: mirror
    // copy does not wait for a copied entry.
    ExpectShown(Shown(), {"actPaste", "actStopPaste"}, {"actDeleteObjects"}, "mirror copy, empty clipboard");
    Mediator().SetOpFunc(opNone);
}

TEST_F(MenuTest, ASlantedComponentHidesTheSixPointAndShadowItems)
{
    const std::initializer_list<const char*> six = {"actAddMorePoint", "actDeletePoint", "actAddPoint",
                                                     "actBreak",        "actContinueWith"};
    for (const auto& [direct, name] : {std::pair{cdHorizontal, "horizontal"}, std::pair{cdSlant, "slanted"}}) {
        TCaComponentSet* set = AddSet(QString::fromLatin1(name), tdtLines, {}, QString(), direct);
        TCaDigitizerShape* shape = Run(set, direct);
        shape->SetSelected(true);
        FPage->SetCurBaseShape(shape);
        Mediator().SetSelectMode(smShape);
        Mediator().SetLastPointIndex(0);
        const QSet<QString> byShape = Shown();
        // Read before the switch to point mode, because the next Shown sets the item's visibility
        // anew.
        const bool shadow = ItemShown("NShadow");
        // A picked middle vertex.
        Mediator().SetSelectMode(smPoint);
        (void)shape->PointHit(200, 10, 1);
        // The hit at (200, 10) is on the bend, vertex 1 of three, so the picked point is neither
        // the first nor the last.
        const QSet<QString> byPoint = Shown();
        // The slanted run must hide the whole list in both modes. The horizontal run must show one
        // action per mode, which proves that the same set-up can reveal them.
        if (direct == cdSlant) {
            ExpectShown(byShape, {}, six, name);
            ExpectShown(byPoint, {}, six, name);
            EXPECT_FALSE(shadow);
        } else {
            ExpectShown(byShape, {"actAddPoint"}, {}, name);
            ExpectShown(byPoint, {"actBreak"}, {}, name);
            EXPECT_TRUE(shadow);
        }
        Mediator().Clear();
    }
}

TEST_F(MenuTest, PropertiesShowForTwoComponentsOfOneSpecialityNotWithARegionOrNote)
{
    TCaComponentSet* set = AddSet(QStringLiteral("电线"), tdtLines);
    Run(set)->SetSelected(true);
    Run(set)->SetSelected(true);
    ExpectShown(Shown(), {"actProperty", "actBatchVerticalPipeSetting"}, {"actLock"}, "two runs");
    TCaNote* note = AddNote(true);
    ExpectShown(Shown(), {}, {"actProperty"}, "two runs and a note");
    // The note stays on the page but leaves the selection, so only the region can hide the
    // properties in the last check.
    note->SetSelected(false);
    auto region = std::make_unique<TCaRegionShape>();
    TCaRegionShape* raw = region.get();
    region->SetOwner(FPage->GetRegionShapeList());
    (void)FPage->GetRegionShapeList()->IOwningList::Add(std::move(region));
    raw->SetSelected(true);
    ExpectShown(Shown(), {}, {"actProperty", "actSelComponents"}, "two runs and a region");
}

TEST_F(MenuTest, ATrunkingRunWithAStartPointOffersOnlyToClearIt)
{
    // This set and the wire's below are both tdtLines, so the drawing type cannot account for the
    // different items.
    TCaComponentSet* set = AddSet(QStringLiteral("金属线槽"), tdtLines, {}, QStringLiteral("线槽"));
    TCaDigitizerShape* shape = Run(set);
    shape->SetSelected(true);
    FPage->SetCurBaseShape(shape);
    Mediator().SetSelectMode(smShape);
    ExpectShown(Shown(), {"actAddStartPoint", "actShowLineComp"}, {"actDeleteStartPoint"}, "no start point");
    // Index 0 has to count as a start point that is set: the add and delete items swap after it.
    Mediator().GetCaComponent(shape)->SetStartPointIndex(0);
    ExpectShown(Shown(), {"actDeleteStartPoint"}, {"actAddStartPoint"}, "with a start point");
    // A plain wire is no tray-like run.
    Mediator().Clear();
    TCaDigitizerShape* wire = Run(AddSet(QStringLiteral("电线"), tdtLines));
    wire->SetSelected(true);
    FPage->SetCurBaseShape(wire);
    Mediator().SetSelectMode(smShape);
    ExpectShown(Shown(), {}, {"actAddStartPoint", "actDeleteStartPoint", "actShowLineComp"}, "a wire");
}

TEST_F(MenuTest, CadItemsShowOnlyOnTheModelLayoutOfACadPage)
{
    ExpectShown(Shown(), {}, {"actLookupText", "actDisplayAllLayer", "actDisplayAllCADEntity"}, "a picture page");
    TCaBluePrint* cad = AddPage(WriteCad(QStringLiteral("图.dxf")), QStringLiteral("图"));
    ASSERT_TRUE(Show(cad));
    ASSERT_TRUE(FView->IsCAD());
    for (const auto& [layout, shown] : {std::pair{"模型", true}, std::pair{"布局1", false}}) {
        cad->SetLayout(QString::fromUtf8(layout));
        const QSet<QString> names = Shown();
        EXPECT_EQ(names.contains(QStringLiteral("actLookupText")), shown) << layout;
        EXPECT_EQ(names.contains(QStringLiteral("actDisplayAllLayer")), shown) << layout;
        EXPECT_EQ(ItemShown("LayerOption"), shown) << layout;
        EXPECT_EQ(ItemShown("EntityOption"), shown) << layout;
        // Hidden on both layouts as long as no earlier layer state has been stored.
        EXPECT_FALSE(names.contains(QStringLiteral("actRestoreLastLayer"))) << layout;
    }
    cad->SetLayout(QStringLiteral("模型"));
    // An entry with default content is enough to bring the restore action back. The layout was set
    // to the model again first, because the loop ended on the other one.
    FView->CaImageCADOper()->PerdueLayerList().push_back({});
    EXPECT_TRUE(Shown().contains(QStringLiteral("actRestoreLastLayer")));
}

TEST_F(MenuTest, WithoutAPageOnlyThePredicatesOfTheControllerDecide)
{
    Pages()->SetCurrentID(QString());
    ASSERT_EQ(Mediator().GetCurBluePrint(), nullptr);
    const QSet<QString> shown = Shown();
    // Having no page does not hide everything: the three shadow actions stay, so a handler that
    // simply hid all items would fail.
    ExpectShown(shown, {"actShadowManualDispose", "actShadowNumberDispose", "actShadowAreaDispose"},
                {"actCopy", "actProperty", "actDeleteObjects", "actLookupText", "actPickCADWord", "actSelComponents",
                 "actSummaryQty", "actNewSection", "actShowLegend", "actSegmentEdit"},
                "no page");
    EXPECT_FALSE(ItemShown("LayerOption"));
    EXPECT_FALSE(ItemShown("CutPicture"));
}

TEST_F(MenuTest, AnInterruptedDragDoesNotResumeAfterTheMenu)
{
    for (TOpFunc drag : {opDragObject, opDragPoint}) {
        Mediator().SetOpFunc(drag);
        // Called for its side effect alone: the popup ends a shape or point drag but leaves a pan
        // running.
        Shown();
        EXPECT_EQ(Mediator().GetOpFunc(), opNone);
    }
    Mediator().SetOpFunc(opPan);
    Shown();
    EXPECT_EQ(Mediator().GetOpFunc(), opPan);
    Mediator().SetOpFunc(opNone);
}

TEST_F(MenuTest, TheRightButtonOpensTheMenuOverTheSelection)
{
    TCaComponentSet* set = AddSet(QStringLiteral("电线"), tdtLines);
    TCaDigitizerShape* shape = Run(set);
    shape->SetSelected(true);
    FPage->SetCurBaseShape(shape);
    Redraw();
    // (100, 10) lies on the first segment, so the click falls on the selected run.
    const QPoint at = FView->DrawingToScreen(100, 10);
    QTest::mouseClick(FView->Image, Qt::RightButton, Qt::NoModifier, at);
    QApplication::processEvents();
    ASSERT_TRUE(FView->popMenuImage->isVisible());
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*FView->popMenuImage, QStringLiteral("view_menu.png")).isEmpty());
    // The items shown are those of a selected run.
    EXPECT_TRUE(FView->MenuItem(QStringLiteral("miCopy"))->isVisible());
    EXPECT_TRUE(FView->MenuItem(QStringLiteral("miDelete"))->isVisible());
    EXPECT_FALSE(FView->MenuItem(QStringLiteral("miEditNote"))->isVisible());
    // An open popup takes the mouse input, so it is closed before the next test.
    FView->popMenuImage->hide();
}
