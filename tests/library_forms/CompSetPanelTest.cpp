// The component-set panel worked as a user works it: presses on rows and their marks, double
// clicks, the key word and "清空", the observer update, and screenshots of both pages.
#include "CompSetPanelSupport.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/unCaCustomHint.h"
#include "Forms/component_forms/unFrmCompInputParamEdit.h"
#include "Forms/component_forms/unFrmCurSysLoop.h"
#include <QPainter>

using namespace compsettest;
using namespace unCaCompSetPageView;

namespace {

// Drives the component-set panel through synthetic mouse, key and posted events and checks what
// reaches the project, the drawing mediator and the recorded main window messages. Sets are added
// before Open(), which binds the project, shows the panel and paints both lists. Press() clicks
// the list page and repaints, so a row is looked up by object or by name and level when it is
// needed. Main.Messages grows through the whole test and is cleared just before the step whose
// messages are counted.
class PanelTest : public CompSetPanelTest { };

} // namespace

TEST_F(PanelTest, APressOnASetRowStartsDrawingItAndACategoryRowLeavesNothingCurrent)
{
    TCaComponentSet* lamp = AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
    TCaComponentSet* wire = AddClassSet(QStringLiteral("BV-2.5"), tdtLines, QStringLiteral("导线"));
    Open();
    // Rows come out as category, subclass, then sets, at levels 0, 1 and 2, so the wire is row 4
    // here.
    ASSERT_EQ(ListTexts(), QStringList({QStringLiteral("照明"), QStringLiteral("灯具"), QStringLiteral("吸顶灯"),
                                        QStringLiteral("导线"), QStringLiteral("BV-2.5")}));
    EXPECT_FALSE(Panel().GetShowComponent());

    // Drops what binding and showing the panel recorded, so the count below belongs to the press
    // alone.
    Main.Messages.clear();
    const int row = RowOf(wire);
    Press(row, TextX);
    EXPECT_EQ(Sets()->GetCurrentCompSet(), wire);
    EXPECT_EQ(Mediator().GetOpFunc(), opNewComponent);
    EXPECT_TRUE(FPage->GetFromPrjCompSet());
    EXPECT_EQ(Main.Count(1125), 1);
    ASSERT_FALSE(Main.Messages.empty());
    // The last field is the row of the pressed set in the list page, so with the five rows above
    // the message is {1125, 1, 4}.
    EXPECT_EQ(Main.Messages.front(), (TMessage{1125, 1, row}));
    EXPECT_EQ(Panel().lbCompSet->currentRow(), row);

    Press(RowOf(lamp), TextX, Qt::RightButton);
    EXPECT_EQ(Sets()->GetCurrentCompSet(), lamp) << "a right press starts drawing too";

    // A category row has no set of its own, so the press clears both the current set and the
    // current component left by the lamp.
    Press(RowNamed(QStringLiteral("照明"), 0), TextX);
    EXPECT_EQ(Sets()->GetCurrentCompSet(), nullptr);
    EXPECT_EQ(FPrj->GetCurrentComponent(), nullptr);

    // The middle press is compared against this count, because the earlier presses have already
    // filled the recorder.
    const int before = int(Main.Messages.size());
    Press(RowOf(lamp), TextX, Qt::MiddleButton);
    EXPECT_EQ(Sets()->GetCurrentCompSet(), nullptr) << "a middle press does nothing";
    EXPECT_EQ(int(Main.Messages.size()), before);
}

