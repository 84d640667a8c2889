#pragma once
// EngineRobot: the robot with its engine. It loads the engine of the account, searches the
// running game's position when it is the robot's turn and hands the chosen move on, counts the
// searches into its statistics, judges draw offers by the engine, and builds the machine report
// that goes to its opponents. An engine that fails or delivers no move switches the robot off.
#include "app/engines/engineprogresslistener.h"
#include "app/engines/enginesearchlistener.h"
#include "app/engines/searchsettings.h"
#include "app/online/robot/machineinfo.h"
#include "app/online/robot/robot.h"

#include <cstdint>
#include <memory>

class EngineConfigStore;
class GameCursor;
class RZGame;
class SocketsMessage;
namespace ChessEngine64 {
class EngineSpec;
class EngineWrapper;
struct SearchSummary;
} // namespace ChessEngine64

class EngineRobot : public Robot,
                    public ChessEngine64::EngineSearchListener,
                    public ChessEngine64::EngineProgressListener {
public:
    // Engine states.
    static constexpr std::int32_t kRunning = 0;
    static constexpr std::int32_t kLoadFailed = 1;
    static constexpr std::int32_t kUnloaded = 4;
    static constexpr std::int32_t kLoading = 5;
    // A machine report needs this many counted searches.
    static constexpr std::uint32_t kReportSearches = 3;

    explicit EngineRobot(RobotLobby& lobby);
    ~EngineRobot() override;

    // Loads the configured engine (the program's loaded-engine manager); false, state 1, when it
    // cannot be loaded.
    bool LoadEngine(const ChessEngine64::EngineSpec& spec);
    // The engine is unloaded; state 4.
    void Unload();
    std::int32_t GetEngineState() const { return state_; }
    const SString& GetName() const { return name_; }
    ChessEngine64::EngineWrapper* GetWrapper() const { return wrapper_.get(); }
    // The searches of the robot's games: the play settings' limits (nodes, depth or clock).
    ChessEngine64::SearchSettings& GetSearchSettings() { return searchSettings_; }

    // Searches the game at the cursor (a book move first); the chosen move goes to the move
    // link as a Move*. False while the engine does not run.
    bool Think(GameCursor& cursor);
    void StopThinking();
    // Ponders on the game at the cursor (the opponent's turn); the expected reply goes to the
    // ponder link as a Move*.
    bool Ponder(GameCursor& cursor);
    // The opponent played the move: true when the pondering goes on with it (a hit).
    bool CheckPonderHit(const Move& move);
    void SetPonderLink(const Link& link) { ponderLink_ = link; }
    // The robot's links are emptied (the game's kernel goes).
    void Detach();
    // Where the chosen move goes (a Move*); empty: the move is dropped.
    void SetMoveLink(const Link& link) { moveLink_ = link; }
    // Whether the engine would take a draw now (its draw counters are reached).
    bool IsDrawAcceptable();
    // The finished game teaches the engine's book for the robot's side (the user's colour)
    // when the book is a tree book opened for learning; false when nothing was learnt.
    bool LearnFromGame(RZGame& game, bool userIsBlack);
    // The engine hears the game's result (0 Black won, 1 draw, 2 White won).
    void SetGameResult(int result);

    // One search's summary: counted when valid, deeper than one ply and below 600 searches.
    void AddSearch(const ChessEngine64::SearchSummary& summary) { stats_.Add(summary); }
    const EngineStats& GetStats() const { return stats_; }
    // " name: 18.3; 1,234kN/s."
    SString GetStatsText() const;
    // After kReportSearches counted searches: the machine report as routed 401 into the
    // message, and its text; false before.
    bool BuildMachineReport(SocketsMessage& message);
    // The text of the report received last; empty without threads.
    SString GetMachineText() const;
    void SetMachineInfo(const MachineInfo& info) { received_ = info; }

    // "MachineRoom.recent" in the program's application-data folder: one group per user name
    // with the engine the user's robot loaded last.
    static SString GetRecentFilePath();
    // The loaded engine's configuration into the user's group of the store, emptied first.
    void SaveEngineSpec(EngineConfigStore& store, const SString& userName) const;
    // The configured engine of the user's group; false when the store has none for him.
    static bool LoadEngineSpec(EngineConfigStore& store, const SString& userName,
                               ChessEngine64::EngineSpec& spec);
    const SString& GetLastReportText() const { return reportText_; }
    // What the robot said when its engine failed ("Engine delivered no move!").
    const SString& GetFailure() const { return failure_; }

private:
    void BindEngineCallbacks();
    void SearchFinished(ChessEngine64::EngineWrapper& finished) override;
    // The engine began to ponder: the reply it expects goes to the ponder link.
    void PonderStarted(ChessEngine64::EngineWrapper& wrapper, const Move& pondered) override;
    void OnEngineFailed(const char* text);

    std::unique_ptr<ChessEngine64::EngineWrapper> wrapper_;
    ChessEngine64::SearchSettings searchSettings_;
    std::int32_t state_ = kLoading;
    SString name_;
    EngineStats stats_;
    MachineInfo received_;
    SString reportText_;
    SString failure_;
    Link moveLink_;
    Link ponderLink_;
    std::unique_ptr<ChessEngine64::EngineSpec> loaded_;
};
