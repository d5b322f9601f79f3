/*
 * Sorts the selected bill items of a project into sections by the first four characters of their
 * codes and writes them as XML. TCaDXGC holds the units, TCaDWGC fills two lists of sections in
 * Gen, and the sections hold the bill items. The exports walk the same tree from the top, in an SZ
 * layout, its 06 variant or a valuation layout. Generation has to run before an export: a list
 * without sections comes out as a blank template in the SZ layouts and as an empty element in the
 * valuation.
 */
#include "BusiModel/bills/unCaSZGCWJ.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>

namespace {

// Compared with the first two characters of a code, ignoring case, to send the item to FCSXM
// instead of FFBFX.
const QString MeasureK2 = QStringLiteral("cs");
// The shared section code for items that get no section of their own. With AAutoFB off, it takes
// all items that do not go to FCSXM.
const QString SupplementCode = QStringLiteral("L01");
const QString SupplementName = QStringLiteral("补充清单分部");

// The cast is not checked at run time, so T must be the class the list was filled with, as
// NewChild does with the same T.
template <class T> T* OwnedChild(const TCaBaseItemList& AList, int AIndex)
{
    return static_cast<T*>(AList.GetItem(AIndex));
}

// The node has its owner, code and name before the list takes it over. The raw pointer is read
// before the move, which leaves node empty; the caller only borrows it, since the list owns the
// node.
template <class T> T* NewChild(TCaBaseItemList& AList, const QString& ACode, const QString& AName)
{
    auto node = std::make_unique<T>();
    T* raw = node.get();
    raw->SetOwner(&AList);
    raw->SetCode(ACode);
    raw->SetName(AName);
    AList.IOwningList::Add(std::move(node));
    return raw;
}

// The first match in list order, ignoring case. Gen takes null as the sign to create the section,
// so each code gets one section per list.
template <class T> T* FindByCode(const TCaBaseItemList& AList, const QString& ACode)
{
    for (int i = 0; i < AList.Count(); ++i)
        if (T* node = OwnedChild<T>(AList, i); SameText(node->GetCode(), ACode))
            return node;
    return nullptr;
}

// The empty templates of the unit project that the pricing program fills in.
const QString Fbfx08Placeholder = QStringLiteral(
    "<FXGC FXGCMC=\"\" GCZJ=\"0\"><QDXM XMBM=\"\" XMMC=\"\" JLDW=\"\" GCSL=\"0\" ZHDJ=\"0\" HJ=\"0\" GCNR=\"\" "
    "XMTZ=\"\" JSGZ=\"\" RGF=\"0\" CLF=\"0\" JXF=\"0\" QGF=\"0\" FXF=\"0\" LR=\"0\" ZJFS=\"\"></QDXM><QFTJ/><QFBZ/></FXGC>");
const QString Fbfx06Placeholder = QStringLiteral(
    "<FXGC FXGCMC=\"\" GCZJ=\"0\"><QDXM XMBM=\"\" XMMC=\"\" JLDW=\"\" GCSL=\"0\" ZHDJ=\"0\" HJ=\"0\" GCNR=\"\" "
    "XMTZ=\"\" JSGZ=\"\" RGF=\"0\" CLF=\"0\" JXF=\"0\" QGF=\"0\" LR=\"0\" ZJFS=\"\"></QDXM><QFTJ/><QFBZ/></FXGC>");
const QString Csxm08Placeholder = QStringLiteral(
    "<CSFXGC GCZJ=\"0\" FXGCMC=\"\"><DECS><QDXM XMBM=\"\" XMMC=\"\" JLDW=\"\" GCSL=\"0\" ZHDJ=\"0\" HJ=\"0\" "
    "GCNR=\"\" XMTZ=\"\" JSGZ=\"\" RGF=\"0\" CLF=\"0\" JXF=\"0\" QGF=\"0\" FXF=\"0\" LR=\"0\" ZJFS=\"\"/></DECS>"
    "<FLCS><FLCSJL JSJC=\"\" FL=\"0\" XMMC=\"\" JE=\"0\" XH=\"\"/></FLCS><QFTJ/><QFBZ/></CSFXGC>");
// Besides lacking FXF in QDXM, this differs from the 08 template in the FLCSJL record, which has
// JSS and JS in place of JSJC and XH.
const QString Csxm06Placeholder = QStringLiteral(
    "<CSFXGC GCZJ=\"0\" FXGCMC=\"\"><DECS><QDXM XMBM=\"\" XMMC=\"\" JLDW=\"\" GCSL=\"0\" ZHDJ=\"0\" HJ=\"0\" "
    "GCNR=\"\" XMTZ=\"\" JSGZ=\"\" RGF=\"0\" CLF=\"0\" JXF=\"0\" QGF=\"0\" LR=\"0\" ZJFS=\"\"/></DECS>"
    "<FLCS><FLCSJL FL=\"0\" JSS=\"\" XMMC=\"\" JE=\"0\" JS=\"0\"/></FLCS><QFTJ/><QFBZ/></CSFXGC>");
const QString Qtxm08 = QStringLiteral(
    "<QTXM><QTFY><QTFYZC JLDW=\"\" XMMC=\"\" JE=\"0\" XH=\"\" BZ=\"\"/></QTFY>"
    "<ZLJ><ZLJZC JLDW=\"\" XMMC=\"\" JE=\"0\" XH=\"\" BZ=\"\"/></ZLJ>"
    "<JRG><JRGRG XMMC=\"\" XJ=\"0\" BH=\"\"/><JRGCL XMMC=\"\" XJ=\"0\" BH=\"\"/><JRGJX XMMC=\"\" XJ=\"0\" BH=\"\"/></JRG>"
    "<ZCBF><ZCBFY/></ZCBF></QTXM>");
const QString Qtxm06 = QStringLiteral(
    "<QTXM><ZBRBF><ZBRXM XMMC=\"\" JE=\"0\" XH=\"\"></ZBRXM></ZBRBF>"
    "<TBRBF><TBRXM XMMC=\"\" JE=\"0\" XH=\"\"></TBRXM></TBRBF></QTXM>");
// Follows the QTXM part inside the DWGC element. ExportUnit writes the closing tag of DWGC, so the
// tail must not hold it.
const QString UnitTail08 = QStringLiteral(
    "<GF JSJC=\"\" FL=\"0\" XMMC=\"\" JE=\"0\" XH=\"\"><GFXM JSJC=\"\" FL=\"0\" XMMC=\"\" JE=\"0\" XH=\"\"/></GF>"
    "<SJ JSJC=\"\" FL=\"0\" XMMC=\"\" JE=\"0\" XH=\"\"/><YSJG><RG/><CL/><JX/><SB/></YSJG>");
const QString UnitTail06 = QStringLiteral(
    "<LXXM><LXRG></LXRG><LXCL></LXCL><LXJX></LXJX></LXXM><YSJG><RG/><CL/><JX/><SB/></YSJG>");

} // namespace

