/*
 * Works out how much one component contributes to a bill item or quota: a line takes a sum from
 * the component summary by its sum code, multiplies it by the adjustment coefficient and divides
 * it by the unit coefficient of its bound item. Lines form a tree, typically a bill item with its
 * quotas below, and the list holds the top lines. Calc runs from the sub-lines upward and hands
 * the result to the bound item, while Notify climbs the owners to clear their calculated flags.
 * Display texts are cached by sum code, and deleting a line first unbinds its item.
 */
#include "BusiModel/quantities/unCaCompQtyStat.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/expressions/unCaExprTransMaker.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaHashTableString.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/foundation/unCaUnitExchanger.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include <QScopeGuard>
#include <QRegularExpression>
#include <QStringBuilder>
#include <cmath>

namespace {

const QString NoSumItem = QStringLiteral("未找到合计项名");
// Also serves as a marker: texts coming from the summary are tested for it, so it has to stay
// equal to what the summary writes on failure.
const QString ErrorText = QStringLiteral("错误");

// Shared by the whole process and not owned: the table set here must outlive its use. Null means
// that UnitTable falls back on its own table.
const TCaUnitExchanger* GUnitExchanger = nullptr;

const TCaUnitExchanger* UnitTable()
{
    if (GUnitExchanger)
        return GUnitExchanger;
    // Built once, on the first call that finds no table set. A missing file or a failed read
    // leaves an empty table instead of a null pointer, so callers need no check.
    static const std::unique_ptr<TCaUnitExchanger> own = [] {
        auto table = std::make_unique<TCaUnitExchanger>();
        TCaStbFile file;
        if (file.ReadFromXMLFile(SysDataPath() + QStringLiteral("SysData.stb")) == 0) {
            try {
                table->ReadOptionFromStbFile(&file);
            } catch (const std::exception&) {
                // Drops what was read before the exception, so that no half-filled table is used.
                table->Clear();
            }
        }
        return table;
    }();
    return own.get();
}

// A text that is no number, such as the error text of the summary, counts as 0.
double NumberOr0(const QString& AText)
{
    double value = 0;
    return TryStrToFloat(AText.trimmed(), value) ? value : 0;
}

// Everything but T and TRUE, in either case, reads as false, an empty text included.
bool ReadBool(const QString& AText) { return SameText(AText, QStringLiteral("T")) || SameText(AText, QStringLiteral("TRUE")); }

QString BoolText(bool AValue) { return AValue ? QStringLiteral("T") : QStringLiteral("F"); }

// Different texts ignoring case; two empty texts are equal.
bool DiffersIgnoringCase(const QString& A, const QString& B) { return !SameText(A, B); }

TObject* OwnerOf(TObject* AObj)
{
    auto* node = Supports<IBaseItem>(AObj);
    return node ? node->GetOwner() : nullptr;
}

// The search starts at the owner, so an object that is itself a T is not its own result. It ends
// with null at the first owner that is no IBaseItem.
template <class T> T* FirstOwnerOf(const TObject* AFrom)
{
    for (TObject* cur = OwnerOf(const_cast<TObject*>(AFrom)); cur; cur = OwnerOf(cur))
        if (auto* found = Supports<T>(cur))
            return found;
    return nullptr;
}

// Appends a quantity line between its insertion hooks; -1 for anything else.
int AddLineWithHooks(TObject* AList, std::vector<TObject*>& AItems, TObject* AObj)
{
    auto* line = Supports<TCaBaseItem>(AObj);
    if (!line || !Supports<ICaStatQtyLine>(AObj))
        return -1;
    // Both hooks get the index the line will have: BeforeInsert runs while the list is still
    // without it, AfterInsert once it is in place.
    const int index = int(AItems.size());
    line->BeforeInsert(AList, index);
    AItems.push_back(AObj);
    line->AfterInsert(AList, index);
    return index;
}

// Copies of the source's lines, owned by AOwner, appended without hooks.
template <class TLine> void CopyLines(TObject* AOwner, std::vector<TObject*>& AItems, const TCaBaseItemList* ASrc)
{
    for (int i = 0; i < ASrc->Count(); ++i) {
        auto line = std::make_unique<TLine>();
        // The owner has to be set before Assign: TCaCompQtyStat::Assign climbs the owners to find
        // the component whose parameters decide what is copied.
        line->SetOwner(AOwner);
        TLine* raw = line.get();
        AItems.push_back(line.release());
        raw->Assign(ASrc->GetItem(i));
    }
}

} // namespace

// Passing null returns to the table read from the system file.
void TCaCompQtyStat::SetUnitExchanger(const TCaUnitExchanger* AExchanger) { GUnitExchanger = AExchanger; }

TCaCompQtyStat::TCaCompQtyStat()
    : FHashString(std::make_unique<TCaHashTableString>(64)),
      FQtyExpr(std::make_unique<TCaExpr>()),
      FAdjCoefExpr(std::make_unique<TCaExpr>()),
      FItemCreator(NewItemCreatorFor(this)),
      FExprTransMaker(std::make_unique<TCaExprTransMakerEx>())
{
    // The owner is set in the body, once the members are built.
    FExprTransMaker->SetOwner(this);
    // The coefficient of a new line is the number 1, known without evaluating it: every line
    // read from a file is made so first.
    FAdjCoefExpr->SetExpr(QStringLiteral("1"));
    FAdjCoefExpr->SetValue(1);
    FAdjCoefExpr->SetCalced(true);
}

// Defined here, where the types held by the unique_ptr members are complete, as their deletion
// requires.
TCaCompQtyStat::~TCaCompQtyStat() = default;

// --- Owners ----------------------------------------------------------------------------------------

bool TCaCompQtyStat::IsQuotaLine() const { return Supports<TCaQuota>(FStatItem) != nullptr; }

// A quota that names a summary by ID path has it looked up from the quota's root; other lines take
// the nearest summary among their owners. When the path leads nowhere the result is null, with no
// second try among the owners, so callers have to check it.
TCaCompSummary* TCaCompQtyStat::OwnerCompSummary()
{
    if (auto* quota = Supports<TCaQuota>(FStatItem); quota && !quota->GetCompSummaryIDPath().isEmpty()) {
        TObject* root = quota->GetRoot();
        return root ? Supports<TCaCompSummary>(quota->GetRelativeCompSummary(root)) : nullptr;
    }
    return FirstOwnerOf<TCaCompSummary>(this);
}

TObject* TCaCompQtyStat::GetOwnerCompSummary() { return OwnerCompSummary(); }

TCaComponent* TCaCompQtyStat::GetOwnerComponent() const { return FirstOwnerOf<TCaComponent>(this); }

// The layer depends on the direct owner alone: a line in a list, or one without an owner, is first
// layer.
bool TCaCompQtyStat::IsFirstLayerStat() const { return !Supports<TCaCompQtyStat>(FOwner); }

TCaCompQtyStat* TCaCompQtyStat::GetFirstLayerStat()
{
    auto* parent = Supports<TCaCompQtyStat>(FOwner);
    return parent ? parent->GetFirstLayerStat() : this;
}

