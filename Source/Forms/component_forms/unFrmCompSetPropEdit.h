#pragma once
// The input parameters of a component set in the parameter frame, with automatic naming and
// the name checks of OK; a dialog of its own or embedded in another window.
#include <QDialog>

class QCheckBox;
class QPushButton;
class TCaComponentSet;
class TfrmCompSetProperties;

// The input parameters of a component set in the parameter frame, with automatic naming and
// the name checks of OK. Embedded in another window (not a window of its own) it tells its
// parent of a generated name with the event CompSetNameChangedEvent.
class TfrmCompSetPropEdit : public QDialog {
    Q_OBJECT
public:
    static constexpr int CompSetNameChangedEvent = 1138;

    explicit TfrmCompSetPropEdit(QWidget* AParent = nullptr);
    ~TfrmCompSetPropEdit() override;

    // False for none; may be called again to switch sets.
    bool InitData(TCaComponentSet* AComponentSet, bool ANeedCheck);
    int GetEditMode() const { return FEditMode; }
    // 1 turns automatic naming on when a rule applies and the names are still the generated ones.
    void SetEditMode(int Value);
    // Runs the automatic naming as a click on chkAutoName does.
    void AutoNameClicked();
    // Checks the names and applies the parameters to the set: OK, or a message and the dialog
    // stays open.
    void CheckAndAccept();
    TCaComponentSet* GetSrcComponentSet() const { return FSrcComponentSet; }
    bool HasRenameRule() const { return FHasRenameRule; }

    TfrmCompSetProperties* frmCompSetProperties;
    QCheckBox* chkAutoName;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void Warn(const QString& AText);
    void ReleaseHook();
    // A name row while automatic naming is on (grid row).
    bool IsLockedNameRow(int ARow) const;

    TCaComponentSet* FSrcComponentSet = nullptr;
    int FEditMode = 2;
    bool FHasRenameRule = false;
    bool FNeedCheck = false;
    bool FOwnsHook = false;
};
