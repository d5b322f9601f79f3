// The related project bill items dialog on a real project and a real bill library, worked as a
// user works it: shown modally, rows picked and buttons pressed while it runs, its questions
// answered by the test, the summary's lines checked after.
#include "../quantities/SummaryTreeTestSupport.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "Forms/bills/unFrmPrjListing.h"
#include "TestQDDELibs.h"
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace summarytreetest;

namespace {

const QString BillLib = QStringLiteral("2013版建设工程工程量清单");

class PrjListingTest : public SummaryTreeTest {
protected:
    void SetUp() override
    {
        SummaryTreeTest::SetUp();
        // The names stored here are checked later: a line bound to 030411001 must be called 配管,
        // which shows that it was read from this library.
        FLibs.MakeListLib(BillLib, {U("insert into \"Listing\" values ('030411001', '配管', 'm', '0104', 'PG')"),
                                    U("insert into \"Listing\" values ('030412001', '普通灯具', '套', '0104', 'DJ')")});
        FPrj->SetListLib(BillLib);
        // Questions no longer open a box: the text is noted in Asked and the current Answer goes
        // back to the caller. The hook holds this fixture's pointer, so TearDown must remove it
        // before the fixture dies.
        SetMessageDlgHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
            Asked << AText;
            return Answer;
        });
        FFloor = AddFloor(U("1"));
    }
    void TearDown() override
    {
        SetMessageDlgHook({});
        SummaryTreeTest::TearDown();
    }
    // A function with a result cannot use the ASSERT macros, so a missing summary is reported here
    // and the null pointer still goes to the caller.
    TCaCompSummary* NewSummary(const QString& AName)
    {
        TCaCompSummary* summary = SummaryOf(Comp(AddSet(AName), U("3"), FFloor));
        EXPECT_NE(summary, nullptr);
        return summary;
    }
    static QStringList LineCodes(TCaCompSummary* ASummary)
    {
        QStringList codes;
        TCaCompQtyStatList* lines = ASummary->GetCompQtyStatList();
        for (int i = 0; i < lines->Count(); ++i) {
            QString text = lines->GetStat(i)->GetDispCode();
            for (int j = 0; j < lines->GetStat(i)->Count(); ++j)
                text += U("/") + lines->GetStat(i)->GetSubStat(j)->GetCode();
            codes << text;
        }
        return codes;
    }
    static QStringList ListedCodes(const TfrmPrjListing& ADialog)
    {
        QStringList codes;
        for (int row = 0; row < ADialog.zqgPrjListing->rowCount(); ++row)
            codes << ADialog.zqgPrjListing->item(row, 1)->text();
        return codes;
    }
    // The click aims at column 1, the code column that ListedCodes reads; the row must exist and
    // be visible.
    static void ClickRow(QTableWidget* AGrid, int ARow)
    {
        QTest::mouseClick(AGrid->viewport(), Qt::LeftButton, {}, AGrid->visualItemRect(AGrid->item(ARow, 1)).center());
    }
    // Shows the dialog modally; AWork runs while it shows, as the user's gestures.
    static int RunModal(TfrmPrjListing& ADialog, const std::function<void()>& AWork)
    {
        // Set by the timer's work and checked after exec, so a dialog that closes before the
        // gestures ran fails the test and does not pass unnoticed.
        bool ran = false;
        // The timer is queued before exec and fires inside its event loop, because exec blocks
        // this function. The captured references stay valid for the same reason, and the dialog as
        // context object drops the call if it is destroyed first.
        QTimer::singleShot(0, &ADialog, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&ADialog));
            ran = true;
            AWork();
            // Work that leaves the dialog open would keep exec running for ever. The reject ends
            // it, so a refused action shows up as the result Rejected.
            if (ADialog.isVisible())
                ADialog.reject();
        });
        const int result = ADialog.exec();
        EXPECT_TRUE(ran);
        return result;
    }
    void Shot(QWidget* AWidget, const QString& AName)
    {
        const QImage shot = AWidget->grab().toImage();
        EXPECT_FALSE(shot.isNull());
        // The picture is taken and checked on every call, but written to disk only when the
        // environment variable names a directory.
        const QString dir = QString::fromLocal8Bit(qgetenv("CA_SCREENSHOT_DIR"));
        if (!dir.isEmpty()) {
            EXPECT_TRUE(shot.save(dir + QLatin1Char('/') + AName));
        }
    }

    testsupport::TTestQDDELibs FLibs;
    TCaBluePrint* FFloor = nullptr;
    QStringList Asked;
    // Yes unless a test sets something else; the hook reads it at the moment of each question.
    qint32 Answer = mrYes;
};

