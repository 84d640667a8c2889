#pragma once
// The board field of a FEN as 64 squares, a1, a2, ... a8, b1, ... h8 (file * 8 + rank): the
// piece letter on each, '.' for an empty one. The walks read the positions the program copies
// with it, apart from the program's own reader.
#include <string>

namespace desktoptest {

inline std::string FenBoard(const std::string& fen) {
    std::string squares(64, '.');
    int rank = 7;
    int file = 0;
    for (const char c : fen.substr(0, fen.find(' '))) {
        if (c == '/') {
            --rank;
            file = 0;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
        } else {
            if (file < 8 && rank >= 0)
                squares[file * 8 + rank] = c;
            ++file;
        }
    }
    return squares;
}

} // namespace desktoptest
