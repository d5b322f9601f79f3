#pragma once
// File-system routines shared by the project, library, report and shell code. Folders may
// be given with or without a trailing delimiter; "\" and "/" are both accepted, and the
// paths handed back use "/".
#include <QFileInfo>
#include <QString>
#include <QStringList>

// --- Whole folders ---------------------------------------------------------------------
// Copies the folder so that dest becomes its copy (merged into when it exists). False when
// the source folder does not exist or the copy fails.
[[nodiscard]] bool ShellCopyFolder(const QString& source, const QString& dest);
// As ShellCopyFolder, moving; also false, without doing anything, when source and dest are
// the same text ignoring the case of ASCII letters.
[[nodiscard]] bool ShellMoveFolder(const QString& source, const QString& dest);
// Deletes the folder with all it holds into the trash. False when it does not exist or the
// deletion fails.
[[nodiscard]] bool ShellDeleteFolder(const QString& folder);
// Deletes the folder with all it holds for good. False when it does not exist or fails.
[[nodiscard]] bool DeleteFolderSilent(const QString& folder);
// Deletes the folder with all it holds for good. Note the sense: true when the path was
// NOT removed as a folder (it is no folder, or the deletion failed), false when it was.
[[nodiscard]] bool RemoveFolderTree(const QString& path);
// Copies every file of the source tree that SearchFiles finds to the same relative place
// under dest, creating folders, and skips files that exist there already.
void CopyFolderMissingFiles(const QString& source, const QString& dest);
// Deletes the files that ListFilesByExt gives for the folder and extension whose full path
// does not contain text (case-sensitive); an empty text deletes them all.
void DeleteFilesExcept(const QString& folder, const QString& ext, const QString& text);
// Copies source over dest by way of a temporary file in dest's folder that is renamed at the
// end, so that dest is either the whole copy or left as it was. False when the copy failed.
[[nodiscard]] bool CopyFileReplacing(const QString& source, const QString& dest);
// True when the file is not read-only or could be made writable.
[[nodiscard]] bool ClearReadOnly(const QString& file);
// True when the file exists and is read-only: its owner may not write it (also for a
// process that could write it anyway), or this process may not.
bool FileIsReadOnly(const QString& file);

// --- Searches and listings -------------------------------------------------------------
// Fills list (cleared first) with the files of folder whose extension is one of the
// "|"-separated extensions ("*.dwg|*.dxf"; ".*" for every file), hidden files skipped,
// searching sub-folders when recurse is set, as full paths or names.
void SearchFiles(QStringList& list, const QString& folder, const QString& extensions, bool recurse,
                 bool fullPaths);
// Full paths of the folder's entries (files and folders) whose extension equals ext, letter
// case ignored; every entry for ".*". Empty for a missing folder.
QStringList ListFilesByExt(const QString& folder, const QString& ext);
// Clears list and adds the sub-folders that are not hidden, as names or full paths.
void ListSubFolders(QStringList& list, const QString& folder, bool fullPaths);
// Append the full paths, respectively the names, of all sub-folders (hidden ones too).
void ListSubFolderPaths(const QString& folder, QStringList& list);
void ListSubFolderNames(const QString& folder, QStringList& list);
// Clears list and adds the names of all sub-folders.
void GetSubDirNames(const QString& folder, QStringList& list);
// True for a folder entry other than "." and "..".
bool IsSubFolderEntry(const QFileInfo& entry);

// --- Names and files -------------------------------------------------------------------
// The file name without folder and without its last extension; "" when the last of ".",
// "\", "/" and ":" in the text is a ":".
QString ExtractFileTitle(const QString& path);
// The text before its last "."; the text itself when it has none.
QString TrimFileExt(const QString& text);
// The last component of a folder path, trailing delimiters ignored.
QString LastFolderName(const QString& path);
// False when the name is empty, made of "." only, or holds one of \ / : * ? " < > |
// (characters that the ANSI code page cannot hold count as "?").
bool CheckFileNameValid(const QString& name);
// True when the volume of dest has at least the file's size free. Raises EInOutError
// when the file cannot be opened; false when the free space is unknown.
bool HasDiskSpaceFor(const QString& file, const QString& dest);
// True when both files exist and hold the same bytes; compared in blocks of blockSize
// bytes (64 MiB for 0).
bool FilesEqual(const QString& file1, const QString& file2, qint64 blockSize = 0);
// The folder for a shell folder number (platform::TSpecialFolder); "" when unknown.
QString GetSpecialFolderPath(qint32 csidl);
// Opens a workbook in the desktop's spreadsheet program.
void OpenInSpreadsheet(const QString& file);