TEST_F(PrjListingTest, ACodeWithoutProjectBillItemBindsAtOnce)
{
    TCaCompSummary* s = NewSummary(U("电线管"));
    TfrmPrjListing dialog;
    // False means there was nothing to choose from: the bill item is bound inside the call and the
    // dialog need not be shown.
    EXPECT_FALSE(dialog.InitAppendData(U("030411001"), s->GetCompQtyStatList()));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(LineCodes(s), QStringList{U("030411001001")});
    EXPECT_EQ(s->GetCompQtyStatList()->GetStat(0)->GetName(), U("配管"));
    EXPECT_EQ(s->GetCompQtyStatList()->GetStat(0)->GetStoredSumCode(), U("工程量"));
    EXPECT_TRUE(Asked.isEmpty());

    // A list that is not a summary's in a project is refused.
    TCaCompQtyStatList loose;
    // A refused list returns false as well, so the result alone does not say that a line was
    // bound; callers that need to know must look at the lines.
    EXPECT_FALSE(dialog.InitAppendData(U("030411001"), &loose));
    EXPECT_FALSE(dialog.InitReplaceData(U("030411001"), nullptr));
}

TEST_F(PrjListingTest, ReplacingWithoutRelatedItemsReadsTheBillAtOnce)
{
    TCaCompSummary* s = NewSummary(U("电线管"));
    // The line starts with another code and a quota. The comparison below has no slash, so it
    // proves that the old quota went away along with the old code.
    Bind(s, U("030412001"), {U("旧定额")});
    TCaCompQtyStat* line = s->GetCompQtyStatList()->GetStat(0);
    TfrmPrjListing dialog;
    EXPECT_FALSE(dialog.InitReplaceData(U("030411001"), line));
    EXPECT_EQ(LineCodes(s), QStringList{U("030411001001")}) << "the line is cleared and linked";
    // The choice between with and without quotas belongs to appending and is hidden when a line is
    // replaced.
    EXPECT_TRUE(dialog.rgAppendOpt->isHidden());
}

