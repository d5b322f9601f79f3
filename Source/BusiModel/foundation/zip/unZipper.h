#pragma once
// Packs a folder into a zip file and unpacks a zip file into a folder, reporting progress
// to the message window.
#include "BusiModel/foundation/unObject.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

// The zip archive that ZipDir writes: every file of a folder tree, entries named by their
// path relative to the folder, in UTF-8. The file is written under a temporary name and
// takes its own name only when it is complete.
class TCaCompression {
public:
    using TProgressEvent = std::function<void(qint64 value, qint64 maximum)>;

    explicit TCaCompression(QString zipFile);
    void SetPassword(const QString& password) { FPassword = password; }
    void SetOnProgress(TProgressEvent onProgress) { FOnProgress = std::move(onProgress); }
    // Adds the folder's sub-folders (empty ones too) and files, recursively.
    void AddDirectory(const QString& folder);
    // Writes the zip file. Raises EArchiveError when it cannot be written.
    void Compress();

private:
    struct TEntry {
        QString Name; // relative, "/" separated; folders end with "/"
        QString Source;
        bool IsDir;
    };
    void AddEntries(const QString& root, const QString& folder);
    QString FZipFile;
    QString FPassword;
    QList<TEntry> FEntries;
    TProgressEvent FOnProgress;
};

class TZipper : public TObject {
public:
    // The window that receives the progress events (TZipProgressEvent); none by default.
    void SetProgressHandle(QObject* handle) { FProgressFormHandle = handle; }
    // Unpacks the zip file into the folder (created when missing). 0 on success; 1 when an
    // argument is empty, the zip file does not exist or the folder cannot be created.
    // Raises EArchiveError for a damaged zip file, a wrong password or a locked target,
    // and refuses (before writing anything) a zip file whose entries leave the folder.
    int UnZipFile(const QString& zipFile, const QString& destFolder, const QString& password = QString());
    // Packs the folder tree into the zip file. Note the sense: 1 on success, 0 when
    // nothing was packed. Raises EArchiveError when the zip file cannot be written.
    int ZipDir(const QString& zipFile, const QString& folder, const QString& password = QString());

private:
    void DoProgress(qint64 value, qint64 maximum);
    QPointer<QObject> FProgressFormHandle;
};

// The process-wide zip packer.
TZipper& Zipper();

// True when the path is empty, has no folder or no file-name part, or its folder does not
// exist and cannot be created.
bool IsBadZipDestFile(const QString& path);
