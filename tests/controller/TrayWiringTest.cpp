// Tray start points, the test whether a click on a tray wires along it, and the splitting of
// trays at their crossings, on a real project with real tray components and a settings file.
#include "ControllerTestSupport.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "Drawing/controller/base/unCaBridgeStartPointRecorder.h"
#include "Drawing/controller/unCaSetStartPointCommand.h"
#include "TestSupport.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace controllertest;

namespace {

// Reads the settings file from disk on each call, so the tests see what was really stored and not
// what a settings object holds in memory. The values come in the order of the names. "-" stands
// for a missing table or a name GetProp() does not find, which keeps "no such row" apart from a
// stored "否".
QStringList SysDefValues(const QStringList& ANames)
{
    TCaStbFile file;
    EXPECT_EQ(file.ReadFromXMLFile(SysDataPath() + CaConsts::SysStbFileName), 0);
    const TCaStbRecordSet* table = file.TableByName(CaConsts::SysDefCode);
    QStringList values;
    for (const QString& name : ANames) {
        QVariant v;
        values << (table && table->GetProp(name, v) == 0 ? v.toString() : QStringLiteral("-"));
    }
    return values;
}

// Gives the table "SYSDEF" of the settings file the row, as a user's settings may hold it.
void AddSysDefValue(const QString& AName, const QString& AValue)
{
    TCaStbFile file;
    // A failed ASSERT_ leaves only this helper; the calling test runs on. Tests that depend on the
    // row therefore read it back with SysDefValues() or check the behaviour it causes.
    ASSERT_EQ(file.ReadFromXMLFile(SysDataPath() + CaConsts::SysStbFileName), 0);
    TCaStbRecordSet* table = file.TableByName(CaConsts::SysDefCode);
    ASSERT_NE(table, nullptr);
    // The row is appended without a search for one of the same name, so the helper suits only
    // names the table does not hold yet, such as "PromptContinue".
    TCaStbRecord* rec = table->Append();
    rec->SetValue(table->IndexOfField(QStringLiteral("PropName")), AName);
    rec->SetValue(table->IndexOfField(QStringLiteral("Value")), AValue);
    ASSERT_EQ(file.SaveToXMLFile(), 0);
}

// Gives each test its own application folder with a writable copy of the settings file, one page,
// a tray set and a cable set. Questions to the user go to a hook that records the text in
// Questions and replies with Tick and Answer, so no dialog waits for input.
class TrayWiringTest : public ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        ASSERT_TRUE(FTmp.isValid());
        // The application path is moved into the temporary folder before SysDataPath() is first
        // used here, so the copy below and the values the tests store land there and not among the
        // shipped data.
        SetAppPath(FTmp.path() + QStringLiteral("/app"));
        QDir().mkpath(SysDataPath());
        ASSERT_TRUE(QFile::copy(testsupport::DataDir() + QStringLiteral("/系统数据/") + CaConsts::SysStbFileName,
                                SysDataPath() + CaConsts::SysStbFileName));
        // QFile::copy() takes over the permissions of the source. A read-only source would give a
        // read-only copy, and storing an answer in it would fail.
        QFile::setPermissions(SysDataPath() + CaConsts::SysStbFileName, QFile::ReadOwner | QFile::WriteOwner);
        // Dropped once the settings file is in place, so that the next GetInstance() starts afresh
        // and does not carry over switches from an earlier test.
        TCaDrawSetting::FreeInstance();
        FPage = AddPage();
        FTrays = SetOf(QStringLiteral("桥架"), QStringLiteral("电缆桥架"));
        FWires = SetOf(QStringLiteral("电缆"), QStringLiteral("电力电缆"));
        // The hook reads Tick and Answer when a question comes, not now, so a test may change them
        // after SetUp(). "ticked" is a reference: writing to it plays the user's tick in the
        // "remember" box.
        SetMessageDlgRememberHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons, bool& ticked) {
            Questions << text;
            ticked = Tick;
            return Answer;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to go before the fixture is destroyed; a later
        // question would otherwise call into a dead object.
        SetMessageDlgRememberHook(nullptr);
        TCaDrawSetting::FreeInstance();
        ControllerFixture::TearDown();
    }
    // Makes a component set whose template carries the digitizer type for lines, so that
    // components placed from it are drawn as lines. The sub-class tells trays, trunking, busways
    // and cables apart; the virtual pipe sets pass an empty one and differ by name.
    TCaComponentSet* SetOf(const QString& AName, const QString& ASubClass)
    {
        TCaComponentSet* set = AddSet(AName);
        set->SetCompSubClass(ASubClass);
        set->GetCurrentTemplate()->GetParamList()->AddParam(
            ParamCodeDigitizerType, ParamCodeDigitizerType, TCaCompParam::ChsDigitizerTypeList().value(int(tdtLines)),
            false, QStringLiteral("属性"), ptText, pitInput, etEditBox);
        return set;
    }
    // Places a component, gives it the installation height and calculates it before its line is
    // drawn. The height decides which trays belong together: the default 3 is stored as the text
    // "3", the same text the candidate test asks for, while trays of height 5 stay apart.
    TCaDigitizerShape* Tray(TCaComponentSet* ASet, std::initializer_list<TGPointF> APoints, double AHeight = 3)
    {
        TCaComponent* comp = Place(ASet);
        comp->GetParamList()->AddParam(QStringLiteral("安装高度"), QStringLiteral("安装高度"), QString::number(AHeight),
                                       false, QStringLiteral("计算参数"), ptNumber, pitCommon, etEditBox);
        (void)comp->Calc();
        return Draw(comp, TCaShapeLine::StaticClass(), APoints);
    }
    // Gives the vertices as "x,y" texts in drawing order, so that a whole line compares in one
    // EXPECT_EQ. Whole coordinates come out without decimals, as in "40,0".
    static QStringList Points(const TCaDigitizerShape* AShape)
    {
        QStringList out;
        for (int i = 0; i < AShape->GetPointList()->Count(); ++i)
            out << QStringLiteral("%1,%2")
                       .arg(AShape->GetPointList()->GetPoint(i)->GetX())
                       .arg(AShape->GetPointList()->GetPoint(i)->GetY());
        return out;
    }
    // One click of the start-point command as the view's "设置起点" / "取消起点" runs it.
    void StartPointClick(bool ASet, TGPointF APoint)
    {
        TCaImageMediator& m = Mediator();
        // The view's context menu opens with no shape current unless one was clicked.
        m.SetCurBaseShape(nullptr);
        // The command is one shared object from the command list, looked up by class name.
        // Mediator, proxy and flag are therefore handed over again on each click, and Reset() and
        // Start() run before the flag is set.
        auto* command = dynamic_cast<TCaSetStartPointCommand*>(
            TCaCommandList::GetInstance().GetCommand(QStringLiteral("TCaSetStartPointCommand")));
        ASSERT_NE(command, nullptr);
        command->SetImageMediator(&m);
        command->SetImageProxy(&FProxy);
        (void)command->Reset();
        (void)command->Start();
        command->SetFlag(ASet);
        m.SetCommand(command);
        command->MouseDown(mbLeft, 0, 0, 0, APoint);
        // Takes the command off the mediator again, so that clicks and checks later in the test do
        // not meet a start-point command still in place.
        m.SetCommand(nullptr);
    }
    TCaComponent* Comp(TCaDigitizerShape* AShape) { return Mediator().GetCaComponent(AShape); }
    TCaBridgeStartPointRecorder& Recorder() { return *FPrj->GetBridgeRecorder(); }
    // The answer of the bridge test for a click at the point while the set is drawn.
    bool Decides(TCaComponentSet* ADrawn, TGPointF APoint, int* AKind = nullptr)
    {
        TCaImageMediator& m = Mediator();
        m.SetCurComponentSet(ADrawn);
        // 99 is none of the kinds the tests expect, which run from -1 to 4, so a call that left
        // the kind unset would show in the caller's comparison.
        int kind = 99;
        const bool answer = m.CanExecuteBridgeCommand(0, 0, 0, APoint, kind);
        if (AKind)
            *AKind = kind;
        return answer;
    }

    QTemporaryDir FTmp;
    TCaBluePrint* FPage = nullptr;
    TCaComponentSet* FTrays = nullptr;
    TCaComponentSet* FWires = nullptr;
    QStringList Questions;
    bool Tick = false;
    qint32 Answer = mrYes;
};

