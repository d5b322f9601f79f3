/*
 * Holds a classification of specialities, categories and subclasses together with an optional
 * floor list, and offers lookup, editing, merging and XML reading and writing on it. There are two
 * kinds of lookup: the GetSame... methods return null on a miss, while GetItemByCode and
 * GetListByCode can fall back to the entry 其它 and add it to the tree, so these can change the
 * data. The floor list comes from a factory and may be absent, which is why its uses check for
 * null. WriteToStream and ReadChildElement have to agree on the element names.
 */
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/foundation/regexpr/unFloorText.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>

namespace {

const QString& OtherCode()
{
    static const QString code = QStringLiteral("其它");
    return code;
}

const QString& FloorLevel()
{
    static const QString level = QStringLiteral("楼层");
    return level;
}
const QString& SpecLevel()
{
    static const QString level = QStringLiteral("专业");
    return level;
}
const QString& CategoryLevel()
{
    static const QString level = QStringLiteral("构件大类");
    return level;
}
const QString& SubClassLevel()
{
    static const QString level = QStringLiteral("构件小类");
    return level;
}

// Appends the code unless the list holds it (ignoring the case of A to Z).
void AppendOnce(QStringList& AList, const QString& ACode)
{
    for (const QString& code : AList)
        if (SameText(code, ACode))
            return;
    AList.append(ACode);
}

void AppendSubClasses(const TCaCompCategory* ACategory, QStringList& AList)
{
    for (int i = 0; i < ACategory->Count(); ++i)
        AppendOnce(AList, ACategory->GetItem(i)->GetCode());
}

// The item of the floor list at the index as a floor; none when it is none.
ICaFloor* FloorAt(const TCaBaseItemList* AList, int index) { return Supports<ICaFloor>(AList->GetItem(index)); }

} // namespace

TCaCompBusiType::TCaCompBusiType()
    : FCompSpecList(std::make_unique<TCaCompSpecList>()), FOtherItem(std::make_unique<TCaBaseItem>())
{
    // The list is created by class name, which leaves the concrete floor class unknown here. If
    // the factory has none, or gives no TCaBaseItemList, FFloorList stays null and the object
    // works without floors.
    std::unique_ptr<TCaBaseItem> floors = BaseItemFactory().CreateCaBaseItemByName(QStringLiteral("TCaFloorList"));
    if (auto* list = dynamic_cast<TCaBaseItemList*>(floors.get())) {
        (void)floors.release();
        FFloorList.reset(list);
        FFloorList->SetOwner(this);
    }
    FCompSpecList->Expand(false);
    FOtherItem->SetCode(OtherCode());
}

TCaCompBusiType::~TCaCompBusiType()
{
    FCompSpecList.reset();
    FFloorList.reset();
}

// Goes through AddItem, so asking for the catch-all speciality can add it to the list.
TCaCompSpec* TCaCompBusiType::OtherSpec() { return FCompSpecList->AddItem(OtherCode()); }

void TCaCompBusiType::GetFloorList(QStringList& AList) const
{
    AList.clear();
    if (FFloorList)
        for (int i = 0; i < FFloorList->Count(); ++i)
            if (ICaFloor* floor = FloorAt(FFloorList.get(), i))
                AList.append(floor->GetFloorName());
    // 其它 comes out once and last, whatever the floors hold: 首层, 其它, 第2层 becomes 首层, 第2层, 其它.
    // Without another floor 其它 would be the single entry, and the list is then returned empty.
    AList.removeAll(OtherCode());
    AList.append(OtherCode());
    if (AList.size() == 1)
        AList.clear();
}

void TCaCompBusiType::GetCompSpecList(QStringList& AList)
{
    AList.clear();
    for (int i = 0; i < FCompSpecList->Count(); ++i)
        AList.append(FCompSpecList->GetSpec(i)->GetCode());
    // An empty classification stays empty; otherwise 其它 is offered even before it exists, so 电气
    // alone gives 电气, 其它. An existing 其它 keeps its place.
    if (!AList.isEmpty() && !AList.contains(OtherCode()))
        AList.append(OtherCode());
}

