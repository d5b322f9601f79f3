/*
 * Expands floor codes such as "3-5" into storey numbers and derives from them a floor's type,
 * storey count and total area, and for the whole list the bottom elevations, gaps and overlaps.
 * The code text is the source: it is expanded anew for each question, while the count and the type
 * are stored when SetFloor runs. Counting, gap finding and elevations work on one flat list with
 * an entry per storey, made by FetchPrjAllFloorList. The project stream and the separate
 * floor-information file both fill the fields directly, so there the stored type and count stand
 * and nothing is derived from the code.
 */
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/foundation/unNumberRange.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/foundation/regexpr/unFloorText.h"
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDomDocument>
#include <QStringBuilder>
#include <algorithm>

namespace {

// UpdateFloorType stores this text and GetFirstFloor and ReCalcFloorElevs compare with it, so all
// of them have to take it from here.
const QString& FirstFloorType()
{
    static const QString type = QStringLiteral("首层");
    return type;
}

const QString& FirstStorey()
{
    static const QString one = QStringLiteral("1");
    return one;
}

// The storey numbers a floor code stands for.
QStringList StoreysOf(const QString& ACode)
{
    // The result of the expansion is not looked at: a code that gives no storeys shows as an empty
    // list, and callers test for that before they take first() or last().
    QStringList storeys;
    (void)FloorRangeToList(ACode, &storeys, true);
    return storeys;
}

// The first storey number of a code, read as a whole number; false when there is none or it
// is no whole number.
bool FirstStoreyOf(const QString& ACode, qint32& AStorey)
{
    const QStringList storeys = StoreysOf(ACode);
    return !storeys.isEmpty() && TryStrToInt(storeys.first(), AStorey);
}

// The attribute order of the floor-information file.
const QStringList& FloorInfoAttrOrder()
{
    // Holds the root's attributes and the floor elements' attributes in one list; an attribute
    // added to SaveFloorInfoToFile needs its place here too.
    static const QStringList order{QStringLiteral("CODE"), QStringLiteral("JCCC"), QStringLiteral("DCCC"),
                                   QStringLiteral("FR"),   QStringLiteral("HT"),   QStringLiteral("FFN"),
                                   QStringLiteral("TY"),   QStringLiteral("EN"),   QStringLiteral("TEN"),
                                   QStringLiteral("NM"),   QStringLiteral("RK")};
    return order;
}

} // namespace

// --- TCaFloor ------------------------------------------------------------------------------

TCaFloor::TCaFloor() : FAreaExpr(std::make_unique<TCaExpr>()) { }

TCaFloor::~TCaFloor() = default;

// An empty code sets the count to 0 and leaves the type as it was. A code that expands to nothing
// keeps the old count and the old type.
void TCaFloor::SetFloor(const QString& Value)
{
    FFloor = Value;
    if (Value.isEmpty()) {
        FNum = 0;
        return;
    }
    const QStringList storeys = StoreysOf(Value);
    if (!storeys.isEmpty())
        FNum = qint32(storeys.size());
    // Comes after the count is set, because the type of a floor above ground depends on FNum.
    UpdateFloorType();
}

// Storey 1 anywhere in the code decides first, so "1-3" is 首层 although it has three storeys.
// Otherwise the first storey's sign decides: "-1" gives 地下室, "2" with a count of 1 gives 普通层, and
// "3-5" with a count of 3 gives 标准层. When the first storey is 0 the type stays as it is.
void TCaFloor::UpdateFloorType()
{
    const QStringList storeys = StoreysOf(FFloor);
    if (storeys.isEmpty())
        return;
    if (storeys.contains(FirstStorey())) {
        FFloorType = FirstFloorType();
        return;
    }
    const qint32 first = StrToInt(storeys.first());
    if (first < 0)
        FFloorType = QStringLiteral("地下室");
    else if (first > 0)
        FFloorType = FNum < 2 ? QStringLiteral("普通层") : QStringLiteral("标准层");
}

void TCaFloor::CalcArea() const { (void)FAreaExpr->Calc(nullptr); }

