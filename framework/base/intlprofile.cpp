/*
 * Reads the user's locale settings from one profile section and turns them into language and
 * country identifiers and into the fields of a CountryTable. The two lookups map a stored name or
 * code to an identifier through fixed lists. ReadSystemCountrySettings overlays a table that must
 * already hold a country's formats, because the readers pass its current values as defaults and so
 * keep them where a key is missing. Long dates take the most work: their picture is consumed piece
 * by piece, each step relying on what the earlier ones removed.
 */
#include "framework/base/intlprofile.h"

#include "platform/system/localeinfo.h"

#include <cstring>
#include <vector>

namespace {

constexpr const char* kSection = "intl";

// Whether the text contains one of two spellings.
bool ContainsEither(const SString& text, const char* lower, const char* upper) {
    return text.Search(lower) != StringNotFound || text.Search(upper) != StringNotFound;
}

// The first position of `first`, or else of `second`; StringNotFound when neither occurs.
unsigned FindEither(const SString& text, const char* first, const char* second) {
    const unsigned pos = text.Search(first);
    return pos != StringNotFound ? pos : text.Search(second);
}

// The date order a picture starts with: M gives MDY, Y gives YMD, anything else DMY.
DateFormat OrderOf(char first) {
    if (first == 'M' || first == 'm')
        return MDY;
    if (first == 'Y' || first == 'y')
        return YMD;
    return DMY;
}

// Takes the separator at `pos` out of the picture: a quoted text (the quotes removed), or
// the run of characters up to one of `stops`.
SString TakeSeparator(SString& picture, unsigned pos, const char* stops) {
    if (pos >= picture.Len())
        return SString();
    if (picture[pos] == '\'') {
        const unsigned close = picture.Search('\'', pos + 1);
        // Without a closing quote the separator runs to the end of the picture. With one, "'de
        // 'MMMM" at position 0 yields "de " and leaves "MMMM".
        const unsigned end = close == StringNotFound ? picture.Len() : close;
        const SString separator = picture.Copy(pos + 1, end - pos - 1);
        picture.Erase(pos, end - pos + 1);
        return separator;
    }
    unsigned end = pos;
    while (end < picture.Len() && std::strchr(stops, picture[end]) == nullptr)
        ++end;
    return picture.Cut(pos, end - pos);
}

// One element of a long-date picture: its spellings, longest first, and what each means.
struct PictureToken {
    // Both spellings must have the same length, since TakeToken erases by the length of this one
    // whichever matched.
    const char* lower;
    const char* upper;
    int value;
};

// Finds the first token that occurs, erases it and returns its position and value.
unsigned TakeToken(SString& picture, const std::vector<PictureToken>& tokens, int& value) {
    // List order decides, not position in the picture: a "d" tried before "dd" would match half of
    // it and leave a stray letter behind. When nothing matches, value keeps what the caller had in
    // it.
    for (const PictureToken& token : tokens) {
        const unsigned pos = FindEither(picture, token.lower, token.upper);
        if (pos != StringNotFound) {
            picture.Erase(pos, SString(token.lower).Len());
            value = token.value;
            return pos;
        }
    }
    return StringNotFound;
}

// Reads a long-date picture such as "dddd, d. MMMM yyyy" into the long-date fields.
void ParseLongDate(CountryTable& table, SString picture) {
    // Day of the week: expected at the start of the picture.
    if (ContainsEither(picture, "dddd", "DDDD")) {
        table.longDateDayOfWeekFormat = DayOfWeekLong;
        picture.Erase(0, 4);
    } else if (ContainsEither(picture, "ddd", "DDD")) {
        table.longDateDayOfWeekFormat = DayOfWeekShort;
        picture.Erase(0, 3);
    } else {
        table.longDateDayOfWeekFormat = DayOfWeekNone;
    }
    table.longDateDayOfWeekSep = TakeSeparator(picture, 0, "dDmMyY");
    // The order can be judged only now that the weekday and its separator are gone; before that,
    // "dddd, MMMM d, yyyy" would start with d and read as DMY instead of MDY.
    table.longDateFormat = OrderOf(picture[0u]);

    int value = 0;
    unsigned pos = TakeToken(picture, {{"dd", "DD", 1}, {"d", "D", 0}}, value);
    table.longDateDayLeadingZero = value;
    // Erasing a token moves the text after it to pos, so the separator is taken from there. In
    // "MMMM d, yyyy" the d at 5 goes, ", " is cut at 5, and "MMMM yyyy" remains for the month
    // step.
    table.longDateDaySep = TakeSeparator(picture, pos, "MmYy");

    pos = TakeToken(picture,
                    {{"mmmm", "MMMM", MonthLongName},
                     {"mmm", "MMM", MonthShortName},
                     {"mm", "MM", MonthTwoDigits},
                     {"m", "M", MonthNumber}},
                    value);
    table.longDateMonthFormat = static_cast<MonthFormat>(value);
    table.longDateMonthSep = TakeSeparator(picture, pos, "yY");

    // A picture without a year leaves the table's century setting alone.
    if (TakeToken(picture, {{"yyyy", "YYYY", 1}, {"yy", "YY", 0}}, value) != StringNotFound)
        table.longDateCentury = value;
    // Whatever is left now counts as the text after the year, less one pair of quotes: "'.'"
    // becomes ".".
    if (picture[0u] == '\'') {
        picture.Erase(0, 1);
        const unsigned close = picture.Search('\'');
        if (close != StringNotFound)
            picture.Erase(close, 1);
    }
    table.longDateYearSep = picture;
}

// Reads "sShortDate" (order, leading zeros and century; not the separator).
void ReadShortDate(CountryTable& table, const IntlProfile& profile) {
    const SString picture = profile.GetString("sShortDate", SString(), 39);
    // A missing or empty picture keeps all four short-date fields of the table.
    if (!picture)
        return;
    // For example, "M/d/yy" gives MDY with no leading zeros and no century, while "dd.MM.yyyy"
    // gives DMY with all three flags set.
    table.dateFormat = OrderOf(picture[0u]);
    table.dateDayLeadingZero = ContainsEither(picture, "dd", "DD");
    table.dateMonthLeadingZero = ContainsEither(picture, "MM", "mm");
    table.dateCentury = ContainsEither(picture, "YYYY", "yyyy");
}

// A one-character key; the current character when the key is missing, 0 when it is empty.
char ReadChar(const IntlProfile& profile, const char* key, char current) {
    // The limit of 1 drops everything after the first character of a longer value.
    return static_cast<char>(profile.GetString(key, SString(current), 1)[0u]);
}

void ReadTime(CountryTable& table, const IntlProfile& profile) {
    table.timeFormat = static_cast<TimeFormat>(profile.GetInt("iTime", table.timeFormat));
    if (const char sep = ReadChar(profile, "sTime", table.timeSep))
        table.timeSep = sep;
    // Unlike the separator above, an empty suffix is accepted and replaces the table's text.
    table.timeAM = profile.GetString("s1159", table.timeAM, 9);
    table.timePM = profile.GetString("s2359", table.timePM, 9);
    table.timeLeadingZero = profile.GetInt("iTLZero", table.timeLeadingZero);
}

void ReadNumbers(CountryTable& table, const IntlProfile& profile) {
    const char thousand = ReadChar(profile, "sThousand", table.numThousandSep);
    // An empty key switches grouping off but leaves the separator character in the table, so it is
    // still there if grouping is enabled later.
    table.numThousandSepEnabled = thousand != '\0';
    if (thousand != '\0')
        table.numThousandSep = thousand;
    if (const char decimal = ReadChar(profile, "sDecimal", table.numDecimalSep))
        table.numDecimalSep = decimal;
    table.numLeadingZero = profile.GetInt("iLzero", table.numLeadingZero);
    table.numDigits = static_cast<std::uint16_t>(profile.GetInt("iDigits", table.numDigits));
}

void ReadCurrency(CountryTable& table, const IntlProfile& profile) {
    table.currPositiveFormat =
        static_cast<std::uint16_t>(profile.GetInt("iCurrency", table.currPositiveFormat));
    table.currNegativeFormat =
        static_cast<std::uint16_t>(profile.GetInt("iNegCurr", table.currNegativeFormat));
    table.currSymbol = profile.GetString("sCurrency", table.currSymbol, 9);
    table.currDigits = static_cast<std::uint16_t>(profile.GetInt("iCurrDigits", table.currDigits));
    // The list separator is no currency setting but is read here too; an empty value keeps the
    // table's.
    if (const char sep = ReadChar(profile, "sList", table.listSep))
        table.listSep = sep;
}

} // namespace

