// The collision check on real pages of a real project: the records and their height kinds, the
// rules, the height and plan tests, the indexed pairs against every pair on random pages, the
// collisions and their list, and the panel as a user works it.
#include "CheckRepeatSupport.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/expressions/unCaCrashRuleList.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unPropUtils.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/base/unCaCheckImageFormIntf.h"
#include "Forms/checks/unFrmCheckCrash.h"
#include "ImageFormStub.h"
#include "TestSupport.h"
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <random>

using namespace checkstest;
using controllertest::TMessages;

namespace {

// The sets built by SetOf carry this speciality unless told otherwise, and it must equal the Spec
// code in RulesXml, or no rule matches their components.
const QString Water = QStringLiteral("给排水");

// Rules of the tests: pipes collide with one another and with others, valves only with others
// and exempt "地漏", sewers exempt "阀门井" (and so "阀门" in it), taps never with others.
const char* const RulesXml =
    "<CrashRule><Spec Code=\"给排水\"><Category Code=\"管道\">"
    "<SubClass Code=\"给水管\" CrashWithOther=\"T\" Self-Crash=\"T\" Especial=\"\"></SubClass>"
    "<SubClass Code=\"阀门\" CrashWithOther=\"T\" Self-Crash=\"F\" Especial=\"地漏\"></SubClass>"
    "<SubClass Code=\"地漏\" CrashWithOther=\"T\" Self-Crash=\"F\" Especial=\"\"></SubClass>"
    "<SubClass Code=\"水嘴\" CrashWithOther=\"F\" Self-Crash=\"T\" Especial=\"\"></SubClass>"
    "<SubClass Code=\"排水管\" CrashWithOther=\"T\" Self-Crash=\"F\" Especial=\"阀门井\"></SubClass>"
    "</Category></Spec></CrashRule>";

struct TCrash {
    int I, J;
    double X, Y;
    // Coordinates are compared bit for bit, without a tolerance, so the two runs must reach the
    // very same doubles. A coordinate that is not a number would make a run differ even from
    // itself.
    bool operator==(const TCrash&) const = default;
};

// The outcome of one whole run. Steps takes part in the comparison, so two runs that end on the
// same error must also end at the same first record.
struct TRun {
    std::vector<TCrash> Crashes;
    QString Error;
    int Steps = 0;
    bool operator==(const TRun& A) const { return Crashes == A.Crashes && Error == A.Error && Steps == A.Steps; }
};

std::string Describe(const TRun& ARun)
{
    // std::to_string prints six decimals, so two runs that differ by less than that fail the
    // comparison and still read alike in the message.
    std::string text;
    for (const TCrash& c : ARun.Crashes)
        text += "(" + std::to_string(c.I) + "," + std::to_string(c.J) + " @" + std::to_string(c.X) + ","
            + std::to_string(c.Y) + ")";
    return text + " error:" + ARun.Error.toStdString() + " steps:" + std::to_string(ARun.Steps);
}

// The collisions as first described: every pair in order, no index.
TRun ReferenceRun(const TCaCompShapeList& AList, const TCaCrashRuleList& ARules, double AScale)
{
    // Collisions found before an exception stay in the result, because the catch only fills in the
    // error text. A run that fails half way is thus compared by what it had found until then.
    TRun run;
    try {
        for (size_t i = 0; i < AList.size(); ++i) {
            // The step is counted before the record's pairs are tested. If the first record's
            // pairs raise, Steps is 1, not 0.
            ++run.Steps;
            // Starting at i + 1 tests a pair once and in rising order, which is the order the
            // indexed run has to report its collisions in.
            for (size_t j = i + 1; j < AList.size(); ++j) {
                TGPointF p;
                if (IsCrashByRule(ARules, *AList[i], *AList[j], AScale, p))
                    run.Crashes.push_back({int(i), int(j), p.x, p.y});
            }
        }
    } catch (const ECaException& e) {
        run.Error = e.Message();
    }
    return run;
}

TRun IndexedRun(const TCaCompShapeList& AList, const TCaCrashRuleList& ARules, double AScale)
{
    // Gathers through the two callbacks of FindCrashes what ReferenceRun gathers in its loops.
    // Like there, only an ECaException becomes part of the result; another exception fails the
    // test.
    TRun run;
    try {
        FindCrashes(
            AList, ARules, AScale, false, [&](int i, int j, const TGPointF& p) { run.Crashes.push_back({i, j, p.x, p.y}); },
            [&] { ++run.Steps; });
    } catch (const ECaException& e) {
        run.Error = e.Message();
    }
    return run;
}

// The progress window of the tests: the steps and the project status at each call.
class TProgress : public IBusyProgressUi {
public:
    // The object registers itself for as long as it lives. The destructor sets the window to null
    // and does not bring back an earlier one, so of two living objects the one built last gets the
    // calls.
    explicit TProgress(TCaProject* AProject) : FProject(AProject) { SetBusyProgressUi(this); }
    ~TProgress() override { SetBusyProgressUi(nullptr); }
    void ShowMsgWithProgress(const QString&, int, int) override { }
    void ShowMsgText(const QString&, int, bool) override { }
    void HideMsgForm(bool) override { }
    void ShowBusyProgress(const QString& AText, bool AShowCancel, bool) override
    {
        Texts << AText;
        Cancel = AShowCancel;
        Shown = true;
    }
    void StepBusyProgress(const QString&, int) override { }
    void SetBusyProgressMax(int AMax) override
    {
        Max = AMax;
        // The status is sampled inside the call, since the panel has put it back by the time
        // GetData returns and a test could no longer see it.
        Statuses.push_back(FProject->GetPrjStatus());
    }
    void StepBusyProgressBy(int ADelta) override
    {
        Steps += ADelta;
        Statuses.push_back(FProject->GetPrjStatus());
    }
    bool IsMsgFormVisible() const override { return Shown; }
    void HideBusy() { Shown = false; }

