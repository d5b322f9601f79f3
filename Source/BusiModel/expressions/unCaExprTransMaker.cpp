/*
 * Translates an expression in one left-to-right pass: ReadToken classifies the text at a position
 * and moves past it, and TransToMathExpr copies the token, swaps its sign or has a bracketed name
 * translated. One unreadable token abandons the whole translation, so a caller gets either a
 * complete result or its own text back. Whether names expand into expressions is asked through the
 * virtual GetExpandAllExpr, which the derived translator answers from the root of its owner.
 */
#include "BusiModel/expressions/unCaExprTransMaker.h"
#include "BusiModel/foundation/unBaseItem.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"

namespace {

// Only tkBad, tkOperator and tkName change what the translator does; tokens of the other kinds are
// copied as they stand.
enum TTokenKind : quint8 { tkKept, tkNumber, tkOperator, tkOpenParen, tkCloseParen, tkName, tkFuncName, tkNote, tkBad };

// ASCII digits only, so a full-width digit falls through to tkBad in ReadToken.
inline bool IsDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// Digits and points from Pos, then a "%" directly after them; more than one point is unreadable.
TTokenKind ReadNumber(const QString& s, qsizetype& Pos)
{
    // "12.5%" is one token, while "1.2.3" is consumed whole and then reported as tkBad. ReadToken
    // enters here only at a digit, so ".5" never gets this far and is unreadable.
    const qsizetype n = s.size();
    int points = 0;
    while (Pos < n && (IsDigit(s[Pos]) || s[Pos] == QLatin1Char('.'))) {
        if (s[Pos] == QLatin1Char('.'))
            ++points;
        ++Pos;
    }
    if (Pos < n && s[Pos] == QLatin1Char('%'))
        ++Pos;
    return points > 1 ? tkBad : tkNumber;
}

// From the opening character at Pos to the one that closes it, nested pairs counted.
TTokenKind ReadEnclosed(const QString& s, qsizetype& Pos, QChar Open, QChar Close, TTokenKind Kind)
{
    // For "[a[b]c]" the depth runs 1, 2, 1, 0 and the token ends at the last bracket. Pos moves
    // only on success; without a closing character it stays put, which is fine because the caller
    // stops at tkBad.
    int depth = 0;
    for (qsizetype i = Pos; i < s.size(); ++i) {
        if (s[i] == Open)
            ++depth;
        else if (s[i] == Close && --depth == 0) {
            Pos = i + 1;
            return Kind;
        }
    }
    return tkBad;
}

// Reads the token at Pos (0-based) and moves Pos past it.
TTokenKind ReadToken(const QString& s, qsizetype& Pos)
{
    const qsizetype n = s.size();
    const QChar c = s[Pos];
    switch (c.unicode()) {
    case ' ':
    case ',':
        ++Pos;
        return tkKept;
    case '+':
    case '-':
        // A sign belongs to the number only at the start or directly after "(" or ",", as in
        // "(-3". In "2*-3" or "-[a]" it is an operator. Testing Pos == 0 first keeps s[Pos - 1]
        // inside the text.
        if ((Pos == 0 || s[Pos - 1] == QLatin1Char('(') || s[Pos - 1] == QLatin1Char(',')) && Pos + 1 < n &&
            IsDigit(s[Pos + 1])) {
            ++Pos;
            return ReadNumber(s, Pos);
        }
        ++Pos;
        return tkOperator;
    case '*':
    case '/':
    case '^':
        ++Pos;
        return tkOperator;
    case '(':
        ++Pos;
        return tkOpenParen;
    case ')':
        ++Pos;
        return tkCloseParen;
    case '[':
        return ReadEnclosed(s, Pos, QLatin1Char('['), QLatin1Char(']'), tkName);
    case '{':
        return ReadEnclosed(s, Pos, QLatin1Char('{'), QLatin1Char('}'), tkNote);
    case '_': {
        // Everything up to the next "(" is taken as the function name without checking its
        // characters; with no "(" the rest of the text is taken.
        const qsizetype open = s.indexOf(QLatin1Char('('), Pos);
        Pos = open < 0 ? n : open;
        return tkFuncName;
    }
    default:
        if (IsDigit(c))
            return ReadNumber(s, Pos);
        return tkBad;
    }
}

// A "+" or "-" outside every parenthesis (or after an unmatched ")").
bool IsSum(const QString& s)
{
    // "3+4" is a sum and "(3+4)*2" is not. A leading sign counts too, so "-5" is a sum and gets
    // parentheses after an operator: "3×(-5)".
    int depth = 0;
    for (const QChar c : s) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && depth <= 0)
            return true;
    }
    return false;
}

} // namespace

