/*
 * Keeps component libraries in memory, in step with their summaries and classification tree, and
 * moves them to and from XML. UseComponentStores is the usual way in: it picks an edition's pair,
 * loads each library the first time and makes the pair current through two global pointers, which
 * other code reads. Loading runs through the storage operator into ReadChildElement and
 * EndElement, and saving ends in WriteToStream. The store status ties the parts together, since
 * sets added while it is ssLoading are not marked as modified. Project sets enter in two stages,
 * filled outside the library first and then placed and linked to their summaries.
 */
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unFileUtils.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringBuilder>
#include <array>

namespace {

QString U(const char* AUtf8) { return QString::fromUtf8(AUtf8); }

// These two only point at the current pair; the stores made by UseComponentStores are owned by
// Pairs(). They are null until a pair is chosen and again after FreeComponentStores, so users must
// test them.
TCaComponentStore* GSysStore = nullptr;
TCaComponentStore* GUserStore = nullptr;

// The pairs made so far, by edition: system and user library.
struct TStorePair {
    // Members are destroyed in reverse order, so a pair dropped as a whole loses User before Sys,
    // the same order FreeComponentStores uses.
    std::unique_ptr<TCaComponentStore> Sys;
    std::unique_ptr<TCaComponentStore> User;
};
// The array is built on the first call, not at program start. It is indexed directly by
// TCompStoreEdition (0 to 2), so a further edition needs a larger array.
std::array<TStorePair, 3>& Pairs()
{
    static std::array<TStorePair, 3> pairs;
    return pairs;
}

// Between the parts of a long save the window may repaint, but no user input runs: a click
// could change the library while it is written.
void KeepResponsive()
{
    // Without an application object there is no event loop to serve, and the save simply goes on.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Gives the summary list through its interface, or null for a null store. Callers test the result
// and leave out the summary work when there is none.
ICaSysCompSummaryList* SummaryList(const TCaComponentStore* AStore)
{
    return AStore ? Supports<ICaSysCompSummaryList>(AStore->GetSysCompSummaryList()) : nullptr;
}

} // namespace

TCaComponentStore* CurSysCompStore() { return GSysStore; }
TCaComponentStore* CurUserCompStore() { return GUserStore; }
void SetCurSysCompStore(TCaComponentStore* AStore) { GSysStore = AStore; }
void SetCurUserCompStore(TCaComponentStore* AStore) { GUserStore = AStore; }

// The summary list comes from the factory by class name and may be null, so its owner is set
// conditionally and later users check it as well.
TCaComponentStore::TCaComponentStore()
    : FCompBusiType(std::make_unique<TCaCompBusiType>()),
      FStorageOper(std::make_unique<TCaStorageOper>()),
      FStorageData(std::make_unique<TCaStorageData>()),
      FSysCompSummaryList(BaseItemFactory().CreateByName(QStringLiteral("TCaSysCompSummaryList")))
{
    FName = U("构件库");
    FCompBusiType->SetOwner(this);
    FStorageOper->SetOwenr(this);
    if (FSysCompSummaryList)
        FSysCompSummaryList->SetOwner(this);
}

TCaComponentStore::~TCaComponentStore()
{
    // The sets go first, while the summaries they are filed in still exist; nothing is
    // detached, the summaries go with the library.
    FStoreStatus = ssLoading;
    // The qualified call empties only the list of sets. This class's own Clear would also empty
    // the summaries, which the members' destruction takes care of here.
    TCaBaseItemList::Clear();
    // The current pointers do not own the store, so one that still names it must be reset or it
    // would dangle.
    if (GSysStore == this)
        GSysStore = nullptr;
    if (GUserStore == this)
        GUserStore = nullptr;
}

// The set knows its library from the start but is not listed in it; the caller still has to add
// it.
std::unique_ptr<TCaSysComponentSet> TCaComponentStore::NewSet()
{
    auto set = std::make_unique<TCaSysComponentSet>();
    set->SetOwner(this);
    return set;
}

// Files the set's classification before listing it. A set read from a file is not a change, so the
// modified mark is left out while loading. Unlike Insert, the name is taken as it is, even when
// another set already has it.
int TCaComponentStore::Add(TObject* AObj)
{
    auto* set = dynamic_cast<TCaSysComponentSet*>(AObj);
    if (!set)
        return -1;
    AddToTypeList(set);
    if (FStoreStatus != ssLoading)
        set->SetModified(true);
    return TCaBaseItemList::Add(AObj);
}

void TCaComponentStore::Insert(int index, TObject* AObj)
{
    auto* set = dynamic_cast<TCaSysComponentSet*>(AObj);
    if (!set)
        return;
    // The unique name is sought before the set joins the list; afterwards the set would find its
    // own name taken and always get a suffix.
    const QString name = GetUniqueCompSetName(set->GetName(), set->GetCompSpec());
    set->SetName(name);
    // Components carry the set's name too, so a rename has to reach each of them or the two would
    // differ.
    for (int i = 0; i < set->Count(); ++i)
        if (TCaSysComponent* comp = set->GetSysComp(i))
            comp->SetFName(name);
    TCaBaseItemList::Insert(index, AObj);
    AddToTypeList(set);
    set->SetModified(true);
}

// BeforeDele must run first, while the set still exists and is still listed here.
void TCaComponentStore::Delete(int index)
{
    if (auto* set = GetSet(index))
        set->BeforeDele(this);
    TCaBaseItemList::Delete(index);
}

int TCaComponentStore::Remove(TObject* AObj)
{
    // An object that is not listed here is turned away before BeforeDele, which would otherwise
    // run against a library the set does not belong to.
    if (IndexOf(AObj) < 0)
        return -1;
    if (auto* set = dynamic_cast<TCaSysComponentSet*>(AObj))
        set->BeforeDele(this);
    return TCaBaseItemList::Remove(AObj);
}

// Unlike Delete, this calls no BeforeDele for the single sets: the summaries are emptied as a
// whole once the sets are gone.
void TCaComponentStore::Clear()
{
    TCaBaseItemList::Clear();
    if (ICaSysCompSummaryList* list = SummaryList(this))
        list->Clear();
}

// Files a set or a single component under speciality, category and subclass, and ignores other
// objects. Each level needs the one above it, so filing stops at the first empty one: speciality
// "X" with no category but subclass "Z" files only "X".
void TCaComponentStore::AddToTypeList(TObject* AObj)
{
    QString spec;
    QString category;
    QString subClass;
    if (auto* set = dynamic_cast<TCaSysComponentSet*>(AObj)) {
        spec = set->GetCompSpec();
        category = set->GetCompCategory();
        subClass = set->GetCompSubClass();
    } else if (auto* comp = dynamic_cast<TCaSysComponent*>(AObj)) {
        spec = comp->GetCompSpec();
        category = comp->GetCompCategory();
        subClass = comp->GetCompSubClass();
    } else {
        return;
    }
    if (spec.isEmpty())
        return;
    FCompBusiType->AddCompSpec(spec);
    if (category.isEmpty())
        return;
    FCompBusiType->AddCompCategory(spec, category);
    if (!subClass.isEmpty())
        FCompBusiType->AddCompSubClass(spec, category, subClass);
}

// --- Lookups -----------------------------------------------------------------------------------------

int TCaComponentStore::IndexOfName(const QString& AName) const
{
    // Speciality plays no part here: of several sets with the same name, the first in list order
    // is found.
    for (int i = 0; i < Count(); ++i)
        if (GetSet(i) && GetSet(i)->GetName() == AName)
            return i;
    return -1;
}

int TCaComponentStore::IndexOfNameAndSpec(const QString& AName, const QString& ASpec) const
{
    // With the all-specialities text, sets of the same name in different specialities all match,
    // and the lowest index is returned.
    const bool anySpec = ASpec == U("全部专业");
    for (int i = 0; i < Count(); ++i)
        if (TCaSysComponentSet* set = GetSet(i); set && set->GetName() == AName && (anySpec || set->GetCompSpec() == ASpec))
            return i;
    return -1;
}

int TCaComponentStore::IndexByNameSpec(const QString& AName, const QString& ASpec) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaSysComponentSet* set = GetSet(i);
            set && SameText(set->GetName(), AName) && SameText(set->GetCompSpec(), ASpec))
            return i;
    return -1;
}

