#pragma once
// The current-system-number window: the system numbers of the project's current speciality,
// from which the user picks the one new components join.
#include <QWidget>
#include <functional>

class QComboBox;
class TCaProject;
class TObject;

class TfrmCurSysLoop : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCurSysLoop(QWidget* AParent = nullptr);

    // Loads the full codes of the current speciality's system numbers; the current one is chosen.
    void InitData(TObject* AProject);
    QComboBox* GetLoopBox() const { return FLoopBox; }
    int GetInitCount() const { return FInitCount; }

    // Asks the system-number panel to refresh itself.
    std::function<void()> OnUpdateSysLoopForm;
    // The user chose a system number by its full code.
    std::function<void(const QString& AFullName)> OnSetSysLoop;
    // --- Drawing with the window (unFrmDrawingDialogs.cpp) ---
    // Whether line components take the current system number.
    bool GetIsUseLineLoop() const { return FIsUseLineLoop; }
    void SetIsUseLineLoop(bool Value) { FIsUseLineLoop = Value; }
    // Asks the drawing view to end the shape being drawn (a system number was chosen).
    std::function<void()> OnSetPauseDrawState;
    // --- end ---

private:
    QComboBox* FLoopBox;
    TCaProject* FProject = nullptr;
    int FInitCount = 0;
    bool FFilling = false;
    bool FIsUseLineLoop = false;
};
