/*
 * Converts numbers, dates, Booleans, paths and lists to and from text, and compares texts ignoring
 * ASCII case, in plain functions that keep no changing state and need no order of calls. Number
 * texts pass through a strict scanner first: ValInt for integers, ValFloat for floats, which hands
 * checked text to ParseCheckedDouble. The Try functions turn the scanner's position code into a
 * bool, and the StrTo functions turn a failure into a default or an exception. Writing floats goes
 * through FormatFloatG, whose text TryStrToFloat can read back for finite values. Name=Value edits
 * find their line through IndexOfName, and comma lists have a general reader plus quicker UTF-8
 * paths that fall back to it.
 */
#include "BusiModel/foundation/unSysUtils.h"
#include <QLocale>
#include "BusiModel/foundation/unCaExceptions.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <QVarLengthArray>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Parses an already checked number text independently of the C locale (strtod would take
// the decimal separator of LC_NUMERIC, which the application sets from the environment).
static double ParseCheckedDouble(QStringView text)
{
    // ValFloat has let only ASCII digits, sign, point and exponent through, so narrowing each
    // character to one byte loses nothing.
    QVarLengthArray<char, 64> ascii(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        ascii[i] = char(text[i].unicode());
    const char* b = ascii.constData();
    const char* e = b + ascii.size();
    // from_chars takes no leading "+", so the sign is cut off here and a minus is put back on the
    // double at the end, which also keeps "-0" as negative zero.
    const bool neg = b < e && *b == '-';
    if (b < e && (*b == '+' || *b == '-'))
        ++b;
    double v = 0;
    const auto r = std::from_chars(b, e, v, std::chars_format::general);
    // from_chars leaves v alone when the number does not fit a double. The sign of the exponent
    // then tells which end was passed: "1e-400" gives 0 and "1e400" gives infinity.
    if (r.ec == std::errc::result_out_of_range) {
        const bool tiny = text.contains(u"e-") || text.contains(u"E-");
        v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return neg ? -v : v;
}

static inline ushort AsciiUpper(ushort c) { return (c >= 'a' && c <= 'z') ? ushort(c - 32) : c; }
static inline ushort AsciiLower(ushort c) { return (c >= 'A' && c <= 'Z') ? ushort(c + 32) : c; }

// Folding to upper case decides where the characters between "Z" and "a" sort: "_" (95) comes
// after "B" (66), so "a_" is greater than "ab". When one text is the beginning of the other, the
// shorter one is smaller.
static int CompareAsciiText(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const QChar* pa = a.data();
    const QChar* pb = b.data();
    for (qsizetype i = 0; i < n; ++i) {
        const ushort ca = AsciiUpper(pa[i].unicode());
        const ushort cb = AsciiUpper(pb[i].unicode());
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareText(const QString& a, const QString& b) { return CompareAsciiText(a, b); }

int CompareText(QStringView a, QStringView b) { return CompareAsciiText(a, b); }

// The size test settles most unequal pairs without reading a character; it is valid because
// folding ASCII case never changes a length.
bool SameText(const QString& a, const QString& b) { return a.size() == b.size() && CompareAsciiText(a, b) == 0; }

bool SameTextAsAny(const QString& AText, std::initializer_list<const char16_t*> AWords)
{
    for (const char16_t* word : AWords) {
        const QStringView view(word);
        if (AText.size() == view.size() && CompareAsciiText(AText, view) == 0)
            return true;
    }
    return false;
}

bool EndsText(const QString& ASubText, const QString& AText)
{
    return ASubText.size() <= AText.size() &&
           CompareAsciiText(QStringView(AText).right(ASubText.size()), ASubText) == 0;
}

QString UpperCaseAscii(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = QChar(AsciiUpper(c.unicode()));
    return r;
}

QString LowerCaseAscii(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = QChar(AsciiLower(c.unicode()));
    return r;
}

// Tries the cheapest answer first: pure ASCII is returned as it is, then the whole text is tested
// in one conversion, and only a text that fails this is taken apart character by character.
QString ToAnsiText(const QString& s)
{
    bool ascii = true;
    for (QChar c : s)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return s;
    // A part counts as representable only if encoding and decoding give back the same text. New
    // converters for each part keep an error met in one part from being reported for the next.
    const auto roundTrips = [](const QString& part) {
        QStringEncoder encoder("GBK");
        QStringDecoder decoder("GBK");
        const QByteArray bytes = encoder.encode(part);
        // decode() returns a proxy that does its work when turned into a QString, so hasError()
        // has to be asked after the comparison; the left-to-right order of && ensures that.
        return !encoder.hasError() && QString(decoder.decode(bytes)) == part && !decoder.hasError();
    };
    if (roundTrips(s))
        return s;
    // Some characters are missing from the code page: find them one at a time.
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size();) {
        // A surrogate pair is tested as one character, so a pair the code page lacks becomes a
        // single "?" and is never split into two halves.
        const qsizetype len = (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) ? 2 : 1;
        const QString one = s.mid(i, len);
        out += (one.at(0).unicode() < 0x80 || roundTrips(one)) ? one : QStringLiteral("?");
        i += len;
    }
    return out;
}

int CompareStr(const QString& a, const QString& b)
{
    // QString::compare promises only the sign of its result; callers get exactly -1, 0 or 1.
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QByteArray CodecNameOfCodePage(QByteArrayView ACodePage)
{
    QByteArray name = ACodePage.trimmed().toByteArray().toUpper();
    // At most one prefix is removed, after trimming and upper-casing: " dos850" becomes "850" and
    // then "IBM850".
    for (const char* prefix : {"ANSI_", "DOS", "CP", "WINDOWS-"})
        if (name.startsWith(prefix)) {
            name = name.mid(qstrlen(prefix));
            break;
        }
    bool ok = false;
    const int page = name.toInt(&ok);
    // A name that is no number passes only in these four spellings, "UTF8" being rewritten as
    // "UTF-8". An empty name also ends here and gives an empty result.
    if (!ok)
        return name == "GBK" || name == "GB2312" || name == "UTF-8" || name == "UTF8" ? (name == "UTF8" ? "UTF-8" : name)
                                                                                  : QByteArray();
    switch (page) {
    case 936: return "GBK";
    case 950: return "Big5";
    case 932: return "Shift_JIS";
    case 949: return "windows-949";
    case 874: return "windows-874";
    case 65001: return "UTF-8";
    case 437: case 850: case 852: case 855: case 857: case 860: case 861: case 863: case 864: case 865: case 866:
    case 869: return "IBM" + QByteArray::number(page);
    default: break;
    }
    if (page >= 1250 && page <= 1258)
        return "windows-" + QByteArray::number(page);
    return {};
}

QByteArray StringToAnsi(const QString& s)
{
    QStringEncoder encoder("GBK");
    return encoder.encode(s);
}

QString AnsiToString(const QByteArray& bytes)
{
    QStringDecoder decoder("GBK");
    return decoder.decode(bytes);
}

// The result points into the text of s and is valid only as long as that text is. A text of
// nothing but blanks gives an empty view.
QStringView TrimView(QStringView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b].unicode() <= 0x20)
        ++b;
    while (e > b && s[e - 1].unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

QString LineFeedBreaks(QString s)
{
    // The pairs must go first: if lone CRs were replaced before them, each CR LF would turn into
    // two line feeds.
    return s.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QString Trim(const QString& s)
{
    const QStringView t = TrimView(s);
    // The view lies inside s, so the distance between the two pointers is the index of the first
    // character kept. A text with nothing to trim is returned without copying its characters.
    return t.size() == s.size() ? s : s.mid(t.constData() - s.constData(), t.size());
}

QString TrimRight(const QString& s)
{
    qsizetype e = s.size();
    while (e > 0 && s[e - 1].unicode() <= 0x20)
        --e;
    return e == s.size() ? s : s.left(e);
}

// AOut gets no terminating zero, so callers must use the returned length.
qsizetype FormatFloatG(double v, int digits, char (&AOut)[64])
{
    const auto put = [&AOut](const char* AText) {
        const qsizetype n = qsizetype(std::strlen(AText));
        std::memcpy(AOut, AText, size_t(n));
        return n;
    };
    if (std::isnan(v))
        return put("NAN");
    if (std::isinf(v))
        return put(v > 0 ? "INF" : "-INF");
    // Negative zero equals 0 here as well and is written without its sign.
    if (v == 0)
        return put("0");
    // A whole number of up to 15 digits is written with all of them, as %g writes it.
    if (digits >= 15 && std::fabs(v) < 1e15 && std::trunc(v) == v)
        return std::to_chars(AOut, AOut + sizeof AOut, qint64(v)).ptr - AOut;
    // to_chars writes what printf's %g writes in the "C" locale, whatever LC_NUMERIC says.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    // A failure here means that the text for this many digits does not fit the buffer.
    if (r.ec != std::errc())
        return -1;
    const char* end = r.ptr;
    // Without an exponent find returns end, and the copy of the mantissa below is then already the
    // whole text.
    const char* e = std::find(static_cast<const char*>(buf), end, 'e');
    qsizetype n = e - buf;
    std::memcpy(AOut, buf, size_t(n));
    if (e == end)
        return n;
    // "1.5e-07" -> "1.5E-7", "1e+20" -> "1E20"
    AOut[n++] = 'E';
    const char* p = e + 1;
    if (*p == '-')
        AOut[n++] = '-';
    if (*p == '-' || *p == '+')
        ++p;
    // Leading zeros of the exponent are skipped, but its last digit is kept whatever it is: "07"
    // becomes "7".
    while (p + 1 < end && *p == '0')
        ++p;
    while (p < end)
        AOut[n++] = *p++;
    return n;
}

QString FloatToStrG(double v, int digits)
{
    char text[64];
    const qsizetype n = FormatFloatG(v, digits, text);
    return n < 0 ? QString() : QString::fromLatin1(text, n);
}

bool FloatTextValue(double v, double& out)
{
    // A whole number below 10^15 is written with all its digits and read back exactly; "0"
    // is read as +0 whatever the sign of the zero written.
    if (std::fabs(v) < 1e15 && std::trunc(v) == v) {
        out = v + 0.0;
        return true;
    }
    char text[64];
    const qsizetype n = FormatFloatG(v, 15, text);
    if (n < 0)
        return false;
    // The very reading TryStrToFloat gives the text, on a copy that needs no allocation.
    char16_t wide[64];
    for (qsizetype i = 0; i < n; ++i)
        wide[i] = char16_t(uchar(text[i]));
    return TryStrToFloat(QStringView(wide, n), out);
}

QString FloatToStr(double v) { return FloatToStrG(v, 15); }

QString IntToStr(qint64 v)
{
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, r.ptr - buf);
}

QString FloatToStrFixed(double v, int decimals)
{
    // QString::number would write these as "nan" and "inf"; the spellings here match those of
    // FormatFloatG.
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    return QString::number(v, 'f', decimals);
}

QString FormatFloatGrouped(double v, int decimals)
{
    QLocale locale;
    // The default locale may have been told to leave out the group separators, so that option is
    // cleared on this copy. In an American English locale 1234567.891 with 2 decimals gives
    // "1,234,567.89".
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(v, 'f', decimals);
}

bool TryStrToFloat(const QString& s, double& out) { return TryStrToFloat(QStringView(s), out); }

bool TryStrToFloat(QStringView s, double& out)
{
    // ValFloat skips blanks only in front and reports one at the end as a bad character (position
    // 4 in "1.5 "), so both ends are trimmed first.
    const QStringView t = s.trimmed();
    if (t.isEmpty())
        return false;
    // Only digits, sign, point and an exponent: no "inf", "nan" or hexadecimal forms.
    double v;
    // The value is read into a local, so out keeps its old value on failure. A number too large
    // for a double is no failure: "1e400" succeeds with infinity.
    if (ValFloat(t, v) != 0)
        return false;
    out = v;
    return true;
}

double StrToFloatDef(const QString& s, double def)
{
    double v;
    return TryStrToFloat(s, v) ? v : def;
}

double RoundTo(double AValue, int ADigit)
{
    if (ADigit < -20 || ADigit > 20)
        throw ERangeError();
    // The powers of ten up to 1e20 are exact doubles: a table spares pow on paths that round
    // every point they compare.
    static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9, 1e10,
                                        1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20};
    // nearbyint rounds in the current mode, which the program leaves at to-nearest-even.
    if (ADigit < 0) {
        // Negative powers such as 0.01 are no exact doubles, so the value is multiplied by the
        // exact 100 and divided by it again. RoundTo(0.125, -2) gives 12.5, then the even 12, then
        // 0.12.
        const double factor = Powers[-ADigit];
        return std::nearbyint(AValue * factor) / factor;
    }
    // For whole places the scaling is the other way round: RoundTo(1250, 2) gives 12.5, then 12,
    // then 1200.
    const double factor = Powers[ADigit];
    return std::nearbyint(AValue / factor) * factor;
}

double StrToFloat(const QString& s)
{
    double v;
    if (!TryStrToFloat(s, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
    return v;
}

// out is written only on success. Blanks after the number are not accepted: "5 " returns 2.
int ValInt(const QString& s, qint64& out)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s[i] == QLatin1Char(' '))
        ++i;
    if (i >= n)
        return int(i + 1);
    bool neg = false;
    // The sign stands before the base mark, so "-$10" is -16. A sign or a base mark with nothing
    // after it fails at the position just past the text.
    if (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')) {
        neg = s[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && s[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && s[i] == QLatin1Char('0') && (s[i + 1] == QLatin1Char('x') || s[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return int(i + 1);
    quint64 acc = 0;
    // The digits are gathered without a sign, so a negative number may reach one more than the
    // largest qint64, the magnitude of the smallest one.
    const quint64 limit = neg ? quint64(std::numeric_limits<qint64>::max()) + 1 : quint64(std::numeric_limits<qint64>::max());
    for (; i < n; ++i) {
        const ushort c = s[i].unicode();
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return int(i + 1);
        // Tests for overflow before it can happen. With the limit 9223372036854775807 and
        // 922337203685477580 gathered so far, a next digit 7 still passes, because (limit - 7) /
        // 10 is that same number, while 8 gives one less and is refused at its own position.
        if (acc > (limit - quint64(d)) / quint64(base))
            return int(i + 1);
        acc = acc * quint64(base) + quint64(d);
    }
    // Negating while still unsigned is well defined for the smallest qint64 too, whose magnitude
    // has no positive qint64.
    out = neg ? qint64(0 - acc) : qint64(acc);
    return 0;
}

int ValFloat(const QString& s, double& out) { return ValFloat(QStringView(s), out); }

int ValFloat(QStringView s, double& out)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s[i] == QLatin1Char(' '))
        ++i;
    // The place of the sign or first digit is kept because from_chars, unlike this scan, skips no
    // blanks.
    const qsizetype start = i;
    auto isDigit = [&](qsizetype k) { return k < n && s[k] >= QLatin1Char('0') && s[k] <= QLatin1Char('9'); };
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        ++i;
    qsizetype digits = 0;
    for (; isDigit(i); ++i)
        ++digits;
    // Here i stands at the end of the text and no point or exponent was met, so the last digits
    // characters are the whole number without its sign. Leading zeros count towards the 15.
    if (i == n && digits > 0 && digits <= 15) {
        // A whole number of up to 15 digits is a double exactly: the general reading is not
        // needed (expressions convert many such numbers).
        qint64 v = 0;
        for (qsizetype k = i - digits; k < i; ++k)
            v = v * 10 + (s[k].unicode() - '0');
        // The minus is applied to the double and not to the integer, so that "-0" gives negative
        // zero here as it does in ParseCheckedDouble.
        out = s[start] == QLatin1Char('-') ? -double(v) : double(v);
        return 0;
    }
    if (i < n && s[i] == QLatin1Char('.'))
        for (++i; isDigit(i); ++i)
            ++digits;
    // Digits on both sides of the point were counted together, so ".5" and "5." are numbers, while
    // "." alone fails at position 2.
    if (digits == 0)
        return int(i + 1);
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
            ++i;
        // An exponent mark needs at least one digit after it: "1e" fails at position 3.
        if (!isDigit(i))
            return int(i + 1);
        while (isDigit(i))
            ++i;
    }
    if (i < n)
        return int(i + 1);
    out = ParseCheckedDouble(s.mid(start));
    return 0;
}

bool TryStrToInt64(const QString& s, qint64& out)
{
    qint64 v = 0;
    if (ValInt(s, v) != 0)
        return false;
    out = v;
    return true;
}

bool TryStrToInt(const QString& s, qint32& out)
{
    qint64 v = 0;
    // The text is read as 64 bits and then checked against the 32-bit range, so "$FFFFFFFF" is
    // 4294967295 and is refused, not taken as -1.
    if (ValInt(s, v) != 0 || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return false;
    out = qint32(v);
    return true;
}

qint32 StrToIntDef(const QString& s, qint32 def)
{
    qint32 v;
    return TryStrToInt(s, v) ? v : def;
}

qint32 StrToInt(const QString& s)
{
    qint32 v;
    if (!TryStrToInt(s, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
    return v;
}

QString BoolToStr(bool b, bool UseBoolStrs)
{
    if (UseBoolStrs)
        return b ? QStringLiteral("True") : QStringLiteral("False");
    return b ? QStringLiteral("-1") : QStringLiteral("0");
}

bool TryStrToBool(const QString& s, bool& out)
{
    // The number reading comes first, so both forms BoolToStr writes can be read back. It allows
    // blanks around the number; the words must match without any, so " True" is refused.
    double number = 0;
    if (TryStrToFloat(s, number)) {
        out = number != 0;
        return true;
    }
    if (SameText(s, QStringLiteral("True"))) {
        out = true;
        return true;
    }
    if (SameText(s, QStringLiteral("False"))) {
        out = false;
        return true;
    }
    return false;
}

bool StrToBool(const QString& s)
{
    bool b = false;
    if (!TryStrToBool(s, b))
        throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(s));
    return b;
}

static const QDateTime& DayZero()
{
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0), Qt::LocalTime);
    return zero;
}

// Before day zero the time of day is subtracted, so that the fraction's size is still the time:
// 1899-12-29 06:00 gives -1 and 0.25, hence -1.25. Days are counted between calendar dates and the
// time is read off the clock, so a daylight-saving change does not shift the result.
double DateTimeToDays(const QDateTime& dt)
{
    const qint64 days = DayZero().date().daysTo(dt.date());
    const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    return days >= 0 ? double(days) + frac : double(days) - frac;
}

QDateTime DaysToDateTime(double days)
{
    // trunc cuts towards zero, the reverse of DateTimeToDays: -1.25 splits into day -1 and 0.25,
    // which is 06:00 on 1899-12-29. With floor the date would be a day too early.
    const double whole = std::trunc(days);
    const double frac = std::fabs(days - whole);
    const QDate d = DayZero().date().addDays(qint64(whole));
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(std::llround(frac * 86400000.0)) % 86400000), Qt::LocalTime);
}

QString DateTimeToStr(const QDateTime& dt)
{
    // Milliseconds are not written, yet they count for the midnight test: half a second past
    // midnight gives the date with "00:00:00".
    const QTime t = dt.time();
    if (t.msecsSinceStartOfDay() == 0)
        return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

bool TryStrToDateTime(const QString& s, QDateTime& out)
{
    // The \2 demands the same separator twice, so "2024-1/5" is refused. The year is taken as
    // written: "24-1-5" lies in the year 24.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{1,4})([-/])(\d{1,2})\2(\d{1,2})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    const QRegularExpressionMatch m = pattern.match(s);
    if (!m.hasMatch())
        return false;
    const QDate date(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    // Missing seconds are an empty capture, which toInt reads as 0. The pattern checks only how
    // many digits there are; an hour of 25 or a 30 February is caught by the isValid tests below.
    const QTime time = m.captured(5).isEmpty()
                           ? QTime(0, 0)
                           : QTime(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt());
    if (!date.isValid() || !time.isValid())
        return false;
    out = QDateTime(date, time, Qt::LocalTime);
    return true;
}

QString NormalizePathSeparators(const QString& path)
{
    QString r = path;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return r;
}

// An empty path becomes "/", because it does not end with a delimiter either.
QString IncludeTrailingPathDelimiter(const QString& path)
{
    QString r = NormalizePathSeparators(path);
    if (!r.endsWith(QLatin1Char('/')))
        r += QLatin1Char('/');
    return r;
}

QString ExcludeTrailingPathDelimiter(const QString& path)
{
    QString r = NormalizePathSeparators(path);
    // Several delimiters at the end all go, but a path of just "/" keeps its one character.
    while (r.size() > 1 && r.endsWith(QLatin1Char('/')))
        r.chop(1);
    return r;
}

QString ExtractFileName(const QString& path)
{
    const QString p = NormalizePathSeparators(path);
    // Without a delimiter lastIndexOf gives -1, so the text from index 0, the whole path, is the
    // name; ExtractFilePath gets its empty folder from the same sum.
    return p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ExtractFilePath(const QString& path)
{
    const QString p = NormalizePathSeparators(path);
    return p.left(p.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ExtractFileExt(const QString& path)
{
    // The dot is looked for in the file name only, so "a.b/c" has no extension. Only the last dot
    // counts: "x.tar.gz" gives ".gz".
    const QString name = ExtractFileName(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

QString ChangeFileExt(const QString& path, const QString& ext)
{
    const QString p = NormalizePathSeparators(path);
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = p.lastIndexOf(QLatin1Char('.'));
    // A dot before the last delimiter belongs to a folder: "a.b/c" with ".xml" becomes
    // "a.b/c.xml". ext has to bring its own dot, and an empty ext removes the extension.
    return (dot > slash ? p.left(dot) : p) + ext;
}

QString ExpandFileName(const QString& path)
{
    if (path.isEmpty())
        return QString();
    return QDir::cleanPath(QFileInfo(NormalizePathSeparators(path)).absoluteFilePath());
}

QString NameOfLine(const QString& line)
{
    // The first "=" divides the line, so "a=b=c" has the name "a" and the value "b=c". A line
    // without one is all name here, though IndexOfName passes over such lines.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? line : line.left(eq);
}

QString ValueOfLine(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.mid(eq + 1);
}

int IndexOfName(const QStringList& lines, const QString& name)
{
    for (int i = 0; i < lines.size(); ++i) {
        const qsizetype eq = lines[i].indexOf(QLatin1Char('='));
        if (eq >= 0 && SameText(lines[i].left(eq), name))
            return i;
    }
    return -1;
}

QString ValueOfName(const QStringList& lines, const QString& name)
{
    const int i = IndexOfName(lines, name);
    return i < 0 ? QString() : ValueOfLine(lines[i]);
}

void SetValueOfName(QStringList& lines, const QString& name, const QString& value)
{
    // Only the first line of that name is changed or removed; after a removal, a later duplicate
    // becomes the one ValueOfName finds. A replaced line takes the name in the caller's upper and
    // lower case.
    const int i = IndexOfName(lines, name);
    if (value.isEmpty()) {
        if (i >= 0)
            lines.removeAt(i);
        return;
    }
    const QString line = name + QLatin1Char('=') + value;
    if (i >= 0)
        lines[i] = line;
    else
        lines.append(line);
}

QString ToCommaText(const QStringList& items)
{
    // Written bare, a lone empty value would read back as an empty list.
    if (items.size() == 1 && items.front().isEmpty())
        return QStringLiteral("\"\"");
    QStringList out;
    out.reserve(items.size());
    for (const QString& item : items) {
        bool quote = false;
        for (QChar c : item)
            if (c.unicode() <= ' ' || c == QLatin1Char(',') || c == QLatin1Char('"')) {
                quote = true;
                break;
            }
        if (quote) {
            QString q = item;
            // Inner quotes are doubled before the outer ones are added: the item a"b is written as
            // "a""b".
            q.replace(QLatin1String("\""), QLatin1String("\"\""));
            out.append(QLatin1Char('"') + q + QLatin1Char('"'));
        } else {
            out.append(item);
        }
    }
    return out.join(QLatin1Char(','));
}

// Each round starts at a character above blank and reads one item, quoted or bare, then the blanks
// after it and at most one delimiter. So "a b" and "a , b" both give two items, and ",a" begins
// with an empty one.
QStringList FromDelimitedText(const QString& text, QChar delimiter)
{
    QStringList out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].unicode() <= ' ')
        ++i;
    while (i < n) {
        QString item;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            // A quoted item ends at the first quote that is not doubled, or at the end of the text
            // when none closes it. Blanks and delimiters inside are taken as they are.
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            // One copy of the run instead of a growing text: lists of ID paths run long.
            const qsizetype start = i;
            while (i < n && text[i].unicode() > ' ' && text[i] != delimiter)
                ++i;
            item = text.mid(start, i - start);
        }
        out.append(item);
        while (i < n && text[i].unicode() <= ' ')
            ++i;
        if (i < n && text[i] == delimiter) {
            ++i;
            while (i < n && text[i].unicode() <= ' ')
                ++i;
            // A delimiter at the very end still announces an item, so "a," gives "a" and an empty
            // text; the loop would stop without adding it.
            if (i >= n)
                out.append(QString());
        }
    }
    return out;
}

QStringList FromCommaText(const QString& text) { return FromDelimitedText(text, QLatin1Char(',')); }

QStringList FromCommaTextUtf8(QByteArrayView Utf8)
{
    QStringList out;
    if (Utf8.isEmpty())
        return out;
    // Testing single bytes is enough, because in UTF-8 the bytes of a character outside ASCII are
    // all 0x80 or above and never look like a blank, quote or comma. For the same reason the list
    // can be cut at commas before it is converted.
    for (const char c : Utf8)
        if (uchar(c) <= ' ' || c == '"')
            return FromCommaText(QString::fromUtf8(Utf8));
    out.reserve(Utf8.count(',') + 1);
    qsizetype start = 0;
    for (;;) {
        const qsizetype comma = Utf8.indexOf(',', start);
        const qsizetype end = comma < 0 ? Utf8.size() : comma;
        out.append(QString::fromUtf8(Utf8.sliced(start, end - start)));
        if (comma < 0)
            return out;
        start = comma + 1;
    }
}

namespace {

// What a comma list's bytes hold: a blank or quote (the general reader's case), bytes
// outside ASCII, and how many commas.
struct TCommaScan {
    // Once this is set the other two fields are unfinished, since the scan stops at the first such
    // byte; test it before using them.
    bool Special = false;
    bool Ascii = true;
    size_t Commas = 0;
};

TCommaScan ScanCommaBytes(QByteArrayView Utf8)
{
    TCommaScan scan;
    const char* p = Utf8.data();
    const char* const end = p + Utf8.size();
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' '), quote = _mm_set1_epi8('"'), comma = _mm_set1_epi8(',');
    unsigned high = 0;
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // SSE2 has no unsigned "less or equal" for bytes, so a byte counts as at most 0x20 when
        // the smaller of it and 0x20 is the byte itself. A signed comparison would take bytes from
        // 0x80 up for blanks.
        const __m128i blankOrQuote =
            _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(v, space), v), _mm_cmpeq_epi8(v, quote));
        if (_mm_movemask_epi8(blankOrQuote)) {
            scan.Special = true;
            return scan;
        }
        // The mask collects the top bit of each byte, which is set only outside ASCII; the blocks
        // are joined and judged once after the loop.
        high |= unsigned(_mm_movemask_epi8(v));
        scan.Commas += size_t(__builtin_popcount(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, comma)))));
    }
    scan.Ascii = high == 0;
#endif
    // Takes the fewer than 16 bytes left by the block loop, or the whole text where SSE2 is not
    // available.
    for (; p < end; ++p) {
        const char c = *p;
        if (uchar(c) <= ' ' || c == '"') {
            scan.Special = true;
            return scan;
        }
        scan.Ascii = scan.Ascii && uchar(c) < 0x80;
        scan.Commas += c == ',';
    }
    return scan;
}

} // namespace

