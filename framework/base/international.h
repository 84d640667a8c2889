#pragma once
// International: the library's locale value. A language (day and month names, button texts,
// case rules and sort order) joined to a country (date, time, number and currency formats),
// both taken from a registry of built-in tables and the user's system settings.
#include "framework/base/charset.h"
#include "framework/base/datetime.h"
#include "framework/base/sstring.h"

#include <cstdint>

class IntlProfile;

// A language: a Windows language identifier, or one of the two special values.
enum LanguageType : std::uint32_t {
    LanguageSystem = 0,    // the user's language from the system settings
    LanguageEnglish = 9,   // English (neutral)
    LanguageUnknown = 255, // none; returned for an index out of range
    LanguageEnglishUS = 1033,
    LanguageEnglishUK = 2057,
    LanguageEnglishAustralia = 3081,
    LanguageEnglishCanada = 4105,
    LanguageEnglishNewZealand = 5129,
    LanguageEnglishIreland = 6153,
    LanguageGerman = 1031,
    LanguageGermanSwiss = 2055,
    LanguageGermanLuxembourg = 4103,
    LanguageFrench = 1036,
    LanguageFrenchBelgian = 2060,
    LanguageFrenchCanadian = 3084,
    LanguageFrenchSwiss = 4108,
};

// A country: the low ten bits number the country, the bits above select a regional variant.
enum CountryType : std::uint32_t {
    CountrySystem = 0, // the user's country from the system settings
    CountryBelgium = 3,
    CountryCanada = 5,
    CountrySwitzerland = 22,
    CountryUnknown = 255, // none
    CountryAustralia = 1025,
    CountryAustria = 1026,
    CountryBelgiumFlemish = 1027,
    CountryCanadaEnglish = 1029,
    CountryDenmark = 1030,
    CountryFinland = 1031,
    CountryFrance = 1032,
    CountryGermany = 1033,
    CountryIceland = 1034,
    CountryIreland = 1035,
    CountryItaly = 1036,
    CountryNetherlands = 1039,
    CountryNewZealand = 1040,
    CountryNorway = 1041,
    CountryPortugal = 1042,
    CountryKorea = 1043, // reached only from the system settings (no table)
    CountrySpain = 1044,
    CountrySweden = 1045,
    CountrySwitzerlandGerman = 1046,
    CountryUK = 1048,
    CountryUSA = 1049,
    CountryBelgiumFrench = 2051,
    CountryCanadaFrench = 2053,
    CountrySwitzerlandFrench = 2070,
    CountrySwitzerlandItalian = 3094,
};

// Order of day, month and year in a date; a value outside these reads as YMD. The fixed
// underlying type lets the enum hold such other values.
enum DateFormat : int { MDY = 0, DMY = 1, YMD = 2 };
// How a long date names the day of the week.
enum DayOfWeekFormat { DayOfWeekNone = 0, DayOfWeekShort = 1, DayOfWeekLong = 2 };
// How a long date writes the month.
enum MonthFormat { MonthNumber = 0, MonthTwoDigits = 1, MonthShortName = 2, MonthLongName = 3 };
// 12-hour or 24-hour clock; any value other than Hour24 is a 12-hour clock. The fixed
// underlying type lets the enum hold the number a profile stores, whatever it is.
enum TimeFormat : int { Hour12 = 0, Hour24 = 1 };

// A language's case conversion, changing the text in place.
using LanguageCaseFunction = void (*)(SString& text, CharSet set);
// A language's text test (1 true, 0 false).
using LanguageTestFunction = int (*)(const SString& text, CharSet set);
// A language's comparison: CompareGreater when a sorts before b, CompareLess when after.
using LanguageCompareFunction = StringCompare (*)(const SString& a, const SString& b, CharSet set);

// Number of texts of a language table: 7 day names, 7 abbreviated day names, 12 month names,
// 12 abbreviated month names and the OK, Cancel and Help button texts.
inline constexpr int LanguageTextCount = 41;

