/*
 * Hands a game or a database to another installed program of the same family of products and takes
 * such a hand-over in. The sender writes an ini file, and for a game also a one-game database,
 * into a private exchange folder, then starts the sibling with a paste word as its argument. The
 * sibling is looked up in two version files, by highest version first and then by a list of
 * earlier editions. The receiver reads the exchange and deletes it, so each one is taken once. The
 * data must be written completely before the program start.
 */
#include "app/dbservices/siblingexchange.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "framework/base/config.h"
#include "platform/system/privatefiles.h"
#include "platform/system/profile.h"
#include "platform/system/sysinfo.h"
#include "platform/system/trustedexecutable.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {

constexpr const char* kVersionFileName = "ArdenixPrograms.ini";
constexpr const char* kExchangeFolderName = "ardenix-exchange";
constexpr const char* kExchangeDatabase = "Ardenix-Exchange.rzh";
constexpr const char* kExchangeIniExtension = "init";
// The family names the programs register, and the older name of the database family.
constexpr const char* kPlayingFamily = "ardenix";
// Family names are kept in lower case because BelongsToFamily lowers the registered text before
// comparing.
constexpr const char* kDatabaseFamily = "ardenix database";
constexpr const char* kOlderDatabaseFamily = "ardenix db";
// The groups of the newest program of each family.
constexpr const char* kLatestPlaying = "Latest Ardenix";
constexpr const char* kLatestDatabase = "Latest Ardenix Database";
// The word some edition names begin with, and the word of the database programs' names.
constexpr const char* kPrefixWord = "Deep";
constexpr const char* kDatabaseWord = "Database";
// The annotations a handed game leaves out (those the sibling makes anew).
constexpr std::int32_t kDroppedAnnotations = 0x70000;
// The most bytes read of a version file's group list and of an exchange ini.
constexpr std::uint32_t kGroupListSize = 65536;
constexpr std::size_t kExchangeIniLimit = 65536;

// Earlier editions of each family with the base names of their program files, each list ended
// by an empty name.
const char* const kPlayingGroups[] = {"Ardenix 10", "Ardenix 9.0", ""};
// Entry i belongs to entry i of the group list, so "Ardenix 9.0" goes with "Ardenix9". Newer
// editions stand first because StartSiblingFromList stops at the first one that starts.
const char* const kPlayingPrograms[] = {"Ardenix10", "Ardenix9", ""};
const char* const kDatabaseGroups[] = {"Ardenix Database 10", "Ardenix Database 9.0", ""};
const char* const kDatabasePrograms[] = {"ArdenixDatabase10", "ArdenixDatabase9", ""};

// Guards the pointer returned by InstalledSiblingSetup; take it before calling that function.
std::mutex siblingSetupLock;
std::unique_ptr<SiblingSetup>& InstalledSiblingSetup() {
    static std::unique_ptr<SiblingSetup> setup;
    return setup;
}

SiblingSetup DefaultSiblingSetup() {
    SiblingSetup setup;
    // Without system information both version file entries stay unset and only the home folder can
    // be added below.
    if (const SystemInfo* info = GetSystemInfo()) {
        setup.versionFiles[0] = info->GetMakerLocalAppDataFolder();
        setup.versionFiles[0] += DirEntry(SString(kVersionFileName));
        setup.versionFiles[1] = info->GetMakerAppDataFolder();
        setup.versionFiles[1] += DirEntry(SString(kVersionFileName));
        // The installation prefix: the program lives in its "bin" folder.
        DirEntry prefix = info->GetProgramFolder();
        setup.trustedFolders.push_back(std::string(prefix.GetFull().GetStr()) + "/..");
    }
    // A HOME that is unset, empty or relative adds no folder.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        setup.trustedFolders.emplace_back(home);
    return setup;
}

std::string LinuxPath(const DirEntry& path) {
    return path.GetFull().GetStr();
}

void ShowSiblingError(const SString& text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(text);
}