// Names are compared trimmed and without regard to case, but the result keeps its own spacing.
// With "A" and "A[1]" present in a speciality, "a" becomes "a[1]", which is taken too, and then
// "a[1][1]". Each round lengthens the name, so the loop ends. The same name in another speciality
// does not count.
QString TCaComponentStore::GetUniqueCompSetName(const QString& AName, const QString& ASpec) const
{
    QString name = AName;
    auto taken = [&] {
        for (int i = 0; i < Count(); ++i)
            if (TCaSysComponentSet* set = GetSet(i); set && SameText(set->GetName().trimmed(), name.trimmed()) &&
                                                      SameText(set->GetCompSpec().trimmed(), ASpec.trimmed()))
                return true;
        return false;
    };
    while (taken())
        name += QStringLiteral("[1]");
    return name;
}

// --- Adding project sets -------------------------------------------------------------------------------

std::unique_ptr<TCaSysComponentSet> TCaComponentStore::MakeFromCompSet(const TCaComponentSet* Src)
{
    if (!Src)
        return nullptr;
    std::unique_ptr<TCaSysComponentSet> set = NewSet();
    set->SetCompSetSoure(ctCustomStore);
    // Filled while not in the library yet: its components are filed when it is added.
    const TCompStoreStatus status = FStoreStatus;
    FStoreStatus = ssLoading;
    // The guard puts the former status back also when the filling throws; a store left in
    // ssLoading would stop marking added sets as modified.
    auto restore = qScopeGuard([&] { FStoreStatus = status; });
    set->AssignFromCompSet(Src);
    return set;
}