// The two empty outcomes differ. None is returned when the library name is not valid or its
// database does not open, and Gen then stops. An empty map comes from a query without rows, and
// Gen goes on, putting the items under SupplementCode.
std::optional<QHash<QString, QString>> ReadCurListTypes()
{
    if (!TCaQDDELibrary::IsValidListLib(CurListLibName))
        return std::nullopt;
    TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(TCaQDDELibrary::ListDBPath(CurListLibName));
    if (!db)
        return std::nullopt;
    QHash<QString, QString> types;
    if (auto ds = db->Query(QStringLiteral("select \"Code\", \"Name\" from \"ListType\""))) {
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const QString code = ds->Field(0).toString();
            // The first row of a code is the one a lookup by code finds.
            if (!types.contains(code))
                types.insert(code, ds->Field(1).toString());
        }
    }
    return types;
}

// Fixed and assembled texts go through here, so that they share the encoding chosen by
// XMLWriteMode; only the UTF-8 way of WriteListingsValuation writes finished bytes itself.
void WriteSZText(QIODevice* Stream, QStringView AText) { WriteXMLText(Stream, AText, XMLWriteMode); }

// A bill item is put together as text and encoded in one piece, so that it reaches the file in
// one checked write and a failure never leaves half an item behind.
void WriteListingSZ(QIODevice* Stream, TCaListing* AListing, bool A06)
{
    QString text;
    text.reserve(2048);
    // The start tag is left open: AppendSZList has to add the attributes and the closing ">"
    // before the end tag follows.
    text.append(QLatin1String("<QDXM"));
    AListing->AppendSZList(text, A06);
    text.append(QLatin1String("</QDXM>"));
    WriteSZText(Stream, text);
}