// The area is worked out on demand: an expression not yet calculated is calculated here, which is
// why a const getter may change the expression's state.
double TCaFloor::GetArea() const
{
    if (!FAreaExpr->GetCalced())
        CalcArea();
    return FAreaExpr->GetValue();
}

void TCaFloor::SetArea(double Value)
{
    // The number becomes the expression's text, so an expression entered before is replaced and
    // GetAreaExpr returns the plain number.
    FAreaExpr->SetExpr(FloatToStr(Value));
    CalcArea();
}

QString TCaFloor::GetAreaExpr() const { return FAreaExpr->GetExpr(); }

void TCaFloor::SetAreaExpr(const QString& Value)
{
    if (Value == FAreaExpr->GetExpr())
        return;
    FAreaExpr->SetExpr(Value);
    CalcArea();
}

// The area belongs to one storey: 200 on a floor "3-5" with a count of 3 gives 600.
double TCaFloor::GetTotalArea() const { return GetArea() * FNum; }

void TCaFloor::SetTotalArea(double Value)
{
    if (Value == GetTotalArea())
        return;
    FAreaExpr->SetExpr(FloatToStr(Value) % QLatin1Char('/') % IntToStr(FNum));
    CalcArea();
}

QString TCaFloor::GetBluePrintNameStr() const
{
    QString text;
    for (const QString& path : FBluePrintIDPathList)
        text += path % QLatin1String("\r\n");
    return text;
}

void TCaFloor::SetBluePrintNameStr(const QString& Value) { FBluePrintIDPathList = FromCommaText(Value); }

// Null is a valid argument and stands for things that lie on no floor.
QString TCaFloor::FloorNameOf(const TCaFloor* AFloor)
{
    return AFloor ? AFloor->FFloorName : QStringLiteral("其它层");
}

void TCaFloor::InsertBluePrint(int AIndex, const QString& AIDPath)
{
    // An index outside the list appends instead of failing. An index equal to the size goes to
    // insert, which also puts the path at the end.
    if (AIndex < 0 || AIndex > FBluePrintIDPathList.size())
        FBluePrintIDPathList.append(AIDPath);
    else
        FBluePrintIDPathList.insert(AIndex, AIDPath);
}

// Takes out the first match only; a path that was added twice stays in the list once. An unknown
// path changes nothing.
void TCaFloor::DeleteBluePrint(const QString& AIDPath) { FBluePrintIDPathList.removeOne(AIDPath); }

// The result is true in every case, also for a null list or for paths that were not found, so it
// does not tell whether anything was removed.
bool TCaFloor::RemoveBluePrints(const QStringList* AIDPaths)
{
    if (AIDPaths)
        for (const QString& path : *AIDPaths)
            DeleteBluePrint(path);
    return true;
}

bool TCaFloor::GetBluePrintList(QStringList* AList) const
{
    if (AList)
        *AList = FBluePrintIDPathList;
    return true;
}

bool TCaFloor::HasFirstFloor() const { return StoreysOf(FFloor).contains(FirstStorey()); }

// Returns 0 for a code without storeys, which is also the answer for storey 0; a caller that has
// to tell them apart must look at the code itself.
qint32 TCaFloor::GetLeftNum() const
{
    const QStringList storeys = StoreysOf(FFloor);
    return storeys.isEmpty() ? 0 : StrToInt(storeys.first());
}

qint32 TCaFloor::GetRightNum() const
{
    const QStringList storeys = StoreysOf(FFloor);
    return storeys.isEmpty() ? 0 : StrToInt(storeys.last());
}

void TCaFloor::Assign(const TObject* Src)
{
    TCaPersistentBaseItem::Assign(Src);
    auto* src = Supports<const TCaFloor>(Src);
    if (!src)
        return;
    FFloor = src->FFloor;
    FFloorName = src->FFloorName;
    FHeight = src->FHeight;
    FFloorType = src->FFloorType;
    FNum = src->FNum;
    FRemark = src->FRemark;
    // Each floor owns its expression object, so the content is assigned and the pointer stays this
    // floor's own.
    FAreaExpr->Assign(src->FAreaExpr.get());
    FBotElevation = src->FBotElevation;
    FTopElevation = src->FTopElevation;
    FZQConcrete = src->FZQConcrete;
    FLBConcrete = src->FLBConcrete;
    FConcrete = src->FConcrete;
    FStoneType = src->FStoneType;
    FConcType = src->FConcType;
    FTempType = src->FTempType;
    FBluePrintIDPathList = src->FBluePrintIDPathList;
}