// The click at (40, 0.5) lies half a unit beside the line. Its foot (40, 0) goes in between the
// two end points, which makes it vertex 1 and the start point, and the recorder notes the tray for
// the page.
TEST_F(TrayWiringTest, AStartPointBetweenVerticesGetsAVertexAtThePerpendicularsFoot)
{
    TCaDigitizerShape* tray = Tray(FTrays, {{0, 0}, {100, 0}});
    TMessages messages;
    StartPointClick(true, {40, 0.5});
    EXPECT_TRUE(messages.Texts.isEmpty()) << messages.Texts.join('|').toStdString();
    EXPECT_EQ(Points(tray), (QStringList{"0,0", "40,0", "100,0"}));
    EXPECT_EQ(Comp(tray)->GetStartPointIndex(), 1);
    EXPECT_EQ(Recorder().BridgeOf(FPage->GetIDPath()), Comp(tray)->GetIDPath());
    EXPECT_EQ(Recorder().GetActiveBridgeIDPath(), Comp(tray)->GetIDPath());

    // Far from any tray, the click only brings the hint to pick one.
    StartPointClick(true, {500, 500});
    EXPECT_EQ(messages.Texts, QStringList{QStringLiteral("请点选桥架(线槽\\虚拟管道)！")});
}

// Setting a start on an arc vertex is refused with a message and leaves both the index (-1) and
// the recorder untouched. Clearing with a click on the same vertex goes through without a message.
TEST_F(TrayWiringTest, AnArcVertexIsRefusedForSettingAndTakenForClearing)
{
    TCaDigitizerShape* tray = Tray(FTrays, {{0, 0}, {50, 20}, {100, 0}});
    dynamic_cast<TCaDigitizerPoint*>(tray->GetPointList()->GetPoint(1))->SetIsArcPoint(true);
    TMessages messages;
    StartPointClick(true, {50, 20});
    EXPECT_EQ(messages.Texts, QStringList{QStringLiteral("弧形点无法设置为起点，请重新设置！")});
    EXPECT_EQ(Comp(tray)->GetStartPointIndex(), -1);
    EXPECT_TRUE(Recorder().GetBridgeList().isEmpty());
    // Set directly and not by a click, so the recorder knows nothing of it. The start is vertex 2
    // while the clearing click hits vertex 1: clearing works on the tray, not just on the vertex
    // that carries the start.
    Comp(tray)->SetStartPointIndex(2);
    StartPointClick(false, {50, 20});
    EXPECT_EQ(messages.Texts.size(), 1);
    EXPECT_EQ(Comp(tray)->GetStartPointIndex(), -1);
}

// A page has one start tray at a time. Setting the start on the second tray puts the first back to
// -1, while a new point on the same tray just moves the index, here from 1 to 0.
TEST_F(TrayWiringTest, ASecondTrayOnThePageClearsTheFirstAndClearingAnUnrecordedTrayOnlyResetsIt)
{
    TCaDigitizerShape* first = Tray(FTrays, {{0, 0}, {100, 0}});
    TCaDigitizerShape* second = Tray(FTrays, {{0, 200}, {100, 200}});
    TCaDigitizerShape* third = Tray(FTrays, {{0, 400}, {100, 400}});
    StartPointClick(true, {0, 0});
    EXPECT_EQ(Comp(first)->GetStartPointIndex(), 0);
    StartPointClick(true, {100, 200});
    EXPECT_EQ(Comp(first)->GetStartPointIndex(), -1);
    EXPECT_EQ(Comp(second)->GetStartPointIndex(), 1);
    StartPointClick(true, {0, 200});
    EXPECT_EQ(Comp(second)->GetStartPointIndex(), 0) << "the same tray keeps its new point";
    const QStringList record = Recorder().GetBridgeList();
    // The record is a single "page path=tray path" entry, replaced and not added to when the start
    // moves to another tray.
    EXPECT_EQ(record, QStringList{FPage->GetIDPath() + "=" + Comp(second)->GetIDPath()});

    // The third tray gets its index without the command, so the recorder still names the second.
    // Clearing the third must reset that one index and leave the record and the second tray's
    // start as they are.
    Comp(third)->SetStartPointIndex(1);
    StartPointClick(false, {100, 400});
    EXPECT_EQ(Comp(third)->GetStartPointIndex(), -1);
    EXPECT_EQ(Recorder().GetBridgeList(), record);
    EXPECT_EQ(Comp(second)->GetStartPointIndex(), 0);
}

