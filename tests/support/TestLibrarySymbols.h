#pragma once
#include <QString>
#include <QStringList>

namespace testsupport {
// The names "nm -D --defined-only" lists for a shared library, sorted; empty when nm fails.
QStringList DefinedDynamicSymbols(const QString& ALibrary);
}
