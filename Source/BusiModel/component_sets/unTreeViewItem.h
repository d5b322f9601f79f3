#pragma once
// The checkable node of the filter and selection trees (loop filter, component-set selection,
// host-component settings): a speciality, category and subclass, and the object it stands for,
// whose expanded state it shows.
#include "BusiModel/foundation/unCaBaseItemList.h"

enum TNodeType : quint8 { ntNone, ntSpec, ntCategory, ntSubClass, ntCompSet, ntLoop };

class TTreeViewItem : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TTreeViewItem, TCaBaseItemList)
    Q_PROPERTY(QString Spec READ GetSpec WRITE SetSpec)
    Q_PROPERTY(QString Category READ GetCategory WRITE SetCategory)
    Q_PROPERTY(QString SubClass READ GetSubClass WRITE SetSubClass)
    Q_PROPERTY(quint8 NodeType READ GetNodeType WRITE SetNodeType)
    Q_PROPERTY(bool Checked READ GetChecked WRITE SetChecked)

public:
    TTreeViewItem() = default;
    // A node that does not own the nodes added to it.
    explicit TTreeViewItem(bool OwnsObjects) : TCaBaseItemList(OwnsObjects) { }

    QString GetSpec() const { return FSpec; }
    void SetSpec(const QString& Value) { FSpec = Value; }
    QString GetCategory() const { return FCategory; }
    void SetCategory(const QString& Value) { FCategory = Value; }
    QString GetSubClass() const { return FSubClass; }
    void SetSubClass(const QString& Value) { FSubClass = Value; }
    TNodeType GetNodeType() const { return FNodeType; }
    void SetNodeType(quint8 Value) { FNodeType = TNodeType(Value); }
    bool GetChecked() const { return FChecked; }
    void SetChecked(bool Value) { FChecked = Value; }
    TObject* GetDataObject() const { return FDataObj; }
    // Not owned.
    void SetDataObject(TObject* AItem) { FDataObj = AItem; }

    // The texts of a component or component set, or of a classification element with its
    // node type; anything else changes nothing.
    void SetData(TObject* AData);
    // The first direct child whose name is exactly the text; none when none.
    TTreeViewItem* FindItemByName(const QString& AName) const;

    // Code, name, selection, and the node's texts, type and check mark; not the data object
    // or the children.
    void Assign(const TObject* Src) override;
    // Those of the data object; open without one.
    bool GetExpanded() const override;
    void Expand(bool Recurse) override;
    void Collapse(bool Recurse) override;

private:
    QString FSpec;
    QString FCategory;
    QString FSubClass;
    TNodeType FNodeType = ntNone;
    bool FChecked = false;
    TObject* FDataObj = nullptr;
};