// The kind follows from the picked shapes and the set being drawn: 0 for a busway or nothing
// picked, 1 for a tray, 2 for trunking, 4 for a virtual pipe, and -1 when a virtual pipe is drawn
// onto another. Kind 3 needs a recorded start point and has its own test.
TEST_F(TrayWiringTest, TheTrayKindUnderTheClick)
{
    TCaComponentSet* busways = SetOf(QStringLiteral("母线"), QStringLiteral("低压封闭式插接母线槽"));
    TCaComponentSet* trunking = SetOf(QStringLiteral("线槽"), QStringLiteral("金属线槽"));
    TCaComponentSet* virtualPipes = SetOf(QStringLiteral("虚拟管道"), QString());
    TCaDigitizerShape* busway = Tray(busways, {{0, 0}, {100, 0}});
    TCaDigitizerShape* tray = Tray(FTrays, {{0, 0}, {100, 0}});
    TCaDigitizerShape* lines = Tray(trunking, {{0, 100}, {100, 100}});
    TCaDigitizerShape* pipe = Tray(virtualPipes, {{0, 200}, {100, 200}});
    TCaImageMediator& m = Mediator();
    m.SetCurComponentSet(FWires);
    struct TCase {
        TCaShapeRefList Picked;
        int Kind;
    };
    // Busway and tray lie on the same line, so the order of the picked list decides: the first
    // shape gives the kind. The point (50, 0) is the same for each case, also for the trunking at
    // y = 100 and the pipe at y = 200, so here the kind comes from the list and not from the
    // position.
    const TCase cases[] = {{{busway, tray}, 0}, {{tray, busway}, 1}, {{lines}, 2}, {{pipe}, 4}, {{}, 0}};
    for (const TCase& c : cases)
        EXPECT_EQ(m.GetTrayKind(c.Picked, {50, 0}, 1), c.Kind);
    m.SetCurComponentSet(virtualPipes);
    EXPECT_EQ(m.GetTrayKind({pipe}, {50, 200}, 1), -1) << "a virtual pipe drawn onto one";

    int kind = 0;
    // With the prompt off and automatic wiring on, the answer comes from the settings alone. The
    // empty Questions at the end proves that neither call below asked.
    TCaDrawSetting::GetInstance().SetPromptAutoDispose(false);
    TCaDrawSetting::GetInstance().SetAutoDispose(true);
    TCaComponentSet* drawnPipe = SetOf(QStringLiteral("线管"), QStringLiteral("电线"));
    EXPECT_TRUE(Decides(drawnPipe, {50, 200}, &kind));
    EXPECT_EQ(kind, 4);
    EXPECT_FALSE(Decides(virtualPipes, {50, 200})) << "a virtual pipe set never hands over";
    EXPECT_TRUE(Questions.isEmpty());
}

// Cables of the speciality "给排水" are turned away before any question is asked, yet the kind is
// still reported: 1 on the tray and 2 on the trunking. The electric cable at the end shows that
// the same tray does lead to the question.
TEST_F(TrayWiringTest, WaterCablesWithoutOriginalSpecialityNeverWireOnTraysOrTrunking)
{
    TCaComponentSet* trunking = SetOf(QStringLiteral("线槽"), QStringLiteral("金属线槽"));
    Tray(FTrays, {{0, 0}, {100, 0}});
    Tray(trunking, {{0, 100}, {100, 100}});
    TCaComponentSet* water = SetOf(QStringLiteral("水泵电缆"), QStringLiteral("电力电缆"));
    water->SetCompSpec(QStringLiteral("给排水"));
    int kind = 0;
    EXPECT_FALSE(Decides(water, {50, 0}, &kind));
    EXPECT_EQ(kind, 1);
    EXPECT_FALSE(Decides(water, {50, 100}, &kind));
    EXPECT_EQ(kind, 2);
    EXPECT_TRUE(Questions.isEmpty());
    EXPECT_TRUE(Decides(FWires, {50, 0})) << "an electric cable is asked, and Yes wires";
    EXPECT_EQ(Questions, QStringList{QStringLiteral("是否使用\"桥架\"自动布线功能？")});
}

// The decision has a side effect on the drawing: the trays are split at their crossings. The click
// at (20, 0) is away from the crossing, and still both trays gain the vertex (50, 0).
TEST_F(TrayWiringTest, PromptOffAndAutoOnWiresWithoutAsking)
{
    TCaDrawSetting::GetInstance().SetPromptAutoDispose(false);
    TCaDrawSetting::GetInstance().SetAutoDispose(true);
    TCaDigitizerShape* tray = Tray(FTrays, {{0, 0}, {100, 0}});
    TCaDigitizerShape* cross = Tray(FTrays, {{50, -50}, {50, 50}});
    EXPECT_TRUE(Decides(FWires, {20, 0}));
    EXPECT_TRUE(Questions.isEmpty());
    EXPECT_EQ(Points(tray), (QStringList{"0,0", "50,0", "100,0"})) << "the trays were split first";
    EXPECT_EQ(Points(cross), (QStringList{"50,-50", "50,0", "50,50"}));
}

// With the box ticked, No is stored in both rows: "AutoDispose" stays "否" and "PromptAutoDispose"
// turns from "是" to "否".
TEST_F(TrayWiringTest, TickingTheBoxAndAnsweringNoStoresNoTwiceAndAsksNoMore)
{
    Tray(FTrays, {{0, 0}, {100, 0}});
    ASSERT_EQ(SysDefValues({"AutoDispose", "PromptAutoDispose"}), (QStringList{"否", "是"}));
    Tick = true;
    Answer = mrNo;
    EXPECT_FALSE(Decides(FWires, {50, 0}));
    EXPECT_EQ(Questions.size(), 1);
    EXPECT_EQ(SysDefValues({"AutoDispose", "PromptAutoDispose"}), (QStringList{"否", "否"}));
    // The second click is refused by the stored answer; the number of questions stays at 1.
    EXPECT_FALSE(Decides(FWires, {50, 0}));
    EXPECT_EQ(Questions.size(), 1);
}

