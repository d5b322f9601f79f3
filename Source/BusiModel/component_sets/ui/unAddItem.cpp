/*
 * Asks for a name in an editable combo box and accepts it only if it is not blank and not among
 * the names already taken. InitData sets the titles, the choices and the taken names; GetItemName
 * gives the trimmed text, both to the check on OK and to the caller.
 */
#include "BusiModel/component_sets/ui/unAddItem.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAddItem::TfrmAddItem(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("增加新项"));
    GroupBox1 = new QGroupBox(this);
    cbbName = new QComboBox(GroupBox1);
    cbbName->setEditable(true);
    // Text confirmed with Enter is not added to the choices.
    cbbName->setInsertPolicy(QComboBox::NoInsert);
    cbbName->setMinimumWidth(260);
    auto* boxLayout = new QVBoxLayout(GroupBox1);
    boxLayout->addWidget(cbbName);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setDefault(true);
    btnOk->setAutoDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    // Cancel does not become the default button when it gets the focus, so Enter still means OK.
    btnCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &TfrmAddItem::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmAddItem::btnCancelClick);
}

void TfrmAddItem::InitData(const QStringList& Alist, const QString& ACaption, const QString& AFrmCaption,
                           const QStringList* APrjTypeLst)
{
    setWindowTitle(AFrmCaption);
    GroupBox1->setTitle(ACaption);
    cbbName->clear();
    cbbName->addItems(Alist);
    // Filling an empty combo box selects its first entry; this clears it so that the user starts
    // with no name.
    cbbName->setCurrentIndex(-1);
    cbbName->setEditText(QString());
    // With a null pointer FPrjTypeLst keeps its current content.
    if (APrjTypeLst)
        FPrjTypeLst = *APrjTypeLst;
}

QString TfrmAddItem::GetItemName() const
{
    return cbbName->currentText().trimmed();
}

void TfrmAddItem::btnOkClick()
{
    const QString name = GetItemName();
    if (name.isEmpty()) {
        MessageDlgOwned(GroupBox1->title() + QStringLiteral("名称不能为空！"), mtInformation, MsgDlgButtons({mbOK}), this);
        if (cbbName->isEnabled())
            cbbName->setFocus();
        return;
    }
    // The check runs against FPrjTypeLst, not the drop-down choices, so a name picked there passes
    // unless it is in that list too. A refusal leaves the dialog open with the text in place.
    for (const QString& existing : FPrjTypeLst)
        if (SameText(existing, name)) {
            MessageDlgOwned(QStringLiteral("该") + GroupBox1->title() + QStringLiteral("已存在！请重新输入！"), mtInformation,
                            MsgDlgButtons({mbOK}), this);
            if (cbbName->isEnabled())
                cbbName->setFocus();
            return;
        }
    accept();
}

void TfrmAddItem::btnCancelClick()
{
    reject();
}
