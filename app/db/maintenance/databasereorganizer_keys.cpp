// Renumbering the games inside the key files of a reorganised database: every game number
// becomes its new number, and the numbers of dropped games leave the keys.
#include "app/db/maintenance/databasereorganizer.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/files/renamewithshell.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/keys/ckoio.h"
#include "framework/base/direntry.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <new>

namespace {

// A key file of the native database: its kind bit and the message that names its step.
struct KeyFileKind {
    // Selects the key file twice over: its extension comes from KeyFileExtension(kind), and
    // FileCko opens the file with the same value.
    std::uint64_t kind;
    std::int32_t message;
};

// The key files in the order in which they are renumbered.
constexpr std::array<KeyFileKind, 5> kKeyFiles = {{{kKeyKindOpenings, 3040},
                                                   {kKeyKindTheme1, 3041},
                                                   {kKeyKindTheme2, 3042},
                                                   {kKeyKindTheme3, 3044},
                                                   {kKeyKindTheme4, 3043}}};
// Message of the renumbering step.
constexpr std::int32_t kMsgRenumberKeyFiles = 3045;
// Place codes of the run-time error reports.
constexpr std::int32_t kPlaceKeyFile = 10800;
constexpr std::int32_t kPlaceKey = 10801;
// Code of a run-time error report about missing memory.
constexpr std::int32_t kMemoryProblem = 1000;
// A stored game total from this value on is left as it is.
constexpr std::int32_t kMaxRenumberedTotal = 0x800000;
// Deepest key nesting followed; deeper nesting only occurs in damaged files.
constexpr std::int32_t kMaxKeyDepth = 256;
// Keys visited between two progress updates.
constexpr std::int32_t kKeyProgressStep = 1000;

// Without a feedback manager the report is silently dropped; the caller still signals the failure
// through its own return value.
void ReportRuntimeError(std::int32_t place, const char* text) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ReportRuntimeError(place, SString(text));
}

void ReportKeyMemoryProblem(std::int32_t place) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ReportRuntimeError(kMemoryProblem, place);
}

// Splits the values of a key's list in two: positive numbers without the reference bit are games,
// and RenumberKeyAt follows the other non-zero values as subkeys once the bit is masked off.
bool IsGameNumber(std::int32_t value) {
    return value > 0 && (value & kKeyReferenceBit) == 0;
}

} // namespace

// Copies first and renumbers afterwards, so the database's own key files are only read here. Key
// files that don't exist are skipped and add no pair. On false, pairs already added stay in
// replacements although their twins are deleted, so the list must not be used then.
bool DatabaseReorganizer::RenumberKeyTwins(std::uint32_t oldGameCount,
                                           std::vector<std::pair<SString, SString>>& replacements) {
    // Clears twins left from an earlier run; otherwise one whose key file no longer exists would
    // be renumbered along with the new copies.
    DeleteKeyTwins();
    for (const KeyFileKind& key : kKeyFiles) {
        const SString extension = KeyFileExtension(key.kind);
        const SString member = MemberPath(extension.GetStr());
        if (!DirEntry(member).IsExistingFile())
            continue;
        const SString twin = TemporaryMemberPath(extension.GetStr());
        // With an error code the copy reports failure by value instead of throwing, so the twins
        // made so far can be deleted before returning.
        std::error_code error;
        std::filesystem::copy_file(member.GetStr(), twin.GetStr(),
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            DeleteKeyTwins();
            return false;
        }
        replacements.emplace_back(twin, member);
    }
    // The base carries the database's own extension; RenumberKeyFiles swaps it for each key file's
    // extension and so arrives at the twins.
    RenumberKeyFiles(oldGameCount,
                     TemporaryMemberPath(DirEntry(databasePath).GetExtension().GetStr()));
    // A cancel only stops the renumbering partway, leaving twins with a mix of old and new
    // numbers; they must not replace the members.
    if (!Going()) {
        DeleteKeyTwins();
        return false;
    }
    return true;
}

void DatabaseReorganizer::DeleteKeyTwins() {
    for (const KeyFileKind& key : kKeyFiles)
        DeleteWithShell(TemporaryMemberPath(KeyFileExtension(key.kind).GetStr()));
}

