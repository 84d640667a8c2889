#include "app/pgn/pgnlinereader.h"

#include <algorithm>
#include <cstring>

void PgnLineReader::Seek(std::int64_t newPosition, std::int64_t newLineNumber) {
    position = newPosition;
    lineNumber = newLineNumber;
}

std::size_t PgnCharacterBoundary(std::string_view text, std::size_t at) {
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
        return at;
    for (std::size_t back = 1; back <= 3 && back <= at; ++back) {
        const std::size_t lead = at - back;
        const auto first = static_cast<unsigned char>(text[lead]);
        if ((first & 0xC0) == 0x80)
            continue;
        const std::size_t length = first >= 0xC2 && first <= 0xDF   ? 2
                                   : first >= 0xE0 && first <= 0xEF ? 3
                                   : first >= 0xF0 && first <= 0xF4 ? 4
                                                                    : 0;
        if (length <= back || lead + length > text.size())
            return at;
        for (std::size_t k = lead + 1; k < lead + length; ++k)
            if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80)
                return at;
        return lead;
    }
    return at;
}

// The window shrinks so that it never ends inside a UTF-8 sequence: in a UTF-8 text the
// continuation bytes at its end and the lead byte they belong to are left for the next line;
// in any other text a well-formed sequence (a UTF-8 text without byte order mark) is kept
// whole.
static std::int64_t PgnUtf8WindowEnd(std::string_view data, std::int64_t begin, std::int64_t end,
                                     bool utf8) {
    if (end >= static_cast<std::int64_t>(data.size()))
        return end;
    std::int64_t cut = end;
    if (utf8) {
        while (cut > begin && (static_cast<unsigned char>(data[cut]) & 0xC0) == 0x80)
            --cut;
    } else {
        cut = static_cast<std::int64_t>(PgnCharacterBoundary(data, static_cast<std::size_t>(end)));
    }
    return cut > begin ? cut : end;
}

// The first CR or LF in [begin, end), or -1.
static std::int64_t PgnLineEnd(std::string_view data, std::int64_t begin, std::int64_t end) {
    const auto length = static_cast<std::size_t>(end - begin);
    const char* from = data.data() + begin;
    const void* lf = std::memchr(from, '\n', length);
    const std::size_t lfAt = lf != nullptr ? static_cast<const char*>(lf) - from : length;
    const void* cr = std::memchr(from, '\r', lfAt);
    const std::size_t at = cr != nullptr ? static_cast<const char*>(cr) - from : lfAt;
    return at < length ? begin + static_cast<std::int64_t>(at) : -1;
}

// The last blank or tab in (begin, end), or -1; the window is cut after it when the line
// runs on past the window.
static std::int64_t PgnLastBlank(std::string_view data, std::int64_t begin, std::int64_t end) {
    for (std::int64_t i = end - 1; i > begin; --i)
        if (data[i] == ' ' || data[i] == '\t')
            return i;
    return -1;
}

// Whether the line at begin has "[" as its first character after blanks.
static bool PgnBeginsWithBracket(std::string_view data, std::int64_t begin, std::int64_t end) {
    while (begin < end && data[begin] == ' ')
        ++begin;
    return begin < end && data[begin] == '[';
}

bool PgnLineReader::ReadLine(PgnLine& line, std::int64_t end) {
    end = std::min<std::int64_t>(end, static_cast<std::int64_t>(data.size()));
    if (position >= end || position < 0)
        return false;
    // A tag line is read whole: cut by the window, its rest would end the tag section and
    // begin a game of its own.
    std::int64_t windowEnd = end;
    if (!PgnBeginsWithBracket(data, position, end)) {
        windowEnd = std::min<std::int64_t>(end, position + kWindow);
        windowEnd = PgnUtf8WindowEnd(data, position, windowEnd, utf8);
    }
    const std::int64_t lineEnd = PgnLineEnd(data, position, windowEnd);
    std::int64_t next = 0;
    std::int64_t textEnd = 0;
    line.cutInToken = false;
    if (lineEnd >= 0) {
        textEnd = lineEnd;
        next = lineEnd;
        while (next < end && (data[next] == '\r' || data[next] == '\n'))
            ++next;
    } else if (const std::int64_t lastBlank = PgnLastBlank(data, position, windowEnd);
               lastBlank > 0 && windowEnd < end) {
        textEnd = lastBlank + 1;
        next = textEnd;
    } else {
        textEnd = windowEnd;
        next = windowEnd;
        line.cutInToken = windowEnd < end && data[windowEnd - 1] != ' ' &&
                          data[windowEnd - 1] != '\t' && data[windowEnd] != ' ' &&
                          data[windowEnd] != '\t' && data[windowEnd] != '\r' &&
                          data[windowEnd] != '\n';
    }
    std::int64_t textBegin = position;
    while (textBegin < textEnd && data[textBegin] == ' ')
        ++textBegin;
    line.text = data.substr(textBegin, textEnd - textBegin);
    line.start = position;
    line.next = next;
    line.number = lineNumber;
    // The line number follows the LF characters passed; a lone CR ends a line too. Only the
    // line end holds any.
    for (std::int64_t i = lineEnd >= 0 ? lineEnd : next; i < next; ++i)
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 >= next || data[i + 1] != '\n')))
            ++lineNumber;
    position = next;
    return true;
}
