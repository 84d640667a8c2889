#include "app/chess/bookmovecoder.h"

#include "app/chess/movelist.h"
#include "app/chess/position.h"

#include <algorithm>
#include <memory>

namespace {

// The substitution of codes by stored bytes: an odd multiplier makes it a permutation of the
// 256 byte values, so every byte has exactly one code.
constexpr int kMultiplier = 167;
constexpr int kOffset = 89;

constexpr std::array<std::uint8_t, 256> MakeStoredTable() {
    std::array<std::uint8_t, 256> table{};
    for (int code = 0; code < 256; ++code)
        table[code] = static_cast<std::uint8_t>((code * kMultiplier + kOffset) & 255);
    return table;
}

constexpr std::array<std::uint8_t, 256> MakeCodeTable() {
    const std::array<std::uint8_t, 256> stored = MakeStoredTable();
    std::array<std::uint8_t, 256> table{};
    for (int code = 0; code < 256; ++code)
        table[stored[code]] = static_cast<std::uint8_t>(code);
    return table;
}

constexpr std::array<std::uint8_t, 256> kStoredOfCode = MakeStoredTable();
constexpr std::array<std::uint8_t, 256> kCodeOfStored = MakeCodeTable();

// The order of the codes: from square, then target square, then promotion kind.
bool CodeOrder(const CompactMove& a, const CompactMove& b) {
    if (a.from != b.from)
        return a.from < b.from;
    if (a.to != b.to)
        return a.to < b.to;
    return a.promotion < b.promotion;
}

} // namespace

void BookMoveCoder::Prepare(const Position& position) {
    moves_.clear();
    std::unique_ptr<MoveList> list(position.NewMoveList(true, true));
    if (!list)
        return;
    const int count = list->GetCount();
    moves_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        CompactMove move = list->At(i);
        move.special = 0;
        moves_.push_back(move);
    }
    sorted_ = false;
}

int BookMoveCoder::Encode(int from, int to, int promotion) const {
    // The code is the number of moves ordered before the move: one pass, no sorting.
    const CompactMove wanted(from, to, 0, promotion);
    int before = 0;
    bool legal = false;
    for (const CompactMove& move : moves_) {
        if (CodeOrder(move, wanted))
            ++before;
        else if (!CodeOrder(wanted, move))
            legal = true;
    }
    return legal && before < kCodeCount ? before : kNotCodable;
}

bool BookMoveCoder::Decode(int code, CompactMove& move) const {
    if (code < 0 || code >= kCodeCount || code >= static_cast<int>(moves_.size()))
        return false;
    if (!sorted_) {
        std::sort(moves_.begin(), moves_.end(), CodeOrder);
        sorted_ = true;
    }
    move = moves_[static_cast<std::size_t>(code)];
    return true;
}

std::uint8_t BookMoveCoder::ToStored(int code) {
    return kStoredOfCode[static_cast<std::uint8_t>(code)];
}

int BookMoveCoder::FromStored(std::uint8_t stored) {
    return kCodeOfStored[stored];
}
