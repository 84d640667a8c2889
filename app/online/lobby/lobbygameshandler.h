#pragma once
// LobbyGamesHandler: the lobby's games and game sessions. It takes the server's start and
// restart records (a play session opens or resumes; a foe's game is refused), the room's game
// list with its new, removed and opened games, the status changes of games (one or a list),
// which the sessions and the listed game take, the clock records, observers and actions of a
// session, the broadcasts' start records (another user's opens a watch session, the user's own
// its chairman session) and the tactics run's messages, which go to its session. It owns the
// room's game list and tells its listeners each change; it keeps the games whose connection was
// lost until the server says whether they go on, and the game that waits for the next game list,
// and the server's results of the user's tactics runs, which a finished run adds to, with the
// own tactics rating data, which keeps the exercises' result records.
// It prunes the challenge handler's list and sends the user's own challenges through it (its
// LobbyChallengeKeeper), and opens sessions only while the session gate allows them. The lobby
// manager routes these messages here and is its LobbyGamesHost.
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbyroommodel.h"
#include "app/online/lobby/tacticsratingdata.h"
#include "app/online/ratings/tacticsrating.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class LobbyChallengeKeeper;
class ClientGameItem;
class GameSession;
class LobbyGameListener;
class LobbySessionGate;
class LobbySessionAssistant;
class LobbySessionHost;
class PlayGameSession;
class RZStartBroadcastData;
class TournamentAssistant;
class WatchSession;
struct RZGameStatusChange;
struct RZStartGameData;

class LobbyGamesHost {
public:
    // Notes the handler that took the message in the manager's record of handled messages.
    virtual void NoteGameHandled(const char* handler, SocketsMessage& message) = 0;
    // A payload that did not read: logged and counted.
    virtual void ReportDamagedGame(const SocketsMessage& message) = 0;
    virtual std::int32_t GetGamesOwnId() const = 0;
    virtual SString GetGamesUserName(std::int32_t userId) const = 0;
    virtual int SendGameMessage(const SocketsMessage& message) = 0;
    // The room's challenges changed (lobby event 3 to the windows).
    virtual void TellGameChallengesChanged() = 0;
    // A bold system line of the lobby's output.
    virtual void AddGameLine(const SString& text) = 0;
    // A yes/no question over the active frame; true for Yes.
    virtual bool AskGameQuestion(const SString& question) = 0;
    // The open sessions; null once the manager is going.
    virtual LobbySessionAssistant* GetGameSessions() = 0;
    // The tournament assistant; null when none.
    virtual TournamentAssistant* GetGameTournament() = 0;
    virtual bool IsGamesSysop() const = 0;
    // The flags of the current room.
    virtual std::uint32_t GetGamesRoomFlags() const = 0;
    virtual bool IsGameFoe(const SString& name) const = 0;
    // Whether the own player's state says that he plays.
    virtual bool IsOwnPlayerPlaying() const = 0;
    // Whether a play session's game is still being played.
    virtual bool HasRunningGame() const = 0;
    // The own status record goes to the room.
    virtual void SendOwnGameStatus() = 0;
    // The friends and the foes go to the server.
    virtual void SendGameFriendsList() = 0;
    // A private chat line to the user.
    virtual void SendGameChat(std::int32_t userId, const SString& text) = 0;
    // The played session takes a direct link to its opponent once one stands.
    virtual void AwaitGamePeerLink(PlayGameSession& session) = 0;
    // The session's player entry of the user (game status 500).
    virtual void UpdateGameSessionPlayer(std::int32_t sessionId, std::int32_t userId) = 0;
    // Asks the server for the room data (not forced).
    virtual void RequestRoomGames() = 0;
    // Opens a watch session of the id and joins it on the server.
    virtual void JoinGameSession(std::int32_t sessionId) = 0;
    // A spectator's watch session of another user's broadcast; null when none opened.
    virtual WatchSession* OpenBroadcastWatch(const RZStartBroadcastData& record) = 0;
    // The host the watch sessions opened with their window talk to.
    virtual LobbySessionHost* GetWatchSessionHost() = 0;
    // Opens the session's window.
    virtual void OpenGameWindow(WatchSession& session) = 0;

protected:
    ~LobbyGamesHost() = default;
};

class LobbyGamesHandler {
public:
    // What a played game's window is told of the connection: lost, and its game resumed ...
    static constexpr std::int32_t kMsgGameConnectionLost = 3737;
    static constexpr std::int32_t kMsgGameResumed = 3738;
    // ... or, instead of resuming it, the server adjourned or ended the game.
    static constexpr std::int32_t kMsgGameAdjournedByServer = 3749;
    static constexpr std::int32_t kMsgGameDecidedByServer = 3750;

    // A new game prunes the room's challenges, a rematch is the user's own challenge and a
    // started game purges the own ones; sessions open only while the gate allows them.
    LobbyGamesHandler(LobbyGamesHost& host, LobbyChallengeKeeper& challenges,
                      const LobbySessionGate& sessions)
        : host_(host), challenges_(challenges), sessions_(sessions) {}

