#pragma once
// The desktop's own file associations: a MIME type per project file type and a hidden
// desktop entry of the program for it, in the user's data folder, so that the file manager
// opens both kinds of project files with the program.
#include <QString>

// Tells the desktop that files of the extension (with its dot) are of the type and open with
// the program: a MIME type "application/x-<type in lower case>" in the user's MIME packages
// and a hidden desktop entry for it. Files are rewritten only when their content changes;
// false when one could not be written.
bool RegisterDesktopFileType(const QString& AExt, const QString& AType, const QString& ADescription,
                             const QString& AProgram);
// Where RegisterDesktopFileType puts the two files of a type.
QString DesktopMimeFile(const QString& AType);
QString DesktopEntryFile(const QString& AType);
