// Delete, move, copy and change layer driven by mouse events on the fixture drawing (three
// lines, a light-weight polyline, a circle and a text), with their prompts at every step, and
// each edit done again when the page's drawing is read again.
#include "CADEditPageSupport.h"
#include "XmlTestSupport.h"
#include "Drawing/cad/edit/frmRadio.h"
#include <QApplication>
#include <QRadioButton>
#include <QTest>

using namespace cadedittest;

namespace {

// The fixture's entities by handle (decimal) and where they lie, in drawing units.
constexpr quint64 Polyline = 143, Line144 = 144, Line145 = 145, Line146 = 146;
// Presses aim at the middle of a line. The middle x, about 149.68, at LowY hits Line144; RightX at
// the middle height, about 144.70, hits Line145; the centre of the box hits Line146.
const double LeftX = 99.6812627452187, RightX = 199.6812627452187, LowY = 94.69575912391304, HighY = 194.695759123913;

// Returns the first visible chooser, or null when none is shown. Hidden forms are skipped because
// a closed form may still exist as a top-level widget, and the tests use null as proof that the
// chooser has gone.
TfrmRadio* ShownChooser()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TfrmRadio*>(w); form && form->isVisible())
            return form;
    return nullptr;
}

// Clicks the radio button whose index equals the mode's enum value, so the item order and the enum
// have to agree. A failed ASSERT leaves only this helper; the calling test carries on.
void ChooseMode(TCaCADPickMode AMode)
{
    TfrmRadio* chooser = ShownChooser();
    ASSERT_NE(chooser, nullptr);
    QRadioButton* item = chooser->rgItems->Item(AMode);
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
    ASSERT_EQ(chooser->rgItems->ItemIndex(), AMode);
}

TFRect BoxOf(const TsgDXFEntity* AEntity) { return AEntity->FBoxRect(); }

// The entities of the drawing whose box is the given box moved by (dx, dy), of the same class.
int CopiesOf(TsgDXFConverter* AConv, const TsgDXFEntity* AOriginal, double dx, double dy)
{
    const TFRect box = BoxOf(AOriginal);
    int n = 0;
    for (int i = 0; i < AConv->GetCount(csEntities); ++i) {
        const TsgDXFEntity* e = AConv->GetEntity(csEntities, i);
        const TFRect b = BoxOf(e);
        // All four edges must match, so an entity of another size at the same place does not
        // count. With dx = 30, an original whose Left is 199.68 needs a copy whose Left is 229.68.
        // The original itself is excluded, which matters for a shift near zero.
        n += e != AOriginal && e->ClassName() == AOriginal->ClassName() && std::abs(b.Left - box.Left - dx) < 1e-6 &&
             std::abs(b.Top - box.Top - dy) < 1e-6 && std::abs(b.Right - box.Right - dx) < 1e-6 &&
             std::abs(b.Bottom - box.Bottom - dy) < 1e-6;
    }
    return n;
}

// Opens a private copy of the fixture drawing for each test. The page's command list keeps every
// started command, which is why tests can still read a command after the controller has dropped
// it.
class CADEditCommandsTest : public CADEditPageTest {
protected:
    void SetUp() override
    {
        CADEditPageTest::SetUp();
        FPage = OpenPage(CopyFixture(QStringLiteral("sample_r14.dxf")));
        // A fatal failure in SetUp makes the test body be skipped, so a drawing without the
        // expected handles stops here and not at a null dereference later.
        ASSERT_NE(ByHandle(Line144), nullptr);
    }
    TCaCADCommandList* Commands() const { return FPage->GetBackupCADCommandList(); }
    TCaBluePrint* FPage = nullptr;
};

