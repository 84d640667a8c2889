// Fuzz target of the tablebase folder: the first byte picks one of the 3-piece endgames, the
// rest is its table file, alone in a folder the library then reads and probes with positions of
// that endgame for both sides to move. The seeds are the 3-piece tables of the tablink tests
// (Gaviota tablebases by Miguel A. Ballicora, MIT licence; see their README).
#include "app/engines/tablink/tablink.h"
#include "common/fuzz/scratchfile.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The endgames, with the code of the piece beside the white king (queen, rook, bishop,
// knight, pawn).
struct Endgame {
    const char* name;
    std::uint8_t piece;
};
constexpr std::array<Endgame, 5> kEndgames{
    {{"kqk", 2}, {"krk", 5}, {"kbk", 4}, {"knk", 3}, {"kpk", 6}}};

constexpr std::uint8_t kWhiteKing = 1;
constexpr std::uint8_t kBlackKing = 9;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static const std::string folder = fuzz::ScratchFolder() + "tables";
    const Endgame& endgame = kEndgames[data[0] % kEndgames.size()];
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directory(folder, ignored);
    {
        std::ofstream out(folder + "/" + endgame.name + ".gtb.cp4", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    TBSetPath(folder.c_str());
    TBInit();
    // Squares are file * 8 + rank; the piece walks ranks 2 to 7 of the files b, d and g.
    for (int square : {9, 12, 27, 30, 49, 54}) {
        std::array<std::uint8_t, 64> board{};
        board[4 * 8 + 0] = kWhiteKing; // e1
        board[7 * 8 + 7] = kBlackKing; // h8
        board[static_cast<std::size_t>(square)] = endgame.piece;
        std::uint32_t result = 0;
        TBProbeCB(board.data(), 0, 0, &result);
        TBProbeCB(board.data(), 1, 0, &result);
    }
    TBExit();
    return 0;
}
