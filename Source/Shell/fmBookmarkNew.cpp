/*
 * Asks for a new bookmark's name and whether a snapshot is wanted, and closes as accepted only
 * with a usable name. The caller passes the names already taken to the constructor, runs the
 * dialog and then reads GetName and GetCreateSnap. The dialog creates no bookmark itself. The
 * taken names are copied, so later changes to the caller's list do not reach the check.
 */
#include "Shell/fmBookmarkNew.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmBookmarkNew::TfrmBookmarkNew(const QStringList& ANames, QWidget* AParent)
    : QDialog(AParent)
    , FNames(ANames)
{
    setObjectName(QStringLiteral("frmBookmarkNew"));
    setWindowTitle(QStringLiteral("新建书签"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("名称："), this), 0, 0);
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtName->setMinimumWidth(220);
    grid->addWidget(edtName, 0, 1);
    chkSnap = new QCheckBox(QStringLiteral("创建快照"), this);
    chkSnap->setObjectName(QStringLiteral("chkSnap"));
    grid->addWidget(chkSnap, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // As the default button, it makes Enter in the name field run the same checks as a click.
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfrmBookmarkNew::GetName() const { return Trim(edtName->text()); }

bool TfrmBookmarkNew::GetCreateSnap() const { return chkSnap->isChecked(); }

void TfrmBookmarkNew::btnOkClick()
{
    // The check uses the value GetName later hands to the caller, so blanks that Trim removes
    // cannot make a taken name look new.
    const QString name = GetName();
    for (const QString& listed : FNames)
        if (SameText(listed, name)) {
            MessageDlg(QStringLiteral("相同名称的书签已存在！"), mtWarning, MsgDlgButtons({mbOK}));
            // After either warning the focus goes back to the field and the dialog stays open,
            // with the typed text kept for correction.
            edtName->setFocus();
            return;
        }
    if (name.isEmpty()) {
        MessageDlg(QStringLiteral("书签名称不能为空！"), mtWarning, MsgDlgButtons({mbOK}));
        edtName->setFocus();
        return;
    }
    accept();
}
