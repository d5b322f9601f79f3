/*
 * Groups components into a tree by a configurable list of keys and flattens the open part of that
 * tree into display rows. DataViewBind walks the bound list, PlaceComponent recurses into
 * sub-components, and PlaceOne goes down one level per key, making missing nodes and merging
 * components into leaves. InitSortTypeList and InitExpandList have to run before the first bind.
 * Nodes own their children and keep lookup tables of raw pointers beside them, so code that
 * changes the children must also update or drop those tables. Calculation texts are built late,
 * and the expand state lives in entries outside the nodes.
 */
#include "BusiModel/quantities/unCaSummaryReportTreeView.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/component_sets/unCaComponentExpandItem.h"
#include "BusiModel/components/unCaBaseComponentList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/quantities/unCaCompRemarkExpr.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaSummaryTreeView.h"
#include "BusiModel/systems/unCaLoop.h"
#include <QScopeGuard>
#include <algorithm>

namespace {

const QString SpaceCode = QStringLiteral("SPACE");
const QString UnderGround = QStringLiteral("地下工程");
const QString OverGround = QStringLiteral("地上工程");
const QString OtherSpace = QStringLiteral("其它工程");
// A pair keeps the two parts apart: name "A" with path "BC" and name "AB" with path "C" stay
// different keys, which joined text would not ensure.
std::pair<QString, QString> NameAndPathKey(const QString& AName, const QString& AIDPath) { return {AName, AIDPath}; }

} // namespace

// The component must not be null, since each known key reads from it. An unknown key gives an
// empty text instead of an error, so in the tree it becomes a level whose node has an empty name.
QString ReportKeyValue(TCaComponent* AComp, const QString& AKey)
{
    if (AKey == SumKeyFloor()) {
        ICaFloor* floor = AComp->GetCompFloor();
        return floor ? floor->GetFloor() : OtherFloorKey;
    }
    if (AKey == SumKeyCompName())
        return AComp->GetName();
    if (IsLoopParamCode(AKey))
        return AComp->GetLoop();
    if (AKey == SumKeyLocation())
        return AComp->GetLocation();
    return QString();
}

QStringList ReportKeyLines(TCaComponent* AComp, const QStringList& AKeys)
{
    return BuildKeyLines(AKeys, [AComp](const QString& AKey) { return ReportKeyValue(AComp, AKey); });
}

namespace {

// ReportHasResult with the component's total of the code read already.
bool HasResultWithTotal(TCaComponent* AComp, const QString& ASumCode, const QString& ATotal)
{
    // The total is compared as text, so only the exact "0" is turned down here. That cheap test
    // comes first and spares the search for a result.
    return ATotal != QLatin1String("0") && HasReportResult(AComp, ASumCode);
}

} // namespace

bool ReportHasResult(TCaComponent* AComp, const QString& ASumCode)
{
    return HasResultWithTotal(AComp, ASumCode, AComp->GetTotalCalcResult(ASumCode));
}

// --- TCaSummaryReportViewItem ------------------------------------------------------------------

TCaSummaryReportViewItem::TCaSummaryReportViewItem() : FRemarkExpr(std::make_unique<TCaCompRemarkExpr>()) {}

// Defined here because the header only forward-declares TCaCompRemarkExpr, and the unique_ptr that
// holds it needs the complete type to delete it.
TCaSummaryReportViewItem::~TCaSummaryReportViewItem() = default;

TCaSummaryReportViewItem* TCaSummaryReportViewItem::ParentNode() const
{
    return dynamic_cast<TCaSummaryReportViewItem*>(FOwner);
}

// Only the flags are cleared. The tables may go on holding pointers to deleted nodes, so code that
// reads a table has to check its flag first.
void TCaSummaryReportViewItem::ForgetLookups()
{
    FLookupsValid = false;
    FPositionsValid = false;
}

