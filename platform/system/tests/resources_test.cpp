#include "platform/system/resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(Resources, FoundAboveTheProgramOrNamedByTheEnvironment) {
    const char* old = std::getenv("ARDENIX_RESOURCES");
    const std::string saved = old != nullptr ? old : "";
    unsetenv("ARDENIX_RESOURCES");
    // The test program lies in a build tree inside the source tree.
    const std::filesystem::path found = plat::GetResourceFolder();
    EXPECT_TRUE(std::filesystem::equivalent(found, std::filesystem::path(ARDENIX_SOURCE_DIR) /
                                                       "resources"));
    setenv("ARDENIX_RESOURCES", "/somewhere/else", 1);
    EXPECT_EQ(plat::GetResourceFolder(), "/somewhere/else");
    if (old != nullptr)
        setenv("ARDENIX_RESOURCES", saved.c_str(), 1);
    else
        unsetenv("ARDENIX_RESOURCES");
}

} // namespace
