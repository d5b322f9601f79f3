#pragma once
// Calculation pools: items whose values depend on one another are calculated again and
// again until a pass makes no more progress. The pools never own their items.
#include "BusiModel/foundation/unBaseItem.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include <vector>

// The non-owning item list of a pool. While a pass of TCaCompCalcPool::Calc runs, the
// items already visited and kept are held behind a gap, so that dropping the visited item
// costs nothing and every operation still sees the plain list in its order.
class TCaPoolItemList {
public:
    int Count() const { return int(FList.size() - FGapLen); }
    // The item at index; nullptr outside 0 .. Count - 1.
    TObject* GetItem(int index) const;
    int IndexOf(const TObject* AObj) const;
    int Add(TObject* AObj);
    // Insert, Delete and Move raise EListError for an index outside the list.
    void Insert(int index, TObject* AObj);
    void Delete(int index);
    int Remove(TObject* AObj);
    TObject* Extract(TObject* AObj);
    void Move(int CurIndex, int NewIndex);
    void Clear();

    // A pass from the last item to the first. BeginScan answers the count; the visited item
    // at index i is then kept or dropped with ScanKeep(i) / ScanDrop(i), going downwards.
    // Any change but Add (and any other pass) bumps ChangeStamp; the pass then finds its
    // place again and goes on with RestartScan(next index to visit).
    int BeginScan();
    void ScanKeep(int index);
    void ScanDrop(int index);
    void RestartScan(int next);
    void EndScan() { CloseGap(); }
    quint64 ChangeStamp() const { return FChangeStamp; }

private:
    size_t Physical(int index) const { return size_t(index) < FGapStart ? size_t(index) : size_t(index) + FGapLen; }
    void CloseGap();
    void Changed() { ++FChangeStamp; }

    std::vector<TObject*> FList;
    size_t FGapStart = 0;
    size_t FGapLen = 0;
    quint64 FChangeStamp = 0;
};

// What both pools share: the list operations over their non-owning item list (Add and
// Insert never take ownership; sorting does nothing).
class TCaCalcPoolBase : public TObject, public IList {
public:
    TCaCalcPoolBase() = default;
    TCaCalcPoolBase(const TCaCalcPoolBase&) = delete;
    TCaCalcPoolBase& operator=(const TCaCalcPoolBase&) = delete;

    int Add(TObject* AObj) override { return FItems.Add(AObj); }
    void Insert(int index, TObject* AObj) override { FItems.Insert(index, AObj); }
    void Delete(int index) override { FItems.Delete(index); }
    int Remove(TObject* AObj) override { return FItems.Remove(AObj); }
    TObject* Extract(TObject* AObj) override { return FItems.Extract(AObj); }
    void Move(int CurIndex, int NewIndex) override { FItems.Move(CurIndex, NewIndex); }
    void Clear() override { FItems.Clear(); }
    int Count() const override { return FItems.Count(); }
    int IndexOf(const TObject* AObj) const override { return FItems.IndexOf(AObj); }
    TObject* GetItem(int index) const override { return FItems.GetItem(index); }
    void Sort(const QStringList&, const QList<quint32>&) override {}

protected:
    TCaPoolItemList FItems;
};

// Items that still need calculating.
class TCaCompCalcPool : public TCaCalcPoolBase {
public:
    CA_CLASS(TCaCompCalcPool, TCaCalcPoolBase)

    // Calculates the pooled items (ICaSummary) from the last to the first and drops each one
    // that ends calculated, pass after pass while a pass drops something. 0 when the pool
    // ends empty; -1 when items stay (they remain pooled; nothing is shown or raised).
    qint32 Calc();

private:
    bool CalcPass();
};

// Items already calculated.
class TCaCompCalcedPool : public TCaCalcPoolBase {
public:
    CA_CLASS(TCaCompCalcedPool, TCaCalcPoolBase)

    qint32 TransAdjust() { return 0; }
};