// The groups of an ini file in file order.
std::vector<SString> VersionFileGroups(const DirEntry& file) {
    // The names come back one after another, each ended by a zero byte, with an empty name closing
    // the list: "A", 0, "B", 0, 0 gives two groups. The zero-filled buffer gives an empty list
    // when nothing is written to it.
    std::vector<char> names(kGroupListSize, '\0');
    plat::GetPrivateProfileString(nullptr, nullptr, "", names.data(), kGroupListSize,
                                  LinuxPath(file).c_str());
    std::vector<SString> groups;
    for (const char* name = names.data(); *name != '\0'; name += std::strlen(name) + 1)
        groups.emplace_back(name);
    return groups;
}

bool NamesExistingFile(const SString& path) {
    return path.Len() > 0 && DirEntry(path).IsExistingFile();
}

bool BelongsToFamily(const SString& familyText, int family) {
    SString name = familyText;
    name.ToLower();
    // Any family value other than kPlaying is treated as the database family, which is matched
    // under its current and its older name.
    if (family == sibling_family::kPlaying)
        return name == SString(kPlayingFamily);
    return name == SString(kDatabaseFamily) || name == SString(kOlderDatabaseFamily);
}

SString WithoutBlanks(const SString& text) {
    std::string out;
    for (const char* c = text.GetStr(); *c != '\0'; ++c)
        if (*c != ' ')
            out += *c;
    return SString(out.c_str());
}

bool Contains(const SString& text, const char* part) {
    return std::string(text.GetStr()).find(part) != std::string::npos;
}

// The exchange files' paths; empty when the folder cannot be made private.
DirEntry ExchangeFile(const char* extension) {
    DirEntry folder = GetExchangeFolder();
    if (folder.GetFull().Len() == 0)
        return DirEntry();
    // Both exchange files share one base name, so a null extension gives the database and
    // kExchangeIniExtension gives the ini beside it. Callers test the path for emptiness before
    // using it.
    DirEntry file = folder;
    file += DirEntry(SString(kExchangeDatabase));
    if (extension != nullptr)
        file.ChangeExtension(SString(extension));
    return file;
}

// Writes the exchange ini with one group; a value holding a line break is left out, as the
// line format cannot hold it.
bool WriteExchangeIni(const char* group, const std::vector<std::pair<const char*, SString>>& keys) {
    const DirEntry ini = ExchangeFile(kExchangeIniExtension);
    if (ini.GetFull().Len() == 0)
        return false;
    // For group "DB" with path "/a/b.rzh" and number 12 the text is "[DB]", "Path=/a/b.rzh" and
    // "GameNumber=12", one per line.
    std::string text = std::string("[") + group + "]\n";
    for (const auto& [key, value] : keys) {
        const std::string line = value.GetStr();
        if (line.find_first_of("\r\n") == std::string::npos)
            text += std::string(key) + "=" + line + "\n";
    }
    return plat::WriteFileNoFollow(LinuxPath(ini), text);
}

// The keys of the group of the exchange ini, and the file deleted; empty without a file.
std::map<std::string, std::string> TakeExchangeIni(const char* group) {
    std::map<std::string, std::string> keys;
    const DirEntry ini = ExchangeFile(kExchangeIniExtension);
    if (ini.GetFull().Len() == 0)
        return keys;
    std::string text;
    const bool read = plat::ReadFileNoFollow(LinuxPath(ini), text, kExchangeIniLimit);
    // Deleted whether or not reading succeeded, so a stale exchange is not taken up by a later
    // call.
    ini.Kill();
    if (!read)
        return keys;
    bool inGroup = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack its line break; it then ends at the end of the text, and start
        // moves past it to end the loop.
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            // Each header line switches the state, so keys of other groups are passed over.
            inGroup = line == std::string("[") + group + "]";
            continue;
        }
        // Only the first equals sign divides the line, so "Path=/a=b" keeps "/a=b" as its value.
        // For a repeated key emplace keeps the first value.
        const std::size_t equals = line.find('=');
        if (inGroup && equals != std::string::npos)
            keys.emplace(line.substr(0, equals), line.substr(equals + 1));
    }
    return keys;
}

// A missing key and text that is not a number both give 0, which the callers treat as no number.
int NumberOf(const std::map<std::string, std::string>& keys, const char* key) {
    const auto found = keys.find(key);
    return found != keys.end() ? std::atoi(found->second.c_str()) : 0;
}

void DeleteExchangeDatabase(const DirEntry& database) {
    if (DBManager* manager = GetDBManager())
        manager->DeleteDatabase(database.GetFull(), 1, false, false);
}

