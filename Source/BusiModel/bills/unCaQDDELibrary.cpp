/*
 * Turns library names into folder and file paths and into the table names that suit them. Paths
 * grow step by step from the root to a group folder, a library folder and a file, and an empty
 * string stands for a refused name at each later step. Validity is checked on disk at every call,
 * with nothing cached. The class keeps no state and does not read the current-library variables
 * defined here; callers pass the names in.
 */
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unIniFile.h"
#include <QFileInfo>
#include <QStringBuilder>

namespace {
const QString IniFileName = QStringLiteral("Default.INI");

QString LibFolder(const QString& AParent, const QString& AName)
{
    // A refused name gives an empty text and not the bare parent, which the later steps would take
    // for a library folder. AParent must already end with "/".
    if (!CheckFileNameValid(AName))
        return QString();
    return AParent % AName % QLatin1Char('/');
}

// Without the test, an empty folder would leave a bare file name, which is resolved against the
// working directory.
QString FileIn(const QString& AFolder, const QString& AFile) { return AFolder.isEmpty() ? QString() : AFolder + AFile; }

// A folder that happens to be called "Default.INI" does not count, because isFile asks for a file.
bool HasIni(const QString& AFolder) { return !AFolder.isEmpty() && QFileInfo(AFolder + IniFileName).isFile(); }

bool IsOldFujianLib(const QString& AQuotaLib) { return AQuotaLib == QuotaLibFujian2012 || AQuotaLib == QuotaLibFujian2002; }
} // namespace

QString CurListLibName;
QString CurQuotaLibName;
QString CurQuotaLibBoxText;

void ClearCurLibNames()
{
    // The three are emptied together, so no quota library is left without its bill library.
    CurListLibName.clear();
    CurQuotaLibName.clear();
    CurQuotaLibBoxText.clear();
}

QString TCaQDDELibrary::RootPath() { return AppPath() + CaConsts::ListQuotaLibDir; }

QString TCaQDDELibrary::ListLibsPath() { return RootPath() + CaConsts::ListLibDir; }

QString TCaQDDELibrary::QuotaLibsPath() { return RootPath() + CaConsts::QuotaLibDir; }

QString TCaQDDELibrary::AutoQDDEPath() { return RootPath() + CaConsts::AutoQDDEDir; }

QString TCaQDDELibrary::ListLibPath(const QString& AListLib) { return LibFolder(ListLibsPath(), AListLib); }

QString TCaQDDELibrary::QuotaLibPath(const QString& AQuotaLib) { return LibFolder(QuotaLibsPath(), AQuotaLib); }

QString TCaQDDELibrary::ListDBPath(const QString& AListLib) { return FileIn(ListLibPath(AListLib), CaConsts::ListDBFile); }

QString TCaQDDELibrary::QuotaDBPath(const QString& AQuotaLib)
{
    return FileIn(QuotaLibPath(AQuotaLib), CaConsts::QuotaDBFile);
}

bool TCaQDDELibrary::IsValidListLib(const QString& AListLib) { return HasIni(ListLibPath(AListLib)); }

bool TCaQDDELibrary::IsValidQuotaLib(const QString& AQuotaLib) { return HasIni(QuotaLibPath(AQuotaLib)); }

QString TCaQDDELibrary::QuotaLibCode(const QString& AQuotaLib)
{
    const QString folder = QuotaLibPath(AQuotaLib);
    // A refused name, a missing file and a missing key all end in the same empty result.
    if (!HasIni(folder))
        return QString();
    return TCaIniFile(folder + IniFileName).ReadString(QStringLiteral("Default"), QStringLiteral("CODE"), QString());
}

QStringList TCaQDDELibrary::QuotaLibNames()
{
    QStringList folders;
    ListSubFolderNames(QuotaLibsPath(), folders);
    QStringList names;
    // Keeps the order of the folder listing; each name passes both the name check and the search
    // for its INI file.
    for (const QString& name : folders)
        if (IsValidQuotaLib(name))
            names.append(name);
    return names;
}

QString TCaQDDELibrary::QuotaTableName(const QString& AQuotaLib)
{
    // "Quato" is the actual table name in these libraries, so the spelling must stay.
    return IsOldFujianLib(AQuotaLib) ? QStringLiteral("Quato") : QStringLiteral("Quota");
}

QString TCaQDDELibrary::ToQuotaTableSQL(const QString& ASQL, const QString& AQuotaLib)
{
    if (IsOldFujianLib(AQuotaLib))
        return ASQL;
    QString sql = ASQL;
    // This is plain text replacement, not word by word: "QuatoID" would become "QuotaID" as well.
    sql.replace(QStringLiteral("Quato"), QStringLiteral("Quota"), Qt::CaseSensitive);
    return sql;
}

QString TCaQDDELibrary::ListQuotaTableName(const QString& AListLib, const QString& AQuotaLib)
{
    // The bill library matters except for Fujian 2002. With the 2013 bill library, Fujian 2012
    // gives "Listquato13" and other quota libraries give "List13Quota"; any other bill library
    // gets the name without "13".
    if (AQuotaLib == QuotaLibFujian2012)
        return AListLib == ListLib2013 ? QStringLiteral("Listquato13") : QStringLiteral("Listquato");
    if (AQuotaLib == QuotaLibFujian2002)
        return QStringLiteral("Listquato");
    return AListLib == ListLib2013 ? QStringLiteral("List13Quota") : QStringLiteral("ListQuota");
}

QString TCaQDDELibrary::QuotaAutoAdjustTable(const QString& AQuotaLib, bool AHasProject)
{
    // The condition groups as (no project or Fujian 2017), so without a project the library name
    // has no effect.
    return !AHasProject || AQuotaLib == QuotaLibFujian2017 ? QStringLiteral("AutoAdjust") : QStringLiteral("AutoConver");
}

QString TCaQDDELibrary::LibAdjustCheckTable(const QString& AQuotaLib)
{
    // Not interchangeable with QuotaAutoAdjustTable: for the Hainan 2017 library with a project,
    // that one gives "AutoConver" and this one "AutoAdjust".
    return IsOldFujianLib(AQuotaLib) ? QStringLiteral("AutoConver") : QStringLiteral("AutoAdjust");
}
