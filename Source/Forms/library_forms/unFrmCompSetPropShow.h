#pragma once
// The docked panel "构件输入参数": the input parameters of the project's current component set,
// edited in place behind a lock; a change is written into the set, its templates and its drawn
// components at once and the project recalculates.
#include "BusiModel/foundation/ui/unCaObserverPanel.h"
#include <QString>
#include <QVariant>

class QAction;
class QCheckBox;
class QToolButton;
class TCaComponentSet;
class TCaProject;
class TfrmCompSetProperties;
class TZephraGrid;

class TfrmCompSetPropShow : public TCaObserverPanel {
    Q_OBJECT
public:
    explicit TfrmCompSetPropShow(QWidget* AParent = nullptr);
    ~TfrmCompSetPropShow() override;

    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }
    void Clear();
    // Visible and, inside a dock, that dock shown.
    bool IsShown() const;
    // Enables the actions as the project, the set and the lock allow.
    void UpdateActions();
    // Image 2 locked, 1 unlocked.
    int LockImageIndex() const { return FCanEdit ? 1 : 2; }
    bool GetCanEdit() const { return FCanEdit; }
    void actUnLockExecute();

    // The checks after the frame's own before a value is stored (HRValue -1 refuses).
    void zdpParamBeforeSetProviderEidtText(TObject* Sender, int ARow, const QString& FieldName, QVariant& Value,
                                           int& HRValue);
    // Writes the stored value into the set and its components and recalculates the project.
    void zdpParamAfterSetProviderEidtText();

    TfrmCompSetProperties* frmCompSetProperties;
    QAction* actEdit;
    QAction* actUnLock;
    QAction* actAutoName;
    QToolButton* btnAdd;
    QToolButton* RzToolButton1;
    QCheckBox* chkAutoName;

private:
    TCaProject* Project() const;
    bool NameTakenBySet(const QString& AName) const;

    bool FNeedRefresh = false;
    bool FCanEdit = false;
    bool FHasRenameRule = false;
};
