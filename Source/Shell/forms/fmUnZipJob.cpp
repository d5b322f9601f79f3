#include "Shell/forms/fmUnZipJob.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unValidFileName.h"
#include "CommForm/unDialogButtons.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmUnZipJob::TfrmUnZipJob(QWidget* AParent)
    : TModalResultDialog(AParent), JobNameLbl(new QLabel(QStringLiteral("工程名称："), this)), JobNameEdt(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("工程名称"));
    resize(340, 100);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(JobNameLbl);
    row->addWidget(JobNameEdt, 1);
    layout->addLayout(row);
    layout->addStretch();
    layout->addLayout(NewOkCancelRow(this, &btn1, &btn2));
    connect(btn1, &QPushButton::clicked, this, [this] { Btn1Click(); });
}

QString TfrmUnZipJob::LabelCaption() const { return JobNameLbl->text(); }
void TfrmUnZipJob::SetLabelCaption(const QString& Value) { JobNameLbl->setText(Value); }
QString TfrmUnZipJob::AText() const { return Trim(JobNameEdt->text()); }

void TfrmUnZipJob::Btn1Click()
{
    if (AText().isEmpty()) {
        MessageDlg(QStringLiteral("文件名不能为空，请重输！"), mtInformation, MsgDlgButtons({mbOK}));
        JobNameEdt->setFocus();
        return;
    }
    const QString entry = JobNameEdt->text();
    for (const QChar c : InvalidFileNameChars)
        if (entry.contains(c)) {
            QStringList chars;
            for (const QChar each : InvalidFileNameChars)
                chars << QString(each);
            MessageDlg(QStringLiteral("文件名中不能包含下列任何字符之一：") + QLatin1Char('\r') + chars.join(QLatin1Char(' ')) +
                           QStringLiteral("！"),
                       mtInformation, MsgDlgButtons({mbOK}));
            JobNameEdt->setFocus();
            return;
        }
    done(mrOk);
}
