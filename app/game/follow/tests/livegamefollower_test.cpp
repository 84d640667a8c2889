// Following a transmitted game: the game picked from the collection, an added move appended, a
// changed result replacing the game, transmitted clocks, and sources read by the transmission
// list from a file and from a loopback web server, with no call for an unreadable source.
#include "app/chess/annoentry.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/db/database/database.h"
#include "app/db/manager/dbmanager.h"
#include "app/game/follow/livegamefollower.h"
#include "app/game/follow/tests/scriptedtransmittedgameview.h"
#include "app/game/follow/transmissionlist.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/pgn/pgndatabase.h"
#include "common/testing/loopbackhttpserver.h"
#include "common/testing/pumpmessages.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The clock side of a play kernel, recording what the follower asks.
class FakeFollowedPlay : public FollowedPlayKernel {
public:
    bool IsClockInputOpen() const override { return clockInputOpen; }
    bool HasClockTimer() const override { return true; }
    void ShowTimes(std::int32_t white, std::int32_t black) override {
        shown.push_back({white, black});
    }
    void ApplyGameClock() override { ++clockApplied; }

    bool clockInputOpen = false;
    int clockApplied = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> shown;
};

// PGN of a game of knights hopping out and back, plies long, with the result.
std::string KnightsGame(int plies, const char* result = "*", const char* white = "Anna") {
    static const char* const moves[4][2] = {{"Nf3", "Nf6"}, {"Ng1", "Ng8"}};
    std::string text = std::string("[Event \"Live\"]\n[White \"") + white +
                       "\"]\n[Black \"Bert\"]\n[Result \"" + result + "\"]\n\n";
    for (int ply = 0; ply < plies; ++ply) {
        if (ply % 2 == 0)
            text += std::to_string(ply / 2 + 1) + ". ";
        text += moves[(ply / 2) % 2][ply % 2];
        text += " ";
    }
    return text + result + "\n\n";
}

using ardenix_testing::PumpUntil;

class LiveGameFollowerTest : public ::testing::Test {
protected:
    // The follower keeps the standard database of the user's documents up to date, so the
    // tests give it a home folder of their own.
    void SetUp() override {
        ASSERT_FALSE(scratch.path.empty());
        if (const char* home = std::getenv("HOME"))
            savedHome = home;
        setenv("HOME", (scratch.path / "home").c_str(), 1);
    }
    void TearDown() override {
        follower.reset();
        DeleteTransmissionList();
        if (savedHome)
            setenv("HOME", savedHome->c_str(), 1);
        else
            unsetenv("HOME");
    }
    // A follower of a source that does not exist, fed by the test; its view's list picks the
    // second game, the number question answers 26.
    void Follow(const std::string& source = "/nonexistent/ardenix-live.pgn") {
        follower = std::make_unique<LiveGameFollower>(kernel, play, source, "Live", "");
        questions.listAnswer = 2;
        questions.numberAnswer = 26;
        follower->SetView(std::make_unique<followtest::ScriptedTransmittedGameView>(questions));
    }
    // Feeds the collection written to a file.
    void Transmit(const std::string& pgn) {
        const auto file = folder / ("games" + std::to_string(++files) + ".pgn");
        std::ofstream(file) << pgn;
        PgnDatabase games(file.string().c_str(), false, false);
        ASSERT_EQ(games.openError, 0);
        follower->OnTransmission(&games);
    }
    int Plies() { return kernel.GetGame().body.mainLine.GetCount(); }

    ScratchFolder scratch{"ardenix-follow-"};
    const std::filesystem::path folder = scratch.path;
    std::optional<std::string> savedHome;
    GameKernelWinLink link;
    GameDocument::MiniGameKernel kernel{new RZGame, true, &link};
    FakeFollowedPlay play;
    std::unique_ptr<LiveGameFollower> follower;
    followtest::GameQuestions questions;
    int files = 0;
};

TEST_F(LiveGameFollowerTest, OneGameIsFollowedWithoutAQuestionAndAnAddedMoveIsAppended) {
    Follow();
    Transmit(KnightsGame(30));
    EXPECT_TRUE(questions.numbers.empty());
    EXPECT_EQ(questions.listed, 0);
    EXPECT_EQ(follower->GetGameNumber(), 1);
    ASSERT_EQ(Plies(), 30);
    EXPECT_EQ(kernel.GetCurrentPly(), 30);

    // The 31st move is appended to the game the kernel has, not loaded anew: a mark on the
    // kernel's game survives.
    kernel.GetGame().header.SetTournamentIndex(77);
    Transmit(KnightsGame(31));
    EXPECT_EQ(Plies(), 31);
    EXPECT_EQ(kernel.GetCurrentPly(), 31);
    EXPECT_EQ(kernel.GetGame().header.GetTournamentIndex(), 77);
}