void TCaCompBusiType::GetCompCategoryList(const QString& ASpec, QStringList& AList)
{
    AList.clear();
    if (TCaCompSpec* spec = FCompSpecList->GetItemByCode(ASpec))
        (void)spec->GetCaCompCategoryList()->GetCodeList(&AList);
}

void TCaCompBusiType::GetCompSubClassList(const QString& ACategory, QStringList& AList)
{
    AList.clear();
    // The category may occur under several specialities, and their subclasses are merged. If it
    // holds a, b under one and B, c under another, the result is a, b, c, because AppendOnce
    // ignores letter case.
    for (int i = 0; i < FCompSpecList->Count(); ++i) {
        const TCaCompSpec* spec = FCompSpecList->GetSpec(i);
        for (int j = 0; j < spec->Count(); ++j)
            if (SameText(spec->GetItem(j)->GetCode(), ACategory))
                AppendSubClasses(spec->GetItem(j), AList);
    }
}

void TCaCompBusiType::GetCompCategoryList(QStringList& AList)
{
    AList.clear();
    for (int i = 0; i < FCompSpecList->Count(); ++i) {
        const TCaCompSpec* spec = FCompSpecList->GetSpec(i);
        for (int j = 0; j < spec->Count(); ++j)
            AppendOnce(AList, spec->GetItem(j)->GetCode());
    }
}

void TCaCompBusiType::GetCompSubClassList(const QString& ASpec, const QString& ACategory, QStringList& AList)
{
    AList.clear();
    if (TCaCompCategory* category = GetSameCompCategory(ASpec, ACategory))
        (void)category->GetCaCompSubClassList()->GetCodeList(&AList);
}

void TCaCompBusiType::GetCompSubClassList(QStringList& AList)
{
    AList.clear();
    for (int i = 0; i < FCompSpecList->Count(); ++i) {
        const TCaCompSpec* spec = FCompSpecList->GetSpec(i);
        for (int j = 0; j < spec->Count(); ++j)
            AppendSubClasses(spec->GetItem(j), AList);
    }
}

void TCaCompBusiType::GetTypeListByName(const QString& AParent, const QString& ALevel, QStringList& AList)
{
    // Level names are compared exactly, and an unknown one leaves AList as it was. Floors and
    // specialities ignore AParent; for categories it is a speciality, for subclasses a category
    // sought under all specialities. An empty AParent means the whole level.
    if (ALevel == FloorLevel())
        GetFloorList(AList);
    else if (ALevel == SpecLevel())
        GetCompSpecList(AList);
    else if (ALevel == CategoryLevel())
        AParent.isEmpty() ? GetCompCategoryList(AList) : GetCompCategoryList(AParent, AList);
    else if (ALevel == SubClassLevel())
        AParent.isEmpty() ? GetCompSubClassList(AList) : GetCompSubClassList(AParent, AList);
}

TCaBaseItem* TCaCompBusiType::GetItemByCode(const QString& ALevel, const QString& ACode)
{
    // Floors are not looked up: each floor code gets the shared FOtherItem, which stays owned by
    // this object.
    if (SameText(ALevel, FloorLevel()))
        return FOtherItem.get();
    if (SameText(ALevel, SpecLevel())) {
        TCaCompSpec* spec = FCompSpecList->GetItemByCode(ACode);
        return spec ? spec : OtherSpec();
    }
    const bool category = SameText(ALevel, CategoryLevel());
    if (!category && !SameText(ALevel, SubClassLevel()))
        return nullptr;
    for (int i = 0; i < FCompSpecList->Count(); ++i) {
        TCaCompSpec* spec = FCompSpecList->GetSpec(i);
        if (category) {
            if (TCaCompCategory* hit = spec->GetItemByCode(ACode))
                return hit;
            continue;
        }
        for (int j = 0; j < spec->Count(); ++j)
            if (TCaCompSubClass* hit = spec->GetItem(j)->GetItemByCode(ACode))
                return hit;
    }
    // Nothing matched, so the catch-all path is used: 其它 for the category, and below it a further
    // 其它 for a subclass. The result is therefore an item of the tree, not a temporary one.
    TCaCompCategory* otherCategory = OtherSpec()->AddItem(OtherCode());
    if (category)
        return otherCategory;
    return otherCategory->AddItem(OtherCode());
}

