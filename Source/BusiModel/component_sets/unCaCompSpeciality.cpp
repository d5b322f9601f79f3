/*
 * Holds the classification tree of specialities, categories and subclasses: lists of coded entries
 * that keep an entry "其它", their XML form, merging, and copying into another project. An entry's
 * owner is its list and the list's owner is the level above, so an element learns its category or
 * speciality by climbing owners; SetOwner has to link every level first. Copying works upwards
 * through AddToProject until a counterpart is found or made. Reading works downwards:
 * ReadChildElement creates or reuses an element and hands it back in Child. A speciality's loop
 * list is optional and comes from the class factory.
 */
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>
#include <algorithm>

namespace {

const QString& OtherCode()
{
    static const QString code = QStringLiteral("其它");
    return code;
}

// The code of the nearest owner that is a T; empty when none.
template <class T> QString NearestOwnerCode(const TObject* AOwner)
{
    // Climbs one owner at a time, lists included. From a subclass the way to its speciality is
    // subclass list, category, category list, speciality; an owner that is no IBaseItem ends the
    // climb.
    for (const TObject* obj = AOwner; obj;) {
        if (auto* hit = dynamic_cast<const T*>(obj))
            return hit->GetCode();
        auto* node = Supports<const IBaseItem>(obj);
        obj = node ? node->GetOwner() : nullptr;
    }
    return QString();
}

// Step 1 of copying an element into another project: its counterpart there, found or made
// through its owner and recorded. None when the owner cannot copy or refuses.
template <class T> T* EnsureCounterpart(T& AItem, TObject* DstProject, TObject* ADstOwner)
{
    // An existing counterpart is returned as it stands: nothing is assigned to it, so the
    // destination's own data is not overwritten.
    if (auto* same = dynamic_cast<T*>(AItem.ExistsProject(DstProject)))
        return same;
    // The level above first: its counterpart is made as a copy of it, which may bring this
    // element along; a second copy beside that one would give the code twice.
    auto* list = Supports<IBaseItem>(AItem.GetOwner());
    // The direct owner is the list, so the level above is the owner's owner. A speciality has
    // neither a speciality nor a category above it, which ends the upward recursion.
    TObject* upper = list ? list->GetOwner() : nullptr;
    if (dynamic_cast<TCaCompSpec*>(upper) || dynamic_cast<TCaCompCategory*>(upper)) {
        (void)static_cast<TCaBaseItem*>(upper)->AddToProject(DstProject, ADstOwner, nullptr);
        // Asked again because copying the level above assigns its whole content. Example: a
        // subclass whose category is not in the destination arrives with the copy of that
        // category, and this lookup then finds it by its codes.
        if (auto* same = dynamic_cast<T*>(AItem.ExistsProject(DstProject))) {
            AItem.AddMarkProject(DstProject, same);
            return same;
        }
    }
    auto* owner = Supports<ICaCopyPaste>(AItem.GetOwner());
    if (!owner)
        return nullptr;
    // Held by the unique_ptr until the owner accepts it, so a refused copy is freed on return.
    auto copy = std::make_unique<T>();
    if (!owner->AddToProject(DstProject, ADstOwner, copy.get()))
        return nullptr;
    // The destination list holds it now.
    T* result = copy.release();
    // Filled only after it has been placed, so its owner chain already stands while the content is
    // copied.
    result->Assign(&AItem);
    AItem.AddMarkProject(DstProject, result);
    return result;
}

// Step 2: the counterpart's list takes the object; none when there is no counterpart or the
// list refuses it (the caller then still owns the object).
template <class T> TObject* HandToCounterpartList(T& AItem, TObject* DstProject, TObject* ADstOwner, TObject* AddObj,
                                                  TCaBaseItemList* (*AList)(T&))
{
    // Found or made before the object is touched: if this fails, the object still has its former
    // owner.
    T* counterpart = EnsureCounterpart(AItem, DstProject, ADstOwner);
    if (!counterpart)
        return nullptr;
    TCaBaseItemList* list = AList(*counterpart);
    auto* item = Supports<TCaBaseItem>(AddObj);
    if (!list || !item)
        return nullptr;
    // The owner is set before Add so that the object is already linked when the list takes it. A
    // refused object is unlinked again, because the caller keeps it and it must not point to a
    // list that does not hold it.
    item->SetOwner(list);
    if (list->Add(AddObj) < 0) {
        item->SetOwner(nullptr);
        return nullptr;
    }
    // The result is the counterpart that received the object, not the object itself.
    return counterpart;
}

ICaProject* ProjectOf(TObject* DstProject) { return Supports<ICaProject>(DstProject); }

// The element's own attribute "Code"; a missing one ends the reading with the reader's error.
void ReadCode(TCaBaseItem& AItem, const TCaSAXAttributes& Attrs) { AItem.SetCode(Attrs.GetValueFromName("Code")); }

} // namespace

