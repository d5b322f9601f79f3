/*
 * Files the components of a list into a tree of level nodes with component nodes below them, and
 * lists the open part of that tree as grid rows. PrepareData builds with a deferred TBuild, which
 * only notes the model writes it would need, and leaves the result in FPrepared under a lock.
 * DataViewBind moves that build into FTreeData, carries out the noted writes, sorts, then
 * flattens. DataTreeViewBind instead builds at once, writes to the model as it goes, and ends in
 * the same bind. Rows are plain pointers into FTreeData, so they are cleared before the tree is
 * replaced.
 */
#include "CommForm/estimating/unCaEstimatingTreeView.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompTypeExpand.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/regexpr/unFloorText.h"
#include "BusiModel/foundation/unCaPanelProgress.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaSubTotalTreeView.h"
#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <exception>
#include <system_error>
#include <thread>
#include <unordered_map>

using unCaEstimatingTreeView::TCaBaseViewItem;
using namespace unCaEstimatingTreeView;

namespace {

// Null when the item at this position is not a component; callers skip such items.
TCaComponent* SubComponentOf(TCaComponent* AComponent, int AIndex)
{
    return dynamic_cast<TCaComponent*>(AComponent->GetItem(AIndex));
}

// An empty class code is looked up in the business types under the value 其它.
QString OrOther(const QString& ACode) { return ACode.isEmpty() ? OtherValue : ACode; }

// From this many components on, a worker's build reads them side by side, in blocks.
constexpr int ParallelReadFrom = 2048;
// Readers take this many components at a time from a shared counter, which keeps contention low
// and still evens out uneven work.
constexpr int ReadBlock = 256;
// Upper limit for the reading threads, the calling thread included. At 2048 components the list
// offers 2048 / 256 = 8 blocks, so the limit can be reached as soon as parallel reading starts.
constexpr int MaxReaders = 8;

} // namespace

// === TCaBaseViewItem ==============================================================================

TCaBaseViewItem::TCaBaseViewItem() = default;

TCaBaseViewItem::~TCaBaseViewItem() = default;

// On success this node takes ownership of the raw pointer, so the caller must neither delete it
// nor add it to a second node.
int TCaBaseViewItem::Add(TObject* AObj)
{
    auto* node = dynamic_cast<TCaBaseViewItem*>(AObj);
    if (!node)
        return -1;
    FItems.push_back(std::unique_ptr<TCaBaseViewItem>(node));
    node->SetOwner(this);
    return Count() - 1;
}

// The raw pointer is read before the move, as ANode is empty afterwards. It stays valid while the
// node is a child here, because growing FItems moves the owning pointers and not the nodes.
TCaBaseViewItem* TCaBaseViewItem::AddNode(std::unique_ptr<TCaBaseViewItem> ANode, bool AOwned)
{
    TCaBaseViewItem* node = ANode.get();
    FItems.push_back(std::move(ANode));
    if (AOwned)
        node->SetOwner(this);
    return node;
}

// Takes ownership as Add does. With three children, an index of -1 or 7 becomes 3 and the node
// goes last.
void TCaBaseViewItem::Insert(int index, TObject* AObj)
{
    auto* node = dynamic_cast<TCaBaseViewItem*>(AObj);
    if (!node)
        return;
    if (index < 0 || index > Count())
        index = Count();
    FItems.insert(FItems.begin() + index, std::unique_ptr<TCaBaseViewItem>(node));
    node->SetOwner(this);
}

// Destroys the child together with its whole subtree; pointers to those nodes, such as grid rows,
// are invalid afterwards.
void TCaBaseViewItem::Delete(int index)
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    FItems.erase(FItems.begin() + index);
}

// Returns the index the child had before it was destroyed, or -1 when it is not a direct child.
int TCaBaseViewItem::Remove(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index >= 0)
        Delete(index);
    return index;
}

// Unlike Remove, the node is handed back with its owner cleared instead of being destroyed. Null
// when it is not a direct child.
TObject* TCaBaseViewItem::Extract(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index < 0)
        return nullptr;
    TCaBaseViewItem* node = ReleaseOwned(FItems, index);
    node->SetOwner(nullptr);
    return node;
}

void TCaBaseViewItem::Move(int CurIndex, int NewIndex) { MoveOwned(FItems, CurIndex, NewIndex); }

void TCaBaseViewItem::Clear() { FItems.clear(); }

// Swaps the owning pointers without a range check: both positions must lie within 0..Count-1.
void TCaBaseViewItem::Exchange(int A, int B) { std::swap(FItems[size_t(A)], FItems[size_t(B)]); }

// Linear search by identity among the direct children; two nodes with equal names are still
// different.
int TCaBaseViewItem::IndexOf(const TObject* AObj) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == AObj)
            return int(i);
    return -1;
}

TObject* TCaBaseViewItem::GetItem(int index) const { return GetNode(index); }

TCaBaseViewItem* TCaBaseViewItem::GetNode(int index) const
{
    return index >= 0 && index < Count() ? FItems[size_t(index)].get() : nullptr;
}

