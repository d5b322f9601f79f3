/*
 * Turns a drawing held in memory into R2000 DXF text, as a byte array or as a file. Write first
 * settles the handles: the highest one in use is found, entities without one are given theirs, and
 * the file's own records follow. It then emits header, tables, blocks, entities and objects in
 * that order into one growing buffer, which is flushed in pieces when saving to a file. A large
 * entity section is formatted by several threads, each piece starting from a handle counted
 * beforehand, so the numbering is that of a single pass. The next free handle is known only after
 * the last section, so its place in the header is filled with zeros and written over at the end.
 */
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "Drawing/cad/kit/unsgShortestDouble.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include <QHash>
#include <QIODevice>
#include <QStringEncoder>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace {

// Goes out as the value of a 999 group, the comment group of DXF, ahead of the first section.
const char Banner[] = "DXF R2000 drawing written by the take-off program";

TsgDXFTableRecord Record(const char* ATable, const char* AName, std::initializer_list<std::pair<int, const char*>> AGroups)
{
    TsgDXFTableRecord r{QString::fromLatin1(ATable), QString::fromLatin1(AName), {}};
    for (auto [code, value] : AGroups)
        r.Groups.push_back({qint16(code), QString::fromUtf8(value)});
    return r;
}

// What every drawing has, when the drawing itself does not give it.
std::vector<TsgDXFTableRecord> DefaultRecords()
{
    // These records carry their own 100 markers, so KeptRecord adds none to them.
    const char* sym = "AcDbSymbolTableRecord";
    return {
        Record("LTYPE", "ByBlock", {{100, sym}, {100, "AcDbLinetypeTableRecord"}, {2, "ByBlock"}, {70, "0"}, {3, ""}, {72, "65"}, {73, "0"}, {40, "0"}}),
        Record("LTYPE", "ByLayer", {{100, sym}, {100, "AcDbLinetypeTableRecord"}, {2, "ByLayer"}, {70, "0"}, {3, ""}, {72, "65"}, {73, "0"}, {40, "0"}}),
        Record("LTYPE", "Continuous", {{100, sym}, {100, "AcDbLinetypeTableRecord"}, {2, "Continuous"}, {70, "0"}, {3, "Solid line"}, {72, "65"}, {73, "0"}, {40, "0"}}),
        Record("APPID", "ACAD", {{100, sym}, {100, "AcDbRegAppTableRecord"}, {2, "ACAD"}, {70, "0"}}),
        Record("DIMSTYLE", "Standard", {{100, sym}, {100, "AcDbDimStyleTableRecord"}, {2, "Standard"}, {70, "0"}}),
    };
}

// The shortest text that reads back as the value, as std::to_chars gives it; whole numbers of
// up to 15 digits without the general algorithm. Shortest means the plain form unless the
// exponent form ("1e+06") is shorter.
char* ShortestDouble(char* ABegin, char* AEnd, double AValue)
{
    // The bounds keep the cast to qint64 defined, and NaN fails both comparisons. Negative zero is
    // sent on as well, because the integer path would lose its sign.
    if (AValue > -1e15 && AValue < 1e15 && (AValue != 0 || !std::signbit(AValue))) {
        const auto whole = qint64(AValue);
        if (double(whole) == AValue) {
            quint64 m = whole < 0 ? quint64(-whole) : quint64(whole);
            int digits = 1, zeros = 0;
            for (quint64 t = m; t >= 10; t /= 10)
                ++digits;
            for (quint64 t = m; t != 0 && t % 10 == 0; t /= 10)
                ++zeros;
            // The exponent form takes the significant digits, a point when there is more than one
            // of them, and four characters such as "e+06". 1200000 has 7 digits, 2 of them
            // significant: 7 <= 2 + 1 + 4, so it stays plain. 100000 has 6 digits and 1
            // significant: 6 > 1 + 0 + 4, so it goes on and becomes "1e+05".
            const int significant = digits - zeros;
            if (m == 0 || digits <= significant + (significant > 1) + 4)
                return std::to_chars(ABegin, AEnd, whole).ptr;
        }
    }
    return sgShortestDouble(ABegin, AValue);
}

// Characters written as they are, without asking the encoder whether code page 936 has them:
// printable ASCII but the backslash, and the ideographs of U+4E00 to U+9FA5 (all in it).
bool PlainOrIdeograph(char16_t c, bool& AIdeograph)
{
    // The backslash is kept out because Text must look at what follows it.
    if (c >= 0x20 && c < 0x7F && c != u'\\')
        return true;
    if (c >= 0x4E00 && c <= 0x9FA5) {
        // Only ever set, so the caller starts with false and learns after a whole text whether one
        // was met.
        AIdeograph = true;
        return true;
    }
    return false;
}

// What an entity adds to the handles given while it is written (vertices and end markers),
// so that pieces of the entity section written at once number them as one pass would.
quint64 HandlesWritten(const TsgDXFEntity* AEntity)
{
    // The same test as IsWritten and the start of Entity. An entity that is skipped there must
    // count as zero here.
    if (AEntity->EntName().isEmpty() || AEntity->EntType() >= ceBlock)
        return 0;
    switch (AEntity->EntType()) {
    // One handle for each VERTEX and one for the closing SEQEND: a polyline of 4 points adds 5.
    // The polyline's own handle is not counted, since it is settled before writing.
    case cePolyline: return quint64(static_cast<const TsgDXFPolyline*>(AEntity)->PolyPoints.size()) + 1;
    case ceInsert: {
        const auto* insert = static_cast<const TsgDXFInsert*>(AEntity);
        // Without attributes Entity writes no SEQEND, so no handle is used.
        if (insert->Attribs.empty())
            return 0;
        // Starts with the SEQEND. Attributes have handles settled beforehand and add nothing
        // themselves, so an insert with 3 attributes gives 1.
        quint64 n = 1;
        for (const auto& a : insert->Attribs)
            n += HandlesWritten(a.get());
        return n;
    }
    default: return 0;
    }
}

// The subclass marker for a record that came without markers. The last answer serves as the rest,
// which fits because Tables passes only LTYPE, APPID and DIMSTYLE records here.
const char* RecordMarker(const QString& ATable)
{
    if (ATable == QLatin1String("LTYPE"))
        return "AcDbLinetypeTableRecord";
    if (ATable == QLatin1String("DIMSTYLE"))
        return "AcDbDimStyleTableRecord";
    return "AcDbRegAppTableRecord";
}

// The text being written: grows without filling what it adds, so a value is formatted straight
// into it and no bytes are moved twice.
class TTextOut {
public:
    // A text that was moved from must be assigned anew before further use: the move takes the
    // buffer but leaves the old size and capacity standing.
    TTextOut() = default;
    TTextOut(TTextOut&&) noexcept = default;
    TTextOut& operator=(TTextOut&&) noexcept = default;

