// The level dialog "层次设置" as the subtotal page opens it: the offered levels, the required
// component level, the order the buttons leave, and a screenshot.
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/quantities/forms/unHiberarchySet.h"
#include "TestSupport.h"
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Drives the level dialog through its own lists and buttons and compares the chosen levels, the
// messages and the dialog result. Open fills and shows the dialog, and Add and Select then pick a
// level by its exact text before a button is clicked. The fixture's hook stands in for the message
// box, so a refused OK leaves its text in Shown and the test runs on. Shown gathers texts until a
// test clears it.
QString U(const char* AText) { return QString::fromUtf8(AText); }

QStringList Texts(const QListWidget* AList)
{
    QStringList texts;
    for (int i = 0; i < AList->count(); ++i)
        texts << AList->item(i)->text();
    return texts;
}

class HiberarchySetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageDlgOwnedHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons, QObject*) {
            Shown << text;
            return qint32(mrOk);
        });
    }
    // The hook captures the fixture, so it is removed before Shown is destroyed; a message raised
    // later would otherwise write into a dead object.
    void TearDown() override { SetMessageDlgOwnedHook(nullptr); }
    // The dialog as the page opens it.
    void Open(bool AWithoutComp)
    {
        // The arguments are the offered levels, the levels OK insists on, and the flag that makes
        // adding keep the component level last.
        FDlg.DoInit({U("构件"), U("楼层"), U("回路")}, {U("构件")}, AWithoutComp);
        FDlg.show();
    }
    void Add(const char* ALevel)
    {
        const QList<QListWidgetItem*> found = FDlg.lsbSrc->findItems(U(ALevel), Qt::MatchExactly);
        // One exact match is required before first(), which must not be called on an empty list. A
        // failed ASSERT leaves this helper, not the calling test.
        ASSERT_EQ(found.size(), 1);
        FDlg.lsbSrc->setCurrentItem(found.first());
        FDlg.btnAdd->click();
    }
    void Select(const char* ALevel)
    {
        const QList<QListWidgetItem*> found = FDlg.lsbDest->findItems(U(ALevel), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // Rows selected by an earlier step are dropped first, so the next button click starts from
        // the one level named here.
        FDlg.lsbDest->clearSelection();
        FDlg.lsbDest->setCurrentItem(found.first());
    }

    TfrmHiberarchySet FDlg;
    QStringList Shown;
};

TEST_F(HiberarchySetTest, OffersTheGivenLevelsAndInsistsOnTheComponentLevel)
{
    EXPECT_EQ(FDlg.windowTitle(), U("层次设置"));
    Open(false);
    EXPECT_EQ(Texts(FDlg.lsbSrc), (QStringList{U("构件"), U("楼层"), U("回路")}));

    FDlg.btnOK->click();
    EXPECT_EQ(Shown, QStringList{U("所选层次不能为空")});
    EXPECT_TRUE(FDlg.isVisible());
    // Rejected is also the result of a dialog nobody has answered, so the visibility check above
    // is what shows that OK did not close it.
    EXPECT_EQ(FDlg.result(), QDialog::Rejected);

    Shown.clear();
    Add("楼层");
    Add("楼层"); // already chosen: nothing
    EXPECT_EQ(Texts(FDlg.lsbDest), QStringList{U("楼层")});
    FDlg.btnOK->click();
    EXPECT_EQ(Shown, QStringList{U("必须选择<构件>")});
    EXPECT_TRUE(FDlg.isVisible());
    // The chosen list already holds "楼层", yet a refused OK hands out nothing.
    EXPECT_TRUE(FDlg.ResultList().isEmpty());

    Shown.clear();
    Add("构件");
    FDlg.btnOK->click();
    EXPECT_TRUE(Shown.isEmpty());
    EXPECT_FALSE(FDlg.isVisible());
    EXPECT_EQ(FDlg.result(), QDialog::Accepted);
    // The result keeps the order of choosing: "楼层" was added first, "构件" second.
    EXPECT_EQ(FDlg.ResultList(), (QStringList{U("楼层"), U("构件")}));
}

TEST_F(HiberarchySetTest, MovingKeepsTheComponentLevelLast)
{
    Open(false);
    // Adding does not reorder unless the page asks for it.
    Add("构件");
    Add("楼层");
    EXPECT_EQ(Texts(FDlg.lsbDest), (QStringList{U("构件"), U("楼层")}));
    Select("楼层");
    FDlg.btnUp->click();
    EXPECT_EQ(Texts(FDlg.lsbDest), (QStringList{U("楼层"), U("构件")}));
    // The current row travels with the moved level (index 1 to 0), so repeated clicks go on moving
    // the same one.
    EXPECT_EQ(FDlg.lsbDest->currentItem()->text(), U("楼层"));

    // "下移" on the last level changes nothing, also with fewer levels chosen than offered.
    Select("构件");
    FDlg.btnDown->click();
    EXPECT_EQ(Texts(FDlg.lsbDest), (QStringList{U("楼层"), U("构件")}));

    // A double click on an offered level adds it too.
    QListWidgetItem* loop = FDlg.lsbSrc->findItems(U("回路"), Qt::MatchExactly).first();
    FDlg.lsbSrc->setCurrentItem(loop);
    // The signal is emitted directly in place of mouse events; the row is made current beforehand,
    // as a real double click would have done.
    emit FDlg.lsbSrc->itemDoubleClicked(loop);
    EXPECT_EQ(Texts(FDlg.lsbDest), (QStringList{U("楼层"), U("构件"), U("回路")}));
    Select("回路");
    FDlg.btnUp->click();
    EXPECT_EQ(Texts(FDlg.lsbDest), (QStringList{U("楼层"), U("回路"), U("构件")}));
    Select("楼层");
    FDlg.btnDown->click();
    EXPECT_EQ(Texts(FDlg.lsbDest), (QStringList{U("回路"), U("楼层"), U("构件")}));
    EXPECT_EQ(FDlg.lsbDest->currentItem()->text(), U("楼层"));

    // Double clicking a chosen level takes it out; "清除" takes all.
    Select("回路");
    emit FDlg.lsbDest->itemDoubleClicked(FDlg.lsbDest->currentItem());
    EXPECT_EQ(Texts(FDlg.lsbDest), (QStringList{U("楼层"), U("构件")}));
    FDlg.btnClear->click();
    EXPECT_TRUE(Texts(FDlg.lsbDest).isEmpty());
}

TEST_F(HiberarchySetTest, TheCombinedViewsAddTheComponentLevelLast)
{
    Open(true);
    // Same two clicks as in the moving test, but with the flag on: "楼层" slips in before "构件".
    Add("构件");
    Add("楼层");
    EXPECT_EQ(Texts(FDlg.lsbDest), (QStringList{U("楼层"), U("构件")}));
    // "楼层" and "构件" are not doubled; the missing "回路" goes in before "构件".
    FDlg.btnAddAll->click();
    EXPECT_EQ(Texts(FDlg.lsbDest), (QStringList{U("楼层"), U("回路"), U("构件")}));

    FDlg.resize(380, 280);
    const QString shot = testsupport::SaveWidgetScreenshot(FDlg, U("hiberarchy_set.png"));
    EXPECT_FALSE(shot.isEmpty());
}

} // namespace
