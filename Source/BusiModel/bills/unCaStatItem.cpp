/*
 * Keeps one quantity item whose amount is either the sum of the quantity lines bound to it or the
 * value of a hand-entered expression; FCaStatType decides which. FQtySet holds the bound lines as
 * flags, which are ID paths: EnsureProject finds the project at the root, LineOfFlag resolves one
 * flag there and ForEachLine applies a function to each line found. FQtyInputOrder holds the same
 * flags in an order the user can change, so both have to be updated together. The project pointers
 * are cached until SetOwner drops them. The remaining code fills the item from a database row,
 * copies and compares it, and writes and reads it as an element with child elements.
 */
#include "BusiModel/bills/unCaStatItem.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unBaseItem.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QRegularExpression>
#include <QStringBuilder>
#include <cmath>

namespace {
// These two words are both shown by GetCaStatTypeStr and recognised by SetCaStatTypeStr, so a
// change here affects both directions.
const QString SumText = QStringLiteral("汇总");
const QString ManualText = QStringLiteral("手填");

// Any number other than cstManual becomes cstSum, so an unknown value in a file still gives one of
// the two types.
TCaStatType StatTypeOf(int AValue) { return AValue == cstManual ? cstManual : cstSum; }
} // namespace

// Pads with zeros to three digits: 7 gives 007 and 42 gives 042, while 1234 is not cut.
QString FormatSubCode(int ANumber) { return QStringLiteral("%1").arg(ANumber, 3, 10, QLatin1Char('0')); }

// Doubles inner quotes so that none of them ends the identifier early: a"b becomes "a""b".
QString QuoteSQLIdent(const QString& AName)
{
    QString inner = AName;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') % inner % QLatin1Char('"');
}

bool IsPlainSQLIdent(const QString& AName)
{
    // The first character is mandatory and may not be a digit, so an empty name and 2nd both fail.
    // Being static, the pattern is built once.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return re.match(AName).hasMatch();
}

// --- Creation --------------------------------------------------------------------------------

TCaStatItem::TCaStatItem() : FQtySet(std::make_unique<TCaQtyValueSet>()), FCalcExpr(std::make_unique<TCaExpr>())
{
    // The conditions belong to the summary side; made by name so this library needs none of it.
    FInputParamCondList = BaseItemFactory().CreateCaBaseItemByName(QStringLiteral("TCaInputParamCondList"));
    // Without a registered class there is no list; the item still works, but CheckCond then
    // matches nothing.
    if (FInputParamCondList)
        FInputParamCondList->SetOwner(this);
}

TCaStatItem::~TCaStatItem() = default;

// --- Properties --------------------------------------------------------------------------------

double TCaStatItem::GetQty() { return GetQtyUnder(nullptr); }

// ARoot matters only while no project is cached, since EnsureProject ignores it afterwards. A sum
// is rounded with the fixed argument -6, a hand-entered value with the item's own "Qty" precision.
double TCaStatItem::GetQtyUnder(TObject* ARoot)
{
    if (FCaStatType == cstManual) {
        // The expression is in base units: 250 with a coefficient of 100 gives 2.5 before
        // rounding. SetUnitCoef and ReadSharedAttributes both turn 0 into 1, which keeps this
        // division valid.
        const double value = FCalcExpr->GetValue() / FUnitCoef;
        return RoundFloat(value, qint8(GetPrecesion(QStringLiteral("Qty"))));
    }
    double sum = 0;
    ForEachLine([&](ICaStatQtyLine* line) { sum += line->GetQty(); }, ARoot);
    return RoundFloat(sum, -6);
}

// A hand-entered quantity is not split by specification, so it is returned whole whatever ASpec
// is. Unlike GetQtyUnder, the sum here is rounded to the "Qty" precision.
double TCaStatItem::GetQtyBySpec(const QString& ASpec)
{
    if (FCaStatType == cstManual)
        return GetQty();
    double sum = 0;
    ForEachLine([&](ICaStatQtyLine* line) { sum += line->GetQtyBySpec(ASpec); });
    return RoundFloat(sum, qint8(GetPrecesion(QStringLiteral("Qty"))));
}

