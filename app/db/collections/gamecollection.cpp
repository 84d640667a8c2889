/*
 * Stores selections of games and enumerates or counts them in one of three forms. Range and list
 * entries answer from their own data, while a whole-database entry opens its database through the
 * manager in Rewind and GetGameCount. An enumeration is Rewind, then NextGame until it answers -1.
 * FromLibraryItems builds a collection from a database's library instead of from numbers given by
 * the caller. A database opened here is closed again before the function returns.
 */
#include "app/db/collections/gamecollection.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/db/collections/dropdata.h"
#include "app/db/database/databaseopener.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/libraries/libmanager.h"

namespace {

// The game count of the database of the path through the manager; 0 when it does not open or
// no manager is there.
std::int32_t CountGamesOf(const DirEntry& path) {
    DatabaseOpener* manager = GetDatabaseOpener();
    Database* database = manager != nullptr ? manager->OpenDatabase(path.GetFull()) : nullptr;
    if (database == nullptr)
        return 0;
    const std::int32_t count = database->GetGameCount();
    manager->CloseDatabase(database);
    return count;
}

void ShowCollectionHourGlass(bool on) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowHourGlass(on);
}

} // namespace

GameCollectionItem::GameCollectionItem(const DirEntry& databasePath)
    : path(databasePath), wholeDatabase(true) {}

GameCollectionItem::GameCollectionItem(const DirEntry& databasePath, const SortedLONGArr& games)
    : path(databasePath) {
    // Games 5, 6, 7 are kept as the range 5 to 7 without a list, while 5, 7, 8 need the copy.
    // Whether GetList is null later tells the two forms apart.
    if (games.IsConsecutiveRun()) {
        first = *games.At(0);
        last = *games.At(games.GetCount() - 1);
    } else {
        list = std::make_unique<SortedLONGArr>(games);
    }
}

GameCollectionItem::GameCollectionItem(const DirEntry& databasePath, std::int32_t firstGame,
                                       std::int32_t lastGame)
    : path(databasePath), first(firstGame), last(lastGame) {}

GameCollectionItem::GameCollectionItem(const GameCollectionItem& other)
    : path(other.path), first(other.first), last(other.last), wholeDatabase(other.wholeDatabase),
      list(other.list ? std::make_unique<SortedLONGArr>(*other.list) : nullptr),
      position(other.position), wholeCount(other.wholeCount) {}

GameCollectionItem::~GameCollectionItem() = default;

std::int32_t GameCollectionItem::Rewind() {
    position = 0;
    // The count of a whole database comes from the database itself, so that enumerating the
    // entry names every game (a count of 0 would end the enumeration at once).
    wholeCount = wholeDatabase ? CountGamesOf(path) : 0;
    return 0;
}

// The position counts the games already handed out. A whole-database entry answers -1 until Rewind
// has fetched its count, while range and list entries also work without it.
std::int32_t GameCollectionItem::NextGame() {
    if (wholeDatabase) {
        if (position >= wholeCount)
            return -1;
        return ++position;
    }
    if (list) {
        if (position >= list->GetCount())
            return -1;
        return *list->At(position++);
    }
    // The sum is 64-bit so that it can pass last even at the top of the number range: first = last
    // = 2147483647 with position 1 gives 2147483648 and ends the enumeration instead of
    // overflowing.
    const std::int64_t game = std::int64_t(first) + position;
    if (game > last)
        return -1;
    ++position;
    return std::int32_t(game);
}

std::int32_t GameCollectionItem::GetGameCount() const {
    if (wholeDatabase)
        return CountGamesOf(path);
    if (list)
        return list->GetCount();
    // Both ends count: 5 to 9 gives 5 games.
    return last - first + 1;
}

GameCollection::GameCollection(const GameCollection& other) {
    CopyFrom(other);
}

GameCollection& GameCollection::operator=(const GameCollection& other) {
    // Assigning a collection to itself must be skipped, since Clear would empty the source before
    // the copy.
    if (this != &other) {
        Clear();
        CopyFrom(other);
    }
    return *this;
}

void GameCollection::AddWholeDatabase(const DirEntry& path) {
    if (GetCount() < kMaxEntries)
        entries.push_back(std::make_unique<GameCollectionItem>(path));
}

void GameCollection::AddGames(const DirEntry& path, const SortedLONGArr& games) {
    if (GetCount() < kMaxEntries)
        entries.push_back(std::make_unique<GameCollectionItem>(path, games));
}

void GameCollection::AddRange(const DirEntry& path, std::int32_t first, std::int32_t last) {
    if (GetCount() < kMaxEntries)
        entries.push_back(std::make_unique<GameCollectionItem>(path, first, last));
}

std::vector<std::uint8_t> GameCollection::RenderDropData() const {
    return GamesDropData(*this).GetBytes();
}

void GameCollection::RemoveDatabase(const DirEntry& path) {
    std::erase_if(entries, [&path](const auto& entry) { return entry->GetPath() == path; });
}

void GameCollection::Clear() {
    entries.clear();
}

void GameCollection::CopyFrom(const GameCollection& other) {
    for (const auto& entry : other.entries)
        entries.push_back(std::make_unique<GameCollectionItem>(*entry));
}

std::unique_ptr<GameCollection>
GameCollection::FromLibraryItems(const DirEntry& path, std::int32_t kind,
                                 const std::vector<std::int32_t>& items) {
    ShowCollectionHourGlass(true);
    DatabaseOpener* manager = GetDatabaseOpener();
    Database* database = manager != nullptr ? manager->OpenDatabase(path.GetFull()) : nullptr;
    std::unique_ptr<GameCollection> collection;
    RzgDatabase* native = database != nullptr ? database->AsRzgDatabase() : nullptr;
    if (native != nullptr && native->libraries != nullptr) {
        SortedLONGArr games(32);
        for (std::int32_t item : items) {
            // An item without a list adds nothing. Items listing 3, 8 and 5, 8 give 3, 8, 5, 8.
            if (auto ofItem = native->libraries->GetGamesOfItem(kind, item))
                games.AppendAll(*ofItem);
        }
        if (!games.IsEmpty()) {
            collection = std::make_unique<GameCollection>();
            collection->AddGames(path, games);
        }
    }
    // A non-null database implies a manager, so that pointer needs no test. The collection holds
    // its own copy of the game numbers and outlives the close.
    if (database != nullptr)
        manager->CloseDatabase(database);
    ShowCollectionHourGlass(false);
    return collection;
}
