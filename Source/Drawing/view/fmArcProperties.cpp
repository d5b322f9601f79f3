/*
 * Edits how an arc is divided, with a radio button and a spin box for each of the two ways.
 * InitData comes first: it keeps the point, which the dialog does not own, and copies its style
 * and both values into the controls. OK checks and writes the value of the chosen way, then the
 * style, and accepts; what was typed for the other way is dropped.
 */
#include "Drawing/view/fmArcProperties.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaComplexPoint.h"
#include "CommForm/unDialogButtons.h"
#include "Drawing/view/unRzSpinEdit.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

TfrmArcProperties::TfrmArcProperties(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmArcProperties"));
    setWindowTitle(QStringLiteral("弧形点属性"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    RzRadioButton1 = new QRadioButton(QStringLiteral("线段个数:"), this);
    RzRadioButton1->setObjectName(QStringLiteral("RzRadioButton1"));
    RzRadioButton2 = new QRadioButton(QStringLiteral("每点度数:"), this);
    RzRadioButton2->setObjectName(QStringLiteral("RzRadioButton2"));
    RzSpinEdit1 = new TRzSpinEdit(this, 0, 2);
    RzSpinEdit1->setObjectName(QStringLiteral("RzSpinEdit1"));
    RzSpinEdit1->setValue(2);
    RzSpinEdit2 = new TRzSpinEdit(this, 2, 1);
    RzSpinEdit2->setObjectName(QStringLiteral("RzSpinEdit2"));
    RzSpinEdit2->setValue(1);
    grid->addWidget(RzRadioButton1, 0, 0);
    grid->addWidget(RzSpinEdit1, 0, 1);
    grid->addWidget(RzRadioButton2, 1, 0);
    grid->addWidget(RzSpinEdit2, 1, 1);
    layout->addLayout(grid);
    // The row builder fills in btnOk and btn1, so it must run before they are named and connected.
    layout->addLayout(NewOkCancelRow(this, &btnOk, &btn1));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btn1->setObjectName(QStringLiteral("btn1"));
    connect(btnOk, &QPushButton::clicked, this, &TfrmArcProperties::btnOkClick);
}

bool TfrmArcProperties::InitData(TCaComplexPoint* APoint)
{
    // Returning here leaves the controls and any earlier point as they were.
    if (!APoint)
        return false;
    FPoint = APoint;
    (APoint->GetPointArcStyle() == paDegrees ? RzRadioButton2 : RzRadioButton1)->setChecked(true);
    RzSpinEdit1->setValue(APoint->GetSegmentNumber());
    RzSpinEdit2->setValue(APoint->GetDegreesPerPoint());
    return true;
}

void TfrmArcProperties::btnOkClick()
{
    // Has no starting value: the first two branches set it, and the last one returns. That last
    // case occurs when InitData has not run, as the constructor checks neither button.
    TCaPointArcStyle style;
    if (RzRadioButton1->isChecked()) {
        // The check comes before any write, so a refused zero leaves the point unchanged and the
        // dialog open for another try.
        if (RzSpinEdit1->value() == 0) {
            MessageDlg(QStringLiteral("线段个数错误，不能设置该弧行点属性！"), mtInformation, MsgDlgButtons({mbOK}));
            RzSpinEdit1->setFocus();
            return;
        }
        style = paSegment;
        if (FPoint)
            FPoint->SetSegmentNumber(int(std::trunc(RzSpinEdit1->value())));
    } else if (RzRadioButton2->isChecked()) {
        if (RzSpinEdit2->value() == 0) {
            MessageDlg(QStringLiteral("度数数值错误，不能设置该弧行点属性！"), mtInformation, MsgDlgButtons({mbOK}));
            RzSpinEdit2->setFocus();
            return;
        }
        style = paDegrees;
        if (FPoint)
            FPoint->SetDegreesPerPoint(RzSpinEdit2->value());
    } else {
        return;
    }
    // Without a point the dialog still ends as accepted, with nothing written.
    if (FPoint)
        FPoint->SetPointArcStyle(style);
    accept();
}
