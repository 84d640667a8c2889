// The search of a native database: the candidates of the search booster, a scan of the games
// the booster does not cover, and the pass over the variations.
#include "app/db/database/rzgdatabase.h"

#include "app/chess/gamereplaybuffer.h"
#include "app/chess/headerrecord.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/log/programlog.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/headerprefilter.h"
#include "app/db/files/filestatus.h"
#include "app/db/libraries/annotatorlib.h"
#include "app/db/libraries/libmanager.h"
#include "app/db/libraries/playerlib.h"
#include "app/db/libraries/sourcelib.h"
#include "app/db/libraries/tournamentlib.h"
#include "app/db/members/filerzh.h"
#include "app/db/members/filerzhextend.h"
#include "app/db/members/storedrecordblock.h"
#include "app/db/search/filecgi.h"
#include "app/db/search/filerzgi.h"
#include "app/db/search/searchjob.h"

#include <algorithm>
#include <array>
#include <exception>
#include <new>
#include <span>
#include <string>
#include <vector>

namespace {

// Title of the search's progress displays.
constexpr std::int32_t kMsgSearchTitle = 484;
// Places reported with a search error: one game of the scan, the variation pass, the
// candidate test, the search as a whole.
constexpr std::int32_t kPlaceScan = 12400;
constexpr std::int32_t kPlaceVariations = 12401;
constexpr std::int32_t kPlaceCandidates = 12402;
constexpr std::int32_t kPlaceSearch = 12403;
// Code of a memory problem.
constexpr std::int32_t kCodeNoMemory = 1000;
// Games between two percentage reports of a loop without progress display.
constexpr int kScanReportInterval = 100;
constexpr int kCandidateReportInterval = 50;
// Games between two updates of a display's hit count.
constexpr int kSearchHitInterval = 5000;
// Content flag of a game with variations.
constexpr std::uint32_t kContentVariations = 2;
// Read window of the header-extension file while a search runs: the header test of every
// game that passes the pre-filter reads its extension record, in game order.
constexpr std::int32_t kSearchExtensionWindow = 64 * 1024;

// Reports the exception that ended a search loop at the place; the hits stay in the job.
void ReportSearchFailure(std::int32_t place, std::exception_ptr error) {
    FeedBackManager* manager = GetFeedBackManager();
    if (manager == nullptr)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        manager->ReportRuntimeError(kCodeNoMemory, place);
    } catch (const std::exception& e) {
        manager->ReportRuntimeError(place, SString(e.what()));
    } catch (...) {
        manager->ReportRuntimeError(place, SString());
    }
}

SString SearchTitle() {
    return GetPlainMessageText(kMsgSearchTitle);
}

// True when one of the move groups (material, position pattern, manoeuvre) is on.
bool HasBodyGroups(const GameSearchMask& mask) {
    return mask.materialOn || mask.positionOn || mask.manoeuvreOn;
}

// True when the mask asks for more than the header: the move groups, the final position, the
// annotations, medals or the time control.
bool NeedsMoreThanHeader(const GameSearchMask& mask) {
    return HasBodyGroups(mask) || mask.mateOn || mask.stalemateOn || mask.checkOn ||
           mask.annotationsOn || mask.AreMedalsOn() || mask.timeControlOn;
}

template <typename Library> Library* LibraryOf(LibManager* libraries, std::int32_t index) {
    return libraries != nullptr ? dynamic_cast<Library*>(libraries->GetLibrary(index)) : nullptr;
}

// The games NextSearchCandidate looks through for one its pre-filter does not reject, at most.
constexpr int kSearchLookAhead = 4096;

// A search tests listed games instead of scanning every record while its items name at most one
// game reference in this many games: each listed game costs a read of its record where the scan
// costs a look at bytes already in memory.
constexpr std::int32_t kListedGamesShare = 16;

