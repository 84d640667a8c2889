// The readers of the lobby's game list and sessions: the input's first byte picks the reader,
// the rest is its payload. No reader may take more than the payload holds; what reads is used as
// the lobby uses it and written back, and must read back the same.
#include "app/core/data/databuffer.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/models/clientgameitem.h"
#include "app/online/models/rzgamestatuschange.h"
#include "app/online/models/sessiongameactiondata.h"
#include "app/online/models/tacticgamesession.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The buffer's position runs four ahead of the payload bytes consumed, hence the 4 in the bound.
// With a payload of 10 bytes a position of 14 means all of it was read, and 15 aborts.
void CheckInside(const DataBuffer& payload, std::int32_t length) {
    if (payload.GetPosition() > 4 + length)
        std::abort();
}

// A read item is turned into a start record, whose content is not compared, then written and read
// again. The round trip compares the game id and the game word, so a difference in another field
// goes unnoticed here.
void UseGameItem(DataBuffer& payload, std::int32_t length) {
    ClientGameItem item;
    const bool read = item.Read(payload);
    // Checked before the result is looked at, so a reader that gives up halfway is held to the
    // bound as well.
    CheckInside(payload, length);
    if (!read)
        return;
    RZStartGameData start;
    item.ToStartGameData(start);
    DataBuffer written;
    item.Write(written);
    // Writing leaves the position behind the last byte; the second read has to begin at the first.
    written.Rewind();
    ClientGameItem again;
    if (!again.Read(written) || again.gameId != item.gameId || again.gameWord != item.gameWord)
        std::abort();
}

void UseStatusList(const DataBuffer& payload) {
    SocketsMessage message(RZGameStatusChange::kListType, payload, 1, 0);
    RZGameStatusChangeList list;
    list.FromMessage(message);
    // The list is held to its entry limit whatever count the payload claims.
    if (list.changes.size() > static_cast<std::size_t>(RZGameStatusChange::kMaxListCount))
        std::abort();
    for (const RZGameStatusChange& change : list.changes)
        change.ToMessage();
}

void UseStatus(DataBuffer& payload, std::int32_t length) {
    RZGameStatusChange change;
    change.Read(payload);
    CheckInside(payload, length);
}

void UseAction(DataBuffer& payload, std::int32_t length) {
    SessionGameActionData action;
    // The result and the action pointer must agree both ways: success without an action aborts,
    // and so does a failure that leaves one behind.
    if (action.Read(payload) != (action.action != nullptr))
        std::abort();
    CheckInside(payload, length);
}

void UseTactics(DataBuffer& payload, std::int32_t length) {
    TacticsRecord record;
    // The size limit binds only a record that was read; a refused one may hold anything.
    if (record.Read(payload) && record.bytes.size() > TacticsRecord::kMaxBytes)
        std::abort();
    CheckInside(payload, length);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const auto length = static_cast<std::int32_t>(size - 1);
    DataBuffer payload(data + 1, length);
    payload.Rewind();
    // The remainder lets every byte value pick a reader: 7 gives 2, the single status, and 9 gives
    // 4, the tactics record.
    switch (data[0] % 5) {
    case 0:
        UseGameItem(payload, length);
        break;
    case 1:
        UseStatusList(payload);
        break;
    case 2:
        UseStatus(payload, length);
        break;
    case 3:
        UseAction(payload, length);
        break;
    default:
        UseTactics(payload, length);
        break;
    }
    return 0;
}