bool TCaExprTransMaker::GetExpandAllExpr() { return FExpandAllExpr; }

QString TCaExprTransMaker::TransToMathExpr(ICaExprTransHandler* IEnv, const QString& AExpr)
{
    if (!IEnv)
        return AExpr;
    // Object paths are resolved starting from the environment itself. If it is no IScript, this is
    // null and names with a separator are written as they stand.
    IScript* script = dynamic_cast<IScript*>(IEnv);
    const QString sep = GlobalCalcObj()->GetObjectPropSeparator();
    const qsizetype n = AExpr.size();
    QString out;
    out.reserve(n + n / 2);
    qsizetype pos = 0;
    // Each token other than tkBad moves pos by at least one character, which is what ends this
    // loop.
    while (pos < n) {
        const qsizetype start = pos;
        const TTokenKind kind = ReadToken(AExpr, pos);
        const QStringView token = QStringView(AExpr).mid(start, pos - start);
        switch (kind) {
        // The output built so far is dropped, so signs already converted do not show up in a
        // half-translated text.
        case tkBad:
            return AExpr;
        case tkOperator:
            if (token[0] == QLatin1Char('*'))
                out.append(QChar(0x00D7));
            else if (token[0] == QLatin1Char('/'))
                out.append(QChar(0x00F7));
            else
                out.append(token);
            break;
        case tkName: {
            QString name = token.mid(1, token.size() - 2).toString();
            QString trans;
            if (sep.isEmpty() || !name.contains(sep)) {
                trans = IEnv->GetCaMathExpr(name, etParamName, GetExpandAllExpr(), nullptr);
            } else {
                // Each step resolves the part before the separator and removes it. With "." as
                // separator, "A.B.C" goes to A, then to B, and leaves "C" to be asked of B. A step
                // that finds nothing ends the walk with a null object.
                IScript* obj = script;
                qsizetype p;
                while (obj && (p = name.indexOf(sep)) >= 0) {
                    obj = obj->GetObjectByName(name.left(p));
                    name.remove(0, p + sep.size());
                }
                // The object reached must itself be a translation handler; otherwise the token is
                // kept, brackets included.
                auto* handler = dynamic_cast<ICaExprTransHandler*>(obj);
                trans = handler ? handler->GetCaMathExpr(name, etParamName, GetExpandAllExpr(), nullptr)
                                : token.toString();
            }
            // With "3+4" for [a], "2*[a]" gives "2×(3+4)", while "([a])" gives "(3+4)" and "[a]"
            // alone gives "3+4". "([a]*2)" still needs its own pair, "((3+4)×2)", because the
            // character after the name is not ")".
            if (!IsSum(trans))
                out.append(trans);
            else if (out.endsWith(QLatin1Char('(')) && pos < n && AExpr[pos] == QLatin1Char(')'))
                out.append(trans);   // already enclosed
            else if (out.isEmpty() && pos >= n)
                out.append(trans);   // the whole text: nothing to bind to
            else
                out.append(QLatin1Char('(')).append(trans).append(QLatin1Char(')'));
            break;
        }
        default:
            out.append(token);
            break;
        }
    }
    return out;
}

bool TCaExprTransMakerEx::GetExpandAllExpr()
{
    // Asked on every read rather than kept for good: the owner may have moved to another
    // project, and a kept control would outlive the project it belongs to.
    FICaExprTransCtrl = nullptr;
    // An owner that is no IBaseItem, or a root that is no ICaExprTransControl, leaves the pointer
    // null, and the translator's own flag answers.
    if (auto* item = Supports<IBaseItem>(FOwner))
        FICaExprTransCtrl = dynamic_cast<ICaExprTransControl*>(item->GetRoot());
    return FICaExprTransCtrl ? FICaExprTransCtrl->GetExpandAllExpr() : FExpandAllExpr;
}

QString TransToMathExprFor(TObject* AOwner, ICaExprTransHandler* IEnv, const QString& AExpr)
{
    // The flag of a fresh plain translator is false, and its GetExpandAllExpr does not consult the
    // owner, so names are requested unexpanded.
    TCaExprTransMaker maker;
    maker.SetOwner(AOwner);
    return maker.TransToMathExpr(IEnv, AExpr);
}
