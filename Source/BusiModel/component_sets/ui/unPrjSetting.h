#pragma once
// The floor dialog "楼层设置": hosts the floor-setting frame of the project subsystem, which
// edits the project's floors on a backup it can restore.
#include <QDialog>
#include <functional>

class QPushButton;
class QWidget;
class TObject;

// What the dialog asks of the floor-setting frame.
struct ICaFloorSettingFrame {
    virtual ~ICaFloorSettingFrame() = default;
    // Creates the frame's data view, backup floor list and hint window.
    virtual bool InitFrame() = 0;
    // Frees the frame's hint window, data view and backup floor list.
    virtual void FreeFrame() = 0;
    // Loads the project's floors and keeps a backup of them; false without a project.
    virtual bool InitFrameData(TObject* APrj) = 0;
    // Sorts and checks the floors and stores the elevations into the project; false when the
    // floors are not acceptable (the frame has said why).
    virtual bool ApplySetting() = 0;
    // Puts the floors of the backup back into the project.
    virtual void RestoreFloorInfo() = 0;
    // Something was changed since the frame was loaded.
    virtual bool GetHaveModify() const = 0;
};

// Makes the frame (a widget that answers ICaFloorSettingFrame) inside AParent. The project
// subsystem installs it; a test installs its own.
using TFloorSettingFrameFactory = std::function<QWidget*(QWidget* AParent)>;
void SetFloorSettingFrameFactory(TFloorSettingFrameFactory AFactory);

class TfrmPrjSetting : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPrjSetting(QWidget* AParent = nullptr);
    ~TfrmPrjSetting() override;

    // False without a project; otherwise the frame loads the project's floors.
    bool InitData(TObject* APrj, TObject* AFloor);
    TObject* GetCurFloor() const { return FCurFloor; }
    ICaFloorSettingFrame* GetFrame() const { return FFrame; }

    // With changes the frame applies them and the dialog closes only when that succeeds.
    void btnOkClick();
    void btnCancelClick();
    // Every close but OK (the cancel button, Esc, the close box) puts the floors back first
    // when the frame has changed them.
    void done(int AResult) override;

    QWidget* pnl2;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QWidget* frmFloorSetting = nullptr;

private:
    TObject* FCaProject = nullptr;
    TObject* FCurFloor = nullptr;
    ICaFloorSettingFrame* FFrame = nullptr;
};
