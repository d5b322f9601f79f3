// The recognised sprinkler network edited and made into components: pieces toggled at a click,
// pipes sized by the heads they feed, head components, all in one undo step.
#include "SprinklerSupport.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaPipeSizeList.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/view/fmSpecSetting.h"

using namespace viewtest;

namespace {

// Shared steps for tests that trace one drawing, edit the result and turn it into components.
// Recognise leaves the traced network waiting for clicks, ClickPiece toggles pieces on it, and
// CurrentLoop and PipeSet supply the system number and the pipe sets that generation needs.
// PiecesOf, Removed and PipesOf then read the outcome back as plain text and counts that a test
// can compare.
class SprinklerResultTest : public rectest::SprinklerFixture {
protected:
    // The ASSERT inside leaves this function but not the test that calls it, so callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE. Without that a test would go on with no traced network.
    void Recognise()
    {
        ShowNetwork(rectest::Continuous, "结果");
        // One head sample and the first trunk line are enough: the other trunk pieces, the
        // branches and the remaining heads have to be found by the trace.
        Pick({"insert 0"}, {"line 0"});
        Oper().LinePickWithSplashHead();
        ASSERT_EQ(Mediator().GetPickupMetafileState(), pmLinePickWithSplashHeadMark);
    }
    // The view pixel of a drawing point, as the helper converts it.
    QPoint Pixel(double X, double Y)
    {
        const TCaImageProxy* proxy = Oper().CaImageProxy();
        const QPointF c = Oper().CADToCanvasCoords(X, Y);
        const double s = proxy->GetScale();
        // The origin offset is scaled along with the coordinate, while the horizontal and vertical
        // offsets are added as they are. int() drops the fraction, so the pixel can lie just
        // beside the exact point.
        return {int(c.x() * s + proxy->GetOffsetHorz() + proxy->GetOriOffsetX() * s),
                int(c.y() * s + proxy->GetOffsetVert() + proxy->GetOriOffsetY() * s)};
    }
    // Hands over both the pixel and the entity, so no picking takes place here: the entity names
    // the drawing line and the pixel decides which of its pieces is meant.
    void ClickPiece(double X, double Y, const char* AEntity)
    {
        const QPoint p = Pixel(X, Y);
        Oper().ProcessLineWithSplashHeadMark(p.x(), p.y(), Entity(AEntity));
    }
    // The pieces traced from the entity, removed ones marked, in creation order.
    QStringList PiecesOf(const char* AEntity)
    {
        QStringList out;
        for (const TSplashLine* l : Oper().AllSplashLineList())
            if (l->FsgEntity == Entity(AEntity))
                out << rectest::Num(l->EndY()) + (l->IsRemoved() ? QStringLiteral(" removed") : QString());
        return out;
    }
    // Counts over the list of all pieces, not just the roots, so a removed child deep in a branch
    // counts as well.
    int Removed()
    {
        int n = 0;
        for (const TSplashLine* l : Oper().AllSplashLineList())
            n += l->IsRemoved();
        return n;
    }
    void CurrentLoop()
    {
        // The speciality is added and made current before the loop list is asked for. The test
        // without a system number stops after these two steps and is refused.
        FPrj->GetCompBusiType()->AddCompSpec(QStringLiteral("消防"));
        FPrj->SetCurPrjSepc(QStringLiteral("消防"));
        auto* loops = dynamic_cast<TCaLoopList*>(FPrj->CurLoopList());
        ASSERT_NE(loops, nullptr);
        loops->SetCurLoop(loops->GetLoop(loops->AddLoop(QStringLiteral("ZP1"))));
    }
    TCaComponentSet* PipeSet(const char* ASize)
    {
        // The set takes its name from PipeCompSetName, the function that names a size, so "DN25"
        // gives the same name as the naming test expects for it.
        TCaComponentSet* set = AddSet(TSplashLine::PipeCompSetName(QString::fromUtf8(ASize)), tdtLines);
        set->SetCompSpec(QStringLiteral("消防"));
        return set;
    }
    // The ends of the line components of the set, "x0,y0>x1,y1", sorted.
    QStringList PipesOf(const TCaComponentSet* ASet)
    {
        QStringList out;
        for (TCaComponent* c : Runs(ASet)) {
            TCaDigitizerShape* shape = ShapeOf(c);
            // A component without a shape or with fewer than two points has no two ends to report
            // and is left out.
            if (!shape || shape->GetPointList()->Count() < 2)
                continue;
            const TCaPoint* a = shape->GetPointList()->GetPoint(0);
            const TCaPoint* b = shape->GetPointList()->GetPoint(shape->GetPointList()->Count() - 1);
            // The shape holds canvas coordinates. They are turned back into drawing units, and Num
            // rounds them to three decimals so that conversion noise does not reach the compared
            // text.
            const TFPoint p = Oper().CanvasToCADCoords(a->GetX(), a->GetY());
            const TFPoint q = Oper().CanvasToCADCoords(b->GetX(), b->GetY());
            out << rectest::Num(p.X) + QLatin1Char(',') + rectest::Num(p.Y) + QLatin1Char('>') + rectest::Num(q.X)
                       + QLatin1Char(',') + rectest::Num(q.Y);
        }
        // The order is that of text, not of numbers: "3000,0>3000,-1500" comes before
        // "3000,0>3000,1500" because the minus sign sorts before the digits. Expected lists must
        // be written in this order.
        out.sort();
        return out;
    }
};

TEST_F(SprinklerResultTest, SizesFollowTheTableAndTheJointTheSize)
{
    TfrmSpecSetting::FillDefaults(FPrj.get(), QStringLiteral("中危险级"));
    const TCaSpecList* rows = FPrj->GetSpecList();
    // 3 and 4 heads stand on both sides of the step from DN32 to DN40. 100 and 101 heads give the
    // same DN150, so one head more no longer raises the size there.
    const struct {
        int Heads;
        const char* Size;
    } cases[] = {{1, "DN25"}, {3, "DN32"}, {4, "DN40"}, {33, "DN100"}, {100, "DN150"}, {101, "DN150"}};
    for (const auto& c : cases)
        EXPECT_EQ(TSplashLine::PipeSizeFor(rows, c.Heads), QString::fromUtf8(c.Size)) << c.Heads;
    // Without a table the size is an empty string.
    EXPECT_EQ(TSplashLine::PipeSizeFor(nullptr, 3), QString());
    // DN100 and DN150 get the grooved joint, DN80 and DN25 the threaded one, so the change lies
    // above 80 and at 100 at the latest.
    EXPECT_EQ(TSplashLine::PipeCompSetName(QStringLiteral("DN100")), QStringLiteral("喷淋管 镀锌钢管 DN100 沟槽式连接"));
    EXPECT_EQ(TSplashLine::PipeCompSetName(QStringLiteral("DN150")), QStringLiteral("喷淋管 镀锌钢管 DN150 沟槽式连接"));
    EXPECT_EQ(TSplashLine::PipeCompSetName(QStringLiteral("DN80")), QStringLiteral("喷淋管 镀锌钢管 DN80 螺纹连接"));
    EXPECT_EQ(TSplashLine::PipeCompSetName(QStringLiteral("DN25")), QStringLiteral("喷淋管 镀锌钢管 DN25 螺纹连接"));
}

TEST_F(SprinklerResultTest, ClicksToggleThePiecesTracedFromTheEntity)
{
    ASSERT_NO_FATAL_FAILURE(Recognise());
    // Recognition itself already marks pieces as removed, such as the riser without a head, so the
    // count does not start at zero.
    const int before = Removed();
    // The trunk's first piece: the run and every branch that left it.
    ClickPiece(500, 0, "line 0");
    EXPECT_EQ(PiecesOf("line 4"), (QStringList{QStringLiteral("1000 removed"), QStringLiteral("2000 removed"),
                                               QStringLiteral("3000 removed")}));
    EXPECT_GT(Removed(), before + 10);
    // The count drops to 0 and not back to the starting value: restoring a piece restores
    // everything below it, whoever removed it.
    ClickPiece(500, 0, "line 0");
    EXPECT_EQ(Removed(), 0) << "a second click brings them back, the riser without head too";
    // The other trunk pieces have no piece of their own: nothing changes.
    ClickPiece(3500, 0, "line 1");
    EXPECT_EQ(Removed(), 0);

    // Of the pieces of one branch, the one under the click; at the junction of two the last.
    ClickPiece(1000, 1500, "line 4");
    // y 1500 lies on the piece from 1000 to 2000. Removing it takes its child ending at 3000
    // along, while the parent ending at 1000 stays.
    EXPECT_EQ(PiecesOf("line 4"), (QStringList{QStringLiteral("1000"), QStringLiteral("2000 removed"),
                                               QStringLiteral("3000 removed")}));
    // y 2500 hits the piece ending at 3000. It cannot come back alone, as it would hang on a
    // removed pipe.
    ClickPiece(1000, 2500, "line 4");
    EXPECT_EQ(PiecesOf("line 4"), (QStringList{QStringLiteral("1000"), QStringLiteral("2000 removed"),
                                               QStringLiteral("3000 removed")}))
        << "its parent is removed";
    // Two pixels beside the junction both pieces enter a triangle of the click: the later one
    // toggles. At the junction itself they only touch the point where the triangles meet.
    const QPoint junction = Pixel(1000, 1000);
    Oper().ProcessLineWithSplashHeadMark(junction.x(), junction.y(), Entity("line 4"));
    EXPECT_EQ(PiecesOf("line 4"), (QStringList{QStringLiteral("1000"), QStringLiteral("2000 removed"),
                                               QStringLiteral("3000 removed")}));
    // The later piece is the one ending at 2000. Its parent is present, so it returns and brings
    // its child ending at 3000 with it.
    Oper().ProcessLineWithSplashHeadMark(junction.x() + 2, junction.y(), Entity("line 4"));
    EXPECT_EQ(PiecesOf("line 4"), (QStringList{QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("3000")}));
    // A click that hit no entity changes nothing.
    Oper().ProcessLineWithSplashHeadMark(0, 0, nullptr);
    EXPECT_EQ(Removed(), 0);
    // Had recognition removed nothing, the check that a second click also restores the riser would
    // prove nothing.
    EXPECT_GE(before, 1);
}

TEST_F(SprinklerResultTest, WithoutASystemNumberNothingIsPlaced)
{
    ASSERT_NO_FATAL_FAILURE(Recognise());
    // The speciality is set but no loop is added, so the missing system number is the one thing
    // that stops generation.
    FPrj->GetCompBusiType()->AddCompSpec(QStringLiteral("消防"));
    FPrj->SetCurPrjSepc(QStringLiteral("消防"));
    const int comps = FPrj->GetCaComponentList()->Count();
    Asked.clear();
    EXPECT_EQ(Oper().FixUpSplashHeadandLine(), 0);
    const QString caption = TCaLoop::GetCaptionBySpec(QStringLiteral("消防"));
    // One arg call fills both places marked %1, so the caption appears twice in the message.
    EXPECT_EQ(Asked, QStringList{QStringLiteral("没有选择或设置%1，请先选择或设置%1！").arg(caption)});
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), comps);
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
    EXPECT_TRUE(Oper().SplashLineList().empty()) << "the result is discarded";
    EXPECT_TRUE(Oper().SplashHeads().empty());
}

