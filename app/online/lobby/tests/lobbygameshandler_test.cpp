// The lobby's games handler over a host of the test's own: which messages it takes and under
// which names, the payloads it reports as damaged, the start records that open a played game or
// refuse a foe's, the room's game list with its new, removed and opened games, the status
// changes of a listed game, the invitations and kicks of a session, its observers, the
// broadcasts' start records and the server's word on a game whose connection was lost.
#include "app/online/lobby/lobbygameshandler.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbyassistants.h"
#include "app/online/lobby/lobbychallengekeeper.h"
#include "app/online/lobby/lobbygamelistener.h"
#include "app/online/lobby/lobbyroommodel.h"
#include "app/online/lobby/lobbysessionassistant.h"
#include "app/online/lobby/lobbysessiongate.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/gamesessionwinlink.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/rzgamestatuschange.h"
#include "app/online/models/sessionaction.h"
#include "app/online/models/tests/recordingsessionhost.h"
#include "app/online/ratings/tacticsrating.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Feeds server messages and status changes to the games handler and checks what comes of them in
// four places: its game list, the sessions opened or closed, the news its listeners hear and the
// calls its host records. One object plays the host, the challenge keeper and the session gate, so
// a case sets its switches first, then handles a message, then reads the counters. The session
// assistant and the challenge list behind it are real, so sessions and challenges can be looked up
// afterwards. Messages are mostly written with the models' own writers, which keeps them in the
// form the handler reads.
constexpr std::int32_t kOwnId = 4400;
constexpr std::int32_t kOpponentId = 4401;

// The host stands in for the challenge handler and the session gate too.
class GamesHost : public LobbyGamesHost, public LobbyChallengeKeeper, public LobbySessionGate {
public:
    void NoteGameHandled(const char* handler, SocketsMessage&) override {
        handled.push_back(handler);
    }
    void ReportDamagedGame(const SocketsMessage&) override { ++damaged; }
    std::int32_t GetGamesOwnId() const override { return kOwnId; }
    // Knows the opponent alone, and him only if a case has set listedOpponent. The empty name
    // otherwise stands for a user the list does not have, so that the start record's name has to
    // serve.
    SString GetGamesUserName(std::int32_t userId) const override {
        return userId == kOpponentId ? listedOpponent : SString();
    }
    // Keeps a copy of each message in the order sent, which SentCodes later reads back as session
    // codes.
    int SendGameMessage(const SocketsMessage& message) override {
        sent.push_back(message);
        return 1;
    }
    void TellGameChallengesChanged() override { ++challengesChanged; }
    void AddGameLine(const SString& text) override { lines.push_back(text.GetStr()); }
    // Counts the question before answering, so that a declined question can be told from one never
    // asked.
    bool AskGameQuestion(const SString&) override {
        ++questions;
        return answerYes;
    }
    LobbySessionAssistant* GetGameSessions() override { return &sessions; }
    ChallengeItemList& GetChallenges() override { return challenges; }
    TournamentAssistant* GetGameTournament() override { return nullptr; }
    bool AreSessionsAllowed() const override { return sessionsAllowed; }
    bool IsGamesSysop() const override { return sysop; }
    std::uint32_t GetGamesRoomFlags() const override { return roomFlags; }
    bool IsGameFoe(const SString& name) const override { return foes.count(name.GetStr()) > 0; }
    bool IsOwnPlayerPlaying() const override { return ownPlaying; }
    bool HasRunningGame() const override { return runningGame; }
    void SendOwnGameStatus() override { ++ownStatusSent; }
    void SendGameFriendsList() override { ++friendsListsSent; }
    void PurgeOwn() override { ++ownChallengesPurged; }
    // Fails the test when called: the games handler shares this interface with other users but has
    // no business applying a player's status record.
    bool OnPlayerLeft(const PlayerStatusRecord&) override {
        ADD_FAILURE() << "the games apply a status record";
        return false;
    }
    // Counts the challenge but does not add it to challenges; a case that needs a standing
    // challenge appends it itself.
    void AddOwn(const ChallengeItem&) override { ++ownChallengesSent; }
    void SendGameChat(std::int32_t, const SString&) override {}
    void AwaitGamePeerLink(PlayGameSession&) override { ++peerLinksAwaited; }
    void UpdateGameSessionPlayer(std::int32_t sessionId, std::int32_t userId) override {
        sessionPlayers.emplace_back(sessionId, userId);
    }
    void RequestRoomGames() override { ++roomGamesRequested; }
    void JoinGameSession(std::int32_t sessionId) override { joined.push_back(sessionId); }
    // Notes the broadcast's session id and returns whatever watch the case prepared. With none
    // prepared it returns null, so the handler also runs through the case where no watch opens.
    WatchSession* OpenBroadcastWatch(const RZStartBroadcastData& record) override {
        broadcastsWatched.push_back(record.sessionId);
        return broadcastWatch;
    }
    LobbySessionHost* GetWatchSessionHost() override { return nullptr; }
    // Counts the request and gives the session no window.
    void OpenGameWindow(WatchSession&) override { ++windowsOpened; }

    // A real assistant built without a manager; the fixture gives its session list a host before a
    // test runs.
    LobbySessionAssistant sessions{nullptr};
    ChallengeItemList challenges;
    bool sessionsAllowed = true;
    bool answerYes = false;
    bool ownPlaying = false;
    bool sysop = false;
    bool runningGame = false;
    std::uint32_t roomFlags = 0;
    std::set<std::string> foes;
    SString listedOpponent;
    std::vector<std::string> handled;
    std::vector<SocketsMessage> sent;
    int challengesChanged = 0;
    std::vector<std::string> lines;
    std::vector<std::pair<std::int32_t, std::int32_t>> sessionPlayers;
    std::vector<std::int32_t> joined;
    std::vector<std::int32_t> broadcastsWatched;
    // The session a watched broadcast opens; none by default.
    WatchSession* broadcastWatch = nullptr;
    int damaged = 0;
    int questions = 0;
    int ownStatusSent = 0;
    int friendsListsSent = 0;
    int ownChallengesPurged = 0;
    int ownChallengesSent = 0;
    int peerLinksAwaited = 0;
    int roomGamesRequested = 0;
    int windowsOpened = 0;
};

// The sessions' host: the room's players for their observer lists.
class PlayersHost : public RecordingSessionHost {
public:
    PlayersHost() : RecordingSessionHost(kOwnId, "Maren") {
        // The observers used in the tests: a session finds its observers' entries through
        // FindPlayer, so an id a test expects to see in an observer list has to be among these.
        for (const std::int32_t userId : {1, 2, 3, 4402})
            players.Append(std::make_unique<PlayerItem>(userId, "player"));
    }
    const PlayerItem* FindPlayer(std::int32_t userId) const override {
        return players.FindById(userId);
    }

    PlayerItemList players;
};