// The order matters: the set is added, its components are entered in the summaries, and only then
// are bill items copied, because the copy looks those summaries up by component GUID.
TCaSysComponentSet* TCaComponentStore::PlaceFromCompSet(std::unique_ptr<TCaSysComponentSet> ASet,
                                                        const TCaComponentSet* Src)
{
    // The plain pointer is taken before ownership moves into the list, as ASet is empty
    // afterwards.
    TCaSysComponentSet* set = ASet.get();
    (void)Add(std::move(ASet));
    for (int i = 0; i < set->Count(); ++i)
        if (TCaSysComponent* comp = set->GetSysComp(i))
            comp->UpdateToSysCompSummary(true);
    AddToTypeList(set);
    CopySourceGuidItems(Src, set);
    return set;
}

TCaSysComponentSet* TCaComponentStore::AddFromCompSet(const TCaComponentSet* Src)
{
    std::unique_ptr<TCaSysComponentSet> set = MakeFromCompSet(Src);
    return set ? PlaceFromCompSet(std::move(set), Src) : nullptr;
}

TCaSysComponentSet* TCaComponentStore::OverloadFromCompSet(const TCaComponentSet* Src)
{
    // A failure while the new set is made (a damaged picture) leaves the old set in place.
    std::unique_ptr<TCaSysComponentSet> set = MakeFromCompSet(Src);
    if (!set)
        return nullptr;
    // The old set is looked up before the new one is placed. With no old set, a search made later
    // could find the new one and delete it.
    const int old = IndexOfName(Src->GetName());
    if (old >= 0)
        Delete(old);
    return PlaceFromCompSet(std::move(set), Src);
}

// Finds the system set holding the component whose GUID is the source's current template GUID,
// then walks it and the new set side by side, copying bill item lists between their summaries. It
// reads the current system library and writes to the current user library, whichever store it is
// called on. If a library, the template or a match is lacking, nothing is copied.
void TCaComponentStore::CopySourceGuidItems(const TCaComponentSet* Src, TCaSysComponentSet* ANew)
{
    TCaTemplateComponent* temp = Src ? Src->GetCurrentTemplate() : nullptr;
    TCaComponentStore* sys = CurSysCompStore();
    ICaSysCompSummaryList* sysList = SummaryList(sys);
    ICaSysCompSummaryList* userList = SummaryList(CurUserCompStore());
    if (!temp || !sys || !sysList || !userList)
        return;
    const QString guid = temp->GetTemplateGUID();
    TCaSysComponentSet* source = nullptr;
    for (int i = 0; i < sys->Count() && !source; ++i)
        if (TCaSysComponentSet* set = sys->GetSet(i))
            for (int j = 0; j < set->Count() && !source; ++j)
                if (set->GetSysComp(j) && set->GetSysComp(j)->GetGUID() == guid)
                    source = set;
    // Components are matched by position, not by name, so sets of different size are not taken as
    // copies of each other.
    if (!source || source->Count() != ANew->Count() || ANew->Count() == 0)
        return;
    // A std::function rather than a plain lambda, because the body calls itself by name to descend
    // into subcomponents.
    std::function<void(TCaSysComponent*, TCaSysComponent*)> pair = [&](TCaSysComponent* AFrom, TCaSysComponent* ATo) {
        // Runs to the shorter of the two lists: with three subcomponents against two, positions 0
        // and 1 are paired and the third is left out.
        for (int i = 0; i < AFrom->Count() && i < ATo->Count(); ++i) {
            auto* from = dynamic_cast<TCaSysComponent*>(AFrom->GetSubComp(i));
            auto* to = dynamic_cast<TCaSysComponent*>(ATo->GetSubComp(i));
            if (from && to)
                pair(from, to);
        }
        // The two sides are found differently: the system summary by matching the component
        // itself, the user summary by the new component's GUID.
        auto* fromSummary = Supports<ICaSysCompSummary>(sysList->MatchSummary(AFrom));
        auto* toSummary = Supports<ICaSysCompSummary>(userList->FindSysSummaryBySysCompGUID(ATo->GetGUID()));
        auto* fromItems = fromSummary ? Supports<TCaBaseItem>(fromSummary->GetGuidItemList()) : nullptr;
        auto* toItems = toSummary ? Supports<TCaBaseItem>(toSummary->GetGuidItemList()) : nullptr;
        if (fromItems && toItems)
            toItems->Assign(fromItems);
    };
    if (source->GetSysComp(0) && ANew->GetSysComp(0))
        pair(source->GetSysComp(0), ANew->GetSysComp(0));
}

