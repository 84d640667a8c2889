#include "framework/base/international.h"

#include "framework/base/builtinlocales.h"
#include "framework/base/intlprofile.h"
#include "framework/base/localetext.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Positions of the text groups in LanguageTable::texts.
constexpr int kDayNames = 0;
constexpr int kAbbrevDayNames = 7;
constexpr int kMonthNames = 13;       // + month 1-12
constexpr int kAbbrevMonthNames = 25; // + month 1-12
constexpr int kOKText = 38;
constexpr int kCancelText = 39;
constexpr int kHelpText = 40;

// One language or country of the registry; its table is built on the first lookup.
template <class Table> struct LocaleRegistryEntry {
    std::unique_ptr<Table> table;
    std::uint32_t key;
    int builtIn;
    int fromSystem;
};

template <class Table> using LocaleRegistry = std::vector<LocaleRegistryEntry<Table>>;

// The registry's built-in keys: key 0 is the system entry, all others have built-in data.
template <class Table> LocaleRegistry<Table> MakeRegistry(const std::vector<std::uint32_t>& keys) {
    LocaleRegistry<Table> registry;
    for (const std::uint32_t key : keys)
        registry.push_back({nullptr, key, key == 0 ? 0 : 1, key == 0 ? 1 : 0});
    return registry;
}

// What the registry does differently for languages and countries.
struct LanguageKind {
    using Table = LanguageTable;
    static constexpr std::uint32_t kFallback = LanguageEnglish;

    static LocaleRegistry<Table>& Registry() {
        static LocaleRegistry<Table> registry = MakeRegistry<Table>(
            {0, 9, 1033, 2057, 3081, 4105, 5129, 6153, 1031, 2055, 4103, 1036, 2060, 3084, 4108});
        return registry;
    }
    static std::uint32_t KeyOf(const Table& table) { return table.language; }
    static void SetKey(Table& table, std::uint32_t key) {
        table.language = static_cast<LanguageType>(key);
    }
    static void ApplyBuiltIn(Table& table) { ApplyBuiltInLanguage(table); }
    static Table MakeSystem() { return MakeSystemLanguageTable(IntlProfile()); }
};

struct CountryKind {
    using Table = CountryTable;
    static constexpr std::uint32_t kFallback = CountryUSA;

    static LocaleRegistry<Table>& Registry() {
        static LocaleRegistry<Table> registry = MakeRegistry<Table>(
            {0,    1025, 1026, 3,    1027, 2051, 5,    1029, 2053, 1030, 1031, 1032, 1033, 1034,
             1035, 1036, 1039, 1040, 1041, 1042, 1044, 1045, 22,   1046, 2070, 3094, 1048, 1049});
        return registry;
    }
    static std::uint32_t KeyOf(const Table& table) { return table.country; }
    static void SetKey(Table& table, std::uint32_t key) {
        table.country = static_cast<CountryType>(key);
    }
    static void ApplyBuiltIn(Table& table) { ApplyBuiltInCountry(table); }
    static Table MakeSystem() { return MakeSystemCountryTable(IntlProfile()); }
};

