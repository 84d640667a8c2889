// Fuzz target of the driver's texts: the input, cut at its first zero, is read as a placement,
// a move, a clock time and a result, and the move is checked against the start position.
#include "app/chess/position.h"
#include "app/game/eboard/eboardtexts.h"

#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Board board = EBoardTexts::ReadPlacement(text.c_str());
    Move move = EBoardTexts::ReadMove(text.c_str());
    const std::int32_t seconds = EBoardTexts::ReadClockSeconds(text.c_str());
    const int result = EBoardTexts::ReadResult(text.c_str());
    const std::unique_ptr<Position> start(CreatePosition(0));
    if (move.from < 64 && move.to < 64 && move.from != move.to) {
        if (const ChessPosition* chess = start->AsChessPosition())
            ChessPosition::CompleteMove(*chess, move);
        volatile bool legal = start->IsLegal(move);
        (void)legal;
    }
    volatile std::int64_t sink = board[0] + seconds * std::int64_t{100} + result;
    (void)sink;
    return 0;
}
