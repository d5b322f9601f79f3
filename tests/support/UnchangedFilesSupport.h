#pragma once
// A project folder's files as a save after an open without a change must leave them, for the
// tests that open a project, save it and compare.
#include "BusiModel/project/unCaBackupSet.h"
#include "BusiModel/project/unCaDocument.h"
#include "TestSupport.h"
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QStringList>
#include <map>

namespace testsupport {

using TFiles = std::map<QString, QByteArray>;

// Every file below the folder, each by its bytes. The status file is rewritten at every status
// change and the working time counts the seconds: both are left out, and so is the size and
// digest the backup mark holds of the main file's copy, which holds the working time too.
inline TFiles ProjectFilesOf(const QString& AFolder)
{
    static const QRegularExpression costt(QStringLiteral(" COSTT=\"[0-9]*\""));
    const QString mainFile = TCaDocument::MainFileName;
    const QString mark = QStringLiteral("TmpData/") + TCaBackupSet::MarkFileName;
    TFiles files;
    QDirIterator it(AFolder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(AFolder).relativeFilePath(path);
        if (name == QStringLiteral("TmpData/PrjStatus.mf"))
            continue;
        QByteArray bytes = testsupport::ReadFileBytes(path);
        if (name == mainFile || name == mainFile + QStringLiteral(".bak"))
            bytes = QString::fromUtf8(bytes).remove(costt).toUtf8();
        QList<TCaBackupSet::TEntry> entries;
        QString reason;
        if (name == mark && TCaBackupSet::ReadMarkText(bytes, entries, reason)) {
            for (TCaBackupSet::TEntry& entry : entries)
                if (entry.Name == mainFile)
                    entry = {entry.Name, 0, QByteArrayLiteral("0")};
            bytes = TCaBackupSet::MarkText(entries);
        }
        files[name] = bytes;
    }
    return files;
}

// The files added, gone or changed from ABefore to AAfter, one line each.
inline QStringList Differences(const TFiles& ABefore, const TFiles& AAfter)
{
    QStringList lines;
    for (const auto& [name, bytes] : ABefore) {
        const auto after = AAfter.find(name);
        if (after == AAfter.end())
            lines << QStringLiteral("gone: ") + name;
        else if (after->second != bytes)
            lines << QStringLiteral("changed: ") + name;
    }
    for (const auto& [name, bytes] : AAfter)
        if (!ABefore.count(name))
            lines << QStringLiteral("added: ") + name;
    return lines;
}

} // namespace testsupport