TEST_F(PanelTest, TheMainMaterialOfTheCurrentSystemNumberTakesItsLayingTypeAndTheOwnSetIsReportedAgain)
{
    TCaComponentSet* pipe = AddClassSet(QStringLiteral("SC20"), tdtLines, QStringLiteral("配管"));
    TCaComponentSet* other = AddClassSet(QStringLiteral("PC20"), tdtLines, QStringLiteral("配管"));
    // The parameter goes into every template of both sets, starting at CT, so whichever template
    // is current has a value that a press can be seen to replace.
    for (TCaComponentSet* set : {pipe, other})
        for (int i = 0; i < set->GetTemplateCount(); ++i)
            set->GetTemplateComponent(i)->GetParamList()->AddParam(QStringLiteral("敷设方式"), QStringLiteral("敷设方式"),
                                                                  QStringLiteral("CT"), false, QStringLiteral("属性"),
                                                                  ptText, pitInput, etEditBox);
    pipe->GetCurrentTemplate()->SetCompDirect(cdVertical);
    other->GetCurrentTemplate()->SetCompDirect(cdVertical);
    auto* loops = dynamic_cast<TCaLoopList*>(FPrj->CurLoopList());
    auto* wl1 = dynamic_cast<TCaLoop*>(loops->GetCurLoop());
    ASSERT_NE(wl1, nullptr);
    // The horizontal and vertical values differ from each other and from CT, so the expression
    // read back tells which of the two was copied, or that nothing was.
    wl1->SetHorLayType(QStringLiteral("WC"));
    wl1->SetVerLayType(QStringLiteral("CC"));
    wl1->SetMainMaterial(pipe);
    ASSERT_EQ(wl1->GetMainMaterialCompSet(), pipe);
    Open();

    const auto laying = [](TCaComponentSet* ASet) {
        return ASet->GetCurrentTemplate()->GetParamList()->GetParamExprByCode(QStringLiteral("敷设方式"));
    };
    // The other set has the same subclass, direction and parameter as the material, so the outcome
    // differs only because it is not the main material of the current system number.
    Press(RowOf(other), TextX);
    EXPECT_EQ(laying(other), QStringLiteral("CT")) << "not the system number's material";
    Press(RowOf(pipe), TextX);
    EXPECT_EQ(Sets()->GetCurrentCompSet(), pipe);
    EXPECT_EQ(laying(pipe), QStringLiteral("CC")) << "a vertical template takes the vertical laying type";
    // Turning the template and pressing the same set again shows that the laying type is chosen
    // anew at each press: CC from the first one gives way to WC.
    pipe->GetCurrentTemplate()->SetCompDirect(cdHorizontal);
    Press(RowOf(pipe), TextX);
    EXPECT_EQ(laying(pipe), QStringLiteral("WC"));

    // The current component belongs to the pressed set: the set passes through none.
    TCaComponent* comp = Place(pipe);
    // Made current before the callback is installed, so this step adds nothing to the recorded
    // changes.
    FPrj->GetCaComponentList()->SetCurrentCaComponent(comp);
    std::vector<TObject*> changes;
    // Records the current set at the moment of each change. Pressing the set that is already
    // current must give two entries, null and then the pipe, so listeners see a change although
    // the set ends up the same.
    Sets()->OnAfterCurrentComponentSetChange = [&](TObject*) { changes.push_back(Sets()->GetCurrentCompSet()); };
    Press(RowOf(pipe), TextX);
    // The callback refers to a local vector, so it is removed before that vector goes out of scope
    // and a later change could write to it.
    Sets()->OnAfterCurrentComponentSetChange = nullptr;
    EXPECT_EQ(changes, (std::vector<TObject*>{nullptr, pipe}));
}

TEST_F(PanelTest, TheMarksOfRowsAreHitStrictlyInsideTheirSixteenPixels)
{
    TCaComponentSet* lamp = AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
    TCaComponentSet* spot = AddClassSet(QStringLiteral("筒灯"), tdtPoint);
    TCaComponentSet* socket = AddClassSet(QStringLiteral("插座"), tdtPoint, QStringLiteral("插座"));
    Open();
    // The marks are measured from the right end of the viewport. For a width of 240 the visible
    // edge is 238 and the colour edge 220; a visible mark is then hit for x from 223 to 237, while
    // 222 and 238 miss.
    const int right = Panel().lbCompSet->viewport()->width();
    ASSERT_EQ(Panel().VisibleEdge(), right - 2);
    ASSERT_EQ(Panel().ColorEdge(), right - 20);
    // This equality is what lets the colour press at the end of the test aim at the direction edge
    // and still land on the colour mark.
    ASSERT_EQ(Panel().SetDirectEdge(), Panel().ColorEdge()) << "no set can switch direction";
    ASSERT_EQ(Panel().TypeVisibleEdge(), right - 2);

    // Edge - 16 misses (the press starts drawing), edge - 15 hits.
    Press(RowOf(lamp), Panel().VisibleEdge() - 16);
    EXPECT_TRUE(lamp->GetVisible());
    EXPECT_EQ(Sets()->GetCurrentCompSet(), lamp);
    Press(RowOf(lamp), Panel().VisibleEdge() - 15);
    EXPECT_FALSE(lamp->GetVisible());
    Press(RowOf(lamp), Panel().VisibleEdge() - 1);
    EXPECT_TRUE(lamp->GetVisible());
    Press(RowOf(lamp), Panel().VisibleEdge());
    EXPECT_TRUE(lamp->GetVisible()) << "the edge itself misses";

    // The category's mark hides every set below it, those of a collapsed subclass too.
    const int sockets = RowNamed(QStringLiteral("插座"), 1);
    // Level 1 times 8 plus 8 gives x = 16, which falls on the row's expand mark; the same press
    // toggles it back later.
    Press(sockets, 1 * 8 + 8);
    ASSERT_EQ(RowOf(socket), -1) << "collapsed";
    // The socket has no row at this moment, so this shows that the category's mark works on the
    // sets themselves and not on the rows listed.
    Press(RowNamed(QStringLiteral("照明"), 0), Panel().TypeVisibleEdge() - 8);
    for (TCaComponentSet* set : {lamp, spot, socket})
        EXPECT_FALSE(set->GetVisible()) << set->GetName().toStdString();
    Press(RowNamed(QStringLiteral("照明"), 0), Panel().TypeVisibleEdge() - 8);
    for (TCaComponentSet* set : {lamp, spot, socket})
        EXPECT_TRUE(set->GetVisible()) << set->GetName().toStdString();
    Press(RowNamed(QStringLiteral("插座"), 1), 1 * 8 + 8);
    EXPECT_GE(RowOf(socket), 0) << "expanded again";

    // No switchable set: the direction zone is the colour zone; the set takes the colour.
    Mediator().StopNewComponent();
    Sets()->SetCurrentCompSet(nullptr);
    // Armed before the press, because a modal dialog runs its own event loop inside the press and
    // no later line runs until it is closed.
    WhenModal<QColorDialog>([](QColorDialog* ADialog) {
        ADialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        ADialog->accept();
    });
    Press(RowOf(spot), Panel().SetDirectEdge() - 8);
    // The set keeps its colour as a TColor, so it is converted to a QColor before the two are
    // compared.
    EXPECT_EQ(ToQColor(Color32(TColor(spot->GetCompColor()))).rgb(), QColor(0x12, 0x34, 0x56).rgb());
    EXPECT_EQ(Sets()->GetCurrentCompSet(), spot);
    EXPECT_NE(Mediator().GetOpFunc(), opNewComponent) << "a colour change starts nothing";
}

