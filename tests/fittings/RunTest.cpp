// A whole run: fitting components made from the library's pattern sets, the closing message,
// the history that lets a second run replace the first, and the one undo step of a run.
#include "FittingsTestSupport.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <QScopeGuard>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Gives the generator a small pattern library, so that records can become real components. Pipes
// are remembered as they are made, and whatever else the project holds counts as a fitting.
class FittingRunTest : public FittingsTest {
protected:
    void SetUp() override
    {
        FittingsTest::SetUp();
        FStore = std::make_unique<TCaComponentStore>();
        // No pattern is called 机械三通, so a set for a mechanical tee has to be made from a pattern
        // with another name.
        for (const char* name : {"弯头 DN150*100", "大小头 DN150*100", "正三通 DN100", "异三通 DN150*100", "卡箍 DN100"})
            AddLibrarySet(U(name), U("给排水"));
        // The generator gets a bare pointer while FStore keeps ownership, which is why TearDown
        // clears it first.
        FGen.GetPipeAccessoryGenerator()->ComponentStore = FStore.get();
        // The undo list is one object for the whole process. Steps left by an earlier test would
        // upset the counts and indexes checked here.
        TCaUndoCommandList::GetInstance().Clear();
    }
    void TearDown() override
    {
        // The order matters: the generator lets go of the store before it is freed, and the
        // project is released while the store still exists.
        FGen.GetPipeAccessoryGenerator()->ComponentStore = nullptr;
        FittingsTest::TearDown();
        FPrj.reset();
        FStore.reset();
        FreeComponentStores();
        TCaUndoCommandList::GetInstance().Clear();
    }
    TCaSysComponentSet* AddLibrarySet(const QString& AName, const QString& ASpec)
    {
        auto set = std::make_unique<TCaSysComponentSet>();
        set->SetOwner(FStore.get());
        set->SetName(AName);
        set->SetCompSpec(ASpec);
        // Taken before the move below, after which the unique_ptr no longer holds the set.
        TCaSysComponentSet* raw = set.get();
        EXPECT_GE(FStore->Add(std::move(set)), 0);
        auto comp = std::make_unique<TCaSysComponent>();
        comp->SetOwner(raw);
        comp->SetFName(AName);
        comp->SetCompDirect(cdHorizontal);
        // The three parameters start without a value. In a set made from the pattern, the
        // generator fills them with the kind, size and material of the record.
        for (const char* code : {"构件类型", "构件规格", "构件材质"})
            (void)comp->GetParamList()->AddTestParam(U(code), QString(), QString(), U("属性"), ptText, pitInput, etEditBox);
        (void)raw->Add(comp.release());
        return raw;
    }
    // The fitting components of the project: those whose set is not a pipe set.
    QList<TCaComponent*> Fittings() const
    {
        QList<TCaComponent*> out;
        TCaComponentList* list = FPrj->GetCaComponentList();
        // Pipes are told apart by their address in FPipes, not by their set. A pipe made with
        // Pipe() instead of TrackedPipe() would be counted as a fitting.
        for (int i = 0; i < list->Count(); ++i)
            if (auto* comp = dynamic_cast<TCaComponent*>(list->GetItem(i)); comp && !FPipes.contains(comp))
                out << comp;
        return out;
    }
    TCaComponent* TrackedPipe(TCaComponentSet* ASet, double ADiameter)
    {
        TCaComponent* pipe = Pipe(ASet, ADiameter);
        FPipes << pipe;
        return pipe;
    }
    // Two pipes of 100 meeting at a right angle at (100, 0) of the page: one elbow.
    void DrawElbow(TCaBluePrint* APage)
    {
        // The set is looked up first, so that drawing on a second page reuses it instead of adding
        // another of the same name and speciality.
        TCaComponentSet* set = Sets()->FindItemByNameAndSpec(U("镀锌钢管"), U("给排水"));
        if (!set)
            set = PipeSet();
        Line(TrackedPipe(set, 100), {{0, 0}, {100, 0}}, APage);
        Line(TrackedPipe(set, 100), {{100, 0}, {100, 100}}, APage);
    }
    std::unique_ptr<TCaComponentStore> FStore;
    QList<TCaComponent*> FPipes;
};

