#include "ShapeTestSupport.h"
#include "TestSupport.h"
#include "BusiModel/geometry/unCaShapeFactory.h"
#include <algorithm>
#include <random>
#include <gtest/gtest.h>

namespace {

// Stand-ins under the names of the program's graphic classes.
class TFactoryGraphic : public TCaShapeGraphic {
    CA_CLASS(TFactoryGraphic, TCaShapeGraphic)
    CA_ABSTRACT(TFactoryGraphic)
public:
    QString GetDigitizerName() const override { return ClassName(); }
    void DrawToBuffer(const TRect&, TBitmap32&, double, double, double, double, double, double, double, bool) override { }
    TCaPointHitState PointHit(double, double, double) override { return phNone; }
    TCaPointHitState PointHitShape(double, double, double) override { return phNone; }
};

#define FACTORY_GRAPHIC(Name)                                                                          \
    class Name : public TFactoryGraphic {                                                              \
        CA_CLASS(Name, TFactoryGraphic)                                                                \
    };
FACTORY_GRAPHIC(TCaShapeNone)
FACTORY_GRAPHIC(TCaShapePoint)
FACTORY_GRAPHIC(TCaShapeLine)
FACTORY_GRAPHIC(TCaShapeSegment)
FACTORY_GRAPHIC(TCaShapeArea)
FACTORY_GRAPHIC(TCaShapeDefineRegion)
FACTORY_GRAPHIC(TCaShapeNote)
FACTORY_GRAPHIC(TCaExponentShapeGraphic)
FACTORY_GRAPHIC(TCaShapeDimension)
FACTORY_GRAPHIC(TCaShapeOrthogonalAxis)
#undef FACTORY_GRAPHIC

std::vector<const TClassRef*> TenGraphics()
{
    // Not in sorted order, so a factory filled straight from this list has to sort as well.
    return {TCaShapeNone::StaticClass(),         TCaShapePoint::StaticClass(),        TCaShapeLine::StaticClass(),
            TCaShapeSegment::StaticClass(),      TCaShapeArea::StaticClass(),         TCaShapeDefineRegion::StaticClass(),
            TCaShapeNote::StaticClass(),         TCaExponentShapeGraphic::StaticClass(),
            TCaShapeDimension::StaticClass(),    TCaShapeOrthogonalAxis::StaticClass()};
}

TEST(ShapeGraphicFactory, KeepsTheClassesInTheOrdinalOrderOfTheirUpperCaseNames)
{
    std::vector<const TClassRef*> classes = TenGraphics();
    // A fixed seed repeats the same shuffles from run to run, so a failing order can be
    // reproduced.
    std::mt19937 random(16);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(classes.begin(), classes.end(), random);
        TCaShapeGraphicFactory factory;
        for (const TClassRef* cls : classes) {
            const int at = factory.RegisterClass(cls);
            ASSERT_GE(at, 0);
            // The position holds only until a later class sorts in before it, so it is checked at
            // once.
            EXPECT_EQ(factory.GetClass(at), cls);   // the position it was inserted at
        }
        ASSERT_EQ(factory.Count(), 10);
        for (int i = 1; i < factory.Count(); ++i)
            EXPECT_LT(CompareStr(factory.GetKey(factory.GetClass(i - 1)->ClassName()),
                                 factory.GetKey(factory.GetClass(i)->ClassName())),
                      0)
                << i;
        // The first differing letters decide: A before D, then DE before DI.
        EXPECT_LT(factory.IndexOf("TCaShapeArea"), factory.IndexOf("TCaShapeDefineRegion"));
        EXPECT_LT(factory.IndexOf("TCaShapeDefineRegion"), factory.IndexOf("TCaShapeDimension"));
    }