// Fixes the order for SortItem and GetAllLoopListRecord. The first entry also serves as the
// current code of the electrical speciality wherever "电气工程" is replaced, so it has to stay "电气".
const QStringList& CompSpecOrder()
{
    static const QStringList order = {QStringLiteral("电气"), QStringLiteral("弱电"), QStringLiteral("消防"),
                                      QStringLiteral("给排水"), QStringLiteral("通风空调"), OtherCode()};
    return order;
}

// --- Code lists ------------------------------------------------------------------------------

int TCaCompCodeList::IndexofCode(const QString& ItemCode) const
{
    // Compares with ==, whereas FindByCode uses SameText; the two need not agree on a code, so
    // they cannot simply be exchanged.
    for (int i = 0; i < Count(); ++i)
        if (static_cast<TCaBaseItem*>(FItems[size_t(i)])->GetCode() == ItemCode)
            return i;
    return -1;
}

// The first match in list order, or none. The cast without a check relies on the list holding
// nothing but TCaBaseItem objects.
TCaBaseItem* TCaCompCodeList::FindByCode(const QString& ACode) const
{
    for (TObject* obj : FItems)
        if (SameText(static_cast<TCaBaseItem*>(obj)->GetCode(), ACode))
            return static_cast<TCaBaseItem*>(obj);
    return nullptr;
}

void TCaCompCodeList::SortOtherItem()
{
    // Not reported to the project: the order of "其它" is no change of the data.
    const int index = IndexofCode(OtherCode());
    // Moves the one entry to the end and keeps the order of the rest: "其它", A, B becomes A, B,
    // "其它". When it is last already, the rotation changes nothing. Only pointers move, so pointers
    // to entries stay valid.
    if (index >= 0)
        std::rotate(FItems.begin() + index, FItems.begin() + index + 1, FItems.end());
}

// Makes an entry without looking for an existing one; callers check for the code first, or it
// would stand twice. It does not call EnsureOther, which itself comes here and would otherwise
// recurse.
TCaBaseItem* TCaCompCodeList::AppendNew(const QString& ACode)
{
    std::unique_ptr<TCaBaseItem> item = NewElement();
    TCaBaseItem* result = item.get();
    // Code and owner are set before the entry joins the list, so Add already sees a complete
    // entry.
    result->SetCode(ACode);
    result->Expand(false);
    result->SetOwner(this);
    // A list that does not report additions takes the entry straight into FItems, past Add and
    // whatever Add does besides storing. Either way the list owns it afterwards, and the raw
    // pointer kept above remains usable.
    if (ReportsAdditions())
        (void)Add(std::move(item));
    else
        FItems.push_back(item.release());
    SortOtherItem();
    return result;
}

void TCaCompCodeList::EnsureOther()
{
    // Tested with ==, so calling this repeatedly adds the entry only once.
    if (IndexofCode(OtherCode()) < 0)
        AppendNew(OtherCode());
}

// Returns the entry of the code, made if it is missing; an empty code stands for "其它". Adding "A"
// to an empty list leaves two entries, "A" and "其它", and returns "A". A second call with "A"
// returns the same object.
TCaBaseItem* TCaCompCodeList::AddCodeItem(const QString& ItemCode)
{
    const QString code = ItemCode.isEmpty() ? OtherCode() : ItemCode;
    const int index = IndexofCode(code);
    TCaBaseItem* result = index >= 0 ? static_cast<TCaBaseItem*>(FItems[size_t(index)]) : AppendNew(code);
    EnsureOther();
    return result;
}

