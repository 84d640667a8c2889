/*
 * Ties the entry libraries of a database to its index cache, so that the game count of an entry
 * and its list of games change together. A public call turns the kind bit into an index; WithTyped
 * then picks the typed library, and simpler calls go through the base class by GetLibrary. Changes
 * go to the library first and to the cache, where there is one, afterwards. Header registration
 * and release are built from these single steps, with a rollback when registration fails. Copying
 * from another database needs BeginCopyFrom first, then MapItem for each reference, then
 * FlushPendingReferences, because MapItem only queues repeated references.
 */
#include "app/db/libraries/libmanager.h"

#include "app/core/feedback/feedbackmanager.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// Extension letter of each kind index.
constexpr const char kLetters[] = {'p', 't', 's', 'c', 'e'};

// A dot counts as the start of an extension only when it lies after the last slash. With "cit",
// "a/base.x" becomes "a/base.cit", while "a.b/base" keeps its folder name and becomes
// "a.b/base.cit".
SString WithExtension(const SString& path, const char* extension) {
    std::string text = path.GetStr();
    const std::size_t dot = text.find_last_of('.');
    const std::size_t slash = text.find_last_of("/\\");
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        text.erase(dot);
    return SString((text + "." + extension).c_str());
}

// Calls fn(library, entry-type tag) for the typed library of a kind index; 23 when there is
// no such library.
template <typename Fn>
std::int32_t WithTyped(std::int32_t index, PlayerLib* p, TournamentLib* t, SourceLib* s,
                       AnnotatorLib* a, TeamLib* e, Fn fn) {
    // The second argument of fn is a default entry that serves only for its type, which the
    // lambdas take with decltype. A null team library gives kBadKind, the other four give
    // kMissing.
    switch (index) {
    case 0:
        return p ? fn(*p, RZPlayer()) : LibResult::kMissing;
    case 1:
        return t ? fn(*t, RZTournament()) : LibResult::kMissing;
    case 2:
        return s ? fn(*s, RZSource()) : LibResult::kMissing;
    case 3:
        return a ? fn(*a, RZAnnotator()) : LibResult::kMissing;
    case 4:
        return e ? fn(*e, RZTeam()) : LibResult::kBadKind;
    default:
        return LibResult::kBadKind;
    }
}

// Tells the user that the index cache outgrew the libraries and is dropped.
void ReportOutgrownCache(const SString& file, std::int32_t records, std::int32_t entries) {
    // Without a feedback manager the message is skipped; the caller removes the cache either way.
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback == nullptr)
        return;
    SString text = file;
    text += ":\nThe library index cache holds ";
    text += static_cast<int>(records);
    text += " records, but no library has more than ";
    text += static_cast<int>(entries);
    text += " entries (a damaged game header makes it grow so), so its lists cannot be "
            "trusted. It is removed; the games of an entry are found by reading the game "
            "headers until the cache is built again.";
    feedback->ShowError(text);
}

} // namespace

// The order must match the parameters of WithTyped, which is that of the kind indexes: sources (2)
// come before annotators (3), unlike in the constructors.
#define LIBS players.get(), tournaments.get(), sources.get(), annotators.get(), teams.get()

LibManager::LibManager(const SString& path, bool create, bool teamsAllowed) {
    players = std::make_unique<PlayerLib>(path, create);
    tournaments = std::make_unique<TournamentLib>(path, create, teamsAllowed);
    annotators = std::make_unique<AnnotatorLib>(path, create);
    sources = std::make_unique<SourceLib>(path, create);
    teams = std::make_unique<TeamLib>(path, create);
    // The unusable library object is destroyed before a second one is created on the same path. If
    // that one is neither at status 0 nor 3, teams stays null, which the other methods take as a
    // database without teams. When teams are not allowed, an unusable library stays in place with
    // its status.
    if (teams->Status != 0 && teamsAllowed) {
        teams.reset();
        teams = std::make_unique<TeamLib>(path, true);
        if (teams->Status != 0 && teams->Status != 3)
            teams.reset();
    }
    // Must come after the libraries, since OpenIndexCache compares the cache's record count with
    // their entry counts.
    OpenIndexCache(path, create);
}