    // At least AN bytes free after the end: where to write them.
    char* Room(size_t AN)
    {
        // The pointer handed out is good only until the next call that may grow the buffer, so
        // Done has to follow before anything else is appended.
        if (FCapacity - FSize < AN)
            Grow(AN);
        return FData.get() + FSize;
    }
    // The end after what was written into the room.
    void Done(char* AEnd) { FSize = size_t(AEnd - FData.get()); }
    // The source must not lie in this same text, since growing releases the old buffer before the
    // copy is made.
    void Append(const char* AText, size_t AN)
    {
        std::memcpy(Room(AN), AText, AN);
        FSize += AN;
    }
    void Append(std::string_view AText) { Append(AText.data(), AText.size()); }
    void Append(char AChar) { *Room(1) = AChar, ++FSize; }
    // Makes room up to a total size, not that much more on top, and leaves the size as it is.
    void Reserve(size_t AN) { Room(AN > FSize ? AN - FSize : 0); }
    // Bytes gained by enlarging are not filled. Text uses this to cut the output back to an
    // earlier length.
    void Resize(size_t AN)
    {
        Reserve(AN);
        FSize = AN;
    }
    void Clear() { FSize = 0; }
    size_t Size() const { return FSize; }
    bool Empty() const { return FSize == 0; }
    char* Data() { return FData.get(); }
    std::string_view View(size_t AFrom = 0) const { return {FData.get() + AFrom, FSize - AFrom}; }

private:
    void Grow(size_t AN)
    {
        // Doubling keeps the number of moves small for a text that grows in little steps. With
        // 4096 bytes of capacity, 4000 used and 200 wanted, the new capacity is 8192.
        const size_t capacity = std::max({FCapacity * 2, FSize + AN, size_t(4096)});
        auto data = std::make_unique_for_overwrite<char[]>(capacity);
        if (FSize)
            std::memcpy(data.get(), FData.get(), FSize);
        FData = std::move(data);
        FCapacity = capacity;
    }
    std::unique_ptr<char[]> FData;
    size_t FSize = 0, FCapacity = 0;
};

// The line of a group code below 1100, right-aligned to three places as "  0\r\n", " 10\r\n",
// "100\r\n": eight bytes are copied, Len of them count.
struct TCodeLine {
    // Not a terminated string: Len tells the end. The fixed size lets CodeAt copy eight bytes
    // without looking at the length.
    char Text[8];
    quint8 Len;
};

const TCodeLine* CodeLines()
{
    // Built once, on first use, and not changed afterwards, so the pointer handed out stays good
    // and several threads can read it together.
    static const std::vector<TCodeLine> lines = [] {
        std::vector<TCodeLine> all(1100);
        for (int c = 0; c < 1100; ++c) {
            char digits[8];
            // Codes from 1000 on take four digits, so the longest line is six bytes, and with
            // snprintf's terminator it still fits into eight.
            const int n = std::snprintf(digits, sizeof digits, "%3d\r\n", c);
            std::memset(all[size_t(c)].Text, 0, sizeof all[size_t(c)].Text);
            std::memcpy(all[size_t(c)].Text, digits, size_t(n));
            all[size_t(c)].Len = quint8(n);
        }
        return all;
    }();
    return lines.data();
}

// One object writes one file: Write adds to the lists of records and handles without emptying them
// first. The image must have a converter, and its entities must stay unchanged and in place until
// Write returns, since handles are kept by entity address and counts are taken ahead.
class TDXFWriter {
public:
    TDXFWriter(TsgCADImage& AImage, int AParallelFrom)
        : FImage(AImage), FConv(*AImage.Converter()), FEncoder("GBK"),
          FDecoder("GBK", QStringConverter::Flag::Stateless), FParallelFrom(AParallelFrom)
    {
    }
    // The whole file: handed to AFlush in pieces when given, else answered at once. The next
    // free handle is known only at the end: ASeedAt is where its 16 digits go, ASeed holds them.
    TTextOut Write(const std::function<void(std::string_view)>& AFlush, qint64& ASeedAt, std::string& ASeed);

private:
    // --- groups
    // The code line at P, which has room for 16 bytes: where it ends.
    static char* CodeAt(char* P, int ACode)
    {
        if (ACode >= 0 && ACode < 1100) {
            const TCodeLine& line = FCodeLines[ACode];
            // Copies all eight bytes, beyond the counted ones. The next write covers the surplus,
            // which is why callers provide more room than the line needs.
            std::memcpy(P, line.Text, sizeof line.Text);
            return P + line.Len;
        }
        // Codes outside the table, from 1100 up or negative, are written without padding.
        P = std::to_chars(P, P + 12, ACode).ptr;
        std::memcpy(P, "\r\n", 2);
        return P + 2;
    }
    void Code(int ACode) { FOut.Done(CodeAt(FOut.Room(16), ACode)); }
    void Append(const QByteArray& ABytes) { FOut.Append(ABytes.constData(), size_t(ABytes.size())); }
    void Line(const char* ABegin, const char* AEnd)
    {
        // The bytes go out as they are, neither encoded nor checked for line breaks.
        const size_t n = size_t(AEnd - ABegin);
        char* p = FOut.Room(n + 2);
        std::memcpy(p, ABegin, n);
        std::memcpy(p + n, "\r\n", 2);
        FOut.Done(p + n + 2);
    }
    // For fixed ASCII words. Text from the drawing belongs in the QString form, which encodes it
    // and escapes what would break the line.
    void G(int ACode, const char* AValue)
    {
        Code(ACode);
        Line(AValue, AValue + std::strlen(AValue));
    }
    void G(int ACode, const QString& AValue)
    {
        Code(ACode);
        Text(AValue);
        FOut.Append("\r\n", 2);
    }
    // A name: encoded once, the same bytes after.
    void N(int ACode, const QString& AName)
    {
        Code(ACode);
        // The hash keeps a copy of the bytes, not a view, because the output buffer may move
        // later. Meant for values that recur; with texts that are all different it would only
        // grow.
        auto it = FNames.constFind(AName);
        if (it == FNames.cend()) {
            const size_t at = FOut.Size();
            Text(AName);
            it = FNames.insert(AName, std::string(FOut.View(at)));
        } else {
            FOut.Append(*it);
        }
        FOut.Append("\r\n", 2);
    }
    // The code line and the value formatted in place: 16 bytes for the code, 48 for the
    // number (as sgShortestDouble needs), 2 for the line end.
    template <class T> void Number(int ACode, T AValue, int ABase = 10)
    {
        // Room is asked once for the whole group. Nothing between here and Done may touch the
        // output, or the pointers would go stale.
        char* const code = FOut.Room(16 + 48 + 2);
        char* const value = CodeAt(code, ACode);
        char* end;
        if constexpr (std::is_floating_point_v<T>)
            end = ShortestDouble(value, value + 48, AValue);
        else
            end = std::to_chars(value, value + 48, AValue, ABase).ptr;
        // std::to_chars gives hexadecimal digits in lower case, while handles are written in
        // capitals: H(5, 47) yields the lines "  5" and "2F".
        if (ABase == 16)
            for (char* p = value; p < end; ++p)
                if (*p >= 'a')
                    *p = char(*p - 'a' + 'A');
        std::memcpy(end, "\r\n", 2);
        FOut.Done(end + 2);
    }
    void G(int ACode, double AValue) { Number(ACode, AValue); }
    void I(int ACode, qint64 AValue) { Number(ACode, AValue); }
    void H(int ACode, quint64 AHandle) { Number(ACode, AHandle, 16); }
    // A point takes three groups ten apart: P(11, p) writes X under 11, Y under 21 and Z under 31.
    void P(int ACode, const TFPoint& AP)
    {
        G(ACode, AP.X);
        G(ACode + 10, AP.Y);
        G(ACode + 20, AP.Z);
    }
    void Text(const QString& AText);

