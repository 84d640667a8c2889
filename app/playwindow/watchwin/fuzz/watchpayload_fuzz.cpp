// What a watched game takes from outside, on any bytes: the first byte chooses the form, the
// rest is its payload. 0: a whole-game record of the server (routed 17) for the session; 1: a
// series of the server's game actions (routed 200) while following; 2: a relayed PGN file
// taken over by the chairman's transmission (twice: a first state and the same again); 3: a
// "Broadcast.list" file. Damaged input must be refused or taken whole, never read out of
// bounds.
#include "app/chess/rzgame.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/models/gamerecord.h"
#include "app/online/models/sessiongameactiondata.h"
#include "app/online/models/sessiongamekernel.h"
#include "app/online/models/watchsession.h"
#include "app/pgn/pgndatabase.h"
#include "app/playwindow/watchwin/broadcastlist.h"
#include "app/playwindow/watchwin/serverpgntransmission.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Put into the messages and records below in place of any id from the input, so that they concern
// the watched session.
constexpr std::int32_t kWatchedSession = 3211;

class FuzzWinLink : public GameSessionWinLink {
public:
    void SetDisplayFlags(std::uint32_t value) override { flags = value; }
    std::uint32_t GetDisplayFlags() const override { return flags; }
    SessionGameKernel* GetKernel() const override { return kernel; }
    SessionGameKernel* kernel = nullptr;
    std::uint32_t flags = GameSession::kWatchFlags;
};

// A watch session with its kernel, the chairman's when asked.
struct Watched {
    // The order follows the dependencies: the session takes the link, the kernel takes the
    // session, and only then can the link learn its kernel.
    explicit Watched(bool chairman) {
        RZStartGameData start;
        start.sessionId = kWatchedSession;
        session = std::make_unique<WatchSession>(nullptr, start, chairman);
        auto owned = std::make_unique<FuzzWinLink>();
        FuzzWinLink* window = owned.get();
        session->SetWinLink(std::move(owned));
        kernel = std::make_unique<SessionGameKernel>(new RZGame, true, &link, ticks, session.get());
        window->kernel = kernel.get();
    }
    // Runs before the members go, so the link is released while the kernel it points to still
    // exists.
    ~Watched() { session->SetWinLink(nullptr); }
    // The kernel receives the link and the ticks from outside; declared first, they are destroyed
    // after it.
    GameKernelWinLink link;
    ManualClockTickSource ticks;
    std::unique_ptr<WatchSession> session;
    std::unique_ptr<SessionGameKernel> kernel;
};

SocketsMessage MessageOf(std::uint16_t subType, const std::uint8_t* data, std::size_t size) {
    UserDataMessage message(subType);
    message.GetStream().Write(data, static_cast<std::int32_t>(size));
    message.aux2 = kWatchedSession;
    return message;
}

void GameRecordOf(const std::uint8_t* data, std::size_t size) {
    Watched watched(false);
    SocketsMessage message = MessageOf(GameRecord::kSubType, data, size);
    GameRecord record;
    if (record.FromMessage(message)) {
        // The id read from the bytes is overwritten; a random one would hardly ever be the watched
        // session's.
        record.value1 = kWatchedSession;
        watched.session->TakeGame(record);
    }
}

// Reads records one after another from a single buffer and hands them to the same session, so each
// action meets the state that the earlier ones left.
void ActionsOf(const std::uint8_t* data, std::size_t size) {
    Watched watched(false);
    DataBuffer buffer;
    buffer.Write(data, static_cast<std::int32_t>(size));
    buffer.Rewind();
    // At most 64 records are taken, which bounds the time a long input can use.
    for (int count = 0; count < 64 && buffer.Available() > 0; ++count) {
        SessionGameActionData record;
        // After a refused record the start of the next one is unknown, so the series ends.
        if (!record.Read(buffer))
            break;
        record.sessionId = kWatchedSession;
        watched.session->HandleGameMessage(record);
    }
}

void RelayFileOf(const std::uint8_t* data, std::size_t size) {
    // Named once per process; the id keeps fuzzers running in parallel from sharing a file.
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("ardenix-relay-" + std::to_string(getpid()) + ".pgn");
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        // The database is opened from a real file, and the block closes it before the file is
        // removed.
        PgnDatabase games(file.string().c_str(), false, false);
        if (games.openError == 0) {
            Watched watched(true);
            watched.kernel->SetSessionControl(true);
            // The transmission gets a different path from the database's; the games reach it
            // through the direct calls below.
            ServerPgnTransmission transmission(*watched.session, *watched.kernel,
                                               SString("/nonexistent/ardenix-relay.pgn"), -1);
            transmission.OnPgnChanged(&games);
            transmission.OnPgnChanged(&games);
        }
    }
    // The forms with an error code do not throw, so a file that was never made does not count as a
    // crash.
    std::error_code error;
    std::filesystem::remove(file, error);
    std::filesystem::remove(std::filesystem::path(file).replace_extension(".pgi"), error);
}

// Covers reading and writing: the list's destructor at the end of the block saves whatever Load
// accepted, so the folder can only be removed after it.
void BroadcastListOf(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix-broadcast-" + std::to_string(getpid()));
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::ofstream(folder / BroadcastList::kFileName, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        BroadcastList list(folder.string());
        list.Load();
        list.GetPath(3211);
    }
    std::filesystem::remove_all(folder, error);
}

} // namespace

// Entry point called by libFuzzer. The first byte modulo 4 chooses the form, so 6 leads to the
// relay file; an empty input has no such byte and is passed over.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    switch (data[0] % 4) {
    case 0:
        GameRecordOf(data + 1, size - 1);
        break;
    case 1:
        ActionsOf(data + 1, size - 1);
        break;
    case 2:
        RelayFileOf(data + 1, size - 1);
        break;
    default:
        BroadcastListOf(data + 1, size - 1);
        break;
    }
    return 0;
}
