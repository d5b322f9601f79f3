/*
 * Adds durable flushing, thread hand-over and parallel writing to the atomic writer. WriteParts
 * writes plainly up to an aligned offset, reserves room for the remainder and lets threads copy
 * pieces into it; if one thread, no bytes or no room is the case, the same bytes go through Write.
 * Failures of the file's own calls are recorded with Fail, which makes a later Commit refuse.
 */
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unRunOnThreads.h"
#include "Platform/unFileSync.h"
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Pieces the threads copy: small enough to share the work of a few large parts evenly.
constexpr qint64 CopyPiece = qint64(4) << 20;

} // namespace

bool TAtomicFileWriter::Sync()
{
    if (!IsOpen()) {
        Fail(QStringLiteral("文件未打开"));
        return false;
    }
    if (FFailed)
        return false;
    // The device's own buffer must reach the system first, as syncing the descriptor covers only
    // what was handed over.
    if (!FFile->flush()) {
        Fail(FFile->errorString());
        return false;
    }
    if (!platform::SyncFileData(FFile->handle())) {
        Fail(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

void TAtomicFileWriter::MoveToThread(QThread* AThread)
{
    if (FFile)
        FFile->moveToThread(AThread);
}

bool TAtomicFileWriter::WritesPartsAtOnce() const { return IsOpen() && platform::TFileRoom::CanReserve(FFile->handle()); }

bool TAtomicFileWriter::WriteParts(const std::vector<QByteArray>& AParts, int AThreads)
{
    if (!IsOpen()) {
        Fail(QStringLiteral("文件未打开"));
        return false;
    }
    if (FFailed)
        return false;
    qint64 total = 0;
    for (const QByteArray& part : AParts)
        total += part.size();
    // The parts from byte `from` of part `first` on, as plain writes.
    size_t first = 0;
    qint64 from = 0;
    // Captures first and from by reference, so it resumes wherever the lead loop below stopped;
    // from applies to the first part only.
    const auto writeRest = [&] {
        for (size_t p = first; p < AParts.size(); ++p, from = 0)
            if (from < AParts[p].size() && !Write(QByteArrayView(AParts[p]).sliced(from)))
                return false;
        return true;
    };
    if (AThreads <= 1 || total == 0 || !WritesPartsAtOnce())
        return writeRest();
    if (!FFile->flush()) {
        Fail(FFile->errorString());
        return false;
    }
    // The room starts at a page boundary: the bytes before it are written as they always are.
    const qint64 at = FFile->pos(), align = platform::TFileRoom::RoomAlignment();
    // With at = 5000 and align = 4096 the lead is 3192 bytes, ending at 8192; an offset already
    // aligned gives 0.
    for (qint64 lead = std::min(total, (align - at % align) % align); lead > 0;) {
        // An empty part gives a count of 0 and is simply stepped over.
        const qint64 count = std::min(lead, AParts[first].size() - from);
        if (count > 0 && !Write(QByteArrayView(AParts[first]).sliced(from, count)))
            return false;
        lead -= count;
        from += count;
        if (from == AParts[first].size()) {
            ++first;
            from = 0;
        }
    }
    if (!FFile->flush()) {
        Fail(FFile->errorString());
        return false;
    }
    const qint64 start = FFile->pos(), end = at + total;
    // The lead already took every byte, so there is no room to reserve.
    if (start == end)
        return true;
    struct TPiece {
        const char* From;
        qint64 To, Size;
    };
    std::vector<TPiece> pieces;
    {
        const platform::TFileRoom room(FFile->handle(), start, end - start);
        if (!room.Data())
            return writeRest();
        qint64 to = 0;
        for (size_t p = first; p < AParts.size(); ++p, from = 0)
            for (qint64 k = from; k < AParts[p].size(); k += CopyPiece) {
                const qint64 size = std::min(CopyPiece, AParts[p].size() - k);
                // A 10 MiB part yields pieces of 4, 4 and 2 MiB, each at its own offset in the
                // room.
                pieces.push_back({AParts[p].constData() + k, to, size});
                to += size;
            }
        // The target ranges don't overlap, so the copies need no lock; AParts must stay unchanged
        // until this returns.
        RunOnThreads(pieces.size(), AThreads, [&](size_t APiece) {
            const TPiece& piece = pieces[APiece];
            std::memcpy(room.Data() + piece.To, piece.From, size_t(piece.Size));
        });
    }
    // Copying into the room doesn't move the file position, so it is set past the new bytes for
    // the next Write to append there.
    if (!FFile->seek(end)) {
        Fail(FFile->errorString());
        return false;
    }
    return true;
}
