#include "Forms/reports/unCaSummaryPlainView.h"
#include "BusiModel/foundation/unCaPrefetch.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "Forms/reports/unReportRowOrder.h"
#include <QStringBuilder>
#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

using namespace reportrows;

namespace {

// "parent.number", or the number alone without a parent, made in one allocation: every
// summary's first row is numbered on each bind. AKept, when it is that text already, is taken.
QString RowNumberText(const QString* AParent, int ANumber, QString& AKept)
{
    char16_t digits[12];
    char16_t* const end = digits + std::size(digits);
    char16_t* first = end;
    auto rest = unsigned(ANumber);
    do {
        *--first = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    const qsizetype prefix = AParent ? AParent->size() + 1 : 0;
    const QStringView number(first, end - first);
    if (AKept.size() == prefix + number.size() && QStringView(AKept).sliced(prefix) == number &&
        (!AParent || (AKept.at(prefix - 1) == u'.' && QStringView(AKept).first(prefix - 1) == *AParent)))
        return std::move(AKept);
    QString text(prefix + (end - first), Qt::Uninitialized);
    QChar* out = text.data();
    if (AParent) {
        // Parents' numbers are a few units long: a call to copy them costs more than the copy.
        for (qsizetype i = 0; i < AParent->size(); ++i)
            out[i] = AParent->constData()[i];
        out[AParent->size()] = u'.';
    }
    std::transform(first, end, out + prefix, [](char16_t AUnit) { return QChar(AUnit); });
    return text;
}

// ASource into AField unless AField holds that data already (the same text, as held, so
// unchanged); whether it did.
bool SetText(QString& AField, const QString& ASource)
{
    if (AField.data_ptr().data() == ASource.data_ptr().data() && AField.size() == ASource.size())
        return true;
    AField = ASource;
    return false;
}

// A copy of the text writes its reference count: its header is asked for to be written.
void PrefetchTextCount(const QString& AText)
{
    __builtin_prefetch(AText.data_ptr().d, 1);
}

void ClearText(QString& AField)
{
    if (!AField.isNull())
        AField = QString();
}

} // namespace

// --- TCaSummaryPlainViewItem ---------------------------------------------------------------------

int TCaSummaryPlainViewItem::Add(TObject* AObj)
{
    auto* item = dynamic_cast<TCaSummaryPlainViewItem*>(AObj);
    if (!item)
        return -1;
    item->SetOwner(this);
    if (IsSpaceType(item->FDisplayName))
        return TCaBaseItemList::Add(AObj);
    const size_t lo = SortedInsertIndex(FItems, item->FDisplayName, [](TObject* AItem) {
        return static_cast<TCaSummaryPlainViewItem*>(AItem)->FDisplayName;
    });
    FItems.insert(FItems.begin() + qsizetype(lo), AObj);
    return int(lo);
}

TCaSummaryPlainViewItem* TCaSummaryPlainViewItem::GenSpaceTypeItem(const QString& ASpaceType)
{
    if (!IsSpaceType(ASpaceType))
        return nullptr;
    if (TCaSummaryPlainViewItem* found = GetItemByName(ASpaceType))
        return found;
    auto group = std::make_unique<TCaSummaryPlainViewItem>();
    group->SetName(ASpaceType);
    group->SetOwner(this);
    const size_t at = SpaceTypeInsertIndex(FItems.size(), Count() > 0 ? GetNode(0)->GetName() : QString(), ASpaceType);
    TCaSummaryPlainViewItem* raw = group.get();
    FItems.insert(FItems.begin() + qsizetype(at), group.release());
    return raw;
}

TCaSummaryPlainViewItem* TCaSummaryPlainViewItem::GetItemByName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaSummaryPlainViewItem* node = GetNode(i); node && node->GetName() == AName)
            return node;
    return nullptr;
}

QString TCaSummaryPlainViewItem::GetTotalQty() const
{
    return FResult.isEmpty() ? QString() : FCondName % u':' % FResult;
}

TCaSummaryPlainViewItem* TCaSummaryPlainViewItem::GetNode(int Index) const
{
    return dynamic_cast<TCaSummaryPlainViewItem*>(GetItem(Index));
}

