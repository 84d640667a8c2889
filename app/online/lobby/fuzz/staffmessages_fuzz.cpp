// Fuzz target of the product lobby manager's staff messages: each input is a run of messages,
// each a 1-byte choice of the staff type (401, 403, 406, 411, 414, 416, 419, 422, 426, 437,
// 439, 445, 447, 449, 454), a 2-byte payload length and that many payload bytes, dispatched in
// order with every staff dialog confirming what it was given. A broadcast accounting list
// never shows more than 100 entries.
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/quarnlobbymanager.h"
#include "platform/system/messagequeue.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

constexpr std::uint16_t kStaffTypes[] = {401, 403, 406, 411, 414, 416, 419, 422,
                                         426, 437, 439, 445, 447, 449, 454};

// Sends nowhere.
class QuietManager : public QuarnLobbyManager {
public:
    using QuarnLobbyManager::QuarnLobbyManager;
    int Send(const SocketsMessage&, std::int32_t) override { return 0; }
};

void ConfirmEverything() {
    auto& staff = QuarnLobbyManager::StaffDialogs::Get();
    staff.openUsers = [](QuarnLobbyManager&, std::int32_t) { return true; };
    staff.userRecord = [](SocketsMessage& record) { record.GetReadStream(); };
    staff.greeting = [](GreetingRecord&) { return true; };
    staff.statistics = [](SocketsMessage&) {};
    staff.serverMessage = [](DataBuffer&) { return true; };
    staff.broadcasts = [](std::vector<QuarnLobbyManager::BroadcastAccount>& accounts) {
        if (accounts.size() > QuarnLobbyManager::kMaxBroadcastEntries)
            std::abort();
        return true;
    };
    staff.okCancel = [](const SString&) { return true; };
    LobbyDialogs::Get().textInput = [](const SString&, SString& text) {
        text = "Fuzzed";
        return true;
    };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ConfirmEverything();
    {
        QuietManager manager(LogonIdentity("staff"), nullptr);
        manager.RequestNewAccount("word");
        std::size_t at = 0;
        while (size - at >= 3) {
            const std::uint16_t type = kStaffTypes[data[at] % std::size(kStaffTypes)];
            std::size_t length = static_cast<std::size_t>(data[at + 1] | (data[at + 2] << 8));
            at += 3;
            if (length > size - at)
                length = size - at;
            SocketsMessage message(type, 1, 0);
            if (length > 0)
                message.GetStream().Write(data + at, static_cast<std::int32_t>(length));
            at += length;
            manager.Dispatch(message);
        }
        plat::MSG posted;
        while (plat::PeekMessage(&posted, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&posted);
    }
    QuarnLobbyManager::StaffDialogs::Get() = {};
    LobbyDialogs::Get() = LobbyDialogs();
    return 0;
}
