// The recognition command base: the widened box test, the ends of line-like entities, and the
// finish handler of the helper without a page.
#include "../support/CadDrawingStandIn.h"
#include "Drawing/recognition/unCaBaseCADCommand.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <gtest/gtest.h>

namespace {

// Checks parts of the CAD command base that work without a CAD page. TListsCommand overrides
// ClearList() with a counter, so a test can see whether the finish handler of TCaImageCADOper
// reaches the command. The box test needs just an instance, while GetLineEndPoints is called on
// the class with entities made by a TDrawingMaker. It hands the ends back through a and b, so
// their values carry over from one check to the next.
class TListsCommand : public TCaBaseCADCommand {
    CA_CLASS(TListsCommand, TCaBaseCADCommand)
public:
    void ClearList() override { ++Cleared; }
    int Cleared = 0;
};

// The margin is 3% of the box's own sides: 200 * 0.03 = 6 left and right, 100 * 0.03 = 3 above and
// below. So x may run from -6 to 206 and y from -3 to 103.
TEST(CADCommandBase, IsPointInBoxWidensByThreePercentBorderIncluded)
{
    TListsCommand command;
    struct TCase {
        double X, Y;
        TFRect Box;
        bool In;
        const char* Why;
    };
    // Left, Top, Right, Bottom with Top the larger Y.
    const TFRect box{0, 100, 200, 0};
    const TFRect flat{50, 100, 50, 0};
    const TCase cases[] = {
        {100, 50, box, true, "inside"},
        {-6, 50, box, true, "on the widened left border"},
        {-6.01, 50, box, false, "beyond it"},
        {206, 103, box, true, "on the widened corner"},
        {100, 103.01, box, false, "above the widened top"},
        {100, -3, box, true, "on the widened bottom"},
        {50, 50, flat, true, "a box of no width takes X = Left"},
        {50.0001, 50, flat, false, "and nothing beside it"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(command.IsPointInBox(c.X, c.Y, c.Box), c.In) << c.Why;
}

TEST(CADCommandBase, GetLineEndPointsOfLinesPolylinesAndOthers)
{
    cadtest::TDrawingMaker d;
    TsgDXFLayer* layer = d.Layer(QStringLiteral("0"), 0);
    TsgDXFEntity* line = d.Line(layer, 1, 2, 3, 4);
    auto one = std::make_unique<TsgDXFLWPolyline>();
    one->PolyPoints.append({7, 8, 0});
    one->Bulges.append(0);
    TsgDXFEntity* single = d.Add(std::move(one), layer);
    auto three = std::make_unique<TsgDXFLWPolyline>();
    for (const TFPoint& p : {TFPoint{0, 0, 0}, TFPoint{5, 0, 0}, TFPoint{5, 5, 0}}) {
        three->PolyPoints.append(p);
        three->Bulges.append(0);
    }
    TsgDXFEntity* poly = d.Add(std::move(three), layer);
    auto label = std::make_unique<TsgDXFText>();
    label->Text = QStringLiteral("WL1");
    TsgDXFEntity* text = d.Add(std::move(label), layer);

    TFPoint a{-1, -1, 0}, b{-2, -2, 0};
    EXPECT_EQ(TCaBaseCADCommand::GetLineEndPoints(line, a, b), 2);
    EXPECT_EQ(a, (TFPoint{1, 2, 0}));
    EXPECT_EQ(b, (TFPoint{3, 4, 0}));
    // With one point both ends are that point, and the result 1 lets a caller tell this from a
    // real line.
    EXPECT_EQ(TCaBaseCADCommand::GetLineEndPoints(single, a, b), 1);
    EXPECT_EQ(a, (TFPoint{7, 8, 0}));
    EXPECT_EQ(b, (TFPoint{7, 8, 0}));
    // The result is the number of points, and b comes from the last of them, (5, 5), not from the
    // second.
    EXPECT_EQ(TCaBaseCADCommand::GetLineEndPoints(poly, a, b), 3);
    EXPECT_EQ(b, (TFPoint{5, 5, 0}));
    // Fresh marker values, so that a write by the text or null call would show.
    a = {-1, -1, 0};
    b = {-2, -2, 0};
    EXPECT_EQ(TCaBaseCADCommand::GetLineEndPoints(text, a, b), 0);
    EXPECT_EQ(a, (TFPoint{-1, -1, 0})) << "left as it was";
    EXPECT_EQ(b, (TFPoint{-2, -2, 0}));
    EXPECT_EQ(TCaBaseCADCommand::GetLineEndPoints(nullptr, a, b), 0);
}

TEST(CADCommandBase, FinishingWithoutACADPageStillClearsTheLists)
{
    TCaImageCADOper oper(nullptr, nullptr);
    TListsCommand command;
    oper.OnBaseCADCommandFinished(&command);
    EXPECT_EQ(command.Cleared, 1);
    EXPECT_FALSE(oper.SetBaseCADCommand(QStringLiteral("TListsCommand"))) << "no controller";
}

} // namespace