TEST_F(LiveGameFollowerTest, AChangedResultReplacesTheWholeGame) {
    Follow();
    Transmit(KnightsGame(12));
    Transmit(KnightsGame(12, "1/2-1/2", "Anna Changed"));
    EXPECT_EQ(kernel.GetGame().header.GetResult(), 1);
    EXPECT_EQ(Plies(), 12);
    EXPECT_EQ(kernel.GetCurrentPly(), 12) << "at the end of the replaced game";

    Transmit(KnightsGame(8, "1/2-1/2"));
    EXPECT_EQ(Plies(), 8) << "a shorter game replaces the kernel's";
}

TEST_F(LiveGameFollowerTest, AnotherMoveAtAKnownPlyReplacesTheGame) {
    Follow();
    Transmit(KnightsGame(4));
    ASSERT_EQ(Plies(), 4);
    const int knightToF3 = Move(kernel.GetGame().body.mainLine.At(0)).to;
    const int knightToF6 = Move(kernel.GetGame().body.mainLine.At(1)).to;
    std::string other = KnightsGame(4);
    other.replace(other.find("1. Nf3"), 6, "1. Nc3");
    other.replace(other.find("2. Ng1"), 6, "2. Nb1");
    Transmit(other);
    ASSERT_EQ(Plies(), 4);
    EXPECT_NE(Move(kernel.GetGame().body.mainLine.At(0)).to, knightToF3);
    EXPECT_EQ(Move(kernel.GetGame().body.mainLine.At(1)).to, knightToF6) << "Nf6 in both";
    EXPECT_EQ(kernel.GetCurrentPly(), 4);
}

// Games in the standard database the followed versions go to.
int KeptGames() {
    Database* kept =
        GetDBManager()->OpenStandardDatabase(TransmittedGameFollower::kStandardDatabase, 0);
    const int count = kept ? kept->GetGameCount() : -1;
    if (kept)
        GetDBManager()->CloseDatabase(kept);
    return count;
}

TEST_F(LiveGameFollowerTest, TheSameCommentedGameSentAgainIsNeitherMergedNorKeptTwice) {
    SetDBManager(std::make_unique<DBManager>());
    Follow();
    std::string commented = KnightsGame(4);
    commented.insert(commented.find("Ng8") + 3, " {Back home}");
    Transmit(commented);
    ASSERT_EQ(Plies(), 4);
    const MoveNode& last = kernel.GetGame().body.mainLine.At(3);
    ASSERT_NE(last.annotations, nullptr);
    const int entries = last.annotations->GetCount();
    EXPECT_EQ(KeptGames(), 1);
    Transmit(commented);
    ASSERT_EQ(Plies(), 4);
    EXPECT_EQ(kernel.GetGame().body.mainLine.At(3).annotations->GetCount(), entries);
    EXPECT_EQ(KeptGames(), 1) << "an unchanged version is not kept again";
    Transmit(KnightsGame(5));
    EXPECT_EQ(KeptGames(), 2) << "a version with a new move is";
    SetDBManager(nullptr);
}

// A source fetched damaged after the game was followed to 12 plies: a text without a game
// changes nothing; a game cut short or stopping at an illegal move is a shorter game.
TEST_F(LiveGameFollowerTest, ADamagedTransmissionLeavesTheFollowedGameOrWhatItsTextHolds) {
    const std::string whole = KnightsGame(12);
    const struct {
        const char* name;
        std::string text;
        int plies;
    } cases[] = {
        {"Empty", "", 12},
        {"TagsOnly", whole.substr(0, whole.find("\n\n") + 2), 12},
        // The same game without moves is a shorter game, which replaces the kernel's.
        {"TagsAndResultWithoutMoves", whole.substr(0, whole.find("\n\n") + 2) + "*\n\n", 0},
        {"CutInsideAMove", whole.substr(0, whole.find("5. Nf3") + 4), 8},
        {"IllegalMoveAtPlyFive",
         KnightsGame(4).substr(0, KnightsGame(4).size() - 4) + " 3. Qxh7 Nf6 *\n\n", 4},
        {"NoTagsAndNoMoves", "garbage\n", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Follow();
        Transmit(whole);
        ASSERT_EQ(Plies(), 12);
        Transmit(c.text);
        EXPECT_EQ(Plies(), c.plies);
        follower.reset();
    }
}

TEST_F(LiveGameFollowerTest, TwentySixGamesAskForANumberWithTheLastOffered) {
    Follow();
    std::string collection;
    for (int game = 0; game < 26; ++game)
        collection += KnightsGame(2 + game);
    Transmit(collection);
    ASSERT_EQ(questions.numbers.size(), 1u);
    EXPECT_EQ(questions.numbers[0],
              (std::vector<int>{LiveGameFollower::kAskNumberText, 26, 0, 26}));
    EXPECT_EQ(Plies(), 27);
    Transmit(collection);
    EXPECT_EQ(questions.numbers.size(), 1u) << "asked on the first update only";
}

TEST_F(LiveGameFollowerTest, AFewGamesArePickedFromTheList) {
    Follow();
    Transmit(KnightsGame(4) + KnightsGame(6) + KnightsGame(8));
    EXPECT_EQ(questions.listed, 1);
    EXPECT_EQ(follower->GetGameNumber(), 2);
    EXPECT_EQ(Plies(), 6);
}

TEST_F(LiveGameFollowerTest, ARepeatedClockPairKeepsTheClocks) {
    Follow();
    const auto version = [](std::int32_t white, std::int32_t black) {
        auto game = std::make_unique<RZGame>();
        game->body.GetGameAnnotations().Append(AnnoTypeWhiteClock, white);
        game->body.GetGameAnnotations().Append(AnnoTypeBlackClock, black);
        return game;
    };
    follower->ApplyGame(*version(30000, 29000));
    follower->ApplyGame(*version(30000, 29000));
    follower->ApplyGame(*version(28000, 29000));
    EXPECT_EQ(play.shown,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{30000, 29000}, {28000, 29000}}));
    EXPECT_EQ(kernel.GetGame().body.gameAnnotations, nullptr)
        << "the clock entries are taken out; the empty block goes";

    play.clockInputOpen = true;
    follower->ApplyGame(*version(1000, 2000));
    EXPECT_EQ(play.shown.size(), 2u) << "the user keeps the clocks by hand";
}