void TCaSummaryReportViewItem::BuildLookups() const
{
    FByName.clear();
    FByNameAndPath.clear();
    // Backwards, so that the first child of a name is the one kept.
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
        TCaSummaryReportViewItem* node = it->get();
        // QHash::insert replaces an earlier value, so the last write wins. With children "A", "B",
        // "A", position 2 is written first and position 0 last, and "A" then finds position 0.
        FByName.insert(node->GetName(), node);
        FByNameAndPath.insert(NameAndPathKey(node->GetName(), node->FCompSumIDPath), node);
    }
    FLookupsValid = true;
}

int TCaSummaryReportViewItem::PositionOf(const TCaSummaryReportViewItem* AChild) const
{
    // Positions are numbered in one pass and then answered from the hash; searching the children
    // for each serial number would make numbering n siblings quadratic. A node that is no child
    // gives -1.
    if (!FPositionsValid) {
        FPositions.clear();
        FPositions.reserve(Count());
        for (int i = 0; i < Count(); ++i)
            FPositions.insert(FItems[size_t(i)].get(), i);
        FPositionsValid = true;
    }
    return FPositions.value(AChild, -1);
}

// All insertions end here, and the node's ownership passes to FItems, so the caller must let go of
// its pointer. The tables are kept up to date where that is cheap and marked stale otherwise.
int TCaSummaryReportViewItem::InsertNode(int AIndex, TCaSummaryReportViewItem* ANode, bool AAfterSameNames)
{
    if (AIndex < 0 || AIndex > Count())
        AIndex = Count();
    const bool appended = AIndex == Count();
    if (ANode->GetOwner() != this)
        ANode->SetOwner(this);
    FItems.emplace(FItems.begin() + AIndex, ANode);
    // An insertion in the middle shifts every later sibling, so the position table is dropped. An
    // append moves nobody and needs just one new entry.
    if (!appended)
        FPositionsValid = false;
    else if (FPositionsValid)
        FPositions.insert(ANode, AIndex);
    if (FLookupsValid) {
        const auto pathKey = NameAndPathKey(ANode->GetName(), ANode->FCompSumIDPath);
        const bool named = FByName.contains(ANode->GetName()) || FByNameAndPath.contains(pathKey);
        // The tables can be patched when the new node cannot come before a child of the same name:
        // it is last, its place follows its namesakes, or it has none. Otherwise it might be the
        // new first one, and only a rebuild can tell.
        if (appended || AAfterSameNames || !named) {
            // The first child of a name stays the one found.
            if (!FByName.contains(ANode->GetName()))
                FByName.insert(ANode->GetName(), ANode);
            if (!FByNameAndPath.contains(pathKey))
                FByNameAndPath.insert(pathKey, ANode);
        } else {
            FLookupsValid = false;
        }
    }
    return AIndex;
}

int TCaSummaryReportViewItem::SortByLoopSN(TCaSummaryReportViewItem* ANode)
{
    // upper_bound needs the children in LoopSN order already and puts a node after those with an
    // equal number, so equals keep their order of arrival. An empty number sorts ahead of all
    // others.
    const auto pos = std::upper_bound(FItems.begin(), FItems.end(), ANode->FLoopSN,
                                      [](const QString& key, const std::unique_ptr<TCaSummaryReportViewItem>& node) {
                                          return QString::compare(key, node->FLoopSN, Qt::CaseSensitive) < 0;
                                      });
    // Passes false because children are ordered by number here, not by name: a child of the same
    // name may stand behind the chosen place.
    return InsertNode(int(pos - FItems.begin()), ANode, false);
}

int TCaSummaryReportViewItem::AddObjectWithSort(TCaSummaryReportViewItem* ANode)
{
    const QString name = ANode->GetName();
    // Among "A", "B", "B", "C" a new "B" goes to index 3, behind both namesakes, which is why true
    // is passed below. The comparison goes by character code and not by locale, so "Z" comes
    // before "a".
    const auto pos = std::upper_bound(FItems.begin(), FItems.end(), name,
                                      [](const QString& key, const std::unique_ptr<TCaSummaryReportViewItem>& node) {
                                          return QString::compare(key, node->GetName(), Qt::CaseSensitive) < 0;
                                      });
    return InsertNode(int(pos - FItems.begin()), ANode, true);
}

