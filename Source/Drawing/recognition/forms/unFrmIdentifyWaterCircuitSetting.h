#pragma once
// "管道回路识别设置", asked before a pipe run is traced: the system number, the default DN and two
// options, remembered by the recognition helper from one use to the next.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TCaComponentSet;
class TCaImageCADOper;
class TCaLoop;
class TCaLoopList;
class TObject;

class TfrmIdentifyWaterCircuitSetting : public QDialog {
    Q_OBJECT
public:
    explicit TfrmIdentifyWaterCircuitSetting(QWidget* AParent = nullptr);
    ~TfrmIdentifyWaterCircuitSetting() override;

    void InitData(TObject* AProject, TCaImageCADOper* AImageCADOper);
    // "公称管径D_0" of the set's first template as an integer; 0 when it is none.
    static int GetDefaultPipeDiameter(const TCaComponentSet* ACompSet);

    // The results, read after OK. Loop is none when the chosen text names no system number.
    TCaLoop* Loop() const { return FLoop; }
    bool IsChangeLoop() const { return FIsChangeLoop; }
    int PipeDiameter() const { return FPipeDiameter; }
    bool BySameColor() const { return FBySameColor; }

    void btnOKClick();
    void btnCancelClick();

    QLabel* Label1 = nullptr;
    QComboBox* cbLoop = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* etPipeDiameter = nullptr;
    QCheckBox* cbChangeLoop = nullptr;
    QCheckBox* cbSameColor = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    TCaLoopList* FLoopList = nullptr;
    TCaLoop* FLoop = nullptr;
    bool FIsChangeLoop = true;
    int FPipeDiameter = -1;
    bool FBySameColor = true;
    TCaImageCADOper* FImageCADOper = nullptr;
};
