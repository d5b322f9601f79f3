/*
 * Gathers the XML helpers that sit below the document classes. Values are turned into escaped
 * attribute text, either in a QString or directly as UTF-8 in a growing buffer, and read back with
 * tolerant or strict parsers. Whole documents are loaded by finding the declared encoding,
 * decoding strictly, checking form and depth, and then building the DOM. The stream functions work
 * on raw bytes without parsing; their searches start at the current position and put it back
 * afterwards. Failed writes end in EWriteError.
 */
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include <QDir>
#include <QXmlStreamReader>
#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include "BusiModel/foundation/unAtomicWrite.h"
#include <QStringDecoder>
#include <QStringEncoder>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Stricter than GetXMLAttrBool: "Yes" or a word that merely begins with T counts as false here.
bool XMLStrToBool(const QString& text)
{
    return SameText(text, QStringLiteral("T")) || SameText(text, QStringLiteral("TRUE"));
}

QString XMLAttrText(QLatin1String AName, const QString& AValue)
{
    QString out;
    // The 4 stands for the blank, the equals sign and the two quotes; escapes in the value may
    // still make the string grow.
    out.reserve(AName.size() + AValue.size() + 4);
    AppendXMLAttr(out, AName, AValue);
    return out;
}

// True for the characters EntityOf leaves as they are: below "@" all from the blank on but
// the quotes, "&", "<" and ">".
static bool IsPlainXMLChar(char16_t c)
{
    // One bit per character from 0x20 to 0x3F, so "&" (0x26) is bit 6. The test for 0x40 must come
    // before the shift, which is defined for distances below 32.
    constexpr quint32 escaped = (1u << ('"' - 0x20)) | (1u << ('&' - 0x20)) | (1u << ('\'' - 0x20)) |
                                (1u << ('<' - 0x20)) | (1u << ('>' - 0x20));
    if (c >= 0x40)
        return c < 0xFFFE;
    return c >= 0x20 && !((escaped >> (c - 0x20)) & 1u);
}
static QStringView EntityOf(char16_t c);

void AppendXMLAttr(QString& out, QLatin1String AName, QStringView AValue)
{
    // Name, quotes and the value's leading run that needs no escape are written in one
    // step (usually the whole value); the rest goes through the escaping.
    const char16_t* v = AValue.utf16();
    const qsizetype n = AValue.size();
    qsizetype plain = 0;
    while (plain < n && IsPlainXMLChar(v[plain]))
        ++plain;
    const qsizetype at = out.size();
    // The value must not be a view into out: resizing may move the storage while v still points at
    // the old place.
    out.resize(at + AName.size() + 4 + plain);
    char16_t* p = reinterpret_cast<char16_t*>(out.data()) + at;
    *p++ = u' ';
    for (char c : AName)
        *p++ = char16_t(uchar(c));
    *p++ = u'=';
    *p++ = u'"';
    std::copy_n(v, plain, p);
    p += plain;
    if (plain == n) {
        *p = u'"';
        return;
    }
    // The resize reserved a place for the closing quote, which is not written yet. For name N and
    // value "a<b" six characters were added, five of them filled; the spare one goes before
    // "&lt;b" and the quote follow.
    out.chop(1);
    AppendXMLEncoded(out, AValue.mid(plain));
    out.append(QLatin1Char('"'));
}

void AppendXMLFloatAttr(QString& out, const char* AName, double AValue)
{
    // The texts of numbers need no escaping.
    char text[64];
    const qsizetype n = FormatFloatG(AValue, 15, text);
    const QLatin1String name(AName);
    const qsizetype at = out.size();
    // A length of zero or less from the formatter gives an attribute with an empty value.
    const qsizetype len = std::max<qsizetype>(n, 0);
    out.resize(at + name.size() + 4 + len);
    char16_t* p = reinterpret_cast<char16_t*>(out.data()) + at;
    *p++ = u' ';
    for (char c : name)
        *p++ = char16_t(uchar(c));
    *p++ = u'=';
    *p++ = u'"';
    for (qsizetype i = 0; i < len; ++i)
        *p++ = char16_t(uchar(text[i]));
    *p = u'"';
}

void AppendXMLInt(QString& out, qint64 AValue)
{
    // The longest value, -9223372036854775808, takes 20 characters. to_chars writes no terminating
    // zero, so the length comes from the returned pointer.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, AValue);
    out.append(QLatin1String(buf, r.ptr - buf));
}

