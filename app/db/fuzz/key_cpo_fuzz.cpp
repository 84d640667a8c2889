// The position file of a key: an input takes the place of the file, whose depth is read, its
// first nodes walked and the start position looked up.
#include "app/db/keys/cpoio.h"
#include "common/fuzz/scratchfile.h"

#include <algorithm>
#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratch("key.cpo", data, size);
    FileCpo positions(SString(path.c_str()), 8);
    std::int32_t depth = 0;
    positions.GetDepth(&depth);
    for (std::int32_t n = 0; n < std::min<std::int32_t>(positions.GetRecordCount(), 64); ++n) {
        CpoNode node;
        positions.ReadNode(n, node);
        std::int32_t value = 0;
        positions.GetEntryRef(n, &value);
    }
    // The start position in the 64 piece codes of the board (white pieces 1-6, black 9-14).
    std::array<std::uint8_t, 64> board{};
    const std::uint8_t back[8] = {4, 2, 3, 5, 6, 3, 2, 4};
    for (int file = 0; file < 8; ++file) {
        board[std::size_t(file)] = back[file];
        board[std::size_t(8 + file)] = 1;
        board[std::size_t(48 + file)] = 9;
        board[std::size_t(56 + file)] = std::uint8_t(back[file] + 8);
    }
    std::int32_t record = 0;
    std::int32_t comparison = 0;
    positions.FindPosition(board.data(), 0, &record, &comparison);
    return 0;
}
