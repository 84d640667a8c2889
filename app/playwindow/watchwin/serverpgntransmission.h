#pragma once
// ServerPgnTransmission: a chairman's watched session that follows one game of a PGN file a
// relay program keeps up to date (on this computer, a web or an FTP server). Each new state of
// the file (from the program's transmission list) is compared with the board: added or changed
// last plies are played on the kernel (whose session control sends them), a game changed
// further back, or one that gained a variation, replaces the board's game and goes whole,
// header changes go out as a game-status record (1000/39), and new clock comments as one clock
// state. As every follower of a transmitted game (TransmittedGameFollower) it picks the game,
// takes the clocks out by the one rule and keeps every update in the standard games database.
#include "app/game/follow/transmittedgamefollower.h"
#include "app/online/connection/messagekind.h"
#include "app/online/models/watchsession.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <string>

class Database;
class GameHeader;
class RZGame;
class SessionGameKernel;

class ServerPgnTransmission : public WatchPgnTransmissionLink, public TransmittedGameFollower {
public:
    // Plies beyond the first difference from which the game is sent whole.
    static constexpr int kMostPlayedPlies = 8;
    // The game-status record of a transmitted game and its flags.
    static constexpr std::uint16_t kStatusSubType = Wire(RoutedType::GameHeaderUpdate);
    static constexpr std::int32_t kWhiteName = 0x1, kBlackName = 0x2, kEvent = 0x4,
                                  kWhiteRating = 0x8, kBlackRating = 0x10, kRound = 0x20,
                                  kResult = 0x40, kEco = 0x100, kWholeHeader = 0x40000000;
    // Hours of live time a system operator's transmission asks for.
    static constexpr std::int32_t kLiveTimeHours = 24;

    // A new transmission of the file (a path or an address; user and password of an FTP
    // account): the user chooses the game at the first state.
    ServerPgnTransmission(WatchSession& session, SessionGameKernel& kernel, const SString& file,
                          const SString& user, const SString& password);
    // A resumed transmission of the game number of the file (below 1: the last game).
    ServerPgnTransmission(WatchSession& session, SessionGameKernel& kernel, const SString& file,
                          std::int32_t gameNumber);
    // Leaves the transmission list.
    ~ServerPgnTransmission() override;
    ServerPgnTransmission(const ServerPgnTransmission&) = delete;
    ServerPgnTransmission& operator=(const ServerPgnTransmission&) = delete;

    // A new state of the file: the followed game is read from it and taken over.
    void OnPgnChanged(Database* games) { TakeState(games); }
    // Brings the board up to one state of the followed game (its clock entries are taken out):
    // a clock that came goes to the server, the other side's as -1, which keeps it.
    void ApplyGame(RZGame& game) override;
    // The whole header of the board's game goes to the server; from now on the file changes
    // only its result.
    void SendHeader() override;

private:
    void Register(const SString& user, const SString& password);
    bool NeedsReload(RZGame& game, int& divergence);
    void ReplaceGame(RZGame& game);
    void PlayFrom(RZGame& game, int divergence);
    // Sends the fields of header that differ from the board's (all with whole); none: nothing.
    void SendStatus(const GameHeader& header, bool whole);

    WatchSession& session;
    SessionGameKernel& kernel;
    std::string file;
    bool firstRun = true;
    bool headerSent = false;
};
