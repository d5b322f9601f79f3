#include "BusiModel/expressions/unCaCalcPool.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QScopeGuard>
#include <algorithm>

// --- TCaPoolItemList ----------------------------------------------------------------

TObject* TCaPoolItemList::GetItem(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return FList[Physical(index)];
}

int TCaPoolItemList::IndexOf(const TObject* AObj) const
{
    for (size_t p = 0; p < FGapStart && p < FList.size(); ++p)
        if (FList[p] == AObj)
            return int(p);
    for (size_t p = FGapStart + FGapLen; p < FList.size(); ++p)
        if (FList[p] == AObj)
            return int(p - FGapLen);
    return -1;
}

int TCaPoolItemList::Add(TObject* AObj)
{
    // Appending leaves a running pass undisturbed: new items lie behind everything it visits.
    FList.push_back(AObj);
    return Count() - 1;
}

void TCaPoolItemList::Insert(int index, TObject* AObj)
{
    if (index < 0 || index > Count())
        RaiseListIndexError(index);
    CloseGap();
    FList.insert(FList.begin() + index, AObj);
    Changed();
}

void TCaPoolItemList::Delete(int index)
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    CloseGap();
    FList.erase(FList.begin() + index);
    Changed();
}

int TCaPoolItemList::Remove(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index >= 0)
        Delete(index);
    return index;
}

TObject* TCaPoolItemList::Extract(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index < 0)
        return nullptr;
    Delete(index);
    return AObj;
}

void TCaPoolItemList::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex)
        return;
    if (CurIndex < 0 || CurIndex >= Count())
        RaiseListIndexError(CurIndex);
    if (NewIndex < 0 || NewIndex >= Count())
        RaiseListIndexError(NewIndex);
    CloseGap();
    const auto cur = FList.begin() + CurIndex;
    const auto dst = FList.begin() + NewIndex;
    if (CurIndex < NewIndex)
        std::rotate(cur, cur + 1, dst + 1);
    else
        std::rotate(dst, cur, cur + 1);
    Changed();
}

void TCaPoolItemList::Clear()
{
    FList.clear();
    FGapStart = 0;
    FGapLen = 0;
    Changed();
}

int TCaPoolItemList::BeginScan()
{
    CloseGap();
    // A pass started inside another one disturbs the outer pass like any other change.
    Changed();
    FGapStart = FList.size();
    return Count();
}

void TCaPoolItemList::ScanKeep(int index)
{
    Q_ASSERT(FGapStart == size_t(index) + 1);
    if (FGapLen > 0)
        FList[size_t(index) + FGapLen] = FList[size_t(index)];
    FGapStart = size_t(index);
}

void TCaPoolItemList::ScanDrop(int index)
{
    Q_ASSERT(FGapStart == size_t(index) + 1);
    FGapStart = size_t(index);
    ++FGapLen;
}

void TCaPoolItemList::RestartScan(int next)
{
    CloseGap();
    FGapStart = size_t(next + 1);
}

void TCaPoolItemList::CloseGap()
{
    if (FGapLen == 0)
        return;
    const auto start = FList.begin() + std::ptrdiff_t(FGapStart);
    FList.erase(start, start + std::ptrdiff_t(FGapLen));
    FGapLen = 0;
}

// --- TCaCompCalcPool ----------------------------------------------------------------

qint32 TCaCompCalcPool::Calc()
{
    if (FItems.Count() == 0)
        return 0;
    bool removed = false;
    do {
        removed = CalcPass();
    } while (removed && FItems.Count() > 0);
    return FItems.Count() == 0 ? 0 : -1;
}

bool TCaCompCalcPool::CalcPass()
{
    const auto closeGap = qScopeGuard([this] { FItems.EndScan(); });

    bool removed = false;
    // Backwards, so that dropping the current item leaves the ones still to visit in place.
    int i = FItems.BeginScan() - 1;
    quint64 stamp = FItems.ChangeStamp();
    while (i >= 0) {
        TObject* obj = FItems.GetItem(i);
        bool calced = false;
        if (auto* item = dynamic_cast<ICaSummary*>(obj)) {
            item->Calc();
            calced = item->Calced();
        }
        if (FItems.ChangeStamp() == stamp) {
            if (calced) {
                FItems.ScanDrop(i);
                removed = true;
            } else {
                FItems.ScanKeep(i);
            }
            --i;
            continue;
        }
        // The item's calculation changed the pool: look for the item at or below its old
        // place and go on with the one before it. The index only ever goes down, so a pass
        // ends whatever the items do to the pool.
        int at = std::min(i, FItems.Count() - 1);
        while (at >= 0 && FItems.GetItem(at) != obj)
            --at;
        if (at >= 0 && calced) {
            FItems.Delete(at);
            removed = true;
        }
        i = at >= 0 ? at - 1 : std::min(i - 1, FItems.Count() - 1);
        FItems.RestartScan(i);
        stamp = FItems.ChangeStamp();
    }
    return removed;
}
