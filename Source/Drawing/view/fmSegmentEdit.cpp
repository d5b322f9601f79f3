/*
 * Shows both ends of a segment read-only and moves the second one according to the entry fields
 * inherited from TPointEntryDialog. The caller sets both points before the dialog is shown;
 * showEvent loads them into the fields, and btnOkClick writes the computed position through the
 * same pointer. The first point is never moved. If either point is missing, the dialog still opens
 * and closes but changes nothing.
 */
#include "Drawing/view/fmSegmentEdit.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaPoint.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* NewEnd(QWidget* AParent, const QString& AName)
{
    auto* edit = new QLineEdit(QStringLiteral("0"), AParent);
    edit->setObjectName(AName);
    edit->setReadOnly(true);
    return edit;
}

// Takes the coordinates by value and dereferences without a check, so callers test the pointer
// first.
TGPointF PointOf(const TCaPoint* APoint) { return {APoint->GetX(), APoint->GetY()}; }

} // namespace

TfrmSegmentEdit::TfrmSegmentEdit(QWidget* AParent) : TPointEntryDialog(AParent)
{
    setObjectName(QStringLiteral("frmSegmentEdit"));
    setWindowTitle(QStringLiteral("线段长度设置"));
    auto* ends = new QGroupBox(QStringLiteral("端点"), this);
    auto* grid = new QGridLayout(ends);
    edtFirstX = NewEnd(ends, QStringLiteral("edtFirstX"));
    edtFirstY = NewEnd(ends, QStringLiteral("edtFirstY"));
    edtSecondX = NewEnd(ends, QStringLiteral("edtSecondX"));
    edtSecondY = NewEnd(ends, QStringLiteral("edtSecondY"));
    grid->addWidget(new QLabel(QStringLiteral("起点"), ends), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("X:"), ends), 0, 1);
    grid->addWidget(edtFirstX, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Y:"), ends), 0, 3);
    grid->addWidget(edtFirstY, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("终点"), ends), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("X:"), ends), 1, 1);
    grid->addWidget(edtSecondX, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Y:"), ends), 1, 3);
    grid->addWidget(edtSecondY, 1, 4);
    // The cast is unchecked and relies on the base constructor having installed a QVBoxLayout.
    // Index 0 puts the end points above the inherited entry fields.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, ends);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSegmentEdit::btnOkClick);
}

void TfrmSegmentEdit::showEvent(QShowEvent* AEvent)
{
    // Reloaded at each show, so a dialog used again for another segment does not keep the earlier
    // coordinates.
    if (FFirstPoint && FSecondPoint) {
        edtFirstX->setText(FloatToStr(FFirstPoint->GetX()));
        edtFirstY->setText(FloatToStr(FFirstPoint->GetY()));
        edtSecondX->setText(FloatToStr(FSecondPoint->GetX()));
        edtSecondY->setText(FloatToStr(FSecondPoint->GetY()));
        FillEntry(PointOf(FFirstPoint), PointOf(FSecondPoint));
    }
    TPointEntryDialog::showEvent(AEvent);
}

void TfrmSegmentEdit::btnOkClick()
{
    if (FFirstPoint && FSecondPoint) {
        // The new end is measured from the first point and computed completely before either
        // coordinate of the second is overwritten.
        const TGPointF p = ComputeEntry(PointOf(FFirstPoint));
        FSecondPoint->SetX(p.x);
        FSecondPoint->SetY(p.y);
    }
    accept();
}
