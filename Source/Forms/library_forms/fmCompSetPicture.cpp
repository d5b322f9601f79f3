/*
 * Moves a class's own pictures onto its current template, lets the frame edit them there, and on
 * OK has the frame update the pictures of every template of the class. InitData has to run first,
 * because it sets the class, the template and the image form that the handlers use. OK, Cancel and
 * closing the window hide the dialog without destroying it. The cut icon comes back through a
 * callback that may run long after the button was pressed.
 */
#include "Forms/library_forms/fmCompSetPicture.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaComponentImage.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Forms/component_forms/unCaCompSetImageFormIntf.h"
#include "Forms/component_forms/unFrmComponentPicture.h"
#include "Forms/component_forms/unImage32.h"
#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A picture the template has no file of: the class's own picture of the kind (the file chosen
// but not saved yet, else its stored file) is loaded into it. The template shows the class's
// bitmap without a file of its own, so what counts is its file: otherwise the picture would be
// lost once the class's own is deleted.
void TakeOver(TCaComponentImageFile* ATemplateFile, TCaComponentImageFile* AClassFile,
              TBitmap32* (TCaComponentImage::*ALoad)(const QString&), TCaComponentImage* ATemplateImage)
{
    // A template with a file of its own, whether newly chosen or already stored, keeps it; the
    // class's picture fills gaps only.
    if (!ATemplateFile->GetLoadFileName().isEmpty() || !ATemplateFile->GetFullFileName().isEmpty())
        return;
    QString name = AClassFile->GetLoadFileName();
    if (name.isEmpty())
        name = AClassFile->GetFullFileName();
    if (!name.isEmpty())
        (void)(ATemplateImage->*ALoad)(name);
}

void DeleteClassPictures(TCaComponentSet* ASet)
{
    TCaComponentImage* own = ASet->GetComponentImage();
    own->DeleteIconImage();
    own->DeleteThumbnailImage();
    own->DeletePictureImage();
}

} // namespace

TfrmCompSetPicture::TfrmCompSetPicture(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmCompSetPicture"));
    setWindowTitle(QStringLiteral("构件类别图片"));
    resize(758, 428);
    // The size must be set before this, as half of it is subtracted from the screen's centre: for
    // 758x428 that is (378, 213).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frmComponentPicture = new TfrmComponentPicture(this);
    frmComponentPicture->setObjectName(QStringLiteral("frmComponentPicture"));
    layout->addWidget(frmComponentPicture, 1);
    AddPictureDialogButtons(this, actOK, actCancel, btnOK, btnCancel);
    connect(actOK, &QAction::triggered, this, &TfrmCompSetPicture::actOKExecute);
    connect(actCancel, &QAction::triggered, this, &TfrmCompSetPicture::actCancelExecute);
    connect(frmComponentPicture->actIconGetPicture, &QAction::triggered, this,
            &TfrmCompSetPicture::actIconGetPictureExecute);
}

// The frame is a child widget, which the QWidget base destructor deletes later; here it is still
// alive, so it can be told first.
TfrmCompSetPicture::~TfrmCompSetPicture() { frmComponentPicture->BeforeDestroy(); }

void TfrmCompSetPicture::InitData(TCaComponentSet* ACompSet, ICaCompSetImageForm* AImageForm)
{
    FImageForm = AImageForm;
    FCompSet = ACompSet;
    TCaTemplateComponent* temp = ACompSet ? ACompSet->GetCurrentTemplate() : nullptr;
    // Clearing FComp also makes actOKExecute skip its loop, so OK then merely hides the window.
    if (!temp) {
        // Preparing, showing and storing the pictures all need a template component.
        FComp = nullptr;
        frmComponentPicture->InitComponentImage(nullptr, QString(), QString(), QString());
        return;
    }
    TCaComponentImage* image = temp->GetComponentImage();
    TCaComponentImage* own = ACompSet->GetComponentImage();
    TakeOver(image->IconFileX(), own->IconFileX(), &TCaComponentImage::LoadIconFile, image);
    TakeOver(image->PictureFileX(), own->PictureFileX(), &TCaComponentImage::LoadPictureFile, image);
    TakeOver(image->ThumbnailFileX(), own->ThumbnailFileX(), &TCaComponentImage::LoadThumbnailFile, image);
    try {
        (void)image->Save();
    } catch (const ECaException& e) {
        MessageDlgOwned(e.Message(), mtError, MsgDlgButtons({mbOK}), this);
    }
    DeleteClassPictures(ACompSet);
    InitCompImage(temp);
}

void TfrmCompSetPicture::InitCompImage(TCaTemplateComponent* AComp)
{
    // Set before the folder is checked, so GetComp returns the template even when the frame ends
    // up bound to nothing.
    FComp = AComp;
    const QString folder = AComp ? AComp->GetLoadSavePath() : QString();
    if (folder.isEmpty()) {
        frmComponentPicture->InitComponentImage(nullptr, QString(), QString(), QString());
        return;
    }
    frmComponentPicture->InitComponentImage(AComp->GetComponentImage(), folder, AComp->GetGUID(), QStringLiteral("构件"));
    // The cut action and its button are made visible only when the frame is bound to a template's
    // pictures.
    frmComponentPicture->actIconGetPicture->setVisible(true);
    frmComponentPicture->btnIconGetPicture->setVisible(true);
}

void TfrmCompSetPicture::actIconGetPictureExecute()
{
    if (!FImageForm)
        return;
    // The window is not modal and may be destroyed before the user finishes the cut. The weak
    // pointer turns null then, and the late callback does nothing.
    QPointer<TfrmCompSetPicture> self = this;
    FImageForm->StartCropAsNewIcon([self](const QString& AIconFile) {
        if (self)
            self->CropIconCallBack(AIconFile);
    });
}

void TfrmCompSetPicture::CropIconCallBack(const QString& AIconFile)
{
    // The current template is asked for again, as it may have changed since the cut was started.
    TCaTemplateComponent* temp = FCompSet ? FCompSet->GetCurrentTemplate() : nullptr;
    if (!temp)
        return;
    // When the file yields no bitmap, the icon box and its modified flag stay as they were.
    if (TBitmap32* icon = temp->GetComponentImage()->LoadIconFile(AIconFile)) {
        frmComponentPicture->imgIcon->SetBitmap(icon);
        frmComponentPicture->SetOutFIsIconModify(true);
    }
}

void TfrmCompSetPicture::actOKExecute()
{
    if (FCompSet && FComp) {
        TCaTemplateComponent* current = FComp;
        try {
            for (int i = 0; i < FCompSet->GetTemplateCount(); ++i) {
                // FComp follows the loop, so GetComp names the template being written while the
                // frame updates it. It is put back to the bound template on both the normal and
                // the error path.
                FComp = FCompSet->GetTemplateComponent(i);
                frmComponentPicture->UpdateComponentImage(FComp->GetLoadSavePath());
            }
        } catch (const ECaException& e) {
            // The window stays open, so that nothing the user chose is lost.
            FComp = current;
            MessageDlgOwned(e.Message(), mtError, MsgDlgButtons({mbOK}), this);
            return;
        }
        FComp = current;
        // Reached only after every template was updated without an ECaException; on an error the
        // class's own pictures are left alone.
        DeleteClassPictures(FCompSet);
    }
    hide();
}

void TfrmCompSetPicture::actCancelExecute()
{
    frmComponentPicture->RestoreModifyState();
    hide();
}

// QDialog sends Escape and the title bar's close button here, so they restore the frame's state
// just as Cancel does. The base method is not called, and the dialog sets no result code.
void TfrmCompSetPicture::reject() { actCancelExecute(); }
