#pragma once
// The business-type tree of a project or of the component library: the classification
// (specialities, categories, subclasses), the floor list and the hierarchy levels of the
// component trees. The floor list belongs to the project subsystem above and is made by class
// name; the tree reaches its floors through IList and ICaFloor only.
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include <QStringList>
#include <memory>

class TCaCompBusiType : public TCaPersistentBaseItem, public ICaFloorCounts {
    Q_GADGET
    CA_CLASS(TCaCompBusiType, TCaPersistentBaseItem)
    Q_PROPERTY(QStringList HiberarchyList READ GetHiberarchyList WRITE SetHiberarchyList)

public:
    TCaCompBusiType();
    ~TCaCompBusiType() override;

    TCaCompSpecList* GetCompSpecListObj() const { return FCompSpecList.get(); }
    // The floor list (a TCaFloorList); none where the project's classes were not registered.
    TCaBaseItemList* GetFloorList() const { return FFloorList.get(); }
    const QStringList& GetHiberarchyList() const { return FHiberarchyList; }
    void SetHiberarchyList(const QStringList& Value) { FHiberarchyList = Value; }

    // --- Lists of codes by level ------------------------------------------------------------
    // "楼层", "专业", "构件大类" or "构件小类" (exactly); any other level leaves the list as it is.
    void GetTypeListByName(const QString& AParent, const QString& ALevel, QStringList& AList);
    // The speciality codes in order, "其它" appended when the list is not empty and lacks it.
    void GetCompSpecList(QStringList& AList);
    // The distinct category codes of the speciality, "其它" last; empty when it is missing.
    void GetCompCategoryList(const QString& ASpec, QStringList& AList);
    // The distinct category codes of all specialities, in tree order.
    void GetCompCategoryList(QStringList& AList);
    // The subclass codes of that category of that speciality; empty when either is missing.
    void GetCompSubClassList(const QString& ASpec, const QString& ACategory, QStringList& AList);
    // The distinct subclass codes of the categories of that code in every speciality.
    void GetCompSubClassList(const QString& ACategory, QStringList& AList);
    // The distinct subclass codes of the whole tree, in tree order.
    void GetCompSubClassList(QStringList& AList);
    // The floor names in order with "其它" last; empty when only "其它" would stand.
    void GetFloorList(QStringList& AList) const;

    // --- Elements ---------------------------------------------------------------------------
    // Never none for the four levels: a missing code gives the entry "其它" of the level.
    TCaBaseItem* GetItemByCode(const QString& ALevel, const QString& ACode);
    // Each level found by code inside the one before; a missing level gives its "其它" entry.
    void GetListByCode(const QString& ASpec, const QString& ACategory, const QString& ASubClass, TCaCompSpec*& ASpecItem,
                       TCaCompCategory*& ACategoryItem, TCaCompSubClass*& ASubClassItem);
    TCaCompSpec* GetSameCompSpec(const QString& ASpec);
    TCaCompCategory* GetSameCompCategory(const QString& ASpec, const QString& ACategory);
    TCaCompSubClass* GetSameCompSubClass(const QString& ASpec, const QString& ACategory, const QString& ASubClass);
    void AddCompSpec(const QString& ACode);
    void AddCompCategory(const QString& ASpec, const QString& ACategory);
    void AddCompSubClass(const QString& ASpec, const QString& ACategory, const QString& ASubClass);
    void RemoveCompSpec(const QString& ACode);
    void RemoveCompCategory(const QString& ASpec, const QString& ACategory);
    // Only in the first speciality that has the category.
    void RemoveCompSubClass(const QString& ACategory, const QString& ASubClass);
    // Empties the speciality list; the floors stay.
    void Clear();
    void ClearCompSpecList() { Clear(); }
    // Every speciality loses its categories, respectively every category its subclasses.
    void ClearCompCategoryList();
    void ClearCompSubClassList();
    // The specialities become a copy of the other tree's.
    void SetCompSpecList(const TCaCompBusiType* AOther);
    // Missing specialities are added by code and their categories merged; the floors merge.
    void MergeProperties(const TCaCompBusiType* Src);

    // --- Floors -----------------------------------------------------------------------------
    // Unless a floor has the name as its code or display name, a floor of the name's code
    // ("3层" -> "3") is appended; a code that is no floor code raises EConvertError.
    void AddFloor(const QString& AName);
    // The last floor of the code.
    void RemoveFloor(const QString& ACode);
    void ClearFloorList();

    // Reads the "FloorList" and "SpecList" children of the file's root element into the tree;
    // 0, or the reader's error raised.
    int LoadCompSpecFromFile(const QString& AFileName);
    // The tree is not written to a file of its own: -1.
    int SaveToFile(const QString&) { return -1; }

    // --- ICaFloorCounts ----------------------------------------------------------------------
    int FetchFloors() const override;
    int FetchBaseMentFloors() const override;

    TObject* FindItemByIDPath(const QString& vIDPath) override;
    void Assign(const TObject* Src) override;
    // Never equal to another tree.
    bool Equals(const TObject*) const override { return false; }
    void SetOwner(TObject* AOwner) override;
    // Only a speciality: the tree's own owner places it in the destination project.
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override;

    // "TYPELIST" (the library writes "TypeList") with "HL" and "ID", then "FloorList" and "SpecList".
    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return QStringLiteral("TYPELIST"); }
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;

private:
    TCaCompSpec* OtherSpec();
    ICaFloorCounts* FloorCounts() const;

    // While a library file is read its root element's attributes are not the tree's.
    bool FReadingSpecFile = false;

    std::unique_ptr<TCaBaseItemList> FFloorList;
    std::unique_ptr<TCaCompSpecList> FCompSpecList;
    QStringList FHiberarchyList;
    std::unique_ptr<TCaBaseItem> FOtherItem;
};
