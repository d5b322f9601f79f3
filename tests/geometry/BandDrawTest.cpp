#include "DrawingTestSupport.h"
#include "BusiModel/geometry/unBandDraw.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/geometry/unCaBufferDraw.h"
#include <QDir>
#include <QPainter>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <limits>

using namespace drawtest;

namespace {

// A page of every primitive, translucent ones among them, some reaching past the edges; the
// same page for every call.
void DrawPage(TBitmap32& b)
{
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> x(-40, b.Width() + 40), y(-40, b.Height() + 40), d(-90, 90);
    TCaBufferDraw draw;
    TCaBufferDraw overflow;
    overflow.SetOverFlowUsedGdiPlusDraw(true);
    for (int i = 0; i < 240; ++i) {
        const double x1 = x(rng), y1 = y(rng), x2 = x1 + d(rng), y2 = y1 + d(rng);
        switch (i % 8) {
        case 0:
            draw.DrawLine(b, x1, y1, x2, y2, 0xFF202020, 0, 0);
            break;
        case 1:
            draw.DrawLine(b, x1, y1, x2, y2, 0xFF0050C0, 0x903080FF, 2 + i % 5);
            break;
        case 2:
            draw.DrawDashLine(b, x1, y1, x2, y2, 0xFFFF0000, 0x800000FF);
            break;
        case 3:
            draw.DrawArea(b, { { x1, y1 }, { x2, y1 + 7 }, { x2 - 5, y2 }, { x1 + 9, y2 - 3 } }, 4, 0xFF008000,
                0x6040C040);
            break;
        case 4:
            overflow.DrawArea(b, { { x1, y1 }, { 40000, y1 }, { x2, y2 } }, 3, 0xFF800080, 0x80FF8000);
            break;
        case 5:
            draw.DrawPolyArea(b, { { { x1, y1 }, { x1 + 60, y1 }, { x1 + 60, y1 + 50 }, { x1, y1 + 50 } },
                                     { { x1 + 20, y1 + 15 }, { x1 + 40, y1 + 15 }, { x1 + 40, y1 + 35 } } },
                7, 0xFF000000, 0xA0FFD000);
            break;
        case 6:
            DrawTextAlongLine(b, 0, 0, 0, 0, 1, { x1, y1 }, { x2, y2 }, QStringLiteral("给水 DN%1").arg(i), 10,
                clBlack, QStringLiteral("宋体"), i % 3, 0, 2);
            break;
        default:
            b.FillRectTS({ int(x1), int(y1), int(x1) + 30, int(y1) + 20 }, 0x5000A0A0);
            b.FrameRectTS({ int(x1), int(y1), int(x1) + 30, int(y1) + 20 }, 0xC0A000A0);
            DrawThickLine(b, x1, y1, x2, y2, 5, clRed, 100);
            break;
        }
    }
}

TBitmap32 PageBuffer()
{
    TBitmap32 b(400, 300);
    b.Clear(0xFFF0E8D0);
    return b;
}

int RowsDrawnByEachBand(int bands, int height, QList<QRect>* rects = nullptr)
{
    TBitmap32 b(50, height);
    std::mutex m;
    QList<QRect> seen;
    DrawInBands(b, bands, [&](TBitmap32& view, const QRect& rect) {
        // Clearing the whole view reaches its own rows only.
        view.Clear(0xFF000000u | quint32(rect.top() + 1));
        std::lock_guard<std::mutex> lock(m);
        seen << rect;
    });
    int mismatched = 0;
    for (const QRect& r : seen)
        for (int y = 0; y < height; ++y)
            mismatched += (b.Pixel(7, y) == (0xFF000000u | quint32(r.top() + 1))) != r.contains(7, y) ? 1 : 0;
    if (rects)
        *rects = seen;
    return mismatched;
}

// The bands a redraw of ARows rows splits into for ACosts, in order from the top; empty when
// they do not cover the rows once each, in order.
QList<QRect> BandsOfLikeCost(int ABands, int ARows, const std::vector<double>& ACosts)
{
    TBitmap32 b(8, ARows);
    std::mutex m;
    QList<QRect> seen;
    DrawInBands(b, ABands, [&](TBitmap32&, const QRect& rect) {
        std::lock_guard<std::mutex> lock(m);
        seen << rect;
    }, ACosts);
    std::sort(seen.begin(), seen.end(), [](const QRect& A, const QRect& B) { return A.top() < B.top(); });
    int next = 0;
    for (const QRect& r : seen) {
        if (r.top() != next || r.height() < 1 || r.left() != 0 || r.width() != 8)
            return {};
        next = r.top() + r.height();
    }
    return next == ARows ? seen : QList<QRect>();
}

} // namespace

