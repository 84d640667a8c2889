/*
 * Empties and removes folders through DeleteWithShell and shortens paths against a base folder.
 * Both deleting functions first take a complete TreeListing of one folder and then work through
 * it, so removing entries cannot disturb a running directory iteration. DeleteTree calls itself
 * for subfolders and stops at the first failure, while DeleteMatchingFiles carries on and hands
 * whole subfolders to DeleteTree.
 */
#include "app/core/files/deletetree.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/files/renamewithshell.h"
#include "app/core/texts/messagecatalog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Frame-catalog text that heads the question whether a subfolder may go ("~Delete"); a message
// box has no mnemonics, so the question shows it without its marker.
constexpr std::int32_t kDeleteSubfolderQuestion = 53;

// The entries of a folder split into files (links of any kind count as files: they are
// removed as themselves) and real subfolders, each in listing order.
struct TreeListing {
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
};

// Does not follow links: a link to a folder answers false, which keeps the deletion from
// descending into its target.
bool IsRealFolder(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::directory;
}

TreeListing ListTreeEntries(const fs::path& folder) {
    TreeListing listing;
    std::error_code error;
    // A read error ends the loop, and the listing keeps what was found up to then.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (IsRealFolder(it->path()))
            listing.folders.push_back(it->path());
        else
            listing.files.push_back(it->path());
    }
    return listing;
}

// Shows the wait cursor for its lifetime.
class TreeHourGlass {
public:
    TreeHourGlass() { Show(true); }
    ~TreeHourGlass() { Show(false); }
    TreeHourGlass(const TreeHourGlass&) = delete;
    TreeHourGlass& operator=(const TreeHourGlass&) = delete;
    // Static, so that the cursor can also be switched while an instance is alive; does nothing
    // without a feedback manager.
    static void Show(bool on) {
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->ShowHourGlass(on);
    }
};

bool ConfirmSubfolderDeletion(const fs::path& folder) {
    // The wait cursor is off while the message box waits for the user and comes back for the rest
    // of the deletion.
    TreeHourGlass::Show(false);
    const bool ok = AskOkCancel(GetPlainMessageText(kDeleteSubfolderQuestion) + ":\n" +
                                SString(folder.c_str()));
    TreeHourGlass::Show(true);
    return ok;
}

std::string UpperCasedPath(const fs::path& path) {
    std::string text = path.lexically_normal().string();
    // Works byte by byte, so the text keeps its length and positions in it also fit the path in
    // its own letter case.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

std::int32_t DeleteTree(const SString& folder, bool toRecycleBin, bool ask) {
    const fs::path root = fs::absolute(fs::path(folder.GetStr()));
    if (!IsRealFolder(root))
        return kShellOk;
    const TreeHourGlass hourGlass;
    const TreeListing listing = ListTreeEntries(root);
    for (const fs::path& file : listing.files) {
        if (const std::int32_t result = DeleteWithShell(SString(file.c_str()), toRecycleBin))
            return result;
    }
    for (const fs::path& subfolder : listing.folders) {
        if (ask && !ConfirmSubfolderDeletion(subfolder))
            return kShellAborted;
        // Passes ask as false: one confirmation covers everything below that subfolder.
        if (const std::int32_t result = DeleteTree(SString(subfolder.c_str()), toRecycleBin, false))
            return result;
    }
    // Comes last, when the files and subfolders of the listing are gone.
    return DeleteWithShell(SString(root.c_str()), toRecycleBin);
}

std::int32_t DeleteMatchingFiles(const SString& folder, const DeleteFileFilter& filter,
                                 bool toRecycleBin, bool withSubfolders) {
    const fs::path root = fs::absolute(fs::path(folder.GetStr()));
    if (!IsRealFolder(root))
        return kShellOk;
    const TreeListing listing = ListTreeEntries(root);
    std::int32_t result = kShellOk;
    for (const fs::path& file : listing.files) {
        const SString path(file.c_str());
        // The filter must hold a function, since calling an empty one throws. A failed deletion
        // does not end the loop; a later result replaces it.
        if (filter(path))
            result = DeleteWithShell(path, toRecycleBin);
    }
    if (withSubfolders) {
        for (const fs::path& subfolder : listing.folders)
            result = DeleteTree(SString(subfolder.c_str()), toRecycleBin, false);
    }
    return result;
}

std::int32_t MakePathRelative(SString& path, const SString& base) {
    const fs::path full = fs::absolute(fs::path(path.GetStr())).lexically_normal();
    std::string baseText = UpperCasedPath(fs::absolute(fs::path(base.GetStr())));
    // Trailing slashes go, so "/data/" and "/data" give the same base; a lone "/" stays.
    while (baseText.size() > 1 && baseText.back() == '/')
        baseText.pop_back();
    const std::string fullText = UpperCasedPath(full);
    // The base must end at a folder boundary: "/data" is no prefix of "/database/a".
    const bool inside =
        fullText.compare(0, baseText.size(), baseText) == 0 &&
        (fullText.size() == baseText.size() || fullText[baseText.size()] == '/' || baseText == "/");
    if (!inside) {
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->ShowError(SString("Path error in archive"));
        path = SString(full.c_str());
        return 0;
    }
    // The cut is made in the path with its own letter case: "/Data/Books/a.txt" with base "/data"
    // leaves "/Books/a.txt", and the next step makes it "Books/a.txt". A path equal to the base
    // ends up empty.
    std::string rest = full.string().substr(baseText.size());
    rest.erase(0, rest.find_first_not_of('/') == std::string::npos ? rest.size()
                                                                   : rest.find_first_not_of('/'));
    path = SString(rest.c_str());
    return 0;
}
