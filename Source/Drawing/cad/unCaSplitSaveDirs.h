#pragma once
// The folders split pieces were saved into lately: the element "SplitSaveDir" of the history
// file, one "ITEM" per folder (ending in a separator), most recent first, at most five.
#include <QString>
#include <QStringList>

inline constexpr int MaxSplitSaveDirs = 5;

// SysDataPath() + "History.xml".
QString SplitSaveDirFile();
// The texts of the children of SplitSaveDir in document order; a file without the element
// gives an empty list. False, ADirs untouched, when the file is missing or cannot be read.
bool ReadSplitSaveDirs(const QString& AFile, QStringList& ADirs);
// When the file exists: its SplitSaveDir (made when missing) holds the first five folders, the
// rest of the file as it was; written through a temporary file. False when the file is
// missing, cannot be read or written.
bool WriteSplitSaveDirs(const QString& AFile, const QStringList& ADirs);
// Puts the folder first (moved when listed, inserted otherwise).
void MoveSplitSaveDirToTop(QStringList& ADirs, const QString& ADir);