    // --- parts
    quint64 NewHandle() { return FNext++; }
    // The drawing's own handle wins; 0 means it has none, and then the one given by Write is
    // looked up.
    quint64 HandleOf(const TsgDXFEntity* AEntity) const
    {
        return AEntity->Handle() ? AEntity->Handle() : FGiven.value(AEntity);
    }
    void PlanHandles(const TsgDXFEntity* AEntity);
    void Header();
    void Tables();
    void TableHead(const char* AName, quint64 AHandle, int ACount);
    void KeptRecord(const TsgDXFTableRecord& ARecord, quint64 ATable);
    void Blocks();
    void Objects();
    void Entity(const TsgDXFEntity* AEntity, quint64 AOwner);
    // The layout's entities, in pieces on threads of their own when there are many.
    void Entities(const TsgDXFLayout* ALayout);
    void EntitiesAtOnce(const TsgDXFLayout* ALayout);
    // A writer of one piece of the entity section: what Entity reads, copied; its own output.
    TDXFWriter(const TDXFWriter& AMain, quint64 ANextHandle);
    void Common(const TsgDXFEntity* AEntity, std::string_view AType, quint64 AHandle, quint64 AOwner);
    void TextBody(const TsgDXFText* AText);

    TsgCADImage& FImage;
    TsgDXFConverter& FConv;
    QStringEncoder FEncoder;
    QStringDecoder FDecoder;
    // Each piece starts from a copy of this; names a piece adds stay with that piece.
    QHash<QString, std::string> FNames;   // names written again and again (layers, styles, tags)
    TTextOut FOut;
    static inline const TCodeLine* const FCodeLines = CodeLines();
    quint64 FNext = 1;
    size_t FSeedAt = 0;   // in the header, which is never flushed before it is complete
    // Empty when the text is to stay in memory; tested wherever a flush could happen.
    std::function<void(std::string_view)> FFlush;
    // A threshold, not a limit: the output is looked at between entities, so it may go over by the
    // length of one.
    static constexpr size_t FlushSize = 1 << 20;
    QHash<const TsgDXFEntity*, quint64> FGiven;   // handles for entities that have none
    // Settled in Write before any text is made, because owners and dictionary entries are referred
    // to from several sections.
    quint64 FModelRecord = 0, FPaperRecord = 0, FRootDictionary = 0, FImageDictionary = 0;
    // Runs parallel to the converter's ImageDefs: the same index means the same picture.
    std::vector<quint64> FImageDefHandles;
    // Cut by PieceSize, as the pieces in Entities are; both must use the same division.
    std::vector<quint64> FPieceHandles;   // of the current layout's entities, per piece
    // Needed twice for each block: as the handle of its BLOCK_RECORD and as the owner of the
    // block's contents.
    QHash<const TsgDXFBlock*, quint64> FBlockRecords;
    std::vector<TsgDXFTableRecord> FRecords;   // defaults missing from the drawing, then its own
    int FParallelFrom = 0;
};

// FFlush stays empty, so a piece never flushes itself and keeps its text in FOut. The record
// handles are not copied either: the owner of each entity has to be passed in by the main writer.
// Anything more that Entity comes to read from the writer must be copied here too.
TDXFWriter::TDXFWriter(const TDXFWriter& AMain, quint64 ANextHandle)
    : FImage(AMain.FImage), FConv(AMain.FConv), FEncoder("GBK"), FDecoder("GBK", QStringConverter::Flag::Stateless),
      FNames(AMain.FNames), FNext(ANextHandle), FGiven(AMain.FGiven), FImageDefHandles(AMain.FImageDefHandles)
{
}

// Three ways, from cheap to dear: pure ASCII is copied byte by byte, ASCII mixed with common
// ideographs is encoded in one go, and everything else is taken run by run with escapes. An empty
// text takes the first way and writes nothing.
void TDXFWriter::Text(const QString& AText)
{
    bool plain = true, ideographs = false;
    for (QChar c : AText)
        if (!PlainOrIdeograph(c.unicode(), ideographs)) {
            plain = false;
            break;
        }
    if (plain && !ideographs) {
        char* p = FOut.Room(size_t(AText.size()));
        for (QChar c : AText)
            *p++ = char(c.unicode());
        FOut.Done(p);
        return;
    }
    if (plain) {
        // Straight into the output: two bytes at most per character.
        if (FEncoder.hasError())
            FEncoder = QStringEncoder("GBK");
        const size_t at = FOut.Size();
        char* end = FEncoder.appendToBuffer(FOut.Room(size_t(FEncoder.requiredSpace(AText.size()))), AText);
        if (!FEncoder.hasError()) {
            FOut.Done(end);
            return;
        }
        // The encoder refused after all: the output is put back to where the text began, and the
        // careful way below takes over.
        FOut.Resize(at);
    }
    const auto escape = [this](char32_t c) {
        char buf[16];
        // At least four hexadecimal digits: a line feed becomes "\U+000A".
        FOut.Append(buf, size_t(std::snprintf(buf, sizeof buf, "\\U+%04X", unsigned(c))));
    };
    const auto encodable = [this](QStringView part) {
        // The euro sign is the one byte code page 936 has beyond GBK; readers that know only
        // GBK fail on it.
        if (part.contains(u'\u20AC'))
            return false;
        // The error flag stays set even through resetState(): a fresh encoder after an error.
        if (FEncoder.hasError())
            FEncoder = QStringEncoder("GBK");
        const QByteArray bytes = FEncoder.encode(part);
        // Encoding without an error is not enough: the bytes must also decode to the same text, so
        // a character swapped for a similar one counts as not encodable.
        return !FEncoder.hasError() && QString(FDecoder.decode(bytes)) == part;
    };
    for (qsizetype i = 0; i < AText.size();) {
        const QChar c = AText.at(i);
        // Plain runs go at once.
        qsizetype j = i;
        while (j < AText.size() && AText.at(j).unicode() >= 0x20 && AText.at(j) != u'\\')
            ++j;
        if (j > i) {
            const QStringView run = QStringView(AText).mid(i, j - i);
            // A run that fails is not given up whole. One character is dealt with and the
            // remainder is tried again: in "5€ m" the 5 is copied, the euro sign becomes
            // "\U+20AC", and " m" then goes out as one run.
            if (encodable(run)) {
                Append(FEncoder.encode(run));
                i = j;
                continue;
            }
            // Character by character: what the code page lacks is escaped.
            const bool pair = c.isHighSurrogate() && i + 1 < AText.size() && AText.at(i + 1).isLowSurrogate();
            // A surrogate pair is kept together for the test, since half of one cannot be encoded.
            const QStringView one = QStringView(AText).mid(i, pair ? 2 : 1);
            if (c.unicode() < 0x80 || encodable(one)) {
                Append(FEncoder.encode(one));
            } else {
                // Each UTF-16 unit gets an escape of its own, so U+1F600 becomes "\U+D83D\U+DE00".
                for (QChar unit : one)
                    escape(unit.unicode());
            }
            i += one.size();
            continue;
        }
        // A control character would end the line; a backslash that would read as an escape is
        // escaped itself.
        const bool startsEscape = c == u'\\' && i + 2 < AText.size() && AText.at(i + 2) == u'+' &&
                                  (AText.at(i + 1).toUpper() == u'U' || AText.at(i + 1).toUpper() == u'M');
        // A typed "\U+0041" is written as "\U+005CU+0041" and so reads back as typed, not as the
        // letter A. A backslash before anything else, as in "\P", passes unchanged.
        if (c.unicode() < 0x20 || startsEscape)
            escape(c.unicode());
        else
            FOut.Append('\\');
        ++i;
    }
}

// Groups of the model (blocks, layouts, layers) and nameless records are no entities of a file.
bool IsWritten(const TsgDXFEntity* AEntity)
{
    // Relies on the order of the kinds: those of file entities come before ceBlock. Entity,
    // HandlesWritten and the handle planning must agree on this test, or handles would be counted
    // for entities that are not written.
    return AEntity->EntType() < ceBlock && !AEntity->EntName().isEmpty();
}

