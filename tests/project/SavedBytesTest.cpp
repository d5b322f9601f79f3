// The files a save writes are pinned byte for byte: a project rich in parameters, expressions,
// texts that need escaping and numbers of every kind is saved with counted GUIDs and compared
// with the committed folder. Opening it and saving it again gives the same bytes.
// CA_WRITE_SAVED_BYTES=<folder> writes the folder anew (after a deliberate format change).
// The save made on one thread and on several gives the same bytes, also when it fails.
#include "RealProjectSupport.h"
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unGUIDSource.h"
#include "BusiModel/project/unCaBackupSet.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProjectSave.h"
#include "BusiModel/foundation/unCaPreparedSave.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "TestSupport.h"
#include <QTemporaryDir>
#include <limits>
#include <map>

namespace {

class SavedBytesTest : public CountedGUIDProjectTest {
protected:
    // Every model class the program registers: which classes exist decides which items a
    // project makes, and so the numbers they take.
    static void SetUpTestSuite()
    {
        CountedGUIDProjectTest::SetUpTestSuite();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterBillsClasses();
        RegisterQuantitiesClasses();
    }
    static std::map<QString, QByteArray> FilesOf(const QString& AFolder)
    {
        QMap<QString, QByteArray> files = testsupport::SavedProjectFiles(AFolder);
        // The backup mark holds the size and digest of the main file's backup, whose working
        // time in seconds differs between two projects built a second apart: those two are
        // left out of the comparison, every other line of the mark stays.
        const QString mark = QStringLiteral("TmpData/") + TCaBackupSet::MarkFileName;
        if (files.contains(mark)) {
            QList<TCaBackupSet::TEntry> entries;
            QString reason;
            if (TCaBackupSet::ReadMarkText(files[mark], entries, reason)) {
                for (TCaBackupSet::TEntry& entry : entries)
                    if (entry.Name == TCaDocument::MainFileName)
                        entry = {entry.Name, 0, QByteArrayLiteral("0")};
                files[mark] = TCaBackupSet::MarkText(entries);
            }
        }
        return std::map<QString, QByteArray>(files.keyValueBegin(), files.keyValueEnd());
    }
    static int Save(TCaDocument& ADoc)
    {
        int code = -1;
        ADoc.Save(code);
        return code;
    }
    static QString Expected() { return testsupport::FixtureDir() + QStringLiteral("/savedbytes"); }

    // Texts that every escape of the writers meets: entities, line breaks, tab, a control
    // character, CJK and a character outside the basic plane.
    static QString Awkward(int i)
    {
        static const QString texts[] = {
            QStringLiteral("a&b<c>d\"e'f"), QStringLiteral("行1\n行2\r\n\t制表"), QString(QChar(0x01)) + QStringLiteral("控制"),
            QStringLiteral("𠀋扩展"), QStringLiteral("[长度]*2+[高度]/3"), QString()};
        return texts[i % 6];
    }

    void BuildProject(TCaProject& APrj)
    {
        APrj.SetName(QStringLiteral("字节&工程"));
        // The survey's date defaults to today; the pinned bytes hold 2026-12-27.
        APrj.GetPrjSurvey()->SetBzDate(46383);
        TCaBluePrint* pages[] = {AddPage(APrj, QStringLiteral("一层<平面>")), AddPage(APrj, QStringLiteral("二层\"平面\"")),
                                 AddPage(APrj, QStringLiteral("屋面"))};
        pages[1]->SetHorizontalScale(100);
        const double values[] = {0,    1.5,  -2.25, 1e20, 1.5e-7, 123456789012345678.0, 1.0 / 3,
                                 std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity()};
        for (int i = 0; i < 12; ++i) {
            TCaComponent* comp = AddComp(APrj, QStringLiteral("构件%1").arg(i) + Awkward(i),
                                         i % 3 == 0 ? QStringLiteral("点") : QStringLiteral("线"));
            TCaCompParamList* params = comp->GetParamList();
            params->AddTestParam(QStringLiteral("P&%1").arg(i), Awkward(i + 1), Awkward(i + 2), Awkward(i + 3),
                                 TCaParamType(i % 3), TCaParamInputType(i % 2), TCaParamEditType(i % 2));
            for (int k = 0; k < params->Count() && k < 6; ++k) {
                auto* param = dynamic_cast<TCaCompParam*>(params->GetItem(k));
                if (!param)
                    continue;
                param->SetNotes(Awkward(i + k));
                param->SetAdjTag(Awkward(i + k + 1));
                param->SetDropDownItem(Awkward(i + k + 2));
                param->SetDigits(i + k);
                param->SetISLock((i + k) % 2 == 0);
                param->SetParamValue(values[size_t(i + k) % std::size(values)]);
            }
            if (i % 3 == 0)
                Draw(comp, pages[i % 3], TCaShapePoint::StaticClass(), {{i * 10.0, -i * 0.5}});
            else
                Draw(comp, pages[i % 3], TCaShapeLine::StaticClass(), {{0, 0}, {i / 3.0, 1.0 / (i + 1)}, {i * 1e6, 7}});
        }
    }

