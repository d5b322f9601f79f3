// The page's operations on many shapes: turning and mirroring with the image, rescaling,
// preparing deletions, isolated points.
#include "BluePrintTestSupport.h"
#include "BusiModel/geometry/unCaJpegImage.h"
#include "BusiModel/foundation/unObjectList.h"
#include "ComponentStandIn.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaShapeSegment.h"
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>

namespace {

// Pairs a picture on disk with the page FPage. An operation changes both, and the tests then check
// that a shape's point and the red block ended up at the same place.
class BluePrintEditTest : public BluePrintTest {
protected:
    // A white W x H picture with a red block whose centre is at (20, 20).
    QString WritePicture(int AWidth, int AHeight)
    {
        QImage img(AWidth, AHeight, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        // The block covers pixels 10 to 29 both ways, so (20, 20) has about ten red pixels on each
        // side. That margin absorbs JPEG blur and a coordinate that is off by one.
        p.fillRect(10, 10, 20, 20, Qt::red);
        p.end();
        const QString path = FDir.filePath(QStringLiteral("首层.jpg"));
        // EXPECT and not ASSERT, because googletest's ASSERT macros need a function that returns
        // void.
        EXPECT_TRUE(img.save(path, "JPG", 95));
        FPage->SetImageFile(path);
        return path;
    }
    // The caller owns the image. The tests lend it to the page as a plain pointer, so it must
    // outlive the page call.
    std::unique_ptr<TCaJpegImage> LoadPicture(const QString& APath)
    {
        auto image = std::make_unique<TCaJpegImage>();
        image->LoadFromFile(APath, QString());
        return image;
    }
    static TGPointF FirstPoint(TCaBaseShape* AShape)
    {
        TCaPoint* p = AShape->GetPointList()->GetPoint(0);
        return {p->GetX(), p->GetY()};
    }
    // The thresholds leave room for JPEG's lossy colours. The coordinates are truncated, so
    // 279.9999999 reads pixel 279, which is still inside a block centred at 280.
    static bool IsRed(const QImage& AImage, double X, double Y)
    {
        const QColor c = AImage.pixelColor(int(X), int(Y));
        return c.red() > 200 && c.green() < 80 && c.blue() < 80;
    }
    // The saved picture with every shape's first point marked, kept where asked.
    void Keep(const QString& APicture, const QString& AName)
    {
        // Reads the file again instead of taking an image in memory, so the marks are drawn on
        // what the page really saved.
        QImage img(APicture);
        QPainter p(&img);
        p.setPen(QPen(Qt::blue, 2));
        for (int i = 0; i < FPage->GetDigitizerShapeList()->Count(); ++i) {
            const TGPointF pt = FirstPoint(FPage->GetDigitizerShapeList()->GetShape(i));
            p.drawLine(QPointF(pt.x - 8, pt.y), QPointF(pt.x + 8, pt.y));
            p.drawLine(QPointF(pt.x, pt.y - 8), QPointF(pt.x, pt.y + 8));
        }
        p.end();
        // When the variable is unset or empty, the picture goes to the temporary folder and
        // vanishes with the fixture. Set it to a folder to look at the result after the run.
        const QByteArray keep = qgetenv("CA_KEEP_PICTURES");
        const QString folder = keep.isEmpty() ? FDir.path() : QString::fromLocal8Bit(keep);
        QDir().mkpath(folder);
        EXPECT_TRUE(img.save(QDir(folder).filePath(AName)));
    }

    // Deleted with its contents when the fixture is destroyed. googletest builds a new fixture for
    // each test, so tests can reuse the same file names.
    QTemporaryDir FDir;
};

TEST_F(BluePrintEditTest, TurningThePageTurnsTheShapesWithThePicture)
{
    struct TCase {
        TImageRotateOption Option;
        double X, Y;   // where the point at (20, 20) of the 400 x 300 picture goes
        int W, H;
    };
    // With W = 400 and H = 300, a left turn takes (x, y) to (y, W - x), so (20, 20) goes to (20,
    // 380). A right turn gives (H - y, x) = (280, 20), and a half turn gives (W - x, H - y) =
    // (380, 280). Quarter turns also exchange width and height.
    const TCase cases[] = {
        {iroLeft, 20, 380, 300, 400},
        {iroRight, 280, 20, 300, 400},
        {iro180, 380, 280, 400, 300},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Option));
        // Written anew for each case, because the turn before has replaced the file with its own
        // result.
        const QString path = WritePicture(400, 300);
        TCaDigitizerShape* marker = AddShape(TCaShapePoint::StaticClass(), {{20, 20}});
        auto image = LoadPicture(path);
        // The one call moves the shapes and rewrites the page's image file; the test saves nothing
        // itself before it reads the path again.
        FPage->RotateImageByCentre(image.get(), c.Option);
        const TGPointF moved = FirstPoint(marker);
        EXPECT_NEAR(moved.x, c.X, 1e-6);
        EXPECT_NEAR(moved.y, c.Y, 1e-6);
        const QImage saved(path);
        // Stops here on a wrong size, since the pixel check below needs coordinates that lie
        // inside the picture.
        ASSERT_EQ(saved.size(), QSize(c.W, c.H));
        EXPECT_TRUE(IsRed(saved, moved.x, moved.y)) << "the picture and the shapes agree";
        if (c.Option == iroLeft)
            Keep(path, QStringLiteral("page_turned_left.png"));
        // Each round adds its own marker, so the old one has to go before the next turn would move
        // it as well.
        FPage->RemoveShape(marker);
    }
}