// The bill items of a section in order, each written in one piece as above. What a bill item
// holds lies scattered in memory, so each item's data is asked for a few items ahead, step by
// step, and the loads of several items overlap. Written as UTF-8, an item goes straight into
// bytes; one with a surrogate out of its pair goes the UTF-16 way, which encodes the item whole.
template <class TListingAt> void WriteListingsValuation(QIODevice* Stream, int ACount, TListingAt AListing)
{
    // An item is asked for step 0 when it is Steps * Apart places ahead, and for the next step
    // every Apart items after that. Were Steps 3, item 12 would get step 0 at i = 0, step 1 at i =
    // 4 and step 2 at i = 8, ready to be written at i = 12.
    constexpr int Steps = TCaListing::ValuationPrefetchSteps;
    constexpr int Apart = 4;
    const bool utf8 = XMLWriteMode == 1;
    TXMLUtf8Buffer bytes;
    QString text;
    if (!utf8)
        text.reserve(2048);
    // Bill items of one owner share its root, so the walk to it is taken once per run of them.
    TObject* owner = nullptr;
    TObject* root = nullptr;
    for (int i = 0; i < ACount; ++i) {
        for (int step = 0; step < Steps; ++step)
            if (const int ahead = i + (Steps - step) * Apart; ahead < ACount)
                AListing(ahead)->PrefetchValuation(step);
        TCaListing* listing = AListing(i);
        // An item without an owner is asked for its root each time. The variable owner starts as
        // null, so the comparison alone would take such an item for part of a run and give it a
        // root that was never looked up for it.
        if (TObject* itemOwner = listing->GetOwner(); !itemOwner || itemOwner != owner) {
            owner = itemOwner;
            root = listing->GetRoot();
        }
        if (utf8) {
            bytes.Clear();
            listing->AppendValuation(bytes, root);
            // Nothing of the item has been written yet, so going on to the UTF-16 way cannot put
            // it out twice.
            if (!bytes.Unpaired()) {
                SafeWriteToStream(Stream, bytes.Data(), bytes.Size());
                continue;
            }
        }
        // Empties the text but keeps its memory, so the buffer grows only when an item is longer
        // than those before it.
        text.resize(0);
        listing->AppendValuation(text, root);
        WriteSZText(Stream, text);
    }
}

// --- TCaFXGC ---------------------------------------------------------------------------------

void TCaFXGC::AddListing(TCaListing* AListing) { Add(AListing); }

TCaListing* TCaFXGC::Listing(int AIndex) const { return static_cast<TCaListing*>(GetItem(AIndex)); }

// XMLAttrText has to bring the space before the attribute, since "<FXGC" ends without one. GCZJ is
// 0 and QFTJ and QFBZ are empty whatever the section holds.
void TCaFXGC::ExportSZList(QIODevice* Stream)
{
    WriteSZText(Stream, QString(QLatin1String("<FXGC") % XMLAttrText("FXGCMC", GetName()) % QLatin1String(" GCZJ=\"0\">")));
    for (int i = 0; i < Count(); ++i)
        WriteListingSZ(Stream, Listing(i), false);
    WriteSZText(Stream, u"<QFTJ></QFTJ><QFBZ></QFBZ></FXGC>");
}

void TCaFXGC::ExportSZList_06(QIODevice* Stream)
{
    WriteSZText(Stream, QString(QLatin1String("<FXGC") % XMLAttrText("FXGCMC", GetName()) % QLatin1String(" GCZJ=\"0\">")));
    for (int i = 0; i < Count(); ++i)
        WriteListingSZ(Stream, Listing(i), true);
    WriteSZText(Stream, u"<QFTJ></QFTJ><QFBZ></QFBZ></FXGC>");
}