template <class Kind> LocaleRegistryEntry<typename Kind::Table>* FindEntry(std::uint32_t key) {
    for (auto& entry : Kind::Registry()) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

// The table of a key, built on its first lookup; null when the registry has no such key.
template <class Kind> const typename Kind::Table* Resolve(std::uint32_t key) {
    using Table = typename Kind::Table;
    LocaleRegistryEntry<Table>* entry = FindEntry<Kind>(key);
    if (entry == nullptr)
        return nullptr;
    if (!entry->table) {
        const bool system = entry->fromSystem && !entry->builtIn;
        auto table = std::make_unique<Table>(system ? Kind::MakeSystem() : Table());
        Kind::SetKey(*table, key);
        if (entry->builtIn)
            Kind::ApplyBuiltIn(*table);
        entry->table = std::move(table);
    }
    return entry->table.get();
}

// The table of a key, or of the system entry when the key has none.
template <class Kind> const typename Kind::Table& ResolveOrSystem(std::uint32_t key) {
    const typename Kind::Table* table = Resolve<Kind>(key);
    return table != nullptr ? *table : *Resolve<Kind>(0);
}

// The base table of the system entry: the table of `key`, or of the fallback key when the
// key is unknown, names the system entry itself or has no entry.
template <class Kind> typename Kind::Table BaseTable(std::uint32_t key) {
    const typename Kind::Table* table = key != 0 ? Resolve<Kind>(key) : nullptr;
    if (table == nullptr)
        table = Resolve<Kind>(Kind::kFallback);
    return table != nullptr ? *table : typename Kind::Table();
}

template <class Kind> void Register(const typename Kind::Table& table) {
    const std::uint32_t key = Kind::KeyOf(table);
    LocaleRegistryEntry<typename Kind::Table>* entry = FindEntry<Kind>(key);
    if (entry == nullptr) {
        Kind::Registry().push_back({nullptr, key, 0, 0});
        entry = &Kind::Registry().back();
    }
    entry->builtIn = 0;
    entry->fromSystem = 0;
    entry->table = std::make_unique<typename Kind::Table>(table);
}

template <class Kind> std::uint32_t KeyAt(std::uint16_t index, std::uint32_t none) {
    const auto& registry = Kind::Registry();
    return index < registry.size() ? registry[index].key : none;
}

// The set the text services work in; CharSetSystem stands for the system's set.
CharSet RealSet(CharSet set) {
    return set == CharSetSystem ? GetSystemCharSet() : set;
}

// Texts in these sets are never converted, tested or compared by language rules.
bool IsUnconverted(CharSet set) {
    return set == CharSetUnknown || set == CharSetRaw;
}

// The decimal digits of a magnitude with the country's separators, in units of 10^-decimals.
SString FormatNumber(const CountryTable& c, unsigned long long magnitude, bool negative,
                     std::uint16_t decimals) {
    const std::string digits = std::to_string(magnitude);
    const std::size_t n = digits.size();
    std::string out = negative ? "-" : "";
    std::size_t fractionStart = std::string::npos; // position of the decimal separator
    if (decimals < n) {
        const std::size_t integerDigits = n - decimals;
        for (std::size_t i = 0; i < integerDigits; ++i) {
            out += digits[i];
            const std::size_t toCome = integerDigits - 1 - i;
            if (toCome > 0 && toCome % 3 == 0 && c.numThousandSepEnabled)
                out += c.numThousandSep;
        }
        if (decimals > 0) {
            fractionStart = out.size();
            out += c.numDecimalSep;
            out += digits.substr(integerDigits);
        }
    } else {
        if (c.numLeadingZero)
            out += '0';
        fractionStart = out.size();
        out += c.numDecimalSep;
        out.append(decimals - n, '0');
        out += digits;
    }
    if (!c.numTrailingZeros && fractionStart != std::string::npos &&
        out.find_first_not_of('0', fractionStart + 1) == std::string::npos) {
        out.erase(fractionStart);
        if (out.empty() || out == "-")
            out += '0';
    }
    return SString(out.c_str());
}

// The symbol S placed around the number N by a currency format (see GetCurr).
SString PlaceSymbol(const SString& n, const SString& s, bool negative, std::uint16_t format) {
    if (!negative) {
        switch (format) {
        case 0:
            return s + n;
        case 1:
            return n + s;
        case 2:
            return s + " " + n;
        case 3:
            return n + " " + s;
        default:
            return n;
        }
    }
    switch (format) {
    case 0:
        return "(" + s + n + ")";
    case 1:
        return "-" + s + n;
    case 2:
        return s + "-" + n;
    case 3:
        return s + n + "-";
    case 4:
        return "(" + n + s + ")";
    case 5:
        return "-" + n + s;
    case 6:
        return n + "-" + s;
    case 7:
        return n + s + "-";
    case 8:
        return "-" + n + " " + s;
    case 9:
        return "-" + s + " " + n;
    case 10:
        return n + " " + s + "-";
    case 11:
        return s + " -" + n;
    default:
        return n;
    }
}

// A year with leading zeros to four digits; the century erased when not wanted.
SString YearText(std::uint16_t year, int century) {
    SString text(static_cast<int>(year), 4);
    if (!century)
        text.Erase(0, 2);
    return text;
}

// A number with a leading zero when it has one digit and `leadingZero` is set.
SString TwoDigitText(unsigned value, int leadingZero) {
    return SString(static_cast<int>(value), leadingZero ? 2 : 0);
}

// Joins the day, month and year parts (each with its separator) in the given order.
SString InOrder(DateFormat order, const SString& day, const SString& month, const SString& year) {
    switch (order) {
    case MDY:
        return month + day + year;
    case DMY:
        return day + month + year;
    default:
        return year + month + day;
    }
}

} // namespace

