#pragma once
// The component-set panel as the other panels call it: show a set, start drawing a new
// component of a set, refresh. The drawing controller's current set is kept here until the
// controller keeps it.
#include <QWidget>

class TCaProject;
class TObject;

class TfrmComponentSet : public QWidget {
    Q_OBJECT
public:
    explicit TfrmComponentSet(QWidget* AParent = nullptr) : QWidget(AParent) { }

    void SetProject(TCaProject* AProject) { FProject = AProject; }
    TObject* GetCurCompSet() const { return FCurCompSet; }
    void SetCurCompSet(TObject* Value) { FCurCompSet = Value; }
    // Shows the set's page (the first one) with the node of its category expanded.
    virtual void ShowCompSet(TObject* ACompSet) { FShownCompSet = ACompSet; }
    // Starts drawing a new component of the set (the current set when none is given). When the
    // set is the current system number's main material, its first template takes the system
    // number's laying method ("敷设方式"): the vertical one for a vertical template.
    virtual void StartNewComponent(TObject* ACompSet);
    virtual void UpdateFrm() { ++FUpdates; }
    virtual void ShowCurSpecItem() { }

    TObject* GetShownCompSet() const { return FShownCompSet; }
    TObject* GetStartedCompSet() const { return FStartedCompSet; }
    int GetUpdateCount() const { return FUpdates; }

private:
    TCaProject* FProject = nullptr;
    TObject* FCurCompSet = nullptr;
    TObject* FShownCompSet = nullptr;
    TObject* FStartedCompSet = nullptr;
    int FUpdates = 0;
};
