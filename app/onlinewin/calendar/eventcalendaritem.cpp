/*
 * Keeps a calendar entry's start as wall-clock time in the calendar's zone and turns it into a
 * moment when it has to be compared or shown. Read and Write move the entry through a DataBuffer
 * in one fixed order and have to be changed together. GetStartTime is the base of the running
 * check, the past picture, the date sort and the local texts. The zone offset, sort column,
 * language source and clock sit in one static object shared by all entries, so the offset must be
 * set before a start is worked out.
 */
#include "app/onlinewin/calendar/eventcalendaritem.h"

#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/groupitem.h"
#include "app/online/lobbybase/lobbyinquiry.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"

#include <utility>

namespace {

// The longest title a calendar message may carry.
constexpr std::int32_t kMaxTitle = 1000;

struct CalendarValues {
    std::int32_t zoneOffset = 0;
    int sortColumn = EventCalendarItem::DateColumn;
    std::function<std::int32_t()> language;
    std::function<std::time_t()> clock;
};

CalendarValues& Values() {
    static CalendarValues values;
    return values;
}

std::int32_t InterfaceLanguage() {
    if (Values().language)
        return Values().language();
    const FrameParams* frame = GetFrameSettings();
    return frame ? frame->language : 0;
}

// The moment of a wall-clock date and time taken as UTC.
std::time_t AsUtc(const PackedDate& date, const PackedTime& time) {
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0: 9 December 2026 becomes 126, 11 and 9.
    fields.tm_year = static_cast<int>(date.GetYear()) - 1900;
    fields.tm_mon = static_cast<int>(date.GetMonth()) - 1;
    fields.tm_mday = static_cast<int>(date.GetDay());
    fields.tm_hour = static_cast<int>(time.GetHours());
    fields.tm_min = static_cast<int>(time.GetMinutes());
    fields.tm_sec = static_cast<int>(time.GetSeconds());
    // timegm takes the fields as UTC, where mktime would apply the machine's own zone and shift
    // the start by it.
    return timegm(&fields);
}

void FromFields(const std::tm& fields, PackedDate& date, PackedTime& time) {
    date.SetFields(static_cast<unsigned>(fields.tm_mday), static_cast<unsigned>(fields.tm_mon + 1),
                   static_cast<unsigned>(fields.tm_year + 1900));
    time.SetFields(static_cast<unsigned>(fields.tm_hour), static_cast<unsigned>(fields.tm_min),
                   static_cast<unsigned>(fields.tm_sec), 0);
}

struct KindText {
    std::int32_t kind;
    std::int32_t text;
    std::int32_t image;
};
// Kind 1 has the fallback's picture 7 but a text of its own; a kind missing here, such as 250,
// gets both from the fallback constants.
constexpr KindText kKinds[] = {{1, 3289, 7},   {100, 68, 0},  {200, 3288, 1}, {300, 3287, 2},
                               {400, 3000, 3}, {500, 228, 4}, {600, 1157, 5}};
constexpr std::int32_t kOtherKindText = 3290;
constexpr std::int32_t kOtherKindImage = 7;

const KindText* FindKind(std::int32_t kind) {
    for (const KindText& entry : kKinds)
        if (entry.kind == kind)
            return &entry;
    return nullptr;
}

} // namespace

void EventCalendarItem::SetZoneOffset(std::int32_t minutesWest) {
    Values().zoneOffset = minutesWest;
}

std::int32_t EventCalendarItem::GetZoneOffset() {
    return Values().zoneOffset;
}

void EventCalendarItem::SetSortColumn(int column) {
    Values().sortColumn = column;
}

int EventCalendarItem::GetSortColumn() {
    return Values().sortColumn;
}

void EventCalendarItem::SetInterfaceLanguage(std::function<std::int32_t()> language) {
    Values().language = std::move(language);
}

void EventCalendarItem::SetClock(std::function<std::time_t()> clock) {
    Values().clock = std::move(clock);
}

std::time_t EventCalendarItem::Now() {
    return Values().clock ? Values().clock() : std::time(nullptr);
}

void EventCalendarItem::SetToNow() {
    const std::time_t now = Now();
    std::tm local{};
    localtime_r(&now, &local);
    FromFields(local, date, time);
}

void EventCalendarDisplayItem::SetToNow() {
    // The moment now, as the calendar's zone's wall clock shows it.
    const std::time_t zoned = Now() - static_cast<std::time_t>(GetZoneOffset()) * 60;
    // With an offset of -60 (an hour east of UTC), 12:00 UTC has been shifted to 13:00; gmtime_r
    // splits it without adding the machine's zone. GetStartTime reverses the shift.
    std::tm fields{};
    gmtime_r(&zoned, &fields);
    FromFields(fields, date, time);
}

void EventCalendarItem::Write(DataBuffer& buffer) const {
    buffer.WriteInt(status);
    buffer.WriteInt(kind);
    buffer.WriteInt(static_cast<std::int32_t>(date.GetWord()));
    buffer.WriteInt(static_cast<std::int32_t>(time.GetWord()));
    buffer.WriteString(firstText);
    buffer.WriteString(secondText);
    buffer.WriteInt(minutesBefore);
    buffer.WriteInt(minutesAfter);
    buffer.WriteInt(entryId);
    buffer.WriteInt(roomId);
    titles.Write(buffer);
    for (const std::int32_t word : words)
        buffer.WriteInt(word);
    // Read demands this closing block, though nothing is put in it.
    buffer.BeginBlock();
    buffer.EndBlock();
}

