/*
 * Builds the label dialog in code and presents its controls as typed getters and setters. The
 * controls themselves hold the values, so a caller fills them through the setters, runs the dialog
 * and reads the getters afterwards. A new font, a new size or a click on the font or fill colour
 * restyles the read-only text box through ApplyFontPreview, while the three alignment buttons go
 * through AlignText. The border colour, the slider and the two check boxes are wired to no preview
 * here.
 */
#include "Drawing/view/fmEditNote.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/unDialogButtons.h"
#include "Drawing/view/fmDimenProperties.h"
#include "Drawing/view/unCaFontComboBox.h"
#include "Drawing/view/unCaTextBoxTools.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

TfrmEditNote::TfrmEditNote(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmEditNote"));
    setWindowTitle(QStringLiteral("编辑标签"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Names a control and hands it back as a plain widget, so naming fits inside the addRow call.
    const auto named = [](QWidget* AWidget, const char* AName) {
        AWidget->setObjectName(QString::fromLatin1(AName));
        return AWidget;
    };
    cbbFontName = new TCaFontComboBox(this);
    form->addRow(QStringLiteral("字体："), named(cbbFontName, "cbbFontName"));
    edtFontSize = new QSpinBox(this);
    // The spin box clamps to this range: SetFontSize(0) reads back as 1, and SetFontSize(5000) as
    // 1000.
    edtFontSize->setRange(1, 1000);
    form->addRow(QStringLiteral("大小："), named(edtFontSize, "edtFontSize"));
    edtFontColor = new TRzColorEdit(this);
    form->addRow(QStringLiteral("字体颜色："), named(edtFontColor, "edtFontColor"));
    edtLabelColor = new TRzColorEdit(this);
    form->addRow(QStringLiteral("颜色："), named(edtLabelColor, "edtLabelColor"));
    edtBorderColor = new TRzColorEdit(this);
    form->addRow(QStringLiteral("边框颜色："), named(edtBorderColor, "edtBorderColor"));
    tbLabelTransparency = new QSlider(Qt::Horizontal, this);
    // The range matches a quint8, so the subtraction from 255 in GetTransparency and
    // SetTransparency never leaves the byte.
    tbLabelTransparency->setRange(0, 255);
    tbLabelTransparency->setValue(0);
    tbLabelTransparency->setTickPosition(QSlider::NoTicks);
    form->addRow(QStringLiteral("透明度："), named(tbLabelTransparency, "tbLabelTransparency"));
    layout->addLayout(form);

    auto* alignRow = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    sbtnLeftAlign = AddAlignButton(this, group, alignRow, "sbtnLeftAlign", QStringLiteral("左"));
    sbtnCenterAlign = AddAlignButton(this, group, alignRow, "sbtnCenterAlign", QStringLiteral("中"));
    sbtnRightAlign = AddAlignButton(this, group, alignRow, "sbtnRightAlign", QStringLiteral("右"));
    // One button has to start checked: with none, GetAlignment would fall through to 2 and report
    // centre.
    sbtnLeftAlign->setChecked(true);
    cbAutoSize = new QCheckBox(QStringLiteral("自动大小"), this);
    cbAutoSize->setObjectName(QStringLiteral("cbAutoSize"));
    cbAutoCenter = new QCheckBox(QStringLiteral("自动居中"), this);
    cbAutoCenter->setObjectName(QStringLiteral("cbAutoCenter"));
    alignRow->addStretch();
    alignRow->addWidget(cbAutoSize);
    alignRow->addWidget(cbAutoCenter);
    layout->addLayout(alignRow);

    mmNoteText = new QPlainTextEdit(this);
    mmNoteText->setObjectName(QStringLiteral("mmNoteText"));
    // Read-only stops typing but not code, so SetLabelText can still replace the text.
    mmNoteText->setReadOnly(true);
    layout->addWidget(mmNoteText, 1);

    layout->addLayout(NewOkCancelRow(this, &btnOk, &btnCancel));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    // The connections come after mmNoteText is made, because ApplyFontPreview uses it and the
    // pointer has no initial value. The combo box and the spin box also signal when a setter
    // changes their value, so SetFontName and SetFontSize can refresh the preview too.
    connect(cbbFontName, &QComboBox::currentIndexChanged, this, &TfrmEditNote::ApplyFontPreview);
    connect(edtFontSize, &QSpinBox::valueChanged, this, &TfrmEditNote::ApplyFontPreview);
    // The colour edits pick their colour on the click first; the preview follows.
    connect(edtFontColor, &QPushButton::clicked, this, &TfrmEditNote::ApplyFontPreview);
    connect(edtLabelColor, &QPushButton::clicked, this, &TfrmEditNote::ApplyFontPreview);
    connect(sbtnLeftAlign, &QToolButton::clicked, this, [this] { AlignText(Qt::AlignLeft); });
    connect(sbtnCenterAlign, &QToolButton::clicked, this, [this] { AlignText(Qt::AlignHCenter); });
    connect(sbtnRightAlign, &QToolButton::clicked, this, [this] { AlignText(Qt::AlignRight); });
}

QString TfrmEditNote::GetFontName() const { return cbbFontName->FontName(); }
void TfrmEditNote::SetFontName(const QString& Value) { cbbFontName->SetFontName(Value); }
qint32 TfrmEditNote::GetFontSize() const { return edtFontSize->value(); }
void TfrmEditNote::SetFontSize(qint32 Value) { edtFontSize->setValue(Value); }
TColor TfrmEditNote::GetFontColor() const { return edtFontColor->SelectedColor(); }
void TfrmEditNote::SetFontColor(TColor Value) { edtFontColor->SetSelectedColor(Value); }
TColor TfrmEditNote::GetLabelColor() const { return edtLabelColor->SelectedColor(); }
void TfrmEditNote::SetLabelColor(TColor Value) { edtLabelColor->SetSelectedColor(Value); }
TColor TfrmEditNote::GetBorderColor() const { return edtBorderColor->SelectedColor(); }
void TfrmEditNote::SetBorderColor(TColor Value) { edtBorderColor->SetSelectedColor(Value); }
// The slider runs opposite to the value: slider 0 reads as 255, and slider 200 reads as 55.
quint8 TfrmEditNote::GetTransparency() const { return quint8(255 - tbLabelTransparency->value()); }
// The inverse of the getter: a value of 55 puts the slider at 200. The cast to int keeps the
// subtraction in plain integers.
void TfrmEditNote::SetTransparency(quint8 Value) { tbLabelTransparency->setValue(255 - int(Value)); }

// The codes do not follow the order of the buttons: right is 1 and centre is 2. Centre is also the
// answer when neither outer button is checked.
qint32 TfrmEditNote::GetAlignment() const
{
    if (sbtnLeftAlign->isChecked())
        return 0;
    if (sbtnRightAlign->isChecked())
        return 1;
    return 2;
}

// setChecked does not emit clicked, so the handlers wired in the constructor stay silent and each
// case has to align the text itself.
void TfrmEditNote::SetAlignment(qint32 Value)
{
    switch (Value) {
    case 0:
        sbtnLeftAlign->setChecked(true);
        AlignText(Qt::AlignLeft);
        break;
    case 1:
        sbtnRightAlign->setChecked(true);
        AlignText(Qt::AlignRight);
        break;
    // An unknown code is not kept: after SetAlignment(7) the getter returns 2.
    default:
        sbtnCenterAlign->setChecked(true);
        AlignText(Qt::AlignHCenter);
        break;
    }
}

bool TfrmEditNote::GetAutoSize() const { return cbAutoSize->isChecked(); }
void TfrmEditNote::SetAutoSize(bool Value) { cbAutoSize->setChecked(Value); }
bool TfrmEditNote::GetAutoCenter() const { return cbAutoCenter->isChecked(); }
void TfrmEditNote::SetAutoCenter(bool Value) { cbAutoCenter->setChecked(Value); }
QString TfrmEditNote::GetLabelText() const { return TrimRight(mmNoteText->toPlainText()); }

void TfrmEditNote::SetLabelText(const QString& Value)
{
    // The alignment is taken from the buttons, not from the old text, so it is right even when the
    // box was empty. setPlainText replaces the whole content, and the new paragraphs have to be
    // aligned again afterwards.
    const Qt::Alignment align = sbtnLeftAlign->isChecked() ? Qt::AlignLeft
                                : sbtnRightAlign->isChecked() ? Qt::AlignRight
                                                              : Qt::AlignHCenter;
    mmNoteText->setPlainText(LineFeedBreaks(Value));
    AlignText(align);
}

void TfrmEditNote::ApplyFontPreview()
{
    PreviewTextBoxFont(mmNoteText, GetFontName(), GetFontSize(), GetFontColor());
    // The palette is read after PreviewTextBoxFont, so whatever that call set in it is kept and
    // only the background, the Base role, is replaced. palette() gives a read-only reference,
    // hence the copy that is changed and set back.
    QPalette palette = mmNoteText->palette();
    palette.setColor(QPalette::Base, ToQColor(Color32(GetLabelColor())));
    mmNoteText->setPalette(palette);
}

void TfrmEditNote::AlignText(Qt::Alignment AAlign)
{
    AlignTextBox(mmNoteText, AAlign);
}
