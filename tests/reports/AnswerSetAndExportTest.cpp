/*
 * Drives the dialog TfrmAnswerSetAndExport as a user would, over a small project with two floors,
 * two lamp loops and a pipe, and checks the scores, labels and XML files that result. The fixture
 * sets the save path, a message handler that collects the texts in Told, and a settings source
 * that returns the form's ResultData(). Tests that use the trees call Show() first, which also
 * asserts that the component tree is filled. Scores are read back through Node() and NodeScore(),
 * files through FileBytes() and FileRoot().
 */
#include "Forms/reports/unGradeContent.h"
#include "Forms/reports/unReportForms.h"
#include "GradeTestSupport.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaLoadOrSavePrjResultData.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/systems/unCaLoop.h"
#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

using namespace reporttest;
using summarytreetest::U;

namespace {

class AnswerSetAndExportTest : public GradeProjectTest {
protected:
    void SetUp() override
    {
        GradeProjectTest::SetUp();
        SetDocSavePath(FDir.path() + u'/');
        // Answers each message with OK at once, so no modal box stops the test, and keeps the text
        // for the checks on Told.
        SetMessageDlgHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
            Told << AText;
            return qint32(mrOk);
        });
        FForm = std::make_unique<TfrmAnswerSetAndExport>();
        // Asks for FForm at each call instead of holding the form, so it gives null whenever no
        // form exists.
        SetGradeSettingsSource([this] { return FForm ? FForm->ResultData() : nullptr; });
        // Two storeys, two loops of lamps, a water pipe.
        TCaBluePrint* page = AddFloor(U("1"));
        TCaBluePrint* second = AddFloor(U("2"));
        auto* loops = dynamic_cast<TCaLoopList*>(Tree()->GetCompSpecListObj()->GetItemByCode(U("电气"))->Looplist());
        for (const char* code : {"WL1", "WL2"})
            loops->AddLoop(U(code));
        TCaComponentSet* lamps = AddSet(U("灯具"), U("电气"));
        TCaComponentSet* sockets = AddSet(U("插座"), U("电气"));
        CompWith(lamps, {{"工程量", "2"}}, page, U("个"), loops->GetLoopByCode(U("WL1")));
        CompWith(sockets, {{"工程量", "3"}}, page, U("个"), loops->GetLoopByCode(U("WL1")));
        CompWith(lamps, {{"工程量", "4"}}, second, U("个"), loops->GetLoopByCode(U("WL2")));
        // The pipe is given no loop and no unit. It adds nothing to the score of 1层 in the
        // subtotal tree, where that floor's 2 points all come from WL1.
        CompWith(AddSet(U("给水管"), U("给排水")), {{"工程量", "5"}}, page);
    }
    void TearDown() override
    {
        // The settings source and the message hook capture this fixture, so both are taken out
        // here; a later test would otherwise call into a destroyed object. The source goes before
        // the form it reads.
        SetGradeSettingsSource({});
        FForm.reset();
        SetMessageDlgHook({});
        SetDocSavePath(QString());
        GradeProjectTest::TearDown();
    }
    void Show()
    {
        FForm->show();
        ASSERT_GT(FForm->RzCTCompSum->topLevelItemCount(), 0);
    }
    // The node whose text starts with the path's names, from the tree's root down.
    static QTreeWidgetItem* Node(QTreeWidget* ATree, const QStringList& ANames)
    {
        // An empty path gives the root itself. A name that isn't found makes node null, and it
        // stays null for the rest of the path.
        QTreeWidgetItem* node = ATree->topLevelItem(0);
        for (const QString& name : ANames) {
            QTreeWidgetItem* found = nullptr;
            // The match includes the two spaces and 分值 that follow a name in the node text, so WL1
            // can't find a node called WL10.
            for (int i = 0; node && i < node->childCount() && !found; ++i)
                if (node->child(i)->text(0).startsWith(name + U("  分值")))
                    found = node->child(i);
            node = found;
        }
        return node;
    }
    double Score(QTreeWidget* ATree, const QStringList& ANames) const { return FForm->NodeScore(Node(ATree, ANames)); }
    QByteArray FileBytes(const QString& AName) const
    {
        // A file that can't be opened gives empty bytes, and FileRoot() then a null element whose
        // attributes read as empty, so a missing file shows up as a failed comparison.
        QFile f(FDir.filePath(AName));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QDomElement FileRoot(const QString& AName) const
    {
        QDomDocument doc;
        doc.setContent(FileBytes(AName));
        return doc.documentElement();
    }
    void EnterScore(QTreeWidgetItem* ANode, const char* AText)
    {
        // The edit carries no node of its own, so the node is made its tree's current item before
        // the text is typed. The Return key is what enters the score.
        ANode->treeWidget()->setCurrentItem(ANode);
        FForm->RzNumericEdit1->setText(QString::fromLatin1(AText));
        QTest::keyClick(FForm->RzNumericEdit1, Qt::Key_Return);
    }

    std::unique_ptr<TfrmAnswerSetAndExport> FForm;
    QStringList Told;
};

