/*
 * Writes one UCI description per engine into the data folder beside the program's home; the engine
 * programs themselves are not looked for.
 */
#include "desktop/tests/enginematchdialog.h"

#include <fstream>

namespace desktoptest {
namespace matchdialog {

void InstallMatchEngines(const std::filesystem::path& home) {
    const std::filesystem::path uci = home.parent_path() / "data" / "Ardenix" / "Engines.UCI";
    // An ofstream creates no folders, so they must exist first.
    std::filesystem::create_directories(uci);
    // The temporary stream closes at the semicolon, so the file is complete on return.
    std::ofstream(uci / "Stockfish.uci")
        << "[ENGINE]\nName=Stockfish\nAuthor=The Stockfish developers\n"
        << "Filename=/usr/games/stockfish\n";
    std::ofstream(uci / "Fairy-Stockfish.uci")
        << "[ENGINE]\nName=Fairy-Stockfish\nAuthor=The Fairy-Stockfish developers\n"
        << "Filename=/usr/games/fairy-stockfish\n";
}

} // namespace matchdialog
} // namespace desktoptest
