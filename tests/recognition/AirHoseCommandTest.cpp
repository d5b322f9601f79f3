// The air duct identification command: label kinds and sizes, the widths the labels give, the
// pairing at each labelled width, the filter by fitting labels, and the layout in one undo step.
#include "DuctDrawingSupport.h"
#include "Drawing/recognition/unCaIdentifyAirHoseCommand.h"
#include "Drawing/recognition/unRecognitionRegistry.h"
#include <QScopeGuard>

using namespace viewtest;

namespace {

// On "风管": A (0, 1000) picked, labelled "1000×400" between; B (3000, 3999.95) labelled
// "1000×320"; C (6000, 6500) labelled "φ500"; D (8000, 9000.5) labelled "1000.5×400"; E
// (-1000, 0) sharing A's lower edge, labelled "1000×400"; F (7000.. at 0, 1200) labelled
// "风管 1200x400", a width that is no number.
const QByteArray AirDucts = R"({
  "layers": [{"name": "风管", "color": 4}, {"name": "标注", "color": 2}],
  "lines": [{"from": [0, 0], "to": [5000, 0], "layer": "风管"},
            {"from": [0, 1000], "to": [5000, 1000], "layer": "风管"},
            {"from": [0, 3000], "to": [5000, 3000], "layer": "风管"},
            {"from": [0, 3999.95], "to": [5000, 3999.95], "layer": "风管"},
            {"from": [0, 6000], "to": [5000, 6000], "layer": "风管"},
            {"from": [0, 6500], "to": [5000, 6500], "layer": "风管"},
            {"from": [0, 8000], "to": [5000, 8000], "layer": "风管"},
            {"from": [0, 9000.5], "to": [5000, 9000.5], "layer": "风管"},
            {"from": [0, -1000], "to": [5000, -1000], "layer": "风管"},
            {"from": [7000, 0], "to": [12000, 0], "layer": "风管"},
            {"from": [7000, 1200], "to": [12000, 1200], "layer": "风管"}],
  "texts": [{"text": "1000×400", "at": [2000, 450], "height": 100, "layer": "标注"},
            {"text": "1000×320", "at": [2000, 3450], "height": 100, "layer": "标注"},
            {"text": "φ500", "at": [2000, 6200], "height": 100, "layer": "标注"},
            {"text": "1000.5×400", "at": [2000, 8450], "height": 100, "layer": "标注"},
            {"text": "1000×400", "at": [2000, -550], "height": 100, "layer": "标注"},
            {"text": "风管 1200x400", "at": [9000, 550], "height": 100, "layer": "标注"},
            {"text": "1000×400", "at": [2000, 12000], "height": 100, "layer": "风管"}]
})";

// Shows the AirDucts drawing afresh for each test. A test sets the system number and the current
// component set itself, because the shape of that set decides which labels are accepted. Start
// switches to the command, Identify adds the three picks and runs the recognition, and Ducts names
// the results by their position in the drawing.
class AirHoseCommandTest : public rectest::DuctFixture {
protected:
    static void SetUpTestSuite()
    {
        DuctFixture::SetUpTestSuite();
        // Done once for the suite, before Start asks for the command by its class name.
        RegisterRecognitionClasses();
    }
    void SetUp() override
    {
        DuctFixture::SetUp();
        ShowInstallDrawing(AirDucts, QStringLiteral("风管自动识别"));
        // Starts from an empty undo list, so a single Undo in a test can be held to the layout
        // alone.
        TCaUndoCommandList::GetInstance().Clear();
    }
    TCaIdentifyAirHoseCommand* Start()
    {
        // The event is tested before it is called, as an empty one cannot be. The cast below gives
        // null if another command is active, so callers check the result.
        if (!Mediator().SetBaseCADCommandEvent || !Mediator().SetBaseCADCommandEvent(QStringLiteral("TCaIdentifyAirHoseCommand")))
            return nullptr;
        return dynamic_cast<TCaIdentifyAirHoseCommand*>(Mediator().GetCommand());
    }
    // The picks and the right click of the recognition.
    TCaIdentifyAirHoseCommand* Identify(const char* ALabel = "text 0")
    {
        TCaIdentifyAirHoseCommand* cmd = Start();
        // ASSERT needs a function returning void, so the null case is reported here and then left
        // by hand.
        EXPECT_NE(cmd, nullptr);
        if (!cmd)
            return nullptr;
        cmd->PickEntity(Entity("line 0"));
        cmd->PickEntity(Entity("line 1"));
        cmd->PickEntity(Entity(ALabel));
        // Drops what the picks may have asked, leaving just the messages of the recognition.
        Asked.clear();
        cmd->IdentifyAirHose();
        return cmd;
    }
    // The first side's y of each recognised duct, in list order.
    static std::vector<double> Ducts(const TCaIdentifyAirHoseCommand* ACmd)
    {
        std::vector<double> out;
        // The y values are those of the drawing, so the picked duct A reads 0 and B reads 3000.
        for (const auto& line : ACmd->AirHoseLineList())
            out.push_back(TCaImageCADOper::ConverToLineSeg(line->FFirstSide).s.y);
        return out;
    }
};