// The data of one language. A null function selects the built-in text rule.
struct LanguageTable {
    LanguageType language = LanguageUnknown;
    LanguageCaseFunction upper = nullptr;
    LanguageCaseFunction lower = nullptr;
    LanguageTestFunction isUpper = nullptr;
    LanguageTestFunction isLower = nullptr;
    LanguageTestFunction isAlpha = nullptr;
    LanguageTestFunction isNumeric = nullptr;
    LanguageTestFunction isAlphaNumeric = nullptr;
    LanguageCompareFunction compare = nullptr;
    // 0-6 day names (Monday first), 7-13 abbreviated day names, 14-25 month names,
    // 26-37 abbreviated month names, 38 OK, 39 Cancel, 40 Help.
    SString texts[LanguageTextCount];
};

// The formats of one country; the member values are those of a new table.
struct CountryTable {
    CountryType country = CountryUnknown;
    DateFormat dateFormat = MDY;
    char dateSep = '/';
    int dateDayLeadingZero = 1;
    int dateMonthLeadingZero = 1;
    int dateCentury = 1;
    DateFormat longDateFormat = MDY;
    DayOfWeekFormat longDateDayOfWeekFormat = DayOfWeekNone;
    SString longDateDayOfWeekSep;
    int longDateDayLeadingZero = 1;
    SString longDateDaySep;
    MonthFormat longDateMonthFormat = MonthNumber;
    SString longDateMonthSep;
    int longDateCentury = 1;
    SString longDateYearSep;
    TimeFormat timeFormat = Hour12;
    char timeSep = ':';
    char time100SecSep = '.';
    int timeLeadingZero = 1;
    SString timeAM;
    SString timePM;
    char numThousandSep = ',';
    int numThousandSepEnabled = 1;
    char numDecimalSep = '.';
    int numLeadingZero = 1;
    std::uint16_t numDigits = 2;
    int numTrailingZeros = 1;
    std::uint16_t currPositiveFormat = 0;
    std::uint16_t currNegativeFormat = 0;
    SString currSymbol;
    std::uint16_t currDigits = 2;
    char currZeroChar = '0';
    char listSep = ',';

    // Whether every field is equal.
    bool operator==(const CountryTable& other) const = default;
};

// The block shared by International values: private copies of both tables.
struct InternationalData {
    LanguageTable language;
    CountryTable country;
    std::uint16_t shareCount = 0; // further holders; 0 means one holder
};

// A locale value. Copies share one data block; a change first makes the block private.
class International {
public:
    // The system language and country.
    International();
    // The given country and language (note the order); unknown keys fall back to the system's.
    International(CountryType country, LanguageType language);
    // Shares the data block (a block of its own when the share count is saturated).
    International(const International& other);
    // Shares the data block of `other`.
    International& operator=(const International& other);
    // Releases the data block.
    ~International();

    // Equal when sharing one block or when language and country settings are equal.
    int operator==(const International& other) const;
    // The negation of operator==.
    int operator!=(const International& other) const { return !(*this == other); }

    // Registers a language table: values built later use a copy of it.
    static void RegisterLanguage(const LanguageTable& table);
    // Registers a country table: values built later use a copy of it.
    static void RegisterCountry(const CountryTable& table);
    // Whether the registry has an entry for the language.
    static int IsLanguageAvailable(LanguageType language);
    // Whether the registry has an entry for the country.
    static int IsCountryAvailable(CountryType country);
    // Number of registered languages (15 before any registration).
    static std::uint16_t GetAvailableLanguagesCount();
    // Number of registered countries (28 before any registration).
    static std::uint16_t GetAvailableCountriesCount();
    // The language at a registry index, or LanguageUnknown.
    static LanguageType GetAvailableLanguage(std::uint16_t index);
    // The country at a registry index, or CountryUnknown.
    static CountryType GetAvailableCountry(std::uint16_t index);

    // The language of the language table.
    LanguageType GetLanguage() const { return data_->language.language; }
    // The country of the country table.
    CountryType GetCountry() const { return data_->country.country; }

