/*
 * Holds mostly independent helpers for numbers, units and text, working on their arguments and
 * returning new values or filling a caller's list. Two groups build on each other: UnitConvertRate
 * caches UnitRateOf, which looks lengths up through PerMetre, and SortIndexesByReferences finds
 * references with ExtractBracketNames. The only state kept between calls is the constant tables
 * and a per-thread record of the last unit conversion. The list helpers differ in whether they
 * clear the list first, which matters when one list is reused.
 */
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {
// n must not be negative, as it indexes the table. 1e22 is the largest power of ten a double holds
// exactly; beyond it std::pow is close enough.
double Pow10(int n)
{
    static const double exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return n <= 22 ? exact[n] : std::pow(10.0, n);
}
} // namespace

double RoundFloat(double Value, qint8 Digits)
{
    if (std::fabs(Value) <= 1e-10)
        return 0;
    // Scaling by an exact power of ten: a single-precision 0.1 would turn 1234 rounded to
    // tens into 1229.99998.
    const bool coarse = Digits > 0;
    const double scale = Pow10(std::abs(int(Digits)));
    // 1234 with Digits 1 becomes 123.4, is cut to 123 and scaled back to 1230.
    const double v = coarse ? Value / scale : Value * scale;
    // Scaling can overflow, as 1e300 with Digits -20 does; the value is then returned unrounded.
    // NaN leaves here as well.
    if (!std::isfinite(v))
        return Value;
    const double t = std::trunc(v);
    // Rounding the fraction to seven decimals first absorbs binary error: 2.675 with Digits -2
    // scales to 267.49999999999997, whose fraction becomes 5000000 and rounds up, giving 2.68.
    const double f = std::fabs(v - t);
    const double r = std::nearbyint(f * 10000000.0);
    double k = t;
    if (r >= 5000000.0)
        k = v > 0 ? t + 1 : t - 1;
    // Dividing by the exact scale avoids multiplying by an inexact 0.01.
    return coarse ? k * scale : k / scale;
}

QString ToFullWidthOperators(const QString& Expr)
{
    // Every occurrence is replaced, including a hyphen inside a bracketed name, so the result is
    // for display or for turning back with ToHalfWidthOperators.
    QString s = Expr;
    s.replace(QLatin1Char('*'), QChar(0x00D7));
    s.replace(QLatin1Char('/'), QChar(0x00F7));
    s.replace(QLatin1Char('+'), QChar(0xFF0B));
    s.replace(QLatin1Char('-'), QChar(0xFF0D));
    return s;
}

QString ToHalfWidthOperators(const QString& Expr)
{
    // Undoes ToFullWidthOperators, but also converts full-width signs that were in the text from
    // the start.
    QString s = Expr;
    s.replace(QChar(0x00D7), QLatin1Char('*'));
    s.replace(QChar(0x00F7), QLatin1Char('/'));
    s.replace(QChar(0xFF0B), QLatin1Char('+'));
    s.replace(QChar(0xFF0D), QLatin1Char('-'));
    return s;
}

const QList<QPair<QString, QString>>& LengthUnitTable()
{
    static const QList<QPair<QString, QString>> table = {
        {QStringLiteral("mm"), QStringLiteral("1000")}, {QStringLiteral("cm"), QStringLiteral("100")},
        {QStringLiteral("m"), QStringLiteral("1")},     {QStringLiteral("毫米"), QStringLiteral("1000")},
        {QStringLiteral("厘米"), QStringLiteral("100")}, {QStringLiteral("米"), QStringLiteral("1")},
    };
    return table;
}

QString SquareUnitName(const QString& UnitName) { return QStringLiteral("平方") + UnitName; }

// The adjustments convert units for every section of every calculation: the table's numbers
// are read once.
static bool PerMetre(QStringView unit, double& value)
{
    // The parsed numbers stand in the same order as the table rows, so index i serves both. The
    // lambda runs once, on the first call.
    const QList<QPair<QString, QString>>& table = LengthUnitTable();
    static const std::vector<double> perMetre = [&table] {
        std::vector<double> values;
        for (const auto& row : table)
            values.push_back(StrToFloatDef(row.second, 0));
        return values;
    }();
    for (qsizetype i = 0; i < table.size(); ++i) {
        const QString& name = table[i].first;
        // The length test rejects most rows before the text comparison. When no row matches, value
        // is left untouched.
        if (name.size() == unit.size() && CompareText(name, unit) == 0) {
            value = perMetre[size_t(i)];
            return true;
        }
    }
    return false;
}

