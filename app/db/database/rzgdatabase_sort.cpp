#include "app/db/database/rzgdatabase.h"

#include "app/chess/gameheader.h"
#include "app/core/data/byteorder.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/files/freediskspace.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/threads/critseclock.h"
#include "app/db/database/sortrecord.h"
#include "app/db/database/sortrunplan.h"
#include "app/db/files/fileio.h"
#include "app/db/files/filestatus.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/libraries/libmanager.h"
#include "app/db/members/filerzh.h"
#include "app/db/members/filerzhextend.h"
#include "app/db/search/filecgi.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

// Catalog texts.
constexpr std::int32_t kSortText = 529;
constexpr std::int32_t kBuildingLibraryIndexText = 2954;
constexpr std::int32_t kSortingText = 2991;
constexpr std::int32_t kReadingGameHeadersText = 2996;
constexpr std::int32_t kSortingEntriesText = 2997;
constexpr std::int32_t kSortingTournamentsText = 3036;
constexpr std::int32_t kSortingGamesText = 3037;
constexpr std::int32_t kWritingNewOrderText = 3038;
constexpr std::int32_t kWritingLibraryIndexText = 3039;

// Library kind bits.
constexpr std::int32_t kSortPlayerLibrary = 1;
constexpr std::int32_t kSortTournamentLibrary = 2;
constexpr std::int32_t kSortTeamLibrary = 16;
// Index of the team library in the library manager.
constexpr std::int32_t kTeamLibraryIndex = 4;
// Buffer sizes of run files: written runs, merge inputs and outputs, the final read.
constexpr std::int32_t kRunBuffer = 2048;
constexpr std::int32_t kMergeBuffer = 0x7FFFF;
constexpr std::int32_t kFinalBuffer = 0x8000;
// Entries written to a run file per write.
constexpr std::size_t kWriteChunk = 1024;
// Space beyond the files themselves that a rebuild of the database needs.
constexpr std::uint64_t kSpareBytes = 0x48000;
// Errors of the merge: a read or write failed; the user cancelled.
constexpr std::int32_t kMergeFailed = 7;
constexpr std::int32_t kMergeCancelled = 1;
// Order criteria with their own rules: by ECO code; the standard order with years reversed.
constexpr std::int32_t kByEco = 1;
constexpr std::int32_t kYearsReversed = 7;
// A packed date at or above this carries a year.
constexpr std::uint32_t kDateWithYear = 512;

// Where the quicksort of a run reports its progress.
struct RunProgress {
    FeedBackObject* display = nullptr;
    std::int32_t offset = 0;    // progress value of the run's first entry
    std::int32_t lastStart = 0; // first index reported last
};
thread_local RunProgress runProgress;

SString MessageWithDots(std::int32_t id) {
    SString text = GetMessageText(id);
    text += "...";
    return text;
}

void ShowErrorText(const SString& text) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ShowError(text);
}

