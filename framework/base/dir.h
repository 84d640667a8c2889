#pragma once
// Dir: the entries of one folder that match a pattern and an attribute mask, optionally with
// drive letters, kept in a sort order.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/base/direntry.h"
#include "framework/base/filestat.h"
#include "framework/base/wildcard.h"

// Sort key fields of a Dir (one per key).
inline constexpr int SortSize = 1;
inline constexpr int SortCreated = 2;
inline constexpr int SortModified = 4;
inline constexpr int SortAccessed = 8;
inline constexpr int SortExtension = 64;
inline constexpr int SortName = 128;
inline constexpr int SortKind = 256;
// Sort key directions (at most one per key; none means ascending).
inline constexpr int SortAscending = 16;
inline constexpr int SortDescending = 32;

// A folder listing. Mask bits: 1 files, 2 folders, 8 drive letters.
class Dir {
public:
    // Every kind of entry: files, folders and drive letters.
    static constexpr int DefaultMask = 8191;

    // No folder, pattern "*", nothing listed.
    Dir();
    // Lists a folder; a '*' or '?' in its name becomes the (lower-case) pattern, with ';'
    // dividing alternatives.
    Dir(const DirEntry& folder, int mask);
    // Lists a folder in the order of a sort key (see SetSort).
    Dir(const DirEntry& folder, int mask, int firstSortKey);
    // An independent copy of the listing.
    Dir(const Dir& other);
    // Replaces the listing by an independent copy.
    Dir& operator=(const Dir& other);

    // Reads the folder anew; true when at least one entry was found. A folder that cannot be
    // read gives no entries.
    bool Update();
    // Sets the sort order: a field bit with at most one direction bit; the marker bit 0x400
    // is ignored. A key outside the table gives FSysErrorBadSort and changes nothing.
    FSysError SetSort(int firstKey);
    // The number of entries (0 before the first update).
    std::uint32_t Count() const { return static_cast<std::uint32_t>(entries.size()); }
    // The entry at an index below Count(); it stays at its address until the listing is read
    // anew, resorted or destroyed.
    DirEntry& operator[](std::uint32_t index);
    // Adds copies of another listing's entries in this listing's sort order.
    Dir& operator+=(const Dir& other);

private:
    // Takes the pattern from a wildcard name of the folder entry.
    void Prepare(const DirEntry& folder, int newMask);
    // Lists the files and folders that match mask and pattern.
    void ListFolder();
    // Lists the drive letters that match the pattern.
    void ListDrives();
    // Inserts an entry (with its status when a status list exists) in sort order.
    void Insert(std::unique_ptr<DirEntry> newEntry, const FileStat* stat);
    // Whether entry `a` sorts strictly before entry `b` under the sort keys.
    bool SortsBefore(const DirEntry& a, const FileStat* aStat, const DirEntry& b,
                     const FileStat* bStat) const;
    // Whether some sort key needs file status.
    bool NeedsStatus() const;

    DirEntry entry;                                 // the folder listed
    std::vector<std::unique_ptr<DirEntry>> entries; // owned; addresses stay put when inserting
    std::vector<int> sortKeys;                      // empty: no sort order
    std::optional<std::vector<FileStat>> stats;     // parallel to entries when keys need status
    WildCard pattern;
    std::uint16_t mask = DefaultMask;
};
