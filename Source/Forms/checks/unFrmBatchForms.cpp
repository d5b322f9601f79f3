/*
 * Sets up simple batch dialogs: each constructor names the window through Name, then AddButtons
 * adds the two buttons and ties them to accept and reject. InitData only stores what it is given
 * and answers whether there is a shape at all.
 */
#include "Forms/checks/unFrmBatchForms.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void AddButtons(QDialog* ADialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, ADialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    // Only the texts of the standard buttons change; their roles stay, so the box still raises
    // accepted and rejected.
    QObject::connect(buttons, &QDialogButtonBox::accepted, ADialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, ADialog, &QDialog::reject);
    // A layout made with the dialog as parent installs itself there, so layout() is never null on
    // the next step.
    if (!ADialog->layout())
        new QVBoxLayout(ADialog);
    ADialog->layout()->addWidget(buttons);
}

void Name(QDialog* ADialog, const char* AClassName, const QString& ACaption)
{
    ADialog->setObjectName(QString::fromLatin1(AClassName));
    ADialog->setWindowTitle(ACaption);
}

} // namespace

TfrmBathLoop::TfrmBathLoop(QWidget* AParent) : QDialog(AParent)
{
    Name(this, "TfrmBathLoop", QStringLiteral("批量修改构件系统编号"));
    AddButtons(this);
}

TfrmBatchModifyParam::TfrmBatchModifyParam(QWidget* AParent) : QDialog(AParent)
{
    Name(this, "TfrmBatchModifyParam", QStringLiteral("批量修改布置参数"));
    AddButtons(this);
}

bool TfrmBatchModifyParam::InitData(TObject* AProject, const QList<TObject*>& AShapes)
{
    FProject = AProject;
    FShapes = AShapes;
    FHasModifiedParam = false;
    return !AShapes.isEmpty();
}
