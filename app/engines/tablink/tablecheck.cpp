#include "app/engines/tablink/tablecheck.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <sys/stat.h>

namespace tablink {

namespace {

constexpr std::uint32_t kPositionsPerBlock = 16384;
constexpr std::uint32_t kHeaderBytes = 40;
constexpr std::size_t kBlockSizeWord = 2;
constexpr std::size_t kIndexEndWord = 8;
// The probing code reads a block into a buffer of this many bytes.
constexpr std::uint32_t kLargestBlock = 65536;

// The index ranges the probing code builds its numbering from.
constexpr std::uint64_t kKingPairs = 462;        // the two kings, by symmetry
constexpr std::uint64_t kTwinPieces = 2016;      // two like pieces of one side
constexpr std::uint64_t kTripletPieces = 41664;  // three like pieces of one side
constexpr std::uint64_t kPawnFiles = 24;         // a pawn, mirrored onto the queen's side
constexpr std::uint64_t kPawnPairs = 576;        // two pawns of one side
constexpr std::uint64_t kOpposedPawns = 24 * 48; // a pawn of each side
constexpr std::uint64_t kTwinPawns48 = 1128;     // two pawns beside an anchor pawn
constexpr std::uint64_t kPawnTriplets = 8648;    // three pawns of one side
constexpr std::uint64_t kSquares = 64;

// The pieces of one side without its king: the letters after a "k".
struct Sides {
    std::string white;
    std::string black;
};

bool SplitName(const std::string& endgame, Sides& sides) {
    if (endgame.size() < 3 || endgame[0] != 'k')
        return false;
    const std::size_t second = endgame.find('k', 1);
    if (second == std::string::npos || endgame.find('k', second + 1) != std::string::npos)
        return false;
    sides.white = endgame.substr(1, second - 1);
    sides.black = endgame.substr(second + 1);
    const auto known = [](const std::string& pieces) {
        return std::all_of(pieces.begin(), pieces.end(), [](char c) {
            return std::string("qrbnp").find(c) != std::string::npos;
        });
    };
    return known(sides.white) && known(sides.black) && !sides.white.empty();
}

// Endgames without pawns: the kings, then each group of like pieces of one side.
std::uint64_t WithoutPawns(const Sides& sides) {
    const std::string& w = sides.white;
    const std::string& b = sides.black;
    if (w.size() == 1 && b.empty())
        return kKingPairs * kSquares;
    if (w.size() == 2 && b.empty())
        return w[0] == w[1] ? kKingPairs * kTwinPieces : kKingPairs * kSquares * kSquares;
    if (w.size() == 1 && b.size() == 1)
        return kKingPairs * kSquares * kSquares;
    if (w.size() == 3 && b.empty()) {
        if (w[0] == w[1] && w[1] == w[2])
            return kKingPairs * kTripletPieces;
        if (w[0] == w[1] || w[1] == w[2])
            return kKingPairs * kTwinPieces * kSquares;
        return kKingPairs * kSquares * kSquares * kSquares;
    }
    if (w.size() == 2 && b.size() == 1)
        return w[0] == w[1] ? kKingPairs * kTwinPieces * kSquares
                            : kKingPairs * kSquares * kSquares * kSquares;
    return 0;
}

// Endgames with pawns: a pawn (or the pawns) first, then the kings and the other pieces.
std::uint64_t WithPawns(const Sides& sides) {
    const std::string& w = sides.white;
    const std::string& b = sides.black;
    const auto pawns = [](const std::string& s) { return std::count(s.begin(), s.end(), 'p'); };
    const std::uint64_t kings = kSquares * kSquares;
    const std::uint64_t wp = static_cast<std::uint64_t>(pawns(w));
    const std::uint64_t bp = static_cast<std::uint64_t>(pawns(b));
    if (w == "p" && b.empty())
        return kPawnFiles * kings;
    if (w.size() == 1 && b == "p" && wp == 0)
        return kPawnFiles * kings * kSquares;
    if (w.size() == 2 && b.empty() && wp == 1)
        return kPawnFiles * kings * kSquares;
    if (w == "pp" && b.empty())
        return kPawnPairs * kings;
    if (w == "p" && b == "p")
        return kOpposedPawns * kings;
    if (w.size() == 2 && b.size() == 1) {
        if (wp == 1 && bp == 0) // a piece and a pawn against a piece
            return kPawnFiles * kings * kSquares * kSquares;
        if (wp == 0 && bp == 1) // two pieces against a pawn
            return w[0] == w[1] ? kPawnFiles * kTwinPieces * kings
                                : kPawnFiles * kings * kSquares * kSquares;
        if (wp == 2 && bp == 0)
            return kPawnPairs * kings * kSquares;
        if (wp == 1 && bp == 1)
            return kOpposedPawns * kings * kSquares;
        if (wp == 2 && bp == 1)
            return kPawnFiles * kTwinPawns48 * kings;
        return 0;
    }
    if (w.size() == 3 && b.empty()) {
        if (wp == 3)
            return kPawnTriplets * kings;
        if (wp == 2)
            return kPawnPairs * kings * kSquares;
        if (wp == 1)
            return w[0] == w[1] ? kPawnFiles * kTwinPieces * kings
                                : kPawnFiles * kings * kSquares * kSquares;
    }
    return 0;
}

std::uint32_t Word(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

std::uint64_t PositionsPerSide(const std::string& endgame) {
    Sides sides;
    if (!SplitName(endgame, sides) || sides.white.size() + sides.black.size() > 3)
        return 0;
    const bool anyPawn = (sides.white + sides.black).find('p') != std::string::npos;
    return anyPawn ? WithPawns(sides) : WithoutPawns(sides);
}

bool IsSoundTable(const std::string& path, const std::string& endgame) {
    const std::uint64_t positions = PositionsPerSide(endgame);
    if (positions == 0)
        return false;
    const std::uint64_t blocks = 2 * ((positions + kPositionsPerBlock - 1) / kPositionsPerBlock);
    const std::uint64_t indexEnd = kHeaderBytes + 4 * (blocks + 1);

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    struct stat status {};
    if (!file || fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const auto length = static_cast<std::uint64_t>(status.st_size);
    if (length < indexEnd)
        return false;
    std::vector<std::uint8_t> head(static_cast<std::size_t>(indexEnd));
    if (std::fread(head.data(), 1, head.size(), file.get()) != head.size())
        return false;
    if (Word(&head[4 * kBlockSizeWord]) != kPositionsPerBlock ||
        Word(&head[4 * kIndexEndWord]) != indexEnd)
        return false;
    // Every block lies within the file, after the index, in order, not empty and no larger
    // than the buffer it is read into.
    std::uint64_t previous = indexEnd;
    for (std::uint64_t i = 0; i <= blocks; ++i) {
        const std::uint64_t offset = Word(&head[static_cast<std::size_t>(kHeaderBytes + 4 * i)]);
        if (offset > length || offset < previous)
            return false;
        if (i > 0 && (offset == previous || offset - previous > kLargestBlock))
            return false;
        previous = offset;
    }
    return true;
}

} // namespace tablink
