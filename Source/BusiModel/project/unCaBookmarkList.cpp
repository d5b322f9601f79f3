/*
 * Owns a project's bookmarks and reads and writes them as XML, the list in one file and each
 * bookmark in a file of its own. Writing emits the list's element with one reference per bookmark,
 * then has the bookmarks save themselves into the folder FLoadSavePath; reading turns a reference
 * back into a new bookmark and loads its file from that folder. The folder therefore has to be set
 * before either direction runs, which SaveToFilePath and LoadFromFile do first. A bookmark must
 * have the list as its owner before it is added, as NewBookmark arranges.
 */
#include "BusiModel/project/unCaBookmarkList.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QScopeGuard>
#include <QStringBuilder>

namespace {
const QString BookmarkClass = QStringLiteral("TCaBookmark");
const QString NotOwnedMessage = QStringLiteral("该参数父项不是自身,链接有问题，无法新增!");
const QString NotAnItemMessage = QStringLiteral("TCaBookmarkList的子项必须是TCaBaseItem或其派生类!");

// A GUID names a file of the list's own folder only.
bool IsPlainFileName(const QString& AName)
{
    // The colon is refused as well as the separators, so "C:x" fails just like "..\x" and "a/b",
    // while "a.b" passes.
    return !AName.isEmpty() && AName != QStringLiteral(".") && AName != QStringLiteral("..")
        && !AName.contains(QLatin1Char('/')) && !AName.contains(QLatin1Char('\\')) && !AName.contains(QLatin1Char(':'));
}
} // namespace

TCaBookmarkList::TCaBookmarkList()
    : FStorageOper(std::make_unique<TCaStorageOper>()), FStorageData(std::make_unique<TCaStorageData>())
{
    FStorageOper->SetOwenr(this);
    // A new list needs a GUID at once, because GetStorageFileName builds the file name from it; an
    // empty one would give just ".xml".
    FStorageData->SetGUID(NewGUIDString());
    FStorageData->SetIsModified(true);
}

TCaBookmarkList::~TCaBookmarkList() = default;

// --- List operations ----------------------------------------------------------------------------

TCaPersistentBaseItem* TCaBookmarkList::CheckNewBookmark(TObject* AObj) const
{
    // Two kinds of refusal: an object of another class gives null, which Add turns into -1 and
    // Insert ignores, while a bookmark owned by something else raises.
    auto* item = dynamic_cast<TCaPersistentBaseItem*>(AObj);
    if (!item || !item->InheritsFromName(BookmarkClass))
        return nullptr;
    if (item->GetOwner() != this)
        throw ECaException(NotOwnedMessage);
    return item;
}

int TCaBookmarkList::Add(TObject* AObj)
{
    TCaPersistentBaseItem* item = CheckNewBookmark(AObj);
    return item ? InsertOwned(FItems, this, Count(), item) : -1;
}

void TCaBookmarkList::Insert(int index, TObject* AObj)
{
    if (TCaPersistentBaseItem* item = CheckNewBookmark(AObj))
        (void)InsertOwned(FItems, this, index, item);
}

void TCaBookmarkList::Delete(int index)
{
    // Remove relies on this check, as it passes on the -1 of an object that is not in the list.
    if (index < 0 || index >= Count())
        return;
    (void)TakeOwned(FItems, this, index);
}

int TCaBookmarkList::Remove(TObject* AObj)
{
    if (!AObj)
        return -1;
    if (!dynamic_cast<TCaBaseItem*>(AObj))
        throw ECaException(NotAnItemMessage);
    // The index returned is the place the bookmark had before it went, or -1 when nothing was
    // removed.
    const int index = IndexOf(AObj);
    Delete(index);
    return index;
}

TObject* TCaBookmarkList::Extract(TObject* AObj)
{
    if (!AObj)
        return nullptr;
    if (!dynamic_cast<TCaBaseItem*>(AObj))
        throw ECaException(NotAnItemMessage);
    const int index = IndexOf(AObj);
    if (index < 0)
        return nullptr;
    // The release hands ownership to the caller, who must delete the bookmark or add it elsewhere.
    return TakeOwned(FItems, this, index).release();
}

void TCaBookmarkList::Move(int CurIndex, int NewIndex) { MoveOwned(FItems, CurIndex, NewIndex); }

void TCaBookmarkList::Clear()
{
    // Runs from the end, so that no deletion shifts the items still to be deleted.
    for (int i = Count() - 1; i >= 0; --i)
        Delete(i);
}

int TCaBookmarkList::IndexOf(const TObject* AObj) const { return IndexOfOwned(FItems, AObj); }

TCaPersistentBaseItem* TCaBookmarkList::GetBookmark(int index) const
{
    return index < 0 || index >= Count() ? nullptr : FItems[size_t(index)].get();
}

