/*
 * Pins down what an image base class and its loader base do when nothing is overridden: which
 * settings are kept, which are dropped, and which operations throw. A small subclass supplies a
 * size and a way to fire the buffer event, so that a loader can bind to it and take its
 * dimensions. The snapshot tests work through the common snapshot pointer and cast down to check
 * which concrete kind was created. Images and loaders live on the stack or in a unique_ptr, so
 * scope alone decides which of the two goes first.
 */
#include "TestSupport.h"
#include "BusiModel/geometry/unCaBaseImage.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// An image of a fixed size; everything else is the base's.
class TSizedImage : public TCaBaseImage {
public:
    TSizedImage(double w, double h) : FW(w), FH(h) { }
    double Width() override { return FW; }
    double Height() override { return FH; }
    // The check lets this be called with no handler set, which the handler test does after passing
    // nullptr.
    void FireBufferChanged()
    {
        if (FOnBufferChanged)
            FOnBufferChanged(this);
    }

private:
    double FW, FH;
};

// Runs f and returns the message of the ECaException it throws, or a marker text when f returns
// normally. A call that fails to throw then shows up as a readable text mismatch. Exceptions of
// other types are not caught here and reach the test framework.
template <class F> QString MessageOf(F&& f)
{
    try {
        f();
    } catch (const ECaException& e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

} // namespace

TEST(BaseImage, BaseBehaviours)
{
    TCaBaseImage img;
    EXPECT_EQ(img.GetDpiX(), 0.0f);
    EXPECT_EQ(img.GetDpiY(), 0.0f);
    EXPECT_EQ(img.InterScale(), 1.0);
    EXPECT_EQ(img.DispInterScale(), 1.0);
    EXPECT_FALSE(img.IsLoading());
    EXPECT_TRUE(img.Loaded());
    EXPECT_EQ(img.GetEllapseTimeForDraw(), 0.0);

    // Settings that only concrete images keep.
    img.SetRotateAngle(90);
    EXPECT_EQ(img.GetRotateAngle(), 0);
    img.SetNeedLoad(true);
    EXPECT_FALSE(img.GetNeedLoad());
    img.SetPrjVersion(QStringLiteral("V2.4.1"));
    EXPECT_EQ(img.GetPrjVersion(), "");
    // Nothing is read back for this one; the call only has to return without throwing.
    img.SetNeedRegen(true);

    // The file name is kept.
    img.SetFileName(QStringLiteral("图纸/一层.jpg"));
    EXPECT_EQ(img.GetFileName(), "图纸/一层.jpg");

    // Nothing snaps and no scale is proposed; the arguments are left as they were.
    double radius = 15, x = 1, y = 2, scale = 7;
    // Starts non-empty, as the numbers above start at values other than zero, so that a base which
    // cleared its reference arguments would be noticed.
    QString kind = QStringLiteral("TCaSnapDrawingRect");
    EXPECT_FALSE(img.SnapPoint(3, 4, radius, x, y, kind, true));
    EXPECT_EQ(radius, 15);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(kind, "TCaSnapDrawingRect");
    // This overload answers with a pointer, so finding nothing means null instead of false.
    EXPECT_EQ(img.SnapPoint(3, 4, 15), nullptr);
    EXPECT_FALSE(img.GetDefaultScale(scale));
    EXPECT_EQ(scale, 7);

    // Loading from a stream does nothing in the base.
    QBuffer stream;
    // The buffer is neither opened nor filled; the file name set earlier must survive the call.
    img.LoadFromStream(&stream, QStringLiteral("jpg"));
    EXPECT_EQ(img.GetFileName(), "图纸/一层.jpg");
}

TEST(BaseImage, BufferRefreshHandlerIsKeptAndReadBack)
{
    TSizedImage img(10, 20);
    EXPECT_FALSE(img.GetOnNeedBufferRefresh());
    int calls = 0;
    TObject* sender = nullptr;
    // The handler captures two locals by reference. They are declared after img and so are
    // destroyed before it; the handler is cleared further down, before they go.
    img.SetOnNeedBufferRefresh([&](TObject* s) {
        ++calls;
        sender = s;
    });
    ASSERT_TRUE(img.GetOnNeedBufferRefresh());
    img.FireBufferChanged();
    EXPECT_EQ(calls, 1);
    // The sender arrives as a TObject pointer, and the comparison converts &img to that base, so
    // equal means the same object.
    EXPECT_EQ(sender, &img);
    img.SetOnNeedBufferRefresh(nullptr);
    img.FireBufferChanged();
    EXPECT_EQ(calls, 1);
}

TEST(BaseImage, AbstractOperationsRaiseTheAbstractError)
{
    QImage buffer(4, 4, QImage::Format_ARGB32);
    // Pairs a name for the failure trace with a call made through a base reference. Some entries
    // capture the shared buffer by reference, so it has to be declared before the table and
    // outlive the loops.
    const std::pair<const char*, std::function<void(TCaBaseImage&)>> calls[] = {
        {"SetOnProgress", [](TCaBaseImage& i) { i.SetOnProgress(nullptr); }},
        {"Width", [](TCaBaseImage& i) { i.Width(); }},
        {"Height", [](TCaBaseImage& i) { i.Height(); }},
        {"LoadFromFile", [](TCaBaseImage& i) { i.LoadFromFile("a.dwg", "Model"); }},
        {"SaveToFile", [](TCaBaseImage& i) { i.SaveToFile("a.jpg"); }},
        {"SaveToFile bitmap", [&](TCaBaseImage& i) { i.SaveToFile("a.jpg", buffer); }},
        {"SaveToFile stream", [](TCaBaseImage& i) { QBuffer b; i.SaveToFile("a.jpg", &b); }},
        {"GetBitmap32", [&](TCaBaseImage& i) { i.GetBitmap32(1, 0, 0, buffer); }},
        {"LoadToDestBitmap", [&](TCaBaseImage& i) { i.LoadToDestBitmap(buffer, 1); }},
        {"FillToDestBitmap", [&](TCaBaseImage& i) { i.FillToDestBitmap(buffer); }},
        {"DrawPartToDestBitmap", [&](TCaBaseImage& i) { i.DrawPartToDestBitmap(0, 0, 4, 4, buffer); }},
        {"Rotate90", [](TCaBaseImage& i) { i.Rotate90(); }},
        {"Rotate180", [](TCaBaseImage& i) { i.Rotate180(); }},
        {"Rotate270", [](TCaBaseImage& i) { i.Rotate270(); }},
        {"FlipHorz", [](TCaBaseImage& i) { i.FlipHorz(); }},
        {"FlipVert", [](TCaBaseImage& i) { i.FlipVert(); }},
        {"Invert", [](TCaBaseImage& i) { i.Invert(); }},
        {"LevelImage", [](TCaBaseImage& i) { i.LevelImage(0.1); }},
        {"CreateCropNewImage", [](TCaBaseImage& i) { i.CreateCropNewImage(QRect(0, 0, 2, 2), "c.jpg", 2, 2, false); }},
    };
    TCaBaseImage img;
    for (const auto& [name, call] : calls) {
        // Names the operation in a failure message. The check below is an EXPECT, so one entry
        // that does not throw leaves the rest still tested.
        SCOPED_TRACE(name);
        EXPECT_EQ(MessageOf([&] { call(img); }), "Abstract Error");
    }

    // A second table is needed because the callable takes a loader. Loaded is abstract here,
    // whereas the image base answers true for it.
    const std::pair<const char*, std::function<void(TCaBaseImageLoad&)>> loadCalls[] = {
        {"Loaded", [](TCaBaseImageLoad& l) { l.Loaded(); }},
        {"Load", [](TCaBaseImageLoad& l) { l.Load(); }},
        {"UnLoad", [](TCaBaseImageLoad& l) { l.UnLoad(); }},
        {"UnLoadViewData", [](TCaBaseImageLoad& l) { l.UnLoadViewData(); }},
        {"GetOriginBitmap", [&](TCaBaseImageLoad& l) { l.GetOriginBitmap(buffer); }},
        {"DrawToView", [&](TCaBaseImageLoad& l) { l.DrawToView(buffer, 1, 0, 0); }},
        {"DrawToMagGlass", [&](TCaBaseImageLoad& l) { l.DrawToMagGlass(buffer, 1, 0, 0); }},
        {"DrawToOverview", [&](TCaBaseImageLoad& l) { l.DrawToOverview(buffer, 1, 0, 0); }},
    };
    TCaBaseImageLoad load;
    for (const auto& [name, call] : loadCalls) {
        SCOPED_TRACE(name);
        EXPECT_EQ(MessageOf([&] { call(load); }), "Abstract Error");
    }
}

TEST(BaseImage, InterfacesWithoutReferenceCounting)
{
    auto img = std::make_unique<TSizedImage>(640, 480);
    TObject* obj = img.get();
    // The query starts from the TObject base and gives a plain pointer that owns nothing; img
    // remains the sole owner and must outlive intf.
    ICaImageIntf* intf = Supports<ICaImageIntf>(obj);
    ASSERT_NE(intf, nullptr);
    EXPECT_EQ(intf->Width(), 640);
    EXPECT_EQ(intf->Height(), 480);
    EXPECT_EQ(Supports<ICaImageLoadIntf>(obj), nullptr);

    TCaBaseImageLoad load;
    // The reverse of the check above: a loader answers the loader interface and not the image one.
    EXPECT_NE(Supports<ICaImageLoadIntf>(static_cast<TObject*>(&load)), nullptr);
    EXPECT_EQ(Supports<ICaImageIntf>(static_cast<TObject*>(&load)), nullptr);
}

TEST(BaseImage, ImageSnapshotRestoresNothing)
{
    TSizedImage img(640, 480);
    img.SetFileName(QStringLiteral("a.jpg"));
    std::unique_ptr<TCaMemenTo> snap = img.CreateMemenTo();
    // The cast shows that the image created its own kind of snapshot. imageSnap is only borrowed
    // and is valid as long as snap lives.
    auto* imageSnap = dynamic_cast<TCaBaseImageMemenTo*>(snap.get());
    ASSERT_NE(imageSnap, nullptr);
    snap->MemenTo(&img);
    // False even directly after the snapshot was taken from this same, unchanged image.
    EXPECT_FALSE(snap->EqualsDataItem(&img));
    EXPECT_TRUE(imageSnap->IsValid());
    // The name is changed after the snapshot, so a restore that wrote it back would show a.jpg.
    img.SetFileName(QStringLiteral("b.jpg"));
    snap->RestoreTo(&img);
    EXPECT_EQ(img.GetFileName(), "b.jpg");
}

TEST(BaseImageLoad, BindsAnImageAndTakesItsSize)
{
    TCaBaseImageLoad load;
    EXPECT_EQ(load.GetCaBaseImage(), nullptr);
    EXPECT_EQ(load.GetWidth(), 0);
    EXPECT_EQ(load.GetHeight(), 0);
    EXPECT_FALSE(load.GetAllowTemporaryImage());
    EXPECT_FALSE(load.GetIsTemporaryImage());
    EXPECT_FALSE(load.GetIsRealBluePrint());
    load.SetAllowTemporaryImage(true);
    EXPECT_TRUE(load.GetAllowTemporaryImage());
    load.SetZoomFactor(2.0);

    {
        // The half in the height would expose a loader that rounds the size to whole pixels.
        TSizedImage img(640, 480.5);
        load.SetCaBaseImage(&img);
        EXPECT_EQ(load.GetCaBaseImage(), &img);
        EXPECT_EQ(load.GetWidth(), 640);
        EXPECT_EQ(load.GetHeight(), 480.5);
        // Unbinds while img still exists, because load lives on past this block. The size falls
        // back to 0 instead of staying at the last image's.
        load.SetCaBaseImage(nullptr);
        EXPECT_EQ(load.GetCaBaseImage(), nullptr);
        EXPECT_EQ(load.GetWidth(), 0);
        EXPECT_EQ(load.GetHeight(), 0);
    }

    // A loader freed before its image leaves the image alone.
    TSizedImage img(3, 4);
    {
        auto bound = std::make_unique<TCaBaseImageLoad>();
        bound->SetCaBaseImage(&img);
    }
    EXPECT_EQ(img.Width(), 3);
}

TEST(BaseImageLoad, SnapshotRestoresTheSizeAtTheTimeItWasTaken)
{
    TSizedImage first(640, 480), second(100, 50);
    TCaBaseImageLoad load;
    load.SetCaBaseImage(&first);
    std::unique_ptr<TCaMemenTo> snap = load.CreateMemenTo();
    auto* loadSnap = dynamic_cast<TCaBaseImageLoadMemenTo*>(snap.get());
    ASSERT_NE(loadSnap, nullptr);
    loadSnap->SetFilePath(QStringLiteral("/tmp/render/"));
    loadSnap->SetFileName(QStringLiteral("page1"));
    snap->MemenTo(&load);
    EXPECT_FALSE(snap->EqualsDataItem(&load));
    // Still not valid, although a path and a name are set and the loader was recorded.
    EXPECT_FALSE(loadSnap->IsValid());

    // Makes the size 100 by 50. The restore then writes 640 by 480 while second stays bound, so
    // the loader's size no longer matches its image's.
    load.SetCaBaseImage(&second);
    snap->RestoreTo(&load);
    EXPECT_EQ(load.GetWidth(), 640);
    EXPECT_EQ(load.GetHeight(), 480);
    EXPECT_EQ(load.GetCaBaseImage(), &second);   // only the size is recorded

    // Objects that are no loader are ignored both ways.
    TCaBaseImageLoadMemenTo other;
    other.MemenTo(&first);
    other.RestoreTo(&first);
    EXPECT_EQ(first.Width(), 640);
    // The two calls above recorded nothing, so other still holds a size of 0, and restoring it
    // overwrites the 640 put back earlier.
    other.RestoreTo(&load);
    EXPECT_EQ(load.GetWidth(), 0);   // nothing was recorded
}
