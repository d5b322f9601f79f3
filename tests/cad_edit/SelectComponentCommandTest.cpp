// The region select command on a CAD page with drawn shapes: the polygon from presses, a drag
// and the right release, its rubber band, and the shapes it selects.
#include "CADEditPageSupport.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "Drawing/cad/edit/unCaSelectComponentCommand.h"

using namespace cadedittest;

namespace {

// A shape whose graphic keeps no point list.
class TPointlessShape : public TCaDigitizerShape {
    CA_CLASS(TPointlessShape, TCaDigitizerShape)
public:
    // A null list is not the same as an empty one. The first test adds both kinds and expects this
    // shape to stay unselected, while the point shape with an empty list is selected.
    TCaPointList* GetPointList() const override { return nullptr; }
};

class SelectComponentCommandTest : public CADEditPageTest {
protected:
    void SetUp() override
    {
        CADEditPageTest::SetUp();
        FPage = OpenPage(CopyFixture(QStringLiteral("sample_r14.dxf")));
    }
    TCaDigitizerShape* AddShape(TCaShapeGraphicClass AClass, std::initializer_list<TGPointF> APoints)
    {
        auto* shape = static_cast<TCaDigitizerShape*>(FPage->NewDigitizerShape(AClass));
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        return shape;
    }
    TCaDigitizerShape* AddPointless()
    {
        auto shape = std::make_unique<TPointlessShape>();
        TCaDigitizerShapeList* list = FPage->GetDigitizerShapeList();
        shape->SetOwner(list);
        shape->SetGraphicClassType(TCaShapePoint::StaticClass());
        // The raw pointer is taken before the move, because the unique_ptr is null once the list
        // has taken over the shape.
        TCaDigitizerShape* raw = shape.get();
        EXPECT_GE(list->Add(std::move(shape)), 0);
        return raw;
    }
    TCaSelectComponentCommand* StartSelect()
    {
        EXPECT_TRUE(StartSelectComponentCommand(&FView, &Mediator(), FProxy.get(), [this] { ++FSelections; }));
        auto* command = dynamic_cast<TCaSelectComponentCommand*>(Mediator().GetCommand());
        EXPECT_NE(command, nullptr);
        return command;
    }
    // Which shapes carry the selection, in list order.
    std::vector<bool> Selected() const
    {
        std::vector<bool> result;
        TCaDigitizerShapeList* list = FPage->GetDigitizerShapeList();
        // The index is the order of adding, so an expected vector can be read against the AddShape
        // and AddPointless calls of its test from top to bottom.
        for (int i = 0; i < list->Count(); ++i)
            result.push_back(list->GetShape(i)->GetSelectionMark());
        return result;
    }
    TCaBluePrint* FPage = nullptr;
    // Counts the calls of the callback that StartSelect hands over, so it tells a finished
    // selection from one still being drawn.
    int FSelections = 0;
};

TEST_F(SelectComponentCommandTest, APolygonOfPressesSelectsTheShapesAllInsideOrOnIt)
{
    // The polygon: the square (100, 100) .. (300, 300) in blueprint units.
    TCaDigitizerShape* before = AddShape(TCaShapePoint::StaticClass(), {{500, 500}});
    // Marked beforehand and lying outside the square, so the result shows that a finished
    // selection also clears old marks instead of only adding new ones.
    before->SetSelected(true);
    AddPointless();
    AddShape(TCaShapeLine::StaticClass(), {{150, 150}, {250, 200}});
    AddShape(TCaShapeLine::StaticClass(), {{100, 100}, {300, 100}, {300, 250}});   // on the edges
    // With no points there is none that lies outside, so this shape counts as inside and is
    // expected to be selected.
    AddShape(TCaShapePoint::StaticClass(), {});
    AddShape(TCaShapeLine::StaticClass(), {{150, 150}, {350, 150}});               // half out
    AddShape(TCaShapePoint::StaticClass(), {{200, 200}});
    ASSERT_EQ(Selected(), (std::vector<bool>{true, false, false, false, false, false, false}));

    auto* select = StartSelect();
    EXPECT_EQ(select->GetCommandState(), cmsPrepare);
    EXPECT_EQ(Hint(), QStringLiteral("请画区域，右键完成，ESC退出"));
    PressAt({100, 100});
    EXPECT_EQ(select->GetCommandState(), cmsDoing);
    EXPECT_EQ(select->MousePoint().x, 100);
    // A press on the previous vertex is refused with a message and the count stays at 1, so no
    // edge of zero length gets in.
    PressAt({100, 100});
    EXPECT_EQ(FAnswers.Take(), QStringList{QStringLiteral("不能在同一点！")});
    EXPECT_EQ(select->CommandPointList()->Count(), 1);
    PressAt({300, 100});
    PressAt({300, 300});
    // Right button presses are not vertices; a left release away from the first vertex adds
    // nothing once there are two.
    PressAt({0, 0}, mbRight);
    ReleaseAt({250, 250}, mbLeft);
    EXPECT_EQ(select->CommandPointList()->Count(), 3);

    // The band closes through the mouse.
    MoveAt({100, 300});
    EXPECT_EQ(select->MousePoint().y, 300);
    const QImage band = Paint();
    band.save(QDir(ScreenshotDir()).filePath(QStringLiteral("cad_edit_region_select_band.png")));
    // (200, 200) is the middle of the square and (50, 60) lies outside it on both axes. The fill
    // must tint the first pixel to a neutral grey, with red between 121 and 234, and leave the
    // second pure white.
    const QPoint inside = PixelOf({200, 200}), outside = PixelOf({50, 60});
    const QColor grey = band.pixelColor(inside);
    EXPECT_NEAR(grey.red(), grey.blue(), 3) << "grey over white";
    EXPECT_LT(grey.red(), 235);
    EXPECT_GT(grey.red(), 120);
    EXPECT_EQ(band.pixelColor(outside), QColor(Qt::white));

    ReleaseAt({100, 300});
    EXPECT_EQ(FSelections, 1);
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    // The mediator has let go of the command, yet the object still exists and can be asked for its
    // state. Its vertices are already cleared, ready for another run.
    EXPECT_EQ(select->GetCommandState(), cmsFinish);
    EXPECT_EQ(select->CommandPointList()->Count(), 0);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, true, true, true, false, true}));
    EXPECT_EQ(FPage->GetBackupCADCommandList()->Count(), 0) << "nothing recorded";
}

