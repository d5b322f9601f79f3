#include "Shell/forms/fmUpgradeTooltip.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfrmUpgradeTooltip::TfrmUpgradeTooltip(QWidget* AParent)
    : TModalResultDialog(AParent), lblRepeatMsg(new QLabel(this)), btnUpgrade(new QPushButton(QStringLiteral("升级"), this)),
      btnUpgradeAndSave(new QPushButton(QStringLiteral("升级并另存"), this)),
      btnCancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("询问"));
    const QStringList lines = {QStringLiteral("您当前打开的是旧版本工程，"), QStringLiteral("升级工程构件后才能正常使用，"),
                               QStringLiteral("升级后部分构件需要重新套清单定额，"),
                               QStringLiteral("升级后的工程无法在低版本软件打开，"), QStringLiteral("是否升级？")};
    lblRepeatMsg->setText(lines.join(QStringLiteral("\r\n")));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);
    top->addWidget(icon);
    top->addWidget(lblRepeatMsg, 1);
    layout->addLayout(top);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnUpgrade);
    buttons->addWidget(btnUpgradeAndSave);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    btnUpgrade->setDefault(true);
    connect(btnUpgrade, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(btnUpgradeAndSave, &QPushButton::clicked, this, [this] {
        FUpgradeAndSave = true;
        done(mrYes);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}