TEST_F(AnswerSetAndExportTest, FirstShowingGivesDefaultScoresAndComponentParentsTheSumOfTheirTickedChildren)
{
    Show();
    QTabBar* tabs = FForm->RzTabControl1;
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(QStringList({tabs->tabText(0), tabs->tabText(1), tabs->tabText(2), tabs->tabText(3)}),
              QStringList({U("楼层设置"), U("回路设置"), U("构件小计"), U("构件汇总")}));
    EXPECT_EQ(FForm->RzCTFloorSetting->topLevelItem(0)->text(0), U("楼层设置  分值10分"));
    EXPECT_EQ(FForm->RzCTLoop->topLevelItem(0)->text(0), U("回路设置  分值20分"));
    EXPECT_EQ(Node(FForm->RzCTFloorSetting, {U("楼层列表"), U("2层")})->text(0), U("2层  分值1分"));
    EXPECT_EQ(Node(FForm->RzCTLoop, {U("WL2")})->text(0), U("WL2  分值1分"));
    // 1层: WL1 with 灯具 and 插座; 2层: WL2 with 灯具.
    EXPECT_EQ(Score(FForm->RzCTCompSum, {U("1层"), U("电气/WL1")}), 2);
    EXPECT_EQ(Score(FForm->RzCTCompSum, {U("1层")}), 2);
    // Each ticked leaf counts 1: two under 1层 and one under 2层 make 3. The floor and loop sections
    // have scores of their own, 10 and 20, which are not the sum of their leaves.
    EXPECT_EQ(FForm->RzCTCompSum->topLevelItem(0)->text(0), U("构件小计  分值3分"));
    EXPECT_EQ(FForm->RzCTFarSum->topLevelItem(0)->text(0), U("构件汇总  分值1分"));
    EXPECT_EQ(FForm->Label2->text(), U("总分：100分"));
    EXPECT_EQ(FForm->Label4->text(), U("34分"));   // 10 + 20 + 3 + 1
    EXPECT_EQ(FForm->lbledtDegree->text(), U("3%;5%;10%;15%"));
    EXPECT_TRUE(FForm->RzCTFloorSetting->isVisible());
    EXPECT_FALSE(FForm->RzCTCompSum->isVisible());
    EXPECT_EQ(FForm->lbCurTabPoint->text(), U("3分"));   // the floor tab's ticked leaves
    // Changing the tab changes the visible tree and the one CurCheckTree() returns. The label
    // still reads 3分 because the subtotal tree also has three ticked leaves.
    tabs->setCurrentIndex(2);
    EXPECT_TRUE(FForm->RzCTCompSum->isVisible());
    EXPECT_EQ(FForm->CurCheckTree(), FForm->RzCTCompSum);
    EXPECT_EQ(FForm->lbCurTabPoint->text(), U("3分"));
    // A picture to look at only: the result of save() is ignored, so a failed write doesn't fail
    // the test.
    FForm->grab().save(U("/tmp/h188-answer-dialog.png"));
}