TCaBaseViewItem* TCaBaseViewItem::GetItemByName(const QString& AName) const
{
    for (const auto& item : FItems)
        if (item->GetName() == AName)
            return item.get();
    return nullptr;
}

// A component also fills the display fields, whereas an expand record is just kept as the holder
// of the open state, leaving the name and code set by the caller.
void TCaBaseViewItem::SetDataObject(TObject* AObject)
{
    if (!AObject)
        return;
    FDataObject = AObject;
    if (auto* component = dynamic_cast<TCaComponent*>(AObject))
        RefreshItemFromComponent(component);
}

// AComponent must not be null: it is read straight away.
void TCaBaseViewItem::SetComponent(TCaComponent* AComponent)
{
    FDataObject = AComponent;
    RefreshItemFromComponent(AComponent);
}

// The fields are copies, so a later change of the component shows here only after another refresh.
// A component with 2 shadows is named with its total, "name(3)"; without shadows the plain name
// stands.
void TCaBaseViewItem::RefreshItemFromComponent(TCaComponent* AComponent)
{
    const qint32 shadows = AComponent->GetShadowCount();
    SetName(shadows > 0 ? AComponent->GetName() + QLatin1Char('(') + QString::number(shadows + 1) + QLatin1Char(')')
                        : AComponent->GetName());
    // This code marks the node as a component row; the sort relies on it to leave components in
    // their order.
    SetCode(ComponentCode);
    FNotes = AComponent->GetNotes();
    FDigitizerType = quint8(AComponent->GetDigitizerType());
    FQty = AComponent->GetQty();
    FDisPlayQty = AComponent->GetDisPlayQty();
    FDigitalResult = AComponent->GetDigitalResult();
    FTotalQty = AComponent->GetTotalQty();
    FDisPlayTotalQty = AComponent->GetDisPlayTotalQty();
    FFloorNum = AComponent->GetFloorNum();
    FLocation = AComponent->GetLocation();
    FLoop = AComponent->GetLoop();
    FUnits = AComponent->GetParamUnit(QStringLiteral("工程量"));
}

// One expand record holds a flag per level code, so the node's own code picks the flag. The code
// must therefore be set before the open state is read or written.
bool TCaBaseViewItem::GetExpanded() const
{
    if (const auto* record = dynamic_cast<const TCaCompTypeExpand*>(FDataObject))
        return record->GetExpandedByCode(GetCode());
    if (const auto* item = dynamic_cast<const TCaBaseItem*>(FDataObject))
        return item->GetExpanded();
    return true;
}

// Writes the open state into the data object, not into the node, so it outlives a rebuilt tree. A
// node without a data object has nowhere to store it and passes the call on to its children when
// Recurse is set.
void TCaBaseViewItem::Expand(bool Recurse)
{
    if (auto* record = dynamic_cast<TCaCompTypeExpand*>(FDataObject))
        record->SetExpandedByCode(GetCode(), true);
    else if (auto* item = dynamic_cast<TCaBaseItem*>(FDataObject))
        item->Expand(Recurse);
    if (Recurse)
        for (const auto& child : FItems)
            child->Expand(true);
}

// Mirror of Expand. With Recurse the nodes below are closed too, so reopening this one shows just
// its direct children.
void TCaBaseViewItem::Collapse(bool Recurse)
{
    if (auto* record = dynamic_cast<TCaCompTypeExpand*>(FDataObject))
        record->SetExpandedByCode(GetCode(), false);
    else if (auto* item = dynamic_cast<TCaBaseItem*>(FDataObject))
        item->Collapse(Recurse);
    if (Recurse)
        for (const auto& child : FItems)
            child->Collapse(true);
}

QString TCaBaseViewItem::GetDigitizerType() const
{
    switch (FDigitizerType) {
    case 1: return QStringLiteral("点");
    case 2: return QStringLiteral("线");
    case 3: return QStringLiteral("线段");
    case 4: return QStringLiteral("面积");
    default: return QString();
    }
}

// === TCaEstimatingTreeView ========================================================================

// One build of the tree, with what makes filing fast and the model writes a worker's build
// leaves to the main thread.
struct TCaEstimatingTreeView::TBuild {
    explicit TBuild(bool ADeferred) : Root(std::make_unique<TCaBaseViewItem>()), Deferred(ADeferred) { }