void TCaSummaryPlainViewItem::ResetForReuse()
{
    // What the destructor and the constructors with the fields' initialisers would do. The
    // owner goes first: the view frees its groups before it reuses their rows, and children
    // of the row look for their root through it when they go.
    FOwner = nullptr;
    RemoveFromIDPathHash();
    if (!FItems.empty() || FItems.capacity() != 0) {
        TCaBaseItemList::Clear();
        std::vector<TObject*>().swap(FItems);
    }
    FOwnsObjects = true;
    FNodeName = QString();
    TCaBaseItem::InitID();
    ClearText(FCode);
    FExpanded = true;
    // The selection's counter moves on every write, which a new row does not cause.
    if (FSelected)
        FSelected = false;
    FIndexDeferred = false;
    FTag = 0;
}

#if defined(__x86_64__) && defined(__GLIBCXX__) && !defined(_WIN32)
// The sizes as the fields of the row and of its base classes stand: a field added to one of
// them changes them, and ResetForReuse then has to reset that field too.
static_assert(sizeof(TCaBaseItem) == 112);
static_assert(sizeof(TCaPersistentBaseItem) == 128);
static_assert(sizeof(TCaBaseItemList) == 168);
static_assert(sizeof(TCaSummaryPlainViewItem) == 312);
#endif

void TCaSummaryPlainViewItem::AppendArrived(TCaSummaryPlainViewItem* ARow)
{
    ARow->SetOwner(this);
    FItems.push_back(ARow);
}

void TCaSummaryPlainViewItem::AppendStored(TCaSummaryPlainViewItem* ARow, bool AList)
{
    // Rows carry no ID and enter no index: the owner is all SetOwner would give them.
    ARow->FOwner = this;
    ARow->FIndexDeferred = true;
    if (AList)
        FItems.push_back(ARow);
}

