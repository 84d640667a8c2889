// Fuzz target of the readers of foreign opening books: byte 0 picks the reader (the four
// record-stream formats and the two line-book modes), the rest is the book's bytes, read into
// a game and a fresh position tree.
#include "app/books/linebookimporter.h"
#include "app/books/oldbookimporter.h"
#include "app/books/positiontree.h"
#include "app/chess/rzgame.h"
#include "common/fuzz/scratchfile.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::vector<std::uint8_t> bytes(data + 1, data + std::min<std::size_t>(size, 1 << 16));
    const int reader = data[0] % 6;
    if (reader < 4) {
        RZGame game;
        OldBookImporter().ReadRecords(bytes, reader + 1, game);
        return 0;
    }
    {
        PositionTree tree{SString((fuzz::ScratchFolder() + "book.rtg").c_str())};
        LineBookImporter(reader - 4).ImportBytes(bytes, tree);
        tree.Clear();
    }
    return 0;
}
