// The small helpers of the report windows: file-name checks, the counting-down question and
// the time stamp.
#include "BusiModel/foundation/unObject.h"
#include "BusiModel/foundation/unValidFileName.h"
#include "BusiModel/foundation/ui/unMessageFormEx.h"
#include "Forms/reports/unReportForms.h"
#include "Forms/reports/unReportUtils.h"
#include "TestSupport.h"
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QAbstractButton>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The open message dialog once it is up; none after the wait.
TMessageFormEx* OpenDialog()
{
    TMessageFormEx* found = nullptr;
    const bool up = QTest::qWaitFor([&found] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TMessageFormEx*>(w); f && f->isVisible())
                found = f;
        return found != nullptr;
    }, 3000);
    return up ? found : nullptr;
}

}

TEST(ReportUtils, IsValidFileNameRefusesForbiddenAndUnrepresentableNames)
{
    struct TCase {
        QString Name;
        bool Valid;
    };
    const TCase cases[] = {
        {QStringLiteral("图纸1"), true},
        {QStringLiteral("a.b"), true},
        {QStringLiteral(".a"), true},
        {QStringLiteral("a|b"), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral("a:b"), false},
        {QStringLiteral("a*b"), false},
        {QStringLiteral("a?b"), false},
        {QStringLiteral("a\"b"), false},
        {QStringLiteral("a<b"), false},
        {QStringLiteral("a>b"), false},
        {QStringLiteral("..."), false},
        {QStringLiteral("."), false},
        {QString(), false},
        // A character code page 936 lacks becomes "?" there and is refused.
        {QStringLiteral("\u20AC\u0E01"), false},
        {QStringLiteral("x\U0001F600"), false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IsValidFileName(c.Name), c.Valid) << c.Name.toStdString();
}

TEST(ReportUtils, NowStampTextIsTheLocalTimeWithUnderscores)
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QString stamp = NowStampText();
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{2}$")).match(stamp).hasMatch())
        << stamp.toStdString();
    const QDateTime read = QDateTime::fromString(stamp, QStringLiteral("yyyy_MM_dd_hh_mm_ss"));
    ASSERT_TRUE(read.isValid());
    EXPECT_LE(before.toSecsSinceEpoch(), read.toSecsSinceEpoch());
    EXPECT_LE(read.toSecsSinceEpoch(), after.toSecsSinceEpoch());
}

// The countdown's own timer made to tick by the test, ATicks times, then the Yes captions seen
// after each tick and the answer: ANoAfter presses No after that many ticks (never for -1).
struct TCountdownRun {
    QStringList Captions;
    QString First;
    int Answer = -1;
    bool OpenAfterTicks = false;
};

TCountdownRun RunCountdown(int ASeconds, int ATicks, int ANoAfter, bool AWithoutYes = false)
{
    TCountdownRun run;
    QTimer::singleShot(0, [&] {
        TMessageFormEx* f = OpenDialog();
        ASSERT_NE(f, nullptr);
        auto* timer = f->findChild<QTimer*>(QStringLiteral("CountdownTimer"));
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->interval(), 1000);
        timer->stop();
        QAbstractButton* yes = FindDialogButton(f, MsgDlgButtonName(mbYes));
        ASSERT_NE(yes, nullptr);
        EXPECT_EQ(FindDialogButton(f, QStringLiteral("Message")), nullptr) << "a label is no button";
        run.First = yes->text();
        if (AWithoutYes)
            yes->setObjectName(QStringLiteral("Renamed"));
        for (int tick = 0; tick < ATicks && f->isVisible(); ++tick) {
            if (tick == ANoAfter) {
                QTest::mouseClick(f->findChild<QPushButton*>(MsgDlgButtonName(mbNo)), Qt::LeftButton);
                return;
            }
            QMetaObject::invokeMethod(timer, "timeout");
            run.Captions << yes->text();
        }
        run.OpenAfterTicks = f->isVisible();
        if (f->isVisible())
            QTest::mouseClick(f->findChild<QPushButton*>(MsgDlgButtonName(mbNo)), Qt::LeftButton);
    });
    run.Answer = MessageDlgCountdown(QStringLiteral("系统将要执行自动备份，本次操作是否自动备份？"), ASeconds);
    return run;
}

