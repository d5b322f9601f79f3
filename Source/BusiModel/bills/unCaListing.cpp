/*
 * Implements the bill tree: TCaQDDEItemList holds bill items and quotas, TCaListing the quotas
 * under a bill item, and TCaQuota three adjustment lists. Add and Insert run insertion hooks, in
 * which a bill item that already has its owner picks a free sub-code; an index made on first
 * demand keeps the numbers in use. The items also fill themselves from the databases and save to
 * and load from XML. For exchange files TCaSZPrjocet is given a project first, has its TCaDXGC
 * generate the content, and then writes head and body.
 */
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/bills/unCaQtyValueSet.h"
#include "BusiModel/bills/unCaSZGCWJ.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaPrefetch.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unPropSortKeys.h"
#include "BusiModel/foundation/unPropUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>
#include <algorithm>
#include <functional>
#include <cmath>
#include <cstring>
#include <numeric>
#include <type_traits>

namespace {

// Reads the named columns of the current row in order, handing each value to its setter;
// false at the first missing column, the values before it kept.
bool ReadColumns(TDBDataSet& ADataSet,
                 std::initializer_list<std::pair<const char*, std::function<void(const QString&)>>> AColumns)
{
    // The columns are looked up one at a time, so with Qno, QName and Unit asked for, a table
    // without QName still has its Qno handed over before false comes back.
    for (const auto& [name, set] : AColumns) {
        const int col = ADataSet.IndexOfField(QLatin1String(name));
        if (col < 0)
            return false;
        set(ADataSet.Field(col).toString());
    }
    return true;
}

// Runs the hooks of an insertion around the push; when a hook raises the caller still owns
// the item.
template <class TItem, class TVec> int InsertOwned(TObject* AList, TVec& AItems, TItem* AItem, int AIndex)
{
    // An index outside the list means append: with three items both -1 and 7 become 3.
    if (AIndex < 0 || AIndex > int(AItems.size()))
        AIndex = int(AItems.size());
    // The first hook runs while the item is still outside the list. A bill item picks its sub-code
    // there among the numbers the others hold, and raises when it has no owner, which leaves the
    // list untouched.
    AItem->BeforeInsert(AList, AIndex);
    AItems.emplace(AItems.begin() + AIndex, AItem);
    AItem->AfterInsert(AList, AIndex);
    return AIndex;
}

// The owner of an item about to be added. One already given to AOwner has its ID and its index
// entry, and the children given to it since have theirs under its path: a second assignment
// would take another ID and leave all of those entries behind.
void TakeOwnership(TCaBaseItem* AItem, TObject* AOwner)
{
    // The test of the ID catches an item whose owner is already right but which has no number yet;
    // it still needs SetOwner.
    if (AItem->GetOwner() != AOwner || AItem->GetIDValue() == 0)
        AItem->SetOwner(AOwner);
}
} // namespace

// Both SetCreator overrides end here: a holder makes its creator in its own constructor and takes
// none from outside.
void RaiseNoCreator() { throw ECaException(QStringLiteral("不支持设置Creator")); }

// --- TCaQuota ------------------------------------------------------------------------------------

TCaQuota::TCaQuota()
    : FStdAdjustList(std::make_unique<TCaStdAdjustList>()), FAutoAdjustList(std::make_unique<TCaAutoAdjustList>()),
      FAdjustList(std::make_unique<TCaAdjustList>())
{
    // All three lists exist from construction on, and the methods below use them without testing
    // for null.
    FStdAdjustList->SetOwner(this);
    FAutoAdjustList->SetOwner(this);
    FAdjustList->SetOwner(this);
}

// A text stored in FAdjustInfo wins. Otherwise the text is put together on each call from the
// entries of type "A" and "S"; entries of another type add nothing.
QString TCaQuota::GetAdjustInfo() const
{
    if (!FAdjustInfo.isEmpty())
        return FAdjustInfo;
    QString text;
    for (int i = 0; i < FAdjustList->Count(); ++i) {
        const TCaAdjust* adjust = FAdjustList->Item(i);
        if (adjust->GetAdjustType() == QLatin1String("A")) {
            double input = 0, base = 0, delta = 0;
            // A conversion without numbers to work with cannot be described: it adds nothing.
            if (!TryStrToFloat(adjust->GetInput(), input) || !TryStrToFloat(adjust->GetBase(), base) ||
                !TryStrToFloat(adjust->GetDelta(), delta) || delta == 0 || !std::isfinite(input) ||
                !std::isfinite(base) || !std::isfinite(delta))
                continue;
            // The mode rounds the input, not the number of steps. With base 20, delta 1 and
            // rounding up, an input of 22.3 gives n = 23 and a plus text ending in *3, while an
            // input of 17.5 gives n = 18 and a minus text ending in *2.
            double n = input;
            // This is a ceiling: 2.1 has a positive remainder and becomes 3, while -2.5 is
            // truncated to -2, which is already the upper neighbour.
            if (adjust->GetMode() == QStringLiteral("靠上取整"))
                n = std::trunc(input) + (input - std::trunc(input) > 0 ? 1 : 0);
            else if (adjust->GetMode() == QStringLiteral("四舍五入"))
                n = RoundTo(input, 0);
            if (base > input)
                text += QStringLiteral("自动换算：-") % adjust->GetExpr() % QLatin1Char('*') % FloatToStr((base - n) / delta) %
                        QLatin1Char(';');
            else
                text += QStringLiteral("自动换算：+") % adjust->GetExpr() % QLatin1Char('*') % FloatToStr((n - base) / delta) %
                        QLatin1Char(';');
        } else if (adjust->GetAdjustType() == QLatin1String("S")) {
            text += adjust->GetName() % QLatin1Char(' ') % adjust->GetExpr() % QLatin1Char(';');
        }
    }
    // Each piece ends in a semicolon, so the last character is cut off; on an empty text chop does
    // nothing.
    text.chop(1);
    return text;
}

// Only this getter translates. WriteToStream and AppendValuation put the stored code, ZC or SB,
// into their files, so the code and not the name has to be kept in the field.
QString TCaQuota::GetMainEquipInfo() const
{
    if (FMainEquipInfo == QLatin1String("ZC"))
        return QStringLiteral("主材");
    if (FMainEquipInfo == QLatin1String("SB"))
        return QStringLiteral("设备");
    return QString();
}

// Needs both the option list and an entry for FSpec in it. When either is missing the result is
// empty, and AppendSZList then writes the code without a prefix.
QString TCaQuota::GetSpecNo() const
{
    TOption* option = SysOptionList ? SysOptionList->GetItemByName(QStringLiteral("定额专业编号")) : nullptr;
    if (!option || option->IndexOf(FSpec) < 0)
        return QString();
    return option->Code2Name(FSpec);
}

// Under a project, storing the path also looks the summary up at once. That refreshes
// FCompIDPathList, and can replace the path just stored when it leads nowhere but one of the
// remembered components has a summary.
void TCaQuota::SetCompSummaryIDPath(const QString& Value)
{
    FCompSummaryIDPath = Value;
    TObject* root = GetRoot();
    if (Supports<ICaProject>(root))
        (void)GetRelativeCompSummary(root);
}

// The remembered path is tried first. When it leads nowhere, the components in FCompIDPathList are
// asked in order, and the first that has a usable summary supplies a new path; both fields are
// then rewritten to match that summary.
TObject* TCaQuota::GetRelativeCompSummary(TObject* ARoot)
{
    auto* ids = Supports<ICaIDItem>(ARoot);
    if (FCompSummaryIDPath.isEmpty() || !ids)
        return nullptr;
    if (TObject* found = ids->FindItemByIDPath(FCompSummaryIDPath)) {
        // An object at the path that is no component summary is returned all the same, with the
        // component list left alone.
        if (auto* summary = Supports<ICaStatCompSummary>(found))
            FCompIDPathList = summary->GetCompIDPathList();
        return found;
    }
    // The loop walks a copy, because FCompIDPathList is itself replaced inside it.
    for (const QString& path : QStringList(FCompIDPathList)) {
        auto* holder = Supports<ICaStatSummaryHolder>(ids->FindItemByIDPath(path));
        TObject* found = holder ? holder->GetStatCompSummary() : nullptr;
        auto* summary = Supports<ICaStatCompSummary>(found);
        auto* item = Supports<ICaIDItem>(found);
        if (!summary || !item)
            continue;
        FCompSummaryIDPath = item->GetIDPath();
        FCompIDPathList = summary->GetCompIDPathList();
        return found;
    }
    return nullptr;
}

