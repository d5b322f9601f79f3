/*
 * Edits a component image's picture, thumbnail and icon, and remembers which of them the user
 * touched. A host binds an image with InitComponentImage; the add and delete actions then pass
 * each change to that image, update the matching box and raise one of three modify flags.
 * UpdateComponentImage later reads these flags and saves the flagged files. The three add actions
 * share one file dialog and one loading path, the three delete actions one deleting path. The
 * image is only borrowed: BeforeDestroy unloads it and drops the pointer, at the latest from the
 * destructor.
 */
#include "Forms/component_forms/unFrmComponentPicture.h"
#include "BusiModel/components/unCaComponentImage.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaBaseImage.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "Forms/component_forms/unImage32.h"
#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace {

// The load sizes of the three pictures.
constexpr int PictureSize = 300;
constexpr int ThumbnailSize = 100;
constexpr int IconSize = 24;

// "Desc (*.a)|*.a|..." as the name filters of a Qt file dialog.
QStringList NameFilters(const QString& ADescriptions)
{
    // The parts are read in pairs, description then pattern. "Bitmap (*.bmp;*.dib)|*.bmp;*.dib"
    // becomes "Bitmap (*.bmp *.dib)", since Qt separates the patterns within one filter by spaces,
    // not semicolons.
    QStringList filters;
    const QStringList parts = ADescriptions.split(QLatin1Char('|'));
    // A last description without a pattern is dropped. An empty input splits into one empty part
    // and so gives no filter.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // The description already carries its patterns in brackets; they are cut here because the
        // next line appends them again in Qt's form.
        const QString name = parts[i].section(QStringLiteral(" ("), 0, 0);
        filters << QStringLiteral("%1 (%2)").arg(name, QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    }
    return filters;
}

QFrame* AddPanel(QWidget* AParent, int AX, int AY, int AWidth, int AHeight)
{
    auto* panel = new QFrame(AParent);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setGeometry(AX, AY, AWidth, AHeight);
    return panel;
}

// The box as a square of ASize centred in its panel, never beyond its top-left corner.
void PlaceBox(TImage32* ABox, int ASize)
{
    const QWidget* panel = ABox->parentWidget();
    // A box of 300 in the picture panel of 316 by 315 lands at x = 8 and y = 7, by integer
    // division. In a panel smaller than the box the offset would be negative, and max turns it
    // into 0. The panel is used unchecked, so the box needs a parent widget.
    ABox->setGeometry(std::max(0, (panel->width() - ASize) / 2), std::max(0, (panel->height() - ASize) / 2), ASize,
                      ASize);
}

} // namespace