void AppendXMLIntAttr(QString& out, const char* AName, qint64 AValue)
{
    out.append(QLatin1Char(' '));
    out.append(QLatin1String(AName));
    out.append(QLatin1String("=\""));
    AppendXMLInt(out, AValue);
    out.append(QLatin1Char('"'));
}

QString IntToXMLStr(qint32 v) { return IntToStr(v); }

QString Int64ToXMLStr(qint64 v) { return IntToStr(v); }

QString FloatToXMLStr(double v) { return FloatToStr(v); }

double XMLStrToFloat(const QString& text)
{
    double v;
    if (ValFloat(text, v) == 0)   // the usual case first
        return v;
    if (SameText(text, QStringLiteral("NAN")))
        return std::numeric_limits<double>::quiet_NaN();
    if (SameText(text, QStringLiteral("INF")))
        return std::numeric_limits<double>::infinity();
    if (SameText(text, QStringLiteral("-INF")))
        return -std::numeric_limits<double>::infinity();
    // Text that is neither a number nor one of the three special names ends as 0. Callers that
    // must notice bad input use TryXMLStrToFloat or XMLStrToFloatStrict.
    return StrToFloatDef(text, 0.0);
}

bool TryXMLStrToFloat(const QString& text, double& out)
{
    if (ValFloat(text, out) == 0)
        return true;
    // The special names are compared after trimming, which XMLStrToFloat does not do.
    const QString t = Trim(text);
    if (SameText(t, QStringLiteral("NAN")))
        out = std::numeric_limits<double>::quiet_NaN();
    else if (SameText(t, QStringLiteral("INF")))
        out = std::numeric_limits<double>::infinity();
    else if (SameText(t, QStringLiteral("-INF")))
        out = -std::numeric_limits<double>::infinity();
    else
        return TryStrToFloat(text, out);
    return true;
}

double XMLStrToFloatStrict(const QString& text)
{
    double v;
    if (TryXMLStrToFloat(text, v))
        return v;
    // Reached when the tolerant parse has failed; StrToFloat is called for the conversion error it
    // raises on such text.
    return StrToFloat(text);
}

// The replacement of a character in an attribute value; null for characters copied as they
// are. Tab and line breaks become character references, because a parser turns them into
// blanks when they stand in an attribute as they are; the other control characters (and the
// two non-characters) cannot stand in an XML file at all and become a blank like NUL.
static QStringView EntityOf(char16_t c)
{
    if (c >= 0x40 && c < 0xFFFE)
        return {};
    switch (c) {
    case u'&': return u"&amp;";
    case u'<': return u"&lt;";
    case u'>': return u"&gt;";
    case u'\'': return u"&apos;";
    case u'"': return u"&quot;";
    case u'\t': return u"&#9;";
    case u'\n': return u"&#10;";
    case u'\r': return u"&#13;";
    default: return (c < 0x20 || c >= 0xFFFE) ? QStringView(u" ") : QStringView();
    }
}

void AppendXMLEncoded(QString& out, QStringView text)
{
    const QChar* p = text.data();
    const qsizetype n = text.size();
    // Start of the stretch not yet copied. For "a&b" the escape at index 1 copies "a", adds
    // "&amp;" and sets run to 2; the append after the loop copies "b".
    qsizetype run = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (IsPlainXMLChar(p[i].unicode()))
            continue;
        const QStringView e = EntityOf(p[i].unicode());
        if (e.isNull())
            continue;
        out.append(p + run, i - run);
        out.append(e);
        run = i + 1;
    }
    out.append(p + run, n - run);
}

void TXMLUtf8Buffer::Grow(qsizetype ALen)
{
    // Doubling keeps the number of copies small over many appends, and the first term covers a
    // single piece larger than that. The old block is released below, so pointers into it are void
    // after this call.
    const qsizetype capacity = std::max({FSize + ALen, 2 * FCapacity, qsizetype(4096)});
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    if (FSize)
        std::copy_n(FData.get(), FSize, data.get());
    FData = std::move(data);
    FCapacity = capacity;
}

