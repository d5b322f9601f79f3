// DWG drawings opened through the converter process: the fixtures against their DXF
// counterparts, and every way a conversion can fail, each leaving no folder and no process.
#include "DxfTestSupport.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "Drawing/cad/kit/unsgDWGImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <optional>

namespace {

QString DwgFixture(const QString& AName) { return testsupport::FixtureDir() + QStringLiteral("/cad/dwg/") + AName; }

// The environment variable wins over the folder beside the fixtures. Neither has to exist, so the
// tests look for the files they need before using them.
QString SharedCad()
{
    const QByteArray env = qgetenv("CA_SHARED_FIXTURES");
    return env.isEmpty() ? testsupport::FixtureDir() + QStringLiteral("/../../../shared/fixtures/cad")
                         : QString::fromLocal8Bit(env);
}

// The processes this test program started and has not reaped.
QSet<QString> ChildProcesses()
{
    QSet<QString> pids;
    // Linux lists children per thread, under the thread that started them, so all of this
    // process's threads are walked. A child that has ended but was not waited for is still listed.
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(QStringLiteral("/proc/self/task/%1/children").arg(task));
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& pid : f.readAll().split(' '))
                if (!pid.trimmed().isEmpty())
                    pids.insert(QString::fromLatin1(pid.trimmed()));
    }
    return pids;
}

// Signal 0 sends nothing and only asks whether the process is there. The check for a positive
// number comes first because kill takes 0 and negative numbers as process groups. An ended child
// still counts until it is reaped.
bool ProcessExists(qint64 APid) { return APid > 0 && ::kill(pid_t(APid), 0) == 0; }

// What the comparison of a DWG with its DXF counterpart looks at.
struct TDrawingCounts {
    QStringList Layers;
    QStringList Hidden;
    // Kinds of model space from the fixed list in CountsOf; a kind with no entities has no entry.
    QMap<QString, int> Kinds;
};

TDrawingCounts CountsOf(const TsgCADImage& AImage)
{
    static const QStringList kinds = {QStringLiteral("LINE"), QStringLiteral("ARC"), QStringLiteral("CIRCLE"),
                                      QStringLiteral("LWPOLYLINE"), QStringLiteral("POLYLINE"), QStringLiteral("TEXT"),
                                      QStringLiteral("MTEXT"), QStringLiteral("INSERT")};
    TDrawingCounts c;
    for (int i = 0; i < AImage.LayerCount(); ++i) {
        // Names are put in capitals and sorted, because layer names do not depend on case and the
        // two files may list them in a different order.
        c.Layers << AImage.Layer(i).Name.toUpper();
        if (!AImage.Layer(i).Visible)
            c.Hidden << AImage.Layer(i).Name.toUpper();
    }
    c.Layers.sort();
    c.Hidden.sort();
    for (const dxftest::TLayoutSummary& layout : dxftest::LayoutsOf(AImage))
        if (layout.Model)
            for (const QString& k : kinds)
                if (layout.Kinds.value(k))
                    c.Kinds[k] = layout.Kinds.value(k);
    return c;
}

// Entities by kind of model space and (unless told not to) of the blocks, as the program read them.
QMap<QString, int> KindsOf(const TsgCADImage& AImage, bool AWithBlocks = true)
{
    QMap<QString, int> kinds;
    // Entities are counted under their own names without a fixed list, so a kind nobody expected
    // shows up in the comparison too.
    const auto count = [&](TsgDXFGroup* AGroup) {
        for (int k = 0; k < AGroup->Count(); ++k)
            ++kinds[AGroup->Entities(k)->EntName()];
    };
    for (int i = 0; i < AImage.LayoutsCount(); ++i)
        if (AImage.GetLayout(i)->IsModel())
            count(AImage.GetLayout(i));
    if (!AWithBlocks)
        return kinds;
    TsgDXFGroup* blocks = AImage.Converter()->GetSection(csBlocks);
    for (int i = 0; i < blocks->Count(); ++i)
        if (auto* block = dynamic_cast<TsgDXFGroup*>(blocks->Entities(i)))
            count(block);
    return kinds;
}

