/*
 * Turns a list of component summaries into a tree of quantities and a flat list of the rows now
 * visible. A bind filters the summaries, makes records from their components, bills and quotas,
 * hangs each record into nodes found by the sort keys, and then rebuilds the rows. The view owns
 * both records and nodes, while nodes and rows only point at what they show, so the order of
 * clearing matters. Sort keys and an expand list must be set before a bind. The report spec and
 * report sum code are globals shared by the views, and the floor view can write the sum code
 * during a bind.
 */
#include "BusiModel/quantities/unCaSummaryTreeView.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/quantities/unCaCompRemarkExpr.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include <QStringBuilder>
#include <algorithm>
#include <limits>

// Both arrays hold null until InitSummarySortKeyLists has run, and again after
// FreeSummarySortKeyLists. One index selects the matching expand list and key list.
std::array<std::unique_ptr<TCaComponentExpandItemList>, SummaryListCount> SummaryExpandLists;
std::array<std::unique_ptr<QStringList>, SummaryListCount> SummarySortKeyLists;
// An empty spec lets every summary with components through FilterSummaryBySpec; otherwise the spec
// of a summary's first component must equal it.
QString ReportSpec;
// May be empty at the start of a bind. TCaCompViewItemFloor::GetSumCode then fills it with
// QtySumCode, which changes it for all later readers.
QString ReportSumCode;

// A second call replaces the lists and destroys the earlier ones, so pointers taken from the
// arrays before it must not be used afterwards.
void InitSummarySortKeyLists()
{
    // Each row is one kind of summary, its keys ordered from the top level of the tree down.
    // Unused places in a row are null pointers, which the copying loop skips.
    static const char16_t* const Keys[SummaryListCount][7] = {
        {u"清单", u"定额"},
        {u"清单"},
        {u"定额"},
        {u"楼层", u"构件名称"},
        {u"回路", u"构件名称"},
        {u"位置", u"清单", u"定额", u"构件名称", u"楼层", u"回路"},
    };
    for (int i = 0; i < SummaryListCount; ++i) {
        SummaryExpandLists[size_t(i)] = std::make_unique<TCaComponentExpandItemList>();
        auto keys = std::make_unique<QStringList>();
        for (const char16_t* key : Keys[i])
            if (key)
                keys->append(QString::fromUtf16(key));
        // The list is stored once it is complete; its position in the array is the row number of
        // Keys.
        SummarySortKeyLists[size_t(i)] = std::move(keys);
    }
}

// Also empties the two report globals, so that a later bind does not inherit the filter or the sum
// code. Calling it twice does no harm, as resetting a null pointer does nothing.
void FreeSummarySortKeyLists()
{
    for (auto& list : SummaryExpandLists)
        list.reset();
    for (auto& list : SummarySortKeyLists)
        list.reset();
    ReportSpec.clear();
    ReportSumCode.clear();
}

// --- Shared pieces -------------------------------------------------------------------------------

namespace {

const QString& OtherFloorName()
{
    // A function-local static is built at the first call, so these texts do not depend on the
    // order in which globals of different sources are initialised.
    static const QString text = QStringLiteral("其它层");
    return text;
}

const QString& PlusSign()
{
    // This is the full-width plus sign, not the ASCII one. SetTotalExpr strips a trailing sign by
    // comparing with this same text, so joining and stripping must both use it.
    static const QString text = QStringLiteral("＋");
    return text;
}

const QString& TwoBlanks()
{
    static const QString text = QStringLiteral("  ");
    return text;
}

const QString& NoExpandListError()
{
    static const QString text = QStringLiteral("FExpandItemList为nil，请先InitExpandList");
    return text;
}

const QString& NoSortListError()
{
    static const QString text = QStringLiteral("FSortTypeList为nil，请先InitSortTypeList");
    return text;
}

// The position of a floor name in the open project's floor list; -1 when it names no floor.
int FloorPosition(const QString& AName)
{
    // Each step may yield null, as when no project is open or it has no floor list; the answer is
    // then -1, which sorts the floor behind the known ones.
    auto* prj = Supports<ICaProject>(GetDocProject());
    auto* tree = prj ? dynamic_cast<TCaCompBusiType*>(prj->GetCompTypeList()) : nullptr;
    TCaBaseItemList* floors = tree ? tree->GetFloorList() : nullptr;
    if (!floors)
        return -1;
    for (int i = 0; i < floors->Count(); ++i)
        if (auto* floor = Supports<ICaFloor>(floors->GetItem(i)))
            if (floor->GetFloor() == AName || floor->GetFloorName() == AName)
                return i;
    return -1;
}

// Building and searching the path index both go through this pair, so the order of name and path
// cannot differ between them.
std::pair<QString, QString> NameAndPathKey(const QString& AName, const QString& AIDPath) { return {AName, AIDPath}; }

} // namespace

const QString& SumKeyFloor()
{
    static const QString key = QStringLiteral("楼层");
    return key;
}

const QString& SumKeyListing()
{
    static const QString key = QStringLiteral("清单");
    return key;
}

const QString& SumKeyQuota()
{
    static const QString key = QStringLiteral("定额");
    return key;
}

const QString& SumKeyCompName()
{
    static const QString key = QStringLiteral("构件名称");
    return key;
}

const QString& SumKeyLoop()
{
    static const QString key = QStringLiteral("回路");
    return key;
}

const QString& SumKeyLocation()
{
    static const QString key = QStringLiteral("位置");
    return key;
}

const QStringList& SummaryExpandCodes()
{
    // The codes handed to an expand list by InitExpandList. They cover every key used in the sort
    // key rows, so each level of a tree has its own expanded state.
    static const QStringList codes{SumKeyFloor(),    SumKeyListing(), SumKeyQuota(),
                                   SumKeyCompName(), SumKeyLoop(),    SumKeyLocation()};
    return codes;
}

// Makes one "key=value" line per key in the given order, which PlaceRecord takes apart again with
// NameOfLine and ValueOfLine. For the keys 楼层 and 回路 with values 2 and N1 the lines are "楼层=2" and
// "回路=N1".
QStringList BuildKeyLines(const QStringList& AKeys, const std::function<QString(const QString& AKey)>& AValueOf)
{
    QStringList lines;
    lines.reserve(AKeys.size());
    for (const QString& key : AKeys)
        lines.append(key + QLatin1Char('=') + AValueOf(key));
    return lines;
}

QString JoinSno(const QString& AParentSno, int AIndex)
{
    // Positions count from 0 and numbers from 1: index 0 under "2" gives "2.1", and index 2 with
    // an empty parent number gives "3".
    const QString own = IntToStr(AIndex + 1);
    return AParentSno.isEmpty() ? own : AParentSno + QLatin1Char('.') + own;
}

QString SumNumText(double AValue) { return FloatToStr(AValue); }

// Text that does not read as a number counts as 0. That covers the empty total of a first-level
// node and a joined expression such as "1＋2".
double SumTextValue(const QString& AText) { return StrToFloatDef(AText, 0); }

bool IsHorizontalPointComp(const TCaComponent* AComp)
{
    // A null component is allowed and gives false, so callers can pass the result of GetComp
    // unchecked.
    return AComp && AComp->GetDigitizerType() == tdtPoint && AComp->GetCompDirect() == cdHorizontal;
}

bool IsCountedFitting(const QString& AName)
{
    // The whole name must match; a longer name that merely contains one of these does not count.
    static const QStringList names{QStringLiteral("开关盒"), QStringLiteral("灯头盒"), QStringLiteral("插座盒"),
                                   QStringLiteral("三通"),   QStringLiteral("四通"),   QStringLiteral("弯头"),
                                   QStringLiteral("大小头")};
    return names.contains(AName);
}

// Looks for a numeric parameter in the calculation result group. An empty sum code accepts the
// first such parameter whatever its name; otherwise the name must match too.
bool HasReportResult(TCaComponent* AComp, const QString& ASumCode)
{
    const TCaCompParamList* params = AComp->GetParamList();
    for (int i = 0; i < params->Count(); ++i) {
        const TCaCompParam* param = params->GetParam(i);
        if (param && param->GetParamType() == ptNumber && param->GetGroup() == ParamGroupCalcResult &&
            (ASumCode.isEmpty() || param->GetName() == ASumCode))
            return true;
    }
    return false;
}

// --- The pump of a bind --------------------------------------------------------------------------

TSummaryBindPump::TSummaryBindPump(const QString& AText, int AMaximum)
    : FWithWindow(GetBusyProgressUi() != nullptr)
{
    if (!FWithWindow)
        return;
    // Must be read before ShowBusyProgress makes the window visible. It decides whether the
    // destructor closes the window or leaves it to whoever opened it.
    FShownHere = !IsBusyProgressVisible();
    // Shown again all the same: the window must block the other windows while events run.
    ShowBusyProgress(AText, false, true);
    // An empty list would give a maximum of 0, so the range is kept at 1 or more.
    SetBusyProgressMax(std::max(AMaximum, 1));
}

// A window opened here is hidden. One that was already visible stays, and gets the steps still
// held back by the throttling in Pump so that its count comes out right.
TSummaryBindPump::~TSummaryBindPump()
{
    if (!FWithWindow)
        return;
    if (FShownHere) {
        HideBusyProgress(true);
        return;
    }
    if (FPendingSteps > 0)
        StepBusyProgressBy(FPendingSteps);
}

// Counts a finished summary. The step may reach the window only at a later Pump, or in the
// destructor, together with others.
void TSummaryBindPump::Step()
{
    ++FPendingSteps;
    Pump();
}