    // Owned here until a bind moves it into FTreeData. The nodes keep their addresses in that
    // move, so the pointers in PendingNodes remain usable.
    std::unique_ptr<TCaBaseViewItem> Root;
    // A worker's build writes nothing into the model.
    bool Deferred;
    // The level children of each node by name (the first of each name).
    std::unordered_map<const TCaBaseViewItem*, QHash<QString, TCaBaseViewItem*>> Children;
    // A deferred build's read-only index of the expand records.
    QHash<QString, TCaCompTypeExpand*> Records;
    // Level nodes made without an expand record; ApplyPending attaches one to each by the
    // component ID stored in the node.
    std::vector<TCaBaseViewItem*> PendingNodes;
    // Speciality, category, subclass for which the business types lack an entry.
    std::vector<std::array<QString, 3>> MissingClasses;
    // Keys of the entries in MissingClasses, so that a thousand components of one unknown class
    // leave a single entry.
    QSet<QString> MissingKeys;
    // The level lists, read once per build.
    QSet<QString> Floors;
    // Floors and Specs are filled together by ReadLevels; the two hashes below fill on demand, as
    // their lists depend on the component's class.
    QSet<QString> Specs;
    // Keyed by speciality.
    QHash<QString, QSet<QString>> Categories;
    // Keyed by speciality and category, joined with a zero character.
    QHash<QString, QSet<QString>> SubClasses;
    bool LevelsRead = false;
    // Whether the data object is a component list, asked once.
    int OverComponentList = -1;
    // The subclasses of the speciality and category met last (shared with SubClasses).
    bool HaveLastSubClasses = false;
    // Neighbouring components often share a class; comparing two strings then replaces building a
    // key and a hash lookup.
    QSet<QString> LastSubClasses;
    QString LastSpec;
    QString LastCategory;
};

// What filing reads of one component, read once.
struct TCaEstimatingTreeView::TFiled {
    // The class as the component gives it, possibly empty. Levels may hold 其它 in its place, so the
    // lookup in the business types works from these fields.
    QString Spec;
    QString Category;
    QString SubClass;
    // The level code and value of each level, in the levels' order.
    std::vector<std::pair<QString, QString>> Levels;
};

TCaEstimatingTreeView::TCaEstimatingTreeView() : FTreeData(std::make_unique<TCaBaseViewItem>()) { }

TCaEstimatingTreeView::~TCaEstimatingTreeView()
{
    // The rows point into the tree: they go first.
    FObjectViewList.clear();
}

// A null argument selects the view's own flag, so the three pointers are never null and the code
// polls them unchecked.
void TCaEstimatingTreeView::SetThreadFlags(std::atomic<int>* AStop, std::atomic<int>* ABusy, std::atomic<int>* AAborted)
{
    FStop = AStop ? AStop : &FOwnStop;
    FBusy = ABusy ? ABusy : &FOwnBusy;
    FAborted = AAborted ? AAborted : &FOwnAborted;
}

void TCaEstimatingTreeView::SetProgressTarget(QObject* ATarget) { FProgressTarget = ATarget; }

// Refreshes the project pointers and the level order from the data object. The expand list is set
// only for a TCaComponentList; for another kind of list it is null and level nodes get no records.
// On false the earlier values are left as they were.
bool TCaEstimatingTreeView::PrepareLevelContext()
{
    auto* list = dynamic_cast<TCaBaseComponentList*>(FDataObject);
    if (!list)
        return false;
    FPrjObject = dynamic_cast<TCaProject*>(list->GetOwner());
    FCompBusiType = FPrjObject ? FPrjObject->GetCompBusiType() : nullptr;
    FASortTypeList = FCompBusiType ? FCompBusiType->GetHiberarchyList() : QStringList();
    auto* components = dynamic_cast<TCaComponentList*>(list);
    FCompTypeExpandList = components ? components->GetCompTypeExpandList() : nullptr;
    return true;
}

// Reading the flag also clears it, so one request is seen by one poll. A caller that gets true
// must pass the result upwards, since a second poll would find nothing.
bool TCaEstimatingTreeView::PollStop()
{
    if (FStop->exchange(0) == 0)
        return false;
    FAborted->store(1);
    return true;
}

namespace {

// The level lists of the business types, read once for a build.
template <class TBuildT> void ReadLevels(TBuildT& ABuild, TCaCompBusiType* ABusiType)
{
    // The flag is set before the null check, so a project without business types is settled once
    // as well: its sets stay empty and known values become 其它. The build type is a template
    // parameter because TBuild is private to the view and cannot be named here.
    if (ABuild.LevelsRead)
        return;
    ABuild.LevelsRead = true;
    if (!ABusiType)
        return;
    QStringList list;
    ABusiType->GetFloorList(list);
    ABuild.Floors = QSet<QString>(list.begin(), list.end());
    ABusiType->GetCompSpecList(list);
    ABuild.Specs = QSet<QString>(list.begin(), list.end());
}

} // namespace

// Works with a throwaway build that serves just as the cache for the level lists, so nothing is
// filed. The context is prepared only while no business types are known.
void TCaEstimatingTreeView::GetLevelValues(TCaComponent* AComponent, const QStringList& ALevels, QStringList& AValues)
{
    TBuild build(true);
    if (!FCompBusiType)
        PrepareLevelContext();
    TFiled filed;
    LevelValuesOf(build, AComponent, ALevels, filed);
    AValues.clear();
    for (const auto& [level, value] : filed.Levels)
        AValues << level + QLatin1Char('=') + value;
}

