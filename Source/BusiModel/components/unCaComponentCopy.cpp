// Copies, comparison and merging of project components, and what a component set asks of the
// components it makes.
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaCompSummaryIntf.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaQDDEIntf.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include <QVariant>

namespace {

// Copies component trees, either from another component or from a template, merges one component's
// content into another, compares components and passes summary and direction updates down the
// tree. A component remembers its template as an ID path plus a cached pointer; the copy methods
// take over the path and reset the pointer, so the next GetTempComp looks it up again in the new
// surroundings. New sub-components get their owner set before they are handed to the owning list,
// and callers then work with a borrowed raw pointer. Template lookup, summaries and new listings
// all go through the project, so a component outside a project has none of them.
const QString CompQtyStatClass = QStringLiteral("TCaCompQtyStat");
const QString ParamNo = QStringLiteral("否");

// A template component of a component set (the sets sit above the components).
TCaBasePrjComp* AsTemplate(TObject* AObj)
{
    // Both tests must pass: a project component without the template interface gives null just
    // like a null object does.
    return Supports<ICaTemplateComponent>(AObj) ? dynamic_cast<TCaBasePrjComp*>(AObj) : nullptr;
}

// This can trigger a template lookup and fill the sub's cache through GetTempComp. A sub whose
// template can't be found counts as not made from a root template.
bool MadeFromRootTemplate(TCaBaseComponent* ASub)
{
    auto* comp = dynamic_cast<TCaComponent*>(ASub);
    TCaBasePrjComp* temp = comp ? comp->GetTempComp() : nullptr;
    return temp && temp->IsRootComp();
}

// The spread item's count: by the run's wire length for electric and weak-current runs and the
// fire-fighting cable trays, by the pipe length for everything else.
QString SpreadCountExpr(const QString& ASpec, const QString& ACategory)
{
    // Fire-fighting work is split by category: "消防" with "线槽桥架" counts by wire length, "消防" with
    // another category by pipe length. In both formulas _MAX keeps at least one piece: a length of
    // 2.5 at a spacing of 4 gives 0 from _INT and so a count of 1.
    const bool byWireLength = ASpec == QStringLiteral("电气") || ASpec == QStringLiteral("弱电") ||
                              (ASpec == QStringLiteral("消防") && ACategory == QStringLiteral("线槽桥架"));
    return byWireLength ? QStringLiteral("_MAX(1,_INT([父构件!管线长度]/[父构件!间距]))")
                        : QStringLiteral("_MAX(1,_INT([父构件!管长]/[父构件!间距]))");
}

// A copy of an item made by its class name; none when the class is not registered.
std::unique_ptr<TCaBaseItem> CopyOfItem(const TObject* AItem)
{
    // A null item is accepted and gives no copy. The result belongs to the caller alone until it
    // is handed to a list, so an early return in the caller simply frees it.
    std::unique_ptr<TCaBaseItem> copy = AItem ? BaseItemFactory().CreateCaBaseItemByName(AItem->ClassName()) : nullptr;
    if (copy)
        copy->Assign(AItem);
    return copy;
}

QString CodeOf(const TObject* AItem)
{
    const auto* item = dynamic_cast<const TCaBaseItem*>(AItem);
    // The callers pass this straight into a code lookup, so an object of another type is searched
    // for under an empty code.
    return item ? item->GetCode() : QString();
}

} // namespace

// --- Copies ------------------------------------------------------------------------------------

void TCaComponent::ClearNonRootTempSubItems()
{
    // Runs from the back because Delete shifts the later entries down; going forward would skip
    // the sub that moves into the freed place.
    for (int i = Count() - 1; i >= 0; --i)
        if (!MadeFromRootTemplate(GetSubComp(i)))
            Delete(i);
}

// The returned sub is still blank; the callers fill it right away with one of the assign methods.
TCaComponent* TCaComponent::AppendNewSubComp()
{
    auto sub = std::make_unique<TCaComponent>();
    sub->SetOwner(this);
    // Taken before the move, since the unique_ptr is empty afterwards. The list owns the sub from
    // then on.
    TCaComponent* raw = sub.get();
    (void)IOwningList::Add(std::move(sub));
    return raw;
}