LibManager::LibManager(const SString& path, const SString& prefix) {
    const auto ext = [&](std::int32_t index) {
        // The letter is taken by kind index, not by the order of the lines below: prefix "x" gives
        // "xs" for index 2 (sources) and "xc" for index 3 (annotators).
        return SString((std::string(prefix.GetStr()) + kLetters[index]).c_str());
    };
    players = std::make_unique<PlayerLib>(path, ext(0), false);
    tournaments = std::make_unique<TournamentLib>(path, ext(1), false);
    annotators = std::make_unique<AnnotatorLib>(path, ext(3), false);
    sources = std::make_unique<SourceLib>(path, ext(2), false);
    teams = std::make_unique<TeamLib>(path, ext(4), false);
    // Opened directly and not through OpenIndexCache, so the status and record count tests made
    // there do not apply, and the pointer is set whatever the status.
    cache = std::make_unique<IndexCacheFile>(path, false, SString("cib"), SString("cit"));
}

LibManager::~LibManager() = default;

// Takes exactly one kind bit. A mask of several, such as 3, gives -1, for which GetLibrary returns
// null and WithTyped returns kBadKind.
std::int32_t LibManager::KindToIndex(std::int32_t kind) {
    switch (kind) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 4:
        return 2;
    case 8:
        return 3;
    case 16:
        return 4;
    default:
        return -1;
    }
}

// An index of -1 also gives 1, the player kind, so a failed KindToIndex must be caught before its
// result is turned back into a kind.
std::int32_t LibManager::IndexToKind(std::int32_t index) {
    return index >= 1 && index <= 4 ? 1 << index : 1;
}

HeaderLib* LibManager::GetLibrary(std::int32_t index) const {
    switch (index) {
    case 0:
        return players.get();
    case 1:
        return tournaments.get();
    case 2:
        return sources.get();
    case 3:
        return annotators.get();
    case 4:
        return teams.get();
    default:
        return nullptr;
    }
}

// Teams (index 4) are left out because a database may do without them. The first loop ends before
// any status is read, so the second can use the pointers freely.
std::int32_t LibManager::CheckLibraries() {
    for (std::int32_t i = 0; i < 4; ++i)
        if (!GetLibrary(i))
            return LibResult::kMissing;
    for (std::int32_t i = 0; i < 4; ++i)
        if (GetLibrary(i)->Status != 0)
            return LibResult::kIoError;
    return 0;
}

// Stops at the first failure; files opened for writing before it stay open that way. Missing and
// unusable libraries are passed over and do not fail the call.
std::int32_t LibManager::OpenForWriting() {
    for (std::int32_t i = 0; i < 5; ++i) {
        HeaderLib* lib = GetLibrary(i);
        if (lib && lib->Status == 0 && lib->OpenForWriting() != 0)
            return LibResult::kNotWritable;
    }
    // The cache consists of two files, its records and its game lists, and both must be writable.
    if (cache && (cache->GetStatus() == 0 || cache->GetStatus() == 3) &&
        (cache->Open(2) != 0 || cache->GetListFile().Open(2) != 0))
        return LibResult::kNotWritable;
    return 0;
}

void LibManager::OpenIndexCache(const SString& path, bool create) {
    cache = std::make_unique<IndexCacheFile>(path, create, SString("cib"), SString("cit"));
    // A new cache object has not been switched to buffering yet. With an old true value left here,
    // the next BufferAppendRun(true) would return early and never switch it on.
    cacheBuffered = false;
    if (cache->GetStatus() != 0 && cache->GetStatus() != 3) {
        cache.reset();
        return;
    }
    // Records are written only for numbers of library entries: more records than the largest
    // library has entries were written from a number no entry has (a damaged header's, by an
    // earlier version that extended the cache on a read), and nothing vouches for them.
    const std::int32_t records = cache->GetBlockCount();
    const std::int32_t entries = LargestItemLimit();
    // With 800 entries in the largest library, 800 records are accepted and 801 cause the removal.
    if (records > entries) {
        ReportOutgrownCache(WithExtension(path, "cit"), records, entries);
        DeleteIndexCache(path);
    }
}

