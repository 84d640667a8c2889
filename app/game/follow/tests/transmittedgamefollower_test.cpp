// What every follower of a transmitted game shares: the game picked on the first state (one game
// at once, up to 25 from a list, from 26 on by number, asked once and never for a resumed
// follower), the game read (the last one below 1, none beyond the collection), and the one rule
// for the transmitted clocks.
#include "app/game/follow/transmittedgamefollower.h"

#include "app/chess/annoentry.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/game/follow/tests/scriptedtransmittedgameview.h"
#include "app/pgn/pgndatabase.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A follower that writes down the round of each game it is given and the clocks it took.
class RecordingFollower : public TransmittedGameFollower {
public:
    RecordingFollower(std::int32_t gameNumber, bool ask)
        : TransmittedGameFollower(gameNumber, ask) {}
    void ApplyGame(RZGame& game) override {
        rounds.push_back(game.header.GetRound());
        clocks.push_back(TakeClocks(game, byHand));
        lastPairs.push_back({GetLastWhiteTime(), GetLastBlackTime()});
        annotationsLeft.push_back(game.body.gameAnnotations ? game.body.gameAnnotations->GetCount()
                                                            : 0);
    }
    using TransmittedGameFollower::TakeState;

    bool byHand = false;
    std::vector<int> rounds;
    std::vector<TransmittedClocks> clocks;
    std::vector<std::pair<std::int32_t, std::int32_t>> lastPairs;
    std::vector<int> annotationsLeft;
};

class TransmittedGameFollowerTest : public ::testing::Test {
protected:
    // A collection of count games whose rounds are 1 to count.
    void Transmit(RecordingFollower& follower, int count) {
        const auto file = scratch.path / ("games" + std::to_string(++files) + ".pgn");
        {
            std::ofstream out(file);
            for (int game = 1; game <= count; ++game)
                out << "[Event \"Relay\"]\n[Round \"" << game
                    << "\"]\n[Result \"*\"]\n\n1. e4 *\n\n";
        }
        PgnDatabase games(file.string().c_str(), false, false);
        ASSERT_EQ(games.openError, 0);
        follower.TakeState(&games);
    }
    // A version with the clocks that came (negative: not sent) and, when asked, another game
    // annotation beside them.
    static RZGame Version(std::int32_t white, std::int32_t black, bool other = false) {
        RZGame game;
        if (white >= 0)
            game.body.GetGameAnnotations().Append(AnnoTypeWhiteClock, white);
        if (black >= 0)
            game.body.GetGameAnnotations().Append(AnnoTypeBlackClock, black);
        if (other)
            game.body.GetGameAnnotations().Append(AnnoTypeTime, 1);
        return game;
    }

    ScratchFolder scratch{"ardenix-followed-"};
    int files = 0;
};

// How many games the collection holds, how the user answers, and what is followed.
struct ChoiceCase {
    std::string name;
    int games;
    int listAnswer;   // the list's choice (0 or less: cancelled)
    int numberAnswer; // the number question's answer (negative: cancelled)
    int listed;       // how often the list was shown
    int numbered;     // how often the number was asked
    int followed;     // the round of the game read on each of the two states
};

class GameChoiceOnTheFirstState : public TransmittedGameFollowerTest,
                                  public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(GameChoiceOnTheFirstState, TheViewIsAskedOnceAndItsAnswerFollowed) {
    const ChoiceCase& c = GetParam();
    RecordingFollower follower(-1, true);
    followtest::GameQuestions questions;
    questions.listAnswer = c.listAnswer;
    questions.numberAnswer = c.numberAnswer;
    follower.SetView(std::make_unique<followtest::ScriptedTransmittedGameView>(questions));
    Transmit(follower, c.games);
    Transmit(follower, c.games);
    EXPECT_EQ(questions.listed, c.listed);
    if (c.listed > 0)
        EXPECT_EQ(questions.listedGames, c.games) << "the list offers the collection";
    ASSERT_EQ(questions.numbers.size(), static_cast<std::size_t>(c.numbered));
    for (const std::vector<int>& asked : questions.numbers)
        EXPECT_EQ(asked,
                  (std::vector<int>{TransmittedGameFollower::kAskNumberText, c.games, 0, c.games}));
    EXPECT_EQ(follower.rounds, (std::vector<int>{c.followed, c.followed}));
}

INSTANTIATE_TEST_SUITE_P(
    Collections, GameChoiceOnTheFirstState,
    ::testing::Values(ChoiceCase{"OneGameWithoutAQuestion", 1, 0, -1, 0, 0, 1},
                      ChoiceCase{"TheFirstOfTwoGamesFromTheList", 2, 1, -1, 1, 0, 1},
                      ChoiceCase{"TwentyFiveGamesFromTheList", 25, 7, -1, 1, 0, 7},
                      ChoiceCase{"TheListCancelledFollowsTheLastGame", 25, 0, -1, 1, 0, 25},
                      ChoiceCase{"TwentySixGamesByNumber", 26, 0, 3, 0, 1, 3},
                      ChoiceCase{"TheNumberCancelledFollowsTheLastGame", 26, 0, -1, 0, 1, 26}),
    [](const auto& info) { return info.param.name; });

