/*
 * Turns the bytes of a DXF file, text or binary, into the layers, styles, blocks, layouts and
 * entities of a TsgDXFConverter. The tokenizer yields code/value groups that point into the file's
 * bytes, ReadRecord gathers them up to the next code 0, and the section readers and MakeEntity
 * make objects of such records. What the header and tables give (text decoding, layers, dimension
 * scales, block record names) is used by the sections after them, while links that need the whole
 * file wait in lists until Finish. A large entity section of a text file is cut into pieces read
 * on threads and joined in file order; when that does not work out, the section is read in one go.
 * The byte array must outlive the reader, and the image gets the new converter only when the whole
 * load went through without an exception.
 */
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QFile>
#include <thread>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <numbers>

namespace {

constexpr char BinarySentinel[] = "AutoCAD Binary DXF\r\n\x1a";   // and a NUL: 22 bytes

// How a group's value is stored in a binary file. In a text file each value is a line of text, and
// this type is not asked for.
enum TValueType : quint8 { vtString, vtDouble, vtInt16, vtInt32, vtInt64, vtBool, vtBinary, vtUnknown };

// The type follows from the group code alone. The tests go in rising order and each relies on the
// ones before it having failed, so a new range must go in at its place: code 40 fails c <= 9, then
// meets c <= 59 and is a double of 8 bytes. vtUnknown makes the binary reader give up, since it
// cannot tell how many bytes to step over.
TValueType ValueTypeOf(int c)
{
    // Only text files can give a code below zero; binary codes are put together from unsigned
    // bytes.
    if (c < 0)
        return vtUnknown;
    if (c <= 9) return vtString;
    if (c <= 59) return vtDouble;
    if (c <= 79) return vtInt16;
    if (c <= 89) return vtUnknown;
    if (c <= 99) return vtInt32;
    if (c == 100 || c == 102 || c == 105) return vtString;
    if (c < 110) return vtUnknown;
    if (c <= 149) return vtDouble;
    if (c < 160) return vtUnknown;
    if (c <= 169) return vtInt64;
    if (c <= 179) return vtInt16;
    if (c < 210) return vtUnknown;
    if (c <= 239) return vtDouble;
    if (c < 270) return vtUnknown;
    if (c <= 289) return vtInt16;
    if (c <= 299) return vtBool;
    if (c <= 309) return vtString;
    if (c <= 319) return vtBinary;
    if (c <= 369) return vtString;
    if (c <= 389) return vtInt16;
    if (c <= 399) return vtString;
    if (c <= 409) return vtInt16;
    if (c <= 419) return vtString;
    if (c <= 429) return vtInt32;
    if (c <= 439) return vtString;
    if (c <= 459) return vtInt32;
    if (c <= 469) return vtDouble;
    if (c <= 481) return vtString;
    if (c == 999) return vtString;
    if (c < 1000) return vtUnknown;
    // Has to come before the test for 1009, which would take this code for a string.
    if (c == 1004) return vtBinary;
    if (c <= 1009) return vtString;
    if (c <= 1059) return vtDouble;
    if (c <= 1070) return vtInt16;
    if (c == 1071) return vtInt32;
    return vtUnknown;
}

// One code/value pair: the value's bytes in the file (text, or the binary value).
struct TGroup {
    int Code = 0;
    // Points into the file's data and is not ended by a NUL, so it is used with Len only and is
    // valid as long as that data.
    const char* V = nullptr;
    // Without the line end (text) or the closing NUL (binary string).
    qint32 Len = 0;
};

// Ends the load with an exception that names the place as a byte offset from the start of the
// file. Being noreturn, it lets callers go straight on after a failed check.
[[noreturn]] void Damaged(qint64 AOffset, const QString& AWhat)
{
    throw EDXFReadError(QStringLiteral("DXF文件已损坏：偏移 %1 处%2").arg(AOffset).arg(AWhat));
}

// The first line end at or after p: values are short, so a few words are looked at here
// before the library's search is called for the rest.
inline const char* FindNewline(const char* p, const char* e)
{
    // At most 32 bytes are looked at here. The test for 8 bytes left keeps memcpy from reading
    // beyond the end.
    for (int words = 0; words < 4 && e - p >= 8; ++words, p += 8) {
        quint64 v;
        std::memcpy(&v, p, 8);
        // A byte equal to '\n' becomes zero, and the next expression sets the top bit of zero
        // bytes. A borrow can also flag a byte above a real zero, which is why only the lowest
        // flag is used.
        const quint64 x = v ^ 0x0A0A0A0A0A0A0A0Aull;
        // The lowest byte flagged is the first that is zero in x, i.e. '\n' in v.
        const quint64 zero = (x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull;
        // The flag is bit 7 of its byte: for "ab\n" it is bit 23, and 23 >> 3 gives offset 2. This
        // counts on a little-endian machine, where the lowest byte is the first in memory.
        if (zero)
            return p + (__builtin_ctzll(zero) >> 3);
    }
    // Null when no line end is left; the caller then takes the value to run to the end of the
    // data.
    return static_cast<const char*>(std::memchr(p, '\n', size_t(e - p)));
}

// Cuts the data into groups without copying any of it. Its whole progress is the position FP, so
// it can be set to another group's start and read on from there.
class TTokenizer {
public:
    TTokenizer(const char* ABegin, const char* AEnd) : FBegin(ABegin), FP(ABegin), FEnd(AEnd)
    {
        // The mark is stepped over but still counted in offsets, which start at FBegin.
        if (FEnd - FP >= 3 && std::memcmp(FP, "\xEF\xBB\xBF", 3) == 0)
            FP += 3;
        // The length is tested first, so that both memcmp and FP[21] stay inside the data. The
        // closing NUL is compared on its own because memcmp covers the 21 bytes before it.
        if (FEnd - FP >= 22 && std::memcmp(FP, BinarySentinel, 21) == 0 && FP[21] == 0) {
            FBinary = true;
            FP += 22;
            // The first group is (0, "SECTION"): a two-byte code shows as two zero bytes.
            FWideCodes = FEnd - FP >= 2 && FP[0] == 0 && FP[1] == 0;
        }
    }
    // A piece of the same text: offsets stay those of the whole file.
    TTokenizer(const char* ABegin, const char* AFrom, const char* AEnd) : FBegin(ABegin), FP(AFrom), FEnd(AEnd) { }
    bool Binary() const { return FBinary; }
    const char* Begin() const { return FBegin; }
    const char* End() const { return FEnd; }
    // Where the last group's code line began (text files).
    const char* GroupStart() const { return FGroupStart; }
    // P must be where a group's code line begins, as GroupStart gives it; anywhere else a value
    // would be read as a code.
    void SetPosition(const char* P) { FP = P; }
    qint64 Offset(const char* P) const { return P - FBegin; }
    qint64 Offset() const { return FP - FBegin; }
    qint64 Size() const { return FEnd - FBegin; }

    // False at the end of the data.
    [[gnu::always_inline]] bool Next(TGroup& G) { return FBinary ? NextBinary(G) : NextText(G); }

private:
    // Tries the common fixed layout of the code line first and falls through to the general scan
    // for every other form. The fast path needs five bytes so that p[4] may be looked at.
    [[gnu::always_inline]] bool NextText(TGroup& G)
    {
        const char* p = FP;
        // Most writers right-align the code in three places: "  8", " 10", "100".
        if (FEnd - p >= 5 && IsDigit(p[2]) && (p[3] == '\n' || (p[3] == '\r' && p[4] == '\n'))) {
            // A code of -1 means that the three places do not hold a plain number after all. "  8"
            // gives code 8 and lead 2, " 10" gives 10 and lead 1, "100" gives 100 and lead 0; "1
            // 5" and " -5" stay at -1 and go to the scan below.
            int code = -1, lead = 0;
            if (p[1] == ' ')
                code = p[0] == ' ' ? p[2] - '0' : -1, lead = 2;
            else if (IsDigit(p[1]))
                code = p[0] == ' ' ? (p[1] - '0') * 10 + (p[2] - '0')
                       : IsDigit(p[0]) ? (p[0] - '0') * 100 + (p[1] - '0') * 10 + (p[2] - '0') : -1,
                lead = p[0] == ' ';
            if (code >= 0) {
                // Set to the code's first digit, as the general scan does, so that GroupStart
                // means the same on both ways.
                FGroupStart = p + lead;
                // The value begins behind "\n" (4 characters in) or behind "\r\n" (5 in).
                return Value(G, code, p + (p[3] == '\n' ? 4 : 5));
            }
        }
        // Steps over blank lines too. An empty value is not lost by this, because Value has
        // already taken its line with the group before.
        while (p < FEnd && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n'))
            ++p;
        // Only blanks were left: the regular end of the data, not damage.
        if (p >= FEnd)
            return false;
        const char* start = p;
        FGroupStart = start;
        bool negative = false;
        if (*p == '-') {
            negative = true;
            ++p;
        }
        int code = 0, digits = 0;
        // Six digits at most keep the int from overflowing. A seventh stays unread and fails the
        // check for the line end below.
        while (p < FEnd && *p >= '0' && *p <= '9' && digits < 6) {
            code = code * 10 + (*p - '0');
            ++p;
            ++digits;
        }
        while (p < FEnd && (*p == ' ' || *p == '\t' || *p == '\r'))
            ++p;
        // The code must be alone on its line. A text here mostly means that codes and values have
        // got out of step, so reading on would only give nonsense.
        if (digits == 0 || (p < FEnd && *p != '\n'))
            Damaged(Offset(start), QStringLiteral("应为组码"));
        // The data ends on the code line itself, so there is no value line at all. A code line
        // that does end, with nothing behind it, gives an empty value instead.
        if (p >= FEnd)
            Damaged(Offset(start), QStringLiteral("组码后缺少值"));
        return Value(G, negative ? -code : code, p + 1);
    }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    // The value line at P of the group with code ACode.
    [[gnu::always_inline]] bool Value(TGroup& G, int ACode, const char* p)
    {
        const char* nl = FindNewline(p, FEnd);
        const char* end = nl ? nl : FEnd;
        // A last value without a line end puts FP at the end, so the next call returns false.
        FP = nl ? nl + 1 : FEnd;
        // Only the '\r' is taken off. Blanks stay, as they may belong to a text; the number
        // readers skip them on their own.
        if (end > p && end[-1] == '\r')
            --end;
        G.Code = ACode;
        G.V = p;
        G.Len = qint32(end - p);
        return true;
    }

    bool NextBinary(TGroup& G)
    {
        const char* start = FP;
        if (FP >= FEnd)
            return false;
        int code;
        if (FWideCodes) {
            if (FEnd - FP < 2)
                Damaged(Offset(start), QStringLiteral("组码不完整"));
            // Low byte first: the bytes 0x0A 0x00 are code 10.
            code = quint8(FP[0]) | quint8(FP[1]) << 8;
            FP += 2;
        } else {
            code = quint8(*FP++);
            // In the one-byte form 255 announces a two-byte code: 255, 0xE9, 0x03 is 3 * 256 + 233
            // = 1001.
            if (code == 255) {
                if (FEnd - FP < 2)
                    Damaged(Offset(start), QStringLiteral("组码不完整"));
                code = quint8(FP[0]) | quint8(FP[1]) << 8;
                FP += 2;
            }
        }
        G.Code = code;
        G.V = FP;
        qint64 len = 0;
        switch (ValueTypeOf(code)) {
        case vtString: {
            // The search is bounded by the data, so a string without its NUL is reported and not
            // read past the end.
            const char* nul = static_cast<const char*>(std::memchr(FP, 0, size_t(FEnd - FP)));
            if (!nul)
                Damaged(Offset(start), QStringLiteral("文字值没有结尾"));
            G.Len = qint32(nul - FP);
            FP = nul + 1;
            return true;
        }
        case vtDouble: len = 8; break;
        case vtInt16: len = 2; break;
        case vtInt32: len = 4; break;
        case vtInt64: len = 8; break;
        case vtBool: len = 1; break;
        // A data chunk carries its own length in a first byte, so it holds at most 255 bytes. V is
        // moved past that byte.
        case vtBinary:
            if (FP >= FEnd)
                Damaged(Offset(start), QStringLiteral("二进制值不完整"));
            len = quint8(*FP);
            G.V = ++FP;
            break;
        case vtUnknown: Damaged(Offset(start), QStringLiteral("组码 %1 未知").arg(code));
        }
        if (FEnd - FP < len)
            Damaged(Offset(start), QStringLiteral("值不完整"));
        G.Len = qint32(len);
        FP += len;
        return true;
    }

    // The base of the offsets; for a piece this is still the start of the whole file, so its
    // offsets name the same places.
    const char* FBegin;
    const char* FP;
    const char* FEnd;
    const char* FGroupStart = nullptr;
    bool FBinary = false;
    // Only looked at when FBinary is set.
    bool FWideCodes = true;
};

// Record and section names; some writers leave blanks after them.
bool Equals(const TGroup& G, QByteArrayView AText)
{
    const size_t n = size_t(AText.size());
    size_t len = size_t(G.Len);
    // Blanks are taken off only while the value is longer than AText: "SECTION  " equals
    // "SECTION", while "SECTIONS" does not.
    while (len > n && G.V[len - 1] == ' ')
        --len;
    // The lengths are compared first, so memcmp never reads beyond the value.
    return len == n && std::memcmp(G.V, AText.data(), n) == 0;
}
// Names given as literals: their length is known without counting.
template <size_t N> bool Equals(const TGroup& G, const char (&AText)[N])
{
    // N counts the literal's closing NUL, hence N - 1.
    return Equals(G, QByteArrayView(AText, qsizetype(N - 1)));
}


// The shortest text that reads back as the same double: 0.1 gives "0.1", without a tail of digits.
// to_chars writes no closing NUL, so the length comes from the end pointer it returns.
QString ShortestText(double AValue)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, AValue);
    return QString::fromLatin1(buf, r.ptr - buf);
}

// The record kinds the reader takes apart.
enum TKind : quint8 { kOther, k_LINE, k_POINT, k_SOLID, k_TRACE, k_CIRCLE, k_ARC, k_ELLIPSE, k_LWPOLYLINE, k_POLYLINE, k_SPLINE, k_TEXT, k_ATTDEF, k_ATTRIB, k_MTEXT, k_INSERT, k_DIMENSION, k_ACAD_TABLE, k_HATCH, k_LEADER, k_MLINE, k_VIEWPORT, k_IMAGE, k_VERTEX, k_SEQEND };

// Tells the record kinds apart without building a string. What is not listed is kOther, which
// MakeEntity keeps with its groups as read.
TKind KindOf(QByteArrayView AType)
{
    // By length first: then at most a few names of that length are compared.
    const auto is = [&](const char* AName) { return std::memcmp(AType.data(), AName, size_t(AType.size())) == 0; };
    // The comparison reads as many bytes as AType has, so a name may be tested only under the case
    // of its own length. A new kind has to go under the case that matches its letters.
    switch (AType.size()) {
    case 3: return is("ARC") ? k_ARC : kOther;
    case 4: return is("LINE") ? k_LINE : is("TEXT") ? k_TEXT : kOther;
    case 5:
        switch (AType.front()) {
        case 'P': return is("POINT") ? k_POINT : kOther;
        case 'S': return is("SOLID") ? k_SOLID : kOther;
        case 'T': return is("TRACE") ? k_TRACE : kOther;
        case 'M': return is("MTEXT") ? k_MTEXT : is("MLINE") ? k_MLINE : kOther;
        case 'H': return is("HATCH") ? k_HATCH : kOther;
        case 'I': return is("IMAGE") ? k_IMAGE : kOther;
        default: return kOther;
        }
    case 6:
        switch (AType.front()) {
        case 'A': return is("ATTRIB") ? k_ATTRIB : is("ATTDEF") ? k_ATTDEF : kOther;
        case 'C': return is("CIRCLE") ? k_CIRCLE : kOther;
        case 'I': return is("INSERT") ? k_INSERT : kOther;
        case 'L': return is("LEADER") ? k_LEADER : kOther;
        case 'S': return is("SPLINE") ? k_SPLINE : is("SEQEND") ? k_SEQEND : kOther;
        case 'V': return is("VERTEX") ? k_VERTEX : kOther;
        default: return kOther;
        }
    case 7: return is("ELLIPSE") ? k_ELLIPSE : kOther;
    case 8: return is("POLYLINE") ? k_POLYLINE : is("VIEWPORT") ? k_VIEWPORT : kOther;
    case 9: return is("DIMENSION") ? k_DIMENSION : kOther;
    case 10: return is("LWPOLYLINE") ? k_LWPOLYLINE : is("ACAD_TABLE") ? k_ACAD_TABLE : kOther;
    default: return kOther;
    }
}

// Entities of one record: the type and its groups up to the next record.
struct TRecord {
    // The group of code 0 that begins the record; it is not repeated in Groups.
    TGroup Type;
    // Cleared but not freed between records, so that one record's memory serves the next.
    std::vector<TGroup> Groups;
};

// One class for two roles. The main reader (FMain null) reads the sections; a piece's reader goes
// through a part of the entity section on its own thread and leaves handles, block links and
// layouts to the main one. Every section method works from the look-ahead group FCur: it starts at
// the first group not yet handled and stops at the section's ENDSEC, which Read steps over.
class TDXFReader {
public:
    TDXFReader(const QByteArray& AData, TsgDXFConverter& AConverter, const std::function<void(int)>& AOnProgress,
               qint64 AParallelFrom)
        : FData(AData), FTok(AData.constData(), AData.constData() + AData.size()), FConv(AConverter),
          FOnProgress(AOnProgress), FParallelFrom(AParallelFrom)
    {
        // Until the header names another: drawings without one come from the system's code page.
        FDecoder.emplace("GBK", QStringConverter::Flag::Stateless);
    }
    void Read();

