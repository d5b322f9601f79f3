// Copy and paste of shapes on a shown page, worked as a user does: Ctrl+C, the base point
// click, "粘贴" and the placing click; the stop of a paste and the mirror copy's ready state.
#include "ViewDrawingSupport.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include <QAction>

using namespace viewtest;

namespace {

// Stands for a step the user could still take back, so a test can see whether an operation leaves
// it in the history.
class TUndoable : public TCaBaseUndoCommand {
public:
    bool CanUndo() const override { return true; }
};

class CopyPasteTest : public DrawingViewTest {
protected:
    void SetUp() override
    {
        DrawingViewTest::SetUp();
        // The undo list is shared by the whole process. It is emptied on both sides of a test so
        // that no count depends on the order of tests.
        TCaUndoCommandList::GetInstance().Clear();
    }
    void TearDown() override
    {
        TCaUndoCommandList::GetInstance().Clear();
        // Ends a copy or paste mode the test left running before the base fixture takes things
        // down.
        Mediator().Clear();
        DrawingViewTest::TearDown();
    }
    QAction* Act(const char* AName) const { return FView->Action(QString::fromLatin1(AName)); }
    void LeftClick(QPoint APos)
    {
        QTest::mouseClick(FView->Image, Qt::LeftButton, Qt::NoModifier, APos);
        // Lets work queued by the click finish, so that callers can check the result at once.
        QApplication::processEvents();
    }
    // A selected device at the view pixel.
    TCaDigitizerShape* Device(TCaComponentSet* ASet, QPoint APos)
    {
        // Callers give a view pixel, so a later click on the same pixel hits the device exactly.
        // The shape itself is stored in drawing coordinates.
        const TGPointF p = FView->ScreenToDrawing(APos.x(), APos.y());
        TCaDigitizerShape* shape = Draw(Place(ASet), TCaShapePoint::StaticClass(), {p});
        shape->SetSelected(true);
        FPage->SetCurBaseShape(nullptr);
        return shape;
    }
    int CompCount() const { return FPrj->GetCaComponentList()->Count(); }
    // Null for a null shape, for a shape of another kind and for one whose owner is not a
    // component, because each cast passes null on.
    static TCaComponent* CompOf(TCaBaseShape* AShape)
    {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(AShape);
        return shape ? dynamic_cast<TCaComponent*>(shape->GetOwnerComponent()) : nullptr;
    }
};

TEST_F(CopyPasteTest, ADeviceCopiedAndPastedTwiceGivesTwoIndependentComponentsOnThisPageOnly)
{
    TCaComponentSet* set = AddSet(QStringLiteral("灯"), tdtPoint);
    TCaDigitizerShape* source = Device(set, {200, 200});
    // Puts the source's component on a second page as well. A paste that simply copied the page
    // list would carry this path along, which the check on the copies would catch.
    CompOf(source)->AddBluePrintIDPath(QStringLiteral("99\\1"));
    const QStringList sourcePages = CompOf(source)->GetBluePrintIDPathList();
    QTest::keyClick(FView->Image, Qt::Key_C, Qt::ControlModifier);
    // Ctrl+C alone copies nothing yet: the mode waits for a base point, and the click after it
    // fills the clipboard.
    EXPECT_EQ(Mediator().GetOpFunc(), opPrePaste);
    LeftClick({200, 200});
    ASSERT_EQ(FView->CaClipBoard()->CopyItemList().Count(), 1);
    EXPECT_TRUE(FView->IsClipboardReady());

    const QPoint targets[] = {{400, 300}, {600, 150}};
    for (const QPoint& at : targets) {
        // Triggered again for each target, while the clipboard keeps its content from the one
        // copy.
        Act("actPaste")->trigger();
        EXPECT_EQ(Mediator().GetOpFunc(), opCopy);
        QTest::mouseMove(FView->Image, at);
        QApplication::processEvents();
        // Saves a picture of the paste preview for a look by eye, on the first round only. No
        // check depends on it.
        if (&at == &targets[0])
            FView->Image->grab().save(QDir::temp().filePath(QStringLiteral("ca_paste_preview.png")));
        LeftClick(at);
    }
    ASSERT_EQ(ShapeCount(), 3);
    EXPECT_EQ(CompCount(), 3);
    // Index 0 is the source, so the pasted shape i belongs to targets[i - 1].
    for (int i = 1; i < 3; ++i) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(FPage->GetDigitizerShapeList()->GetShape(i));
        TCaComponent* comp = CompOf(shape);
        ASSERT_NE(comp, nullptr);
        EXPECT_NE(comp, CompOf(source));
        EXPECT_EQ(comp->GetBluePrintIDPathList(), QStringList({FPage->GetIDPath()}));
        EXPECT_TRUE(shape->GetLabelIdPath().isEmpty());
        // The base point was clicked on the device itself, so the copy must land on the clicked
        // pixel without an offset. With a base point beside the device, that distance would have
        // to be added.
        const TGPointF want = FView->ScreenToDrawing(targets[i - 1].x(), targets[i - 1].y());
        const TCaPoint* p = shape->GetPointList()->GetPoint(0);
        EXPECT_NEAR(p->GetX(), want.x, 2.0) << i;
        EXPECT_NEAR(p->GetY(), want.y, 2.0) << i;
    }
    EXPECT_NE(CompOf(FPage->GetDigitizerShapeList()->GetShape(1)), CompOf(FPage->GetDigitizerShapeList()->GetShape(2)));
    EXPECT_EQ(CompOf(source)->GetBluePrintIDPathList(), sourcePages) << "the source keeps its pages";
}

