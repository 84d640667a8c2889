/*
 * Reads a menu resource line by line into a tree of entries, then answers lookups by position in
 * that tree. Only lines that start with a few keywords count; others, such as BEGIN, are passed
 * over. Lookups compare labels in a reduced form, and the first match wins.
 */
#include "desktop/harness/menulayout.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace desktop {

namespace {

// The text between the first pair of double quotes.
std::string QuotedText(const std::string& line) {
    const std::size_t open = line.find('"');
    const std::size_t close = line.find('"', open + 1);
    if (open == std::string::npos || close == std::string::npos)
        return {};
    return line.substr(open + 1, close - open - 1);
}

// Drops every "&" and dot and lowers the case, so "&Save As..." becomes "save as". Spaces stay and
// must match.
std::string Plain(const std::string& label) {
    std::string plain;
    for (const char c : label)
        if (c != '&' && c != '.')
            plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return plain;
}

std::string Trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos ? std::string() : line.substr(first);
}

} // namespace

MenuLayout MenuLayout::Read(const std::string& path) {
    MenuLayout layout;
    std::ifstream in(path);
    // The chain of popups not yet closed, innermost last. The pointers stay valid because new
    // entries go into the innermost popup's items, so a vector holding an open popup does not grow
    // until that popup is closed.
    std::vector<MenuEntry*> open;
    for (std::string raw; std::getline(in, raw);) {
        const std::string line = Trimmed(raw);
        std::vector<MenuEntry>& into = open.empty() ? layout.titles_ : open.back()->items;
        if (line.rfind("POPUP", 0) == 0) {
            into.push_back({QuotedText(line), false, {}});
            open.push_back(&into.back());
        } else if (line.rfind("MENUITEM SEPARATOR", 0) == 0) {
            into.push_back({"", true, {}});
        } else if (line.rfind("MENUITEM", 0) == 0) {
            into.push_back({QuotedText(line), false, {}});
        } else if (line.rfind("END", 0) == 0 && !open.empty()) {
            open.pop_back();
        }
    }
    return layout;
}

int MenuLayout::TitleIndex(const std::string& name) const {
    for (std::size_t i = 0; i < titles_.size(); ++i)
        if (Plain(titles_[i].label) == Plain(name))
            return static_cast<int>(i);
    return -1;
}

int MenuLayout::ItemIndex(int title, const std::string& name) const {
    if (title < 0 || title >= static_cast<int>(titles_.size()))
        return -1;
    int index = 0;
    for (const MenuEntry& item : titles_[static_cast<std::size_t>(title)].items) {
        // Separators take no index: with Open, a separator and Close, "close" gives 1, not 2.
        if (item.separator)
            continue;
        if (Plain(item.label) == Plain(name))
            return index;
        ++index;
    }
    return -1;
}

char MenuLayout::Mnemonic(const std::string& label) {
    const std::size_t mark = label.find('&');
    // A mark at the very end of the label has no letter after it and counts as none.
    if (mark == std::string::npos || mark + 1 >= label.size())
        return 0;
    return static_cast<char>(std::tolower(static_cast<unsigned char>(label[mark + 1])));
}

} // namespace desktop
