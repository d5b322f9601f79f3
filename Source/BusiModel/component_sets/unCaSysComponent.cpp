/*
 * Ties the components of a library set to their set and to the library's system summaries. What
 * the components of a set share, such as name and category, is asked for along the owner chain.
 * The set's Add calls AfterInsert, which files a component and its sub-components in the
 * summaries; Delete and Remove call BeforeDele first, which takes their GUIDs out while the owners
 * can still be reached. A rename files a component anew. Reading and writing follow the XML tree,
 * where an object hands a nested element to the child that reads it. Snapshots copy a component
 * tree and rebuild its sub-components on restore.
 */
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringBuilder>

namespace {

// The Chinese parameter and group names in this source are UTF-8 bytes, so they must be decoded as
// such before they are compared with parameter codes.
QString U(const char* AUtf8) { return QString::fromUtf8(AUtf8); }

const QString& SummaryGroup()
{
    // Static, so the text is decoded once and the returned reference stays valid.
    static const QString group = U("计算结果");
    return group;
}

// For attributes without a usable default: text that is not a whole number, such as "2a", raises
// EXMLError instead of passing as 0.
qint32 RequiredInt(const TCaSAXAttributes& Attrs, const char* AName)
{
    qint32 value = 0;
    if (!TryStrToInt(Attrs.GetValueFromName(AName), value))
        throw EXMLError(QStringLiteral("\"%1\" is not a valid integer value").arg(Attrs.GetValueFromName(AName)));
    return value;
}

// "T" or "TRUE" in any case.
bool ReadFlag(const TCaSAXAttributes& Attrs, const char* AName)
{
    // A missing attribute reads as an empty string and so as false.
    const QString value = Attrs.ValueFromNameDef(AName, QString());
    return SameText(value, QStringLiteral("T")) || SameText(value, QStringLiteral("TRUE"));
}

// No library gives no list, so callers can hand over the result of a library lookup unchecked.
ICaSysCompSummaryList* SummaryListOf(ICaComponentStore* AStore)
{
    return AStore ? Supports<ICaSysCompSummaryList>(AStore->GetSysCompSummaryListObj()) : nullptr;
}

// Turns the library class into its interface. The conversion needs the full class declaration, and
// a null library stays null.
ICaComponentStore* StoreOf(TCaComponentStore* AStore) { return AStore; }

} // namespace

// --- Library component ---------------------------------------------------------------------------------

TCaSysComponent::TCaSysComponent() = default;

TCaSysComponent::~TCaSysComponent() = default;

// Answers only for a component directly in a set. A sub-component's owner is another component, so
// it gets none here and the two owner lookups exclude each other.
TCaSysComponentSet* TCaSysComponent::GetOwnerSet() const { return dynamic_cast<TCaSysComponentSet*>(FOwner); }

TCaSysComponent* TCaSysComponent::OwnerSysComp() const { return dynamic_cast<TCaSysComponent*>(FOwner); }

// Climbs to the topmost component and asks that one for its set. For an Item within an Item of a
// SysComp that is two steps up; the result is null when the topmost component has no set.
TCaSysComponentSet* TCaSysComponent::GetRootCompSet() const
{
    const TCaSysComponent* comp = this;
    while (TCaSysComponent* owner = comp->OwnerSysComp())
        comp = owner;
    return comp->GetOwnerSet();
}

// A component directly in a set shows the set's name even where its own FName differs.
QString TCaSysComponent::GetName() const
{
    if (TCaSysComponentSet* set = GetOwnerSet())
        return set->GetName();
    return FName;
}

void TCaSysComponent::SetName(const QString& Value)
{
    // FName is kept in step as well, because WriteToStream saves FName and not the name of the
    // set.
    FName = Value;
    if (TCaSysComponentSet* set = GetOwnerSet())
        set->SetName(Value);
    else
        CompSummaryParamChanged();
}

// Changes the component's own name only: the set is not renamed and no summary is filed anew.
void TCaSysComponent::SetFName(const QString& Value)
{
    if (FName != Value)
        FName = Value;
}

// A sub-component passes the question up until a component directly in a set answers with the
// set's value. A tree without a set gives an empty string. The category and the subclass are found
// the same way.
QString TCaSysComponent::GetCompSpec() const
{
    if (TCaSysComponentSet* set = GetOwnerSet())
        return set->GetCompSpec();
    if (TCaSysComponent* owner = OwnerSysComp())
        return owner->GetCompSpec();
    return QString();
}

QString TCaSysComponent::GetCompCategory() const
{
    if (TCaSysComponentSet* set = GetOwnerSet())
        return set->GetCompCategory();
    if (TCaSysComponent* owner = OwnerSysComp())
        return owner->GetCompCategory();
    return QString();
}

QString TCaSysComponent::GetCompSubClass() const
{
    if (TCaSysComponentSet* set = GetOwnerSet())
        return set->GetCompSubClass();
    if (TCaSysComponent* owner = OwnerSysComp())
        return owner->GetCompSubClass();
    return QString();
}

