#pragma once
// The plain listing of the shipped report variables: one variable a line, the category, the
// variable's name, its English name and its type ("文本型" or "数字型") separated by tabs, in
// the order they are shipped; "#" starts a comment line, empty lines are skipped.
#include "Forms/reports/engine/unDictionary.h"
#include <QByteArray>
#include <QString>

// Adds the listing's categories and variables to ADict. False with the line and the reason in
// AError for a line of another shape, an unknown type or a name given twice.
bool ReadPrintDictListing(const QByteArray& AListing, TDictionary& ADict, QString& AError);
