#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringBuilder>

namespace {

QString U(const char* AUtf8) { return QString::fromUtf8(AUtf8); }

const QString& TerminalsName()
{
    static const QString name = U("接线端子");
    return name;
}

bool SameNameAndSpec(const TCaComponentSet* ASet, const QString& AName, const QString& ASpec)
{
    return SameText(ASet->GetName().trimmed(), AName.trimmed()) && SameText(ASet->GetCompSpec().trimmed(), ASpec.trimmed());
}

// The library set a fitting set is made from when the library has none of the fitting's own
// name, by fitting type.
QString DefaultFittingSetName(const QString& AFittingType)
{
    static const QStringList pairs{U("弯头=弯头 DN150*100"), U("卡箍=卡箍 DN100"), U("接头=接头 DN100")};
    for (const QString& pair : pairs)
        if (pair.section(QLatin1Char('='), 0, 0) == AFittingType)
            return pair.section(QLatin1Char('='), 1);
    return {};
}

void SetTemplateParam(TCaCompParamList* AParams, const QString& ACode, const QString& AExpr)
{
    if (TCaCompParam* param = AParams->GetItemByCode(ACode)) {
        param->SetDefExpr(AExpr);
        param->SetParamExpr(AExpr);
    }
}

} // namespace

TCaComponentSetList::TCaComponentSetList() : TCaComponentSetList(true) { }

TCaComponentSetList::TCaComponentSetList(bool OwnObjects)
    : FCompTypeExpandList(std::make_unique<TCaCompTypeExpandList>()),
      FStorageOper(std::make_unique<TCaStorageOper>()),
      FStorageData(std::make_unique<TCaStorageData>()),
      FMainEquipHashTableList(std::make_unique<TCaHashTableObject>()),
      FOwnObjects(OwnObjects)
{
    FCompTypeExpandList->SetOwner(this);
    FStorageOper->SetOwenr(this);
}

TCaComponentSetList::~TCaComponentSetList()
{
    FCurrentCompSet = nullptr;
    FCurrentClickCompSet = nullptr;
    // Sets leave while the list is whole; the last first, as Clear does.
    while (!FItems.empty()) {
        TObject* item = FItems.back();
        FItems.pop_back();
        if (FOwnObjects)
            std::unique_ptr<TObject>{item}.reset();
    }
}

void TCaComponentSetList::Assign(const TObject* Src)
{
    const auto* src = dynamic_cast<const TCaComponentSetList*>(Src);
    if (!src)
        return;
    TCaPersistentBaseItem::Assign(Src);
    Clear();
    for (int i = 0; i < src->Count(); ++i) {
        std::unique_ptr<TCaComponentSet> set = NewSet();
        TCaComponentSet* taken = set.get();
        (void)Add(std::move(set));
        taken->Assign(src->GetSet(i));
    }
    MarkProjectModified();
}

// --- The list ----------------------------------------------------------------------------------------

std::unique_ptr<TCaComponentSet> TCaComponentSetList::NewSet()
{
    auto set = std::make_unique<TCaComponentSet>();
    set->SetOwner(this);
    return set;
}

int TCaComponentSetList::Add(TObject* AObj)
{
    auto* set = dynamic_cast<TCaComponentSet*>(AObj);
    int index = -1;
    if (set) {
        set->BeforeInsert(this, Count());
        FItems.push_back(set);
        index = Count() - 1;
        set->AfterInsert(this, index);
    }
    MarkProjectModified();
    return index;
}

void TCaComponentSetList::Insert(int index, TObject* AObj)
{
    auto* set = dynamic_cast<TCaComponentSet*>(AObj);
    if (!set)
        return;
    if (index < 0 || index > Count())
        index = Count();
    set->BeforeInsert(this, index);
    FItems.insert(FItems.begin() + index, set);
    set->AfterInsert(this, index);
    MarkProjectModified();
}

