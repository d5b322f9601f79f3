// The air-hose circuit recognition: from the picked duct the connected pieces of the labelled
// widths are traced (touching ends, connecting lines, polyline fittings of the edges' layers),
// pieces closed off by an end line or not connected are left, excluded pieces drop what lies
// beyond them, and the tree is laid out in one undo step.
#include "DuctDrawingSupport.h"
#include "Drawing/recognition/unCaIdentifyAirHoseCircuitCommand.h"
#include "Drawing/recognition/unRecognitionRegistry.h"
#include "Forms/component_forms/unFrmCurSysLoop.h"
#include <QCheckBox>

using namespace viewtest;

namespace {

// A (0..3000 between y 0 and 1000, picked) joins B (960) through a short connecting line; C
// (630) touches B's end; a four-point reducer (REDUCER_LAYER) leads from C to E (500); a line
// closing E's end 40 beyond it would lead on to G (500); D (1000) lies apart.
QByteArray Circuit(const char* AReducerLayer, bool ADamper = false)
{
    QByteArray json = R"({
  "layers": [{"name": "风管", "color": 4}, {"name": "标注", "color": 2}, {"name": "其它", "color": 3}],
  "blocks": [{"name": "阀", "size": 200}],
  "inserts": [DAMPER],
  "lines": [{"from": [0, 0], "to": [3000, 0], "layer": "风管"},
            {"from": [0, 1000], "to": [3000, 1000], "layer": "风管"},
            {"from": [3000, 0], "to": [3200, 20], "layer": "风管"},
            {"from": [3200, 20], "to": [6000, 20], "layer": "风管"},
            {"from": [3200, 980], "to": [6000, 980], "layer": "风管"},
            {"from": [6010, 40], "to": [9000, 40], "layer": "风管"},
            {"from": [6010, 670], "to": [9000, 670], "layer": "风管"},
            {"from": [12000, 40], "to": [15000, 40], "layer": "风管"},
            {"from": [12000, 540], "to": [15000, 540], "layer": "风管"},
            {"from": [15040, 40], "to": [15040, 540], "layer": "风管"},
            {"from": [15080, 40], "to": [17000, 40], "layer": "风管"},
            {"from": [15080, 540], "to": [17000, 540], "layer": "风管"},
            {"from": [0, 5000], "to": [3000, 5000], "layer": "风管"},
            {"from": [0, 6000], "to": [3000, 6000], "layer": "风管"}DAMPED],
  "polylines": [{"points": [[9010, 40], [9500, 100], [11500, 100], [11990, 40]], "layer": "REDUCER_LAYER"}],
  "texts": [{"text": "1000×400", "at": [1000, 450], "height": 100, "layer": "标注"},
            {"text": "960×320", "at": [4000, 450], "height": 100, "layer": "标注"},
            {"text": "630×250", "at": [7000, 300], "height": 100, "layer": "标注"},
            {"text": "500×200", "at": [13000, 250], "height": 100, "layer": "标注"},
            {"text": "500×200", "at": [15500, 250], "height": 100, "layer": "标注"},
            {"text": "1000×400", "at": [1000, 5450], "height": 100, "layer": "标注"},
            {"text": "400×200", "at": [-2500, 150], "height": 100, "layer": "标注"}]
})";
    json.replace("REDUCER_LAYER", AReducerLayer);
    // H (400) left of A, reached only through a damper at A's lower start whose box its edge's
    // end misses by 5, within the 5% widening.
    json.replace("DAMPER", ADamper ? R"({"block": "阀", "at": [-100, 0], "layer": "风管"})" : "");
    json.replace("DAMPED", R"(,
            {"from": [-3000, 0], "to": [-205, 0], "layer": "风管"},
            {"from": [-3000, 400], "to": [-205, 400], "layer": "风管"})");
    return json;
}

class AirHoseCircuitTest : public rectest::DuctFixture {
protected:
    static void SetUpTestSuite()
    {
        DuctFixture::SetUpTestSuite();
        RegisterRecognitionClasses();
    }
    void SetUp() override
    {
        DuctFixture::SetUp();
        TCaUndoCommandList::GetInstance().Clear();
        ASSERT_NO_FATAL_FAILURE(HvacLoop());
        Sets()->SetCurrentCompSet(RectSet());
    }
    TCaIdentifyAirHoseCircuitCommand* Trace(const char* AReducerLayer, bool ADamper = false)
    {
        ShowInstallDrawing(Circuit(AReducerLayer, ADamper), QStringLiteral("风管回路"));
        if (!Mediator().SetBaseCADCommandEvent ||
            !Mediator().SetBaseCADCommandEvent(QStringLiteral("TCaIdentifyAirHoseCircuitCommand")))
            return nullptr;
        auto* cmd = dynamic_cast<TCaIdentifyAirHoseCircuitCommand*>(Mediator().GetCommand());
        if (!cmd)
            return nullptr;
        cmd->PickEntity(Entity("line 0"));
        cmd->PickEntity(Entity("line 1"));
        cmd->PickEntity(Entity("text 0"));
        Asked.clear();
        cmd->IdentifyAirHoseCircuit();
        return cmd;
    }
    // The widths of the tree's pieces that are on, depth first.
    static std::vector<double> Widths(const TCaIdentifyAirHoseCircuitCommand::TCaAirHoseLine* APiece)
    {
        std::vector<double> out;
        if (!APiece || APiece->FIsBreak)
            return out;
        out.push_back(APiece->FDuctLen);
        for (const auto& son : APiece->FSonList)
            for (double w : Widths(son.get()))
                out.push_back(w);
        return out;
    }
};