// One game reference of a collected library item, as the index cache lists it.
struct ListedReference {
    std::int32_t game = 0;
    std::int32_t kind = 0; // library kind bit: 1 player, 2 tournament, 8 annotator
    std::int32_t item = 0;

    auto operator<=>(const ListedReference&) const = default;
};

// The references of the stored record (kHeaderRecordSize bytes) to the item of the kind:
// both players of a game may be the same one. A text item names a tournament and an annotator.
int ReferencesOf(const std::uint8_t* bytes, std::int32_t kind, std::int32_t item) {
    const StoredGameRecord stored(bytes);
    if (stored.Kind() == HeaderRecord::KindGame) {
        switch (kind) {
        case 1:
            return (stored.WhitePlayer() == item ? 1 : 0) + (stored.BlackPlayer() == item ? 1 : 0);
        case 2:
            return stored.Tournament() == item ? 1 : 0;
        default:
            return stored.Annotator() == item ? 1 : 0;
        }
    }
    HeaderRecord record;
    if (kind == 1 || record.FromRecord(std::span(bytes, kHeaderRecordSize)) != 0)
        return 0;
    return record.Kind() == HeaderRecord::KindText &&
                   (kind == 2 ? record.tournament : record.annotator) == item
               ? 1
               : 0;
}

} // namespace

int RzgDatabase::BeginSearch(GameSearchMask* mask) {
    CritSecGuard guard(lock);
    searchCounters = SearchCounters();
    searchMatcher.reset();
    // The extension file has no window of its own; a search reads it through one. A window
    // owned already (a search begun twice) stays as it is.
    if (extensionFile && (extensionFile->GetBufferFlags() & FileIO::BufferOwned) == 0 &&
        extensionFile->SetBufferSize(kSearchExtensionWindow) == 0)
        extensionFile->ResumeBuffering();
    if (HasBodyGroups(*mask) && GetSearchBooster() != nullptr)
        GetSearchBooster()->PrepareSearch(*mask);
    const bool more = NeedsMoreThanHeader(*mask);
    if (!mask->IsHeaderSearchOn())
        return kFirstGameNumber;
    LibManager* libs = libraries.get();
    searchMatcher = std::make_unique<HeaderPreFilter>(
        *mask, LibraryOf<PlayerLib>(libs, 0), LibraryOf<TournamentLib>(libs, 1),
        LibraryOf<SourceLib>(libs, 2), LibraryOf<AnnotatorLib>(libs, 3));
    if (!headerFile)
        return kNoCandidate;
    searchRecords = std::make_unique<StoredRecordBlock>(*headerFile);
    judgedGame = 0;
    ListSearchCandidates();
    if (searchListed && searchCandidates.empty())
        return kNoCandidate;
    if (more)
        return 1;
    return searchListed ? searchCandidates.front() : searchMatcher->GetFirstGame();
}

void RzgDatabase::EndSearch() {
    CritSecGuard guard(lock);
    if (extensionFile && (extensionFile->GetBufferFlags() & FileIO::BufferOwned) != 0)
        extensionFile->RestoreBufferSize();
    if (searchMatcher)
        searchMatcher->Release();
    searchMatcher.reset();
    searchListed = false;
    searchCandidates = std::vector<std::int32_t>();
    searchCandidateRecords = std::vector<std::uint8_t>();
    searchRecords.reset();
    judgedGame = 0;
}

int RzgDatabase::NextSearchCandidate(int n) {
    CritSecGuard guard(lock);
    return NextSearchCandidateLocked(n);
}