void TCaStatItem::SetUnits(const QString& Value)
{
    FUnits = Value;
    UnitsChange(Value);
}

// Switching to a sum only hides the expression; FCalcExpr keeps it, and it shows again when the
// type goes back to manual.
QString TCaStatItem::GetCalcExprText() const { return FCaStatType == cstManual ? FCalcExpr->GetExpr() : QString(); }

void TCaStatItem::SetCalcExpr(const QString& Value)
{
    // Entering an expression turns a summed item into a manual one. This has to come before
    // CalcWithCheck, which does not evaluate the expression of a summed item.
    if (FCaStatType == cstSum)
        FCaStatType = cstManual;
    FCalcExpr->SetExpr(Value);
    CalcWithCheck();
}

// The range is tested before the cast, so a number outside the enumeration becomes dsNone.
void TCaStatItem::SetDataSrcInt(int Value) { FDataSrc = (Value >= dsNone && Value <= dsUserDB) ? TObjDataSrc(Value) : dsNone; }

QString TCaStatItem::GetNotes() const { return FCaStatType == cstManual ? FNotes : QString(); }

void TCaStatItem::SetNotes(const QString& Value)
{
    // A summed item ignores new notes. Notes it already holds stay stored, hidden by GetNotes,
    // until the type is manual again.
    if (FCaStatType == cstManual)
        FNotes = Value;
}

void TCaStatItem::SetCaStatType(TCaStatType Value)
{
    // The check is repeated because the error state depends on the type: changing to a sum clears
    // an earlier expression error.
    FCaStatType = Value;
    CalcWithCheck();
}

void TCaStatItem::SetCaStatTypeInt(int Value) { SetCaStatType(StatTypeOf(Value)); }

QString TCaStatItem::GetCaStatTypeStr() const { return FCaStatType == cstManual ? ManualText : SumText; }

void TCaStatItem::SetCaStatTypeStr(const QString& Value)
{
    // An unknown text leaves the type as it is, whereas SetCaStatTypeInt turns an unknown number
    // into cstSum.
    if (Value == SumText)
        FCaStatType = cstSum;
    else if (Value == ManualText)
        FCaStatType = cstManual;
    CalcWithCheck();
}

// Zero is replaced by 1 because GetQtyUnder divides by the coefficient.
void TCaStatItem::SetUnitCoef(double Value) { FUnitCoef = Value == 0 ? 1.0 : Value; }

QString TCaStatItem::GetPrjSpec()
{
    if (!EnsureProject() || FQtySet->Count() == 0)
        return QString();
    // Only the first flag in set order is asked; if it does not resolve, the result is empty even
    // when later lines exist.
    auto* line = LineOfFlag(FQtySet->GetFlag(0));
    return line ? line->GetPrjSpec() : QString();
}

QString TCaStatItem::GetTotalQtyExpr()
{
    // Each line goes in front of the text so far: lines A, B, C give C+B+A.
    QString text;
    ForEachLine([&](ICaStatQtyLine* line) { text = line->GetQtyExprWithCoefErr() % QLatin1Char('+') % text; });
    // The first line was joined to an empty text, so "C+B+A+" still carries one plus at its end.
    if (text.endsWith(QLatin1Char('+')))
        text.chop(1);
    return text;
}

// --- Statistic paths -------------------------------------------------------------------------

QString TCaStatItem::GetStatID() const
{
    // Walks up the owners and puts each ID in front until the TCaQDDEItemList is reached: item 5
    // under item 3 in list 1 gives 1\3\5. If the chain ends earlier or meets an owner of another
    // kind, the result is empty, not a partial path.
    QString text = GetID();
    TObject* owner = FOwner;
    while (owner) {
        if (auto* list = Supports<TCaQDDEItemList>(owner))
            return list->GetID() % QLatin1Char('\\') % text;
        auto* item = Supports<TCaBaseItem>(owner);
        if (!item)
            return QString();
        text = item->GetID() % QLatin1Char('\\') % text;
        owner = item->GetOwner();
    }
    return QString();
}