// Compares exactly, and by these five fields alone: two quotas that differ only in quantity or
// adjustments count as the same.
bool TCaQuota::IsSameQuota(const TCaQuota* AOther) const
{
    return AOther && AOther->GetCode() == GetCode() && AOther->GetName() == GetName() && AOther->FUnits == FUnits &&
           AOther->FCaStatType == FCaStatType && AOther->FConcrete == FConcrete;
}

QString TCaQuota::GetWhereClause(const QString& ACode, const QString&, QVariantList& AParams) const
{
    // The value appended here answers the question mark in the clause; a further placeholder needs
    // its value appended in the same order.
    AParams.append(ACode);
    return QStringLiteral("\"Qno\" = ?");
}

bool TCaQuota::ReadFromDataSet(TDBDataSet& ADataSet)
{
    return ReadColumns(ADataSet, {{"Qno", [this](const QString& v) { SetCode(v); }},
                                  {"QName",
                                   [this](const QString& v) {
                                       // The name from the database is kept a second time, so that
                                       // a later SetName still leaves the original at hand. It is
                                       // saved as ONM.
                                       SetName(v);
                                       FOrigName = v;
                                   }},
                                  {"Unit", [this](const QString& v) { FUnits = v; }}});
}

bool TCaQuota::ReadDataFromDB(const QString& ADBPath, const QString& ATableName, const QString& ACode,
                              const QString& ASpec, const QString& ASectionCode)
{
    const bool result = TCaStatItem::ReadDataFromDB(ADBPath, ATableName, ACode, ASpec, ASectionCode);
    // FDataSrc is tested only after the base has read. An item found in no database gets a
    // standard name and the unit m in place of what it had.
    if (FDataSrc == dsNone) {
        SetName(QStringLiteral("补充定额"));
        SetUnits(QStringLiteral("m"));
    }
    return result;
}

void TCaQuota::InitAdjustForQuota(TBaseDB* ADB, const QString& ACode)
{
    // Both lists are emptied before the database is tested, so without a database no adjustments
    // of a former code remain.
    FStdAdjustList->Clear();
    FAutoAdjustList->Clear();
    if (!ADB)
        return;
    // A null data set only skips the standard adjustments; the automatic ones are still read
    // below.
    if (auto ds = ADB->Query(QStringLiteral("select \"Adjust\".\"Name\", \"Adjust\".\"Expr\" from \"QAdjust\" join "
                                            "\"Adjust\" on \"QAdjust\".\"ID\" = \"Adjust\".\"ID\" where \"QAdjust\".\"QNO\" = ?"),
                             {ACode}))
        for (ds->First(); !ds->Eof(); ds->Next()) {
            auto adjust = std::make_unique<TCaStdAdjust>();
            adjust->SetName(ds->Field(0).toString());
            adjust->SetExpr(ds->Field(1).toString());
            adjust->SetOwner(FStdAdjustList.get());
            (void)FStdAdjustList->IOwningList::Add(std::move(adjust));
        }
    ICaProject* prj = GetProject();
    // The library decides between two table layouts. AutoAdjust is searched by the quota number
    // alone, AutoConver by FSpec and the number. Both queries name their nine columns in the same
    // order of meaning, because the loop below reads them by position; a column added to one has
    // to be added to the other.
    const bool ownTable = TCaQDDELibrary::QuotaAutoAdjustTable(prj ? prj->GetResvLenLib() : QString(), prj != nullptr) ==
                          QLatin1String("AutoAdjust");
    std::unique_ptr<TDBDataSet> ds =
        ownTable ? ADB->Query(QStringLiteral("select \"EXP\", \"NAME\", \"BASEQTY\", \"INCQTY\", \"UNIT\", \"APPROACH\", "
                                             "\"BEFNAME\", \"AFTNAME\", \"ISCALC\" from \"AutoAdjust\" where \"QNO\" = ?"),
                              {ACode})
                 : ADB->Query(QStringLiteral("select \"ConverQuato\", \"ConverName\", \"BaseQuantity\", \"Increment\", "
                                             "\"vUnit\", \"Mode\", \"NameBefore\", \"NameAfter\", \"ConverMinus\" from "
                                             "\"AutoConver\" where \"QuatoDef\" = ? and \"QuatoCode\" = ?"),
                              {FSpec, ACode});
    if (!ds)
        return;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto adjust = std::make_unique<TCaAutoAdjust>();
        adjust->SetExpr(ds->Field(0).toString());
        adjust->SetName(ds->Field(1).toString());
        adjust->SetBase(ds->Field(2).toString());
        adjust->SetDelta(ds->Field(3).toString());
        adjust->SetUnits(ds->Field(4).toString());
        adjust->SetMode(ds->Field(5).toString());
        adjust->SetBeforeName(ds->Field(6).toString());
        adjust->SetAfterName(ds->Field(7).toString());
        // The flag counts as set only when the column holds -1. Text that is no number becomes 0
        // and therefore false.
        adjust->SetMinus(StrToIntDef(ds->Field(8).toString(), 0) == -1);
        adjust->SetOwner(FAutoAdjustList.get());
        (void)FAutoAdjustList->IOwningList::Add(std::move(adjust));
    }
}

void TCaQuota::Assign(const TObject* Src)
{
    // Bill items share the base class with quotas; this test keeps one from being copied into a
    // quota.
    if (Supports<const TCaQuota>(Src))
        TCaStatItem::Assign(Src);
}

bool TCaQuota::Equals(const TObject* Item) const { return Supports<const TCaQuota>(Item) && TCaStatItem::Equals(Item); }

void TCaQuota::ReplacePropFromItem(TObject* ASrc)
{
    if (Supports<TCaQuota>(ASrc))
        TCaStatItem::ReplacePropFromItem(ASrc);
}

int TCaQuota::WriteToStream(QIODevice* Stream)
{
    const QString name = GetElementName();
    QString head = QLatin1Char('<') % name;
    for (const char* attr : {"CN", "UN", "UNCF", "ID", "CD", "NM"})
        head += SharedAttr(attr);
    head += XMLAttrText("ONM", FOrigName);
    for (const char* attr : {"SP", "CR", "DS", "JZITEM", "NT", "PS", "HC", "CST"})
        head += SharedAttr(attr);
    head += XMLAttrText("CSIP", FCompSummaryIDPath) % XMLAttrText("AI", FAdjustInfo) %
            XMLAttrText("MEI", FMainEquipInfo) % XMLAttrText("HMN", BoolToXMLStr(FHasModifyName)) %
            XMLAttrText("HDA", BoolToXMLStr(FHasDoAdjust)) % QLatin1Char('>');
    WriteText(Stream, head);
    WriteSharedChildren(Stream);
    WriteText(Stream, u"<CELSTADJUST/>");
    // An empty list goes out as a bare element without an ID. ReadChildElement expects that case
    // and reads a list's attributes only when the ID is there.
    for (TCaAdjustListBase* list :
         std::initializer_list<TCaAdjustListBase*>{FAdjustList.get(), FStdAdjustList.get(), FAutoAdjustList.get()}) {
        if (list->Count() == 0)
            WriteText(Stream, QString(QLatin1Char('<') % list->ListElementName() % QLatin1String("/>")));
        else
            WriteChild(Stream, list, list->ListElementName());
    }
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
    return 0;
}

void TCaQuota::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    ReadSharedAttributes(Attrs, true, true);
    // The fallback is the current name, so the shared attributes have to be read before this line.
    // An element without ONM then gets its name as the original name.
    FOrigName = Attrs.ValueFromNameDef("ONM", GetName());
    FCompSummaryIDPath = Attrs.ValueFromNameDef("CSIP", QString());
    FAdjustInfo = Attrs.ValueFromNameDef("AI", QString());
    FMainEquipInfo = Attrs.ValueFromNameDef("MEI", QString());
    FHasModifyName = XMLStrToBool(Attrs.ValueFromNameDef("HMN", QString()));
    FHasDoAdjust = XMLStrToBool(Attrs.ValueFromNameDef("HDA", QString()));
}

void TCaQuota::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result)
{
    for (TCaAdjustListBase* list :
         std::initializer_list<TCaAdjustListBase*>{FAdjustList.get(), FStdAdjustList.get(), FAutoAdjustList.get()})
        if (SameText(Name, list->ListElementName())) {
            // The list made by the constructor is filled again in place; without clearing it
            // first, loaded entries would be added to those already there.
            list->Clear();
            // An empty list written as "<AdjustList/>" carries no ID.
            if (Attrs.HasAttribute("ID"))
                list->ReadAttributes(Attrs);
            // Child names the object that takes over the elements nested inside this one.
            Child = list;
            return;
        }
    TCaStatItem::ReadChildElement(Name, Attrs, Child, Result);
}

