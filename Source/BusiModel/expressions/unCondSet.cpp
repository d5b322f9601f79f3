/*
 * Keeps two families of owned lists: options, which map codes to names, and sets of named
 * conditions with default values. A TOptionList stays sorted so that a name is found by binary
 * search, while TOption and TCondSet keep their given order and search from the front. A condition
 * finds its pick list through the shared SysOptionList, by its own name. The lists own their items
 * through unique_ptr, so pointers handed out by the getters are valid only until the item is
 * deleted or the list is cleared.
 */
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <algorithm>

// May be null before start-up has filled it or after shut-down, so TCond checks it before use.
std::unique_ptr<TOptionList> SysOptionList;

// --- TOptionItem -------------------------------------------------------------------

TOptionItem::TOptionItem(const QString& code, const QString& name)
{
    if (code.isEmpty())
        throw EAssertionFailed(QStringLiteral("选项子项的编码不能为空"));
    FCode = code;
    FName = name;
}

void TOptionItem::SetCode(const QString& Value)
{
    if (Value.isEmpty())
        throw EAssertionFailed(QStringLiteral("选项子项的编码不能为空"));
    FCode = Value;
}

// --- TOption -----------------------------------------------------------------------

TOption::TOption(const QString& name)
{
    if (name.isEmpty())
        throw EAssertionFailed(QStringLiteral("选项名称不能为空"));
    FName = name;
}

TOption::~TOption() = default;

std::unique_ptr<TOptionItem> TOption::CreateOptItem(const QString& code, const QString& name)
{
    return std::make_unique<TOptionItem>(code, name);
}

int TOption::AddItem(const QString& code, const QString& name)
{
    if (code.isEmpty())
        return -2;
    if (IndexOf(code) >= 0)
        return -1;
    // Items are made through the virtual CreateOptItem, so a derived option can store its own item
    // type.
    FItems.push_back(CreateOptItem(code, name));
    return int(FItems.size()) - 1;
}

int TOption::IndexOf(const QString& code) const
{
    if (code.isEmpty())
        return -1;
    // Both sides go through FormatCode, so a derived class that folds case there changes lookup
    // and the duplicate check in AddItem together.
    const QString key = FormatCode(code);
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FormatCode(FItems[i]->GetCode()) == key)
            return int(i);
    return -1;
}

TOptionItem* TOption::GetOptItem(int index) const
{
    if (index < 0 || index >= int(FItems.size()))
        RaiseListIndexError(index);
    return FItems[size_t(index)].get();
}

void TOption::DelItem(const QString& code)
{
    const int i = IndexOf(code);
    if (i >= 0)
        FItems.erase(FItems.begin() + i);
}

QString TOption::Code2Name(const QString& code) const
{
    // An unknown code gives an empty string, the same answer as for an item whose name is empty.
    // Use IndexOf where the difference matters.
    const int i = IndexOf(code);
    return i < 0 ? QString() : FItems[size_t(i)]->GetName();
}

QString TOption::Name2Code(const QString& name) const
{
    // Names need not be unique, unlike codes: the first item with the name wins. An empty result
    // means no match, since an item's code cannot be empty.
    const QString key = FormatName(name);
    for (const auto& item : FItems)
        if (FormatName(item->GetName()) == key)
            return item->GetCode();
    return QString();
}

int TOption::GetCodeList(QStringList& list) const
{
    for (const auto& item : FItems)
        list.append(item->GetCode());
    return int(list.size());
}

int TOption::GetNameList(QStringList& list) const
{
    for (const auto& item : FItems)
        list.append(item->GetName());
    return int(list.size());
}

// --- TOptionList -------------------------------------------------------------------

TOptionList::~TOptionList() = default;

// This form decides both equality and sort order. An override must give the same result for a name
// as long as its option is in the list, or the binary search will miss entries.
QString TOptionList::FormatName(const QString& text) const { return UpperCaseAscii(text); }

std::unique_ptr<TOption> TOptionList::CreateOption(const QString& name) { return std::make_unique<TOption>(name); }

