#pragma once
// An engine tournament: any number of engines and at most one human play a round robin, a
// gauntlet, a knock-out or a Swiss tournament in the play window. The participants and the
// settings live in a tournament file (".rztourn"); the whole schedule is written into the
// tournament database as unplayed games, which a run plays one after the other, storing each
// result into its scheduled game. A stopped run leaves the rest unplayed for the next run;
// games of the human participant wait for the user. While it runs, the tournament can put a
// page with its participants, the game being played and the cross table on a web server.
#include "app/engines/configuredengine.h"
#include "app/matches/engineengine.h"
#include "app/matches/runpublisher.h"
#include "app/matches/tournamentsetup.h"
#include "framework/base/direntry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Database;
class EditorLinkManager;
class EngineRatingFile;
class EngineGameRunner;
class RZConfig;
class RZFileDatabase;
namespace ChessEngine64 {
class EngineWrapper;
}
namespace GameDocument {
class PlayGameKernel;
}

// The setup the scheduler is handed: the field by falling Elo, the records and the cycles.
using TournamentDescriptor = TournamentSetup;

class EngineTournament : public EngineEngine, public RunPage {
public:
    // The kinds of tournament ("Type").
    enum Type { RoundRobin = 0, Gauntlet = 1, Knockout = 2, Swiss = 3 };
    // How a run ended.
    enum class RunEnd { Complete, HumanGameWaits, Stopped, PairingFailed, NoDatabase };
    // How the settings dialog was left, and what Edit answers.
    enum class DialogEnd { Cancelled, Confirmed, Start, NextHumanGame };
    enum EditAnswer { EditCancelled = 0, EditRun = 1, EditHumanGame = 2 };
    // The settings dialog: edits the tournament in place and tells whether the schedule changed.
    using Editor = std::function<DialogEnd(EngineTournament& tournament, bool& changed)>;
    // The extension of tournament files.
    static constexpr const char* kFileExtension = "rztourn";
    // The source of every scheduled game.
    static constexpr const char* kSourceName = "Ardenix Engine Tournament";
    // The longest player name the descriptor takes and the longest source second text.
    static constexpr int kPlayerNameLength = 30;
    static constexpr int kSourceTextLength = 16;
    // What the user is told when a run ends complete, without and with a human participant,
    // and when a scheduled player is not a participant.
    static constexpr const char* kCompleteText = "The engine tournament is complete.";
    static constexpr const char* kHumanGamesWaitText =
        "The engine games are played; the games of the human participant are still to come.";
    static constexpr const char* kUnknownPlayerText = "is not a participant of the tournament.";

    // The tournament of the file on the kernel and runner, playing on the two handles (none
    // owned); its settings are read from the file.
    EngineTournament(const DirEntry& file, GameDocument::PlayGameKernel& kernel,
                     EngineGameRunner& runner, ChessEngine64::EngineWrapper& handleA,
                     ChessEngine64::EngineWrapper& handleB);
    // Saves to the file.
    ~EngineTournament() override;

    // The tournament's defaults after the shared ones: title from the file's base name, book
    // learning off, no participant, one cycle, 600 moves, round robin.
    void SetTournamentDefaults();
    // Writes "General", "TimeControl", "Tournament", "Engines" and the publisher's group.
    void Save(RZConfig& config) const;
    // Reads them; missing keys keep their values.
    void Load(RZConfig& config);
    // The publisher of the tournament (made by the installed maker); null: unpublished.
    RunPublisher* GetPublisher() const { return publisher.get(); }
    void SetPublisher(std::unique_ptr<RunPublisher> value) { publisher = std::move(value); }
    // Saves to the tournament file; false when it cannot be written.
    bool SaveToFile() const;

    // Lets the editor change the tournament: Cancel restores it from its file; a changed
    // schedule is made anew by the next run. EditRun for Start/Continue, EditHumanGame for the
    // human's next game (with a human participant), else EditCancelled.
    int Edit(const Editor& edit);
    // Whether a participant is "human" (recomputed).
    bool HasHuman();
    // The first participant with the title; null when none.
    const ChessEngine64::EngineSpec* FindParticipant(const SString& title) const;
    // Appends a copy; refused when a participant has the same engine path (so one "human").
    bool AddParticipant(const ChessEngine64::EngineSpec& participant);
    // Each participant's Elo becomes the list's rating of a player whose last name is its name
    // (0 when the list has none).
    void LinkEloList(const EngineRatingFile& list);
    // Removes the participant at index; nothing for an index out of range.
    void RemoveParticipant(int index);
    int GetParticipantCount() const { return static_cast<int>(participants.size()); }
    ChessEngine64::EngineSpec& GetParticipant(int index) { return *participants[index]; }