int TCaSummaryReportViewItem::Add(TObject* AObj)
{
    auto* node = dynamic_cast<TCaSummaryReportViewItem*>(AObj);
    if (!node)
        return -1;
    // The code picks the ordering, and the ordering reads LoopSN or the name, so all three must be
    // set before Add. Changing them afterwards does not move the node.
    if (node->GetCode() == SumKeyLoop())
        return SortByLoopSN(node);
    if (node->GetCode() == SumKeyCompName())
        return AddObjectWithSort(node);
    return InsertNode(Count(), node, true);
}

void TCaSummaryReportViewItem::Insert(int index, TObject* AObj)
{
    auto* node = dynamic_cast<TCaSummaryReportViewItem*>(AObj);
    if (!node)
        return;
    // The caller's index may lie before a child of the same name, so the name tables are rebuilt
    // at the next lookup rather than patched.
    FLookupsValid = false;
    (void)InsertNode(index, node, false);
}

void TCaSummaryReportViewItem::Delete(int index)
{
    // The tables hold raw pointers to the children; left valid, they would go on returning the
    // node deleted below.
    ForgetLookups();
    EraseOwned(FItems, index);
}

int TCaSummaryReportViewItem::Remove(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index >= 0)
        Delete(index);
    return index;
}

TObject* TCaSummaryReportViewItem::Extract(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index < 0)
        return nullptr;
    ForgetLookups();
    return ReleaseOwned(FItems, index);
}

void TCaSummaryReportViewItem::Move(int CurIndex, int NewIndex)
{
    ForgetLookups();
    MoveOwned(FItems, CurIndex, NewIndex);
}

void TCaSummaryReportViewItem::Clear()
{
    ForgetLookups();
    FItems.clear();
}

int TCaSummaryReportViewItem::IndexOf(const TObject* AObj) const
{
    auto* node = dynamic_cast<const TCaSummaryReportViewItem*>(AObj);
    return node ? PositionOf(node) : -1;
}

TObject* TCaSummaryReportViewItem::GetItem(int index) const { return GetNode(index); }

TCaSummaryReportViewItem* TCaSummaryReportViewItem::GetNode(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return FItems[size_t(index)].get();
}

TCaSummaryReportViewItem* TCaSummaryReportViewItem::GetItemByName(const QString& AName) const
{
    if (!FLookupsValid)
        BuildLookups();
    TCaSummaryReportViewItem* found = FByName.value(AName);
    // A hit that no longer bears the name asked for shows that the table is out of date, so it is
    // rebuilt and asked once more.
    if (found && found->GetName() != AName) {
        BuildLookups();
        found = FByName.value(AName);
    }
    return found;
}

TCaSummaryReportViewItem* TCaSummaryReportViewItem::GetItemByNameAndIDPath(const QString& AName,
                                                                           const QString& AIDPath) const
{
    if (!FLookupsValid)
        BuildLookups();
    const auto key = NameAndPathKey(AName, AIDPath);
    TCaSummaryReportViewItem* found = FByNameAndPath.value(key);
    if (found && (found->GetName() != AName || found->FCompSumIDPath != AIDPath)) {
        BuildLookups();
        found = FByNameAndPath.value(key);
    }
    return found;
}

// The new node gets no expand entry, so GetExpanded reports it open and its children are listed as
// long as nobody gives it one.
TCaSummaryReportViewItem* TCaSummaryReportViewItem::GenSpaceTypeItem(const QString& ASpaceType)
{
    if (ASpaceType.isEmpty())
        return nullptr;
    if (TCaSummaryReportViewItem* found = GetItemByName(ASpaceType))
        return found;
    auto node = std::make_unique<TCaSummaryReportViewItem>();
    node->SetCode(SpaceCode);
    node->SetName(ASpaceType);
    // Other types are appended. "地上工程" goes to index 1 when "地下工程" stands first, as in "地下工程",
    // "其它工程", but to index 0 when "其它工程" is the first child.
    int index = Count();
    if (ASpaceType == UnderGround)
        index = 0;
    else if (ASpaceType == OverGround && Count() > 0)
        index = FItems.front()->GetName() != OtherSpace ? 1 : 0;
    TCaSummaryReportViewItem* raw = node.release();
    (void)InsertNode(index, raw, false);
    return raw;
}