TCaComponentSet* TCaComponentSetList::CheckedForDelete(TObject* AObj)
{
    auto* set = dynamic_cast<TCaComponentSet*>(AObj);
    if (!set)
        throw ECaException(U("TCaComponentSetList的子项必须是TCaComponentSet或其派生类!"));
    set->BeforeDele(this);
    return set;
}

void TCaComponentSetList::Discard(size_t AIndex)
{
    TObject* item = FItems[AIndex];
    FItems.erase(FItems.begin() + qsizetype(AIndex));
    if (item == FCurrentCompSet)
        FCurrentCompSet = nullptr;
    if (item == FCurrentClickCompSet)
        FCurrentClickCompSet = nullptr;
    if (FOwnObjects)
        std::unique_ptr<TObject>{item}.reset();
}

void TCaComponentSetList::Delete(int index)
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    CheckedForDelete(FItems[size_t(index)]);
    Discard(size_t(index));
    MarkProjectModified();
}

int TCaComponentSetList::Remove(TObject* AObj)
{
    CheckedForDelete(AObj);
    const int index = IndexOf(AObj);
    if (index >= 0)
        Discard(size_t(index));
    MarkProjectModified();
    return index;
}

TObject* TCaComponentSetList::Extract(TObject* AObj)
{
    CheckedForDelete(AObj);
    const int index = IndexOf(AObj);
    TObject* result = nullptr;
    if (index >= 0) {
        result = FItems[size_t(index)];
        FItems.erase(FItems.begin() + index);
        if (result == FCurrentCompSet)
            FCurrentCompSet = nullptr;
        if (result == FCurrentClickCompSet)
            FCurrentClickCompSet = nullptr;
    }
    MarkProjectModified();
    return result;
}

void TCaComponentSetList::Move(int CurIndex, int NewIndex)
{
    if (CurIndex < 0 || CurIndex >= Count())
        RaiseListIndexError(CurIndex);
    if (NewIndex < 0 || NewIndex >= Count())
        RaiseListIndexError(NewIndex);
    TObject* item = FItems[size_t(CurIndex)];
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, item);
    MarkProjectModified();
}

void TCaComponentSetList::Clear()
{
    for (int i = Count() - 1; i >= 0; --i) {
        static_cast<TCaComponentSet*>(FItems[size_t(i)])->BeforeDele(this);
        Discard(size_t(i));
    }
}

int TCaComponentSetList::IndexOf(const TObject* AObj) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), AObj);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

TObject* TCaComponentSetList::GetItem(int index) const
{
    return index >= 0 && index < Count() ? FItems[size_t(index)] : nullptr;
}

// --- Lookups -----------------------------------------------------------------------------------------

TCaComponentSet* TCaComponentSetList::FindItemByNameAndSpec(const QString& AName, const QString& ASpec) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameNameAndSpec(GetSet(i), AName, ASpec))
            return GetSet(i);
    return nullptr;
}

bool TCaComponentSetList::IsExistsCompName(const TCaComponentSet* AComponentSet, const QString& AName,
                                           const QString& ASpec) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetSet(i) != AComponentSet && SameNameAndSpec(GetSet(i), AName, ASpec))
            return true;
    return false;
}

bool TCaComponentSetList::HasCompName(int CurIndex, const QString& AEditName, const QString& ASpec) const
{
    if (AEditName.isEmpty())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (i != CurIndex && SameNameAndSpec(GetSet(i), AEditName, ASpec))
            return true;
    return false;
}

bool TCaComponentSetList::HasCompName(const QString& AEditName, const QString& ASpec) const
{
    return !AEditName.isEmpty() && FindItemByNameAndSpec(AEditName, ASpec);
}

bool TCaComponentSetList::CanChangeCompName(const QString& AEditName, const QString& ASpec,
                                            const QStringList* APickList) const
{
    if (AEditName.isEmpty() || !APickList)
        return false;
    return APickList->contains(AEditName) || !FindItemByNameAndSpec(AEditName, ASpec);
}

