#pragma once
// ServerPgnTransmission: a chairman's watched session that follows one game of a PGN file a
// relay program keeps up to date (on this computer, a web or an FTP server). Each new state of
// the file (from the program's transmission list) is compared with the board: added or changed
// last plies are played on the kernel (whose session control sends them), a game changed
// further back, or one that gained a variation, replaces the board's game and goes whole,
// header changes go out as a game-status record (1000/39), and new clock comments as one clock
// state. Every update is kept in the standard games database.
#include "app/online/connection/messagekind.h"
#include "app/online/models/watchsession.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <string>

class Database;
class GameHeader;
class RZGame;
class SessionGameKernel;

class ServerPgnTransmission : public WatchPgnTransmissionLink {
public:
    // Games up to which the user picks from a list; above, by number (catalog text 1312).
    static constexpr int kListChoiceLimit = 25;
    static constexpr std::int32_t kMsgAskNumber = 1312;
    // Plies beyond the first difference from which the game is sent whole.
    static constexpr int kMostPlayedPlies = 8;
    // The game-status record of a transmitted game and its flags.
    static constexpr std::uint16_t kStatusSubType = Wire(RoutedType::GameHeaderUpdate);
    static constexpr std::int32_t kWhiteName = 0x1, kBlackName = 0x2, kEvent = 0x4,
                                  kWhiteRating = 0x8, kBlackRating = 0x10, kRound = 0x20,
                                  kResult = 0x40, kEco = 0x100, kWholeHeader = 0x40000000;
    // The code of the standard database the updates go to.
    static constexpr int kStandardDatabase = 1;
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
    void OnPgnChanged(Database* games);
    // Brings the board up to one state of the followed game (its clock entries are taken out).
    void ApplyGame(RZGame& game);
    // The whole header of the board's game goes to the server; from now on the file changes
    // only its result.
    void SendHeader() override;

    // The game picked from a list of the collection's games (0 or less: none); unset cancels.
    std::function<int(Database& games)> chooseGame;
    // A game number (catalog text, default, lowest, highest); negative when cancelled.
    std::function<int(int text, int defaultValue, int lowest, int highest)> askNumber;

    std::int32_t GetGameNumber() const { return gameNumber; }
    std::int32_t GetKey() const { return key; }

private:
    void Register(const SString& user, const SString& password);
    void ChooseGame(Database& games, int count);
    // Takes the clock comments out of the game; true when a new pair is to be sent.
    bool TakeClocks(RZGame& game, std::int32_t& white, std::int32_t& black);
    bool NeedsReload(RZGame& game, int& divergence);
    void ReplaceGame(RZGame& game);
    void PlayFrom(RZGame& game, int divergence);
    // Sends the fields of header that differ from the board's (all with whole); none: nothing.
    void SendStatus(const GameHeader& header, bool whole);
    static void KeepInStandardDatabase(RZGame& game);

    WatchSession& session;
    SessionGameKernel& kernel;
    std::string file;
    std::int32_t key = -1;
    std::int32_t gameNumber = -1;
    std::int32_t lastWhite = -1;
    std::int32_t lastBlack = -1;
    bool ask = true;
    bool firstRun = true;
    bool headerSent = false;
};
