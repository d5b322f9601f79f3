/*
 * Groups system components that count as the same thing into summaries. A summary holds a name, a
 * spec, two condition lists built from a component and the GUIDs of the components filed under it;
 * components are referred to by GUID and looked up in the current system component store when
 * needed. The list walks a component tree, files each system component under a matching summary or
 * creates one, and moves a component when its data changes. Both classes save as nested XML and
 * are rebuilt through the attribute and child element callbacks, and removal from the list
 * announces the summary before it goes.
 */
#include "BusiModel/quantities/unCaSysCompSummary.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include <QFileInfo>
#include <QStringBuilder>
#include <functional>

namespace {

// A parameter of the group "计算结果", ticked or not, makes a component worth a summary.
bool HasCalcResult(const TCaBaseComponent* AComp)
{
    TCaCompParamList* params = AComp ? AComp->GetParamList() : nullptr;
    // A null component gives a null list, which ends the loop at its first test, so the answer is
    // false.
    for (int i = 0; params && i < params->Count(); ++i)
        if (TCaCompParam* p = params->GetParam(i); p && p->GetGroup() == ParamGroupCalcResult)
            return true;
    return false;
}

// Accepts decimal values from 0 to 4294967295. Parsing goes through 64 bits so that 4294967296 or
// -1 is seen and refused instead of wrapping in the narrowing cast. AID is written only on
// success.
bool ParseID(const QString& AText, quint32& AID)
{
    qint64 value = 0;
    if (!TryStrToInt64(AText, value) || value < 0 || value > qint64(0xFFFFFFFFu))
        return false;
    AID = quint32(value);
    return true;
}

// Searches set by set and returns the first component whose GUID matches. With ADeep off, only the
// direct members of the sets are compared; with it on, each member's subtree is searched depth
// first before the next member.
TCaSysComponent* FindInSystemLibrary(const QString& AGUID, bool ADeep)
{
    TCaComponentStore* store = CurSysCompStore();
    if (!store)
        return nullptr;
    // Held in a std::function because the lambda calls itself by name. A subcomponent that is not
    // a TCaSysComponent reaches it as null, so that branch is skipped together with everything
    // below it.
    std::function<TCaSysComponent*(TCaSysComponent*)> find = [&](TCaSysComponent* AComp) -> TCaSysComponent* {
        if (!AComp)
            return nullptr;
        if (SameText(AComp->GetGUID(), AGUID))
            return AComp;
        if (ADeep)
            for (int i = 0; i < AComp->Count(); ++i)
                if (TCaSysComponent* found = find(dynamic_cast<TCaSysComponent*>(AComp->GetSubComp(i))))
                    return found;
        return nullptr;
    };
    for (int i = 0; i < store->Count(); ++i)
        if (TCaSysComponentSet* set = store->GetSet(i))
            for (int j = 0; j < set->Count(); ++j)
                if (TCaSysComponent* found = find(set->GetSysComp(j)))
                    return found;
    return nullptr;
}

} // namespace

// Shared by Remove and Delete, which throw it when an item is not a TCaBaseItem.
QString SysCompSummaryListItemError()
{
    return QStringLiteral("TCaSysCompSummaryList的子项必须是TCaBaseItem或其派生类!");
}

// --- System summaries ----------------------------------------------------------------------------

TCaSysCompSummary::TCaSysCompSummary()
    : FCompSumCondList(std::make_unique<TCaCompSumCondList>()),
      FInputParamCondList(std::make_unique<TCaInputParamCondList>()),
      FGuidItemList(std::make_unique<TCaGuidItemList>()),
      FStorageOper(std::make_unique<TCaStorageOper>()),
      FStorageData(std::make_unique<TCaStorageData>())
{
    FGuidItemList->SetOwner(this);
    FStorageOper->SetOwenr(this);
}

TCaSysCompSummary::~TCaSysCompSummary() = default;

// Returns -1 when the GUID is not filed here. The add and remove methods and IsMatched rely on
// this one lookup, so they all agree on what counts as the same GUID.
int TCaSysCompSummary::IndexOfGUID(const QString& AGUID) const
{
    for (qsizetype i = 0; i < FSysCompGUIDList.size(); ++i)
        if (SameText(FSysCompGUIDList[i], AGUID))
            return int(i);
    return -1;
}

