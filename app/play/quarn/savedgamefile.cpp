/*
 * Saves one game by building a native database and its settings file in a scratch folder, packing
 * both into an archive and renaming that over the saved file. Loading goes the other way: it
 * unpacks into the scratch folder, reads the first game and then the place. Both use the same
 * scratch folder, which is made on first use, emptied before each reuse and removed by the
 * destructor.
 */
#include "app/play/quarn/savedgamefile.h"

#include "app/core/numbers/randomgenerator.h"
#include "app/db/database/rzgdatabase.h"
#include "app/play/quarn/databasearchive.h"
#include "framework/base/config.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The database's name inside the scratch folder.
constexpr const char* kDatabaseName = "Quarn.rzg";
// Attempts at a unique scratch folder name.
constexpr int kFolderAttempts = 100;

// An integer of the settings text; 0 for anything that is not a number in range.
std::int32_t ParseInt(const SString& text) {
    const char* begin = text.GetStr();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    // The explicit limits matter where long has 64 bits: 3000000000 then converts without an error
    // but does not fit the result. Text without leading digits leaves end at begin.
    if (end == begin || errno != 0 || value < INT32_MIN || value > INT32_MAX)
        return 0;
    return static_cast<std::int32_t>(value);
}

// Removes everything inside the folder; false when something could not be removed.
bool EmptyFolder(const std::string& folder) {
    std::error_code error;
    // The paths are collected first because deleting entries during the iteration could disturb
    // it.
    std::vector<fs::path> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        entries.push_back(entry.path());
    // A folder that cannot be opened yields no entries and would otherwise pass as emptied.
    if (error)
        return false;
    for (const fs::path& entry : entries) {
        fs::remove_all(entry, error);
        if (error)
            return false;
    }
    return true;
}

// Reading and writing both take the name from here: "Quarn.rzg" gives "Quarn.ini" in the same
// folder.
std::string SettingsPath(const std::string& database) {
    return fs::path(database).replace_extension("ini").string();
}

} // namespace

SavedGameFile::SavedGameFile(const DirEntry& folder) : folder(folder.GetFull().GetStr()) {}

SavedGameFile::~SavedGameFile() {
    if (!scratch.empty()) {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }
}

std::string SavedGameFile::GetPath() const {
    return (fs::path(folder) / kFileName).string();
}

bool SavedGameFile::MakeScratchFolder() {
    // A second save or load starts from an empty folder: a database left by the last one
    // would take the game as its second.
    if (!scratch.empty())
        return EmptyFolder(scratch);
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    if (error)
        return false;
    RandomGenerator random;
    for (int attempt = 0; attempt < kFolderAttempts; ++attempt) {
        const fs::path candidate =
            base / ("ardenix-saved-" + std::to_string(random.GetRandom(0x7FFFFFFF)));
        // create_directory returns false for a folder that already exists, so a foreign folder is
        // not taken over; the loop tries another number. The path is stored only after creation,
        // and so the destructor removes nothing else.
        if (fs::create_directory(candidate, error)) {
            fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace, error);
            scratch = candidate.string();
            return true;
        }
    }
    return false;
}

void SavedGameFile::WritePlace(const std::string& database, const Place& place) {
    Config config(SString(SettingsPath(database).c_str()));
    config.DeleteGroup(kGroup);
    config.SetGroup(kGroup);
    config.WriteKey("MoveIndex", SString(place.moveIndex));
    config.WriteKey("GameIndex", SString(place.gameIndex));
    config.WriteKey("Database", place.database);
    config.WriteKey("BoardFlipped", SString(place.boardFlipped ? 1 : 0));
}

void SavedGameFile::ReadPlace(const std::string& database, Place& place) {
    Config config(SString(SettingsPath(database).c_str()));
    config.SetGroup(kGroup);
    place.moveIndex = ParseInt(config.ReadKey("MoveIndex", "0"));
    place.gameIndex = ParseInt(config.ReadKey("GameIndex", "0"));
    place.database = config.ReadKey("Database", "");
    // Any number other than 0 counts as flipped, though saving writes just 0 or 1.
    place.boardFlipped = ParseInt(config.ReadKey("BoardFlipped", "0")) != 0;
}

bool SavedGameFile::Save(RZGame& game, const Place& place) {
    if (!MakeScratchFolder())
        return false;
    const std::string database = (fs::path(scratch) / kDatabaseName).string();
    bool appended = false;
    {
        // The inner scope destroys the database object before its files are packed below.
        RzgDatabase target(SString(database.c_str()), true, false);
        appended = target.AppendGame(&game) == 0;
    }
    if (!appended)
        return false;
    WritePlace(database, place);
    // The partial file lies beside the final one, so the rename stays within one folder and the
    // old file remains until the new archive is complete.
    const std::string partial = GetPath() + ".new";
    std::error_code error;
    // Clears what an interrupted save may have left; a missing file is no error.
    fs::remove(partial, error);
    if (DatabaseArchive::PackDatabase(SString(database.c_str()), SString(partial.c_str())) != 0) {
        fs::remove(partial, error);
        return false;
    }
    fs::rename(partial, GetPath(), error);
    if (error) {
        fs::remove(partial, error);
        return false;
    }
    return true;
}

bool SavedGameFile::Load(RZGame& game, Place& place) {
    std::error_code error;
    if (!fs::is_regular_file(GetPath(), error) || !MakeScratchFolder())
        return false;
    const std::string database = DatabaseArchive(GetPath()).ExtractInto(scratch);
    if (database.empty())
        return false;
    RzgDatabase source(SString(database.c_str()), false, false);
    if (source.GetGameCount() < 1 || source.LoadGame(1, &game, 0) != 0)
        return false;
    // Read last, so that a failed load leaves the caller's place untouched.
    ReadPlace(database, place);
    return true;
}
