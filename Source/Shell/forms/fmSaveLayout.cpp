#include "Shell/forms/fmSaveLayout.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "Shell/docking/unCaMainDocking.h"
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Refused while typing a file name; the OK check refuses a slightly different set.
constexpr char16_t FileNameKeysRefused[] = u"\"*/:<>?[\\]|";

}

TfrmSaveLayout::TfrmSaveLayout(QWidget* AParent) : TModalResultDialog(AParent)
{
    lblPrompt = new QLabel(this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    edtText = new QLineEdit(this);
    edtText->setObjectName(QStringLiteral("edtText"));
    edtText->installEventFilter(this);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* button : {btnOk, btnCancel})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addWidget(edtText);
    layout->addLayout(buttons);
    setMinimumWidth(320);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSaveLayout::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TfrmSaveLayout::InitData(const QString& ACaption, const QString& APrompt, const QString& ADefault)
{
    setWindowTitle(ACaption);
    lblPrompt->setText(APrompt);
    edtText->setText(ADefault);
}

bool TfrmSaveLayout::CharPasses(char16_t AChar) const
{
    switch (InputType) {
    case itFileName:
        if (AChar >= 32 && AChar <= 127 && QStringView(FileNameKeysRefused).contains(QChar(AChar)))
            return false;
        break;
    case itInteger:
    case itDouble:
        if (!IsNumberKey(AChar, InputType == itDouble))
            return false;
        break;
    case itNone:
        break;
    }
    return !InvalidChar.contains(QChar(AChar));
}

bool TfrmSaveLayout::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == edtText && AEvent->type() == QEvent::KeyPress) {
        const QString chars = KeyChars(static_cast<QKeyEvent*>(AEvent));
        if (chars.isEmpty())
            return false;
        for (const QChar c : chars)
            if (!CharPasses(c.unicode()))
                return true;
        const char16_t typed = chars.size() == 1 ? chars.at(0).unicode() : 0;
        if (typed == 13) {
            btnOkClick();
            return true;
        }
        if (typed == 27) {
            done(mrCancel);
            return true;
        }
    }
    return TModalResultDialog::eventFilter(AWatched, AEvent);
}

void TfrmSaveLayout::btnOkClick()
{
    if (Trim(edtText->text()).isEmpty()) {
        MessageDlg(QStringLiteral("输入内容不能为空！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    if (InputType == itFileName) {
        if (RefuseFileNameChars(edtText->text()))
            return;
        edtText->setText(Trim(edtText->text()));
    }
    if (QFileInfo::exists(docking::LayoutRootFolder() + edtText->text() + CaConsts::CfgExt)
        && MessageDlg(QStringLiteral("相同名称的布局文件已存在，是否覆盖？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo}))
               != mrYes)
        return;
    done(mrOk);
}

void SaveLayoutCommand(TCaMainDocking& ADocking, QWidget* AParent)
{
    TfrmSaveLayout dialog(AParent);
    dialog.InitData(QStringLiteral("保存布局"), QStringLiteral("请输入布局名称："), QString());
    dialog.InputType = itFileName;
    if (dialog.exec() != mrOk)
        return;
    const QString name = Trim(dialog.edtText->text());
    QDir().mkpath(docking::UserLayoutFolder());
    const QString target = docking::UserLayoutFolder() + name + CaConsts::CfgExt;
    if (QFileInfo::exists(target)
        && MessageDlg(QStringLiteral("已存在该文件，是否覆盖？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
        return;
    if (!ADocking.SaveLayoutFile(target)) {
        MessageDlg(QStringLiteral("保存布局失败！"), mtWarning, MsgDlgButtons({mbOK}));
        return;
    }
    MessageDlg(QStringLiteral("保存布局成功！"), mtInformation, MsgDlgButtons({mbOK}));
    ADocking.CopySystemLayout(name);
}
