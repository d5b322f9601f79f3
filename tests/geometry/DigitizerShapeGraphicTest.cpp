/*
 * Checks what a shape graphic works out from the shape and the component behind it: colour, name,
 * visibility, prompts, extended data and arc points. The fixture ties its shapes to one component
 * by ID path alone, so a graphic has to look the component up. Tests change the path, the
 * component or the points and ask the same graphic again, which shows that its answers follow the
 * present state. A graphic gets its shape data through GraphicOn before it is asked anything.
 */
#include "DigitizerTestSupport.h"
#include "TestSupport.h"
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// project -> component list -> component; project -> pages -> digitised shapes
class DigitizerShapeGraphicTest : public TDigitizerPageTest {
protected:
    void SetUp() override
    {
        TDigitizerPageTest::SetUp();
        FComponents = FProject.AddNew(std::make_unique<TTestItemList>());
        FComponent = FComponents->AddNew(std::make_unique<TTestShapeComponent>());
        FComponent->SetName(QStringLiteral("给水管"));
        // The component must already be in the project here, since the shape copies its ID path.
        FShape = NewComponentShape(FPage);
    }
    // A shape of the component.
    template <class TShape = TTestDigitizerShape> TShape* NewComponentShape(TTestDigitizerPage* APage)
    {
        TShape* shape = NewShape<TShape>(APage);
        // The shape holds the path as text, so clearing it cuts the tie without touching the
        // component.
        shape->ComponentIdPath = FComponent->GetIDPath();
        return shape;
    }
    template <class TGraphic = TCaShapeNone> std::unique_ptr<TGraphic> GraphicOn(TTestDigitizerShape* AShape)
    {
        auto graphic = std::make_unique<TGraphic>();
        // Binding the data also settles which kind of extended data they hold, so the project
        // status at this moment matters.
        graphic->SetShapeData(AShape->Data());
        return graphic;
    }

    TTestItemList* FComponents = nullptr;
    // Owned by FComponents; the pointer dangles once a test deletes the component from that list.
    TTestShapeComponent* FComponent = nullptr;
    TTestDigitizerShape* FShape = nullptr;
};

TEST_F(DigitizerShapeGraphicTest, TakesColourNameAndVisibilityFromTheComponent)
{
    auto graphic = GraphicOn(FShape);
    EXPECT_EQ(graphic->GetOwnerComponent(), FComponent);
    EXPECT_EQ(graphic->GetOwnerComponentIntf(), static_cast<ICaComponent*>(FComponent));
    // The component's colour 0x0000FF has red in its low byte. The 32-bit colour has red in the
    // third byte and opacity on top, which gives 0xFFFF0000.
    EXPECT_EQ(graphic->GetDigitizerColor32(), 0xFFFF0000u);   // Windows red, opaque
    EXPECT_EQ(graphic->GetDigitizerName(), "给水管");
    EXPECT_TRUE(graphic->GetVisible());

    // Hiding the component hides its graphics on every page.
    TTestDigitizerPage* other = FProject.AddNew(std::make_unique<TTestDigitizerPage>());
    // This graphic has another shape on another page, so the hiding can reach it only through the
    // component.
    auto elsewhere = GraphicOn(NewComponentShape(other));
    graphic->SetVisible(false);
    EXPECT_FALSE(FComponent->Visible);
    EXPECT_FALSE(elsewhere->GetVisible());

    // Without a component: dark green, visible, no name; writing visibility is ignored.
    FShape->ComponentIdPath.clear();
    EXPECT_EQ(graphic->GetOwnerComponent(), nullptr);
    EXPECT_EQ(graphic->GetDigitizerColor32(), 0xFF007F00u);
    EXPECT_TRUE(graphic->GetVisible());
    EXPECT_EQ(graphic->GetDigitizerName(), "");
    graphic->SetVisible(true);
    // Still false from the hiding above, although true was just written through the graphic.
    EXPECT_FALSE(FComponent->Visible);
}

TEST_F(DigitizerShapeGraphicTest, AFreedComponentIsNeverFollowed)
{
    auto graphic = GraphicOn(FShape);
    // Makes the graphic find the component once before it is freed, so that a remembered pointer
    // would show up below.
    ASSERT_EQ(graphic->GetDigitizerName(), "给水管");
    const quint32 id = FComponent->GetIDValue();
    FComponents->Delete(0);   // frees the component the graphic found
    EXPECT_EQ(graphic->GetOwnerComponent(), nullptr);
    EXPECT_EQ(graphic->GetDigitizerName(), "");

    // A component that comes back under the same path (as undo brings it) is found again.
    TTestShapeComponent* again = FComponents->AddNew(std::make_unique<TTestShapeComponent>());
    again->SetName(QStringLiteral("排水管"));
    // The path contains the ID, so the item leaves the path hash before its ID changes and enters
    // it again afterwards. Otherwise the hash would keep it under the old path.
    again->RemoveFromIDPathHash();
    again->SetID(id);
    again->AddToIDPathHash();
    EXPECT_EQ(graphic->GetDigitizerName(), "排水管");
}

