/*
 * Keeps two owning lists: one of components, held by unique_ptr, that sorts, searches, calculates
 * and saves them, and one of template components that also reads and writes its XML element. In
 * the first, the edits by position or object go through FItems with the list as Sender, so that
 * the items' hooks run; Assign fills the array directly. Calc runs the components in order while
 * fetching the memory of the next ones, then settles FCalcPool and marks the list calculated. The
 * template list tests the type of what it is given before passing it to the base list.
 */
#include "BusiModel/components/unCaBaseComponentList.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaPrefetch.h"
#include "BusiModel/foundation/unPropUtils.h"
#include "BusiModel/foundation/unTextAfterBackslash.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include <QStringBuilder>
#include <algorithm>

namespace {
// Marked noreturn so that functions with a return value can consist of this call alone.
[[noreturn]] void RaiseNotImplemented() { throw ECaException(QStringLiteral("方法未实现！")); }
TCaBaseComponent* AsComp(TObject* AObj) { return dynamic_cast<TCaBaseComponent*>(AObj); }
const QString TemplateClassName = QStringLiteral("TCaTemplateComponent");
} // namespace

// A new list gets its own GUID and starts as modified, although it is still empty.
TCaBaseComponentList::TCaBaseComponentList()
    : FStorageOper(std::make_unique<TCaStorageOper>()), FStorageData(std::make_unique<TCaStorageData>())
{
    FStorageOper->SetOwenr(this);
    FStorageData->SetGUID(NewGUIDString());
    FStorageData->SetIsModified(true);
}

TCaBaseComponentList::~TCaBaseComponentList()
{
    // Components leave while the list (their owner) is whole.
    FItems.Items.clear();
}

void TCaBaseComponentList::Assign(const TObject* Src)
{
    // A source of another type leaves this list untouched, because the test comes before the old
    // components are dropped.
    const auto* src = dynamic_cast<const TCaBaseComponentList*>(Src);
    if (!src)
        return;
    TCaPersistentBaseItem::Assign(Src);
    FItems.Items.clear();
    for (const auto& comp : src->FItems.Items) {
        auto copy = std::make_unique<TCaBaseComponent>();
        // The owner is set before the copy enters the list and before its data is assigned, so
        // Assign already runs on a component in its final place. The raw pointer is needed because
        // the move empties copy.
        copy->SetOwner(this);
        TCaBaseComponent* raw = copy.get();
        FItems.Items.push_back(std::move(copy));
        raw->Assign(comp.get());
    }
}

bool TCaBaseComponentList::Equals(const TObject* Item) const
{
    // Order counts, and so does the calculated flag: two lists with equal components differ while
    // only one of them is calculated. The counts are compared first, so At(i) finds a component in
    // both lists inside the loop.
    const auto* other = dynamic_cast<const TCaBaseComponentList*>(Item);
    if (!other || !TCaPersistentBaseItem::Equals(Item) || FCalced != other->FCalced || Count() != other->Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!FItems.At(i)->Equals(other->FItems.At(i)))
            return false;
    return true;
}

// --- List ------------------------------------------------------------------------------------

int TCaBaseComponentList::Add(TObject* AObj)
{
    TCaBaseComponent* comp = AsComp(AObj);
    return comp ? FItems.Append(this, comp) : -1;
}

void TCaBaseComponentList::Insert(int index, TObject* AObj)
{
    if (TCaBaseComponent* comp = AsComp(AObj))
        FItems.InsertAt(this, index, comp);
}

void TCaBaseComponentList::Delete(int index)
{
    // The component is looked up first, so a position outside the list ends here. Otherwise the
    // hook runs while the component is still held, and reset destroys it afterwards.
    if (TCaBaseComponent* comp = FItems.At(index))
        FItems.TakeWithHook(this, comp).reset();
}

