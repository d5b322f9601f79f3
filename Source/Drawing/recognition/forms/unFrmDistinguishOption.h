#pragma once
// The options of a point-component recognition from a sample ("识别点构件"): the range, the
// overwrite of components at the same places and the against-wall point.
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QRadioButton;

class TfrmDistinguishOption : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDistinguishOption(QWidget* AParent = nullptr);
    // 0 "整张图纸", 1 "指定区域", 2 "上次区域".
    int DistinguishMode() const { return FDistinguishMode; }
    bool IsDuplicate() const { return FIsDuplicate; }
    bool IsPullIn() const { return FIsPullIn; }

    QGroupBox* RadioGroup = nullptr;
    QRadioButton* rbWhole = nullptr;
    QRadioButton* rbRegion = nullptr;
    QRadioButton* rbLastRegion = nullptr;
    QCheckBox* CheckBox = nullptr;
    QCheckBox* RzCheckBox1 = nullptr;

private:
    void OKClick();
    QButtonGroup* FRange = nullptr;
    int FDistinguishMode = 0;
    bool FIsDuplicate = true;
    bool FIsPullIn = false;
};
