#pragma once
// "电气回路识别设置", asked before an electric circuit is traced: the system number, the default
// wire count and four options, remembered by the recognition helper from one use to the next;
// for a set that joins a conduit with wires, also the conduit size table of its wire type.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;
class TCaComponentSet;
class TCaImageCADOper;
class TCaLoop;
class TCaLoopList;
class TCaProject;
class TObject;
class TfrmWearTubeSettingFrame;

class TfrmIdentifyCircuitSettinig : public QDialog {
    Q_OBJECT
public:
    // The conduit table opens the handbook of the current document's folder.
    explicit TfrmIdentifyCircuitSettinig(QWidget* AParent = nullptr);
    ~TfrmIdentifyCircuitSettinig() override;

    void InitData(TObject* AProject, TCaImageCADOper* AImageCADOper);
    // The largest "根数" of the wire children of the set's first template (the template's own
    // when it has no children); 0 when there is none.
    static int GetDefaultRootNumber(const TCaComponentSet* ACompSet);

    // The results, read after OK. Loop is none when the chosen text names no system number.
    TCaLoop* Loop() const { return FLoop; }
    bool IsPointToPoint() const { return FIsPointToPoint; }
    bool IsChangeLoop() const { return FIsChangeLoop; }
    bool IsMergeLines() const { return FIsMergeLines; }
    int RootNumber() const { return FRootNumber; }
    bool AutoBreak() const { return FAutoBreak; }

    void btnOKClick();
    void btnCancelClick();
    void cbAutoBreakClick();
    void reject() override;

    QLabel* Label1 = nullptr;
    QComboBox* cbLoop = nullptr;
    QLabel* Label2 = nullptr;
    QSpinBox* etRootNumber = nullptr;
    QCheckBox* cbChangeLoop = nullptr;
    QCheckBox* cbPointToPoint = nullptr;
    QCheckBox* cbMergeLines = nullptr;
    QCheckBox* cbAutoBreak = nullptr;
    QWidget* Panel1 = nullptr;
    QGroupBox* grp1 = nullptr;
    TfrmWearTubeSettingFrame* frmWearTubeSettingFrame = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void InitWearTubeFrame(const TCaComponentSet* ACompSet);

    TCaLoopList* FLoopList = nullptr;
    TCaLoop* FLoop = nullptr;
    bool FIsPointToPoint = false;
    bool FIsChangeLoop = true;
    bool FIsMergeLines = true;
    int FRootNumber = -1;
    bool FAutoBreak = false;
    TCaImageCADOper* FImageCADOper = nullptr;
};
