#include "unMessageFormEx.h"
#include <gtest/gtest.h>
TEST(MessageFormEx, Builds) { auto f = CreateMessageFormEx("x", mtWarning, MsgDlgButtons({mbOK}), mbOK, nullptr); EXPECT_TRUE(f); }