// A collection without games reads nothing and asks nothing: the question waits for a
// collection that has games to choose from.
TEST_F(TransmittedGameFollowerTest, AnEmptyCollectionAsksNothingAndTheNextOneIsAsked) {
    RecordingFollower follower(-1, true);
    followtest::GameQuestions questions;
    questions.listAnswer = 2;
    follower.SetView(std::make_unique<followtest::ScriptedTransmittedGameView>(questions));
    Transmit(follower, 0);
    EXPECT_EQ(questions.listed, 0);
    EXPECT_TRUE(follower.rounds.empty());
    Transmit(follower, 3);
    EXPECT_EQ(questions.listed, 1);
    EXPECT_EQ(follower.rounds, (std::vector<int>{2}));
}

// Without a view every question counts as cancelled: the last game of a listed and of a
// numbered collection is followed; a single game is followed as it is.
TEST_F(TransmittedGameFollowerTest, WithoutAViewTheLastGameIsFollowed) {
    for (const int games : {1, 2, 25, 26}) {
        RecordingFollower follower(-1, true);
        Transmit(follower, games);
        EXPECT_EQ(follower.rounds, (std::vector<int>{games})) << games << " games";
    }
}

// A resumed follower reads its game without asking; a number the collection no longer reaches
// reads nothing, the collection's own count reads its last game.
TEST_F(TransmittedGameFollowerTest, AResumedFollowerReadsItsGameAndNoneBeyondTheCollection) {
    RecordingFollower resumed(3, false);
    followtest::GameQuestions questions;
    resumed.SetView(std::make_unique<followtest::ScriptedTransmittedGameView>(questions));
    Transmit(resumed, 5);
    Transmit(resumed, 2);
    Transmit(resumed, 3);
    EXPECT_EQ(resumed.rounds, (std::vector<int>{3, 3}));
    EXPECT_EQ(questions.listed, 0) << "a resumed follower asks nothing";

    RecordingFollower last(-1, false);
    Transmit(last, 4);
    EXPECT_EQ(last.rounds, (std::vector<int>{4}));
}

// The clock entries are taken out of the game (an emptied block goes, one with other entries
// stays); a clock of 0 (a fallen flag) came, alone too, for either side; while the user keeps the
// clocks by hand none counts and the last pair stays.
TEST_F(TransmittedGameFollowerTest, EachClockThatCameIsTakenOutAndCounts) {
    RecordingFollower follower(-1, false);
    RZGame both = Version(0, 17500);
    follower.ApplyGame(both);
    EXPECT_EQ(both.body.gameAnnotations, nullptr) << "the emptied block goes";
    RZGame withOther = Version(0, 17400, true);
    follower.ApplyGame(withOther);
    follower.byHand = true;
    RZGame byHand = Version(100, 200);
    follower.ApplyGame(byHand);
    follower.byHand = false;
    RZGame onlyWhite = Version(0, -1);
    follower.ApplyGame(onlyWhite);
    RZGame onlyBlack = Version(-1, 0);
    follower.ApplyGame(onlyBlack);

    ASSERT_EQ(follower.clocks.size(), 5u);
    EXPECT_TRUE(follower.clocks[0].fresh);
    EXPECT_EQ(follower.clocks[0].white, 0);
    EXPECT_EQ(follower.clocks[0].black, 17500);
    EXPECT_TRUE(follower.clocks[1].fresh);
    EXPECT_EQ(follower.annotationsLeft[1], 1) << "the other entry stays";
    EXPECT_FALSE(follower.clocks[2].fresh) << "kept by hand";
    EXPECT_EQ(follower.clocks[2].white, -1);
    EXPECT_EQ(follower.clocks[2].black, -1);
    EXPECT_EQ(follower.annotationsLeft[2], 0) << "taken out all the same";
    EXPECT_EQ(follower.lastPairs[2], std::make_pair(0, 17400)) << "the pair before stays";
    EXPECT_TRUE(follower.clocks[3].fresh) << "White's clock of 0 came alone";
    EXPECT_EQ(follower.clocks[3].white, 0);
    EXPECT_EQ(follower.clocks[3].black, -1);
    EXPECT_EQ(follower.lastPairs[3], std::make_pair(0, -1));
    EXPECT_TRUE(follower.clocks[4].fresh) << "and the mirror";
    EXPECT_EQ(follower.clocks[4].white, -1);
    EXPECT_EQ(follower.clocks[4].black, 0);
}

} // namespace