// Kind 3 means that the clicked tray is connected to the page's recorded start tray. The second
// tray touches the start tray at (100, 0) and so gets 3; the one at x = 300 touches nothing and
// stays an ordinary tray, kind 1.
TEST_F(TrayWiringTest, AClickJoinedToTheRecordedStartTrayIsKindThreeExceptOnTheStartPointItself)
{
    TCaDigitizerShape* start = Tray(FTrays, {{0, 0}, {100, 0}});
    TCaDigitizerShape* joined = Tray(FTrays, {{100, 0}, {100, 100}});
    TCaDigitizerShape* apart = Tray(FTrays, {{300, 0}, {300, 100}});
    StartPointClick(true, {0, 0});
    TCaImageMediator& m = Mediator();
    m.SetCurComponentSet(FWires);
    EXPECT_EQ(m.GetTrayKind({joined}, {100, 50}, 1), 3);
    // The click at (100, 50) falls between two vertices. The test for a connection may not leave a
    // vertex there, so the line must still have its two end points.
    EXPECT_EQ(Points(joined), (QStringList{"100,0", "100,100"})) << "the provisional vertex went again";
    EXPECT_EQ(m.GetTrayKind({apart}, {300, 50}, 1), 1);
    EXPECT_EQ(m.GetTrayKind({start}, {0, 0}, 1), 3) << "the tray carrying the start point";
    // This tray begins on the recorded start point and so touches the start tray, but the click is
    // that very point. A wire from the start to itself has no length to run, and the kind falls
    // back to 1.
    TCaDigitizerShape* over = Tray(FTrays, {{0, 0}, {0, 100}});
    EXPECT_EQ(m.GetTrayKind({over}, {0, 0}, 1), 1) << "exactly on the recorded start point";
}

// Trays get a common vertex where they cross only if they share sub-class and height. The tray at
// x = 20 crosses the first one at (20, 0), but at height 5 against 3, so neither gains a vertex
// there.
TEST_F(TrayWiringTest, CrossingTraysOfOneSubClassAndHeightAreSplit)
{
    TCaDigitizerShape* a = Tray(FTrays, {{0, 0}, {100, 0}});
    TCaDigitizerShape* b = Tray(FTrays, {{50, -50}, {50, 50}});
    TCaDigitizerShape* high = Tray(FTrays, {{20, -50}, {20, 50}}, 5);
    TCaDigitizerShape* c = Tray(FTrays, {{0, 300}, {50, 300}, {100, 300}});
    TCaDigitizerShape* d = Tray(FTrays, {{50, 250}, {50, 350}});
    TCaImageMediator& m = Mediator();
    // Only the first tray is handed in, yet the pair at y = 300 is split as well: the pass is not
    // limited to the trays in the list. Where the crossing already is a vertex of one tray, as
    // (50, 300) is, only the other one gets a new point.
    m.BreakBridges({a});
    EXPECT_EQ(Points(a), (QStringList{"0,0", "50,0", "100,0"}));
    EXPECT_EQ(Points(b), (QStringList{"50,-50", "50,0", "50,50"}));
    EXPECT_EQ(Points(high), (QStringList{"20,-50", "20,50"})) << "another height";
    EXPECT_EQ(Points(c), (QStringList{"0,300", "50,300", "100,300"})) << "the crossing is its vertex";
    EXPECT_EQ(Points(d), (QStringList{"50,250", "50,300", "50,350"}));
    m.BreakBridges({high});
    EXPECT_EQ(Points(high), (QStringList{"20,-50", "20,50"})) << "no tray of its height crosses it";
}

} // namespace

#include "Drawing/controller/unCaAutoDisposeLineForBridgeCommand.h"
#include "Drawing/controller/unCaFloydAlgorithm.h"

namespace {

// The wiring command with its candidate trays open to the test.
class TCandidateProbe : public TCaAutoDisposeLineForBridgeCommand {
public:
    // Sets the two filters, container sub-class and height, before asking for the candidates. The
    // height is a text and has to be written as the trays store it, "3" and not "3.0".
    std::vector<TObject*> Candidates(const QString& AContainer, const QString& AHeight)
    {
        SetContainerSubClass(AContainer);
        FFloorRelativeHeight = AHeight;
        return CandidateTrays();
    }
};

// The two lower trays end at (100, 0) and begin at (100, 100). Only the tray on the upper floor
// fills that gap, so taking trays from other pages would find a route that the current page does
// not have.
TEST_F(TrayWiringTest, CandidateTraysAreThoseDrawnOnTheCurrentPage)
{
    TCaDigitizerShape* a = Tray(FTrays, {{0, 0}, {100, 0}});
    TCaDigitizerShape* c = Tray(FTrays, {{100, 100}, {200, 100}});
    Tray(FTrays, {{0, 500}, {100, 500}}, 5);
    TCaBluePrint* upper = AddPage(QStringLiteral("二层平面"));
    TCaDigitizerShape* b = Tray(FTrays, {{100, 0}, {100, 100}});
    // Adding the second page made it the current one, which is how the middle tray got there. The
    // first page has to be current again before the candidates are asked for.
    Pages()->SetCurrentID(FPage->GetID());
    ASSERT_EQ(Mediator().GetCurBluePrint(), FPage);
    ASSERT_NE(upper, FPage);

    TCandidateProbe probe;
    probe.SetImageMediator(&Mediator());
    const std::vector<TObject*> candidates = probe.Candidates(QStringLiteral("桥架"), QStringLiteral("3"));
    EXPECT_EQ(candidates, (std::vector<TObject*>{a, c})) << "the other floor's tray and the other height stay out";
    TCaFloyd onPage(candidates);
    onPage.GenData(0, 0, 200, 100);
    EXPECT_EQ(onPage.GetShortestPath()->Count(), 0) << "the page's trays are not connected";
    // Every page's trays by their components would join them through the upper floor.
    TCaFloyd allPages({Comp(a), Comp(b), Comp(c)});
    allPages.GenData(0, 0, 200, 100);
    // The route is (0,0), (100,0), (100,100), (200,100): four points, with the middle stretch on
    // the other floor.
    EXPECT_EQ(allPages.GetShortestPath()->Count(), 4);
}

TEST_F(TrayWiringTest, SelectionQueriesAndTheConnectionTest)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* a = Tray(FTrays, {{0, 0}, {100, 0}});
    TCaDigitizerShape* b = Tray(FTrays, {{100, 0}, {100, 100}});
    EXPECT_FALSE(m.HasSelectedAnyDigitShape());
    b->SetSelected(true);
    EXPECT_TRUE(m.HasSelectedAnyDigitShape());
    EXPECT_FALSE(m.HasSelectedNoteShape()) << "a selected line is no note";
    EXPECT_FALSE(m.HasSelectedNoteShape(nullptr));
    const TCaShapeRefList lines{a, b};
    EXPECT_FALSE(m.HasSelectedNoteShape(&lines));
    EXPECT_FALSE(m.HasSelectLabel());
    EXPECT_EQ(m.GetMaxLineWidth(), 300) << "no rule value";

