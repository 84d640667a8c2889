// The piece list reader: any text a program put on the clipboard, read into a board. Every
// square must end holding a piece code or nothing, whatever the text, and the board's own
// piece list must read without a stray access too.
#include "app/chess/board.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Board board;
    board.FromPieceListText(SString(text.c_str()));
    for (int square = 0; square < 64; ++square) {
        const int code = board[square];
        if (code != 0 && (code & 7) == 0)
            std::abort();
        if ((code & 7) == 7 || code > 14)
            std::abort();
    }
    Board again;
    again.FromPieceListText(board.ToPieceListText());
    return 0;
}