    // A reader of one piece of the entity section, on a thread of its own: layers the drawing
    // lacks go to its own converter, handles are left to the merge.
    struct TPiece;
    TDXFReader(const TDXFReader& AMain, TsgDXFConverter& AOwnLayers, const char* AFrom, const char* AEnd);
    void ReadPiece(TPiece& APiece);

private:
    // --- groups
    bool Advance()
    {
        // At the end of the data FCur keeps the last group read, so FHas must be tested before
        // FCur is looked at.
        FHas = FTok.Next(FCur);
        return FHas;
    }
    qint64 OffsetOf(const TGroup& G) const { return FTok.Offset(G.V); }
    double D(const TGroup& G) const;
    qint64 I(const TGroup& G) const;
    QByteArrayView B(const TGroup& G) const { return {G.V, G.Len}; }
    QString S(const TGroup& G);
    // Names that repeat (styles, tags, block names): decoded once, shared after.
    QString Name(const TGroup& G);
    quint64 H(const TGroup& G) const;
    TFPoint& Coord(TFPoint& P, const TGroup& G, int ABase) const;
    QString TextOf(const TGroup& G);   // any group as text, for kept records

    // --- sections
    void SkipSection();
    void ReadHeader();
    void ReadTables();
    void ReadBlocks();
    void ReadEntities();
    // False when the section is read piece by piece and the pieces did not all read.
    bool ReadEntitiesInPieces();
    void SinkEntity(std::unique_ptr<TsgDXFEntity> AEntity, quint64 AKey);
    void ReadObjects();
    // The record at the current group (code 0): its groups up to the next code 0.
    void ReadRecord(TRecord& R);
    // Entities up to the record named AStop ("ENDSEC", "ENDBLK"); each goes to ASink.
    void ReadEntityStream(QByteArrayView AStop, const std::function<void(std::unique_ptr<TsgDXFEntity>, quint64)>& ASink);
    std::unique_ptr<TsgDXFEntity> MakeEntity(const TRecord& R, TKind AKind, quint64& AOwner, bool& APaper);
    void Common(TsgDXFEntity& E, const TGroup& G, quint64& AOwner, bool& APaper);
    void KeepRest(TsgDXFEntity& E, const TRecord& R);
    void ReadHatchBoundaries(TsgCADHatch& H, const TRecord& R);
    bool TakeHandle(TsgDXFEntity& E);
    // The same for an entity whose handle is known (E is not read).
    bool TakeHandle(quint64 AHandle, TsgDXFEntity* E);
    TsgDXFLayer* LayerOf(const TGroup& G);
    void Progress();
    void Finish();

    // A reference only: the groups, the raw look-up keys and the tokenizer all point into these
    // bytes.
    const QByteArray& FData;
    TTokenizer FTok;
    TsgDXFConverter& FConv;
    const std::function<void(int)>& FOnProgress;
    TGroup FCur;
    bool FHas = false;
    // Set from the header. When true, texts are read as UTF-8 and FDecoder is passed over.
    bool FUtf8 = false;
    // Stateless, so that each value is decoded on its own: half a character at the end of one does
    // not spoil the next.
    std::optional<QStringDecoder> FDecoder;
    // The decoder's name, kept so that each piece can make a decoder of its own for the same code
    // page.
    QByteArray FCodec = "GBK";
    // By the name's bytes as they stand in the file, so that a known layer is found without
    // decoding its name.
    QHash<QByteArray, TsgDXFLayer*> FLayerCache;
    // Decoded names by their raw bytes, filled by Name up to 4096 entries.
    QHash<QByteArray, QString> FNames;
    // The layer of the entity before, asked first: runs of entities on one layer then need one
    // comparison each and no hash.
    QByteArray FLastLayerName;
    TsgDXFLayer* FLastLayer = nullptr;
    std::vector<quint64> FRising;   // handles read, in rising order
    QSet<quint64> FOthers;           // handles read out of that order
    // Entities to be numbered in Finish. They are owned elsewhere, so one that is taken in here
    // must live until then.
    std::vector<TsgDXFEntity*> FWithoutHandle;
    std::map<quint64, QString> FBlockRecords;   // handle -> name
    // Holds what belongs to a paper sheet until Finish knows which layout it goes to; the LAYOUT
    // objects usually come after the entities.
    struct TPaperContents {
        std::vector<std::unique_ptr<TsgDXFEntity>> Entities;
    };
    std::map<QString, TPaperContents> FPaper;   // by lower-case block name
    // What a LAYOUT object says of a sheet. BlockRecord leads through FBlockRecords to the name of
    // the block under which the sheet's entities wait in FPaper.
    struct TLayoutObject {
        QString Name;
        quint64 BlockRecord = 0;
        qint16 TabOrder = 0;
        qint16 Units = 0;
    };
    std::vector<TLayoutObject> FLayoutObjects;
    std::map<QString, double> FDimScales;   // dimension style -> DIMLFAC
    // Inserts, dimensions and tables in reading order, bound to their blocks in Finish. MakeEntity
    // adds to the end, so an entity that is dropped right after can be taken off the end again.
    std::vector<TsgDXFInsert*> FInserts;
    std::vector<std::pair<TsgDXFImageEnt*, quint64>> FImageDefOf;   // image -> definition handle
    std::map<quint64, int> FImageDefs;                              // definition handle -> index
    // Keeps dropped blocks alive until the reader goes, because FInserts and FImageDefOf may still
    // point at entities in them.
    std::vector<std::unique_ptr<TsgDXFBlock>> FDropped;
    // Set while a dropped block is read: what it holds takes and notes no handle.
    bool FDropping = false;
    // The file offset from which progress is told again.
    qint64 FNextProgress = 0;
    // One record shared by the section methods. ReadEntityStream overwrites it, so ReadBlocks has
    // to use up the BLOCK record's groups before it calls that.
    TRecord FRec;
    // The fewest bytes, from the start of the entity section to the end of the file, for which the
    // section is read in pieces.
    qint64 FParallelFrom = 0;
    const TsgDXFConverter* FMainConv = nullptr;   // pieces: the drawing's layers, only looked up
    // Set in a piece's reader only. It keeps the piece from taking handles and from cutting itself
    // up again.
    const TDXFReader* FMain = nullptr;
};

// Pieces tell no progress: they run on threads of their own.
const std::function<void(int)>& NoProgress()
{
    // Static because the reader keeps a reference to it: a temporary would be gone after the
    // constructor.
    static const std::function<void(int)> none;
    return none;
}

// The work and the result of one thread. The thread alone writes it until it is joined; after that
// only the main reader touches it.
struct TDXFReader::TPiece {
    const char* From = nullptr;
    const char* End = nullptr;
    TsgDXFConverter Layers;   // layers the drawing's table lacks, in the order they were met
    // Each entity with its key as SinkEntity takes it: 0 for the model, otherwise the owner's
    // handle or all ones.
    std::vector<std::pair<std::unique_ptr<TsgDXFEntity>, quint64>> Entities;
    // What the join asks of each entity, noted while it was fresh in this thread's cache: its
    // handle, itself when it is an insert kind, whether that is one the join binds to its
    // block, and the handles of its attributes (AttribHandles from AttribFrom on).
    struct TNote {
        quint64 Handle = 0;
        bool Unwritten = false;
        TsgDXFInsert* Insert = nullptr;
        bool BindsBlock = false;
        size_t AttribFrom = 0, AttribCount = 0;
    };
    // Runs in step with Entities: Notes[k] belongs to Entities[k].
    std::vector<TNote> Notes;
    std::vector<quint64> AttribHandles;
    std::vector<std::pair<TsgDXFImageEnt*, quint64>> ImageDefOf;
    const char* Stop = nullptr;   // the ENDSEC/EOF group that ended the section in it, if any
    // An exception cannot cross to the joining thread, so it is noted here as a mark.
    bool Failed = false;
};

// The text of a number without the blanks and plus sign that from_chars does not take.
std::pair<const char*, const char*> NumberText(const TGroup& G)
{
    const char* p = G.V;
    const char* e = G.V + G.Len;
    while (p < e && (*p == ' ' || *p == '\t'))
        ++p;
    if (p < e && *p == '+')
        ++p;
    return {p, e};
}

// Short plain decimals ("250.0", "-0.5", "0.0") without the general parser: up to 15 digits
// make an exact integer, and one division by an exact power of ten rounds correctly. Longer
// texts go to from_chars at once, which is quicker with them than any scan of ours first.
bool ShortDecimal(const char* p, const char* e, double& AOut)
{
    const bool negative = p < e && *p == '-';
    // Adds 1 when there is a sign, else nothing.
    p += negative;
    // 15 digits and a point make 16 characters, so anything longer cannot qualify.
    if (e - p > 16)
        return false;
    quint64 m = 0;
    // fraction is -1 until the point is met and then counts the digits behind it. For "250.25", m
    // becomes 25025 and fraction 2, and 25025 / 100 gives 250.25.
    int digits = 0, fraction = -1;
    for (; p < e; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            m = m * 10 + quint64(c - '0');
            ++digits;
            fraction += fraction >= 0;
        } else if (c == '.' && fraction < 0) {
            // A second point finds fraction at 0 or more and falls to the refusal below, as do
            // exponents and blanks.
            fraction = 0;
        } else {
            return false;
        }
    }
    // A sign or point alone has no digits and is left to from_chars, which reports it. 15 digits
    // stay below 2^53, up to which a double holds every integer exactly.
    if (digits == 0 || digits > 15)
        return false;
    static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Zeros ("0.0", the most common value of all) and whole numbers need no division.
    const double v = m == 0 || fraction <= 0 ? double(m) : double(m) / powers[fraction];
    // Negating the double rather than m keeps the minus of "-0.0".
    AOut = negative ? -v : v;
    return true;
}

