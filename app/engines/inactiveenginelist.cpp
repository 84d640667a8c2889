/*
 * Puts the user's choice of switched-off engines on disk and reads the recorded part back. Apply
 * sorts the engine files with two tests: UCI descriptors lying in the user's UCI folder are moved
 * between it and its sub-folder, while other files go into the list that Write stores in lower
 * case. The inactive side comes first, then the list is rewritten, then the active side is moved
 * back. File errors end in local error codes, so Apply reports nothing to its caller.
 */
#include "app/engines/inactiveenginelist.h"

#include "app/engines/enginelist.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ListLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsUciDescriptor(const fs::path& path) {
    return ListLower(path.extension().string()) == ".uci";
}

// Whether the file's folder and the folder agree (in lower case) over the shorter length: a
// file in a sub-folder of the folder lies in it too.
bool LiesInFolder(const fs::path& file, const fs::path& folder) {
    // Normalising works on the text alone: "." and ".." are resolved without asking the disk, and
    // links are not followed.
    const std::string a = ListLower(file.parent_path().lexically_normal().string());
    const std::string b = ListLower(folder.lexically_normal().string());
    const std::size_t n = std::min(a.size(), b.size());
    return a.compare(0, n, b, 0, n) == 0;
}

bool ListsPath(const std::vector<SString>& paths, const SString& path) {
    return std::any_of(paths.begin(), paths.end(),
                       [&path](const SString& other) { return other == path; });
}

// Moves the descriptor's files (its base name with any extension, of which only "uci" files
// move) from one folder into the other; a file of that name already there stays untouched.
void MoveDescriptor(const fs::path& descriptor, const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::create_directories(to, error);
    const std::string base = descriptor.stem().string();
    // Files are matched by stem, case-sensitively: for "Foo.uci" a "Foo.UCI" moves too, but
    // "Foo.exe" and "foo.uci" stay. As just the stem of the descriptor counts, its path may still
    // name a folder the file has left.
    for (const auto& entry : fs::directory_iterator(from, error)) {
        const fs::path file = entry.path();
        if (!entry.is_regular_file(error) || file.stem().string() != base || !IsUciDescriptor(file))
            continue;
        if (fs::exists(to / file.filename(), error))
            continue;
        fs::rename(file, to / file.filename(), error);
    }
}

} // namespace

SString InactiveEngineList::FilePath(const SString& userEngineFolder) {
    return SString((fs::path(userEngineFolder.GetStr()) / kFileName).c_str());
}

std::vector<SString> InactiveEngineList::Read(const SString& file) {
    std::vector<SString> paths;
    for (const std::string& path : EngineList::ReadInactiveListFile(file))
        paths.emplace_back(path.c_str());
    return paths;
}

bool InactiveEngineList::Write(const SString& file, const std::vector<SString>& paths) {
    std::vector<std::string> lowered;
    for (const SString& path : paths)
        lowered.push_back(ListLower(path.GetStr()));
    return EngineList::WriteInactiveListFile(file, lowered);
}

void InactiveEngineList::Apply(const Choice& choice, const SString& userUciFolder,
                               const SString& userEngineFolder) {
    const fs::path uci(userUciFolder.GetStr());
    const fs::path inactiveFolder = uci / kFolderName;
    std::vector<SString> listed;
    for (const SString& path : choice.inactive) {
        const fs::path file(path.GetStr());
        if (IsUciDescriptor(file) && LiesInFolder(file, uci)) {
            // Only a changed choice moves files; an engine that was inactive when the lists were
            // shown is passed over.
            if (!ListsPath(choice.inactiveAtStart, path))
                MoveDescriptor(file, uci, inactiveFolder);
        } else if (ListLower(file.parent_path().string()).find(ListLower(kFolderName)) ==
                   std::string::npos) {
            // A file whose folder path contains the sub-folder's name is already switched off by
            // its place and is kept out of the list.
            listed.push_back(path);
        }
    }
    // Written even when empty, so that an engine switched on again drops out of the file.
    Write(FilePath(userEngineFolder), listed);
    for (const SString& path : choice.active) {
        const fs::path file(path.GetStr());
        if (IsUciDescriptor(file) && LiesInFolder(file, uci) &&
            !ListsPath(choice.activeAtStart, path))
            MoveDescriptor(file, inactiveFolder, uci);
    }
}
