#pragma once
// An entry of the server's event calendar (shows, lectures, tournaments and the like): its
// kind, room, titles per language, start in the server's time zone and the minutes around the
// start during which it counts as running; its form in the calendar messages (type 230); and
// the texts and picture its row shows. EventCalendarDisplayItem is the entry as the calendar
// pane makes new ones: "now" in the server's zone.
//
// The calendar's zone (minutes west of UTC, as the server sends it with every calendar
// message) and its sort column are program-wide values.
#include "app/core/dates/packeddate.h"
#include "app/core/texts/languagetextmap.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>

class DataBuffer;

class EventCalendarItem {
public:
    // The longest first and second texts on the wire.
    static constexpr std::int32_t kMaxText = 100;
    // The status bit of a cancelled entry.
    static constexpr std::int32_t kCancelled = 0x1;
    // Entries of this kind are not listed.
    static constexpr std::int32_t kHiddenKind = 2;
    // The picture of an entry that is over or cancelled.
    static constexpr std::int32_t kPastImage = 8;
    // The columns: title, room, kind, date, time.
    enum Column : int { TitleColumn = 0, RoomColumn, KindColumn, DateColumn, TimeColumn };
    // The inquiry for a room by id (the room selector answers it).
    static constexpr std::int32_t kRoomInquiry = 4;

    explicit EventCalendarItem(std::int32_t kind = 0) : kind(kind) {}
    virtual ~EventCalendarItem() = default;
    EventCalendarItem(const EventCalendarItem&) = default;
    EventCalendarItem& operator=(const EventCalendarItem&) = default;

    // Today and now, local.
    virtual void SetToNow();

    // The wire form: status, kind, date, time, the two texts, the minutes before and after,
    // the entry id, the room id, the titles, the four further words, an empty block.
    void Write(DataBuffer& buffer) const;
    // The same order; false when a text is longer than allowed, a title count is more than
    // the payload can hold, or the payload ends early (the entry is then incomplete).
    bool Read(DataBuffer& buffer);

    void SetTitle(std::int32_t language, const SString& text) { titles.Set(language, text); }
    SString GetTitle(std::int32_t language) const { return titles.Get(language); }
    // The language's title, else the first of the languages 7 to 17 that has one.
    SString GetTitleOrFallback(std::int32_t language) const {
        return titles.GetWithFallback(language);
    }

    // The start as a moment (the stored date and time read in the calendar's zone).
    std::time_t GetStartTime() const;
    // The start less the minutes before, and plus the minutes after.
    std::time_t GetBeginTime() const;
    std::time_t GetEndTime() const;
    // Not cancelled, and now between begin and end.
    bool IsRunningNow() const;
    // The picture: 8 when not running and begun (over or cancelled), else by kind.
    std::int32_t GetImageIndex() const;

    // The row's text of the column; "?" for others.
    SString GetCellText(int column) const;
    // The name of the entry's room as the room selector knows it, else as the lobby's room
    // list named it when the entry came (knownRoomName); empty when unknown.
    SString GetRoomName() const;
    SString GetKindText() const;
    // The start's date ("dd.mm.yyyy") and time ("hh:mm") in the local zone.
    SString GetDateText() const;
    SString GetTimeText() const;
    // The start's local date and time.
    void GetLocalStart(PackedDate& localDate, PackedTime& localTime) const;

    // By the calendar's sort column: the start for the date, the time of day for the time,
    // the cell texts otherwise.
    static bool IsLess(const EventCalendarItem& a, const EventCalendarItem& b);

    // The program-wide values.
    static void SetZoneOffset(std::int32_t minutesWest);
    static std::int32_t GetZoneOffset();
    static void SetSortColumn(int column);
    static int GetSortColumn();
    // The user-interface language whose titles show (the program's when not set).
    static void SetInterfaceLanguage(std::function<std::int32_t()> language);
    // The clock "now" comes from (the system's when not set; tests step it).
    static void SetClock(std::function<std::time_t()> clock);
    static std::time_t Now();

    std::int32_t status = 0;
    std::int32_t kind = 0;
    std::int32_t roomId = 0;
    SString firstText;
    SString secondText;
    PackedDate date{0u};
    PackedTime time{0u};
    std::int32_t minutesBefore = 60;
    std::int32_t minutesAfter = 60;
    LanguageTextMap titles;
    std::int32_t entryId = 0;
    std::array<std::int32_t, 4> words{};
    // The room's name from the lobby's room list, given when the calendar is read (not sent).
    SString knownRoomName;
};

class EventCalendarDisplayItem : public EventCalendarItem {
public:
    using EventCalendarItem::EventCalendarItem;
    // Today and now, in the calendar's zone.
    void SetToNow() override;
};
