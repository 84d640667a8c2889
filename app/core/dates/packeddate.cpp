/*
 * Converts packed date and time words to and from texts, framework dates, Unix seconds and OLE
 * dates. Calendar work meets in a day count since 1 January 1970: DaysFromCivil and CivilFromDays
 * translate it, while SplitOleDate and MakeOleDate move it to and from the OLE zero day. Field
 * values are packed by the two SetFields methods. Zone shifts turn a date and time pair into Unix
 * seconds, move it by whole hours and unpack one result into both words, so crossing midnight
 * changes the date too. Several conversions take a word of 0 as unset and answer the current
 * moment.
 */
#include "app/core/dates/packeddate.h"

#include "app/core/texts/messagecatalog.h"
#include "framework/base/datetime.h"
#include "framework/base/international.h"
#include "framework/base/sstring.h"
#include "platform/system/clock.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

// OLE automation dates count days from 30 December 1899; the conversion accepts the years
// 100 to 9999 like the system's variant time functions.
constexpr double kOleMin = -657434.0;
// Exclusive bound: 31 December 9999 is day 2958465, so times during that day still convert.
constexpr double kOleMax = 2958466.0;
constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1 January 1970 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last.
    y -= m <= 2;
    // The adjustment makes the division round down for negative years, which keeps yoe within
    // 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The month term gives the days before a month, counted from 1 March. For 30 December the
    // month index is 9, (153 * 9 + 2) / 5 is 275, and adding 30 - 1 gives day 304.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 Gregorian years have 146097 days; 719468 is the distance from 1 March of year 0 to 1
    // January 1970.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The calendar date of a day count since 1 January 1970.
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days so that the last day of a leap year does not spill into the next
    // year. For the era's last day, 146096 - 100 + 4 - 1 = 145999, and dividing by 365 gives year
    // 399 rather than 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula of DaysFromCivil: day 304 gives (1520 + 2) / 153 = 9, then day 304
    // - 275 + 1 = 30 and month 12.
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February get back the year that counting from March took away.
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

// This is -25569, so OLE day 25569 maps to day 0, 1 January 1970.
const std::int64_t kOleZeroDay = DaysFromCivil(1899, 12, 30);

// An OLE date split into a day count since 1970 and seconds of the day (rounded to the
// nearest second); false when the date lies outside the convertible range.
bool SplitOleDate(double ole, std::int64_t& days, std::int64_t& seconds) {
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    if (!(ole >= kOleMin && ole < kOleMax))
        return false;
    const double whole = std::trunc(ole);
    // The fraction counts forward from midnight even in negative dates, hence the absolute value:
    // -1.25 is 29 December 1899 at 06:00, or 21600 seconds.
    std::int64_t secs = std::llround(std::fabs(ole - whole) * kSecondsPerDay);
    days = static_cast<std::int64_t>(whole) + kOleZeroDay;
    // Rounding can reach 86400, which would unpack as hour 24. For 1.999999 the fraction gives
    // 86399.9 seconds, which becomes second 0 of day 2.
    if (secs >= kSecondsPerDay) {
        secs -= kSecondsPerDay;
        days += whole < 0 ? -1 : 1;
    }
    seconds = secs;
    return true;
}

// An OLE date from a day count since 1970 and seconds of the day.
double MakeOleDate(std::int64_t days, std::int64_t seconds) {
    const double day = static_cast<double>(days - kOleZeroDay);
    const double fraction = static_cast<double>(seconds) / kSecondsPerDay;
    // Before the zero day the fraction is subtracted, because its size is what counts: day -1 at
    // 06:00 becomes -1.25, the form SplitOleDate reads.
    return day >= 0 ? day + fraction : day - fraction;
}

// The current local date and time as an OLE date.
double OleNow() {
    const plat::SYSTEMTIME now = plat::GetLocalTime();
    return MakeOleDate(DaysFromCivil(now.wYear, now.wMonth, now.wDay),
                       now.wHour * 3600 + now.wMinute * 60 + now.wSecond);
}

