/*
 * Parses the listing line by line straight into the caller's dictionary, creating categories as
 * they first appear and stopping at the first bad line.
 */
#include "PrintDictListing.h"
#include <QStringList>

bool ReadPrintDictListing(const QByteArray& AListing, TDictionary& ADict, QString& AError)
{
    const QStringList lines = QString::fromUtf8(AListing).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Works on a copy without the carriage return, which would otherwise stay on the type and
        // make it unknown.
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const auto fail = [&](const QString& why) {
            AError = QStringLiteral("line %1: %2").arg(i + 1).arg(why);
            return false;
        };
        const QStringList f = line.split(u'\t');
        if (f.size() != 4 || f[0].isEmpty() || f[1].isEmpty())
            return fail(QStringLiteral("expected category, variable, English name and type"));
        // The type is settled before ADict is touched, so a line with an unknown type adds no
        // category.
        TVarType type;
        if (f[3] == QStringLiteral("文本型"))
            type = vtString;
        else if (f[3] == QStringLiteral("数字型"))
            type = vtFloat;
        else
            return fail(QStringLiteral("unknown type \"%1\"").arg(f[3]));
        if (!ADict.FindCategory(f[0]))
            ADict.Add(f[0]);
        // Variables from earlier lines stay in ADict after a failure.
        if (!ADict.FindCategory(f[0])->Add(f[1], f[2], type))
            return fail(QStringLiteral("\"%1_%2\" is listed twice").arg(f[0], f[1]));
    }
    return true;
}