// --- Files -----------------------------------------------------------------------------------------------

void TCaComponentStore::SetRootPath(const QString& APath)
{
    // Paths are joined without adding a separator, so APath must end in a slash: "lib/" gives
    // "lib/文件/", and the summary folder becomes "lib/系统汇总列表库/".
    FRootPath = APath;
    FLoadSavePath = APath + QStringLiteral("文件/");
}

QString TCaComponentStore::SummaryFolder() const { return FRootPath + QStringLiteral("系统汇总列表库/"); }

int TCaComponentStore::LoadStore(const QString& ARootPath, const QString& AComponentStoreName)
{
    FPictureFilePath = SysDataPath();
    // The root must be set before the load, since the path of the file to read is built from it.
    // Keeping the file name as well lets a later Save write under the same name.
    SetRootPath(ARootPath);
    FStorageFileName = AComponentStoreName;
    return LoadFromFile(FLoadSavePath + AComponentStoreName);
}

int TCaComponentStore::LoadSysComponentStore(const QString& AComponentStoreName)
{
    return LoadStore(SysDataPath() + CaConsts::SysCompStoreDir, AComponentStoreName);
}

int TCaComponentStore::LoadUserComponentStore(const QString& AComponentStoreName)
{
    return LoadStore(SysDataPath() + CaConsts::UserCompStoreDir, AComponentStoreName);
}

int TCaComponentStore::LoadFromFile(const QString& AFileName)
{
    // Set before reading, because ReadChildElement looks in this folder for the files that
    // elements name by GUID. It also makes Save go back to the folder last loaded from.
    // absolutePath normally has no closing slash, so one is added.
    FLoadSavePath = QFileInfo(AFileName).absolutePath() + QLatin1Char('/');
    // A load that stops half way leaves the library running with what was read.
    auto running = qScopeGuard([&] { FStoreStatus = ssRunning; });
    return FStorageOper->LoadFromFile(AFileName);
}

int TCaComponentStore::Save() { return SaveToFilePath(FLoadSavePath); }

