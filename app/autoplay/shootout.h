#pragma once
// ShootOut: every participating engine plays the position on the board out against itself,
// once per search depth of a range or once at a chosen time control. Each game goes into the
// shoot-out database, each result into the message list, and a summary gives White's score
// over the decided games, or the average final evaluation when none was decided.
//
// Settings (the main settings file): group "ShootOutEng" holds "NEngines", the configured engines
// with their index as suffix, "NMoves", "NPlyFrom", "NPlyTo", "DepthMode" and "SkipEven";
// group "ShootOutTC" holds "TCType", "BltzTime", "BltzMoveTime", "BltzType", "AddBltzTime",
// "AddBltzMoveTime" and per long-game period n "TournTimen", "TournMoveTimen",
// "TournMovesn" and "TournTypen".
#include "app/autoplay/autoplay.h"
#include "app/chess/timecontrolperiods.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class RZConfig;
namespace ChessEngine64 {
class EngineSpec;
class SearchSettings;
} // namespace ChessEngine64

// The shoot-out's stored settings.
struct ShootOutSettings {
    ShootOutSettings();
    ~ShootOutSettings();
    ShootOutSettings(const ShootOutSettings& other);
    ShootOutSettings& operator=(const ShootOutSettings& other);

    // Reads both groups; missing keys keep their values. Every participant read plays
    // without its book.
    void Load(RZConfig& config);
    // Writes both groups afresh.
    void Save(RZConfig& config) const;

    std::vector<std::unique_ptr<ChessEngine64::EngineSpec>> participants;
    std::uint32_t maxMoves = 999;
    std::uint32_t plyFrom = 3;
    std::uint32_t plyTo = 9;
    bool depthMode = true;
    bool skipEven = true;
    std::array<TimeControl, 2> blitz;
    std::array<TimeControl, 3> tournament;
    std::uint32_t timeControlKind = 0; // 0 blitz, 1 long game
};

class ShootOut : public Autoplay {
public:
    // The settings dialog the dialog library installs; answers whether the user confirmed.
    using SettingsDialog = std::function<bool(ShootOutSettings& settings, int variant)>;
    static void SetSettingsDialog(SettingsDialog dialog);

    // With its settings loaded from the main settings file.
    explicit ShootOut(GameDocument::PlayGameKernel& kernel);
    ShootOut(GameDocument::PlayGameKernel& kernel, ChessEngine64::EngineWrapper* engine);
    ~ShootOut() override;

    int GetResultDatabaseKind(int variant) const override;
    // The dialog on a copy of the settings; on OK they are taken and saved.
    bool EditSettings() override;
    void Run(RZFileDatabase* database) override;
    // Ends the run after the current game; that game is neither counted nor stored.
    void Abort();

    ShootOutSettings& GetSettings() { return settings; }

    // The depths of depth mode: from the first while not above the last, by 2 after an odd
    // depth when skipping even ones, else by 1.
    static std::vector<std::uint32_t> Depths(std::uint32_t from, std::uint32_t to, bool skipEven);
    // The games a run plays: depths × participants in depth mode, participants otherwise.
    static std::uint32_t GameCount(const ShootOutSettings& settings);
    // The summary line: White's score over the decided games, or the average evaluation (in
    // centipawns, mates as 30000 minus the distance) over the games counted.
    static SString Summary(int decided, int resultSum, int games, long long evaluationSum);
    // An engine's short name: blanks, ".", "0", apostrophes, ":" and "!" removed, then the
    // text before the last "/".
    static SString ShortEngineName(const SString& name);

private:
    // Plays one game with the participant; false when the run was stopped meanwhile.
    bool PlayParticipant(const ChessEngine64::EngineSpec& engineSpec, int startPly,
                         RZFileDatabase* database);
    void CountResult(int result);
    void SetUpPass(std::uint32_t depth);
    // The kernel's clock back at the start of its time control.
    void ResetClock();

    ShootOutSettings settings;
    // The fixed-depth level of the current pass in depth mode; null in time mode.
    std::unique_ptr<ChessEngine64::SearchSettings> passLevel;
    bool stopped = false;
    int games = 0;
    int decided = 0;
    int resultSum = 0;
    long long evaluationSum = 0;
    SString summary;
};
