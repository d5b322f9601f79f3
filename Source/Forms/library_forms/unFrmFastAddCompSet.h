#pragma once
// The quick add of project component classes "添加工程构件类": classes collected from the
// component library (the selector on the left), their input parameters and names set in the
// property editor on the right, and added to the project in one step. Shown without a modal
// loop from the component-class panel, where "确定" adds them itself and starts drawing the
// selected one; shown modally, "确定" only closes and the caller takes the collected classes.
#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TCaComponentSet;
class TCaComponentSetList;
class TCaProject;
class TCaSysComponentSet;
class TfrmCompSetPropEdit;
class TfrmSelectSysComp;
class TCaBasePageViewItem;
class TObject;
namespace unCaCompSetPageView {
class TCaBasePageViewItem;
}

class TfrmFastAddCompSet : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFastAddCompSet(QWidget* AParent = nullptr);
    ~TfrmFastAddCompSet() override;

    // The window of the run; none while none is open.
    static TfrmFastAddCompSet* Instance();

    // Prepares the selector (at ASelItem's classification) and keeps the project; the
    // selector's answer. The panel shows the window only when it is true.
    bool InitCompStore(TCaProject* AProject, unCaCompSetPageView::TCaBasePageViewItem* ASelItem, bool IsShowCustom);
    // A new collected class made from the library set, named uniquely against the project's
    // sets and the collected ones, selected in the list; none without a project or when the
    // copy fails.
    TCaComponentSet* AddSysCompSet(TCaSysComponentSet* ASysCompSet);
    // The collected classes (the window keeps them until it goes or discards them).
    TCaComponentSetList* GetSelectedCompSetList() const { return FComponentSetList.get(); }
    // Forgets the remembered classification of the system picker and frees the collected classes.
    void Clear();
    // In the modal use the caller takes a collected class over; none when it is not one.
    std::unique_ptr<TCaComponentSet> TakeCompSet(TCaComponentSet* ASet);

    TCaComponentSet* GetCurCompSet() const { return FCurCompSet; }
    bool GetIsCancel() const { return IsCancel; }
    bool GetIsChangeSpec() const { return FIsChangeSpec; }
    int GetPnlWidth() const { return PnlWidth; }
    bool SelectorShown() const;
    // The collapse button's click: hides or shows the selector.
    void ToggleSelector();
    // "确定", "取消" and the pop-up "删除".
    void btnOKClick();
    void btnCancelClick();
    void DeleteSelected();

    // Hides the window and frees it once control returns to the event loop.
    void Release();

    // Message 1138 from the editor: 1 when the name stands, 0 when it was changed or refused.
    int CompSetNameChanged();

    QWidget* pnlLeft;
    QToolButton* btnCollapse;
    QLabel* lblNote;
    QLabel* lblHeader;
    QTreeWidget* tvCompListView;
    QWidget* pnlEdit;
    QMenu* pmCompList;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    // Closing by other means than the two buttons.
    void reject() override;

private:
    bool IsModalUse() const;
    void ListSelectionChanged();
    void RefreshEditor();
    QTreeWidgetItem* NodeOf(const TCaComponentSet* ASet) const;
    TCaComponentSet* NodeSet(const QTreeWidgetItem* ANode) const;
    // Frees the collected classes not handed on.
    void DiscardCollected();
    // The additional coefficient of a class as it is added to the project.
    void SetAdditionalCoefficient(TCaComponentSet* ASet) const;
    TCaComponentSetList* ProjectSets() const;
    bool AutoNaming() const;
    void Refuse(const QString& AText, int& HRValue) const;
    // A unique name in AList written as the name expression of the input lists; NewName
    // reads it back.
    void TakeUniqueName(const TCaComponentSetList* AList, const QString& AName);
    // The name the rule gives the class after the value of the parameter ACode (of the
    // sub-component APart, empty for the class itself) became AValue; empty when the
    // parameter is not there or no rule names it.
    QString GeneratedName(const QString& APart, const QString& ACode, const QString& AValue, bool& AFound) const;
    void BeforeSetEditText(TObject* Sender, int ARow, const QString& FieldName, QVariant& Value, int& HRValue);
    void AfterSetEditText();
    // The name checks of an edited value (HRValue -1 refuses).
    void CheckNames(TCaBasePageViewItem* ARow, const QString& AValue, int& HRValue);
    // The last check: the class's name against the other collected classes.
    void GeneralCheck(int& HRValue);

    TCaComponentSet* FCurCompSet = nullptr;
    std::unique_ptr<TCaComponentSetList> FComponentSetList;
    // The collected classes not yet handed to the project or a caller.
    std::vector<std::unique_ptr<TCaComponentSet>> FOwnedSets;
    TCaProject* FCaProject = nullptr;
    TfrmCompSetPropEdit* FSysInputParamEditForm;
    TfrmSelectSysComp* FSelectSysComponentSet;
    int PnlWidth = 0;
    bool IsCancel = false;
    QString NewName;
    bool FIsChangeSpec = false;
};