// ItemLimit gives the largest 32-bit number for a library that is missing or has a negative node
// count. One such library therefore makes the result that number, and OpenIndexCache then keeps a
// cache of any size.
std::int32_t LibManager::LargestItemLimit() {
    std::int32_t largest = 0;
    for (std::int32_t index = 0; index < 5; ++index)
        largest = std::max(largest, ItemLimit(IndexToKind(index)));
    return largest;
}

void LibManager::DeleteIndexCache(const SString& path) {
    // The cache object is destroyed before its files are removed, since some platforms refuse to
    // delete a file that is still open.
    cache.reset();
    cacheBuffered = false;
    // With an error code the remove calls report a failure there instead of throwing; a file that
    // does not exist is no error.
    std::error_code error;
    std::filesystem::remove(WithExtension(path, "cib").GetStr(), error);
    std::filesystem::remove(WithExtension(path, "cit").GetStr(), error);
}

// Kind bits can be combined: 5 flushes players and sources. The cache is flushed for any mask,
// even 0.
void LibManager::Flush(std::int32_t kindMask) {
    for (std::int32_t i = 0; i < 5; ++i)
        if ((kindMask & IndexToKind(i)) && GetLibrary(i))
            GetLibrary(i)->Flush();
    FlushIndexCache();
}

// A failure does not end the loop: the remaining libraries are still written, and the first
// nonzero code is returned.
std::int32_t LibManager::WritePending() {
    std::int32_t first = 0;
    for (std::int32_t i = 0; i < 5; ++i) {
        HeaderLib* library = GetLibrary(i);
        if (library && library->Status == 0) {
            const std::int32_t result = library->WritePending();
            if (first == 0)
                first = result;
        }
    }
    if (cache && cacheBuffered)
        cache->WriteCached();
    return first;
}

// The libraries are told on each call, but the cache only when its state changes, which
// cacheBuffered records. WritePending relies on the same flag to know whether the cache holds
// unwritten lists.
void LibManager::BufferAppendRun(bool on) {
    for (std::int32_t i = 0; i < 5; ++i)
        if (HeaderLib* library = GetLibrary(i); library && library->Status == 0)
            library->DeferWrites(on);
    if (!cache || on == cacheBuffered)
        return;
    cache->SetCacheBoth(on, true);
    cacheBuffered = on;
}

void LibManager::FlushIndexCache() {
    if (cache)
        cache->Shutdown();
}

std::int64_t LibManager::GetFileSize() {
    std::int64_t total = 0;
    for (std::int32_t i = 0; i < 5; ++i)
        if (GetLibrary(i))
            total += GetLibrary(i)->GetFileSize();
    return total;
}

std::int32_t LibManager::GetItem(std::int32_t kind, std::int32_t item, HeaderLibItem& entry) {
    HeaderLib* lib = GetLibrary(KindToIndex(kind));
    // A bad kind also leaves lib null, so the kind is tested first to keep kBadKind apart from
    // kMissing.
    const std::int32_t rc = KindToIndex(kind) < 0 ? LibResult::kBadKind
                            : !lib                ? LibResult::kMissing
                                                  : lib->ReadItem(entry, item);
    if (rc != 0)
        MarkUnreadable(kind, entry);
    return rc;
}

