/*
 * Resolves a game selection once, at construction: the range ends are plain numbers and a list is
 * copied, so later changes to the entry have no effect. The databases, parameters and caller's
 * selection are only borrowed.
 */
#include "app/db/collections/gamecopyoptions.h"

#include "app/db/collections/gamecollection.h"
#include "app/db/database/database.h"
#include "app/db/database/databasekind.h"

GameCopyOptions::GameCopyOptions(Database* database, ImportParameters* parameters)
    : source(database), selection(nullptr), parameters(parameters),
      last(database != nullptr ? database->GetGameCount() : 0) {}

GameCopyOptions::GameCopyOptions(Database* database, SortedLONGArr* selection,
                                 const GameCollectionItem& entry, ImportParameters* parameters,
                                 const SString& sourceTitle, const SString& description)
    : source(database), selection(selection), parameters(parameters), description(description),
      sourceTitle(sourceTitle) {
    if (const SortedLONGArr* list = entry.GetList()) {
        // The range keeps its defaults 1 to 0 here, which is empty, so users must ask
        // GetOwnSelection before the range.
        ownSelection = std::make_unique<SortedLONGArr>(*list);
    } else if (entry.IsWholeDatabase()) {
        last = database != nullptr ? database->GetGameCount() : 0;
    } else {
        first = entry.GetFirst();
        last = entry.GetLast();
    }
    // The member is named through this because the parameter of the same name hides it.
    if (this->sourceTitle.Len() == 0 && database != nullptr)
        this->sourceTitle = GetDatabaseTitle(DirEntry(database->path));
}

GameCopyOptions::~GameCopyOptions() = default;
