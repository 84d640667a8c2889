// The theme library of the original platform is missing here: loading it answers null, and the
// callers' later calls with that null module look nothing up and close nothing.
#include "platform/window/theme.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(ThemeLibrary, AMissingLibraryIsNullAndItsCallsDoNothing) {
    HMODULE module = LoadLibrary("uxtheme.dll");
    EXPECT_EQ(module, nullptr);
    // "malloc" is a function of this process: a look-up in no module must still find nothing.
    EXPECT_EQ(GetProcAddress(module, "malloc"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "OpenThemeData"), nullptr);
    FreeLibrary(module);
}

} // namespace
} // namespace plat