// The dynamic type of the entry chooses the placeholder, not the kind argument.
void LibManager::MarkUnreadable(std::int32_t kind, HeaderLibItem& entry) {
    const SString unreadable("Unreadable");
    if (auto* player = dynamic_cast<RZPlayer*>(&entry)) {
        *player = RZPlayer(unreadable, SString(""));
    } else if (auto* tournament = dynamic_cast<RZTournament*>(&entry)) {
        *tournament = RZTournament(unreadable, 1996);
    } else if (auto* source = dynamic_cast<RZSource*>(&entry)) {
        *source = RZSource(unreadable);
    } else if (auto* annotator = dynamic_cast<RZAnnotator*>(&entry)) {
        *annotator = RZAnnotator(unreadable);
    } else if (auto* team = dynamic_cast<RZTeam*>(&entry)) {
        team->SetName(unreadable);
        // A team is only renamed and leaves here, before the counters are cleared below.
        return;
    }
    (void)kind;
    entry.FirstGame = 0;
    entry.GameCount = 0;
}

// The entry's dynamic type must match the kind, else the result is kBadKind and item is not
// written, so callers set item beforehand. The record that the library fills in is discarded; only
// the number is passed on.
std::int32_t LibManager::FindItem(std::int32_t kind, const HeaderLibItem& entry,
                                  std::int32_t& item) {
    return WithTyped(KindToIndex(kind), LIBS, [&](auto& lib, auto tag) {
        const auto* typed = dynamic_cast<const decltype(tag)*>(&entry);
        if (!typed)
            return LibResult::kBadKind;
        decltype(tag) record;
        return lib.FindItem(*typed, record, item);
    });
}

std::int32_t LibManager::GetItemCount(std::int32_t kind) {
    const std::int32_t index = KindToIndex(kind);
    if (index < 0)
        return -1;
    return GetLibrary(index) ? GetLibrary(index)->GetNodeCount() : 0;
}

std::int32_t LibManager::GetLiveItemCount(std::int32_t kind) {
    const std::int32_t index = KindToIndex(kind);
    if (index < 0)
        return -1;
    return GetLibrary(index) ? GetLibrary(index)->GetLiveCount() : 0;
}

std::int32_t LibManager::ItemLimit(std::int32_t kind) {
    HeaderLib* lib = GetLibrary(KindToIndex(kind));
    const std::int32_t slots = lib ? lib->GetNodeCount() : -1;
    return slots >= 0 ? slots : std::numeric_limits<std::int32_t>::max();
}

std::int32_t LibManager::CheckItemNumber(std::int32_t kind, std::int32_t item) {
    if (KindToIndex(kind) < 0)
        return LibResult::kBadKind;
    // A library with 800 slots accepts 0 to 799. When the limit is unknown, any number from 0 up
    // to just below the 32-bit maximum passes.
    return item >= 0 && item < ItemLimit(kind) ? LibResult::kDone : LibResult::kBadIndex;
}

std::int32_t LibManager::IsInvalidItem(std::int32_t kind, std::int32_t item) {
    const std::int32_t index = KindToIndex(kind);
    if (index < 0)
        return LibResult::kNotFound;
    return GetLibrary(index) ? GetLibrary(index)->IsInvalidIndex(item) : 0;
}

std::int32_t LibManager::GetRefs(std::int32_t kind, std::int32_t item, std::uint32_t& firstGame,
                                 std::uint32_t& gameCount) {
    HeaderLib* lib = GetLibrary(KindToIndex(kind));
    return lib ? lib->GetRefs(item, firstGame, gameCount) : LibResult::kBadKind;
}

std::int32_t LibManager::GetLastGame(std::int32_t kind, std::int32_t item) {
    const std::int32_t index = KindToIndex(kind);
    if (!cache || item == -1 || index < 0)
        return -1;
    return cache->GetLastGame(index, item);
}

std::unique_ptr<SortedLONGArr> LibManager::GetGamesOfItem(std::int32_t kind, std::int32_t item) {
    const std::int32_t index = KindToIndex(kind);
    // The number is tested before the cache is asked, so that a damaged one cannot reach it as a
    // record number.
    if (!cache || CheckItemNumber(kind, item) != LibResult::kDone)
        return nullptr;
    // The counters start at 0 because the result of GetRefs is not looked at: if it fails without
    // writing them, the cache gets a count of 0.
    std::uint32_t first = 0, count = 0;
    GetRefs(kind, item, first, count);
    return cache->GetGames(index, item, std::int32_t(count));
}