void TCaFXGC::ExportToValuation(QIODevice* Stream)
{
    WriteSZText(Stream, QString(QLatin1String("<SpecListing") % XMLAttrText("name", GetName()) % QLatin1Char('>')));
    WriteListingsValuation(Stream, Count(), [this](int i) { return Listing(i); });
    WriteSZText(Stream, u"</SpecListing>");
}

// --- TCaFBFX ---------------------------------------------------------------------------------

TCaFXGC* TCaFBFX::CreateNewFXGC(const QString& ACode, const QString& AName)
{
    return NewChild<TCaFXGC>(*this, ACode, AName);
}

TCaFXGC* TCaFBFX::FindItemByFXCode(const QString& ACode) const { return FindByCode<TCaFXGC>(*this, ACode); }

TCaFXGC* TCaFBFX::Section(int AIndex) const { return OwnedChild<TCaFXGC>(*this, AIndex); }

void TCaFBFX::ExportSZList(QIODevice* Stream)
{
    WriteSZText(Stream, u"<FBFX>");
    // Without sections the blank template stands in, so that FBFX still contains one FXGC.
    if (Count() == 0)
        WriteSZText(Stream, Fbfx08Placeholder);
    for (int i = 0; i < Count(); ++i)
        Section(i)->ExportSZList(Stream);
    WriteSZText(Stream, u"</FBFX>");
}

void TCaFBFX::ExportSZList_06(QIODevice* Stream)
{
    WriteSZText(Stream, u"<FBFX>");
    if (Count() == 0)
        WriteSZText(Stream, Fbfx06Placeholder);
    for (int i = 0; i < Count(); ++i)
        Section(i)->ExportSZList_06(Stream);
    WriteSZText(Stream, u"</FBFX>");
}

// No template here: without sections the GroupListing element is empty.
void TCaFBFX::ExportToValuation(QIODevice* Stream)
{
    WriteSZText(Stream, u"<GroupListing>");
    for (int i = 0; i < Count(); ++i)
        Section(i)->ExportToValuation(Stream);
    WriteSZText(Stream, u"</GroupListing>");
}

// --- TCaCSFXGC -------------------------------------------------------------------------------

TCaCSFXGC::TCaCSFXGC()
    : FDECS(std::make_unique<TCaBaseItemList>(false)), FFLCS(std::make_unique<TCaBaseItemList>()),
      FQFTJ(std::make_unique<TCaBaseItemList>()), FQFBZ(std::make_unique<TCaBaseItemList>())
{
}

TCaCSFXGC::~TCaCSFXGC() = default;

TCaListing* TCaCSFXGC::Listing(int AIndex) const { return static_cast<TCaListing*>(FDECS->GetItem(AIndex)); }

// The bill items come from FDECS; the single FLCS record and the empty QFTJ and QFBZ are fixed
// text.
void TCaCSFXGC::ExportSZList(QIODevice* Stream)
{
    WriteSZText(Stream, QString(QLatin1String("<CSFXGC") % XMLAttrText("FXGCMC", GetName()) % QLatin1String(" GCZJ=\"0\"><DECS>")));
    for (int i = 0; i < FDECS->Count(); ++i)
        WriteListingSZ(Stream, Listing(i), false);
    WriteSZText(Stream, u"</DECS><FLCS><FLCSJL JSJC=\"\" FL=\"0\" XMMC=\"\" JE=\"0\" XH=\"\"/></FLCS>"
                        u"<QFTJ></QFTJ><QFBZ></QFBZ></CSFXGC>");
}

void TCaCSFXGC::ExportSZList_06(QIODevice* Stream)
{
    WriteSZText(Stream, QString(QLatin1String("<CSFXGC") % XMLAttrText("FXGCMC", GetName()) % QLatin1String(" GCZJ=\"0\"><DECS>")));
    for (int i = 0; i < FDECS->Count(); ++i)
        WriteListingSZ(Stream, Listing(i), true);
    WriteSZText(Stream, u"</DECS><FLCS><FLCSJL FL=\"0\" JSS=\"\" XMMC=\"\" JE=\"0\" JS=\"0\"></FLCSJL></FLCS>"
                        u"<QFTJ></QFTJ><QFBZ></QFBZ></CSFXGC>");
}

