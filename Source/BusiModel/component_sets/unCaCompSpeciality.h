#pragma once
// The classification of component types: specialities, their component categories and the
// categories' subclasses, identified by their codes, each list keeping an entry "其它" last.
// Each speciality also holds the system numbers (loops) of its trade; the loop list is made
// by class name, since the systems sit above the component sets.
#include "BusiModel/components/unCaLoopIntf.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <QStringList>
#include <memory>

class TCaCompSpec;
class TCaCompCategory;
class TCaCompSubClass;
class TCaCompCategoryList;
class TCaCompSubClassList;

// What the three code lists share: codes compared exactly where an element is added or
// indexed, ignoring the case of A to Z where one is looked up, and "其它" kept last.
class TCaCompCodeList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaCompCodeList, TCaBaseItemList)
    CA_ABSTRACT(TCaCompCodeList)

public:
    // The element of the code (an empty code means "其它"), appended when missing; then an
    // element "其它" is made when the list lacks one.
    TCaBaseItem* AddCodeItem(const QString& ItemCode);
    // Index of the first element with exactly that code; -1 when none.
    int IndexofCode(const QString& ItemCode) const;
    // The first element whose code matches ignoring the case of A to Z; none when none.
    TCaBaseItem* FindByCode(const QString& ACode) const;
    // Moves "其它" to the end.
    void SortOtherItem();
    // False for no list; otherwise "其它" goes last and the list gets the codes in order,
    // each once.
    bool GetCodeList(QStringList* AItemCodeList);

protected:
    virtual std::unique_ptr<TCaBaseItem> NewElement() const = 0;
    // A speciality list reports its additions to the project; the other lists append quietly.
    virtual bool ReportsAdditions() const { return false; }
    // Deletes the first element matching ignoring case, then makes sure of "其它".
    void DelItemText(const QString& ItemCode);
    void EnsureOther();

private:
    TCaBaseItem* AppendNew(const QString& ACode);
};

class TCaCompSubClass : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TCaCompSubClass, TCaPersistentBaseItem)
    Q_PROPERTY(bool Visible READ GetVisible WRITE SetVisible)

public:
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    // The code of the nearest category, respectively speciality, up the owners; empty when none.
    QString GetOwnerCategory() const;
    QString GetOwnerCompSpec() const;

    TObject* ExistsProject(TObject* DstProject) override;
    // A subclass takes no object: asked with one it only makes sure of its counterpart.
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override;

    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return QStringLiteral("SubClass"); }
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;

private:
    bool FVisible = true;
};

class TCaCompSubClassList : public TCaCompCodeList {
    Q_GADGET
    CA_CLASS(TCaCompSubClassList, TCaCompCodeList)

public:
    TCaCompSubClass* AddItem(const QString& ItemCode) { return static_cast<TCaCompSubClass*>(AddCodeItem(ItemCode)); }
    void DelItem(const QString& ItemCode) { DelItemText(ItemCode); }
    TCaCompSubClass* GetItemByCode(const QString& ACode) const { return static_cast<TCaCompSubClass*>(FindByCode(ACode)); }
    TCaCompSubClass* GetSubClass(int index) const { return static_cast<TCaCompSubClass*>(GetItem(index)); }
    void MergeProperties(const TCaCompSubClassList* Src);
    // Appends copies of the source's subclasses to those the list holds.
    void Assign(const TObject* Src) override;
    // Only the owner changes; the list takes no new identifier.
    void SetOwner(TObject* AOwner) override;

    // The standalone element: "SubClassList" (or the writing parent's name) of empty
    // "SubClass" elements.
    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return QStringLiteral("SubClassList"); }
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;

protected:
    std::unique_ptr<TCaBaseItem> NewElement() const override;
};

class TCaCompCategory : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TCaCompCategory, TCaPersistentBaseItem)
    Q_PROPERTY(bool Visible READ GetVisible WRITE SetVisible)

public:
    TCaCompCategory();
    ~TCaCompCategory() override;

    bool GetVisible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    TCaCompSubClassList* GetCaCompSubClassList() const { return FCaCompSubClassList.get(); }
    QString GetOwnerCompSpec() const;

    TCaCompSubClass* AddItem(const QString& ACode) { return FCaCompSubClassList->AddItem(ACode); }
    void DelItem(const QString& ACode) { FCaCompSubClassList->DelItem(ACode); }
    TCaCompSubClass* GetItem(int index) const { return FCaCompSubClassList->GetSubClass(index); }
    TCaCompSubClass* GetItemByCode(const QString& ACode) const { return FCaCompSubClassList->GetItemByCode(ACode); }
    int Count() const { return FCaCompSubClassList->Count(); }
    void Clear() { FCaCompSubClassList->Clear(); }
    // Has no effect: the category list merges the subclass lists itself.
    void MergeProperties(const TCaCompCategory*) { }

    void Assign(const TObject* Src) override;
    // Sets the owner without a new identifier and becomes the owner of its subclass list.
    void SetOwner(TObject* AOwner) override;
    TObject* ExistsProject(TObject* DstProject) override;
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override;

    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return QStringLiteral("Category"); }
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;

private:
    std::unique_ptr<TCaCompSubClassList> FCaCompSubClassList;
    bool FVisible = true;
};

