#pragma once
// The largest gap over which picked line pieces are joined ("设置合并最大距离"), asked before a
// line recognition; the measure button lets the user take the distance off the drawing.
#include "Drawing/controller/unCaImageMediator.h"
#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TCaImageCADOper;

class TfrmMergeDistance : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMergeDistance(QWidget* AParent = nullptr);
    // Remembers the running pick mode and shows the current page's distance.
    void InitData(TCaImageMediator* AController, TCaImageCADOper* AOper);
    // A distance measured on the drawing, in drawing units; the dialog shows again.
    void SetMeasuredDistance(double AValue);
    // "图中量取" was pressed and no distance came back yet.
    bool IsMeasuring() const { return FMeasuring; }

    TPickupMetafile OldPMState = pmNone;
    std::function<void()> MergeDistanceOKClickEvent;

    QGroupBox* RzGroupBox1 = nullptr;
    QCheckBox* chkIsMerge = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* RzEditMergeDt = nullptr;
    // "图中量取": the distance is measured on the drawing while the dialog hides.
    QPushButton* RzButton1 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void OKClick();
    void CancelClick();

private:
    TCaImageMediator* FController = nullptr;
    TCaImageCADOper* FOper = nullptr;
    bool FMeasuring = false;
};
