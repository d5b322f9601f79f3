// The conduit diameter lookup in the hardware database: the project's copy first, then the
// program's; the shipped file answers every row it was made with.
#include "FittingsTestSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "HardwareDb.h"
#include "TestSupport.h"
#include <QDir>
#include <QFile>

namespace {

// Points the program's data folder into a temporary directory, so that each test decides which
// databases exist.
class ConduitSizeLookupTest : public FittingsTest {
protected:
    void SetUp() override
    {
        FittingsTest::SetUp();
        // Has to precede the use of SysDataPath, so that the folder and the databases written
        // later land in the temporary directory.
        SetAppPath(FApp.path());
        ASSERT_TRUE(QDir().mkpath(SysDataPath()));
    }
    QTemporaryDir FApp;
};

TEST_F(ConduitSizeLookupTest, TheProjectsCopyIsPreferredAndMissesAnswerEmpty)
{
    auto row = [](const char* AType, const char* ASection, int ANumber, const char* APipe, const char* ADiameter) {
        return THardwarePipeRow{U(AType), U(ASection), ANumber, U(APipe), U(ADiameter)};
    };
    // A missing database counts as a miss and gives an empty text, not an error.
    EXPECT_EQ(FGen.ReadPipeSpecFormDB(U("BV"), U("2.5"), U("3"), U("SC")), QString()) << "no database at all";
    // The type with the quote has its own diameter, 99, so an answer taken from the plain BV row
    // would show.
    ASSERT_EQ(CreateHardwareDatabase(SysDataPath() + U("五金手册.FDB"),
                                     {row("BV", "2.5", 3, "SC", "15"), row("BV", "2.5", 4, "SC", "20"),
                                      row("BV'", "2.5", 3, "SC", "99")}),
              QString());
    EXPECT_EQ(FGen.ReadPipeSpecFormDB(U("BV"), U("2.5"), U("3"), U("SC")), U("15"));
    // Blanks around the count are ignored: " 4 " finds the row for 4 and gives 20.
    EXPECT_EQ(FGen.ReadPipeSpecFormDB(U("BV"), U("2.5"), U(" 4 "), U("SC")), U("20"));
    EXPECT_EQ(FGen.ReadPipeSpecFormDB(U("BV'"), U("2.5"), U("3"), U("SC")), U("99")) << "a quote is a value, not SQL";
    EXPECT_EQ(FGen.ReadPipeSpecFormDB(U("BV"), U("2.5"), U("5"), U("SC")), QString());
    EXPECT_EQ(FGen.ReadPipeSpecFormDB(U("BV"), U("2.5"), U("三"), U("SC")), QString()) << "a count that is no number";
    // The whole text is compared as one wire type, which no row has.
    EXPECT_EQ(FGen.ReadPipeSpecFormDB(U("BV' OR '1'='1"), U("2.5"), U("3"), U("SC")), QString());

    // The file name is appended directly below, so this path has to end in a separator.
    const QString local = FDir.filePath(CaConsts::HardwareManualDir);
    ASSERT_TRUE(QDir().mkpath(local));
    ASSERT_EQ(CreateHardwareDatabase(local + U("五金手册.FDB"), {row("BV", "2.5", 3, "SC", "20")}), QString());
    // The same key gives 15 in the program's copy and 20 here, so the answer tells which file was
    // read. The generator has already looked things up in the other file, so its earlier choice
    // must not stick.
    EXPECT_EQ(FGen.ReadPipeSpecFormDB(U("BV"), U("2.5"), U("3"), U("SC")), U("20"));
    // The program's copy does have a row for 4, but a miss in the project's copy is final.
    EXPECT_EQ(FGen.ReadPipeSpecFormDB(U("BV"), U("2.5"), U("4"), U("SC")), QString()) << "only the project's copy is read";
}

TEST_F(ConduitSizeLookupTest, TheShippedDatabaseAnswersEveryRowItWasMadeWith)
{
    const QString shipped = testsupport::DataDir() + QLatin1Char('/') + CaConsts::SysDataDir + U("五金手册.FDB");
    ASSERT_TRUE(QFile::copy(shipped, SysDataPath() + U("五金手册.FDB"))) << "run mkhardwaredb data/系统数据";
    // QFile::copy carries the permissions over, so a read-only source would leave a copy that
    // cannot be opened for writing.
    QFile::setPermissions(SysDataPath() + U("五金手册.FDB"), QFile::ReadOwner | QFile::WriteOwner);
    // Stops at the first wrong row, as an outdated file would otherwise report a failure for row
    // after row.
    for (const THardwarePipeRow& r : HardwarePipeRows())
        ASSERT_EQ(FGen.ReadPipeSpecFormDB(r.WireType, r.WireSection, QString::number(r.Number), r.PipeType), r.Diameter)
            << r.WireType.toStdString() << " " << r.WireSection.toStdString() << " " << r.Number << " "
            << r.PipeType.toStdString();
    TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(SysDataPath() + U("五金手册.FDB"));
    ASSERT_NE(db, nullptr);
    // The lookups above cannot notice surplus rows in the file; comparing the totals does.
    std::unique_ptr<TDBDataSet> count = db->Query(U("SELECT COUNT(*) FROM \"TEquPipeFromLead\""));
    ASSERT_TRUE(count && !count->Eof());
    EXPECT_EQ(count->Field(0).toInt(), int(HardwarePipeRows().size())) << "run mkhardwaredb data/系统数据";
}

} // namespace
