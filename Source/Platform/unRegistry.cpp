#include "Platform/unRegistry.h"
#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QSettings>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

const char* const RootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
                                 "HKEY_CURRENT_CONFIG"};

// A value of a key is a settings entry below the key's group; the default value is "@", as
// exported registry files write it, so no value name can clash with a sub-key.
const QString DefaultValueName = QStringLiteral("@");
const QString ValuePrefix = QStringLiteral("=");

QString NormalKey(QString AKey)
{
    AKey.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (AKey.startsWith(QLatin1Char('/')))
        AKey.remove(0, 1);
    while (AKey.endsWith(QLatin1Char('/')))
        AKey.chop(1);
    return AKey;
}

}

QString RegistryFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QString app = QCoreApplication::applicationName();
    if (app.isEmpty())
        app = QStringLiteral("QRTE2010");
    return QDir(base).filePath(app + QStringLiteral("/registry"));
}

TRegistry::TRegistry(TRegRootKey ARootKey)
{
    QDir().mkpath(RegistryFolder());
    const QString file = QDir(RegistryFolder()).filePath(QString::fromLatin1(RootNames[ARootKey]) + QStringLiteral(".ini"));
    FSettings = std::make_unique<QSettings>(file, QSettings::IniFormat);
}

TRegistry::~TRegistry() { FSettings->sync(); }

QString TRegistry::FileName() const { return FSettings->fileName(); }

QString TRegistry::ValuePath(const QString& AKey, const QString& AName) const
{
    const QString name = ValuePrefix + (AName.isEmpty() ? DefaultValueName : AName);
    return AKey.isEmpty() ? name : AKey + QLatin1Char('/') + name;
}

bool TRegistry::KeyExists(const QString& AKey) const
{
    const QString key = NormalKey(AKey);
    if (key.isEmpty())
        return true;
    // A key exists while it holds its marker value, written when it was created.
    return FSettings->contains(ValuePath(key, QStringLiteral("\x01key")));
}

bool TRegistry::OpenKey(const QString& AKey, bool ACanCreate)
{
    const QString key = NormalKey(AKey);
    if (!KeyExists(key)) {
        if (!ACanCreate)
            return false;
        // Every key on the way exists afterwards, as the registry creates them.
        const QStringList parts = key.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        QString path;
        for (const QString& part : parts) {
            path = path.isEmpty() ? part : path + QLatin1Char('/') + part;
            if (!KeyExists(path))
                FSettings->setValue(ValuePath(path, QStringLiteral("\x01key")), QString());
        }
        FSettings->sync();
    }
    FCurrentKey = key;
    FOpen = true;
    return true;
}

void TRegistry::CloseKey()
{
    FSettings->sync();
    FCurrentKey.clear();
    FOpen = false;
}

void TRegistry::WriteString(const QString& AName, const QString& AValue)
{
    FSettings->setValue(ValuePath(FCurrentKey, AName), AValue);
    FSettings->sync();
}

QString TRegistry::ReadString(const QString& AName) const
{
    return FSettings->value(ValuePath(FCurrentKey, AName)).toString();
}

bool TRegistry::ValueExists(const QString& AName) const { return FSettings->contains(ValuePath(FCurrentKey, AName)); }

bool TRegistry::DeleteKey(const QString& AKey)
{
    const QString key = NormalKey(AKey);
    if (key.isEmpty() || !KeyExists(key))
        return false;
    FSettings->remove(key);
    FSettings->sync();
    return true;
}

}



namespace platform {

namespace {

bool WriteIfChanged(const QString& AFileName, const QByteArray& AContent)
{
    QFile old(AFileName);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == AContent)
        return true;
    old.close();
    if (!QDir().mkpath(QFileInfo(AFileName).absolutePath()))
        return false;
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(AContent);
    return file.commit();
}

QString AppFilePrefix()
{
    QString app = QCoreApplication::applicationName();
    return app.isEmpty() ? QStringLiteral("QRTE2010") : app;
}

// Desktop entry values escape backslashes; an argument with blanks or quotes is quoted.
QString DesktopExecArg(QString AProgram)
{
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
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2 %f\nMimeType=%3;\n"
                                         "NoDisplay=true\n")
                              .arg(oneLine, DesktopExecArg(AProgram), mime);
    const bool mimeOk = WriteIfChanged(DesktopMimeFile(AType), mimeXml.toUtf8());
    const bool entryOk = WriteIfChanged(DesktopEntryFile(AType), entry.toUtf8());
    return mimeOk && entryOk;
}

}