void TCaSummaryReportViewItem::SetName(const QString& Value)
{
    // The parent finds its children by name, so its tables are stale after a rename. Positions
    // stay valid because the node keeps its place.
    TCaBaseItem::SetName(Value);
    if (TCaSummaryReportViewItem* parent = ParentNode())
        parent->FLookupsValid = false;
}

void TCaSummaryReportViewItem::SetCompSumIdPath(const QString& Value)
{
    FCompSumIDPath = Value;
    if (TCaSummaryReportViewItem* parent = ParentNode())
        parent->FLookupsValid = false;
}

bool TCaSummaryReportViewItem::IsFirstLay() const
{
    const TCaSummaryReportViewItem* parent = ParentNode();
    return !parent || !parent->GetOwner();
}

// Climbs to the topmost node, whose owner is the view, and asks there. A node therefore has to be
// linked to its owner before the public data methods can find the code.
QString TCaSummaryReportViewItem::GetSumCode() const
{
    const TCaSummaryReportViewItem* node = this;
    while (const TCaSummaryReportViewItem* parent = node->ParentNode())
        node = parent;
    if (auto* view = dynamic_cast<const TCaSummaryReportTreeView*>(node->GetOwner()))
        return view->GetSumCode();
    return QString();
}

void TCaSummaryReportViewItem::SetDataObject(TCaComponent* AComp)
{
    if (!AComp)
        return;
    const QString sumCode = GetSumCode();
    SetDataObject(AComp, sumCode, AComp->GetTotalCalcResult(sumCode));
}

void TCaSummaryReportViewItem::SetDataObject(TCaComponent* AComp, const QString& ASumCode, const QString& ATotal)
{
    FDataObject = AComp;
    AssignFromComp(AComp, ASumCode, ATotal);
}

void TCaSummaryReportViewItem::RebuildRemark(TCaComponent* AComp, const QString& ASumCode, const QString& ATotal)
{
    // The remark collects every component given to it, while the text is only marked as due. That
    // way a leaf merging 500 components usually builds its text once, not 500 times.
    FRemarkExpr->AddComponent(AComp, ASumCode, ATotal);
    FCalcExprPending = true;
    // Asking the remark for its text after a horizontal point component changes its horizontal
    // part, so the text is asked for at once there, as each merge always did. A point
    // component shows as a point shape or a pipe; with the quota code the remark may skip a
    // component after its flags changed, so there every merge asks.
    if (SameText(ASumCode, QStringLiteral("定额工程量")) ||
        ((FRemarkExpr->GetIsPointShape() || FRemarkExpr->GetIsPipe()) && IsHorizontalPointComp(AComp)))
        SettleCalcExpr();
}

// Const because const readers such as GetCalcCorrect need the text too; the text and its flag are
// mutable for that reason. Without a pending change the call costs nothing.
void TCaSummaryReportViewItem::SettleCalcExpr() const
{
    if (!FCalcExprPending)
        return;
    FCalcExprPending = false;
    FCalcExpr = FRemarkExpr->GetRemarkExpr();
}

void TCaSummaryReportViewItem::SettleCalcExprs() const
{
    // An explicit stack instead of recursion. The order of the visits does not matter, since each
    // node's text depends on its own remark alone.
    std::vector<const TCaSummaryReportViewItem*> stack{this};
    while (!stack.empty()) {
        const TCaSummaryReportViewItem* node = stack.back();
        stack.pop_back();
        node->SettleCalcExpr();
        for (const auto& child : node->FItems)
            stack.push_back(child.get());
    }
}

