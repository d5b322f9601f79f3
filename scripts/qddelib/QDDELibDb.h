#pragma once
// Bill and quota library folders: the database with every table and column the program
// reads (empty or with rows), and the "Default.INI" marker with the speciality code. Used by
// mkqddelibs for the sample libraries the program ships under data/清单定额库/, and by the
// tests, which make their own libraries with it.
#include <QString>
#include <QStringList>
#include <vector>

struct TQDDEColumn {
    QString Name;
    QString Type;
};

struct TQDDETable {
    QString Name;
    std::vector<TQDDEColumn> Columns;
};

// The tables of a bill database ("清单数据库.FDB").
const std::vector<TQDDETable>& ListLibTables();
// The tables of a quota database ("定额数据库.FDB") of that library: the quota table under the
// library's name ("Quato" or "Quota"), the link tables the library is used with, and the
// rest shared by all.
std::vector<TQDDETable> QuotaLibTables(const QString& AQuotaLib);

// A new database at the path with the tables, then the statements run on it in order (values
// as literals, for fixtures). An existing file is not replaced. Empty on success, else the
// engine's message or the failing statement.
QString CreateQDDEDatabase(const QString& APath, const std::vector<TQDDETable>& ATables,
                           const QStringList& AStatements = {});
// Writes "Default.INI" into the folder: section "Default" with "CODE" when ACode is not null,
// the section alone when it is. False when the file could not be written.
bool WriteQDDELibIni(const QString& AFolder, const QString& ACode);

// One library folder below a library root (a "清单库/" or "定额库/" folder): makes
// "<root><name>/" with its database (tables, then the statements) and, when AWithIni,
// its "Default.INI" (CODE only when ACode is not null). Empty on success, else why not.
QString MakeListLibFolder(const QString& ARoot, const QString& AName, const QStringList& AStatements = {},
                          bool AWithIni = true);
QString MakeQuotaLibFolder(const QString& ARoot, const QString& AName, const QString& ACode,
                           const QStringList& AStatements = {}, bool AWithIni = true);

// The rows of every table as text lines, tables in the given order and rows sorted, so two
// databases written from the same rows compare equal whatever their pages hold. Tables that
// are missing show as such.
QStringList DumpQDDEDatabase(const QString& APath, const std::vector<TQDDETable>& ATables);

// The sample libraries the program ships: the bill libraries "2008版建设工程工程量清单" and
// "2013版建设工程工程量清单" and the quota library "福建版安装2017定额库", written into
// "<data folder>/清单定额库/". Empty on success, else why not.
QString WriteSampleQDDELibs(const QString& ADataFolder);
// The names of the shipped libraries, bill libraries first.
QStringList SampleListLibNames();
QStringList SampleQuotaLibNames();
// The speciality code written into the sample quota library's "Default.INI".
QString SampleQuotaLibCode(const QString& AQuotaLib);
