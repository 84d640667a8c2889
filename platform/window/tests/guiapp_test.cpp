#include "platform/window/guiapp.h"

#include "common/testing/generouswait.h"
#include "platform/system/tests/compiledlocales.h"
#include "platform/system/tests/scratchfolder.h"
#include "platform/system/tests/systemtesting.h"
#include "platform/window/tests/support/fontlistinghold.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <string>

namespace {

// Makes the application object, then reads and writes a number and compares and cases letters
// with the C library. What it saw goes to stderr; the process ends with status 0 when the
// number kept its point, ASCII letters were cased plainly and other letters were still cased.
// std::exit skips the destructors of the test's locals, so the locales folder this process
// compiled is removed here.
[[noreturn]] void UseTheCLibraryAndExit(const std::string& localesFolder) {
    plat::EnsureGuiApplication();
    char number[32];
    std::snprintf(number, sizeof number, "%.2f", std::atof("0.75"));
    const bool sameKeyword = strcasecmp("SHIFT", "shift") == 0;
    const int upperI = std::toupper('i');
    const auto upperAUmlaut = static_cast<unsigned>(std::towupper(0xE4));
    std::fprintf(stderr, "[%s] same %d, upper i %c, upper a-umlaut %X", number, sameKeyword, upperI,
                 upperAUmlaut);
    const bool kept =
        std::strcmp(number, "0.75") == 0 && sameKeyword && upperI == 'I' && upperAUmlaut == 0xC4;
    std::error_code ignored;
    std::filesystem::remove_all(localesFolder, ignored);
    std::exit(kept ? 0 : 1);
}

} // namespace

// A Turkish user, whose locale writes numbers with a comma and lowers I to a dotless i: once the
// application object exists, the program still reads and writes numbers with a point and still
// matches its keywords without regard to case.
TEST(GuiApplication, NumbersAndKeywordsKeepTheirFormUnderTheUsersLocale) {
    // The application object is made once per process: the check runs in a fresh one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CompiledLocales locales;
    ASSERT_TRUE(locales.Build("tr_TR", true))
        << "localedef or the locale sources (Debian package locales) are missing";
    const ScopedEnvironmentVariable path("LOCPATH", locales.Folder());
    const ScopedEnvironmentVariable all("LC_ALL", "tr_TR.UTF-8");
    EXPECT_EXIT(UseTheCLibraryAndExit(locales.Folder()), ::testing::ExitedWithCode(0),
                "\\[0\\.75\\] same 1, upper i I, upper a-umlaut C4");
}

// A process that ends its application object right after making it (a second start of the
// program does) ends cleanly, while the font list made beside the start may still be read.
TEST(GuiApplication, EndsRightAfterItsStart) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            plat::EnsureGuiApplication();
            plat::EndGuiApplication();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

namespace {

// Makes the application object and exits while the system's font list is being read: the
// listing is held at its first font until the exit's first step lets it go on.
[[noreturn]] void ExitWhileTheFontListIsRead() {
    fontlistinghold::HoldFontListingAtItsFirstFont();
    plat::EnsureGuiApplication();
    if (!fontlistinghold::WaitUntilFontListingIsHeld(ardenix_testing::kGenerousWait)) {
        std::fprintf(stderr, "the font list was never read\n");
        std::exit(2);
    }
    std::atexit(&fontlistinghold::LetFontListingGoOn);
    std::exit(0);
}

} // namespace

// A process that ends without ending its application object (a test program after its last
// test) ends cleanly while the font list made beside its start is still being read: the exit
// destroys Qt's font database only once the listing is done. Without fonts of the program's
// own, the listing is the first to ask for that database.
TEST(GuiApplication, ExitsCleanlyWhileTheFontListIsRead) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ScratchFolder resources("guiapp-resources-");
    ASSERT_FALSE(resources.path.empty());
    const ScopedEnvironmentVariable resourceFolder("ARDENIX_RESOURCES", resources.path.string());
    const ScopedEnvironmentVariable fontReports("QT_LOGGING_RULES", "qt.text.font.db.debug=true");
    EXPECT_EXIT(ExitWhileTheFontListIsRead(), ::testing::ExitedWithCode(0),
                ::testing::Not(::testing::HasSubstr("QMutex")));
}
