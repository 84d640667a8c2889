#pragma once
// Packed dates and times: a calendar date and a time of day in one 32-bit word each, with
// fields that may be unknown (0), as game records and server messages store them; their texts,
// conversions to the framework's Date/Time, C run-time times and OLE automation dates, and the
// shifting of a date and time between the local zone and another zone.
#include <cstdint>

class Date;
class SString;
class Time;

// A date in one word: day in bits 0-4, month in bits 5-8, year from bit 9; 0 parts are unknown.
class PackedDate {
public:
    // Today, from the framework's Date.
    PackedDate();
    // The given packed word.
    explicit PackedDate(std::uint32_t word) : word_(word) {}

    // The packed word.
    std::uint32_t GetWord() const { return word_; }
    // Replaces the packed word.
    void SetWord(std::uint32_t word) { word_ = word; }
    // Day 1..31, 0 unknown.
    unsigned GetDay() const { return word_ & 0x1F; }
    // Month 1..12, 0 unknown.
    unsigned GetMonth() const { return (word_ >> 5) & 0x0F; }
    // Year, 0 unknown.
    unsigned GetYear() const { return word_ >> 9; }
    // Sets the three fields (each cut to its width).
    void SetFields(unsigned day, unsigned month, unsigned year);

    // Takes year, month and day from a framework Date.
    void SetDate(const Date& date);
    // Reads "d.m.y", "m.y" or "y" (decimal tokens, no range check); other token counts give 0.
    void FromText(const SString& text);
    // The local calendar date of a C run-time time; 0 fields when it cannot be converted.
    void FromTime64(std::int64_t seconds);
    // The date of an OLE automation date; an invalid or unconvertible date gives all bits set.
    void FromOleDate(double oleDate, bool valid);
    // "dd.mm.yyyy", "mm.yyyy" or "yyyy" as far as the parts are known; empty without a year.
    SString ToText() const;
    // The date in the user's short date format, without leading zeros, with the century.
    SString ToLocaleText() const;
    // Day of week of the date, 0 Monday .. 6 Sunday (the framework's numbering).
    int GetDayOfWeek() const;
    // The catalog name of a day of week 0..6; "?Day?" for other values.
    static SString DayName(int dayOfWeek);
    // Adds n days through the framework's calendar.
    void AddDays(std::uint16_t n);
    // First minus second in days.
    static std::int32_t DaysBetween(const PackedDate& first, const PackedDate& second);
    // An OLE automation date at midnight of the date; a date of 0 gives the current date and time.
    double ToOleDate() const;

private:
    std::uint32_t word_ = 0;
};

// A time of day in one word: hundredths in bits 0-7, seconds 8-15, minutes 16-23, hours 24-31.
class PackedTime {
public:
    // The time 0.
    PackedTime() = default;
    // The given packed word.
    explicit PackedTime(std::uint32_t word) : word_(word) {}

    // The packed word.
    std::uint32_t GetWord() const { return word_; }
    // Hours.
    unsigned GetHours() const { return word_ >> 24; }
    // Minutes.
    unsigned GetMinutes() const { return (word_ >> 16) & 0xFF; }
    // Seconds.
    unsigned GetSeconds() const { return (word_ >> 8) & 0xFF; }
    // Hundredths of a second.
    unsigned GetHundredths() const { return word_ & 0xFF; }
    // Sets the four fields (each cut to a byte).
    void SetFields(unsigned hours, unsigned minutes, unsigned seconds, unsigned hundredths);

    // The current local time; hundredths from the milliseconds.
    void SetNow();
    // Splits a count of hundredths into hours, minutes, seconds and hundredths.
    void SetHundredths(std::uint32_t n);
    // Takes the fields of a framework Time (its absolute value).
    void SetTime(const Time& time);
    // Local hours, minutes and seconds of a C run-time time; hundredths 0.
    void FromTime64(std::int64_t seconds);
    // Hours, minutes and seconds of an OLE automation date; 0 when it is invalid.
    void FromOleDate(double oleDate, bool valid);
    // Reads "h:m:s.ff", "m:s.ff" or "s.ff" with clamping (see the source).
    void FromText(const SString& text);
    // "h:mm:ss" in full mode (0); otherwise leading zero fields are left out; with tenths ".t".
    SString ToText(int mode, bool withTenths) const;
    // "hh:mm".
    SString ToShortText() const;
    // Whole seconds, rounded up from 50 hundredths.
    std::uint32_t ToSeconds() const;
    // The whole time in hundredths.
    std::uint32_t ToHundredths() const;
    // Hours × 60 + minutes.
    std::uint32_t ToMinutes() const;
    // This local time shifted into UTC by the local offset in whole hours (hours not wrapped).
    void ToUtc(PackedTime& out) const;
    // An OLE automation date on the zero date with this time; a time of 0 gives now.
    double ToOleTime() const;

private:
    std::uint32_t word_ = 0;
};

// A local date and time as a C run-time time (daylight saving decided by the run time);
// a date of 0 gives the current time.
std::int64_t ToTime64(const PackedDate& date, const PackedTime& time);

// The local zone's offset in minutes west of UTC, daylight saving time included.
int LocalZoneOffsetMinutes();

// Moves a date and time between the local zone and another zone given in minutes west of UTC;
// the difference is counted in whole hours.
class TimeZoneConverter {
public:
    // The other zone's offset in minutes west of UTC.
    explicit TimeZoneConverter(int otherOffset) : otherOffset_(otherOffset) {}
    // Reads the pair as a time of the other zone and makes it local.
    void ToLocalZone(PackedDate& date, PackedTime& time);
    // Reads the pair as a local time and makes it a time of the other zone.
    void ToOtherZone(PackedDate& date, PackedTime& time);

private:
    std::int64_t ShiftSeconds();

    int otherOffset_ = 0;
    int localOffset_ = 0;
    bool localRead_ = false;
};