// The entity section of a large layout is formatted in pieces of this many entities (about a
// megabyte of text each), on up to this many threads.
constexpr int PieceSize = 4096;
int WriterThreads()
{
    // hardware_concurrency may answer 0 when the number is unknown; the lower bound turns that
    // into one thread.
    return int(std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, 8));
}

// What the handle planning needs of a run of a layout's entities, read in one pass over them.
struct TLayoutScan {
    quint64 Next = 1;           // above the highest handle written
    bool Unnumbered = false;    // an entity or attribute written without a handle of its own
    std::vector<quint64> PieceHandles;   // handles given while writing, per piece of the run
};

// Takes the entities from AFrom up to but not including ATo. AFrom must be a multiple of
// PieceSize, so that the counts fall on the same pieces as in Entities.
void ScanLayout(const TsgDXFLayout* ALayout, int AFrom, int ATo, TLayoutScan& AScan)
{
    const auto note = [&](const TsgDXFEntity* e) {
        if (!IsWritten(e))
            return;
        if (e->Handle())
            AScan.Next = std::max(AScan.Next, e->Handle() + 1);
        else
            AScan.Unnumbered = true;
    };
    // One count is added per piece, also when it is zero, because the position in the list tells
    // which piece it belongs to.
    for (int from = AFrom; from < ATo; from += PieceSize) {
        const int to = std::min(ATo, from + PieceSize);
        quint64 given = 0;
        for (int i = from; i < to; ++i) {
            // Entities lie all over the heap: each is asked for a few ahead of its turn.
            if (i + 8 < ATo)
                __builtin_prefetch(ALayout->Entities(i + 8));
            const TsgDXFEntity* e = ALayout->Entities(i);
            note(e);
            if (e->EntType() == ceInsert) {
                const auto* insert = static_cast<const TsgDXFInsert*>(e);
                // Attributes of an insert that is written count in full. Those of one that is not
                // leave Next alone, but still set Unnumbered, because the pass in Write that gives
                // handles visits them as well.
                if (IsWritten(e))
                    for (const auto& a : insert->Attribs)
                        note(a.get());
                else
                    for (const auto& a : insert->Attribs)
                        AScan.Unnumbered |= !a->Handle() && IsWritten(a.get());
            }
            given += HandlesWritten(e);
        }
        AScan.PieceHandles.push_back(given);
    }
}

// The same over the whole layout, in runs of whole pieces on threads when it is large.
TLayoutScan ScanLayout(const TsgDXFLayout* ALayout)
{
    // An empty layout makes no pieces; the single run then goes from 0 to 0 and leaves Next at 1.
    const int count = ALayout->Count();
    const int pieces = (count + PieceSize - 1) / PieceSize;
    // Below 20000 entities one pass on the calling thread does it. Otherwise there are no more
    // threads than pieces, so every run has at least one.
    const int threads = count < 20000 ? 1 : std::min(WriterThreads(), pieces);
    std::vector<TLayoutScan> runs(size_t(std::max(threads, 1)));
    const auto run = [&](int t) {
        // The division comes before the multiplication by PieceSize, so a run begins on a piece
        // boundary. 20000 entities make 5 pieces; on 4 threads the runs begin at 0, 4096, 8192 and
        // 12288, and the last one takes two pieces, cut off at 20000.
        ScanLayout(ALayout, std::min(count, pieces * t / threads * PieceSize),
                   std::min(count, pieces * (t + 1) / threads * PieceSize), runs[size_t(t)]);
    };
    {
        std::vector<std::thread> workers;
        for (int t = 1; t < threads; ++t)
            workers.emplace_back(run, t);
        // The calling thread does the first run itself, so one thread fewer is started.
        run(0);
        for (std::thread& w : workers)
            w.join();
    }
    TLayoutScan all = std::move(runs[0]);
    // Joined in the order of the runs, which keeps entry k of PieceHandles with piece k.
    for (size_t t = 1; t < runs.size(); ++t) {
        all.Next = std::max(all.Next, runs[t].Next);
        all.Unnumbered |= runs[t].Unnumbered;
        all.PieceHandles.insert(all.PieceHandles.end(), runs[t].PieceHandles.begin(), runs[t].PieceHandles.end());
    }
    return all;
}

void TDXFWriter::PlanHandles(const TsgDXFEntity* AEntity)
{
    // What is not written must not move the handles given after it, or the file read back
    // numbers its new handles otherwise.
    if (!IsWritten(AEntity))
        return;
    // Handles given later start above the highest one found: with 2A as the highest, the first new
    // one is 2B.
    if (AEntity->Handle())
        FNext = std::max(FNext, AEntity->Handle() + 1);
    if (AEntity->EntType() == ceInsert)
        for (const auto& a : static_cast<const TsgDXFInsert*>(AEntity)->Attribs)
            PlanHandles(a.get());
}

// The order of the steps matters: every handle the drawing already has must be seen before the
// first NewHandle, or a new one could repeat an old one. All handles that other sections refer to
// are given before the first line is written.
TTextOut TDXFWriter::Write(const std::function<void(std::string_view)>& AFlush, qint64& ASeedAt,
                           std::string& ASeed)
{
    FFlush = AFlush;
    TsgDXFLayout* layout = FImage.CurrentLayout();
    TsgDXFGroup* blocks = FConv.GetSection(csBlocks);
    // Handles: the drawing's own, then those it lacks, then the file's structure.
    FNext = 1;
    for (int b = 0; b < blocks->Count(); ++b) {
        auto* block = static_cast<TsgDXFBlock*>(blocks->Entities(b));
        for (int i = 0; i < block->Count(); ++i)
            PlanHandles(block->Entities(i));
    }
    TLayoutScan scan = ScanLayout(layout);
    FNext = std::max(FNext, scan.Next);
    FPieceHandles = std::move(scan.PieceHandles);
    // Gives a handle to a written entity that has none; others keep what they have.
    const auto give = [this](const TsgDXFEntity* e) {
        if (!e->Handle() && IsWritten(e))
            FGiven.insert(e, NewHandle());
    };
    for (int b = 0; b < blocks->Count(); ++b) {
        auto* block = static_cast<TsgDXFBlock*>(blocks->Entities(b));
        for (int i = 0; i < block->Count(); ++i)
            give(block->Entities(i));
    }
    // When the scan met no entity or attribute without a handle, this pass over the whole layout
    // is skipped.
    for (int i = 0; scan.Unnumbered && i < layout->Count(); ++i) {
        const TsgDXFEntity* e = layout->Entities(i);
        give(e);
        if (e->EntType() == ceInsert)
            for (const auto& a : static_cast<const TsgDXFInsert*>(e)->Attribs)
                give(a.get());
    }
    FModelRecord = NewHandle();
    FPaperRecord = NewHandle();
    FRootDictionary = NewHandle();
    FImageDictionary = NewHandle();
    // One for each picture definition, in their order.
    for (size_t i = 0; i < FConv.ImageDefs.size(); ++i)
        FImageDefHandles.push_back(NewHandle());
    for (int b = 0; b < blocks->Count(); ++b)
        FBlockRecords.insert(static_cast<TsgDXFBlock*>(blocks->Entities(b)), NewHandle());
    // A default is left out when the drawing has a record of that name in the same table. Case
    // does not count, so "BYLAYER" stands in for "ByLayer" and the table gets no second entry.
    for (const TsgDXFTableRecord& def : DefaultRecords()) {
        bool present = false;
        for (const TsgDXFTableRecord& own : FConv.TableRecords)
            present |= own.Table == def.Table && own.Name.compare(def.Name, Qt::CaseInsensitive) == 0;
        if (!present)
            FRecords.push_back(def);
    }
    FRecords.insert(FRecords.end(), FConv.TableRecords.begin(), FConv.TableRecords.end());

    // About what the drawing takes in a file, so that the text is rarely moved while it grows.
    FOut.Reserve(FFlush ? FlushSize + (1 << 16) : size_t(1 << 16) + size_t(layout->Count()) * 320);
    FOut.Append("999\r\n");
    FOut.Append(Banner);
    FOut.Append("\r\n");
    Header();
    Tables();
    Blocks();
    G(0, "SECTION");
    G(2, "ENTITIES");
    Entities(layout);
    G(0, "ENDSEC");
    Objects();
    G(0, "EOF");
    char seed[24];
    // Taken after the last section, so FNext lies above all handles in the file. The sixteen
    // digits match the zeros in the header exactly, so nothing has to move.
    std::snprintf(seed, sizeof seed, "%016llX", static_cast<unsigned long long>(FNext));
    ASeed = seed;
    ASeedAt = qint64(FSeedAt);
    // When flushing, the header has already left the buffer: the caller has to put the seed at
    // ASeedAt. Otherwise it is filled in here and the text is complete.
    if (FFlush) {
        FFlush(FOut.View());
        FOut.Clear();
    } else {
        std::memcpy(FOut.Data() + FSeedAt, seed, 16);
    }
    return std::move(FOut);
}


