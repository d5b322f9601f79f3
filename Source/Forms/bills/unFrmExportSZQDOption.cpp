/*
 * Builds the small options dialog in code and checks its input on OK. The check box disables the
 * name box while automatic sections are on, and OK copies both controls into the fields that
 * AutoFB and SectionName return. The caller reads them after exec has answered Accepted; until
 * then they hold false and an empty name.
 */
#include "Forms/bills/unFrmExportSZQDOption.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmExportSZQDOption::TfrmExportSZQDOption(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmExportSZQDOption"));
    setWindowTitle(QStringLiteral("省站清单文件导出选项"));
    auto* layout = new QVBoxLayout(this);
    CheckBox = new QCheckBox(QStringLiteral("自动分部"), this);
    CheckBox->setObjectName(QStringLiteral("CheckBox"));
    layout->addWidget(CheckBox);
    auto* nameRow = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("名称："), this);
    nameEdit = new QLineEdit(QStringLiteral("专业分部L01"), this);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameRow->addWidget(Label1);
    nameRow->addWidget(nameEdit, 1);
    layout->addLayout(nameRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new QPushButton(QStringLiteral(" 确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(CheckBox, &QCheckBox::clicked, this, [this] { CheckBoxClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

void TfrmExportSZQDOption::CheckBoxClick() { nameEdit->setEnabled(!CheckBox->isChecked()); }

// Either choice is enough: with automatic sections an empty name passes, without them the name
// must hold at least one character. A refused OK shows the message and leaves the dialog open.
void TfrmExportSZQDOption::btnOkClick()
{
    FAutoFB = CheckBox->isChecked();
    FName = nameEdit->text();
    if (FAutoFB || !FName.isEmpty()) {
        accept();
        return;
    }
    (void)MessageDlg(QStringLiteral("请填写分部名称！"), mtInformation, MsgDlgButtons({mbOK}));
}