QString TCaStatItem::GetCopySrcStatID() const
{
    // The same walk as in GetStatID with copy source IDs, but stricter: each owner below the list
    // has to be a TCaStatItem.
    QString text = GetCopySrcID();
    TObject* owner = FOwner;
    while (owner) {
        if (auto* list = Supports<TCaQDDEItemList>(owner))
            return list->GetCopySrcID() % QLatin1Char('\\') % text;
        auto* item = Supports<TCaStatItem>(owner);
        if (!item)
            return QString();
        text = item->GetCopySrcID() % QLatin1Char('\\') % text;
        owner = item->GetOwner();
    }
    return QString();
}

// The path begins with this item's own copy source ID: asked for 3\5, item 3 strips its part and
// asks its children for 5. The result is null when nothing matches.
TCaStatItem* TCaStatItem::FindItemByCopySrcIDPath(const QString& APath)
{
    const QString own = GetCopySrcID();
    if (APath == own)
        return this;
    // The separator belongs to the prefix, otherwise item 3 would also accept 31\5.
    if (!APath.startsWith(own % QLatin1Char('\\')))
        return nullptr;
    auto* list = dynamic_cast<IList*>(this);
    if (!list)
        return nullptr;
    const QString rest = APath.mid(own.size() + 1);
    // Siblings may share a copy source ID, so the search goes on until one of them matches the
    // whole rest.
    for (int i = 0; i < list->Count(); ++i)
        if (auto* child = Supports<TCaStatItem>(list->GetItem(i)))
            if (TCaStatItem* found = child->FindItemByCopySrcIDPath(rest))
                return found;
    return nullptr;
}

// Makes every item of the subtree its own copy source, so that copy source paths below it agree
// with the current IDs. Assign, in contrast, records the ID of the item copied from.
void TCaStatItem::SynCopySrcID()
{
    FCopySrcID = FID;
    if (auto* list = dynamic_cast<IList*>(this))
        for (int i = 0; i < list->Count(); ++i)
            if (auto* child = Supports<TCaStatItem>(list->GetItem(i)))
                child->SynCopySrcID();
}

TCaQDDEItemList* TCaStatItem::GetQDDEItemList() const
{
    TObject* owner = FOwner;
    while (owner) {
        if (auto* list = Supports<TCaQDDEItemList>(owner))
            return list;
        // Any IBaseItem may stand between the item and the list, which is looser than the walk in
        // GetStatID.
        auto* item = Supports<IBaseItem>(owner);
        if (!item)
            return nullptr;
        owner = item->GetOwner();
    }
    return nullptr;
}

void TCaStatItem::GetAllStatItems(QList<TObject*>& AList) { AList.append(this); }

// --- Bound quantities ----------------------------------------------------------------------------

bool TCaStatItem::EnsureProject(TObject* ARoot)
{
    // Only success is cached: while the root is no ICaIDItem, FIID stays null and the next call
    // tries again. Once it is set, ARoot no longer has an effect until SetOwner clears the
    // pointers.
    if (!FIID) {
        TObject* root = ARoot ? ARoot : GetRoot();
        FIPrj = Supports<ICaProject>(root);
        if (FIPrj)
            FIID = Supports<ICaIDItem>(root);
    }
    return FIID != nullptr;
}

// Resolved anew on each call and not kept, so a line that has left the project yields null instead
// of a stale pointer.
ICaStatQtyLine* TCaStatItem::LineOfFlag(const QString& AFlag)
{
    if (!EnsureProject())
        return nullptr;
    return Supports<ICaStatQtyLine>(FIID->FindItemByIDPath(AFlag));
}