// Begins with the line itself, so a bill line returns its own item and a quota line finds the one
// of the line above it.
TCaListing* TCaCompQtyStat::GetCaListing() const
{
    for (const TCaCompQtyStat* line = this; line; line = Supports<TCaCompQtyStat>(line->FOwner))
        if (auto* listing = Supports<TCaListing>(line->FStatItem))
            return listing;
    return nullptr;
}

// --- Sum code and expressions -------------------------------------------------------------------

QString TCaCompQtyStat::GetSumCode() const
{
    // A quota line whose code has no unit in the summary falls back on the general quantity code.
    // FSumCode itself is not changed, so the result can differ from the stored code; lookups in
    // the summary go through this method for that reason.
    if (IsQuotaLine())
        if (TCaCompSummary* summary = const_cast<TCaCompQtyStat*>(this)->OwnerCompSummary();
            summary && summary->GetSumUnitByCode(FSumCode).isEmpty())
            return ParamCodeQuantity;
    return FSumCode;
}

void TCaCompQtyStat::SetSumCode(const QString& Value)
{
    // The code is stored first because AssignCompSummary asks GetSumCode for it. Nothing is sent
    // up from here.
    FSumCode = Value;
    AssignCompSummary(OwnerCompSummary());
}

// The line's own code counts first; the lines above are asked only while the codes are empty.
QString TCaCompQtyStat::GetParSumCode() const
{
    for (const TCaCompQtyStat* line = this; line; line = Supports<TCaCompQtyStat>(line->FOwner))
        if (const QString code = line->GetSumCode(); !code.isEmpty())
            return code;
    return QString();
}

void TCaCompQtyStat::AssignCompSummary(TCaCompSummary* ASummary)
{
    // Without a summary the quantity expression stays as it was.
    if (ASummary)
        FQtyExpr->SetExpr(ASummary->GetSumQtyMathExprByCode(GetSumCode()));
}

// Each line finds its summary anew, since a quota can point to another one than the line above it.
void TCaCompQtyStat::ReSetSumCode()
{
    AssignCompSummary(OwnerCompSummary());
    for (int i = 0; i < Count(); ++i)
        if (TCaCompQtyStat* sub = GetSubStat(i))
            sub->ReSetSumCode();
}

void TCaCompQtyStat::AssignSumCode(const QString& ACode)
{
    // The order matters: SetQty can clear the sum code, so the code has to come after it. With an
    // empty code, or without a summary, the expression stays at 1.
    SetQty(1);
    if (!ACode.isEmpty())
        SetSumCode(ACode);
}

// Takes expression, script and name from a component parameter, the name becoming the sum code.
// The notice goes up even if the values were the same before.
void TCaCompQtyStat::AssignCeParam(TObject* ACaCompParam)
{
    auto* param = Supports<TCaCompParam>(ACaCompParam);
    if (!param)
        return;
    FQtyExpr->SetExpr(param->GetParamExpr());
    const QString script = param->GetCalcScript();
    // Splitting an empty text would give a list with one empty line, so an empty script is kept as
    // an empty list.
    FCalcScript = script.isEmpty() ? QStringList() : script.split(QLatin1Char('\n'));
    // Written directly, as SetSumCode would replace the parameter's expression with the one from
    // the summary.
    FSumCode = param->GetName();
    SendUp();
}

QString TCaCompQtyStat::GetQtyExprText() const { return FQtyExpr->GetExpr(); }

// A newly entered expression no longer stands for a sum item, so the code is dropped. The
// comparison ignores case: a text that differs only in case is not taken over and the code
// survives.
void TCaCompQtyStat::SetQtyExprWithoutNotify(const QString& Value)
{
    if (!DiffersIgnoringCase(FQtyExpr->GetExpr(), Value))
        return;
    FQtyExpr->SetExpr(Value);
    FSumCode.clear();
}

void TCaCompQtyStat::SetQtyExpr(const QString& Value)
{
    // Tested here too, because the call below does not tell whether it changed something and an
    // unchanged text must not trigger a recalculation.
    if (!DiffersIgnoringCase(FQtyExpr->GetExpr(), Value))
        return;
    SetQtyExprWithoutNotify(Value);
    SendUp();
}

// Unlike SetQtyExpr this keeps the sum code and sends nothing up, so a call made while Calc runs
// the script leaves the calculated flags alone.
void TCaCompQtyStat::ScriptSetQtyExpr(const QString& Value)
{
    if (DiffersIgnoringCase(FQtyExpr->GetExpr(), Value))
        FQtyExpr->SetExpr(Value);
}

void TCaCompQtyStat::SetCalcScript(const QString& Value)
{
    if (!DiffersIgnoringCase(GetCalcScript(), Value))
        return;
    // The two-character line end stands first in the pattern, so that it counts as one break:
    // "a\r\nb" gives two lines, not three with an empty one between.
    FCalcScript = Value.isEmpty() ? QStringList() : Value.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    FSumCode.clear();
    SendUp();
}

QString TCaCompQtyStat::GetAdjCoefExpr() const { return FAdjCoefExpr->GetExpr(); }

void TCaCompQtyStat::SetAdjCoefExpr(const QString& Value)
{
    if (!DiffersIgnoringCase(FAdjCoefExpr->GetExpr(), Value))
        return;
    FAdjCoefExpr->SetExpr(Value);
    // The coefficient is part of the cached display texts, so they have to be built again.
    ClearHashString();
    SendUp();
}

double TCaCompQtyStat::GetAdjCoef() const { return FAdjCoefExpr->GetValue(); }

void TCaCompQtyStat::SetNotes(const QString& Value)
{
    if (Value == FNotes)
        return;
    FNotes = Value;
    FNotesModify = true;
}

// Replaces the notes and drops the modified mark that SetNotes sets. Giving SetNotes the text
// already held leaves the mark as it is.
void TCaCompQtyStat::SetSysNotes(const QString& ANotes)
{
    FNotes = ANotes;
    FNotesModify = false;
}

// Pads the notes on both sides to about the width of AText. With 4 characters against 10, k is 3
// and the result has 3 + 4 + 3 = 10. The width can be off by one when the difference is odd. Notes
// at least as long as AText get a single space at the end.
QString TCaCompQtyStat::GetOffSetNotes(const QString& AText) const
{
    if (FNotes.size() >= AText.size())
        return FNotes + QLatin1Char(' ');
    const int k = std::max<int>(1, int(AText.size() - FNotes.size()) / 2);
    const QString pad(k, QLatin1Char(' '));
    return pad + FNotes + pad;
}

// Builds the text form of what Coefficient does with numbers. "A+B" with coefficient 2 and unit
// coefficient 100 becomes "((A+B)*2)/100"; a factor of 1 adds nothing, and a plain "0" stays bare.
// The brackets keep the operators inside AExpr from binding to the factor.
QString TCaCompQtyStat::WrapWithCoef(const QString& AExpr)
{
    if (SameText(AExpr, QStringLiteral("0")))
        return QStringLiteral("0");
    QString result = AExpr;
    if (const double c = GetAdjCoef(); c != 1)
        result = QLatin1Char('(') % result % QLatin1String(")*") % FloatToStr(c);
    if (const double u = GetUnitCoef(); u != 1)
        result = QLatin1Char('(') % result % QLatin1String(")/") % FloatToStr(u);
    return result;
}

