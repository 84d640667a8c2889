#pragma once
// The squares that support a threat: the analysis collects the mover's pieces that bear on the
// square a threat aims at and files each as a supporter in the game event model. SquareByte is
// the one-byte square that the list and the analysis' side memory keep, 255 meaning none.
#include <array>
#include <cstdint>

class ChessPosition;
class Move;

struct SquareByte {
    static constexpr std::uint8_t kNone = 255;

    std::uint8_t value = kNone;

    bool IsSet() const { return value < 64; }
    bool operator==(const SquareByte& other) const = default;
};

class ThreatSquareList {
public:
    static constexpr int kCapacity = 64;

    struct Entry {
        std::uint8_t value = 0; // the piece code on the square
        SquareByte square;
    };

    // Restores the empty list: every entry (0, none), count 0.
    void Clear();
    // Appends an entry; false when the list is full.
    bool Add(int value, int square);
    int GetCount() const { return count_; }
    const Entry& At(int index) const { return entries_[static_cast<std::size_t>(index)]; }
    // Fills the list with the pieces of the threat's side that attack its target square in the
    // position the threat is played from, the threatening piece left out.
    void CollectSupporters(const ChessPosition& position, const Move& threat);

private:
    std::array<Entry, kCapacity> entries_{};
    std::int16_t count_ = 0;
};
