/*
 * Keeps a run's opening tree in three files inside a temporary folder of its own. Construction
 * makes the folder, then the book, and hands the book to the manager or keeps it itself. Games are
 * added under the lock until the book is released; from then on adding fails and the count reads
 * 0. Saving moves the files to their new name, and closing deletes whatever is still in the
 * folder.
 */
#include "app/autoplay/montecarlobook.h"

#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/chess/rzgame.h"
#include "app/engines/bookmanager.h"
#include "framework/base/sstring.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

// The private folder's pattern below the temporary folder.
constexpr const char* kBookFolderPattern = "ardenix-montecarlo-XXXXXX";
// The kinds of the book's three files.
constexpr const char* kBookFileKinds[] = {"rtg", "rtb", "rto"};

std::string MakeBookFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. The string must be writable, because mkdtemp
    // puts the real folder name over the X characters; that changed string is what is returned.
    std::string pattern =
        std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/" + kBookFolderPattern;
    // mkdtemp makes the folder with mode 0700: no other user sees or swaps the book's files.
    if (mkdtemp(pattern.data()) == nullptr)
        return std::string();
    return pattern;
}

} // namespace

MonteCarloBook::MonteCarloBook(const std::string& baseName, int bookVariant)
    : variant(bookVariant), folder(MakeBookFolder()) {
    if (folder.empty())
        return;
    path = FileOfKind(folder + "/" + (baseName.empty() ? "MonteCarlo" : baseName), "rtg", variant);
    auto made = std::make_unique<RtgBook>(SString(path.c_str()));
    if (made->GetTree() == nullptr) {
        Close();
        return;
    }
    // The plain pointer is taken before ownership moves away; it serves both cases below, while
    // ownBook stays null when a manager has the book.
    book = made.get();
    if (ChessEngine64::BookManager* manager = ChessEngine64::GetBookManager())
        manager->AddOpenedBook(std::move(made));
    else
        ownBook = std::move(made);
}

MonteCarloBook::~MonteCarloBook() {
    Close();
}

ChessEngine64::OpeningsBook* MonteCarloBook::GetBook() const {
    return book;
}

std::string MonteCarloBook::FileOfKind(const std::string& positionFile, const char* kind,
                                       int variant) {
    const std::size_t dot = positionFile.find_last_of('.');
    const std::size_t slash = positionFile.find_last_of('/');
    // A dot counts only after the last slash: "/a.b/run" keeps its whole stem, while
    // "/a.b/run.rtg" is cut to "/a.b/run".
    const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                                 ? positionFile.substr(0, dot)
                                 : positionFile;
    return stem + "." + kind + PositionTree::SuffixOfVariant(variant).GetStr();
}

bool MonteCarloBook::AddGame(RZGame& game) {
    {
        const std::lock_guard<std::mutex> hold(lock);
        PositionTree* tree = book != nullptr ? book->GetTree() : nullptr;
        if (tree == nullptr || tree->AddGame(game, PositionTree::kAddGames) != 0)
            return false;
    }
    // Called after the lock is released, so the callback may ask for the game count, which takes
    // the same non-recursive mutex.
    if (onChanged)
        onChanged();
    return true;
}

std::uint32_t MonteCarloBook::GetGameCount() const {
    const std::lock_guard<std::mutex> hold(lock);
    PositionTree* tree = book != nullptr ? book->GetTree() : nullptr;
    return tree != nullptr ? tree->GetGameCount() : 0;
}

// Takes no lock itself: SaveAs and Close already hold it. A second call finds both pointers null
// and does nothing.
void MonteCarloBook::Release() {
    RtgBook* released = book;
    book = nullptr;
    if (ownBook) {
        ownBook.reset();
        return;
    }
    if (released != nullptr)
        if (ChessEngine64::BookManager* manager = ChessEngine64::GetBookManager())
            manager->ReleaseBook(released);
}

bool MonteCarloBook::SaveAs(const std::string& target) {
    const std::lock_guard<std::mutex> hold(lock);
    if (path.empty())
        return false;
    // The path outlives the release, so a later Close can still delete the files a copy left
    // behind.
    Release();
    bool moved = true;
    for (const char* kind : kBookFileKinds) {
        const std::string from = FileOfKind(path, kind, variant);
        const std::string to = FileOfKind(target, kind, variant);
        std::error_code error;
        std::filesystem::remove(to, error);
        std::filesystem::rename(from, to, error);
        if (error) {
            // Another file system: copy, then delete the temporary file.
            std::error_code copyError;
            std::filesystem::copy_file(from, to, copyError);
            moved = moved && !copyError;
        }
    }
    return moved;
}

void MonteCarloBook::Close() {
    const std::lock_guard<std::mutex> hold(lock);
    Release();
    if (!path.empty())
        for (const char* kind : kBookFileKinds)
            std::remove(FileOfKind(path, kind, variant).c_str());
    // rmdir removes only an empty folder, so the files have to go first.
    if (!folder.empty())
        ::rmdir(folder.c_str());
    path.clear();
    folder.clear();
}