TCaComponentSet* TCaComponentSetList::GetSameCompSet(const TObject* ACompSet) const
{
    const auto* other = dynamic_cast<const TCaComponentSet*>(ACompSet);
    if (!other)
        return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (SameText(GetSet(i)->GetName(), other->GetName()) && GetSet(i)->IsSameTemp(other))
            return GetSet(i);
    return nullptr;
}

void TCaComponentSetList::GetOption(QStringList& APickList, TObject* AObj) const
{
    APickList.clear();
    for (int i = 0; i < Count(); ++i)
        if (GetSet(i)->CanEditName(AObj))
            APickList.append(GetSet(i)->GetName());
}

void TCaComponentSetList::GetOption(QStringList& APickList, QList<TCaComponentSet*>& AObjects,
                                    const TCaComponentSet* ACompSet, TCaCompDirection ACompDirect) const
{
    APickList.clear();
    AObjects.clear();
    for (int i = 0; i < Count(); ++i) {
        TCaComponentSet* set = GetSet(i);
        if (set->IsSameSubClass(ACompSet) && set->ContainDirection(ACompDirect)) {
            APickList.append(set->GetName());
            AObjects.append(set);
        }
    }
}

void TCaComponentSetList::GetCompSetIdList(QStringList* AList) const
{
    if (!AList)
        return;
    AList->clear();
    for (int i = 0; i < Count(); ++i)
        AList->append(GetSet(i)->GetID());
}

int TCaComponentSetList::NextMainEquipCompSet(int AIndex) const
{
    for (int i = std::max(AIndex + 1, 0); i < Count(); ++i)
        if (GetSet(i)->GetIsMainEquipment())
            return i;
    return -1;
}

int TCaComponentSetList::PriorMainEquipCompSet(int AIndex) const
{
    for (int i = std::min(AIndex, Count()) - 1; i >= 0; --i)
        if (GetSet(i)->GetIsMainEquipment())
            return i;
    return -1;
}

QString TCaComponentSetList::GetSpecCode() const
{
    QStringList specs;
    for (int i = 0; i < Count(); ++i) {
        const QString spec = GetSet(i)->GetCompSpec();
        if (std::none_of(specs.begin(), specs.end(), [&](const QString& s) { return SameText(s, spec); }))
            specs.append(spec);
    }
    return ToCommaText(specs);
}

QString TCaComponentSetList::GetListLibVersison() const
{
    if (!FListLibVersion.isEmpty())
        return FListLibVersion;
    if (DocumentOpen())
        if (auto* project = Supports<ICaProject>(GetDocProject()))
            if (project->GetListLib() == U("2013版建设工程工程量清单"))
                return QStringLiteral("13");
    return QStringLiteral("08");
}

// --- Names, new sets, renaming -------------------------------------------------------------------------

QString TCaComponentSetList::GetUniqueCompName(const QString& AName, const QString& ASpec) const
{
    QString name = AName;
    for (int i = 0; i < Count();) {
        if (SameNameAndSpec(GetSet(i), name, ASpec)) {
            name = IncTrailingNumber(name);
            i = 0;
        } else {
            ++i;
        }
    }
    return name;
}

QString TCaComponentSetList::GetUniqueName(const QString& AName, const QString& ASpec) const
{
    QString name = AName;
    for (int i = 0; i < Count(); ++i)
        if (SameNameAndSpec(GetSet(i), name, ASpec))
            name = GetUniqueName(IncTrailingNumber(GetSet(i)->GetName()), GetSet(i)->GetCompSpec());
    return name;
}

TCaComponentSet* TCaComponentSetList::CreateComponentSet(const TCaComponentSet* AComponentSet, const QString& AName)
{
    std::unique_ptr<TCaComponentSet> set = NewSet();
    set->Assign(AComponentSet);
    set->SetName(GetUniqueCompName(AName, AComponentSet->GetCompSpec()));
    set->Clear();
    TCaComponentSet* result = set.get();
    (void)Add(std::move(set));
    MarkProjectModified();
    return result;
}

