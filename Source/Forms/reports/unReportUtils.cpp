#include "Forms/reports/unReportUtils.h"
#include "BusiModel/foundation/ui/unMessageFormEx.h"
#include <QDateTime>
#include <QPushButton>
#include <QTimer>

namespace {

// The Yes caption without the count of an earlier tick: up to its first ")" when it has one and
// is no "Yes" caption (so "是(&Y)" stays whole), else up to its first "(".
QString CountdownBaseCaption(const QString& ACaption)
{
    const qsizetype close = ACaption.indexOf(QLatin1Char(')'));
    if (close >= 0 && !ACaption.contains(QLatin1String("Yes")))
        return ACaption.left(close + 1);
    const qsizetype open = ACaption.indexOf(QLatin1Char('('));
    return open < 0 ? ACaption : ACaption.left(open);
}

} // namespace

int MessageDlgCountdown(const QString& AText, int ASeconds, QWidget* AOwner)
{
    std::unique_ptr<TMessageFormEx> form =
        CreateMessageFormEx(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo}), mbYes, AOwner);
    TMessageFormEx* dialog = form.get();
    // The seconds left live on the dialog's own timer.
    auto* timer = new QTimer(dialog);
    timer->setObjectName(QStringLiteral("CountdownTimer"));
    timer->setInterval(1000);
    timer->setProperty("Tag", ASeconds);
    QObject::connect(timer, &QTimer::timeout, dialog, [dialog, timer] {
        QAbstractButton* yes = FindDialogButton(dialog, MsgDlgButtonName(mbYes));
        const QString base = yes ? CountdownBaseCaption(yes->text()) : QString();
        const int left = timer->property("Tag").toInt() - 1;
        timer->setProperty("Tag", left);
        if (yes)
            yes->setText(base + QLatin1Char('(') + QString::number(left) + QLatin1Char(')'));
        if (left == 0) {
            timer->stop();
            dialog->done(mrYes);
        }
    });
    timer->start();
    const int result = form->ShowModal();
    return result == mrYes ? int(mrYes) : int(mrNo);
}

QString NowStampText() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss")); }
