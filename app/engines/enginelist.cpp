/*
 * Builds a name-sorted list of chess engines from engine libraries, plug-ins and UCI description
 * files, then filters and searches it. The constructor reads the list of inactive paths first,
 * because the scans ask it about files, and finally drops entries unfit for the processor. The
 * scans turn files into entries through the static readers at the end and place them with
 * InsertSorted; later filters go through KeepIf, which keeps the order. Searches answer an index
 * that holds until the list next changes, or -1, which the getters accept.
 */
#include "app/engines/enginelist.h"

#include "app/core/data/byteorder.h"
#include "app/core/system/systeminfo.h"
#include "app/engines/engine32.h"
#include "app/engines/engine64.h"
#include "app/engines/enginedescriptionfile.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/pluginabi.h"
#include "platform/system/sharedlibrary.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

using byteorder::GetLE32;
using byteorder::PutLE32;

namespace {

namespace fs = std::filesystem;

// The largest inactive-list file read; a larger one is not a list this program wrote.
constexpr std::uintmax_t kMaxInactiveListBytes = 64u << 20;
// The two wildcards of the best-match searches.
constexpr std::int32_t kNameMatchBonus = 9000;
// The bonuses are added to the main version number, so a name match at version 3 (9003) beats a
// product match at version 12 (8012). The order holds while main versions stay below 1000.
constexpr std::int32_t kProductMatchBonus = 8000;
constexpr const char* kProductWord = "QUARN";
constexpr std::uint32_t kChess960AndStandard = 5;

// Works byte by byte; the unsigned char parameter matters, since tolower is undefined for negative
// values other than EOF.
std::string ListLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string ListUpper(const SString& text) {
    std::string upper(text.GetStr());
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

// The files of the folder with the extension (lowered, with its dot), in name order.
std::vector<std::string> ListedFilesOf(const SString& folder, const char* extension) {
    std::vector<std::string> files;
    std::error_code ec;
    // An empty name or a folder that does not exist gives an empty list; the error code keeps this
    // test from throwing.
    if (folder.Len() == 0 || !fs::is_directory(folder.GetStr(), ec))
        return files;
    for (const auto& entry : fs::directory_iterator(folder.GetStr(), ec))
        if (entry.is_regular_file(ec) && ListLower(entry.path().extension().string()) == extension)
            files.push_back(entry.path().string());
    // Directory iteration has no fixed order. Sorting makes the scans repeatable, which decides
    // which of two descriptions with the same name comes first.
    std::sort(files.begin(), files.end());
    return files;
}

// Whether the UCI description is complete and its engine program is a file on this machine.
bool DescribesPresentProgram(const std::string& descriptionPath) {
    SString name, author, program;
    std::error_code ec;
    return ReadEngineDescriptionFile(SString(descriptionPath.c_str()), name, author, program) &&
           fs::is_regular_file(program.GetStr(), ec);
}

// Compares the last path component without regard to case.
bool IsInactiveEngineFolder(const fs::path& folder) {
    return ListLower(folder.filename().string()) == ListLower(EngineList::kInactiveFolderName);
}

// The caller must name the export's true function type, test the result for null before calling
// it, and keep the library loaded while it is used.
template <typename Function>
Function PluginFunction(const plat::SharedLibrary& library, const char* name) {
    return reinterpret_cast<Function>(library.Find(name));
}

// The first number decides and the second breaks ties: (11, 0) beats (10, 5). Equal versions are
// not better, so a search keeps the one it already has.
bool IsBetterVersion(std::pair<std::int32_t, std::int32_t> version,
                     std::pair<std::int32_t, std::int32_t> best) {
    return version.first > best.first ||
           (version.first == best.first && version.second > best.second);
}

} // namespace

EngineList::EngineList(bool keepSpecial, bool showInactive, Folders listFolders)
    : folders(std::move(listFolders)) {
    entries.reserve(1024);
    // Must come before Build: with the list still empty, TakesFile would treat inactive files as
    // active.
    inactive = LoadInactiveList(folders.userEngine);
    Build(keepSpecial, showInactive);
    KeepFitting(SystemInfo::HasMmx());
}

// Normally takes the files that are not listed, and with showInactive just the listed ones. The
// path is lowered but the list's entries are compared as stored, so they must be in lower case
// already.
bool EngineList::TakesFile(const std::string& path, bool showInactive) const {
    const bool listed =
        std::find(inactive.begin(), inactive.end(), ListLower(path)) != inactive.end();
    return listed == showInactive;
}

// The user's UCI folder comes last because its scan skips names that the list already holds, so an
// earlier entry wins. Inactive descriptions of the user are told by their subfolder and not by the
// path list, hence no inactive test there.
void EngineList::Build(bool keepSpecial, bool showInactive) {
    ScanLibraries(showInactive);
    ScanPlugins(keepSpecial, showInactive);
    ScanUci(folders.commonUci, showInactive, true, false);
    const SString userUci =
        showInactive ? SString((fs::path(folders.userUci.GetStr()) / kInactiveFolderName).c_str())
                     : folders.userUci;
    ScanUci(userUci, showInactive, false, true);
}

void EngineList::ScanLibraries(bool showInactive) {
    for (const std::string& file : ListedFilesOf(folders.commonEngine, ".engine")) {
        if (!TakesFile(file, showInactive))
            continue;
        auto entry = std::make_unique<OneEngine64>();
        entry->path = file.c_str();
        // A file whose description cannot be read leaves no entry.
        if (ReadLibraryDescription(entry->path, entry->description))
            InsertSorted(std::move(entry));
    }
}

void EngineList::ScanPlugins(bool keepSpecial, bool showInactive) {
    for (const std::string& file : ListedFilesOf(folders.programEngine, ".eng")) {
        if (!TakesFile(file, showInactive))
            continue;
        PluginProbe probe;
        // A plug-in without its required exports is dropped, and one with the Eng21 export enters
        // the list just on request.
        if (!ProbePlugin(SString(file.c_str()), probe) || (probe.hasEng21 && !keepSpecial))
            continue;
        auto entry = std::make_unique<OneEngine32>();
        entry->path = file.c_str();
        entry->name = probe.name;
        entry->author = probe.author;
        entry->variantWord = probe.variantWord;
        entry->infoFlags = probe.infoFlags;
        entry->isInitialised = probe.initialised;
        entry->hasEng21 = probe.hasEng21;
        InsertSorted(std::move(entry));
    }
}

// An entry's path is the engine program, while iniPath keeps the description it came from. With
// onlyNewNames the check also sees entries added earlier in this same loop, so the first file with
// a name wins within the folder too.
void EngineList::ScanUci(const SString& folder, bool showInactive, bool testInactive,
                         bool onlyNewNames) {
    for (const std::string& file : ListedFilesOf(folder, ".uci")) {
        if (testInactive && !TakesFile(file, showInactive))
            continue;
        UciEntry read;
        if (!ReadUciEntry(SString(file.c_str()), read) || (onlyNewNames && HasName(read.name)))
            continue;
        auto entry = std::make_unique<OneEngine32>();
        entry->path = read.program;
        entry->iniPath = file.c_str();
        entry->name = read.name;
        entry->author = read.author;
        entry->variantWord = read.variantWord;
        entry->infoFlags = read.infoFlags;
        entry->isUciDescribed = true;
        InsertSorted(std::move(entry));
    }
}

// With MMX, just the entries named as being without it go. Without MMX, the flag decides, and two
// name tests catch further engines: one looks for part of the name, the other needs the whole
// name.
void EngineList::KeepFitting(bool processorHasMmx) {
    KeepIf([processorHasMmx](const OneEngine& entry) {
        const std::string name = ListUpper(entry.GetName());
        if (processorHasMmx)
            return name.find("NO MMX") == std::string::npos;
        return (entry.GetInfoFlags() & Engine32::kInfoNeedsMmx) == 0 &&
               name.find("DEEP QUARN") == std::string::npos && name != "QUARN 7";
    });
}

void EngineList::InsertSorted(std::unique_ptr<OneEngine> entry) {
    if (!entry)
        return;
    const SString name = entry->GetName();
    // Inserting before the first greater name puts an equal name behind those already there, so
    // duplicates stay in scan order. This relies on the list being sorted at each call.
    const auto place = std::find_if(entries.begin(), entries.end(), [&name](const auto& other) {
        return other && other->GetName().Compare(name) == CompareGreater;
    });
    entries.insert(place, std::move(entry));
}

// Runs from the end so that an erase moves just entries already checked. The test i-- > 0 also
// ends at once for an empty list, where an unsigned index could not go below zero. Null entries
// are removed without calling keep.
template <typename Keep> void EngineList::KeepIf(Keep keep) {
    for (std::size_t i = entries.size(); i-- > 0;)
        if (!entries[i] || !keep(*entries[i]))
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
}

// Solvers go in either case, special kinds unless they are to be kept. The names removed
// afterwards catch entries that the kind tests let through.
void EngineList::Prune(bool keepSpecial) {
    KeepIf([keepSpecial](const OneEngine& entry) {
        return !entry.IsSolver() && (keepSpecial || !entry.IsSpecialKind());
    });
    RemoveByName(SString("Mate"));
    if (!keepSpecial) {
        RemoveByName(SString("Tablebase"));
        RemoveByName(SString("CDRom"));
    }
}

// Whole names are compared without regard to case, so "MATE" goes with "Mate" but a longer name
// that contains it stays.
void EngineList::RemoveByName(const SString& name) {
    const std::string lowered = ListLower(name.GetStr());
    KeepIf([&lowered](const OneEngine& entry) {
        return ListLower(entry.GetName().GetStr()) != lowered;
    });
}

void EngineList::KeepVariant(int kind) {
    KeepIf([kind](const OneEngine& entry) { return entry.SupportsFeature(kind); });
}

// One common bit is enough: mask 6 keeps an entry with flag 2. A mask of 0 empties the list.
void EngineList::KeepSolvers(std::uint32_t mask) {
    KeepIf([mask](const OneEngine& entry) { return (entry.GetInfoFlags() & mask) != 0; });
}

void EngineList::RemoveUciDescribed() {
    KeepIf([](const OneEngine& entry) { return !entry.IsUciDescribed(); });
}

// Case matters here, and the lowest matching index wins. An empty text matches the first entry of
// a list that has one.
int EngineList::FindByPrefix(const SString& text) const {
    const std::string prefix(text.GetStr());
    for (int i = 0; i < Count(); ++i)
        if (std::string(GetName(i).GetStr()).starts_with(prefix))
            return i;
    return -1;
}

int EngineList::FindByName(const SString& text) const {
    for (int i = 0; i < Count(); ++i)
        if (GetName(i) == text)
            return i;
    return -1;
}

// Compares just the file name, without folder and case: for UCI engines that of the description,
// for others that of the engine file. The first of several equal file names is answered.
int EngineList::FindByFileName(const SString& name) const {
    const std::string wanted = ListLower(name.GetStr());
    for (int i = 0; i < Count(); ++i) {
        const SString file = IsUciDescribed(i) ? GetIniPath(i) : GetPath(i);
        if (ListLower(fs::path(file.GetStr()).filename().string()) == wanted)
            return i;
    }
    return -1;
}

// Among classical engines whose name contains the text, the highest version wins, then the earlier
// place of the text: of "ABC 9" and "DEEP ABC 9" with equal versions, place 0 beats place 5. The
// walk runs backwards, so on a full tie the higher index stays. An empty text is found at place 0
// in each name.
int EngineList::FindBestByName(const SString& name) const {
    const std::string wanted = ListUpper(name);
    int best = -1;
    std::pair<std::int32_t, std::int32_t> bestVersion;
    std::size_t bestPlace = 0;
    for (int i = Count() - 1; i >= 0; --i) {
        if (!entries[static_cast<std::size_t>(i)]->SupportsFeature(kVariantClassical))
            continue;
        const std::string upper = ListUpper(GetName(i));
        const std::size_t place = upper.find(wanted);
        if (place == std::string::npos)
            continue;
        const auto version =
            ParseEngineVersion(SString(upper.c_str()), static_cast<unsigned>(wanted.size()));
        // The test for best below 0 lets the first match in whatever its version, since
        // bestVersion starts at (0, 0).
        if (best < 0 || IsBetterVersion(version, bestVersion) ||
            (version == bestVersion && place < bestPlace)) {
            best = i;
            bestVersion = version;
            bestPlace = place;
        }
    }
    return best;
}

// Unlike FindBestByName, the name is a preference and no condition: a supporting engine without a
// match can still win on its bare version. The answer is -1 just when no entry supports the kind.
int EngineList::FindBestForVariant(const SString& name, int kind) const {
    const std::string wanted = ListUpper(name);
    int best = -1;
    std::pair<std::int32_t, std::int32_t> bestVersion;
    for (int i = Count() - 1; i >= 0; --i) {
        if (!entries[static_cast<std::size_t>(i)]->SupportsFeature(kind))
            continue;
        const std::string upper = ListUpper(GetName(i));
        auto version = ParseEngineVersion(SString(upper.c_str()), 0);
        // An empty name would be found in every text, so it is excluded here and leaves the
        // product bonus to decide.
        if (!wanted.empty() && upper.find(wanted) != std::string::npos)
            version.first += kNameMatchBonus;
        else if (upper.find(kProductWord) != std::string::npos)
            version.first += kProductMatchBonus;
        if (best < 0 || IsBetterVersion(version, bestVersion)) {
            best = i;
            bestVersion = version;
        }
    }
    return best;
}

// The one bounds check behind the getters below, which turn null into an empty text, 0 or false.
// The list keeps ownership, so the pointer must not outlive the entry.
const OneEngine* EngineList::Entry(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return entries[static_cast<std::size_t>(index)].get();
}

SString EngineList::GetPath(int index) const {
    const OneEngine* entry = Entry(index);
    return entry ? entry->GetPath() : SString();
}

SString EngineList::GetName(int index) const {
    const OneEngine* entry = Entry(index);
    return entry ? entry->GetName() : SString();
}

SString EngineList::GetAuthor(int index) const {
    const OneEngine* entry = Entry(index);
    return entry ? entry->GetAuthor() : SString();
}

SString EngineList::GetIniPath(int index) const {
    const OneEngine* entry = Entry(index);
    return entry ? entry->GetIniPath() : SString();
}

std::uint32_t EngineList::GetInfoFlags(int index) const {
    const OneEngine* entry = Entry(index);
    return entry ? entry->GetInfoFlags() : 0;
}

std::uint64_t EngineList::GetVariantWord(int index) const {
    const OneEngine* entry = Entry(index);
    return entry ? entry->GetVariantWord() : 0;
}

bool EngineList::IsUciDescribed(int index) const {
    const OneEngine* entry = Entry(index);
    return entry && entry->IsUciDescribed();
}

bool EngineList::IsEngine64(int index) const {
    const OneEngine* entry = Entry(index);
    return entry && entry->IsEngine64();
}

std::vector<std::string> EngineList::LoadInactiveList(const SString& userEngineFolder) {
    const fs::path file = fs::path(userEngineFolder.GetStr()) / kInactiveListName;
    return ReadInactiveListFile(SString(file.c_str()));
}

std::vector<std::string> EngineList::ReadInactiveListFile(const SString& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file.GetStr(), ec);
    // Two 32-bit words are the least a list can hold, and the upper limit is tested before the
    // file is read into memory. A missing or refused file gives an empty list, which makes the
    // engines count as active.
    if (ec || size < 8 || size > kMaxInactiveListBytes)
        return {};
    std::ifstream in(file.GetStr(), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return ParseInactiveList(bytes);
}

// The layout is a little-endian count of the bytes after the first word, the number of paths, then
// a length and the bytes for each path. One path of 5 bytes takes 17 bytes: the words are 13, 1
// and 5, then the text. Damage anywhere discards the whole list, not just the paths after it.
std::vector<std::string> EngineList::ParseInactiveList(std::span<const std::uint8_t> bytes) {
    // The size test comes first, as otherwise size - 4 could wrap around.
    if (bytes.size() < 8 || GetLE32(bytes.data()) > bytes.size() - 4)
        return {};
    const std::size_t end = 4 + GetLE32(bytes.data());
    const auto count = static_cast<std::int32_t>(GetLE32(bytes.data() + 4));
    if (count < 0 || count > kMaxInactivePaths)
        return {};
    std::vector<std::string> paths;
    std::size_t at = 8;
    for (std::int32_t i = 0; i < count; ++i) {
        // Ensures that the length word lies within the announced bytes; after the step of 4, at is
        // no greater than end, so end - at below cannot wrap.
        if (end < at + 4)
            return {};
        const auto length = static_cast<std::int32_t>(GetLE32(bytes.data() + at));
        at += 4;
        // The sign is tested before the cast, which would turn a negative length into a huge one.
        if (length < 0 || end - at < static_cast<std::size_t>(length))
            return {};
        paths.emplace_back(reinterpret_cast<const char*>(bytes.data() + at),
                           static_cast<std::size_t>(length));
        at += static_cast<std::size_t>(length);
    }
    return paths;
}

bool EngineList::SaveInactiveList(const SString& userEngineFolder,
                                  const std::vector<std::string>& paths) {
    const fs::path file = fs::path(userEngineFolder.GetStr()) / kInactiveListName;
    return WriteInactiveListFile(SString(file.c_str()), paths);
}

// Writes the layout that ParseInactiveList reads. The 8 leading bytes are reserved first and
// filled after the loop, when the total is known.
bool EngineList::WriteInactiveListFile(const SString& file, const std::vector<std::string>& paths) {
    std::vector<std::uint8_t> bytes(8, 0);
    for (const std::string& path : paths) {
        const std::size_t at = bytes.size();
        bytes.resize(at + 4 + path.size());
        // The data pointer is taken anew after the resize, which may have moved the bytes.
        PutLE32(bytes.data() + at, static_cast<std::uint32_t>(path.size()));
        std::copy(path.begin(), path.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
    }
    PutLE32(bytes.data(), static_cast<std::uint32_t>(bytes.size() - 4));
    PutLE32(bytes.data() + 4, static_cast<std::uint32_t>(paths.size()));
    std::error_code ec;
    // The error code is not tested here: without the folder the stream fails to open, and the
    // answer is then false.
    fs::create_directories(fs::path(file.GetStr()).parent_path(), ec);
    std::ofstream out(file.GetStr(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The existence of the user's folder marks a run that is not the first, so descriptions deleted
// there later do not come back.
bool EngineList::CopyUciFilesOnFirstRun(const SString& userUciFolder,
                                        const std::vector<SString>& shippedFolders) {
    std::error_code ec;
    if (userUciFolder.Len() == 0 || fs::exists(userUciFolder.GetStr(), ec))
        return false;
    std::vector<std::string> files;
    for (const SString& folder : shippedFolders)
        for (std::string& file : ListedFilesOf(folder, ".uci"))
            if (DescribesPresentProgram(file))
                files.push_back(std::move(file));
    // Files are gathered before the folder is made: with none usable it stays absent, and a later
    // run tries again.
    if (files.empty() || !fs::create_directories(userUciFolder.GetStr(), ec))
        return false;
    // When two shipped folders hold the same file name, the copy from the earlier folder stays. A
    // file that fails to copy does not change the answer.
    for (const std::string& file : files)
        fs::copy_file(file, fs::path(userUciFolder.GetStr()) / fs::path(file).filename(),
                      fs::copy_options::skip_existing, ec);
    return true;
}

// Loads the library just for the questions; its functions must not be kept, since the library
// object ends with this call. Error 1 means it did not load, 2 that one of the three required
// exports is absent. The flags and variants are optional and are asked for even then.
bool EngineList::ProbePlugin(const SString& path, PluginProbe& probe) {
    probe = PluginProbe();
    plat::SharedLibrary library;
    if (!library.Load(path.GetStr())) {
        probe.error = 1;
        return false;
    }
    const auto initialised = PluginFunction<EngAnswerFunction>(library, PluginExport::Eng5);
    const auto author = PluginFunction<EngTextFunction>(library, PluginExport::Eng6);
    const auto name = PluginFunction<EngTextFunction>(library, PluginExport::Eng7);
    const auto flags = PluginFunction<EngFlagsFunction>(library, PluginExport::Eng12);
    const auto variants = PluginFunction<EngVariantFunction>(library, PluginExport::Eng17);
    const bool complete = initialised && author && name;
    if (complete) {
        // The Eng5 function is called before name and author are asked for.
        probe.initialised = initialised() != 0;
        probe.name = name();
        probe.author = author();
        probe.hasEng21 = library.Find(PluginExport::Eng21) != nullptr;
    } else {
        probe.error = 2;
    }
    if (flags)
        probe.infoFlags = flags(-1);
    // The plug-in's word is combined by exclusive or with the mask, which inverts the bits set in
    // it. Without the export the probe keeps its default word.
    if (variants)
        probe.variantWord = variants(-1, -1) ^ kPluginVariantMask;
    return complete;
}

bool EngineList::ReadUciEntry(const SString& descriptionPath, UciEntry& entry) {
    entry = UciEntry();
    if (!ReadEngineDescriptionFile(descriptionPath, entry.name, entry.author, entry.program))
        return false;
    const fs::path descriptionFolder = fs::path(descriptionPath.GetStr()).parent_path();
    const fs::path program(entry.program.GetStr());
    // A description in the inactive folder whose program seems to lie beside it means a program
    // one folder up: for a.uci in the inactive subfolder of user, the program a.exe is taken from
    // user itself. Programs elsewhere keep their path.
    if (IsInactiveEngineFolder(descriptionFolder) && program.parent_path() == descriptionFolder)
        entry.program = (descriptionFolder.parent_path() / program.filename()).c_str();
    if (ReadChess960Switch(descriptionPath)) {
        entry.infoFlags = Engine32::kInfoVariantWord;
        // The value goes into the upper 32 bits and leaves the lower ones 0. It is widened to 64
        // bits first, because shifting a 32-bit value by 32 is undefined.
        entry.variantWord = std::uint64_t{kChess960AndStandard} << 32;
    }
    return true;
}

// An engine already loaded from the path answers first, which saves loading it a second time. If
// none is found, or it is not an Engine64, a temporary engine is loaded; its description must be
// taken before it is destroyed on return.
bool EngineList::ReadLibraryDescription(const SString& path,
                                        ChessEngine64::EngineDescription& description) {
    if (LoadedEngineManager* manager = GetLoadedEngineManager())
        if (Engine* loaded = manager->FindEngine(path, SString()))
            if (ChessEngine64::Engine64* engine = loaded->AsEngine64()) {
                description.Assign(engine->Description());
                return true;
            }
    ChessEngine64::Engine64 temporary(path);
    if (temporary.state != kEngineLoaded)
        return false;
    description.Assign(temporary.Description());
    return true;
}
