/*
 * Runs the commands that work on a whole book file: reset, merge, save, import, and adding or
 * learning the games of a database. Each test gives BookFileCommands a pointer to the fixture's
 * tree, calls a command, and checks both its true or false answer and what the tree then holds.
 * Learning tests add the games first, so that the positions to be taught are in the book. Free
 * disk space is simulated through a program-wide probe, which TearDown clears after each test.
 */
#include "app/books/bookfilecommands.h"
#include "app/books/positiontree.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/core/files/freediskspace.h"
#include "app/pgn/pgndatabase.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using booktest::After;

// Read by the probe at every call, so a test can change the free space between two saves without
// installing the probe again.
std::uint64_t gFreeKB = 0;

std::uint64_t FixedFreeSpace(const SString&) {
    return gFreeKB;
}

class BookFileCommandsTest : public ::testing::Test {
protected:
    // Opened here and not in a constructor list because the path needs folder_. Tests may replace
    // tree_ with another book later.
    void SetUp() override {
        tree_ = std::make_unique<PositionTree>(SString(folder_.File("book.rtg").c_str()));
    }
    // Runs even when an ASSERT ends the test early, so a simulated drive size never reaches the
    // next test.
    void TearDown() override { SetDriveFreeSpaceProbe(nullptr); }
    // A PGN database of two games opening 1.e4 e5: a draw, then a win of White.
    std::unique_ptr<PgnDatabase> TwoGames() {
        // The text has to be on disk before the database opens it. Games are numbered from 1: the
        // draw is game 1, White's win is game 2.
        const std::string path = folder_.File("games.pgn");
        const std::string text =
            "[Event \"a\"]\n[Result \"1/2-1/2\"]\n\n1. e4 e5 2. Nf3 Nc6 1/2-1/2\n\n"
            "[Event \"b\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nf6 1-0\n";
        booktest::WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
        return std::make_unique<PgnDatabase>(SString(path.c_str()), false, false);
    }
    // The answer of Lookup is dropped, so call this only for positions already added. For others
    // the weight would say nothing about learning.
    int LearnAfter(std::initializer_list<const char*> moves) {
        QuarnItem learn;
        tree_->Lookup(*After(moves), nullptr, &learn);
        return learn.weight;
    }
    // Declared before tree_, so it is destroyed after it: the book is closed before its folder
    // goes.
    booktest::ScratchFolder folder_;
    std::unique_ptr<PositionTree> tree_;
};

TEST_F(BookFileCommandsTest, WithoutABookEveryCommandAnswersFalse) {
    BookFileCommands commands(nullptr);
    EXPECT_FALSE(commands.ResetBookFlags());
    EXPECT_FALSE(commands.MergeBookFile(SString("x.rtg")));
    EXPECT_FALSE(commands.SaveBookAs(SString("x.rtg")));
    EXPECT_FALSE(commands.ImportForeignBook(SString("x.qbk")));
    // Both colours are selected, so the refusal comes from the absent book and not from a
    // selection that matches nobody.
    LearnSelection all;
    all.white = all.black = true;
    auto games = TwoGames();
    EXPECT_FALSE(commands.LearnGamesIntoBook(*games, 1, 2, all, 300));
    EXPECT_FALSE(commands.AddGamesToBook(*games, 1, 2, 4));
}

TEST_F(BookFileCommandsTest, SavingNeedsMoreThanTheBookAndTenMegabytesFree) {
    ASSERT_EQ(tree_->AddPosition(*booktest::StartPosition()), 0);
    BookFileCommands commands(tree_.get());
    SetDriveFreeSpaceProbe(&FixedFreeSpace);
    // Exactly the book's size plus the reserve is still refused; one kilobyte more is enough. The
    // limit is computed from the tree, so the test holds whatever size the book has.
    gFreeKB = tree_->GetSizeKB() + BookFileCommands::kSaveReserveKB;
    const std::string target = folder_.File("saved.rtg");
    EXPECT_FALSE(commands.SaveBookAs(SString(target.c_str())));
    // A refused save must not leave an empty or partial file behind.
    EXPECT_FALSE(std::filesystem::exists(target));
    ++gFreeKB;
    ASSERT_TRUE(commands.SaveBookAs(SString(target.c_str())));
    PositionTree saved{SString(target.c_str())};
    EXPECT_TRUE(saved.Lookup(*booktest::StartPosition()));
}