// Removes the first match only, and an unknown code removes nothing. Deleting "其它" itself does not
// leave the list without it: the old entry goes with its content and EnsureOther appends a new
// one.
void TCaCompCodeList::DelItemText(const QString& ItemCode)
{
    if (TCaBaseItem* item = FindByCode(ItemCode))
        Delete(IndexOf(item));
    EnsureOther();
}

// Also reorders the list itself, since "其它" is moved to the end before the codes are gathered.
// False only when no target list is given.
bool TCaCompCodeList::GetCodeList(QStringList* AItemCodeList)
{
    if (!AItemCodeList)
        return false;
    SortOtherItem();
    AItemCodeList->clear();
    for (TObject* obj : FItems) {
        const QString code = static_cast<TCaBaseItem*>(obj)->GetCode();
        // A code that occurs twice is reported once, at its first place and in its first spelling,
        // so the result can be shorter than Count().
        const bool held = std::any_of(AItemCodeList->cbegin(), AItemCodeList->cend(),
                                      [&](const QString& c) { return SameText(c, code); });
        if (!held)
            AItemCodeList->append(code);
    }
    return true;
}

// --- Subclass ----------------------------------------------------------------------------------

QString TCaCompSubClass::GetOwnerCategory() const { return NearestOwnerCode<TCaCompCategory>(FOwner); }
QString TCaCompSubClass::GetOwnerCompSpec() const { return NearestOwnerCode<TCaCompSpec>(FOwner); }

// Looks for a counterpart by the base class's means first, then by the codes of speciality,
// category and subclass. The second way needs the owner chain: a subclass outside a tree gives
// empty codes for the upper two.
TObject* TCaCompSubClass::ExistsProject(TObject* DstProject)
{
    if (TObject* found = TCaPersistentBaseItem::ExistsProject(DstProject))
        return found;
    ICaProject* prj = ProjectOf(DstProject);
    return prj ? prj->GetSameCompSubClass(GetOwnerCompSpec(), GetOwnerCategory(), GetCode()) : nullptr;
}

// A subclass has no list to receive anything, so the object to add is ignored and only the
// subclass's own counterpart is returned.
TObject* TCaCompSubClass::AddToProject(TObject* DstProject, TObject* ADstOwner, TObject*)
{
    return EnsureCounterpart(*this, DstProject, ADstOwner);
}

int TCaCompSubClass::WriteToStream(QIODevice* Stream)
{
    WriteText(Stream, QString(QLatin1String("<SubClass") % XMLAttrText("Code", GetCode()) % QLatin1String("></SubClass>")));
    return 0;
}

void TCaCompSubClass::ReadAttributes(const TCaSAXAttributes& Attrs) { ReadCode(*this, Attrs); }

// --- Subclass list -----------------------------------------------------------------------------

std::unique_ptr<TCaBaseItem> TCaCompSubClassList::NewElement() const { return std::make_unique<TCaCompSubClass>(); }

// The entries need no update: their owner is this list, and they reach the level above through it
// each time they are asked.
void TCaCompSubClassList::SetOwner(TObject* AOwner)
{
    FOwner = AOwner;
}

// Merges by code alone through AddItem; the source and its entries are not changed, and no source
// means no change here.
void TCaCompSubClassList::MergeProperties(const TCaCompSubClassList* Src)
{
    if (!Src)
        return;
    for (int i = 0; i < Src->Count(); ++i)
        AddItem(Src->GetSubClass(i)->GetCode());
}

// The entries are copied as new objects, each linked to this list before its own Assign. A source
// of another type gets no further than the base class's part.
void TCaCompSubClassList::Assign(const TObject* Src)
{
    TCaBaseItem::Assign(Src);
    auto* src = dynamic_cast<const TCaCompSubClassList*>(Src);
    if (!src)
        return;
    for (int i = 0; i < src->Count(); ++i) {
        auto sub = std::make_unique<TCaCompSubClass>();
        sub->SetOwner(this);
        sub->Assign(src->GetSubClass(i));
        (void)Add(std::move(sub));
    }
}