// A group's value as a double, whatever its type. In a binary file integer types go through I,
// which in turn sends doubles here; each takes only the other's types, so the two never call each
// other in a circle. String codes are read as text even in a binary file.
double TDXFReader::D(const TGroup& G) const
{
    if (FTok.Binary()) {
        switch (ValueTypeOf(G.Code)) {
        case vtDouble: {
            double v;
            // Copied rather than cast, since the value may lie at any address.
            std::memcpy(&v, G.V, 8);
            return v;
        }
        case vtString: break;
        default: return double(I(G));
        }
    }
    auto [p, e] = NumberText(G);
    // ShortDecimal refuses blanks, so they are taken off first to keep such numbers on the quick
    // way.
    while (e > p && (e[-1] == ' ' || e[-1] == '\t'))
        --e;
    double v = 0;
    if (ShortDecimal(p, e, v))
        return v;
    const auto r = std::from_chars(p, e, v);
    // A number beyond a double's range, such as 1e999, is let through and leaves v at 0. Only a
    // value that does not begin with a number is damage, so an empty one is too.
    if (r.ec != std::errc() && r.ec != std::errc::result_out_of_range)
        Damaged(OffsetOf(G), QStringLiteral("数值无效"));
    return v;
}

// A group's value as an integer. Callers narrow the result themselves, so a value too large for
// their field is cut to its low bits and not reported.
qint64 TDXFReader::I(const TGroup& G) const
{
    if (FTok.Binary()) {
        switch (ValueTypeOf(G.Code)) {
        case vtInt16: {
            qint16 v;
            std::memcpy(&v, G.V, 2);
            return v;
        }
        case vtInt32: {
            qint32 v;
            std::memcpy(&v, G.V, 4);
            return v;
        }
        case vtInt64: {
            qint64 v;
            std::memcpy(&v, G.V, 8);
            return v;
        }
        case vtBool: return quint8(*G.V);
        case vtDouble: {
            const double d = D(G);
            // Converting a double that does not fit is undefined in C++, so NaN, infinities and
            // values of 9e18 or more give 0.
            return std::isfinite(d) && std::fabs(d) < 9e18 ? qint64(d) : 0;
        }
        default: break;
        }
    }
    const auto [p, e] = NumberText(G);
    qint64 v = 0;
    // Stops at the first character that is not a digit, so "3.7" already gives 3 here. The way
    // through double is left for texts such as ".5", which gives 0, and for integers beyond 64
    // bits, which end as damage.
    const auto r = std::from_chars(p, e, v);
    if (r.ec != std::errc()) {
        // Some writers give integers with a fraction.
        double d = 0;
        const auto rd = std::from_chars(p, e, d);
        if (rd.ec != std::errc() || !std::isfinite(d) || std::fabs(d) > 9e18)
            Damaged(OffsetOf(G), QStringLiteral("整数值无效"));
        return qint64(d);
    }
    return v;
}

quint64 TDXFReader::H(const TGroup& G) const
{
    quint64 v = 0;
    const char* p = G.V;
    const char* e = G.V + G.Len;
    while (p < e && *p == ' ')
        ++p;
    // As from_chars in base 16 takes it: digits up to the first other character; none, or more
    // than 64 bits of them, give no handle.
    const char* first = p;
    for (; p < e; ++p) {
        const char c = *p;
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0)
            break;
        // Looks at the top four bits before they are shifted out: a 17th digit that counts makes
        // the handle 0, while leading zeros do no harm. "1F" gives 1 * 16 + 15 = 31.
        if (v >> 60)
            return 0;
        v = v << 4 | quint64(d);
    }
    return p == first ? 0 : v;
}

// Decodes first and resolves the escapes after, on characters: in a two-byte code page the second
// byte of a character may be a backslash, and a search on the bytes would take it for an escape.
QString TDXFReader::S(const TGroup& G)
{
    const char* p = G.V;
    bool high = false, escape = false;
    for (qint32 i = 0; i < G.Len; ++i) {
        // One pass finds both whether a decoder is needed and whether escapes are possible, so
        // that plain texts take the shortest way.
        high |= quint8(p[i]) >= 0x80;
        escape |= p[i] == '\\';
    }
    QString text;
    if (!high)
        text = QString::fromLatin1(p, G.Len);
    else if (FUtf8 || !FDecoder)
        text = QString::fromUtf8(p, G.Len);
    else
        text = FDecoder->decode(QByteArrayView(p, G.Len));
    // The flag is only a hint. When the backslash was half of a character, the loop below finds no
    // escape and copies the text as it is.
    if (!escape)
        return text;
    // \U+XXXX: a character; \M+NXXXX: two bytes of an Asian code page (N: 1 Shift-JIS, 2 Big5,
    // 3 Wansung, 4 Johab, 5 GBK).
    QString out;
    out.reserve(text.size());
    // Reads n hex digits at a place of the text. It returns false when the text is too short or
    // another character turns up, and the escape is then kept as ordinary text.
    const auto hex = [&](qsizetype at, int n, uint& value) {
        value = 0;
        if (at + n > text.size())
            return false;
        for (int k = 0; k < n; ++k) {
            const char16_t c = text.at(at + k).unicode();
            const int d = c >= u'0' && c <= u'9' ? c - u'0'
                          : c >= u'A' && c <= u'F' ? c - u'A' + 10
                          : c >= u'a' && c <= u'f' ? c - u'a' + 10
                                                   : -1;
            if (d < 0)
                return false;
            value = value * 16 + uint(d);
        }
        return true;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        uint value = 0;
        if (c == u'\\' && i + 2 < text.size() && text.at(i + 2) == u'+') {
            const QChar kind = text.at(i + 1).toUpper();
            // "\U+4E2D" takes 7 characters and gives the one character 4E2D. The index moves by 6,
            // and the loop adds the seventh.
            if (kind == u'U' && hex(i + 3, 4, value)) {
                out += QChar(char16_t(value));
                i += 6;
                continue;
            }
            // "\M+5D6D0" takes 8 characters: the 5 picks the last codec of the list, and D6 D0 are
            // the two bytes to decode. Digits outside 1 to 5 must not get here, since the digit is
            // the index into the list.
            if (kind == u'M' && i + 3 < text.size() && text.at(i + 3) >= u'1' && text.at(i + 3) <= u'5' &&
                hex(i + 4, 4, value)) {
                static const char* const codecs[] = {"Shift_JIS", "Big5", "windows-949", "windows-949", "GBK"};
                QStringDecoder decoder(codecs[text.at(i + 3).unicode() - u'1'], QStringConverter::Flag::Stateless);
                // The high byte goes first, the order in which these code pages store a character.
                const char bytes[2] = {char(value >> 8), char(value & 0xFF)};
                out += decoder.decode(QByteArrayView(bytes, 2));
                i += 7;
                continue;
            }
        }
        // Other backslashes stay in the text, among them the format codes of an MTEXT.
        out += c;
    }
    return out;
}

QString TDXFReader::Name(const TGroup& G)
{
    // Wraps the file's bytes without copying them, which will do for a look-up; the key put in
    // below is a real copy.
    const QByteArray raw = QByteArray::fromRawData(G.V, G.Len);
    if (auto it = FNames.constFind(raw); it != FNames.cend())
        return *it;
    QString name = S(G);
    // The limit keeps a file with countless different names from filling the memory. Names met
    // after that are decoded each time.
    if (FNames.size() < 4096)
        FNames.insert(QByteArray(G.V, G.Len), name);   // a copy: the raw bytes are the file's
    return name;
}

// Takes the axis from the distance to the base code: with base 11, code 11 is X, 21 is Y and 31 is
// Z. Everything else would land in Z, so callers must pass only these three codes.
TFPoint& TDXFReader::Coord(TFPoint& P, const TGroup& G, int ABase) const
{
    switch ((G.Code - ABase) / 10) {
    case 0: P.X = D(G); break;
    case 1: P.Y = D(G); break;
    default: P.Z = D(G); break;
    }
    return P;
}

QString TDXFReader::TextOf(const TGroup& G)
{
    // Decoded as any text, so that what the writer escapes reads back the same.
    if (!FTok.Binary())
        return S(G);
    // A binary value becomes the text it would have in a text file, so that kept groups look the
    // same whichever form was read. Data chunks turn into upper-case hex digits.
    switch (ValueTypeOf(G.Code)) {
    case vtString: return S(G);
    case vtDouble: return ShortestText(D(G));
    case vtBinary: return QString::fromLatin1(QByteArray(G.V, G.Len).toHex().toUpper());
    default: return QString::number(I(G));
    }
}

void TDXFReader::Progress()
{
    if (!FOnProgress || FTok.Offset() < FNextProgress)
        return;
    // 4 << 20 is 4 MiB, so the callback runs at most once for that much of the file.
    FNextProgress = FTok.Offset() + (4 << 20);
    FOnProgress(int(FTok.Offset() * 100 / std::max<qint64>(1, FTok.Size())));
}