TEST_F(AirHoseCommandTest, LabelKindsAndSizesByTable)
{
    // Pos is the index of the separator, or of the last character of the diameter mark: "1000x400"
    // gives 4, and the seven-character "\U+2205" gives 6, so the digits start at Pos + 1. In
    // "φ500x2" the separator wins over the mark, hence kind 1 at 4.
    const struct {
        const char* Text;
        int Kind, Pos;
    } kinds[] = {{"1000x400", 1, 4}, {"1000X400", 1, 4}, {"1000×400", 1, 4}, {"1000*400", 1, 4},
                 {"\\U+2205500", 0, 6}, {"φ500", 0, 0}, {"Φ500", 0, 0}, {"500", -1, -1}, {"φ500x2", 1, 4}};
    for (const auto& k : kinds) {
        int pos = -1;
        EXPECT_EQ(TCaIdentifyAirHoseCommand::GetSpecKind(QString::fromUtf8(k.Text), pos), k.Kind) << k.Text;
        if (k.Kind >= 0) {
            EXPECT_EQ(pos, k.Pos) << k.Text;
        }
    }

    TCaIdentifyAirHoseCommand cmd;
    const struct {
        const char* Label;
        int Type;
        bool Ok;
        const char* Width;
        const char* Height;
    } parses[] = {
        {"text 0", 1, true, "1000", "400"},  {"text 0", 0, false, "", ""},  {"text 2", 0, true, "500", "-1"},
        {"text 2", 1, false, "", ""},        {"text 3", 1, false, "", ""}, {"text 5", 1, true, "1200", "400"},
    };
    for (const auto& p : parses) {
        // Type 1 reads width by height and type 0 a diameter, so the same label passes under one
        // and fails under the other. A diameter has no height and reports "-1". "1000.5×400" fails
        // even as type 1, while "风管 1200x400" gives up its leading words and yields 1200.
        cmd.SetAirHoseType(p.Type);
        QString w, h;
        EXPECT_EQ(cmd.ParseSpecText(Entity(p.Label), w, h), p.Ok) << p.Label << " " << p.Type;
        if (p.Ok) {
            EXPECT_EQ(w, QString::fromUtf8(p.Width)) << p.Label;
            EXPECT_EQ(h, QString::fromUtf8(p.Height)) << p.Label;
        }
    }
}

TEST_F(AirHoseCommandTest, EveryLabelledWidthPairsAndTheFilterKeepsTheFittingDucts)
{
    HvacLoop();
    Sets()->SetCurrentCompSet(RectSet());
    TCaIdentifyAirHoseCommand* cmd = Identify();
    ASSERT_NE(cmd, nullptr);
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(u'|').toStdString();
    // The drawing has seven texts; the one lying on "风管" is left out, although it reads
    // "1000×400".
    EXPECT_EQ(cmd->SpecTextEntityList().size(), 6u) << "the labels of the label's layer";
    // Three labels give 1000 but it is listed once, and the order is that of text, not of numbers:
    // "1000.5" stands before "500". The words in "风管 1200" are kept here, unlike in ParseSpecText.
    EXPECT_EQ(cmd->GetSpecWidths(), (QStringList{QStringLiteral("1000"), QStringLiteral("1000.5"), QStringLiteral("500"),
                                                 QStringLiteral("风管 1200")}));
    // The picked duct, then B at 999.95 taking 1000; C (round label), D (1000.5), E (shares a
    // picked line) and F (no number for its width) are not kept.
    ASSERT_EQ(Ducts(cmd), (std::vector<double>{0, 3000}));
    // The picked duct is the first list entry itself, not a copy.
    EXPECT_EQ(cmd->AirHoseLine(), cmd->AirHoseLineList()[0].get());
    EXPECT_EQ(cmd->AirHoseLineList()[0]->FDuctLen, 1000);
    EXPECT_EQ(cmd->AirHoseLineList()[0]->FDuctHeight, 400);
    // The sides lie 999.95 apart; the duct takes the labelled 1000, and its height comes from its
    // own label.
    EXPECT_EQ(cmd->AirHoseLineList()[1]->FDuctLen, 1000);
    EXPECT_EQ(cmd->AirHoseLineList()[1]->FDuctHeight, 320);
    EXPECT_EQ(cmd->GetDrawingHint(), QStringLiteral("右键开始布置构件，ESC取消"));

    // B clicked off and on again, then off: it counts in the progress but gets no component.
    cmd->PickEntity(Entity("line 3"));
    cmd->PickEntity(Entity("line 3"));
    cmd->PickEntity(Entity("line 2"));
    EXPECT_TRUE(cmd->AirHoseLineList()[1]->FIsBreak);
    const int before = FPrj->GetCaComponentList()->Count();
    Asked.clear();
    cmd->LayoutAirHoses();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("风管自动识别完毕！")});
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), before + 1);
    TCaComponentSet* size = SetNamed(QStringLiteral("1000×400"));
    ASSERT_NE(size, nullptr) << "the size's set, named by the size without a naming rule";
    EXPECT_EQ(Runs(size).size(), 1u);
    // A duct that is switched off does not get a component set made for its size either.
    EXPECT_EQ(SetNamed(QStringLiteral("1000×320")), nullptr);
    EXPECT_EQ(Sets()->GetCurrentCompSet()->GetName(), QStringLiteral("矩形风管")) << "the current set stays";
    QString error;
    ASSERT_TRUE(TCaUndoCommandList::GetInstance().Undo(error)) << error.toStdString();
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), before);
}

