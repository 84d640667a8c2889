/*
 * Keeps the open opening books in a list of entries, each holding a book and its user count.
 * OpenBook runs the installed opener and passes the result to AddOpenedBook, which lists it with
 * one user; AcquireBook and ReleaseBook then move the count through Find. The first manager
 * constructed is the one GetBookManager returns until it is destroyed.
 */
#include "app/engines/bookmanager.h"

#include "app/engines/openingsbook.h"

#include <algorithm>

namespace ChessEngine64 {

namespace {

BookManager* theBookManager = nullptr;

// The opener lives in a function static, so it exists at first use, even when installed before a
// manager is made.
BookManager::BookOpener& Opener() {
    static BookManager::BookOpener opener;
    return opener;
}

} // namespace

BookManager* GetBookManager() {
    return theBookManager;
}

BookManager::BookManager() {
    if (!theBookManager)
        theBookManager = this;
}

BookManager::~BookManager() {
    if (theBookManager == this)
        theBookManager = nullptr;
}

void BookManager::SetBookOpener(BookOpener opener) {
    Opener() = std::move(opener);
}

OpeningsBook* BookManager::OpenBook(const SString& path) {
    if (!Opener())
        return nullptr;
    std::unique_ptr<OpeningsBook> book = Opener()(path);
    // A book in another state is destroyed on return, as the unique_ptr still owns it.
    if (!book || (book->GetState() != OpeningsBook::kStateOpen &&
                  book->GetState() != OpeningsBook::kStateCreated))
        return nullptr;
    return AddOpenedBook(std::move(book));
}

OpeningsBook* BookManager::AddOpenedBook(std::unique_ptr<OpeningsBook> book) {
    if (!book)
        return nullptr;
    entries.push_back(Entry{std::move(book), 1});
    return entries.back().book.get();
}

void BookManager::AcquireBook(OpeningsBook* book) {
    if (Entry* entry = Find(book))
        ++entry->users;
}

void BookManager::ReleaseBook(OpeningsBook* book) {
    Entry* entry = Find(book);
    if (!entry)
        return;
    if (--entry->users > 0)
        return;
    // Subtracting data() turns the entry pointer into an index. The erase may move later entries,
    // so Entry pointers must not be kept across it.
    entries.erase(entries.begin() + (entry - entries.data()));
}

int BookManager::GetUserCount(const OpeningsBook* book) const {
    const auto found = std::find_if(entries.begin(), entries.end(), [book](const Entry& entry) {
        return entry.book.get() == book;
    });
    return found == entries.end() ? 0 : found->users;
}

BookManager::Entry* BookManager::Find(const OpeningsBook* book) {
    if (!book)
        return nullptr;
    const auto found = std::find_if(entries.begin(), entries.end(), [book](const Entry& entry) {
        return entry.book.get() == book;
    });
    return found == entries.end() ? nullptr : &*found;
}

} // namespace ChessEngine64