int TCaComponentStore::SaveToFilePath(const QString& AFilePath)
{
    return FStorageOper->SaveToFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

QString TCaComponentStore::GetStorageFileName() const
{
    if (!FStorageFileName.isEmpty())
        return FStorageFileName;
    // The test for null is needed: an edition not loaded yet also holds a null pointer, and two
    // nulls would compare equal and select the wrong file name. The comparison uses the current
    // system store, so a nameless user store gets the edition of the current pair.
    if (GSysStore && GSysStore == Pairs()[seEdition08].Sys.get())
        return CaConsts::CompStore08File;
    if (GSysStore && GSysStore == Pairs()[seEdition1317].Sys.get())
        return CaConsts::CompStore1317File;
    return CaConsts::CompStoreFile;
}

void TCaComponentStore::SysCompSummaryBeforeDelete(TObject* ASysCompSummary)
{
    // Calling an empty std::function throws, so a store without a listener must pass over the
    // call.
    if (OnBeforeSysCompSummaryDeleteEvent)
        OnBeforeSysCompSummaryDeleteEvent(ASysCompSummary);
}

// --- Element -------------------------------------------------------------------------------------------

int TCaComponentStore::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(GetElementName());
    WriteText(Stream, QString(QLatin1Char('<') % name % QLatin1Char('>')));
    // The closing tag is written when the function is left, also through an exception from one of
    // the children.
    auto close = qScopeGuard([&] { WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>'))); });
    WriteChild(Stream, FStorageData.get(), QStringLiteral("SData"));
    WriteChild(Stream, FCompBusiType.get(), QStringLiteral("TypeList"));
    KeepResponsive();
    for (int i = 0; i < Count(); ++i) {
        WriteChild(Stream, GetItem(i), QStringLiteral("SysComponentSet"));
        KeepResponsive();
    }
    // The stream receives only the list's GUID. The list itself is saved as a separate file in the
    // summary folder, and on reading the GUID plus ".xml" gives the file name.
    if (ICaSysCompSummaryList* list = SummaryList(this)) {
        WriteText(Stream, QString(QLatin1String("<SYSCOMPSUMLIST") % XMLAttrText("GUID", list->GetGUID()) %
                                  QLatin1String("/>")));
        // A library without a root folder (not loaded from one) has nowhere to keep them.
        if (auto* storage = Supports<ICaStorage>(FSysCompSummaryList.get()); storage && !FRootPath.isEmpty())
            (void)storage->SaveToFilePath(SummaryFolder());
    }
    return 0;
}

// Sorts child elements by name, ignoring case. Setting Child names the object the element belongs
// to; elements that point to a file of their own are loaded at once and leave Child alone.
void TCaComponentStore::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    TObject* none = nullptr;
    // The library's own start tag opens the loading phase, which EndElement closes at the matching
    // end tag.
    if (SameText(Name, GetElementName())) {
        FStoreStatus = ssLoading;
    } else if (SameText(Name, QStringLiteral("TypeList"))) {
        // Emptied first, so entries from before do not mix with the tree being read.
        FCompBusiType->Clear();
        (void)FCompBusiType->StartElement(SelfAttrMarker, Attrs, none);
        Child = FCompBusiType.get();
    } else if (SameText(Name, QStringLiteral("SData"))) {
        (void)FStorageData->StartElement(SelfAttrMarker, Attrs, none);
        Child = FStorageData.get();
    } else if (SameText(Name, QStringLiteral("SysComponentSet"))) {
        std::unique_ptr<TCaSysComponentSet> set = NewSet();
        // A set whose own attributes are damaged is still read, with what they gave.
        try {
            (void)set->StartElement(SelfAttrMarker, Attrs, none);
        } catch (const ECaException&) {
        }
        // The set joins the library before its content is read, so Child needs a plain pointer
        // that outlives the move.
        TCaSysComponentSet* raw = set.get();
        (void)Add(std::move(set));
        Child = raw;
    } else if (SameText(Name, QStringLiteral("SysCompSet"))) {
        // The GUID names a file of the library folder and nothing else.
        const QString guid = Attrs.ValueFromNameDef("GUID", QString());
        const QString file = FLoadSavePath + guid + QStringLiteral(".xml");
        // A set whose file is absent is passed over, while one whose file is damaged is still
        // added with whatever was read.
        if (!FLoadSavePath.isEmpty() && CheckFileNameValid(guid) && QFileInfo::exists(file)) {
            std::unique_ptr<TCaSysComponentSet> set = NewSet();
            try {
                (void)set->LoadFromFile(file);
            } catch (const ECaException&) {
            }
            (void)Add(std::move(set));
        }
    } else if (SameText(Name, QStringLiteral("SYSCOMPSUMLIST"))) {
        // List and storage are two interfaces of the same object, and both are needed: one to
        // empty and name it, the other to read its file.
        auto* list = SummaryList(this);
        auto* storage = Supports<ICaStorage>(FSysCompSummaryList.get());
        const QString guid = Attrs.ValueFromNameDef("GUID", QString());
        // Checked before the list is emptied, so an element with an unusable GUID leaves the
        // present summaries as they are.
        if (!list || !storage || !CheckFileNameValid(guid))
            return;
        list->Clear();
        // The library goes on naming that file, also when it cannot be read now.
        list->SetGUID(guid);
        // With neither folder known, the file names below would be relative to the working
        // directory.
        if (FLoadSavePath.isEmpty() && FRootPath.isEmpty())
            return;
        QString file = FLoadSavePath + guid + QStringLiteral(".xml");
        if (!QFileInfo::exists(file))
            file = SummaryFolder() + guid + QStringLiteral(".xml");
        // A damaged summary file keeps what was read of it.
        try {
            (void)storage->LoadFromFile(file);
        } catch (const ECaException&) {
        }
    }
}

// Acts only on the library's own end tag. From then on sets added count as changes.
int TCaComponentStore::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, GetElementName())) {
        // A tree read after some sets replaced what they filed: file them again.
        for (int i = 0; i < Count(); ++i)
            AddToTypeList(GetItem(i));
        FStoreStatus = ssRunning;
        PopAction = 1;
    }
    return 0;
}