// The first call handles events at once, since the timer is not running yet. After that both a
// call count and a time interval must be passed.
void TSummaryBindPump::Pump()
{
    // A step repaints the window and handling the events costs about as much: after every
    // one of a hundred thousand records they would cost more than the bind itself.
    if (FLastPump.isValid()) {
        // The clock itself is read only every few calls: a call comes per record.
        constexpr int CallsPerClockRead = 32;
        // After the first pump, calls 1 to 31 return here and call 32 reads the clock. If the
        // interval has not run out then, counting starts again from 0.
        if (++FCallsSinceClock < CallsPerClockRead)
            return;
        FCallsSinceClock = 0;
        if (!FLastPump.hasExpired(PumpIntervalMs))
            return;
    }
    // Restarted before the events are handled, so the time spent on them already counts towards
    // the next interval.
    FLastPump.start();
    // The user's input waits unless the progress window keeps it from the other windows.
    if (FWithWindow) {
        if (FPendingSteps > 0) {
            // All steps gathered since the last pump go to the window in one call, which means one
            // repaint instead of one per summary.
            StepBusyProgressBy(FPendingSteps);
            FPendingSteps = 0;
        }
        ProcessAppMessages();
    } else {
        ProcessPaintMessages();
    }
}

// --- Records -------------------------------------------------------------------------------------

TCaCompViewItem::TCaCompViewItem(bool AIsListing) noexcept
    : FIsListing(AIsListing)
{
}

TCaCompViewItem::~TCaCompViewItem() = default;

// The first code that is not empty wins: the record's own, then the bill's, then the quota's, then
// the default. The result therefore changes while a record is being filled, so the codes must be
// set before anything that asks for it.
QString TCaCompViewItem::GetSumCode() const
{
    if (!FSumCode.isEmpty())
        return FSumCode;
    if (!FListingSumCode.isEmpty())
        return FListingSumCode;
    if (!FQuotaSumCode.isEmpty())
        return FQuotaSumCode;
    return QtySumCode;
}

// Gives null when there is no data object or it is not a component; callers have to check.
TCaComponent* TCaCompViewItem::GetComp() const { return dynamic_cast<TCaComponent*>(FDataObject); }

// A component whose calculation fails adds "错误" and nothing else to both sides of the
// builder's check, so the text is what tells.
bool TCaCompViewItem::GetCalcCorrect() const
{
    return FRemarkExpr.CheckError() && !FCalcExpr.contains(QStringLiteral("错误"));
}

// Needs a component that is not null. It looks up the parameter of the current sum code, so the
// codes must already be set.
void TCaCompViewItem::UpdateCanGetInfo(TCaComponent* AComp)
{
    UpdateCanGetInfo(AComp->GetParamList()->GetItemByCode(GetSumCode()));
}

void TCaCompViewItem::UpdateCanGetInfo(const TCaCompParam* AParam)
{
    // Without such a parameter the flag keeps its former value rather than turning false.
    if (AParam)
        FCanGetInfo = AParam->GetIsChecked();
}

// The overloads differ only in where the total comes from: here the expression builder gets just
// the component and code, in the others the caller passes a total it already has as text or
// number. Each rebuilds the visible text from the builder and then extends the quota text.
void TCaCompViewItem::AddRemark(TCaComponent* AComp)
{
    FRemarkExpr.AddComponent(AComp, GetSumCode());
    FCalcExpr = FRemarkExpr.GetRemarkExpr();
    AddQuotaRemark(AComp);
}

void TCaCompViewItem::AddRemark(TCaComponent* AComp, const QString& ATotal)
{
    FRemarkExpr.AddComponent(AComp, GetSumCode(), ATotal);
    FCalcExpr = FRemarkExpr.GetRemarkExpr();
    AddQuotaRemark(AComp);
}

void TCaCompViewItem::AddRemark(TCaComponent* AComp, bool AIsNumber, double ATotal)
{
    FRemarkExpr.AddComponent(AComp, GetSumCode(), AIsNumber, ATotal);
    FCalcExpr = FRemarkExpr.GetRemarkExpr();
    AddQuotaRemark(AComp);
}

void TCaCompViewItem::AddQuotaRemark(TCaComponent* AComp)
{
    // Needs FHasQuota and FQuotaSumCode to be set before the first remark, otherwise the quota
    // text misses this component.
    if (!FHasQuota)
        return;
    // Made on first use: most records carry no quota.
    if (!QuotaExpr)
        QuotaExpr = std::make_unique<TCaCompRemarkExpr>();
    QuotaExpr->AddComponent(AComp, FQuotaSumCode);
    FCalcExprQuota = QuotaExpr->GetRemarkExpr();
}

void TCaCompViewItem::AssignFromComp(TCaComponent* AComp)
{
    // Calculates the total for the record's current sum code, so codes must be set first. A null
    // component leaves the record untouched.
    if (AComp)
        AssignFromComp(AComp, AComp->GetTotalCalcValues(GetSumCode()));
}

// AComp must not be null, and ATotals must have been read for the code GetSumCode returns here.
// FHasQuota and the bill and quota codes have to be in place as well, since AddRemark reads them.
void TCaCompViewItem::AssignFromComp(TCaComponent* AComp, const TCaComponent::TTotalValues& ATotals)
{
    // Read once and early. For a floor record this call also fills an empty ReportSumCode.
    const QString sumCode = GetSumCode();
    FCode = AComp->GetCode();
    FName = AComp->GetName();
    // A special name that is not empty and differs from the plain name replaces it.
    if (const QString special = AComp->GetSpecialName(); special != FName)
        FName = special;
    // The parameter is looked up once for whether it shows its information and its units.
    const TCaCompParam* param = AComp->GetParamList()->GetItemByCode(sumCode);
    UpdateCanGetInfo(param);
    FUnits = param ? param->GetUnits() : QString();
    // The numbers the total texts read as: a hundred thousand records need no texts.
    FQty = ATotals.TotalIsNumber ? ATotals.Total : 0;
    FEachFloorQty = ATotals.EachFloorIsNumber ? ATotals.EachFloor : 0;
    AddRemark(AComp, ATotals.TotalIsNumber, FQty);
    FFloor = AComp->GetFloor();
    // Components without a floor or location are gathered under a fixed name, so that they share
    // one node instead of one without a name.
    if (FFloor.isEmpty())
        FFloor = OtherFloorName();
    FLoop = AComp->GetLoop();
    FLocation = AComp->GetLocation();
    if (FLocation.isEmpty())
        FLocation = QStringLiteral("其它位置");
    FDataObject = AComp;
}