QString TCaCompQtyStat::GetQtyExprWithCoef()
{
    TCaCompSummary* summary = OwnerCompSummary();
    return WrapWithCoef(summary ? summary->GetSumQtyMathExprByCode(GetSumCode()) : QStringLiteral("0"));
}

QString TCaCompQtyStat::GetQtyExprWithCoefErr()
{
    TCaCompSummary* summary = OwnerCompSummary();
    const QString expr = summary ? summary->GetSumQtyExprByCodeErr(GetSumCode()) : QStringLiteral("0");
    // One failed part makes the whole expression an error, so the text is replaced before factors
    // are put around it.
    return expr.contains(ErrorText) ? ErrorText : WrapWithCoef(expr);
}

bool TCaCompQtyStat::SumItemMissing()
{
    TCaCompSummary* summary = OwnerCompSummary();
    // The name of the item found is compared once more, exactly, so a looser match by
    // FindItemByName counts as missing.
    return !summary || !summary->GetCompSumCondList()->FindItemByName(GetSumCode()) ||
           summary->GetCompSumCondList()->FindItemByName(GetSumCode())->GetName() != GetSumCode();
}

QString TCaCompQtyStat::GetDisPlayMathExpr()
{
    if (SumItemMissing())
        return NoSumItem;
    const QString expr = GetQtyExprWithCoefErr();
    return expr.contains(ErrorText) ? ErrorText : expr;
}

QString TCaCompQtyStat::GetChsExpr()
{
    QString expr = GetQtyExprWithCoef();
    if (expr.isEmpty())
        return expr;
    if (TCaComponent* comp = GetOwnerComponent(); comp && comp->GetParamList()) {
        TCaCompParamList* params = comp->GetParamList();
        // The brackets belong to the text searched for, so a parameter B replaces [B] but leaves
        // [B1] alone. They vanish with the code, and the name stands without them.
        for (int i = 0; i < params->Count(); ++i)
            if (TCaCompParam* p = params->GetParam(i))
                expr.replace(QLatin1Char('[') % p->GetCode() % QLatin1Char(']'), p->GetName(), Qt::CaseInsensitive);
    }
    // The operators are converted last, after the codes have been looked up in their original
    // form.
    return ToFullWidthOperators(expr);
}

// --- Quantities ------------------------------------------------------------------------------------

double TCaCompQtyStat::Coefficient(double ASum)
{
    // A sum of 250 with coefficient 1.2 and unit coefficient 100 gives 250 * 1.2 / 100 = 3.
    // Rounding is left to the callers, which use different precisions.
    double value = ASum * GetAdjCoef();
    if (const double u = GetUnitCoef(); u != 1)
        value /= u;
    return value;
}

// Asks the summary anew each time instead of using the display cache. A missing summary and a sum
// that is no number both give 0.
double TCaCompQtyStat::GetQty()
{
    TCaCompSummary* summary = OwnerCompSummary();
    const double sum = summary ? NumberOr0(summary->GetSumQtyByCode(GetSumCode())) : 0;
    return RoundFloat(Coefficient(sum), -6);
}

// The number is stored as an expression text, so the rules of SetQtyExpr apply, the clearing of
// the sum code among them.
void TCaCompQtyStat::SetQty(double Value) { SetQtyExpr(FloatToStr(Value)); }

QString TCaCompQtyStat::GetDisPlayQty()
{
    const QString code = GetSumCode();
    QString text;
    // The sum code is the key, so a changed code finds its own entry and needs no clearing.
    // Changes to coefficient, units or name keep the key and therefore call ClearHashString.
    if (FHashString->ValueOf(code, text))
        return text;
    // This test has to come first: it is true without a summary, which allows the next branch to
    // use the summary unchecked.
    if (SumItemMissing())
        text = NoSumItem;
    else if (const QString quick = OwnerCompSummary()->QuickGetSumQtyByCode(code); quick == ErrorText)
        text = ErrorText;
    else
        text = FloatToStr(RoundFloat(Coefficient(NumberOr0(quick)), -6));
    // The two failure texts are cached like numbers and stay until the cache is cleared.
    FHashString->Add(code, text);
    return text;
}

// An empty specification accepts the summary whatever its own is; a different one gives 0. The
// precision is the one configured for "Qty", not the fixed one of GetQty.
double TCaCompQtyStat::GetQtyBySpec(const QString& ASpec)
{
    TCaCompSummary* summary = OwnerCompSummary();
    double sum = 0;
    if (summary && (ASpec.isEmpty() || ASpec == summary->GetCompSpec()))
        sum = summary->GetSumQtyValueByCode(GetSumCode());
    return RoundFloat(Coefficient(sum), qint8(GetPrecesion(QStringLiteral("Qty"))));
}

// An empty specification never exists here, although GetQtyBySpec accepts it.
bool TCaCompQtyStat::IsExistSpec(const QString& ASpec)
{
    TCaCompSummary* summary = OwnerCompSummary();
    return !ASpec.isEmpty() && summary && ASpec == summary->GetCompSpec();
}

QString TCaCompQtyStat::GetPrjSpec()
{
    TCaCompSummary* summary = OwnerCompSummary();
    return summary ? summary->GetCompSpec() : QString();
}

// --- The bound item ---------------------------------------------------------------------------------

QString TCaCompQtyStat::StatKey() const { return FID == 0 ? QString() : GetIDPath(); }

void TCaCompQtyStat::SetStatItem(TObject* AItem)
{
    auto* item = Supports<TCaStatItem>(AItem);
    // Binding the same item again does nothing, so no quantity is handed over. The same holds for
    // null on an unbound line, which thereby keeps a stored FStatID for a later lookup.
    if (item == FStatItem)
        return;
    // The key is the line's ID path, under which the item files this line's share. The old and the
    // new item are both addressed with it.
    const QString key = StatKey();
    if (FStatItem) {
        FStatID.clear();
        // Withdraws this line's share before the pointer is dropped, otherwise the old item would
        // go on counting it.
        FStatItem->DeleCompStatQty(key);
        FStatItem = nullptr;
    }
    FStatItem = item;
    if (!item) {
        FStatID.clear();
        return;
    }
    // An item without a stat ID is still bound, but gets no quantity from here.
    if (const QString id = item->GetStatID(); !id.isEmpty()) {
        FStatID = id;
        item->SetCompStatQty(key, GetQty());
    }
}

// Sets the pointer alone. Neither FStatID nor the quantities kept by the old and new item change,
// unlike in SetStatItem.
void TCaCompQtyStat::LinkStatItem(TObject* AItem) { FStatItem = Supports<TCaStatItem>(AItem); }

QString TCaCompQtyStat::GetUnits() const { return FStatItem ? FStatItem->GetUnits() : QString(); }

