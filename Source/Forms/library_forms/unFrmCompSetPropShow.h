#pragma once
// The docked panel "构件输入参数": the input parameters of the project's current component set,
// edited in place behind a lock; a change is written into the set, its templates and its drawn
// components at once and the project recalculates.
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/ui/unCaObserverPanel.h"
#include <QString>
#include <QVariant>
#include <functional>

class QAction;
class QCheckBox;
class QToolButton;
class TCaComponentSet;
class TCaBasePageViewItem;
class TCaCompSysInputParam;
class TCaProject;
class TCaTemplateParamList;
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

    // The check box "生成名称" toggled by the user: the name the rule gives is tested first.
    void actAutoNameExecute();
    // Names the set by the rule and keeps naming it after every edit while the box is ticked.
    void ApplyAutoNameState();
    // The set's values edited in the dialog "构件输入参数".
    void actEditExecute();
    // A name row whose name the rule gives while automatic naming is on (grid row).
    bool IsAutoNamedRow(int AGridRow) const;
    const TDataType& DataChange() const { return FDataChange; }

    // Shows the set property editor for ASet modally, owned by AOwner: true on OK. The editor
    // lives in a library above this one; the program installs it at start.
    static std::function<bool(QWidget* AOwner, TCaComponentSet* ASet)> EditCompSetDialog;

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
    // The name the rule gives the set's current template after AChange; empty when none.
    QString RuleNameFor(const std::function<bool(TCaTemplateParamList&)>& AChange) const;
    // The input list of the frame holding AParam (the set's own or a sub-component's).
    TCaTemplateParamList* ListHolding(const TCaCompSysInputParam* AParam) const;
    bool RefuseByNaming(TCaBasePageViewItem* ARow, const QString& AValue);
    void WriteIntoSet();
    void FillOldData();
    void FillNewData();
    void ReFitCrossingPipes();

    bool FNeedRefresh = false;
    bool FCanEdit = false;
    bool FHasRenameRule = false;
    TDataType FDataChange;
};
