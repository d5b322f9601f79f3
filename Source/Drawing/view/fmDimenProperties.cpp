/*
 * Shows the measurements of one dimension shape and writes its edited colours and text height back
 * to it. InitData must come first: it keeps the shape's pointer and fills the labels and editors
 * from it. The editors then hold the changes on their own, and the shape stays untouched until OK,
 * where btnOkClick copies them over. A colour button holds its value itself and opens a colour
 * picker when clicked.
 */
#include "Drawing/view/fmDimenProperties.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/shapes/unCaShapeDimension.h"
#include "CommForm/unDialogButtons.h"
#include <QColorDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QColor WinToQColor(TColor AColor) { return ToQColor(Color32(AColor)); }

// The trimmed text as a whole number.
bool WholeNumber(const QString& AText, qint32& AValue)
{
    // toInt accepts only a complete number, so " 25 " gives 25, while an empty text or "2.5"
    // returns false and sets AValue to 0. Callers must test the result before using the value.
    bool ok = false;
    AValue = AText.trimmed().toInt(&ok, 10);
    return ok;
}

} // namespace

TRzColorEdit::TRzColorEdit(QWidget* AParent) : QPushButton(AParent)
{
    connect(this, &QPushButton::clicked, this, [this] {
        // A cancelled picker returns an invalid colour, and the old selection then stays.
        const QColor picked = QColorDialog::getColor(WinToQColor(FSelectedColor), this);
        if (picked.isValid())
            SetSelectedColor(WinColor(picked.rgb()));
    });
    // Going through the setter gives the button a background that matches the field from the
    // start.
    SetSelectedColor(0);
}

void TRzColorEdit::SetSelectedColor(TColor Value)
{
    FSelectedColor = Value;
    setStyleSheet(QStringLiteral("background-color: %1;").arg(WinToQColor(Value).name()));
}

TfrmDimenProperties::TfrmDimenProperties(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmDimenProperties"));
    setWindowTitle(QStringLiteral("标尺属性"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Adds a captioned row with an empty label and returns the label, so that InitData can fill it
    // later.
    const auto addLabel = [this, form](const char* AName, const QString& ACaption) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(AName));
        form->addRow(ACaption, label);
        return label;
    };
    lblDiagonal = addLabel("lblDiagonal", QStringLiteral("线    长:"));
    lblHorizontal = addLabel("lblHorizontal", QStringLiteral("水平方向:"));
    lblVertical = addLabel("lblVertical", QStringLiteral("垂直方向:"));
    lblAngle = addLabel("lblAngle", QStringLiteral("角    度:"));
    lblPitch = addLabel("lblPitch", QStringLiteral("斜    度:"));
    rceLine = new TRzColorEdit(this);
    rceLine->setObjectName(QStringLiteral("rceLine"));
    form->addRow(QStringLiteral("线的颜色"), rceLine);
    rceText = new TRzColorEdit(this);
    rceText->setObjectName(QStringLiteral("rceText"));
    form->addRow(QStringLiteral("文本颜色:"), rceText);
    auto* heightRow = new QHBoxLayout;
    medtTextHeight = new QLineEdit(this);
    medtTextHeight->setObjectName(QStringLiteral("medtTextHeight"));
    medtTextHeight->setMaxLength(5);
    heightRow->addWidget(medtTextHeight);
    SpinButton1Up = new QToolButton(this);
    SpinButton1Up->setObjectName(QStringLiteral("SpinButton1Up"));
    SpinButton1Up->setArrowType(Qt::UpArrow);
    SpinButton1Down = new QToolButton(this);
    SpinButton1Down->setObjectName(QStringLiteral("SpinButton1Down"));
    SpinButton1Down->setArrowType(Qt::DownArrow);
    heightRow->addWidget(SpinButton1Up);
    heightRow->addWidget(SpinButton1Down);
    form->addRow(QStringLiteral("文本高度:"), heightRow);
    layout->addLayout(form);
    // Both button members are passed by address and used straight after, so this call has to come
    // before the names and connections below.
    layout->addLayout(NewOkCancelRow(this, &btnOk, &btnCancel));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, &TfrmDimenProperties::btnOkClick);
    connect(SpinButton1Up, &QToolButton::clicked, this, [this] { SpinTextHeight(1); });
    connect(SpinButton1Down, &QToolButton::clicked, this, [this] { SpinTextHeight(-1); });
}

bool TfrmDimenProperties::InitData(TCaShapeDimension* AShapeDimension)
{
    if (!AShapeDimension)
        return false;
    // The dialog only borrows the shape, which must still exist when OK is pressed. A null
    // argument has already returned, leaving the texts and any earlier shape in place.
    FShapeDimension = AShapeDimension;
    const QString units = AShapeDimension->GetLengthUnits();
    lblDiagonal->setText(FloatToStr(AShapeDimension->GetDiagonal()) + units);
    lblHorizontal->setText(FloatToStr(AShapeDimension->GetHorizontal()) + units);
    lblVertical->setText(FloatToStr(AShapeDimension->GetVertical()) + units);
    lblAngle->setText(FloatToStr(AShapeDimension->GetAngle()) + QStringLiteral("度"));
    lblPitch->setText(AShapeDimension->GetPitch());
    // The line colour is held as a 32-bit colour and needs converting, while the font colour is
    // already a Windows colour.
    rceLine->SetSelectedColor(WinColor(AShapeDimension->GetDigitizerColor32()));
    rceText->SetSelectedColor(AShapeDimension->GetFontColor());
    medtTextHeight->setText(IntToStr(AShapeDimension->GetTextHeight()));
    return true;
}

void TfrmDimenProperties::SpinTextHeight(int ADelta)
{
    qint32 height = 0;
    // Text that is no whole number is left as typed. With "12" in the box, a delta of -1 writes
    // "11".
    if (WholeNumber(medtTextHeight->text(), height))
        medtTextHeight->setText(IntToStr(height + ADelta));
}

void TfrmDimenProperties::btnOkClick()
{
    // Without a shape from InitData, OK merely closes the dialog.
    if (FShapeDimension) {
        FShapeDimension->SetDigitizerColor(Color32(rceLine->SelectedColor()));
        FShapeDimension->SetFontColor(rceText->SelectedColor());
        qint32 height = 0;
        // An unreadable height keeps the shape's old one, although both colours have been written
        // by then.
        if (WholeNumber(medtTextHeight->text(), height))
            FShapeDimension->SetTextHeight(height);
    }
    accept();
}