// The own user is always the first player and the opponent the second, so a restart reads as
// "Maren - Vlad" and a foe is looked for under the name Vlad.
RZStartGameData Start(std::int32_t sessionId, std::uint32_t flags = 0) {
    RZStartGameData start;
    start.sessionId = sessionId;
    start.flags = flags;
    start.firstPlayerId = kOwnId;
    start.secondPlayerId = kOpponentId;
    start.ownId = kOwnId;
    start.firstPlayerName = "Maren";
    start.secondPlayerName = "Vlad";
    return start;
}

SocketsMessage StartMessage(RoutedType kind, const RZStartGameData& start) {
    UserDataMessage message(Wire(kind));
    start.WritePayload(message.GetStream());
    // The server's block behind the record: its length and eight bytes of nothing.
    message.GetStream().WriteInt(8);
    // Two 32-bit zeros make up the eight bytes that the length before them announces.
    message.GetStream().WriteInt(0);
    message.GetStream().WriteInt(0);
    return message;
}

ClientGameItem Game(std::int32_t gameId, std::int32_t white, std::int32_t black) {
    ClientGameItem game(gameId);
    game.gameWord = 0x2;
    game.whiteId = white;
    game.blackId = black;
    return game;
}

// The number of games goes first and the entries follow, so an empty vector gives a valid list of
// none.
SocketsMessage GameListMessage(const std::vector<ClientGameItem>& games) {
    UserDataMessage message(Wire(RoutedType::GameList));
    message.GetStream().WriteInt(static_cast<std::int32_t>(games.size()));
    for (const ClientGameItem& game : games)
        game.Write(message.GetStream());
    return message;
}

SocketsMessage Status(std::int32_t code, std::int32_t gameId, std::int32_t userId) {
    return RZGameStatusChange(code, gameId, userId).ToMessage();
}

// The session codes a sent message carries, in their order.
std::vector<std::int32_t> SentCodes(std::vector<SocketsMessage>& sent) {
    std::vector<std::int32_t> codes;
    for (SocketsMessage& message : sent) {
        // A new change for each message; one that does not parse as a status change is passed
        // over, so the codes cover just the status changes among the sent messages.
        RZGameStatusChange change;
        if (change.FromMessage(message))
            codes.push_back(change.code);
    }
    return codes;
}

// What a window hears of the room's games: one text per call, the news and the game's id.
class GameNews : public LobbyGameListener {
public:
    void OnGameListRead(const GameItemList& games) override {
        heard.push_back("read " + std::to_string(games.items.size()));
    }
    void OnGamesCleared() override { heard.push_back("cleared"); }
    void OnGameAdded(const ClientGameItem& game) override { Note("added", game); }
    void OnGameRemoved(std::int32_t gameId) override {
        heard.push_back("removed " + std::to_string(gameId));
    }
    void OnGameChanged(const ClientGameItem& game) override { Note("changed", game); }
    void OnGameEnded(const ClientGameItem& game) override { Note("ended", game); }

    // The news whose text begins with the word.
    int Count(const std::string& word) const {
        // Compares the beginning of the text, so "removed" counts every removal and "changed 50"
        // those of game 50. Since "changed 500" would match the latter too, the ids within a case
        // should not begin with one another.
        return static_cast<int>(std::count_if(heard.begin(), heard.end(), [&](const auto& one) {
            return one.compare(0, word.size(), word) == 0;
        }));
    }

    std::vector<std::string> heard;

private:
    void Note(const char* word, const ClientGameItem& game) {
        heard.push_back(std::string(word) + " " + std::to_string(game.gameId));
    }
};

class GamesHandlerTest : public testing::Test {
protected:
    GamesHandlerTest() {
        // Sessions added later take their players and own id from this host, so it is set before
        // any test adds one.
        host.sessions.GetSessionList().SetHost(&sessionHost);
        handler.AddListener(news);
    }

    PlayersHost sessionHost;
    GamesHost host;
    // The same object is passed for all three roles, which lets a case see host calls, challenge
    // calls and session permission in one place. It is declared above the handler, which refers to
    // it.
    LobbyGamesHandler handler{host, host, host};
    // A reference to the handler's own list: what a test pushes here is what the handler works on,
    // but without any news to the listeners.
    GameItemList& games = handler.GetGames();
    GameNews news;
};

// ---- Which messages it takes ----

struct TakenCase {
    const char* name;
    MessageType type;
    std::uint16_t subType;
    // The handler's name in the record of handled messages; empty when none is noted.
    const char* noted;
};

class GamesHandlerTakes : public GamesHandlerTest, public testing::WithParamInterface<TakenCase> {};

// The messages carry no payload, so this checks recognition alone. The expected name has three
// states: a text is taken and noted, an empty text is taken without a note, and null is not taken
// at all.
TEST_P(GamesHandlerTakes, TheFamilysMessagesUnderTheirHandlersNames) {
    SocketsMessage message(GetParam().type, 1, 0);
    message.subType = GetParam().subType;
    const bool family = GetParam().noted != nullptr;
    EXPECT_EQ(handler.Handle(message), family);
    // The second test reads the first character, which is the terminator for an empty name; family
    // is tested first because the pointer may be null.
    const std::vector<std::string> noted = family && *GetParam().noted
                                               ? std::vector<std::string>{GetParam().noted}
                                               : std::vector<std::string>{};
    EXPECT_EQ(host.handled, noted);
}

constexpr MessageType kRouted = MessageType::UserData;

