#pragma once
// "其他构件参数": the pickers through which the expression editor refers to a parameter of
// another component. The project picker gives absolute references over the project's component
// table; the library and template pickers give references relative to the edited component
// within its own component tree.
#include <QDialog>
#include <memory>

class QPushButton;
class QTabWidget;
class TBaseDataView;
class TCaBaseComponent;
class TCaCompParamListView;
class TObject;
class TZephraDataProvider;
class TZephraGrid;

// The word for one level up in a relative reference.
inline const QString ParentCompWord = QStringLiteral("父构件");

// The reference of ASelectedValue ("[" + name path + separator + code + "]") as seen from the
// component of name path APath: the code alone for the component itself, "\" + path for its
// parts, else "父构件" once per level up to the nearest common ancestor and the path down from
// there. Path elements compare ignoring case; "" for an empty ASelectedValue.
QString MakeRelativeRef(const QString& ASelectedValue, const QString& APath, const QString& ASeparator);

// The dialog the three pickers share: the component tree on the left, the chosen component's
// parameters on the right.
class TfrmPartSelectBase : public QDialog {
    Q_OBJECT
public:
    ~TfrmPartSelectBase() override;

    virtual bool InitData(TCaBaseComponent* AComp) = 0;
    // The text the expression editor inserts, read after OK.
    virtual QString SelectedValue() const = 0;

    // The component whose parameters are shown; nullptr while no component row is chosen.
    TCaBaseComponent* ChosenComponent() const { return FChosenComp; }
    int SelectedRow() const { return FSelectedRow; }
    const QString& RawSelectedValue() const { return FSelectedValue; }
    // The tree row becomes FSelectedRow and its component the chosen one, as a click does.
    void ChooseTreeRow(int ARow);

    QTabWidget* pgcTree;
    TZephraGrid* zqgTree;
    QTabWidget* pgcParam;
    TZephraGrid* zqgParam;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    TfrmPartSelectBase(QWidget* AParent, std::unique_ptr<TBaseDataView> ATreeView);
    // The data object a tree row stands for.
    virtual TObject* TreeRowObject(int AProviderRow) const;
    void ChooseComponent();
    // The reference of the parameter grid's row ARow, or "" when there is none.
    QString ParamReference(int AGridRow) const;

    TCaBaseComponent* FCaComponent = nullptr;
    std::unique_ptr<TBaseDataView> FBaseItemCompDataView;
    std::unique_ptr<TCaCompParamListView> FpdvParamExpr;
    std::unique_ptr<TZephraDataProvider> FTreeProvider;
    std::unique_ptr<TZephraDataProvider> FParamProvider;
    int FSelectedRow = -1;
    QString FSelectedValue;
    TCaBaseComponent* FChosenComp = nullptr;
};

// A drawn project component: any component of its project, referred to absolutely.
class TfrmOtherPartSelect : public TfrmPartSelectBase {
    Q_OBJECT
public:
    explicit TfrmOtherPartSelect(QWidget* AParent = nullptr);
    ~TfrmOtherPartSelect() override;
    // False (nothing stored) for anything but a drawn project component.
    bool InitData(TCaBaseComponent* AComp) override;
    // The reference as chosen; "" without a choice.
    QString SelectedValue() const override { return FSelectedValue; }

protected:
    TObject* TreeRowObject(int AProviderRow) const override;
};

// The shared part of the two pickers over one component tree.
class TfrmTreePartSelect : public TfrmPartSelectBase {
    Q_OBJECT
public:
    // Binds the tree to the root of AComp's tree and shows the root's parameters; true always.
    bool InitData(TCaBaseComponent* AComp) override;
    // "[" + the reference relative to the edited component + "]"; "[]" without a choice.
    QString SelectedValue() const override;

protected:
    explicit TfrmTreePartSelect(QWidget* AParent);
    // The top of AComp's component tree.
    static TCaBaseComponent* RootOf(TCaBaseComponent* AComp);
};

// A library component: the parts of its library component tree.
class TfrmCompStoreOtherPartSelect : public TfrmTreePartSelect {
    Q_OBJECT
public:
    explicit TfrmCompStoreOtherPartSelect(QWidget* AParent = nullptr);
};

// A template component of a component set: the parts of its template component tree.
class TfrmTempCompPartSelect : public TfrmTreePartSelect {
    Q_OBJECT
public:
    explicit TfrmTempCompPartSelect(QWidget* AParent = nullptr);
};