    // The full name of a day (unchecked index).
    const SString& GetDayText(DayOfWeek day) const;
    // The abbreviated name of a day (unchecked index).
    const SString& GetAbbrevDayText(DayOfWeek day) const;
    // The full name of a month 1-12 (unchecked).
    const SString& GetMonthText(std::uint16_t month) const;
    // The abbreviated name of a month 1-12 (unchecked).
    const SString& GetAbbrevMonthText(std::uint16_t month) const;
    // The text of the OK button.
    const SString& GetOKButtonText() const;
    // The text of the Cancel button.
    const SString& GetCancelButtonText() const;
    // The text of the Help button.
    const SString& GetHelpButtonText() const;
    // Each text changer returns the previous text.
    SString ChangeDayText(DayOfWeek day, const SString& text);
    SString ChangeAbbrevDayText(DayOfWeek day, const SString& text);
    SString ChangeMonthText(std::uint16_t month, const SString& text);
    SString ChangeAbbrevMonthText(std::uint16_t month, const SString& text);
    SString ChangeOKButtonText(const SString& text);
    SString ChangeCancelButtonText(const SString& text);
    SString ChangeHelpButtonText(const SString& text);

    // Country settings: each changer returns the previous value and writes only a new one.
    DateFormat GetDateFormatA() const { return data_->country.dateFormat; }
    DateFormat ChangeDateFormat(DateFormat format);
    char GetDateSep() const { return data_->country.dateSep; }
    char ChangeDateSep(char sep);
    int IsDateDayLeadingZero() const { return data_->country.dateDayLeadingZero; }
    int ChangeDateDayLeadingZero(int on);
    int IsDateMonthLeadingZero() const { return data_->country.dateMonthLeadingZero; }
    int ChangeDateMonthLeadingZero(int on);
    int IsDateCentury() const { return data_->country.dateCentury; }
    int ChangeDateCentury(int on);
    DateFormat GetLongDateFormat() const { return data_->country.longDateFormat; }
    DateFormat ChangeLongDateFormat(DateFormat format);
    DayOfWeekFormat GetLongDateDayOfWeekFormat() const {
        return data_->country.longDateDayOfWeekFormat;
    }
    DayOfWeekFormat ChangeLongDateDayOfWeekFormat(DayOfWeekFormat format);
    const SString& GetLongDateDayOfWeekSep() const { return data_->country.longDateDayOfWeekSep; }
    SString ChangeLongDateDayOfWeekSep(const SString& sep);
    int IsLongDateDayLeadingZero() const { return data_->country.longDateDayLeadingZero; }
    int ChangeLongDateDayLeadingZero(int on);
    const SString& GetLongDateDaySep() const { return data_->country.longDateDaySep; }
    SString ChangeLongDateDaySep(const SString& sep);
    MonthFormat GetLongDateMonthFormat() const { return data_->country.longDateMonthFormat; }
    MonthFormat ChangeLongDateMonthFormat(MonthFormat format);
    const SString& GetLongDateMonthSep() const { return data_->country.longDateMonthSep; }
    SString ChangeLongDateMonthSep(const SString& sep);
    int IsLongDateCentury() const { return data_->country.longDateCentury; }
    int ChangeLongDateCentury(int on);
    const SString& GetLongDateYearSep() const { return data_->country.longDateYearSep; }
    SString ChangeLongDateYearSep(const SString& sep);
    TimeFormat GetTimeFormatA() const { return data_->country.timeFormat; }
    TimeFormat ChangeTimeFormat(TimeFormat format);
    char GetTimeSep() const { return data_->country.timeSep; }
    char ChangeTimeSep(char sep);
    char GetTime100SecSep() const { return data_->country.time100SecSep; }
    char ChangeTime100SecSep(char sep);
    int IsTimeLeadingZero() const { return data_->country.timeLeadingZero; }
    int ChangeTimeLeadingZero(int on);
    const SString& GetTimeAM() const { return data_->country.timeAM; }
    SString ChangeTimeAM(const SString& text);
    const SString& GetTimePM() const { return data_->country.timePM; }
    SString ChangeTimePM(const SString& text);
    char GetNumThousandSep() const { return data_->country.numThousandSep; }
    char ChangeNumThousandSep(char sep);
    int IsNumThousandSep() const { return data_->country.numThousandSepEnabled; }
    void EnableNumThousandSep(int on);
    char GetNumDecimalSep() const { return data_->country.numDecimalSep; }
    char ChangeNumDecimalSep(char sep);
    int IsNumLeadingZero() const { return data_->country.numLeadingZero; }
    int ChangeNumLeadingZero(int on);
    std::uint16_t GetNumDigits() const { return data_->country.numDigits; }
    std::uint16_t ChangeNumDigits(std::uint16_t digits);
    int IsNumTrailingZeros() const { return data_->country.numTrailingZeros; }
    int ChangeNumTrailingZeros(int on);
    std::uint16_t GetCurrPositiveFormat() const { return data_->country.currPositiveFormat; }
    std::uint16_t ChangeCurrPositiveFormat(std::uint16_t format);
    std::uint16_t GetCurrNegativeFormat() const { return data_->country.currNegativeFormat; }
    std::uint16_t ChangeCurrNegativeFormat(std::uint16_t format);
    const SString& GetCurrSymbol() const { return data_->country.currSymbol; }
    SString ChangeCurrSymbol(const SString& symbol);
    std::uint16_t GetCurrDigits() const { return data_->country.currDigits; }
    std::uint16_t ChangeCurrDigits(std::uint16_t digits);
    char GetCurrZeroChar() const { return data_->country.currZeroChar; }
    char ChangeCurrZeroChar(char c);
    char GetListSep() const { return data_->country.listSep; }