std::unique_ptr<TCaPersistentBaseItem> TCaBookmarkList::NewBookmark()
{
    std::unique_ptr<TCaBaseItem> created = BaseItemFactory().CreateCaBaseItemByName(BookmarkClass);
    auto* item = dynamic_cast<TCaPersistentBaseItem*>(created.get());
    // The check comes while the first pointer still owns the object, so a wrong class is freed
    // when this raises.
    if (!item)
        throw ECaException(QStringLiteral("书签类 TCaBookmark 未注册，无法读取书签!"));
    (void)created.release();
    // Without this owner, CheckNewBookmark would raise when the bookmark is added.
    item->SetOwner(this);
    return std::unique_ptr<TCaPersistentBaseItem>(item);
}

// --- Storage -----------------------------------------------------------------------------------

int TCaBookmarkList::SaveToFilePath(const QString& AFilePath)
{
    // Kept before the write, as WriteToStream takes from it the folder for the bookmark files.
    FLoadSavePath = AFilePath;
    (void)FStorageOper->SaveToFile(StorageFilePath(AFilePath, GetStorageFileName()));
    return 0;
}

int TCaBookmarkList::LoadFromFile(const QString& AFileName)
{
    // The folder must be known before parsing starts: a reference met without one gives a bookmark
    // with default values.
    FLoadSavePath = ExtractFilePath(NormalizePathSeparators(AFileName));
    return FStorageOper->LoadFromFile(AFileName);
}

void TCaBookmarkList::BackUpFile(const QString& AFilePath)
{
    FStorageOper->BackupFile(StorageFilePath(AFilePath, GetStorageFileName()));
    for (const auto& item : FItems)
        if (auto* storage = dynamic_cast<ICaStorage*>(item.get()))
            storage->BackUpFile(AFilePath);
}

void TCaBookmarkList::RestoreFile(const QString& AFilePath)
{
    FStorageOper->RestoreFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

int TCaBookmarkList::WriteToStream(QIODevice* Stream)
{
    const QString nodeName = ElementNameOr(GetStorageNodeName());
    WriteText(Stream, QString(QLatin1Char('<') % nodeName % XMLAttrText("ID", GetID()) % QLatin1Char('>')));
    // The guard writes the closing tag on every way out, also when a bookmark file fails and the
    // method raises. On the normal path it is written after the bookmark files are saved.
    auto endTag = qScopeGuard([&] { WriteText(Stream, QString(QStringLiteral("</") % nodeName % QLatin1Char('>'))); });
    WriteChild(Stream, FStorageData.get(), QStringLiteral("SData"));
    QString references;
    for (const auto& item : FItems) {
        const auto* storage = dynamic_cast<const ICaStorage*>(item.get());
        const QString file = storage ? storage->GetStorageFileName() : QString();
        // Cuts the four characters of ".xml", so "ab12.xml" gives "ab12". The qMin keeps the cut
        // within a shorter name; an item without storage gets an empty GUID.
        references += QStringLiteral("<Bookmark") % XMLAttrText("GUID", file.chopped(qMin<qsizetype>(4, file.size()))) % QStringLiteral("/>");
    }
    WriteText(Stream, references);
    // Without a folder (the element written alone) no bookmark file is written anywhere.
    if (!FLoadSavePath.isEmpty())
        for (const auto& item : FItems)
            if (auto* storage = dynamic_cast<ICaStorage*>(item.get()))
                if (storage->SaveToFilePath(FLoadSavePath) != 0)
                    throw EWriteError(QStringLiteral("书签文件写入失败: ") + FLoadSavePath + storage->GetStorageFileName());
    return 0;
}

void TCaBookmarkList::ReadBookmarkReference(const TCaSAXAttributes& Attrs)
{
    // A missing GUID reads as empty and still yields a bookmark, only without a file being loaded.
    const QString guid = Attrs.ValueFromNameDef("GUID", QString());
    std::unique_ptr<TCaPersistentBaseItem> created = NewBookmark();
    // The plain pointer is taken first, because the move into Add empties the owning one.
    TCaPersistentBaseItem* item = created.get();
    (void)Add(std::move(created));
    // A bookmark whose file is missing keeps its default values.
    if (!FLoadSavePath.isEmpty() && IsPlainFileName(guid))
        if (auto* storage = dynamic_cast<ICaStorage*>(item))
            (void)storage->LoadFromFile(IncludeTrailingPathDelimiter(FLoadSavePath) + guid + QStringLiteral(".xml"));
}

int TCaBookmarkList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, QStringLiteral("BookmarkList")) || Name == SelfAttrMarker) {
        ReadStoredID(Attrs);
        return 0;
    }
    if (SameText(Name, QStringLiteral("SData"))) {
        StartOwnedChild(FStorageData.get(), Attrs, Child);
        return 0;
    }
    // The reference is dealt with completely here and sets no Child, since the bookmark's content
    // comes from its own file.
    if (SameText(Name, QStringLiteral("Bookmark")))
        ReadBookmarkReference(Attrs);
    return 0;
}

int TCaBookmarkList::EndElement(const QString& Name, int& PopAction)
{
    // Only the list's own closing tag ends its turn; the end of a Bookmark reference leaves
    // PopAction as it was.
    if (SameText(Name, QStringLiteral("BookmarkList")))
        PopAction = 1;
    return 0;
}