TEST_F(BookFileCommandsTest, MergingAnswersTrueOnSuccessAndFalseForABadBook) {
    {
        // The inner scope closes the other book before the command opens the same file for
        // merging.
        PositionTree other{SString(folder_.File("other.rtg").c_str())};
        ASSERT_EQ(other.AddPosition(*After({"d2d4"})), 0);
    }
    BookFileCommands commands(tree_.get());
    EXPECT_TRUE(commands.MergeBookFile(SString(folder_.File("other.rtg").c_str())));
    EXPECT_TRUE(tree_->Lookup(*After({"d2d4"})));
    booktest::WriteBytes(folder_.File("bad.rtg"), std::vector<std::uint8_t>(50, 1));
    EXPECT_FALSE(commands.MergeBookFile(SString(folder_.File("bad.rtg").c_str())));
}

TEST_F(BookFileCommandsTest, LearningOnlyFromWinsSkipsTheDrawnGame) {
    auto games = TwoGames();
    BookFileCommands commands(tree_.get());
    ASSERT_TRUE(commands.AddGamesToBook(*games, 1, 2, 4));
    LearnSelection wins;
    wins.wins = true;
    // The range includes both ends, so 1 to 1 teaches the draw alone. Taking the games one at a
    // time shows which of them moved the weight.
    ASSERT_TRUE(commands.LearnGamesIntoBook(*games, 1, 1, wins, 300));
    EXPECT_EQ(LearnAfter({"e2e4"}), 0) << "the draw teaches nothing";
    ASSERT_TRUE(commands.LearnGamesIntoBook(*games, 2, 2, wins, 300));
    EXPECT_LT(LearnAfter({"e2e4"}), 0) << "White's win lowers Black's value after 1.e4";
}

// Which side learns, in a game White won and in one Black won: the winner, the loser, either
// colour, or the named player's side. White's learning changes the position after 1.e4,
// Black's that after 1...e5.
TEST_F(BookFileCommandsTest, TheSelectionChoosesTheSideThatLearns) {
    const std::string path = folder_.File("named.pgn");
    const std::string text = "[Event \"b\"]\n[White \"Anna\"]\n[Black \"Boris\"]\n"
                             "[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nf6 1-0\n\n"
                             "[Event \"c\"]\n[White \"Anna\"]\n[Black \"Boris\"]\n"
                             "[Result \"0-1\"]\n\n1. e4 e5 2. Nf3 Nf6 0-1\n";
    booktest::WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    PgnDatabase games(SString(path.c_str()), false, false);
    struct Case {
        const char* name;
        LearnSelection selection;
        // White and Black learning in the game White won, then in the one Black won.
        bool learns[2][2];
    };
    // A null player leaves the choice by name switched off; any other value switches it on and
    // sets the name to look for.
    const auto select = [](bool wins, bool losses, bool white, bool black, const char* player) {
        LearnSelection selection;
        selection.wins = wins;
        selection.losses = losses;
        selection.white = white;
        selection.black = black;
        selection.player = player != nullptr;
        selection.name = SString(player != nullptr ? player : "");
        return selection;
    };
    const Case cases[] = {
        {"wins", select(true, false, false, false, nullptr), {{true, false}, {false, true}}},
        {"losses", select(false, true, false, false, nullptr), {{false, true}, {true, false}}},
        {"white", select(false, false, true, false, nullptr), {{true, false}, {true, false}}},
        {"black", select(false, false, false, true, nullptr), {{false, true}, {false, true}}},
        {"White's player",
         select(false, false, false, false, "Anna"),
         {{true, false}, {true, false}}},
        {"Black's player",
         select(false, false, false, false, "Boris"),
         {{false, true}, {false, true}}},
        {"nobody's name",
         select(false, false, false, false, "Carla"),
         {{false, false}, {false, false}}},
    };
    int book = 0;
    for (const Case& c : cases) {
        for (const int game : {1, 2}) {
            const std::string name = "side" + std::to_string(book++) + ".rtg";
            // A new book for each case and game, so that a weight learned in one run cannot be
            // read in the next. The assignment destroys the previous tree, so the commands object
            // is created after it and lives only for this round.
            tree_ = std::make_unique<PositionTree>(SString(folder_.File(name).c_str()));
            BookFileCommands commands(tree_.get());
            ASSERT_TRUE(commands.AddGamesToBook(games, game, game, 4)) << c.name;
            ASSERT_TRUE(commands.LearnGamesIntoBook(games, game, game, c.selection, 300)) << c.name;
            // Only whether a weight was learned is checked, not its sign, since that depends on
            // who won.
            EXPECT_EQ(LearnAfter({"e2e4"}) != 0, c.learns[game - 1][0]) << c.name << " " << game;
            EXPECT_EQ(LearnAfter({"e2e4", "e7e5"}) != 0, c.learns[game - 1][1])
                << c.name << " " << game;
        }
    }
}