void TCaCSFXGC::ExportToValuation(QIODevice* Stream)
{
    WriteListingsValuation(Stream, FDECS->Count(), [this](int i) { return Listing(i); });
}

// --- TCaCSXM ---------------------------------------------------------------------------------

TCaCSFXGC* TCaCSXM::CreateNewCSFXGC(const QString& ACode, const QString& AName)
{
    return NewChild<TCaCSFXGC>(*this, ACode, AName);
}

TCaCSFXGC* TCaCSXM::FindItemByFXCode(const QString& ACode) const { return FindByCode<TCaCSFXGC>(*this, ACode); }

TCaCSFXGC* TCaCSXM::Section(int AIndex) const { return OwnedChild<TCaCSFXGC>(*this, AIndex); }

void TCaCSXM::ExportSZList(QIODevice* Stream)
{
    WriteSZText(Stream, u"<CSXM>");
    if (Count() == 0)
        WriteSZText(Stream, Csxm08Placeholder);
    for (int i = 0; i < Count(); ++i)
        Section(i)->ExportSZList(Stream);
    WriteSZText(Stream, u"</CSXM>");
}

void TCaCSXM::ExportSZList_06(QIODevice* Stream)
{
    WriteSZText(Stream, u"<CSXM>");
    if (Count() == 0)
        WriteSZText(Stream, Csxm06Placeholder);
    for (int i = 0; i < Count(); ++i)
        Section(i)->ExportSZList_06(Stream);
    WriteSZText(Stream, u"</CSXM>");
}

void TCaCSXM::ExportToValuation(QIODevice* Stream)
{
    // The list itself has no name; its sections leave no element of their own.
    WriteSZText(Stream, QString(QLatin1String("<Speclisting") % XMLAttrText("name", GetName()) % QLatin1Char('>')));
    for (int i = 0; i < Count(); ++i)
        Section(i)->ExportToValuation(Stream);
    // XML names are case-sensitive, and this element is spelled otherwise than the SpecListing of
    // TCaFXGC. Its start and end tags must keep the same spelling.
    WriteSZText(Stream, u"</Speclisting>");
}

// --- TCaQTXM ---------------------------------------------------------------------------------

void TCaQTXM::ExportSZList(QIODevice* Stream) { WriteSZText(Stream, Qtxm08); }

void TCaQTXM::ExportSZList_06(QIODevice* Stream) { WriteSZText(Stream, Qtxm06); }

// --- TCaDWGC ---------------------------------------------------------------------------------

TCaDWGC::TCaDWGC()
    : FFBFX(std::make_unique<TCaFBFX>()), FCSXM(std::make_unique<TCaCSXM>()), FQTXM(std::make_unique<TCaQTXM>())
{
    FFBFX->SetOwner(this);
    FCSXM->SetOwner(this);
    FQTXM->SetOwner(this);
}

TCaDWGC::~TCaDWGC() = default;

void TCaDWGC::GenSZGCWJProject(ICaProject* AProject, bool AAutoFB, const QString& AName)
{
    // A null floor type switches that filter off, so selected items of every floor type are taken.
    Gen(AProject, AAutoFB, AName, nullptr);
}

void TCaDWGC::GenSZGCWJProjectForBudget(ICaProject* AProject, bool AAutoFB, const QString& AName, const QString&)
{
    // The unit's name is the filter: TCaDXGC names a budget unit after its floor type before it
    // calls this. The unnamed last parameter has no effect. The local copy stays alive while Gen
    // uses its address.
    const QString floorType = GetName();
    Gen(AProject, AAutoFB, AName, &floorType);
}