// Full copy for a component in its own right: section shapes, quantity lines, set path and summary
// path come along. A source that is null or of another type leaves this component as it was.
void TCaComponent::Assign(const TObject* Src)
{
    const auto* src = dynamic_cast<const TCaComponent*>(Src);
    if (!src)
        return;
    TCaBasePrjComp::Assign(Src);
    // Records which component this one was copied from; AssignWithoutSectionShape does not set it,
    // so copied sub-components get no source ID here.
    FCopySrcID = src->GetIDValue();
    FCompCode = src->FCompCode;
    FLocationModified = src->FLocationModified;
    FTieInType = src->FTieInType;
    FNotes = src->FNotes;
    FIsPrjBondVal = src->FIsPrjBondVal;

    FSectionShapeList->Assign(src->FSectionShapeList.get());
    FShadowSectionShapeList->Assign(src->FShadowSectionShapeList.get());
    FParamList->Assign(src->FParamList.get());
    FBluePrintIDPathList = src->FBluePrintIDPathList;
    // Either list may be missing. If one is, this component keeps the quantity lines it has.
    if (FCompQtyStatList && src->FCompQtyStatList)
        FCompQtyStatList->Assign(src->FCompQtyStatList.get());

    // Read through the getter because a sub-component answers with its root's set path. A copy
    // made from a sub therefore still knows its set when it stands alone.
    FComponentSetIDPath = src->GetComponentSetIDPath();
    FComponentSetPointer = nullptr;
    SetCompSummaryIDPath(src->FCompSummaryIDPath);
    SetCompDirect(src->GetCompDirect());
    SetTemplateGUID(src->GetTemplateGUID());
    FTempCompIdPath = src->FTempCompIdPath;
    // FindTempComp returns a kept pointer without comparing it with the path, so a new path must
    // always come with a cleared pointer.
    FTempCompPointer = nullptr;
    FOwnSpec = src->FOwnSpec;
    FOwnCategory = src->FOwnCategory;
    FOwnSubClass = src->FOwnSubClass;
    FIsMainEquipment = src->FIsMainEquipment;
    FShowLineHint = src->FShowLineHint;
    FShowLingXRemark = src->FShowLingXRemark;
    SetLoopIDPath(src->FLoopIDPath);
    FIsShadowMasterComp = src->FIsShadowMasterComp;
    FStorageData->Assign(src->FStorageData.get());

    // Subs already here that were made from a root template survive this; the source's subs are
    // appended behind them.
    ClearNonRootTempSubItems();
    for (int i = 0; i < src->Count(); ++i)
        AppendNewSubComp()->AssignWithoutSectionShape(src->GetSubComp(i));
    FComponentImage->Assign(src->GetComponentImage());
}

// The copy used for sub-components, recursing through the whole depth of the source. Besides the
// section shapes it does not itself take over the quantity lines, the set path, the summary path
// or the stored data.
void TCaComponent::AssignWithoutSectionShape(const TObject* Src)
{
    const auto* src = dynamic_cast<const TCaComponent*>(Src);
    if (!src)
        return;
    TCaBasePrjComp::Assign(Src);
    FCompCode = src->FCompCode;
    FFloor = src->FFloor;
    FTieInType = src->FTieInType;
    FNotes = src->FNotes;
    FIsPrjBondVal = src->FIsPrjBondVal;
    FParamList->Assign(src->FParamList.get());
    SetTemplateGUID(src->GetTemplateGUID());
    FTempCompIdPath = src->FTempCompIdPath;
    FTempCompPointer = nullptr;
    FOwnSpec = src->FOwnSpec;
    FOwnCategory = src->FOwnCategory;
    FOwnSubClass = src->FOwnSubClass;
    FIsMainEquipment = src->FIsMainEquipment;
    FShowLineHint = src->FShowLineHint;
    FComponentImage->Assign(src->GetComponentImage());
    FBluePrintIDPathList = src->FBluePrintIDPathList;
    SetLoopIDPath(src->GetLoopIDPath());
    FShowLingXRemark = src->FShowLingXRemark;

    ClearNonRootTempSubItems();
    for (int i = 0; i < src->Count(); ++i)
        AppendNewSubComp()->AssignWithoutSectionShape(src->GetSubComp(i));
}