void TCaCompBusiType::GetListByCode(const QString& ASpec, const QString& ACategory, const QString& ASubClass,
                                    TCaCompSpec*& ASpecItem, TCaCompCategory*& ACategoryItem,
                                    TCaCompSubClass*& ASubClassItem)
{
    // Each miss is filled with 其它 under the item found just before, so the three results form one
    // path. With 电气 known and its category unknown, the result is 电气, 其它 and then the subclass as
    // looked up under that 其它.
    ASpecItem = FCompSpecList->GetItemByCode(ASpec);
    if (!ASpecItem)
        ASpecItem = OtherSpec();
    ACategoryItem = ASpecItem->GetItemByCode(ACategory);
    if (!ACategoryItem)
        ACategoryItem = ASpecItem->AddItem(OtherCode());
    ASubClassItem = ACategoryItem->GetItemByCode(ASubClass);
    if (!ASubClassItem)
        ASubClassItem = ACategoryItem->AddItem(OtherCode());
}

TCaCompSpec* TCaCompBusiType::GetSameCompSpec(const QString& ASpec) { return FCompSpecList->GetItemByCode(ASpec); }

TCaCompCategory* TCaCompBusiType::GetSameCompCategory(const QString& ASpec, const QString& ACategory)
{
    // Looks up without creating anything; an unknown speciality gives null just like an unknown
    // category.
    TCaCompSpec* spec = GetSameCompSpec(ASpec);
    return spec ? spec->GetItemByCode(ACategory) : nullptr;
}

TCaCompSubClass* TCaCompBusiType::GetSameCompSubClass(const QString& ASpec, const QString& ACategory,
                                                      const QString& ASubClass)
{
    TCaCompCategory* category = GetSameCompCategory(ASpec, ACategory);
    return category ? category->GetItemByCode(ASubClass) : nullptr;
}

void TCaCompBusiType::AddCompSpec(const QString& ACode)
{
    if (FCompSpecList->IndexofCode(ACode) < 0)
        FCompSpecList->AddItem(ACode);
}

void TCaCompBusiType::AddCompCategory(const QString& ASpec, const QString& ACategory)
{
    // A category needs a speciality above it; without a name nothing is added.
    if (ASpec.isEmpty())
        return;
    TCaCompSpec* spec = FCompSpecList->GetItemByCode(ASpec);
    if (!spec)
        spec = FCompSpecList->AddItem(ASpec);
    spec->AddItem(ACategory);
}

void TCaCompBusiType::AddCompSubClass(const QString& ASpec, const QString& ACategory, const QString& ASubClass)
{
    // Missing levels above the subclass are created on the way down.
    TCaCompSpec* spec = FCompSpecList->GetItemByCode(ASpec);
    if (!spec)
        spec = FCompSpecList->AddItem(ASpec);
    TCaCompCategory* category = spec->GetItemByCode(ACategory);
    if (!category)
        category = spec->AddItem(ACategory);
    category->AddItem(ASubClass);
}

void TCaCompBusiType::RemoveCompSpec(const QString& ACode)
{
    if (!ACode.isEmpty() && FCompSpecList->IndexofCode(ACode) >= 0)
        FCompSpecList->DelItem(ACode);
}

void TCaCompBusiType::RemoveCompCategory(const QString& ASpec, const QString& ACategory)
{
    if (TCaCompSpec* spec = FCompSpecList->GetItemByCode(ASpec))
        spec->DelItem(ACategory);
}

