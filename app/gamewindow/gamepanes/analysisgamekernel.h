#pragma once
// AnalysisGameKernel: the kernel of the analysis pane's side board. It owns a game of its own in
// which the user tries out moves away from the main game; it follows the main kernel's moves,
// merges the main game's line into its own and hands a move back to the main game. While
// active it takes over the window's notation and book panes from the main kernel.
#include "app/game/gamekernel/gamekernel.h"

class Move;
class Position;

namespace GameDocument {

class AnalysisGameKernel : public GameKernel {
public:
    // The white player's name of the pane's game.
    static constexpr int kAnalysisPlayerMessage = 379;
    // Shown when the main position is not in the pane's game.
    static constexpr int kMainPositionMissingMessage = 2057;
    // Display-flag bit without which no move goes back into the main game.
    static constexpr std::uint32_t kPlayIntoMainFlag = 0x40;
    // Move mode of a move handed to the main game (it overwrites the rest of the main line).
    static constexpr int kMainGameMoveMode = 128;
    // The game's result "unknown".
    static constexpr std::uint8_t kResultUnknown = 3;

    // A kernel on a new empty game (owned) beside the main kernel (not owned), speaking to its
    // view through the link (not owned, detached at once); the analysis header is set.
    AnalysisGameKernel(GameKernel& mainKernel, GameKernelWinLink* link);
    // Forgets the main kernel.
    ~AnalysisGameKernel() override;

    GameKernel* GetMainKernel() const { return mainKernel; }

    // The header is cleared to an empty game record, result unknown, the white player named
    // by message 379.
    void ResetAnalysisHeader();
    // Takes the view over: the main link detaches, the own link shows this kernel in the
    // panes and attaches, the main kernel links to this one.
    void Activate();
    // Gives the view back: the own link detaches, the main link shows the main kernel and
    // attaches, the main kernel's linked kernel is cleared.
    void Deactivate();
    // Brings the main position into the pane's game (found, else merged or, with a set-up
    // start, replacing the game) and goes there.
    void SyncWithMainGame();
    // Replaces the pane's game by the main game and goes to the main position.
    void ResetFromMainGame();
    // The main game just played the move: the pane steps along it when it stood before it
    // (a different move becomes a new move there); a pane that was ahead stays where it was.
    void FollowMainMove(const Move& move);
    // Plays the pane's next move at the main position in the main game; answers whether a
    // move was played. Nothing without display flag 0x40, at the end of the pane's line or on
    // a null move; message 2057 when the main position is not in the pane's game.
    bool PlayIntoMainGame();
    // The pane's game is the user's scratch board beside the main game: it goes without a
    // question.
    bool CanDiscardGame() override { return true; }

protected:
    // The pane's moves never reset the engines.
    bool ShouldResetEngines() const override { return false; }

private:
    // While the main kernel's cursor stands in its main line, the pane's variations are
    // promoted until the pane's cursor stands in its main line too.
    void PromoteWhileMainInMainLine();
    // The main kernel's current position.
    const Position& MainPosition() const;

    GameKernel* mainKernel; // not owned
};

} // namespace GameDocument
