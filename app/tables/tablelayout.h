#pragma once
// TableLayout: the geometry of a cross table for one output device, in device units: margins,
// the header line, rows and cells, and the widths of the score, rating, rank and name columns.
#include <cstdint>

struct TableLayout {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t headerY = 0;
    std::int16_t firstRowY = 0;
    std::int16_t rowHeight = 0;
    std::int16_t cellWidth = 0;
    std::int16_t scoreWidth = 0;
    std::int16_t scoreNumberWidth = 0;
    std::int16_t scoreNumberLength = 0;
    std::int16_t ratingWidth = 0;
    std::int16_t digitWidth = 0;
    std::int16_t unit = 0;
    std::int16_t rankWidth = 0;
    std::int16_t nameLength = 0;
    std::int16_t nameWidth = 0;
    // Kind-specific values: the cell padding of all-play-all tables, the cell columns of
    // Scheveningen tables.
    std::int16_t cellPadding = 0;
    std::int16_t firstCellX = 0;
    std::int16_t rightEdge = 0;
};
