#pragma once
// The default rule files the program ships under data/: written here with the rule classes
// themselves, so that their format is the one the program reads and writes.
#include <QString>

namespace ruledata {
// Each writes one file at the path; false when it cannot be written.
bool WriteCrashRuleFile(const QString& Path);
bool WritePrecisionFile(const QString& Path);
bool WriteColorDefineFile(const QString& Path);
bool WriteAutoNameRuleFile(const QString& Path);
}
