/*
 * Answers the requests of text-item links from a borrowed RzgDatabase, turning its status codes,
 * library results and raw pointers into bools, -1 or owning pointers. Item numbers start at 1
 * while tournament library indexes start at 0. The only state is the reference, so the database
 * must outlive this object.
 */
#include "app/db/database/rzglinkdatabase.h"

#include "app/chess/rztournament.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/libraries/libmanager.h"
#include "app/editor/rzbasetextitem.h"

int RzgLinkDatabase::FindByHeader(GameHeader& header, bool strict) {
    return database.FindByHeader(&header, 1, strict, 0);
}

int RzgLinkDatabase::FindText(const SString& title, RZTournament& tournament) {
    return database.FindTournamentText(title, &tournament);
}

namespace {
// The library kind of tournaments.
constexpr std::int32_t kTournamentKind = 2;
} // namespace

int RzgLinkDatabase::FindTournament(const RZTournament& tournament) {
    if (!database.libraries)
        return -1;
    std::int32_t index = -1;
    if (database.libraries->FindItem(kTournamentKind, tournament, index) != LibResult::kDone)
        return -1;
    return index;
}

bool RzgLinkDatabase::LoadTournament(int index, RZTournament& tournament) {
    // The -1 of a failed FindTournament is refused here; with 5 tournaments, indexes 0 to 4 pass
    // and 5 fails.
    if (!database.libraries || index < 0 ||
        index >= database.libraries->GetItemCount(kTournamentKind))
        return false;
    return database.libraries->GetItem(kTournamentKind, index, tournament) == LibResult::kDone;
}

std::unique_ptr<RZBaseTextItem> RzgLinkDatabase::LoadText(int n) {
    return std::unique_ptr<RZBaseTextItem>(database.LoadTextItem(n));
}

bool RzgLinkDatabase::LoadItemHeader(int n, GameHeader& header) {
    return n >= 1 && n <= database.GetGameCount() && database.LoadHeader(n, &header) == 0;
}

std::vector<int> RzgLinkDatabase::GetTextNumbers() {
    std::vector<int> numbers;
    GameHeader header;
    const int count = database.GetGameCount();
    // An item whose header fails to load is skipped, so the ascending list can lack a text.
    for (int n = 1; n <= count; ++n)
        if (database.LoadHeader(n, &header) == 0 &&
            (header.record.Kind() == HeaderRecord::KindText))
            numbers.push_back(n);
    return numbers;
}

SString RzgLinkDatabase::GetMainFilePath() const {
    return database.path;
}

const void* RzgLinkDatabase::GetIdentifier() const {
    // The cast comes first because a void pointer keeps only an address: identifiers compare equal
    // only when taken from the same base type.
    return static_cast<const Database*>(&database);
}

int RzgLinkDatabase::GetGameCount() {
    return database.GetGameCount();
}

DirEntry RzgLinkDatabase::GetMediaFilePath(const SString& name, int type) {
    // The call below needs its leading ::, since the plain name would find this member instead of
    // the free function.
    DirEntry path;
    ::GetMediaFilePath(&database, &path, name, type);
    return path;
}

bool RzgLinkDatabase::CopyMediaFileFrom(TextLinkDatabase& source, const SString& name,
                                        SString& newName, int type) {
    // A source of another kind gives null, and the caller gets false with an emptied name.
    auto* native = dynamic_cast<RzgLinkDatabase*>(&source);
    if (native == nullptr) {
        newName = SString();
        return false;
    }
    return database.CopyMediaFileFrom(&native->GetDatabase(), name, &newName, type);
}