template <class F> void TCaStatItem::ForEachLine(F&& AFunc, TObject* ARoot)
{
    // Without lines there is nothing to look up: the project is not asked for.
    if (FQtySet->Count() == 0 || !EnsureProject(ARoot))
        return;
    // Flags that do not resolve are skipped without an error. AFunc should not add or delete
    // flags, because the loop indexes the live set.
    for (int i = 0; i < FQtySet->Count(); ++i)
        if (ICaStatQtyLine* line = LineOfFlag(FQtySet->GetFlag(i)))
            AFunc(line);
}

void TCaStatItem::SetCompStatQty(const QString& AFlag, double AQty)
{
    // A known flag keeps its place in the order and only gets a new value.
    if (!FQtyInputOrder.contains(AFlag))
        FQtyInputOrder.append(AFlag);
    FQtySet->SetValue(AFlag, AQty);
    // Brings the new line to the item's units; the other bound lines are told again as well.
    UnitsChange(FUnits);
}

void TCaStatItem::DeleCompStatQty(const QString& AFlag)
{
    // Removed from both containers, because CheckQtyOrders takes unequal counts as a sign that the
    // order is out of date.
    FQtySet->Delete(AFlag);
    FQtyInputOrder.removeOne(AFlag);
}

// Falls back to the order of FQtySet; an order arranged through QtyExchange is lost.
void TCaStatItem::RebuildQtyOrders()
{
    FQtyInputOrder.clear();
    for (int i = 0; i < FQtySet->Count(); ++i)
        FQtyInputOrder.append(FQtySet->GetFlag(i));
}

void TCaStatItem::CheckQtyOrders()
{
    // Only the counts are compared, so code that replaces one flag by another has to update both
    // containers itself.
    if (FQtyInputOrder.size() != FQtySet->Count())
        RebuildQtyOrders();
}

// AIndex is a position in the input order, whereas GetFloorTypes and GetIsOverHeight take a
// position in FQtySet.
TObject* TCaStatItem::GetQtyLinkedItem(int AIndex)
{
    CheckQtyOrders();
    if (AIndex < 0 || AIndex >= FQtyInputOrder.size())
        return nullptr;
    return FQtySet->GetLinkedItem(FQtyInputOrder[AIndex]);
}

void TCaStatItem::QtyExchange(int ACurIndex, int ANewIndex)
{
    CheckQtyOrders();
    const int n = int(FQtyInputOrder.size());
    if (ACurIndex < 0 || ACurIndex >= n || ANewIndex < 0 || ANewIndex >= n)
        return;
    // Swaps two entries and does not shift those between: A, B, C with 0 and 2 gives C, B, A.
    FQtyInputOrder.swapItemsAt(ACurIndex, ANewIndex);
}

int TCaStatItem::IndexOfQtyFlag(const QString& AFlag)
{
    // The order is brought up to date first, so the position fits GetQtyLinkedItem. An unknown
    // flag gives -1.
    CheckQtyOrders();
    return int(FQtyInputOrder.indexOf(AFlag));
}

void TCaStatItem::UnitsChange(const QString& AUnits)
{
    ForEachLine([&](ICaStatQtyLine* line) { line->UnitsChange(AUnits); });
}

bool TCaStatItem::IsExistSpec(const QString& ASpec)
{
    bool found = false;
    // After the first hit the remaining lines are still visited but no longer asked.
    ForEachLine([&](ICaStatQtyLine* line) { found = found || line->IsExistSpec(ASpec); });
    return found;
}

QString TCaStatItem::GetFloorTypes(int AIndex)
{
    if (!EnsureProject() || AIndex < 0 || AIndex >= FQtySet->Count())
        return QString();
    auto* line = LineOfFlag(FQtySet->GetFlag(AIndex));
    auto* summary = line ? Supports<IObjOperate>(line->GetOwnerCompSummary()) : nullptr;
    QVariant value;
    // GetProp reports success with 0. A missing line, summary or property gives an empty text.
    return summary && summary->GetProp(QStringLiteral("SpaceType"), value) == 0 ? value.toString() : QString();
}