TEST_F(BookFileCommandsTest, AReversedRangeLearnsNothingAndAnswersTrue) {
    auto games = TwoGames();
    BookFileCommands commands(tree_.get());
    ASSERT_TRUE(commands.AddGamesToBook(*games, 1, 2, 4));
    LearnSelection all;
    all.white = all.black = true;
    // A range from 2 down to 1 is empty and not an error. The game count stays at the 2 games
    // added before, as learning does not count games.
    EXPECT_TRUE(commands.LearnGamesIntoBook(*games, 2, 1, all, 300));
    EXPECT_EQ(LearnAfter({"e2e4"}), 0);
    EXPECT_EQ(tree_->GetGameCount(), 2u);
}

TEST_F(BookFileCommandsTest, ResetKeepsTheMarksOnly) {
    ASSERT_EQ(tree_->AddPosition(*After({"e2e4"})), 0);
    QuarnItem learn;
    // Of these three bits only 0x40, the avoid mark, survives the reset. 0x10 and 0x04 are
    // cleared, and the weight goes from 33 to 0.
    learn.userFlags = 0x40 | 0x10 | 0x04;
    learn.weight = 33;
    ASSERT_EQ(tree_->SetLearnItem(*After({"e2e4"}), learn), 0);
    ASSERT_TRUE(BookFileCommands(tree_.get()).ResetBookFlags());
    QuarnItem back;
    ASSERT_TRUE(tree_->Lookup(*After({"e2e4"}), nullptr, &back));
    EXPECT_EQ(back.userFlags, 0x40);
    EXPECT_EQ(back.weight, 0);
}

TEST_F(BookFileCommandsTest, ForeignBooksGoToTheReaderOfTheirExtension) {
    const std::vector<std::uint8_t> hbb = {1, 10};
    // The extension is in capitals on purpose: the choice of reader must ignore case, or the file
    // would go to the old-book reader.
    booktest::WriteBytes(folder_.File("lines.HBB"), hbb);
    BookFileCommands commands(tree_.get());
    ASSERT_TRUE(commands.ImportForeignBook(SString(folder_.File("lines.HBB").c_str())));
    // The answer alone would not tell which reader ran, so the test looks at a flag that the
    // line-book reader leaves in the tree.
    EXPECT_EQ(tree_->GetBookFlags() & 4, 4u) << "read as a line book of the second mode";
}

// Any other extension goes to the old-book reader, whose answer is the command's.
TEST_F(BookFileCommandsTest, AnOldBookIsReadAndAMissingOneRefused) {
    // 1. e4 as one record of the older format: squares with their halves swapped, the end bit.
    const std::vector<std::uint8_t> qbk = {static_cast<std::uint8_t>((1 << 3 | 4) | 64 | 128),
                                           static_cast<std::uint8_t>(3 << 3 | 4)};
    booktest::WriteBytes(folder_.File("old.qbk"), qbk);
    BookFileCommands commands(tree_.get());
    ASSERT_TRUE(commands.ImportForeignBook(SString(folder_.File("old.qbk").c_str())));
    EXPECT_TRUE(tree_->Lookup(*After({"e2e4"})));
    // The book now holds positions from the first import, so the false answer reports this
    // import's failure and not an empty tree.
    EXPECT_FALSE(commands.ImportForeignBook(SString(folder_.File("missing.qbk").c_str())));
}

} // namespace
