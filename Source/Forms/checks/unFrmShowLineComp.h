#pragma once
// "配线状况": the line components lying on a carrier (a tray, trunking or pipe) under its group
// row; a press on a name locates the line, one on "属性" opens its component's properties.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaClassList.h"
#include <QDialog>
#include <QList>
#include <memory>

class QPushButton;
class TCaComponent;
class TCaProject;
class TZephraDataProvider;
class TZephraGrid;
struct IImageForm;

// A node of the two-level tree: a group owns its leaves; a leaf owns nothing.
class TCaShowLineCompTreeViewItem : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaShowLineCompTreeViewItem, TCaBaseItemList)
    Q_PROPERTY(QString TotalQty READ GetTotalQty WRITE SetTotalQty)

public:
    TCaShowLineCompTreeViewItem() : TCaBaseItemList(true) { }
    virtual TObject* GetDataObj() const { return FDataObj; }
    virtual void SetDataObj(TObject* Value) { FDataObj = Value; }
    QString GetTotalQty() const { return FTotalQty; }
    void SetTotalQty(const QString& Value) { FTotalQty = Value; }
    // The first child of exactly that name; none when none.
    TCaShowLineCompTreeViewItem* GetItemByName(const QString& AName) const;

private:
    TObject* FDataObj = nullptr;
    QString FTotalQty;
};

// The rows: one group for the carrier (standing for its own leaf) and, while it is expanded,
// the leaves of the components lying on it.
class TCaShowLineCompTreeView : public TBaseDataView {
    CA_CLASS(TCaShowLineCompTreeView, TBaseDataView)
public:
    TCaShowLineCompTreeView();
    QString GetDataViewName() const override { return ClassName(); }
    // An object list of components makes one leaf per component, in order, under the group of
    // the first one.
    int SetDataObject(TObject* ADataObject) override;
    int DataViewBind() override;
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return -1; }
    void Expand(bool Recurse) { FRootItem->Expand(Recurse); }
    void Collapse(bool Recurse) { FRootItem->Collapse(Recurse); }
    TCaShowLineCompTreeViewItem* RootItem() const { return FRootItem.get(); }
    // By name with letter case aside, "电气" first, names holding "其他" or "其它" at the end in
    // their order and exactly "其它" last; within every node that has children too.
    static void SortData(TCaShowLineCompTreeViewItem* AData);

private:
    std::unique_ptr<TCaShowLineCompTreeViewItem> FRootItem;
};

class TfrmShowLineComp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmShowLineComp(QWidget* AParent = nullptr);
    ~TfrmShowLineComp() override;
    // The carrier's component first, then the components on it. False without a form, a
    // project of the controller or components.
    bool InitData(const QList<TObject*>& AComponents, IImageForm* AForm);
    void UpdateData();
    void Clear();
    // The component of the grid's current row; none (with the user told) without a row.
    TCaComponent* GetLineCompByRow();
    void ShowCompProperties(TCaComponent* AComp);

    TZephraGrid* Grid() const { return zqgComp; }
    TCaShowLineCompTreeView* View() const { return FCompListView.get(); }
    // The component of the last pressed row.
    TObject* FComponent = nullptr;
    TZephraGrid* zqgComp;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void zqgCompMouseUp(Qt::MouseButton AButton, int X, int Y);

    TCaProject* FPrjData = nullptr;
    IImageForm* FImageFrm = nullptr;
    std::unique_ptr<TZephraDataProvider> zdpComp;
    // The components given, not owned.
    std::unique_ptr<TCaClassList<TCaComponent>> FObjList;
    std::unique_ptr<TCaShowLineCompTreeView> FCompListView;
    // The busy flag of a press: one arriving while it is set is turned away.
    bool tmrClick = false;
};
