#include "CommForm/unCaCustomHint.h"
#include <QLabel>
#include <QVBoxLayout>

TCaCustomHint::TCaCustomHint(QWidget* AOwner) : QFrame(AOwner, Qt::ToolTip), FText(new QLabel(this))
{
    setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(FText);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    FText->setForegroundRole(QPalette::ToolTipText);
    FShowTimer.setSingleShot(true);
    FHideTimer.setSingleShot(true);
    FShowTimer.setInterval(500);
    FHideTimer.setInterval(5000);
    connect(&FShowTimer, &QTimer::timeout, this, [this] { ShowNow(); });
    connect(&FHideTimer, &QTimer::timeout, this, [this] { HideHint(); });
}

void TCaCustomHint::ShowHint(const QRect& AScreenRect, const QStringList& ALines, const QString& ATitle)
{
    HideHint();
    FRect = AScreenRect;
    FLines = ALines;
    FTitle = ATitle;
    setToolTip(ATitle);
    FText->setText(ALines.join(QLatin1Char('\n')));
    FShowTimer.start();
}

void TCaCustomHint::HideHint()
{
    FShowTimer.stop();
    FHideTimer.stop();
    hide();
}

void TCaCustomHint::ShowNow()
{
    adjustSize();
    move(FRect.right() + 2, FRect.top());
    show();
    FHideTimer.start();
}