    QStringList Texts;
    // Cancel starts true so that a false after the run proves that ShowBusyProgress was called
    // with false.
    bool Cancel = true, Shown = false;
    // Max starts at -1 to tell a maximum of 0, as on an empty page, from one that was not set.
    int Max = -1, Steps = 0;
    std::vector<TPrjStatus> Statuses;

private:
    TCaProject* FProject;
};

// The drawing view of the tests: its proxy, the locates and the blinks it is asked for.
class TCrashForm : public testsupport::TImageFormStub, public ICaCheckImageForm {
public:
    bool LocateShapeBy(TCaComponent* AComp, bool ASelectKindred, bool ANotify) override
    {
        // A null component is noted as an empty path, so the call still shows in the list.
        Located << (AComp ? AComp->GetIDPath() : QString());
        Kindred = ASelectKindred;
        Notified = ANotify;
        return true;
    }
    void LocateIsolatedLine(TCaBaseShape*, int, bool) override { }
    void LocateCorePipe(const TCaCorePipeItem*) override { }
    void ClearCurCorePipe() override { }
    void UpdateFrm() override { ++Updates; }
    TCaEntityRect LocateEntity(TsgDXFEntity*) override { return {}; }
    TsgDXFEntity* FindEntityByHandle(quint64) override { return nullptr; }
    void GetUnDrawPointCompEntityList(TsgDXFEntity*, std::vector<TsgDXFEntity*>*) override { }
    quint64 GetDrawingSerial() const override { return 0; }
    TCaImageProxy* GetCaImageProxy() override { return Proxy; }
    // Notes the point instead of drawing. The number of entries is the number of blinks asked for,
    // and their coordinates are the place located.
    void Splint(double X, double Y) override { Blinks.push_back({X, Y}); }

