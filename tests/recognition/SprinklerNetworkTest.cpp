// The sprinkler network recognition on real drawings: head samples and trunk lines picked, the
// trunk runs joined, the branches traced round after round, heads attached and the runs cut
// into roots; the tree is compared with the one drawn by hand.
#include "SprinklerSupport.h"

using namespace viewtest;

namespace {

// Pipes broken at the heads: a trunk along y 0, a branch up at x 2000 drawn as three lines each
// ending inside a head symbol and the next starting inside it, the last ending in a head.
const QByteArray Broken = R"({
  "layers": [{"name": "喷淋", "color": 4}],
  "blocks": [{"name": "喷头", "size": 100}],
  "lines": [{"from": [0, 0], "to": [4000, 0], "layer": "喷淋"},
            {"from": [4000, 0], "to": [4000, -300], "layer": "喷淋"},
            {"from": [2000, 0], "to": [2000, 990], "layer": "喷淋"},
            {"from": [2000, 1010], "to": [2000, 1990], "layer": "喷淋"},
            {"from": [2000, 2010], "to": [2000, 2970], "layer": "喷淋"}],
  "inserts": [{"block": "喷头", "at": [2000, 1000], "layer": "喷淋"},
              {"block": "喷头", "at": [2000, 2000], "layer": "喷淋"},
              {"block": "喷头", "at": [2000, 3000], "layer": "喷淋"}]
})";

class SprinklerNetworkTest : public rectest::SprinklerFixture { };

using rectest::Continuous;

TEST_F(SprinklerNetworkTest, ChainPointsAndWidthEstimates)
{
    const struct {
        std::vector<TGPointF> Chain;
        TGPointF P;
        std::vector<TGPointF> Expected;
    } cases[] = {
        {{}, {1, 1}, {{1, 1}}},
        {{{0, 0}, {10, 0}}, {10.0005, 0}, {{0, 0}, {10, 0}}},         // already there
        {{{0, 0}, {10, 0}}, {4, 0}, {{0, 0}, {4, 0}, {10, 0}}},       // between
        {{{0, 0}, {10, 0}}, {-5, 0}, {{-5, 0}, {10, 0}}},             // beyond the first
        {{{0, 0}, {4, 0}, {10, 0}}, {15, 0}, {{0, 0}, {4, 0}, {15, 0}}}, // beyond the last
        {{{0, 0}, {10, 0}}, {5, 5}, {{0, 0}, {10, 0}}},               // off the run
    };
    for (const auto& c : cases) {
        std::vector<TGPointF> chain = c.Chain;
        TCaImageCADOper::AddChainPoint(chain, c.P);
        ASSERT_EQ(chain.size(), c.Expected.size()) << c.P.x;
        for (size_t i = 0; i < chain.size(); ++i)
            EXPECT_TRUE(chain[i].x == c.Expected[i].x && chain[i].y == c.Expected[i].y) << c.P.x << " at " << i;
    }
    ShowInstallDrawing(R"({"lines": [{"from": [0, 0], "to": [1000, 0]}, {"from": [0, 0], "to": [1000, 1000]}],
                         "polylines": [{"points": [[0, 0], [300, 400]]}], "circles": [{"center": [0, 0], "radius": 5}]})",
                       QStringLiteral("宽度"));
    EXPECT_EQ(TCaImageCADOper::GetLineWidthEstimate(Entity("line 0")), 2) << "a side of 0";
    EXPECT_EQ(TCaImageCADOper::GetLineWidthEstimate(Entity("line 1")), 1000) << "grows with the slant";
    EXPECT_EQ(TCaImageCADOper::GetLineWidthEstimate(Entity("polyline 0")), 2) << "no width";
    EXPECT_EQ(TCaImageCADOper::GetLineWidthEstimate(Entity("circle 0")), 2);
}

TEST_F(SprinklerNetworkTest, MissingPicksStopWithTheirMessage)
{
    ShowNetwork(Continuous, "缺少");
    const struct {
        std::vector<const char*> Heads, Trunk;
        const char* Message;
    } cases[] = {
        {{}, {"line 0"}, "请在图纸上选择一个喷淋头对象"},
        {{"insert 0"}, {}, "请至少选择一根主干管"},
        {{"insert 9"}, {"line 0"}, "请在图纸上选择一个喷淋头对象"}, // the only sample too large
    };
    for (const auto& c : cases) {
        Oper().SplashHeadList().clear();
        Oper().LineEntities().clear();
        for (const char* h : c.Heads)
            Oper().AddSplashHead(Entity(h));
        for (const char* t : c.Trunk)
            Oper().UpdateLineEntities(Entity(t));
        Mediator().SetPickupMetafileState(pmLinePickWithSplashHead);
        Asked.clear();
        Oper().LinePickWithSplashHead();
        EXPECT_EQ(Asked, QStringList{QString::fromUtf8(c.Message)});
        EXPECT_EQ(Mediator().GetPickupMetafileState(), pmLinePickWithSplashHead) << "the mode stays";
        EXPECT_TRUE(Oper().AllSplashLineList().empty());
        EXPECT_EQ(FCadPage->GetSelCorePipeList()->Count(), 0);
    }
}