int RzgDatabase::NextSearchCandidateLocked(int n) {
    if (searchListed)
        return NextListedGame(n);
    if (!searchMatcher || !searchRecords || n < 1)
        return n;
    const int count = GetGameCount();
    const int last =
        static_cast<int>(std::min<std::int64_t>(count, std::int64_t{n} + kSearchLookAhead - 1));
    for (; n <= last; ++n) {
        const std::uint8_t* record = searchRecords->Get(n, count);
        if (record == nullptr)
            return n;
        const HeaderPreFilter::StoredVerdict verdict = searchMatcher->JudgeStoredRecord(record);
        if (verdict != HeaderPreFilter::StoredVerdict::kFails) {
            // The caller tests this game next: its verdict is kept for that.
            judgedGame = n;
            judgedVerdict = verdict;
            judgedAt = headerFile->GetChangeCount();
            return n;
        }
        ++searchCounters.tested;
    }
    return n;
}

int RzgDatabase::NextListedGame(int n) {
    if (!searchListed)
        return n;
    const std::size_t at = ListedIndexOf(n);
    return at < searchCandidates.size() ? searchCandidates[at] : std::max(n, GetGameCount() + 1);
}

std::size_t RzgDatabase::ListedIndexOf(int n) {
    // The callers go through the candidates in order: the place found last, or the one after
    // it, is tried first.
    const std::size_t size = searchCandidates.size();
    const auto isFirstFrom = [&](std::size_t at) {
        return at <= size && (at == size || searchCandidates[at] >= n) &&
               (at == 0 || searchCandidates[at - 1] < n);
    };
    if (!isFirstFrom(listedCursor)) {
        if (isFirstFrom(listedCursor + 1))
            ++listedCursor;
        else
            listedCursor = static_cast<std::size_t>(
                std::lower_bound(searchCandidates.begin(), searchCandidates.end(), n) -
                searchCandidates.begin());
    }
    return listedCursor;
}

// The index cache lists, per library item, the games that name it. A search whose header test
// only a game naming a collected item can pass (a player search: see
// HeaderPreFilter::PassesOnlyCollectedItems) needs to test only the games listed for its items,
// where the cache accounts for every reference: each item's list holds as many references as its
// library entry counts, and each listed reference is found in the game's record. A cache that
// misses or mislists a game (damaged, or left behind by a change that did not reach it) fails
// that check, and the search tests every game as before.
void RzgDatabase::ListSearchCandidates() {
    searchListed = false;
    searchCandidates.clear();
    if (!searchMatcher || !libraries || libraries->GetIndexCache() == nullptr ||
        !searchMatcher->PassesOnlyCollectedItems())
        return;
    const std::int64_t limit = GetGameCount() / kListedGamesShare;
    std::vector<ListedReference> references;
    bool usable = true;
    searchMatcher->ForEachCollectedItem([&](std::int32_t kind, std::int32_t item) {
        const std::size_t before = references.size();
        std::uint32_t first = 0;
        std::uint32_t counted = 0;
        if (!usable || libraries->GetRefs(kind, item, first, counted) != 0 ||
            static_cast<std::int64_t>(references.size()) + counted > limit) {
            usable = false;
            return;
        }
        if (counted == 0)
            return;
        const std::unique_ptr<SortedLONGArr> games = libraries->GetGamesOfItem(kind, item);
        if (!games || static_cast<std::uint32_t>(games->GetCount()) != counted) {
            usable = false;
            return;
        }
        for (std::int32_t i = 0; i < games->GetCount(); ++i)
            references.push_back({*games->At(i), kind, item});
        // Each item's list is in game order, and the items come in their order: the lists so
        // far are merged with the new one.
        std::inplace_merge(references.begin(), references.begin() + std::ptrdiff_t(before),
                           references.end());
    });
    if (!usable)
        return;
    const int count = GetGameCount();
    const std::int32_t length = headerFile->GetRecordLength();
    if (length < static_cast<std::int32_t>(kHeaderRecordSize) || count < 1)
        return;
    // The records of the listed games lie scattered over the file: its pages are mapped as
    // they are read.
    const std::uint8_t* all = headerFile->ViewStoredRecords(1, std::uint32_t(count), true);
    std::vector<std::uint8_t> room(kHeaderRecordSize);
    std::vector<std::int32_t> games;
    std::vector<std::uint8_t> records;
    for (std::size_t at = 0; at < references.size();) {
        const std::int32_t game = references[at].game;
        if (game < 1 || game > count)
            return;
        const std::uint8_t* record =
            all != nullptr ? all + std::size_t(game - 1) * std::size_t(length) : room.data();
        if (all == nullptr &&
            headerFile->ReadStoredRecords(std::uint32_t(game), 1, room.data()) != EC_OK)
            return;
        // Each item's references to the game, as often as the cache lists them.
        while (at < references.size() && references[at].game == game) {
            const ListedReference& reference = references[at];
            int listed = 0;
            for (; at < references.size() && references[at] == reference; ++at)
                ++listed;
            if (ReferencesOf(record, reference.kind, reference.item) != listed)
                return;
        }
        games.push_back(game);
        records.insert(records.end(), record, record + kHeaderRecordSize);
    }
    searchCandidates = std::move(games);
    searchCandidateRecords = std::move(records);
    listedCursor = 0;
    searchListed = true;
}