TCaComponentSet* TCaComponentSetList::CopyPasteComponentSet(const TCaComponentSet* AComponentSet)
{
    TCaComponentSet* result = CreateComponentSet(AComponentSet, AComponentSet->GetName());
    SetCurrentCompSet(result);
    MarkProjectModified();
    return result;
}

TCaComponentSet* TCaComponentSetList::AddOrMergeCompSet(std::unique_ptr<TCaComponentSet> ASet)
{
    if (!ASet)
        return nullptr;
    if (TCaComponentSet* same = FindItemByNameAndSpec(ASet->GetName(), ASet->GetCompSpec())) {
        same->AssignAttributeAsOneKey(ASet.get());
        MarkProjectModified();
        return same;
    }
    ASet->SetCompColor(qint32(TColorBuild::GetRandomColor()));
    if (auto* temp = ASet->GetCurrentTemplate())
        temp->SortSubItem();
    TCaComponentSet* result = ASet.get();
    if (Add(std::move(ASet)) < 0)
        return nullptr;
    MarkProjectModified();
    return result;
}

bool TCaComponentSetList::Rebind(TCaBasePrjComp* AComp, TCaComponentSet* AFrom, TCaComponentSet* ATo)
{
    auto* prj = dynamic_cast<ICaPrjComponent*>(AComp);
    if (prj)
        prj->SetComponentSetIDPath(QString());
    (void)AFrom->Remove(AComp);
    if (ATo->CreateComponent(AComp, true))
        return true;
    (void)AFrom->Add(AComp);
    if (prj)
        prj->SetComponentSetIDPath(AFrom->GetIDPath());
    return false;
}

bool TCaComponentSetList::MoveRootComponent(TCaBasePrjComp* AComp, const QString& ANewName)
{
    TCaComponentSet* from = nullptr;
    if (auto* prj = dynamic_cast<ICaPrjComponent*>(AComp); prj && !prj->GetComponentSetIDPath().isEmpty())
        if (auto* root = Supports<ICaIDItem>(GetRoot()))
            from = dynamic_cast<TCaComponentSet*>(root->FindItemByIDPath(prj->GetComponentSetIDPath()));
    for (int i = 0; !from && i < Count(); ++i)
        if (GetSet(i)->IndexOf(AComp) >= 0)
            from = GetSet(i);
    if (!from || ANewName == from->GetName())
        return false;
    TCaComponentSet* to = FindItemByNameAndSpec(ANewName, from->GetCompSpec());
    if (!to)
        to = CreateComponentSet(from, ANewName);
    return Rebind(AComp, from, to);
}

bool TCaComponentSetList::MoveSubComponent(TCaBasePrjComp* AComp, const QString& ANewName)
{
    auto* temp = AComp->GetTempComp() != AComp ? dynamic_cast<TCaTemplateComponent*>(AComp->GetTempComp()) : nullptr;
    if (!temp || !temp->IsRootComp())
        return false;
    TCaComponentSet* target = FindItemByNameAndSpec(ANewName, temp->GetCompSpec());
    if (target) {
        temp->RemovePrjComp(AComp);
        if (target->CreateComponent(AComp, false))
            return true;
        temp->AddPrjComp(AComp);
        return false;
    }
    TCaComponentSet* from = temp->GetComponentSet();
    if (!from)
        return false;
    target = CreateComponentSet(from, ANewName);
    return Rebind(AComp, from, target);
}

bool TCaComponentSetList::UpdateData(TObject* AComponent, const QString& ANewName)
{
    auto* comp = dynamic_cast<TCaBasePrjComp*>(AComponent);
    if (!comp || !dynamic_cast<ICaPrjComponent*>(AComponent))
        return false;
    const bool result = comp->IsRootComp() ? MoveRootComponent(comp, ANewName) : MoveSubComponent(comp, ANewName);
    MarkProjectModified();
    return result;
}

