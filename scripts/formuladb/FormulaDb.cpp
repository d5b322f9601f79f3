/*
 * Writes a formula library into a new database file and holds the rows that are shipped.
 * CreateFormulaDatabase creates the file, opens it through the factory, adds three tables and then
 * inserts the rows inside one transaction. An error comes back as text and an empty string means
 * success, so each step returns as soon as it fails.
 */
#include "FormulaDb.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include <QFileInfo>

const std::vector<TFormulaRow>& ShippedFormulas()
{
    // In the rows of type 2, DupePart repeats the text between the parentheses of FormulaStr:
    // "3.1416*(R^2)" goes with the part "R^2" and the operator "+". Change both together. Their
    // parameters have an empty default, while those of type 1 start at "0".
    static const std::vector<TFormulaRow> rows = {
        {1, QStringLiteral("YMJ"), QStringLiteral("圆面积"), QStringLiteral("3.1416*R^2"), 1,
         {{QStringLiteral("R"), QStringLiteral("半径"), QStringLiteral("0")}}, {}},
        {2, QStringLiteral("JXMJ"), QStringLiteral("矩形面积"), QStringLiteral("A*B"), 1,
         {{QStringLiteral("A"), QStringLiteral("长"), QStringLiteral("0")}, {QStringLiteral("B"), QStringLiteral("宽"), QStringLiteral("0")}}, {}},
        {3, QStringLiteral("JXZC"), QStringLiteral("矩形周长"), QStringLiteral("(A+B)*2"), 1,
         {{QStringLiteral("A"), QStringLiteral("长"), QStringLiteral("0")}, {QStringLiteral("B"), QStringLiteral("宽"), QStringLiteral("0")}}, {}},
        {4, QStringLiteral("YZC"), QStringLiteral("圆周长"), QStringLiteral("3.1416*D"), 1,
         {{QStringLiteral("D"), QStringLiteral("直径"), QStringLiteral("0")}}, {}},
        {5, QStringLiteral("DDCD"), QStringLiteral("多段长度之和"), QStringLiteral("(L)"), 2,
         {{QStringLiteral("L"), QStringLiteral("一段的长度"), QStringLiteral("")}}, {{QStringLiteral("L"), QStringLiteral("+")}}},
        {6, QStringLiteral("DMJH"), QStringLiteral("多个圆面积之和"), QStringLiteral("3.1416*(R^2)"), 2,
         {{QStringLiteral("R"), QStringLiteral("一个圆的半径"), QStringLiteral("")}}, {{QStringLiteral("R^2"), QStringLiteral("+")}}},
    };
    return rows;
}

QString CreateFormulaDatabase(const QString& APath, const std::vector<TFormulaRow>& ARows)
{
    if (QFileInfo::exists(APath))
        return QStringLiteral("the file exists: ") + APath;
    if (const QString error = CreateEmbeddedDatabase(APath, 4096); !error.isEmpty())
        return error;
    TBaseDB* base = TUniDACFactory::GetInstance()->OpenDB(APath);
    if (!base)
        return QStringLiteral("cannot open ") + APath;
    // The tables come before BeginTrans, so the transaction below covers the rows alone. The
    // column order here is also the order of the bound values, because the inserts name no
    // columns.
    for (const char* ddl : {"CREATE TABLE \"Formula\" (\"FormulaID\" INTEGER NOT NULL PRIMARY KEY, \"Code\" VARCHAR(60), "
                            "\"FormulaName\" VARCHAR(200), \"FormulaStr\" VARCHAR(1000), \"FormulaType\" INTEGER)",
                            "CREATE TABLE \"FormulaParam\" (\"FormulaID\" INTEGER NOT NULL, \"Code\" VARCHAR(60), "
                            "\"ParamName\" VARCHAR(200), \"DefVal\" VARCHAR(200))",
                            "CREATE TABLE \"DupeFormula\" (\"FormulaID\" INTEGER NOT NULL, \"DupePart\" VARCHAR(1000), "
                            "\"LinkOper\" VARCHAR(60))"})
        if (!base->ExecSql(QString::fromUtf8(ddl)))
            return base->LastError();
    if (base->BeginTrans() != 0)
        return base->LastError();
    // Ends the transaction for a failed insert, so that the rows already inserted are dropped with
    // it.
    auto fail = [base] {
        (void)base->RollbackTrans();
        return base->LastError();
    };
    // FormulaID ties the parameters and duplicated parts to their formula. It is the primary key
    // of Formula, so a repeated number fails on insert and ends the whole run.
    for (const TFormulaRow& row : ARows) {
        if (!base->ExecSql(QStringLiteral("INSERT INTO \"Formula\" VALUES (?, ?, ?, ?, ?)"),
                           {row.FormulaID, row.Code, row.FormulaName, row.FormulaStr, row.FormulaType}))
            return fail();
        for (const TFormulaParamRow& p : row.Params)
            if (!base->ExecSql(QStringLiteral("INSERT INTO \"FormulaParam\" VALUES (?, ?, ?, ?)"),
                               {row.FormulaID, p.Code, p.ParamName, p.DefVal}))
                return fail();
        for (const TDupeFormulaRow& d : row.Dupes)
            if (!base->ExecSql(QStringLiteral("INSERT INTO \"DupeFormula\" VALUES (?, ?, ?)"), {row.FormulaID, d.DupePart, d.LinkOper}))
                return fail();
    }
    if (!base->CommitTrans())
        return base->LastError();
    return QString();
}
