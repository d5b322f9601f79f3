/*
 * Builds, connects and tears down the project object, which owns the component, drawing, summary,
 * type and bookmark lists, the index by ID path and the ID generator. Lookups, calculation and
 * change notices enter here and are passed on to those lists, while forms and the application are
 * reached through observers and optional callbacks. A project can be read on several threads: the
 * methods for status, modified flag, ID bits and index first ask for the calling thread's read
 * state, and there they record a request or use a private index instead of shared data. Generator
 * and index must exist before the lists get their owner, and must outlast them at the end.
 */
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unCaProjectReadThread.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetIntf.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/expressions/unCaCrashRuleList.h"
#include "BusiModel/expressions/unCaPrecisionList.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/foundation/unCaPrjSetting.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unCaThreadIntf.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBookmarkList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaInputStringHistory.h"
#include "BusiModel/project/unCaPipeSizeList.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "Drawing/cad/unCaCadBuffer.h"
#include "Drawing/cad/unCaCadPictureList.h"
#include "Drawing/controller/base/unAddObjectList.h"
#include "Drawing/controller/base/unCaBridgeStartPointRecorder.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>

namespace {
const QString BudgetPrjType = QStringLiteral("V2.7.0版本及以后");
const QString SettingsFileName = QStringLiteral("工程设置.ini");

// A null item is skipped, because two of the lists come from the factory by name and are treated
// as possibly absent throughout.
template <class T> void OwnBy(const std::unique_ptr<T>& AItem, TObject* AOwner)
{
    if (AItem)
        AItem->SetOwner(AOwner);
}

// Accepts a null list, so the lookups can walk all the lists without testing each one.
bool HasID(const TCaBaseItem* AItem, const QString& AID) { return AItem && AItem->GetID() == AID; }
} // namespace

TCaProject::TCaProject()
{
    FCADBufferList = std::make_unique<TCaCadBufferList>();
    // A new project counts as current, so no version step applies to it. The text must match
    // CurrentFileVersion, which the save writes.
    FFileVersion = QStringLiteral("1.00.0022");
    // The generator has to exist before InitID below, which does nothing without one and would
    // leave the project without an ID of its own.
    FIDs = std::make_unique<TCaProjectIDs>();
    FIsOldFile = false;
    TCaProject::InitID();
    FPrjStatus = psRunning;
    FHashTable = std::make_unique<TCaItemIDPathHash>(1024);
    FBridgeRec = std::make_unique<TCaBridgeStartPointRecorder>();
    FCaPrjSurvey = std::make_unique<TCaPrjSurvey>();
    FCaComponentList = std::make_unique<TCaComponentList>();
    // This list and the component set list are created by class name and held as plain base items.
    // That is why the code casts them wherever it needs more than the base class.
    FCaBluePrintList = BaseItemFactory().CreateCaBaseItemByName(QStringLiteral("TCaBluePrintList"));
    FCaQDDEItemList = std::make_unique<TCaQDDEItemList>();
    FBookmarkList = std::make_unique<TCaBookmarkList>();
    FCompSummaryList = std::make_unique<TCaCompSummaryList>();
    FPrecList = std::make_unique<TCaPrecisionList>();
    FSpecList = std::make_unique<TCaSpecList>();
    FCompBusiType = std::make_unique<TCaCompBusiType>();
    FCaComponentSetList = BaseItemFactory().CreateCaBaseItemByName(QStringLiteral("TCaComponentSetList"));
    FAddObject = std::make_unique<TAddObjectList>();
    FSpecResvLenRuleList = std::make_unique<TCaSpecResvLenRuleList>();
    EnsureCaInputStringHistory();
    FCadPictureList = std::make_unique<TCaCadPictureList>();
    // Owners are set once the index exists, so the lists enter it under the project.
    OwnBy(FBridgeRec, this);
    OwnBy(FCaPrjSurvey, this);
    OwnBy(FCaComponentList, this);
    OwnBy(FCaBluePrintList, this);
    OwnBy(FCaQDDEItemList, this);
    OwnBy(FBookmarkList, this);
    OwnBy(FSpecList, this);
    OwnBy(FCompSummaryList, this);
    OwnBy(FCompBusiType, this);
    OwnBy(FCaComponentSetList, this);
    OwnBy(FCadPictureList, this);
    // The working time of this session is counted from here; GetCostTime adds it to the stored
    // total.
    FStartTime = QDateTime::currentDateTimeUtc();
}