// Turns one component into its path of levels. A value missing from the project's lists is
// replaced by 其它: floor "5层" in a project listing 1层 to 3层 is filed under 其它. A level code other
// than the four known ones adds nothing, so Levels can be shorter than ALevels. AFiled is reused
// between components, hence the clearing first.
void TCaEstimatingTreeView::LevelValuesOf(TBuild& ABuild, TCaComponent* AComponent, const QStringList& ALevels,
                                          TFiled& AFiled)
{
    AFiled.Levels.clear();
    if (ABuild.OverComponentList < 0)
        ABuild.OverComponentList = dynamic_cast<TCaBaseComponentList*>(FDataObject) ? 1 : 0;
    if (!ABuild.OverComponentList || !AComponent)
        return;
    ReadLevels(ABuild, FCompBusiType);
    AFiled.Spec = AComponent->GetCompSpec();
    AFiled.Category = AComponent->GetCompCategory();
    AFiled.SubClass = AComponent->GetCompSubClass();
    const QString& spec = AFiled.Spec;
    const QString& category = AFiled.Category;
    const auto add = [&AFiled](const QString& ALevel, bool AKnown, const QString& AValue) {
        AFiled.Levels.emplace_back(ALevel, AKnown ? AValue : OtherValue);
    };
    for (const QString& level : ALevels) {
        if (level == LevelFloor) {
            const QString floor = SubTotal::FloorTextOf(AComponent);
            add(LevelFloor, ABuild.Floors.contains(floor), floor);
        } else if (level == LevelSpec) {
            add(LevelSpec, ABuild.Specs.contains(spec), spec);
        } else if (level == LevelCategory) {
            // The list of a speciality is fetched at its first component and kept even when empty,
            // so an unknown speciality is asked for once per build.
            auto it = ABuild.Categories.find(spec);
            if (it == ABuild.Categories.end()) {
                QStringList list;
                if (FCompBusiType)
                    FCompBusiType->GetCompCategoryList(spec, list);
                it = ABuild.Categories.insert(spec, QSet<QString>(list.begin(), list.end()));
            }
            add(LevelCategory, it->contains(category), category);
        } else if (level == LevelSubClass) {
            // The flag is needed besides the strings: they start empty and would match a first
            // component with empty speciality and category before any set was read.
            if (!ABuild.HaveLastSubClasses || ABuild.LastSpec != spec || ABuild.LastCategory != category) {
                // The zero character keeps the parts apart: without it "AB" with "C" and "A" with
                // "BC" would share one key.
                const QString key = spec + QChar(0) + category;
                auto it = ABuild.SubClasses.find(key);
                if (it == ABuild.SubClasses.end()) {
                    QStringList list;
                    if (FCompBusiType)
                        FCompBusiType->GetCompSubClassList(spec, category, list);
                    it = ABuild.SubClasses.insert(key, QSet<QString>(list.begin(), list.end()));
                }
                ABuild.HaveLastSubClasses = true;
                ABuild.LastSubClasses = *it;
                ABuild.LastSpec = spec;
                ABuild.LastCategory = category;
            }
            add(LevelSubClass, ABuild.LastSubClasses.contains(AFiled.SubClass), AFiled.SubClass);
        }
    }
}

// Looks at the direct owner only. A parameter that is missing does not exclude the component; one
// of the two set to 否 is enough to do so.
bool TCaEstimatingTreeView::PassesSupportFilter(TCaComponent* AComponent)
{
    auto* owner = AComponent ? dynamic_cast<TCaComponent*>(AComponent->GetOwner()) : nullptr;
    if (!owner || !owner->GetParamList())
        return true;
    for (const QString& code : {QStringLiteral("是否计算支架"), QStringLiteral("是否计算管卡")})
        if (const TCaCompParam* param = owner->GetParamList()->GetItemByCode(code))
            if (param->GetParamExpr() == QStringLiteral("否"))
                return false;
    return true;
}

// --- Filing ----------------------------------------------------------------------------------------

void TCaEstimatingTreeView::FileComponent(TBuild& ABuild, const TFiled& AFiled, TCaComponent* AComponent,
                                          bool AExpanded, bool IsExpand)
{
    TCaBaseViewItem* node = FileLevels(ABuild, AFiled, AComponent, AExpanded, IsExpand);
    if (AExpanded)
        AddComponentNode(ABuild, node, AComponent, IsExpand);
    else
        AddSubComponents(ABuild, node, AComponent);
}

