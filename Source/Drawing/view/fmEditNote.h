#pragma once
// "编辑标签": font, size, colours, border, transparency, alignment, automatic size and centring,
// and the text of one free note or component label. Colours are window colours; the caller
// converts them.
#include "BusiModel/geometry/unBitmap32.h"
#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QToolButton;
class TCaFontComboBox;
class TRzColorEdit;

class TfrmEditNote : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditNote(QWidget* AParent = nullptr);

    QString GetFontName() const;
    void SetFontName(const QString& Value);
    qint32 GetFontSize() const;
    void SetFontSize(qint32 Value);
    TColor GetFontColor() const;
    void SetFontColor(TColor Value);
    TColor GetLabelColor() const;
    void SetLabelColor(TColor Value);
    TColor GetBorderColor() const;
    void SetBorderColor(TColor Value);
    // As the user sees it: 0 opaque, 255 invisible.
    quint8 GetTransparency() const;
    void SetTransparency(quint8 Value);
    // 0 left, 1 right, 2 centre; any other value centres.
    qint32 GetAlignment() const;
    void SetAlignment(qint32 Value);
    bool GetAutoSize() const;
    void SetAutoSize(bool Value);
    bool GetAutoCenter() const;
    void SetAutoCenter(bool Value);
    // Without trailing blanks and control characters.
    QString GetLabelText() const;
    void SetLabelText(const QString& Value);

    TCaFontComboBox* cbbFontName;
    QSpinBox* edtFontSize;
    TRzColorEdit* edtFontColor;
    TRzColorEdit* edtLabelColor;
    TRzColorEdit* edtBorderColor;
    QSlider* tbLabelTransparency;
    QToolButton* sbtnLeftAlign;
    QToolButton* sbtnCenterAlign;
    QToolButton* sbtnRightAlign;
    QCheckBox* cbAutoSize;
    QCheckBox* cbAutoCenter;
    QPlainTextEdit* mmNoteText;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    // The text box shows the dialog's font, size, font colour and fill colour.
    void ApplyFontPreview();

private:
    void AlignText(Qt::Alignment AAlign);
};
