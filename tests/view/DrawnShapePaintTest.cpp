// The pipe being drawn is painted over the kept page layer: a cursor move keeps the layer, and
// every step paints the same pixels as a view that draws its whole layer again each time.
#include "ViewLoopedSupport.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "Drawing/view/unImgView32.h"
#include <QDir>

using namespace viewtest;

namespace {

class DrawnShapePaintTest : public LoopedDrawingTest {
protected:
    void SetUp() override
    {
        LoopedDrawingTest::SetUp();
        // Shapes of the page around the pipe's course, one crossed by it.
        for (const auto& [a, b] : {std::pair{TGPointF{50, 400}, TGPointF{700, 420}},
                                   std::pair{TGPointF{250, 50}, TGPointF{260, 500}},
                                   std::pair{TGPointF{600, 30}, TGPointF{750, 60}}}) {
            TCaBaseShape* shape = FPage->NewDigitizerShape(TCaShapeLine::StaticClass());
            shape->GetPointList()->AddPoint(a.x, a.y, nullptr);
            shape->GetPointList()->AddPoint(b.x, b.y, nullptr);
        }
        FPage->SetCurBaseShape(nullptr);
        Mediator().SetCurComponentSet(
            AddSet(QStringLiteral("给水管"), tdtLines, {{QStringLiteral("安装高度"), QStringLiteral("3")}}));
    }
    void TearDown() override
    {
        View().SetCursorOverride(nullptr);
        LoopedDrawingTest::TearDown();
    }
    QImage Paint()
    {
        TBitmap32 buffer(FBufferWidth, FBufferHeight);
        View().ImagePaintStage(buffer, 1);
        View().ImagePaintStage(buffer, 2);
        return buffer.Image().copy();
    }
    // The same repaint with the shape being drawn kept in a layer drawn whole.
    QImage PaintWhole()
    {
        View().SetLayerHoldsDrawnShape(true);
        QImage whole = Paint();
        View().SetLayerHoldsDrawnShape(false);
        return whole;
    }
    void MoveTo(int X, int Y)
    {
        FCursor = QPoint(X, Y);
        View().SetCursorOverride(&FCursor);
        View().ImageMouseMove(0, X, Y);
    }
    void ClickAt(int X, int Y)
    {
        MoveTo(X, Y);
        View().ImageMouseDown(mbLeft, ssLeft, X, Y);
        View().ImageMouseUp(mbLeft, 0, X, Y);
    }
    static int DifferentPixels(const QImage& A, const QImage& B)
    {
        EXPECT_EQ(A.size(), B.size());
        int n = 0;
        for (int y = 0; y < std::min(A.height(), B.height()); ++y)
            for (int x = 0; x < std::min(A.width(), B.width()); ++x)
                n += A.pixel(x, y) != B.pixel(x, y) ? 1 : 0;
        return n;
    }
    QPoint FCursor;
    int FBufferWidth = 800, FBufferHeight = 600;
};

TEST_F(DrawnShapePaintTest, EachStepOfAPipePaintsAsAWholeRedrawDoes)
{
    ASSERT_TRUE(View().CreateNewComponent(true));
    ClickAt(100, 200);
    ClickAt(400, 200);
    TCaBaseShape* pipe = Mediator().GetCurBaseShape();
    ASSERT_NE(pipe, nullptr);
    ASSERT_TRUE(pipe->IsDrawing());

    // After a point is added.
    QImage kept = Paint();
    EXPECT_EQ(DifferentPixels(kept, PaintWhole()), 0);
    kept.save(QDir::temp().filePath(QStringLiteral("drawn_after_point.png")));

    // Cursor moves: the layer holds, the line to the cursor follows it.
    const QImage before = Paint();
    for (const QPoint& at : {QPoint(500, 320), QPoint(501, 320), QPoint(260, 380)}) {
        MoveTo(at.x(), at.y());
        Paint();
        const int full = View().PageLayerFullDraws();
        MoveTo(at.x() + 1, at.y());
        MoveTo(at.x(), at.y());
        const QImage moved = Paint();
        EXPECT_EQ(View().PageLayerFullDraws(), full) << at.x() << "," << at.y();
        EXPECT_EQ(DifferentPixels(moved, PaintWhole()), 0) << at.x() << "," << at.y();
    }
    MoveTo(500, 320);
    const QImage there = Paint();
    EXPECT_GT(DifferentPixels(before, there), 0);
    there.save(QDir::temp().filePath(QStringLiteral("drawn_after_move.png")));

    // A point added at the cursor, then stop drawing: the layer is drawn again with the pipe.
    ClickAt(500, 320);
    EXPECT_EQ(DifferentPixels(Paint(), PaintWhole()), 0);
    MoveTo(550, 100);
    EXPECT_EQ(DifferentPixels(Paint(), PaintWhole()), 0);
    View().StopDrawing(false);
    EXPECT_FALSE(pipe->IsDrawing() && Mediator().GetInDrawing());
    const QImage stopped = Paint();
    EXPECT_EQ(DifferentPixels(stopped, PaintWhole()), 0);
    stopped.save(QDir::temp().filePath(QStringLiteral("drawn_after_stop.png")));
}

} // namespace