// Adds to the sections already there and clears nothing, so it expects a fresh unit. Without a
// project, a TCaQDDEItemList or the list types, the unit stays as it was.
void TCaDWGC::Gen(ICaProject* AProject, bool AAutoFB, const QString& AName, const QString* AFloorType)
{
    auto* items = AProject ? dynamic_cast<TCaQDDEItemList*>(AProject->GetQDDEItemList()) : nullptr;
    if (!items)
        return;
    const std::optional<QHash<QString, QString>> types = ReadCurListTypes();
    if (!types)
        return;
    for (int i = 0; i < items->Count(); ++i) {
        auto* listing = Supports<TCaListing>(items->GetItem(i));
        if (!listing || !listing->GetPrintSelect())
            continue;
        // This must ask for the same floor type, index 0, as the scan in TCaDXGC; otherwise a unit
        // could be made for which no item passes.
        if (AFloorType && listing->GetFloorTypes(0) != *AFloorType)
            continue;
        const QString code = listing->GetCode();
        // "030101001" gives "0301", and a code shorter than four characters is taken whole. The
        // hash lookup heeds case, unlike the comparisons by SameText.
        const QString k4 = code.left(4);
        const auto row = types->constFind(k4);
        // "cs0101" goes to FCSXM only if "cs01" is among the list types; without that row it falls
        // through to the cases below and ends in FFBFX.
        if (row != types->cend() && SameText(code.left(2), MeasureK2)) {
            TCaCSFXGC* section = FCSXM->FindItemByFXCode(k4);
            if (!section)
                section = FCSXM->CreateNewCSFXGC(k4, row.value());
            section->DECS()->Add(listing);
            continue;
        }
        // With AAutoFB on, "030101001" goes to section "0301" under the name of its row, or to
        // "L01" under SupplementName when there is no such row. With AAutoFB off, it goes to "L01"
        // under AName in both cases.
        QString sectionCode = SupplementCode;
        QString sectionName = AName;
        if (row != types->cend() && AAutoFB) {
            sectionCode = k4;
            sectionName = row.value();
        } else if (row == types->cend() && AAutoFB) {
            sectionName = SupplementName;
        }
        // The name counts only when the section is created; later items with the same code join it
        // unchanged. Sections therefore stand in the order of their first items.
        TCaFXGC* section = FFBFX->FindItemByFXCode(sectionCode);
        if (!section)
            section = FFBFX->CreateNewFXGC(sectionCode, sectionName);
        section->AddListing(listing);
    }
}

// The head opens DWGC and the last line closes it, so whatever is written between them must
// consist of complete elements. The order of the parts is the same in both layouts.
void TCaDWGC::ExportUnit(QIODevice* Stream, bool A06, const QString& ANo, const QString& AUnitName)
{
    // The 06 head has GCZJ as its only sum, the other has JE, AQWMF and GF; ZYLB also differs,
    // "安装" against "安装工程". The sums are fixed at 0.
    const QString head =
        A06 ? QString(QLatin1String("<DWGC") % XMLAttrText("XH", ANo) % XMLAttrText("DWGCMC", AUnitName) %
                      QStringLiteral(" GCZJ=\"0\" ZYLB=\"安装\" JGXXSY=\"0\" TZSY=\"\"><DWGCF><FYXM XH=\"\" XMMC=\"\" "
                                    "FL=\"0\" JE=\"0\" JSBF=\"\"/></DWGCF>"))
            : QString(QLatin1String("<DWGC") % XMLAttrText("XH", ANo) % XMLAttrText("DWGCMC", AUnitName) %
                      QStringLiteral(" JE=\"0\" AQWMF=\"0\" GF=\"0\" ZYLB=\"安装工程\" JGXXSY=\"0\" TZSY=\"\"><DWGCF>"
                                    "<FYXM XH=\"\" XMMC=\"\" FL=\"0\" JE=\"0\" JSBF=\"\" AQWMF=\"0\" GF=\"0\"/></DWGCF>"));
    WriteSZText(Stream, head);
    if (A06) {
        FFBFX->ExportSZList_06(Stream);
        FCSXM->ExportSZList_06(Stream);
        FQTXM->ExportSZList_06(Stream);
        WriteSZText(Stream, UnitTail06);
    } else {
        FFBFX->ExportSZList(Stream);
        FCSXM->ExportSZList(Stream);
        FQTXM->ExportSZList(Stream);
        WriteSZText(Stream, UnitTail08);
    }
    WriteSZText(Stream, u"</DWGC>");
}

