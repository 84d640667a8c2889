/*
 * Keeps the analysis pane's own game in step with the main game. Activate and Deactivate pass the
 * window's panes between the two kernels. In between, SyncWithMainGame and FollowMainMove bring
 * the main position and moves into the pane's game, and PlayIntoMainGame sends one move the other
 * way. The game positions are matched by searching the pane's game for the main cursor's position,
 * so the pane may hold extra lines of its own.
 */
#include "app/gamewindow/gamepanes/analysisgamekernel.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/gamemerge.h"
#include "app/chess/move.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/rzplayer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"

namespace GameDocument {

namespace {

// Whether the two moves differ: other squares, or promotions to different pieces.
bool DiffersFrom(const Move& next, const Move& played) {
    if (next.from != played.from || next.to != played.to)
        return true;
    // The piece counts only when both moves carry the promotion flag: promoting to a queen and to
    // a rook on the same squares differ, but with the flag on one side only the moves count as
    // equal.
    const bool bothPromote =
        (next.special & MoveFlag::kPromotion) != 0 && (played.special & MoveFlag::kPromotion) != 0;
    return bothPromote && next.promotion != played.promotion;
}

} // namespace

// The link must not be null, as it is used at once. It stays detached until Activate, because the
// main link still serves the panes.
AnalysisGameKernel::AnalysisGameKernel(GameKernel& mainKernel, GameKernelWinLink* link)
    : GameKernel(new RZGame, true, link), mainKernel(&mainKernel) {
    link->SetAttached(false);
    ResetAnalysisHeader();
}

// The main kernel's linked kernel is not cleared here, so an active kernel needs Deactivate before
// it is destroyed.
AnalysisGameKernel::~AnalysisGameKernel() {
    mainKernel = nullptr;
}

const Position& AnalysisGameKernel::MainPosition() const {
    return *mainKernel->GetCursor().position;
}

void AnalysisGameKernel::ResetAnalysisHeader() {
    GameHeader& header = GetGameHeader();
    header.Clear();
    header.record.InitGame();
    header.SetResultInfo(kResultUnknown, 0, 0);
    header.whitePlayer = RZPlayer(GetMessageText(kAnalysisPlayerMessage), SString());
}

void AnalysisGameKernel::Activate() {
    // The main link lets go before the own link attaches, so the two are not attached together;
    // the panes get their kernel before the link goes live.
    mainKernel->GetWinLink()->SetAttached(false);
    link->SetPaneKernel(this);
    link->SetAttached(true);
    mainKernel->SetLinkedKernel(this);
}

void AnalysisGameKernel::Deactivate() {
    link->SetAttached(false);
    GameKernelWinLink* mainLink = mainKernel->GetWinLink();
    mainLink->SetPaneKernel(mainKernel);
    mainLink->SetAttached(true);
    mainKernel->SetLinkedKernel(nullptr);
}

void AnalysisGameKernel::PromoteWhileMainInMainLine() {
    if (mainKernel->GetCursor().GetDepth() != 0)
        return;
    // A cursor at depth 2 needs two promotions to reach the main line.
    GameCursor& cursor = GetCursor();
    // Each promotion lifts the cursor's line one level; a refused one ends the loop.
    while (cursor.GetDepth() > 0 && cursor.PromoteVariation() == 0) {
    }
}

void AnalysisGameKernel::SyncWithMainGame() {
    if (!GotoPosition(MainPosition(), false)) {
        GameCursor& mainCursor = mainKernel->GetCursor();
        // Lines can be merged only from a common start. If either game begins from a set-up
        // position, the pane's game is replaced and the moves tried in it are lost.
        if (!GetCursor().StartsFromInitialPosition() || !mainCursor.StartsFromInitialPosition()) {
            SetGame(mainKernel->GetGame());
            ResetAnalysisHeader();
        } else {
            // The main line up to and beyond the main position, without annotations or other
            // lines, goes into the pane's game.
            RZGame lineGame;
            GameCursor line(&lineGame);
            line.CopyLineFrom(mainCursor);
            line.GotoStart();
            GameMerge merge(&GetCursor());
            merge.MergeGame(line);
        }
        // The first search failed, so the cursor has to be placed again now that the main line is
        // in the pane's game.
        GotoPosition(MainPosition(), false);
    }
    PromoteWhileMainInMainLine();
    Refresh(true, true);
}

void AnalysisGameKernel::ResetFromMainGame() {
    SetGame(mainKernel->GetGame());
    ResetAnalysisHeader();
    GotoPosition(MainPosition(), true);
}

void AnalysisGameKernel::FollowMainMove(const Move& move) {
    if (IsBusy())
        return;
    const int plyBefore = GetCursor().GetPly();
    // The main kernel has already played the move. Stepping back on a copy of its cursor gives the
    // position before the move without disturbing the main game.
    GameCursor before(GetCursor());
    GameCursor mainBefore(mainKernel->GetCursor());
    mainBefore.Back(false);
    if (!GotoPosition(*mainBefore.position, false)) {
        SyncWithMainGame();
        return;
    }
    const Move next = GetNextMove();
    if (next.IsNull() || DiffersFrom(next, move))
        PlayMove(move, kModeNewLine);
    else
        ForwardWithoutQuestion();
    PromoteWhileMainInMainLine();
    RefreshAll(false, true);
    // A pane that was level or ahead goes back to its place: from ply 12, with the main move
    // leading to ply 8, it returns to 12. From ply 7 it stays on the new ply 8.
    if (plyBefore >= GetCursor().GetPly() && GotoPosition(*before.position, false))
        Refresh(false, true);
}

bool AnalysisGameKernel::PlayIntoMainGame() {
    if ((GetDisplayFlags() & kPlayIntoMainFlag) == 0)
        return false;
    GameCursor before(GetCursor());
    bool played = false;
    if (GotoPosition(MainPosition(), false)) {
        const Move next = GetNextMove();
        if (!next.IsNull()) {
            mainKernel->PlayMove(next, kMainGameMoveMode);
            played = true;
        }
    } else if (FeedBackManager* feedback = GetFeedBackManager()) {
        feedback->ShowInfo(kMainPositionMissingMessage);
    }
    // The search moved the pane's cursor, so it is put back whether or not a move was played.
    GetCursor().Assign(before);
    Refresh(false, true);
    return played;
}

} // namespace GameDocument