SString IntlProfile::GetString(const char* key, const SString& defaultValue,
                               unsigned maxLength) const {
    // One element more than maxLength holds the terminating null, and the size passed on counts
    // it.
    std::vector<char> buffer(maxLength + 1);
    plat::GetProfileString(kSection, key, defaultValue.GetStr(), buffer.data(), maxLength + 1);
    return SString(buffer.data());
}

int IntlProfile::GetInt(const char* key, int defaultValue) const {
    return plat::GetProfileInt(kSection, key, defaultValue);
}

LanguageType GetSystemLanguage(const IntlProfile& profile) {
    struct Entry {
        const char* name;
        std::uint32_t language;
    };
    static constexpr Entry kLanguages[] = {
        {"dan", 1030}, {"deu", 1031}, {"eng", 2057}, {"enu", 1033}, {"esn", 3082},
        {"esp", 1034}, {"fin", 1035}, {"fra", 1036}, {"frc", 3084}, {"isl", 1039},
        {"ita", 1040}, {"nld", 1043}, {"nor", 20},   {"ptg", 2070}, {"sve", 1053},
    };
    // A missing key reads as "enu", giving 1033. Reading four characters, one more than the names
    // have, keeps a longer value such as "engx" from being cut to "eng" and matching.
    const SString name = profile.GetString("sLanguage", "enu", 4);
    for (const Entry& e : kLanguages) {
        if (name == e.name)
            return static_cast<LanguageType>(e.language);
    }
    // An unlisted name is reported as unknown, leaving the choice of a fallback to the caller.
    return LanguageUnknown;
}

