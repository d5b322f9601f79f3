/*
 * Asks for the start height of a slanted component and for either its angle or its end height. The
 * radio buttons enable one of the two slope edits, and btnOKClick takes the enabled one as the
 * user's choice. Values and texts are stored only when all checks pass; InitData later puts the
 * stored texts back into the edits.
 */
#include "Drawing/controller/forms/fmSlantComponentSetting.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/unDialogButtons.h"
#include "Drawing/controller/unCaDisposeSlantComponentCommand.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmSlantComponentSetting::TfrmSlantComponentSetting(QWidget* AParent)
    : QDialog(AParent), lblNote(new QLabel(QStringLiteral("注：夹角请输入-90至90之间的数字"), this)),
      lblStartHeight(new QLabel(QStringLiteral("起点标高(mm)"), this)),
      edtStartHeight(new QLineEdit(QStringLiteral("2800"), this)), grpSlope(new QGroupBox(this)),
      rbAngle(new QRadioButton(QStringLiteral("水平夹角(°)"), grpSlope)),
      edtAngle(new QLineEdit(QStringLiteral("0.00"), grpSlope)),
      rbEndHeight(new QRadioButton(QStringLiteral("终点标高(mm)"), grpSlope)),
      edtEndHeight(new QLineEdit(QStringLiteral("2800"), grpSlope))
{
    setObjectName(QStringLiteral("frmSlantComponentSetting"));
    setWindowTitle(QStringLiteral("构件倾斜参数设置"));
    edtStartHeight->setObjectName(QStringLiteral("edtStartHeight"));
    edtAngle->setObjectName(QStringLiteral("edtAngle"));
    edtEndHeight->setObjectName(QStringLiteral("edtEndHeight"));
    rbAngle->setObjectName(QStringLiteral("rbAngle"));
    rbEndHeight->setObjectName(QStringLiteral("rbEndHeight"));
    lblNote->setStyleSheet(QStringLiteral("color: #c00000;"));

    auto* layout = new QVBoxLayout(this);
    auto* start = new QGridLayout;
    start->addWidget(lblStartHeight, 0, 0);
    start->addWidget(edtStartHeight, 0, 1);
    layout->addLayout(start);
    auto* slope = new QGridLayout(grpSlope);
    slope->addWidget(rbAngle, 0, 0);
    slope->addWidget(edtAngle, 0, 1);
    slope->addWidget(rbEndHeight, 1, 0);
    slope->addWidget(edtEndHeight, 1, 1);
    layout->addWidget(grpSlope);
    layout->addWidget(lblNote);
    layout->addLayout(NewOkCancelRow(this, &btnOK, &btnCancel));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Enter belongs to the dialog, not to a default button.
    btnOK->setDefault(false);
    // Push buttons in a QDialog are auto-default unless told otherwise, and a focused one would
    // take Enter as a click. With Cancel focused, Enter would then cancel; now it reaches
    // keyPressEvent.
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    // The clicked signal comes from the user and not from setChecked, so ChooseAngle can set both
    // buttons without being called again. For the same reason the start state below sets the edits
    // itself.
    connect(rbAngle, &QRadioButton::clicked, this, [this] { ChooseAngle(true); });
    connect(rbEndHeight, &QRadioButton::clicked, this, [this] { ChooseAngle(false); });

    rbAngle->setChecked(true);
    edtAngle->setEnabled(true);
    rbEndHeight->setChecked(false);
    edtEndHeight->setEnabled(false);
}

// Keeps exactly one slope edit enabled, which btnOKClick relies on.
void TfrmSlantComponentSetting::ChooseAngle(bool AAngle)
{
    rbAngle->setChecked(AAngle);
    rbEndHeight->setChecked(!AAngle);
    edtAngle->setEnabled(AAngle);
    edtEndHeight->setEnabled(!AAngle);
    (AAngle ? edtAngle : edtEndHeight)->setFocus();
}

void TfrmSlantComponentSetting::InitData(TCaComponentSet* AComponentSet)
{
    FComponentSet = AComponentSet;
    double height = 0;
    // If the set yields no number, the start height stays at its earlier value.
    if (TCaDisposeSlantComponentCommand::SlantTemplateNumber(AComponentSet, QStringLiteral("安装高度"), height))
        FComponentStartHeight = height;
    // "-1" means that nothing has been confirmed in this form yet. Afterwards the confirmed texts
    // win over the template: with 2800 confirmed and 3000 in the template, the edit shows 2800.
    if (FStartHeight != QStringLiteral("-1")) {
        edtStartHeight->setText(FStartHeight);
        edtAngle->setText(FAngle);
        edtEndHeight->setText(FEndHeight);
    } else {
        edtStartHeight->setText(FloatToStr(FComponentStartHeight));
        edtAngle->setText(FloatToStr(FComponentAngle));
        edtEndHeight->setText(FloatToStr(FComponentEndHeight));
    }
}

void TfrmSlantComponentSetting::Refuse(QLineEdit* AEdit, const QString& AMessage)
{
    (void)MessageDlg(AMessage, mtInformation, MsgDlgButtons({mbOK}));
    AEdit->selectAll();
    AEdit->setFocus();
}

void TfrmSlantComponentSetting::btnOKClick()
{
    double start = 0;
    // The start height stays in a local until the slope is checked as well, so a refused entry
    // changes no field.
    if (!TryStrToFloat(edtStartHeight->text(), start)) {
        Refuse(edtStartHeight, QStringLiteral("起点标高请输入数字！"));
        return;
    }
    if (edtAngle->isEnabled()) {
        double angle = 0;
        // The limit applies to the rounded value, and 90 itself is excluded: 89.994 becomes 89.99
        // and passes, while 89.996 becomes 90 and is refused.
        if (!TryStrToFloat(edtAngle->text(), angle) || !(std::abs(RoundTo(angle, -2)) < 90)) {
            Refuse(edtAngle, QStringLiteral("水平夹角请输入-90至90之间的数字！"));
            return;
        }
        FComponentAngle = RoundTo(angle, -2);
        FSetAngle = true;
    } else if (edtEndHeight->isEnabled()) {
        double end = 0;
        if (!TryStrToFloat(edtEndHeight->text(), end)) {
            Refuse(edtEndHeight, QStringLiteral("终点标高请输入数字！"));
            return;
        }
        FComponentEndHeight = end;
        // The number of the way not chosen keeps its old value, so callers need GetSetAngle to
        // know which one counts.
        FSetAngle = false;
    } else {
        return;
    }
    FComponentStartHeight = start;
    FStartHeight = edtStartHeight->text();
    FAngle = edtAngle->text();
    FEndHeight = edtEndHeight->text();
    accept();
}

void TfrmSlantComponentSetting::reject()
{
    // QDialog sends Escape and the window's close button through reject as well, so they ask the
    // same question.
    if (MessageDlg(QStringLiteral("取消参数设置将结束画图，是否取消？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) ==
        mrYes)
        QDialog::reject();
}

void TfrmSlantComponentSetting::keyPressEvent(QKeyEvent* AEvent)
{
    // Return is the main key and Enter the one on the keypad. Both stop here, while other keys,
    // Escape among them, go on to QDialog.
    if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) {
        btnOKClick();
        return;
    }
    QDialog::keyPressEvent(AEvent);
}