    TCaShapeGraphicFactory factory;
    EXPECT_EQ(factory.IndexOf("TCaShapeLine"), -1);   // empty
    EXPECT_EQ(factory.RegisterClass(TCaShapeLine::StaticClass()), 0);
    EXPECT_EQ(factory.RegisterClass(TCaShapeLine::StaticClass()), -1);
    EXPECT_EQ(factory.Count(), 1);
    // Names differing only in letter case are one name.
    const TClassRef lower(QStringLiteral("tcashapeline"), TCaShapeGraphic::StaticClass(), nullptr);
    // A separate class object with a fitting parent, so the name alone, equal in upper case, is
    // the reason for the refusal.
    EXPECT_EQ(factory.RegisterClass(&lower), -1);
    EXPECT_EQ(factory.GetKey("tcaShapeLine"), "TCASHAPELINE");
    EXPECT_EQ(factory.GetClassByName("tcashapeline"), TCaShapeLine::StaticClass());
    EXPECT_EQ(factory.GetClass(-1), nullptr);
    EXPECT_EQ(factory.GetClass(factory.Count()), nullptr);
    EXPECT_EQ(factory.GetClassByName("TCaShapeArea"), nullptr);
    // Only graphics.
    EXPECT_EQ(factory.RegisterClass(TCaPoint::StaticClass()), -1);
    factory.UnregisterClass(TCaShapeLine::StaticClass());
    EXPECT_EQ(factory.Count(), 0);
}

TEST(ShapeGraphicFactory, MakesAGraphicOverShapeDataOnly)
{
    TCaShapeGraphicFactory factory;
    for (const TClassRef* cls : TenGraphics())
        ASSERT_GE(factory.RegisterClass(cls), 0);
    // Puts the abstract class into the factory, so that the null result at the end comes from its
    // being abstract and not from an unknown name.
    factory.RegisterOwnClass(TFactoryGraphic::StaticClass());

    // Declared before the graphic, which works on it through a pointer, and so destroyed after it.
    TCaShapeData data;
    std::unique_ptr<TCaShapeGraphic> graphic = factory.CreateShapeInstanceByName(&data, "tcashapeline");
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->ClassName(), "TCaShapeLine");
    EXPECT_EQ(graphic->GetShapeData(), &data);
    // The graphic has no points of its own: it shares the list of the data, and even its mouse
    // point is owned by the data.
    EXPECT_EQ(graphic->GetPointList(), data.GetPointList());
    EXPECT_EQ(graphic->GetMousePoint()->GetOwner(), &data);

    EXPECT_EQ(factory.CreateShapeInstanceByName(nullptr, "TCaShapeLine"), nullptr);
    EXPECT_EQ(factory.CreateShapeInstanceByName(&data, "TCaShapeCircle"), nullptr);
    EXPECT_EQ(factory.CreateShapeInstanceByName(&data, "TFactoryGraphic"), nullptr);   // abstract
}

TEST(ShapeFactory, ShapesAndExtendedDataByName)
{
    RegisterShapeTestClasses();
    // The shared factory must not hold TTestShape yet, or this call would give -1; the
    // unregistration further down keeps this true for a repeated run in the same process.
    EXPECT_GE(RegisterShapeClass(TTestShape::StaticClass()), 0);
    EXPECT_EQ(RegisterShapeClass(TTestShape::StaticClass()), -1);
    EXPECT_EQ(RegisterShapeClass(TCaShapeData::StaticClass()), -1);   // not a shape
    TCaShapeFactory& shapes = TCaShapeFactory::GetInstance();
    EXPECT_EQ(shapes.GetKey("TTestShape"), "TTESTSHAPE");
    std::unique_ptr<TCaBaseShape> shape = shapes.CreateShapeInstanceByName("ttestshape");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->ClassName(), "TTestShape");
    EXPECT_EQ(shapes.CreateShapeInstanceByName("TNoShape"), nullptr);
    UnregisterShapeClass(TTestShape::StaticClass());
    EXPECT_EQ(shapes.GetClassByName("TTestShape"), nullptr);

    // The geometry registers the plain extended data (and the arc-capable point) itself.
    TCaExtendShapeDataFactory& extended = TCaExtendShapeDataFactory::GetInstance();
    EXPECT_EQ(extended.GetClassByName("TCAEXTENDSHAPEDATA"), TCaExtendShapeData::StaticClass());
    std::unique_ptr<TCaExtendShapeData> data = extended.CreateExtendShapeDataInstanceByName("TCaExtendShapeData");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->ClassName(), "TCaExtendShapeData");
    EXPECT_EQ(extended.CreateExtendShapeDataInstanceByName("TCaNoteShapeData"), nullptr);
    EXPECT_NE(TCaPointFactory::GetInstance().GetClassByName("TCaComplexPoint"), nullptr);
}

} // namespace
