// The odds start positions: each of the 15 entries changes the starting position as its odds
// say and names the side that gives them; entries 0 and 1 take a pawn of a random file; the
// question preselects the last choice (entry 0 for -1) and Cancel leaves the position alone.
#include "app/playwindow/quarndialogs/oddsposition.h"

#include "app/chess/board.h"
#include "app/chess/position.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/dialogs/options/variablehierarchy.h"
#include "app/playwindow/quarndialogs/tests/quarndialogtesthelpers.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A new position of standard chess, owned by the caller.
std::unique_ptr<Position> StandardPosition() {
    return std::unique_ptr<Position>(CreatePosition(0));
}

// Turns a square's name into its index: "e4" becomes file 4 and rank 3, both counted from 0. The
// name is not checked, so it must be a lower-case file letter followed by a rank digit.
int Sq(const char* name) {
    return MakeSquare(name[0] - 'a', name[1] - '1');
}

// The expected difference from the starting position. A pawn that has advanced appears twice: its
// old square in emptied and its new one in whitePawnsAdded.
struct OddsCase {
    int entry;
    const char* text;
    std::vector<const char*> emptied;
    std::vector<const char*> whitePawnsAdded;
    bool whiteGives;
};

void PrintTo(const OddsCase& c, std::ostream* out) {
    *out << c.entry << " " << c.text;
}

class OddsEntry : public QuarnDialogTest, public ::testing::WithParamInterface<OddsCase> {};

TEST_P(OddsEntry, ChangesTheStartingPositionAndNamesTheGiver) {
    const OddsCase& c = GetParam();
    // Ties the entry's number to its text, so that reordering the list fails here instead of
    // quietly testing other odds.
    ASSERT_EQ(OddsPositions::EntryTexts().at(static_cast<std::size_t>(c.entry)), SString(c.text));
    const auto start = StandardPosition();
    start->SetStartPosition();
    const auto position = StandardPosition();
    RandomGenerator random(4711);
    // The position is handed over without a call to SetStartPosition, yet the result is compared
    // with a starting position: Apply has to produce the complete board.
    EXPECT_EQ(OddsPositions::Apply(*position, c.entry, random), c.whiteGives);
    std::set<int> changed;
    for (const char* square : c.emptied) {
        // Guards the table itself: a square already empty at the start would prove nothing about
        // the odds.
        EXPECT_NE(start->GetBoard()[Sq(square)], 0) << square;
        EXPECT_EQ(position->GetBoard()[Sq(square)], 0) << square;
        changed.insert(Sq(square));
    }
    for (const char* square : c.whitePawnsAdded) {
        // These cases expect the value 6 on the board for a white pawn.
        EXPECT_EQ(position->GetBoard()[Sq(square)], 6) << square;
        changed.insert(Sq(square));
    }
    // Squares not named by the case must match the starting position, which catches a piece
    // removed or moved by mistake.
    for (int square = 0; square < 64; ++square)
        if (!changed.contains(square))
            EXPECT_EQ(position->GetBoard()[square], start->GetBoard()[square]) << square;
}

// An entry with extra moves plays them as double pawn steps for White: entry 4 empties f7, e2 and
// d2 and fills e4 and d4. With "%" both sides lose a piece, and the one losing the larger gives
// the odds. Entry 5 takes White's rook and Black's knight, so White gives; entry 6 is the reverse.
INSTANTIATE_TEST_SUITE_P(
    Entries, OddsEntry,
    ::testing::Values(
        OddsCase{2, "Pawn (f7) + move", {"f7"}, {}, false},
        OddsCase{3, "Pawn (f7) + 2 Moves", {"f7", "e2"}, {"e4"}, false},
        OddsCase{4, "Pawn (f7) + 3 Moves", {"f7", "e2", "d2"}, {"e4", "d4"}, false},
        OddsCase{5, "Rook % Knight", {"a1", "b8"}, {}, true},
        OddsCase{6, "Rook + move % Knight", {"b1", "a8"}, {}, false},
        OddsCase{7, "Knight", {"b1"}, {}, true}, OddsCase{8, "Knight + move", {"b8"}, {}, false},
        OddsCase{9, "Rook", {"a1"}, {}, true}, OddsCase{10, "Rook + move", {"a8"}, {}, false},
        OddsCase{11, "Rook + Knight", {"a1", "b1"}, {}, true},
        OddsCase{12, "Queen % Knight", {"d1", "b8"}, {}, true},
        OddsCase{13, "Queen", {"d1"}, {}, true}, OddsCase{14, "Queen + move", {"d8"}, {}, false}),
    [](const ::testing::TestParamInfo<OddsCase>& info) {
        // The entry's number names the test, because the texts contain characters such as "%" and
        // "+" that GoogleTest does not allow in names.
        return "Entry" + std::to_string(info.param.entry);
    });