// Gives each test a temporary folder and puts the converter settings, which are shared by the
// whole program, back afterwards. Tests point the settings at the real converter or at a script
// from StandIn, load through LoadFailure when they expect an error, and finish with
// ExpectNothingLeft.
class DwgImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FTemp.isValid());
        // Saved before the first change, since DWGConverterSettings gives the live settings and
        // not a copy. TearDown writes this back even after a failed assertion.
        FSaved = DWGConverterSettings();
        // A folder apart from the scripts, pid files and cut drawings the tests write beside it,
        // so whatever is found in it came from a load.
        FConvFolder = FTemp.filePath(QStringLiteral("conv"));
        ASSERT_TRUE(QDir().mkpath(FConvFolder));
        DWGConverterSettings().TempFolder = FConvFolder;
        // Taken before the test loads anything: children that were already there are subtracted
        // later and are not blamed on the load.
        FChildrenBefore = ChildProcesses();
    }
    void TearDown() override
    {
        DWGConverterSettings() = FSaved;
        qunsetenv("CA_TEST_PIDFILE");
    }

    bool HaveConverter() const
    {
        return !TsgDWGImage::ResolveNodePath().isEmpty() && !TsgDWGImage::ResolveConverterPath().isEmpty();
    }
    // Nothing of a load remains: no temporary folder, no process.
    void ExpectNothingLeft()
    {
        EXPECT_TRUE(QDir(FConvFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
            << QDir(FConvFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u',').toStdString();
        EXPECT_EQ(ChildProcesses() - FChildrenBefore, QSet<QString>());
    }
    // A stand-in converter: a node script of the given body.
    QString StandIn(const QString& AName, const QByteArray& ABody)
    {
        // The same name is written over, so a test can change the converter's behaviour between
        // loads. The names end in .mjs because node accepts the import line only in a module.
        const QString path = FTemp.filePath(AName);
        // The pid is written before the body runs, so it is known even for a body that hangs or
        // kills itself. The body can use fs, input and output.
        testsupport::WriteFileBytes(path, "import fs from 'node:fs';\n"
                                          "if (process.env.CA_TEST_PIDFILE) fs.writeFileSync(process.env.CA_TEST_PIDFILE, String(process.pid));\n"
                                          "const [input, output] = process.argv.slice(2);\n" + ABody);
        return path;
    }
    // Loads through the stand-in; the failure raised, none when the load succeeded.
    std::optional<EDWGConvertError> LoadFailure(TsgDWGImage& AImage, const QString& AFile)
    {
        // Only the conversion's own error is turned into a result; an exception of another type
        // goes on and fails the test.
        try {
            AImage.LoadFromFile(AFile);
        } catch (const EDWGConvertError& e) {
            return e;
        }
        return std::nullopt;
    }

    QTemporaryDir FTemp;
    QString FConvFolder;
    TsgDWGConverterSettings FSaved;
    QSet<QString> FChildrenBefore;
};

TEST_F(DwgImageTest, FixturesOpenWithTheLayersAndCountsOfTheirDxfCounterparts)
{
    if (!HaveConverter())
        GTEST_SKIP() << "node or the DWG converter is not installed (scripts/install-deps.sh)";
    struct TCase {
        QString Dwg;
        QString Dxf;   // empty: no counterpart
        bool Warned = false;   // the converter reports objects it could not read
        // Off for the shared samples, where nothing is claimed about warnings.
        bool CheckWarning = true;
    };
    const QString shared = SharedCad();
    std::vector<TCase> cases = {
        {DwgFixture(QStringLiteral("entities-2d_2000.dwg")), testsupport::FixtureDir() + QStringLiteral("/cad/entities-2d.dxf")},
        {DwgFixture(QStringLiteral("entities-3d_2000.dwg")), DwgFixture(QStringLiteral("entities-3d_2000.dxf"))},
        {DwgFixture(QStringLiteral("v_r14.dwg")), QString()},
        {DwgFixture(QStringLiteral("Arc_2004.dwg")), QString(), true},
    };
    // The larger shared samples when they are there. (example_r14.dwg has entities the
    // converter cannot bring over: EveryDwgWithADxfTwinConvertsItsKindsOrReportsTheShortfall.)
    for (const char* pair : {"dwg/sample_2000.dwg|dxf/sample_2000.dxf", "dwg/2004/Leader.dwg|dwg/2004/Leader.dxf",
                             "dwg/2000/Leader.dwg|dwg/2000/Leader.dxf", "dwg/2000/TS1.dwg|dwg/2000/TS1.dxf"}) {
        // Each entry holds the DWG and the DXF path, split at the bar. A pair joins the cases only
        // when both files exist, so the test also runs without the shared folder.
        const QStringList p = QString::fromLatin1(pair).split(u'|');
        if (QFileInfo::exists(shared + u'/' + p[0]) && QFileInfo::exists(shared + u'/' + p[1]))
            cases.push_back({shared + u'/' + p[0], shared + u'/' + p[1], false, false});
    }
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Dwg.toStdString());
        TsgDWGImage dwg;
        ASSERT_NO_THROW(dwg.LoadFromFile(c.Dwg));
        EXPECT_GT(dwg.EntityCount(), 0);
        if (c.CheckWarning) {
            // Checked both ways: a warning must be there when expected and absent when not.
            EXPECT_EQ(dwg.LoadWarning().isEmpty(), !c.Warned) << dwg.LoadWarning().toStdString();
        }
        // An empty box would have its left edge beyond its right, so this also shows that the
        // drawing has a real extent.
        const TFRect box = dwg.GetExtents();
        EXPECT_LT(box.Left, box.Right);
        if (c.Dxf.isEmpty())
            continue;
        TsgCADdxfImage dxf;
        dxf.LoadFromFile(c.Dxf);
        const TDrawingCounts a = CountsOf(dwg);
        const TDrawingCounts b = CountsOf(dxf);
        EXPECT_EQ(a.Layers, b.Layers);
        EXPECT_EQ(a.Hidden, b.Hidden) << "layers shown and hidden as in the DXF";
        EXPECT_EQ(a.Kinds, b.Kinds);
    }
    ExpectNothingLeft();
}

