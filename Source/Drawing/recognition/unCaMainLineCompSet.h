#pragma once
// The component set a main-line text of a loop table names: "BV-3x2.5-SC20-WC" names the set
// written with the codes BV and SC, its numbers go into the set's parameters in the order the
// naming rules give, and the set is named from them.
#include <QStringList>
#include <memory>

class TCaCompParamList;
class TCaComponentSet;
class TCaProject;

// The letter codes of a text in order of appearance: runs of two or more ASCII letters, the
// laying codes left out (ASCII case ignored); a single letter (the x of 3x2.5) is none.
QStringList MainLineCodes(const QString& AText, const QStringList& ALayCodes);
// The codes sorted ignoring ASCII case and joined by commas; ACodes receives them in order.
QString GetMainLineKey(const QString& AText, const QStringList& ALayCodes, QStringList* ACodes = nullptr);
// The text after the code's first occurrence up to the next code's, or to the end.
QString MainLineSegment(const QString& AText, const QStringList& ACodes, int AIndex);
// The runs of digits and "." in order; a run that does not read as a number goes on with the
// next digits, and one still open at the end is taken as it is.
QStringList MainLineNumbers(const QString& ASegment);

// A new set (the caller's) made from the first set of the project's speciality whose name
// has the text's key: the system library first, then the user library, then the project's
// sets. Its parameters take the text's numbers, and it and its sub-components are named anew.
// None when the text has no codes or no set matches.
std::unique_ptr<TCaComponentSet> GetCompSetByMainLine(const QString& AText, const QStringList& ALayCodes,
                                                      TCaProject* AProject);

// Calculates the list again; a parameter that cannot be calculated yet keeps its error.
void RecalcParamList(TCaCompParamList& AList);
