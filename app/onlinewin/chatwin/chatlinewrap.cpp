/*
 * Breaks a chat line into rows without cutting an emoticon or sound code. WrapChatLine picks a
 * marker character, shrinks the bracketed code names to short tokens, fills the rows by words and
 * turns the tokens back into names row by row. The same marker has to serve both conversions of a
 * line.
 */
#include "app/onlinewin/chatwin/chatlinewrap.h"

#include "app/online/chatcodes.h"

#include <algorithm>
#include <cctype>

namespace {

// Tried from left to right. None is a letter, digit or space, so a marker cannot be confused with
// a token's family letter or number, nor give a place to break the row.
constexpr const char* kMarkers = "@#$%^&*()_+,./;'![]{}|";
constexpr int kEmoticonCount = 12;
constexpr int kSoundCount = 2;
// A row is at least this much wider than the writer's name in front of it.
constexpr int kMinTextWidth = 10;

std::string Bracketed(const SString& name) {
    return "[" + std::string(name.GetStr()) + "]";
}

// Token('@', 'E', 10) gives "@E10@". The closing marker keeps code 1 distinct from codes 10 to 12.
std::string Token(char marker, char family, int code) {
    return std::string(1, marker) + family + std::to_string(code) + marker;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement is not searched again. The
    // text to find must not be empty, as it would match at every step and the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

// Gives the first marker the text does not contain: "a@b" yields '#'.
char ChooseCodeMarker(const std::string& text) {
    for (const char* marker = kMarkers; *marker != '\0'; ++marker)
        if (text.find(*marker) == std::string::npos)
            return *marker;
    return '-';
}

std::string CompactChatCodes(const std::string& text, char marker) {
    if (text.find('[') == std::string::npos || text.find(']') == std::string::npos)
        return text;
    // In the row width an emoticon now counts as 4 or 5 characters, as in "@E1@" or "@E12@",
    // however long its name is.
    std::string compact = text;
    for (int code = 1; code <= kEmoticonCount; ++code)
        ReplaceAll(compact, Bracketed(EmoticonNameFromCode(code)), Token(marker, 'E', code));
    for (int code = 1; code <= kSoundCount; ++code)
        ReplaceAll(compact, Bracketed(SoundCodeToName(code)), Token(marker, 'S', code));
    return compact;
}

std::string ExpandChatCodes(const std::string& row, char marker) {
    if (row.find(marker) == std::string::npos)
        return row;
    // Expanding single rows works because FillChatRows breaks only at white space, so a token is
    // whole within one row.
    std::string expanded = row;
    // Codes 10 to 12 first, so that "E1" does not take the front of "E10".
    for (int code = kEmoticonCount; code >= 1; --code)
        ReplaceAll(expanded, Token(marker, 'E', code), Bracketed(EmoticonNameFromCode(code)));
    for (int code = kSoundCount; code >= 1; --code)
        ReplaceAll(expanded, Token(marker, 'S', code), Bracketed(SoundCodeToName(code)));
    return expanded;
}

// Fills each row with as many words as fit and never cuts a word, so one longer than the width
// gets a row to itself. Runs of white space shrink to one space, and blank text gives no rows.
// With width 12, "aaa bbb cccccccc" first joins 3 + 3 into a row of 7; then 7 + 8 is over 12 and
// the third word starts a new row.
std::vector<std::string> FillChatRows(const std::string& text, int width, int maxRows) {
    std::vector<std::string> rows;
    std::string row;
    std::size_t at = 0;
    while (at < text.size() && static_cast<int>(rows.size()) < maxRows) {
        // The cast matters: isspace is undefined for negative values, which characters beyond
        // ASCII have where char is signed.
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        if (at >= text.size())
            break;
        std::size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        const std::string word = text.substr(at, end - at);
        at = end;
        if (row.empty()) {
            row = word;
        } else if (static_cast<int>(row.size() + word.size()) <= width) {
            row += ' ';
            row += word;
        } else {
            rows.push_back(row);
            row = word;
        }
    }
    // The loop stores a row only when the next word does not fit, so the last one is still pending
    // here.
    if (!row.empty() && static_cast<int>(rows.size()) < maxRows)
        rows.push_back(row);
    return rows;
}

std::vector<ClientChatData> WrapChatLine(const ClientChatData& line, int width) {
    const std::string display = line.GetDisplayText().GetStr();
    if (display.empty())
        return {line};
    const bool withPrefix = line.ShowsPrefix();
    const int prefixLength = withPrefix ? static_cast<int>(line.GetPrefix().Len()) : 0;
    // A prefix of 12 characters forces a width of at least 22, however narrow the window is.
    width = std::max(width, prefixLength + kMinTextWidth);
    const char marker = ChooseCodeMarker(display);
    // A row holds at least one word, and a text has fewer words than this limit, so no row is
    // dropped.
    const std::vector<std::string> compactRows = FillChatRows(
        CompactChatCodes(display, marker), width, static_cast<int>(display.size()) + kMinTextWidth);
    std::vector<ClientChatData> rows;
    rows.reserve(compactRows.size());
    for (const std::string& compactRow : compactRows) {
        // The copy keeps the sender and flags of the line. Every row starts as a continuation, and
        // only the first may lose that mark below.
        ClientChatData row(line);
        row.isContinuation = 1;
        row.text = SString(ExpandChatCodes(compactRow, marker).c_str());
        rows.push_back(std::move(row));
    }
    if (withPrefix && !rows.empty()) {
        // The first row is drawn with the name in front: it keeps only what follows the
        // name's colon.
        const std::string first = rows.front().text.GetStr();
        if (const std::size_t colon = first.find(':'); colon != std::string::npos) {
            // "Ann: hi" leaves "hi". For "Ann:" the start equals the length, which the test below
            // allows for and substr answers with an empty text.
            std::size_t start = colon + 1;
            if (start < first.size() && first[start] == ' ')
                ++start;
            rows.front().text = SString(first.substr(start).c_str());
            rows.front().isContinuation = 0;
        }
    }
    return rows;
}
