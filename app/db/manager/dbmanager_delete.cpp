// Deleting the member files of a database, an opening book or a text file by member mask, with
// the kinds' description groups in the shared ini member and the media files.
#include "app/db/manager/dbmanager.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/files/opticalmedium.h"
#include "app/core/files/renamewithshell.h"
#include "app/db/database/databasekind.h"
#include "framework/base/config.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

// Catalog texts of the refusals.
constexpr std::int32_t kMsgDeleteOnCdRom = 3057;
constexpr std::int32_t kMsgDeleteWhileOpen = 1117;

// Bits of the member mask with their own treatment.
constexpr std::uint32_t kLowIni = 0x2000;
constexpr std::uint32_t kLowBook = 0x10000000;
constexpr std::uint32_t kHighBook = 0xC000;
constexpr std::uint32_t kHighMedia = 0xF0000;

// The masks of whole kinds and the description kind each stands for.
struct DescribedKind {
    std::uint32_t low;  // every bit present
    std::uint32_t high; // every bit present
    int description;
};
constexpr DescribedKind kDescribedKinds[] = {
    {0xEFFFE2FC, 0x1DF3F07, 1}, // native database
    {0x82026FF, 0x100, 2},      // single-file database
    {0x2800, 0x80, 3},          // PGN file
    {0x2000, 0x200000, 6},
};

// Opening-book variants by the extension of the path, with the suffix of their members.
struct BookVariant {
    const char* extension;
    const char* suffix;
    int description;
};
constexpr BookVariant kBookVariants[] = {
    {"rtg-g", "-g", 13},
    {"rtg-960", "-960", 14},
    {"rtg-ouk", "-ouk", 15},
    {"rtg-t", "-t", 16},
};
constexpr int kPlainBookDescription = 4;

// The description kinds tested, in this order, before the ini file is deleted.
constexpr int kDescriptionOrder[] = {1, 4, 13, 14, 15, 16, 2, 3};

// The suffix of the description and protocol groups of a description kind.
const char* DescriptionSuffix(int kind) {
    switch (kind) {
    case 1:
        return "RZG";
    case 3:
        return "PGN";
    case 4:
        return "RTG";
    case 13:
        return "RTG-G";
    case 14:
        return "RTG-960";
    case 15:
        return "RTG-Ouk";
    case 16:
        return "RTG-T";
    default:
        return "";
    }
}

bool AllBits(std::uint32_t value, std::uint32_t bits) {
    return (value & bits) == bits;
}

void ShowDeleteError(const SString& text) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ShowError(text);
}

// The file URL form of a path as the Trash's info files store it: bytes outside the
// unreserved set and "/" percent-encoded.
std::string TrashInfoPath(const std::string& path) {
    std::string encoded;
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            encoded += escape;
        }
    }
    return encoded;
}

// The user's Trash folder ($XDG_DATA_HOME/Trash, by default ~/.local/share/Trash).
std::filesystem::path TrashFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/')
        return std::filesystem::path(data) / "Trash";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "/") / ".local/share/Trash";
}

// Moves the file or folder into the user's Trash (freedesktop.org Trash layout): the entry
// under files/ and a .trashinfo beside it under info/ naming where it came from, so that a
// file manager can restore it. False, with the system's error text shown, when it fails.
bool MoveToTrash(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    const std::filesystem::path trash = TrashFolder();
    std::filesystem::create_directories(trash / "files", error);
    std::filesystem::create_directories(trash / "info", error);
    // A free name: the file's own, else with ".2", ".3" ... appended. The info file is made
    // exclusively first, so that two deletions never take the same name.
    const std::string base = absolute.filename().string();
    for (int attempt = 1; attempt < 10000; ++attempt) {
        const std::string name = attempt == 1 ? base : base + "." + std::to_string(attempt);
        const std::filesystem::path info = trash / "info" / (name + ".trashinfo");
        const std::filesystem::path target = trash / "files" / name;
        if (std::filesystem::exists(target, error))
            continue;
        std::FILE* stream = std::fopen(info.c_str(), "wx");
        if (stream == nullptr) {
            if (std::filesystem::exists(info, error))
                continue;
            break;
        }
        const std::time_t now = std::time(nullptr);
        char stamp[32] = {};
        std::tm local{};
        localtime_r(&now, &local);
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
        std::fprintf(stream, "[Trash Info]\nPath=%s\nDeletionDate=%s\n",
                     TrashInfoPath(absolute.string()).c_str(), stamp);
        std::fclose(stream);
        std::filesystem::rename(absolute, target, error);
        if (error) {
            // Another file system: copy, then remove the original.
            error.clear();
            std::filesystem::copy(absolute, target, std::filesystem::copy_options::recursive,
                                  error);
            if (!error)
                std::filesystem::remove_all(absolute, error);
        }
        if (!error)
            return true;
        std::filesystem::remove(info, error);
        break;
    }
    ShowDeleteError(SString(("Cannot move " + absolute.string() + " to the Trash").c_str()));
    return false;
}