static double UnitRateOf(QStringView FromUnit, QStringView ToUnit)
{
    // The power comes from FromUnit alone, and ToUnit is expected as a plain length: "平方毫米" to "m"
    // gives 1/1000 squared, 0.000001, and "m3" to "mm" gives 1000 cubed. With "m2" as ToUnit the
    // lookup fails and the rate is 1.
    QStringView from = FromUnit;
    int power = 1;
    if (from.contains(u"平方")) {
        // Finding the two-character word guarantees that there are two characters to cut off.
        from = from.sliced(2);
        power = 2;
    } else if (from.contains(QLatin1Char('2'))) {
        from.chop(1);
        power = 2;
    } else if (from.contains(u"立方")) {
        from = from.sliced(2);
        power = 3;
    } else if (from.contains(QLatin1Char('3'))) {
        from.chop(1);
        power = 3;
    }
    double perFrom = 0;
    double perTo = 0;
    double factor = 1;
    // An unknown unit on either side leaves the factor at 1, which squaring and cubing do not
    // change. The zero test guards the division, since an unreadable table number is stored as 0.
    if (PerMetre(from, perFrom) && PerMetre(ToUnit, perTo) && perFrom != 0)
        factor = perTo / perFrom;
    if (power == 2)
        return factor * factor;
    if (power == 3)
        return factor * factor * factor;
    return factor;
}

double UnitConvertRate(const QString& FromUnit, const QString& ToUnit)
{
    // Every adjustment of a project asks with the same two units.
    thread_local QString lastFrom, lastTo;
    thread_local double lastRate = 1;
    thread_local bool asked = false;
    // One remembered pair per thread needs no lock. The asked flag keeps the initial empty names
    // from passing for a stored answer.
    if (asked && FromUnit == lastFrom && ToUnit == lastTo)
        return lastRate;
    lastRate = UnitRateOf(FromUnit, ToUnit);
    lastFrom = FromUnit;
    lastTo = ToUnit;
    asked = true;
    return lastRate;
}

QString UnitNameToSymbol(const QString& UnitName)
{
    // Old data spells the square and cube millimetre with "豪"; both spellings convert.
    static const QList<QPair<QString, QString>> symbols = {
        {QStringLiteral("毫米"), QStringLiteral("mm")},       {QStringLiteral("厘米"), QStringLiteral("cm")},
        {QStringLiteral("米"), QStringLiteral("m")},          {QStringLiteral("平方毫米"), QStringLiteral("mm2")},
        {QStringLiteral("平方豪米"), QStringLiteral("mm2")},  {QStringLiteral("平方厘米"), QStringLiteral("cm2")},
        {QStringLiteral("平方米"), QStringLiteral("m2")},     {QStringLiteral("立方毫米"), QStringLiteral("mm3")},
        {QStringLiteral("立方豪米"), QStringLiteral("mm3")},  {QStringLiteral("立方厘米"), QStringLiteral("cm3")},
        {QStringLiteral("立方米"), QStringLiteral("m3")},
    };
    // Only the whole name matches, exactly, so a name with blanks around it comes back unchanged.
    for (const auto& row : symbols)
        if (row.first == UnitName)
            return row.second;
    return UnitName;
}

void SplitStrBySep(const QString& Text, const QString& Sep, QStringList& List)
{
    // Returning before the clear means List keeps its earlier content here; a caller reusing a
    // list must not take that for a result.
    if (Text.isEmpty() || Sep.isEmpty())
        return;
    List.clear();
    qsizetype from = 0;
    qsizetype p;
    while ((p = Text.indexOf(Sep, from)) >= 0) {
        List.append(Text.mid(from, p - from));
        from = p + Sep.size();
    }
    // "a,,b," gives "a", "" and "b": empty parts in the middle are kept, and only an empty tail is
    // dropped.
    if (from < Text.size())
        List.append(Text.mid(from));
}

void ExtractBracketNames(const QString& Text, QStringList& List)
{
    List.clear();
    qsizetype open = -1;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        // A second "[" restarts the name, so "[a[b]c]" yields only "b", unlike the translator,
        // which pairs nested brackets. "[]" yields an empty name, and repeated names are listed
        // each time.
        if (Text[i] == QLatin1Char('[')) {
            open = i;
        } else if (Text[i] == QLatin1Char(']') && open >= 0) {
            List.append(Text.mid(open + 1, i - open - 1));
            open = -1;
        }
    }
}

void AddSplitStrings(QStringList& List, const QString& Text, const QString& Sep)
{
    if (Sep.isEmpty()) {
        List.append(Text);
        return;
    }
    // Positions found in the uppercased copy are used to cut Text itself, so uppercasing must not
    // change the length.
    const QString upText = UpperCaseAscii(Text);
    const QString upSep = UpperCaseAscii(Sep);
    qsizetype from = 0;
    qsizetype p;
    while ((p = upText.indexOf(upSep, from)) >= 0) {
        List.append(Text.mid(from, p - from));
        from = p + Sep.size();
    }
    // Appending the tail unconditionally means an empty Text still adds one empty entry, and
    // "a,b," adds "a", "b" and "".
    List.append(Text.mid(from));
}

