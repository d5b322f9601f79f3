#pragma once
// The pending changes of the batch layout-parameter editor: per component and parameter (a
// value typed at a more specific node wins over one typed at a more general node, whatever the
// order of typing), and per tree node, keyed by node name, code, direction and node type.
#include "Forms/checks/unCaComponentTreeView.h"
#include <memory>
#include <vector>

class TCaBatchModifyItem : public TObject {
public:
    TCaComponent* FComp = nullptr;
    QString FParamCode;
    QString FOldExpr;
    QString FNewExpr;
    TCaComponentNodeType FModifyLevel = ntNone;
};

class TCaBatchModifyTable : public TObject {
public:
    // ANewLevel is not lower than AOldLevel.
    static bool CanModify(TCaComponentNodeType AOldLevel, TCaComponentNodeType ANewLevel) { return ANewLevel >= AOldLevel; }
    TCaBatchModifyItem* FindItem(const TCaComponent* AComp, const QString& ACode) const;
    // None outside the list.
    TCaBatchModifyItem* GetItem(int AIndex) const;
    int Count() const { return int(FItems.size()); }
    TCaBatchModifyItem* AddItem(const QString& ACode, const QString& AOldExpr, const QString& ANewExpr,
                                TCaComponentNodeType AModifyLevel, TCaComponent* AComp);
    // An existing change takes the new expression and level when the level allows (its old
    // expression stays); false when it does not. Without one a change is appended.
    bool ApplyMofify(const QString& ACode, const QString& AOldExpr, const QString& ANewExpr,
                     TCaComponentNodeType ACurModifyLevel, TCaComponent* AComp);
    bool CheckModifyPopedom(const TCaComponent* AComp, const QString& ACode, TCaComponentNodeType ACurModifyLevel) const;
    // The changes of the code to the front, in reverse order of their earlier positions.
    void MoveItemToFirst(const QString& AParamCode);
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TCaBatchModifyItem>> FItems;
};

class TCaTreeNodeModifyItem : public TObject {
public:
    QString FNodeName;
    QString FParamCode;
    QString FExpr;
    TCaCompDirection FDirection = cdHorizontal;
    TCaComponentNodeType FNodeType = ntNone;
};

class TCaTreeNodeModifyTable : public TObject {
public:
    // The node's first entry, any code and direction.
    TCaTreeNodeModifyItem* FindItem(const QString& ANodeName, TCaComponentNodeType ANodeType) const;
    TCaTreeNodeModifyItem* FindItem(const QString& ANodeName, const QString& ACode, TCaCompDirection ADirection,
                                    TCaComponentNodeType ANodeType) const;
    TCaTreeNodeModifyItem* AddItem(const QString& ANodeName, const QString& ACode, const QString& AExpr,
                                   TCaCompDirection ADirection, TCaComponentNodeType ANodeType);
    // Replaces the entry's expression or appends one; always true.
    bool ApplyMofify(const QString& ANodeName, const QString& ACode, const QString& AExpr, TCaCompDirection ADirection,
                     TCaComponentNodeType ANodeType);
    int Count() const { return int(FItems.size()); }
    TCaTreeNodeModifyItem* GetItem(int AIndex) const
    {
        return AIndex >= 0 && AIndex < Count() ? FItems[size_t(AIndex)].get() : nullptr;
    }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TCaTreeNodeModifyItem>> FItems;
};
