/*
 * Asks for the largest gap to close between picked lines and whether to join them at all, and
 * hands both out only on OK: the distance to the current page, the choice to the CAD operation
 * object. InitData comes first, because it keeps the pick mode that cancelling or a finished
 * measurement sets again. The measure button puts the mediator into ruler mode and hides the
 * dialog until SetMeasuredDistance brings the value and shows it. Both pointers may be null, and
 * each use is guarded.
 */
#include "Drawing/view/fmMergeDistance.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

TfrmMergeDistance::TfrmMergeDistance(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmMergeDistance"));
    setWindowTitle(QStringLiteral("设置合并最大距离"));
    auto* layout = new QVBoxLayout(this);
    RzGroupBox1 = new QGroupBox(QStringLiteral("合并选项设置"), this);
    RzGroupBox1->setObjectName(QStringLiteral("RzGroupBox1"));
    auto* group = new QGridLayout(RzGroupBox1);
    chkIsMerge = new QCheckBox(QStringLiteral("合并断开的线"), RzGroupBox1);
    chkIsMerge->setObjectName(QStringLiteral("chkIsMerge"));
    chkIsMerge->setChecked(true);
    Label1 = new QLabel(QStringLiteral("最大合并距离(mm)"), RzGroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    RzEditMergeDt = new QLineEdit(RzGroupBox1);
    RzEditMergeDt->setObjectName(QStringLiteral("RzEditMergeDt"));
    RzButton1 = new QPushButton(QStringLiteral("图中量取"), RzGroupBox1);
    RzButton1->setObjectName(QStringLiteral("RzButton1"));
    group->addWidget(chkIsMerge, 0, 0, 1, 3);
    group->addWidget(Label1, 1, 0);
    group->addWidget(RzEditMergeDt, 1, 1);
    group->addWidget(RzButton1, 1, 2);
    layout->addWidget(RzGroupBox1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnOK = buttons->button(QDialogButtonBox::Ok);
    btnCancel = buttons->button(QDialogButtonBox::Cancel);
    btnOK->setText(QStringLiteral("确定"));
    btnCancel->setText(QStringLiteral("取消"));
    layout->addWidget(buttons);
    // toggled also fires when code changes the box, so the edit and the measure button follow it
    // however it is set.
    connect(chkIsMerge, &QCheckBox::toggled, this, [this](bool AChecked) {
        RzEditMergeDt->setEnabled(AChecked);
        RzButton1->setEnabled(AChecked);
    });
    connect(RzButton1, &QPushButton::clicked, this, [this] {
        if (FController)
            FController->SetPickupMetafileState(pmRuler);
        if (FOper)
            FOper->SetHasPaintedMergeDtc(true);
        FMeasuring = true;
        // Hiding keeps the dialog object with its text and tick, ready for SetMeasuredDistance to
        // show it again.
        hide();
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CancelClick(); });
}

void TfrmMergeDistance::InitData(TCaImageMediator* AController, TCaImageCADOper* AOper)
{
    FController = AController;
    FOper = AOper;
    FMeasuring = false;
    // Must be read before the measure button can switch to pmRuler, otherwise cancelling would go
    // back to the ruler. Without a controller or a current page the edit shows 0.
    OldPMState = AController ? AController->GetPickupMetafileState() : pmNone;
    const TCaBluePrint* page = AController ? AController->GetCurBluePrint() : nullptr;
    RzEditMergeDt->setText(FloatToStr(page ? page->GetMaxMergeDistance() : 0));
}

void TfrmMergeDistance::SetMeasuredDistance(double AValue)
{
    FMeasuring = false;
    RzEditMergeDt->setText(FloatToStr(AValue));
    // Measuring is done once the distance is in: the line pick goes on where it was.
    if (FController)
        FController->SetPickupMetafileState(OldPMState);
    show();
}

void TfrmMergeDistance::OKClick()
{
    const auto refuse = [this](const QString& AText) {
        MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK}));
        RzEditMergeDt->setFocus();
    };
    double distance = 0;
    // The finite check also keeps infinity and not-a-number out of the page's distance.
    if (!TryStrToFloat(RzEditMergeDt->text().trimmed(), distance) || !std::isfinite(distance))
        return refuse(QStringLiteral("设定的距离不合法，请重新设定！"));
    // Zero passes: "0" is stored, "-1" brings the message and leaves the dialog open.
    if (distance < 0)
        return refuse(QStringLiteral("设定的距离不能为负数，请重新设定！"));
    if (FController)
        if (TCaBluePrint* page = FController->GetCurBluePrint())
            page->SetMaxMergeDistance(distance);
    if (FOper)
        FOper->SetIsMerge(chkIsMerge->isChecked());
    FMeasuring = false;
    accept();
    // Runs last, so the handler finds the distance and the merge choice stored and the dialog
    // accepted.
    if (MergeDistanceOKClickEvent)
        MergeDistanceOKClickEvent();
}

void TfrmMergeDistance::CancelClick()
{
    FMeasuring = false;
    if (FController)
        FController->SetPickupMetafileState(OldPMState);
    reject();
}
