/*
 * Turns positions into small numbers for comparing and judging material. CountSide packs the piece
 * counts of a colour into one word by the layout in kFields, and GetCount and SideText unpack it
 * by the same table, so a changed layout needs a change in one place. The balance constructor
 * first settles positions without a legal move and adds up piece values for the rest.
 * FindLargestCounter stands apart and searches a table of counters.
 */
#include "app/chess/materialsignature.h"

#include "app/chess/bitboard.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"

namespace {

// Shift and width of a kind's field in a signature word, by kind 0-7.
struct Field {
    int shift;
    int width;
};
// Kinds 0, 1 and 7 have width 0 and are not counted, so kings leave no trace in a signature. The
// fields fill bits 0-15, so no counted word can equal the missing mark 0xFFFFFFFF.
constexpr Field kFields[8] = {{0, 0}, {0, 0}, {9, 3}, {6, 3}, {3, 3}, {0, 3}, {12, 4}, {0, 0}};

std::uint32_t CountSide(const Position& position, int colour) {
    std::uint32_t word = 0;
    for (int kind = 2; kind <= 6; ++kind) {
        const Field field = kFields[kind];
        // A count wider than its field is cut to the field so that it cannot spill into the next.
        const std::uint32_t count =
            CountBits64(position.GetPieceSquares(kind, colour)) & ((1u << field.width) - 1);
        // Queen, two rooks, two bishops, two knights and eight pawns give 512 + 2 + 16 + 128 +
        // 32768 = 33426.
        word |= count << field.shift;
    }
    return word;
}

SString SideText(const MaterialSignature& signature, int side) {
    const LocalizedNotation& letters = GetInterfaceLetters();
    SString text;
    for (int kind : {2, 5, 4, 3}) {
        for (int i = signature.GetCount(kind, side); i > 0; --i)
            text += letters.Get(kind);
    }
    if (const int pawns = signature.GetCount(6, side); pawns > 0) {
        text += pawns;
        text += letters.Get(6);
    }
    return text;
}

constexpr int kPieceValues[8] = {0, 0, 900, 300, 300, 500, 100, 0};

} // namespace

MaterialSignature::MaterialSignature(const Position& position, bool normalise)
    : white(CountSide(position, 0)), black(CountSide(position, 1)) {
    // Pawns lie in the highest bits and so decide first: a lone pawn (4096) outranks a lone queen
    // (512).
    if (normalise && white < black)
        std::swap(white, black);
}

int MaterialSignature::GetCount(int kind, int side) const {
    const Field field = kFields[kind & 7];
    if (field.width == 0)
        return -1;
    const std::uint32_t word = side == 0 ? white : black;
    return static_cast<int>((word >> field.shift) & ((1u << field.width) - 1));
}

SString MaterialSignature::ToText() const {
    if (IsMissing())
        return SString();
    return SideText(*this, 0) + " - " + SideText(*this, 1);
}

MaterialBalance::MaterialBalance(const Position& position) {
    if (!position.HasLegalMove()) {
        const bool blackToMove = position.IsBlackToMove();
        const auto* chess = dynamic_cast<const ChessPosition*>(&position);
        if (position.GetVariant() == Variant::kGiveaway) {
            state = 1;
            value = blackToMove ? -1 : 1;
            return;
        }
        // A position that is not a ChessPosition cannot be asked about check and falls through to
        // the 0 result.
        if (chess != nullptr && chess->IsInCheck()) {
            state = 1;
            value = blackToMove ? 1 : -1;
            return;
        }
        state = 0;
        value = 0;
        return;
    }
    const Board& board = position.GetBoard();
    int sum = 0;
    for (int square = 0; square < 64; ++square) {
        const std::uint8_t piece = board[square];
        const int pieceValue = kPieceValues[piece & 7];
        sum += (piece & 8) ? -pieceValue : pieceValue;
    }
    state = 0;
    value = static_cast<std::int16_t>(sum);
}

void FindLargestCounter(const std::uint16_t* table, int index, bool second,
                        std::pair<int, int>& out) {
    out = {0, 64};
    if (index < 0 || index > 63)
        return;
    const std::uint16_t* set = table + (second ? 32768 : 0);
    std::uint16_t largest = 0;
    for (int k = 0; k < 8; ++k) {
        for (int j = 0; j < 64; ++j) {
            const std::uint16_t counter = set[k * 4096 + j * 64 + index];
            // The strict comparison keeps the first of equal counters and passes over zeros. For k
            // 2, j 10 and index 5 the counter read is 8192 + 640 + 5 = 8837.
            if (counter > largest) {
                largest = counter;
                out = {k + (second ? 8 : 0), j};
            }
        }
    }
}