TCaComponentSet* TCaComponentSetList::GetTerminalsCompSet(const QString& ACompSpec)
{
    if (TCaComponentSet* found = FindItemByNameAndSpec(TerminalsName(), ACompSpec))
        return found;
    if (TCaComponentSet* fromLibrary = TerminalsFromLibrary(ACompSpec))
        return fromLibrary;
    std::unique_ptr<TCaComponentSet> set = NewSet();
    set->SetName(TerminalsName());
    set->SetCompColor(qint32(TColorBuild::GetRandomColor()));
    set->Clear();
    set->SetCompSpec(ACompSpec);
    if (ACompSpec == U("电气"))
        set->SetCompCategory(U("配管、配线"));
    else if (ACompSpec == U("弱电"))
        set->SetCompCategory(U("综合布线"));
    else
        set->SetCompCategory(U("附件"));
    set->SetCompSubClass(TerminalsName());
    auto temp = std::make_unique<TCaTemplateComponent>();
    temp->GetParamList()->InitTerminalCompParam();
    temp->SetDigitizerType(tdtPoint);
    temp->SetName(TerminalsName());
    set->AddTemplateComponent(std::move(temp));
    TCaComponentSet* result = set.get();
    (void)Add(std::move(set));
    return result;
}

TCaComponentSet* TCaComponentSetList::TerminalsFromLibrary(const QString& ACompSpec)
{
    TCaComponentStore* store = CurSysCompStore();
    auto* library = store ? store->GetSet(store->IndexByNameSpec(TerminalsName(), ACompSpec)) : nullptr;
    if (!library || library->Count() == 0)
        return nullptr;
    std::unique_ptr<TCaComponentSet> set = SetFromLibrary(library);
    TCaComponentSet* result = set.get();
    (void)Add(std::move(set));
    return result;
}

std::unique_ptr<TCaComponentSet> TCaComponentSetList::SetFromLibrary(const TObject* ALibrarySet)
{
    std::unique_ptr<TCaComponentSet> set = NewSet();
    set->AssignSysCompSet(ALibrarySet);
    set->SetCompColor(qint32(TColorBuild::GetRandomColor()));
    if (auto* temp = set->GetCurrentTemplate())
        temp->SortSubItem();
    return set;
}

TCaComponentSet* TCaComponentSetList::CreateFittingCompSet(const QString& AName, const QString& ASpec,
                                                           const QString& AFittingType, const QString& AMaterial,
                                                           const QString& ADiameter)
{
    TCaComponentStore* store = CurSysCompStore();
    if (!store)
        return nullptr;
    std::unique_ptr<TCaComponentSet> set;
    if (auto* own = store->GetSet(store->IndexByNameSpec(AName, ASpec))) {
        set = SetFromLibrary(own);
    } else {
        const QString defaultName = DefaultFittingSetName(AFittingType);
        auto* library = defaultName.isEmpty() ? nullptr : store->GetSet(store->IndexByNameSpec(defaultName, ASpec));
        if (!library)
            return nullptr;
        set = SetFromLibrary(library);
        set->SetName(AName);
        if (TCaTemplateComponent* temp = set->GetCurrentTemplate()) {
            SetTemplateParam(temp->GetParamList(), U("构件类型"), AFittingType);
            SetTemplateParam(temp->GetParamList(), U("构件规格"), ADiameter);
            SetTemplateParam(temp->GetParamList(), U("构件材质"), AMaterial);
        }
        set->SetDirection(cdHorizontal);
    }
    TCaComponentSet* result = set.get();
    (void)Add(std::move(set));
    return result;
}

bool TCaComponentSetList::DeleteExpandItem(const QString& AId)
{
    (void)FCompTypeExpandList->Remove(FCompTypeExpandList->GetItemByCompID(AId));
    MarkProjectModified();
    return true;
}

// --- Current sets --------------------------------------------------------------------------------------

