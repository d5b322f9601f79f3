/*
 * Builds a modal prompt with one text field and lets it close with OK only once something has been
 * typed; the caller then reads the text back through Delimiter.
 */
#include "Drawing/view/fmSplitDelimiter.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSplitDelimiter::TfrmSplitDelimiter(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("分隔符设置"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("输入分隔符："), this));
    edtDelimiter = new QLineEdit(this);
    edtDelimiter->setObjectName(QStringLiteral("edtDelimiter"));
    row->addWidget(edtDelimiter);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // OK goes through OkClick rather than straight to accept, so the empty check can keep the
    // dialog open; Cancel rejects without any check.
    connect(ok, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfrmSplitDelimiter::Delimiter() const { return edtDelimiter->text(); }

void TfrmSplitDelimiter::OkClick()
{
    // Only a zero-length text is refused. Nothing is trimmed, so a single space counts as a
    // separator and Delimiter returns it unchanged.
    if (edtDelimiter->text().isEmpty()) {
        MessageDlg(QStringLiteral("输入不能为空！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    accept();
}