namespace {

// An export element put together by one of the item's Append writers and written in one piece.
template <class TItem, class TAppend> void WriteAppended(TItem& AItem, QIODevice* Stream, TAppend AAppend)
{
    QString text;
    AAppend(text);
    AItem.WriteText(Stream, text);
}

// The number form of the exchange files: %g's text, except that the decade from 0.00001 to
// 0.0001, which %g writes with an exponent, is written as a plain decimal.
qsizetype ExchangeNumberText(double AValue, char (&AOut)[64])
{
    const qsizetype n = FormatFloatG(AValue, 15, AOut);
    // The shortest text of this kind, 1E-5, has four characters. 0.000025 arrives as 2.5E-5; its
    // sign and point are set aside, and the digits 25 go behind 0.0000 to give 0.000025.
    if (n < 4 || std::memcmp(AOut + n - 3, "E-5", 3) != 0)
        return n;
    char digits[32];
    qsizetype count = 0;
    const bool negative = AOut[0] == '-';
    for (qsizetype i = negative ? 1 : 0; i < n - 3; ++i)
        if (AOut[i] != '.')
            digits[count++] = AOut[i];
    qsizetype at = 0;
    if (negative)
        AOut[at++] = '-';
    std::memcpy(AOut + at, "0.0000", 6);
    at += 6;
    std::memcpy(AOut + at, digits, size_t(count));
    return at + count;
}

void AppendExchangeNumberAttr(QString& AOut, const char* AName, double AValue)
{
    char text[64];
    // A negative length is treated as no text, which leaves the attribute with an empty value.
    const qsizetype n = std::max<qsizetype>(ExchangeNumberText(AValue, text), 0);
    char16_t wide[64];
    // The number's text is plain ASCII, so each byte becomes exactly one UTF-16 unit.
    for (qsizetype i = 0; i < n; ++i)
        wide[i] = char16_t(uchar(text[i]));
    AppendXMLAttr(AOut, AName, QStringView(wide, n));
}

void AppendExchangeNumberAttr(TXMLUtf8Buffer& AOut, const char* AName, double AValue)
{
    char text[64];
    const qsizetype len = std::max<qsizetype>(ExchangeNumberText(AValue, text), 0);
    const qsizetype nameLen = qsizetype(std::strlen(AName));
    // Room is asked for the name, the number and four characters more: the space, the equals sign
    // and two quotes. Whoever writes more below has to raise this figure too. Nothing is escaped,
    // since the text of a number has no character that needs it.
    char* p = AOut.Room(nameLen + 4 + len);
    *p++ = ' ';
    p = std::copy_n(AName, nameLen, p);
    *p++ = '=';
    *p++ = '"';
    p = std::copy_n(text, len, p);
    *p++ = '"';
    AOut.Commit(p);
}

} // namespace

// Writes what stands inside an element the caller has already opened: the attributes, then the
// closing bracket of the start tag, then the child elements. TCaListing::AppendSZList puts "<DEXM"
// before it and the end tag behind it.
void TCaQuota::AppendSZList(QString& AOut, bool A06)
{
    QString code = GetCode();
    if (!A06) {
        // One leading T is dropped and the text from GetSpecNo goes in front: T3-12 with the
        // prefix 2 becomes 23-12. The 06 form keeps the code as it stands.
        if (code.startsWith(QLatin1Char('T')))
            code.remove(0, 1);
        code = GetSpecNo() + code;
    }
    AppendXMLAttr(AOut, "DEBH", code);
    AppendXMLAttr(AOut, "XMMC", GetDisplayName());
    AppendXMLAttr(AOut, "JLDW", FUnits);
    AppendExchangeNumberAttr(AOut, "GCSL", GetQty());
    // Prices and fees are constant zeros in this form; the quota's own data are the four
    // attributes written above.
    AOut.append(QLatin1String(" ZHDJ=\"0\" HJ=\"0\" QFLB=\"0\" JSGD=\"\" HSJL=\"\" RGF=\"0\" CLF=\"0\" JXF=\"0\" "
                              "QGF=\"0\" LR=\"0\""));
    if (!A06)
        AOut.append(QLatin1String(" FXF=\"0\""));
    AOut.append(QLatin1String("><DEXHL><XHL DJ=\"0\" ZYCL=\"false\" DW=\"\" GYFS=\"\" GG=\"\" SL=\"0\" LB=\"\" MC=\"\" "
                              "BH=\"\" YBH=\"\"></XHL></DEXHL><ZHDJZC BZ=\"\"><FYXM FL=\"0\""));
    if (!A06)
        AOut.append(QLatin1String(" GF=\"0\""));
    AOut.append(QLatin1String(" JSBF=\"\" XMMC=\"\" JE=\"0\" XH=\"\""));
    if (!A06)
        AOut.append(QLatin1String(" AQWMF=\"0\""));
    AOut.append(QLatin1String("></FYXM></ZHDJZC>"));
}

void TCaQuota::ExportSZList(QIODevice* Stream)
{
    WriteAppended(*this, Stream, [this](QString& AOut) { AppendSZList(AOut, false); });
}

void TCaQuota::ExportSZList_06(QIODevice* Stream)
{
    WriteAppended(*this, Stream, [this](QString& AOut) { AppendSZList(AOut, true); });
}

// The valuation writers read FCode and FName where GetCode() and GetDisplayName() would copy
// them; that holds while neither class nor anything between it and the base redefines them.
template <class T> constexpr bool TextsOfTheBase =
    std::is_final_v<T> && std::is_same_v<decltype(&T::GetCode), QString (TCaBaseItem::*)() const> &&
    std::is_same_v<decltype(&T::GetName), QString (TCaBaseItem::*)() const> &&
    std::is_same_v<decltype(&T::GetDisplayName), QString (TCaStatItem::*)() const>;
// A pointer to an inherited method carries the type of the class that declares it. Redefining one
// of these getters in TCaQuota, TCaListing or a class between therefore stops the build here,
// before the written fields and the getters can differ.
static_assert(TextsOfTheBase<TCaQuota> && TextsOfTheBase<TCaListing>);

template <class TOut> void TCaQuota::AppendValuation(TOut& AOut, TObject* ARoot)
{
    AppendXMLLiteral(AOut, u"<Quota");
    AppendXMLAttr(AOut, "spec", FSpec);
    AppendXMLAttr(AOut, "code", FCode);
    AppendXMLAttr(AOut, "name", FName);
    AppendXMLAttr(AOut, "unit", FUnits);
    // The quantity is worked out under the root handed in, so a caller that has already found the
    // root can pass it along.
    AppendExchangeNumberAttr(AOut, "qty", GetQtyUnder(ARoot));
    AppendXMLAttr(AOut, "nameToZCSB", FMainEquipInfo);
    AppendXMLLiteral(AOut, u" calcType=\"合价\"><Adjusts>");
    FAdjustList->AppendValuation(AOut);
    AppendXMLLiteral(AOut, u"</Adjusts></Quota>");
}
template void TCaQuota::AppendValuation(QString&, TObject*);
template void TCaQuota::AppendValuation(TXMLUtf8Buffer&, TObject*);

void TCaQuota::PrefetchValuation(int AStep) const
{
    // Meant to be called with rising steps: 0 fetches the object's own fields, 1 the texts and
    // objects they point to, and later steps what lies one pointer further. Fetching only warms
    // the cache, so a step left out costs time but changes no output.
    switch (AStep) {
    case 0:
        PrefetchWrittenFields();
        PrefetchField(FMainEquipInfo);
        PrefetchField(FAdjustList);
        break;
    case 1:
        PrefetchText(FCode);
        PrefetchText(FName);
        PrefetchText(FUnits);
        PrefetchText(FMainEquipInfo);
        FAdjustList->PrefetchItems();
        FQtySet->PrefetchCount(0);
        if (FCaStatType == cstManual)
            PrefetchObject(FCalcExpr.get());
        break;
    default:
        FQtySet->PrefetchCount(1);
        break;
    }
}

void TCaQuota::ExportToValuation(QIODevice* Stream)
{
    WriteAppended(*this, Stream, [this](QString& AOut) { AppendValuation(AOut); });
}

// --- TCaListing ------------------------------------------------------------------------------------

TCaListing::TCaListing() : FCharactorList(std::make_unique<TCaCharactorList>())
{
    FCharactorList->SetOwner(this);
    // The table row of TCaListing names TCaQuota as the child class, so the creator stands for a
    // new quota. It stays null when the table has not been filled yet.
    FItemCreator = NewItemCreatorFor(this);
}

TCaListing::~TCaListing()
{
    // The index refers to this item and has to forget it before it is gone. Delete, Remove and
    // Clear of TCaQDDEItemList rely on this line and do not touch the index themselves.
    if (FSubCodeEntry.Index)
        FSubCodeEntry.Index->Remove(this);
    FItemCreator.reset();
    FItems.clear();
}