    TGPointF from{0, 0}, to{100, 100}, off{50, 50};
    // The way leads along the first tray to (100, 0) and up the second to (100, 100). Without the
    // second tray the end is out of reach, and (50, 50) lies on neither tray, so it does not count
    // as connected.
    EXPECT_TRUE(m.HasConnectionBetweenPoint(from, to, {Comp(a), Comp(b)}));
    EXPECT_FALSE(m.HasConnectionBetweenPoint(from, to, {Comp(a)}));
    EXPECT_FALSE(m.HasConnectionBetweenPoint(from, off, {Comp(a), Comp(b)}));
    // Both values are passed by reference and preset to the opposite of what is expected, so the
    // checks fail if the call leaves them alone. With an empty list it must report no connection
    // and a null start shape.
    bool has = true;
    TCaDigitizerShape* startShape = a;
    EXPECT_FALSE(m.CheckConnectedLines(a, has, startShape, {}));
    EXPECT_FALSE(has);
    EXPECT_EQ(startShape, nullptr);
}

} // namespace

#include "Drawing/controller/unCaAutoDisposeLineByStartPoint.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/systems/unCaLoop.h"

namespace {

// The wiring commands as the bridge test hands them a click, in a window of the tests.
class TrayRouteWiringTest : public TrayWiringTest {
protected:
    void SetUp() override
    {
        TrayWiringTest::SetUp();
        FPrj->SetCurPrjSepc(QStringLiteral("电气"));
        FPage->SetHorizontalScale(1);
        FPage->SetVerticalScale(1);
        Mediator().SetImageForm(&FForm);
        // Sets up the loop "WL1" and makes it current, so that the wiring commands run with a loop
        // chosen.
        auto* loops = dynamic_cast<TCaLoopList*>(FPrj->CurLoopList());
        ASSERT_NE(loops, nullptr);
        loops->SetCurLoop(loops->GetLoop(loops->AddLoop(QStringLiteral("WL1"))));
    }
    // Null when no command is active or when it is of another class. The tests read null after a
    // click as the wiring having been handed over.
    TCaAutoDisposeLineForBridgeCommand* Command() const
    {
        return dynamic_cast<TCaAutoDisposeLineForBridgeCommand*>(Mediator().GetCommand());
    }
    // The first click on a tray while the set is drawn: the wiring command takes it.
    TCaAutoDisposeLineForBridgeCommand* StartWiring(TCaComponentSet* AWires, TGPointF AAt)
    {
        TCaImageMediator& m = Mediator();
        // The set has to be current before the call, as the wiring is done for the set being
        // drawn. SetBridgeCommand() takes the click as the first point too, so a test goes
        // straight on with the end point.
        m.SetCurComponentSet(AWires);
        m.SetBridgeCommand(0, 0, 0, AAt);
        return Command();
    }
    void Click(TGPointF AAt)
    {
        // Goes to whichever command is active at this moment and does nothing without one. The
        // command may leave the mediator while it handles the click, so tests ask for Command()
        // afresh afterwards.
        if (TCaBaseCommand* command = Mediator().GetCommand())
            command->MouseDown(mbLeft, 0, 0, 0, AAt);
    }
    // The page's line shapes of the set's components, in drawing order.
    std::vector<TCaDigitizerShape*> WiresOf(const TCaComponentSet* ASet) const
    {
        std::vector<TCaDigitizerShape*> wires;
        TCaDigitizerShapeList* shapes = FPage->GetDigitizerShapeList();
        for (int i = 0; i < shapes->Count(); ++i) {
            auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i));
            TCaComponent* comp = shape ? Mediator().GetCaComponent(shape) : nullptr;
            // A shape with a single point is a wire only just begun, such as the one left for
            // drawing by hand after a handover. It is left out so that the count covers finished
            // wires.
            if (comp && comp->GetComponentSet() == ASet && shape->GetPointList()->Count() > 1)
                wires.push_back(shape);
        }
        return wires;
    }
    static QStringList Reversed(QStringList AList)
    {
        std::reverse(AList.begin(), AList.end());
        return AList;
    }
    // A cable set whose template carries a conduit sub-component named after the part of its
    // name behind the "+".
    TCaComponentSet* CombinedCables(const QString& AName, const QString& ASubClass)
    {
        TCaComponentSet* set = SetOf(AName, ASubClass);
        TCaCompParamList* params = set->GetCurrentTemplate()->GetParamList();
        params->AddParam(QStringLiteral("配线形式"), QStringLiteral("配线形式"), QStringLiteral("穿管配线"), false,
                         QStringLiteral("属性"), ptText, pitInput, etEditBox);
        // Starts at "0", so that a "3" found later can only have come from the project's rules.
        params->AddParam(QStringLiteral("附加系数"), QStringLiteral("附加系数"), QStringLiteral("0"), false,
                         QStringLiteral("计算参数"), ptNumber, pitCommon, etEditBox);
        auto sub = std::make_unique<TCaTemplateComponent>();
        // Takes what follows the first "+": "YJV+SC" gives a conduit named "SC".
        sub->SetName(AName.section(QLatin1Char('+'), 1));
        sub->SetCompDirect(cdHorizontal);
        sub->GetParamList()->AddParam(QStringLiteral("导管材质"), QStringLiteral("导管材质"), QStringLiteral("SC"), false,
                                      QStringLiteral("属性"), ptText, pitInput, etEditBox);
        TCaTemplateComponent* temp = set->GetCurrentTemplate();
        // The owner is set while the pointer still holds the part; after std::move() the list owns
        // it and "sub" is empty. Only with this part does the set count as combined, which is
        // checked below.
        sub->SetOwner(temp);
        EXPECT_GE(temp->IOwningList::Add(std::move(sub)), 0);
        EXPECT_TRUE(set->GetIsCombinedComp());
        return set;
    }

    // Built together with the fixture, before SetUp() runs; SetUp() then makes it the mediator's
    // image form.
    TTestImageForm FForm{Mediator()};
};