// Every entry of the order list must be below oldGameCount, since it indexes the map unchecked.
std::int32_t DatabaseReorganizer::RenumberKeyFiles(std::uint32_t oldGameCount,
                                                   const SString& keyBase) {
    // Old-to-new game numbers: -1 for a game that was dropped.
    std::vector<std::int32_t> map(std::size_t(oldGameCount) + 1, -1);
    // Key files count games from 1, the order list from 0, so slot 0 stands for no game. Example:
    // with 5 old games and the order {4, 0}, map[5] = 1 and map[1] = 2, while games 2, 3 and 4
    // stay -1.
    map[0] = 0;
    for (std::size_t j = 0; j < order.size(); ++j)
        map[order[j] + 1] = std::int32_t(j + 1);
    FeedBackObject display(std::int32_t(kKeyFiles.size()), GetMessageText(kMsgRenumberKeyFiles));
    for (const KeyFileKind& key : kKeyFiles) {
        DirEntry member(keyBase);
        member.ChangeExtension(KeyFileExtension(key.kind));
        if (!member.IsExistingFile())
            continue;
        FileCko file(keyBase, key.kind);
        std::int32_t keys = 0;
        if (!Going())
            break;
        if (file.GetEntryCount(&keys) != 0)
            continue;
        display.SetMainText(GetMessageText(key.message) + " (" + SString(keys) + ")", true);
        // A file with no keys still gets a progress range of 1.
        FeedBackObject progress(std::max(keys, 1), 0, SString());
        // Lends the local progress object to RenumberKeyAt; the pointer must be cleared again
        // before the object goes out of scope at the end of this loop step.
        keyProgress = &progress;
        RenumberKeyFile(file, map);
        keyProgress = nullptr;
    }
    return 0;
}

// Walks from record 0, the root, along its list chain and renumbers the tree below each key
// referenced there. Values without the reference bit are passed over at this level.
std::int32_t DatabaseReorganizer::RenumberKeyFile(CkoIO& file,
                                                  const std::vector<std::int32_t>& map) {
    try {
        // Counts per file, because each file has a progress display of its own.
        keysVisited = 0;
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->ProcessPendingMessages();
        KeyRecord root;
        std::vector<std::int32_t> records;
        if (file.ReadRecord(0, root, kKeyRecordRoot) != kKeyRecordOk ||
            root.type != kKeyRecordRoot || !ReadListChain(file, root.a, records))
            return -1;
        for (const std::int32_t n : records) {
            KeyRecord list;
            if (file.ReadRecord(n, list, kKeyRecordAnyB) != kKeyRecordOk)
                return -1;
            for (std::int32_t s = 0; s < list.third && list.values[s] != 0; ++s)
                if ((list.values[s] & kKeyReferenceBit) != 0 &&
                    RenumberKey(file, list.values[s] & ~kKeyReferenceBit, map) != 0)
                    return -1;
        }
        // The games 1 to total were classified: the dropped ones among them leave the total.
        std::int32_t total = 0;
        if (file.GetClassifiedCount(&total) == 0 && total < kMaxRenumberedTotal) {
            // Clamped to 0 and to the old game count, so a stored total that is negative or too
            // large cannot push the count outside the map. Example: a total of 10 with three of
            // games 1 to 10 dropped becomes 7.
            const auto last =
                std::min<std::size_t>(std::size_t(std::max(total, 0)), map.size() - 1);
            const auto dropped =
                std::count(map.begin() + 1, map.begin() + 1 + std::ptrdiff_t(last), -1);
            if (dropped > 0)
                file.SetClassifiedCount(total - std::int32_t(dropped));
        }
        return 0;
    } catch (const std::bad_alloc&) {
        ReportKeyMemoryProblem(kPlaceKeyFile);
    } catch (const std::exception& error) {
        ReportRuntimeError(kPlaceKeyFile, error.what());
    }
    return -1;
}

// Starts the recursion at depth 0 and turns exceptions into -1 here, so they are reported under
// the key's place code, not the file's.
std::int32_t DatabaseReorganizer::RenumberKey(CkoIO& file, std::int32_t key,
                                              const std::vector<std::int32_t>& map) {
    try {
        return RenumberKeyAt(file, key, map, 0);
    } catch (const std::bad_alloc&) {
        ReportKeyMemoryProblem(kPlaceKey);
    } catch (const std::exception& error) {
        ReportRuntimeError(kPlaceKey, error.what());
    }
    return -1;
}