// Resolves the spec lazily: an empty one is taken from the first filed GUID that the deep library
// search can find, then kept in FCompSpec even though the method is const. This happens only while
// the owner is a TCaSysCompSummaryList; elsewhere the stored value is returned as it is. A GUID
// that no longer resolves is passed over in favour of the next.
QString TCaSysCompSummary::GetCompSpec() const
{
    if (!FCompSpec.isEmpty() || !Supports<TCaSysCompSummaryList>(FOwner))
        return FCompSpec;
    for (const QString& guid : FSysCompGUIDList)
        if (TCaSysComponent* comp = TCaSysCompSummaryList::FindSysCompDeepByGuid(guid)) {
            FCompSpec = comp->GetCompSpec();
            return FCompSpec;
        }
    return QString();
}

// Name and spec are compared first, which avoids building condition lists for a plain mismatch.
// Both lists are then generated afresh from the component and must equal the stored ones, so a
// component edited after filing can stop matching its own summary.
bool TCaSysCompSummary::CheckComp(TObject* AObj) const
{
    auto* comp = Supports<TCaSysComponent>(AObj);
    if (!comp || !SameText(GetName(), comp->GetName()) || !SameText(GetCompSpec(), comp->GetCompSpec()))
        return false;
    TCaCompSumCondList sums;
    TCaInputParamCondList inputs;
    (void)sums.GenCondItems(comp);
    (void)inputs.GenCondItems(comp);
    return FCompSumCondList->Equals(&sums) && FInputParamCondList->Equals(&inputs);
}

// Returns false for a component already filed, which keeps each GUID from being appended twice.
bool TCaSysCompSummary::AddRelatedComp(TObject* AObj)
{
    auto* comp = Supports<TCaSysComponent>(AObj);
    if (!comp || IndexOfGUID(comp->GetGUID()) >= 0)
        return false;
    FSysCompGUIDList.append(comp->GetGUID());
    return true;
}

// Takes out the GUID but leaves the summary standing even if that was the last one; UpdateSummary
// is where an emptied summary is dropped.
bool TCaSysCompSummary::RemoveRelatedComp(TObject* AObj)
{
    auto* comp = Supports<TCaSysComponent>(AObj);
    const int index = comp ? IndexOfGUID(comp->GetGUID()) : -1;
    if (index < 0)
        return false;
    FSysCompGUIDList.removeAt(index);
    return true;
}

void TCaSysCompSummary::RemoveRelatedComp(const QString& AGUID)
{
    if (const int index = IndexOfGUID(AGUID); index >= 0)
        FSysCompGUIDList.removeAt(index);
}

// One GUID in common is enough: a summary holding A and B matches one that lists B and C.
bool TCaSysCompSummary::IsMatched(TCaCompSummary* ASummary) const
{
    if (!ASummary)
        return false;
    for (const QString& guid : ASummary->FetchAllTempCompGUIDList())
        if (IndexOfGUID(guid) >= 0)
            return true;
    return false;
}

// Tells whether some GUID item already carries this list code; nothing is changed.
bool TCaSysCompSummary::IsGuidItemIterate(const QString& AListCode) const
{
    for (int i = 0; i < FGuidItemList->Count(); ++i)
        if (TCaGuidItem* item = FGuidItemList->GetGuidItem(i); item && SameText(item->GetListCode(), AListCode))
            return true;
    return false;
}

// Copies the contents shared by both assign methods. The storage operator is left out because it
// is bound to its own summary, and FCompSpec is left for the caller to decide.
void TCaSysCompSummary::AssignParts(const TCaSysCompSummary* ASrc)
{
    FCompSumCondList->Assign(ASrc->FCompSumCondList.get());
    FInputParamCondList->Assign(ASrc->FInputParamCondList.get());
    FGuidItemList->Assign(ASrc->FGuidItemList.get());
    FSysCompGUIDList = ASrc->FSysCompGUIDList;
    FStorageData->Assign(ASrc->FStorageData.get());
}

void TCaSysCompSummary::Assign(const TObject* Src)
{
    auto* src = Supports<const TCaSysCompSummary>(Src);
    if (!src)
        return;
    TCaPersistentBaseItem::Assign(Src);
    AssignParts(src);
    FCompSpec = src->FCompSpec;
}