// Unlike the getter, this does not climb: on a sub-component or a component without a set the
// value is dropped. The two setters below keep the same rule.
void TCaSysComponent::SetCompSpec(const QString& Value)
{
    if (TCaSysComponentSet* set = GetOwnerSet())
        set->SetCompSpec(Value);
}

void TCaSysComponent::SetCompCategory(const QString& Value)
{
    if (TCaSysComponentSet* set = GetOwnerSet())
        set->SetCompCategory(Value);
}

void TCaSysComponent::SetCompSubClass(const QString& Value)
{
    if (TCaSysComponentSet* set = GetOwnerSet())
        set->SetCompSubClass(Value);
}

// The source belongs to the set at the top of the tree; a tree without one counts as ctSysStore.
TCompSetSoure TCaSysComponent::GetCompSetSoure() const
{
    TCaSysComponentSet* set = GetRootCompSet();
    return set ? set->GetCompSetSoure() : ctSysStore;
}

// The topmost component decides the direction for its whole tree. The FCompDirect of a
// sub-component has no effect while it has an owning component.
TCaCompDirection TCaSysComponent::GetCompDirect() const
{
    if (TCaSysComponent* owner = OwnerSysComp())
        return owner->GetCompDirect();
    return FCompDirect;
}

// The description and the drawing colour have no field of their own: they live as parameters, so
// they are copied and saved along with the parameter list.
QString TCaSysComponent::GetDescription() const { return FParamList->GetParamExprByCode(U("描述")); }

void TCaSysComponent::SetDescription(const QString& Value) { FParamList->SetParamExpr(U("描述"), Value); }

qint32 TCaSysComponent::GetDigitizerColor() const
{
    // A colour parameter whose text is no whole number counts as 0.
    qint32 value = 0;
    return TryStrToInt(FParamList->GetParamExprByCode(U("图形颜色")), value) ? value : 0;
}

void TCaSysComponent::SetDigitizerColor(qint32 Value) { FParamList->SetParamExpr(U("图形颜色"), IntToStr(Value)); }

QString TCaSysComponent::GetGUID() const
{
    // Even a const call may fill FGUID. Code that must not create an identity, such as the summary
    // lookups, therefore reads FGUID directly and tests it for empty.
    if (FGUID.isEmpty())
        FGUID = NewGUIDString();
    return FGUID;
}

QString TCaSysComponent::GetRootPath()
{
    auto* owner = Supports<ICaImagePath>(FOwner);
    return owner ? owner->GetRootPath() : QString();
}

// Returns the component's own image object, which stays owned by the component. Path and file name
// are set again on each call, since the owner and the GUID may have changed since the last one.
TCaComponentImage* TCaSysComponent::GetComponentImage() const
{
    auto* self = const_cast<TCaSysComponent*>(this);
    TCaComponentImage* image = FComponentImage.get();
    image->SetLoadSavePath(self->GetRootPath());
    image->SetFileName(GetGUID());
    TCaSysComponentSet* set = GetOwnerSet();
    if (!set)
        return image;
    // What the component lacks it shows from its set, loaded for this only.
    TCaComponentImage* setImage = set->GetComponentImage();
    // The picture, the thumbnail and the icon need the same steps, so each kind is described by
    // its four member functions and one loop serves them all.
    struct TKind {
        TCaComponentImageFile* (TCaComponentImage::*File)() const;
        TBitmap32* (TCaComponentImage::*Get)();
        void (TCaComponentImage::*Set)(const TBitmap32*);
        void (TCaComponentImage::*Unload)();
    };
    static const TKind kinds[] = {
        {&TCaComponentImage::PictureFileX, &TCaComponentImage::GetPictureFile, &TCaComponentImage::SetPictureFile,
         &TCaComponentImage::UnloadPictureImage},
        {&TCaComponentImage::ThumbnailFileX, &TCaComponentImage::GetThumbnailFile, &TCaComponentImage::SetThumbnailFile,
         &TCaComponentImage::UnloadThumbnailImage},
        {&TCaComponentImage::IconFileX, &TCaComponentImage::GetIconFile, &TCaComponentImage::SetIconFile,
         &TCaComponentImage::UnloadIconImage},
    };
    for (const TKind& kind : kinds) {
        // A picture the component has itself wins; the set is consulted only for a kind that is
        // missing or empty.
        TBitmap32* own = (image->*kind.Get)();
        if (own && !own->Empty())
            continue;
        // Must be read before the picture is fetched from the set. It tells whether the set
        // already held the picture in memory; if so, it is left loaded for its other users.
        const bool wasLoaded = ((setImage->*kind.File)())->GetLoaded();
        if (TBitmap32* shown = (setImage->*kind.Get)(); shown && !shown->Empty())
            (image->*kind.Set)(shown);
        if (!wasLoaded)
            (setImage->*kind.Unload)();
    }
    return image;
}

