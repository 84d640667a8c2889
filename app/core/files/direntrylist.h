#pragma once
// DirEntryList: an owned, ordered set of file entries, each with a 16-bit tag its owner uses to
// tell kinds of files apart (for media files, their media type). It grows as entries arrive,
// fills itself from a folder and hands the whole set to shell file operations as one list.
#include "framework/base/direntry.h"

#include <cstdint>
#include <memory>
#include <vector>

class DirEntryList {
public:
    // An empty list with room for capacity entries.
    explicit DirEntryList(std::int32_t capacity);
    // The same capacity, copies of the entries, the same tags.
    DirEntryList(const DirEntryList& other);
    DirEntryList& operator=(const DirEntryList& other);
    ~DirEntryList();

    // Appends a copy of the entry with the tag and answers its index. A full list grows first:
    // by half its capacity above 21 slots, else by 10.
    std::int32_t Add(const DirEntry& entry, std::uint16_t tag);
    // Add when no equal entry with the same tag is present; -1 otherwise.
    std::int32_t AddIfMissing(const DirEntry& entry, std::uint16_t tag);
    // AddIfMissing for every entry of the other list with its tag; answers GetCount() - 1.
    std::int32_t AddAll(const DirEntryList& other);
    // Adds every plain file of the folder with the tag (no folders, no links to folders).
    void AddFolderFiles(const DirEntry& folder, std::uint16_t tag);

    // The index of the first entry equal to the given one; -1 when none is.
    std::int32_t Find(const DirEntry& entry) const;
    // The index of the first entry equal to the given one with that tag; -1 when none is.
    std::int32_t FindWithTag(const DirEntry& entry, std::uint16_t tag) const;
    // The entry at index; a shared empty (not valid) entry outside the list.
    const DirEntry& GetAt(std::int32_t index) const;
    // The tag of the entry at index; 0 outside the list.
    std::uint16_t GetTag(std::int32_t index) const;
    // Sets the tag of the entry at index; nothing outside the list.
    void SetTag(std::int32_t index, std::uint16_t tag);
    // The number of entries stored.
    std::int32_t GetCount() const { return count; }
    // The number of entries the list holds before it grows.
    std::int32_t GetCapacity() const { return static_cast<std::int32_t>(entries.size()); }

    // Removes the entry at index, closing the gap; nothing outside the list.
    void RemoveAt(std::int32_t index);
    // Removes the first entry equal to the given one, if any.
    void Remove(const DirEntry& entry);
    // Removes every entry whose extension equals the text in any letter case.
    void RemoveByExtension(const SString& extension);
    // Removes every entry; the capacity stays.
    void Clear();
    // Deletes every entry's file on disk, then empties the list.
    void DeleteFiles();
    // Makes every entry's file writable again; failures are ignored.
    void ClearReadOnly();

    // A new buffer with every entry's full path, each followed by a zero byte, and one more
    // zero byte at the end (the list form of shell file operations). It holds the sum of the
    // path lengths + 2 x count + 255 bytes, the rest zero; the caller owns it.
    std::unique_ptr<char[]> ToPathList() const;

private:
    // Makes room for one more entry.
    void Grow();

    std::vector<std::unique_ptr<DirEntry>> entries; // capacity slots; unused ones null
    std::vector<std::uint16_t> tags;                // capacity slots; unused ones 0
    std::int32_t count = 0;
};
