#pragma once
// The vertex dialog ("定位顶点") and the page control it shares with the segment dialog: a new
// point given as real-length offsets from a previous point, either horizontal and vertical
// distances with their directions, or an angle and a distance.
#include "BusiModel/geometry/unPlaneGeometry.h"
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class TRzSpinEdit;

// The two tabs, the buttons and the computations of both point dialogs.
class TPointEntryDialog : public QDialog {
    Q_OBJECT
public:
    explicit TPointEntryDialog(QWidget* AParent = nullptr);

    // Degrees 0 to under 360 of the direction from (X1, Y1) to (X2, Y2), the y axis pointing
    // down the screen: straight up is 90.
    static double DirectionAngle(double X1, double Y1, double X2, double Y2);

    double GetHorizontalScale() const { return FHorizontalScale; }
    void SetHorizontalScale(double Value) { FHorizontalScale = Value; }
    double GetVerticalScale() const { return FVerticalScale; }
    void SetVerticalScale(double Value) { FVerticalScale = Value; }
    QString GetLengthUnit() const { return FLengthUnit; }
    void SetLengthUnit(const QString& Value);

    QTabWidget* pgctlDistance;
    QWidget* tsDistance;
    QWidget* tsAngle;
    QToolButton* VerifyRight;
    QToolButton* VerifyLeft;
    QToolButton* VerifyUp;
    QToolButton* VerifyDown;
    TRzSpinEdit* edtXVerify;
    TRzSpinEdit* edtYVerify;
    TRzSpinEdit* edtVerify;
    TRzSpinEdit* VerifyAngle;
    QLabel* lblUnit1;
    QLabel* lblUnit2;
    QLabel* lblUnit3;
    QPushButton* btnOk;
    QPushButton* btn1;

protected:
    // Both tabs from the offset of AMouse to ALast.
    void FillEntry(const TGPointF& ALast, const TGPointF& AMouse);
    // The point the active tab gives, from ALast.
    TGPointF ComputeEntry(const TGPointF& ALast) const;

private:
    double FHorizontalScale = 1.0;
    double FVerticalScale = 1.0;
    QString FLengthUnit;
};

class TfrmVerifyEntry : public TPointEntryDialog {
    Q_OBJECT
public:
    explicit TfrmVerifyEntry(QWidget* AParent = nullptr);

    TGPointF GetLastPoint() const { return FLastPoint; }
    void SetLastPoint(const TGPointF& Value) { FLastPoint = Value; }
    // After OK, the confirmed vertex.
    TGPointF GetMousePoint() const { return FMousePoint; }
    void SetMousePoint(const TGPointF& Value) { FMousePoint = Value; }

    QCheckBox* chkWayPoint;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void btnOkClick();

    TGPointF FLastPoint{0, 0};
    TGPointF FMousePoint{0, 0};
};