// Only this one name is answered here; other names go on to the base class.
bool TCaSysComponent::GetValueByName(const QString& Name, double& Value)
{
    if (Name == U("层高")) {
        Value = 1;
        return true;
    }
    return TCaBaseComponent::GetValueByName(Name, Value);
}

// --- System summaries ----------------------------------------------------------------------------------

bool TCaSysComponent::IsSummaryComp() const
{
    // Either a positive result or a filled list counts as a hit, so one parameter in the group is
    // enough.
    QList<TObject*> params;
    return FParamList->GetParamlistByGroup(SummaryGroup(), &params, false) > 0 || !params.isEmpty();
}

// The library is found as the root of the owner chain, so a component gains or loses it when its
// tree is moved.
ICaComponentStore* TCaSysComponent::Store() const
{
    return Supports<ICaComponentStore>(const_cast<TCaSysComponent*>(this)->GetRoot());
}

// Three cases: a root that is a library gives that library's list, a root that is itself a
// component gives the current user library's, and another root, such as a set outside a library,
// gives none.
ICaSysCompSummaryList* TCaSysComponent::FilingList() const
{
    TObject* root = const_cast<TCaSysComponent*>(this)->GetRoot();
    if (auto* store = Supports<ICaComponentStore>(root))
        return SummaryListOf(store);
    if (dynamic_cast<TCaSysComponent*>(root))
        return SummaryListOf(StoreOf(CurUserCompStore()));
    return nullptr;
}

// Looks only in the library the component lies in and does not fall back to the user library as
// FilingList does. The lookup does not create a GUID.
TObject* TCaSysComponent::GetSysSummary() const
{
    ICaSysCompSummaryList* list = SummaryListOf(Store());
    return list && !FGUID.isEmpty() ? list->FindSysSummaryBySysCompGUID(FGUID) : nullptr;
}

// Components without a summary parameter are passed over, but their sub-components are still
// visited, since a sub-component can be one to file when its owner is not.
void TCaSysComponent::UpdateToSysCompSummary(bool WithSubItem)
{
    if (IsSummaryComp())
        if (ICaSysCompSummaryList* list = FilingList())
            list->UpdateSummary(this);
    if (WithSubItem)
        for (const auto& sub : FItems.Items)
            if (auto* comp = dynamic_cast<TCaSysComponent*>(sub.get()))
                comp->UpdateToSysCompSummary(true);
}

void TCaSysComponent::DetachFromSummary()
{
    // The list is found through the root, so this must run while the component still has its
    // owners.
    ICaSysCompSummaryList* list = FilingList();
    TObject* found = list && !FGUID.isEmpty() ? list->FindSysSummaryBySysCompGUID(FGUID) : nullptr;
    auto* summary = Supports<ICaSysCompSummary>(found);
    if (!summary)
        return;
    summary->RemoveRelatedComp(FGUID);
    // Several components can share one summary. With GUIDs A and B in it, detaching A leaves the
    // summary in place for B; detaching B then empties it and it is removed below.
    if (!summary->GetSysCompGUIDList().isEmpty())
        return;
    auto* item = Supports<ICaBaseItem>(found);
    TObject* owner = item ? item->GetOwner() : nullptr;
    // The summary list tells the library while the summary still exists.
    if (auto* holder = Supports<IList>(owner))
        (void)holder->Remove(found);
}

// The component's own entry goes first, then those of its sub-components at every depth. It has to
// run before Clear, because afterwards the sub-components can no longer be reached to find their
// GUIDs.
void TCaSysComponent::DetachDeep()
{
    DetachFromSummary();
    for (const auto& sub : FItems.Items)
        if (auto* comp = dynamic_cast<TCaSysComponent*>(sub.get()))
            comp->DetachDeep();
}

// Files the component anew after a change of its name or parameters, which may lead to a different
// summary. The item list of the old summary is carried over to the new one.
void TCaSysComponent::CompSummaryParamChanged()
{
    ICaSysCompSummaryList* list = FilingList();
    if (!list)
        return;
    auto* before = Supports<ICaSysCompSummary>(FGUID.isEmpty() ? nullptr : list->FindSysSummaryBySysCompGUID(FGUID));
    std::unique_ptr<TCaBaseItem> kept;
    if (before)
        if (TObject* items = before->GetGuidItemList()) {
            // A copy is needed because DetachFromSummary may remove the old summary together with
            // its items. It is created by class name to match the original; if the factory has no
            // such class, nothing is carried over.
            kept = BaseItemFactory().CreateByName(items->ClassName());
            if (kept)
                kept->Assign(items);
        }
    DetachFromSummary();
    UpdateToSysCompSummary(false);
    // Searched again, as the pointer from before may be gone. There is none when the component no
    // longer has a summary parameter.
    auto* after = Supports<ICaSysCompSummary>(FGUID.isEmpty() ? nullptr : list->FindSysSummaryBySysCompGUID(FGUID));
    if (kept && after)
        if (auto* items = Supports<TCaBaseItem>(after->GetGuidItemList()))
            items->Assign(kept.get());
}

