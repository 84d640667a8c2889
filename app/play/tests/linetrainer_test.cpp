// The line trainer over real native training databases: the entry lists, the weighted replies
// from the tree, following the user's game through lines and variations, the opening coach's
// outcomes, the replay of a line when the user does not learn the move order, the previews and
// the change of sides.
#include "app/play/linetrainer.h"

#include "app/chess/ecoclassifier.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveline.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Squares are numbered file by file, so s / 8 gives the file and s % 8 the rank: 33 is file 4 and
// rank 1, that is "e2". A promotion piece does not show in the text.
std::string Coordinates(const MoveNode& node) {
    const auto square = [](int s) {
        return std::string{static_cast<char>('a' + s / 8), static_cast<char>('1' + s % 8)};
    };
    return square(node.from) + square(node.to);
}

// A game named by its players, with the main line and variations given as (ply, moves).
RZGame TreeGame(const char* name, const char* variation, std::initializer_list<const char*> line,
                std::vector<std::pair<int, std::vector<std::string>>> variations = {}) {
    // The players' names carry the entry's name: the tests find White "A" with Black "B" as "A/B",
    // and White "A" with an empty Black as "A". The main line must stand before the variations,
    // which branch from it.
    RZGame game = rzgtest::GameOfMoves(line);
    game.header.whitePlayer = RZPlayer(SString(name), SString());
    game.header.blackPlayer = RZPlayer(SString(variation), SString());
    GameCursor cursor(&game);
    for (const auto& [ply, moves] : variations) {
        // Going back to the start leaves the variation added before, so ply counts along the main
        // line. With {1, {"c7c5"}} the cursor stands after 1.e4 and the variation is an
        // alternative to 1...e5.
        cursor.GotoStart();
        cursor.GotoPly(ply);
        EXPECT_EQ(cursor.StartNewVariation(), 0);
        for (const std::string& move : moves)
            EXPECT_EQ(cursor.AddMove(chesstest::Square(move), chesstest::Square(move.substr(2)), 0,
                                     GameCursor::kModeOverwrite),
                      0);
    }
    return game;
}

// Stands in for the program around the trainer: it keeps a game of its own, counts the trainer's
// requests and answers the dialogs from its public fields, which a test sets beforehand. The
// trainer pointer must be set before a new game starts, because StartNewGame calls through it.
class RecordingHost : public LineTrainerHost {
public:
    RecordingHost() : kernel(&game) {}

    GameCursor& GetKernelCursor() override { return kernel; }
    void StartNewGame() override {
        ++newGames;
        // The game is cleared before the trainer prepares it, since clearing afterwards would wipe
        // out whatever PrepareGame puts on the kernel's game.
        kernel.ClearGame();
        programColour = trainer->PrepareGame();
    }
    void TakeStartPosition(const SetupPosition& setup) override {
        kernel.SetupFromPosition(setup);
        ++startPositions;
    }
    void PlayTreeMove(const MoveNode& move) override {
        kernel.AddMove(move, GameCursor::kModeOverwrite);
    }
    void ShowMoveOnBoard(const MoveNode& move, int markKind) override {
        shown = Coordinates(move) + "/" + std::to_string(markKind);
    }
    // Lends a database that the fixture owns, and counts the request even when the pointer is
    // null. CloseTrainingDatabase just counts as well, so both databases stay usable for the whole
    // test.
    Database* OpenTrainingDatabase(bool openings) override {
        ++opened;
        return openings ? openingsDb : endgamesDb;
    }
    void CloseTrainingDatabase(Database*) override { ++closed; }
    // Plays the user in the dialog: choose makes the selection on the trainer, then confirm
    // accepts or cancels. The selection is made even when the answer is a cancel.
    bool AskTrainingEntry(LineTrainer& asked) override {
        ++dialogs;
        if (choose)
            choose(asked);
        return confirm;
    }
    bool AskCurrentGameTraining(LineTrainer&) override { return confirm; }
    OpeningCoachAnswer AskOpeningCoach(LineTrainer&) override {
        ++coachCalls;
        return coach;
    }
    void ReportNoEntries() override { ++reports; }

    // Plays the user's moves on the kernel's game.
    void Play(std::initializer_list<const char*> moves) {
        for (const char* text : moves) {
            // A move is four characters, source then target: for "e2e4", substr(2) leaves "e4" as
            // the target. Moves are added from where the cursor stands, so a test that wants a
            // fresh game clears it first.
            const std::string move = text;
            kernel.AddMove(chesstest::Square(move), chesstest::Square(move.substr(2)), 0,
                           GameCursor::kModeOverwrite);
        }
    }

