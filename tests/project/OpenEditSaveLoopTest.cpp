// A project of twenty pages, with loops, summaries and bill items, opened, edited, redrawn and
// saved round after round, in this process and in fresh ones: the threaded reading of the pages
// and the component list, the threaded save, the backup refresh and the redraw in bands each
// round. Every open must give the project as the round before saved it. Built with the
// sanitizers, a race or a use after free on that path fails here.
//
// CA_LOOP_COMPONENTS (300 by default), CA_LOOP_ROUNDS (3) and CA_LOOP_PROCESSES (2) set the
// size and the rounds; scripts/open-edit-save-loop.sh runs the long form.
#include "DocumentTestSupport.h"
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/project/unCaProjectSave.h"
#include "BusiModel/quantities/unCaCompQtyStat.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/systems/unCaLoop.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "TestChildProcess.h"
#include <QCoreApplication>
#include <cstdio>

namespace {

constexpr int kPages = 20;
constexpr int kLoops = 40;
constexpr int kBills = 12;
const QByteArray RoundToken = "CA-LOOP-ROUND-DONE";

int EnvCount(const char* AName, int ADefault)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(AName, &ok);
    return ok && value > 0 ? value : ADefault;
}

class OpenEditSaveLoopTest : public DocumentFolderTest {
protected:
    static void SetUpTestSuite()
    {
        DocumentFolderTest::SetUpTestSuite();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterSystemsClasses();
        RegisterBillsClasses();
        RegisterQuantitiesClasses();
    }
    void SetUp() override
    {
        DocumentFolderTest::SetUp();
        // Small projects take the threaded paths too.
        FPieces = SetComponentListPiecesFrom(0);
        FPages = SetBluePrintPagesInParallelFrom(0);
        SetComponentsPerSaveRun(40);
    }
    void TearDown() override
    {
        SetComponentListPiecesFrom(FPieces);
        SetBluePrintPagesInParallelFrom(FPages);
        SetComponentsPerSaveRun(500);
        DocumentFolderTest::TearDown();
    }

    // Runs of three to ten points with a device at each end, each component a member of a loop
    // and filed into a summary whose line feeds a bill item, spread over the pages.
    static void Build(TCaProject& APrj, int ACount)
    {
        APrj.SetName(QStringLiteral("综合楼"));
        const QString spec = QStringLiteral("电气");
        APrj.GetCompBusiType()->AddCompSpec(spec);
        APrj.SetCurPrjSepc(spec);
        auto* loops = dynamic_cast<TCaLoopList*>(APrj.GetLoopList(spec));
        ASSERT_NE(loops, nullptr);
        for (int l = 0; l < kLoops; ++l)
            ASSERT_GE(loops->AddLoop(QStringLiteral("N%1").arg(l + 1)), 0);
        std::vector<TCaListing*> bills;
        for (int b = 0; b < kBills; ++b) {
            auto bill = std::make_unique<TCaListing>();
            bill->SetCode(QStringLiteral("030411001%1").arg(b + 1, 3, 10, QLatin1Char('0')));
            bill->SetName(QStringLiteral("配管"));
            bill->SetUnits(QStringLiteral("m"));
            bills.push_back(bill.get());
            (void)APrj.GetCaQDDEItemList()->AddListing(bill.release());
        }
        std::vector<TCaBluePrint*> pages;
        for (int p = 0; p < kPages; ++p)
            pages.push_back(AddPage(APrj, QStringLiteral("%1层平面图").arg(p + 1)));
        TCaComponentSet* sets[] = {AddSet(APrj, QStringLiteral("JDG20"), QStringLiteral("线")),
                                   AddSet(APrj, QStringLiteral("SC25"), QStringLiteral("线")),
                                   AddSet(APrj, QStringLiteral("跨越管"), QStringLiteral("线"), true)};
        TCaComponentSet* lamps = AddSet(APrj, QStringLiteral("吸顶灯"), QStringLiteral("点"));
        TCaCompSummaryList* summaries = APrj.GetCompSummaryListObj();
        for (int i = 0; i < ACount; ++i) {
            TCaComponent* comp = Place(APrj, sets[i % 3]);
            ASSERT_NE(comp, nullptr);
            TCaBluePrint* page = pages[size_t(i % kPages)];
            const float x = float((i / kPages) % 40) * 120.0f, y = float((i / kPages) / 40) * 90.0f;
            auto* run = static_cast<TCaDigitizerShape*>(page->NewDigitizerShape(TCaShapeLine::StaticClass()));
            const int points = 3 + i % 8;
            for (int p = 0; p < points; ++p)
                run->GetPointList()->AddPoint(x + 100.0 * p / (points - 1), y + (p % 2) * 30.0, nullptr);
            Link(comp, run);
            Draw(comp, page, TCaShapePoint::StaticClass(), {{x, y}});
            Draw(comp, page, TCaShapePoint::StaticClass(), {{x + 100.0f, y + float((points - 1) % 2) * 30.0f}});
            if (i % 5 == 0)
                Draw(Place(APrj, lamps), page, TCaShapePoint::StaticClass(), {{x + 50.0f, y + 45.0f}});
            TCaLoop* loop = loops->GetLoop(i % kLoops);
            loop->AddComp(comp);
            comp->SetLoopIDPath(loop->GetIDPath());
            summaries->UpdateData(comp, true);
        }
        for (int s = 0; s < summaries->Count(); ++s)
            if (TCaCompQtyStat* line = summaries->GetSummary(s)->GetCompQtyStatList()->CreateNewCompQtyStatByListing(
                    bills[size_t(s % kBills)]))
                line->AssignSumCode(QStringLiteral("工程量"));
    }
    static void Link(TCaComponent* AComp, TCaDigitizerShape* AShape)
    {
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(AComp->GetSectionShapeList());
        TCaSectionShape* raw = section.get();
        ASSERT_GE(AComp->GetSectionShapeList()->IOwningList::Add(std::move(section)), 0);
        raw->SetRelation(AShape);
    }