// Every DWG with a DXF twin: the program has as many entities of each kind as from the twin,
// or the kinds it has fewer of are in the shortfall the converter reports (the twins were
// written by a CAD program, which puts kinds an old version lacks as proxies or inserts, with
// their pictures in blocks: where there is a shortfall, model space is compared).
TEST_F(DwgImageTest, EveryDwgWithADxfTwinConvertsItsKindsOrReportsTheShortfall)
{
    const QString shared = SharedCad();
    // One file stands for the whole shared set; without it the test is skipped rather than failed.
    if (!HaveConverter() || !QFileInfo::exists(shared + QStringLiteral("/dwg/example_r14.dwg")))
        GTEST_SKIP() << "needs the converter and the shared sample drawings";
    struct TCase {
        QString Dwg;
        QString Dxf;
        QMap<QString, int> Shortfall;
    };
    std::vector<TCase> cases = {
        {QStringLiteral("dwg/example_r14.dwg"), QStringLiteral("dxf/example_r14.dxf"),
         {{QStringLiteral("LIGHT"), 1}, {QStringLiteral("MULTILEADER"), 1}, {QStringLiteral("WIPEOUT"), 2}}},
        {QStringLiteral("dwg/example_2000.dwg"), QStringLiteral("dxf/example_2000.dxf"), {}},
        {QStringLiteral("dwg/sample_2000.dwg"), QStringLiteral("dxf/sample_2000.dxf"), {}},
    };
    // The twins beside their drawings.
    for (const QString& version : {QStringLiteral("2000"), QStringLiteral("2004"), QStringLiteral("r14")})
        for (const QFileInfo& dxf : QDir(shared + QStringLiteral("/dwg/") + version).entryInfoList({QStringLiteral("*.dxf")}))
            if (QFileInfo::exists(dxf.path() + u'/' + dxf.completeBaseName() + QStringLiteral(".dwg")))
                cases.push_back({QStringLiteral("dwg/%1/%2.dwg").arg(version, dxf.completeBaseName()),
                                 QStringLiteral("dwg/%1/%2").arg(version, dxf.fileName()), {}});
    // Three cases are fixed, so at least 7 twins must have been found in the folders. Without this
    // a wrong path would let the test pass on almost nothing.
    ASSERT_GE(cases.size(), 10u);
    // Kinds the CAD program wrote for entities of a kind an old version lacks.
    const QSet<QString> standIns = {QStringLiteral("ACAD_PROXY_ENTITY")};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Dwg.toStdString());
        TsgDWGImage dwg;
        try {
            dwg.LoadFromFile(shared + u'/' + c.Dwg);
        } catch (const EDWGConvertError& e) {
            // The converter cannot read the drawing at all: said so, nothing half opened.
            EXPECT_EQ(e.Failure, dfConverterCrash) << e.Message().toStdString();
            continue;
        }
        EXPECT_EQ(dwg.Shortfall(), c.Shortfall);
        TsgCADdxfImage twin;
        twin.LoadFromFile(shared + u'/' + c.Dxf);
        // Blocks are counted only when nothing is missing. With a shortfall the twin may hold a
        // picture of the lost entity in a block, which would upset the counts.
        const QMap<QString, int> got = KindsOf(dwg, c.Shortfall.isEmpty());
        const QMap<QString, int> want = KindsOf(twin, c.Shortfall.isEmpty());
        // Walks the kinds of the twin, so a kind that only the converted drawing has is not looked
        // at here.
        for (auto it = want.begin(); it != want.end(); ++it) {
            const int have = got.value(it.key());
            // Fewer proxies than in the twin are accepted, but only when the converter reported a
            // shortfall; more of them are not.
            if (have == it.value() || (have < it.value() && standIns.contains(it.key()) && !dwg.Shortfall().isEmpty()))
                continue;
            // What arrived and what was reported missing must add up to the twin's count: for the
            // 2 WIPEOUT in the shortfall of example_r14, that many fewer have arrived.
            EXPECT_EQ(have + dwg.Shortfall().value(it.key()), it.value()) << it.key().toStdString();
        }
    }
    ExpectNothingLeft();
}

