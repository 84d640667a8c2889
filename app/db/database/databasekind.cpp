#include "app/db/database/databasekind.h"

#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/gameroot.h"
#include "app/db/database/variantbookkinds.h"
#include "platform/system/sysinfo.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct ExtensionKind {
    const char* extension;
    int kind;
};

constexpr std::array<ExtensionKind, 14> kExtensionKinds{{
    {"rzh", 1},
    {"rzg", 1},
    {"rzf", 2},
    {"pgn", 3},
    {"rtg", 4},
    {"online", 5},
    {"cli", 6},
    {"rzv", 9},
    {"rzz", 9},
    {"wmv", 12},
    {"rtg-g", 13},
    {"rtg-960", 14},
    {"rtg-ouk", 15},
    {"rtg-t", 16},
}};

constexpr std::array<const char*, 4> kBookSuffixes{{"-g", "-960", "-ouk", "-t"}};

// Extensions of the member-file bits: the 32 file bits, then the 25 extra bits.
constexpr std::array<const char*, 32> kFileBitExtensions = {
    "rzf", "rzi", "cko", "cpo", "ckm", "ckp", "cke", "cku", "ckb", "Doc", "cgi",
    "pgn", "cod", "ini", "rzh", "rzg", "rza", "rzp", "rzt", "rzs", "rzc", "ckn",
    "ck1", "ck2", "ck3", "rzb", "rzd", "rzq", "rtg", "rzj", "rze", "rzm"};
constexpr std::array<const char*, 27> kExtraBitExtensions = {
    "cib", "cit",  "flags", "rxg", "rxh",  "rxa", "rxj", "pgi", "cpn",
    "cp1", "cp2",  "cp3",   "rzo", "rzgi", "rto", "rtb", "avi", "bmp",
    "wav", "html", "rztt",  "cli", "rb0",  "rb1", "rb2", "rzn", "rzk"};

// Extensions FixDatabaseExtension tries, in order.
constexpr std::array<const char*, 10> kDatabaseExtensions = {
    "rzh", "rtg", "rzv", "rzz", "pgn", "rzf", "rtg-g", "rtg-960", "rtg-ouk", "rtg-t"};

// Message whose text is the title of a list file.
constexpr std::int32_t kListFileTitle = 2236;

// The bit number of a word holding exactly one bit, -1 otherwise.
int SingleBit(std::uint32_t word) {
    if (word == 0 || (word & (word - 1)) != 0)
        return -1;
    int bit = 0;
    while ((word >> bit) != 1)
        ++bit;
    return bit;
}

bool MemberExists(const DirEntry& path, const SString& extension) {
    DirEntry member(path);
    member.ChangeExtension(extension);
    return member.IsExistingFile();
}

// The member extensions that must exist for a kind; empty for kinds without member files.
std::vector<SString> RequiredMembers(int kind) {
    switch (kind) {
    case 1:
        return {SString("rzh"), SString("rzp"), SString("rzt"), SString("rzs"), SString("rzc")};
    case 2:
        return {SString("rzf"), SString("rzi")};
    case 3:
        return {SString("pgn")};
    case 12:
        return {SString("wmv")};
    default:
        break;
    }
    if (IsBookKind(kind)) {
        const SString suffix = GetBookKindSuffix(kind);
        return {SString("rtg") + suffix, SString("rto") + suffix, SString("rtb") + suffix};
    }
    return {};
}

SString FileNameOf(const DirEntry& path) {
    return path.GetName();
}

// The rest of text after folder when text begins with the whole folder (compared in lower
// case; an equal text does not begin with it); false otherwise.
bool RestAfterFolder(const SString& text, const SString& folder, SString& rest) {
    const SString lowerText = text.Lower();
    const SString lowerFolder = folder.Lower();
    const unsigned length = lowerFolder.Len();
    if (length == 0 || lowerText.Len() <= length)
        return false;
    if (std::strncmp(lowerText.GetStr(), lowerFolder.GetStr(), length) != 0)
        return false;
    rest = SString(text.GetStr() + length);
    return true;
}

SString FolderText(int csidl) {
    const std::string folder = plat::SHGetFolderPath(csidl);
    return folder.empty() ? SString() : DirEntry(SString(folder.c_str()) + "/").GetFull();
}

} // namespace

int KindOfExtension(const SString& extension) {
    const SString lower = extension.Lower();
    for (const ExtensionKind& entry : kExtensionKinds) {
        if (std::strcmp(lower.GetStr(), entry.extension) == 0)
            return entry.kind;
    }
    return 0;
}

int KindOfPath(const DirEntry& path) {
    return KindOfExtension(path.GetExtension());
}

SString GetBookKindSuffix(int kind) {
    if (kind < 13 || kind > 16)
        return SString();
    return SString(kBookSuffixes[static_cast<std::size_t>(kind - 13)]);
}

