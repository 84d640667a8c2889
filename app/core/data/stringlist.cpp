/*
 * Copies, searches and serialises a list of string pointers in which a slot may be null. Both copy
 * paths end in CopyItems, where the source's owner flag decides between new strings and shared
 * pointers.
 */
#include "app/core/data/stringlist.h"

#include "app/core/data/databuffer.h"

#include <algorithm>

namespace {

bool SameText(const SString& a, const SString& b, bool caseSensitive) {
    return caseSensitive ? a == b : a.Lower() == b.Lower();
}

} // namespace

StringList::StringList(const StringList& other) : PointerList<SString>(other.GetCapacity(), true) {
    CopyItems(other);
}

StringList& StringList::operator=(const StringList& other) {
    // Without this test, self-assignment would empty the list before copying from it.
    if (&other == this)
        return *this;
    RemoveAll();
    Reserve(std::max(GetCapacity(), other.GetCapacity()));
    CopyItems(other);
    return *this;
}

void StringList::CopyItems(const StringList& other) {
    if (!other.OwnsItems()) {
        TakeAll(other);
        return;
    }
    SetOwnsItems(true);
    // Null items are copied as null, so every index matches the source.
    for (std::int32_t i = 0; i < other.GetCount(); ++i)
        Append(other[i] ? new SString(*other[i]) : nullptr);
}

bool StringList::Contains(const SString& text, bool caseSensitive) const {
    for (std::int32_t i = 0; i < GetCount(); ++i)
        if ((*this)[i] && SameText(*(*this)[i], text, caseSensitive))
            return true;
    return false;
}

void StringList::RemoveText(const SString& text, bool caseSensitive) {
    // Going from the end keeps the indexes still to be visited valid after RemoveAt takes an item
    // out.
    for (std::int32_t i = GetCount() - 1; i >= 0; --i)
        if ((*this)[i] && SameText(*(*this)[i], text, caseSensitive))
            RemoveAt(i);
}

void StringList::WriteTo(DataBuffer& buffer) const {
    buffer.WriteInt(GetCount());
    for (std::int32_t i = 0; i < GetCount(); ++i)
        buffer.WriteString((*this)[i] ? *(*this)[i] : SString());
}

bool StringList::ReadFrom(DataBuffer& buffer) {
    RemoveAll();
    const std::int32_t count = buffer.ReadInt();
    // Tested before any string is allocated. A negative count passes here but runs the loop zero
    // times, so it also gives an empty list and true.
    if (count >= kMaxReadCount)
        return true;
    for (std::int32_t i = 0; i < count; ++i) {
        SString text;
        const bool read = buffer.ReadString(text, static_cast<std::int32_t>(StringMaxLength));
        Append(new SString(text));
        if (!read)
            return false;
    }
    return true;
}