void TCaSysComponent::CopyInputParam(const TCaSysComponent* Src)
{
    if (Src)
        FParamList->CopyInputParam(Src->GetParamList());
}

// Spreads this component's input parameters to the other components of its set and then
// recalculates the set. Nothing happens for a sub-component, which has no owning set.
void TCaSysComponent::SynCompInputParam()
{
    if (TCaSysComponentSet* set = GetOwnerSet()) {
        set->SynCompInputParam(this);
        (void)set->Calc();
    }
}

// Marks both places that would have to be saved: the set at the top of the tree and the summary
// the component is filed in. Outside a library there is no such summary to find, so only the set
// is marked.
void TCaSysComponent::SetDirty(bool Value)
{
    if (TCaSysComponentSet* set = GetRootCompSet())
        set->SetModified(Value);
    if (auto* summary = Supports<ICaStorage>(GetSysSummary()))
        summary->SetModified(Value);
}

// The new sub-component is owned by this one; the pointer returned is for filling it and is valid
// only as long as it stays in the list.
TCaSysComponent* TCaSysComponent::AppendSub()
{
    auto sub = std::make_unique<TCaSysComponent>();
    // The owner is set before anything is filled in, so that paths, direction and change marks
    // already reach the top of the tree.
    sub->SetOwner(this);
    TCaSysComponent* result = sub.get();
    (void)IOwningList::Add(std::move(sub));
    return result;
}

// Copies the content but not the GUID: the target keeps its own, or makes one on first request, so
// source and copy stay separate in the summaries. Another class as source changes nothing.
void TCaSysComponent::Assign(const TObject* Src)
{
    const auto* src = dynamic_cast<const TCaSysComponent*>(Src);
    if (!src)
        return;
    TCaBaseComponent::Assign(Src);
    // Asks the getter, not the field, so the copy of a sub-component gets the direction that was
    // in force in its old tree.
    FCompDirect = src->GetCompDirect();
    FCompModel = src->FCompModel;
    FCompCode = src->FCompCode;
    FNotes = src->FNotes;
    FParamList->Assign(src->GetParamList());
    FComponentImage->Assign(src->FComponentImage.get());
    // Detached before the list is emptied, so that no summary keeps the GUID of a sub-component
    // that is gone.
    DetachDeep();
    Clear();
    for (int i = 0; i < src->Count(); ++i)
        if (auto* sub = dynamic_cast<const TCaSysComponent*>(src->GetSubComp(i)))
            AppendSub()->Assign(sub);
    SetDirty(true);
}

// Does for a project template what Assign does for a library component, sub-templates included.
// Name and code are taken through the template's getters, and the GUID again stays the target's
// own.
void TCaSysComponent::AssignFromTempComp(const TCaTemplateComponent* Src)
{
    if (!Src)
        return;
    TCaBaseComponent::Assign(Src);
    FName = Src->GetName();
    FCode = Src->GetCode();
    FNotes = Src->GetNotes();
    FCompDirect = Src->GetCompDirect();
    FParamList->Assign(Src->GetParamList());
    FComponentImage->Assign(Src->GetComponentImage());
    DetachDeep();
    Clear();
    for (int i = 0; i < Src->Count(); ++i)
        if (TCaTemplateComponent* sub = Src->GetSubTemplate(i))
            AppendSub()->AssignFromTempComp(sub);
    SetDirty(true);
}

// A message makes the last calculation stale and counts as a change to save; only then does the
// base class handle it.
void TCaSysComponent::Notify(TObject* Src, TMsgType Msg)
{
    FCalced = false;
    SetDirty(true);
    TCaBaseComponent::Notify(Src, Msg);
}

// Files the whole tree once it is in a library. While a library loads this is skipped:
// ReadChildElement adds a component before its parameters are read, so it could not yet be told
// whether it is one to file.
void TCaSysComponent::AfterInsert(TObject* Sender, int Index)
{
    TCaBaseComponent::AfterInsert(Sender, Index);
    if (ICaComponentStore* store = Store(); store && store->GetStoreStatus() != ssLoading)
        UpdateToSysCompSummary(true);
}

void TCaSysComponent::BeforeDele(TObject* Sender)
{
    TCaBaseComponent::BeforeDele(Sender);
    DetachDeep();
}

QString TCaSysComponent::GetElementName() const
{
    return OwnerSysComp() ? QStringLiteral("Item") : QStringLiteral("SysComp");
}

