// Add line, extend and trim driven by mouse events on a DXF page written by the test: two
// boundaries with lines to extend to each, a boundary with two lines crossing it to trim, and
// a circle that is no line.
#include "CADEditPageSupport.h"
#include "CadDrawingStandIn.h"

using namespace cadedittest;

namespace {

enum : quint64 {
    B1 = 0x100, L1, L2, B2, L3, Ring, T = 0x200, M1, M2
};

std::unique_ptr<TsgCADImage> LinesDrawing(bool AWithM1 = true)
{
    cadtest::TDrawingMaker d;
    TsgDXFLayer* layer = d.Layer(QStringLiteral("线"));
    d.Line(layer, 100, 0, 100, 100, B1);
    d.Line(layer, 0, 20, 60, 20, L1);
    auto poly = std::make_unique<TsgDXFLWPolyline>();
    poly->PolyPoints = {{10, 50, 0}, {70, 50, 0}};
    poly->Bulges = {0, 0};
    d.Add(std::move(poly), layer, L2);
    d.Line(layer, 0, 150, 200, 150, B2);
    d.Line(layer, 150, 60, 150, 120, L3);
    d.Circle(layer, 40, 100, 10, Ring);
    d.Line(layer, 300, 0, 300, 100, T);
    if (AWithM1)
        d.Line(layer, 250, 30, 350, 30, M1);
    d.Line(layer, 250, 70, 350, 70, M2);
    // The frame of the drawing, so that no edit here changes its extents.
    d.Point(layer, -20, -20);
    d.Point(layer, 380, 180);
    return d.Take();
}

// The ends of a line or a two-vertex polyline, lower x (then lower y) first.
std::pair<QPointF, QPointF> EndsOf(const TsgDXFEntity* AEntity)
{
    QPointF a, b;
    if (const auto* line = dynamic_cast<const TsgDXFLine*>(AEntity)) {
        a = {line->Point.X, line->Point.Y};
        b = {line->Point1.X, line->Point1.Y};
    } else if (const auto* poly = dynamic_cast<const TsgDXFPolyline*>(AEntity)) {
        a = {poly->GetPolyPoint(0).X, poly->GetPolyPoint(0).Y};
        b = {poly->GetPolyPoint(1).X, poly->GetPolyPoint(1).Y};
    }
    if (b.x() < a.x() || (b.x() == a.x() && b.y() < a.y()))
        std::swap(a, b);
    return {a, b};
}

void ExpectEnds(const TsgDXFEntity* AEntity, QPointF A, QPointF B)
{
    ASSERT_NE(AEntity, nullptr);
    const auto [a, b] = EndsOf(AEntity);
    EXPECT_NEAR(a.x(), A.x(), 1e-6);
    EXPECT_NEAR(a.y(), A.y(), 1e-6);
    EXPECT_NEAR(b.x(), B.x(), 1e-6);
    EXPECT_NEAR(b.y(), B.y(), 1e-6);
}

class CADLineEditCommandsTest : public CADEditPageTest {
protected:
    void SetUp() override
    {
        CADEditPageTest::SetUp();
        FFile = WriteDrawing(LinesDrawing());
        FPage = OpenPage(FFile);
        ASSERT_NE(ByHandle(M2), nullptr);
    }
    QString FFile;
    TCaBluePrint* FPage = nullptr;
};

TEST_F(CADLineEditCommandsTest, AddLineDrawsSeveralLinesInOneRunAndFourPointsReplayAsTwoLines)
{
    auto* add = Start<TCaAddCADLineCommand>(&TCaImageCADOper::AddCADLine);
    EXPECT_EQ(add->GetCommandState(), cmsPrepare);
    EXPECT_EQ(Hint(), QStringLiteral("请选择绘制起点，右键或Esc键退出"));
    const int count = EntityCount();
    const TGPointF a = WholeOf(200, 10), b = WholeOf(240, 40), c = WholeOf(200, 120), e = WholeOf(250, 110);
    PressAt(a);
    EXPECT_EQ(add->FirstPoint().Point.x, a.x);
    EXPECT_EQ(Hint(), QStringLiteral("请选择绘制终点，右键或Esc键退出"));
    // The rubber band, one pixel wide, from the start to the mouse.
    MoveAt(b);
    const QImage band = Paint();
    band.save(QDir(ScreenshotDir()).filePath(QStringLiteral("cad_edit_add_line_rubber_band.png")));
    const QPoint mid = (PixelOf(a) + PixelOf(b)) / 2;
    EXPECT_GT(band.pixelColor(mid).blue(), 200);
    EXPECT_LT(band.pixelColor(mid).red(), 120);
    EXPECT_EQ(band.pixelColor(mid + QPoint(0, 4)), QColor(Qt::white)) << "one pixel wide";

    // The end on the start itself is refused.
    PressAt(a);
    EXPECT_EQ(FAnswers.Take(), QStringList{QStringLiteral("起点与终点不能是同一点！")});
    EXPECT_EQ(add->CommandPointList()->Count(), 1);
    PressAt(b);
    EXPECT_EQ(add->GetCommandState(), cmsNone) << "reset for the next line";
    EXPECT_EQ(add->CommandPointList()->Count(), 0);
    EXPECT_EQ(Mediator().GetCommand(), add);
    PressAt(c);
    PressAt(e);
    EXPECT_EQ(EntityCount(), count + 2);
    EXPECT_EQ(FUpdates, 2);
    Release(0, 0);
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    ASSERT_EQ(add->OperPointList()->Count(), 4);
    EXPECT_TRUE(add->RedoEntitylist()->Strings().isEmpty());
    const auto* added = dynamic_cast<TsgDXFLine*>(Conv()->GetEntity(csEntities, count + 1));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Layer()->Name, QStringLiteral("NewCustomLine"));
    const TGPointF ce = add->CanvasToCADPoint(e.x, e.y);
    EXPECT_NEAR(added->Point1.X, ce.x, 1e-9);