// Builds the component from a template and mirrors the template's sub-components recursively. An
// object that is no template changes nothing, so a template sub without the template interface
// leaves a blank sub here.
void TCaComponent::AssignTemplateComponent(TObject* ATemplate)
{
    TCaBasePrjComp* temp = AsTemplate(ATemplate);
    if (!temp)
        return;
    TCaBasePrjComp::Assign(temp);
    FCompCode = temp->GetCompCode();
    FNotes = temp->GetNotes();
    FParamList->Assign(temp->GetParamList());
    SetCompDirect(temp->GetCompDirect());
    SetDigitizerType(temp->GetDigitizerType());
    SetTemplateGUID(temp->GetTemplateGUID());
    // This is the path of the template itself, not the template's own template path. From here on
    // spec, category and subclass are read from that template.
    FTempCompIdPath = temp->GetIDPath();
    FTempCompPointer = nullptr;

    ClearNonRootTempSubItems();
    // Once a calculation switch says "否", no spread item made after it keeps its quantity.
    bool calcAllSpread = true;
    // Spec and category come from the parent template and are the same for all its subs; they only
    // decide which length the count formula uses.
    const QString spec = temp->GetCompSpec();
    const QString category = temp->GetCompCategory();
    for (int i = 0; i < temp->Count(); ++i) {
        TCaComponent* sub = AppendNewSubComp();
        sub->AssignTemplateComponent(temp->GetSubComp(i));
        // The parent template's parameters are scanned anew for each sub. A template with neither
        // calculation switch leaves the subs' counts as their own templates gave them.
        for (int j = 0; j < temp->GetParamList()->Count(); ++j) {
            TCaCompParam* param = temp->GetParamList()->GetParam(j);
            if (param->GetName() != ParamCodeCalcSupport && param->GetName() != ParamCodeCalcClamp)
                continue;
            InitSpreadSubItemParams(sub, spec, category);
            // The switch sits on the parent template, so it is already met while the first sub is
            // handled. With three subs and one switch at "否", the flag drops at sub 0 and all
            // three lose their quantity.
            if (param->GetParamExpr() == ParamNo)
                calcAllSpread = false;
        }
        // Done after the parameter loop, so that the quantity goes only once the sub's count, name
        // and summary have been set up.
        if (!calcAllSpread)
            (void)RemoveCompSummaryQty(sub);
    }
}

// Sets up one spread item by its kind: joints take material, size and name from the run that owns
// them, other items get a count formula. Items without a count parameter are left alone, with no
// summary refresh.
void TCaComponent::InitSpreadSubItemParams(TCaComponent* AItem, const QString& ASpec, const QString& ACategory)
{
    if (!AItem)
        return;
    TCaCompParamList* params = AItem->GetParamList();
    if (!params->GetItemByCode(ParamCodeCount))
        return;
    TCaCompParam* compType = params->GetItemByCode(ParamCodeCompType);
    if (compType && compType->GetParamResult().contains(QStringLiteral("接头"))) {
        if (auto* owner = dynamic_cast<TCaBaseComponent*>(AItem->GetOwner())) {
            TCaCompParamList* ownerParams = owner->GetParamList();
            // The owner's results are written in as plain expressions, so the joint holds the
            // values of this moment and does not refer back to the run.
            params->SetParamExpr(ParamCodeCompMaterial, ownerParams->GetParamResultByCode(ParamCodeRunPipeMaterial));
            params->SetParamExpr(ParamCodeCompSpec, ownerParams->GetParamResultByCode(ParamCodeNominalDia));
            // The name is rebuilt from its parts: type "接头", material "PVC" and size "25" give "接头
            // PVC DN25". A part whose parameter the item lacks is left out.
            params->SetParamExpr(ParamCodeCompName, QString());
            QString name = compType->GetParamResult() + QLatin1Char(' ');
            if (TCaCompParam* material = params->GetItemByCode(ParamCodeCompMaterial))
                name += material->GetParamResult() + QLatin1Char(' ');
            if (TCaCompParam* size = params->GetItemByCode(ParamCodeCompSpec))
                name += QStringLiteral("DN") + size->GetParamResult();
            params->SetParamExpr(ParamCodeCompName, name);
        }
    } else {
        // The formula refers to the parent component, so the count follows the run's length and
        // spacing instead of being fixed here.
        params->SetParamExpr(ParamCodeCount, SpreadCountExpr(ASpec, ACategory));
    }
    // The summary is refreshed before the messages go out: first down with the changed parameters,
    // then up from the item itself.
    AItem->UpdateCompSummary(true, true);
    AItem->Notify(params, downMsg);
    AItem->Notify(AItem, upMsg);
    // The project's summary refresh is not asked for: no root of a component answers it.
}

