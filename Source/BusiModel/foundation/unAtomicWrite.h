#pragma once
// Every file the program replaces is written the same way: into a temporary file beside it,
// which is renamed over the file only once it is complete. The file is always either the
// previous one, untouched, or the whole new one; a failure at any step (open, write,
// commit) leaves the previous file as it was, removes the temporary file and answers false
// with the reason in ErrorString().
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <vector>

class QIODevice;
class QSaveFile;
class QThread;

class TAtomicFileWriter {
public:
    explicit TAtomicFileWriter(const QString& FileName);
    // An open writer that was not committed is cancelled: the temporary file goes.
    ~TAtomicFileWriter();
    TAtomicFileWriter(const TAtomicFileWriter&) = delete;
    TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

    // Creates the temporary file; false when it cannot be created.
    [[nodiscard]] bool Open();
    // The temporary file, for writers that take a device (open writers only).
    QIODevice* Device() const;
    // Its descriptor, for writers that take one; -1 when not open.
    int Handle() const;
    // Appends the bytes; false (and every later Commit false) when they were not all written.
    [[nodiscard]] bool Write(QByteArrayView Bytes);
    // Appends the parts in order, as a Write of each would. With AThreads > 1, where the file's
    // room can be reserved first (WritesPartsAtOnce), they are copied into it on that many
    // threads at once; the bytes are the same.
    [[nodiscard]] bool WriteParts(const std::vector<QByteArray>& AParts, int AThreads);
    bool WritesPartsAtOnce() const;
    // Marks the write as failed: Commit will answer false and keep the previous file.
    void Fail(const QString& Reason);
    // Replaces the file by the temporary one. False (previous file untouched, temporary file
    // removed) after any failure or when the rename fails.
    [[nodiscard]] bool Commit();
    // Drops the temporary file; the previous file stays.
    void Cancel();
    // Makes what was written so far durable, so that a later Commit only renames; false (and
    // every later Commit false) when it cannot be.
    [[nodiscard]] bool Sync();
    // Hands an open writer to another thread, which commits or cancels it (called on the
    // thread that opened it).
    void MoveToThread(QThread* AThread);

    bool IsOpen() const;
    QString FileName() const { return FFileName; }
    QString ErrorString() const { return FError; }

private:
    QString FFileName;
    QString FError;
    bool FFailed = false;
    std::unique_ptr<QSaveFile> FFile;
};

// Writes the bytes as the whole new content of the file, through TAtomicFileWriter. False
// (previous file untouched) with the reason in Error when given.
[[nodiscard]] bool AtomicWriteFile(const QString& FileName, QByteArrayView Bytes, QString* Error = nullptr);

// Whether a TAtomicFileWriter can replace the file: true when it is absent, or a file (not a
// folder) in a folder where the temporary file can be made and renamed. Nothing is written.
bool CanReplaceFile(const QString& FileName);