// Walks down from the root, one node per level, reusing the child with the same value or making
// it. Two components on 1层 with different specialities share the floor node and part below it.
// Without levels the root itself is returned.
TCaBaseViewItem* TCaEstimatingTreeView::FileLevels(TBuild& ABuild, const TFiled& AFiled, TCaComponent* AComponent,
                                                   bool AExpanded, bool IsExpand)
{
    const QString spec = OrOther(AFiled.Spec);
    const QString category = OrOther(AFiled.Category);
    const QString subClass = OrOther(AFiled.SubClass);
    if (FCompBusiType) {
        // A direct build calls GetListByCode at once. A deferred one just checks for the entry and
        // notes a missing class for ApplyPending.
        if (!ABuild.Deferred) {
            TCaCompSpec* specItem = nullptr;
            TCaCompCategory* categoryItem = nullptr;
            TCaCompSubClass* subClassItem = nullptr;
            FCompBusiType->GetListByCode(spec, category, subClass, specItem, categoryItem, subClassItem);
        } else if (!FCompBusiType->GetSameCompSubClass(spec, category, subClass)) {
            const QString key = spec + QChar(0) + category + QChar(0) + subClass;
            if (!ABuild.MissingKeys.contains(key)) {
                ABuild.MissingKeys.insert(key);
                ABuild.MissingClasses.push_back({spec, category, subClass});
            }
        }
    }

    // A worker's build only needs the record where it makes a level node; the main thread's
    // makes the component's record in any case.
    QString id;
    TCaCompTypeExpand* record = nullptr;
    bool recordRead = false;
    const auto readRecord = [&] {
        if (recordRead || !FCompTypeExpandList)
            return;
        recordRead = true;
        id = AComponent->GetID();
        record = ABuild.Deferred ? ABuild.Records.value(id) : FCompTypeExpandList->GetItemByCompID(id);
    };
    if (!ABuild.Deferred)
        readRecord();

    TCaBaseViewItem* node = ABuild.Root.get();
    // At most four levels are used, however many the list holds.
    const int levels = std::min<int>(4, int(AFiled.Levels.size()));
    for (int k = 0; k < levels; ++k) {
        const auto& [name, value] = AFiled.Levels[size_t(k)];
        // Looking up by name in a hash keeps filing fast for nodes with many children. The
        // reference stays valid while entries for other nodes are added, as an unordered_map never
        // moves its elements.
        QHash<QString, TCaBaseViewItem*>& children = ABuild.Children[node];
        TCaBaseViewItem* child = children.value(value);
        if (!child) {
            readRecord();
            auto made = std::make_unique<TCaBaseViewItem>();
            made->SetName(value);
            made->SetCode(name);
            // Name and code are already set here, since the record stores the open state by code.
            // Without a record the node remembers the component's ID, so that the bind can attach
            // one.
            if (record)
                made->SetDataObject(record);
            else if (FCompTypeExpandList) {
                made->SetPendingExpandID(id);
                ABuild.PendingNodes.push_back(made.get());
            }
            // Happens just when the node is made, so the record of the first component filed under
            // it carries the state; later components do not touch it.
            if (AExpanded)
                IsExpand ? made->Expand(false) : made->Collapse(false);
            child = node->AddNode(std::move(made), node != ABuild.Root.get());
            children.insert(value, child);
        }
        node = child;
    }
    return node;
}

// Spares the parameter lookups for top-level components, the bulk of the calls during a build.
bool TCaEstimatingTreeView::SupportFilterPasses(TCaComponent* AComponent) const
{
    // A component of the list itself has no component above it.
    return AComponent->GetOwner() == FDataObject || PassesSupportFilter(AComponent);
}

void TCaEstimatingTreeView::AddSubComponents(TBuild& ABuild, TCaBaseViewItem* ANode, TCaComponent* AComponent)
{
    if (std::unique_ptr<TCaBaseViewItem> node = MakeComponentNode(AComponent))
        ANode->AddNode(std::move(node), ANode != ABuild.Root.get());
}

// Builds a detached subtree and touches no TBuild, which lets several readers call it at the same
// time for different components.
std::unique_ptr<TCaBaseViewItem> TCaEstimatingTreeView::MakeComponentNode(TCaComponent* AComponent) const
{
    // A component left out takes its sub-components with it.
    if (!SupportFilterPasses(AComponent))
        return nullptr;
    auto item = std::make_unique<TCaBaseViewItem>();
    item->SetComponent(AComponent);
    for (int i = 0; i < AComponent->Count(); ++i) {
        TCaComponent* sub = SubComponentOf(AComponent, i);
        if (!sub)
            continue;
        // A sub-component with children of its own is checked by the recursive call, a leaf by the
        // branch below, so the filter is asked once for each.
        if (sub->Count() > 0) {
            if (std::unique_ptr<TCaBaseViewItem> node = MakeComponentNode(sub))
                item->AddNode(std::move(node));
        } else if (PassesSupportFilter(sub)) {
            auto leaf = std::make_unique<TCaBaseViewItem>();
            leaf->SetComponent(sub);
            item->AddNode(std::move(leaf));
        }
    }
    return item;
}

// Used by direct builds. The open state is set without recursion, so it concerns this component
// alone; deeper ones keep the state they had.
void TCaEstimatingTreeView::AddComponentNode(TBuild& ABuild, TCaBaseViewItem* ANode, TCaComponent* AComponent,
                                             bool IsExpand)
{
    auto made = std::make_unique<TCaBaseViewItem>();
    made->SetComponent(AComponent);
    TCaBaseViewItem* item = ANode->AddNode(std::move(made), ANode != ABuild.Root.get());
    IsExpand ? item->Expand(false) : item->Collapse(false);
    for (int i = 0; i < AComponent->Count(); ++i) {
        TCaComponent* sub = SubComponentOf(AComponent, i);
        if (!sub)
            continue;
        if (sub->Count() == 0) {
            auto leaf = std::make_unique<TCaBaseViewItem>();
            leaf->SetComponent(sub);
            item->AddNode(std::move(leaf));
        } else {
            AddSubComponents(ABuild, item, sub);
        }
    }
}

