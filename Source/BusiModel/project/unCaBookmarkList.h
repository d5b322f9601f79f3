#pragma once
// The project's view bookmarks. The list's sub-file names each bookmark, whose own file lies
// beside it. Bookmarks are made by class name ("TCaBookmark"), as their class lives above the
// project.
#include "BusiModel/foundation/unCaStorage.h"
#include <memory>
#include <vector>

class TCaBookmarkList : public TCaPersistentBaseItem, public ICaStorage, public IOwningList {
    Q_GADGET
    CA_CLASS(TCaBookmarkList, TCaPersistentBaseItem)
    Q_PROPERTY(QString GUID READ GetGUID)
    Q_PROPERTY(QString ParentID READ GetParentID WRITE SetParentID)

public:
    TCaBookmarkList();
    ~TCaBookmarkList() override;

    // --- List operations -------------------------------------------------------------------
    using IOwningList::Add;
    using IOwningList::Insert;
    // -1 for anything but a bookmark; raises when the bookmark's owner is not the list.
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    // Raise for an object that is no base item.
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override { return GetBookmark(index); }
    void Sort(const QStringList&, const QList<quint32>&) override { }
    bool HasChild() const override { return Count() > 0; }
    TCaPersistentBaseItem* GetBookmark(int index) const;
    // A new bookmark owned by the list (not yet in it).
    std::unique_ptr<TCaPersistentBaseItem> NewBookmark();

    // --- Storage ---------------------------------------------------------------------------
    bool IsModified() const override { return FStorageData->GetIsModified(); }
    void SetModified(bool Value) override { FStorageData->SetIsModified(Value); }
    QString GetStorageFileName() const override { return FStorageData->GetGUID() + QStringLiteral(".xml"); }
    QString GetStorageNodeName() const override { return QStringLiteral("BookmarkList"); }
    [[nodiscard]] int SaveToFilePath(const QString& AFilePath) override;
    [[nodiscard]] int LoadFromFile(const QString& AFileName) override;
    void BackUpFile(const QString& AFilePath) override;
    void RestoreFile(const QString& AFilePath) override;
    QString GetGUID() const { return FStorageData->GetGUID(); }
    QString GetParentID() const { return FStorageData->GetParentID(); }
    void SetParentID(const QString& Value) { FStorageData->SetParentID(Value); }
    QString GetLoadSavePath() const { return FLoadSavePath; }
    void SetLoadSavePath(const QString& Value) { FLoadSavePath = Value; }

    // <BookmarkList ID=".."><SData/><Bookmark GUID=".."/>...</BookmarkList>; each bookmark
    // saves its own file beside it.
    int WriteToStream(QIODevice* Stream) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

private:
    TCaPersistentBaseItem* CheckNewBookmark(TObject* AObj) const;
    void ReadBookmarkReference(const TCaSAXAttributes& Attrs);

    std::vector<std::unique_ptr<TCaPersistentBaseItem>> FItems;
    QString FLoadSavePath;
    std::unique_ptr<TCaStorageOper> FStorageOper;
    std::unique_ptr<TCaStorageData> FStorageData;
};
