// The automatic backup's question in the real window with the sample project open: its Yes
// button counts the seconds down on the dialog's own timer (its ticks driven here), Yes at zero
// makes the backup, No before makes none.
#include "RoadSupport.h"
#include "BusiModel/foundation/ui/unMessageFormEx.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include <QAbstractButton>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

namespace road {
namespace {

class RoadBackupCountdownTest : public TRoad {
protected:
    // The backup folders made for the open project.
    QStringList Backups() const
    {
        QStringList all;
        for (const QFileInfo& project : QDir(FRoot.path()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            all += QDir(project.absoluteFilePath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return all;
    }
    // The question answered after ATicks ticks of its timer with No, or (ANo false) left to
    // count down to zero; the Yes captions after each tick.
    QStringList AskAndAnswer(int ATicks, bool ANo)
    {
        QStringList captions;
        Answers.Then([&](QWidget* AWindow) {
            auto* form = qobject_cast<TMessageFormEx*>(AWindow);
            ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
            auto* timer = form->findChild<QTimer*>(QStringLiteral("CountdownTimer"));
            ASSERT_NE(timer, nullptr);
            timer->stop();
            QAbstractButton* yes = FindDialogButton(form, MsgDlgButtonName(mbYes));
            ASSERT_NE(yes, nullptr);
            captions << yes->text();
            for (int tick = 0; tick < ATicks && form->isVisible(); ++tick) {
                QMetaObject::invokeMethod(timer, "timeout");
                captions << yes->text();
                if (tick == 1)
                    Shot(ANo ? QStringLiteral("2-before-no") : QStringLiteral("1-counting"), form);
            }
            if (ANo)
                QTest::mouseClick(FindDialogButton(form, MsgDlgButtonName(mbNo)), Qt::LeftButton);
        });
        if (!ANo)
            Answers.Then([this](QWidget* AWindow) {
                FDone = WindowText(AWindow);
                QAbstractButton* ok = FindButton(AWindow, U("确定"));
                ASSERT_NE(ok, nullptr) << FDone.toStdString();
                QTest::mouseClick(ok, Qt::LeftButton);
            });
        QTimer::singleShot(0, Main(), [this] { Main()->tmrAutoBackUpTimer(); });
        EXPECT_TRUE(WaitUntil([this] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
        // The backup, when one is made, runs behind the progress window after the answer.
        EXPECT_TRUE(WaitUntil([this] { return !Main()->FIsAutoSaving && Main()->tmrAutoBackUp->isActive(); }));
        return captions;
    }

    QTemporaryDir FRoot;
    // The notice after a backup.
    QString FDone;
};

} // namespace

TEST_F(RoadBackupCountdownTest, TheQuestionCountsDownAndYesAtZeroBacksUpWhileNoBacksUpNothing)
{
    ASSERT_TRUE(WaitUntil([this] { return Main()->GetCurProject() != nullptr; })) << "the sample project never opened";
    ASSERT_TRUE(FRoot.isValid());
    Main()->FAutoBackUpInterval = 30;
    Main()->FAutoBackUpDirectory = FRoot.path() + QLatin1Char('/');
    Main()->FAutoBackUpAskSeconds = 30;
    const int oldCount = TfrmMain::AutoBackUpCount;
    TfrmMain::AutoBackUpCount = 3;
    Main()->FNeedAutoSave = false;

    const QStringList counted = AskAndAnswer(2, true);
    ASSERT_EQ(counted.size(), 3);
    EXPECT_EQ(counted[0], U("是(&Y)"));
    EXPECT_EQ(counted[1], U("是(&Y)(29)"));
    EXPECT_EQ(counted[2], U("是(&Y)(28)"));
    EXPECT_TRUE(Backups().isEmpty()) << "No makes no backup";

    Main()->FNeedAutoSave = false;
    const QStringList all = AskAndAnswer(40, false);
    ASSERT_EQ(all.size(), 31) << "the question answers itself at the 30th tick";
    EXPECT_EQ(all.last(), U("是(&Y)(0)"));
    EXPECT_TRUE(FDone.contains(U("工程备份完毕!"))) << FDone.toStdString();
    ASSERT_TRUE(WaitUntil([this] { return Backups().size() == 1; })) << Answers.Seen.join(u'|').toStdString();
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
    Shot(QStringLiteral("3-backed-up"));
    TfrmMain::AutoBackUpCount = oldCount;
    Main()->FAutoBackUpInterval = 0;
    Main()->tmrAutoBackUp->stop();
}

} // namespace road
