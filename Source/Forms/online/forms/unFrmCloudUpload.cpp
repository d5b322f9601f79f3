/*
 * Asks in a small dialog for the name and description of an upload and checks both before it
 * closes with OK. InitData fills the two edits, the user changes them, and btnOKClick tests the
 * texts before the callback set by the caller has the last say on the name. A refusal leaves the
 * window open for another try. Callers read the results after exec has returned Accepted.
 */
#include "Forms/online/forms/unFrmCloudUpload.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/unDialogButtons.h"
#include "Forms/online/forms/unCaQueryFileService.h"
#include "Forms/online/forms/unCloudFormParts.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCloudUpload::TfrmCloudUpload(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmCloudUpload"));
    setWindowTitle(QStringLiteral("文件上传"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    nameEdit = NewCaptionedEdit(this, QStringLiteral("文件名称："), "nameEdit", true, lblName);
    descriptionEdit = NewCaptionedEdit(this, QStringLiteral("描述："), "descriptionEdit", false, lblDescription);
    fields->addWidget(lblName, 0, 0);
    fields->addWidget(nameEdit, 0, 1);
    fields->addWidget(lblDescription, 1, 0);
    fields->addWidget(descriptionEdit, 1, 1);
    layout->addLayout(fields);
    layout->addLayout(NewOkCancelRow(this, &btnOK, &btnCancel));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    resize(380, 110);
}

void TfrmCloudUpload::InitData(const QString& AName, const QString& ADescription)
{
    if (auto* project = Supports<ICaProject>(GetDocProject()))
        nameEdit->setText(project->GetPrjName() + QLatin1Char('_'));
    nameEdit->setText(nameEdit->text() + AName);
    descriptionEdit->setText(ADescription);
}

// The local tests run first and the callback last, as it may ask the cloud store. An empty
// description is allowed.
void TfrmCloudUpload::btnOKClick()
{
    QString name = Trim(nameEdit->text());
    const auto warn = [this](const QString& AText, TMsgDlgType AType) {
        MessageDlgOwned(AText, AType, MsgDlgButtons({mbOK}), this);
    };
    if (name.isEmpty()) {
        warn(QStringLiteral("文件名称不能为空！"), mtInformation);
        return;
    }
    // size() counts UTF-16 units, so 60 common Chinese characters pass and 61 are refused. The
    // limit applies to the typed name, before the callback may lengthen it.
    if (name.size() > MaxFileNameLength) {
        warn(QStringLiteral("文件名不能超过60个字符"), mtWarning);
        return;
    }
    if (HasForbiddenCloudChar(name)) {
        warn(ForbiddenCloudCharsWarning(FileNameCharsPrefix), mtWarning);
        return;
    }
    FDescription = Trim(descriptionEdit->text());
    if (!FDescription.isEmpty() && HasForbiddenCloudChar(FDescription)) {
        warn(ForbiddenCloudCharsWarning(DescriptionCharsPrefix), mtWarning);
        return;
    }
    // An ECaException from the callback counts as a refusal here and does not escape into the Qt
    // event loop.
    try {
        if (FCheckFileNameEvent && !FCheckFileNameEvent(name))
            return;
    } catch (const ECaException& e) {
        warn(e.Message(), mtError);
        return;
    }
    FFileName = name;
    accept();
}
