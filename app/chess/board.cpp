/*
 * Stores positions as 64 piece bytes and converts them to and from start diagrams, piece list
 * texts and buffers. The diagrams become boards at compile time, and SetStart only copies one.
 * Comparisons share the hint, which even const calls may update; it only speeds up the search and
 * never changes the answer. The free functions derive a material key, judge whether a position
 * could occur in a game, and do square arithmetic.
 */
#include "app/chess/board.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/chess/attacktests.h"
#include "app/core/data/databuffer.h"

namespace {

// A start board drawn as text: ranks 8 down to 1, files a to h, upper case white.
struct StartBoard {
    std::uint8_t squares[64] = {};
};

// Black codes are the white ones plus 8, so 'N' gives 3 and 'n' gives 11. Any other character,
// such as the dots of the diagrams, is an empty square.
constexpr std::uint8_t CodeOfLetter(char c) {
    switch (c) {
    case 'K':
        return 1;
    case 'Q':
        return 2;
    case 'N':
        return 3;
    case 'B':
        return 4;
    case 'R':
        return 5;
    case 'P':
        return 6;
    case 'k':
        return 9;
    case 'q':
        return 10;
    case 'n':
        return 11;
    case 'b':
        return 12;
    case 'r':
        return 13;
    case 'p':
        return 14;
    default:
        return 0;
    }
}

constexpr StartBoard MakeStartBoard(const char* diagram) {
    StartBoard result;
    for (int row = 0; row < 8; ++row) {
        for (int file = 0; file < 8; ++file) {
            // The diagram starts with rank 8, so the row is flipped. Character 60, the white king
            // in row 7 and file 4, lands on square 32, which is e1.
            result.squares[MakeSquare(file, 7 - row)] = CodeOfLetter(diagram[row * 8 + file]);
        }
    }
    return result;
}

// The index is the variant passed to SetStart. Entries 0 to 2 are equal, entry 3 has its pawns one
// rank further forward and the white king on d1, entry 4 has two kings and no queen per side, and
// entry 5 is empty. IsPlausiblePosition rejects the last two because it wants exactly one king
// each.
constexpr StartBoard kStartBoards[6] = {
    MakeStartBoard("rnbqkbnr"
                   "pppppppp"
                   "........"
                   "........"
                   "........"
                   "........"
                   "PPPPPPPP"
                   "RNBQKBNR"),
    MakeStartBoard("rnbqkbnr"
                   "pppppppp"
                   "........"
                   "........"
                   "........"
                   "........"
                   "PPPPPPPP"
                   "RNBQKBNR"),
    MakeStartBoard("rnbqkbnr"
                   "pppppppp"
                   "........"
                   "........"
                   "........"
                   "........"
                   "PPPPPPPP"
                   "RNBQKBNR"),
    MakeStartBoard("rnbqkbnr"
                   "........"
                   "pppppppp"
                   "........"
                   "........"
                   "PPPPPPPP"
                   "........"
                   "RNBKQBNR"),
    MakeStartBoard("rnbkkbnr"
                   "pppppppp"
                   "........"
                   "........"
                   "........"
                   "........"
                   "PPPPPPPP"
                   "RNBKKBNR"),
    MakeStartBoard("........"
                   "........"
                   "........"
                   "........"
                   "........"
                   "........"
                   "........"
                   "........"),
};

// Indexed by kind; the blanks fill places 0 and 7, which are no piece.
constexpr char kPieceLetters[] = " KQNBRP ";

bool IsDarkSquare(int square) {
    return ((FileOfSquare(square) + RankOfSquare(square)) & 1) == 0;
}

// Appends the group of one piece code to a piece list text.
void AppendPieceGroup(SString& text, const Board& board, int code) {
    int found = 0;
    // At most ten squares are listed per code, which is what two original pieces and eight
    // promotions can reach.
    for (int square = 0; square < 64 && found < 10; ++square) {
        if (board[square] != code)
            continue;
        if (found == 0) {
            // The king opens its side's list directly after "w" or "b"; every other group needs a
            // comma first. Later squares of a group omit the letter, as in ",Nb1,g1".
            if (Piece::KindOf(code) != Piece::kKing)
                text += ',';
            text += kPieceLetters[Piece::KindOf(code)];
        } else {
            text += ',';
        }
        text += SquareToText(square);
        ++found;
    }
}

// The digit of one piece kind in the material key.
char MaterialDigit(int white, int black) {
    if (white > 2 || black > 2)
        return '9';
    // Two counts of 0 to 2 form a base-three number: one white and two black give 1 + 6 = '7'. The
    // largest is '8', which leaves '9' free for more than two on either side.
    return static_cast<char>('0' + white + 3 * black);
}

} // namespace

Board::Board(const Board& other) {
    std::memcpy(squares, other.squares, sizeof squares);
}

