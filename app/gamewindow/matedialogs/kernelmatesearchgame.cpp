#include "app/gamewindow/matedialogs/kernelmatesearchgame.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gamemerge.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/game/kernel/minigamekernel.h"

#include <memory>

KernelMateSearchGame::KernelMateSearchGame(GameDocument::MiniGameKernel& kernel) : kernel(kernel) {}

KernelMateSearchGame::~KernelMateSearchGame() = default;

GameCursor& KernelMateSearchGame::Cursor() const {
    return kernel.GetCursor();
}

bool KernelMateSearchGame::IsBlackToMove() const {
    return kernel.IsBlackToMove();
}

namespace {

// The rules of the cursor's position; null for a position of no chess rules.
const ChessPosition* Rules(const GameCursor& cursor) {
    return dynamic_cast<const ChessPosition*>(cursor.position);
}

} // namespace

bool KernelMateSearchGame::IsInCheck() const {
    const ChessPosition* rules = Rules(Cursor());
    return rules && rules->IsInCheck();
}

bool KernelMateSearchGame::IsCheckmate() const {
    const ChessPosition* rules = Rules(Cursor());
    return rules && rules->IsMate();
}

std::vector<CompactMove> KernelMateSearchGame::LegalMoves() const {
    const std::unique_ptr<MoveList> list(Cursor().position->NewMoveList(true, true));
    std::vector<CompactMove> moves;
    for (int i = 0; i < list->GetCount(); ++i)
        moves.push_back(list->At(i));
    return moves;
}

int KernelMateSearchGame::CurrentPly() const {
    return Cursor().GetPly();
}

int KernelMateSearchGame::LineDepth() const {
    return Cursor().GetDepth();
}

int KernelMateSearchGame::LineLength() const {
    return Cursor().GetLineLength();
}

CompactMove KernelMateSearchGame::MoveAt(int ply) const {
    return CompactMove(Cursor().GetMove(ply));
}

// The examined moves are neither side's play: entered as the engine's, a play kernel would run
// its clocks, set the game's result and announce a mate in a message box that stops the
// search until the user closes it.
void KernelMateSearchGame::EnterMove(const CompactMove& move) {
    kernel.ExecuteMove(Move(move), GameDocument::MiniGameKernel::kModeNewLine, false, false);
}

void KernelMateSearchGame::TakeBack() {
    Cursor().Back(true);
}

void KernelMateSearchGame::CutAfterCurrent() {
    Cursor().DeleteRemainingMoves();
}

void KernelMateSearchGame::SetContinuationAside() {
    gameAside = std::make_unique<RZGame>(kernel.GetGame());
    problem.reset(Cursor().position->Clone());
    Cursor().DeleteRemainingMoves();
}

// The solved game is merged into the game put aside as another game would be: what it plays
// beyond the positions the game knows becomes variations there.
void KernelMateSearchGame::MergeSolutionIntoGame() {
    if (!gameAside)
        return;
    RZGame solved(kernel.GetGame());
    kernel.GetGame() = *gameAside;
    gameAside.reset();
    GameCursor& cursor = Cursor();
    cursor.GotoStart();
    GameCursor source(&solved);
    GameMerge merge(&cursor);
    merge.describeSource = false;
    merge.MergeWithOptions(source, GameCursor::kMaxPlies, merge.maxDepth, false, SString());
    if (!cursor.FindPosition(*problem))
        cursor.GotoStart();
    problem.reset();
    // The notation is laid out anew for the game's tree, and the game counts as changed.
    kernel.SetModified(true);
    kernel.RefreshAll(true, true);
}

void KernelMateSearchGame::DeleteVariation() {
    Cursor().DeleteVariation();
}

void KernelMateSearchGame::GotoPly(int ply) {
    Cursor().GotoPly(ply);
}

void KernelMateSearchGame::Refresh() {
    kernel.Refresh(false, false);
}

void KernelMateSearchGame::AnnotateLastMove(const SString& text) {
    bool created = false;
    MoveAnnoBlock* block = GetLastMoveAnnotations(Cursor(), created);
    if (!block)
        return;
    block->SetText(text, 0, kThreatLanguage);
    if (created)
        SetLastMoveAnnotations(Cursor(), block);
}

void KernelMateSearchGame::ShowError(int message) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(message);
}
