#pragma once
// Which games of a source database a copy or an import takes, into which target and with which
// parameters: either an own list of game numbers or the range from first to last game.
#include "app/db/files/sortedlongarr.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

class Database;
class GameCollectionItem;
struct ImportParameters;

class GameCopyOptions {
public:
    // Every game of the database (first 1, last its game count), no texts.
    GameCopyOptions(Database* database, ImportParameters* parameters);
    // The games of the collection entry: a list entry gives an own copy of its list, a whole
    // database the range 1 to its game count, a range entry its range. An empty source title
    // becomes the database's title.
    GameCopyOptions(Database* database, SortedLONGArr* selection, const GameCollectionItem& entry,
                    ImportParameters* parameters, const SString& sourceTitle,
                    const SString& description);
    virtual ~GameCopyOptions();
    GameCopyOptions(const GameCopyOptions&) = delete;
    GameCopyOptions& operator=(const GameCopyOptions&) = delete;

    // The own list of game numbers, null when the games are the range first to last.
    const SortedLONGArr* GetOwnSelection() const { return ownSelection.get(); }

    Database* source;             // not owned
    Database* target = nullptr;   // not owned; set by the caller of a copy
    SortedLONGArr* selection;     // the caller's selection, not owned, may be null
    ImportParameters* parameters; // not owned
    SString description;          // the target's title
    SString sourceTitle;          // the source's title
    std::int32_t first = 1;       // the range, both inclusive, when there is no own list
    std::int32_t last = 0;

private:
    std::unique_ptr<SortedLONGArr> ownSelection;
};
