/*
 * Checks what a PositionTree holds after games are added, imported or merged: marks, statistics,
 * move lists and counts. Games are read from PGN text, added to a tree in the fixture's scratch
 * folder, and read back with Lookup, position by position. MainLine supplies the positions to look
 * up, and Contents condenses them into a map so that two books, or one book before and after a
 * merge, can be compared. With the insert cache on, added records reach the book when the cache is
 * flushed, fills up or ends, or when an import ends, so tests must do one of these before they
 * look.
 */
#include "app/books/positiontree.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/books/treestatus.h"
#include "app/chess/gamecursor.h"
#include "app/core/files/freediskspace.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The positions of a game's main line, from the start.
std::vector<std::unique_ptr<ChessPosition>> MainLine(RZGame& game) {
    // Index n holds the position after n plies, so the vector has one entry more than the line has
    // moves. Each entry is a clone because the one cursor moves on and its position changes with
    // it.
    std::vector<std::unique_ptr<ChessPosition>> positions;
    GameCursor cursor(&game);
    cursor.GotoStart();
    positions.emplace_back(cursor.position->AsChessPosition()->CloneChess());
    while (cursor.GetPly() < cursor.GetLineLength()) {
        cursor.Forward();
        positions.emplace_back(cursor.position->AsChessPosition()->CloneChess());
    }
    return positions;
}

// The reader hands the game to a callback by reference, so it is assigned to a local that outlives
// the reading. The count of 1 stops after the first game.
RZGame FirstFischerGame() {
    RZGame first;
    booktest::ForEachGame(booktest::RealGames("pgn-extract_test_fischer.pgn"), 1,
                          [&first](RZGame& game) { first = game; });
    return first;
}

// A game White wins with the given moves.
RZGame GameOfMoves(const char* moves) {
    // The result stands both in the tag and at the end of the moves, so callers pass only move
    // text such as "1. e4? e5", with any marks or variations in it.
    RZGame game;
    booktest::ForEachGame(std::string("[Event \"x\"]\n[Result \"1-0\"]\n\n") + moves + " 1-0\n", 1,
                          [&game](RZGame& read) { game = read; });
    return game;
}

class AddGamesTest : public ::testing::Test {
protected:
    // Each test has its own folder, so the default name is enough for one book. A test that opens
    // several must name each one, or they would share a file.
    std::string Path(const char* name = "games.rtg") const { return folder_.File(name); }
    booktest::ScratchFolder folder_;
};

TEST_F(AddGamesTest, TypeZeroMarksOnlyThePositionsWhitesMovesReach) {
    RZGame game = FirstFischerGame();
    PositionTree tree{SString(Path().c_str())};
    ASSERT_EQ(tree.AddGame(game, PositionTree::kAddWhiteLines), 0);
    EXPECT_EQ(tree.GetGameCount(), 1u);
    const auto line = MainLine(game);
    // The loop below proves little on a short game, so the length is checked first.
    ASSERT_GT(line.size(), 60u);
    for (std::size_t ply = 0; ply < line.size(); ++ply) {
        QuarnItem learn;
        BookMoveList moves;
        ASSERT_TRUE(tree.Lookup(*line[ply], nullptr, &learn, nullptr, &moves)) << ply;
        // Odd plies are the positions just after a White move: ply 1, after White's first move,
        // carries 0x80, while ply 0 and ply 2 carry nothing.
        EXPECT_EQ(learn.userFlags, ply % 2 == 1 ? 0x80 : 0) << ply;
        // Every position lists the one move played from it except the last, from which the game
        // has no move to store.
        EXPECT_EQ(moves.count, ply + 1 < line.size() ? 1 : 0) << ply;
    }
}