void TCaEstimatingTreeView::PostProgress(int APercent)
{
    if (!OnPostProgress && !FProgressTarget)
        return;
    // A report that does not get the gate is dropped, not queued, so a fast build cannot flood the
    // receiver.
    if (!TryTakeProgressGate())
        return;
    if (OnPostProgress)
        OnPostProgress(EstimatingProgressKind, APercent);
    else
        QCoreApplication::postEvent(FProgressTarget,
                                    new TCaPanelProgressEvent(PanelProgressEventType, EstimatingProgressKind, APercent));
}

// --- Building and binding ----------------------------------------------------------------------

void TCaEstimatingTreeView::PrepareData()
{
    // The row of an earlier bind has no meaning for the tree about to be built.
    FRowForSelectedComponent.store(0);
    auto build = std::make_unique<TBuild>(true);
    // Hands the build over in one step under the lock. An earlier build that was never bound is
    // replaced and freed.
    const auto keep = [this, &build] {
        std::lock_guard guard(FPreparedLock);
        FPrepared = std::move(build);
    };
    auto* list = dynamic_cast<TCaBaseComponentList*>(FDataObject);
    // An empty build is still handed over, so the next bind shows no rows instead of the old tree.
    if (!list) {
        keep();
        return;
    }
    FBusy->exchange(1);
    PrepareLevelContext();
    // The index lets the worker look up records without asking the list, which may create them.
    // For a component ID that occurs twice the first record wins.
    if (FCompTypeExpandList)
        for (int i = 0; i < FCompTypeExpandList->Count(); ++i)
            if (TCaCompTypeExpand* record = FCompTypeExpandList->GetExpand(i); !build->Records.contains(record->GetComponentID()))
                build->Records.insert(record->GetComponentID(), record);
    const int count = list->Count();
    // The extra 2 keeps the loop's percentage below 100: with 100 components the last step reports
    // 99 * 100 / 102 = 97 before the final 99. The 64-bit type keeps the product from overflowing.
    const qint64 total = qint64(count) + 2;
    // Drops a request left from before, so that only one raised from here on ends this build.
    FStop->exchange(0);
    if (count >= ParallelReadFrom) {
        if (PrepareSideBySide(*build, list, total))
            PostProgress(99);
        FBusy->exchange(0);
        keep();
        return;
    }
    TFiled filed;
    for (int i = 0; i < count; ++i) {
        // A stopped build is kept with the components filed so far, and PollStop has set the
        // aborted flag.
        if (PollStop()) {
            FBusy->exchange(0);
            keep();
            return;
        }
        auto* component = dynamic_cast<TCaComponent*>(list->GetItem(i));
        if (!component)
            continue;
        LevelValuesOf(*build, component, FASortTypeList, filed);
        FileComponent(*build, filed, component, false, false);
        PostProgress(int(qint64(i) * 100 / total));
    }
    PostProgress(99);
    FBusy->exchange(0);
    keep();
}

// What a reader made of one component of the list.
struct TCaEstimatingTreeView::TReadComponent {
    TCaComponent* Component = nullptr;
    TFiled Filed;
    // None for a component the support filter leaves out.
    std::unique_ptr<TCaBaseViewItem> Node;
    // Set last, when the entry is complete, and also for an item that is no component. False means
    // a stop came first.
    bool Read = false;
};