// Merges one more component into the text. A horizontal point component with a plain whole number
// is summed: "3" and a total of 2 give "5". Everything else goes through AddRemark, which lists
// the component in the expression.
void TCaCompViewItem::CombineExpr(TCaComponent* AComp)
{
    if (!AComp || FCalcExpr.isEmpty())
        return;
    // Once the text has held anything but the digits 0 to 9 the flag stays false. A text such as
    // "2.5" already fails because of its point, and the component then goes through AddRemark.
    if (FCalcExprIsNum)
        FCalcExprIsNum = std::all_of(FCalcExpr.cbegin(), FCalcExpr.cend(),
                                     [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    if (IsHorizontalPointComp(AComp) && FCalcExprIsNum) {
        // A total that is no number ("错误") counts as 0, as when the record was filled.
        double total = 0;
        if (!AComp->GetTotalCalcValue(GetSumCode(), total))
            total = 0;
        // A zero total leaves the text as it is and, as the branch returns right after, adds no
        // remark either.
        if (total != 0)
            FCalcExpr = SumNumText(total + SumTextValue(FCalcExpr));
        return;
    }
    AddRemark(AComp);
}

// Answers true just once for each summary path, and false for the record's own summary, whose
// quantities it holds from the start. Callers add quantities only on true, because every component
// of a summary carries the full bill and quota quantity.
bool TCaCompViewItem::TakeSummary(const QString& ACompSumIDPath)
{
    if (ACompSumIDPath == FCompSumIDPath || FTakenSumPaths.contains(ACompSumIDPath))
        return false;
    FTakenSumPaths.insert(ACompSumIDPath);
    return true;
}

void TCaCompViewItem::Assign(const TCaCompViewItem* ASrc)
{
    // Comparing with the record's own summary only would count a second summary once per
    // component of it.
    if (!ASrc || !TakeSummary(ASrc->FCompSumIDPath))
        return;
    FQty += ASrc->FQty;
    FListingSumQty += ASrc->FListingSumQty;
    // Quantities of different quotas must not be added together, so a source with another quota
    // code gives only its total and its bill quantity.
    if (ASrc->FQuotaCode == FQuotaCode)
        FQuotaSumQty += ASrc->FQuotaSumQty;
}

// Builds the expression text for a whole summary. The bill and quota quantities, coefficients and
// sum codes must be set before, as they are read here. A null summary just leaves an empty
// expression.
void TCaCompViewItem::SetTotalExpr(TCaCompSummary* ASummary)
{
    FCalcExpr.clear();
    if (!ASummary)
        return;
    // Records the summary as this record's own, which TakeSummary relies on to avoid counting it
    // again.
    FCompSumIDPath = ASummary->GetIDPath();
    const QString sumCode = GetSumCode();
    for (int i = 0; i < ASummary->CompCount(); ++i) {
        auto* comp = dynamic_cast<TCaComponent*>(ASummary->GetComp(i));
        if (!comp)
            continue;
        // The first entry of the summary decides whether the information may be shown.
        if (i == 0)
            UpdateCanGetInfo(comp);
        if (IsHorizontalPointComp(comp)) {
            // Points are counted, so one number replaces the list of parts and the loop ends. The
            // quota quantity goes first if it is not 0: a quantity of 0.5 with a coefficient of
            // 100 gives "50".
            FCalcExpr = FQuotaSumQty != 0 ? SumNumText(FQuotaSumQty * FQuotaUnitCoef)
                                          : SumNumText(FListingSumQty * FListingUnitCoef);
            FCalcExprQuota = FCalcExpr;
            break;
        }
        const QString result = comp->GetTotalQuotaCalcResult(sumCode);
        // A result of "0" ends the loop and keeps the parts collected so far; later components are
        // not read.
        if (result.trimmed() == QLatin1String("0"))
            break;
        // Each part is put in front, so the order is reversed. Results 1, 2 and 3 grow as "1＋",
        // "2＋1＋" and "3＋2＋1＋", and the last loop cuts this to "3＋2＋1".
        FCalcExpr = result + PlusSign() + FCalcExpr;
        if (!FQuotaSumCode.isEmpty()) {
            const QString quota = comp->GetTotalQuotaCalcResult(FQuotaSumCode);
            if (quota.trimmed() == QLatin1String("0"))
                break;
            FCalcExprQuota = quota + PlusSign() + FCalcExprQuota;
        }
    }
    // Because parts are put in front with their sign behind them, one sign is left over at the end
    // of each text that got a part.
    for (QString* text : {&FCalcExpr, &FCalcExprQuota})
        if (text->endsWith(PlusSign()))
            text->chop(PlusSign().size());
}

// Floor records ignore their own bill and quota codes and all use the report code. An empty report
// code is replaced for good, which AddSummaryRecords of the floor view undoes when it keeps no
// record.
QString TCaCompViewItemFloor::GetSumCode() const
{
    if (ReportSumCode.isEmpty())
        ReportSumCode = QtySumCode;
    return ReportSumCode;
}

// --- Nodes ---------------------------------------------------------------------------------------

TCaSummaryViewItem::TCaSummaryViewItem() noexcept = default;

TCaSummaryViewItem::~TCaSummaryViewItem()
{
    // Children go first; without their owner they need not look for a project to leave.
    for (const auto& child : FItems)
        child->FOwner = nullptr;
    FItems.clear();
}

// Sorts pending children first, so positions are final. An index out of range gives null instead
// of an error.
TCaSummaryViewItem* TCaSummaryViewItem::GetNode(int index) const
{
    EnsureOrder();
    return index >= 0 && index < Count() ? FItems[size_t(index)].get() : nullptr;
}

TObject* TCaSummaryViewItem::GetItem(int index) const { return GetNode(index); }

int TCaSummaryViewItem::IndexOf(const TObject* AObj) const
{
    // Positions mean nothing while a sort is pending, so the order is settled before the search.
    EnsureOrder();
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == AObj)
            return int(i);
    return -1;
}

// Uses the remembered position if the parent still has this node there, and searches otherwise.
// Inserting or removing siblings may therefore leave old hints behind without harm.
int TCaSummaryViewItem::IndexInOwner() const
{
    auto* parent = dynamic_cast<const TCaSummaryViewItem*>(FOwner);
    if (!parent)
        return -1;
    parent->EnsureOrder();
    if (FIndexHint < 0 || FIndexHint >= parent->Count() || parent->FItems[size_t(FIndexHint)].get() != this)
        FIndexHint = parent->IndexOf(this);
    return FIndexHint;
}

// Besides marking the indexes stale, the maps are emptied, as they hold plain pointers to children
// that may be about to go.
void TCaSummaryViewItem::InvalidateIndex()
{
    FByNameValid = false;
    FByPathValid = false;
    FByName.clear();
    FByNameAndPath.clear();
}

// Groups the children by name in child order, so the first entry of a group is the one
// GetItemByName returns.
void TCaSummaryViewItem::BuildNameIndex() const
{
    EnsureOrder();
    FByName.clear();
    for (const auto& child : FItems)
        FByName[child->GetName()].push_back(child.get());
    FByNameValid = true;
}

void TCaSummaryViewItem::BuildPathIndex() const
{
    EnsureOrder();
    FByNameAndPath.clear();
    // insert keeps the last of equal keys: the first in child order must win.
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        FByNameAndPath.insert(NameAndPathKey((*it)->GetName(), (*it)->FCompSumIDPath), it->get());
    FByPathValid = true;
}

// Several children may share a name; this gives the first in child order, or null when there is
// none.
TCaSummaryViewItem* TCaSummaryViewItem::GetItemByName(const QString& AName) const
{
    if (!FByNameValid)
        BuildNameIndex();
    auto it = FByName.constFind(AName);
    return it == FByName.cend() || it->empty() ? nullptr : it->front();
}

// The reference leads into the index, so it must be used up before a child is added, moved or
// removed. An unknown name gives a shared empty list.
const std::vector<TCaSummaryViewItem*>& TCaSummaryViewItem::ItemsByName(const QString& AName) const
{
    static const std::vector<TCaSummaryViewItem*> none;
    if (!FByNameValid)
        BuildNameIndex();
    auto it = FByName.constFind(AName);
    return it == FByName.cend() ? none : *it;
}

// Separates children of equal name that come from different summaries, which a search by name
// alone would mix up.
TCaSummaryViewItem* TCaSummaryViewItem::GetItemByNameAndIDPath(const QString& AName, const QString& AIDPath) const
{
    if (!FByPathValid)
        BuildPathIndex();
    return FByNameAndPath.value(NameAndPathKey(AName, AIDPath), nullptr);
}

void TCaSummaryViewItem::SetCompSumIDPath(const QString& Value)
{
    if (Value == FCompSumIDPath)
        return;
    // The parent's path index is keyed by this value, so it is dropped when the path changes.
    // Setting the path before the node gets a parent avoids rebuilding that index.
    FCompSumIDPath = Value;
    if (auto* parent = dynamic_cast<TCaSummaryViewItem*>(FOwner))
        parent->InvalidateIndex();
}

// Takes ownership of the node and returns its position. The existing children must already be in
// order, and FFloorIndex must be set for a floor.
int TCaSummaryViewItem::PlaceNode(TCaSummaryViewItem* ANode)
{
    const bool isFloor = ANode->GetCode() == SumKeyFloor();
    int at = Count();
    if (isFloor) {
        // A floor the project does not know has -1 and stays at the end. With children at floor
        // positions 0, 2 and -1, a new floor with position 1 lands at index 1.
        if (ANode->FFloorIndex >= 0)
            for (int i = 0; i < Count(); ++i) {
                const int other = FItems[size_t(i)]->FFloorIndex;
                if (other == -1 || other > ANode->FFloorIndex) {
                    at = i;
                    break;
                }
            }
    } else if (!FItems.empty()) {
        // After the last child whose name is not greater (code-unit order).
        const QString& name = ANode->GetName();
        auto pos = std::upper_bound(FItems.begin(), FItems.end(), name,
                                    [](const QString& AName, const std::unique_ptr<TCaSummaryViewItem>& AChild) {
                                        return AName < AChild->GetName();
                                    });
        at = int(pos - FItems.begin());
    }
    FItems.insert(FItems.begin() + at, std::unique_ptr<TCaSummaryViewItem>(ANode));
    return at;
}

// Keeps indexes that are already built up to date instead of dropping them. During a bind a search
// and an insertion alternate, and a rebuild after every insertion would cost time for all children
// again.
void TCaSummaryViewItem::Adopt(TCaSummaryViewItem* ANode)
{
    ANode->SetOwner(this);
    // A node always lands after the children of its name (equal names, or equal floor
    // positions, keep their order of arrival), so it is the last of its name.
    if (FByNameValid)
        FByName[ANode->GetName()].push_back(ANode);
    if (FByPathValid) {
        const auto key = NameAndPathKey(ANode->GetName(), ANode->FCompSumIDPath);
        // The first child of a name and path stays the one found, just as BuildPathIndex arranges
        // it.
        if (!FByNameAndPath.contains(key))
            FByNameAndPath.insert(key, ANode);
    }
}

// Places the node at once and takes ownership of it. An object that is not a node is refused with
// -1 and stays with the caller.
int TCaSummaryViewItem::Add(TObject* AObj)
{
    auto* node = dynamic_cast<TCaSummaryViewItem*>(AObj);
    if (!node)
        return -1;
    const bool isFloor = node->GetCode() == SumKeyFloor();
    // The floor position is looked up now and kept, so a later change of the project's floor list
    // does not reorder the children already here.
    node->FFloorIndex = isFloor ? FloorPosition(node->GetName()) : -1;
    EnsureOrder();
    // Floors sort by position and other nodes by name, so a mixed list has no common order to sort
    // by. From the first mixture on, nodes are placed one by one.
    if (!FItems.empty() && isFloor != FFloorChildren)
        FPlaceAtOnce = true;
    FFloorChildren = isFloor;
    const int at = PlaceNode(node);
    node->FIndexHint = at;
    Adopt(node);
    return at;
}

// Normally just appends and marks the order as pending, so that adding many children costs one
// sort instead of a search and shift for each. The name, the code and, for a leaf, the path must
// be set before.
void TCaSummaryViewItem::AddSorted(std::unique_ptr<TCaSummaryViewItem> ANode)
{
    // ANode is emptied by either branch below, while Adopt still needs the node.
    TCaSummaryViewItem* node = ANode.get();
    const bool isFloor = node->GetCode() == SumKeyFloor();
    node->FFloorIndex = isFloor ? FloorPosition(node->GetName()) : -1;
    if (!FItems.empty() && isFloor != FFloorChildren) {
        // Floors and other nodes under one node: the places depend on the order of arrival.
        EnsureOrder();
        FPlaceAtOnce = true;
    }
    FFloorChildren = isFloor;
    if (FPlaceAtOnce) {
        // PlaceNode takes over the released pointer, so the node has exactly one owner all the
        // time.
        node->FIndexHint = PlaceNode(ANode.release());
    } else {
        FItems.push_back(std::move(ANode));
        FOrderPending = true;
    }
    Adopt(node);
}

void TCaSummaryViewItem::EnsureOrder() const
{
    // Every reader of positions calls this first; with nothing pending it costs one test. It is
    // const because reading the children must be able to trigger the sort.
    if (!FOrderPending)
        return;
    FOrderPending = false;
    // A stable sort gives each child the place the sorted insertion gives it one by one:
    // after the children it does not sort before, in order of arrival among equals.
    auto& items = const_cast<std::vector<std::unique_ptr<TCaSummaryViewItem>>&>(FItems);
    if (FFloorChildren) {
        const auto key = [](const std::unique_ptr<TCaSummaryViewItem>& ANode) {
            // Unknown floors get the largest key and so end up last, as in PlaceNode.
            return ANode->FFloorIndex < 0 ? std::numeric_limits<int>::max() : ANode->FFloorIndex;
        };
        std::stable_sort(items.begin(), items.end(),
                         [&key](const auto& A, const auto& B) { return key(A) < key(B); });
    } else {
        // The names are sorted beside their positions, not through the nodes: a floor of a
        // large project has thousands of children spread over the heap. The nodes' own names
        // are viewed, not copied, and their first code units, read once, decide most
        // comparisons without reading the names again.
        struct TKey {
            quint64 Head;
            QStringView Name;
            size_t Index;
        };
        const auto headOf = [](QStringView AName) {
            // Packs up to four UTF-16 units, the first one highest, so comparing the numbers
            // compares the names by code unit. "AB" becomes 0x0041004200000000, its missing units
            // being 0.
            quint64 head = 0;
            for (qsizetype i = 0; i < 4; ++i)
                head = (head << 16) | (i < AName.size() ? quint64(AName[i].unicode()) : 0);
            return head;
        };
        std::vector<TKey> keys;
        keys.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            // A view into the node's own name. It stays good through the sort because only the
            // owning pointers are moved, never the nodes themselves.
            const QStringView name = items[i]->FName;
            keys.push_back({headOf(name), name, i});
        }
        // Equal heads of names shorter than four units are equal names too, as a zero unit
        // sorts before any other.
        std::stable_sort(keys.begin(), keys.end(), [](const TKey& A, const TKey& B) {
            // Different heads decide at once. With equal heads two names longer than four units
            // need only their rest compared; otherwise the whole names are.
            if (A.Head != B.Head)
                return A.Head < B.Head;
            return A.Name.size() > 4 && B.Name.size() > 4 ? A.Name.mid(4).compare(B.Name.mid(4)) < 0
                                                          : A.Name.compare(B.Name) < 0;
        });
        std::vector<std::unique_ptr<TCaSummaryViewItem>> sorted;
        sorted.reserve(items.size());
        // Moves each pointer out of its old place exactly once, as every index occurs in one key.
        // The emptied vector is then replaced as a whole.
        for (const TKey& key : keys)
            sorted.push_back(std::move(items[key.Index]));
        items = std::move(sorted);
    }
    // Sets the hint of every child, so that IndexInOwner needs no search after a sort.
    for (size_t i = 0; i < items.size(); ++i)
        items[i]->FIndexHint = int(i);
}