void TCaCompBusiType::RemoveCompSubClass(const QString& ACategory, const QString& ASubClass)
{
    for (int i = 0; i < FCompSpecList->Count(); ++i)
        if (TCaCompCategory* category = FCompSpecList->GetSpec(i)->GetItemByCode(ACategory)) {
            category->DelItem(ASubClass);
            return;
        }
}

// Floors and the stored level list stay.
void TCaCompBusiType::Clear() { FCompSpecList->Clear(); }

void TCaCompBusiType::ClearCompCategoryList()
{
    for (int i = 0; i < FCompSpecList->Count(); ++i)
        FCompSpecList->GetSpec(i)->Clear();
}

void TCaCompBusiType::ClearCompSubClassList()
{
    for (int i = 0; i < FCompSpecList->Count(); ++i) {
        const TCaCompSpec* spec = FCompSpecList->GetSpec(i);
        for (int j = 0; j < spec->Count(); ++j)
            spec->GetItem(j)->Clear();
    }
}

void TCaCompBusiType::SetCompSpecList(const TCaCompBusiType* AOther)
{
    if (!AOther)
        return;
    // AOther has to be another object, as this list is emptied before copying.
    FCompSpecList->Clear();
    FCompSpecList->Assign(AOther->FCompSpecList.get());
}

void TCaCompBusiType::MergeProperties(const TCaCompBusiType* Src)
{
    if (!Src)
        return;
    if (auto* floors = Supports<ICaFloorList>(FFloorList.get()))
        floors->MergeProperties(Src->FFloorList.get());
    FCompSpecList->MergeProperties(Src->FCompSpecList.get());
}

void TCaCompBusiType::AddFloor(const QString& AName)
{
    if (!FFloorList)
        return;
    // AName may be a code or a display name; either match counts as present. What gets stored is
    // the code from FloorNameToCode.
    for (int i = 0; i < FFloorList->Count(); ++i)
        if (ICaFloor* floor = FloorAt(FFloorList.get(), i); floor && (floor->GetFloor() == AName || floor->GetFloorName() == AName))
            return;
    std::unique_ptr<TCaBaseItem> floor = BaseItemFactory().CreateCaBaseItemByName(QStringLiteral("TCaFloor"));
    if (!floor)
        return;
    (void)floor->SetProp(QStringLiteral("Floor"), FloorNameToCode(AName));
    (void)FFloorList->Add(std::move(floor));
}

void TCaCompBusiType::RemoveFloor(const QString& ACode)
{
    if (!FFloorList || ACode.isEmpty())
        return;
    // Matches the code alone, not the display name, and returns right after the deletion, so
    // indexes shifted by it are not used.
    for (int i = FFloorList->Count() - 1; i >= 0; --i)
        if (ICaFloor* floor = FloorAt(FFloorList.get(), i); floor && floor->GetFloor() == ACode) {
            FFloorList->Delete(i);
            return;
        }
}

void TCaCompBusiType::ClearFloorList()
{
    if (FFloorList)
        FFloorList->Clear();
}

int TCaCompBusiType::LoadCompSpecFromFile(const QString& AFileName)
{
    // While the flag is set, ReadChildElement skips the attributes of this object's own element,
    // so the object keeps its ID and level list and takes in the child lists alone.
    FReadingSpecFile = true;
    try {
        SAXReadFile(AFileName, this);
    } catch (...) {
        // Left set, the flag would make later ordinary reads drop the ID and level list as well.
        FReadingSpecFile = false;
        throw;
    }
    FReadingSpecFile = false;
    return 0;
}

ICaFloorCounts* TCaCompBusiType::FloorCounts() const { return Supports<ICaFloorCounts>(FFloorList.get()); }

