/*
 * Checks International, which turns dates, times, numbers and amounts into text from a country
 * table and a language table, and the code that fills those tables. Tables come from three
 * sources: the built-in data, tables registered at run time, and the system settings, which are
 * read through an IntlProfile and replaced here by FakeProfile. Most tests build a value, change
 * single settings and compare the formatted text. Registered tables are shared by the whole
 * process, so the test that registers some runs in a child process.
 */
#include "framework/base/international.h"

#include "framework/base/builtinlocales.h"
#include "framework/base/intlprofile.h"
#include "framework/base/localetext.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// Day, month, year. Day and month differ and both have one digit, so a swapped order and a missing
// leading zero are both visible in the result.
const Date kTuesday(5, 3, 2024);
// 13:05:09.07. The hour after noon tells a 12-hour clock from a 24-hour one, and the single-digit
// parts show the padding.
const Time kAfternoon(13, 5, 9, 7);

// A profile with the keys a test gives; every other key is missing.
class FakeProfile : public IntlProfile {
public:
    explicit FakeProfile(std::map<std::string, std::string> keys) : keys_(std::move(keys)) {}
    // Cuts a stored text to maxLength, which lets the tests see the limit the reading code asks
    // for. The default of a missing key is returned at full length.
    SString GetString(const char* key, const SString& defaultValue,
                      unsigned maxLength) const override {
        const auto it = keys_.find(key);
        return it == keys_.end() ? defaultValue : SString(it->second.c_str()).Copy(0, maxLength);
    }
    // A stored text that does not begin with a number reads as 0, not as the default, which is
    // used for a missing key only.
    int GetInt(const char* key, int defaultValue) const override {
        const auto it = keys_.find(key);
        return it == keys_.end() ? defaultValue : std::atoi(it->second.c_str());
    }

private:
    std::map<std::string, std::string> keys_;
};

// A profile holding exactly the given keys.
FakeProfile Keys(std::initializer_list<std::pair<const std::string, std::string>> keys) {
    // The pairs are copied into the profile's own map, because the list behind the braces ends
    // with the calling expression.
    return FakeProfile(std::map<std::string, std::string>(keys));
}

// Relies on GetStr() giving a terminated text for an empty value too, since a std::string cannot
// be built from a null pointer.
std::string S(const SString& text) {
    return text.GetStr();
}

// Keeps the texts in one language, so that differences between results come from the country
// alone.
International English(CountryType country) {
    return International(country, LanguageEnglishUS);
}

} // namespace

// ---- the built-in countries ----

TEST(LocaleCountries, FormatsOfEveryBuiltInCountry) {
    // One country with the results of the six formatting calls for the same date, time and
    // amounts.
    struct Case {
        CountryType country;
        const char* shortDate;
        const char* longDate;
        const char* time;     // 13:05:09.07 with seconds and hundredths
        const char* number;   // -1234567 with two decimals
        const char* positive; // 123456 in the currency's units
        const char* negative; // -123456
    };
    // Numbers are whole counts of the smallest unit: -1234567 with two decimals reads -12,345.67.
    // Italy and Spain have no currency decimals, so there 123456 stays 123.456. Endings as in
    // "Marchta" and "Marchde" are part of the country's separators, meant for its own month names
    // and joined here to English ones. The pound sign stands in a literal of its own because the
    // digit after it would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {CountryAustralia, "5/03/24", "Tuesday, 5 March 2024", "1:05:09.07  PM", "-12,345.67",
         "$1,234.56", "($1,234.56)"},
        {CountryAustria, "2024-03-05", "Tuesday, 05. March 2024", "13:05:09.07", "-12.345,67",
         "S 1.234,56", "-S 1.234,56"},
        {CountryBelgium, "5/03/24", "Tuesday 5 March 2024", "13:05:09.07", "-12.345,67",
         "1.234,56 FB", "-1.234,56 FB"},
        {CountryBelgiumFlemish, "5/03/24", "Tuesday 5 March 2024", "13:05:09.07", "-12.345,67",
         "1.234,56 BF", "-1.234,56 BF"},
        {CountryBelgiumFrench, "5/03/24", "Tuesday 5 March 2024", "13:05:09.07", "-12.345,67",
         "1.234,56 FB", "-1.234,56 FB"},
        {CountryCanada, "05/03/24", "March 5, 2024", "13:05:09.07", "-12,345.67", "$1,234.56",
         "-$1,234.56"},
        {CountryCanadaEnglish, "05/03/24", "March 5, 2024", "13:05:09.07", "-12,345.67",
         "$1,234.56", "-$1,234.56"},
        {CountryCanadaFrench, "24/03/05", "5 March, 2024", "13:05:09.07", "-12 345,67",
         "1 234,56 $", "-1 234,56 $"},
        {CountryDenmark, "05-03-24", "5. March 2024", "13.05.09:07", "-12.345,67", "1.234,56 kr",
         "kr-1.234,56"},
        {CountryFinland, "5.3.2024", "5. Marchta 2024", "13.05.09:07", "-12 345,67", "1 234,56 mk",
         "-1 234,56 mk"},
        {CountryFrance, "05/03/2024", "Tuesday 5 March 2024", "13:05:09.07", "-12 345,67",
         "1 234,56 F", "-1 234,56 F"},
        {CountryGermany, "05.03.2024", "Tuesday, 5. March 2024", "13:05:09.07", "-12.345,67",
         "1.234,56 DM", "-1.234,56 DM"},
        {CountryIceland, "05.03.2024", "5. March, 2024", "13:05:09.07", "-12.345,67", "1.234,56 kr",
         "-1.234,56 kr"},
        {CountryIreland, "05/03/24", "05 March 2024", "13:05:09.07", "-12,345.67",
         "\xA3"
         "1,234.56",
         "-\xA3"
         "1,234.56"},
        {CountryItaly, "05/03/24", "Tuesday 05 March 2024", "13.05.09:07", "-12.345,67",
         "L. 123.456", "-L. 123.456"},
        {CountryNetherlands, "5-03-24", "Tuesday 5 March 2024", "13:05:09.07", "-12.345,67",
         "F 1.234,56", "1.234,56 F-"},
        {CountryNewZealand, "5/03/24", "Tuesday, 5 March 2024", "01:05:09.07  PM", "-12,345.67",
         "$1,234.56", "($1,234.56)"},
        {CountryNorway, "05.03.24", "05. March 2024", "13:05:09.07", "-12.345,67", "kr 1.234,56",
         "kr-1.234,56"},
        {CountryPortugal, "05-03-2024", "Tuesday, 5de Marchde 2024", "13:05:09.07", "-12.345,67",
         "1.234,56 Esc.", "-1.234,56 Esc."},
        {CountrySpain, "5/03/24", "Tuesday 5de Marchde 2024", "13:05:09.07", "-12.345,67",
         "123.456 Pts", "-123.456 Pts"},
        {CountrySweden, "2024-03-05", "5 March 2024", "13.05.09:07", "-12 345,67", "1 234,56 kr",
         "-1 234,56 kr"},
        {CountrySwitzerland, "5.03.24", "Tuesday, 05. March 2024", "13,05,09.07", "-12'345.67",
         "Fr. 1'234.56", "Fr.-1'234.56"},
        {CountrySwitzerlandGerman, "5.03.24", "Tuesday, 05. March 2024", "13,05,09.07",
         "-12'345.67", "Fr. 1'234.56", "Fr.-1'234.56"},
        {CountrySwitzerlandFrench, "5.03.24", "Tuesday, 05. March 2024", "13,05,09.07",
         "-12'345.67", "Fr. 1'234.56", "Fr.-1'234.56"},
        {CountrySwitzerlandItalian, "5.03.24", "Tuesday, 05. March 2024", "13,05,09.07",
         "-12'345.67", "Fr. 1'234.56", "Fr.-1'234.56"},
        {CountryUK, "05/03/24", "05 March 2024", "13:05:09.07", "-12,345.67",
         "\xA3"
         "1,234.56",
         "-\xA3"
         "1,234.56"},
        {CountryUSA, "3/5/24", "Tuesday, March 05, 2024", "1:05:09.07  PM", "-12,345.67",
         "$1,234.56", "($1,234.56)"},
    };
    for (const Case& c : cases) {
        const International intl = English(c.country);
        // A country without a table falls back to the system's settings. Stopping here keeps that
        // from showing up as six confusing text differences.
        ASSERT_EQ(intl.GetCountry(), c.country);
        EXPECT_EQ(S(intl.GetDate(kTuesday)), c.shortDate) << c.country;
        EXPECT_EQ(S(intl.GetLongDate(kTuesday)), c.longDate) << c.country;
        // The two flags ask for seconds and for hundredths.
        EXPECT_EQ(S(intl.GetTime(kAfternoon, 1, 1)), c.time) << c.country;
        // No number of decimals is passed, so the country's own setting applies.
        EXPECT_EQ(S(intl.GetNum(-1234567)), c.number) << c.country;
        EXPECT_EQ(S(intl.GetCurr(123456)), c.positive) << c.country;
        EXPECT_EQ(S(intl.GetCurr(-123456)), c.negative) << c.country;
    }
}

