#pragma once
// The autoplayer: plays series of games between the program's engine and an outside chess
// computer, keeps the score from the engine's side, and publishes the running games with a live
// page that embeds the replay applet. Its settings live in "AutoPlay.rzauto".
#include "app/publishing/publisher.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <cstdint>

class Auto232Link;
class Database;
class RZConfig;
namespace GameDocument {
class PlayGameKernel;
}

class Autoplayer : public Publisher {
public:
    // The outcome of one game from the engine's side.
    enum class Outcome { Unfinished, EngineWon, Draw, EngineLost };
    // The round and sub-round a game number is stored with.
    struct Round {
        int round = 0;
        int subRound = 0;
    };

    // Reads the settings file (group "Autoplayer", then the publishing settings) after the
    // defaults: title, OneGame 0, OppSave on. The file is written again when the autoplayer goes.
    Autoplayer(const DirEntry& settingsFile, const SString& defaultTitle, bool master);
    ~Autoplayer() override;

    // The live page with the replay applet of the current game.
    void WritePage(HTMLManager& generator, int gameNumber) override;

    // Reads and writes the group "Autoplayer" (Master is not stored).
    void Load(RZConfig& config);
    void Save(RZConfig& config) const;

    // Plays the series with the outside computer on the link: games in pairs on each opening of
    // the openings database (or new games, or the current game once), a line per game in the
    // message list, the score, and the publication after each game.
    void Run(GameDocument::PlayGameKernel& kernel, Auto232Link& link);
    // The outcome of a game with the result code (0 Black won, 1 draw, 2 White won) from the
    // side of the engine (0 White, 1 Black).
    static Outcome OutcomeOf(int result, int engineColour);
    // The name of the outside computer (Opponent, or a neutral name when empty).
    SString GetOpponentName() const;

    // Texts of the series.
    static constexpr const char* kNoEngineText = "The autoplayer needs the program's engine.";
    static constexpr const char* kOpponentText = "Autoplayer against";
    static constexpr const char* kDefaultOpponent = "Outside computer";

    // Ends the series after the current game.
    void RequestStop() { stopRequested = true; }
    bool IsStopRequested() const { return stopRequested; }

    // Counts a finished game into the score and answers the line of the message list; with
    // publishing on, the two score lines and their owner are set for the live page.
    SString RecordGame(int gameNumber, Outcome outcome, const SString& engineName,
                       const SString& opponentName);
    int GetWins() const { return wins; }
    int GetDraws() const { return draws; }
    int GetLosses() const { return losses; }
    // Game numbers from 256 on wrap into rounds of 255 with a sub-round.
    static Round RoundOf(int gameNumber);

    SString Title;
    SString Engine;
    SString Opponent;
    DirEntry Database;
    std::int32_t FirstGame = 0;
    // 0 a series of new games; 1 or 2 play on in the current game once (2: the outside
    // computer is told to move in odd games as well).
    std::int32_t OneGame = 0;
    bool OppSave = true;
    bool Master;

    // The settings file's name in the "CompBase" folder.
    static constexpr const char* kSettingsFileName = "AutoPlay.rzauto";

private:
    // Puts the game's start position in the kernel: the next opening for odd games, the same
    // again for even games, else a new game (or the current one when playing on).
    void PrepareGame(GameDocument::PlayGameKernel& kernel, Auto232Link& link, ::Database* openings,
                     int gameNumber);
    // The header of game n: round, sub-round and the match's tournament record.
    void HeadGame(GameDocument::PlayGameKernel& kernel, int gameNumber);
    // Names the engine and the outside computer as White and Black.
    void NamePlayers(GameDocument::PlayGameKernel& kernel, int engineColour);

    DirEntry settingsFile;
    SString matchName;
    SString engineName;
    int openingPlies = 0;
    bool stopRequested = false;
    int wins = 0;
    int draws = 0;
    int losses = 0;
};