// The shipped settings table holds neither "PromptContinue" nor "ContinueDispose": the stored
// answer is no "是", so nothing is asked and drawing goes on by hand from the end.
TEST_F(TrayRouteWiringTest, WithoutStoredContinueSettingsOneWireIsLaidAndDrawingGoesOnByHand)
{
    ASSERT_EQ(SysDefValues({"PromptContinue", "ContinueDispose"}), (QStringList{"-", "-"}));
    Tray(FTrays, {{0, 0}, {1000, 0}});
    Tray(FTrays, {{1000, 0}, {1000, 1000}});
    TMessages messages;
    TCaAutoDisposeLineForBridgeCommand* command = StartWiring(FWires, {0, 0});
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetCurState(), ssBridge);
    Click({1000, 1000});
    EXPECT_TRUE(Questions.isEmpty());
    EXPECT_TRUE(messages.Texts.isEmpty()) << messages.Texts.join('|').toStdString();
    const std::vector<TCaDigitizerShape*> wires = WiresOf(FWires);
    ASSERT_EQ(wires.size(), 1u);
    const QStringList route = Points(wires.front());
    const QStringList along{"0,0", "1000,0", "1000,1000"};
    // The shortest path may be laid from either end, so both directions are accepted.
    EXPECT_TRUE(route == along || route == Reversed(along)) << route.join(' ').toStdString();
    EXPECT_EQ(Command(), nullptr) << "handed over";
    // The next wire is drawn by hand from the end point.
    auto* next = dynamic_cast<TCaDigitizerShape*>(Mediator().GetCurBaseShape());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, wires.front());
    // One point means that the wire has been begun at the last end and now waits for the user's
    // next click.
    EXPECT_EQ(Points(next), QStringList{"1000,1000"});
    EXPECT_EQ(Mediator().GetCurCaComponetSet(), FWires);
}

// The point (1500, 1300) is on no tray. The command stays active and keeps its one point, the
// start, so the user can pick another end without beginning again.
TEST_F(TrayRouteWiringTest, AnEndOffTheTraysIsRefusedWithTheHintOutsideContinueMode)
{
    Tray(FTrays, {{0, 0}, {1000, 0}});
    TMessages messages;
    TCaAutoDisposeLineForBridgeCommand* command = StartWiring(FWires, {0, 0});
    ASSERT_NE(command, nullptr);
    Click({1500, 1300});
    EXPECT_EQ(messages.Texts, QStringList{QStringLiteral("请在连通的\"桥架\"上选择终点！")});
    EXPECT_EQ(Command(), command);
    EXPECT_EQ(command->CommandPointList()->Count(), 1);
    EXPECT_TRUE(WiresOf(FWires).empty());
}

// This variant needs only one click, the end, because the start comes from the tray's recorded
// start point. Without a recorded start, or with a click on the start itself, it shows a message
// and lays nothing.
TEST_F(TrayRouteWiringTest, TheStartPointVariantRefusesWithoutAStartAndOnTheStartPointItself)
{
    TCaDigitizerShape* tray = Tray(FTrays, {{0, 0}, {1000, 0}});
    TMessages messages;
    TCaImageMediator& m = Mediator();
    m.SetCurComponentSet(FWires);
    TGPointF at{500, 0};
    m.SetStartPointBridgeCommand(0, 0, 0, at);
    EXPECT_EQ(messages.Texts, QStringList{QStringLiteral("起点设置有异常，请重新设置！")});
    EXPECT_TRUE(WiresOf(FWires).empty());

    StartPointClick(true, {0, 0});
    ASSERT_EQ(Comp(tray)->GetStartPointIndex(), 0);
    messages.Texts.clear();
    m.SetCurComponentSet(FWires);
    TGPointF start{0, 0};
    m.SetStartPointBridgeCommand(0, 0, 0, start);
    EXPECT_EQ(messages.Texts, QStringList{QStringLiteral("此点为起点，无法自动布线！请重新选择！")});
    EXPECT_TRUE(WiresOf(FWires).empty());

    messages.Texts.clear();
    m.SetCurComponentSet(FWires);
    // The far end of the tray is a valid target: the single click lays the whole wire between
    // (1000, 0) and the start (0, 0).
    TGPointF end{1000, 0};
    m.SetStartPointBridgeCommand(0, 0, 0, end);
    EXPECT_TRUE(messages.Texts.isEmpty()) << messages.Texts.join('|').toStdString();
    ASSERT_EQ(WiresOf(FWires).size(), 1u);
    const QStringList route = Points(WiresOf(FWires).front());
    EXPECT_TRUE(route == (QStringList{"1000,0", "0,0"}) || route == (QStringList{"0,0", "1000,0"}))
        << route.join(' ').toStdString();
}

