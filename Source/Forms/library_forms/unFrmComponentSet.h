#pragma once
// The component-set panel as the other panels call it: show a set, start drawing a new
// component of a set, refresh. The drawing controller's current set is kept here until the
// controller keeps it.
#include "BusiModel/foundation/unBaseDataView.h"
#include <QWidget>

class QListWidget;
struct IImageForm;
class TCaProject;
class TObject;

class TfrmComponentSet : public QWidget, public ICaFrmObserver {
    Q_OBJECT
public:
    explicit TfrmComponentSet(QWidget* AParent = nullptr);

    void SetProject(TCaProject* AProject) { FProject = AProject; }
    TObject* GetCurCompSet() const { return FCurCompSet; }
    void SetCurCompSet(TObject* Value) { FCurCompSet = Value; }
    // Shows the set's page (the first one) with the node of its category expanded.
    virtual void ShowCompSet(TObject* ACompSet) { FShownCompSet = ACompSet; }
    // Starts drawing a new component of the set (the current set when none is given). When the
    // set is the current system number's main material, its first template takes the system
    // number's laying method ("敷设方式"): the vertical one for a vertical template.
    virtual void StartNewComponent(TObject* ACompSet);
    void UpdateFrm() override { ++FUpdates; }
    bool NeedRefresh() override { return false; }
    virtual void ShowCurSpecItem() { }

    TObject* GetShownCompSet() const { return FShownCompSet; }
    TObject* GetStartedCompSet() const { return FStartedCompSet; }
    int GetUpdateCount() const { return FUpdates; }

    // --- The list of the project's sets (a stand-in of the set tree) -----------------------------
    // Lists the project's sets; clicking one makes it the list's current set.
    void InitData(TCaProject* AProject);
    void Clear();
    QListWidget* GetSetList() const { return FSetList; }
    // The windows the panel works with (none owned).
    void SetImageForm(IImageForm* AForm) { FImageForm = AForm; }
    void SetComponentSetPropForm(ICaFrmObserver* AForm) { FComponentSetPropForm = AForm; }
    void SetCompInputParamForm(QWidget* AForm) { FCompInputParamForm = AForm; }
    void SetCurSysLoopForm(QWidget* AForm) { FCurSysLoopForm = AForm; }
    IImageForm* GetImageForm() const { return FImageForm; }
    ICaFrmObserver* GetComponentSetPropForm() const { return FComponentSetPropForm; }
    QWidget* GetCompInputParamForm() const { return FCompInputParamForm; }
    QWidget* GetCurSysLoopForm() const { return FCurSysLoopForm; }

private:
    IImageForm* FImageForm = nullptr;
    ICaFrmObserver* FComponentSetPropForm = nullptr;
    QWidget* FCompInputParamForm = nullptr;
    QWidget* FCurSysLoopForm = nullptr;
    QListWidget* FSetList = nullptr;
    TCaProject* FProject = nullptr;
    TObject* FCurCompSet = nullptr;
    TObject* FShownCompSet = nullptr;
    TObject* FStartedCompSet = nullptr;
    int FUpdates = 0;
};