TfrmComponentPicture::TfrmComponentPicture(QWidget* AOwner) : QFrame(AOwner)
{
    // The children stand at fixed coordinates without a layout, so a host that resizes the frame
    // does not move them.
    resize(662, 441);
    auto addAction = [this](const QString& AHint, QStyle::StandardPixmap AIcon) {
        auto* action = new QAction(style()->standardIcon(AIcon), AHint, this);
        action->setToolTip(AHint);
        action->setStatusTip(AHint);
        return action;
    };
    auto addButton = [this](QAction* AAction, int AX, int AY) {
        auto* button = new QToolButton(this);
        // The button takes icon, tool tip and enabled state from its action and follows later
        // changes, which is why btnEnabled deals with the actions alone.
        button->setDefaultAction(AAction);
        button->setAutoRaise(true);
        button->setGeometry(AX, AY, 24, 24);
        return button;
    };
    actPicAdd = addAction(QStringLiteral("添加图片"), QStyle::SP_DialogOpenButton);
    actPicDelete = addAction(QStringLiteral("删除图片"), QStyle::SP_TrashIcon);
    actThumbAdd = addAction(QStringLiteral("添加缩略图"), QStyle::SP_DialogOpenButton);
    actThumbDelete = addAction(QStringLiteral("删除缩略图"), QStyle::SP_TrashIcon);
    actIconAdd = addAction(QStringLiteral("添加图标"), QStyle::SP_DialogOpenButton);
    actIconDelete = addAction(QStringLiteral("删除图标"), QStyle::SP_TrashIcon);
    actIconGetPicture = addAction(QStringLiteral("截取图标"), QStyle::SP_FileDialogContentsView);

    lblPicture = new QLabel(QStringLiteral("图片"), this);
    lblPicture->setGeometry(8, 2, 80, 20);
    pnlPicture = AddPanel(this, 8, 22, 316, 315);
    btnPicAdd = addButton(actPicAdd, 8, 340);
    btnPicDelete = addButton(actPicDelete, 34, 340);

    lblThumbnail = new QLabel(QStringLiteral("缩略图"), this);
    lblThumbnail->setGeometry(340, 2, 80, 20);
    pnlThumbnail = AddPanel(this, 340, 22, 116, 114);
    btnThumbAdd = addButton(actThumbAdd, 340, 139);
    btnThumbDelete = addButton(actThumbDelete, 366, 139);

    lblIcon = new QLabel(QStringLiteral("图标"), this);
    lblIcon->setGeometry(340, 172, 80, 20);
    pnlIcon = AddPanel(this, 340, 192, 30, 30);
    btnIconAdd = addButton(actIconAdd, 340, 225);
    btnIconDelete = addButton(actIconDelete, 366, 225);
    btnIconGetPicture = addButton(actIconGetPicture, 392, 225);
    btnIconGetPicture->hide();

    // The boxes come after their panels, because each panel is the parent of its box and PlaceBox
    // reads the panel's size.
    imgPicture = new TImage32(pnlPicture);
    imgThumbnail = new TImage32(pnlThumbnail);
    imgIcon = new TImage32(pnlIcon);
    PlaceBox(imgPicture, PictureSize);
    PlaceBox(imgThumbnail, ThumbnailSize);
    PlaceBox(imgIcon, IconSize);

    dlgOpenPic = new QFileDialog(this);
    dlgOpenPic->setOption(QFileDialog::DontUseNativeDialog);
    dlgOpenPic->setFileMode(QFileDialog::ExistingFile);
    dlgOpenPic->setAcceptMode(QFileDialog::AcceptOpen);
    QString descriptions, patterns;
    // Only the descriptions are used afterwards, as they hold the patterns too.
    SupportFormatsList().BuildFilterStrings(TCaBaseImage::StaticClass(), descriptions, patterns, true);
    dlgOpenPic->setNameFilters(NameFilters(descriptions));

    connect(actPicAdd, &QAction::triggered, this, &TfrmComponentPicture::actPicAddExecute);
    connect(actPicDelete, &QAction::triggered, this, &TfrmComponentPicture::actPicDeleteExecute);
    connect(actThumbAdd, &QAction::triggered, this, &TfrmComponentPicture::actThumbAddExecute);
    connect(actThumbDelete, &QAction::triggered, this, &TfrmComponentPicture::actThumbDeleteExecute);
    connect(actIconAdd, &QAction::triggered, this, &TfrmComponentPicture::actIconAddExecute);
    connect(actIconDelete, &QAction::triggered, this, &TfrmComponentPicture::actIconDeleteExecute);
}

// If the host has called BeforeDestroy already, the pointer is null and this second call does
// nothing.
TfrmComponentPicture::~TfrmComponentPicture() { BeforeDestroy(); }

// The modify flags are not touched here, so a host that binds another image to the same frame
// resets them through the setters. The result is true with or without an image.
bool TfrmComponentPicture::InitComponentImage(TCaComponentImage* AComponentImage, const QString& AFilePath,
                                              const QString& AFileName, const QString& ACaption)
{
    FComponentImage = AComponentImage;
    FCaption = ACaption;
    PlaceBox(imgPicture, PictureSize);
    PlaceBox(imgThumbnail, ThumbnailSize);
    PlaceBox(imgIcon, IconSize);
    if (!FComponentImage) {
        imgPicture->Clear();
        imgThumbnail->Clear();
        imgIcon->Clear();
        return true;
    }
    // An empty path keeps the image's present folder, whereas the file name below is set even when
    // it is empty. Both come before the bitmaps are fetched, so that these are asked for under the
    // new location.
    if (!AFilePath.isEmpty())
        FComponentImage->SetLoadSavePath(AFilePath);
    FComponentImage->SetFileName(AFileName);
    imgPicture->SetBitmap(FComponentImage->GetPictureFile());
    imgThumbnail->SetBitmap(FComponentImage->GetThumbnailFile());
    imgIcon->SetBitmap(FComponentImage->GetIconFile());
    return true;
}

