#include "app/db/maintenance/packdatabase.h"

#include "app/core/archive/archivefile.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/files/direntrylist.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/databasekind.h"
#include "app/db/maintenance/feedbackblocker.h"
#include "app/db/manager/dbmanager.h"
#include "framework/base/direntry.h"

#include <cstdint>

namespace {

constexpr std::int32_t kListCapacity = 8000;
constexpr std::uint16_t kTagCompressed = 1;
constexpr std::int32_t kPackFailed = 12;
constexpr std::int32_t kMsgPackFailedA = 245;
constexpr std::int32_t kMsgPackFailedB = 3533;
// The four media bits of the second mask word; listed by name before the other members.
constexpr std::uint32_t kMediaBits = 0x000F0000;

// The member files of one database kind.
struct PackPlan {
    std::uint32_t fileBits = 0;
    std::uint32_t extraBits = 0;
    SString mainExtension;
    SString suffix; // appended to every extension (opening books)
};

PackPlan PlanFor(int kind) {
    if (kind == kDatabaseKindRzf)
        return {0x082026FE, 0x00000100, SString("rzf"), SString()};
    if (kind == kDatabaseKindPgn)
        return {0x00002000, 0x00000080, SString("pgn"), SString()};
    if (IsBookKind(kind)) {
        // The book kinds' extensions are "rtg" followed by their variant suffix.
        return {0x00000000, 0x0000C000, SString("rtg"), GetBookKindSuffix(kind)};
    }
    return {0xEDFFA2FC, 0x001F0F04, SString("rzh"), SString()};
}

// The path with the extension, when that file exists, goes into the list.
void AddIfExisting(DirEntryList& files, const DirEntry& path, const SString& extension) {
    DirEntry member(path);
    member.ChangeExtension(extension);
    if (member.IsExistingFile())
        files.Add(member, kTagCompressed);
}

// Adds the existing members named by the bits of both mask words (the member files, then the
// companion files), each extension followed by the suffix.
void AddMembers(DirEntryList& files, const DirEntry& path, std::uint32_t fileBits,
                std::uint32_t extraBits, const SString& suffix) {
    for (int bit = 0; bit < 32; ++bit) {
        const std::uint32_t word = std::uint32_t(1) << bit;
        if ((fileBits & word) != 0)
            AddIfExisting(files, path, MemberFileExtension(word, 0) + suffix);
    }
    for (int bit = 0; bit < 32; ++bit) {
        const std::uint32_t word = std::uint32_t(1) << bit;
        if ((extraBits & word) != 0 && MemberFileExtension(0, word).Len() > 0)
            AddIfExisting(files, path, MemberFileExtension(0, word) + suffix);
    }
}

void ShowPackError(const SString& archivePath, std::int32_t result) {
    FeedBackManager* manager = GetFeedBackManager();
    if (manager == nullptr)
        return;
    SString text = GetMessageText(kMsgPackFailedA);
    text += " ";
    text += GetPlainMessageText(kMsgPackFailedB);
    text += " ";
    text += archivePath;
    text += "\n";
    text += static_cast<int>(result);
    manager->ShowError(text);
}

} // namespace

std::int32_t PackDatabaseArchive(const SString& databasePath, const SString& archivePath,
                                 bool showProgress) {
    DirEntry path(databasePath);
    path.ToAbs();
    PackPlan plan = PlanFor(KindOfPath(path));
    DirEntryList files(kListCapacity);
    AddIfExisting(files, path, plan.mainExtension + plan.suffix);
    if ((plan.extraBits & kMediaBits) == kMediaBits) {
        for (const char* media : {"wav", "bmp", "avi", "html"})
            AddIfExisting(files, path, SString(media));
        plan.extraBits &= ~kMediaBits;
    }
    AddMembers(files, path, plan.fileBits, plan.extraBits, plan.suffix);

    const DirEntry archive(archivePath);
    std::int32_t result = 0;
    {
        ArchiveFile packer(archive);
        FeedBackBlocker blocker(!showProgress);
        std::int32_t ratio = 0;
        result = packer.Pack(files, path.GetPath(), ratio);
    }
    if (result == 0)
        return 0;
    if (result < 1 || result > 3) {
        ShowPackError(archivePath, result);
        result = kPackFailed;
    }
    archive.Kill();
    return result;
}

std::int32_t PackDatabaseArchive(const SString& databasePath, const SString& archivePath,
                                 std::int32_t /*ignoredA*/, std::int32_t /*ignoredB*/,
                                 bool showProgress) {
    return PackDatabaseArchive(databasePath, archivePath, showProgress);
}
