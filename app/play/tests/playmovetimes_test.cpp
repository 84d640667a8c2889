// The time a played move took, as the play kernel stores it in the move's time annotation, read
// back the same by everything that shows or exports it: the clock rebuilt from the game, the
// notation's time text, the PGN export's "[%emt" command, and the game saved in the played-games
// database and opened again.
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/core/dates/packeddate.h"
#include "app/db/database/rzgdatabase.h"
#include "app/notation/model/movetimetext.h"
#include "app/pgn/filepgn.h"
#include "app/play/gameclocktimes.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace playtest {
namespace {

// One time in its three forms. The texts follow different rounding: 99 hundredths is cut to "0.9"
// in the notation, but becomes a full second in the PGN command, which has no fractions.
struct MoveTimeCase {
    const char* name;
    const char* move;
    // The exact time put on the clock. 359999 is 3599.99 seconds and both texts show it as a full
    // hour; 372345 is 3723.45 seconds, shown as 1:02:03 with the fraction dropped.
    std::int32_t hundredths;
    const char* notationText;
    const char* pgnCommand;
};

// One ply each, White and Black in turn; five plies make a game worth saving.
constexpr std::array<MoveTimeCase, 5> kMoveTimeCases = {{
    {"NoTimeAtAll", "e2e4", 0, "0", "[%emt 0:00:00]"},
    {"NinetyNineHundredths", "e7e5", 99, "0.9", "[%emt 0:00:01]"},
    {"FifteenSeconds", "g1f3", 1500, "15", "[%emt 0:00:15]"},
    {"JustUnderAnHour", "b8c6", 359999, "1:00:00", "[%emt 1:00:00]"},
    {"OverAnHour", "f1b5", 372345, "1:02:03", "[%emt 1:02:03]"},
}};

class PlayMoveTimesTest : public PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        kernel->SetView(&playView);
        GameDocument::PlayGameKernel::PlaySettings settings;
        // The tests read the times back from the moves' annotations, so storing them is switched
        // on before the first move is played.
        settings.storeMoveTimes = true;
        kernel->SetPlaySettings(settings);
        // Five plies leave the game unfinished, and starting a new game then asks for a result.
        // Answering with a draw lets the save go ahead; a cancel would keep the old game.
        playView.askAdjudication = [](int, int& chosen) {
            chosen = GameDocument::PlayGameKernel::kDraw;
            return true;
        };
    }
    // Plays every case's move with the clock running for the case's time.
    void PlayTheCases() {
        // The tick source moves only when Advance is called, so each ply uses exactly its case's
        // time however long the test itself runs.
        for (const MoveTimeCase& c : kMoveTimeCases) {
            kernel->StartClock(false);
            ticks.Advance(c.hundredths);
            ASSERT_TRUE(UserPlays(c.move)) << c.name;
        }
    }
    // Plies count from zero, so ply 0 is White's first move. The cursor is a temporary, but the
    // block is reached through the game's move and is read after the cursor has gone, so the game
    // must outlive the pointer.
    static const MoveAnnoBlock* BlockOf(RZGame& game, int ply) {
        return GameCursor(&game).GetMove(ply).annotations;
    }
};

