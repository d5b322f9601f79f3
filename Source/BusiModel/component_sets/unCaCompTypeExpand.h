#pragma once
// The open or closed state of the grouping rows (floor, speciality, category, subclass,
// component) of one component or component set, kept apart from the tree rows, which are
// rebuilt on every refresh, and stored with the project ("CPTEList" of "CPExpand" elements).
#include "BusiModel/foundation/unCaBaseItemList.h"

class TCaCompTypeExpand : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TCaCompTypeExpand, TCaPersistentBaseItem)
    Q_PROPERTY(QString ComponentID READ GetComponentID WRITE SetComponentID)
    Q_PROPERTY(bool FloorExpand READ GetFloorExpand WRITE SetFloorExpand)
    Q_PROPERTY(bool CompSpecExpand READ GetCompSpecExpand WRITE SetCompSpecExpand)
    Q_PROPERTY(bool CompCategoryExpand READ GetCompCategoryExpand WRITE SetCompCategoryExpand)
    Q_PROPERTY(bool CompSubClassExpand READ GetCompSubClassExpand WRITE SetCompSubClassExpand)
    Q_PROPERTY(bool CompComponentExpand READ GetCompComponentExpand WRITE SetCompComponentExpand)

public:
    // The flag of the level code ("楼层", "专业", "构件大类", "构件小类", "构件"; A to Z case
    // ignored); false for any other code.
    bool GetExpandedByCode(const QString& ACode) const;
    // Any other code changes nothing.
    void SetExpandedByCode(const QString& ACode, bool AExpand);
    // "构件分类" sets the subclass level; any other code changes nothing.
    void SetExpandedByCodeNew(const QString& ACode, bool AExpand);
    // Opens the floor, speciality, category and subclass levels.
    void ExpandAll();

    const QString& GetComponentID() const { return FComponentID; }
    void SetComponentID(const QString& Value) { FComponentID = Value; }
    bool GetFloorExpand() const { return FFloorExpand; }
    void SetFloorExpand(bool Value) { FFloorExpand = Value; }
    bool GetCompSpecExpand() const { return FCompSpecExpand; }
    void SetCompSpecExpand(bool Value) { FCompSpecExpand = Value; }
    bool GetCompCategoryExpand() const { return FCompCategoryExpand; }
    void SetCompCategoryExpand(bool Value) { FCompCategoryExpand = Value; }
    bool GetCompSubClassExpand() const { return FCompSubClassExpand; }
    void SetCompSubClassExpand(bool Value) { FCompSubClassExpand = Value; }
    bool GetCompComponentExpand() const { return FCompComponentExpand; }
    void SetCompComponentExpand(bool Value) { FCompComponentExpand = Value; }

    // The component level is not stored.
    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return QStringLiteral("CPExpand"); }
    // Every attribute is required.
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;

private:
    bool* FlagOf(const QString& ACode);

    QString FComponentID;
    bool FFloorExpand = true;
    bool FCompSpecExpand = true;
    bool FCompCategoryExpand = true;
    bool FCompSubClassExpand = true;
    bool FCompComponentExpand = true;
};

class TCaCompTypeExpandList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaCompTypeExpandList, TCaBaseItemList)

public:
    // The first entry of the ID (exact text); a new open entry when none. Never none.
    TCaCompTypeExpand* GetItemByCompID(const QString& AComponentID);
    TCaCompTypeExpand* GetExpand(int index) const { return static_cast<TCaCompTypeExpand*>(GetItem(index)); }

    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return QStringLiteral("CPTEList"); }
    // An entry whose attributes cannot be read stops the reading; it stays in the list.
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
};
