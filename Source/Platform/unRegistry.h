#pragma once
// The registry of the desktop platform, kept as one ini file per root key in the user's
// configuration folder. A key is a path of names ("QRTEFILE\shell\open\command"); each key
// has named values and one default value (the empty name).
#include <QString>
#include <memory>

class QSettings;

namespace platform {

enum TRegRootKey : quint8 {
    HKEY_CLASSES_ROOT,
    HKEY_CURRENT_USER,
    HKEY_LOCAL_MACHINE,
    HKEY_USERS,
    HKEY_CURRENT_CONFIG,
};

// The folder of the ini files: "<user configuration folder>/<application name>/registry".
QString RegistryFolder();

class TRegistry {
public:
    explicit TRegistry(TRegRootKey ARootKey = HKEY_CURRENT_USER);
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    QString FileName() const;
    // Opens the key; false when it does not exist and ACanCreate is false.
    bool OpenKey(const QString& AKey, bool ACanCreate);
    void CloseKey();
    bool KeyExists(const QString& AKey) const;
    // Writes go to the open key and reach the file at once.
    void WriteString(const QString& AName, const QString& AValue);
    QString ReadString(const QString& AName) const;
    bool ValueExists(const QString& AName) const;
    bool DeleteKey(const QString& AKey);
    QString CurrentPath() const { return FCurrentKey; }

private:
    QString ValuePath(const QString& AKey, const QString& AName) const;
    std::unique_ptr<QSettings> FSettings;
    QString FCurrentKey;
    bool FOpen = false;
};

}
