// Fuzz target of the three files of a position tree: the input overlays bytes onto one file of
// a small valid book (byte 0 picks positions, index or bitmask file, bytes 1-2 the offset, the
// rest the bytes), then the book is opened, read, added to and changed.
#include "app/books/positiontree.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "common/fuzz/scratchfile.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The order fixes which file byte 0 of the input picks, and must match the order in which
// ValidBook collects the bytes.
const char* const kExtensions[3] = {".rtg", ".rto", ".rtb"};

// A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Spill(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The start position and its children, as owned positions.
std::vector<std::unique_ptr<ChessPosition>> SomePositions() {
    std::vector<std::unique_ptr<ChessPosition>> positions;
    positions.emplace_back(dynamic_cast<ChessPosition*>(CreatePosition(0)));
    std::unique_ptr<MoveList> list(positions[0]->NewMoveList(true, true));
    // Child i of the move list ends up at index i + 1, after the start position at index 0.
    for (int i = 0; i < list->GetCount(); ++i) {
        positions.emplace_back(positions[0]->CloneChess());
        positions.back()->DoMove(list->At(i));
    }
    return positions;
}

// The files of a valid book holding the start position and its children.
const std::vector<std::vector<std::uint8_t>>& ValidBook() {
    // Built once per process, on the first call; later inputs reuse the bytes without building the
    // book again.
    static const std::vector<std::vector<std::uint8_t>> files = [] {
        const std::string base = fuzz::ScratchFolder() + "valid";
        {
            // The inner scope destroys the tree before its files are read back, so whatever it
            // writes on closing is in the bytes.
            PositionTree tree{SString((base + ".rtg").c_str())};
            for (const auto& position : SomePositions())
                tree.AddPosition(*position);
        }
        std::vector<std::vector<std::uint8_t>> bytes;
        for (const char* extension : kExtensions) {
            bytes.push_back(Slurp(base + extension));
            std::remove((base + extension).c_str());
        }
        return bytes;
    }();
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    // A copy, so that one input's damage does not reach the next.
    std::vector<std::vector<std::uint8_t>> files = ValidBook();
    std::vector<std::uint8_t>& target = files[data[0] % 3];
    // Bytes 1 and 2 form a big-endian count of four-byte steps: 1 and 2 give 258 * 4 = 1032, and
    // the largest offset is 262140.
    const std::size_t offset = (static_cast<std::size_t>(data[1]) << 8 | data[2]) * 4;
    // At most 65536 bytes are overlaid, which limits how far an input can grow the file.
    for (std::size_t i = 3; i < size && i < 3 + 65536; ++i) {
        const std::size_t at = offset + i - 3;
        // Writing past the end extends the file, with zeros filling any gap before the offset.
        if (at >= target.size())
            target.resize(at + 1, 0);
        target[at] = data[i];
    }
    const std::string base = fuzz::ScratchFolder() + "book";
    // All three files are rewritten for each input, not just the damaged one, so changes the tree
    // made during the previous run are gone.
    for (int i = 0; i < 3; ++i)
        Spill(base + kExtensions[i], files[static_cast<std::size_t>(i)]);
    {
        PositionTree tree{SString((base + ".rtg").c_str())};
        const auto positions = SomePositions();
        StatisticItem statistics;
        BookMoveList moves;
        tree.Lookup(*positions[0], &statistics, nullptr, nullptr, &moves);
        std::unique_ptr<MoveList> list(positions[0]->NewMoveList(true, true));
        // LookupMoves takes a plain array, so the moves are copied out of the list first.
        std::vector<CompactMove> candidates;
        for (int i = 0; i < list->GetCount(); ++i)
            candidates.push_back(list->At(i));
        tree.LookupMoves(*positions[0], candidates.data(), static_cast<int>(candidates.size()),
                         nullptr, nullptr, nullptr, nullptr, nullptr, 256);
        // The changes come after the lookups, so the lookups see the input's bytes before this run
        // adds, empties or removes anything. Their answers are ignored, since a damaged book may
        // refuse any of them.
        tree.AddPosition(*positions[1]);
        tree.SetMoves(*positions[0], BookMoveList());
        tree.RemovePosition(*positions[2]);
    }
    // Removal waits until the scope above has closed the tree.
    for (const char* extension : kExtensions)
        std::remove((base + extension).c_str());
    return 0;
}