class TCaCompCategoryList : public TCaCompCodeList {
    Q_GADGET
    CA_CLASS(TCaCompCategoryList, TCaCompCodeList)

public:
    TCaCompCategory* AddItem(const QString& ItemCode) { return static_cast<TCaCompCategory*>(AddCodeItem(ItemCode)); }
    void DelItem(const QString& ItemCode) { DelItemText(ItemCode); }
    TCaCompCategory* GetItemByCode(const QString& ACode) const { return static_cast<TCaCompCategory*>(FindByCode(ACode)); }
    TCaCompCategory* GetCategory(int index) const { return static_cast<TCaCompCategory*>(GetItem(index)); }
    // The subclass list of the category of the code; none when none.
    TCaCompSubClassList* GetItemListByCode(const QString& ACategory) const;
    void MergeProperties(const TCaCompCategoryList* Src);
    // Each source category assigns the category of its code, added when missing.
    void Assign(const TObject* Src) override;

    // The list has no element of its own; its reader only knows its end tag.
    QString GetElementName() const override { return QStringLiteral("CategoryList"); }

protected:
    std::unique_ptr<TCaBaseItem> NewElement() const override;
};

class TCaCompSpec : public TCaPersistentBaseItem, public ICaCompSpec {
    Q_GADGET
    CA_CLASS(TCaCompSpec, TCaPersistentBaseItem)
    Q_PROPERTY(bool Visible READ GetVisible WRITE SetVisible)

public:
    TCaCompSpec();
    ~TCaCompSpec() override;

    bool GetVisible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    TCaCompCategoryList* GetCaCompCategoryList() const { return FCaCompCategoryList.get(); }
    // The speciality's loop list (a TCaLoopList); none only where the systems' classes were
    // not registered.
    TCaBaseItemList* Looplist() const { return FLoopList.get(); }
    QString GetSpecCode() const override { return GetCode(); }

    TCaCompCategory* AddItem(const QString& ACode) { return FCaCompCategoryList->AddItem(ACode); }
    void DelItem(const QString& ACode) { FCaCompCategoryList->DelItem(ACode); }
    TCaCompCategory* GetItem(int index) const { return FCaCompCategoryList->GetCategory(index); }
    TCaCompCategory* GetItemByCode(const QString& ACode) const { return FCaCompCategoryList->GetItemByCode(ACode); }
    int Count() const { return FCaCompCategoryList->Count(); }
    void Clear() { FCaCompCategoryList->Clear(); }

    // The default loops of the speciality (by its exact code).
    void InitLoopList();
    TObject* GetSameLoop(TObject* ALoop) const;
    void CreateCompAndLoopRelation();
    void FixLoopCompIDPath();

    TObject* FindItemByIDPath(const QString& vIDPath) override;
    // Code, name, selection, the loops, and copies of the categories added to its own.
    void Assign(const TObject* Src) override;
    // Takes a new identifier and becomes the owner of its category and loop lists.
    void SetOwner(TObject* AOwner) override;
    TObject* ExistsProject(TObject* DstProject) override;
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override;

    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return QStringLiteral("Spec"); }
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;

private:
    ICaLoopList* LoopIntf() const;

    std::unique_ptr<TCaCompCategoryList> FCaCompCategoryList;
    std::unique_ptr<TCaBaseItemList> FLoopList;
    bool FVisible = true;
};

class TCaCompSpecList : public TCaCompCodeList {
    Q_GADGET
    CA_CLASS(TCaCompSpecList, TCaCompCodeList)

public:
    TCaCompSpec* AddItem(const QString& ItemCode) { return static_cast<TCaCompSpec*>(AddCodeItem(ItemCode)); }
    // Deletes the speciality of exactly that code, then makes sure of "其它".
    void DelItem(const QString& ItemCode);
    // Renames every "电气工程" it passes to "电气" before comparing.
    TCaCompSpec* GetItemByCode(const QString& ASpecCode);
    TCaCompSpec* GetSpec(int index) const { return static_cast<TCaCompSpec*>(GetItem(index)); }
    TCaCompCategoryList* GetItemListByCode(const QString& ASpec);
    // The loop list of the speciality, else of "其它"; none when neither exists.
    TCaBaseItemList* GetLoopListBySpecCode(const QString& ASpec);
    // The loop codes and ID paths of the specialities of the order table, in table order.
    void GetAllLoopListRecord(QStringList& ALoopCodeList, QStringList& ALoopIDPathList);
    TObject* GetSameLoop(TObject* ALoop);
    void InitLoopList();
    void ClearLoopList();
    void CreateCompAndLoopRelation();
    void FixLoopCompIDPath();

    // The specialities of the order table first, in table order, the others after them.
    void SortItem();
    // Old data: "电气工程" becomes "电气".
    void FixedCompSpec();
    // "调试" of "电气" becomes "电气调整试验".
    void UpgradeFor3_0_0();
    // The union of both trees by code; loops are not merged.
    void MergeProperties(const TCaCompSpecList* Src);
    // Appends a copy of every source speciality.
    void Assign(const TObject* Src) override;

    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return QStringLiteral("SpecList"); }
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;

protected:
    std::unique_ptr<TCaBaseItem> NewElement() const override;
    bool ReportsAdditions() const override { return true; }
};

// The specialities in the order of sorting and of collecting loops.
const QStringList& CompSpecOrder();