int TCaCompBusiType::FetchFloors() const
{
    const ICaFloorCounts* counts = FloorCounts();
    // No floor list, or one without counts, is reported as zero.
    return counts ? counts->FetchFloors() : 0;
}

int TCaCompBusiType::FetchBaseMentFloors() const
{
    const ICaFloorCounts* counts = FloorCounts();
    return counts ? counts->FetchBaseMentFloors() : 0;
}

TObject* TCaCompBusiType::FindItemByIDPath(const QString& vIDPath)
{
    const QString id = GetID();
    if (vIDPath == id)
        return this;
    // The separator is part of the test so that a longer ID does not match: with ID 12, 12\7\3
    // passes and leaves 7\3, while 123\7 is refused.
    if (!vIDPath.startsWith(id + QLatin1Char('\\')))
        return nullptr;
    const QString rest = vIDPath.mid(id.size() + 1);
    if (TObject* hit = FCompSpecList->FindItemByIDPath(rest))
        return hit;
    return FFloorList ? FFloorList->FindItemByIDPath(rest) : nullptr;
}

void TCaCompBusiType::Assign(const TObject* Src)
{
    TCaPersistentBaseItem::Assign(Src);
    auto* src = dynamic_cast<const TCaCompBusiType*>(Src);
    // For a source of another class the base part alone is copied.
    if (!src)
        return;
    if (FFloorList && src->FFloorList)
        FFloorList->Assign(src->FFloorList.get());
    FHiberarchyList = src->FHiberarchyList;
    FCompSpecList->Assign(src->FCompSpecList.get());
}

void TCaCompBusiType::SetOwner(TObject* AOwner)
{
    TCaPersistentBaseItem::SetOwner(AOwner);
    // The constructor sets the owner of the floor list but not of this one; that happens here.
    FCompSpecList->SetOwner(this);
}

TObject* TCaCompBusiType::AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj)
{
    // Specialities alone are accepted, and the work is passed to the owner; AddObj comes back when
    // the owner has taken it.
    if (!dynamic_cast<TCaCompSpec*>(AddObj))
        return nullptr;
    auto* owner = Supports<ICaCopyPaste>(FOwner);
    if (!owner || !owner->AddToProject(DstProject, ADstOwner, AddObj))
        return nullptr;
    return AddObj;
}

int TCaCompBusiType::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(GetElementName());
    WriteText(Stream, QString(QLatin1Char('<') % name % QLatin1Char(' ') % XMLAttrText("HL", ToCommaText(FHiberarchyList)) %
                              XMLAttrText("ID", Int64ToXMLStr(FID)) % QLatin1Char('>')));
    // The names FloorList and SpecList are the ones ReadChildElement looks for; without a floor
    // list its element is left out.
    if (FFloorList)
        WriteChild(Stream, FFloorList.get(), QStringLiteral("FloorList"));
    WriteChild(Stream, FCompSpecList.get(), QStringLiteral("SpecList"));
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
    return 0;
}

void TCaCompBusiType::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    ReadStoredID(Attrs);
    QString levels;
    // A missing HL clears the old level list instead of keeping it.
    FHiberarchyList = Attrs.TryGetValueFromName("HL", levels) ? FromCommaText(levels) : QStringList();
}

void TCaCompBusiType::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    if (SameText(Name, GetElementName())) {
        if (!FReadingSpecFile)
            ReadAttributes(Attrs);
        return;
    }
    TCaPersistentBaseItem* target = nullptr;
    if (SameText(Name, QStringLiteral("SpecList")))
        target = FCompSpecList.get();
    else if (SameText(Name, QStringLiteral("FloorList")))
        target = FFloorList.get();
    // Unknown elements, and FloorList when there is no floor list, are passed over with Child
    // unchanged.
    if (!target)
        return;
    TObject* none = nullptr;
    (void)target->StartElement(SelfAttrMarker, Attrs, none);
    // The list has been given its own attributes by now; setting Child names it to the caller as
    // the object this element belongs to.
    Child = target;
}
