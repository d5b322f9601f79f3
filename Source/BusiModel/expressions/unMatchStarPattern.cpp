#include "BusiModel/expressions/unMatchStarPattern.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringList>

bool MatchStarPattern(const QString& pattern, const QString& text)
{
    const QString p = Trim(pattern);
    const QString t = Trim(text);
    if (p.isEmpty() || t.isEmpty())
        return false;
    const QStringList parts = p.split(QLatin1Char('*'));
    if (parts.size() == 1)
        return p == t;
    // The first part anchors at the start, the last at the end; the parts between are found
    // left to right in what lies between, each after the one before. Taking the leftmost
    // place of each inner part leaves the most room for the rest.
    const QString& head = parts.first();
    const QString& tail = parts.last();
    if (head.size() + tail.size() > t.size() || !t.startsWith(head) || !t.endsWith(tail))
        return false;
    qsizetype from = head.size();
    const qsizetype end = t.size() - tail.size();
    for (qsizetype i = 1; i + 1 < parts.size(); ++i) {
        const QString& inner = parts[i];
        if (inner.isEmpty())
            continue;
        const qsizetype at = t.indexOf(inner, from);
        if (at < 0 || at + inner.size() > end)
            return false;
        from = at + inner.size();
    }
    return true;
}