// Areas are compared by value and not by text, so "10*20" equals "200". GetArea may calculate
// either expression on the way.
bool TCaFloor::Equals(const TObject* Item) const
{
    auto* other = Supports<const TCaFloor>(Item);
    return other && other->FFloor == FFloor && other->FFloorName == FFloorName && other->FHeight == FHeight &&
           other->FFloorType == FFloorType && other->FNum == FNum && other->FRemark == FRemark &&
           other->GetArea() == GetArea() && other->FBotElevation == FBotElevation &&
           other->FTopElevation == FTopElevation && other->FZQConcrete == FZQConcrete &&
           other->FLBConcrete == FLBConcrete && other->FConcrete == FConcrete && other->FStoneType == FStoneType &&
           other->FConcType == FConcType && other->FTempType == FTempType;
}

// The area goes out as its expression text and not as its value; ReadAttributes calculates it
// again. The attribute names here must match the ones read there.
int TCaFloor::WriteToStream(QIODevice* Stream)
{
    WriteText(Stream,
              QString(QLatin1String("<QS ") % XMLAttrText("FR", FFloor) % XMLAttrText("HT", FloatToXMLStr(FHeight)) %
                      XMLAttrText("FFN", FFloorName) % XMLAttrText("TY", FFloorType) %
                      XMLAttrText("EN", FloatToXMLStr(FBotElevation)) % XMLAttrText("TEN", FloatToXMLStr(FTopElevation)) %
                      XMLAttrText("NM", IntToXMLStr(FNum)) % XMLAttrText("CC", FConcrete) %
                      XMLAttrText("ZQCC", FZQConcrete) % XMLAttrText("LBCC", FLBConcrete) %
                      XMLAttrText("AA", FAreaExpr->GetExpr()) % XMLAttrText("RK", FRemark) %
                      XMLAttrText("ST", FStoneType) % XMLAttrText("CT", FConcType) % XMLAttrText("TT", FTempType) %
                      XMLAttrText("BPL", ToCommaText(FBluePrintIDPathList)) % QLatin1String("></QS>")));
    return 0;
}

void TCaFloor::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    QString code = Attrs.GetValueFromName("FR");
    // The first file version wrote ranges "3,9" and lists "3/5".
    if (ICaProject* prj = GetProject(); prj && prj->GetFileVer() == QStringLiteral("1.00.0000"))
        code = ConvertFloorText(code);
    // Set directly and not through SetFloor, so that the type and the count come from TY and NM as
    // they were saved.
    FFloor = code;
    const QString height = Attrs.GetValueFromName("HT");
    FHeight = CheckedXMLNumber(XMLStrToFloat(height), -MaxStoredLevel, MaxStoredLevel, "HT", height);
    FFloorType = Attrs.GetValueFromName("TY");
    // A floor stored without a name gets one from its code: "3" becomes "3层", while "0" takes the
    // type's text. The type must therefore be read before this.
    if (!Attrs.TryGetValueFromName("FFN", FFloorName))
        FFloorName = code == QStringLiteral("0") ? FFloorType : code + QStringLiteral("层");
    const QString bottom = Attrs.ValueFromNameDef("EN", QString());
    FBotElevation = CheckedXMLNumber(XMLStrToFloat(bottom), -MaxStoredLevel, MaxStoredLevel, "EN", bottom);
    const QString top = Attrs.ValueFromNameDef("TEN", QString());
    FTopElevation = CheckedXMLNumber(XMLStrToFloat(top), -MaxStoredLevel, MaxStoredLevel, "TEN", top);
    FNum = StrToInt(Attrs.GetValueFromName("NM"));
    FConcrete = Attrs.ValueFromNameDef("CC", QString());
    // The two special grades fall back on the general one when they are absent, so FConcrete has
    // to be read first.
    FZQConcrete = Attrs.ValueFromNameDef("ZQCC", FConcrete);
    FLBConcrete = Attrs.ValueFromNameDef("LBCC", FConcrete);
    FAreaExpr->SetExpr(Attrs.GetValueFromName("AA"));
    CalcArea();
    FRemark = Attrs.GetValueFromName("RK");
    FStoneType = Attrs.ValueFromNameDef("ST", QString());
    (void)Attrs.TryGetValueFromName("CT", FConcType);
    (void)Attrs.TryGetValueFromName("TT", FTempType);
    QString paths;
    // A floor without the attribute ends with an empty list, so paths held before the read do not
    // remain.
    FBluePrintIDPathList = Attrs.TryGetValueFromName("BPL", paths) ? FromCommaText(paths) : QStringList();
}

