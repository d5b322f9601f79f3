// A save right after an open, with nothing changed, leaves every file of the project folder as
// it was: the sample project as the build makes it, and a project of twenty pages. Only the
// status file and the working time may differ.
#include "RealProjectSupport.h"
#include "App/unCaAppGlobals.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "SampleProjectMaker.h"
#include "TestSupport.h"
#include "UnchangedFilesSupport.h"
#include <QTemporaryDir>

namespace {

using testsupport::Differences;
using testsupport::ProjectFilesOf;
using testsupport::TFiles;

class UnchangedSaveTest : public CountedGUIDProjectTest {
protected:
    // Every class the program registers, as the program opens a project.
    static void SetUpTestSuite()
    {
        CountedGUIDProjectTest::SetUpTestSuite();
        RegisterAllClasses();
    }

    // Opens the main file of the folder, saves without a change and lets the folder go.
    static void OpenAndSave(const QString& AFolder)
    {
        TCaDocument doc;
        QString message;
        ASSERT_EQ(OpenProjectDocument(doc, AFolder + QStringLiteral("/") + TCaDocument::MainFileName, QString(), nullptr,
                                      message),
                  orOpened)
            << message.toStdString();
        int code = -1;
        doc.Save(code);
        EXPECT_EQ(code, 0);
        doc.GetDataObjFileLocker()->UnLockFile();
    }

    // Twenty pages, each with devices and a run of two sets, floors and their summaries.
    static void BuildTwentyPages(TCaProject& APrj)
    {
        APrj.SetName(QStringLiteral("二十页工程"));
        TCaComponentSet* sets[] = {AddSet(APrj, QStringLiteral("配管"), QStringLiteral("线")),
                                   AddSet(APrj, QStringLiteral("灯具"), QStringLiteral("点"))};
        for (int p = 0; p < 20; ++p) {
            TCaBluePrint* page = AddPage(APrj, QStringLiteral("第%1页").arg(p + 1));
            page->SetHorizontalScale(100);
            for (int i = 0; i < 4; ++i) {
                TCaComponent* comp = Place(APrj, sets[i % 2]);
                ASSERT_NE(comp, nullptr);
                if (i % 2)
                    Draw(comp, page, TCaShapePoint::StaticClass(), {{p * 10.0 + i, 5}});
                else
                    Draw(comp, page, TCaShapeLine::StaticClass(), {{0, p * 2.0}, {i * 7.5 + 1, p * 2.0}, {i * 7.5 + 1, 40}});
                (void)comp->Calc();
                APrj.GetCompSummaryListObj()->UpdateData(comp, true);
            }
        }
    }

    QTemporaryDir FDir;
};

TEST_F(UnchangedSaveTest, OpeningTheSampleProjectAndSavingItWritesEveryFileAsItWas)
{
    const QString folder = FDir.filePath(QStringLiteral("示例工程"));
    ASSERT_TRUE(testsupport::RunSampleProjectMaker(QStringLiteral(CA_SAMPLE_MAKER), folder));
    const TFiles before = ProjectFilesOf(folder);
    ASSERT_EQ(before.count(TCaDocument::MainFileName), 1u);
    OpenAndSave(folder);
    EXPECT_EQ(Differences(before, ProjectFilesOf(folder)).join(u'\n').toStdString(), "");
    // And once more: the second save after an open leaves them too.
    OpenAndSave(folder);
    EXPECT_EQ(Differences(before, ProjectFilesOf(folder)).join(u'\n').toStdString(), "");
}

TEST_F(UnchangedSaveTest, OpeningATwentyPageProjectAndSavingItWritesEveryFileAsItWas)
{
    const QString folder = FDir.filePath(QStringLiteral("二十页工程"));
    {
        TCaDocument doc;
        BuildTwentyPages(*doc.GetDataObj());
        doc.SetSavePath(folder);
        // As the new-project wizard leaves a project: its rules read from its own rule file.
        TCaSpecResvLenRuleList* rules = doc.GetDataObj()->GetSpecResvLenRuleList();
        const QString ruleFile = folder + QStringLiteral("/") + CaConsts::ResvLenRuleDir + CaConsts::PrjResvLenRuleFile;
        ASSERT_EQ(rules->SaveToFile(ruleFile), 0);
        ASSERT_EQ(rules->LoadFromFile(ruleFile), 0);
        // The second save leaves the backups every later save keeps.
        for (int i = 0; i < 2; ++i) {
            int code = -1;
            doc.Save(code);
            ASSERT_EQ(code, 0);
        }
        doc.GetDataObjFileLocker()->UnLockFile();
    }
    const TFiles before = ProjectFilesOf(folder);
    ASSERT_GT(before.size(), 40u) << "a file for each page";
    OpenAndSave(folder);
    EXPECT_EQ(Differences(before, ProjectFilesOf(folder)).join(u'\n').toStdString(), "");
    OpenAndSave(folder);
    EXPECT_EQ(Differences(before, ProjectFilesOf(folder)).join(u'\n').toStdString(), "");
}

} // namespace