CountryType GetSystemCountry(const IntlProfile& profile) {
    struct Entry {
        int code;
        std::uint32_t country;
    };
    // The results are CountryType values, numbered separately from languages: code 49 gives 1033,
    // which is CountryGermany here but LanguageEnglishUS in the other list.
    static constexpr Entry kCountries[] = {
        {1, 1049},  {2, 2053},  {31, 1039}, {32, 2051},  {33, 1032},  {34, 1044},
        {39, 1036}, {41, 22},   {44, 1048}, {45, 1030},  {46, 1045},  {47, 1041},
        {49, 1033}, {61, 1025}, {82, 1043}, {351, 1042}, {354, 1034}, {358, 1031},
    };
    // A missing key counts as code 1, the United States; a code that is present but unlisted gives
    // CountryUnknown instead.
    const int code = profile.GetInt("iCountry", 1);
    for (const Entry& e : kCountries) {
        if (code == e.code)
            return static_cast<CountryType>(e.country);
    }
    return CountryUnknown;
}

void ReadSystemCountrySettings(CountryTable& table, const IntlProfile& profile) {
    ReadShortDate(table, profile);
    const SString longDate = profile.GetString("sLongDate", SString(), 39);
    // An empty picture must not reach ParseLongDate, which would overwrite the table's weekday,
    // order and separators with blanks and defaults.
    if (!!longDate)
        ParseLongDate(table, longDate);
    ReadTime(table, profile);
    ReadNumbers(table, profile);
    ReadCurrency(table, profile);
}