std::int32_t LibManager::GetSortPosition(std::int32_t kind, std::int32_t item) {
    HeaderLib* lib = GetLibrary(KindToIndex(kind));
    return lib ? lib->SortPosition(item) : 0;
}

bool LibManager::BuildSortCache(std::int32_t kind, bool showProgress) {
    HeaderLib* lib = GetLibrary(KindToIndex(kind));
    return lib && lib->BuildSortCache(showProgress) == 0;
}

void LibManager::ReleaseSortCache(std::int32_t kind) {
    if (HeaderLib* lib = GetLibrary(KindToIndex(kind)))
        lib->ReleaseSortCache();
}

std::int32_t LibManager::ChooseFromList(std::int32_t kind, const SString& text, void* parent) {
    HeaderLib* lib = GetLibrary(KindToIndex(kind));
    return lib ? lib->ChooseFromList(text, parent) : -1;
}

// The index cache is not touched, because no single game comes with the entry; its game lists have
// to be supplied separately.
std::int32_t LibManager::InsertItem(std::int32_t kind, const HeaderLibItem& entry) {
    return WithTyped(KindToIndex(kind), LIBS, [&](auto& lib, auto tag) {
        const auto* typed = dynamic_cast<const decltype(tag)*>(&entry);
        return typed ? lib.InsertItem(*typed) : LibResult::kBadKind;
    });
}

template <typename Library, typename Item>
std::int32_t LibManager::AddToLibrary(Library* library, std::int32_t index, Item& entry,
                                      std::int32_t& item, std::int32_t game, bool fromEnd) {
    // Cleared first, so that a failure never leaves the number of an earlier call in the caller's
    // variable. RegisterHeaderItems depends on this, as it uses one variable for all its steps.
    item = -1;
    if (!library)
        return LibResult::kMissing;
    const std::int32_t rc = library->AddItem(entry, item, std::uint32_t(game));
    // The game is listed only after the library has counted it; otherwise a failed step would
    // leave a game in the cache that the entry does not have.
    if (rc == 0 && item != -1 && cache)
        fromEnd ? cache->AppendGame(index, item, game) : cache->InsertGame(index, item, game);
    return rc;
}

std::int32_t LibManager::FindOrAddItem(std::int32_t kind, HeaderLibItem& entry, std::int32_t& item,
                                       std::int32_t game, bool fromEnd) {
    item = -1;
    const std::int32_t index = KindToIndex(kind);
    return WithTyped(index, LIBS, [&](auto& lib, auto tag) {
        auto* typed = dynamic_cast<decltype(tag)*>(&entry);
        return typed ? AddToLibrary(&lib, index, *typed, item, game, fromEnd) : LibResult::kBadKind;
    });
}

std::int32_t LibManager::AddReference(std::int32_t kind, std::int32_t item, std::int32_t game,
                                      bool fromEnd) {
    const std::int32_t index = KindToIndex(kind);
    // The entry is addressed by number, so no key is looked up and no entry type is needed. The
    // cache follows only when the library accepted the game.
    const std::int32_t rc = WithTyped(
        index, LIBS, [&](auto& lib, auto) { return lib.AddGameAt(item, std::uint32_t(game)); });
    if (rc == 0 && cache)
        fromEnd ? cache->AppendGame(index, item, game) : cache->InsertGame(index, item, game);
    return rc;
}

// For callers that list the games in the cache themselves, as FlushPendingReferences does for a
// whole group at once.
std::int32_t LibManager::AddToGameCount(std::int32_t kind, std::int32_t item, std::int32_t n) {
    return WithTyped(KindToIndex(kind), LIBS,
                     [&](auto& lib, auto) { return lib.AddToGameCountAt(item, n); });
}