bool TCaSummaryPlainViewItem::PlaceArrivedRows()
{
    const auto displayName = [](TObject* AItem) -> const QString& {
        return static_cast<TCaSummaryPlainViewItem*>(AItem)->FDisplayName;
    };
    const auto placeOneByOne = [this] {
        std::vector<TObject*> arrived;
        arrived.swap(FItems);
        for (TObject* item : arrived)
            (void)Add(item);
    };
    // A stable sort by display name is what inserting each after all smaller or equal names
    // gives. Neighbours of equal name (the rows of one summary) move as one run, which gives
    // the same order with a sort over the runs alone.
    struct TRun {
        // Eight code units of the name after the start all the names share, in code-unit
        // order: most runs are ordered by these alone, without reading the names' texts.
        quint64 Key[2];
        const QString* Name;
        quint32 Begin;
        quint32 End;
    };
    const auto keyOf = [](const QString& AName, qsizetype AFrom) {
        quint64 key = 0;
        for (qsizetype i = AFrom; i < AFrom + 4; ++i)
            key = (key << 16) | (i < AName.size() ? AName.constData()[i].unicode() : 0u);
        return key;
    };
    const auto sameName = [](const QString& A, const QString& B) {
        if (A.size() != B.size())
            return false;
        return A.constData() == B.constData() || std::equal(A.constData(), A.constData() + A.size(), B.constData());
    };
    std::vector<TRun> runs;
    runs.reserve(FItems.size());
    // The keys are taken from the first twelve units while the name is at hand, and moved
    // past the shared start when that is short.
    std::vector<quint64> thirdWords;
    thirdWords.reserve(FItems.size());
    qsizetype shared = 0;
    // Most names are told from the groups' by their length alone.
    const std::array<qsizetype, 3> groupNameSizes{UnderGround().size(), AboveGround().size(), OtherGround().size()};
    // The names' texts lie apart in memory: asked for a few rows ahead.
    constexpr size_t TextAhead = 8;
    for (size_t i = 0; i < FItems.size();) {
        if (i + TextAhead < FItems.size())
            PrefetchText(displayName(FItems[i + TextAhead]));
        const QString& name = displayName(FItems[i]);
        size_t end = i + 1;
        while (end < FItems.size() && sameName(displayName(FItems[end]), name))
            ++end;
        // Rows named like a group are appended where they arrive: place them one by one.
        if (std::find(groupNameSizes.begin(), groupNameSizes.end(), name.size()) != groupNameSizes.end() &&
            IsSpaceType(name)) {
            placeOneByOne();
            return false;
        }
        if (runs.empty()) {
            shared = name.size();
        } else {
            const QChar* first = runs.front().Name->constData();
            shared = std::mismatch(first, first + std::min(shared, name.size()), name.constData()).first - first;
        }
        runs.push_back({{keyOf(name, 0), keyOf(name, 4)}, &name, quint32(i), quint32(end)});
        thirdWords.push_back(keyOf(name, 8));
        i = end;
    }
    // The word that begins ABits into the pair (AHigh, ALow).
    const auto wordAt = [](quint64 AHigh, quint64 ALow, int ABits) {
        return ABits == 0 ? AHigh : ABits == 64 ? ALow : (AHigh << ABits) | (ALow >> (64 - ABits));
    };
    quint64 varying[2] = {0, 0};
    for (size_t r = 0; r < runs.size(); ++r) {
        TRun& run = runs[r];
        if (shared <= 4) {
            const int bits = int(shared) * 16;
            run.Key[0] = wordAt(run.Key[0], run.Key[1], bits);
            run.Key[1] = wordAt(run.Key[1], thirdWords[r], bits);
        } else {
            run.Key[0] = keyOf(*run.Name, shared);
            run.Key[1] = keyOf(*run.Name, shared + 4);
        }
        varying[0] |= run.Key[0] ^ runs.front().Key[0];
        varying[1] |= run.Key[1] ^ runs.front().Key[1];
    }
    // Stable counting sorts on the bytes of the keys that differ between runs, the least
    // significant first: runs of equal keys stay in their order of arrival.
    std::vector<TRun> sorted;
    for (int word = 1; word >= 0; --word) {
        for (int shift = 0; shift < 64; shift += 8) {
            if (((varying[word] >> shift) & 0xffu) == 0)
                continue;
            sorted.resize(runs.size());
            std::array<size_t, 257> at{};
            for (const TRun& run : runs)
                ++at[((run.Key[word] >> shift) & 0xffu) + 1];
            std::partial_sum(at.begin(), at.end(), at.begin());
            for (const TRun& run : runs)
                sorted[at[(run.Key[word] >> shift) & 0xffu]++] = run;
            runs.swap(sorted);
        }
    }
    // Equal keys are ordered by the whole names, which also puts a name before a longer one
    // that continues it with U+0000, and then by arrival.
    for (size_t from = 0; from < runs.size();) {
        size_t to = from + 1;
        while (to < runs.size() && runs[to].Key[0] == runs[from].Key[0] && runs[to].Key[1] == runs[from].Key[1])
            ++to;
        if (to - from > 1)
            std::sort(runs.begin() + qsizetype(from), runs.begin() + qsizetype(to), [](const TRun& A, const TRun& B) {
                if (A.Name->constData() != B.Name->constData() || A.Name->size() != B.Name->size())
                    if (const int order = CompareStr(*A.Name, *B.Name); order != 0)
                        return order < 0;
                return A.Begin < B.Begin;
            });
        from = to;
    }
    std::vector<TObject*> placed;
    placed.reserve(FItems.size());
    for (const TRun& run : runs)
        for (size_t at = run.Begin; at < run.End; ++at)
            placed.push_back(FItems[at]);
    FItems.swap(placed);
    return true;
}

// --- TCaSummaryPlainView -------------------------------------------------------------------------

TCaSummaryPlainView::TCaSummaryPlainView() : FRootItem(std::make_unique<TCaSummaryPlainViewItem>()) {}

TCaSummaryPlainView::~TCaSummaryPlainView()
{
    Clear();
    ClearRows();
}

bool TCaSummaryPlainView::IsStoredRow(const TObject* AItem) const
{
    if (FRowCount == 0)
        return false;
    // Every row's TObject lies at the same offset within its row.
    const TObject* first = &FRowStore[0];
    const TObject* last = &FRowStore[FRowCount - 1];
    return !std::less<const TObject*>()(AItem, first) && !std::less<const TObject*>()(last, AItem);
}

size_t TCaSummaryPlainView::StoreIndex(const TObject* ARow) const
{
    return size_t(static_cast<const TCaSummaryPlainViewItem*>(ARow) - &FRowStore[0]);
}