void TCaDWGC::ExportSZList(QIODevice* Stream) { ExportUnit(Stream, false, QStringLiteral("1"), QStringLiteral("安装单位工程")); }

// Number and name must match the FYXM entry that TCaDXGC::ExportSZList_06 writes for this unit, so
// the two change together.
void TCaDWGC::ExportSZList_06(QIODevice* Stream)
{
    ExportUnit(Stream, true, QStringLiteral("U01"), QStringLiteral("安装单位工程"));
}

void TCaDWGC::ExportSZListForBudget(QIODevice* Stream, const QString& ANo) { ExportUnit(Stream, false, ANo, GetName()); }

void TCaDWGC::ExportSZList_06ForBudget(QIODevice* Stream, const QString& ANo) { ExportUnit(Stream, true, ANo, GetName()); }

void TCaDWGC::ExportToValuation(QIODevice* Stream)
{
    WriteSZText(Stream, QString(QLatin1String("<UnitProject") % XMLAttrText("name", GetName()) %
                                QStringLiteral(" type=\"安装\">")));
    FFBFX->ExportToValuation(Stream);
    WriteSZText(Stream, u"<StepCost>");
    FCSXM->ExportToValuation(Stream);
    WriteSZText(Stream, u"</StepCost></UnitProject>");
}

// --- TCaDXGC ---------------------------------------------------------------------------------

TCaDXGC::TCaDXGC() : FDWGCList(std::make_unique<TCaBaseItemList>())
{
    FDWGCList->SetOwner(this);
    // Makes the single unit at once, because the generating and exporting methods use FDWGC
    // without a test for null. Budget units are kept apart, in FDWGCList.
    CreateNewDWGC();
}

TCaDXGC::~TCaDXGC() = default;

// A unit already there is freed with its section lists, so pointers to it must not be used after
// this.
void TCaDXGC::CreateNewDWGC()
{
    FDWGC = std::make_unique<TCaDWGC>();
    FDWGC->SetOwner(this);
    FDWGC->SetName(QStringLiteral("单位工程"));
}

TCaDWGC* TCaDXGC::BudgetUnit(int AIndex) const { return OwnedChild<TCaDWGC>(*FDWGCList, AIndex); }

int TCaDXGC::SetData(ICaProject* AProject)
{
    FProject = AProject;
    return AProject ? 0 : -1;
}

void TCaDXGC::GenSZGCWJProject(ICaProject* AProject, bool AAutoFB, const QString& AName)
{
    FDWGC->GenSZGCWJProject(AProject, AAutoFB, AName);
}

// Makes one unit for each floor type that is both chosen and found among the selected items. With
// "全部" and selected items of "地上工程" only, a single unit of that name results. A type outside the
// list chooses nothing and leaves no units.
void TCaDXGC::GenSZGCWJProjectForBudget(ICaProject* AProject, bool AAutoFB, const QString& AName,
                                        const QString& APrjUnitType)
{
    SetData(AProject);
    // Done before the project is examined, so that an early return leaves no units from an earlier
    // run.
    FDWGCList->Clear();
    static const QStringList floorTypes = {QStringLiteral("地下工程"), QStringLiteral("地上工程"), QStringLiteral("其它工程")};
    QStringList chosen;
    if (SameText(APrjUnitType, QStringLiteral("全部")))
        chosen = floorTypes;
    else if (floorTypes.contains(APrjUnitType))
        chosen = {APrjUnitType};
    auto* items = AProject ? dynamic_cast<TCaQDDEItemList*>(AProject->GetQDDEItemList()) : nullptr;
    if (!items)
        return;
    QSet<QString> present;
    for (int i = 0; i < items->Count(); ++i)
        if (auto* listing = Supports<TCaListing>(items->GetItem(i)); listing && listing->GetPrintSelect())
            present.insert(listing->GetFloorTypes(0));
    // Runs over the chosen list and not over the set, which has no fixed order, so the units
    // follow the order of floorTypes.
    for (const QString& floorType : chosen)
        if (present.contains(floorType))
            NewChild<TCaDWGC>(*FDWGCList, QString(), floorType)->GenSZGCWJProjectForBudget(AProject, AAutoFB, AName, floorType);
}

