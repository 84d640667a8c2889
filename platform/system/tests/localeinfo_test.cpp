/*
 * Checks that the "intl" profile keys are answered from the locale named by the process's
 * environment variables. Each test first clears those variables through a scoped guard, then sets
 * LANG, and at times LC_TIME or LC_ALL, and reads the keys back as strings or integers. Tests that
 * need real locales compile them into a folder of their own and point LOCPATH there before
 * reading. Keys without a locale behind them must give back the caller's default.
 */
#include "platform/system/localeinfo.h"

#include "platform/system/tests/compiledlocales.h"
#include "platform/system/tests/systemtesting.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <string>

namespace {

// Clears the locale variables for one test and puts them back afterwards.
class ScopedLocaleEnvironment {
    // LOCPATH is cleared along with the locale variables, so what a test sets with plain setenv is
    // undone as well when the guard goes out of scope.
    ScopedEnvironmentVariable all_{"LC_ALL", std::nullopt};
    ScopedEnvironmentVariable lang_{"LANG", std::nullopt};
    ScopedEnvironmentVariable time_{"LC_TIME", std::nullopt};
    ScopedEnvironmentVariable numeric_{"LC_NUMERIC", std::nullopt};
    ScopedEnvironmentVariable monetary_{"LC_MONETARY", std::nullopt};
    ScopedEnvironmentVariable messages_{"LC_MESSAGES", std::nullopt};
    ScopedEnvironmentVariable path_{"LOCPATH", std::nullopt};
};

// The default "<missing>" keeps an absent key apart from one that is present but empty, as s1159
// is under de_DE. Values longer than 63 characters would arrive cut.
std::string Text(const char* key, const char* defaultValue = "<missing>") {
    char buffer[64];
    plat::GetProfileString("intl", key, defaultValue, buffer, sizeof buffer);
    return buffer;
}

} // namespace

TEST(LocaleInfo, WithoutALocaleEveryKeyIsMissing) {
    // The null entry stands for LANG not being set at all.
    const char* names[] = {nullptr, "C", "POSIX", "C.UTF-8", "xx_YY.UTF-8"};
    for (const char* name : names) {
        // Built anew in each pass, so the LANG of the previous name is gone before the next is
        // tried.
        ScopedLocaleEnvironment environment;
        if (name != nullptr)
            setenv("LANG", name, 1);
        EXPECT_EQ(Text("sLanguage", "enu"), "enu") << (name ? name : "unset");
        EXPECT_EQ(plat::GetProfileInt("intl", "iCountry", 1), 1);
        EXPECT_EQ(Text("sShortDate"), "<missing>");
        EXPECT_EQ(Text("sThousand"), "<missing>");
        EXPECT_EQ(Text("sCurrency"), "<missing>");
        EXPECT_EQ(plat::GetProfileInt("intl", "iNegCurr", 7), 7);
    }
}

