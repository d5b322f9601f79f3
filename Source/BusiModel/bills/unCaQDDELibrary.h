#pragma once
// The bill and quota libraries: read-only Firebird databases in a fixed folder tree under the
// program's data folder, and the table names that depend on the libraries chosen.
//
//   AppPath()/清单定额库/清单库/<bill library>/   清单数据库.FDB, Default.INI
//   AppPath()/清单定额库/定额库/<quota library>/  定额数据库.FDB, Default.INI ([Default] CODE)
//   AppPath()/清单定额库/自动配置清单定额/         automatic binding templates
//
// Every path and table name of these libraries is built here and nowhere else.
#include <QString>
#include <QStringList>

// Library names with rules of their own.
inline const QString ListLib2008 = QStringLiteral("2008版建设工程工程量清单");
inline const QString ListLib2013 = QStringLiteral("2013版建设工程工程量清单");
inline const QString QuotaLibFujian2017 = QStringLiteral("福建版安装2017定额库");
inline const QString QuotaLibFujian2012 = QStringLiteral("福建版安装2012定额库");
inline const QString QuotaLibFujian2002 = QStringLiteral("福建版安装2002定额库");
inline const QString QuotaLibHainan2017 = QStringLiteral("海南2017安装定额");

// The current bill library, quota library and text of the selection workbench's quota-library
// box, for the whole process: empty at start-up, cleared again at shut-down (InitAppGlobals
// and FreeAppGlobals call ClearCurLibNames).
extern QString CurListLibName;
extern QString CurQuotaLibName;
extern QString CurQuotaLibBoxText;
void ClearCurLibNames();

class TCaQDDELibrary {
public:
    TCaQDDELibrary() = delete;

    // --- Folders and files ----------------------------------------------------------------
    // AppPath() + "清单定额库/", and its three sub-folders; each ends with "/".
    static QString RootPath();
    static QString ListLibsPath();
    static QString QuotaLibsPath();
    static QString AutoQDDEPath();
    // The folder of one library, ending with "/"; empty when the name is no plain folder
    // name (empty, dots only, or holding a path separator or another character a file
    // name cannot hold), so a name read from a project never reaches outside the folder.
    static QString ListLibPath(const QString& AListLib);
    static QString QuotaLibPath(const QString& AQuotaLib);
    // The database file of one library ("清单数据库.FDB", "定额数据库.FDB"); empty as above.
    static QString ListDBPath(const QString& AListLib);
    static QString QuotaDBPath(const QString& AQuotaLib);
    // A library folder counts only with its "Default.INI".
    static bool IsValidListLib(const QString& AListLib);
    static bool IsValidQuotaLib(const QString& AQuotaLib);
    // The speciality code of a quota library: "CODE" of section "Default" in its
    // "Default.INI"; empty when the file or the key is absent.
    static QString QuotaLibCode(const QString& AQuotaLib);
    // The quota libraries offered: the sub-folders of QuotaLibsPath() holding a
    // "Default.INI", in listing order.
    static QStringList QuotaLibNames();

    // --- Table names ----------------------------------------------------------------------
    // "Quato" for the Fujian 2012 and 2002 libraries, "Quota" for every other.
    static QString QuotaTableName(const QString& AQuotaLib);
    // A statement written for the table "Quato", for the table of that library: every
    // "Quato" becomes "Quota", case-sensitively, so "Listquato" stays. Only for statements
    // on the quota table: the columns of "AutoConver" hold "Quato" too.
    static QString ToQuotaTableSQL(const QString& ASQL, const QString& AQuotaLib);
    // The bill-to-quota link table of the two libraries.
    static QString ListQuotaTableName(const QString& AListLib, const QString& AQuotaLib);
    // Where a quota reads its automatic conversions: "AutoAdjust" for the Fujian 2017 library
    // (and for a quota of no project, whose library is empty here when AHasProject is
    // false), "AutoConver" for every other.
    static QString QuotaAutoAdjustTable(const QString& AQuotaLib, bool AHasProject = true);
    // Where the workbench looks for a library's adjustment rows: "AutoConver" for the Fujian
    // 2012 and 2002 libraries, "AutoAdjust" for every other.
    static QString LibAdjustCheckTable(const QString& AQuotaLib);
};
