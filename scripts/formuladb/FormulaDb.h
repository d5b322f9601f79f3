#pragma once
// The formula library the program ships ("系统数据/Formula.FDB") and the writer of such a
// library, which the tests use for libraries of their own.
#include <QString>
#include <QStringList>
#include <vector>

struct TFormulaParamRow {
    QString Code;
    QString ParamName;
    QString DefVal;
};

// One duplicated part of a duplicate formula (table DupeFormula).
struct TDupeFormulaRow {
    QString DupePart;
    QString LinkOper;
};

struct TFormulaRow {
    int FormulaID;
    QString Code;
    QString FormulaName;
    QString FormulaStr;
    int FormulaType; // 2: a duplicate formula
    std::vector<TFormulaParamRow> Params;
    std::vector<TDupeFormulaRow> Dupes;
};

// The formulas the program ships, in the order they are written.
const std::vector<TFormulaRow>& ShippedFormulas();
// Makes a new database at the path with the three tables and the rows (through the embedded
// engine); empty on success, else the engine's message. An existing file is not replaced.
QString CreateFormulaDatabase(const QString& APath, const std::vector<TFormulaRow>& ARows);