HeaderPreFilter::StoredVerdict RzgDatabase::JudgeStoredGame(int n) {
    if (!searchMatcher)
        return HeaderPreFilter::StoredVerdict::kFullTest;
    if (!searchListed) {
        if (n == judgedGame && judgedAt == headerFile->GetChangeCount())
            return judgedVerdict;
        const std::uint8_t* record =
            searchRecords && n >= 1 ? searchRecords->Get(n, GetGameCount()) : nullptr;
        return record != nullptr ? searchMatcher->JudgeStoredRecord(record)
                                 : HeaderPreFilter::StoredVerdict::kFullTest;
    }
    const std::size_t index = ListedIndexOf(n);
    if (index == searchCandidates.size() || searchCandidates[index] != n)
        return HeaderPreFilter::StoredVerdict::kFails;
    return searchMatcher->JudgeStoredRecord(searchCandidateRecords.data() +
                                            index * kHeaderRecordSize);
}

int RzgDatabase::MatchGame(GameSearchMask* mask, GameReplayBuffer* info, RZGame* work, int n) {
    CritSecGuard guard(lock);
    return MatchGameLocked(mask, info, work, n);
}

int RzgDatabase::MatchGameLocked(GameSearchMask* mask, GameReplayBuffer* info, RZGame* work,
                                 int n) {
    LeaveMoveTextsUnwritten(*work);
    if (mask->IsHeaderSearchOn()) {
        ++searchCounters.tested;
        // The stored record settles most games, as a scan judges the records it takes; a listed
        // search judges its candidates from the records it listed them with, and no other game
        // can pass.
        const HeaderPreFilter::StoredVerdict stored = JudgeStoredGame(n);
        if (stored == HeaderPreFilter::StoredVerdict::kFails)
            return kNoMatch;
        if (stored == HeaderPreFilter::StoredVerdict::kPasses && !NeedsMoreThanHeader(*mask))
            return 0;
        const bool header = searchMatcher ? searchMatcher->TestGame(*this, work->header, n)
                                          : LoadHeaderLocked(n, &work->header) == 0 &&
                                                mask->MatchHeader(work->header);
        if (!header)
            return kNoMatch;
    }
    int value = 0;
    if (HasBodyGroups(*mask)) {
        value = kNoMatch;
        FileCgi* booster = GetSearchBooster();
        if (booster != nullptr && !booster->TestGame(static_cast<std::uint32_t>(n))) {
            ++searchCounters.excluded;
        } else if (LoadGameForSearch(n, info, work, mask->GetPliesNeeded()) == 0) {
            ++searchCounters.loaded;
            if (work->header.record.Kind() != HeaderRecord::KindGame ||
                GameSearchMask::CanSearchBoard(info->startPosition))
                value = mask->combined ? mask->MatchCombined(*info) : mask->MatchSeparate(*info);
        }
        if (value == kNoMatch && mask->includeLines)
            value = MatchVariations(*mask, *work, n);
        if (value == kNoMatch)
            return kNoMatch;
    }
    return MatchGameEnd(mask, work, n, value);
}

