/*
 * Copies a region's attributes into input widgets and into a parallel set of remembered values,
 * then writes one of the two sets back. InitShapeDefineRegion must run before the dialog is shown,
 * since it sets the region pointer that both button handlers work through. The OK handler reads
 * the widgets, while the Cancel handler reads the remembered values and ignores the widgets.
 * Without a region both handlers just close the dialog with their result code.
 */
#include "Drawing/view/fmRegionShapeProperty.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/unDialogButtons.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaShapeDefineRegion.h"
#include "Drawing/view/fmDimenProperties.h"
#include "Drawing/view/unCaFontComboBox.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

TfrmRegionShapeProperty::TfrmRegionShapeProperty(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmRegionShapeProperty"));
    setWindowTitle(QStringLiteral("区域定义属性"));
    auto* layout = new QVBoxLayout(this);

    auto* shapeGroup = new QGroupBox(QStringLiteral("图形属性相关"), this);
    auto* shapeForm = new QFormLayout(shapeGroup);
    edtShapeName = new QLineEdit(shapeGroup);
    edtShapeName->setObjectName(QStringLiteral("edtShapeName"));
    shapeForm->addRow(QStringLiteral("位置名称："), edtShapeName);
    edtShapeColor = new TRzColorEdit(shapeGroup);
    edtShapeColor->setObjectName(QStringLiteral("edtShapeColor"));
    shapeForm->addRow(QStringLiteral("图形颜色："), edtShapeColor);
    cbbFontName = new TCaFontComboBox(shapeGroup);
    cbbFontName->setObjectName(QStringLiteral("cbbFontName"));
    shapeForm->addRow(QStringLiteral("字体："), cbbFontName);
    edtFontSize = new QSpinBox(shapeGroup);
    edtFontSize->setObjectName(QStringLiteral("edtFontSize"));
    edtFontSize->setRange(0, 1000);
    shapeForm->addRow(QStringLiteral("字体大小："), edtFontSize);
    edtFontColor = new TRzColorEdit(shapeGroup);
    edtFontColor->setObjectName(QStringLiteral("edtFontColor"));
    shapeForm->addRow(QStringLiteral("字体颜色："), edtFontColor);
    chkIsLock = new QCheckBox(QStringLiteral("是否锁定"), shapeGroup);
    chkIsLock->setObjectName(QStringLiteral("chkIsLock"));
    shapeForm->addRow(chkIsLock);
    layout->addWidget(shapeGroup);

    auto* qtyGroup = new QGroupBox(QStringLiteral("工程量相关"), this);
    auto* qtyForm = new QFormLayout(qtyGroup);
    edtCoefficient = new QSpinBox(qtyGroup);
    edtCoefficient->setObjectName(QStringLiteral("edtCoefficient"));
    // A spin box clamps what setValue gives it, so a stored multiple of 0 shows as 1 and OK then
    // writes 1. The remembered value is not clamped.
    edtCoefficient->setRange(1, 1000);
    edtCoefficient->setValue(1);
    qtyForm->addRow(QStringLiteral("工程量倍数："), edtCoefficient);
    chkIsSummaryQty = new QCheckBox(QStringLiteral("是否与楼层数关联"), qtyGroup);
    chkIsSummaryQty->setObjectName(QStringLiteral("chkIsSummaryQty"));
    qtyForm->addRow(chkIsSummaryQty);
    layout->addWidget(qtyGroup);

    // The helper receives the addresses of both button pointers and fills them in, so naming and
    // connecting the buttons has to come after this call.
    layout->addLayout(NewOkCancelRow(this, &btnOk, &btnCancel));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    connect(btnOk, &QPushButton::clicked, this, &TfrmRegionShapeProperty::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmRegionShapeProperty::btnCancelClick);
}

bool TfrmRegionShapeProperty::InitShapeDefineRegion(TObject* AShapeGraphic, double AScale, bool NeedScale)
{
    // The pointer is replaced even when the cast fails. After a false return it is null, so
    // neither button can reach a region from an earlier call.
    FShapeDefineRegion = dynamic_cast<TCaShapeDefineRegion*>(AShapeGraphic);
    if (!FShapeDefineRegion)
        return false;
    TCaShapeDefineRegion* r = FShapeDefineRegion;
    FOldShapeName = r->GetName();
    FOldShapeColor = WinColor(r->GetDigitizerColor32());
    FOldShapeFontName = r->GetFontName();
    // The zero test keeps the division defined; with a scale of 0 the stored font size is used
    // instead. The quotient is cut towards zero, not rounded: a fitted size of 25 at scale 2 gives
    // 12.
    FOldShapeFontSize = NeedScale && AScale != 0 ? qint32(std::trunc(r->GetFitFontSize() / AScale)) : r->GetFontSize();
    FOldShapeFontColor = r->GetFontColor();
    FOldShapeCoefficient = r->GetCoefficient();
    FOldShapeIsAssociatedFloor = r->GetIsAssociatedFloor();
    FOldShapeIsLock = r->GetLocked();

    edtShapeName->setText(FOldShapeName);
    edtShapeColor->SetSelectedColor(FOldShapeColor);
    cbbFontName->SetFontName(FOldShapeFontName);
    edtFontSize->setValue(FOldShapeFontSize);
    edtFontColor->SetSelectedColor(FOldShapeFontColor);
    edtCoefficient->setValue(FOldShapeCoefficient);
    chkIsSummaryQty->setChecked(FOldShapeIsAssociatedFloor);
    chkIsLock->setChecked(FOldShapeIsLock);
    return true;
}

// Writes every field whether or not the user touched it, so the project is marked as changed after
// each OK that has a region. The name loses its surrounding blanks here, not while it is typed.
void TfrmRegionShapeProperty::btnOkClick()
{
    if (TCaShapeDefineRegion* r = FShapeDefineRegion) {
        r->SetName(Trim(edtShapeName->text()));
        r->SetDigitizerColor32(Color32(edtShapeColor->SelectedColor()));
        r->SetFontName(cbbFontName->FontName());
        r->SetFontSize(edtFontSize->value());
        r->SetFontColor(edtFontColor->SelectedColor());
        r->SetCoefficient(edtCoefficient->value());
        r->SetIsAssociatedFloor(chkIsSummaryQty->isChecked());
        r->SetLocked(chkIsLock->isChecked());
        // The dirty flag is set only when the current document is a project; otherwise the region
        // still keeps its new values.
        if (auto* prj = dynamic_cast<TCaProject*>(GetDocProject()))
            prj->SetDirty(true);
    }
    done(QDialog::Accepted);
}

void TfrmRegionShapeProperty::btnCancelClick()
{
    if (TCaShapeDefineRegion* r = FShapeDefineRegion) {
        if (r->GetName() != FOldShapeName)
            r->SetName(FOldShapeName);
        // The region holds a Color32 and the dialog a TColor, so the comparison is made after
        // conversion to TColor. The colour is written back only if it differs in that form.
        if (WinColor(r->GetDigitizerColor32()) != FOldShapeColor)
            r->SetDigitizerColor32(Color32(FOldShapeColor));
        r->SetFontName(FOldShapeFontName);
        r->SetFontSize(FOldShapeFontSize);
        r->SetFontColor(FOldShapeFontColor);
        r->SetCoefficient(FOldShapeCoefficient);
        r->SetIsAssociatedFloor(FOldShapeIsAssociatedFloor);
        r->SetLocked(FOldShapeIsLock);
    }
    done(QDialog::Rejected);
}