TCaQuota* TCaListing::CheckedQuota(TObject* AObj) const
{
    // Remove and Extract come through here and raise for an object that is no quota, whereas Add
    // answers -1 and Insert does nothing.
    auto* quota = Supports<TCaQuota>(AObj);
    if (!quota)
        throw ECaException(QStringLiteral("TCaListing的子项必须是TCaQuota或其派生类!"));
    return quota;
}

int TCaListing::Add(TObject* AObj)
{
    auto* quota = Supports<TCaQuota>(AObj);
    return quota ? InsertOwned(this, FItems, quota, Count()) : -1;
}

void TCaListing::Insert(int index, TObject* AObj)
{
    if (auto* quota = Supports<TCaQuota>(AObj))
        InsertOwned(this, FItems, quota, index);
}

void TCaListing::Delete(int index)
{
    // A position outside the list is ignored here, while TCaCharactorList::Delete raises for it.
    if (index < 0 || index >= Count())
        return;
    // The hook needs the quota alive and still in its place; the erase after it destroys the
    // quota.
    FItems[size_t(index)]->BeforeDele(this);
    FItems.erase(FItems.begin() + index);
}

int TCaListing::Remove(TObject* AObj)
{
    TCaQuota* quota = CheckedQuota(AObj);
    const int index = IndexOf(quota);
    if (index < 0)
        return -1;
    quota->BeforeDele(this);
    FItems.erase(FItems.begin() + index);
    return index;
}

TObject* TCaListing::Extract(TObject* AObj)
{
    TCaQuota* quota = CheckedQuota(AObj);
    const int index = IndexOf(quota);
    if (index < 0)
        return nullptr;
    // The hook runs just as for a deletion. Ownership is then released before the erase, so the
    // quota survives and belongs to the caller.
    quota->BeforeDele(this);
    (void)FItems[size_t(index)].release();
    FItems.erase(FItems.begin() + index);
    return quota;
}

void TCaListing::Move(int CurIndex, int NewIndex) { MoveOwned(FItems, CurIndex, NewIndex); }

void TCaListing::Clear()
{
    // Working from the back, each quota gets its hook while the ones before it are still in place.
    // The destructor, by contrast, drops the quotas without running this hook.
    while (!FItems.empty()) {
        FItems.back()->BeforeDele(this);
        FItems.pop_back();
    }
}

int TCaListing::IndexOf(const TObject* AObj) const { return IndexOfOwned(FItems, AObj); }

TObject* TCaListing::GetItem(int index) const
{
    return (index < 0 || index >= Count()) ? nullptr : FItems[size_t(index)].get();
}

int TCaListing::AddQuota(TObject* AQuota)
{
    auto* quota = Supports<TCaQuota>(AQuota);
    if (!quota)
        return -1;
    TakeOwnership(quota, this);
    return Add(quota);
}

int TCaListing::IndexOfQuotaCode(const QString& ACode) const
{
    // Codes match whatever their ASCII case, and the first of several equal codes wins.
    for (int i = 0; i < Count(); ++i)
        if (SameText(FItems[size_t(i)]->GetCode(), ACode))
            return i;
    return -1;
}

TCaQuota* TCaListing::GetQuotaItemByCode(const QString& ACode) const
{
    const int index = IndexOfQuotaCode(ACode);
    return index < 0 ? nullptr : FItems[size_t(index)].get();
}

void TCaListing::SetCreator(TObject*) { RaiseNoCreator(); }

namespace {
// The lowest number from 1 up that no other bill item of the code among the list's items holds.
qint64 FirstFreeSubNumberIn(const IList* AList, const TCaListing* AItem)
{
    // Gaps and duplicates are both allowed among the held numbers. With 1, 2, 2, 4 the candidate
    // rises to 3, the second 2 changes nothing, and 4 ends the search with 3 as the free number.
    std::vector<qint32> held;
    for (int i = 0; i < AList->Count(); ++i)
        if (auto* other = Supports<TCaListing>(AList->GetItem(i)); other && other != AItem && other->GetCode() == AItem->GetCode())
            if (const qint32 number = TCaSubCodeIndex::NumberOf(other->GetSubCode()); number > 0)
                held.push_back(number);
    std::sort(held.begin(), held.end());
    qint64 candidate = 1;
    for (const qint32 number : held) {
        if (number > candidate)
            break;
        if (number == candidate)
            ++candidate;
    }
    return candidate;
}
} // namespace

void TCaListing::SetSubCode(const QString& Value)
{
    FSubCode = Value;
    // The index goes by code and sub-code, so the setters of both report the change; a silent
    // write to either field would leave the old number marked as taken.
    SubCodeKeyChanged();
}

void TCaListing::SetCode(const QString& Value)
{
    TCaStatItem::SetCode(Value);
    SubCodeKeyChanged();
}

void TCaListing::SubCodeKeyChanged()
{
    // Index is null while the item is in no index, for instance as long as its list has not been
    // asked for a free number.
    if (FSubCodeEntry.Index)
        FSubCodeEntry.Index->Update(this);
}

void TCaListing::ReGenSubCode()
{
    ICaProject* prj = Supports<ICaProject>(GetRoot());
    // Nothing is assigned while the project loads, to an item without a code, or to one that
    // already has a sub-code. An existing number is therefore kept, and calling this again does no
    // harm.
    if (!prj || prj->GetPrjStatus() == psLoading || GetCode().isEmpty() || !FSubCode.isEmpty())
        return;
    // The item's own sub-code is empty, so it holds no number itself.
    qint64 number = 1;
    // A TCaQDDEItemList answers from its index, which it builds if need be; another kind of list
    // is scanned anew on each call. An owner that is neither leaves the number at 1.
    if (auto* list = dynamic_cast<TCaQDDEItemList*>(FOwner))
        number = list->FirstFreeSubNumber(GetCode());
    else if (auto* owner = Supports<IList>(FOwner))
        number = FirstFreeSubNumberIn(owner, this);
    SetSubCode(FormatSubCode(int(number)));
}

void TCaListing::BeforeInsert(TObject*, int)
{
    // The owner leads to the project and to the numbers held by the neighbours, so it has to be
    // set before the item goes into a list. AddListing and the XML reader both do that.
    if (!FOwner)
        throw ECaException(QStringLiteral("TCaListing插入前未设置FOwner!"));
    ReGenSubCode();
}

void TCaListing::BeforeDele(TObject* Sender)
{
    TCaStatItem::BeforeDele(Sender);
    // The quotas leave the tree together with their bill item, so each is told as well, with this
    // item as the sender.
    for (const auto& quota : FItems)
        quota->BeforeDele(this);
}

int TCaListing::GetEditProp(const QString& PropName, QVariant& value) const
{
    // The display code is the code with the sub-code behind it, but only the code can be edited.
    // For code 0308 with sub-code 001 the grid shows 0308001 and the editor opens with 0308.
    if (SameText(PropName, QStringLiteral("DispCode")))
        return GetProp(QStringLiteral("Code"), value);
    if (SameText(PropName, QStringLiteral("Name"))) {
        value = GetName();
        return 0;
    }
    return TCaStatItem::GetEditProp(PropName, value);
}

int TCaListing::SetProp(const QString& PropName, const QVariant& value)
{
    if (SameText(PropName, QStringLiteral("DispCode")) || SameText(PropName, QStringLiteral("Code"))) {
        const QString code = value.toString();
        // An unchanged code counts as success and touches nothing. After a real change
        // ReGenSubCode fills in a number only if the sub-code is empty.
        if (code != GetCode()) {
            SetCode(code);
            ReGenSubCode();
        }
        return 0;
    }
    return TCaStatItem::SetProp(PropName, value);
}

void TCaListing::SetConcrete(const QString& Value)
{
    TCaStatItem::SetConcrete(Value);
    // The first characteristic with exactly this name takes over the concrete grade, so that the
    // two agree. Without such a characteristic only the base's value changes.
    for (int i = 0; i < FCharactorList->Count(); ++i)
        if (FCharactorList->Item(i)->GetName() == QStringLiteral("混凝土强度等级")) {
            FCharactorList->Item(i)->SetContent(Value);
            return;
        }
}

