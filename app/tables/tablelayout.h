#pragma once
// TableLayout: the painted layout of one tournament cross table for one output device:
// column widths, row heights and offsets in device units.
#include <array>
#include <cstdint>

struct TableLayout {
    // How many values the record holds.
    static constexpr int kValues = 18;
    // The value that holds the widest digit's width.
    static constexpr int kDigitWidth = 0;

    // Every value back to 0 (measuring keeps running maxima from there); answers the record.
    TableLayout& Clear();

    std::array<std::int16_t, kValues> values{};
};