// A position added again keeps its stored mark unless marks are merged; merged, a good move's
// mark replaces an avoid mark, and an avoid mark never replaces a good one.
TEST_F(AddGamesTest, AddingAgainKeepsOrMergesTheStoredMark) {
    struct Case {
        const char* name;
        const char* first;
        const char* again;
        bool merge;
        // Expected userFlags of the position after 1. e4: 0x80 for a move marked "!", 0x40 for one
        // marked "?".
        int flags;
    };
    const Case cases[] = {
        {"avoid kept, marks not merged", "1. e4? e5", "1. e4! e5", false, 0x40},
        {"good kept, marks not merged", "1. e4! e5", "1. e4? e5", false, 0x80},
        {"avoid replaced by good, marks merged", "1. e4? e5", "1. e4! e5", true, 0x80},
        {"good not replaced by avoid, marks merged", "1. e4! e5", "1. e4? e5", true, 0x80},
    };
    // Numbers the files, so each case starts with an empty book and no mark left by the case
    // before.
    int book = 0;
    for (const Case& c : cases) {
        const std::string name = "marks" + std::to_string(book++) + ".rtg";
        PositionTree tree{SString(Path(name.c_str()).c_str())};
        tree.mergeMarks = true;
        RZGame first = GameOfMoves(c.first);
        ASSERT_EQ(tree.AddGame(first, PositionTree::kAddMarked), 0) << c.name;
        // The setting under test applies to the second addition only. The first one goes into an
        // empty book, where there is no stored mark to keep or replace.
        tree.mergeMarks = c.merge;
        RZGame again = GameOfMoves(c.again);
        ASSERT_EQ(tree.AddGame(again, PositionTree::kAddMarked), 0) << c.name;
        QuarnItem learn;
        // A move's mark is kept in the learn item of the position the move leads to, so the mark
        // on 1. e4 is read after e2e4 and not at the start.
        ASSERT_TRUE(tree.Lookup(*booktest::After({"e2e4"}), nullptr, &learn)) << c.name;
        EXPECT_EQ(learn.userFlags, c.flags) << c.name;
        QuarnItem startLearn;
        ASSERT_TRUE(tree.Lookup(*booktest::StartPosition(), nullptr, &startLearn)) << c.name;
        EXPECT_EQ(startLearn.userFlags, 0) << c.name << ": no move leads to the start";
    }
}

TEST_F(AddGamesTest, TypeThreeCountsTheResultAndLinesCountOneUnscoredGame) {
    RZGame game = FirstFischerGame(); // a draw
    PositionTree tree{SString(Path().c_str())};
    // The same game goes in twice, in two modes. As a game, the draw adds one game, one draw and 5
    // tenths; as a line it adds one game and 5 tenths but no result. That gives 2 games, 1 draw
    // and 10 tenths, which shows that whiteScoreTenths is a sum over the games and not an average.
    ASSERT_EQ(tree.AddGame(game, PositionTree::kAddGames), 0);
    ASSERT_EQ(tree.AddGame(game, PositionTree::kAddWhiteLines), 0);
    const auto line = MainLine(game);
    StatisticItem statistics;
    ASSERT_TRUE(tree.Lookup(*line[7], &statistics));
    EXPECT_EQ(statistics.games, 2u);
    EXPECT_EQ(statistics.draws, 1u);
    EXPECT_EQ(statistics.whiteScoreTenths, 10u);
}

TEST_F(AddGamesTest, MaximumPlyZeroAddsOnlyTheStartPosition) {
    RZGame game = FirstFischerGame();
    PositionTree tree{SString(Path().c_str())};
    // The limit is set before the game is added. At 0 even the first move is left out, so the
    // start position is stored with an empty move list.
    tree.maxPly = 0;
    ASSERT_EQ(tree.AddGame(game, PositionTree::kAddMarked), 0);
    EXPECT_EQ(tree.GetPositionCount(), 1u);
    BookMoveList moves;
    ASSERT_TRUE(tree.Lookup(*booktest::StartPosition(), nullptr, nullptr, nullptr, &moves));
    EXPECT_EQ(moves.count, 0);
}