TCaComponentSet* TCaComponentSetList::GetCurrentCompSet()
{
    if (!FCurrentCompSet && !FCurrentCompSetID.isEmpty())
        for (int i = 0; i < Count() && !FCurrentCompSet; ++i)
            if (GetSet(i)->GetID() == FCurrentCompSetID)
                FCurrentCompSet = GetSet(i);
    return FCurrentCompSet;
}

void TCaComponentSetList::SetCurrentCompSet(TCaComponentSet* Value)
{
    if (Value == FCurrentCompSet)
        return;
    if (OnBeforeCurrentComponentSetChange)
        OnBeforeCurrentComponentSetChange(FCurrentCompSet);
    FCurrentCompSet = Value;
    FCurrentCompSetID = Value ? Value->GetID() : QString();
    if (OnAfterCurrentComponentSetChange)
        OnAfterCurrentComponentSetChange(Value);
}

// --- Upgrades ------------------------------------------------------------------------------------------

void TCaComponentSetList::FixedCompDirect()
{
    for (int i = 0; i < Count(); ++i)
        GetSet(i)->FixedCompDirect();
}

void TCaComponentSetList::FixupPassingBoxParam()
{
    for (int i = 0; i < Count(); ++i)
        GetSet(i)->FixupPassingBoxParam();
}

void TCaComponentSetList::UpgradeFor3_0_0()
{
    for (int i = 0; i < Count(); ++i)
        GetSet(i)->UpgradeFor3_0_0();
}

void TCaComponentSetList::FixedCompSpec()
{
    for (int i = 0; i < Count(); ++i)
        if (GetSet(i)->GetCompSpec() == U("电气工程"))
            GetSet(i)->SetCompSpec(U("电气"));
}

// --- Files ---------------------------------------------------------------------------------------------

QString TCaComponentSetList::GetLoadSavePath()
{
    if (FLoadSavePath.isEmpty())
        if (auto* project = Supports<ICaProject>(GetRoot()))
            FLoadSavePath = project->GetPrjPath() + CaConsts::CompClassDir;
    return FLoadSavePath;
}

void TCaComponentSetList::SetLoadSavePath(const QString& Value)
{
    FLoadSavePath = Value;
    if (!Value.contains(TempPath()))
        SetExportLoadSavePath(Value);
}

void TCaComponentSetList::SetExportLoadSavePath(const QString& Value)
{
    for (int i = 0; i < Count(); ++i)
        GetSet(i)->SetExportLoadSavePath(Value);
}

