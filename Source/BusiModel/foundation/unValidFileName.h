#pragma once
// Whether a text can name a file: the nine characters that no file name may hold, and names
// made of dots only.
#include <QString>

// The nine characters in their usual order: \ / : * ? " < > |
extern const QString InvalidFileNameChars;
// False when the name, in the system's ANSI code page, holds one of InvalidFileNameChars or
// consists of dots only (the empty name too).
bool IsValidFileName(const QString& AName);