// The list separator is a setting of its own and cannot be derived from the decimal sign:
// Switzerland writes decimals with a point and still separates lists with a semicolon.
TEST(LocaleCountries, ListSeparators) {
    EXPECT_EQ(English(CountryUSA).GetListSep(), ',');
    EXPECT_EQ(English(CountryAustralia).GetListSep(), ',');
    EXPECT_EQ(English(CountryGermany).GetListSep(), ';');
    EXPECT_EQ(English(CountrySwitzerland).GetListSep(), ';');
    EXPECT_EQ(English(CountryUK).GetListSep(), ',');
}

// On the 12-hour clock hour 0 is written as 12 AM, hour 12 as 12 PM and hour 13 as 1 PM. The
// formatter puts one space before the suffix; the second one seen here belongs to the American
// suffix text itself.
TEST(LocaleCountries, UnitedStatesAndGermanyAsTheyAreUsed) {
    const International usa = English(CountryUSA);
    EXPECT_EQ(S(usa.GetTime(kAfternoon, 0, 0)), "1:05  PM");
    EXPECT_EQ(S(usa.GetTime(kAfternoon, 1, 0)), "1:05:09  PM");
    EXPECT_EQ(S(usa.GetTime(Time(0, 30, 0, 0), 0, 0)), "12:30  AM");
    EXPECT_EQ(S(usa.GetTime(Time(12, 0, 0, 0), 0, 0)), "12:00  PM");
    EXPECT_EQ(S(usa.GetCurr(-1234)), "($12.34)");

    // The same country as in the table above, now with its own language: the format stays and the
    // day and month names change.
    const International germany(CountryGermany, LanguageGerman);
    EXPECT_EQ(S(germany.GetDate(kTuesday)), "05.03.2024");
    EXPECT_EQ(S(germany.GetLongDate(kTuesday)), "Dienstag, 5. M\xE4rz 2024");
    EXPECT_EQ(S(germany.GetTime(Time(13, 5, 0, 0), 0, 0)), "13:05");
    EXPECT_EQ(S(germany.GetCurr(123456)), "1.234,56 DM");
}

// ---- the built-in languages ----

TEST(LocaleLanguages, TextsOfTheThreeLanguages) {
    // A language key with samples from its day, month and button texts, long and abbreviated.
    struct Case {
        LanguageType language;
        const char* monday;
        const char* sunday;
        const char* march;
        const char* october;
        const char* abbrevMarch;
        const char* abbrevSunday;
        const char* cancel;
        const char* help;
    };
    // Regional variants show the same texts as their base language, so a change to one base table
    // must be right for all of them.
    const Case cases[] = {
        {LanguageEnglish, "Monday", "Sunday", "March", "October", "Mar", "Sun", "Cancel", "~Help"},
        {LanguageEnglishUK, "Monday", "Sunday", "March", "October", "Mar", "Sun", "Cancel",
         "~Help"},
        {LanguageEnglishIreland, "Monday", "Sunday", "March", "October", "Mar", "Sun", "Cancel",
         "~Help"},
        {LanguageGerman, "Montag", "Sonntag", "M\xE4rz", "Oktober", "Mrz", "Son", "Abbrechen",
         "~Hilfe"},
        {LanguageGermanLuxembourg, "Montag", "Sonntag", "M\xE4rz", "Oktober", "Mrz", "Son",
         "Abbrechen", "~Hilfe"},
        {LanguageFrench, "Lundi", "Dimanche", "Mars", "Octobre", "Mar", "Dim", "Annuler", "~Aide"},
        {LanguageFrenchSwiss, "Lundi", "Dimanche", "Mars", "Octobre", "Mar", "Dim", "Annuler",
         "~Aide"},
        {LanguageFrenchBelgian, "Lundi", "Dimanche", "Mars", "Octobre", "Mar", "Dim", "Annuler",
         "~Aide"},
        {LanguageFrenchCanadian, "Lundi", "Dimanche", "Mars", "Octobre", "Mar", "Dim", "Annuler",
         "~Aide"},
        {LanguageGermanSwiss, "Montag", "Sonntag", "M\xE4rz", "Oktober", "Mrz", "Son", "Abbrechen",
         "~Hilfe"},
    };
    for (const Case& c : cases) {
        // The country is the same in each round because these texts depend on the language only.
        const International intl(CountryUSA, c.language);
        // The value keeps the exact variant asked for and does not report the base language whose
        // texts it uses.
        EXPECT_EQ(intl.GetLanguage(), c.language);
        EXPECT_EQ(S(intl.GetDayText(Monday)), c.monday) << c.language;
        EXPECT_EQ(S(intl.GetDayText(Sunday)), c.sunday) << c.language;
        // Months count from 1, so 3 is March.
        EXPECT_EQ(S(intl.GetMonthText(3)), c.march) << c.language;
        EXPECT_EQ(S(intl.GetMonthText(10)), c.october) << c.language;
        EXPECT_EQ(S(intl.GetAbbrevMonthText(3)), c.abbrevMarch) << c.language;
        EXPECT_EQ(S(intl.GetAbbrevDayText(Sunday)), c.abbrevSunday) << c.language;
        EXPECT_EQ(S(intl.GetOKButtonText()), "OK");
        EXPECT_EQ(S(intl.GetCancelButtonText()), c.cancel);
        EXPECT_EQ(S(intl.GetHelpButtonText()), c.help);
    }
}

