#pragma once
#include <QString>

// The text after its first "\" (empty when that is its last character); the whole text when it
// has none.
QString TextAfterBackslash(const QString& AText);