    // The cursor below points into this game, so the game is declared first and destroyed last.
    RZGame game;
    GameCursor kernel;
    LineTrainer* trainer = nullptr;
    Database* openingsDb = nullptr;
    Database* endgamesDb = nullptr;
    std::function<void(LineTrainer&)> choose;
    bool confirm = true;
    OpeningCoachAnswer coach;
    int newGames = 0;
    int startPositions = 0;
    int opened = 0;
    int closed = 0;
    int dialogs = 0;
    int coachCalls = 0;
    int reports = 0;
    // Stays -1 until StartNewGame stores the trainer's answer; after that 0 is White and 1 is
    // Black.
    int programColour = -1;
    std::string shown;
};

// The trainer holds on to the host it is built with, so the host is declared before it and
// outlives it. The way back, from host to trainer, is a pointer that SetUp fills in.
class LineTrainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        openings = std::make_unique<RzgDatabase>(dir.SPath("Openings.rzh"), true, false);
        endgames = std::make_unique<RzgDatabase>(dir.SPath("Endgames.rzh"), true, false);
        host.openingsDb = openings.get();
        host.endgamesDb = endgames.get();
        host.trainer = &trainer;
        trainer.random = &random;
    }
    // The game is taken by value because AppendGame wants a pointer it may write through. A failed
    // assertion here leaves this helper, not the test that called it.
    void Add(RzgDatabase& database, RZGame game) { ASSERT_EQ(database.AppendGame(&game), 0); }
    // The repertoire: 1.e4 e5 2.Nf3 Nc6 with 1...c5 2.Nf3 and 1...e6 as variations, and 1.d4.
    void AddRepertoire() {
        Add(*openings, TreeGame("Open", "", {"e2e4", "e7e5", "g1f3", "b8c6"},
                                {{1, {"c7c5", "g1f3"}}, {1, {"e7e6"}}}));
        Add(*openings, TreeGame("Closed", "Queen pawn", {"d2d4", "d7d5"}));
    }
    // Starts the opening entry with learn move order.
    void StartLearning(const char* entry) {
        // The host keeps this function after StartLearning has returned. It copies the pointer and
        // not the text, so the entry must be a string that lives on, as the literals in the tests
        // do.
        host.choose = [entry](LineTrainer& asked) {
            asked.learnMoveOrder = true;
            asked.detailed = true;
            // The first argument names the list to select from: true is the detailed list, with
            // entries such as "Closed/Queen pawn", and false the list of names without a
            // variation.
            asked.SelectEntry(true, SString(entry));
        };
        trainer.StartOpening();
    }

    ScratchDir dir;
    std::unique_ptr<RzgDatabase> openings;
    std::unique_ptr<RzgDatabase> endgames;
    RandomGenerator random{4711};
    RecordingHost host;
    LineTrainer trainer{host};
};

TEST_F(LineTrainerTest, NamesListTheEntriesWithoutVariationAndEntriesEveryGame) {
    Add(*openings, TreeGame("A", "", {"e2e4"}));
    Add(*openings, TreeGame("A", "B", {"d2d4"}));
    Add(*openings, TreeGame("", "Nameless", {"c2c4"}));
    // Cancelling still leaves the lists filled, so they can be examined without a training being
    // started.
    host.confirm = false;
    trainer.StartOpening();
    EXPECT_EQ(trainer.GetEntryList(false), std::vector<SString>{SString("A")});
    EXPECT_EQ(trainer.GetEntryList(true), (std::vector<SString>{SString("A"), SString("A/B")}));
    EXPECT_EQ(trainer.GetKind(), LineTrainer::kNone) << "a cancelled dialog leaves it idle";
    EXPECT_EQ(host.opened, host.closed) << "the database is released after each use";

    trainer.SelectEntry(true, SString("A/B"));
    EXPECT_EQ(trainer.GetSelectedEntry(true), "A/B");
    // An unknown entry does not keep the earlier choice "A/B"; the selection falls back to the
    // first of the list, "A".
    trainer.SelectEntry(true, SString("missing"));
    EXPECT_EQ(trainer.GetSelectedEntry(true), "A");
    trainer.openings = false;
    EXPECT_EQ(trainer.GetSelectedEntry(false), "") << "no endgames are listed";
}