    // What one round changes, as a user's edits do: names, parameters, a moved point, a new
    // component drawn, one deleted.
    static void Edit(TCaProject& APrj, int ARound)
    {
        TCaComponentList* comps = APrj.GetCaComponentList();
        auto* pages = dynamic_cast<TCaBluePrintList*>(APrj.GetBluePrintList());
        const int count = comps->Count();
        for (int c = ARound % 7; c < count; c += 7)
            if (auto* comp = dynamic_cast<TCaComponent*>(comps->GetComp(c))) {
                comp->SetName(QStringLiteral("管%1-%2").arg(ARound).arg(c));
                comp->GetParamList()->SetParamExpr(QStringLiteral("说明"), QStringLiteral("第%1轮").arg(ARound));
            }
        for (int p = 0; p < pages->Count(); ++p) {
            TCaDigitizerShapeList* shapes = pages->GetBluePrint(p)->GetDigitizerShapeList();
            for (int s = ARound % 5; s < shapes->Count(); s += 11)
                if (auto* shape = dynamic_cast<TCaBaseShape*>(shapes->GetItem(s)); shape && shape->GetPointList()->Count() > 0)
                    shape->GetPointList()->MovePoint(0, 1.0 + ARound, 0.5);
        }
        TCaBluePrint* page = pages->GetBluePrint(ARound % pages->Count());
        auto* sets = dynamic_cast<TCaComponentSetList*>(APrj.GetComponentSetList());
        TCaComponent* added = Place(APrj, dynamic_cast<TCaComponentSet*>(sets->GetItem(ARound % 3)));
        ASSERT_NE(added, nullptr);
        added->SetName(QStringLiteral("新管%1").arg(ARound));
        Draw(added, page, TCaShapeLine::StaticClass(), {{-200.0f - ARound, 10}, {-100.0f, 10}, {-100.0f, 80}});
        APrj.GetCompSummaryListObj()->UpdateData(added, true);
        comps->Delete((ARound * 37) % (comps->Count() - 1));
        APrj.SetDirty(true);
    }

    // Every page redrawn in bands, the lazy look-ups of shapes and templates filled there.
    static void Redraw(TCaProject& APrj)
    {
        auto* pages = dynamic_cast<TCaBluePrintList*>(APrj.GetBluePrintList());
        for (int p = 0; p < pages->Count(); ++p) {
            TBitmap32 buffer(640, 480);
            buffer.Clear(0xFFFFFFFF);
            pages->GetBluePrint(p)->DrawToBuffer(TRect{0, 0, 640, 480}, buffer, 0, 0, 0, 0, 0.2, 1, 1, false);
        }
    }

    // What a user sees of the project: pages and their shapes, components with their sections,
    // loops, summaries.
    static QString StateOf(TCaProject& APrj)
    {
        QStringList parts{APrj.GetName()};
        auto* pages = dynamic_cast<TCaBluePrintList*>(APrj.GetBluePrintList());
        for (int p = 0; p < pages->Count(); ++p) {
            TCaDigitizerShapeList* shapes = pages->GetBluePrint(p)->GetDigitizerShapeList();
            double sum = 0;
            for (int s = 0; s < shapes->Count(); ++s)
                if (auto* shape = dynamic_cast<TCaBaseShape*>(shapes->GetItem(s)))
                    for (int k = 0; k < shape->GetPointList()->Count(); ++k)
                        sum += shape->GetPointList()->GetPoint(k)->GetX();
            parts << pages->GetBluePrint(p)->GetName() << QString::number(shapes->Count()) << QString::number(sum, 'f', 3);
        }
        TCaComponentList* comps = APrj.GetCaComponentList();
        parts << QString::number(comps->Count());
        for (int c = 0; c < comps->Count(); ++c)
            if (auto* comp = dynamic_cast<TCaComponent*>(comps->GetComp(c)))
                parts << comp->GetName() << QString::number(comp->GetSectionShapeList()->Count()) << comp->GetLoopIDPath();
        parts << QString::number(APrj.GetCompSummaryListObj()->Count());
        return parts.join(QLatin1Char('|'));
    }

