// Fuzz target of the game sessions' dispatch: each input is a run of messages, each a 1-byte
// kind (selecting a session game action 200, a session action 220, a clock state 21, a clock
// correction 38, an observer list 36, a session request 400 or the publishing point 851), a
// 1-byte session choice (one of the two open sessions, or an unknown id), a 2-byte payload
// length and that many payload bytes, handed to the lobby manager's receive runner in order.
// The two sessions (a chairman's and an observer's) each have a session kernel; whatever
// comes, they keep a game their cursor stands in.
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/gamesession.h"
#include "app/online/models/sessiongamekernel.h"
#include "platform/system/messagequeue.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr std::uint16_t kKinds[][2] = {{1000, 200}, {1000, 220}, {1000, 21}, {1000, 38},
                                       {1000, 36},  {1000, 400}, {851, 0}};
constexpr std::int32_t kSessions[] = {4101, 4102, 4999};

// A window of a fuzzed session: its kernel on a game of its own.
class FuzzBoard : public GameSessionWinLink {
public:
    explicit FuzzBoard(GameSession& session)
        : kernel(new RZGame, true, &kernelLink, ticks, &session) {}
    void SetDisplayFlags(std::uint32_t value) override { flags = value; }
    std::uint32_t GetDisplayFlags() const override { return flags; }
    SessionGameKernel* GetKernel() const override {
        return const_cast<SessionGameKernel*>(&kernel);
    }

    GameKernelWinLink kernelLink;
    ManualClockTickSource ticks;
    SessionGameKernel kernel;
    std::uint32_t flags = 0;
};

GameSession* OpenSession(LobbyManager& manager, std::int32_t id, bool chairman) {
    RZStartGameData start;
    start.sessionId = id;
    start.flags = GameSession::kKickAllowedFlag;
    GameSession* session =
        manager.AddSession(std::make_unique<GameSession>(nullptr, &start, chairman));
    session->SetWinLink(std::make_unique<FuzzBoard>(*session));
    return session;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LobbyDialogs::Get().openAddress = [](const std::string&) { return true; };
    LobbyManager manager(LogonIdentity("fuzz"), nullptr);
    OpenSession(manager, kSessions[0], true);
    OpenSession(manager, kSessions[1], false);
    std::size_t at = 0;
    while (size - at >= 4) {
        const auto& kind = kKinds[data[at] % (sizeof(kKinds) / sizeof(kKinds[0]))];
        SocketsMessage message(kind[0], 1, 0);
        message.subType = kind[1];
        message.aux2 = kSessions[data[at + 1] % 3];
        std::size_t length = data[at + 2] | (static_cast<std::size_t>(data[at + 3]) << 8);
        at += 4;
        if (length > size - at)
            length = size - at;
        if (length > 0)
            message.GetStream().Write(data + at, static_cast<std::int32_t>(length));
        at += length;
        manager.RunReceiveQueue(message);
    }
    for (const std::int32_t id : {kSessions[0], kSessions[1]}) {
        GameSession* session = manager.FindSession(id);
        // A session leaves only by a leave of the user himself (kind 400, code 405).
        if (!session)
            continue;
        SessionGameKernel* kernel = session->GetKernel();
        if (!kernel || kernel->GetCursor().GetPly() < 0)
            std::abort();
        session->SetWinLink(nullptr);
    }
    plat::MSG posted;
    while (plat::PeekMessage(&posted, nullptr, 0, 0, plat::PM_REMOVE))
        plat::DispatchMessage(&posted);
    return 0;
}