// Works in two phases: threads fill one entry per list position, then this thread alone files the
// entries in order. The tree and the shared maps of ABuild therefore need no lock.
bool TCaEstimatingTreeView::PrepareSideBySide(TBuild& ABuild, TCaBaseComponentList* AList, qint64 ATotal)
{
    // The readers only read the model, each its own components, as the other panels' builds
    // do; this thread reads too, reports the progress and files everything in list order.
    const int count = AList->Count();
    // Sized before the readers start and never resized, so each thread can write its own entries
    // while others write theirs.
    std::vector<TReadComponent> read(static_cast<size_t>(count));
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::atomic<bool> stopped{false};
    const auto readSome = [&](bool AReports, int AFrom) {
        // Each reader has its own level cache, since LevelValuesOf fills the sets as it goes.
        TBuild levels(true);
        // The shared counter hands out block starts. With 2100 components they run 0, 256 ...
        // 2048; the last block ends at 2100, and the next start, 2304, ends the loop.
        for (int from = AFrom; from < count; from = next.fetch_add(ReadBlock)) {
            for (int i = from; i < std::min(count, from + ReadBlock); ++i) {
                // The flag is only looked at, not cleared as PollStop would, so that the other
                // readers see the request too. It is cleared once after reading.
                if (stopped.load(std::memory_order_relaxed) || FStop->load() != 0) {
                    stopped.store(true);
                    return;
                }
                TReadComponent& entry = read[size_t(i)];
                entry.Component = dynamic_cast<TCaComponent*>(AList->GetItem(i));
                if (entry.Component) {
                    LevelValuesOf(levels, entry.Component, FASortTypeList, entry.Filed);
                    entry.Node = MakeComponentNode(entry.Component);
                }
                entry.Read = true;
                // Counts the entries of all readers, so the percentage reported by this thread
                // covers the whole list and not just its own share.
                const int n = done.fetch_add(1);
                if (AReports && entry.Component)
                    PostProgress(int(qint64(n) * 100 / ATotal));
            }
        }
    };
    // 2100 components give 2100 / 256 = 8 readers, or 4 on a machine with 4 hardware threads.
    // hardware_concurrency may return 0 when unknown; the lower bound then leaves this thread to
    // read alone.
    const int threads = std::clamp(std::min(int(std::thread::hardware_concurrency()), count / ReadBlock), 1, MaxReaders);
    // One slot per reader, slot 0 for this thread, so no two threads write the same one.
    std::vector<std::exception_ptr> errors(static_cast<size_t>(threads));
    {
        // This thread takes the first block before the readers start, so the progress (and the
        // reading in list order that a stop keeps) begins at once however the readers are run.
        const int first = next.fetch_add(ReadBlock);
        std::vector<std::thread> readers;
        for (int t = 1; t < threads; ++t) {
            try {
                // The number is captured by value because the loop changes it while the thread
                // runs.
                readers.emplace_back([&, t] {
                    try {
                        readSome(false, next.fetch_add(ReadBlock));
                    } catch (...) {
                        // An exception leaving a thread function would end the program, so it is
                        // carried over to the calling thread. Setting stopped makes the other
                        // readers give up early.
                        errors[size_t(t)] = std::current_exception();
                        stopped.store(true);
                    }
                });
            } catch (const std::system_error&) {
                // Fewer readers then: the blocks go to those that run.
                break;
            }
        }
        // Caught here so that the joins below are reached: destroying a thread that is still
        // joinable ends the program, and the readers use locals of this function.
        try {
            readSome(true, first);
        } catch (...) {
            errors[0] = std::current_exception();
            stopped.store(true);
        }
        for (std::thread& reader : readers)
            reader.join();
    }
    // With all readers joined, the first error in slot order is raised on this thread and nothing
    // is filed.
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
    // A stop while reading keeps the components read before the first one left unread.
    const bool stoppedWhileReading = stopped.load();
    bool aborted = stoppedWhileReading;
    for (TReadComponent& entry : read) {
        // Later entries may have been read by other threads, but filing them would leave a gap. If
        // this thread stops at 100 while another has read 256 to 300, components 0 to 99 are kept.
        if (!entry.Read)
            break;
        // After a stop during reading the request is still pending, and polling would end the
        // filing at its first entry; it is polled only for a request that arrives now.
        if (!stoppedWhileReading && PollStop()) {
            aborted = true;
            break;
        }
        if (!entry.Component)
            continue;
        // The level nodes are made even when the filter left the component out, as FileComponent
        // does, so both ways of building give the same tree.
        TCaBaseViewItem* node = FileLevels(ABuild, entry.Filed, entry.Component, false, false);
        if (entry.Node)
            node->AddNode(std::move(entry.Node), node != ABuild.Root.get());
    }
    // The readers left the request standing, so it is taken here and reported as PollStop would.
    if (stoppedWhileReading) {
        FStop->exchange(0);
        FAborted->store(1);
    }
    return !aborted;
}

int TCaEstimatingTreeView::DataTreeViewBind(bool IsExpand)
{
    FObjectViewList.clear();
    {
        std::lock_guard guard(FPreparedLock);
        // A prepared build has to go, or DataViewBind would put it in place of the tree built
        // here.
        FPrepared.reset();
    }
    TBuild build(false);
    if (auto* list = dynamic_cast<TCaBaseComponentList*>(FDataObject); list && PrepareLevelContext()) {
        TFiled filed;
        for (int i = 0; i < list->Count(); ++i)
            if (auto* component = dynamic_cast<TCaComponent*>(list->GetItem(i))) {
                LevelValuesOf(build, component, FASortTypeList, filed);
                FileComponent(build, filed, component, true, IsExpand);
            }
    }
    FTreeData = std::move(build.Root);
    FDiscarded = false;
    return DataViewBind();
}

// Runs on the main thread after the tree has been taken over and before it is flattened: a level
// node without a record counts as open, so its stored state would otherwise be ignored.
void TCaEstimatingTreeView::ApplyPending(TBuild& ABuild)
{
    if (FCompTypeExpandList)
        for (TCaBaseViewItem* node : ABuild.PendingNodes) {
            node->SetDataObject(FCompTypeExpandList->GetItemByCompID(node->PendingExpandID()));
            node->SetPendingExpandID(QString());
        }
    if (FCompBusiType)
        for (const auto& [spec, category, subClass] : ABuild.MissingClasses) {
            TCaCompSpec* specItem = nullptr;
            TCaCompCategory* categoryItem = nullptr;
            TCaCompSubClass* subClassItem = nullptr;
            FCompBusiType->GetListByCode(spec, category, subClass, specItem, categoryItem, subClassItem);
        }
}