TEST_F(AddGamesTest, VariationFromTheFirstMoveIsAddedFromTheStart) {
    // The variation replaces the very first move, so it branches off at the start position and not
    // after a move of the main line.
    const std::string text = "[Event \"x\"]\n[Result \"1-0\"]\n\n1. e4 (1. d4 d5 2. c4) e5 1-0\n";
    RZGame game;
    booktest::ForEachGame(text, 1, [&game](RZGame& read) { game = read; });
    PositionTree tree{SString(Path().c_str())};
    ASSERT_EQ(tree.AddGame(game, PositionTree::kAddGames), 0);
    // Only the variation reaches this position, so its statistics come from the variation alone.
    // Although the game is a White win, it counts no win here and the neutral 5 tenths.
    auto afterD4D5 =
        booktest::FromFen("rnbqkbnr/ppp1pppp/8/3p4/3P4/8/PPP1PPPP/RNBQKBNR w KQkq d6 0 2");
    StatisticItem statistics;
    ASSERT_TRUE(tree.Lookup(*afterD4D5, &statistics));
    EXPECT_EQ(statistics.whiteWins, 0u) << "a variation counts line statistics";
    EXPECT_EQ(statistics.whiteScoreTenths, 5u);
    BookMoveList moves;
    StatisticItem startStatistics;
    ASSERT_TRUE(
        tree.Lookup(*booktest::StartPosition(), &startStatistics, nullptr, nullptr, &moves));
    EXPECT_EQ(moves.count, 2) << "e4 and d4";
    // The start is counted once for the main line and once for the variation, but only the main
    // line brings the game's result: 2 games, 1 win.
    EXPECT_EQ(startStatistics.games, 2u);
    EXPECT_EQ(startStatistics.whiteWins, 1u);
    tree.withVariations = false;
    // The first book already holds the variation's positions, so the check without variations
    // needs a second file.
    PositionTree plain{SString(Path("plain.rtg").c_str())};
    plain.withVariations = false;
    ASSERT_EQ(plain.AddGame(game, PositionTree::kAddGames), 0);
    EXPECT_FALSE(plain.Lookup(*afterD4D5));
}

// A variation's positions score for White by the line's first position symbol; an initiative
// sign (NAG 32, 36, 40) counts for the side whose move carries it.
TEST_F(AddGamesTest, AVariationScoresByTheSideItsInitiativeSignFollows) {
    // The position after the moves of inVariation is looked up. An initiative for White scores 6
    // tenths and one for Black 4. The sign also covers positions before the move that carries it:
    // in "black's reply" it follows 1... d5, yet the position after 1. d4 already scores 4.
    struct Case {
        const char* name;
        const char* moves;
        const char* inVariation;
        std::uint32_t whiteScoreTenths;
    };
    const Case cases[] = {
        {"white's first move", "1. e4 (1. d4 $36 d5) e5", "d2d4", 6},
        {"black's reply", "1. e4 (1. d4 d5 $36) e5", "d2d4", 4},
        {"black's first move", "1. e4 e5 (1... d5 $40 2. exd5) 2. Nf3", "e2e4 d7d5", 4},
        {"white's reply", "1. e4 e5 (1... d5 2. exd5 $32) 2. Nf3", "e2e4 d7d5", 6},
        {"clear advantage", "1. e4 (1. d4 d5 $18) e5", "d2d4", 9},
    };
    int book = 0;
    for (const Case& c : cases) {
        RZGame game;
        // Black wins these games, so a score of 4, 6 or 9 tenths for White must come from the sign
        // in the variation and not from the result.
        booktest::ForEachGame(std::string("[Event \"x\"]\n[Result \"0-1\"]\n\n") + c.moves +
                                  " 0-1\n",
                              1, [&game](RZGame& read) { game = read; });
        const std::string name = "scores" + std::to_string(book++) + ".rtg";
        PositionTree tree{SString(Path(name.c_str()).c_str())};
        ASSERT_EQ(tree.AddGame(game, PositionTree::kAddGames), 0) << c.name;
        auto position = booktest::StartPosition();
        // Moves are four characters long with one space between them. For "e2e4 d7d5" the first
        // step is 5, over the space, and the last is 4, onto the terminating zero that ends the
        // loop. A fixed step of 5 would run past the end of the string.
        for (const char* move = c.inVariation; *move != 0; move += *(move + 4) == 0 ? 4 : 5)
            position->MakeMove(booktest::Sq(move), booktest::Sq(move + 2), 0);
        StatisticItem statistics;
        ASSERT_TRUE(tree.Lookup(*position, &statistics)) << c.name;
        EXPECT_EQ(statistics.games, 1u) << c.name;
        EXPECT_EQ(statistics.whiteScoreTenths, c.whiteScoreTenths) << c.name;
    }
}

