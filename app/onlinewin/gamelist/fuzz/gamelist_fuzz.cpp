// Fuzz target of the server's game list message: the input is the payload of a routed message
// of sub-type 16, read into the room's game list; every entry read is then shown in each column
// and sorted by each column, as the game list pane does.
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbyroommodel.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UserDataMessage message(GameItemList::kListSubType);
    if (size > 0)
        message.GetStream().Write(data, static_cast<std::int32_t>(size));
    GameItemList list;
    list.ReadFromMessage(message);
    for (int row = 0; row < static_cast<int>(list.items.size()); ++row)
        for (int column = 0; column <= GameItemList::kColumns; ++column)
            list.GetCellText(row, column);
    for (int column = 0; column < GameItemList::kColumns; ++column)
        list.Sort(column, column % 2 == 1);
    return 0;
}