TEST_F(PlayMoveTimesTest, AStoredMoveTimeReadsTheSameInTheClockTheNotationAndThePgn) {
    // A fatal assertion inside a helper only leaves the helper. This wrapper ends the test as
    // well, so nothing below reads moves that were never played.
    ASSERT_NO_FATAL_FAILURE(PlayTheCases());
    RZGame& game = kernel->GetGame();
    FilePgn pgn;
    std::string exported;
    pgn.WriteGameToText(game, exported);
    std::replace(exported.begin(), exported.end(), '\n', ' '); // the writer wraps its lines
    // The clock still holds the times from play. Clearing them means the values checked below can
    // only come from the annotations.
    kernel->GetClock().ClearUsed();
    kernel->RebuildClockFromMoveTimes();

    for (int ply = 0; ply < static_cast<int>(kMoveTimeCases.size()); ++ply) {
        const MoveTimeCase& c = kMoveTimeCases[ply];
        SCOPED_TRACE(c.name);
        const MoveAnnoBlock* block = BlockOf(game, ply);
        // HasTime is required for the first case too: a move that took no time still stores a time
        // of zero, which differs from having none.
        ASSERT_TRUE(block != nullptr && block->HasTime());
        const PackedTime stored(static_cast<std::uint32_t>(block->GetTime()));
        EXPECT_EQ(static_cast<std::int32_t>(stored.ToHundredths()), c.hundredths)
            << "the annotation holds a packed time";
        EXPECT_EQ(MoveTimeHundredths(block), c.hundredths);
        EXPECT_EQ(kernel->GetClock().UsedOnPly(ply), c.hundredths) << "rebuilt from the game";
        EXPECT_EQ(std::string(MoveTimeText(stored.GetWord()).GetStr()), c.notationText);
        // The command contains a space, where a wrapped line could have split it, hence the
        // replacement above. The five commands all differ, so one ply's text cannot pass for
        // another's.
        EXPECT_NE(exported.find(c.pgnCommand), std::string::npos) << exported;
    }

    // This kernel holds an empty game of its own. Its clock gets the times from the game passed
    // in, without that game being set in the kernel.
    GameDocument::PlayGameKernel other{new RZGame, true, &link, ticks};
    ApplyGameClockTimes(other, game);
    for (int ply = 0; ply < static_cast<int>(kMoveTimeCases.size()); ++ply)
        EXPECT_EQ(other.GetClock().UsedOnPly(ply), kMoveTimeCases[ply].hundredths)
            << kMoveTimeCases[ply].name << ": the clock of a game handed to another kernel";
}

TEST_F(PlayMoveTimesTest, ACorrectedPlyTimeIsStoredPacked) {
    ASSERT_NO_FATAL_FAILURE(PlayTheCases());
    // The correction is added to the stored time and does not replace it. Ply 3 is b8c6 with
    // 359999, so 359999 + 6000 = 365999 hundredths, which is 1 hour, 0 minutes, 59 seconds and 99
    // hundredths.
    kernel->CorrectPlyTime(6000, 3);
    const MoveAnnoBlock* block = BlockOf(kernel->GetGame(), 3);
    ASSERT_NE(block, nullptr);
    const PackedTime stored(static_cast<std::uint32_t>(block->GetTime()));
    EXPECT_EQ(stored.ToHundredths(), 365999u);
    EXPECT_EQ(stored.GetHours(), 1u);
    EXPECT_EQ(stored.GetMinutes(), 0u);
    EXPECT_EQ(stored.GetSeconds(), 59u);
    EXPECT_EQ(stored.GetHundredths(), 99u);
}

TEST_F(PlayMoveTimesTest, ASavedGameKeepsItsMoveTimesWhenOpenedAgain) {
    ASSERT_NO_FATAL_FAILURE(PlayTheCases());
    // The raw packed words are kept before the new game replaces the one they are read from.
    // Comparing words and not only hundredths shows that the database returns the stored form
    // unchanged.
    std::array<std::int32_t, kMoveTimeCases.size()> words{};
    for (int ply = 0; ply < static_cast<int>(words.size()); ++ply)
        words[ply] = BlockOf(kernel->GetGame(), ply)->GetTime();
    ASSERT_TRUE(kernel->NewGameAskVariant(false));

    RzgDatabase database(SString(manager->path.c_str()), false, false);
    ASSERT_EQ(database.GetGameCount(), 1);
    RZGame saved;
    // Games in the database are numbered from 1, and a return value of 0 means the game was
    // loaded.
    ASSERT_EQ(database.LoadGame(1, &saved, 0), 0);
    for (int ply = 0; ply < static_cast<int>(words.size()); ++ply) {
        const MoveAnnoBlock* block = BlockOf(saved, ply);
        ASSERT_TRUE(block != nullptr && block->HasTime()) << kMoveTimeCases[ply].name;
        EXPECT_EQ(block->GetTime(), words[ply]) << kMoveTimeCases[ply].name << ": the same word";
        EXPECT_EQ(MoveTimeHundredths(block), kMoveTimeCases[ply].hundredths)
            << kMoveTimeCases[ply].name;
    }

    // The same game again, now through the kernel's own loading path. The rebuild then fills the
    // clock from the annotations that came out of the database.
    ASSERT_TRUE(kernel->LoadGameFromDatabase(database, 1));
    kernel->RebuildClockFromMoveTimes();
    for (int ply = 0; ply < static_cast<int>(words.size()); ++ply)
        EXPECT_EQ(kernel->GetClock().UsedOnPly(ply), kMoveTimeCases[ply].hundredths)
            << kMoveTimeCases[ply].name << ": the reopened game's clock";
}

} // namespace
} // namespace playtest
