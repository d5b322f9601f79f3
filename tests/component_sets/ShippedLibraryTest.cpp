// The component libraries the program ships: exactly what the generator writes, loaded at
// start-up with every set, component and summary, and written back unchanged.
#include "CompLibData.h"
#include "LibraryTestSupport.h"
#include <QDir>
#include <QDirIterator>

namespace {

QString ShippedFolder() { return testsupport::DataDir() + QLatin1Char('/') + CaConsts::SysDataDir; }

// Cutting off the root by its length leaves relative paths, and sorting removes the directory
// iterator's unspecified order, so the lists of two different roots can be compared directly.
QStringList LibraryFiles(const QString& ASysData)
{
    QStringList files;
    QDirIterator it(ASysData + CaConsts::CompStoreDir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(ASysData.size());
    files.sort();
    return files;
}

class ShippedLibraryTest : public LibraryTest {
protected:
    // A failed copy is a fatal failure here, and GoogleTest then skips the test body, so no test
    // goes on to load from a half-filled folder.
    void SetUp() override
    {
        LibraryTest::SetUp();
        // Start-up reads the shipped libraries from a copy, as the program reads its own.
        ASSERT_TRUE(SeedAppData(ShippedFolder() + CaConsts::CompStoreDir, SysDataPath() + CaConsts::CompStoreDir));
    }
};

// Generates the libraries into the temporary folder and compares them with the shipped ones byte
// by byte, so a change on one side alone fails.
TEST_F(ShippedLibraryTest, ShippedFilesAreWhatTheGeneratorWrites)
{
    const QString written = Dir.path() + QStringLiteral("/written/");
    ASSERT_TRUE(WriteComponentLibraries(written));
    const QStringList files = LibraryFiles(written);
    // The lists are compared first and fatally: a missing or extra file is reported as such, and
    // the loop below can rely on each name existing on both sides.
    ASSERT_EQ(files, LibraryFiles(ShippedFolder())) << "run mkcomplib data/系统数据 after changing the shipped libraries";
    for (const QString& file : files)
        EXPECT_EQ(testsupport::ReadFileBytes(written + file), testsupport::ReadFileBytes(ShippedFolder() + file))
            << file.toStdString() << ": run mkcomplib data/系统数据 after changing the shipped libraries";
}

// Checks each edition in two ways: the loaded store against one built in memory, then the bytes it
// saves against the shipped file.
TEST_F(ShippedLibraryTest, EveryEditionLoadsWhole)
{
    struct Case {
        TCompStoreEdition edition;
        QString file;
    };
    const Case cases[] = {{seEdition1317, CaConsts::CompStore1317File},
                          {seEdition08, CaConsts::CompStore08File},
                          {seEditionPlain, CaConsts::CompStoreFile}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QStringList reports;
        // The callback collects what the loading has to report; an empty list means it had no
        // complaint.
        UseComponentStores(c.edition, [&](const QString& AText) { reports << AText; });
        EXPECT_TRUE(reports.isEmpty());
        TCaComponentStore* sys = CurSysCompStore();
        ASSERT_NE(sys, nullptr);
        // The expected content comes from the generator's own code, so the test needs no fixed
        // numbers of sets or summaries.
        TCaComponentStore built;
        BuildSystemLibrary(built, c.edition);
        // Fatal, because the loop uses one index for both stores and would run past the end of the
        // shorter one.
        ASSERT_EQ(sys->Count(), built.Count());
        int components = 0;
        for (int i = 0; i < sys->Count(); ++i) {
            ASSERT_GT(sys->GetSet(i)->Count(), 0);
            EXPECT_EQ(sys->GetSet(i)->GetName(), built.GetSet(i)->GetName());
            EXPECT_EQ(sys->GetSet(i)->Count(), built.GetSet(i)->Count());
            components += sys->GetSet(i)->Count();
            // Every component is in a summary.
            for (int j = 0; j < sys->GetSet(i)->Count(); ++j)
                EXPECT_NE(sys->GetSet(i)->GetSysComp(j)->GetSysSummary(), nullptr) << sys->GetSet(i)->GetName().toStdString();
        }
        // With at least one component in each set, a total above the number of sets shows that
        // some set holds several, for example one per direction.
        EXPECT_GT(components, sys->Count());
        EXPECT_EQ(LibrarySummaries(*sys)->Count(), LibrarySummaries(built)->Count());
        // Choosing an edition also provides the user's store, which starts empty here as only the
        // system folder was seeded.
        EXPECT_EQ(CurUserCompStore()->Count(), 0);
        EXPECT_EQ(LibrarySummaries(*CurUserCompStore())->Count(), 0);

        // Saved into another folder and read again, it writes the same bytes.
        const QString copy = Dir.path() + QStringLiteral("/copy/") + QString::number(c.edition) + QLatin1Char('/');
        // The file subfolder is made before saving, and the edition number in the path keeps the
        // three copies apart.
        ASSERT_TRUE(QDir().mkpath(copy + QStringLiteral("文件")));
        // Moving the root redirects Save to the copy; the expected bytes below are read from the
        // shipped folder itself, not from the seeded one.
        sys->SetRootPath(copy);
        ASSERT_EQ(sys->Save(), 0);
        EXPECT_EQ(testsupport::ReadFileBytes(copy + QStringLiteral("文件/") + c.file),
                  testsupport::ReadFileBytes(ShippedFolder() + CaConsts::SysCompStoreDir + QStringLiteral("文件/") + c.file));
    }
}

// Goes through the sets of each speciality by digitizer type, then looks at some fittings and the
// sizes of two pipe types by their exact names.
TEST_F(ShippedLibraryTest, EachSpecialityHasPointLineAndAreaTypesAndTheFittings)
{
    UseComponentStores(seEdition1317);
    TCaComponentStore* sys = CurSysCompStore();
    for (const char* spec : {"电气", "弱电", "给排水", "消防", "通风空调"}) {
        SCOPED_TRACE(spec);
        bool point = false;
        bool area = false;
        bool line = false;
        for (int i = 0; i < sys->Count(); ++i) {
            TCaSysComponentSet* set = sys->GetSet(i);
            if (set->GetCompSpec() != U(spec))
                continue;
            // Once a set of the speciality matches, the flag stays true for the rest of the loop,
            // so one matching set is enough.
            point = point || set->IsAllDigitizerType(tdtPoint);
            area = area || set->IsAllDigitizerType(tdtArea);
            if (set->IsAllDigitizerType(tdtLines)) {
                TCaComponentSet project;
                project.AssignSysCompSet(set);
                line = project.ContainDirection(cdHorizontal) && project.ContainDirection(cdVertical) &&
                       project.ContainDirection(cdSlant);
            }
        }
        EXPECT_TRUE(point);
        EXPECT_TRUE(line);
        EXPECT_TRUE(area);
    }
    for (const char* fitting : {"弯头 DN150*100", "卡箍 DN100", "接头 DN100"}) {
        const int index = sys->IndexByNameSpec(U(fitting), U("消防"));
        // A name that isn't found gives a negative index, so this has to stop the test before the
        // index reaches GetSet.
        ASSERT_GE(index, 0) << fitting;
        auto* summary = dynamic_cast<TCaSysCompSummary*>(sys->GetSet(index)->GetSysComp(0)->GetSysSummary());
        ASSERT_NE(summary, nullptr);
        // A summary alone isn't enough for a fitting: it must also carry guide items.
        EXPECT_GT(summary->GuidItems()->Count(), 0);
    }
    // A pipe type answers the size the set shows before its name.
    TCaComponentSet pipe;
    pipe.AssignSysCompSet(sys->GetSet(sys->IndexByNameSpec(U("PPR给水管DN25"), U("给排水"))));
    (void)pipe.GetCurrentTemplate()->Calc();
    EXPECT_EQ(pipe.GetBeforeName(), QStringLiteral("DN25"));
    TCaComponentSet duct;
    duct.AssignSysCompSet(sys->GetSet(sys->IndexByNameSpec(U("矩形风管500*320"), U("通风空调"))));
    (void)duct.GetCurrentTemplate()->Calc();
    // The same rule holds for a duct, where the size is a width and height, 500*320, and not a DN
    // value.
    EXPECT_EQ(duct.GetBeforeName(), QStringLiteral("500*320"));
}

// Compares the category, sub-class and name strings literally, so renaming one of these classes in
// the library fails here.
TEST_F(ShippedLibraryTest, TheSprinklerHeadAndPipeClassesAreWhatTheSprinklerRecognitionLooksFor)
{
    UseComponentStores(seEdition1317);
    TCaComponentStore* sys = CurSysCompStore();
    const int head = sys->IndexByNameSpec(U("闭式喷头"), U("消防"));
    ASSERT_GE(head, 0);
    EXPECT_EQ(sys->GetSet(head)->GetCompCategory(), U("喷头"));
    EXPECT_EQ(sys->GetSet(head)->GetCompSubClass(), U("水喷头")) << "the sub-class that offers 喷淋头及支管识别";
    // A pipe class copied into a project shows its size before its name before anything is
    // calculated, as the panel lists it right after the generation made it.
    for (const char* size : {"DN25", "DN32", "DN40", "DN50", "DN65", "DN80", "DN100", "DN125", "DN150"}) {
        // The joint in the name depends on the size: mid(2) cuts off "DN", so "DN80" gives 80 and
        // the threaded name, while "DN100" gives 100 and the grooved one. The spaces belong to the
        // name, as the lookup uses the whole string.
        const QString name = U("喷淋管 镀锌钢管 ") + U(size) + (QString::fromLatin1(size).mid(2).toInt() >= 100 ? U(" 沟槽式连接") : U(" 螺纹连接"));
        const int index = sys->IndexByNameSpec(name, U("消防"));
        ASSERT_GE(index, 0) << name.toStdString();
        // A new project set for each size, so nothing from the previous pipe can supply the
        // answer.
        TCaComponentSet pipe;
        pipe.AssignSysCompSet(sys->GetSet(index));
        EXPECT_EQ(pipe.GetBeforeName(), U(size)) << name.toStdString();
    }
}

} // namespace