    // The number of games of n participants in c cycles (rounds for Swiss).
    static int GamesTotal(int type, int n, int cycles, int extraGames);
    int GamesTotal() const;
    // The scheduler's setup: the participants by falling Elo (ties keep their order).
    TournamentDescriptor BuildDescriptor() const;
    // Writes the schedule of the kind behind the games of the database; false when refused.
    bool CreateSchedule(RZFileDatabase& database);
    // The next unplayed game from start on: its number; for knock-out and Swiss the next round
    // is paired when none is left (unless noNewRound); 0 when the tournament is complete, -1
    // when nothing can be played now (noNewRound).
    int FindNextGame(RZFileDatabase& database, int start, bool noNewRound);
    // The participants of the scheduled game g; false (the user told) when one is unknown.
    bool GetPairing(Database& database, int g, ChessEngine64::EngineSpec& white,
                    ChessEngine64::EngineSpec& black) const;
    // Plays the tournament into its database (not owned) until it is complete, stopped or
    // waits for the human's game.
    RunEnd Run(RZFileDatabase& database);
    // Prepares the human participant's next game in the kernel: the engine opposing the human
    // is loaded into the handle, the scheduled game's header goes on a new game and the engine
    // gets its colour. False when the kernel keeps its game, the engine does not load or no
    // game of the human waits (the user is told).
    bool PlayHumanGame(RZFileDatabase& database, ChessEngine64::EngineWrapper& engine);
    // The human's game ended: the kernel's game takes the scheduled header with the game's
    // result and today's date and is stored over the scheduled game. False without a human
    // game or when it could not be stored.
    bool StoreHumanGameResult(RZFileDatabase& database);
    // Shows the tournament database in the program's database windows from its first game;
    // an empty or missing database clears created, so the next run schedules anew. The number
    // of games it holds.
    int ShowTournamentDatabase();
    // The tournament page: the head with the title and the time, the participants' page
    // "engines.htm", the game being played (stored over its scheduled game first) and the
    // cross table, as the publication's main page.
    void WritePage(RunPageWriter& writer, int gameNumber) override;
    // The participants' page and the head's link to it.
    static constexpr const char* kParticipantsPage = "engines.htm";
    // The messages of the page: the tournament, the participants, the time of the update, the
    // game that runs.
    static constexpr int kMsgTournament = 68;
    static constexpr int kMsgParticipants = 541;
    static constexpr int kMsgUpdated = 986;
    static constexpr int kMsgGameRuns = 975;
    // What the page says of its game when none is running.
    static constexpr const char* kLastGameText = "Letzte gespielte Partie / Last played game";
    // The scheduled game the human plays now; 0 for none.
    int GetHumanGame() const { return humanGame; }
    // The texts a request for the human's game may end with.
    static constexpr const char* kNoHumanGameText = "No game of the human participant is waiting.";
    static constexpr const char* kNoGameText = "The tournament has no game left to play.";
    // The game of the openings database that round r takes (from 1): rounds go in pairs with
    // colour change (not in Swiss); the numbers wrap around the database's count.
    static int OpeningGameNumber(int round, int firstOpeningGame, int openingGames,
                                 bool colourChange, bool swiss);

    // The settings of the tournament file.
    bool created = false;
    bool complete = false;
    std::int32_t cycles = 1;
    std::int32_t maximumMoves = 600;
    std::int32_t firstGame = 0;
    std::int32_t lastGame = 0;
    std::int32_t gamesInDatabase = 0;
    SString defaultBook;
    std::int32_t type = RoundRobin;

private:
    // Plays the scheduled game in the kernel: White on handle A, Black on B. The result code.
    int PlayTournamentGame();
    // Stores the kernel's game over game g; false when every try failed.
    bool StoreGame(RZFileDatabase& database, int g);
    // The descriptor of the schedule: kept from its creation, else built with the tournament
    // record of the first scheduled game.
    const TournamentDescriptor& Descriptor(Database& database);
    // Puts the scheduled game g's header on a new game in the kernel.
    void StartScheduledGame(RZFileDatabase& database, int g);
    // The participants' page: number, title, hash size and book of each.
    void WriteParticipantsPage(RunPageWriter& writer, EditorLinkManager& links);
    // Stores the kernel's game over the current game, for the page's link to it.
    void StoreRunningGame();

    DirEntry file;
    GameDocument::PlayGameKernel& kernel;
    EngineGameRunner& runner;
    ChessEngine64::EngineWrapper* handles[2];
    std::vector<std::unique_ptr<ChessEngine64::EngineSpec>> participants;
    bool hasHuman = false;
    std::unique_ptr<TournamentDescriptor> descriptor;
    int extraGames = 0;
    int firstStoredGame = 0;
    int humanGame = 0;
    // The game being played or last played, and the database of the run (not owned; null
    // outside a run).
    int currentGame = 0;
    RZFileDatabase* runDatabase = nullptr;
    std::unique_ptr<RunPublisher> publisher;
};
