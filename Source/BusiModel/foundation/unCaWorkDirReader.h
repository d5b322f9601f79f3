#pragma once
// The user's work directories and the recently opened project files, kept in
// "History.xml" of the system-data folder, and the standard folders the project dialogs
// start in.
#include "BusiModel/foundation/unObject.h"
#include <QStringList>
#include <memory>

class TCaWorkDirReader : public TObject {
public:
    // Loads "History.xml" of SysDataPath().
    TCaWorkDirReader();

    // Element of the work-directory list in the file; "WORKDIR" when empty at Load.
    const QString& NodeItem() const { return FNodeItem; }
    void SetNodeItem(const QString& value) { FNodeItem = value; }
    // The stored "DEFAULT" flag of the work-directory list.
    bool UseDefaultPath() const { return FUseDefaultPath; }
    void SetUseDefaultPath(bool value) { FUseDefaultPath = value; }
    // The work directories, the default one first. Callers may change the list in place.
    QStringList& WorkDirList() { return FWorkDirList; }
    const QStringList& WorkDirList() const { return FWorkDirList; }
    // Recently used project files, most recent first.
    QStringList& PrjPathList() { return FPrjPathList; }
    const QStringList& PrjPathList() const { return FPrjPathList; }
    // The first work directory, or the documents work folder when there is none.
    QString DefaultWorkDir() const;
    // The history file: SysDataPath() + "History.xml".
    static QString FileName();

    // Reads both lists from the file. A missing or damaged file leaves them as they are; a
    // missing list element reads as an empty list.
    void Load();
    // Writes both lists into the file, keeping everything else in it. A missing file, or
    // one that is not readable XML, is replaced by a new file holding the two lists. False
    // when the file could not be written.
    [[nodiscard]] bool Save();
    // Puts an existing project file at the top of the recent list (at most nine entries)
    // and saves; a file that does not exist changes nothing.
    void AddPrjPath(const QString& fileName);
    // Removes the file from the recent list, then saves.
    void RemovePrjPath(const QString& fileName);

    // The documents folder followed by "Kelu安装工程文件/".
    static QString GetMyDocumentDir();
    // The desktop's pictures folder.
    static QString GetMyPictureDir();
    // The user's local application-data folder.
    static QString GetLocalAppDataDir();

private:
    QString FNodeItem;
    bool FUseDefaultPath = false;
    QStringList FWorkDirList;
    QStringList FPrjPathList;
};

// The program's work directories and recent projects: created by start-up and freed at
// shut-down; empty outside that time.
extern std::unique_ptr<TCaWorkDirReader> WorkDirReader;