std::int32_t Sign(std::int64_t value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// -1, 0 or 1 as text a sorts before, with or after text b.
std::int32_t CompareTexts(const SString& a, const SString& b) {
    const StringCompare order = a.Compare(b);
    return order == CompareLess ? -1 : (order == CompareGreater ? 1 : 0);
}

bool CarriesYear(std::uint32_t date) {
    return date >= kDateWithYear;
}

// Reads the 32-bit little-endian count at the start of a run file; -1 when unreadable.
std::int32_t ReadRunCount(FileIO& file) {
    std::uint8_t bytes[4];
    if (file.Read64(bytes, 0, 4) != 0)
        return -1;
    return static_cast<std::int32_t>(byteorder::GetLE32(bytes));
}

bool ReadEntry(FileIO& file, std::int32_t index, SortRecord& entry) {
    std::array<std::uint8_t, SortRecord::kStoredSize> bytes{};
    const std::uint64_t offset = 4 + static_cast<std::uint64_t>(index) * SortRecord::kStoredSize;
    if (file.Read64(bytes.data(), offset, SortRecord::kStoredSize) != 0)
        return false;
    entry = SortRecord::FromBytes(bytes.data());
    return true;
}

bool WriteCount(FileIO& file, std::int32_t count) {
    std::uint8_t bytes[4];
    byteorder::PutLE32(bytes, static_cast<std::uint32_t>(count));
    return file.Write64(bytes, 0, 4) == 0;
}

// Writes a run file: the count, then the entries; 0 or 7.
std::int32_t WriteRunFile(const SString& path, const std::vector<SortRecord>& entries) {
    FileIO file(path, true, kRunBuffer, 0, 0);
    if (file.Create() != 0 || !WriteCount(file, static_cast<std::int32_t>(entries.size())))
        return kMergeFailed;
    std::vector<std::uint8_t> chunk(kWriteChunk * SortRecord::kStoredSize);
    std::uint64_t offset = 4;
    for (std::size_t i = 0; i < entries.size(); i += kWriteChunk) {
        const std::size_t n = std::min(kWriteChunk, entries.size() - i);
        for (std::size_t k = 0; k < n; ++k)
            entries[i + k].ToBytes(chunk.data() + k * SortRecord::kStoredSize);
        const auto length = static_cast<std::int32_t>(n * SortRecord::kStoredSize);
        if (file.Write64(chunk.data(), offset, length) != 0)
            return kMergeFailed;
        offset += static_cast<std::uint64_t>(length);
    }
    return file.Close() == 0 ? 0 : kMergeFailed;
}

// Deletes the run files first to last - 1.
void DeleteRunFiles(const RzgDatabase& database, std::int32_t first, std::int32_t last) {
    for (std::int32_t i = first; i < last; ++i)
        DirEntry(database.TempRunPath(i)).Kill();
}

// The 32-bit free-space check of the sort: true when the drive holds the run files and a
// rebuild of the database.
bool HasSpaceForSort(RzgDatabase& database, std::int32_t items, std::int32_t runs) {
    std::uint64_t databaseBytes = database.GetDiskSize() + kSpareBytes;
    if (database.OpenSearchBooster(false) == 0 && database.searchBooster)
        databaseBytes += database.searchBooster->GetSize64();
    const std::uint64_t required =
        std::max(SortRunPlan::RequiredKB(items, runs), databaseBytes / 1024);
    const std::uint64_t available = GetFreeSpaceKB(database.GetMainFilePath().GetPath().GetFull());
    if (available >= required)
        return true;
    SString text("Not enough disk space. You need a further ");
    text += static_cast<unsigned long>((required - available) / 1024 + 1);
    text += "MB";
    ShowErrorText(text);
    return false;
}

// The libraries whose sort orders the comparison reads: players, tournaments and, when the
// database has one, teams.
std::vector<std::int32_t> SortedLibraryKinds(LibManager& libraries) {
    std::vector<std::int32_t> kinds{kSortPlayerLibrary, kSortTournamentLibrary};
    if (libraries.GetLibrary(kTeamLibraryIndex) != nullptr)
        kinds.push_back(kSortTeamLibrary);
    return kinds;
}

} // namespace

SString RzgDatabase::TempRunPath(std::int32_t n) const {
    DirEntry run = GetMainFilePath();
    SString name("temp.");
    name += static_cast<int>(n);
    run.ChangeName(name);
    return run.GetFull();
}