    TCaImageProxy* Proxy = nullptr;
    QStringList Located;
    // Both start as the opposite of what a press in the list box should pass, so the checks fail
    // if LocateShapeBy was not called.
    bool Kindred = true, Notified = false;
    int Updates = 0;
    std::vector<TGPointF> Blinks;
};

// Builds a page with Pipe, Device and Riser, then lets Run collect its records and search them
// both ways. Records come in drawing order, so the indexes in an expected TCrash count the
// helpers' calls: the first component drawn is 0.
class CheckCrashTest : public RepeatFixture {
public:
    // Tests also call this by hand to go on with a fresh page and fresh sets. Pointers to
    // components or sets taken before such a call belong to the former page and should not be used
    // after it.
    void SetUp() override
    {
        RepeatFixture::SetUp();
        ASSERT_TRUE(FDir.isValid());
        const QString file = FDir.filePath(QStringLiteral("rules.xml"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(RulesXml);
        // Closing flushes the buffered text to disk; without it the rule list could read an empty
        // or cut file.
        out.close();
        FRules = std::make_unique<TCaCrashRuleList>(file);
        FPage = AddPage();
        FPipe = SetOf(QStringLiteral("给水管"));
        FValve = SetOf(QStringLiteral("阀门"));
        FDrain = SetOf(QStringLiteral("地漏"));
        FTap = SetOf(QStringLiteral("水嘴"));
        FSewer = SetOf(QStringLiteral("排水管"));
    }
    TCaComponentSet* SetOf(const QString& ASubClass, const QString& ASpec = Water)
    {
        // The subclass doubles as the set's name. Rules are found by speciality and subclass, so a
        // test that needs a name of its own sets the subclass by hand.
        TCaComponentSet* set = AddSet(ASubClass, ASpec);
        set->SetCompSubClass(ASubClass);
        set->SetCompCategory(QStringLiteral("管道"));
        return set;
    }
    // Changes the parameter if the component already has the code and adds a text parameter
    // otherwise, so a second call replaces the value and makes no duplicate.
    static void SetParam(TCaComponent* AComp, const QString& ACode, const QString& AText)
    {
        TCaCompParamList* params = AComp->GetParamList();
        if (TCaCompParam* param = params->GetItemByCode(ACode))
            param->SetParamExpr(AText);
        else
            params->AddParam(ACode, ACode, AText, false, QStringLiteral("属性"), ptText, pitInput, etEditBox);
    }
    TCaComponent* Pipe(const std::vector<TGPointF>& APoints, const QString& AHeight, TCaComponentSet* ASet = nullptr)
    {
        TCaComponent* comp = Draw(FPage, ASet ? ASet : FPipe, TCaShapeLine::StaticClass(), APoints);
        // The digitizer type decides the record's height kind: tdtLines gives 1, which reads the
        // install height alone.
        comp->SetDigitizerType(tdtLines);
        SetParam(comp, QStringLiteral("安装高度"), AHeight);
        return comp;
    }
    TCaComponent* Device(TCaComponentSet* ASet, double X, double Y, const QString& AHeight)
    {
        TCaComponent* comp = DrawPoint(FPage, ASet, X, Y);
        comp->SetDigitizerType(tdtPoint);
        SetParam(comp, QStringLiteral("安装高度"), AHeight);
        return comp;
    }
    TCaComponent* Riser(double X, double Y, const QString& AStart, const QString& AEnd)
    {
        // A point drawn with cdVertical gives height kind 0, which reads the start and end levels
        // and not the install height. Risers belong to the pipe set, so the pipe rule applies to
        // them.
        TCaComponent* comp = DrawPoint(FPage, FPipe, X, Y, cdVertical);
        comp->SetDigitizerType(tdtPoint);
        SetParam(comp, QStringLiteral("起点标高"), AStart);
        SetParam(comp, QStringLiteral("终点标高"), AEnd);
        return comp;
    }
    TCaCompShapeList Records() const
    {
        TCaCompShapeList list;
        CollectCompShapes(FPage, list);
        return list;
    }
    // Searches the same records with and without the index and expects equal results. Tests that
    // call Run or CrashCount therefore check the index too, whatever else they expect.
    TRun Run(double AScale = 1) const
    {
        const TCaCompShapeList list = Records();
        const TRun reference = ReferenceRun(list, *FRules, AScale);
        const TRun indexed = IndexedRun(list, *FRules, AScale);
        EXPECT_EQ(indexed, reference) << Describe(indexed) << " / " << Describe(reference);
        return indexed;
    }
    int CrashCount(double AScale = 1) const { return int(Run(AScale).Crashes.size()); }
    // Half the side of a point device's box at that scale.
    double HalfSide(TCaComponent* ADevice, double AScale) const
    {
        // Asks the shape itself for its size, so the tests place pipes relative to the real box
        // and hold no number of their own. A component without a record gives 0.
        for (const auto& rec : Records())
            if (rec->FComp == ADevice)
                return dynamic_cast<TCaShapePoint*>(rec->FDigitizerShape->ShapeGraphic())->GetSideLength(AScale);
        return 0;
    }

    QTemporaryDir FDir;
    std::unique_ptr<TCaCrashRuleList> FRules;
    TCaBluePrint* FPage = nullptr;
    TCaComponentSet* FPipe = nullptr;
    TCaComponentSet* FValve = nullptr;
    TCaComponentSet* FDrain = nullptr;
    TCaComponentSet* FTap = nullptr;
    TCaComponentSet* FSewer = nullptr;
};

TEST_F(CheckCrashTest, RecordsTakeTheHeightKindAndOnlyTheTextsItNeeds)
{
    TCaComponent* pipe = Pipe({{0, 0}, {10, 0}}, QStringLiteral("3"));
    // A start level on a line and, below, an install height on a riser are texts their kinds do
    // not use. The records must leave them empty, not carry them along.
    SetParam(pipe, QStringLiteral("起点标高"), QStringLiteral("1"));
    TCaComponent* lamp = Device(FValve, 1, 1, QStringLiteral("2.5"));
    TCaComponent* riser = Riser(2, 2, QStringLiteral("0"), QStringLiteral("3"));
    SetParam(riser, QStringLiteral("安装高度"), QStringLiteral("9"));
    TCaComponent* area = Draw(FPage, FPipe, TCaShapeArea::StaticClass(), {{0, 0}, {1, 0}, {1, 1}});
    area->SetDigitizerType(tdtArea);
    TCaComponent* bare = Device(FValve, 5, 5, QString());
    // With the parameter gone the kind stays 2 and the height is an empty text, so a missing
    // parameter is no error when the records are collected.
    bare->GetParamList()->Delete(bare->GetParamList()->IndexOf(bare->GetParamList()->GetItemByCode(QStringLiteral("安装高度"))));
    // A shape that belongs to no component gets no record.
    Pages()->SetCurrentID(FPage->GetID());
    FPage->NewDigitizerShape(TCaShapeLine::StaticClass());

    const TCaCompShapeList list = Records();
    ASSERT_EQ(list.size(), 5u);
    const struct {
        TCaComponent* Comp;
        int Kind;
        const char *Install, *Start, *End;
    } rows[] = {{pipe, 1, "3", "", ""}, {lamp, 2, "2.5", "", ""}, {riser, 0, "", "0", "3"}, {area, -1, "", "", ""},
                {bare, 2, "", "", ""}};
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i]->FComp, rows[i].Comp);
        EXPECT_EQ(list[i]->FDigitizerType, rows[i].Kind);
        EXPECT_EQ(list[i]->FInstallHeight, QString::fromUtf8(rows[i].Install));
        EXPECT_EQ(list[i]->FStartHeight, QString::fromUtf8(rows[i].Start));
        EXPECT_EQ(list[i]->FEndHeight, QString::fromUtf8(rows[i].End));
    }
}

TEST_F(CheckCrashTest, CrossingPipesCollideOnlyAtEqualHeightTexts)
{
    // Two lines compare their heights as texts: "3" and "3.0" differ though the numbers are equal,
    // two empty texts agree, and "abc" meets "abc" without an error because nothing is converted.
    const struct {
        const char *A, *B;
        int Crashes;
    } cases[] = {{"3", "3", 1}, {"3", "3.0", 0}, {"", "", 1}, {"3", "", 0}, {"abc", "abc", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.A) + "/" + c.B);
        // A fresh page for each case keeps the former case's pipes out of the records.
        SetUp();
        Pipe({{0, 0}, {10, 10}}, QString::fromUtf8(c.A));
        Pipe({{0, 10}, {10, 0}}, QString::fromUtf8(c.B));
        const TRun run = Run();
        ASSERT_EQ(int(run.Crashes.size()), c.Crashes);
        if (c.Crashes) {
            // The lines y = x and y = 10 - x meet at x = 5.
            EXPECT_NEAR(run.Crashes[0].X, 5, 1e-9);
            EXPECT_NEAR(run.Crashes[0].Y, 5, 1e-9);
        }
        TearDown();
    }
}