void TCaListing::SetCompSumCondList(TObject* AList)
{
    TCaStatItem::SetCompSumCondList(AList);
    // FInputParamCondList is looked at only after the base has dealt with AList. Each condition's
    // value then becomes the content of the characteristic of the same name; a condition without
    // such a partner, or whose value cannot be read, is passed over.
    auto* conds = Supports<IList>(FInputParamCondList.get());
    if (!conds)
        return;
    for (int i = 0; i < conds->Count(); ++i) {
        auto* cond = Supports<TCaBaseItem>(conds->GetItem(i));
        if (!cond)
            continue;
        QVariant value;
        if (TCaCharactorItem* item = FCharactorList->FindItemByName(cond->GetName()))
            if (cond->GetProp(QStringLiteral("Value"), value) == 0)
                item->SetContent(value.toString());
    }
}

void TCaListing::GetAllStatItems(QList<TObject*>& AList)
{
    // Appends without clearing the caller's list: the bill item first, then its quotas in their
    // order.
    AList.append(this);
    for (const auto& quota : FItems)
        AList.append(quota.get());
}

QString TCaListing::GetWhereClause(const QString& ACode, const QString&, QVariantList& AParams) const
{
    AParams.append(ACode);
    return QStringLiteral("\"No\" = ?");
}

bool TCaListing::ReadFromDataSet(TDBDataSet& ADataSet)
{
    return ReadColumns(ADataSet, {{"No", [this](const QString& v) { SetCode(v); }},
                                  {"Name", [this](const QString& v) { SetName(v); }},
                                  {"Unit", [this](const QString& v) { FUnits = v; }}});
}

bool TCaListing::ReadDataFromDB(const QString& ADBPath, const QString& ATableName, const QString& ACode,
                                const QString& ASpec, const QString&)
{
    const bool result = TCaStatItem::ReadDataFromDB(ADBPath, ATableName, ACode, ASpec, QString());
    if (FDataSrc == dsNone) {
        SetName(QStringLiteral("补充清单"));
        SetUnits(QStringLiteral("m"));
    } else if (FDataSrc == dsSysDB) {
        // Both queries search by the item's code, so they have to wait until the base has read it.
        ReadWorkContentFromDB(ADBPath);
        ReadCharactorListFromDB(ADBPath);
    }
    return result;
}

void TCaListing::ReadCharactorListFromDB(const QString& ADBPath)
{
    TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(ADBPath);
    if (!db)
        return;
    std::unique_ptr<TDBDataSet> ds = db->Query(
        QStringLiteral("select \"Character\".\"Name\", \"CharacterContent\".\"CharContent\" from \"Character\" "
                       "left join \"CharacterContent\" on \"Character\".\"Code\" = \"CharacterContent\".\"Code\" "
                       "left join \"ListCharacter\" on \"Character\".\"Code\" = \"ListCharacter\".\"Code\" "
                       "where \"ListCharacter\".\"No\" = ? and \"ListCharacter\".\"Code\" = \"Character\".\"Code\""),
        {GetCode()});
    // When the query fails or finds nothing, the characteristics already in the list stay as they
    // are.
    if (!ds || ds->IsEmpty())
        return;
    FCharactorList->Clear();
    QString lastName;
    TCaCharactorItem* last = nullptr;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const QString name = ds->Field(0).toString();
        const QVariant content = ds->Field(1);
        // A name that differs from the one in the row before starts a new characteristic. Rows
        // with material/steel, material/copper and size/null give two of them: the first offers
        // two contents, the second none.
        if (name != lastName) {
            last = FCharactorList->AddCharactorItem(name);
            lastName = name;
        }
        // last is null after an empty name, for which AddCharactorItem makes nothing. The content
        // is null where the left join found no content for a characteristic.
        if (last && !content.isNull())
            last->ContentList().append(content.toString());
    }
}

void TCaListing::ReadWorkContentFromDB(const QString& ADBPath)
{
    TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(ADBPath);
    if (!db)
        return;
    std::unique_ptr<TDBDataSet> ds =
        db->Query(QStringLiteral("select \"WorkContent\".\"Name\" from \"ListWork\", \"WorkContent\" where "
                                 "\"ListWork\".\"No\" = ? and \"ListWork\".\"Code\" = \"WorkContent\".\"Code\""),
                  {GetCode()});
    // The old work contents are cleared only once there are rows to replace them.
    if (!ds || ds->IsEmpty())
        return;
    FWorkContent.clear();
    for (ds->First(); !ds->Eof(); ds->Next())
        if (!ds->Field(0).isNull())
            FWorkContent.append(ds->Field(0).toString());
}

void TCaListing::ReadMeasureRuleFromDB(const QString& ADBPath)
{
    TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(ADBPath);
    if (!db)
        return;
    std::unique_ptr<TDBDataSet> ds = db->Query(
        QStringLiteral("select \"MeasureRule\".\"Name\" from \"ListMeasureRule\", \"MeasureRule\" where "
                       "\"ListMeasureRule\".\"ListNo\" = ? and \"MeasureRule\".\"Code\" = \"ListMeasureRule\".\"MeasureRuleCode\""),
        {GetCode()});
    // The rule is taken only when there is exactly one. With no record or with several,
    // FMeasureRule keeps its value.
    if (ds && ds->GetRecordCount() == 1)
        FMeasureRule = ds->Field(0).toString();
}

void TCaListing::Assign(const TObject* Src)
{
    auto* src = Supports<const TCaListing>(Src);
    // An item assigned to itself has to stop here, or Clear below would destroy the quotas still
    // to be copied.
    if (!src || src == this)
        return;
    TCaStatItem::Assign(Src);
    // The base's copying need not pass through SetCode of this class, so the index is told
    // explicitly once it is done.
    SubCodeKeyChanged();
    FMeasureRule = src->FMeasureRule;
    FWorkContent = src->FWorkContent;
    FCharactorList->Assign(src->FCharactorList.get());
    Clear();
    for (const auto& quota : src->FItems) {
        auto copy = std::make_unique<TCaQuota>();
        // Each copy gets its owner and its place in the list before its content is assigned. The
        // plain pointer is needed because the move empties copy, and it is used only when the list
        // accepted the quota.
        copy->SetOwner(this);
        TCaQuota* raw = copy.get();
        if (IOwningList::Add(std::move(copy)) >= 0)
            raw->Assign(quota.get());
    }
}

bool TCaListing::Equals(const TObject* Item) const
{
    auto* other = Supports<const TCaListing>(Item);
    if (!other || !TCaStatItem::Equals(Item) || other->FMeasureRule != FMeasureRule ||
        other->FWorkContent != FWorkContent || !FCharactorList->Equals(other->FCharactorList.get()) ||
        other->Count() != Count())
        return false;
    for (size_t i = 0; i < FItems.size(); ++i)
        if (!FItems[i]->Equals(other->FItems[i].get()))
            return false;
    return true;
}

void TCaListing::ReplacePropFromItem(TObject* ASrc)
{
    auto* src = Supports<TCaListing>(ASrc);
    if (!src)
        return;
    // Unlike Assign, this replaces the bill data alone and leaves the quotas under the item where
    // they are.
    TCaStatItem::ReplacePropFromItem(ASrc);
    FMeasureRule = src->FMeasureRule;
    FWorkContent = src->FWorkContent;
    FCharactorList->Assign(src->FCharactorList.get());
}

int TCaListing::WriteToStream(QIODevice* Stream)
{
    const QString name = GetElementName();
    QString head = QLatin1Char('<') % name;
    for (const char* attr : {"CN", "UN", "UNCF"})
        head += SharedAttr(attr);
    // The sub-code is saved with the item, so that loading brings back the same number instead of
    // choosing a new one.
    head += XMLAttrText("SUB", FSubCode) % XMLAttrText("MR", FMeasureRule) % XMLAttrText("WC", ToCommaText(FWorkContent));
    for (const char* attr : {"ID", "CD", "NM", "SP", "CR", "DS", "JZITEM", "NT", "PS", "HC", "CST"})
        head += SharedAttr(attr);
    WriteText(Stream, QString(head % QLatin1Char('>')));
    WriteSharedChildren(Stream);
    WriteChild(Stream, FCharactorList.get(), QStringLiteral("CHARACTORLIST"));
    WriteConditions(Stream);
    for (const auto& quota : FItems)
        WriteChild(Stream, quota.get(), QStringLiteral("SI"));
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
    return 0;
}

void TCaListing::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    ReadSharedAttributes(Attrs, false, false);
    // Going through the setter keeps an index in step if the item is in one. The loader reads the
    // attributes before it adds the item, so the insertion hook finds this number and leaves it
    // alone.
    SetSubCode(Attrs.ValueFromNameDef("SUB", QString()));
    FMeasureRule = Attrs.ValueFromNameDef("MR", QString());
    FWorkContent = FromCommaText(Attrs.ValueFromNameDef("WC", QString()));
}