    const QByteArray edited = DrawingBytes();
    Reload(FPage);
    EXPECT_EQ(EntityCount(), count + 2);
    EXPECT_EQ(DrawingBytes(), edited);
}

TEST_F(CADLineEditCommandsTest, ExtendWithTwoBoundariesInOneRunReplaysEachLineAgainstItsOwn)
{
    auto* extend = Start<TCaCADEntityExtendCommand>(&TCaImageCADOper::ExtendCADLine);
    EXPECT_EQ(Hint(), QStringLiteral("左键选择延伸边界线，右键或Esc键退出"));
    // A circle is no boundary.
    Press(50, 100);
    EXPECT_EQ(FAnswers.Take(), QStringList{QStringLiteral("请选择线实体！")});
    EXPECT_TRUE(Selection(extend).empty());
    Press(100, 50);
    EXPECT_EQ(Hint(), QStringLiteral("左键继续选择CAD图纸上需要延长的线实体，右键清除选中的线"));
    Press(100, 60);
    EXPECT_EQ(Selection(extend).size(), 1u) << "the boundary again adds nothing";
    Press(30, 20);
    ExpectEnds(ByHandle(L1), {0, 20}, {100, 20});
    EXPECT_EQ(Selection(extend).size(), 1u) << "the boundary stays chosen";
    EXPECT_EQ(extend->CommandPointList()->Count(), 1);
    Press(40, 50);
    ExpectEnds(ByHandle(L2), {10, 50}, {100, 50});
    // The circle as a line: told, and dropped from the selection.
    Press(50, 100);
    EXPECT_EQ(FAnswers.Take(), QStringList{QStringLiteral("请选择线实体！")});
    EXPECT_EQ(Selection(extend).size(), 1u);
    EXPECT_EQ(FUpdates, 0) << "the edits run without the execute events";

    // A right release with only the boundary clears it: the next press picks a new one.
    Release(0, 0);
    EXPECT_TRUE(Selection(extend).empty());
    EXPECT_EQ(Hint(), QStringLiteral("左键选择延伸边界线，右键或Esc键退出"));
    EXPECT_EQ(Mediator().GetCommand(), extend);
    Press(50, 150);
    Press(150, 90);
    ExpectEnds(ByHandle(L3), {150, 60}, {150, 150});
    Release(0, 0);
    Release(0, 0);
    EXPECT_EQ(Mediator().GetCommand(), nullptr) << "without a boundary the release stops it";
    EXPECT_EQ(extend->RedoEntitylist()->Strings(),
              (QStringList{"256=0", "257=1", "258=1", "259=0", "260=1"}));
    EXPECT_EQ(extend->OperPointList()->Count(), 0);

    const QByteArray edited = DrawingBytes();
    Reload(FPage);
    ExpectEnds(ByHandle(L1), {0, 20}, {100, 20});
    ExpectEnds(ByHandle(L2), {10, 50}, {100, 50});
    ExpectEnds(ByHandle(L3), {150, 60}, {150, 150});
    EXPECT_EQ(DrawingBytes(), edited);
}

