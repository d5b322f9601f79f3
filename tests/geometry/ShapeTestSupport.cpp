#include "ShapeTestSupport.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include <gtest/gtest.h>

void RegisterShapeTestClasses()
{
    RegisterGeometryClasses();
    TCaPointFactory::GetInstance().RegisterOwnClass(TTestWeightPoint::StaticClass(),
                                                    TTestWeightPointMemenTo::StaticClass());
}

void ExpectShapeDataReads(TTestShape* AShape, std::initializer_list<TShapeDataReadCase> ACases)
{
    for (const TShapeDataReadCase& c : ACases) {
        SCOPED_TRACE(c.Text);
        AShape->GetPointList()->AddPoint(50, 50, nullptr);
        AShape->Data()->SetRotateAngle(3);
        AShape->Sources.clear();
        ReadInto(AShape->Data(), QStringLiteral("ShapeData"), QString::fromLatin1(c.Text));
        EXPECT_EQ(AShape->Data()->GetLocked(), c.Locked);
        EXPECT_EQ(AShape->Data()->GetRotateAngle(), c.Angle);
        if (c.Points > 0) {
            EXPECT_EQ(AShape->GetPointList()->Count(), c.Points);   // the old points were dropped
        }
        EXPECT_TRUE(AShape->Sources.empty());
    }
}