// Drawings without a twin: what the converter reports it read is what the program has, but
// for the kinds it says it could not bring over; a drawing whose 2D polylines all lie in blocks
// keeps them there.
TEST_F(DwgImageTest, TheReportedCountsAreWhatTheConverterRead)
{
    if (!HaveConverter())
        GTEST_SKIP() << "node or the DWG converter is not installed (scripts/install-deps.sh)";
    struct TCase {
        const char* Dwg;
        QMap<QString, int> Shortfall;
    };
    const TCase cases[] = {
        {"v_r14.dwg", {}},
        {"Arc_2004.dwg", {}},
        {"Leader_r14.dwg", {{QStringLiteral("MULTILEADER"), 1}}},
        {"PolyLine2D_2000.dwg", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Dwg);
        TsgDWGImage dwg;
        ASSERT_NO_THROW(dwg.LoadFromFile(DwgFixture(QString::fromLatin1(c.Dwg))));
        EXPECT_EQ(dwg.Shortfall(), c.Shortfall);
        // Two empty maps would be equal, so the comparison needs counts to have been reported at
        // all.
        ASSERT_FALSE(dwg.ReadCounts().isEmpty());
        QMap<QString, int> arrived = KindsOf(dwg);
        arrived.remove(QStringLiteral("VIEWPORT"));   // the writer adds those of the layouts
        QMap<QString, int> read = dwg.ReadCounts();
        read.remove(QStringLiteral("VIEWPORT"));
        read.remove(QStringLiteral("VERTEX"));        // the program keeps them with their polylines
        read.remove(QStringLiteral("ATTRIB"));        // and these with their inserts
        // What the converter said it lost is taken off what it read: 1 MULTILEADER read and 1 lost
        // leaves 0.
        for (auto it = c.Shortfall.begin(); it != c.Shortfall.end(); ++it)
            read[it.key()] -= it.value();
        // An entry of 0 is not the same as no entry when maps are compared, and KindsOf never
        // makes one, so these go.
        read.removeIf([](const auto& AItem) { return AItem.value() == 0; });
        EXPECT_EQ(arrived, read);
    }
    TsgDWGImage polylines;
    polylines.LoadFromFile(DwgFixture(QStringLiteral("PolyLine2D_2000.dwg")));
    // Found because KindsOf also goes through the blocks; model space alone would give none here.
    EXPECT_EQ(KindsOf(polylines).value(QStringLiteral("POLYLINE")), 2);
    ExpectNothingLeft();
}