TEST_F(AnswerSetAndExportTest, TickingASubtotalLeafMovesItsScoreThroughEveryAncestor)
{
    Show();
    QTreeWidgetItem* socket = Node(FForm->RzCTCompSum, {U("1层"), U("电气/WL1"), U("插座")});
    ASSERT_NE(socket, nullptr);
    // Unticking takes the leaf's 1 point off each level above it: the loop and floor go from 2 to
    // 1, the root from 3 to 2, the total from 34 to 33.
    socket->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(Score(FForm->RzCTCompSum, {U("1层"), U("电气/WL1")}), 1);
    EXPECT_EQ(Score(FForm->RzCTCompSum, {U("1层")}), 1);
    EXPECT_EQ(FForm->RzCTCompSum->topLevelItem(0)->text(0), U("构件小计  分值2分"));
    EXPECT_EQ(FForm->Label4->text(), U("33分"));
    socket->setCheckState(0, Qt::Checked);
    EXPECT_EQ(Score(FForm->RzCTCompSum, {U("1层")}), 2);
    EXPECT_EQ(FForm->RzCTCompSum->topLevelItem(0)->text(0), U("构件小计  分值3分"));
    // A parent unticked unticks each leaf below it, each taking its score away once.
    Node(FForm->RzCTCompSum, {U("1层")})->setCheckState(0, Qt::Unchecked);
    // Both leaves of 1层 go, 3 - 2 = 1, which leaves the lamp on 2层. Taking off the parent's own
    // sum of 2 as well would give -1.
    EXPECT_EQ(FForm->NodeScore(FForm->RzCTCompSum->topLevelItem(0)), 1);
    EXPECT_EQ(FForm->Label4->text(), U("32分"));
}

TEST_F(AnswerSetAndExportTest, AScoreEnteredMovesAncestorsOnlyFromATickedComponentLeaf)
{
    Show();
    QTreeWidget* comps = FForm->RzCTCompSum;
    // The cases share one tree and build on each other, so their order matters. The lamp going
    // from 1 to 5 adds 4: loop 2 to 6, root 3 to 7. Unticking the socket then takes 1 off, giving
    // 5 and 6, and the 5 typed into it afterwards stays on the leaf alone.
    const struct {
        const char* Name;
        QStringList Path;
        bool Untick;
        double Leaf, Loop, Floor, Root;
    } cases[] = {
        {"a component parent keeps its sum", {U("1层"), U("电气/WL1")}, false, 2, 2, 2, 3},
        {"a ticked leaf moves its ancestors", {U("1层"), U("电气/WL1"), U("灯具")}, false, 5, 6, 6, 7},
        {"an unticked leaf changes alone", {U("1层"), U("电气/WL1"), U("插座")}, true, 5, 5, 5, 6},
    };
    for (const auto& c : cases) {
        QTreeWidgetItem* node = Node(comps, c.Path);
        ASSERT_NE(node, nullptr) << c.Name;
        if (c.Untick)
            node->setCheckState(0, Qt::Unchecked);
        EnterScore(node, "5");
        EXPECT_EQ(FForm->NodeScore(node), c.Leaf) << c.Name;
        EXPECT_EQ(Score(comps, {U("1层"), U("电气/WL1")}), c.Loop) << c.Name;
        EXPECT_EQ(Score(comps, {U("1层")}), c.Floor) << c.Name;
        EXPECT_EQ(FForm->NodeScore(comps->topLevelItem(0)), c.Root) << c.Name;
    }
    // Not a number: nothing changes; the floor section's own score may lift the total over 100.
    QTreeWidgetItem* floors = FForm->RzCTFloorSetting->topLevelItem(0);
    EnterScore(floors, "abc");
    EXPECT_EQ(FForm->NodeScore(floors), 10);
    EnterScore(floors, "100");
    EXPECT_EQ(floors->text(0), U("楼层设置  分值100分"));
    EXPECT_EQ(FForm->Label4->text(), U("127分"));   // 100 + 20 + 6 + 1
}

