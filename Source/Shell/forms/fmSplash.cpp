#include "Shell/forms/fmSplash.h"
#include "App/unCaAppGlobals.h"
#include "BusiModel/project/unCaProject.h"
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QUrl>

namespace {

constexpr int PictureWidth = 520;
constexpr int PictureHeight = 320;
constexpr int LineHeight = 20;
constexpr int FirstLine = 150;

QPixmap SplashPicture()
{
    QPixmap picture(PictureWidth, PictureHeight);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, PictureHeight);
    gradient.setColorAt(0, QColor(0xFF, 0xD6, 0xA3));
    gradient.setColorAt(1, QColor(0xFF, 0xFF, 0xFF));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(QColor(0xE0, 0x80, 0x20));
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return picture;
}

void CentreOnScreen(QWidget* AForm)
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = AForm->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        AForm->move(frame.topLeft());
    }
}

}

TCaIdentityForm::TCaIdentityForm(QWidget* AParent) : TModalResultDialog(AParent)
{
    setFixedSize(PictureWidth, PictureHeight);
    imgSplash = new QLabel(this);
    imgSplash->setObjectName(QStringLiteral("imgSplash"));
    imgSplash->setGeometry(0, 0, PictureWidth, PictureHeight);
    imgSplash->setPixmap(SplashPicture());

    lbEdition = new QLabel(GetProductCaption(), this);
    lbEdition->setObjectName(QStringLiteral("lbEdition"));
    lbEdition->setGeometry(24, 40, PictureWidth - 48, 40);
    QFont big = lbEdition->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    lbEdition->setFont(big);

    lblVersion = new QLabel(CurrentExeVersionText(), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setGeometry(24, 88, PictureWidth - 48, LineHeight);

    FNextLine = FirstLine;
    lblOwnership = AddLine(QString(), QString::fromUtf16(maker::Ownership));
    lblCompany = AddLine(QString(), QString::fromUtf16(maker::Company));
    lblTelephone = AddLine(QStringLiteral("客服电话："), QString::fromUtf16(maker::Telephone));
    lblWebsite = AddLine(QStringLiteral("更多信息请点击："), QString::fromUtf16(maker::Website));
    lblWebsiteOfEc = AddLine(QString(), QString::fromUtf16(maker::WebsiteOfEc));
    for (QLabel* web : {lblWebsite, lblWebsiteOfEc})
        web->setCursor(Qt::PointingHandCursor);
    for (QLabel* clickable : {imgSplash, lblVersion, lblWebsite, lblWebsiteOfEc})
        clickable->installEventFilter(this);
    lblOwnership->setObjectName(QStringLiteral("lblOwnership"));
    lblCompany->setObjectName(QStringLiteral("lblCompany"));
    lblTelephone->setObjectName(QStringLiteral("lblTelephone"));
    lblWebsite->setObjectName(QStringLiteral("lblWebsite"));
    lblWebsiteOfEc->setObjectName(QStringLiteral("lblWebsiteOfEc"));
    CentreOnScreen(this);
}

QLabel* TCaIdentityForm::AddLine(const QString& ACaption, const QString& AText)
{
    constexpr int captionWidth = 120;
    int left = 24;
    if (!ACaption.isEmpty()) {
        auto* caption = new QLabel(ACaption, this);
        caption->setGeometry(left, FNextLine, captionWidth, LineHeight);
        left += captionWidth;
    }
    auto* label = new QLabel(AText, this);
    label->setGeometry(left, FNextLine, PictureWidth - left - 24, LineHeight);
    FNextLine += LineHeight;
    return label;
}

bool TCaIdentityForm::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton) {
        if (AWatched == lblWebsite || AWatched == lblWebsiteOfEc)
            OpenWebsite(static_cast<QLabel*>(AWatched));
        if (AWatched == imgSplash || AWatched == lblVersion || AWatched == lblWebsite || AWatched == lblWebsiteOfEc) {
            SetModalResultOk();
            return true;
        }
    }
    return TModalResultDialog::eventFilter(AWatched, AEvent);
}

void TCaIdentityForm::OpenWebsite(QLabel* ALabel)
{
    // A desktop without a browser answers false; the address is then simply not opened.
    (void)QDesktopServices::openUrl(QUrl(ALabel->text()));
}

TfrmSplash::TfrmSplash(QWidget* AParent) : TCaIdentityForm(AParent)
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    lblMsg = AddLine(QString(), QString());
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    CentreOnScreen(this);
}

void TfrmSplash::ShowMessage(const QString& AMsg)
{
    lblMsg->setText(AMsg);
    lblMsg->repaint();
}

TfrmAbout::TfrmAbout(QWidget* AParent) : TCaIdentityForm(AParent)
{
    setWindowTitle(QStringLiteral("关于..."));
    lblAddress = AddLine(QStringLiteral("地址："), QString::fromUtf16(maker::Address));
    lblAddress->setObjectName(QStringLiteral("lblAddress"));
    lblPostCode = AddLine(QStringLiteral("邮编："), QString::fromUtf16(maker::PostCode));
    lblPostCode->setObjectName(QStringLiteral("lblPostCode"));
    CentreOnScreen(this);
}
