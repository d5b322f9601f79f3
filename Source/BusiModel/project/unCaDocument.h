#pragma once
// The open project document: it owns the project, knows the folder the project is saved in,
// writes the main file (the project's element inside a small container) and makes the
// project save its sub-files, and reads a main file back. The opening and recovery steps of
// a project folder are OpenProjectDocument.
#include "BusiModel/foundation/unObject.h"
#include "Platform/unFileLocker.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TCaProject;

class TCaDocument : public TObject {
public:
    explicit TCaDocument(TObject* AOwner = nullptr);
    ~TCaDocument() override;

    static const QString MainFileName;   // "Kelu安装工程主文件.caf"
    static const QString OldMainFileName; // "工程主文件.caf"

    TCaProject* GetDataObj() const { return FDataObj.get(); }
    TCaFileLocker* GetDataObjFileLocker() const { return FFileLocker.get(); }
    QString GetFileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }
    bool GetUnnamed() const { return FUnnamed; }
    void SetUnnamed(bool Value) { FUnnamed = Value; }
    QString GetSavePath() const { return FSavePath; }
    // The save folder keeps a trailing separator; the project gets the folder as given.
    void SetSavePath(const QString& Value);
    // A new empty project in place of the open one; the lock stays.
    void Close();

    // The marker file of a project folder, which the open document keeps locked:
    // "TmpData/" + the main file's name + ".mk".
    static QString MarkFileName(const QString& AFolder, const QString& AMainFileName = QString());
    // Holds the marker file (made when missing) from now on, releasing the one held before
    // only once this one is held; true when it is already held. False when another program
    // or document holds it.
    bool LockMarkFile(const QString& AMarkFile);
    void UnlockMarkFile();
    // Asked before a save writes over sub-files that the open could not read; without an
    // answer yes the save does not happen.
    std::function<bool(const QString& AQuestion)> OnAskSaveOverUnread;

    // Code 0 saved, 1 not saved (any piece that failed, or a save asked for while one runs).
    // After the main file the reserved-length rules are written to their current rule file.
    // Raises "未设置文档保存路径！" without a save folder.
    void Save(int& code);
    // WriteMainFile, keeping the project's backup permission; never raises.
    void SaveToFile(const QString& AFolder, int& code);
    // Raises when the folder or the main file cannot be made or written (status psError).
    void WriteMainFile(const QString& AFolder, int& code);

    // The decoded working copy of a main file whose header is enciphered and packed, in the
    // process's temporary folder; empty when the file reads as it is. A payload that does not
    // decode raises EXMLError; the source file is never changed.
    void MakeSAXFile(const QString& ASource, QString& ADest);
    // Code 0 read; a reader error (a refused password too) raises after clean-up. The status
    // stays psLoading. The project's folder is AFolder when given (a decoded working copy
    // lies elsewhere), otherwise the folder of ASource.
    void ReadFromSAXXMLFile(const QString& ASource, int& code, const QString& AFolder = QString());

private:
    // The project's reserved-length rules into their current rule file; false when that fails.
    bool SaveResvLenRules();
    // Makes this document the model's open one (folder and project), and leaves it.
    void EnterModel();
    void LeaveModel();

    TObject* FOwner = nullptr;
    std::unique_ptr<TCaProject> FDataObj;
    QString FFileName;
    bool FUnnamed = true;
    QString FSavePath;
    std::unique_ptr<TCaFileLocker> FFileLocker;
    QString FLockedFile;
    bool FSaving = false;
};

namespace unCaDocument {
enum TOpenResult : quint8 { orOpened, orInUse, orNotRecovered, orFailed };
}
using unCaDocument::orFailed;
using unCaDocument::orInUse;
using unCaDocument::orNotRecovered;
using unCaDocument::orOpened;

// The question a project whose last save did not finish asks before it is restored.
extern const QString RecoverQuestion;

// The user's text listing the files an open could not read.
QString UnreadFilesText(const QStringList& AFiles);

// Opens the main file into the document: locks AMarkFile (the folder's marker file when
// empty), looks at the status file and, for an unfinished save, asks AAskRecover whether to
// restore the last good save (the complete backup set, TCaBackupSet; without one the live
// files are read as they are); reads the ID bit set and the main file; sets the status
// psRunning. AMessage receives what the user is told: also, for an opened project, the
// sub-files that could not be read. A failed open leaves the folder as it found it.
unCaDocument::TOpenResult OpenProjectDocument(TCaDocument& ADoc, const QString& AMainFile, const QString& AMarkFile,
                                              const std::function<bool(const QString& AQuestion)>& AAskRecover,
                                              QString& AMessage);
