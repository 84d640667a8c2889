#include "framework/base/dir.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <string_view>

#include "platform/system/filesystem.h"

namespace {

constexpr int MaskFiles = 1;
constexpr int MaskFolders = 2;
constexpr int MaskDrives = 8;
constexpr int SortMarker = 0x400; // set by callers on a key; carries no meaning here
constexpr int SortDirections = SortAscending | SortDescending;
constexpr int StatusFields = SortSize | SortCreated | SortModified | SortAccessed | SortKind;
constexpr int ValidKeys[] = {1,  17, 33, 2,  18,  34,  4,   20,  36,  8,  24,
                             40, 64, 80, 96, 128, 144, 160, 256, 272, 288};

bool IsValidKey(int key) {
    return std::find(std::begin(ValidKeys), std::end(ValidKeys), key) != std::end(ValidKeys);
}

// -1, 0 or 1 as a is lower than, equal to or higher than b.
template <class T> int OrderOf(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

int OrderStamps(const Date& aDate, const Time& aTime, const Date& bDate, const Time& bTime) {
    const int byDate = OrderOf(aDate.GetDate(), bDate.GetDate());
    return byDate != 0 ? byDate : OrderOf(aTime.GetTime(), bTime.GetTime());
}

// The ascending order of two entries on one sort field.
int OrderOnField(int field, const DirEntry& a, const FileStat* aStat, const DirEntry& b,
                 const FileStat* bStat) {
    switch (field) {
    case SortSize:
        return OrderOf(aStat->GetSize64(), bStat->GetSize64());
    case SortCreated:
        return OrderStamps(aStat->DateCreated(), aStat->TimeCreated(), bStat->DateCreated(),
                           bStat->TimeCreated());
    case SortModified:
        return OrderStamps(aStat->DateModified(), aStat->TimeModified(), bStat->DateModified(),
                           bStat->TimeModified());
    case SortAccessed:
        return OrderStamps(aStat->DateAccessed(), aStat->TimeAccessed(), bStat->DateAccessed(),
                           bStat->TimeAccessed());
    case SortExtension:
        return OrderOf(a.GetExtension(), b.GetExtension());
    case SortName:
        return OrderOf(a.GetName(), b.GetName());
    case SortKind:
        return OrderOf(aStat->GetKind() & 31, bStat->GetKind() & 31);
    default:
        return 0;
    }
}

std::vector<std::unique_ptr<DirEntry>>
CopyEntries(const std::vector<std::unique_ptr<DirEntry>>& from) {
    std::vector<std::unique_ptr<DirEntry>> copies;
    copies.reserve(from.size());
    for (const auto& e : from)
        copies.push_back(std::make_unique<DirEntry>(*e));
    return copies;
}

} // namespace

Dir::Dir() = default;

Dir::Dir(const DirEntry& folder, int mask) {
    Prepare(folder, mask);
    Update();
}

Dir::Dir(const DirEntry& folder, int mask, int firstSortKey) {
    Prepare(folder, mask);
    const int key = firstSortKey & ~SortMarker;
    if (IsValidKey(key))
        sortKeys = {key};
    Update();
}

Dir::Dir(const Dir& other)
    : entry(other.entry), entries(CopyEntries(other.entries)), sortKeys(other.sortKeys),
      stats(other.stats), pattern(other.pattern), mask(other.mask) {}

Dir& Dir::operator=(const Dir& other) {
    if (this != &other) {
        entry = other.entry;
        entries = CopyEntries(other.entries);
        sortKeys = other.sortKeys;
        stats = other.stats;
        pattern = other.pattern;
        mask = other.mask;
    }
    return *this;
}

void Dir::Prepare(const DirEntry& folder, int newMask) {
    entry = folder;
    mask = static_cast<std::uint16_t>(newMask);
    const SString name = folder.GetName();
    if (name.Search('*') != StringNotFound || name.Search('?') != StringNotFound) {
        pattern = WildCard(name.Lower(), ';');
        entry.CutName();
    }
}

bool Dir::Update() {
    if (entry.GetName().Len() > 0 && FileStat(entry).GetKind() == KindDir)
        entry = DirEntry(entry.GetFull(true));
    entries.clear();
    stats.reset();
    if (NeedsStatus())
        stats.emplace();
    if (mask & (MaskFiles | MaskFolders))
        ListFolder();
    if (mask & MaskDrives)
        ListDrives();
    return !entries.empty();
}

// Names are matched in lower case and kept in their case as found; "." and ".." are
// folders like any other.
void Dir::ListFolder() {
    std::vector<plat::FindData> found;
    const SString folder = entry.GetFull(true);
    plat::ListFolder(std::string_view(folder.GetStr(), folder.Len()), found);
    for (const plat::FindData& data : found) {
        const bool isFolder = (data.attributes & plat::FILE_ATTRIBUTE_DIRECTORY) != 0;
        const SString name(data.name.c_str());
        if (!(mask & (isFolder ? MaskFolders : MaskFiles)) || !pattern.Matches(name.Lower()))
            continue;
        auto listed = std::make_unique<DirEntry>(name);
        listed->ChangePath(entry);
        const FileStat stat(data);
        Insert(std::move(listed), &stat);
    }
}

void Dir::ListDrives() {
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        SString text(letter);
        text += ':';
        if (!pattern.Matches(text))
            continue;
        auto drive = std::make_unique<DirEntry>(text);
        if (drive->GetDriveTypeA() == plat::DRIVE_NO_ROOT_DIR)
            continue;
        const FileStat stat = stats ? FileStat(*drive) : FileStat();
        Insert(std::move(drive), &stat);
    }
}