// The text cut at sep into its tokens (an empty text has none).
std::vector<std::string> Split(const SString& text, char sep) {
    std::vector<std::string> tokens;
    const std::string all(text.GetStr(), text.Len());
    // Without this exit the loop would answer one empty token, and FromText could not tell an
    // empty text from a single number.
    if (all.empty())
        return tokens;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = all.find(sep, start);
        // Empty tokens are kept, so "24..2024" still has three and its month reads as 0.
        tokens.push_back(
            all.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return tokens;
        start = at + 1;
    }
}

// The decimal number at the start of a token (sign allowed), 0 when none.
long ToNumber(const std::string& token) {
    return std::strtol(token.c_str(), nullptr, 10);
}

// value clamped into lo..hi.
long Clamp(long value, long lo, long hi) {
    return value < lo ? lo : (value > hi ? hi : value);
}

// A number with at least two digits.
SString TwoDigits(unsigned value) {
    SString text;
    text.Format("%02u", value);
    return text;
}

} // namespace

// ---- PackedDate ----

PackedDate::PackedDate() {
    SetDate(Date());
}

void PackedDate::SetFields(unsigned day, unsigned month, unsigned year) {
    // Day and month are masked so that an oversized value cannot run into the next field; the year
    // takes the remaining 23 bits. 24 December 2024 packs as 24 + 12 * 32 + 2024 * 512 = 1036696.
    word_ = (day & 0x1F) | ((month & 0x0F) << 5) | (year << 9);
}

void PackedDate::SetDate(const Date& date) {
    SetFields(date.GetDay(), date.GetMonth(), date.GetYear());
}

void PackedDate::FromText(const SString& text) {
    const std::vector<std::string> tokens = Split(text, '.');
    // The last token is the year in each form, and missing leading parts are stored as unknown:
    // "12.2024" gives day 0, month 12.
    switch (tokens.size()) {
    case 1:
        SetFields(0, 0, static_cast<unsigned>(ToNumber(tokens[0])));
        break;
    case 2:
        SetFields(0, static_cast<unsigned>(ToNumber(tokens[0])),
                  static_cast<unsigned>(ToNumber(tokens[1])));
        break;
    case 3:
        SetFields(static_cast<unsigned>(ToNumber(tokens[0])),
                  static_cast<unsigned>(ToNumber(tokens[1])),
                  static_cast<unsigned>(ToNumber(tokens[2])));
        break;
    default:
        word_ = 0;
    }
}

void PackedDate::FromTime64(std::int64_t seconds) {
    const plat::SYSTEMTIME local = plat::LocalTimeFromUnix(seconds);
    SetFields(local.wDay, local.wMonth, local.wYear);
}

void PackedDate::FromOleDate(double oleDate, bool valid) {
    std::int64_t days = 0;
    std::int64_t seconds = 0;
    if (!valid || !SplitOleDate(oleDate, days, seconds)) {
        // Differs from 0 on purpose of use: ToOleDate would answer the current time for 0. The
        // fields of this word read as day 31, month 15, year 8388607.
        word_ = 0xFFFFFFFFu;
        return;
    }
    std::int64_t y = 0;
    unsigned m = 0;
    unsigned d = 0;
    CivilFromDays(days, y, m, d);
    SetFields(d, m, static_cast<unsigned>(y));
}

SString PackedDate::ToText() const {
    const unsigned day = GetDay();
    const unsigned month = GetMonth();
    const unsigned year = GetYear();
    SString text;
    if (year == 0)
        return text;
    // A day is written only together with its month, so day 5 with month 0 in 2024 gives just
    // "2024".
    if (day != 0 && month != 0)
        text += TwoDigits(day) + ".";
    if (month != 0)
        text += TwoDigits(month) + ".";
    SString yearText;
    yearText.Format("%04u", year);
    return text + yearText;
}