bool TCaStatItem::GetIsOverHeight(int AIndex)
{
    if (!EnsureProject() || AIndex < 0 || AIndex >= FQtySet->Count())
        return false;
    auto* line = LineOfFlag(FQtySet->GetFlag(AIndex));
    auto* summary = line ? Supports<IObjOperate>(line->GetOwnerCompSummary()) : nullptr;
    QVariant value;
    return summary && summary->GetProp(QStringLiteral("IsOverHeight"), value) == 0 && value.toBool();
}

// --- Conditions ---------------------------------------------------------------------------------

void TCaStatItem::SetCompSumCondList(TObject* AList)
{
    // A null list leaves the present conditions unchanged; it does not clear them.
    if (AList && FInputParamCondList)
        FInputParamCondList->Assign(AList);
}

bool TCaStatItem::CheckCond(const QString& ACode, TObject* AList) const
{
    // The code is compared without regard to case, and a null list never matches, not even an item
    // without conditions.
    if (!AList || !SameText(GetCode(), ACode))
        return false;
    return FInputParamCondList && FInputParamCondList->Equals(AList);
}

// --- The hand-entered expression -----------------------------------------------------------

void TCaStatItem::CalcWithCheck()
{
    // Reset first, so a summed item always ends up without an error.
    FCaCalcErr = ceCorrect;
    if (FCaStatType != cstManual)
        return;
    if (FCalcExpr->Calc(nullptr) != 0)
        FCaCalcErr = ceCantCalced;
    else if (!std::isfinite(FCalcExpr->GetValue()))
        FCaCalcErr = ceNAN;
}

// Names the property the error belongs to; an empty text means there is none.
QString TCaStatItem::ErrProp() { return FCaCalcErr == ceCorrect ? QString() : QStringLiteral("CalcExpr"); }

bool TCaStatItem::IsCalcExprEquals(TCaStatItem* AOther)
{
    if (!AOther)
        return false;
    // One summed and one manual item are never equal, and two manual items are compared by
    // expression text, not by value.
    if (FCaStatType != cstSum || AOther->FCaStatType != cstSum)
        return FCaStatType == cstManual && AOther->FCaStatType == cstManual &&
               GetCalcExprText() == AOther->GetCalcExprText();
    if (FQtySet->Count() != AOther->FQtySet->Count())
        return false;
    // Lines are compared pairwise in set order, so the same expressions in a different order count
    // as different. A linked object that is no quantity line counts as an empty expression.
    for (int i = 0; i < FQtySet->Count(); ++i) {
        auto* a = Supports<ICaStatQtyLine>(FQtySet->GetLinkedItem(i));
        auto* b = Supports<ICaStatQtyLine>(AOther->FQtySet->GetLinkedItem(i));
        if ((a ? a->GetQtyExpr() : QString()) != (b ? b->GetQtyExpr() : QString()))
            return false;
    }
    return true;
}

// --- Database -----------------------------------------------------------------------------------

QString TCaStatItem::GetWhereClause(const QString&, const QString&, QVariantList&) const { return QString(); }

// False covers a database that does not open, a failed query and an empty result. Only the empty
// result changes the item here: it takes the code asked for and is marked as having no data
// source.
bool TCaStatItem::ReadDataFromDB(const QString& ADBPath, const QString& ATableName, const QString& ACode,
                                 const QString& ASpec, const QString& ASectionCode)
{
    TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(ADBPath);
    if (!db)
        return false;
    QVariantList params;
    // GetWhereClause supplies the condition together with its parameter values. The base version
    // returns an empty text, and the whole table is then read.
    const QString where = GetWhereClause(ACode, ASpec, params);
    QString sql = QLatin1String("select * from ") % QuoteSQLIdent(ATableName);
    if (!where.isEmpty())
        sql += QLatin1String(" where ") % where;
    std::unique_ptr<TDBDataSet> ds = db->Query(sql, params);
    if (!ds)
        return false;
    if (ds->IsEmpty()) {
        SetCode(ACode);
        FDataSrc = dsNone;
        return false;
    }
    FDataSrc = dsSysDB;
    // Among several rows, the first whose section shares its two leading characters with
    // ASectionCode wins: for 0105, a row with 0103 is taken and one with 0201 is passed over.
    // Sections of two characters or fewer are not compared.
    if (ds->GetRecordCount() > 1) {
        // A table without the column reads its first row.
        const int col = ds->IndexOfField(QStringLiteral("SectionCode"));
        bool found = false;
        if (col >= 0 && ASectionCode.size() > 2)
            for (ds->First(); !ds->Eof(); ds->Next()) {
                const QString section = ds->Field(col).toString();
                if (section.size() > 2 && section.trimmed().left(2) == ASectionCode.trimmed().left(2)) {
                    found = true;
                    break;
                }
            }
        // An unsuccessful search leaves the data set behind its last row, so it has to go back to
        // the first one.
        if (!found)
            ds->First();
    }
    return ReadFromDataSet(*ds);
}