std::int32_t LibManager::ReleaseReference(std::int32_t kind, const HeaderLibItem& entry,
                                          std::int32_t game) {
    const std::int32_t index = KindToIndex(kind);
    std::int32_t second = 0;
    std::int32_t found = -1;
    // The second game has to be read before the release, while the list still holds the game being
    // released. This needs the entry's number early, hence the extra look-up. Without a cache or a
    // found entry, 0 is passed on.
    if (cache && FindItem(kind, entry, found) == 0)
        second = cache->GetSecondGame(index, found);
    std::int32_t item = -1;
    const std::int32_t rc = WithTyped(index, LIBS, [&](auto& lib, auto tag) {
        const auto* typed = dynamic_cast<const decltype(tag)*>(&entry);
        return typed ? lib.ReleaseGame(*typed, item, std::uint32_t(game), std::uint32_t(second))
                     : LibResult::kBadKind;
    });
    // ReleaseGame finds the entry by its key and reports the number in item; while that is -1
    // there is no list to change.
    if (rc == 0 && item != -1 && cache)
        cache->RemoveGame(index, item, game);
    return rc;
}

std::int32_t LibManager::ReleaseReferenceAt(std::int32_t kind, std::int32_t item,
                                            std::int32_t game) {
    const std::int32_t index = KindToIndex(kind);
    // The index goes straight to the cache as an argument, so a bad kind (-1) is held back here
    // and again below.
    const std::int32_t second = cache && index >= 0 ? cache->GetSecondGame(index, item) : 0;
    const std::int32_t rc = WithTyped(index, LIBS, [&](auto& lib, auto) {
        return lib.ReleaseGameAt(item, std::uint32_t(game), std::uint32_t(second));
    });
    if (cache && index >= 0)
        cache->RemoveGame(index, item, game);
    return rc;
}

void LibManager::MergeItems(std::int32_t kind, std::int32_t from, std::int32_t into) {
    const std::int32_t index = KindToIndex(kind);
    HeaderLib* lib = GetLibrary(index);
    if (!lib)
        return;
    // Library entry and cache list are merged in one call, so that the games of the vanished entry
    // remain reachable under the remaining one. Without a library neither is changed.
    lib->Merge(from, into);
    if (cache)
        cache->MergeLists(index, from, into);
}

bool LibManager::MoveReferences(std::int32_t kind, std::int32_t from, std::int32_t to,
                                const std::vector<std::int32_t>* games) {
    if (!games) {
        MergeItems(kind, from, to);
        return true;
    }
    // Single games are moved only with a cache; without one, or with an empty list, nothing
    // changes and the result is false.
    if (!cache || games->empty())
        return false;
    bool emptied = false;
    for (std::int32_t game : *games) {
        AddReference(kind, to, game, false);
        std::uint32_t first = 0, count = 0;
        // The count is read before the release, so 1 means that this release takes the last game.
        // Moving all of 3 games reads 3, 2 and 1, and the third round sets emptied.
        if (GetRefs(kind, from, first, count) == 0 && count == 1)
            emptied = true;
        ReleaseReferenceAt(kind, from, game);
    }
    return emptied;
}