// Writes the exchange, then starts the newest sibling of the family or one of its list.
bool HandOver(bool written, int pasteKind, int family) {
    // Nothing is started when the exchange could not be written, as the sibling would find no data
    // or only part of it.
    if (!written)
        return false;
    if (StartNewestSibling(pasteKind, family))
        return false; // this program is closing
    // Reached when no newest sibling was found or it did not start; the earlier editions of the
    // same family are tried then.
    if (family == sibling_family::kPlaying)
        return StartSiblingFromList(pasteKind, kPlayingGroups, kPlayingPrograms);
    return StartSiblingFromList(pasteKind, kDatabaseGroups, kDatabasePrograms);
}

} // namespace

const SiblingSetup& GetSiblingSetup() {
    std::lock_guard<std::mutex> lock(siblingSetupLock);
    std::unique_ptr<SiblingSetup>& setup = InstalledSiblingSetup();
    // The default is built at first use, under the lock, so DefaultSiblingSetup must not call
    // GetSiblingSetup: the mutex is not recursive. The returned reference points to the installed
    // object, which SetSiblingSetup replaces.
    if (!setup)
        setup = std::make_unique<SiblingSetup>(DefaultSiblingSetup());
    return *setup;
}

void SetSiblingSetup(SiblingSetup setup) {
    std::lock_guard<std::mutex> lock(siblingSetupLock);
    InstalledSiblingSetup() = std::make_unique<SiblingSetup>(std::move(setup));
}

SString GetPasteWord(int pasteKind) {
    switch (pasteKind) {
    case paste_kind::kGame:
        return SString("PasteGame");
    case paste_kind::kDatabase:
        return SString("PasteDatabase");
    case paste_kind::kText:
        return SString("PasteText");
    case paste_kind::kTable:
        return SString("PasteTable");
    default:
        return SString();
    }
}

DirEntry GetExchangeFolder() {
    const std::string folder = plat::MakePrivateRuntimeFolder(kExchangeFolderName);
    // An empty entry means the private folder could not be made; ExchangeFile passes that on and
    // the exchange is then neither written nor read.
    return folder.empty() ? DirEntry() : DirEntry(SString((folder + "/").c_str()));
}

bool StartSiblingProgram(int pasteKind, const SString& programPath) {
    const SiblingSetup& setup = GetSiblingSetup();
    const std::string program = programPath.GetStr();
    // The path comes from a version file, so it is checked against the setup's folders before
    // anything is run; a refusal is shown to the user.
    if (!plat::IsTrustedExecutable(program, setup.trustedFolders)) {
        ShowSiblingError(SString("The program ") + programPath +
                         " is not started: it must be an executable file that only its owner "
                         "may change, in the installation or your own folders.");
        return false;
    }
    // The argument is the paste word behind a dash, such as "-PasteGame".
    if (!plat::StartDetachedProcess(program, {std::string("-") + GetPasteWord(pasteKind).GetStr()}))
        return false;
    // Called only after the sibling was started, so a failed start leaves this program open.
    if (setup.closeSelf)
        setup.closeSelf();
    return true;
}

SString FindNewestSibling(int family, int copy) {
    const DirEntry file = GetSiblingSetup().versionFiles[copy == 0 ? 0 : 1];
    if (!file.IsExistingFile())
        return SString();
    Config config(SString(LinuxPath(file).c_str()));
    // Only the first version file is asked for its group of the latest program. If that program
    // exists it wins at once, without a look at version numbers; otherwise the groups are searched
    // as in the second file.
    if (copy == 0) {
        config.SetGroup(
            SString(family == sibling_family::kPlaying ? kLatestPlaying : kLatestDatabase));
        const SString latest = config.ReadKey(SString("AppName"));
        if (NamesExistingFile(latest))
            return latest;
    }
    SString best;
    // Starting at -1 lets a version 0.0 count as higher than nothing.
    int bestMajor = -1;
    int bestMinor = -1;
    for (const SString& group : VersionFileGroups(file)) {
        config.SetGroup(group);
        const SString major = config.ReadKey(SString("Major"));
        const SString minor = config.ReadKey(SString("Minor"));
        // Betas, other families and groups without both version numbers are left out.
        if (!BelongsToFamily(config.ReadKey(SString("Family")), family) ||
            std::atoi(config.ReadKey(SString("Beta")).GetStr()) != 0 || major.Len() == 0 ||
            minor.Len() == 0)
            continue;
        const SString program = config.ReadKey(SString("AppName"));
        const int majorNumber = std::atoi(major.GetStr());
        const int minorNumber = std::atoi(minor.GetStr());
        // Versions are compared as numbers, major first: 10.0 beats 9.5, though "9" sorts after
        // "10" as text. On a tie the earlier group stays.
        const bool higher =
            majorNumber > bestMajor || (majorNumber == bestMajor && minorNumber > bestMinor);
        // The file test comes before the best version is raised, so a registered program that was
        // removed does not hide a lower one still installed.
        if (higher && NamesExistingFile(program)) {
            best = program;
            bestMajor = majorNumber;
            bestMinor = minorNumber;
        }
    }
    return best;
}