// Works in two passes over the key's records: the first collects the new game numbers and descends
// into subkeys, the second writes the sorted numbers back. A failure or cancel at any depth
// returns -1 through all levels above.
std::int32_t DatabaseReorganizer::RenumberKeyAt(CkoIO& file, std::int32_t key,
                                                const std::vector<std::int32_t>& map,
                                                std::int32_t depth) {
    KeyRecord entry;
    std::vector<std::int32_t> records;
    if (depth > kMaxKeyDepth || file.ReadRecord(key, entry, kKeyRecordEntry) != kKeyRecordOk ||
        entry.type != kKeyRecordEntry || !ReadListChain(file, entry.a, records))
        return -1;
    // SetProgress answers true when the user cancelled; the state set here makes the Going check
    // below end the recursion.
    if (++keysVisited % kKeyProgressStep == 0 && keyProgress &&
        keyProgress->SetProgress(keysVisited, 1, 0))
        state = PassState::Cancelled;
    if (!Going())
        return -1;

    std::vector<std::uint32_t> games;
    for (const std::int32_t n : records) {
        KeyRecord list;
        if (file.ReadRecord(n, list, kKeyRecordAnyB) != kKeyRecordOk)
            return -1;
        for (std::int32_t s = 0; s < list.third && list.values[s] != 0; ++s) {
            const std::int32_t value = list.values[s];
            // A number beyond the old game count has no map entry and is treated like a dropped
            // game.
            if (IsGameNumber(value))
                games.push_back(
                    std::uint32_t(std::size_t(value) < map.size() ? map[std::size_t(value)] : -1));
            else if (RenumberKeyAt(file, value & ~kKeyReferenceBit, map, depth + 1) != 0)
                return -1;
        }
    }
    if (games.empty())
        return 0;
    // Ascending as unsigned numbers: the dropped games (-1) come last and become the zeros
    // that end the key's list.
    std::sort(games.begin(), games.end());
    // Example: games 5, 2 and 9 with new numbers 1, none and 4 sort to 1, 4, 0xFFFFFFFF and are
    // stored as 1, 4, 0.
    std::replace(games.begin(), games.end(), std::uint32_t(-1), std::uint32_t(0));
    // Runs on across the records, so the order holds over the whole chain and not just within one
    // record.
    std::size_t next = 0;
    for (const std::int32_t n : records) {
        KeyRecord list;
        if (file.ReadRecord(n, list, kKeyRecordAnyB) != kKeyRecordOk)
            return -1;
        // Visits the slots in the same order as the first pass and fills only those that held
        // games; subkey references keep their places.
        for (std::int32_t s = 0; s < list.third && list.values[s] != 0 && next < games.size(); ++s)
            if (IsGameNumber(list.values[s]))
                list.values[s] = std::int32_t(games[next++]);
        if (file.WriteRecord(n, list) != kKeyRecordOk)
            return -1;
    }
    return 0;
}

// Collects the record numbers of a chain linked through field a, where 0 ends it; a first of 0
// gives an empty list and true. The vector must come in empty, since its size is also the chain
// length checked against the record count.
bool DatabaseReorganizer::ReadListChain(CkoIO& file, std::int32_t first,
                                        std::vector<std::int32_t>& records) {
    std::int32_t recordCount = 0;
    // The count starts at 0, so if none is delivered, any non-empty chain is refused.
    file.GetRecordCount(&recordCount);
    for (std::int32_t n = first; n != 0;) {
        // A chain longer than the file has records only occurs in a damaged file.
        KeyRecord list;
        // This also ends a chain that links back to itself, which would otherwise loop forever.
        if (std::int32_t(records.size()) >= recordCount ||
            file.ReadRecord(n, list, kKeyRecordAnyB) != kKeyRecordOk ||
            (list.type != kKeyRecordShortList && list.type != kKeyRecordLongList))
            return false;
        records.push_back(n);
        n = list.a;
    }
    return true;
}