inline size_t TCaSummaryPlainView::StoredRowAt(const TObject* AItem) const
{
    if (FRowCount == 0)
        return 0;
    // Every row's TObject lies at the same offset within its row; the addresses are compared
    // as numbers, as the item may lie anywhere.
    const auto first = reinterpret_cast<quintptr>(static_cast<const TObject*>(&FRowStore[0]));
    const quintptr offset = reinterpret_cast<quintptr>(AItem) - first;
    constexpr quintptr RowSize = sizeof(TCaSummaryPlainViewItem);
    if (offset >= FRowCount * RowSize || offset % RowSize != 0)
        return FRowCount;
    return size_t(offset / RowSize);
}

void TCaSummaryPlainView::ForgetRows()
{
    const auto forgetStored = [this](std::vector<TObject*>& AItems) {
        AItems.erase(std::remove_if(AItems.begin(), AItems.end(), [this](TObject* AItem) { return IsStoredRow(AItem); }),
                     AItems.end());
    };
    forgetStored(FRootItem->FItems);
    // What is left of the root are its groups, which it owns.
    for (TObject* group : FRootItem->FItems)
        forgetStored(static_cast<TCaSummaryPlainViewItem*>(group)->FItems);
    FRootItem->Clear();
}

void TCaSummaryPlainView::ClearRows()
{
    ForgetRows();
    // The groups are gone: what a row holds must not look for its root through them.
    for (size_t i = 0, made = std::max(FRowCount, FRowsInUse); i < made; ++i) {
        FRowStore[i].FOwner = nullptr;
        std::destroy_at(&FRowStore[i]);
    }
    FRowStore.reset();
    FRowCapacity = 0;
    FRowCount = 0;
    FRowsInUse = 0;
    FRowNamed.clear();
    FLastPlaced.clear();
    FLastPlacedRows = 0;
    FRowParentAt.clear();
    FPlacedAsLastTime = false;
    FListingKept = false;
    FLastListed.clear();
    FLastGroupAt.clear();
    FLastRowNamed.clear();
    FLastSno.clear();
}

TCaSummaryPlainViewItem& TCaSummaryPlainView::TakeRow()
{
    const size_t at = FRowCount++;
    TCaSummaryPlainViewItem* row = &FRowStore[at];
    constexpr size_t RowsAhead = 4;
    if (at + RowsAhead < FRowCapacity) {
        // Every line of a row is written, a new one's first.
        const char* ahead = reinterpret_cast<const char*>(&FRowStore[at + RowsAhead]);
        for (size_t line = 0; line < sizeof(TCaSummaryPlainViewItem); line += 64)
            __builtin_prefetch(ahead + line, 1);
    }
    // A row of an earlier build starts afresh, as a new one would, but for its texts. Every
    // field has its initial value in the classes themselves: zeroing a new row first, as a
    // value-initialised one would be, gives nothing more.
    if (FRowCount <= FRowsInUse)
        row->ResetForReuse();
    else
        ::new (static_cast<void*>(row)) TCaSummaryPlainViewItem;
    return *row;
}

int TCaSummaryPlainView::SetDataObject(TObject* ADataObject)
{
    const int result = TBaseDataView::SetDataObject(ADataObject);
    if (auto* list = dynamic_cast<TCaCompSummaryList*>(ADataObject)) {
        auto* prj = Supports<ICaProject>(list->GetRoot());
        FIsBudget = prj && prj->PrjIsBudget();
    }
    return result;
}

int TCaSummaryPlainView::DataViewBind()
{
    if (!FDataObject)
        return -1;
    Clear();
    try {
        BuildRows();
    } catch (const std::exception&) {
        FConds.clear();
        ClearRows();
    }
    if (FPlacedAsLastTime && ListAsLastTime())
        return -1;
    FObjectViewList.reserve(qsizetype(FRowCount) + FRootItem->Count());
    FRowNumbers.assign(FRowCount, TRowNumber());
    // What the next bind needs to list as this one did is noted while listing.
    FListingKept = false;
    FListedNested = false;
    FLastGroupAt.clear();
    for (size_t i = 0; i < FRootItem->FItems.size(); ++i) {
        auto* child = static_cast<TCaSummaryPlainViewItem*>(FRootItem->FItems[i]);
        FObjectViewList.emplaceBack(child);
        if (const size_t at = StoredRowAt(child); at < FRowCount) {
            FRowNumbers[at] = {nullptr, int(i + 1)};
            continue;
        }
        FLastGroupAt.push_back(FObjectViewList.size() - 1);
        child->SetSno(IntToStr(int(i + 1)));
        ListItem(child);
    }
    // The rows are numbered in the order they lie in the store rather than in the listed
    // order, which would visit them all over the store.
    FLastSno.resize(FRowCount);
    for (size_t i = 0; i < FRowCount; ++i) {
        QString& sno = FRowStore[i].FSno;
        if (const TRowNumber& number = FRowNumbers[i]; number.Number > 0)
            sno = RowNumberText(number.Parent, number.Number, sno);
        else
            ClearText(sno);
        FLastSno[i] = {sno.data_ptr().data(), sno.size()};
    }
    FRowNumbers.clear();
    // The groups' places in the kept list are filled with the groups of the bind that takes
    // it; the freed ones it holds until then are never read.
    FLastListed = FObjectViewList;
    FLastRowNamed = FRowNamed;
    FListingKept = !FListedNested;
    return -1;
}