SString PackedDate::ToLocaleText() const {
    International intl;
    intl.ChangeDateDayLeadingZero(0);
    intl.ChangeDateMonthLeadingZero(0);
    intl.ChangeDateCentury(1);
    return intl.GetDate(Date(static_cast<std::uint16_t>(GetDay()),
                             static_cast<std::uint16_t>(GetMonth()),
                             static_cast<std::uint16_t>(GetYear())));
}

int PackedDate::GetDayOfWeek() const {
    const Date date(static_cast<std::uint16_t>(GetDay()), static_cast<std::uint16_t>(GetMonth()),
                    static_cast<std::uint16_t>(GetYear()));
    return static_cast<int>(date.GetDayOfWeek());
}

SString PackedDate::DayName(int dayOfWeek) {
    // Indexed from Monday, as GetDayOfWeek counts; Sunday's message number comes before Monday's,
    // so the table cannot be replaced by adding an offset.
    static const std::int32_t kMessages[7] = {2932, 2933, 2934, 2935, 2936, 2937, 2931};
    if (dayOfWeek < 0 || dayOfWeek > 6)
        return SString("?Day?");
    return GetMessageText(kMessages[dayOfWeek]);
}

void PackedDate::AddDays(std::uint16_t n) {
    Date date(static_cast<std::uint16_t>(GetDay()), static_cast<std::uint16_t>(GetMonth()),
              static_cast<std::uint16_t>(GetYear()));
    date += n;
    SetDate(date);
}

std::int32_t PackedDate::DaysBetween(const PackedDate& first, const PackedDate& second) {
    const Date a(static_cast<std::uint16_t>(first.GetDay()),
                 static_cast<std::uint16_t>(first.GetMonth()),
                 static_cast<std::uint16_t>(first.GetYear()));
    const Date b(static_cast<std::uint16_t>(second.GetDay()),
                 static_cast<std::uint16_t>(second.GetMonth()),
                 static_cast<std::uint16_t>(second.GetYear()));
    return static_cast<std::int32_t>(a - b);
}

double PackedDate::ToOleDate() const {
    if (word_ == 0)
        return OleNow();
    // Unknown parts count as 1, so a year alone converts as 1 January.
    const unsigned month = GetMonth() == 0 ? 1 : GetMonth();
    const unsigned day = GetDay() == 0 ? 1 : GetDay();
    return MakeOleDate(DaysFromCivil(GetYear(), month, day), 0);
}

// ---- PackedTime ----

void PackedTime::SetFields(unsigned hours, unsigned minutes, unsigned seconds,
                           unsigned hundredths) {
    // 1:02:03.04 packs as 0x01020304. With hours on top, comparing two words as unsigned numbers
    // orders them by time.
    word_ = ((hours & 0xFF) << 24) | ((minutes & 0xFF) << 16) | ((seconds & 0xFF) << 8) |
            (hundredths & 0xFF);
}

void PackedTime::SetNow() {
    const plat::SYSTEMTIME now = plat::GetLocalTime();
    SetFields(now.wHour, now.wMinute, now.wSecond, now.wMilliseconds / 10u);
}

void PackedTime::SetHundredths(std::uint32_t n) {
    // An hour has 360000 hundredths and a minute 6000: 366107 splits into 1 h, 1 min, 1 s and 7
    // hundredths. From 256 hours on, the hour field wraps.
    SetFields(n / 360000, (n % 360000) / 6000, (n % 6000) / 100, n % 100);
}

void PackedTime::SetTime(const Time& time) {
    const long value = time.GetTime();
    const Time absolute(value < 0 ? -value : value);
    SetFields(absolute.GetHour(), absolute.GetMin(), absolute.GetSec(), absolute.Get100Sec());
}

void PackedTime::FromTime64(std::int64_t seconds) {
    const plat::SYSTEMTIME local = plat::LocalTimeFromUnix(seconds);
    SetFields(local.wHour, local.wMinute, local.wSecond, 0);
}