// ---- construction and sharing ----

International::International() : International(CountrySystem, LanguageSystem) {}

International::International(CountryType country, LanguageType language)
    : data_(new InternationalData{ResolveOrSystem<LanguageKind>(language),
                                  ResolveOrSystem<CountryKind>(country), 0}) {}

International::International(const International& other) : data_(other.data_) {
    if (data_->shareCount == 0xFFFF)
        data_ = new InternationalData{other.data_->language, other.data_->country, 0};
    else
        ++data_->shareCount;
}

International& International::operator=(const International& other) {
    if (data_ == other.data_)
        return *this;
    International copy(other);
    std::swap(data_, copy.data_);
    return *this;
}

International::~International() {
    if (data_->shareCount != 0)
        --data_->shareCount;
    else
        delete data_;
}

void International::MakePrivate() {
    if (data_->shareCount == 0)
        return;
    InternationalData* copy = new InternationalData{data_->language, data_->country, 0};
    --data_->shareCount;
    data_ = copy;
}

int International::operator==(const International& other) const {
    if (data_ == other.data_)
        return 1;
    const LanguageTable& a = data_->language;
    const LanguageTable& b = other.data_->language;
    if (a.language != b.language || a.upper != b.upper || a.lower != b.lower ||
        a.isUpper != b.isUpper || a.isLower != b.isLower || a.compare != b.compare)
        return 0;
    for (int i = 0; i < LanguageTextCount; ++i) {
        if (a.texts[i] != b.texts[i])
            return 0;
    }
    return data_->country == other.data_->country;
}

// ---- registry ----

void International::RegisterLanguage(const LanguageTable& table) {
    Register<LanguageKind>(table);
}

void International::RegisterCountry(const CountryTable& table) {
    Register<CountryKind>(table);
}

int International::IsLanguageAvailable(LanguageType language) {
    return FindEntry<LanguageKind>(language) != nullptr;
}

int International::IsCountryAvailable(CountryType country) {
    return FindEntry<CountryKind>(country) != nullptr;
}

std::uint16_t International::GetAvailableLanguagesCount() {
    return static_cast<std::uint16_t>(LanguageKind::Registry().size());
}

std::uint16_t International::GetAvailableCountriesCount() {
    return static_cast<std::uint16_t>(CountryKind::Registry().size());
}

LanguageType International::GetAvailableLanguage(std::uint16_t index) {
    return static_cast<LanguageType>(KeyAt<LanguageKind>(index, LanguageUnknown));
}

CountryType International::GetAvailableCountry(std::uint16_t index) {
    return static_cast<CountryType>(KeyAt<CountryKind>(index, CountryUnknown));
}

LanguageTable MakeSystemLanguageTable(const IntlProfile& profile) {
    LanguageTable table = BaseTable<LanguageKind>(GetSystemLanguage(profile));
    table.upper = SystemUpper;
    table.lower = SystemLower;
    table.isUpper = SystemIsUpper;
    table.isLower = SystemIsLower;
    table.isAlpha = SystemIsAlpha;
    table.isAlphaNumeric = SystemIsAlphaNumeric;
    table.compare = SystemCompare;
    return table;
}

CountryTable MakeSystemCountryTable(const IntlProfile& profile) {
    CountryTable table = BaseTable<CountryKind>(GetSystemCountry(profile));
    ReadSystemCountrySettings(table, profile);
    return table;
}

// ---- language texts ----

const SString& International::GetDayText(DayOfWeek day) const {
    return data_->language.texts[kDayNames + day];
}

const SString& International::GetAbbrevDayText(DayOfWeek day) const {
    return data_->language.texts[kAbbrevDayNames + day];
}

const SString& International::GetMonthText(std::uint16_t month) const {
    return data_->language.texts[kMonthNames + month];
}

const SString& International::GetAbbrevMonthText(std::uint16_t month) const {
    return data_->language.texts[kAbbrevMonthNames + month];
}

const SString& International::GetOKButtonText() const {
    return data_->language.texts[kOKText];
}