// Takes ownership of a node and puts it at the wanted place; an index out of range means the end.
// Objects that are not nodes are ignored and stay with the caller.
void TCaSummaryViewItem::Insert(int index, TObject* AObj)
{
    auto* node = dynamic_cast<TCaSummaryViewItem*>(AObj);
    if (!node)
        return;
    EnsureOrder();
    // A place chosen by the caller must survive later additions, so AddSorted may not leave a sort
    // pending from here on.
    FPlaceAtOnce = true;
    if (index < 0 || index > Count())
        index = Count();
    FItems.insert(FItems.begin() + index, std::unique_ptr<TCaSummaryViewItem>(node));
    node->SetOwner(this);
    InvalidateIndex();
}

// The order is settled first, so that the index means the position a reader has seen.
void TCaSummaryViewItem::Delete(int index)
{
    EnsureOrder();
    EraseOwned(FItems, index);
    InvalidateIndex();
}

// Returns the position the child had, or -1 if it is not a child. The node is deleted; use Extract
// to keep it.
int TCaSummaryViewItem::Remove(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index >= 0)
        Delete(index);
    return index;
}

// Takes the child out without deleting it and returns it; the caller has to look after it from
// then on. Null means it was no child of this node.
TObject* TCaSummaryViewItem::Extract(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index < 0)
        return nullptr;
    TCaSummaryViewItem* node = ReleaseOwned(FItems, index);
    InvalidateIndex();
    return node;
}

void TCaSummaryViewItem::Move(int CurIndex, int NewIndex)
{
    EnsureOrder();
    FPlaceAtOnce = true;
    // Both indexes are checked before the node is lifted out of the list.
    if (CurIndex < 0 || CurIndex >= Count())
        RaiseListIndexError(CurIndex);
    if (NewIndex < 0 || NewIndex >= Count())
        RaiseListIndexError(NewIndex);
    auto node = std::move(FItems[size_t(CurIndex)]);
    // NewIndex is the position after the removal: moving index 0 to 2 in A, B, C first leaves B, C
    // and then gives B, C, A.
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, std::move(node));
    InvalidateIndex();
}

void TCaSummaryViewItem::Clear()
{
    for (const auto& child : FItems)
        child->FOwner = nullptr;
    FItems.clear();
    FOrderPending = false;
    // An empty node has no hand-made order to protect, so it goes back to sorting on demand.
    FPlaceAtOnce = false;
    InvalidateIndex();
}

// Moves all nodes below this one into a flat list, the children of a node before the node itself.
// Each entry has lost its own children by then and can be renewed or deleted alone.
void TCaSummaryViewItem::ReleaseDescendants(std::vector<std::unique_ptr<TCaSummaryViewItem>>& AInto)
{
    for (auto& child : FItems) {
        child->ReleaseDescendants(AInto);
        // The entries may be destroyed in any order, so none may keep a pointer to its former
        // parent.
        child->FOwner = nullptr;
        AInto.push_back(std::move(child));
    }
    FItems.clear();
    FOrderPending = false;
    FPlaceAtOnce = false;
    InvalidateIndex();
}

// Adds an object once, ignoring null and duplicates. A single object is kept in FFirstCompView
// without a list, since many nodes never get a second one.
void TCaSummaryViewItem::AddToCompViewList(TObject* AObj)
{
    // A short list is searched; a long one (a floor of a large project) through a set.
    constexpr qsizetype ScanLimit = 16;
    if (!AObj)
        return;
    if (FCompViewItemList.isEmpty()) {
        if (!FFirstCompView || FFirstCompView == AObj) {
            FFirstCompView = AObj;
            return;
        }
        FCompViewItemList.append(FFirstCompView);
    }
    if (FCompViewItemList.size() < ScanLimit) {
        if (!FCompViewItemList.contains(AObj))
            FCompViewItemList.append(AObj);
        return;
    }
    // The set is made when the list has reached 16 entries, and from then on both must grow
    // together.
    if (FCompViewItemSet.isEmpty())
        FCompViewItemSet = QSet<TObject*>(FCompViewItemList.cbegin(), FCompViewItemList.cend());
    if (!FCompViewItemSet.contains(AObj)) {
        FCompViewItemSet.insert(AObj);
        FCompViewItemList.append(AObj);
    }
}

void TCaSummaryViewItem::AddNewToCompViewList(TObject* AObj)
{
    // Does no search for duplicates: the caller must know that the object is not in the list yet.
    // PlaceByKeys uses it only while FRecordsOnce is set.
    if (!AObj)
        return;
    if (FCompViewItemList.isEmpty()) {
        if (!FFirstCompView) {
            FFirstCompView = AObj;
            return;
        }
        FCompViewItemList.append(FFirstCompView);
    }
    // A set made already is kept whole; otherwise it is made from the list when needed.
    if (!FCompViewItemSet.isEmpty())
        FCompViewItemSet.insert(AObj);
    FCompViewItemList.append(AObj);
}

const QList<TObject*>& TCaSummaryViewItem::CompViewItemList() const
{
    // Makes the list from the single object when somebody asks for it. Adding continues correctly
    // afterwards, as both adders check the list first.
    if (FCompViewItemList.isEmpty() && FFirstCompView)
        FCompViewItemList.append(FFirstCompView);
    return FCompViewItemList;
}

void TCaSummaryViewItem::SetOwner(TObject* AOwner)
{
    FOwner = AOwner;
}

// True for the root and for its direct children.
bool TCaSummaryViewItem::IsFirstLay() const
{
    auto* parent = dynamic_cast<const TCaSummaryViewItem*>(FOwner);
    return !parent || !dynamic_cast<const TCaSummaryViewItem*>(parent->FOwner);
}

bool TCaSummaryViewItem::RootIsPerSummaryView() const
{
    // Climbs to the topmost node, as the view's constructor sets FView on the root.
    const TCaSummaryViewItem* top = this;
    while (auto* parent = dynamic_cast<const TCaSummaryViewItem*>(top->FOwner))
        top = parent;
    return dynamic_cast<const TCaSummaryTreeViewQ*>(top->FView) != nullptr;
}

// Copies the fields shown from the node's record, which must not be null. The expression is filled
// only while it is empty, so text already joined from several records survives.
void TCaSummaryViewItem::RefreshFromRecord()
{
    const TCaCompViewItem* rec = FDataObject;
    FUnits = rec->FUnits;
    FListCode = rec->FListingCode;
    FListName = rec->FListingName;
    FQuotaCde = rec->FQuotaCode;
    FQuotaName = rec->FQuotaName;
    FCanShowInfo = rec->FCanGetInfo;
    FTotalQty = rec->FQty;
    FEachFloorQty = rec->FEachFloorQty;
    const bool isListing = GetCode() == SumKeyListing();
    if (isListing && IsHorizontalPointComp(rec->GetComp())) {
        // For points a bill shows its quantity as a number instead of an expression of its
        // components.
        if (FCalcExpr.isEmpty())
            FCalcExpr = SumNumText(rec->FListingSumQty);
        return;
    }
    // A record working with the quota's sum code shows the quota expression, unless the node is a
    // bill.
    if (FCalcExpr.isEmpty())
        FCalcExpr = !isListing && rec->GetSumCode() == rec->FQuotaSumCode ? rec->FCalcExprQuota : rec->FCalcExpr;
}

