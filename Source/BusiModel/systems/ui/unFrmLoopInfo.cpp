#include "BusiModel/systems/ui/unFrmLoopInfo.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/unDialogButtons.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool LoopHolderHasCode(TObject* AHolder, const QString& ACode)
{
    if (auto* list = dynamic_cast<TCaLoopList*>(AHolder))
        return list->IndexOfCode(ACode) >= 0;
    if (auto* loop = dynamic_cast<TCaLoop*>(AHolder))
        return loop->IndexOfCode(ACode) >= 0;
    return false;
}

QString LoopDisplayedCode(const TObject* ALoop, const QString& AName)
{
    const auto* loop = dynamic_cast<const TCaLoop*>(ALoop);
    const TCaLoopList* list = loop ? loop->GetLoopList() : nullptr;
    if (!list || !list->GetIsAddNotes())
        return AName;
    const QString notes = loop->GetNotes().trimmed();
    return notes.isEmpty() ? AName.trimmed() : AName.trimmed() + QLatin1Char('(') + notes + QLatin1Char(')');
}

QString LoopDeleteRefusal(const TObject* ALoop, const QString& AWord)
{
    const auto* loop = dynamic_cast<const TCaLoop*>(ALoop);
    if (loop && loop->CompCount() > 0)
        return QStringLiteral("该") + AWord + QStringLiteral("中存在构件，不能删除!");
    if (loop && loop->SubLoopExistComp())
        return QStringLiteral("该") + AWord + QStringLiteral("的子") + AWord + QStringLiteral("中存在构件，不能删除!");
    return QString();
}

TfrmLoopInfo::TfrmLoopInfo(QWidget* AParent)
    : QDialog(AParent), lblPrompt(new QLabel(this)), lbpath(new QLabel(QStringLiteral("所属回路"), this)),
      edtText(new QLineEdit(this)), btnOk(nullptr), btnCancel(nullptr)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbpath);
    layout->addWidget(lblPrompt);
    layout->addWidget(edtText);
    layout->addLayout(NewOkCancelRow(this, &btnOk, &btnCancel));
    lbpath->hide();
    resize(320, 130);
    connect(btnOk, &QPushButton::clicked, this, &TfrmLoopInfo::CheckAndAccept);
}

void TfrmLoopInfo::InitCaption(const QString& ACaption, const QString& APrompt, const QString& ADefault)
{
    setWindowTitle(ACaption);
    lblPrompt->setText(APrompt);
    edtText->setText(ADefault);
    FOldLoopCode = ADefault;
}

void TfrmLoopInfo::CheckAndAccept()
{
    const QString text = edtText->text().trimmed();
    if (FLoopOper == loModify && text == FOldLoopCode) {
        reject();
        return;
    }
    QString message;
    if (text.contains(QLatin1Char('/')))
        message = QStringLiteral("系统编号不能含有字符“/”！");
    else if (text.isEmpty())
        message = QStringLiteral("系统编号不能为空！");
    else if (LoopHolderHasCode(FOwerLoop, text) || (FLoop && LoopHolderHasCode(FOwerLoop, LoopDisplayedCode(FLoop, text))))
        message = QStringLiteral("同级的系统编号不能重复！");
    else if (text.size() > 50)
        message = QStringLiteral("名称超过50个字，请输入其它名称！");
    if (message.isEmpty()) {
        accept();
        return;
    }
    MessageDlgOwned(message, mtInformation, MsgDlgButtons({mbOK}), this);
    edtText->setFocus();
}