std::int32_t LibManager::RegisterHeaderItems(GameHeader& header, std::int32_t game, bool fromEnd) {
    const bool isGame = header.record.Kind() == HeaderRecord::KindGame;
    if (!isGame && !(header.record.Kind() == HeaderRecord::KindText))
        return 0;
    // The entries registered so far (two players, tournament, source, annotator, two teams):
    // a failure (a full disk) releases them again, so that the libraries count no game that
    // the caller could not store.
    std::array<std::pair<std::int32_t, const HeaderLibItem*>, 7> registered;
    // The array holds pointers into the caller's header, so the entries stay valid for the
    // rollback at the end.
    std::size_t registeredCount = 0;
    std::int32_t n = -1;
    // Only successful steps are recorded for the rollback. A failed step leaves n at -1, and the
    // comma expressions below store that in the header, so no stale number remains for it.
    auto add = [&](auto* library, std::int32_t kind, auto& entry) {
        const std::int32_t rc = AddToLibrary(library, KindToIndex(kind), entry, n, game, fromEnd);
        if (rc == 0)
            registered[registeredCount++] = {kind, &entry};
        return rc;
    };
    std::int32_t rc = 0;
    if (isGame) {
        rc = add(players.get(), 1, header.whitePlayer);
        header.SetWhitePlayerIndex(n);
        if (rc == 0)
            rc = add(players.get(), 1, header.blackPlayer), header.SetBlackPlayerIndex(n);
    }
    if (rc == 0)
        rc = add(tournaments.get(), 2, header.tournament), header.SetTournamentIndex(n);
    if (rc == 0)
        rc = add(sources.get(), 4, header.source), header.SetSourceIndex(n);
    if (rc == 0)
        rc = add(annotators.get(), 8, header.annotator), header.SetAnnotatorIndex(n);
    for (const bool white : {true, false}) {
        if (rc != 0 || !isGame || !teams)
            break;
        RZTeam& team = white ? header.whiteTeam : header.blackTeam;
        // An empty team name skips the add, and n would still hold the number of the annotator or
        // the other team; -1 marks the side as having no team.
        n = -1;
        if (team.GetName().Len() != 0)
            rc = add(teams.get(), 16, team);
        white ? header.SetWhiteTeamIndex(n) : header.SetBlackTeamIndex(n);
    }
    // Releases in reverse order and by key. The results of the releases are dropped, so the caller
    // gets the code of the step that failed.
    while (rc != 0 && registeredCount > 0) {
        const auto& [kind, entry] = registered[--registeredCount];
        ReleaseReference(kind, *entry, game);
    }
    return rc;
}

// The four main libraries are set by both constructors and never reset, so only teams is tested
// for null.
std::int32_t LibManager::LoadHeaderItems(GameHeader& header) {
    if ((header.record.Kind() == HeaderRecord::KindGame)) {
        players->ReadItem(header.whitePlayer, header.GetWhitePlayerIndex());
        players->ReadItem(header.blackPlayer, header.GetBlackPlayerIndex());
    } else if (!(header.record.Kind() == HeaderRecord::KindText)) {
        return 0;
    }
    annotators->ReadItem(header.annotator, header.GetAnnotatorIndex());
    tournaments->ReadItem(header.tournament, header.GetTournamentIndex());
    sources->ReadItem(header.source, header.GetSourceIndex());
    if ((header.record.Kind() == HeaderRecord::KindGame) && teams) {
        for (const bool white : {true, false}) {
            RZTeam& team = white ? header.whiteTeam : header.blackTeam;
            const std::int32_t n = white ? header.GetWhiteTeamIndex() : header.GetBlackTeamIndex();
            // -1 stands for no team, as RegisterHeaderItems stores it. The name is cleared so that
            // a reused header does not keep the team of an earlier game.
            if (n == -1)
                team.SetName(SString(""));
            else
                teams->ReadItem(team, n);
        }
    }
    return 0;
}

// Entries are released by key, not by the stored numbers, so the header must hold its entries, for
// instance from LoadHeaderItems. The first failure ends the work, and references released before
// it are not restored.
std::int32_t LibManager::ReleaseHeaderItems(GameHeader& header) {
    const std::int32_t game = header.gameNumber;
    std::int32_t rc = 0;
    if ((header.record.Kind() == HeaderRecord::KindGame)) {
        rc = ReleaseReference(1, header.whitePlayer, game);
        if (rc == 0)
            rc = ReleaseReference(1, header.blackPlayer, game);
        for (const bool white : {true, false}) {
            const RZTeam& team = white ? header.whiteTeam : header.blackTeam;
            const std::int32_t n = white ? header.GetWhiteTeamIndex() : header.GetBlackTeamIndex();
            // A side with neither a name nor a number was never registered, so it has nothing to
            // release.
            if (rc == 0 && teams && (team.GetName().Len() != 0 || n != -1))
                rc = ReleaseReference(16, team, game);
        }
    } else if (!(header.record.Kind() == HeaderRecord::KindText)) {
        return 0;
    }
    if (rc == 0)
        rc = ReleaseReference(2, header.tournament, game);
    if (rc == 0)
        rc = ReleaseReference(8, header.annotator, game);
    if (rc == 0)
        rc = ReleaseReference(4, header.source, game);
    return rc;
}

