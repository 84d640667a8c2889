/*
 * Holds copies of file entries with a tag beside each, and applies removals, disk deletions and
 * permission changes to the whole set. Entries and tags are two vectors of the same length, the
 * capacity, in which the first count slots are in use. Add and RemoveAt are the basic steps that
 * the other adding and removing functions build on, and both keep the two vectors in step.
 */
#include "app/core/files/direntrylist.h"

#include "framework/base/dir.h"
#include "framework/base/filestat.h"
#include "platform/system/filesystem.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

// A negative capacity counts as 0; the first Add then grows the list.
DirEntryList::DirEntryList(std::int32_t capacity)
    : entries(static_cast<std::size_t>(std::max(capacity, 0))),
      tags(static_cast<std::size_t>(std::max(capacity, 0))) {}

DirEntryList::DirEntryList(const DirEntryList& other)
    : entries(other.entries.size()), tags(other.tags), count(other.count) {
    for (std::int32_t i = 0; i < count; ++i)
        entries[i] = std::make_unique<DirEntry>(*other.entries[i]);
}

DirEntryList& DirEntryList::operator=(const DirEntryList& other) {
    if (this != &other) {
        // The copy is complete before anything here changes, so a failed allocation leaves this
        // list as it was. The old entries go with the copy.
        DirEntryList copy(other);
        std::swap(entries, copy.entries);
        std::swap(tags, copy.tags);
        std::swap(count, copy.count);
    }
    return *this;
}

DirEntryList::~DirEntryList() = default;

void DirEntryList::Grow() {
    const std::size_t capacity = entries.size();
    // Gives 0 to 10, 21 to 31 and 22 to 33 slots.
    const std::size_t grown = capacity > 21 ? capacity + capacity / 2 : capacity + 10;
    entries.resize(grown);
    tags.resize(grown, 0);
}

std::int32_t DirEntryList::Add(const DirEntry& entry, std::uint16_t tag) {
    if (count >= GetCapacity())
        Grow();
    // Growing moves the pointers, not the entries, so an entry that lives in this very list can be
    // passed in.
    entries[count] = std::make_unique<DirEntry>(entry);
    tags[count] = tag;
    return count++;
}

std::int32_t DirEntryList::AddIfMissing(const DirEntry& entry, std::uint16_t tag) {
    // The same file may stand in the list twice under different tags.
    return FindWithTag(entry, tag) < 0 ? Add(entry, tag) : -1;
}

std::int32_t DirEntryList::AddAll(const DirEntryList& other) {
    // Counted first, so that adding a list to itself ends.
    const std::int32_t added = other.count;
    for (std::int32_t i = 0; i < added; ++i)
        AddIfMissing(DirEntry(*other.entries[i]), other.tags[i]);
    return count - 1;
}

void DirEntryList::AddFolderFiles(const DirEntry& folder, std::uint16_t tag) {
    Dir listing(folder, Dir::DefaultMask);
    listing.Update();
    for (std::uint32_t i = 0; i < listing.Count(); ++i) {
        // Add does not look for duplicates, so filling from the same folder twice lists its files
        // twice.
        if (FileStat(listing[i]).GetKind() == KindFile)
            Add(listing[i], tag);
    }
}

std::int32_t DirEntryList::Find(const DirEntry& entry) const {
    for (std::int32_t i = 0; i < count; ++i) {
        if (*entries[i] == entry)
            return i;
    }
    return -1;
}

std::int32_t DirEntryList::FindWithTag(const DirEntry& entry, std::uint16_t tag) const {
    for (std::int32_t i = 0; i < count; ++i) {
        if (tags[i] == tag && *entries[i] == entry)
            return i;
    }
    return -1;
}

const DirEntry& DirEntryList::GetAt(std::int32_t index) const {
    // One object serves all calls outside the list, so the answered reference stays valid there; a
    // reference to a stored entry ends with that entry.
    static const DirEntry empty;
    if (index < 0 || index >= count)
        return empty;
    return *entries[index];
}

std::uint16_t DirEntryList::GetTag(std::int32_t index) const {
    return index < 0 || index >= count ? 0 : tags[index];
}

void DirEntryList::SetTag(std::int32_t index, std::uint16_t tag) {
    if (index >= 0 && index < count)
        tags[index] = tag;
}

void DirEntryList::RemoveAt(std::int32_t index) {
    if (index < 0 || index >= count)
        return;
    entries.erase(entries.begin() + index);
    // An empty slot at the end replaces the erased one, so the capacity does not shrink and both
    // vectors keep the same length.
    entries.emplace_back();
    tags.erase(tags.begin() + index);
    tags.push_back(0);
    --count;
}

void DirEntryList::Remove(const DirEntry& entry) {
    // A missing entry gives index -1, which RemoveAt ignores.
    RemoveAt(Find(entry));
}

void DirEntryList::RemoveByExtension(const SString& extension) {
    const SString wanted = extension.Lower();
    // Runs backwards because RemoveAt moves the later entries down; forwards, the one after each
    // removed entry would be skipped.
    for (std::int32_t i = count - 1; i >= 0; --i) {
        if (entries[i]->GetExtension().Lower().Compare(wanted) == CompareEqual)
            RemoveAt(i);
    }
}

void DirEntryList::Clear() {
    for (std::int32_t i = 0; i < count; ++i) {
        entries[i].reset();
        tags[i] = 0;
    }
    count = 0;
}

void DirEntryList::DeleteFiles() {
    for (std::int32_t i = 0; i < count; ++i)
        entries[i]->Kill();
    Clear();
}

void DirEntryList::ClearReadOnly() {
    for (std::int32_t i = 0; i < count; ++i) {
        std::error_code ignored;
        // Adds write permission for the owner and leaves the other permission bits alone.
        std::filesystem::permissions(plat::ToLinuxPath(entries[i]->GetFull().GetStr()),
                                     std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ignored);
    }
}

std::unique_ptr<char[]> DirEntryList::ToPathList() const {
    // For "/a/b" and "/c" this gives 4 + 255 and then 6 for the text, 265 bytes.
    std::size_t size = 2 * static_cast<std::size_t>(count) + 255;
    std::vector<SString> paths;
    for (std::int32_t i = 0; i < count; ++i) {
        paths.push_back(entries[i]->GetFull());
        size += paths.back().Len();
    }
    auto buffer = std::make_unique<char[]>(size);
    char* at = buffer.get();
    for (const SString& path : paths) {
        std::memcpy(at, path.GetStr(), path.Len());
        // The buffer starts out zeroed, so stepping over one byte is enough to end each path.
        at += path.Len() + 1;
    }
    return buffer;
}
