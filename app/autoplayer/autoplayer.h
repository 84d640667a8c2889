#pragma once
// The autoplayer: plays series of games between the program's engine and an outside chess
// computer, keeps the score from the engine's side, and publishes the running games with a live
// page that embeds the replay applet. Its settings live in "AutoPlay.rzauto".
#include "app/publishing/publisher.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <cstdint>

class RZConfig;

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
    DirEntry settingsFile;
    bool stopRequested = false;
    int wins = 0;
    int draws = 0;
    int losses = 0;
};
