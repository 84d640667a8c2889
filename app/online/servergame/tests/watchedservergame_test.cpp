// The loopback server's played-games scene answers a spectator's request for the whole game
// with a record of the start position, then the moves played so far: the record is the one the
// program writes for a game without moves and reads back (set ARDENIX_WRITE_FIXTURES=1 to
// write it anew).
#include "app/chess/gamesnapshot.h"
#include "app/chess/rzgame.h"
#include "app/core/data/databuffer.h"
#include "app/online/models/gamerecord.h"
#include "common/testing/testfolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The scene's game.
constexpr std::int32_t kSceneGame = 3301;

TEST(WatchedServerGame, TheScenesStartRecordIsTheRecordTheProgramWritesAndReads) {
    GameWithCursor game;
    // A new game's teams carry the current year; the stored record was written in 2026.
    game.game->header.whiteTeam.Year = 2026;
    game.game->header.blackTeam.Year = 2026;
    GameRecord record(&game, kSceneGame);
    DataBuffer buffer;
    record.WritePayload(buffer);
    const std::string written(reinterpret_cast<const char*>(buffer.GetData()),
                              static_cast<std::size_t>(buffer.GetDataLength()));
    const std::filesystem::path fixture =
        ardenix_testing::SourcePath("testing/lobbyserver/scenes/servergamestart.bin");
    if (std::getenv("ARDENIX_WRITE_FIXTURES"))
        std::ofstream(fixture, std::ios::binary) << written;
    std::ifstream in(fixture, std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    EXPECT_EQ(stored, written);

    UserDataMessage message(GameRecord::kSubType);
    message.GetStream().Write(stored.data(), static_cast<std::int32_t>(stored.size()));
    GameRecord read;
    ASSERT_TRUE(read.FromMessage(message));
    EXPECT_EQ(read.value1, kSceneGame);
    ASSERT_NE(read.game, nullptr);
    EXPECT_EQ(read.game->game->body.mainLine.GetCount(), 0);
}

} // namespace
