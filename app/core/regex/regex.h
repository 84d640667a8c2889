#pragma once
// RegEx: one regular expression in ATL syntax, compiled at construction, that matches texts
// and keeps the match groups of its last successful match; RegEmail checks e-mail addresses.
#include <vector>

#include "app/core/regex/atlregexp.h"
#include "framework/base/sstring.h"

class RegEx {
public:
    // Compiles the pattern case-sensitively; GetParseResult tells whether that worked.
    explicit RegEx(const char* pattern);
    virtual ~RegEx() = default;

    // Matches the text from its start and keeps the groups; false (no groups) when it does not
    // match, when the pattern did not compile or for texts longer than
    // CAtlRegExp::kMaxMatchLength.
    bool Match(const SString& text);
    // The number of match groups of the last successful match; 0 after a failed one.
    int GetGroupCount() const { return static_cast<int>(groups.size()); }
    // The text of a match group of the last match; empty for an index outside them.
    SString GetGroup(int index) const;
    // REPARSE_ERROR_OK when the pattern compiled, else the reason it did not.
    REParseError GetParseResult() const { return parseResult; }

private:
    REParseError parseResult = REPARSE_ERROR_OK;
    CAtlRegExp expression;
    std::vector<SString> groups;
};

// E-mail addresses: letters and digits, then letters, digits, hyphens and points, "@", the
// same two parts for the domain, any one character and a final run of letters; five groups.
class RegEmail : public RegEx {
public:
    RegEmail();
};
