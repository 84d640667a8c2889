// A started tournament run by its assistant: the game starts of a round with forfeits and byes
// by kind, the one Chess960 start of a round, the clocks of a knock-out match under the time
// cut, attendance, a late entrant already listed, and a standings file that cannot be written.
#include "app/core/data/databuffer.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/online/connection/logonclientconnection.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/events/hostingassistant.h"
#include "app/online/events/servertournament.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/clientgameitem.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/playerstatusrecord.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The director's own id, kept apart from the ids of 7001 and up that the tests give to players
// entering the room.
constexpr std::int32_t kDirectorId = 500;

// A lobby that keeps each message handed to Send instead of passing it on, so a test can ask
// afterwards what would have gone to the server.
class RoundsLobby : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    // The message is copied into the list, and the caller is told 1 whatever the second argument
    // says.
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    // Both numbers must match. The count runs over everything sent since the lobby was made or the
    // list was last cleared, so a test comparing it after several steps compares totals.
    int Count(std::uint16_t type, std::uint16_t subType) const {
        int count = 0;
        for (const auto& message : sent)
            count += message.type == type && message.subType == subType ? 1 : 0;
        return count;
    }
    // In order of sending, so the newest message of a type is found by searching from the back.
    std::vector<SocketsMessage> sent;
};

// Stands in for the assistant's manager window: both calls do nothing, so opening and ending it
// needs no real window.
struct OpenedWindow : HostedEventWindow {
    void EndWindow() override {}
    void ForgetAssistant() override {}
};

// The fixture behind all tests here: a lobby whose assistant is a HostingAssistant, driven
// directly by the tests. What it does is read back in three places: the messages in manager->sent,
// the text lines in bed.output, and the tournament itself.
class HostingRounds : public ::testing::Test {
protected:
    HostingRounds() {
        // The maker has to be in place before the lobby is asked for its assistant, because the
        // static_cast below relies on that assistant being a HostingAssistant.
        TournamentAssistant::SetMaker([this](LobbyManager& lobby) {
            HostingAssistant::Dialogs dialogs;
            dialogs.openWindow = [this](HostingAssistant&, HostingAssistant::EventWindow) {
                windows.push_back(std::make_unique<OpenedWindow>());
                // The assistant gets a bare pointer while the list keeps the ownership. Holding
                // each window through a unique_ptr keeps its address fixed when the list grows.
                return windows.back().get();
            };
            return std::make_unique<HostingAssistant>(lobby, dialogs);
        });
        manager = std::make_unique<RoundsLobby>(LogonIdentity("Director"), nullptr);
        // Lines are heard from this one lobby; a test that replaces the manager has to connect the
        // output again.
        bed.output.Hear(*manager);
        manager->GetLocalPlayer()->userId = kDirectorId;
        // This pointer belongs with the current manager and must be fetched again when the manager
        // is replaced.
        assistant = static_cast<HostingAssistant*>(manager->GetTournamentAssistant());
        // The standings are written beside this file under a name taken from it:
        // "spring.online-tourn" leads to "spring (T0).txt" in the same folder.
        assistant->LastTournamentFile() =
            DirEntry(SString((bed.folder / "spring.online-tourn").string().c_str()));
        RandomGenerator::SetGlobal(&random);
    }
    // Both globals refer to this fixture, one to its random member and the other through the
    // captured this. They are taken back here, before the members are destroyed, so the next test
    // finds nothing pointing to a dead object.
    ~HostingRounds() override {
        RandomGenerator::SetGlobal(nullptr);
        TournamentAssistant::SetMaker(nullptr);
    }
    // The name ties a person in the room to an entry in the tournament's list, so it must match
    // the listed one; the ids play no part in the tournament's indexes.
    void EnterRoom(const char* name, std::int32_t id) {
        manager->GetPlayerList()->Append(std::make_unique<PlayerItem>(id, SString(name)));
    }
    // A started tournament of the kind with the four players; the first pairing of round 0 is
    // set to the two indexes given.
    ServerTournament& Start(std::int32_t kind, std::int32_t white, std::int32_t black) {
        assistant->CreateTournament();
        ServerTournament& tournament = *assistant->GetTournament();
        // The kind is set before Start because the schedule is built from it.
        tournament.kind = kind;
        tournament.roundCount = 3;
        for (const char* name : {"Anna", "Boris", "Clara", "Dirk"})
            tournament.GetPlayers().FindOrAdd(name, 0, 0);
        tournament.Start();
        // A Swiss round is paired by a call of its own, whereas the other kinds used here have the
        // pairings of round 0 once Start returns.
        if (kind == KindSwiss)
            tournament.PairSwissRound();
        TournamentPairing* pairing = tournament.GetPairing(0, 0);
        // An ASSERT would need a function returning void, and this one returns the tournament. So
        // the null pointer is reported as a failure here and then stepped around.
        EXPECT_NE(pairing, nullptr);
        if (pairing) {
            // The other pairings of the round stay as they were made, so a player set here may
            // also stand in another pairing of round 0.
            pairing->white = white;
            pairing->black = black;
        }
        return tournament;
    }
    bool OutputHas(const std::string& text) const { return bed.output.Has(text); }