// Builds the whole text in memory and writes it once. The entries are put in as short elements
// here instead of through their own WriteToStream; to an XML reader both forms are the same.
int TCaCompSubClassList::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(GetElementName());
    QString text = QLatin1Char('<') % name % XMLAttrText("Code", GetCode()) % QLatin1Char('>');
    for (TObject* obj : FItems)
        text += QLatin1String("<SubClass") % XMLAttrText("Code", static_cast<TCaBaseItem*>(obj)->GetCode()) % QLatin1String("/>");
    text += QLatin1String("</") % name % QLatin1Char('>');
    WriteText(Stream, text);
    return 0;
}

void TCaCompSubClassList::ReadAttributes(const TCaSAXAttributes& Attrs) { ReadCode(*this, Attrs); }

void TCaCompSubClassList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    // The list's own element comes in this way when it is the root of the text read; its
    // attributes belong to the list, and no child is made.
    if (SameText(Name, GetElementName())) {
        ReadAttributes(Attrs);
        return;
    }
    if (!SameText(Name, QStringLiteral("SubClass")))
        return;
    auto sub = std::make_unique<TCaCompSubClass>();
    TObject* none = nullptr;
    (void)sub->StartElement(SelfAttrMarker, Attrs, none);
    sub->SetOwner(this);
    // Child only borrows the pointer, the list owns the object. The entry goes straight into
    // FItems, so reading does not pass through Add.
    Child = sub.get();
    FItems.push_back(sub.release());
}

// --- Category ----------------------------------------------------------------------------------

TCaCompCategory::TCaCompCategory() : FCaCompSubClassList(std::make_unique<TCaCompSubClassList>()) { }

TCaCompCategory::~TCaCompCategory() = default;

QString TCaCompCategory::GetOwnerCompSpec() const { return NearestOwnerCode<TCaCompSpec>(FOwner); }

// The subclass list is copied into the existing list object, so pointers to that list stay valid.
void TCaCompCategory::Assign(const TObject* Src)
{
    TCaPersistentBaseItem::Assign(Src);
    if (auto* src = dynamic_cast<const TCaCompCategory*>(Src))
        FCaCompSubClassList->Assign(src->FCaCompSubClassList.get());
}

// The only place here that links the subclass list to its category. Without it a subclass's climb
// would stop at the list, and its category and speciality codes would come back empty.
void TCaCompCategory::SetOwner(TObject* AOwner)
{
    FOwner = AOwner;
    FCaCompSubClassList->SetOwner(this);
}

TObject* TCaCompCategory::ExistsProject(TObject* DstProject)
{
    if (TObject* found = TCaPersistentBaseItem::ExistsProject(DstProject))
        return found;
    ICaProject* prj = ProjectOf(DstProject);
    return prj ? prj->GetSameCompCategory(GetOwnerCompSpec(), GetCode()) : nullptr;
}

// Without an object this makes or finds the category's own counterpart, which is how a subclass
// has its upper level copied. With a subclass it passes that on to the counterpart's list; an
// object of another type is refused with none.
TObject* TCaCompCategory::AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj)
{
    if (!AddObj)
        return EnsureCounterpart(*this, DstProject, ADstOwner);
    if (!dynamic_cast<TCaCompSubClass*>(AddObj))
        return nullptr;
    // The template argument must be written out, because T cannot be deduced from a lambda. The
    // return type is named so that the lambda converts to the function pointer, whose result is
    // the base list.
    return HandToCounterpartList<TCaCompCategory>(*this, DstProject, ADstOwner, AddObj, [](TCaCompCategory& c) -> TCaBaseItemList* {
        return c.GetCaCompSubClassList();
    });
}

int TCaCompCategory::WriteToStream(QIODevice* Stream)
{
    WriteText(Stream, QString(QLatin1String("<Category") % XMLAttrText("Code", GetCode()) % QLatin1Char('>')));
    // The subclasses are written directly inside the category, with no element for their list;
    // ReadChildElement below expects this form.
    for (int i = 0; i < FCaCompSubClassList->Count(); ++i)
        WriteChild(Stream, FCaCompSubClassList->GetItem(i), QString());
    WriteText(Stream, QStringLiteral("</Category>"));
    return 0;
}

void TCaCompCategory::ReadAttributes(const TCaSAXAttributes& Attrs) { ReadCode(*this, Attrs); }

