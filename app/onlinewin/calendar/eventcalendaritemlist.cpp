/*
 * Answers questions about the five columns and rebuilds the rows from a calendar message. Sorting
 * goes through a program-wide sort column that the entries' comparison reads, so it is set before
 * the base class sorts. Reading likewise sets the program-wide zone offset, on which each entry's
 * start depends.
 */
#include "app/onlinewin/calendar/eventcalendaritemlist.h"

#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"

namespace {

constexpr std::int32_t kColumnTitles[EventCalendarItemList::kColumns] = {3285, 3286, 1324, 2229,
                                                                         80};
// The five columns fit the lobby's pane of the calendar, the date and time included.
constexpr int kColumnWidths[EventCalendarItemList::kColumns] = {220, 120, 80, 80, 56};
constexpr int kOtherColumnWidth = 20;

} // namespace

EventCalendarItemList::EventCalendarItemList()
    : VectorRefItemList<EventCalendarDisplayItem>(kColumns) {
    name = SString("VectorRefListItems");
}

SString EventCalendarItemList::GetColumnTitle(int column) {
    return column >= 0 && column < kColumns ? GetPlainMessageText(kColumnTitles[column])
                                            : SString("?");
}

int EventCalendarItemList::GetDefaultColumnWidth(int column) {
    return column >= 0 && column < kColumns ? kColumnWidths[column] : kOtherColumnWidth;
}

bool EventCalendarItemList::Sort(int column, bool toggle) {
    EventCalendarItem::SetSortColumn(column);
    return ItemList::Sort(column, toggle);
}

std::int32_t EventCalendarItemList::ReadMessage(DataBuffer& payload, const RoomNamer& roomName) {
    Clear();
    // Rewinding makes the reading begin at the zone offset, wherever the payload's position was
    // left.
    payload.Rewind();
    EventCalendarItem::SetZoneOffset(payload.ReadInt());
    const std::int32_t count = payload.ReadInt();
    std::int32_t listed = 0;
    // The count comes from the message, so the loop also stops at kMaxEntries and when the bytes
    // run out.
    for (std::int32_t k = 0; k < count && k < kMaxEntries && payload.Available() > 0; ++k) {
        EventCalendarDisplayItem entry;
        if (!entry.Read(payload))
            break;
        if (entry.kind == EventCalendarItem::kHiddenKind)
            continue;
        // The room's name is not part of the wire form, so it is added before the entry goes into
        // the list.
        if (roomName)
            entry.knownRoomName = roomName(entry.roomId);
        Append(entry);
        ++listed;
    }
    return listed;
}
