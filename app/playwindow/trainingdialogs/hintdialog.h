#pragma once
// HintDialog: the window of the hint dialog (CHintDia). It opens with a first hint about the
// engine's suggestion, marks the attackers, the attacked and the undefended pieces of the side
// to move on the board, suggests the move and explains a plan.
#include "app/chess/bitboard.h"
#include "app/chess/move.h"
#include "app/play/quarn/chatter.h"
#include "app/playwindow/trainingdialogs/coachtextdialog.h"

#include <functional>
#include <memory>

class CHintDia;
class Position;

// What the hint asks of the play window.
struct HintActions {
    // The talking opponent's sentence of the coach's situation, quoted, with the program's name.
    std::function<SString(int situation, const PhraseContext& context)> say;
    // Marks the squares on the board with the mark kind.
    std::function<void(Bitboard squares, int kind)> mark;
    // Shows a move on the board with the mark kind.
    std::function<void(const Move& move, int kind)> showMove;
};

class HintDialog : public CoachTextDialog {
public:
    static constexpr unsigned kTemplate = 349;
    static constexpr int kAttackers = 1161;
    static constexpr int kAttacked = 1162;
    static constexpr int kUndefended = 1163;
    static constexpr int kSuggestion = 1164;
    static constexpr int kPlan = 1165;
    // The coach's situations of the hints.
    static constexpr int kFirstWords = 13;
    static constexpr int kSuggestionOfMany = 19;
    static constexpr int kClearSuggestion = 20;
    static constexpr int kRecapture = 27;
    static constexpr int kCastle = 30;
    static constexpr int kInCheck = 46;

    // The window of the hint's record (kept by the caller) on the position before the
    // suggestion and the opponent's last move.
    HintDialog(plat::CWnd* parent, CHintDia& record, const Position& position, const Move& lastMove,
               HintActions actions);
    ~HintDialog() override;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;

    // The squares each marking button marks: the other side's pieces that attack a piece of
    // the side to move, the side's pieces the other side attacks, and the side's pieces the side
    // does not defend.
    static Bitboard AttackerSquares(const Position& position, int side);
    static Bitboard AttackedSquares(const Position& position, int side);
    static Bitboard UndefendedSquares(const Position& position, int side);

private:
    // The first hint: castling, a recapture, or the coach's opening words.
    SString FirstText();
    SString Say(int situation, const PhraseContext& context);
    // The move completed against the position.
    Move Completed(const Move& move) const;
    void ShowSuggestion();
    void ShowPlan();

    CHintDia& record;
    std::unique_ptr<Position> position;
    Move lastMove;
    HintActions actions;
};

// Runs the hint over the current frame; false when it could not be shown.
bool RunHintDialog(CHintDia& record, const Position& position, const Move& lastMove,
                   HintActions actions);
