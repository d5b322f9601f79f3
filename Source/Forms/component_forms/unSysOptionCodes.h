#pragma once
// The codes of one option of the program's option list, which the parameter grids offer as
// pick lists.
#include <QString>
#include <QStringList>

// Empty when the option list or the option is missing.
QStringList SysOptionCodes(const QString& AName);

// The codes of the horizontal, then the vertical laying-mode option, each as a name=value line:
// the name the text before its first "(", the value the text from there on. False, the list
// untouched, when either option is missing.
bool LayingModeNameValues(QStringList& AList);
// The value the list gives the code; "" for none.
QString LayingModeValue(const QStringList& AList, const QString& ACode);
