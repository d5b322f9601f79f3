#pragma once
// The largest gap over which picked line pieces are joined ("设置合并最大距离"), asked before a
// line recognition; the measure button lets the user take the distance off the drawing.
#include "Drawing/controller/unCaImageMediator.h"
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class TCaImageCADOper;

class TfrmMergeDistance : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMergeDistance(QWidget* AParent = nullptr);
    // Remembers the running pick mode and shows the current page's distance.
    void InitData(TCaImageMediator* AController, TCaImageCADOper* AOper);
    // A distance measured on the drawing, in drawing units.
    void SetMeasuredDistance(double AValue);

    TPickupMetafile OldPMState = pmNone;
    std::function<void()> MergeDistanceOKClickEvent;

    QLineEdit* RzEditMergeDt = nullptr;
    QPushButton* btnMeasure = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void OKClick();
    void CancelClick();
    TCaImageMediator* FController = nullptr;
    TCaImageCADOper* FOper = nullptr;
};