TEST(LocaleLanguages, AbbreviatedMonths) {
    const International german(CountryGermany, LanguageGerman);
    // Abbreviations are texts of their own and not the first three letters: "Mrz" skips the
    // umlaut. The position in this list is the month minus 1.
    const char* expected[] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                              "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    for (std::uint16_t m = 1; m <= 12; ++m)
        EXPECT_EQ(S(german.GetAbbrevMonthText(m)), expected[m - 1]);

    const International french(CountryFrance, LanguageFrench);
    EXPECT_EQ(S(french.GetAbbrevMonthText(2)), "F\xE9v");
    // June and July share one abbreviation in French, so an abbreviated date cannot be turned back
    // into a month there.
    EXPECT_EQ(S(french.GetAbbrevMonthText(6)), "Jui");
    EXPECT_EQ(S(french.GetAbbrevMonthText(7)), "Jui");
    EXPECT_EQ(S(french.GetAbbrevMonthText(8)), "Ao\xFB");
    // The last letter stands apart because c is a hex digit and would be swallowed by the escape
    // before it.
    EXPECT_EQ(S(french.GetAbbrevMonthText(12)), "D\xE9"
                                                "c");
}

// A null entry means the table brings no function of its own and the general rule applies. Only
// plain French has its own upper-casing here, and its Belgian variant does not inherit it, whereas
// Swiss German shares the German comparison.
TEST(LocaleLanguages, TextFunctionsOfTheBuiltInTables) {
    struct Case {
        LanguageType language;
        LanguageCaseFunction upper;
        LanguageCompareFunction compare;
    };
    const Case cases[] = {
        {LanguageEnglish, nullptr, EnglishCompare},
        {LanguageEnglishCanada, nullptr, EnglishCompare},
        {LanguageGerman, nullptr, GermanCompare},
        {LanguageGermanSwiss, nullptr, GermanCompare},
        {LanguageFrench, FrenchUpper, nullptr},
        {LanguageFrenchBelgian, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        LanguageTable table;
        // The key has to be set first: ApplyBuiltInLanguage finds the data by this field of the
        // table it fills.
        table.language = c.language;
        ApplyBuiltInLanguage(table);
        EXPECT_EQ(table.upper, c.upper) << c.language;
        EXPECT_EQ(table.compare, c.compare) << c.language;
        EXPECT_EQ(table.lower, nullptr);
        EXPECT_EQ(table.isNumeric, nullptr);
    }
}

// Applying a key without built-in data leaves the table as it was. A caller gets no failure from
// the call and has to look at the contents or ask whether the key is available.
TEST(LocaleLanguages, NewTablesAndKeysWithoutData) {
    LanguageTable language;
    EXPECT_EQ(language.language, LanguageUnknown);
    EXPECT_EQ(language.compare, nullptr);
    language.language = static_cast<LanguageType>(1043);
    ApplyBuiltInLanguage(language);
    EXPECT_TRUE(!language.texts[0]);

    CountryTable country;
    EXPECT_EQ(country.country, CountryUnknown);
    EXPECT_EQ(country.dateSep, '/');
    EXPECT_EQ(country.numDigits, 2);
    EXPECT_EQ(country.currZeroChar, '0');
    country.country = CountryKorea;
    ApplyBuiltInCountry(country);
    CountryTable fresh;
    // The key was set by hand on both sides, so that equality shows the call changed nothing else.
    fresh.country = CountryKorea;
    EXPECT_TRUE(country == fresh);
}

// ---- numbers and currency ----

TEST(InternationalFormat, Numbers) {
    International intl = English(CountryUSA);
    intl.ChangeNumLeadingZero(1); // the values of a new table
    // value is the number without its decimal point and decimals says how many of its last digits
    // stand behind the point.
    struct Case {
        long value;
        std::uint16_t decimals;
        const char* text;
    };
    // Short values are padded with zeros: 5 with 3 decimals gives 0.005, and 123 with 5 gives
    // 0.00123. Grouping starts at the fourth integer digit, so 999 has no separator and 1000 has
    // one. LONG_MIN has no positive counterpart in a long, so its digits must not be made by
    // simply negating it. The expected text assumes a long of 64 bits.
    const Case cases[] = {
        {1234567, 2, "12,345.67"},
        {-123456, 0, "-123,456"},
        {5, 3, "0.005"},
        {0, 0, "0"},
        {0, 2, "0.00"},
        {123, 5, "0.00123"},
        {999, 0, "999"},
        {1000, 0, "1,000"},
        {-1000000, 3, "-1,000.000"},
        {LONG_MIN, 0, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(S(intl.GetNum(c.value, c.decimals)), c.text) << c.value;
    EXPECT_EQ(S(intl.GetNum(1234)), "12.34");

    // Without the leading zero the integer part disappears when it is 0, which leaves ".005".
    intl.ChangeNumLeadingZero(0);
    EXPECT_EQ(S(intl.GetNum(5, 3)), ".005");
    intl.EnableNumThousandSep(0);
    EXPECT_EQ(S(intl.GetNum(1234567, 2)), "12345.67");
}

// Decimals are dropped as a whole and only when all of them are zero: 1200 becomes "12", but 1250
// stays "12.50" and not "12.5".
TEST(InternationalFormat, NumbersWithoutTrailingZeros) {
    International intl = English(CountryUSA);
    intl.ChangeNumLeadingZero(1);
    intl.ChangeNumTrailingZeros(0);
    EXPECT_EQ(S(intl.GetNum(1200, 2)), "12");
    EXPECT_EQ(S(intl.GetNum(1250, 2)), "12.50");
    EXPECT_EQ(S(intl.GetNum(0, 2)), "0");
    EXPECT_EQ(S(intl.GetNum(-100, 2)), "-1");
    intl.ChangeNumLeadingZero(0);
    // The one zero has to survive even with leading zeros off, or nothing would be left of the
    // number.
    EXPECT_EQ(S(intl.GetNum(0, 2)), "0");
}

TEST(InternationalFormat, EveryCurrencyFormat) {
    International intl = English(CountryUSA);
    intl.ChangeNumLeadingZero(1);
    intl.ChangeCurrSymbol("S");
    // The position in the list is the format number. The last one, 4, writes the amount without a
    // symbol.
    const char* positive[] = {"S1.23", "1.23S", "S 1.23", "1.23 S", "1.23"};
    for (std::uint16_t f = 0; f < 5; ++f) {
        intl.ChangeCurrPositiveFormat(f);
        EXPECT_EQ(S(intl.GetCurr(123)), positive[f]) << f;
    }
    // The loop left format 4 behind. Zero counts as positive and uses this format.
    intl.ChangeCurrPositiveFormat(0);
    EXPECT_EQ(S(intl.GetCurr(0)), "S0.00");
    // Again indexed by format number: 0 puts the amount in brackets, 5 gives "-1.23S". The last
    // one, 12, writes neither symbol nor sign, so such a text does not show that the amount was
    // negative.
    const char* negative[] = {"(S1.23)", "-S1.23",  "S-1.23", "S1.23-",  "(1.23S)",
                              "-1.23S",  "1.23-S",  "1.23S-", "-1.23 S", "-S 1.23",
                              "1.23 S-", "S -1.23", "1.23"};
    for (std::uint16_t f = 0; f < 13; ++f) {
        intl.ChangeCurrNegativeFormat(f);
        EXPECT_EQ(S(intl.GetCurr(-123)), negative[f]) << f;
    }
}

// The character stands in for the decimals only when they are all zero: 1200 gives "12,--", while
// 1250 keeps "12,50".
TEST(InternationalFormat, CurrencyZeroCharacter) {
    International germany(CountryGermany, LanguageGerman);
    germany.ChangeCurrZeroChar('-');
    EXPECT_EQ(S(germany.GetCurr(1200)), "12,-- DM");
    EXPECT_EQ(S(germany.GetCurr(1250)), "12,50 DM");
    EXPECT_EQ(S(germany.GetCurr(-1200)), "-12,-- DM");
    // Without trailing zeros the decimals are gone: integer digits are never replaced.
    germany.ChangeNumTrailingZeros(0);
    EXPECT_EQ(S(germany.GetCurr(10000)), "100 DM");
    // With no decimals the amount counts whole units, so 100 is now 100 marks and its zeros are
    // integer digits.
    germany.ChangeCurrDigits(0);
    EXPECT_EQ(S(germany.GetCurr(100)), "100 DM");
}

// ---- dates and times ----

TEST(InternationalFormat, DateVariants) {
    // Changes add up on one value, so each expected text rests on the steps before it. The year
    // 824 shows the two lengths: the last two digits without the century, and four digits padded
    // to "0824" with it.
    International intl = English(CountryUSA);
    EXPECT_EQ(S(intl.GetDate(Date(5, 3, 824))), "3/5/24");
    intl.ChangeDateCentury(1);
    EXPECT_EQ(S(intl.GetDate(Date(5, 3, 824))), "3/5/0824");
    intl.ChangeDateFormat(YMD);
    intl.ChangeDateSep('-');
    EXPECT_EQ(S(intl.GetDate(kTuesday)), "2024-3-5");
    intl.ChangeDateFormat(static_cast<DateFormat>(7)); // any other value is year first
    EXPECT_EQ(S(intl.GetDate(kTuesday)), "2024-3-5");
    intl.ChangeDateFormat(DMY);
    intl.ChangeDateDayLeadingZero(1);
    intl.ChangeDateMonthLeadingZero(1);
    EXPECT_EQ(S(intl.GetDate(kTuesday)), "05-03-2024");
}

// Separators belong to the part in front of them and move along with it, also at the end of the
// text.
TEST(InternationalFormat, LongDateVariants) {
    International intl = English(CountryUSA);
    intl.ChangeLongDateDayOfWeekFormat(DayOfWeekShort);
    intl.ChangeLongDateMonthFormat(MonthShortName);
    EXPECT_EQ(S(intl.GetLongDate(kTuesday)), "Tue, Mar 05, 2024");
    intl.ChangeLongDateDayOfWeekFormat(DayOfWeekNone);
    intl.ChangeLongDateMonthFormat(MonthTwoDigits);
    intl.ChangeLongDateCentury(0);
    intl.ChangeLongDateYearSep(" AD");
    EXPECT_EQ(S(intl.GetLongDate(kTuesday)), "03 05, 24 AD");
    intl.ChangeLongDateMonthFormat(MonthNumber);
    intl.ChangeLongDateFormat(YMD);
    // Year first: "24" with " AD", month "3" with a space, day "05" with a comma and space. The
    // comma therefore stands at the end, where no part follows.
    EXPECT_EQ(S(intl.GetLongDate(kTuesday)), "24 AD3 05, ");
}

TEST(InternationalFormat, LongDateOfAMonthWithoutName) {
    // A stored month outside 1-12 has no name: it is written as a number rather than
    // reading a text that is not a month name.
    const International intl = English(CountryUSA);
    // The number is read as yyyymmdd and stored without checking the month. The fallback is
    // written as it is, so month 0 gives a single "0", and a weekday is still found for such a
    // date.
    EXPECT_EQ(S(intl.GetLongDate(Date(20241305u))), "Sunday, 13 05, 2024");
    EXPECT_EQ(S(intl.GetLongDate(Date(20249905u))), "Sunday, 99 05, 2024");
    EXPECT_EQ(S(intl.GetLongDate(Date(20240005u))), "Friday, 0 05, 2024");
}

TEST(InternationalFormat, TimesAndSuffixes) {
    International intl = English(CountryGermany);
    EXPECT_EQ(S(intl.GetTime(Time(25, 0, 0, 0), 0, 0)), "01:00"); // hours reduced to the clock
    intl.ChangeTimePM("Uhr");
    EXPECT_EQ(S(intl.GetTime(kAfternoon, 0, 0)), "13:05 Uhr"); // 24 hours: always the PM text
    EXPECT_EQ(S(intl.GetTime(Time(9, 5, 0, 0), 0, 0)), "09:05 Uhr");
    // Hundredths can be shown without seconds and then follow the minutes directly.
    EXPECT_EQ(S(intl.GetTime(kAfternoon, 0, 1)), "13:05.07 Uhr");
    // From here the 12-hour clock is in force, so a morning time takes the AM text instead of
    // "Uhr".
    intl.ChangeTimeFormat(Hour12);
    intl.ChangeTimeAM("am");
    EXPECT_EQ(S(intl.GetTime(Time(9, 5, 0, 0), 0, 0)), "09:05 am");
    // The digits read as hours, minutes, seconds and hundredths: 9050000 is 9:05:00.00.
    EXPECT_EQ(S(intl.GetTime(Time(-9050000L), 0, 0)), "09:05 am"); // the magnitude counts
    // An empty suffix also drops the space before it. Hour 0 is still written as 12.
    intl.ChangeTimeAM("");
    EXPECT_EQ(S(intl.GetTime(Time(0, 5, 0, 0), 0, 0)), "12:05");
}

// A duration is not a time of day: hours are not reduced to a clock, so 30 and 130 stay as they
// are, the sign is written, and no AM or PM follows even for the United States. Hours have at
// least two digits in Germany, and one in the United States.
TEST(InternationalFormat, Durations) {
    const International intl(CountryGermany, LanguageGerman);
    EXPECT_EQ(S(intl.GetDuration(Time(-1300000L), 0, 0)), "-01:30");
    EXPECT_EQ(S(intl.GetDuration(Time(30, 0, 0, 0), 0, 0)), "30:00");
    EXPECT_EQ(S(intl.GetDuration(Time(130, 1, 2, 3), 1, 1)), "130:01:02.03");
    EXPECT_EQ(S(intl.GetDuration(Time(0L), 1, 1)), "00:00:00.00");
    // One hundredth below zero. The sign comes from the whole value, so it shows although hours
    // and minutes are 0.
    EXPECT_EQ(S(intl.GetDuration(Time(-1L), 0, 1)), "-00:00.01");
    const International usa = English(CountryUSA);
    EXPECT_EQ(S(usa.GetDuration(Time(0, 5, 0, 0), 1, 0)), "0:05:00");
}

// ---- the value ----

TEST(InternationalValue, CopiesShareUntilAChange) {
    International a = English(CountryUSA);
    // Both values now rest on the same settings. The change to b below must therefore give b a
    // block of its own and leave a alone.
    International b = a;
    EXPECT_TRUE(a == b);
    EXPECT_EQ(b.ChangeDateSep('.'), '/');
    EXPECT_EQ(a.GetDateSep(), '/');
    EXPECT_EQ(b.GetDateSep(), '.');
    EXPECT_TRUE(a != b);
    EXPECT_EQ(b.ChangeDateSep('/'), '.');
    // Equality compares the contents, not whether two values share a block.
    EXPECT_TRUE(a == b); // equal settings in two blocks
    a = b;
    EXPECT_TRUE(a == b);
    const International& alias = a;
    // Assigns the value to itself through a reference. The assignment must not release the block
    // before it has taken hold of it again.
    a = alias;
    EXPECT_EQ(a.GetDateSep(), '/');
}

// The returned old value lets a caller change a setting for a while and put it back. The checks
// run on one value, and the new number of decimals takes effect at once in GetNum.
TEST(InternationalValue, ChangersReturnThePreviousValue) {
    International intl = English(CountryUSA);
    EXPECT_EQ(S(intl.ChangeCurrSymbol("US$")), "$");
    EXPECT_EQ(S(intl.GetCurrSymbol()), "US$");
    EXPECT_EQ(S(intl.ChangeDayText(Monday, "Mon.")), "Monday");
    EXPECT_EQ(S(intl.GetDayText(Monday)), "Mon.");
    EXPECT_EQ(S(intl.ChangeAbbrevMonthText(12, "Dc")), "Dec");
    EXPECT_EQ(S(intl.ChangeHelpButtonText("Help")), "~Help");
    EXPECT_EQ(intl.ChangeNumDigits(3), 2);
    EXPECT_EQ(S(intl.GetNum(1234)), "1.234");
    EXPECT_EQ(intl.ChangeTimeFormat(Hour24), Hour12);
    EXPECT_EQ(intl.ChangeLongDateMonthFormat(MonthNumber), MonthLongName);
    EXPECT_TRUE(intl != English(CountryUSA));
}

TEST(InternationalValue, LanguageAndCountryDecideEquality) {
    EXPECT_TRUE(International(CountryGermany, LanguageGerman) ==
                International(CountryGermany, LanguageGerman));
    EXPECT_TRUE(International(CountryGermany, LanguageGerman) !=
                International(CountryGermany, LanguageGermanSwiss));
    // These two countries format alike in the table of built-in countries; the key alone makes the
    // values different.
    EXPECT_TRUE(International(CountryBelgium, LanguageFrench) !=
                International(CountryBelgiumFrench, LanguageFrench));
}

// Makes 65537 copies, more than a count of 16 bits can hold. If the count wrapped around, a block
// could be released while values still use it. A copy beyond the limit has to be equal to the
// original and independent of it.
TEST(InternationalValue, ASaturatedShareCountGivesABlockOfItsOwn) {
    const International original = English(CountryUK);
    std::vector<International> copies;
    // Room is reserved at the start so that the vector does not grow. Growing would copy the
    // values to new memory and disturb the number of shares.
    copies.reserve(0x10001);
    for (int i = 0; i < 0x10001; ++i)
        copies.push_back(original);
    EXPECT_TRUE(copies.back() == original);
    // Changing the last copy must not reach either the original or the first copy, which was made
    // while sharing was still possible.
    copies.back().ChangeDateSep('-');
    EXPECT_EQ(original.GetDateSep(), '/');
    EXPECT_EQ(copies.front().GetDateSep(), '/');
}

// No error is raised for unknown keys: the value takes on the system's keys as well as its
// formats, so the caller can notice by reading the keys back. The default constructor gives the
// same value.
TEST(InternationalValue, UnknownKeysFallBackToTheSystem) {
    const International unknown(static_cast<CountryType>(9999), static_cast<LanguageType>(9999));
    const International system;
    EXPECT_TRUE(unknown == system);
    EXPECT_EQ(system.GetLanguage(), LanguageSystem);
    EXPECT_EQ(system.GetCountry(), CountrySystem);
    EXPECT_TRUE(system == International(CountrySystem, LanguageSystem));
}

// ---- text services ----

TEST(InternationalText, CaseByLanguage) {
    // The bytes are e with acute and e with grave accent. French upper-casing drops accents, while
    // the general rule keeps them and yields the accented capitals.
    const SString eleve("\xE9l\xE8ve");
    EXPECT_EQ(S(International(CountryFrance, LanguageFrench).Upper(eleve, CharSetWindows)),
              "ELEVE");
    EXPECT_EQ(S(English(CountryUSA).Upper(eleve, CharSetWindows)), "\xC9L\xC8VE");
    EXPECT_EQ(S(English(CountryUSA).Upper(eleve, CharSetSystem)), "\xC9L\xC8VE");
    // 0xD7 is the multiplication sign. It lies in the middle of the capital letters of the Windows
    // set, so converting the whole range by a fixed offset would damage it.
    EXPECT_EQ(S(English(CountryUSA).Lower("ABC\xD7", CharSetWindows)), "abc\xD7");
    SString text("stra\xDF"
                 "e");
    // ToUpper and ToLower change the text in place, where Upper and Lower return a new one. The
    // sharp s has no capital in this set and stays as it is.
    English(CountryUSA).ToUpper(text, CharSetWindows);
    EXPECT_EQ(S(text), "STRA\xDF"
                       "E");
    English(CountryUSA).ToLower(text, CharSetWindows);
    EXPECT_EQ(S(text), "stra\xDF"
                       "e");
}

TEST(InternationalText, RawAndUnknownSetsAreNotConverted) {
    const International intl = English(CountryUSA);
    // For these two sets the bytes have no known meaning as letters, so the tests answer 0 even
    // for texts that would pass in the Windows set.
    for (const CharSet set : {CharSetRaw, CharSetUnknown}) {
        EXPECT_EQ(S(intl.Upper("abc", set)), "abc");
        EXPECT_EQ(S(intl.Lower("ABC", set)), "ABC");
        EXPECT_EQ(intl.IsUpper("ABC", set), 0);
        EXPECT_EQ(intl.IsLower("abc", set), 0);
        EXPECT_EQ(intl.IsAlpha("abc", set), 0);
        EXPECT_EQ(intl.IsNumeric("123", set), 0);
        EXPECT_EQ(intl.IsAlphaNumeric("a1", set), 0);
        // The byte order, answered as b compared with a.
        EXPECT_EQ(intl.Compare("a", "b", set), SString("b").Compare("a"));
    }
}

TEST(InternationalText, TestsAndSortOrders) {
    const International english = English(CountryUSA);
    // Characters without case do not count against the text, so "ABC1" is upper case, and an empty
    // text passes too.
    EXPECT_EQ(english.IsUpper("ABC1", CharSetWindows), 1);
    EXPECT_EQ(english.IsUpper("", CharSetWindows), 1);
    EXPECT_EQ(english.IsLower("abc", CharSetWindows), 1);
    EXPECT_EQ(english.IsAlpha("AB1", CharSetWindows), 0);
    EXPECT_EQ(english.IsNumeric("12a", CharSetWindows), 0);
    EXPECT_EQ(english.IsAlphaNumeric("AB1", CharSetWindows), 1);
    // The answer tells how the second text stands to the first: Greater means that "a" sorts after
    // "A". Letters come before case, so "B" sorts after "a" although its byte is smaller.
    EXPECT_EQ(english.Compare("A", "a", CharSetWindows), CompareGreater);
    EXPECT_EQ(english.Compare("a", "B", CharSetWindows), CompareGreater);

    const International french(CountryFrance, LanguageFrench); // the built-in order
    // The case order is the reverse of the English one: the capital comes after the small letter.
    EXPECT_EQ(french.Compare("a", "A", CharSetWindows), CompareGreater);
    // The first letters already decide: "a" sorts before "A", so the longer "abc" comes before
    // "Ab".
    EXPECT_EQ(french.Compare("Ab", "abc", CharSetWindows), CompareLess);

    const International german(CountryGermany, LanguageGerman);
    // An umlaut counts as its plain letter first and only breaks a tie. "Muller" and its umlaut
    // form are otherwise equal, so the umlaut sorts behind; against "Mutter" the l before the t
    // decides, although the umlaut's byte is larger than u.
    EXPECT_EQ(german.Compare("Muller", "M\xFCller", CharSetWindows), CompareGreater);
    EXPECT_EQ(german.Compare("Mutter", "M\xFCller", CharSetWindows), CompareLess);
    EXPECT_EQ(german.Compare("abc", "abc", CharSetWindows), CompareEqual);
}

// ---- the registry ----

TEST(InternationalRegistry, BuiltInKeys) {
    // The keys in the order in which the registry lists them. Adding, removing or moving a
    // built-in table means changing this list and the counts below.
    const std::uint32_t languages[] = {0,    9,    1033, 2057, 3081, 4105, 5129, 6153,
                                       1031, 2055, 4103, 1036, 2060, 3084, 4108};
    // Stops the test if the count is off, so the loop does not report each shifted key. It holds
    // only as long as nothing has been registered in this process.
    ASSERT_EQ(International::GetAvailableLanguagesCount(), 15);
    for (std::uint16_t i = 0; i < 15; ++i)
        EXPECT_EQ(International::GetAvailableLanguage(i), languages[i]);
    // The first index past the end gives the unknown key and is no error, so a loop may also end
    // on that value.
    EXPECT_EQ(International::GetAvailableLanguage(15), LanguageUnknown);
    const std::uint32_t countries[] = {0,    1025, 1026, 3,    1027, 2051, 5,    1029, 2053, 1030,
                                       1031, 1032, 1033, 1034, 1035, 1036, 1039, 1040, 1041, 1042,
                                       1044, 1045, 22,   1046, 2070, 3094, 1048, 1049};
    ASSERT_EQ(International::GetAvailableCountriesCount(), 28);
    for (std::uint16_t i = 0; i < 28; ++i)
        EXPECT_EQ(International::GetAvailableCountry(i), countries[i]);
    EXPECT_EQ(International::GetAvailableCountry(28), CountryUnknown);
    EXPECT_TRUE(International::IsLanguageAvailable(LanguageFrenchSwiss));
    EXPECT_FALSE(International::IsLanguageAvailable(static_cast<LanguageType>(1043)));
    EXPECT_TRUE(International::IsCountryAvailable(CountrySystem));
    EXPECT_FALSE(International::IsCountryAvailable(CountryKorea));
}

// Registers Dutch and Korea on top of the built-in keys and checks what values see.
void RegisterDutchAndKorea() {
    // A new language is appended; values built afterwards use it.
    LanguageTable dutch;
    // The built-in keys fill the indexes 0 to 14, so this one is expected at index 15.
    dutch.language = static_cast<LanguageType>(1043);
    dutch.texts[0] = "maandag";
    International::RegisterLanguage(dutch);
    EXPECT_EQ(International::GetAvailableLanguagesCount(), 16);
    EXPECT_EQ(International::GetAvailableLanguage(15), 1043u);
    EXPECT_EQ(S(International(CountryNetherlands, dutch.language).GetDayText(Monday)), "maandag");

    // Registering an existing key replaces its table; existing values keep their copies.
    CountryTable korea;
    korea.country = CountryKorea;
    korea.currSymbol = "W";
    International::RegisterCountry(korea);
    // Built between the two registrations on purpose: it has to keep "W" after the table in the
    // registry has been replaced by one with "KRW".
    const International before(CountryKorea, LanguageEnglish);
    korea.currSymbol = "KRW";
    International::RegisterCountry(korea);
    // Two registrations of the same country add one key, from 28 to 29.
    EXPECT_EQ(International::GetAvailableCountriesCount(), 29);
    EXPECT_EQ(S(before.GetCurrSymbol()), "W");
    EXPECT_EQ(S(International(CountryKorea, LanguageEnglish).GetCurrSymbol()), "KRW");
}

// Runs the checks and ends the process: status 0 when they all held, else 1 after writing the
// failures to stderr. A death test's child forwards no events, so its failures are shown only
// as the message of the death test that forked it.
template <class Checks> [[noreturn]] void RunChecksAndExit(Checks checks) {
    ::testing::TestPartResultArray results;
    {
        // Collects failures in results while it exists. The block around it ends its life before
        // the results are read, which puts the normal reporter back. Only failures raised on this
        // thread are collected, so the checks must not start threads of their own.
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        checks();
    }
    bool failed = false;
    for (int i = 0; i < results.size(); ++i) {
        if (results.GetTestPartResult(i).failed()) {
            std::cerr << results.GetTestPartResult(i) << '\n';
            failed = true;
        }
    }
    // Leaving the process here keeps the child from returning into the test that started it.
    std::exit(failed ? 1 : 0);
}

// The exit status carries the verdict: RunChecksAndExit ends with 0 only when no collected result
// is a failure.
TEST(InternationalRegistry, RegistrationsAppendNewKeysAndReplaceKnownOnes) {
    // Registrations stay for the rest of the process, so they run in a child process of their
    // own; the registry of this process keeps its built-in keys for the other tests and for
    // later runs.
    EXPECT_EXIT(RunChecksAndExit(RegisterDutchAndKorea), ::testing::ExitedWithCode(0), "");
}

// ---- the system settings ----

TEST(LocaleSystemSettings, LanguageNames) {
    struct Case {
        const char* name;
        std::uint32_t language;
    };
    // Names are matched exactly and in lower case: "DEU" and the two-letter "de" are not known and
    // give 255, as does an empty name.
    const Case cases[] = {
        {"dan", 1030}, {"deu", 1031}, {"eng", 2057}, {"enu", 1033}, {"esn", 3082}, {"esp", 1034},
        {"fin", 1035}, {"fra", 1036}, {"frc", 3084}, {"isl", 1039}, {"ita", 1040}, {"nld", 1043},
        {"nor", 20},   {"ptg", 2070}, {"sve", 1053}, {"DEU", 255},  {"de", 255},   {"", 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSystemLanguage(Keys({{"sLanguage", c.name}})), c.language) << c.name;
    // A missing key is treated differently from an unknown name: it counts as American English.
    EXPECT_EQ(GetSystemLanguage(Keys({})), LanguageEnglishUS);
}

TEST(LocaleSystemSettings, CountryNumbers) {
    struct Case {
        const char* code;
        std::uint32_t country;
    };
    // Most codes are telephone prefixes, such as 49 for Germany; 2 for Canada is not. The country
    // keys are a numbering of their own: 1033 is Germany here, while as a language key it is
    // American English. Codes without a match give 255.
    const Case cases[] = {
        {"1", 1049},   {"2", 2053},   {"31", 1039},  {"32", 2051}, {"33", 1032},
        {"34", 1044},  {"39", 1036},  {"41", 22},    {"44", 1048}, {"45", 1030},
        {"46", 1045},  {"47", 1041},  {"49", 1033},  {"61", 1025}, {"82", 1043},
        {"351", 1042}, {"354", 1034}, {"358", 1031}, {"81", 255},  {"0", 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSystemCountry(Keys({{"iCountry", c.code}})), c.country) << c.code;
    // As with the language, a missing key means the United States, while "0" is an unknown code.
    EXPECT_EQ(GetSystemCountry(Keys({})), CountryUSA);
}

TEST(LocaleSystemSettings, WithoutSettingsTheSystemIsEnglishInTheUnitedStates) {
    const FakeProfile empty = Keys({});
    const LanguageTable language = MakeSystemLanguageTable(empty);
    EXPECT_EQ(S(language.texts[0]), "Monday");
    // The texts of a language lie in one array, with Monday at index 0, January at 14 and the Help
    // button at 40. Inserting a text would shift everything behind it.
    EXPECT_EQ(S(language.texts[40]), "~Help");
    const CountryTable country = MakeSystemCountryTable(empty);
    CountryTable usa;
    usa.country = CountryUSA;
    ApplyBuiltInCountry(usa);
    // Compares the whole table, so a setting that changes when its key is missing would show up
    // here.
    EXPECT_TRUE(country == usa);

    // Names and numbers outside the mappings fall back the same way.
    const FakeProfile foreign = Keys({{"sLanguage", "jpn"}, {"iCountry", "81"}});
    EXPECT_EQ(S(MakeSystemLanguageTable(foreign).texts[14]), "January");
    EXPECT_TRUE(MakeSystemCountryTable(foreign) == usa);
}

// The texts come from the built-in language, but the functions are the system's: the comparison is
// SystemCompare and not the GermanCompare of the built-in table. The test for numbers is the one
// left null.
TEST(LocaleSystemSettings, TheSystemLanguageHasTheSystemTextFunctions) {
    const LanguageTable german = MakeSystemLanguageTable(Keys({{"sLanguage", "deu"}}));
    EXPECT_EQ(S(german.texts[0]), "Montag");
    EXPECT_EQ(german.compare, SystemCompare);
    EXPECT_EQ(german.upper, SystemUpper);
    EXPECT_EQ(german.lower, SystemLower);
    EXPECT_EQ(german.isUpper, SystemIsUpper);
    EXPECT_EQ(german.isLower, SystemIsLower);
    EXPECT_EQ(german.isAlpha, SystemIsAlpha);
    EXPECT_EQ(german.isAlphaNumeric, SystemIsAlphaNumeric);
    EXPECT_EQ(german.isNumeric, nullptr);

    // "dan" is a known name, so this is another fallback than for "jpn": the key is found but has
    // no texts of its own.
    const LanguageTable danish = MakeSystemLanguageTable(Keys({{"sLanguage", "dan"}}));
    EXPECT_EQ(S(danish.texts[0]), "Monday"); // no Danish table: English
}

// The built-in table is laid down first and the profile's keys are read over it. With nothing but
// the country number given, the table's values have to come through unchanged.
TEST(LocaleSystemSettings, TheCountryStartsFromItsTable) {
    const CountryTable germany = MakeSystemCountryTable(Keys({{"iCountry", "49"}}));
    EXPECT_EQ(germany.dateSep, '.');
    EXPECT_EQ(S(germany.currSymbol), "DM");
    EXPECT_EQ(germany.timeFormat, Hour24);
    const CountryTable japan = MakeSystemCountryTable(Keys({{"iCountry", "81"}}));
    EXPECT_EQ(S(japan.currSymbol), "$");
}

TEST(LocaleSystemSettings, ShortDatePictures) {
    struct Case {
        const char* picture;
        DateFormat order;
        int dayZero, monthZero, century;
    };
    // The order of the letters gives the date order, a doubled d or m asks for a leading zero, and
    // four y for the century. Capitals and small letters mean the same here, unlike in many other
    // picture formats.
    const Case cases[] = {
        {"dd.MM.yyyy", DMY, 1, 1, 1}, {"M/d/yy", MDY, 0, 0, 0},   {"yyyy-MM-dd", YMD, 1, 1, 1},
        {"d/m/YYYY", DMY, 0, 0, 1},   {"DD/mm/yy", DMY, 1, 1, 0},
    };
    for (const Case& c : cases) {
        // A new table for each row, so that a setting from the row before cannot make a wrong
        // reading look right.
        CountryTable table; // separator '/'
        table.dateSep = '#';
        ReadSystemCountrySettings(table, Keys({{"sShortDate", c.picture}}));
        EXPECT_EQ(table.dateFormat, c.order) << c.picture;
        EXPECT_EQ(table.dateDayLeadingZero, c.dayZero) << c.picture;
        EXPECT_EQ(table.dateMonthLeadingZero, c.monthZero) << c.picture;
        EXPECT_EQ(table.dateCentury, c.century) << c.picture;
        EXPECT_EQ(table.dateSep, '#') << c.picture; // never taken from the picture
    }
}

TEST(LocaleSystemSettings, LongDatePictures) {
    // A picture and the fields it is split into. A separator is the text that follows its part, up
    // to the next part or the end.
    struct Case {
        const char* picture;
        DayOfWeekFormat dayOfWeek;
        const char* dayOfWeekSep;
        DateFormat order;
        int dayZero;
        const char* daySep;
        MonthFormat month;
        const char* monthSep;
        int century;
        const char* yearSep;
    };
    // The number of letters picks the form: "dddd" and "ddd" are the long and short weekday, "dd"
    // and "d" the day with and without a leading zero, and one to four M run from the number to
    // the full month name. Quotes mark literal text and are removed: "d' de 'MMMM" gives the day
    // separator " de ". The sequence of parts sets the order, so "yyyy. MMM d." is year first with
    // ". " behind the year and "." behind the day.
    const Case cases[] = {
        {"dddd, d. MMMM yyyy", DayOfWeekLong, ", ", DMY, 0, ". ", MonthLongName, " ", 1, ""},
        {"MMMM d, yyyy", DayOfWeekNone, "", MDY, 0, ", ", MonthLongName, " ", 1, ""},
        {"d' de 'MMMM' de 'yyyy", DayOfWeekNone, "", DMY, 0, " de ", MonthLongName, " de ", 1, ""},
        {"ddd dd/MM/yy", DayOfWeekShort, " ", DMY, 1, "/", MonthTwoDigits, "/", 0, ""},
        {"yyyy. MMM d.", DayOfWeekNone, "", YMD, 0, ".", MonthShortName, " ", 1, ". "},
        {"d M yyyy' r.'", DayOfWeekNone, "", DMY, 0, " ", MonthNumber, " ", 1, " r."},
        {"dddd', 'MMMM d, yyyy", DayOfWeekLong, ", ", MDY, 0, ", ", MonthLongName, " ", 1, ""},
    };
    for (const Case& c : cases) {
        CountryTable t;
        ReadSystemCountrySettings(t, Keys({{"sLongDate", c.picture}}));
        EXPECT_EQ(t.longDateDayOfWeekFormat, c.dayOfWeek) << c.picture;
        EXPECT_EQ(S(t.longDateDayOfWeekSep), c.dayOfWeekSep) << c.picture;
        EXPECT_EQ(t.longDateFormat, c.order) << c.picture;
        EXPECT_EQ(t.longDateDayLeadingZero, c.dayZero) << c.picture;
        EXPECT_EQ(S(t.longDateDaySep), c.daySep) << c.picture;
        EXPECT_EQ(t.longDateMonthFormat, c.month) << c.picture;
        EXPECT_EQ(S(t.longDateMonthSep), c.monthSep) << c.picture;
        EXPECT_EQ(t.longDateCentury, c.century) << c.picture;
        EXPECT_EQ(S(t.longDateYearSep), c.yearSep) << c.picture;
    }
}

TEST(LocaleSystemSettings, TimeNumberAndCurrencyKeys) {
    CountryTable t;
    // The values differ from those of a new table where possible, and some are too long on
    // purpose. A separator takes only the first character, so ".x" gives a point; the texts are
    // cut to the length their fields allow.
    ReadSystemCountrySettings(t, Keys({{"iTime", "1"},
                                       {"sTime", ".x"},
                                       {"s1159", "vorm."},
                                       {"s2359", "nachmittags"},
                                       {"iTLZero", "0"},
                                       {"sThousand", "'"},
                                       {"sDecimal", ","},
                                       {"iLzero", "0"},
                                       {"iDigits", "3"},
                                       {"iCurrency", "3"},
                                       {"iNegCurr", "8"},
                                       {"sCurrency", "Schilling1"},
                                       {"iCurrDigits", "0"},
                                       {"sList", ";"}}));
    EXPECT_EQ(t.timeFormat, Hour24);
    EXPECT_EQ(t.timeSep, '.');
    EXPECT_EQ(S(t.timeAM), "vorm.");
    EXPECT_EQ(S(t.timePM), "nachmitta"); // at most 9 characters
    EXPECT_EQ(t.timeLeadingZero, 0);
    EXPECT_EQ(t.numThousandSep, '\'');
    // A thousand separator that is not empty also switches grouping on.
    EXPECT_EQ(t.numThousandSepEnabled, 1);
    EXPECT_EQ(t.numDecimalSep, ',');
    EXPECT_EQ(t.numLeadingZero, 0);
    EXPECT_EQ(t.numDigits, 3);
    EXPECT_EQ(t.currPositiveFormat, 3);
    EXPECT_EQ(t.currNegativeFormat, 8);
    // "Schilling1" has ten characters and loses the last, so the symbol has the same limit of 9 as
    // the PM text.
    EXPECT_EQ(S(t.currSymbol), "Schilling");
    EXPECT_EQ(t.currDigits, 0);
    EXPECT_EQ(t.listSep, ';');
}

// The system's own profile cuts a text to the length asked for, the default of a missing key
// too: one character under, at and over the limit.
TEST(LocaleSystemSettings, TheSystemProfileCutsTextsToTheLengthAskedFor) {
    // Uses the real profile with a key that is not set, so the default goes through the cut. With
    // 8 the last letter is lost, with 9 the text just fits, and with 10 nothing is added.
    const IntlProfile system;
    const SString nine("Schilling");
    EXPECT_EQ(S(system.GetString("no such key", nine, 8)), "Schillin");
    EXPECT_EQ(S(system.GetString("no such key", nine, 9)), "Schilling");
    EXPECT_EQ(S(system.GetString("no such key", nine, 10)), "Schilling");
}

TEST(LocaleSystemSettings, AClockNumberOtherThanOneIsTwelveHours) {
    CountryTable t;
    t.timeFormat = Hour24;
    ReadSystemCountrySettings(t, Keys({{"iTime", "2"}}));
    // The number is stored as it was read, although it matches neither named clock.
    EXPECT_EQ(static_cast<int>(t.timeFormat), 2);
    International germany = English(CountryGermany);
    germany.ChangeTimeFormat(t.timeFormat);
    // The formatter takes anything but the 24-hour value as 12 hours: 13:05 becomes 01:05. The
    // zero in front is the German setting, and that table has no suffix text to add.
    EXPECT_EQ(S(germany.GetTime(Time(13, 5, 0, 0), 0, 0)), "01:05");
}

// A missing key and an empty one are different cases. Missing keys leave the characters of the
// table as they are.
TEST(LocaleSystemSettings, MissingAndEmptyKeys) {
    CountryTable kept;
    kept.numThousandSep = '.';
    kept.numThousandSepEnabled = 0;
    kept.timeSep = '-';
    ReadSystemCountrySettings(kept, Keys({}));
    EXPECT_EQ(kept.numThousandSep, '.');
    EXPECT_EQ(kept.numThousandSepEnabled, 1); // a missing key keeps the separator enabled
    EXPECT_EQ(kept.timeSep, '-');

    // An empty thousand separator turns grouping off but keeps the character for later use. Empty
    // time and decimal separators are ignored, since a number or time could not be read without
    // them, while an empty currency symbol is accepted as it is.
    CountryTable emptied;
    ReadSystemCountrySettings(emptied, Keys({{"sThousand", ""},
                                             {"sTime", ""},
                                             {"sDecimal", ""},
                                             {"sShortDate", ""},
                                             {"sLongDate", ""},
                                             {"sCurrency", ""}}));
    EXPECT_EQ(emptied.numThousandSepEnabled, 0);
    EXPECT_EQ(emptied.numThousandSep, ',');
    EXPECT_EQ(emptied.timeSep, ':');
    EXPECT_EQ(emptied.numDecimalSep, '.');
    EXPECT_TRUE(!emptied.currSymbol);
    // A new table with just the two expected changes. Comparing whole tables shows that none of
    // the six empty keys touched anything else.
    CountryTable fresh;
    fresh.numThousandSepEnabled = 0;
    fresh.currSymbol = "";
    EXPECT_TRUE(emptied == fresh); // the empty date pictures changed nothing
}