int TCaBaseComponentList::Remove(TObject* AObj)
{
    // Null fails this cast too and raises. The test asks only for a base item, which is wider than
    // the component test of Add and Insert.
    if (!dynamic_cast<TCaBaseItem*>(AObj))
        throw ECaException(QStringLiteral("TCaBaseComponentList的子项必须是TCaBaseItem或其派生类!"));
    int index = -1;
    FItems.TakeWithHook(this, AObj, &index).reset();
    return index;
}

TObject* TCaBaseComponentList::Extract(TObject* AObj)
{
    if (!dynamic_cast<TCaBaseItem*>(AObj))
        throw ECaException(QStringLiteral("TCaComponentList的子项必须是TCaBaseItem或其派生类!"));
    // After release the caller owns the object; the list no longer destroys it.
    return FItems.TakeWithHook(this, AObj).release();
}

void TCaBaseComponentList::Move(int CurIndex, int NewIndex) { FItems.MoveItem(CurIndex, NewIndex); }

void TCaBaseComponentList::Clear()
{
    // From the back, so that the positions still to be visited do not shift as components leave.
    for (int i = Count() - 1; i >= 0; --i)
        Delete(i);
}

void TCaBaseComponentList::Sort(const QStringList& lstPropName, const QList<quint32>& lstOptions)
{
    // Only bit 0, the descending flag, is passed on: an option word of 3 becomes 1, and 2 becomes
    // 0.
    QList<quint32> options;
    for (quint32 option : lstOptions)
        options << (option & 1u);
    // A merge sort: comparisons that fail count as equal, which a quicksort must not meet.
    std::stable_sort(FItems.Items.begin(), FItems.Items.end(), [&](const auto& a, const auto& b) {
        return ComparePropKeys(a.get(), b.get(), lstPropName, options) < 0;
    });
}

// --- Lookups ------------------------------------------------------------------------------------

int TCaBaseComponentList::IndexWhere(const std::function<bool(const TCaBaseComponent&)>& AMatch) const
{
    for (int i = 0; i < Count(); ++i)
        if (AMatch(*FItems.At(i)))
            return i;
    return -1;
}

TCaBaseComponent* TCaBaseComponentList::FindTwoLevels(const std::function<bool(const TCaBaseComponent&)>& AMatch) const
{
    // With A holding a sub-component X, followed by a top-level X, a search for X answers A's
    // sub-component. Deeper levels are not searched.
    for (const auto& comp : FItems.Items) {
        if (AMatch(*comp))
            return comp.get();
        for (int i = 0; i < comp->Count(); ++i)
            if (AMatch(*comp->GetSubComp(i)))
                return comp->GetSubComp(i);
    }
    return nullptr;
}

// The three IndexOf lookups see the top level only, so they can answer -1 for a component that the
// matching GetComponentBy method finds one level down.
int TCaBaseComponentList::IndexOfCompCode(const QString& ACompCode) const
{
    return IndexWhere([&](const TCaBaseComponent& c) { return SameText(c.GetCompCode(), ACompCode); });
}

int TCaBaseComponentList::IndexOfCode(const QString& ACode) const
{
    return IndexWhere([&](const TCaBaseComponent& c) { return SameText(c.GetCode(), ACode); });
}

int TCaBaseComponentList::IndexOfName(const QString& AName) const
{
    return IndexWhere([&](const TCaBaseComponent& c) { return SameText(c.GetName(), AName); });
}

TCaBaseComponent* TCaBaseComponentList::GetComponentByCode(const QString& ACode) const
{
    return FindTwoLevels([&](const TCaBaseComponent& c) { return SameText(c.GetCode(), ACode); });
}

TCaBaseComponent* TCaBaseComponentList::GetComponentByCompCode(const QString& ACompCode) const
{
    return FindTwoLevels([&](const TCaBaseComponent& c) { return SameText(c.GetCompCode(), ACompCode); });
}

TCaBaseComponent* TCaBaseComponentList::GetComponentByName(const QString& AName) const
{
    return FindTwoLevels([&](const TCaBaseComponent& c) { return SameText(c.GetName(), AName); });
}