// Unlike Assign, keeps this summary's own base data and spec and takes over just the conditions,
// GUID items, filed GUIDs and storage data.
void TCaSysCompSummary::AssignFromOldCompSummary(const TObject* Src)
{
    if (auto* src = Supports<const TCaSysCompSummary>(Src))
        AssignParts(src);
}

// Climbs the owner chain and tells the nearest listener, then stops, so listeners further up are
// not called from here. An owner that is not an IBaseItem has no known parent and ends the climb.
void TCaSysCompSummary::BeforeDele(TObject*)
{
    for (TObject* cur = FOwner; cur;) {
        if (auto* listener = Supports<ICaSysCompSummaryListener>(cur)) {
            listener->SysCompSummaryBeforeDelete(this);
            return;
        }
        auto* node = Supports<IBaseItem>(cur);
        cur = node ? node->GetOwner() : nullptr;
    }
}

int TCaSysCompSummary::SaveToFilePath(const QString& AFilePath)
{
    FLoadSavePath = AFilePath;
    return FStorageOper->SaveToFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

int TCaSysCompSummary::LoadFromFile(const QString& AFileName)
{
    FLoadSavePath = QFileInfo(AFileName).absolutePath() + QLatin1Char('/');
    return FStorageOper->LoadFromFile(AFileName);
}

// The child element names must stay in step with ReadChildElement, which ignores names it does not
// know. The spec is written from the field itself, so saving does not start the library lookup in
// GetCompSpec.
int TCaSysCompSummary::WriteToStream(QIODevice* Stream)
{
    const QString element = ElementNameOr(QStringLiteral("SYSCOMPSUMMARY"));
    WriteText(Stream, QString(QLatin1Char('<') % element % XMLAttrText("ID", GetID()) % XMLAttrText("NM", FName) %
                              XMLAttrText("CompSpec", FCompSpec) %
                              XMLAttrText("SCGUIDLT", ToCommaText(FSysCompGUIDList)) % QLatin1Char('>')));
    WriteChild(Stream, FStorageData.get(), QStringLiteral("SData"));
    WriteChild(Stream, FCompSumCondList.get(), QStringLiteral("CSCL"));
    WriteChild(Stream, FInputParamCondList.get(), QStringLiteral("IPCL"));
    WriteChild(Stream, FGuidItemList.get(), QStringLiteral("GILST"));
    WriteText(Stream, QString(QLatin1String("</") % element % QLatin1Char('>')));
    return 0;
}

// The ID is checked and the name and GUIDs are fetched into locals before the fields change, so a
// bad ID throws with the summary untouched. CompSpec may be absent: it then becomes empty and
// GetCompSpec can fill it later.
void TCaSysCompSummary::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    const QString id = Attrs.GetValueFromName("ID");
    quint32 value = 0;
    if (!ParseID(id, value))
        throw EXMLError(QStringLiteral("\"%1\" is not a valid integer value").arg(id));
    QString name = Attrs.GetValueFromName("NM");
    QStringList guids = FromCommaText(Attrs.GetValueFromName("SCGUIDLT"));
    FID = value;
    FName = std::move(name);
    FSysCompGUIDList = std::move(guids);
    FCompSpec = Attrs.ValueFromNameDef("CompSpec", QString());
}

// The parts exist from construction on, so reading fills them in place; Child receives the object
// that takes over the nested elements.
void TCaSysCompSummary::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    if (Name == GetStorageNodeName())
        ReadAttributes(Attrs);
    else if (Name == QStringLiteral("SData"))
        StartOwnedChild(FStorageData.get(), Attrs, Child);
    else if (Name == QStringLiteral("CSCL"))
        StartOwnedChild(FCompSumCondList.get(), Attrs, Child);
    else if (Name == QStringLiteral("IPCL"))
        StartOwnedChild(FInputParamCondList.get(), Attrs, Child);
    else if (Name == QStringLiteral("GILST"))
        StartOwnedChild(FGuidItemList.get(), Attrs, Child);
}

// --- The list --------------------------------------------------------------------------------------