// The units belong to the bound item, so a change shows in the other lines linked to it;
// ClearHashString empties their caches too.
void TCaCompQtyStat::SetUnits(const QString& Value)
{
    if (!FStatItem)
        return;
    if (FStatItem->GetUnits() != Value)
        FStatItem->SetUnits(Value);
    ClearHashString();
}

// An unbound line and a coefficient of zero or less both read as 1, so dividing by the result
// cannot divide by zero.
double TCaCompQtyStat::GetUnitCoef() const
{
    return FStatItem && FStatItem->GetUnitCoef() > 0 ? FStatItem->GetUnitCoef() : 1;
}

void TCaCompQtyStat::SetUnitCoef(double Value)
{
    if (FStatItem)
        FStatItem->SetUnitCoef(Value > 0 ? Value : 1);
}

// Finds how many summary units make up one of AUnits. If GetUnitNum gives 100 and UnitsExchange 1,
// the coefficient is 100 and a sum of 250 reads as 2.5. Without a summary or a match it goes back
// to 1, so an old coefficient does not linger.
void TCaCompQtyStat::UnitsChange(const QString& AUnits)
{
    double coef = 1;
    if (TCaCompSummary* summary = OwnerCompSummary()) {
        const QString su = summary->GetSumUnitByCode(GetSumCode());
        const TCaUnitExchanger* table = UnitTable();
        if (table->MatchUnits(AUnits, su))
            coef = table->GetUnitNum(AUnits) * table->UnitsExchange(AUnits, su);
    }
    SetUnitCoef(coef);
}

QString TCaCompQtyStat::GetDisplayName() const { return FStatItem ? FStatItem->GetName() : FName; }

QString TCaCompQtyStat::GetCode() const { return FStatItem ? FStatItem->GetCode() : QString(); }

QString TCaCompQtyStat::GetDispCode() const { return FStatItem ? FStatItem->GetDispCode() : QString(); }

QString TCaCompQtyStat::GetName() const
{
    if (!FStatItem)
        return FName;
    // With the flag set, a quota line shows the name of its summary; without a summary the item's
    // name is used after all.
    if (FDisplaySumName && IsQuotaLine())
        if (TCaCompSummary* summary = const_cast<TCaCompQtyStat*>(this)->OwnerCompSummary())
            return summary->GetDisplayName();
    return FStatItem->GetName();
}

// A bound line renames its item, which other lines may share; the line's own name is used only
// while nothing is bound. The flag is switched off so that GetName returns the new name.
void TCaCompQtyStat::SetName(const QString& Value)
{
    if (FStatItem)
        FStatItem->SetName(Value);
    else
        FName = Value;
    FDisplaySumName = false;
    ClearHashString();
}

// Rebinds a copied tree of lines to copied items: each line looks for the item whose copy source
// is the one it was bound to before. Lines without a match keep their binding.
void TCaCompQtyStat::DeepSetStatItemForCopy(TObject* AItem)
{
    auto* top = Supports<TCaStatItem>(AItem);
    if (!top)
        return;
    // Cuts off the first step of an ID path, "5\12\7" becoming "12\7", so that paths under
    // different roots can be compared. A path of one step gives an empty text.
    const auto tail = [](const QString& APath) {
        const qsizetype at = APath.indexOf(QLatin1Char('\\'));
        return at < 0 ? QString() : APath.mid(at + 1);
    };
    QList<TObject*> lines;
    QList<TObject*> items;
    GetAllQtyStatItems(lines);
    top->GetAllStatItems(items);
    for (TObject* obj : lines) {
        // The cast needs no check, because GetAllQtyStatItems adds nothing but lines of this
        // class.
        auto* line = static_cast<TCaCompQtyStat*>(obj);
        // Taken before SetStatItem, which overwrites FStatID.
        const QString own = tail(line->FStatID);
        for (TObject* candidate : items)
            if (auto* item = Supports<TCaStatItem>(candidate); item && tail(item->GetCopySrcStatID()) == own) {
                line->SetStatItem(item);
                break;
            }
    }
}

// --- Sub-lines ----------------------------------------------------------------------------------------

int TCaCompQtyStat::Add(TObject* AObj) { return AddLineWithHooks(this, FItems, AObj); }

// Objects of another class are ignored here, whereas Remove and Extract throw for them.
void TCaCompQtyStat::Insert(int index, TObject* AObj)
{
    if (Supports<TCaCompQtyStat>(AObj))
        TCaBaseItemList::Insert(index, AObj);
}

void TCaCompQtyStat::Delete(int index)
{
    if (TCaCompQtyStat* line = GetSubStat(index)) {
        // Has to run while the line is still in the tree: unbinding needs its ID path, and the
        // notice needs its owner.
        line->BeforeDele(this);
        TCaBaseItemList::Delete(index);
    }
}

int TCaCompQtyStat::Remove(TObject* AObj)
{
    auto* line = Supports<TCaCompQtyStat>(AObj);
    if (!line)
        throw ECaException(QStringLiteral("TCaCompQtyStat的子项必须是TCaCompQtyStat!"));
    line->BeforeDele(this);
    return TCaBaseItemList::Remove(AObj);
}

TObject* TCaCompQtyStat::Extract(TObject* AObj)
{
    auto* line = Supports<TCaCompQtyStat>(AObj);
    if (!line)
        throw ECaException(QStringLiteral("TCaCompQtyStat的子项必须是TCaCompQtyStat或其派生类!"));
    // An extracted line is prepared as if it were deleted, so the caller gets it back without its
    // bound item.
    line->BeforeDele(this);
    return TCaBaseItemList::Extract(AObj);
}

void TCaCompQtyStat::Clear()
{
    // Runs backwards, since every deletion moves up the lines behind it, and goes through Delete
    // so that each line is unbound first.
    for (int i = Count() - 1; i >= 0; --i)
        Delete(i);
}

// Lists the line before its sub-lines, depth first. AList is added to, not emptied.
void TCaCompQtyStat::GetAllQtyStatItems(QList<TObject*>& AList)
{
    AList.append(this);
    for (int i = 0; i < Count(); ++i)
        if (TCaCompQtyStat* sub = GetSubStat(i))
            sub->GetAllQtyStatItems(AList);
}

void TCaCompQtyStat::GenQDEList(TObject* AViewList)
{
    auto* view = Supports<TCaListingQuotaViewList>(AViewList);
    if (!view)
        return;
    if (FStatItem) {
        view->SetCode(FStatItem->GetDispCode());
        view->SetName(FStatItem->GetName());
        view->FUnits = FStatItem->GetUnits();
        view->FUnitCoef = FStatItem->GetUnitCoef();
        // The characteristics text is filled in for bill items on the top layer alone.
        if (auto* listing = Supports<TCaListing>(FStatItem); listing && IsFirstLayerStat())
            view->SetListCharText(listing->GetListingCharText());
    }
    view->FQty = GetQty();
    view->FSumCode = GetSumCode();
    for (int i = 0; i < Count(); ++i)
        if (TCaCompQtyStat* sub = GetSubStat(i)) {
            // Each sub-line fills a view node of its own, so the view repeats the shape of the
            // line tree. The node goes to the view once it is complete.
            auto child = std::make_unique<TCaListingQuotaViewList>();
            child->SetOwner(view);
            sub->GenQDEList(child.get());
            (void)view->IOwningList::Add(std::move(child));
        }
}