void TCaListing::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result)
{
    if (SameText(Name, QStringLiteral("CHARACTORLIST"))) {
        FCharactorList->Clear();
        Child = FCharactorList.get();
        return;
    }
    if (!SameText(Name, QStringLiteral("SI"))) {
        TCaStatItem::ReadChildElement(Name, Attrs, Child, Result);
        return;
    }
    // CN names the class to make. A name for which no quota comes back leads to the skipper below,
    // and the rest of the list is still read.
    auto item = BaseItemFactory().CreateCaBaseItemByName(Attrs.GetValueFromName("CN"));
    auto* quota = Supports<TCaQuota>(item.get());
    if (!quota) {
        // Skipped with everything inside it.
        Child = FSkipper.Start();
        return;
    }
    // The order matters: the owner, then the attributes, then Add, so that the insertion hooks
    // meet an owned and filled quota.
    quota->SetOwner(this);
    TObject* ignored = nullptr;
    quota->StartElement(SelfAttrMarker, Attrs, ignored);
    if (IOwningList::Add(std::move(item)) >= 0)
        Child = quota;
}

// Like the quota's writer, this starts in the middle of an element the caller has opened and
// closes only its start tag. Of the quotas, those selected for printing follow, each in a DEXM
// element.
void TCaListing::AppendSZList(QString& AOut, bool A06)
{
    AppendXMLAttr(AOut, "XMBM", GetDispCode());
    AppendXMLAttr(AOut, "XMMC", GetDisplayName());
    AppendXMLAttr(AOut, "JLDW", FUnits);
    AppendExchangeNumberAttr(AOut, "GCSL", GetQty());
    AOut.append(QLatin1String(" ZHDJ=\"0\" HJ=\"0\""));
    AppendXMLAttr(AOut, "GCNR", ToCommaText(FWorkContent));
    AppendXMLAttr(AOut, "XMTZ", FCharactorList->GetExportXMlCharactorCommaText());
    AppendXMLAttr(AOut, "JSGZ", FMeasureRule);
    AOut.append(QLatin1String(" RGF=\"0\" CLF=\"0\" JXF=\"0\" QGF=\"0\" LR=\"0\" ZJFS=\"\""));
    if (!A06)
        AOut.append(QLatin1String(" FXF=\"0\""));
    AOut.append(QLatin1Char('>'));
    for (const auto& quota : FItems) {
        if (!quota->GetPrintSelect())
            continue;
        AOut.append(QLatin1String("<DEXM"));
        quota->AppendSZList(AOut, A06);
        AOut.append(QLatin1String("</DEXM>"));
    }
}

void TCaListing::ExportSZList(QIODevice* Stream)
{
    WriteAppended(*this, Stream, [this](QString& AOut) { AppendSZList(AOut, false); });
}

void TCaListing::ExportSZList_06(QIODevice* Stream)
{
    WriteAppended(*this, Stream, [this](QString& AOut) { AppendSZList(AOut, true); });
}

template <class TOut> void TCaListing::AppendValuation(TOut& AOut, TObject* ARoot)
{
    // The root is looked up once when the caller gave none, and then serves the project test, the
    // quantity and the quotas.
    if (!ARoot)
        ARoot = GetRoot();
    ICaProject* prj = Supports<ICaProject>(ARoot);
    // Without a project the year 2008 is assumed; a project with a list library of another name is
    // written as 2017.
    const bool is2008 = !prj || prj->GetListLib() == QStringLiteral("2008版建设工程工程量清单");
    if (is2008)
        AppendXMLLiteral(AOut, u"<Listing year=\"2008\"");
    else
        AppendXMLLiteral(AOut, u"<Listing year=\"2017\"");
    // The display code is the code followed by the sub-code.
    AppendXMLLiteral(AOut, u" code=\"");
    AppendXMLEncoded(AOut, FCode);
    AppendXMLEncoded(AOut, FSubCode);
    AppendXMLLiteral(AOut, u"\"");
    AppendXMLAttr(AOut, "name", FName);
    AppendXMLAttr(AOut, "unit", FUnits);
    AppendXMLLiteral(AOut, u" character=\"");
    FCharactorList->AppendXMLCharactorTextForValuation(AOut);
    AppendXMLLiteral(AOut, u"\"");
    AppendExchangeNumberAttr(AOut, "qty", GetQtyUnder(ARoot));
    AppendXMLLiteral(AOut, u" calcType=\"合价\">");
    // A quota held by this item has the item's root.
    for (const auto& quota : FItems)
        if (quota->GetPrintSelect())
            quota->AppendValuation(AOut, quota->GetOwner() == static_cast<const TObject*>(this) ? ARoot : nullptr);
    AppendXMLLiteral(AOut, u"</Listing>");
}
template void TCaListing::AppendValuation(QString&, TObject*);
template void TCaListing::AppendValuation(TXMLUtf8Buffer&, TObject*);

void TCaListing::PrefetchValuation(int AStep) const
{
    switch (AStep) {
    case 0:
        PrefetchWrittenFields();
        PrefetchField(FItems);
        PrefetchField(FSubCode);
        PrefetchField(FCharactorList);
        break;
    case 1:
        PrefetchText(FCode);
        PrefetchText(FName);
        PrefetchText(FSubCode);
        PrefetchText(FUnits);
        FCharactorList->PrefetchItemArray();
        FQtySet->PrefetchCount(0);
        // The array itself is fetched here, because step 2 reads the quota pointers out of it.
        __builtin_prefetch(FItems.data());
        break;
    case 2:
        for (const auto& quota : FItems)
            quota->PrefetchValuation(0);
        FCharactorList->PrefetchItems(0);
        FQtySet->PrefetchCount(1);
        break;
    default:
        // The quotas run two steps behind their bill item: step 2 here is their step 0, step 3
        // their step 1 and step 4 their step 2. The characteristics keep the same distance, so a
        // full run needs the steps 0 to 4.
        for (const auto& quota : FItems)
            quota->PrefetchValuation(AStep - 2);
        FCharactorList->PrefetchItems(AStep - 2);
        break;
    }
}

void TCaListing::ExportToValuation(QIODevice* Stream)
{
    WriteAppended(*this, Stream, [this](QString& AOut) { AppendValuation(AOut); });
}

// --- TCaQDDEItemList ---------------------------------------------------------------------------------

TCaQDDEItemList::TCaQDDEItemList() { FItemCreator = NewItemCreatorFor(this); }

TCaQDDEItemList::~TCaQDDEItemList()
{
    FItemCreator.reset();
    // The index goes before the items, so that no bill item turns to a freed index when it is
    // destroyed on the next line.
    DropSubCodes();
    FItems.clear();
}

int TCaQDDEItemList::Add(TObject* AObj)
{
    auto* item = Supports<TCaStatItem>(AObj);
    // Bill items and quotas are the only kinds taken; another kind of TCaStatItem is answered with
    // -1.
    if (!Supports<TCaListing>(item) && !Supports<TCaQuota>(item))
        return -1;
    const int index = InsertOwned(this, FItems, item, Count());
    // Entered only now, when the hook has given the item its sub-code. An index first built inside
    // that hook was filled from FItems before the item was there, so nothing is entered twice.
    IndexSubCodes(item);
    return index;
}

void TCaQDDEItemList::Insert(int index, TObject* AObj)
{
    auto* item = Supports<TCaStatItem>(AObj);
    if (Supports<TCaListing>(item) || Supports<TCaQuota>(item)) {
        InsertOwned(this, FItems, item, index);
        IndexSubCodes(item);
    }
}

void TCaQDDEItemList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    FItems[size_t(index)]->BeforeDele(this);
    FItems.erase(FItems.begin() + index);
}

namespace {
TCaBaseItem* CheckedBaseItem(TObject* AObj)
{
    // Wider than Add: an object of another TCaBaseItem class passes this test, and Remove then
    // answers -1 and Extract null because the list does not hold it.
    auto* item = Supports<TCaBaseItem>(AObj);
    if (!item)
        throw ECaException(QStringLiteral("TCaQDDEItemList的子项必须是TCaBaseItem或其派生类!"));
    return item;
}
} // namespace

int TCaQDDEItemList::Remove(TObject* AObj)
{
    TCaBaseItem* item = CheckedBaseItem(AObj);
    const int index = IndexOf(item);
    if (index < 0)
        return -1;
    item->BeforeDele(this);
    // Kind and code are noted beforehand, because the erase destroys the item.
    const bool wasListing = Supports<TCaListing>(item) != nullptr;
    const QString code = item->GetCode();
    FItems.erase(FItems.begin() + index);
    // The destroyed item has given its number back by now. Searching from the end, the first bill
    // item of the same code gets the chance to fill an empty sub-code; one that is already set
    // does not change.
    if (wasListing)
        for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
            if (auto* listing = Supports<TCaListing>(it->get()); listing && listing->GetCode() == code) {
                listing->ReGenSubCode();
                break;
            }
    return index;
}

