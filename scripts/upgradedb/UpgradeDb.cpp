/*
 * Holds the shipped upgrade rows and writes such rows into a new embedded database. The writer
 * takes its rows as arguments, so shipped and custom lists take the same path: create the file,
 * open it, create both tables, then insert everything in one transaction. No step deletes the
 * file, so one left by a failed run must be removed before the next try.
 */
#include "UpgradeDb.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include <QFileInfo>

const std::vector<TUpgradeVersionRow>& ShippedUpgradeVersions()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<TUpgradeVersionRow> rows = {
        {QStringLiteral("1.00.0021"), QStringLiteral("1.00.0021")},
        {QStringLiteral("1.00.0022"), QStringLiteral("1.00.0022")},
    };
    return rows;
}

// Every statement may run again on a project already at its version: each leaves a component
// it has changed as it is.
const std::vector<TUpgradeScriptRow>& ShippedUpgradeScripts()
{
    // RecordID starts again at 1 for each CompVersion, so it identifies a script only together
    // with the version. The filters are positional: in the first row ListLib is empty, 电气 is
    // CompSpec and 配电箱柜 is CompCategory.
    static const std::vector<TUpgradeScriptRow> rows = {
        {1, QStringLiteral("1.00.0021"), QStringLiteral("Update;工程量;不修改;台"), QString(), QStringLiteral("电气"),
         QStringLiteral("配电箱柜"), QString(), QString(), QString()},
        {2, QStringLiteral("1.00.0021"), QStringLiteral("Update;工程量;不修改;套"), QString(), QStringLiteral("电气"),
         QStringLiteral("灯具"), QString(), QString(), QString()},
        {1, QStringLiteral("1.00.0022"), QStringLiteral("Add;安装方式;明装;False;描述;2;1;0;\"\";3"), QString(),
         QStringLiteral("电气"), QStringLiteral("配电箱柜"), QString(), QString(), QString()},
    };
    return rows;
}

QString CreateUpgradeDatabase(const QString& APath, const std::vector<TUpgradeVersionRow>& AVersions,
                              const std::vector<TUpgradeScriptRow>& AScripts)
{
    if (QFileInfo::exists(APath))
        return QStringLiteral("the file exists: ") + APath;
    if (const QString error = CreateEmbeddedDatabase(APath, 4096); !error.isEmpty())
        return error;
    TBaseDB* base = TUniDACFactory::GetInstance()->OpenDB(APath);
    if (!base)
        return QStringLiteral("cannot open ") + APath;
    // CompVersion is the primary key of Version, so a version given twice makes its insert fail
    // and the rows are rolled back.
    for (const char* ddl : {"CREATE TABLE \"UpgradeScript\" (\"RecordID\" INTEGER NOT NULL, \"CompVersion\" VARCHAR(20) NOT NULL, "
                            "\"ScriptText\" VARCHAR(2000), \"ListLib\" VARCHAR(200), \"CompSpec\" VARCHAR(100), "
                            "\"CompCategory\" VARCHAR(100), \"CompSubClass\" VARCHAR(100), \"CompName\" VARCHAR(200), "
                            "\"SubCompName\" VARCHAR(200))",
                            "CREATE TABLE \"Version\" (\"CompVersion\" VARCHAR(20) NOT NULL PRIMARY KEY, \"PrjVersion\" VARCHAR(20))"})
        if (!base->ExecSql(QString::fromUtf8(ddl)))
            return base->LastError();
    // BeginTrans reports success as 0, while ExecSql and CommitTrans report it as true, so the
    // tests look opposite.
    if (base->BeginTrans() != 0)
        return base->LastError();
    auto fail = [base] {
        (void)base->RollbackTrans();
        return base->LastError();
    };
    // An empty filter is stored as NULL, as a database edited by hand would hold it.
    const auto value = [](const QString& AText) { return AText.isEmpty() ? QVariant() : QVariant(AText); };
    // The inserts name no columns, so the bound values must follow the column order of the CREATE
    // TABLE statements.
    for (const TUpgradeVersionRow& row : AVersions)
        if (!base->ExecSql(QStringLiteral("INSERT INTO \"Version\" VALUES (?, ?)"), {row.CompVersion, row.PrjVersion}))
            return fail();
    // Only the six filters go through value(); RecordID and CompVersion are NOT NULL columns and
    // are bound as they are.
    for (const TUpgradeScriptRow& row : AScripts)
        if (!base->ExecSql(QStringLiteral("INSERT INTO \"UpgradeScript\" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {row.RecordID, row.CompVersion, row.ScriptText, value(row.ListLib), value(row.CompSpec),
                            value(row.CompCategory), value(row.CompSubClass), value(row.CompName), value(row.SubCompName)}))
            return fail();
    if (!base->CommitTrans())
        return base->LastError();
    return QString();
}