TEST_F(BluePrintEditTest, AQuarterTurnExchangesBothSetScalesOnly)
{
    struct TCase {
        TImageRotateOption Option;
        bool BothSet;
        double H, V;
    };
    // With 100 across and 50 down, a quarter turn gives 50 and 100, while a half turn keeps both.
    // In the last case the vertical scale was never set, so nothing is exchanged and both read
    // 100.
    const TCase cases[] = {
        {iroLeft, true, 50, 100}, {iroRight, true, 50, 100}, {iro180, true, 100, 50},
        {iroLeft, false, 100, 100},
    };
    for (const TCase& c : cases) {
        // A new page for each case, so that scales set or exchanged in one round cannot reach the
        // next.
        TCaBluePrint* page = NewPage(QStringLiteral("二层"));
        page->SetImageFile(FDir.filePath(QStringLiteral("二层.jpg")));
        page->SetHorizontalScale(100);
        if (c.BothSet)
            page->SetVerticalScale(50);
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::white);
        ASSERT_TRUE(img.save(page->GetImageFile(), "JPG"));
        auto image = LoadPicture(page->GetImageFile());
        page->RotateImageByCentre(image.get(), c.Option);
        EXPECT_EQ(page->GetHorizontalScale(), c.H) << int(c.Option) << c.BothSet;
        EXPECT_EQ(page->GetVerticalScale(), c.V) << int(c.Option) << c.BothSet;
    }
}

TEST_F(BluePrintEditTest, MirroringThePageMirrorsTheShapesWithThePicture)
{
    const QString path = WritePicture(400, 300);
    TCaDigitizerShape* marker = AddShape(TCaShapePoint::StaticClass(), {{20, 20}});
    auto image = LoadPicture(path);
    // The height is 300, so y goes from 20 to 300 - 20 = 280 and x stays.
    FPage->FlipVertically(image.get());
    EXPECT_NEAR(FirstPoint(marker).y, 280, 1e-6);
    EXPECT_NEAR(FirstPoint(marker).x, 20, 1e-6);
    EXPECT_TRUE(IsRed(QImage(path), 20, 280));
    // Uses the same image again, so this mirror adds to the first one: x becomes 400 - 20 = 380
    // while y keeps 280, in the shape and in the file.
    FPage->FlipHorizontally(image.get());
    EXPECT_NEAR(FirstPoint(marker).x, 380, 1e-6);
    EXPECT_TRUE(IsRed(QImage(path), 380, 280));
}

TEST_F(BluePrintEditTest, ResettingPointPositionsScalesAroundTheFirstPoint)
{
    TCaDigitizerShape* line = AddLine({{10, 10}, {20, 30}});
    TCaDigitizerShape* other = AddLine({{0, 0}, {10, -10}});
    struct TCase {
        double Byte;
        TGPointF LineEnd, OtherStart;
    };
    // The first point of the first shape, (10, 10), is the anchor for the whole page. Factor 2
    // doubles the offset (10, 20) of the line's end, giving (30, 50), and the offset (-10, -10) of
    // the other line's start, giving (-10, -10). Factor 0 changes nothing instead of collapsing
    // all points onto the anchor. The case with 2 must stay last, because the shapes are not put
    // back between rounds.
    const TCase cases[] = {
        {1.0, {20, 30}, {0, 0}},
        {0.0, {20, 30}, {0, 0}},
        {2.0, {30, 50}, {-10, -10}},
    };
    for (const TCase& c : cases) {
        FPage->ResetPointListPosition(c.Byte);
        EXPECT_EQ(FirstPoint(line).x, 10);
        EXPECT_EQ(line->GetPointList()->GetPoint(1)->GetX(), c.LineEnd.x) << c.Byte;
        EXPECT_EQ(line->GetPointList()->GetPoint(1)->GetY(), c.LineEnd.y) << c.Byte;
        EXPECT_EQ(FirstPoint(other).x, c.OtherStart.x) << c.Byte;
        EXPECT_EQ(FirstPoint(other).y, c.OtherStart.y) << c.Byte;
    }
}

