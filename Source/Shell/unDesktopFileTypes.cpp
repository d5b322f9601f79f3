/*
 * Builds two small texts for a project file type, a MIME package and a desktop entry, and stores
 * them in the user's generic data folder. RegisterDesktopFileType composes both and hands them to
 * WriteIfChanged, with the paths from DesktopMimeFile and DesktopEntryFile. The MIME name ties the
 * two files together and must read the same in both.
 */
#include "Shell/unDesktopFileTypes.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

bool WriteIfChanged(const QString& AFileName, const QByteArray& AContent)
{
    QFile old(AFileName);
    // A file that is missing or cannot be opened counts as changed and goes on to the write.
    if (old.open(QIODevice::ReadOnly) && old.readAll() == AContent)
        return true;
    old.close();
    return QDir().mkpath(QFileInfo(AFileName).absolutePath()) && AtomicWriteFile(AFileName, AContent);
}

QString AppFilePrefix()
{
    QString app = QCoreApplication::applicationName();
    return app.isEmpty() ? QStringLiteral("QRTE2010") : app;
}

// Desktop entry values escape backslashes; an argument with blanks or quotes is quoted.
QString DesktopExecArg(QString AProgram)
{
    // Backslashes come first, or the ones added for quotes, backticks and dollars would be doubled
    // as well: a$b ends as "a\$b", outer quotes included.
    AProgram.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    AProgram.replace(QLatin1Char('`'), QStringLiteral("\\`")).replace(QLatin1Char('$'), QStringLiteral("\\$"));
    return QLatin1Char('"') + AProgram + QLatin1Char('"');
}

}

QString DesktopMimeFile(const QString& AType)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("mime/packages/%1-%2.xml").arg(AppFilePrefix(), AType.toLower()));
}

QString DesktopEntryFile(const QString& AType)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("applications/%1-%2.desktop").arg(AppFilePrefix(), AType.toLower()));
}

bool RegisterDesktopFileType(const QString& AExt, const QString& AType, const QString& ADescription,
                             const QString& AProgram)
{
    const QString mime = QStringLiteral("application/x-") + AType.toLower();
    const QString mimeXml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                       "  <mime-type type=\"%1\">\n"
                       "    <comment>%2</comment>\n"
                       "    <glob pattern=\"*%3\" case-sensitive=\"true\"/>\n"
                       "  </mime-type>\n"
                       "</mime-info>\n")
            .arg(mime.toHtmlEscaped(), ADescription.toHtmlEscaped(), AExt.toHtmlEscaped());
    QString oneLine = ADescription;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // One call fills the three markers in a single pass, so a %1 inside the description is not
    // replaced again; %f has no digit and stays for the desktop to put the file in.
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2 %f\nMimeType=%3;\n"
                                         "NoDisplay=true\n")
                              .arg(oneLine, DesktopExecArg(AProgram), mime);
    // Both writes run before the results are joined, so a failed MIME file does not keep the entry
    // from being written.
    const bool mimeOk = WriteIfChanged(DesktopMimeFile(AType), mimeXml.toUtf8());
    const bool entryOk = WriteIfChanged(DesktopEntryFile(AType), entry.toUtf8());
    return mimeOk && entryOk;
}