// Goes through the sections in file order and then always calls Finish, even when the data ends
// without an EOF record. Comments aside, only sections may stand at this level; anything else is
// reported as damage.
void TDXFReader::Read()
{
    Advance();
    while (FHas) {
        if (FCur.Code == 999) {   // comments before and between sections
            Advance();
            continue;
        }
        if (FCur.Code != 0)
            Damaged(OffsetOf(FCur), QStringLiteral("应为段的开始"));
        // Whatever follows the EOF record is not looked at.
        if (Equals(FCur, "EOF"))
            break;
        if (!Equals(FCur, "SECTION"))
            Damaged(OffsetOf(FCur), QStringLiteral("应为 SECTION"));
        if (!Advance() || FCur.Code != 2)
            Damaged(FTok.Offset(), QStringLiteral("段没有名称"));
        const TGroup name = FCur;
        // The section methods expect FCur at the first group behind the name. The name was copied
        // before because this call overwrites FCur.
        Advance();
        if (Equals(name, "HEADER"))
            ReadHeader();
        else if (Equals(name, "TABLES"))
            ReadTables();
        else if (Equals(name, "BLOCKS"))
            ReadBlocks();
        else if (Equals(name, "ENTITIES"))
            ReadEntities();
        else if (Equals(name, "OBJECTS"))
            ReadObjects();
        else
            SkipSection();
        // At ENDSEC.
        if (FHas)
            Advance();
    }
    Finish();
}

// Stops at ENDSEC without stepping over it, as the other section methods do, because Read does
// that for all of them.
void TDXFReader::SkipSection()
{
    while (FHas && !(FCur.Code == 0 && Equals(FCur, "ENDSEC")))
        Advance();
}

// Takes the few variables the load needs and then settles how texts are decoded. It must run
// before texts are read; without a header section the GBK decoder of the constructor stays.
void TDXFReader::ReadHeader()
{
    // Code 9 names a variable, and the groups up to the next code 9 are its values. The code is
    // tested as well, since a variable may have several.
    QByteArray variable;
    while (FHas && !(FCur.Code == 0 && Equals(FCur, "ENDSEC"))) {
        if (FCur.Code == 9)
            variable = B(FCur).toByteArray();
        else if (variable == "$ACADVER" && FCur.Code == 1)
            FConv.Version = QString::fromLatin1(B(FCur).trimmed().toByteArray());
        else if (variable == "$DWGCODEPAGE" && FCur.Code == 3)
            FConv.CodePage = QString::fromLatin1(B(FCur).trimmed().toByteArray());
        else if (variable == "$DIMLFAC" && FCur.Code == 40)
            FConv.DimLinearFactor = D(FCur);
        Advance();
    }
    // Version names have the same length, so comparing them as text puts them in order: AC1027 is
    // at or above AC1021 and means UTF-8, AC1015 is below. A file without a version counts as
    // below and goes by its code page.
    FUtf8 = FConv.Version.compare(QLatin1String("AC1021")) >= 0;
    if (!FUtf8) {
        QByteArray codec = CodecNameOfCodePage(FConv.CodePage.toLatin1());
        // Drawings that name no code page come from the system's own (code page 936 here).
        if (codec.isEmpty())
            codec = "GBK";
        if (codec == "UTF-8")
            FUtf8 = true;
        else
            FDecoder.emplace(codec.constData(), QStringConverter::Flag::Stateless);
        // A codec this build of Qt does not have gives an invalid decoder; GBK takes its place,
        // and the name is changed with it so that the pieces do the same.
        if (FDecoder && !FDecoder->isValid())
            codec = "GBK", FDecoder.emplace("GBK", QStringConverter::Flag::Stateless);
        FCodec = codec;
    }
}

// Leaves FCur at the group of code 0 that begins the next record. When the data ends first, FHas
// is false and the record holds what there was. The groups point into the file, so R can be kept
// as long as the data.
void TDXFReader::ReadRecord(TRecord& R)
{
    R.Type = FCur;
    R.Groups.clear();
    // Read into a local: the group stays in registers instead of going through FCur in memory.
    TGroup g;
    while ((FHas = FTok.Next(g)) && g.Code != 0)
        R.Groups.push_back(g);
    if (FHas)
        FCur = g;
}

// Each record is read whatever its type; the marks that begin and end a table fall through all the
// tests and are dropped.
void TDXFReader::ReadTables()
{
    TRecord& r = FRec;
    while (FHas && !(FCur.Code == 0 && Equals(FCur, "ENDSEC"))) {
        if (FCur.Code != 0) {
            Advance();
            continue;
        }
        ReadRecord(r);
        if (Equals(r.Type, "LAYER")) {
            QString name;
            // The values from here on hold for a layer whose record lacks the group.
            int colour = 7;
            qint64 flags = 0;
            bool plot = true, rgb = false;
            quint32 rgbValue = 0;
            QString lineType;
            qint16 weight = -3;
            // The groups are gathered first and applied after, since the name that finds or makes
            // the layer may come behind other groups.
            for (const TGroup& g : r.Groups)
                switch (g.Code) {
                case 2: name = S(g); break;
                case 62: colour = int(I(g)); break;
                case 420: rgb = true, rgbValue = quint32(I(g)); break;
                case 70: flags = I(g); break;
                case 290: plot = I(g) != 0; break;
                case 6: lineType = S(g); break;
                case 370: weight = qint16(I(g)); break;
                default: break;
                }
            // The first record of a name wins; a later one does not change the layer.
            if (name.isEmpty() || FConv.FindLayer(name))
                continue;
            TsgDXFLayer* layer = FConv.LayerByName(name);
            // A true colour (420) goes before the index (62), in whichever order they stand.
            layer->LayerColor = rgb ? TsgColorCAD::RGB(rgbValue) : TsgColorCAD::Index(colour == 0 ? 7 : colour);
            // A layer needs a colour of its own, because entities take theirs from it. An index
            // that does not give a plain colour is therefore replaced by 7.
            if (layer->LayerColor.Active != TsgColorCAD::ckIndex && layer->LayerColor.Active != TsgColorCAD::ckRGB)
                layer->LayerColor = TsgColorCAD::Index(7);
            // The sign of code 62 is the on/off switch: -3 is a layer that is off.
            layer->IsOff = colour < 0;
            // Single bits of code 70: 5 (1 + 4) is both frozen and locked.
            layer->Frozen = flags & 1;
            layer->Locked = flags & 4;
            // The layer of dimension definition points is never plotted.
            layer->IsPlotting = plot && name.compare(QLatin1String("Defpoints"), Qt::CaseInsensitive) != 0;
            layer->LineWeight = weight;
            if (!lineType.isEmpty())
                layer->LineType = lineType;
        } else if (Equals(r.Type, "STYLE")) {
            TsgDXFStyle style;
            for (const TGroup& g : r.Groups)
                switch (g.Code) {
                case 2: style.Name = S(g); break;
                case 3: style.PrimaryFont = S(g); break;
                case 4: style.BigFont = S(g); break;
                case 40: style.FixedHeight = D(g); break;
                case 41: style.WidthFactor = D(g); break;
                case 50: style.ObliqueAngle = D(g); break;
                case 70: style.Flags = qint16(I(g)); break;
                default: break;
                }
            // Shape files have no name; they go with the styles that use them.
            if (!style.Name.isEmpty())
                FConv.Styles.push_back(style);
        } else if (Equals(r.Type, "BLOCK_RECORD")) {
            quint64 handle = 0;
            QString name;
            for (const TGroup& g : r.Groups)
                if (g.Code == 5)
                    handle = H(g);
                else if (g.Code == 2)
                    name = S(g);
            // Kept for SinkEntity and Finish, where an owner handle has to be turned into a
            // block's name.
            if (handle)
                FBlockRecords[handle] = name;
        } else if (Equals(r.Type, "LTYPE") || Equals(r.Type, "DIMSTYLE") || Equals(r.Type, "APPID")) {
            // Tables the reader does not take apart are kept as pairs of code and text.
            TsgDXFTableRecord rec;
            rec.Table = QString::fromLatin1(B(r.Type).toByteArray());
            int depth = 0;
            for (const TGroup& g : r.Groups) {
                if (g.Code == 102) {
                    // Code 102 opens a group with "{" and closes it with "}". What stands between
                    // is left out.
                    depth = B(g).startsWith("{") ? 1 : 0;
                    continue;
                }
                // The record's own handle and its links to other records are not kept.
                if (depth || g.Code == 5 || g.Code == 105 || g.Code == 330 || g.Code == 360)
                    continue;
                // Dimension styles name their text style by handle: kept by name instead.
                if (g.Code == 340)
                    continue;
                if (g.Code == 2)
                    rec.Name = S(g);
                // Relies on the style's name (code 2) having come before code 144 in the record,
                // since the scale is filed under it. MakeEntity looks it up for dimensions without
                // a scale of their own.
                if (g.Code == 144 && rec.Table == QLatin1String("DIMSTYLE"))
                    FDimScales[rec.Name] = D(g);
                rec.Groups.push_back({qint16(g.Code), TextOf(g)});
            }
            if (!rec.Name.isEmpty())
                FConv.TableRecords.push_back(std::move(rec));
        }
    }
}

// Goes from cheap to dear: the layer of the entity before, then the cache by raw bytes, and only
// then decoding the name and asking the converter. The result is never null, as a layer that is
// not there yet is made.
TsgDXFLayer* TDXFReader::LayerOf(const TGroup& G)
{
    const QByteArrayView name = B(G);
    if (FLastLayer && name == QByteArrayView(FLastLayerName))
        return FLastLayer;
    // Looked up on the file's bytes; a key of our own is made only for a name not met before.
    if (auto it = FLayerCache.constFind(QByteArray::fromRawData(G.V, G.Len)); it != FLayerCache.cend()) {
        // Takes over the key of the cache, which shares its bytes; no copy is made.
        FLastLayerName = it.key();
        FLastLayer = *it;
        return FLastLayer;
    }
    FLastLayerName = name.toByteArray();
    // The reference stays good because nothing below adds to this hash before it is filled.
    TsgDXFLayer*& cached = FLayerCache[FLastLayerName];
    if (!cached) {
        QString text = S(G);
        // An empty layer name is taken as layer "0".
        if (text.isEmpty())
            text = QStringLiteral("0");
        // In a piece the drawing's own layers are only looked up, as other threads read them at
        // the same time. A layer they lack is made in the piece's own converter, and the join
        // swaps it for one of the drawing.
        TsgDXFLayer* drawing = FMainConv ? FMainConv->FindLayer(text) : nullptr;
        cached = drawing ? drawing : FConv.LayerByName(text);
    }
    FLastLayer = cached;
    return cached;
}

// The groups that every kind of entity may carry. AOwner and APaper are handed out rather than
// stored, since they only decide where the entity goes.
void TDXFReader::Common(TsgDXFEntity& E, const TGroup& G, quint64& AOwner, bool& APaper)
{
    switch (G.Code) {
    case 5: E.SetHandle(H(G)); break;
    case 8: E.SetLayer(LayerOf(G)); break;
    case 62: {
        const qint64 c = I(G);
        // A true colour already set is kept, and code 420 below always overwrites, so 420 wins in
        // either order. The clamp brings stray indexes into the range that Index is given here.
        if (E.Color().Active != TsgColorCAD::ckRGB)
            E.SetColor(c == 257 ? TsgColorCAD{} : TsgColorCAD::Index(int(std::clamp<qint64>(c, -256, 256))));
        // As with layers, a negative index hides; the entity keeps its colour.
        if (c < 0)
            E.SetVisible(false);
        break;
    }
    case 420: E.SetColor(TsgColorCAD::RGB(quint32(I(G)))); break;
    // Can only hide: a 0 here does not bring back what a negative colour has hidden.
    case 60: E.SetVisible(I(G) == 0 && E.Visible()); break;
    case 67: APaper = I(G) != 0; break;
    // The first handle other than 0 counts as the owner; later ones are ignored.
    case 330:
        if (!AOwner)
            AOwner = H(G);
        break;
    default: break;
    }
}

// Holds more codes than Common acts on: 360 and 410 are listed so that KeepRest leaves them out.
bool IsCommonCode(int ACode) { return ACode == 5 || ACode == 8 || ACode == 62 || ACode == 420 || ACode == 60 || ACode == 67 || ACode == 330 || ACode == 360 || ACode == 410; }