// The first record becomes the node's own. Later ones never replace it; at bill and quota nodes
// their texts and quantities are merged into it, and elsewhere they only join the component list.
void TCaSummaryViewItem::SetDataObject(TCaCompViewItem* ARecord)
{
    if (!ARecord)
        return;
    QString listingText;
    QString quotaText;
    double quotaQty = 0;
    if (!FDataObject) {
        FDataObject = ARecord;
    } else if (GetCode() == SumKeyListing()) {
        // Records of further quotas repeat the bill they belong to. Taking them too would repeat
        // the bill's text for every quota.
        if (!ARecord->FIsQuota) {
            listingText = ARecord->FCalcExpr;
            FDataObject->Assign(ARecord);
        }
    } else if (GetCode() == SumKeyQuota()) {
        quotaText = ARecord->FCalcExpr;
        quotaQty = ARecord->FQuotaSumQty;
    }
    // Must come before the joining below: it fills an empty expression from the node's own record,
    // to which the new text is then appended with a plus sign.
    RefreshFromRecord();
    if (!listingText.isEmpty())
        FCalcExpr += PlusSign() + listingText;
    if (!quotaText.isEmpty()) {
        FCalcExpr += PlusSign() + quotaText;
        // The bill node's record may have taken this summary's quota quantity already.
        if (RootIsPerSummaryView() && FDataObject->TakeSummary(ARecord->FCompSumIDPath))
            FDataObject->FQuotaSumQty += quotaQty;
    }
    AddToCompViewList(ARecord->GetDataObject());
}

// Adds a record to a node that already has one. Group nodes made by PlaceByKeys have no record of
// their own, so for them this stops after clearing the text and their total comes from their
// children.
void TCaSummaryViewItem::CombineData(TCaCompViewItem* ARecord)
{
    if (HasChild())
        FCalcExpr.clear();
    if (!FDataObject || !ARecord)
        return;
    // The quantity is summed in the node, while the expression is merged in the node's own record
    // and copied back.
    FTotalQty += ARecord->FQty;
    if (TCaComponent* comp = ARecord->GetComp()) {
        FDataObject->CombineExpr(comp);
        FCalcExpr = FDataObject->FCalcExpr;
    } else if (FFirstCompView) {
        FCalcExpr = FDataObject->FCalcExpr;
    }
}

bool TCaSummaryViewItem::GetExpanded() const
{
    // The state is kept per code in the expand entry, so nodes that share an entry and a code open
    // and close together. Without an entry a node counts as expanded.
    return FExpandObject ? FExpandObject->GetExpandedByCode(GetCode()) : true;
}

// Changes the stored state only. The visible rows follow when RebuildRows runs.
void TCaSummaryViewItem::Expand(bool Recurse)
{
    if (FExpandObject)
        FExpandObject->SetExpandedByCode(GetCode(), true);
    if (Recurse)
        for (const auto& child : FItems)
            child->Expand(true);
}

void TCaSummaryViewItem::Collapse(bool Recurse)
{
    if (FExpandObject)
        FExpandObject->SetExpandedByCode(GetCode(), false);
    if (Recurse)
        for (const auto& child : FItems)
            child->Collapse(true);
}

QString TCaSummaryViewItem::GetSno() const
{
    auto* parent = dynamic_cast<const TCaSummaryViewItem*>(FOwner);
    if (!parent)
        return QStringLiteral("0");
    // The root's "0" is left out of the numbers below it: its second child is "2", and that
    // child's first child is "2.1".
    const QString parentSno = parent->GetSno();
    return JoinSno(parentSno == QLatin1String("0") ? QString() : parentSno, IndexInOwner());
}

// Returns the text shown, led by two blanks, and stores a default in FCalcExpr when it was empty.
// Nothing is shown if the record does not allow it, or for a node with children that is not a
// bill.
QString TCaSummaryViewItem::GetCalcExpr()
{
    if (!FCanShowInfo)
        return QString();
    const QString& code = GetCode();
    const bool isListing = code == SumKeyListing();
    const bool isQuota = code == SumKeyQuota();
    if (HasChild() && !isListing)
        return QString();
    if (!isListing && !isQuota) {
        // Fittings that are counted by piece show their count in place of any expression.
        if (IsCountedFitting(FQuotaName))
            FCalcExpr = SumNumText(FTotalQty);
        if (FCalcExpr.isEmpty())
            FCalcExpr = GetTotalQty();
        return TwoBlanks() + FCalcExpr;
    }
    if (!FDataObject)
        return TwoBlanks() + FCalcExpr;
    const double coef = isListing ? FDataObject->FListingUnitCoef : FDataObject->FQuotaUnitCoef;
    const double qty = isListing ? FDataObject->FListingSumQty : FDataObject->FQuotaSumQty;
    // A coefficient above 1 means the quantity is stated in multiples of a unit, and the division
    // is written out. A point with quantity 0.5 and coefficient 100 shows "(50)/100" after the
    // blanks.
    if (coef > 1) {
        if (FDataObject->GetComp() && FDataObject->GetComp()->GetDigitizerType() == tdtPoint)
            return TwoBlanks() + QLatin1Char('(') + SumNumText(qty * coef) + QStringLiteral(")/") + SumNumText(coef);
        if (FCalcExpr.isEmpty())
            FCalcExpr = isListing ? SumNumText(qty) : SumNumText(qty * coef);
        return TwoBlanks() + QLatin1Char('(') + FCalcExpr + QStringLiteral(")/") + SumNumText(coef);
    }
    if (isListing && FCalcExpr.isEmpty())
        FCalcExpr = SumNumText(qty);
    return TwoBlanks() + FCalcExpr;
}

// A node without children gives its own total. Otherwise the children's displayed texts are read
// back and summed, so the sum matches the figures shown, and empty texts count as 0.
double TCaSummaryViewItem::TotalQtyValue() const
{
    EnsureOrder();
    if (FItems.empty())
        return FTotalQty;
    double sum = 0;
    for (const auto& child : FItems)
        sum += SumTextValue(child->GetTotalQty());
    return sum;
}

QString TCaSummaryViewItem::GetTotalQty() const
{
    const QString& code = GetCode();
    if (FCanShowInfo && FDataObject) {
        // Bill and quota nodes show the quantity of the summary, not the sum of their children,
        // because that quantity is already complete.
        if (code == SumKeyListing())
            return SumNumText(FDataObject->FListingSumQty);
        if (code == SumKeyQuota())
            return SumNumText(FDataObject->FQuotaSumQty);
    }
    // Has to follow the bill and quota cases, which show a quantity on the first level too; other
    // first-level nodes stay blank.
    if (IsFirstLay())
        return QString();
    return SumNumText(RoundFloat(TotalQtyValue(), -6));
}

bool TCaSummaryViewItem::GetCalcCorrect() const
{
    const QString& code = GetCode();
    // Only leaves for a component are judged by their record; all other nodes count as correct.
    if (HasChild() || code == SumKeyListing() || code == SumKeyQuota() || !FDataObject)
        return true;
    return FDataObject->GetCalcCorrect();
}

QString TCaSummaryViewItem::GetUnits() const
{
    if (FDataObject) {
        const QString& code = GetCode();
        if (code == SumKeyListing())
            return FDataObject->FListingSumUnits;
        if (code == SumKeyQuota())
            return FDataObject->FQuotaSumUnits;
        // A first-level node with a record shows no units, in line with its blank total.
        if (IsFirstLay())
            return QString();
    }
    return FUnits;
}

double TCaSummaryViewItem::GetUnitCoef() const
{
    if (FDataObject) {
        if (GetCode() == SumKeyListing())
            return FDataObject->FListingUnitCoef;
        if (GetCode() == SumKeyQuota())
            return FDataObject->FQuotaUnitCoef;
    }
    // A neutral factor, so callers can multiply or divide without asking what kind of node it is.
    return 1.0;
}

QString TCaSummaryViewItem::GetStatCode() const
{
    if (FDataObject) {
        if (GetCode() == SumKeyListing())
            return FDataObject->FListingCode;
        if (GetCode() == SumKeyQuota())
            return FDataObject->FQuotaCode;
    }
    return QString();
}

QString TCaSummaryViewItem::GetLQName() const
{
    // A node with children is shown as a bill; a leaf prefers its quota name and falls back to the
    // bill name.
    if (HasChild())
        return FListName;
    return FQuotaName.isEmpty() ? FListName : FQuotaName;
}

QString TCaSummaryViewItem::GetListingCharText() const
{
    return FDataObject ? FDataObject->FListingCharText : QString();
}

// --- The base view -------------------------------------------------------------------------------

TCaSummaryTreeView::TCaSummaryTreeView()
    : FTreeData(std::make_unique<TCaSummaryViewItem>()), FSortTypeList(std::make_unique<QStringList>())
{
    // Lets a node find out from the root which kind of view it belongs to, which SetDataObject
    // needs when it merges quota quantities.
    FTreeData->FView = this;
    FTreeData->Expand(false);
    // The spec filter is the default hook. Replacing it also removes the check that a summary has
    // components.
    OnBeforeDataItemBind = &TCaSummaryTreeView::FilterSummaryBySpec;
}

void TCaSummaryTreeView::PlaceBoundRecord(TCaCompViewItem* ARecord)
{
    // One line per sort key in the order of the list, so the first key becomes the top level of
    // the tree.
    PlaceRecord(BuildKeyLines(*FSortTypeList, [ARecord](const QString& AKey) { return GetKeyValue(ARecord, AKey); }),
                ARecord);
}

TCaSummaryTreeView::~TCaSummaryTreeView()
{
    // Rows point to nodes and nodes to records, so they are cleared in that order and nothing is
    // left pointing at something already gone.
    FObjectViewList.clear();
    FTreeData.reset();
    FCompViewItemList.clear();
}

