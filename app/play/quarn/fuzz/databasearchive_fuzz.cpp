// A database archive on any bytes: it is unpacked into a folder of its own and, when that
// succeeds, the unpacked database is opened and its first game loaded, as the saved game of
// the play window does. Nothing may land outside the folder, and the answered path must be a
// plain member of it.
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/play/quarn/databasearchive.h"
#include "common/fuzz/scratchfile.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Aborts unless the scratch folder holds only the input file and the unpack folder.
void CheckNothingOutside(const std::string& input, const std::string& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(fuzz::ScratchFolder())) {
        const std::string path = entry.path().string();
        if (path != input && path != folder)
            std::abort();
    }
}

// Aborts unless the path names a file directly inside the folder.
void CheckInside(const std::string& path, const std::string& folder) {
    const fs::path member(path);
    if (member.parent_path() != fs::path(folder) || !fs::is_regular_file(member))
        std::abort();
}

void LoadFirstGame(const std::string& database) {
    RzgDatabase source(SString(database.c_str()), false, false);
    RZGame game;
    if (source.GetGameCount() >= 1)
        source.LoadGame(1, &game, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::WriteScratch("input.rzv", data, size);
    const std::string folder = fuzz::ScratchFolder() + "unpacked";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    const std::string database = DatabaseArchive(input).ExtractInto(folder);
    CheckNothingOutside(input, folder);
    if (!database.empty()) {
        CheckInside(database, folder);
        LoadFirstGame(database);
    }
    fs::remove_all(folder, ignored);
    return 0;
}
