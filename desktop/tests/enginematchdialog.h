#pragma once
// What the paths through the engine match dialog share: its size and its controls' middles, in
// its description's units, and the two engines the program finds installed for a match.
#include <filesystem>
#include <utility>

namespace desktoptest {
namespace matchdialog {

constexpr int kMatchWidth = 300;
constexpr int kMatchHeight = 234;
constexpr std::pair<int, int> kSelectWhite{39, 67};
constexpr std::pair<int, int> kSelectBlack{185, 67};
constexpr std::pair<int, int> kFixedDepth{160, 111};
constexpr std::pair<int, int> kGamesField{90, 141};
constexpr std::pair<int, int> kMovesField{236, 141};

// Describes Fairy-Stockfish and Stockfish among the installed engines of the program whose
// home folder is given.
void InstallMatchEngines(const std::filesystem::path& home);

} // namespace matchdialog
} // namespace desktoptest