// The file of the missing pawn on the rank, -1 when none or several are missing.
int MissingPawnFile(const Position& position, int rank) {
    int missing = -1;
    for (int file = 0; file < 8; ++file)
        if (position.GetBoard()[MakeSquare(file, rank)] == 0) {
            // A second gap on the rank ends the search with -1, so a result of 0 or more means
            // that exactly one pawn is missing.
            if (missing >= 0)
                return -1;
            missing = file;
        }
    return missing;
}

// The rank counts from 0: 1 is White's pawn rank and 6 is Black's.
struct RandomPawnCase {
    int entry;
    int rank;
    bool whiteGives;
    const char* name;
};

void PrintTo(const RandomPawnCase& c, std::ostream* out) {
    *out << c.name;
}

class OddsRandomPawn : public QuarnDialogTest,
                       public ::testing::WithParamInterface<RandomPawnCase> {};

TEST_P(OddsRandomPawn, TakesOnePawnOfAFileTheGeneratorPicks) {
    const RandomPawnCase& c = GetParam();
    EXPECT_EQ(OddsPositions::EntryTexts().at(static_cast<std::size_t>(c.entry)),
              SString(c.entry == 0 ? "Pawn" : "Pawn + move"));
    // One generator serves all the runs. Creating it inside the loop with the same seed would
    // restart the sequence and pick the same file each time.
    RandomGenerator random(12345);
    std::set<int> files;
    for (int run = 0; run < 12; ++run) {
        // Each run gets its own position, so the pawn missing from an earlier run cannot be
        // counted again.
        const auto position = StandardPosition();
        EXPECT_EQ(OddsPositions::Apply(*position, c.entry, random), c.whiteGives);
        const int file = MissingPawnFile(*position, c.rank);
        ASSERT_GE(file, 0) << "run " << run;
        files.insert(file);
    }
    // Two different files among twelve runs are enough to rule out a fixed choice. The constant
    // seed keeps the outcome repeatable.
    EXPECT_GT(files.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Entries, OddsRandomPawn,
                         ::testing::Values(RandomPawnCase{0, 1, true, "WhitePawn"},
                                           RandomPawnCase{1, 6, false, "BlackPawn"}),
                         [](const ::testing::TestParamInfo<RandomPawnCase>& info) {
                             return std::string(info.param.name);
                         });

using OddsQuestionTest = QuarnDialogTest;

// The last entry is 14, so 15 is the first number past the end and falls back to entry 0, just as
// -1 does.
TEST_F(OddsQuestionTest, PreselectsTheLastChoiceOrEntryZero) {
    for (const auto& [last, preset] :
         std::vector<std::pair<int, int>>{{-1, 0}, {7, 7}, {14, 14}, {15, 0}})
        EXPECT_EQ(OddsPositions::MakeQuestion(last)->GetInt(SString(OddsPositions::kVariable)),
                  preset)
            << last;
}

TEST_F(OddsQuestionTest, AnEntryOutsideTheListChangesNothing) {
    const auto position = StandardPosition();
    position->SetStartPosition();
    // The missing pawn is a marker: if Apply set up the starting position before rejecting the
    // entry, the pawn would be back on e2.
    position->GetBoard()[Sq("e2")] = 0;
    RandomGenerator random(3);
    // The return value alone does not show a rejection, since valid entries where Black gives the
    // odds return false too. The board check below settles it.
    EXPECT_FALSE(OddsPositions::Apply(*position, 15, random));
    EXPECT_FALSE(OddsPositions::Apply(*position, -1, random));
    EXPECT_EQ(position->GetBoard()[Sq("e2")], 0);
}

TEST_F(OddsQuestionTest, OkTakesThePreselectedEntryAndCancelLeavesThePosition) {
    const auto owned = StandardPosition();
    Position& position = *owned;
    position.SetStartPosition();
    driver.Arm([](plat::HWND dialog) {
        Screenshot(dialog, "odds_dialog");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    // The callback confirms without touching the list, so entry 13, the queen, can come only from
    // the preselection. White gives these odds and d1 is empty afterwards.
    const OddsChoice chosen = AskOddsPosition(position, 13);
    EXPECT_EQ(chosen.choice, 13);
    EXPECT_TRUE(chosen.whiteGivesOdds);
    EXPECT_EQ(position.GetBoard()[Sq("d1")], 0);

    // The first question removed the queen, so the position is set up again; otherwise d1 would be
    // empty whatever Cancel does.
    position.SetStartPosition();
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    // A cancelled question reports choice -1, the same number that MakeQuestion accepts for no
    // earlier choice.
    EXPECT_EQ(AskOddsPosition(position, 13).choice, -1);
    EXPECT_NE(position.GetBoard()[Sq("d1")], 0);
}

} // namespace
