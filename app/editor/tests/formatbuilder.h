#pragma once
// Builds the format string of a text byte by byte for the link tests: the link section with
// hand-made records, then a short attribute section whose bytes must survive every edit.
#include "app/chess/embeddedgame.h"
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/editor/cbuffer.h"
#include "app/editor/hyperlink.h"
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace formattest {

using Bytes = std::vector<std::uint8_t>;

inline void Append(Bytes& out, const Bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
}

inline Bytes Word(std::uint16_t value) {
    return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)};
}

inline Bytes Long(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

// A stored string: word length, then the bytes.
inline Bytes Str(const std::string& text) {
    Bytes out = Word(static_cast<std::uint16_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

// The data of a text link: title, tournament title, place, year (and the display text for
// the type-25 layout).
inline Bytes TextData(const std::string& title, const std::string& event, const std::string& place,
                      int year, bool withDisplay = true) {
    Bytes out = Str(title);
    Append(out, Str(event));
    Append(out, Str(place));
    Append(out, Word(static_cast<std::uint16_t>(year)));
    if (withDisplay)
        Append(out, Str(""));
    return out;
}

// The data of a media link: its name, and for the new layouts its second name.
inline Bytes MediaData(const std::string& name, const std::string& second = "",
                       bool withSecond = true) {
    Bytes out = Str(name);
    if (withSecond)
        Append(out, Str(second));
    return out;
}

// The data of a game link to a database game held by its header (type-26 layout).
inline Bytes GameData(const GameHeader& header, std::uint16_t number,
                      const std::string& display = "shown") {
    EmbeddedGame reference;
    reference.SetFromHeader(header);
    reference.ownerValue = number;
    Bytes record;
    reference.Encode(record);
    Bytes out = Word(static_cast<std::uint16_t>(record.size()));
    Append(out, record);
    Append(out, Str(display));
    return out;
}

// The bytes after the link section that the tests expect to stay untouched.
inline Bytes Tail() {
    return {0, 0, 0xFF, 0xFF, 0x5A};
}

class FormatBuilder {
public:
    explicit FormatBuilder(int version = 300) : version_(version) {}

    // Adds a record of the type at the anchor position with the data.
    FormatBuilder& Record(std::uint16_t type, std::int32_t position, const Bytes& data) {
        Append(records_, Word(type));
        Append(records_,
               version_ >= 310 ? Long(position) : Word(static_cast<std::uint16_t>(position)));
        Append(records_, Word(static_cast<std::uint16_t>(data.size())));
        Append(records_, data);
        ++count_;
        return *this;
    }
    // Sets the stored file-link count.
    FormatBuilder& FileCount(int count) {
        fileCount_ = count;
        return *this;
    }

    // The whole format string.
    Bytes Build() const {
        Bytes out = Word(static_cast<std::uint16_t>(version_));
        Append(out, Word(static_cast<std::uint16_t>(count_)));
        Append(out, Word(static_cast<std::uint16_t>(fileCount_)));
        Append(out, records_);
        Append(out, Tail());
        return out;
    }
    // Build as a string.
    SString BuildString() const {
        const Bytes bytes = Build();
        return SString(reinterpret_cast<const char*>(bytes.data()), 0,
                       static_cast<unsigned>(bytes.size()), true);
    }

private:
    int version_;
    int count_ = 0;
    int fileCount_ = 0;
    Bytes records_;
};

inline Bytes ToBytes(const SString& text);

// True when the format string still ends with the untouched tail.
inline bool EndsWithTail(const SString& format) {
    const Bytes tail = Tail();
    const Bytes bytes = ToBytes(format);
    return bytes.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), bytes.rbegin());
}

inline Bytes ToBytes(const SString& text) {
    return Bytes(reinterpret_cast<const std::uint8_t*>(text.GetStr()),
                 reinterpret_cast<const std::uint8_t*>(text.GetStr()) + text.Len());
}

inline SString ToString(const Bytes& bytes) {
    return SString(reinterpret_cast<const char*>(bytes.data()), 0,
                   static_cast<unsigned>(bytes.size()), true);
}

// The strings at the start of the data of record k of a version-300 format string (read by
// hand, independently of the code under test).
inline std::vector<std::string> RecordStrings(const SString& format, int k, int count) {
    const Bytes bytes = ToBytes(format);
    std::size_t at = 6;
    for (int i = 0; i < k; ++i)
        at += 6 + (bytes[at + 4] | (bytes[at + 5] << 8));
    at += 6;
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        const std::size_t length = bytes[at] | (bytes[at + 1] << 8);
        out.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at + 2),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + 2 + length));
        at += 2 + length;
    }
    return out;
}

// A record's size word followed by its data, as the factory reads it.
inline Bytes Sized(const Bytes& data) {
    Bytes out = Word(static_cast<std::uint16_t>(data.size()));
    Append(out, data);
    return out;
}

// The bytes the link stores; its stored size must count them exactly.
inline Bytes Stored(const AHyperLink& link) {
    CBuffer writer(link.GetStoredSize());
    link.Store(writer);
    EXPECT_EQ(writer.GetPosition(), link.GetStoredSize());
    return ToBytes(writer.ToString());
}

} // namespace formattest
