#pragma once
// The marker file of a project folder and the small code/name lists the project dialogs fill.
// The open document keeps the marker held for as long as the project is open, so a second
// opener of the same project is refused; the marker itself is never deleted.
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unObject.h"
#include <QString>
#include <memory>
#include <vector>

class TCaProjectMarkFile : public TObject {
public:
    static TCaProjectMarkFile& GetInstance();
    // Makes sure the marker of the main file exists ("TmpData/" + its name + ".mk", empty)
    // and records its name; an existing marker is left as it is.
    void CreateMarkFile(const QString& ProjectFileName);
    // The marker created last.
    QString MarkFileName() const { return FMarkFileName; }

private:
    QString FMarkFileName;
};

enum TCaFileType : quint8 { ftFile, ftDir, ftCompressFile };

class TCaProjectFileItem : public TOptionItem {
public:
    TCaProjectFileItem(const QString& OptCode, const QString& OptName, TCaFileType AFileType);
    TCaFileType FileType() const { return FFileType; }
    void SetFileType(TCaFileType Value) { FFileType = Value; }

private:
    TCaFileType FFileType;
};

// Owned code/name items in the order they were added; codes compare ignoring the case of A to Z.
class TCaOptionItemList : public TObject {
public:
    TCaOptionItemList() = default;
    ~TCaOptionItemList() override;
    TCaOptionItemList(const TCaOptionItemList&) = delete;
    TCaOptionItemList& operator=(const TCaOptionItemList&) = delete;

    // The new index; -1 for none.
    int AddItem(std::unique_ptr<TOptionItem> AOptionItem);
    int AddItem(const QString& ACode, const QString& AName);
    TOptionItem* GetItem(int AIndex) const;
    int IndexOf(const QString& ACode) const;
    TOptionItem* GetItemByCode(const QString& ACode) const;
    QString GetNameByCode(const QString& ACode) const;
    QString GetNameByIndex(int AIndex) const;
    QString GetCodeByIndex(int AIndex) const;
    void DelItem(const QString& ACode);
    void Delete(int AIndex);
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }

private:
    std::vector<std::unique_ptr<TOptionItem>> FItems;
};

class TCaProjectFileItemList : public TCaOptionItemList {
public:
    using TCaOptionItemList::AddItem;
    int AddItem(const QString& ACode, const QString& AName, TCaFileType AFileType);
    TCaProjectFileItem* GetFileItem(int AIndex) const { return dynamic_cast<TCaProjectFileItem*>(GetItem(AIndex)); }
};