int TCaEstimatingTreeView::DataViewBind()
{
    try {
        FObjectViewList.clear();
        std::unique_ptr<TBuild> prepared;
        {
            // The lock covers just the move; the slower work on the model, the sort and the
            // flattening happen without holding it.
            std::lock_guard guard(FPreparedLock);
            prepared = std::move(FPrepared);
        }
        if (prepared) {
            FTreeData = std::move(prepared->Root);
            FDiscarded = false;
            ApplyPending(*prepared);
        }
        // After DiscardBuilt the rows stay empty, which is a success and not an error.
        if (FDiscarded)
            return 0;
        // The result is not used: after a stop the rows are listed in the order reached so far.
        SortEstimatingItems(FTreeData.get());
        FlattenExpanded(FTreeData.get());
        return 0;
    } catch (...) {
        return -1;
    }
}

// Sorts the children of one node, then those of each child. Level nodes are ordered by name,
// floors by their number; 基础层 is then moved to the front and 其它 to the end, whatever their place
// in the sort.
bool TCaEstimatingTreeView::SortEstimatingItems(TCaBaseViewItem* ANode)
{
    const int count = ANode->Count();
    bool anyLevel = false;
    for (int i = 0; i < count && !anyLevel; ++i)
        anyLevel = ANode->GetNode(i)->GetCode() != ComponentCode;
    // Components never exchange: a list of components only needs no comparison.
    if (anyLevel) {
        // The numbers are worked out once per child rather than at each comparison, and must be
        // swapped together with the nodes to stay aligned with them.
        std::vector<qint32> floorNos(size_t(count), 0);
        for (int i = 0; i < count; ++i)
            floorNos[size_t(i)] = FirstFloorNoOf(ANode->GetNode(i)->GetName());
        for (int i = 0; i < count - 1; ++i)
            for (int j = i + 1; j < count; ++j) {
                if (PollStop())
                    return false;
                // Read anew in each step, because an exchange puts another node at position i.
                const TCaBaseViewItem* a = ANode->GetNode(i);
                const TCaBaseViewItem* b = ANode->GetNode(j);
                const QString& code = a->GetCode();
                bool exchange = false;
                // Floors with numbers 3 and 1 change places; as plain text, 10层 would come before
                // 2层. Equal numbers cause no exchange.
                if (code == LevelFloor)
                    exchange = floorNos[size_t(j)] < floorNos[size_t(i)];
                else if (code != ComponentCode)
                    exchange = a->GetName().compare(b->GetName()) > 0;
                if (exchange) {
                    ANode->Exchange(i, j);
                    std::swap(floorNos[size_t(i)], floorNos[size_t(j)]);
                }
            }
        if (TCaBaseViewItem* base = ANode->GetItemByName(BaseFloorName))
            ANode->Move(ANode->IndexOf(base), 0);
        if (TCaBaseViewItem* other = ANode->GetItemByName(OtherValue))
            ANode->Move(ANode->IndexOf(other), ANode->Count() - 1);
    }
    for (int i = 0; i < count; ++i) {
        TCaBaseViewItem* child = ANode->GetNode(i);
        if (!child->HasChild())
            continue;
        if (PollStop())
            return false;
        if (!SortEstimatingItems(child))
            return false;
    }
    return true;
}

// Lists a node before its children. A closed child gets its own row but nothing below it does. The
// root has no row, and without a data object it counts as open.
void TCaEstimatingTreeView::FlattenExpanded(TCaBaseViewItem* ANode)
{
    if (!ANode->HasChild() || !ANode->GetExpanded())
        return;
    for (int i = 0; i < ANode->Count(); ++i) {
        TCaBaseViewItem* child = ANode->GetNode(i);
        FObjectViewList.append(child);
        // The size after the append is the 1-based row: a component in the first row gives 1. If
        // the selected component lies in a closed branch, the number is left unchanged.
        if (FSelectedComp && child->GetDataObject() == FSelectedComp)
            FRowForSelectedComponent.store(int(FObjectViewList.size()));
        if (child->HasChild())
            FlattenExpanded(child);
    }
}

void TCaEstimatingTreeView::DiscardBuilt()
{
    FObjectViewList.clear();
    {
        std::lock_guard guard(FPreparedLock);
        FPrepared.reset();
    }
    FTreeData = std::make_unique<TCaBaseViewItem>();
    // The selected component may be among what the model frees, so the pointer is dropped with the
    // tree.
    FSelectedComp = nullptr;
    FRowForSelectedComponent.store(0);
    FDiscarded = true;
}

// The root is built without a data object, so without Recurse this changes nothing; with it the
// call reaches each node that has a place to store its state.
void TCaEstimatingTreeView::Expand(bool Recurse) { FTreeData->Expand(Recurse); }

void TCaEstimatingTreeView::Collapse(bool Recurse) { FTreeData->Collapse(Recurse); }