void TXMLUtf8Buffer::AppendText(const char16_t* AText, qsizetype ALen, bool AEscape)
{
    // Six bytes a character at most: "&quot;" and "&apos;"; a character of three bytes is one
    // UTF-16 unit, one of four two units.
    char* p = Room(6 * ALen);
    const char16_t* s = AText;
    const char16_t* const end = AText + ALen;
#if defined(__SSE2__)
    // Unsigned ranges compared as signed ones, both sides moved by 0x8000.
    const __m128i shift = _mm_set1_epi16(short(0x8000));
    // SSE2 compares 16-bit values as signed, and flipping the top bit keeps the unsigned order.
    // "A" (0x0041) becomes 0x8041, between the limits 0x8020 and 0x807F, while 0x4E00 becomes
    // 0xCE00 and lies above. Without escaping the lower limit is the smallest signed value, so
    // nothing falls below it.
    const __m128i below = _mm_set1_epi16(short((AEscape ? 0x20 : 0) ^ 0x8000));
    const __m128i above = _mm_set1_epi16(short(0x7F ^ 0x8000));
#endif
    while (s < end) {
#if defined(__SSE2__)
        // Eight characters a step while they are ASCII that stays as it is.
        for (; end - s >= 8; s += 8, p += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            const __m128i m = _mm_xor_si128(v, shift);
            __m128i other = _mm_or_si128(_mm_cmplt_epi16(m, below), _mm_cmpgt_epi16(m, above));
            if (AEscape)
                for (const char16_t c : {u'"', u'&', u'\'', u'<', u'>'})
                    other = _mm_or_si128(other, _mm_cmpeq_epi16(v, _mm_set1_epi16(short(c))));
            // One unsuitable character stops the whole group before anything of it is written; s
            // and p still point at its start, and the loop below takes over from there.
            if (_mm_movemask_epi8(other))
                break;
            // Packing puts the eight characters into the low eight bytes, and just those are
            // stored.
            _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(v, v));
        }
#endif
        // Then character by character up to the next ASCII after a character that is not.
        bool wide = false;
        for (; s < end; ++s) {
            const char16_t c = *s;
            if (c < 0x80) {
                // ASCII after a wide character leads back to the fast loop. Staying here through
                // the wide run avoids a fruitless group test for each character of Chinese text.
                if (wide)
                    break;
                const QStringView e = AEscape && !IsPlainXMLChar(c) ? EntityOf(c) : QStringView();
                if (e.isNull())
                    *p++ = char(c);
                else
                    for (const QChar ch : e)
                        *p++ = char(ch.unicode());
                continue;
            }
            wide = true;
            if (c < 0x800) {
                *p++ = char(0xC0 | (c >> 6));
                *p++ = char(0x80 | (c & 0x3F));
            } else if (c < 0xD800 || c > 0xDFFF) {
                // The same replacement as in EntityOf, which this branch does not call. Without
                // escaping, the two values are encoded like their neighbours.
                if (AEscape && c >= 0xFFFE) {
                    *p++ = ' ';
                } else {
                    *p++ = char(0xE0 | (c >> 12));
                    *p++ = char(0x80 | ((c >> 6) & 0x3F));
                    *p++ = char(0x80 | (c & 0x3F));
                }
            } else if (c < 0xDC00 && end - s > 1 && s[1] >= 0xDC00 && s[1] <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The low half is
                // skipped by the extra increment below.
                const char32_t u = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (s[1] - 0xDC00);
                *p++ = char(0xF0 | (u >> 18));
                *p++ = char(0x80 | ((u >> 12) & 0x3F));
                *p++ = char(0x80 | ((u >> 6) & 0x3F));
                *p++ = char(0x80 | (u & 0x3F));
                ++s;
            } else {
                // Half of a surrogate pair has no UTF-8 form: no byte is written for it, and the
                // flag records that this happened.
                FUnpaired = true;
            }
        }
    }
    Commit(p);
}

void AppendXMLFloatAttr(TXMLUtf8Buffer& out, const char* AName, double AValue)
{
    char text[64];
    const qsizetype len = std::max<qsizetype>(FormatFloatG(AValue, 15, text), 0);
    const qsizetype nameLen = qsizetype(std::char_traits<char>::length(AName));
    // The room asked for is exact: name, value, blank, equals sign and two quotes. The name is
    // copied byte for byte, so it must need no escaping.
    char* p = out.Room(nameLen + 4 + len);
    *p++ = ' ';
    p = std::copy_n(AName, nameLen, p);
    *p++ = '=';
    *p++ = '"';
    p = std::copy_n(text, len, p);
    *p++ = '"';
    out.Commit(p);
}

