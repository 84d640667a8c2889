// The resume of a recent game: the search through the server games' and the engine games'
// databases, which games it looks at, and the challenge it offers after the user's yes (the
// colour the user had, the game's clock, rated as the game was).
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/db/database/database.h"
#include "app/db/database/gameroot.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/game/clock/clockparams.h"
#include "app/online/connection/logonclientconnection.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/playeritem.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Fills two file databases with made-up games, asks the manager to offer the player Orlanda a
// game, and checks the question box and the challenge that follows. ResumeFixture points the game
// root into the test bed's folder and logs the manager on without a server. Store writes the games
// that MakeGame builds, and ResumeSendingManager keeps what would have gone out. A test stores
// both databases and scripts the user's answers first and calls OfferGameFromRecord last, since
// the search and the question both happen within that call.
constexpr std::int32_t kResumeOwnId = 7;
constexpr std::int32_t kResumePlayerId = 21;

// One stored game: its number in the database, white, black and its event.
struct ResumeStoredGame {
    int number;
    const char* white;
    const char* black;
    const char* event = "Rated game, 3m + 2s";
    std::uint16_t whiteElo = 0;
    std::uint16_t blackElo = 0;
};

struct ResumeCase {
    const char* name;
    // Games of the server games' database (numbers 1 to serverCount) and of the engine games'.
    int serverCount;
    // Lists just the games that matter, in any order. Store fills the other numbers up to
    // serverCount with games of two strangers, so game 2 with a serverCount of 3 has strangers'
    // games at 1 and 3. A game numbered above serverCount would not be stored.
    std::vector<ResumeStoredGame> serverGames;
    // Has no count beside it: the test takes the highest number listed, so a single game numbered
    // 3 makes a database of three games and an empty list an empty database.
    std::vector<ResumeStoredGame> engineGames;
    // The challenge's colour choice, or none when no game is found.
    std::optional<std::int32_t> colour;
    // The game the question names by its event.
    const char* event = "Rated game, 3m + 2s";
    // Like event, looked at only when a colour is expected; without one the test returns before it
    // compares a challenge.
    bool rated = true;
};

void PrintTo(const ResumeCase& item, std::ostream* out) {
    *out << item.name;
}

// A manager that keeps the messages it sends instead of sending them.
class ResumeSendingManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    std::vector<SocketsMessage> sent;
};

class ResumeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetGameRoot(DirEntry(SString((bed.folder.string() + "/root/").c_str())));
        LogonAnswer answer;
        answer.ownUserId = kResumeOwnId;
        manager.OnLogonAccepted(answer);
        // Whatever the log-on itself made the manager send is dropped, so that the tests count
        // only the messages of the offer.
        manager.sent.clear();
    }
    void TearDown() override {
        // The database manager and the game root are reached program-wide, not through the
        // fixture, so they are reset here and do not carry over into the next test.
        SetDBManager(nullptr);
        SetGameRoot(DirEntry());
    }

    // Fills the standard database of the code with count games: the listed ones at their
    // numbers, games between two others everywhere else.
    static void Store(int code, int count, const std::vector<ResumeStoredGame>& games) {
        // gtest's fatal checks return from the function they stand in, so this one has to return
        // void, and a failed check ends Store but not the test that called it.
        DBManager* databases = GetDBManager();
        Database* database = databases->OpenStandardDatabase(code, 0);
        ASSERT_NE(database, nullptr);
        RZFileDatabase* file = database->AsFileDatabase();
        ASSERT_NE(file, nullptr);
        for (int number = 1; number <= count; ++number) {
            // Each number starts as a strangers' game and a listed game of the same number
            // replaces it; if a number were listed twice, the later entry would stand.
            ResumeStoredGame stored{number, "Someone", "Else"};
            for (const ResumeStoredGame& game : games)
                if (game.number == number)
                    stored = game;
            RZGame game = MakeGame(stored);
            // Games are appended in rising order, so in a new database a game's place is its
            // listed number, which the cases about the search's reach depend on.
            ASSERT_EQ(file->AppendGame(&game), 0);
        }
        databases->CloseDatabase(database);
    }
    static RZGame MakeGame(const ResumeStoredGame& stored) {
        RZGame game;
        game.header.whitePlayer = RZPlayer(SString(stored.white));
        game.header.blackPlayer = RZPlayer(SString(stored.black));
        game.header.tournament.SetTitle(SString(stored.event));
        game.header.SetWhiteElo(stored.whiteElo);
        game.header.SetBlackElo(stored.blackElo);
        // The clock comes from here and not from the event's text: a game whose event is just
        // "Blitz" is offered with 3, 2, 0 as well.
        game.body.GetGameAnnotations().SetTimeControl(ClockParams(3, 2, 0).ToClock().ToTable());
        return game;
    }

    // The challenge the manager made to the player, or null.
    const ChallengeItem* Challenge() const {
        return manager.GetChallengeList()->FindByTargetId(kResumePlayerId);
    }

    LobbyTestBed bed;
    // The log-on name is the one the stored games carry for the user; his colour follows from
    // whether "tester" stands as white or as black.
    ResumeSendingManager manager{LogonIdentity("tester"), nullptr};
    PlayerItem player{kResumePlayerId, "Orlanda"};
};

class LobbyResume : public ResumeFixture, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(LobbyResume, FindsTheLatestGameOfThePairAndOffersItsColour) {
    const ResumeCase& c = GetParam();
    // Code 4 is the server games' database and code 7 the engine games'. Both are stored in each
    // case, an unused one with strangers' games or empty.
    Store(4, c.serverCount, c.serverGames);
    int engineCount = 0;
    for (const ResumeStoredGame& game : c.engineGames)
        engineCount = std::max(engineCount, game.number);
    Store(7, engineCount, c.engineGames);
    bed.ui.ScriptAnswers({plat::IDYES});