Board& Board::operator=(const Board& other) {
    // An overlapping copy is allowed here, so assigning a board to itself is harmless.
    std::memmove(squares, other.squares, sizeof squares);
    hint = 0;
    return *this;
}

void Board::Clear() {
    ClearSquares();
    hint = 0;
}

void Board::ClearSquares() {
    std::memset(squares, 0, sizeof squares);
}

void Board::CopySquares(const Board& other) {
    // The hint stays as it was; a stale one is fine because FindDifference tests that square again
    // before relying on it.
    std::memmove(squares, other.squares, sizeof squares);
}

int Board::SetStart(int variant) {
    // Negative numbers also fall back to 0, and the return value tells the caller which board was
    // really used.
    if (variant < 0 || variant > 5)
        variant = 0;
    std::memcpy(squares, kStartBoards[variant].squares, sizeof squares);
    hint = 0;
    return variant;
}

bool Board::FindDifference(const Board& other) const {
    // The range test guards the array index, since the hint is a public field. A hit returns
    // without scanning, so the hint need not be the lowest differing square.
    if (hint < 64 && squares[hint] != other.squares[hint])
        return true;
    for (std::uint32_t square = 0; square < 64; ++square) {
        if (squares[square] != other.squares[square]) {
            hint = square;
            return true;
        }
    }
    return false;
}

bool Board::Equals(const Board& other) const {
    return !FindDifference(other);
}

bool Board::Less(const Board& other) const {
    // Ignores the hint because the order depends on the lowest differing square. Equal boards
    // answer false, which makes this a strict order usable for sorting.
    for (int square = 0; square < 64; ++square) {
        if (squares[square] != other.squares[square])
            return squares[square] < other.squares[square];
    }
    return false;
}

void Board::Write(DataBuffer& buffer) const {
    buffer.Write(squares, 64);
}

bool Board::Read(DataBuffer& buffer) {
    // Reset even when the read falls short.
    hint = 0;
    return buffer.Read(squares, 64) == 64;
}

SString Board::ToPieceListText() const {
    SString text("w");
    for (int code = 1; code <= 6; ++code)
        AppendPieceGroup(text, *this, code);
    text += "/b";
    for (int code = 9; code <= 14; ++code)
        AppendPieceGroup(text, *this, code);
    return text;
}

void Board::FromPieceListText(const SString& text) {
    Clear();
    const unsigned length = text.Len();
    bool english = false;
    // The first pass settles the language before any piece is placed, because 'B' is a bishop in
    // English and a pawn in German. "bK" means English; "sK", or no marker at all, means German.
    // Writing i + 1 < length also keeps an empty text from wrapping the unsigned length.
    for (unsigned i = 0; i + 1 < length; ++i) {
        if ((text[i] == 'b' || text[i] == 's') && text[i + 1] == 'K') {
            english = text[i] == 'b';
            break;
        }
    }
    // Kind and colour persist until another letter changes them, so in "Nb1,g1" both squares
    // receive a knight.
    int kind = Piece::kKing;
    int colour = 0;
    for (unsigned i = 0; i < length; ++i) {
        const char c = text[i];
        const char next = i + 1 < length ? text[i + 1] : '\0';
        // Squares are tested before letters, so the b of "b1" is not taken as the black marker.
        // The extra step then skips the rank digit. If a square is named twice, the later piece
        // stays.
        if (c >= 'a' && c <= 'h' && next >= '1' && next <= '8') {
            squares[MakeSquare(c - 'a', next - '1')] = static_cast<std::uint8_t>(kind | colour);
            ++i;
            continue;
        }
        switch (c) {
        case 'K':
            kind = Piece::kKing;
            break;
        case 'Q':
        case 'D':
            kind = Piece::kQueen;
            break;
        case 'N':
        case 'S':
            kind = Piece::kKnight;
            break;
        case 'L':
            kind = Piece::kBishop;
            break;
        case 'B':
            kind = english ? Piece::kBishop : Piece::kPawn;
            break;
        case 'P':
            kind = Piece::kPawn;
            break;
        case 'R':
        case 'T':
            kind = Piece::kRook;
            break;
        case 'w':
            colour = 0;
            break;
        case 's':
            if (!english)
                colour = Piece::kBlack;
            break;
        case 'b':
            if (english)
                colour = Piece::kBlack;
            break;
        default:
            break;
        }
    }
}