TEST(BandDraw, BandsOfLikeCostShareTheRowsByTheirCosts)
{
    // No costs: bands of like height, as without costs.
    QList<QRect> bands = BandsOfLikeCost(4, 100, std::vector<double>(100, 0.0));
    ASSERT_EQ(bands.size(), 4);
    for (const QRect& r : bands)
        EXPECT_EQ(r.height(), 25);
    // The first ten rows hold nearly all the cost: three bands share them, the last takes the
    // rest.
    std::vector<double> crowded(100, 0.0);
    std::fill(crowded.begin(), crowded.begin() + 10, 1000.0);
    bands = BandsOfLikeCost(4, 100, crowded);
    ASSERT_EQ(bands.size(), 4);
    EXPECT_LE(bands[2].top() + bands[2].height(), 11);
    EXPECT_GE(bands[3].height(), 89);
    // Costs of fewer rows than the clip's, negative, not a number or infinite count as nothing.
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    bands = BandsOfLikeCost(5, 60, { 5, -3, nan, inf, 2, 0, 7 });
    ASSERT_EQ(bands.size(), 5);
    // More bands than rows, and all cost in one row: a row each still.
    std::vector<double> one(7, 0.0);
    one[3] = 1e9;
    bands = BandsOfLikeCost(20, 7, one);
    ASSERT_EQ(bands.size(), 7);
    for (const QRect& r : bands)
        EXPECT_EQ(r.height(), 1);
    bands = BandsOfLikeCost(3, 30, one);
    EXPECT_EQ(bands.size(), 3);

    // The page drawn in bands of like cost is the page drawn whole.
    TBitmap32 whole = PageBuffer();
    DrawPage(whole);
    std::mt19937 rng(5);
    std::exponential_distribution<double> cost(0.1);
    std::vector<double> costs(size_t(whole.Height()));
    for (double& c : costs)
        c = cost(rng);
    for (int count : { 2, 7, 16 }) {
        SCOPED_TRACE(count);
        TBitmap32 parted = PageBuffer();
        DrawInBands(parted, count, [](TBitmap32& view, const QRect&) { DrawPage(view); }, costs);
        ASSERT_EQ(parted.Image(), whole.Image());
    }
}

