#pragma once
// The rows of the one-key identification grid: one row for each block name of the page, bound
// to the component set its inserts are placed with. Rows live only while the dialog is filled.
#include "BusiModel/foundation/unBaseItem.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include <QImage>
#include <memory>
#include <vector>

class TCaComponentSet;

// An owning child list shared by the row and the list; the owner decides what it accepts.
// The owning child list behind the row and the list; each decides what it accepts. Accepted
// items of the item tree get this as their owner.
class TCaOneKeyListItem : public TCaBaseItem, public IOwningList {
    Q_GADGET
    CA_CLASS(TCaOneKeyListItem, TCaBaseItem)

public:
    using IOwningList::Add;
    using IOwningList::Insert;
    // The index appended at; -1 (nothing changed) for an object refused.
    int Add(TObject* AObj) override;
    // Below 0 or above the count appends; a refused object changes nothing.
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    // Frees the items from the last to the first.
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    // nullptr outside 0..Count-1.
    TObject* GetItem(int index) const override;
    // Items keep the order they were given.
    void Sort(const QStringList&, const QList<quint32>&) override { }

protected:
    virtual bool Accepts(const TObject* AObj) const { return AObj != nullptr; }

private:
    std::vector<std::unique_ptr<TObject>> FItems;
};

class TCaOneKeyEquip : public TCaOneKeyListItem {
    Q_GADGET
    CA_CLASS(TCaOneKeyEquip, TCaOneKeyListItem)
    Q_PROPERTY(QString PictureName READ GetPictureName WRITE SetPictureName)
    Q_PROPERTY(QString CompModel READ GetCompModel WRITE SetCompModel)
    Q_PROPERTY(QString InstallHeight READ GetInstallHeight WRITE SetInstallHeight)
    Q_PROPERTY(QString InstallPosition READ GetInstallPosition WRITE SetInstallPosition)
    Q_PROPERTY(QString EntName READ GetEntName WRITE SetEntName)

public:
    TCaOneKeyEquip() = default;

    // Takes the set's texts (through its getters, which fall back to the first template);
    // FIsRelation is left to the caller.
    void SetCompSet(TCaComponentSet* ACompSet);
    TCaComponentSet* CompSet() const { return FCompSet; }
    bool FIsRelation = false;
    // The row's icon; owned by the dialog's icon list.
    QImage* FPictureFile = nullptr;

    // A changed text is passed on to the bound set; the same text again changes nothing.
    void SetName(const QString& Value) override;
    QString GetPictureName() const { return FPictureName; }
    void SetPictureName(const QString& Value) { FPictureName = Value; }
    QString GetCompModel() const { return FCompModel; }
    void SetCompModel(const QString& Value);
    QString GetInstallHeight() const { return FInstallHeight; }
    void SetInstallHeight(const QString& Value);
    QString GetInstallPosition() const { return FInstallPosition; }
    void SetInstallPosition(const QString& Value);
    QString GetEntName() const { return FEntName; }
    void SetEntName(const QString& Value) { FEntName = Value; }

private:
    TCaComponentSet* FCompSet = nullptr;
    QString FPictureName;
    QString FCompModel;
    QString FInstallHeight;
    QString FInstallPosition;
    QString FEntName;
};

class TCaOneKeyEquipList : public TCaOneKeyListItem {
    Q_GADGET
    CA_CLASS(TCaOneKeyEquipList, TCaOneKeyListItem)

public:
    TCaOneKeyEquipList() = default;
    TCaOneKeyEquip* GetEquip(int index) const { return static_cast<TCaOneKeyEquip*>(GetItem(index)); }

protected:
    // Rows only: nil or any other class is refused.
    bool Accepts(const TObject* AObj) const override { return dynamic_cast<const TCaOneKeyEquip*>(AObj) != nullptr; }
};
