// The watch list: names without regard to case and at most 30, the status changes that start
// watching, the saved games of watched sessions in a "Watched" database in a temporary folder,
// the iterator over the listed players' games, the analysis on its timer and the shutdown that
// waits for it.
#include "app/online/watchlist/watchlist.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/gamesnapshot.h"
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/online/lobbybase/lobbyclock.h"
#include "app/online/models/clientgameitem.h"
#include "app/online/models/gamerecord.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/rzgamestatuschange.h"
#include "app/online/watchlist/watchlistgameiterator.h"
#include "app/online/watchlist/watchlisthost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr std::int32_t kWatchedPlayer = 7001;
constexpr std::int32_t kOtherPlayer = 7002;
constexpr std::int32_t kGame = 3301;
// Squares of the chess core (file × 8 + rank).
constexpr int kE2 = 33;
// Files and ranks count from 0, so file e is 4: 4 × 8 + 1 = 33 for e2 and 4 × 8 + 3 = 35 for e4.
constexpr int kE4 = 35;

// Differs from both players' ids, so a message sent under a player's id by mistake fails the id
// checks.
constexpr std::int32_t kWatcherId = 4242;

// The room as the watch list sees it: its games and players, and the messages sent.
class RoomHost : public WatchListHost {
public:
    // The pointer leads into the vector and lasts until games grows; IsWatchedGame uses it within
    // one call.
    const ClientGameItem* FindListedGame(std::int32_t gameId) const override {
        for (const ClientGameItem& game : games)
            if (game.gameId == gameId)
                return &game;
        return nullptr;
    }
    // Players sit behind unique_ptr, so a pointer returned here stays good when the vector grows,
    // unlike one to a game.
    const PlayerItem* FindRoomPlayer(std::int32_t userId) const override {
        for (const auto& player : players)
            if (player->userId == userId)
                return player.get();
        return nullptr;
    }
    std::int32_t GetWatcherId() const override { return kWatcherId; }
    void AskForRoomData() override { ++roomDataRequests; }
    void SendToServer(const SocketsMessage& message) override { sent.push_back(message); }

    // Decodes a copy of each message, which leaves the recorded ones as they were sent for the
    // tests that look at them afterwards.
    int CountWatchRequests() const {
        int count = 0;
        for (const SocketsMessage& message : sent) {
            SocketsMessage copy(message);
            RZGameStatusChange change;
            change.FromMessage(copy);
            // The decoding above runs on messages of every kind, also on the subscriptions that
            // Open sends, so the subtype has to match as well as the code.
            count += message.subType == RZGameStatusChange::kSubType &&
                             change.code == WatchList::kWatchCode
                         ? 1
                         : 0;
        }
        return count;
    }

    std::vector<ClientGameItem> games;
    std::vector<std::unique_ptr<PlayerItem>> players;
    std::vector<SocketsMessage> sent;
    int roomDataRequests = 0;
};

// A temporary working folder and a clock the test walks by hand.
class WatchTestBed {
public:
    // Moves the process into a fresh folder and installs the stepped clock. Both are global to the
    // process, so the old values are kept for the destructor.
    WatchTestBed() {
        previousFolder_ = std::filesystem::current_path();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "watchlisttest-XXXXXX").string();
        // mkdtemp writes the final name over the X's in the buffer it is given, which is why
        // pattern is a modifiable string.
        folder = mkdtemp(pattern.data());
        std::filesystem::current_path(folder);
        previousClock_ = LobbyClock::Install(&clock);
    }
    // Undoes the constructor in reverse. The clock goes back first because the installed one is a
    // member about to die, and the process leaves the folder before it is removed. The error code
    // form reports a failed removal without throwing.
    ~WatchTestBed() {
        LobbyClock::Install(previousClock_);
        std::filesystem::current_path(previousFolder_);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    SteppedLobbyClock clock;
    std::filesystem::path folder;

private:
    std::filesystem::path previousFolder_;
    LobbyClock* previousClock_ = nullptr;
};

// The names go into the header, where the saved title and the walk over listed players find them;
// the single move gives the game some content.
RZGame NamedGame(const char* white, const char* black) {
    RZGame game;
    game.header.whitePlayer = RZPlayer(white, "");
    game.header.blackPlayer = RZPlayer(black, "");
    GameCursor(&game).AddMove(kE2, kE4, 0, 0);
    return game;
}