TEST_F(DwgImageTest, AShortfallIsToldByKindAndKeptAsText)
{
    const QMap<QString, int> shortfall = {{QStringLiteral("MULTILEADER"), 1}, {QStringLiteral("WIPEOUT"), 2},
                                          {QStringLiteral("LIGHT"), 1}};
    const QString text = TsgDWGImage::ShortfallText(shortfall);
    // The pieces come in the order of the map's keys, not in the order written above, so equal
    // shortfalls give equal text.
    EXPECT_EQ(text, QStringLiteral("LIGHT:1;MULTILEADER:1;WIPEOUT:2"));
    EXPECT_EQ(TsgDWGImage::ShortfallFromText(text), shortfall);
    EXPECT_TRUE(TsgDWGImage::ShortfallText({}).isEmpty());
    // Damaged text gives what can be read.
    EXPECT_EQ(TsgDWGImage::ShortfallFromText(QStringLiteral("LIGHT:x;:3;WIPEOUT:2;HATCH:-1;;")),
              (QMap<QString, int>{{QStringLiteral("WIPEOUT"), 2}}));
    const QString message = TsgDWGImage::ShortfallMessage(QStringLiteral("/a/b/平面.dwg"), shortfall);
    // The total is the sum over the kinds, 1 + 2 + 1 = 4, and the drawing is named without its
    // folder.
    EXPECT_TRUE(message.contains(QStringLiteral("“平面.dwg”中有 4 个图元未能转换"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("多重引线（MULTILEADER） 1 个"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("区域覆盖（WIPEOUT） 2 个"))) << message.toStdString();
    // A kind without a Chinese name is shown under its own.
    EXPECT_TRUE(TsgDWGImage::ShortfallMessage(QStringLiteral("x.dwg"), {{QStringLiteral("SUN"), 3}})
                    .contains(QStringLiteral("SUN 3 个")));
}

TEST_F(DwgImageTest, AConverterCrashAsksToSaveTheDrawingAsDxf)
{
    const QString crashing = SharedCad() + QStringLiteral("/dwg/example_2004.dwg");
    if (!HaveConverter() || !QFileInfo::exists(crashing))
        GTEST_SKIP() << "needs the converter and the shared example_2004.dwg";
    TsgDWGImage image;
    const auto failure = LoadFailure(image, crashing);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Failure, dfConverterCrash);
    EXPECT_TRUE(failure->Message().contains(QStringLiteral("另存为DXF"))) << failure->Message().toStdString();
    // The image was empty before the load, and a failed one must not leave part of a drawing in
    // it.
    EXPECT_EQ(image.EntityCount(), 0);
    ExpectNothingLeft();
}

TEST_F(DwgImageTest, ADwgCutToHalfItsLengthIsNotReadable)
{
    if (!HaveConverter())
        GTEST_SKIP() << "node or the DWG converter is not installed";
    // (An R14 file cut in half still converts without an error bit: the converter reads R14
    // leniently. R2000 and later files keep their section map at the end.)
    const QByteArray whole = testsupport::ReadFileBytes(DwgFixture(QStringLiteral("entities-2d_2000.dwg")));
    const QString cut = FTemp.filePath(QStringLiteral("cut.dwg"));
    testsupport::WriteFileBytes(cut, whole.left(whole.size() / 2));
    TsgDWGImage image;
    const auto failure = LoadFailure(image, cut);
    ASSERT_TRUE(failure);
    // Damaged input is told apart from a crash of the converter, because the user gets different
    // advice for each.
    EXPECT_EQ(failure->Failure, dfUnreadable);
    EXPECT_TRUE(failure->Message().contains(QStringLiteral("已损坏"))) << failure->Message().toStdString();
    ExpectNothingLeft();
}

TEST_F(DwgImageTest, EachExitOfTheConverterGivesItsOwnFailure)
{
    if (TsgDWGImage::ResolveNodePath().isEmpty())
        GTEST_SKIP() << "node is not installed";
    struct TCase {
        const char* Body;
        TsgDWGFailure Failure;
        const char* Text;
    };
    // Exit 2 means an unreadable drawing and 3 a crash, whose text is taken from the JSON line on
    // standard output. Any other failing code is a read or write failure that names the code, and
    // a killed process has no code to name. Exit 0 is not enough by itself: the DXF must have been
    // written.
    const TCase cases[] = {
        {"process.stdout.write('{\"exit\":2}\\n'); process.exit(2);", dfUnreadable, "已损坏"},
        {"process.stdout.write('{\"exit\":3,\"error\":\"table index is out of bounds\"}\\n'); process.exit(3);",
         dfConverterCrash, "table index is out of bounds"},
        {"process.exit(4);", dfReadWrite, "结束码 4"},
        {"process.exit(9);", dfReadWrite, "结束码 9"},
        {"process.kill(process.pid, 'SIGKILL');", dfReadWrite, "结束码 无"},
        {"process.exit(0);", dfReadWrite, "没有写出DXF文件"},
    };
    const QString dwg = DwgFixture(QStringLiteral("v_r14.dwg"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Body);
        DWGConverterSettings().ConverterPath = StandIn(QStringLiteral("standin.mjs"), c.Body);
        TsgDWGImage image;
        const auto failure = LoadFailure(image, dwg);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->Failure, c.Failure);
        EXPECT_TRUE(failure->Message().contains(QString::fromUtf8(c.Text))) << failure->Message().toStdString();
    }
    ExpectNothingLeft();
}