TEST_F(PanelTest, ADirectionMarkSwitchesTheSetSendsTheToolsMessageAndStartsDrawing)
{
    // The lamp is added first so that the switchable wire is the last set row painted, the one the
    // direction edge depends on.
    AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
    TCaComponentSet* wire = AddSwitchableSet(QStringLiteral("BV-2.5"));
    Open();
    // The direction mark takes its own place 18 pixels left of the colour mark: for a viewport 240
    // wide the colour edge is 220, the direction edge 202, and the press below lands at 194.
    ASSERT_EQ(Panel().SetDirectEdge(), Panel().ColorEdge() - 18) << "the last set row painted can switch";
    ASSERT_EQ(wire->GetDirection(), cdHorizontal);
    Main.Messages.clear();
    Press(RowOf(wire), Panel().SetDirectEdge() - 8);
    EXPECT_EQ(wire->GetDirection(), cdVertical);
    EXPECT_EQ(Sets()->GetCurrentCompSet(), wire);
    EXPECT_EQ(Mediator().GetOpFunc(), opNewComponent);
    // Stops the test here when fewer than two messages came, since the next lines index the vector
    // directly.
    ASSERT_GE(Main.Messages.size(), 2u);
    EXPECT_EQ(Main.Messages[0], (TMessage{1128, 0, 0})) << "sent before drawing starts";
    EXPECT_EQ(Main.Messages[1].Type, 1125);
    // The set has one horizontal and one vertical template, so a second switch steps past the last
    // and returns to the first.
    Press(RowOf(wire), Panel().SetDirectEdge() - 8);
    EXPECT_EQ(wire->GetDirection(), cdHorizontal) << "wraps round";
}

TEST_F(PanelTest, ADoubleClickStartsDrawingOnceThenStopsAndOpensThePropertyEdit)
{
    TCaComponentSet* lamp = AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
    Open();
    Main.Messages.clear();
    // A double click as the window system delivers it: a press, then the double click.
    Press(RowOf(lamp), TextX);
    QTest::mouseDClick(Panel().lbCompSet->viewport(), Qt::LeftButton, {}, RowPoint(Panel().lbCompSet, RowOf(lamp), TextX));
    Paint();
    // The count covers the single press and the double click together, so a second start by the
    // double click would make it 2.
    EXPECT_EQ(Main.Count(1125), 1) << "one start";
    EXPECT_EQ(Mediator().GetOpFunc(), opNone) << "stopped";
    // The fixture's callback appends the set on every request for the property edit, so one entry
    // also shows that it was asked for once.
    EXPECT_EQ(Edited, std::vector<TCaComponentSet*>{lamp});
    // The flag was taken by the press of the double click: the next press starts again.
    Press(RowOf(lamp), TextX);
    EXPECT_EQ(Mediator().GetOpFunc(), opNewComponent);
    EXPECT_EQ(Main.Count(1125), 2);
}