TEST_F(BluePrintEditTest, TheCentreOfShapesIsTheCentreOfTheirUnion)
{
    // An empty list has no union to take a centre from and answers 0.
    EXPECT_EQ(TCaBluePrint::GetObjectsCenter(TCaShapeRefList{}).X, 0);
    TCaDigitizerShape* a = AddLine({{0, 0}, {10, 10}});
    TCaDigitizerShape* b = AddLine({{30, -20}, {40, 0}});
    const TFloatPoint centre = TCaBluePrint::GetObjectsCenter(TCaShapeRefList{a, b});
    // The expected centre comes from the shapes' own regions, so any margin a region has around
    // its points is included. The bare points span 0 to 40 and -20 to 10, with their centre at
    // (20, -5).
    const TFloatRect ra = a->GetShapeRegion();
    const TFloatRect rb = b->GetShapeRegion();
    EXPECT_FLOAT_EQ(centre.X, (std::min(ra.Left, rb.Left) + std::max(ra.Right, rb.Right)) / 2);
    EXPECT_FLOAT_EQ(centre.Y, (std::min(ra.Top, rb.Top) + std::max(ra.Bottom, rb.Bottom)) / 2);
}

TEST_F(BluePrintEditTest, DeletingASelectionRemovesPointShapesAtOnceAndLeavesThePipe)
{
    TCaDigitizerShape* point = AddShape(TCaShapePoint::StaticClass(), {{5, 5}});
    TCaDigitizerShape* pipe = AddLine({{0, 0}, {100, 0}});
    TCaDigitizerShape* kept = AddShape(TCaShapePoint::StaticClass(), {{50, 50}});
    // Passed in and changed by the call: the point shape is taken off the page and out of this
    // list, while the pipe stays in both for the caller to delete.
    TCaShapeRefList toDelete{point, pipe};
    int events = 0;
    FPage->SetOnBeforeDeletePipeEvent([&events](TObject*, std::vector<std::unique_ptr<TObject>>&) { ++events; });
    FPage->BeforeDeleteSelectedDigitizerShape(toDelete);
    EXPECT_EQ(toDelete, TCaShapeRefList{pipe});
    // The pipe moves up from index 1 to 0 because the point shape before it has gone.
    EXPECT_EQ(FPage->GetDigitizerShapeList()->IndexOf(pipe), 0);
    EXPECT_EQ(FPage->GetDigitizerShapeList()->IndexOf(kept), 1);
    EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 2);
    EXPECT_TRUE(FPage->GetDeletePipeList().empty());
    EXPECT_EQ(events, 0) << "a pipe without component has no relations";
}

TEST_F(BluePrintEditTest, APointIsOnALineWithinLessThanOneUnit)
{
    const std::vector<TGPointF> line{{0, 0}, {100, 0}};
    struct TCase {
        TGPointF P;
        bool Exists;
    };
    // Closeness to a listed point decides, not to the segment between them: (50, 0) lies on the
    // line but is 50 away from both ends. The limit itself is excluded, so a distance of 0.99
    // matches and exactly 1 does not.
    for (const TCase& c : {TCase{{100.5, 0}, true}, TCase{{100, 0.99}, true}, TCase{{101, 0}, false},
                           TCase{{-1, 0}, false}, TCase{{50, 0}, false}})
        EXPECT_EQ(TCaBluePrint::ExistPoint(c.P, line), c.Exists) << c.P.x << "," << c.P.y;
    EXPECT_FALSE(TCaBluePrint::ExistPoint({0, 0}, {}));
}