TEST(LocaleInfo, OnlyTheIntlSectionHasKeys) {
    ScopedLocaleEnvironment environment;
    char buffer[8];
    // The result counts the characters copied without the terminating zero: 4 for "dflt".
    EXPECT_EQ(plat::GetProfileString("windows", "sLanguage", "dflt", buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "dflt");
    // A null default counts as an empty string, and the "dflt" left from the call before must be
    // overwritten.
    EXPECT_EQ(plat::GetProfileString("intl", "sUnknown", nullptr, buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "");
    // The buffer's size limits the copy, the terminating zero included.
    EXPECT_EQ(plat::GetProfileString("intl", "sLanguage", "abcdef", buffer, 4), 3u);
    EXPECT_STREQ(buffer, "abc");
}

TEST(LocaleInfo, ReadsTheSystemLocale) {
    ScopedLocaleEnvironment environment;
    CompiledLocales locales;
    ASSERT_TRUE(locales.Build("de_DE") && locales.Build("en_US"))
        << "localedef or the locale sources (Debian package locales) are missing";
    setenv("LOCPATH", locales.Folder().c_str(), 1);

    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(Text("sLanguage"), "deu");
    // The default 1 differs from the expected 49, so a missing key cannot pass; for en_US, where 1
    // is the right answer, the default is -1 instead.
    EXPECT_EQ(plat::GetProfileInt("intl", "iCountry", 1), 49);
    EXPECT_EQ(Text("sShortDate"), "dd.MM.yyyy");
    EXPECT_EQ(plat::GetProfileInt("intl", "iTime", -1), 1);
    EXPECT_EQ(plat::GetProfileInt("intl", "iTLZero", -1), 1);
    EXPECT_EQ(Text("sTime"), ":");
    // Empty, not "<missing>": the 24-hour locale has the key but no morning or afternoon text.
    EXPECT_EQ(Text("s1159"), "");
    EXPECT_EQ(Text("s2359"), "");
    EXPECT_EQ(Text("sThousand"), ".");
    EXPECT_EQ(Text("sDecimal"), ",");
    EXPECT_EQ(Text("sCurrency"), "\x80");                       // the euro sign of code page 1252
    EXPECT_EQ(plat::GetProfileInt("intl", "iCurrency", -1), 3); // N S
    EXPECT_EQ(plat::GetProfileInt("intl", "iNegCurr", -1), 8);  // -N S
    EXPECT_EQ(plat::GetProfileInt("intl", "iCurrDigits", -1), 2);

    // The locale changes within the running process, and the very next read has to follow it.
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(Text("sLanguage"), "enu");
    EXPECT_EQ(plat::GetProfileInt("intl", "iCountry", -1), 1);
    EXPECT_EQ(Text("sShortDate"), "MM/dd/yyyy");
    EXPECT_EQ(plat::GetProfileInt("intl", "iTime", -1), 0);
    EXPECT_EQ(Text("s1159"), "AM");
    EXPECT_EQ(Text("s2359"), "PM");
    EXPECT_EQ(Text("sThousand"), ",");
    EXPECT_EQ(Text("sCurrency"), "$");
    EXPECT_EQ(plat::GetProfileInt("intl", "iCurrency", -1), 0); // SN
    EXPECT_EQ(plat::GetProfileInt("intl", "iNegCurr", -1), 1);  // -SN

    // Each category follows its own variable; LC_ALL overrides them all.
    setenv("LC_TIME", "de_DE.UTF-8", 1);
    EXPECT_EQ(Text("sShortDate"), "dd.MM.yyyy");
    // LC_NUMERIC is unset, so the separator still comes from LANG, en_US, while the date is
    // already German.
    EXPECT_EQ(Text("sThousand"), ",");
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(Text("sThousand"), ".");
    EXPECT_EQ(Text("sLanguage"), "deu");
}

// Clocks without a leading zero, on 24 hours (%k) and on 12 (%l), and the negative amount in
// parentheses with the symbol first and after the number: each locale's keys as they are set.
TEST(LocaleInfo, ClocksWithoutALeadingZeroAndAmountsInParentheses) {
    struct Case {
        const char* locale;
        const char* shortDate;
        int twentyFourHours;  // iTime
        int leadingZero;      // iTLZero
        const char* morning;  // s1159
        int currencyPlace;    // iCurrency
        int negativeCurrency; // iNegCurr
    };
    // The first two rows cover the clocks without a leading zero, 24 and 12 hours; the last two
    // cover parentheses, where iNegCurr 0 puts the symbol before the number and 4 after it.
    const Case cases[] = {
        {"bg_BG", "d.MM.yyyy", 1, 0, "", 3, 8},
        {"so_SO", "dd/MM/yyyy", 0, 0, "subaxnimo", 0, 1},
        {"en_HK", "dddd, MMMM dd, yyyy", 0, 1, "AM", 0, 0},
        {"fr_CA", "yyyy-MM-dd", 1, 1, "", 3, 4},
    };
    ScopedLocaleEnvironment environment;
    CompiledLocales locales;
    // All locales are built before any key is read, so a missing source ends the test here under
    // the locale's name.
    for (const Case& c : cases)
        ASSERT_TRUE(locales.Build(c.locale)) << c.locale << ": localedef or its sources missing";
    setenv("LOCPATH", locales.Folder().c_str(), 1);
    for (const Case& c : cases) {
        // The same checks run for every row; the trace tells which locale a failure belongs to.
        SCOPED_TRACE(c.locale);
        setenv("LANG", (std::string(c.locale) + ".UTF-8").c_str(), 1);
        EXPECT_EQ(Text("sShortDate"), c.shortDate);
        EXPECT_EQ(plat::GetProfileInt("intl", "iTime", -1), c.twentyFourHours);
        EXPECT_EQ(plat::GetProfileInt("intl", "iTLZero", -1), c.leadingZero);
        EXPECT_EQ(Text("s1159"), c.morning);
        EXPECT_EQ(plat::GetProfileInt("intl", "iCurrency", -1), c.currencyPlace);
        EXPECT_EQ(plat::GetProfileInt("intl", "iNegCurr", -1), c.negativeCurrency);
    }
}

// A buffer of no size takes nothing, whatever the value.
TEST(LocaleInfo, ABufferOfNoSizeIsLeftAsItWas) {
    ScopedLocaleEnvironment environment;
    char buffer[16] = "untouched";
    EXPECT_EQ(plat::GetProfileString("intl", "sLanguage", "abcdef", buffer, 0), 0u);
    // Even a lone terminating zero written to the buffer would make this read as empty.
    EXPECT_STREQ(buffer, "untouched");
}