TCaProject::~TCaProject()
{
    // The callbacks are cleared first, so that nothing released below can call back into forms
    // that may be closing.
    OnPrjUnitChangeEvent = nullptr;
    OnLoopChangeEvent = nullptr;
    FreeQuietly(FCADBufferList);
    FreeQuietly(FPrjSetting);
    FreeQuietly(FAddObject);
    FreeQuietly(FCadPictureList);
    // The observers are dropped before the lists go, so no form is asked to update from lists that
    // are half released.
    FreeObservers();
    FreeQuietly(FCaPrjSurvey);
    FreeQuietly(FCaComponentList);
    FreeQuietly(FCaBluePrintList);
    FreeQuietly(FCaQDDEItemList);
    FreeQuietly(FBookmarkList);
    FreeQuietly(FPrecList);
    FreeQuietly(FSpecList);
    FreeQuietly(FCompSummaryList);
    FreeQuietly(FCompBusiType);
    FreeQuietly(FCaComponentSetList);
    FSpecResvLenRuleList.reset();
    // The lists leave the index before it goes; the identifiers go after every item.
    RemoveFromIDPathHash();
    FHashTable.reset();
    // ComponentBeforeDelete uses the recorder, so it has to outlast the component list.
    FBridgeRec.reset();
    FreeCaInputStringHistory();
    FreeQuietly(FCrashRuleList);
    FIDs.reset();
}

// Without a generator the ID keeps its value.
void TCaProject::InitID()
{
    if (FIDs)
        FID = quint32(FIDs->GenUniqueID());
}

// --- Status, modified flag, settings -------------------------------------------------------------------

