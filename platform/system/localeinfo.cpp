#include "platform/system/localeinfo.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace plat {
namespace {

using Value = std::optional<std::string>;

// The locale name in force for one category: LC_ALL, then the category's variable, then LANG.
std::string LocaleName(const char* categoryVariable) {
    for (const char* variable : {"LC_ALL", categoryVariable, "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return {};
}

// The language and territory of a locale name such as de_DE.UTF-8@euro.
struct LocaleParts {
    std::string language;
    std::string territory;
};

LocaleParts SplitLocaleName(const std::string& name) {
    const std::string base = name.substr(0, name.find_first_of(".@"));
    const std::size_t underscore = base.find('_');
    if (underscore == std::string::npos)
        return {base, {}};
    return {base.substr(0, underscore), base.substr(underscore + 1)};
}

// A text of the locale's character set in code page 1252; characters it lacks are
// transliterated (a narrow no-break space becomes a no-break space).
std::string ToCodePage1252(const char* text, const char* codeset) {
    iconv_t converter = iconv_open("CP1252//TRANSLIT", codeset);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return text;
    std::string input = text;
    std::string output(input.size() * 4 + 4, '\0');
    char* in = input.data();
    char* out = output.data();
    std::size_t inLeft = input.size();
    std::size_t outLeft = output.size();
    const bool failed =
        iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1);
    iconv_close(converter);
    if (failed)
        return {};
    output.resize(output.size() - outLeft);
    return output;
}

// The system locale of one category; empty when the name is unset, C or POSIX, or names a
// locale the system does not have. Everything read from an empty locale is missing.
class SystemLocale {
public:
    SystemLocale(int mask, const char* categoryVariable)
        : name_(LocaleName(categoryVariable)), parts_(SplitLocaleName(name_)) {
        if (parts_.language.empty() || parts_.language == "C" || parts_.language == "POSIX")
            return;
        // The character set of the category's texts is the name's own (an LC_CTYPE item).
        locale_ = newlocale(mask | LC_CTYPE_MASK, name_.c_str(), nullptr);
    }
    ~SystemLocale() {
        if (locale_ != nullptr)
            freelocale(locale_);
    }
    SystemLocale(const SystemLocale&) = delete;
    SystemLocale& operator=(const SystemLocale&) = delete;

    // Whether the locale could be loaded.
    bool IsUsable() const { return locale_ != nullptr; }
    const LocaleParts& Parts() const { return parts_; }
    locale_t Handle() const { return locale_; }
    // An item of the locale's data, in code page 1252.
    std::string Item(nl_item item) const {
        return ToCodePage1252(nl_langinfo_l(item, locale_), nl_langinfo_l(CODESET, locale_));
    }

private:
    std::string name_;
    LocaleParts parts_;
    locale_t locale_ = nullptr;
};

// "sLanguage": the three-letter language abbreviation of the messages locale.
Value LanguageAbbreviation() {
    const SystemLocale locale(LC_MESSAGES_MASK, "LC_MESSAGES");
    if (!locale.IsUsable())
        return std::nullopt;
    struct Entry {
        const char* language;
        const char* territory; // "" matches every territory
        const char* abbreviation;
    };
    static constexpr Entry kEntries[] = {
        {"da", "", "dan"}, {"de", "", "deu"}, {"en", "US", "enu"}, {"en", "", "eng"},
        {"es", "", "esp"}, {"fi", "", "fin"}, {"fr", "CA", "frc"}, {"fr", "", "fra"},
        {"is", "", "isl"}, {"it", "", "ita"}, {"nl", "", "nld"},   {"nb", "", "nor"},
        {"nn", "", "nor"}, {"no", "", "nor"}, {"pt", "", "ptg"},   {"sv", "", "sve"},
    };
    const LocaleParts& parts = locale.Parts();
    for (const Entry& e : kEntries) {
        if (parts.language == e.language &&
            (*e.territory == '\0' || parts.territory == e.territory))
            return e.abbreviation;
    }
    return parts.language; // a language the program has no name for
}

// "iCountry": the international dialling code of the territory of the time locale.
Value CountryCode() {
    const SystemLocale locale(LC_TIME_MASK, "LC_TIME");
    if (!locale.IsUsable())
        return std::nullopt;
    struct Entry {
        const char* territory;
        const char* code;
    };
    static constexpr Entry kEntries[] = {
        {"US", "1"},   {"CA", "2"},   {"NL", "31"},  {"BE", "32"},  {"FR", "33"}, {"ES", "34"},
        {"IT", "39"},  {"CH", "41"},  {"AT", "43"},  {"GB", "44"},  {"DK", "45"}, {"SE", "46"},
        {"NO", "47"},  {"DE", "49"},  {"AU", "61"},  {"NZ", "64"},  {"KR", "82"}, {"PT", "351"},
        {"LU", "352"}, {"IE", "353"}, {"IS", "354"}, {"FI", "358"},
    };
    for (const Entry& e : kEntries) {
        if (locale.Parts().territory == e.territory)
            return e.code;
    }
    return std::nullopt;
}

// The date picture of each strftime conversion; 'e' also stands for %-d and 'n' for %-m.
struct DatePictureEntry {
    char conversion;
    const char* picture;
};
constexpr DatePictureEntry kDatePictures[] = {
    {'d', "dd"},   {'e', "d"},   {'m', "MM"},       {'n', "M"},          {'y', "yy"},
    {'Y', "yyyy"}, {'b', "MMM"}, {'h', "MMM"},      {'B', "MMMM"},       {'a', "ddd"},
    {'A', "dddd"}, {'%', "%"},   {'D', "MM/dd/yy"}, {'F', "yyyy-MM-dd"},
};

// A strftime date format as a date picture: %d -> dd, %e -> d, %m -> MM, %Y -> yyyy, ...
std::string DatePicture(const std::string& format) {
    std::string picture;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            picture += format[i];
            continue;
        }
        char conversion = format[++i];
        if (conversion == '-' && i + 1 < format.size()) { // glibc's flag for "no padding"
            conversion = format[++i];
            if (conversion == 'd')
                conversion = 'e';
            else if (conversion == 'm')
                conversion = 'n';
        }
        for (const DatePictureEntry& entry : kDatePictures) {
            if (entry.conversion == conversion)
                picture += entry.picture;
        }
    }
    return picture;
}