void TCaCompCategory::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result)
{
    // Passed on unchanged, because a subclass element belongs to the list although the file shows
    // it directly under the category.
    FCaCompSubClassList->ReadChildElement(Name, Attrs, Child, Result);
}

// --- Category list -----------------------------------------------------------------------------

std::unique_ptr<TCaBaseItem> TCaCompCategoryList::NewElement() const { return std::make_unique<TCaCompCategory>(); }

TCaCompSubClassList* TCaCompCategoryList::GetItemListByCode(const QString& ACategory) const
{
    TCaCompCategory* category = GetItemByCode(ACategory);
    return category ? category->GetCaCompSubClassList() : nullptr;
}

// Goes level by level: AddItem gives the entry for the source's code, then the subclasses are
// merged into that entry. Entries that exist only here remain.
void TCaCompCategoryList::MergeProperties(const TCaCompCategoryList* Src)
{
    if (!Src)
        return;
    for (int i = 0; i < Src->Count(); ++i) {
        TCaCompCategory* source = Src->GetCategory(i);
        AddItem(source->GetCode())->GetCaCompSubClassList()->MergeProperties(source->GetCaCompSubClassList());
    }
}

void TCaCompCategoryList::Assign(const TObject* Src)
{
    TCaBaseItem::Assign(Src);
    auto* src = dynamic_cast<const TCaCompCategoryList*>(Src);
    if (!src)
        return;
    // Filled through AddItem by code, unlike the subclass and speciality lists, which add a new
    // object for each source entry.
    for (int i = 0; i < src->Count(); ++i) {
        TCaCompCategory* source = src->GetCategory(i);
        AddItem(source->GetCode())->Assign(source);
    }
}

// --- Speciality --------------------------------------------------------------------------------

TCaCompSpec::TCaCompSpec() : FCaCompCategoryList(std::make_unique<TCaCompCategoryList>())
{
    // The loop list is created by class name. If the factory gives none, FLoopList stays empty, so
    // code that uses it has to allow for that. An object that is no TCaBaseItemList is freed when
    // the constructor ends.
    std::unique_ptr<TCaBaseItem> loops = BaseItemFactory().CreateCaBaseItemByName(QStringLiteral("TCaLoopList"));
    if (auto* list = dynamic_cast<TCaBaseItemList*>(loops.get())) {
        (void)loops.release();
        FLoopList.reset(list);
    }
}

TCaCompSpec::~TCaCompSpec()
{
    // The loops leave first: they may ask the speciality for its code while they go.
    FLoopList.reset();
    FCaCompCategoryList.reset();
}

ICaLoopList* TCaCompSpec::LoopIntf() const { return Supports<ICaLoopList>(FLoopList.get()); }

// Chooses the initial loops by the exact code; "其它" and unknown codes share the last branch. A
// speciality still coded "电气工程" would land there too, so the old code has to be replaced before
// this runs.
void TCaCompSpec::InitLoopList()
{
    ICaLoopList* loops = LoopIntf();
    if (!loops)
        return;
    const QString code = GetCode();
    if (code == QStringLiteral("电气"))
        loops->InitElectricLoopList();
    else if (code == QStringLiteral("给排水"))
        loops->InitWaterLoopList();
    else if (code == QStringLiteral("消防"))
        loops->InitFireControlLoopList();
    else if (code == QStringLiteral("通风空调"))
        loops->InitAirConditionLoopList();
    else if (code == QStringLiteral("弱电"))
        loops->InitWeakElectricLoopList();
    else
        loops->InitOtherLoopList();
}

TObject* TCaCompSpec::GetSameLoop(TObject* ALoop) const
{
    ICaLoopList* loops = LoopIntf();
    return loops ? loops->GetSameLoop(ALoop) : nullptr;
}

void TCaCompSpec::CreateCompAndLoopRelation()
{
    if (ICaLoopList* loops = LoopIntf())
        loops->CreateCompRelation();
}

void TCaCompSpec::FixLoopCompIDPath()
{
    if (ICaLoopList* loops = LoopIntf())
        loops->FixLoopCompIDPath();
}

