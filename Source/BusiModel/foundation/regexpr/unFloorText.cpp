/*
 * Checks, expands, sorts and converts floor texts, with basements written "B2" outside and "-2" as
 * numbers. Expansion cuts a text at its commas, and each range goes through RangeEnds, which turns
 * both ends into integers and refuses an excessive length before anything is appended.
 * IsValidFloorStr uses the same check, so a range it accepts also expands. Ordering and
 * first-storey queries work on the signed numbers, not on the "B" form.
 */
#include "BusiModel/foundation/regexpr/unFloorText.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/regexpr/unRegExpr.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <cstdlib>

namespace {

const QChar Comma = QLatin1Char(',');
const QChar Dash = QLatin1Char('-');

// Reads the two ends of "a-b" (split at its first "-"); false when the part has no "-".
bool RangeEnds(const QString& part, qint32& left, qint32& right)
{
    // Basements have to be written with "B" here: "B2-5" gives -2 and 5, but "-2" would split into
    // an empty left end, which is no integer and raises.
    const qsizetype dash = part.indexOf(Dash);
    if (dash < 0)
        return false;
    left = StrToInt(FloorTextToNumberText(part.left(dash)));
    right = StrToInt(FloorTextToNumberText(part.mid(dash + 1)));
    // Both ends count, so "1-1000" passes and "1-1001" is refused. The difference is taken in 64
    // bits because two extreme 32-bit ends would overflow.
    if (std::llabs(qint64(right) - qint64(left)) + 1 > MaxFloorRangeCount)
        throw EConvertError(QStringLiteral("楼层范围“%1”超过%2层。").arg(part).arg(MaxFloorRangeCount));
    return true;
}

bool ExpandRange(const QString& part, QStringList& list)
{
    qint32 left = 0, right = 0;
    if (!RangeEnds(part, left, right))
        return false;
    // A falling range is listed downwards, "3-1" as 3, 2, 1. Equal ends get step -1, but the loop
    // leaves after the first append, so "3-3" gives a single 3. Testing after the append also
    // keeps i from stepping past the right end.
    const qint32 step = left < right ? 1 : -1;
    for (qint32 i = left;; i += step) {
        list.append(QString::number(i));
        if (i == right)
            break;
    }
    return true;
}

} // namespace

QString FloorStrUpperB(const QString& text)
{
    QString r = text;
    r.replace(QLatin1Char('b'), QLatin1Char('B'));
    return r;
}

QString FloorTextToNumberText(const QString& text)
{
    QString r = FloorStrUpperB(text);
    const qsizetype b = r.indexOf(QLatin1Char('B'));
    if (b >= 0)
        r[b] = Dash;
    return r;
}

QString FloorNoToText(const QString& text)
{
    qint32 v = 0;
    // Negated in 64 bits, because the lowest 32-bit integer has no positive counterpart in 32
    // bits.
    if (TryStrToInt(text, v) && v < 0)
        return QLatin1Char('B') + QString::number(-qint64(v));
    return text;
}

QString FloorNoListToText(const QStringList* list)
{
    if (!list)
        return QString();
    QStringList texts;
    texts.reserve(list->size());
    for (const QString& s : *list)
        texts.append(FloorNoToText(s));
    return ToCommaText(texts);
}

bool IsValidFloorStr(const QString& text)
{
    const QString s = FloorStrUpperB(text);
    const bool hasComma = s.contains(Comma);
    const bool hasDash = s.contains(Dash);
    // Compiled once per thread: a pattern object holds its last match.
    thread_local TCaRegExpr listOfRanges(QStringLiteral("B?\\d+(\\-B?\\d+)?(\\,B?\\d+(\\-B?\\d+)?)*"));
    thread_local TCaRegExpr listOfStoreys(QStringLiteral("B?\\d+(\\,B?\\d+)*"));
    thread_local TCaRegExpr range(QStringLiteral("B?\\d+(\\-B?\\d+)?"));
    thread_local TCaRegExpr storey(QStringLiteral("B?\\d+"));
    TCaRegExpr& re = hasComma ? (hasDash ? listOfRanges : listOfStoreys) : (hasDash ? range : storey);

    bool matched = false;
    try {
        matched = re.Exec(s);
    } catch (const ERegExprError&) {
        // A text too long for the match bounds is no floor text.
    }
    // The patterns are not anchored, so the match must start at 0 and cover the whole text: "3x"
    // matches only its "3", length 1 of 2, and is refused. A lone "0" is refused although the
    // pattern accepts it.
    if (s == QLatin1String("0") || !matched || re.MatchPos() != 0 || re.MatchLen() != s.size())
        return false;
    if (hasDash) {
        for (const QString& part : s.split(Comma)) {
            try {
                qint32 left = 0, right = 0;
                // Called only for its exceptions, the ends being discarded. In "1-3,5" the part
                // "5" has no dash and just answers false, which is no error here.
                RangeEnds(part, left, right);
            } catch (const ECaException&) {
                return false;
            }
        }
    }
    return true;
}