TEST_F(CheckCrashTest, RunsMeetingAtASharedVertexDoNotCollideThere)
{
    Pipe({{0, 0}, {5, 5}}, QStringLiteral("3"));
    // The start lies 5e-7 beside the first pipe's end in both axes. Ends this close count as
    // joined pipes, not as a collision.
    Pipe({{5 + 5e-7, 5 - 5e-7}, {10, 0}}, QStringLiteral("3"));
    EXPECT_EQ(CrashCount(), 0);
    // A third run through the shared vertex crosses both there.
    Pipe({{5, 0}, {5, 10}}, QStringLiteral("3"));
    const TRun run = Run();
    ASSERT_EQ(run.Crashes.size(), 2u);
    EXPECT_EQ(run.Crashes[0], (TCrash{0, 2, 5, 5}));
    // The second pipe starts at x = 5.0000005 and so stops just short of the third one at x = 5,
    // yet the collision is expected: an end that touches the inside of another run within the
    // tolerance counts.
    EXPECT_EQ(run.Crashes[1].I, 1);
    // A line of one point never collides.
    SetUp();
    Pipe({{0, 0}}, QStringLiteral("3"));
    Pipe({{0, -1}, {0, 1}}, QStringLiteral("3"));
    EXPECT_EQ(CrashCount(), 0);
}

TEST_F(CheckCrashTest, ARiserCollidesWithAPipeThroughItsBoxWithinItsHeights)
{
    // The levels may come in either order and both bounds belong to the range: with 0 and 3, the
    // heights 0, 1.5 and 3 collide and 3.1 does not. An empty level or an empty pipe height gives
    // no collision and no error.
    const struct {
        const char *Start, *End, *Height;
        int Crashes;
    } cases[] = {{"0", "3", "3", 1}, {"3", "0", "3", 1}, {"0", "3", "3.1", 0}, {"0", "3", "0", 1},
                 {"0", "3", "1.5", 1}, {"", "3", "1", 0}, {"0", "3", "", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Start) + ".." + c.End + " at " + c.Height);
        SetUp();
        TCaComponent* riser = Riser(5, 5, QString::fromUtf8(c.Start), QString::fromUtf8(c.End));
        // Half of this value is the pipe's distance from the riser's point. The pipe thus enters
        // the box without touching the point, and a collision can come only from the box.
        const double a = HalfSide(riser, 1);
        ASSERT_GT(a, 0);
        // The pipe passes inside the box, short of the riser's point.
        Pipe({{0, 5 + a / 2}, {10, 5 + a / 2}}, QString::fromUtf8(c.Height));
        const TRun run = Run();
        ASSERT_EQ(int(run.Crashes.size()), c.Crashes);
        if (c.Crashes) {
            // The pipe runs at y = 5 + a / 2, so the expected y of 5 lies off the pipe.
            EXPECT_EQ(run.Crashes[0], (TCrash{0, 1, 5, 5})) << "the clash point is the riser's";
        }
        TearDown();
    }
}

TEST_F(CheckCrashTest, AHeightTextThatIsNoNumberEndsTheRunAtItsPair)
{
    Pipe({{0, 0}, {10, 10}}, QStringLiteral("3"));
    Pipe({{0, 10}, {10, 0}}, QStringLiteral("3"));
    // The end level cannot be converted, which shows as soon as a pair with a line is tested. The
    // index must not drop such a pair for its distance, or the indexed run would miss the error.
    Riser(50, 50, QStringLiteral("0"), QStringLiteral("高"));
    // Far from the riser: the height test comes before the plan.
    Pipe({{100, 0}, {110, 0}}, QStringLiteral("3"));
    const TRun run = Run();
    // Pair (0, 1) is tested before (0, 2), so its collision is already noted when the riser raises
    // the error.
    EXPECT_EQ(run.Crashes.size(), 1u);
    EXPECT_EQ(run.Error, QStringLiteral("'高' is not a valid floating point value"));
    EXPECT_EQ(run.Steps, 1) << "the first record's pair with the riser raises";
}

