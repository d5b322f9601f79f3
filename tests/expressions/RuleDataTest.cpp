#include "RuleData.h"
#include "TestSupport.h"
#include "unCaConsts.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The shipped rule files are exactly what the writers give. With CA_WRITE_RULE_DATA set, the
// files under data/ are written anew first (after a change of the default content).
TEST(RuleData, ShippedRuleFilesAreTheWrittenDefaults)
{
    using Writer = bool (*)(const QString&);
    struct File { QString RelPath; Writer Write; };
    const QString sys = CaConsts::SysDataDir;
    const File files[] = {
        {sys + QStringLiteral("CrashRuleList.xml"), ruledata::WriteCrashRuleFile},
    };
    const bool regenerate = qEnvironmentVariableIsSet("CA_WRITE_RULE_DATA");
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    for (const File& f : files) {
        SCOPED_TRACE(f.RelPath.toStdString());
        const QString shipped = testsupport::DataDir() + QLatin1Char('/') + f.RelPath;
        if (regenerate) {
            QDir().mkpath(QFileInfo(shipped).absolutePath());
            ASSERT_TRUE(f.Write(shipped));
        }
        const QString fresh = tmp.filePath(QFileInfo(f.RelPath).fileName());
        ASSERT_TRUE(f.Write(fresh));
        EXPECT_EQ(testsupport::ReadFileBytes(shipped), testsupport::ReadFileBytes(fresh));
    }
}