std::int32_t LibManager::BeginCopyFrom(LibManager& other, const SString& otherPath,
                                       std::int32_t n) {
    // A further call with the same path keeps the maps and the queue, so entries mapped for one
    // batch of games are known to the next.
    if (copiedPath.Len() != 0 && std::string(copiedPath.GetStr()) == otherPath.GetStr())
        return 0;
    copiedPath = otherPath;
    // -1 marks an entry not mapped yet. The maximum with 0 covers a negative count: -1 still gives
    // a map of one place, and 500 entries give 501.
    for (std::int32_t i = 0; i < 5; ++i)
        itemMaps[i].assign(std::size_t(std::max(other.GetItemCount(IndexToKind(i)), 0) + 1), -1);
    if (cache)
        cache->SetTableCapacity(std::max(GetItemCount(1), other.GetItemCount(1)), 100000);
    // References still queued are dropped here, so FlushPendingReferences must run before copying
    // starts from another path.
    pending.clear();
    // Room for seven references per game: two players, tournament, source, annotator and two
    // teams. It only saves reallocation and is no limit.
    pending.reserve(std::size_t(std::max(n, 0)) * 7);
    return 0;
}

std::int32_t LibManager::MapItem(std::int32_t kind, std::int32_t otherItem, LibManager& other,
                                 std::int32_t game) {
    // The number comes from the other database and is used as a subscript below, so it is checked
    // against the map first.
    const std::int32_t index = KindToIndex(kind);
    if (index < 0 || otherItem < 0 || std::size_t(otherItem) >= itemMaps[index].size())
        return -1;
    std::int32_t& mapped = itemMaps[index][std::size_t(otherItem)];
    // Only the first use of an entry goes through the library and counts its game at once. Later
    // uses just queue the game, which saves a look-up and a cache change for each. The key holds
    // index and number together: source (index 2) number 37 gives 372.
    if (mapped != -1) {
        pending.emplace_back(index + 10 * mapped, game);
        return mapped;
    }
    HeaderLib* lib = GetLibrary(index);
    if (!lib)
        return -1;
    // NewItem supplies an entry of the library's own type, which FindOrAddItem needs for its cast.
    // If the other database cannot read the entry, the map keeps -1 and the next use tries again.
    std::unique_ptr<HeaderLibItem> entry = lib->NewItem();
    if (other.GetItem(kind, otherItem, *entry) != 0)
        return -1;
    std::int32_t n = -1;
    const std::int32_t rc = FindOrAddItem(kind, *entry, n, game, true);
    mapped = n;
    return rc == 0 ? n : -1;
}

void LibManager::FlushPendingReferences() {
    if (pending.empty())
        return;
    // Sorting brings the references of an entry together, with their games ascending. (372, 9),
    // (10, 4), (372, 5) becomes (10, 4), (372, 5), (372, 9): player 1 gains game 4, and source 37
    // gains games 5 and 9.
    std::sort(pending.begin(), pending.end());
    SortedLONGArr games;
    const auto apply = [&](std::int32_t key) {
        if (games.IsEmpty())
            return;
        if (cache)
            cache->AppendGames(key % 10, key / 10, games);
        // Raises the count only. AddReference would list the games in the cache a second time,
        // after AppendGames has just done so.
        AddToGameCount(IndexToKind(key % 10), key / 10, games.GetCount());
        games = SortedLONGArr();
    };
    std::int32_t key = pending.front().first;
    for (const auto& [pairKey, game] : pending) {
        // A new key ends the group collected so far, which is applied before the first game of the
        // next one is added.
        if (pairKey != key) {
            apply(key);
            key = pairKey;
        }
        games.Append(game);
    }
    // No key change follows the last group, so it is applied here; without this call its games
    // would be lost when the queue is cleared.
    apply(key);
    pending.clear();
}
