#include "app/db/database/dbmanager.h"

#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/files/renamewithshell.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/rzgdatabase.h"
#include "framework/base/direntry.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

// Event kind that announces the deletion of a database.
constexpr std::int32_t kDatabaseDeleted = 73;
// Message shown when a database on a CD-ROM drive would be deleted.
constexpr std::int32_t kMsgOnCdRom = 3057;
// Message shown when an open database would be deleted.
constexpr std::int32_t kMsgDatabaseOpen = 1117;
// Member-mask bit of the "ini" member, which is never deleted by its bit.
constexpr std::uint32_t kIniBit = 0x2000;
// Member masks (low, high) of the native database and of its temporary twins.
constexpr std::uint32_t kNativeLow = 0xEFFFE2FC;
constexpr std::uint32_t kNativeHigh = 0x1DF3F07;
constexpr std::uint32_t kTwinsHigh = 0x78;

// Extensions of the member-mask bits: the low half, then the high half.
constexpr std::array<const char*, 64> kMemberExtensions = {
    "rzf",  "rzi", "cko", "cpo", "ckm", "ckp", "cke",  "cku", "ckb",   "Doc", "cgi", "pgn", "cod",
    "ini",  "rzh", "rzg", "rza", "rzp", "rzt", "rzs",  "rzc", "ckn",   "ck1", "ck2", "ck3", "rzb",
    "rzd",  "rzq", "rtg", "rzj", "rze", "rzm", "cib",  "cit", "flags", "rxg", "rxh", "rxa", "rxj",
    "pgi",  "cpn", "cp1", "cp2", "cp3", "rzo", "rzgi", "rto", "rtb",   "avi", "bmp", "wav", "html",
    "rztt", "cli", "rb0", "rb1", "rb2", "",    "",     "",    "",      "",    "",    ""};

struct OpenDatabaseEntry {
    DirEntry path;
    std::unique_ptr<Database> database;
    std::int32_t references = 0;
};

std::vector<OpenDatabaseEntry>& Registry() {
    static std::vector<OpenDatabaseEntry> entries;
    return entries;
}

DirEntry MainFile(const SString& path) {
    DirEntry entry(path);
    entry.ChangeExtension(SString("rzh"));
    return entry;
}

std::vector<OpenDatabaseEntry>::iterator FindOpen(const SString& path) {
    const DirEntry key = MainFile(path);
    return std::find_if(Registry().begin(), Registry().end(),
                        [&](const OpenDatabaseEntry& entry) { return entry.path == key; });
}

void ShowError(std::int32_t message) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ShowError(message);
}

bool MayDelete(const SString& path) {
    if (!DirEntry(path).CanWriteTo()) {
        ShowError(kMsgOnCdRom);
        return false;
    }
    if (DBManager::IsDatabaseOpen(path)) {
        ShowError(kMsgDatabaseOpen);
        return false;
    }
    return true;
}

bool DeleteMembers(const SString& path, std::uint32_t low, std::uint32_t high) {
    const std::uint64_t mask = (std::uint64_t(high) << 32) | (low & ~kIniBit);
    bool allGone = true;
    for (int bit = 0; bit < 64; ++bit) {
        const SString extension = DBManager::MemberExtension(bit);
        if ((mask & (std::uint64_t(1) << bit)) == 0 || extension.Len() == 0)
            continue;
        DirEntry member(path);
        member.ChangeExtension(extension);
        allGone = DeleteWithShell(member.GetFull()) == 0 && allGone;
    }
    return allGone;
}

} // namespace

bool DBManager::IsDatabaseOpen(const SString& path) {
    return FindOpen(path) != Registry().end();
}

Database* DBManager::OpenDatabase(const SString& path) {
    if (auto found = FindOpen(path); found != Registry().end()) {
        ++found->references;
        return found->database.get();
    }
    if (KindOfPath(DirEntry(path)) != kKindNative)
        return nullptr;
    const DirEntry main = MainFile(path);
    if (!main.IsExistingFile())
        return nullptr;
    auto database = std::make_unique<RzgDatabase>(main.GetFull(), false, false);
    if (database->openError != 0)
        return nullptr;
    Registry().push_back({main, std::move(database), 1});
    return Registry().back().database.get();
}

void DBManager::CloseDatabase(Database* database) {
    auto found = std::find_if(Registry().begin(), Registry().end(),
                              [&](const auto& entry) { return entry.database.get() == database; });
    if (found != Registry().end() && --found->references == 0)
        Registry().erase(found);
}

bool DBManager::DeleteDatabase(const SString& path, int kind, bool notify) {
    if (notify) {
        DirEntryEvent event(DirEntry(path), kDatabaseDeleted, 0, 0);
        BroadcastAppEvent(event);
    }
    if (!MayDelete(path))
        return false;
    if (kind == kKindNative)
        return DeleteMembers(path, kNativeLow, kNativeHigh);
    if (kind == kKindNativeTwins)
        return DeleteMembers(path, 0, kTwinsHigh);
    return true;
}

bool DBManager::DeleteDatabaseFiles(const SString& path, std::uint32_t low, std::uint32_t high) {
    return MayDelete(path) && DeleteMembers(path, low, high);
}

SString DBManager::MemberExtension(int bit) {
    if (bit < 0 || bit >= 64)
        return SString();
    return SString(kMemberExtensions[std::size_t(bit)]);
}
