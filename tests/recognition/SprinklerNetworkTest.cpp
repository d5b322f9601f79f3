// The sprinkler network recognition on real drawings: head samples and trunk lines picked, the
// trunk runs joined, the branches traced round after round, heads attached and the runs cut
// into roots; the tree is compared with the one drawn by hand.
#include "SprinklerSupport.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

// A floor of 200 heads on 50 branches off a trunk in four collinear pieces (a gap between the
// first two, a riser at its far end), the branches in four kinds by turn: straight up, crossing
// the trunk, three lines with two bends, and a stub whose continuation lies 2500 beyond its free
// end; short lines of the same layer strewn among them.
QByteArray Floor200()
{
    QJsonArray lines, inserts;
    const auto line = [&](double X0, double Y0, double X1, double Y1) {
        lines.append(QJsonObject{{"from", QJsonArray{X0, Y0}}, {"to", QJsonArray{X1, Y1}}, {"layer", "喷淋"}});
    };
    const auto head = [&](double X, double Y) {
        inserts.append(QJsonObject{{"block", "喷头"}, {"at", QJsonArray{X, Y}}, {"layer", "喷淋"}});
    };
    line(0, 0, 20000, 0);
    line(20100, 0, 40000, 0);
    line(40000, 0, 60000, 0);
    line(60000, 0, 76000, 0);
    line(76000, 0, 76000, -500);
    for (int i = 0; i < 50; ++i) {
        const double x = 700 + 1500 * i;
        switch (i % 4) {
        case 0:
            line(x, 0, x, 4000);
            for (double y : {1000, 2000, 3000, 4000})
                head(x, y);
            break;
        case 1:
            line(x, -3000, x, 3000);
            for (double y : {-3000, -1500, 1500, 3000})
                head(x, y);
            break;
        case 2:
            line(x, 0, x, 2000);
            line(x, 2000, x + 600, 2000);
            line(x + 600, 2000, x + 600, 3500);
            head(x, 1000);
            head(x + 300, 2000);
            head(x + 600, 3000);
            head(x + 600, 3500);
            break;
        default:
            line(x, 0, x, 1000);
            line(x, 3500, x, 5000);
            for (double y : {500, 4000, 4500, 5000})
                head(x, y);
            break;
        }
    }
    quint32 seed = 167;
    const auto next = [&seed](double AMax) {
        seed = seed * 1664525u + 1013904223u;
        return AMax * double(seed >> 8) / double(1u << 24);
    };
    for (int i = 0; i < 150; ++i) {
        const double x = next(76000), y = -6000 + next(14000);
        if (i % 2)
            line(x, y, x + 200 + next(400), y);
        else
            line(x, y, x, y + 200 + next(400));
    }
    const QJsonObject floor{{"layers", QJsonArray{QJsonObject{{"name", "喷淋"}, {"color", 4}}}},
                            {"blocks", QJsonArray{QJsonObject{{"name", "喷头"}, {"size", 100}}}},
                            {"lines", lines},
                            {"inserts", inserts}};
    return QJsonDocument(floor).toJson(QJsonDocument::Compact);
}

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

TEST_F(SprinklerNetworkTest, TheLookupsChooseAsTheWalksOverTheWholeListsOn200Heads)
{
    ShowNetwork(Floor200(), "两百");
    const auto run = [&](bool APlain) {
        Oper().SetPlainSplashWalk(APlain);
        Pick({"insert 0"}, {"line 0"});
        Oper().LinePickWithSplashHead();
        Oper().SetPlainSplashWalk(false);
        EXPECT_TRUE(Asked.isEmpty()) << Asked.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Mediator().GetPickupMetafileState(), pmLinePickWithSplashHeadMark);
        return std::make_pair(Tree(), Heads());
    };
    const auto [tree, heads] = run(false);
    const auto [plainTree, plainHeads] = run(true);
    EXPECT_EQ(heads.size(), 200) << "every head is attached";
    EXPECT_GT(tree.size(), 250) << tree.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(tree, plainTree) << tree.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(heads, plainHeads);
}

} // namespace
