// "Saved.game" and its settings file on any bytes: the first two bytes (little-endian) give the
// length of the saved game's archive that follows, the rest is the settings file of a database. A
// damaged archive or settings file must restore nothing or take defaults, never read out of bounds
// or write outside the private folder.
#include "app/chess/rzgame.h"
#include "app/play/quarn/savedgamefile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// A folder of this process for the files of one input, removed when the process ends.
class ScratchFolder {
public:
    ScratchFolder()
        : path(std::filesystem::temp_directory_path() /
               ("ardenix-savedgame-fuzz-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    const std::filesystem::path path;
};

const std::filesystem::path& Folder() {
    static const ScratchFolder folder;
    return folder.path;
}

void Write(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 20)
        return 0;
    if (size < 2)
        return 0;
    const std::size_t length = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
    Write(Folder() / SavedGameFile::kFileName, data + 2, length);
    Write(Folder() / "Fuzz.ini", data + 2 + length, size - 2 - length);
    {
        SavedGameFile file(DirEntry(SString(Folder().string().c_str())));
        RZGame game;
        SavedGameFile::Place place;
        file.Load(game, place);
    }
    SavedGameFile::Place place;
    SavedGameFile::ReadPlace((Folder() / "Fuzz.rzg").string(), place);
    return 0;
}