int TCaSysComponent::WriteToStream(QIODevice* Stream)
{
    // The element name can be given from outside; GetElementName supplies it otherwise. Writing
    // asks for the GUID and the direction through their getters, so a component without a GUID
    // gets one at the latest here, and a sub-component is saved with the direction of its topmost
    // owner.
    const QString name = ElementNameOr(GetElementName());
    WriteText(Stream, QString(QLatin1Char('<') % name % XMLAttrText("NM", FName) % XMLAttrText("CD", FCode) %
                              XMLAttrText("GUID", GetGUID()) % XMLAttrText("CCD", FCompCode) %
                              XMLAttrText("LC", FLocation) % XMLAttrText("CM", FCompModel) % XMLAttrText("NT", FNotes) %
                              XMLAttrText("CDir", IntToStr(GetCompDirect())) %
                              XMLAttrText("PRST", BoolToXMLStr(FIsParasitic)) %
                              XMLAttrText("HCC", ToCommaText(FHostCategoryList)) % QLatin1Char('>')));
    // Writes the end tag when the function is left, so it follows the parameters and all
    // sub-components.
    auto close = qScopeGuard([&] { WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>'))); });
    if (FParamList)
        WriteChild(Stream, FParamList.get(), QStringLiteral("CPLIST"));
    else
        WriteText(Stream, u"<CPLIST/>");
    // Only the component's own pictures: what it shows of its set stays the set's. A picture
    // that cannot be saved never stops the save.
    FComponentImage->SetLoadSavePath(GetRootPath());
    // The pictures are stored in files named after the GUID, so path and name must be set before
    // Save.
    FComponentImage->SetFileName(GetGUID());
    (void)FComponentImage->Save();
    for (const auto& sub : FItems.Items)
        WriteChild(Stream, sub.get(), QStringLiteral("Item"));
    return 0;
}

void TCaSysComponent::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    // Required first, so that a damaged element changes nothing.
    const QString name = Attrs.GetValueFromName("NM");
    const QString code = Attrs.GetValueFromName("CD");
    const QString compCode = Attrs.GetValueFromName("CCD");
    const QString model = Attrs.GetValueFromName("CM");
    const QString notes = Attrs.GetValueFromName("NT");
    // CDir is the last required value and may raise an error, so it is read before the first field
    // is changed.
    const qint32 direct = RequiredInt(Attrs, "CDir");
    FName = name;
    FCode = code;
    FCompCode = compCode;
    FCompModel = model;
    FNotes = notes;
    // A number outside cdHorizontal..cdNone falls back to cdHorizontal, so no invalid direction
    // enters the field.
    FCompDirect = direct >= cdHorizontal && direct <= cdNone ? TCaCompDirection(direct) : cdHorizontal;
    QString value;
    // Without the attribute an old GUID is cleared, and GetGUID makes a new one when it is next
    // asked for.
    FGUID = Attrs.TryGetValueFromName("GUID", value) ? value : QString();
    FIsParasitic = ReadFlag(Attrs, "PRST");
    if (Attrs.TryGetValueFromName("HCC", value))
        FHostCategoryList = FromCommaText(value);
    else
        ReadHostCategoryList(Attrs);
    FLocation = Attrs.ValueFromNameDef("LC", QString());
}

// Setting Child hands the content of the element to that object. SelfAttrMarker gives an object
// the attributes of its own start tag, which has already been read here.
void TCaSysComponent::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    TObject* none = nullptr;
    if (SameText(Name, QStringLiteral("SysComp"))) {
        ReadAttributes(Attrs);
    } else if (SameText(Name, QStringLiteral("CPLIST"))) {
        // Parameters already in the list are dropped first, so that they do not mix with the ones
        // read.
        FParamList->Clear();
        (void)FParamList->StartElement(SelfAttrMarker, Attrs, none);
        Child = FParamList.get();
    } else if (SameText(Name, QStringLiteral("Item"))) {
        auto sub = std::make_unique<TCaSysComponent>();
        sub->SetOwner(this);
        // The pointer is taken before the list takes over ownership, as the smart pointer is empty
        // after the move.
        TCaSysComponent* raw = sub.get();
        (void)IOwningList::Add(std::move(sub));
        (void)raw->StartElement(SelfAttrMarker, Attrs, none);
        Child = raw;
    }
}

int TCaSysComponent::EndElement(const QString& Name, int& PopAction)
{
    // Both names end a component, since it is read as SysComp directly in a set and as Item inside
    // another component.
    if (SameText(Name, QStringLiteral("SysComp")) || SameText(Name, QStringLiteral("Item")))
        PopAction = 1;
    return 0;
}

// --- Library set ---------------------------------------------------------------------------------------

TCaSysComponentSet::TCaSysComponentSet()
    : FStorageOper(std::make_unique<TCaStorageOper>()),
      FStorageData(std::make_unique<TCaStorageData>()),
      FComponentImage(std::make_unique<TCaComponentImage>(this))
{
    FStorageOper->SetOwenr(this);
}

TCaSysComponentSet::~TCaSysComponentSet() = default;

// The item is told only after it is in the list, with its final position. An object that is no
// base item is refused with -1.
int TCaSysComponentSet::Add(TObject* AObj)
{
    auto* item = Supports<TCaBaseItem>(AObj);
    if (!item)
        return -1;
    const int index = TCaBaseItemList::Add(AObj);
    item->AfterInsert(this, index);
    return index;
}

