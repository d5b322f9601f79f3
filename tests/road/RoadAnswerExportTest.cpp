// The standard answer as whoever sets an exercise makes it: "首页" → "考试相关" →
// "标准答案设置与导出" opens the answer window over the open project; a subtotal leaf unticked
// and ticked again moves its score through its ancestors; repeated degrees are refused; "导出"
// with no file name writes "评分内容.xml" and "标准答案.xml" into the project folder.
#include "RoadSupport.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/project/unCaProject.h"
#include "Forms/reports/unReportForms.h"
#include <QDomDocument>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

namespace road {
namespace {

// Exports a standard answer through the real window and reads the two XML files back. Both files
// are deleted before and after the test, so finding one shows that this run wrote it. The window
// is worked from a callback queued before the ribbon click, and the two message boxes are answered
// by entries queued after it, in the order they appear. The file checks run only once that queue
// is empty.
class RoadAnswerExportTest : public TRoad {
protected:
    void SetUp() override
    {
        TRoad::SetUp();
        ASSERT_TRUE(WaitUntil([this] { return Main()->GetCurProject() != nullptr; }));
        // File names are appended to this path as it stands, so it has to end with a separator.
        FFolder = GetDocSavePath();
        ASSERT_FALSE(FFolder.isEmpty());
        for (const QString& name : Written())
            QFile::remove(FFolder + name);
    }
    void TearDown() override
    {
        for (const QString& name : Written())
            QFile::remove(FFolder + name);
        TRoad::TearDown();
    }
    static QStringList Written() { return {U("评分内容.xml"), U("标准答案.xml")}; }
    QDomElement FileRoot(const QString& AName) const
    {
        QFile f(FFolder + AName);
        QDomDocument doc;
        if (f.open(QIODevice::ReadOnly))
            doc.setContent(f.readAll());
        // A file that is missing or does not parse gives a null element, whose attributes read as
        // empty strings, so the expectations fail without a crash.
        return doc.documentElement();
    }
    QString FFolder;
};

// The first leaf of the tree, depth first.
QTreeWidgetItem* FirstLeaf(QTreeWidget* ATree)
{
    // An empty tree gives null here and the function returns it. A top item without children is
    // returned itself, which is why the caller also checks for a parent.
    QTreeWidgetItem* node = ATree->topLevelItem(0);
    while (node && node->childCount() > 0)
        node = node->child(0);
    return node;
}

TEST_F(RoadAnswerExportTest, TheAnswerWindowScoresTicksAndExportsIntoTheProjectFolder)
{
    // A failed ASSERT inside the callback leaves only the callback, so this flag lets the test
    // body confirm that the expected window came up.
    bool shown = false;
    Answers.Then([&](QWidget* AWindow) {
        auto* form = qobject_cast<TfrmAnswerSetAndExport*>(AWindow);
        ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
        shown = true;
        EXPECT_EQ(form->windowTitle(), U("标准答案设置与导出"));
        EXPECT_EQ(form->Label2->text(), U("总分：100分"));
        EXPECT_EQ(form->RzCTFloorSetting->topLevelItem(0)->text(0), U("楼层设置  分值10分"));
        EXPECT_EQ(form->RzCTLoop->topLevelItem(0)->text(0), U("回路设置  分值20分"));
        Shot(U("1-floors"), form);

        // The subtotal tab, a click on its tab as a user clicks it.
        QTabBar* tabs = form->RzTabControl1;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        QTreeWidget* comps = form->RzCTCompSum;
        ASSERT_TRUE(comps->isVisible());
        QTreeWidgetItem* leaf = FirstLeaf(comps);
        ASSERT_TRUE(leaf && leaf->parent()) << "the sample project has electrical components";
        {
            QTreeWidgetItem* root = comps->topLevelItem(0);
            const double before = form->NodeScore(root);
            const double score = form->NodeScore(leaf);
            // The space key goes to the focused tree and toggles its current item, so both are set
            // first.
            comps->setFocus();
            comps->setCurrentItem(leaf);
            QTest::keyClick(comps, Qt::Key_Space);
            EXPECT_EQ(leaf->checkState(0), Qt::Unchecked);
            // The root loses exactly the leaf's score: with 70 at the root and 5 on the leaf, 65
            // would remain. Ticking the leaf again has to restore the 70.
            EXPECT_EQ(form->NodeScore(root), before - score);
            QTest::keyClick(comps, Qt::Key_Space);
            EXPECT_EQ(leaf->checkState(0), Qt::Checked);
            EXPECT_EQ(form->NodeScore(root), before);
        }
        Shot(U("2-subtotal"), form);

        form->lbledtDegree->clear();
        // The second 5% repeats the first, so the export is refused: the window stays open and
        // nothing is written.
        QTest::keyClicks(form->lbledtDegree, QStringLiteral("3%;5%;5%"));
        QTest::mouseClick(form->btnExport, Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(QFile::exists(FFolder + U("评分内容.xml")));

        form->lbledtDegree->clear();
        QTest::keyClicks(form->lbledtDegree, QStringLiteral("3%;5%;10%"));
        // With the name left empty, the export falls back to the fixed file names in the project
        // folder.
        form->Edit1->clear();
        QTest::mouseClick(form->btnExport, Qt::LeftButton);
    });
    // The order matters: the refusal comes from the first click on the export button, the success
    // message from the second.
    Answers.ThenMessage(U("存在相同的误差范围,请重新设置!"));
    Answers.ThenMessage(U("答案导出成功！"));
    ASSERT_TRUE(ClickRibbon("actAnswerSetAndExport"));
    // The callback refers to locals of this test, so the queue has to be empty before they go out
    // of scope.
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0; }));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(U(" | ")).toStdString();

    const QDomElement settings = FileRoot(U("评分内容.xml"));
    EXPECT_EQ(settings.attribute(U("NM")), U("评分内容"));
    EXPECT_EQ(settings.attribute(U("Point")), U("100"));
    // Only the accepted degrees may appear, not the refused entry typed before them.
    EXPECT_EQ(settings.firstChildElement(U("CompSumList")).attribute(U("Degree")), U("3%;5%;10%"));
    const QDomElement answer = FileRoot(U("标准答案.xml"));
    EXPECT_EQ(answer.attribute(U("NM")), U("标准答案"));
    EXPECT_EQ(answer.attribute(U("PrjType")), Main()->GetCurProject()->GetPrjName());
    EXPECT_FALSE(answer.firstChildElement(U("FloorSetting")).isNull());
}

} // namespace
} // namespace road