// How a strftime time format writes the hour.
struct HourStyle {
    bool twentyFour = true;
    bool leadingZero = true;
    char separator = ':';
};

HourStyle HourStyleOf(const std::string& format) {
    HourStyle style;
    for (std::size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        const char conversion = format[i + 1];
        if (std::strchr("HkIlTRr", conversion) == nullptr) {
            ++i;
            continue;
        }
        style.twentyFour = std::strchr("HkTR", conversion) != nullptr;
        style.leadingZero = conversion != 'k' && conversion != 'l';
        if (std::strchr("HkIl", conversion) != nullptr && i + 2 < format.size() &&
            format[i + 2] != '%')
            style.separator = format[i + 2];
        break;
    }
    return style;
}

// "sShortDate" and the time keys, from the time locale.
Value TimeValue(const std::string& key) {
    const SystemLocale locale(LC_TIME_MASK, "LC_TIME");
    if (!locale.IsUsable())
        return std::nullopt;
    if (key == "sshortdate")
        return DatePicture(locale.Item(D_FMT));
    const HourStyle style = HourStyleOf(locale.Item(T_FMT));
    if (key == "itime")
        return style.twentyFour ? "1" : "0";
    if (key == "itlzero")
        return style.leadingZero ? "1" : "0";
    if (key == "stime")
        return std::string(1, style.separator);
    // The suffixes belong to the 12-hour clock; a 24-hour clock writes none.
    if (key == "s1159")
        return style.twentyFour ? std::string() : locale.Item(AM_STR);
    if (key == "s2359")
        return style.twentyFour ? std::string() : locale.Item(PM_STR);
    return std::nullopt;
}

// "sThousand" and "sDecimal", from the numeric locale.
Value NumberValue(const std::string& key) {
    const SystemLocale locale(LC_NUMERIC_MASK, "LC_NUMERIC");
    if (!locale.IsUsable())
        return std::nullopt;
    if (key == "sthousand")
        return locale.Item(THOUSEP);
    if (key == "sdecimal")
        return locale.Item(RADIXCHAR);
    return std::nullopt;
}

// The currency layout of the monetary locale, as localeconv gives it.
struct CurrencyLayout {
    std::string symbol;
    char fracDigits, pPrecedes, pSpace, nPrecedes, nSpace, nSignPosition;
};

