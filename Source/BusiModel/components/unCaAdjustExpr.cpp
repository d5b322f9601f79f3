/*
 * Keeps the corrections of a section in two forms: a real list of items, and a small record of
 * flags that stands for a list with at most the default item. Items are calculated on demand, and
 * a change clears the list's calculated flag and is reported to the owner through Notify. The
 * record imitates the list's calls on its flags, so a change to Calc, GetAdjustValue, Notify,
 * Assign or InitAdjustList of the list has to be repeated in the record. MakeList turns the record
 * into a list and TakeList goes the other way, guarded by IsDefaultList.
 */
#include "BusiModel/components/unCaAdjustExpr.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <QStringBuilder>
#include <array>
#include <cmath>

namespace {

// Serves as both code and name of the default item; IsDefaultItem compares against it.
const QString AdjustCode = QStringLiteral("调整值");

// The units of the default correction of a drawing kind.
QString AdjustUnits(TDigitizerType AType)
{
    // Lines and segments share one unit, so the kind can't be told back from the unit alone; other
    // kinds get an empty text.
    switch (AType) {
    case tdtPoint:
        return QStringLiteral("个");
    case tdtLines:
    case tdtSegment:
        return QStringLiteral("米");
    case tdtArea:
        return QStringLiteral("平方米");
    default:
        return QString();
    }
}

} // namespace

// --- One correction --------------------------------------------------------------------------

void TCaAdjustExpr::SetCode(const QString& Value)
{
    // Without an owner the code is silently left unchanged, so code that makes an item has to call
    // SetOwner before SetCode.
    if (Value == FCode || !FOwner)
        return;
    auto* list = Supports<TCaAdjustExprList>(FOwner);
    if (!list)
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    // IndexOfCode ignores case, so "a1" clashes with "A1". A new item is checked before it joins
    // the list and therefore doesn't find itself.
    if (list->IndexOfCode(Value) >= 0)
        throw EAssertionFailed(QStringLiteral("参数编号重复!"));
    FCode = Value;
}

void TCaAdjustExpr::Assign(const TObject* Src)
{
    TCaSectionShapeParam::Assign(Src);
    if (auto* src = Supports<const TCaAdjustExpr>(Src))
        FPartsID = src->FPartsID;
}

bool TCaAdjustExpr::IsDefaultItem(TDigitizerType& AKind) const
{
    // Every field that the record can't hold must have its initial value, or turning the item into
    // a record would lose data. A field added to the item or its base classes needs a test here.
    // The signbit test is there because -0.0 compares equal to 0 but is not the same stored value.
    if (ClassType() != StaticClass() || FCode != AdjustCode || FName != AdjustCode || !FPartsID.isEmpty() ||
        FID != 0 || GetSelected() || FTag != 0 || !FExpanded || FParamExpr.GetExpr() != QStringLiteral("0") ||
        FParamExpr.GetValue() != 0 || std::signbit(FParamExpr.GetValue()) || FParamExpr.GetHasNameValueList() ||
        !FDefExpr.isEmpty() || !FGroup.isEmpty() || !FDigitizerCode.isEmpty() || FRefCount != 0 ||
        FScriptResult != 0 || FDigits != 2 || FIsSumItem || FDispExprType != deDefDisp || FParamType != ptNumber ||
        FInCalc || FCaCalcErr != ceCorrect || FISLock)
        return false;
    const TRare& rare = FRare.Get();
    if (!rare.CalcScript.isEmpty() || !rare.AdjTag.isEmpty() || !rare.ErrProp.isEmpty())
        return false;
    // Segment is left out because it has the units of lines: a default item made for tdtSegment is
    // reported as tdtLines, which yields the same units when the item is made again.
    for (TDigitizerType kind : {tdtNone, tdtPoint, tdtLines, tdtArea})
        if (FUnits == AdjustUnits(kind)) {
            AKind = kind;
            return true;
        }
    return false;
}

// The sum is rounded, not its parts: 1.2 with a tag value of 0.0346 gives 1.235.
double TCaAdjustExpr::GetParamValue() { return RoundFloat(FParamExpr.GetValue() + GetAdjTagValue(), -3); }

