#include "BusiModel/expressions/unParenthesizeExpr.h"

QString ParenthesizeExpr(const QString& AExpr)
{
    if (AExpr.isEmpty())
        return AExpr;
    // The last character is never looked at: a number may end in anything.
    for (qsizetype i = 0; i + 1 < AExpr.size(); ++i) {
        const QChar c = AExpr.at(i);
        if (c == QLatin1Char('#'))
            break;
        if (!(c.unicode() >= '0' && c.unicode() <= '9') && c != QLatin1Char('.'))
            return QLatin1Char('(') + AExpr + QLatin1Char(')');
    }
    return AExpr;
}