TEST_F(SelectComponentCommandTest, ARightReleaseAfterTheFirstVertexClosesTwoVerticesAtOnce)
{
    AddShape(TCaShapeLine::StaticClass(), {{100, 100}, {200, 200}});   // on the segment
    // This point is off the diagonal from (100, 100) to (200, 200), so the two-vertex region,
    // which is only a segment, must leave it out.
    AddShape(TCaShapePoint::StaticClass(), {{150, 100}});
    auto* select = StartSelect();
    PressAt({100, 100});
    ReleaseAt({200, 200});
    EXPECT_EQ(FSelections, 1);
    EXPECT_EQ(select->GetCommandState(), cmsFinish);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false}));

    // Run again (the same cached command): a drag gives the second vertex, a release on the
    // first vertex's X does not.
    EXPECT_EQ(StartSelect(), select);
    EXPECT_EQ(select->GetCommandState(), cmsPrepare);
    PressAt({100, 100});
    ReleaseAt({100, 180}, mbLeft);
    EXPECT_EQ(select->CommandPointList()->Count(), 1);
    // In double arithmetic 100 + 1e-13 is a different number from 100, so an exact comparison
    // would accept this release as a vertex. The count of 1 shows that X is compared with a
    // tolerance.
    ReleaseAt({100 + 1e-13, 180}, mbLeft);
    EXPECT_EQ(select->CommandPointList()->Count(), 1) << "the same X at the default tolerance";
    ReleaseAt({250, 50}, mbLeft);
    EXPECT_EQ(select->CommandPointList()->Count(), 2);
    // The release point becomes the third vertex of the triangle (100, 100), (250, 50), (200,
    // 200). At X = 150 the triangle spans Y from about 83 to 150, so the point (150, 100) is now
    // inside, and the line lies on an edge.
    ReleaseAt({200, 200});
    EXPECT_EQ(FSelections, 2);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, true}));
}

TEST_F(SelectComponentCommandTest, OnADrawingShownOnBlackTheBandIsOutlinedWhite)
{
    TGraphicSetting* setting = TCaDrawSetting::GetInstance().GetGraphicsSetting();
    ASSERT_NE(setting, nullptr);
    // The setting is a shared instance that outlives this test, so its old value is kept and put
    // back at the end. The checks in between are EXPECT ones, which carry on after a failure and
    // still reach that line.
    const bool white = setting->GetWhiteBackground();
    auto* select = StartSelect();
    PressAt({100, 100});
    PressAt({300, 100});
    MoveAt({300, 300});
    // The outline carries the fill's alpha: over mid grey it shows dark or light.
    auto outlinePixels = [&](bool ALight) {
        TBitmap32 buffer(800, 600);
        // The background is opaque grey 128. Black at alpha a gives 128 * (1 - a), which is below
        // 64 once a is over one half, and white passes 192 at nearly the same alpha. Untouched
        // background counts as neither dark nor light.
        buffer.Clear(0xFF808080u);
        select->DrawToBuffer(buffer, FMouse.x(), FMouse.y(), FMouseBP);
        // The deep copy is needed because the buffer is destroyed when the lambda returns, while
        // the image is still saved to disk afterwards.
        const QImage image = buffer.Image().copy();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += ALight ? qRed(image.pixel(x, y)) > 0xC0 : qRed(image.pixel(x, y)) < 0x40;
        return std::pair{n, image};
    };
    setting->SetWhiteBackground(true);
    EXPECT_GT(outlinePixels(false).first, 100);
    EXPECT_EQ(outlinePixels(true).first, 0);
    setting->SetWhiteBackground(false);
    const auto [whites, image] = outlinePixels(true);
    image.save(QDir(ScreenshotDir()).filePath(QStringLiteral("cad_edit_region_select_on_black.png")));
    EXPECT_GT(whites, 100);
    EXPECT_EQ(outlinePixels(false).first, 0);
    setting->SetWhiteBackground(white);
}

} // namespace