bool RzgDatabase::CompareForSort(const SortRecord& a, const SortRecord& b, std::int32_t criterion) {
    auto playerOrder = [this](std::int32_t x, std::int32_t y) {
        if (x == y)
            return 0;
        if (x == -1 || y == -1)
            return x == -1 ? 1 : -1;
        return Sign(std::int64_t(libraries->GetSortPosition(kSortPlayerLibrary, x)) -
                    libraries->GetSortPosition(kSortPlayerLibrary, y));
    };
    if (criterion == kByEco) {
        if (a.key.eco != b.key.eco)
            return a.key.eco < b.key.eco;
        if (const std::int32_t w = playerOrder(a.key.whitePlayer, b.key.whitePlayer))
            return w < 0;
        return playerOrder(a.key.blackPlayer, b.key.blackPlayer) < 0;
    }

    auto tournamentDate = [this](std::int32_t t) -> std::uint32_t {
        return t >= 0 && std::size_t(t) < tournamentSortKeys.size()
                   ? tournamentSortKeys[std::size_t(t)]
                   : 0;
    };
    const std::uint32_t dateA = tournamentDate(a.key.tournament);
    const std::uint32_t dateB = tournamentDate(b.key.tournament);
    std::int32_t tc = 0;
    bool byName = false;
    if (CarriesYear(dateA) && CarriesYear(dateB)) {
        if (a.key.tournament != b.key.tournament)
            tc = libraries->GetSortPosition(kSortTournamentLibrary, a.key.tournament) <
                         libraries->GetSortPosition(kSortTournamentLibrary, b.key.tournament)
                     ? -1
                     : 1;
    } else {
        byName = true;
        RZTournament ta, tb;
        libraries->GetItem(kSortTournamentLibrary, a.key.tournament, ta);
        libraries->GetItem(kSortTournamentLibrary, b.key.tournament, tb);
        tc = CompareTexts(ta.GetTitle(), tb.GetTitle());
        if (tc == 0)
            tc = CompareTexts(ta.GetName(), tb.GetName());
    }
    auto yearKey = [](std::uint32_t tournamentDate, std::int32_t ownDate) -> std::int64_t {
        return CarriesYear(tournamentDate) ? std::int64_t(tournamentDate)
                                           : std::int64_t((ownDate & ~0x1FF) | 0x21);
    };
    std::int32_t yc = Sign(yearKey(dateA, a.key.date) - yearKey(dateB, b.key.date));
    if (criterion == kYearsReversed)
        yc = -yc;

    if (tc != 0 || byName) {
        if (yc != 0)
            return yc < 0;
        if (tc != 0)
            return tc < 0;
    }
    const auto roundA = static_cast<std::int8_t>(a.key.round);
    const auto roundB = static_cast<std::int8_t>(b.key.round);
    if (roundA != roundB)
        return roundA < roundB;
    if (libraries->GetLibrary(kTeamLibraryIndex) != nullptr) {
        auto pair = [this](const SortRecord& e) {
            const std::int32_t x = libraries->GetSortPosition(kSortTeamLibrary, e.whiteTeam);
            const std::int32_t y = libraries->GetSortPosition(kSortTeamLibrary, e.blackTeam);
            return std::make_pair(std::min(x, y), std::max(x, y));
        };
        const auto pa = pair(a);
        const auto pb = pair(b);
        if (pa != pb)
            return pa < pb;
    }
    const auto subA = static_cast<std::int8_t>(a.key.subRound);
    const auto subB = static_cast<std::int8_t>(b.key.subRound);
    if (subA != subB)
        return subA < subB;
    if (a.key.date != b.key.date)
        return a.key.date < b.key.date;
    if (const std::int32_t w = playerOrder(a.key.whitePlayer, b.key.whitePlayer))
        return w < 0;
    if (const std::int32_t k = playerOrder(a.key.blackPlayer, b.key.blackPlayer))
        return k < 0;
    if (yc != 0)
        return yc < 0;
    if (a.key.isNotGame && b.key.isNotGame) {
        GameHeader ha, hb;
        LoadHeader(a.number + 1, &ha);
        LoadHeader(b.number + 1, &hb);
        return CompareTexts(ha.GetTitle(), hb.GetTitle()) < 0;
    }
    return false;
}

std::int32_t RzgDatabase::SortRun(std::int32_t first, std::int32_t last, SortRecord* entries,
                                  std::int32_t criterion) {
    while (first < last) {
        if (!CheckLockOwner())
            return EC_WRITE_FAILED;
        if (runProgress.display != nullptr && first - runProgress.lastStart > 1000) {
            if (runProgress.display->SetProgress(first / 2 + runProgress.offset, 1, 0))
                return kMergeCancelled;
        }
        runProgress.lastStart = first;
        const SortRecord pivot = entries[first + (last - first) / 2];
        std::int32_t i = first;
        std::int32_t j = last;
        while (i <= j) {
            while (CompareForSort(entries[i], pivot, criterion))
                ++i;
            while (CompareForSort(pivot, entries[j], criterion))
                --j;
            if (i <= j)
                std::swap(entries[i++], entries[j--]);
        }
        // Recurse into the smaller part and loop over the larger, so the stack stays shallow.
        if (j - first < last - i) {
            if (const std::int32_t rc = SortRun(first, j, entries, criterion))
                return rc;
            first = i;
        } else {
            if (const std::int32_t rc = SortRun(i, last, entries, criterion))
                return rc;
            last = j;
        }
    }
    return 0;
}