bool FloorRangeToList(const QString& text, QStringList* list, bool clearFirst)
{
    if (!list)
        return false;
    if (clearFirst)
        list->clear();
    // Each entry before a "," is taken in turn; what follows the last "," is read by the
    // rules for a text without ",".
    QString rest = text;
    // For "1-3,2,5" the range appends 1, 2, 3, the "2" is skipped as already listed, and "5" is
    // appended as the last entry. Only a single storey before a comma is checked for duplicates or
    // for being a number; ranges and the last entry are not.
    for (;;) {
        const qsizetype comma = rest.indexOf(Comma);
        if (comma < 0) {
            if (!rest.contains(Dash)) {
                list->append(FloorTextToNumberText(rest));
                return true;
            }
            return ExpandRange(rest, *list);
        }
        const QString head = rest.left(comma);
        if (!ExpandRange(head, *list)) {
            const QString number = FloorTextToNumberText(head);
            qint32 v = 0;
            if (TryStrToInt(number, v) && !list->contains(number))
                list->append(number);
        }
        rest = rest.mid(comma + 1);
        // A trailing comma ends the text here instead of adding an empty entry: "3," gives just
        // "3".
        if (rest.isEmpty())
            return true;
    }
}

bool FloorTextToList(const QString& text, QStringList* list)
{
    if (!list)
        return false;
    try {
        if (!text.contains(Comma)) {
            if (text.contains(Dash))
                ExpandRange(text, *list);
            else
                list->append(FloorTextToNumberText(text));
            return true;
        }
        for (const QString& piece : SplitTextNoCase(text, QStringLiteral(","))) {
            if (piece.contains(Dash))
                ExpandRange(piece, *list);
            else
                list->append(FloorTextToNumberText(piece));
        }
        return true;
    } catch (const std::exception&) {
        // A bad range raises before its first number is appended, so the list holds whole entries
        // only: "1,2-x" leaves "1".
        return false;
    }
}

bool IsFloorRangeAscending(const QString& text)
{
    if (text.trimmed().isEmpty())
        return false;
    QStringList floors;
    const bool expanded = FloorRangeToList(text, &floors, true);
    // With fewer than two entries there is nothing to compare, and a single entry is not parsed as
    // a number.
    if (floors.size() < 2)
        return expanded;
    for (qsizetype i = 0; i + 1 < floors.size(); ++i)
        if (StrToInt(floors[i]) >= StrToInt(floors[i + 1]))
            return false;
    return true;
}

qint32 FirstFloorNoOf(const QString& text)
{
    // Without a comma or dash indexOf gives -1, and left(-1) returns the whole text. "B2-5,7"
    // shrinks to "B2-5", then "B2", and answers -2.
    QString part = text.left(text.indexOf(Comma));
    part = part.left(part.indexOf(Dash));
    return StrToIntDef(FloorTextToNumberText(part), 0);
}

bool SortFloorList(QStringList* list)
{
    if (!list)
        return false;
    QStringList& l = *list;
    for (qsizetype i = 0; i + 1 < l.size(); ++i) {
        for (qsizetype j = i + 1; j < l.size(); ++j) {
            qint32 a = 0, b = 0;
            if (!TryStrToInt(l[i], a) || !TryStrToInt(l[j], b))
                break;
            if (b < a)
                l.swapItemsAt(i, j);
        }
    }
    const qsizetype zero = l.indexOf(QStringLiteral("0"));
    // After sorting, "0" stands behind the basements: "-2", "0", "1" becomes "0", "-2", "1". The
    // test also skips a list without "0" or with it already in front.
    if (zero > 0)
        l.move(zero, 0);
    return true;
}

// "-2,3" becomes "B2-3" and "-1/3" becomes "B1,3". Convert a text only once: in the result a comma
// separates entries, so a second pass would turn "B1,3" into the range "B1-3".
QString ConvertFloorText(const QString& text)
{
    QString result;
    QString rest = text;
    for (;;) {
        const qsizetype comma = rest.indexOf(Comma);
        if (comma >= 0)
            return result + FloorNoToText(rest.left(comma)) + Dash + FloorNoToText(rest.mid(comma + 1));
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        if (slash < 0)
            return result + FloorNoToText(rest);
        result += FloorNoToText(rest.left(slash)) + Comma;
        rest = rest.mid(slash + 1);
    }
}

QString FloorNameToCode(const QString& name)
{
    const qsizetype storey = name.indexOf(QStringLiteral("层"));
    if (storey < 0)
        return name;
    // Tested before the cut below, which would otherwise leave "基础" instead of the code.
    if (name == QStringLiteral("基础层"))
        return QStringLiteral("0");
    return name.left(storey);
}

void ConvertFloorTextList(QStringList* list)
{
    if (!list)
        return;
    for (QString& line : *list)
        line = ConvertFloorText(line);
}

QStringList SplitTextNoCase(const QString& text, const QString& separator)
{
    const QString crlf = QStringLiteral("\r\n");
    QString rest = text;
    rest.remove(crlf);
    QString sep = separator;
    sep.remove(crlf);
    QStringList pieces;
    qsizetype from = 0;
    // An empty separator would be found at the same position forever, so the text then stays one
    // piece.
    if (!sep.isEmpty()) {
        // ASCII case folding keeps positions in the folded copy equal to those in the text.
        const QString folded = LowerCaseAscii(rest);
        const QString foldedSep = LowerCaseAscii(sep);
        qsizetype at;
        while ((at = folded.indexOf(foldedSep, from)) >= 0) {
            // Cut from the unfolded text, so the pieces keep their case. Adjacent separators give
            // an empty piece: "1,,2" yields "1", "" and "2".
            pieces.append(rest.mid(from, at - from));
            from = at + sep.size();
        }
    }
    pieces.append(rest.mid(from));
    return pieces;
}