TEST_F(AirHoseCommandTest, EveryKeptDuctIsLaidOutInItsSizeSetInOneUndoStep)
{
    HvacLoop();
    Sets()->SetCurrentCompSet(RectSet());
    TCaIdentifyAirHoseCommand* cmd = Identify();
    ASSERT_NE(cmd, nullptr);
    const int before = FPrj->GetCaComponentList()->Count();
    cmd->LayoutAirHoses();
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), before + 2);
    // The new ducts can still be read after the command has finished, whereas the recognised lines
    // checked below are gone by then.
    EXPECT_EQ(cmd->NewDuctList().size(), 2u);
    TCaComponentSet* a = SetNamed(QStringLiteral("1000×400"));
    TCaComponentSet* b = SetNamed(QStringLiteral("1000×320"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(Runs(a).size(), 1u);
    ASSERT_EQ(Runs(b).size(), 1u);
    TCaDigitizerShape* shape = ShapeOf(Runs(a)[0]);
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->GetPointList()->Count(), 2);
    // A's sides lie at 0 and 1000, so its centre line is at 500; Canvas turns that into the
    // coordinates the shape is stored in.
    const TGPointF mid = Canvas(0, 500);
    EXPECT_NEAR(shape->GetPointList()->GetPoint(0)->GetY(), mid.y, 1e-6) << "along the centre line";
    EXPECT_EQ(cmd->GetCommandState(), cmsFinish);
    EXPECT_TRUE(cmd->AirHoseLineList().empty()) << "the finished command dropped its lists";
    QString error;
    ASSERT_TRUE(TCaUndoCommandList::GetInstance().Undo(error)) << error.toStdString();
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), before);
}

TEST_F(AirHoseCommandTest, WrongPicksKeepThePicks)
{
    HvacLoop();
    TCaIdentifyAirHoseCommand* cmd = Start();
    ASSERT_NE(cmd, nullptr);
    Sets()->SetCurrentCompSet(RectSet());
    // Stands for one right click: it runs the recognition on the picks so far, checks that no duct
    // came out and returns the messages. The picks carry over from step to step, so the order of
    // the steps matters.
    const auto right = [&] {
        Asked.clear();
        cmd->IdentifyAirHose();
        EXPECT_EQ(cmd->AirHoseLine(), nullptr);
        return Asked;
    };
    cmd->PickEntity(Entity("line 0"));
    EXPECT_EQ(right(), QStringList{QStringLiteral("请选择风管的两条边！")});
    cmd->PickEntity(Entity("line 9"));
    EXPECT_EQ(right(), QStringList{QStringLiteral("请正确选择风管的两条边！")}) << "not overlapping";
    cmd->PickEntity(Entity("line 9"));
    cmd->PickEntity(Entity("line 1"));
    EXPECT_EQ(right(), QStringList{QStringLiteral("请选择风管对应的标识！")});
    cmd->PickEntity(Entity("text 2"));
    EXPECT_EQ(right(), QStringList{QStringLiteral("不是规范的风管标识！")}) << "φ500 with a rectangular set";
    cmd->PickEntity(Entity("text 0"));
    // Picks and label stay as they are; the changed set alone gets the label refused, so the set
    // is looked up at recognition and not when the command starts.
    Sets()->SetCurrentCompSet(RoundSet());
    EXPECT_EQ(right(), QStringList{QStringLiteral("不是规范的风管标识！")}) << "1000×400 with a round set";
    // After five refusals both sides and the last label are still picked, so the user can correct
    // one thing and go on.
    EXPECT_EQ(cmd->OriginalLineList().size(), 2u);
    EXPECT_EQ(cmd->SpecTextEntity(), Entity("text 0"));
    EXPECT_EQ(cmd->GetDrawingHint(), QStringLiteral("请选择风管的两侧边线和标注，右键开始识别，ESC取消！"));
}

} // namespace