    // One round on the saved project of the folder: its state after the round's save, and the
    // state it was opened in. The save refreshes the backup set of the save before.
    void Round(const QString& AFolder, int ARound, QString& AOpened, QString& ASaved)
    {
        TCaDocument doc;
        QString message;
        ASSERT_EQ(OpenProjectDocument(doc, AFolder + QStringLiteral("/") + TCaDocument::MainFileName, QString(), nullptr,
                                      message),
                  orOpened)
            << message.toStdString();
        ASSERT_TRUE(message.isEmpty()) << message.toStdString();
        TCaProject& prj = *doc.GetDataObj();
        AOpened = StateOf(prj);
        Redraw(prj);
        Edit(prj, ARound);
        ASSERT_EQ(Save(doc), 0);
        ASaved = StateOf(prj);
        doc.GetDataObjFileLocker()->UnLockFile();
        std::printf("round %d clean\n", ARound);
        std::fflush(stdout);
    }

    // The first project, saved twice so that the rounds refresh a backup set.
    QString SaveFirst()
    {
        TCaDocument doc;
        Build(*doc.GetDataObj(), EnvCount("CA_LOOP_COMPONENTS", 300));
        doc.SetSavePath(FFolder);
        EXPECT_EQ(Save(doc), 0);
        EXPECT_EQ(Save(doc), 0);
        doc.GetDataObjFileLocker()->UnLockFile();
        return StateOf(*doc.GetDataObj());
    }

    qsizetype FPieces = 0, FPages = 0;
};

TEST_F(OpenEditSaveLoopTest, EveryRoundInOneProcessOpensAsTheRoundBeforeSavedIt)
{
    QString saved = SaveFirst();
    ASSERT_FALSE(HasFailure());
    for (int round = 1, rounds = EnvCount("CA_LOOP_ROUNDS", 3); round <= rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QString opened;
        QString next;
        Round(FFolder, round, opened, next);
        ASSERT_FALSE(HasFailure());
        ASSERT_EQ(opened, saved);
        ASSERT_NE(next, saved);
        saved = next;
    }
}

// Run only as the child of the test below: one round on the folder, its states written out.
TEST_F(OpenEditSaveLoopTest, DISABLED_ChildRound)
{
    const QString folder = qEnvironmentVariable("CA_LOOP_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "the child of the loop test";
    QString opened;
    QString saved;
    Round(folder, qEnvironmentVariableIntValue("CA_LOOP_ROUND"), opened, saved);
    ASSERT_FALSE(HasFailure());
    QFile out(qEnvironmentVariable("CA_LOOP_STATES"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(opened.toUtf8() + '\n' + saved.toUtf8());
    std::fputs(RoundToken.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

TEST_F(OpenEditSaveLoopTest, EveryRoundInAFreshProcessOpensAsTheRoundBeforeSavedIt)
{
    QString saved = SaveFirst();
    ASSERT_FALSE(HasFailure());
    const QString states = FDir.path() + QStringLiteral("/states.txt");
    for (int round = 1, rounds = EnvCount("CA_LOOP_PROCESSES", 2); round <= rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QFile::remove(states);
        testsupport::TChildProcess child;
        ASSERT_TRUE(child.Start(QCoreApplication::applicationFilePath(),
                                {QStringLiteral("--gtest_also_run_disabled_tests"),
                                 QStringLiteral("--gtest_filter=OpenEditSaveLoopTest.DISABLED_ChildRound")},
                                {{QStringLiteral("CA_LOOP_FOLDER"), FFolder},
                                 {QStringLiteral("CA_LOOP_ROUND"), QString::number(round)},
                                 {QStringLiteral("CA_LOOP_STATES"), states}}));
        ASSERT_TRUE(child.WaitForFinished(600000));
        ASSERT_TRUE(child.ExitedNormally()) << child.Output().constData();
        ASSERT_EQ(child.ExitCode(), 0) << child.Output().constData();
        ASSERT_TRUE(child.Output().contains(RoundToken)) << child.Output().constData();
        const QList<QByteArray> lines = ReadFileBytes(states).split('\n');
        ASSERT_EQ(lines.size(), 2);
        ASSERT_EQ(QString::fromUtf8(lines[0]), saved);
        ASSERT_NE(QString::fromUtf8(lines[1]), saved);
        saved = QString::fromUtf8(lines[1]);
        std::printf("fresh process %d clean\n", round);
        std::fflush(stdout);
    }
}

} // namespace