// A game of another variant is refused whole: nothing is stored and no game is counted.
TEST_F(AddGamesTest, GameOfAnotherVariantIsRefused) {
    RZGame game = FirstFischerGame();
    // Only the file name differs from the other tests: the extension makes this a book of another
    // variant, which the game does not fit.
    PositionTree tree{SString(Path("games.rtg-960").c_str())};
    EXPECT_EQ(tree.AddGame(game, PositionTree::kAddGames), TreeStatus::kNotApplicable);
    EXPECT_EQ(tree.GetGameCount(), 0u);
    EXPECT_EQ(tree.GetPositionCount(), 0u);
}

// Every position of the games with its statistics, for comparing books.
std::map<std::string, std::uint32_t> Contents(PositionTree& tree, const std::string& text,
                                              std::size_t games) {
    // The key is the 32 bytes of the position's key, copied with an explicit length so that zero
    // bytes do not cut it short. The value packs two counts: 3 games with 2 White wins give 3002.
    // Positions the tree does not hold are left out, so a lost position shows as a difference.
    // Only main lines are walked; positions found in variations alone are not compared.
    std::map<std::string, std::uint32_t> contents;
    booktest::ForEachGame(text, games, [&](RZGame& game) {
        for (const auto& position : MainLine(game)) {
            PositionItem item(0);
            item.SetPosition(*position);
            StatisticItem statistics;
            if (tree.Lookup(*position, &statistics))
                contents[std::string(reinterpret_cast<const char*>(item.GetKey()), 32)] =
                    statistics.games * 1000 + statistics.whiteWins;
        }
    });
    return contents;
}

TEST_F(AddGamesTest, CachedAndDirectAdditionsGiveTheSameBook) {
    const std::string text = booktest::RealGames("gnuchess-book_book_1.02_first5000.pgn");
    constexpr std::size_t kGames = 2000;
    PositionTree direct{SString(Path("direct.rtg").c_str())};
    PositionTree cached{SString(Path("cached.rtg").c_str())};
    cached.EnableInsertCache();
    std::size_t done = 0;
    // Both trees get the same games in the same order, so any difference comes from the cache. An
    // ASSERT inside this lambda leaves only the lambda: the test is marked as failed, but the
    // reading goes on with the next game.
    booktest::ForEachGame(text, kGames, [&](RZGame& game) {
        ASSERT_EQ(direct.AddGame(game, PositionTree::kAddGames), 0);
        ASSERT_EQ(cached.AddGame(game, PositionTree::kAddGames), 0);
        // The first flush finds a book of one page and orders by hash bits; the last one finds
        // more than 1,000 pages and orders by page.
        if (++done == 1600)
            ASSERT_EQ(cached.FlushInsertCache(), 0);
    });
    // This guards the test's premise and not the tree: 1001 pages of 4096 bytes are 4,100,096
    // bytes. With fewer or smaller games the last flush might not take the page order, and the
    // comparison would no longer cover it.
    EXPECT_GT(cached.GetTotalSize(), 1001u * 4096u) << "the last flush orders by page";
    // The 400 games added since the flush are still in the cache, so it has to end before the
    // books are compared.
    ASSERT_EQ(cached.EndInsertCache(), 0);
    EXPECT_EQ(cached.GetPositionCount(), direct.GetPositionCount());
    EXPECT_EQ(cached.GetGameCount(), kGames);
    EXPECT_EQ(Contents(cached, text, kGames), Contents(direct, text, kGames));
}