TEST_F(PanelTest, VirtualPipesNotesAndCrossingPipesAreInNeitherList)
{
    // The lamp is the control that must stay listed. The sets after it are left out for different
    // reasons: the name 虚拟管道, the note type, the crossing flag, and a speciality other than the
    // project's 电气.
    AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
    AddClassSet(QStringLiteral("虚拟管道"), tdtLines);
    AddClassSet(QStringLiteral("便签"), tdtNote);
    AddClassSet(QStringLiteral("交叉管"), tdtLines)->SetIsCrossingPipe(true);
    TCaComponentSet* water = AddClassSet(QStringLiteral("给水管"), tdtLines);
    water->SetCompSpec(QStringLiteral("给排水"));
    Open();
    EXPECT_EQ(ListTexts(), QStringList({QStringLiteral("照明"), QStringLiteral("灯具"), QStringLiteral("吸顶灯")}));
    EXPECT_EQ(SearchTexts(), QStringList({QStringLiteral("吸顶灯")}));
    EXPECT_FALSE(Panel().NeedRefresh());
    // The update is repeated on a hidden panel, where a pending refresh could be left behind for
    // the next showing.
    Panel().hide();
    Panel().UpdateFrm();
    EXPECT_FALSE(Panel().NeedRefresh()) << "even while hidden";
}

TEST_F(PanelTest, TheKeyWordListsTheMatchingSetsAndStartsTheFirst)
{
    AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
    // The blanks round the name belong to the set; the search row shows the text without them, and
    // the key word still finds it.
    TCaComponentSet* bv = AddClassSet(QStringLiteral(" BV-2.5 "), tdtLines, QStringLiteral("导线"));
    TCaComponentSet* bvr = AddClassSet(QStringLiteral("bvr-4"), tdtLines, QStringLiteral("导线"));
    TCaComponentSet* tube = AddClassSet(QStringLiteral("荧光灯"), tdtPoint);
    Open();
    Panel().pgcCompSet->setCurrentWidget(Panel().tsSearch);
    Paint();
    Main.Messages.clear();
    Panel().edtKeyWord->setFocus();
    // The text arrives one key at a time, so the list is filtered for b and then for bv. That is
    // why only the last recorded message is checked below.
    Type(Panel().edtKeyWord, QStringLiteral("bv"));
    EXPECT_EQ(SearchTexts(), QStringList({QStringLiteral("BV-2.5"), QStringLiteral("bvr-4")})) << "trimmed, any case";
    EXPECT_EQ(Panel().SearchRowSet(0), bv);
    EXPECT_EQ(Panel().SearchRowSet(1), bvr);
    // An index just past the last row yields null instead of reading beyond the list.
    EXPECT_EQ(Panel().SearchRowSet(2), nullptr);
    EXPECT_EQ(Sets()->GetCurrentCompSet(), bv);
    EXPECT_EQ(Mediator().GetOpFunc(), opNewComponent);
    EXPECT_EQ(Main.Messages.back(), (TMessage{1125, 1, 0}));

    // The key is appended to the text already there, making bvx, which no name contains.
    Type(Panel().edtKeyWord, QStringLiteral("x"));
    EXPECT_TRUE(SearchTexts().isEmpty());
    EXPECT_EQ(Mediator().GetOpFunc(), opNone) << "the typing stopped the drawing and nothing started";

    // The reset empties the key word, lists all four sets again and starts the one in row 0, the
    // same way a matching key word does.
    QTest::mouseClick(Panel().btnReset, Qt::LeftButton);
    EXPECT_TRUE(Panel().edtKeyWord->text().isEmpty());
    EXPECT_EQ(SearchTexts().size(), 4);
    EXPECT_EQ(Panel().lbSearch->currentRow(), 0);
    EXPECT_EQ(Sets()->GetCurrentCompSet(), Panel().SearchRowSet(0));
    EXPECT_EQ(Mediator().GetOpFunc(), opNewComponent);

    // A press on a search row starts its set; its visible mark toggles it instead.
    Paint();
    QListWidget* list = Panel().lbSearch;
    // 荧光灯 was added last and its name also comes after the others, so row 3 holds it whether or
    // not the sets have been sorted meanwhile.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(list, 3, 20));
    EXPECT_EQ(Sets()->GetCurrentCompSet(), tube);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(list, 3, Panel().VisibleEdge() - 8));
    EXPECT_FALSE(tube->GetVisible());
}

