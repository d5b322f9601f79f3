/*
 * Wraps an externally supplied floor-editing widget in an OK/Cancel dialog. The installed factory
 * is read in the constructor, so it has to be set before the dialog is made; InitData then hands
 * the project to the frame. OK applies the changes through the frame, and done() rolls them back
 * on the other ways out.
 */
#include "BusiModel/component_sets/ui/unPrjSetting.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

TFloorSettingFrameFactory& FrameFactory()
{
    // Built on first use, so a factory can be installed during static initialisation in any order.
    static TFloorSettingFrameFactory factory;
    return factory;
}

} // namespace

void SetFloorSettingFrameFactory(TFloorSettingFrameFactory AFactory)
{
    FrameFactory() = std::move(AFactory);
}

TfrmPrjSetting::TfrmPrjSetting(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("楼层设置"));
    auto* layout = new QVBoxLayout(this);
    if (FrameFactory())
        frmFloorSetting = FrameFactory()(this);
    // Null when the factory gave no widget or one without the interface; the FFrame checks below
    // cover both.
    FFrame = dynamic_cast<ICaFloorSettingFrame*>(frmFloorSetting);
    if (frmFloorSetting)
        layout->addWidget(frmFloorSetting, 1);
    else
        layout->addWidget(new QLabel(QStringLiteral("楼层设置不可用"), this), 1);
    pnl2 = new QWidget(this);
    btnOk = new QPushButton(QStringLiteral("确定"), pnl2);
    btnCancel = new QPushButton(QStringLiteral("取消"), pnl2);
    auto* buttons = new QHBoxLayout(pnl2);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addWidget(pnl2);
    connect(btnOk, &QPushButton::clicked, this, &TfrmPrjSetting::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmPrjSetting::btnCancelClick);
    if (FFrame)
        FFrame->InitFrame();
}

TfrmPrjSetting::~TfrmPrjSetting()
{
    // Runs before the QWidget base deletes its children, so the frame still exists here.
    if (FFrame)
        FFrame->FreeFrame();
}

bool TfrmPrjSetting::InitData(TObject* APrj, TObject* AFloor)
{
    if (!APrj)
        return false;
    FCaProject = APrj;
    FCurFloor = AFloor;
    if (FFrame)
        FFrame->InitFrameData(APrj);
    return true;
}

void TfrmPrjSetting::btnOkClick()
{
    if (FFrame && FFrame->GetHaveModify() && !FFrame->ApplySetting())
        return;
    accept();
}

void TfrmPrjSetting::btnCancelClick()
{
    reject();
}

void TfrmPrjSetting::done(int AResult)
{
    if (AResult != QDialog::Accepted && FFrame && FFrame->GetHaveModify())
        FFrame->RestoreFloorInfo();
    QDialog::done(AResult);
}