// The item is told before it leaves, because it finds its summary list through its owners and may
// no longer exist afterwards. Remove keeps the same order.
void TCaSysComponentSet::Delete(int index)
{
    if (auto* item = Supports<TCaBaseItem>(GetItem(index)))
        item->BeforeDele(this);
    TCaBaseItemList::Delete(index);
}

int TCaSysComponentSet::Remove(TObject* AObj)
{
    // Only an item that is in this set is told, so a call with a component of another set does not
    // take that one out of its summary.
    if (IndexOf(AObj) >= 0)
        if (auto* item = Supports<TCaBaseItem>(AObj))
            item->BeforeDele(this);
    return TCaBaseItemList::Remove(AObj);
}

// When the set itself leaves its owner, its components go with it and must leave the summaries
// too.
void TCaSysComponentSet::BeforeDele(TObject* Sender)
{
    TCaBaseItemList::BeforeDele(Sender);
    DetachComponents();
}

void TCaSysComponentSet::DetachComponents()
{
    for (int i = 0; i < Count(); ++i)
        if (auto* item = Supports<TCaBaseItem>(GetItem(i)))
            item->BeforeDele(this);
}

void TCaSysComponentSet::SetName(const QString& Value)
{
    // The new name has to be in place before the components file themselves anew, because their
    // GetName asks this set.
    TCaBaseItemList::SetName(Value);
    for (int i = 0; i < Count(); ++i)
        if (auto* comp = Supports<ICaSysComponent>(GetItem(i)))
            comp->CompSummaryParamChanged();
}

// The target keeps its FCompSetSoure. The components are copied one by one, each with its own
// GUID.
void TCaSysComponentSet::Assign(const TObject* Src)
{
    const auto* src = dynamic_cast<const TCaSysComponentSet*>(Src);
    if (!src)
        return;
    TCaBaseItemList::Assign(Src);
    FCalced = src->FCalced;
    FCompSpec = src->FCompSpec;
    FCompCategory = src->FCompCategory;
    FCompSubClass = src->FCompSubClass;
    // Stores the colour the source shows now, taken from its first component, not the source's
    // stored value.
    FCompColor = src->GetCompColor();
    FComponentImage->Assign(const_cast<TCaSysComponentSet*>(src)->GetComponentImage());
    FStorageData->Assign(src->FStorageData.get());
    // Set after the storage data is copied, so the set counts as modified whatever the copy
    // brought along.
    FStorageData->SetIsModified(true);
    DetachComponents();
    Clear();
    for (int i = 0; i < src->Count(); ++i)
        if (TCaSysComponent* comp = src->GetSysComp(i)) {
            // Owner, content, then Add: AfterInsert must find the parameters in place to decide
            // whether the component is one to file.
            auto copy = std::make_unique<TCaSysComponent>();
            copy->SetOwner(this);
            copy->Assign(comp);
            (void)Add(std::move(copy));
        }
}

// The storage data is not taken over, so the set keeps its own GUID and with it its file name.
void TCaSysComponentSet::AssignFromCompSet(const TCaComponentSet* Src)
{
    if (!Src)
        return;
    TCaBaseItemList::Assign(Src);
    SetName(Src->GetName());
    FCompSpec = Src->GetCompSpec();
    FCompCategory = Src->GetCompCategory();
    FCompSubClass = Src->GetCompSubClass();
    FCompColor = Src->GetCompColor();
    FComponentImage->Assign(const_cast<TCaComponentSet*>(Src)->GetComponentImage());
    DetachComponents();
    Clear();
    for (int i = 0; i < Src->GetTemplateCount(); ++i)
        if (TCaTemplateComponent* temp = Src->GetTemplateComponent(i)) {
            // Filled completely before Add, for the same reason as in Assign.
            auto comp = std::make_unique<TCaSysComponent>();
            comp->SetOwner(this);
            comp->AssignFromTempComp(temp);
            (void)Add(std::move(comp));
        }
    SetModified(true);
}

// Only a downMsg travels on to the components. Other messages stop here, after the set has noted
// that its calculation is stale.
void TCaSysComponentSet::Notify(TObject*, TMsgType Msg)
{
    FCalced = false;
    if (Msg == downMsg)
        for (int i = 0; i < Count(); ++i)
            if (auto* comp = Supports<IMessage>(GetItem(i)))
                comp->Notify(this, downMsg);
}

int TCaSysComponentSet::Calc()
{
    // Components that are already calculated are skipped, so after a change to one component only
    // that one is worked out again.
    if (!FCalced)
        for (int i = 0; i < Count(); ++i)
            if (auto* comp = Supports<ICaSummary>(GetItem(i)); comp && !comp->Calced())
                (void)comp->Calc();
    return 0;
}

void TCaSysComponentSet::SynCompInputParam(const TCaSysComponent* Sender)
{
    // The sender is left out, as it is the source of the values. With no sender nothing is copied.
    for (int i = 0; i < Count(); ++i)
        if (TCaSysComponent* comp = GetSysComp(i); comp && comp != Sender)
            comp->CopyInputParam(Sender);
}