void TDXFWriter::Header()
{
    G(0, "SECTION");
    G(2, "HEADER");
    G(9, "$ACADVER");
    // AC1015 is the R2000 format, whose texts are in the code page named by the next variable.
    // That page has to agree with the GBK encoder used by Text.
    G(1, "AC1015");
    G(9, "$DWGCODEPAGE");
    G(3, "ANSI_936");
    G(9, "$INSBASE");
    P(10, {});
    G(9, "$DIMLFAC");
    G(40, FConv.DimLinearFactor);
    G(9, "$HANDSEED");
    Code(5);
    // Taken after the code line, so it points at the first digit. It is also the offset in the
    // file, as nothing has been flushed up to here.
    FSeedAt = FOut.Size();
    static constexpr char zeros[] = "0000000000000000";   // written over at the end
    Line(zeros, zeros + 16);
    G(0, "ENDSEC");
}

// ACount must be the number of records that follow, and AHandle is what those records name as
// their owner.
void TDXFWriter::TableHead(const char* AName, quint64 AHandle, int ACount)
{
    G(0, "TABLE");
    G(2, AName);
    H(5, AHandle);
    G(330, "0");
    G(100, "AcDbSymbolTable");
    I(70, ACount);
    if (std::strcmp(AName, "DIMSTYLE") == 0)
        G(100, "AcDbDimStyleTable");
}

void TDXFWriter::KeptRecord(const TsgDXFTableRecord& ARecord, quint64 ATable)
{
    G(0, ARecord.Table);
    // DIMSTYLE records carry their handle under 105, the other tables under 5.
    H(ARecord.Table == QLatin1String("DIMSTYLE") ? 105 : 5, NewHandle());
    H(330, ATable);
    bool marked = false;
    for (const TsgDXFGroupRec& g : ARecord.Groups)
        marked |= g.Code == 100;
    // Records without any 100 group get the two markers here. Those that have markers keep their
    // own, since a second set would be too many.
    if (!marked) {
        G(100, "AcDbSymbolTableRecord");
        G(100, RecordMarker(ARecord.Table));
    }
    for (const TsgDXFGroupRec& g : ARecord.Groups)
        G(g.Code, g.Value);
}

void TDXFWriter::Tables()
{
    G(0, "SECTION");
    G(2, "TABLES");
    for (const char* empty : {"VPORT"}) {
        TableHead(empty, NewHandle(), 0);
        G(0, "ENDTAB");
    }
    const auto kept = [this](const char* ATable) {
        const quint64 table = NewHandle();
        int count = 0;
        // Counted in a pass of its own, because the head with the number comes before the records.
        for (const TsgDXFTableRecord& r : FRecords)
            count += r.Table == QLatin1String(ATable);
        TableHead(ATable, table, count);
        for (const TsgDXFTableRecord& r : FRecords)
            if (r.Table == QLatin1String(ATable))
                KeptRecord(r, table);
        G(0, "ENDTAB");
    };
    kept("LTYPE");

    const quint64 layers = NewHandle();
    // Layer "0" is in every drawing: entities without a layer are on it.
    TsgDXFLayer zero;
    // The list holds pointers, so this layer has to live until the table is written. It enters the
    // list only when the drawing has no layer "0" itself.
    zero.Name = QStringLiteral("0");
    std::vector<const TsgDXFLayer*> list{};
    if (!FConv.FindLayer(zero.Name))
        list.push_back(&zero);
    for (int i = 0; i < FConv.LayersCount(); ++i)
        list.push_back(FConv.Layers(i));
    TableHead("LAYER", layers, int(list.size()));
    for (const TsgDXFLayer* l : list) {
        G(0, "LAYER");
        H(5, NewHandle());
        H(330, layers);
        G(100, "AcDbSymbolTableRecord");
        G(100, "AcDbLayerTableRecord");
        G(2, l->Name);
        // Bit 1 is frozen and bit 4 is locked: a layer that is both gets 5.
        I(70, (l->Frozen ? 1 : 0) | (l->Locked ? 4 : 0));
        // A layer without an index colour gets 7 under group 62; a true colour follows under 420.
        const int index = l->LayerColor.Active == TsgColorCAD::ckIndex ? int(l->LayerColor.Value) : 7;
        // A negative colour marks a layer that is switched off: colour 3 is written as -3.
        I(62, l->IsOff ? -index : index);
        if (l->LayerColor.Active == TsgColorCAD::ckRGB)
            I(420, l->LayerColor.Value);
        G(6, l->LineType);
        // Defpoints is never plotted: the reader makes it so whatever the file says.
        if (!l->IsPlotting || l->Name.compare(QLatin1String("Defpoints"), Qt::CaseInsensitive) == 0)
            I(290, 0);
        I(370, l->LineWeight);
    }
    G(0, "ENDTAB");

    const quint64 styles = NewHandle();
    std::vector<TsgDXFStyle> styleList = FConv.Styles;
    if (styleList.empty())
        styleList.push_back({QStringLiteral("Standard"), QStringLiteral("txt"), QString(), 0, 1, 0, 0});
    TableHead("STYLE", styles, int(styleList.size()));
    for (const TsgDXFStyle& s : styleList) {
        G(0, "STYLE");
        H(5, NewHandle());
        H(330, styles);
        G(100, "AcDbSymbolTableRecord");
        G(100, "AcDbTextStyleTableRecord");
        G(2, s.Name);
        I(70, s.Flags);
        G(40, s.FixedHeight);
        G(41, s.WidthFactor);
        G(50, s.ObliqueAngle);
        I(71, 0);
        G(3, s.PrimaryFont);
        G(4, s.BigFont);
    }
    G(0, "ENDTAB");
    for (const char* empty : {"VIEW", "UCS"}) {
        TableHead(empty, NewHandle(), 0);
        G(0, "ENDTAB");
    }
    kept("APPID");
    kept("DIMSTYLE");

    const quint64 records = NewHandle();
    TsgDXFGroup* blocks = FConv.GetSection(csBlocks);
    // Two more than the drawing's blocks, for the records of model space and paper space written
    // first.
    TableHead("BLOCK_RECORD", records, blocks->Count() + 2);
    const auto record = [&](quint64 AHandle, const QString& AName) {
        G(0, "BLOCK_RECORD");
        H(5, AHandle);
        H(330, records);
        G(100, "AcDbSymbolTableRecord");
        G(100, "AcDbBlockTableRecord");
        G(2, AName);
    };
    record(FModelRecord, QStringLiteral("*Model_Space"));
    record(FPaperRecord, QStringLiteral("*Paper_Space"));
    for (int b = 0; b < blocks->Count(); ++b) {
        auto* block = static_cast<TsgDXFBlock*>(blocks->Entities(b));
        // Uses the handle given in Write, not a new one: Blocks names the same handle as owner.
        record(FBlockRecords.value(block), block->Name);
    }
    G(0, "ENDTAB");
    G(0, "ENDSEC");
}

