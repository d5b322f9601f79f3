/*
 * Owns the parameters of one component, finds them by code, calculates them in an order taken from
 * the references between their expressions, and copies, stores and reads them. FItems holds the
 * parameters, FHashedCodes the code of each at the same position, and a sorted hash index over
 * those codes answers lookups. Code that changes FItems must change FHashedCodes alike, extend or
 * invalidate the index and drop the calculation order; PlaceParam and TakeParam do all of this
 * together. Calc takes its order from the list itself, from the thread's recent orders or from a
 * process-wide cache, so that lists with equal codes and expressions sort once. While it runs,
 * expressions ask the list for values by name, and change messages travel up to the owner and down
 * to the parameters.
 */
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaDigitizerParam.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDomElement>
#include <QStringBuilder>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <typeinfo>
#include <unordered_map>

size_t qHash(const TParamCodeKey& AKey, size_t ASeed) noexcept
{
    // FNV-1a over the code with the ASCII letters folded, so that equal keys hash alike.
    size_t h = 1469598103934665603ull ^ ASeed;
    // Only a to z are folded, so 'b' (98) is hashed as 'B' (66), while other characters enter with
    // the value they have.
    for (QChar c : AKey.Text) {
        char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            u = char16_t(u - 32);
        h = (h ^ u) * 1099511628211ull;
    }
    return h;
}

namespace {

const TCaCompParamList* ParamListOf(const TObject* AObj) { return Supports<const TCaCompParamList>(AObj); }

} // namespace

TCaCompParamList::TCaCompParamList() = default;

TCaCompParamList::~TCaCompParamList()
{
    // The parameters leave while their owner chain is whole.
    FItems.clear();
}

// --- The code index ------------------------------------------------------------------------

namespace {

// Keeps the low 32 bits of the hash. Different codes may therefore share a value, which is why
// FindHashedCode compares the texts as well.
quint32 CodeHash(const QString& ACode) { return quint32(qHash(TParamCodeKey{ACode})); }

// By hash, then position: the first of equal codes comes first among its hash's.
bool CodeSlotBefore(const auto& a, const auto& b) { return a.Hash != b.Hash ? a.Hash < b.Hash : a.Index < b.Index; }

} // namespace

// Builds the index anew from FHashedCodes. Empty codes get no slot, so a lookup through the index
// cannot find a parameter without a code. Equal codes all get a slot, and the sort puts the one
// with the lowest position first.
void TCaCompParamList::RebuildCodeHash() const
{
    FCodeHash.clear();
    qsizetype codes = 0;
    // Counted first so that the index is allocated once and at its exact size.
    for (const QString& code : FHashedCodes)
        codes += !code.isEmpty();
    FCodeHash.reserve(size_t(codes));
    for (int i = 0; i < int(FHashedCodes.size()); ++i)
        if (!FHashedCodes[i].isEmpty())
            FCodeHash.push_back({CodeHash(FHashedCodes[i]), i});
    std::sort(FCodeHash.begin(), FCodeHash.end(), [](const TCodeSlot& a, const TCodeSlot& b) { return CodeSlotBefore(a, b); });
    FCodeHashValid = true;
}

// Needs a valid index. The binary search goes to the first slot of the hash, then the run of equal
// hashes is compared by text. As that run is sorted by position, the result is the first parameter
// with the code: with equal codes at 2 and 5 it is 2.
int TCaCompParamList::FindHashedCode(const QString& ACode) const
{
    const quint32 h = CodeHash(ACode);
    auto it = std::lower_bound(FCodeHash.begin(), FCodeHash.end(), h,
                               [](const TCodeSlot& a, quint32 b) { return a.Hash < b; });
    for (; it != FCodeHash.end() && it->Hash == h; ++it)
        if (SameText(FHashedCodes[it->Index], ACode))
            return it->Index;
    return -1;
}

// For a list without parameters only: an empty index is then a correct one, so it counts as valid
// and the following appends can extend it slot by slot.
void TCaCompParamList::EmptyCodeHash()
{
    FCodeHash.clear();
    FCodeHashValid = true;
}

void TCaCompParamList::ParamCodeChanged(TCaCompParam* AParam)
{
    // A parameter that is not in the list has no position to update; PlaceParam reads its code
    // when it enters.
    const int i = IndexOf(AParam);
    if (i < 0)
        return;
    // The stored copy is what the index and the shared orders compare, so it has to follow the
    // parameter's own code. The order goes too, since bracketed names may now lead to other
    // parameters.
    FHashedCodes[i] = AParam->GetCode();
    FCodeHashValid = false;
    DropOrder();
}

// Finds the first parameter with the code, one marked stDel included, which is where it differs
// from IndexOfCode. An empty code finds nothing.
int TCaCompParamList::GetItemIndexByCode(const QString& ACode) const
{
    if (ACode.isEmpty())
        return -1;
    // Rebuilding waits for the first lookup, so a run of removals or moves costs one rebuild and
    // not one for each change.
    if (!FCodeHashValid)
        RebuildCodeHash();
    return FindHashedCode(ACode);
}

// An unknown code gives -1, which GetParam turns into null, so callers have to test the result.
TCaCompParam* TCaCompParamList::GetItemByCode(const QString& ACode) const { return GetParam(GetItemIndexByCode(ACode)); }

// --- List ----------------------------------------------------------------------------------

TCaCompParam* TCaCompParamList::GetParam(int index) const
{
    return index >= 0 && index < Count() ? FItems[size_t(index)].get() : nullptr;
}

// Compares addresses, not contents. The hooks may shift positions, so the methods below use it to
// find a parameter again after a hook has run.
int TCaCompParamList::IndexOf(const TObject* AObj) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == AObj)
            return int(i);
    return -1;
}

// Checks what Add and Insert require before anything is changed: the parameter already names this
// list as its owner, and its code and name are free. The paths that call PlaceParam directly, such
// as reading and merging, do not pass through here.
void TCaCompParamList::CheckNewParam(const TCaCompParam* AParam) const
{
    if (AParam->GetOwner() != this)
        throw ECaException(QStringLiteral("该参数父项不是自身,链接有问题，无法新增!"));
    // IndexOfCode passes over parameters marked stDel, so the code of a deleted parameter can be
    // taken again. IndexOfName below has no such exception, so a deleted parameter still holds its
    // name.
    if (IndexOfCode(AParam->GetCode()) >= 0)
        throw ECaException(QStringLiteral("参数代号重复,无法新增!"));
    if (IndexOfName(AParam->GetName()) >= 0)
        throw ECaException(QStringLiteral("参数名称重复,无法新增!"));
}

// The one way into the list for a new parameter; it keeps FItems, FHashedCodes, the code index and
// the order in step. AHooks tells whether the parameter hears of its insertion: Assign passes
// false, the other callers true.
void TCaCompParamList::PlaceParam(std::unique_ptr<TCaCompParam> AParam, int AIndex, bool AHooks)
{
    // A negative index and one past the end both mean append: with three parameters, -1 and 7 both
    // give position 3.
    const int pos = (AIndex < 0 || AIndex > Count()) ? Count() : AIndex;
    TCaCompParam* param = AParam.get();
    // This hook runs while the parameter is still outside the list, AfterInsert when it can be
    // found there by position and by code.
    if (AHooks)
        param->BeforeInsert(this, pos);
    FItems.insert(FItems.begin() + pos, std::move(AParam));
    FHashedCodes.insert(pos, param->GetCode());
    DropOrder();
    // Appending shifts no other parameter, so one new slot keeps a valid index valid. An insertion
    // at 1 would move the old parameter 1 to 2 while its slot still says 1, so in that case the
    // index is given up until the next lookup by code.
    if (pos == Count() - 1 && FCodeHashValid) {
        // The last position: after every other of its hash.
        if (const QString& code = FHashedCodes[pos]; !code.isEmpty()) {
            const TCodeSlot slot {CodeHash(code), pos};
            FCodeHash.insert(std::upper_bound(FCodeHash.begin(), FCodeHash.end(), slot,
                                              [](const TCodeSlot& a, const TCodeSlot& b) { return CodeSlotBefore(a, b); }),
                             slot);
        }
    } else {
        FCodeHashValid = false;
    }
    if (!AHooks)
        return;
    // A failure in the hook takes the parameter out again, so that the list is not left with an
    // entry whose insertion did not finish.
    try {
        param->AfterInsert(this, pos);
    } catch (...) {
        TakeParam(pos).release();   // the caller still owns it
        throw;
    }
}