    // The order of the members matters: they are destroyed from the last to the first, so the
    // lobby goes while the windows, the random generator and the output it used still exist.
    LobbyTestBed bed;
    // A fixed seed makes the draws, and with them the pairings and start positions, the same on
    // each run.
    RandomGenerator random{17};
    std::vector<std::unique_ptr<OpenedWindow>> windows;
    std::unique_ptr<RoundsLobby> manager;
    HostingAssistant* assistant = nullptr;
};

struct PresenceCase {
    const char* name;
    bool whiteHere;
    bool blackHere;
    std::int32_t result;
    bool forfeit;
    bool started;
    // Whether the "Opponent gone: " line is expected, which is the case when exactly one of the
    // two players is in the room.
    bool goneLine;
};

class GameStartPresence : public HostingRounds,
                          public ::testing::WithParamInterface<PresenceCase> {};

// One call of StartTournamentGame either sends the start, scores a forfeit or leaves the game
// open, depending on which of the two names is found in the room.
TEST_P(GameStartPresence, TheGameStartsOrIsScoredByWhoIsThere) {
    const PresenceCase& c = GetParam();
    ServerTournament& tournament = Start(KindRoundRobin, 0, 1);
    // The names are read by index from the tournament, so the persons entered below are surely the
    // ones on this pairing's seats.
    const SString white = tournament.GetPlayerName(0);
    const SString black = tournament.GetPlayerName(1);
    if (c.whiteHere)
        EnterRoom(white.GetStr(), 7001);
    if (c.blackHere)
        EnterRoom(black.GetStr(), 7002);
    assistant->StartTournamentGame(0, 0);
    const TournamentPairing& pairing = *tournament.GetPairing(0, 0);
    EXPECT_EQ(pairing.result, c.result);
    EXPECT_EQ(pairing.forfeit != 0, c.forfeit);
    // A game that starts is one message for the pairing, not one for each player; a forfeit sends
    // none.
    EXPECT_EQ(manager->Count(1000, RZStartTournamentGameData::kSubType), c.started ? 1 : 0);
    EXPECT_EQ(OutputHas("Opponent gone: "), c.goneLine);
    // The board line is expected in all four cases, also where no game is started.
    EXPECT_TRUE(OutputHas("Board 1: " + std::string(white.GetStr()) + " - " + black.GetStr()));
}