const SString& International::GetCancelButtonText() const {
    return data_->language.texts[kCancelText];
}

const SString& International::GetHelpButtonText() const {
    return data_->language.texts[kHelpText];
}

SString International::ChangeText(int index, const SString& text) {
    const SString previous = data_->language.texts[index];
    if (previous != text) {
        MakePrivate();
        data_->language.texts[index] = text;
    }
    return previous;
}

SString International::ChangeDayText(DayOfWeek day, const SString& text) {
    return ChangeText(kDayNames + day, text);
}

SString International::ChangeAbbrevDayText(DayOfWeek day, const SString& text) {
    return ChangeText(kAbbrevDayNames + day, text);
}

SString International::ChangeMonthText(std::uint16_t month, const SString& text) {
    return ChangeText(kMonthNames + month, text);
}

SString International::ChangeAbbrevMonthText(std::uint16_t month, const SString& text) {
    return ChangeText(kAbbrevMonthNames + month, text);
}

SString International::ChangeOKButtonText(const SString& text) {
    return ChangeText(kOKText, text);
}

SString International::ChangeCancelButtonText(const SString& text) {
    return ChangeText(kCancelText, text);
}

SString International::ChangeHelpButtonText(const SString& text) {
    return ChangeText(kHelpText, text);
}

// ---- country settings ----

template <class T> T International::ChangeCountry(T CountryTable::*field, const T& value) {
    const T previous = data_->country.*field;
    if (!(previous == value)) {
        MakePrivate();
        data_->country.*field = value;
    }
    return previous;
}

DateFormat International::ChangeDateFormat(DateFormat format) {
    return ChangeCountry(&CountryTable::dateFormat, format);
}
char International::ChangeDateSep(char sep) {
    return ChangeCountry(&CountryTable::dateSep, sep);
}
int International::ChangeDateDayLeadingZero(int on) {
    return ChangeCountry(&CountryTable::dateDayLeadingZero, on);
}
int International::ChangeDateMonthLeadingZero(int on) {
    return ChangeCountry(&CountryTable::dateMonthLeadingZero, on);
}
int International::ChangeDateCentury(int on) {
    return ChangeCountry(&CountryTable::dateCentury, on);
}
DateFormat International::ChangeLongDateFormat(DateFormat format) {
    return ChangeCountry(&CountryTable::longDateFormat, format);
}
DayOfWeekFormat International::ChangeLongDateDayOfWeekFormat(DayOfWeekFormat format) {
    return ChangeCountry(&CountryTable::longDateDayOfWeekFormat, format);
}
SString International::ChangeLongDateDayOfWeekSep(const SString& sep) {
    return ChangeCountry(&CountryTable::longDateDayOfWeekSep, sep);
}
int International::ChangeLongDateDayLeadingZero(int on) {
    return ChangeCountry(&CountryTable::longDateDayLeadingZero, on);
}
SString International::ChangeLongDateDaySep(const SString& sep) {
    return ChangeCountry(&CountryTable::longDateDaySep, sep);
}
MonthFormat International::ChangeLongDateMonthFormat(MonthFormat format) {
    return ChangeCountry(&CountryTable::longDateMonthFormat, format);
}
SString International::ChangeLongDateMonthSep(const SString& sep) {
    return ChangeCountry(&CountryTable::longDateMonthSep, sep);
}
int International::ChangeLongDateCentury(int on) {
    return ChangeCountry(&CountryTable::longDateCentury, on);
}
SString International::ChangeLongDateYearSep(const SString& sep) {
    return ChangeCountry(&CountryTable::longDateYearSep, sep);
}
TimeFormat International::ChangeTimeFormat(TimeFormat format) {
    return ChangeCountry(&CountryTable::timeFormat, format);
}
char International::ChangeTimeSep(char sep) {
    return ChangeCountry(&CountryTable::timeSep, sep);
}
char International::ChangeTime100SecSep(char sep) {
    return ChangeCountry(&CountryTable::time100SecSep, sep);
}
int International::ChangeTimeLeadingZero(int on) {
    return ChangeCountry(&CountryTable::timeLeadingZero, on);
}
SString International::ChangeTimeAM(const SString& text) {
    return ChangeCountry(&CountryTable::timeAM, text);
}
SString International::ChangeTimePM(const SString& text) {
    return ChangeCountry(&CountryTable::timePM, text);
}
char International::ChangeNumThousandSep(char sep) {
    return ChangeCountry(&CountryTable::numThousandSep, sep);
}
void International::EnableNumThousandSep(int on) {
    ChangeCountry(&CountryTable::numThousandSepEnabled, on);
}
char International::ChangeNumDecimalSep(char sep) {
    return ChangeCountry(&CountryTable::numDecimalSep, sep);
}
int International::ChangeNumLeadingZero(int on) {
    return ChangeCountry(&CountryTable::numLeadingZero, on);
}
std::uint16_t International::ChangeNumDigits(std::uint16_t digits) {
    return ChangeCountry(&CountryTable::numDigits, digits);
}
int International::ChangeNumTrailingZeros(int on) {
    return ChangeCountry(&CountryTable::numTrailingZeros, on);
}
std::uint16_t International::ChangeCurrPositiveFormat(std::uint16_t format) {
    return ChangeCountry(&CountryTable::currPositiveFormat, format);
}
std::uint16_t International::ChangeCurrNegativeFormat(std::uint16_t format) {
    return ChangeCountry(&CountryTable::currNegativeFormat, format);
}
SString International::ChangeCurrSymbol(const SString& symbol) {
    return ChangeCountry(&CountryTable::currSymbol, symbol);
}
std::uint16_t International::ChangeCurrDigits(std::uint16_t digits) {
    return ChangeCountry(&CountryTable::currDigits, digits);
}
char International::ChangeCurrZeroChar(char c) {
    return ChangeCountry(&CountryTable::currZeroChar, c);
}

