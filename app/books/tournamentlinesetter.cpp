/*
 * Walks a game with its variations and writes play or avoid flags into the learn items of the
 * positions that follow a marked move. SetLines checks the tree and rewinds the cursor, SetLine
 * recurses through the lines, and SetAlternatives does the writing.
 */
#include "app/books/tournamentlinesetter.h"

#include "app/books/positiontree.h"
#include "app/books/treestatus.h"
#include "app/chess/gamecursor.h"
#include "app/chess/position.h"

#include <memory>

namespace {

constexpr int kLineMarkGood = 1;
constexpr std::uint8_t kLinePlay = 0x80;
constexpr std::uint8_t kLineAvoid = 0x40;

} // namespace

int TournamentLineSetter::SetLines(GameCursor& cursor, int side) {
    if (tree_ == nullptr || cursor.position->GetVariant() != tree_->GetVariant())
        return TreeStatus::kNotApplicable;
    cursor.GotoStart();
    SetLine(cursor, side);
    return TreeStatus::kOk;
}

// Begins at the cursor's ply so that the index and the board agree. Variations come after the
// line's own move, so their flags win where both set the same position.
void TournamentLineSetter::SetLine(GameCursor& cursor, int side) {
    const int length = cursor.GetLineLength();
    for (int ply = cursor.GetPly(); ply < length; ++ply) {
        const bool black = cursor.position->IsBlackToMove();
        const bool sideFits = side == kBoth || (side == kBlack) == black;
        if (sideFits && cursor.GetMoveSymbol(ply) == kLineMarkGood)
            SetAlternatives(cursor, ply);
        const int variations = cursor.GetVariationCount(ply);
        for (int i = 0; i < variations; ++i) {
            // A variation that was not entered must not be left either, or the cursor would lose
            // its place.
            if (cursor.EnterVariation(i) != 0)
                continue;
            SetLine(cursor, side);
            cursor.LeaveVariation();
        }
        cursor.Forward();
    }
}

void TournamentLineSetter::SetAlternatives(GameCursor& cursor, int ply) {
    const ChessPosition& position = *cursor.position->AsChessPosition();
    BookMoveList moves;
    if (!tree_->Lookup(position, nullptr, nullptr, nullptr, &moves))
        return;
    const MoveNode& played = cursor.GetMove(ply);
    for (int i = 0; i < moves.count; ++i) {
        std::unique_ptr<ChessPosition> child(position.CloneChess());
        child->MakeMove(moves.moves[i].from, moves.moves[i].to, moves.moves[i].promotion);
        // Reads the stored item first, so that writing it back changes nothing but the flags.
        QuarnItem learn;
        if (!tree_->Lookup(*child, nullptr, &learn))
            continue;
        const bool isPlayed = moves.moves[i].from == played.from && moves.moves[i].to == played.to;
        learn.userFlags = isPlayed ? kLinePlay : kLineAvoid;
        tree_->SetLearnItem(*child, learn);
    }
}
