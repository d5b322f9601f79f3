/*
 * Converts between a pair of drawing points and the lengths, directions and angle a user can type.
 * Showing the vertex dialog fills both tabs from the last point and the mouse point; OK computes a
 * new point from whichever tab is in front and stores it over the mouse point. Coordinates times
 * the horizontal or vertical scale give the displayed lengths, and dividing by the same scale
 * leads back. The points and scales therefore have to be set before the dialog is shown.
 */
#include "Drawing/view/fmVerifyEntry.h"
#include "CommForm/unDialogButtons.h"
#include "Drawing/view/unRzSpinEdit.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

namespace {

QToolButton* NewToggle(QWidget* AParent, const QString& AName, const QString& AText, QButtonGroup* AGroup)
{
    auto* button = new QToolButton(AParent);
    button->setObjectName(AName);
    button->setText(AText);
    button->setCheckable(true);
    AGroup->addButton(button);
    return button;
}

TRzSpinEdit* NewDistance(QWidget* AParent, const QString& AName)
{
    auto* edit = new TRzSpinEdit(AParent, 5);
    edit->setObjectName(AName);
    return edit;
}

QLabel* NewUnit(QWidget* AParent, const QString& AName)
{
    auto* label = new QLabel(QStringLiteral("毫米"), AParent);
    label->setObjectName(AName);
    return label;
}

} // namespace

TPointEntryDialog::TPointEntryDialog(QWidget* AParent) : QDialog(AParent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    pgctlDistance = new QTabWidget(this);
    pgctlDistance->setObjectName(QStringLiteral("pgctlDistance"));
    tsDistance = new QWidget(pgctlDistance);
    tsDistance->setObjectName(QStringLiteral("tsDistance"));
    auto* distance = new QGridLayout(tsDistance);
    // Button groups are exclusive by default. One group per axis keeps exactly one of right/left
    // and one of up/down checked, independently of each other.
    auto* horizontal = new QButtonGroup(this);
    auto* vertical = new QButtonGroup(this);
    VerifyRight = NewToggle(tsDistance, QStringLiteral("VerifyRight"), QStringLiteral("向右"), horizontal);
    VerifyLeft = NewToggle(tsDistance, QStringLiteral("VerifyLeft"), QStringLiteral("向左"), horizontal);
    VerifyUp = NewToggle(tsDistance, QStringLiteral("VerifyUp"), QStringLiteral("向上"), vertical);
    VerifyDown = NewToggle(tsDistance, QStringLiteral("VerifyDown"), QStringLiteral("向下"), vertical);
    VerifyRight->setChecked(true);
    VerifyUp->setChecked(true);
    edtXVerify = NewDistance(tsDistance, QStringLiteral("edtXVerify"));
    edtYVerify = NewDistance(tsDistance, QStringLiteral("edtYVerify"));
    lblUnit1 = NewUnit(tsDistance, QStringLiteral("lblUnit1"));
    lblUnit2 = NewUnit(tsDistance, QStringLiteral("lblUnit2"));
    distance->addWidget(new QLabel(QStringLiteral("水平距离:"), tsDistance), 0, 0);
    distance->addWidget(VerifyRight, 0, 1);
    distance->addWidget(VerifyLeft, 0, 2);
    distance->addWidget(edtXVerify, 0, 3);
    distance->addWidget(lblUnit1, 0, 4);
    distance->addWidget(new QLabel(QStringLiteral("垂直距离:"), tsDistance), 1, 0);
    distance->addWidget(VerifyUp, 1, 1);
    distance->addWidget(VerifyDown, 1, 2);
    distance->addWidget(edtYVerify, 1, 3);
    distance->addWidget(lblUnit2, 1, 4);
    pgctlDistance->addTab(tsDistance, QStringLiteral("水平/垂直距离"));

    tsAngle = new QWidget(pgctlDistance);
    tsAngle->setObjectName(QStringLiteral("tsAngle"));
    auto* angle = new QGridLayout(tsAngle);
    VerifyAngle = new TRzSpinEdit(tsAngle, 2);
    VerifyAngle->setObjectName(QStringLiteral("VerifyAngle"));
    VerifyAngle->setSingleStep(0.01);
    edtVerify = NewDistance(tsAngle, QStringLiteral("edtVerify"));
    lblUnit3 = NewUnit(tsAngle, QStringLiteral("lblUnit3"));
    angle->addWidget(new QLabel(QStringLiteral("角度:"), tsAngle), 0, 0);
    angle->addWidget(VerifyAngle, 0, 1);
    angle->addWidget(new QLabel(QStringLiteral("度"), tsAngle), 0, 2);
    angle->addWidget(new QLabel(QStringLiteral("距离:"), tsAngle), 1, 0);
    angle->addWidget(edtVerify, 1, 1);
    angle->addWidget(lblUnit3, 1, 2);
    pgctlDistance->addTab(tsAngle, QStringLiteral("角度和距离"));
    pgctlDistance->setCurrentWidget(tsDistance);
    layout->addWidget(pgctlDistance);

    // The call fills btnOk and btn1, so it has to come before their names are set and before a
    // derived constructor connects btnOk.
    layout->addLayout(NewOkCancelRow(this, &btnOk, &btn1));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btn1->setObjectName(QStringLiteral("btn1"));
}