QString XMLEncodeStr(const QString& text)
{
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && EntityOf(p[i].unicode()).isNull())
        ++i;
    if (i == n)
        return text;   // nothing to escape: no copy
    QString out;
    out.reserve(n + 16);
    // Starts at 0 although i is already at the first character to escape, so the clean beginning
    // is copied together with that first replacement.
    qsizetype run = 0;
    for (; i < n; ++i) {
        const QStringView e = EntityOf(p[i].unicode());
        if (e.isNull())
            continue;
        out.append(p + run, i - run);
        out.append(e);
        run = i + 1;
    }
    out.append(p + run, n - run);
    return out;
}

QString WriteErrorMessage() { return QStringLiteral("保存时发生异常,请检查系统盘磁盘空间是否足够!"); }

void SafeWriteToStream(QIODevice* stream, const char* data, qsizetype len)
{
    // With nothing to write even a null stream is accepted; with data it counts as a failed write.
    if (len <= 0)
        return;
    qint64 written = -1;
    try {
        if (stream)
            written = stream->write(data, len);
    } catch (...) {
        // Exceptions from the device are folded into the same result as a short write, so callers
        // have one error type to handle.
        written = -1;
    }
    if (written != len)
        throw EWriteError(WriteErrorMessage());
}

void WriteXMLText(QIODevice* stream, QStringView text, int mode)
{
    if (text.isEmpty())
        return;
    if (mode == 1) {
        // The encoder is kept for each thread to avoid creating it anew for small pieces.
        // Stateless means nothing carries over between calls, so a surrogate pair must not be
        // split across two of them.
        thread_local QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        // requiredSpace is an upper bound; the real length is taken from the end pointer. Up to
        // 2048 bytes stay on the stack.
        QVarLengthArray<char, 2048> buf(utf8.requiredSpace(text.size()));
        const char* end = utf8.appendToBuffer(buf.data(), text);
        SafeWriteToStream(stream, buf.constData(), end - buf.constData());
    } else {
        // Characters outside the code page come out as "?".
        thread_local QStringEncoder gbk("GBK", QStringEncoder::Flag::Stateless);
        SafeWriteToStream(stream, gbk.encode(text));
    }
}

static const char* const WriteFailedProperty = "caWriteFailed";

void MarkStreamWriteFailed(QIODevice* stream)
{
    if (stream && !StreamWriteFailed(stream))
        stream->setProperty(WriteFailedProperty, true);
}

bool StreamWriteFailed(const QIODevice* stream)
{
    return stream && stream->property(WriteFailedProperty).toBool();
}

void ClearStreamWriteFailed(QIODevice* stream)
{
    // Setting an invalid QVariant removes a dynamic property from the object, so the stream is as
    // if it had not been marked.
    if (StreamWriteFailed(stream))
        stream->setProperty(WriteFailedProperty, QVariant());
}

// A QDomElement is a handle, so in these four setters the attribute lands in the caller's document
// although the node is passed by value.
void SetXMLAttrStr(QDomElement node, const QString& name, const QString& text) { node.setAttribute(name, text); }

void SetXMLAttrBool(QDomElement node, const QString& name, bool b) { node.setAttribute(name, BoolToXMLStr(b)); }

void SetXMLAttrInt(QDomElement node, const QString& name, qint32 v) { node.setAttribute(name, IntToXMLStr(v)); }

void SetXMLAttrFloat(QDomElement node, const QString& name, double v) { node.setAttribute(name, FloatToXMLStr(v)); }

int GetXMLAttrStr(const QDomElement& node, const QString& name, QString& text)
{
    // Both failures return -1, but a null node leaves text as it was while a missing attribute
    // clears it.
    if (node.isNull())
        return -1;
    if (!node.hasAttribute(name)) {
        text.clear();
        return -1;
    }
    text = node.attribute(name);
    return 0;
}

int GetXMLAttrBool(const QDomElement& node, const QString& name, bool& b)
{
    if (node.isNull() || !node.hasAttribute(name))
        return -1;
    const QString s = node.attribute(name);
    if (SameText(s, QStringLiteral("false")) || SameText(s, QStringLiteral("No")))
        b = false;
    else if (SameText(s, QStringLiteral("true")) || SameText(s, QStringLiteral("Yes")))
        b = true;
    else
        b = !s.isEmpty() && QStringView(u"TYty").contains(s[0]);
    return 0;
}

