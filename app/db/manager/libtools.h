#pragma once
// Tools over the header libraries of a native database: replacing one player by another
// throughout the database's games; collecting the files of a folder.
#include <cstdint>

class DirEntry;
class DirEntryList;
class LibManager;
class RZPlayer;
class RzgDatabase;
class SortedLONGArr;

class LibTools {
public:
    // The tools on the database and its libraries (not owned).
    explicit LibTools(RzgDatabase* database);

    // Moves the games (all games of the old player without a list) from the old player's entry
    // to the new player's, rewriting their headers with the number (negative: unchanged) and
    // the team index (-1: unchanged). A new name gets a new entry; an existing other entry is
    // used after the user agreed (when ask is set). Broadcasts event 67 for the games and the
    // player-library events 84/85/86. EC_OK, also when the user declined; EC_NO_FILE without
    // a database or its libraries; the code of a failed entry insertion; EC_WRITE_FAILED when
    // a game's header could not be rewritten (the other games are rewritten).
    std::int32_t ReplacePlayer(const RZPlayer& oldPlayer, const RZPlayer& newPlayer,
                               std::int32_t number, std::int32_t teamIndex, SortedLONGArr* games,
                               bool ask);

private:
    RzgDatabase* database;
    LibManager* libraries;
};

// Adds every plain file of the folder (not its sub-folders) with the tag to the list.
void CollectFolderFiles(DirEntryList& list, const DirEntry& folder, std::uint16_t tag);
