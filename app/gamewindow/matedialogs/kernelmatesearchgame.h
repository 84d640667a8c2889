#pragma once
// The game of a game kernel as the mate problem solver walks it: moves go into the kernel's
// game through its cursor (new variations where the line has a move), the kernel's views are
// refreshed, threats become texts after moves and errors go to the feedback manager. The game's
// own moves after the problem are kept aside while the solver works and get the solution merged
// into them at the end.
#include "app/gamewindow/matedialogs/mateproblemsolver.h"

#include <memory>

class GameCursor;
class Position;
class RZGame;
namespace GameDocument {
class MiniGameKernel;
}

class KernelMateSearchGame : public MateSearchGame {
public:
    // The language key of the threat texts.
    static constexpr int kThreatLanguage = 7;

    explicit KernelMateSearchGame(GameDocument::MiniGameKernel& kernel);
    ~KernelMateSearchGame() override;

    bool IsBlackToMove() const override;
    bool IsInCheck() const override;
    bool IsCheckmate() const override;
    std::vector<CompactMove> LegalMoves() const override;
    int CurrentPly() const override;
    int LineDepth() const override;
    int LineLength() const override;
    CompactMove MoveAt(int ply) const override;
    void EnterMove(const CompactMove& move) override;
    void TakeBack() override;
    void CutAfterCurrent() override;
    void SetContinuationAside() override;
    void MergeSolutionIntoGame() override;
    void DeleteVariation() override;
    void GotoPly(int ply) override;
    void Refresh() override;
    void AnnotateLastMove(const SString& text) override;
    void ShowError(int message) override;

private:
    GameCursor& Cursor() const;

    GameDocument::MiniGameKernel& kernel;
    // The game as it was before the solution, and the position the solver starts from.
    std::unique_ptr<RZGame> gameAside;
    std::unique_ptr<Position> problem;
};