std::int32_t RzgDatabase::MergeStep(FileIO& input, FileIO& output, std::int32_t* runCursor,
                                    std::int32_t runLength, SortRecord& buffer,
                                    std::uint64_t* outputPosition, std::int32_t recordLength) {
    if (recordLength != SortRecord::kStoredSize)
        return kMergeFailed;
    std::array<std::uint8_t, SortRecord::kStoredSize> bytes{};
    buffer.ToBytes(bytes.data());
    if (output.Write64(bytes.data(), *outputPosition, recordLength) != 0)
        return kMergeFailed;
    *outputPosition += static_cast<std::uint64_t>(recordLength);
    ++*runCursor;
    if (*runCursor < runLength && !ReadEntry(input, *runCursor, buffer))
        return kMergeFailed;
    return 0;
}

namespace {

// One input of a merge group: its file, length, cursor and current head entry.
struct MergeInput {
    std::unique_ptr<FileIO> file;
    std::int32_t length = 0;
    std::int32_t cursor = 0;
    SortRecord head;
    bool Exhausted() const { return cursor >= length; }
};

} // namespace

namespace {

// Merges one group of run files into its output run file; 0, 7 (read or write failed) or 1
// (cancelled). The inputs are deleted afterwards.
std::int32_t MergeGroupFiles(RzgDatabase& database, const SortRunPlan::MergeGroup& group,
                             std::int32_t criterion, std::int32_t total) {
    std::vector<MergeInput> inputs(static_cast<std::size_t>(group.count));
    std::int32_t entries = 0;
    std::int32_t rc = 0;
    for (std::int32_t k = 0; k < group.count && rc == 0; ++k) {
        MergeInput& input = inputs[std::size_t(k)];
        input.file = std::make_unique<FileIO>(database.TempRunPath(group.first + k), false,
                                              kMergeBuffer, 0, 0);
        input.length = ReadRunCount(*input.file);
        if (input.length < 0 || (input.length > 0 && !ReadEntry(*input.file, 0, input.head)))
            rc = kMergeFailed;
        entries += std::max(input.length, 0);
    }
    FileIO output(database.TempRunPath(group.output), true, kMergeBuffer, 0, 0);
    if (rc == 0 && (output.Create() != 0 || !WriteCount(output, entries)))
        rc = kMergeFailed;
    output.SetWriteCaching(true);
    FeedBackObject progress(total, 0, SString());
    std::uint64_t position = 4;
    for (std::int32_t written = 0; rc == 0 && written < entries; ++written) {
        std::size_t best = inputs.size();
        for (std::size_t k = 0; k < inputs.size(); ++k) {
            if (inputs[k].Exhausted())
                continue;
            if (best == inputs.size() ||
                database.CompareForSort(inputs[k].head, inputs[best].head, criterion))
                best = k;
        }
        MergeInput& input = inputs[best];
        rc = database.MergeStep(*input.file, output, &input.cursor, input.length, input.head,
                                &position, SortRecord::kStoredSize);
        if (rc == 0 && progress.SetProgress(written, 1000, 0))
            rc = kMergeCancelled;
    }
    output.SetWriteCaching(false);
    if (output.Close() != 0 && rc == 0)
        rc = kMergeFailed;
    inputs.clear();
    DeleteRunFiles(database, group.first, group.first + group.count);
    return rc;
}

} // namespace