void PackedTime::FromOleDate(double oleDate, bool valid) {
    std::int64_t days = 0;
    std::int64_t seconds = 0;
    if (!valid || !SplitOleDate(oleDate, days, seconds)) {
        // This is also the word for midnight, so the result alone does not show that the
        // conversion failed.
        word_ = 0;
        return;
    }
    SetFields(static_cast<unsigned>(seconds / 3600), static_cast<unsigned>(seconds / 60 % 60),
              static_cast<unsigned>(seconds % 60), 0);
}

// Tokens at ":": three or more give hours, minutes and the seconds part; two give minutes and
// the seconds part; one the seconds part. Hours are clamped to 0..255, minutes and seconds to
// 0..59; of a fraction behind "." the first two characters count, one digit without a leading
// zero counting as tenths.
void PackedTime::FromText(const SString& text) {
    word_ = 0;
    const std::vector<std::string> tokens = Split(text, ':');
    if (tokens.empty())
        return;
    long hours = 0;
    long minutes = 0;
    std::string secondsPart;
    // Tokens after the third are ignored.
    if (tokens.size() >= 3) {
        // The limit is what the byte field holds; unclamped, 256 hours would be stored as 0.
        hours = Clamp(ToNumber(tokens[0]), 0, 255);
        minutes = ToNumber(tokens[1]);
        secondsPart = tokens[2];
    } else if (tokens.size() == 2) {
        minutes = ToNumber(tokens[0]);
        secondsPart = tokens[1];
    } else {
        secondsPart = tokens[0];
    }
    minutes = Clamp(minutes, 0, 59);
    const std::size_t dot = secondsPart.find('.');
    // Without a dot, find answers npos and substr takes the whole part.
    const long seconds = Clamp(ToNumber(secondsPart.substr(0, dot)), 0, 59);
    long hundredths = 0;
    if (dot != std::string::npos) {
        const std::string fraction = secondsPart.substr(dot + 1, 2);
        if (!fraction.empty()) {
            hundredths = ToNumber(fraction);
            // "7.5" gives 50 hundredths, "7.05" gives 5 and "7.567" gives 56.
            if (fraction.size() == 1 && fraction[0] != '0' && hundredths >= 1 && hundredths <= 9)
                hundredths *= 10;
            hundredths = Clamp(hundredths, 0, 99);
        }
    }
    SetFields(static_cast<unsigned>(hours), static_cast<unsigned>(minutes),
              static_cast<unsigned>(seconds), static_cast<unsigned>(hundredths));
}

// Full mode (0) writes every field ("h:mm:ss"); the short mode leaves out leading fields that
// are 0. A field behind a written field always gets its two digits, so 1 h 0 min 7 s reads
// "1:00:07" in either mode.
SString PackedTime::ToText(int mode, bool withTenths) const {
    const bool full = mode == 0;
    const unsigned h = GetHours();
    const unsigned m = GetMinutes();
    const unsigned s = GetSeconds();
    SString text;
    const bool hoursWritten = h != 0 || full;
    if (hoursWritten) {
        text += SString(static_cast<int>(h));
        text += ':';
    }
    const bool minutesWritten = m != 0 || hoursWritten;
    if (minutesWritten) {
        text += hoursWritten ? TwoDigits(m) : SString(static_cast<int>(m));
        text += ':';
    }
    text += minutesWritten ? TwoDigits(s) : SString(static_cast<int>(s));
    if (withTenths) {
        text += '.';
        // Tenths are cut, not rounded: 59 hundredths print as ".5".
        text += SString(static_cast<int>(GetHundredths() / 10));
    }
    return text;
}

SString PackedTime::ToShortText() const {
    return TwoDigits(GetHours()) + ":" + TwoDigits(GetMinutes());
}

std::uint32_t PackedTime::ToSeconds() const {
    // 1:02:03.50 gives 3600 + 120 + 3 + 1 = 3724.
    return GetHours() * 3600 + GetMinutes() * 60 + GetSeconds() + (GetHundredths() >= 50 ? 1 : 0);
}

std::uint32_t PackedTime::ToHundredths() const {
    // Even with all four fields at 255 the result stays below 94 million, well within 32 bits.
    return (GetHours() * 3600 + GetMinutes() * 60 + GetSeconds()) * 100 + GetHundredths();
}

