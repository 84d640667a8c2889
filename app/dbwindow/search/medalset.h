#pragma once
// MedalSet: the up to 16 medals of a game as a set of 16 bits (bit i: medal i given). It
// names its medals for texts and draws them as a row (two rows beyond eight) of coloured tiles.
#include "framework/base/sstring.h"
#include "framework/draw/color.h"
#include "framework/draw/geometry.h"

#include <cstdint>

class OutputDevice;

class MedalSet {
public:
    // Medals a set can hold, and tiles per row of two rows.
    static constexpr int kMedals = 16;
    static constexpr int kTilesPerRow = 8;

    explicit MedalSet(std::uint16_t bits = 0) : bits_(bits) {}

    // The number of medals given.
    int Count() const;
    // Whether medal bit is given.
    bool Has(int bit) const { return bit >= 0 && bit < kMedals && (bits_ >> bit) & 1; }
    // The names of the medals in bit order, ", " between them, without "&" marks.
    SString ToText() const;
    // The tile colour of a set of exactly one medal; dark blue for any other set.
    Color GetColour() const;
    // The tile colour and the name's message number of medal bit.
    static Color TileColour(int bit);
    static std::int32_t NameMessage(int bit);
    // Draws the tiles into the rectangle: one row of width / n tiles, or two rows of eight
    // beyond eight medals; gradients when the layout settings ask for them.
    void Draw(OutputDevice& device, const CRectangle& rect) const;
    // Draws the tiles over the device's whole output area.
    void DrawInWindow(OutputDevice& device) const;
    // The rectangle of the k-th tile drawn (0-based, of Count) in the rectangle.
    CRectangle TileRect(const CRectangle& rect, int k) const;

    std::uint16_t GetBits() const { return bits_; }

private:
    std::uint16_t bits_;
};

// Draws the medal symbols of the medal word over the device's whole output area.
void DrawMedalRow(std::uint16_t medals, OutputDevice& device);
