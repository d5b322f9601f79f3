#pragma once
// The program's folders. The data the program ships ("data/" beside the executable) is
// read-only once installed; the program reads and writes its own per-user copy, AppPath.
#include <QString>

// The system-data folder under AppPath (table files, "History.xml", rule files).
inline const QString SysDataFolderName = QStringLiteral("系统数据/");

// The per-user data folder with a trailing "/". The first call makes it and seeds it from
// the shipped data (InitAppPath) unless SetAppPath chose a folder before.
const QString& AppPath();
// AppPath + "系统数据/".
QString SysDataPath();
// A folder of this process for temporary files, with a trailing "/", removed when the
// process ends; AppPath when no such folder can be made.
const QString& TempPath();

// The temporary folder of the running program.
inline const QString& AppTempPath() { return TempPath(); }
// The folder the open project was saved in before it was saved under a new name, or its
// folder when it was backed up; empty at start.
QString& PrevProjectPath();
// The installed pictures of the component types (the region picture "Region.png" too),
// AppPath + "构件库图标/".
QString ComponentPictureFolder();

// The folder of the report templates, AppPath + "报表/"; set by start-up, empty before.
QString& ReportPath();

// The data the program ships: "data/" beside the executable, with a trailing "/".
QString ShippedDataPath();
// Copies every file of shippedDir (sub-folders too) that userDir lacks; files present there
// are never replaced, so the user's changes stay. Copies are made writable. False when a
// file could not be copied.
bool SeedAppData(const QString& shippedDir, const QString& userDir);
// Start-up: AppPath becomes the per-user data folder (QStandardPaths::AppDataLocation),
// created when missing and given what it lacks of the shipped data. Without a per-user
// location the shipped folder itself is used. False when the folder could not be made or
// seeding failed (AppPath is set all the same).
bool InitAppPath();
// Points AppPath at a folder (a trailing "/" is added); nothing is copied. For tests.
void SetAppPath(const QString& path);