// --- TCaFloorList --------------------------------------------------------------------------

TCaFloor* TCaFloorList::GetFloor(int index) const { return static_cast<TCaFloor*>(GetItem(index)); }

// Objects other than floors are refused with -1. GetFloor casts without a check and relies on this
// test and the one in Insert.
int TCaFloorList::Add(TObject* AObj)
{
    if (!Supports<TCaFloor>(AObj))
        return -1;
    return TCaBaseItemList::Add(AObj);
}

void TCaFloorList::Insert(int index, TObject* AObj)
{
    if (!Supports<TCaFloor>(AObj))
        return;
    // A negative index or one past the end appends: with 3 floors, -1 and 7 both become position
    // 3.
    const int pos = (index < 0 || index > Count()) ? Count() : index;
    // The item goes into the container directly and not through the base list's Add, so the
    // project is marked modified by hand in the next step.
    FItems.insert(FItems.begin() + pos, AObj);
    MarkProjectModified();
}

void TCaFloorList::Delete(int index)
{
    if (index >= 0 && index < Count())
        TCaBaseItemList::Delete(index);
}

// Matches the floor's code or its ChgedName, not the FFloorName text. The first match in list
// order wins, and null means that no floor matches.
TCaFloor* TCaFloorList::GetFloorByName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i) {
        TCaFloor* floor = GetFloor(i);
        if (floor->GetFloor() == AName || floor->ChgedName() == AName)
            return floor;
    }
    return nullptr;
}

// Goes by the code: the first floor whose storeys include 1, whatever its type says.
TCaFloor* TCaFloorList::GetContainFirstFloor() const
{
    for (int i = 0; i < Count(); ++i)
        if (GetFloor(i)->HasFirstFloor())
            return GetFloor(i);
    return nullptr;
}

// Goes by the stored type and not by the code. The two can differ after a read, where the type is
// taken from the file, so this may give another floor than GetContainFirstFloor.
TCaFloor* TCaFloorList::GetFirstFloor() const
{
    for (int i = 0; i < Count(); ++i)
        if (GetFloor(i)->GetFloorType() == FirstFloorType())
            return GetFloor(i);
    return nullptr;
}

void TCaFloorList::SortByFloorName()
{
    const int n = Count();
    for (int i = 0; i + 1 < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            // Both numbers are read again on every step, because a swap puts another floor at
            // position i. Codes 3, 1, 2 become 1, 3, 2 in the first pass and 1, 2, 3 in the
            // second.
            qint32 a = 0, b = 0;
            if (!FirstStoreyOf(GetFloor(i)->GetFloor(), a) || !FirstStoreyOf(GetFloor(j)->GetFloor(), b))
                break;
            if (b < a)
                std::swap(FItems[size_t(i)], FItems[size_t(j)]);
        }
    }
    // The floor with code "0" goes to the front, also ahead of basements: -1, 0, 1 ends as 0, -1,
    // 1. The list is thus not in plain number order when it has both.
    if (TCaFloor* foundation = GetFloorByName(QStringLiteral("0"))) {
        const int at = IndexOf(foundation);
        if (at > 0)
            Move(at, 0);
    }
}