TEST_F(DwgImageTest, AConverterThatHangsIsKilledAtItsTimeout)
{
    if (TsgDWGImage::ResolveNodePath().isEmpty())
        GTEST_SKIP() << "node is not installed";
    DWGConverterSettings().ConverterPath = StandIn(QStringLiteral("sleep.mjs"), "setTimeout(() => {}, 120000);\n");
    // The limit grows with the size of the file; with nothing added per megabyte it is exactly
    // 1500 ms, far below the 120 seconds the script sleeps.
    DWGConverterSettings().TimeoutBaseMs = 1500;
    DWGConverterSettings().TimeoutPerMBMs = 0;
    const QString pidFile = FTemp.filePath(QStringLiteral("pid"));
    qputenv("CA_TEST_PIDFILE", pidFile.toLocal8Bit());
    TsgDWGImage image;
    QElapsedTimer clock;
    clock.start();
    const auto failure = LoadFailure(image, DwgFixture(QStringLiteral("v_r14.dwg")));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Failure, dfTimeout);
    EXPECT_TRUE(failure->Message().contains(QStringLiteral("超时")));
    // A lower bound only: it shows that the load waited for its limit and did not fail early for
    // another reason.
    EXPECT_GE(clock.elapsed(), 1500);
    const qint64 pid = testsupport::ReadFileBytes(pidFile).toLongLong();
    // The process must be gone by the time the load returns, and reaped too, since an unreaped one
    // would still be found.
    EXPECT_FALSE(ProcessExists(pid));
    ExpectNothingLeft();
}

TEST_F(DwgImageTest, CancellingTheBusyWindowEndsTheConverter)
{
    if (TsgDWGImage::ResolveNodePath().isEmpty())
        GTEST_SKIP() << "node is not installed";
    DWGConverterSettings().ConverterPath = StandIn(QStringLiteral("sleep.mjs"), "setTimeout(() => {}, 120000);\n");
    const QString pidFile = FTemp.filePath(QStringLiteral("pid"));
    qputenv("CA_TEST_PIDFILE", pidFile.toLocal8Bit());
    // The user's click on the cancel link once the converter runs, while the load processes events
    // (a fixed delay could fall before a slow start of the converter on a loaded machine).
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QFileInfo(pidFile).size() > 0) {
            // Stopped first, so the cancel is asked for once and no later tick leaves a new
            // request behind.
            poll.stop();
            AbortCurrentOperation();
        }
    });
    poll.start(50);
    TsgDWGImage image;
    QElapsedTimer clock;
    clock.start();
    const auto failure = LoadFailure(image, DwgFixture(QStringLiteral("v_r14.dwg")));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Failure, dfCancelled);
    EXPECT_TRUE(failure->Message().contains(QStringLiteral("已取消")));
    // Well short of the 120 seconds the script would sleep, so it was ended and not waited for.
    EXPECT_LT(clock.elapsed(), 20000);
    // The load has to clear the request it obeyed, otherwise the next operation would be cancelled
    // at once.
    EXPECT_FALSE(IsAbortRequested());
    EXPECT_FALSE(ProcessExists(testsupport::ReadFileBytes(pidFile).toLongLong()));
    ExpectNothingLeft();
}