// ---- formatting ----

SString International::GetDate(const Date& date) const {
    const CountryTable& c = data_->country;
    const SString sep(c.dateSep);
    const SString day = TwoDigitText(date.GetDay(), c.dateDayLeadingZero);
    const SString month = TwoDigitText(date.GetMonth(), c.dateMonthLeadingZero);
    const SString year = YearText(date.GetYear(), c.dateCentury);
    switch (c.dateFormat) {
    case MDY:
        return month + sep + day + sep + year;
    case DMY:
        return day + sep + month + sep + year;
    default:
        return year + sep + month + sep + day;
    }
}

SString International::LongDateMonth(const Date& date) const {
    const CountryTable& c = data_->country;
    const std::uint16_t month = date.GetMonth();
    // Only the months 1-12 have names; any other stored month is written as a number.
    const bool named = month >= 1 && month <= 12;
    switch (c.longDateMonthFormat) {
    case MonthTwoDigits:
        return TwoDigitText(month, 1);
    case MonthShortName:
        if (named)
            return GetAbbrevMonthText(month);
        break;
    case MonthLongName:
        if (named)
            return GetMonthText(month);
        break;
    default:
        break;
    }
    return TwoDigitText(month, 0);
}

SString International::GetLongDate(const Date& date) const {
    const CountryTable& c = data_->country;
    SString dayOfWeek;
    if (c.longDateDayOfWeekFormat == DayOfWeekShort)
        dayOfWeek = GetAbbrevDayText(date.GetDayOfWeek());
    else if (c.longDateDayOfWeekFormat == DayOfWeekLong)
        dayOfWeek = GetDayText(date.GetDayOfWeek());
    if (c.longDateDayOfWeekFormat != DayOfWeekNone)
        dayOfWeek += c.longDateDayOfWeekSep;
    const SString day = TwoDigitText(date.GetDay(), c.longDateDayLeadingZero) + c.longDateDaySep;
    const SString month = LongDateMonth(date) + c.longDateMonthSep;
    const SString year = YearText(date.GetYear(), c.longDateCentury) + c.longDateYearSep;
    return dayOfWeek + InOrder(c.longDateFormat, day, month, year);
}

SString International::ClockText(std::uint32_t hours, const Time& time, int withSeconds,
                                 int with100Sec) const {
    const CountryTable& c = data_->country;
    SString text = TwoDigitText(hours, c.timeLeadingZero);
    text += c.timeSep;
    text += TwoDigitText(time.GetMin(), 1);
    if (withSeconds) {
        text += c.timeSep;
        text += TwoDigitText(time.GetSec(), 1);
    }
    if (with100Sec) {
        text += c.time100SecSep;
        text += TwoDigitText(time.Get100Sec(), 1);
    }
    return text;
}

