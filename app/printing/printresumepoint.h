#pragma once
// PrintResumePoint: where a document item (a game) began in the page flow, so that a later page
// can be laid out from the last item that began before it instead of from the first.
#include <cstdint>

struct PrintResumePoint {
    std::int32_t item = 0;           // index of the item in the document
    std::int32_t pageCounter = 0;    // the job printer's page counter (two steps a page)
    std::int32_t column = 0;         // column index on the page
    std::int32_t diagramCounter = 1; // number of the next numbered diagram
    std::int32_t x = 0;              // where the item began
    std::int32_t y = 0;
};
