/*
 * Holds pipe size entries in an owning list and reads and writes them as XML in a file of the
 * list's own. The storage data supplies the GUID that names the file and the modified flag, while
 * the storage operator does the saving, loading, backup and restoring. Writing puts the storage
 * data first and then the entries in list order; reading makes an entry for each SPECITEM element
 * and appends it, so the order survives. The list doesn't sort, so whoever fills it decides the
 * order.
 */
#include "BusiModel/project/unCaPipeSizeList.h"
#include "BusiModel/foundation/unNumberRange.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDomElement>
#include <QScopeGuard>
#include <QStringBuilder>
#include <limits>

// --- TCaSpecItem -------------------------------------------------------------------------------

int TCaSpecItem::WriteToStream(QIODevice* Stream)
{
    // Two blanks between the element name and NAME, as the files have always had them.
    WriteText(Stream, QString(QStringLiteral("<SPECITEM ") % XMLAttrText("NAME", GetName())
                              % XMLAttrText("QUANTITY", IntToXMLStr(FQuantity)) % QStringLiteral("></SPECITEM>")));
    return 0;
}

void TCaSpecItem::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    SetName(Attrs.ValueFromNameDef("NAME", QString()));
    const QString quantity = Attrs.ValueFromNameDef("QUANTITY", QString());
    // A missing attribute and an empty one look the same here, and both count as 0.
    FQuantity = quantity.isEmpty() ? 0 : StrToInt(quantity);
    // Called for its check against the range from 0 to the largest qint32; the result isn't
    // needed.
    if (FQuantity < 0)
        (void)CheckedXMLNumber(FQuantity, 0, std::numeric_limits<qint32>::max(), "QUANTITY", quantity);
}

int TCaSpecItem::ReadFromXMLSysNode(const QDomElement& node)
{
    FQuantity = StrToInt(node.attribute(QStringLiteral("QUANTITY")));
    SetName(node.attribute(QStringLiteral("NAME")));
    return 0;
}

int TCaSpecItem::SaveToXMLSysNode(QDomElement node)
{
    node.setAttribute(QStringLiteral("QUANTITY"), IntToXMLStr(FQuantity));
    node.setAttribute(QStringLiteral("NAME"), GetName());
    return 0;
}

// --- TCaSpecList -------------------------------------------------------------------------------

TCaSpecList::TCaSpecList()
    : FStorageOper(std::make_unique<TCaStorageOper>()), FStorageData(std::make_unique<TCaStorageData>())
{
    FStorageOper->SetOwenr(this);
    // The fresh GUID gives the list its file name, and the modified flag marks a new list as not
    // yet saved.
    FStorageData->SetGUID(NewGUIDString());
    FStorageData->SetIsModified(true);
}

TCaSpecList::~TCaSpecList() = default;

// An accepted entry belongs to the list from here on, and its index is returned. An object of
// another type is not taken over and stays with the caller.
int TCaSpecList::Add(TObject* AObj)
{
    auto* item = dynamic_cast<TCaSpecItem*>(AObj);
    if (!item)
        return -1;
    FItems.emplace_back(item);
    return Count() - 1;
}

void TCaSpecList::Insert(int index, TObject* AObj)
{
    auto* item = dynamic_cast<TCaSpecItem*>(AObj);
    if (!item)
        return;
    // An index out of range appends instead of failing.
    if (index < 0 || index > Count())
        index = Count();
    FItems.emplace(FItems.begin() + index, item);
}

void TCaSpecList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    // The entry is moved out first, so it is destroyed only on return, when the list no longer
    // contains it.
    std::unique_ptr<TCaSpecItem> item = std::move(FItems[size_t(index)]);
    FItems.erase(FItems.begin() + index);
}

int TCaSpecList::Remove(TObject* AObj)
{
    if (!AObj)
        return -1;
    const int index = IndexOf(AObj);
    // An unknown object has index -1, which Delete ignores and which is also the answer.
    Delete(index);
    return index;
}

TObject* TCaSpecList::Extract(TObject* AObj)
{
    const int index = AObj ? IndexOf(AObj) : -1;
    if (index < 0)
        return nullptr;
    // The ownership passes to the caller, who must free the entry; erasing then drops just the
    // empty slot.
    TCaSpecItem* item = FItems[size_t(index)].release();
    FItems.erase(FItems.begin() + index);
    return item;
}

void TCaSpecList::Move(int CurIndex, int NewIndex) { MoveOwned(FItems, CurIndex, NewIndex); }

void TCaSpecList::Clear() { FItems.clear(); }

int TCaSpecList::IndexOf(const TObject* AObj) const { return IndexOfOwned(FItems, AObj); }

TCaSpecItem* TCaSpecList::GetSpecItem(int index) const
{
    return index < 0 || index >= Count() ? nullptr : FItems[size_t(index)].get();
}

int TCaSpecList::SaveToFilePath(const QString& AFilePath)
{
    // Saving receives a folder and keeps it as it is, while LoadFromFile receives a whole file
    // name and keeps its folder part.
    FLoadSavePath = AFilePath;
    (void)FStorageOper->SaveToFile(StorageFilePath(AFilePath, GetStorageFileName()));
    return 0;
}

int TCaSpecList::LoadFromFile(const QString& AFileName)
{
    FLoadSavePath = ExtractFilePath(NormalizePathSeparators(AFileName));
    return FStorageOper->LoadFromFile(AFileName);
}

void TCaSpecList::BackUpFile(const QString& AFilePath)
{
    FStorageOper->BackupFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

void TCaSpecList::RestoreFile(const QString& AFilePath)
{
    FStorageOper->RestoreFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

int TCaSpecList::WriteToStream(QIODevice* Stream)
{
    const QString nodeName = ElementNameOr(GetStorageNodeName());
    WriteText(Stream, QString(QLatin1Char('<') % nodeName % QLatin1Char('>')));
    // The guard writes the end tag when the method is left, also when writing a child throws.
    auto endTag = qScopeGuard([&] { WriteText(Stream, QString(QStringLiteral("</") % nodeName % QLatin1Char('>'))); });
    WriteChild(Stream, FStorageData.get(), QStringLiteral("SData"));
    for (const auto& item : FItems)
        WriteChild(Stream, item.get(), QString());
    return 0;
}

int TCaSpecList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, QStringLiteral("SData"))) {
        StartOwnedChild(FStorageData.get(), Attrs, Child);
        return 0;
    }
    if (SameText(Name, QStringLiteral("SPECITEM"))) {
        auto created = std::make_unique<TCaSpecItem>();
        // The list takes the entry before its attributes are read, so the plain pointer was
        // fetched while the unique_ptr still held it.
        TCaSpecItem* item = created.get();
        (void)Add(std::move(created));
        StartOwnedChild(item, Attrs, Child);
    }
    return 0;
}

int TCaSpecList::EndElement(const QString& Name, int& PopAction)
{
    // Only the list's own end tag sets PopAction; the end tags of its children leave it alone.
    if (SameText(Name, QStringLiteral("SpecList")))
        PopAction = 1;
    return 0;
}
