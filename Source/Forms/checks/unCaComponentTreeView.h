#pragma once
// The classification tree of the batch layout-parameter editor: "全部", then speciality,
// category, subclass and component name, each node in order of first appearance; and the rows
// of its same-parameter grids.
#include "BusiModel/components/unCaComponentIntf.h"
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <QString>
#include <memory>

class TCaComponent;
class TObjectList;

// General to specific; levels compare by this order.
enum TCaComponentNodeType : quint8 { ntNone, ntAll, ntSpec, ntCategory, ntSubClass, ntCompSet };

class TCaComponentTreeViewItem : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaComponentTreeViewItem, TCaBaseItemList)
    Q_PROPERTY(QString Spec READ GetSpec)
    Q_PROPERTY(QString Category READ GetCategory)
    Q_PROPERTY(QString SubClass READ GetSubClass)
    Q_PROPERTY(QString CompSetName READ GetCompSetName)
    Q_PROPERTY(qint32 NodeType READ GetNodeTypeOrd)

public:
    TCaComponentTreeViewItem() : TCaBaseItemList(true) { }
    ~TCaComponentTreeViewItem() override;

    // Empties both lists and fills them with the node's components: horizontal and slanted
    // ones, vertical ones; nothing when the source list or either list is missing.
    void FetchComponentList(TObjectList* AHorList, TObjectList* AVerList) const;
    bool MatchComponent(const TCaComponent* AComp) const;
    // Exact name; none when none.
    TCaComponentTreeViewItem* FindChildByName(const QString& AName) const;
    TCaComponentTreeViewItem* AddChildNode(TObjectList* ASourceList, TCaComponentNodeType ANodeType, const QString& AName,
                                           const QString& ASpec, const QString& ACategory, const QString& ASubClass,
                                           const QString& ACompSetName);
    TCaComponentTreeViewItem* GetChild(int AIndex) const;

    TObjectList* GetSourceList() const { return FSourceList; }
    QString GetSpec() const { return FSpec; }
    QString GetCategory() const { return FCategory; }
    QString GetSubClass() const { return FSubClass; }
    QString GetCompSetName() const { return FCompSetName; }
    TCaComponent* GetCompObj() const { return FCompObj; }
    TCaComponentNodeType GetNodeType() const { return FNodeType; }
    qint32 GetNodeTypeOrd() const { return FNodeType; }

private:
    TObjectList* FSourceList = nullptr;
    QString FSpec;
    QString FCategory;
    QString FSubClass;
    QString FCompSetName;
    TCaComponent* FCompObj = nullptr;
    TCaComponentNodeType FNodeType = ntNone;
};

class TCaComponentTreeView : public TObject {
public:
    TCaComponentTreeView();
    ~TCaComponentTreeView() override;
    // Builds the tree over the list; nothing for none.
    void InitComponentList(TObjectList* AList);
    // None when there is none.
    TCaComponentTreeViewItem* GetRootNode() const;
    int Count() const;
    TCaComponentTreeViewItem* GetItem(int AIndex) const;
    TObjectList* GetCompList() const { return FCompList; }

private:
    void AddComponent(TCaComponent* AComp);

    TObjectList* FCompList = nullptr;
    std::unique_ptr<TCaComponentTreeViewItem> FTreeData;
};

class TCaSameParamViewItem : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TCaSameParamViewItem, TCaBaseItem)
    Q_PROPERTY(QString Expr READ GetExpr WRITE SetExpr)
    Q_PROPERTY(bool Locked READ GetLocked WRITE SetLocked)
    Q_PROPERTY(QString Units READ GetUnits WRITE SetUnits)
    Q_PROPERTY(QString DropDownItem READ GetDropDownItem WRITE SetDropDownItem)

public:
    QString GetExpr() const { return FExpr; }
    void SetExpr(const QString& Value) { FExpr = Value; }
    bool GetLocked() const { return FLocked; }
    void SetLocked(bool Value) { FLocked = Value; }
    TCaParamType GetParamType() const { return FParamType; }
    void SetParamType(TCaParamType Value) { FParamType = Value; }
    TCaParamEditType GetParamEditType() const { return FParamEditType; }
    void SetParamEditType(TCaParamEditType Value) { FParamEditType = Value; }
    QString GetUnits() const { return FUnits; }
    void SetUnits(const QString& Value) { FUnits = Value; }
    QString GetDropDownItem() const { return FDropDownItem; }
    void SetDropDownItem(const QString& Value) { FDropDownItem = Value; }
    TCaCompDirection GetDirection() const { return FDirection; }
    void SetDirection(TCaCompDirection Value) { FDirection = Value; }
    TCaComponentNodeType GetModifyLevel() const { return FModifyLevel; }
    void SetModifyLevel(TCaComponentNodeType Value) { FModifyLevel = Value; }

private:
    QString FExpr;
    bool FLocked = false;
    TCaParamType FParamType = ptNone;
    TCaParamEditType FParamEditType = etEditBox;
    QString FUnits;
    QString FDropDownItem;
    TCaCompDirection FDirection = cdHorizontal;
    TCaComponentNodeType FModifyLevel = ntNone;
};

class TCaSameParamViewItemList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaSameParamViewItemList, TCaBaseItemList)
public:
    TCaSameParamViewItemList() : TCaBaseItemList(true) { }
    // The first row of exactly that code; none when none.
    TCaSameParamViewItem* GetItemByCode(const QString& ACode) const;
    // Empty without the row.
    QString GetItemExprByCode(const QString& ACode) const;
    TCaSameParamViewItem* GetRow(int AIndex) const;
    // Sets the owner and appends.
    TCaSameParamViewItem* AddRow(std::unique_ptr<TCaSameParamViewItem> ARow);
};
