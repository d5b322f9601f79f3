#include "BusiModel/expressions/unMatchStarPattern.h"
#include "BusiModel/foundation/unSysUtils.h"

bool MatchStarPattern(const QString& pattern, const QString& text)
{
    QString p = Trim(pattern);
    QString t = Trim(text);
    if (p.isEmpty() || t.isEmpty())
        return false;
    // Each literal run is taken at its first place in what is left of the text, the first
    // one at the start unless a star came before it; the last run need only end the text.
    bool afterStar = false;
    for (;;) {
        const qsizetype star = p.indexOf(QLatin1Char('*'));
        if (star < 0)
            return p.isEmpty() || t.endsWith(p);
        if (star == 0) {
            afterStar = true;
            p.remove(0, 1);
            continue;
        }
        const QString run = p.left(star);
        const qsizetype at = t.indexOf(run);
        if (at < 0 || (!afterStar && at != 0))
            return false;
        afterStar = true;
        p.remove(0, star + 1);
        t.remove(0, at + run.size());
    }
}