void TCaSummaryReportViewItem::AssignFromComp(TCaComponent* AComp)
{
    if (!AComp)
        return;
    const QString sumCode = GetSumCode();
    AssignFromComp(AComp, sumCode, AComp->GetTotalCalcResult(sumCode));
}

void TCaSummaryReportViewItem::AssignFromComp(TCaComponent* AComp, const QString& ASumCode, const QString& ATotal)
{
    FUnits = AComp->GetParamUnit(ASumCode);
    FTotalQty = SumTextValue(ATotal);
    FEachFloorQty = SumTextValue(AComp->GetEathFloorCalcResult(ASumCode));
    RebuildRemark(AComp, ASumCode, ATotal);
}

void TCaSummaryReportViewItem::CombineData(TCaComponent* AComp)
{
    // In both cases the private form returns before it reads the code or the total, so empty texts
    // will do and the climb for the sum code and the reading of the total are spared.
    if (HasChild() || !AComp) {
        CombineData(AComp, QString(), QString());
        return;
    }
    const QString sumCode = GetSumCode();
    CombineData(AComp, sumCode, AComp->GetTotalCalcResult(sumCode));
}

void TCaSummaryReportViewItem::CombineData(TCaComponent* AComp, const QString& ASumCode, const QString& ATotal)
{
    // The columns of a node with children read as empty, so its text is dropped, along with any
    // pending request that would bring it back.
    if (HasChild()) {
        FCalcExprPending = false;
        FCalcExpr.clear();
        return;
    }
    if (!AComp)
        return;
    FTotalQty += SumTextValue(AComp->GetTotalQuotaCalcResult(ASumCode));
    RebuildRemark(AComp, ASumCode, ATotal);
}

bool TCaSummaryReportViewItem::GetExpanded() const
{
    return !FExpandObject || FExpandObject->GetExpandedByCode(GetCode());
}

// The state is written to the entry under the node's code and not into the node, so a tree rebuilt
// later can find it again through the component's ID.
void TCaSummaryReportViewItem::Expand(bool Recurse)
{
    if (FExpandObject)
        FExpandObject->SetExpandedByCode(GetCode(), true);
    if (Recurse)
        for (const auto& node : FItems)
            node->Expand(true);
}

void TCaSummaryReportViewItem::Collapse(bool Recurse)
{
    if (FExpandObject)
        FExpandObject->SetExpandedByCode(GetCode(), false);
    if (Recurse)
        for (const auto& node : FItems)
            node->Collapse(true);
}

QString TCaSummaryReportViewItem::GetSno() const
{
    const TCaSummaryReportViewItem* parent = ParentNode();
    if (!parent)
        return QString();
    // The parent's number is worked out first, up to the root with its empty text. The second
    // child of the first top node joins "1" with position 1 and gives "1.2".
    return JoinSno(parent->GetSno(), parent->PositionOf(this));
}

QString TCaSummaryReportViewItem::GetCalcExpr()
{
    if (HasChild())
        return QString();
    // For these sum codes the text is simply the total. The pending flag is cleared as well, or
    // SettleCalcExpr below would replace the number with the remark's text.
    if (IsCountedFitting(GetSumCode())) {
        FCalcExprPending = false;
        FCalcExpr = SumNumText(FTotalQty);
    }
    SettleCalcExpr();
    return QStringLiteral("  ") + FCalcExpr;
}

QString TCaSummaryReportViewItem::GetTotalQty() const
{
    if (HasChild())
        return QString();
    // Rounding happens on reading only; FTotalQty keeps the unrounded sum, so rounding errors do
    // not pile up as components are merged.
    return SumNumText(RoundFloat(FTotalQty, -6));
}

// As in the summary view: a failed calculation adds only "错误" to the text and nothing to
// either side of the remark's check.
bool TCaSummaryReportViewItem::GetCalcCorrect() const
{
    if (HasChild())
        return true;
    // The test below searches the text for "错误", so a pending text has to be built first.
    SettleCalcExpr();
    return FRemarkExpr->CheckError() && !FCalcExpr.contains(QStringLiteral("错误"));
}