int TCaAdjustExpr::WriteToStream(QIODevice* Stream)
{
    const QString element = ElementNameOr(QStringLiteral("AdjustExpr"));
    WriteText(Stream, QString(QLatin1Char('<') % element % XMLAttrText("NM", FName) % XMLAttrText("PID", FPartsID) %
                              XMLAttrText("CA", BoolToXMLStr(FCalced)) % XMLAttrText("ParamType", ClassType()->ClassName()) %
                              CommonAttributesText() % QLatin1Char('>')));
    WriteChild(Stream, &FParamExpr, QString());
    WriteText(Stream, QString(QLatin1String("</") % element % QLatin1Char('>')));
    return 0;
}

void TCaAdjustExpr::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    // Only the name and part ID are read here; the base class reads the remaining attributes.
    FName = Attrs.GetValueFromName("NM");
    FPartsID = Attrs.GetValueFromName("PID");
    TCaSectionShapeParam::ReadAttributes(Attrs);
}

// --- The list --------------------------------------------------------------------------------

void TCaAdjustExprList::Assign(const TObject* Src)
{
    auto* src = Supports<const TCaAdjustExprList>(Src);
    if (!src)
        return;
    // Calls TCaPersistentBaseItem directly, past the list base class, because the items are copied
    // below as TCaAdjustExpr objects owned by this list.
    TCaPersistentBaseItem::Assign(Src);
    Clear();
    for (int i = 0; i < src->Count(); ++i) {
        auto item = std::make_unique<TCaAdjustExpr>();
        item->Assign(src->GetItem(i));
        item->SetOwner(this);
        IOwningList::Add(std::move(item));
    }
}

void TCaAdjustExprList::InitAdjustList(TDigitizerType ADigitizerType)
{
    auto item = std::make_unique<TCaAdjustExpr>();
    // The owner comes first, as SetCode does nothing without it. A second call on the same list
    // throws in SetCode, since the code is taken; the item is then freed and the list stays as it
    // was.
    item->SetOwner(this);
    item->SetCode(AdjustCode);
    item->SetName(AdjustCode);
    item->SetParamExpr(QStringLiteral("0"));
    item->SetParamType(ptNumber);
    item->SetISLock(false);
    item->SetUnits(AdjustUnits(ADigitizerType));
    IOwningList::Add(std::move(item));
}

bool TCaAdjustExprList::IsDefaultList(bool& AHasItem, TDigitizerType& AKind) const
{
    // The same rule as for the item: anything set on the list that the record has no place for
    // makes it not a default list. AHasItem and AKind are written only once these tests have
    // passed.
    if (ClassType() != StaticClass() || !FCode.isEmpty() || !FName.isEmpty() || GetSelected() || FTag != 0 ||
        !FExpanded || !FOwnsObjects || Count() > 1)
        return false;
    AHasItem = Count() == 1;
    AKind = tdtNone;
    return !AHasItem || (GetAdjust(0) && GetAdjust(0)->IsDefaultItem(AKind));
}

double TCaAdjustExprList::GetAdjustValue()
{
    QString prjUnit;
    // The project is looked up only when there are items; without a project the unit stays empty.
    if (Count() > 0)
        if (ICaProject* prj = GetProject())
            prjUnit = prj->GetPrjUnits();
    double total = 0;
    for (int i = 0; i < Count(); ++i) {
        TCaAdjustExpr* item = GetAdjust(i);
        if (!item)
            continue;
        // Calculated first so that GetParamValue sees a current expression. Each value is
        // converted before it is added: 1.5 at rate 1 and 2 at rate 1000 total 2001.5.
        item->Calc();
        total += item->GetParamValue() * UnitConvertRate(item->GetUnits(), prjUnit);
    }
    return total;
}

void TCaAdjustExprList::SetAdjustExpr(const QString& APartsID, const QString& AExpr, const QString& APartsName)
{
    // An existing correction keeps its code, name and units; APartsName matters only for a new
    // one.
    if (TCaAdjustExpr* item = FindByPartsID(APartsID)) {
        item->SetParamExpr(AExpr);
        item->Calc();
    } else {
        auto made = std::make_unique<TCaAdjustExpr>();
        made->SetOwner(this);
        // Name and ID are joined, so part "P" with ID "7" gets the code "P7". If that code is
        // taken SetCode throws, and the list is left unchanged.
        made->SetCode(APartsName + APartsID);
        made->SetName(APartsName + APartsID);
        made->SetParamExpr(AExpr);
        made->SetUnits(QStringLiteral("米"));
        made->SetParamType(ptNumber);
        made->SetPartsID(APartsID);
        made->Calc();
        IOwningList::Add(std::move(made));
    }
    // Sent after the item is calculated and in place, so owners that react see the new correction.
    Notify(this, upMsg);
}

