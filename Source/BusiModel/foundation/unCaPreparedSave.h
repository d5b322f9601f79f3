#pragma once
// Files of stored objects serialised ahead of a save, on threads beside the main one, while
// the model is only read. The save itself then runs on the main thread as always, in its own
// order and with its own atomic writes and error handling; a stored object whose bytes are
// ready writes them instead of serialising itself again.
#include <QByteArray>
#include <QString>
#include <memory>
#include <unordered_map>

class QIODevice;
class TAtomicFileWriter;
class TObject;

// The bytes ready for the save that runs on the main thread, by stored object. Active while a
// TCaPreparedFilesScope holds it; asked on the main thread only.
class TCaPreparedFiles {
public:
    TCaPreparedFiles();
    // Written files never taken are dropped: their files stay as they were.
    ~TCaPreparedFiles();
    TCaPreparedFiles(const TCaPreparedFiles&) = delete;
    TCaPreparedFiles& operator=(const TCaPreparedFiles&) = delete;

    void Add(const TObject* AOwner, QByteArray ABytes) { FBytes[AOwner] = std::move(ABytes); }
    // Hands the bytes over once: a second save of the same object serialises it anew.
    bool Take(const TObject* AOwner, QByteArray& ABytes);
    // A file already written whole into its writer's temporary file and made durable (off the
    // main thread); the save only commits it, in its own order.
    void AddWritten(const TObject* AOwner, std::unique_ptr<TAtomicFileWriter> AWriter);
    // The written file of AOwner, once, when it is AFileName; otherwise (none, or written for
    // another name, which is then dropped) null.
    std::unique_ptr<TAtomicFileWriter> TakeWritten(const TObject* AOwner, const QString& AFileName);
    int Count() const { return int(FBytes.size() + FWritten.size()); }
    int WrittenCount() const { return int(FWritten.size()); }
    // The store of the save running now; null outside one.
    static TCaPreparedFiles* Active();

private:
    friend class TCaPreparedFilesScope;
    std::unordered_map<const TObject*, QByteArray> FBytes;
    std::unordered_map<const TObject*, std::unique_ptr<TAtomicFileWriter>> FWritten;
};

class TCaPreparedFilesScope {
public:
    explicit TCaPreparedFilesScope(TCaPreparedFiles* AFiles);
    ~TCaPreparedFilesScope();
    TCaPreparedFilesScope(const TCaPreparedFilesScope&) = delete;
    TCaPreparedFilesScope& operator=(const TCaPreparedFilesScope&) = delete;

private:
    TCaPreparedFiles* FPrevious;
};

// While a thread prepares bytes, whatever only the main thread's save may do (change the
// project's status, write another file, save a picture, process events) is left undone and
// marks the thread's bytes unusable instead: that object is then serialised by the save
// itself, as without preparation.
class TCaPrepareThreadScope {
public:
    TCaPrepareThreadScope();
    ~TCaPrepareThreadScope();
    TCaPrepareThreadScope(const TCaPrepareThreadScope&) = delete;
    TCaPrepareThreadScope& operator=(const TCaPrepareThreadScope&) = delete;
    bool NeedsMainThread() const { return FNeedsMain; }

private:
    bool FNeedsMain = false;
    bool* FPrevious;
};

// True on a thread inside a TCaPrepareThreadScope.
bool ThreadPreparesSave();
// Marks the bytes of the preparing thread unusable (nothing on any other thread).
void NoteSaveNeedsMainThread();

// The whole file of a stored object (an ICaStorage that is a persistent item or writer) as
// TCaStorageOper::SaveToFile writes it, into ABytes, inside a TCaPrepareThreadScope of its own.
// Callable from any thread while the model stays unchanged; false when the bytes cannot be used (a failed write, an error raised,
// anything marked for the main thread).
bool SerialiseStoredObject(TObject* AOwner, QByteArray& ABytes);
// The same into ADevice (a file written ahead): false when what it wrote cannot be used.
bool SerialiseStoredObject(TObject* AOwner, QIODevice* ADevice);