// Sets each floor's bottom elevation by adding up storey heights between it and the first floor,
// whose own bottom elevation is the given base and is not changed. Take -1 (height 3), 1 (height
// 4, bottom 0), 2 (height 3) and "3-5", with storeys sorted upwards: floor 2 gets 4, "3-5" gets 3
// + 4 = 7 and -1 gets -3. A floor of several storeys counts its height once for each storey
// passed.
void TCaFloorList::ReCalcFloorElevs()
{
    TCaFloorStoreyList entries;
    (void)FetchPrjAllFloorList(&entries);
    // Sorted as the storey texts sort; equal texts keep their floors in list order.
    QStringList sorted;
    for (const TCaFloorStorey& e : entries)
        sorted.append(e.first);
    (void)SortFloorList(&sorted);
    TCaFloorStoreyList storeys;
    for (const QString& text : sorted) {
        // The entry found is erased, so the next equal text finds the next floor. The iterator is
        // used unchecked, which needs SortFloorList to reorder the texts and add none.
        const auto it = std::find_if(entries.begin(), entries.end(), [&](const TCaFloorStorey& e) { return e.first == text; });
        storeys.append(*it);
        entries.erase(it);
    }

    const TCaFloor* first = GetFirstFloor();
    // Stays -1 when no floor has the first-floor type. Floors above storey 1 then add up the
    // heights of the storeys from 1 up that lie below them, with no base elevation.
    int e = -1;
    for (int i = 0; i < storeys.size() && first; ++i)
        if (storeys[i].second == first) {
            e = i;
            break;
        }
    int step = 1;
    for (int i = 0; i < Count(); ++i) {
        TCaFloor* floor = GetFloor(i);
        const QStringList own = StoreysOf(floor->GetFloor());
        if (floor->GetFloorType() == FirstFloorType() || own.isEmpty())
            continue;
        const qint32 n = StrToInt(own.first());
        int d = -1;
        for (int k = 0; k < storeys.size(); ++k)
            if (storeys[k].first == own.first()) {
                d = k;
                break;
            }
        // A floor from storey 1 up starts at its neighbour, because its own height does not raise
        // its own bottom. A basement starts at itself, because its own height lies between its
        // bottom and the ground.
        if (n >= 1) {
            if (e < d)
                step = -1;
            d += step;
        } else {
            step = 1;
        }
        double sum = 0.0;
        for (; d >= 0 && d < storeys.size(); d += step) {
            const TCaFloor* g = storeys[d].second;
            const qint32 v = StrToInt(storeys[d].first);
            if (v < 1) {
                // A walk that began above storey 1 ends where the storeys below 1 begin; their
                // heights have no part in its elevation.
                if (n > 1)
                    break;
                // Walking up from a basement or the foundation subtracts each storey height.
                sum += g->GetHeight() * -step;
            } else if (n < 1) {
                // A walk up from a basement ends at the first storey from 1 up, whose bottom
                // elevation is the base that the heights were subtracted from.
                sum += g->GetBotElevation();
                break;
            } else {
                if (d >= e)
                    sum += g->GetHeight();
                if (d == e) {
                    // The first floor is the last storey on the way down: its height was added
                    // just before, and its bottom elevation ties the sum to the given base.
                    sum += g->GetBotElevation();
                    break;
                }
            }
        }
        floor->SetBotElevation(sum);
    }
}

// True when the text shares at least one storey with another floor: "3-5" collides with "5-7" on
// storey 5. An empty text collides with nothing.
bool TCaFloorList::CheckAFloorIterant(const QString& AFloorText, const TCaFloor* AEditFloor) const
{
    if (AFloorText.isEmpty())
        return false;
    const QStringList storeys = StoreysOf(AFloorText);
    for (int i = 0; i < Count(); ++i) {
        const TCaFloor* floor = GetFloor(i);
        // The floor being edited is left out, or its own present code would count as a collision.
        // With null, all floors are compared.
        if (floor == AEditFloor)
            continue;
        const QStringList others = StoreysOf(floor->GetFloor());
        for (const QString& storey : storeys)
            if (others.contains(storey))
                return true;
    }
    return false;
}