bool TCaSummaryPlainView::ListAsLastTime()
{
    if (!FListingKept || FRowNamed != FLastRowNamed || FLastSno.size() != FRowCount)
        return false;
    for (size_t i = 0; i < FRowCount; ++i) {
        const QString& sno = FRowStore[i].FSno;
        if (sno.data_ptr().data() != FLastSno[i].Data || sno.size() != FLastSno[i].Size)
            return false;
    }
    // The groups are the root's children besides its rows, in the order of their kinds: as
    // many as then, and in the same places of the list.
    std::vector<TCaSummaryPlainViewItem*> groups;
    for (TObject* item : FRootItem->FItems)
        if (!IsStoredRow(item))
            groups.push_back(static_cast<TCaSummaryPlainViewItem*>(item));
    if (groups.size() != FLastGroupAt.size())
        return false;
    FObjectViewList = FLastListed;
    for (size_t k = 0; k < groups.size(); ++k)
        FObjectViewList[FLastGroupAt[k]] = groups[k];
    for (size_t i = 0; i < FRootItem->FItems.size(); ++i)
        if (!IsStoredRow(FRootItem->FItems[i]))
            static_cast<TCaSummaryPlainViewItem*>(FRootItem->FItems[i])->SetSno(IntToStr(int(i + 1)));
    return true;
}

