/*
 * Serves adding and removing with one class: FAdd decides which pages are listed, which flag OK
 * writes and what the window is called. initData fills the list with page names, and OK looks the
 * checked names up in the project again, so the dialog holds no page pointers in between. It does
 * keep the project pointer without owning it, so the project must still exist when OK is clicked.
 */
#include "Drawing/view/fmAddPrinciple.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// No project, or a list of another type, gives null, which the callers treat as having no pages.
TCaBluePrintList* PagesOf(TCaProject* AProject)
{
    return AProject ? dynamic_cast<TCaBluePrintList*>(AProject->GetBluePrintList()) : nullptr;
}

TCaBluePrint* FirstPageNamed(TCaBluePrintList* APages, const QString& AName)
{
    for (int i = 0; APages && i < APages->Count(); ++i)
        if (TCaBluePrint* page = APages->GetBluePrint(i); page && page->GetName() == AName)
            return page;
    return nullptr;
}

} // namespace

TfrmPrincipleCheckList::TfrmPrincipleCheckList(bool AAdd, QWidget* AParent)
    : QDialog(AParent), CheckList(new QListWidget(this)), btnOK(new QPushButton(QStringLiteral("确定"), this)),
      btnCancel(new QPushButton(QStringLiteral("取消"), this)), FAdd(AAdd)
{
    setObjectName(AAdd ? QStringLiteral("frmAddPrinciple") : QStringLiteral("frmRemovePrinciple"));
    setWindowTitle(AAdd ? QStringLiteral("添加原理图") : QStringLiteral("移除原理图"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    CheckList->setObjectName(QStringLiteral("CheckList"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CheckList);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    resize(260, 320);
    connect(btnOK, &QPushButton::clicked, this, &TfrmPrincipleCheckList::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmPrincipleCheckList::btnCancelClick);
}

void TfrmPrincipleCheckList::initData(TCaProject* AProject)
{
    FProject = AProject;
    CheckList->clear();
    TCaBluePrintList* pages = PagesOf(AProject);
    for (int i = 0; pages && i < pages->Count(); ++i) {
        TCaBluePrint* page = pages->GetBluePrint(i);
        // Adding (FAdd true) skips pages already flagged, and removing (FAdd false) skips those
        // not flagged.
        if (!page || page->GetIsPrinciple() == FAdd)
            continue;
        // Passing the list to the constructor appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(page->GetName(), CheckList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Needed for the check box to appear: an item with no check state set is drawn without
        // one.
        item->setCheckState(Qt::Unchecked);
    }
}

void TfrmPrincipleCheckList::btnOKClick()
{
    QStringList checked;
    for (int i = 0; i < CheckList->count(); ++i)
        if (CheckList->item(i)->checkState() == Qt::Checked)
            checked << CheckList->item(i)->text();
    // Only removing insists on a checked page; adding with none checked goes on and ends with
    // mrOk.
    if (!FAdd && checked.isEmpty()) {
        MessageDlg(QStringLiteral("请选择要移除的原理图！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    TCaBluePrintList* pages = PagesOf(FProject);
    if (!pages) {
        done(mrOk);
        return;
    }
    for (const QString& name : checked)
        if (TCaBluePrint* page = FirstPageNamed(pages, name))
            page->SetIsPrinciple(FAdd);
    // FProject cannot be null here, since PagesOf returns no pages without a project. An adding
    // dialog marks the project dirty even when nothing was checked.
    if (!checked.isEmpty() || FAdd)
        FProject->SetDirty(true);
    done(mrOk);
}

void TfrmPrincipleCheckList::btnCancelClick() { done(mrClose); }