int GetXMLAttrInt(const QDomElement& node, const QString& name, qint32& v)
{
    if (node.isNull() || !node.hasAttribute(name))
        return -1;
    const QString s = node.attribute(name);
    qint64 wide = 0;
    const int code = ValInt(s, wide);
    if (code != 0)
        return code;
    // "$FFFFFFFF", read as 4294967295, fits 32 bits without a sign and becomes -1. The same number
    // in decimal is out of range: the text length, 10, is returned as the error code and v keeps
    // its value.
    const bool hex = s.contains(QLatin1Char('$')) || s.contains(QLatin1Char('x')) || s.contains(QLatin1Char('X'));
    if (wide >= std::numeric_limits<qint32>::min() && wide <= std::numeric_limits<qint32>::max())
        v = qint32(wide);
    else if (hex && wide >= 0 && wide <= qint64(std::numeric_limits<quint32>::max()))
        v = qint32(quint32(wide));   // hexadecimal colour words wrap like 32-bit values
    else
        return int(s.size());
    return 0;
}

int GetXMLAttrFloat(const QDomElement& node, const QString& name, double& v)
{
    if (node.isNull() || !node.hasAttribute(name))
        return -1;
    return ValFloat(node.attribute(name), v);
}

QDomElement FindXMLChildNode(const QDomNode& node, const QString& name)
{
    // Direct children are searched and the first name match decides. If that node is not an
    // element, the result is null.
    for (QDomNode c = node.firstChild(); !c.isNull(); c = c.nextSibling())
        if (c.nodeName() == name)
            return c.toElement();
    return QDomElement();
}

// --- DOM documents in code page 936 ------------------------------------------------

static bool IsNameStartChar(char32_t c)
{
    // The gaps matter: 0xD7 and 0xF7, the multiplication and division signs, are not letters and
    // are left out of the ranges around them.
    return c == ':' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xD6)
        || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D)
        || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F)
        || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF)
        || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

static bool IsNameChar(char32_t c)
{
    return IsNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool IsValidXMLName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        // Taken before the index moves over a low surrogate, so a name that begins with a pair is
        // still tested by the stricter rule for first characters.
        const bool first = i == 0;
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[i].unicode(), name[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(c))
            return false;
        if (!(first ? IsNameStartChar(c) : IsNameChar(c)))
            return false;
    }
    return true;
}

QString XMLSafeText(const QString& text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t c = out[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < out.size() && out[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        // One blank replaces one unit, so the length and the positions stay the same. Markup is
        // left alone, which lets the function run over finished XML.
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF || QChar::isSurrogate(c))
            out[i] = QLatin1Char(' ');
    }
    return out;
}

// The bytes of a text in GB2312 when every character of it is there and reads back the same
// in code page 936 (which is how these files are read); empty otherwise.
static QByteArray StrictGB2312(QStringView text)
{
    QStringEncoder encoder("GB2312");
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError() || AnsiToString(bytes) != text)
        return QByteArray();
    return bytes;
}

QByteArray XMLTextToGB2312(const QString& xml)
{
    const QString text = XMLSafeText(xml);
    QByteArray out = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n");
    const QByteArray all = StrictGB2312(text);
    // An empty result also means that the conversion failed, so an empty text has to be recognised
    // by itself.
    if (!all.isEmpty() || text.isEmpty())
        return out + all;
    // Some characters are not in GB2312 (also those that code page 936 adds to it). Inside a
    // tag and outside quotes they stand in a name, where no character reference may stand.
    QHash<char32_t, QByteArray> known;
    out.reserve(out.size() + text.size() * 2);
    bool inTag = false;
    char16_t quote = 0;
    for (qsizetype i = 0; i < text.size();) {
        const char16_t c = text[i].unicode();
        // The second unit needs no test, because XMLSafeText has already replaced surrogates
        // without a partner.
        const qsizetype len = (QChar::isHighSurrogate(c) && i + 1 < text.size()) ? 2 : 1;
        if (c < 0x80) {
            // Within quotes just the same quote character ends the value, so the ">" in a="x>y"
            // does not close the tag.
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (inTag) {
                if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '>')
                    inTag = false;
            } else if (c == '<') {
                inTag = true;
            }
            out += char(c);
            i += len;
            continue;
        }
        const QStringView one = QStringView(text).mid(i, len);
        const char32_t cp = len == 2 ? QChar::surrogateToUcs4(one[0], one[1]) : char32_t(c);
        auto hit = known.constFind(cp);
        if (hit == known.cend())
            hit = known.insert(cp, StrictGB2312(one));
        if (!hit->isEmpty())
            out += *hit;
        else if (inTag && !quote)
            throw EXMLError(QStringLiteral("XML名称中的字符\"%1\"不能以GB2312保存").arg(one.toString()));
        else
            out += "&#" + QByteArray::number(quint32(cp)) + ';';
        i += len;
    }
    return out;
}