// A floor "3-5" gives three entries that point to the same floor, and a storey held by two floors
// appears twice. The pointers are borrowed from the list and hold only while those floors exist.
// The result is false only for a null list.
bool TCaFloorList::FetchPrjAllFloorList(TCaFloorStoreyList* AList) const
{
    if (!AList)
        return false;
    AList->clear();
    for (int i = 0; i < Count(); ++i) {
        TCaFloor* floor = GetFloor(i);
        for (const QString& storey : StoreysOf(floor->GetFloor()))
            AList->append({storey, floor});
    }
    return true;
}

// Floors "1", "3-5" and "8" span 1 to 8 and leave 2, 6 and 7 as missing. A list without storeys
// has no gaps: the result is true and AList is empty.
bool TCaFloorList::FetchMissFloor(QStringList* AList) const
{
    if (!AList)
        return false;
    AList->clear();
    TCaFloorStoreyList entries;
    (void)FetchPrjAllFloorList(&entries);
    QStringList storeys;
    for (const TCaFloorStorey& e : entries)
        storeys.append(e.first);
    const qint32 low = FetchMinFloor(&storeys);
    const qint32 high = FetchMaxFloor(&storeys);
    if (storeys.isEmpty() || low > high)
        return true;
    // Expanded as a floor range, so a span no floor range may have is refused alike.
    QStringList span;
    (void)FloorRangeToList(FloorNoToText(IntToStr(low)) % QLatin1Char('-') % FloorNoToText(IntToStr(high)), &span, true);
    for (const QString& storey : span)
        if (!storeys.contains(storey))
            AList->append(storey);
    return true;
}

// An empty list gives -1 here and 0 in FetchMinFloor, so the lowest is then above the highest, a
// range with nothing in it.
qint32 TCaFloorList::FetchMaxFloor(const QStringList* AList)
{
    if (!AList || AList->isEmpty())
        return -1;
    qint32 high = StrToInt(AList->first());
    for (const QString& storey : *AList)
        high = std::max(high, StrToInt(storey));
    return high;
}

qint32 TCaFloorList::FetchMinFloor(const QStringList* AList)
{
    if (!AList || AList->isEmpty())
        return 0;
    qint32 low = StrToInt(AList->first());
    for (const QString& storey : *AList)
        low = std::min(low, StrToInt(storey));
    return low;
}

// Each floor of the other list is looked up by its whole code, so "3-5" is not found in a list
// that holds 3, 4 and 5 as separate floors. Extra floors in this list do not matter.
bool TCaFloorList::HasAllFloors(const TObject* AOther) const
{
    auto* other = Supports<const TCaFloorList>(AOther);
    if (!other)
        return false;
    for (int i = 0; i < other->Count(); ++i)
        if (!GetFloorByName(other->GetFloor(i)->GetFloor()))
            return false;
    return true;
}

// Looks for the run of neighbouring floors that starts at AFloor's first storey and ends at its
// last. For "3-5" the floors "3" and "4-5" are such a run; "3" and "4-6" are not, since 6 goes
// past the end. Without a run the result is false and AList is empty.
bool TCaFloorList::GetSubFloorList(const TCaFloor* AFloor, QList<TCaFloor*>* AList)
{
    if (!AFloor || !AList)
        return false;
    AList->clear();
    // The scan below relies on the order, so the list itself is sorted here and stays sorted after
    // the call.
    SortByFloorName();
    const qint32 left = AFloor->GetLeftNum();
    const qint32 right = AFloor->GetRightNum();
    int start = -1, end = -1;
    for (int i = 0; i < Count(); ++i) {
        const TCaFloor* floor = GetFloor(i);
        if (start < 0) {
            const qint32 first = floor->GetLeftNum();
            if (first == left)
                start = i;
            else if (first > left)
                break;
        }
        const qint32 last = floor->GetRightNum();
        if (last == right) {
            end = i;
            break;
        }
        if (last > right)
            break;
    }
    if (start < 0 || end < 0)
        return false;
    for (int i = start; i <= end; ++i)
        AList->append(GetFloor(i));
    return true;
}

