#include "BusiModel/geometry/unBandDraw.h"
#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <exception>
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

    std::mutex failure;
    std::exception_ptr error;
    auto drawBand = [&](size_t i) {
        try {
            Draw(views[i], rects[i]);
            views[i].EndPaint();
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failure);
            if (!error)
                error = std::current_exception();
        }
    };
    QSemaphore done;
    for (size_t i = 1; i < size_t(count); ++i)
        pool.start([&, i] {
            drawBand(i);
            done.release();
        });
    drawBand(0);
    done.acquire(count - 1);
    if (error)
        std::rethrow_exception(error);
}