void TCaAdjustExprList::DeleteAdjustExpr(const QString& APartsID)
{
    TCaAdjustExpr* item = FindByPartsID(APartsID);
    // An unknown part sends no message, so the calculated flags stay valid.
    if (!item)
        return;
    (void)Remove(item);
    Notify(this, upMsg);
}

QString TCaAdjustExprList::GetAdjustExpr(const QString& APartsID) const
{
    TCaAdjustExpr* item = FindByPartsID(APartsID);
    return item ? item->GetParamExpr() : QString();
}

TCaAdjustExpr* TCaAdjustExprList::FindByPartsID(const QString& APartsID) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaAdjustExpr* item = GetAdjust(i); item && SameText(item->GetPartsID(), APartsID))
            return item;
    return nullptr;
}

int TCaAdjustExprList::IndexOfCode(const QString& ACode) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaAdjustExpr* item = GetAdjust(i); item && SameText(item->GetCode(), ACode))
            return i;
    return -1;
}

int TCaAdjustExprList::Calc()
{
    if (FCalced)
        return 0;
    // Items already calculated are skipped; the result is 0 whatever the items return.
    for (int i = 0; i < Count(); ++i)
        if (TCaAdjustExpr* item = GetAdjust(i); item && !item->Calced())
            item->Calc();
    FCalced = true;
    return 0;
}

void TCaAdjustExprList::Notify(TObject* Src, TMsgType Msg)
{
    // Cleared for both directions. A down message goes to the items except the one that sent it;
    // any other goes to the owner alone, with the list as the sender.
    FCalced = false;
    if (Msg == downMsg) {
        for (int i = 0; i < Count(); ++i)
            if (TCaAdjustExpr* item = GetAdjust(i); item && item != Src)
                item->Notify(this, downMsg);
    } else if (auto* owner = Supports<IMessage>(FOwner)) {
        owner->Notify(this, upMsg);
    }
}

IScript* TCaAdjustExprList::GetObjectByName(const QString& Name)
{
    // The list resolves no object itself; an expression's names are looked up from the owner on.
    auto* owner = Supports<IScript>(FOwner);
    return owner ? owner->GetObjectByName(Name) : nullptr;
}

int TCaAdjustExprList::WriteToStream(QIODevice* Stream)
{
    const QString element = ElementNameOr(QStringLiteral("AdjustExprList"));
    WriteText(Stream, QString(QLatin1Char('<') % element % XMLAttrText("ID", GetID()) % QLatin1Char('>')));
    for (int i = 0; i < Count(); ++i)
        WriteChild(Stream, GetItem(i), QStringLiteral("AdjustExpr"));
    WriteText(Stream, QString(QLatin1String("</") % element % QLatin1Char('>')));
    return 0;
}

void TCaAdjustExprList::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    // The ID is the only attribute read, and it must be present and valid or the read fails.
    FID = RequiredStoredID(Attrs);
}

void TCaAdjustExprList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    // Its own element when the list is the root of what is read.
    if (Name == GetElementName()) {
        ReadAttributes(Attrs);
        return;
    }
    if (Name != QStringLiteral("AdjustExpr"))
        return;
    // The list takes the item before its child elements are read, while Child still points to it:
    // moving the unique_ptr doesn't move the object. If ReadAttributes throws, the item is freed
    // and was not added.
    auto item = std::make_unique<TCaAdjustExpr>();
    item->SetOwner(this);
    item->ReadAttributes(Attrs);
    Child = item.get();
    IOwningList::Add(std::move(item));
}

quint32 RequiredStoredID(const TCaSAXAttributes& Attrs)
{
    const QString id = Attrs.GetValueFromName("ID");
    qint64 value = 0;
    // The value is parsed as 64 bits so that the range can be tested before narrowing: 4294967295
    // is accepted, while -1 and 4294967296 are refused.
    if (!TryStrToInt64(id, value) || value < 0 || value > qint64(0xFFFFFFFFu))
        throw EXMLError(QStringLiteral("\"%1\" is not a valid integer value").arg(id));
    return quint32(value);
}

// --- The default list kept as a record ---------------------------------------------------------

void TCaDefaultAdjustList::AddItem(TDigitizerType AKind)
{
    FKind = AKind;
    // A new item starts uncalculated, while the list and made-late flags stay: 28 (16+8+4) becomes
    // 17 (16+1).
    FFlags = quint8((FFlags | fItem) & ~(fItemCalced | fExprCalced));
}