TEST(BandDraw, ThePoolKeepsItsThreadsAndServesTwoCallersAtOnce)
{
    // Call after call the same threads take the pieces: none is started for a call.
    std::mutex m;
    QSet<QThread*> threads;
    auto note = [&](int) {
        std::lock_guard<std::mutex> lock(m);
        threads.insert(QThread::currentThread());
    };
    for (int call = 0; call < 5; ++call)
        RunInBandPool(200, note);
    const qsizetype seen = threads.size();
    for (int call = 0; call < 20; ++call)
        RunInBandPool(200, note);
    EXPECT_LE(threads.size(), std::max<qsizetype>(seen, std::max(4, QThread::idealThreadCount())));

    // Two threads asking at once: each call runs every piece once, whoever runs it.
    std::vector<std::atomic<int>> runs(2 * 300);
    auto caller = [&](int AOffset) {
        for (int call = 0; call < 10; ++call)
            RunInBandPool(30, [&, AOffset](int i) { ++runs[size_t(AOffset + 30 * call + i)]; });
    };
    std::thread first(caller, 0), second(caller, 300);
    first.join();
    second.join();
    for (size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ(runs[i], 1) << i;
}

TEST(BandDraw, BandsDrawTheSamePixelsAsOneThread)
{
    TBitmap32 whole = PageBuffer();
    DrawPage(whole);
    EXPECT_GT(CountInk(whole, 0xFFF0E8D0), 20000);
    for (int bands : { 1, 2, 7, 16, 300 }) {
        SCOPED_TRACE(bands);
        TBitmap32 parted = PageBuffer();
        DrawInBands(parted, bands, [](TBitmap32& view, const QRect&) { DrawPage(view); });
        ASSERT_EQ(parted.Image(), whole.Image());
    }
    const QByteArray keep = qgetenv("CA_KEEP_PICTURES");
    if (!keep.isEmpty())
        whole.Image().save(QDir(QString::fromLocal8Bit(keep)).filePath("bands-page.png"));
}

TEST(BandDraw, BandsSplitTheClipIntoWholeRowsOnPoolThreads)
{
    QList<QRect> rects;
    EXPECT_EQ(RowsDrawnByEachBand(8, 100, &rects), 0);
    ASSERT_EQ(rects.size(), 8);
    int rows = 0;
    for (const QRect& r : rects) {
        EXPECT_EQ(r.left(), 0);
        EXPECT_EQ(r.width(), 50);
        EXPECT_GE(r.height(), 12);
        EXPECT_LE(r.height(), 13);
        rows += r.height();
    }
    EXPECT_EQ(rows, 100);
    // More bands than rows: one band per row. No band count given: one per core.
    EXPECT_EQ(RowsDrawnByEachBand(40, 5, &rects), 0);
    EXPECT_EQ(rects.size(), 5);
    EXPECT_EQ(RowsDrawnByEachBand(0, 64, &rects), 0);
    EXPECT_EQ(rects.size(), std::min(64, QThread::idealThreadCount()));

    // The bands run on other threads at once, the caller taking one: each band here waits
    // until all four have begun.
    TBitmap32 b(10, 64);
    std::mutex m;
    QSet<QThread*> threads;
    std::atomic<int> begun { 0 };
    DrawInBands(b, 4, [&](TBitmap32&, const QRect&) {
        ++begun;
        for (int waited = 0; begun < 4 && waited < 5000; ++waited)
            QThread::msleep(1);
        std::lock_guard<std::mutex> lock(m);
        threads.insert(QThread::currentThread());
    });
    EXPECT_EQ(threads.size(), 4);
    EXPECT_TRUE(threads.contains(QThread::currentThread()));
}

TEST(BandDraw, ANestedRedrawAndAFailingBand)
{
    // A redraw from inside a band keeps to the band's rows; on a pool thread it draws on that
    // thread alone (the pool never waits for itself), from the caller's band it may split.
    TBitmap32 b(20, 40);
    std::atomic<int> inner { 0 }, otherThread { 0 }, callerBands { 0 }, poolBands { 0 };
    QThread* caller = QThread::currentThread();
    DrawInBands(b, 4, [&](TBitmap32& view, const QRect& rect) {
        QThread* outer = QThread::currentThread();
        const bool onPool = outer != caller;
        ++(onPool ? poolBands : callerBands);
        DrawInBands(view, 4, [&, outer, onPool, rect](TBitmap32& nested, const QRect& nestedRect) {
            EXPECT_TRUE(rect.contains(nestedRect));
            if (onPool && QThread::currentThread() != outer)
                ++otherThread;
            nested.Clear(0xFF00FF00);
            ++inner;
        });
    });
    EXPECT_EQ(otherThread, 0);
    // The caller takes bands as they come free, as many as it finds.
    EXPECT_EQ(callerBands + poolBands, 4);
    EXPECT_EQ(inner, poolBands + 4 * callerBands);
    EXPECT_EQ(CountPixels(b, [](TColor32 c) { return c == 0xFF00FF00; }), 20 * 40);

    // A band that raises: the others still finish, then the error reaches the caller.
    TBitmap32 f(20, 40);
    std::atomic<int> finished { 0 };
    EXPECT_THROW(DrawInBands(f, 4,
                     [&](TBitmap32& view, const QRect& rect) {
                         if (rect.top() == 20)
                             throw std::runtime_error("band");
                         view.Clear(0xFF0000FF);
                         ++finished;
                     }),
        std::runtime_error);
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(CountPixels(f, [](TColor32 c) { return c == 0xFF0000FF; }), 20 * 30);
    // An empty buffer draws nothing.
    TBitmap32 empty;
    DrawInBands(empty, 4, [](TBitmap32&, const QRect&) { FAIL(); });
}

TEST(BandDraw, PoolPiecesRunEachOnceAndTheirErrorReachesTheCaller)
{
    // The preparation of a redraw is shared out on the drawing's pool as pieces: each runs
    // once, whichever thread takes it; none for no pieces; a failing piece lets the others end.
    for (int count : { 0, 1, 3, 37 }) {
        std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
        RunInBandPool(count, [&](int i) { ++runs[size_t(i)]; });
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(runs[size_t(i)], 1) << count << " " << i;
    }
    std::atomic<int> finished { 0 };
    EXPECT_THROW(RunInBandPool(9,
                     [&](int i) {
                         if (i == 4)
                             throw std::runtime_error("piece");
                         ++finished;
                     }),
        std::runtime_error);
    EXPECT_EQ(finished, 8);
}