// Deletes the sub-lines that hold a stat ID, the deepest layers first. The line it is called on
// stays, and so do sub-lines without an ID, though their own sub-lines have been gone through.
void TCaCompQtyStat::RemoveQuoStatQty()
{
    for (int i = 0; i < Count(); ++i)
        if (TCaCompQtyStat* sub = GetSubStat(i))
            sub->RemoveQuoStatQty();
    for (int i = Count() - 1; i >= 0; --i)
        if (TCaCompQtyStat* sub = GetSubStat(i); sub && !sub->FStatID.isEmpty())
            Delete(i);
}

// --- Calculation ---------------------------------------------------------------------------------------

QString TCaCompQtyStat::ErrString() { return CalcErrorText(FCaCalcErr); }

// Works in a fixed order: sub-lines, coefficient, script, quantity expression. The return value is
// the one of the script; trouble with the expression shows in FCaCalcErr and FErrProp instead.
int TCaCompQtyStat::Calc()
{
    FCaCalcErr = ceCorrect;
    FErrProp.clear();
    if (FCalced)
        return 0;
    for (int i = 0; i < Count(); ++i)
        if (auto* sub = Supports<ICaSummary>(GetItem(i)))
            (void)sub->Calc();
    (void)FAdjCoefExpr->Calc(nullptr);
    // Cleared before the script runs, so that a value other than 0 afterwards comes from this run.
    FScriptResult = 0;
    qint32 result = 0;
    if (const QString script = GetCalcScript(); !script.trimmed().isEmpty()) {
        // Assumes failure first, so the error remains when no object on the way up can run
        // scripts.
        FCaCalcErr = ceScriptCantRun;
        // Looks for a script runner from the line itself upward. One that returns something other
        // than 0 does not end the search; the next one above gets its turn.
        for (TObject* cur = this; cur;) {
            if (auto* exe = Supports<ICaScriptExe>(cur)) {
                result = exe->ScriptExecute(this, script);
                if (result == 0) {
                    FCaCalcErr = ceCorrect;
                    break;
                }
                FCaCalcErr = ceScriptCantRun;
            }
            cur = OwnerOf(cur);
        }
    }
    if (FCaCalcErr != ceCorrect) {
        FErrProp = QStringLiteral("CalcScript");
    } else if (FScriptResult != 0) {
        FErrProp = QStringLiteral("CalcScript");
        FCaCalcErr = ceScriptError;
    } else if (FQtyExpr->Calc(nullptr) == 0) {
        // Reached only when script and expression both went through. After a failure the flag
        // stays false, so the next Calc tries again.
        FCalced = true;
        // A line with ID 0 has an empty key and hands over nothing, as the item could not tell its
        // share from others.
        if (const QString key = StatKey(); FStatItem && !key.isEmpty()) {
            TCaCompSummary* summary = OwnerCompSummary();
            const double sum = summary ? summary->GetSumQtyValueByCode(GetSumCode()) : 0;
            FStatItem->SetCompStatQty(key, sum * GetAdjCoef());
        }
        // An expression can evaluate without failing and still give infinity or no number, so the
        // value is tested separately.
        if (!std::isfinite(FQtyExpr->GetValue())) {
            FErrProp = QStringLiteral("QtyExpr");
            FCaCalcErr = ceNAN;
        }
    } else {
        FErrProp = QStringLiteral("QtyExpr");
        FCaCalcErr = ceCantCalced;
    }
    return result;
}

// Clears the calculated flag and passes the message on. Downward it reaches the sub-lines except
// the sender, upward the owner unless the message came from there, which keeps it from running
// back and forth.
void TCaCompQtyStat::Notify(TObject* Src, TMsgType Msg)
{
    FCalced = false;
    if (Msg == downMsg) {
        for (int i = 0; i < Count(); ++i)
            if (auto* sub = Supports<IMessage>(GetItem(i)); sub && GetItem(i) != Src)
                sub->Notify(this, downMsg);
        return;
    }
    if (!FOwner || FOwner == Src)
        return;
    auto* sum = Supports<ICaSummary>(FOwner);
    auto* msg = Supports<IMessage>(FOwner);
    // An owner that is already marked as not calculated ends the climb, so a series of changes
    // does not walk the whole chain each time. This relies on owners having passed the notice on
    // when their flag was cleared.
    if (sum && msg && sum->Calced())
        msg->Notify(this, upMsg);
}

void TCaCompQtyStat::SendUp() { Notify(this, upMsg); }

// --- Caches ----------------------------------------------------------------------------------------

void TCaCompQtyStat::ClearHashString()
{
    FHashString->Clear();
    if (!FStatItem)
        return;
    // The other lines of the same item show its units and name as well, so their texts are
    // outdated too. They are reached through NotifyClearHashString, which empties just their own
    // cache; calling this method on them would recurse without end.
    for (int i = 0; i < FStatItem->GetQtyOrdersCount(); ++i)
        if (auto* line = Supports<TCaCompQtyStat>(FStatItem->GetQtyLinkedItem(i)); line && line != this)
            line->NotifyClearHashString();
}

void TCaCompQtyStat::NotifyClearHashString() { FHashString->Clear(); }

// Goes down the sub-lines, whereas ClearHashString goes sideways to the lines sharing the item.
void TCaCompQtyStat::ClearQtyStatHashString()
{
    FHashString->Clear();
    for (int i = 0; i < Count(); ++i)
        if (TCaCompQtyStat* sub = GetSubStat(i))
            sub->ClearQtyStatHashString();
}

void TCaCompQtyStat::BeforeDele(TObject* Sender)
{
    TCaBaseItem::BeforeDele(Sender);
    // Sub-lines come first: removing a bill item could take along the quotas they are still bound
    // to.
    for (int i = Count() - 1; i >= 0; --i)
        if (TCaCompQtyStat* sub = GetSubStat(i))
            sub->BeforeDele(this);
    // The pointer is kept in a local because SetStatItem(nullptr) resets the field, while the item
    // is still needed below.
    if (TCaStatItem* item = FStatItem) {
        SetStatItem(nullptr);
        // The last line to let go of an item also removes it from its owner; as long as other
        // lines are linked it stays.
        if (item->GetQtyOrdersCount() == 0)
            if (auto* holder = Supports<IList>(item->GetOwner()))
                (void)holder->Remove(item);
    }
    // Sent after unbinding, so that the owners are marked for a new calculation.
    SendUp();
}