    QTemporaryDir FDir;
};

// The save's threads and components per run of the component list.
struct TSaveMode {
    int Threads;
    int PerRun;
};

class SaveModes : public SavedBytesTest {
protected:
    void SetUp() override
    {
        SavedBytesTest::SetUp();
        UseMode({1, 5000});
    }
    void TearDown() override
    {
        UseMode({0, 500});
        SavedBytesTest::TearDown();
    }
    static void UseMode(TSaveMode AMode)
    {
        SetProjectSaveThreads(AMode.Threads);
        SetComponentsPerSaveRun(AMode.PerRun);
    }
};

class PinnedBytesTest : public SaveModes, public ::testing::WithParamInterface<TSaveMode> {
protected:
    void SetUp() override
    {
        SaveModes::SetUp();
        UseMode(GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(OneThreadAndSeveral, PinnedBytesTest,
                         ::testing::Values(TSaveMode{1, 5000}, TSaveMode{8, 5}, TSaveMode{3, 1}));

TEST_P(PinnedBytesTest, SaveWritesThePinnedBytesAndSavesThemAgainAfterOpening)
{
    const QString folder = FDir.path() + QStringLiteral("/字节工程");
    std::map<QString, QByteArray> saved;
    {
        TCaDocument doc;
        BuildProject(*doc.GetDataObj());
        doc.SetSavePath(folder);
        ASSERT_EQ(Save(doc), 0);
        saved = FilesOf(folder);
        doc.GetDataObjFileLocker()->UnLockFile();
    }
    ASSERT_GT(saved.size(), 3u);

    const QString regenerate = qEnvironmentVariable("CA_WRITE_SAVED_BYTES");
    if (!regenerate.isEmpty()) {
        for (const auto& [name, bytes] : saved) {
            QDir().mkpath(QFileInfo(regenerate + u'/' + name).absolutePath());
            QFile out(regenerate + u'/' + name);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(out.write(bytes), bytes.size());
        }
    }
    const std::map<QString, QByteArray> expected = FilesOf(Expected());
    ASSERT_FALSE(expected.empty()) << "no pinned files in " << Expected().toStdString();
    std::vector<QString> names, expectedNames;
    for (const auto& entry : saved)
        names.push_back(entry.first);
    for (const auto& entry : expected)
        expectedNames.push_back(entry.first);
    ASSERT_EQ(names, expectedNames);
    for (const auto& [name, bytes] : expected)
        EXPECT_EQ(saved.at(name), bytes) << name.toStdString();

    TCaDocument other;
    QString message;
    ASSERT_EQ(OpenProjectDocument(other, folder + QStringLiteral("/") + TCaDocument::MainFileName, QString(), nullptr,
                                  message),
              orOpened)
        << message.toStdString();
    other.GetDataObj()->SetDirty(true);
    ASSERT_EQ(Save(other), 0);
    const std::map<QString, QByteArray> again = FilesOf(folder);
    for (const auto& [name, bytes] : saved)
        EXPECT_EQ(again.at(name), bytes) << name.toStdString();
    other.GetDataObjFileLocker()->UnLockFile();
}


class ParallelSaveTest : public SaveModes {
protected:
    // The pinned project with a fourth page, two sets with components placed from them and
    // drawn, and the summaries of counted components.
    std::unique_ptr<TCaDocument> Build()
    {
        RestartCountedGUIDs();
        auto doc = std::make_unique<TCaDocument>();
        TCaProject& prj = *doc->GetDataObj();
        BuildProject(prj);
        TCaBluePrint* page = AddPage(prj, QStringLiteral("地下室"));
        TCaComponentSet* sets[] = {AddSet(prj, QStringLiteral("配管"), QStringLiteral("线")),
                                   AddSet(prj, QStringLiteral("灯具"), QStringLiteral("点"))};
        for (int i = 0; i < 9; ++i) {
            TCaComponent* comp = Place(prj, sets[i % 2]);
            if (!comp)
                continue;
            if (i % 2)
                Draw(comp, page, TCaShapePoint::StaticClass(), {{i * 3.0, 1}});
            else
                Draw(comp, page, TCaShapeLine::StaticClass(), {{0, i * 2.0}, {i * 7.5, i * 2.0}});
            (void)comp->Calc();
            prj.GetCompSummaryListObj()->UpdateData(comp, true);
        }
        return doc;
    }
    static int SaveInto(TCaDocument& ADoc, const QString& AFolder, TSaveMode AMode)
    {
        UseMode(AMode);
        ADoc.SetSavePath(AFolder);
        ADoc.GetDataObj()->SetDirty(true);
        const int code = Save(ADoc);
        UseMode({1, 5000});
        return code;
    }
    static void ExpectSameFiles(const QString& AFolder, const QString& AOther, const std::string& AWhat)
    {
        const std::map<QString, QByteArray> files = FilesOf(AFolder), other = FilesOf(AOther);
        std::vector<QString> names, otherNames;
        for (const auto& entry : files)
            names.push_back(entry.first);
        for (const auto& entry : other)
            otherNames.push_back(entry.first);
        ASSERT_EQ(names, otherNames) << AWhat;
        for (const auto& [name, bytes] : files)
            EXPECT_EQ(other.at(name), bytes) << AWhat << ": " << name.toStdString();
    }
};

TEST_F(ParallelSaveTest, EveryFileEqualsTheOneThreadSaveOnFirstSaveSaveAgainAndSaveAs)
{
    const TSaveMode parallel[] = {{2, 1}, {4, 4}, {16, 5000}};
    for (const TSaveMode mode : parallel) {
        const std::string what = "threads " + std::to_string(mode.Threads) + ", runs of " + std::to_string(mode.PerRun);
        QTemporaryDir dir;
        const QString one = dir.path() + QStringLiteral("/单线程"), many = dir.path() + QStringLiteral("/多线程");
        std::unique_ptr<TCaDocument> a = Build();
        ASSERT_EQ(SaveInto(*a, one, {1, 5000}), 0) << what;
        std::unique_ptr<TCaDocument> b = Build();
        // Every sub-file that threads may make is made there, none left to the save.
        {
            UseMode(mode);
            TCaPreparedFiles files;
            b->GetDataObj()->SetLoadSavePath(many);
            PrepareProjectFiles(*b->GetDataObj(), files);
            UseMode({1, 5000});
            const int pages = b->GetDataObj()->GetBluePrintList() ? 4 : 0;
            // The component list and the summaries beside the pages.
            EXPECT_EQ(files.Count(), pages + 2) << what;
        }
        ASSERT_EQ(SaveInto(*b, many, mode), 0) << what;
        ExpectSameFiles(one, many, what + ", first save");
        // Into a folder that has its sub-folders, the files are written whole on the threads
        // and wait for the save to commit them; never committed, they leave every file as it was.
        const QMap<QString, QByteArray> before = testsupport::TreeOf(many);
        {
            UseMode(mode);
            TCaPreparedFiles files;
            PrepareProjectFiles(*b->GetDataObj(), files);
            UseMode({1, 5000});
            EXPECT_EQ(files.WrittenCount(), (b->GetDataObj()->GetBluePrintList() ? 4 : 0) + 2) << what;
        }
        EXPECT_TRUE(testsupport::TreeOf(many) == before) << what;

        // Saved again, each in the other way, into its own folder.
        ASSERT_EQ(SaveInto(*a, one, mode), 0) << what;
        ASSERT_EQ(SaveInto(*b, many, {1, 5000}), 0) << what;
        ExpectSameFiles(one, many, what + ", second save");

        // Saved under new folders: the lists take their new paths before they are written.
        ASSERT_EQ(SaveInto(*a, one + QStringLiteral("_2"), mode), 0) << what;
        ASSERT_EQ(SaveInto(*b, many + QStringLiteral("_2"), {1, 5000}), 0) << what;
        ExpectSameFiles(one + QStringLiteral("_2"), many + QStringLiteral("_2"), what + ", saved as");
        a->GetDataObjFileLocker()->UnLockFile();
        b->GetDataObjFileLocker()->UnLockFile();
    }
}

TEST_F(ParallelSaveTest, AFirstSaveWritesAheadIntoTheSubFoldersItMakes)
{
    // The save has made the project's folder, none of its sub-folders yet.
    QTemporaryDir dir;
    const QString one = dir.path() + QStringLiteral("/单线程"), many = dir.path() + QStringLiteral("/多线程");
    ASSERT_TRUE(QDir().mkpath(many));
    std::unique_ptr<TCaDocument> a = Build(), b = Build();
    {
        UseMode({4, 2});
        TCaPreparedFiles files;
        b->GetDataObj()->SetLoadSavePath(many);
        PrepareProjectFiles(*b->GetDataObj(), files);
        UseMode({1, 5000});
        // Every page, the summaries and the component list.
        EXPECT_EQ(files.WrittenCount(), 4 + 2);
        EXPECT_EQ(files.Count(), 4 + 2);
    }
    // Never committed, they leave no file behind, only the folders the save makes anyway.
    const QMap<QString, QByteArray> left = testsupport::TreeOf(many);
    EXPECT_EQ(left.keys(), (QStringList{QStringLiteral("图纸/"), QStringLiteral("构件库/"), QStringLiteral("汇总构件列表库/")}));
    ASSERT_EQ(SaveInto(*a, one, {1, 5000}), 0);
    ASSERT_EQ(SaveInto(*b, many, {4, 2}), 0);
    ExpectSameFiles(one, many, "first save");
    a->GetDataObjFileLocker()->UnLockFile();
    b->GetDataObjFileLocker()->UnLockFile();
}

TEST_F(ParallelSaveTest, AFailedPageFileFailsTheSaveAsOnOneThreadLosingNothing)
{
    QTemporaryDir dir;
    std::map<QString, QByteArray> before[2], after[2];
    int codes[2] = {-1, -1};
    const TSaveMode modes[] = {{1, 5000}, {8, 2}};
    for (int m = 0; m < 2; ++m) {
        const QString folder = dir.path() + QStringLiteral("/工程%1").arg(m);
        std::unique_ptr<TCaDocument> doc = Build();
        ASSERT_EQ(SaveInto(*doc, folder, modes[m]), 0);
        before[m] = FilesOf(folder);
        // A folder where the second page's file must go: the page cannot be replaced.
        auto* pages = dynamic_cast<TCaBluePrintList*>(doc->GetDataObj()->GetBluePrintList());
        ASSERT_NE(pages, nullptr);
        const QString pageFile = folder + QStringLiteral("/图纸/") + pages->GetBluePrint(1)->GetGUID() + QStringLiteral(".xml");
        ASSERT_TRUE(QFile::remove(pageFile));
        ASSERT_TRUE(QDir().mkpath(pageFile + QStringLiteral("/占位")));
        pages->GetBluePrint(0)->SetName(QStringLiteral("改名"));
        codes[m] = SaveInto(*doc, folder, modes[m]);
        EXPECT_EQ(doc->GetDataObj()->GetPrjStatus(), psError);
        EXPECT_TRUE(doc->GetDataObj()->GetDirty());
        after[m] = FilesOf(folder);
        // The main file is the last save's: nothing of the failed save replaced it.
        EXPECT_EQ(after[m].at(TCaDocument::MainFileName), before[m].at(TCaDocument::MainFileName));
        doc->GetDataObjFileLocker()->UnLockFile();
    }
    EXPECT_EQ(codes[0], 1);
    EXPECT_EQ(codes[1], 1);
    EXPECT_EQ(before[0], before[1]);
    EXPECT_EQ(after[0], after[1]);
}

TEST_F(ParallelSaveTest, AWriterThatCorrectsTheModelLeavesItsFileToTheMainThread)
{
    // The writer of a diameter parameter makes it an input parameter: a change of the model,
    // so that the component list is written by the save itself, as on one thread.
    QTemporaryDir dir;
    const QString one = dir.path() + QStringLiteral("/单线程"), many = dir.path() + QStringLiteral("/多线程");
    TCaCompParamList* params = nullptr;
    const auto build = [&] {
        std::unique_ptr<TCaDocument> doc = Build();
        TCaComponent* comp = AddComp(*doc->GetDataObj(), QStringLiteral("管"), QStringLiteral("线"));
        params = comp->GetParamList();
        params->AddTestParam(ParamCodeInnerDia, QStringLiteral("20"), QStringLiteral("mm"), QString(),
                                           ptNumber, pitCommon, etEditBox);
        return doc;
    };
    std::unique_ptr<TCaDocument> a = build();
    ASSERT_EQ(SaveInto(*a, one, {1, 5000}), 0);
    std::unique_ptr<TCaDocument> b = build();
    {
        UseMode({4, 2});
        TCaPreparedFiles files;
        PrepareProjectFiles(*b->GetDataObj(), files);
        UseMode({1, 5000});
        QByteArray none;
        EXPECT_FALSE(files.Take(b->GetDataObj()->GetCaComponentList(), none));
        EXPECT_EQ(files.Count(), 4 + 1);
        EXPECT_EQ(params->GetParamInputTypeByCode(ParamCodeInnerDia), pitCommon);
    }
    ASSERT_EQ(SaveInto(*b, many, {4, 2}), 0);
    EXPECT_EQ(params->GetParamInputTypeByCode(ParamCodeInnerDia), pitInput);
    ExpectSameFiles(one, many, "first save");
    a->GetDataObjFileLocker()->UnLockFile();
    b->GetDataObjFileLocker()->UnLockFile();
}
} // namespace
