/*
 * Records edits in two independent lists that are searched from the front. ApplyMofify keeps keys
 * unique by looking the key up with FindItem and calling AddItem only when nothing matches. In the
 * component table a level check can refuse the update; the tree-node table has none, so the latest
 * expression wins. Entries are heap objects owned by the lists, so returned pointers survive
 * growth and reordering, but not Clear or the table's destruction.
 */
#include "Forms/checks/unCaBatchModifyTable.h"
#include <algorithm>

TCaBatchModifyItem* TCaBatchModifyTable::FindItem(const TCaComponent* AComp, const QString& ACode) const
{
    for (const auto& item : FItems)
        if (item->FComp == AComp && item->FParamCode == ACode)
            return item.get();
    return nullptr;
}

TCaBatchModifyItem* TCaBatchModifyTable::GetItem(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FItems[size_t(AIndex)].get() : nullptr;
}

// Appends without looking for an existing entry. A second entry with the same component and code
// would stay hidden behind the first, because FindItem stops at the first match.
TCaBatchModifyItem* TCaBatchModifyTable::AddItem(const QString& ACode, const QString& AOldExpr, const QString& ANewExpr,
                                                 TCaComponentNodeType AModifyLevel, TCaComponent* AComp)
{
    auto item = std::make_unique<TCaBatchModifyItem>();
    item->FComp = AComp;
    item->FParamCode = ACode;
    item->FOldExpr = AOldExpr;
    item->FNewExpr = ANewExpr;
    item->FModifyLevel = AModifyLevel;
    FItems.push_back(std::move(item));
    return FItems.back().get();
}

bool TCaBatchModifyTable::ApplyMofify(const QString& ACode, const QString& AOldExpr, const QString& ANewExpr,
                                      TCaComponentNodeType ACurModifyLevel, TCaComponent* AComp)
{
    if (TCaBatchModifyItem* item = FindItem(AComp, ACode)) {
        // An equal level passes, so retyping at the same node replaces the value. A refusal leaves
        // the entry untouched.
        if (!CanModify(item->FModifyLevel, ACurModifyLevel))
            return false;
        item->FModifyLevel = ACurModifyLevel;
        item->FNewExpr = ANewExpr;
        return true;
    }
    AddItem(ACode, AOldExpr, ANewExpr, ACurModifyLevel, AComp);
    return true;
}

// Gives the answer ApplyMofify would give, without changing the table; a parameter with no pending
// change can be modified.
bool TCaBatchModifyTable::CheckModifyPopedom(const TCaComponent* AComp, const QString& ACode,
                                             TCaComponentNodeType ACurModifyLevel) const
{
    const TCaBatchModifyItem* item = FindItem(AComp, ACode);
    return !item || CanModify(item->FModifyLevel, ACurModifyLevel);
}

void TCaBatchModifyTable::MoveItemToFirst(const QString& AParamCode)
{
    // Each rotate shifts only entries before i one place back, so the positions still to be
    // visited keep their entries. With codes A1, B1, A2, C1 and A moved, i = 0 changes nothing and
    // i = 2 gives A2, A1, B1, C1.
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->FParamCode == AParamCode)
            std::rotate(FItems.begin(), FItems.begin() + std::ptrdiff_t(i), FItems.begin() + std::ptrdiff_t(i) + 1);
}

TCaTreeNodeModifyItem* TCaTreeNodeModifyTable::FindItem(const QString& ANodeName, TCaComponentNodeType ANodeType) const
{
    for (const auto& item : FItems)
        if (item->FNodeName == ANodeName && item->FNodeType == ANodeType)
            return item.get();
    return nullptr;
}

TCaTreeNodeModifyItem* TCaTreeNodeModifyTable::FindItem(const QString& ANodeName, const QString& ACode,
                                                        TCaCompDirection ADirection, TCaComponentNodeType ANodeType) const
{
    for (const auto& item : FItems)
        if (item->FNodeName == ANodeName && item->FParamCode == ACode && item->FDirection == ADirection
            && item->FNodeType == ANodeType)
            return item.get();
    return nullptr;
}

TCaTreeNodeModifyItem* TCaTreeNodeModifyTable::AddItem(const QString& ANodeName, const QString& ACode,
                                                       const QString& AExpr, TCaCompDirection ADirection,
                                                       TCaComponentNodeType ANodeType)
{
    auto item = std::make_unique<TCaTreeNodeModifyItem>();
    item->FNodeName = ANodeName;
    item->FParamCode = ACode;
    item->FExpr = AExpr;
    item->FDirection = ADirection;
    item->FNodeType = ANodeType;
    FItems.push_back(std::move(item));
    return FItems.back().get();
}

bool TCaTreeNodeModifyTable::ApplyMofify(const QString& ANodeName, const QString& ACode, const QString& AExpr,
                                         TCaCompDirection ADirection, TCaComponentNodeType ANodeType)
{
    // The level is part of the key here, so the same name, code and direction at another node type
    // gets its own entry.
    if (TCaTreeNodeModifyItem* item = FindItem(ANodeName, ACode, ADirection, ANodeType))
        item->FExpr = AExpr;
    else
        AddItem(ANodeName, ACode, AExpr, ADirection, ANodeType);
    return true;
}
