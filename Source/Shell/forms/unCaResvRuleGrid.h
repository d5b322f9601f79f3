#pragma once
// What the two reserved-length rule dialogs share: the speciality tabs over the rule grid,
// its columns, cell rules, drop-down options and validation, and the "全扣/全不扣" box. Each
// dialog adds its own file handling and buttons.
#include "Shell/forms/unModalResultDialog.h"
#include <memory>

class QCheckBox;
class QTabBar;
class TCaResvLenRuleList;
class TCaResvRuleNode;
class TCaResvRuleRoot;
class TCompDataView;
class TObject;
class TZephraDataProvider;
class TZephraGrid;

// The value options of the rows chosen from a list, by their exact display name; none for
// other rows.
QStringList ResvRuleValueOptions(const QString& ADispName);

class TfrmResvRuleBase : public TModalResultDialog {
    Q_OBJECT
public:
    explicit TfrmResvRuleBase(QWidget* AParent, const QString& AObjectName);
    ~TfrmResvRuleBase() override;

    TZephraGrid* RuleGrid() const { return zqgRule; }
    TCaResvRuleRoot* RuleRoot() const { return FRuleRoot.get(); }
    QTabBar* SpecTabs() const { return tabSpec; }
    QCheckBox* AllSubtractBox() const { return chkAllSubtract; }
    QString Spec() const { return FSpec; }
    // The row object of a grid row; none for a title row.
    TCaResvRuleNode* RowNode(int ARow) const;
    // The grid row that shows the first row of that display name; -1 when none.
    int GridRowOf(const QString& ADispName) const;

    // Subtract of every eligible leaf, then the grid is refreshed.
    void SetAllSubtract(bool AValue);
    // The box shows whether every eligible leaf subtracts, without running its click.
    void SyncSubtractCheck();

protected:
    // Rebuilds the tree from the list (nothing for none) and shows it.
    void ShowRules(TCaResvLenRuleList* AList);
    // The rows no longer mirror any rules: the tree is emptied and the grid shows nothing.
    void DropRules();
    // Ends the grid's edit mode and writes the shown rows back into their rules.
    void LeaveGridAndApply();
    // The box and the "是否扣减" column only on "通风空调".
    void ShowSubtractFor(const QString& ASpec);
    // Runs after the grid stored an edit.
    virtual void RuleEdited() { }
    // Runs when the user picks another speciality tab.
    virtual void SpecChanged(const QString& ANewSpec) = 0;
    // The bind filter: the root is never a row.
    virtual bool AcceptRow(TObject* AItem) const;

    QTabBar* tabSpec;
    TZephraGrid* zqgRule;
    QCheckBox* chkAllSubtract;
    QWidget* pnlButtons;
    std::unique_ptr<TZephraDataProvider> zdpRule;
    std::unique_ptr<TCaResvRuleRoot> FRuleRoot;
    std::unique_ptr<TCompDataView> FRuleDataView;
    QString FSpec;

private:
    void ConnectSubtractBox();
    void ValidateValue(int ARow, QVariant& AValue, int& AResult);
    QMetaObject::Connection FSubtractClick;
};
