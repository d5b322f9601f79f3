/*
 * Lets the user pick one of three fixed unit texts and closes with mrOk once one is selected; the
 * text itself is the value, both for the preselection in InitUnit and for the answer in FUnits.
 */
#include "Shell/forms/fmPrjUnits.h"
#include "CommForm/unDialogButtons.h"
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPrjUnits::TfrmPrjUnits(QWidget* AParent) : TModalResultDialog(AParent), cmbUnits(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("工程单位"));
    resize(260, 100);
    cmbUnits->addItems({QStringLiteral("毫米"), QStringLiteral("厘米"), QStringLiteral("米")});
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("选择单位："), cmbUnits);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(NewOkCancelRow(this, &btnOk, &btnCancel));
    connect(btnOk, &QPushButton::clicked, this, [this] {
        // Without a selection there is no unit to answer: the dialog stays open.
        if (cmbUnits->currentIndex() < 0)
            return;
        // Set only here, so Units() is empty until OK has been accepted once.
        FUnits = cmbUnits->currentText();
        done(mrOk);
    });
}

void TfrmPrjUnits::InitUnit(const QString& AUnits) { cmbUnits->setCurrentIndex(cmbUnits->findText(AUnits)); }