TEST_F(FittingRunTest, ARunMakesTheFittingsOnThePageAndSaysHowManyItMade)
{
    DrawElbow(FPage);
    // The null page is passed over: the message and the counts are those of a run over one page.
    FGen.AutoDispose({FPage, nullptr});
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages.front(), U("计算完毕！本次计算共生成1个弯头，0个大小头，0个三通，0个四通，0个接头，0个卡箍。"));
    ASSERT_EQ(FGen.PipeAccessoryList().size(), 1u) << "the last page's records stay until the next run";
    EXPECT_EQ(FGen.PipeAccessoryList().front()->GetCrossType(), U("弯头"));
    const QList<TCaComponent*> fittings = Fittings();
    ASSERT_EQ(fittings.size(), 1);
    // The name is kind, space, material, space, DN and size. With no material the two spaces meet,
    // so the double space in "弯头  DN100" is part of the key.
    TCaComponentSet* set = Sets()->FindItemByNameAndSpec(U("弯头  DN100"), U("给排水"));
    ASSERT_NE(set, nullptr) << "made from the pattern set and named with the empty material";
    EXPECT_EQ(set->GetCurrentTemplate()->GetParamList()->GetParamExprByCode(U("构件类型")), U("弯头"));
    EXPECT_EQ(set->GetCurrentTemplate()->GetParamList()->GetParamExprByCode(U("构件规格")), U("100"));
    TObjectList shapes(false);
    fittings.front()->GetShapeList(&shapes);
    ASSERT_EQ(shapes.Count(), 1);
    auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes.Items(0));
    EXPECT_EQ(shape->GetPointList()->GetPoint(0)->GetX(), 100);
    // The two pipe lines hold places 0 and 1, so the fitting's shape was added behind them.
    EXPECT_EQ(FPage->GetDigitizerShapeList()->IndexOf(shape), 2);
    EXPECT_TRUE(fittings.front()->GetBluePrintIDPathList().contains(FPage->GetIDPath()));

    QFile history(FGen.DisposeHistoryFileName(FPage));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    // The history holds one ID path per line, the last line ended too. The next run over the page
    // reads it to find what it has to remove.
    EXPECT_EQ(QString::fromUtf8(history.readAll()), fittings.front()->GetIDPath() + QLatin1Char('\n'));
}

TEST_F(FittingRunTest, ASecondRunLeavesOneSetAndOneUndoCoversEveryPageOfTheRun)
{
    TCaBluePrint* second = AddPage(U("二层平面"));
    DrawElbow(FPage);
    DrawElbow(second);
    FGen.AutoDispose({FPage, second});
    EXPECT_EQ(Fittings().size(), 2);
    FGen.AutoDispose({FPage, second});
    const QList<TCaComponent*> fittings = Fittings();
    ASSERT_EQ(fittings.size(), 2) << "the first run's fittings went before the second made its own";
    // Two pipe lines and one fitting. A count of 4 would mean that the first run's shape had
    // stayed on the page.
    EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 3) << "the old fitting took its shape along";
    EXPECT_EQ(Messages.last(), U("计算完毕！本次计算共生成2个弯头，0个大小头，0个三通，0个四通，0个接头，0个卡箍。"));

    TCaUndoCommandList& undo = TCaUndoCommandList::GetInstance();
    // One step per run, not per page: two runs over two pages give 2 steps, not 4.
    ASSERT_EQ(undo.Count(), 2);
    auto* step = dynamic_cast<TCaAddShapeUndoCommand*>(undo.GetCommandByIndex(1));
    ASSERT_NE(step, nullptr);
    // The later run's step is at index 1, and it lists the fittings of both pages in project
    // order.
    EXPECT_EQ(step->GetCompIdPathList(), QStringList({fittings[0]->GetIDPath(), fittings[1]->GetIDPath()}));
    auto* first = dynamic_cast<TCaAddShapeUndoCommand*>(undo.GetCommandByIndex(0));
    ASSERT_EQ(first->GetCompIdPathList().size(), 2);
    // The lookup can come back empty only if the second run's components did not take over the ID
    // paths of the first run's. Otherwise undoing the old step would hit the new fittings.
    for (const QString& path : first->GetCompIdPathList())
        EXPECT_EQ(FPrj->FindItemByIDPath(path), nullptr) << "the first run's fittings are gone; its step finds none";
}

