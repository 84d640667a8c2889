// The content of a followed PGN source, which comes from outside, on any bytes: read as a PGN
// collection and brought into a kernel's game by the follower twice (a first version and the
// same again). Damaged content must end in a game or none, never in a stray read.
#include "app/chess/rzgame.h"
#include "app/game/follow/livegamefollower.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/pgn/pgndatabase.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// The clock side of a play kernel, which does nothing.
class QuietFollowedPlay : public FollowedPlayKernel {
public:
    bool IsClockInputOpen() const override { return false; }
    bool HasClockTimer() const override { return true; }
    void ShowTimes(std::int32_t, std::int32_t) override {}
    void ApplyGameClock() override {}
};

// A user who picks the first game from the list and keeps the offered number.
class FirstGameChoice : public TransmittedGameView {
public:
    int ChooseGame(Database&) override { return 1; }
    int AskNumber(int, int defaultValue, int, int) override { return defaultValue; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("ardenix-fetched-" + std::to_string(getpid()) + ".pgn");
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        PgnDatabase games(file.string().c_str(), false, false);
        if (games.openError == 0) {
            GameKernelWinLink link;
            GameDocument::MiniGameKernel kernel(new RZGame, true, &link);
            QuietFollowedPlay play;
            LiveGameFollower follower(kernel, play, "/nonexistent/ardenix-fetched.pgn", "", "");
            follower.SetView(std::make_unique<FirstGameChoice>());
            follower.OnTransmission(&games);
            follower.OnTransmission(&games);
        }
    }
    std::error_code error;
    std::filesystem::remove(file, error);
    std::filesystem::remove(std::filesystem::path(file).replace_extension(".pgi"), error);
    return 0;
}