TObject* TCaQDDEItemList::Extract(TObject* AObj)
{
    TCaBaseItem* item = CheckedBaseItem(AObj);
    const int index = IndexOf(item);
    if (index < 0)
        return nullptr;
    item->BeforeDele(this);
    // An extracted item lives on, so its destructor will not sign it off now. Without this line
    // its number would stay taken in a list it has left.
    if (auto* listing = Supports<TCaListing>(item); listing && FSubCodes)
        FSubCodes->Remove(listing);
    (void)FItems[size_t(index)].release();
    FItems.erase(FItems.begin() + index);
    return item;
}

void TCaQDDEItemList::Move(int CurIndex, int NewIndex) { MoveOwned(FItems, CurIndex, NewIndex); }

void TCaQDDEItemList::Clear()
{
    while (!FItems.empty()) {
        FItems.back()->BeforeDele(this);
        FItems.pop_back();
    }
}

int TCaQDDEItemList::IndexOf(const TObject* AObj) const { return IndexOfOwned(FItems, AObj); }

TObject* TCaQDDEItemList::GetItem(int index) const
{
    return (index < 0 || index >= Count()) ? nullptr : FItems[size_t(index)].get();
}

void TCaQDDEItemList::Sort(const QStringList& lstPropName, const QList<quint32>& lstOptions)
{
    // Each item's keys are read once, not on every comparison.
    TPropSortKeys keys(lstPropName, lstOptions);
    for (const auto& item : FItems)
        keys.Add(item.get());
    std::vector<int> order(FItems.size());
    std::iota(order.begin(), order.end(), 0);
    // Positions are sorted instead of the items, and items with equal keys keep their order. If
    // order ends up as 2, 0, 1, the former third item comes first.
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys.Compare(a, b) < 0; });
    decltype(FItems) sorted;
    sorted.reserve(FItems.size());
    for (int at : order)
        sorted.push_back(std::move(FItems[size_t(at)]));
    // Only the owning pointers have moved, so pointers to the items held elsewhere stay valid.
    FItems = std::move(sorted);
    // The project counts as modified even when the sequence came out the same.
    MarkProjectModified();
}

void TCaQDDEItemList::SortByPrjSpec() { Sort({QStringLiteral("DispCode")}, {0}); }

void TCaQDDEItemList::IndexSubCodes(TCaStatItem* AItem)
{
    // Does nothing as long as there is no index; FirstFreeSubNumber takes in the whole list when
    // it makes one.
    if (auto* listing = Supports<TCaListing>(AItem); listing && FSubCodes)
        FSubCodes->Add(listing);
}

void TCaQDDEItemList::DropSubCodes()
{
    if (!FSubCodes)
        return;
    // Each indexed bill item points to the index through FSubCodeEntry, so they are all signed off
    // before it is freed.
    for (const auto& item : FItems)
        if (auto* listing = Supports<TCaListing>(item.get()))
            FSubCodes->Remove(listing);
    FSubCodes.reset();
}

qint64 TCaQDDEItemList::FirstFreeSubNumber(const QString& ACode)
{
    if (!FSubCodes) {
        // The index has to exist before the loop, because IndexSubCodes adds nothing without one.
        // Later calls find it ready and only ask for the number.
        FSubCodes = std::make_unique<TCaSubCodeIndex>();
        for (const auto& item : FItems)
            IndexSubCodes(item.get());
    }
    return FSubCodes->FirstFree(ACode);
}

int TCaQDDEItemList::AddListing(TObject* AListing)
{
    auto* item = Supports<TCaListing>(AListing);
    if (!item)
        return -1;
    // The owner is settled before Add, since the insertion hook of a bill item raises without one.
    TakeOwnership(item, this);
    return Add(item);
}

void TCaQDDEItemList::LinkLine(TObject* ALine, bool ASetReference)
{
    auto* line = Supports<ICaStatQtyLine>(ALine);
    if (!line)
        return;
    // A line whose ID leads to no item stays unlinked, but its sub-lines are still visited below.
    if (auto* item = Supports<TCaStatItem>(FindItemByIDPath(line->GetStatID()))) {
        line->SetStatItem(item);
        // LinkQtyStatToQDDEItem takes this second step as well; LinkQtyStatToQDDEItemWithQty stops
        // after SetStatItem.
        if (ASetReference)
            line->LinkStatItem(item);
    }
    for (int i = 0; i < line->SubLineCount(); ++i)
        LinkLine(line->GetSubLine(i), ASetReference);
}

void TCaQDDEItemList::LinkQtyStatToQDDEItem(TObject* ALine) { LinkLine(ALine, true); }

void TCaQDDEItemList::LinkQtyStatToQDDEItemWithQty(TObject* ALine) { LinkLine(ALine, false); }

int TCaQDDEItemList::IndexOfCode(const QString& ACode) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(FItems[size_t(i)]->GetCode(), ACode))
            return i;
    return -1;
}

int TCaQDDEItemList::IndexOfName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(FItems[size_t(i)]->GetName(), AName))
            return i;
    return -1;
}

TCaStatItem* TCaQDDEItemList::FindItemByCond(const QString& ACode, TObject* ACondList) const
{
    // Without a condition list there is no match at all. Otherwise the first item in list order
    // that passes its own check is taken.
    if (!ACondList)
        return nullptr;
    for (const auto& item : FItems)
        if (item->CheckCond(ACode, ACondList))
            return item.get();
    return nullptr;
}

void TCaQDDEItemList::SetSpecOrders(const QStringList* AList)
{
    // Passing null is the way to empty the orders; a list replaces them as a whole.
    FSpecOrders.clear();
    if (AList)
        FSpecOrders = *AList;
}

void TCaQDDEItemList::GetSpecOrders(QStringList* AList) const
{
    if (AList)
        *AList = FSpecOrders;
}

void TCaQDDEItemList::SynCopySrcID()
{
    // Makes the list its own copy source, whereas Assign records the ID of the list it copied
    // from.
    FCopySrcID = FID;
    for (const auto& item : FItems)
        item->SynCopySrcID();
}

void TCaQDDEItemList::SetCreator(TObject*) { RaiseNoCreator(); }

void TCaQDDEItemList::Assign(const TObject* Src)
{
    auto* src = Supports<const TCaQDDEItemList>(Src);
    if (!src || src == this)
        return;
    TCaPersistentBaseItem::Assign(Src);
    FCopySrcID = src->FID;
    Clear();
    // The copies come in past the insertion hooks: the index is made again when next asked.
    DropSubCodes();
    for (const auto& item : src->FItems) {
        // The class name decides what is made, so bill items and quotas come out as their own
        // kind. An item for which no TCaStatItem can be made is left out, and the copy is then
        // shorter than the source.
        auto made = BaseItemFactory().CreateCaBaseItemByName(item->ClassName());
        auto* stat = Supports<TCaStatItem>(made.get());
        if (!stat)
            continue;
        (void)made.release();
        stat->SetOwner(this);
        // Appended without the insertion hooks: the copies keep empty sub-codes.
        FItems.emplace_back(stat);
        stat->Assign(item.get());
    }
}

bool TCaQDDEItemList::Equals(const TObject* Item) const
{
    auto* other = Supports<const TCaQDDEItemList>(Item);
    if (!other || !TCaPersistentBaseItem::Equals(Item) || other->Count() != Count())
        return false;
    for (size_t i = 0; i < FItems.size(); ++i)
        if (!FItems[i]->Equals(other->FItems[i].get()))
            return false;
    return true;
}

int TCaQDDEItemList::WriteToStream(QIODevice* Stream)
{
    const QString name = GetElementName();
    WriteText(Stream, QString(QLatin1Char('<') % name % XMLAttrText("ID", GetID()) %
                              XMLAttrText("SO", ToCommaText(FSpecOrders)) % QLatin1Char('>')));
    for (const auto& item : FItems) {
        WriteChild(Stream, item.get(), QStringLiteral("SI"));
        // Lets waiting messages be handled during a long save. The loop is still walking FItems
        // here, so nothing run from these messages may add or remove items.
        ProcessAppMessages();
    }
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
    return 0;
}

int TCaQDDEItemList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    // The marker hands over attributes of an element that the parent has already recognised;
    // otherwise the list's own start tag is accepted once. With FInElement set, everything else
    // goes to ReadChildElement, even an element of the same name.
    if (SameText(Name, SelfAttrMarker) || (!FInElement && SameText(Name, GetElementName()))) {
        FInElement = true;
        ReadAttributes(Attrs);
        return 0;
    }
    int result = 0;
    ReadChildElement(Name, Attrs, Child, result);
    return result;
}