// In a virtual pipe the cable keeps its conduit. The wire belongs to the drawn set itself, with
// "穿管配线" and its one sub-component unchanged.
TEST_F(TrayRouteWiringTest, AVirtualPipeStartKeepsTheCombinedSetAndItsWiringType)
{
    TCaComponentSet* pipes = SetOf(QStringLiteral("虚拟管道"), QString());
    Tray(pipes, {{0, 0}, {1000, 0}});
    TCaComponentSet* cables = CombinedCables(QStringLiteral("YJV+SC"), QStringLiteral("电力电缆"));
    // Counted after the combined set has been made, so that a further set added by the wiring
    // would show as a difference.
    const int sets = Sets()->Count();
    TMessages messages;
    TCaAutoDisposeLineForBridgeCommand* command = StartWiring(cables, {0, 0});
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetCurState(), ssVirtual);
    Click({1000, 0});
    EXPECT_TRUE(messages.Texts.isEmpty()) << messages.Texts.join('|').toStdString();
    EXPECT_EQ(Sets()->Count(), sets) << "no conduit-free set";
    const std::vector<TCaDigitizerShape*> wires = WiresOf(cables);
    ASSERT_EQ(wires.size(), 1u);
    TCaComponent* wire = Comp(wires.front());
    EXPECT_EQ(wire->GetParamList()->GetParamExprByCode(QStringLiteral("配线形式")), QStringLiteral("穿管配线"));
    EXPECT_EQ(wire->Count(), 1) << "the conduit stays";
}

// On a tray the conduit falls away: from "YJV+SC" comes a set "YJV" of the same speciality, and
// the wire belongs to that one. Its wiring type becomes "线槽配线" and it has no sub-component.
TEST_F(TrayRouteWiringTest, ATrayStartGivesTheConduitFreeSetWithTheTrunkingWiringType)
{
    Tray(FTrays, {{0, 0}, {1000, 0}});
    TCaComponentSet* cables = CombinedCables(QStringLiteral("YJV+SC"), QStringLiteral("电力电缆"));
    TMessages messages;
    ASSERT_NE(StartWiring(cables, {0, 0}), nullptr);
    Click({1000, 0});
    TCaComponentSet* variant = Sets()->FindItemByNameAndSpec(QStringLiteral("YJV"), cables->GetCompSpec());
    ASSERT_NE(variant, nullptr);
    const std::vector<TCaDigitizerShape*> wires = WiresOf(variant);
    ASSERT_EQ(wires.size(), 1u);
    TCaComponent* wire = Comp(wires.front());
    EXPECT_EQ(wire->GetParamList()->GetParamExprByCode(QStringLiteral("配线形式")), QStringLiteral("线槽配线"));
    EXPECT_EQ(wire->Count(), 0);
}

// Rules of "电气" whose cable coefficient is 3.
void LoadCableRules(TCaProject* AProject, const QString& ADir)
{
    const QString path = ADir + QStringLiteral("/rules.rul");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The XML head declares GB2312, so the text goes through StringToAnsi() and is not written as
    // UTF-8. The rule tree leads from the cable condition to "附加系数(%)" with the value 3.
    file.write(StringToAnsi(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Spec><ResvLenRuleList CODE=\"电气\"><RULE CODE=\"计算规则\" "
        "NAME=\"n\"><DECIDE CONDNAME=\"c\"><CONDVAL VAL=\"电缆敷设弛度、波形弯度、交叉\" DISP=\"电缆敷设弛度、波形弯度、交叉\">"
        "<DECIDE CONDNAME=\"s\"><CONDVAL VAL=\"附加系数(%)\" DISP=\"附加系数(%)\"><DECIDE CONDNAME=\"\" DEFARATE=\"\">3"
        "</DECIDE></CONDVAL></DECIDE></CONDVAL></DECIDE></RULE></ResvLenRuleList></Spec>")));
    // Closed before loading, so that the buffered text is on disk when LoadFromFile() reads it.
    file.close();
    // Emptied first, so that the coefficient can only come from the file just written.
    AProject->GetSpecResvLenRuleList()->Clear();
    ASSERT_EQ(AProject->GetSpecResvLenRuleList()->LoadFromFile(path), 0);
}

// Both sets start with the coefficient "0" and lose their conduit on the tray. Only "BV", of
// sub-class "电缆导管", takes the 3 from the rules; "VV", a power cable, keeps 0. The value goes into
// the new set's template and leaves that of "BV+PC" alone.
TEST_F(TrayRouteWiringTest, AConduitFreeCableConduitSetTakesTheProjectsCableCoefficient)
{
    FPrj->SetCurPrjSepc(QStringLiteral("电气"));
    LoadCableRules(FPrj.get(), FTmp.path());
    Tray(FTrays, {{0, 0}, {1000, 0}});
    TCaComponentSet* conduits = CombinedCables(QStringLiteral("BV+PC"), QStringLiteral("电缆导管"));
    TCaComponentSet* cables = CombinedCables(QStringLiteral("VV+PC"), QStringLiteral("电力电缆"));
    TMessages messages;
    for (TCaComponentSet* set : {conduits, cables}) {
        ASSERT_NE(StartWiring(set, {0, 0}), nullptr);
        Click({1000, 0});
        // Ends the wiring of the first set, so that the second one begins with a fresh start click
        // and not with a command left over.
        Mediator().SetCommand(nullptr);
    }
    TCaComponentSet* conduitFree = Sets()->FindItemByNameAndSpec(QStringLiteral("BV"), QStringLiteral("电气"));
    TCaComponentSet* cableFree = Sets()->FindItemByNameAndSpec(QStringLiteral("VV"), QStringLiteral("电气"));
    ASSERT_NE(conduitFree, nullptr);
    ASSERT_NE(cableFree, nullptr);
    EXPECT_EQ(conduitFree->GetCurrentTemplate()->GetParamList()->GetParamExprByCode(QStringLiteral("附加系数")),
              QStringLiteral("3"));
    EXPECT_EQ(cableFree->GetCurrentTemplate()->GetParamList()->GetParamExprByCode(QStringLiteral("附加系数")),
              QStringLiteral("0")) << "only the cable conduit sub-class";
    EXPECT_EQ(conduits->GetCurrentTemplate()->GetParamList()->GetParamExprByCode(QStringLiteral("附加系数")),
              QStringLiteral("0")) << "the drawn set is left as it was";
}