// Each test starts with an empty name list and a room of two players and one game, Quirin with
// White and Fenna with Black. Listing Fenna is therefore enough to make kGame a watched game.
class WatchListTest : public testing::Test {
protected:
    void SetUp() override {
        // The constructor copied the program's outputs, whose wait really sleeps and whose titles
        // go to the feedback manager. Empty ones replace them, and a test fills in just what it
        // observes.
        list.SetOutputs(WatchList::Outputs{});
        AddPlayer(kWatchedPlayer, "Fenna");
        AddPlayer(kOtherPlayer, "Quirin");
        ClientGameItem game;
        game.gameId = kGame;
        game.whiteId = kOtherPlayer;
        game.blackId = kWatchedPlayer;
        room.games.push_back(game);
    }
    void AddPlayer(std::int32_t id, const char* name) {
        auto player = std::make_unique<PlayerItem>();
        player->userId = id;
        player->SetName(name);
        room.players.push_back(std::move(player));
    }
    // The session travels as the change's value, which OnStatusChange looks up as a game id in the
    // room.
    SocketsMessage StatusChange(std::int32_t code, std::int32_t session) {
        return RZGameStatusChange(code, session, kOtherPlayer).ToMessage();
    }
    // The session given here comes back as the record's value1, by which SaveGame decides whether
    // the game is kept.
    SocketsMessage FinishedGame(std::int32_t session, const RZGame& game) {
        GameWithCursor withCursor(game);
        GameRecord record(&withCursor, session);
        SocketsMessage message;
        record.ToMessage(message);
        return message;
    }

    // The order of these members matters. The folder and the clock must exist before the list is
    // built, and the list is destroyed first, so its timer stops while the room and the stepped
    // clock are still there.
    WatchTestBed bed;
    RoomHost room;
    WatchList list{room, bed.folder};
};

TEST_F(WatchListTest, NamesMatchWithoutCaseAndThirtyAreTheMost) {
    EXPECT_TRUE(list.AddName("fenna"));
    EXPECT_FALSE(list.AddName("FENNA")) << "the same name";
    EXPECT_TRUE(list.IsWatchedName("Fenna"));
    EXPECT_TRUE(list.IsWatchedName("FENNA"));
    // Each name up to the most is taken: a refused one fails here, not in an endless loop.
    for (std::size_t k = 1; k < WatchList::kMaxNames; ++k)
        ASSERT_TRUE(list.AddName(SString(("Player" + std::to_string(k)).c_str()))) << k;
    // Fenna holds the first place, so k runs from 1 to 29 and brings the list to exactly 30.
    ASSERT_EQ(list.GetNames().size(), WatchList::kMaxNames);
    EXPECT_FALSE(list.AddName("Thirtyfirst"));
    EXPECT_FALSE(list.IsWatchedName("Thirtyfirst"));
    // Removal builds the same upper-case key as adding, so this third spelling finds the entry
    // FENNA.
    list.RemoveName("FeNnA");
    EXPECT_FALSE(list.IsWatchedName("fenna"));
}

TEST_F(WatchListTest, AGameIsWatchedForItsWhiteOrItsBlackPlayerAndNotForOthers) {
    constexpr std::int32_t kThirdPlayer = 7003;
    constexpr std::int32_t kWhitesGame = 3302;
    constexpr std::int32_t kOthersGame = 3303;
    AddPlayer(kThirdPlayer, "Rasmus");
    // Each row gives the game, White and Black: Fenna has White in the first and no seat in the
    // second. Her game with Black is the one from the fixture.
    for (const auto& [id, white, black] : {std::tuple{kWhitesGame, kWatchedPlayer, kOtherPlayer},
                                           {kOthersGame, kOtherPlayer, kThirdPlayer}}) {
        ClientGameItem game;
        game.gameId = id;
        game.whiteId = white;
        game.blackId = black;
        room.games.push_back(game);
    }
    list.AddName("FENNA");
    EXPECT_TRUE(list.IsWatchedGame(kGame)) << "Fenna has Black";
    EXPECT_TRUE(list.IsWatchedGame(kWhitesGame)) << "Fenna has White";
    EXPECT_FALSE(list.IsWatchedGame(kOthersGame));
}

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
// The expected requests are 0 or 1, and 1 also means that the session is watched afterwards.
struct StatusCase {
    const char* name;
    std::int32_t code;
    std::int32_t game;
    int requests;
};

