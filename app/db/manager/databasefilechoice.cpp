/*
 * Asks for a database file through the first source present: the installed answerer, the bound
 * dialog, then the service's file chooser. Only the chooser path builds its filters and repairs
 * the answer here; the other two return their result as it is. The rules for filters, starting
 * name and extension repair are static and work from their arguments alone, with rzh as the common
 * fallback. Both installed functions are process-wide, so a new one replaces the old for every
 * later choice.
 */
#include "app/db/manager/databasefilechoice.h"

#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>

namespace {

// The extension a database path falls back to.
constexpr const char* kNativeExtension = "rzh";

// The static is built at the first call, so an answerer can be installed even while other static
// objects are still being initialised.
DatabaseFileChoice::Answerer& InstalledSelectDatabaseAnswerer() {
    static DatabaseFileChoice::Answerer answerer;
    return answerer;
}

DatabaseFileChoice::Dialog& BoundDatabaseDialog() {
    static DatabaseFileChoice::Dialog dialog;
    return dialog;
}

// The plain text of the catalog message.
std::string MessageText(std::int32_t id) {
    return GetPlainMessageText(id).GetStr();
}

std::string LowerCased(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII letters.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The extensions of the ";"-separated patterns, in order: "*.rtg-960" gives "rtg-960".
std::vector<std::string> PatternExtensionsOf(const std::string& patterns) {
    std::vector<std::string> extensions;
    std::istringstream list(patterns);
    std::string pattern;
    while (std::getline(list, pattern, ';')) {
        const std::size_t dot = pattern.rfind('.');
        const std::size_t slash = pattern.find_last_of("/\\");
        // A dot before the last slash belongs to a folder name: "a.b/c" yields an empty extension.
        // The empty entry is still stored, so a caller taking the first one must expect it.
        const bool named = dot != std::string::npos && (slash == std::string::npos || dot > slash);
        extensions.push_back(named ? pattern.substr(dot + 1) : std::string());
    }
    return extensions;
}

// The chooser's filters: one pattern text of blank-separated patterns each.
std::vector<plat::FileFilter> ChooserFilters(bool open, int kind) {
    std::vector<plat::FileFilter> filters;
    for (const DatabaseFileChoice::Filter& filter :
         DatabaseFileChoice::DatabaseFilters(open, kind)) {
        std::string patterns = filter.patterns;
        // The chooser takes blanks between patterns, so "*.rzh;*.rzv" becomes "*.rzh *.rzv".
        std::replace(patterns.begin(), patterns.end(), ';', ' ');
        filters.push_back({filter.description, patterns});
    }
    return filters;
}

} // namespace

bool DatabaseFileChoice::DoModal() {
    const DatabaseFileChoice::Answerer& answerer = InstalledSelectDatabaseAnswerer();
    if (answerer)
        return answerer(mode, start, chosen);
    if (const DatabaseFileChoice::Dialog& dialog = BoundDatabaseDialog())
        return dialog(mode, kind, start, chosen);
    // Compared with kNewFile rather than tested by bit 0, since kOpenNative is 0 and opens a file
    // too.
    const bool open = mode != kNewFile;
    std::vector<plat::FileFilter> filters = ChooserFilters(open, kind);
    // Keeps the first filter alone, which for any database is the native one, so the order in
    // DatabaseFilters matters. That function returns at least one filter in every branch, so this
    // only shortens the list.
    if (mode == kOpenNative)
        filters.resize(1);
    // Carries the proposed path in and the user's path out; chosen is left untouched when the
    // chooser is cancelled or gives an empty path.
    std::string path = start.GetFull().GetStr();
    if (!plat::GetUiService().ChooseFile(nullptr, open, filters, path) || path.empty())
        return false;
    // A new file keeps its name: the caller gives it the extension of the kind it makes.
    chosen = open ? RepairedPath(DirEntry(SString(path.c_str())), false, SString())
                  : DirEntry(SString(path.c_str()));
    return true;
}

void DatabaseFileChoice::SetAnswerer(Answerer answerer) {
    InstalledSelectDatabaseAnswerer() = std::move(answerer);
}

void DatabaseFileChoice::BindDialog(Dialog dialog) {
    BoundDatabaseDialog() = std::move(dialog);
}

bool DatabaseFileChoice::IsDatabaseExtension(const SString& extension) {
    static constexpr std::array<const char*, 10> kExtensions = {
        "rzh", "pgn", "rzf", "rzv", "rzz", "rtg", "rtg-g", "rtg-960", "rtg-ouk", "rtg-t"};
    // The extension is compared whole and without its dot: "RTG-960" matches, ".rtg" does not.
    const std::string lower = LowerCased(extension.GetStr());
    return std::find(kExtensions.begin(), kExtensions.end(), lower) != kExtensions.end();
}

std::vector<DatabaseFileChoice::Filter> DatabaseFileChoice::DatabaseFilters(bool open, int kind) {
    const std::string extension = DatabaseKindExtension(kind).GetStr();
    // kAppendSource is not excluded here, so its own list below is reached only while
    // DatabaseKindExtension returns an empty text for it. A kind with extension "pgn" gives
    // "PGN-Format" with "*.pgn".
    if (kind != kAnyDatabase && kind != kSaveTarget && !extension.empty())
        return {{DatabaseKindExtension(kind).Upper().GetStr() + std::string("-Format"),
                 "*." + extension}};
    const std::string databases = MessageText(kMsgDatabases);
    const std::string all = MessageText(kMsgAllFiles) + " " + databases;
    std::vector<Filter> filters;
    if (kind == kAppendSource)
        return {{"PGN files (*.PGN)", "*.pgn"},
                {databases + " (*.RZH)", "*.rzh"},
                {databases + " old (*.RZF)", "*.rzf"},
                {MessageText(kMsgArchives) + " (*.RZV)", "*.rzv"},
                {all + " (*.PGN, *.RZH, *.RZF, *.RZV)", "*.pgn;*.rzh;*.rzf;*.rzv"}};
    if (kind == kSaveTarget) {
        // The target of a saved game: the databases a game can be written into, each literal
        // following the catalog text without a blank.
        filters.push_back(open ? Filter{databases + "(*.RZH, *.RZV, *.RZZ)", "*.rzh;*.rzv;*.rzz"}
                               : Filter{databases + "(*.RZH)", "*.rzh"});
        filters.push_back({databases + "old (*.RZF)", "*.rzf"});
        filters.push_back({"PGN files (*.PGN)", "*.pgn"});
        filters.push_back({all + " (*.RZH, *.RZF, *.PGN)", "*.rzh;*.rzf;*.pgn"});
        return filters;
    }
    // The label shows only *.RTG, but the patterns cover every book variant.
    const std::string books = "*.rtg;*.rtg-g;*.rtg-960;*.rtg-ouk;*.rtg-t";
    filters.push_back(open ? Filter{databases + " (*.RZH, *.RZV, *.RZZ)", "*.rzh;*.rzv;*.rzz"}
                           : Filter{databases + " (*.RZH)", "*.rzh"});
    filters.push_back({databases + " old (*.RZF)", "*.rzf"});
    filters.push_back({"PGN files (*.PGN)", "*.pgn"});
    filters.push_back({MessageText(kMsgOpeningBooks) + " (*.RTG)", books});
    if (open)
        filters.push_back(
            {MessageText(kMsgArchives) + " (*.RZV, *.RZZ, *.CIP)", "*.rzv;*.rzz;*.cip"});
    if (open)
        filters.push_back({all + " (*.RZH, *.RZV, *.RZZ, *.RTG, *.RZF, *.PGN)",
                           "*.rzh;*.rzv;*.rzz;*.rtg;*.pgn;*.cip;*.rzf;*.rtg-g;*.rtg-960;"
                           "*.rtg-ouk;*.rtg-t"});
    else
        filters.push_back({all + " (*.RZH, *.RTG, *.RZF, *.PGN)",
                           "*.rzh;*.rtg;*.pgn;*.cip;*.rzf;*.rtg-g;*.rtg-960;*.rtg-ouk;*.rtg-t"});
    return filters;
}

SString DatabaseFileChoice::OpeningPreset(const DirEntry& start, SString& defaultExtension,
                                          int kind) {
    const bool anyDatabase = kind == kAnyDatabase || kind == kSaveTarget;
    defaultExtension = anyDatabase             ? SString(kNativeExtension)
                       : kind == kAppendSource ? SString("pgn")
                                               : DatabaseKindExtension(kind);
    std::string folder = start.GetFull().GetStr();
    if (!folder.empty() && start.IsExistingFile()) {
        folder = start.GetPath().GetFull().GetStr();
        if (anyDatabase && IsDatabaseExtension(start.GetExtension()))
            defaultExtension = LowerCased(start.GetExtension().GetStr()).c_str();
    }
    // Either separator counts as present, so none is doubled; an empty folder gets none, leaving a
    // bare pattern instead of one at the root.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    std::string preset = folder + "*." + defaultExtension.GetStr();
    if (kind == kAnyDatabase && defaultExtension == SString(kNativeExtension))
        preset += ";*.rzv;*.rzz;*.pgn";
    return SString(preset.c_str());
}

DirEntry DatabaseFileChoice::RepairedPath(const DirEntry& path, bool typeChanged,
                                          const SString& selectedPatterns) {
    DirEntry repaired = path;
    // Runs before the pattern check, which therefore sees a known extension: with the type
    // switched to "*.pgn", "games.txt" first becomes "games.rzh" and then "games.pgn".
    if (!IsDatabaseExtension(repaired.GetExtension()))
        repaired.ChangeExtension(SString(kNativeExtension));
    if (typeChanged && selectedPatterns.Len() > 0) {
        const std::string extension = LowerCased(repaired.GetExtension().GetStr());
        const std::vector<std::string> offered =
            PatternExtensionsOf(LowerCased(selectedPatterns.GetStr()));
        // A path that already fits one of the patterns keeps its extension, even when that pattern
        // is not the first.
        if (!offered.empty() &&
            std::find(offered.begin(), offered.end(), extension) == offered.end())
            repaired.ChangeExtension(SString(offered.front().c_str()));
    }
    // The known extensions all have at least three characters, so this catches a short or empty
    // one taken from the first pattern, such as a pattern without a dot.
    if (repaired.GetExtension().Len() < 3)
        repaired.ChangeExtension(SString(kNativeExtension));
    return repaired;
}