void RzgDatabase::Search(SearchJob* job) {
    if (job->games) {
        RZFileDatabase::Search(job);
        return;
    }
    stopRequested = false;
    GameSearchMask& mask = job->mask;
    try {
        int start = BeginSearch(&mask);
        // The whole header of a hit is loaded only when the hit is shown or kept, and only for
        // a header-only search: later stages read the header again in their own form.
        if (searchMatcher)
            searchMatcher->LoadHitHeaders((job->observer != nullptr || job->hits.HasKeeper()) &&
                                          !NeedsMoreThanHeader(mask));
        // A game is found at most once: room for every game up front spares the hit list
        // its regrowths while a large search appends its hits.
        job->hits.Reserve(job->GetHitCount() + GetGameCount());
        int hits = 0;
        bool cancelled = false;
        if (mask.AllowsBoosterSearch() && mask.HasCriteria() && GetSearchBooster() != nullptr) {
            int lastCovered = 0;
            std::unique_ptr<SortedLONGArr> candidates =
                GetBoosterCandidates(mask, lastCovered, cancelled);
            if (candidates && !cancelled) {
                if (ProgramLog* log = ProgramLog::Global())
                    log->AddEntry(
                        SString(
                            ("N Candidates = " + std::to_string(candidates->GetCount())).c_str()),
                        1, 400, 12, 0);
                const std::vector<std::int64_t> positions = GetGamePositions(*candidates, true);
                TestCandidates(*candidates, positions, *job, true);
                hits = job->GetHitCount();
                start = lastCovered + 1;
            }
        }
        if (start != kNoCandidate && start <= GetGameCount() && !cancelled && !stopRequested)
            ScanGames(start, *job, hits, true, nullptr);
        else if (!cancelled)
            job->SetPercentage(100);
        if (mask.includeLines && !stopRequested)
            SearchVariations(*job, hits, true);
    } catch (...) {
        ReportSearchFailure(kPlaceSearch, std::current_exception());
    }
    EndSearch();
}

void RzgDatabase::ScanGames(int first, SearchJob& job, int& hits, bool withProgress,
                            const SortedLONGArr* skip) {
    RZGame work;
    GameReplayBuffer info;
    const int total = std::max(GetGameCount() - first + 1, 1);
    std::unique_ptr<FeedBackObject> display;
    if (withProgress)
        display = std::make_unique<FeedBackObject>(total, 0, SearchTitle());
    // A game whose stored record passes a header-only mask is a hit of value 0 untested
    // further, as MatchGame would answer it.
    std::unique_ptr<StoredRecordBlock> records;
    if (searchMatcher && headerFile)
        records = std::make_unique<StoredRecordBlock>(*headerFile);
    const bool headerOnly = !NeedsMoreThanHeader(job.mask);
    bool ended = false;
    for (int i = first; !ended && !stopRequested;) {
        const int count = GetGameCount();
        if (i > count)
            break;
        // A batch of games, at most one percent of the database and at most
        // kScanReportInterval games tested in full, is tested under one entry of the database
        // lock; progress is reported between batches, outside the lock, so that a display
        // never waits on the lock a reader of the list may hold. Games whose stored record the
        // pre-filter rejects cost no full test.
        const int last = std::min(count, i + std::max(count / 100, 1) - 1);
        const int hitsBefore = hits;
        try {
            CritSecGuard guard(lock);
            if (records)
                records->Forget();
            for (int fullTests = 0; i <= last && fullTests < kScanReportInterval && !stopRequested;
                 i = NextListedGame(i + 1)) {
                if (skip != nullptr && skip->Contains(i))
                    continue;
                const std::uint8_t* record = records ? records->Get(i, last) : nullptr;
                const auto verdict = record != nullptr ? searchMatcher->JudgeStoredRecord(record)
                                                       : HeaderPreFilter::StoredVerdict::kFullTest;
                if (verdict == HeaderPreFilter::StoredVerdict::kFails) {
                    ++searchCounters.tested;
                    continue;
                }
                int value = 0;
                if (verdict == HeaderPreFilter::StoredVerdict::kPasses && headerOnly) {
                    ++searchCounters.tested;
                } else {
                    ++fullTests;
                    value = MatchGameLocked(&job.mask, &info, &work, i);
                }
                if (value != kNoMatch) {
                    ++hits;
                    if (!job.AddHit(work, i, value)) {
                        ended = true;
                        i = NextListedGame(i + 1);
                        break;
                    }
                }
            }
        } catch (...) {
            ReportSearchFailure(kPlaceScan, std::current_exception());
            ended = true;
            i = NextListedGame(i + 1);
        }
        const int tested = i - 1; // the last game tested
        job.SetPercentage(static_cast<std::int32_t>(std::int64_t{tested} * 100 / count));
        if (display) {
            if (hits != hitsBefore)
                display->ForwardValueB(hits);
            if (display->SetProgress(tested - first + 1, 1, 0))
                break;
        }
    }
}