// The arc mark has to survive two steps: the route must report it, and the wire must take it over.
// The route is tested alone first, which shows in which step a failure lies.
TEST_F(TrayRouteWiringTest, AnArcVertexOfTheTrayIsAnArcPointOfTheWire)
{
    TCaDigitizerShape* tray = Tray(FTrays, {{0, 0}, {500, 200}, {1000, 0}});
    dynamic_cast<TCaDigitizerPoint*>(tray->GetPointList()->GetPoint(1))->SetIsArcPoint(true);
    TCaFloyd route({tray});
    route.GenData(0, 0, 1000, 0);
    ASSERT_EQ(route.GetShortestPath()->Count(), 3);
    // The list holds positions within the route as texts: "1" is the middle one of the three
    // points.
    EXPECT_EQ(route.ArcPointList(), QStringList{"1"});
    TMessages messages;
    ASSERT_NE(StartWiring(FWires, {0, 0}), nullptr);
    Click({1000, 0});
    ASSERT_EQ(WiresOf(FWires).size(), 1u) << messages.Texts.join('|').toStdString();
    TCaDigitizerShape* wire = WiresOf(FWires).front();
    ASSERT_EQ(wire->GetPointList()->Count(), 3) << Points(wire).join(' ').toStdString();
    QList<bool> arcs;
    for (int i = 0; i < 3; ++i)
        arcs << dynamic_cast<TCaDigitizerPoint*>(wire->GetPointList()->GetPoint(i))->GetIsArcPoint();
    // The pattern reads the same from both ends, so the direction in which the wire was laid does
    // not matter.
    EXPECT_EQ(arcs, (QList<bool>{false, true, false}));
}

// Continue mode as a user's settings turn it on: Yes with the box ticked is stored, rows the
// table lacked included; each end is the next start, a click off the trays draws the wire by
// hand from the last end, and drawing goes on by hand.
TEST_F(TrayRouteWiringTest, ContinueModeStoresTheAnswerChainsTheWiresAndDrawsByHandOffTheTrays)
{
    AddSysDefValue(QStringLiteral("PromptContinue"), QStringLiteral("是"));
    // Only the prompt is turned on. "ContinueDispose" is still missing, so the check after the
    // answer also proves that a missing row is added.
    ASSERT_EQ(SysDefValues({"PromptContinue", "ContinueDispose"}), (QStringList{"是", "-"}));
    Tray(FTrays, {{0, 0}, {1000, 0}});
    Tray(FTrays, {{1000, 0}, {1000, 1000}});
    Answer = mrYes;
    Tick = true;
    TMessages messages;
    TCaAutoDisposeLineForBridgeCommand* command = StartWiring(FWires, {0, 0});
    ASSERT_NE(command, nullptr);
    Click({1000, 0});
    EXPECT_EQ(Questions, QStringList{QStringLiteral("完成！是否继续使用自动布线功能？")});
    // Yes with the tick turns the prompt off and stores "是" for continuing.
    EXPECT_EQ(SysDefValues({"PromptContinue", "ContinueDispose"}), (QStringList{"否", "是"}));
    ASSERT_EQ(Command(), command) << "the command goes on";
    EXPECT_TRUE(command->GetIsContinue());
    ASSERT_EQ(WiresOf(FWires).size(), 1u) << messages.Texts.join('|').toStdString();

    // One click is enough for the second wire: it starts at (1000, 0), the end of the first.
    Click({1000, 1000});
    EXPECT_EQ(Questions.size(), 1) << "the stored answer decides";
    ASSERT_EQ(WiresOf(FWires).size(), 2u) << messages.Texts.join('|').toStdString();
    const QStringList second = Points(WiresOf(FWires).back());
    EXPECT_TRUE(second == (QStringList{"1000,0", "1000,1000"}) || second == (QStringList{"1000,1000", "1000,0"}))
        << second.join(' ').toStdString();
    ASSERT_EQ(Command(), command);

    // The same point that brings a hint outside continue mode is accepted here without a message:
    // the wire is drawn straight from the last end and the command gives way to drawing by hand.
    Click({1500, 1300});
    EXPECT_TRUE(messages.Texts.isEmpty()) << messages.Texts.join('|').toStdString();
    EXPECT_EQ(Command(), nullptr) << "handed over to drawing by hand";
    auto* byHand = dynamic_cast<TCaDigitizerShape*>(Mediator().GetCurBaseShape());
    ASSERT_NE(byHand, nullptr);
    const QStringList points = Points(byHand);
    ASSERT_EQ(points.size(), 2) << points.join(' ').toStdString();
    EXPECT_EQ(points.front(), QStringLiteral("1000,1000"));
    // Drawing by hand rounds the segment's length; the end stays on the way to the click.
    EXPECT_NEAR(byHand->GetPointList()->GetPoint(1)->GetX(), 1500, 5);
    EXPECT_NEAR(byHand->GetPointList()->GetPoint(1)->GetY(), 1300, 5);
}

// In continue mode a right-button release ends the wiring: drawing goes on by hand from the end.
TEST_F(TrayRouteWiringTest, ARightReleaseInContinueModeHandsOverToDrawingByHand)
{
    // With the prompt off and continuing on, both rows are stored beforehand, so the first wire
    // leads into continue mode without a question.
    AddSysDefValue(QStringLiteral("PromptContinue"), QStringLiteral("否"));
    AddSysDefValue(QStringLiteral("ContinueDispose"), QStringLiteral("是"));
    Tray(FTrays, {{0, 0}, {1000, 0}});
    TCaAutoDisposeLineForBridgeCommand* command = StartWiring(FWires, {0, 0});
    ASSERT_NE(command, nullptr);
    Click({1000, 0});
    EXPECT_TRUE(Questions.isEmpty());
    ASSERT_EQ(Command(), command);
    ASSERT_TRUE(command->GetIsContinue());
    // The release happens at (400, 400), but that position adds no point: the next wire holds only
    // the last end, (1000, 0).
    command->MouseUp(mbRight, 0, 0, 0, {400, 400});
    EXPECT_EQ(Command(), nullptr);
    auto* next = dynamic_cast<TCaDigitizerShape*>(Mediator().GetCurBaseShape());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Points(next), QStringList{"1000,0"});
    EXPECT_EQ(Mediator().GetCurCaComponetSet(), FWires);
}

} // namespace