TCaBaseComponent* TCaBaseComponentList::GetComponentByNamePath(const QString& ANamePath) const
{
    const qsizetype delim = ANamePath.indexOf(QLatin1Char('\\'));
    if (delim < 0) {
        // An unknown name gives index -1, for which At answers none.
        const int index = IndexOfName(ANamePath);
        return FItems.At(index);
    }
    const QString first = ANamePath.left(delim);
    const QString rest = TextAfterBackslash(ANamePath);
    // Names may repeat, so a match on the first part does not end the search: with two components
    // named "a", the path "a\b" is found in the second when the first has no "b".
    for (const auto& comp : FItems.Items)
        if (SameText(comp->GetName(), first))
            if (TCaBaseComponent* found = comp->GetComponentByNamePath(rest))
                return found;
    return nullptr;
}

IScript* TCaBaseComponentList::GetCompObjByID_Recusly(const QString& AID) const
{
    for (const auto& comp : FItems.Items) {
        if (comp->GetID() == AID)
            return comp.get();
        // The whole AID is handed on, so a path starts at the sub-components and does not include
        // the top-level component's own ID. The first answer in list order wins.
        if (IScript* found = comp->GetComponentByIDPath(AID))
            return found;
    }
    return nullptr;
}

// --- Calculation --------------------------------------------------------------------------------

namespace {

// A component's calculation mostly waits for memory: its parameters and their texts lie apart
// on the heap, and so do its sections, their shapes and the shapes' points. While one component
// calculates, those of the next few are asked for, a step per distance, each step reading only
// what the step before (one component earlier) asked for; so the loads of several components
// overlap. Nothing is kept: every step reads the live objects.
constexpr size_t CalcPrefetchAhead = 9;

// The section chain is the longer one: list, array, links, shape, its graphic and data, the
// point list, its array, the points.
[[gnu::always_inline]] inline void PrefetchSectionStep(const TCaSectionShapeList* ASections, size_t AAhead)
{
    // Distances 8 to 5 work on the list as a whole. From 4 down the shapes themselves are walked,
    // which relies on the earlier steps having asked for them. Distance 9 does not arrive here, as
    // the caller returns first.
    switch (AAhead) {
    case 8: ASections->PrefetchHeadForCalc(); return;
    case 7: ASections->PrefetchSectionsForCalc(); return;
    case 6: ASections->PrefetchLinksForCalc(); return;
    case 5: ASections->PrefetchShapesForCalc<TCaDigitizerShape>(); return;
    default: break;
    }
    ASections->ForEachLiveShapeForCalc([AAhead](const TObject* AShape) __attribute__((always_inline)) {
        const auto* shape = Supports<const TCaDigitizerShape>(AShape);
        // Shapes of other kinds have no point list to follow and are passed over.
        if (!shape)
            return;
        // The shape's parts are asked for one step before its point list is read at distance 3.
        if (AAhead == 4) {
            shape->PrefetchPartsForCalc();
            return;
        }
        const TCaPointList* points = shape->GetPointList();
        if (!points)
            return;
        switch (AAhead) {
        case 3: points->PrefetchHeadForCalc(); break;
        case 2: points->PrefetchArrayForCalc(); break;
        case 1: points->PrefetchPointsForCalc(); break;
        default: break;
        }
    });
}

// Inlined: as a call of its own it reads as a pure function, and the optimizer drops the call.
[[gnu::always_inline]] inline void PrefetchCalcStep(const TCaBaseComponent* AComp, size_t AAhead)
{
    // At this distance nothing of the component has been asked for yet, so the step returns before
    // reading a member; even GetParamList would wait for memory.
    if (AAhead == CalcPrefetchAhead) {
        // As far as a component reaches: the link to its sections lies past the base's lines.
        PrefetchBytes(AComp, sizeof(TCaComponent));
        return;
    }
    // The parameter chain has four steps against the eight of the sections, so it starts at
    // distance 4 and both chains end just before the component calculates. Component 20, for
    // example, is asked for while 11 calculates, its section list head at 12, its parameter list
    // head at 16, and its texts and points at 19.
    if (const TCaCompParamList* params = AComp->GetParamList()) {
        switch (AAhead) {
        case 4: params->PrefetchHeadForCalc(); break;
        case 3: params->PrefetchArraysForCalc(); break;
        case 2: params->PrefetchParamsForCalc(); break;
        case 1: params->PrefetchTextsForCalc(); break;
        default: break;
        }
    }
    // The measures come from the sections and their linked shapes.
    const auto* comp = Supports<const TCaComponent>(AComp);
    // A plain base component has no sections here, so only its parameters are fetched.
    if (const TCaSectionShapeList* sections = comp ? comp->GetSectionShapeList() : nullptr)
        PrefetchSectionStep(sections, AAhead);
}

} // namespace

