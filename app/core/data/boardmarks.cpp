#include "app/core/data/boardmarks.h"

#include "app/core/data/byteorder.h"

namespace {

struct MarkColorRow {
    const char* letters;
    long rgb; // red | green << 8 | blue << 16
};

const MarkColorRow kMarkColors[8] = {
    {"G", 0x00FF00},  {"Y", 0x00FFFF}, {"R", 0x0000FF}, {"LR", 0x0000FF},
    {"LG", 0x00FF00}, {"B", 0xFF0000}, {"C", 0xFFFF00}, {"O", 0x0080FF},
};

// A text of exactly the given bytes (zero bytes kept).
SString Bytes(const std::uint8_t* bytes, unsigned n) {
    return SString(reinterpret_cast<const char*>(bytes), 0, n, true);
}

// Byte i of a stored text.
std::uint8_t ByteAt(const SString& text, unsigned i) {
    return static_cast<std::uint8_t>(text.GetStr()[i]);
}

} // namespace

SString MarkColorLetter(std::int32_t color) {
    if (color < 1 || color > 8)
        return SString();
    return SString(kMarkColors[color - 1].letters);
}

// "LR" and "LG" read back as their own colours, so that light marks survive a round trip
// through their letters; a lone "L" keeps reading as blue.
std::int32_t MarkColorFromLetter(const SString& text) {
    if (text.Len() == 0)
        return 0;
    switch (text.GetStr()[0]) {
    case 'G':
        return 1;
    case 'Y':
        return 2;
    case 'R':
        return 3;
    case 'B':
        return 6;
    case 'C':
        return 7;
    case 'O':
        return 8;
    case 'L':
        if (text.Len() >= 2 && text.GetStr()[1] == 'R')
            return 4;
        if (text.Len() >= 2 && text.GetStr()[1] == 'G')
            return 5;
        return 6;
    default:
        return 0;
    }
}

long MarkColorRgb(std::int32_t color) {
    if (color < 1 || color > 8)
        return 0;
    return kMarkColors[color - 1].rgb;
}

// ---- ArrowList ----

ArrowList::ArrowList(const SString& text) {
    const unsigned count = text.Len() / 3 > 0xFFFF ? 0xFFFF : text.Len() / 3;
    count_ = static_cast<std::uint16_t>(count);
    text_ = SString(text.GetStr(), 0, 3 * count, true);
}

// Byte form: count (16-bit little-endian), then per arrow colour, from, to (not plus one).
ArrowList::ArrowList(std::span<const std::uint8_t>& cursor) {
    if (cursor.size() < 2) {
        cursor = cursor.subspan(cursor.size());
        return;
    }
    const std::size_t count = byteorder::GetLE16(cursor.data());
    cursor = cursor.subspan(2);
    const std::size_t present = cursor.size() / 3 < count ? cursor.size() / 3 : count;
    std::uint8_t bytes[3];
    for (std::size_t i = 0; i < present; ++i) {
        for (int k = 0; k < 3; ++k)
            bytes[k] = static_cast<std::uint8_t>(cursor[3 * i + k] + 1);
        text_ = text_ + Bytes(bytes, 3);
    }
    count_ = static_cast<std::uint16_t>(present);
    cursor = present < count ? cursor.subspan(cursor.size()) : cursor.subspan(3 * present);
}

BoardArrow ArrowList::GetAt(std::uint16_t index) const {
    if (index >= count_)
        return BoardArrow{};
    const unsigned at = 3u * index;
    return BoardArrow{static_cast<std::uint8_t>(ByteAt(text_, at) - 1),
                      static_cast<std::uint8_t>(ByteAt(text_, at + 1) - 1),
                      static_cast<std::uint8_t>(ByteAt(text_, at + 2) - 1)};
}

void ArrowList::Add(const BoardArrow& arrow) {
    Remove(arrow);
    if (count_ == 0xFFFF)
        return;
    const std::uint8_t bytes[3] = {static_cast<std::uint8_t>(arrow.color + 1),
                                   static_cast<std::uint8_t>(arrow.from + 1),
                                   static_cast<std::uint8_t>(arrow.to + 1)};
    text_ = text_ + Bytes(bytes, 3);
    ++count_;
}

bool ArrowList::Remove(const BoardArrow& arrow) {
    for (std::uint16_t i = 0; i < count_; ++i) {
        const BoardArrow held = GetAt(i);
        if (held.from == arrow.from && held.to == arrow.to) {
            RemoveAt(i);
            return true;
        }
    }
    return false;
}

void ArrowList::RemoveAt(std::uint16_t index) {
    if (index >= count_)
        return;
    text_ = SString(text_.GetStr(), 0, 3u * index, true) +
            SString(text_.GetStr(), 3u * index + 3, text_.Len() - 3u * index - 3, true);
    --count_;
}

void ArrowList::Clear() {
    text_ = SString();
    count_ = 0;
}

int ArrowList::Write(std::span<std::uint8_t>& cursor) const {
    const std::size_t size = 2 + 3 * std::size_t(count_);
    if (cursor.size() < size)
        return 0;
    byteorder::PutLE16(cursor.data(), count_);
    for (std::uint16_t i = 0; i < count_; ++i) {
        const BoardArrow arrow = GetAt(i);
        cursor[2 + 3 * i] = arrow.color;
        cursor[3 + 3 * i] = arrow.from;
        cursor[4 + 3 * i] = arrow.to;
    }
    cursor = cursor.subspan(size);
    return static_cast<int>(size);
}

// ---- SquareList ----

