#include "BusiModel/geometry/unBandDraw.h"
#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace {

QThreadPool* GBandPool = nullptr;

// A pool of the drawing's own, so that bands never wait behind other work of the process.
// Its threads end with the application object, while Qt can still free the font caches they
// kept; left to the end of the process, those caches would stay behind.
QThreadPool& BandPool()
{
    static const bool made = [] {
        GBandPool = new QThreadPool;
        qAddPostRoutine([] {
            delete GBandPool;
            GBandPool = new QThreadPool;
        });
        return true;
    }();
    (void)made;
    return *GBandPool;
}

} // namespace

void RunInBandPool(int ACount, const std::function<void(int)>& AWork)
{
    if (ACount <= 0)
        return;
    QThreadPool& pool = BandPool();
    if (ACount == 1 || pool.contains(QThread::currentThread())) {
        for (int i = 0; i < ACount; ++i)
            AWork(i);
        return;
    }
    pool.setMaxThreadCount(std::max(pool.maxThreadCount(), ACount - 1));

    // Pieces are taken in turn by whichever thread is free, the calling thread too (which
    // begins with the first): on a busy machine a pool thread may start late, and the others
    // then do its piece. The state is shared with the pool's tasks, as a task that starts after
    // the last piece is done only finds nothing left and ends.
    struct TPieces {
        std::atomic<int> Next { 1 };
        QSemaphore Done;
        std::mutex Failure;
        std::exception_ptr Error;
    };
    const auto pieces = std::make_shared<TPieces>();
    // Does pieces until none is left; AWork is called only while the caller waits for them.
    auto work = [ACount](TPieces& P, const std::function<void(int)>& AWork, int First) {
        for (int i = First; i < ACount; i = P.Next.fetch_add(1)) {
            try {
                AWork(i);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(P.Failure);
                if (!P.Error)
                    P.Error = std::current_exception();
            }
            P.Done.release();
        }
    };
    for (int i = 1; i < ACount; ++i)
        pool.start([pieces, work, &AWork] { work(*pieces, AWork, pieces->Next.fetch_add(1)); });
    work(*pieces, AWork, 0);
    pieces->Done.acquire(ACount);
    if (pieces->Error)
        std::rethrow_exception(pieces->Error);
}

void DrawInBands(TBitmap32& Buffer, int ABandCount, const TBandDrawProc& Draw)
{
    const TRect clip = Buffer.ClipRect();
    if (Buffer.Empty() || clip.Width() <= 0 || clip.Height() <= 0)
        return;
    int count = ABandCount > 0 ? ABandCount : QThread::idealThreadCount();
    count = std::clamp(count, 1, clip.Height());
    if (count == 1 || BandPool().contains(QThread::currentThread())) {
        Draw(Buffer, QRect(clip.Left, clip.Top, clip.Width(), clip.Height()));
        return;
    }
    std::vector<TBitmap32> views;
    std::vector<QRect> rects;
    views.reserve(size_t(count));
    rects.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const int top = clip.Top + int(qint64(clip.Height()) * i / count);
        const int bottom = clip.Top + int(qint64(clip.Height()) * (i + 1) / count);
        rects.emplace_back(clip.Left, top, clip.Width(), bottom - top);
        views.push_back(TBitmap32::View(Buffer, { clip.Left, top, clip.Right, bottom }));
    }
    RunInBandPool(count, [&](int i) {
        Draw(views[size_t(i)], rects[size_t(i)]);
        views[size_t(i)].EndPaint();
    });
}
