#pragma once
// The calendar's list model: the entries of a calendar message (all but kind 2) in five
// columns (title, room, kind, date, time), sorted by the program-wide sort column.
#include "app/onlinewin/calendar/eventcalendaritem.h"
#include "app/onlinewin/calendar/vectorrefitemlist.h"

#include <cstdint>
#include <functional>

class DataBuffer;

class EventCalendarItemList : public VectorRefItemList<EventCalendarDisplayItem> {
public:
    static constexpr int kColumns = 5;
    static constexpr int kDefaultSortColumn = EventCalendarItem::DateColumn;
    // The most entries a message gives.
    static constexpr std::int32_t kMaxEntries = 10000;

    EventCalendarItemList();

    SString GetColumnTitle(int column) override;
    int GetDefaultColumnWidth(int column) override;
    // The column becomes the calendar's sort column, then the rows sort.
    bool Sort(int column, bool toggle) override;
    // The name of a room by its id; empty when unknown.
    using RoomNamer = std::function<SString(std::int32_t roomId)>;
    // The rows from a calendar message: the zone offset (kept program-wide), the count and
    // the entries, each with its room's name as the namer knows it. An entry that does not
    // read whole is dropped and reading ends there; the answer is the number of entries
    // listed.
    std::int32_t ReadMessage(DataBuffer& payload, const RoomNamer& roomName = {});
};