TEST(ReportUtils, MessageDlgCountdownCountsOnItsTicksAndAnswersYesAtZero)
{
    const QString platform = MsgDlgButtonCaption(mbYes);
    SetMsgDlgButtonCaption(mbYes, QStringLiteral("是(&Y)"));
    TCountdownRun run = RunCountdown(30, 31, -1);
    EXPECT_EQ(run.First, QStringLiteral("是(&Y)")) << "no count before the first second";
    ASSERT_EQ(run.Captions.size(), 30);
    EXPECT_EQ(run.Captions[0], QStringLiteral("是(&Y)(29)"));
    EXPECT_EQ(run.Captions[1], QStringLiteral("是(&Y)(28)"));
    EXPECT_EQ(run.Captions.last(), QStringLiteral("是(&Y)(0)"));
    EXPECT_EQ(run.Answer, int(mrYes));
    EXPECT_FALSE(run.OpenAfterTicks);

    run = RunCountdown(30, 5, 2);
    EXPECT_EQ(run.Captions, (QStringList{QStringLiteral("是(&Y)(29)"), QStringLiteral("是(&Y)(28)")}));
    EXPECT_EQ(run.Answer, int(mrNo));

    // The platform's caption has no ")" of its own: the count replaces the earlier one.
    SetMsgDlgButtonCaption(mbYes, QStringLiteral("&Yes"));
    run = RunCountdown(3, 2, -1);
    EXPECT_EQ(run.Captions, (QStringList{QStringLiteral("&Yes(2)"), QStringLiteral("&Yes(1)")}));
    SetMsgDlgButtonCaption(mbYes, platform);
}

TEST(ReportUtils, MessageDlgCountdownOfNoSecondsWaitsAndOneWithoutYesStillAnswers)
{
    const struct {
        int Seconds;
        bool WithoutYes;
        int Answer;
        bool Open;
        int Captions;
    } cases[] = {{0, false, mrNo, true, 5}, {-3, false, mrNo, true, 5}, {2, true, mrYes, false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Seconds);
        const TCountdownRun run = RunCountdown(c.Seconds, 5, -1, c.WithoutYes);
        EXPECT_EQ(run.Answer, c.Answer);
        EXPECT_EQ(run.OpenAfterTicks, c.Open);
        ASSERT_EQ(run.Captions.size(), c.Captions);
        if (c.WithoutYes) {
            EXPECT_EQ(run.Captions[0], run.First) << "no button of that name: the caption stays";
        } else {
            EXPECT_TRUE(run.Captions[4].endsWith(QStringLiteral("(%1)").arg(c.Seconds - 5))) << run.Captions[4].toStdString();
        }
    }
}

TEST(ReportForms, TheStandInsKeepWhatTheyAreGiven)
{
    TfrmComparisonOutcome outcome;
    EXPECT_FALSE(outcome.InitData(nullptr, QStringLiteral("/p/other.caf"))) << "no document to read into";
    EXPECT_EQ(outcome.windowTitle(), QStringLiteral("工程比对结果展示"));
    TfrmReportPreview preview;
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("打印预览"));
}

TEST(ReportForms, TheSummaryPanelTakesOnlyAProjectAndRefreshesOnceSeen)
{
    TfrmCompSummaryList list;
    EXPECT_EQ(list.windowTitle(), QStringLiteral("汇总构件"));
    EXPECT_FALSE(list.NeedRefresh());
    TObject notAProject;
    list.initData(&notAProject);
    EXPECT_EQ(list.GetProject(), nullptr);
    EXPECT_FALSE(list.actSelQDDE->isEnabled()) << "nothing to bind without a project";
    // Hidden, the panel only notes the change.
    list.UpdateFrm();
    EXPECT_TRUE(list.NeedRefresh());
    list.clear();
    EXPECT_EQ(list.GetProject(), nullptr);
    EXPECT_EQ(list.SelectedSummary(), nullptr);
}
