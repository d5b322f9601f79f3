/*
 * Registering during static initialisation makes googletest install the foundation UI before the
 * first test and free the message window at the end.
 */
#include "BusiModel/foundation/ui/unFoundationUi.h"
#include "BusiModel/foundation/ui/unMsgForm.h"
#include <gtest/gtest.h>

namespace {
class TUiEnvironment : public ::testing::Environment {
public:
    void SetUp() override { InstallFoundationUi(); }
    void TearDown() override { FreeMsgForm(); }
};
const auto* const UiEnvironment = ::testing::AddGlobalTestEnvironment(new TUiEnvironment);
}