// Walks one move through its states: cmsPrepare while selecting, cmsDoing from the right release
// on, cmsFinish after the destination. The edit must then survive a reload, which reads the file
// again and replays the page's commands.
TEST_F(CADEditCommandsTest, MoveSelectsTakesABaseAndADestinationAndIsDoneAgainOnReload)
{
    auto* move = Start<TCaMoveCADEntityCommand>(&TCaImageCADOper::MoveCADEntity);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(Commands()->Count(), 1) << "the page keeps the command from its start";
    EXPECT_EQ(move->GetCommandState(), cmsPrepare);
    EXPECT_NE(ShownChooser(), nullptr);
    EXPECT_FALSE(move->CanStop());
    EXPECT_EQ(Hint(), QStringLiteral("请选择CAD图纸上的实体"));

    // A right release with nothing selected asks; Yes keeps selecting.
    FAnswers.Queue = {mrYes};
    Release(0, 0);
    EXPECT_EQ(FAnswers.Take(), QStringList{QStringLiteral("未选中任何CAD实体，点击“是”继续选择，点击“否”退出")});
    ASSERT_EQ(Mediator().GetCommand(), move);

    Press((LeftX + RightX) / 2, LowY);
    ASSERT_EQ(Selection(move).size(), 1u);
    EXPECT_EQ(Selection(move)[0]->Handle(), Line144);
    EXPECT_EQ(Hint(), QStringLiteral("左键继续选择CAD图纸上的实体，右键进入下一步，Esc键退出"));

    // Into the next step: the release point is step point 0.
    ReleaseAt(WholeOf(100, 0));
    // The release that ends the selection takes index 0, so the base point becomes index 1 and the
    // count after it is 2.
    EXPECT_EQ(move->CommandPointList()->Count(), 1);
    EXPECT_EQ(move->GetCommandState(), cmsDoing);
    EXPECT_EQ(Hint(), QStringLiteral("左键选择基点，右键或Esc键退出"));

    // Moving beside an end snaps onto it; far from everything the point stays.
    const TGPointF end = BluePrintOf(RightX, HighY);
    // Dividing by the scale turns view pixels into blueprint units, so the mouse lies two pixels
    // right and one pixel off the end at whatever zoom the view was fitted to.
    const TGPointF snapped = MoveAt({end.x + 2 / FProxy->GetScale(), end.y - 1 / FProxy->GetScale()});
    EXPECT_NEAR(snapped.x, end.x, 1e-6);
    EXPECT_NEAR(snapped.y, end.y, 1e-6);
    const TGPointF free = WholeOf(120, -30);
    EXPECT_EQ(MoveAt(free).x, free.x);

    const TGPointF base = WholeOf(100, 0), dest = WholeOf(130, -40);
    PressAt(base);
    EXPECT_EQ(move->CommandPointList()->Count(), 2);
    EXPECT_EQ(move->FirstPoint().Point.x, base.x);
    // A step point holds the place twice: Point in blueprint units and X in view pixels.
    EXPECT_EQ(move->FirstPoint().X, PixelOf(base).x());
    EXPECT_EQ(Hint(), QStringLiteral("左键选择移动到的位置，右键或Esc键退出"));
    MoveAt(dest);
    // The rubber band: blue from the base to the mouse, over the highlighted line.
    const QImage band = Paint();
    band.save(QDir(ScreenshotDir()).filePath(QStringLiteral("cad_edit_move_rubber_band.png")));
    const QPoint a = PixelOf(base), b = PixelOf(dest), mid = (a + b) / 2;
    const QColor c = band.pixelColor(mid);
    EXPECT_GT(c.blue(), 200) << "the band's middle";
    // The white background also has blue at 255, so the limit on red is what tells the band from
    // empty paper.
    EXPECT_LT(c.red(), 120);

    // The shift in drawing units, in the extents the view shows.
    const TGPointF from = move->CanvasToCADPoint(base.x, base.y), to = move->CanvasToCADPoint(dest.x, dest.y);
    // The tolerance is needed because both points were rounded to whole blueprint units, so the
    // real shift is only close to 30 and -40. The exact shift is measured before the press, since
    // the move can change the extents that the conversion depends on.
    EXPECT_NEAR(to.x - from.x, 30, 2.0);
    EXPECT_NEAR(to.y - from.y, -40, 2.0);
    // Copied by value: the entity keeps its handle and may be changed in place, so a pointer kept
    // from here could end up being compared with itself.
    const TsgDXFLine before = *static_cast<TsgDXFLine*>(ByHandle(Line144));
    const int repaints = FView.Repaints;
    PressAt(dest);
    EXPECT_EQ(Mediator().GetCommand(), nullptr) << "finished and dropped";
    EXPECT_EQ(move->GetCommandState(), cmsFinish);
    EXPECT_EQ(ShownChooser(), nullptr);
    EXPECT_EQ(FUpdates, 1) << "the related forms after the edit";
    EXPECT_GT(FView.Repaints, repaints);
    EXPECT_EQ(move->RedoEntitylist()->Strings(), QStringList{QStringLiteral("144")});
    ASSERT_EQ(move->OperPointList()->Count(), 2);
    EXPECT_EQ(move->OperPointList()->GetItem(0)->BitmapX, base.x);
    EXPECT_EQ(move->OperPointList()->GetItem(1)->BitmapY, dest.y);
    const TsgDXFLine movedCopy = *static_cast<TsgDXFLine*>(ByHandle(Line144));
    const auto* moved = &movedCopy;
    // Compared with the measured shift and not with the nominal 30, which is what allows a
    // tolerance as tight as 1e-9.
    EXPECT_NEAR(moved->Point.X - before.Point.X, to.x - from.x, 1e-9);
    EXPECT_NEAR(moved->Point1.Y - before.Point1.Y, to.y - from.y, 1e-9);

    const QByteArray edited = DrawingBytes();
    // The replay can match byte for byte because the base and destination are whole blueprint
    // units, which the recorded points keep exactly.
    Reload(FPage);
    EXPECT_EQ(DrawingBytes(), edited) << "the move done again on the drawing read again";
    EXPECT_NE(DrawingBytes(), testsupport::ReadFileBytes(FPage->GetImageFile()));
}

