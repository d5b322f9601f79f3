#pragma once
// The component upgrade scripts the program ships ("系统数据/UpgradeDB.FDB") and the writer of
// such a database, which the tests use for databases of their own.
#include <QString>
#include <vector>

struct TUpgradeScriptRow {
    int RecordID;
    QString CompVersion;
    QString ScriptText;
    // Filters; empty does not restrict.
    QString ListLib;
    QString CompSpec;
    QString CompCategory;
    QString CompSubClass;
    QString CompName;
    QString SubCompName;
};

struct TUpgradeVersionRow {
    QString CompVersion;
    QString PrjVersion;
};

// The rows the program ships, in the order they are written.
const std::vector<TUpgradeVersionRow>& ShippedUpgradeVersions();
const std::vector<TUpgradeScriptRow>& ShippedUpgradeScripts();
// Makes a new database at the path with the two tables and the rows (through the embedded
// engine); empty on success, else the engine's message. An existing file is not replaced.
QString CreateUpgradeDatabase(const QString& APath, const std::vector<TUpgradeVersionRow>& AVersions,
                              const std::vector<TUpgradeScriptRow>& AScripts);
