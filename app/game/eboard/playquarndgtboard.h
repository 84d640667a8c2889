#pragma once
// PlayQuarnDGTBoard: the electronic board of the product's play kernel. Outside a serious game
// (a rated game, or the user's own game of an engine tournament) it behaves as the play
// adapter; while one runs, the board cannot set up positions, turn the display, take moves
// back or claim a result against the program. Infinite analysis stays on across a new game
// set up on the board.
#include "app/game/eboard/dgtboard.h"

#include <memory>

// What the product's adapter asks of the product's play kernel beyond the play kernel's side.
class DGTProductKernel {
public:
    virtual ~DGTProductKernel() = default;
    // A rated game or the user's engine-tournament game runs.
    virtual bool IsSeriousGameRunning() const = 0;
    virtual bool IsInfiniteAnalysis() const = 0;
    virtual void SetInfiniteAnalysis(bool on) = 0;
    // The user has the move.
    virtual bool IsUserToMove() const = 0;
    // The program's colour: 0 White, 1 Black.
    virtual int GetProgramColour() const = 0;
    // The user offers a draw to the program.
    virtual void OfferDraw() = 0;
};

// The product side of a kernel that offers these operations under the same names.
template <class Kernel> class DGTProductKernelOf : public DGTProductKernel {
public:
    explicit DGTProductKernelOf(Kernel& kernel) : kernel(kernel) {}
    bool IsSeriousGameRunning() const override { return kernel.IsSeriousGameRunning(); }
    bool IsInfiniteAnalysis() const override { return kernel.IsInfiniteAnalysis(); }
    void SetInfiniteAnalysis(bool on) override { kernel.SetInfiniteAnalysis(on); }
    bool IsUserToMove() const override { return kernel.IsUserToMove(); }
    int GetProgramColour() const override { return kernel.GetProgramColour(); }
    void OfferDraw() override { kernel.OfferDraw(); }

private:
    Kernel& kernel;
};

class PlayQuarnDGTBoard : public PlayDGTBoard {
public:
    // Result codes of the board's signals.
    static constexpr int kBlackWins = 0;
    static constexpr int kDrawOffer = 1;
    static constexpr int kWhiteWins = 2;

    // The kernel, its play side (both not owned) and its product side (owned; null: no product
    // kernel).
    PlayQuarnDGTBoard(GameDocument::MiniGameKernel* kernel, DGTPlayKernel* play,
                      std::unique_ptr<DGTProductKernel> product);

    void OnInitialPosition() override;
    void OnBoardPosition(const Position& position) override;
    bool AcceptsBoardInput() const override;
    void ToggleOrientation() override;
    bool MoveDiffersFromGame(const Move& move) const override;
    void ApplyBoardResult(int code) override;

private:
    bool SeriousGameRuns() const;

    std::unique_ptr<DGTProductKernel> product;
};

// Makes a product adapter the program's one adapter unless one exists: the driver's dialog
// shows when the driver loaded, else the adapter stops at once.
void CreatePlayQuarnBoardDevice(GameDocument::MiniGameKernel* kernel, DGTPlayKernel* play,
                                std::unique_ptr<DGTProductKernel> product);