bool TOptionList::Search(const QString& key, int& index) const
{
    int low = 0;
    int high = int(FItems.size()) - 1;
    while (high >= low) {
        const int mid = (low + high) / 2;
        const int c = CompareStr(key, FormatName(FItems[size_t(mid)]->GetName()));
        if (c == 0) {
            index = mid;
            return true;
        }
        if (c < 0)
            high = mid - 1;
        else
            low = mid + 1;
    }
    // After a miss, high is the index of the last smaller key, or -1 when there is none. With keys
    // A, C, E and a search for D: mid 1 (C) is smaller, mid 2 (E) is larger, and high ends at 1.
    index = high;
    return false;
}

int TOptionList::InsertSorted(TOption* option)
{
    if (!option)
        return -1;
    int pos = 0;
    if (!FItems.empty()) {
        const QString key = FormatName(option->GetName());
        int high = 0;
        // The list is untouched up to here, so on a duplicate the caller still owns the option.
        if (Search(key, high))
            return -1;
        if (high < 0)
            pos = 0;
        else
            pos = CompareStr(key, FormatName(FItems[size_t(high)]->GetName())) >= 0 ? high + 1 : high;
    }
    FItems.insert(FItems.begin() + pos, std::unique_ptr<TOption>(option));
    return pos;
}

TOption* TOptionList::GetItem(int index) const
{
    // Answers null instead of raising, unlike TOption::GetOptItem. GetItemByName relies on this by
    // passing on the -1 of a failed IndexOf.
    if (index < 0 || index >= int(FItems.size()))
        return nullptr;
    return FItems[size_t(index)].get();
}

TOption* TOptionList::AddItem(const QString& name)
{
    if (name.isEmpty() || IndexOf(name) >= 0)
        return nullptr;
    std::unique_ptr<TOption> option = CreateOption(name);
    // The pointer is read before the move, which leaves option empty.
    TOption* result = option.get();
    return InsertSorted(std::move(option)) < 0 ? nullptr : result;
}

int TOptionList::InsertSorted(std::unique_ptr<TOption> option)
{
    const int index = InsertSorted(option.get());
    // On success the list already owns the object, so this pointer must let go of it or it would
    // be freed twice. On failure it keeps the object and frees it on return.
    if (index >= 0)
        (void)option.release();
    return index;
}

void TOptionList::DelItem(const QString& name)
{
    const int i = IndexOf(name);
    if (i >= 0)
        FItems.erase(FItems.begin() + i);
}

void TOptionList::Delete(int index)
{
    if (index >= 0 && index < int(FItems.size()))
        FItems.erase(FItems.begin() + index);
}

int TOptionList::IndexOf(const QString& name) const
{
    if (FItems.empty())
        return -1;
    int index = -1;
    return Search(FormatName(name), index) ? index : -1;
}

TOption* TOptionList::GetItemByName(const QString& name) const { return GetItem(IndexOf(name)); }

// --- TCond -------------------------------------------------------------------------

void TCond::Assign(const TObject* Source)
{
    // A null source or one of another type is ignored and the condition keeps its values. The
    // fields are copied directly, so an overridden SetValue does not run.
    if (auto* src = dynamic_cast<const TCond*>(Source)) {
        FName = src->FName;
        FValue = src->FValue;
        FDefValue = src->FDefValue;
    }
}

int TCond::GetOptionNameList(QStringList& list) const
{
    // Zero means there is no option list or no option of this name, even if the caller's list
    // already holds entries. Otherwise the result is the size of the whole list: 2 entries before
    // and 3 names appended give 5.
    if (!SysOptionList)
        return 0;
    TOption* option = SysOptionList->GetItemByName(FName);
    return option ? option->GetNameList(list) : 0;
}

TFieldInfo TCond::GetPropInfo(const QString& propname) const
{
    TFieldInfo info;
    // An empty PropName in the result is the sign that the property is unknown.
    if (!GetPropInfoByName(this, propname, info))
        info.PropName.clear();
    return info;
}