TEST_F(PanelTest, TheUpdatePostsTheToolsMessagesOfTheCurrentOperation)
{
    TCaComponentSet* lamp = AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
    // Without a project nothing happens.
    Panel().UpdateFrm();
    QApplication::processEvents();
    EXPECT_TRUE(Main.Messages.empty());

    Open();
    Press(RowOf(lamp), TextX);
    ASSERT_EQ(Mediator().GetOpFunc(), opNewComponent);
    Main.Messages.clear();
    Panel().UpdateFrm();
    EXPECT_TRUE(Main.Messages.empty()) << "posted";
    // The update only queues its message; the recorder stays empty until the event loop runs,
    // which the check before and the one after this line tell apart.
    QApplication::processEvents();
    EXPECT_EQ(Main.Messages, (std::vector<TMessage>{{1128, 0, 0}}));

    Mediator().StopNewComponent();
    ASSERT_EQ(Mediator().GetOpFunc(), opNone);
    // With no operation running, the message depends on whether components are listed: 1130 when
    // they are, 1128 with a last field of -1 when they are not.
    Panel().SetShowComponent(true);
    FPrj->GetCaComponentList()->SetCurrentCaComponent(Place(lamp));
    // Cleared after the component is made current, so nothing recorded by that step mixes with the
    // update's message.
    Main.Messages.clear();
    Panel().UpdateFrm();
    QApplication::processEvents();
    EXPECT_EQ(Main.Messages, (std::vector<TMessage>{{1130, 0, 0}}));

    Panel().SetShowComponent(false);
    Main.Messages.clear();
    Panel().UpdateFrm();
    QApplication::processEvents();
    EXPECT_EQ(Main.Messages, (std::vector<TMessage>{{1128, 0, -1}}));

    // A set current and no component: nothing to rebuild.
    FPrj->GetCaComponentList()->SetCurrentCaComponent(nullptr);
    Sets()->SetCurrentCompSet(lamp);
    Main.Messages.clear();
    Panel().UpdateFrm();
    QApplication::processEvents();
    EXPECT_TRUE(Main.Messages.empty());
}

TEST_F(PanelTest, TheRebuildSelectsTheCurrentComponentsRowFourthFromTheTop)
{
    std::vector<TCaComponentSet*> sets;
    // The number is padded to two digits, 灯00 to 灯79, so sorting by name keeps the order of
    // creation and sets[30] stays the thirty-first set.
    for (int i = 0; i < 80; ++i)
        sets.push_back(AddClassSet(QStringLiteral("灯%1").arg(i, 2, 10, QLatin1Char('0')), tdtPoint));
    TCaComponentSet* target = sets[30];
    TCaComponent* comp = Place(target);
    Open();
    // Listed rows: category, subclass, sets.
    Sets()->SetCurrentCompSet(target);
    Panel().RefreshCompSetList(true, nullptr);
    Paint();
    EXPECT_EQ(Panel().lbCompSet->currentRow(), RowOf(target));
    // The category and subclass take rows 0 and 1, so the target is row 32, and row 29 must be the
    // one at the top of the viewport.
    EXPECT_EQ(Panel().lbCompSet->indexAt({2, 2}).row(), RowOf(target) - 3);

    // With components listed the current component's row wins over its set's.
    FPrj->GetCaComponentList()->SetCurrentCaComponent(comp);
    // Component rows appear only below an expanded set while components are shown, so both are
    // switched on before the rebuild.
    target->Expand(false);
    Panel().SetShowComponent(true);
    Panel().RefreshCompSetList(true, nullptr);
    Paint();
    // Without this check a missing row would give -1, which could equal a list with nothing
    // selected and let the comparison below pass.
    ASSERT_GE(RowOf(comp), 0);
    EXPECT_EQ(Panel().lbCompSet->currentRow(), RowOf(comp));
    // An object passed wins; an object not listed keeps the old index.
    Panel().RefreshCompSetList(true, sets[2]);
    EXPECT_EQ(Panel().lbCompSet->currentRow(), RowOf(sets[2]));
    // The project is an object that has no row of its own, so the rebuild falls back to the index
    // that was selected before.
    Panel().RefreshCompSetList(true, FPrj.get());
    EXPECT_EQ(Panel().lbCompSet->currentRow(), RowOf(sets[2]));
}

TEST_F(PanelTest, TheUpdateSortsTheSetsByNameIgnoringAsciiCase)
{
    TCaComponentSet* b = AddClassSet(QStringLiteral("b灯"), tdtPoint);
    TCaComponentSet* a = AddClassSet(QStringLiteral("A灯"), tdtPoint);
    TCaComponentSet* c = AddClassSet(QStringLiteral("C灯"), tdtPoint);
    Open();
    // With sorting off the update leaves the order of creation, so the set added first is still
    // first.
    FPrj->Switches.IsSorting = false;
    Panel().UpdateFrm();
    EXPECT_EQ(Sets()->GetSet(0), b);
    FPrj->Switches.IsSorting = true;
    Panel().UpdateFrm();
    // Comparing by character code would put both capitals before the small letter and give A, C,
    // b; the expected A, b, C shows that case is ignored.
    EXPECT_EQ((std::vector<TObject*>{Sets()->GetSet(0), Sets()->GetSet(1), Sets()->GetSet(2)}),
              (std::vector<TObject*>{a, b, c}));
    // The first two rows are the category and the subclass, so they are skipped.
    EXPECT_EQ(ListTexts().mid(2), QStringList({QStringLiteral("A灯"), QStringLiteral("b灯"), QStringLiteral("C灯")}));
}

