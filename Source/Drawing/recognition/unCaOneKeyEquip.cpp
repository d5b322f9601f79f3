#include "Drawing/recognition/unCaOneKeyEquip.h"
#include "BusiModel/component_sets/unCaComponentSet.h"

int TCaOneKeyListItem::Add(TObject* AObj)
{
    Insert(Count(), AObj);
    return Accepts(AObj) ? Count() - 1 : -1;
}

void TCaOneKeyListItem::Insert(int index, TObject* AObj)
{
    if (!Accepts(AObj))
        return;
    if (index < 0 || index > Count())
        index = Count();
    FItems.emplace(FItems.begin() + index, AObj);
    if (auto* item = dynamic_cast<TCaBaseItem*>(AObj))
        item->SetOwner(this);
}

void TCaOneKeyListItem::Delete(int index)
{
    if (index >= 0 && index < Count())
        FItems.erase(FItems.begin() + index);
}

int TCaOneKeyListItem::Remove(TObject* AObj)
{
    const int index = IndexOf(AObj);
    Delete(index);
    return index;
}

TObject* TCaOneKeyListItem::Extract(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index < 0)
        return nullptr;
    TObject* obj = FItems[size_t(index)].release();
    FItems.erase(FItems.begin() + index);
    return obj;
}

void TCaOneKeyListItem::Move(int CurIndex, int NewIndex)
{
    if (CurIndex < 0 || CurIndex >= Count() || NewIndex < 0 || NewIndex >= Count() || CurIndex == NewIndex)
        return;
    auto obj = std::move(FItems[size_t(CurIndex)]);
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, std::move(obj));
}

void TCaOneKeyListItem::Clear()
{
    while (!FItems.empty())
        FItems.pop_back();
}

int TCaOneKeyListItem::IndexOf(const TObject* AObj) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == AObj)
            return int(i);
    return -1;
}

TObject* TCaOneKeyListItem::GetItem(int index) const
{
    return index >= 0 && index < Count() ? FItems[size_t(index)].get() : nullptr;
}

void TCaOneKeyEquip::SetCompSet(TCaComponentSet* ACompSet)
{
    FCompSet = ACompSet;
    if (!FCompSet)
        return;
    TCaBaseItem::SetName(FCompSet->GetName());
    FCompModel = FCompSet->GetCompModel();
    FInstallHeight = FCompSet->GetInstallHeight();
    FInstallPosition = FCompSet->GetInstallPosition();
}

void TCaOneKeyEquip::SetName(const QString& Value)
{
    if (GetName() == Value)
        return;
    TCaBaseItem::SetName(Value);
    if (FCompSet)
        FCompSet->SetName(Value);
}

void TCaOneKeyEquip::SetCompModel(const QString& Value)
{
    if (FCompModel == Value)
        return;
    FCompModel = Value;
    if (FCompSet)
        FCompSet->SetCompModel(Value);
}

void TCaOneKeyEquip::SetInstallHeight(const QString& Value)
{
    if (FInstallHeight == Value)
        return;
    FInstallHeight = Value;
    if (FCompSet)
        FCompSet->SetInstallHeight(Value);
}

void TCaOneKeyEquip::SetInstallPosition(const QString& Value)
{
    if (FInstallPosition == Value)
        return;
    FInstallPosition = Value;
    if (FCompSet)
        FCompSet->SetInstallPosition(Value);
}