SString International::GetTime(const Time& time, int withSeconds, int with100Sec) const {
    const CountryTable& c = data_->country;
    const std::uint32_t hour = time.GetHour();
    std::uint32_t shown = hour % 24;
    const SString* suffix = &c.timePM;
    if (c.timeFormat != Hour24) {
        shown = hour % 12 == 0 ? 12 : hour % 12;
        suffix = hour % 24 < 12 ? &c.timeAM : &c.timePM;
    }
    SString text = ClockText(shown, time, withSeconds, with100Sec);
    if (!!*suffix) {
        text += ' ';
        text += *suffix;
    }
    return text;
}

SString International::GetDuration(const Time& time, int withSeconds, int with100Sec) const {
    const SString text = ClockText(time.GetHour(), time, withSeconds, with100Sec);
    return time.GetTime() < 0 ? "-" + text : text;
}

SString International::GetNum(long value, std::uint16_t decimals) const {
    const unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                                   : static_cast<unsigned long long>(value);
    return FormatNumber(data_->country, magnitude, value < 0, decimals);
}

SString International::GetCurr(long value) const {
    const CountryTable& c = data_->country;
    const unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                                   : static_cast<unsigned long long>(value);
    SString number = FormatNumber(c, magnitude, false, c.currDigits);
    const unsigned digits = c.currDigits;
    // The zero character stands only for decimals that are all zero: the characters replaced
    // must follow the decimal separator (without trailing zeros they may be integer digits).
    if (c.currZeroChar != '0' && digits > 0 && number.Len() > digits &&
        number[number.Len() - digits - 1] == c.numDecimalSep) {
        const unsigned keep = number.Len() - digits;
        if (number.Copy(keep) == SString().Fill(digits, '0')) {
            number.Erase(keep);
            number.Expand(keep + digits, c.currZeroChar);
        }
    }
    return PlaceSymbol(number, c.currSymbol, value < 0,
                       value < 0 ? c.currNegativeFormat : c.currPositiveFormat);
}

// ---- text services ----

SString International::Upper(const SString& text, CharSet set) const {
    SString copy = text;
    ToUpper(copy, set);
    return copy;
}

SString International::Lower(const SString& text, CharSet set) const {
    SString copy = text;
    ToLower(copy, set);
    return copy;
}

void International::ToUpper(SString& text, CharSet set) const {
    if (IsUnconverted(set))
        return;
    (data_->language.upper ? data_->language.upper : BuiltInUpper)(text, RealSet(set));
}

void International::ToLower(SString& text, CharSet set) const {
    if (IsUnconverted(set))
        return;
    (data_->language.lower ? data_->language.lower : BuiltInLower)(text, RealSet(set));
}

int International::IsUpper(const SString& text, CharSet set) const {
    if (IsUnconverted(set))
        return 0;
    return (data_->language.isUpper ? data_->language.isUpper : BuiltInIsUpper)(text, RealSet(set));
}

int International::IsLower(const SString& text, CharSet set) const {
    if (IsUnconverted(set))
        return 0;
    return (data_->language.isLower ? data_->language.isLower : BuiltInIsLower)(text, RealSet(set));
}

int International::IsAlpha(const SString& text, CharSet set) const {
    if (IsUnconverted(set))
        return 0;
    return (data_->language.isAlpha ? data_->language.isAlpha : BuiltInIsAlpha)(text, RealSet(set));
}

int International::IsNumeric(const SString& text, CharSet set) const {
    if (IsUnconverted(set))
        return 0;
    return (data_->language.isNumeric ? data_->language.isNumeric : BuiltInIsNumeric)(text,
                                                                                      RealSet(set));
}

int International::IsAlphaNumeric(const SString& text, CharSet set) const {
    if (IsUnconverted(set))
        return 0;
    return (data_->language.isAlphaNumeric ? data_->language.isAlphaNumeric
                                           : BuiltInIsAlphaNumeric)(text, RealSet(set));
}

StringCompare International::Compare(const SString& a, const SString& b, CharSet set) const {
    if (IsUnconverted(set))
        return b.Compare(a);
    return (data_->language.compare ? data_->language.compare : BuiltInCompare)(a, b, RealSet(set));
}