void SaveXMLTextGB2312(const QString& xml, const QString& fileName)
{
    // Conversion may throw, and it does so before the file is touched.
    const QByteArray bytes = XMLTextToGB2312(xml);
    QString error;
    if (!AtomicWriteFile(NormalizePathSeparators(fileName), bytes, &error))
        throw EWriteError(QStringLiteral("文件\"%1\"写入失败：%2").arg(fileName, error));
}

// The encoding named by the XML declaration at the start of the bytes, in lower case.
static QByteArray DeclaredEncoding(const QByteArray& bytes)
{
    // The declaration must be the very first bytes. Files that begin with a byte order mark
    // therefore yield no name here, and the loader treats them as UTF-16 or UTF-8.
    if (!bytes.startsWith("<?xml"))
        return QByteArray();
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return QByteArray();
    const QByteArray decl = bytes.left(end);
    qsizetype p = decl.indexOf("encoding");
    if (p < 0)
        return QByteArray();
    // Steps over the eight letters of "encoding"; blanks are then allowed on both sides of the
    // equals sign.
    p += 8;
    while (p < decl.size() && decl[p] <= ' ')
        ++p;
    if (p >= decl.size() || decl[p] != '=')
        return QByteArray();
    ++p;
    while (p < decl.size() && decl[p] <= ' ')
        ++p;
    if (p >= decl.size() || (decl[p] != '"' && decl[p] != '\''))
        return QByteArray();
    const char quote = decl[p++];
    const qsizetype close = decl.indexOf(quote, p);
    return close < 0 ? QByteArray() : decl.mid(p, close - p).toLower();
}

QString XMLTooDeepMessage()
{
    return QStringLiteral("元素嵌套超过%1层，文件已损坏").arg(MaxXMLElementDepth);
}

namespace {

// The line and column (1-based, in bytes) of a byte offset.
void ByteLineColumn(const QByteArray& bytes, qsizetype offset, qint64& line, qint64& column)
{
    line = 1;
    qsizetype start = 0;
    for (qsizetype i = 0; i < offset && i < bytes.size(); ++i)
        if (bytes[i] == '\n') {
            ++line;
            start = i + 1;
        }
    column = offset - start + 1;
}

QString ReadFailedMessage(const QString& fileName, qint64 line, qint64 column, const QString& cause)
{
    return QStringLiteral("读取文件\"%1\"失败：第%2行第%3列，%4")
        .arg(QDir::toNativeSeparators(fileName))
        .arg(line)
        .arg(column)
        .arg(cause);
}

// Well-formed and no deeper than the limit: checked before the DOM parser, which takes long
// over deep nesting. False with the message.
bool CheckXMLText(const QString& fileName, const QString& text, QString& message)
{
    QXmlStreamReader reader(text);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType t = reader.readNext();
        // The depth grows on start tags alone, because the increment is evaluated after the type
        // test. The scan ends at the first element beyond the limit, so the rest of a deep file is
        // not read.
        if (t == QXmlStreamReader::StartElement && ++depth > MaxXMLElementDepth) {
            message = ReadFailedMessage(fileName, reader.lineNumber(), reader.columnNumber(), XMLTooDeepMessage());
            return false;
        }
        if (t == QXmlStreamReader::EndElement)
            --depth;
    }
    // The reader also reports its end after an error, so the loop alone does not tell a complete
    // document from a broken one.
    if (reader.hasError()) {
        message = ReadFailedMessage(fileName, reader.lineNumber(), reader.columnNumber(),
                                    QStringLiteral("XML格式错误（%1）").arg(reader.errorString()));
        return false;
    }
    return true;
}

} // namespace

