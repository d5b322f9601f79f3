#include "Forms/reports/unReportUtils.h"
#include "BusiModel/foundation/ui/unMessageFormEx.h"
#include <QDateTime>
#include <QPushButton>
#include <QTimer>

int MessageDlgCountdown(const QString& AText, int ASeconds, QWidget* AOwner)
{
    std::unique_ptr<TMessageFormEx> form =
        CreateMessageFormEx(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo}), mbYes, AOwner);
    auto* yes = form->findChild<QPushButton*>(MsgDlgButtonName(mbYes));
    const QString caption = MsgDlgButtonCaption(mbYes);
    int left = std::max(ASeconds, 0);
    auto show = [&] { yes->setText(QStringLiteral("%1 (%2)").arg(caption).arg(left)); };
    show();
    QTimer timer;
    timer.setInterval(1000);
    QObject::connect(&timer, &QTimer::timeout, form.get(), [&] {
        --left;
        if (left <= 0) {
            timer.stop();
            yes->click();
            return;
        }
        show();
    });
    if (left == 0)
        QTimer::singleShot(0, yes, &QPushButton::click);
    else
        timer.start();
    const int result = form->ShowModal();
    return result == mrYes ? int(mrYes) : int(mrNo);
}

QString NowStampText() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss")); }