    // The short date, e.g. 3/5/24.
    SString GetDate(const Date& date) const;
    // The long date, e.g. Tuesday, March 5, 2024.
    SString GetLongDate(const Date& date) const;
    // The time of day (hours reduced to the clock) with its AM/PM suffix.
    SString GetTime(const Time& time, int withSeconds, int with100Sec) const;
    // A duration: any number of hours, no suffix, "-" before a negative value.
    SString GetDuration(const Time& time, int withSeconds, int with100Sec) const;
    // A number in units of 10^-GetNumDigits().
    SString GetNum(long value) const { return GetNum(value, GetNumDigits()); }
    // A number in units of 10^-decimals, with the country's separators.
    SString GetNum(long value, std::uint16_t decimals) const;
    // An amount in units of 10^-GetCurrDigits() with the currency symbol and sign.
    SString GetCurr(long value) const;

    // An upper-cased copy by the language's rules.
    SString Upper(const SString& text, CharSet set) const;
    // A lower-cased copy by the language's rules.
    SString Lower(const SString& text, CharSet set) const;
    // Upper-cases the text in place.
    void ToUpper(SString& text, CharSet set) const;
    // Lower-cases the text in place.
    void ToLower(SString& text, CharSet set) const;
    // No character is a lower-case letter.
    int IsUpper(const SString& text, CharSet set) const;
    // No character is an upper-case letter.
    int IsLower(const SString& text, CharSet set) const;
    // Every character is a letter.
    int IsAlpha(const SString& text, CharSet set) const;
    // Every character is a digit.
    int IsNumeric(const SString& text, CharSet set) const;
    // Every character is a letter or a digit.
    int IsAlphaNumeric(const SString& text, CharSet set) const;
    // The language's sort order: CompareGreater when a sorts before b, CompareLess after.
    StringCompare Compare(const SString& a, const SString& b, CharSet set) const;

private:
    // Gives this value a data block of its own before a change.
    void MakePrivate();
    // Writes a country field when the value differs; returns the previous value.
    template <class T> T ChangeCountry(T CountryTable::*field, const T& value);
    // Writes a language text when it differs; returns the previous text.
    SString ChangeText(int index, const SString& text);
    // The date part of a long date: number, two digits or a name, by the month format.
    SString LongDateMonth(const Date& date) const;
    // Hours, minutes and the optional seconds and hundredths of a time or duration.
    SString ClockText(std::uint32_t hours, const Time& time, int withSeconds, int with100Sec) const;

    InternationalData* data_;
};

// The table of the system language (key 0): a copy of the table of the profile's language
// (English when the profile names none the registry has) with the system text functions.
LanguageTable MakeSystemLanguageTable(const IntlProfile& profile);
// The table of the system country (key 0): a copy of the table of the profile's country (the
// United States when the profile names none the registry has) overlaid with its settings.
CountryTable MakeSystemCountryTable(const IntlProfile& profile);