bool TCaComponent::RemoveCompSummaryQty(TCaComponent* AComp)
{
    if (!AComp)
        return false;
    TCaCompParamList* params = AComp->GetParamList();
    // A component that has no quantity parameter is no error; its summary and messages are still
    // refreshed.
    if (const int index = params->IndexOfCode(ParamCodeQuantity); index >= 0)
        params->Delete(index);
    AComp->UpdateCompSummary(true, true);
    AComp->Notify(params, downMsg);
    AComp->Notify(AComp, upMsg);
    return false;
}

QString TCaComponent::GetSingleResultParamName() const
{
    // Only a single result parameter gives a name. With none or several there is no clear choice,
    // and the new quantity lines get an empty sum code.
    QList<TObject*> results;
    (void)FParamList->GetParamlistByGroup(ParamGroupResult, &results, false);
    return results.size() == 1 ? static_cast<TCaCompParam*>(results.first())->GetName() : QString();
}

// --- Merging -----------------------------------------------------------------------------------

void TCaComponent::MergeProperties(const TObject* Src)
{
    const auto* src = dynamic_cast<const TCaComponent*>(Src);
    if (!src)
        return;
    // Merging adds to what is here, whereas Assign replaces it. The quantity lines are merged as
    // copies, so the source keeps its own listings and quotas.
    MergeCompQtyStatList(src);
    FSectionShapeList->MergeSectionShape(src->FSectionShapeList.get());
    FParamList->MergeParamList(src->FParamList.get());
    for (const QString& path : src->FBluePrintIDPathList)
        AddBluePrintIDPath(path);
    // Uses the full Assign, so the appended subs bring their section shapes along, unlike the subs
    // copied inside Assign.
    for (int i = 0; i < src->Count(); ++i)
        AppendNewSubComp()->Assign(src->GetSubComp(i));
}

// Walks the source's quantity lines. A listing number already present here only gains the quotas
// it lacks; a new one is copied into the project's bill list and gets a quantity line of its own.
void TCaComponent::MergeCompQtyStatList(const TCaComponent* Src)
{
    auto* ownList = dynamic_cast<TCaBaseItemList*>(FCompQtyStatList.get());
    auto* ownLines = Supports<ICaCompQtyStatList>(ownList);
    auto* srcList = Src ? dynamic_cast<TCaBaseItemList*>(Src->FCompQtyStatList.get()) : nullptr;
    if (!ownLines || !srcList)
        return;
    for (int i = 0; i < srcList->Count(); ++i) {
        auto* srcLine = Supports<ICaCompQtyStat>(srcList->GetItem(i));
        TObject* srcItem = srcLine ? srcLine->GetStatItem() : nullptr;
        if (!srcItem)
            continue;
        auto* srcListing = Supports<ICaListing>(srcItem);
        // If the own listing has quotas A and B and the source has B and C, only C is added. The
        // quantities of the lines already here are not touched.
        if (const int index = ownLines->IndexOfSameListNo(CodeOf(srcItem)); index >= 0) {
            TObject* ownLine = ownList->GetItem(index);
            auto* ownStat = Supports<ICaCompQtyStat>(ownLine);
            TObject* ownItem = ownStat ? ownStat->GetStatItem() : nullptr;
            auto* ownListing = Supports<ICaListing>(ownItem);
            if (!srcListing || !ownListing)
                continue;
            for (int q = 0; q < srcListing->QuotaCount(); ++q)
                if (TObject* quota = srcListing->GetQuota(q); ownListing->IndexOfQuotaCode(CodeOf(quota)) < 0)
                    (void)AddQuotaCopy(quota, ownItem, ownLine);
            continue;
        }
        if (!srcListing)
            continue;
        // New listings live in the project's bill list, so without a project they are skipped.
        // Quotas for listings matched above are still merged.
        ICaProject* prj = GetProjectIntf();
        auto* bills = prj ? Supports<ICaQDDEItemList>(prj->GetQDDEItemList()) : nullptr;
        std::unique_ptr<TCaBaseItem> listing = bills ? CopyOfItem(srcItem) : nullptr;
        // The line is made and checked before the bill list is changed, so a failure here leaves
        // no listing behind without a quantity line.
        std::unique_ptr<TCaBaseItem> line = listing ? BaseItemFactory().CreateCaBaseItemByName(CompQtyStatClass) : nullptr;
        auto* stat = Supports<ICaCompQtyStat>(line.get());
        if (!stat)
            continue;
        // Each quota comes back below with its own quantity line, so the copy starts without any.
        if (auto* quotas = Supports<IList>(listing.get()))
            quotas->Clear();
        TCaBaseItem* listingRaw = listing.get();
        // The list takes the raw pointer over only when it answers with an index. The unique_ptr
        // is released after that and not before: on a negative answer it still frees the copy.
        if (bills->AddListing(listingRaw) < 0)
            continue;
        (void)listing.release();
        line->SetOwner(ownList);
        // The line is addressed by this pointer and by stat after the move; both stay valid
        // because only the ownership changes hands.
        TObject* lineRaw = line.get();
        (void)ownList->IOwningList::Add(std::move(line));
        stat->SetStatItem(listingRaw);
        stat->AssignSumCode(GetSingleResultParamName());
        stat->GenSubStatQty();
        for (int q = 0; q < srcListing->QuotaCount(); ++q)
            (void)AddQuotaCopy(srcListing->GetQuota(q), listingRaw, lineRaw);
    }
}

