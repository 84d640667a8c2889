// libnova is linked through stand-ins that open it on the first place asked for: a program
// that shows no sky never loads it.
#include "app/core/astronomy/sunposition.h"
#include "platform/system/lazylibrary.h"
#include "platform/system/tests/loadedlibraries.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Taken while the test program starts, before any test has asked for a place.
const bool kLibnovaLoadedAtStart = systemtest::IsLibraryLoaded("libnova");

TEST(LibraryOpeningTest, LibnovaOpensOnTheFirstPlaceAskedFor) {
#if !defined(__x86_64__)
    GTEST_SKIP() << "the stand-ins are x86-64 code; elsewhere libnova is linked as it is";
#endif
    EXPECT_FALSE(kLibnovaLoadedAtStart);
    // The Sun at J2000 from libnova's VSOP87 through the stand-ins, as the direct call gives it.
    SpaceVector sun = SunPosition(0);
    EXPECT_NEAR(sun.Polar(0) * 180 / M_PI, 280.38, 0.01);
    EXPECT_TRUE(systemtest::IsLibraryLoaded("libnova"));
    EXPECT_TRUE(plat::IsLazyLibraryOpen("libnova-0.16.so.0"));
}

} // namespace
