/*
 * Builds a tree of editable rows from a component and its sub-components, and holds the child rows
 * of each row. AddRow fills a row through UpdateData, attaches it and then repeats this for the
 * sub-components. Component and parameters are held by plain pointer, so they must outlive any use
 * of them through the row. The list methods work on FItems, which owns its rows.
 */
#include "Shell/forms/unCaResvLenSetView.h"
#include "BusiModel/components/unCaBaseComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/foundation/unObjectList.h"

TResvLenItem::~TResvLenItem() = default;

void TResvLenItem::UpdateData(TCaBaseComponent* AComp)
{
    FRelateCaComp = AComp;
    SetName(AComp ? AComp->GetName() : QString());
    TCaCompParamList* params = AComp ? AComp->GetParamList() : nullptr;
    FResvLenParam = params ? params->GetItemByCode(QStringLiteral("预留长度")) : nullptr;
    if (!FResvLenParam && params)
        FResvLenParam = params->GetItemByCode(QStringLiteral("附加长度"));
    if (FResvLenParam) {
        FResvLen = FResvLenParam->GetParamExpr();
        FResvLenDisp = FResvLenParam->GetParamResult();
        // Keeps the expression as loaded, so that a later edit of FResvLen can be told from the
        // starting value.
        FOriRParamExpr = FResvLen;
    }
    FCurvatureParam = params ? params->GetItemByCode(QStringLiteral("附加系数")) : nullptr;
    if (FCurvatureParam) {
        FCurvature = FCurvatureParam->GetParamExpr();
        FCurvatureDisp = FCurvatureParam->GetParamResult();
        FOriCParamExpr = FCurvature;
    }
    FCheck = false;
}

QString TResvLenItem::GetSNo() const
{
    auto* owner = dynamic_cast<const TResvLenItem*>(GetOwner());
    if (!owner)
        return QString();
    // Under a root without an owner the first row is "1"; the third row below that one asks its
    // owner for "1" and becomes "1.3".
    const QString own = QString::number(owner->IndexOf(this) + 1);
    return owner->GetOwner() ? owner->GetSNo() + QLatin1Char('.') + own : own;
}

TResvLenItem* TResvLenItem::AddRow(TCaBaseComponent* AComp)
{
    auto row = std::make_unique<TResvLenItem>();
    TResvLenItem* raw = row.get();
    raw->UpdateData(AComp);
    (void)IOwningList::Add(std::move(row));
    raw->Expand(false);
    if (AComp)
        for (int i = 0; i < AComp->Count(); ++i)
            if (TCaBaseComponent* sub = AComp->GetSubComp(i))
                raw->AddRow(sub);
    return raw;
}

// Takes over the raw pointer on success. On -1 nothing was taken and the caller still owns the
// object.
int TResvLenItem::Add(TObject* AObj)
{
    auto* item = dynamic_cast<TResvLenItem*>(AObj);
    if (!item)
        return -1;
    item->SetOwner(this);
    FItems.emplace_back(item);
    return int(FItems.size()) - 1;
}

void TResvLenItem::Insert(int index, TObject* AObj)
{
    auto* item = dynamic_cast<TResvLenItem*>(AObj);
    if (!item)
        return;
    item->SetOwner(this);
    // An index out of range is pulled to the nearest end: 5 in a list of two rows becomes 2 and
    // appends.
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, std::unique_ptr<TResvLenItem>(item));
}

void TResvLenItem::Delete(int index)
{
    if (index >= 0 && index < Count())
        FItems.erase(FItems.begin() + index);
}

int TResvLenItem::Remove(TObject* AObj)
{
    // A found row is destroyed, so AObj is dangling afterwards; a negative index is ignored by
    // Delete.
    const int index = IndexOf(AObj);
    Delete(index);
    return index;
}

TObject* TResvLenItem::Extract(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index < 0)
        return nullptr;
    // Unlike Remove, this keeps the row alive and hands its ownership to the caller, with the
    // owner link cut.
    TResvLenItem* item = ReleaseOwned(FItems, index);
    item->SetOwner(nullptr);
    return item;
}

void TResvLenItem::Move(int CurIndex, int NewIndex) { MoveOwned(FItems, CurIndex, NewIndex); }

void TResvLenItem::Clear() { FItems.clear(); }

int TResvLenItem::IndexOf(const TObject* AObj) const { return IndexOfOwned(FItems, AObj); }

TObject* TResvLenItem::GetItem(int index) const
{
    return index >= 0 && index < Count() ? FItems[size_t(index)].get() : nullptr;
}
