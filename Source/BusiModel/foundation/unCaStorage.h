#pragma once
// Objects kept in files of their own, named after the GUID of their storage identity, with
// ".bak" copies that the project makes before it saves and copies back to undo a save.
#include "BusiModel/foundation/unCaPersistent.h"

// An object stored in a file of its own. Folder paths end with the path separator; the
// object appends its file name.
struct ICaStorage {
    virtual ~ICaStorage() = default;
    virtual bool IsModified() const = 0;
    virtual void SetModified(bool Value) = 0;
    // The file name without folder: GUID + ".xml" as a rule.
    virtual QString GetStorageFileName() const = 0;
    // The element name of the file's root element.
    virtual QString GetStorageNodeName() const = 0;
    [[nodiscard]] virtual int SaveToFilePath(const QString& AFilePath) = 0;
    // 0 on success.
    [[nodiscard]] virtual int LoadFromFile(const QString& AFileName) = 0;
    virtual void BackUpFile(const QString& AFilePath) = 0;
    virtual void RestoreFile(const QString& AFilePath) = 0;
};

// An object that keeps files of its own in a folder.
struct ICaLoadSavePath {
    virtual ~ICaLoadSavePath() = default;
    // The folder, with a trailing "/".
    virtual QString GetLoadSavePath() = 0;
};

// The storage identity: the GUID that names the file and the GUID of the object this one was
// taken from. Written as <SData GUID="..." ParentID="..."></SData> inside its owner's element.
class TCaStorageData : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TCaStorageData, TCaPersistentBaseItem)
    Q_PROPERTY(bool IsModified READ GetIsModified WRITE SetIsModified)
    Q_PROPERTY(QString GUID READ GetGUID WRITE SetGUID)
    Q_PROPERTY(QString ParentID READ GetParentID WRITE SetParentID)

public:
    TCaStorageData();

    // From another identity: its GUID becomes the parent ID; the own GUID stays.
    void Assign(const TObject* Src) override;
    // From another identity: its GUID becomes both the GUID and the parent ID (an undo
    // snapshot carries the identity of what it copies).
    void AssignAll(const TObject* Src);

    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return QStringLiteral("SData"); }
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;

    bool GetIsModified() const { return FIsModified; }
    void SetIsModified(bool Value) { FIsModified = Value; }
    QString GetGUID() const { return FGUID; }
    void SetGUID(const QString& Value) { FGUID = Value; }
    QString GetParentID() const { return FParentID; }
    void SetParentID(const QString& Value) { FParentID = Value; }

private:
    bool FIsModified = true;
    QString FGUID;
    QString FParentID;
};

enum TCaStorageOperStatus : quint8 { sosReady, sosDoing };

// The file work of a stored object: its owner creates it, sets itself as owner and frees it.
class TCaStorageOper : public TObject {
public:
    void SetOwenr(TObject* AOwner) { FOwner = AOwner; }
    TObject* GetOwner() const { return FOwner; }
    ICaStorage* GetOwnerStorage() const;
    // The owner's storage node name; "" when it has no ICaStorage.
    QString GetOwnerNodeName() const;
    TCaStorageOperStatus GetStatus() const { return FStaus; }

    // Copies the file to the same name with ".bak" appended, creating the folder. Reports
    // nothing: a failed copy leaves an older copy as it was.
    void BackupFile(const QString& AFileName);
    // Copies the ".bak" copy of every ".xml" file of the file's folder back over it.
    void RestoreFile(const QString& AFileName);
    // Reads the file into the owner: 0 on success; -1 for a missing file or an owner that
    // cannot be read. A failed parse raises after the reader is released.
    [[nodiscard]] int LoadFromFile(const QString& AFileName);
    // Writes the owner's element as the whole file: 0 on success; -1, with the previous file
    // left in place, when the owner cannot be written or any write failed (the project is
    // then in psError). Raises EInOutError when the file cannot be created.
    [[nodiscard]] int SaveToFile(const QString& AFileName);

private:
    TObject* FOwner = nullptr;
    TCaStorageOperStatus FStaus = sosReady;
};

// Whether a stored GUID (or the file name made from it) is a plain file name: not empty, no
// folder part, no drive, no leading dot, no control character. The one check of reading and
// writing stored objects.
bool IsPlainStorageName(const QString& AName);

// The file of a stored object in a folder: the folder (its trailing separator added when
// missing) followed by the file name. A file name that is not plain raises EInOutError.
QString StorageFilePath(const QString& AFilePath, const QString& AFileName);
