#pragma once
// The stored list of recently opened opening books: group "Books" of the file "Books.recent"
// in the user's data folder, "NBooks" (unsigned) and the paths under "Book0", "Book1", ...,
// most recent first.
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <vector>

// The file of the list in a data folder.
DirEntry GetRecentBooksFile(const DirEntry& dataFolder);
// The stored paths in stored order; empty for a missing or unreadable file. A count larger
// than the group's keys reads only the keys there are.
std::vector<SString> ReadRecentBooks(const DirEntry& file);
// Rewrites the group with the paths in their order.
void WriteRecentBooks(const DirEntry& file, const std::vector<SString>& paths);