TEST_F(CADLineEditCommandsTest, TrimReplayPairsTheSecondLineWithTheSecondPointWhenTheFirstIsGone)
{
    auto* trim = Start<TCaCADEntityPruneCommand>(&TCaImageCADOper::PruneCADLine);
    EXPECT_EQ(Hint(), QStringLiteral("左键选择修剪边界线，右键或Esc键退出"));
    Press(300, 50);
    EXPECT_EQ(Hint(), QStringLiteral("左键继续选择与选中的线相交的要修剪的线，右键清除选中的线"));
    // The picked side goes: the right part of the first line, the left part of the second.
    PressAt(WholeOf(330, 30));
    ExpectEnds(ByHandle(M1), {250, 30}, {300, 30});
    PressAt(WholeOf(270, 70));
    ExpectEnds(ByHandle(M2), {300, 70}, {350, 70});
    EXPECT_EQ(trim->OperPointList()->Count(), 2) << "one point per trimmed line";
    EXPECT_EQ(trim->RedoEntitylist()->Strings(), (QStringList{"512=0", "513=1", "514=1"}));
    Release(0, 0);
    Release(0, 0);
    EXPECT_EQ(Mediator().GetCommand(), nullptr);

    const QByteArray edited = DrawingBytes();
    Reload(FPage);
    EXPECT_EQ(DrawingBytes(), edited);

    // The drawing file changes under the page: the first trimmed line is gone. The second
    // line still gets its own (left) point, not the first line's.
    testsupport::WriteFileBytes(FFile, TsgCADtoDXF(LinesDrawing(false).get()).SaveToBytes());
    Reload(FPage);
    EXPECT_EQ(ByHandle(M1), nullptr);
    ExpectEnds(ByHandle(M2), {300, 70}, {350, 70});
}

TEST_F(CADLineEditCommandsTest, ExtendAndTrimReplayFromTheirRecordsAlone)
{
    // Records as a file gives them, the boundary of the second entry missing from the drawing.
    struct TCase {
        const char* Name;
        QStringList Entries;
        std::vector<TGPointF> Points;
        quint64 Line;
        QPointF A, B;
    };
    const TGPointF right = WholeOf(330, 30), left = WholeOf(270, 30);
    const std::vector<TCase> cases = {
        {"extend against a found boundary", {"256=0", "257=1"}, {}, L1, {0, 20}, {100, 20}},
        {"extend after an unknown boundary", {"256=0", "999=0", "257=1"}, {}, L1, {0, 20}, {60, 20}},
        {"trim at the point of its entry", {"512=0", "424242=1", "513=1"}, {left, right}, M1, {250, 30}, {300, 30}},
        {"trim without a point for its entry", {"512=0", "513=1"}, {}, M1, {250, 30}, {350, 30}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Reload(FPage);
        std::unique_ptr<TCaCADEditBaseCommand> command;
        if (c.Points.empty() && QString::fromLatin1(c.Name).startsWith(QLatin1String("extend")))
            command = std::make_unique<TCaCADEntityExtendCommand>();
        else
            command = std::make_unique<TCaCADEntityPruneCommand>();
        command->RedoEntitylist()->Strings() = c.Entries;
        for (const TGPointF& p : c.Points)
            command->OperPointList()->AddCommandPoint(0, 0, p);
        command->ResetImage(Image());
        EXPECT_TRUE(command->CADEditRedo());
        ExpectEnds(ByHandle(c.Line), c.A, c.B);
    }
}

} // namespace
