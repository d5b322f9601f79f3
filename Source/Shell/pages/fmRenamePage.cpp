/*
 * Shows one text field for a page's name with OK and Cancel buttons, and closes as accepted only
 * when the name is not blank. Nothing here writes to the page: the entered name stays in the field
 * until a caller reads it through GetPageName.
 */
#include "Shell/pages/fmRenamePage.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaBluePrint.h"
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TfrmRenamePage::TfrmRenamePage(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmRenamePage"));
    setWindowTitle(QStringLiteral("图纸属性"));
    auto* layout = new QFormLayout(this);
    edtPageName = new QLineEdit(this);
    edtPageName->setObjectName(QStringLiteral("edtPageName"));
    edtPageName->setMinimumWidth(240);
    layout->addRow(QStringLiteral("图纸名称"), edtPageName);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    layout->addRow(buttons);
    // Goes to the overriding accept below, so the name check runs before the dialog can close;
    // Cancel skips the check.
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmRenamePage::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmRenamePage::reject);
}

void TfrmRenamePage::SetOldBluePrint(TCaBluePrint* Value)
{
    FOldBluePrint = Value;
    edtPageName->setText(Value ? Value->GetName() : QString());
    // With the old name selected, typing replaces it at once.
    edtPageName->selectAll();
}

QString TfrmRenamePage::GetPageName() const { return edtPageName->text().trimmed(); }

void TfrmRenamePage::SetPageName(const QString& Value) { edtPageName->setText(Value); }

void TfrmRenamePage::accept()
{
    // GetPageName trims, so a name of spaces alone is refused too.
    if (GetPageName().isEmpty()) {
        (void)MessageDlg(QStringLiteral("图纸名称不能为空！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    QDialog::accept();
}