// The views point into the texts of AStore, so it must outlive them unchanged. How it is filled
// depends on the input: one text holding the whole plain list, or one text per item after the
// general reader. Callers should therefore go by the views, not by its entries.
std::vector<QStringView> FromCommaTextUtf8Views(QByteArrayView Utf8, QStringList& AStore)
{
    std::vector<QStringView> out;
    AStore.clear();
    if (Utf8.isEmpty())
        return out;
    const TCommaScan scan = ScanCommaBytes(Utf8);
    if (scan.Special) {
        AStore = FromCommaText(QString::fromUtf8(Utf8));
        out.assign(AStore.cbegin(), AStore.cend());
        return out;
    }
    out.reserve(scan.Commas + 1);
    // For pure ASCII the Latin-1 conversion gives the same text without any decoding of multi-byte
    // characters.
    AStore.append(scan.Ascii ? QString::fromLatin1(Utf8) : QString::fromUtf8(Utf8));
    const QStringView text = AStore.front();
    qsizetype start = 0;
    for (qsizetype at; (at = text.indexOf(u',', start)) >= 0; start = at + 1)
        out.push_back(text.sliced(start, at - start));
    // The rest after the last comma is an item too, even when empty: "a," gives "a" and an empty
    // view, as FromCommaText does. It also makes the count match the reserved commas plus one.
    out.push_back(text.sliced(start));
    return out;
}

void RaiseListIndexError(int index)
{
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}
