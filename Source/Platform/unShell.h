#pragma once
// Folder operations, special folders and document opening of the desktop shell, on top of
// Qt's file system classes and QDesktopServices.
#include <QString>

namespace platform {

// Copies the folder tree `from` so that `to` becomes its copy: `to` is created, or merged
// into when it exists (existing files are replaced). Refuses (false) when `to` is `from` or
// lies inside it. False when anything could not be copied.
[[nodiscard]] bool CopyFolderTree(const QString& from, const QString& to);
// Moves the folder tree `from` to `to` (a rename when possible, else a copy followed by
// deleting the source). Same refusals as CopyFolderTree; the source stays when the copy
// failed.
[[nodiscard]] bool MoveFolderTree(const QString& from, const QString& to);
// Deletes a folder with all it holds. With toTrash it goes to the desktop's trash, and is
// deleted for good only where there is no trash to take it.
[[nodiscard]] bool DeleteFolderTree(const QString& path, bool toTrash);
// Hands a file to the desktop's default program for its type.
[[nodiscard]] bool OpenWithDefaultProgram(const QString& path);

// Shell folder numbers of the desktop platform that the program asks for.
enum TSpecialFolder : qint32 {
    CSIDL_DESKTOP = 0x0000,
    CSIDL_PERSONAL = 0x0005,
    CSIDL_MYMUSIC = 0x000d,
    CSIDL_MYVIDEO = 0x000e,
    CSIDL_DESKTOPDIRECTORY = 0x0010,
    CSIDL_FONTS = 0x0014,
    CSIDL_APPDATA = 0x001a,
    CSIDL_LOCAL_APPDATA = 0x001c,
    CSIDL_INTERNET_CACHE = 0x0020,
    CSIDL_MYPICTURES = 0x0027,
    CSIDL_PROFILE = 0x0028,
    CSIDL_PROGRAM_FILES_COMMON = 0x002b,
};
// The folder for a shell folder number, without a trailing delimiter; "" for a number
// that has no counterpart here.
QString SpecialFolderPath(qint32 csidl);

// --- The common program files folder (libraries loaded at run time) ---------------------
// The installation's setting behind CSIDL_PROGRAM_FILES_COMMON; empty (the default) means
// "lib/" beside the executable, where the build puts the libraries it makes.
QString& CommonProgramFilesSetting();
// SpecialFolderPath(CSIDL_PROGRAM_FILES_COMMON): the setting with "/" separators, without a
// trailing delimiter.
QString CommonProgramFilesFolder();
// Free bytes for the user on the volume that holds path (or would hold it, when it does
// not exist yet); -1 when unknown.
qint64 FreeDiskBytes(const QString& path);

}