TEST_F(PrjListingTest, ASummaryCannotReuseAnotherNumberOfItsLibraryCode)
{
    TCaCompSummary* a = NewSummary(U("管A"));
    TCaCompSummary* b = NewSummary(U("管B"));
    Bind(a, U("030411001"), {U("配管敷设")});
    Bind(b, U("030411001"));
    ASSERT_EQ(LineCodes(a), QStringList{U("030411001001/1-1")});
    ASSERT_EQ(LineCodes(b), QStringList{U("030411001002")});

    TfrmPrjListing dialog;
    ASSERT_TRUE(dialog.InitAppendData(U("030411001"), a->GetCompQtyStatList()));
    EXPECT_EQ(ListedCodes(dialog), (QStringList{U("030411001001"), U("030411001002")}));
    EXPECT_EQ(dialog.lblNo->text(), U("030411001"));
    EXPECT_FALSE(dialog.lblHead->isHidden());
    EXPECT_EQ(dialog.lblHead->text(), U("工程中前面编号为"));
    EXPECT_EQ(dialog.lblTail->text(), U("的清单项列表如下: "));
    const int result = RunModal(dialog, [&] {
        // Row 1 is the bill item of the other summary. Its number 002 differs from the 001 this
        // summary holds, but the library code is the same, and that is what the refusal goes by.
        ClickRow(dialog.zqgPrjListing, 1);
        EXPECT_EQ(dialog.GetCurSelPrjListing()->GetDispCode(), U("030411001002"));
        EXPECT_EQ(dialog.zqgRelaComp->rowCount(), 1);
        EXPECT_EQ(dialog.zqgRelaComp->item(0, 1)->text(), b->GetName());
        Shot(&dialog, U("prjlisting.png"));
        QTest::mouseClick(dialog.btnUsePrjListing, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << "a refusal keeps the dialog";
    });
    // The refusal left the dialog open, so this result comes from the reject in RunModal.
    EXPECT_EQ(result, int(QDialog::Rejected));
    EXPECT_EQ(Asked, QStringList{U("已经存在相同编号清单[030411001 配管030411001],不能引用!")});
    EXPECT_EQ(LineCodes(a), QStringList{U("030411001001/1-1")});
}

TEST_F(PrjListingTest, ReusingAppendsWithOrWithoutQuotas)
{
    TCaCompSummary* a = NewSummary(U("管A"));
    TCaCompSummary* withQuotas = NewSummary(U("管B"));
    TCaCompSummary* bare = NewSummary(U("管C"));
    TCaListing* bill = Bind(a, U("030411001"), {U("配管敷设"), U("穿线")});
    // The bill item takes its summary's conditions, as the workbench gives them.
    bill->SetCompSumCondList(a->GetInputParamCondList());
    // Equal conditions are a precondition here: unequal ones would bring up the question tested in
    // DifferentConditionsAskBeforeReuse, and Asked would not stay empty.
    ASSERT_TRUE(a->GetInputParamCondList()->Equals(bare->GetInputParamCondList()));

    TfrmPrjListing first;
    ASSERT_TRUE(first.InitAppendData(U("030411001"), withQuotas->GetCompQtyStatList()));
    EXPECT_EQ(RunModal(first, [&] {
                  EXPECT_TRUE(first.rbWithQuota->isChecked());
                  ClickRow(first.zqgPrjListing, 0);
                  // A double click on the row does the work of the use button and closes the
                  // dialog with Accepted.
                  QTest::mouseDClick(first.zqgPrjListing->viewport(), Qt::LeftButton, {},
                                     first.zqgPrjListing->visualItemRect(first.zqgPrjListing->item(0, 1)).center());
              }),
              int(QDialog::Accepted));
    EXPECT_EQ(LineCodes(withQuotas), QStringList{U("030411001001/1-1/1-2")});
    // Reuse links the line to the same bill item object, so both summaries now share it and no
    // copy is made.
    EXPECT_EQ(withQuotas->GetCompQtyStatList()->GetStat(0)->GetStatItem(), bill);

    TfrmPrjListing second;
    ASSERT_TRUE(second.InitAppendData(U("030411001"), bare->GetCompQtyStatList()));
    EXPECT_EQ(RunModal(second, [&] {
                  // No row is clicked in this dialog; the button works on the row that is current
                  // when it opens.
                  QTest::mouseClick(second.rbWithoutQuota, Qt::LeftButton);
                  QTest::mouseClick(second.btnUsePrjListing, Qt::LeftButton);
              }),
              int(QDialog::Accepted));
    EXPECT_EQ(LineCodes(bare), QStringList{U("030411001001")}) << "不带定额 appends the bill line alone";
    EXPECT_EQ(Asked, QStringList{});
}

TEST_F(PrjListingTest, DifferentConditionsAskBeforeReuse)
{
    TCaCompSummary* a = NewSummary(U("管A"));
    TCaCompSummary* b = NewSummary(U("管B"));
    Bind(a, U("030411001"));
    // Gives the second summary a condition that the bill item of the first does not have, which is
    // the difference the question is about.
    auto cond = std::make_unique<TCaInputParamCond>();
    cond->SetCondName(U("管径"));
    cond->SetValue(U("20"));
    cond->SetOwner(b->GetInputParamCondList());
    (void)b->GetInputParamCondList()->IOwningList::Add(std::move(cond));
    // No has to come first: it leaves the summary without lines, so the second pass starts from
    // the same state. After a yes the summary would already hold a line of this code.
    for (const qint32 answer : {qint32(mrNo), qint32(mrYes)}) {
        Answer = answer;
        Asked.clear();
        TfrmPrjListing dialog;
        ASSERT_TRUE(dialog.InitAppendData(U("030411001"), b->GetCompQtyStatList()));
        (void)RunModal(dialog, [&] { QTest::mouseClick(dialog.btnUsePrjListing, Qt::LeftButton); });
        EXPECT_EQ(Asked, QStringList{U("当前选中的清单的项目特征项与当前汇总构件不一致。 是否继续？")});
        // The question is the same both times; the answer alone decides between no line and one
        // line.
        EXPECT_EQ(LineCodes(b).size(), answer == mrYes ? 1 : 0);
    }
}

TEST_F(PrjListingTest, NewBillItemUnlessTheSummaryHasItsCode)
{
    TCaCompSummary* a = NewSummary(U("管A"));
    TCaCompSummary* b = NewSummary(U("管B"));
    Bind(a, U("030411001"));
    TfrmPrjListing refused;
    // This summary already has a line of the code, so a further bill item for it is refused with a
    // message and not offered as a question.
    ASSERT_TRUE(refused.InitGuidData(nullptr, a->GetCompQtyStatList(), cpsAppend));
    EXPECT_TRUE(refused.lblHead->isHidden());
    (void)RunModal(refused, [&] { QTest::mouseClick(refused.btnCreateListing, Qt::LeftButton); });
    EXPECT_EQ(Asked, QStringList{U("该清单编码的清单已经存在，不能添加")});

    Asked.clear();
    TfrmPrjListing made;
    ASSERT_TRUE(made.InitGuidData(nullptr, b->GetCompQtyStatList(), cpsAppend));
    EXPECT_EQ(RunModal(made, [&] { QTest::mouseClick(made.btnCreateListing, Qt::LeftButton); }), int(QDialog::Accepted));
    // Number 001 is taken by the first summary's bill item, so the new one becomes 002.
    EXPECT_EQ(LineCodes(b), QStringList{U("030411001002")}) << "a new project bill item of the code";
    EXPECT_EQ(b->GetCompQtyStatList()->GetStat(0)->GetName(), U("配管")) << "read from the bill database";
    EXPECT_TRUE(Asked.isEmpty());
}

TEST_F(PrjListingTest, BudgetProjectHidesReuseAcrossFloorTypes)
{
    FPrj->GetPrjSurvey()->SetPrjType(U("V2.7.0版本及以后"));
    ASSERT_TRUE(FPrj->PrjIsBudget());
    TCaCompSummary* above = NewSummary(U("管A"));
    TCaCompSummary* below = NewSummary(U("管B"));
    TCaCompSummary* above2 = NewSummary(U("管C"));
    // Floors 1 and 2 count as above ground and B1 as below. The bill item bound on floor 1 may be
    // reused for floor 2 but not for B1.
    above->SetSpaceType(U("1"));
    below->SetSpaceType(U("B1"));
    above2->SetSpaceType(U("2"));
    Bind(above, U("030411001"));
    TfrmPrjListing other;
    // Still true for the other floor type: the dialog opens with its list, and only the reuse
    // action is taken away.
    ASSERT_TRUE(other.InitAppendData(U("030411001"), below->GetCompQtyStatList()));
    // A QAction has its own visible flag, so it can be read before the dialog is shown. The button
    // is a widget and reports visible only inside a shown window, hence the two modal runs below.
    EXPECT_FALSE(other.AcUsePrjListing->isVisible());
    TfrmPrjListing same;
    ASSERT_TRUE(same.InitAppendData(U("030411001"), above2->GetCompQtyStatList()));
    EXPECT_TRUE(same.AcUsePrjListing->isVisible());
    (void)RunModal(same, [&] { EXPECT_TRUE(same.btnUsePrjListing->isVisible()); });
    (void)RunModal(other, [&] { EXPECT_FALSE(other.btnUsePrjListing->isVisible()); });
}

} // namespace