// The path is made of IDs joined by backslashes, this element's own first. With ID 12, the path
// "12\34\56" leaves "34\56" for the lists below.
TObject* TCaCompSpec::FindItemByIDPath(const QString& vIDPath)
{
    const QString id = GetID();
    if (vIDPath == id)
        return this;
    // The separator is part of the test: without it, ID 12 would also accept a path that begins
    // with 123.
    if (!vIDPath.startsWith(id + QLatin1Char('\\')))
        return nullptr;
    const QString rest = vIDPath.mid(id.size() + 1);
    // Loops are searched before categories, so a loop wins if both could answer to the same rest.
    if (FLoopList)
        if (TObject* hit = FLoopList->FindItemByIDPath(rest))
            return hit;
    return FCaCompCategoryList->FindItemByIDPath(rest);
}

void TCaCompSpec::Assign(const TObject* Src)
{
    TCaPersistentBaseItem::Assign(Src);
    auto* src = dynamic_cast<const TCaCompSpec*>(Src);
    if (!src)
        return;
    // Loops are copied only when both sides have a loop list; the categories are copied in any
    // case.
    if (FLoopList && src->FLoopList)
        FLoopList->Assign(src->FLoopList.get());
    FCaCompCategoryList->Assign(src->FCaCompCategoryList.get());
}

// Links both lists to the speciality, so that loops, categories and subclasses can find it by
// climbing.
void TCaCompSpec::SetOwner(TObject* AOwner)
{
    TCaPersistentBaseItem::SetOwner(AOwner);
    FCaCompCategoryList->SetOwner(this);
    if (FLoopList)
        FLoopList->SetOwner(this);
}

TObject* TCaCompSpec::ExistsProject(TObject* DstProject)
{
    if (TObject* found = TCaPersistentBaseItem::ExistsProject(DstProject))
        return found;
    ICaProject* prj = ProjectOf(DstProject);
    return prj ? prj->GetSameCompSpec(GetCode()) : nullptr;
}

// Sorts what it is given: nothing means the speciality's own counterpart, a loop goes to the loop
// list and a category to the category list. Any other object gives none and stays with the caller.
TObject* TCaCompSpec::AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj)
{
    if (!AddObj)
        return EnsureCounterpart(*this, DstProject, ADstOwner);
    // A loop is recognised by its interface, as its class is not known here. If the counterpart
    // has no loop list, the loop is refused.
    if (Supports<ICaLoop>(AddObj))
        return HandToCounterpartList<TCaCompSpec>(*this, DstProject, ADstOwner, AddObj,
                                                  [](TCaCompSpec& s) { return s.Looplist(); });
    if (dynamic_cast<TCaCompCategory*>(AddObj))
        return HandToCounterpartList<TCaCompSpec>(*this, DstProject, ADstOwner, AddObj, [](TCaCompSpec& s) -> TCaBaseItemList* {
            return s.GetCaCompCategoryList();
        });
    return nullptr;
}

int TCaCompSpec::WriteToStream(QIODevice* Stream)
{
    WriteText(Stream, QString(QLatin1String("<Spec") % XMLAttrText("Code", GetCode()) % XMLAttrText("ID", Int64ToXMLStr(FID)) %
                              QLatin1Char('>')));
    // The element is written even without loops. When it is read back, ReadChildElement clears the
    // loop list on meeting it, so an empty list is restored as empty.
    if (FLoopList && FLoopList->Count() > 0)
        WriteChild(Stream, FLoopList.get(), QStringLiteral("LoopList"));
    else
        WriteText(Stream, u"<LoopList/>");
    for (int i = 0; i < FCaCompCategoryList->Count(); ++i)
        WriteChild(Stream, FCaCompCategoryList->GetItem(i), QString());
    WriteText(Stream, u"</Spec>");
    return 0;
}

void TCaCompSpec::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    ReadStoredID(Attrs);
    ReadCode(*this, Attrs);
}

