#include "TestProject.h"
#include "unCaExceptions.h"
#include "unSysUtils.h"
#include <QDir>
#include <QFile>

TTestItemList::~TTestItemList() { FItems.clear(); }

int TTestItemList::Add(TObject* AObj)
{
    auto* item = dynamic_cast<TCaBaseItem*>(AObj);
    if (!item)
        return -1;
    FItems.emplace_back(item);
    MarkProjectModified();
    return int(FItems.size()) - 1;
}

void TTestItemList::Insert(int index, TObject* AObj)
{
    auto* item = dynamic_cast<TCaBaseItem*>(AObj);
    if (!item)
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    const int pos = (index < 0 || index > Count()) ? Count() : index;
    item->BeforeInsert(this, pos);
    FItems.emplace(FItems.begin() + pos, item);
    item->AfterInsert(this, pos);
    MarkProjectModified();
}

void TTestItemList::Delete(int index)
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    FItems.erase(FItems.begin() + index);
    MarkProjectModified();
}

int TTestItemList::Remove(TObject* AObj)
{
    const int i = IndexOf(AObj);
    if (i >= 0)
        FItems.erase(FItems.begin() + i);
    MarkProjectModified();
    return i;
}

TObject* TTestItemList::Extract(TObject* AObj)
{
    const int i = IndexOf(AObj);
    if (i < 0)
        return nullptr;
    TCaBaseItem* item = FItems[size_t(i)].release();
    FItems.erase(FItems.begin() + i);
    MarkProjectModified();
    return item;
}

void TTestItemList::Move(int CurIndex, int NewIndex)
{
    auto item = std::move(FItems.at(size_t(CurIndex)));
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, std::move(item));
}

void TTestItemList::Clear()
{
    FItems.clear();
    MarkProjectModified();
}

int TTestItemList::IndexOf(const TObject* AObj) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == AObj)
            return int(i);
    return -1;
}

TObject* TTestItemList::GetItem(int index) const
{
    return (index < 0 || index >= Count()) ? nullptr : FItems[size_t(index)].get();
}

TTestProject::TTestProject(QString savePath) : FSavePath(std::move(savePath)) { TTestProject::InitID(); }

TTestProject::~TTestProject()
{
    // The items leave the index while it still exists.
    Clear();
    FHash.Clear();
}

void TTestProject::InitID() { FID = quint32(GenUniqueID()); }

void TTestProject::SetDirty(bool Value)
{
    if (Value == FDirty)
        return;
    FDirty = Value;
    if (OnCheckDirty)
        OnCheckDirty(Value);
}

void TTestProject::SetPrjStatus(TPrjStatus Value)
{
    FStatus = Value;
    if (FSavePath.isEmpty())
        return;
    const QString dir = IncludeTrailingPathDelimiter(FSavePath) + QStringLiteral("TmpData");
    QDir().mkpath(dir);
    QFile f(dir + QStringLiteral("/PrjStatus.mf"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(QByteArray::number(int(Value)) + "\r\n");
}

void TTestProject::SetIDBit(qint64 id)
{
    if (id < 0)
        return;
    if (size_t(id) >= FUsed.size())
        FUsed.resize(size_t(id) + 1, false);
    FUsed[size_t(id)] = true;
}

qint64 TTestProject::GenUniqueID()
{
    while (FNextID <= FMaxID && IDUsed(FNextID))
        ++FNextID;
    if (FNextID > FMaxID || FNextID == 0)
        return 0;
    const quint32 id = FNextID++;
    SetIDBit(id);
    return id;
}

int TTestProject::GetPrecision(TObject*, const QString& PropName) { return FPrecisions.value(PropName, -2); }
