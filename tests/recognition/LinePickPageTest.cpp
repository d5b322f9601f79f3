// Joining the picked runs of a real CAD page: the page's merge distance, the helper's merge
// switch and the page's blocks, which keep the pieces that meet at them apart.
#include "../view/CadPageSupport.h"
#include "InstallDrawing.h"
#include "Drawing/cad/unCaCADEntitiesManager.h"
#include "Drawing/recognition/unCaImageCADOper.h"

using namespace viewtest;

namespace {

// A lamp at (1000, 500) with a wire broken at it, and a wire broken 0.3 away from anything.
const QByteArray BrokenWires = R"({
  "layers": [{"name": "电气-照明", "color": 1}],
  "blocks": [{"name": "灯", "size": 100}],
  "inserts": [{"block": "灯", "at": [1000, 500], "layer": "电气-照明"}],
  "lines": [{"from": [0, 0], "to": [1, 0]}, {"from": [2999, 2000], "to": [3000, 2000]},
            {"from": [600, 500], "to": [995, 500], "layer": "电气-照明"},
            {"from": [1005, 500], "to": [1400, 500], "layer": "电气-照明"},
            {"from": [600, 1000], "to": [1200, 1000], "layer": "电气-照明"},
            {"from": [1200.3, 1000], "to": [2000, 1000], "layer": "电气-照明"}]
})";

class LinePickPageTest : public CadPageTest {
protected:
    void SetUp() override
    {
        CadPageTest::SetUp();
        TCaCADEntitiesManager::GetInstance().Clear();
        QString error;
        const QString file = FDir.filePath(QStringLiteral("断线.dxf"));
        ASSERT_FALSE(rectest::WriteInstallDrawing(BrokenWires, file, error).isEmpty()) << error.toStdString();
        FCadPage = AddPage(file, QStringLiteral("断线"));
        FCadPage->SetLayout(QStringLiteral("模型"));
        ASSERT_TRUE(Show(FCadPage));
        ASSERT_TRUE(Proxy().IsCAD());
    }
    void TearDown() override
    {
        TCaCADEntitiesManager::GetInstance().Clear();
        CadPageTest::TearDown();
    }
    TCaImageCADOper& Oper() { return *FView->CaImageCADOper(); }
    static std::vector<std::unique_ptr<TCaEntityPointLists>> Runs(std::initializer_list<std::vector<TGPointF>> ARuns)
    {
        std::vector<std::unique_ptr<TCaEntityPointLists>> out;
        for (const std::vector<TGPointF>& points : ARuns) {
            out.push_back(std::make_unique<TCaEntityPointLists>());
            out.back()->FPoints = points;
        }
        return out;
    }
    TCaBluePrint* FCadPage = nullptr;
};

TEST_F(LinePickPageTest, RunsJoinOverThePagesDistanceButNotAtABlock)
{
    const auto make = [] {
        return Runs({{{600, 500}, {995, 500}}, {{1005, 500}, {1400, 500}}, {{600, 1000}, {1200, 1000}},
                     {{1200.3, 1000}, {2000, 1000}}});
    };
    FCadPage->SetMaxMergeDistance(20);
    Oper().SetIsMerge(true);
    std::vector<std::unique_ptr<TCaEntityPointLists>> runs = make();
    Oper().MergeBrokenLines(runs);
    ASSERT_EQ(runs.size(), 3u) << "the pieces at the lamp stay apart";
    EXPECT_EQ(runs[0]->Count(), 2);
    EXPECT_EQ(runs[1]->Count(), 2);
    ASSERT_EQ(runs[2]->Count(), 4);
    EXPECT_EQ(runs[2]->FPoints.back().x, 2000);

    // Without the switch nothing joins; a distance too small for the gap of 0.3 + 0.5 still joins it.
    Oper().SetIsMerge(false);
    runs = make();
    Oper().MergeBrokenLines(runs);
    EXPECT_EQ(runs.size(), 4u);
    Oper().SetIsMerge(true);
    FCadPage->SetMaxMergeDistance(0);
    runs = make();
    Oper().MergeBrokenLines(runs);
    EXPECT_EQ(runs.size(), 3u);
}

} // namespace
