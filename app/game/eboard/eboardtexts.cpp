/*
 * Turns the driver's character strings into boards, moves, seconds and result codes, and a
 * position into text. The readers keep no state and raise no errors: bad input ends as an empty
 * square, an empty move, a capped number or kNoResult. Placements and moves share one letter
 * table, in which upper case means White.
 */
#include "app/game/eboard/eboardtexts.h"

#include "app/chess/position.h"
#include "app/chess/setupposition.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace EBoardTexts {

namespace {

// The piece code of a letter of the driver's texts; 0 for none.
std::uint8_t PieceOfLetter(char letter) {
    static constexpr char kWhite[] = "KQNBRP";
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    const char* found = std::strchr(kWhite, upper);
    // strchr also finds the terminating zero of the table, so without the first test a zero letter
    // would pass as kind 7.
    if (letter == 0 || found == nullptr)
        return 0;
    // The position in the table gives the kind: K is 1, Q 2, N 3, B 4, R 5 and P 6.
    const auto kind = static_cast<std::uint8_t>(found - kWhite + 1);
    return std::isupper(static_cast<unsigned char>(letter)) ? kind : kind | Piece::kBlack;
}

// The square of "e4" at the text; -1 outside the board.
int SquareAt(const char* text) {
    const int file = text[0] - 'a';
    const int rank = text[1] - '1';
    if (file < 0 || file > 7 || rank < 0 || rank > 7)
        return -1;
    return MakeSquare(file, rank);
}

} // namespace

Board ReadPlacement(const char* text) {
    Board board;
    int index = 0; // 0 = a8, 63 = h1
    const auto put = [&board, &index](std::uint8_t piece) {
        board[MakeSquare(index % 8, 7 - index / 8)] = piece;
        ++index;
    };
    for (const char* at = text; at != nullptr && *at != 0 && index < 64;) {
        if (std::isdigit(static_cast<unsigned char>(*at))) {
            int count = 0;
            // A run of digits is one number, so "32" skips four ranks and not 3 + 2 squares. The
            // cap in each round keeps a long run from overflowing.
            for (; std::isdigit(static_cast<unsigned char>(*at)); ++at)
                count = std::min(count * 10 + (*at - '0'), 64);
            index = std::min(index + count, 64);
            continue;
        }
        put(PieceOfLetter(*at));
        ++at;
    }
    return board;
}

Move ReadMove(const char* text) {
    Move move;
    if (text == nullptr || std::strlen(text) < 6) {
        move.from = move.to = 64;
        return move;
    }
    const int from = SquareAt(text + 1);
    const int to = SquareAt(text + 4);
    if (from < 0 || to < 0)
        return move;
    const std::uint8_t moving = PieceOfLetter(text[0]);
    const std::uint8_t placed = PieceOfLetter(text[3]);
    // "Pe7Qe8" promotes to a queen. "Pe2Pe4" has equal letters and "Pe7qe8" mixes colours, so both
    // give plain moves.
    const bool promotion = moving != 0 && placed != 0 && moving != placed &&
                           Piece::ColourOf(moving) == Piece::ColourOf(placed);
    return Move(from, to, promotion ? Piece::KindOf(placed) : 0);
}

std::int32_t ReadClockSeconds(const char* text) {
    // Each number stops growing at the largest clock value, so nothing below can overflow.
    std::int64_t numbers[3] = {};
    int last = 0;
    for (const char* at = text; at != nullptr && *at != 0; ++at) {
        // A third colon is skipped like other characters: "1:2:3:4" reads as 1:2:34.
        if (*at == ':' && last < 2)
            ++last;
        else if (std::isdigit(static_cast<unsigned char>(*at)))
            numbers[last] =
                std::min<std::int64_t>(numbers[last] * 10 + (*at - '0'), kMaxClockSeconds);
    }
    // Folding by 60 suits one, two or three numbers: "5:00" gives 5 * 60 + 0 = 300 and "1:00:00"
    // gives 3600.
    std::int64_t seconds = 0;
    for (int i = 0; i <= last; ++i)
        seconds = seconds * 60 + numbers[i];
    return static_cast<std::int32_t>(std::min<std::int64_t>(seconds, kMaxClockSeconds));
}

int ReadResult(const char* text) {
    if (text == nullptr)
        return kNoResult;
    if (std::strcmp(text, "1-0") == 0)
        return kWhiteWins;
    if (std::strcmp(text, "0-1") == 0)
        return kBlackWins;
    if (std::strcmp(text, "1/2-1/2") == 0)
        return kDraw;
    return kNoResult;
}

SString PositionText(const Position& position) {
    SetupPosition setup;
    setup.Assign(position);
    setup.startMoveNumber = 1;
    SString fen = setup.ToFen(" KQNBRP  kqnbrp ");
    setup.Free();
    return fen;
}

} // namespace EBoardTexts
