/*
 * Checks a time-control criterion on three levels: against a bare table of bytes, against a game
 * in memory, and against a game stored in an annotation file. The helpers build a table with one
 * filled period and a criterion with just its kind set, so each test switches on only the ranges
 * it needs. A match answers 0 and a miss kNoMatch, so the results must not be read as truth
 * values.
 */
#include "app/db/search/timecontrolcriterion.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/chess/annoentry.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/core/data/byteorder.h"
#include "app/db/files/filestatus.h"
#include "app/db/members/filerza.h"
#include "app/db/tests/testfiles.h"

namespace {

constexpr std::int32_t kTimeControlNoMatch = TimeControlCriterion::kNoMatch;
constexpr std::int32_t kBlitz = 1, kTournament = 2;

// A time-control table whose first period has the type, base time and increment (hundredths
// of a second); the two further periods are empty.
std::unique_ptr<AnnoObject> Table(int type, std::uint32_t time, std::uint32_t increment) {
    // Three periods of 11 bytes make 33. In each, the base time takes bytes 0 to 3, the increment
    // 4 to 7, a 16-bit value 8 and 9, and the type byte 10, with the numbers big-endian.
    std::vector<std::uint8_t> bytes(33, 0);
    byteorder::PutBE32(bytes.data(), time);
    byteorder::PutBE32(bytes.data() + 4, increment);
    byteorder::PutBE16(bytes.data() + 8, 40);
    bytes[10] = static_cast<std::uint8_t>(type);
    return std::make_unique<StoredAnnoObject>(std::move(bytes));
}

// Leaves both ranges switched off, so in the tests below such a criterion accepts a table by its
// type alone.
TimeControlCriterion Criterion(std::int32_t kind) {
    TimeControlCriterion criterion;
    criterion.kind = kind;
    return criterion;
}

} // namespace

TEST(TimeControlCriterion, ResetAndActive) {
    TimeControlCriterion criterion = Criterion(kTournament);
    // A kind alone does not make the criterion active; one range must be switched on as well.
    // Further down, kind 3 is inactive although incOn is still set.
    EXPECT_FALSE(criterion.IsActive());
    criterion.incOn = 1;
    EXPECT_TRUE(criterion.IsActive());
    criterion.kind = 3;
    EXPECT_FALSE(criterion.IsActive());
    criterion.timeMax = 5;
    criterion.Reset();
    EXPECT_EQ(criterion.kind, 0);
    EXPECT_EQ(criterion.timeMin, 0);
    EXPECT_EQ(criterion.timeMax, 999);
    EXPECT_EQ(criterion.incMax, 999);
    EXPECT_EQ(criterion.incOn, 0);
}

