/*
 * Turns the kernel's current position into coloured squares and arrows, collected in one set of
 * marks that every aid shares and that is drawn as a whole. Squares and arrows are separate parts
 * of that set, so an aid replaces its own part and leaves the other standing. The spy works in two
 * steps: UpdateSpy draws a check at once or starts a background search, and ThreatFound later adds
 * the arrow if the position still fits. Most entry points test the settings and the right to draw
 * themselves, but UpdateSpy relies on RefreshDisplays for that.
 */
#include "app/play/coach/playcoach.h"

#include "app/chess/gamecursor.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/threatscan.h"
#include "app/engines/enginewrapper.h"
#include "app/play/coachmarks.h"
#include "app/play/playgamekernel.h"
#include "app/play/playgameview.h"
#include "app/tactics/plainchess.h"

#include <cstdint>
#include <vector>

namespace GameDocument {

namespace {

// The chess position of a cursor; null for another kind of position.
const ChessPosition* CoachedPosition(const GameCursor& cursor) {
    return dynamic_cast<const ChessPosition*>(cursor.position);
}

} // namespace

PlayCoach::PlayCoach(PlayGameKernel& kernel) : kernel(kernel) {}

PlayCoach::~PlayCoach() = default;

bool PlayCoach::MayDraw() const {
    return CoachMarks::MayDraw(kernel.GetDisplayFlags(), kernel.CoachAllowed());
}

void PlayCoach::DrawMarks() {
    // The view takes precedence over the board. With neither, the marks are kept but nothing is
    // drawn.
    if (PlayGameView* view = kernel.GetView())
        view->DrawMarks(kernel.GetDisplayedBoard(), marks);
    else if (kernel.GetBoard() != nullptr)
        kernel.SetBoardMarks(marks);
}

void PlayCoach::ClearBoardMarkings() {
    if (kernel.GetBoard() == nullptr)
        return;
    marks.Clear();
    kernel.SetBoardMarks(marks);
}

void PlayCoach::ShowBoardMarking(const BoardMarks& marking) {
    if (kernel.GetBoard() == nullptr)
        return;
    marks = marking;
    kernel.SetBoardMarks(marks);
}

bool PlayCoach::ShowThreatenedSquares(int square) {
    if (kernel.GetBoard() == nullptr && kernel.GetView() == nullptr)
        return false;
    if (!kernel.GetPlaySettings().threatenedSquares || !MayDraw())
        return false;
    const Board board = kernel.GetCursor().position->GetBoard();
    SquareControl white;
    SquareControl black;
    int flags[64] = {};
    for (int at = 0; at < 64; ++at) {
        // Empty squares keep flag 0. A square below 64 limits the work to itself, so 12 classifies
        // square 12 alone, while 64 lets every occupied square through.
        if (board[at] == 0 || (square < 64 && at != square))
            continue;
        CountSquareControl(board, white, black, at);
        // The piece is judged from its own colour's side, using the control counts just made for
        // its square.
        flags[at] = ClassifySquareControl(board, white, black, at, Piece::ColourOf(board[at]));
    }
    CoachMarks::FillThreatenedSquares(flags, marks.squares);
    DrawMarks();
    return true;
}

bool PlayCoach::ShowOpeningHints() {
    GameCursor& cursor = kernel.GetCursor();
    PlayGameView* view = kernel.GetView();
    // The book is reached through the view, so a board alone gets no opening hints.
    if (view == nullptr || !kernel.GetPlaySettings().bookHints || !MayDraw() ||
        !cursor.StartsFromInitialPosition())
        return false;
    const std::vector<CoachMarks::BookHint> moves = view->BookMoves(*cursor.position);
    if (!CoachMarks::FillOpeningHints(moves, cursor.position->IsBlackToMove(), marks.arrows))
        return false;
    DrawMarks();
    return true;
}

void PlayCoach::UpdateSpy() {
    if (kernel.IsBoardAnimating())
        return;
    // The old search is stopped before any of the exits below, so it ends even when no new one is
    // started.
    if (threatSearch)
        threatSearch->RequestStop();
    const ChessPosition* position = CoachedPosition(kernel.GetCursor());
    if (position == nullptr)
        return;
    if (position->IsInCheck()) {
        const int side = position->GetSideToMove();
        const int king =
            side == PlayGameKernel::kWhite ? position->whiteKingSquare : position->blackKingSquare;
        // A check replaces all arrows, including the opening hints RefreshDisplays may have drawn
        // just before.
        marks.arrows.Clear();
        const ThreatScan scan(*position);
        // The king in check belongs to the side to move, so 1 - side picks the checking colour:
        // with side 0, the attackers are those of colour 1.
        for (const ThreatArrow& arrow : scan.AttackerArrows(king, 1 - side, ArrowStyle{}))
            marks.arrows.Add(BoardArrow{CoachMarks::kCheckColour, arrow.from, arrow.to});
        DrawMarks();
        return;
    }
    if (!threatSearch)
        threatSearch = std::make_unique<ThreatSearch>();
    if (!IsPlainChessPosition(*position))
        return;
    // The spy does not start while the opponent's engine is thinking.
    const ChessEngine64::EngineWrapper* opponent = kernel.GetOpponentEngine();
    if (opponent != nullptr && opponent->IsSearching())
        return;
    // Set before the start, so that a search that finishes right away can clear the flag without
    // it being set again afterwards.
    threatSearchBusy = true;
    threatSearch->Start(*position, *this);
}

void PlayCoach::ThreatFound(ThreatSearch& search) {
    if (kernel.IsBoardAnimating())
        return;
    const ChessPosition* position = CoachedPosition(kernel.GetCursor());
    const ChessPosition* searched = search.GetSearchedPosition();
    Move threat;
    // The search looks at the same board with the other side to move, since a threat is what the
    // opponent could play next. Equal boards with equal sides to move therefore mean that the
    // result does not belong to this position.
    if (position == nullptr || searched == nullptr || !searched->board.Equals(position->board) ||
        searched->GetSideToMove() == position->GetSideToMove() || !search.GetThreatMove(threat)) {
        search.RequestStop();
        return;
    }
    // The arrow is added to those already shown; nothing is cleared here.
    marks.arrows.Add(BoardArrow{CoachMarks::kThreatColour, static_cast<std::uint8_t>(threat.from),
                                static_cast<std::uint8_t>(threat.to)});
    DrawMarks();
}

void PlayCoach::RefreshDisplays(bool withThreat) {
    if (!MayDraw())
        return;
    const PlayGameKernel::PlaySettings& settings = kernel.GetPlaySettings();
    if (settings.threatenedSquares)
        ShowThreatenedSquares(64);
    if (settings.bookHints)
        ShowOpeningHints();
    // The spy goes last because its check arrows clear the others. Its setting is tested here, as
    // UpdateSpy does not look at it.
    if (withThreat && settings.spy)
        UpdateSpy();
}

void PlayCoach::RefreshColours() {
    // True means the squares were already refilled and drawn. Otherwise the old colours must be
    // removed here, while the arrows stay.
    if (ShowThreatenedSquares(64))
        return;
    marks.squares.Clear();
    DrawMarks();
}

void PlayCoach::OnSquarePicked(int square) {
    const MoveList* moves = kernel.GetLegalMoves();
    PlayGameView* view = kernel.GetView();
    if (moves == nullptr || view == nullptr || !kernel.CanHighlightSquare())
        return;
    // The first legal move that touches the square settles it, whether the piece would leave from
    // there or arrive there.
    for (int i = 0; i < moves->GetCount(); ++i)
        if (moves->At(i).from == square || moves->At(i).to == square) {
            view->HighlightSquare(square);
            return;
        }
}

void PlayCoach::OnPiecePicked(int from, int to) {
    const ChessPosition* position = CoachedPosition(kernel.GetCursor());
    if (position == nullptr || !kernel.GetPlaySettings().dynamicHints || !MayDraw() ||
        position->GetVariant() == Variant::kGiveaway)
        return;
    marks.arrows.Clear();
    const auto hint = [this](int start, int end) {
        marks.arrows.Add(BoardArrow{CoachMarks::kHintColour, static_cast<std::uint8_t>(start),
                                    static_cast<std::uint8_t>(end)});
    };
    if (from == to) {
        // The safe squares of the lifted piece.
        SquareArray safe;
        SquareArray lost;
        SquareArray doubtful;
        // All three groups are filled, but arrows are drawn for the safe squares alone.
        ClassifyTargetSafety(*position, from, safe, lost, doubtful);
        for (int i = 0; i < safe.count; ++i)
            hint(from, safe.squares[i]);
    } else {
        // The attacks on the target once the move is played.
        const MoveList* moves = kernel.GetLegalMoves();
        const CompactMove* found = nullptr;
        // Moves that share both squares, such as the promotions of one pawn, are not told apart;
        // the first one in the list is tried.
        for (int i = 0; moves != nullptr && i < moves->GetCount() && found == nullptr; ++i)
            if (moves->At(i).from == from && moves->At(i).to == to)
                found = &moves->At(i);
        if (found == nullptr)
            return;
        // The move is tried on a copy, so the kernel's position stays as it is.
        std::unique_ptr<ChessPosition> after(position->CloneChess());
        after->DoMove(Move(*found));
        const ThreatScan scan(*after);
        // After the move it is the opponent's turn, so the side to move is the one whose pieces
        // attack the target. Lines the move has opened are already counted.
        for (const ThreatArrow& arrow : scan.AttackerArrows(to, after->GetSideToMove(), {}))
            hint(arrow.from, arrow.to);
    }
    DrawMarks();
}

void PlayCoach::BoardPiecePicked(BoardView& board) {
    OnPiecePicked(board.fromSquare, board.toSquare);
}

} // namespace GameDocument