bool TCond::HasProperty(const QString& name) const { return HasPropByName(this, name); }
int TCond::EnumProperties(TEPropertyList* proplst) const { return GetPublishedPropsText(this, proplst); }
int TCond::GetProp(const QString& PropName, QVariant& value) const { return GetPropValue(this, PropName, value); }
// Goes through the virtual GetProp, so a derived class that overrides GetProp changes the edit
// value as well.
int TCond::GetEditProp(const QString& PropName, QVariant& value) const { return GetProp(PropName, value); }
int TCond::SetProp(const QString& PropName, const QVariant& value) { return SetPropValue(this, PropName, value); }

// --- TCondSet ----------------------------------------------------------------------

TCondSet::TCondSet(const QString& code, const QString& name) : FCode(code), FName(name) { }

TCondSet::~TCondSet() = default;

std::unique_ptr<TCond> TCondSet::CreateCond() { return std::make_unique<TCond>(); }

int TCondSet::AddCond(const QString& name, const QString& value, const QString& defValue)
{
    return InsertCond(-1, name, value, defValue);
}

int TCondSet::InsertCond(int index, const QString& name, const QString& value, const QString& defValue)
{
    // Names are kept unique on this path, but Add and Insert take ready-made conditions without
    // comparing names.
    if (IndexOfName(name) >= 0)
        return -1;
    std::unique_ptr<TCond> cond = CreateCond();
    cond->SetName(name);
    cond->SetValue(value);
    cond->SetDefValue(defValue);
    const int count = int(FItems.size());
    // An index outside the set means the end rather than an error: with 3 conditions, -1, 3 and 7
    // all give position 3. AddCond uses -1 for this.
    const int pos = (index < 0 || index >= count) ? count : index;
    FItems.insert(FItems.begin() + pos, std::move(cond));
    return pos;
}

void TCondSet::DelCond(const QString& name)
{
    const int i = IndexOfName(name);
    if (i >= 0)
        FItems.erase(FItems.begin() + i);
}

int TCondSet::IndexOfName(const QString& name) const
{
    // The first match wins, so if two conditions share a name, the get, set and delete calls that
    // go by name reach only the earlier one.
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->GetName() == name)
            return int(i);
    return -1;
}

QString TCondSet::GetCondValue(const QString& name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? QString() : FItems[size_t(i)]->GetValue();
}

bool TCondSet::SetCondValue(const QString& name, const QString& value)
{
    // An unknown name is reported, not added; AddCond is the call that creates a condition.
    const int i = IndexOfName(name);
    if (i < 0)
        return false;
    FItems[size_t(i)]->SetValue(value);
    return true;
}

QString TCondSet::GetCondDefValue(const QString& name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? QString() : FItems[size_t(i)]->GetDefValue();
}

TCond* TCondSet::Cond(int index) const
{
    if (index < 0 || index >= int(FItems.size()))
        return nullptr;
    return FItems[size_t(index)].get();
}

QString TCondSet::GetCondNameByIndex(int index) const
{
    const TCond* c = Cond(index);
    return c ? c->GetName() : QString();
}

QString TCondSet::GetCondValByIndex(int index) const
{
    const TCond* c = Cond(index);
    return c ? c->GetValue() : QString();
}

QString TCondSet::GetCondText(int index) const
{
    const TCond* c = Cond(index);
    return c ? c->CondText() : QString();
}

void TCondSet::Assign(const TObject* Source)
{
    auto* src = dynamic_cast<const TCondSet*>(Source);
    // Assigning a set to itself returns early, as does a null source or one that is not a
    // condition set.
    if (!src || src == this)
        return;
    // Copies are made first, so that a failure leaves this set as it was.
    std::vector<std::unique_ptr<TCond>> copies;
    copies.reserve(src->FItems.size());
    for (const auto& c : src->FItems) {
        // The copies are of the type this set creates, not the type of the source's conditions.
        // What is carried over depends on that type's Assign.
        std::unique_ptr<TCond> cond = CreateCond();
        cond->Assign(c.get());
        copies.push_back(std::move(cond));
    }
    FCode = src->FCode;
    FName = src->FName;
    // The old conditions are freed here, so pointers to them taken earlier become invalid.
    FItems = std::move(copies);
}