TEST_F(AnswerSetAndExportTest, DegreeTextsAreCheckedForFormAndRepeats)
{
    // An empty Message means the text is accepted. Spaces around the text and decimals pass; a
    // closing semicolon, a missing percent sign, a comma or a number without a digit before its
    // point break the form. Repeats get a message of their own.
    const struct {
        const char* Text;
        const char* Message;
    } cases[] = {
        {"3%;5%;10%;15%", ""},
        {"2.5%;10%", ""},
        {" 3% ", ""},
        {"", "误差等级不能为空!"},
        {"3%;5%;", "误差等级设置有误,正确格式如：3%;5%;10%;15%"},
        {"3;5%", "误差等级设置有误,正确格式如：3%;5%;10%;15%"},
        {"3%,5%", "误差等级设置有误,正确格式如：3%;5%;10%;15%"},
        {".5%", "误差等级设置有误,正确格式如：3%;5%;10%;15%"},
        {"3%;5%;5%", "存在相同的误差范围,请重新设置!"},
    };
    for (const auto& c : cases) {
        FForm->lbledtDegree->setText(U(c.Text));
        EXPECT_EQ(FForm->CheckDegreeText(), U(c.Message)) << c.Text;
    }
}

TEST_F(AnswerSetAndExportTest, ExportWritesTheSettingsAndTheAnswerOfTheTickedElements)
{
    Show();
    Node(FForm->RzCTLoop, {U("WL2")})->setCheckState(0, Qt::Unchecked);
    FForm->lbledtDegree->setText(U("3%;5%;5%"));
    QTest::mouseClick(FForm->btnExport, Qt::LeftButton);
    EXPECT_EQ(Told, QStringList{U("存在相同的误差范围,请重新设置!")});
    // A refused degree text stops the export before the settings file is written, not just before
    // the answer.
    EXPECT_FALSE(QFile::exists(FDir.filePath(U("评分内容.xml"))));

    Told.clear();
    FForm->lbledtDegree->setText(U("2%;4%"));
    QTest::mouseClick(FForm->btnExport, Qt::LeftButton);
    EXPECT_EQ(Told, QStringList{U("答案导出成功！")});
    EXPECT_FALSE(FForm->isVisible());
    const QDomElement settings = FileRoot(U("评分内容.xml"));
    EXPECT_EQ(settings.attribute(U("NM")), U("评分内容"));
    EXPECT_EQ(settings.firstChildElement(U("CompSumList")).attribute(U("Degree")), U("2%;4%"));
    const QDomElement answer = FileRoot(U("标准答案.xml"));
    EXPECT_EQ(answer.attribute(U("NM")), U("标准答案"));
    EXPECT_EQ(answer.firstChildElement(U("CompTotalList")).attribute(U("Degree")), U("2%;4%"));
    QStringList loops;
    for (QDomElement l = answer.firstChildElement(U("LoopInfo")).firstChildElement(); !l.isNull(); l = l.nextSiblingElement())
        loops << l.attribute(U("NM"));
    // WL2 was unticked and so is left out of the answer. N1 is a loop the project has besides the
    // two added in SetUp().
    EXPECT_EQ(loops, QStringList({U("N1"), U("WL1")}));
    EXPECT_FALSE(answer.hasAttribute(U("NDC")));

    // Shown again, the trees come from the saved settings; a named answer goes beside it.
    Told.clear();
    Show();
    // An unticked WL2 proves that the saved file was read, as a tree built from the defaults has
    // it ticked.
    EXPECT_EQ(Node(FForm->RzCTLoop, {U("WL2")})->checkState(0), Qt::Unchecked);
    EXPECT_EQ(FForm->lbledtDegree->text(), U("2%;4%"));
    FForm->Edit1->setText(U("第一题"));
    QTest::mouseClick(FForm->btnExport, Qt::LeftButton);
    EXPECT_EQ(Told, QStringList{U("答案导出成功！")});
    EXPECT_TRUE(QFile::exists(FDir.filePath(U("第一题.xml"))));
}

