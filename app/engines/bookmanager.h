#pragma once
// The owner of the open opening books. Engines, panes and the play kernel share one book
// object per book and count themselves as its users; the last user's release destroys it.
// Everything runs on the user-interface thread.
#include "framework/base/sstring.h"

#include <functional>
#include <memory>
#include <vector>

namespace ChessEngine64 {

class OpeningsBook;

class BookManager {
public:
    // Becomes the program's manager unless one exists.
    BookManager();
    // Stops being the program's manager; the books still listed go with it.
    ~BookManager();
    BookManager(const BookManager&) = delete;
    BookManager& operator=(const BookManager&) = delete;

    // Makes the book object of a path (the opening books install theirs at start-up); the
    // book's state tells whether it opened.
    using BookOpener = std::function<std::unique_ptr<OpeningsBook>(const SString& path)>;
    static void SetBookOpener(BookOpener opener);

    // Opens the book at path and lists it with one user; null when it cannot be opened (or no
    // opener is installed). The same path opened twice gives two book objects.
    OpeningsBook* OpenBook(const SString& path);
    // Lists a book that was opened with one user (the one who opened it) and answers it; null
    // for none.
    OpeningsBook* AddOpenedBook(std::unique_ptr<OpeningsBook> book);
    // Counts another user of a book already in the list; books not in the list are skipped.
    void AcquireBook(OpeningsBook* book);
    // One user less; the last user's release destroys the book. An unlisted book is ignored.
    void ReleaseBook(OpeningsBook* book);
    // The users of a listed book; 0 for an unlisted one.
    int GetUserCount(const OpeningsBook* book) const;

private:
    struct Entry {
        std::unique_ptr<OpeningsBook> book;
        int users = 0;
    };
    Entry* Find(const OpeningsBook* book);

    std::vector<Entry> entries;
};

// The program's book manager, null before it exists.
BookManager* GetBookManager();

} // namespace ChessEngine64