void TfrmComponentPicture::UpdateComponentImage(const QString& APath)
{
    if (!FComponentImage)
        return;
    // The folder has to change before the saves below, as they take no path of their own.
    if (!APath.isEmpty())
        FComponentImage->SetLoadSavePath(APath);
    // A deletion raises the flag as well, so Save also runs for a picture that was removed. If one
    // save throws, those after it are skipped; the flags stay raised, so another call tries all
    // the flagged files again.
    if (FIsPicModify)
        (void)FComponentImage->PictureFileX()->Save();
    if (FIsThumbModify)
        (void)FComponentImage->ThumbnailFileX()->Save();
    if (FIsIconModify)
        (void)FComponentImage->IconFileX()->Save();
}

void TfrmComponentPicture::RefreshComponentImage()
{
    if (!FComponentImage)
        return;
    const std::pair<TImage32*, TBitmap32*> boxes[] = {{imgPicture, FComponentImage->GetPictureFile()},
                                                      {imgThumbnail, FComponentImage->GetThumbnailFile()},
                                                      {imgIcon, FComponentImage->GetIconFile()}};
    // A box that already shows the right bitmap is left alone.
    for (const auto& [box, bitmap] : boxes)
        if (box->DiffersFrom(bitmap))
            box->SetBitmap(bitmap);
}

// This resets the marks held by the image's own file objects. The frame's three flags, which
// UpdateComponentImage goes by, are separate and keep their values.
void TfrmComponentPicture::RestoreModifyState()
{
    if (!FComponentImage)
        return;
    FComponentImage->PictureFileX()->SetIsModified(false);
    FComponentImage->ThumbnailFileX()->SetIsModified(false);
    FComponentImage->IconFileX()->SetIsModified(false);
}

void TfrmComponentPicture::btnEnabled(bool AEnabled)
{
    for (QAction* action : {actPicAdd, actPicDelete, actThumbAdd, actThumbDelete, actIconAdd, actIconDelete,
                            actIconGetPicture})
        action->setEnabled(AEnabled);
}

void TfrmComponentPicture::BeforeDestroy()
{
    // The image is unloaded while the pointer still leads to it. Clearing the pointer afterwards
    // turns later calls of this and the other methods into calls without an image.
    if (FComponentImage)
        (void)FComponentImage->UnLoad();
    FComponentImage = nullptr;
}

QString TfrmComponentPicture::OpenPictureFile()
{
    if (dlgOpenPic->exec() != QDialog::Accepted)
        return QString();
    // With nothing selected, value(0) gives an empty string instead of failing, so the caller has
    // one test for this and for a cancelled dialog.
    return dlgOpenPic->selectedFiles().value(0);
}

void TfrmComponentPicture::LoadChosenFile(const std::function<void(const QString&)>& ALoad)
{
    // The dialog opens only while an image is bound, so the ALoad functions may use
    // FComponentImage without a check.
    if (!FComponentImage)
        return;
    const QString file = OpenPictureFile();
    if (file.isEmpty())
        return;
    // Only an ECaException becomes a message; other exceptions pass through. A thumbnail or icon
    // whose load throws leaves its box and flag as they were, since the lines that set them are
    // not reached.
    try {
        ALoad(file);
    } catch (const ECaException& e) {
        MessageDlgOwned(e.Message(), mtInformation, MsgDlgButtons({mbOK}), this);
    }
}

void TfrmComponentPicture::actPicAddExecute()
{
    // Capturing this is enough, because LoadChosenFile runs the function before it returns and
    // does not keep it.
    LoadChosenFile([this](const QString& AFile) {
        if (TBitmap32* picture = FComponentImage->LoadPictureFile(AFile))
            imgPicture->SetBitmap(picture);
        // Empty boxes take the same picture, but only the picture counts as the user's change.
        if (imgThumbnail->Empty())
            if (TBitmap32* thumbnail = FComponentImage->LoadThumbnailFile(AFile))
                imgThumbnail->SetBitmap(thumbnail);
        if (imgIcon->Empty())
            if (TBitmap32* icon = FComponentImage->LoadIconFile(AFile))
                imgIcon->SetBitmap(icon);
        FIsPicModify = true;
    });
}

