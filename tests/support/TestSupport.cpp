/*
 * Helpers with which tests find the repository's files, read and write them, compare whole
 * folders, take widget pictures and list a library's symbols. The two folder readers return maps
 * from relative path to bytes, so two trees can be compared with a single equality check. File
 * reading and writing throw on failure, while the picture and symbol helpers return an empty
 * result.
 */
#include "TestSupport.h"
#include "TestLibrarySymbols.h"
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QWidget>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <stdexcept>

namespace testsupport {

static QString SourceDir()
{
    // The environment variable wins over the folder built in, so the tests can run against another
    // source tree.
    const QByteArray dir = qgetenv("CA_SOURCE_DIR");
    if (!dir.isEmpty())
        return QString::fromLocal8Bit(dir);
    return QStringLiteral(CA_SOURCE_DIR_DEFAULT);
}

QString DataDir() { return SourceDir() + QStringLiteral("/data"); }
QString FixtureDir() { return SourceDir() + QStringLiteral("/tests/fixtures"); }

QByteArray ReadFileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A short write counts as a failure too.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QMap<QString, QByteArray> TreeOf(const QString& root)
{
    QMap<QString, QByteArray> tree;
    const QFileInfoList entries =
        QDir(root).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : entries) {
        // Links to folders are not descended into, so a link pointing back up cannot cause endless
        // recursion.
        if (fi.isDir() && !fi.isSymLink()) {
            // The folder gets its own entry, so an empty one still shows. A folder "a" holding
            // "b.txt" gives "a/" and "a/b.txt".
            tree.insert(fi.fileName() + QLatin1Char('/'), QByteArray());
            const auto sub = TreeOf(fi.filePath());
            for (auto it = sub.begin(); it != sub.end(); ++it)
                tree.insert(fi.fileName() + QLatin1Char('/') + it.key(), it.value());
        } else {
            tree.insert(fi.fileName(), ReadFileBytes(fi.filePath()));
        }
    }
    return tree;
}

QMap<QString, QByteArray> SavedProjectFiles(const QString& AFolder)
{
    static const QRegularExpression costt(QStringLiteral(" COSTT=\"[0-9]*\""));
    QMap<QString, QByteArray> files;
    QDirIterator it(AFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(AFolder).relativeFilePath(path);
        if (name.endsWith(QStringLiteral(".bak")))
            continue;
        QByteArray bytes = ReadFileBytes(path);
        // Only files with the attribute go through the UTF-8 conversion; the others keep their
        // exact bytes, whatever their encoding. The leading space goes too: <A X="1" COSTT="35">
        // becomes <A X="1">.
        if (bytes.contains(" COSTT=\""))
            bytes = QString::fromUtf8(bytes).remove(costt).toUtf8();
        files[name] = bytes;
    }
    return files;
}

}

QString testsupport::SaveWidgetScreenshot(QWidget& AWidget, const QString& AName)
{
    AWidget.show();
    // Handles the pending show and layout events before the picture is taken.
    QApplication::processEvents();
    const QString dir = qEnvironmentVariableIsSet("CA_SCREENSHOT_DIR") ? qEnvironmentVariable("CA_SCREENSHOT_DIR")
                                                                       : QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + AName;
    return AWidget.grab().save(path) ? path : QString();
}

QStringList testsupport::DefinedDynamicSymbols(const QString& ALibrary)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), ALibrary});
    if (!nm.waitForFinished(60000) || nm.exitCode() != 0)
        return {};
    QStringList names;
    for (const QByteArray& line : nm.readAllStandardOutput().split('\n'))
        if (const QList<QByteArray> f = line.simplified().split(' '); f.size() == 3)
            names << QString::fromLatin1(f[2]);
    names.sort();
    return names;
}