TEST_F(DigitizerShapeGraphicTest, PromptsWhileDrawing)
{
    auto graphic = GraphicOn(FShape);
    EXPECT_EQ(graphic->GetDrawingHint(), "单击开始画构件[给水管]");
    FShape->GetPointList()->AddPoint(0, 0, nullptr);
    FShape->GetPointList()->AddPoint(5, 0, nullptr);
    EXPECT_EQ(graphic->GetDrawingHint(), "单击继续画构件[给水管]");
    FShape->ComponentIdPath.clear();
    // The brackets stay when there is no component; just the name between them is empty.
    EXPECT_EQ(graphic->GetDrawingHint(), "单击继续画构件[]");

    // This shape has the component's path too, yet a region prompt does not name the component.
    auto region = GraphicOn(NewComponentShape<TTestRegionShape>(FPage));
    EXPECT_EQ(region->GetDrawingHint(), "单击开始画定义区域");
    region->GetShapeData()->GetPointList()->AddPoint(0, 0, nullptr);
    // One point is enough to turn the starting prompt into the continuing one.
    EXPECT_EQ(region->GetDrawingHint(), "单击继续画定义区域");

    auto note = GraphicOn<TCaShapeNote>(NewComponentShape(FPage));
    // The component is called 给水管, but a note shows its own wording instead.
    EXPECT_EQ(note->GetDrawingHint(), "左键拉框开始绘制构件[便签构件]");
}

TEST_F(DigitizerShapeGraphicTest, DistanceHintWithGroupsAndUnits)
{
    const QLocale saved;
    // The comma and the decimal point come from the default locale, so it is fixed for the test
    // and put back at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto graphic = GraphicOn<TTestMeasureGraphic>(FShape);
    graphic->Distance = 1234.5;
    EXPECT_EQ(graphic->GetDrawingDigitalHint(), "1,234.50毫米");
    graphic->Distance = 0;
    EXPECT_EQ(graphic->GetDrawingDigitalHint(), "");
    QLocale::setDefault(saved);
}

TEST_F(DigitizerShapeGraphicTest, MultiSelectedForTheCurrentComponentsType)
{
    auto graphic = GraphicOn(FShape);
    TTestShapeComponent current;
    FProject.CurrentComponent = &current;
    // The component now answers yes for exactly this object, so the page's selection and the
    // matching component can be switched one at a time.
    FComponent->SameSetAs = &current;
    EXPECT_FALSE(graphic->GetMultiSelected());   // the page has no selection
    FPage->Selection = true;
    EXPECT_TRUE(graphic->GetMultiSelected());
    FComponent->SameSetAs = nullptr;
    EXPECT_FALSE(graphic->GetMultiSelected());
}