// Transmitted versions in turn, each with the clocks that came (none: not sent), and the times
// the play clock is asked to show.
struct ClockCase {
    std::string name;
    std::vector<std::pair<std::optional<std::int32_t>, std::optional<std::int32_t>>> versions;
    std::vector<std::pair<std::int32_t, std::int32_t>> shown;
};

class LiveGameFollowerClocks : public LiveGameFollowerTest,
                               public ::testing::WithParamInterface<ClockCase> {};

// A clock that came is shown even when the other did not come (-1: that side keeps its time);
// a version without clocks changes nothing, and the same pair after it is not shown again.
TEST_P(LiveGameFollowerClocks, EachClockThatCameIsShown) {
    Follow();
    for (const auto& [white, black] : GetParam().versions) {
        RZGame game;
        if (white)
            game.body.GetGameAnnotations().Append(AnnoTypeWhiteClock, *white);
        if (black)
            game.body.GetGameAnnotations().Append(AnnoTypeBlackClock, *black);
        follower->ApplyGame(game);
    }
    EXPECT_EQ(play.shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, LiveGameFollowerClocks,
    ::testing::Values(ClockCase{"BothCame", {{30000, 29000}}, {{30000, 29000}}},
                      ClockCase{"OnlyWhitesCame",
                                {{30000, 29000}, {28000, std::nullopt}},
                                {{30000, 29000}, {28000, -1}}},
                      ClockCase{"OnlyBlacksCame",
                                {{30000, 29000}, {std::nullopt, 27000}},
                                {{30000, 29000}, {-1, 27000}}},
                      ClockCase{"NoneCame",
                                {{30000, 29000}, {std::nullopt, std::nullopt}, {30000, 29000}},
                                {{30000, 29000}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(LiveGameFollowerTest, TheListReadsAFileSourceWhenItChangesAndNeverAMissingOne) {
    const auto file = folder / "live.pgn";
    std::ofstream(file) << KnightsGame(4);
    CreateTransmissionList(20);
    Follow(file.string());
    ASSERT_TRUE(PumpUntil([this] { return Plies() == 4; }));
    std::ofstream(file) << KnightsGame(5);
    GetTransmissionList()->PollNow();
    ASSERT_TRUE(PumpUntil([this] { return Plies() == 5; }));

    GameKernelWinLink otherLink;
    GameDocument::MiniGameKernel other{new RZGame, true, &otherLink};
    FakeFollowedPlay otherPlay;
    LiveGameFollower missing(other, otherPlay, (folder / "missing.pgn").string(), "", "");
    GetTransmissionList()->PollNow();
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(other.GetGame().body.mainLine.GetCount(), 0);
    EXPECT_EQ(otherPlay.clockApplied, 0);
}

TEST_F(LiveGameFollowerTest, TheListReadsAWebSource) {
    std::ofstream(folder / "live.pgn") << KnightsGame(6);
    ardenix_testing::LoopbackHttpServer server(folder);
    ASSERT_GT(server.Port(), 0);
    CreateTransmissionList(20);
    Follow(server.Address("live.pgn"));
    ASSERT_TRUE(PumpUntil([this] { return Plies() == 6; }));
    std::ofstream(folder / "live.pgn") << KnightsGame(7);
    GetTransmissionList()->PollNow();
    ASSERT_TRUE(PumpUntil([this] { return Plies() == 7; }));
}

} // namespace