void TCaProject::SetPrjStatus(TPrjStatus Value)
{
    // The members and the status file are shared, so a reading thread changes neither and only
    // flags that the main thread is needed.
    if (TCaProjectReadThread* reading = TCaProjectReadThread::Of(this)) {
        reading->NeedsMainThread = true;
        return;
    }
    FPrjStatus = Value;
    // An error blocks backups until another status is set, so a state that failed to save does not
    // replace a good copy.
    FCanBackup = Value != psError;
    if (FLoadSavePath.isEmpty())
        return;
    // The status is also kept on disk, as its number and a line end in TmpData/PrjStatus.mf,
    // overwritten at each change. A project without a folder has its status in memory only. If the
    // file cannot be opened, the status in memory still holds.
    const QString dir = IncludeTrailingPathDelimiter(FLoadSavePath) + QStringLiteral("TmpData");
    QDir().mkpath(dir);
    QFile f(dir + QStringLiteral("/PrjStatus.mf"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(QByteArray::number(int(Value)) + "\r\n");
}

void TCaProject::SetDirty(bool Value)
{
    if (TCaProjectReadThread* reading = TCaProjectReadThread::Of(this)) {
        // Wishes to set the flag can be collected, since one is enough and their order does not
        // matter. Clearing it cannot be merged with the wishes of other threads and is left to the
        // main thread.
        reading->DirtyWanted = reading->DirtyWanted || Value;
        if (!Value)
            reading->NeedsMainThread = true;
        return;
    }
    // The handler hears only real changes: setting true twice calls it once.
    if (Value == FDirty)
        return;
    FDirty = Value;
    if (OnCheckDirty)
        OnCheckDirty(Value);
}

int TCaProject::Calc()
{
    // The result is kept until Notify clears the flag, so repeated calls cost nothing while
    // nothing has changed.
    if (FCalced)
        return 0;
    const int result = FCaComponentList->Calc();
    // A failed calculation leaves the flag down, so the next call tries again.
    if (result == 0)
        FCalced = true;
    return result;
}

void TCaProject::Notify(TObject*, TMsgType msg)
{
    // Any message makes the last calculation stale and marks the project as modified, but only
    // downMsg is handed on to the components. The flag is lowered before that, so they already see
    // the project as not calculated.
    FCalced = false;
    if (msg == downMsg)
        FCaComponentList->Notify(this, downMsg);
    SetDirty(true);
}

qint32 TCaProject::ScriptExecute(TObject* Sender, const QString& vScript)
{
    // Without a handler the result is 1, so the caller can tell that no script ran.
    return OnRunScript ? OnRunScript(Sender, vScript) : 1;
}

int TCaProject::GetPrecision(TObject* Sender, const QString& PropName)
{
    return FPrecList->GetPrecisionFromHashTable(Sender, PropName);
}

void TCaProject::SetPrjUnits(const QString& Value)
{
    if (Value == FPrjUnits)
        return;
    FPrjUnits = Value;
    // The new unit is stored before the event, so a handler that asks the project for it gets the
    // new value.
    if (OnPrjUnitChangeEvent)
        OnPrjUnitChangeEvent(Value);
}

void TCaProject::SetPrjVersion(const QString& Version)
{
    if (Version != FFileVersion)
        FFileVersion = Version;
}

void TCaProject::NotifyLoopChange()
{
    if (OnLoopChangeEvent)
        OnLoopChangeEvent();
}

// FLoadSavePath has to be set before this call; without it only the name is stored and no settings
// are opened.
void TCaProject::SetSaveDirName(const QString& Value)
{
    FSaveDirName = Value;
    if (FLoadSavePath.isEmpty())
        return;
    const QString file = IncludeTrailingPathDelimiter(FLoadSavePath) + SettingsFileName;
    const QString programFile = IncludeTrailingPathDelimiter(AppPath()) + SettingsFileName;
    // The program's settings serve as the starting point for a project that has none. Settings
    // already in the folder are not overwritten.
    if (!QFileInfo::exists(file) && QFileInfo(programFile).isFile())
        (void)QFile::copy(programFile, file);
    // The settings object is made once and kept, so later calls only change the name.
    if (QFileInfo(file).isFile() && !FPrjSetting)
        FPrjSetting = std::make_unique<TCaPrjSetting>(file);
}

void TCaProject::InitLoopList()
{
    // The loop list is filled for a new project, with 电气 as its current speciality.
    FCurPrjSpec = QStringLiteral("电气");
    FCompBusiType->GetCompSpecListObj()->InitLoopList();
}

TCaCrashRuleList* TCaProject::CreateCrashRuleList()
{
    // The list is made at the first request and returned again after that. The project owns it, so
    // callers must not delete it.
    if (!FCrashRuleList)
        FCrashRuleList = std::make_unique<TCaCrashRuleList>();
    return FCrashRuleList.get();
}

qint32 TCaProject::GetCostTime() const
{
    // Stored seconds plus those of the running session. WriteToStream moves the session into
    // FCostTime and restarts FStartTime, so the sum does not jump at a save: 3720 stored and 30
    // seconds since give 3750.
    return FCostTime + qint32(FStartTime.secsTo(QDateTime::currentDateTimeUtc()));
}

QString TCaProject::GetGUID()
{
    // The GUID is made at the first request and stays the same for the life of the object.
    if (FGUID.isEmpty())
        FGUID = NewGUIDString();
    return FGUID;
}

// --- Plain values ----------------------------------------------------------------------------------------

QString TCaProject::GetPrjPath() const
{
    // The path comes back with a trailing delimiter, so a file name can be appended directly.
    // Without a folder it is empty and not a lone delimiter, which would point to the root of the
    // drive.
    return FLoadSavePath.isEmpty() ? QString() : IncludeTrailingPathDelimiter(NormalizePathSeparators(FLoadSavePath));
}
QString TCaProject::GetPrjType() const { return FCaPrjSurvey->GetPrjType(); }
// The project type is compared as exact text with what the survey holds, so changing BudgetPrjType
// changes which projects count as budgets.
bool TCaProject::PrjIsBudget() const { return GetPrjType() == BudgetPrjType; }

TObject* TCaProject::GetCurrentComponent() const { return FCaComponentList->GetCurrentCaComponent(); }

TObject* TCaProject::GetSameCompSubClass(const QString& ASpec, const QString& ACategory,
                                         const QString& ASubClass) const
{
    return FCompBusiType->GetSameCompSubClass(ASpec, ACategory, ASubClass);
}

TObject* TCaProject::GetSameCompCategory(const QString& ASpec, const QString& ACategory) const
{
    return FCompBusiType->GetSameCompCategory(ASpec, ACategory);
}

TObject* TCaProject::GetSameCompSpec(const QString& ASpec) const { return FCompBusiType->GetSameCompSpec(ASpec); }

TObject* TCaProject::GetSameCompSet(TObject* ACompSet) const
{
    // The set list is reached through an interface because it is held as a base item. Without that
    // interface the answer is null, the same as for no match.
    auto* list = Supports<ICaComponentSetListProject>(FCaComponentSetList.get());
    return list ? list->GetSameCompSet(ACompSet) : nullptr;
}

TObject* TCaProject::GetSameLoop(TObject* ALoop) const { return FCompBusiType->GetCompSpecListObj()->GetSameLoop(ALoop); }
TObject* TCaProject::GetCompTypeList() const { return FCompBusiType.get(); }
void TCaProject::BeforeSysCompSummartDel() { FCompSummaryList->ClearSysSummaries(); }
TObject* TCaProject::GetHashObject()
{
    // Items made on a reading thread enter that thread's own index, so the threads do not write to
    // the shared one at the same time. FindItemByIDPath looks in both.
    if (TCaProjectReadThread* reading = TCaProjectReadThread::Of(this))
        return &reading->Hash;
    return FHashTable.get();
}
TObject* TCaProject::GetComponentList() const { return FCaComponentList.get(); }
TObject* TCaProject::GetQDDEItemList() const { return FCaQDDEItemList.get(); }
TObject* TCaProject::GetCaPrjSurvey() const { return FCaPrjSurvey.get(); }
TObject* TCaProject::GetCADBufferList() const { return FCADBufferList.get(); }
TObject* TCaProject::GetCompSummaryList() const { return FCompSummaryList.get(); }

TObject* TCaProject::GetLoopList(const QString& ASpec) const
{
    return FCompBusiType->GetCompSpecListObj()->GetLoopListBySpecCode(ASpec);
}

void TCaProject::SetIDBit(qint64 id)
{
    // The bit set is shared by all threads, so a reading thread leaves the bit unset and flags
    // that the main thread is needed.
    if (TCaProjectReadThread* reading = TCaProjectReadThread::Of(this)) {
        reading->NeedsMainThread = true;
        return;
    }
    FIDs->SetIDBit(id);
}

// --- Observers ------------------------------------------------------------------------------------------

void TCaProject::Attach(ICaFrmObserver* Observer)
{
    // Null and repeated observers are ignored, so a form is updated once for each notice. The list
    // does not own the observers: whoever attaches one has to detach it before it is destroyed.
    if (Observer && std::find(FFrmObsSubList.begin(), FFrmObsSubList.end(), Observer) == FFrmObsSubList.end())
        FFrmObsSubList.push_back(Observer);
}

void TCaProject::Detach(ICaFrmObserver* Observer)
{
    // Detaching an observer that is not in the list does nothing.
    const auto it = std::find(FFrmObsSubList.begin(), FFrmObsSubList.end(), Observer);
    if (it != FFrmObsSubList.end())
        FFrmObsSubList.erase(it);
}

void TCaProject::NotifyObservers(ICaFrmObserver* Sender)
{
    // The quantities are marked for calculation before any form updates, so that the forms do not
    // show the old sums.
    FCompSummaryList->SetCalcQtyFlag();
    // A form updated may attach or detach others: walk a copy.
    const std::vector<ICaFrmObserver*> observers = FFrmObsSubList;
    // The sender is left out, because it made the change and would otherwise update itself in the
    // middle of its own work.
    for (ICaFrmObserver* observer : observers)
        if (observer != Sender)
            observer->UpdateFrm();
}

void TCaProject::NotifyStopUpdateFrm()
{
    const std::vector<ICaFrmObserver*> observers = FFrmObsSubList;
    // Only observers that also run a thread are stopped; plain forms are passed over.
    for (ICaFrmObserver* observer : observers)
        if (auto* thread = dynamic_cast<ICaThread*>(observer))
            thread->StopUpdate();
}

void TCaProject::FreeObservers()
{
    // Detach finds the last entry each time, so the list shrinks by one per turn and the loop
    // ends. The observers themselves are not deleted.
    while (!FFrmObsSubList.empty())
        Detach(FFrmObsSubList.back());
}

// --- Names of expressions -------------------------------------------------------------------------------

bool TCaProject::GetValueByName(const QString& Name, double& Val)
{
    // The two elevations are the only names the project resolves itself. For any other name the
    // result is false and Val keeps its value.
    if (SameText(Name, QStringLiteral("室外设计地坪标高"))) {
        Val = FDesignElevation;
        return true;
    }
    if (SameText(Name, QStringLiteral("自然地坪标高"))) {
        Val = FNaturalElevation;
        return true;
    }
    return false;
}

IScript* TCaProject::GetObjectByName(const QString& Name)
{
    // The project goes by xm in any case of letters, or by 项目.
    if (SameText(Name, QStringLiteral("xm")) || Name == QStringLiteral("项目"))
        return this;
    return nullptr;
}

QString TCaProject::GetCaMathExpr(const QString& AOrgExpr, TCaExprType AExprType, bool, TObject*)
{
    // Only parameter names are rewritten. A name that GetValueByName knows is replaced by its
    // number as text, and any other is put in brackets: DN becomes [DN]. Expressions of other
    // types come back unchanged.
    if (AExprType != etParamName)
        return AOrgExpr;
    double value = 0;
    if (GetValueByName(AOrgExpr, value))
        return FloatToStr(value);
    return QLatin1Char('[') + AOrgExpr + QLatin1Char(']');
}

// --- Lookups --------------------------------------------------------------------------------------------

TObject* TCaProject::FindItemByIDPath(const QString& vIDPath)
{
    // A reading thread sees its own items and what was read before; a missing item below its
    // list may lie in another piece, where the one-thread read would find it.
    if (TCaProjectReadThread* reading = TCaProjectReadThread::Of(this)) {
        // The thread's own items come first, since they are not yet in the shared index.
        if (TObject* own = reading->Hash.ValueOf(vIDPath))
            return own;
        TObject* found = FHashTable->ValueOf(vIDPath);
        // Null together with this flag is not a final answer. A path outside the piece's own list
        // cannot lie in another piece of it, so there null simply means not found.
        if (!found && vIDPath.startsWith(reading->PiecePrefix))
            reading->NeedsMainThread = true;
        return found;
    }
    return FHashTable->ValueOf(vIDPath);
}

TObject* TCaProject::GetBaseShapeByLabelIdPath(const QString& ALabelIdPath) const
{
    auto* pages = dynamic_cast<TCaBluePrintList*>(FCaBluePrintList.get());
    return pages ? pages->GetBaseShapeByLabelIdPath(ALabelIdPath) : nullptr;
}

TObject* TCaProject::FindItemByID(const QString& AID)
{
    // Only the IDs of the lists themselves are compared, not those of their items;
    // DeepFindItemByID goes down into them. The casts give all entries one type, which the braced
    // list needs.
    for (TCaBaseItem* list : {FCaComponentSetList.get(), static_cast<TCaBaseItem*>(FCaComponentList.get()),
                              FCaBluePrintList.get(), static_cast<TCaBaseItem*>(FCaQDDEItemList.get()),
                              static_cast<TCaBaseItem*>(FCompSummaryList.get())})
        if (HasID(list, AID))
            return list;
    return nullptr;
}

TObject* TCaProject::DeepFindItemByID(const QString& AID)
{
    if (GetID() == AID)
        return this;
    const std::initializer_list<TCaBaseItem*> lists{FCaComponentSetList.get(),
                                                    static_cast<TCaBaseItem*>(FCaComponentList.get()),
                                                    static_cast<TCaBaseItem*>(FCaQDDEItemList.get())};
    // The lists' own IDs are tested before any list is searched, so a list wins over an item deep
    // inside an earlier one. Drawings and summaries take no part in this search.
    for (TCaBaseItem* list : lists)
        if (HasID(list, AID))
            return list;
    for (TCaBaseItem* list : lists)
        if (list)
            if (TObject* found = list->DeepFindItemByID(AID))
                return found;
    return nullptr;
}

bool TCaProject::FindItemByClassName(const QString& AClassName, QList<TObject*>& AItemList)
{
    // The search stops at the first source that has a match, so AItemList does not combine the
    // items of several lists. The base class is asked first.
    bool found = TCaPersistentBaseItem::FindItemByClassName(AClassName, AItemList);
    for (TCaBaseItem* list : {FCaComponentSetList.get(), static_cast<TCaBaseItem*>(FCaComponentList.get()),
                              FCaBluePrintList.get(), static_cast<TCaBaseItem*>(FCaQDDEItemList.get())})
        if (!found && list)
            found = list->FindItemByClassName(AClassName, AItemList);
    return found;
}

int TCaProject::GetProp(const QString& PropName, QVariant& value) const
{
    const int result = TCaPersistentBaseItem::GetProp(PropName, value);
    // A name unknown to the project is looked up in the survey, so expressions can use survey
    // values as if they were the project's own. A result of 0 means found.
    return result == 0 ? result : FCaPrjSurvey->GetProp(PropName, value);
}

int TCaProject::GetHiberarchyStrLst(const QString& PropName, const QString& PropValue, QStringList& StrLst) const
{
    FCompBusiType->GetTypeListByName(PropValue, PropName, StrLst);
    return 0;
}

// --- Hooks before deletion ------------------------------------------------------------------------------

void TCaProject::ComponentBeforeDelete(TObject* AComponent)
{
    auto* comp = dynamic_cast<TCaComponent*>(AComponent);
    // Start points are recorded for cable trays and trunking, so only line components whose
    // subclass contains 电缆桥架 or 线槽 have an entry to delete.
    if (comp && comp->GetDigitizerType() == tdtLines && FCaBluePrintList &&
        (comp->GetCompSubClass().contains(QStringLiteral("电缆桥架")) ||
         comp->GetCompSubClass().contains(QStringLiteral("线槽")))) {
        // The tray's page: the blueprint the component lies on first.
        const QString page = comp->GetFirstBluePrintIDPath();
        // The page may be unset or already gone from the index, and then there is no record to
        // look for.
        if (!page.isEmpty() && FindItemByIDPath(page))
            FBridgeRec->DeleteBridge(page, comp->GetIDPath());
    }
    // This runs for every deleted object, not only for trays: the forms' update threads must stop
    // before the component they may be drawing disappears.
    NotifyStopUpdateFrm();
}

void TCaProject::ComponentSetBeforeDelete(TObject* AComponentSet)
{
    auto* set = dynamic_cast<TCaComponentSet*>(AComponentSet);
    if (!set)
        return;
    // The walk goes from the end because Extract shortens the list; going forward would skip every
    // second component. Each one leaves the set before the component list removes it, so the set
    // does not keep a pointer to it.
    for (int i = set->Count() - 1; i >= 0; --i) {
        TObject* comp = set->GetItem(i);
        (void)set->Extract(comp);
        (void)FCaComponentList->Remove(comp);
    }
    TCaTemplateComponentList* templates = set->GetTemplateComponentList();
    for (int t = 0; t < templates->Count(); ++t) {
        auto* temp = dynamic_cast<TCaTemplateComponent*>(templates->GetItem(t));
        if (!temp)
            continue;
        // A copy is walked, because RemovePrjComp takes entries out of the template's own list
        // during the loop.
        const std::vector<TObject*> made = temp->GetPrjCompList();
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            // The template forgets the component before its owner removes it. The owner is asked
            // of the item itself, so a component is taken out of whichever list holds it, and one
            // without an owning list is only unlinked.
            temp->RemovePrjComp(*it);
            auto* item = dynamic_cast<TCaBaseItem*>(*it);
            if (auto* owner = item ? Supports<IList>(item->GetOwner()) : nullptr)
                (void)owner->Remove(*it);
        }
    }
    // The set list is told last, when the set has no components left.
    if (auto* list = Supports<ICaComponentSetListProject>(FCaComponentSetList.get()))
        list->ComponentSetLeaves(AComponentSet);
}

void TCaProject::CadPictureBeforeDelete(TObject*)
{
    // The handler receives the project and not the picture.
    if (OnBeforeCadPictureDelete)
        OnBeforeCadPictureDelete(this);
}

// --- Copy and paste -------------------------------------------------------------------------------------

void TCaProject::AddMark(TObject* SrcObj, TObject* DstObj) { FAddObject->Add(SrcObj, DstObj); }
TObject* TCaProject::Exists(TObject* SrcObj) const { return FAddObject->Exists(SrcObj); }
void TCaProject::ClearMark() { FAddObject->Clear(); }
TObject* TCaProject::GetSrcObj(TObject* DstObj) const { return FAddObject->GetSrcObj(DstObj); }

TObject* TCaProject::AddToProject(TObject* DstProject, TObject*, TObject* AddObj)
{
    auto* dst = dynamic_cast<TCaProject*>(DstProject);
    auto* item = dynamic_cast<TCaBaseItem*>(AddObj);
    if (!dst || !item)
        return nullptr;
    TCaBaseItem* owner = nullptr;
    // The kind of the item decides which list of the target takes it. An unknown kind leaves the
    // owner null, and the method returns null without touching the item.
    if (item->InheritsFromName(QStringLiteral("TCaBluePrint")))
        owner = dst->FCaBluePrintList.get();
    else if (dynamic_cast<TCaComponent*>(item))
        owner = dst->FCaComponentList.get();
    else if (dynamic_cast<TCaComponentSet*>(item))
        owner = dst->FCaComponentSetList.get();
    else if (dynamic_cast<TCaCompSpec*>(item))
        owner = dst->FCompBusiType->GetCompSpecListObj();
    auto* list = Supports<IList>(owner);
    if (!list)
        return nullptr;
    // The owner is set before Add, so the item already belongs to the target when the list takes
    // it in.
    item->SetOwner(owner);
    if (list->Add(AddObj) < 0) {
        // After a refused Add the item is without an owner again, and the null result tells the
        // caller that it was not taken over.
        item->SetOwner(nullptr);
        return nullptr;
    }
    return AddObj;
}

void TCaProject::ClipPrjClear()
{
    // Only what can be pasted is emptied, along with the summaries. The survey, the bookmarks and
    // the quantity items stay.
    for (TCaBaseItem* list : {FCaComponentSetList.get(), FCaBluePrintList.get(),
                              static_cast<TCaBaseItem*>(FCompSummaryList.get()),
                              static_cast<TCaBaseItem*>(FCaComponentList.get())})
        if (auto* items = Supports<IList>(list))
            items->Clear();
    FCompBusiType->Clear();
}

// --- Copy and comparison --------------------------------------------------------------------------------

void TCaProject::CopyCommon(const TCaProject& ASrc)
{
    TCaPersistentBaseItem::Assign(&ASrc);
    PrjPassword = ASrc.PrjPassword;
    PrintScheme = ASrc.PrintScheme;
    // The switches are copied one at a time because a struct copy would change more:
    // AutoAdjustQuota, AutoGenLQ, IsSorting and ShowZeroQtyStat are copied by Assign but left
    // alone by AssignPrjEnv.
    Switches.bBatchSpec = ASrc.Switches.bBatchSpec;
    Switches.bBatchFloor = ASrc.Switches.bBatchFloor;
    Switches.bBatchType = ASrc.Switches.bBatchType;
    Switches.bBatchSubType = ASrc.Switches.bBatchSubType;
    Switches.bCharactorName = ASrc.Switches.bCharactorName;
    Switches.bCharactorNo = ASrc.Switches.bCharactorNo;
    FCaPrjSurvey->Assign(ASrc.FCaPrjSurvey.get());
    OnRunScript = ASrc.OnRunScript;
    // The generator's state is carried over as the same text that the main file stores in MX. New
    // IDs in the copy then continue after those of the source and do not collide with the IDs of
    // copied items. Each project keeps its own generator.
    FIDs->IDGenerator.LoadFromString(ASrc.FIDs->IDGenerator.SaveToString());
    StoneType = ASrc.StoneType;
    Switches.AutoSysJZAndPrjListing = ASrc.Switches.AutoSysJZAndPrjListing;
    FCurPrjSpec = ASrc.FCurPrjSpec;
}

void TCaProject::Assign(const TObject* Src)
{
    // A source of another class, or null, leaves the project unchanged.
    auto* src = dynamic_cast<const TCaProject*>(Src);
    if (!src)
        return;
    CopyCommon(*src);
    FCaComponentList->Assign(src->FCaComponentList.get());
    // If either project has no drawing list, the drawings of this one stay as they are.
    if (FCaBluePrintList && src->FCaBluePrintList)
        FCaBluePrintList->Assign(src->FCaBluePrintList.get());
    FCaQDDEItemList->Assign(src->FCaQDDEItemList.get());
    Switches.AutoAdjustQuota = src->Switches.AutoAdjustQuota;
    Switches.AutoGenLQ = src->Switches.AutoGenLQ;
    Switches.IsSorting = src->Switches.IsSorting;
    FCostPattern = src->FCostPattern;
    Switches.ShowZeroQtyStat = src->Switches.ShowZeroQtyStat;
    FDesignElevation = src->FDesignElevation;
    FNaturalElevation = src->FNaturalElevation;
}

// Takes over the working environment without the contents: the common settings and the names of
// the libraries and rules, but no components, drawings or quantity items. Assign is the
// counterpart that copies those lists and leaves the library names alone.
void TCaProject::AssignPrjEnv(const TObject* Src)
{
    auto* src = dynamic_cast<const TCaProject*>(Src);
    if (!src)
        return;
    CopyCommon(*src);
    FListlib = src->FListlib;
    FResvLenLib = src->FResvLenLib;
    FResvLenRuleName = src->FResvLenRuleName;
    FDefResvLenRuleName = src->FDefResvLenRuleName;
}

bool TCaProject::Equals(const TObject* Item) const
{
    auto* other = dynamic_cast<const TCaProject*>(Item);
    // Null and objects of another class are unequal, and the inherited part is compared before
    // anything specific to the project.
    if (!other || !TCaPersistentBaseItem::Equals(Item))
        return false;
    const TSwitches& a = Switches;
    const TSwitches& b = other->Switches;
    // Two missing lists are equal, while a missing and an existing one are not. This is needed for
    // the drawing list, which may be null in either project.
    const auto sameList = [](const TCaBaseItem* x, const TCaBaseItem* y) { return x == y || (x && y && x->Equals(y)); };
    // The comparison covers saved content as well as state: FCalced is part of it, so a calculated
    // project differs from the same project before its calculation. The elevations must match
    // exactly, without tolerance. Password, print scheme and ShowZeroQtyStat are not compared.
    return a.bBatchSpec == b.bBatchSpec && a.bBatchFloor == b.bBatchFloor && a.bBatchType == b.bBatchType &&
           a.bBatchSubType == b.bBatchSubType && a.bCharactorName == b.bCharactorName &&
           a.bCharactorNo == b.bCharactorNo && FCaPrjSurvey->Equals(other->FCaPrjSurvey.get()) &&
           FCaComponentList->Equals(other->FCaComponentList.get()) &&
           sameList(FCaBluePrintList.get(), other->FCaBluePrintList.get()) &&
           FCaQDDEItemList->Equals(other->FCaQDDEItemList.get()) && StoneType == other->StoneType &&
           a.AutoSysJZAndPrjListing == b.AutoSysJZAndPrjListing && a.AutoAdjustQuota == b.AutoAdjustQuota &&
           a.AutoGenLQ == b.AutoGenLQ && a.IsSorting == b.IsSorting && FCostPattern == other->FCostPattern &&
           FDesignElevation == other->FDesignElevation && FNaturalElevation == other->FNaturalElevation &&
           FCurPrjSpec == other->FCurPrjSpec && FListlib == other->FListlib && FResvLenLib == other->FResvLenLib &&
           FResvLenRuleName == other->FResvLenRuleName && FDefResvLenRuleName == other->FDefResvLenRuleName &&
           FCalced == other->FCalced;
}
