/*
 * Builds a stretch followed by the two buttons. Only cancel is connected here: the caller connects
 * OK itself and has to put the returned row, which has no parent yet, into a layout.
 */
#include "CommForm/unDialogButtons.h"
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* NewOkCancelRow(QDialog* ADialog, QPushButton** AOk, QPushButton** ACancel)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), ADialog);
    auto* cancel = new QPushButton(QStringLiteral("取消"), ADialog);
    ok->setDefault(true);
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, ADialog, &QDialog::reject);
    if (AOk)
        *AOk = ok;
    if (ACancel)
        *ACancel = cancel;
    return row;
}
