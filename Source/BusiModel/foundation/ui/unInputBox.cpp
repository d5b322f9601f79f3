#include "BusiModel/foundation/ui/unInputBox.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

TfrmInputBox::TfrmInputBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("通用输入框"));
    lblPrompt = new QLabel(QStringLiteral("提示信息："), this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    edtText = new QLineEdit(this);
    edtText->setObjectName(QStringLiteral("edtText"));
    lblPrompt->setBuddy(edtText);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addWidget(edtText);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(btnOk, &QPushButton::clicked, this, &TfrmInputBox::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmInputBox::InitData(const QString& ACaption, const QString& APrompt, const QString& ADefault,
                            bool AIsPasswordUse)
{
    setWindowTitle(ACaption);
    lblPrompt->setText(APrompt);
    edtText->setText(ADefault);
    FIsPasswordUse = AIsPasswordUse;
}

void TfrmInputBox::SetPasswordChar(QChar ch)
{
    if (ch.isNull()) {
        edtText->setEchoMode(QLineEdit::Normal);
        edtText->setStyleSheet(QString());
        return;
    }
    edtText->setEchoMode(QLineEdit::Password);
    edtText->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(ch.unicode()));
}

int TfrmInputBox::ShowModal() { return exec() == QDialog::Accepted ? mrOk : mrCancel; }

void TfrmInputBox::btnOkClick()
{
    const QString text = edtText->text();
    if ((FIsPasswordUse ? text : text.trimmed()).isEmpty()) {
        MessageDlg(QStringLiteral("输入不能为空！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    accept();
}

bool ShowInputBox(const QString& caption, const QString& prompt, QString& text, QChar passwordChar)
{
    const auto box = std::make_unique<TfrmInputBox>();
    box->InitData(caption, prompt, text, !passwordChar.isNull());
    box->SetPasswordChar(passwordChar);
    if (box->ShowModal() != mrOk)
        return false;
    text = box->edtText->text();
    return true;
}
