/*
 * Keeps the positive sub-code numbers in use under each code as sorted runs that neither overlap
 * nor touch, so the lowest free number can be read off the first run. Add, Update and Remove work
 * from the entry stored in the item, and Hold and Release change the runs. What is released is
 * therefore exactly what was held, even if the item's code has changed since.
 */
#include "BusiModel/bills/unCaSubCodeIndex.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <iterator>

qint32 TCaSubCodeIndex::NumberOf(const QString& ASubCode)
{
    qint32 number = 0;
    return TryStrToInt(ASubCode, number) && number > 0 ? number : 0;
}

void TCaSubCodeIndex::Add(TCaListing* AItem)
{
    TEntry& entry = AItem->FSubCodeEntry;
    if (entry.Index == this)
        return;
    // An item counts in one index at a time. It must leave the former one before its entry is
    // overwritten, or its number would stay held there.
    if (entry.Index)
        entry.Index->Remove(AItem);
    entry = {this, AItem->GetCode(), NumberOf(AItem->GetSubCode())};
    ++FMembers;
    Hold(entry.Code, entry.Number);
}

void TCaSubCodeIndex::Remove(TCaListing* AItem)
{
    TEntry& entry = AItem->FSubCodeEntry;
    if (entry.Index != this)
        return;
    Release(entry.Code, entry.Number);
    --FMembers;
    entry = {};
}

void TCaSubCodeIndex::Update(TCaListing* AItem)
{
    TEntry& entry = AItem->FSubCodeEntry;
    if (entry.Index != this)
        return;
    QString code = AItem->GetCode();
    const qint32 number = NumberOf(AItem->GetSubCode());
    if (code == entry.Code && number == entry.Number)
        return;
    // The old pair has to be released while the entry still has it.
    Release(entry.Code, entry.Number);
    entry.Code = std::move(code);
    entry.Number = number;
    Hold(entry.Code, entry.Number);
}

qint64 TCaSubCodeIndex::FirstFree(const QString& ACode) const
{
    const auto it = FCodes.constFind(ACode);
    if (it == FCodes.cend() || it->Runs.empty() || it->Runs.begin()->first != 1)
        return 1;
    // Runs 1-3 and 5-5 give 4. The sum is 64-bit, so a run ending at the largest qint32 does not
    // overflow.
    return it->Runs.begin()->second + 1;
}

void TCaSubCodeIndex::Hold(const QString& ACode, qint32 ANumber)
{
    if (ANumber <= 0)
        return;
    TNumbers& numbers = FCodes[ACode];
    const qint64 number = ANumber;
    std::map<qint64, qint64>& runs = numbers.Runs;
    const auto above = runs.upper_bound(number);
    const auto below = above == runs.begin() ? runs.end() : std::prev(above);
    // Only the last run starting at or before the number can contain it.
    if (below != runs.end() && below->second >= number) {
        ++numbers.Repeats[ANumber];
        return;
    }
    // A new number extends the run ending below it, joins the one starting above it, or
    // starts one.
    const bool joinsAbove = above != runs.end() && above->first == number + 1;
    if (below != runs.end() && below->second == number - 1) {
        // With runs 1-2 and 4-5, holding 3 stretches the first to 1-5 and drops the second.
        below->second = joinsAbove ? above->second : number;
        if (joinsAbove)
            runs.erase(above);
    } else if (joinsAbove) {
        // A map key cannot be changed, so the run is inserted again under its new start; its end
        // is read before the erase.
        const qint64 last = above->second;
        runs.emplace_hint(runs.erase(above), number, last);
    } else
        runs.emplace_hint(above, number, number);
}

void TCaSubCodeIndex::Release(const QString& ACode, qint32 ANumber)
{
    if (ANumber <= 0)
        return;
    const auto code = FCodes.find(ACode);
    if (code == FCodes.end())
        return;
    TNumbers& numbers = code.value();
    // Extra holders are used up first; the run changes when the last one lets go.
    if (const auto repeat = numbers.Repeats.find(ANumber); repeat != numbers.Repeats.end()) {
        if (--repeat.value() == 0)
            numbers.Repeats.erase(repeat);
        return;
    }
    const qint64 number = ANumber;
    const auto above = numbers.Runs.upper_bound(number);
    if (above == numbers.Runs.begin())
        return;
    const auto run = std::prev(above);
    const qint64 first = run->first, last = run->second;
    if (last < number)
        return;
    // Releasing 3 from 1-5 leaves 1-2 and 4-5.
    if (first == number)
        numbers.Runs.erase(run);
    else
        run->second = number - 1;
    if (number < last)
        numbers.Runs.emplace_hint(above, number + 1, last);
    if (numbers.Runs.empty())
        FCodes.erase(code);
}