void TCaCompQtyStat::Assign(const TObject* Src)
{
    auto* src = Supports<const TCaCompQtyStat>(Src);
    if (!src)
        return;
    TCaBaseItem::Assign(Src);
    FUnits = src->FUnits;
    TCaComponent* comp = GetOwnerComponent();
    TCaCompParamList* params = comp ? comp->GetParamList() : nullptr;
    // This is the effective code, which can be the fallback of a quota line, while copyExpr copies
    // the stored FSumCode.
    const QString srcCode = src->GetSumCode();
    const auto copyExpr = [&](bool AWithCode) {
        FSumCode = AWithCode ? src->FSumCode : QString();
        FQtyExpr->SetExpr(src->FQtyExpr->GetExpr());
        FCalcScript = src->FCalcScript;
    };
    // The parameters of the new owner decide about the code. No parameter of that name: expression
    // and script are copied, the code is dropped. Same expression and script: the code comes
    // along. Different ones: the parameter's definition wins and a notice goes up. If the source
    // says "B*H" but the parameter says "B*H*2", the copy gets "B*H*2".
    if (params && !srcCode.isEmpty()) {
        TCaCompParam* param = nullptr;
        for (int i = 0; i < params->Count() && !param; ++i)
            if (params->GetParam(i) && params->GetParam(i)->GetName() == srcCode)
                param = params->GetParam(i);
        if (!param)
            copyExpr(false);
        else if (SameText(param->GetParamExpr(), src->FQtyExpr->GetExpr()) &&
                 SameText(param->GetCalcScript(), src->GetCalcScript()))
            copyExpr(true);
        else {
            FQtyExpr->SetExpr(param->GetParamExpr());
            FCalcScript = param->GetCalcScript().isEmpty() ? QStringList() : param->GetCalcScript().split(QLatin1Char('\n'));
            FSumCode = src->FSumCode;
            SendUp();
        }
    } else
        copyExpr(!params);
    FNotes = src->FNotes;
    FNotesModify = src->FNotesModify;
    // Only the ID path is copied, not the binding. SetStatItem has to follow, for instance through
    // ResetStatItem or DeepSetStatItemForCopy.
    FStatID = src->FStatID;
    FAdjCoefExpr->Assign(src->FAdjCoefExpr.get());
    TCaBaseItemList::Clear();
    // Each copied sub-line runs its own Assign, so the whole tree below is copied and checked
    // against the parameters.
    CopyLines<TCaCompQtyStat>(this, FItems, src);
}

// Compares the line's own stored texts, case included, and then the sub-lines pair by pair, so
// their order counts. IDs, calculated flags and the bound pointer play no part.
bool TCaCompQtyStat::Equals(const TObject* Item) const
{
    auto* other = Supports<const TCaCompQtyStat>(Item);
    if (!other || other->FName != FName || other->FCode != FCode || other->FUnits != FUnits ||
        other->FQtyExpr->GetExpr() != FQtyExpr->GetExpr() || other->FSumCode != FSumCode || other->FNotes != FNotes ||
        other->FStatID != FStatID || other->FAdjCoefExpr->GetExpr() != FAdjCoefExpr->GetExpr() ||
        other->Count() != Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!GetSubStat(i) || !GetSubStat(i)->Equals(other->GetItem(i)))
            return false;
    return true;
}

// ReadAttributes and ReadChildElement look for these same attribute and element names, so a change
// has to be made on both sides. The expression is a child element, the coefficient a mere
// attribute.
int TCaCompQtyStat::WriteToStream(QIODevice* Stream)
{
    const QString element = ElementNameOr(GetElementName());
    WriteText(Stream, QString(QLatin1Char('<') % element % XMLAttrText("ID", GetID()) % XMLAttrText("CA", BoolText(FCalced)) %
                              XMLAttrText("CD", FCode) % XMLAttrText("NM", FName) % XMLAttrText("SC", FSumCode) %
                              XMLAttrText("NT", FNotes) % XMLAttrText("NTM", BoolText(FNotesModify)) %
                              XMLAttrText("SID", FStatID) % XMLAttrText("CS", ToCommaText(FCalcScript)) %
                              XMLAttrText("ET", QString::number(int(FCaCalcErr))) % XMLAttrText("EP", FErrProp) %
                              XMLAttrText("ACOEF", FAdjCoefExpr->GetExpr()) % QLatin1Char('>')));
    WriteChild(Stream, FQtyExpr.get(), QStringLiteral("EXPR"));
    for (int i = 0; i < Count(); ++i)
        WriteChild(Stream, GetItem(i), QStringLiteral("QS"));
    WriteText(Stream, QString(QLatin1String("</") % element % QLatin1Char('>')));
    return 0;
}

void TCaCompQtyStat::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    // These values go into locals before the first field is written, so an exception while
    // fetching them leaves the line unchanged.
    const bool calced = ReadBool(Attrs.GetValueFromName("CA"));
    QString code = Attrs.GetValueFromName("CD");
    QString name = Attrs.GetValueFromName("NM");
    QString sumCode = Attrs.GetValueFromName("SC");
    QString notes = Attrs.GetValueFromName("NT");
    QString statID = Attrs.GetValueFromName("SID");
    QStringList script = FromCommaText(Attrs.GetValueFromName("CS"));
    Attrs.RequireValue("ID");
    ReadStoredID(Attrs);
    FCalced = calced;
    FCode = std::move(code);
    FName = std::move(name);
    FSumCode = std::move(sumCode);
    FNotes = std::move(notes);
    // Just the path is restored; the item itself is bound later by ResetStatItem.
    FStatID = std::move(statID);
    // An empty attribute may come back as a list with one empty text, which would not equal the
    // empty list used for no script.
    FCalcScript = script.size() == 1 && script.front().isEmpty() ? QStringList() : std::move(script);
    // This attribute and the ones below have defaults, so files without them still load.
    FNotesModify = ReadBool(Attrs.ValueFromNameDef("NTM", QStringLiteral("F")));
    qint64 err = 0;
    // The number is checked against the first and last error value before the cast; outside that
    // range the current error state is left alone.
    if (QString et; Attrs.TryGetValueFromName("ET", et) && TryStrToInt64(et, err) && err >= ceCorrect && err <= ceScriptError) {
        FCaCalcErr = TCaCalcError(err);
        FErrProp = Attrs.ValueFromNameDef("EP", QString());
    }
    QString coef = Attrs.ValueFromNameDef("ACOEF", QString());
    if (coef.isEmpty())
        coef = QStringLiteral("1");
    // A new line already holds the coefficient 1, calculated: most lines store just that.
    if (!(coef == QLatin1String("1") && FAdjCoefExpr->GetExpr() == coef && FAdjCoefExpr->GetCalced() &&
          FAdjCoefExpr->GetValue() == 1)) {
        FAdjCoefExpr->SetExpr(coef);
        (void)FAdjCoefExpr->Calc(nullptr);
    }
    // From here on an element with the line's own name is no longer taken for the line itself but
    // handled as a child.
    FElementRead = true;
}

void TCaCompQtyStat::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    // Read as the root of a file, the line's own element comes by its name first.
    if (!FElementRead && SameText(Name, GetElementName()))
        ReadAttributes(Attrs);
    else if (SameText(Name, QStringLiteral("EXPR")))
        StartOwnedChild(FQtyExpr.get(), Attrs, Child);
    else if (SameText(Name, QStringLiteral("QS"))) {
        // Sub-lines are created while reading, whereas the expression above is read into the
        // object the line already has.
        auto line = std::make_unique<TCaCompQtyStat>();
        AddReadingChild(this, *this, std::move(line), Attrs, Child);
    }
}

