#pragma once
// SavedGameFile: the file "Saved.game" in which the play window keeps the game the user was
// playing across program runs: an archive of a native database of one game with its settings
// file, whose group "AutoStart" gives the place in the game ("MoveIndex", the tree index), the
// game's number and database ("GameIndex", "Database") and the board orientation
// ("BoardFlipped"). Unpacking takes only plain file names into a private folder of its own, and
// saving writes a new file that replaces the old one only once it is complete.
#include "app/chess/rzgame.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <string>

class SavedGameFile {
public:
    // The file's name in the user's program data folder.
    static constexpr const char* kFileName = "Saved.game";
    // The group of the database's settings file.
    static constexpr const char* kGroup = "AutoStart";

    // What the settings file keeps beside the game.
    struct Place {
        std::int32_t moveIndex = 0;
        std::int32_t gameIndex = 0;
        SString database;
        bool boardFlipped = false;
    };

    // The file in the folder.
    explicit SavedGameFile(const DirEntry& folder);
    // A private scratch folder removed with the object.
    ~SavedGameFile();
    SavedGameFile(const SavedGameFile&) = delete;
    SavedGameFile& operator=(const SavedGameFile&) = delete;

    // Writes the game and the place into a new file that replaces the old one; false (the old
    // file kept) when any step failed.
    bool Save(RZGame& game, const Place& place);
    // Reads the first game and the place; false when the file is missing, names a member with a
    // folder or "..", cannot be unpacked, or holds no game that loads.
    bool Load(RZGame& game, Place& place);
    // The path of the file.
    std::string GetPath() const;
    // The place from the settings file beside the database (same name, extension "ini");
    // missing keys and values that are no numbers in range take their defaults.
    static void ReadPlace(const std::string& database, Place& place);

private:
    // Makes the private scratch folder (owner only, unique name), or empties the one made
    // before; false when that failed.
    bool MakeScratchFolder();
    static void WritePlace(const std::string& database, const Place& place);

    std::string folder;
    std::string scratch;
};
