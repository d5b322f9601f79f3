// The automatic binding templates the program ships (data/清单定额库/自动配置清单定额/): exactly
// what mkqddetemplates writes, and loadable by the program for their bill library.
#include "BusiModel/bills/unCaAutoQDDEList.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "QDDETemplates.h"
#include "TestSupport.h"
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString U(const char* AText) { return QString::fromUtf8(AText); }

// The path ends with a slash, so a template's file name can be appended to it directly.
QString ShippedFolder() { return testsupport::DataDir() + U("/清单定额库/自动配置清单定额/"); }

// Both trees are maps from relative path to bytes, so an added, missing or altered file fails the
// comparison.
TEST(ShippedQDDETemplates, TheShippedFilesAreWhatTheScriptWrites)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(WriteShippedQDDETemplates(dir.path()), QString());
    const QMap<QString, QByteArray> written = testsupport::TreeOf(dir.filePath(U("清单定额库/自动配置清单定额")));
    EXPECT_EQ(testsupport::TreeOf(ShippedFolder()), written)
        << "regenerate them: run mkqddetemplates data from the build folder's scripts/qddetemplates";
    // Counting the fresh tree keeps two equally empty trees from passing.
    EXPECT_EQ(written.size(), 5);
}

TEST(ShippedQDDETemplates, EveryTemplateLoadsForItsBillLibrary)
{
    const QString other2013 = U("2013版建设工程工程量清单");
    for (const TShippedQDDETemplate& t : ShippedQDDETemplates()) {
        SCOPED_TRACE(t.Name.toStdString());
        TCaAutoQDDEList list;
        const QString file = ShippedFolder() + t.Name + U(".xml");
        ASSERT_TRUE(QFileInfo::exists(file));
        ASSERT_EQ(list.LoadFromFile(file, t.ListLib), 0);
        EXPECT_GT(list.Count(), 0);
        TCaQDDEConfigList* conduits = list.FindConditionList(U("电气"), U("配管、配线"), U("电气配管"));
        ASSERT_NE(conduits, nullptr);
        // The condition list has to exist even in an empty template; it just holds no
        // configurations then.
        EXPECT_EQ(conduits->Count() == 0, t.Empty);
        // Reading and writing again gives the same bytes.
        TCaAutoQDDEList built;
        BuildShippedQDDETemplate(t, built);
        EXPECT_EQ(list.PlainDocument(t.ListLib), built.PlainDocument(t.ListLib));
    }
    // The fallbacks are where GetDefaultFile looks.
    const QString oldPath = AppPath();
    // The application path is shared by the whole process. The checks up to its restoration are
    // EXPECTs, so a failing one still reaches the line that puts the old path back.
    SetAppPath(testsupport::DataDir());
    TCaAutoQDDEList list;
    EXPECT_TRUE(QFileInfo::exists(list.GetDefaultFile(other2013)));
    EXPECT_TRUE(QFileInfo::exists(list.GetDefaultFile(QString())));
    SetAppPath(oldPath);
}

TEST(ShippedQDDETemplates, ConfigurationsChooseBySize)
{
    TCaAutoQDDEList list;
    // Index 1 ties this test to the order of ShippedQDDETemplates(): it must stay a template with
    // three conduit configurations.
    BuildShippedQDDETemplate(ShippedQDDETemplates()[1], list);
    TCaQDDEConfigList* conduits = list.FindConditionList(U("电气"), U("配管、配线"), U("电气配管"));
    ASSERT_NE(conduits, nullptr);
    ASSERT_EQ(conduits->Count(), 3);
    // Upper bounds are inclusive and lower bounds exclusive, so size 20 falls in the first
    // configuration and 25 in the second.
    EXPECT_EQ(conduits->Item(0)->GetConditionStr(), U("管径[mm] ≤ 20"));
    EXPECT_EQ(conduits->Item(1)->GetConditionStr(), U("20 < 管径[mm] ≤ 25"));
    // The nesting is configuration, bill item, quota: 030411001 sits under the first size range
    // and 4-1101 under that bill item.
    EXPECT_EQ(conduits->Item(0)->Item(0)->GetDispCode(), U("030411001"));
    EXPECT_EQ(conduits->Item(0)->Item(0)->Item(0)->GetDispCode(), U("4-1101"));
}

} // namespace