TEST_F(PanelTest, ScreenshotsOfBothPagesAndOfALongNamesHint)
{
    AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
    AddClassSet(QStringLiteral("双管荧光灯带应急电源与智能调光控制模块"), tdtPoint);
    TCaComponentSet* wire = AddSwitchableSet(QStringLiteral("BV-2.5"));
    wire->SetCompColor(0x0000FF);
    AddClassSet(QStringLiteral("插座"), tdtPoint, QStringLiteral("插座"), QStringLiteral("动力"));
    Open();
    Press(RowOf(wire), TextX);
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(Panel(), QStringLiteral("compset_panel_list.png")).isEmpty());

    // The long name's hint: shown over the row after its delay.
    const int longRow = RowNamed(QStringLiteral("双管荧光灯带应急电源与智能调光控制模块"), 2);
    ASSERT_GE(longRow, 0);
    MoveTo(RowPoint(Panel().lbCompSet, longRow, 200));
    EXPECT_EQ(Panel().GetCurrIndex(), longRow);
    // The hint appears after a delay, so the test polls for up to four seconds. The window is
    // tested for null first, because it does not exist until the hint is shown.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Panel().CustomHint()->HintWindow() && Panel().CustomHint()->HintWindow()->isVisible(); }, 4000));
    QPixmap shot = Panel().grab();
    if (TCaHintWindow* hint = Panel().CustomHint()->HintWindow()) {
        EXPECT_EQ(hint->GetTitle(), QStringLiteral("双管荧光灯带应急电源与智能调光控制模块"));
        // The hint is a window of its own and is missing from the panel's grab, so its picture is
        // painted in at its screen position mapped to the panel.
        QPainter p(&shot);
        p.drawPixmap(Panel().mapFromGlobal(hint->pos()), hint->grab());
    }
    const QString dir = QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + QStringLiteral("/compset_panel_hint.png")));
    // A short name shows none.
    MoveTo(RowPoint(Panel().lbCompSet, RowNamed(QStringLiteral("吸顶灯"), 2), TextX));
    // Leaving the long name removes the hint window altogether, so the wait is for a null pointer
    // and not for a hidden window.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Panel().CustomHint()->HintWindow(); }, 3000));

    Panel().pgcCompSet->setCurrentWidget(Panel().tsSearch);
    Type(Panel().edtKeyWord, QStringLiteral("灯"));
    Paint();
    // 灯 ends one name and stands in the middle of the other, so both are found; the wire and the
    // socket do not contain it.
    EXPECT_EQ(SearchTexts().size(), 2);
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(Panel(), QStringLiteral("compset_panel_search.png")).isEmpty());
}

TEST_F(PanelTest, ARefusedStartLeavesTheSetCurrentAndThePageUnmarked)
{
    TCaComponentSet* slant = AddClassSet(QStringLiteral("斜管"), tdtLines, QStringLiteral("配管"));
    // The slanting template lacks the mounting height parameter, which is what makes the start
    // refuse with the question text checked below.
    slant->GetCurrentTemplate()->SetCompDirect(cdSlant);
    ASSERT_EQ(slant->GetDirection(), cdSlant);
    Open();
    Main.Messages.clear();
    EXPECT_FALSE(Panel().StartNewComponent(slant));
    EXPECT_EQ(Asked, QStringList({QStringLiteral("模板缺少[安装高度]，不能画倾斜构件！")}));
    // The set becomes current before the refusal and stays so, while the page flag and the 1125
    // message belong to a start that succeeded.
    EXPECT_EQ(Sets()->GetCurrentCompSet(), slant);
    EXPECT_FALSE(FPage->GetFromPrjCompSet());
    EXPECT_EQ(Main.Count(1125), 0);
    EXPECT_FALSE(Panel().DrawNewComponentSet(nullptr));

    // The view may go first: the panel forgets it.
    FView.reset();
    EXPECT_EQ(Panel().GetImageForm(), nullptr);
    EXPECT_FALSE(Panel().StartNewComponent(slant));

    Panel().Clear();
    EXPECT_FALSE(Panel().StartNewComponent(slant)) << "no project";
    EXPECT_EQ(Panel().lbCompSet->count(), 0);
    EXPECT_EQ(Panel().lbSearch->count(), 0);
}