void TCaCompSpec::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    if (SameText(Name, QStringLiteral("LoopList"))) {
        // Without a loop list Child is left as it came, so this object takes nothing from the
        // element.
        if (!FLoopList)
            return;
        // The loop list is reused, not replaced, so loops it already holds must go first or the
        // ones read would be added to them.
        FLoopList->Clear();
        TObject* none = nullptr;
        (void)FLoopList->StartElement(SelfAttrMarker, Attrs, none);
        Child = FLoopList.get();
    } else if (SameText(Name, QStringLiteral("Category"))) {
        auto category = std::make_unique<TCaCompCategory>();
        TObject* none = nullptr;
        (void)category->StartElement(SelfAttrMarker, Attrs, none);
        category->SetOwner(FCaCompCategoryList.get());
        // Taken before the move below, which leaves the unique_ptr empty; the list then owns the
        // category.
        Child = category.get();
        (void)FCaCompCategoryList->Add(std::move(category));
    }
}

// --- Speciality list ---------------------------------------------------------------------------

std::unique_ptr<TCaBaseItem> TCaCompSpecList::NewElement() const { return std::make_unique<TCaCompSpec>(); }

// Finds the code with ==, unlike DelItemText. Deleting "其它" leaves a new, empty entry in its
// place.
void TCaCompSpecList::DelItem(const QString& ItemCode)
{
    const int index = IndexofCode(ItemCode);
    if (index >= 0)
        Delete(index);
    EnsureOther();
}

TCaCompSpec* TCaCompSpecList::GetItemByCode(const QString& ASpecCode)
{
    static const QString oldElectric = QStringLiteral("电气工程");
    for (int i = 0; i < Count(); ++i) {
        TCaCompSpec* spec = GetSpec(i);
        // The old code is replaced during the search, before the comparison. In a list holding
        // only "电气工程", a search for "电气" therefore succeeds and one for "电气工程" finds none.
        // Specialities behind the match are not visited and keep their code.
        if (spec->GetCode() == oldElectric)
            spec->SetCode(CompSpecOrder().first());
        if (SameText(spec->GetCode(), ASpecCode))
            return spec;
    }
    return nullptr;
}

TCaCompCategoryList* TCaCompSpecList::GetItemListByCode(const QString& ASpec)
{
    TCaCompSpec* spec = GetItemByCode(ASpec);
    return spec ? spec->GetCaCompCategoryList() : nullptr;
}

// An unknown speciality falls back to the loops of "其它". The result can still be none, when that
// entry is absent too or has no loop list.
TCaBaseItemList* TCaCompSpecList::GetLoopListBySpecCode(const QString& ASpec)
{
    TCaCompSpec* spec = GetItemByCode(ASpec);
    if (!spec)
        spec = GetItemByCode(OtherCode());
    return spec ? spec->Looplist() : nullptr;
}

void TCaCompSpecList::GetAllLoopListRecord(QStringList& ALoopCodeList, QStringList& ALoopIDPathList)
{
    ALoopCodeList.clear();
    ALoopIDPathList.clear();
    // Follows the fixed order, not the order of the list, and so leaves out a speciality whose
    // code is not in CompSpecOrder. Codes and paths are appended in the same step, which keeps
    // both lists in the same speciality order.
    for (const QString& code : CompSpecOrder()) {
        TCaCompSpec* spec = GetItemByCode(code);
        auto* loops = spec ? Supports<ICaLoopList>(spec->Looplist()) : nullptr;
        if (!loops)
            continue;
        QStringList codes, paths;
        loops->GetRecordList(codes, paths);
        ALoopCodeList += codes;
        ALoopIDPathList += paths;
    }
}

// Searches only the speciality that the loop itself names; an object that is no loop gives none.
TObject* TCaCompSpecList::GetSameLoop(TObject* ALoop)
{
    auto* loop = Supports<ICaLoop>(ALoop);
    if (!loop)
        return nullptr;
    TCaCompSpec* spec = GetItemByCode(loop->GetSpec());
    return spec ? spec->GetSameLoop(ALoop) : nullptr;
}

void TCaCompSpecList::InitLoopList()
{
    for (int i = 0; i < Count(); ++i)
        GetSpec(i)->InitLoopList();
}

void TCaCompSpecList::ClearLoopList()
{
    for (int i = 0; i < Count(); ++i)
        if (TCaBaseItemList* loops = GetSpec(i)->Looplist())
            loops->Clear();
}

void TCaCompSpecList::CreateCompAndLoopRelation()
{
    for (int i = 0; i < Count(); ++i)
        GetSpec(i)->CreateCompAndLoopRelation();
}

