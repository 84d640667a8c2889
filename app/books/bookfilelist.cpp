/*
 * Keeps an ordered list of book paths in memory and works on the three files that share a book's
 * base name. Searches compare absolute, lower-cased paths, while the list itself keeps each path
 * as it was given. A list built while none is registered becomes the program's list and its
 * destructor withdraws it; one built meanwhile works but stays unregistered.
 */
#include "app/books/bookfilelist.h"

#include "app/books/positiontree.h"
#include "framework/base/direntry.h"
#include "platform/system/filesystem.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

std::string Lower(const SString& path) {
    std::string text = path.GetStr();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The path made absolute, in lower case: two spellings of one file give the same text.
std::string Comparable(const SString& path) {
    DirEntry entry(path);
    entry.ToAbs();
    return Lower(entry.GetFull());
}

bool Exists(const SString& path) {
    plat::FindData data;
    return plat::FindFile(path.GetStr(), data);
}

bool IsEmpty(const SString& path) {
    return path.GetStr()[0] == '\0';
}

// The path with its extension replaced.
std::string WithExtension(const SString& path, const char* extension) {
    std::string text = path.GetStr();
    const auto dot = text.find_last_of('.');
    const auto slash = text.find_last_of('/');
    // A dot counts only after the last slash: "a.b/book" becomes "a.b/book.rtg", not "a.rtg".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        text.erase(dot);
    return text + "." + extension;
}

BookFileList* theBookFileList = nullptr;

} // namespace

BookFileList* GetBookFileList() {
    return theBookFileList;
}

BookFileList::BookFileList(const std::vector<SString>& stored) {
    for (const SString& path : stored) {
        if (!IsEmpty(path) && Exists(path))
            paths_.push_back(path);
    }
    if (!theBookFileList)
        theBookFileList = this;
}

BookFileList::~BookFileList() {
    if (theBookFileList == this)
        theBookFileList = nullptr;
}

void BookFileList::AddRecent(const SString& path) {
    if (IsEmpty(path))
        return;
    const int index = IndexOf(path);
    if (index >= 0)
        paths_.erase(paths_.begin() + index);
    paths_.insert(paths_.begin(), path);
}

int BookFileList::IndexOf(const SString& path) const {
    const std::string wanted = Comparable(path);
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        if (Comparable(paths_[i]) == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

SString BookFileList::FindBookFile(int variant) const {
    SString last;
    for (const SString& path : paths_) {
        if (PositionTree::VariantOfPath(path) != variant)
            continue;
        if (Exists(path))
            return path;
        // Overwritten at each missing file, so the fallback is the variant's least recently used
        // path.
        last = path;
    }
    return last;
}

void DeleteBookFiles(const SString& path) {
    for (const char* extension : {"rtg", "rto", "rtb"})
        plat::DeleteFile(WithExtension(path, extension));
}

bool RenameBookFiles(const SString& from, const SString& to) {
    bool moved = true;
    // The move stands before "&& moved", so the remaining files are still tried after one fails. A
    // false answer can therefore leave some files already under the new name.
    for (const char* extension : {"rtg", "rto", "rtb"})
        moved =
            plat::MoveFile(WithExtension(from, extension), WithExtension(to, extension)) && moved;
    return moved;
}