// Keeps a record's remaining groups as text, in their order, for kinds the model does not take
// apart fully. Groups that MakeEntity has read into fields are kept as well, unless they are
// common ones, so a dimension's block name stands in both places.
void TDXFReader::KeepRest(TsgDXFEntity& E, const TRecord& R)
{
    bool inBraces = false;
    for (const TGroup& g : R.Groups) {
        if (g.Code == 102) {
            inBraces = B(g).startsWith("{");
            continue;
        }
        // Left out are bracketed groups, the common codes, the marker AcDbEntity and the codes 340
        // to 349, which hold handles of other objects.
        if (inBraces || IsCommonCode(g.Code) || (g.Code == 100 && Equals(g, "AcDbEntity")) ||
            (g.Code >= 340 && g.Code <= 349))
            continue;
        E.FExtra.push_back({qint16(g.Code), TextOf(g)});
    }
}

// Walks the groups with one index instead of a switch, because a code's meaning depends on where
// it stands: 72 is a flag in a polyline path and the edge type in an edge path. Each loop is
// turned into a list of points.
void TDXFReader::ReadHatchBoundaries(TsgCADHatch& AHatch, const TRecord& R)
{
    const auto& gs = R.Groups;
    size_t i = 0;
    // Steps over everything before the loop count, including the 10/20 pair of the hatch's own
    // elevation point. Without a count there are no boundaries.
    while (i < gs.size() && gs[i].Code != 91)
        ++i;
    if (i >= gs.size())
        return;
    const qint64 loops = I(gs[i++]);
    // Bounded by the groups as well as by the count, so a count that is far too large just ends
    // with the record.
    for (qint64 l = 0; l < loops && i < gs.size(); ++l) {
        while (i < gs.size() && gs[i].Code != 92)
            ++i;
        if (i >= gs.size())
            break;
        const qint64 type = I(gs[i++]);
        QList<TFPoint> loop;
        if (type & 2) {   // polyline path: 72 bulge flag, 73 closed, 93 count, 10/20(/42)
            // Stops at the next 92 too, so that a path without its point count does not swallow
            // the path behind it.
            while (i < gs.size() && gs[i].Code != 93 && gs[i].Code != 92)
                ++i;
            if (i >= gs.size() || gs[i].Code != 93)
                continue;
            const qint64 n = I(gs[i++]);
            // The loop ends as soon as the last 10 is counted, which is before its 20 is read.
            // With two points the groups 10, 20, 10 are taken here, and the last 20 is picked up
            // behind the loop.
            for (qint64 k = 0; k < n && i < gs.size(); ++i) {
                if (gs[i].Code == 10) {
                    loop.append({D(gs[i]), 0, 0});
                    ++k;
                } else if (gs[i].Code == 20 && !loop.isEmpty()) {
                    // A fourth kind of group, the bulge 42, matches none of these tests and is
                    // stepped over.
                    loop.last().Y = D(gs[i]);
                } else if (gs[i].Code == 92 || gs[i].Code == 97) {
                    break;
                }
            }
            if (i < gs.size() && gs[i].Code == 20 && !loop.isEmpty())
                loop.last().Y = D(gs[i++]);
        } else {   // edges: 93 count, each 72 type
            while (i < gs.size() && gs[i].Code != 93)
                ++i;
            if (i >= gs.size())
                break;
            const qint64 edges = I(gs[i++]);
            for (qint64 k = 0; k < edges && i < gs.size(); ++k) {
                // Looks for the edge's type but stops where the next path (92) or the list of
                // source objects (97) begins.
                while (i < gs.size() && gs[i].Code != 72 && gs[i].Code != 92 && gs[i].Code != 97)
                    ++i;
                if (i >= gs.size() || gs[i].Code != 72)
                    break;
                const qint64 edge = I(gs[i++]);
                TFPoint a, b;
                // What an edge keeps when it lacks these groups: a full turn and equal axes.
                double radius = 0, start = 0, end = 360, ratio = 1;
                bool ccw = true;
                for (; i < gs.size() && gs[i].Code != 72 && gs[i].Code != 92 && gs[i].Code != 97; ++i) {
                    const TGroup& g = gs[i];
                    switch (g.Code) {
                    case 10: a.X = D(g); break;
                    case 20: a.Y = D(g); break;
                    case 11: b.X = D(g); break;
                    case 21: b.Y = D(g); break;
                    // Code 40 is the radius of an arc but the ratio of the axes of an ellipse, so
                    // both are set and the edge type decides below which one is used.
                    case 40: radius = D(g); ratio = radius; break;
                    case 50: start = D(g); break;
                    case 51: end = D(g); break;
                    case 73: ccw = I(g) != 0; break;
                    default: break;
                    }
                }
                if (edge == 1) {
                    loop.append(a);
                    loop.append(b);
                } else if (edge == 2 || edge == 3) {
                    // Arc and ellipse share one formula. For an ellipse b is the end of the major
                    // axis seen from the centre, which gives that axis its length and its
                    // direction.
                    const double major = edge == 2 ? radius : std::hypot(b.X, b.Y);
                    const double minor = edge == 2 ? radius : major * ratio;
                    const double axis = edge == 2 ? 0 : std::atan2(b.Y, b.X);
                    double s = start * std::numbers::pi / 180, e = end * std::numbers::pi / 180;
                    // A clockwise edge has its angles measured the other way round. From 0 to 90
                    // degrees it becomes -90 to 0, again a rising range.
                    if (!ccw)
                        std::swap(s, e), s = -s, e = -e;
                    // An arc that passes the zero angle: 270 to 90 degrees becomes 270 to 450, a
                    // sweep of 180.
                    if (e < s)
                        e += 2 * std::numbers::pi;
                    // 17 points in 16 equal steps, both ends included, so that the arc meets the
                    // edges beside it. A quarter circle goes in steps of 5.625 degrees.
                    for (int t = 0; t <= 16; ++t) {
                        const double u = s + (e - s) * t / 16;
                        const double x = major * std::cos(u), y = minor * std::sin(u);
                        // Turned by the direction of the major axis, then moved to the centre.
                        loop.append({a.X + x * std::cos(axis) - y * std::sin(axis),
                                     a.Y + x * std::sin(axis) + y * std::cos(axis), 0});
                    }
                } else {
                    // Any other edge type adds a single point, the last 10/20 pair of its groups.
                    loop.append(a);
                }
            }
        }
        if (!loop.isEmpty())
            AHatch.Boundaries.append(loop);
    }
}

