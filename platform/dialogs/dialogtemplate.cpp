/*
 * Reads dialog descriptions, either from a string or from a numbered file below the folder in
 * force. LoadDialogTemplate finds the file and hands its bytes to ParseDialogTemplate, which cuts
 * the text into lines and each line into tokens, then passes the tokens to the control reader or
 * the header reader. A reader that cannot accept a token answers nothing or false, and the whole
 * parse stops there. A quoted text travels between these steps with its opening quote still in
 * front. The one lasting state is the folder set by SetDialogResourceFolder, which later loads
 * use.
 */
#include "platform/dialogs/dialogtemplate.h"

#include "platform/controls/buttoncontrol.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/controls/treeviewcontrol.h"
#include "platform/dialogs/dialog.h"
#include "platform/system/resources.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <utility>

namespace plat {

namespace {

struct DialogStyleName {
    const char* name;
    DWORD value;
};

// The style names a description may use besides plain numbers.
constexpr DialogStyleName DialogStyleNames[] = {
    {"WS_TABSTOP", WS_TABSTOP},
    {"WS_GROUP", WS_GROUP},
    {"WS_DISABLED", WS_DISABLED},
    {"WS_CHILD", WS_CHILD},
    {"WS_BORDER", WS_BORDER},
    {"WS_VSCROLL", WS_VSCROLL},
    {"WS_HSCROLL", WS_HSCROLL},
    {"BS_PUSHBUTTON", BS_PUSHBUTTON},
    {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
    {"BS_CHECKBOX", BS_CHECKBOX},
    {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
    {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON},
    {"BS_GROUPBOX", BS_GROUPBOX},
    {"BS_OWNERDRAW", BS_OWNERDRAW},
    {"ES_MULTILINE", ES_MULTILINE},
    {"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
    {"ES_AUTOVSCROLL", ES_AUTOVSCROLL},
    {"ES_READONLY", ES_READONLY},
    {"ES_NUMBER", ES_NUMBER},
    {"ES_WANTRETURN", ES_WANTRETURN},
    {"ES_PASSWORD", ES_PASSWORD},
    {"CBS_DROPDOWN", CBS_DROPDOWN},
    {"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST},
    {"LBS_NOTIFY", LBS_NOTIFY},
    {"LBS_OWNERDRAWFIXED", LBS_OWNERDRAWFIXED},
    {"LBS_HASSTRINGS", LBS_HASSTRINGS},
    {"TVS_HASBUTTONS", TVS_HASBUTTONS},
    {"TVS_HASLINES", TVS_HASLINES},
    {"TVS_LINESATROOT", TVS_LINESATROOT},
    {"TVS_SHOWSELALWAYS", TVS_SHOWSELALWAYS},
    {"DS_SETFONT", DS_SETFONT},
};

// Splits a line into words and quoted texts; nothing on an unterminated quote, a bad escape
// or a text over the limit. Quoted texts keep their quotes as the first character so that
// the reader can tell them from words.
std::optional<std::vector<std::string>> DialogLineTokens(const std::string& line) {
    std::vector<std::string> tokens;
    std::size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++at;
            continue;
        }
        if (c == '|') {
            tokens.emplace_back("|");
            ++at;
            continue;
        }
        if (c != '"') {
            // A word also ends at '|' or a quote, so WS_CHILD|WS_BORDER without blanks still gives
            // three tokens. When nothing ends the word, substr gets npos as its count and takes
            // the rest of the line.
            const std::size_t end = line.find_first_of(" \t\r|\"", at);
            tokens.push_back(line.substr(at, end == std::string::npos ? end : end - at));
            at = end == std::string::npos ? line.size() : end;
            continue;
        }
        std::string text = "\"";
        ++at;
        bool closed = false;
        while (at < line.size()) {
            char next = line[at++];
            if (next == '"') {
                closed = true;
                break;
            }
            // A backslash may stand only before a quote or another backslash. The escaped
            // character is taken here, so an escaped quote joins the text and does not close it.
            if (next == '\\') {
                if (at >= line.size() || (line[at] != '"' && line[at] != '\\'))
                    return std::nullopt;
                next = line[at++];
            }
            text += next;
            // The extra one is for the leading quote mark, which counts in the size but not in the
            // text.
            if (text.size() > DialogTemplateMaxText + 1)
                return std::nullopt;
        }
        if (!closed)
            return std::nullopt;
        tokens.push_back(std::move(text));
    }
    return tokens;
}

bool DialogIsText(const std::string& token) {
    return !token.empty() && token[0] == '"';
}

// A decimal or 0x hexadecimal number within [low, high].
std::optional<long long> DialogNumber(const std::string& token, long long low, long long high) {
    // Twelve characters at most keep the sum below far inside a long long, so it cannot overflow
    // before the range check at the end.
    if (token.empty() || token.size() > 12)
        return std::nullopt;
    // A bare "0x" is too short to count as hexadecimal; it is read as decimal and fails on the
    // 'x'. Hexadecimal numbers take no sign.
    const bool hex = token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X');
    const bool negative = !hex && token[0] == '-';
    long long value = 0;
    std::size_t at = hex ? 2 : (negative ? 1 : 0);
    if (at >= token.size())
        return std::nullopt;
    for (; at < token.size(); ++at) {
        const char c = token[at];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        // For "0x1F" the value goes 1, then 1 * 16 + 15 = 31.
        value = value * (hex ? 16 : 10) + digit;
    }
    if (negative)
        value = -value;
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

// Style bits from tokens[from..]: names or numbers joined by '|'.
std::optional<DWORD> DialogStyle(const std::vector<std::string>& tokens, std::size_t from) {
    DWORD style = 0;
    // Terms and bars must alternate: after a term only '|' may follow, and after '|' only a term.
    // "WS_CHILD | 4" combines both values, while "WS_CHILD 4" is refused.
    bool expectTerm = true;
    for (std::size_t at = from; at < tokens.size(); ++at) {
        const std::string& token = tokens[at];
        if (!expectTerm) {
            if (token != "|")
                return std::nullopt;
            expectTerm = true;
            continue;
        }
        if (token == "|" || DialogIsText(token))
            return std::nullopt;
        bool named = false;
        for (const DialogStyleName& entry : DialogStyleNames)
            if (token == entry.name) {
                style |= entry.value;
                named = true;
            }
        if (!named) {
            const auto number = DialogNumber(token, 0, 0xFFFFFFFFLL);
            if (!number)
                return std::nullopt;
            style |= static_cast<DWORD>(*number);
        }
        expectTerm = false;
    }
    // No tokens at all from this position means that the style was left out, which gives 0 and is
    // no error.
    if (expectTerm && tokens.size() > from)
        return std::nullopt; // ends with '|'
    return style;
}

std::optional<DialogItemTemplate> DialogControlLine(const std::vector<std::string>& tokens) {
    // CONTROL "class" id "text" x y cx cy [style]
    if (tokens.size() < 8 || !DialogIsText(tokens[1]) || !DialogIsText(tokens[3]))
        return std::nullopt;
    DialogItemTemplate item;
    // Dropping the first character removes the quote mark that the tokenizer left in front.
    item.className = tokens[1].substr(1);
    item.text = tokens[3].substr(1);
    if (item.className.empty())
        return std::nullopt;
    // An identifier may be -1, but the rectangle's numbers may not be negative.
    const auto id = DialogNumber(tokens[2], -1, 0xFFFF);
    const auto x = DialogNumber(tokens[4], 0, DialogTemplateMaxUnits);
    const auto y = DialogNumber(tokens[5], 0, DialogTemplateMaxUnits);
    const auto cx = DialogNumber(tokens[6], 0, DialogTemplateMaxUnits);
    const auto cy = DialogNumber(tokens[7], 0, DialogTemplateMaxUnits);
    // With exactly eight tokens the style starts past the end and becomes 0.
    const auto style = DialogStyle(tokens, 8);
    if (!id || !x || !y || !cx || !cy || !style)
        return std::nullopt;
    item.id = static_cast<int>(*id);
    item.x = static_cast<int>(*x);
    item.y = static_cast<int>(*y);
    item.cx = static_cast<int>(*cx);
    item.cy = static_cast<int>(*cy);
    item.style = *style;
    return item;
}

// Needs at least one token. The caller ensures it by skipping blank lines, as any other character
// yields a token or makes the tokenizer fail. A repeated header line replaces the values of the
// earlier one.
bool DialogHeaderLine(const std::vector<std::string>& tokens, DialogTemplate& result, bool& sized) {
    const std::string& keyword = tokens[0];
    if (keyword == "CAPTION") {
        if (tokens.size() != 2 || !DialogIsText(tokens[1]))
            return false;
        result.caption = tokens[1].substr(1);
        return true;
    }
    if (keyword == "SIZE") {
        if (tokens.size() != 3)
            return false;
        const auto cx = DialogNumber(tokens[1], 1, DialogTemplateMaxUnits);
        const auto cy = DialogNumber(tokens[2], 1, DialogTemplateMaxUnits);
        if (!cx || !cy)
            return false;
        result.cx = static_cast<int>(*cx);
        result.cy = static_cast<int>(*cy);
        sized = true;
        return true;
    }
    if (keyword == "FONT") {
        // A size below 2 means that only the quote mark is there, so the face name is empty.
        if (tokens.size() != 3 || !DialogIsText(tokens[2]) || tokens[2].size() < 2)
            return false;
        const auto points = DialogNumber(tokens[1], 1, 72);
        // The quote mark counts here too: a face name may have 31 characters.
        if (!points || tokens[2].size() > 32)
            return false;
        result.pointSize = static_cast<int>(*points);
        result.faceName = tokens[2].substr(1);
        return true;
    }
    if (keyword == "STYLE") {
        const auto style = DialogStyle(tokens, 1);
        // The word STYLE alone would read as style 0, so the token count is checked as well.
        if (!style || tokens.size() < 2)
            return false;
        result.style = *style;
        return true;
    }
    return false;
}

} // namespace

bool ParseDialogTemplate(const std::string& text, DialogTemplate* result) {
    if (!result || text.size() > DialogTemplateMaxBytes)
        return false;
    // Everything is gathered in a local description and moved to the caller's at the end, so a
    // failure halfway leaves the caller's untouched.
    DialogTemplate parsed;
    bool sized = false;
    std::istringstream input(text);
    std::string line;
    while (std::getline(input, line)) {
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        const auto tokens = DialogLineTokens(line);
        if (!tokens)
            return false;
        // A quoted "CONTROL" does not match, because its token begins with the quote mark.
        if ((*tokens)[0] == "CONTROL") {
            auto item = DialogControlLine(*tokens);
            if (!item || parsed.items.size() >= DialogTemplateMaxItems)
                return false;
            parsed.items.push_back(std::move(*item));
            continue;
        }
        if (!DialogHeaderLine(*tokens, parsed, sized))
            return false;
    }
    if (!sized)
        return false;
    *result = std::move(parsed);
    return true;
}

namespace {

// The folder is made on the first call, so it can be used while other static objects are still
// being set up.
std::string& DialogFolderOverride() {
    static std::string folder;
    return folder;
}

} // namespace

std::string GetDialogResourceFolder() {
    const std::string& set = DialogFolderOverride();
    return set.empty() ? GetResourceFolder() : set;
}

std::string SetDialogResourceFolder(const std::string& folder) {
    return std::exchange(DialogFolderOverride(), folder);
}

bool LoadDialogTemplate(unsigned id, DialogTemplate* result) {
    const std::string folder = GetDialogResourceFolder();
    if (folder.empty())
        return false;
    // Just the low 16 bits of the identifier name the file: 65636 opens "100.dlg". The file is
    // read as binary; the carriage returns of CRLF lines are skipped as blanks by the parser.
    std::ifstream file(folder + "/dialogs/" + std::to_string(id & 0xFFFF) + ".dlg",
                       std::ios::binary);
    if (!file)
        return false;
    std::string content;
    // One byte more than the limit is asked for, so that an oversized file shows: it arrives as
    // 262145 bytes and the parser refuses it instead of reading a silently shortened text.
    content.resize(DialogTemplateMaxBytes + 1);
    file.read(content.data(), static_cast<std::streamsize>(content.size()));
    // A short read is normal, and the content is cut to the bytes that arrived.
    content.resize(static_cast<std::size_t>(file.gcount()));
    return ParseDialogTemplate(content, result);
}

} // namespace plat