void TDXFWriter::Blocks()
{
    G(0, "SECTION");
    G(2, "BLOCKS");
    // ABlock is null for model space and paper space, which are written as empty blocks on layer
    // "0". The entities of the layout go into the ENTITIES section and name the model record as
    // owner.
    const auto block = [this](quint64 ARecord, const QString& AName, const TsgDXFBlock* ABlock) {
        G(0, "BLOCK");
        H(5, NewHandle());
        H(330, ARecord);
        G(100, "AcDbEntity");
        G(8, ABlock && ABlock->Layer() ? ABlock->Layer()->Name : QStringLiteral("0"));
        G(100, "AcDbBlockBegin");
        G(2, AName);
        I(70, ABlock ? ABlock->Flags : 0);
        P(10, ABlock ? ABlock->Offset : TFPoint{});
        G(3, AName);
        G(1, "");
        // Vertices and end markers in blocks take handles from FNext as they are written, so the
        // counter has moved on by the time Entities begins.
        if (ABlock)
            for (int i = 0; i < ABlock->Count(); ++i)
                Entity(ABlock->Entities(i), ARecord);
        G(0, "ENDBLK");
        H(5, NewHandle());
        H(330, ARecord);
        G(100, "AcDbEntity");
        G(8, ABlock && ABlock->Layer() ? ABlock->Layer()->Name : QStringLiteral("0"));
        G(100, "AcDbBlockEnd");
    };
    block(FModelRecord, QStringLiteral("*Model_Space"), nullptr);
    block(FPaperRecord, QStringLiteral("*Paper_Space"), nullptr);
    TsgDXFGroup* blocks = FConv.GetSection(csBlocks);
    for (int b = 0; b < blocks->Count(); ++b) {
        auto* one = static_cast<TsgDXFBlock*>(blocks->Entities(b));
        block(FBlockRecords.value(one), one->Name, one);
    }
    G(0, "ENDSEC");
}

// The head shared by every entity. Vertices and end markers are written with the polyline or
// insert itself as AEntity, so they repeat its layer, colour and visibility under a handle of
// their own.
void TDXFWriter::Common(const TsgDXFEntity* AEntity, std::string_view AType, quint64 AHandle, quint64 AOwner)
{
    // The type with its full length: a kept record's name may hold a NUL, which must not end it
    // (a name cut to "ENDBLK" ended its block when read back).
    Code(0);
    Line(AType.data(), AType.data() + AType.size());
    H(5, AHandle);
    H(330, AOwner);
    G(100, "AcDbEntity");
    N(8, AEntity->Layer() ? AEntity->Layer()->Name : QStringLiteral("0"));
    const TsgColorCAD c = AEntity->Color();
    switch (c.Active) {
    // No colour group at all means by layer.
    case TsgColorCAD::ckByLayer: break;
    case TsgColorCAD::ckByBlock: I(62, 0); break;
    case TsgColorCAD::ckIndex: I(62, c.Value); break;
    case TsgColorCAD::ckRGB: I(420, c.Value); break;
    }
    if (!AEntity->Visible())
        I(60, 1);
}

// The part that TEXT, ATTDEF and ATTRIB have in common. The vertical alignment is left to the
// caller, because its code differs: 73 for a text, 74 for the two attribute kinds.
void TDXFWriter::TextBody(const TsgDXFText* AText)
{
    G(100, "AcDbText");
    P(10, AText->Point);
    G(40, AText->Height);
    // Written by G and not N: contents differ from text to text and would only fill the name
    // cache.
    G(1, AText->Text);
    G(50, AText->Rotation);
    G(41, AText->Scale);
    G(51, AText->ObliqueAngle);
    if (!AText->Style.isEmpty())
        N(7, AText->Style);
    I(72, AText->HAlign);
    // The second point is left out when the text has none, so that no made-up alignment point is
    // read back.
    if (AText->HasPoint1)
        P(11, AText->Point1);
}