// Counts storeys and not floors: "1" and "3-5" give 4. A storey that two floors share counts
// twice.
int TCaFloorList::FetchFloors() const
{
    TCaFloorStoreyList storeys;
    (void)FetchPrjAllFloorList(&storeys);
    return int(storeys.size());
}

// Only storeys below 0 count: -2, -1, 0 and 1 give 2.
int TCaFloorList::FetchBaseMentFloors() const
{
    TCaFloorStoreyList storeys;
    (void)FetchPrjAllFloorList(&storeys);
    int count = 0;
    for (const TCaFloorStorey& e : storeys) {
        qint32 storey = 0;
        if (TryStrToInt(e.first, storey) && storey < 0)
            ++count;
    }
    return count;
}

// Adds copies of the floors whose code this list does not have yet; floors already present keep
// their own values. Into an empty list everything is assigned, with the two list-wide concrete
// texts, which a list that has floors keeps as they are.
void TCaFloorList::MergeProperties(const TObject* Src)
{
    auto* src = Supports<const TCaFloorList>(Src);
    if (!src || src->Count() == 0)
        return;
    if (Count() == 0) {
        Assign(src);
        return;
    }
    for (int i = 0; i < src->Count(); ++i) {
        const TCaFloor* floor = src->GetFloor(i);
        bool present = false;
        // Codes are compared as texts and not by storeys, so "4" is added beside "3-5". Count() is
        // read anew, so copies added earlier in this merge are seen as well.
        for (int j = 0; j < Count() && !present; ++j)
            present = GetFloor(j)->GetFloor() == floor->GetFloor();
        if (present)
            continue;
        auto copy = std::make_unique<TCaFloor>();
        copy->Assign(floor);
        (void)Add(std::move(copy));
    }
}

void TCaFloorList::Assign(const TObject* Src)
{
    auto* src = Supports<const TCaFloorList>(Src);
    // Assigning the list to itself must stop here, because Clear below would empty the source
    // before it is copied.
    if (!src || src == this)
        return;
    FJCConcrete = src->FJCConcrete;
    FDCConcrete = src->FDCConcrete;
    Clear();
    for (int i = 0; i < src->Count(); ++i) {
        auto copy = std::make_unique<TCaFloor>();
        copy->Assign(src->GetFloor(i));
        (void)Add(std::move(copy));
    }
}

// Floors are compared pairwise by position, so the same floors in another order are not equal.
bool TCaFloorList::Equals(const TObject* Item) const
{
    auto* other = Supports<const TCaFloorList>(Item);
    if (!other || other->FJCConcrete != FJCConcrete || other->FDCConcrete != FDCConcrete || other->Count() != Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!GetFloor(i)->Equals(other->GetFloor(i)))
            return false;
    return true;
}

int TCaFloorList::WriteToStream(QIODevice* Stream)
{
    WriteText(Stream, QString(QLatin1String("<FloorList ") % XMLAttrText("ID", GetID()) % XMLAttrText("JCCC", FJCConcrete) %
                              XMLAttrText("DCCC", FDCConcrete) % QLatin1Char('>')));
    for (TObject* floor : FItems)
        WriteChild(Stream, floor, QString());
    WriteText(Stream, QStringLiteral("</FloorList>"));
    return 0;
}

void TCaFloorList::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    FJCConcrete = Attrs.ValueFromNameDef("JCCC", QString());
    FDCConcrete = Attrs.ValueFromNameDef("DCCC", QString());
}

void TCaFloorList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    // Its own element when the list is the root of what is read.
    if (SameText(Name, GetElementName())) {
        ReadAttributes(Attrs);
        return;
    }
    if (!SameText(Name, QStringLiteral("QS")))
        return;
    auto floor = std::make_unique<TCaFloor>();
    floor->SetOwner(this);
    TObject* none = nullptr;
    (void)floor->StartElement(SelfAttrMarker, Attrs, none);
    // The plain pointer is taken before the move, after which this variable no longer holds the
    // floor.
    Child = floor.get();
    (void)Add(std::move(floor));
}