void TCaSummaryPlainView::BuildRows()
{
    ForgetRows();
    FPlacedAsLastTime = false;
    auto* list = dynamic_cast<IList*>(FDataObject);
    if (!list) {
        ClearRows();
        return;
    }
    std::vector<TCaCompSummary*> summaries;
    summaries.reserve(size_t(list->Count()));
    // Summaries lie apart in memory: their first line is asked for a few places ahead.
    constexpr int HeaderAhead = 32;
    for (int i = 0; i < list->Count(); ++i) {
        if (i + HeaderAhead < list->Count())
            __builtin_prefetch(list->GetItem(i + HeaderAhead));
        TObject* item = list->GetItem(i);
        bool accept = item != nullptr;
        if (OnBeforeDataItemBind)
            OnBeforeDataItemBind(item, accept);
        if (!accept)
            continue;
        if (auto* summary = Supports<TCaCompSummary>(item))
            summaries.push_back(summary);
    }
    FConds.clear();
    std::vector<size_t> firstConds;
    firstConds.reserve(summaries.size());
    // Each step reads what the step before asked for: the summary, its list, the list's items.
    const auto conditionsOf = [&summaries](size_t AAt) {
        return AAt < summaries.size() ? summaries[AAt]->GetCompSumCondList() : nullptr;
    };
    for (size_t s = 0; s < summaries.size(); ++s) {
        if (s + 48 < summaries.size())
            summaries[s + 48]->PrefetchReportReading();
        if (TCaCompSumCondList* ahead = conditionsOf(s + 32))
            ahead->PrefetchBounds();
        if (TCaCompSumCondList* ahead = conditionsOf(s + 16))
            ahead->PrefetchItems();
        firstConds.push_back(FConds.size());
        summaries[s]->GetCompSumCondList()->AppendConds(FConds);
    }
    const size_t conditions = FConds.size();
    // Rebinding reuses the store of the last build when it is large enough: a new one would
    // free and allocate every row again.
    if (conditions > FRowCapacity) {
        ClearRows();
        FRowStore = decltype(FRowStore)(std::allocator<TCaSummaryPlainViewItem>().allocate(conditions),
                                        TRowStoreFree{conditions});
        FRowCapacity = conditions;
        FRowParentAt.assign(conditions, -1);
    }
    FRowCount = 0;
    FRowNamed.assign(FRowCapacity, false);
    FRowParents.clear();
    FLastSpaceType.reset();
    FSameArrival = FRowsInUse > 0;
    firstConds.push_back(FConds.size());
    constexpr size_t SummaryAhead = 4;
    constexpr size_t TextsAhead = 2;
    for (size_t s = 0; s < summaries.size(); ++s) {
        if (s + SummaryAhead < summaries.size())
            summaries[s + SummaryAhead]->PrefetchReportReading();
        if (s + TextsAhead < summaries.size())
            summaries[s + TextsAhead]->PrefetchReportTexts();
        AddSummaryRows(summaries[s], firstConds[s], firstConds[s + 1]);
    }
    FConds.clear();
    // Rows of the last build beyond this one's go: the store makes them again when taken.
    for (size_t i = FRowCount; i < FRowsInUse; ++i) {
        FRowStore[i].FOwner = nullptr;
        std::destroy_at(&FRowStore[i]);
    }
    FRowsInUse = FRowCount;
    // Rows that arrived as in the last build, each in the same place by the same name (kept,
    // so the same text) under a parent of the same name, are placed as they were then.
    const auto parentName = [this](const TCaSummaryPlainViewItem* AParent) {
        return AParent == FRootItem.get() ? QString() : AParent->GetName();
    };
    FPlacedAsLastTime = false;
    bool asLastTime = FSameArrival && FRowCount == FLastPlacedRows && size_t(FRowParents.size()) == FLastPlaced.size();
    for (qsizetype k = 0; asLastTime && k < FRowParents.size(); ++k) {
        const QString name = parentName(FRowParents[k]);
        asLastTime = name.isNull() == FLastPlaced[size_t(k)].Name.isNull() && name == FLastPlaced[size_t(k)].Name;
    }
    if (FSameArrival && !asLastTime)
        ListArrivedRows(FRowCount);
    bool sorted = true;
    for (qsizetype k = 0; k < FRowParents.size(); ++k) {
        if (asLastTime)
            FRowParents[k]->FItems = FLastPlaced[size_t(k)].Rows;
        else
            sorted = FRowParents[k]->PlaceArrivedRows() && sorted;
    }
    FPlacedAsLastTime = asLastTime;
    // Placed as then, the rows of each parent are what was kept.
    if (!asLastTime) {
        FLastPlaced.clear();
        FLastPlacedRows = 0;
        if (sorted) {
            for (TCaSummaryPlainViewItem* parent : FRowParents)
                FLastPlaced.push_back({parentName(parent), parent->FItems});
            FLastPlacedRows = FRowCount;
        }
    }
    FRowParents.clear();
    FLastSpaceType.reset();
}

void TCaSummaryPlainView::PrefetchConditions(size_t AAt)
{
    // Conditions lie apart in memory: what is read of them is asked for a few places ahead.
    constexpr size_t ReadAhead = 8;
    constexpr size_t TextsAhead = 2;
    const size_t count = FConds.size();
    if (AAt + ReadAhead < count)
        FConds[AAt + ReadAhead]->PrefetchReportReading();
    // A new row copies the texts, which changes their reference counts in their headers.
    if (FRowCount >= FRowsInUse && AAt + TextsAhead < count)
        if (const TCaCompSumCond* ahead = FConds[AAt + TextsAhead]) {
            PrefetchTextCount(ahead->NameText());
            PrefetchTextCount(ahead->UnitsText());
            if (const QString* result = ahead->KeptCalResult())
                PrefetchTextCount(*result);
            if (const QString* expr = ahead->KeptQtyExpr())
                PrefetchTextCount(*expr);
        }
}