int TCaBaseComponentList::Calc()
{
    // A calculated list answers 0 whatever the last pass returned; SetCalced(false) is needed to
    // make it calculate again.
    if (FCalced)
        return 0;
    // Both pools are emptied first, so that entries of an earlier pass do not take part in this
    // one.
    FCalcPool.Clear();
    FCalcedPool.Clear();
    const auto& items = FItems.Items;
    for (size_t at = 0; at < items.size(); ++at) {
        // The bound cuts the distances near the end: with 5 components, position 3 prefetches only
        // position 4. The first components get a shorter run-up, component 3 only distances 3 to
        // 1, which affects speed and not results.
        for (size_t ahead = 1; ahead <= CalcPrefetchAhead && at + ahead < items.size(); ++ahead)
            PrefetchCalcStep(items[at + ahead].get(), ahead);
        const auto& comp = items[at];
        // Components already calculated are neither run again nor entered in FCalcedPool; those
        // that fail are entered like the rest.
        if (!comp->Calced()) {
            // A failing component does not stop the pass; the pool settles what it can.
            (void)comp->Calc();
            FCalcedPool.Add(comp.get());
        }
    }
    // The pool runs after the whole pass, and its result alone is returned. The flag is set even
    // when that result is an error.
    const int result = FCalcPool.Calc();
    FCalced = true;
    return result;
}

// --- Storage ------------------------------------------------------------------------------------

QString TCaBaseComponentList::GetStorageFileName() const { RaiseNotImplemented(); }
QString TCaBaseComponentList::GetStorageNodeName() const { RaiseNotImplemented(); }
int TCaBaseComponentList::LoadFromFile(const QString&) { RaiseNotImplemented(); }

int TCaBaseComponentList::SaveToFilePath(const QString& AFilePath)
{
    // The path is stored before the file name is asked for, so it stays set if GetStorageFileName
    // raises.
    SetLoadSavePath(AFilePath);
    const QString file = StorageFilePath(AFilePath, GetStorageFileName());
    // The save's failure is the project's psError; the list answers 0 as its callers expect.
    (void)FStorageOper->SaveToFile(file);
    return 0;
}

// --- Template components --------------------------------------------------------------------------

bool TCaTemplateComponentList::IsTemplate(const TObject* AObj)
{
    // Both casts must hold: the interface marks a template, and the component type is what
    // ExistEqualItem relies on. Null gives false.
    return dynamic_cast<const ICaTemplateComponent*>(AObj) && dynamic_cast<const TCaBaseComponent*>(AObj);
}

void TCaTemplateComponentList::RaiseNotTemplate()
{
    throw ECaException(QStringLiteral("TCaTemplateComponentList的子项必须是TCaTemplateComponent或其派生类!"));
}

void TCaTemplateComponentList::SetOwner(TObject* AOwner)
{
    TCaBaseItemList::SetOwner(AOwner);
    // The items are owned by this list, not by AOwner, so they are pointed at the list again
    // whenever its own owner changes.
    for (TObject* obj : FItems)
        if (auto* item = dynamic_cast<TCaBaseItem*>(obj))
            item->SetOwner(this);
}