// Copies one quota into a listing and hangs its quantity line under the listing's own line, which
// is itself a list. Returns the copy, owned by the listing, or null with nothing added.
TObject* TCaComponent::AddQuotaCopy(TObject* AQuota, TObject* AListing, TObject* AStatLine)
{
    auto* listing = Supports<ICaListing>(AListing);
    auto* lines = dynamic_cast<TCaBaseItemList*>(AStatLine);
    std::unique_ptr<TCaBaseItem> quota = listing && lines ? CopyOfItem(AQuota) : nullptr;
    std::unique_ptr<TCaBaseItem> line = quota ? BaseItemFactory().CreateCaBaseItemByName(CompQtyStatClass) : nullptr;
    auto* stat = Supports<ICaCompQtyStat>(line.get());
    if (!stat)
        return nullptr;
    TCaBaseItem* quotaRaw = quota.get();
    // Same handover as for listings: release only after the listing has accepted the quota.
    if (listing->AddQuota(quotaRaw) < 0)
        return nullptr;
    (void)quota.release();
    line->SetOwner(lines);
    (void)lines->IOwningList::Add(std::move(line));
    stat->SetStatItem(quotaRaw);
    stat->AssignSumCode(GetSingleResultParamName());
    stat->GenSubStatQty();
    return quotaRaw;
}

// Counterpart to ClearNonRootTempSubItems: appends full copies of the source's root-template subs
// behind those already here. It does not look for existing ones, so each call adds them again.
void TCaComponent::RestoreRootTempSubItem(const TObject* Src)
{
    const auto* src = dynamic_cast<const TCaComponent*>(Src);
    if (!src)
        return;
    for (int i = 0; i < src->Count(); ++i)
        if (MadeFromRootTemplate(src->GetSubComp(i))) {
            auto sub = std::make_unique<TCaComponent>();
            sub->SetOwner(this);
            sub->Assign(src->GetSubComp(i));
            (void)IOwningList::Add(std::move(sub));
        }
}

// --- Comparison --------------------------------------------------------------------------------

