#pragma once
// "区域定义属性": the name, colours, font, quantity multiple, floor link and lock of a region.
// The region changes only when the dialog closes: OK writes what is shown, Cancel writes back
// what was shown when it opened.
#include "BusiModel/geometry/unBitmap32.h"
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TCaFontComboBox;
class TCaShapeDefineRegion;
class TObject;
class TRzColorEdit;

class TfrmRegionShapeProperty : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRegionShapeProperty(QWidget* AParent = nullptr);

    // False for anything but a region graphic. With NeedScale the font size shown is the
    // region's fitted size in view units (AScale the view's scale).
    bool InitShapeDefineRegion(TObject* AShapeGraphic, double AScale, bool NeedScale);

    QLineEdit* edtShapeName;
    TRzColorEdit* edtShapeColor;
    TCaFontComboBox* cbbFontName;
    QSpinBox* edtFontSize;
    TRzColorEdit* edtFontColor;
    QCheckBox* chkIsLock;
    QSpinBox* edtCoefficient;
    QCheckBox* chkIsSummaryQty;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void btnOkClick();
    void btnCancelClick();

    TCaShapeDefineRegion* FShapeDefineRegion = nullptr;
    QString FOldShapeName;
    TColor FOldShapeColor = 0;
    QString FOldShapeFontName;
    qint32 FOldShapeFontSize = 0;
    TColor FOldShapeFontColor = 0;
    qint32 FOldShapeCoefficient = 1;
    bool FOldShapeIsAssociatedFloor = false;
    bool FOldShapeIsLock = false;
};