void TCaCompSpecList::FixLoopCompIDPath()
{
    for (int i = 0; i < Count(); ++i)
        GetSpec(i)->FixLoopCompIDPath();
}

// Moves the known codes to the front in the fixed order. Each missing code shifts the later
// targets by one: X, "其它", "消防", "电气" becomes "电气", "消防", "其它", X. There "消防" has position 2 in
// the order but goes to 1, as "弱电" is missing. Unknown codes end up behind "其它".
void TCaCompSpecList::SortItem()
{
    int missing = 0;
    const QStringList& order = CompSpecOrder();
    for (int i = 0; i < order.size(); ++i) {
        const int index = IndexofCode(order[i]);
        if (index < 0)
            ++missing;
        else if (index != i - missing)
            Move(index, i - missing);
    }
}

// Replaces the old code in all specialities at once, where GetItemByCode does so only as far as it
// searches.
void TCaCompSpecList::FixedCompSpec()
{
    for (int i = 0; i < Count(); ++i)
        if (GetSpec(i)->GetCode() == QStringLiteral("电气工程"))
            GetSpec(i)->SetCode(CompSpecOrder().first());
}

void TCaCompSpecList::UpgradeFor3_0_0()
{
    for (int i = 0; i < Count(); ++i) {
        TCaCompSpec* spec = GetSpec(i);
        // Only "电气" is treated, so a speciality still coded "电气工程" is passed over; FixedCompSpec
        // has to run first. The rename is the one that UpgradeCompClass3_0_0 makes in the
        // component sets, and both must agree for a set to find its category.
        if (spec->GetCode() != CompSpecOrder().first())
            continue;
        if (TCaCompCategory* category = spec->GetItemByCode(QStringLiteral("调试")))
            category->SetCode(QStringLiteral("电气调整试验"));
    }
}

// Merges categories and subclasses but no loops: a speciality added here gets its code and
// categories from the source, not its loops.
void TCaCompSpecList::MergeProperties(const TCaCompSpecList* Src)
{
    if (!Src)
        return;
    for (int i = 0; i < Src->Count(); ++i) {
        TCaCompSpec* source = Src->GetSpec(i);
        const int index = IndexofCode(source->GetCode());
        TCaCompSpec* target = index >= 0 ? GetSpec(index) : AddItem(source->GetCode());
        target->GetCaCompCategoryList()->MergeProperties(source->GetCaCompCategoryList());
    }
}

void TCaCompSpecList::Assign(const TObject* Src)
{
    TCaBaseItem::Assign(Src);
    auto* src = dynamic_cast<const TCaCompSpecList*>(Src);
    if (!src)
        return;
    for (int i = 0; i < src->Count(); ++i) {
        auto spec = std::make_unique<TCaCompSpec>();
        // Linked before the copying, so the speciality already has its place in the tree while its
        // content is assigned.
        spec->SetOwner(this);
        spec->Assign(src->GetSpec(i));
        (void)Add(std::move(spec));
    }
}

int TCaCompSpecList::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(GetElementName());
    WriteText(Stream, QString(QLatin1Char('<') % name % XMLAttrText("Code", GetCode()) % XMLAttrText("ID", Int64ToXMLStr(FID)) %
                              QLatin1Char('>')));
    for (TObject* spec : FItems)
        WriteChild(Stream, spec, QString());
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
    return 0;
}

void TCaCompSpecList::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    ReadStoredID(Attrs);
    ReadCode(*this, Attrs);
}

void TCaCompSpecList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    // Its own element when the list is the root of the text read.
    if (SameText(Name, GetElementName())) {
        ReadAttributes(Attrs);
        return;
    }
    if (!SameText(Name, QStringLiteral("Spec")))
        return;
    auto spec = std::make_unique<TCaCompSpec>();
    // The owner first, so that the speciality enters the index under its full ID path.
    spec->SetOwner(this);
    TObject* none = nullptr;
    (void)spec->StartElement(SelfAttrMarker, Attrs, none);
    // Child gets the bare pointer before the unique_ptr is moved away; the list owns the
    // speciality from the next line on.
    Child = spec.get();
    (void)Add(std::move(spec));
}