TEST_F(FittingRunTest, PagesOfOneNameKeepTheirOwnFittingsAndSeparatorsStayInTheLibraryFolder)
{
    TCaBluePrint* twin = AddPage(FPage->GetName());
    DrawElbow(FPage);
    DrawElbow(twin);
    // The twins are run one at a time. If the second run took the first page's history for its
    // own, it would remove that page's fitting and leave one instead of two.
    FGen.AutoDispose({FPage});
    FGen.AutoDispose({twin});
    EXPECT_EQ(Fittings().size(), 2) << "the twin page's run left the first page's fitting";

    // Each slash in the page name becomes an underscore while the dots stay, so "../上/层" gives
    // ".._上_层". Left as it is, the name would lead out of the library folder.
    TCaBluePrint* odd = AddPage(U("../上/层"));
    const QString file = FGen.DisposeHistoryFileName(odd);
    EXPECT_EQ(file, FPrj->GetPrjPath() + U("构件库/.._上_层_DisposeHistory"));
}

TEST_F(FittingRunTest, APageWithoutRecordsKeepsItsHistoryAndARecordWithoutOwnerIsReported)
{
    DrawElbow(FPage);
    FGen.AutoDispose({FPage});
    QFile history(FGen.DisposeHistoryFileName(FPage));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    const QByteArray before = history.readAll();
    history.close();
    TCaBluePrint* empty = AddPage(U("空白"));
    FGen.AutoDispose({empty});
    // A run that finds nothing on a page writes no history for it, not even an empty file.
    EXPECT_FALSE(QFile::exists(FGen.DisposeHistoryFileName(empty)));
    // Opened afresh, so that the bytes come from the disk after the other page's run and are read
    // from the start.
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    EXPECT_EQ(history.readAll(), before);

    // The two runs above left their closing messages, and the check below expects the report to be
    // the only one.
    Messages.clear();
    TCaPipeAccessory orphan;
    orphan.SetCrossType(U("弯头"));
    // A record without an owner gives a null set and a message, not an exception, so callers have
    // to check the result.
    EXPECT_EQ(FGen.GetPipeAccessoryGenerator()->GetComponentSet(&orphan, 0), nullptr);
    EXPECT_EQ(Messages, QStringList{U("GetComponentSet检测无法通过：TCaPipeAccessory.OwnerComp=nil")});
}