SString MaterialKeyText(const Board& board) {
    int counts[16] = {};
    int whiteKing = -1;
    int blackKing = -1;
    for (int square = 0; square < 64; ++square) {
        // The mask keeps the index within the 16 counters whatever the byte holds.
        const int code = board[square] & 15;
        ++counts[code];
        if (code == 1)
            whiteKing = square;
        if (code == 9)
            blackKing = square;
    }
    SString text("[+");
    for (int kind : {Piece::kQueen, Piece::kRook, Piece::kBishop, Piece::kKnight}) {
        text += MaterialDigit(counts[kind], counts[kind + 8]);
    }
    text += '.';
    // Capping at 9 keeps each pawn count to one character, just as "--" below stands in for a
    // missing king, so the key's length stays fixed.
    text += static_cast<char>('0' + std::min(counts[6], 9));
    text += static_cast<char>('0' + std::min(counts[14], 9));
    text += whiteKing >= 0 ? SquareToText(whiteKing) : SString("--");
    text += blackKing >= 0 ? SquareToText(blackKing) : SString("--");
    text += ']';
    return text;
}

bool IsPlausiblePosition(const Board& board, int sideToMove) {
    int counts[16] = {};
    int bishopsOnDark[2] = {};
    int kingSquares[2] = {-1, -1};
    int pieces = 0;
    for (int square = 0; square < 64; ++square) {
        const int code = board[square];
        // Must come before the counting, which uses the code as an index into 16 entries.
        if (code > 15)
            return false;
        if (code == 0)
            continue;
        ++pieces;
        ++counts[code];
        const int kind = Piece::KindOf(code);
        const int colour = Piece::ColourOf(code);
        if (kind == Piece::kPawn && (RankOfSquare(square) == 0 || RankOfSquare(square) == 7))
            return false;
        if (kind == Piece::kBishop && IsDarkSquare(square))
            ++bishopsOnDark[colour];
        if (kind == Piece::kKing)
            kingSquares[colour] = square;
    }
    if (pieces > 32 || counts[1] != 1 || counts[9] != 1)
        return false;
    // Codes 7, 8 and 15 fit the table but name no piece.
    if (counts[7] || counts[8] || counts[15])
        return false;
    for (int colour = 0; colour < 2; ++colour) {
        // Offsetting by 8 lets the same kind indexes serve both colours: c[6] is counts[14] for
        // black.
        const int* c = counts + colour * 8;
        const int pawns = c[6], queens = c[2], knights = c[3], bishops = c[4], rooks = c[5];
        const int lightBishops = bishops - bishopsOnDark[colour];
        // Each piece beyond the starting set costs a pawn, so pawns plus one kind cannot exceed 8
        // plus its starting number. Bishops are also checked by square colour: eight pawns and two
        // dark-squared bishops pass the limit of 10 but fail the limit of 9.
        if (pawns > 8 || pawns + queens > 9 || pawns + knights > 10 || pawns + bishops > 10 ||
            pawns + rooks > 10 || pawns + lightBishops > 9 || pawns + bishopsOnDark[colour] > 9 ||
            queens + rooks + bishops + knights + pawns > 15) {
            return false;
        }
        // The single limits miss promotions spread over several kinds. Seven pawns, two queens and
        // three knights pass each of them, but need two promotions, and 7 + 2 exceeds 8.
        const int extra = std::max(0, queens - 1) + std::max(0, knights - 2) +
                          std::max(0, bishops - 2) + std::max(0, rooks - 2);
        if (pawns + extra > 8)
            return false;
    }
    // Both king squares are valid here, because the counts above already ensured exactly one king
    // per side.
    const bool whiteInCheck = IsSquareAttacked(board, kingSquares[0], true);
    const bool blackInCheck = IsSquareAttacked(board, kingSquares[1], false);
    if (whiteInCheck && blackInCheck)
        return false;
    // The side that has just moved cannot have left its own king in check, so the king of the side
    // not to move must be free. Any sideToMove other than 0 counts as black.
    return sideToMove == 0 ? !blackInCheck : !whiteInCheck;
}

SString SquareToText(int square) {
    SString text;
    // Square 28 has file 3 and rank 4, giving "d5". The masks keep both characters within a-h and
    // 1-8 for any input.
    text += static_cast<char>('a' + ((square >> 3) & 7));
    text += static_cast<char>('1' + (square & 7));
    return text;
}

int SquareDistance(int a, int b) {
    // From a1 to c4 this is 2 + 3 = 5, where SquareEuclidDistance gives the square root of 13,
    // about 3.6.
    return std::abs(FileOfSquare(a) - FileOfSquare(b)) +
           std::abs(RankOfSquare(a) - RankOfSquare(b));
}

double SquareEuclidDistance(int a, int b) {
    const double files = FileOfSquare(a) - FileOfSquare(b);
    const double ranks = RankOfSquare(a) - RankOfSquare(b);
    return std::sqrt(files * files + ranks * ranks);
}

int OtherSideValue(int value) {
    // Each pair maps both ways, so applying the function twice gives back the original value.
    switch (value) {
    case 0:
        return 1;
    case 1:
        return 0;
    case 16:
        return 32;
    case 32:
        return 16;
    case 64:
        return 128;
    case 128:
        return 64;
    default:
        return value;
    }
}