TEST_F(BluePrintEditTest, PastingShapesOfOnePageMakesOnePageInTheOtherProject)
{
    TCaProject source;
    TCaProject target;
    auto* sourceList = dynamic_cast<TCaBluePrintList*>(source.GetBluePrintList());
    auto page = std::make_unique<TCaBluePrint>();
    TCaBluePrint* src = page.get();
    // The owner has to be set before the page is added, since the list refuses a page that belongs
    // elsewhere.
    src->SetOwner(sourceList);
    ASSERT_GE(sourceList->IOwningList::Add(std::move(page)), 0);
    src->SetName(QStringLiteral("首层"));
    src->SetImageFile(QStringLiteral("图纸/首层.dxf"));
    src->SetLayout(QStringLiteral("布局1"));
    src->SetHorizontalScale(100);
    AddShape(TCaShapePoint::StaticClass(), {{1, 1}}, src);

    // The shape is released because the target page takes it over. The first call creates that
    // page, and the second finds it and adds to it.
    TObject* first = src->AddToProject(&target, nullptr, std::make_unique<TCaDigitizerShape>().release());
    TObject* second = src->AddToProject(&target, nullptr, std::make_unique<TCaDigitizerShape>().release());
    auto* targetList = dynamic_cast<TCaBluePrintList*>(target.GetBluePrintList());
    ASSERT_EQ(targetList->Count(), 1);
    auto* copy = dynamic_cast<TCaBluePrint*>(targetList->GetItem(0));
    EXPECT_EQ(first, copy);
    EXPECT_EQ(second, copy);
    // These are the two pasted shapes; the point already on the source page is not carried over.
    EXPECT_EQ(copy->GetDigitizerShapeList()->Count(), 2);
    EXPECT_EQ(copy->GetName(), QStringLiteral("首层"));
    EXPECT_EQ(copy->GetImageFile(), QStringLiteral("图纸/首层.dxf"));
    EXPECT_EQ(copy->GetHorizontalScale(), 100);
    EXPECT_TRUE(copy->IsHorizontalScaleSetted());
    EXPECT_EQ(copy->GetGUID(), src->GetGUID());
    EXPECT_EQ(copy->GetLayout(), QString()) << "no layout or view state";

    // Anything that is not a page's shape or note finds no place.
    auto assistant = std::make_unique<TCaAssistantShape>();
    // The shape is refused, so it is lent with get() and the test still owns it.
    EXPECT_EQ(src->AddToProject(&target, nullptr, assistant.get()), nullptr);
    EXPECT_EQ(copy->GetAssistantShapeList()->Count(), 0);
    // Without an object, the call just answers the matching page.
    EXPECT_EQ(src->AddToProject(&target, nullptr, nullptr), copy);
}

// A component that answers the shapes it is given.
class TShapesComp : public TObject, public TComponentStandIn {
public:
    void GetShapeList(TObjectList* AShapeList) override
    {
        for (TCaBaseShape* shape : Shapes)
            AShapeList->Add(shape);
    }
    // Borrowed pointers: the page owns the shapes, and the component merely names them.
    std::vector<TCaBaseShape*> Shapes;
};

TEST_F(BluePrintEditTest, DeletingComponentsPreparesTheirShapes)
{
    TCaDigitizerShape* point = AddShape(TCaShapePoint::StaticClass(), {{5, 5}});
    TCaDigitizerShape* pipe = AddLine({{0, 0}, {100, 0}});
    TShapesComp device;
    device.Shapes = {point};
    TShapesComp line;
    line.Shapes = {pipe};
    TObject notAComponent;
    // The plain object stands in the middle on purpose: it must be passed over without ending the
    // walk before the last component.
    FPage->BeforeDeleteCompList({&device, &notAComponent, &line});
    EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 1);
    EXPECT_EQ(FPage->GetDigitizerShapeList()->IndexOf(pipe), 0);
    FPage->BeforeDeleteComp(&line);
    EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 1) << "a pipe stays for the caller";
}

TEST_F(BluePrintEditTest, ADeletedShapeTakesItsLabelAndExponentMarkAlong)
{
    TCaDigitizerShape* line = AddLine({{0, 0}, {100, 0}});
    TCaDigitizerShape* other = AddLine({{0, 50}, {100, 50}});
    auto* label = AddNote<TCaLabel>(TFloatRect{0, 0, 10, 10});
    auto* otherLabel = AddNote<TCaLabel>(TFloatRect{0, 40, 10, 50});
    // Labels and marks are tied to a shape by ID path, not by pointer.
    line->SetLabelIdPath(label->GetIDPath());
    other->SetLabelIdPath(otherLabel->GetIDPath());
    TCaBaseShape* mark = FPage->NewExponentShape(TCaExponentShapeGraphic::StaticClass());
    line->SetExponentShapeIDPath(mark->GetIDPath());
    // Proves that both links resolve before the removal; otherwise the counts below could not be
    // put down to them.
    ASSERT_EQ(line->GetCaLabel(), label);
    ASSERT_EQ(line->GetExponentShape(), mark);

    FPage->RemoveShape(line);
    EXPECT_EQ(FPage->GetNoteList()->Count(), 1);
    EXPECT_EQ(FPage->GetNoteList()->IndexOf(otherLabel), 0);
    EXPECT_EQ(FPage->GetExponentShapeList()->Count(), 0);
    // The other line's label must survive, which shows that the clean-up follows the link and does
    // not empty the note list.
    EXPECT_EQ(other->GetCaLabel(), otherLabel);
}

} // namespace