TEST_F(FittingRunTest, SetsAreFoundByTheirFullNameOrMadeFromThePatternOfTheirKind)
{
    TCaComponent* pipe = TrackedPipe(PipeSet(), 150);
    TCaComponentSet* existing = AddSet(U("正三通  DN100"), U("给排水"), U("管件"), U("三通"), {U("构件材质")});
    TCaPipeAccessory tee;
    tee.SetCrossType(U("正三通"));
    tee.SetStandard(U("100"));
    tee.SetOwnerComp(pipe);
    // The library also has a pattern for 正三通, but a project set with the full name is taken before
    // a new one is made. The double space again stands for the missing material.
    EXPECT_EQ(FGen.GetPipeAccessoryGenerator()->GetComponentSet(&tee, 0), existing);

    TCaPipeAccessory mechanical;
    mechanical.SetCrossType(U("机械三通"));
    mechanical.SetStandard(U("150*65"));
    mechanical.SetMaterial(U("镀锌"));
    mechanical.SetOwnerComp(pipe);
    TCaComponentSet* made = FGen.GetPipeAccessoryGenerator()->GetComponentSet(&mechanical, 0);
    ASSERT_NE(made, nullptr);
    // All three parts of the name are filled here: kind, material, and DN before the size 150*65.
    EXPECT_EQ(made->GetName(), U("机械三通 镀锌 DN150*65"));
    EXPECT_EQ(made->GetCompSpec(), U("给排水"));
    TCaTemplateComponent* temp = made->GetCurrentTemplate();
    EXPECT_EQ(temp->GetParamList()->GetParamExprByCode(U("构件类型")), U("机械三通"));
    EXPECT_EQ(temp->GetParamList()->GetParamExprByCode(U("构件材质")), U("镀锌"));

    TCaComponent* firePipe = TrackedPipe(PipeSet(U("钢管"), U("消防")), 100);
    // Only the owner changes. Its speciality is part of the lookup, so neither the set just made
    // for 给排水 nor the library's patterns, which are all of 给排水, will do, and nothing is made.
    mechanical.SetOwnerComp(firePipe);
    EXPECT_EQ(FGen.GetPipeAccessoryGenerator()->GetComponentSet(&mechanical, 0), nullptr)
        << "no pattern set of the fire speciality";
}

} // namespace

namespace {

TEST(DisposeHistoryFile, IsWrittenReadAndWrittenAgainWithTheSameBytes)
{
    const QStringList paths{QStringLiteral("1\\12\\30"), QStringLiteral("1\\12\\31")};
    const QByteArray bytes = DisposeHistoryBytes(paths);
    EXPECT_EQ(bytes, QByteArray("1\\12\\30\n1\\12\\31\n"));
    EXPECT_EQ(ReadDisposeHistory(bytes), paths);
    // Writing back what was read must give the same bytes, so repeated runs do not alter a history
    // by themselves.
    EXPECT_EQ(DisposeHistoryBytes(ReadDisposeHistory(bytes)), bytes);
    // Blank lines, line ends of other systems and damaged bytes read as what they hold.
    EXPECT_EQ(ReadDisposeHistory(QByteArray("\r\n 7\\8 \r\n\n")), QStringList{QStringLiteral("7\\8")});
    // These bytes are not valid UTF-8, so the original bytes are not expected back. What must hold
    // is that the list, once read, survives being written and read again.
    const QStringList damaged = ReadDisposeHistory(QByteArray("\xff\xfe\n"));
    EXPECT_EQ(ReadDisposeHistory(DisposeHistoryBytes(damaged)), damaged);
}

} // namespace

namespace {

TEST_F(FittingRunTest, AFittingCanTakeThePipesSystemNumberAndItsMaterialNamesTheSet)
{
    TCaComponentSet* set = PipeSet();
    TCaComponent* a = TrackedPipe(set, 100);
    TCaComponent* b = TrackedPipe(set, 100);
    // Both pipes get the same material and system number, so the result does not depend on which
    // of them owns the elbow.
    for (TCaComponent* pipe : {a, b}) {
        // This sets the expression; Calc then works out the result, which is what the test reads
        // back for the name of the set.
        pipe->GetParamList()->SetParamExpr(U("管道材质"), U("镀锌"));
        (void)pipe->Calc();
        pipe->SetLoopIDPath(U("L9"));
    }
    Line(a, {{0, 0}, {100, 0}});
    Line(b, {{100, 0}, {100, 100}});
    const QString material = a->GetParamList()->GetParamResultByCode(U("管道材质"));
    // An empty material would make the lookup below search for a name with a double space and test
    // a different case.
    ASSERT_FALSE(material.isEmpty());
    FGen.SetLoopFromPipe(true);
    FGen.AutoDispose({FPage});
    ASSERT_EQ(Fittings().size(), 1);
    EXPECT_EQ(Fittings().front()->GetLoopIDPath(), U("L9"));
    EXPECT_NE(Sets()->FindItemByNameAndSpec(U("弯头 ") + material + U(" DN100"), U("给排水")), nullptr);

    FGen.SetLoopFromPipe(false);
    // This run removes the fitting of the first, so front() below is the one made with the option
    // off.
    FGen.AutoDispose({FPage});
    ASSERT_EQ(Fittings().size(), 1);
    EXPECT_NE(Fittings().front()->GetLoopIDPath(), U("L9"));
}

} // namespace