// The counterpart of PlaceParam: removes a parameter without calling its hooks and hands it to the
// caller, who frees it simply by ignoring the result. AIndex is not checked and must be a valid
// position.
std::unique_ptr<TCaCompParam> TCaCompParamList::TakeParam(int AIndex)
{
    std::unique_ptr<TCaCompParam> param = std::move(FItems[size_t(AIndex)]);
    FItems.erase(FItems.begin() + AIndex);
    FHashedCodes.removeAt(AIndex);
    FCodeHashValid = false;
    DropOrder();
    return param;
}

int TCaCompParamList::Add(TObject* AObj)
{
    auto* param = Supports<TCaCompParam>(AObj);
    if (!param)
        return -1;
    CheckNewParam(param);
    // The position -1 stands for the end, which is why the new index is Count() - 1 afterwards.
    PlaceParam(std::unique_ptr<TCaCompParam>(param), -1, true);
    return Count() - 1;
}

// An index outside the list does not raise an error here as it does in Delete and Move; PlaceParam
// appends instead.
void TCaCompParamList::Insert(int index, TObject* AObj)
{
    auto* param = Supports<TCaCompParam>(AObj);
    if (!param)
        return;
    CheckNewParam(param);
    PlaceParam(std::unique_ptr<TCaCompParam>(param), index, true);
}

// Removes and frees a parameter. Its hook runs first, while it is still in the list, and the
// component's summary is told last, when the list no longer contains it.
void TCaCompParamList::Delete(int index)
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    TCaCompParam* param = GetParam(index);
    param->BeforeDele(this);
    // Read before TakeParam, because the parameter is freed by the next statement.
    const bool relative = param->IsCompSummaryRelative();
    // Looked up again by address, since BeforeDele may have changed the positions.
    TakeParam(IndexOf(param));
    if (relative)
        UpdataCompSummary();
}

// Returns the position the parameter had before its removal, or -1 when the list does not hold it.
int TCaCompParamList::Remove(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index >= 0)
        Delete(index);
    return index;
}

// Like Delete it runs the hook, but the parameter survives and the component's summary is not
// told.
TObject* TCaCompParamList::Extract(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index < 0)
        return nullptr;
    GetParam(index)->BeforeDele(this);
    return TakeParam(IndexOf(AObj)).release();   // the caller owns it now
}

// NewIndex is the position the parameter has afterwards, in either direction. In A, B, C, D a move
// from 1 to 3 first removes B, leaving A, C, D, and then inserts at 3, which gives A, C, D, B.
void TCaCompParamList::Move(int CurIndex, int NewIndex)
{
    if (CurIndex < 0 || CurIndex >= Count())
        RaiseListIndexError(CurIndex);
    if (NewIndex < 0 || NewIndex >= Count())
        RaiseListIndexError(NewIndex);
    if (CurIndex == NewIndex)
        return;
    std::unique_ptr<TCaCompParam> param = std::move(FItems[size_t(CurIndex)]);
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, std::move(param));
    // QList::move has the same meaning of the target position as the removal and insertion above,
    // so the codes stay beside their parameters.
    FHashedCodes.move(CurIndex, NewIndex);
    FCodeHashValid = false;
    DropOrder();
}

// Empties the list from the end, so that the positions still to come do not shift, and gives each
// parameter its BeforeDele call before it is freed.
void TCaCompParamList::Clear()
{
    for (int i = Count() - 1; i >= 0; --i) {
        FItems[size_t(i)]->BeforeDele(this);
        TakeParam(i);
    }
    FHashedCodes.clear();
    // Each TakeParam has marked the index invalid; with no parameters left it can be declared
    // valid again without a rebuild.
    EmptyCodeHash();
}

// --- Lookups -------------------------------------------------------------------------------

int TCaCompParamList::IndexOfCode(const QString& ACode) const
{
    // The index by code, when it is up to date, holds the first parameter of each code: that
    // is the answer unless it is deleted. A reader never rebuilds it (readers share the list).
    if (FCodeHashValid && !ACode.isEmpty()) {
        const int first = FindHashedCode(ACode);
        if (first < 0)
            return -1;
        if (const TCaCompParam* p = GetParam(first); p && p->GetState() != stDel)
            return first;
    }
    // The scan serves a stale index, an empty code, and a code whose first parameter is deleted,
    // where a later one may be live: with a deleted parameter at 2 and a live one of the same code
    // at 5, the result is 5.
    for (int i = 0; i < Count(); ++i) {
        const TCaCompParam* p = FItems[size_t(i)].get();
        if (p->GetState() != stDel && SameText(p->GetCode(), ACode))
            return i;
    }
    return -1;
}

int TCaCompParamList::IndexOfName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(FItems[size_t(i)]->GetName(), AName))
            return i;
    return -1;
}

// Returns the first parameter whose code contains the text anywhere. Unlike the lookups by full
// code this one distinguishes upper and lower case.
TCaCompParam* TCaCompParamList::GetItemByKeyWord(const QString& AKeyWord) const
{
    if (AKeyWord.isEmpty())
        return nullptr;
    for (const auto& p : FItems)
        if (p->GetCode().contains(AKeyWord))
            return p.get();
    return nullptr;
}

// Returns the code itself when it is free, otherwise the first free one with a number behind it:
// with P and P_1 taken, the answer is P_2. An empty result means that all the numbers up to 99999
// are taken.
QString TCaCompParamList::GetUniqueParamCode(const QString& ACode) const
{
    if (IndexOfCode(ACode) < 0)
        return ACode;
    for (int n = 1; n <= 99999; ++n) {
        const QString code = ACode % QLatin1Char('_') % IntToStr(n);
        if (IndexOfCode(code) < 0)
            return code;
    }
    return QString();
}

// This and the following readers by code answer an unknown code with a neutral value (empty text,
// 0 or pitCommon) instead of an error, so the result alone does not show whether the parameter
// exists.
QString TCaCompParamList::GetParamExprByCode(const QString& ACode) const
{
    const TCaCompParam* p = GetItemByCode(ACode);
    return p ? p->GetParamExpr() : QString();
}

QString TCaCompParamList::GetRealParamExprByCode(const QString& ACode) const
{
    const TCaCompParam* p = GetItemByCode(ACode);
    return p ? p->GetRealParamExpr() : QString();
}

QString TCaCompParamList::GetParamResultByCode(const QString& ACode) const
{
    TCaCompParam* p = GetItemByCode(ACode);
    return p ? p->GetParamResult() : QString();
}

double TCaCompParamList::GetParamValueByCode(const QString& ACode) const
{
    TCaCompParam* p = GetItemByCode(ACode);
    return p ? p->GetParamValue() : 0;
}

double TCaCompParamList::GetParamQuotaValueByCode(const QString& ACode) const
{
    const TCaCompParam* p = GetItemByCode(ACode);
    return p ? p->GetParamQuotaValue() : 0;
}

QString TCaCompParamList::GetParamUnitByCode(const QString& ACode) const
{
    const TCaCompParam* p = GetItemByCode(ACode);
    return p ? p->GetUnits() : QString();
}