std::int32_t* RzgDatabase::GetSortedOrder(int criterion, int* count) {
    CritSecGuard guard(lock);
    const std::int32_t items = GetGameCount();
    *count = items;
    if (items == 0 || !headerFile || !libraries)
        return nullptr;
    const std::int32_t tournaments = std::max(libraries->GetItemCount(kSortTournamentLibrary), 0);
    std::int32_t runSize = SortRunPlan::RunSize(GetUsableMemory(10), tournaments, items);
    SString title = GetMessageText(kSortingText);
    title += " ";
    title += path;
    FeedBackObject display(7, title);
    display.SetMainText(MessageWithDots(2911), false);

    // The run array and the tournament keys; a run size that does not fit shrinks tenfold.
    std::vector<SortRecord> run;
    while (runSize > 0) {
        try {
            run.reserve(std::size_t(runSize));
            tournamentSortKeys.assign(std::size_t(tournaments), 0);
            break;
        } catch (const std::bad_alloc&) {
            std::vector<SortRecord>().swap(run);
            tournamentSortKeys.clear();
            runSize /= 10;
        }
    }
    const std::int32_t runs = SortRunPlan::RunCount(items, runSize);
    if (runSize == 0 || !HasSpaceForSort(*this, items, runs)) {
        tournamentSortKeys.clear();
        return nullptr;
    }

    // The sort orders of the libraries the comparison reads, then the tournaments' dates.
    std::vector<std::int32_t> sorted;
    auto release = [&] {
        for (std::int32_t kind : sorted)
            libraries->ReleaseSortCache(kind);
        tournamentSortKeys.clear();
    };
    const std::array<std::int32_t, 3> stepTexts{3034, 3035, 3035};
    const std::vector<std::int32_t> kinds = SortedLibraryKinds(*libraries);
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        display.SetMainText(GetMessageText(stepTexts[k]), false);
        const bool built = libraries->BuildSortCache(kinds[k], true);
        if (built)
            sorted.push_back(kinds[k]);
        if (!built || display.IsCancelled()) {
            release();
            return nullptr;
        }
    }
    display.SetMainText(GetMessageText(kSortingTournamentsText), false);
    for (std::int32_t t = 0; t < tournaments; ++t) {
        RZTournament tournament;
        libraries->GetItem(kSortTournamentLibrary, t, tournament);
        tournamentSortKeys[std::size_t(t)] = tournament.Date;
        if (t % 1000 == 0 && display.IsCancelled()) {
            release();
            return nullptr;
        }
    }

    // Runs: read, sort in memory, write.
    display.SetMainText(GetMessageText(kSortingGamesText), false);
    const bool withExtensions = extensionFile && extensionFile->GetState() == EC_OK;
    for (std::int32_t b = 0; b < runs; ++b) {
        FeedBackObject runDisplay(items, 0, SString());
        run.clear();
        const std::int32_t firstItem = b * runSize + 1;
        const std::int32_t lastItem = std::min(items, firstItem + runSize - 1);
        bool cancelled = false;
        for (std::int32_t n = firstItem; n <= lastItem && !cancelled; ++n) {
            GameHeader header;
            if (headerFile->ReadRecord(std::uint32_t(n), header) != 0 ||
                CheckHeaderItems(header.record)) {
                --*count;
                continue;
            }
            if (withExtensions)
                extensionFile->ReadRecord(n, header.extension);
            run.push_back(SortRecord::FromHeader(n - 1, header));
            cancelled = runDisplay.SetProgress(runSize * b + (n - firstItem) / 2, 1000, 0);
        }
        std::int32_t rc = cancelled ? kMergeCancelled : 0;
        if (rc == 0 && !run.empty()) {
            runProgress = {&runDisplay, runSize * b, 0};
            rc = SortRun(0, std::int32_t(run.size()) - 1, run.data(), criterion);
            runProgress = {};
        }
        if (rc == 0)
            rc = WriteRunFile(TempRunPath(b), run);
        if (rc != 0) {
            DeleteRunFiles(*this, 0, b + 1);
            release();
            return nullptr;
        }
    }
    std::vector<SortRecord>().swap(run);

    // Merging, five run files at a time, until one remains.
    display.SetMainText(GetMessageText(kSortText), false);
    const std::vector<SortRunPlan::MergeGroup> groups = SortRunPlan::MergeGroups(runs);
    std::int32_t mergeResult = 0;
    std::int32_t finalRun = 0;
    for (const SortRunPlan::MergeGroup& group : groups) {
        mergeResult = MergeGroupFiles(*this, group, criterion, items);
        finalRun = group.output;
        if (mergeResult != 0)
            break;
    }
    release();
    if (mergeResult != 0) {
        DeleteRunFiles(*this, 0, groups.empty() ? runs : groups.back().output + 1);
        return nullptr;
    }

    // The final run: the item numbers in order.
    FileIO finalRunFile(TempRunPath(finalRun), false, kFinalBuffer, 0, 0);
    const std::int32_t length = ReadRunCount(finalRunFile);
    std::unique_ptr<std::int32_t[]> order(
        length >= 0 ? new (std::nothrow) std::int32_t[std::size_t(length) + 1] : nullptr);
    display.SetMainText(GetMessageText(kWritingNewOrderText), false);
    FeedBackObject readDisplay(std::max(length, 1), 0, SString());
    bool complete = order != nullptr;
    for (std::int32_t i = 0; complete && i < length; ++i) {
        std::uint8_t bytes[4];
        const std::uint64_t offset = 4 + std::uint64_t(i) * SortRecord::kStoredSize;
        complete =
            finalRunFile.Read64(bytes, offset, 4) == 0 && !readDisplay.SetProgress(i, 1000, 0);
        if (complete)
            order[std::size_t(i)] = static_cast<std::int32_t>(byteorder::GetLE32(bytes));
    }
    finalRunFile.Close();
    DirEntry(TempRunPath(finalRun)).Kill();
    if (!complete)
        return nullptr;
    *count = length;
    return order.release();
}

