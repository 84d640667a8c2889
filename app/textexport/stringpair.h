#pragma once
// A record of two texts. As the page buffer of the HTML blocks, the first text receives the
// page's HTML and the second is the tables' background colour (empty for none).
#include <string>

struct StringPair {
    std::string first;
    std::string second;
};
