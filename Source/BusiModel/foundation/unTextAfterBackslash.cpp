/*
 * Cuts a text at its first backslash, so "a\b\c" gives "b\c".
 */
#include "BusiModel/foundation/unTextAfterBackslash.h"

QString TextAfterBackslash(const QString& AText)
{
    const qsizetype at = AText.indexOf(QLatin1Char('\\'));
    return at < 0 ? AText : AText.mid(at + 1);
}
