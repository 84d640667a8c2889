// Fuzz target of the game status records and their lists: the input is a payload read as a
// status list (type 106) and then, record by record, as routed status changes (sub-type 400)
// and as a finished game (sub-type 17) handed to a watch list that watches every listed
// player's session. A list never holds more than 4000 records; the watch list asks for each
// session at most once.
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/models/gamerecord.h"
#include "app/online/models/rzgamestatuschange.h"
#include "app/online/watchlist/watchlist.h"
#include "common/fuzz/scratchfile.h"
#include "platform/system/messagequeue.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

// Counts the watch requests instead of sending them.
class CountingManager : public QuarnLobbyManager {
public:
    using QuarnLobbyManager::QuarnLobbyManager;
    int Send(const SocketsMessage& message, std::int32_t) override {
        if (message.subType == RZGameStatusChange::kSubType)
            ++requests;
        return 0;
    }
    int requests = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto length = static_cast<std::int32_t>(size);
    SocketsMessage list(RZGameStatusChange::kListType, 1, 0);
    if (length > 0)
        list.GetStream().Write(data, length);
    RZGameStatusChangeList changes;
    const bool read = changes.FromMessage(list);
    if (changes.changes.size() > static_cast<std::size_t>(RZGameStatusChange::kMaxListCount) ||
        (!read && !changes.changes.empty()))
        std::abort();

    CountingManager manager(LogonIdentity("fuzz"), nullptr);
    WatchList watch(manager, std::filesystem::path(fuzz::ScratchFolder()) / "watchlist");
    watch.SetOutputs(WatchList::Outputs{});
    std::set<std::int32_t> asked;
    for (std::int32_t at = 0; at + 8 <= length; at += 20) {
        UserDataMessage change(RZGameStatusChange::kSubType);
        change.GetStream().Write(data + at, std::min(20, length - at));
        watch.PreDispatch(change);
        RZGameStatusChange record;
        record.FromMessage(change);
        watch.WatchSession(record.value);
        asked.insert(record.value);
    }
    if (manager.requests != static_cast<int>(asked.size()))
        std::abort();
    UserDataMessage game(GameRecord::kSubType);
    if (length > 0)
        game.GetStream().Write(data, length);
    watch.PreDispatch(game);
    watch.Shutdown();
    plat::MSG posted;
    while (plat::PeekMessage(&posted, nullptr, 0, 0, plat::PM_REMOVE))
        plat::DispatchMessage(&posted);
    return 0;
}
