#include "Drawing/view/fmMergeDistance.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmMergeDistance::TfrmMergeDistance(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmMergeDistance"));
    setWindowTitle(QStringLiteral("设置合并最大距离"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    RzEditMergeDt = new QLineEdit(this);
    RzEditMergeDt->setObjectName(QStringLiteral("RzEditMergeDt"));
    auto* validator = new QDoubleValidator(0, 1e9, 3, RzEditMergeDt);
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale::c());
    RzEditMergeDt->setValidator(validator);
    btnMeasure = new QPushButton(QStringLiteral("量取"), this);
    btnMeasure->setObjectName(QStringLiteral("btnMeasure"));
    auto* row = new QHBoxLayout;
    row->addWidget(RzEditMergeDt, 1);
    row->addWidget(btnMeasure);
    form->addRow(QStringLiteral("合并最大距离:"), row);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnOK = buttons->button(QDialogButtonBox::Ok);
    btnCancel = buttons->button(QDialogButtonBox::Cancel);
    btnOK->setText(QStringLiteral("确定"));
    btnCancel->setText(QStringLiteral("取消"));
    layout->addWidget(buttons);
    connect(RzEditMergeDt, &QLineEdit::textChanged, this,
            [this] { btnOK->setEnabled(RzEditMergeDt->hasAcceptableInput()); });
    connect(btnMeasure, &QPushButton::clicked, this, [this] {
        if (FController)
            FController->SetPickupMetafileState(pmRuler);
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CancelClick(); });
}

void TfrmMergeDistance::InitData(TCaImageMediator* AController, TCaImageCADOper* AOper)
{
    FController = AController;
    FOper = AOper;
    OldPMState = AController ? AController->GetPickupMetafileState() : pmNone;
    const TCaBluePrint* page = AController ? AController->GetCurBluePrint() : nullptr;
    RzEditMergeDt->setText(FloatToStr(page ? page->GetMaxMergeDistance() : 0));
}

void TfrmMergeDistance::SetMeasuredDistance(double AValue)
{
    RzEditMergeDt->setText(FloatToStr(AValue));
    // Measuring is done once the distance is in: the line pick goes on where it was.
    if (FController)
        FController->SetPickupMetafileState(OldPMState);
}

void TfrmMergeDistance::OKClick()
{
    if (!RzEditMergeDt->hasAcceptableInput())
        return;
    if (FController)
        if (TCaBluePrint* page = FController->GetCurBluePrint())
            page->SetMaxMergeDistance(QLocale::c().toDouble(RzEditMergeDt->text()));
    accept();
    if (MergeDistanceOKClickEvent)
        MergeDistanceOKClickEvent();
}

void TfrmMergeDistance::CancelClick()
{
    // A measure left running would keep the view in the ruler mode.
    if (FController && FController->GetPickupMetafileState() == pmRuler)
        FController->SetPickupMetafileState(OldPMState);
    reject();
}
