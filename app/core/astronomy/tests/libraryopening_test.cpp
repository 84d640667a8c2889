// libnova is linked through stand-ins that open it on the first place asked for: a program
// that shows no sky never loads it.
#include "app/core/astronomy/sunposition.h"
#include "platform/system/lazylibrary.h"

#include <gtest/gtest.h>

#include <link.h>

#include <cmath>
#include <cstring>

namespace {

bool LibnovaIsLoaded() {
    bool found = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* seen) {
            if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "libnova") != nullptr)
                *static_cast<bool*>(seen) = true;
            return 0;
        },
        &found);
    return found;
}

// Taken while the test program starts, before any test has asked for a place.
const bool kLibnovaLoadedAtStart = LibnovaIsLoaded();

TEST(LibraryOpeningTest, LibnovaOpensOnTheFirstPlaceAskedFor) {
#if !defined(__x86_64__)
    GTEST_SKIP() << "the stand-ins are x86-64 code; elsewhere libnova is linked as it is";
#endif
    EXPECT_FALSE(kLibnovaLoadedAtStart);
    // The Sun at J2000 from libnova's VSOP87 through the stand-ins, as the direct call gives it.
    SpaceVector sun = SunPosition(0);
    EXPECT_NEAR(sun.Polar(0) * 180 / M_PI, 280.38, 0.01);
    EXPECT_TRUE(LibnovaIsLoaded());
    EXPECT_TRUE(plat::IsLazyLibraryOpen("libnova-0.16.so.0"));
}

} // namespace
