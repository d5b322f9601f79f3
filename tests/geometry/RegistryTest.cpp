/*
 * Registers the geometry classes twice; neither call may raise.
 */
#include "BusiModel/geometry/unGeometryRegistry.h"
#include <gtest/gtest.h>

TEST(GeometryRegistry, RegistersOnceWithoutFailure)
{
    RegisterGeometryClasses();
    RegisterGeometryClasses();
    SUCCEED();
}
