#pragma once
// The book files the user opened, most recently used first, and the operations on a book's
// three files. The list's stored form (the "Books" group of "Books.recent": "NBooks" and the
// paths under "Book0", "Book1", ...) is kept by the settings layer, which hands the stored
// paths in at start-up and takes the list back at exit.
#include "framework/base/sstring.h"

#include <vector>

class BookFileList {
public:
    // The stored paths; empty ones and those whose file no longer exists are dropped. Becomes
    // the program's list unless one exists.
    explicit BookFileList(const std::vector<SString>& stored = {});
    // Stops being the program's list.
    ~BookFileList();
    BookFileList(const BookFileList&) = delete;
    BookFileList& operator=(const BookFileList&) = delete;

    // Puts the path at the front: a listed one (full paths compared, letter case aside) moves
    // there, a new one is inserted; an empty path is ignored.
    void AddRecent(const SString& path);
    // The index of the path (full paths compared, letter case aside), -1 when it is not listed.
    int IndexOf(const SString& path) const;
    // The first listed book of the variant whose file exists; the last listed one of the
    // variant when none of them exists; empty when none of the variant is listed.
    SString FindBookFile(int variant) const;
    // The paths, most recent first, as they are stored.
    const std::vector<SString>& GetPaths() const { return paths_; }

private:
    std::vector<SString> paths_;
};

// The program's list of recent books, null before it exists.
BookFileList* GetBookFileList();

// Deletes the three files of a book path (extensions "rtg", "rto", "rtb").
void DeleteBookFiles(const SString& path);
// Moves the three files of a book from one path to another; false when one of them could not
// be moved.
bool RenameBookFiles(const SString& from, const SString& to);
