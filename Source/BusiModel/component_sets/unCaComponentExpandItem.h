#pragma once
// Open/closed states of the group rows of the summary trees, kept apart from the rows,
// which are rebuilt on every refresh. Held in memory only.
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

// The state of one grouping code.
class TCaExpandItem : public TObject {
public:
    TCaExpandItem(const QString& code, bool expanded) : FCode(code), FExpanded(expanded) {}
    CA_CLASS(TCaExpandItem, TObject)
    const QString& GetCode() const { return FCode; }
    void SetCode(const QString& Value) { FCode = Value; }
    bool GetExpanded() const { return FExpanded; }
    void SetExpanded(bool Value) { FExpanded = Value; }

private:
    QString FCode;
    bool FExpanded;
};

// The states of the grouping codes of one summary node.
class TCaComponentExpandItem : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TCaComponentExpandItem, TCaPersistentBaseItem)
    Q_PROPERTY(QString ComponentID READ GetComponentID WRITE SetComponentID)

public:
    // Empties the states and adds one open state per code, in order; nothing for no list.
    void InitCodeList(const QStringList* AList);
    TCaExpandItem* AddExpandItem(const QString& ACode, bool ADefaultExpanded);
    // The state of the first item of the code (ASCII case ignored); open when none.
    bool GetExpandedByCode(const QString& ACode) const;
    // Sets the first item of the code; nothing when none.
    void SetExpandedByCode(const QString& ACode, bool Value);
    int ItemCount() const { return int(FItems.size()); }
    TCaExpandItem* GetExpandItem(int index) const;

    const QString& GetComponentID() const { return FComponentID; }
    void SetComponentID(const QString& Value);

private:
    TCaExpandItem* FindItem(const QString& ACode) const;

    std::vector<std::unique_ptr<TCaExpandItem>> FItems;
    QString FComponentID;
};

// The expand states of one summary tree, one entry per node made on first lookup.
class TCaComponentExpandItemList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaComponentExpandItemList, TCaBaseItemList)

public:
    // The codes every new entry receives; entries made earlier keep theirs. Nothing for no list.
    void InitCodeList(const QStringList* AList);
    const QStringList& CodeList() const { return FCodeList; }
    // The first entry of the ID (exact text); a new entry with every code open when none.
    // Found through an index by ID: a summary tree asks once per record.
    TCaComponentExpandItem* GetItemByCompID(const QString& AComponentID);

    // Every change of the entries drops the index by ID.
    using TCaBaseItemList::Add;
    using TCaBaseItemList::Insert;
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    void Sort(const QStringList& lstPropName, const QList<quint32>& lstOptions) override;
    void DropIndex() { FIndexValid = false; }

private:
    QStringList FCodeList;
    // The first entry of each ID and its position, valid while FIndexValid.
    struct TFoundEntry {
        TCaComponentExpandItem* Item = nullptr;
        int At = -1;
    };
    QHash<QString, TFoundEntry> FByID;
    bool FIndexValid = false;
    // No two entries of the index share an ID.
    bool FUniqueIDs = true;
    // The position after the entry last found or made.
    int FNextAt = 0;
};