// A right release after the base point, with no destination given, ends the command. It reaches
// cmsFinish as a completed move does, so HasEdit and not the state tells whether anything was
// changed.
TEST_F(CADEditCommandsTest, MoveEndedAfterItsBasePointMovesNothingAndRecordsNothing)
{
    const QByteArray original = DrawingBytes();
    auto* move = Start<TCaMoveCADEntityCommand>(&TCaImageCADOper::MoveCADEntity);
    Press(RightX, (LowY + HighY) / 2);
    ReleaseAt(WholeOf(100, 0));
    PressAt(WholeOf(100, 0));
    EXPECT_EQ(move->CommandPointList()->Count(), 2);
    ReleaseAt(WholeOf(110, 0));
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    EXPECT_EQ(move->GetCommandState(), cmsFinish);
    EXPECT_FALSE(move->HasEdit());
    EXPECT_EQ(FUpdates, 0);
    EXPECT_EQ(DrawingBytes(), original);
    EXPECT_EQ(Commands()->Count(), 1);
}

// Covers two ways out without an edit: answering No to the empty selection prompt, and clearing
// the controller while entities are selected.
TEST_F(CADEditCommandsTest, NoAfterNothingWasSelectedFinishesAndEscDropsARunningCommand)
{
    auto* move = Start<TCaMoveCADEntityCommand>(&TCaImageCADOper::MoveCADEntity);
    FAnswers.Queue = {mrNo};
    Release(0, 0);
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    EXPECT_EQ(move->GetCommandState(), cmsFinish);
    EXPECT_EQ(ShownChooser(), nullptr);

    // Esc: the view clears the controller, which stops the command; the page keeps it.
    auto* copy = Start<TCaCopyCADEntityCommand>(&TCaImageCADOper::CopyCADEntity);
    Press((LeftX + RightX) / 2, LowY);
    Mediator().StopCommand();
    // StopCommand alone does not end a command in this state; Clear does, and it also closes the
    // chooser.
    EXPECT_EQ(Mediator().GetCommand(), copy) << "the controller's stop leaves it running";
    Mediator().Clear();
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    EXPECT_EQ(copy->GetCommandState(), cmsFinish);
    EXPECT_EQ(ShownChooser(), nullptr);
    // The abandoned move and the abandoned copy both stay in the page's list, although neither
    // changed the drawing.
    EXPECT_EQ(Commands()->Count(), 2);
}