TCaSysCompSummaryList::TCaSysCompSummaryList()
    : FStorageOper(std::make_unique<TCaStorageOper>()), FStorageData(std::make_unique<TCaStorageData>())
{
    FStorageOper->SetOwenr(this);
}

TCaSysCompSummaryList::~TCaSysCompSummaryList() = default;

// Makes the same comparison as CheckComp but generates the component's conditions once for the
// whole scan. It also gives up when GenCondItems reports false for the sum conditions, whatever
// the list holds. The first match in list order wins.
TObject* TCaSysCompSummaryList::MatchSummary(TObject* ASysComp)
{
    auto* comp = Supports<TCaBaseComponent>(ASysComp);
    if (!comp)
        return nullptr;
    TCaInputParamCondList inputs;
    TCaCompSumCondList sums;
    (void)inputs.GenCondItems(comp);
    if (!sums.GenCondItems(comp))
        return nullptr;
    for (int i = 0; i < Count(); ++i) {
        TCaSysCompSummary* s = GetSysSummary(i);
        if (s && SameText(s->GetName(), comp->GetName()) && SameText(s->GetCompSpec(), comp->GetCompSpec()) &&
            s->GetCompSumCondList()->Equals(&sums) && s->GetInputParamCondList()->Equals(&inputs))
            return s;
    }
    return nullptr;
}

// Returns null for a component without a calculation result parameter, so such components get no
// summary. The pointer returned is a borrowed one: the list owns the summary.
TCaSysCompSummary* TCaSysCompSummaryList::CreateNewCompSummary(TObject* ASysComp)
{
    auto* comp = Supports<TCaSysComponent>(ASysComp);
    if (!comp || !HasCalcResult(comp))
        return nullptr;
    auto summary = std::make_unique<TCaSysCompSummary>();
    summary->SetName(comp->GetName());
    summary->SetCompSpec(comp->GetCompSpec());
    (void)summary->GetCompSumCondList()->GenCondItems(comp);
    (void)summary->GetInputParamCondList()->GenCondItems(comp);
    summary->SetOwner(this);
    (void)summary->AddRelatedComp(comp);
    // Taken before the move, which leaves the unique_ptr empty.
    TCaSysCompSummary* raw = summary.get();
    IOwningList::Add(std::move(summary));
    return raw;
}

// Files the component, then its subcomponents. Two components with equal name, spec and conditions
// end as one summary with two GUIDs. True means the argument was a system component, not that a
// summary was made; a subcomponent of another type returns false and its subtree is not visited.
bool TCaSysCompSummaryList::GenItems(TObject* ASysComp)
{
    auto* comp = Supports<TCaSysComponent>(ASysComp);
    if (!comp)
        return false;
    if (auto* found = Supports<TCaSysCompSummary>(MatchSummary(comp)))
        (void)found->AddRelatedComp(comp);
    else
        (void)CreateNewCompSummary(comp);
    for (int i = 0; i < comp->Count(); ++i)
        if (TCaBaseComponent* sub = comp->GetSubComp(i))
            (void)GenItems(sub);
    return true;
}

// Refiles one component without its subcomponents: out of its present summary, then into the first
// one that fits, or a new one.
void TCaSysCompSummaryList::UpdateSummary(TObject* ASysComp)
{
    auto* comp = Supports<TCaSysComponent>(ASysComp);
    if (!comp)
        return;
    if (auto* current = Supports<TCaSysCompSummary>(comp->GetSysSummary())) {
        (void)current->RemoveRelatedComp(comp);
        // The holder is the summary's own owner, which need not be this list. Since Remove may
        // free the summary, current must not be used after this. If the component was alone in it,
        // an unchanged component also goes on to another match or a newly created summary.
        if (current->GetSysCompGUIDList().isEmpty())
            if (auto* holder = Supports<IList>(current->GetOwner()))
                (void)holder->Remove(current);
    }
    for (int i = 0; i < Count(); ++i)
        if (TCaSysCompSummary* s = GetSysSummary(i); s && s->CheckComp(comp)) {
            (void)s->AddRelatedComp(comp);
            return;
        }
    (void)CreateNewCompSummary(comp);
}

TCaSysCompSummary* TCaSysCompSummaryList::FetchMatchedSysSummary(TCaCompSummary* ASummary) const
{
    if (!ASummary)
        return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (TCaSysCompSummary* s = GetSysSummary(i); s && s->IsMatched(ASummary))
            return s;
    return nullptr;
}

