#pragma once
// PlayCoach: the coach aids of a game played against the program. It colours the squares where
// pieces stand threatened, draws the opening book's moves and the hints for a lifted piece as
// arrows, and runs the spy, which shows the pieces giving check or the threat a background search
// finds. It keeps the marks it draws and draws them through the kernel's view, or on the board
// without one. The play kernel owns it and hands its coach operations to it.
#include "app/core/data/boardmarks.h"
#include "app/game/kernel/boardview.h"
#include "app/play/threatsearch.h"

#include <memory>

namespace GameDocument {

class PlayGameKernel;

class PlayCoach final : public ThreatSearchListener, public BoardPiecePickListener {
public:
    // The coach of the kernel (not owned), which outlives it.
    explicit PlayCoach(PlayGameKernel& kernel);
    ~PlayCoach();
    PlayCoach(const PlayCoach&) = delete;
    PlayCoach& operator=(const PlayCoach&) = delete;

    // The coach aids draw: the view's display flags hold the coach bit and the kernel allows it.
    bool MayDraw() const;
    // Colours the threatened squares of the piece on the square (of every piece for a square
    // above 63) when "ThreatenedSqs" is on and the coach may draw; false otherwise.
    bool ShowThreatenedSquares(int square);
    // The book's moves as arrows when "BookHints" is on, the game starts from the initial
    // position and the coach may draw; false otherwise.
    bool ShowOpeningHints();
    // The spy: arrows from the checking pieces to the king, or the background threat search
    // started (a running one is stopped first).
    void UpdateSpy();
    // Threatened squares, opening hints and, with withThreat, the spy, as their settings say.
    void RefreshDisplays(bool withThreat);
    // Threatened squares of the whole board; without any, the board shows its plain marks.
    void RefreshColours();
    // Dynamic hints for a piece lifted (from equal to to) or dropped on a square.
    void OnPiecePicked(int from, int to);
    // Has the view highlight the square when a legal move starts or ends there and the kernel
    // lets squares be highlighted.
    void OnSquarePicked(int square);
    // With a board: the marks are emptied (set to the marking) and the board redraws them.
    // Nothing without a board.
    void ClearBoardMarkings();
    void ShowBoardMarking(const BoardMarks& marking);
    const BoardMarks& GetMarks() const { return marks; }

    // The background threat search of the spy, made on first use.
    ThreatSearch* GetThreatSearch() const { return threatSearch.get(); }
    bool IsThreatSearchBusy() const { return threatSearchBusy; }
    // The threat search's result: its first move drawn as an arrow while the searched position
    // is still the board's with the other side to move; otherwise the search is told to stop.
    void ThreatFound(ThreatSearch& search) override;
    void ThreatSearchFinished(ThreatSearch&) override { threatSearchBusy = false; }
    // The board's piece pick: the dynamic hints of the piece lifted or dropped.
    void BoardPiecePicked(BoardView& board) override;

private:
    // Draws the marks over the displayed board.
    void DrawMarks();

    PlayGameKernel& kernel;
    BoardMarks marks;
    std::unique_ptr<ThreatSearch> threatSearch;
    bool threatSearchBusy = false;
};

} // namespace GameDocument
