#include "Forms/component_forms/unFrmSysCompSetPicture.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Forms/component_forms/unFrmComponentPicture.h"
#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSysCompSetPicture::TfrmSysCompSetPicture(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("构件类别图片"));
    resize(632, 410);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frmComponentPicture = new TfrmComponentPicture(this);
    layout->addWidget(frmComponentPicture, 1);
    AddPictureDialogButtons(this, actOK, actCancel, btnOK, btnCancel);
    connect(actOK, &QAction::triggered, this, &TfrmSysCompSetPicture::actOKExecute);
    connect(actCancel, &QAction::triggered, this, &TfrmSysCompSetPicture::reject);
}

void TfrmSysCompSetPicture::InitCompSet(TCaSysComponentSet* ACompSet)
{
    FCompSet = ACompSet;
    if (!FCompSet)
        return;
    frmComponentPicture->InitComponentImage(FCompSet->GetComponentImage(), FCompSet->GetRootPath(), FCompSet->GetGUID(),
                                            QStringLiteral("系统构件分类"));
}

void TfrmSysCompSetPicture::BtnEnabled(bool AEnabled) { frmComponentPicture->btnEnabled(AEnabled); }

void TfrmSysCompSetPicture::actOKExecute()
{
    if (FCompSet) {
        try {
            frmComponentPicture->UpdateComponentImage(FCompSet->GetRootPath());
        } catch (const ECaException& e) {
            // The set stays as it was and the dialog open, so that nothing the user chose is lost.
            MessageDlgOwned(e.Message(), mtError, MsgDlgButtons({mbOK}), this);
            return;
        }
        FCompSet->SetModified(true);
    }
    accept();
}

void TfrmSysCompSetPicture::reject()
{
    frmComponentPicture->RestoreModifyState();
    done(mrCancel);
}