// Makes the entity for one record. The result is never null and always has a layer. AOwner and
// APaper must come in as 0 and false, since they are only changed when the record has such groups.
// Inserts and images are also noted by raw pointer in FInserts and FImageDefOf, so a caller that
// drops the entity has to take it off those lists.
std::unique_ptr<TsgDXFEntity> TDXFReader::MakeEntity(const TRecord& R, TKind AKind, quint64& AOwner, bool& APaper)
{
    const QByteArrayView type = B(R.Type);
    std::unique_ptr<TsgDXFEntity> made;
    const auto common = [&](TsgDXFEntity& e, const TGroup& g) { Common(e, g, AOwner, APaper); };
    if (AKind == k_LINE || AKind == k_POINT) {
        const bool point = AKind == k_POINT;
        auto e = point ? std::unique_ptr<TsgDXFEntity>(std::make_unique<TsgDXFPoint>())
                       : std::unique_ptr<TsgDXFEntity>(std::make_unique<TsgDXFLine>());
        TFPoint& p0 = point ? static_cast<TsgDXFPoint&>(*e).Point : static_cast<TsgDXFLine&>(*e).Point;
        // Takes the second point that only a line has, so that both kinds share one loop.
        TFPoint dummy;
        TFPoint& p1 = point ? dummy : static_cast<TsgDXFLine&>(*e).Point1;
        for (const TGroup& g : R.Groups)
            switch (g.Code) {
            case 10: case 20: case 30: Coord(p0, g, 10); break;
            case 11: case 21: case 31: Coord(p1, g, 11); break;
            default: common(*e, g);
            }
        made = std::move(e);
    } else if (AKind == k_SOLID || AKind == k_TRACE) {
        auto e = AKind == k_SOLID ? std::make_unique<TsgDXFSolid>() : std::make_unique<TsgDXFTrace>();
        for (const TGroup& g : R.Groups)
            switch (g.Code) {
            case 10: case 20: case 30: Coord(e->Point, g, 10); break;
            case 11: case 21: case 31: Coord(e->Point1, g, 11); break;
            case 12: case 22: case 32: Coord(e->Point2, g, 12); break;
            case 13: case 23: case 33: Coord(e->Point3, g, 13); break;
            default: common(*e, g);
            }
        made = std::move(e);
    } else if (AKind == k_CIRCLE || AKind == k_ARC) {
        std::unique_ptr<TsgDXFCircle> e = AKind == k_ARC ? std::make_unique<TsgDXFArc>() : std::make_unique<TsgDXFCircle>();
        // Null for a circle, whose start and end angles are then ignored.
        auto* arc = AKind == k_ARC ? static_cast<TsgDXFArc*>(e.get()) : nullptr;
        for (const TGroup& g : R.Groups)
            switch (g.Code) {
            case 10: case 20: case 30: Coord(e->Point, g, 10); break;
            case 40: e->Radius = D(g); break;
            case 50: if (arc) arc->StartAngle = D(g); break;
            case 51: if (arc) arc->EndAngle = D(g); break;
            default: common(*e, g);
            }
        made = std::move(e);
    } else if (AKind == k_ELLIPSE) {
        auto e = std::make_unique<TsgDXFEllipse>();
        for (const TGroup& g : R.Groups)
            switch (g.Code) {
            case 10: case 20: case 30: Coord(e->Point, g, 10); break;
            case 11: case 21: case 31: Coord(e->RadPt, g, 11); break;
            case 40: e->Ratio = D(g); break;
            case 41: e->StartAngle = D(g); break;
            case 42: e->EndAngle = D(g); break;
            default: common(*e, g);
            }
        made = std::move(e);
    } else if (AKind == k_LWPOLYLINE) {
        auto e = std::make_unique<TsgDXFLWPolyline>();
        for (const TGroup& g : R.Groups)
            switch (g.Code) {
            // Code 10 begins a vertex, and the 20 and 42 behind it fill in the last one. A bulge
            // is added with every point, so the two lists keep the same length.
            case 10:
                e->PolyPoints.append({D(g), 0, 0});
                e->Bulges.append(0);
                break;
            case 20: if (!e->PolyPoints.isEmpty()) e->PolyPoints.last().Y = D(g); break;
            case 42: if (!e->Bulges.isEmpty()) e->Bulges.last() = D(g); break;
            // A vertex takes at least two groups, so half the number of groups is the most there
            // can be. The clamp keeps a wrong count from reserving a huge amount of memory.
            case 90: {
                // The count the record gives, no more than its groups could hold.
                const qint64 n = std::clamp<qint64>(I(g), 0, qint64(R.Groups.size()) / 2);
                e->PolyPoints.reserve(n);
                e->Bulges.reserve(n);
                break;
            }
            case 70: e->Flags = qint16(I(g)); break;
            case 38: e->Elevation = D(g); break;
            case 43: e->ConstWidth = D(g); break;
            default: common(*e, g);
            }
        // Done at the end because the elevation may come after the points.
        for (TFPoint& p : e->PolyPoints)
            p.Z = e->Elevation;
        made = std::move(e);
    } else if (AKind == k_POLYLINE) {
        // Only the head of the polyline: its points come in VERTEX records of their own, which
        // ReadEntityStream adds. The head's 10 and 20 are no point of the line and are left out.
        auto e = std::make_unique<TsgDXFPolyline>();
        for (const TGroup& g : R.Groups)
            switch (g.Code) {
            case 30: e->Elevation = D(g); break;
            case 70: e->Flags = qint16(I(g)); break;
            case 40: e->ConstWidth = D(g); break;
            case 10: case 20: case 66: break;
            default: common(*e, g);
            }
        made = std::move(e);
    } else if (AKind == k_SPLINE) {
        auto e = std::make_unique<TsgDXFSpline>();
        for (const TGroup& g : R.Groups)
            switch (g.Code) {
            case 70: e->Flags = qint16(I(g)); break;
            case 71: e->Degree = qint16(I(g)); break;
            case 40: e->Knots.append(D(g)); break;
            case 41: e->Weights.append(D(g)); break;
            case 10: e->Controls.append({D(g), 0, 0}); break;
            case 20: if (!e->Controls.isEmpty()) e->Controls.last().Y = D(g); break;
            case 30: if (!e->Controls.isEmpty()) e->Controls.last().Z = D(g); break;
            case 11: e->Fit.append({D(g), 0, 0}); break;
            case 21: if (!e->Fit.isEmpty()) e->Fit.last().Y = D(g); break;
            case 31: if (!e->Fit.isEmpty()) e->Fit.last().Z = D(g); break;
            // Counts and tolerances; the counts are not needed, as the lists grow with their
            // groups.
            case 72: case 73: case 74: case 42: case 43: case 44: break;
            default: common(*e, g);
            }
        made = std::move(e);
    } else if (AKind == k_TEXT || AKind == k_ATTDEF || AKind == k_ATTRIB) {
        std::unique_ptr<TsgDXFText> e;
        if (AKind == k_TEXT)
            e = std::make_unique<TsgDXFText>();
        else if (AKind == k_ATTDEF)
            e = std::make_unique<TsgDXFAttdef>();
        else
            e = std::make_unique<TsgDXFAttrib>();
        // Null for a plain TEXT, so the codes that only attributes have are passed over there.
        auto* att = AKind != k_TEXT ? static_cast<TsgDXFAttdef*>(e.get()) : nullptr;
        for (const TGroup& g : R.Groups)
            switch (g.Code) {
            case 10: case 20: case 30: Coord(e->Point, g, 10); break;
            case 11: case 21: case 31: Coord(e->Point1, g, 11), e->HasPoint1 = true; break;
            case 40: e->Height = D(g); break;
            case 41: e->Scale = D(g); break;
            case 50: e->Rotation = D(g); break;
            case 51: e->ObliqueAngle = D(g); break;
            case 1: e->Text = S(g); break;
            case 7: e->Style = Name(g); break;
            case 72: e->HAlign = quint8(I(g)); break;
            // A TEXT has its vertical alignment in code 73, an attribute in 74.
            case 73: if (!att) e->VAlign = quint8(I(g)); break;
            case 74: if (att) e->VAlign = quint8(I(g)); break;
            case 2: if (att) att->Tag = Name(g); break;
            case 3: if (att) att->Prompt = Name(g); break;
            case 70: if (att) att->Flags = qint16(I(g)); break;
            default: common(*e, g);
            }
        made = std::move(e);
    } else if (AKind == k_MTEXT) {
        auto e = std::make_unique<TsgDXFMText>();
        // A long text comes in parts, code 3 for all but the last and code 1 for the last: "ab"
        // and "cd" in 3 and "e" in 1 give "abcde".
        QString head;
        bool rotated = false;
        double rotation = 0;
        for (const TGroup& g : R.Groups)
            switch (g.Code) {
            case 10: case 20: case 30: Coord(e->Point, g, 10); break;
            case 11: case 21: case 31: Coord(e->Direction, g, 11); break;
            case 40: e->Height = D(g); break;
            case 41: e->RefWidth = D(g); break;
            case 44: e->LineSpacing = D(g); break;
            case 71: e->Attachment = quint8(std::clamp<qint64>(I(g), 1, 9)); break;
            case 50: rotated = true, rotation = D(g); break;
            case 3: head += S(g); break;
            case 1: e->Text = S(g); break;
            case 7: e->Style = Name(g); break;
            default: common(*e, g);
            }
        e->Text.prepend(head);
        // A rotation given by angle replaces the direction of 11/21/31, in whichever order they
        // stand. 90 degrees gives the direction (0, 1), up to rounding.
        if (rotated) {
            const double a = rotation * std::numbers::pi / 180;
            e->Direction = {std::cos(a), std::sin(a), 0};
        }
        made = std::move(e);
    } else if (AKind == k_INSERT) {
        auto e = std::make_unique<TsgDXFInsert>();
        for (const TGroup& g : R.Groups)
            switch (g.Code) {
            case 2: e->BlockName = Name(g); break;
            case 10: case 20: case 30: Coord(e->Point, g, 10); break;
            case 41: e->Scale.X = D(g); break;
            case 42: e->Scale.Y = D(g); break;
            case 43: e->Scale.Z = D(g); break;
            case 50: e->Angle = D(g); break;
            case 70: e->ColCount = qint16(I(g)); break;
            case 71: e->RowCount = qint16(I(g)); break;
            case 44: e->ColSpacing = D(g); break;
            case 45: e->RowSpacing = D(g); break;
            case 66: break;
            default: common(*e, g);
            }
        // The block may be defined later in the file, so it is looked up by name in Finish.
        FInserts.push_back(e.get());
        made = std::move(e);
    } else if (AKind == k_DIMENSION || AKind == k_ACAD_TABLE) {
        std::unique_ptr<TsgDXFInsert> e;
        if (AKind == k_DIMENSION)
            e = std::make_unique<TsgDXFDimension>();
        else
            e = std::make_unique<TsgDXFTable>();
        auto* dim = AKind == k_DIMENSION ? static_cast<TsgDXFDimension*>(e.get()) : nullptr;
        QString xdataApp;
        bool dimlfacNext = false;
        for (const TGroup& g : R.Groups) {
            switch (g.Code) {
            // Only the first one counts, as later groups may use the same codes again; the same
            // goes for the style in code 3.
            case 2: if (e->BlockName.isEmpty()) e->BlockName = Name(g); break;
            case 3: if (dim && dim->DimStyle.isEmpty()) dim->DimStyle = S(g); break;
            case 1: if (dim) dim->TextOverride = S(g); break;
            case 42: if (dim) dim->Measurement = D(g); break;
            case 70: if (dim) dim->DimType = qint16(I(g)); break;
            case 10: case 20: case 30: if (!dim) Coord(e->Point, g, 10); break;
            case 1001: xdataApp = S(g); break;
            // A dimension's own scale is hidden in its extended data: application ACAD, then 1070
            // with 144, then the value in 1040. Any other 1070 clears the mark, so only the 1040
            // that belongs to the 144 is taken.
            case 1070: dimlfacNext = dim && xdataApp == QLatin1String("ACAD") && I(g) == 144; break;
            case 1040:
                if (dimlfacNext)
                    dim->MeasurementScale = -D(g);   // marked as given: the sign is taken off below
                dimlfacNext = false;
                break;
            default: common(*e, g);
            }
        }
        // The scale comes from the first of three places that has one: the dimension itself, its
        // style, the header. A 1040 of 2.0 was stored as -2.0, and the minus shows here that it
        // was given.
        if (dim) {
            if (dim->MeasurementScale < 0)
                dim->MeasurementScale = -dim->MeasurementScale;
            else
                dim->MeasurementScale = FDimScales.count(dim->DimStyle) ? FDimScales[dim->DimStyle] : FConv.DimLinearFactor;
        }
        KeepRest(*e, R);
        FInserts.push_back(e.get());
        made = std::move(e);
    } else if (AKind == k_HATCH) {
        auto e = std::make_unique<TsgCADHatch>();
        for (const TGroup& g : R.Groups)
            switch (g.Code) {
            case 2: e->PatternName = S(g); break;
            case 70: e->Solid = I(g) != 0; break;
            // Only common codes go on from here; the path data is read by ReadHatchBoundaries in
            // its order.
            default: if (IsCommonCode(g.Code)) common(*e, g);
            }
        ReadHatchBoundaries(*e, R);
        KeepRest(*e, R);
        made = std::move(e);
    } else if (AKind == k_LEADER || AKind == k_MLINE) {
        std::unique_ptr<TsgCADBasePolyline> e;
        if (AKind == k_LEADER)
            e = std::make_unique<TsgDXFLeader>();
        else
            e = std::make_unique<TsgDXFMLine>();
        // The points of a LEADER stand in 10/20/30. An MLINE has its start point there and its
        // vertices in 11/21/31, so only those are taken.
        const int first = AKind == k_LEADER ? 10 : 11;
        for (const TGroup& g : R.Groups) {
            if (g.Code == first)
                e->PolyPoints.append({D(g), 0, 0});
            else if (g.Code == first + 10 && !e->PolyPoints.isEmpty())
                e->PolyPoints.last().Y = D(g);
            else if (g.Code == first + 20 && !e->PolyPoints.isEmpty())
                e->PolyPoints.last().Z = D(g);
            else if (IsCommonCode(g.Code))
                common(*e, g);
        }
        KeepRest(*e, R);
        made = std::move(e);
    } else if (AKind == k_VIEWPORT) {
        auto e = std::make_unique<TsgDXFViewport>();
        for (const TGroup& g : R.Groups)
            switch (g.Code) {
            case 10: case 20: case 30: Coord(e->PSpaceCenter, g, 10); break;
            case 40: e->PSpaceWidth = D(g); break;
            case 41: e->PSpaceHeight = D(g); break;
            case 12: case 22: Coord(e->MSpaceCenter, g, 12); break;
            case 45: e->MSpaceHeight = D(g); break;
            case 17: case 27: case 37: Coord(e->ViewTarget, g, 17); break;
            case 16: case 26: case 36: Coord(e->ViewDirection, g, 16); break;
            case 68: e->Status = qint16(I(g)); break;
            case 69: e->ID = qint16(I(g)); break;
            default: common(*e, g);
            }
        made = std::move(e);
    } else if (AKind == k_IMAGE) {
        auto e = std::make_unique<TsgDXFImageEnt>();
        for (const TGroup& g : R.Groups)
            if (IsCommonCode(g.Code))
                common(*e, g);
            else if (g.Code == 340)
                FImageDefOf.emplace_back(e.get(), H(g));
        KeepRest(*e, R);
        made = std::move(e);
    } else {
        // Kept as read: its handle, layer and the box of its first points.
        auto e = std::make_unique<TsgDXFEntity>();
        // The record's type becomes the entity's name. An empty type leaves the name empty, and
        // Unwritten goes by that.
        e->SetEntName(QString::fromLatin1(type.toByteArray()));
        for (const TGroup& g : R.Groups)
            if (IsCommonCode(g.Code))
                common(*e, g);
        KeepRest(*e, R);
        made = std::move(e);
    }
    // An entity without a layer goes to "0". A piece takes the drawing's own layer "0" if there is
    // one, so that the join has nothing to change.
    if (!made->Layer())
        made->SetLayer(FMainConv && FMainConv->FindLayer(QStringLiteral("0")) ? FMainConv->FindLayer(QStringLiteral("0"))
                                                                               : FConv.LayerByName(QStringLiteral("0")));
    return made;
}

// A record of no type is kept but never written: it takes no handle, or the file read back (which
// lacks it) would number its new entities otherwise.
bool Unwritten(const TsgDXFEntity& E) { return E.EntName().isEmpty(); }

// Handles above this are damage: the writer numbers the file's own records above the highest
// handle, and the drawing's new entities follow it, so it must leave room.
constexpr quint64 HandleLimit = quint64(1) << 60;

// False when the handle has been used before: the caller then drops the entity. So the first
// entity with a handle stays and a later one goes.
bool TDXFReader::TakeHandle(TsgDXFEntity& E)
{
    if (FMain)
        return true;   // a piece: the merge takes the handles in file order
    if (Unwritten(E)) {
        E.SetHandle(0);
        return true;
    }
    return TakeHandle(E.Handle(), &E);
}

bool TDXFReader::TakeHandle(quint64 h, TsgDXFEntity* E)
{
    // A handle out of range is not damage that ends the load; the entity just gets a new one in
    // Finish.
    if (h >= HandleLimit)
        h = 0;   // given a new one, as one without
    if (h == 0) {
        if (!FDropping)
            FWithoutHandle.push_back(E);
        return true;
    }
    // Handles mostly come in rising order: those are new without a look-up, and the list of them
    // stays sorted for the look-ups of the others.
    if (FRising.empty() || h > FRising.back()) {
        FRising.push_back(h);
    } else {
        // With the handles 10, 20, 15, 20, the first two go into FRising, 15 is too low for it and
        // goes into FOthers, and the second 20 is found by the binary search and refused.
        if (std::binary_search(FRising.begin(), FRising.end(), h) || FOthers.contains(h))
            return false;
        FOthers.insert(h);
    }
    // What a dropped block holds still makes a later one repeat its handle, but is gone with the
    // reader: it must not move the handles the drawing gives next.
    if (!FDropping)
        FConv.NoteHandle(h);
    return true;
}