// --- TCaSummaryReportTreeView ------------------------------------------------------------------

TCaSummaryReportTreeView::TCaSummaryReportTreeView()
    : FTreeData(std::make_unique<TCaSummaryReportViewItem>()), FSortTypeList(std::make_unique<QStringList>())
{
    // Nodes find the sum code by climbing to this owner; without the link GetSumCode would give
    // them an empty text.
    FTreeData->SetOwner(this);
    FTreeData->Expand(false);
    FAllListingItem = false;
    // Assigning another handler replaces the speciality filter, unless the new one calls
    // FilterComponentBySpec itself.
    OnBeforeDataItemBind = [this](TObject* ADataItem, bool& CanBind) { FilterComponentBySpec(ADataItem, CanBind); };
}

TCaSummaryReportTreeView::~TCaSummaryReportTreeView()
{
    FSortTypeList.reset();
    FTreeData.reset();
}

// Only the pointer is kept, and the nodes hold pointers to the list's entries too, so the list
// must outlive both the binds and any later use of the tree.
void TCaSummaryReportTreeView::InitExpandList(TCaComponentExpandItemList* AList)
{
    if (!AList)
        return;
    FExpandItemList = AList;
    const QStringList codes = {SumKeyFloor(), SumKeyCompName(), SumKeyLoop(), SumKeyLocation()};
    AList->InitCodeList(&codes);
}

void TCaSummaryReportTreeView::InitSortTypeList(const QStringList* AList)
{
    // An empty list is copied like any other and makes the next DataViewBind throw.
    if (AList)
        *FSortTypeList = *AList;
}

// Changes the stored state only. The rows follow at the next DataViewBind, which lists them anew.
void TCaSummaryReportTreeView::Expand(bool Recurse) { FTreeData->Expand(Recurse); }

void TCaSummaryReportTreeView::Collapse(bool Recurse) { FTreeData->Collapse(Recurse); }

QString TCaSummaryReportTreeView::GetSumCode() const
{
    return ReportSumCode.isEmpty() ? QtySumCode : ReportSumCode;
}

void TCaSummaryReportTreeView::FilterComponentBySpec(TObject* ADataItem, bool& CanBind)
{
    auto* comp = dynamic_cast<TCaComponent*>(ADataItem);
    // The flag is only ever cleared, never set, so a refusal made before the call stands.
    if (comp && !ReportSpec.isEmpty() && comp->GetCompSpec() != ReportSpec)
        CanBind = false;
}

int TCaSummaryReportTreeView::DataViewBind()
{
    // Placement reads the first and the last key, so an empty key list counts as none.
    if (!FSortTypeList || FSortTypeList->isEmpty())
        throw ECaException(QStringLiteral("FSortTypeList为nil，请先InitSortTypeList"));
    if (!FExpandItemList)
        throw ECaException(QStringLiteral("FExpandItemList为nil，请先InitExpandList"));
    // The rows are plain pointers to nodes, so they are emptied before the tree that owns those
    // nodes is.
    Clear();
    FTreeData->Clear();
    auto* list = dynamic_cast<TCaBaseComponentList*>(FDataObject);
    if (!list)
        return 0;
    FPrjObject = list->GetOwner();
    auto* prj = Supports<ICaProject>(FPrjObject);
    FIsBudget = prj && prj->PrjIsBudget();

    TSummaryBindPump pump(QStringLiteral("正在加载数据，请稍候..."), list->Count());
    FPump = &pump;
    FLoopTexts.clear();
    // The pump is a local object, so FPump must be reset even when an exception leaves the loop.
    // The loop texts are keyed by address and would be wrong once a loop is changed or its address
    // used again, hence they last for one bind.
    auto leave = qScopeGuard([this] {
        FPump = nullptr;
        FLoopTexts.clear();
    });
    for (int i = 0; i < list->Count(); ++i) {
        auto* comp = dynamic_cast<TCaComponent*>(list->GetItem(i));
        if (!comp)
            throw EInvalidCast(QStringLiteral("Invalid class typecast"));
        bool canBind = true;
        if (OnBeforeDataItemBind)
            OnBeforeDataItemBind(comp, canBind);
        // The handler is asked about the list's own items only. Sub-components are placed along
        // with their owner without a question of their own.
        if (canBind)
            PlaceComponent(comp);
        pump.Step();
    }
    // Each leaf's text is built once, after its last component.
    FTreeData->SettleCalcExprs();
    RebuildRows();
    FCurSumCode = ReportSumCode;
    return 0;
}

