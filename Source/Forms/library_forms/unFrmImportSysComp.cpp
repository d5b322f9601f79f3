/*
 * Lets the user tick sets of the current system library in a modal-style dialog and hands the
 * ticked ones to the caller. The embedded view does the listing and holds the ticks; the dialog
 * adds the two buttons and the rule on closing. InitData fills the view from the current store, so
 * it comes before the dialog is shown, and GetSelectedCompSetList reads the ticks once it was
 * accepted.
 */
#include "Forms/library_forms/unFrmImportSysComp.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Forms/library_forms/unFrmImportCompSetView.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmImportSysComp::TfrmImportSysComp(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmImportSysComp"));
    setWindowTitle(QStringLiteral("选择构件类"));
    resize(620, 480);
    frmImportCompSetView = new TfrmImportCompSetView(this);
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frmImportCompSetView, 1);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TfrmImportSysComp::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmImportSysComp::InitData() { (void)frmImportCompSetView->InitData(CurSysCompStore()); }

void TfrmImportSysComp::GetSelectedCompSetList(QList<TCaSysComponentSet*>& AList) const
{
    frmImportCompSetView->GetSelectedCompSetList(AList);
}

// With a count of 0 the message appears and the dialog stays open, so an accepted result means
// that at least one set was ticked when OK was pressed.
void TfrmImportSysComp::btnOKClick()
{
    if (frmImportCompSetView->GetSeletedCount() == 0) {
        MessageDlgOwned(QStringLiteral("请选择要添加的构件类！"), mtInformation, MsgDlgButtons({mbOK}), this);
        return;
    }
    accept();
}