// Reads records and hands each finished entity to ASink. A polyline, or an insert with attributes,
// is held back in open until its sub-records are in, since the sink takes it for good. Stops with
// FCur at the record that ended the stream.
void TDXFReader::ReadEntityStream(QByteArrayView AStop,
                                  const std::function<void(std::unique_ptr<TsgDXFEntity>, quint64)>& ASink)
{
    TRecord& r = FRec;
    std::unique_ptr<TsgDXFEntity> open;   // a polyline or insert waiting for its SEQEND
    quint64 openOwner = 0;
    const auto flush = [&] {
        if (open)
            ASink(std::move(open), openOwner);
        // Leaves open empty, so that a second flush hands over nothing.
        open.reset();
    };
    while (FHas) {
        if (FCur.Code != 0) {
            Advance();
            continue;
        }
        // ENDSEC and EOF stop the stream whatever AStop is, so a block without its ENDBLK does not
        // swallow the sections behind it.
        if (Equals(FCur, AStop) || Equals(FCur, "ENDSEC") || Equals(FCur, "EOF"))
            break;
        ReadRecord(r);
        Progress();
        const TKind kind = r.Type.Len ? KindOf(B(r.Type)) : kOther;
        if (kind == k_SEQEND) {
            flush();
            continue;
        }
        if (kind == k_VERTEX) {
            auto* poly = open && open->EntType() == cePolyline ? static_cast<TsgDXFPolyline*>(open.get()) : nullptr;
            // A vertex outside a polyline is skipped, as is one whose polyline has been dropped.
            if (!poly)
                continue;
            TFPoint p;
            double bulge = 0;
            quint16 flags = 0;
            for (const TGroup& g : r.Groups)
                switch (g.Code) {
                case 10: case 20: case 30: Coord(p, g, 10); break;
                case 42: bulge = D(g); break;
                case 70: flags = quint16(I(g)); break;
                default: break;
                }
            // Spline frame points and the faces of a face mesh are not points of the line.
            if ((flags & 16) || ((flags & 128) && !(flags & 64)))
                continue;
            // All three lists grow together, so one index serves for a vertex, its bulge and its
            // flags.
            poly->PolyPoints.append(p);
            poly->Bulges.append(bulge);
            poly->VertexFlags.append(flags);
            continue;
        }
        if (kind == k_ATTRIB) {
            auto* insert = open && open->EntType() == ceInsert ? static_cast<TsgDXFInsert*>(open.get()) : nullptr;
            if (!insert)
                continue;   // outside INSERT ... SEQEND
            quint64 owner = 0;
            bool paper = false;
            auto attrib = MakeEntity(r, kind, owner, paper);
            // A repeated handle costs only this attribute; its insert stays.
            if (!TakeHandle(*attrib))
                continue;
            insert->Attribs.emplace_back(static_cast<TsgDXFAttrib*>(attrib.release()));
            continue;
        }
        // The next entity of its own closes an open one, even when its SEQEND is left out.
        flush();
        quint64 owner = 0;
        bool paper = false;
        std::unique_ptr<TsgDXFEntity> e = MakeEntity(r, kind, owner, paper);
        if (!TakeHandle(*e)) {
            // The repeated one goes with what belongs to it.
            if (!FInserts.empty() && FInserts.back() == e.get())
                FInserts.pop_back();
            if (!FImageDefOf.empty() && FImageDefOf.back().first == e.get())
                FImageDefOf.pop_back();
            e.reset();
            // Skip its vertices or attributes.
            while (FHas && FCur.Code == 0 && (Equals(FCur, "VERTEX") || Equals(FCur, "ATTRIB") || Equals(FCur, "SEQEND"))) {
                // Has to be asked before ReadRecord, which moves FCur on to the next record.
                const bool end = Equals(FCur, "SEQEND");
                ReadRecord(r);
                if (end)
                    break;
            }
            continue;
        }
        // 0 stands for the model. An entity on paper goes by its owner's handle, or by all ones
        // when it names none, a value no accepted handle can have.
        const quint64 key = paper ? (owner ? owner : ~quint64(0)) : 0;
        bool follows = e->EntType() == cePolyline;
        // A polyline always waits for vertices, an insert only when its code 66 says that
        // attributes follow. Without that it is handed over at once.
        if (e->EntType() == ceInsert)
            for (const TGroup& g : r.Groups)
                if (g.Code == 66)
                    follows = I(g) != 0;
        if (follows) {
            open = std::move(e);
            openOwner = key;
        } else {
            ASink(std::move(e), key);
        }
    }
    // The stream may end while an entity is still open.
    flush();
}

// The insert kinds among what MakeEntity makes, told by their type rather than by a cast.
TsgDXFInsert* InsertKind(TsgDXFEntity* E)
{
    switch (E->EntType()) {
    case ceInsert: case ceMText: case ceDimension: case ceACADTable: return static_cast<TsgDXFInsert*>(E);
    default: return nullptr;
    }
}

// Model entities go into their layout at once. Paper ones wait under their block's name in lower
// case; an owner that is not known puts them on "*Paper_Space".
void TDXFReader::SinkEntity(std::unique_ptr<TsgDXFEntity> AEntity, quint64 AKey)
{
    if (!AKey) {
        FConv.ModelLayout()->AddEntity(std::move(AEntity));
        return;
    }
    QString block = AKey == ~quint64(0) ? QString() : FBlockRecords.count(AKey) ? FBlockRecords[AKey] : QString();
    if (block.isEmpty())
        block = QStringLiteral("*Paper_Space");
    FPaper[block.toLower()].Entities.push_back(std::move(AEntity));
}

void TDXFReader::ReadEntities()
{
    // When this returns false, neither the position nor FCur nor the drawing has changed, so the
    // reading in one go starts at the same group.
    if (ReadEntitiesInPieces())
        return;
    ReadEntityStream("ENDSEC", [this](std::unique_ptr<TsgDXFEntity> e, quint64 key) { SinkEntity(std::move(e), key); });
}

TDXFReader::TDXFReader(const TDXFReader& AMain, TsgDXFConverter& AOwnLayers, const char* AFrom, const char* AEnd)
    : FData(AMain.FData), FTok(AMain.FTok.Begin(), AFrom, AEnd), FConv(AOwnLayers), FOnProgress(NoProgress())
{
    FUtf8 = AMain.FUtf8;
    FCodec = AMain.FCodec;
    // A decoder of its own, so that threads share none.
    FDecoder.emplace(FCodec.constData(), QStringConverter::Flag::Stateless);
    FDimScales = AMain.FDimScales;
    // MakeEntity takes the header's factor from FConv, which here is the piece's own converter and
    // has not seen the header.
    FConv.DimLinearFactor = AMain.FConv.DimLinearFactor;
    FMainConv = &AMain.FConv;
    FMain = &AMain;
}

// Runs on the piece's thread. Everything it finds goes into APiece, and no exception may leave it,
// since that would end the program.
void TDXFReader::ReadPiece(TPiece& APiece)
{
    try {
        Advance();
        ReadEntityStream("ENDSEC", [&](std::unique_ptr<TsgDXFEntity> e, quint64 key) {
            TPiece::TNote note;
            note.Handle = e->Handle();
            note.Unwritten = Unwritten(*e);
            if (note.Unwritten)
                e->SetHandle(0);
            if (auto* insert = InsertKind(e.get())) {
                note.Insert = insert;
                // An MTEXT is an insert kind too but names no block, and MakeEntity does not put
                // it into FInserts either. The join fills the main list from this mark.
                note.BindsBlock = insert->EntType() != ceMText;
                note.AttribFrom = APiece.AttribHandles.size();
                note.AttribCount = insert->Attribs.size();
                for (const auto& a : insert->Attribs)
                    APiece.AttribHandles.push_back(a->Handle());
            }
            APiece.Notes.push_back(note);
            APiece.Entities.emplace_back(std::move(e), key);
        });
        // FHas is still true only when the stream stopped at an ENDSEC or EOF. A piece that simply
        // ran out of data leaves Stop null.
        if (FHas && FCur.Code == 0)
            APiece.Stop = FTok.GroupStart();
        APiece.ImageDefOf = std::move(FImageDefOf);
    } catch (...) {
        // Read again in one go, which raises what there is to raise.
        APiece.Failed = true;
    }
}

// Where an entity record starts at or after P within the next bytes: a line "0" followed by
// the name of an entity that begins a record of its own. In a text that is whole such a line
// is always a group code, since the line after a value is a number.
const char* NextEntityStart(const char* P, const char* AEnd)
{
    // The search gives up after 64 KiB, so a stretch without a usable record costs little; the
    // caller then does without this cut.
    const char* limit = std::min(AEnd, P + (1 << 16));
    // P may lie in the middle of a line, so the search begins behind the next line end.
    const char* line = static_cast<const char*>(std::memchr(P, '\n', size_t(AEnd - P)));
    while (line && line + 1 < limit) {
        const char* start = line + 1;
        const char* p = start;
        while (p < AEnd && *p == ' ')
            ++p;
        const char* next = static_cast<const char*>(std::memchr(start, '\n', size_t(AEnd - start)));
        if (!next)
            return nullptr;
        // The line must hold a single 0, with blanks before it and a '\r' behind it at most.
        if (p < AEnd && *p == '0' && (p + 1 == next || (p[1] == '\r' && p + 2 == next))) {
            const char* name = next + 1;
            const char* nameEnd = static_cast<const char*>(std::memchr(name, '\n', size_t(AEnd - name)));
            if (!nameEnd)
                return nullptr;
            const char* e = nameEnd > name && nameEnd[-1] == '\r' ? nameEnd - 1 : nameEnd;
            const TKind kind = e > name ? KindOf(QByteArrayView(name, e - name)) : kOther;
            // Vertices, attributes and SEQEND belong to the entity before them. A cut in front of
            // one would part it from its polyline or insert.
            if (kind != kOther && kind != k_VERTEX && kind != k_ATTRIB && kind != k_SEQEND)
                return start;
        }
        line = next;
    }
    return nullptr;
}

