#pragma once
// The codes of one option of the program's option list, which the parameter grids offer as
// pick lists.
#include <QString>
#include <QStringList>

// Empty when the option list or the option is missing.
QStringList SysOptionCodes(const QString& AName);