CurrencyLayout CurrencyLayoutOf(const SystemLocale& locale) {
    const locale_t previous = uselocale(locale.Handle());
    const lconv* conv = localeconv();
    CurrencyLayout layout{conv->currency_symbol, conv->frac_digits,   conv->p_cs_precedes,
                          conv->p_sep_by_space,  conv->n_cs_precedes, conv->n_sep_by_space,
                          conv->n_sign_posn};
    uselocale(previous);
    layout.symbol = ToCodePage1252(layout.symbol.c_str(), nl_langinfo_l(CODESET, locale.Handle()));
    return layout;
}

// The negative currency format (S symbol, N number) for a sign position 0-4, the symbol's
// place and a blank between symbol and number: 0 (SN), 1 -SN, 2 S-N, 3 SN-, 4 (NS), 5 -NS,
// 6 N-S, 7 NS-, 8 -N S, 9 -S N, 10 N S-, 11 S -N.
int NegativeCurrencyFormat(int signPosition, bool symbolFirst, bool blank) {
    static constexpr int kFormats[5][2][2] = {
        // symbol after: no blank, blank; symbol first: no blank, blank
        {{4, 4}, {0, 0}},   // parentheses
        {{5, 8}, {1, 9}},   // sign before number and symbol
        {{7, 10}, {3, 3}},  // sign after number and symbol
        {{6, 6}, {1, 9}},   // sign directly before the symbol
        {{7, 10}, {2, 11}}, // sign directly after the symbol
    };
    return kFormats[signPosition][symbolFirst ? 1 : 0][blank ? 1 : 0];
}

// The currency keys, from the monetary locale.
Value CurrencyValue(const std::string& key) {
    const SystemLocale locale(LC_MONETARY_MASK, "LC_MONETARY");
    if (!locale.IsUsable())
        return std::nullopt;
    const CurrencyLayout layout = CurrencyLayoutOf(locale);
    if (key == "scurrency")
        return layout.symbol;
    if (key == "icurrdigits")
        return layout.fracDigits == CHAR_MAX ? Value() : std::to_string(int(layout.fracDigits));
    if (key == "icurrency") {
        if (layout.pPrecedes == CHAR_MAX || layout.pSpace == CHAR_MAX)
            return std::nullopt;
        return std::to_string((layout.pPrecedes ? 0 : 1) + (layout.pSpace ? 2 : 0));
    }
    if (key == "inegcurr") {
        if (layout.nPrecedes == CHAR_MAX || layout.nSpace == CHAR_MAX || layout.nSignPosition < 0 ||
            layout.nSignPosition > 4)
            return std::nullopt;
        return std::to_string(NegativeCurrencyFormat(layout.nSignPosition, layout.nPrecedes != 0,
                                                     layout.nSpace != 0));
    }
    return std::nullopt;
}

// The value of one key of the section "intl" (key names are not case-sensitive).
Value IntlValue(const char* key) {
    std::string name = key;
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "slanguage")
        return LanguageAbbreviation();
    if (name == "icountry")
        return CountryCode();
    if (name == "sshortdate" || name == "itime" || name == "itlzero" || name == "stime" ||
        name == "s1159" || name == "s2359")
        return TimeValue(name);
    if (name == "sthousand" || name == "sdecimal")
        return NumberValue(name);
    if (name == "scurrency" || name == "icurrdigits" || name == "icurrency" || name == "inegcurr")
        return CurrencyValue(name);
    return std::nullopt;
}

// The value of a profile key; missing outside the section "intl".
Value ProfileValue(const char* section, const char* key) {
    if (section == nullptr || key == nullptr || strcasecmp(section, "intl") != 0)
        return std::nullopt;
    return IntlValue(key);
}

} // namespace

unsigned GetProfileString(const char* section, const char* key, const char* defaultValue,
                          char* buffer, unsigned size) {
    if (buffer == nullptr || size == 0)
        return 0;
    const Value value = ProfileValue(section, key);
    const char* text = value ? value->c_str() : (defaultValue != nullptr ? defaultValue : "");
    const std::size_t length = std::min<std::size_t>(std::strlen(text), size - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return static_cast<unsigned>(length);
}

int GetProfileInt(const char* section, const char* key, int defaultValue) {
    const Value value = ProfileValue(section, key);
    if (!value)
        return defaultValue;
    return static_cast<int>(std::strtol(value->c_str(), nullptr, 10));
}

} // namespace plat