    manager.OfferGameFromRecord(&player);

    if (!c.colour) {
        EXPECT_TRUE(bed.BoxSays("No recent game against Orlanda"));
        EXPECT_EQ(Challenge(), nullptr);
        EXPECT_TRUE(manager.sent.empty());
        return;
    }
    // Fatal, because the next checks read the first box.
    ASSERT_EQ(bed.ui.boxes.size(), 1u);
    EXPECT_EQ(bed.ui.boxes[0].text.rfind("Resume ", 0), 0u) << bed.ui.boxes[0].text;
    EXPECT_NE(bed.ui.boxes[0].text.find(c.event), std::string::npos) << bed.ui.boxes[0].text;
    const ChallengeItem* challenge = Challenge();
    ASSERT_NE(challenge, nullptr);
    // 2 stands for black and 1 for white. In TheLatestOfTheirGamesCounts the user is white in
    // games 1 and 2 and black in game 4, so 2 is expected: the highest number decides, not the
    // order of the list.
    EXPECT_EQ(challenge->colour, *c.colour);
    EXPECT_EQ(challenge->IsRated(), c.rated);
    EXPECT_NE(challenge->challengeFlags & ChallengeItem::kNoFormulaTest, 0);
    EXPECT_EQ(challenge->GetState(), 1);
    EXPECT_EQ(challenge->clock, ClockParams(3, 2, 0));
    ASSERT_EQ(manager.sent.size(), 1u);
    EXPECT_EQ(manager.sent[0].subType, ChallengeItem::kSubType);
    EXPECT_EQ(manager.sent[0].value, kResumePlayerId);
}

// The reach is tested at its edge: of 1000 games number 500 is found and 499 is not, so the last
// 501 games are looked at, and with 300 games the search gets to number 1. For the rating,
// "unrated" in the event outweighs "Rated game" at its start, and "Rated game" is enough although
// both stored ratings are 0.
INSTANTIATE_TEST_SUITE_P(
    Games, LobbyResume,
    ::testing::Values(
        ResumeCase{"UserHadBlackChallengesAsBlack", 3, {{2, "Orlanda", "tester"}}, {}, 2},
        ResumeCase{"UserHadWhiteChallengesAsWhite", 3, {{2, "tester", "Orlanda"}}, {}, 1},
        ResumeCase{"TheLatestOfTheirGamesCounts",
                   5,
                   {{1, "tester", "Orlanda"}, {4, "Orlanda", "tester"}, {2, "tester", "Orlanda"}},
                   {},
                   2},
        ResumeCase{"NoGameOfThePair",
                   4,
                   {{2, "tester", "Someone"}, {3, "Orlanda", "Else"}},
                   {},
                   std::nullopt},
        ResumeCase{"OfAThousandGamesThe500thIsSearched", 1000, {{500, "tester", "Orlanda"}}, {}, 1},
        ResumeCase{
            "OfAThousandGamesThe499thIsNot", 1000, {{499, "tester", "Orlanda"}}, {}, std::nullopt},
        ResumeCase{"OfThreeHundredGamesTheFirstIsSearched", 300, {{1, "Orlanda", "tester"}}, {}, 2},
        ResumeCase{
            "TheEngineGamesAreSearchedAfterTheServerGames", 2, {}, {{3, "Orlanda", "tester"}}, 2},
        ResumeCase{"AnUnratedGameIsOfferedUnrated",
                   1,
                   {{1, "tester", "Orlanda", "Rated game but unrated, 3m + 2s"}},
                   {},
                   1,
                   "unrated",
                   false},
        ResumeCase{"AFriendlyGameIsOfferedUnrated",
                   1,
                   {{1, "tester", "Orlanda", "Friendly game, 3m + 2s"}},
                   {},
                   1,
                   "Friendly game",
                   false},
        ResumeCase{"TheRatedGamesEventAloneIsRated",
                   1,
                   {{1, "tester", "Orlanda", "Rated game"}},
                   {},
                   1,
                   "Rated game",
                   true},
        // Another event is rated when both players' ratings are stored.
        ResumeCase{"BothRatingsStoredIsRated",
                   1,
                   {{1, "tester", "Orlanda", "Blitz", 1, 1}},
                   {},
                   1,
                   "Blitz",
                   true},
        ResumeCase{"NoWhiteRatingIsUnrated",
                   1,
                   {{1, "tester", "Orlanda", "Blitz", 0, 1}},
                   {},
                   1,
                   "Blitz",
                   false},
        ResumeCase{"NoBlackRatingIsUnrated",
                   1,
                   {{1, "tester", "Orlanda", "Blitz", 1, 0}},
                   {},
                   1,
                   "Blitz",
                   false}),
    [](const ::testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

TEST_F(ResumeFixture, ANoSendsNoChallengeAndTheNextSearchStartsAfresh) {
    Store(4, 2, {{1, "tester", "Orlanda"}});
    Store(7, 0, {});
    // The second answer is there for the stranger's box: even with a yes at hand, a box that
    // reports no game must lead to no challenge.
    bed.ui.ScriptAnswers({plat::IDNO, plat::IDYES});
    manager.OfferGameFromRecord(&player);
    EXPECT_EQ(Challenge(), nullptr);
    EXPECT_TRUE(manager.sent.empty());

    PlayerItem stranger{kResumePlayerId + 1, "Stranger"};
    // The game found for Orlanda must not be left over from the search before: the stranger has no
    // stored game, so this search has to end with nothing found.
    manager.OfferGameFromRecord(&stranger);
    EXPECT_TRUE(bed.BoxSays("No recent game against Stranger"));
    EXPECT_TRUE(manager.sent.empty());
}

} // namespace
