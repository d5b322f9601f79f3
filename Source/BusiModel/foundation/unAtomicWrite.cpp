#include "BusiModel/foundation/unAtomicWrite.h"
#include <QFileInfo>
#include <QSaveFile>

TAtomicFileWriter::TAtomicFileWriter(const QString& FileName) : FFileName(FileName) { }

TAtomicFileWriter::~TAtomicFileWriter() { Cancel(); }

bool TAtomicFileWriter::Open()
{
    Cancel();
    FFailed = false;
    FError.clear();
    FFile = std::make_unique<QSaveFile>(FFileName);
    // Never write the file in place: without a temporary file the old content would be lost.
    FFile->setDirectWriteFallback(false);
    if (FFile->open(QIODevice::WriteOnly))
        return true;
    FError = FFile->errorString();
    FFile.reset();
    return false;
}

bool TAtomicFileWriter::IsOpen() const { return FFile && FFile->isOpen(); }

QIODevice* TAtomicFileWriter::Device() const { return IsOpen() ? FFile.get() : nullptr; }

int TAtomicFileWriter::Handle() const { return IsOpen() ? FFile->handle() : -1; }

bool TAtomicFileWriter::Write(QByteArrayView Bytes)
{
    if (!IsOpen()) {
        Fail(QStringLiteral("文件未打开"));
        return false;
    }
    if (FFailed)
        return false;
    if (FFile->write(Bytes.data(), Bytes.size()) != Bytes.size()) {
        Fail(FFile->errorString());
        return false;
    }
    return true;
}

void TAtomicFileWriter::Fail(const QString& Reason)
{
    if (!FFailed)
        FError = Reason;
    FFailed = true;
}

bool TAtomicFileWriter::Commit()
{
    if (!IsOpen()) {
        if (FError.isEmpty())
            FError = QStringLiteral("文件未打开");
        return false;
    }
    // QSaveFile's commit does not notice a buffered tail that failed to reach the disk
    // (a full disk or quota): it would put a truncated file in place of the old one.
    if (!FFailed && !FFile->flush())
        Fail(FFile->errorString());
    if (FFailed) {
        Cancel();
        return false;
    }
    const bool ok = FFile->commit();
    if (!ok)
        FError = FFile->errorString();
    FFile.reset();
    return ok;
}

void TAtomicFileWriter::Cancel()
{
    if (!FFile)
        return;
    if (FFile->isOpen())
        FFile->cancelWriting();
    // Closing a cancelled QSaveFile removes its temporary file.
    FFile->commit();
    FFile.reset();
}

bool AtomicWriteFile(const QString& FileName, QByteArrayView Bytes, QString* Error)
{
    TAtomicFileWriter file(FileName);
    const bool ok = file.Open() && file.Write(Bytes) && file.Commit();
    if (!ok && Error)
        *Error = file.ErrorString();
    return ok;
}

bool CanReplaceFile(const QString& FileName)
{
    const QFileInfo fi(FileName);
    if (fi.isDir())
        return false;
    const QFileInfo folder(fi.absolutePath());
    if (!folder.isDir())
        return !fi.exists();
    return folder.isWritable();
}