void TCaSummaryTreeView::InitExpandList(TCaComponentExpandItemList* AList)
{
    if (!AList)
        return;
    // Only the pointer is kept, so the list must live as long as the view uses it.
    FExpandItemList = AList;
    FExpandItemList->InitCodeList(&SummaryExpandCodes());
}

void TCaSummaryTreeView::InitSortTypeList(const QStringList* AList)
{
    // The keys are copied, so the caller may change or drop its list afterwards. Null keeps the
    // present keys.
    if (AList)
        *FSortTypeList = *AList;
}

void TCaSummaryTreeView::Expand(bool Recurse) { FTreeData->Expand(Recurse); }

void TCaSummaryTreeView::Collapse(bool Recurse) { FTreeData->Collapse(Recurse); }

void TCaSummaryTreeView::FilterSummaryBySpec(TObject* ADataItem, bool& CanBind)
{
    auto* summary = dynamic_cast<TCaCompSummary*>(ADataItem);
    // Summaries without components are refused here, so the first component can be read below.
    if (!summary || summary->CompCount() == 0) {
        CanBind = false;
        return;
    }
    CanBind = true;
    if (ReportSpec.isEmpty())
        return;
    // The first component speaks for the whole summary; the others are not compared.
    if (auto* first = dynamic_cast<TCaComponent*>(summary->GetComp(0)))
        CanBind = first->GetCompSpec() == ReportSpec;
}

// Reads the field that belongs to a sort key. An unknown key gives an empty text, so all records
// then meet in a node with an empty name.
QString TCaSummaryTreeView::GetKeyValue(const TCaCompViewItem* ARecord, const QString& AKey)
{
    if (AKey == SumKeyFloor())
        return ARecord->FFloor.isEmpty() ? OtherFloorKey : ARecord->FFloor;
    if (AKey == SumKeyCompName())
        return ARecord->FName;
    if (AKey == SumKeyListing())
        return ARecord->FListingCode;
    if (AKey == SumKeyQuota())
        return ARecord->FQuotaCode;
    if (IsLoopParamCode(AKey))
        return ARecord->FLoop;
    if (AKey == SumKeyLocation())
        return ARecord->FLocation;
    return QString();
}

// Does nothing outside a bind, so PlaceRecord can be called on its own as well.
void TCaSummaryTreeView::PumpEvents()
{
    if (FPump)
        FPump->Pump();
}

// Checks its settings before it clears anything, so a failed check leaves the old tree as it was.
// A data object that is not a summary list gives an empty view.
int TCaSummaryTreeView::DataViewBind()
{
    if (FSortTypeList->isEmpty())
        throw ECaException(NoSortListError());
    if (!FExpandItemList)
        throw ECaException(NoExpandListError());
    // The rows point at nodes, so they have to go before ClearTree takes the nodes away.
    FObjectViewList.clear();
    ClearTree();
    auto* list = dynamic_cast<TCaCompSummaryList*>(FDataObject);
    if (!list)
        return 0;
    TSummaryBindPump pump(QStringLiteral("正在加载数据，请稍候..."), list->Count());
    FPump = &pump;
    // FPump points to a local object, so it is reset on every way out, including an exception.
    auto leave = qScopeGuard([this] { FPump = nullptr; });
    // A list of records from outside, if it is not empty, is placed instead of the records made
    // here. The summaries are still bound in that case, but their records do not enter the tree.
    const bool given = FViewItemList && !FViewItemList->isEmpty();
    if (!given && PlacesRecordsAsMade()) {
        // Each summary's records are placed while they are still in the cache.
        size_t comps = 0;
        for (int i = 0; i < list->Count(); ++i)
            if (auto* summary = dynamic_cast<TCaCompSummary*>(list->GetItem(i)))
                comps += size_t(summary->CompCount());
        // The component count is an estimate of the number of records, used for reserving space.
        // The flag says that each record will be placed once.
        BeginPlacing(comps, true);
        FPlacingAsMade = true;
        // The guard ends the placing even if an exception leaves the bind halfway, so no index of
        // half-placed leaves stays in use.
        auto placed = qScopeGuard([this] {
            FPlacingAsMade = false;
            EndPlacing();
        });
        BindSummaryList(list, FAllListingItem);
        FPrjObject = list->GetOwner();
    } else {
        BindSummaryList(list, FAllListingItem);
        FPrjObject = list->GetOwner();
        std::vector<TCaCompViewItem*> records;
        // Plain pointers are enough, since the records stay with their owners while they are
        // placed.
        if (given)
            records.assign(FViewItemList->cbegin(), FViewItemList->cend());
        else
            for (const auto& record : FCompViewItemList)
                records.push_back(record.get());
        // Records made here occur once each; a list from outside may repeat some, so duplicates
        // must be looked for then.
        BeginPlacing(records.size(), !given);
        auto placed = qScopeGuard([this] { EndPlacing(); });
        for (TCaCompViewItem* record : records)
            PlaceBoundRecord(record);
    }
    RebuildRows();
    // Taken after the bind, as floor records may have filled an empty ReportSumCode on the way.
    FCurSumCode = ReportSumCode;
    return 0;
}

void TCaSummaryTreeView::BindSummaryList(TCaCompSummaryList* AList, bool AAllListing)
{
    // Destroys the records of the last bind. DataViewBind has emptied the tree by then, so no node
    // in it still points at them.
    FCompViewItemList.clear();
    for (int i = 0; i < AList->Count(); ++i) {
        TObject* item = AList->GetItem(i);
        auto* summary = dynamic_cast<TCaCompSummary*>(item);
        // An item of the wrong type stops the bind with an exception, whereas an item refused by
        // the hook is just passed over.
        if (!summary)
            throw EInvalidCast(QStringLiteral("Invalid class typecast"));
        bool take = true;
        if (OnBeforeDataItemBind)
            OnBeforeDataItemBind(summary, take);
        if (take)
            AddSummaryRecords(summary, AAllListing);
        // Refused summaries are counted too, because the maximum of the progress is the length of
        // the whole list.
        if (FPump)
            FPump->Step();
    }
}

std::unique_ptr<TCaListingQuotaViewList> TCaSummaryTreeView::SummaryViewList(TCaCompSummary* ASummary)
{
    // The caller owns the list. Its entries are used only while it lives, which is why their
    // fields are copied into the records.
    auto view = std::make_unique<TCaListingQuotaViewList>();
    ASummary->GenQDEViewList(view.get());
    return view;
}

// FListingSumCode set here is what GetSumCode falls back on, so this has to run before the record
// reads a total.
void TCaSummaryTreeView::SetListingFields(TCaCompViewItem* ARecord, const TCaListingQuotaViewList* ABill)
{
    ARecord->FListingCode = ABill->GetCode();
    ARecord->FListingName = ABill->GetName();
    ARecord->FListingSumUnits = ABill->FUnits;
    ARecord->FListingSumQty = ABill->FQty;
    ARecord->FListingSumCode = ABill->FSumCode;
    ARecord->FListingUnitCoef = ABill->FUnitCoef;
    ARecord->FListingCharText = ABill->GetListCharText();
}

// Called after SetListingFields for records that stand for a quota; they carry the values of both.
void TCaSummaryTreeView::SetQuotaFields(TCaCompViewItem* ARecord, const TCaListingQuotaViewList* AQuota)
{
    ARecord->FQuotaCode = AQuota->GetCode();
    ARecord->FQuotaName = AQuota->GetName();
    ARecord->FQuotaSumUnits = AQuota->FUnits;
    ARecord->FQuotaSumQty = AQuota->FQty;
    ARecord->FQuotaSumCode = AQuota->FSumCode;
    ARecord->FQuotaUnitCoef = AQuota->FUnitCoef;
}

TCaCompViewItem* TCaSummaryTreeView::AddRecord(std::unique_ptr<TCaCompViewItem> ARecord)
{
    FCompViewItemList.push_back(std::move(ARecord));
    // The pointer stays good while the list grows, because the list holds owning pointers and the
    // records themselves do not move.
    return FCompViewItemList.back().get();
}

namespace {

// The bill entries of a view list, and the quota entries of a bill entry with their positions.
std::vector<TCaListingQuotaViewList*> ViewEntries(const TCaBaseItemList* AList)
{
    std::vector<TCaListingQuotaViewList*> entries;
    for (int i = 0; i < AList->Count(); ++i)
        if (auto* entry = dynamic_cast<TCaListingQuotaViewList*>(AList->GetItem(i)))
            entries.push_back(entry);
    return entries;
}

} // namespace

// Makes records for each component and each bill. Two components and one bill with three quotas
// give six records, or two when AAllListing asks for bills only. Bills or quotas with quantity 0
// give none.
void TCaSummaryTreeView::AddSummaryRecords(TCaCompSummary* ASummary, bool AAllListing)
{
    if (ASummary->CompCount() == 0)
        return;
    const auto view = SummaryViewList(ASummary);
    const std::vector<TCaListingQuotaViewList*> bills = ViewEntries(view.get());
    for (int c = 0; c < ASummary->CompCount(); ++c) {
        auto* comp = dynamic_cast<TCaComponent*>(ASummary->GetComp(c));
        if (!comp)
            continue;
        for (TCaListingQuotaViewList* bill : bills) {
            std::vector<TCaCompViewItem*> made;
            const bool hasQuotas = !ViewEntries(bill).empty();
            if (!hasQuotas || AAllListing) {
                if (bill->FQty != 0) {
                    auto record = std::make_unique<TCaCompViewItem>(AAllListing);
                    record->FID = comp->GetID() + QLatin1Char(':') + bill->GetCode();
                    // With AAllListing the flag is set although no quota is filled in, because
                    // PlaceRecord goes down to the last sort key only for records that have it.
                    record->FHasQuota = AAllListing;
                    record->FIsQuota = false;
                    SetListingFields(record.get(), bill);
                    made.push_back(AddRecord(std::move(record)));
                }
            } else {
                for (int j = 0; j < bill->Count(); ++j) {
                    auto* quota = dynamic_cast<TCaListingQuotaViewList*>(bill->GetItem(j));
                    if (!quota || quota->FQty == 0)
                        continue;
                    auto record = std::make_unique<TCaCompViewItem>(AAllListing);
                    record->FID = comp->GetID() + QLatin1Char(':') + bill->GetCode() + QLatin1Char(':') + quota->GetCode();
                    record->FHasQuota = true;
                    // The entry at position 0 also stands for the bill itself. The others are
                    // marked so that SetDataObject does not count the bill's text and quantity
                    // again.
                    record->FIsQuota = j != 0;
                    SetListingFields(record.get(), bill);
                    SetQuotaFields(record.get(), quota);
                    made.push_back(AddRecord(std::move(record)));
                }
            }
            for (TCaCompViewItem* record : made) {
                // Comes after the bill and quota fields are filled, since AssignFromComp picks its
                // sum code from them.
                record->FCompSumIDPath = comp->GetCompSummaryIDPath();
                record->AssignFromComp(comp);
            }
        }
    }
}