// Limits are whole minutes for the base time and whole seconds for the increment, while tables
// hold hundredths of a second: 90 minutes is 90 * 60 * 100 = 540000. Both limits are inclusive and
// compared without rounding: 539999 misses, and an increment of 301 misses a maximum of 3 seconds.
// The tournament kind takes type 1, the blitz kind types 0, 3 and 4.
TEST(TimeControlCriterion, KindsAndRanges) {
    TimeControlCriterion tournament = Criterion(kTournament);
    tournament.timeOn = 1;
    tournament.timeMin = 90;
    tournament.timeMax = 120;
    TimeControlCriterion blitz = Criterion(kBlitz);
    blitz.incOn = 1;
    blitz.incMin = 2;
    blitz.incMax = 3;
    const struct {
        const TimeControlCriterion* criterion;
        int type;
        std::uint32_t time, increment;
        std::int32_t expected;
    } cases[] = {
        {&tournament, 1, 540000, 0, 0}, // 90 minutes
        {&tournament, 1, 546000, 0, 0}, // 91 minutes
        {&tournament, 1, 720000, 0, 0}, // 120 minutes
        {&tournament, 1, 726000, 0, kTimeControlNoMatch},
        {&tournament, 1, 539999, 0, kTimeControlNoMatch},
        {&tournament, 0, 540000, 0, kTimeControlNoMatch},
        {&tournament, 3, 540000, 0, kTimeControlNoMatch},
        {&tournament, 4, 540000, 0, kTimeControlNoMatch},
        {&blitz, 0, 30000, 200, 0},
        {&blitz, 3, 30000, 300, 0},
        {&blitz, 4, 30000, 250, 0},
        {&blitz, 4, 30000, 301, kTimeControlNoMatch},
        {&blitz, 0, 30000, 100, kTimeControlNoMatch},
        {&blitz, 1, 30000, 200, kTimeControlNoMatch},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<AnnoObject> table = Table(c.type, c.time, c.increment);
        EXPECT_EQ(c.criterion->Match(table.get()), c.expected)
            << c.type << " " << c.time << " " << c.increment;
    }
    EXPECT_EQ(tournament.Match(nullptr), kTimeControlNoMatch);
    EXPECT_EQ(Criterion(0).Match(Table(1, 0, 0).get()), kTimeControlNoMatch);
    // Ten bytes end just before the type byte at offset 10, so the first period is incomplete and
    // cannot match.
    const StoredAnnoObject shortTable(std::vector<std::uint8_t>(10, 1));
    EXPECT_EQ(Criterion(kBlitz).Match(&shortTable), kTimeControlNoMatch);
}

TEST(TimeControlCriterion, GameInMemoryUsesTheGameLevelBlock) {
    RZGame game;
    const TimeControlCriterion criterion = Criterion(kTournament);
    EXPECT_EQ(criterion.MatchGame(game), kTimeControlNoMatch);
    // An annotation block that holds text but no time control still counts as a miss.
    game.body.GetGameAnnotations().SetText(SString("played at the club"), 0, 7);
    EXPECT_EQ(criterion.MatchGame(game), kTimeControlNoMatch);
    game.body.GetGameAnnotations().SetTimeControl(Table(1, 540000, 3000));
    EXPECT_EQ(criterion.MatchGame(game), 0);
}

TEST(TimeControlCriterion, StoredGameReadsTheFirstRecord) {
    const TimeControlCriterion criterion = Criterion(kTournament);
    // Writes one game with its table either at game level or at move 4. The file object is
    // destroyed on return, before the test opens the same path for reading, and the returned
    // header is the one the writing calls were given.
    const auto store = [](ScratchDir& dir, bool gameLevel) {
        FileRza file(dir.SPath("db.rzh"), "rza", true);
        GameHeader header;
        header.record.InitGame();
        header.gameNumber = 1;
        MoveAnnoBlock block;
        block.SetTimeControl(Table(1, 540000, 0));
        EXPECT_EQ(file.WriteProlog(header), EC_OK);
        EXPECT_EQ(file.WriteBlock(block, gameLevel ? FileRza::kGameMoveNumber : 4), EC_OK);
        EXPECT_EQ(file.FinishGame(header), EC_OK);
        return header;
    };
    // Each variant gets its own directory because both are stored under the same file name.
    ScratchDir gameLevelDir, moveDir;
    const GameHeader gameLevel = store(gameLevelDir, true);
    const GameHeader onAMove = store(moveDir, false);
    FileRza gameLevelFile(gameLevelDir.SPath("db.rzh"), "rza", false);
    FileRza moveFile(moveDir.SPath("db.rzh"), "rza", false);
    EXPECT_EQ(criterion.MatchStoredGame(gameLevel, gameLevelFile), 0);
    EXPECT_EQ(criterion.MatchStoredGame(onAMove, moveFile), kTimeControlNoMatch);
    // Has the same game number as the stored game but never went through the writing calls; the
    // number alone does not lead to the annotations.
    GameHeader bare;
    bare.record.InitGame();
    bare.gameNumber = 1;
    EXPECT_EQ(criterion.MatchStoredGame(bare, gameLevelFile), kTimeControlNoMatch);
}