// Copy stays active after each paste, unlike move, until a right release ends it. Two lines pasted
// at three destinations give six new entities.
TEST_F(CADEditCommandsTest, CopyByLayerToThreeDestinationsGivesThreeCopiesOfEachAlsoAfterReload)
{
    auto* copy = Start<TCaCopyCADEntityCommand>(&TCaImageCADOper::CopyCADEntity);
    ChooseMode(cpmSameLayer);
    Press(RightX, (LowY + HighY) / 2);
    ASSERT_EQ(Selection(copy).size(), 2u) << "both lines of layer 0";
    ReleaseAt(WholeOf(0, 150));
    const TGPointF base = WholeOf(0, 150);
    PressAt(base);
    EXPECT_EQ(copy->OperPointList()->Count(), 1) << "the base point, once";
    EXPECT_EQ(Hint(), QStringLiteral("左键选择复制到的位置，右键或Esc键退出"));
    const int count = EntityCount();
    const std::vector<TGPointF> dests = {WholeOf(-100, 150), WholeOf(0, 300), WholeOf(300, -100)};
    // Each paste's shift in drawing units, in the drawing's extents as the view shows them then.
    std::vector<TGPointF> shifts;
    for (const TGPointF& d : dests) {
        // Each paste can widen the drawing's extents, and the conversion to drawing units follows
        // them. Painting first makes the shift measured here use the same extents as the press
        // below, which paints as well.
        Paint();
        const TGPointF from = copy->CanvasToCADPoint(base.x, base.y), to = copy->CanvasToCADPoint(d.x, d.y);
        shifts.push_back({to.x - from.x, to.y - from.y});
        PressAt(d);
        EXPECT_EQ(copy->GetCommandState(), cmsDoing);
        // Only the release point and the base point remain, so the next press is again taken as a
        // destination for the same base.
        EXPECT_EQ(copy->CommandPointList()->Count(), 2) << "the destination dropped";
        EXPECT_EQ(Mediator().GetCommand(), copy);
    }
    EXPECT_EQ(EntityCount(), count + 6);
    // The recorded points are the base once and then each destination: 1 + 3 = 4.
    EXPECT_EQ(copy->OperPointList()->Count(), 4);
    EXPECT_EQ(copy->RedoEntitylist()->Count(), 6) << "the targets again at every paste";
    EXPECT_EQ(FUpdates, 3);
    Release(0, 0);
    EXPECT_EQ(Mediator().GetCommand(), nullptr);

    auto copies = [&] {
        std::vector<int> n;
        // The originals are looked up by handle on each call, because a reload replaces the
        // entities and older pointers would no longer be valid.
        for (quint64 h : {Line145, Line146})
            for (const TGPointF& shift : shifts)
                n.push_back(CopiesOf(Conv(), ByHandle(h), shift.x, shift.y));
        return n;
    };
    // One entry for each pair of line and shift, 2 x 3 = 6. Requiring exactly 1 also catches a
    // paste done twice, which would give 2.
    EXPECT_EQ(copies(), std::vector<int>(6, 1));
    const QByteArray edited = DrawingBytes();
    Reload(FPage);
    EXPECT_EQ(EntityCount(), count + 6);
    EXPECT_EQ(copies(), std::vector<int>(6, 1)) << "each line exactly three copies";
    EXPECT_EQ(DrawingBytes(), edited);
}

// Runs delete twice on the same page: the first command ends with No and leaves the drawing alone,
// the second removes two entities. Only the second may be saved and replayed.
TEST_F(CADEditCommandsTest, DeleteAsksAndNoFinishesUnsavedYesDeletesForGood)
{
    auto* del = Start<TCaCADEntityDeleteCommand>(&TCaImageCADOper::DeleteCADEntity);
    EXPECT_EQ(Hint(), QStringLiteral("请选择CAD图纸上的实体"));
    // A press that hits nothing adds no step point.
    Press(120, -40);
    // The answer queue is empty here, so the message box hook replies mrOk.
    EXPECT_EQ(FAnswers.Take(), QStringList{QStringLiteral("未拾取到CAD实体，请重新选择CAD图纸上的实体!")});
    EXPECT_EQ(del->CommandPointList()->Count(), 0);
    // Nothing selected: No ends it.
    FAnswers.Queue = {mrYes};
    Release(0, 0);
    EXPECT_EQ(FAnswers.Take(), QStringList{QStringLiteral("未选中任何CAD实体，是否继续选择？")});
    EXPECT_EQ(Mediator().GetCommand(), del);
    Press((LeftX + RightX) / 2, (LowY + HighY) / 2);
    EXPECT_EQ(del->CommandPointList()->Count(), 1);
    EXPECT_EQ(Hint(), QStringLiteral("左键继续选择CAD图纸上的实体，右键删除所选实体，Esc键退出"));
    // Neither Yes nor No: the command has to stay current with its selection intact, so that the
    // next release asks again.
    FAnswers.Queue = {mrCancel};
    Release(0, 0);
    EXPECT_EQ(FAnswers.Take(), QStringList{QStringLiteral("是否删除所选CAD实体？")});
    EXPECT_EQ(Mediator().GetCommand(), del) << "any other answer keeps going";
    FAnswers.Queue = {mrNo};
    Release(0, 0);
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    EXPECT_NE(ByHandle(Line146), nullptr);
    EXPECT_FALSE(del->HasEdit()) << "nothing recorded: not saved";

    auto* again = Start<TCaCADEntityDeleteCommand>(&TCaImageCADOper::DeleteCADEntity);
    Press((LeftX + RightX) / 2, (LowY + HighY) / 2);
    Press(49.6812627452187, 0);
    ASSERT_EQ(Selection(again).size(), 2u);
    FAnswers.Queue = {mrYes};
    Release(0, 0);
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    EXPECT_EQ(ByHandle(Line146), nullptr);
    EXPECT_EQ(ByHandle(Polyline), nullptr);
    // Handles are recorded in the order they were picked: the line at the centre first, then the
    // polyline.
    EXPECT_EQ(again->RedoEntitylist()->Strings(), (QStringList{QStringLiteral("146"), QStringLiteral("143")}));
    Reload(FPage);
    EXPECT_EQ(ByHandle(Line146), nullptr);
    EXPECT_EQ(ByHandle(Polyline), nullptr);
    EXPECT_NE(ByHandle(Line144), nullptr);
    // The page's list holds both delete commands at this point, so a single element in the text
    // shows that the one without an edit was left out.
    const QString saved = WrittenText(Commands());
    EXPECT_EQ(saved.count(QStringLiteral("<CADCommand ")), 1) << "only the delete that deleted";
}