bool StartNewestSibling(int pasteKind, int family) {
    for (int copy = 0; copy < 2; ++copy) {
        const SString program = FindNewestSibling(family, copy);
        // The first version file that names a program decides; if that program does not start, the
        // second file is not asked.
        if (program.Len() > 0)
            return StartSiblingProgram(pasteKind, program);
    }
    return false;
}

SString FindSiblingByName(const SString& group, const SString& baseName, int copy) {
    const DirEntry file = GetSiblingSetup().versionFiles[copy == 0 ? 0 : 1];
    if (!file.IsExistingFile())
        return SString();
    Config config(SString(LinuxPath(file).c_str()));
    config.SetGroup(group);
    const SString program = config.ReadKey(SString("AppName"));
    if (NamesExistingFile(program))
        return program;
    // Older programs registered their folder; the program file is named by the base name.
    const SString folder = config.ReadKey(SString("Path"));
    if (folder.Len() == 0)
        return SString();
    // For a folder "/opt/a" and base name "Ardenix9" this is "/opt/a/Ardenix9", accepted only if
    // the file exists.
    const SString inFolder = folder + "/" + baseName;
    return NamesExistingFile(inFolder) ? inFolder : SString();
}

bool StartSiblingByName(int pasteKind, const SString& group, const SString& baseName) {
    for (int copy = 0; copy < 2; ++copy) {
        const SString program = FindSiblingByName(group, baseName, copy);
        if (program.Len() > 0)
            return StartSiblingProgram(pasteKind, program);
    }
    return false;
}

std::vector<SString> SiblingGroupSpellings(const SString& group) {
    // "Ardenix 9.0" gives, in this order, "Ardenix 9.0", "Ardenix9.0", "Ardenix 9", "Ardenix9",
    // "Deep Ardenix 9.0" and "DeepArdenix9.0". "Ardenix Database 10" gives only itself and
    // "ArdenixDatabase10", since names with the database word get no prefix.
    std::vector<SString> spellings{group};
    const std::string text = group.GetStr();
    const bool blank = text.find(' ') != std::string::npos;
    const std::size_t point = text.find('.');
    if (blank)
        spellings.push_back(WithoutBlanks(group));
    if (point != std::string::npos)
        spellings.emplace_back(text.substr(0, point).c_str());
    if (blank && point != std::string::npos)
        spellings.push_back(WithoutBlanks(SString(text.substr(0, point).c_str())));
    if (!Contains(group, kDatabaseWord) && !Contains(group, kPrefixWord)) {
        const SString prefixed = SString(kPrefixWord) + " " + group;
        spellings.push_back(prefixed);
        spellings.push_back(WithoutBlanks(prefixed));
    }
    return spellings;
}

bool StartSiblingFromList(int pasteKind, const char* const* groups, const char* const* baseNames) {
    // The empty group name ends the walk, and baseNames must have an entry for each group before
    // it. All spellings of one edition are tried before the next edition.
    for (int i = 0; groups[i] != nullptr && groups[i][0] != '\0'; ++i)
        for (const SString& spelling : SiblingGroupSpellings(SString(groups[i])))
            if (StartSiblingByName(pasteKind, spelling, SString(baseNames[i])))
                return true;
    return false;
}

