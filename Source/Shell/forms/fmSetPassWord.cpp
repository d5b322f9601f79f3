#include "Shell/forms/fmSetPassWord.h"
#include "BusiModel/foundation/crypto/unCaPrjPassword.h"
#include "BusiModel/project/unCaProject.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int TopPanelHeight = 41;
constexpr int MaxPasswordLength = 10;

QLineEdit* NewPasswordEdit(QWidget* AParent)
{
    auto* edit = new QLineEdit(AParent);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}
} // namespace

TfrmSetPassWord::TfrmSetPassWord(QWidget* AParent)
    : TModalResultDialog(AParent), pnlTop(new QWidget(this)), edtOldPW(NewPasswordEdit(pnlTop)),
      edtText1(NewPasswordEdit(this)), edtText2(NewPasswordEdit(this)),
      btnOk(new QPushButton(QStringLiteral("确定"), this)), btnClearPaaword(new QPushButton(QStringLiteral("清除密码"), this)),
      btnCancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("设置密码"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    pnlTop->setFixedHeight(TopPanelHeight);
    auto* top = new QFormLayout(pnlTop);
    top->addRow(QStringLiteral("原密码："), edtOldPW);
    layout->addWidget(pnlTop);
    auto* lower = new QWidget(this);
    lower->setFixedHeight(76);
    auto* form = new QFormLayout(lower);
    form->addRow(QStringLiteral("新密码："), edtText1);
    form->addRow(QStringLiteral("确认新密码："), edtText2);
    layout->addWidget(lower);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnClearPaaword);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    btnOk->setDefault(true);
    setFixedSize(340, 160);
    connect(btnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(btnClearPaaword, &QPushButton::clicked, this, [this] { BtnClearPasswordClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TfrmSetPassWord::InitData(TCaProject* ACaProject)
{
    if (!ACaProject)
        return;
    FProject = ACaProject;
    if (!FProject->PrjPassword.isEmpty()) {
        setWindowTitle(QStringLiteral("设置密码  (当前工程已加密)"));
        pnlTop->setVisible(true);
        pnlTop->setEnabled(true);
        edtOldPW->setEnabled(true);
    } else {
        setWindowTitle(QStringLiteral("设置密码  (当前工程未加密)"));
        btnClearPaaword->setEnabled(false);
        edtOldPW->setEnabled(false);
        pnlTop->setVisible(false);
        setFixedSize(width(), height() - TopPanelHeight);
    }
}

bool TfrmSetPassWord::CheckOldPassword() const
{
    if (!FProject || FProject->PrjPassword.isEmpty())
        return true;
    return ProjectPasswordDigest(edtOldPW->text()).compare(FProject->PrjPassword, Qt::CaseInsensitive) == 0;
}

void TfrmSetPassWord::BtnOkClick()
{
    const auto tell = [](const char* AText) {
        MessageDlg(QString::fromUtf8(AText), mtInformation, MsgDlgButtons({mbOK}));
    };
    if (!CheckOldPassword())
        return tell("原密码不正确，请重新输入！");
    if (edtText1->text().isEmpty())
        return tell("请输入新密码");
    if (edtText2->text().isEmpty())
        return tell("请输入确认新密码");
    if (edtText1->text().size() > MaxPasswordLength || edtText2->text().size() > MaxPasswordLength)
        return tell("密码长度过长，请重新输入！");
    if (edtText1->text() != edtText2->text())
        return tell("两次输入的新密码不一致");
    if (FProject) {
        FProject->PrjPassword = ProjectPasswordDigest(edtText1->text());
        FProject->SetDirty(true);
    }
    done(mrOk);
}

void TfrmSetPassWord::BtnClearPasswordClick()
{
    if (!CheckOldPassword()) {
        MessageDlg(QStringLiteral("原密码不正确，请重新输入！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    edtText1->clear();
    edtText2->clear();
    if (FProject) {
        FProject->PrjPassword.clear();
        FProject->SetDirty(true);
    }
    done(mrOk);
}