// The entry goes before the first entry that does not sort strictly before it, so that it
// precedes its equals. The listing is always in sort order, so the entries that sort before
// it form a prefix, found by halving.
void Dir::Insert(std::unique_ptr<DirEntry> newEntry, const FileStat* stat) {
    std::size_t low = 0;
    std::size_t high = sortKeys.empty() ? 0 : entries.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const FileStat* middleStat = stats ? &(*stats)[middle] : nullptr;
        if (SortsBefore(*entries[middle], middleStat, *newEntry, stat))
            low = middle + 1;
        else
            high = middle;
    }
    const std::size_t position = sortKeys.empty() ? entries.size() : low;
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(position), std::move(newEntry));
    if (stats)
        stats->insert(stats->begin() + static_cast<std::ptrdiff_t>(position), *stat);
}

bool Dir::SortsBefore(const DirEntry& a, const FileStat* aStat, const DirEntry& b,
                      const FileStat* bStat) const {
    for (const int key : sortKeys) {
        int order = OrderOnField(key & ~SortDirections, a, aStat, b, bStat);
        if (key & SortDescending)
            order = -order;
        if (order != 0)
            return order < 0;
    }
    return false;
}

bool Dir::NeedsStatus() const {
    return std::any_of(sortKeys.begin(), sortKeys.end(),
                       [](int key) { return (key & StatusFields) != 0; });
}

FSysError Dir::SetSort(int firstKey) {
    const int key = firstKey & ~SortMarker;
    if (!IsValidKey(key))
        return FSysErrorBadSort;
    sortKeys = {key};
    if (!stats && NeedsStatus()) {
        Update();
        return FSysErrorNone;
    }
    auto present = std::move(entries);
    auto presentStats = std::move(stats);
    entries.clear();
    stats.reset();
    if (presentStats)
        stats.emplace();
    for (std::size_t i = 0; i < present.size(); ++i)
        Insert(std::move(present[i]), presentStats ? &(*presentStats)[i] : nullptr);
    return FSysErrorNone;
}

DirEntry& Dir::operator[](std::uint32_t index) {
    assert(index < entries.size());
    return *entries[index];
}

// Every added entry gets a status while this listing keeps statuses, so that both lists stay
// parallel: the other listing's, or one read anew.
Dir& Dir::operator+=(const Dir& other) {
    if (&other == this) {
        const Dir copy(other);
        return *this += copy;
    }
    for (std::size_t i = 0; i < other.entries.size(); ++i) {
        auto added = std::make_unique<DirEntry>(*other.entries[i]);
        if (!stats) {
            Insert(std::move(added), nullptr);
            continue;
        }
        const FileStat stat = other.stats ? (*other.stats)[i] : FileStat(*added);
        Insert(std::move(added), &stat);
    }
    return *this;
}