std::vector<std::int64_t> RzgDatabase::GetGamePositions(const SortedLONGArr& numbers,
                                                        bool withProgress) {
    CritSecGuard guard(lock);
    const int count = numbers.GetCount();
    std::vector<std::int64_t> positions;
    positions.reserve(static_cast<std::size_t>(count));
    std::unique_ptr<FeedBackObject> display;
    if (withProgress)
        display = std::make_unique<FeedBackObject>(std::max(count, 1), 0, SearchTitle());
    for (int i = 0; i < count; ++i) {
        const int n = *numbers.At(i);
        std::int64_t position = -1;
        std::uint32_t indexed = 0;
        // The index holds 32-bit positions, 0 where the position does not fit: such games and
        // games beyond the index take the 64-bit position of their header.
        if (boosterIndex && n <= boosterIndex->GetLastGame() &&
            boosterIndex->Get(n, indexed) == 0 && indexed != 0) {
            position = indexed;
        } else {
            GameHeader header;
            if (ReadHeaderRecord(n, &header) == 0 &&
                (header.record.kindWord & 0xFF) == HeaderRecord::KindGame)
                position = header.GetGamePosition();
        }
        positions.push_back(position);
        if (display)
            display->SetProgressThrottled(i + 1, 200, 0);
        else if (stopRequested)
            break;
    }
    return positions;
}

std::unique_ptr<SortedLONGArr>
RzgDatabase::GetBoosterCandidates(const GameSearchMask& mask, int& lastCovered, bool& cancelled) {
    lastCovered = 0;
    FileCgi* booster = GetSearchBooster();
    if (booster == nullptr)
        return nullptr;
    std::unique_ptr<SortedLONGArr> candidates = booster->FindCandidates(mask, nullptr, cancelled);
    if (candidates)
        lastCovered = static_cast<int>(booster->GetRecordCount()) - 1;
    return candidates;
}

int RzgDatabase::TestCandidate(int /*n*/, std::int64_t position, GameReplayBuffer* info,
                               RZGame* work, GameSearchMask& mask) {
    if (position < 0)
        return kNoMatch;
    LeaveMoveTextsUnwritten(*work);
    if (LoadGameForSearchAt(position, info, work, mask.GetPliesNeeded()) != 0 ||
        !GameSearchMask::CanSearchBoard(info->startPosition))
        return kNoMatch;
    return mask.combined ? mask.MatchCombined(*info) : mask.MatchSeparate(*info);
}