void TCaDefaultAdjustList::Calc()
{
    if (FFlags & fListCalced)
        return;
    // Calculating the item also calculates its expression, so both flags are set together.
    if (FFlags & fItem && !(FFlags & fItemCalced))
        FFlags |= fItemCalced | fExprCalced;
    FFlags |= fListCalced;
}

double TCaDefaultAdjustList::AdjustValue()
{
    // Written only when it changes: sections are read on several threads.
    if (FFlags & fItem && !(FFlags & fItemCalced))
        FFlags |= fItemCalced | fExprCalced;
    // fListCalced is left alone, since the list's GetAdjustValue calculates items without marking
    // the list.
    return 0;
}

// The expression's flag survives, as "0" depends on nothing: 15 becomes 9.
void TCaDefaultAdjustList::NotifyDown() { FFlags &= quint8(~(fListCalced | fItemCalced)); }

void TCaDefaultAdjustList::AssignItems(const TCaDefaultAdjustList& ASrc)
{
    // The mask is 13, so own flags 18 (made late, list calculated) with source flags 15 give 31:
    // the item bits come from the source, the others stay.
    const quint8 items = fItem | fItemCalced | fExprCalced;
    FKind = ASrc.FKind;
    FFlags = quint8((FFlags & ~items) | (ASrc.FFlags & items));
}

std::unique_ptr<TCaAdjustExprList> TCaDefaultAdjustList::MakeList(TObject* AOwner) const
{
    auto list = std::make_unique<TCaAdjustExprList>();
    if (FFlags & fItem) {
        list->InitAdjustList(FKind);
        TCaAdjustExpr* item = list->GetAdjust(0);
        // The flags are set after InitAdjustList has run its setters, so they end up exactly as
        // recorded.
        item->SetCalced(FFlags & fItemCalced);
        item->GetParamExprObj()->SetCalced(FFlags & fExprCalced);
    }
    list->SetCalced(FFlags & fListCalced);
    list->AttachLate(AOwner, FID);
    return list;
}

void TCaDefaultAdjustList::WriteAsChildOf(TCaPersistentBaseItem& AOwner, QIODevice* Stream) const
{
    // A save writes every section, on several threads: each thread keeps one list per drawing
    // kind (and one without item), set to these for the write and detached after it.
    thread_local std::array<std::unique_ptr<TCaAdjustExprList>, tdtUnDefine + 2> lists;
    // With an item the drawing kind is the index; the last slot, tdtUnDefine + 1, is kept for the
    // list without one.
    std::unique_ptr<TCaAdjustExprList>& list = lists[size_t(FFlags & fItem ? FKind : tdtUnDefine + 1)];
    if (!list) {
        // Only kind and item flags go into the kept list; ID, owner and calculated flags are set
        // anew for each write.
        TCaDefaultAdjustList kind;
        kind.AssignItems(*this);
        list = kind.MakeList(nullptr);
    }
    // The kept list still has the flags of the section written before, so they are replaced each
    // time.
    if (TCaAdjustExpr* item = list->GetAdjust(0)) {
        item->SetCalced(FFlags & fItemCalced);
        item->GetParamExprObj()->SetCalced(FFlags & fExprCalced);
    }
    list->SetCalced(FFlags & fListCalced);
    list->AttachLate(&AOwner, FID);
    AOwner.WriteChild(Stream, list.get(), QStringLiteral("AdjustExprList"));
    // The list outlives this call, so it must not keep a pointer to AOwner.
    list->AttachLate(nullptr, 0);
}

bool TCaDefaultAdjustList::TakeList(const TCaAdjustExprList& AList)
{
    bool hasItem = false;
    TDigitizerType kind = tdtNone;
    if (!AList.IsDefaultList(hasItem, kind))
        return false;
    FID = AList.GetIDValue();
    FKind = kind;
    // fMadeLate tells how the section's list came about, not what it holds, so it is the one flag
    // kept. A fully calculated list with its item adds 15.
    quint8 flags = FFlags & fMadeLate;
    if (hasItem) {
        TCaAdjustExpr* item = AList.GetAdjust(0);
        flags |= fItem | (item->Calced() ? fItemCalced : 0) | (item->GetParamExprObj()->GetCalced() ? fExprCalced : 0);
    }
    FFlags = quint8(flags | (AList.Calced() ? fListCalced : 0));
    return true;
}