SquareList::SquareList(const SString& text) {
    const unsigned count = text.Len() / 2 > 0xFFFF ? 0xFFFF : text.Len() / 2;
    count_ = static_cast<std::uint16_t>(count);
    text_ = SString(text.GetStr(), 0, 2 * count, true);
}

SquareList::SquareList(const SquareMap& map) {
    for (int square = 0; square < 64; ++square) {
        const std::int32_t value = map.At(square);
        if (value != 0)
            Add(SquareMark{static_cast<std::uint8_t>(value & 0xFF),
                           static_cast<std::uint8_t>(square)});
    }
}

SquareMark SquareList::GetAt(std::uint16_t index) const {
    if (index >= count_)
        return SquareMark{};
    const unsigned at = 2u * index;
    return SquareMark{static_cast<std::uint8_t>(ByteAt(text_, at) - 1),
                      static_cast<std::uint8_t>(ByteAt(text_, at + 1) - 1)};
}

void SquareList::Add(const SquareMark& mark) {
    Remove(mark);
    if (count_ == 0xFFFF)
        return;
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(mark.color + 1),
                                   static_cast<std::uint8_t>(mark.square + 1)};
    text_ = text_ + Bytes(bytes, 2);
    ++count_;
}

void SquareList::Remove(const SquareMark& mark) {
    for (std::uint16_t i = 0; i < count_; ++i) {
        if (GetAt(i).square == mark.square) {
            RemoveAt(i);
            return;
        }
    }
}

void SquareList::RemoveAt(std::uint16_t index) {
    if (index >= count_)
        return;
    text_ = SString(text_.GetStr(), 0, 2u * index, true) +
            SString(text_.GetStr(), 2u * index + 2, text_.Len() - 2u * index - 2, true);
    --count_;
}

// ---- SquareMap ----

SquareMap::SquareMap() {
    Clear();
}

SquareMap::SquareMap(const SquareList& list) {
    Clear();
    SetFromSquareList(list);
}

void SquareMap::Clear() {
    for (std::int32_t& value : values_)
        value = 0;
    emptyAnswer_ = 1;
    answerValid_ = 1;
}

std::int32_t& SquareMap::At(std::int32_t square) {
    answerValid_ = 0;
    return values_[square & 63];
}

std::int32_t SquareMap::At(std::int32_t square) const {
    return values_[square & 63];
}

void SquareMap::SetAt(std::int32_t square, std::int32_t value) {
    At(static_cast<std::int8_t>(square)) = value;
}

int SquareMap::SetSquares(std::span<const std::uint8_t> squares, std::int32_t value) {
    for (std::uint8_t square : squares)
        At(square) = value;
    return static_cast<int>(squares.size());
}

void SquareMap::SetFromSquareList(const SquareList& list) {
    for (std::uint16_t i = 0; i < list.GetCount(); ++i) {
        const SquareMark mark = list.GetAt(i);
        At(mark.square) = mark.color;
    }
}

int SquareMap::MarkComputedSquares(std::uint64_t squares, std::int32_t value) {
    std::uint8_t list[64];
    std::size_t count = 0;
    for (int square = 0; square < 64; ++square) {
        if ((squares >> square) & 1u)
            list[count++] = static_cast<std::uint8_t>(square);
    }
    return SetSquares(std::span<const std::uint8_t>(list, count), value);
}

bool SquareMap::IsEmpty() const {
    if (answerValid_)
        return emptyAnswer_ != 0;
    bool empty = true;
    for (std::int32_t value : values_)
        empty = empty && value == 0;
    emptyAnswer_ = empty ? 1 : 0;
    answerValid_ = 1;
    return empty;
}

bool SquareMap::Differs(const std::int32_t (&values)[64]) const {
    for (int i = 0; i < 64; ++i) {
        if (values_[i] != values[i])
            return true;
    }
    return false;
}

// Byte form: 64 bytes in square order, each the value's low byte (read back without sign).
bool SquareMap::Read(std::span<const std::uint8_t>& cursor) {
    if (cursor.size() < 64)
        return false;
    for (int i = 0; i < 64; ++i)
        values_[i] = cursor[static_cast<std::size_t>(i)];
    answerValid_ = 0;
    cursor = cursor.subspan(64);
    return true;
}

int SquareMap::Write(std::span<std::uint8_t>& cursor) const {
    if (cursor.size() < 64)
        return 0;
    for (int i = 0; i < 64; ++i)
        cursor[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(values_[i]);
    cursor = cursor.subspan(64);
    return 64;
}

// ---- BoardMarks ----

void BoardMarks::Clear() {
    squares.Clear();
    arrows.Clear();
}

// Byte form: 64 square bytes, then the arrow list's count and arrows.
bool BoardMarks::Read(std::span<const std::uint8_t>& cursor) {
    SquareMap readSquares;
    if (!readSquares.Read(cursor))
        return false;
    squares = readSquares;
    arrows = ArrowList(cursor);
    return true;
}

int BoardMarks::Write(std::span<std::uint8_t>& cursor) const {
    if (cursor.size() < 64 + 2 + 3 * std::size_t(arrows.GetCount()))
        return 0;
    const int squareBytes = squares.Write(cursor);
    return squareBytes + arrows.Write(cursor);
}

bool BoardMarks::Differs(const BoardMarks& other) const {
    for (int square = 0; square < 64; ++square) {
        if (squares.At(square) != other.squares.At(square))
            return true;
    }
    return arrows.GetCount() != other.arrows.GetCount() ||
           !(arrows.GetText() == other.arrows.GetText());
}

bool BoardMarks::HasMarks() const {
    return arrows.GetCount() != 0 || !squares.IsEmpty();
}