bool WriteGameExchange(GameCursor& cursor, const SString& databasePath) {
    const DirEntry database = ExchangeFile(nullptr);
    if (database.GetFull().Len() == 0 || cursor.game == nullptr)
        return false;
    // The previous exchange database goes first, so the new one does not mix with games left from
    // an earlier hand-over.
    DeleteExchangeDatabase(database);
    bool stored = false;
    {
        RzgDatabase exchange(database.GetFull(), true, false);
        // The annotations are removed from a copy; the game under the cursor stays as the user has
        // it.
        RZGame copy = *cursor.game;
        copy.body.RemoveAnnotations(kDroppedAnnotations, true);
        stored = exchange.AppendGame(&copy) == 0;
    }
    const int number = cursor.game->header.gameNumber;
    std::vector<std::pair<const char*, SString>> keys{{"MoveIndex", SString(cursor.GetTreeIndex())},
                                                      {"GameNumber", SString(number)}};
    // A path is passed on only for a game with a number, as the receiver reads it only together
    // with one.
    if (number > 0 && databasePath.Len() > 0)
        keys.emplace_back("Database", databasePath);
    // The ini is written even when storing the game failed, but the answer is true only when both
    // succeeded.
    return WriteExchangeIni("Game", keys) && stored;
}

bool WriteDatabaseExchange(const SString& databasePath, int gameNumber) {
    return WriteExchangeIni("DB", {{"Path", databasePath}, {"GameNumber", SString(gameNumber)}});
}

bool SendGameToTarvex(GameCursor& cursor, const SString& databasePath) {
    return HandOver(WriteGameExchange(cursor, databasePath), paste_kind::kGame,
                    sibling_family::kDatabase);
}

bool SendDatabaseToQuarn(const SString& databasePath, int gameNumber) {
    return HandOver(WriteDatabaseExchange(databasePath, gameNumber), paste_kind::kDatabase,
                    sibling_family::kPlaying);
}

bool SendDatabaseToTarvex(const SString& databasePath, int gameNumber) {
    return HandOver(WriteDatabaseExchange(databasePath, gameNumber), paste_kind::kDatabase,
                    sibling_family::kDatabase);
}

bool ReceiveGameExchange(GameCursor& cursor, SString& databasePath) {
    const DirEntry database = ExchangeFile(nullptr);
    bool loaded = false;
    // A symbolic link in place of the database is neither opened nor deleted here.
    if (database.GetFull().Len() > 0 && database.IsExistingFile() && cursor.game != nullptr &&
        !plat::IsSymbolicLink(LinuxPath(database))) {
        {
            // The inner block ends the database object before DeleteExchangeDatabase removes its
            // files.
            RzgDatabase exchange(database.GetFull(), false, false);
            loaded = exchange.GetGameCount() >= 1 && exchange.LoadGame(1, cursor.game, 0) == 0;
        }
        // The cursor may still stand in the game that LoadGame replaced, so it goes back to the
        // start before any move index is applied.
        cursor.ResetToStart();
        DeleteExchangeDatabase(database);
    }
    // Taken even when no game was loaded, so the ini file does not stay behind for the next call.
    const std::map<std::string, std::string> keys = TakeExchangeIni("Game");
    const int moveIndex = NumberOf(keys, "MoveIndex");
    const int number = NumberOf(keys, "GameNumber");
    if (loaded) {
        if (moveIndex != 0)
            cursor.GotoTreeIndex(moveIndex, false);
        // The exchange database holds the game as number 1; the sender's own number is put back
        // here, or 0 when none was given.
        cursor.game->header.gameNumber = number;
    }
    // Without a number or a path the caller's databasePath keeps its value.
    if (number > 0 && keys.count("Database") != 0)
        databasePath = SString(keys.at("Database").c_str());
    return loaded;
}

bool ReceiveDatabaseExchange(SString& databasePath, int& gameNumber) {
    const std::map<std::string, std::string> keys = TakeExchangeIni("DB");
    const auto path = keys.find("Path");
    // The answer is true even without an ini file; the caller can tell by the empty path and the
    // number 0.
    databasePath = path != keys.end() ? SString(path->second.c_str()) : SString();
    gameNumber = NumberOf(keys, "GameNumber");
    return true;
}
