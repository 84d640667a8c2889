#pragma once
// QuarnPlayLevel: the product level of the kernel's game and how it reaches the engines. The
// level (a QuarnSearchSettings: time controls, fixed levels, the friend, handicap and
// personality levels, sparring, the rated Elo) is mirrored into the play kernel's own level and
// clock; an engine the window drives gets a copy of the product kind, which chooses among the
// engine's lines, with the strength limit of an engine that limits itself at a rated level.
// The sparring level's move chooser reads the game through it. The product kernel owns it.
#include "app/engines/sparringhost.h"
#include "app/play/quarn/quarnsearchsettings.h"

#include <cstdint>
#include <memory>

class PlayQuarnGameKernel;

class QuarnPlayLevel final : public ChessEngine64::SparringHost {
public:
    // The level of the kernel (not owned), which outlives it; it finds the game's last move
    // in the kernel's game.
    explicit QuarnPlayLevel(PlayQuarnGameKernel& kernel);
    QuarnPlayLevel(const QuarnPlayLevel&) = delete;
    QuarnPlayLevel& operator=(const QuarnPlayLevel&) = delete;

    QuarnSearchSettings& Get() { return level; }
    const QuarnSearchSettings& Get() const { return level; }
    // The play kernel's level and its clock take the product level's limits.
    void Mirror();
    // Makes target a product level for the engine that answers the user's moves (made when
    // missing or of another kind): the play level with its personality and fixed level; at a
    // rated level an engine that limits its own strength gets the Elo and searches by the
    // clock, and an engine limited before is freed again at another level.
    void CopyForEngine(std::unique_ptr<ChessEngine64::SearchSettings>& target);
    // The rated game's level: the time control set, the engine limited to the Elo the user
    // chose (with the answering engine's own rating when it has one).
    void UseRated(std::int32_t elo);
    // Back to the time control once the rated game is over; nothing at another level.
    void EndRated();

    // --- what the sparring level's move chooser reads ---
    const Position* GetCurrentPosition() const override;
    ChessEngine64::EngineWrapper* GetMainWrapper() const override;
    // The engine output windows of the kernel's window stop and go on showing searches.
    void SuspendEngineWindows() override;
    void ResumeEngineWindows() override;
    CoachMonitor* GetCoachMonitor() const override;

private:
    // The engine that answers the user's moves: the window's opponent, else the main engine.
    ChessEngine64::EngineWrapper* AnsweringEngine() const;
    void LimitEngineStrength(QuarnSearchSettings& copy);
    // The game's last move up to the cursor; false at the start.
    bool LastMove(Move& last) const;

    PlayQuarnGameKernel& kernel;
    QuarnSearchSettings level;
    // The engine's own strength limit was set for a rated level and not cleared since.
    bool engineStrengthLimited = false;
};