TEST_F(SprinklerResultTest, GenerationMakesSizedPipesAndHeadsInOneUndoStep)
{
    ASSERT_NO_FATAL_FAILURE(Recognise());
    ASSERT_NO_FATAL_FAILURE(CurrentLoop());
    // Sizes are looked up in this table; without it no piece would get a size.
    TfrmSpecSetting::FillDefaults(FPrj.get(), QStringLiteral("中危险级"));
    TCaComponentSet* dn25 = PipeSet("DN25");
    TCaComponentSet* dn50 = PipeSet("DN50");
    // No set of DN32 in the project or the library: those pieces get no pipe.
    TCaComponentSet* heads = AddSet(QStringLiteral("喷头"), tdtPoint);
    heads->SetCompSpec(QStringLiteral("消防"));
    // The heads go into the current set, while each pipe goes into the set named for its size. The
    // current set must still be this one afterwards.
    Sets()->SetCurrentCompSet(heads);
    const int comps = FPrj->GetCaComponentList()->Count();
    const int steps = TCaUndoCommandList::GetInstance().Count();
    Asked.clear();
    const int made = Oper().FixUpSplashHeadandLine();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("喷淋头与支管识别成功！您可以使用构件检查的各项功能对识别结果进行检查。")});
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
    // The trunk's first two pieces feed 8 and 5 heads, the heads' own pieces 1.
    EXPECT_EQ(PipesOf(dn50), (QStringList{QStringLiteral("0,0>1000,0"), QStringLiteral("1000,0>3000,0")}));
    // Pieces that feed two or three heads, such as the first two of the branch at x 1000, appear
    // in neither list.
    EXPECT_EQ(PipesOf(dn25), (QStringList{QStringLiteral("1000,2000>1000,3000"), QStringLiteral("3000,0>3000,-1500"),
                                          QStringLiteral("3000,0>3000,1500"), QStringLiteral("5000,0>5000,1000"),
                                          QStringLiteral("5000,1000>5000,4500"), QStringLiteral("5500,1000>5300,1000"),
                                          QStringLiteral("5500,1000>5700,1000")}));
    // The drawing holds nine heads of this block. The one at 5500,4000 is not reached by the
    // trace, which leaves eight.
    EXPECT_EQ(Runs(heads).size(), 8u) << "one head component per head";
    // 2 pipes of DN50, 7 of DN25 and 8 heads.
    EXPECT_EQ(made, 17);
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), comps + 17);
    EXPECT_EQ(Sets()->GetCurrentCompSet(), heads);
    EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), steps + 1);
    QString error;
    ASSERT_TRUE(TCaUndoCommandList::GetInstance().Undo(error)) << error.toStdString();
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), comps) << "one undo takes pipes and heads away";
}

} // namespace