// Goes by the root's two attributes alone; the root's tag name is not checked, and their values
// may be empty. A file that cannot be loaded gives false.
bool TCaFloorList::HasFloorInfoXML(const QString& AFileName) const
{
    QDomDocument doc;
    if (!LoadXMLDocument(AFileName, doc))
        return false;
    const QDomElement root = doc.documentElement();
    return root.hasAttribute(QStringLiteral("JCCC")) && root.hasAttribute(QStringLiteral("DCCC"));
}

void TCaFloorList::LoadFloorInfoFromFile(const QString& AFileName)
{
    QDomDocument doc;
    QString error;
    if (!LoadXMLDocument(AFileName, doc, &error))
        throw EXMLError(error);
    // Comes after the load succeeded, so a file that cannot be read raises with the present floors
    // still in the list.
    Clear();
    // A missing attribute keeps the value.
    const auto readText = [](const QDomElement& ANode, const char* AName, QString& AText) {
        if (ANode.hasAttribute(QLatin1String(AName)))
            (void)GetXMLAttrStr(ANode, QLatin1String(AName), AText);
    };
    const QDomElement root = doc.documentElement();
    readText(root, "JCCC", FJCConcrete);
    readText(root, "DCCC", FDCConcrete);
    // Each child element of the root becomes a floor, whatever its tag. Type and count are taken
    // from the file and not derived from the code.
    for (QDomElement node = root.firstChildElement(); !node.isNull(); node = node.nextSiblingElement()) {
        auto floor = std::make_unique<TCaFloor>();
        readText(node, "FR", floor->FFloor);
        (void)GetXMLAttrFloat(node, QStringLiteral("HT"), floor->FHeight);
        readText(node, "FFN", floor->FFloorName);
        readText(node, "TY", floor->FFloorType);
        (void)GetXMLAttrFloat(node, QStringLiteral("EN"), floor->FBotElevation);
        (void)GetXMLAttrFloat(node, QStringLiteral("TEN"), floor->FTopElevation);
        (void)GetXMLAttrInt(node, QStringLiteral("NM"), floor->FNum);
        readText(node, "RK", floor->FRemark);
        (void)Add(std::move(floor));
    }
}

// Writes only part of a floor: the area expression, the concrete and other material texts, and the
// drawing paths are left out, so floors loaded back from such a file come without them.
void TCaFloorList::SaveFloorInfoToFile(const QString& AFileName) const
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"GB2312\"")));
    QDomElement root = doc.createElement(QStringLiteral("TLSTFloor"));
    doc.appendChild(root);
    SetXMLAttrStr(root, QStringLiteral("CODE"), QStringLiteral("楼层信息"));
    SetXMLAttrStr(root, QStringLiteral("JCCC"), FJCConcrete);
    SetXMLAttrStr(root, QStringLiteral("DCCC"), FDCConcrete);
    for (int i = 0; i < Count(); ++i) {
        const TCaFloor* floor = GetFloor(i);
        QDomElement node = doc.createElement(QStringLiteral("HY"));
        root.appendChild(node);
        SetXMLAttrStr(node, QStringLiteral("FR"), floor->FFloor);
        SetXMLAttrFloat(node, QStringLiteral("HT"), floor->FHeight);
        SetXMLAttrStr(node, QStringLiteral("FFN"), floor->FFloorName);
        SetXMLAttrStr(node, QStringLiteral("TY"), floor->FFloorType);
        SetXMLAttrFloat(node, QStringLiteral("EN"), floor->FBotElevation);
        SetXMLAttrFloat(node, QStringLiteral("TEN"), floor->FTopElevation);
        SetXMLAttrInt(node, QStringLiteral("NM"), floor->FNum);
        SetXMLAttrStr(node, QStringLiteral("RK"), floor->FRemark);
    }
    // The order is passed along because a QDomElement does not keep its attributes in the order
    // they were set.
    if (!SaveXMLDocument(doc, AFileName, FloorInfoAttrOrder()))
        throw EWriteError(QStringLiteral("无法写入楼层信息文件“%1”。").arg(AFileName));
}
