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

TEST(ReportUtils, MessageDlgCountdownAnswersYesWhenTheTimeIsUp)
{
    QString caption;
    QTimer::singleShot(0, [&caption] {
        if (TMessageFormEx* f = OpenDialog())
            if (auto* yes = f->findChild<QPushButton*>(MsgDlgButtonName(mbYes)))
                caption = yes->text();
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(MessageDlgCountdown(QStringLiteral("继续？"), 1), int(mrYes));
    EXPECT_GE(clock.elapsed(), 900) << "it waits the second out";
    EXPECT_TRUE(caption.endsWith(QStringLiteral("(1)"))) << caption.toStdString();
}

TEST(ReportUtils, MessageDlgCountdownShowsTheSecondsLeftAndAnswersNo)
{
    QStringList captions;
    QTimer::singleShot(0, [&captions] {
        TMessageFormEx* f = OpenDialog();
        ASSERT_NE(f, nullptr);
        auto* yes = f->findChild<QPushButton*>(MsgDlgButtonName(mbYes));
        captions << yes->text();
        QTest::qWait(1200);
        captions << yes->text();
        QTest::mouseClick(f->findChild<QPushButton*>(MsgDlgButtonName(mbNo)), Qt::LeftButton);
    });
    EXPECT_EQ(MessageDlgCountdown(QStringLiteral("继续？"), 5), int(mrNo));
    ASSERT_EQ(captions.size(), 2);
    EXPECT_TRUE(captions[0].endsWith(QStringLiteral("(5)"))) << captions[0].toStdString();
    EXPECT_TRUE(captions[1].endsWith(QStringLiteral("(4)"))) << captions[1].toStdString();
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
