#pragma once
// The connection quality the server reports for each player: a count r in the low byte and the
// lag in units of 30 ms in the high byte (255: more than 7 seconds), rated by points into an
// index (0 best) with its colour.
#include "framework/base/sstring.h"
#include "framework/draw/color.h"

#include <cstdint>

class CRectangle;
class OutputDevice;

class ConnectionQuality {
public:
    // The lag byte that stands for more than 7 seconds.
    static constexpr std::uint8_t kLagOverflow = 255;
    // Milliseconds per unit of the lag byte.
    static constexpr int kLagUnitMs = 30;

    explicit ConnectionQuality(std::uint16_t word = 0) : word_(word) {}

    int GetR() const { return word_ & 0xFF; }
    int GetLagByte() const { return word_ >> 8; }
    int GetLagMs() const { return GetLagByte() * kLagUnitMs; }

    // "> 7 sec", or the lag in seconds as "0.30s".
    SString GetLagText() const;
    // The points of the lag (0 for 1 to 79 ms; a lag of 0 counts as unknown, 3).
    int GetLagPoints() const;
    // The points of r: 1 from 200 on.
    int GetRPoints() const;
    // Lag points plus r points; 0 is best.
    int GetIndex() const { return GetLagPoints() + GetRPoints(); }
    // Green for good connections through yellow to red.
    Color GetColor() const;
    // Orders players by quality: lag in ms + index * 100000 + r / 10.
    int GetSortKey() const;
    // A bar 14 by 6 pixels in the colour, 8 pixels right of the cell's left edge, centred
    // vertically.
    void DrawBar(OutputDevice& device, const CRectangle& cell) const;
    // The player list's name for the bar.
    void Draw(OutputDevice& device, const CRectangle& cell) const { DrawBar(device, cell); }
    // The sort key of a connection word.
    static int GetSortValue(std::uint16_t word) { return ConnectionQuality(word).GetSortKey(); }
    // "<lag>ms,r=<r>, i=<index>".
    SString GetDebugText() const;

private:
    std::uint16_t word_;
};

// The lobby's player models name the word by what it is.
using ConnectionWord = ConnectionQuality;