QString JoinStrings(const QStringList& AItems, const QString& Sep, bool KeepBlank)
{
    QString s;
    for (const QString& part : AItems) {
        const bool blank = Trim(part).isEmpty();
        if (blank && !KeepBlank)
            continue;
        // Sep goes in front of each part and the first one is removed after the loop. "a", " ",
        // "b" joined with "," gives "a,b", or "a,,b" with KeepBlank.
        s.append(Sep);
        if (!blank)
            s.append(part);
    }
    if (!Sep.isEmpty() && s.startsWith(Sep))
        s.remove(0, Sep.size());
    return s;
}

QString PadStr(const QString& Text, QChar Ch, qint32 Len, bool Left)
{
    // Longer text is never cut, and this test also keeps the pad length positive.
    if (Text.size() >= Len)
        return Text;
    const QString pad(Len - Text.size(), Ch);
    return Left ? pad + Text : Text + pad;
}

QString PadStrEx(const QString& Text, QChar Ch, qint32 Len, bool Left) { return PadStr(Text, Ch, Len, Left); }

QString IncTrailingNumber(const QString& Text)
{
    if (Text.isEmpty())
        return Text;
    qsizetype start = Text.size();
    // Only the digits at the very end count, so "A1B" has no trailing number and becomes "A1B1".
    while (start > 0 && Text[start - 1].unicode() >= '0' && Text[start - 1].unicode() <= '9')
        --start;
    if (start == Text.size())
        return Text + QLatin1Char('1');
    const QString digits = Text.mid(start);
    double v = 0;
    // A number that cannot be read, or is too large for a double, leaves the text unchanged.
    if (!TryStrToFloat(digits, v) || !std::isfinite(v + 1))
        return Text;
    // "009" becomes 10 and is padded to "010". The width is a minimum, so "A99" grows to "A100".
    return Text.left(start) + PadStr(QString::number(v + 1, 'f', 0), QLatin1Char('0'), qint32(digits.size()), true);
}

TFontStyles FontStyleFromText(const QString& Text)
{
    TFontStyles styles;
    if (Text.contains(QLatin1String("fsBold")))
        styles |= fsBold;
    if (Text.contains(QLatin1String("fsItalic")))
        styles |= fsItalic;
    return styles;
}

QString Base64EncodeStr(const QByteArray& Text) { return QString::fromLatin1(Text.toBase64()); }

QByteArray Base64DecodeStr(const QString& Text) { return QByteArray::fromBase64(Text.toLatin1()); }

// Walks the references depth first and writes an index once everything it refers to has been
// handled. If 0 is "[b]+1" and b is index 1, then 0 is pushed, 1 is pushed and written, and 0
// follows: the order is 1, 0.
void SortIndexesByReferences(int ACount, const std::function<QString(int)>& AExprOf,
                             const std::function<int(const QString&)>& AIndexOfName, std::vector<qint32>& AIndexes)
{
    // Checked before anything is written, so the exception leaves AIndexes as it was. Entries
    // beyond ACount are not touched.
    if (ACount > 0 && AIndexes.size() < size_t(ACount))
        throw ECaException(QStringLiteral("无法排序,动态数组分配空间不足!"));
    enum : quint8 { vsNew, vsVisiting, vsDone };
    std::vector<quint8> state(size_t(std::max(ACount, 0)), vsNew);
    size_t out = 0;
    QStringList names;
    // An explicit stack: a long chain of references must not exhaust the call stack.
    struct TFrame {
        int Index;
        QStringList Names;
        int Next;
    };
    // The indexes on the stack are those in state vsVisiting, each one referred to by the one
    // below it.
    std::vector<TFrame> stack;
    for (int root = 0; root < ACount; ++root) {
        if (state[size_t(root)] != vsNew)
            continue;
        state[size_t(root)] = vsVisiting;
        ExtractBracketNames(AExprOf(root), names);
        stack.push_back({root, names, 0});
        while (!stack.empty()) {
            TFrame& top = stack.back();
            if (top.Next < top.Names.size()) {
                const int ref = AIndexOfName(top.Names[top.Next++]);
                // Only a new index is pushed, so each is written exactly once. One still being
                // visited closes a cycle and is skipped: with 0 and 1 referring to each other, 1
                // is written before 0.
                if (ref >= 0 && ref < ACount && state[size_t(ref)] == vsNew) {
                    state[size_t(ref)] = vsVisiting;
                    ExtractBracketNames(AExprOf(ref), names);
                    // The push may reallocate the stack and invalidate top. Next was already
                    // advanced, and the loop fetches the back again, so the interrupted frame
                    // resumes at its following name.
                    stack.push_back({ref, names, 0});
                }
                continue;
            }
            AIndexes[out++] = top.Index;
            state[size_t(top.Index)] = vsDone;
            stack.pop_back();
        }
    }
}