// Overwrites the entry field by field, so after a false answer it can hold a mix of new and old
// values and is not fit for use.
bool EventCalendarItem::Read(DataBuffer& buffer) {
    status = buffer.ReadInt();
    kind = buffer.ReadInt();
    date.SetWord(static_cast<std::uint32_t>(buffer.ReadInt()));
    time = PackedTime(static_cast<std::uint32_t>(buffer.ReadInt()));
    bool complete = buffer.ReadString(firstText, kMaxText);
    // The read stands left of && so that it runs even when the first text failed; otherwise this
    // text would be skipped and the fields after it read from the wrong place.
    complete = buffer.ReadString(secondText, kMaxText) && complete;
    minutesBefore = buffer.ReadInt();
    minutesAfter = buffer.ReadInt();
    entryId = buffer.ReadInt();
    roomId = buffer.ReadInt();
    titles = LanguageTextMap();
    // The count is checked against the bytes left before the loop relies on it: with 80 bytes
    // left, 10 titles pass and 11 are refused.
    const std::int32_t count = buffer.ReadInt();
    // Each title takes at least its language and its text's length.
    if (count < 0 || count > buffer.Available() / 8)
        return false;
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t language = buffer.ReadInt();
        SString title;
        if (!buffer.ReadString(title, kMaxTitle))
            return false;
        titles.Set(language, title);
    }
    for (std::int32_t& word : words)
        word = buffer.ReadInt();
    if (buffer.Available() < 4)
        return false;
    buffer.EnterBlock();
    buffer.LeaveBlock();
    return complete;
}

std::time_t EventCalendarItem::GetStartTime() const {
    // An entry at 20:00 with an offset of -60 starts at 19:00 UTC.
    return AsUtc(date, time) + static_cast<std::time_t>(GetZoneOffset()) * 60;
}

std::time_t EventCalendarItem::GetBeginTime() const {
    return GetStartTime() - static_cast<std::time_t>(minutesBefore) * 60;
}

std::time_t EventCalendarItem::GetEndTime() const {
    return GetStartTime() + static_cast<std::time_t>(minutesAfter) * 60;
}

bool EventCalendarItem::IsRunningNow() const {
    if ((status & kCancelled) != 0)
        return false;
    const std::time_t now = Now();
    // Both ends count: with 60 minutes either side, a 20:00 start runs from 19:00 to 21:00
    // inclusive.
    return GetBeginTime() <= now && now <= GetEndTime();
}

std::int32_t EventCalendarItem::GetImageIndex() const {
    // A cancelled entry is never running, but it takes the past picture only from its begin time
    // on; until then it keeps the picture of its kind.
    if (!IsRunningNow() && Now() >= GetBeginTime())
        return kPastImage;
    const KindText* entry = FindKind(kind);
    return entry ? entry->image : kOtherKindImage;
}

SString EventCalendarItem::GetCellText(int column) const {
    switch (column) {
    case TitleColumn:
        return GetTitleOrFallback(InterfaceLanguage());
    case RoomColumn:
        return GetRoomName();
    case KindColumn:
        return GetKindText();
    case DateColumn:
        return GetDateText();
    case TimeColumn:
        return GetTimeText();
    default:
        return SString("?");
    }
}

SString EventCalendarItem::GetRoomName() const {
    LobbyInquiry inquiry(kRoomInquiry, 0, roomId);
    // The cast is unchecked, so whoever answers kRoomInquiry must hand back a GroupItem.
    if (inquiry.Ask() && inquiry.answer)
        return static_cast<const GroupItem*>(inquiry.answer)->name;
    return knownRoomName;
}

SString EventCalendarItem::GetKindText() const {
    const KindText* entry = FindKind(kind);
    return GetPlainMessageText(entry ? entry->text : kOtherKindText, 1);
}

// Goes through the moment, so the day can differ from the stored one: 23:30 in a zone an hour west
// of the machine's becomes 00:30 of the next day.
void EventCalendarItem::GetLocalStart(PackedDate& localDate, PackedTime& localTime) const {
    const std::time_t start = GetStartTime();
    std::tm local{};
    localtime_r(&start, &local);
    FromFields(local, localDate, localTime);
}

SString EventCalendarItem::GetDateText() const {
    PackedDate localDate;
    PackedTime localTime;
    GetLocalStart(localDate, localTime);
    return localDate.ToText();
}

SString EventCalendarItem::GetTimeText() const {
    PackedDate localDate;
    PackedTime localTime;
    GetLocalStart(localDate, localTime);
    return localTime.ToShortText();
}

bool EventCalendarItem::IsLess(const EventCalendarItem& a, const EventCalendarItem& b) {
    switch (GetSortColumn()) {
    case DateColumn:
        return a.GetStartTime() < b.GetStartTime();
    case TimeColumn:
        return a.time.GetWord() < b.time.GetWord();
    default:
        // The cell texts are built anew for each comparison, so sorting by room makes two room
        // inquiries each time. Equal texts answer false both ways, as a sort needs.
        return std::string(a.GetCellText(GetSortColumn()).GetStr()) <
               std::string(b.GetCellText(GetSortColumn()).GetStr());
    }
}