namespace {

// A progress window whose cancel link the user takes at the first step.
class TCancellingProgress : public IBusyProgressUi {
public:
    void ShowMsgWithProgress(const QString&, int, int) override { }
    void ShowMsgText(const QString&, int, bool) override { }
    // Counts only the calls that enable the other windows again, so the test can tell that the run
    // released them.
    void HideMsgForm(bool AEnableOthers) override { Hidden += AEnableOthers ? 1 : 0; }
    void ShowBusyProgress(const QString& AText, bool, bool ADisableOthers) override
    {
        Texts << AText;
        // Once set it stays set; a later call that leaves the windows enabled does not hide an
        // earlier one that disabled them.
        Disabled = Disabled || ADisableOthers;
    }
    void StepBusyProgress(const QString&, int) override { }
    void SetBusyProgressMax(int AMaximum) override { Maximum = AMaximum; }
    // The abort leaves as an exception from inside the step call, so the run is broken off in the
    // middle of its work.
    void StepBusyProgressBy(int) override { AbortCurrentOperation(); }
    QStringList Texts;
    bool Disabled = false;
    int Hidden = 0;
    int Maximum = 0;
};

TEST_F(FittingRunTest, AFailedRunStillClosesWithItsMessageAndTheFailureReachesTheCaller)
{
    DrawElbow(FPage);
    TCancellingProgress progress;
    SetBusyProgressUi(&progress);
    // The progress window is registered for the whole process but lives on this stack. The guard
    // is declared after it and so runs before it is destroyed, also when an assertion or exception
    // ends the test early.
    auto restore = qScopeGuard([] { SetBusyProgressUi(nullptr); });
    EXPECT_THROW(FGen.AutoDispose({FPage}), EAbort);
    EXPECT_TRUE(progress.Texts.contains(U("正在计算图纸：一层平面，请稍候...")));
    EXPECT_EQ(progress.Maximum, 3) << "two pipe lines and one";
    EXPECT_TRUE(progress.Disabled);
    EXPECT_GE(progress.Hidden, 1);
    // The closing message comes even though EAbort passes through to the caller. Its counts are
    // all 0, because the run stopped before any fitting was made.
    EXPECT_EQ(Messages, QStringList{U("计算完毕！本次计算共生成0个弯头，0个大小头，0个三通，0个四通，0个接头，0个卡箍。")});
    EXPECT_TRUE(Fittings().isEmpty());
}

} // namespace

namespace {

TEST_F(FittingRunTest, HistoryLinesThatFindNothingOrAnotherPagesComponentAreIgnored)
{
    DrawElbow(FPage);
    const QString file = FGen.DisposeHistoryFileName(FPage);
    // No run has created the library folder yet, and opening a file for writing does not create
    // the folders above it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QFile history(file);
    ASSERT_TRUE(history.open(QIODevice::WriteOnly));
    TCaBluePrint* other = AddPage(U("三层平面"));
    // A real component with a valid ID path, but drawn on the other page. It is tracked so that
    // Fittings() does not count it.
    TCaComponent* elsewhere = TrackedPipe(PipeSet(U("铸铁管")), 50);
    Line(elsewhere, {{0, 0}, {10, 0}}, other);
    // Three lines that must not remove anything: a path that leads to no component, text that is
    // not a path, and a component of another page. Acting on the last one would delete a pipe.
    history.write(DisposeHistoryBytes({U("999\\1"), U("not a path"), elsewhere->GetIDPath()}));
    // Closed before the run, which reads the same file by its name.
    history.close();
    FGen.AutoDispose({FPage});
    EXPECT_EQ(Fittings().size(), 1);
    EXPECT_GE(FPrj->GetCaComponentList()->IndexOf(elsewhere), 0) << "a pipe of another page stays";
}

} // namespace
