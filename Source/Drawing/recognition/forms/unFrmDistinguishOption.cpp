/*
 * Asks for the range and options of a recognition and keeps the answers in plain fields. The
 * widgets are read once, in OKClick, so the getters give the built-in defaults until the dialog
 * has been confirmed, and cancelling changes none of them.
 */
#include "Drawing/recognition/forms/unFrmDistinguishOption.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

TfrmDistinguishOption::TfrmDistinguishOption(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmDistinguishOption"));
    setWindowTitle(QStringLiteral("识别点构件"));
    auto* layout = new QVBoxLayout(this);
    RadioGroup = new QGroupBox(QStringLiteral("识别范围"), this);
    RadioGroup->setObjectName(QStringLiteral("RadioGroup"));
    auto* rangeLayout = new QHBoxLayout(RadioGroup);
    FRange = new QButtonGroup(this);
    rbWhole = new QRadioButton(QStringLiteral("整张图纸"), RadioGroup);
    rbRegion = new QRadioButton(QStringLiteral("指定区域"), RadioGroup);
    rbLastRegion = new QRadioButton(QStringLiteral("上次区域"), RadioGroup);
    int id = 0;
    // The ids follow this order, 0, 1 and 2, and become the value of DistinguishMode, so
    // reordering the buttons changes what callers receive.
    for (QRadioButton* b : {rbWhole, rbRegion, rbLastRegion}) {
        FRange->addButton(b, id++);
        rangeLayout->addWidget(b);
    }
    rbWhole->setChecked(true);
    layout->addWidget(RadioGroup);
    CheckBox = new QCheckBox(QStringLiteral("覆盖所有相同位置的原有构件"), this);
    CheckBox->setObjectName(QStringLiteral("CheckBox"));
    CheckBox->setChecked(true);
    layout->addWidget(CheckBox);
    RzCheckBox1 = new QCheckBox(QStringLiteral("指定靠墙点"), this);
    RzCheckBox1->setObjectName(QStringLiteral("RzCheckBox1"));
    RzCheckBox1->setVisible(false);
    layout->addWidget(RzCheckBox1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral(" 确定"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(buttons);
    // Goes through OKClick rather than straight to accept, so that the fields are filled before
    // the caller continues.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfrmDistinguishOption::OKClick()
{
    // The group answers -1 when no button is checked, which counts as the whole drawing.
    FDistinguishMode = FRange->checkedId() < 0 ? 0 : FRange->checkedId();
    FIsDuplicate = CheckBox->isChecked();
    // Has to be read before accept hides the dialog, since isVisible is false for a child of a
    // hidden window. While the box itself is hidden, the answer is false whatever its check state.
    FIsPullIn = RzCheckBox1->isVisible() && RzCheckBox1->isChecked();
    accept();
}
