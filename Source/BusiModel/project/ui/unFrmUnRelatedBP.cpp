/*
 * Lists names as ticked boxes and reports the ones the user unticks. InitData fills the list
 * before the dialog is shown, and UnRelatedBPLst reads the boxes back from it.
 */
#include "BusiModel/project/ui/unFrmUnRelatedBP.h"
#include "CommForm/unDialogButtons.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmUnRelatedBP::TfrmUnRelatedBP(QWidget* AParent)
    : QDialog(AParent), chklst1(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("关联图纸"));
    resize(271, 275);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("与楼层关联的图纸列表"), this));
    layout->addWidget(chklst1, 1);
    QPushButton* ok = nullptr;
    layout->addLayout(NewOkCancelRow(this, &ok));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

bool TfrmUnRelatedBP::InitData(const QStringList* ANames)
{
    if (!ANames)
        return false;
    chklst1->clear();
    for (const QString& name : *ANames) {
        // Passing the list as parent appends the item and gives the list ownership, so the clear()
        // above deletes the items of an earlier call.
        auto* item = new QListWidgetItem(name, chklst1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    return true;
}

const QStringList& TfrmUnRelatedBP::UnRelatedBPLst()
{
    // Rebuilt on each call, and the caller gets a reference to the member: a later call changes
    // what an earlier one returned.
    FUnRelatedBPLst.clear();
    for (int i = 0; i < chklst1->count(); ++i)
        if (chklst1->item(i)->checkState() != Qt::Checked)
            FUnRelatedBPLst << chklst1->item(i)->text();
    return FUnRelatedBPLst;
}
