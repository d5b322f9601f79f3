#pragma once
// "批量修改构件系统编号": the selected components of a page, as a check-box tree by category
// and subclass, moved to another system number at once.
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class TCaBluePrint;
class TCaComponent;
class TCompDataView;
class TObjectList;
class TZephraDataProvider;
class TZephraGrid;
struct IImageForm;

// One row of the tree; it owns its child rows.
class TBaseViewItem : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TBaseViewItem, TCaBaseItemList)
    Q_PROPERTY(QString Loop READ GetLoop WRITE SetLoop)
    Q_PROPERTY(bool Checked READ GetChecked WRITE SetChecked)
    Q_PROPERTY(QString Spec READ GetSpec WRITE SetSpec)

public:
    TBaseViewItem() : TCaBaseItemList(true) { }
    // Nothing for none; else the component's name, system number and speciality.
    void SetData(TCaComponent* AComp);
    // The first child row of exactly that name; -1 when none.
    int IndexOfName(const QString& AName) const;
    TBaseViewItem* GetRow(int AIndex) const;
    // Sets the owner and appends.
    TBaseViewItem* AddRow(std::unique_ptr<TBaseViewItem> ARow);

    QString GetLoop() const { return FLoop; }
    void SetLoop(const QString& Value) { FLoop = Value; }
    bool GetChecked() const { return FChecked; }
    void SetChecked(bool Value) { FChecked = Value; }
    TCaComponent* GetComp() const { return FComp; }
    void SetComp(TCaComponent* Value) { FComp = Value; }
    QString GetSpec() const { return FSpec; }
    void SetSpec(const QString& Value) { FSpec = Value; }

private:
    QString FLoop;
    bool FChecked = false;
    TCaComponent* FComp = nullptr;
    QString FSpec;
};

class TfrmBathLoop : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBathLoop(QWidget* AParent = nullptr);
    ~TfrmBathLoop() override;
    void InitData(TObject* APage);
    void SetImageForm(IImageForm* AForm) { FImageForm = AForm; }
    TObject* GetPage() const;

    TBaseViewItem* RootRow() const { return FCompList.get(); }
    TCompDataView* DataView() const { return FdvComp.get(); }
    TZephraDataProvider* Provider() const { return zdpComp.get(); }
    const QStringList& LoopList() const { return FLoopList; }
    const QStringList& LoopIDPathList() const { return FLoopIDPathList; }
    // A row offers a check box: group rows, top-level components and components of a
    // top-level template.
    static bool CanCheckRow(const TBaseViewItem* ARow);
    static void SetSubItemsSelected(TBaseViewItem* ARow, bool AState);
    // Quick selection by a menu tag: 1 all, 2 point, 3 line components.
    void QuickSelectByKind(int ATag);
    // The distinct components of the listed rows whose box is ticked.
    QList<TCaComponent*> GetCheckedCompList() const;
    void ApplyNewLoop();
    void ApplyNewLoopAndClose();
    // Called before each component is changed; what it raises undoes the whole change.
    std::function<void(TCaComponent* AComp)> OnBeforeCompWrite;

    QComboBox* cbb11;
    QComboBox* cbb1;
    TZephraGrid* zqgComp;
    QToolButton* RzMBQuickSelect;
    QMenu* PMQuickSelect;
    QComboBox* cbb21;
    QComboBox* cbb2;
    QPushButton* btn1;
    QPushButton* btnCancel;
    QPushButton* btnApp;
    QLabel* lblNote;

private:
    void InitLoopChoices();
    void CollectSelectedShapes();
    void RebuildTree();
    void BuildCompTree();
    std::unique_ptr<TBaseViewItem> CreateCompItem(TCaComponent* AComp) const;
    bool MatchFilter(TBaseViewItem* ARow) const;
    bool PassesFilter(const TBaseViewItem* ARow) const;
    bool PruneSubItems(TBaseViewItem* ARow) const;
    void ApplyFilter(const QString& ASpec, const QString& ALoop);
    void BindCompTree();
    void UpdateApplyEnabled();
    void UncheckAll();
    QStringList LoopNamesOfSpec(const QString& ASpec) const;
    QStringList LoopNamesOfLibraries() const;
    void cbb11Change();
    void cbb21Change();
    // False when a raise undid the change.
    bool SetLoopOfCheckedComps(const QList<TCaComponent*>& AComps, const QString& AIDPath);
    // 0 nothing checked, 1 no number, 2 a number not listed, 3 the question declined, 4 changed,
    // 5 undone after a raise.
    int AskAndApply();

    TCaBluePrint* FBluePrint = nullptr;
    std::unique_ptr<TObjectList> FSelectedCompList;
    std::unique_ptr<TBaseViewItem> FCompList;
    std::unique_ptr<TCompDataView> FdvComp;
    std::unique_ptr<TZephraDataProvider> zdpComp;
    QStringList FLoopList;
    QStringList FLoopIDPathList;
    QStringList FSpecList;
    QString SpecCond;
    QString LoopCond;
    int FSelectRow = -1;
    IImageForm* FImageForm = nullptr;
};
