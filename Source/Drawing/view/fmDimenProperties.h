#pragma once
// The ruler properties dialog ("标尺属性"): the measured lengths, angle and slope of a dimension
// shown read-only; its line colour, text colour and text height edited in place.
#include "BusiModel/geometry/unBitmap32.h"
#include <QDialog>
#include <QPushButton>

class QLabel;
class QLineEdit;
class QToolButton;
class TCaShapeDimension;

// A button that shows a Windows colour and picks another one.
class TRzColorEdit : public QPushButton {
    Q_OBJECT
public:
    explicit TRzColorEdit(QWidget* AParent = nullptr);
    TColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(TColor Value);

private:
    TColor FSelectedColor = 0;
};

class TfrmDimenProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDimenProperties(QWidget* AParent = nullptr);

    // False without a dimension graphic.
    bool InitData(TCaShapeDimension* AShapeDimension);

    QLabel* lblDiagonal;
    QLabel* lblHorizontal;
    QLabel* lblVertical;
    QLabel* lblAngle;
    QLabel* lblPitch;
    TRzColorEdit* rceLine;
    TRzColorEdit* rceText;
    QLineEdit* medtTextHeight;
    // Up and down of the text height.
    QToolButton* SpinButton1Up;
    QToolButton* SpinButton1Down;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void SpinTextHeight(int ADelta);
    void btnOkClick();

    TCaShapeDimension* FShapeDimension = nullptr;
};