bool TCaComponent::Equals(const TObject* Item) const
{
    const auto* other = dynamic_cast<const TCaComponent*>(Item);
    if (!other || !TCaBasePrjComp::Equals(Item))
        return false;
    // The number of subs is compared here, which lets the loop below use the same index on both
    // sides. Parameters and quantity lines are not compared in this method.
    if (FCompCode != other->FCompCode || FFloor != other->FFloor || FNotes != other->FNotes ||
        FIsPrjBondVal != other->FIsPrjBondVal || FTieInType != other->FTieInType ||
        !FSectionShapeList->Equals(other->FSectionShapeList.get()) || Count() != other->Count() ||
        // Both sides through the property: a sub-component answers its root's set path.
        GetCompDirect() != other->GetCompDirect() || GetComponentSetIDPath() != other->GetComponentSetIDPath() ||
        FCompSummaryIDPath != other->FCompSummaryIDPath)
        return false;
    // Subs are compared by position: the same subs in another order make the components unequal.
    for (int i = 0; i < Count(); ++i)
        if (!GetSubComp(i)->Equals(other->GetSubComp(i)))
            return false;
    return true;
}

// Finds a component with the other's name in this tree, itself first and then depth-first through
// the subs. The name alone decides; SameComponent is the first match, or null when the answer is
// false.
bool TCaComponent::CompareComponent(TObject* ACaComponent, TObject*& SameComponent)
{
    SameComponent = nullptr;
    const auto* other = dynamic_cast<const TCaComponent*>(ACaComponent);
    if (!other)
        return false;
    if (GetName() == other->GetName()) {
        SameComponent = this;
        return true;
    }
    for (int i = 0; i < Count(); ++i)
        if (auto* sub = dynamic_cast<TCaComponent*>(GetSubComp(i)); sub && sub->CompareComponent(ACaComponent, SameComponent))
            return true;
    return false;
}

// --- Pictures ----------------------------------------------------------------------------------

void TCaComponent::ResetCompImageLoadFileName(TObject* ACompImage, TObject* ACompSet)
{
    auto* from = dynamic_cast<TCaComponentImage*>(ACompImage);
    TCaComponentImage* image = GetComponentImage();
    auto* set = dynamic_cast<TCaBaseItem*>(ACompSet);
    if (!image || !from || !set)
        return;
    // The set's default names are published properties; the set class sits above the components.
    auto point = [set](TCaComponentImageFile* AFile, const TCaComponentImageFile* AFrom, const char* ADefaultProp) {
        // Each picture points at the source's file. When the source has none, the set's default is
        // used; GetProp answers 0 on success, otherwise the name stays empty and is set that way.
        QString name = AFrom->GetFullFileName();
        if (name.isEmpty()) {
            QVariant value;
            if (set->GetProp(QString::fromLatin1(ADefaultProp), value) == 0)
                name = value.toString();
        }
        AFile->SetLoadFileName(name);
    };
    point(image->IconFileX(), from->IconFileX(), "DefaultIconFileName");
    point(image->ThumbnailFileX(), from->ThumbnailFileX(), "DefaultThumbnailFileName");
    point(image->PictureFileX(), from->PictureFileX(), "DefaultPictureFileNmae");
}

// --- The template, the summaries and the fixes a set hands on ---------------------------------

TCaBasePrjComp* TCaComponent::GetTempComp()
{
    // The acquire load pairs with the release store, so a thread that sees the pointer also sees
    // the object behind it. Threads may search at the same time, and a failed search is not
    // remembered but repeated on the next call.
    TObject* kept = FTempCompPointer.load(std::memory_order_acquire);
    if (!kept) {
        kept = FindTempComp();
        FTempCompPointer.store(kept, std::memory_order_release);
    }
    return Supports<TCaBasePrjComp>(kept);
}

// Needed when the templates may have been replaced or deleted, since a kept pointer is used
// without a check. It covers the whole tree because each sub caches its own template.
void TCaComponent::ClearTempCompPointer()
{
    FTempCompPointer = nullptr;
    for (const auto& sub : FItems.Items)
        if (auto* comp = dynamic_cast<TCaComponent*>(sub.get()))
            comp->ClearTempCompPointer();
}

// Looks the template up without storing it, so the const getters below don't write to the cache.
TCaBasePrjComp* TCaComponent::FindTempComp() const
{
    if (TObject* kept = FTempCompPointer.load(std::memory_order_acquire); kept || FTempCompIdPath.isEmpty())
        return Supports<TCaBasePrjComp>(kept);
    // Only a project root can resolve the path. A component not yet placed in a project, such as a
    // fresh copy, finds no template.
    TObject* root = const_cast<TCaComponent*>(this)->GetRoot();
    auto* find = Supports<ICaProject>(root) ? Supports<ICaIDItem>(root) : nullptr;
    return find ? AsTemplate(find->FindItemByIDPath(FTempCompIdPath)) : nullptr;
}

