// Copy and paste of shapes on a shown page, worked as a user does: Ctrl+C, the base point
// click, "粘贴" and the placing click; the stop of a paste and the mirror copy's ready state.
#include "ViewDrawingSupport.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include <QAction>

using namespace viewtest;

namespace {

class CopyPasteTest : public DrawingViewTest {
protected:
    void SetUp() override
    {
        DrawingViewTest::SetUp();
        TCaUndoCommandList::GetInstance().Clear();
    }
    void TearDown() override
    {
        TCaUndoCommandList::GetInstance().Clear();
        Mediator().Clear();
        DrawingViewTest::TearDown();
    }
    QAction* Act(const char* AName) const { return FView->Action(QString::fromLatin1(AName)); }
    void LeftClick(QPoint APos)
    {
        QTest::mouseClick(FView->Image, Qt::LeftButton, Qt::NoModifier, APos);
        QApplication::processEvents();
    }
    // A selected device at the view pixel.
    TCaDigitizerShape* Device(TCaComponentSet* ASet, QPoint APos)
    {
        const TGPointF p = FView->ScreenToDrawing(APos.x(), APos.y());
        TCaDigitizerShape* shape = Draw(Place(ASet), TCaShapePoint::StaticClass(), {p});
        shape->SetSelected(true);
        FPage->SetCurBaseShape(nullptr);
        return shape;
    }
    int CompCount() const { return FPrj->GetCaComponentList()->Count(); }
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
    CompOf(source)->AddBluePrintIDPath(QStringLiteral("99\\1"));
    const QStringList sourcePages = CompOf(source)->GetBluePrintIDPathList();
    QTest::keyClick(FView->Image, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Mediator().GetOpFunc(), opPrePaste);
    LeftClick({200, 200});
    ASSERT_EQ(FView->CaClipBoard()->CopyItemList().Count(), 1);
    EXPECT_TRUE(FView->IsClipboardReady());

    const QPoint targets[] = {{400, 300}, {600, 150}};
    for (const QPoint& at : targets) {
        Act("actPaste")->trigger();
        EXPECT_EQ(Mediator().GetOpFunc(), opCopy);
        QTest::mouseMove(FView->Image, at);
        QApplication::processEvents();
        if (&at == &targets[0])
            FView->Image->grab().save(QDir::temp().filePath(QStringLiteral("ca_paste_preview.png")));
        LeftClick(at);
    }
    ASSERT_EQ(ShapeCount(), 3);
    EXPECT_EQ(CompCount(), 3);
    for (int i = 1; i < 3; ++i) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(FPage->GetDigitizerShapeList()->GetShape(i));
        TCaComponent* comp = CompOf(shape);
        ASSERT_NE(comp, nullptr);
        EXPECT_NE(comp, CompOf(source));
        EXPECT_EQ(comp->GetBluePrintIDPathList(), QStringList({FPage->GetIDPath()}));
        EXPECT_TRUE(shape->GetLabelIdPath().isEmpty());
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
    EXPECT_EQ(FView->CaClipBoard()->CopyItemList().Count(), 0);
    EXPECT_TRUE(FView->IsClipboardReady());
    Mediator().Clear();

    device->SetSelected(true);
    Act("actPatchCopy")->trigger();
    EXPECT_EQ(Mediator().GetOpFunc(), opPatchCopy);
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
    FPrj->SetCurPrjSepc(QStringLiteral("电气"));
    QTest::keyClick(FView->Image, Qt::Key_C, Qt::ControlModifier);
    LeftClick({200, 200});
    Act("actPaste")->trigger();
    LeftClick({300, 300});
    ASSERT_EQ(ShapeCount(), 2);
    EXPECT_EQ(FPrj->GetCurPrjSpec(), CompOf(FPage->GetDigitizerShapeList()->GetShape(1))->GetCompSpec());
}

} // namespace