// Turns a file into a DOM in steps that each end in a message with the position: read, find the
// encoding, decode, check form and depth, parse. On failure doc is left empty; the message is
// handed out when errorMessage is given.
bool LoadXMLDocument(const QString& fileName, QDomDocument& doc, QString* errorMessage)
{
    doc.clear();
    QString message;
    const auto fail = [&](const QString& m) {
        doc.clear();
        if (errorMessage)
            *errorMessage = m;
        return false;
    };
    QFile file(NormalizePathSeparators(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("读取文件\"%1\"失败：%2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty())
        return fail(ReadFailedMessage(fileName, 1, 1, QStringLiteral("文件是空的")));
    const QByteArray encoding = DeclaredEncoding(bytes);
    QString text;
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (encoding == "gb2312" || encoding == "gbk" || encoding == "cp936" || encoding == "windows-936"
        || encoding == "x-gbk" || encoding == "euc-cn") {
        // Tested first because many UTF-8 byte sequences are also valid in code page 936 and would
        // decode to wrong characters without an error.
        if (LooksLikeUtf8Text(bytes))
            return fail(ReadFailedMessage(fileName, 1, 1,
                                          QStringLiteral("文件声明的编码是%1，但内容是UTF-8编码的文字")
                                              .arg(QString::fromLatin1(encoding).toUpper())));
        qsizetype bad = 0;
        if (!DecodeCodePage936Strict(bytes, text, bad)) {
            qint64 line = 0;
            qint64 column = 0;
            ByteLineColumn(bytes, bad, line, column);
            return fail(ReadFailedMessage(fileName, line, column,
                                          QStringLiteral("字节不符合文件声明的编码%1")
                                              .arg(QString::fromLatin1(encoding).toUpper())));
        }
    } else if (!utf16 && (encoding == "gb18030" || encoding.isEmpty() || encoding == "utf-8" || encoding == "utf8")) {
        QStringDecoder decoder(encoding == "gb18030" ? "GB18030" : "UTF-8");
        text = decoder.decode(bytes);
        if (decoder.hasError()) {
            // The first character that did not decode.
            const qsizetype at = text.indexOf(QChar::ReplacementCharacter);
            qsizetype offset = 0;
            if (at > 0) {
                QStringEncoder encoder(encoding == "gb18030" ? "GB18030" : "UTF-8");
                offset = QByteArray(encoder.encode(QStringView(text).left(at))).size();
            }
            qint64 line = 0;
            qint64 column = 0;
            ByteLineColumn(bytes, offset, line, column);
            return fail(ReadFailedMessage(fileName, line, column,
                                          QStringLiteral("字节不符合文件声明的编码%1")
                                              .arg(encoding.isEmpty() ? QStringLiteral("UTF-8")
                                                                      : QString::fromLatin1(encoding).toUpper())));
        }
    } else {
        text = QString::fromUtf8(bytes);
        if (!encoding.isEmpty() || utf16) {
            // The UTF-16 decoder takes the byte order from the mark at the start. For other
            // encodings the declared name goes to Qt, and a name Qt does not know is reported as
            // such.
            QStringDecoder named(utf16 ? QStringDecoder(QStringDecoder::Utf16) : QStringDecoder(encoding.constData()));
            if (!named.isValid())
                return fail(ReadFailedMessage(fileName, 1, 1,
                                              QStringLiteral("不认识文件声明的编码%1").arg(QString::fromLatin1(encoding))));
            text = named.decode(bytes);
            if (named.hasError())
                return fail(ReadFailedMessage(fileName, 1, 1,
                                              QStringLiteral("字节不符合文件声明的编码%1").arg(QString::fromLatin1(encoding))));
        }
    }
    // Must stay ahead of setContent, which would otherwise build the deep tree before the limit
    // could refuse it.
    if (!CheckXMLText(fileName, text, message))
        return fail(message);
    QString cause;
    int line = 0;
    int column = 0;
    if (!doc.setContent(text, &cause, &line, &column))
        return fail(ReadFailedMessage(fileName, line, column, QStringLiteral("XML格式错误（%1）").arg(cause)));
    return true;
}

namespace {


qint64 FindBytes(QIODevice* stream, const QByteArray& needle)
{
    if (!stream || needle.isEmpty())
        return -1;
    const qint64 len = needle.size();
    // At least twice the text's length, so a full block leaves room to move forward after stepping
    // back len - 1 bytes.
    const qint64 block = std::max<qint64>(1024, 2 * len);
    const qint64 saved = stream->pos();
    const qint64 size = stream->size();
    const std::string_view what(needle.constData(), size_t(len));
    QByteArray buf(block, Qt::Uninitialized);
    qint64 result = -1;
    for (;;) {
        const qint64 got = stream->read(buf.data(), block);
        if (got <= 0)
            break;
        const size_t hit = std::string_view(buf.constData(), size_t(got)).find(what);
        const qint64 after = stream->pos();
        if (hit != std::string_view::npos) {
            // Position after the read, less the bytes read, is where the block began; adding the
            // hit gives an absolute position in the stream.
            result = after - got + qint64(hit);
            break;
        }
        // Step back so that a text straddling two blocks is found in the next one.
        if (after > len - 1 && after < size && got > len - 1)
            stream->seek(after - (len - 1));
    }
    stream->seek(saved);
    return result;
}

} // namespace

qint64 FindTextInStream(QIODevice* stream, const QString& text) { return FindBytes(stream, text.toUtf8()); }

void CopyStreamRange(QIODevice* source, QIODevice* dest, qint64 from, qint64 to)
{
    // An empty or reversed range copies nothing.
    if (!source || !dest || to <= from)
        return;
    const qint64 saved = source->pos();
    if (source->seek(from)) {
        QByteArray buf(qMin<qint64>(to - from, 64 * 1024), Qt::Uninitialized);
        qint64 left = to - from;
        while (left > 0) {
            const qint64 got = source->read(buf.data(), qMin<qint64>(left, buf.size()));
            // A source that ends before "to" ends the copy without an error; the bytes read so far
            // are already in dest.
            if (got <= 0)
                break;
            SafeWriteToStream(dest, buf.constData(), got);
            left -= got;
        }
    }
    source->seek(saved);
}

int CopyTagAttrsToStream(QIODevice* source, QIODevice* dest, const QString& tagName)
{
    if (!source || !dest)
        return 0;
    const QByteArray open = "<" + tagName.toUtf8();
    const qint64 saved = source->pos();
    const qint64 start = FindBytes(source, open);
    if (start < 0)
        return 0;
    // The copy begins right after the tag name and ends before the next ">", so from <A x="1"> it
    // takes x="1" with its leading blank.
    const qint64 attrs = start + open.size();
    source->seek(attrs);
    const qint64 close = FindBytes(source, QByteArrayLiteral(">"));
    source->seek(saved);
    if (close < 0)
        return 0;
    const qint64 destPos = dest->pos();
    CopyStreamRange(source, dest, attrs, close);
    // Puts dest back to where the copied attributes begin; a caller that wants to write behind
    // them has to move on first.
    dest->seek(destPos);
    return 0;
}

QString StreamAttrValue(QIODevice* stream, const QString& attrName)
{
    if (!stream)
        return QString();
    // Equals sign and opening quote belong to the search text, so the value starts right behind
    // the match. Attributes written with single quotes are not found.
    const QByteArray key = attrName.toUtf8() + "=\"";
    const qint64 saved = stream->pos();
    QString value;
    const qint64 at = FindBytes(stream, key);
    if (at >= 0) {
        const qint64 begin = at + key.size();
        stream->seek(begin);
        const qint64 end = FindBytes(stream, QByteArrayLiteral("\""));
        // Equality is an empty value; a missing closing quote gives -1 and leaves the result
        // empty. The bytes are decoded as UTF-8, but entities such as "&amp;" stay as written.
        if (end >= begin) {
            stream->seek(begin);
            value = QString::fromUtf8(stream->read(end - begin));
        }
    }
    stream->seek(saved);
    return value;
}

bool StreamAttrIsTrue(QIODevice* stream, const QString& attrName)
{
    // Just the one-letter form that PatchBoolFlagInStream writes is accepted, in either case;
    // "TRUE" is false here.
    return SameText(StreamAttrValue(stream, attrName), QStringLiteral("T"));
}

void PatchBoolFlagInStream(QIODevice* stream, const QString& text, bool b)
{
    const QByteArray needle = text.toUtf8();
    const qint64 at = FindBytes(stream, needle);
    if (at < 0)
        return;
    // The single byte behind the text is overwritten in place, so the stream keeps its length when
    // a one-letter flag already stands there. Afterwards the position is behind the flag; when the
    // text is not found, position and content stay unchanged.
    stream->seek(at + needle.size());
    SafeWriteToStream(stream, b ? "T" : "F", 1);
}