QVariant TCaStatItem::ReadFieldFromDB(const QString& ADBPath, const QString& ACode, const QString& ASpec,
                                      const QString& AFieldName)
{
    // A column name cannot be bound as a parameter, so it is checked and quoted, while the code
    // and the specification are bound. Every failure in this method gives an invalid QVariant.
    if (AFieldName.isEmpty() || !IsPlainSQLIdent(AFieldName))
        return QVariant();
    TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(ADBPath);
    if (!db)
        return QVariant();
    std::unique_ptr<TDBDataSet> ds =
        db->Query(QLatin1String("select ") % QuoteSQLIdent(AFieldName) %
                      QLatin1String(" from \"QuotaList\" where \"No\" = ? and \"Spec\" = ?"),
                  {ACode, ASpec});
    // Exactly one row is accepted; with two matches the value would be ambiguous.
    if (!ds || ds->GetRecordCount() != 1)
        return QVariant();
    return ds->Field(0);
}

// --- Copying and comparing ----------------------------------------------------------------

void TCaStatItem::Assign(const TObject* Src)
{
    auto* src = Supports<const TCaStatItem>(Src);
    if (!src)
        return;
    // Takes the source's own ID, not its copy source ID, so FindItemByCopySrcIDPath can find the
    // copy by the path of the item it came from. The bound quantities and their order are not
    // copied in this method.
    FCopySrcID = src->FID;
    FUnits = src->FUnits;
    FSpec = src->FSpec;
    FConcrete = src->FConcrete;
    FNotes = src->FNotes;
    FDataSrc = src->FDataSrc;
    FCalcExpr->Assign(src->FCalcExpr.get());
    FCaStatType = src->FCaStatType;
    FHasConcrete = src->FHasConcrete;
    TCaPersistentBaseItem::Assign(Src);
    // Both lists have to exist, since either item may have been created without the condition
    // class.
    if (FInputParamCondList && src->FInputParamCondList)
        FInputParamCondList->Assign(src->FInputParamCondList.get());
}

bool TCaStatItem::Equals(const TObject* Item) const
{
    // The expression is compared by its text. Bound quantities and conditions are not compared
    // here; IsCalcExprEquals looks at the lines and CheckCond at the conditions.
    auto* other = Supports<const TCaStatItem>(Item);
    return other && TCaPersistentBaseItem::Equals(Item) && other->FCaStatType == FCaStatType &&
           other->FUnits == FUnits && other->FSpec == FSpec && other->FConcrete == FConcrete &&
           other->FNotes == FNotes && other->FDataSrc == FDataSrc && other->FHasConcrete == FHasConcrete &&
           other->FCalcExpr->GetExpr() == FCalcExpr->GetExpr();
}

void TCaStatItem::ReplacePropFromItem(TObject* ASrc)
{
    auto* src = Supports<TCaStatItem>(ASrc);
    if (!src)
        return;
    FUnits = src->FUnits;
    FSpec = src->FSpec;
    FDataSrc = src->FDataSrc;
    // The qualified call runs only the base class copy. Calling Assign of this class would also
    // overwrite the expression, type, notes, concrete and copy source ID, which this method keeps.
    TCaPersistentBaseItem::Assign(ASrc);
}