TCaParamInputType TCaCompParamList::GetParamInputTypeByCode(const QString& ACode) const
{
    const TCaCompParam* p = GetItemByCode(ACode);
    return p ? p->GetParamInputType() : pitCommon;
}

// AExpr is written only when the result is true; otherwise the caller's text stays as it was.
bool TCaCompParamList::HasDisposeParam(const QString& ACode, QString& AExpr) const
{
    const TCaCompParam* p = GetItemByCode(ACode);
    if (!p || p->GetParamInputType() != pitDispose)
        return false;
    AExpr = p->GetParamExpr();
    return true;
}

void TCaCompParamList::SetParamExpr(const QString& ACode, const QString& AExpr)
{
    TCaCompParam* p = GetItemByCode(ACode);
    // An unchanged text ends here, so setting the same expression again causes no work in the
    // parameter.
    if (!p || p->GetParamExpr() == AExpr)
        return;
    // The install height takes its expression through the silent setter, the other codes through
    // the ordinary one.
    if (ACode == ParamCodeInstallHeight)
        p->SetParamExprSilent(AExpr);
    else
        p->SetParamExpr(AExpr);
}

void TCaCompParamList::SetParamType(const QString& ACode, TCaParamType AType)
{
    TCaCompParam* p = GetItemByCode(ACode);
    if (p && p->GetParamType() != AType)
        p->SetParamType(AType);
}

// The owner is tested for the component interface but returned as the plain object, so that
// callers can ask it for the more special component interfaces. The result is null for an owner of
// another kind.
TObject* TCaCompParamList::GetOwnerComponent() const { return Supports<ICaBaseComponent>(FOwner) ? FOwner : nullptr; }

bool TCaCompParamList::CheckParamCorrect() const
{
    for (const auto& p : FItems)
        if (p->ErrType() != ceCorrect)
            return false;
    return true;
}

// Returns 1 without a target and 0 otherwise, also when nothing matched. The parameters are
// appended to what ATarget already holds, and they still belong to this list.
int TCaCompParamList::GetParamlistByGroup(const QString& AGroup, QList<TObject*>* ATarget, bool AOnlyChecked) const
{
    if (!ATarget)
        return 1;
    for (const auto& p : FItems)
        if (p->GetGroup() == AGroup && (!AOnlyChecked || p->GetIsChecked()))
            ATarget->append(p.get());
    return 0;
}

// Appends independent records that the target owns, so they stay usable after the parameters
// change or are freed.
int TCaCompParamList::GetCompCharacterList(std::vector<std::unique_ptr<TCaSimpleParam>>& ATarget) const
{
    for (const auto& p : FItems) {
        if (p->GetGroup() != ParamGroupCharacter)
            continue;
        auto rec = std::make_unique<TCaSimpleParam>();
        rec->FCode = p->GetCode();
        rec->FName = p->GetName();
        rec->FUnits = p->GetUnits();
        rec->FParamExpr = p->GetParamExpr();
        rec->FParamType = p->GetParamType();
        ATarget.push_back(std::move(rec));
    }
    return 0;
}

