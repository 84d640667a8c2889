// The PGN file opened from disk on any bytes: the games are found by the scan through pieces,
// then read from their offsets through the text window, first to last and last to first (the
// window moves both ways), each game whole and its tags alone. Damaged text must end in games
// with comment text, never in a stray read.
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/pgn/filepgn.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One file per fuzzing process, written again for each input; its folder goes when the
// process ends.
struct InputFolder {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("ardenix-pgnfile-fuzz-" + std::to_string(getpid()));
    InputFolder() { std::filesystem::create_directories(folder); }
    ~InputFolder() {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
};

std::filesystem::path InputPath() {
    static const InputFolder input;
    return input.folder / "input.pgn";
}

void ReadGame(FilePgn& file, int n) {
    RZGame game;
    file.ReadGame(n, game);
    GameHeader header;
    file.ReadHeader(n, header);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = InputPath();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    FilePgn file;
    file.Open(path.string());
    const int count = file.GetGameCount();
    for (int n = 1; n <= count; ++n)
        ReadGame(file, n);
    for (int n = count; n >= 1; --n)
        ReadGame(file, n);
    return 0;
}
