// A child process (this test program running the disabled child test) keeps the window's
// project open and saves it in a loop through the save command, each save with a new page
// name. It is killed (SIGKILL) at a random moment of a save; the window then opens the folder
// again: a save that was cut off is offered for recovery and gives exactly the last save that
// completed. CA_KILL_SAVE_COUNT sets the number of kills (6 by default).
#include "ShellTestSupport.h"
#include "ProjectFolderSupport.h"
#include "BusiModel/project/unCaDocument.h"
#include "TestChildProcess.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using shelltest::ShellTest;

constexpr int PageCount = 40;

QString PageName(int ASave) { return QStringLiteral("第%1次保存").arg(ASave); }

class KillDuringProjectSaveTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        SetMessageDlgHook([this](const QString& text, TMsgDlgType type, TMsgDlgButtons) {
            Messages << text;
            return qint32(type == mtConfirmation ? mrYes : mrOk);
        });
    }
    void TearDown() override
    {
        if (Win)
            Win->CloseProjectViews();
        ShellTest::TearDown();
    }
    // A saved project of many pages, the first named after save 0.
    static void MakeProject(const QString& AFolder)
    {
        QStringList names{PageName(0)};
        for (int i = 1; i < PageCount; ++i)
            names << QStringLiteral("楼层%1").arg(i);
        shelltest::SaveProjectWithPages(AFolder, names);
    }
    static int LastNumber(const QByteArray& AOutput, const char* AToken)
    {
        const QRegularExpression re(QString::fromLatin1(AToken) + QStringLiteral(" (\\d+)\n"));
        int last = -1;
        for (auto it = re.globalMatch(QString::fromLatin1(AOutput)); it.hasNext();)
            last = it.next().captured(1).toInt();
        return last;
    }
};

// Run only as the child of the test below.
TEST_F(KillDuringProjectSaveTest, DISABLED_ChildSavesInALoop)
{
    const QString folder = qEnvironmentVariable("CA_KILL_PROJECT_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "the child of the kill test";
    Win->OpenProjectFolder(folder, QStringLiteral("K"), false);
    ASSERT_NE(Win->GetCurProject(), nullptr) << Messages.join(QLatin1Char('|')).toStdString();
    auto* pages = dynamic_cast<TCaBluePrintList*>(Win->GetCurProject()->GetBluePrintList());
    for (int save = 1; save < 100000; ++save) {
        pages->GetBluePrint(0)->SetName(PageName(save));
        Win->GetCurProject()->SetDirty(true);
        std::printf("SAVING %d\n", save);
        std::fflush(stdout);
        ASSERT_EQ(Win->SaveProject(false), 0) << Messages.join(QLatin1Char('|')).toStdString();
        std::printf("SAVED %d\n", save);
        std::fflush(stdout);
    }
}

TEST_F(KillDuringProjectSaveTest, AKilledSaveOpensAsTheLastCompletedSave)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/K/");
    MakeProject(folder);
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("CA_KILL_SAVE_COUNT", &ok);
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE("seed " + std::to_string(seed));
    QRandomGenerator random(seed);
    int recovered = 0;
    for (int kill = 0; kill < (ok && count > 0 ? count : 6); ++kill) {
        testsupport::TChildProcess child;
        ASSERT_TRUE(child.Start(QCoreApplication::applicationFilePath(),
                                {QStringLiteral("--gtest_also_run_disabled_tests"),
                                 QStringLiteral("--gtest_filter=KillDuringProjectSaveTest.DISABLED_ChildSavesInALoop")},
                                {{QStringLiteral("CA_KILL_PROJECT_FOLDER"), folder}}, false));
        // A few saves complete; their length sets the moment of the kill within the next one.
        QElapsedTimer clock;
        qint64 savingAt = 0;
        qint64 saveNanos = 0;
        while (LastNumber(child.Output(), "SAVED") < 2) {
            ASSERT_TRUE(child.ReadMore(600000)) << child.Output().constData();
            if (LastNumber(child.Output(), "SAVING") == 2 && savingAt == 0) {
                clock.start();
                savingAt = 1;
            }
        }
        saveNanos = savingAt ? clock.nsecsElapsed() : 50'000'000;
        const int before = LastNumber(child.Output(), "SAVED");
        while (LastNumber(child.Output(), "SAVING") <= before)
            ASSERT_TRUE(child.ReadMore(600000)) << child.Output().constData();
        std::this_thread::sleep_for(std::chrono::nanoseconds(qint64(random.bounded(double(saveNanos) * 1.1))));
        child.Kill();
        ASSERT_TRUE(child.WaitForFinished(60000));
        const QByteArray output = child.Output();
        const int completed = LastNumber(output, "SAVED");
        const int started = LastNumber(output, "SAVING");
        SCOPED_TRACE("kill " + std::to_string(kill) + ": saved " + std::to_string(completed) + ", saving "
                     + std::to_string(started));

        QFile status(folder + QStringLiteral("TmpData/PrjStatus.mf"));
        const QByteArray statusText = status.open(QIODevice::ReadOnly) ? status.readAll().trimmed() : QByteArray("-");
        Messages.clear();
        Win->OpenProjectFolder(folder, QStringLiteral("K"), false);
        ASSERT_NE(Win->GetCurProject(), nullptr) << Messages.join(QLatin1Char('|')).toStdString();
        const QString first = dynamic_cast<TCaBluePrintList*>(Win->GetCurProject()->GetBluePrintList())->GetBluePrint(0)->GetName();
        EXPECT_EQ(dynamic_cast<TCaBluePrintList*>(Win->GetCurProject()->GetBluePrintList())->Count(), PageCount);
        if (Messages.contains(RecoverQuestion)) {
            // The cut-off save is undone: the one before it, whole.
            ++recovered;
            EXPECT_EQ(statusText, QByteArray("2"));
            EXPECT_EQ(first, PageName(completed));
        } else if (statusText == "2") {
            // Cut off before the copies of the save before were whole: no live file was replaced yet.
            EXPECT_EQ(first, PageName(completed));
        } else {
            // Killed between saves, or after the last one was complete but before it said so.
            EXPECT_TRUE(first == PageName(completed) || (started > completed && first == PageName(started)))
                << first.toStdString();
        }
        Win->CloseProjectViews();
    }
    std::printf("kills: %d offered recovery\n", recovered);
}

} // namespace