TEST_F(PanelTest, TheAssistantWindowsArePlacedAtTheViewAndHiddenWithAProject)
{
    AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
    TfrmCompInputParamEdit editor;
    TfrmCurSysLoop loops;
    editor.resize(200, 300);
    Panel().SetCompInputParamForm(&editor);
    Panel().SetCurSysLoopForm(&loops);
    Open();
    Panel().ShowForm();
    int left = 0, top = 0;
    View().GetImageOffset(left, top);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(loops.isVisible());
    EXPECT_EQ(editor.pos(), QPoint(left, top));
    // The second window is moved right by the width of the first, here 200: if the view's offset
    // were 100, the editor would stand at x = 100 and the loop window at x = 300.
    EXPECT_EQ(loops.pos(), QPoint(left + editor.width(), top)) << "beside the visible editor";
    EXPECT_GT(loops.GetInitCount(), 0) << "reloaded with the project";

    Panel().HideForm();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_FALSE(loops.isVisible());

    // A press on a category row hides them as well.
    Panel().ShowForm();
    Press(RowNamed(QStringLiteral("照明"), 0), TextX);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_FALSE(loops.isVisible());
    // Shown again first, since the category press has just hidden both windows and Clear() would
    // otherwise have nothing to hide.
    Panel().ShowForm();
    Panel().Clear();
    EXPECT_FALSE(editor.isVisible()) << "cleared with the panel";
    EXPECT_FALSE(loops.isVisible());
}

TEST_F(PanelTest, AComponentRowMakesItsComponentCurrentOnlyWithSectionShapes)
{
    TCaComponentSet* wire = AddClassSet(QStringLiteral("BV-2.5"), tdtLines, QStringLiteral("导线"));
    TCaComponent* drawn = Place(wire);
    // Gives the first component a line from (10, 10) to (200, 10); the second, placed below, gets
    // no shape, and that is the difference the two presses test.
    Draw(drawn, TCaShapeLine::StaticClass(), {{10, 10}, {200, 10}});
    TCaComponent* bare = Place(wire);
    Open();
    Panel().SetShowComponent(true);
    wire->Expand(false);
    Panel().RefreshCompSetList(true, nullptr);
    Paint();
    ASSERT_GE(RowOf(drawn), 0);
    ASSERT_GE(RowOf(bare), 0);

    Press(RowOf(drawn), TextX);
    EXPECT_EQ(FPrj->GetCurrentComponent(), drawn);
    EXPECT_EQ(Sets()->GetCurrentCompSet(), wire);
    EXPECT_EQ(Panel().lbCompSet->currentRow(), RowOf(drawn)) << "the rebuild keeps the pressed row";
    // A component without shapes does not leave the previous one current: the current component
    // becomes null.
    Press(RowOf(bare), TextX);
    EXPECT_EQ(FPrj->GetCurrentComponent(), nullptr);
}

TEST_F(PanelTest, ThePageChangeStartsTheCurrentSetAndTheQuickAddMessageStartsIt)
{
    AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
    TCaComponentSet* wire = AddClassSet(QStringLiteral("BV-2.5"), tdtLines, QStringLiteral("导线"));
    Open();
    Press(RowOf(wire), TextX);
    Main.Messages.clear();
    // Changing the page starts the current set again from its row in the search list, so the last
    // field of the message is 0 there.
    Panel().pgcCompSet->setCurrentWidget(Panel().tsSearch);
    // The press sorted the sets by name: the search lists them so.
    EXPECT_EQ(SearchTexts(), QStringList({QStringLiteral("BV-2.5"), QStringLiteral("吸顶灯")}));
    EXPECT_EQ(Panel().lbSearch->currentRow(), 0) << "the current set's row";
    EXPECT_EQ(Mediator().GetOpFunc(), opNewComponent);
    EXPECT_EQ(Main.Count(1125), 1);
    EXPECT_EQ(Main.Messages.front(), (TMessage{1125, 1, 0}));

    // Drawing is stopped first, so finding it running afterwards can only be the work of the
    // posted event.
    Mediator().StopNewComponent();
    // Qt takes ownership of a posted event and deletes it after delivery, so it has to be created
    // with new.
    QCoreApplication::postEvent(&Panel(), new QEvent(WM_CompSetAfterFastAdd));
    QApplication::processEvents();
    EXPECT_EQ(Mediator().GetOpFunc(), opNewComponent);
    EXPECT_EQ(Sets()->GetCurrentCompSet(), wire);
}

