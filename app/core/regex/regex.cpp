/*
 * Lets callers use CAtlRegExp with SString: the constructor keeps the parse result, Match converts
 * the groups found, and GetGroup reads them afterwards.
 */
#include "app/core/regex/regex.h"

#include <string>

RegEx::RegEx(const char* pattern) {
    parseResult = expression.Parse(pattern);
}

bool RegEx::Match(const SString& text) {
    groups.clear();
    std::vector<std::string> found;
    if (!expression.Match(std::string_view(text.GetStr(), text.Len()), found))
        return false;
    for (const std::string& group : found)
        groups.emplace_back(group.c_str(), 0, static_cast<unsigned>(group.size()), true);
    return true;
}

SString RegEx::GetGroup(int index) const {
    // Index 0 is the first brace group, not the whole match.
    if (index < 0 || index >= GetGroupCount())
        return SString();
    return groups[static_cast<std::size_t>(index)];
}

RegEmail::RegEmail()
    : RegEx("{[0-9a-zA-Z]+}{[0-9a-zA-Z\\-\\.]*}@{[0-9a-zA-Z]+}{[0-9a-zA-Z\\-\\.]*}.{[a-zA-Z]+}") {}