// --- The list ----------------------------------------------------------------------------------------

TCaCompSummary* TCaCompQtyStatList::GetOwnerCompSummary() const { return Supports<TCaCompSummary>(FOwner); }

// Looks at the direct owner alone, unlike the method of the same name in a line, which climbs.
TCaComponent* TCaCompQtyStatList::GetOwnerComponent() const { return Supports<TCaComponent>(FOwner); }

// Lines without a bound item are skipped, so an empty ACode does not match them.
int TCaCompQtyStatList::IndexOfSameListNo(const QString& ACode) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaCompQtyStat* line = GetStat(i); line && line->GetStatItem() && line->GetCode() == ACode)
            return i;
    return -1;
}

bool TCaCompQtyStatList::ContainConcreteQtyStatItem() const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaCompQtyStat* line = GetStat(i); line && line->ContainConcreteQtyStatItem())
            return true;
    return false;
}

TObject* TCaCompQtyStatList::GetStatItemByIndex(int AIndex) const
{
    TCaCompQtyStat* line = AIndex < 0 ? nullptr : GetStat(AIndex);
    return line ? line->GetStatItem() : nullptr;
}

// Makes a line for the bill item and one sub-line for each of its quotas. The result is null for
// an object of another class and when a line with the same display code is already listed.
TCaCompQtyStat* TCaCompQtyStatList::CreateNewCompQtyStatByListing(TObject* AListing)
{
    auto* listing = Supports<TCaListing>(AListing);
    if (!listing)
        return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (TCaCompQtyStat* line = GetStat(i); line && line->GetDispCode() == listing->GetDispCode())
            return nullptr;
    auto line = std::make_unique<TCaCompQtyStat>();
    TCaCompQtyStat* raw = line.get();
    // Owner and place in the list come before SetStatItem, because binding asks for the ID path
    // and the quantity, and both depend on the owners. The sub-lines below follow the same order.
    line->SetOwner(this);
    (void)IOwningList::Add(std::move(line));
    raw->SetStatItem(listing);
    for (int q = 0; q < listing->QuotaCount(); ++q) {
        auto sub = std::make_unique<TCaCompQtyStat>();
        TCaCompQtyStat* subRaw = sub.get();
        sub->SetOwner(raw);
        (void)raw->IOwningList::Add(std::move(sub));
        subRaw->SetStatItem(listing->GetQuota(q));
    }
    return raw;
}

// Turns the stored ID paths back into bindings with the items of the project, as needed after
// reading or Assign. It covers the top lines and their direct sub-lines.
void TCaCompQtyStatList::ResetStatItem()
{
    auto* prj = Supports<ICaProject>(GetRoot());
    auto* items = prj ? Supports<ICaIDItem>(prj->GetQDDEItemList()) : nullptr;
    if (!items)
        return;
    for (int i = 0; i < Count(); ++i) {
        TCaCompQtyStat* line = GetStat(i);
        if (!line)
            continue;
        // A top line whose path is not found keeps its present binding. A sub-line is passed the
        // result even if it is null, which unbinds it if it was bound.
        if (TObject* found = items->FindItemByIDPath(line->GetStatID()))
            line->SetStatItem(found);
        for (int j = 0; j < line->Count(); ++j)
            if (TCaCompQtyStat* sub = line->GetSubStat(j))
                sub->SetStatItem(items->FindItemByIDPath(sub->GetStatID()));
    }
}

int TCaCompQtyStatList::Calc()
{
    // A list that does not belong to a summary is not calculated and reports 0.
    if (FCalced || !GetOwnerCompSummary())
        return 0;
    bool failed = false;
    for (int i = 0; i < Count(); ++i) {
        // Caught line by line, so that one exception does not keep the rest from being calculated.
        // The list then stays uncalculated and returns -1.
        try {
            if (auto* line = Supports<ICaSummary>(GetItem(i)))
                (void)line->Calc();
        } catch (const std::exception&) {
            failed = true;
        }
    }
    FCalced = !failed;
    return failed ? -1 : 0;
}

void TCaCompQtyStatList::Notify(TObject* Src, TMsgType Msg)
{
    FCalced = false;
    if (Msg == downMsg) {
        for (int i = 0; i < Count(); ++i)
            if (auto* line = Supports<IMessage>(GetItem(i)); line && GetItem(i) != Src)
                line->Notify(this, downMsg);
        return;
    }
    TCaComponent* comp = GetOwnerComponent();
    // Upward the message goes to a component owner that is still marked as calculated; one already
    // cleared needs no second notice.
    if (comp && comp != Src && comp->Calced())
        comp->Notify(this, upMsg);
}

// Empties the caches of the top lines, not those of their sub-lines.
void TCaCompQtyStatList::NotifyClearHashString()
{
    for (int i = 0; i < Count(); ++i)
        if (TCaCompQtyStat* line = GetStat(i))
            line->NotifyClearHashString();
}

void TCaCompQtyStatList::GenQDEList(QList<TObject*>& AList)
{
    for (int i = 0; i < Count(); ++i) {
        TCaCompQtyStat* line = GetStat(i);
        if (!line)
            continue;
        QList<TObject*> lines;
        line->GetAllQtyStatItems(lines);
        // Items are added in tree order, a bill item before its quotas. An item bound to two lines
        // appears twice.
        for (TObject* l : lines)
            if (TObject* item = static_cast<TCaCompQtyStat*>(l)->GetStatItem())
                AList.append(item);
    }
}

// Adds one node for each top line to the view, after whatever nodes it already holds.
void TCaCompQtyStatList::GenQDEViewList(TObject* AViewList)
{
    auto* view = Supports<TCaListingQuotaViewList>(AViewList);
    if (!view)
        return;
    for (int i = 0; i < Count(); ++i)
        if (TCaCompQtyStat* line = GetStat(i)) {
            auto child = std::make_unique<TCaListingQuotaViewList>();
            child->SetOwner(view);
            line->GenQDEList(child.get());
            (void)view->IOwningList::Add(std::move(child));
        }
}

int TCaCompQtyStatList::Add(TObject* AObj) { return AddLineWithHooks(this, FItems, AObj); }

void TCaCompQtyStatList::Insert(int index, TObject* AObj)
{
    if (Supports<TCaCompQtyStat>(AObj))
        TCaBaseItemList::Insert(index, AObj);
}

void TCaCompQtyStatList::Delete(int index)
{
    if (TCaCompQtyStat* line = index < 0 ? nullptr : GetStat(index)) {
        line->BeforeDele(this);
        // The position is looked up again, so the right line goes even if BeforeDele has shifted
        // the list.
        TCaBaseItemList::Delete(IndexOf(line));
    }
}