void TCondSet::ReSetToDefVal()
{
    // Goes through the virtual SetValue, so whatever a derived condition does on a change also
    // happens on a reset.
    for (auto& c : FItems)
        c->SetValue(c->GetDefValue());
}

TCond* TCondSet::CondOf(TObject* AObj) const
{
    auto* cond = dynamic_cast<TCond*>(AObj);
    // A null pointer would also raise here, which is why Add and Insert deal with null first. The
    // check runs before ownership is taken, so a refused object stays with the caller.
    if (!cond)
        throw EAssertionFailed(QStringLiteral("子项必须是TCond或它的派生类！"));
    return cond;
}

int TCondSet::Add(TObject* AObj)
{
    if (!AObj)
        return -1;
    TCond* cond = CondOf(AObj);
    // A condition the set already holds is not taken a second time.
    if (const int held = IndexOf(cond); held >= 0)
        return held;
    FItems.emplace_back(cond);
    return int(FItems.size()) - 1;
}

void TCondSet::Insert(int index, TObject* AObj)
{
    if (!AObj)
        return;
    TCond* cond = CondOf(AObj);
    // A condition already held stays where it is; use Move to change its position.
    if (IndexOf(cond) >= 0)
        return;
    const int count = int(FItems.size());
    const int pos = (index < 0 || index >= count) ? count : index;
    FItems.emplace(FItems.begin() + pos, cond);
}

void TCondSet::Delete(int index)
{
    if (index < 0 || index >= int(FItems.size()))
        RaiseListIndexError(index);
    FItems.erase(FItems.begin() + index);
}

int TCondSet::Remove(TObject* AObj)
{
    // The object is freed when found, so the caller must not use AObj after a result of 0 or more.
    // Extract is the way to take a condition out and keep it.
    const int i = IndexOf(AObj);
    if (i >= 0)
        FItems.erase(FItems.begin() + i);
    return i;
}

TObject* TCondSet::Extract(TObject* AObj)
{
    const int i = IndexOf(AObj);
    if (i < 0)
        return nullptr;
    // Released before the erase, which would otherwise destroy the condition. The caller now owns
    // it.
    TCond* cond = FItems[size_t(i)].release();
    FItems.erase(FItems.begin() + i);
    return cond;
}

void TCondSet::Move(int CurIndex, int NewIndex)
{
    const int count = int(FItems.size());
    if (CurIndex < 0 || CurIndex >= count)
        RaiseListIndexError(CurIndex);
    if (NewIndex < 0 || NewIndex >= count)
        RaiseListIndexError(NewIndex);
    if (CurIndex == NewIndex)
        return;
    std::unique_ptr<TCond> cond = std::move(FItems[size_t(CurIndex)]);
    FItems.erase(FItems.begin() + CurIndex);
    // NewIndex is the position in the finished list, counted after the removal. For A, B, C, D,
    // Move(0, 2) first leaves B, C, D and then gives B, C, A, D. The last index is valid too: it
    // equals the shortened size and so inserts at the end.
    FItems.insert(FItems.begin() + NewIndex, std::move(cond));
}

int TCondSet::IndexOf(const TObject* AObj) const
{
    if (!AObj)
        return -1;
    // Compares addresses, not names or values; an equal copy of a held condition is not found.
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == AObj)
            return int(i);
    return -1;
}

TObject* TCondSet::GetItem(int index) const { return Cond(index); }

void TCondSet::Sort(const QStringList& lstPropName, const QList<quint32>& lstOptions)
{
    // A stable merge sort: conditions whose keys compare equal keep their order.
    std::stable_sort(FItems.begin(), FItems.end(), [&](const auto& a, const auto& b) {
        // A negative result puts the first condition ahead. The comparison has to be consistent
        // for all pairs, as std::stable_sort requires.
        return ComparePropKeys(a.get(), b.get(), lstPropName, lstOptions) < 0;
    });
}
