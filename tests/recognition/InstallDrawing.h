#pragma once
// Installation drawings for the recognition tests, written by ezdxf (Debian's python) from a
// short JSON description; see make_install_dxf.py for what a description holds.
#include "../support/TestSupport.h"
#include <QFileInfo>
#include <QMap>
#include <QProcess>

namespace rectest {

// The handles of the entities written, by "kind index" ("insert 0", "line 2"); empty with
// AError set when the drawing could not be written.
inline QMap<QString, quint64> WriteInstallDrawing(const QByteArray& AJson, const QString& AFile, QString& AError)
{
    QMap<QString, quint64> handles;
    const QString python = QStringLiteral("/usr/bin/python3");
    const QString description = AFile + QStringLiteral(".json");
    testsupport::WriteFileBytes(description, AJson);
    QProcess p;
    p.start(python, {testsupport::FixtureDir() + QStringLiteral("/../recognition/make_install_dxf.py"), description, AFile});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        AError = QString::fromUtf8(p.readAllStandardError()) + p.errorString();
        return handles;
    }
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() == 3)
            handles.insert(parts[0] + QLatin1Char(' ') + parts[1], parts[2].toULongLong(nullptr, 16));
    }
    return handles;
}

} // namespace rectest
