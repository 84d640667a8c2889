/*
 * Lets the user pick a book file and hands its path and folder back through the caller's strings,
 * which stay as they were on Cancel. ChooseBookFile works out a starting place, may create an
 * empty book and insists that the file exists in the end; OpenBookWithDialog passes its result on
 * to the book manager. ChooseRtgBookFile is the plainer way: it has no variant and takes the
 * chosen name without looking for the file.
 */
#include "app/panes/bookdialogs/choosebookfile.h"

#include "app/books/positiontree.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/filedialog.h"
#include "app/engines/bookmanager.h"
#include "platform/system/filesystem.h"

#include <string>

namespace {

constexpr std::int32_t kBookFilterText = 397;
constexpr std::int32_t kMsgNoSuchBook = 1569;
constexpr std::int32_t kMsgBookDialogTitle = 46;

// A folder counts as existing too. An empty path is answered without a search.
bool Exists(const std::string& path) {
    plat::FindData data;
    return !path.empty() && plat::FindFile(path, data);
}

bool IsFolder(const std::string& path) {
    plat::FindData data;
    return plat::FindFile(path, data) && (data.attributes & plat::FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// "books/real.rtg" gives "books"; a name without a slash gives an empty string.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

bool ChooseBookFile(plat::HWND parent, SString& path, SString& lastBookFolder, int variant,
                    bool create) {
    // One extension serves as both the default and the pattern, so a name typed without an ending
    // gets the one the list is filtered by.
    const std::string extension =
        std::string("rtg") + PositionTree::SuffixOfVariant(variant).GetStr();
    const std::string pattern = "*." + extension;
    std::string start = path.GetStr();
    // An existing file is offered as it is, and a folder gets the pattern added. A path that names
    // nothing gives way to the last book folder.
    if (!Exists(start))
        start = std::string(lastBookFolder.GetStr()) + "/" + pattern;
    else if (IsFolder(start))
        start += "/" + pattern;
    FileDialog dialog(parent, FileDialog::OpenFile);
    dialog.SetDefaultExtension(SString(extension.c_str()));
    dialog.SetFileName(SString(start.c_str()));
    dialog.AddFilter(GetMessageText(kBookFilterText) + SString(" (*.RTG)"),
                     SString(pattern.c_str()));
    if (!dialog.DoModal())
        return false;
    const std::string chosen = dialog.GetFileName().GetStr();
    // Opening a tree on a new path makes the empty book.
    if (create && !Exists(chosen))
        PositionTree{SString(chosen.c_str())};
    // Looked up again after the creation, so a book that could not be made ends here like a
    // mistyped name. Without a feedback manager the only sign is the false answer.
    if (!Exists(chosen)) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(kMsgNoSuchBook);
        return false;
    }
    path = SString(chosen.c_str());
    lastBookFolder = SString(FolderOf(chosen).c_str());
    return true;
}

bool ChooseRtgBookFile(plat::HWND parent, SString& result, SString& lastBookOpen) {
    // An exception from the dialog or the string work ends as false, the same answer as Cancel.
    try {
        FileDialog dialog(parent, FileDialog::OpenFile);
        dialog.SetTitle(GetMessageText(kMsgBookDialogTitle));
        dialog.SetDefaultExtension(SString("rtg"));
        dialog.AddFilter(GetMessageText(kBookFilterText) + SString(" (*.RTG)"), SString("*.rtg"));
        dialog.SetFileName(SString((std::string(lastBookOpen.GetStr()) + "/*.rtg").c_str()));
        if (!dialog.DoModal())
            return false;
        result = dialog.GetFileName();
        lastBookOpen = SString(FolderOf(result.GetStr()).c_str());
        return true;
    } catch (...) {
        return false;
    }
}

ChessEngine64::OpeningsBook* OpenBookWithDialog(ChessEngine64::BookManager& manager,
                                                plat::HWND parent, SString& path,
                                                SString& lastBookFolder, int variant, bool create) {
    if (!ChooseBookFile(parent, path, lastBookFolder, variant, create))
        return nullptr;
    return manager.OpenBook(path);
}
