#include "BusiModel/geometry/unBandDraw.h"
#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// A step of waiting for other threads: at first a pause, then the processor is left to any
// other thread that has work (on a busy machine a watching thread would keep it from them).
void Relax(int AStep)
{
#if defined(__x86_64__) || defined(__i386__)
    if (AStep < 1024) {
        _mm_pause();
        return;
    }
#endif
    (void)AStep;
    std::this_thread::yield();
}

// The pieces of one call, shared with the threads that take part in it: a thread that comes
// after the last piece was taken only finds nothing left.
struct TPieces {
    const std::function<void(int)>* Work = nullptr;
    int Count = 0;
    // Piece 0 is the caller's, so that it takes part however quick the other threads are.
    std::atomic<int> Next { 1 };
    std::atomic<int> Finished { 0 };
    std::mutex Lock;
    std::condition_variable AllFinished;
    std::exception_ptr Error;

    // Does pieces until none is left, from AFirst when it is one's own; Work is called only
    // while the caller waits for them.
    void DoPieces(int AFirst = -1)
    {
        for (int i = AFirst >= 0 ? AFirst : Next.fetch_add(1); i < Count; i = Next.fetch_add(1)) {
            try {
                (*Work)(i);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(Lock);
                if (!Error)
                    Error = std::current_exception();
            }
            if (Finished.fetch_add(1) + 1 == Count) {
                const std::lock_guard<std::mutex> lock(Lock);
                AllFinished.notify_all();
            }
        }
    }
};

thread_local bool GOnBandThread = false;

// The drawing's own threads, so that bands never wait behind other work of the process. A
// redraw comes in two rounds (preparing the shapes, then the bands): woken from sleep, a thread
// may take milliseconds to run again, so after each call the threads watch for the next one a
// little while before they sleep (not longer: on a busy host, watching threads take processor
// time from the working ones). They are
// QThreads and end with the application object, while Qt can still free the font caches they
// kept; left to the end of the process, those caches would stay behind.
class TBandThreads {
public:
    static TBandThreads& Instance()
    {
        static TBandThreads* threads = [] {
            auto* made = new TBandThreads;
            qAddPostRoutine([] { Instance().Stop(); });
            return made;
        }();
        return *threads;
    }

    // Pieces [0, ACount) on the caller and up to AHelpers threads; false when the threads have
    // ended or serve another call, and the caller is to do the pieces alone.
    bool Run(int ACount, int AHelpers, const std::function<void(int)>& AWork)
    {
        std::unique_lock<std::mutex> busy(FRunning, std::try_to_lock);
        if (!busy.owns_lock())
            return false;
        const auto pieces = std::make_shared<TPieces>();
        pieces->Work = &AWork;
        pieces->Count = ACount;
        {
            const std::lock_guard<std::mutex> lock(FLock);
            if (FStopped)
                return false;
            // A thread started now takes part in this call, however late it runs.
            const quint64 before = FCall.load();
            while (int(FThreads.size()) < AHelpers) {
                FThreads.emplace_back(QThread::create([this, before] { Serve(before); }));
                FThreads.back()->start();
            }
            FPieces = pieces;
            FCall.fetch_add(1, std::memory_order_release);
        }
        FWake.notify_all();
        pieces->DoPieces(0);
        // The last pieces are mostly a moment away.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
        for (int k = 0; pieces->Finished.load(std::memory_order_acquire) < ACount; ++k) {
            if ((k & 15) == 15 && std::chrono::steady_clock::now() > giveUp) {
                std::unique_lock<std::mutex> lock(pieces->Lock);
                pieces->AllFinished.wait(lock, [&] { return pieces->Finished.load() >= ACount; });
                break;
            }
            Relax(k);
        }
        {
            const std::lock_guard<std::mutex> lock(FLock);
            FPieces.reset();
        }
        if (pieces->Error)
            std::rethrow_exception(pieces->Error);
        return true;
    }

private:
    void Serve(quint64 ASeen)
    {
        GOnBandThread = true;
        quint64 seen = ASeen;
        for (;;) {
            // Watch a while for the next call, then sleep until it comes.
            const auto sleepAt = std::chrono::steady_clock::now() + std::chrono::microseconds(500);
            for (int k = 0; FCall.load(std::memory_order_acquire) == seen; ++k) {
                if ((k & 15) == 15 && std::chrono::steady_clock::now() > sleepAt) {
                    std::unique_lock<std::mutex> lock(FLock);
                    FWake.wait(lock, [&] { return FStopped || FCall.load() != seen; });
                    break;
                }
                Relax(k);
            }
            std::shared_ptr<TPieces> pieces;
            {
                const std::lock_guard<std::mutex> lock(FLock);
                if (FStopped)
                    return;
                seen = FCall.load();
                pieces = FPieces;
            }
            if (pieces)
                pieces->DoPieces();
        }
    }

    void Stop()
    {
        const std::lock_guard<std::mutex> busy(FRunning);
        {
            const std::lock_guard<std::mutex> lock(FLock);
            FStopped = true;
        }
        FWake.notify_all();
        for (const auto& thread : FThreads)
            thread->wait();
        FThreads.clear();
    }