namespace {

// Kind codes of the library index cache, by order of the header's references.
constexpr std::int32_t kCachePlayer = 0;
constexpr std::int32_t kCacheTournament = 1;
constexpr std::int32_t kCacheSource = 2;
constexpr std::int32_t kCacheAnnotator = 3;
constexpr std::int32_t kCacheTeam = 4;
// Spare list blocks of the cache's block cache during the build.
constexpr std::int32_t kSpareCacheBlocks = 100000;
// Entries reserved per game of a batch.
constexpr std::size_t kReservedPerGame = 6;

// One library reference of a game: key = item index * 10 + cache kind code.
struct CacheEntry {
    std::int32_t key = 0;
    std::int32_t game = 0;
    bool operator<(const CacheEntry& other) const {
        return key != other.key ? key < other.key : game < other.game;
    }
};

// The entry slots of each library, by cache kind code: a reference at or beyond them comes
// from a damaged header and stays out of the cache, whose records it would otherwise stretch.
using LibraryLimits = std::array<std::int32_t, 5>;

LibraryLimits LimitsOf(LibManager& libraries) {
    LibraryLimits limits{};
    for (std::int32_t code = 0; code < 5; ++code)
        limits[std::size_t(code)] = libraries.ItemLimit(LibManager::IndexToKind(code));
    return limits;
}

// References of game headers that name no library entry, met while the cache is built.
struct DamagedReferences {
    std::int32_t count = 0;
    std::int32_t firstGame = 0;
};

// Appends the references of game n, in header order, skipping the ones it does not name and
// counting the ones beyond their library.
void AddCacheEntries(const GameHeader& header, std::int32_t n, const LibraryLimits& limits,
                     std::vector<CacheEntry>& entries, DamagedReferences& damaged) {
    const std::pair<std::int32_t, std::int32_t> references[] = {
        {header.GetWhitePlayerIndex(), kCachePlayer},
        {header.GetBlackPlayerIndex(), kCachePlayer},
        {header.GetTournamentIndex(), kCacheTournament},
        {header.GetSourceIndex(), kCacheSource},
        {header.GetAnnotatorIndex(), kCacheAnnotator},
        {header.GetWhiteTeamIndex(), kCacheTeam},
        {header.GetBlackTeamIndex(), kCacheTeam}};
    for (const auto& [index, code] : references) {
        if (index < 0)
            continue;
        if (index >= limits[std::size_t(code)]) {
            if (damaged.count++ == 0)
                damaged.firstGame = n;
            continue;
        }
        entries.push_back({index * 10 + code, n});
    }
}

// Tells the user which game headers of the database the cache had to leave out.
void ReportDamagedReferences(const SString& path, const DamagedReferences& damaged) {
    if (damaged.count == 0)
        return;
    SString text = path;
    text += ":\n";
    text += static_cast<int>(damaged.count);
    text += " library references of game headers name no library entry (the first in game ";
    text += static_cast<int>(damaged.firstGame);
    text += "). Those headers are damaged; the index cache leaves them out.";
    ShowErrorText(text);
}

// The largest item count of the five libraries: it sizes the cache's record cache.
std::int32_t LargestItemCount(LibManager& libraries) {
    std::int32_t largest = 0;
    for (std::int32_t kind : {1, 2, 4, 8, 16})
        largest = std::max(largest, libraries.GetItemCount(kind));
    return largest;
}

// Writes each key's games, in sorted order, with one append per key; false when cancelled.
bool WriteCacheLists(IndexCacheFile& cache, const std::vector<CacheEntry>& entries,
                     FeedBackObject& display) {
    FeedBackObject listDisplay(static_cast<std::int32_t>(entries.size()), 0, SString());
    SortedLONGArr group(32);
    std::int32_t key = entries.front().key;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (display.IsCancelled())
            return false;
        if (entries[i].key != key) {
            cache.AppendGames(key % 10, key / 10, group);
            group = SortedLONGArr(32);
            key = entries[i].key;
        }
        group.Append(entries[i].game);
        listDisplay.SetProgress(static_cast<std::int32_t>(i), 10000, 0);
    }
    cache.AppendGames(key % 10, key / 10, group);
    return true;
}

} // namespace