// Writes one entity with everything that belongs to it, and calls itself for the attributes of an
// insert. Every NewHandle used here must be counted in HandlesWritten; Entities compares the two
// for each piece and gives up on a difference.
void TDXFWriter::Entity(const TsgDXFEntity* AEntity, quint64 AOwner)
{
    if (AEntity->EntType() >= ceBlock)
        return;
    const QString name = AEntity->EntName();
    if (name.isEmpty())   // as IsWritten
        return;
    // The name as Latin-1, on the stack when it is short (it always is).
    char shortType[64];
    // Declared out here because type may point into it until Common has written the name.
    QByteArray longType;
    std::string_view type(shortType, size_t(name.size()));
    if (name.size() < qsizetype(sizeof shortType)) {
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char16_t c = name.at(i).unicode();
            shortType[i] = c < 0x100 ? char(c) : '?';
        }
        shortType[name.size()] = 0;
    } else {
        longType = name.toLatin1();
        type = std::string_view(longType.constData(), size_t(longType.size()));
    }
    // Also the owner of the vertices, attributes and end marker written below.
    const quint64 handle = HandleOf(AEntity);
    Common(AEntity, type, handle, AOwner);
    switch (AEntity->EntType()) {
    case cePoint:
        G(100, "AcDbPoint");
        P(10, static_cast<const TsgDXFPoint*>(AEntity)->Point);
        return;
    case ceLine: {
        auto* e = static_cast<const TsgDXFLine*>(AEntity);
        G(100, "AcDbLine");
        P(10, e->Point);
        P(11, e->Point1);
        return;
    }
    case ceSolid: case ceTrace: {
        auto* e = static_cast<const TsgDXFSolid*>(AEntity);
        G(100, "AcDbTrace");
        P(10, e->Point);
        P(11, e->Point1);
        P(12, e->Point2);
        P(13, e->Point3);
        return;
    }
    case ceCircle: case ceArc: {
        auto* e = static_cast<const TsgDXFCircle*>(AEntity);
        G(100, "AcDbCircle");
        P(10, e->Point);
        G(40, e->Radius);
        // An arc is a circle with a second marker and its angles, so both kinds share the first
        // part.
        if (auto* arc = e->EntType() == ceArc ? static_cast<const TsgDXFArc*>(e) : nullptr) {
            G(100, "AcDbArc");
            G(50, arc->StartAngle);
            G(51, arc->EndAngle);
        }
        return;
    }
    case ceEllipse: {
        auto* e = static_cast<const TsgDXFEllipse*>(AEntity);
        G(100, "AcDbEllipse");
        P(10, e->Point);
        P(11, e->RadPt);
        G(40, e->Ratio);
        G(41, e->StartAngle);
        G(42, e->EndAngle);
        return;
    }
    case ceLWPolyline: case cePenLine: {
        auto* e = static_cast<const TsgDXFPolyline*>(AEntity);
        G(100, "AcDbPolyline");
        I(90, e->PolyPoints.size());
        I(70, e->Flags);
        G(43, e->ConstWidth);
        G(38, e->Elevation);
        for (qsizetype i = 0; i < e->PolyPoints.size(); ++i) {
            G(10, e->PolyPoints[i].X);
            G(20, e->PolyPoints[i].Y);
            // The list of bulges may be shorter than that of the points, and zero is left out as
            // the default. Group 42 applies to the vertex just before it: with bulges 0 and 1 on
            // three points, only the second vertex is followed by one.
            if (i < e->Bulges.size() && e->Bulges[i] != 0)
                G(42, e->Bulges[i]);
        }
        return;
    }
    case cePolyline: {
        auto* e = static_cast<const TsgDXFPolyline*>(AEntity);
        // Bit 8 of the flags marks a 3D polyline; both the marker of the polyline and those of its
        // vertices depend on it.
        const bool is3d = e->Flags & 8;
        G(100, is3d ? "AcDb3dPolyline" : "AcDb2dPolyline");
        I(66, 1);
        // The point carries nothing but the elevation, as its Z.
        P(10, {0, 0, e->Elevation});
        I(70, e->Flags);
        G(40, e->ConstWidth);
        G(41, e->ConstWidth);
        for (qsizetype i = 0; i < e->PolyPoints.size(); ++i) {
            Common(e, "VERTEX", NewHandle(), handle);
            G(100, "AcDbVertex");
            G(100, is3d ? "AcDb3dPolylineVertex" : "AcDb2dVertex");
            P(10, e->PolyPoints[i]);
            if (i < e->Bulges.size() && e->Bulges[i] != 0)
                G(42, e->Bulges[i]);
            // Vertices without flags of their own get 32 in a 3D polyline, the bit for a 3D
            // polyline vertex, and 0 in a flat one.
            I(70, i < e->VertexFlags.size() ? e->VertexFlags[i] : (is3d ? 32 : 0));
        }
        Common(e, "SEQEND", NewHandle(), handle);
        return;
    }
    case ceSpline: {
        auto* e = static_cast<const TsgDXFSpline*>(AEntity);
        G(100, "AcDbSpline");
        I(70, e->Flags);
        I(71, e->Degree);
        // The counts come from the lists themselves and stand before them, so they cannot disagree
        // with what follows. Weights have no count and are written when there are any.
        I(72, e->Knots.size());
        I(73, e->Controls.size());
        I(74, e->Fit.size());
        for (double k : e->Knots)
            G(40, k);
        for (double w : e->Weights)
            G(41, w);
        for (const TFPoint& p : e->Controls)
            P(10, p);
        for (const TFPoint& p : e->Fit)
            P(11, p);
        return;
    }
    case ceText: {
        auto* e = static_cast<const TsgDXFText*>(AEntity);
        TextBody(e);
        // The marker is written a second time, because group 73 of a TEXT belongs to a second
        // AcDbText part.
        G(100, "AcDbText");
        I(73, e->VAlign);
        return;
    }
    case ceAttdef: case ceAttrib: {
        auto* e = static_cast<const TsgDXFAttdef*>(AEntity);
        TextBody(e);
        const bool def = AEntity->EntType() == ceAttdef;
        G(100, def ? "AcDbAttributeDefinition" : "AcDbAttribute");
        // The prompt exists in the definition only; an attribute on an insert has just its tag.
        if (def)
            N(3, e->Prompt);
        N(2, e->Tag);
        I(70, e->Flags);
        I(74, e->VAlign);
        return;
    }
    case ceMText: {
        auto* e = static_cast<const TsgDXFMText*>(AEntity);
        G(100, "AcDbMText");
        P(10, e->Point);
        G(40, e->Height);
        G(41, e->RefWidth);
        I(71, e->Attachment);
        I(72, 1);
        G(1, e->Text);
        if (!e->Style.isEmpty())
            N(7, e->Style);
        P(11, e->Direction);
        G(44, e->LineSpacing);
        return;
    }
    case ceInsert: {
        auto* e = static_cast<const TsgDXFInsert*>(AEntity);
        G(100, "AcDbBlockReference");
        // Group 66 announces that attributes follow, closed by a SEQEND. It is written under the
        // same condition as they are.
        if (!e->Attribs.empty())
            I(66, 1);
        N(2, e->BlockName);
        P(10, e->Point);
        G(41, e->Scale.X);
        G(42, e->Scale.Y);
        G(43, e->Scale.Z);
        G(50, e->Angle);
        // The array groups are left out for the ordinary single insert: one row, one column and no
        // spacing.
        if (e->ColCount != 1 || e->RowCount != 1 || e->ColSpacing != 0 || e->RowSpacing != 0) {
            I(70, e->ColCount);
            I(71, e->RowCount);
            G(44, e->ColSpacing);
            G(45, e->RowSpacing);
        }
        if (e->Attribs.empty())
            return;
        // The insert is the owner of its attributes, not the block or layout that the insert lies
        // in.
        for (const auto& a : e->Attribs)
            Entity(a.get(), handle);
        Common(e, "SEQEND", NewHandle(), handle);
        return;
    }
    case ceViewport: {
        auto* e = static_cast<const TsgDXFViewport*>(AEntity);
        G(100, "AcDbViewport");
        P(10, e->PSpaceCenter);
        G(40, e->PSpaceWidth);
        G(41, e->PSpaceHeight);
        I(68, e->Status);
        I(69, e->ID);
        G(12, e->MSpaceCenter.X);
        G(22, e->MSpaceCenter.Y);
        P(16, e->ViewDirection);
        P(17, e->ViewTarget);
        G(45, e->MSpaceHeight);
        return;
    }
    default:
        // Kinds kept as read (dimensions, tables, hatches, leaders, multi-lines, images, others).
        for (const TsgDXFGroupRec& g : AEntity->FExtra)
            G(g.Code, g.Value);
        // The link to a picture definition is written from the handle given for this file. An
        // index that is negative or past the list writes no link.
        if (auto* image = dynamic_cast<const TsgDXFImageEnt*>(AEntity);
            image && image->ImageDef >= 0 && size_t(image->ImageDef) < FImageDefHandles.size())
            H(340, FImageDefHandles[size_t(image->ImageDef)]);
        return;
    }
}

void TDXFWriter::EntitiesAtOnce(const TsgDXFLayout* ALayout)
{
    for (int i = 0; i < ALayout->Count(); ++i) {
        Entity(ALayout->Entities(i), FModelRecord);
        if (FFlush && FOut.Size() >= FlushSize) {
            FFlush(FOut.View());
            FOut.Clear();
        }
    }
}