void TCaSummaryReportTreeView::PlaceComponent(TCaComponent* AComp)
{
    // Read once and handed on, because the result test and usually the leaf both need this total.
    const QString total = AComp->GetTotalCalcResult(ReportSumCode);
    if (HasResultWithTotal(AComp, ReportSumCode, total)) {
        QStringList values;
        values.reserve(FSortTypeList->size());
        for (const QString& key : *FSortTypeList)
            values.append(KeyValue(AComp, key));
        PlaceOne(AComp, values, total);
    }
    // Runs even when the component itself has no result, since its sub-components may have one.
    for (int i = 0; i < AComp->Count(); ++i)
        if (auto* sub = dynamic_cast<TCaComponent*>(AComp->GetSubComp(i)))
            PlaceComponent(sub);
}

void TCaSummaryReportTreeView::PlaceOne(TCaComponent* AComp, const QStringList& AValues, const QString& ATotal)
{
    // The component's expand-state entry matters only to the nodes it makes.
    TCaComponentExpandItem* entry = nullptr;
    // The entry is looked up at the first new node and then reused, so a component that only joins
    // an existing leaf costs no search.
    const auto entryOf = [&] {
        if (!entry)
            entry = FExpandItemList->GetItemByCompID(AComp->GetID());
        return entry;
    };
    const QStringList& keys = *FSortTypeList;
    const int last = int(keys.size()) - 1;
    TCaSummaryReportViewItem* node = FTreeData.get();
    // All keys but the last make group nodes; the last one names the leaf. With the keys floor and
    // name, k = 0 finds or makes the floor node and the leaf goes below it. With a single key the
    // loop does not run and the leaf hangs under the root.
    for (int k = 0; k < last; ++k) {
        const QString& value = AValues[k];
        TCaSummaryReportViewItem* child = node->GetItemByName(value);
        if (!child) {
            auto made = std::make_unique<TCaSummaryReportViewItem>();
            made->SetName(value);
            made->SetCode(keys[k]);
            made->SetOwner(node);
            // Must come before Add, which places "回路" nodes by this number.
            if (dynamic_cast<TCaLoop*>(AComp->GetLoopObj()))
                made->SetLoopSN(MakeLoopSN(AComp));
            made->SetExpandObject(entryOf());
            // Add puts the raw pointer into the parent's own unique_ptr. After success made has to
            // release it, or the node would be deleted twice; child keeps the address for the next
            // level.
            child = made.get();
            if (node->Add(made.get()) >= 0)
                (void)made.release();
        }
        node = child;
    }
    const QString summaryPath = AComp->GetCompSummaryIDPath();
    // In a budget project grouped by name last, a space type level is slipped in above the leaf.
    // Without a summary, or with an empty space type, the leaf stays directly under the group
    // node.
    if (FIsBudget && keys[last] == SumKeyCompName()) {
        auto* find = Supports<ICaIDItem>(FPrjObject);
        if (auto* summary = dynamic_cast<TCaCompSummary*>(find ? find->FindItemByIDPath(summaryPath) : nullptr))
            if (TCaSummaryReportViewItem* space = node->GenSpaceTypeItem(summary->GetSpaceType()))
                node = space;
    }
    const QString special = AComp->GetSpecialName();
    // A special name that differs from the component's own name wins over the last key's value.
    // Named "P1" with special name "P2", the component goes to leaf "P2"; if both are "P1", the
    // key's value is used.
    const QString name = special != AComp->GetName() ? special : AValues[last];
    // The leaves' sum code falls back to "工程量", whose total the caller has not read.
    const QString sumCode = GetSumCode();
    const QString total = sumCode == ReportSumCode ? ATotal : AComp->GetTotalCalcResult(sumCode);
    // Components merge only when both name and summary path agree below the same parent. Equal
    // names from two summaries give two leaves.
    if (TCaSummaryReportViewItem* leaf = node->GetItemByNameAndIDPath(name, summaryPath)) {
        leaf->CombineData(AComp, sumCode, total);
    } else {
        auto made = std::make_unique<TCaSummaryReportViewItem>();
        // Name and path are set before the owner, because with a parent in place each setter would
        // mark the parent's tables stale and force a rebuild for every new leaf.
        made->SetName(name);
        made->SetCode(keys[last]);
        made->SetCompSumIdPath(summaryPath);
        made->SetOwner(node);
        made->SetDataObject(AComp, sumCode, total);
        made->SetExpandObject(entryOf());
        if (node->Add(made.get()) >= 0)
            (void)made.release();
    }
    if (FPump)
        FPump->Pump();
}

