#include "Forms/library_forms/unFrmTemplateDialogs.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/unDialogButtons.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

int FSameNameChoice = 1;

} // namespace

int SameNameChoice() { return FSameNameChoice; }

TfrmRenameTemp::TfrmRenameTemp(QWidget* AParent) : QDialog(AParent), edtPageName(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("模板重命名"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("名称："), this));
    row->addWidget(edtPageName, 1);
    layout->addLayout(row);
    QPushButton* ok = nullptr;
    layout->addLayout(NewOkCancelRow(this, &ok));
    connect(ok, &QPushButton::clicked, this, &TfrmRenameTemp::CheckAndAccept);
}

void TfrmRenameTemp::InitData(const QString& AName, const QStringList& ANameList)
{
    edtPageName->setText(AName.trimmed());
    NameList = ANameList;
    NameList.removeOne(AName);
}

void TfrmRenameTemp::CheckAndAccept()
{
    const QString name = edtPageName->text().trimmed();
    QString message;
    if (name.isEmpty())
        message = QStringLiteral("模板名称不能为空，请补充！");
    else if (!CheckFileNameValid(name) || name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char('^'))
             || name.endsWith(QLatin1Char('`')))
        message = QStringLiteral("模板名称中含有非法字符！");
    else
        for (const QString& taken : NameList)
            if (SameText(taken, name))
                message = QStringLiteral("模板名称重复！");
    if (message.isEmpty()) {
        accept();
        return;
    }
    MessageDlgOwned(message, mtInformation, MsgDlgButtons({mbOK}), this);
    edtPageName->setFocus();
}

TfrmSameNameProcess::TfrmSameNameProcess(QWidget* AParent)
    : QDialog(AParent), rgRename(new QGroupBox(QStringLiteral("重名处理方式"), this)),
      rbOverwrite(new QRadioButton(QStringLiteral("覆盖"), rgRename)), rbRename(new QRadioButton(QStringLiteral("重命名"), rgRename))
{
    setWindowTitle(QStringLiteral("重名处理方式"));
    auto* group = new QVBoxLayout(rgRename);
    group->addWidget(rbOverwrite);
    group->addWidget(rbRename);
    rbRename->setChecked(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rgRename);
    QPushButton* ok = nullptr;
    layout->addLayout(NewOkCancelRow(this, &ok));
    connect(ok, &QPushButton::clicked, this, &TfrmSameNameProcess::Confirm);
}

int TfrmSameNameProcess::ItemIndex() const { return rbOverwrite->isChecked() ? 0 : rbRename->isChecked() ? 1 : -1; }

void TfrmSameNameProcess::SetItemIndex(int AIndex)
{
    (AIndex == 0 ? rbOverwrite : rbRename)->setChecked(true);
}

void TfrmSameNameProcess::Confirm()
{
    FSameNameChoice = ItemIndex();
    accept();
}