void RzgDatabase::TestCandidates(const SortedLONGArr& numbers,
                                 const std::vector<std::int64_t>& positions, SearchJob& job,
                                 bool withProgress) {
    RZGame work;
    GameReplayBuffer info;
    work.header.record.InitGame();
    const int count = std::min(numbers.GetCount(), static_cast<int>(positions.size()));
    std::unique_ptr<FeedBackObject> display;
    if (withProgress)
        display = std::make_unique<FeedBackObject>(std::max(count, 1), 0, SearchTitle());
    try {
        for (int i = 0; i < count; ++i) {
            if (display && display->IsCancelled())
                break;
            const int n = *numbers.At(i);
            const std::int64_t position = positions[static_cast<std::size_t>(i)];
            if (position != -1) {
                CritSecGuard guard(lock);
                const int value = TestCandidate(n, position, &info, &work, job.mask);
                if (value != kNoMatch && !job.AddHit(work, n, value))
                    break;
            }
            if (display) {
                if (i % kCandidateReportInterval == 0)
                    display->ForwardValueB(job.GetHitCount());
                display->SetProgressThrottled(i + 1, 200, 0);
            } else if (stopRequested) {
                break;
            } else if (i > 0 && i % kCandidateReportInterval == 0) {
                job.SetPercentage(static_cast<std::int32_t>(std::int64_t{i} * 100 / count));
            }
        }
    } catch (...) {
        ReportSearchFailure(kPlaceCandidates, std::current_exception());
    }
}

void RzgDatabase::SearchVariations(SearchJob& job, int& hits, bool withProgress) {
    RZGame work;
    GameReplayBuffer info;
    SortedLONGArr found(job.hits);
    found.Sort();
    int next = 0; // the first entry of found not below the game tested
    std::unique_ptr<FeedBackObject> display;
    if (withProgress)
        display = std::make_unique<FeedBackObject>(std::max(GetGameCount(), 1), 0, SearchTitle());
    try {
        for (int j = 1; j <= GetGameCount() && !stopRequested; ++j) {
            while (next < found.GetCount() && *found.At(next) < j)
                ++next;
            const bool alreadyHit = next < found.GetCount() && *found.At(next) == j;
            GameHeader header;
            if (!alreadyHit && ReadHeaderRecord(j, &header) == 0 &&
                (header.record.GetContentFlags() & kContentVariations) != 0) {
                CritSecGuard guard(lock);
                const int value = MatchGameLocked(&job.mask, &info, &work, j);
                if (value != kNoMatch) {
                    ++hits;
                    if (!job.AddHit(work, j, value))
                        break;
                }
            }
            if (display) {
                if (j % kSearchHitInterval == 0)
                    display->ForwardValueB(hits);
                if (display->SetProgressThrottled(j, 200, 0) && display->IsCancelled())
                    break;
            }
        }
    } catch (...) {
        ReportSearchFailure(kPlaceVariations, std::current_exception());
    }
}

// The body groups on every line of game n, for a game whose header says it has variations.
int RzgDatabase::MatchVariations(GameSearchMask& mask, RZGame& work, int n) {
    if (ReadHeaderRecordLocked(n, &work.header) != 0 ||
        (work.header.record.GetContentFlags() & kContentVariations) == 0 ||
        LoadGameWithoutAnnotations(n, &work, 0) != 0)
        return kNoMatch;
    const Position* start = work.body.setup.position;
    if (!GameSearchMask::CanSearchBoard(start))
        return kNoMatch;
    // Every line is searched from its first ply: the first-move setting holds for the main
    // line only.
    const std::int16_t firstMove = mask.position.firstMove;
    const std::uint8_t includeLines = mask.includeLines;
    mask.position.firstMove = 0;
    mask.includeLines = 1;
    std::int32_t offset = 0;
    const int value = mask.MatchLine(*start, work.body.mainLine, offset);
    mask.position.firstMove = firstMove;
    mask.includeLines = includeLines;
    return value;
}