TEST_F(PanelTest, TheSpecialityRowAndRowZeroAreSelectedOnEitherPage)
{
    AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
    // The category carries the project's speciality 电气 as its name, so a level 0 row exists for
    // the selection to find.
    TCaComponentSet* named = AddClassSet(QStringLiteral("配电箱"), tdtPoint, QStringLiteral("箱"), QStringLiteral("电气"));
    Open();
    Panel().SelectedCurSpecItem();
    EXPECT_EQ(Panel().lbCompSet->currentRow(), RowNamed(QStringLiteral("电气"), 0));
    FPrj->SetCurPrjSepc(QStringLiteral("给排水"));
    Panel().SelectedCurSpecItem();
    EXPECT_EQ(Panel().lbCompSet->currentRow(), -1) << "no such row";
    FPrj->SetCurPrjSepc(QStringLiteral("电气"));

    Sets()->SetCurrentCompSet(named);
    Panel().ShowCurSpecItem();
    EXPECT_EQ(Panel().lbCompSet->currentRow(), 0);
    Panel().pgcCompSet->setCurrentWidget(Panel().tsSearch);
    // Row 1 is chosen first, so ending at row 0 is a visible change and not the state left by the
    // page switch.
    Panel().lbSearch->setCurrentRow(1);
    Panel().ShowCurSpecItem();
    EXPECT_EQ(Panel().lbSearch->currentRow(), 0);

    // The observer update on the search page selects the current set's row.
    Sets()->SetCurrentCompSet(named);
    Panel().UpdateFrm();
    EXPECT_EQ(Panel().SearchRowObject(Panel().lbSearch->currentRow()), named);
}

TEST_F(PanelTest, ARebuildListsExactlyTheNewRowsAndTheUpdateAsksEverySetAgain)
{
    // Classes interleaved: each set files under the category and subclass rows made first.
    TCaComponentSet* lamp = AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
    AddClassSet(QStringLiteral("SC20"), tdtLines, QStringLiteral("钢管"), QStringLiteral("配管"));
    TCaComponentSet* wire = AddClassSet(QStringLiteral("BV-2.5"), tdtLines, QStringLiteral("导线"));
    TCaComponentSet* spot = AddClassSet(QStringLiteral("筒灯"), tdtPoint);
    Open();
    // Categories and subclasses stand in the order in which a set first needed them. 筒灯 was added
    // last but joins 吸顶灯 under 灯具 instead of opening a second group.
    const QStringList all = {QStringLiteral("照明"), QStringLiteral("灯具"), QStringLiteral("吸顶灯"),
                             QStringLiteral("筒灯"), QStringLiteral("导线"), QStringLiteral("BV-2.5"),
                             QStringLiteral("配管"), QStringLiteral("钢管"), QStringLiteral("SC20")};
    ASSERT_EQ(ListTexts(), all);
    // Compares the text of each list item with the row behind it and then the two counts, so stale
    // texts and surplus or missing items are all caught.
    const auto textsAreRows = [this] {
        for (int i = 0; i < Panel().lbCompSet->count(); ++i)
            if (Panel().lbCompSet->item(i)->text() != Panel().ListRow(i)->GetName())
                return false;
        return Panel().lbCompSet->count() == Panel().ComponentSetView()->Count();
    };

    // Fewer rows, more rows, renamed rows, no row chosen.
    Panel().ListRow(RowNamed(QStringLiteral("照明"), 0))->Collapse(false);
    Panel().RefreshCompSetList(true, nullptr);
    EXPECT_EQ(ListTexts(), QStringList({QStringLiteral("照明"), QStringLiteral("配管"), QStringLiteral("钢管"),
                                        QStringLiteral("SC20")}));
    EXPECT_TRUE(textsAreRows());
    Panel().ListRow(RowNamed(QStringLiteral("照明"), 0))->Expand(false);
    // The wire is passed as the object to select, so after the full list is back the current row
    // must be its row, 5.
    Panel().RefreshCompSetList(true, wire);
    EXPECT_EQ(ListTexts(), all);
    EXPECT_EQ(Panel().lbCompSet->currentRow(), RowOf(wire));
    lamp->SetName(QStringLiteral("吸顶灯2"));
    // With no row chosen and no current set the rebuild has nothing to select, and it must stay at
    // -1 rather than fall to the first row.
    Panel().lbCompSet->setCurrentRow(-1);
    Sets()->SetCurrentCompSet(nullptr);
    Panel().RefreshCompSetList(true, nullptr);
    EXPECT_EQ(Panel().lbCompSet->item(2)->text(), QStringLiteral("吸顶灯2"));
    EXPECT_TRUE(textsAreRows());
    EXPECT_EQ(Panel().lbCompSet->currentRow(), -1);
    EXPECT_TRUE(Panel().lbCompSet->selectedItems().isEmpty());
    Paint();

    // A set that became a note leaves both lists at the next observer update.
    spot->GetCurrentTemplate()->SetDigitizerType(tdtNote);
    Panel().UpdateFrm();
    EXPECT_EQ(RowOf(spot), -1);
    EXPECT_TRUE(textsAreRows());
    Panel().pgcCompSet->setCurrentWidget(Panel().tsSearch);
    EXPECT_FALSE(SearchTexts().contains(QStringLiteral("筒灯")));
    EXPECT_TRUE(SearchTexts().contains(QStringLiteral("吸顶灯2")));
}
