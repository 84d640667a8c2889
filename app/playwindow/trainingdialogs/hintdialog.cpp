/*
 * Shows the coach's hint for a position and answers its five buttons with texts, square marks and
 * shown moves. The dialog computes squares and picks the situation, while the wording and the
 * drawing on the board are left to the callbacks, which may be empty. Suggestions come from the
 * engine lines in the caller's record: the first line gives the suggested move, the second, if
 * there is one, the plan. Moves from those lines pass through Completed before they are examined
 * or shown.
 */
#include "app/playwindow/trainingdialogs/hintdialog.h"

#include "app/chess/directattacks.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/threatscan.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/play/quarn/chintdia.h"

#include <exception>
#include <utility>

namespace {

// The castling bits of a completed move's special flags.
constexpr std::uint8_t kCastlingFlags = 0x0F;
// The board marks of the buttons.
constexpr int kMarkOne = 1;
constexpr int kMarkTwo = 2;
constexpr int kMarkThree = 3;

Bitboard SideSquares(const Position& position, int side) {
    return position.GetColourSquares(side);
}

Bitboard SquareBit(int square) {
    // The 1 is widened before the shift, since squares from 32 up would not fit a 32-bit int.
    return Bitboard(1) << square;
}

} // namespace

// The position is cloned, so the dialog keeps its own copy; the record is held by reference and
// must outlive the dialog.
HintDialog::HintDialog(plat::CWnd* parent, CHintDia& record, const Position& shown,
                       const Move& lastMove, HintActions actions)
    : CoachTextDialog(kTemplate, parent, false), record(record), position(shown.Clone()),
      lastMove(lastMove), actions(std::move(actions)) {}

HintDialog::~HintDialog() = default;

Bitboard HintDialog::AttackerSquares(const Position& position, int side) {
    return AttackScan(position).AttackersOfSide(side);
}

Bitboard HintDialog::AttackedSquares(const Position& position, int side) {
    // The side's own men on squares the opponent attacks. 1 - side gives the opponent, so side
    // must be 0 or 1.
    return SideSquares(position, side) & AttackScan(position).SideAttacks(1 - side);
}

Bitboard HintDialog::UndefendedSquares(const Position& position, int side) {
    // A man counts as defended when its own side attacks its square; the complement leaves the
    // others.
    return SideSquares(position, side) & ~AttackScan(position).SideAttacks(side);
}

SString HintDialog::Say(int situation, const PhraseContext& context) {
    return actions.say ? actions.say(situation, context) : SString();
}

// CompleteMove works on a MoveNode, so the move is copied into one and back. The castling test in
// FirstText reads the special flags and therefore needs the completed move.
Move HintDialog::Completed(const Move& move) const {
    MoveNode node;
    node.from = move.from;
    node.to = move.to;
    node.promotion = move.promotion;
    node.special = move.special;
    Position::CompleteMove(*position, node);
    return Move(node);
}

SString HintDialog::FirstText() {
    PhraseContext context;
    context.side = record.side;
    const SString opening = Say(kFirstWords, context);
    // The count is tested first, so that At(0) is not reached on an empty list.
    if (record.lines.GetCount() == 0 || record.lines.At(0).moves.empty())
        return opening;
    const Move suggested = Completed(record.lines.At(0).moves.front());
    // Castling is tested before the recapture, and any other move keeps the opening words.
    if ((suggested.special & kCastlingFlags) != 0) {
        if (actions.mark)
            actions.mark(SquareBit(suggested.from), kMarkOne);
        return Say(kCastle, context);
    }
    if (ThreatScan(*position).IsRecapture(lastMove, suggested)) {
        // Read from the position before the move, so this is the piece standing on the target
        // square.
        context.piece = position->GetPieceAt(suggested.to);
        context.square = suggested.to;
        return Say(kRecapture, context);
    }
    return opening;
}

plat::BOOL HintDialog::OnInitDialog() {
    SetCoachText(FirstText());
    CoachTextDialog::OnInitDialog();
    return 1;
}

void HintDialog::ShowSuggestion() {
    if (record.lines.GetCount() == 0 || record.lines.At(0).moves.empty())
        return;
    const Move suggested = Completed(record.lines.At(0).moves.front());
    PhraseContext context;
    context.move = suggested;
    context.side = record.side;
    // The wording depends on whether the first line is clearly better than the others; the move
    // shown is the same in both cases.
    SetCoachText(
        Say(CHintDia::IsClearBest(record.lines) ? kClearSuggestion : kSuggestionOfMany, context));
    if (actions.showMove)
        actions.showMove(suggested, kMarkOne);
}

void HintDialog::ShowPlan() {
    PhraseContext context;
    context.side = record.otherSide;
    // When this test holds, the check text replaces the plan and no move is shown. It applies only
    // to positions that are chess positions, and comes before the lines are used, so it works
    // without engine lines too.
    if (position->AsChessPosition() != nullptr &&
        (AttackScan(*position).SideAttacks(record.otherSide) &
         position->GetPieceSquares(1, record.side)) != 0) {
        SetCoachText(Say(kInCheck, context));
        return;
    }
    // The plan follows the engine's second line when it has one, else its first.
    const int planLine = record.lines.GetCount() > 1 ? 1 : 0;
    // With no lines planLine is 0 and the first test returns; it is 1 only with at least two
    // lines, so At stays in range.
    if (record.lines.GetCount() == 0 || record.lines.At(planLine).moves.empty())
        return;
    const EvaluatedVariation& plan = record.lines.At(planLine);
    context.move = Completed(plan.moves.front());
    if (actions.showMove)
        actions.showMove(context.move, kMarkThree);
    // The situation compares the plan's score with the best line's. With a single line both scores
    // are the same one.
    SetCoachText(
        Say(CHintDia::PlanSituation(plan.score.ToScore(), record.lines.At(0).score.ToScore()),
            context));
}

plat::BOOL HintDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) != plat::BN_CLICKED)
        return CoachTextDialog::OnCommand(wParam, lParam);
    switch (CommandId(wParam)) {
    case kAttackers:
        // Without a mark callback the click still counts as handled.
        if (actions.mark)
            actions.mark(AttackerSquares(*position, record.side), kMarkOne);
        return 1;
    case kAttacked:
        if (actions.mark)
            actions.mark(AttackedSquares(*position, record.side), kMarkThree);
        return 1;
    case kUndefended:
        if (actions.mark)
            actions.mark(UndefendedSquares(*position, record.side), kMarkTwo);
        return 1;
    case kSuggestion:
        ShowSuggestion();
        return 1;
    case kPlan:
        ShowPlan();
        return 1;
    default:
        return CoachTextDialog::OnCommand(wParam, lParam);
    }
}

// Returns false when the dialog ends with anything but OK, and also when a standard exception
// stops it.
bool RunHintDialog(CHintDia& record, const Position& position, const Move& lastMove,
                   HintActions actions) {
    try {
        ResourceHandleSwitch resources;
        CurrentFrameParent parent;
        HintDialog dialog(parent.Get(), record, position, lastMove, std::move(actions));
        return dialog.DoModal() == plat::IDOK;
    } catch (const std::exception&) {
        return false;
    }
}
