/*
 * Turns a position into plain numbers for the tactics code: material sums, square sets per piece
 * code, and exchange values of moves and squares. Each builder overwrites its whole result, so a
 * record can be reused, and the position passed in stays unchanged.
 */
#include "app/tactics/plainchess.h"

#include "app/chess/position.h"

bool IsPlainChessPosition(const ChessPosition& position) {
    const int variant = position.GetVariant();
    return variant == Variant::kClassical ||
           (variant == Variant::kChess960 && position.castlingRights == 0);
}

#include "app/chess/attacktests.h"
#include "app/chess/movelist.h"
#include "app/chess/see.h"

int FeaturePieceValue(int piece) {
    static const int kValues[8] = {0, 15000, 900, 325, 325, 500, 100, 0};
    // The mask drops the colour bit, so Black's codes 9 to 14 share White's values.
    return kValues[piece & 7];
}

void MaterialCount::Compute(const ChessPosition& position) {
    // A full starting set comes to 19000: the king's 15000 plus 4000 for the rest.
    white = black = 0;
    for (int s = 0; s < 64; ++s) {
        const int piece = position.GetBoard()[s];
        if (piece == 0)
            continue;
        (piece & 8 ? black : white) += FeaturePieceValue(piece);
    }
}

void PieceBoards::Build(const ChessPosition& position) {
    *this = PieceBoards();
    for (int s = 0; s < 64; ++s) {
        const int piece = position.GetBoard()[s] & 15;
        // Set before the test for empty squares, so masks[0] collects them while counts[0] stays
        // 0.
        masks[piece] |= Bitboard(1) << s;
        if (piece == 0)
            continue;
        ++counts[piece];
        if ((piece & 7) == 4) {
            const bool dark = ((s >> 3) + (s & 7)) % 2 == 0;
            // The bits combine: a side with bishops on both colours gets 3.
            bishopColours[piece >> 3] |= dark ? 2 : 1;
        }
    }
}

void BuildMoveTable(const ChessPosition& position, const MoveList& moves, MoveTable& table) {
    table = MoveTable();
    const bool black = position.IsBlackToMove();
    // Entries keep the index of the move list; moves beyond the 256 the table holds are left out.
    table.moveCount = moves.GetCount() < 256 ? moves.GetCount() : 256;
    for (int i = 0; i < table.moveCount; ++i) {
        const CompactMove& m = moves.At(i);
        table.moveValues[i] = Position::StaticExchange(position, m.from, m.to);
    }
    const Board& board = position.GetBoard();
    // The exchange on an own piece is started by the opponent: it moves in the clone.
    const std::unique_ptr<ChessPosition> opponentToMove(position.CloneChess());
    opponentToMove->ToggleSideToMove();
    for (int s = 0; s < 64; ++s) {
        table.attackCounts[s] = static_cast<std::int8_t>(CountAttackers(board, s, black));
        const int piece = board[s];
        if (piece != 0 && ((piece & 8) != 0) == black) {
            // Own piece: minus what the opponent gains by starting the exchange there.
            table.squareValues[s] =
                static_cast<std::int16_t>(-ExchangeValueOfSquare(*opponentToMove, s));
        } else {
            // Reached for enemy pieces and empty squares. The exchange starts with the least
            // valuable attacker; a result of 64 or more means there is none, and the value is then
            // 0.
            const int from = LeastValuableAttackerSquare(board, s, black);
            table.squareValues[s] =
                from < 64 && piece != 0 ? Position::StaticExchange(position, from, s) : 0;
        }
    }
}
