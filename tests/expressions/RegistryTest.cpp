/*
 * Checks that registering the expression classes twice in a row raises nothing.
 */
#include "BusiModel/expressions/unExpressionsRegistry.h"
#include <gtest/gtest.h>

TEST(ExpressionsRegistry, RegistersOnceWithoutFailure)
{
    RegisterExpressionClasses();
    RegisterExpressionClasses();
    SUCCEED();
}