// A cache that fills (131,072 records: about 1,725 of these games) is written and takes the
// next record: no game is refused, and the book holds the positions before the cache ends.
TEST_F(AddGamesTest, AFullInsertCacheIsWrittenAndTakesTheNextRecord) {
    const std::string text = booktest::RealGames("gnuchess-book_book_1.02_first5000.pgn");
    // More than the 1,725 or so games that fill the cache, yet too few to fill it twice, so it is
    // written once in the middle of the additions.
    constexpr std::size_t kGames = 1800;
    PositionTree cached{SString(Path().c_str())};
    cached.EnableInsertCache();
    std::size_t done = 0;
    booktest::ForEachGame(text, kGames, [&](RZGame& game) {
        ASSERT_EQ(cached.AddGame(game, PositionTree::kAddGames), 0) << "game " << done;
        ++done;
    });
    EXPECT_EQ(done, kGames);
    // Nothing has flushed the cache explicitly at this point, so positions in the book can only
    // come from the write made when it was full.
    EXPECT_GT(cached.GetPositionCount(), 0u) << "the full cache was written";
    EXPECT_TRUE(cached.Lookup(*booktest::StartPosition()));
    ASSERT_EQ(cached.EndInsertCache(), 0);
    EXPECT_EQ(cached.GetGameCount(), kGames);
}

TEST_F(AddGamesTest, MergingATreeIntoItselfDoublesEveryStatistic) {
    PositionTree tree{SString(Path().c_str())};
    const std::string text = booktest::RealGames("pgn-extract_test_petrosian.pgn");
    booktest::ForEachGame(
        text, 10, [&](RZGame& game) { ASSERT_EQ(tree.AddGame(game, PositionTree::kAddGames), 0); });
    // Taken before the merge, because the merge changes the very book it reads from.
    std::map<std::string, std::uint32_t> before = Contents(tree, text, 10);
    std::map<std::string, int> movesBefore;
    booktest::ForEachGame(text, 10, [&](RZGame& game) {
        for (const auto& position : MainLine(game)) {
            BookMoveList moves;
            tree.Lookup(*position, nullptr, nullptr, nullptr, &moves);
            PositionItem item(0);
            item.SetPosition(*position);
            movesBefore[std::string(reinterpret_cast<const char*>(item.GetKey()), 32)] =
                moves.count;
        }
    });
    const std::uint32_t positions = tree.GetPositionCount();
    // Source and target are one object, so the merge updates records while it walks them. A record
    // visited twice, or skipped, would show as a value that is not exactly doubled.
    ASSERT_EQ(tree.MergeTree(tree), 0);
    EXPECT_EQ(tree.GetPositionCount(), positions);
    EXPECT_EQ(tree.GetGameCount(), 20u);
    const auto after = Contents(tree, text, 10);
    // Doubling the packed value doubles both counts: 3002 becomes 6004, or 6 games with 4 wins.
    // at() throws if a position has disappeared, so a loss cannot pass unnoticed.
    for (const auto& [key, value] : before)
        EXPECT_EQ(after.at(key), 2 * value);
    booktest::ForEachGame(text, 10, [&](RZGame& game) {
        for (const auto& position : MainLine(game)) {
            BookMoveList moves;
            tree.Lookup(*position, nullptr, nullptr, nullptr, &moves);
            PositionItem item(0);
            item.SetPosition(*position);
            // Statistics add up but moves must not: a merged move that is already stored is
            // matched with its entry and not appended as a second one.
            EXPECT_EQ(moves.count,
                      movesBefore[std::string(reinterpret_cast<const char*>(item.GetKey()), 32)]);
        }
    });
}

