/*
 * Ties one check box to one value in the project's settings file. InitData must run first, as it
 * stores the project pointer and loads the value; the OK handler writes it back, saves, and closes
 * the dialog only when the save succeeds.
 */
#include "Shell/forms/fmPrjDefParam.h"
#include "BusiModel/foundation/unCaPrjSetting.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/unDialogButtons.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

const QString DisplayZeroSection = QStringLiteral("构件小计\\构件汇总界面展示");
const QString DisplayZeroKey = QStringLiteral("显示计算结果为0的项目");

TfrmPrjDefParam::TfrmPrjDefParam(QWidget* AParent)
    : TModalResultDialog(AParent), ckbDisplayZero(new QCheckBox(QStringLiteral("显示计算结果为0的项目"), this))
{
    setWindowTitle(QStringLiteral("工程结果设置"));
    resize(300, 130);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("构件小计、构件汇总设置"), this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(ckbDisplayZero);
    layout->addWidget(group);
    layout->addStretch();
    layout->addLayout(NewOkCancelRow(this, &btnOk, &btnCancel));
    connect(btnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
}

bool TfrmPrjDefParam::InitData(TCaProject* AProject)
{
    FProject = AProject;
    if (!FProject)
        return false;
    // The starting value goes into ReadValue, and it is what the box shows when the project has no
    // settings object: ticked.
    QVariant value(true);
    if (TCaPrjSetting* setting = FProject->GetPrjSetting())
        setting->ReadValue(DisplayZeroSection, DisplayZeroKey, value);
    ckbDisplayZero->setChecked(value.toBool());
    return true;
}

void TfrmPrjDefParam::BtnOkClick()
{
    TCaPrjSetting* setting = FProject ? FProject->GetPrjSetting() : nullptr;
    if (!setting)
        return;
    setting->WriteValue(DisplayZeroSection, DisplayZeroKey, QVariant(ckbDisplayZero->isChecked()));
    // A failed save returns before done(), so the dialog stays open with the user's choice and OK
    // can be pressed again.
    if (!setting->SaveSetting()) {
        MessageDlg(QStringLiteral("保存工程设置文件出错！"), mtError, MsgDlgButtons({mbOK}));
        return;
    }
    done(mrOk);
}
