#pragma once
// The component-set panel's view: the current project's component sets of its current
// speciality as a tree of category, subclass, set and (optionally) component rows, and the
// rows of that tree that are on view. Open states and visibility live in the model (the
// project's expand records, the sets and the components), so they outlast every rebuild.
#include "BusiModel/components/unCaComponentIntf.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <QHash>
#include <functional>
#include <memory>

class TCaComponentSet;
class TCaCompTypeExpand;
class TCaCompTypeExpandList;

// The expressions library has a row class of the same name with other content. The rows are
// never made or stored by name; their class names carry the namespace, as their meta-objects'
// do, so that their properties are found by name.
namespace unCaCompSetPageView {

// A row; it owns its child rows and refers to its data object without owning it.
class TCaBasePageViewItem : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(unCaCompSetPageView::TCaBasePageViewItem, TCaBaseItemList)
    Q_PROPERTY(qint32 Level READ GetLevel WRITE SetLevel)
    Q_PROPERTY(QString Spec READ GetSpec WRITE SetSpec)
    Q_PROPERTY(QString Category READ GetCategory WRITE SetCategory)
    Q_PROPERTY(QString SubClass READ GetSubClass WRITE SetSubClass)
    Q_PROPERTY(qint32 CompSetSoure READ GetCompSetSoureOrd WRITE SetCompSetSoureOrd)
    Q_PROPERTY(bool Visible READ GetVisible WRITE SetVisible)

public:
    TCaBasePageViewItem() : TCaBaseItemList(true) { }

    virtual TObject* GetDataObj() const { return FDataObj; }
    virtual void SetDataObj(TObject* Value) { FDataObj = Value; }

    // The child row appended; this row owns it.
    template <class T> T* AddRow(std::unique_ptr<T> ARow)
    {
        T* raw = ARow.get();
        raw->SetOwner(this);
        (void)Add(std::move(ARow));
        return raw;
    }
    TCaBasePageViewItem* GetRow(int AIndex) const { return dynamic_cast<TCaBasePageViewItem*>(GetItem(AIndex)); }
    // The first child row named exactly AName; none when none.
    TCaBasePageViewItem* GetItemByName(const QString& AName) const;

    // An expand record answers its flag for the row's code; another model item its own flag;
    // a row without either is always expanded.
    bool GetExpanded() const override;
    // Changes the flag the row reads (a model item gets Recurse as well); with Recurse then
    // every child row too.
    void Expand(bool Recurse) override;
    void Collapse(bool Recurse) override;

    bool GetVisible() const { return FVisible; }
    // The row's own flag; the rows of categories, subclasses and sets pass it on.
    virtual void SetVisible(bool Value) { FVisible = Value; }
    // The row's own flag only; nothing is passed on.
    void SetVisibleFlag(bool AValue) { FVisible = AValue; }

    qint32 GetLevel() const { return FLevel; }
    void SetLevel(qint32 Value) { FLevel = Value; }
    QString GetSpec() const { return FSpec; }
    void SetSpec(const QString& Value) { FSpec = Value; }
    QString GetCategory() const { return FCategory; }
    void SetCategory(const QString& Value) { FCategory = Value; }
    QString GetSubClass() const { return FSubClass; }
    void SetSubClass(const QString& Value) { FSubClass = Value; }
    TCompSetSoure GetCompSetSoure() const { return FCompSetSoure; }
    void SetCompSetSoure(TCompSetSoure Value) { FCompSetSoure = Value; }

protected:
    bool FVisible = true;

private:
    void ExpandTo(bool AExpand, bool Recurse);
    qint32 GetCompSetSoureOrd() const { return FCompSetSoure; }
    void SetCompSetSoureOrd(qint32 Value) { FCompSetSoure = TCompSetSoure(Value); }

    qint32 FLevel = 0;
    QString FSpec;
    QString FCategory;
    QString FSubClass;
    TCompSetSoure FCompSetSoure = ctSysStore;
    TObject* FDataObj = nullptr;
};

// A category or subclass row: starts invisible and passes its visibility on to its rows.
class TCaTypePageViewItem : public TCaBasePageViewItem {
    Q_GADGET
    CA_CLASS(unCaCompSetPageView::TCaTypePageViewItem, TCaBasePageViewItem)
public:
    TCaTypePageViewItem() { FVisible = false; }
    void SetVisible(bool Value) override;
};