// Fills the node completely before handing it over, because AddSorted reads its name and code to
// place it. The parent owns the node, and the returned pointer is only for further use.
TCaSummaryViewItem* TCaSummaryTreeView::NewNode(TCaSummaryViewItem* AParent, const QString& AName,
                                                const QString& ACode, TCaCompViewItem* ARecord,
                                                TCaComponentExpandItem* AEntry)
{
    auto node = std::make_unique<TCaSummaryViewItem>();
    node->SetName(AName);
    node->SetCode(ACode);
    if (ARecord)
        node->SetDataObject(ARecord);
    node->SetExpandObject(AEntry);
    TCaSummaryViewItem* raw = node.get();
    AParent->AddSorted(std::move(node));
    return raw;
}

// Follows the key lines down from the root, one level per line, making nodes that are missing and
// merging into those that exist. The last line is treated apart and serves only records with
// FHasQuota, so with a single sort key other records get no node.
void TCaSummaryTreeView::PlaceRecord(const QStringList& AKeyLines, TCaCompViewItem* ARecord)
{
    TCaComponentExpandItem* entry = FExpandItemList->GetItemByCompID(ARecord->FID);
    TCaSummaryViewItem* node = FTreeData.get();
    const int n = int(AKeyLines.size());
    for (int i = 0; i < n - 1; ++i) {
        const QString key = NameOfLine(AKeyLines[i]);
        // A record without a quota stops above the quota level, and the check at the end of the
        // loop stops it right after its bill.
        if (!ARecord->FHasQuota && key == SumKeyQuota())
            break;
        const QString value = ValueOfLine(AKeyLines[i]);
        TCaSummaryViewItem* child = node->GetItemByName(value);
        if (child) {
            child->SetDataObject(ARecord);
            child->AddToCompViewList(ARecord->GetDataObject());
        } else {
            // Must be set before the node is made: RefreshFromRecord compares the sum code with
            // the quota's to choose the text to show.
            ARecord->SetSumCode(ARecord->FListingSumCode);
            child = NewNode(node, value, key, ARecord, entry);
        }
        node = child;
        if (!ARecord->FHasQuota && key == SumKeyListing())
            break;
    }
    if (ARecord->FHasQuota && n > 0) {
        const QString key = NameOfLine(AKeyLines[n - 1]);
        const QString value = ValueOfLine(AKeyLines[n - 1]);
        TCaSummaryViewItem* match = nullptr;
        for (TCaSummaryViewItem* child : node->ItemsByName(value))
            if (child->GetQuotaName() == ARecord->FQuotaName && child->GetListCode() == ARecord->FListingCode) {
                match = child;
                break;
            }
        if (match) {
            match->SetDataObject(ARecord);
            match->AddToCompViewList(ARecord->GetDataObject());
        } else {
            // From here on the record works with the quota's code, and the new leaf therefore
            // shows the quota expression.
            ARecord->SetSumCode(ARecord->FQuotaSumCode);
            (void)NewNode(node, value, key, ARecord, entry);
        }
    }
    PumpEvents();
}

void TCaSummaryTreeView::AddVisibleRows(TCaSummaryViewItem* ANode)
{
    // A collapsed node hides its whole subtree, since the walk does not go below it. The root
    // itself is never added as a row.
    if (!ANode->HasChild() || !ANode->GetExpanded())
        return;
    for (int i = 0; i < ANode->Count(); ++i) {
        TCaSummaryViewItem* child = ANode->GetNode(i);
        FObjectViewList.append(child);
        AddVisibleRows(child);
    }
}

void TCaSummaryTreeView::RebuildRows()
{
    // The rows are made anew from the current expanded states, so this has to follow any change of
    // the tree or of those states.
    FObjectViewList.clear();
    AddVisibleRows(FTreeData.get());
}

// --- The per-summary view ------------------------------------------------------------------------

void TCaSummaryTreeViewQ::AddSummaryRecords(TCaCompSummary* ASummary, bool AAllListing)
{
    if (ASummary->CompCount() == 0)
        return;
    // One record stands for the whole summary here instead of one per component: a bill without
    // quotas gives one, a bill with three quotas gives three.
    const auto view = SummaryViewList(ASummary);
    // The first component represents the summary as data object of its records, for instance when
    // asked whether it is a point.
    TObject* first = ASummary->GetComp(0);
    for (TCaListingQuotaViewList* bill : ViewEntries(view.get())) {
        if (bill->FQty == 0)
            continue;
        const bool hasQuotas = !ViewEntries(bill).empty();
        if (!hasQuotas || AAllListing) {
            auto record = std::make_unique<TCaCompViewItem>(true);
            record->FID = ASummary->GetID() + QLatin1Char(':') + bill->GetCode();
            record->FHasQuota = AAllListing;
            record->FIsQuota = false;
            SetListingFields(record.get(), bill);
            // Reads the bill's quantity and coefficient, so the bill fields must be filled before.
            record->SetTotalExpr(ASummary);
            record->SetDataObject(first);
            (void)AddRecord(std::move(record));
            continue;
        }
        for (int j = 0; j < bill->Count(); ++j) {
            auto* quota = dynamic_cast<TCaListingQuotaViewList*>(bill->GetItem(j));
            if (!quota || quota->FQty == 0)
                continue;
            auto record = std::make_unique<TCaCompViewItem>(true);
            record->FID = ASummary->GetID() + QLatin1Char(':') + bill->GetCode() + QLatin1Char(':') + quota->GetCode();
            record->FHasQuota = true;
            record->FIsQuota = j != 0;
            SetListingFields(record.get(), bill);
            SetQuotaFields(record.get(), quota);
            // SetTotalExpr collects the results for the record's sum code. Without this line
            // GetSumCode would answer with the bill's code first.
            record->SetSumCode(quota->FSumCode);
            record->SetDataObject(first);
            record->SetTotalExpr(ASummary);
            (void)AddRecord(std::move(record));
        }
    }
}

void TCaSummaryTreeViewQ::PlaceRecord(const QStringList& AKeyLines, TCaCompViewItem* ARecord)
{
    TCaSummaryTreeView::PlaceRecord(AKeyLines, ARecord);
}

// --- The floor view ------------------------------------------------------------------------------

static_assert(std::is_nothrow_default_constructible_v<TCaCompViewItemFloor> &&
                  std::is_nothrow_default_constructible_v<TCaSummaryViewItem>,
              "a bind makes its records and nodes in the storage of the last bind's");

void TCaSummaryTreeViewFloor::AddSummaryRecords(TCaCompSummary* ASummary, bool AAllListing)
{
    (void)AAllListing;
    // The summary is left out when its sum for the report code is 0. The sum is read for the
    // code the records show: an empty report code becomes "工程量" at the first record, which
    // a summary summed for no code at all would never let come. The records read each
    // component's total anyway, so the sum is theirs, added in the summary's order.
    const bool noReportCode = ReportSumCode.isEmpty();
    const QString sumCode = noReportCode ? QtySumCode : ReportSumCode;
    // The totals are read once, before the bill list, whose sums of the same code take them.
    struct TCompTotals {
        TCaComponent* Comp;
        TCaComponent::TTotalValues Totals;
    };
    std::vector<TCompTotals> comps;
    comps.reserve(size_t(ASummary->CompCount()));
    // Has to stay alive until the bill list is made below, which can then use the totals entered
    // here.
    TCaComponent::TKnownTotals known(sumCode);
    for (int c = 0; c < ASummary->CompCount(); ++c)
        if (auto* comp = dynamic_cast<TCaComponent*>(ASummary->GetComp(c))) {
            comps.push_back({comp, comp->GetTotalCalcValues(sumCode)});
            known.Add(comp, comps.back().Totals);
        }
    const auto view = SummaryViewList(ASummary);
    const std::vector<TCaListingQuotaViewList*> bills = ViewEntries(view.get());
    // The floor view shows components, so each gets a single record, carrying only the first bill
    // and that bill's first quota.
    TCaListingQuotaViewList* bill = bills.empty() ? nullptr : bills.front();
    TCaListingQuotaViewList* quota = nullptr;
    if (bill)
        if (const auto quotas = ViewEntries(bill); !quotas.empty())
            quota = quotas.front();
    std::vector<std::unique_ptr<TCaCompViewItem>> records;
    records.reserve(comps.size());
    double sum = 0;
    for (const TCompTotals& entry : comps) {
        TCaComponent* comp = entry.Comp;
        if (!HasReportResult(comp, ReportSumCode)) {
            // A component without the wanted result gets no record, but its total still counts
            // when deciding whether the summary is shown.
            if (entry.Totals.TotalIsNumber)
                sum += entry.Totals.Total;
            continue;
        }
        // Takes a record left from the last bind if there is one, which spares an allocation per
        // component in large projects.
        auto record = RenewOwned<TCaCompViewItemFloor>(FSpareRecords);
        if (!bill) {
            record->FID = comp->GetID();
        } else if (!quota) {
            record->FID = comp->GetID() % QLatin1Char(':') % bill->GetCode();
            SetListingFields(record.get(), bill);
        } else {
            record->FID = comp->GetID() % QLatin1Char(':') % bill->GetCode() % QLatin1Char(':') % quota->GetCode();
            record->FHasQuota = true;
            record->FIsQuota = true;
            SetListingFields(record.get(), bill);
            SetQuotaFields(record.get(), quota);
        }
        record->FCompSumIDPath = comp->GetCompSummaryIDPath();
        // Uses the totals read above, so no component is calculated twice. They were read for
        // sumCode, the same code the record answers with.
        record->AssignFromComp(comp, entry.Totals);
        sum += record->FQty;
        records.push_back(std::move(record));
    }
    // Totals of 5 and -5 also give 0 and drop the summary with its records. They have not been
    // given to the view yet, so nothing else must be undone except the report code.
    if (sum == 0) {
        // Filling the first record has set the code. With no record kept it becomes empty again,
        // and the next summary starts under the same conditions.
        if (noReportCode)
            ReportSumCode.clear();
        return;
    }
    for (auto& record : records) {
        TCaCompViewItem* made = AddRecord(std::move(record));
        // Placed only once the sum is known, as a record hung into the tree could not simply be
        // dropped again.
        if (FPlacingAsMade)
            PlaceBoundRecord(made);
    }
}