TObject* TCaSysCompSummaryList::FindSysSummaryBySysCompGUID(const QString& AGUID)
{
    for (int i = 0; i < Count(); ++i)
        if (TCaSysCompSummary* s = GetSysSummary(i))
            for (const QString& guid : s->GetSysCompGUIDList())
                if (SameText(guid, AGUID))
                    return s;
    return nullptr;
}

TCaSysComponent* TCaSysCompSummaryList::FindSysCompByGuid(const QString& AGUID)
{
    return FindInSystemLibrary(AGUID, false);
}

// Also reaches nested subcomponents, which FindSysCompByGuid does not.
TCaSysComponent* TCaSysCompSummaryList::FindSysCompDeepByGuid(const QString& AGUID)
{
    return FindInSystemLibrary(AGUID, true);
}

// Compares with ==, an exact match, whereas component matching in this class goes through
// SameText.
int TCaSysCompSummaryList::IndexOfName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaSysCompSummary* s = GetSysSummary(i); s && s->GetName() == AName)
            return i;
    return -1;
}

int TCaSysCompSummaryList::Remove(TObject* AObj)
{
    auto* item = Supports<TCaBaseItem>(AObj);
    if (!item)
        throw EInvalidCast(SysCompSummaryListItemError());
    // Only a summary of this list is announced: nothing else is freed here.
    if (IndexOf(AObj) >= 0)
        item->BeforeDele(this);
    return TCaBaseItemList::Remove(AObj);
}

void TCaSysCompSummaryList::Delete(int index)
{
    auto* item = Supports<TCaBaseItem>(GetItem(index));
    if (!item)
        throw EInvalidCast(SysCompSummaryListItemError());
    // The announcement has to come before the base call, while the item still exists for its
    // listener to inspect.
    item->BeforeDele(this);
    TCaBaseItemList::Delete(index);
}

void TCaSysCompSummaryList::Clear() { TCaBaseItemList::Clear(); }

// Looks for a summary by name and spec alone, because the input conditions are the very part being
// replaced and cannot help to find it. Only the first hit is updated.
void TCaSysCompSummaryList::RepairInputParamCondList(TObject* ASysComp)
{
    auto* comp = Supports<TCaBaseComponent>(ASysComp);
    if (!comp)
        return;
    TCaInputParamCondList inputs;
    (void)inputs.GenCondItems(comp);
    for (int i = 0; i < Count(); ++i)
        if (TCaSysCompSummary* s = GetSysSummary(i);
            s && SameText(s->GetName(), comp->GetName()) && SameText(s->GetCompSpec(), comp->GetCompSpec())) {
            s->GetInputParamCondList()->Assign(&inputs);
            return;
        }
}

// Gives the quantity parameter of point components the unit of their summary's first GUID item.
// Summaries without GUID items are skipped, as are GUIDs not found among the direct members of the
// library sets.
void TCaSysCompSummaryList::RepairUnit()
{
    // A changed unit files its component again, which may free the summary being walked:
    // the changes are gathered first and made afterwards.
    std::vector<std::pair<TCaCompParam*, QString>> changes;
    for (int i = 0; i < Count(); ++i) {
        TCaSysCompSummary* s = GetSysSummary(i);
        TCaGuidItem* first = s && s->GetHaveGuidItem() ? s->GuidItems()->GetGuidItem(0) : nullptr;
        if (!first)
            continue;
        for (const QString& guid : s->GetSysCompGUIDList()) {
            TCaSysComponent* comp = FindSysCompByGuid(guid);
            if (!comp || comp->GetDigitizerType() != tdtPoint)
                continue;
            if (TCaCompParam* qty = comp->GetParamList()->GetItemByCode(ParamCodeQuantity))
                changes.emplace_back(qty, first->GetUnits());
        }
    }
    // The units were copied into the vector as strings, so this loop no longer depends on the
    // summaries or their GUID items.
    for (const auto& [param, units] : changes)
        param->SetUnits(units);
}