void RzgDatabase::BuildLibraryCache(bool resetDisplays) {
    OpenForWriting();
    if (!libraries)
        return;
    const SString mainPath = GetMainFilePath().GetFull();
    libraries->DeleteIndexCache(mainPath);
    const std::int32_t largest = LargestItemCount(*libraries);
    const LibraryLimits limits = LimitsOf(*libraries);
    DamagedReferences damaged;
    const std::int32_t batches = GetGameCount() / kLibraryCacheBatchSize + 1;
    if (resetDisplays) {
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->DropProgress();
    }
    FeedBackObject display(3 * batches, GetMessageText(kBuildingLibraryIndexText));
    std::vector<CacheEntry> entries;
    entries.reserve(std::min<std::size_t>(kReservedPerGame * kLibraryCacheBatchSize,
                                          7 * std::size_t(GetGameCount()) + 7));
    GameHeader header;
    bool complete = true;
    for (std::int32_t b = 0; b < batches && complete; ++b) {
        entries.clear();
        display.SetMainText(GetMessageText(kReadingGameHeadersText), false);
        const std::int32_t first = b * kLibraryCacheBatchSize + 1;
        {
            FeedBackObject readDisplay(kLibraryCacheBatchSize, 0, SString());
            for (std::int32_t i = first; i < first + kLibraryCacheBatchSize; ++i) {
                if (i > GetGameCount() || display.IsCancelled())
                    break;
                if (ReadHeader(i, &header) == 0)
                    AddCacheEntries(header, i, limits, entries, damaged);
                readDisplay.SetProgress(i - first, 10000, 0);
            }
        }
        if (display.IsCancelled()) {
            complete = false;
            break;
        }
        display.SetMainText(GetMessageText(kSortingEntriesText), false);
        std::sort(entries.begin(), entries.end());
        {
            FeedBackObject pending(1, 0, SString());
            pending.SetProgress(1, 1, 0);
        }
        if (display.IsCancelled()) {
            complete = false;
            break;
        }
        // A first batch without entries leaves no cache; a later one (a game count that is a
        // multiple of the batch size) adds nothing to the complete cache of the earlier ones.
        if (entries.empty()) {
            complete = b > 0;
            break;
        }
        libraries->OpenIndexCache(mainPath, true);
        IndexCacheFile* cache = libraries->GetIndexCache();
        if (cache == nullptr) {
            complete = false;
            break;
        }
        cache->EnableRecordCache(largest, kSpareCacheBlocks);
        display.SetMainText(GetMessageText(kWritingLibraryIndexText), false);
        complete = WriteCacheLists(*cache, entries, display);
        cache->Shutdown();
    }
    // A build that did not run through leaves no cache: a partial one would answer
    // incomplete game lists.
    if (!complete)
        libraries->DeleteIndexCache(mainPath);
    ReportDamagedReferences(mainPath, damaged);
}
