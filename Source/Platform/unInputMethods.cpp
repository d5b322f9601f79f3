#include "Platform/unInputMethods.h"
#include <QtGlobal>

namespace platform {

QStringList InstalledInputMethods()
{
    QStringList names;
    const auto add = [&names](const QString& name) {
        const QString n = name.trimmed();
        if (!n.isEmpty() && !names.contains(n))
            names.append(n);
    };
    QString modules = qEnvironmentVariable("QT_IM_MODULES");
    if (modules.isEmpty())
        modules = qEnvironmentVariable("QT_IM_MODULE");
    for (const QString& m : modules.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        add(m);
    for (const QString& part : qEnvironmentVariable("XMODIFIERS").split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (part.startsWith(QLatin1String("@im=")))
            add(part.mid(4));
    return names;
}

}
