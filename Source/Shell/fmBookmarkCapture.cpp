/*
 * Shows a bookmark's snapshot in a scrolling dialog and lets the user save a JPEG copy of it.
 * LoadPicture has to succeed before there is anything to show or save: it keeps the decoded image
 * in FPicture, which feeds both the label and the save button. A saved copy is therefore encoded
 * anew from that image, and the snapshot file itself is not read again.
 */
#include "Shell/fmBookmarkCapture.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

TfrmBookmarkCapture::TfrmBookmarkCapture(QWidget* AParent)
    : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmBookmarkCapture"));
    setWindowTitle(QStringLiteral("书签快照"));
    auto* layout = new QVBoxLayout(this);
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    imgShot = new QLabel(ScrollBox);
    imgShot->setObjectName(QStringLiteral("imgShot"));
    ScrollBox->setWidget(imgShot);
    layout->addWidget(ScrollBox);
    auto* buttons = new QHBoxLayout;
    btnSaveAs = new QPushButton(QStringLiteral("图片另存为"), this);
    btnSaveAs->setObjectName(QStringLiteral("btnSaveAs"));
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    buttons->addWidget(btnSaveAs);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    layout->addLayout(buttons);
    connect(btnSaveAs, &QPushButton::clicked, this, [this] { btnSaveAsClick(); });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

bool TfrmBookmarkCapture::LoadPicture(const QString& AFile)
{
    // A failed load returns before the label is touched, so the caller can tell from the result
    // not to open the dialog.
    if (!FPicture.load(AFile))
        return false;
    imgShot->setPixmap(QPixmap::fromImage(FPicture));
    // The scroll area leaves its widget at the size it has, so the label must be resized by hand;
    // otherwise the picture would be cut to the label's earlier size.
    imgShot->resize(FPicture.size());
    // The window opens at the picture's size as far as the screen allows; larger ones scroll.
    const int frame = 2 * ScrollBox->frameWidth();
    // With a frame of 1 pixel a side, a picture of 800 x 900 gives a minimum of 802 x 700: the
    // width fits whole and the height scrolls.
    ScrollBox->setMinimumSize(std::min(FPicture.width() + frame, 1000), std::min(FPicture.height() + frame, 700));
    return true;
}

QString TfrmBookmarkCapture::JpgFileName(const QString& AName)
{
    const QString ext = QStringLiteral(".jpg");
    const int at = AName.indexOf(ext);
    // "plan.jpg" has its match at 4 and 8 - 4 is 4, so it stays; "plan" becomes "plan.jpg". The
    // test for at >= 0 matters for three-letter names: "abc" gives -1 on both sides and would
    // otherwise pass without an extension.
    return at >= 0 && at == AName.size() - ext.size() ? AName : AName + ext;
}

void TfrmBookmarkCapture::btnSaveAsClick()
{
    QFileDialog dialog(this, QStringLiteral("图片另存为"));
    dialog.setObjectName(QStringLiteral("dlgSavePicture"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("JPEG Image File (*.jpg)"));
    // Replacing a file is asked below, after the name got its extension.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = JpgFileName(dialog.selectedFiles().constFirst());
    if (QFileInfo::exists(file)
        && MessageDlg(QStringLiteral("文件已存在，是否替换？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
        return;
    if (FPicture.save(file, "JPG"))
        MessageDlg(QStringLiteral("保存成功！"), mtInformation, MsgDlgButtons({mbOK}));
    else
        MessageDlg(QStringLiteral("保存失败！"), mtError, MsgDlgButtons({mbOK}));
}