TEST_F(SprinklerNetworkTest, ContinuousPipesBecomeTheTreeDrawnByHand)
{
    ShowNetwork(Continuous, "连续");
    Pick({"insert 0", "insert 3", "insert 9"}, {"line 0"});
    EXPECT_EQ(Oper().CollectHeadEntities().size(), 9u) << "the large block is no head";
    EXPECT_EQ(Oper().SplashHeadList().size(), 2u) << "the second sample of the block is dropped";
    Oper().LinePickWithSplashHead();
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmLinePickWithSplashHeadMark);
    EXPECT_NEAR(Oper().AdjustLen(), 101, 1e-9) << "the mean head size";
    // The trunk runs from its free end at x 0 and is cut at its branches; the piece beyond the
    // riser's junction holds the riser, a leaf without head, removed.
    const QStringList expected = Lines(R"(
0,0>1000,0 0
  1000,0>3000,0 0
    3000,0>5000,0 0
      5000,0>5500,0 0
        5500,0>6000,0 0
          6000,0>6000,-500 0 removed
        5500,0>5500,1000 0
          5500,1000>5300,1000 1 h
          5500,1000>5700,1000 1 h
      5000,0>5000,1000 0
        5000,1000>5000,4500 1 h
    3000,0>3000,-1500 1 h
    3000,0>3000,1500 1 h
  1000,0>1000,1000 1 h
    1000,1000>1000,2000 1 h
      1000,2000>1000,3000 1 h
)");
    EXPECT_EQ(Tree(), expected) << Tree().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Heads(), (QStringList{QStringLiteral("1000,1000"), QStringLiteral("1000,2000"), QStringLiteral("1000,3000"),
                                    QStringLiteral("3000,-1500"), QStringLiteral("3000,1500"), QStringLiteral("5000,4500"),
                                    QStringLiteral("5300,1000"), QStringLiteral("5700,1000")}))
        << "the head beyond the gap of a met end gets nothing";
    // The three trunk pieces were joined into the picked lines, recorded once on the page.
    for (const char* t : {"line 0", "line 1", "line 2"})
        EXPECT_EQ(CorePipes(Entity(t)->Handle()), 1) << t;
    int traced = 0;
    for (const TSplashLine* l : Oper().AllSplashLineList())
        traced += l->FsgEntity != nullptr;
    // The run itself, the 11 traced pieces and the five cut trunk pieces, which have no entity.
    EXPECT_EQ(Oper().AllSplashLineList().size(), 17u);
    EXPECT_EQ(traced, 12);

    // A second run records nothing twice and starts from nothing.
    Pick({"insert 0"}, {"line 0", "line 2"});
    Oper().LinePickWithSplashHead();
    EXPECT_EQ(Tree(), expected);
    EXPECT_EQ(FCadPage->GetSelCorePipeList()->Count(), 3);
    EXPECT_EQ(Oper().AllSplashLineList().size(), 17u);
}

TEST_F(SprinklerNetworkTest, RemovalGoesToTheHeadAndEverythingBelow)
{
    ShowNetwork(Continuous, "去除");
    Pick({"insert 0"}, {"line 0"});
    Oper().LinePickWithSplashHead();
    ASSERT_EQ(Oper().SplashLineList().size(), 1u);
    TSplashLine* root = Oper().SplashLineList().front();
    TSplashLine* branch1 = root->LineList().at(1);
    ASSERT_NE(branch1->DirectRelationSplashHead(), nullptr);
    EXPECT_TRUE(branch1->HasSplashHead());
    branch1->SetIsRemoved(true);
    EXPECT_TRUE(branch1->DirectRelationSplashHead()->IsRemoved());
    EXPECT_TRUE(branch1->LineList().front()->LineList().front()->IsRemoved());
    EXPECT_FALSE(root->IsRemoved());
    branch1->SetIsRemoved(false);
    EXPECT_FALSE(branch1->LineList().front()->LineList().front()->DirectRelationSplashHead()->IsRemoved());
}

TEST_F(SprinklerNetworkTest, BrokenPipesContinueFromTheHeadCentres)
{
    ShowNetwork(Broken, "断开");
    Pick({"insert 1"}, {"line 0"});
    Oper().SetAutoAdjust(true);
    Oper().LinePickWithSplashHead();
    Oper().SetAutoAdjust(false);
    const QStringList expected = Lines(R"(
0,0>2000,0 0
  2000,0>4000,0 0
    4000,0>4000,-300 0 removed
  2000,0>2000,1000 1 h
    2000,1000>2000,2000 1 h
      2000,2000>2000,3000 1 h
)");
    EXPECT_EQ(Tree(), expected) << Tree().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Heads(), (QStringList{QStringLiteral("2000,1000"), QStringLiteral("2000,2000"), QStringLiteral("2000,3000")}));
}

TEST_F(SprinklerNetworkTest, ATrunkWithoutDirectionGivesItsBranchesAsRoots)
{
    // Both ends of the trunk meet further pipe: it is neither cut nor a root.
    ShowNetwork(R"({"layers": [{"name": "喷淋"}], "blocks": [{"name": "喷头", "size": 100}],
             "lines": [{"from": [0, 0], "to": [4000, 0], "layer": "喷淋"},
                       {"from": [0, 0], "to": [0, -300], "layer": "喷淋"},
                       {"from": [4000, 0], "to": [4000, -300], "layer": "喷淋"},
                       {"from": [2000, 0], "to": [2000, 1000], "layer": "喷淋"}],
             "inserts": [{"block": "喷头", "at": [2000, 1000], "layer": "喷淋"}]})",
         "无方向");
    Pick({"insert 0"}, {"line 0"});
    Oper().LinePickWithSplashHead();
    EXPECT_EQ(Tree(), Lines(R"(
2000,0>2000,1000 1 h
4000,0>4000,-300 0 removed
0,0>0,-300 0 removed
)")) << Tree().join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(Oper().AllSplashLineList().empty());
    EXPECT_FALSE(Oper().AllSplashLineList().front()->IsCanAutoGetDirection());
}

} // namespace
