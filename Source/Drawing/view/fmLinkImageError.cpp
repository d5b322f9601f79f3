/*
 * Shows a load failure in a fixed-size box whose measurements follow the pixel width of the
 * message. InitData measures the text and passes the width to LayOut, which starts from the
 * default geometry, widens or heightens it and places the link last. The link is shown or hidden
 * at each show, depending on whether the help file exists.
 */
#include "Drawing/view/fmLinkImageError.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {
constexpr int DefaultClientWidth = 198;
constexpr int DefaultClientHeight = 84;
constexpr int DefaultLabelWidth = 114;
constexpr int LabelHeight = 13;
constexpr int LineWidth = 388;
} // namespace

TFrmLinkImageError::TFrmLinkImageError(QWidget* AParent)
    : QDialog(AParent), Image1(new QLabel(this)), Label1(new QLabel(this)), btnOk(new QPushButton(this)),
      lblLink(new QLabel(this))
{
    setWindowTitle(QStringLiteral("错误！"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    Image1->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    Image1->setGeometry(12, 10, 32, 32);
    Label1->setText(QStringLiteral("图纸加载失败！"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblLink->setText(QStringLiteral("<a href=\"#\">点此查看解决方法</a>"));
    lblLink->setTextFormat(Qt::RichText);
    btnOk->setText(QStringLiteral("确定"));
    btnOk->resize(75, 25);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(lblLink, &QLabel::linkActivated, this, [this] { lblLinkClick(); });
    DefaultLayout();
}

QString TFrmLinkImageError::LoadFailureText(const QString& AName, const QString& AReason)
{
    // (On one line: the box sizes itself by the text's width.)
    if (!AReason.trimmed().isEmpty())
        return QStringLiteral("无法加载图纸《") + AName + QStringLiteral("》！") + AReason.simplified();
    // The sentence stops at "if the problem persists" because the link right below the message
    // completes it.
    return QStringLiteral("无法加载图纸《") + AName + QStringLiteral("》！请重启软件再次尝试此操作，如问题依旧存在");
}

QString TFrmLinkImageError::HelpFile() { return AppPath() + QStringLiteral("图纸处理方法.chm"); }

void TFrmLinkImageError::showEvent(QShowEvent* AEvent)
{
    lblLink->setVisible(QFileInfo::exists(HelpFile()));
    QDialog::showEvent(AEvent);
}

void TFrmLinkImageError::lblLinkClick()
{
    // Staying on top is given up first, so that the help viewer or the missing-file message isn't
    // covered by this box.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    const QString file = HelpFile();
    // Checked again at the click, since the file may have gone after the box was shown.
    if (QFileInfo::exists(file))
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    else
        (void)MessageDlg(QStringLiteral("找不到文件") + file + QStringLiteral("，请确认安装正确或没有误删除！"), mtInformation,
                         MsgDlgButtons({mbOK}));
    accept();
}

void TFrmLinkImageError::DefaultLayout()
{
    setFixedSize(DefaultClientWidth, DefaultClientHeight);
    Label1->setGeometry(56, 12, DefaultLabelWidth, LabelHeight);
    btnOk->move(62, 55);
    PlaceLink();
}

void TFrmLinkImageError::PlaceLink()
{
    lblLink->adjustSize();
    lblLink->move(Label1->x(), Label1->y() + Label1->height() + 6);
}

void TFrmLinkImageError::LayOut(int ATextWidth)
{
    // Resetting first keeps repeated calls from adding up: the button's y is 55 again before extra
    // is added to it.
    DefaultLayout();
    const int w = ATextWidth;
    if (w > DefaultLabelWidth && w < LineWidth) {
        const int width = w + 90;
        Label1->resize(w, LabelHeight);
        const int rest = width - btnOk->width();
        // Centres the button, rounding up: a text of 200 gives a box of 290, a rest of 215 and x =
        // 107 + 1 = 108.
        btnOk->move(rest / 2 + rest % 2, btnOk->y());
        setFixedSize(width, DefaultClientHeight);
    } else if (w > LineWidth) {
        // Rounds up to whole lines: a text of 1000 gives 1000 / 388 = 2 with a remainder, so 3
        // lines, 26 extra pixels and a box 110 high.
        const int lines = w / LineWidth + (w % LineWidth != 0 ? 1 : 0);
        const int extra = (lines - 1) * LabelHeight;
        setFixedSize(473, DefaultClientHeight + extra);
        Label1->resize(LineWidth, LabelHeight + extra);
        btnOk->move(199, btnOk->y() + extra);
    }
    // Comes last because the link hangs 6 pixels below the label, whose height may just have
    // changed.
    PlaceLink();
}

void TFrmLinkImageError::InitData(const QString& AText)
{
    LayOut(fontMetrics().horizontalAdvance(AText));
    Label1->setText(AText);
}
