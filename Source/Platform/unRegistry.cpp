#include "Platform/unRegistry.h"
#include <QCoreApplication>
#include <QDir>
#include <QSettings>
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