void TDXFWriter::Entities(const TsgDXFLayout* ALayout)
{
    const int count = ALayout->Count();
    const int threads = WriterThreads();
    // A threshold of zero or less counts as one, so an empty layout goes the plain way and the
    // code below has at least one piece.
    if (count < std::max(FParallelFrom, 1) || threads < 2) {
        EntitiesAtOnce(ALayout);
        return;
    }
    // Each piece knows the first handle it gives, from the handles the planning counted.
    struct TPiece {
        int From = 0, To = 0;
        quint64 FirstHandle = 0, NextHandle = 0;
        TTextOut Out;
        bool Done = false;
    };
    std::vector<TPiece> pieces;
    quint64 next = FNext;
    // With FNext at 100 and pieces that give 5, 0 and 1 handles, they start at 100, 105 and 105,
    // and the next free one is 106. The list is complete before any thread starts, since the
    // workers hold references into it.
    for (int from = 0; from < count; from += PieceSize) {
        TPiece piece;
        piece.From = from;
        piece.To = std::min(count, from + PieceSize);
        piece.FirstHandle = next;
        next += FPieceHandles.at(pieces.size());
        piece.NextHandle = next;
        pieces.push_back(std::move(piece));
    }
    // Pieces are handed out in order and written in order; at most a window of them waits in
    // memory.
    const size_t window = size_t(threads) * 2;
    std::mutex lock;
    std::condition_variable changed;
    size_t handedOut = 0, written = 0;
    bool stop = false;
    std::exception_ptr failure;
    // What each worker runs: take the next piece, format it with a writer of its own, mark it
    // done, until no piece is left or stop is set. The text is moved into the piece before Done is
    // set under the lock, so the main thread finds it complete.
    const auto work = [&] {
        for (;;) {
            size_t index;
            {
                std::unique_lock<std::mutex> guard(lock);
                changed.wait(guard, [&] { return stop || handedOut >= pieces.size() || handedOut < written + window; });
                if (stop || handedOut >= pieces.size())
                    return;
                index = handedOut++;
            }
            TPiece& piece = pieces[index];
            try {
                TDXFWriter writer(*this, piece.FirstHandle);
                writer.FOut.Reserve(size_t(piece.To - piece.From) * 320);
                for (int i = piece.From; i < piece.To; ++i)
                    writer.Entity(ALayout->Entities(i), FModelRecord);
                // A count that differs from the planned one would give the next piece handles
                // already used, so the save is abandoned instead.
                if (writer.FNext != piece.NextHandle)
                    throw EWriteError(QStringLiteral("图纸实体的句柄编号不一致"));
                piece.Out = std::move(writer.FOut);
            } catch (...) {
                std::lock_guard<std::mutex> guard(lock);
                // The first failure is kept for the main thread; later ones are dropped.
                if (!failure)
                    failure = std::current_exception();
                stop = true;
            }
            {
                std::lock_guard<std::mutex> guard(lock);
                piece.Done = true;
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> workers;
    // May run twice: here at the normal end and again from the destructor below, where it finds no
    // workers left to join.
    const auto finish = [&] {
        {
            std::lock_guard<std::mutex> guard(lock);
            stop = true;
        }
        changed.notify_all();
        for (std::thread& w : workers)
            w.join();
        workers.clear();
    };
    // The workers are stopped and joined however this ends.
    struct TJoin {
        const decltype(finish)& Finish;
        ~TJoin() { Finish(); }
    } join{finish};
    for (int t = 0; t < threads; ++t)
        workers.emplace_back(work);
    for (size_t i = 0; i < pieces.size(); ++i) {
        {
            std::unique_lock<std::mutex> guard(lock);
            changed.wait(guard, [&] { return pieces[i].Done || stop; });
            // Before finish is called, only a failed worker sets stop, so this leaves the loop to
            // report the failure.
            if (stop)
                break;
        }
        if (FFlush) {
            // What has gathered so far, such as tables and blocks, must go out ahead of the first
            // piece.
            if (!FOut.Empty()) {
                FFlush(FOut.View());
                FOut.Clear();
            }
            FFlush(pieces[i].Out.View());
        } else {
            FOut.Append(pieces[i].Out.View());
        }
        // Releases the memory of the piece before the window moves on; otherwise written pieces
        // would pile up.
        pieces[i].Out = TTextOut();
        {
            std::lock_guard<std::mutex> guard(lock);
            // Moves the window, so workers waiting for it can take further pieces.
            written = i + 1;
        }
        changed.notify_all();
    }
    finish();
    // Read without the lock, which the join above allows: no worker is running any more.
    if (failure)
        std::rethrow_exception(failure);
    // The pieces counted with their own writers. Without this step the seed in the header would
    // lie below handles that they used.
    FNext = next;
}

void TDXFWriter::Objects()
{
    // The root dictionary, and the picture definitions of the images under it.
    G(0, "SECTION");
    G(2, "OBJECTS");
    G(0, "DICTIONARY");
    H(5, FRootDictionary);
    G(330, "0");
    G(100, "AcDbDictionary");
    I(281, 1);
    // Without pictures the root dictionary stays empty, and the section is written all the same.
    if (!FImageDefHandles.empty()) {
        G(3, "ACAD_IMAGE_DICT");
        H(350, FImageDictionary);
        G(0, "DICTIONARY");
        H(5, FImageDictionary);
        H(330, FRootDictionary);
        G(100, "AcDbDictionary");
        I(281, 1);
        for (size_t i = 0; i < FImageDefHandles.size(); ++i) {
            // The names count from 1, IMAGE1, IMAGE2 and so on, which keeps the entries of the
            // dictionary distinct.
            G(3, QStringLiteral("IMAGE%1").arg(i + 1));
            H(350, FImageDefHandles[i]);
        }
        for (size_t i = 0; i < FImageDefHandles.size(); ++i) {
            G(0, "IMAGEDEF");
            H(5, FImageDefHandles[i]);
            H(330, FImageDictionary);
            for (const TsgDXFGroupRec& g : FConv.ImageDefs[i].Groups)
                G(g.Code, g.Value);
        }
    }
    G(0, "ENDSEC");
}

} // namespace

// Answers an empty array when there is no image. With no flush function Write puts the seed in
// place itself, so the position and digits it reports are not needed here.
QByteArray TsgCADtoDXF::SaveToBytes() const
{
    if (!FImage)
        return {};
    TDXFWriter writer(*FImage, ParallelFrom);
    qint64 seedAt = 0;
    std::string seed;
    const TTextOut text = writer.Write({}, seedAt, seed);
    return QByteArray(text.View().data(), qsizetype(text.View().size()));
}

// Raises EWriteError when there is no image or when opening or committing fails.
void TsgCADtoDXF::SaveToFile(const QString& AFileName) const
{
    // Written in pieces as it is made: no copy of the whole file in memory.
    TAtomicFileWriter file(AFileName);
    // The message is put together at the moment of the throw, so it takes in the writer's latest
    // error text.
    const auto failed = [&] {
        return EWriteError(QStringLiteral("无法保存图纸文件“%1”：%2").arg(AFileName, file.ErrorString()));
    };
    if (!FImage)
        throw EWriteError(QStringLiteral("没有可保存的图纸：%1").arg(AFileName));
    if (!file.Open())
        throw failed();
    bool ok = true;
    TDXFWriter writer(*FImage, ParallelFrom);
    qint64 seedAt = 0;
    std::string seed;
    // After the first failed write the remaining pieces are still formatted but no longer written;
    // ok stays false to the end.
    writer.Write([&](std::string_view APiece) { ok = ok && file.Write(QByteArrayView(APiece.data(), qsizetype(APiece.size()))); },
                 seedAt, seed);
    const qint64 end = file.Device()->pos();
    // Goes back to write the seed over the zeros in the header, then returns to the end. The chain
    // stops at the first step that fails, and does nothing at all after a failed piece.
    ok = ok && file.Device()->seek(seedAt) && file.Device()->write(seed.data(), 16) == 16 && file.Device()->seek(end);
    if (!ok)
        file.Fail(QStringLiteral("写入失败"));
    if (!file.Commit())
        throw failed();
}
