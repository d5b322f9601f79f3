/*
 * Copies a text character by character and puts the looked-up text in place of each bracketed
 * name. Calc sets FTextEngine for the run, and LookupText moves it along the object path of a
 * name. With "!" as separator, "DN[A!B]" gives "DN" plus the text of B as the environment of A
 * knows it.
 */
#include "BusiModel/expressions/unCaTextCalcObj.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QScopeGuard>
#include <exception>

TCaTextCalcObj::TCaTextCalcObj() { SetObjectPropSeparator(QStringLiteral("!")); }

void TCaTextCalcObj::SetObjectPropSeparator(const QString& Value)
{
    FObjectPropSeparator = Value;
    FObjPropSepLen = qint32(Value.size());
}

QString TCaTextCalcObj::LookupText(const QString& Name)
{
    if (!FTextEngine)
        throw EAssertionFailed(QStringLiteral("text script without environment"));
    ICaTextScript* const outer = FTextEngine;
    // The path walk overwrites FTextEngine; without this, the next bracket would be looked up in
    // the last object of this one.
    const auto restore = qScopeGuard([this, outer] { FTextEngine = outer; });
    QString rest = Name;
    // An empty separator would be found at 0 forever, so the loop must not start with one.
    if (!FObjectPropSeparator.isEmpty()) {
        qsizetype p;
        while ((p = rest.indexOf(FObjectPropSeparator)) >= 0) {
            FTextEngine = FTextEngine->GetTextScriptIntfByName(rest.left(p));
            if (!FTextEngine)
                return QString();
            rest.remove(0, p + FObjectPropSeparator.size());
        }
    }
    QString text;
    if (!FTextEngine->GetTextByName(rest, text)) {
        text.clear();
        FHasErrField = true;
    }
    return text;
}

qint32 TCaTextCalcObj::Calc(ICaTextScript* ScriptObj, const QString& Expr, QString& AText)
{
    AText.clear();
    QString s = Trim(Expr);
    if (s.isEmpty())
        return 0;
    // Trimming came first, so blanks just before "#" stay in the result.
    const qsizetype end = s.indexOf(QLatin1Char('#'));
    if (end >= 0)
        s.truncate(end);
    FTextEngine = ScriptObj;
    const auto clear = qScopeGuard([this] { FTextEngine = nullptr; });
    QString out;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c != QLatin1Char('[')) {
            out.append(c);
            ++i;
            continue;
        }
        const qsizetype j = s.indexOf(QLatin1Char(']'), i + 1);
        if (j < 0)
            return -1;
        try {
            out.append(LookupText(s.mid(i + 1, j - i - 1)));
        } catch (const std::exception&) {
            return -1;
        }
        i = j + 1;
    }
    AText = out;
    return 0;
}