TEST_F(LineTrainerTest, ADatabaseWithoutEntriesStartsNothingAndSaysSo) {
    // An empty openings database, and an endgames database that does not open.
    host.endgamesDb = nullptr;
    trainer.StartOpening();
    trainer.StartEndgame();
    // One report for the empty database and one for the null one; the dialog is not opened in
    // either case.
    EXPECT_EQ(host.reports, 2);
    EXPECT_EQ(host.dialogs, 0);
    EXPECT_EQ(trainer.GetKind(), LineTrainer::kNone);
}

TEST_F(LineTrainerTest, OnlyTheFirst500GamesAreListedAndSearched) {
    for (int n = 1; n <= LineTrainer::kGamesRead; ++n)
        Add(*endgames, TreeGame(("E" + std::to_string(n)).c_str(), "", {}));
    // This is game 501, one past the limit, so it must be missing from the list and from the
    // search in Preview.
    Add(*endgames, TreeGame("Late", "", {}));
    host.confirm = false;
    trainer.StartEndgame();
    ASSERT_EQ(trainer.GetEntryList(false).size(), 500u);
    EXPECT_EQ(trainer.GetEntryList(false).back(), "E500");

    trainer.openings = false;
    auto position = std::unique_ptr<Position>(CreatePosition(0));
    // The text starts filled so that an empty result proves Preview cleared it.
    SString text("old");
    trainer.Preview(SString("Late"), *position, text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(position->GetColourSquares(0) | position->GetColourSquares(1), Bitboard(0))
        << "a preview without a game shows the cleared position";
}

TEST_F(LineTrainerTest, RepliesAreWeightedByTheirSymbols) {
    Add(*openings,
        TreeGame("Weights", "", {"e2e4", "e7e5", "g1f3"}, {{1, {"c7c5"}}, {1, {"e7e6"}}}));
    StartLearning("Weights");
    ASSERT_EQ(trainer.GetKind(), LineTrainer::kOpening);
    // "!!" on 1...e5, "?" on 1...e6, none on 1...c5.
    GameCursor tree(trainer.GetTrainingGame());
    // The first argument is the ply within the line the cursor is in, and ply 1 is Black's first
    // move. The same ply therefore means 1...e5 here and 1...e6 once the variation has been
    // entered below.
    ASSERT_EQ(tree.SetMoveAnnotation(1, 3), 0);
    tree.GotoPly(1);
    ASSERT_EQ(tree.EnterVariation(1), 0);
    ASSERT_EQ(tree.SetMoveAnnotation(1, 2), 0);

    host.Play({"e2e4"});
    std::map<std::string, int> drawn;
    // The kernel's game has to stay at 1.e4 throughout the loop, so that all draws are for Black's
    // first reply.
    for (int i = 0; i < 4000; ++i) {
        MoveNode reply;
        ASSERT_TRUE(trainer.NextMoveFromTree(reply));
        ++drawn[Coordinates(reply)];
    }
    EXPECT_EQ(drawn.count("e7e6"), 0u) << "a move marked \"?\" is never chosen";
    // Three to one means about 3000 draws of 1...e5 and 1000 of 1...c5, and the tolerance leaves
    // room for chance. If 1...c5 were not drawn at all, the quotient would be infinite and the
    // check would fail.
    EXPECT_NEAR(drawn["e7e5"] / static_cast<double>(drawn["c7c5"]), 3.0, 0.4);
}

TEST_F(LineTrainerTest, FollowingEntersVariationsAndEndsWhenTheGameLeavesTheTree) {
    AddRepertoire();
    StartLearning("Open");
    ASSERT_EQ(trainer.GetDepth(), 4);
    EXPECT_EQ(trainer.GetTitle(), "Open");
    auto position = std::unique_ptr<Position>(CreatePosition(0));
    SString text;
    // The previewed entry is not the one being trained; the checks below show that the training of
    // "Open" carries on undisturbed.
    trainer.Preview(SString("closed/queen pawn"), *position, text);
    EXPECT_EQ(text, "1.d4 d5") << "the line's moves, matched without regard to case";

    MoveNode reply;
    host.Play({"e2e4", "c7c5"});
    ASSERT_TRUE(trainer.NextMoveFromTree(reply)) << "the variation 1...c5 is followed";
    // The variation holds a single move after 1...c5, so the reply does not depend on the random
    // draw.
    EXPECT_EQ(Coordinates(reply), "g1f3");
    EXPECT_TRUE(trainer.CheckUserMove());
    EXPECT_EQ(host.coachCalls, 0);

    host.kernel.ClearGame();
    host.Play({"e2e4", "d7d5"});
    EXPECT_FALSE(trainer.NextMoveFromTree(reply)) << "1...d5 left the tree";
    ASSERT_TRUE(trainer.HintMove(reply));
    // This rules out the user's own move but leaves open which of the tree's moves the hint gives.
    EXPECT_NE(Coordinates(reply), "d7d5");
}

TEST_F(LineTrainerTest, TheOpeningCoachDecidesAboutAMoveThatLeftTheTree) {
    struct Case {
        const char* name;
        OpeningCoachAnswer answer;
        bool goesOn;
        int kindAfter;
    };
    // Going by the cases, the coach's three flags say whether the dialog was answered, whether the
    // move is taken back and whether training continues. Closing the dialog refuses the move yet
    // keeps the training, while "IgnoreAndStop" accepts the move and ends it.
    const Case cases[] = {
        {"Ignore", {true, false, true}, true, LineTrainer::kOpening},
        {"TakeBack", {true, true, true}, false, LineTrainer::kOpening},
        {"IgnoreAndStop", {true, false, false}, true, LineTrainer::kNone},
        {"Closed", {false, false, false}, false, LineTrainer::kOpening},
    };
    AddRepertoire();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.kernel.ClearGame();
        // Training starts anew for each case because "IgnoreAndStop" leaves the trainer idle.
        StartLearning("Open");
        // Cleared again after the start, so that the game holds exactly 1.e4 d5 whatever the new
        // game put there.
        host.kernel.ClearGame();
        host.Play({"e2e4", "d7d5"});
        host.coach = c.answer;
        // The counter runs on through the cases, so the check compares it with its value before
        // the call.
        const int before = host.coachCalls;
        EXPECT_EQ(trainer.CheckUserMove(), c.goesOn);
        EXPECT_EQ(host.coachCalls, before + 1);
        EXPECT_EQ(trainer.GetKind(), c.kindAfter);
    }
}

