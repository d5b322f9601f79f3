#include "BusiModel/foundation/unValidFileName.h"
#include "BusiModel/foundation/unSysUtils.h"

const QString InvalidFileNameChars = QStringLiteral("\\/:*?\"<>|");

bool IsValidFileName(const QString& AName)
{
    // Tested by character, not by byte: the second byte of a two-byte character may equal
    // "\" or "|". A character the code page cannot hold reads as "?" and is refused.
    const QString text = ToAnsiText(AName);
    bool onlyDots = true;
    for (const QChar c : text) {
        if (InvalidFileNameChars.contains(c))
            return false;
        if (c != QLatin1Char('.'))
            onlyDots = false;
    }
    return !onlyDots;
}
