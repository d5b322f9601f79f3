#include "BusiModel/bills/unCaSubCodeIndex.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <iterator>

TCaSubCodeIndex::~TCaSubCodeIndex()
{
    for (auto it = FMembers.cbegin(); it != FMembers.cend(); ++it)
        const_cast<TCaListing*>(it.key())->FSubCodeIndex = nullptr;
}

qint32 TCaSubCodeIndex::NumberOf(const QString& ASubCode)
{
    qint32 number = 0;
    return TryStrToInt(ASubCode, number) && number > 0 ? number : 0;
}

TCaSubCodeIndex::TKey TCaSubCodeIndex::KeyOf(const TCaListing* AItem)
{
    return {AItem->GetCode(), NumberOf(AItem->GetSubCode())};
}

void TCaSubCodeIndex::Add(TCaListing* AItem)
{
    if (AItem->FSubCodeIndex == this)
        return;
    if (AItem->FSubCodeIndex)
        AItem->FSubCodeIndex->Remove(AItem);
    const TKey key = KeyOf(AItem);
    FMembers.insert(AItem, key);
    AItem->FSubCodeIndex = this;
    Hold(key);
}

void TCaSubCodeIndex::Remove(const TCaListing* AItem)
{
    const auto it = FMembers.constFind(AItem);
    if (it == FMembers.cend())
        return;
    const TKey key = it.value();
    FMembers.erase(it);
    const_cast<TCaListing*>(AItem)->FSubCodeIndex = nullptr;
    Release(key);
}

void TCaSubCodeIndex::Update(const TCaListing* AItem)
{
    const auto it = FMembers.find(AItem);
    if (it == FMembers.end())
        return;
    TKey key = KeyOf(AItem);
    if (key == it.value())
        return;
    std::swap(key, it.value());
    Release(key);
    Hold(it.value());
}

qint64 TCaSubCodeIndex::FirstFree(const QString& ACode) const
{
    const auto it = FCodes.constFind(ACode);
    if (it == FCodes.cend() || it->Runs.empty() || it->Runs.begin()->first != 1)
        return 1;
    return it->Runs.begin()->second + 1;
}

void TCaSubCodeIndex::Hold(const TKey& AKey)
{
    if (AKey.Number <= 0)
        return;
    TNumbers& numbers = FCodes[AKey.Code];
    if (++numbers.Counts[AKey.Number] > 1)
        return;
    const qint64 number = AKey.Number;
    qint64 first = number, last = number;
    if (const auto next = numbers.Runs.find(number + 1); next != numbers.Runs.end()) {
        last = next->second;
        numbers.Runs.erase(next);
    }
    if (const auto after = numbers.Runs.upper_bound(number); after != numbers.Runs.begin())
        if (const auto before = std::prev(after); before->second == number - 1) {
            first = before->first;
            numbers.Runs.erase(before);
        }
    numbers.Runs.emplace(first, last);
}

void TCaSubCodeIndex::Release(const TKey& AKey)
{
    if (AKey.Number <= 0)
        return;
    const auto code = FCodes.find(AKey.Code);
    if (code == FCodes.end())
        return;
    TNumbers& numbers = code.value();
    const auto count = numbers.Counts.find(AKey.Number);
    if (count == numbers.Counts.end())
        return;
    if (--count->second > 0)
        return;
    numbers.Counts.erase(count);
    const qint64 number = AKey.Number;
    const auto run = std::prev(numbers.Runs.upper_bound(number));
    const qint64 first = run->first, last = run->second;
    numbers.Runs.erase(run);
    if (first < number)
        numbers.Runs.emplace(first, number - 1);
    if (number < last)
        numbers.Runs.emplace(number + 1, last);
    if (numbers.Counts.empty())
        FCodes.erase(code);
}