void TCaDXGC::ExportSZList(QIODevice* Stream)
{
    WriteSZText(Stream, u"<DXGC XH=\"1\" DXGCMC=\"单项工程S01\" JE=\"0\" AQWMF=\"0\" GF=\"0\"><DXGCF><FYXM XH=\"1\" "
                        u"XMMC=\"\" FL=\"0\" JE=\"0\" JSBF=\"\" AQWMF=\"0\" GF=\"0\"/></DXGCF>");
    FDWGC->ExportSZList(Stream);
    WriteSZText(Stream, u"<SBF></SBF></DXGC>");
}

void TCaDXGC::ExportSZList_06(QIODevice* Stream)
{
    WriteSZText(Stream, u"<DXGC XH=\"S01\" DXGCMC=\"单项工程S01\" GCZJ=\"0\"><DXGCF><FYXM XH=\"U01\" "
                        u"XMMC=\"安装单位工程\" FL=\"0\" JE=\"0\" JSBF=\"\"/></DXGCF>");
    FDWGC->ExportSZList_06(Stream);
    WriteSZText(Stream, u"<SBF></SBF></DXGC>");
}

// Lists the units in DXGCF and then writes them. Both passes take their numbers from unitNo, so
// that XH of an FYXM entry agrees with XH of its DWGC: the first unit is "U01" in the 06 layout
// and "1" in the other.
void TCaDXGC::ExportBudget(QIODevice* Stream, bool A06)
{
    const auto unitNo = [A06](int i) { return A06 ? QStringLiteral("U0") + IntToStr(i + 1) : IntToStr(i + 1); };
    QString head = A06 ? QStringLiteral("<DXGC XH=\"S01\" DXGCMC=\"单项工程S01\" GCZJ=\"0\"><DXGCF>")
                       : QStringLiteral("<DXGC XH=\"1\" DXGCMC=\"单项工程S01\" JE=\"0\" AQWMF=\"0\" GF=\"0\"><DXGCF>");
    for (int i = 0; i < FDWGCList->Count(); ++i)
        head += QLatin1String("<FYXM") % XMLAttrText("XH", unitNo(i)) % XMLAttrText("XMMC", BudgetUnit(i)->GetName()) %
                QLatin1String(" FL=\"0\" JE=\"0\" JSBF=\"\"/>");
    head += QLatin1String("</DXGCF>");
    WriteSZText(Stream, head);
    for (int i = 0; i < FDWGCList->Count(); ++i)
        if (A06)
            BudgetUnit(i)->ExportSZList_06ForBudget(Stream, unitNo(i));
        else
            BudgetUnit(i)->ExportSZListForBudget(Stream, unitNo(i));
    WriteSZText(Stream, u"<SBF></SBF></DXGC>");
}

void TCaDXGC::ExportSZListForBudget(QIODevice* Stream) { ExportBudget(Stream, false); }

void TCaDXGC::ExportSZList_06ForBudget(QIODevice* Stream) { ExportBudget(Stream, true); }

void TCaDXGC::ExportToValuation(QIODevice* Stream)
{
    WriteSZText(Stream, u"<SubProject name=\"单项工程S01\">");
    FDWGC->ExportToValuation(Stream);
    WriteSZText(Stream, u"</SubProject>");
}

// The budget units stand side by side in one SubProject, in list order; without units the element
// is empty.
void TCaDXGC::ExportToValuationForBudget(QIODevice* Stream)
{
    WriteSZText(Stream, u"<SubProject name=\"单项工程S01\">");
    for (int i = 0; i < FDWGCList->Count(); ++i)
        BudgetUnit(i)->ExportToValuation(Stream);
    WriteSZText(Stream, u"</SubProject>");
}