// The own value counts only while there is no template path. With a path that can't be resolved
// the answer is empty, not FOwnSpec.
QString TCaComponent::GetCompSpec() const
{
    if (FTempCompIdPath.isEmpty())
        return FOwnSpec;
    TCaBasePrjComp* temp = FindTempComp();
    return temp ? temp->GetCompSpec() : QString();
}

QString TCaComponent::GetCompCategory() const
{
    if (FTempCompIdPath.isEmpty())
        return FOwnCategory;
    TCaBasePrjComp* temp = FindTempComp();
    return temp ? temp->GetCompCategory() : QString();
}

// Follows the same rule as GetCompSpec, so FOwnSubClass can hold a copied value that is not in
// use.
QString TCaComponent::GetCompSubClass() const
{
    if (FTempCompIdPath.isEmpty())
        return FOwnSubClass;
    TCaBasePrjComp* temp = FindTempComp();
    return temp ? temp->GetCompSubClass() : QString();
}

void TCaComponent::UpdateCompSummary(bool WithSubItem, bool CanRemoveSummary)
{
    // The key is dropped even when there is no project. The subs are reached only when the project
    // has a summary list.
    FSummaryUniqueKey.clear();
    ICaProject* prj = GetProjectIntf();
    auto* summaries = prj ? Supports<ICaCompSummaryList>(prj->GetCompSummaryList()) : nullptr;
    if (!summaries)
        return;
    summaries->UpdateData(this, CanRemoveSummary);
    if (WithSubItem)
        for (const auto& sub : FItems.Items)
            if (auto* comp = dynamic_cast<TCaComponent*>(sub.get()))
                comp->UpdateCompSummary(true, CanRemoveSummary);
}

void TCaComponent::ClearSummaryCompRelation(bool WithSubItem, bool CanRemoveSummary)
{
    ICaIDItem* find = FCompSummaryIDPath.isEmpty() ? nullptr : GetFindIntf();
    TObject* found = find ? find->FindItemByIDPath(FCompSummaryIDPath) : nullptr;
    if (auto* summary = Supports<ICaCompSummary>(found)) {
        // The relation goes first so that CompCount no longer includes this component. At zero the
        // line is removed from its owner, and nothing reads the summary after that.
        summary->RemoveRelatedComp(this);
        auto* line = dynamic_cast<TCaBaseItem*>(found);
        auto* owner = line ? Supports<IList>(line->GetOwner()) : nullptr;
        if (summary->CompCount() == 0 && CanRemoveSummary && owner)
            (void)owner->Remove(found);
    }
    // The path is cleared even if no summary was found, so a stale path doesn't outlive this call.
    SetCompSummaryIDPath(QString());
    if (WithSubItem)
        for (const auto& sub : FItems.Items)
            if (auto* comp = dynamic_cast<TCaComponent*>(sub.get()))
                comp->ClearSummaryCompRelation(true, CanRemoveSummary);
}

void TCaComponent::FixupPassingBoxParam()
{
    AddPassingBoxParam();
    for (const auto& sub : FItems.Items)
        if (auto* comp = dynamic_cast<TCaComponent*>(sub.get()))
            comp->FixupPassingBoxParam();
}

void TCaComponent::FixedCompDirect()
{
    // A local copy, because the overload changes its argument; this component's own direction
    // stays as it is.
    TCaCompDirection direct = GetCompDirect();
    FixedCompDirect(direct);
}

// The direction is handed along by reference and carries over to later siblings. Starting
// horizontal with subs A, B and C, where only B comes from a root template and is vertical: A
// becomes horizontal, B stays vertical and C becomes vertical. A change made deeper in the tree
// carries back out too.
void TCaComponent::FixedCompDirect(TCaCompDirection& ADirect)
{
    for (const auto& sub : FItems.Items) {
        auto* comp = dynamic_cast<TCaComponent*>(sub.get());
        if (!comp)
            continue;
        if (MadeFromRootTemplate(comp))
            ADirect = comp->GetCompDirect();
        else
            comp->SetCompDirect(ADirect);
        comp->FixedCompDirect(ADirect);
    }
}