void TCaSysCompSummaryList::RepairSpec()
{
    for (int i = 0; i < Count(); ++i)
        if (TCaSysCompSummary* s = GetSysSummary(i))
            for (int j = 0; j < s->GuidItems()->Count(); ++j)
                if (TCaGuidItem* item = s->GuidItems()->GetGuidItem(j))
                    item->SetSpec(QStringLiteral("清单"));
}

// Strips the install height condition from the input conditions of each summary; GUIDs are not
// touched.
void TCaSysCompSummaryList::RepairGuid()
{
    for (int i = 0; i < Count(); ++i) {
        TCaSysCompSummary* s = GetSysSummary(i);
        TCaInputParamCondList* inputs = s ? s->GetInputParamCondList() : nullptr;
        // Runs backwards because Delete shifts later entries down: after deleting index 2 of 5,
        // the old 3 and 4 move to 2 and 3, and both were already checked. A null list starts at -1
        // and skips the loop.
        for (int j = inputs ? inputs->Count() - 1 : -1; j >= 0; --j)
            if (TCaInputParamCond* cond = inputs->GetCond(j);
                cond && SameText(cond->GetCondName(), ParamCodeInstallHeight))
                inputs->Delete(j);
    }
}

int TCaSysCompSummaryList::SaveToFilePath(const QString& AFilePath)
{
    FLoadSavePath = AFilePath;
    return FStorageOper->SaveToFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

int TCaSysCompSummaryList::LoadFromFile(const QString& AFileName)
{
    // Must be set before the load starts, because entries of the older layout build their file
    // names from it. The trailing slash lets the name be appended directly: folder "/work/" and
    // GUID "A1" give "/work/A1.xml".
    FLoadSavePath = QFileInfo(AFileName).absolutePath() + QLatin1Char('/');
    return FStorageOper->LoadFromFile(AFileName);
}

int TCaSysCompSummaryList::WriteToStream(QIODevice* Stream)
{
    const QString element = ElementNameOr(QStringLiteral("SYSCOMPSUMLIST"));
    WriteText(Stream, QString(QLatin1Char('<') % element % XMLAttrText("ID", GetID()) % QLatin1Char('>')));
    WriteChild(Stream, FStorageData.get(), QStringLiteral("SData"));
    for (int i = 0; i < Count(); ++i) {
        WriteChild(Stream, GetItem(i), QStringLiteral("SYSCOMPSUMMARY"));
        // Lets pending paint messages through after each summary, so a long list does not hold up
        // repainting until the end.
        ProcessPaintMessages();
    }
    WriteText(Stream, QString(QLatin1String("</") % element % QLatin1Char('>')));
    return 0;
}

// A missing or invalid ID leaves the present one in place, whereas a summary with an invalid ID
// throws.
void TCaSysCompSummaryList::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    QString id;
    quint32 value = 0;
    if (Attrs.TryGetValueFromName("ID", id) && ParseID(id, value))
        FID = value;
}

void TCaSysCompSummaryList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    if (Name == GetStorageNodeName()) {
        ReadAttributes(Attrs);
    } else if (Name == QStringLiteral("SData")) {
        StartOwnedChild(FStorageData.get(), Attrs, Child);
    } else if (Name == QStringLiteral("SYSCOMPSUMMARY")) {
        AddReadingChild(this, *this, std::make_unique<TCaSysCompSummary>(), Attrs, Child);
    } else if (Name == QStringLiteral("Item")) {
        // The older layout: one file per summary beside the list (a list read from no file has
        // no folder to look in).
        const QString guid = Attrs.GetValueFromName("GUID");
        const QString file = FLoadSavePath + guid + QStringLiteral(".xml");
        // An entry with an unusable file name or no file on disk is skipped without an error, and
        // reading goes on with the next element.
        if (FLoadSavePath.isEmpty() || !CheckFileNameValid(guid + QStringLiteral(".xml")) || !QFileInfo::exists(file))
            return;
        auto summary = std::make_unique<TCaSysCompSummary>();
        summary->SetOwner(this);
        TCaSysCompSummary* raw = summary.get();
        // The summary joins the list before its file is read, and the load result is ignored, so
        // the entry stays even when loading reports a failure. Child is not set, since the content
        // comes from the separate file.
        IOwningList::Add(std::move(summary));
        (void)raw->LoadFromFile(file);
    }
}