namespace {

quint64 NextOrderSerial()
{
    static std::atomic<quint64> serials{0};
    // Relaxed order is enough because only the uniqueness of the numbers matters. The added 1
    // makes the first serial 1 and leaves 0 to mark an unused name slot.
    return serials.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

// The result of one sort together with the texts it was made from, shared by all lists whose texts
// are equal. Apart from Compiled it does not change once it is shared; a list whose texts change
// lets go of it and takes another.
struct TCaCompParamList::TOrder {
    // Never 0 and never reused, unlike the order's address.
    const quint64 Serial = NextOrderSerial();
    size_t Hash = 0;
    // Codes and Exprs are the key, both by list position. The hash only narrows the search, and
    // equality of these texts decides.
    QStringList Codes;
    std::vector<QString> Exprs;
    // The list positions in the sequence in which Calc visits them.
    std::vector<qint32> Indexes;
    // The converted expressions of the first list calculated in this order, for the others.
    mutable std::vector<TCaCompiledExpr> Compiled;
};

namespace {

// The orders made so far by their texts' hash; lists of equal texts take the same one.
struct TOrderCache {
    std::mutex Lock;
    std::unordered_multimap<size_t, std::shared_ptr<const TCaCompParamList::TOrder>> Orders;
};

TOrderCache& OrderCache()
{
    static TOrderCache cache;
    return cache;
}

// Enough for the templates of a large project; past it the cache starts again (the lists keep
// the orders they hold).
constexpr size_t OrderCacheLimit = 20000;

// What the text of a parameter that does not show its own expression (a location, a name, a
// measured number) gives the order: the order reads only the bracketed names of a text, so all
// the texts without a bracket order alike and the lists of one kind share one order.
// AKinds: the kinds of the list's sections, found once for all the list's measured totals.
QString VolatileOrderText(const TCaCompParam& AParam, std::vector<TDigitizerType>& AKinds)
{
    // A measured total is a number: measuring every section for a text the order drops cost
    // more than the calculation.
    if (typeid(AParam) == typeid(TCaDigitizerParam) &&
        static_cast<const TCaDigitizerParam&>(AParam).TextIsMeasuredNumber(&AKinds))
        return QString();
    // Clearing a text without a bracket is what lets lists share: two components with different
    // names or locations both give an empty text here, whereas a text with a bracketed name is
    // kept whole.
    QString text = AParam.GetParamExpr();
    if (!text.contains(QLatin1Char('[')))
        text.clear();
    return text;
}

// Equal texts (as ==, unit by unit); shared ones (one text held once) without reading them.
bool SameString(const QString& A, const QString& B)
{
    // The length is compared first, then the address, and the characters only when both leave the
    // question open. Null and empty texts count as equal.
    return A.size() == B.size() &&
           (A.constData() == B.constData() || A.isEmpty() ||
            std::memcmp(A.constData(), B.constData(), size_t(A.size()) * sizeof(QChar)) == 0);
}
template <class TA, class TB>
bool SameStrings(const TA& A, const TB& B)
{
    // With both ends given, std::equal also answers false for sequences of different lengths, so
    // callers need not compare counts first.
    return std::equal(A.begin(), A.end(), B.begin(), B.end(), SameString);
}

using TRecentOrders = std::array<std::shared_ptr<const TCaCompParamList::TOrder>, 4>;

// AOrder first, the others after it in their order; the last one drops out.
void KeepRecent(TRecentOrders& ARecent, std::shared_ptr<const TCaCompParamList::TOrder> AOrder)
{
    // With A, B, C, D kept, taking C gives C, A, B, D, and taking a new E gives E, A, B, C. Unused
    // entries are null and stay behind the used ones, which the search in AttachOrder relies on
    // when it stops at the first null.
    auto at = std::find(ARecent.begin(), ARecent.end(), AOrder);
    if (at == ARecent.end())
        at = ARecent.end() - 1;
    std::rotate(ARecent.begin(), at, at + 1);
    ARecent.front() = std::move(AOrder);
}

} // namespace

// Tells whether the order the list holds still fits its texts. Positions index straight into
// FOrder->Exprs without a size check, so each change of the list's size has to drop the order
// first.
bool TCaCompParamList::OrderHolds() const
{
    if (!FOrder)
        return false;
    // Read before the texts: if an expression changes during the comparison, the stamp kept is the
    // older one and the next call compares everything again.
    const quint64 stamp = ExprTextChangeCount();
    std::vector<TDigitizerType> kinds;
    // No expression text has changed anywhere since the last full comparison, so only the
    // parameters that do not show their own expression can differ; their text comes from elsewhere
    // and is read again each time.
    if (stamp == FOrderStamp) {
        for (qint32 i : FOrderVolatile)
            if (!SameString(VolatileOrderText(*FItems[size_t(i)], kinds), FOrder->Exprs[size_t(i)]))
                return false;
        return true;
    }
    // Some expression has changed, perhaps in another list. If the texts here are all the same as
    // before, the order stays and only its stamp is renewed.
    for (size_t i = 0; i < FItems.size(); ++i) {
        const TCaCompParam& p = *FItems[i];
        if (!SameString(p.ShowsOwnExpr() ? p.GetParamExprObj()->GetExpr() : VolatileOrderText(p, kinds),
                        FOrder->Exprs[i]))
            return false;
    }
    FOrderStamp = stamp;
    return true;
}

// Finds or makes the order for the present texts in three steps of rising cost: the thread's
// recent orders, the shared cache by hash, and finally a new sort. Each step leaves FOrder,
// FOrderStamp and FOrderVolatile set together.
void TCaCompParamList::AttachOrder() const
{
    const quint64 stamp = ExprTextChangeCount();
    const size_t count = FItems.size();
    QVarLengthArray<QString, 32> exprs;
    exprs.reserve(qsizetype(count));
    QVarLengthArray<qint32, 64> volatileAt;
    std::vector<TDigitizerType> kinds;
    for (size_t i = 0; i < count; ++i) {
        const TCaCompParam* p = FItems[i].get();
        const bool own = p->ShowsOwnExpr();
        exprs.push_back(own ? p->GetParamExprObj()->GetExpr() : VolatileOrderText(*p, kinds));
        if (!own)
            volatileAt.push_back(qint32(i));
    }
    // Stored before any order is taken, because ShareCompiled uses these positions to know which
    // parameters to leave out.
    FOrderVolatile.assign(volatileAt.begin(), volatileAt.end());
    // Lists calculated one after another are mostly of one set or of a few in turn: the orders
    // this thread took last are compared before every text is hashed. Read after the texts,
    // since reading a text may calculate another list, which attaches its own order.
    thread_local TRecentOrders recent;
    for (auto hint = recent.begin(); hint != recent.end() && *hint; ++hint)
        if (SameStrings((*hint)->Exprs, exprs) && SameStrings((*hint)->Codes, FHashedCodes)) {
            std::rotate(recent.begin(), hint, hint + 1);
            FOrder = recent.front();
            FOrderStamp = stamp;
            ShareCompiled();
            return;
        }
    // The hash starts from the count and takes in the code and text of each position, so the same
    // parameters in another sequence normally give another hash, and the comparison of the texts
    // below separates them in any case.
    size_t hash = qHash(count);
    for (size_t i = 0; i < count; ++i)
        hash = qHashMulti(hash, FHashedCodes[qsizetype(i)], exprs[qsizetype(i)]);
    TOrderCache& cache = OrderCache();
    {
        // The lock covers only the search. It is free again before the sort, so a sort in one
        // thread does not hold up the others; two threads may then each add an equal order, and
        // either one serves later lists.
        const std::lock_guard<std::mutex> guard(cache.Lock);
        const auto [first, end] = cache.Orders.equal_range(hash);
        for (auto it = first; it != end; ++it)
            if (SameStrings(it->second->Codes, FHashedCodes) && SameStrings(it->second->Exprs, exprs)) {
                FOrder = it->second;
                FOrderStamp = stamp;
                KeepRecent(recent, FOrder);
                ShareCompiled();
                return;
            }
    }
    auto order = std::make_shared<TOrder>();
    // The sort writes into an array that already has its full size and raises an error for one
    // that is too short.
    order->Indexes.resize(count);
    // Runs before the texts are moved into the order, since the callback reads them from exprs.
    SortIndexesByReferences(
        int(count), [&exprs](int i) { return exprs[i]; },
        [this](const QString& AName) { return GetItemIndexByCode(AName); }, order->Indexes);
    order->Hash = hash;
    order->Codes = FHashedCodes;
    order->Exprs.assign(std::make_move_iterator(exprs.begin()), std::make_move_iterator(exprs.end()));
    FOrder = order;
    FOrderStamp = stamp;
    KeepRecent(recent, order);
    const std::lock_guard<std::mutex> guard(cache.Lock);
    if (cache.Orders.size() >= OrderCacheLimit)
        cache.Orders.clear();
    cache.Orders.emplace(hash, std::move(order));
}

// Fills the caller's array with the calculation order. Entries of a longer array beyond the
// parameter count keep their values.
void TCaCompParamList::GetSortIndexArray(std::vector<qint32>& AIndexes) const
{
    const size_t count = FItems.size();
    if (AIndexes.size() < count) {   // raises the shortage
        SortIndexesByReferences(
            Count(), [this](int i) { return FItems[size_t(i)]->GetParamExpr(); },
            [this](const QString& AName) { return GetItemIndexByCode(AName); }, AIndexes);
        return;
    }
    const std::shared_ptr<const TOrder> order = CalcOrder();
    std::copy(order->Indexes.begin(), order->Indexes.end(), AIndexes.begin());
}

// Hands the expressions converted by an earlier list of the same order to the parameters of this
// one, so they need not be converted again. Nothing happens while no list has finished a
// calculation with the order, because Compiled is then empty.
void TCaCompParamList::ShareCompiled() const
{
    const std::vector<TCaCompiledExpr>& compiled = FOrder->Compiled;
    if (compiled.size() != FItems.size())
        return;
    // FOrderVolatile is ascending, so one pass with a single marker is enough: with 2 and 5 in it,
    // positions 0, 1, 3 and 4 are shared. The skipped parameters may have different expressions
    // although the order sees the same text for them.
    auto skip = FOrderVolatile.begin();
    for (size_t i = 0; i < compiled.size(); ++i) {
        if (skip != FOrderVolatile.end() && size_t(*skip) == i) {
            ++skip;
            continue;
        }
        FItems[i]->GetParamExprObj()->ShareCompiled(compiled[i]);
    }
}

void TCaCompParamList::KeepCompiled(const TOrder& AOrder) const
{
    // The first list to finish fills Compiled and later ones leave it alone. A list that has
    // dropped or replaced the order during the calculation must not contribute either, since its
    // parameters may no longer match the order's positions.
    if (!AOrder.Compiled.empty() || FOrder.get() != &AOrder || AOrder.Indexes.size() != FItems.size())
        return;
    AOrder.Compiled.reserve(FItems.size());
    for (const auto& p : FItems)
        AOrder.Compiled.push_back(p->GetParamExprObj()->GetCompiled());
}

// Returns a shared pointer and not a reference, so that the order outlives a change of the list
// made while the caller works with it.
std::shared_ptr<const TCaCompParamList::TOrder> TCaCompParamList::CalcOrder() const
{
    if (!OrderHolds())
        AttachOrder();
    return FOrder;
}

// --- Builders ------------------------------------------------------------------------------

template <class TParam>
std::unique_ptr<TParam> TCaCompParamList::NewOwnedParam(const QString& ACode, const QString& ADefExpr)
{
    auto param = std::make_unique<TParam>();
    // The owner comes first because CheckNewParam accepts only a parameter that already belongs to
    // this list.
    param->SetOwner(this);
    param->SetCode(ACode);
    param->SetName(ACode);
    param->SetDefExpr(ADefExpr);
    param->SetParamExpr(ADefExpr);
    return param;
}

TCaCompParam* TCaCompParamList::AddParam(const QString& ACode, const QString& AName, const QString& ADefExpr,
                                         bool AIsSumCharacter, const QString& AGroup, TCaParamType AType,
                                         TCaParamInputType AInputType, TCaParamEditType AEditType)
{
    if (IndexOfName(AName) >= 0)
        throw ECaException(QStringLiteral("参数名称重复,无法新增!"));
    auto param = NewOwnedParam<TCaCompParam>(ACode, ADefExpr);
    param->SetGroup(AGroup);
    param->SetParamType(AType);
    param->SetISLock(false);
    param->SetParamEditType(AEditType);
    param->SetParamInputType(AInputType);
    param->SetIsSumCharacter(AIsSumCharacter);
    TCaCompParam* raw = param.get();
    Add(raw);
    param.release();   // the list owns it
    return raw;
}

int TCaCompParamList::AddDigitizerParam(const QString& ACode, const QString& AName, const QString& ADefExpr,
                                        bool AIsSumItem, const QString& AGroup, TCaParamType AType,
                                        const QString& ADigitizerCode)
{
    if (IndexOfName(AName) >= 0)
        throw ECaException(QStringLiteral("参数名称重复,无法新增!"));
    auto param = NewOwnedParam<TCaDigitizerParam>(ACode, ADefExpr);
    param->SetIsSumItem(AIsSumItem);
    param->SetISLock(true);
    param->SetGroup(AGroup);
    param->SetParamType(AType);
    param->SetDigitizerCode(ADigitizerCode);
    const int index = Add(param.get());
    param.release();   // the list owns it
    return index;
}

int TCaCompParamList::AddModulusParam(const QString& ACode, const QString& AName, const QString& AGroup,
                                      TCaParamType AType)
{
    if (IndexOfName(AName) >= 0)
        throw ECaException(QStringLiteral("参数名称重复,无法新增!"));
    // The expression 1 is both the default and the starting value.
    auto param = NewOwnedParam<TCaCompParam>(ACode, QStringLiteral("1"));
    param->SetIsSumItem(false);
    param->SetISLock(false);
    param->SetGroup(AGroup);
    param->SetParamType(AType);
    const int index = Add(param.get());
    param.release();   // the list owns it
    return index;
}

// Returns -1 when the code is already in use by a live parameter, where the builders above raise
// an error.
int TCaCompParamList::AddTestParam(const QString& ACode, const QString& AExpr, const QString& AUnits,
                                   const QString& AGroup, TCaParamType AType, TCaParamInputType AInputType,
                                   TCaParamEditType AEditType)
{
    if (IndexOfCode(ACode) >= 0)
        return -1;
    auto param = NewOwnedParam<TCaCompParam>(ACode, QString());
    // Replaces the empty expression from NewOwnedParam, so the default expression stays empty
    // while the current one is AExpr.
    param->SetParamExpr(AExpr);
    param->SetUnits(AUnits);
    param->SetGroup(AGroup);
    param->SetParamType(AType);
    param->SetISLock(true);
    param->SetParamEditType(AEditType);
    param->SetParamInputType(AInputType);
    if (AInputType == pitInput)
        param->SetIsSumCharacter(true);
    const int index = Add(param.get());
    param.release();   // the list owns it
    return index;
}

// Can be called repeatedly: a live parameter with the code is left as it is.
void TCaCompParamList::AddParamData(const QString& ACode)
{
    if (IndexOfCode(ACode) >= 0)
        return;
    TCaCompParam* p = AddParam(ACode, ACode, QString(), false, ParamGroupCalcParam, ptText, pitCommon, etEditBox);
    // Has to follow AddParam, which leaves its parameters unlocked.
    p->SetISLock(true);
    p->SetIsSumItem(false);
}

// Makes sure that the install height exists and is given in mm. A parameter already there keeps
// its expression; only a new one starts with 1200. The argument is not used and the result is
// false in either case.
bool TCaCompParamList::TransParamGroup(const QString&)
{
    TCaCompParam* p = GetItemByCode(ParamCodeInstallHeight);
    if (!p)
        p = AddParam(ParamCodeInstallHeight, ParamCodeInstallHeight, QStringLiteral("1200"), false, ParamGroupCalcParam,
                     ptNumber, pitDispose, etPopuWindow);
    p->SetUnits(QStringLiteral("mm"));
    return false;
}

// Puts the parameter behind the last one of its group: with the groups A, A, B a new A goes to
// position 2. A group not yet in the list starts at position 1, behind the first parameter, and in
// an empty list that position means append.
void TCaCompParamList::InsertByGroup(TCaCompParam* AParam)
{
    int last = -1;
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)]->GetGroup() == AParam->GetGroup())
            last = i;
    Insert(last >= 0 ? last + 1 : 1, AParam);
}