    std::mutex FRunning;
    std::mutex FLock;
    std::condition_variable FWake;
    std::atomic<quint64> FCall { 0 };
    std::shared_ptr<TPieces> FPieces;
    std::vector<std::unique_ptr<QThread>> FThreads;
    bool FStopped = false;
};

// Pieces [0, ACount) on the caller and the drawing's threads, a thread for each piece besides the
// caller's up to one for each other core (at least three, so that four bands run at once
// anywhere): each takes pieces until none is left, and more threads than cores would only wait
// for each other.
void RunPieces(int ACount, const std::function<void(int)>& AWork)
{
    if (ACount <= 0)
        return;
    const int helpers = std::min(ACount - 1, std::max(3, QThread::idealThreadCount() - 1));
    if (helpers > 0 && !GOnBandThread && TBandThreads::Instance().Run(ACount, helpers, AWork))
        return;
    // Alone: every piece still runs once, and the first error reaches the caller at the end.
    std::exception_ptr error;
    for (int i = 0; i < ACount; ++i) {
        try {
            AWork(i);
        } catch (...) {
            if (!error)
                error = std::current_exception();
        }
    }
    if (error)
        std::rethrow_exception(error);
}

} // namespace

void RunInBandPool(int ACount, const std::function<void(int)>& AWork) { RunPieces(ACount, AWork); }

namespace {

// The bands from each of ATops down to the next (the last to the clip's bottom); one band, or a
// call from a band being drawn, draws the whole clip on the calling thread.
void DrawBandsFrom(TBitmap32& Buffer, const TBandDrawProc& Draw, const std::vector<int>& ATops)
{
    const TRect clip = Buffer.ClipRect();
    const size_t count = ATops.size();
    if (count <= 1 || GOnBandThread) {
        Draw(Buffer, QRect(clip.Left, clip.Top, clip.Width(), clip.Height()));
        return;
    }
    std::vector<TBitmap32> views;
    std::vector<QRect> rects;
    views.reserve(count);
    rects.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const int top = ATops[i], bottom = i + 1 < count ? ATops[i + 1] : clip.Bottom;
        rects.emplace_back(clip.Left, top, clip.Width(), bottom - top);
        views.push_back(TBitmap32::View(Buffer, { clip.Left, top, clip.Right, bottom }));
    }
    RunPieces(int(count), [&](int i) {
        Draw(views[size_t(i)], rects[size_t(i)]);
        views[size_t(i)].EndPaint();
    });
}

// The number of bands to draw, or 0 when the buffer has no rows to draw.
int BandCount(const TBitmap32& Buffer, int ABandCount)
{
    const TRect clip = Buffer.ClipRect();
    if (Buffer.Empty() || clip.Width() <= 0 || clip.Height() <= 0)
        return 0;
    return std::clamp(ABandCount > 0 ? ABandCount : QThread::idealThreadCount(), 1, clip.Height());
}

} // namespace

void DrawInBands(TBitmap32& Buffer, int ABandCount, const TBandDrawProc& Draw)
{
    const int count = BandCount(Buffer, ABandCount);
    if (count == 0)
        return;
    const TRect clip = Buffer.ClipRect();
    std::vector<int> tops;
    for (int i = 0; i < count; ++i)
        tops.push_back(clip.Top + int(qint64(clip.Height()) * i / count));
    DrawBandsFrom(Buffer, Draw, tops);
}

void DrawInBands(TBitmap32& Buffer, int ABandCount, const TBandDrawProc& Draw, const std::vector<double>& ARowCosts)
{
    const int count = BandCount(Buffer, ABandCount);
    if (count == 0)
        return;
    const TRect clip = Buffer.ClipRect();
    const int rows = clip.Height();
    std::vector<int> tops { clip.Top };
    if (count == 1 || GOnBandThread) {
        DrawBandsFrom(Buffer, Draw, tops);
        return;
    }
    // A row of no cost still counts a little, so that costs of nothing give bands of like height.
    std::vector<double> upTo(size_t(rows) + 1, 0.0);
    double total = 0;
    for (int r = 0; r < rows; ++r) {
        const double cost = size_t(r) < ARowCosts.size() && std::isfinite(ARowCosts[size_t(r)])
            ? std::max(0.0, ARowCosts[size_t(r)])
            : 0.0;
        total += cost;
        upTo[size_t(r) + 1] = total;
    }
    const double floor = std::max(total, 1.0) / rows * 1e-3;
    for (int r = 0; r <= rows; ++r)
        upTo[size_t(r)] += floor * r;
    total = upTo[size_t(rows)];
    for (int i = 1; i < count; ++i) {
        const double share = total * i / count;
        int r = int(std::lower_bound(upTo.begin(), upTo.end(), share) - upTo.begin());
        // Every band keeps a row, and leaves one to each band after it.
        r = std::clamp(r, tops.back() - clip.Top + 1, rows - (count - i));
        tops.push_back(clip.Top + r);
    }
    DrawBandsFrom(Buffer, Draw, tops);
}
