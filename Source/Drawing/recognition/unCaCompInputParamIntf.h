#pragma once
// What the line recognitions ask of the floating layout-parameter panel: whether vertical pipes
// are made automatically, of which pipe set, and that its pipe names be read again. The panel
// lives in the forms above; the recognitions know it only through this.
class TCaComponentSet;

struct ICaCompInputParamPanel {
    virtual ~ICaCompInputParamPanel() = default;
    virtual bool GetAutoCreateVerticalPipe() const = 0;
    // None when no pipe set is chosen.
    virtual TCaComponentSet* GetDefaultPipe() const = 0;
    virtual void RefreshPipeName() = 0;
};