TEST_F(LineTrainerTest, ExpectedMoveIsShownForTheUsersLastMove) {
    AddRepertoire();
    StartLearning("Closed/Queen pawn");
    MoveNode move;
    EXPECT_FALSE(trainer.ShowExpectedMove(move)) << "no move played yet";
    // The entry has one first move, 1.d4, so after 1.c4 the expected move is certain. The host
    // records it as coordinates, a slash and the kind of mark.
    host.Play({"c2c4"});
    ASSERT_TRUE(trainer.GetKernelLastMove(move));
    EXPECT_EQ(Coordinates(move), "c2c4");
    ASSERT_TRUE(trainer.ShowExpectedMove(move));
    EXPECT_EQ(host.shown, "d2d4/1");
}

TEST_F(LineTrainerTest, WithoutATrainingOrWithoutLearningTheMoveOrderTheTreeGivesNoReply) {
    MoveNode reply;
    EXPECT_FALSE(trainer.NextMoveFromTree(reply)) << "no training";
    EXPECT_FALSE(trainer.HintMove(reply)) << "no training";
    AddRepertoire();
    host.choose = [](LineTrainer& asked) {
        asked.learnMoveOrder = false;
        asked.SelectEntry(false, SString("Open"));
    };
    trainer.StartOpening();
    ASSERT_EQ(host.newGames, 1);
    EXPECT_FALSE(trainer.NextMoveFromTree(reply)) << "the move order is not learnt";
    EXPECT_FALSE(trainer.HintMove(reply)) << "the move order is not learnt";
}