void TCaStatItem::SetOwner(TObject* AOwner)
{
    TCaPersistentBaseItem::SetOwner(AOwner);
    // A new owner can mean a new root, so the cached project is dropped and looked up again on
    // next use. The base call comes first because GetRoot has to see the new owner.
    FIID = nullptr;
    FIPrj = nullptr;
    FQtySet->SetQtyRoot(GetRoot());
}

void TCaStatItem::BeforeDele(TObject* Sender)
{
    TCaPersistentBaseItem::BeforeDele(Sender);
    if (!EnsureProject())
        return;
    // The item named by this path is removed along with the statistic item.
    if (!FJZItemWBS.isEmpty())
        if (auto* item = Supports<TCaBaseItem>(FIID->FindItemByIDPath(FJZItemWBS)))
            if (auto* owner = Supports<IList>(item->GetOwner()))
                (void)owner->Remove(item);
    // Runs backwards so that a flag dropped from the set during a removal does not shift those
    // still to be visited.
    for (int i = FQtySet->Count() - 1; i >= 0; --i) {
        const QString flag = FQtySet->GetFlag(i);
        auto* item = Supports<TCaBaseItem>(FIID->FindItemByIDPath(flag));
        if (!item)
            continue;
        // The line is detached before it is removed, so it no longer refers to the item that is
        // about to go.
        if (auto* line = Supports<ICaStatQtyLine>(item))
            line->SetStatItem(nullptr);
        if (auto* owner = Supports<IList>(item->GetOwner()))
            (void)owner->Remove(item);
    }
}

// --- Element ----------------------------------------------------------------------------------

QString TCaStatItem::SharedAttr(const char* AName) const
{
    // Returns a single attribute by name, so a caller can choose which ones to write and in what
    // order. An unknown name gives an empty text, which adds nothing to the element.
    const QLatin1String name(AName);
    if (name == QLatin1String("CN"))
        return XMLAttrText(name, ClassName());
    if (name == QLatin1String("UN"))
        return XMLAttrText(name, FUnits.trimmed());
    if (name == QLatin1String("UNCF"))
        return XMLAttrText(name, FloatToXMLStr(FUnitCoef));
    if (name == QLatin1String("ID"))
        return XMLAttrText(name, GetID());
    if (name == QLatin1String("CD"))
        return XMLAttrText(name, GetCode());
    if (name == QLatin1String("NM"))
        return XMLAttrText(name, GetName());
    if (name == QLatin1String("SP"))
        return XMLAttrText(name, FSpec);
    if (name == QLatin1String("CR"))
        return XMLAttrText(name, FConcrete);
    if (name == QLatin1String("DS"))
        return XMLAttrText(name, IntToStr(FDataSrc));
    if (name == QLatin1String("JZITEM"))
        return XMLAttrText(name, FJZItemWBS);
    if (name == QLatin1String("NT"))
        return XMLAttrText(name, FNotes);
    if (name == QLatin1String("PS"))
        return XMLAttrText(name, BoolToXMLStr(FPrintSelect));
    if (name == QLatin1String("HC"))
        return XMLAttrText(name, BoolToXMLStr(FHasConcrete));
    if (name == QLatin1String("CST"))
        return XMLAttrText(name, IntToStr(FCaStatType));
    return QString();
}

void TCaStatItem::WriteSharedChildren(QIODevice* Stream)
{
    WriteChild(Stream, FCalcExpr.get(), QStringLiteral("EXPR"));
    // An empty order is left out; EndElement then rebuilds it from the quantity set.
    if (!FQtyInputOrder.isEmpty())
        WriteText(Stream, QString(QLatin1String("<QIO") % XMLAttrText("val", ToCommaText(FQtyInputOrder)) %
                                  QLatin1String("/>")));
    WriteChild(Stream, FQtySet.get(), QStringLiteral("QTSET"));
}

void TCaStatItem::WriteConditions(QIODevice* Stream)
{
    WriteChild(Stream, FInputParamCondList.get(), QStringLiteral("IPCL"));
}

