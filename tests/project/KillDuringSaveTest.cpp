// A project saved by a child process that is killed (SIGKILL) at moments spread over the whole
// save: every killed folder opens as exactly the project before the save or exactly the one
// after it, and a first save killed early is reported as a missing main file, never as in use.
// CA_KILL_SAVE_COUNT sets the number of kills (20 by default).
#include "DocumentTestSupport.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "Drawing/controller/unCaBookmark.h"
#include "TestChildProcess.h"
#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>

namespace {

// The child prints these two lines to stdout and the parent waits for them. The first says that
// opening or building the project and changing it are done and only the save is left; the second
// says that Save returned 0. The time between them, as the parent sees it, is the length of a
// save.
const QByteArray SavingToken = "CA-KILL-SAVING";
const QByteArray SavedToken = "CA-KILL-SAVED";
constexpr int Pages = 3;
constexpr int ComponentsPerPage = 120;

// The parent test and its child share these static helpers. The parent makes the old project with
// MakeOldProject, and the child opens a copy of it, applies MakeNewProject and saves. The parent
// then judges the folder twice: by StateOf on the opened project and by LiveFiles on the bytes.
class KillDuringSaveTest : public DocumentFolderTest {
protected:
    // The old state: pages with components drawn on them, pipe sizes and a bookmark.
    static void MakeOldProject(TCaProject& APrj)
    {
        // Fill has to leave at least one pipe size and one bookmark, because MakeNewProject
        // changes the first of each without checking the counts.
        Fill(APrj);
        for (int p = 0; p < Pages; ++p) {
            TCaBluePrint* page = AddPage(APrj, QStringLiteral("第%1层").arg(p + 1));
            for (int c = 0; c < ComponentsPerPage; ++c) {
                // The page part of the name counts from 0 here but from 1 in the page's own name:
                // with p = 1 and c = 5, component 管1-5 is drawn on page 第2层.
                TCaComponent* comp = AddComp(APrj, QStringLiteral("管%1-%2").arg(p).arg(c), QStringLiteral("线"));
                Draw(comp, page, TCaShapeLine::StaticClass(), {{double(c), 0}, {double(c), 100}, {double(c) + 50, 100}});
            }
        }
    }
    // The new state, made from the old one without new storage identities, so that its files
    // have the same bytes in every run.
    static void MakeNewProject(TCaProject& APrj)
    {
        // Names are changed relative to what they were, so 第1层 becomes 新第1层 and 管0-0 becomes
        // 管0-0改. Applied twice, this would give a third state equal to neither side, so each child
        // has to start from a fresh copy of the old project.
        APrj.SetName(QStringLiteral("新办公楼"));
        auto* pages = dynamic_cast<TCaBluePrintList*>(APrj.GetBluePrintList());
        for (int p = 0; p < pages->Count(); ++p)
            pages->GetBluePrint(p)->SetName(QStringLiteral("新") + pages->GetBluePrint(p)->GetName());
        TCaComponentList* comps = APrj.GetCaComponentList();
        for (int c = 0; c < comps->Count(); ++c)
            if (auto* comp = dynamic_cast<TCaComponent*>(comps->GetComp(c)))
                comp->SetName(comp->GetName() + QStringLiteral("改"));
        APrj.GetSpecList()->GetSpecItem(0)->SetQuantity(7);
        dynamic_cast<TCaBookmark*>(APrj.GetBookmarkList()->GetItem(0))->Zoom = 3;
        // Zoom is written straight to its field, so the change is flagged by hand.
        APrj.SetDirty(true);
    }
    // What a user sees of the project: names, counts, quantities, pages.
    static QString StateOf(TCaProject& APrj)
    {
        // Parts are added in a fixed order, so two projects compare as plain strings. Coordinates
        // are not in it; the comparison of file bytes covers what this text leaves out.
        QStringList parts{APrj.GetName()};
        auto* pages = dynamic_cast<TCaBluePrintList*>(APrj.GetBluePrintList());
        for (int p = 0; p < pages->Count(); ++p)
            parts << pages->GetBluePrint(p)->GetName()
                  << QString::number(pages->GetBluePrint(p)->GetDigitizerShapeList()->Count());
        TCaComponentList* comps = APrj.GetCaComponentList();
        // The total goes in separately, so an entry that the cast below skips is still counted.
        parts << QString::number(comps->Count());
        for (int c = 0; c < comps->Count(); ++c)
            if (auto* comp = dynamic_cast<TCaComponent*>(comps->GetComp(c)))
                parts << comp->GetName() << QString::number(comp->GetSectionShapeList()->Count());
        for (int i = 0; i < APrj.GetSpecList()->Count(); ++i)
            parts << APrj.GetSpecList()->GetSpecItem(i)->GetName()
                  << QString::number(APrj.GetSpecList()->GetSpecItem(i)->GetQuantity());
        for (int i = 0; i < APrj.GetBookmarkList()->Count(); ++i)
            parts << QString::number(dynamic_cast<TCaBookmark*>(APrj.GetBookmarkList()->GetItem(i))->Zoom);
        return parts.join(QLatin1Char('|'));
    }
    // The project's live files (main file and sub-files) with their bytes; the working time
    // in the main file counts seconds and is left out.
    static std::map<QString, QByteArray> LiveFiles(const QString& AFolder)
    {
        // The whole attribute goes, with its leading space: COSTT="125" and COSTT="126" leave the
        // same text behind.
        static const QRegularExpression costt(QStringLiteral(" COSTT=\"[0-9]*\""));
        std::map<QString, QByteArray> files;
        const QDir root(AFolder);
        QDirIterator it(AFolder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Keys are paths relative to the folder, so maps taken from different folders can be
            // compared directly. Files under other names are passed over and cannot make two maps
            // differ.
            const QString name = root.relativeFilePath(path);
            if (name.endsWith(QStringLiteral(".xml")))
                files[name] = ReadFileBytes(path);
            else if (name == TCaDocument::MainFileName)
                files[name] = QString::fromUtf8(ReadFileBytes(path)).remove(costt).toUtf8();
        }
        return files;
    }
    static void CopyTree(const QString& AFrom, const QString& ATo)
    {
        // QFile::copy does not overwrite, and whatever the last killed save left must not reach
        // the next one.
        QDir(ATo).removeRecursively();
        const QDir root(AFrom);
        // Hidden files are copied too, although LiveFiles does not list them, so the copy starts
        // with everything the source folder holds.
        QDirIterator it(AFrom, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString dest = ATo + QLatin1Char('/') + root.relativeFilePath(path);
            // QFile::copy does not create folders, so the parent has to exist first.
            QDir().mkpath(QFileInfo(dest).absolutePath());
            ASSERT_TRUE(QFile::copy(path, dest)) << dest.toStdString();
        }
    }
    // The child: this test binary running the child test on the folder.
    static void StartChild(testsupport::TChildProcess& AChild, const QString& AFolder, const QString& AMode)
    {
        // The DISABLED_ prefix keeps the child test out of normal runs, and the flag lets it run
        // here. The filter must follow any renaming of the class or test: if it matched nothing,
        // no test would run and the awaited token would never come.
        ASSERT_TRUE(AChild.Start(QCoreApplication::applicationFilePath(),
                                 {QStringLiteral("--gtest_also_run_disabled_tests"),
                                  QStringLiteral("--gtest_filter=KillDuringSaveTest.DISABLED_ChildSaves")},
                                 {{QStringLiteral("CA_KILL_SAVE_FOLDER"), AFolder}, {QStringLiteral("CA_KILL_SAVE_MODE"), AMode}}));
    }
    static int KillCount()
    {
        bool ok = false;
        const int count = qEnvironmentVariableIntValue("CA_KILL_SAVE_COUNT", &ok);
        // Unset, non-numeric, zero and negative values all fall back to 20.
        return ok && count > 0 ? count : 20;
    }
};

// Run only as the child of the tests below.
TEST_F(KillDuringSaveTest, DISABLED_ChildSaves)
{
    const QString folder = qEnvironmentVariable("CA_KILL_SAVE_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "the child of the kill tests";
    TCaDocument doc;
    // Mode "first" builds the project in memory and gives it a path with no earlier save; any
    // other mode opens the project already in the folder.
    if (qEnvironmentVariable("CA_KILL_SAVE_MODE") == QStringLiteral("first")) {
        MakeOldProject(*doc.GetDataObj());
        doc.SetSavePath(folder);
    } else {
        QString message;
        ASSERT_EQ(OpenProjectDocument(doc, folder + QStringLiteral("/") + TCaDocument::MainFileName, QString(), nullptr,
                                      message),
                  orOpened)
            << message.toStdString();
        MakeNewProject(*doc.GetDataObj());
    }
    // Printed only after all preparation, so that the parent's delay counts from the save. The
    // flush is needed because stdout into a pipe is block buffered, and the token would otherwise
    // sit in the child.
    std::fputs(SavingToken.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    ASSERT_EQ(Save(doc), 0);
    std::fputs(SavedToken.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Three folders are used: 旧 holds the old project and is only copied from, 新 receives one complete
// child save, and 杀 is replaced from 旧 before every kill.
TEST_F(KillDuringSaveTest, EveryKilledSaveOpensAsExactlyTheOldOrTheNewProject)
{
    const QString old = FDir.path() + QStringLiteral("/旧");
    QString oldState;
    {
        TCaDocument doc;
        MakeOldProject(*doc.GetDataObj());
        doc.SetSavePath(old);
        ASSERT_EQ(Save(doc), 0);
        // The second save gives the folder a backup set, so the child's save also goes through
        // refreshing it.
        ASSERT_EQ(Save(doc), 0);
        oldState = StateOf(*doc.GetDataObj());
    }
    const std::map<QString, QByteArray> oldFiles = LiveFiles(old);

    // One save that is not killed: the new state, its files and how long a save takes.
    const QString reference = FDir.path() + QStringLiteral("/新");
    CopyTree(old, reference);
    qint64 saveMicros = 0;
    {
        testsupport::TChildProcess child;
        StartChild(child, reference, QStringLiteral("open"));
        ASSERT_TRUE(child.WaitFor(SavingToken, 600000)) << child.Output().constData();
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(child.WaitFor(SavedToken, 600000)) << child.Output().constData();
        saveMicros = timer.nsecsElapsed() / 1000;
        ASSERT_TRUE(child.WaitForFinished(600000));
        ASSERT_TRUE(child.ExitedNormally()) << child.Output().constData();
        ASSERT_EQ(child.ExitCode(), 0) << child.Output().constData();
    }
    QString newState;
    {
        TCaDocument doc;
        QString message;
        ASSERT_EQ(OpenProjectDocument(doc, reference + QStringLiteral("/") + TCaDocument::MainFileName, QString(), nullptr,
                                      message),
                  orOpened);
        newState = StateOf(*doc.GetDataObj());
    }
    // If both states were equal, the loop below would count every result as old and prove nothing.
    ASSERT_NE(newState, oldState);
    const std::map<QString, QByteArray> newFiles = LiveFiles(reference);

    const quint32 seed = QRandomGenerator::global()->generate();
    // The seed appears in any failure message below, so the same series of random fractions can be
    // drawn again; the delays also scale with the measured save time.
    SCOPED_TRACE("seed " + std::to_string(seed));
    QRandomGenerator random(seed);
    const QString work = FDir.path() + QStringLiteral("/杀");
    int olds = 0;
    int news = 0;
    for (int kill = 0, count = KillCount(); kill < count; ++kill) {
        CopyTree(old, work);
        testsupport::TChildProcess child;
        StartChild(child, work, QStringLiteral("open"));
        ASSERT_TRUE(child.WaitFor(SavingToken, 600000)) << child.Output().constData();
        // The delay lies between 0 and 1.1 times the measured save. For a save of 200000 us it
        // goes up to 220000 us, so about one kill in eleven comes later than the measured length,
        // which lets the end of the save be hit too.
        const qint64 delay = qint64(random.bounded(double(saveMicros) * 1.1));
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        child.Kill();
        // The child must be gone before the folder is opened, or it could still be writing.
        ASSERT_TRUE(child.WaitForFinished(60000));

        SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(delay) + " us");
        TCaDocument doc;
        QString message;
        ASSERT_EQ(OpenProjectDocument(doc, work + QStringLiteral("/") + TCaDocument::MainFileName, QString(),
                                      [](const QString&) { return true; }, message),
                  orOpened)
            << message.toStdString();
        EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        const QString state = StateOf(*doc.GetDataObj());
        // Read after the open, so anything the open itself did to the live files is compared as
        // well.
        const std::map<QString, QByteArray> files = LiveFiles(work);
        // State and bytes must agree on the same side: old names with one new file fail, and so
        // does any mixture that matches neither state.
        if (state == oldState) {
            ++olds;
            EXPECT_TRUE(files == oldFiles);
        } else {
            ++news;
            EXPECT_EQ(state, newState);
            EXPECT_TRUE(files == newFiles);
        }
    }
    // The split is printed but not checked, since it depends on timing.
    std::printf("kills: %d opened as the old project, %d as the new one (save %lld us)\n", olds, news,
                static_cast<long long>(saveMicros));
}

TEST_F(KillDuringSaveTest, AKilledFirstSaveOpensOrNamesTheMissingMainFile)
{
    const QString work = FDir.path() + QStringLiteral("/首次");
    QRandomGenerator random(QRandomGenerator::global()->generate());
    qint64 saveMicros = 0;
    // With the default of 20, 20 / 3 is 6, so the minimum of 8 applies: one timed save and seven
    // kills.
    for (int kill = 0, count = std::max(8, KillCount() / 3); kill < count; ++kill) {
        QDir(work).removeRecursively();
        testsupport::TChildProcess child;
        StartChild(child, work, QStringLiteral("first"));
        ASSERT_TRUE(child.WaitFor(SavingToken, 600000)) << child.Output().constData();
        // This has to be the first pass, because the later delays scale with saveMicros, which is
        // 0 until now.
        if (kill == 0) {
            // The first child saves to the end and gives the length of a save.
            QElapsedTimer timer;
            timer.start();
            ASSERT_TRUE(child.WaitFor(SavedToken, 600000)) << child.Output().constData();
            saveMicros = timer.nsecsElapsed() / 1000;
            ASSERT_TRUE(child.WaitForFinished(600000));
            continue;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(qint64(random.bounded(double(saveMicros) * 1.1))));
        child.Kill();
        ASSERT_TRUE(child.WaitForFinished(60000));
        TCaDocument doc;
        QString message;
        const QString main = work + QStringLiteral("/") + TCaDocument::MainFileName;
        // Unlike a save over an existing project, there is no older state to fall back on, so a
        // failed open is allowed here.
        const auto result = OpenProjectDocument(doc, main, QString(), [](const QString&) { return true; }, message);
        EXPECT_NE(result, orInUse) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("已被使用")));
        if (result != orOpened) {
            // The path is converted because the message is expected to show it with the platform's
            // own separators.
            EXPECT_TRUE(message.contains(QDir::toNativeSeparators(main))) << message.toStdString();
        }
    }
}

} // namespace