// The last five cases show that type and sub-type have to fit together: sub-type 17 lies between
// the taken 16 and 18 but is refused, 106 is refused inside the container, and 10 means nothing
// under a plain type.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GamesHandlerTakes,
    testing::Values(TakenCase{"StartGame", kRouted, 10, "StartGame"},
                    TakenCase{"RestartGame", kRouted, 11, "RestartGame"},
                    TakenCase{"NewGame", kRouted, 13, "HandleNewGame"},
                    TakenCase{"GameRemoved", kRouted, 14, "HandleGameRemoved"},
                    TakenCase{"GameList", kRouted, 16, "HandleGameList"},
                    TakenCase{"OpenGame", kRouted, 18, "HandleOpenGame"},
                    TakenCase{"SessionRecordA", kRouted, 21, "HandleSessionRecordA"},
                    TakenCase{"SessionObservers", kRouted, 36, "HandleSessionObservers"},
                    TakenCase{"SessionRecordB", kRouted, 38, "HandleSessionRecordB"},
                    TakenCase{"ManualRestart", kRouted, 43, "HandleManualRestart"},
                    TakenCase{"BroadcastStart", kRouted, 151, "HandleBroadcastStart"},
                    TakenCase{"SessionAction", kRouted, 220, "HandleSessionAction"},
                    // A status change too short to read is not noted.
                    TakenCase{"GameStatusEmpty", kRouted, 400, ""},
                    TakenCase{"TacticsStart", kRouted, 800, "OpenTacticsGame"},
                    TakenCase{"TacticsOffered", kRouted, 806, "OpenTacticsGame"},
                    TakenCase{"TacticsGame", kRouted, 804, "HandleTacticsGame"},
                    TakenCase{"TacticsResult", kRouted, 805, "HandleTacticsResult"},
                    TakenCase{"GameStatusList", MessageType::GameStatusList, 0,
                              "HandleGameStatusList"},
                    TakenCase{"Challenge", kRouted, 1, nullptr},
                    TakenCase{"SessionGame", kRouted, 17, nullptr},
                    TakenCase{"Chat", MessageType::Chat, 0, nullptr},
                    TakenCase{"GameStatusListAsRouted", kRouted, 106, nullptr},
                    TakenCase{"StartGameAsPlainType", MessageType::Mail, 10, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Damaged payloads ----

// A count of three, then one byte.
void CutPayload(DataBuffer& payload) {
    // Five bytes in all: enough to begin reading a count or a first field, too few for the records
    // that should follow.
    payload.WriteInt(3);
    payload.WriteByte(1);
}

// A list block whose count is negative.
void NegativeCountBlock(DataBuffer& payload) {
    // The block itself is well formed, so the reader gets as far as the count and it is the -1
    // that has to be refused.
    payload.BeginBlock();
    payload.WriteInt(-1);
    payload.EndBlock();
}

struct DamagedCase {
    const char* name;
    MessageType type;
    std::uint16_t subType;
    // A case that names no writer gets the cut payload; only the status list needs another kind of
    // damage.
    void (*write)(DataBuffer&) = CutPayload;
};

class GamesHandlerDamaged : public GamesHandlerTest,
                            public testing::WithParamInterface<DamagedCase> {};

// A damaged message still counts as taken, because its type was recognised. It is reported once,
// and no game opens, no row is listed and nothing is sent.
TEST_P(GamesHandlerDamaged, ACutPayloadIsReportedAndChangesNothing) {
    // The observers' session must exist for its list to be read.
    host.sessions.AddSession(std::make_unique<WatchSession>(77));
    SocketsMessage message(GetParam().type, 1, 0);
    message.subType = GetParam().subType;
    // Names the watch session added above, without which the observers' case would not reach its
    // payload. The other kinds run with the same value.
    message.aux2 = 77;
    GetParam().write(message.GetStream());
    EXPECT_TRUE(handler.Handle(message));
    EXPECT_EQ(host.damaged, 1);
    // The session with id 77 is a watched one and does not count as a played game, so 0 means that
    // the start records opened nothing.
    EXPECT_EQ(host.sessions.CountPlaySessions(), 0);
    EXPECT_TRUE(games.items.empty());
    EXPECT_TRUE(host.sent.empty());
}

INSTANTIATE_TEST_SUITE_P(Payloads, GamesHandlerDamaged,
                         testing::Values(DamagedCase{"StartGame", kRouted, 10},
                                         DamagedCase{"RestartGame", kRouted, 11},
                                         DamagedCase{"NewGame", kRouted, 13},
                                         DamagedCase{"GameList", kRouted, 16},
                                         DamagedCase{"SessionObservers", kRouted, 36},
                                         DamagedCase{"TacticsStart", kRouted, 800},
                                         DamagedCase{"GameStatusList", MessageType::GameStatusList,
                                                     0, NegativeCountBlock}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Played games ----

TEST_F(GamesHandlerTest, AStartRecordOpensThePlayedGameAndTheOwnChallengesGo) {
    // One record sets off the whole sequence: the session is added, the own challenges are purged
    // and the change is told, a peer link is awaited and the own status goes to the room. Nothing
    // is sent to the opponent, since codes go out only when a game is refused.
    SocketsMessage message = StartMessage(RoutedType::StartGame, Start(901));
    handler.Handle(message);
    EXPECT_EQ(host.sessions.CountPlaySessions(), 1);
    EXPECT_NE(host.sessions.FindSession(901), nullptr);
    EXPECT_EQ(host.ownChallengesPurged, 1);
    EXPECT_EQ(host.challengesChanged, 1);
    EXPECT_EQ(host.peerLinksAwaited, 1);
    EXPECT_EQ(host.ownStatusSent, 1) << "the room sees that the user plays";
    EXPECT_TRUE(host.sent.empty());
}

struct FoeCase {
    const char* name;
    // The foe's name as the user list has it (empty: only the start record's name).
    const char* listed;
    std::uint32_t roomFlags;
    // Flags of the start record itself; a tournament or simul flag there lifts the refusal even in
    // an ordinary room.
    std::uint32_t startFlags;
    bool refused;
};

class GamesHandlerFoes : public GamesHandlerTest, public testing::WithParamInterface<FoeCase> {};

// The foe list holds Vlad, and the start record names the opponent Vlad in every case. A name from
// the user list goes before the record's: listed as Vladimir, the same opponent is no foe and the
// game opens.
TEST_P(GamesHandlerFoes, AFoesGameIsRefusedOutsideEventsAndEventRooms) {
    host.foes = {"Vlad"};
    host.listedOpponent = GetParam().listed;
    host.roomFlags = GetParam().roomFlags;
    SocketsMessage message = StartMessage(RoutedType::StartGame, Start(902, GetParam().startFlags));
    handler.Handle(message);
    EXPECT_EQ(host.sessions.CountPlaySessions(), GetParam().refused ? 0 : 1);
    // A refusal sends two codes in this order, 3 and then 405, each with the own id as the user
    // and the opponent's id as the value. An accepted game sends none.
    const std::vector<std::int32_t> refusal =
        GetParam().refused ? std::vector<std::int32_t>{3, 405} : std::vector<std::int32_t>{};
    EXPECT_EQ(SentCodes(host.sent), refusal);
    for (const SocketsMessage& request : host.sent) {
        EXPECT_EQ(request.userId, kOwnId);
        EXPECT_EQ(request.value, kOpponentId);
    }
    // A refusal also sends the friends list once, and an accepted start does not.
    EXPECT_EQ(host.friendsListsSent, GetParam().refused ? 1 : 0);
}

// The first two cases differ in where the foe's name comes from, the last three in what lifts the
// refusal: the room flag 0x2000 or a flag of the game. One of them is enough.
INSTANTIATE_TEST_SUITE_P(Starts, GamesHandlerFoes,
                         testing::Values(FoeCase{"FoeByTheRecordsName", "", 0, 0, true},
                                         FoeCase{"FoeByTheListedName", "Vlad", 0, 0, true},
                                         FoeCase{"ListedNameIsNoFoe", "Vladimir", 0, 0, false},
                                         FoeCase{"EventRoom", "", 0x2000, 0, false},
                                         FoeCase{"Tournament", "", 0, RZSessionData::kTournament,
                                                 false},
                                         FoeCase{"Simul", "", 0, RZSessionData::kSimul, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The challenges are purged whether or not a session may open, so a case that forbids sessions
// still sees one purge but no status, as the user does not start to play.
TEST_F(GamesHandlerTest, NoGameOpensWhileSessionsAreNotAllowed) {
    host.sessionsAllowed = false;
    SocketsMessage message = StartMessage(RoutedType::StartGame, Start(903));
    handler.Handle(message);
    EXPECT_EQ(host.sessions.CountPlaySessions(), 0);
    EXPECT_EQ(host.ownStatusSent, 0);
    EXPECT_EQ(host.ownChallengesPurged, 1) << "the own challenges go all the same";
}

// A restart for an id without a session is treated like a start, with a line added to the lobby.
// The second message finds session 904 open and must not add another beside it.
TEST_F(GamesHandlerTest, ARestartOfAnUnknownGameOpensItAndIsSaid) {
    SocketsMessage message = StartMessage(RoutedType::RestartGame, Start(904));
    handler.Handle(message);
    EXPECT_EQ(host.lines, std::vector<std::string>{"Restart Game: Maren - Vlad"});
    EXPECT_EQ(host.sessions.CountPlaySessions(), 1);
    handler.Handle(message);
    EXPECT_EQ(host.sessions.CountPlaySessions(), 1) << "the open game resumes";
}

// The texts a played game's window shows.
class ShownTexts : public GameSessionWinLink {
public:
    // The session takes ownership of the window link, so the texts are kept in a vector of the
    // test, which can still read them after handing the link over.
    explicit ShownTexts(std::vector<std::string>& shown) : shown(shown) {}
    void SetDisplayFlags(std::uint32_t) override {}
    std::uint32_t GetDisplayFlags() const override { return 0; }
    SessionGameKernel* GetKernel() const override { return nullptr; }
    void ShowText(const SString& text) override { shown.push_back(text.GetStr()); }

    std::vector<std::string>& shown;
};

struct ServersWordCase {
    const char* name;
    std::int32_t code;
    // The user id the change comes from; 0 is replaced by the server's id, 1, when the change is
    // built.
    std::int32_t from;
    bool connectionLost;
    // The catalog text the game's window says once; 0: none.
    std::int32_t said;
};

class GamesHandlerServersWord : public GamesHandlerTest,
                                public testing::WithParamInterface<ServersWordCase> {
protected:
    // The program's texts, which tell the words apart.
    LobbyTestBed bed;
};

// The server's verdict on a game is shown only if that game's connection had been reported lost,
// and repeating the code does not repeat the text. The first word uses up the notice, so to speak:
// the second pass must add nothing.
TEST_P(GamesHandlerServersWord, OnAGameWhoseConnectionWasLostIsSaidOnce) {
    constexpr std::int32_t kServer = 1;
    const std::vector<std::int32_t> words = {LobbyGamesHandler::kMsgGameAdjournedByServer,
                                             LobbyGamesHandler::kMsgGameDecidedByServer};
    SocketsMessage start = StartMessage(RoutedType::StartGame, Start(905));
    handler.Handle(start);
    // The cast checks that the start opened a played game and not a watched one; the rest of the
    // test needs the played kind.
    auto* game = dynamic_cast<PlayGameSession*>(host.sessions.FindSession(905));
    ASSERT_NE(game, nullptr);
    std::vector<std::string> shown;
    game->SetWinLink(std::make_unique<ShownTexts>(shown));
    // A watched game beside it has no connection of its own to lose.
    host.sessions.AddSession(std::make_unique<WatchSession>(906));
    if (GetParam().connectionLost) {
        handler.TellPlayedGamesConnectionLost();
        // Exactly one text after the loss, from the played game alone, although a watched session
        // is open beside it.
        ASSERT_EQ(shown, std::vector<std::string>{
                             GetMessageText(LobbyGamesHandler::kMsgGameConnectionLost).GetStr()});
    }
    // The same code arrives twice, as it may when the server repeats itself, and is expected to be
    // said once.
    for (int twice = 0; twice < 2; ++twice)
        handler.ApplyGameStatus(
            RZGameStatusChange(GetParam().code, 905, GetParam().from ? GetParam().from : kServer));
    // Both words are counted in every case, so the wrong word fails as surely as a missing one.
    // The connection-lost text also stands in shown and is left out of the count.
    for (const std::int32_t word : words) {
        const std::string text = GetMessageText(word).GetStr();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), text), word == GetParam().said ? 1 : 0)
            << word;
    }
}

// Code 406 gives the adjourned text; 285, 301, 0 and 3 give the decided one; 260 gives none. The
// last two cases take codes that would speak and change one condition each: the word comes from
// the opponent, or no connection was lost.
INSTANTIATE_TEST_SUITE_P(
    Codes, GamesHandlerServersWord,
    testing::Values(
        ServersWordCase{"Adjourned", 406, 0, true, LobbyGamesHandler::kMsgGameAdjournedByServer},
        ServersWordCase{"Finished", 285, 0, true, LobbyGamesHandler::kMsgGameDecidedByServer},
        ServersWordCase{"FinishedToo", 301, 0, true, LobbyGamesHandler::kMsgGameDecidedByServer},
        ServersWordCase{"BlackWon", 0, 0, true, LobbyGamesHandler::kMsgGameDecidedByServer},
        ServersWordCase{"LastResult", 3, 0, true, LobbyGamesHandler::kMsgGameDecidedByServer},
        ServersWordCase{"OtherCode", 260, 0, true, 0},
        ServersWordCase{"TheOpponentsWord", 285, kOpponentId, true, 0},
        ServersWordCase{"NoConnectionLost", 406, 0, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamesHandlerTest, TheRoomLearnsThatTheUserIsFreeOnceHisLastGameIsDecided) {
    // The status goes out only when the user is marked as playing and no game of his is running
    // any more. With another game still running he is not free, and if he was not marked as
    // playing there is nothing to correct.
    struct {
        bool playing;
        bool running;
        int sent;
    } const cases[] = {{true, false, 1}, {true, true, 0}, {false, false, 0}};
    for (const auto& each : cases) {
        host.ownStatusSent = 0;
        host.ownPlaying = each.playing;
        host.runningGame = each.running;
        // Game 99 is neither listed nor open as a session, so the two switches alone decide the
        // outcome.
        handler.ApplyGameStatus(RZGameStatusChange(12, 99, 2));
        EXPECT_EQ(host.ownStatusSent, each.sent) << each.playing << each.running;
    }
}

TEST_F(GamesHandlerTest, APlayerGoneFromAWatchedGameIsMarkedSoInItsSession) {
    auto* watched =
        static_cast<WatchSession*>(host.sessions.AddSession(std::make_unique<WatchSession>(74)));
    // This session was added without a start record, so its two players are filled in by hand for
    // the status code to find.
    watched->start.firstPlayerId = 21;
    watched->start.secondPlayerId = 22;
    // Code 500 for a player leaves him in place and 501 for the same player takes him out; the
    // other player, 22, is untouched by both.
    handler.ApplyGameStatus(RZGameStatusChange(500, 74, 21));
    EXPECT_TRUE(watched->HasPlayer(21)) << "a session player's code marks nobody";
    handler.ApplyGameStatus(RZGameStatusChange(501, 74, 21));
    EXPECT_FALSE(watched->HasPlayer(21));
    EXPECT_TRUE(watched->HasPlayer(22));
}

// ---- The room's game list ----

TEST_F(GamesHandlerTest, TheGameListReplacesTheListAndIsTold) {
    // An entry from before, which has to be gone afterwards. The listeners get a single "read 2"
    // for the whole list instead of one "added" for each game.
    games.items.push_back(Game(5, 1, 2));
    SocketsMessage message = GameListMessage({Game(6, 3, 4), Game(7, 5, 8)});
    handler.Handle(message);
    ASSERT_EQ(games.items.size(), 2u);
    EXPECT_EQ(games.items[0].gameId, 6);
    EXPECT_EQ(games.items[1].gameId, 7);
    EXPECT_EQ(news.heard, std::vector<std::string>{"read 2"});
    EXPECT_EQ(host.damaged, 0);
}

// With no entry in the message the handler cannot open the game yet: it remembers id 31 and asks
// for the room's games. The list that arrives next supplies the entry, the watch opens and the
// remembered id goes back to 0.
TEST_F(GamesHandlerTest, AGameToOpenWithoutItsEntryIsWatchedWhenTheListBringsIt) {
    UserDataMessage open(Wire(RoutedType::OpenGame));
    open.GetStream().WriteInt(1);
    open.GetStream().WriteInt(31);
    handler.Handle(open);
    EXPECT_EQ(host.roomGamesRequested, 1);
    EXPECT_EQ(handler.GetPendingGameId(), 31);
    SocketsMessage list = GameListMessage({Game(30, 1, 2), Game(31, 3, 4)});
    handler.Handle(list);
    EXPECT_EQ(handler.GetPendingGameId(), 0);
    EXPECT_EQ(host.sessions.CountWatchSessions(), 1);
    EXPECT_NE(host.sessions.FindSession(31), nullptr);
    // The same game in a second list finds no remembered id, so receiving the list again does not
    // open a second watch.
    SocketsMessage again = GameListMessage({Game(31, 3, 4)});
    handler.Handle(again);
    EXPECT_EQ(host.sessions.CountWatchSessions(), 1) << "watched once";
}

TEST_F(GamesHandlerTest, AGameToOpenThatMayNotOpenOpensNothing) {
    struct {
        const char* name;
        std::int32_t count;
        std::int32_t gameId;
        // Each case breaks one condition only: no games, no id, or no permission.
        bool sessionsAllowed;
    } const cases[] = {{"no games", 0, 34, true},
                       {"no game id", 1, 0, true},
                       {"sessions not allowed", 1, 34, false}};
    for (const auto& each : cases) {
        host.sessionsAllowed = each.sessionsAllowed;
        UserDataMessage open(Wire(RoutedType::OpenGame));
        open.GetStream().WriteInt(each.count);
        open.GetStream().WriteInt(each.gameId);
        // The entry of game 34 is sent in every case, so a missing entry cannot be why nothing
        // opens, nor a reason to ask for the room's games.
        Game(34, 1, 2).Write(open.GetStream());
        handler.Handle(open);
        EXPECT_EQ(host.roomGamesRequested, 0) << each.name;
        EXPECT_EQ(host.sessions.FindSession(34), nullptr) << each.name;
    }
}

// The remembered id is dropped by the first list that arrives, even when the game is not in it.
// Otherwise a much later list could open a watch the user no longer expects.
TEST_F(GamesHandlerTest, AGameToOpenThatTheListLacksIsForgotten) {
    UserDataMessage open(Wire(RoutedType::OpenGame));
    open.GetStream().WriteInt(1);
    open.GetStream().WriteInt(35);
    handler.Handle(open);
    SocketsMessage list = GameListMessage({Game(36, 1, 2)});
    handler.Handle(list);
    EXPECT_EQ(handler.GetPendingGameId(), 0);
    EXPECT_EQ(host.sessions.CountWatchSessions(), 0);
}

TEST_F(GamesHandlerTest, AGameToOpenWithItsEntryIsWatchedAtOnce) {
    UserDataMessage open(Wire(RoutedType::OpenGame));
    // Two ids are announced, 32 and 33, and an entry follows for the first. That entry is enough
    // to open 32 at once, without asking the server for the list.
    open.GetStream().WriteInt(2);
    open.GetStream().WriteInt(32);
    open.GetStream().WriteInt(33);
    Game(32, 1, 2).Write(open.GetStream());
    handler.Handle(open);
    EXPECT_EQ(host.roomGamesRequested, 0);
    EXPECT_NE(host.sessions.FindSession(32), nullptr);
}

// Entering a room empties the list; a window added twice hears each news once, and one removed
// hears no more.
TEST_F(GamesHandlerTest, TheListenersHearTheEmptiedListOnceAndNothingOnceRemoved) {
    games.items.push_back(Game(5, 1, 2));
    // The fixture has already added this listener, so this is the second time; one "cleared" below
    // shows that it is not registered twice.
    handler.AddListener(news);
    handler.ClearGames();
    EXPECT_TRUE(games.items.empty());
    EXPECT_EQ(news.heard, std::vector<std::string>{"cleared"});
    handler.RemoveListener(news);
    // The game is listed although nobody hears of it, so the unchanged news come from the removal
    // of the listener and not from a refused game.
    handler.AddGame(Game(6, 3, 4));
    EXPECT_EQ(games.items.size(), 1u);
    EXPECT_EQ(news.heard, std::vector<std::string>{"cleared"});
}

TEST_F(GamesHandlerTest, ANewGameTakesItsPlayersChallengesAndARemovedOneLeaves) {
    ChallengeItem fromWhite;
    // Player 21 is White of the game that follows, while the target, 99, does not play in it: one
    // of the two playing is enough for the challenge to go.
    fromWhite.challengerId = 21;
    fromWhite.targetId = 99;
    host.challenges.Append(fromWhite);
    UserDataMessage added(Wire(RoutedType::NewGame));
    Game(40, 21, 22).Write(added.GetStream());
    handler.Handle(added);
    ASSERT_EQ(games.items.size(), 1u);
    EXPECT_EQ(host.challenges.GetCount(), 0);
    EXPECT_EQ(host.challengesChanged, 1);
    EXPECT_EQ(news.heard, std::vector<std::string>{"added 40"});

    UserDataMessage removed(Wire(RoutedType::GameRemoved));
    // Id 41 is not listed: the message is taken, but the row of game 40 stays and no removal is
    // told.
    removed.GetStream().WriteInt(41);
    handler.Handle(removed);
    EXPECT_EQ(games.items.size(), 1u) << "no such game";
    EXPECT_EQ(news.Count("removed"), 0);
    UserDataMessage removedListed(Wire(RoutedType::GameRemoved));
    removedListed.GetStream().WriteInt(40);
    handler.Handle(removedListed);
    EXPECT_TRUE(games.items.empty());
    EXPECT_EQ(news.heard, (std::vector<std::string>{"added 40", "removed 40"}));
}

// ---- A listed game's status ----

struct StatusCase {
    const char* name;
    std::int32_t code;
    // The code the row should carry afterwards; 7, the value it starts with, means that the status
    // did not touch it.
    std::int32_t itemCode;
    std::int32_t itemState;
    std::int32_t result;
    bool highlighted;
    // What the listeners hear: the row changed, the game ended.
    int updated;
    int status;
    int lines;
};

class GamesHandlerStatus : public GamesHandlerTest,
                           public testing::WithParamInterface<StatusCase> {};

TEST_P(GamesHandlerStatus, TheListedGameTakesWhatItsCodeSays) {
    ClientGameItem game = Game(50, 1, 2);
    game.code = 7;
    // Code 551 has to clear the highlight, so its row starts with it set. Every other case starts
    // without, so that 550 can be seen to set it.
    game.gameFlags = GetParam().code == 551 ? ClientGameItem::kHighlighted : 0;
    games.items.push_back(game);
    SocketsMessage message = Status(GetParam().code, 50, 2);
    handler.Handle(message);
    const ClientGameItem& listed = games.items.front();
    EXPECT_EQ(listed.code, GetParam().itemCode);
    EXPECT_EQ(listed.state, GetParam().itemState);
    EXPECT_EQ(listed.result, GetParam().result);
    EXPECT_EQ((listed.gameFlags & ClientGameItem::kHighlighted) != 0, GetParam().highlighted);
    EXPECT_EQ(news.Count("changed 50"), GetParam().updated);
    EXPECT_EQ(news.Count("ended 50"), GetParam().status);
    // The total is compared as well, so that any other kind of news, or news of another game,
    // fails the case.
    EXPECT_EQ(static_cast<int>(news.heard.size()), GetParam().updated + GetParam().status);
    EXPECT_EQ(static_cast<int>(host.lines.size()), GetParam().lines);
    EXPECT_EQ(host.handled, std::vector<std::string>{"HandleGameStatus"});
}

// Taken from a fresh item, so that the cases expecting an untouched result follow the item's own
// default.
const std::int32_t kNoResult = ClientGameItem(1).result;

// Codes 0 and 2 become both code and result, and 12 becomes the code alone. Code 3 finishes the
// game and is told as a change and as an end, while 406 sets code -1 and state 4 and is told as an
// end alone. Code 260 leaves the row as it was. Codes 550 and 551 change just the highlight and
// add one line to the lobby.
INSTANTIATE_TEST_SUITE_P(
    Codes, GamesHandlerStatus,
    testing::Values(StatusCase{"BlackWon", 0, 0, 0, 0, false, 1, 0, 0},
                    StatusCase{"WhiteWon", 2, 2, 0, 2, false, 1, 0, 0},
                    StatusCase{"Finished", 3, 3, ClientGameItem::kStateFinished, kNoResult, false,
                               1, 1, 0},
                    StatusCase{"Below260", 12, 12, 0, kNoResult, false, 1, 0, 0},
                    StatusCase{"SessionOnly260", 260, 7, 0, kNoResult, false, 0, 0, 0},
                    StatusCase{"Adjourned", 406, -1, 4, kNoResult, false, 0, 1, 0},
                    StatusCase{"Featured", 550, 7, 0, kNoResult, true, 1, 0, 1},
                    StatusCase{"NotFeatured", 551, 7, 0, kNoResult, false, 1, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Spectators who join a listed game (500) or leave it (405) are counted in its row, which is
// told; a player's own join is not counted, and more leaves than joins leave the count at 0.
TEST_F(GamesHandlerTest, TheRowCountsTheWatchersWhoJoinAndLeave) {
    games.items.push_back(Game(50, 1, 2));
    // Sends one status for game 50 and returns the row's count after it, so each expectation below
    // builds on the ones before it and their order matters.
    const auto apply = [&](std::int32_t code, std::int32_t user) {
        SocketsMessage message = Status(code, 50, user);
        handler.Handle(message);
        return games.items.front().viewerCount;
    };
    EXPECT_EQ(apply(500, 8), 1);
    EXPECT_EQ(apply(500, 9), 2);
    EXPECT_EQ(apply(500, 1), 2) << "White himself";
    EXPECT_EQ(apply(405, 8), 1);
    EXPECT_EQ(apply(405, 9), 0);
    EXPECT_EQ(apply(405, 10), 0) << "never below none";
    // Six statuses went in and five changes were told. Four of them moved the count, so one that
    // left it where it was is told as well.
    EXPECT_EQ(news.Count("changed 50"), 5);
}

TEST_F(GamesHandlerTest, AStatusListAppliesEachChangeAndTheSessionPlayersAreTold) {
    games.items.push_back(Game(60, 1, 2));
    SocketsMessage list(MessageType::GameStatusList, 1, 0);
    DataBuffer& payload = list.GetStream();
    // The list travels inside a block: its count first, then the changes one after another.
    payload.BeginBlock();
    payload.WriteInt(2);
    // The two entries take different ways: code 3 finishes the listed game 60, while 500 concerns
    // 61, which is not listed, and reaches the host as the pair of session 61 and user 8.
    RZGameStatusChange(3, 60, 2).Write(payload);
    RZGameStatusChange(500, 61, 8).Write(payload);
    payload.EndBlock();
    handler.Handle(list);
    EXPECT_EQ(host.damaged, 0);
    EXPECT_EQ(games.items.front().state, ClientGameItem::kStateFinished);
    EXPECT_EQ(host.sessionPlayers, (std::vector<std::pair<std::int32_t, std::int32_t>>{{61, 8}}));
}

// ---- Invitations, kicks and observers ----

TEST_F(GamesHandlerTest, AnInvitationToTheUserIsAskedAndJoinedOnYes) {
    RZGameStatusChange invite(520, 70, 4402);
    // The invited user stands in extra, while the change's own user id, 4402, is not the one being
    // invited.
    invite.extra = kOwnId;
    // First no, then yes: both are answered as handled and both ask, but session 70 is joined
    // once, after the yes.
    for (const bool yes : {false, true}) {
        host.answerYes = yes;
        EXPECT_TRUE(handler.ApplySessionMembership(invite));
    }
    EXPECT_EQ(host.questions, 2);
    EXPECT_EQ(host.joined, std::vector<std::int32_t>{70});
    invite.extra = 4403;
    // Returns false, so the caller knows that the change was not used up here, and the user is not
    // asked.
    EXPECT_FALSE(handler.ApplySessionMembership(invite)) << "another user's invitation";
    EXPECT_EQ(host.questions, 2);
}

TEST_F(GamesHandlerTest, AKickOfTheUserClosesTheSessionAndOfAnotherMarksHimGone) {
    GameSession* session = host.sessions.AddSession(std::make_unique<WatchSession>(71));
    session->AddObserver(4402);
    // Code 405 depends on whom it names. For another user the observer's row stays and gets the
    // kLeft flag; for the own id the whole session is closed and the own status is sent.
    EXPECT_TRUE(handler.ApplySessionMembership(RZGameStatusChange(405, 71, 4402)));
    const PlayerItem* observer = session->GetObservers().GetItem(0);
    ASSERT_NE(observer, nullptr);
    EXPECT_NE(observer->state & PlayerItem::kLeft, 0u);
    EXPECT_EQ(host.ownStatusSent, 0);
    // The own id but no session 72: nothing is closed, the answer is false and, as the count of 1
    // at the end shows, no status is sent either.
    EXPECT_FALSE(handler.ApplySessionMembership(RZGameStatusChange(405, 72, kOwnId)))
        << "no such session";
    EXPECT_TRUE(handler.ApplySessionMembership(RZGameStatusChange(405, 71, kOwnId)));
    EXPECT_EQ(host.sessions.FindSession(71), nullptr);
    EXPECT_EQ(host.ownStatusSent, 1);
}

// The session's observers: those present and those shown as gone.
std::pair<std::set<std::int32_t>, std::set<std::int32_t>> Observers(const GameSession& session) {
    std::pair<std::set<std::int32_t>, std::set<std::int32_t>> shown;
    const PlayerItemList& observers = session.GetObservers();
    for (std::int32_t row = 0; row < observers.GetCount(); ++row) {
        // Someone who leaves keeps his row, so presence has to be read from the state flag and not
        // from the row's existence.
        const PlayerItem* observer = observers.GetItem(row);
        ((observer->state & PlayerItem::kLeft) != 0 ? shown.second : shown.first)
            .insert(observer->userId);
    }
    return shown;
}

TEST_F(GamesHandlerTest, TheObserversListMarksTheMissingGoneAndAddsTheNew) {
    GameSession* session = host.sessions.AddSession(std::make_unique<WatchSession>(73));
    session->AddObserver(1);
    session->AddObserver(2);
    // Sends the ids as the complete list of those now present, for session 73, which aux2 names.
    // It is not a list of newcomers.
    const auto list = [&](const std::vector<std::int32_t>& ids) {
        UserDataMessage message(Wire(RoutedType::SessionObservers));
        message.aux2 = 73;
        message.GetStream().WriteIntVector(ids);
        handler.Handle(message);
    };
    // Observers 1 and 2 were there, the list says 2: observer 1 is marked gone and 2 stays. The
    // next list brings 1 back among those present, and the last one, {2, 3}, drops 1 again and
    // adds 3.
    list({2});
    EXPECT_EQ(Observers(*session).first, (std::set<std::int32_t>{2}));
    EXPECT_EQ(Observers(*session).second, (std::set<std::int32_t>{1}));
    list({1, 2});
    EXPECT_EQ(Observers(*session).first, (std::set<std::int32_t>{1, 2})) << "one back is added";
    list({2, 3});
    EXPECT_EQ(Observers(*session).first, (std::set<std::int32_t>{2, 3}));
    EXPECT_EQ(host.damaged, 0);
}

TEST_F(GamesHandlerTest, ASessionActionReachesOnlyTheSessionItNames) {
    GameSession* named = host.sessions.AddSession(std::make_unique<WatchSession>(75));
    GameSession* other = host.sessions.AddSession(std::make_unique<WatchSession>(76));
    SessionAction invite;
    invite.actionType = SessionActionType::kInvite;
    SocketsMessage message;
    invite.ToMessage(message);
    // The action goes to the session whose id stands here. Session 76 is open too and must stay
    // without an analysis.
    message.aux2 = 75;
    handler.Handle(message);
    EXPECT_EQ(host.handled, std::vector<std::string>{"HandleSessionAction"});
    EXPECT_TRUE(named->IsAnalysisOpen());
    EXPECT_FALSE(other->IsAnalysisOpen());
}

// ---- Broadcasts ----

SocketsMessage BroadcastMessage(std::int32_t sessionId, std::int32_t broadcasterId) {
    RZStartBroadcastData record;
    record.sessionId = sessionId;
    record.broadcasterId = broadcasterId;
    record.firstPlayerName = "Maren";
    record.secondPlayerName = "Vlad";
    return record.ToMessage(RZStartBroadcastData::kAnnounceSubType);
}

// The broadcaster's id decides the way: 4402 is another user, so the host is asked for a watch;
// the own id asks for a window instead. In both ways a session id of 0 opens nothing.
TEST_F(GamesHandlerTest, AnotherUsersBroadcastIsWatchedAndTheOwnOpensItsChairmansSession) {
    SocketsMessage other = BroadcastMessage(80, 4402);
    handler.Handle(other);
    EXPECT_EQ(host.broadcastsWatched, std::vector<std::int32_t>{80});
    EXPECT_EQ(host.windowsOpened, 0);

    SocketsMessage own = BroadcastMessage(81, kOwnId);
    handler.Handle(own);
    EXPECT_EQ(host.broadcastsWatched, std::vector<std::int32_t>{80}) << "not watched as a guest";
    EXPECT_EQ(host.windowsOpened, 1);
    // The host only counts the window request and gives the session no window, so the chairman's
    // session is not kept.
    EXPECT_EQ(host.sessions.FindSession(81), nullptr) << "a chairman's session needs its window";

    // Session 82 is already open when its broadcast is announced, and the host must not be asked
    // for a second watch.
    host.sessions.AddSession(std::make_unique<WatchSession>(82));
    SocketsMessage shown = BroadcastMessage(82, 4402);
    handler.Handle(shown);
    EXPECT_EQ(host.broadcastsWatched, std::vector<std::int32_t>{80}) << "its session is open";
    SocketsMessage none = BroadcastMessage(0, 4402);
    handler.Handle(none);
    EXPECT_EQ(host.broadcastsWatched, std::vector<std::int32_t>{80}) << "no session id";
    SocketsMessage ownWithoutSession = BroadcastMessage(0, kOwnId);
    handler.Handle(ownWithoutSession);
    EXPECT_EQ(host.windowsOpened, 1);
}

TEST_F(GamesHandlerTest, ABroadcastsWatchFollowsTheGameWhenTheRecordAsks) {
    struct {
        std::int32_t sessionId;
        std::uint32_t flags;
    } const cases[] = {{91, 0x200000u}, {92, 0u}};
    for (const auto& each : cases) {
        // The watch the host opens for the broadcast, not following yet.
        auto watch = std::make_unique<WatchSession>(each.sessionId + 100);
        // Stops the watch from following, so that a following watch at the end can only be the
        // work of the record's flag 0x200000.
        watch->TakeControl();
        // The watch stands under 191 or 192, not under the record's 91 or 92: a session already
        // open under the record's id would keep the handler from asking the host for a watch.
        host.broadcastWatch =
            static_cast<WatchSession*>(host.sessions.AddSession(std::move(watch)));
        RZStartBroadcastData record;
        record.sessionId = each.sessionId;
        record.broadcasterId = 4402;
        record.flags = each.flags;
        SocketsMessage message = record.ToMessage(RZStartBroadcastData::kAnnounceSubType);
        handler.Handle(message);
        EXPECT_EQ(host.broadcastWatch->IsFollowing(), each.flags != 0) << each.flags;
    }
}

TEST_F(GamesHandlerTest, AnOperatorsShownBroadcastTakesTheRecordInsteadOfANewWatch) {
    // This case is about operators, so the switch is set before any record arrives.
    host.sysop = true;
    RZStartBroadcastData record;
    record.sessionId = 93;
    record.broadcasterId = 4402;
    record.firstPlayerName = "Maren";
    record.secondPlayerName = "Vlad";
    record.broadcastText = "Round one";
    std::unique_ptr<WatchSession> shown = WatchSession::CreateForBroadcast(
        &sessionHost, record, [](WatchSession&, bool) { return true; });
    ASSERT_NE(shown, nullptr);
    host.sessions.AddSession(std::move(shown));
    // The same broadcast under a new session id.
    record.sessionId = 94;
    // The id changes from 93 to 94 and the text stays "Round one": the shown broadcast is
    // recognised by its contents, not by its session id, and no watch is asked for.
    SocketsMessage again = record.ToMessage(RZStartBroadcastData::kAnnounceSubType);
    handler.Handle(again);
    EXPECT_TRUE(host.broadcastsWatched.empty());
    // Nothing but the text changes now, and this is enough to make it a different broadcast, which
    // is watched as 94.
    record.broadcastText = "Round two";
    SocketsMessage other = record.ToMessage(RZStartBroadcastData::kAnnounceSubType);
    handler.Handle(other);
    EXPECT_EQ(host.broadcastsWatched, std::vector<std::int32_t>{94});
}

TEST_F(GamesHandlerTest, ARematchGoesOutUnlessAChallengeToTheOpponentStands) {
    SocketsMessage start = StartMessage(RoutedType::StartGame, Start(907));
    handler.Handle(start);
    auto* game = dynamic_cast<PlayGameSession*>(host.sessions.FindSession(907));
    ASSERT_NE(game, nullptr);
    // The handler puts this callback on the session when it opens the game, and the assertion
    // keeps the test from calling an empty one.
    ASSERT_TRUE(game->rematchSender);
    EXPECT_TRUE(game->rematchSender(*game));
    EXPECT_EQ(host.ownChallengesSent, 1);
    ChallengeItem standing;
    // The host's AddOwn did not put the first rematch into the challenge list, so the standing
    // challenge is built here: from the own user to this game's opponent. With it in place the
    // sender answers false and sends nothing more.
    standing.challengerId = kOwnId;
    standing.targetId = game->GetOpponentId();
    host.challenges.Append(standing);
    EXPECT_FALSE(game->rematchSender(*game));
    EXPECT_EQ(host.ownChallengesSent, 1);
}

} // namespace

// ---- The limit of the game list ----

// A server that sends game after game fills the list up to its limit, not beyond: the games
// past it are not listed, the user is told once, and a listed game sent again takes its own
// place instead of a second one.
TEST_F(GamesHandlerTest, TheGameListHoldsItsMostGamesAndSaysOnceThatItLeavesTheRestOut) {
    const std::int32_t most = static_cast<std::int32_t>(GameItemList::kMostGames);
    for (std::int32_t id = 1; id <= most + 2; ++id) {
        UserDataMessage added(Wire(RoutedType::NewGame));
        // The remainders keep White within 100 to 106 and Black within 200 to 204, so the two
        // never coincide, while each id stays unique and takes a row of its own.
        Game(id, 100 + id % 7, 200 + id % 5).Write(added.GetStream());
        handler.Handle(added);
    }
    ASSERT_EQ(games.items.size(), GameItemList::kMostGames);
    // The list keeps the games that came first; the two sent after the limit are counted as left
    // out and do not push out older rows.
    EXPECT_EQ(games.items.back().gameId, most);
    EXPECT_EQ(games.GetLeftOut(), 2);
    EXPECT_EQ(news.Count("added"), most) << "a game left out is not announced";
    ASSERT_EQ(host.lines.size(), 1u);
    EXPECT_EQ(host.lines[0], "The game list holds at most 10000 games; the server's further games "
                             "are not listed.");
    // A listed game comes again with a new viewer count: it replaces its entry.
    ClientGameItem again = Game(7, 1, 2);
    // A value the first entry did not have, by which the replacement is recognised. The list is
    // full at this moment, so the game can get in only by taking its own row.
    again.viewerCount = 99;
    UserDataMessage repeated(Wire(RoutedType::NewGame));
    again.Write(repeated.GetStream());
    handler.Handle(repeated);
    EXPECT_EQ(games.items.size(), GameItemList::kMostGames);
    EXPECT_EQ(games.FindById(7)->viewerCount, 99);
    // Still the one line from before: replacing a row at the limit is no new overflow.
    EXPECT_EQ(host.lines.size(), 1u);
}

// A whole list longer than the limit is read up to it; what it left out is no damage.
TEST_F(GamesHandlerTest, AGameListLongerThanTheLimitIsReadUpToIt) {
    std::vector<ClientGameItem> sent;
    // Five games more than the limit in a single message, so that the reader meets the limit in
    // the middle of a payload that is otherwise complete.
    for (std::int32_t id = 1; id <= static_cast<std::int32_t>(GameItemList::kMostGames) + 5; ++id)
        sent.push_back(Game(id, 3, 4));
    SocketsMessage message = GameListMessage(sent);
    handler.Handle(message);
    EXPECT_EQ(games.items.size(), GameItemList::kMostGames);
    EXPECT_EQ(games.GetLeftOut(), 5);
    EXPECT_EQ(host.damaged, 0);
    // One line for all five games left out, not one for each.
    EXPECT_EQ(host.lines.size(), 1u);
    // A list within the limit leaves nothing out.
    SocketsMessage shorter = GameListMessage({Game(1, 3, 4), Game(2, 5, 6)});
    // A new whole list starts the count afresh, so the 5 from the list before gives way to 0.
    handler.Handle(shorter);
    EXPECT_EQ(games.items.size(), 2u);
    EXPECT_EQ(games.GetLeftOut(), 0);
}

// The own tactics rating data keeps each exercise's result record whole, in the order they came.
TEST_F(GamesHandlerTest, TheTacticsResultsAreKeptInTheirOrder) {
    EXPECT_TRUE(handler.GetTacticsRating().results.empty());
    TacticsRecord first;
    first.sessionId = 801;
    first.firstValue = 3;
    // A negative value, to show that the sign survives the storing.
    first.secondValue = -1;
    first.bytes = {1, 2, 3};
    TacticsRecord second;
    // Sets nothing but the id, so its bytes have to stay empty and must not take over those of the
    // record before it.
    second.sessionId = 802;
    handler.AddTacticsResult(first);
    handler.AddTacticsResult(second);
    const std::vector<TacticsRecord>& results = handler.GetTacticsRating().results;
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].sessionId, 801);
    EXPECT_EQ(results[0].firstValue, 3);
    EXPECT_EQ(results[0].secondValue, -1);
    EXPECT_EQ(results[0].bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(results[1].sessionId, 802);
    EXPECT_TRUE(results[1].bytes.empty());
    EXPECT_EQ(host.sent.size(), 0u) << "a result goes nowhere";
}