QString TCaSummaryReportTreeView::KeyValue(TCaComponent* AComp, const QString& AKey)
{
    // A component that takes its owner's system number answers the owner's.
    if (!IsLoopParamCode(AKey) || !AComp->CanEditCompLoop())
        return ReportKeyValue(AComp, AKey);
    TObject* loop = AComp->GetLoopObj();
    // The iterator tells a stored empty text from a missing one, so a loop whose text is empty is
    // not worked out again.
    if (const auto found = FLoopTexts.constFind(loop); found != FLoopTexts.cend())
        return *found;
    const QString text = ReportKeyValue(AComp, AKey);
    // The text is the loop list's speciality and the loop's code, the same for every component
    // of the loop; only a loop outside a list takes the component's speciality.
    if (!loop || !TCaComponent::GetLoopListSpec(loop).isEmpty())
        FLoopTexts.insert(loop, text);
    return text;
}

QString TCaSummaryReportTreeView::MakeLoopSN(TCaComponent* AComp) const
{
    auto* loop = dynamic_cast<TCaLoop*>(AComp->GetLoopObj());
    auto* prj = Supports<ICaProject>(FPrjObject);
    auto* tree = prj ? dynamic_cast<TCaCompBusiType*>(prj->GetCompTypeList()) : nullptr;
    if (!loop || !tree || !tree->GetCompSpecListObj())
        return QString();
    // The number starts with the speciality's index, which keeps the loops of one speciality
    // together. Index 2 gives "2/" followed by the loop's index path; an unknown speciality gives
    // an empty number.
    const int index = tree->GetCompSpecListObj()->IndexofCode(loop->GetSpec());
    if (index < 0)
        return QString();
    return IntToStr(index) + QLatin1Char('/') + loop->GetIndexPath();
}

void TCaSummaryReportTreeView::RebuildRows()
{
    Clear();
    // Depth first with an explicit stack: children of a collapsed node are no rows.
    std::vector<std::pair<TCaSummaryReportViewItem*, int>> stack{{FTreeData.get(), 0}};
    while (!stack.empty()) {
        // These are references into the vector, and emplace_back below may move its elements. That
        // is why next is advanced before the push and neither name is used after it.
        auto& [node, next] = stack.back();
        if (next >= node->Count() || !node->GetExpanded()) {
            stack.pop_back();
            continue;
        }
        // A node becomes a row before its children are looked at. With A holding A1 and A2,
        // followed by B, the rows are A, A1, A2, B; with A collapsed they are A, B. The root
        // itself is no row.
        TCaSummaryReportViewItem* child = node->GetNode(next++);
        FObjectViewList.append(child);
        if (child->HasChild())
            stack.emplace_back(child, 0);
    }
}