TEST_F(CopyPasteTest, StopPasteEmptiesTheClipboardAndAMirrorCopyCountsAsReady)
{
    TCaComponentSet* set = AddSet(QStringLiteral("灯"), tdtPoint);
    TCaDigitizerShape* device = Device(set, {200, 200});
    Act("actFlipCopyObjects")->trigger();
    EXPECT_EQ(Mediator().GetOpFunc(), opFlipCopy);
    // The mirror copy works without clipboard items, so readiness can't be judged by the item
    // count alone: here it is 0 and the view still answers ready.
    EXPECT_EQ(FView->CaClipBoard()->CopyItemList().Count(), 0);
    EXPECT_TRUE(FView->IsClipboardReady());
    Mediator().Clear();

    device->SetSelected(true);
    Act("actPatchCopy")->trigger();
    EXPECT_EQ(Mediator().GetOpFunc(), opPatchCopy);
    // Unlike Ctrl+C, the batch copy fills the clipboard at once, with no base point click.
    EXPECT_EQ(FView->CaClipBoard()->CopyItemList().Count(), 1);
    Act("actStopPaste")->trigger();
    EXPECT_EQ(Mediator().GetOpFunc(), opNone);
    EXPECT_EQ(FView->CaClipBoard()->CopyItemList().Count(), 0);
    EXPECT_FALSE(FView->IsClipboardReady());
}

TEST_F(CopyPasteTest, PastingAnotherSpecialitySwitchesTheProjectsSpeciality)
{
    TCaComponentSet* set = AddSet(QStringLiteral("喷头"), tdtPoint);
    set->SetCompSpec(QStringLiteral("消防"));
    Device(set, {200, 200});
    // Set after the device is drawn and different from the set's own speciality, so the switch can
    // come only from the copy and paste that follow.
    FPrj->SetCurPrjSepc(QStringLiteral("电气"));
    QTest::keyClick(FView->Image, Qt::Key_C, Qt::ControlModifier);
    LeftClick({200, 200});
    Act("actPaste")->trigger();
    LeftClick({300, 300});
    ASSERT_EQ(ShapeCount(), 2);
    // Compared with the pasted component and not with a literal, so the project and the new shape
    // must agree.
    EXPECT_EQ(FPrj->GetCurPrjSpec(), CompOf(FPage->GetDigitizerShapeList()->GetShape(1))->GetCompSpec());
}

} // namespace

namespace {

TEST_F(CopyPasteTest, APageWithoutScaleAsksDecliningPastesNothingAndKeepsThePasteMode)
{
    TCaComponentSet* set = AddSet(QStringLiteral("灯"), tdtPoint);
    Device(set, {200, 200});
    QTest::keyClick(FView->Image, Qt::Key_C, Qt::ControlModifier);
    LeftClick({200, 200});
    TCaBluePrint* other = AddPage(WritePng(QStringLiteral("other.png"), 1000, 800), QStringLiteral("二层"));
    ASSERT_TRUE(Show(other));
    // The fixture now works on the new page, which starts without shapes. The counts of 0 and then
    // 1 below therefore speak of pastes alone.
    FPage = other;
    Act("actPaste")->trigger();
    // Drops questions asked so far, so that the list compared below holds just the one raised by
    // the placing click.
    Asked.clear();
    Answer = mrNo;
    LeftClick({300, 300});
    EXPECT_EQ(Asked, QStringList({QStringLiteral("当前图纸还没有设置比例尺, \r\n是否现在设置比例尺？")}));
    EXPECT_EQ(ShapeCount(), 0);
    EXPECT_EQ(Mediator().GetOpFunc(), opCopy) << "the paste goes on";
    // Called directly, the paste reports the missing scale, still declined by the test, as -2.
    EXPECT_EQ(FView->PasteClipboardToCurrentPage(false), -2);

    other->SetHorizontalScale(1);
    // The paste is not triggered again. This click succeeds because the declined one left the mode
    // running.
    LeftClick({300, 300});
    ASSERT_EQ(ShapeCount(), 1);
    EXPECT_EQ(CompOf(other->GetDigitizerShapeList()->GetShape(0))->GetBluePrintIDPathList(),
              QStringList({other->GetIDPath()}));
}

TEST_F(CopyPasteTest, ABatchCopyReleasedWithinFourPixelsCopiesNothingFurtherCopiesTheSelection)
{
    TCaComponentSet* set = AddSet(QStringLiteral("灯"), tdtPoint);
    Device(set, {200, 200});
    struct Case {
        int Dx;
        int Shapes;
        bool HistoryKept;
    };
    // The rounds build on each other: the 4 pixel drag must leave the single device alone, and the
    // 60 pixel drag then brings the count to 2. Swapping them would break the expected counts.
    for (const Case& c : {Case{4, 1, true}, Case{60, 2, false}}) {
        // A step that a batch copy's barrier entry would take away.
        TCaUndoCommandList::GetInstance().Clear();
        ASSERT_GE(TCaUndoCommandList::GetInstance().AddCommand(std::make_unique<TUndoable>()), 0);
        Act("actPatchCopy")->trigger();
        QTest::mousePress(FView->Image, Qt::LeftButton, Qt::NoModifier, {200, 200});
        QTest::mouseMove(FView->Image, {200 + c.Dx, 200});
        QTest::mouseRelease(FView->Image, Qt::LeftButton, Qt::NoModifier, {200 + c.Dx, 200});
        QApplication::processEvents();
        EXPECT_EQ(ShapeCount(), c.Shapes) << c.Dx;
        if (c.HistoryKept) {
            EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), 1) << "no entry for a copy that did not happen";
        }
        // Leaves the copy mode so that the next round starts it afresh. The original is selected
        // again because the batch copy takes the selection.
        Act("actStopPaste")->trigger();
        FPage->GetDigitizerShapeList()->GetShape(0)->SetSelected(true);
    }
    const TCaPoint* p = FPage->GetDigitizerShapeList()->GetShape(1)->GetPointList()->GetPoint(0);
    // The device sat at x 200 and was dragged by 60, so its copy belongs at 260 with y unchanged.
    const TGPointF want = FView->ScreenToDrawing(260, 200);
    EXPECT_NEAR(p->GetX(), want.x, 2.0);
    EXPECT_NEAR(p->GetY(), want.y, 2.0);
}

} // namespace