TEST_F(CheckCrashTest, PointsNeverCollideAndOtherShapesNeither)
{
    Device(FValve, 5, 5, QStringLiteral("3"));
    Device(FDrain, 5, 5, QStringLiteral("3"));
    // The rules would let this device collide with the valve and with the drain, so the zero below
    // comes from all three being points and not from the rules.
    Device(FPipe, 5, 5, QStringLiteral("3"));
    EXPECT_EQ(CrashCount(), 0);
    TCaComponent* area = Draw(FPage, FPipe, TCaShapeArea::StaticClass(), {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // Given the type of a line and the pipe's height, the area passes the rule and height tests.
    // Its shape alone then keeps it from colliding, though the pipe runs right across it.
    area->SetDigitizerType(tdtLines);
    SetParam(area, QStringLiteral("安装高度"), QStringLiteral("3"));
    Pipe({{-5, 5}, {15, 5}}, QStringLiteral("3"));
    const TRun run = Run();
    ASSERT_EQ(run.Crashes.size(), 3u) << "the pipe with each device; not the area";
    // The area holds index 3 in the records, so the pipe is 4.
    EXPECT_EQ(run.Crashes[0], (TCrash{0, 4, 5, 5}));
    EXPECT_EQ(run.Crashes[1], (TCrash{1, 4, 5, 5}));
    EXPECT_EQ(run.Crashes[2], (TCrash{2, 4, 5, 5}));
}

TEST_F(CheckCrashTest, TheRulesDecideWhichPairsAreTested)
{
    // Each case: a pipe of the first set crossing a pipe of the second.
    const struct {
        const char* Name;
        // Pointers to members are read only after the SetUp of each case. Plain pointers stored in
        // the table would still name the sets of the page before.
        TCaComponentSet* CheckCrashTest::*A;
        TCaComponentSet* CheckCrashTest::*B;
        int Crashes;
    } cases[] = {
        {"same rule with SelfCrash", &CheckCrashTest::FPipe, &CheckCrashTest::FPipe, 1},
        {"same rule without SelfCrash", &CheckCrashTest::FValve, &CheckCrashTest::FValve, 0},
        {"both collide with others", &CheckCrashTest::FPipe, &CheckCrashTest::FValve, 1},
        {"exempt by the first", &CheckCrashTest::FValve, &CheckCrashTest::FDrain, 0},
        {"exempt by the second", &CheckCrashTest::FDrain, &CheckCrashTest::FValve, 0},
        {"a substring of Especial", &CheckCrashTest::FSewer, &CheckCrashTest::FValve, 0},
        {"the substring the other way", &CheckCrashTest::FValve, &CheckCrashTest::FSewer, 0},
        {"never with others", &CheckCrashTest::FTap, &CheckCrashTest::FPipe, 0},
        {"never with others, second", &CheckCrashTest::FPipe, &CheckCrashTest::FTap, 0},
        {"same rule, the tap collides with taps", &CheckCrashTest::FTap, &CheckCrashTest::FTap, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        // Both components are drawn as lines whatever their set, with equal heights and crossing
        // at (5, 5). Only the subclasses of the sets differ between the cases, so the count
        // depends on the rules alone.
        Pipe({{0, 0}, {10, 10}}, QStringLiteral("3"), this->*c.A);
        Pipe({{0, 10}, {10, 0}}, QStringLiteral("3"), this->*c.B);
        EXPECT_EQ(CrashCount(), c.Crashes);
        TearDown();
    }
}

TEST_F(CheckCrashTest, ASpecialityOutsideTheFiveOrASubclassWithoutRuleNeverCollides)
{
    // Besides an unlisted speciality and subclasses without a rule, the last case has a subclass
    // that has a rule, but under another speciality. The subclass alone must not be enough to find
    // one.
    const struct {
        const char *Spec, *SubClass;
    } cases[] = {{"其他", "给水管"}, {"给排水", "雨水管"}, {"给排水", ""}, {"电气", "给水管"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Spec) + "/" + c.SubClass);
        SetUp();
        TCaComponentSet* odd = SetOf(QString::fromUtf8(c.SubClass), QString::fromUtf8(c.Spec));
        // This pipe may collide with others and with its own kind, so the odd partner is what
        // prevents the collision.
        Pipe({{0, 0}, {10, 10}}, QStringLiteral("3"));
        Pipe({{0, 10}, {10, 0}}, QStringLiteral("3"), odd);
        EXPECT_EQ(CrashCount(), 0);
        TearDown();
    }
}

TEST_F(CheckCrashTest, ZoomingInShrinksAPointsBox)
{
    TCaComponent* valve = Device(FValve, 5, 5, QStringLiteral("3"));
    // At scale 1 the pipe runs at 0.6 of the half side from the centre, inside the box.
    const double near = HalfSide(valve, 1) * 0.6;
    Pipe({{0, 5 + near}, {10, 5 + near}}, QStringLiteral("3"));
    EXPECT_EQ(CrashCount(1), 1);
    // Makes sure the box at scale 4 has really become smaller than the pipe's distance; otherwise
    // the zero that follows would show nothing about the zoom.
    ASSERT_LT(HalfSide(valve, 4), near);
    EXPECT_EQ(CrashCount(4), 0) << "at four times the zoom the box no longer reaches the pipe";
    // A pipe along the box's border does not enter it; one ending on the border neither.
    SetUp();
    TCaComponent* other = Device(FValve, 5, 5, QStringLiteral("3"));
    const double a = HalfSide(other, 1);
    Pipe({{0, 5 + a}, {10, 5 + a}}, QStringLiteral("3"));
    // This pipe ends at y = 5 - a while the other runs at y = 5 + a. They do not meet each other,
    // so the zero speaks for the box's border alone.
    Pipe({{5, 5 - a}, {5, -10}}, QStringLiteral("3"));
    EXPECT_EQ(CrashCount(1), 0);
}

TEST_F(CheckCrashTest, TheCrashItemKeepsIdPathsAndFindsItsComponentsInTheOpenProject)
{
    TCaComponent* a = Pipe({{0, 0}, {1, 1}}, QStringLiteral("3"));
    TCaComponent* b = Pipe({{0, 1}, {1, 0}}, QStringLiteral("3"), SetOf(QStringLiteral("灯具"), QStringLiteral("电气")));
    TCaCrashItem item;
    item.SetCrashComp(a, nullptr);
    EXPECT_TRUE(item.FCompIdPath1.isEmpty()) << "one missing: nothing changes";
    item.SetCrashComp(a, b);
    EXPECT_EQ(item.FCompIdPath1, a->GetIDPath());
    EXPECT_EQ(item.FCompIdPath2, b->GetIDPath());
    EXPECT_EQ(item.GetSpec(), QStringLiteral("给排水/电气"));
    QVariant spec;
    // The property is also read by name and has to give the same text as the getter; a result of 0
    // means it was found.
    EXPECT_EQ(GetPropValue(&item, QStringLiteral("Spec"), spec), 0);
    EXPECT_EQ(spec.toString(), QStringLiteral("给排水/电气"));
    EXPECT_EQ(item.GetComp1(), a);
    EXPECT_EQ(item.GetComp2(), b);
    // The item holds paths and no pointers, so it looks its components up anew in whatever project
    // is open. The project is set back afterwards because the next lookup needs it.
    SetDocProject(nullptr);
    EXPECT_EQ(item.GetComp1(), nullptr) << "no project open";
    SetDocProject(FPrj.get());
    item.FCompIdPath2 = QStringLiteral("gone");
    EXPECT_EQ(item.GetComp2(), nullptr);

    TCaCrashList list;
    EXPECT_EQ(list.Add(nullptr), -1);
    // This object lives on the stack, so the list must refuse it and must not take it over.
    TCaBluePrint other;
    EXPECT_EQ(list.Add(&other), -1) << "another class";
    auto* first = new TCaCrashItem;
    auto* second = new TCaCrashItem;
    EXPECT_EQ(list.Add(first), 0);
    list.Insert(7, second);
    EXPECT_EQ(list.IndexOf(second), 1) << "an index outside appends";
    EXPECT_EQ(list.GetItem(2), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_EQ(list.Remove(nullptr), -1);
    EXPECT_EQ(list.Extract(nullptr), nullptr);
    list.Move(1, 0);
    EXPECT_EQ(list.GetItem(0), second);
    list.Sort({}, {});
    EXPECT_EQ(list.GetItem(0), second) << "sorting does nothing";
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// Random small pages: crossing and touching runs on a coarse grid, devices and risers near them,
// heights from a few texts and, now and then, one that is no number.
TEST_F(CheckCrashTest, OnRandomPagesTheIndexedRunEqualsEveryPair)
{
    // A fixed seed, with plain remainders in place of the library's distributions, repeats the
    // same pages from run to run, so a failing page number can be looked at again.
    std::mt19937 rng(181);
    const QStringList heights{QStringLiteral("3"), QStringLiteral("3.0"), QString(), QStringLiteral("2")};
    const QStringList levels{QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("2"), QString()};
    const double scales[] = {0.25, 1, 4};
    int crashes = 0, errors = 0;
    for (int page = 0; page < 500; ++page) {
        SCOPED_TRACE(page);
        SetUp();
        TCaComponentSet* sets[] = {FPipe, FValve, FDrain, FTap, FSewer};
        // Half the values are whole numbers from 0 to 20, so that runs often share vertices and
        // touch. A quarter get a fraction and a quarter are shifted by 1e-7 to probe the
        // tolerance: 7 may come out as 7, 7.412 or 7.0000001.
        const auto coord = [&] {
            const int k = int(rng() % 4);
            const double v = double(rng() % 21);
            return k == 0 ? v + double(rng() % 1000) / 1000.0 : k == 1 ? v + 1e-7 : v;
        };
        // From 0 to 11 components, so empty pages and pages without any pair take part too.
        const int n = int(rng() % 12);
        for (int c = 0; c < n; ++c) {
            TCaComponentSet* set = sets[rng() % 5];
            const int kind = int(rng() % 4);
            if (kind < 2) {
                std::vector<TGPointF> points;
                // From one to four points; a line of one point has no run and must be harmless to
                // the index.
                const int count = 1 + int(rng() % 4);
                for (int k = 0; k < count; ++k)
                    points.push_back({coord(), coord()});
                Pipe(points, heights[int(rng() % heights.size())], set);
            } else if (kind == 2) {
                Device(set, coord(), coord(), heights[int(rng() % heights.size())]);
            } else {
                // About one riser in forty gets a text that is no number. More of them would end
                // most runs early and leave few collisions to compare.
                const bool bad = rng() % 40 == 0;
                Riser(coord(), coord(), levels[int(rng() % levels.size())],
                      bad ? QStringLiteral("x") : levels[int(rng() % levels.size())]);
            }
        }
        const TRun run = Run(scales[rng() % 3]);
        crashes += int(run.Crashes.size());
        errors += run.Error.isEmpty() ? 0 : 1;
        TearDown();
    }
    // These totals guard the test itself: pages without collisions or errors would make both runs
    // agree without proving much.
    EXPECT_GT(crashes, 200) << "the pages have collisions to compare";
    EXPECT_GT(errors, 0) << "and runs that end on a height text";
}

TEST_F(CheckCrashTest, FarAndHugeCoordinatesStillFindTheirPairs)
{
    // At 1e12 neighbouring doubles lie about 0.0001 apart, so pipes of length 10 still cross
    // properly.
    Pipe({{1e12, 0}, {1e12 + 10, 10}}, QStringLiteral("3"));
    Pipe({{1e12, 10}, {1e12 + 10, 0}}, QStringLiteral("3"));
    // One run two million units long next to runs of a thousandth: an index that fits the one
    // badly suits the other, and the last pipe even has an infinite end.
    Pipe({{-1e6, 3}, {1e6, 3}}, QStringLiteral("3"));
    Pipe({{0, 0}, {0.001, 0.001}}, QStringLiteral("3"));
    Pipe({{0.0005, 0.0015}, {0.0015, 0.0005}}, QStringLiteral("3"));
    Pipe({{5, 0}, {std::numeric_limits<double>::infinity(), 5}}, QStringLiteral("3"));
    const TRun run = Run();
    // Only a lower bound: the pair at 1e12 and the pair of tiny pipes. The exact result is checked
    // inside Run, against every pair.
    EXPECT_GE(run.Crashes.size(), 2u);
}

// --- The panel --------------------------------------------------------------------------------

class CheckCrashPanelTest : public CheckCrashTest {
public:
    void SetUp() override
    {
        CheckCrashTest::SetUp();
        FProxy.SetScreenWidth(800);
        FProxy.SetScreenHeight(600);
        FForm.Proxy = &FProxy;
        FPanel = std::make_unique<TfrmCheckCrash>();
        FPanel->SetImageForm(&FForm);
        FPanel->show();
        // The clicks of the tests are aimed at cells, so the window has to be on screen and laid
        // out first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FPanel.get()));
        // The project's rules are read from the system file: the rules of the tests.
        if (FOldAppPath.isNull())
            FOldAppPath = AppPath();
        SetAppPath(FDir.path());
        ASSERT_TRUE(QDir().mkpath(SysDataPath()));
        testsupport::WriteFileBytes(TCaCrashRuleList::GetDefaultSysFile(), RulesXml);
        // Checks that the project really reads the rules just written; without them the panel
        // would find no collisions and the tests would fail far from the cause.
        ASSERT_NE(FPrj->CreateCrashRuleList()->GetItemByCode(Water, QStringLiteral("给水管")), nullptr);
    }
    void TearDown() override
    {
        // The panel goes first, because it remembers the project it was given and must not outlive
        // it.
        FPanel.reset();
        CheckCrashTest::TearDown();
        if (!FOldAppPath.isNull())
            SetAppPath(FOldAppPath);
    }
    // Reads the texts through the data provider, in its own row order, so that the result does not
    // depend on scrolling or painting.
    QStringList Column(const char* AField) const
    {
        QStringList texts;
        TZephraDataProvider* provider = FPanel->Provider();
        for (int row = 0; row < provider->GetRowCount(); ++row)
        {
            QString text;
            provider->GetText(row, QString::fromUtf8(AField), text);
            texts << text;
        }
        return texts;
    }
    void ClickRow(int ARow)
    {
        TZephraGrid* grid = FPanel->Grid();
        // The provider's row is translated into the grid's row before the cell is looked up, as
        // CellRect counts in grid rows.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(0, grid->ProviderToRawRow(ARow)).center());
    }
    QStringList ListLines() const
    {
        QStringList lines;
        for (int i = 0; i < FPanel->lbCrashComp->count(); ++i)
            lines << FPanel->lbCrashComp->item(i)->text();
        return lines;
    }

    TCrashForm FForm;
    std::unique_ptr<TfrmCheckCrash> FPanel;
    QString FOldAppPath;
};

TEST_F(CheckCrashPanelTest, GetDataListsTheClashesAndAPressLocatesTheClashPoint)
{
    EXPECT_EQ(FPanel->windowTitle(), QStringLiteral("碰撞检查"));
    // The set's name differs from its subclass here, so the list line can show that its last part
    // is the name and the one before it the subclass.
    TCaComponentSet* hot = AddSet(QStringLiteral("热水管"), Water);
    hot->SetCompSubClass(QStringLiteral("给水管"));
    hot->SetCompCategory(QStringLiteral("管道"));
    TCaComponent* a = Pipe({{0, 0}, {10, 10}}, QStringLiteral("3"));
    TCaComponent* b = Pipe({{0, 10}, {10, 0}}, QStringLiteral("3"), hot);
    Pipe({{20, 0}, {20, 10}}, QStringLiteral("3"));
    Pipe({{15, 5}, {25, 5}}, QStringLiteral("3"));
    TProgress progress(FPrj.get());
    // A status other than the usual one: had the panel set a fixed status at the end, the check
    // below would notice.
    FPrj->SetPrjStatus(psSaving);
    FPanel->GetData(FPrj.get());
    EXPECT_EQ(progress.Texts, QStringList{QStringLiteral("正在进行碰撞检查，请稍候....")});
    EXPECT_FALSE(progress.Cancel);
    EXPECT_EQ(progress.Max, 4);
    EXPECT_EQ(progress.Steps, 5) << "a first step and one per record";
    for (TPrjStatus status : progress.Statuses)
        EXPECT_EQ(status, psBusy);
    EXPECT_EQ(FPrj->GetPrjStatus(), psSaving) << "restored";
    EXPECT_EQ(Column("Index"), (QStringList{QStringLiteral("碰撞1"), QStringLiteral("碰撞2")}));
    EXPECT_EQ(Column("Spec"), (QStringList{QStringLiteral("给排水/给排水"), QStringLiteral("给排水/给排水")}));

    ClickRow(0);
    EXPECT_EQ(ListLines(), (QStringList{QStringLiteral("给排水/管道/给水管/给水管"), QStringLiteral("给排水/管道/给水管/热水管")}));
    EXPECT_EQ(a->GetName(), QStringLiteral("给水管"));
    // One press makes six blinks, and the clash point itself has to be the first of them.
    ASSERT_EQ(FForm.Blinks.size(), 6u);
    EXPECT_NEAR(FForm.Blinks[0].x, 5, 1e-9);
    EXPECT_NEAR(FForm.Blinks[0].y, 5, 1e-9);
    EXPECT_EQ(FForm.Updates, 1);

    // Each press selects its cell anew, so the same row locates again.
    FForm.Blinks.clear();
    ClickRow(0);
    EXPECT_EQ(FForm.Blinks.size(), 6u);

    // A line of the list box locates its component.
    QListWidget* box = FPanel->lbCrashComp;
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(1)).center());
    EXPECT_EQ(FForm.Located, QStringList{b->GetIDPath()});
    EXPECT_FALSE(FForm.Kindred);
    EXPECT_TRUE(FForm.Notified);

    // The second row locates the other clash.
    FForm.Blinks.clear();
    // The second pair, x = 20 and y = 5, lies apart from the first, so the x of the blink tells
    // which clash was located.
    ClickRow(1);
    ASSERT_FALSE(FForm.Blinks.empty());
    EXPECT_NEAR(FForm.Blinks[0].x, 20, 1e-9);
}

TEST_F(CheckCrashPanelTest, APressOnAClashWhoseComponentIsGoneChecksAgain)
{
    Pipe({{0, 0}, {10, 10}}, QStringLiteral("3"));
    TCaComponent* b = Pipe({{0, 10}, {10, 0}}, QStringLiteral("3"));
    FPanel->GetData(FPrj.get());
    ASSERT_EQ(FPanel->CrashList()->Count(), 1);
    auto* item = dynamic_cast<TCaCrashItem*>(FPanel->CrashList()->GetItem(0));
    // No component has this path, which imitates one deleted after the check. The item is not to
    // be used after the press, since the new check replaces the list's contents.
    item->FCompIdPath2 = b->GetIDPath() + QStringLiteral("x");
    ClickRow(0);
    EXPECT_TRUE(FForm.Blinks.empty());
    EXPECT_TRUE(ListLines().isEmpty());
    EXPECT_EQ(FPanel->CrashList()->Count(), 1) << "checked again: the pair is found anew";
    // A count of 1 would also be there had nothing been checked. The proper path in place of the
    // spoilt one shows that the item is new.
    EXPECT_EQ(dynamic_cast<TCaCrashItem*>(FPanel->CrashList()->GetItem(0))->FCompIdPath2, b->GetIDPath());
}

TEST_F(CheckCrashPanelTest, RefreshClearAndTheErrorOfAHeightText)
{
    Pipe({{0, 0}, {10, 10}}, QStringLiteral("3"));
    Pipe({{0, 10}, {10, 0}}, QStringLiteral("3"));
    FPanel->RefreshCrashList();
    EXPECT_TRUE(Column("Index").isEmpty()) << "no project yet";
    FPanel->GetData(FPrj.get());
    EXPECT_EQ(Column("Index").size(), 1);
    FPanel->Clear();
    EXPECT_TRUE(Column("Index").isEmpty());
    EXPECT_EQ(FPanel->CrashList()->Count(), 1) << "the list stays";
    // The button takes no project; the panel checks the one given to GetData before.
    QTest::mouseClick(FPanel->btnRefresh, Qt::LeftButton);
    EXPECT_EQ(Column("Index"), QStringList{QStringLiteral("碰撞1")});

    // The pipes' own collision is found before this riser's end level raises the error. The list
    // must still end up empty, so an aborted check leaves no partial result behind.
    Riser(5, 5, QStringLiteral("0"), QStringLiteral("三米"));
    TMessages messages;
    TProgress progress(FPrj.get());
    QTest::mouseClick(FPanel->btnRefresh, Qt::LeftButton);
    EXPECT_EQ(messages.Texts, QStringList{QStringLiteral("'三米' is not a valid floating point value")});
    EXPECT_TRUE(Column("Index").isEmpty());
    EXPECT_EQ(FPanel->CrashList()->Count(), 0);
    // The status must be put back even when the check ends in an error, while the last step still
    // saw psBusy.
    EXPECT_EQ(FPrj->GetPrjStatus(), psRunning);
    EXPECT_EQ(progress.Statuses.back(), psBusy);

    // An empty page: no rows, the bar steps once.
    SetUp();
    // Built while the first progress object still lives, this one takes over the calls, so its
    // counters start from nothing.
    TProgress empty(FPrj.get());
    FPanel->GetData(FPrj.get());
    EXPECT_TRUE(Column("Index").isEmpty());
    // With no records the maximum is 0 and only the first step is made, the same count as above:
    // one step plus one per record.
    EXPECT_EQ(empty.Max, 0);
    EXPECT_EQ(empty.Steps, 1);
    // No current page: the list is emptied.
    Pages()->SetCurrentID(QString());
    FPanel->GetData(FPrj.get());
    EXPECT_EQ(FPanel->CrashList()->Count(), 0);
    QTest::mouseClick(FPanel->btnExit, Qt::LeftButton);
    EXPECT_FALSE(FPanel->isVisible());
}

} // namespace