void TCaQDDEItemList::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    // The ID is mandatory. SO may be missing, and FSpecOrders then keeps its value.
    Attrs.RequireValue("ID");
    ReadStoredID(Attrs);
    QString orders;
    if (Attrs.TryGetValueFromName("SO", orders))
        FSpecOrders = FromCommaText(orders);
}

void TCaQDDEItemList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    if (!SameText(Name, QStringLiteral("SI")))
        return;
    auto item = BaseItemFactory().CreateCaBaseItemByName(Attrs.ValueFromNameDef("CN", QString()));
    auto* stat = Supports<TCaStatItem>(item.get());
    // An element whose class is unknown, or is neither bill item nor quota, is skipped with its
    // children, and reading goes on behind it.
    if (!Supports<TCaListing>(stat) && !Supports<TCaQuota>(stat)) {
        Child = FSkipper.Start();
        return;
    }
    // The owner and the attributes come before Add, so the insertion hook sees the stored code and
    // sub-code and does not choose another number.
    stat->SetOwner(this);
    TObject* ignored = nullptr;
    stat->StartElement(SelfAttrMarker, Attrs, ignored);
    if (IOwningList::Add(std::move(item)) >= 0)
        Child = stat;
}

int TCaQDDEItemList::EndElement(const QString& Name, int& PopAction)
{
    // Only the list's own end tag closes it. Resetting FInElement lets the same object accept its
    // start tag again in a later read.
    if (SameText(Name, GetElementName())) {
        PopAction = 1;
        FInElement = false;
    }
    return 0;
}

// --- The exchange exporter ------------------------------------------------------------------------

TCaSZPrjocet::TCaSZPrjocet() : FDXGC(std::make_unique<TCaDXGC>())
{
    FDXGC->SetOwner(this);
    FDXGC->SetName(QStringLiteral("单项工程"));
}

TCaSZPrjocet::~TCaSZPrjocet() = default;

// FProject points to an interface; the cast crosses over to the object behind it and gives null
// when no project is set.
TObject* TCaSZPrjocet::GetProject() const { return dynamic_cast<TObject*>(FProject); }

void TCaSZPrjocet::SetData(TObject* APrj, bool AAutoFB, const QString& AName)
{
    // Has to run before an export, since both the head and the generated content depend on the
    // project. An object that is no project clears FProject, and nothing is generated.
    FProject = Supports<ICaProject>(APrj);
    FCaPrjSurvey = FProject ? FProject->GetCaPrjSurvey() : nullptr;
    if (FProject)
        FDXGC->GenSZGCWJProject(FProject, AAutoFB, AName);
}

void TCaSZPrjocet::SetDataForBudget(TObject* APrj, bool AAutoFB, const QString& AName, const QString& APrjUnitType)
{
    // The counterpart of SetData for budget files; its content belongs to the writers whose names
    // end in ForBudget.
    FProject = Supports<ICaProject>(APrj);
    FCaPrjSurvey = FProject ? FProject->GetCaPrjSurvey() : nullptr;
    if (FProject)
        FDXGC->GenSZGCWJProjectForBudget(FProject, AAutoFB, AName, APrjUnitType);
}

void TCaSZPrjocet::WriteHead(QIODevice* Stream, bool A06)
{
    auto* survey = dynamic_cast<TCaPrjSurvey*>(FCaPrjSurvey);
    // The survey's project name goes first, then the project's own, then an empty text. The person
    // and the date come from the survey alone.
    const QString name = survey ? survey->GetPrjName() : FProject ? FProject->GetPrjName() : QString();
    const QString man = survey ? survey->GetBzMan() : QString();
    // The time of day is replaced by midnight, so only the day stored in the survey reaches the
    // file.
    const QString date = survey ? DateTimeToStr(QDateTime(DaysToDateTime(survey->GetBzDate()).date(), QTime(0, 0)))
                                : QString();
    QString text;
    // Name, person and date are the only values filled in; the rest is fixed text. The two forms
    // differ in their attributes, with FHR, HDR and AQWMF among those found only in the one
    // without A06, so a change to one does not carry over to the other.
    if (A06)
        text = QLatin1String("<GCMS") % XMLAttrText("GCMC", name) %
               QStringLiteral(" JJLX=\"工程量清单计价\" ZYLB=\"安装工程\" JZMJ=\"0\" GCZJ=\"0\" BZDW=\"\"") %
               XMLAttrText("BZR", man) % XMLAttrText("BZRQ", date) %
               QStringLiteral("><JSDW ZBR=\"\" FRDB=\"\" ZJDW=\"\" ZJFRDB=\"\" ZJGCS=\"\" ZCZH=\"\"/>"
                             "<SGDW TBR=\"\" FRDB=\"\" ZJGCS=\"\" ZCZH=\"\"/><TBXZ></TBXZ><ZSM><NR></NR><JGXX>"
                             "<JGXXJL JGXXSY=\"\" JGXXMC=\"\"></JGXXJL></JGXX><JJGD></JJGD></ZSM></GCMS>"
                             "<GCXMZJ><FYXM XH=\"S01\" XMMC=\"单项工程S01\" FL=\"0\" JE=\"0\" JSBF=\"\"></FYXM></GCXMZJ>");
    else
        text = QLatin1String("<GCMS") % XMLAttrText("GCMC", name) %
               QStringLiteral(" JJLX=\"工程量清单计价\" ZYLB=\"安装工程\" JZMJ=\"0\" ZBKZJ=\"0\" TBZJ=\"0\" HTZJ=\"0\" "
                             "JSZJ=\"0\" GCZJ=\"0\"") %
               XMLAttrText("BZR", man) % QLatin1String(" FHR=\"\" HDR=\"\"") % XMLAttrText("BZRQ", date) %
               QLatin1String(" FHRQ=\"\" HDRQ=\"\"><JSDW ZBR=\"\" FRDB=\"\" ZJDW=\"\" ZJFRDB=\"\"/>"
                             "<SGDW TBR=\"\" FRDB=\"\" CBR=\"\"/><ZSM><NR/><JGXX><JGXXJL JGXXMC=\"\" JGXXSY=\"\" BZ=\"\"/>"
                             "</JGXX><JJGD/><GCTZ/></ZSM></GCMS><GCXMZJ><FYXM FL=\"0\" GF=\"0\" JSBF=\"\" XMMC=\"\" "
                             "JE=\"0\" XH=\"\" AQWMF=\"0\"></FYXM></GCXMZJ>");
    WriteSZText(Stream, text);
}

void TCaSZPrjocet::ExportSZWJ(QIODevice* Stream)
{
    // Head and body have to be of the same form: false goes with ExportSZList and its budget
    // variant, true with the two 06 writers.
    WriteHead(Stream, false);
    FDXGC->ExportSZList(Stream);
}

void TCaSZPrjocet::ExportSZWJForBudget(QIODevice* Stream)
{
    WriteHead(Stream, false);
    FDXGC->ExportSZListForBudget(Stream);
}

void TCaSZPrjocet::ExportSZWJ_06(QIODevice* Stream)
{
    WriteHead(Stream, true);
    FDXGC->ExportSZList_06(Stream);
}

void TCaSZPrjocet::ExportSZWJ_06ForBudget(QIODevice* Stream)
{
    WriteHead(Stream, true);
    FDXGC->ExportSZList_06ForBudget(Stream);
}

void TCaSZPrjocet::ExportToValuation(QIODevice* Stream)
{
    auto* survey = dynamic_cast<TCaPrjSurvey*>(FCaPrjSurvey);
    const QString name = survey ? survey->GetPrjName() : FProject ? FProject->GetPrjName() : QString();
    // This form has no GCMS head: one Project element stands around the whole body and is closed
    // after FDXGC has written.
    WriteSZText(Stream, QString(QLatin1String("<Project") % XMLAttrText("name", name) % QStringLiteral(" type=\"清单计价\">")));
    FDXGC->ExportToValuation(Stream);
    WriteSZText(Stream, u"</Project>");
}

void TCaSZPrjocet::ExportToValuationForBudget(QIODevice* Stream)
{
    auto* survey = dynamic_cast<TCaPrjSurvey*>(FCaPrjSurvey);
    const QString name = survey ? survey->GetPrjName() : FProject ? FProject->GetPrjName() : QString();
    WriteSZText(Stream, QString(QLatin1String("<Project") % XMLAttrText("name", name) % QStringLiteral(" type=\"清单计价\">")));
    // The body writer is the only difference from ExportToValuation, so a change to the Project
    // element has to be made in both methods.
    FDXGC->ExportToValuationForBudget(Stream);
    WriteSZText(Stream, u"</Project>");
}