TEST_F(LineTrainerTest, WithoutLearningTheMoveOrderTheLineIsPlayedToItsEnd) {
    AddRepertoire();
    host.choose = [](LineTrainer& asked) {
        asked.learnMoveOrder = false;
        asked.changeSides = true;
        asked.SelectEntry(false, SString("Open"));
    };
    trainer.StartOpening();
    ASSERT_EQ(host.newGames, 1);
    // Two plies is the shortest branch, 1.e4 e6; 1.e4 c5 2.Nf3 has three and the main line four.
    // The bound holds whichever of them is played.
    EXPECT_GE(host.kernel.GetPly(), 2);
    EXPECT_FALSE(trainer.learnMoveOrder);
    const int first = host.programColour;
    // After 1.e4 e6 White is to move and the program gets 1, Black; after 1.e4 c5 2.Nf3 Black is
    // to move and it gets 0, White.
    EXPECT_EQ(first, host.kernel.position->IsBlackToMove() ? 0 : 1)
        << "the program takes the side not to move";
    // Over the three starts the colours run first, first, 1 - first: when first is 1, that is 1,
    // 1, 0.
    host.StartNewGame();
    EXPECT_EQ(host.programColour, first) << "the marker is answered, then switched";
    host.StartNewGame();
    EXPECT_EQ(host.programColour, 1 - first);
}

TEST_F(LineTrainerTest, TheCurrentGameTrainedAfterALineTakesNoneOfItsNames) {
    // This program loads no opening classifier, so the title stays empty.
    ASSERT_EQ(GetEcoClassifier(), nullptr);
    AddRepertoire();
    StartLearning("Closed/Queen pawn");
    // The title is checked while it is still set, so the empty one at the end proves that it was
    // dropped.
    ASSERT_EQ(trainer.GetTitle(), "Closed/Queen pawn");
    host.kernel.ClearGame();
    host.Play({"e2e4", "c7c5"});
    trainer.StartFromCurrentGame();
    EXPECT_EQ(trainer.GetTitle(), "");
}

TEST_F(LineTrainerTest, EndgamesStartFromTheirSetUpPositionAndPreviewTheirLine) {
    RZGame endgame = TreeGame("Rook ending", "Lucena", {});
    // The position is set before the cursor is made and the move added, because the rook move
    // h1-h3 exists only from this setup.
    endgame.body.SetSetupPosition(
        SetupPosition(SString("8/8/8/8/8/2k5/8/K6R w - - 0 1"), kFenPieceLetters));
    GameCursor cursor(&endgame);
    ASSERT_EQ(cursor.AddMove(chesstest::Square("h1"), chesstest::Square("h3"), 0,
                             GameCursor::kModeOverwrite),
              0);
    Add(*endgames, endgame);
    host.choose = [](LineTrainer& asked) {
        // Switched on deliberately, so that the check below shows the trainer switching it off for
        // an endgame.
        asked.learnMoveOrder = true;
        asked.SelectEndgameEntry(SString("Rook ending/Lucena"));
    };
    trainer.StartEndgame();
    EXPECT_EQ(host.dialogs, 1);
    EXPECT_EQ(trainer.GetKind(), LineTrainer::kEndgame);
    EXPECT_FALSE(trainer.learnMoveOrder) << "endgames are played from the line's end";
    EXPECT_EQ(host.startPositions, 1);
    EXPECT_EQ(host.kernel.GetPly(), 1) << "the endgame's line was played";
    EXPECT_EQ(trainer.GetTitle(), "Rook ending/Lucena");
    // For endgames the plain list includes an entry with a variation, which the openings' plain
    // list leaves out.
    EXPECT_TRUE(trainer.GetEntryList(false) == std::vector<SString>{SString("Rook ending/Lucena")});

    auto position = std::unique_ptr<Position>(CreatePosition(0));
    SString text;
    trainer.openings = false;
    trainer.Preview(SString("Rook ending/Lucena"), *position, text);
    EXPECT_NE(text.GetStr(), std::string());
    // The shift binds tighter than the &, so this tests the single bit of h3, square 7 * 8 + 2 =
    // 58, among the white rooks.
    EXPECT_NE(position->GetPieceSquares(5, 0) & Bitboard(1) << chesstest::Square("h3"),
              Bitboard(0));
}

TEST(LineTrainerMoveTest, PromotionsMatchOnlyTheSamePiece) {
    MoveNode queen;
    queen.from = chesstest::Square("a7");
    queen.to = chesstest::Square("a8");
    queen.special = 0x40;
    queen.promotion = 2;
    MoveNode knight = queen;
    knight.promotion = 4;
    knight.special = 0;
    // Differs from queen in its special bits alone. That it still matches shows that the knight is
    // told apart by its promotion piece and not by its special value.
    MoveNode stored = queen;
    stored.special = 0;
    EXPECT_FALSE(LineTrainer::IsSameMove(queen, knight));
    EXPECT_TRUE(LineTrainer::IsSameMove(queen, stored)) << "a stored line carries no special bits";
}

} // namespace
