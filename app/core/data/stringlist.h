#pragma once
// The owning list of strings, with its form in data buffers.
#include "common/pointerlist.h"
#include "framework/base/sstring.h"

class DataBuffer;
class RZConfig;

// A PointerList of SString that owns its strings (unless emptied into by TakeAll).
class StringList : public PointerList<SString> {
public:
    // Counts of this size or more in a data buffer are taken as no list at all.
    static constexpr std::int32_t kMaxReadCount = 100000;

    // An empty owning list with capacity slots.
    explicit StringList(std::int32_t capacity = 16) : PointerList<SString>(capacity, true) {}
    // Same capacity, count and owner flag; an owning copy holds copies of the strings, a
    // non-owning copy the same pointers.
    StringList(const StringList& other);
    // Empties this list (deleting owned strings), then copies as the copy constructor does.
    StringList& operator=(const StringList& other);

    // Whether an equal string is in the list; without case sensitivity A-Z equal a-z.
    bool Contains(const SString& text, bool caseSensitive) const;
    // Removes (and deletes, when owned) every equal string.
    void RemoveText(const SString& text, bool caseSensitive);
    // Writes the count, then each string (a null item as the empty string).
    void WriteTo(DataBuffer& buffer) const;
    // Replaces the list by the strings read from the buffer; false after the first string
    // that cannot be read (it is kept as read so far, normally empty). A count of 100000 or
    // more leaves the list empty and answers true.
    bool ReadFrom(DataBuffer& buffer);
    // Empties and selects the group in the settings store and writes "Cnt" (the count) and,
    // for each non-null string at index i, "Val" followed by i. Null items leave a gap in the
    // numbering. Defined with the settings store (app/settings), which callers link.
    void Save(const SString& group, RZConfig& config) const;
    // Appends the strings "Val0" to "Val" Cnt-1 of the group that exist (Cnt 0 when
    // missing); the list is not emptied first. Defined with the settings store.
    void Load(const SString& group, RZConfig& config);

private:
    void CopyItems(const StringList& other);
};
