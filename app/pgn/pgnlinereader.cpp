#include "app/pgn/pgnlinereader.h"

#include <algorithm>

void PgnLineReader::Seek(std::int64_t newPosition, std::int64_t newLineNumber) {
    position = newPosition;
    lineNumber = newLineNumber;
}

// The window shrinks so that it never ends inside a UTF-8 sequence: continuation bytes at its
// end, and the lead byte they belong to, are left for the next line.
static std::int64_t PgnUtf8WindowEnd(std::string_view data, std::int64_t begin, std::int64_t end) {
    if (end >= static_cast<std::int64_t>(data.size()))
        return end;
    std::int64_t cut = end;
    while (cut > begin && (static_cast<unsigned char>(data[cut]) & 0xC0) == 0x80)
        --cut;
    return cut > begin ? cut : end;
}

bool PgnLineReader::ReadLine(PgnLine& line, std::int64_t end) {
    end = std::min<std::int64_t>(end, static_cast<std::int64_t>(data.size()));
    if (position >= end || position < 0)
        return false;
    std::int64_t windowEnd = std::min<std::int64_t>(end, position + kWindow);
    if (utf8)
        windowEnd = PgnUtf8WindowEnd(data, position, windowEnd);
    std::int64_t lineEnd = -1;
    std::int64_t lastBlank = -1;
    for (std::int64_t i = position; i < windowEnd; ++i) {
        const char c = data[i];
        if (c == '\r' || c == '\n') {
            lineEnd = i;
            break;
        }
        if ((c == ' ' || c == '\t') && i > position)
            lastBlank = i;
    }
    std::int64_t next = 0;
    std::int64_t textEnd = 0;
    if (lineEnd >= 0) {
        textEnd = lineEnd;
        next = lineEnd;
        while (next < end && (data[next] == '\r' || data[next] == '\n'))
            ++next;
    } else if (lastBlank > 0 && windowEnd < end) {
        textEnd = lastBlank + 1;
        next = textEnd;
    } else {
        textEnd = windowEnd;
        next = windowEnd;
    }
    std::int64_t textBegin = position;
    while (textBegin < textEnd && data[textBegin] == ' ')
        ++textBegin;
    line.text = data.substr(textBegin, textEnd - textBegin);
    line.start = position;
    line.next = next;
    line.number = lineNumber;
    // The line number follows the LF characters passed; a lone CR ends a line too.
    for (std::int64_t i = position; i < next; ++i)
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 >= next || data[i + 1] != '\n')))
            ++lineNumber;
    position = next;
    return true;
}