// --- Editions ------------------------------------------------------------------------------------------

TCompStoreEdition CompStoreEditionFor(const QString& AListLib, const QString& AResvLenLib)
{
    // The list library is tested first and settles the matter: an empty name gives the 08 edition
    // even when the quota library is the one tested for next.
    if (AListLib.isEmpty() || AListLib == U("2008版建设工程工程量清单"))
        return seEdition08;
    if (AResvLenLib == U("福建版安装2017定额库"))
        return seEdition1317;
    return seEditionPlain;
}

QString CompStoreFileName(TCompStoreEdition AEdition)
{
    switch (AEdition) {
    case seEdition08:
        return CaConsts::CompStore08File;
    case seEdition1317:
        return CaConsts::CompStore1317File;
    default:
        return CaConsts::CompStoreFile;
    }
}

// Later calls for an edition already loaded read no file and only switch the current pair.
void UseComponentStores(TCompStoreEdition AEdition, const std::function<void(const QString&)>& AReport)
{
    TStorePair& pair = Pairs()[AEdition];
    const QString fileName = CompStoreFileName(AEdition);
    auto load = [&](std::unique_ptr<TCaComponentStore>& AStore, bool ASystem) {
        if (AStore)
            return;
        // The store is kept before it is loaded, so a damaged library stays in use with its
        // partial content and is not read again on the next call.
        AStore = std::make_unique<TCaComponentStore>();
        // Built only for the message; it follows the path that LoadStore puts together and has to
        // change along with it.
        const QString file = SysDataPath() + (ASystem ? CaConsts::SysCompStoreDir : CaConsts::UserCompStoreDir) +
                             QStringLiteral("文件/") + fileName;
        try {
            // A missing file leaves an empty library.
            (void)(ASystem ? AStore->LoadSysComponentStore(fileName) : AStore->LoadUserComponentStore(fileName));
        } catch (const ECaException& e) {
            // The report is optional and empty by default, in which case a damaged file goes
            // unannounced.
            if (AReport)
                AReport(U("构件库文件已损坏，只读入了其中一部分：") + file + QLatin1Char('\n') + e.Message());
        }
    };
    load(pair.Sys, true);
    load(pair.User, false);
    // Switched only after both loads, so code running during a load still sees the former pair,
    // and an exception of another kind leaves that pair current.
    SetCurSysCompStore(pair.Sys.get());
    SetCurUserCompStore(pair.User.get());
}

void UseComponentStoresFor(const QString& AListLib, const QString& AResvLenLib,
                           const std::function<void(const QString&)>& AReport)
{
    UseComponentStores(CompStoreEditionFor(AListLib, AResvLenLib), AReport);
}

// The current pointers are dropped before any store is destroyed, so nothing run by the
// destructors can reach a dying library through them. The slots stay behind empty, and a later
// UseComponentStores loads the files afresh.
void FreeComponentStores()
{
    SetCurSysCompStore(nullptr);
    SetCurUserCompStore(nullptr);
    for (TStorePair& pair : Pairs()) {
        pair.User.reset();
        pair.Sys.reset();
    }
}

// Goes through the sets' direct components only and does not empty the summaries first. Without a
// summary list it does nothing.
void TCaComponentStore::GenSummaryItems()
{
    auto* summaries = Supports<ICaSysCompSummaryList>(FSysCompSummaryList.get());
    if (!summaries)
        return;
    for (int i = 0; i < Count(); ++i)
        if (TCaSysComponentSet* set = GetSet(i))
            for (int j = 0; j < set->Count(); ++j)
                if (TCaSysComponent* comp = set->GetSysComp(j))
                    (void)summaries->GenItems(comp);
}