// True for a set without components, where IsIncludeDigitizerType answers false. For a set with
// two different types this is false for both, while the other one is true for both.
bool TCaSysComponentSet::IsAllDigitizerType(TDigitizerType ADigitizerType) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaSysComponent* comp = GetSysComp(i); comp && comp->GetDigitizerType() != ADigitizerType)
            return false;
    return true;
}

bool TCaSysComponentSet::IsIncludeDigitizerType(TDigitizerType ADigitizerType) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaSysComponent* comp = GetSysComp(i); comp && comp->GetDigitizerType() == ADigitizerType)
            return true;
    return false;
}

qint32 TCaSysComponentSet::GetCompColor() const
{
    TCaSysComponent* first = GetSysComp(0);
    return first ? first->GetDigitizerColor() : 0;
}

// Path and file name are refreshed on each call, so code that needs the image must come through
// here and not use the field directly.
TCaComponentImage* TCaSysComponentSet::GetComponentImage()
{
    FComponentImage->SetLoadSavePath(GetRootPath());
    FComponentImage->SetFileName(GetGUID());
    return FComponentImage.get();
}

namespace {
// The file name of the first component's picture, with the kind chosen by the member function
// passed in; empty for a set without components.
QString FirstFile(const TCaSysComponentSet& ASet, TCaComponentImageFile* (TCaComponentImage::*AFile)() const)
{
    TCaSysComponent* first = ASet.GetSysComp(0);
    TCaComponentImage* image = first ? first->GetComponentImage() : nullptr;
    return image ? (image->*AFile)()->GetFullFileName() : QString();
}
} // namespace

QString TCaSysComponentSet::GetDefaultPictureFileName() const { return FirstFile(*this, &TCaComponentImage::PictureFileX); }

QString TCaSysComponentSet::GetDefaultThumbnailFileName() const
{
    return FirstFile(*this, &TCaComponentImage::ThumbnailFileX);
}

QString TCaSysComponentSet::GetDefaultIconFileName() const { return FirstFile(*this, &TCaComponentImage::IconFileX); }

QString TCaSysComponentSet::GetRootPath()
{
    auto* owner = Supports<ICaImagePath>(FOwner);
    return owner ? owner->GetRootPath() : QString();
}

// The file is named after the set's GUID with ".xml", so renaming the set does not change its
// file.
int TCaSysComponentSet::SaveToFilePath(const QString& AFilePath)
{
    return FStorageOper->SaveToFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

int TCaSysComponentSet::LoadFromFile(const QString& AFileName)
{
    // Remembers the folder with a closing slash: "/lib/sets/a.xml" gives "/lib/sets/". It is set
    // before loading and keeps this value even if loading fails.
    FLoadSavePath = QFileInfo(AFileName).absolutePath() + QLatin1Char('/');
    return FStorageOper->LoadFromFile(AFileName);
}

int TCaSysComponentSet::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(GetElementName());
    WriteText(Stream, QString(QLatin1Char('<') % name % XMLAttrText("NM", FName) % XMLAttrText("CD", FCode) %
                              XMLAttrText("CS", FCompSpec) % XMLAttrText("CC", FCompCategory) %
                              XMLAttrText("CSC", FCompSubClass) % XMLAttrText("CSS", IntToStr(FCompSetSoure)) %
                              QLatin1Char('>')));
    // The end tag follows the storage data and all components, since the guard runs when the
    // function is left.
    auto close = qScopeGuard([&] {
        WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
        SetModified(false);
    });
    WriteChild(Stream, FStorageData.get(), QStringLiteral("SData"));
    (void)GetComponentImage()->Save();
    // An empty set still gets one SysComp element without attributes. ReadChildElement skips such
    // an element, so it does not come back as a component.
    if (Count() == 0)
        WriteText(Stream, u"<SysComp/>");
    for (int i = 0; i < Count(); ++i)
        WriteChild(Stream, GetItem(i), QStringLiteral("SysComp"));
    return 0;
}

void TCaSysComponentSet::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    // The required attributes are read into locals before a field is changed, as in the component.
    const QString name = Attrs.GetValueFromName("NM");
    const QString code = Attrs.GetValueFromName("CD");
    const QString spec = Attrs.GetValueFromName("CS");
    const QString category = Attrs.GetValueFromName("CC");
    const QString subClass = Attrs.GetValueFromName("CSC");
    FName = name;
    FCode = code;
    FCompSpec = spec;
    FCompCategory = category;
    FCompSubClass = subClass;
    QString value;
    // WriteToStream does not write this attribute on the set's element; where a file has it, it
    // goes into the storage data, which holds the set's GUID.
    if (Attrs.TryGetValueFromName("GUID", value))
        FStorageData->SetGUID(value);
    // A missing source, one that is no number, or one outside ctProject..ctCustomStore ends up as
    // ctSysStore.
    const qint32 source = StrToIntDef(Attrs.ValueFromNameDef("CSS", QString()), ctSysStore);
    FCompSetSoure = source >= ctProject && source <= ctCustomStore ? TCompSetSoure(source) : ctSysStore;
}

