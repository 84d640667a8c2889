#include "platform/system/classiclocalescope.h"

#include "platform/system/tests/compiledlocales.h"
#include "platform/system/tests/systemtesting.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::string Formatted(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The process's locale is set back to C when the test ends.
struct ProcessLocaleReset {
    ~ProcessLocaleReset() { std::setlocale(LC_ALL, "C"); }
};

TEST(ClassicLocaleScope, KeepsTheThreadsNumbersWhileTheProcessLocaleChanges) {
    CompiledLocales locales;
    ASSERT_TRUE(locales.Build("de_DE"))
        << "localedef or the locale sources (Debian package locales) are missing";
    const ScopedEnvironmentVariable path("LOCPATH", locales.Folder());
    const ProcessLocaleReset reset;
    {
        const plat::ClassicLocaleScope classic;
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
        EXPECT_EQ(std::strtod("1.5", nullptr), 1.5);
        EXPECT_EQ(Formatted(2.5), "2.5");
    }
    // Out of the scope the thread follows the process's locale again.
    EXPECT_EQ(std::strtod("1,5", nullptr), 1.5);
    EXPECT_EQ(Formatted(2.5), "2,5");
}

} // namespace