    // The room's games as the server listed them.
    GameItemList& GetGames() { return games_; }
    const GameItemList& GetGames() const { return games_; }
    // The window is told of the room's games until it is removed (not owned); a window added
    // twice is told once.
    void AddListener(LobbyGameListener& listener);
    void RemoveListener(LobbyGameListener& listener);
    // A room was entered: its list is empty until the server sends it; the listeners hear so.
    void ClearGames();

    // Takes the messages of the games and sessions (GameStatusList and their routed
    // sub-types); false for any other.
    bool Handle(SocketsMessage& message);
    // The server's restart record of a game (routed 11).
    void RestartGame(SocketsMessage& message);
    // The observers of the session named in aux2 (an int32 count, then their user ids).
    void HandleSessionObservers(SocketsMessage& message);
    // Opens the play session of the start record; null while sessions may not open or when
    // the game of a foe is refused.
    PlayGameSession* OpenPlaySession(const RZStartGameData& start);
    // Offers the change to the sessions and applies it to the listed game; the tournament's
    // answer, 0 without the game.
    int ApplyGameStatus(const RZGameStatusChange& change);
    // Invitations, leaves and kicks of the sessions; true when the change was one of them.
    bool ApplySessionMembership(const RZGameStatusChange& change);
    // A spectator joined (500) or left (405) a listed game: its row's watchers count follows
    // (a player's own join or leave is not counted).
    void CountWatchers(const RZGameStatusChange& change);
    // Appends the game (in the place of the listed game of its id); the challenges of both its
    // players go (lobby event 3) and the listeners hear of the game. A game beyond the list's limit
    // is not listed: the user is told so once.
    void AddGame(const ClientGameItem& game);
    // Every played game under way stops its clocks and says that the connection is lost; each
    // waits for the server's word on it after the reconnection.
    void TellPlayedGamesConnectionLost();
    // The game an open-game message named whose entry comes with the next game list; 0: none.
    std::int32_t GetPendingGameId() const { return pendingGameId_; }
    // The server's results of the user's tactics runs: a finished run's results count here.
    TacticsRating& GetTacticsSamples() { return tacticsSamples_; }
    // The own tactics rating data: a tactics exercise's result record is kept with the others.
    void AddTacticsResult(const TacticsRecord& result) { tacticsRating_.AddResult(result); }
    const TacticsRatingData& GetTacticsRating() const { return tacticsRating_; }

private:
    void StartGame(SocketsMessage& message);
    // The server's word on a game that waits for it after a lost connection: its adjournment
    // (406) or an end it decided (a result, 285 or 301 from the server) is said in the game's
    // window in words of its own before the game takes the request.
    void TellServersWordOnLostGame(const RZGameStatusChange& change);
    // Refuses the game of a foe outside event rooms (session requests 3 and 405); true when
    // refused.
    bool RefuseFoeGame(const RZStartGameData& start);
    // The session's private chat and rematch offers go through the lobby.
    void ConnectPlaySession(PlayGameSession& session);
    bool SendRematch(const PlayGameSession& game);
    void HandleGameList(SocketsMessage& message);
    // Says, once, that the game list left games out for its limit.
    void SayGameLimit();
    void HandleNewGame(SocketsMessage& message);
    void HandleGameRemoved(SocketsMessage& message);
    void RemoveGame(std::int32_t gameId);
    void HandleOpenGame(SocketsMessage& message);
    void TakeGameStatus(SocketsMessage& message);
    void HandleGameStatusList(SocketsMessage& message);
    // Applies the change to the listed game; the tournament's answer.
    int ApplyToListedGame(const RZGameStatusChange& change, ClientGameItem& game);
    bool MayOpenGame(const ClientGameItem& entry) const;
    // The clock state (21) and the clock correction (38) of the session named in aux2.
    void HandleSessionRecordA(SocketsMessage& message);
    void HandleSessionRecordB(SocketsMessage& message);
    // A session action (220) for the sessions whose id is aux2.
    void HandleSessionAction(SocketsMessage& message);
    // The announcement of another user's broadcast: a system operator's broadcast session that
    // shows it already is updated; otherwise, when no session has its id, a watch session
    // opens for it, following the game when the record's flag 0x200000 asks.
    void HandleBroadcastStart(SocketsMessage& message);
    // The record of the user's own broadcast: its chairman session opens on a watch frame, or
    // a system operator's open one takes the new record.
    void OpenBroadcastSession(SocketsMessage& message);
    // The tactics run's messages go to its session.
    void RouteTactics(const char* handler, SocketsMessage& message);
    GameSession* FindSession(std::int32_t sessionId);
    // Each listener in turn; one that removes itself meanwhile is still told this once.
    template <typename Call> void TellListeners(Call call);

    LobbyGamesHost& host_;
    LobbyChallengeKeeper& challenges_;
    const LobbySessionGate& sessions_;
    GameItemList games_;
    // The windows told of the room's games, in the order they came (not owned).
    std::vector<LobbyGameListener*> listeners_;
    // The played games whose connection was lost and of which the server has not said yet
    // whether they go on.
    std::set<std::int32_t> gamesAwaitingServer_;
    std::int32_t pendingGameId_ = 0;
    bool gameLimitSaid_ = false;
    TacticsRating tacticsSamples_;
    TacticsRatingData tacticsRating_;
};
