// The kernel's side of its board: binding the board's callbacks, showing the position with its
// marks, and the road of a move entered on the board by drag, clicks or one click.
#include "app/game/kernel/minigamekernel.h"

#include "app/chess/gamecursor.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/trainingitem.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/lastactiontrace.h"
#include "app/core/system/systeminfo.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/legalmovecompletion.h"

namespace GameDocument {

namespace {

// Variant numbers whose promotions are always chosen by the user: giveaway and twin chess.
constexpr int kGiveawayVariant = 1;
constexpr int kTwinVariant = 4;
// The modifiers of a gesture that ask for the promotion piece even where it is not asked.
constexpr std::uint16_t kAskPromotion = BoardView::kShift | BoardView::kCtrl;
// Mark colours of a queued move's arrow: red for a move queued with Ctrl, else green.
constexpr int kQueuedWithCtrlColour = 3;
constexpr int kQueuedColour = 1;

} // namespace

// ---- Binding ----

void MiniGameKernel::SetBoard(BoardView* newBoard) {
    // A board that is replaced keeps no callbacks into this kernel.
    if (board != nullptr && board != newBoard)
        UnbindBoardCallbacks(*board);
    board = newBoard;
    if (board != nullptr) {
        board->moveEntered.Bind(this);
        board->squarePressed.Bind(this);
        board->dropQuery.Bind(this);
        board->squareColorsChanged.Bind(this);
        board->arrowChanged.Bind(this);
        board->otherButton.Bind(this);
        BoardAttached(board);
    }
    UpdateBoard();
    BeforeRefresh();
}

void MiniGameKernel::DetachBoard() {
    AttachBoardEvents(nullptr);
    SetBoard(nullptr);
}

void MiniGameKernel::UnbindBoardCallbacks(BoardView& unbound) {
    unbound.moveEntered.Bind(nullptr);
    unbound.squarePressed.Bind(nullptr);
    unbound.dropQuery.Bind(nullptr);
    unbound.squareColorsChanged.Bind(nullptr);
    unbound.arrowChanged.Bind(nullptr);
    unbound.otherButton.Bind(nullptr);
}

// ---- Showing the position ----

Board MiniGameKernel::GetBoardToShow() const {
    return cursor->position->GetBoard();
}

SString MiniGameKernel::LastMoveText() const {
    const int ply = cursor->GetPly();
    return ply == 0 ? SString() : cursor->GetMoveText(ply - 1);
}

void MiniGameKernel::UpdateBoard() {
    if (IsUpdateLocked() || board == nullptr)
        return;
    marks.Clear();
    ReadMarks(*cursor, marks.squares, marks.arrows);
    board->ShowPositionWithMarks(GetBoardToShow(), marks, false);
    board->ShowLastMoveText(LastMoveText());
    link->SendBoardCommand(cursor.get());
    board->PaintNow();
    const FeedBackManager* feedback = GetFeedBackManager();
    if (feedback == nullptr || feedback->IsReady())
        ShowAnnotationMedia();
}

void MiniGameKernel::HandMovableSquares() {
    if (board == nullptr || !legalMoves)
        return;
    std::uint8_t squares[BoardView::kMaxMovable];
    int count = 0;
    for (int i = 0; i < legalMoves->GetCount() && count < BoardView::kMaxMovable; ++i)
        squares[count++] = legalMoves->At(i).from;
    board->SetMovableSquares(squares, count);
}

bool MiniGameKernel::RedrawBoardPosition() {
    if (board == nullptr)
        return false;
    marks.Clear();
    board->ShowPositionWithMarks(GetBoardToShow(), marks, false);
    return true;
}

void MiniGameKernel::SetBoardMarks(const BoardMarks& shownMarks) {
    if (board != nullptr)
        board->SetMarks(shownMarks, true);
}

void MiniGameKernel::MarkSquare(int square, int colour) {
    BoardMarks single;
    single.squares.SetAt(square, colour);
    SetBoardMarks(single);
}

void MiniGameKernel::MarkSquareSet(std::uint64_t squares, int colour) {
    BoardMarks set;
    set.squares.MarkComputedSquares(squares, colour);
    SetBoardMarks(set);
}

void MiniGameKernel::ShowMoveOnBoard(const Move& move, int kind) {
    if (move.from >= 64 || move.to >= 64 || move.from == move.to)
        return;
    BoardMarks shown;
    shown.arrows.Add(BoardArrow{static_cast<std::uint8_t>(kind), move.from, move.to});
    SetBoardMarks(shown);
}

void MiniGameKernel::CancelBoardDrag() {
    if (board == nullptr || !squarePressed)
        return;
    board->CancelDrag();
    squarePressed = false;
}

LinkPoint MiniGameKernel::GetBesideBoardPosition() {
    const LinkRect boardRect = link->GetBoardRect();
    const plat::ScreenRect workArea = GetWorkArea();
    if (workArea.right - boardRect.right >= kBesidePictureWidth)
        return {boardRect.right, boardRect.top};
    return {boardRect.left - kBesidePictureWidth, boardRect.top};
}

void MiniGameKernel::ShowPiecePath(const SString& path, int ply) {
    if (ply < 1 || !services)
        return;
    BoardMarks pathMarks;
    pathMarks.arrows = cursor->PiecePathArrows(SquareList(path));
    Board pieces;
    const int square = GetLastMove().to;
    pieces.squares[square] = cursor->position->GetBoard().squares[square];
    ShowPicture(pieces, pathMarks);
}

void MiniGameKernel::ShowPicture(const Board& pieces, const BoardMarks& marks) {
    if (services)
        services->ShowPicture(pieces, marks, GetBesideBoardPosition());
}

void MiniGameKernel::SetNotationDisplayFlags(std::uint32_t flags) {
    NotationPaneSet* panes = link->GetNotationPanes();
    if (panes != nullptr && services)
        services->SetPaneDisplayFlags(*panes, flags);
}

void MiniGameKernel::CheckBoardDrag() {
    if (board == nullptr || !squarePressed)
        return;
    if (board->IsMovable(board->pickSquare))
        board->RestoreDragMark();
    else
        CancelBoardDrag();
}

void MiniGameKernel::ShowMoveArrow(const Move& move, int colour) {
    if (board == nullptr || move.IsNull())
        return;
    Move shown = move;
    if (shown.from == shown.to &&
        (!CompleteLegalMove(*cursor->position, shown) || shown.from == shown.to))
        return;
    BoardMarks withArrow = board->marks;
    withArrow.arrows.Add(BoardArrow{static_cast<std::uint8_t>(colour), shown.from, shown.to});
    board->SetMarks(withArrow, false);
}

void MiniGameKernel::OnEngineAnimation(EngineAnimation& animation) {
    const FeedBackManager* feedback = GetFeedBackManager();
    if (board == nullptr || !board->CanShowEngineAnimation() ||
        (feedback != nullptr && !feedback->IsReady()) || !CanShowEngineAnimation() ||
        IsEngineThinking())
        return;
    board->ShowEngineAnimation(animation);
}

// ---- The view's side of the board ----

void MiniGameKernel::TellViewPositionChanged() {
    link->PositionChanged(*cursor);
}

bool MiniGameKernel::IsLinkBoardFlipped() {
    return link->IsBoardFlipped();
}

void MiniGameKernel::SetLinkBoardFlipped(bool flipped) {
    link->SetBoardFlipped(flipped);
}

void MiniGameKernel::UpdateLinkBookPane(const Move* move) {
    link->UpdateBookPane(move);
}

bool MiniGameKernel::HasGameInDatabase() {
    return HasDatabaseFile() && game->header.gameNumber > 0;
}

// ---- The board's callbacks ----

void MiniGameKernel::OnBoardSquarePressed(BoardView& view, int square) {
    squarePressed = true;
    if (view.marksEnabled)
        marks.arrows.Clear();
    OnSquarePressed(square);
    link->SquarePressed(square);
}

void MiniGameKernel::OnBoardSquareClicked(BoardView& view, const BoardMove& drop) {
    if (!squarePressed)
        return;
    squarePressed = false;
    OnSquareReleased(drop.to);
    if (drop.to == BoardView::kNoSquare || drop.from != drop.to) {
        clickCount = 0; // a drop outside the board, or a drag
        return;
    }
    const int square = drop.to;
    if (clickCount == 0 && !training.IsLocked() && CompleteOneClickMove(square))
        clickCount = 2;
    if (clickCount < 2)
        clickSquares[clickCount++] = static_cast<std::uint8_t>(square);
    if (clickCount < 2)
        return;
    if (clickSquares[0] == clickSquares[1]) {
        clickCount = 0; // the same square twice drops the choice
        return;
    }
    view.acceptDrop = false;
    BoardMoveEntered(view, BoardMove{clickSquares[0], clickSquares[1], drop.modifiers});
}

void MiniGameKernel::OnBoardSquaresMarked(BoardView& /*view*/, const SquareMap& squares) {
    OnMarkedSquaresChanged(squares);
}

void MiniGameKernel::OnBoardArrowMarked(BoardView& /*view*/, const BoardArrow& arrow) {
    OnArrowsChanged(arrow);
}

// ---- One-click completion ----

bool MiniGameKernel::CompleteOneClickMove(int square) {
    const int level = settings.oneClickLevel;
    if (level <= 0 || !legalMoves)
        return false;
    const MoveList& moves = *legalMoves;
    const auto legal = [&moves](int from, int to) {
        for (int i = 0; i < moves.GetCount(); ++i) {
            if (moves.At(i).from == from && moves.At(i).to == to)
                return true;
        }
        return false;
    };
    const auto take = [this](int from, int to) {
        clickSquares[0] = static_cast<std::uint8_t>(from);
        clickSquares[1] = static_cast<std::uint8_t>(to);
        clickCount = 2;
        return true;
    };
    const int ply = cursor->GetPly();
    if (level >= 2) {
        const int fromCount = moves.CountFrom(square);
        if (fromCount == 1) {
            int to = 0;
            moves.FindFrom(square, to);
            return take(square, to);
        }
        if (fromCount > 1) {
            const Move last = GetLastMove();
            const bool captured = (last.special & MoveFlag::kCapture) != 0 || last.captured != 0;
            if (ply >= 1 && captured && legal(square, last.to))
                return take(square, last.to);
            return false;
        }
    }
    const int toCount = moves.CountTo(square);
    if (toCount == 0)
        return false;
    if (toCount == 1) {
        int from = 0;
        moves.FindTo(from, square);
        return take(from, square);
    }
    // Several pieces reach the square: a click on the g-file with the king on the e-file of
    // that rank castles short; else the piece that moved last goes on.
    const Board& pieces = cursor->position->GetBoard();
    const int kingSquare = MakeSquare(4, RankOfSquare(square));
    if (ply >= 6 && FileOfSquare(square) == 6 &&
        Piece::KindOf(pieces[kingSquare]) == Piece::kKing && legal(kingSquare, square))
        return take(kingSquare, square);
    if (level >= 2 && ply >= 2) {
        const int previous = GetMoveBeforeLast().to;
        if (legal(previous, square))
            return take(previous, square);
    }
    return false;
}

// ---- The road of a board move ----

void MiniGameKernel::BoardMoveEntered(BoardView& view, const BoardMove& move) {
    if (moveInProgress || board == nullptr)
        return;
    moveInProgress = true;
    EnterBoardMove(view, move);
    clickCount = 0;
    moveInProgress = false;
}

void MiniGameKernel::EnterBoardMove(BoardView& view, const BoardMove& entered) {
    const Position& position = *cursor->position;
    const int from = entered.from;
    const int to = entered.to;
    if (clickCount == 2) {
        // A move of two clicks: the board shows it from the clicked squares.
        view.SetMoveSquares(from, to);
        const Board& pieces = position.GetBoard();
        const auto own = [&](int square) {
            return pieces[square] != 0 &&
                   Piece::ColourOf(pieces[square]) == position.GetSideToMove();
        };
        if (own(from) && own(to))
            return; // a second own piece drops the choice
    }
    const ChessPosition* chess = position.AsChessPosition();
    const int defaultPromotion = chess != nullptr ? chess->GetDefaultPromotionKind() : 0;
    Move move(from, to, 0);
    move.promotion = static_cast<std::uint8_t>(defaultPromotion);
    const std::uint16_t gesture = entered.modifiers;
    if (!AcceptsMoveInput()) {
        if (!QueueMove(from, to, gesture == BoardView::kCtrl)) {
            RefuseBoardMove(view, from);
            return;
        }
        view.RedrawSquare(from);
        ShowMoveArrow(move, gesture == BoardView::kCtrl ? kQueuedWithCtrlColour : kQueuedColour);
        return;
    }
    position.NormalizeCastling(move);
    if (!legalMoves || !legalMoves->Contains(move)) {
        const Move last = GetLastMove();
        if (AllowsTakeBackByDrag() && cursor->GetPly() > 0 && last.to == from && last.from == to) {
            CancelPendingMove();
            return;
        }
        Move reversed(to, from, 0);
        reversed.promotion = move.promotion;
        position.NormalizeCastling(reversed);
        if (!legalMoves || !legalMoves->Contains(reversed)) {
            RefuseBoardMove(view, from);
            return;
        }
        move = reversed;
        view.SetMoveSquares(move.from, move.to);
    }
    if (training.IsLocked()) {
        view.ShowMoveMade(true, move.from, move.to, 0);
        TrainingAnswer(move.from, move.to);
        return;
    }
    int promotion = 0;
    if (chess != nullptr && chess->IsPromotion(move.from, move.to)) {
        promotion = chess->GetForcedPromotionKind();
        if (promotion == 0)
            promotion = PromotesWithoutAsking(gesture) ? defaultPromotion : ChoosePromotionPiece();
        if (promotion == 0)
            promotion = defaultPromotion;
    }
    view.ShowMoveMade(true, move.from, move.to, promotion);
    move = Move(move.from, move.to, promotion);
    CompleteLegalMove(*cursor->position, move);
    view.PlayMoveSound(position, move);
    if (!newLineMode && IsNextMoveInLine(move) &&
        (gesture & (BoardView::kCtrl | BoardView::kShift)) == 0)
        ReplayNextMove(move);
    else
        EnterMove(move.from, move.to, move.promotion);
    link->MoveEntered();
    AfterMoveEntered();
}

void MiniGameKernel::RefuseBoardMove(BoardView& view, int from) {
    if (!IsRecordingShown())
        link->Alert();
    view.RedrawSquare(from);
}

bool MiniGameKernel::PromotesWithoutAsking(std::uint16_t gestureModifiers) const {
    const int variant = GetVariant();
    return (settings.alwaysPromoteQueen || settings.oneClickLevel >= 2) &&
           gestureModifiers != kAskPromotion && variant != kGiveawayVariant &&
           variant != kTwinVariant;
}

int MiniGameKernel::ChoosePromotionPiece() {
    const ChessPosition* chess = cursor->position->AsChessPosition();
    const int forced = chess != nullptr ? chess->GetForcedPromotionKind() : 0;
    if (forced != 0)
        return forced;
    return entryQuestions ? entryQuestions->AskPromotion() : 0;
}

bool MiniGameKernel::IsNextMoveInLine(const Move& move) {
    const int ply = cursor->GetPly();
    if (overwriteMode || ply >= cursor->GetLineLength())
        return false;
    const MoveNode& nextNode = cursor->GetMove(ply);
    const CompactMove next(nextNode);
    if (next.from != move.from || next.to != move.to || next.special != move.special)
        return false;
    if ((next.special & MoveFlag::kPromotion) != 0 && next.promotion != move.promotion)
        return false;
    if (MoveInputItem* question = GetMoveInputItem(nextNode); question && !question->answered)
        TrainingQuestions::GradeReplayedAnswer(*question, next);
    return true;
}

void MiniGameKernel::ReplayNextMove(const Move& move) {
    cursor->Forward();
    if (NotifiesReplayedMoves()) {
        BeforeUserMove(move);
        Refresh(true, false);
        AfterUserMove(move);
        return;
    }
    Refresh(true, false);
    PublishPosition();
}

void MiniGameKernel::EnterMove(int from, int to, int promotion) {
    int mode = GameCursor::kModeAsk;
    if (board != nullptr) {
        const std::uint16_t gesture = board->modifiers;
        if ((gesture & BoardView::kCtrl) != 0 || newLineMode)
            mode = kModeNewLine;
        else if ((gesture & BoardView::kShift) != 0 || overwriteMode)
            mode = GameCursor::kModeOverwrite;
    }
    Move move(from, to, promotion);
    if (CompleteLegalMove(*cursor->position, move))
        LastActionTrace::Add(SString("Move=") + CompactMove(move).ToText());
    PlayMove(move, mode);
}

} // namespace GameDocument