// Level 0, code "构件大类", named by the category.
class TCaCategoryPageViewItem : public TCaTypePageViewItem {
    Q_GADGET
    CA_CLASS(unCaCompSetPageView::TCaCategoryPageViewItem, TCaTypePageViewItem)
public:
    TCaCategoryPageViewItem();
};

// Level 1, code "构件小类", named by the subclass.
class TCaSubClassPageViewItem : public TCaTypePageViewItem {
    Q_GADGET
    CA_CLASS(unCaCompSetPageView::TCaSubClassPageViewItem, TCaTypePageViewItem)
public:
    TCaSubClassPageViewItem();
};

// Level 2, code "构件分类": one component set; its visibility is the set's as well.
class TCaComponentSetPageViewItem : public TCaBasePageViewItem {
    Q_GADGET
    CA_CLASS(unCaCompSetPageView::TCaComponentSetPageViewItem, TCaBasePageViewItem)
public:
    TCaComponentSetPageViewItem();
    // Also the set's flag, which the set passes to its components.
    void SetVisible(bool Value) override;
};

// Level 3, code "构件": one project component of a set.
class TCaComponentPageViewItem : public TCaBasePageViewItem {
    Q_GADGET
    CA_CLASS(unCaCompSetPageView::TCaComponentPageViewItem, TCaBasePageViewItem)
public:
    TCaComponentPageViewItem();
};

} // namespace unCaCompSetPageView

class TCaCompSetPageView : public TBaseDataView {
    CA_CLASS(TCaCompSetPageView, TBaseDataView)
public:
    TCaCompSetPageView();
    ~TCaCompSetPageView() override;

    QString GetDataViewName() const override { return ClassName(); }
    // Rebuilds the tree and the rows from the project that is the data object (none for any
    // other object); 0.
    int DataViewBind() override;
    QString GetViewDataString() const override { return QString(); }
    // The view has no text form.
    int SetViewDataString(const QString&) override { return -1; }

    void Expand(bool Recurse);
    void Collapse(bool Recurse);
    // The category row named exactly ASpec; none when none.
    unCaCompSetPageView::TCaBasePageViewItem* GetSpecItem(const QString& ASpec) const;
    unCaCompSetPageView::TCaBasePageViewItem* GetTreeData() const { return FTreeData.get(); }

    // Both take effect at the next bind.
    bool GetShowComponent() const { return FShowComponent; }
    void SetShowComponent(bool Value) { FShowComponent = Value; }
    bool GetFilterMainEquipment() const { return FFilterMainEquipment; }
    void SetFilterMainEquipment(bool Value) { FFilterMainEquipment = Value; }

    // When set, answers in place of the set's own IsCompSetShow (an owner that already asked
    // the sets since the model last changed).
    std::function<bool(TCaComponentSet* ASet)> OnAskSetShown;

private:
    void AddCompSet(TCaComponentSet* ASet);
    // The child of AParent named AName that this bind made; none when none.
    unCaCompSetPageView::TCaBasePageViewItem* IndexedChild(unCaCompSetPageView::TCaBasePageViewItem* AParent,
                                                           const QString& AName);
    void IndexChild(unCaCompSetPageView::TCaBasePageViewItem* AParent, unCaCompSetPageView::TCaBasePageViewItem* AChild);

    std::unique_ptr<unCaCompSetPageView::TCaBasePageViewItem> FTreeData;
    bool FShowComponent = true;
    bool FFilterMainEquipment = false;
    // The project's, taken at each bind.
    TCaCompTypeExpandList* FCompTypeExpandList = nullptr;
    // Its records by set ID while a bind runs.
    QHash<QString, TCaCompTypeExpand*> FRecordIndex;
    // The category and subclass rows by name while a bind runs, and the one found last.
    struct TChildIndex {
        QHash<QString, unCaCompSetPageView::TCaBasePageViewItem*> ByName;
        unCaCompSetPageView::TCaBasePageViewItem* Last = nullptr;
        QString LastName;
    };
    QHash<const unCaCompSetPageView::TCaBasePageViewItem*, TChildIndex> FChildIndex;
};