void TCaStatItem::ReadSharedAttributes(const TCaSAXAttributes& Attrs, bool ACodeRequired, bool ASpecRequired)
{
    const QString units = Attrs.GetValueFromName("UN").trimmed();
    double coef = 1;
    // A missing, unreadable or zero coefficient is read as 1, because quantities are divided by
    // it.
    if (!TryXMLStrToFloat(Attrs.ValueFromNameDef("UNCF", QString()), coef) || coef == 0)
        coef = 1;
    Attrs.RequireValue("ID");
    ReadStoredID(Attrs);
    const QString code = ACodeRequired ? Attrs.GetValueFromName("CD") : Attrs.ValueFromNameDef("CD", QString());
    const QString name = Attrs.GetValueFromName("NM");
    const QString spec = ASpecRequired ? Attrs.GetValueFromName("SP") : Attrs.ValueFromNameDef("SP", QString());
    const QString jz = Attrs.GetValueFromName("JZITEM");
    FUnits = units;
    FUnitCoef = coef;
    SetCode(code);
    SetName(name);
    FSpec = spec;
    FJZItemWBS = jz;
    // A missing PS counts as true, and so does a missing HC below.
    FPrintSelect = XMLStrToBool(Attrs.ValueFromNameDef("PS", QStringLiteral("T")));
    FConcrete = Attrs.ValueFromNameDef("CR", QString());
    FNotes = Attrs.ValueFromNameDef("NT", QString());
    SetDataSrcInt(StrToIntDef(Attrs.ValueFromNameDef("DS", QString()), dsNone));
    FHasConcrete = XMLStrToBool(Attrs.ValueFromNameDef("HC", QStringLiteral("T")));
    qint32 cst = 0;
    // A missing or unreadable CST keeps the present type. The field is set directly, without
    // CalcWithCheck, since the expression is a child element and has not been read yet.
    if (TryStrToInt(Attrs.ValueFromNameDef("CST", QString()), cst))
        FCaStatType = StatTypeOf(cst);
}

int TCaStatItem::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    // Read as the root of a reader, the item meets its own element first.
    if (SameText(Name, SelfAttrMarker) || (!FInElement && SameText(Name, GetElementName()))) {
        // While the flag is set, a nested element with the same name is treated as a child and
        // does not overwrite these attributes. SelfAttrMarker is the name under which a parent
        // reader hands an object its own attributes.
        FInElement = true;
        ReadAttributes(Attrs);
        return 0;
    }
    int result = 0;
    ReadChildElement(Name, Attrs, Child, result);
    return result;
}

void TCaStatItem::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    TObject* target = nullptr;
    if (SameText(Name, QStringLiteral("EXPR")))
        target = FCalcExpr.get();
    else if (SameText(Name, QStringLiteral("QTSET")))
        target = FQtySet.get();
    else if (SameText(Name, QStringLiteral("IPCL")))
        target = FInputParamCondList.get();
    else if (SameText(Name, QStringLiteral("QIO"))) {
        // The order is complete in this one attribute, so no child reader is set.
        FQtyInputOrder = FromCommaText(Attrs.GetValueFromName("val"));
        return;
    }
    // An unknown element leaves the target null, so it ends in the branch below and is ignored.
    auto* reader = Supports<IShSAXReader>(target);
    if (!reader) {
        // Conditions while no library provides their class: their content is not ours.
        if (SameText(Name, QStringLiteral("IPCL")))
            Child = FSkipper.Start();
        return;
    }
    TObject* ignored = nullptr;
    // The child's start tag has already been consumed here, so its attributes are passed on under
    // the marker before the child takes over the content.
    reader->StartElement(SelfAttrMarker, Attrs, ignored);
    Child = target;
}

int TCaStatItem::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, GetElementName())) {
        PopAction = 1;
        // Cleared so that the same object can later read another element from its start.
        FInElement = false;
        // Done at the end because the flags are known only once QTSET has been read.
        if (FQtyInputOrder.isEmpty())
            RebuildQtyOrders();
    }
    return 0;
}