namespace {

TEST_F(CopyPasteTest, AMirrorCopyMirrorsTheSelectionAcrossTheDraggedLineFromFivePixelsOn)
{
    TCaComponentSet* set = AddSet(QStringLiteral("灯"), tdtPoint);
    TCaDigitizerShape* device = Device(set, {150, 200});
    // The threshold lies between the two: a line of 4 pixels is ignored and one of 5 mirrors. The
    // count runs on from round to round, so the short drag has to come first.
    for (const auto& [d, shapes] : {std::pair{4, 1}, std::pair{5, 2}}) {
        device->SetSelected(true);
        Act("actFlipCopyObjects")->trigger();
        QTest::mousePress(FView->Image, Qt::LeftButton, Qt::NoModifier, {200, 150});
        QTest::mouseMove(FView->Image, {200, 150 + d});
        QTest::mouseRelease(FView->Image, Qt::LeftButton, Qt::NoModifier, {200, 150 + d});
        QApplication::processEvents();
        EXPECT_EQ(ShapeCount(), shapes) << d;
        // Ends the mirror mode, also after the drag that was too short, so that the next round
        // triggers it from a clean state.
        Mediator().Clear();
    }
    ASSERT_EQ(ShapeCount(), 2);
    const TCaPoint* p = FPage->GetDigitizerShapeList()->GetShape(1)->GetPointList()->GetPoint(0);
    // The dragged line stands at x 200 and the device 50 to its left, so the mirror image lies at
    // 250. The drag ended at y 155 while the device is at y 200: the line counts as endless, not
    // just as the piece drawn.
    const TGPointF want = FView->ScreenToDrawing(250, 200);
    EXPECT_NEAR(p->GetX(), want.x, 2.0);
    EXPECT_NEAR(p->GetY(), want.y, 2.0);
    EXPECT_NE(CompOf(FPage->GetDigitizerShapeList()->GetShape(1)), CompOf(device));
}

} // namespace

namespace {

TEST_F(CopyPasteTest, HostedDevicesPastedWhereNoHostLiesAreRemovedWithOneMessage)
{
    TCaComponentSet* valves = AddSet(QStringLiteral("阀门"), tdtPoint);
    // Makes the devices of this set depend on a host, which is what the paste looks for at the
    // target.
    valves->GetCurrentTemplate()->SetIsParasitic(true);
    Device(valves, {200, 200});
    Device(valves, {220, 200});
    QTest::keyClick(FView->Image, Qt::Key_C, Qt::ControlModifier);
    LeftClick({200, 200});
    ASSERT_EQ(FView->CaClipBoard()->CopyItemList().Count(), 2);
    Act("actPaste")->trigger();
    Asked.clear();
    LeftClick({500, 400});
    // The 2 that remain are the originals; both pasted copies were taken away again.
    EXPECT_EQ(ShapeCount(), 2) << "the pasted valves found no host";
    // Two devices failed but one message is shown, so the failures are gathered first and reported
    // together.
    ASSERT_EQ(Asked.size(), 1);
    EXPECT_TRUE(Asked[0].startsWith(QStringLiteral("下列构件在粘贴位置没有找到宿主构件, 粘贴失败"))) << qPrintable(Asked[0]);
    EXPECT_TRUE(FView->CaClipBoard()->GetClipBoardMsg().isEmpty()) << "the messages are cleared once shown";
}

} // namespace
