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

void DrawInBands(TBitmap32& Buffer, int ABandCount, const TBandDrawProc& Draw)
{
    const TRect clip = Buffer.ClipRect();
    if (Buffer.Empty() || clip.Width() <= 0 || clip.Height() <= 0)
        return;
    QThreadPool& pool = BandPool();
    int count = ABandCount > 0 ? ABandCount : QThread::idealThreadCount();
    count = std::clamp(count, 1, clip.Height());
    if (count == 1 || pool.contains(QThread::currentThread())) {
        Draw(Buffer, QRect(clip.Left, clip.Top, clip.Width(), clip.Height()));
        return;
    }
    pool.setMaxThreadCount(std::max(pool.maxThreadCount(), count - 1));

    // Bands are taken in turn by whichever thread is free, the calling thread too (which begins
    // with the first): on a busy machine a pool thread may start late, and the others then draw
    // its band. The state is shared with the pool's tasks, as a task that starts after the last
    // band is done only finds nothing left and ends.
    struct TBands {
        std::vector<TBitmap32> Views;
        std::vector<QRect> Rects;
        std::atomic<int> Next { 1 };
        QSemaphore Done;
        std::mutex Failure;
        std::exception_ptr Error;
    };
    const auto bands = std::make_shared<TBands>();
    bands->Views.reserve(size_t(count));
    bands->Rects.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const int top = clip.Top + int(qint64(clip.Height()) * i / count);
        const int bottom = clip.Top + int(qint64(clip.Height()) * (i + 1) / count);
        bands->Rects.emplace_back(clip.Left, top, clip.Width(), bottom - top);
        bands->Views.push_back(TBitmap32::View(Buffer, { clip.Left, top, clip.Right, bottom }));
    }
    // Draws bands until none is left (the first is the caller's); Draw is called only while
    // the caller waits for the bands.
    auto drawBands = [count](TBands& B, const TBandDrawProc& Draw, int First) {
        for (int i = First; i < count; i = B.Next.fetch_add(1)) {
            try {
                Draw(B.Views[size_t(i)], B.Rects[size_t(i)]);
                B.Views[size_t(i)].EndPaint();
            } catch (...) {
                const std::lock_guard<std::mutex> lock(B.Failure);
                if (!B.Error)
                    B.Error = std::current_exception();
            }
            B.Done.release();
        }
    };
    for (int i = 1; i < count; ++i)
        pool.start([bands, drawBands, &Draw] { drawBands(*bands, Draw, bands->Next.fetch_add(1)); });
    drawBands(*bands, Draw, 0);
    bands->Done.acquire(count);
    if (bands->Error)
        std::rethrow_exception(bands->Error);
}