class StatusChanges : public WatchListTest, public testing::WithParamInterface<StatusCase> {};

// Sends the change in through PreDispatch, so the routing, the code limit and the player lookup
// are tested together. Both results are checked: the request sent and the session remembered.
TEST_P(StatusChanges, OnlyAWatchedGameBelowCode260StartsWatching) {
    list.AddName("FENNA");
    SocketsMessage change = StatusChange(GetParam().code, GetParam().game);
    list.PreDispatch(change);
    EXPECT_EQ(room.CountWatchRequests(), GetParam().requests);
    EXPECT_EQ(list.IsWatchedSession(GetParam().game), GetParam().requests == 1);
}

// 259 and 260 lie on either side of the limit. 503 is the code of the watch request itself, so
// such a change coming back from the server starts nothing. Game 9999 is not in the room and fails
// the lookup in spite of its low code.
INSTANTIATE_TEST_SUITE_P(Codes, StatusChanges,
                         testing::Values(StatusCase{"Started", 1, kGame, 1},
                                         StatusCase{"Code259", 259, kGame, 1},
                                         StatusCase{"Code260", 260, kGame, 0},
                                         StatusCase{"Code503", 503, kGame, 0},
                                         StatusCase{"UnknownGame", 1, 9999, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second call finds the session already in the set and returns before anything is sent.
TEST_F(WatchListTest, ASessionIsRequestedOnceWithTheOwnId) {
    list.WatchSession(kGame);
    list.WatchSession(kGame);
    ASSERT_EQ(room.CountWatchRequests(), 1);
    SocketsMessage request = room.sent[0];
    RZGameStatusChange change;
    change.FromMessage(request);
    // This value belongs to the status change inside the message and carries the session; the one
    // checked last is a field of the message around it.
    EXPECT_EQ(change.value, kGame);
    EXPECT_EQ(change.userId, kWatcherId);
    EXPECT_EQ(request.value, 1);
}

// A server that names game after game of a listed player: the list asks for the most sessions
// it follows, not more, and its log says once that it leaves the rest unwatched; a session
// asked for already is not asked again.
TEST_F(WatchListTest, TheListFollowsItsMostSessionsAndSaysOnceThatItLeavesTheRest) {
    const std::int32_t most = static_cast<std::int32_t>(WatchList::kMostSessions);
    // Goes three past the limit: sessions 1 to 1000 are asked for, 1001 is refused with the log
    // line, and 1002 and 1003 are refused in silence.
    for (std::int32_t session = 1; session <= most + 3; ++session)
        list.WatchSession(session);
    EXPECT_EQ(room.CountWatchRequests(), most);
    EXPECT_EQ(list.GetSessions().size(), WatchList::kMostSessions);
    EXPECT_EQ(list.GetSessions().count(most + 1), 0u);
    ASSERT_EQ(list.GetLog().size(), 1u);
    EXPECT_EQ(std::string(list.GetLog()[0].GetStr()),
              "The watch list follows at most 1000 games; further games are not watched.");
    // Session 1000 is held already, so it passes the limit check of a full list and is then
    // dropped as a duplicate, with neither a message nor a second log line.
    list.WatchSession(most);
    EXPECT_EQ(room.CountWatchRequests(), most);
    EXPECT_EQ(list.GetLog().size(), 1u);
}

TEST_F(WatchListTest, AnOpenGameOfTheListIsNeverWatched) {
    list.AddName("Fenna");
    // Fenna is listed and plays this game, so the flag alone decides: IsWatchedGame tests it
    // before it looks at the players.
    room.games[0].gameWord = WatchList::kUnwatchedGame;
    EXPECT_FALSE(list.IsWatchedGame(kGame));
}

TEST_F(WatchListTest, FinishedGamesOfWatchedSessionsAreSavedInTheWatchedDatabase) {
    std::vector<std::string> titles;
    WatchList::Outputs outputs;
    outputs.setMainTitle = [&titles](const SString& text) { titles.push_back(text.GetStr()); };
    list.SetOutputs(outputs);
    // With no confirmAnalysis installed, this opens the watched database and leaves the output
    // database unset, the state in which games are saved but no timer starts.
    list.OpenDatabase();
    EXPECT_EQ(list.GetDatabasePath(), bed.folder / "ServerAdmin" / "Watched.rzh");
    list.WatchSession(kGame);
    // Fenna plays in this game too, but its session was not asked for. Saving goes by session and
    // not by name, so the count below stays at 1.
    SocketsMessage unwatched = FinishedGame(kGame + 1, NamedGame("Quirin", "Fenna"));
    list.PreDispatch(unwatched);
    SocketsMessage watched = FinishedGame(kGame, NamedGame("Quirin", "Fenna"));
    list.PreDispatch(watched);
    ASSERT_NE(list.GetWatchedDatabase(), nullptr);
    EXPECT_EQ(list.GetWatchedDatabase()->GetGameCount(), 1);
    ASSERT_EQ(titles.size(), 1u);
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // test for the prefix.
    EXPECT_EQ(titles[0].rfind("Saved: ", 0), 0u);
    EXPECT_NE(titles[0].find("Quirin"), std::string::npos);
    EXPECT_FALSE(list.IsRunning()) << "no output database: no analysis";
    EXPECT_FALSE(list.GetTimer().IsActive());
    // Shutdown releases the list's hold on the database, so the count below comes from what
    // reached the file.
    list.Shutdown();
    RzgDatabase reopened(SString(list.GetDatabasePath().string().c_str()), false, false);
    EXPECT_EQ(reopened.GetGameCount(), 1) << "the game was written";
}

// Ten games; only game 7 was played by a listed player.
TEST_F(WatchListTest, TheIteratorStepsToTheListedPlayersGamesOnly) {
    list.AddName("FENNA");
    RzgDatabase games(SString((bed.folder / "Ten.rzh").string().c_str()), true, false);
    for (int number = 1; number <= 10; ++number) {
        RZGame game = NamedGame(number == 7 ? "fenna" : "Quirin", "Grimbald");
        ASSERT_EQ(games.AppendGame(&game), 0);
    }
    // The walk stands on its start number without looking at who played it. Next does the
    // searching, so game 1 is current here although neither of its players is listed.
    WatchListGameIterator walk(list, games, 1);
    EXPECT_EQ(walk.Current(), 1);
    EXPECT_EQ(walk.Count(), 10);
    walk.Next();
    EXPECT_EQ(walk.Current(), 7);
    EXPECT_EQ(walk.Position(), 7);
    EXPECT_FALSE(walk.AtEnd());
    walk.Next();
    // After game 7 nobody listed plays, so the walk runs through to 11, one past the last game,
    // and that position is what AtEnd reports.
    EXPECT_EQ(walk.Current(), 11);
    EXPECT_TRUE(walk.AtEnd()) << "game 10 is never delivered";
    walk.Reset();
    EXPECT_EQ(walk.Current(), 1);
    // A start at 12 lies beyond the ten games and counts none; Analyse returns early on such a
    // count.
    EXPECT_EQ(WatchListGameIterator(list, games, 12).Count(), 0);
}

// Three games by others, the third one's header record cut short on disk: a game whose header
// does not load is no listed player's game, and the walk ends without it.
TEST_F(WatchListTest, TheIteratorPassesOverAGameWhoseHeaderDoesNotLoad) {
    list.AddName("FENNA");
    const std::filesystem::path path = bed.folder / "Cut.rzh";
    {
        // The block closes the database before the file is shortened and opened again.
        RzgDatabase games(SString(path.string().c_str()), true, false);
        for (int number = 1; number <= 3; ++number) {
            RZGame game = NamedGame("Quirin", "Grimbald");
            ASSERT_EQ(games.AppendGame(&game), 0);
        }
        games.CommitAppends();
    }
    const auto size = std::filesystem::file_size(path);
    // One byte less damages the last record alone. The checks that follow make sure of it: the
    // count is still 3, header 3 fails and header 2 loads. If the file layout changes, the test
    // stops there and not at a puzzling walk.
    std::filesystem::resize_file(path, size - 1);
    RzgDatabase games(SString(path.string().c_str()), false, false);
    ASSERT_EQ(games.GetGameCount(), 3);
    GameHeader header;
    ASSERT_NE(games.LoadHeader(3, &header), 0) << "the fixture's third header is unreadable";
    ASSERT_EQ(games.LoadHeader(2, &header), 0);
    WatchListGameIterator walk(list, games, 1);
    walk.Next();
    // The failed load at game 3 neither holds the walk there nor counts as a match, so it ends on
    // 3 + 1 = 4.
    EXPECT_EQ(walk.Current(), 4);
    EXPECT_TRUE(walk.AtEnd());
}

TEST_F(WatchListTest, ShutdownAfterAThousandStepsReportsTheAnalysisNotFinished) {
    int steps = 0;
    std::vector<std::string> infos;
    std::vector<std::string> panels;
    WatchList::Outputs outputs;
    // Counts the steps without sleeping, so the full wait of 1000 × 10 ms takes no real time here.
    outputs.wait = [this, &steps](std::uint32_t milliseconds) {
        EXPECT_EQ(milliseconds, 10u);
        // A shutdown that waited past its steps would wait for ever on this analysis: it ends
        // the analysis there, and the count shows the step too many.
        if (++steps > WatchList::kShutdownSteps)
            list.SetRunning(false);
    };
    outputs.showInfo = [&infos](const SString& text) { infos.push_back(text.GetStr()); };
    outputs.showPanel = [&panels](const SString& title, const SString& text) {
        panels.push_back(std::string(title.GetStr()) + ": " + text.GetStr());
    };
    list.SetOutputs(outputs);
    list.AddName("Fenna");
    // Raises the flag with no timer behind it, so nothing clears it during the wait and Shutdown
    // has to use up its steps.
    list.SetRunning(true);
    list.Shutdown();
    EXPECT_EQ(steps, 1000);
    EXPECT_EQ(infos, std::vector<std::string>{"Analysis not finished..."});
    EXPECT_EQ(panels, std::vector<std::string>{"WatchList: Waiting for analysis to finish"});
    // Giving up on the analysis does not cut the shutdown short: the names are cleared all the
    // same.
    EXPECT_TRUE(list.GetNames().empty());
}

TEST_F(WatchListTest, ShutdownWithoutARunningAnalysisDoesNotWait) {
    int steps = 0;
    WatchList::Outputs outputs;
    outputs.wait = [&steps](std::uint32_t) { ++steps; };
    list.SetOutputs(outputs);
    // The running flag is false, so the loop ends before its first call of wait.
    list.Shutdown();
    EXPECT_EQ(steps, 0);
}

// With an output database, a saved game starts the analysis timer; the analysis walks the games
// saved since the last run and its lines and summary go into the text log beside the output
// database.
TEST_F(WatchListTest, ASavedGameIsAnalysedOnTheTimerIntoTheLog) {
    std::vector<int> analysed;
    WatchList::Outputs outputs;
    outputs.confirmAnalysis = [] { return true; };
    outputs.chooseOutput = [this] { return bed.folder / "Analysed.rzh"; };
    // Takes the current game before the first Next, so the game the walk starts on is analysed
    // whoever played it. The log and summary lines are looked for in the file at the end.
    outputs.analyse = [&analysed](WatchList::AnalysisRun& run) {
        for (; !run.games.AtEnd(); run.games.Next())
            analysed.push_back(run.games.Current());
        run.log("Analysing the saved games");
        run.summary.push_back("Fenna: 1 game");
        return true;
    };
    list.SetOutputs(outputs);
    list.AddName("Fenna");
    list.Open();
    ASSERT_NE(list.GetOutputDatabase(), nullptr);
    list.WatchSession(kGame);
    SocketsMessage first = FinishedGame(kGame, NamedGame("Fenna", "Quirin"));
    list.PreDispatch(first);
    // Saving sets the flag together with the timer, so it already means scheduled here, before any
    // analysis has run.
    EXPECT_TRUE(list.IsRunning());
    ASSERT_TRUE(list.GetTimer().IsActive());
    EXPECT_EQ(list.GetTimer().GetPeriod(), WatchList::kAnalysisPeriod);
    // Stepping the clock by a whole period fires the timer inside this call, so the results can be
    // checked straight away.
    bed.clock.Advance(WatchList::kAnalysisPeriod);
    EXPECT_FALSE(list.IsRunning());
    EXPECT_EQ(analysed, std::vector<int>{1});
    // The database holds one game, so the next run starts at 1 + 1 = 2.
    EXPECT_EQ(list.GetNextGame(), 2);
    EXPECT_TRUE(list.GetTimer().IsActive()) << "it polls again";

    SocketsMessage second = FinishedGame(kGame, NamedGame("Quirin", "Grimbald"));
    list.PreDispatch(second);
    // The second game started the countdown afresh and set the running flag, so this one leaves
    // the timer alone. One step of the clock then covers both games.
    SocketsMessage third = FinishedGame(kGame, NamedGame("Grimbald", "fenna"));
    list.PreDispatch(third);
    bed.clock.Advance(WatchList::kAnalysisPeriod);
    EXPECT_EQ(analysed, (std::vector<int>{1, 2, 3})) << "the run starts on its first new game";
    EXPECT_EQ(list.GetNextGame(), 4);

    // AddLogLine closes the file after each line, so the text can be read while the list is still
    // open.
    std::ifstream log(list.GetLogPath());
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Saved: "), std::string::npos);
    // The lines holding a single space are those Analyse writes before and after its summary.
    EXPECT_NE(text.find("Analysing the saved games\n \nSummary:\nFenna: 1 game\n \n"),
              std::string::npos);
    EXPECT_EQ(list.GetLogPath(), bed.folder / "Analysed.txt");
}

// The shutdown closes the watch list's dialog when it shows, and only then: a list whose dialog
// never opened, or was closed by the operator, leaves the window layer alone.
TEST_F(WatchListTest, ShutdownClosesTheDialogOnlyWhileItShows) {
    int closed = 0;
    bool shows = false;
    WatchList::Outputs outputs;
    // Holds shows by reference, so setting it later changes what the installed copy of the outputs
    // answers.
    outputs.openDialog = [&shows] { return shows; };
    outputs.closeDialog = [&closed] { ++closed; };
    list.SetOutputs(outputs);
    list.Shutdown();
    EXPECT_EQ(closed, 0) << "never opened";
    // A list can be opened again after a shutdown: the watched database was released, so Open
    // creates its object anew.
    list.Open();
    list.Shutdown();
    EXPECT_EQ(closed, 0) << "the dialog did not show";
    shows = true;
    list.Open();
    // Clears the flag as if the dialog had been closed by hand, so the following shutdown has
    // nothing to close.
    list.ForgetDialog();
    list.Shutdown();
    EXPECT_EQ(closed, 0) << "the operator closed it";
    list.Open();
    list.Shutdown();
    EXPECT_EQ(closed, 1);
    // The first shutdown lowered the dialog flag, so this one does not reach closeDialog.
    list.Shutdown();
    EXPECT_EQ(closed, 1) << "closed once";
}

TEST_F(WatchListTest, WithoutAnOutputDatabaseNoAnalysisIsScheduled) {
    WatchList::Outputs outputs;
    // Refusing the options ends the matter before a path is asked for, so no chooseOutput is
    // needed here.
    outputs.confirmAnalysis = [] { return false; };
    list.SetOutputs(outputs);
    list.Open();
    EXPECT_EQ(list.GetOutputDatabase(), nullptr);
    list.WatchSession(kGame);
    SocketsMessage game = FinishedGame(kGame, NamedGame("Fenna", "Quirin"));
    // The session is watched and the database is open, so the game is saved; the missing output
    // database is what keeps the timer still.
    list.PreDispatch(game);
    EXPECT_FALSE(list.IsRunning());
    EXPECT_FALSE(list.GetTimer().IsActive());
}

TEST_F(WatchListTest, OpeningAsksForTheRoomsDataOnceAndSubscribesUnderTheWatchersId) {
    WatchList::Outputs outputs;
    outputs.openDialog = [] { return true; };
    list.SetOutputs(outputs);
    list.Open();
    // The dialog counts as open now, so neither it nor the room data is asked for again. The
    // subscription is sent on each opening, which is why two messages are expected.
    list.Open();
    EXPECT_EQ(room.roomDataRequests, 1) << "the dialog stayed open";
    ASSERT_EQ(room.sent.size(), 2u);
    for (const SocketsMessage& subscription : room.sent) {
        EXPECT_EQ(subscription.type, WatchList::kSubscription);
        EXPECT_EQ(subscription.userId, kWatcherId);
    }
}

} // namespace