// With neither player there the game is not forfeited for both: it stays unplayed with no forfeit
// mark, and can still be started later.
INSTANTIATE_TEST_SUITE_P(
    Players, GameStartPresence,
    ::testing::Values(PresenceCase{"BothHere", true, true, kNotPlayed, false, true, false},
                      PresenceCase{"OnlyWhite", true, false, kWhiteWon, true, false, true},
                      PresenceCase{"OnlyBlack", false, true, kBlackWon, true, false, true},
                      PresenceCase{"NeitherHere", false, false, kNotPlayed, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ByeCase {
    const char* name;
    std::int32_t kind;
    std::int32_t result;
};

class GameStartBye : public HostingRounds, public ::testing::WithParamInterface<ByeCase> {};

TEST_P(GameStartBye, ASwissOrKnockoutByeIsAForfeitWinOtherKindsLeaveItUnplayed) {
    const ByeCase& c = GetParam();
    ServerTournament& tournament = Start(c.kind, 0, 0);
    // An empty seat is an index from the player count on: four players hold 0 to 3, so 4 is a bye.
    // The count is known after Start, which is why the seat is set here and not passed in.
    tournament.GetPairing(0, 0)->black = tournament.playerCount;
    // Nobody has been entered in the room, so the win of the bye does not hang on White being
    // present.
    assistant->StartTournamentGame(0, 0);
    EXPECT_EQ(tournament.GetPairing(0, 0)->result, c.result);
    EXPECT_EQ(tournament.GetPairing(0, 0)->forfeit != 0, c.result != kNotPlayed);
    EXPECT_EQ(manager->Count(1000, RZStartTournamentGameData::kSubType), 0);
    EXPECT_TRUE(
        OutputHas("Board 1: " + std::string(tournament.GetPlayerName(0).GetStr()) + " - (Bye)"));
}

// Of the players gone from the room, those of ranks 5 to 8 are reported, both ends included.
TEST_F(HostingRounds, MissingPlayersOfTheReportedRanksAreNamed) {
    ServerTournament& tournament = Start(KindRoundRobin, 0, 1);
    PlayerCollector& players = tournament.GetPlayers();
    // One rank below the range, its two ends and one above it, given in this order to Anna, Boris,
    // Clara and Dirk.
    const std::int32_t ranks[] = {MemberRank::kQueen - 1, MemberRank::kQueen, MemberRank::kVip,
                                  MemberRank::kVip + 1};
    for (std::int32_t i = 0; i < 4; ++i) {
        MemberRank rank;
        rank.code = ranks[i];
        players.SetRank(i, rank);
        // All four are marked as gone, which leaves the rank as the one thing that decides who is
        // named.
        players.SetPresent(i, false);
    }
    assistant->ReportMissingPlayers();
    EXPECT_FALSE(OutputHas("Player gone: Anna"));
    EXPECT_TRUE(OutputHas("Player gone: Boris"));
    EXPECT_TRUE(OutputHas("Player gone: Clara"));
    EXPECT_FALSE(OutputHas("Player gone: Dirk"));
}

// A pairing of two empty seats is neither announced nor scored.
TEST_F(HostingRounds, TwoEmptySeatsAreNotAnnounced) {
    ServerTournament& tournament = Start(KindSwiss, 0, 0);
    // Both seats get the index 4, one past the last of the four players. A single empty seat would
    // be a bye and would be announced.
    tournament.GetPairing(0, 0)->white = tournament.playerCount;
    tournament.GetPairing(0, 0)->black = tournament.playerCount;
    assistant->StartTournamentGame(0, 0);
    EXPECT_FALSE(OutputHas("Board 1: "));
    EXPECT_EQ(tournament.GetPairing(0, 0)->result, kNotPlayed);
}

// The start of a match's game names it by the games played before it: the third after a win
// and a draw.
TEST_F(HostingRounds, AMatchGameStartsWithItsNumberInTheMatch) {
    ServerTournament& tournament = Start(KindKnockout, 0, 1);
    tournament.matchRule = MatchFirstToWins;
    // With no game finished the number is 1; the field called board carries the game's number
    // within the match here.
    EXPECT_EQ(assistant->MakeStartData(0, 0, *tournament.GetPairing(0, 0)).board, 1);
    // One win and one draw leave the match open, since this rule asks for two wins. Each
    // AddMatchGame below therefore really adds a record: game 2 after the win, game 3 after the
    // draw.
    tournament.GetPairing(0, 0)->result = kWhiteWon;
    tournament.AddMatchGame(0, 0);
    tournament.GetRound(0)->GetNextGame()->pairings[0].result = kDrawn;
    tournament.AddMatchGame(0, 0);
    EXPECT_EQ(assistant->MakeStartData(0, 0, *tournament.GetLatestPairing(0, 0)).board, 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GameStartBye,
                         ::testing::Values(ByeCase{"Swiss", KindSwiss, kWhiteWon},
                                           ByeCase{"Knockout", KindKnockout, kWhiteWon},
                                           ByeCase{"RoundRobin", KindRoundRobin, kNotPlayed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostingRounds, AChess960RoomStartsEveryGameOfARoundFromOnePosition) {
    // This setting of the room makes its games Chess960, and it is in place before the first game
    // starts.
    manager->GetCurrentRoom().word1 = 2;
    ServerTournament& tournament = Start(KindRoundRobin, 0, 1);
    // All four have to be in the room, or the second board would be scored as a forfeit or left
    // open instead of being started.
    for (std::int32_t i = 0; i < 4; ++i)
        EnterRoom(tournament.GetPlayerName(i).GetStr(), 7001 + i);
    assistant->StartTournamentGame(0, 0);
    // The first game started in a round draws the position and stores it in the round; board 2
    // must then find it there and leave it unchanged.
    const std::int32_t first = tournament.GetRound(0)->startPosition;
    assistant->StartTournamentGame(0, 1);
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 960);
    EXPECT_EQ(tournament.GetRound(0)->startPosition, first);
    // Shows that both boards were started; otherwise an unchanged position would prove nothing
    // about the second game.
    ASSERT_EQ(manager->Count(1000, RZStartTournamentGameData::kSubType), 2);
    // Another round draws a position of its own. The fixed seed of the fixture keeps the
    // comparison with the first one repeatable.
    assistant->StartTournamentGame(1, 0);
    EXPECT_GE(tournament.GetRound(1)->startPosition, 1);
    EXPECT_NE(tournament.GetRound(1)->startPosition, first);
}

struct ClockCase {
    const char* name;
    std::int32_t minutes;
    int draws;
    std::int32_t expected;
};

class TimeCutClock : public HostingRounds, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TimeCutClock, DrawnGamesOfAKnockoutMatchCutTheClockToAtLeastOneMinute) {
    const ClockCase& c = GetParam();
    ServerTournament& tournament = Start(KindKnockout, 0, 1);
    tournament.timeCut = 1;
    tournament.matchRule = MatchFirstToWins;
    // Each full pair of draws takes five minutes off. Four draws from 15 minutes make 4 / 2 = 2
    // cuts, 10 minutes in all, and leave 5; a single draw makes no full pair and cuts nothing.
    tournament.drawsPerTimeCut = 2;
    tournament.minutesPerTimeCut = 5;
    tournament.clock = ClockParams(c.minutes, 2, 0);
    PairingMatchScore score;
    // The score is handed to GetGameClock directly, so no drawn games have to be played in the
    // tournament first.
    score.games.draws = c.draws;
    const ClockParams clock = assistant->GetGameClock(1, score);
    EXPECT_EQ(clock.minutes, c.expected);
    // The cut touches the minutes alone; the increment stays at its 2 seconds.
    EXPECT_EQ(clock.incrementSeconds, 2);
}

// The last case would reach 5 - 5 = 0 minutes and is held at 1.
INSTANTIATE_TEST_SUITE_P(Draws, TimeCutClock,
                         ::testing::Values(ClockCase{"OneDrawKeepsTen", 10, 1, 10},
                                           ClockCase{"TwoDrawsCutFive", 10, 2, 5},
                                           ClockCase{"FourDrawsCutTen", 15, 4, 5},
                                           ClockCase{"NeverBelowOne", 5, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CutGameCase {
    const char* name;
    std::int32_t ownMinutes;
    std::int32_t gameMinutes;
    bool matches;
};

class TimeCutGame : public HostingRounds, public ::testing::WithParamInterface<CutGameCase> {};

// A game of the knock-out's fourth match game, its clock cut from the tournament's: the
// minutes the server lists count only when the cut lies within what the draws allow.
TEST_P(TimeCutGame, IsTheTournamentsOnlyWithinTheCutTheDrawsAllow) {
    const CutGameCase& c = GetParam();
    ServerTournament& tournament = Start(KindKnockout, 0, 1);
    tournament.timeCut = 1;
    tournament.matchRule = MatchFirstToWins;
    tournament.drawsPerTimeCut = 2;
    tournament.minutesPerTimeCut = 5;
    tournament.clock = ClockParams(c.ownMinutes, 2, 0);
    ClientGameItem game;
    // Without this flag the game would not count as a tournament game, whatever its clock.
    game.gameFlags = static_cast<std::int32_t>(RZSessionData::kTournament);
    // The cases put the limit at ten minutes, which is 4 / 2 * 5 for game 4 with two draws and
    // five minutes to a cut. From 15 minutes, 13 and 5 are accepted and 4 is one minute too short.
    game.subNumber = 4;
    game.clock = ClockParams(c.gameMinutes, 2, 0);
    EXPECT_EQ(assistant->MatchesTournamentClock(game), c.matches);
}

// A wrapped difference of 2 would lie within the ten minutes allowed and pass for a match, so the
// subtraction must not be done in 32 bits. In the last case the true difference is 4294967295,
// which would wrap to -1.
INSTANTIATE_TEST_SUITE_P(
    Minutes, TimeCutGame,
    ::testing::Values(CutGameCase{"CutTwo", 15, 13, true}, CutGameCase{"CutTen", 15, 5, true},
                      CutGameCase{"CutEleven", 15, 4, false},
                      CutGameCase{"LongerThanTheTournaments", 15, 16, false},
                      // The difference of these is 2 only when it wraps round 32 bits.
                      CutGameCase{"FarApartAtTheEnds", INT32_MIN + 1, INT32_MAX, false},
                      CutGameCase{"HighestAgainstLowest", INT32_MAX, INT32_MIN, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Outside a knock-out only the tournament's own clock counts, and only for a tournament game.
TEST_F(HostingRounds, ARoundRobinGameMatchesOnlyWithTheTournamentsOwnClock) {
    ServerTournament& tournament = Start(KindRoundRobin, 0, 1);
    tournament.clock = ClockParams(15, 2, 0);
    ClientGameItem game;
    game.gameFlags = static_cast<std::int32_t>(RZSessionData::kTournament);
    game.clock = ClockParams(15, 2, 0);
    EXPECT_TRUE(assistant->MatchesTournamentClock(game));
    // One minute less is refused here, although a knock-out with time cuts may accept it.
    game.clock = ClockParams(14, 2, 0);
    EXPECT_FALSE(assistant->MatchesTournamentClock(game));
    // The matching clock is put back first, so the missing flag alone causes the refusal that
    // follows.
    game.clock = ClockParams(15, 2, 0);
    game.gameFlags = 0;
    EXPECT_FALSE(assistant->MatchesTournamentClock(game));
}

TEST_F(HostingRounds, AttendanceNamesTheMissingOrSaysAllArePresent) {
    assistant->CreateTournament();
    // No player is listed yet, so nobody can be missing, and the tournament need not be started
    // for the check.
    assistant->CheckAttendance();
    EXPECT_TRUE(OutputHas("All players present"));

    ServerTournament& tournament = *assistant->GetTournament();
    tournament.GetPlayers().FindOrAdd("Anna", 0, 0);
    tournament.GetPlayers().FindOrAdd("Dirk", 0, 0);
    EnterRoom("Anna", 7001);
    // The first check left "All players present" in the output; without clearing it, the last
    // expectation would find the old line.
    bed.output.lines.clear();
    assistant->CheckAttendance();
    EXPECT_TRUE(OutputHas("Player gone: Dirk"));
    EXPECT_FALSE(OutputHas("Player gone: Anna"));
    EXPECT_FALSE(OutputHas("All players present"));
}

TEST_F(HostingRounds, ALateEntrantAlreadyListedIsReactivatedWithoutANotice) {
    ServerTournament& tournament = Start(KindSwiss, 0, 1);
    assistant->OpenManagerWindow();
    ASSERT_TRUE(assistant->IsSwissRunning());
    EnterRoom("Anna", 7001);
    EnterRoom("Erik", 7005);
    // A withdrawn player keeps her place in the list and merely stops being active, which is why
    // the count below is still 4.
    tournament.GetPlayers().Withdraw("Anna");
    // The name is given in small letters on purpose: the search ignores case, so this finds Anna
    // and does not add a fifth player.
    EXPECT_TRUE(assistant->AddPlayerByName("anna"));
    EXPECT_EQ(tournament.GetPlayers().GetCount(), 4);
    EXPECT_TRUE(tournament.GetPlayers().IsActive(tournament.GetPlayers().Find("Anna")));
    EXPECT_EQ(manager->Count(1000, 30), 0);

    EXPECT_TRUE(assistant->AddPlayerByName("Erik"));
    EXPECT_EQ(tournament.GetPlayers().GetCount(), 5);
    // The count covers both calls, so the one notice is Erik's: a new entrant is announced, a
    // reactivated one is not.
    EXPECT_EQ(manager->Count(1000, 30), 1);
}

TEST_F(HostingRounds, AStandingsFileThatCannotBeWrittenIsToldOnce) {
    // A read-only folder; a plain file in the folder's place where permissions do not hold
    // (the superuser writes everywhere).
    const std::filesystem::path locked = bed.folder / "locked";
    const bool superuser = ::geteuid() == 0;
    if (superuser)
        std::ofstream(locked) << "not a folder";
    else
        std::filesystem::create_directory(locked);
    assistant->LastTournamentFile() =
        DirEntry(SString((locked / "spring.online-tourn").string().c_str()));
    ServerTournament& tournament = Start(KindRoundRobin, 0, 1);
    tournament.GetPairing(0, 0)->result = kWhiteWon;
    // Reading and entering stay allowed but writing does not, so no file can be created in the
    // folder. The rights are removed just before the standings are published.
    if (!superuser)
        std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
    assistant->PublishStandings();
    assistant->PublishStandings();
    // The rights come back before anything is checked, so a failed expectation leaves no read-only
    // folder behind.
    if (!superuser)
        std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    // Two attempts failed, yet the message stands once: a repeated failure is not reported again.
    EXPECT_EQ(bed.output.Count("Cannot write "), 1);
    // This holds in the superuser's case too: where "locked" is a plain file, a path below it
    // simply does not exist.
    EXPECT_FALSE(std::filesystem::exists(locked / "spring (T0).txt"));

    // With a folder that can be written the next call succeeds, so the earlier failure does not
    // switch the writing off.
    assistant->LastTournamentFile() =
        DirEntry(SString((bed.folder / "spring.online-tourn").string().c_str()));
    assistant->PublishStandings();
    EXPECT_TRUE(std::filesystem::exists(bed.folder / "spring (T0).txt"));
}

// The director's tournament mark (bit 0x8000 of his status) stands while his tournament runs
// and goes with the report of its end after the last round: his status record goes to the
// server without it, so every list shows him free again. He still directs the tournament (it
// is still his to read and to close), and closing it sends no mark either.
TEST_F(HostingRounds, TheDirectorsTournamentMarkGoesWithTheEndOfTheLastRoundHisRightsStay) {
    constexpr std::uint32_t kTournamentMark = 0x8000;
    constexpr auto kStatusRecord = static_cast<std::uint16_t>(MessageType::StatusRecord);
    manager->OnLogonAccepted(LogonAnswer());
    ServerTournament& tournament = Start(KindRoundRobin, 0, 1);
    assistant->OpenManagerWindow();
    ASSERT_TRUE(assistant->HasAnyEvent());
    // Gives the state bits of the newest status record sent, searching from the back of the list.
    const auto lastStatus = [&] {
        PlayerStatusRecord record;
        for (auto it = manager->sent.rbegin(); it != manager->sent.rend(); ++it)
            if (it->type == kStatusRecord) {
                // Read from a copy, so the recorded message keeps its unread stream and the same
                // record can be read again by a later call.
                SocketsMessage sent = *it;
                EXPECT_TRUE(record.Read(sent.GetReadStream()));
                return record.stateBits;
            }
        // The returned 0 would look like a status free of the mark, so the failure has to be
        // recorded for a missing record not to pass.
        ADD_FAILURE() << "no status record was sent";
        return std::uint32_t{0};
    };
    const auto last = static_cast<std::int32_t>(tournament.GetRounds().size()) - 1;
    // At least two rounds are needed, or the loop below would check nothing. Four players make
    // three rounds, so last is 2.
    ASSERT_GE(last, 1);
    // Every round before the last keeps the mark, the next round included.
    for (std::int32_t round = 0; round < last; ++round) {
        // The round is set directly, since no results exist with which to move on from one round
        // to the next.
        tournament.currentRound = round;
        EXPECT_NE(manager->ComputeOwnStatus() & kTournamentMark, 0u) << "round " << round;
        EXPECT_TRUE(tournament.HasMoreRounds());
    }
    manager->SendOwnStatus();
    EXPECT_NE(lastStatus() & kTournamentMark, 0u);

    tournament.currentRound = last;
    EXPECT_NE(manager->ComputeOwnStatus() & kTournamentMark, 0u) << "the last round still runs";
    // Taken right before the report, so the difference of exactly one belongs to
    // ReportTournamentEnd alone.
    const int sentBefore = manager->Count(kStatusRecord, 0);
    assistant->ReportTournamentEnd();
    EXPECT_EQ(manager->Count(kStatusRecord, 0), sentBefore + 1)
        << "the freed status stays in the director's own program";
    EXPECT_EQ(lastStatus() & kTournamentMark, 0u) << std::hex << lastStatus();
    EXPECT_EQ(manager->ComputeOwnStatus() & kTournamentMark, 0u);
    // The state held for the local player must change as well, not just the record that was sent.
    EXPECT_EQ(manager->GetLocalPlayer()->GetState() & kTournamentMark, 0u);
    // His rights stay with the tournament he holds.
    EXPECT_TRUE(assistant->HasAnyEvent());
    EXPECT_TRUE(manager->IsOperatorOrEventHolder());
    EXPECT_NE(assistant->GetTournament(), nullptr);

    assistant->CloseTournament();
    // Sent once more after the closing, so lastStatus reads a fresh record and not the one from
    // the report.
    manager->SendOwnStatus();
    EXPECT_EQ(lastStatus() & kTournamentMark, 0u);
}

// The window link of a director's lobby: the pages his Info tab is given.
struct PageWindowLink : LobbyManagerWinLink {
    // Keeps each page in the order shown; the flag passed along is ignored.
    void ShowPage(const SString& page, bool) override { pages.push_back(page); }
    std::vector<SString> pages;
};

TEST_F(HostingRounds, TheDirectorSeesTheStandingsHeSendsAndHisCrossTableInTheInfoTab) {
    PageWindowLink window;
    // The window link is given to the constructor, so the fixture's lobby is replaced. What was
    // tied to the old one is then set up again below: the output, the director's id, the assistant
    // and the file name.
    manager = std::make_unique<RoundsLobby>(LogonIdentity("Director"), &window);
    bed.output.Hear(*manager);
    manager->GetLocalPlayer()->userId = kDirectorId;
    assistant = static_cast<HostingAssistant*>(manager->GetTournamentAssistant());
    assistant->LastTournamentFile() =
        DirEntry(SString((bed.folder / "spring.online-tourn").string().c_str()));
    ServerTournament& tournament = Start(KindRoundRobin, 0, 1);
    tournament.GetPairing(0, 0)->result = kWhiteWon;
    bed.output.lines.clear();
    assistant->PublishStandings();
    // Each line the room reads stands in his own output too.
    EXPECT_TRUE(OutputHas(tournament.title.GetStr()));
    EXPECT_TRUE(OutputHas("Standing after "));
    EXPECT_TRUE(OutputHas(tournament.GetPlayerName(0).GetStr()));

    assistant->UpdateRoomText();
    // Exactly one page is shown for one update. The table of four players is short enough to be
    // shown as it is, without the event page in front of it.
    ASSERT_EQ(window.pages.size(), 1u);
    EXPECT_EQ(window.pages.back(), tournament.GetCrossTableHtml());
    EXPECT_EQ(manager->GetCurrentRoom().welcomePage, tournament.GetCrossTableHtml());
}

// The registrations go to the players in the room, registered or kibitzing, and the list of
// entrants follows, each with his rating when he has one.
TEST_F(HostingRounds, TheRegistrationsReachThePlayersInTheRoomAndListTheEntrants) {
    ServerTournament& tournament = Start(KindRoundRobin, 0, 1);
    // Index 1 is Boris. The others keep the 0 they were entered with, which is listed as no rating
    // and without brackets.
    tournament.GetPlayers().SetRating(1, 2100);
    EnterRoom("Anna", 7001);
    // Zoe is in the room but not in the tournament, while Boris is the reverse: she is told she is
    // kibitzing, and he still appears among the entrants.
    EnterRoom("Zoe", 7005);
    bed.output.lines.clear();
    assistant->ListRegistrations();
    EXPECT_TRUE(OutputHas("You are registered, Anna"));
    EXPECT_TRUE(OutputHas("You are kibitzing, Zoe"));
    EXPECT_TRUE(OutputHas("1. Anna"));
    EXPECT_TRUE(OutputHas("2. Boris (2100)"));
    EXPECT_FALSE(OutputHas("1. Anna ("));
}

// A knock-out's standings are headed by its remaining players until its final is decided, and
// then by its winner.
TEST_F(HostingRounds, AKnockoutsStandingsNameItsWinnerOnceTheFinalIsDecided) {
    // Built by hand instead of with Start of the fixture, which enters four players. Two players
    // make the first round the final.
    assistant->CreateTournament();
    ServerTournament& tournament = *assistant->GetTournament();
    tournament.kind = KindKnockout;
    tournament.matchRule = MatchFirstToWins;
    for (const char* name : {"Anna", "Boris"})
        tournament.GetPlayers().FindOrAdd(name, 0, 0);
    ASSERT_TRUE(tournament.Start());
    ASSERT_FALSE(tournament.HasMoreRounds());
    bed.output.lines.clear();
    assistant->PublishStandings();
    EXPECT_TRUE(OutputHas("Remaining players:"));
    EXPECT_FALSE(OutputHas("The winner is:"));
    // Anna wins the match 2-0, the second game as Black.
    tournament.GetPairing(0, 0)->result = kWhiteWon;
    tournament.AddMatchGame(0, 0);
    tournament.GetRound(0)->GetNextGame()->pairings[0].result = kBlackWon;
    // Two wins decide a match under this rule, so the final, and with it the tournament, is over
    // here.
    ASSERT_TRUE(tournament.IsRoundFinished(0));
    bed.output.lines.clear();
    assistant->PublishStandings();
    EXPECT_TRUE(OutputHas("The winner is:"));
    EXPECT_FALSE(OutputHas("Remaining players:"));
}

// The room text by the length of the cross table: the table itself below 15000 characters,
// the event page and the table as a two-part list from there, and the event page with "Table
// too big" in place of the table from 160000 on.
struct RoomTextCase {
    const char* name;
    // The table's length must be at least this and less than the next field. The test asserts
    // both, so each case is known to meet the branch it is meant for.
    std::int32_t atLeast;
    std::int32_t below;
    int roomTexts;
    int roomLists;
    bool tooBig;
};

// Lets googletest print a case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const RoomTextCase& c) {
    return out << c.name;
}

class RoomTextLength : public HostingRounds, public ::testing::WithParamInterface<RoomTextCase> {
protected:
    // A started round robin whose cross table is at least the length given: the field grows
    // until it is.
    ServerTournament& FieldWithTableOf(std::int32_t length) {
        // The field grows by half each time: 4, 6, 9, 13, 19 and so on. Larger steps could jump
        // over the middle range, which the test would report through its upper bound.
        for (int players = 4;; players += players / 2) {
            assistant->CreateTournament();
            ServerTournament& tournament = *assistant->GetTournament();
            tournament.kind = KindRoundRobin;
            for (int i = 0; i < players; ++i)
                tournament.GetPlayers().FindOrAdd(
                    SString(("Player " + std::to_string(i + 1)).c_str()), 1500 + i, 0);
            tournament.Start();
            // The second condition ends the loop if the table never gets long enough; the test's
            // first ASSERT then reports the short table.
            if (std::int32_t(tournament.GetCrossTableHtml().Len()) >= length || players > 2000)
                return tournament;
        }
    }
};

TEST_P(RoomTextLength, ChoosesTheTextTheListOrTheShortenedList) {
    const RoomTextCase& c = GetParam();
    ServerTournament& tournament = FieldWithTableOf(c.atLeast);
    const std::int32_t length = std::int32_t(tournament.GetCrossTableHtml().Len());
    ASSERT_GE(length, c.atLeast);
    ASSERT_LT(length, c.below);
    // Clears what was sent while the tournaments were being made, so the counts below belong to
    // this one update.
    manager->sent.clear();
    assistant->UpdateRoomText();
    EXPECT_EQ(manager->Count(115, 0), c.roomTexts);
    ASSERT_EQ(manager->Count(127, 0), c.roomLists);
    // Each message is taken as a copy because reading moves through its stream. In the small case
    // no list was sent and the body does not run.
    for (SocketsMessage message : manager->sent)
        if (message.type == 127) {
            DataBuffer& payload = message.GetReadStream();
            payload.ReadInt();
            // The first number is skipped; the second is the count of parts, and the strings are
            // then read in their order, the event page before the table.
            ASSERT_EQ(payload.ReadInt(), 2);
            SString page;
            SString second;
            ASSERT_TRUE(payload.ReadString(page, 1 << 24));
            ASSERT_TRUE(payload.ReadString(second, 1 << 24));
            EXPECT_EQ(std::string(second.GetStr()).find("Table too big") != std::string::npos,
                      c.tooBig);
            // The second part is either the whole table, unchanged, or the replacement text, and
            // not a shortened table.
            EXPECT_EQ(second == tournament.GetCrossTableHtml(), !c.tooBig);
        }
}

// The ranges join without a gap, each starting at the constant where the previous one ends; the
// upper bound of the last is merely a number no table here reaches.
INSTANTIATE_TEST_SUITE_P(
    Lengths, RoomTextLength,
    ::testing::Values(RoomTextCase{"Small", 0, HostingAssistant::kTwoPartRoomText, 1, 0, false},
                      RoomTextCase{"TwoPart", HostingAssistant::kTwoPartRoomText,
                                   HostingAssistant::kTooBigRoomText, 0, 1, false},
                      RoomTextCase{"TooBig", HostingAssistant::kTooBigRoomText, 1 << 30, 0, 1,
                                   true}),
    [](const ::testing::TestParamInfo<RoomTextCase>& info) {
        return std::string(info.param.name);
    });

// The end of the tournament goes to the server once, however often it is reported.
TEST_F(HostingRounds, TheTournamentsEndGoesToTheServerOnce) {
    manager->OnLogonAccepted(LogonAnswer());
    Start(KindRoundRobin, 0, 1);
    const auto kind = static_cast<std::uint16_t>(MessageType::UserData);
    const auto end = static_cast<std::uint16_t>(RoutedType::TournamentEnd);
    // Starting the tournament must not report its end, so the totals below come from the two calls
    // alone.
    ASSERT_EQ(manager->Count(kind, end), 0);
    assistant->ReportTournamentEnd();
    EXPECT_EQ(manager->Count(kind, end), 1);
    assistant->ReportTournamentEnd();
    EXPECT_EQ(manager->Count(kind, end), 1) << "reported once";
}

} // namespace