void TCaSummaryTreeViewFloor::ClearTree()
{
    // Old nodes are kept for the coming bind instead of being freed. What an earlier bind left
    // over goes first.
    FSpareNodes.clear();
    FTreeData->ReleaseDescendants(FSpareNodes);
}

void TCaSummaryTreeViewFloor::BindSummaryList(TCaCompSummaryList* AList, bool AAllListing)
{
    // The records of the last bind become the stock for this one, so the base method finds an
    // empty list to clear.
    FSpareRecords = std::move(FCompViewItemList);
    FCompViewItemList.clear();
    // Stock that was not used is freed when the bind of the list ends, also after an exception.
    const auto spent = qScopeGuard([this] { FSpareRecords.clear(); });
    TCaSummaryTreeView::BindSummaryList(AList, AAllListing);
}

// Starts the leaf indexes empty and turns them on. AEachOnce promises that no record comes twice,
// which lets groups skip the search for duplicates.
void TCaSummaryTreeViewFloor::BeginPlacing(size_t ARecordCount, bool AEachOnce)
{
    FLeaves.clear();
    FMadeLeaves.clear();
    FMadeLeaves.reserve(ARecordCount);
    FRunLeaves.clear();
    FRunPath.clear();
    FInRun = false;
    FEndedPaths.clear();
    FAllLeavesIndexed = false;
    FLeavesValid = true;
    FRecordsOnce = AEachOnce;
}

void TCaSummaryTreeViewFloor::EndPlacing()
{
    FSpareNodes.clear();
    FLeaves.clear();
    FMadeLeaves.clear();
    FRunLeaves.clear();
    FEndedPaths.clear();
    // Later searches use the index of each group again, as the maps of the bind are empty now.
    FLeavesValid = false;
    FRecordsOnce = false;
}

void TCaSummaryTreeViewFloor::PlaceBoundRecord(TCaCompViewItem* ARecord)
{
    // Only the first and the last sort key count here, so the tree always has two levels, groups
    // and leaves. Taking the values straight from the record avoids making and splitting lines for
    // each one.
    const QString& firstKey = FSortTypeList->front();
    const QString& lastKey = FSortTypeList->back();
    // A key holding "=" would split its line elsewhere.
    if (firstKey.contains(QLatin1Char('=')) || lastKey.contains(QLatin1Char('='))) {
        TCaSummaryTreeView::PlaceBoundRecord(ARecord);
        return;
    }
    PlaceByKeys(firstKey, GetKeyValue(ARecord, firstKey), lastKey, GetKeyValue(ARecord, lastKey), ARecord);
}

void TCaSummaryTreeViewFloor::PlaceRecord(const QStringList& AKeyLines, TCaCompViewItem* ARecord)
{
    if (AKeyLines.isEmpty())
        return;
    // With a single line the first and last are the same, and group and leaf are then looked up by
    // the same value.
    PlaceByKeys(NameOfLine(AKeyLines.front()), ValueOfLine(AKeyLines.front()), NameOfLine(AKeyLines.back()),
                ValueOfLine(AKeyLines.back()), ARecord);
}

TCaSummaryViewItem* TCaSummaryTreeViewFloor::FindLeaf(TCaSummaryViewItem* AGroup, const QString& AName,
                                                      const QString& APath)
{
    // Outside a bind there are no leaf maps, so the group's own index by name and path answers.
    if (!FLeavesValid)
        return AGroup->GetItemByNameAndIDPath(AName, APath);
    // Records of one summary arrive together, so a small map for the current path is normally
    // enough. For paths A, A, B, B it is emptied once, at B. If A then comes back, all leaves made
    // so far are indexed and the full map serves the rest of the bind.
    if (!FAllLeavesIndexed && (!FInRun || APath != FRunPath)) {
        if (FInRun)
            FEndedPaths.insert(FRunPath);
        if (FEndedPaths.contains(APath)) {
            // Entered in the order made, as they would have been one by one.
            for (const TMadeLeaf& made : FMadeLeaves)
                if (made.NamedAsKey || !FLeaves.contains(made.Key))
                    FLeaves.insert(made.Key, made.Leaf);
            FAllLeavesIndexed = true;
            FRunLeaves.clear();
            FEndedPaths.clear();
        } else {
            FRunPath = APath;
            FInRun = true;
            // The run map has no path in its key, so leaves of the former path must not stay in
            // it.
            FRunLeaves.clear();
        }
    }
    if (FAllLeavesIndexed)
        return FLeaves.value(TLeafKey{AGroup, AName, APath}, nullptr);
    return FRunLeaves.value({AGroup, QStringView(AName)}, nullptr);
}

void TCaSummaryTreeViewFloor::IndexLeaf(TCaSummaryViewItem* AGroup, TCaSummaryViewItem* ALeaf, bool ANamedAsKey)
{
    // The first leaf of a name and path is the one found, as among the group's children; a
    // leaf named otherwise than its key value may find one before it.
    const TLeafKey key{AGroup, ALeaf->NameField(), ALeaf->CompSumIDPathField()};
    if (FAllLeavesIndexed) {
        if (ANamedAsKey || !FLeaves.contains(key))
            FLeaves.insert(key, ALeaf);
        return;
    }
    // Kept in the order made, in case a path returns and FindLeaf has to build the full map from
    // them.
    FMadeLeaves.push_back({key, ALeaf, ANamedAsKey});
    // The key holds a view of the name, not a copy, so the names of leaves must not change while
    // records are being placed.
    const std::pair<TCaSummaryViewItem*, QStringView> runKey{AGroup, key.Name};
    if (ANamedAsKey || !FRunLeaves.contains(runKey))
        FRunLeaves.insert(runKey, ALeaf);
}

void TCaSummaryTreeViewFloor::PlaceByKeys(const QString& AFirstKey, const QString& AFirstValue,
                                          const QString& ALastKey, const QString& ALastValue,
                                          TCaCompViewItem* ARecord)
{
    // The record's expand-state entry serves only the nodes it makes: most records merge.
    TCaComponentExpandItem* entry = nullptr;
    // Looks up the entry at the first need and keeps it, so a record that makes both a group and a
    // leaf searches once.
    const auto entryOfRecord = [&] {
        if (!entry)
            entry = FExpandItemList->GetItemByCompID(ARecord->FID);
        return entry;
    };
    TCaSummaryViewItem* group = FTreeData->GetItemByName(AFirstValue);
    if (group) {
        // A group has no record of its own, so this adds no quantity; it clears the text once
        // there are children.
        group->CombineData(ARecord);
        // Only this placing puts records into a group's list.
        if (FRecordsOnce)
            group->AddNewToCompViewList(ARecord);
        else
            group->AddToCompViewList(ARecord);
    } else {
        // A renewed or new node. Name and code are set before AddSorted, which needs them to find
        // the node's place.
        auto node = RenewOwned<TCaSummaryViewItem>(FSpareNodes);
        node->SetName(AFirstValue);
        node->SetCode(AFirstKey);
        node->SetSumCode(ReportSumCode);
        node->CombineData(ARecord);
        node->SetExpandObject(entryOfRecord());
        group = node.get();
        FTreeData->AddSorted(std::move(node));
    }
    // Components of one summary with the same key value share a leaf, and their quantities and
    // expressions are merged there.
    if (TCaSummaryViewItem* leaf = FindLeaf(group, ALastValue, ARecord->FCompSumIDPath)) {
        leaf->CombineData(ARecord);
    } else {
        auto node = RenewOwned<TCaSummaryViewItem>(FSpareNodes);
        // The leaf shows the component's name, while FindLeaf searches by the value of the last
        // key. The two agree when that key is 构件名称; IndexLeaf is told below whether they do.
        node->SetName(ARecord->FName);
        node->SetCode(ALastKey);
        // Set while the node has no parent, so the group's index is not thrown away for it.
        node->SetCompSumIDPath(ARecord->FCompSumIDPath);
        node->SetDataObject(ARecord);
        node->SetExpandObject(entryOfRecord());
        TCaSummaryViewItem* raw = node.get();
        group->AddSorted(std::move(node));
        // Outside a bind AddSorted has already entered the leaf in the group's own index, if that
        // is built.
        if (FLeavesValid)
            IndexLeaf(group, raw, raw->NameField() == ALastValue);
    }
    // Once per record, whether merged or new; the pump itself limits how often events are really
    // handled.
    PumpEvents();
}
