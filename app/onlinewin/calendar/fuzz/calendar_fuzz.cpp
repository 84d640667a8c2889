// Fuzz target of the event calendar's server input: the input is a calendar message (230) read
// into the calendar's list (zone offset, count, entries), which is then sorted by every column
// and asked for every row's texts and picture; the same input is read as a single entry too.
#include "app/core/data/databuffer.h"
#include "app/onlinewin/calendar/eventcalendaritemlist.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DataBuffer payload;
    if (size > 0)
        payload.Write(data, static_cast<std::int32_t>(size));
    EventCalendarItemList list;
    list.ReadMessage(payload);
    for (int column = 0; column < EventCalendarItemList::kColumns; ++column) {
        list.Sort(column, column % 2 == 1);
        for (int row = 0; row < list.GetItemCount(); ++row) {
            list.GetCellText(row, column);
            list.GetElement(row)->GetImageIndex();
        }
    }
    payload.Rewind();
    EventCalendarDisplayItem entry;
    entry.Read(payload);
    DataBuffer written;
    entry.Write(written);
    EventCalendarItem::SetZoneOffset(0);
    EventCalendarItem::SetSortColumn(EventCalendarItem::DateColumn);
    return 0;
}