void TfrmComponentPicture::actThumbAddExecute()
{
    LoadChosenFile([this](const QString& AFile) {
        if (TBitmap32* thumbnail = FComponentImage->LoadThumbnailFile(AFile))
            imgThumbnail->SetBitmap(thumbnail);
        FIsThumbModify = true;
    });
}

void TfrmComponentPicture::actIconAddExecute()
{
    // LoadChosenFile makes the same check, but without an image the dialog's folder should not be
    // moved either.
    if (!FComponentImage)
        return;
    // The icon dialog starts in the icon store each time, whatever folder was visited before.
    dlgOpenPic->setDirectory(AppPath() + CaConsts::SysDataDir + CaConsts::SysCompStoreDir + CaConsts::IconDir);
    LoadChosenFile([this](const QString& AFile) {
        // A load that returns no bitmap changes neither the box nor the flag.
        if (TBitmap32* icon = FComponentImage->LoadIconFile(AFile)) {
            imgIcon->SetBitmap(icon);
            FIsIconModify = true;
        }
    });
}

// The caller picks the picture by three matching arguments: its box, the image's method that
// deletes it, and the flag to raise. Mixing them would clear one picture and mark another for
// saving.
void TfrmComponentPicture::DeleteImage(TImage32* ABox, const QLabel* ALabel, void (TCaComponentImage::*ADelete)(),
                                       bool& AFlag)
{
    if (ABox->Empty() || !FComponentImage) {
        // With the caption "构件" and the label "图标" the text reads "该构件没有图标！". Both go into one arg
        // call, so a "%2" inside the caption is not taken for a place marker.
        MessageDlgOwned(QStringLiteral("该%1没有%2！").arg(FCaption, ALabel->text()), mtInformation,
                        MsgDlgButtons({mbOK}), this);
        return;
    }
    // Any answer but Yes leaves the picture, the image and the flag unchanged.
    if (MessageDlgOwned(QStringLiteral("是否确定删除当前%1%2？").arg(FCaption, ALabel->text()), mtConfirmation,
                        MsgDlgButtons({mbYes, mbNo}), this) != mrYes)
        return;
    ABox->Clear();
    (FComponentImage->*ADelete)();
    AFlag = true;
}

void TfrmComponentPicture::actPicDeleteExecute()
{
    DeleteImage(imgPicture, lblPicture, &TCaComponentImage::DeletePictureImage, FIsPicModify);
}

void TfrmComponentPicture::actThumbDeleteExecute()
{
    DeleteImage(imgThumbnail, lblThumbnail, &TCaComponentImage::DeleteThumbnailImage, FIsThumbModify);
}

void TfrmComponentPicture::actIconDeleteExecute()
{
    DeleteImage(imgIcon, lblIcon, &TCaComponentImage::DeleteIconImage, FIsIconModify);
}

// AOwner must have its layout already, as it is used unchecked. What the four references receive
// belongs to AOwner or to the bar in it, so the caller must not delete it.
void AddPictureDialogButtons(QDialog* AOwner, QAction*& AOK, QAction*& ACancel, QPushButton*& ABtnOK,
                             QPushButton*& ABtnCancel)
{
    auto* bottom = new QWidget(AOwner);
    bottom->setObjectName(QStringLiteral("pnlBottom"));
    bottom->setFixedHeight(41);
    auto* buttons = new QHBoxLayout(bottom);
    buttons->addStretch(1);
    AOK = new QAction(QStringLiteral("确定"), AOwner);
    ACancel = new QAction(QStringLiteral("取消"), AOwner);
    // The text is copied once: a later change of the action's text does not reach the button,
    // unlike with a tool button's default action.
    ABtnOK = new QPushButton(AOK->text(), bottom);
    ABtnOK->setObjectName(QStringLiteral("btnOK"));
    ABtnCancel = new QPushButton(ACancel->text(), bottom);
    ABtnCancel->setObjectName(QStringLiteral("btnCancel"));
    ABtnOK->setDefault(true);
    buttons->addWidget(ABtnOK);
    buttons->addWidget(ABtnCancel);
    AOwner->layout()->addWidget(bottom);
    // The actions have no handler yet; the dialog connects AOK and ACancel to its own code.
    QObject::connect(ABtnOK, &QPushButton::clicked, AOK, &QAction::trigger);
    QObject::connect(ABtnCancel, &QPushButton::clicked, ACancel, &QAction::trigger);
}
