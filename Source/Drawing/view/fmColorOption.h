#pragma once
// The options of the line recognition by layer and colour ("图层识别设置"): the merge of broken
// pieces with its largest gap (typed or measured on the drawing) and whether only lines of the
// sample's colour count. Not modal; the drawing view keeps one and refills it on every pick.
#include "Drawing/controller/unCaImageMediator.h"
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TCaImageCADOper;
class TsgDXFEntity;

class TfrmColorOption : public QDialog {
    Q_OBJECT
public:
    explicit TfrmColorOption(QWidget* AParent = nullptr);
    void InitData(TCaImageMediator* AImageMediator, TCaImageCADOper* AImageCADOper, TsgDXFEntity* AEntity);
    // A distance measured on the drawing in pmColorRuler: shown again with it, the pick goes on.
    void SetMeasuredDistance(double AValue);
    // The one window of the program while it lives.
    static TfrmColorOption* Instance();

    TCaImageMediator* FImageMediator = nullptr;
    TCaImageCADOper* FImageCADOper = nullptr;
    TPickupMetafile FOldPMState = pmNone;
    TsgDXFEntity* FEntity = nullptr;

    QGroupBox* gbMerge = nullptr;
    QLineEdit* RzEditMergeDt = nullptr;
    QPushButton* RzButton1 = nullptr;
    QCheckBox* chkIsMerge = nullptr;
    QGroupBox* gbLayer = nullptr;
    QCheckBox* IsSameColor = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void btnOkClick();
    void btnCancelClick();
    void RzButton1Click();
    void chkIsMergeClick();

    void reject() override;


private:
    void FormClose();
};