SString MemberFileExtension(std::uint32_t fileBits, std::uint32_t extraBits) {
    if (extraBits == 0) {
        const int bit = SingleBit(fileBits);
        return bit < 0 ? SString() : SString(kFileBitExtensions[std::size_t(bit)]);
    }
    if (fileBits != 0)
        return SString();
    const int bit = SingleBit(extraBits);
    if (bit < 0 || bit >= int(kExtraBitExtensions.size()))
        return SString();
    return SString(kExtraBitExtensions[std::size_t(bit)]);
}

bool DatabaseFilesExist(const DirEntry& path, int kind) {
    if (FileNameOf(path).Len() <= 4)
        return false;
    if (kind == 9)
        return MemberExists(path, SString("rzv")) || MemberExists(path, SString("rzz"));
    const std::vector<SString> members = RequiredMembers(kind);
    if (members.empty())
        return false;
    for (const SString& extension : members) {
        if (!MemberExists(path, extension))
            return false;
    }
    return true;
}

bool IsExistingDatabase(const DirEntry& path) {
    return path.IsValid() && DatabaseFilesExist(path, KindOfPath(path));
}

void SetDefaultExtension(DirEntry& path, int kind) {
    if (path.GetExtension().Len() > 0)
        return;
    SString extension = DatabaseKindExtension(kind);
    if (extension.Len() == 0)
        extension = DatabaseKindExtension(1);
    path.ChangeExtension(extension);
}

void FixDatabaseExtension(DirEntry& path) {
    const SString current = path.GetExtension().Lower();
    for (const char* candidate : kDatabaseExtensions) {
        if (std::strcmp(current.GetStr(), candidate) == 0 && path.IsExistingFile())
            return;
    }
    for (const char* candidate : kDatabaseExtensions) {
        if (MemberExists(path, SString(candidate))) {
            path.ChangeExtension(SString(candidate));
            return;
        }
    }
}

Config OpenDescriptionConfig(const DirEntry& path) {
    DirEntry file(path);
    file.ChangeExtension(SString("ini"));
    Config config(file.GetFull());
    config.SetGroup(GetBookDescriptionGroup(KindOfPath(path)));
    return config;
}

SString GetDatabaseTitle(const DirEntry& path) {
    const SString title = OpenDescriptionConfig(path).ReadKey(SString("Title"));
    if (title.Len() > 0)
        return title;
    if (path.GetExtension().Lower() == SString("cli"))
        return GetPlainMessageText(kListFileTitle);
    return FileNameOf(path);
}

int GetDatabaseCategory(const DirEntry& path) {
    return std::atoi(OpenDescriptionConfig(path).ReadKey(SString("Type")).GetStr());
}

void SetDatabaseCategory(const DirEntry& path, int category) {
    Config config = OpenDescriptionConfig(path);
    config.WriteKey(SString("Type"), SString(category));
    config.Flush();
}

int ReadDatabaseDescription(const DirEntry& path, SString& title, int& usage) {
    const Config config = OpenDescriptionConfig(path);
    usage = std::atoi(config.ReadKey(SString("Usage")).GetStr());
    title = config.ReadKey(SString("Title"));
    if (title.Len() == 0)
        title = FileNameOf(path);
    return std::atoi(config.ReadKey(SString("Type")).GetStr());
}

void WriteDatabaseDescription(const DirEntry& path, int category, const SString& title, int usage) {
    Config config = OpenDescriptionConfig(path);
    config.WriteKey(SString("Type"), SString(category));
    if (title.Len() > 0)
        config.WriteKey(SString("Title"), title);
    config.WriteKey(SString("Usage"), SString(usage));
    config.Flush();
}

SString ShortenPathForDisplay(const DirEntry& path, unsigned maximumLength) {
    const SString full = path.GetFull();
    const SString root = GetGameRoot().GetFull();
    SString rest;
    if (root.Len() > 8 && RestAfterFolder(full, root, rest))
        return SString("..\\<Games>") + rest;
    if (RestAfterFolder(full, FolderText(plat::CSIDL_INTERNET_CACHE), rest))
        return SString("..\\<InternetCache>") + rest;
    if (RestAfterFolder(full, FolderText(plat::CSIDL_PROFILE), rest))
        return SString("..\\<User>") + rest;
    return path.GetFullLimited(maximumLength);
}

namespace {

constexpr int kDatabaseMakerSlots = 32;

DatabaseMaker* DatabaseMakerTable() {
    static DatabaseMaker makers[kDatabaseMakerSlots] = {};
    return makers;
}

} // namespace

void RegisterDatabaseMaker(int kind, DatabaseMaker maker) {
    if (kind > 0 && kind < kDatabaseMakerSlots)
        DatabaseMakerTable()[kind] = maker;
}

DatabaseMaker FindDatabaseMaker(int kind) {
    return kind > 0 && kind < kDatabaseMakerSlots ? DatabaseMakerTable()[kind] : nullptr;
}