namespace {

struct TStdParam {
    // Codes and groups are held by reference, so an entry must not outlive the constants it names.
    // Expressions and units are held by value because they are often built in place.
    const QString& Code;
    QString DefExpr;
    bool SumCharacter;
    const QString& Group;
    TCaParamType Type;
    TCaParamInputType InputType;
    TCaParamEditType EditType;
    QString Units;
};

struct TStdDigitizerParam {
    const QString& Code;
    QString DefExpr;
    TCaParamType Type;
    const QString& DigitizerCode;
};

} // namespace

// The standard sets: the plain parameters first, then the digitizer parameters.
static void AddStdParams(TCaCompParamList& AList, std::initializer_list<TStdParam> AParams,
                         std::initializer_list<TStdDigitizerParam> ADigitizerParams)
{
    // The standard sets replace what is there, and clearing first also keeps the names and codes
    // of the old parameters from colliding with the new ones.
    AList.Clear();
    for (const TStdParam& p : AParams) {
        TCaCompParam* param = AList.AddParam(p.Code, p.Code, p.DefExpr, p.SumCharacter, p.Group, p.Type, p.InputType,
                                             p.EditType);
        // Units are set only where the entry gives some; the others keep what the parameter starts
        // with.
        if (!p.Units.isEmpty())
            param->SetUnits(p.Units);
    }
    for (const TStdDigitizerParam& d : ADigitizerParams)
        AList.AddDigitizerParam(d.Code, d.Code, d.DefExpr, false, ParamGroupGraphic, d.Type, d.DigitizerCode);
}

// An empty pair of braces in an entry stands for no expression or no units. The sequence of the
// entries is the sequence of the parameters in the list.
void TCaCompParamList::InitCompParam()
{
    AddStdParams(*this,
                 {
                     {ParamCodeCompName, {}, false, ParamGroupDescription, ptText, pitInput, etEditBox, {}},
                     {ParamCodeSpecModel, {}, false, ParamGroupDescription, ptText, pitInput, etEditBox, {}},
                     {ParamCodeOverHeight, QStringLiteral("否"), true, ParamGroupDescription, ptText, pitDispose,
                      etEditBox, {}},
                     {ParamCodeLocation, {}, false, ParamGroupDescription, ptText, pitCommon, etEditBox, {}},
                     {ParamCodeRemark, {}, false, ParamGroupDescription, ptText, pitCommon, etEditBox, {}},
                     {ParamCodeQuantity, {}, false, ParamGroupCalcResult, ptNumber, pitCommon, etPopuWindow, {}},
                     {ParamCodeSysNumber, {}, false, ParamGroupCalcParam, ptText, pitCommon, etReadOnlyItem, {}},
                 },
                 {
                     {ParamCodeDigitizerType, QStringLiteral("点"), ptNone, DigitizerCodeType},
                     {ParamCodeDigitizerColor, QStringLiteral("255"), ptNone, DigitizerCodeColor},
                     {ParamCodeArea, {}, ptNumber, DigitizerCodeArea},
                     {ParamCodeLinearTotal, {}, ptNumber, DigitizerCodeLinearTotal},
                     {ParamCodePointCount, {}, ptNumber, DigitizerCodePointCount},
                     {ParamCodeSegmentCount, {}, ptNumber, DigitizerCodeSegmentCount},
                 });
}

