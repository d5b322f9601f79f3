#pragma once
// Small services around expressions: rounding, operator signs, unit names and factors, and
// the text helpers of parameters, labels and grids.
#include <QByteArray>
#include <QFlags>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Rounds Value to a multiple of 10^Digits (-2: two decimals, 2: hundreds), half away from
// zero, deciding on the fraction rounded to seven decimals. |Value| <= 1e-10 gives 0.
double RoundFloat(double Value, qint8 Digits);

// "*" "/" "+" "-" as the signs shown to users ("×" "÷" "＋" "－"), and back.
QString ToFullWidthOperators(const QString& Expr);
QString ToHalfWidthOperators(const QString& Expr);

// The length units and how many of each make one metre ("mm" "1000", ... "米" "1").
const QList<QPair<QString, QString>>& LengthUnitTable();
// "平方" followed by the unit name.
QString SquareUnitName(const QString& UnitName);
// The factor that turns a value in FromUnit into ToUnit; 1 for units it does not know.
double UnitConvertRate(const QString& FromUnit, const QString& ToUnit);
// "毫米" -> "mm", "平方米" -> "m2", "立方厘米" -> "cm3"...; other texts unchanged.
QString UnitNameToSymbol(const QString& UnitName);

// Clears List and adds the parts of Text between the separators; the rest after the last
// separator only when it is not empty. Nothing happens when Text or Sep is empty.
void SplitStrBySep(const QString& Text, const QString& Sep, QStringList& List);
// Clears List and adds each name between "[" and the next "]" with no other bracket between.
void ExtractBracketNames(const QString& Text, QStringList& List);
// The order in which ACount expressions referring to each other by bracketed names are
// evaluated: every index after the indexes it refers to (AExprOf(i) gives the expression of
// i, AIndexOfName a name's index or -1); a cycle is cut where it closes. AIndexes must hold
// ACount entries at least, else "无法排序,动态数组分配空间不足!" is raised.
void SortIndexesByReferences(int ACount, const std::function<QString(int)>& AExprOf,
                             const std::function<int(const QString&)>& AIndexOfName, std::vector<qint32>& AIndexes);
// Appends the parts of Text cut at Sep (found ignoring ASCII case); the last part always.
void AddSplitStrings(QStringList& List, const QString& Text, const QString& Sep);
// Joins the parts with Sep; blank parts are skipped unless KeepBlank (then written empty).
QString JoinStrings(const QStringList& AItems, const QString& Sep, bool KeepBlank);
// Pads Text with Ch up to Len characters, on the left when Left.
QString PadStr(const QString& Text, QChar Ch, qint32 Len, bool Left);
QString PadStrEx(const QString& Text, QChar Ch, qint32 Len, bool Left);
// Increases the trailing number of Text keeping its width ("A009" -> "A010"); appends "1"
// when there is none; "" stays "".
QString IncTrailingNumber(const QString& Text);

enum TFontStyle : quint8 { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)
// Bold when Text contains "fsBold", italic when it contains "fsItalic".
TFontStyles FontStyleFromText(const QString& Text);

// MIME Base64 of 8-bit data, without line breaks; decoding skips characters outside the
// alphabet.
QString Base64EncodeStr(const QByteArray& Text);
QByteArray Base64DecodeStr(const QString& Text);