void TCaSysComponentSet::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    TObject* none = nullptr;
    if (SameText(Name, QStringLiteral("SysCompSet")) || SameText(Name, QStringLiteral("SysComponentSet"))) {
        ReadAttributes(Attrs);
    } else if (SameText(Name, QStringLiteral("SData"))) {
        (void)FStorageData->StartElement(SelfAttrMarker, Attrs, none);
        Child = FStorageData.get();
    } else if (SameText(Name, QStringLiteral("SysComp")) && Attrs.GetLength() > 0) {
        // The component joins the set before its attributes and parameters are read; from here on
        // the set owns it and the raw pointer serves to fill it.
        auto comp = std::make_unique<TCaSysComponent>();
        comp->SetOwner(this);
        TCaSysComponent* raw = comp.get();
        (void)Add(std::move(comp));
        (void)raw->StartElement(SelfAttrMarker, Attrs, none);
        Child = raw;
    }
}

int TCaSysComponentSet::EndElement(const QString& Name, int& PopAction)
{
    // Either of the two names a set can have in a file ends it.
    if (SameText(Name, QStringLiteral("SysCompSet")) || SameText(Name, QStringLiteral("SysComponentSet")))
        PopAction = 1;
    return 0;
}

// --- Snapshot ------------------------------------------------------------------------------------------

TCaSysComponentMemenTo::TCaSysComponentMemenTo() = default;

TCaSysComponentMemenTo::~TCaSysComponentMemenTo() = default;

// Takes a deep copy: parameters, pictures and sub-components are copied into objects the snapshot
// owns, so later changes to the component do not reach it. An object of another class leaves the
// snapshot as it was.
void TCaSysComponentMemenTo::MemenTo(TObject* ADataItem)
{
    auto* comp = dynamic_cast<TCaSysComponent*>(ADataItem);
    if (!comp)
        return;
    TCaBaseItemMemoTo::MemenTo(ADataItem);
    // For a component directly in a set this is the set's name, and restoring it renames the set.
    FKeptName = comp->GetName();
    FCalced = comp->FCalced;
    FCompCode = comp->FCompCode;
    FNotes = comp->FNotes;
    FInCalc = comp->FInCalc;
    FCopySrcID = comp->FCopySrcID;
    FCompDirect = comp->GetCompDirect();
    FLoopIDPath = comp->FLoopIDPath;
    FIsParasitic = comp->FIsParasitic;
    FHostCategory = ToCommaText(comp->FHostCategoryList);
    FParamList = std::make_unique<TCaCompParamList>();
    FParamList->Assign(comp->GetParamList());
    FItems.clear();
    for (int i = 0; i < comp->Count(); ++i)
        if (auto* sub = dynamic_cast<TCaSysComponent*>(comp->GetSubComp(i))) {
            // Each sub-component gets a snapshot of its own, which does the same for the next
            // level; the order in the list is kept.
            auto snapshot = std::make_unique<TCaSysComponentMemenTo>();
            snapshot->MemenTo(sub);
            FItems.push_back(std::move(snapshot));
        }
    FComponentImageMemTo = std::make_unique<TCaComponentImageMemoTo>();
    FComponentImageMemTo->MemenTo(comp->FComponentImage.get());
}

// The component itself stays the same object with the same GUID, but its sub-components are
// deleted and built anew. Pointers to the old ones must not be used after this, and the new ones
// have GUIDs of their own.
void TCaSysComponentMemenTo::RestoreTo(TObject* ADataItem)
{
    auto* comp = dynamic_cast<TCaSysComponent*>(ADataItem);
    if (!comp)
        return;
    TCaBaseItemMemoTo::RestoreTo(ADataItem);
    // Goes through SetName and not the field, so that the set's name and the filing follow.
    comp->SetName(FKeptName);
    comp->FCalced = FCalced;
    comp->FCompCode = FCompCode;
    comp->FNotes = FNotes;
    comp->FInCalc = FInCalc;
    comp->FCopySrcID = FCopySrcID;
    comp->FCompDirect = FCompDirect;
    comp->FLoopIDPath = FLoopIDPath;
    comp->FIsParasitic = FIsParasitic;
    comp->FHostCategoryList = FromCommaText(FHostCategory);
    if (FParamList)
        comp->FParamList->Assign(FParamList.get());
    // Old entries leave the summaries while the sub-components still exist; after Clear their
    // GUIDs could not be found any more.
    comp->DetachDeep();
    comp->Clear();
    if (FComponentImageMemTo)
        FComponentImageMemTo->RestoreTo(comp->FComponentImage.get());
    // Each snapshot fills a fresh sub-component that already has its owner, level by level in the
    // order they were taken.
    for (const auto& snapshot : FItems)
        snapshot->RestoreTo(comp->AppendSub());
}