void TCaCompParamList::InitNoteCompParam()
{
    AddStdParams(*this,
                 {
                     {ParamCodeCompName, {}, false, ParamGroupDescription, ptText, pitInput, etEditBox, {}},
                     {ParamCodeOverHeight, QStringLiteral("否"), true, ParamGroupDescription, ptText, pitDispose,
                      etEditBox, {}},
                     {ParamCodeSysNumber, {}, false, ParamGroupCalcParam, ptText, pitCommon, etReadOnlyItem, {}},
                     {ParamCodeFloorCountLinked, QStringLiteral("否"), false, ParamGroupCalcParam, ptText, pitCommon,
                      etCanEditItem, {}},
                 },
                 {
                     {ParamCodeDigitizerType, QStringLiteral("便签"), ptNone, DigitizerCodeType},
                     {ParamCodeDigitizerColor, QStringLiteral("255"), ptNone, DigitizerCodeColor},
                 });
}

// The quantity has a bracketed name as its expression, so it depends on another parameter and the
// reference order matters in this set from the start.
void TCaCompParamList::InitTerminalCompParam()
{
    AddStdParams(
        *this,
        {
            {ParamCodeCompName, {}, false, ParamGroupDescription, ptText, pitInput, etEditBox, {}},
            {ParamCodeWireSection, {}, true, ParamGroupDescription, ptNumber, pitDispose, etEditBox, QStringLiteral("mm2")},
            {ParamCodeSpecModel, {}, false, ParamGroupDescription, ptText, pitInput, etEditBox, {}},
            {ParamCodeCraft, QStringLiteral("焊铜"), true, ParamGroupDescription, ptText, pitDispose, etEditBox, {}},
            {ParamCodeCabinetName, {}, true, ParamGroupDescription, ptText, pitDispose, etEditBox, {}},
            {ParamCodeLocation, {}, false, ParamGroupDescription, ptText, pitCommon, etEditBox, {}},
            {ParamCodeRemark, {}, false, ParamGroupDescription, ptText, pitCommon, etEditBox, {}},
            {ParamCodeQuantity, QStringLiteral("[导线数量]"), false, ParamGroupCalcResult, ptNumber, pitCommon,
             etPopuWindow, QStringLiteral("个")},
            {ParamCodeLoop, {}, false, ParamGroupCalcParam, ptText, pitCommon, etReadOnlyItem, {}},
            {ParamCodeWireQty, {}, false, ParamGroupCalcParam, ptNumber, pitCommon, etReadOnlyItem, QStringLiteral("根")},
            {ParamCodeInstallHeight, {}, false, ParamGroupCalcParam, ptNumber, pitDispose, etReadOnlyItem,
             QStringLiteral("mm")},
        },
        {
            {ParamCodeDigitizerType, QStringLiteral("点"), ptNone, DigitizerCodeType},
            {ParamCodeDigitizerColor, QStringLiteral("255"), ptNone, DigitizerCodeColor},
        });
}

void TCaCompParamList::InitVirtualPipeParam()
{
    AddStdParams(*this,
                 {
                     {ParamCodeCompName, QStringLiteral("虚拟管道"), false, ParamGroupDescription, ptText, pitCommon,
                      etReadOnlyItem, {}},
                 },
                 {
                     {ParamCodeDigitizerType, QStringLiteral("线"), ptNone, DigitizerCodeType},
                     {ParamCodeDigitizerColor, QStringLiteral("255"), ptNone, DigitizerCodeColor},
                 });
    // The parameter was added a moment ago, so the lookup needs no test for null. The lock comes
    // afterwards because AddParam unlocks what it adds.
    GetItemByCode(ParamCodeCompName)->SetISLock(true);
}

void TCaCompParamList::SetDigitizerUnits(const QString& ALengthUnits, const QString& AAreaUnits)
{
    const std::pair<const QString&, QString> units[] = {
        {ParamCodeArea, AAreaUnits},
        {ParamCodeLinearTotal, ALengthUnits},
        {ParamCodePointCount, QStringLiteral("个")},
        {ParamCodeRegionCount, QStringLiteral("个")},
        {ParamCodeSegmentCount, QStringLiteral("个")},
    };
    // Codes that the list does not have are passed over, so the same table serves sets with and
    // without measured parameters.
    for (const auto& [code, unit] : units)
        if (TCaCompParam* p = GetItemByCode(code))
            p->SetUnits(unit);
}

void TCaCompParamList::SetLayModeList(const QString& ADropDownItem)
{
    // The loop goes on after a match, so each parameter with this code gets the choices. The
    // comparison here is exact, unlike the lookup by code.
    for (const auto& p : FItems)
        if (p->GetCode() == ParamCodeLayMode) {
            p->SetParamEditType(etReadOnlyItem);
            p->SetDropDownItem(ADropDownItem);
        }
}

void TCaCompParamList::TransHorLayMode() { SetLayModeList(DropDownHorLayMode); }

void TCaCompParamList::TransVerLayMode() { SetLayModeList(DropDownVerLayMode); }

// --- Copies --------------------------------------------------------------------------------

std::unique_ptr<TCaCompParam> TCaCompParamList::NewStoredParam(const QString& AClassName)
{
    std::unique_ptr<TCaBaseItem> item = BaseItemFactory().CreateCaBaseItemByName(AClassName);
    // An item of another class gives null here and is freed by its own pointer. Ownership passes
    // on only after the cast has succeeded.
    auto* param = dynamic_cast<TCaCompParam*>(item.get());
    if (!param)
        return nullptr;
    item.release();
    return std::unique_ptr<TCaCompParam>(param);
}

std::unique_ptr<TCaCompParam> TCaCompParamList::NewParamFrom(const TCaCompParam* ASource)
{
    std::unique_ptr<TCaCompParam> param = NewStoredParam(ASource->ClassName());
    if (!param)   // a class that is not registered by name keeps its class all the same
        param = NewInstanceAs<TCaCompParam>(ASource->ClassType());
    // The owner is set before the contents are copied, so the parameter belongs to this list and
    // not to the source's.
    param->SetOwner(this);
    param->Assign(ASource);
    return param;
}

// Replaces the contents with copies of the source's parameters, deleted ones included. The hooks
// are left out on both sides, and the component gets its two duct notices once at the end instead.
void TCaCompParamList::Assign(const TObject* Src)
{
    const TCaCompParamList* src = ParamListOf(Src);
    if (!src)
        return;
    TCaPersistentBaseItem::Assign(Src);
    fInCalc = src->fInCalc;
    DropOrder();
    FItems.clear();
    FHashedCodes.clear();
    EmptyCodeHash();
    for (const auto& p : src->FItems)
        PlaceParam(NewParamFrom(p.get()), -1, false);
    NotifyHostCompDuctChange();
    NotifyCompDuctChange();
}

// Brings the input parameters in line with those of the source and leaves the other kinds alone.
// First the input parameters that the source lacks are deleted, then the source's are copied over
// the existing ones or inserted beside them.
void TCaCompParamList::CopyInputParam(const TObject* ASource)
{
    const TCaCompParamList* src = ParamListOf(ASource);
    if (!src)
        return;
    // Runs backwards because Delete shifts the parameters behind the deleted one.
    for (int i = Count() - 1; i >= 0; --i) {
        const TCaCompParam* p = FItems[size_t(i)].get();
        if (p->GetParamInputType() == pitInput && src->IndexOfCode(p->GetCode()) < 0)
            Delete(i);
    }
    // Remembers where the last source parameter ended up, so that new ones follow their neighbour.
    // With A, B here and the inputs A, X, B in the source, A is found at 0, X is inserted at 1,
    // and B is then found at 2.
    int pos = 0;
    for (const auto& s : src->FItems) {
        if (s->GetParamInputType() != pitInput || s->GetState() == stDel)
            continue;
        const int own = IndexOfCode(s->GetCode());
        if (own >= 0) {
            pos = own;
            FItems[size_t(own)]->Assign(s.get());
        } else {
            std::unique_ptr<TCaCompParam> made = NewParamFrom(s.get());
            Insert(pos + 1, made.get());
            made.release();   // the list owns it
            pos = pos + 1;
        }
    }
}

