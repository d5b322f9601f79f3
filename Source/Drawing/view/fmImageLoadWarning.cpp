/*
 * Keeps one notice strip per page, made on the first warning that is not empty and reused
 * afterwards. ShowCadLoadWarning finds the strip again by its object name among the page's direct
 * children. The page owns it, and a filter on the page's resize events keeps it as wide as the
 * page. Closing only hides the strip, so the next warning can show it again with new text.
 */
#include "Drawing/view/fmImageLoadWarning.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {
const QString BannerName = QStringLiteral("CadLoadWarningBanner");
}

TCaLoadWarningBanner::TCaLoadWarningBanner(QWidget* AParent) : QFrame(AParent)
{
    setObjectName(BannerName);
    setAutoFillBackground(true);
    setFrameShape(QFrame::StyledPanel);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xF4, 0xC2));
    pal.setColor(QPalette::WindowText, QColor(0x5C, 0x45, 0x00));
    setPalette(pal);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 4, 4);
    FLabel = new QLabel(this);
    FLabel->setWordWrap(true);
    layout->addWidget(FLabel, 1);
    FClose = new QToolButton(this);
    FClose->setText(QStringLiteral("×"));
    FClose->setToolTip(QStringLiteral("关闭"));
    FClose->setAutoRaise(true);
    layout->addWidget(FClose);
    connect(FClose, &QToolButton::clicked, this, &QWidget::hide);
    // AParent must not be null, as the filter is installed on it directly.
    AParent->installEventFilter(this);
    hide();
}

QString TCaLoadWarningBanner::Text() const { return FLabel->text(); }

void TCaLoadWarningBanner::SetText(const QString& AText)
{
    FLabel->setText(AText);
    FitToParent();
}

bool TCaLoadWarningBanner::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == parent() && AEvent->type() == QEvent::Resize)
        FitToParent();
    return QFrame::eventFilter(AWatched, AEvent);
}

void TCaLoadWarningBanner::FitToParent()
{
    const int width = parentWidget()->width();
    // The wrapped label makes the height depend on the width; without such a height the size hint
    // is used.
    setGeometry(0, 0, width, heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height());
}

TCaLoadWarningBanner* CadLoadWarningBanner(QWidget* APage)
{
    return APage ? APage->findChild<TCaLoadWarningBanner*>(BannerName, Qt::FindDirectChildrenOnly) : nullptr;
}

void ShowCadLoadWarning(QWidget* APage, const QString& AWarning)
{
    if (!APage)
        return;
    TCaLoadWarningBanner* banner = CadLoadWarningBanner(APage);
    if (AWarning.isEmpty()) {
        if (banner)
            banner->hide();
        return;
    }
    if (!banner)
        banner = new TCaLoadWarningBanner(APage);
    banner->SetText(AWarning);
    banner->show();
    banner->raise();
}