// Deletes one member; nothing happens when it does not exist. False when it stays.
bool DeleteMember(const SString& path, bool recycle) {
    const DirEntry member(path);
    if (!member.Exists())
        return true;
    if (recycle)
        return MoveToTrash(std::filesystem::path(member.GetFull().GetStr()));
    return DeleteWithShell(member.GetFull()) == 0;
}

SString WithExtension(const SString& path, const std::string& extension) {
    DirEntry member(path);
    member.ChangeExtension(SString(extension.c_str()));
    return member.GetFull();
}

std::string LowerExtension(const SString& path) {
    std::string extension = std::filesystem::path(path.GetStr()).extension().string();
    if (!extension.empty())
        extension.erase(0, 1);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// The selected members: the kinds' description groups instead of the ini member, the media
// files, an opening book's members with the variant's suffix, then every remaining bit.
bool DeleteMembersByMask(const SString& path, MemberMask mask, bool recycle) {
    bool allGone = true;
    if ((mask.low & kLowIni) != 0) {
        for (const DescribedKind& kind : kDescribedKinds) {
            if (AllBits(mask.low, kind.low) && AllBits(mask.high, kind.high))
                DBManager::DropDescriptionGroups(path, kind.description, recycle);
        }
        mask.low &= ~kLowIni;
    }
    if (AllBits(mask.high, kHighMedia)) {
        for (const char* extension : {"wav", "bmp", "avi", "html"})
            allGone = DeleteMember(WithExtension(path, extension), recycle) && allGone;
        mask.high &= ~kHighMedia;
    }
    if ((mask.low & kLowBook) != 0 && AllBits(mask.high, kHighBook)) {
        const std::string extension = LowerExtension(path);
        std::string suffix;
        int description = kPlainBookDescription;
        for (const BookVariant& variant : kBookVariants) {
            if (extension == variant.extension) {
                suffix = variant.suffix;
                description = variant.description;
            }
        }
        for (const char* member : {"rtg", "rto", "rtb"})
            allGone = DeleteMember(WithExtension(path, member + suffix), recycle) && allGone;
        DBManager::DropDescriptionGroups(path, description, recycle);
        mask.low &= ~kLowBook;
        mask.high &= ~kHighBook;
    }
    for (int bit = 0; bit < 32; ++bit) {
        const std::uint32_t word = std::uint32_t(1) << bit;
        for (const auto& [half, low] : {std::pair{mask.low, true}, std::pair{mask.high, false}}) {
            if ((half & word) == 0)
                continue;
            const SString extension = MemberFileExtension(low ? word : 0, low ? 0 : word);
            if (extension.Len() != 0)
                allGone = DeleteMember(WithExtension(path, extension.GetStr()), recycle) && allGone;
        }
    }
    return allGone;
}

} // namespace

bool DBManager::IsDatabaseOpen(const SString& path) const {
    return IsOpen(path);
}

bool DBManager::DeleteDatabaseFiles(const SString& path, MemberMask mask, bool recycle) {
    if (IsOnOpticalMedium(path)) {
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->ShowError(kMsgDeleteOnCdRom);
        return false;
    }
    if (IsDatabaseOpen(path)) {
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->ShowError(kMsgDeleteWhileOpen);
        return false;
    }
    return DeleteMembersByMask(path, mask, recycle);
}

bool DBManager::HasDescriptionType(Config& ini, int kind) {
    ini.SetGroup(SString("Descr") + DescriptionSuffix(kind));
    return ini.ReadKey(SString("Type")).Len() != 0;
}

bool DBManager::DropDescriptionGroups(const SString& path, int kind, bool recycle) {
    const SString iniPath = WithExtension(path, "ini");
    if (!DirEntry(iniPath).Exists())
        return false;
    bool described = false;
    {
        Config ini(iniPath);
        const SString suffix(DescriptionSuffix(kind));
        ini.DeleteGroup(SString("Descr") + suffix);
        ini.DeleteGroup(SString("Protocol") + suffix);
        for (const int other : kDescriptionOrder)
            described = described || HasDescriptionType(ini, other);
        ini.Flush();
    }
    if (described)
        return false;
    return DeleteMember(iniPath, recycle);
}