TEST_F(DigitizerShapeGraphicTest, ExtendedDataOfTheGraphicsKindUnlessLoading)
{
    auto note = GraphicOn<TCaShapeNote>(FShape);
    EXPECT_EQ(FShape->DigitizerData()->GetExtendShapeData()->ClassName(), "TTestNoteData");
    EXPECT_EQ(note->GetExtendShapeData(), FShape->DigitizerData()->GetExtendShapeData());

    // While the project loads, the data read are kept.
    TTestDigitizerShape* loaded = NewComponentShape(FPage);
    auto read = std::make_unique<TTestNoteData>();
    read->Text = QStringLiteral("read");
    TTestNoteData* raw = read.get();
    loaded->DigitizerData()->SetExtendShapeData(std::move(read));
    // Set before the graphic is bound and reset after it, because binding is when the note data
    // would give way to plain data.
    FProject.SetPrjStatus(psLoading);
    auto plain = GraphicOn(loaded);
    FProject.SetPrjStatus(psRunning);
    EXPECT_EQ(loaded->DigitizerData()->GetExtendShapeData(), raw);

    // Made by name through the registry, the empty graphic gives plain data outside loading.
    std::unique_ptr<TCaShapeGraphic> byName =
        TCaShapeGraphicFactory::GetInstance().CreateShapeInstanceByName(loaded->Data(), QStringLiteral("TCaShapeNone"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->ClassName(), "TCaShapeNone");
    // The note data kept during loading have been replaced, so raw must not be used from here on.
    EXPECT_EQ(loaded->DigitizerData()->GetExtendShapeData()->ClassName(), "TCaExtendShapeData");
}

TEST_F(DigitizerShapeGraphicTest, EmptyGraphicMeasuresNothing)
{
    // Gives the points (0, 0), (1, 1) and (2, 4), so the zeros below come from the kind of graphic
    // and not from an empty list.
    for (int i = 0; i < 3; ++i)
        FShape->GetPointList()->AddPoint(i, i * i, nullptr);
    auto none = GraphicOn(FShape);
    EXPECT_EQ(none->GetPointCount(), 0);
    EXPECT_EQ(none->GetSegmentCount(), 0);
    EXPECT_EQ(none->GetLinearTotal(), 0);
    EXPECT_EQ(none->GetArea(), 0);
    EXPECT_EQ(none->GetDigitizerValue(), 0);
    EXPECT_EQ(none->PointHit(1, 1, 1), phNone);
    EXPECT_EQ(none->PointHitShape(1, 1, 1), phNone);
    EXPECT_EQ(FShape->GetPointList()->Count(), 3);
    TBitmap32 buffer(20, 20);
    buffer.Clear(0xFFFFFFFF);
    none->DrawToBuffer(TRect{0, 0, 20, 20}, buffer, 0, 0, 0, 0, 1, 1, 1, false);
    EXPECT_EQ(buffer.Pixel(1, 1), 0xFFFFFFFFu);
    const QString text = WrittenText(none.get());
    // DGC is the colour in decimal: 4278222592 is 0xFF007F00, the dark green, although the
    // component of this shape is red.
    EXPECT_EQ(text, QStringLiteral("<ShapeGraphic GraphicType=\"TCaShapeNone\" DGC=\"4278222592\"></ShapeGraphic>"));
}

TEST_F(DigitizerShapeGraphicTest, ArcPointsOfInnerArcVertices)
{
    TCaPointList* list = FShape->GetPointList();
    list->AddPoint(0, 0, nullptr);
    list->AddPoint(10, 0, nullptr);
    auto graphic = GraphicOn(FShape);
    dynamic_cast<TCaDigitizerPoint*>(list->GetPoint(1))->SetIsArcPoint(true);
    EXPECT_TRUE(graphic->GetArcPoints(1).isEmpty());   // two points: the last point is no arc
    EXPECT_EQ(graphic->GetOutlinePointCount(), 2);

    list->Clear();
    list->AddPoint(-10, 0, nullptr);
    list->AddPoint(0, -10, nullptr);   // a half circle through the top (y downward)
    list->AddPoint(10, 0, nullptr);
    auto* arc = dynamic_cast<TCaDigitizerPoint*>(list->GetPoint(1));
    // Four segments from the first to the last point leave three points between them, hence the 3
    // below.
    arc->SetSegmentNumber(4);
    arc->SetIsArcPoint(true);
    ASSERT_TRUE(arc->GetIsArcPoint());
    const TArrayOfFloatPoint points = graphic->GetArcPoints(1);
    ASSERT_EQ(points.size(), 3);
    // The first point, three arc points and the last point; the arc vertex is not counted
    // separately.
    EXPECT_EQ(graphic->GetOutlinePointCount(), 1 + 3 + 1);
    // The angle at the vertex is below pi: stepping downwards from the start angle pi.
    const double over[][2] = {{-7.0711, -7.0711}, {0, -10}, {7.0711, -7.0711}};
    // The circle has radius 10 around (0, 0), and a half circle in four steps turns 45 degrees
    // each time: 10 * cos 45° = 7.0711.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(points[i].X, over[i][0], 1e-3) << i;
        EXPECT_NEAR(points[i].Y, over[i][1], 1e-3) << i;
    }
    // Through the bottom the angle is at least pi: stepping upwards.
    list->GetPoint(1)->SetY(10);
    // With the middle vertex at (0, 10) the same X values return in the same order, and each Y
    // changes its sign.
    const TArrayOfFloatPoint below = graphic->GetArcPoints(1);
    const double under[][2] = {{-7.0711, 7.0711}, {0, 10}, {7.0711, 7.0711}};
    ASSERT_EQ(below.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(below[i].X, under[i][0], 1e-3) << i;
        EXPECT_NEAR(below[i].Y, under[i][1], 1e-3) << i;
    }
}

} // namespace