TObject* TCaTemplateComponentList::AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj)
{
    auto* owner = Supports<ICaCopyPaste>(FOwner);
    return owner ? owner->AddToProject(DstProject, ADstOwner, AddObj) : nullptr;
}

int TCaTemplateComponentList::Add(TObject* AObj)
{
    if (!IsTemplate(AObj))
        return -1;
    auto* item = dynamic_cast<TCaBaseItem*>(AObj);
    // Taken before the item is added, when the count is the position it will get; both hooks and
    // the caller receive this same index.
    const int index = Count();
    item->BeforeInsert(this, index);
    TCaBaseItemList::Add(AObj);
    item->AfterInsert(this, index);
    return index;
}

void TCaTemplateComponentList::Insert(int index, TObject* AObj)
{
    if (IsTemplate(AObj))
        TCaBaseItemList::Insert(index, AObj);
}

void TCaTemplateComponentList::Delete(int index)
{
    // Outside the list there is no template to find, so the type test also catches a bad position
    // and raises.
    TObject* obj = GetItem(index);
    if (!IsTemplate(obj))
        RaiseNotTemplate();
    // The hook comes first because the item must still exist when it is told.
    dynamic_cast<TCaBaseItem*>(obj)->BeforeDele(this);
    TCaBaseItemList::Delete(index);
}

int TCaTemplateComponentList::Remove(TObject* AObj)
{
    if (!IsTemplate(AObj))
        RaiseNotTemplate();
    dynamic_cast<TCaBaseItem*>(AObj)->BeforeDele(this);
    return TCaBaseItemList::Remove(AObj);
}

TObject* TCaTemplateComponentList::Extract(TObject* AObj)
{
    if (!IsTemplate(AObj))
        RaiseNotTemplate();
    dynamic_cast<TCaBaseItem*>(AObj)->BeforeDele(this);
    return TCaBaseItemList::Extract(AObj);
}

void TCaTemplateComponentList::Clear()
{
    for (int i = Count() - 1; i >= 0; --i)
        Delete(i);
}

bool TCaTemplateComponentList::ExistEqualItem(const TObject* AObj) const
{
    if (!IsTemplate(AObj))
        return false;
    return std::any_of(FItems.begin(), FItems.end(), [&](const TObject* item) {
        // The cast is used without a null test because Add and Insert let in only items that pass
        // IsTemplate.
        return dynamic_cast<const TCaBaseComponent*>(item)->Equals(AObj);
    });
}

void TCaTemplateComponentList::FixedCompDirect()
{
    for (TObject* obj : FItems)
        if (auto* temp = dynamic_cast<ICaTemplateComponent*>(obj))
            temp->FixedCompDirect();
}

int TCaTemplateComponentList::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(GetElementName());
    WriteText(Stream, QString(QLatin1Char('<') % name % QLatin1String(" ID=\"") % GetID() % QLatin1String("\">")));
    // The name "Comp" must agree with the one ReadChildElement accepts, or the templates written
    // here would be skipped on reading.
    for (TObject* obj : FItems)
        WriteChild(Stream, obj, QStringLiteral("Comp"));
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
    return 0;
}

void TCaTemplateComponentList::ReadAttributes(const TCaSAXAttributes& Attrs) { ReadStoredID(Attrs); }

void TCaTemplateComponentList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child,
                                                int&)
{
    // Its own element when the list is the root of what is read.
    if (SameText(Name, GetElementName())) {
        ReadAttributes(Attrs);
        return;
    }
    if (!SameText(Name, QStringLiteral("Comp")))
        return;
    // The unique_ptr owns the new item until it is handed over below, so an item that is not a
    // template is destroyed on return and Child keeps its value.
    std::unique_ptr<TCaBaseItem> item = BaseItemFactory().CreateCaBaseItemByName(TemplateClassName);
    if (!IsTemplate(item.get()))
        return;
    AddReadingChild(this, *this, std::move(item), Attrs, Child);
}