TEST_F(AnswerSetAndExportTest, ConfirmSavesTheSettingsAndRefusesBadFoldersAndNames)
{
    Show();
    // The name would lead out of the project folder. It is refused before anything is written, the
    // settings included.
    FForm->Edit1->setText(U("../外面"));
    QTest::mouseClick(FForm->btnExport, Qt::LeftButton);
    EXPECT_EQ(Told, QStringList{U("文件名无效，请重新输入！")});
    EXPECT_FALSE(QFile::exists(FDir.filePath(U("评分内容.xml"))));

    Told.clear();
    // With a folder that doesn't exist both buttons give the same message, one each, and leave the
    // dialog open so the entries aren't lost.
    SetDocSavePath(FDir.filePath(U("不存在")) + u'/');
    QTest::mouseClick(FForm->btnOK, Qt::LeftButton);
    QTest::mouseClick(FForm->btnExport, Qt::LeftButton);
    EXPECT_EQ(Told, QStringList({U("当前路径有误，请重新打开工程再尝试！"), U("当前路径有误，请重新打开工程再尝试！")}));
    EXPECT_TRUE(FForm->isVisible());

    Told.clear();
    SetDocSavePath(FDir.path() + u'/');
    QTest::mouseClick(FForm->btnOK, Qt::LeftButton);
    EXPECT_TRUE(Told.isEmpty());
    EXPECT_FALSE(FForm->isVisible());
    // Confirming writes the settings file alone; the answer file comes only from the export
    // button.
    EXPECT_EQ(FileRoot(U("评分内容.xml")).attribute(U("Point")), U("100"));
    EXPECT_FALSE(QFile::exists(FDir.filePath(U("标准答案.xml"))));
}

TEST_F(AnswerSetAndExportTest, APointThatIsNoNumberIsKeptAndCountsNothing)
{
    Show();
    QTest::mouseClick(FForm->btnOK, Qt::LeftButton);
    QByteArray bytes = FileBytes(U("评分内容.xml"));
    // The replacement works on raw bytes, so it relies on the order and spacing of the attributes
    // as saved. The assertion stops the test if that pattern changes, since replace() would then
    // silently do nothing.
    const QByteArray from = "<QS NM=\"2层\" Point=\"1\"";
    ASSERT_TRUE(bytes.contains(from));
    bytes.replace(from, "<QS NM=\"2层\" Point=\"abc\"");
    QFile f(FDir.filePath(U("评分内容.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closed before the form is shown again, so that the changed bytes have reached the file when
    // it is read.
    f.close();

    Show();
    // The text abc counts as 0 in the tree but must survive the next save unchanged, so a score
    // that can't be read isn't overwritten with a 0.
    EXPECT_EQ(Node(FForm->RzCTFloorSetting, {U("楼层列表"), U("2层")})->text(0), U("2层  分值0分"));
    QTest::mouseClick(FForm->btnOK, Qt::LeftButton);
    EXPECT_TRUE(FileBytes(U("评分内容.xml")).contains("<QS NM=\"2层\" Point=\"abc\""));
}

TEST_F(AnswerSetAndExportTest, ADamagedSettingsFileIsToldAndTheDefaultsAreShown)
{
    QFile f(FDir.filePath(U("评分内容.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The elements are never closed, so this isn't well-formed XML. The user must be told exactly
    // once, with the file's name, and the form still opens with the default 20 points for the
    // loops.
    f.write("<GradeContent><LoopInfo>");
    f.close();
    Show();
    ASSERT_EQ(Told.size(), 1);
    EXPECT_TRUE(Told[0].contains(U("评分内容.xml"))) << Told[0].toStdString();
    EXPECT_EQ(FForm->RzCTLoop->topLevelItem(0)->text(0), U("回路设置  分值20分"));
}

} // namespace