std::uint32_t PackedTime::ToMinutes() const {
    return GetHours() * 60 + GetMinutes();
}

void PackedTime::ToUtc(PackedTime& out) const {
    // The offset is positive west of UTC, so adding it leads to UTC. Signed 64-bit arithmetic is
    // needed because zones to the east can take the sum below 0.
    const std::int64_t shifted = static_cast<std::int64_t>(ToHundredths()) +
                                 static_cast<std::int64_t>(LocalZoneOffsetMinutes() / 60) * 360000;
    // A sum below 0 is held at 0, while one past midnight keeps counting: 23:00 five hours west
    // gives 28 hours.
    out.SetHundredths(shifted < 0 ? 0 : static_cast<std::uint32_t>(shifted));
}

double PackedTime::ToOleTime() const {
    if (word_ == 0)
        return OleNow();
    // Hundredths are left out; 06:00:00 gives 21600 / 86400 = 0.25.
    return static_cast<double>(GetHours() * 3600 + GetMinutes() * 60 + GetSeconds()) /
           kSecondsPerDay;
}

// ---- zones ----

std::int64_t ToTime64(const PackedDate& date, const PackedTime& time) {
    if (date.GetWord() == 0)
        return static_cast<std::int64_t>(std::time(nullptr));
    std::tm fields{};
    // The run time counts years from 1900 and months from 0.
    fields.tm_year = static_cast<int>(date.GetYear()) - 1900;
    fields.tm_mon = static_cast<int>(date.GetMonth()) - 1;
    fields.tm_mday = static_cast<int>(date.GetDay());
    fields.tm_hour = static_cast<int>(time.GetHours());
    fields.tm_min = static_cast<int>(time.GetMinutes());
    fields.tm_sec = static_cast<int>(time.GetSeconds());
    fields.tm_isdst = -1;
    // mktime normalises fields outside their ranges, so an unknown day 0 becomes the last day of
    // the month before. It answers -1 for a time it cannot represent, and that is passed on.
    return static_cast<std::int64_t>(std::mktime(&fields));
}

int LocalZoneOffsetMinutes() {
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    const plat::SYSTEMTIME local = plat::LocalTimeFromUnix(now);
    // Reads the local wall clock as if it were UTC; its distance from the real time is the offset.
    // One hour east the clock is 3600 seconds ahead, giving -60. The offset holds for the present
    // moment, not for the date being converted.
    const std::int64_t localAsUtc =
        DaysFromCivil(local.wYear, local.wMonth, local.wDay) * kSecondsPerDay + local.wHour * 3600 +
        local.wMinute * 60 + local.wSecond;
    return static_cast<int>((now - localAsUtc) / 60);
}

std::int64_t TimeZoneConverter::ShiftSeconds() {
    // The local offset is read once per converter, so a clock change during the object's life has
    // no effect on it.
    if (!localRead_) {
        localOffset_ = LocalZoneOffsetMinutes();
        localRead_ = true;
    }
    // With local -60 and other 300, -360 / 60 gives -6 hours, or -21600 seconds. The division
    // drops a remainder below an hour.
    return static_cast<std::int64_t>((localOffset_ - otherOffset_) / 60) * 3600;
}

void TimeZoneConverter::ToLocalZone(PackedDate& date, PackedTime& time) {
    // ToTime64 reads the pair as local time, and subtracting the shift then corrects for the other
    // zone: with -6 hours, 12:00 becomes 18:00. The seconds are computed before either argument is
    // overwritten. Hundredths come back as 0.
    const std::int64_t t = ToTime64(date, time) - ShiftSeconds();
    date.FromTime64(t);
    time.FromTime64(t);
}

void TimeZoneConverter::ToOtherZone(PackedDate& date, PackedTime& time) {
    // The opposite sign undoes ToLocalZone: with -6 hours, 18:00 becomes 12:00.
    const std::int64_t t = ToTime64(date, time) + ShiftSeconds();
    date.FromTime64(t);
    time.FromTime64(t);
}