// The command takes two selections in turn: first the entities to change, then an optional sample
// whose layer they receive. The second half of the test leaves the sample out.
TEST_F(CADEditCommandsTest, ChangeLayerWithAndWithoutASample)
{
    auto* layer = Start<TCaModifyCADEntityLayerCommand>(&TCaImageCADOper::ModifyCADEntityLayer);
    TfrmRadio* chooser = ShownChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->rgItems->ItemIndex(), cpmSameLayerSameColor);
    // The chooser opens on a mode that can take several entities at one press, so single picking
    // has to be chosen first for just Line145 to be selected.
    ChooseMode(cpmSingleEntity);
    Press(RightX, (LowY + HighY) / 2);
    EXPECT_EQ(Hint(), QStringLiteral("左键继续选择CAD图纸上的实体，右键进入下一步，Esc键退出"));
    Release(0, 0);
    EXPECT_EQ(Hint(), QStringLiteral("左键选择目标图层或直接右键完成，Esc键退出"));
    EXPECT_TRUE(Selection(layer).empty());
    // The first right release moves the targets to the temporary backup list. That empties the
    // normal selection, which then serves for picking the sample.
    EXPECT_EQ(layer->CADEditOper()->TempBackupCADEntityList().size(), 1u);
    // The sample: one entity, whatever the chooser says; a second press replaces it.
    Press((LeftX + RightX) / 2, (LowY + HighY) / 2);
    Press((LeftX + RightX) / 2, LowY);
    ASSERT_EQ(Selection(layer).size(), 1u);
    EXPECT_EQ(Selection(layer)[0]->Handle(), Line144);
    EXPECT_EQ(Hint(), QStringLiteral("左键更改选择目标图层或直接右键完成，Esc键退出"));
    Release(0, 0);
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    EXPECT_EQ(ByHandle(Line145)->Layer()->Name, QStringLiteral("TAVOLO_1"));
    // The suffix gives the role: =0 marks an entity whose layer changes, =1 marks the sample.
    // Line145 therefore took the layer of Line144.
    EXPECT_EQ(layer->RedoEntitylist()->Strings(), (QStringList{QStringLiteral("145=0"), QStringLiteral("144=1")}));

    // Without a sample: onto "NewCustomEntity", made when missing.
    auto* bare = Start<TCaModifyCADEntityLayerCommand>(&TCaImageCADOper::ModifyCADEntityLayer);
    ChooseMode(cpmSingleEntity);
    Press(49.6812627452187, 0);
    Release(0, 0);
    // The first release ends the selection of targets; this second one, with no sample picked,
    // completes the change.
    Release(0, 0);
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    // There is no =1 entry, so a replay has no sample to read a layer from and has to fall back on
    // the named layer again.
    EXPECT_EQ(bare->RedoEntitylist()->Strings(), QStringList{QStringLiteral("143=0")});
    EXPECT_EQ(ByHandle(Polyline)->Layer()->Name, QStringLiteral("NewCustomEntity"));

    Reload(FPage);
    EXPECT_EQ(ByHandle(Line145)->Layer()->Name, QStringLiteral("TAVOLO_1"));
    EXPECT_EQ(ByHandle(Polyline)->Layer()->Name, QStringLiteral("NewCustomEntity")) << "also on replay";
    // Line146 began on the same layer as Line145 and was never selected, so its unchanged layer
    // shows that single picking did not spread to its neighbours.
    EXPECT_EQ(ByHandle(Line146)->Layer()->Name, QStringLiteral("0"));
}

} // namespace