// Changes the captions only: the numbers in the fields are not converted, since their size comes
// from the two scales.
void TPointEntryDialog::SetLengthUnit(const QString& Value)
{
    FLengthUnit = Value;
    for (QLabel* label : {lblUnit1, lblUnit2, lblUnit3})
        label->setText(Value);
}

double TPointEntryDialog::DirectionAngle(double X1, double Y1, double X2, double Y2)
{
    // A vertical direction is settled first because the quotient below would divide by zero. Two
    // identical points also end here and give 90.
    if (X1 == X2)
        return Y1 < Y2 ? 270 : 90;
    // The minus turns the downward y axis into an upward one. atan covers only -90 to 90 degrees,
    // so the branches below move the result to the right quadrant: from (0, 0) to (-10, 10) it
    // gives 45, plus 180 makes 225; to (10, 10) it gives -45, plus 360 makes 315.
    const double t = std::atan(-(Y2 - Y1) / (X2 - X1));
    double angle = t;
    if (X1 > X2)
        angle = t + std::numbers::pi;
    else if (Y1 < Y2)
        angle = t + 2 * std::numbers::pi;
    return angle * 180 / std::numbers::pi;
}

void TPointEntryDialog::FillEntry(const TGPointF& ALast, const TGPointF& AMouse)
{
    // The sign picks the direction button and the field gets the magnitude. With a scale of 2,
    // going from x 10 to x 4 gives -12, shown as left 12. A zero offset selects left, and up for
    // y.
    const double dx = AMouse.x * FHorizontalScale - ALast.x * FHorizontalScale;
    (dx > 0 ? VerifyRight : VerifyLeft)->setChecked(true);
    edtXVerify->setValue(std::fabs(dx));
    const double dy = AMouse.y * FVerticalScale - ALast.y * FVerticalScale;
    (dy > 0 ? VerifyDown : VerifyUp)->setChecked(true);
    edtYVerify->setValue(std::fabs(dy));
    VerifyAngle->setValue(DirectionAngle(ALast.x, ALast.y, AMouse.x, AMouse.y));
    edtVerify->setValue(std::hypot(dx, dy));
}

TGPointF TPointEntryDialog::ComputeEntry(const TGPointF& ALast) const
{
    if (pgctlDistance->currentWidget() == tsAngle) {
        const double length = edtVerify->value();
        bool ok = false;
        // The angle is parsed from the field's text in the default locale; text that is not a
        // number counts as 0 degrees, which points right.
        double degrees = QLocale().toDouble(VerifyAngle->cleanText().trimmed(), &ok);
        if (!ok)
            degrees = 0;
        const double a = degrees / 180 * std::numbers::pi;
        // The sine is subtracted because y grows downwards: 90 degrees and length 100 at a
        // vertical scale of 2 lower y by 50.
        return {ALast.x + length * std::cos(a) / FHorizontalScale, ALast.y - length * std::sin(a) / FVerticalScale};
    }
    // Undoes the multiplication in FillEntry, so neither scale may be 0.
    const double dx = edtXVerify->value() / FHorizontalScale;
    const double dy = edtYVerify->value() / FVerticalScale;
    return {VerifyRight->isChecked() ? ALast.x + dx : ALast.x - dx, VerifyDown->isChecked() ? ALast.y + dy : ALast.y - dy};
}

TfrmVerifyEntry::TfrmVerifyEntry(QWidget* AParent) : TPointEntryDialog(AParent)
{
    setObjectName(QStringLiteral("frmVerifyEntry"));
    setWindowTitle(QStringLiteral("定位顶点"));
    chkWayPoint = new QCheckBox(QStringLiteral("Waypoint"), this);
    chkWayPoint->setObjectName(QStringLiteral("chkWayPoint"));
    chkWayPoint->hide();
    connect(btnOk, &QPushButton::clicked, this, &TfrmVerifyEntry::btnOkClick);
}

void TfrmVerifyEntry::showEvent(QShowEvent* AEvent)
{
    // Runs at each show, so values typed earlier are replaced by those of the current two points.
    FillEntry(FLastPoint, FMousePoint);
    TPointEntryDialog::showEvent(AEvent);
}

void TfrmVerifyEntry::btnOkClick()
{
    // Stored before accept so that the caller finds the vertex once the dialog closes; cancelling
    // leaves the mouse point as it was.
    FMousePoint = ComputeEntry(FLastPoint);
    accept();
}