void TCaSummaryPlainView::AddSummaryRows(TCaCompSummary* ASummary, size_t AFirstCond, size_t AEndCond)
{
    const QString& displayName = ASummary->DisplayNameText();
    // The group is looked up with the summary's first row, so that a summary without rows
    // makes none.
    TCaSummaryPlainViewItem* parent = nullptr;
    int parentAt = -1;
    for (size_t at = AFirstCond; at < AEndCond && FRowCount < FRowCapacity; ++at) {
        PrefetchConditions(at);
        TCaCompSumCond* cond = FConds[at];
        if (!cond)
            continue;
        // The texts are taken where the condition keeps them, without copies.
        QString computedResult;
        const QString* result = cond->KeptCalResult();
        bool zero = false;
        if (result) {
            zero = cond->KeptCalResultIsZero();
        } else {
            computedResult = cond->GetCalResult();
            result = &computedResult;
            zero = result->size() == 1 && result->at(0) == u'0';
        }
        if (result->isEmpty() || zero)
            continue;
        const bool first = !parent;
        if (first) {
            parent = FIsBudget ? SpaceTypeParent(ASummary->GetSpaceType()) : FRootItem.get();
            // A space type that makes no group: the summary's rows are not shown.
            if (!parent)
                return;
            parentAt = int(FRowParents.indexOf(parent));
            if (parentAt < 0) {
                parentAt = int(FRowParents.size());
                FRowParents.append(parent);
                // Room for the rows still to come, so that listing them does not grow the
                // list over and over; the placing leaves a list of the rows' size.
                if (!FSameArrival && parent->FItems.empty())
                    parent->FItems.reserve(FRowCapacity - FRowCount);
            }
        }
        TCaSummaryPlainViewItem& row = TakeRow();
        const bool sameSoFar = FSameArrival;
        if (!SetText(row.FDisplayName, displayName) || FRowCount > FRowsInUse)
            FSameArrival = false;
        if (int& lastParentAt = FRowParentAt[FRowCount - 1]; lastParentAt != parentAt) {
            FSameArrival = false;
            lastParentAt = parentAt;
        }
        if (sameSoFar && !FSameArrival)
            ListArrivedRows(FRowCount - 1);
        QString computedExpr;
        const QString* expr = cond->KeptQtyExpr();
        if (!expr) {
            computedExpr = cond->GetQtyExpr();
            expr = &computedExpr;
        }
        SetText(row.FCalcExpr, *expr);
        // The text itself is put together only when a report asks for it.
        SetText(row.FCondName, cond->NameText());
        SetText(row.FResult, *result);
        SetText(row.FUnits, cond->UnitsText());
        if (first) {
            SetText(row.FName, displayName);
            FRowNamed[FRowCount - 1] = true;
        } else {
            ClearText(row.FName);
        }
        parent->AppendStored(&row, !FSameArrival);
    }
}

void TCaSummaryPlainView::ListArrivedRows(size_t AEnd)
{
    for (size_t i = 0; i < AEnd; ++i)
        FRowParents[FRowParentAt[i]]->FItems.push_back(&FRowStore[i]);
}

TCaSummaryPlainViewItem* TCaSummaryPlainView::SpaceTypeParent(const QString& ASpaceType)
{
    // Neighbouring summaries mostly share their space type; groups are only ever added during
    // a build, so the group found for the same text stays the answer.
    if (FLastSpaceType && ((FLastSpaceType->constData() == ASpaceType.constData() &&
                            FLastSpaceType->size() == ASpaceType.size()) ||
                           *FLastSpaceType == ASpaceType))
        return FLastSpaceParent;
    FLastSpaceParent = FRootItem->GenSpaceTypeItem(ASpaceType);
    FLastSpaceType = ASpaceType;
    return FLastSpaceParent;
}

void TCaSummaryPlainView::ListItem(TCaSummaryPlainViewItem* AItem)
{
    int named = 0;
    // Every child of the built tree is a row or a group of this view.
    for (TObject* item : AItem->FItems) {
        auto* child = static_cast<TCaSummaryPlainViewItem*>(item);
        FObjectViewList.emplaceBack(child);
        // A stored row of this build has no children, and it has a name when it is its
        // summary's first row.
        if (const size_t at = StoredRowAt(child); at < FRowCount) {
            if (FRowNamed[at])
                FRowNumbers[at] = {&AItem->FSno, ++named};
            continue;
        }
        // Only groups of the root are looked for in their places by the next bind.
        FListedNested = true;
        if (!child->GetName().isEmpty())
            child->SetSno(AItem->GetSno() % u'.' % IntToStr(++named));
        ListItem(child);
    }
}
