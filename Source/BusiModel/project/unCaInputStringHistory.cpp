/*
 * Keeps typed values in three levels: the history holds items found by ID path, an item holds
 * records found by name, and a record holds an ordered list of texts. One history serves the whole
 * process and must be made with EnsureCaInputStringHistory before CaInputStringHistory answers
 * anything but null. Each level owns the one below, so freeing the history or deleting an item
 * ends the life of the pointers handed out from it.
 */
#include "BusiModel/project/unCaInputStringHistory.h"
#include "BusiModel/foundation/unObjectList.h"

namespace {
// The holder itself is returned by reference, so that the functions below can fill it, read it and
// empty it.
std::unique_ptr<TCaInputStringHistory>& GlobalHistory()
{
    static std::unique_ptr<TCaInputStringHistory> history;
    return history;
}

// Erasing destroys the object, so the caller's pointer is dead afterwards. An object that isn't in
// the list changes nothing.
template <class T> void EraseOwned(std::vector<std::unique_ptr<T>>& AList, const TObject* AObject)
{
    const int index = IndexOfOwned(AList, AObject);
    if (index >= 0)
        AList.erase(AList.begin() + index);
}

// Only the first "=" divides an entry: "a=b=c" has the name "a" and the value "b=c". Without one,
// the whole entry is the name and the value is empty.
QString NamePart(const QString& AEntry)
{
    const qsizetype pos = AEntry.indexOf(QLatin1Char('='));
    return pos < 0 ? AEntry : AEntry.left(pos);
}

QString ValuePart(const QString& AEntry)
{
    const qsizetype pos = AEntry.indexOf(QLatin1Char('='));
    return pos < 0 ? QString() : AEntry.mid(pos + 1);
}
} // namespace

TCaInputStringHistory* CaInputStringHistory() { return GlobalHistory().get(); }

TCaInputStringHistory* EnsureCaInputStringHistory()
{
    if (!GlobalHistory())
        GlobalHistory() = std::make_unique<TCaInputStringHistory>();
    return GlobalHistory().get();
}

void FreeCaInputStringHistory() { GlobalHistory().reset(); }

// --- THistoryRecord ----------------------------------------------------------------------------

int THistoryRecord::IndexOf(const QString& AValue) const
{
    // Typed values, not codes: every letter folds, as a pick list compares them.
    for (int i = 0; i < Count(); ++i)
        if (FValueList[i].compare(AValue, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void THistoryRecord::InsertValue(int AIndex, const QString& AValue)
{
    if (AIndex < 0 || AValue.isEmpty())
        return;
    const int present = IndexOf(AValue);
    // Moving the present value instead of inserting keeps the list free of duplicates. The stored
    // spelling stays, even if AValue differs in case.
    if (present >= 0) {
        Move(present, AIndex);
        return;
    }
    // An index past the end appends: 9 in a list of three becomes 3.
    FValueList.insert(qMin(AIndex, Count()), AValue);
}

void THistoryRecord::AddValue(const QString& AValue)
{
    if (!AValue.isEmpty() && IndexOf(AValue) < 0)
        FValueList.append(AValue);
}

void THistoryRecord::DeleteValue(int AIndex)
{
    if (AIndex >= 0 && AIndex < Count())
        FValueList.removeAt(AIndex);
}

void THistoryRecord::Move(int CurIndex, int NewIndex)
{
    if (CurIndex < 0 || CurIndex >= Count() || NewIndex < 0 || CurIndex == NewIndex)
        return;
    // A move doesn't lengthen the list, so the last valid target is Count() - 1: with three
    // values, 5 becomes 2.
    FValueList.move(CurIndex, qMin(NewIndex, Count() - 1));
}

void THistoryRecord::Assign(const THistoryRecord* Source)
{
    if (Source)
        FValueList = Source->FValueList;
}

QString THistoryRecord::GetStringValueByIndex(int Index) const { return ValuePart(GetValue(Index)); }

void THistoryRecord::GetValueListByCode(QStringList* AList, const QString& ASign) const
{
    if (!AList)
        return;
    AList->clear();
    if (ASign.isEmpty()) {
        *AList = FValueList;
        return;
    }
    // The value part must match in case too. From "A=1", "B=2" and "C=1", the sign "1" gives "A"
    // and "C".
    for (const QString& entry : FValueList)
        if (entry.contains(QLatin1Char('=')) && ValuePart(entry) == ASign)
            AList->append(NamePart(entry));
}

// --- TCaInputStringHistoryItem -------------------------------------------------------------------

TCaInputStringHistoryItem::~TCaInputStringHistoryItem() = default;

THistoryRecord* TCaInputStringHistoryItem::GetRecordByName(const QString& AName) const
{
    if (AName.isEmpty())
        return nullptr;
    for (const auto& record : FRecordList)
        if (record->GetName() == AName)
            return record.get();
    return nullptr;
}

THistoryRecord* TCaInputStringHistoryItem::AddRecord(const QString& AName)
{
    if (AName.isEmpty())
        return nullptr;
    if (THistoryRecord* record = GetRecordByName(AName))
        return record;
    // Records live on the heap, so pointers handed out earlier stay valid when the vector grows.
    FRecordList.push_back(std::make_unique<THistoryRecord>(AName));
    return FRecordList.back().get();
}

void TCaInputStringHistoryItem::DeleteRecord(TObject* AObject) { EraseOwned(FRecordList, AObject); }

// --- TCaInputStringHistory ---------------------------------------------------------------------

TCaInputStringHistory::~TCaInputStringHistory() = default;

TCaInputStringHistoryItem* TCaInputStringHistory::FindItemByIDPath(const QString& AIDPath) const
{
    if (AIDPath.isEmpty())
        return nullptr;
    // The first match wins, so a second item added for the same path isn't found while the first
    // exists.
    for (const auto& item : FObjectList)
        if (item->GetCompIDPath() == AIDPath)
            return item.get();
    return nullptr;
}

TCaInputStringHistoryItem* TCaInputStringHistory::AddItem(const QString& AIDPath)
{
    if (AIDPath.isEmpty())
        return nullptr;
    FObjectList.push_back(std::make_unique<TCaInputStringHistoryItem>(AIDPath));
    return FObjectList.back().get();
}

void TCaInputStringHistory::DeleteItem(TObject* AObject) { EraseOwned(FObjectList, AObject); }
