#pragma once
// The two options for reading a system diagram from a drawing.
#include <QDialog>

class QGroupBox;
class QRadioButton;
class TCaImageMediator;

class TFrmLoopSetting : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLoopSetting(QWidget* AParent = nullptr);
    void InitData(TCaImageMediator* AImageMediator) { FCaIageMeiator = AImageMediator; }
    // Stores the choices in the drawing controller and closes with OK.
    void Confirm();

    QGroupBox* RzRelationSetting;
    QRadioButton* rbChildLoop;
    QRadioButton* rbSameLevel;
    QGroupBox* RzTableType;
    QRadioButton* rbHorizontal;
    QRadioButton* rbVertical;

private:
    TCaImageMediator* FCaIageMeiator = nullptr;
};