int TCaComponentSetList::SaveToFilePath(const QString& AFilePath)
{
    SetLoadSavePath(StorageFilePath(AFilePath, QString()));
    return FStorageOper->SaveToFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

int TCaComponentSetList::SaveToFile(const QString& AFileName)
{
    SetLoadSavePath(QFileInfo(AFileName).absolutePath() + QLatin1Char('/'));
    return FStorageOper->SaveToFile(AFileName);
}

int TCaComponentSetList::LoadFromFile(const QString& AFileName)
{
    SetLoadSavePath(QFileInfo(AFileName).absolutePath() + QLatin1Char('/'));
    return FStorageOper->LoadFromFile(AFileName);
}

void TCaComponentSetList::BackUpFile(const QString& AFilePath)
{
    FStorageOper->BackupFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

void TCaComponentSetList::RestoreFile(const QString& AFilePath)
{
    FStorageOper->RestoreFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

void TCaComponentSetList::ClearOldPrjFile()
{
    // Without a GUID every file of the folder would go.
    if (!FLoadSavePath.isEmpty() && !GetGUID().isEmpty())
        DeleteFilesExcept(FLoadSavePath, QStringLiteral(".xml"), GetGUID());
}

// --- Element -------------------------------------------------------------------------------------------

int TCaComponentSetList::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(GetElementName());
    WriteText(Stream, QString(QLatin1Char('<') % name % XMLAttrText("ID", GetID()) % XMLAttrText("SpecCode", GetSpecCode()) %
                              XMLAttrText("PrjVersion", CompSetListPrjVersion) %
                              XMLAttrText("ListLib", GetListLibVersison()) % QLatin1Char('>')));
    auto close = qScopeGuard([&] { WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>'))); });
    WriteChild(Stream, FStorageData.get(), QStringLiteral("SData"));
    WriteChild(Stream, FCompTypeExpandList.get(), QStringLiteral("CPTEList"));
    for (int i = 0; i < Count(); ++i)
        WriteChild(Stream, GetSet(i), QStringLiteral("COMPSET"));
    return 0;
}

void TCaComponentSetList::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    qint64 id = 0;
    if (!TryStrToInt64(Attrs.GetValueFromName("ID"), id))
        throw EXMLError(QStringLiteral("\"%1\" is not a valid integer value").arg(Attrs.GetValueFromName("ID")));
    ReadStoredID(Attrs);
    FSpecCode = Attrs.ValueFromNameDef("SpecCode", QString());
    FPrjVersion = Attrs.ValueFromNameDef("PrjVersion", QString());
    FListLibVersion = Attrs.ValueFromNameDef("ListLib", QString());
}

void TCaComponentSetList::AddReadSet(std::unique_ptr<TCaComponentSet> ASet, TCaComponentSet*& AAdded)
{
    AAdded = ASet.get();
    (void)Add(std::move(ASet));
}

void TCaComponentSetList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    TObject* none = nullptr;
    if (SameText(Name, GetElementName())) {
        ReadAttributes(Attrs);
    } else if (SameText(Name, QStringLiteral("SData"))) {
        (void)FStorageData->StartElement(SelfAttrMarker, Attrs, none);
        Child = FStorageData.get();
    } else if (SameText(Name, QStringLiteral("CPTEList"))) {
        FCompTypeExpandList->Clear();
        (void)FCompTypeExpandList->StartElement(SelfAttrMarker, Attrs, none);
        Child = FCompTypeExpandList.get();
    } else if (SameText(Name, QStringLiteral("COMPSET"))) {
        if (OnBeforeReadComponentSet)
            OnBeforeReadComponentSet(this, 0);
        TCaComponentSet* set = nullptr;
        AddReadSet(NewSet(), set);
        (void)set->StartElement(SelfAttrMarker, Attrs, none);
        Child = set;
        if (!set->GetRelatedInsertName().isEmpty())
            FMainEquipHashTableList->Add(set->GetRelatedInsertName(), set);
        if (OnAfterReadComponentSet)
            OnAfterReadComponentSet(this, 0);
    } else if (SameText(Name, QStringLiteral("Item"))) {
        if (OnBeforeReadComponentSet)
            OnBeforeReadComponentSet(this, 0);
        const QString guid = Attrs.GetValueFromName("GUID");
        // The GUID names a file of this folder and nothing else; another value, like a
        // missing file or a list without a folder, adds no set.
        const QString folder = GetLoadSavePath();
        const QString file = folder + guid + QStringLiteral(".xml");
        if (!folder.isEmpty() && CheckFileNameValid(guid) && QFileInfo::exists(file)) {
            TCaComponentSet* set = nullptr;
            AddReadSet(NewSet(), set);
            (void)set->LoadFromFile(file);
            if (!set->GetRelatedInsertName().isEmpty())
                FMainEquipHashTableList->Add(set->GetRelatedInsertName(), set);
        }
        if (OnAfterReadComponentSet)
            OnAfterReadComponentSet(this, 0);
    }
}

int TCaComponentSetList::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, GetElementName()))
        PopAction = 1;
    return 0;
}

void TCaComponentSetList::ComponentSetLeaves(TObject* ACompSet)
{
    if (!ACompSet)
        return;
    if (FCurrentCompSet == ACompSet)
        SetCurrentCompSet(nullptr);
    if (FCurrentClickCompSet == ACompSet)
        FCurrentClickCompSet = nullptr;
    if (auto* item = dynamic_cast<TCaBaseItem*>(ACompSet))
        (void)DeleteExpandItem(item->GetID());
}
