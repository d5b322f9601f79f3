#pragma once
// The tool window "当前系统编号": the current system number of the current speciality, which
// the user may switch, and the option that point components joined to a newly drawn line take
// over the line's system number.
#include "BusiModel/foundation/unBaseDataView.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class TCaDropDownComboBox;
class TCaProject;
class TObject;

// The full loop code chosen (the text after the first "/").
using TSetSysLoopEvent = std::function<void(const QString& AFullName)>;
using TSetPauseDrawStateEvent = std::function<void()>;
using TUpdateSysLoopFormEvent = std::function<void()>;

class TfrmCurSysLoop : public QWidget, public ICaAssitantFrm, public ICaFrmObserver {
    Q_OBJECT
public:
    explicit TfrmCurSysLoop(QWidget* AParent = nullptr);

    // Reloads the window for a project; none empties it.
    void InitData(TObject* AProject);
    void Clear();
    void ShowForm() override;
    void HideForm() override;
    // Project notifications do not reload the window; only InitData does.
    void UpdateFrm() override { }
    bool NeedRefresh() override { return FNeedRefresh; }
    bool GetCanShow() const { return FCanShow; }
    void SetCanShow(bool Value) { FCanShow = Value; }
    bool GetIsUseLineLoop() const { return FIsUseLineLoop; }
    // The box and the option together, as a click sets them.
    void SetIsUseLineLoop(bool Value);
    int GetCurIndex() const { return FCurIndex; }
    int GetInitCount() const { return FInitCount; }
    TCaDropDownComboBox* GetLoopBox() const { return cbbCurLoop; }

    TSetSysLoopEvent OnSetSysLoop;
    TSetPauseDrawStateEvent OnSetPauseDrawState;
    TUpdateSysLoopFormEvent OnUpdateSysLoopForm;

    QWidget* Panel1;
    QLabel* Label1;
    TCaDropDownComboBox* cbbCurLoop;
    QCheckBox* chkIsUseLineLoop;

    void cbbCurLoopChange();

protected:
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void LoadCurLoop();
    void SetClientHeight(int AHeight);

    TCaProject* FProject = nullptr;
    int FCurIndex = -1;
    bool FCanShow = false;
    bool FIsUseLineLoop = true;
    bool FNeedRefresh = false;
    int FInitCount = 0;
};