TEST_F(AirHoseCircuitTest, TheConnectedRunIsTracedThroughLinesTouchingEndsAndAFitting)
{
    TCaIdentifyAirHoseCircuitCommand* cmd = Trace("风管");
    ASSERT_NE(cmd, nullptr);
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(u'|').toStdString();
    ASSERT_NE(cmd->Root(), nullptr);
    // A, B through the connecting line, C touching B, E through the reducer found from C's edge;
    // G lies behind E's end line and D apart.
    EXPECT_EQ(Widths(cmd->Root()), (std::vector<double>{1000, 960, 630, 500}));
    EXPECT_EQ(cmd->Root()->Count(), 4);
    ASSERT_EQ(cmd->Root()->FSonList.size(), 1u);
    EXPECT_EQ(cmd->Root()->FSonList[0]->FDuctLen, 960) << "B hangs under A, the rest under B";
    EXPECT_EQ(cmd->AirHoseLineList().size(), 3u) << "D, G and H stay in the pool";
    EXPECT_EQ(cmd->GetDrawingHint(), QStringLiteral("右键开始布置构件，ESC取消"));

    // B switched off drops everything beyond it; a click on a pool piece changes nothing.
    cmd->PickEntity(Entity("line 3"));
    EXPECT_EQ(cmd->Root()->Count(), 1);
    cmd->PickEntity(Entity("line 12"));
    cmd->PickEntity(Entity("line 3"));
    EXPECT_EQ(cmd->Root()->Count(), 4);

    const int before = FPrj->GetCaComponentList()->Count();
    Asked.clear();
    cmd->LayoutAirHoseCircuit();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("风管回路识别完毕！请检查该回路是否完整布置。")});
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), before + 4);
    for (const char* size : {"1000×400", "960×320", "630×250", "500×200"}) {
        TCaComponentSet* set = SetNamed(QString::fromUtf8(size));
        ASSERT_NE(set, nullptr) << size;
        EXPECT_EQ(Runs(set).size(), 1u) << size;
    }
    EXPECT_EQ(cmd->GetCommandState(), cmsFinish);
    QString error;
    ASSERT_TRUE(TCaUndoCommandList::GetInstance().Undo(error)) << error.toStdString();
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), before) << "one undo takes the run";
}

TEST_F(AirHoseCircuitTest, AReducerOnAnotherLayerIsNotFollowed)
{
    TCaIdentifyAirHoseCircuitCommand* cmd = Trace("其它");
    ASSERT_NE(cmd, nullptr);
    ASSERT_NE(cmd->Root(), nullptr);
    EXPECT_EQ(Widths(cmd->Root()), (std::vector<double>{1000, 960, 630}));
}

TEST_F(AirHoseCircuitTest, ADamperBlockJoinsThePieceItsEdgeEntersWithinFivePercent)
{
    TCaIdentifyAirHoseCircuitCommand* cmd = Trace("风管", true);
    ASSERT_NE(cmd, nullptr);
    ASSERT_NE(cmd->Root(), nullptr);
    EXPECT_EQ(Widths(cmd->Root()), (std::vector<double>{1000, 960, 630, 500, 400}));
    ASSERT_EQ(cmd->Root()->FSonList.size(), 2u) << "B and, through the damper, H";
}

TEST_F(AirHoseCircuitTest, ADeviceTheRunConnectsTakesItsSystemNumber)
{
    TCaIdentifyAirHoseCircuitCommand* cmd = Trace("风管");
    ASSERT_NE(cmd, nullptr);
    auto* loops = dynamic_cast<TCaLoopList*>(FPrj->CurLoopList());
    ASSERT_NE(loops, nullptr);
    auto* other = dynamic_cast<TCaLoop*>(loops->GetLoop(loops->AddLoop(QStringLiteral("XF-2"))));
    ASSERT_NE(other, nullptr);
    // An outlet at the start of A's centre line, of another system number.
    TCaDigitizerShape* shape = PlaceLamp(AddSet(QStringLiteral("风口"), tdtPoint, {}, QStringLiteral("风口")), 0, 500);
    TCaComponent* outlet = Mediator().GetCaComponent(shape);
    ASSERT_NE(outlet, nullptr);
    outlet->SetLoopIDPath(other->GetIDPath());
    // Runs hand their system number on with the system number window's switch on.
    TfrmCurSysLoop loopWindow;
    loopWindow.chkIsUseLineLoop->setChecked(true);
    FView->SetCurLoopForm(&loopWindow);
    cmd->LayoutAirHoseCircuit();
    FView->SetCurLoopForm(nullptr);
    TCaComponentSet* size = SetNamed(QStringLiteral("1000×400"));
    ASSERT_NE(size, nullptr);
    ASSERT_EQ(Runs(size).size(), 1u);
    EXPECT_FALSE(Runs(size)[0]->GetLoopIDPath().isEmpty());
    EXPECT_EQ(outlet->GetLoopIDPath(), Runs(size)[0]->GetLoopIDPath());
}

TEST_F(AirHoseCircuitTest, WithoutALabelThePicksStay)
{
    ShowInstallDrawing(Circuit("风管"), QStringLiteral("风管回路"));
    ASSERT_TRUE(Mediator().SetBaseCADCommandEvent(QStringLiteral("TCaIdentifyAirHoseCircuitCommand")));
    auto* cmd = dynamic_cast<TCaIdentifyAirHoseCircuitCommand*>(Mediator().GetCommand());
    ASSERT_NE(cmd, nullptr);
    cmd->PickEntity(Entity("line 0"));
    cmd->PickEntity(Entity("line 1"));
    Asked.clear();
    cmd->IdentifyAirHoseCircuit();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("请选择风管对应的标识！")});
    EXPECT_EQ(cmd->Root(), nullptr);
    EXPECT_EQ(cmd->OriginalLineList().size(), 2u);
}

} // namespace