// Only adds: a code already in use by a live parameter keeps its own parameter unchanged, and the
// digitizer group is not taken over. The new parameters go to the end in the source's sequence.
void TCaCompParamList::MergeParamList(const TObject* ASource)
{
    const TCaCompParamList* src = ParamListOf(ASource);
    if (!src)
        return;
    for (const auto& s : src->FItems)
        if (s->GetGroup() != ParamGroupDigitizer && IndexOfCode(s->GetCode()) < 0)
            PlaceParam(NewParamFrom(s.get()), -1, true);
}

// Only overwrites parameters that exist here; it neither adds nor removes any. Inputs and the
// spacing parameter keep their present contents.
void TCaCompParamList::RestoreParam(const TObject* ASource)
{
    const TCaCompParamList* src = ParamListOf(ASource);
    if (!src)
        return;
    for (const auto& s : src->FItems) {
        if (s->GetParamInputType() == pitInput || s->GetName() == ParamCodeSpacing)
            continue;
        if (TCaCompParam* own = GetItemByCode(s->GetCode()))
            own->Assign(s.get());
    }
}

// Returns true only if at least one parameter was added, so result parameters whose codes are all
// present give false.
bool TCaCompParamList::AppendpgCalcRes(const TCaCompParamList* ASource)
{
    if (!ASource)
        return false;
    bool copied = false;
    for (const auto& s : ASource->FItems)
        if (SameText(s->GetGroup(), ParamGroupCalcResult) && IndexOfCode(s->GetCode()) < 0) {
            PlaceParam(NewParamFrom(s.get()), -1, true);
            copied = true;
        }
    return copied;
}

bool TCaCompParamList::DeletepgCalcRes()
{
    // Collected first because Delete changes FItems, which must not happen during a loop over it.
    // Each position is looked up just before its deletion, since the earlier ones have shifted it.
    std::vector<TCaCompParam*> results;
    for (const auto& p : FItems)
        if (SameText(p->GetGroup(), ParamGroupCalcResult))
            results.push_back(p.get());
    for (TCaCompParam* p : results)
        Delete(IndexOf(p));
    // Told here in any case, even when no result parameter existed or none of them was relevant to
    // the summary.
    UpdataCompSummary();
    return !results.empty();
}

// Freezes the length and the two heights: each expression is replaced by the number it has at that
// moment. The length comes first, so it is evaluated before the height expressions are
// overwritten.
void TCaCompParamList::ChangeVerSubCompParamExprToNumber(const QString& ALengthCode)
{
    for (const QString& code : {ALengthCode, ParamCodeStartHeight, ParamCodeEndHeight})
        if (TCaCompParam* p = GetItemByCode(code))
            p->SetParamExpr(FloatToStr(p->GetExprValue()));
}

// --- Environment ---------------------------------------------------------------------------

namespace {

// Where a name was found among the codes of one order, by the name's held text: while it is
// held here its characters cannot change, so the same characters at the same place are it.
struct TNameSlot {
    quint64 Serial = 0;
    QString Name;
    int Index = -1;
};
constexpr size_t NameSlotCount = 64;

} // namespace

int TCaCompParamList::IndexOfNameInOrder(const QString& AName) const
{
    // The lists of one order have its codes (a code that changes or moves drops the order), and
    // the names the evaluator asks for are the texts of the converted expressions the order
    // shares: the first list that looks a name up answers for the others.
    const TOrder* order = FOrder.get();
    // A text without an allocated buffer of its own, such as a literal, cannot be kept alive by
    // holding a copy, so its address is no reliable key. It takes the ordinary lookup, as does a
    // list without an order.
    if (!order || !const_cast<QString&>(AName).data_ptr().d_ptr())
        return GetItemIndexByCode(AName);
    thread_local std::array<TNameSlot, NameSlotCount> kept;
    // The low address bits say little because of alignment and are shifted away. The serial is
    // mixed in so that one name asked for in several orders tends to use different slots.
    const size_t at = size_t((quintptr(AName.constData()) >> 4) ^ (order->Serial * 0x9E3779B97F4A7C15ull >> 40)) %
                      NameSlotCount;
    TNameSlot& slot = kept[at];
    // The serial, address and length must all agree. A slot not yet used has serial 0, which no
    // order has, and a different name in the same slot simply replaces the old entry below.
    if (slot.Serial == order->Serial && slot.Name.constData() == AName.constData() && slot.Name.size() == AName.size())
        return slot.Index;
    const int index = GetItemIndexByCode(AName);
    slot.Serial = order->Serial;
    slot.Name = AName;
    // A result of -1 is remembered too, so names that are not parameters are also looked up only
    // once while the slot lasts.
    slot.Index = index;
    return index;
}

bool TCaCompParamList::GetValueByName(const QString& Name, double& Value)
{
    // This name is answered with 0 before any lookup, even when the list has a parameter with that
    // code.
    if (SameText(Name, ParamCodeDia)) {
        Value = 0;
        return true;
    }
    TCaCompParam* p = GetParam(IndexOfNameInOrder(Name));
    // A parameter that is being calculated has no value yet, so a reference back to it fails here
    // instead of recursing. Text parameters are refused as well; GetTextByName serves those.
    if (!p || p->GetInCalc() || !p->Calced() || p->GetParamType() != ptNumber)
        return false;
    Value = p->GetParamValue();
    return true;
}

IScript* TCaCompParamList::GetObjectByName(const QString& Name)
{
    auto* owner = Supports<IScript>(FOwner);
    return owner ? owner->GetObjectByName(Name) : nullptr;
}

bool TCaCompParamList::GetTextByName(const QString& Name, QString& Text)
{
    TCaCompParam* p = GetItemByCode(Name);
    if (!p || p->GetInCalc() || !p->Calced()) {
        // Unlike GetValueByName, which leaves its output alone on failure, this one empties it.
        Text.clear();
        return false;
    }
    Text = p->GetParamResult();
    return true;
}

ICaTextScript* TCaCompParamList::GetTextScriptIntfByName(const QString& Name)
{
    auto* owner = Supports<ICaTextScript>(FOwner);
    return owner ? owner->GetTextScriptIntfByName(Name) : nullptr;
}

QString TCaCompParamList::GetCaMathExpr(const QString& AOrgExpr, TCaExprType AExprType, bool AExpandAllExpr,
                                        TObject* Sender)
{
    // Only parameter names are expanded; other kinds of expression go back as they came.
    if (AExprType != etParamName)
        return AOrgExpr;
    TCaCompParam* p = GetItemByCode(AOrgExpr);
    if (!p)
        return UnknownParamMathExpr(this, FOwner, Sender, AOrgExpr, AExpandAllExpr);
    const TCaDispExprType disp = p->GetDispExprType();
    // A parameter met again while its own expression is expanded shows its value: a cycle
    // of references must end.
    if (disp == deNotDisp || p->GetInMathExpr() || !(AExpandAllExpr || disp == deDisp))
        return FloatToStr(p->GetParamValue());
    QString text = p->GetParamMathExpr();
    const QString code = p->GetCode();
    // These four lengths carry their code in braces behind the expression: with an expression
    // shown as 3+2 the text is 3+2 followed by the braced code.
    if (code == ParamCodeTotalResvLen || code == ParamCodeResvLen || code == ParamCodeTotalAddLen ||
        code == ParamCodeAddLen)
        text += QLatin1Char('{') % code % QLatin1Char('}');
    return text;
}

