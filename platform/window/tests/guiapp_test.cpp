#include "platform/window/guiapp.h"

#include "platform/system/tests/compiledlocales.h"
#include "platform/system/tests/systemtesting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Makes the application object, then reads and writes a number with the C library; the text
// written goes to stderr, and the process ends with status 0 when it kept its point.
[[noreturn]] void WriteANumberAndExit() {
    plat::EnsureGuiApplication();
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::atof("0.75"));
    std::fprintf(stderr, "[%s]", text);
    std::exit(std::strcmp(text, "0.75") == 0 ? 0 : 1);
}

} // namespace

// A user whose locale writes numbers with a comma: the program's files and protocols still
// read and write them with a point once the application object exists.
TEST(GuiApplication, NumbersKeepThePointUnderALocaleWithADecimalComma) {
    // The application object is made once per process: the check runs in a fresh one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CompiledLocales locales;
    ASSERT_TRUE(locales.Build("de_DE"))
        << "localedef or the locale sources (Debian package locales) are missing";
    const ScopedEnvironmentVariable path("LOCPATH", locales.Folder());
    const ScopedEnvironmentVariable all("LC_ALL", "de_DE.UTF-8");
    EXPECT_EXIT(WriteANumberAndExit(), ::testing::ExitedWithCode(0), "\\[0\\.75\\]");
}
