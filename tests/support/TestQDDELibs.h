#pragma once
// Bill and quota libraries for tests: real library folders with their Firebird databases (every
// table the program reads) and "Default.INI", made through the embedded engine below the
// program folder of the test.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// Points AppPath at a temporary folder of its own while it lives; afterwards closes every
// database the factory opened (so the files can go) and gives AppPath back.
class TTestQDDELibs {
public:
    TTestQDDELibs();
    ~TTestQDDELibs();
    TTestQDDELibs(const TTestQDDELibs&) = delete;
    TTestQDDELibs& operator=(const TTestQDDELibs&) = delete;

    // The temporary program folder, ending with "/".
    QString Folder() const;

    // AppPath()/清单定额库/清单库/<name>/ with "清单数据库.FDB" (the tables, then the statements
    // run in order) and, when AWithIni, "Default.INI". The database path; a library that could
    // not be made fails the test.
    QString MakeListLib(const QString& AName, const QStringList& AStatements = {}, bool AWithIni = true);
    // AppPath()/清单定额库/定额库/<name>/ with "定额数据库.FDB" and "Default.INI" holding
    // "CODE=<code>" (section "Default" alone for a null code).
    QString MakeQuotaLib(const QString& AName, const QString& ACode, const QStringList& AStatements = {},
                         bool AWithIni = true);

private:
    QTemporaryDir FDir;
    QString FOldAppPath;
};

} // namespace testsupport