// --- Calculation and messages --------------------------------------------------------------

int TCaCompParamList::Calc()
{
    if (FCalced)
        return 0;
    // Held: a calculation that changes the list drops the list's order.
    const std::shared_ptr<const TOrder> order = CalcOrder();
    fInCalc = true;
    try {
        auto* comp = Supports<ICaBaseComponent>(FOwner);
        for (qint32 i : order->Indexes) {
            TCaCompParam* p = GetParam(i);
            if (!p)   // a calculation removed parameters
                continue;
            p->Calc();
            // A parameter that could not be finished is passed to the component's pool; without an
            // owning component it stays uncalculated.
            if (!p->Calced() && comp)
                comp->AddToCalcPool(p);
        }
    } catch (...) {
        fInCalc = false;
        throw;
    }
    // Done after the loop, when each parameter of the order has had its turn; KeepCompiled itself
    // checks that the list still holds this order.
    KeepCompiled(*order);
    FCalced = true;
    fInCalc = false;
    return 0;
}

// Marks the list as not calculated and spreads the message. It goes up only for upMsg, only if it
// did not come from the owner, and only while the owner's summary counts as calculated, so an
// owner already marked is not told again.
void TCaCompParamList::Notify(TObject* Src, TMsgType Msg)
{
    FCalced = false;
    if (Msg == upMsg && FOwner && FOwner != Src) {
        auto* summary = Supports<ICaSummary>(FOwner);
        auto* owner = Supports<IMessage>(FOwner);
        if (summary && owner && summary->Calced())
            owner->Notify(this, upMsg);
    }
    // Indexes: a parameter told may change the list.
    for (size_t i = 0; i < FItems.size(); ++i)
        if (TCaCompParam* p = FItems[i].get(); p != Src)
            p->Notify(this, downMsg);
}

void TCaCompParamList::ParamCodeChangedNotify(TObject* Src, const QString& OldCode, const QString& NewCode,
                                              TMsgType Msg)
{
    // The position is checked anew for each step, as a parameter told may change the list.
    // Digitizer parameters are left out.
    for (int i = 0; i < Count(); ++i)
        if (TCaCompParam* p = GetParam(i); p && !Supports<TCaDigitizerParam>(p))
            p->ParamCodeChangedNotify(Src, OldCode, NewCode, downMsg);
    if (Msg == upMsg)
        if (auto* comp = Supports<ICaBaseComponent>(FOwner))
            comp->ParamCodeChangedNotify(Src, OldCode, NewCode, upMsg);
}

// Project and system components have separate interfaces, and the first that fits is told. Without
// an owning component nothing happens.
void TCaCompParamList::UpdataCompSummary()
{
    TObject* comp = GetOwnerComponent();
    if (auto* prjComp = Supports<ICaComponent>(comp))
        prjComp->CompSummaryParamChanged();
    else if (auto* sysComp = Supports<ICaSysComponent>(comp))
        sysComp->CompSummaryParamChanged();
}

void TCaCompParamList::NotifyCompDuctChange()
{
    if (auto* comp = Supports<ICaComponent>(GetOwnerComponent()))
        comp->NotifyCompDuctChange();
}

void TCaCompParamList::NotifyHostCompDuctChange()
{
    if (auto* comp = Supports<ICaComponent>(GetOwnerComponent()))
        comp->NotifyHostCompDuctChange();
}

// Parameters are compared position by position, so equal ones in another sequence count as
// different. The calculation flags count too: a calculated list differs from an uncalculated one
// with the same contents.
bool TCaCompParamList::Equals(const TObject* Item) const
{
    const TCaCompParamList* other = ParamListOf(Item);
    if (!other || !TCaPersistentBaseItem::Equals(Item) || FCalced != other->FCalced || fInCalc != other->fInCalc ||
        Count() != other->Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!FItems[size_t(i)]->Equals(other->FItems[size_t(i)].get()))
            return false;
    return true;
}

// --- Persistence ---------------------------------------------------------------------------

int TCaCompParamList::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(QStringLiteral("CPLIST"));
    WriteText(Stream, QString(QLatin1Char('<') % name % QLatin1String(" CA=\"") % BoolToXMLStr(FCalced) % QLatin1String("\">")));
    for (const auto& p : FItems)
        WriteChild(Stream, p.get(), QString());
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
    return 0;
}

void TCaCompParamList::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    FCalced = XMLStrToBool(Attrs.ValueFromNameDef("CA", QString()));
}

void TCaCompParamList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    // Its own element when the list is the root of what is read.
    if (SameText(Name, QStringLiteral("CPLIST"))) {
        ReadAttributes(Attrs);
        return;
    }
    if (!SameText(Name, QStringLiteral("CP")))
        return;
    QString className;
    // An element without a class name, or with one that gives no parameter, is passed over, and
    // Child stays as the caller set it.
    if (!Attrs.TryGetValueFromName("ParamType", className))
        return;
    std::unique_ptr<TCaCompParam> param = NewStoredParam(className);
    if (!param)
        return;
    param->SetOwner(this);
    // Its attributes before it enters the list: a damaged element is freed, and the code
    // index takes the code it read.
    TObject* none = nullptr;
    param->StartElement(SelfAttrMarker, Attrs, none);
    // Taken before the move, since the list holds the pointer afterwards and Child still needs it.
    // CheckNewParam is not called, so stored parameters with equal codes are all kept, and lookups
    // find the first.
    TCaCompParam* raw = param.get();
    PlaceParam(std::move(param), -1, true);
    Child = raw;
}

namespace {

// The components of one kind have the same codes in the same order: a list read on a thread takes
// the codes of a list read before it there when they are equal, so that both hold one array (the
// first change of either copies it). The few kept are those of the last kinds read.
void ShareCodesReadBefore(QStringList& ACodes)
{
    constexpr int Kept = 4;
    thread_local std::array<QStringList, Kept> kept;
    thread_local int next = 0;
    // Comparing the addresses first recognises an array that is already shared without reading the
    // codes.
    for (const QStringList& codes : kept)
        if (codes.constData() == ACodes.constData() || codes == ACodes) {
            ACodes = codes;
            return;
        }
    // The four places are filled in turn: after 3 the next is 0 again, so the oldest entry is
    // replaced.
    kept[size_t(next)] = ACodes;
    next = (next + 1) % Kept;
}

} // namespace

int TCaCompParamList::EndElement(const QString& Name, int& PopAction)
{
    const int r = TCaPersistentBaseItem::EndElement(Name, PopAction);
    // A value other than 0 is taken as the end of the list's own element. No more parameters are
    // expected then, so spare capacity is given back.
    if (PopAction != 0) {
        FItems.shrink_to_fit();
        // Squeezed before the codes are shared, because squeezing a shared array could split it
        // into separate copies again.
        FHashedCodes.squeeze();
        ShareCodesReadBefore(FHashedCodes);
        FCodeHash.shrink_to_fit();
    }
    return r;
}

// Reads parameters from a DOM node and appends them to those already there. Any child element with
// a ParamType attribute counts, whatever its name, and those without one or with an unusable class
// are skipped.
int TCaCompParamList::ReadFromXMLNode(const QDomElement& Node)
{
    for (QDomElement child = Node.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        QString className;
        if (GetXMLAttrStr(child, QStringLiteral("ParamType"), className) != 0)
            continue;
        std::unique_ptr<TCaCompParam> param = NewStoredParam(className);
        if (!param)
            continue;
        param->SetOwner(this);
        // Read before the parameter enters the list, so that PlaceParam records the code from the
        // element and not an empty one.
        param->ReadFromXMLNode(child);
        PlaceParam(std::move(param), -1, true);
    }
    return 0;
}