int TCaCompQtyStatList::Remove(TObject* AObj)
{
    auto* item = Supports<TCaBaseItem>(AObj);
    if (!item)
        throw ECaException(QStringLiteral("TCaComponentList的子项必须是TCaBaseItem或其派生类!"));
    item->BeforeDele(this);
    return TCaBaseItemList::Remove(AObj);
}

TObject* TCaCompQtyStatList::Extract(TObject* AObj)
{
    auto* item = Supports<TCaBaseItem>(AObj);
    if (!item)
        throw ECaException(QStringLiteral("TCaComponentList的子项必须是TCaBaseItem或其派生类!"));
    item->BeforeDele(this);
    return TCaBaseItemList::Extract(AObj);
}

void TCaCompQtyStatList::Clear()
{
    // Runs backwards through Delete, so each line releases its bound item before it goes.
    for (int i = Count() - 1; i >= 0; --i)
        Delete(i);
}

void TCaCompQtyStatList::Assign(const TObject* Src)
{
    auto* src = Supports<const TCaCompQtyStatList>(Src);
    if (!src)
        return;
    TCaBaseItem::Assign(Src);
    TCaBaseItemList::Clear();
    // The copies carry ID paths but no bindings; ResetStatItem can restore them.
    CopyLines<TCaCompQtyStat>(this, FItems, src);
}

bool TCaCompQtyStatList::Equals(const TObject* Item) const
{
    auto* other = Supports<const TCaCompQtyStatList>(Item);
    if (!other || other->Count() != Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!GetStat(i) || !GetStat(i)->Equals(other->GetItem(i)))
            return false;
    return true;
}

void TCaCompQtyStatList::BeforeDele(TObject* Sender)
{
    TCaBaseItem::BeforeDele(Sender);
    // The lines release their items first; the notice to the owner follows once they are done.
    for (int i = Count() - 1; i >= 0; --i)
        if (TCaCompQtyStat* line = GetStat(i))
            line->BeforeDele(this);
    Notify(this, upMsg);
}

int TCaCompQtyStatList::WriteToStream(QIODevice* Stream)
{
    const QString element = ElementNameOr(GetElementName());
    WriteText(Stream, QString(QLatin1Char('<') % element % XMLAttrText("ID", GetID()) %
                              XMLAttrText("CA", BoolText(FCalced)) % QLatin1Char('>')));
    for (int i = 0; i < Count(); ++i)
        WriteChild(Stream, GetItem(i), QStringLiteral("QS"));
    WriteText(Stream, QString(QLatin1String("</") % element % QLatin1Char('>')));
    return 0;
}

void TCaCompQtyStatList::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    // A summary's list waits for its stored ID to enter the index; failing before it, it
    // enters under the one it has.
    auto enter = qScopeGuard([this] { EnterDeferredIDPathHash(); });
    // Both attributes are fetched before the stored ID is taken over, so an exception here leaves
    // ID and flag as they were.
    Attrs.RequireValue("ID");
    const bool calced = ReadBool(Attrs.GetValueFromName("CA"));
    ReadStoredID(Attrs);
    FCalced = calced;
}

void TCaCompQtyStatList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    if (SameText(Name, GetElementName()))
        ReadAttributes(Attrs);
    else if (SameText(Name, QStringLiteral("QS")))
        AddReadingChild(this, *this, std::make_unique<TCaCompQtyStat>(), Attrs, Child);
}

// --- Script operations, creator, ID path, quota texts ----------------------------------------------

TCaCompParamList* TCaCompQtyStat::GetParamList() const
{
    TCaComponent* comp = GetOwnerComponent();
    return comp ? comp->GetParamList() : nullptr;
}

double TCaCompQtyStat::GetPaVal(const QString& AParamCode) const
{
    TCaCompParamList* params = GetParamList();
    return params ? params->GetParamValueByCode(AParamCode) : 0;
}

// An unknown parameter gives "0" and not an empty text, so the result can still be put into an
// expression.
QString TCaCompQtyStat::GetPaExpr(const QString& AParamCode) const
{
    TCaCompParamList* params = GetParamList();
    const TCaCompParam* param = params ? params->GetItemByCode(AParamCode) : nullptr;
    return param ? param->GetParamExpr() : QStringLiteral("0");
}

qint32 TCaCompQtyStat::CalcExpr(const QString& AExprStr, double& AExprVal) const
{
    TCaCompParamList* params = GetParamList();
    // Without parameters AExprVal is left untouched, so callers have to look at the result before
    // using it.
    if (!params)
        return -1;
    return GlobalCalcObj()->Calc(params, AExprStr, AExprVal);
}

QString TCaCompQtyStat::ChangeIDPathSeparator() const
{
    QStringList ids{GetID()};
    for (TObject* owner = GetOwner(); owner;) {
        auto* item = Supports<IBaseItem>(owner);
        auto* idItem = Supports<ICaIDItem>(owner);
        if (idItem)
            ids.prepend(idItem->GetID());
        if (Supports<ICaProject>(owner) || !item)
            break;
        owner = item->GetOwner();
    }
    return ids.join(QLatin1Char('.'));
}

TObject* TCaCompQtyStat::GetCreatorInstance() { return FItemCreator.get(); }

IItemCreator* TCaCompQtyStat::GetCreator() { return FItemCreator.get(); }

// The creator is made in the constructor and stays with the line, so the argument is not stored.
void TCaCompQtyStat::SetCreator(IItemCreator*) { RaiseNoCreator(); }

QString TCaCompQtyStat::GetConcrete() const { return FStatItem ? FStatItem->GetConcrete() : QString(); }

bool TCaCompQtyStat::IsConcreteQtyStatItem() const { return FStatItem && FStatItem->GetHasConcrete(); }

// True if the line or one of its sub-lines, at whatever depth, has an item with concrete; the
// search stops at the first hit.
bool TCaCompQtyStat::ContainConcreteQtyStatItem() const
{
    if (IsConcreteQtyStatItem())
        return true;
    for (int i = 0; i < Count(); ++i)
        if (TCaCompQtyStat* sub = GetSubStat(i); sub && sub->ContainConcreteQtyStatItem())
            return true;
    return false;
}

QString TCaCompQtyStat::GetAdjustInfo() const
{
    auto* quota = Supports<TCaQuota>(FStatItem);
    return quota ? quota->GetAdjustInfo() : QString();
}

// The text is stored in the bound quota, so other lines with the same quota see it too. On a bill
// line or an unbound one the call has no effect.
void TCaCompQtyStat::SetAdjustInfo(const QString& Value)
{
    if (auto* quota = Supports<TCaQuota>(FStatItem))
        quota->SetAdjustInfo(Value);
}

// Like the adjustment text, this exists for quotas alone; other lines return an empty text.
QString TCaCompQtyStat::GetMainEquipInfo() const
{
    auto* quota = Supports<TCaQuota>(FStatItem);
    return quota ? quota->GetMainEquipInfo() : QString();
}

void TCaCompQtyStat::SetMainEquipInfo(const QString& Value)
{
    if (auto* quota = Supports<TCaQuota>(FStatItem))
        quota->SetMainEquipInfo(Value);
}
