#pragma once
// Typed settings of a project in its ini file ("工程设置.ini" in the project folder).
#include "BusiModel/foundation/unIniFile.h"
#include "BusiModel/foundation/unObject.h"
#include <QVariant>
#include <memory>

class TCaPrjSetting : public TObject {
public:
    // Opens the ini file; it need not exist yet.
    explicit TCaPrjSetting(const QString& iniFileName);
    // Writes changes that were not saved yet, so that no written value is lost.
    ~TCaPrjSetting() override;

    // The value's current type selects how the key is read: integers (default 0), floats
    // (default 0), booleans (default true), anything else as text (default empty; the value
    // becomes a text). The value keeps its type.
    void ReadValue(const QString& section, const QString& key, QVariant& value) const;
    // Writes by the value's type in the same way; other types as their text.
    void WriteValue(const QString& section, const QString& key, const QVariant& value);
    // Writes the ini file to disk. False when it could not be written.
    [[nodiscard]] bool SaveSetting();

    TCaIniFile* IniFile() const { return FIniFile.get(); }

private:
    std::unique_ptr<TCaIniFile> FIniFile;
};

// What holds a project's settings (the project), for the model code below the project.
struct ICaPrjSettingOwner {
    virtual ~ICaPrjSettingOwner() = default;
    // nullptr while the project has no settings file.
    virtual TCaPrjSetting* GetPrjSetting() const = 0;
};