TEST_F(DwgImageTest, WithoutNodeOrTheConverterFolderTheMessageSaysHowToInstall)
{
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", FTemp.filePath(QStringLiteral("nothing-here")).toLocal8Bit());
    TsgDWGImage image;
    auto failure = LoadFailure(image, DwgFixture(QStringLiteral("v_r14.dwg")));
    // Put back before the first ASSERT, which leaves the test on failure and would keep the broken
    // PATH for the tests that follow.
    qputenv("PATH", path);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Failure, dfNodeMissing);
    EXPECT_TRUE(failure->Message().contains(QStringLiteral("install-deps.sh"))) << failure->Message().toStdString();

    // A missing node is reported ahead of a missing converter, so the cases below can be reached
    // only where node is found.
    if (!TsgDWGImage::ResolveNodePath().isEmpty()) {
        // A converter folder whose package was never installed.
        const QString bare = FTemp.filePath(QStringLiteral("bare/convert.mjs"));
        QDir().mkpath(QFileInfo(bare).path());
        testsupport::WriteFileBytes(bare, "process.exit(0);\n");
        // The script exists and could run, but its folder holds no installed package. The load
        // must notice that before starting it; running it would give the failure for exit 0
        // without a DXF.
        DWGConverterSettings().ConverterPath = bare;
        failure = LoadFailure(image, DwgFixture(QStringLiteral("v_r14.dwg")));
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->Failure, dfConverterMissing);
        EXPECT_TRUE(failure->Message().contains(QStringLiteral("install-deps.sh")));
        DWGConverterSettings().ConverterPath = FTemp.filePath(QStringLiteral("none/convert.mjs"));
        failure = LoadFailure(image, DwgFixture(QStringLiteral("v_r14.dwg")));
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->Failure, dfConverterMissing);
    }
    ExpectNothingLeft();
}

TEST_F(DwgImageTest, AWarningExitOpensTheDrawingAndLeavesTheWarning)
{
    if (TsgDWGImage::ResolveNodePath().isEmpty())
        GTEST_SKIP() << "node is not installed";
    const QString dxf = testsupport::FixtureDir() + QStringLiteral("/cad/sample_r14.dxf");
    // Exit 1 is a success with a warning: the copied DXF is opened and the JSON line supplies the
    // number of errors and the counts.
    DWGConverterSettings().ConverterPath = StandIn(
        QStringLiteral("warn.mjs"),
        QStringLiteral("fs.copyFileSync('%1', output);\n"
                       "process.stdout.write(JSON.stringify({exit: 1, errors: 4, counts: {LINE: 3}, warnings: []}) + '\\n');\n"
                       "process.exit(1);\n")
            .arg(dxf)
            .toUtf8());
    TsgDWGImage image;
    ASSERT_NO_THROW(image.LoadFromFile(DwgFixture(QStringLiteral("v_r14.dwg"))));
    // The same DXF loaded without the converter shows how many entities should have arrived.
    TsgCADdxfImage direct;
    direct.LoadFromFile(dxf);
    EXPECT_EQ(image.EntityCount(), direct.EntityCount());
    EXPECT_TRUE(image.LoadWarning().contains(QStringLiteral("工程量可能不完整"))) << image.LoadWarning().toStdString();
    // This number comes from the JSON line and not from the drawing, which shows that the line was
    // read.
    EXPECT_EQ(image.ConvertedCounts().value(QStringLiteral("LINE")), 3);
    ExpectNothingLeft();

    // A clean load afterwards clears it.
    DWGConverterSettings().ConverterPath =
        StandIn(QStringLiteral("clean.mjs"), QStringLiteral("fs.copyFileSync('%1', output);\n").arg(dxf).toUtf8());
    image.LoadFromFile(DwgFixture(QStringLiteral("v_r14.dwg")));
    EXPECT_TRUE(image.LoadWarning().isEmpty());
}

TEST_F(DwgImageTest, AFailedLoadKeepsTheDrawingLoadedBefore)
{
    if (TsgDWGImage::ResolveNodePath().isEmpty())
        GTEST_SKIP() << "node is not installed";
    const QString dxf = testsupport::FixtureDir() + QStringLiteral("/cad/sample_r14.dxf");
    DWGConverterSettings().ConverterPath =
        StandIn(QStringLiteral("clean.mjs"), QStringLiteral("fs.copyFileSync('%1', output);\n").arg(dxf).toUtf8());
    TsgDWGImage image;
    image.LoadFromFile(DwgFixture(QStringLiteral("v_r14.dwg")));
    const int count = image.EntityCount();
    // With an empty first drawing, the unchanged count at the end would prove nothing.
    ASSERT_GT(count, 0);
    DWGConverterSettings().ConverterPath = StandIn(QStringLiteral("bad.mjs"), "process.exit(2);\n");
    EXPECT_TRUE(LoadFailure(image, DwgFixture(QStringLiteral("v_r14.dwg"))));
    // The loaded drawing may be replaced only once the conversion has succeeded, so a failure
    // leaves the user with what was open.
    EXPECT_EQ(image.EntityCount(), count);
    ExpectNothingLeft();
}

} // namespace