// Cuts the rest of the file at entity starts, reads the pieces side by side and joins them in file
// order, so that the result matches the reading in one go. It measures from the section to the end
// of the file, because where the section ends is not known yet.
bool TDXFReader::ReadEntitiesInPieces()
{
    // A piece starts at a code line, so the current group must be the start of a record, and a
    // binary file has no lines to look for.
    if (FTok.Binary() || FMain || !FHas || FCur.Code != 0 || FTok.GroupStart() == nullptr)
        return false;
    const char* from = FTok.GroupStart();
    const char* end = FTok.End();
    const qint64 size = end - from;
    if (size < FParallelFrom)
        return false;
    // One thread for each MiB begun, no more than the cores, and between 2 and 8: 3.5 MiB on 16
    // cores give 4. When the number of cores is not known it is 0, and the clamp makes it 2.
    const int threads = int(std::clamp<qint64>(std::min<qint64>(std::thread::hardware_concurrency(), size / (1 << 20) + 1), 2, 8));
    std::vector<std::unique_ptr<TPiece>> pieces;
    const char* at = from;
    for (int i = 1; i <= threads && at < end; ++i) {
        // The wanted places lie at equal distances, and each cut moves on from there to the next
        // entity. The last piece has no cut and runs to the end.
        const char* cut = i == threads ? nullptr : NextEntityStart(from + size * i / threads, end);
        // No place was found, or it lies in what the piece before already took: that stretch goes
        // to the next piece.
        if (i < threads && (!cut || cut <= at))
            continue;
        auto piece = std::make_unique<TPiece>();
        piece->From = at;
        piece->End = cut ? cut : end;
        at = piece->End;
        pieces.push_back(std::move(piece));
    }
    {
        std::vector<std::thread> workers;
        for (auto& piece : pieces)
            workers.emplace_back([this, p = piece.get()] {
                TDXFReader reader(*this, p->Layers, p->From, p->End);
                reader.ReadPiece(*p);
            });
        // All threads are done before a result is looked at, and before pieces goes out of scope.
        for (std::thread& w : workers)
            w.join();
    }
    // The pieces up to the one that holds the end of the section count; one that failed sends
    // the whole section to the reading in one go, which names the place.
    size_t used = 0;
    // Pieces behind the end of the section have read other sections as if they were entities.
    // Their results, and their failures too, are ignored.
    while (used < pieces.size() && !pieces[used]->Stop)
        ++used;
    if (used == pieces.size())
        return false;   // no end of the section: left to the reading in one go
    for (size_t i = 0; i <= used; ++i)
        if (pieces[i]->Failed)
            return false;
    for (size_t i = 0; i <= used; ++i) {
        TPiece& piece = *pieces[i];
        // From the layers a piece made to those of the drawing. They are made here in the order of
        // the pieces, and two pieces that lacked the same name end up with one layer.
        QHash<const TsgDXFLayer*, TsgDXFLayer*> layers;
        for (int l = 0; l < piece.Layers.LayersCount(); ++l)
            layers.insert(piece.Layers.Layers(l), FConv.LayerByName(piece.Layers.Layers(l)->Name));
        const auto relayer = [&](TsgDXFEntity* e) {
            if (layers.isEmpty())
                return;
            // A layer not in the table is one of the drawing's already and stays.
            if (TsgDXFLayer* mine = layers.value(e->Layer()))
                e->SetLayer(mine);
        };
        QSet<const TsgDXFEntity*> dropped;
        // The entities were made on other threads and lie cold in memory: the join goes by the
        // piece's notes and touches an entity only to change it.
        for (size_t k = 0; k < piece.Entities.size(); ++k) {
            auto& [entity, key] = piece.Entities[k];
            const TPiece::TNote& note = piece.Notes[k];
            // Handles are taken in file order across the pieces, so a repeated one is dropped at
            // the same place as in one go. The note's handle is used so that the entity need not
            // be read.
            if (!note.Unwritten && !TakeHandle(note.Handle, entity.get())) {
                dropped.insert(entity.get());
                entity.reset();
                continue;
            }
            relayer(entity.get());
            if (TsgDXFInsert* insert = note.Insert) {
                auto& attribs = insert->Attribs;
                size_t kept = 0;
                for (size_t a = 0; a < note.AttribCount; ++a) {
                    // kept moves on only past an attribute that stays; erasing brings the next one
                    // to the same place. Of three with the middle one repeated, the first leaves
                    // kept at 1, the second is erased there, and the third is then found at 1.
                    TsgDXFAttrib* attrib = attribs[kept].get();
                    if (TakeHandle(piece.AttribHandles[note.AttribFrom + a], attrib)) {
                        relayer(attrib);
                        ++kept;
                    } else {
                        attribs.erase(attribs.begin() + qsizetype(kept));
                    }
                }
                if (note.BindsBlock)
                    FInserts.push_back(insert);
            }
        }
        // Images dropped above are gone by now; their addresses are compared but never followed.
        for (auto [image, def] : piece.ImageDefOf)
            if (!dropped.contains(image))
                FImageDefOf.emplace_back(image, def);
        for (auto& [entity, key] : piece.Entities)
            if (entity)
                SinkEntity(std::move(entity), key);
    }
    // On at the end of the section, as if it had been read here.
    FTok.SetPosition(pieces[used]->Stop);
    // Reads ENDSEC into FCur, where Read expects it.
    Advance();
    Progress();
    return true;
}

// Named blocks go into the converter, the entities of a *Model_Space block into the model layout,
// and those of *Paper_Space blocks into FPaper to wait for their layouts.
void TDXFReader::ReadBlocks()
{
    TRecord& r = FRec;
    while (FHas && !(FCur.Code == 0 && Equals(FCur, "ENDSEC"))) {
        if (FCur.Code != 0 || !Equals(FCur, "BLOCK")) {
            Advance();
            continue;
        }
        ReadRecord(r);
        auto block = std::make_unique<TsgDXFBlock>();
        quint64 owner = 0;
        bool paper = false;
        for (const TGroup& g : r.Groups)
            switch (g.Code) {
            case 2: block->Name = S(g); break;
            case 70: block->Flags = qint16(I(g)); break;
            case 10: case 20: case 30: Coord(block->Offset, g, 10); break;
            default: Common(*block, g, owner, paper);
            }
        // The block starts without the handle of its BLOCK record, which is not noted either.
        block->SetHandle(0);
        QString lower = block->Name.toLower();
        // "$MODEL_SPACE" becomes "*model_space" and is found by the tests below.
        if (lower.startsWith(u'$'))   // older files name the spaces so
            lower[0] = u'*';
        const bool model = lower == QLatin1String("*model_space");
        const bool sheet = lower.startsWith(QLatin1String("*paper_space"));
        TsgDXFBlock* target = nullptr;
        // The first block of a name wins. From here on block may be empty, so the entities go
        // through target.
        if (!model && !sheet && !block->Name.isEmpty() && !FConv.BlockByName(block->Name))
            target = FConv.AddBlock(std::move(block));
        else if (sheet)
            FPaper[lower];   // the layout exists even when empty
        else if (!model)
            // A block without a name or with a name taken: read, then dropped with the reader
            // (what was noted of its entities stays valid until the end of the load).
            target = FDropped.emplace_back(std::move(block)).get();
        // True only when the block just read was the one added to FDropped; a target in the
        // converter never equals it.
        FDropping = target && !FDropped.empty() && target == FDropped.back().get();
        ReadEntityStream("ENDBLK", [&](std::unique_ptr<TsgDXFEntity> e, quint64) {
            if (target)
                target->AddEntity(std::move(e));
            else if (model)
                FConv.ModelLayout()->AddEntity(std::move(e));
            else
                FPaper[lower].Entities.push_back(std::move(e));
        });
        // Reset before the next block, whose handles count again.
        FDropping = false;
        // At ENDBLK (or the end of the section).
        if (FHas && FCur.Code == 0 && Equals(FCur, "ENDBLK"))
            Advance();
    }
}

void TDXFReader::ReadObjects()
{
    TRecord& r = FRec;
    while (FHas && !(FCur.Code == 0 && Equals(FCur, "ENDSEC"))) {
        if (FCur.Code != 0 || !(Equals(FCur, "LAYOUT") || Equals(FCur, "IMAGEDEF"))) {
            Advance();
            continue;
        }
        ReadRecord(r);
        if (Equals(r.Type, "IMAGEDEF")) {
            TsgDXFTableRecord def{QStringLiteral("IMAGEDEF"), {}, {}};
            quint64 handle = 0;
            bool inBraces = false;
            for (const TGroup& g : r.Groups) {
                if (g.Code == 102) {
                    inBraces = B(g).startsWith("{");
                    continue;
                }
                if (g.Code == 5)
                    handle = H(g);
                if (inBraces || g.Code == 5 || g.Code == 330 || g.Code == 360)
                    continue;
                if (g.Code == 1)
                    def.Name = S(g);
                def.Groups.push_back({qint16(g.Code), TextOf(g)});
            }
            // The first definition with a handle wins. The index is its place in ImageDefs, which
            // must therefore only grow at the end.
            if (handle && !FImageDefs.count(handle)) {
                FImageDefs[handle] = int(FConv.ImageDefs.size());
                FConv.ImageDefs.push_back(std::move(def));
            }
            continue;
        }
        TLayoutObject layout;
        // A LAYOUT object begins with plot settings that use the same codes for other things. Each
        // marker 100 switches the part: name, tab order and block count only behind AcDbLayout,
        // the paper units only before it.
        bool inLayout = false;
        for (const TGroup& g : r.Groups) {
            if (g.Code == 100)
                inLayout = Equals(g, "AcDbLayout");
            else if (g.Code == 1 && inLayout)
                layout.Name = S(g);
            else if (g.Code == 71 && inLayout)
                layout.TabOrder = qint16(I(g));
            else if (g.Code == 72 && !inLayout)
                layout.Units = qint16(I(g));
            else if (g.Code == 330 && inLayout)
                layout.BlockRecord = H(g);
        }
        FLayoutObjects.push_back(layout);
    }
}

// Ties together what could not be settled while reading. The order matters: layouts take over the
// waiting entities, then new handles are given, blocks and images are bound, and LoadsAll comes
// last.
void TDXFReader::Finish()
{
    // Layouts: those the file describes, in tab order, then paper blocks it does not.
    std::stable_sort(FLayoutObjects.begin(), FLayoutObjects.end(),
                     [](const TLayoutObject& a, const TLayoutObject& b) { return a.TabOrder < b.TabOrder; });
    const auto units = [](qint16 u) {
        return u == 1 ? TsgDXFLayout::puMillimeters : u == 2 ? TsgDXFLayout::puPixels : TsgDXFLayout::puInches;
    };
    for (const TLayoutObject& obj : FLayoutObjects) {
        const QString block = FBlockRecords.count(obj.BlockRecord) ? FBlockRecords[obj.BlockRecord] : QString();
        // The model's layout exists already and only takes the name and the units.
        if (block.compare(QLatin1String("*Model_Space"), Qt::CaseInsensitive) == 0) {
            if (!obj.Name.isEmpty())
                FConv.ModelLayout()->Name = obj.Name;
            FConv.ModelLayout()->PaperUnits = units(obj.Units);
            continue;
        }
        auto it = FPaper.find(block.toLower());
        // A layout whose block was not met in the file is left out.
        if (it == FPaper.end())
            continue;
        auto layout = std::make_unique<TsgDXFLayout>();
        layout->Name = obj.Name;
        layout->TabOrder = obj.TabOrder;
        layout->PaperUnits = units(obj.Units);
        layout->BlockName = block;
        for (auto& e : it->second.Entities)
            layout->AddEntity(std::move(e));
        FConv.AddLayout(std::move(layout));
        // Taken off so that the loop below finds only sheets without a LAYOUT object.
        FPaper.erase(it);
    }
    int sheet = FConv.LayoutsCount();
    for (auto& [name, contents] : FPaper) {
        auto layout = std::make_unique<TsgDXFLayout>();
        // Numbered on from the layouts there are: with two of them the first sheet here becomes
        // "Layout2" with tab order 2.
        layout->Name = QStringLiteral("Layout%1").arg(sheet++);
        layout->TabOrder = qint16(sheet - 1);
        // The keys are in lower case; the plain paper space gets its usual spelling back.
        layout->BlockName = name == QLatin1String("*paper_space") ? QStringLiteral("*Paper_Space") : name;
        for (auto& e : contents.Entities)
            layout->AddEntity(std::move(e));
        FConv.AddLayout(std::move(layout));
    }
    FPaper.clear();
    // Only now have all the handles of the file been noted, so new ones can be given above them.
    for (TsgDXFEntity* e : FWithoutHandle)
        e->SetHandle(FConv.NewHandle());
    // A block may insert one defined after it, so this waits until all are read. The list may hold
    // inserts of dropped blocks, which the reader still keeps alive.
    for (TsgDXFInsert* insert : FInserts)
        insert->SetBlock(FConv.BlockByName(insert->BlockName));
    for (auto [image, def] : FImageDefOf)
        if (auto it = FImageDefs.find(def); it != FImageDefs.end())
            image->ImageDef = it->second;
    // The drawing has a layer "0" even when neither the tables nor an entity named it.
    if (!FConv.FindLayer(QStringLiteral("0")))
        FConv.LayerByName(QStringLiteral("0"));
    FConv.LoadsAll();
    if (FOnProgress)
        FOnProgress(100);
}

} // namespace

void TsgCADdxfImage::LoadFromFile(const QString& AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EDXFReadError(QStringLiteral("无法打开图纸文件“%1”：%2").arg(AFileName, file.errorString()));
    const QByteArray data = file.readAll();
    // readAll returns what it got even when the reading broke off, so a short file is only noticed
    // by asking for the error.
    if (file.error() != QFileDevice::NoError)
        throw EDXFReadError(QStringLiteral("无法读取图纸文件“%1”：%2").arg(AFileName, file.errorString()));
    try {
        LoadFromBytes(data);
    } catch (const EDXFReadError& e) {
        // Puts the file's name before the message, which on its own gives only the place in the
        // data.
        throw EDXFReadError(QStringLiteral("图纸文件“%1”：%2").arg(AFileName, e.Message()));
    }
}

// Builds a new converter and hands it over only after Read has returned. When the data is damaged
// the exception leaves before that, and the image keeps what it had.
void TsgCADdxfImage::LoadFromBytes(const QByteArray& AData)
{
    auto converter = std::make_unique<TsgDXFConverter>();
    TDXFReader reader(AData, *converter, OnProgress, ParallelFrom);
    reader.Read();
    SetConverter(std::move(converter));
}