// A merged move's mark replaces the stored one when marks are merged (unless it has none), and
// otherwise only fills a move stored without a mark.
TEST_F(AddGamesTest, MergingATreeTakesTheMoveMarksByTheMergeRule) {
    struct Case {
        const char* name;
        const char* stored;
        const char* merged;
        bool merge;
        // Expected symbol of 1. e4 in the target after the merge: 1 for "!", 2 for "?".
        int symbol;
    };
    const Case cases[] = {
        {"unmarked filled, marks not merged", "1. e4 e5", "1. e4! e5", false, 1},
        {"marked kept, marks not merged", "1. e4? e5", "1. e4! e5", false, 2},
        {"marked replaced, marks merged", "1. e4? e5", "1. e4! e5", true, 1},
        {"marked kept against none, marks merged", "1. e4? e5", "1. e4 e5", true, 2},
    };
    int book = 0;
    for (const Case& c : cases) {
        const std::string stored = "stored" + std::to_string(book) + ".rtg";
        const std::string merged = "merged" + std::to_string(book++) + ".rtg";
        PositionTree target{SString(Path(stored.c_str()).c_str())};
        PositionTree source{SString(Path(merged.c_str()).c_str())};
        RZGame first = GameOfMoves(c.stored);
        RZGame second = GameOfMoves(c.merged);
        ASSERT_EQ(target.AddGame(first, PositionTree::kAddMarked), 0) << c.name;
        ASSERT_EQ(source.AddGame(second, PositionTree::kAddMarked), 0) << c.name;
        // The target's setting decides, and it is set only after both books are filled, so that it
        // affects nothing but the merge.
        target.mergeMarks = c.merge;
        ASSERT_EQ(target.MergeTree(source), 0) << c.name;
        BookMoveList moves;
        // Unlike userFlags, a move's symbol is stored with the move in the position it is played
        // from, hence the lookup at the start position.
        ASSERT_TRUE(target.Lookup(*booktest::StartPosition(), nullptr, nullptr, nullptr, &moves))
            << c.name;
        ASSERT_EQ(moves.count, 1) << c.name;
        EXPECT_EQ(moves.moveSymbols[0], c.symbol) << c.name;
    }
}

// An import writes the insert cache when it ends: every position of the game is in the book.
TEST_F(AddGamesTest, AnImportedGameIsInTheBookWhenTheImportEnds) {
    RZGame game = FirstFischerGame();
    PositionTree tree{SString(Path().c_str())};
    tree.EnableInsertCache();
    // No flush and no end of the cache follows: the lookups below succeed only if ImportGame has
    // written the records itself.
    ASSERT_EQ(tree.ImportGame(game, PositionTree::kAddGames), 0);
    EXPECT_EQ(tree.GetGameCount(), 1u);
    for (const auto& position : MainLine(game))
        EXPECT_TRUE(tree.Lookup(*position));
}

TEST_F(AddGamesTest, MergingIntoAnEmptyTreeCopiesTheBook) {
    PositionTree source{SString(Path("source.rtg").c_str())};
    const std::string text = booktest::RealGames("pgn-extract_test_fischer.pgn");
    booktest::ForEachGame(text, 34, [&](RZGame& game) {
        ASSERT_EQ(source.AddGame(game, PositionTree::kAddGames), 0);
    });
    PositionTree target{SString(Path("target.rtg").c_str())};
    ASSERT_EQ(target.MergeTree(source), 0);
    // The count covers all positions, including those Contents does not visit, while the maps
    // compare the statistics along the main lines.
    EXPECT_EQ(target.GetPositionCount(), source.GetPositionCount());
    EXPECT_EQ(Contents(target, text, 34), Contents(source, text, 34));
}

} // namespace

namespace {

// The probe answers in kilobytes and ignores the path it is given: 15 * 1024 is 15,360 KB.
std::uint64_t FifteenMegabytesFree(const SString&) {
    return 15 * 1024;
}

TEST_F(AddGamesTest, AFlushOnANearlyFullDriveDropsTheCachedRecords) {
    RZGame game = FirstFischerGame();
    PositionTree tree{SString(Path().c_str())};
    tree.EnableInsertCache();
    ASSERT_EQ(tree.AddGame(game, PositionTree::kAddGames), 0);
    // Set after the game is in the cache, so that only the flush meets the low figure. The probe
    // is shared by the whole program and has to be cleared again. The flush is checked with
    // EXPECT, because a failing ASSERT would leave the test before the clearing.
    SetDriveFreeSpaceProbe(&FifteenMegabytesFree);
    EXPECT_EQ(tree.FlushInsertCache(), TreeStatus::kInsertFailed);
    SetDriveFreeSpaceProbe(nullptr);
    EXPECT_EQ(tree.EndInsertCache(), 0) << "nothing is left to write";
    // The failed flush does not keep its records for another try: even with the probe cleared,
    // ending the cache writes nothing, and the start position is not in the book.
    EXPECT_FALSE(tree.Lookup(*booktest::StartPosition()));
}

} // namespace
