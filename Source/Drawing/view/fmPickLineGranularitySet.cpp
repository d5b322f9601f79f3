/*
 * Takes a line length that is typed or measured, and leaves the answer in Radius and IsCancel.
 * Confirming, cancelling and the dialog's own reject all end in CloseWith, which sets the flag,
 * closes and then calls OnNeedClose. Measuring takes another path: btnRuleClick switches the
 * mediator to pmMinLineRuler and hides the dialog, and SetMeasuredDistance shows it again with the
 * distance in the box, still to be confirmed.
 */
#include "Drawing/view/fmPickLineGranularitySet.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

TfrmPickLineGranularitySet::TfrmPickLineGranularitySet(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmPickLineGranularitySet"));
    setWindowTitle(QStringLiteral("识别线长设置"));
    auto* layout = new QVBoxLayout(this);
    auto* note = new QGroupBox(QStringLiteral("说明："), this);
    auto* noteLayout = new QVBoxLayout(note);
    noteLayout->addWidget(new QLabel(QStringLiteral("【图中量取识别线长】设置说明：\n"
                                                    " 可以在该项文本宽直接输入整数值或者图中量取距离，一般量取\n"
                                                    " 所框选的主要设备表的行高，如果识别结果还是不理想，可以量\n"
                                                    " 取更大距离来过滤识别范围内可能存在的干扰线段。"),
                                     note));
    layout->addWidget(note);
    auto* measure = new QGroupBox(QStringLiteral("图中量取识别线长"), this);
    auto* row = new QHBoxLayout(measure);
    row->addWidget(new QLabel(QStringLiteral("最小识别线长(mm)"), measure));
    RzEditMergeDt = new QLineEdit(measure);
    RzEditMergeDt->setObjectName(QStringLiteral("RzEditMergeDt"));
    row->addWidget(RzEditMergeDt, 1);
    btnRule = new QPushButton(QStringLiteral("图中量取"), measure);
    btnRule->setObjectName(QStringLiteral("btnRule"));
    row->addWidget(btnRule);
    layout->addWidget(measure);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnConfirm = new QPushButton(QStringLiteral("确 定"), this);
    btnConfirm->setObjectName(QStringLiteral("btnConfirm"));
    btnCancel = new QPushButton(QStringLiteral("取 消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnConfirm);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnConfirm, &QPushButton::clicked, this, [this] { btnConfirmClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(btnRule, &QPushButton::clicked, this, [this] { btnRuleClick(); });
}

void TfrmPickLineGranularitySet::InitData(TCaImageMediator* AImageMediator, TCaImageCADOper* AImageCADOper)
{
    // Both pointers are borrowed and may be null; btnRuleClick tests each before using it.
    FImageMediator = AImageMediator;
    FImageCADOper = AImageCADOper;
    RzEditMergeDt->setText(QStringLiteral("800"));
    Radius = 0;
}

void TfrmPickLineGranularitySet::SetMeasuredDistance(double AValue)
{
    // The distance is shown with its decimals; they are cut off only on confirming.
    RzEditMergeDt->setText(FloatToStr(AValue));
    show();
}

void TfrmPickLineGranularitySet::btnConfirmClick()
{
    double value = 0;
    // Bad input keeps the dialog open and Radius as it was.
    if (!TryStrToFloat(RzEditMergeDt->text().trimmed(), value)) {
        MessageDlg(QStringLiteral("设定的距离不合法，请重新设定！"), mtInformation, MsgDlgButtons({mbOK}));
        RzEditMergeDt->setFocus();
        return;
    }
    // Decimals are cut before the sign is tested: 812.9 becomes 812, and -0.5 becomes zero and is
    // accepted, while -1 is refused.
    const double whole = std::trunc(value);
    if (whole < 0) {
        MessageDlg(QStringLiteral("设定的距离不能为负数，请重新设定！"), mtInformation, MsgDlgButtons({mbOK}));
        RzEditMergeDt->setFocus();
        return;
    }
    // Converting a double beyond the int range is undefined in C++, so larger values stop at the
    // largest int.
    Radius = whole > 2147483647.0 ? 2147483647 : int(whole);
    CloseWith(false);
}

void TfrmPickLineGranularitySet::btnCancelClick() { CloseWith(true); }

// QDialog sends Esc and the window's close button here, so they count as a cancel and reach
// OnNeedClose too.
void TfrmPickLineGranularitySet::reject() { CloseWith(true); }

void TfrmPickLineGranularitySet::btnRuleClick()
{
    if (FImageMediator)
        FImageMediator->SetPickupMetafileState(pmMinLineRuler);
    if (FImageCADOper)
        FImageCADOper->SetHasPaintedMergeDtc(true);
    hide();
}

void TfrmPickLineGranularitySet::CloseWith(bool ACancel)
{
    // Set before closing, so that slots run by accept or reject already see it. The base methods
    // are named explicitly because a plain reject() would come back here without end.
    IsCancel = ACancel;
    if (ACancel)
        QDialog::reject();
    else
        QDialog::accept();
    if (OnNeedClose)
        OnNeedClose();
}
